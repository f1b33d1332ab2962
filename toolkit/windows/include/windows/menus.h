#pragma once
// Menus of toolkit windows: item states, texts and removal, the window the operations act on,
// floating menus, and the help texts the status bar shows while a menu is open.
//
// Item operations act on the current menu window's menu (or window 0's when that window has
// none), or on the floating menu while the floating flag is set. A window's menu is the one
// loaded for it, or for an editor and a grid editor window the bar its layer built (its own
// menus with the caller's), which that layer records here. Commands reach the program as
// menu-command events (kind 2). Every front end reports a non-zero status through the error
// reporter under its own name and returns it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/menus.h"
#include "platform/window_system.h"
#include "windows/resources.h"

namespace windows {

// which 1: enabled (state 1) or greyed (0); which 2: check mark on (1) or off (0). Status
// 1126 for which or state out of range, 1001 when neither the menu nor a toolbar of the
// window has the command. Asking for the present state changes nothing. The state shows
// wherever the window's menu shows and on its own toolbars.
[[nodiscard]] int WMenuSetState(int command, int which, int state);
// The item's text becomes the text without its trailing blanks. 1001: no such item.
[[nodiscard]] int WMenuSetString(int command, std::string_view text);
// Removes the item (a pop-up with everything under it). 1001: no such item.
[[nodiscard]] int WMenuItemDelete(int command);
// window: the window whose menu the following operations change (-1 or absent: unchanged;
// outside 0 to the highest window in use: 1003). floating: 1 the operations act on the
// floating menu, 0 on window menus (-1 or absent: unchanged).
[[nodiscard]] int WMenuSelect(std::optional<int> window = std::nullopt,
                              std::optional<int> floating = std::nullopt);
// Shows menu N as a floating menu and returns when it closes. flags bit 1: x, y are screen
// pixels; otherwise window units of the current window's client area. A point off the
// screen is moved onto it. The chosen command arrives as a menu-command event at the next
// getter. 1002: no menu N.
[[nodiscard]] int WMenuFloating(int menu, int x, int y, std::optional<int> flags = std::nullopt);

// Replaces the menu of the current menu window by menu N with its accelerators and help texts
// (0 removes it); the attached help texts of the old menu go. A grid editor shows its own
// items with N's, also on the split window that shows its menu; a pane keeps the menu for the
// item operations and help texts (panes show no menu bar of their own here). 1003 for no
// such window, an editor whose menu is fixed, a waiting grid editor, or a window inside
// another that is no pane; 1002 when menu N does not exist.
[[nodiscard]] int WMenuReplace(int menu);
// The floating menu in two steps: load menu N as the floating menu and set the floating flag,
// so that the item operations change it (a menu loaded before and not shown is dropped);
// then show it (x, y and flags as for WMenuFloating), after which it is gone and the flag is
// cleared. Its help texts come before the window's. 1002: no menu N, or none loaded to show.
[[nodiscard]] int WMenuFloatingLoad(int menu);
[[nodiscard]] int WMenuFloatingShow(int x, int y, std::optional<int> flags = std::nullopt);
// Inserts an item with the text (a separator for command 0) offset places after the item
// with the reference id, in the list that holds it (offset 0: before it); past the end it is
// appended, before the start it goes first. 1001: no reference item.
[[nodiscard]] int WMenuItemInsert(int reference, int offset, int command, std::string_view text);
// Attaches a help text (without its trailing blanks) to the item; an empty text removes it.
// The status bar shows it in place of the menu's help texts. 1001: no such item.
[[nodiscard]] int WMenuItemHelpSet(int command, std::string_view text);
// Frees the attached help texts of a menu, through its sub-menus, and sets the count of its
// window (-1: the floating menu) to 0.
void MenuItemDataFree(std::vector<MenuItem>& menu, int window);
// Items carrying an attached help text in window n's menu (-1: the floating menu).
[[nodiscard]] int menu_help_text_count(int window);

// Greyed and disabled are one state here: nothing to convert.
void MenuDisabledToGrey(std::vector<MenuItem>& menu);
// Position (from 0) of the item with the command id, depth-first by position; -1 when none.
// holder: the list the item is in.
[[nodiscard]] int MenuItemFind(std::vector<MenuItem>& menu, int command,
                               std::vector<MenuItem>** holder = nullptr);
// The window whose menu texts a window's menus show.
[[nodiscard]] int MenuOwnerWindow(int window);
// The status bar a window's menu help goes to: its own, or for a window inside another
// without one, that of the nearest window holding it; none when there is none.
[[nodiscard]] platform::Handle WindowStatusBar(int window);
[[nodiscard]] bool WindowHasMenuOrToolbar(int window);

// The platform's menu entries of a menu, with its items' states.
[[nodiscard]] std::vector<platform::MenuEntry> menu_entries(const std::vector<MenuItem>& items);
// The menu of window n as the menu operations keep it (empty: none).
[[nodiscard]] const std::vector<MenuItem>& window_menu(int window);
// The bar an editor or grid editor window's layer built and shows for it becomes the window's
// menu (empty: none); recorded each time the layer builds it.
void menu_bar_record(int window, const std::vector<platform::MenuEntry>& bar);
// A command of the window's menu takes a state the window's layer gives it: its items in the
// menu, where the menu shows, and the window's own buttons with the id.
void menu_command_state(int window, int command, bool enabled, bool checked);
// The same for the menu's items alone, enabled or greyed: the buttons keep their state.
void menu_item_enable(int window, int command, bool enabled);
// The frames that show window n's menu: its own (whose buttons are its own), the frame of its
// own above that shows it as a pane's, and the split windows that show an editor pane's.
[[nodiscard]] std::vector<platform::Handle> menu_frames_showing(int window);
// The window the menu operations act on and the floating flag.
[[nodiscard]] int menu_window();
[[nodiscard]] bool menu_floating_flag();

// The help text of a command: the first record with the id in the owner's help texts, then
// in the floating menu's (first when floating_first); none: empty.
[[nodiscard]] std::string menu_help_text(int command, const std::vector<MenuHelpText>& owner,
                                         const std::vector<MenuHelpText>& floating,
                                         bool floating_first = false);

}  // namespace windows
