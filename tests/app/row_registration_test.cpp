// The program's row registration, as the main program runs it: every call a view's rows make up
// into the main program is wired, and the routines the later tools and the older analysis bring
// are the named empty rows of one list, which the test spells out. Rows call their routines
// directly, so these typed slots are the only calls that could be left without a routine.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dispatch/program_calls.h"
#include "main_program.h"
#include "main_window_driver.h"

namespace {

class RowRegistration : public main_window_test::MainWindowTest {};

TEST_F(RowRegistration, EveryCallUpIsWiredButTheListedLaterOnes) {
  dispatch::reset_program_calls();
  app::register_main_program_rows();
  // The later routines, by name: still empty (one that its issue built leaves the list), but
  // the short-pile tool's, which the older tool dialog's rows still reach by name.
  const std::set<std::string> built{"LOADSHORTPILEDIALOG", "LOADSHORTPILEINPUTS", "SAVESHORTPILEINPUTS",
                                    "DRAWSHORTPILE", "RUNSHORTPILE"};
  std::set<std::string> later;
  for (const auto& [name, slot] : dispatch::later_routines()) {
    const bool filled = static_cast<bool>(dispatch::program_calls().later.*slot);
    EXPECT_EQ(filled, built.contains(std::string(name))) << name;
    if (!filled) later.insert(std::string(name));
  }
  EXPECT_EQ(later, (std::set<std::string>{"DRAWPILELENGTH"}));
  EXPECT_TRUE(static_cast<bool>(dispatch::program_calls().later.RUNFUNDARA));  // the Run button's road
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
