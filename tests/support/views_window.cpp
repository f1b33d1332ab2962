#include "views_window.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "cpt/import.h"
#include "cpt/manager.h"
#include "cpt/rows.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "event_driving.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "grid_column_dialog.h"
#include "hardcopy/install.h"
#include "hardcopy/settings.h"
#include "input/analysis_options.h"
#include "input/design_approach.h"
#include "input/end_bearing.h"
#include "input/input_summaries.h"
#include "input/input_tree.h"
#include "input/material_sets.h"
#include "input/project_dialogs.h"
#include "input/soil_layers.h"
#include "input/pile_sections.h"
#include "input/rows.h"
#include "input/view_state.h"
#include "model/new_project.h"
#include "model/project_file.h"
#include "model/recent_files.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "profile/figures.h"
#include "profile/ground_profile.h"
#include "resources/application.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "resources/names/application.h"
#include "services/errors.h"
#include "test_colours.h"
#include "toolkit/startup.h"
#include "windows/events.h"
#include "windows/menus.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace views_test {
namespace {

namespace pt = platform::testing;
namespace names = res::application;

std::unique_ptr<dispatch::ProgramState>& held_state() {
  static std::unique_ptr<dispatch::ProgramState> held;
  return held;
}

int g_profile_pane = 2;
bool g_input_locked = false;
int g_tree_builds_at_start = 0;

void select_profile_picture() {
  dialogs::WDialogSelect(names::profile_page);
  graphics::IGrSelect(3, names::profile_picture);
}

// The frame and its panes as the main window splits them.
void open_frame() {
  windows::WindowOpenArgs args;
  args.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  // The program's size on a large screen, four fifths of a smaller one: the dialogs are placed
  // over the frame, where the user's clicks reach them.
  args.width = 1366;
  args.height = 768;
  if (windows::WScreenInfo(1) <= 1365) {
    args.width = windows::WScreenInfo(1) * 8 / 10;
    args.height = windows::WScreenInfo(2) * 8 / 10;
  }
  args.menu = names::main_menu;
  args.toolbars = {names::main_toolbar, 0, 0, 0};
  args.title = "Fundara";
  args.backgroundColour = graphics::RgbValue(239, 239, 239);
  windows::WindowOpen(args);
  // Numeric fields of the dialogs may not be left blank, as in the program.
  dialogs::DialogDefaultsSet(4, 0);

  windows::WindowSplitArgs split;
  split.paneFlags = {{windows::pane_flag::no_caption, windows::pane_flag::no_caption | windows::pane_flag::status_bar}};
  split.size = 1500;
  split.dialogs = {{0, names::profile_pane}};
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, split);
  if (panes[1] >= 0) g_profile_pane = panes[1];
  (void)windows::WMenuToolbar(names::profile_toolbar, g_profile_pane, windows::kToolbarLeft);
  if (panes[0] >= 0) windows::WindowSetCurrent(panes[0]);
  windows::WindowSplitArgs left;
  left.flags = windows::split_flag::horizontal;
  left.paneFlags = {{windows::pane_flag::no_caption, windows::pane_flag::no_caption}};
  left.dialogs = {{names::input_panel_pane, input::kInputTree}};
  std::array<int, 2> input_panes{-1, -1};
  windows::WindowSplit(input_panes, left);
  select_profile_picture();
  windows::WindowSetCurrent(0);
}

// The calls up that the main program fills, filled here with what they reach in the program
// (the registration test of tests/app checks that the program fills them): the profile pane and
// the input lock, the profile redrawn in its pane, the CPT shown interpreted again, and the
// Advanced Input dialog opened from a grid's button.
void fill_calls_up(dispatch::ProgramState& s) {
  dispatch::ProgramCalls& calls = dispatch::program_calls();
  calls.ground_profile_pane = [] { return g_profile_pane; };
  calls.project_input_locked = [] { return g_input_locked; };
  calls.redraw_ground_profile = [&s] {
    windows::WindowSetCurrent(g_profile_pane);
    input::redraw_profile(s);
    windows::WindowSetCurrent(0);
  };
  calls.CALCULATEDISPLAYCPTDATASIDMORA = [&s](std::int32_t cpt, std::int32_t unit_system) {
    cpt::CALCULATEDISPLAYCPTDATASIDMORA(s.project, cpt, unit_system);
  };
  // A grid's Advanced Input button opens the layer's model dialog as the input rows do.
  calls.results.LOADTZQZCURVEMODEL = [&s](std::int32_t layer) { input::load_advanced_input(s.project, layer); };
}

}  // namespace

dispatch::ProgramState& state() { return *held_state(); }
int profile_pane() { return g_profile_pane; }
bool& input_locked() { return g_input_locked; }

void dispatch_until(int wanted_kind, int value) { event_driving::dispatch_until(wanted_kind, value); }
void dispatch_until_command(int command) { dispatch_until(windows::kind::command, command); }
void settle() { event_driving::settle(); }

bool dispatch_one(int kind, int value1, int value2, int value4, int window) {
  windows::ToolkitEvent event;
  event.window = window;
  event.value1 = value1;
  event.value2 = value2;
  event.value4 = value4;
  return dispatch::dispatch_event(kind, event);
}

void forget_profile_and_tree() {
  select_profile_picture();
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, graphics::RgbValue(255, 255, 255));
  graphics::IGrAreaErase();
  dialogs::WDialogSelect(input::kInputTree);
  dialogs::WDialogClearField(input::kInputTreeField);
  g_tree_builds_at_start = input::input_tree_builds();
}

bool tree_built() { return !pt::walk_tree(input::kInputTree, input::kInputTreeField).empty(); }

int tree_builds() { return input::input_tree_builds() - g_tree_builds_at_start; }

namespace {

void show_project() {
  dispatch::ProgramState& s = state();
  s.soil_layer_selection = 1;
  input::LOADPILESECTIONLIST(s.project, g_input_locked);
  windows::WindowSetCurrent(g_profile_pane);
  input::redraw_profile(s);
  windows::WindowSetCurrent(0);
  input::rebuild_tree(s);
  s.project_shown = 1;
}

}  // namespace

void new_project() {
  dispatch::ProgramState& s = state();
  model::DEFAULTNEWINPUTFILE(s.project);
  s.current_project_file.clear();
  show_project();
}

bool open_project(const std::string& path) {
  dispatch::ProgramState& s = state();
  if (model::OPENINPUTBINARYFILE(s.project, path).status != model::OpenStatus::opened) return false;
  results::CLOSEOUTPUTWINDOW();
  s.current_project_file = path;
  show_project();
  return true;
}

std::string status_pane(int window, int pane) {
  return platform::status_bar_text(windows::window_slot(window).statusBar, pane);
}

void show(int dialog) {
  dialogs::WDialogLoad(dialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void open_by_command(int command) {
  // The user's click on the menu item, which comes after whatever events are waiting and makes
  // the frame the active window; the command has no row here (the main program's), so the
  // view's routines follow.
  // Display Settings is a button of the profile pane's toolbar.
  if (command == 40116) {
    pt::toolbar_click(windows::window_slot(g_profile_pane).frame, 1, command);
    dispatch_until(windows::kind::command, command);
  } else {
    event_driving::menu_command(windows::window_slot(0).frame, 0, command);
  }
  dispatch::ProgramState& s = state();
  model::ProjectModel& p = s.project;
  switch (command) {
    case 40005: input::LOADOPTIONINFO(p); break;
    case 40052: input::LOADPILESECTION(p); break;
    case 40037:
      s.input_step = 58;
      input::SHOWPILEINPUTSUMMARY(p);
      show(190);
      break;
    case 40007:
      input::LOADLAYERINPUTDIALOG(p);
      show(208);
      break;
    case 40016:
      input::LOADLAYERGEOMETRY(p);
      show(186);
      profile::DRAWLAYERGEOMETRY(p);
      break;
    case 40038:
      s.input_step = 57;
      input::SHOWSOILLAYERINPUTSUMMARY(p);
      show(108);
      break;
    case 40169: input::LOADPILELOAD(p); break;
    case 40049:
      dialogs::WDialogLoad(cpt::kManagerDialog);
      dialogs::WDialogTitle(std::nullopt, 2044);
      cpt::LOADCPTFILEMANAGER(p);
      dialogs::WDialogSelect(cpt::kManagerDialog);
      dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
      break;
    case 40064: input::LOADENDBEARINGOPTION(p); break;
    case 40008:
      s.input_step = 121;
      dialogs::WDialogLoad(163);
      dialogs::WDialogTitle(std::nullopt, 2030);
      dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
      input::LOADNSFOPTION(p);
      break;
    case 40018: input::LOADDESIGNAPPROACHINFO(p, p.DESIGNFACTORS.STANDARD); break;
    case 40043:
      show(101);
      s.input_step = 11;
      input::LOADTITLEINFO(p, s.current_project_file);
      break;
    case 40116:
      s.input_step = 71;
      input::LOADDISPLAYSETTINGDIALOG(s.display, p);
      break;
    default: ADD_FAILURE() << "no input dialog opens by command " << command; return;
  }
}

void ViewsWindowTest::SetUp() {
  ScratchEnvironment::SetUp();
  resources::register_application();
  pt::ensure_test_application();
  if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
  graphics::GraphicsInstall();
  toolkit::ToolkitStartUp();
  services::ErrorModeSet(0);
  services::ErrorNumberSet(0);
  pt::reset_dialog_responders();
  pt::reset_toolkit_dialog_responders();
  model::reset_recent_files_state();
  input::reset_view_state();
  results::reset_rows_state();
  open_frame();
  // The hardcopy drivers linked into the drawing layer as the toolkit's start-up links them in
  // a process's first test (it runs once a process): a recording driver that a test installed
  // before it records the screen alone, and what an earlier test's recorder restored is gone.
  hardcopy::HardcopyInstall();
  dispatch::clear_dispatch_tables();
  dispatch::reset_program_calls();
  g_input_locked = false;
  held_state().reset(new dispatch::ProgramState);
  dispatch::ProgramState& s = state();
  // As the program's record starts: the model's start values (the results views' run state).
  model::set_start_values(s.project);
  input::register_rows(s);
  cpt::register_rows(s);
  results::register_rows(s);
  fill_calls_up(s);
  new_project();
  // Field changes reported, as the program's loop asks for them.
  windows::EventEnable(windows::kind::field_changed, 1);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  g_tree_builds_at_start = input::input_tree_builds();
}

void ViewsWindowTest::TearDown() {
  EXPECT_EQ(pt::dialog_responders_left(), 0);
  if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
  dispatch::clear_dispatch_tables();
  dispatch::reset_program_calls();
  for (int i = 0; i < 3; ++i) platform::pump(false);
  held_state().reset();
  model::reset_recent_files_state();
  // A test's printer list goes, and with it the printer and page set-up chosen on it.
  pt::restore_printers();
  hardcopy::hardcopy_layer_reset();
  // The printer device's defaults as the start-up sets them, not the reset's zeros: the next
  // test finds the desktop's printer available, as a process's first test does.
  hardcopy::ImagePrintDefaults(0);
  grid_support::restore_replaced_resources();
  ScratchEnvironment::TearDown();
}

int bitmaps_in_use() {
  int count = 0;
  for (int slot = 0; slot < graphics::kMemoryBitmapCount; ++slot)
    if (graphics::bitmap_canvas(slot) != platform::Canvas::none) ++count;
  return count;
}

bool ViewsWindowTest::profile_drawn() const {
  const std::vector<int> pixels = profile_pixels();
  return std::any_of(pixels.begin(), pixels.end(), [](int c) { return c != test_colours::kWhite; });
}

std::vector<int> ViewsWindowTest::profile_pixels() const {
  const std::string png = at("profile.png");
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  const platform::Handle picture =
      dialogs::dialog_field(dialogs::dialog_window_by_id(names::profile_page), names::profile_picture);
  EXPECT_TRUE(pt::grab_to_png(picture, png));
  EXPECT_TRUE(pt::read_png(png, width, height, pixels));
  return pixels;
}

}  // namespace views_test
