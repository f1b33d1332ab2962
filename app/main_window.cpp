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
#include "services/fixed_text.h"
#include "windows/menus.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/window_ops.h"

namespace app {
namespace {

// Where a command or field of the lock table lives: the main window's menu and toolbar, the
// ground-profile pane's toolbar, or the input panel.
enum class Where { main_window, pane_toolbar, input_panel };
// Its state in modes 1 and 2 (greyed in both before a project is shown).
enum class Rule { always, editable, locked };

struct LockRow {
  int id;
  Where where;
  Rule rule;
};

constexpr std::array<LockRow, 31> kLockTable{{
    {40040, Where::main_window, Rule::always},    // Save
    {40045, Where::main_window, Rule::always},    // Save As
    {40043, Where::main_window, Rule::editable},  // Project Properties
    {40042, Where::main_window, Rule::always},    // Print
    {40044, Where::main_window, Rule::always},    // Copy Graph
    {40026, Where::main_window, Rule::editable},  // Run Analysis
    {40117, Where::main_window, Rule::always},    // Save
    {40110, Where::main_window, Rule::always},    // Save As
    {40123, Where::main_window, Rule::always},    // Print
    {40142, Where::main_window, Rule::editable},  // Project Properties
    {40113, Where::main_window, Rule::editable},  // Analysis Option
    {40130, Where::main_window, Rule::editable},  // Define Pile Sections
    {40111, Where::main_window, Rule::editable},  // Define Soil Materials
    {40135, Where::main_window, Rule::editable},  // Define Soil Layers
    {40124, Where::main_window, Rule::editable},  // End Bearing Option
    {40120, Where::main_window, Rule::editable},  // Define Downdrag Option
    {40134, Where::main_window, Rule::editable},  // CPT Manager
    {40139, Where::main_window, Rule::editable},  // Define Design Approach
    {40108, Where::main_window, Rule::editable},  // Run Analysis
    {40168, Where::main_window, Rule::editable},  // Define Pile Axial Load for Settlement
    {40107, Where::main_window, Rule::always},    // Help
    {40112, Where::main_window, Rule::locked},    // Unlock/Lock
    {40101, Where::pane_toolbar, Rule::always},   // Soil Layer Input Summary
    {40104, Where::pane_toolbar, Rule::always},   // Pile Input Summary
    {40116, Where::pane_toolbar, Rule::always},   // Display Settings
    {40118, Where::pane_toolbar, Rule::always},   // Copy Graph
    {40103, Where::pane_toolbar, Rule::locked},   // Analysis Results
    {1362, Where::input_panel, Rule::editable},   // Add
    {1364, Where::input_panel, Rule::editable},   // Delete
    {1438, Where::input_panel, Rule::editable},   // Edit
    {1361, Where::input_panel, Rule::always},     // pile-section list
}};

// mode 0: before a project is shown (everything greyed).
int state_of(Rule rule, std::int32_t mode) {
  if (mode == 0) return 0;
  switch (rule) {
    case Rule::always: return 1;
    case Rule::editable: return mode == 2 ? 0 : 1;
    case Rule::locked: return mode == 2 ? 1 : 0;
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
