#pragma once
// The main window: window 0 with menu 30001 and toolbar 30101, split into the input panel
// (dialog 224 with its page 223) above the input tree (dialog 225) on the left, and the
// ground-profile pane (dialog 291 with its page 130, toolbar 30102 at its left edge) on the
// right; and the lock of the project input: greyed before a project is shown, editable (mode 1)
// or locked while results exist (mode 2).

#include <cstdint>
#include <string>
#include <string_view>

#include "input/input_tree.h"
#include "resources/names/application.h"

namespace app {

inline constexpr int kMainMenu = res::application::main_menu;
inline constexpr int kMainToolbar = res::application::main_toolbar;
inline constexpr int kPaneToolbar = res::application::profile_toolbar;
inline constexpr int kProfilePage = res::application::profile_page;  // the ground profile's dialog
inline constexpr int kProfileField = res::application::profile_picture;  // its picture field
inline constexpr int kInputPanel = input::kInputPanel;  // pile-section list and its buttons
inline constexpr int kInputTabs = res::application::input_panel_pane;
inline constexpr int kInputTree = input::kInputTree;
inline constexpr int kProfileTabs = res::application::profile_pane;
inline constexpr int kCheckUpdates = res::application::check_updates;
inline constexpr std::string_view kInputModelText = "Fundara Input Model";

// Starts the toolkit and builds the main window with its panes, menus, toolbars and status
// bar; the ground-profile picture is erased white and every project command greyed. Returns
// an empty text, or why no window system could be reached (nothing built).
[[nodiscard]] std::string STARTFUNDARAMAINGUI(int argc, char** argv);
// Greys what needs a project: the table's commands in the menu and both toolbars and the
// input panel's fields.
void STARTLOCKFUNDARAINPUT();
// UNLOCKFUNDARAINPUT: mode 2 locks the project input while results exist, any other mode makes
// it editable.
void UNLOCKFUNDARAINPUT(std::int32_t mode);
// True while the project input is locked (mode 2): what the lock greys stays grey.
[[nodiscard]] bool project_input_locked();

// The number of the ground-profile pane (window 2 when the window is built).
[[nodiscard]] int ground_profile_pane();

// The main window's title for a project file ("Fundara  -  [name]") or, for a blank name, an
// untitled project ("Fundara  -  Untitled").
[[nodiscard]] std::string main_window_title(std::string_view file_name);
// Sets the title from the file name and writes the name into pane 3 of the status bar.
void show_project_name(std::string_view file_name);

// Erases the ground-profile picture white (before a project is shown).
void erase_ground_profile();

}  // namespace app
