// The program's row registration, as the main program runs it: every routine a row of app/
// calls by name has its routine bound; the routines the later tools and the older analysis
// bring are the named empty rows of one list, which the test spells out.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "dispatch/program_calls.h"
#include "entries.h"
#include "main_program.h"
#include "main_window_driver.h"
#include "scratch_files.h"

namespace {

// Upper-case texts of app/ that name no routine (a design standard's name in the input tree).
const std::set<std::string> kNotRoutines{"AASHTO"};

// The routine names written in the sources of app/: every upper-case text of six or more
// letters and digits.
std::filesystem::path app_sources() { return std::filesystem::path(FUNDARA_FIXTURES_DIR) / ".." / ".." / "app"; }

std::set<std::string> names_in_app_sources() {
  const std::filesystem::path app = app_sources();
  const std::regex name("\"([A-Z][A-Z0-9]{5,})\"");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(app)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string text = fundara_test::file_contents(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
      if (!kNotRoutines.contains((*it)[1].str())) names.insert((*it)[1].str());
  }
  return names;
}

class RowRegistration : public main_window_test::MainWindowTest {};

TEST_F(RowRegistration, EveryRoutineARowCallsIsBoundButTheListedLaterOnes) {
  app::reset_entries();
  dispatch::reset_program_calls();
  app::register_main_program_rows();
  const auto& routines = app::entries().routines;
  const auto bound = [&routines](const std::string& name) {
    const auto row = routines.find(name);
    return row != routines.end() && static_cast<bool>(row->second);
  };
  // The views' rows call their routines directly, so few names (none at all, once the results
  // rows left) remain: the scan must still have read the sources.
  ASSERT_FALSE(fundara_test::file_contents(app_sources() / "main_program.cpp").empty())
      << "the sources of app/ were not found";
  const std::set<std::string> names = names_in_app_sources();
  // The later routines, by name: still empty (one that its issue built leaves the list).
  const app::Entries& e = app::entries();
  std::set<std::string> later;
  for (const auto& [name, slot] : dispatch::later_routines()) {
    later.insert(std::string(name));
    EXPECT_FALSE(dispatch::program_calls().later.*slot) << name;
  }
  // Every other name is a routine of the table, bound.
  std::set<std::string> unbound;
  for (const std::string& name : names)
    if (!later.contains(name) && !bound(name)) unbound.insert(name);
  EXPECT_EQ(unbound, std::set<std::string>{});
  EXPECT_EQ(later, (std::set<std::string>{"LOADSHORTPILEDIALOG", "LOADROCKSOCKETLAT", "LOADSOCKETLAT",
                                          "LOADSHORTPILEINPUTS", "SAVESHORTPILEINPUTS", "DRAWSHORTPILE",
                                          "RUNSHORTPILE", "LOADROCKSOCKETLATINPUTS", "SAVEROCKSOCKETLATINPUTS",
                                          "LOADROCKSOCKETLATMETHOD", "SAVEROCKSOCKETLATMETHOD", "DRAWROCKSOCKET",
                                          "RUNROCKSOCKET", "RUNFUNDARA", "DRAWPILELENGTH"}));
  for (const auto* row : {&e.DRAWLAYERGEOMETRY, &e.LOADABOUTINFO})
    EXPECT_TRUE(static_cast<bool>(*row));
  // Every call the views' rows make up into the main program is wired: an empty one would do
  // nothing, silently.
  const dispatch::ProgramCalls& calls = dispatch::program_calls();
  EXPECT_TRUE(static_cast<bool>(calls.redraw_ground_profile));
  EXPECT_TRUE(static_cast<bool>(calls.ground_profile_pane));
  EXPECT_TRUE(static_cast<bool>(calls.project_input_locked));
  EXPECT_TRUE(static_cast<bool>(calls.RESETRESULTSTOOLBAR));
  EXPECT_TRUE(static_cast<bool>(calls.CALCULATEDISPLAYCPTDATASIDMORA));
}

// The results view's calls into the views that build on it are all filled by the main program.
TEST_F(RowRegistration, TheResultsViewsUpwardCallsAreFilled) {
  app::reset_entries();
  dispatch::reset_program_calls();
  app::register_main_program_rows();
  const dispatch::ProgramCalls::Results& calls = dispatch::program_calls().results;
  for (const auto& [name, slot] : dispatch::results_routines()) EXPECT_TRUE(static_cast<bool>(calls.*slot)) << name;
  EXPECT_TRUE(static_cast<bool>(calls.LOADFUNDARADESIGNPLOTPIPESECTION));
  EXPECT_TRUE(static_cast<bool>(calls.UPDATEAFCURVEDIALOG));
  EXPECT_TRUE(static_cast<bool>(calls.node_curve_results_ready));
  // The input's model dialog, which the grids' Advanced Input opens.
  EXPECT_TRUE(static_cast<bool>(calls.LOADTZQZCURVEMODEL));
}

}  // namespace
