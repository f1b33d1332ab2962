// The main window's commands: every id of the command range posted with recorders in the
// entry table, the unit switch, Unlock, the results window refusals, Run Analysis without a
// file, the user manual, and the close of the main window.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "cpt/import.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "platform/dialog_widgets.h"
#include "input/input_tree.h"
#include "dispatch/event_dispatch.h"
#include "main_commands.h"
#include "main_program.h"
#include "about_box.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "profile/figures.h"
#include "model/new_project.h"
#include "model_digest.h"
#include "open_window.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/hooks.h"
#include "results/output_window.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace {

using namespace main_window_test;
using platform::box_answer::cancel;
using platform::box_answer::ok;

struct CommandCase {
  std::vector<int> ids;  // a menu item and its twins
  std::vector<std::string> calls;
  int input_step;  // INPUTSTEP afterwards (10 untouched)
  int shown = 0;   // the input dialog the command's routine fills and shows (0 none)
  bool tree = false;  // the input tree built again
  bool profile = false;  // the ground profile drawn again
};

const std::vector<CommandCase>& command_cases() {
  static const std::vector<CommandCase> cases{
      {{40005, 40113}, {}, 10, 195},
      // No section is chosen in the list: Define Pile Section opens nothing (the input rows' tests
      // open it over a chosen one).
      {{40052, 40130}, {}, 10},
      {{40037, 40104}, {}, 58, 190},
      {{40007, 40111}, {}, 10, 208},
      // Soil Layers with its layer column drawn (see below).
      {{40016, 40135}, {}, 10, 186},
      {{40038, 40101}, {}, 57, 108},
      {{40169, 40168}, {}, 10, 281},
      // The CPT Manager, filled and shown (see below).
      {{40049, 40134}, {}, 10, cpt::kManagerDialog},
      {{40064, 40124}, {}, 10, 197},
      {{40008, 40120}, {}, 121, 163},
      // Standard 3: the UK design factors.
      {{40018, 40139}, {}, 10, 164},
      {{40043, 40142}, {}, 11, 101},
      {{40056}, {"LOADSHORTPILEDIALOG"}, 47},
      {{40065}, {"LOADROCKSOCKETLAT", "LOADSOCKETLAT"}, 10},
      {{40063, 40095}, {}, 61, app::kAboutDialog},
      {{40116, 40178}, {}, 71, 161},
      // The unit commands on an SI project (40047 first: nothing to convert), the web pages
      // without a host and the manual.
      {{40047}, {}, 10},
      {{40048}, {}, 10, 0, true, true},
      {{40009, 40107, 40015, 40125, 40152}, {}, 10},
  };
  return cases;
}

class MainCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    app::app_state().project.DESIGNFACTORS.STANDARD = 3;
    app::app_state().project.ANALYSISOPTIONS.UNITFLAG = 1;
  }
  static bool command(int id) { return dispatch_one(windows::kind::command, id); }
  // The items of the input tree, emptied first by clear_tree().
  static std::size_t tree_items() { return platform::testing::walk_tree(app::kInputTree, input::kInputTreeField).size(); }
  static void clear_tree() {
    dialogs::WDialogSelect(app::kInputTree);
    dialogs::WDialogClearField(input::kInputTreeField);
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void hide(int dialog) {
    if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogHide();
  }
  static std::size_t boxes() { return platform::testing::message_boxes_seen().size(); }
  static const platform::testing::MessageBoxSeen& last_box() { return platform::testing::message_boxes_seen().back(); }
};

TEST_F(MainCommands, EveryIdOfTheRangeRunsItsRowAndTwinsAlike) {
  // The window's own rows alone: the file, copy and print rows (Exit among them) are the file
  // commands' tests'.
  dispatch::clear_dispatch_tables();
  app::register_main_window_commands();
  // Layers for the Soil Layers dialog's column to draw.
  auto layered = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*layered);
  app::app_state().project.SOILLAYERTABLE = layered->SOILLAYERTABLE;
  std::map<int, const CommandCase*> by_id;
  for (const CommandCase& c : command_cases())
    for (const int id : c.ids) by_id[id] = &c;
  for (int id = dispatch::kFirstCommandId; id <= dispatch::kLastCommandId + 1; ++id) {
    SCOPED_TRACE(id);
    entry_calls().clear();
    app::app_state().input_step = 10;
    const std::size_t before = boxes();
    const auto row = by_id.find(id);
    // Run Analysis of an untitled project and Unlock ask first.
    if (id == 40026 || id == 40108) platform::testing::answer_message_box(ok);
    if (id == 40112) platform::testing::answer_message_box(cancel);
    // Analysis Results without results says so.
    if (id == 40050 || id == 40103) platform::testing::answer_message_box(ok);
    if (row != by_id.end() && row->second->shown != 0) hide(row->second->shown);
    clear_tree();
    app::erase_ground_profile();
    if (dialogs::dialog_window_by_id(profile::kLayerColumnDialog) != platform::Handle::none)
      erase_picture(profile::kLayerColumnDialog, profile::kLayerColumnField);
    const bool taken = command(id);
    if (row != by_id.end()) {
      EXPECT_TRUE(taken);
      EXPECT_EQ(entry_calls(), row->second->calls);
      EXPECT_EQ(app::app_state().input_step, row->second->input_step);
      if (row->second->shown != 0) {
        EXPECT_TRUE(shown(row->second->shown));
      }
      EXPECT_EQ(tree_items() > 0, row->second->tree);
      EXPECT_EQ(profile_drawn(), row->second->profile);
      if (id == 40016 || id == 40135) {
        EXPECT_TRUE(picture_drawn(profile::kLayerColumnDialog, profile::kLayerColumnField));
      }
      if (id == 40049 || id == 40134) {
        // The manager of the project's CPTs: none, so the list holds the hint.
        const platform::Handle manager = dialogs::dialog_window_by_id(cpt::kManagerDialog);
        ASSERT_NE(manager, platform::Handle::none);
        EXPECT_TRUE(platform::is_shown(manager));
        EXPECT_EQ(platform::dialog_title(manager), "CPT Manager");
        dialogs::WDialogSelect(cpt::kManagerDialog);
        dialogs::WDialogHide();
      }
    } else {
      // Ids of other parts (files, copy and print, the results window) have no row here; those
      // of the range without an action (40070, 40097) and 40182 have none anywhere.
      EXPECT_TRUE(entry_calls().empty());
      EXPECT_EQ(app::app_state().input_step, 10);
      if (id == 40070 || id == 40097 || id == 40182) {
        EXPECT_FALSE(taken);
      }
    }
    if (id == 40050 || id == 40103) {
      // Analysis Results runs the results window's own routine, which has no results to show.
      EXPECT_TRUE(taken);
      ASSERT_EQ(boxes(), before + 1);
      EXPECT_EQ(last_box().text, "No analysis results are available for this project.");
    } else if (id != 40026 && id != 40108 && id != 40112) {
      EXPECT_EQ(boxes(), before);
    }
  }
  // Kinds the loop does not handle do nothing.
  EXPECT_FALSE(dispatch_one(windows::kind::mouse_down, 1));
  EXPECT_FALSE(dispatch_one(windows::kind::key, 65));
}

TEST_F(MainCommands, RunAnalysisWithoutAFileAsksForSaveAs) {
  for (const int id : {40026, 40108}) {
    platform::testing::answer_message_box(ok);
    EXPECT_TRUE(command(id));
    EXPECT_EQ(last_box().title, "Run Fundara Analysis");
    EXPECT_EQ(last_box().icon, 4);
    EXPECT_EQ(last_box().text,
              "Please use 'Save As' to save the analysis before running the program to keep your changes and "
              "ensure accurate results.");
  }
  // A name whose file is gone is refused the same way.
  app::app_state().current_project_file = at("deleted.fdr");
  platform::testing::answer_message_box(ok);
  EXPECT_TRUE(command(40026));
  EXPECT_EQ(last_box().title, "Run Fundara Analysis");
  EXPECT_EQ(app::app_state().project.RESULTSFLAG, 0);
}

TEST_F(MainCommands, TheUnitSwitchConvertsTheInputUnlessResultsExist) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("si.fdr", 1, false)));
  model::ProjectModel& project = app::app_state().project;
  const std::uint64_t si = fundara_test::model_digest(project);
  entry_calls().clear();
  app::erase_ground_profile();
  EXPECT_TRUE(command(40048));
  EXPECT_EQ(project.ANALYSISOPTIONS.UNITFLAG, 2);
  EXPECT_NE(fundara_test::model_digest(project), si);
  EXPECT_TRUE(menu_item(40048).checked);
  EXPECT_FALSE(menu_item(40047).checked);
  EXPECT_TRUE(entry_calls().empty());
  EXPECT_TRUE(profile_drawn());
  EXPECT_GT(tree_items(), 0U);
  // Already English: only the marks.
  entry_calls().clear();
  clear_tree();
  app::erase_ground_profile();
  EXPECT_TRUE(command(40048));
  EXPECT_TRUE(entry_calls().empty());
  EXPECT_FALSE(profile_drawn());
  EXPECT_EQ(tree_items(), 0U);
  EXPECT_TRUE(command(40047));
  EXPECT_EQ(project.ANALYSISOPTIONS.UNITFLAG, 1);

  // With results the switch is refused and the marks stay.
  project.RESULTSFLAG = 1;
  entry_calls().clear();
  clear_tree();
  platform::testing::answer_message_box(ok);
  EXPECT_TRUE(command(40048));
  EXPECT_EQ(last_box().icon, 4);
  EXPECT_EQ(project.ANALYSISOPTIONS.UNITFLAG, 1);
  EXPECT_TRUE(menu_item(40047).checked);
  EXPECT_FALSE(menu_item(40048).checked);
  EXPECT_TRUE(entry_calls().empty());
  EXPECT_EQ(tree_items(), 0U);
  // The system the project is in needs no conversion: no box.
  const std::size_t before = boxes();
  EXPECT_TRUE(command(40047));
  EXPECT_EQ(boxes(), before);
}

TEST_F(MainCommands, UnlockAsksAndAnOpenResultsWindowRefusesIt) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
  ASSERT_FALSE(menu_item(40026).enabled);
  platform::testing::answer_message_box(cancel);
  EXPECT_TRUE(command(40112));
  EXPECT_EQ(last_box().title, "Fundara");
  EXPECT_EQ(app::app_state().project.RESULTSFLAG, 1);
  EXPECT_FALSE(menu_item(40026).enabled);

  // The results window opened from the menu, as the user opens it.
  EXPECT_TRUE(command(40050));
  ASSERT_TRUE(results::output_window_open());
  for (const int id : {40112, 40050, 40103}) {
    entry_calls().clear();
    platform::testing::answer_message_box(ok);
    EXPECT_TRUE(command(id));
    EXPECT_EQ(last_box().text, "Fundara Output Window is already open. Please close the output window first.");
    EXPECT_EQ(last_box().title, "Information");
    EXPECT_TRUE(entry_calls().empty());
  }
  EXPECT_EQ(app::app_state().project.RESULTSFLAG, 1);

  results::CLOSEOUTPUTWINDOW();
  platform::testing::answer_message_box(ok);
  EXPECT_TRUE(command(40112));
  EXPECT_EQ(app::app_state().project.RESULTSFLAG, 0);
  EXPECT_TRUE(menu_item(40026).enabled);
  EXPECT_FALSE(main_toolbar_button(40112).enabled);
}

TEST_F(MainCommands, TheManualIsLookedForInTheInstallationThenTheCurrentFolder) {
  EXPECT_EQ(app::user_manual_path(), at("User Manual for Fundara.pdf"));  // the current folder
  std::ofstream(at("install/User Manual for Fundara.pdf")) << "%PDF-1.4\n";
  EXPECT_EQ(app::user_manual_path(), at("install/User Manual for Fundara.pdf"));
  EXPECT_EQ(app::web_host(), "");
}

TEST_F(MainCommands, ClosingTheMainWindowEndsTheProgramWithoutAQuestion) {
  static std::vector<int> exits;
  exits.clear();
  services::service_hooks().exit_process = [](int code) { exits.push_back(code); };
  app::app_state().project.RESULTSFLAG = 0;
  // Another window's close request does not end it.
  EXPECT_TRUE(dispatch_one(windows::kind::close, 0, 0, 0, 3));
  EXPECT_TRUE(exits.empty());
  const std::size_t before = boxes();
  EXPECT_TRUE(dispatch_one(windows::kind::close, 0, 0, 0, 0));
  EXPECT_EQ(exits, std::vector<int>{0});
  EXPECT_TRUE(app::program_ended());
  EXPECT_EQ(boxes(), before);
  EXPECT_FALSE(platform::is_live(windows::window_slot(0).frame));
}

}  // namespace
