// The main window's commands: every id of the command range posted with recorders in the
// entry table, the unit switch, Unlock, the results window refusals, Run Analysis without a
// file, the user manual, and the close of the main window.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "analysis_dialog.h"
#include "analyze_command.h"
#include "app_state.h"
#include "cpt/import.h"
#include "cpt/menu_commands.h"
#include "cpt/options.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "platform/dialog_widgets.h"
#include "input/input_tree.h"
#include "input/menu_commands.h"
#include "dispatch/event_dispatch.h"
#include "main_commands.h"
#include "main_program.h"
#include "about_box.h"
#include "main_window.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "profile/figures.h"
#include "example_project.h"
#include "model/new_project.h"
#include "model/project_file_write.h"
#include "model/unit_conversion.h"
#include "model_digest.h"
#include "open_window.h"
#include "picture_commands.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "run_test_support.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "results/output_window.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace main_commands_test {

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
  // The menus' rows alone, the Define menu's as the input and CPT views register them: the file,
  // copy and print rows (Exit among them) are the file commands' tests'.
  dispatch::clear_dispatch_tables();
  input::register_define_commands(app::app_state());
  cpt::register_define_commands(app::app_state());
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
      // Ids of other parts (files, copy and print, the results window and its Exit 40070, the
      // short-pile figure's Copy 40097) have no row here; 40182 has none anywhere.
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

// The Define menu's input commands and its two input summaries, each with its main toolbar twin
// (none for the unit items; the summaries' buttons are on the profile pane's toolbar).
struct DefineCommand {
  int menu;
  int button;
};
constexpr DefineCommand kDefineCommands[] = {
    {40005, 40113}, {40048, 0},     {40047, 0},     {40052, 40130}, {40037, 0},     {40007, 40111},
    {40016, 40135}, {40038, 0},     {40169, 40168}, {40049, 40134}, {40064, 40124}, {40008, 40120},
    {40018, 40139},
};

// The dialogs up on their own (not a page of a window or of another dialog), by number.
std::set<int> dialogs_up() {
  std::set<int> up;
  const dialogs::DialogTableState& table = dialogs::dialog_state().table;
  for (int slot = 1; slot <= table.count; ++slot) {
    const platform::Handle h = table.slots[static_cast<std::size_t>(slot)];
    if (!platform::is_dialog(h) || platform::dialog_is_child(h) || !platform::is_shown(h)) continue;
    if (const dialogs::DialogRecord* r = dialogs::dialog_record(h)) up.insert(r->dialogId);
  }
  return up;
}

// Before a project is shown (the start-up dialog left by Escape), the Define menu's input
// commands and input summaries are greyed like their toolbar buttons and Project Properties: a
// click on any of them opens nothing, asks nothing and changes nothing of the project no one
// sees. After File > New, and after a run, each of them runs: its dialog opens, the units switch,
// or (with results) the unit switch is refused with its box. (The menu's commands used to edit
// the unseen project, which Exit then dropped without a question, and the summaries showed it.)
TEST_F(MainCommands, BeforeAProjectTheDefineMenuIsGreyedAndAfterNewOrARunItWorks) {
  const platform::Handle frame = windows::window_slot(0).frame;
  ASSERT_EQ(app::app_state().project_shown, 0);
  const std::uint64_t digest = fundara_test::model_digest(app::app_state().project);
  const std::set<int> up = dialogs_up();
  const std::size_t boxes_before = boxes();
  const bool si_checked = menu_item(40047).checked;
  std::vector<std::pair<int, bool>> clicks;  // the id, and whether on the main toolbar
  for (const DefineCommand& c : kDefineCommands) {
    clicks.emplace_back(c.menu, false);
    if (c.button != 0) clicks.emplace_back(c.button, true);
  }
  // Already greyed: Project Properties in the menu and on the toolbar.
  clicks.emplace_back(40043, false);
  clicks.emplace_back(40142, true);
  for (const auto& [id, on_toolbar] : clicks) {
    SCOPED_TRACE(id);
    EXPECT_FALSE((on_toolbar ? main_toolbar_button(id) : menu_item(id)).enabled);
    if (on_toolbar) {
      platform::testing::toolbar_click(frame, 0, id);
    } else {
      platform::testing::click_menu_item(frame, id);
    }
    // Every event of the click handled, up to a timer set after it.
    constexpr int kAfterClick = 4143;  // a frame timer's number
    windows::EventTimerSet(50, kAfterClick, 2);
    dispatch_until_event(windows::kind::timer, kAfterClick);
    EXPECT_EQ(dialogs_up(), up);
    EXPECT_EQ(boxes(), boxes_before);
    EXPECT_EQ(fundara_test::model_digest(app::app_state().project), digest);
    EXPECT_EQ(menu_item(40047).checked, si_checked);
  }

  // Each command from the menu: its dialog, or the units it switches to, or with results their
  // refusal's box; then its dialogs hidden again. Pile Sections edits the section chosen in the
  // panel's list: the first.
  const auto each_runs = [&](const char* when, bool with_results) {
    for (const DefineCommand& c : kDefineCommands) {
      SCOPED_TRACE(testing::Message() << when << ", " << c.menu);
      EXPECT_TRUE(menu_item(c.menu).enabled);
      if (c.menu == 40052) {
        platform::testing::inject(app::kSectionListDialog,
                                  platform::testing::press_key(app::kSectionList, key_codes::kHomeKey));
        settle();
      }
      const std::set<int> before = dialogs_up();
      const std::size_t boxes_then = boxes();
      const std::int32_t units = app::app_state().project.ANALYSISOPTIONS.UNITFLAG;
      const bool unit_item = c.menu == 40047 || c.menu == 40048;
      const std::int32_t asked_units = c.menu == 40047 ? 1 : 2;
      if (unit_item && with_results && asked_units != units) platform::testing::answer_message_box(ok);
      click_menu(c.menu);
      if (!unit_item) {
        const std::set<int> after = dialogs_up();
        EXPECT_GT(after.size(), before.size());
        for (const int d : after) {
          if (before.count(d) != 0) continue;
          dialogs::WDialogSelect(d);
          dialogs::WDialogHide();
        }
      } else if (asked_units == units) {
        EXPECT_EQ(boxes(), boxes_then);
      } else if (with_results) {
        EXPECT_EQ(boxes(), boxes_then + 1);
        EXPECT_EQ(app::app_state().project.ANALYSISOPTIONS.UNITFLAG, units);
      } else {
        EXPECT_EQ(app::app_state().project.ANALYSISOPTIONS.UNITFLAG, asked_units);
        EXPECT_TRUE(menu_item(c.menu).checked);
      }
    }
  };
  platform::testing::answer_message_box(platform::box_answer::no);  // nothing to save
  click_menu(40041);
  ASSERT_NE(app::app_state().project_shown, 0);
  each_runs("after New", false);

  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("run.fdr")));
  click_menu(40026);
  ASSERT_EQ(app::app_state().project.RESULTSFLAG, 1);
  ASSERT_TRUE(app::project_input_locked());
  dialogs::WDialogSelect(app::kAnalyzeDialog);
  dialogs::WDialogHide();
  each_runs("after a run", true);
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

  // With results the switch is refused, naming the toolbar's button that unlocks, and the marks
  // stay.
  project.RESULTSFLAG = 1;
  entry_calls().clear();
  clear_tree();
  platform::testing::answer_message_box(ok);
  EXPECT_TRUE(command(40048));
  EXPECT_EQ(last_box().icon, 4);
  EXPECT_EQ(last_box().text,
            "The analysis results are kept in the units they were calculated in. Please unlock the analysis file "
            "with the Unlock/Lock button of the toolbar before changing the unit system.");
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

// A value the other unit system cannot hold (a length of 1.79e308 m is beyond the largest
// number in feet, a load of 1e308 kip beyond it in kN) would turn infinite: the switch is
// refused with a box naming it, the project keeps its units and values, the marks stay.
TEST_F(MainCommands, AUnitSwitchThatWouldMakeAValueInfiniteIsRefusedNamingIt) {
  struct Case {
    int units;    // the project's
    int command;  // the other system's
    std::function<void(model::ProjectModel&)> change;
    const char* text;
  };
  const Case cases[] = {
      {1, 40048, [](model::ProjectModel& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 1.79e308; },
       "The unit system cannot be changed: in English units the maximum pile length (1.79e+308) would be "
       "infinite. Please reduce it before changing the unit system."},
      {2, 40047, [](model::ProjectModel& p) { p.PILEHEADLOAD.SETTLEMENTLOAD = 1e308; },
       "The unit system cannot be changed: in SI units the axial load for settlement (1e+308) would be "
       "infinite. Please reduce it before changing the unit system."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("units.fdr", c.units, false)));
    model::ProjectModel& project = app::app_state().project;
    c.change(project);
    const std::uint64_t before = fundara_test::model_digest(project);
    const bool si_marked = menu_item(40047).checked;
    platform::testing::answer_message_box(ok);
    EXPECT_TRUE(command(c.command));
    EXPECT_EQ(last_box().text, c.text);
    EXPECT_EQ(last_box().icon, 3);
    EXPECT_EQ(project.ANALYSISOPTIONS.UNITFLAG, c.units);
    EXPECT_EQ(fundara_test::model_digest(project), before);
    EXPECT_EQ(menu_item(40047).checked, si_marked);
    EXPECT_EQ(menu_item(40048).checked, !si_marked);
  }
}

// The unit commands there and back give back the example project as it was typed, every byte,
// from SI and from English units, where dividing and multiplying alone miss its 24 m in the
// last place; a value changed in between is converted. Open drops what the switch kept: the
// English file holds the values the switch wrote, and the switch back converts them.
TEST_F(MainCommands, TheUnitCommandsThereAndBackGiveBackTheProjectAsTyped) {
  const auto example = fundara_example::example_project();
  const std::string si_file = at("example-si.fdr");
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*example, si_file).saved());
  const auto english = model::make_project_model();
  std::memcpy(static_cast<void*>(english.get()), example.get(), sizeof *english);
  model::FUNDARAINPUTUNITCONVERSION(*english, model::kToEnglish);
  english->ANALYSISOPTIONS.UNITFLAG = 2;
  const std::string english_file = at("example-english.fdr");
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*english, english_file).saved());
  ASSERT_NE(english->ANALYSISOPTIONS.MAXPILELENGTH * 0.3048, example->ANALYSISOPTIONS.MAXPILELENGTH);

  model::ProjectModel& project = app::app_state().project;
  struct Case {
    std::string file;
    int there, back;
    double load_back;  // the load of 150 typed between, after the switch back
  };
  const Case cases[] = {{si_file, 40048, 40047, 150.0 * 4.4482216152605},
                        {english_file, 40047, 40048, 150.0 / 4.4482216152605}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, c.file));
    const std::uint64_t typed = fundara_test::model_digest(project);
    const double load = project.PILEHEADLOAD.SETTLEMENTLOAD;
    for (int round = 1; round <= 2; ++round) {
      EXPECT_TRUE(command(c.there));
      EXPECT_NE(fundara_test::model_digest(project), typed);
      EXPECT_TRUE(command(c.back));
      EXPECT_EQ(fundara_test::model_digest(project), typed) << "round " << round;
    }
    EXPECT_TRUE(command(c.there));
    project.PILEHEADLOAD.SETTLEMENTLOAD = 150.0;
    EXPECT_TRUE(command(c.back));
    EXPECT_EQ(project.PILEHEADLOAD.SETTLEMENTLOAD, c.load_back);
    project.PILEHEADLOAD.SETTLEMENTLOAD = load;
    EXPECT_EQ(fundara_test::model_digest(project), typed);
  }

  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, si_file));
  EXPECT_TRUE(command(40048));
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, english_file));
  const auto converted = model::make_project_model();
  std::memcpy(static_cast<void*>(converted.get()), &project, sizeof project);
  model::FUNDARAINPUTUNITCONVERSION(*converted, model::kToSI);
  converted->ANALYSISOPTIONS.UNITFLAG = 1;
  model::derive_unsaved_values(*converted);
  EXPECT_TRUE(command(40047));
  // The records the switch converts (the views shown again set the current pile).
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const model::ProjectModel& c = *converted;
  EXPECT_TRUE(same(project.ANALYSISOPTIONS, c.ANALYSISOPTIONS));
  EXPECT_TRUE(same(project.PILEHEADLOAD, c.PILEHEADLOAD));
  EXPECT_TRUE(same(project.SETTLEMENTPILELENGTHS, c.SETTLEMENTPILELENGTHS));
  EXPECT_TRUE(same(project.PILESECTIONTABLE, c.PILESECTIONTABLE));
  EXPECT_TRUE(same(project.MATERIALSET, c.MATERIALSET));
  EXPECT_TRUE(same(project.SOILLAYERTABLE, c.SOILLAYERTABLE));
  EXPECT_TRUE(same(project.TZQZMODELTABLE, c.TZQZMODELTABLE));
  EXPECT_TRUE(same(project.DESIGNFACTORS, c.DESIGNFACTORS));
  EXPECT_TRUE(same(project.CPTSTORE, c.CPTSTORE));
}

// What a project file does not carry follows a unit switch as it follows an open: a project
// with its ground at 5 m, one CPT stored and nine positions free, switched both ways, holds the
// ground level, the layer thicknesses and the free positions' options of the same project saved
// in the new units and reopened (the ground level and the free positions' water depth stayed in
// the old units).
TEST_F(MainCommands, AUnitSwitchDerivesWhatAFileDoesNotCarryAsAnOpenDoes) {
  const auto example = fundara_example::example_project();
  model::SoilLayerTable& soil = example->SOILLAYERTABLE;
  soil.GROUNDELEVATION = soil.LAYERTOP[1] = 5.0;
  soil.LAYERTHICKNESS[1] = soil.LAYERTOP[1] - soil.LAYERBOTTOM[1];
  example->CPTSTORE.NUMCPT = 1;
  example->CPTSTORE.CPTPOINTCOUNT[1] = 2;
  example->CPTSTORE.CPTDEPTH[1][2] = 1.0;
  const std::string file = at("ground.fdr");
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(*example, file).saved());
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
  model::ProjectModel& project = app::app_state().project;
  ASSERT_EQ(project.CPTSTORE.CPTWATERDEPTH[2], 2.0);
  const std::string reopened_file = at("reopened.fdr");
  for (const int command_id : {40048, 40047}) {
    SCOPED_TRACE(command_id);
    EXPECT_TRUE(command(command_id));
    ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project, reopened_file).saved());
    const auto reopened = model::make_project_model();
    ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, reopened_file).opened());
    const model::SoilLayerTable& r = reopened->SOILLAYERTABLE;
    EXPECT_EQ(project.SOILLAYERTABLE.GROUNDELEVATION, r.GROUNDELEVATION);
    EXPECT_NEAR(project.SOILLAYERTABLE.GROUNDELEVATION, command_id == 40048 ? 5.0 / 0.3048 : 5.0, 1e-12);
    for (int l = 1; l <= r.NUMLAYERS; ++l) EXPECT_EQ(project.SOILLAYERTABLE.LAYERTHICKNESS[l], r.LAYERTHICKNESS[l]) << l;
    const model::CptStore& c = reopened->CPTSTORE;
    for (int k = 2; k <= model::kMaxCptRecords; ++k) {
      EXPECT_EQ(project.CPTSTORE.CPTGROUNDLEVEL[k], c.CPTGROUNDLEVEL[k]) << k;
      EXPECT_EQ(project.CPTSTORE.CPTWATERDEPTH[k], c.CPTWATERDEPTH[k]) << k;
      EXPECT_EQ(project.CPTSTORE.CPTSOILWEIGHT[k], c.CPTSOILWEIGHT[k]) << k;
      EXPECT_EQ(project.CPTSTORE.CPTWATERWEIGHT[k], c.CPTWATERWEIGHT[k]) << k;
      EXPECT_EQ(project.CPTSTORE.CPTATMPRESSURE[k], c.CPTATMPRESSURE[k]) << k;
    }
  }
}

TEST_F(MainCommands, UnlockAsksAndAnOpenResultsWindowRefusesIt) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
  ASSERT_FALSE(menu_item(40026).enabled);
  platform::testing::answer_message_box(cancel);
  EXPECT_TRUE(command(40112));
  // Unlock/Lock and Analysis Results keep their own texts: only a change an input dialog made
  // is told that it was not applied.
  EXPECT_EQ(last_box().text,
            "The analysis file will be unlocked and all existing results will be deleted. Please press 'OK' Button "
            "to continue or 'Cancel' button to ignore.");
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

// Once the analysis has run, the input is locked: closing Define Pile Section with Escape fills
// the section list again, and Add and Delete stay grey however many sections there are; a click
// on Add puts no section into the analysed project.
TEST_F(MainCommands, TheInputLockHoldsAfterThePileSectionDialogCloses) {
  constexpr int kAdd = 1362;
  constexpr int kDelete = 1364;
  using key_codes::kEscapeKey;
  namespace pt = platform::testing;
  model::ProjectModel& project = app::app_state().project;
  const auto enabled = [](int dialog, int field) {
    return platform::is_enabled(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field));
  };
  const auto list_entries = [] {
    std::vector<std::string> out;
    const platform::Handle list = dialogs::dialog_field(dialogs::dialog_window_by_id(223), 1361);
    for (int i = 0; i < platform::item_count(list); ++i) out.push_back(std::string(services::trimmed(platform::item_text(list, i))));
    return out;
  };
  const auto open_from_menu = [] {
    ASSERT_TRUE(command(40052));
    settle();
  };
  const auto close_box = [](int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  };

  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}, run_support::SectionSpec{}};
  spec.N = 4;
  spec.selected = {4};
  const std::string file = at("locked.fdr");
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
  ASSERT_TRUE(enabled(223, kAdd)) << "an unanalysed project is editable";
  ASSERT_TRUE(enabled(223, kDelete));

  const run_support::DriveResult run =
      run_support::open_and_run(project, file, run_test::settings_for(nullptr), &app::run_analysis_command);
  ASSERT_TRUE(run.saved());
  ASSERT_EQ(project.RESULTSFLAG, 1);
  ASSERT_FALSE(enabled(223, kAdd)) << "the run locks the input";
  ASSERT_FALSE(enabled(223, kDelete));

  for (const bool by_escape : {true, false}) {
    SCOPED_TRACE(by_escape ? "Escape" : "close box");
    open_from_menu();
    ASSERT_TRUE(shown(222));
    if (by_escape) {
      pt::inject(222, pt::press_key(0, kEscapeKey));
      dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
    } else {
      close_box(222);
    }
    EXPECT_FALSE(shown(222));
    EXPECT_EQ(list_entries(), (std::vector<std::string>{"Pile Section 1", "Pile Section 2"}));
    EXPECT_FALSE(enabled(223, kAdd));
    EXPECT_FALSE(enabled(223, kDelete));
  }

  // Clicks on the grey buttons come to nothing.
  for (const int button : {kAdd, kDelete}) {
    pt::inject(223, pt::click(button));
    settle();
  }
  EXPECT_EQ(project.PILESECTIONTABLE.NUMSECTIONS, 2);
  EXPECT_EQ(list_entries(), (std::vector<std::string>{"Pile Section 1", "Pile Section 2"}));
}


// Dialog 133 from the step tree's "Pile Length" item: Apply stores and shows the values again,
// a length above 200 is refused, and the close box stores like OK.
TEST_F(MainCommands, PileLengthFromTheStepTree) {
  constexpr int kDownKey = 40;
  constexpr int kKeyA = 65;
  namespace pt = platform::testing;
  model::ProjectModel& project = app::app_state().project;
  const auto pending = [] {
    platform::pump(true);
    settle();
  };
  const auto text_of = [](int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    services::FixedText<256> text = services::FixedText<256>::blank();
    dialogs::WDialogGetString(field, text);
    return std::string(text.trimmed());
  };
  // The field's text selected whole, then replaced by typing.
  const auto replace = [&pending](int dialog, int field, std::string_view text) {
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    pending();
    pt::inject(dialog, pt::type_into(field, text));
    pending();
  };
  const auto click = [](int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    dispatch_until_event(windows::kind::push_button, button);
  };
  const auto try_click = [&pending](int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    pending();
  };
  const auto close_box = [](int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  };

  windows::EventEnable(windows::kind::field_changed, 1);
  project.ANALYSISOPTIONS.MAXPILELENGTH = 25.0;
  project.SOILLAYERTABLE.GROUNDELEVATION = 4.0;
  dialogs::WDialogLoad(app::kAnalysisTreeDialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  pending();
  const std::vector<pt::TreeWalkItem> items = pt::walk_tree(app::kAnalysisTreeDialog, app::kAnalysisTreeField);
  std::size_t row = 0;
  while (row < items.size() && items[row].identifier != 1048) ++row;
  ASSERT_LT(row, items.size());
  pt::inject(app::kAnalysisTreeDialog, pt::press_key(app::kAnalysisTreeField, 36));
  for (std::size_t i = 0; i < row; ++i) pt::inject(app::kAnalysisTreeDialog, pt::press_key(app::kAnalysisTreeField, kDownKey));
  pending();
  EXPECT_TRUE(dispatch_one(windows::kind::push_button, 1, 0, 0, app::kAnalysisTreeDialog));
  pending();
  ASSERT_TRUE(shown(133));
  EXPECT_EQ(app::app_state().input_step, 22);
  EXPECT_EQ(text_of(133, 1048), "25.00");
  EXPECT_EQ(text_of(133, 1049), "4.00");
  replace(133, 1048, "30");
  replace(133, 1049, "-1.5");
  click(133, 1338);
  EXPECT_TRUE(shown(133));
  EXPECT_DOUBLE_EQ(project.ANALYSISOPTIONS.MAXPILELENGTH, 30.0);
  EXPECT_DOUBLE_EQ(project.SOILLAYERTABLE.GROUNDELEVATION, -1.5);
  EXPECT_EQ(text_of(133, 1048), "30.00");
  replace(133, 1048, "250");
  try_click(133, 1247);
  EXPECT_TRUE(shown(133));
  EXPECT_DOUBLE_EQ(project.ANALYSISOPTIONS.MAXPILELENGTH, 30.0);
  replace(133, 1048, "40");
  close_box(133);
  EXPECT_FALSE(shown(133));
  EXPECT_DOUBLE_EQ(project.ANALYSISOPTIONS.MAXPILELENGTH, 40.0);
  hide(133);
  hide(app::kAnalysisTreeDialog);
}

// A new project empties the drill-out depth the CPT options dialog shows (the dialog stays
// loaded between projects), and the new project's CPTs have none.
TEST_F(MainCommands, ANewProjectEmptiesTheDrillOutDepthShown) {
  dialogs::WDialogLoad(cpt::kOptionDialog);
  dialogs::WDialogSelect(cpt::kOptionDialog);
  dialogs::WDialogPutDouble(cpt::kDrillOutField, 1.75);
  app::app_state().project.CPTSTORE.CPTDRILLOUT[2] = 1.75;
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
  double shown_depth = -1.0;
  dialogs::WDialogSelect(cpt::kOptionDialog);
  dialogs::WDialogGetDouble(cpt::kDrillOutField, shown_depth);
  EXPECT_EQ(shown_depth, 0.0);
  EXPECT_EQ(app::app_state().project.CPTSTORE.CPTDRILLOUT[2], 0.0);
}

}  // namespace main_commands_test
