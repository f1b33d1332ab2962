// The program's row registration, as the main program runs it: every routine a row of app/
// calls has its routine bound, but the routines the later tools and the older analysis bring,
// which are listed here by name and must still be empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "entries.h"
#include "main_program.h"
#include "main_window_driver.h"
#include "scratch_files.h"

namespace {

// Rows whose routine no part of the program provides yet: the lateral tools (short pile, rock
// socket), the older single-pile Run of the input panel and the older analysis dialog's
// pile-length figure. Such a row does nothing.
const std::set<std::string> kWaveFourRoutines{
    "RUNFUNDARA",          "DRAWPILELENGTH",         "DRAWSHORTPILE",           "DRAWROCKSOCKET",
    "LOADSHORTPILEINPUTS", "SAVESHORTPILEINPUTS",    "RUNSHORTPILE",            "LOADROCKSOCKETLATINPUTS",
    "RUNROCKSOCKET",       "SAVEROCKSOCKETLATINPUTS", "LOADROCKSOCKETLATMETHOD", "SAVEROCKSOCKETLATMETHOD"};

// Upper-case texts of app/ that name no routine (a design standard's name in the input tree).
const std::set<std::string> kNotRoutines{"AASHTO"};

// The routine names written in the sources of app/: every upper-case text of six or more
// letters and digits.
std::set<std::string> names_in_app_sources() {
  const std::filesystem::path app = std::filesystem::path(FUNDARA_FIXTURES_DIR) / ".." / ".." / "app";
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
  app::register_main_program_rows();
  const auto& routines = app::entries().routines;
  const auto bound = [&routines](const std::string& name) {
    const auto row = routines.find(name);
    return row != routines.end() && static_cast<bool>(row->second);
  };
  const std::set<std::string> names = names_in_app_sources();
  ASSERT_GT(names.size(), 100u) << "the sources of app/ were not found";
  std::set<std::string> unbound;
  for (const std::string& name : names)
    if (!bound(name)) unbound.insert(name);
  EXPECT_EQ(unbound, kWaveFourRoutines);
  // A later routine, once provided, leaves this list.
  for (const std::string& name : kWaveFourRoutines) EXPECT_FALSE(bound(name)) << name;
  // The lateral tools' dialogs of the Tool menu are still empty rows too.
  const app::Entries& e = app::entries();
  EXPECT_FALSE(e.LOADSHORTPILEDIALOG);
  EXPECT_FALSE(e.LOADROCKSOCKETLAT);
  EXPECT_FALSE(e.LOADSOCKETLAT);
  for (const auto* row : {&e.LOADOPTIONINFO, &e.LOADPILESECTION, &e.SHOWPILEINPUTSUMMARY, &e.LOADLAYERINPUTDIALOG,
                          &e.LOADLAYERGEOMETRY, &e.SHOWSOILLAYERINPUTSUMMARY, &e.LOADPILELOAD,
                          &e.LOADENDBEARINGOPTION, &e.LOADNSFOPTION, &e.LOADTITLEINFO, &e.LOADDISPLAYSETTINGDIALOG,
                          &e.LOADCPTFILEMANAGER, &e.new_project_dialogs, &e.LOADPILESECTIONLIST, &e.DRAWLAYERGEOMETRY,
                          &e.FUNDARAOUTPUTTEMPLATE, &e.LOADFUNDARAINPUTTREEVIEW, &e.LOADOUTPUTWINDOW, &e.LOADABOUTINFO})
    EXPECT_TRUE(static_cast<bool>(*row));
}

}  // namespace
