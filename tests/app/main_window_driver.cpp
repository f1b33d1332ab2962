#include "dispatch/program_calls.h"
#include "main_window_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "hardcopy/install.h"
#include "grid_column_dialog.h"
#include "event_driving.h"
#include "input/input_tree.h"
#include "dispatch/event_dispatch.h"
#include "main_program.h"
#include "main_window.h"
#include "results/rows.h"
#include "model/recent_files.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/application.h"
#include "results_window_project.h"
#include "toolkit/startup.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace main_window_test {
namespace {

namespace shown = platform::testing;

// Separators are passed over before the command is compared, so one that carries the same number
// cannot match. The first match wins, and its text stays empty.
Shown from_button(const std::vector<shown::ShownToolbarButton>& buttons, int command) {
  for (const shown::ShownToolbarButton& b : buttons)
    if (!b.separator && b.command == command) return {true, b.enabled, b.checked, {}};
  return {};
}

}  // namespace

// One list for the whole process: it carries over from test to test unless cleared, as SetUp does
// before it starts the GUI.
std::vector<std::string>& entry_calls() {
  static std::vector<std::string> calls;
  return calls;
}

Shown menu_item(int command) {
  for (const shown::ShownMenuItem& item : shown::menu_bar_items(windows::window_slot(0).frame))
    if (!item.separator && item.command == command) return {true, item.enabled, item.checked, item.text};
  return {};
}

Shown main_toolbar_button(int command) {
  return from_button(shown::toolbar_buttons(windows::window_slot(0).frame, 0), command);
}

Shown pane_toolbar_button(int command) {
  return from_button(shown::toolbar_buttons(windows::window_slot(app::ground_profile_pane()).frame, 1), command);
}

// Only presence and the enabled state are filled in; checked stays false and the text empty
// whatever the field holds.
Shown input_panel_field(int field) {
  const platform::Handle h = dialogs::dialog_field(dialogs::dialog_window_by_id(app::kInputPanel), field);
  if (h == platform::Handle::none) return {};
  return {true, platform::is_enabled(h), false, {}};
}

std::string window_title() { return platform::title(windows::window_slot(0).frame); }

std::string status_pane(int window, int pane) {
  return platform::status_bar_text(windows::window_slot(window).statusBar, pane);
}

void record_entries() {
  // The later tools' routines stand in until their issues build them; the older single-pile
  // Run stays the program's own road, which its tests drive through the window.
  for (const auto& [name, slot] : dispatch::later_routines()) {
    if (name == "RUNFUNDARA") continue;
    // slot is a pointer to member, so this replaces that one entry of the call table. The label is
    // captured as a string of its own and outlives the loop variable.
    dispatch::program_calls().later.*slot = [label = std::string(name)] { entry_calls().push_back(label); };
  }
}

// Replaces just the named routines; the others keep what they had. A name found neither in the
// table nor in the two cases below is passed over silently, so a misspelt one records nothing.
void record_results_calls(const std::set<std::string>& names) {
  dispatch::ProgramCalls::Results& up = dispatch::program_calls().results;
  for (const auto& [name, slot] : dispatch::results_routines()) {
    if (names.contains(std::string(name)))
      up.*slot = [label = std::string(name)] { entry_calls().push_back(label); };
  }
  if (names.contains("LOADFUNDARADESIGNPLOTPIPESECTION"))
    up.LOADFUNDARADESIGNPLOTPIPESECTION = [](std::int32_t) { entry_calls().emplace_back("LOADFUNDARADESIGNPLOTPIPESECTION"); };
  if (names.contains("UPDATEAFCURVEDIALOG")) {
    // The argument shows in the record: a call with true is logged as "UPDATEAFCURVEDIALOG 1", one
    // with false as the bare name.
    up.UPDATEAFCURVEDIALOG = [](bool repaint) {
      entry_calls().emplace_back(repaint ? "UPDATEAFCURVEDIALOG 1" : "UPDATEAFCURVEDIALOG");
    };
  }
}

// Hands a made-up event straight to the dispatcher without waiting on the event loop. The result
// is the dispatcher's own.
bool dispatch_one(int kind, int value1, int value2, int value4, int window) {
  windows::ToolkitEvent event;
  event.window = window;
  event.value1 = value1;
  event.value2 = value2;
  event.value4 = value4;
  return dispatch::dispatch_event(kind, event);
}

// Leaves no live main window behind; the caller starts the program afterwards.
void fresh_toolkit() {
  resources::register_application();
  platform::testing::ensure_test_application();
  if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
}

void forget_profile_and_tree() {
  app::erase_ground_profile();
  dialogs::WDialogSelect(app::kInputTree);
  dialogs::WDialogClearField(input::kInputTreeField);
}

bool tree_built() { return !platform::testing::walk_tree(app::kInputTree, input::kInputTreeField).empty(); }

// Sets palette entry 0 to white before erasing, because picture_drawn takes 0xffffff as blank; a
// later true from it then means something was drawn since.
void erase_picture(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  graphics::IGrSelect(3, field);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, graphics::RgbValue(255, 255, 255));
  graphics::IGrAreaErase();
}

bool MainWindowTest::profile_drawn() const { return picture_drawn(app::kProfilePage, app::kProfileField); }

// One pixel that is not pure white is enough for true. Failures to grab or read the image are
// recorded but do not stop the function, and with no pixels the answer is false.
bool MainWindowTest::picture_drawn(int dialog, int field) const {
  const std::string png = at("picture.png");
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  const platform::Handle picture = dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field);
  EXPECT_TRUE(platform::testing::grab_to_png(picture, png));
  EXPECT_TRUE(platform::testing::read_png(png, width, height, pixels));
  return std::any_of(pixels.begin(), pixels.end(), [](int c) { return c != 0xffffff; });
}

// The order matters: the old window goes before the state is reset, the dispatch tables are
// cleared before the main program's rows are registered, and the call table is reset before
// record_entries writes to it.
void MainWindowTest::SetUp() {
  fundara_test::ScratchEnvironment::SetUp();
  fresh_toolkit();
  app::reset_app_state();
  dispatch::clear_dispatch_tables();
  dispatch::reset_program_calls();
  app::reset_startup_dialog();
  results::reset_rows_state();
  model::reset_recent_files_state();
  platform::testing::reset_dialog_responders();
  platform::testing::reset_toolkit_dialog_responders();
  entry_calls().clear();
  static char name[] = "fundara";
  char* argv[] = {name, nullptr};
  // A start-up problem returns from SetUp here. The test body is then skipped but TearDown still
  // runs, which is why it checks that the window is live before shutting down.
  ASSERT_EQ(app::STARTFUNDARAMAINGUI(1, argv), "");
  app::register_main_program_rows();
  record_entries();
  for (int i = 0; i < 5; ++i) platform::pump(false);
}

void MainWindowTest::TearDown() {
  // A scripted dialog answer that no dialog used up fails the test.
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
  if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
  // A test's printer list goes, and with it the printer and page set-up chosen on it: a later
  // test's print would otherwise look for that printer and write nothing.
  platform::testing::restore_printers();
  hardcopy::hardcopy_layer_reset();
  dispatch::clear_dispatch_tables();
  dispatch::reset_program_calls();
  app::set_started_observer(nullptr);
  model::reset_recent_files_state();
  grid_support::restore_replaced_resources();
  fundara_test::ScratchEnvironment::TearDown();
}

// A failed write is reported without ending the test, and the path is returned all the same.
std::string MainWindowTest::write_project(const std::string& name, int units, bool results) {
  const std::string path = at(name);
  EXPECT_TRUE(run_support::write_small_project(path, units, results)) << path;
  return path;
}

void dispatch_until_event(int kind_wanted, int value) { event_driving::dispatch_until(kind_wanted, value); }

void dispatch_until_command(int command) { dispatch_until_event(windows::kind::command, command); }

void settle() { event_driving::settle(); }

// Needs no click, so it works while a dialog keeps the menu bar out.
void command_through_the_loop(int command) {
  dispatch_one(windows::kind::command, command);
  settle();
}

// Takes the menu when it can be reached and the direct dispatch otherwise, where click_menu alone
// would report a failure.
void menu_or_loop(int command) {
  if (platform::testing::menu_bar_kept_out(windows::window_slot(0).frame)) {
    command_through_the_loop(command);
    return;
  }
  click_menu(command);
}

void click_menu(int command) {
  // A dialog that keeps the main window out leaves its menu unopened: the command never comes.
  if (platform::testing::menu_bar_kept_out(windows::window_slot(0).frame)) {
    ADD_FAILURE() << "the main window's menu is kept out by a dialog; command " << command << " not reached";
    return;
  }
  platform::testing::click_menu_item(windows::window_slot(0).frame, command);
  dispatch_until_command(command);
}

void click_toolbar(int command) {
  platform::testing::toolbar_click(windows::window_slot(0).frame, 0, command);
  dispatch_until_command(command);
}

// The pane's buttons are on toolbar 1 of its own window, whereas click_toolbar uses toolbar 0 of
// the main window.
void click_pane_toolbar(int command) {
  platform::testing::toolbar_click(windows::window_slot(app::ground_profile_pane()).frame, 1, command);
  dispatch_until_command(command);
}

}  // namespace main_window_test
