#include "main_window.h"

#include <array>
#include <span>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "main_program_state.h"
#include "main_window_start.h"
#include "resources/names/application.h"
#include "services/fixed_text.h"
#include "services/resource_parse.h"
#include "windows/menus.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/window_ops.h"

namespace app {
namespace {

namespace names = res::application;

// Where a command or field of the lock table lives: the main window's menu and toolbar, the
// ground-profile pane's toolbar, or the input panel.
enum class Where { main_window, pane_toolbar, input_panel };
// Its state in modes 1 and 2 (greyed in both before a project is shown). project: enabled in
// both, greyed only before a project is shown.
enum class Rule { always, editable, locked, project };

struct LockRow {
  int id;
  Where where;
  Rule rule;
};

// Departure: the documented lock leaves the Define menu as its resource has it, enabled before
// a project is shown, while the toolbar buttons of the same commands are greyed. Its dialogs then
// edit an unseen default project that no Save can keep and that New and Exit drop without a
// question, and its two input summaries show that project as if it were the user's. Here the
// Define menu's input commands and its Pile and Soil Layer Input Summaries are greyed before a
// project is shown, as their buttons are; with a project shown, locked or not, they stay enabled
// as documented (the locked project's dialogs ask to unlock; the summaries only show).
constexpr std::array<LockRow, 44> kLockTable{{
    {names::file_save, Where::main_window, Rule::always},
    {names::file_save_as, Where::main_window, Rule::always},
    {names::project_properties, Where::main_window, Rule::editable},
    {names::file_print, Where::main_window, Rule::always},
    {names::copy_graph, Where::main_window, Rule::always},
    {names::run_analysis, Where::main_window, Rule::editable},
    {names::save_button, Where::main_window, Rule::always},
    {names::save_as_button, Where::main_window, Rule::always},
    {names::print_button, Where::main_window, Rule::always},
    {names::project_properties_button, Where::main_window, Rule::editable},
    {names::analysis_option_button, Where::main_window, Rule::editable},
    {names::pile_sections_button, Where::main_window, Rule::editable},
    {names::soil_materials_button, Where::main_window, Rule::editable},
    {names::soil_layers_button, Where::main_window, Rule::editable},
    {names::end_bearing_option_button, Where::main_window, Rule::editable},
    {names::downdrag_option_button, Where::main_window, Rule::editable},
    {names::cpt_manager_button, Where::main_window, Rule::editable},
    {names::design_approach_button, Where::main_window, Rule::editable},
    {names::run_analysis_button, Where::main_window, Rule::editable},
    {names::pile_axial_load_button, Where::main_window, Rule::editable},
    {names::help_button, Where::main_window, Rule::always},
    {names::unlock_button, Where::main_window, Rule::locked},
    {names::soil_layer_summary_button, Where::pane_toolbar, Rule::always},
    {names::pile_summary_button, Where::pane_toolbar, Rule::always},
    {names::display_settings_button, Where::pane_toolbar, Rule::always},
    {names::copy_graph_button, Where::pane_toolbar, Rule::always},
    {names::analysis_results_button, Where::pane_toolbar, Rule::locked},
    {names::input_panel_add_button, Where::input_panel, Rule::editable},
    {names::input_panel_delete_button, Where::input_panel, Rule::editable},
    {names::input_panel_edit_button, Where::input_panel, Rule::editable},
    {names::pile_sections_list, Where::input_panel, Rule::always},
    {names::analysis_option, Where::main_window, Rule::project},
    {names::si_units, Where::main_window, Rule::project},
    {names::english_units, Where::main_window, Rule::project},
    {names::pile_sections, Where::main_window, Rule::project},
    {names::pile_input_summary, Where::main_window, Rule::project},
    {names::soil_materials, Where::main_window, Rule::project},
    {names::soil_layers, Where::main_window, Rule::project},
    {names::soil_layer_input_summary, Where::main_window, Rule::project},
    {names::pile_axial_load, Where::main_window, Rule::project},
    {names::cpt_manager, Where::main_window, Rule::project},
    {names::end_bearing_option, Where::main_window, Rule::project},
    {names::downdrag_option, Where::main_window, Rule::project},
    {names::design_approach, Where::main_window, Rule::project},
}};

// mode 0: before a project is shown (everything greyed).
int state_of(Rule rule, std::int32_t mode) {
  if (mode == 0) return 0;
  switch (rule) {
    case Rule::always: return 1;
    case Rule::editable: return mode == 2 ? 0 : 1;
    case Rule::locked: return mode == 2 ? 1 : 0;
    case Rule::project: return 1;
  }
  return 0;
}

// Sets the table's states for a mode, each place made current first: the menu and toolbar
// operations act on the current window's.
void set_lock_states(std::int32_t mode) {
  main_program_state().lock_mode = mode;
  windows::WindowSetCurrent(0);
  for (const LockRow& row : kLockTable)
    if (row.where == Where::main_window) (void)windows::WMenuSetState(row.id, 1, state_of(row.rule, mode));
  windows::WindowSetCurrent(main_program_state().profile_pane);
  for (const LockRow& row : kLockTable)
    if (row.where == Where::pane_toolbar) (void)windows::WMenuSetState(row.id, 1, state_of(row.rule, mode));
  dialogs::WDialogSelect(kInputPanel);
  for (const LockRow& row : kLockTable)
    if (row.where == Where::input_panel) dialogs::WDialogFieldState(row.id, state_of(row.rule, mode));
  windows::WindowSetCurrent(0);
}

// Departure: the documented left pane is 2040 window units of the main window wide (278 of the
// 1366 pixels the window opens at, less on a smaller screen) and its dialogs, like the ground
// profile's, keep their design size, so the profile's pane would not shrink and the input panel's
// buttons were cut off or gone. Here every pane's dialog follows its pane, the bar between the
// panes moves, and the input panel's pane is never narrower, nor lower, than the panel's design
// (dialog 224), room allowing.
void keep_input_panel_whole(int left_pane, int panel_pane) {
  const services::DialogTemplate* panel = services::find_dialog_template(kInputTabs);
  if (panel == nullptr) return;
  dialogs::WDialogSelect(kInputTabs);
  int width = 0;
  int height = 0;
  dialogs::DialogUnitsToPixels(panel->width, panel->height, width, height);
  windows::WindowPaneMinimum(left_pane, width);
  windows::WindowPaneMinimum(panel_pane, height);
}

void select_profile_field() {
  dialogs::WDialogSelect(kProfilePage);
  graphics::IGrSelect(3, kProfileField);
}

}  // namespace

std::string STARTFUNDARAMAINGUI(int argc, char** argv) {
  std::string problem =
      start_toolkit_and_open_main_window(argc, argv, kMainMenu, {kMainToolbar, 0, 0, 0});
  if (!problem.empty()) return problem;
  // Numeric fields of the dialogs may not be left blank.
  dialogs::DialogDefaultsSet(4, 0);
  // A SAVE routine reads an emptied number field as 0, from the start: not only after some
  // dialog's close row has run.
  windows::WDialogSetEmptyValues(0, 0.0f, 0.0);
  (void)windows::WMenuItemDelete(kCheckUpdates);

  windows::WindowSplitArgs split;
  split.flags = 0;
  split.paneFlags = {{windows::pane_flag::no_caption, windows::pane_flag::no_caption | windows::pane_flag::status_bar}};
  split.size = 1500;
  split.dialogs = {{0, kProfileTabs}};
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, split);
  const int left = panes[0];
  if (panes[1] >= 0) main_program_state().profile_pane = panes[1];
  windows::WindowMoveSize(2040);
  const int pane = main_program_state().profile_pane;
  (void)windows::WMenuToolbar(kPaneToolbar, pane, windows::kToolbarLeft);

  windows::WindowSetCurrent(pane);
  constexpr std::array<int, 3> kPaneWidths{1, 7500, -1};
  constexpr std::array<int, 3> kPaneStyles{2, 2, 2};
  windows::WindowStatusBarPanes(3, kPaneWidths, std::span<const int>(kPaneStyles));
  windows::WindowOutStatusBar(2, kInputModelText);

  erase_ground_profile();

  if (left >= 0) windows::WindowSetCurrent(left);
  windows::WindowSplitArgs input;
  input.flags = windows::split_flag::horizontal;
  input.paneFlags = {{windows::pane_flag::no_caption, windows::pane_flag::no_caption}};
  input.dialogs = {{kInputTabs, kInputTree}};
  std::array<int, 2> input_panes{-1, -1};
  windows::WindowSplit(input_panes, input);
  if (left >= 0 && input_panes[0] >= 0) keep_input_panel_whole(left, input_panes[0]);

  STARTLOCKFUNDARAINPUT();
  // The first drawing goes to the ground-profile picture.
  select_profile_field();
  windows::WindowSetCurrent(0);
  return {};
}

void STARTLOCKFUNDARAINPUT() { set_lock_states(0); }

void UNLOCKFUNDARAINPUT(std::int32_t mode) { set_lock_states(mode == 2 ? 2 : 1); }

bool project_input_locked() { return main_program_state().lock_mode == 2; }

int ground_profile_pane() { return main_program_state().profile_pane; }

std::string main_window_title(std::string_view file_name) {
  std::string title(kProductName);
  const std::string_view name = services::trimmed(file_name);
  if (name.empty()) return title + "  -  Untitled";
  return title + "  -  [" + std::string(name) + "]";
}

void show_project_name(std::string_view file_name) {
  windows::WindowSetCurrent(0);
  windows::WindowTitle(main_window_title(file_name));
  windows::WindowOutStatusBar(3, services::trimmed(file_name), 0);
}

void erase_ground_profile() {
  select_profile_field();
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, graphics::RgbValue(255, 255, 255));
  graphics::IGrAreaErase();
}

}  // namespace app
