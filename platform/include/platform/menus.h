#pragma once
// Menu bars, floating menus, shortcuts and toolbars of frames.
//
// One state stands for each command id of a frame: the menu bar's item and the toolbar
// buttons with that id share it, so enabling or checking the command changes all of them at
// once; set_menu_item_state alone sets the item apart. Greyed and disabled are one state.
// Choosing an item or a button, or pressing a shortcut, delivers a command message to the
// frame; the menus deliver menu_select while the highlight moves and menu_loop_enter /
// menu_loop_exit around their being open; a right click (or the menu key) on a toolbar
// delivers toolbar_context_menu. Toolbars stay where they are put and offer no menu of their
// own.
//
// Adding, changing or removing a bar keeps the client's size: the frame grows or shrinks
// around it (a maximised or minimised frame keeps its size and the client gives way).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace platform {

struct MenuEntry {
  std::string text;  // Latin-1; "&" marks the mnemonic, a tab starts the accelerator text
  int command = 0;   // 0: none (the item gives no command)
  bool separator = false;
  bool popup = false;  // a sub-menu of items; its command id is for menu_select only
  bool enabled = true;
  bool checked = false;
  std::vector<MenuEntry> items;
};

// The frame's menu bar, replacing the one it had; an empty list removes it. The actions of
// the frame's commands live on and take the entries' texts and states.
void set_menu_bar(Handle frame, const std::vector<MenuEntry>& bar);
bool has_menu_bar(Handle frame);

// Keys that give commands while the frame is the active window; replaces the previous set.
struct Shortcut {
  int vk = 0;  // virtual-key code as Message::vk
  Modifiers modifiers;
  int command = 0;
};
void set_shortcuts(Handle frame, const std::vector<Shortcut>& keys);

// The state of a command's action: its menu item and every toolbar button with the id.
void set_command_state(Handle frame, int command, bool enabled, bool checked);
// The menu bar's item of a command greyed or enabled on its own: its toolbar buttons keep
// their state, and its key follows the item. set_command_state and a new menu bar set both
// again. Nothing when the frame's menu bar never had the command.
void set_menu_item_state(Handle frame, int command, bool enabled);
// Whether a command message given now could come from the frame: a toolbar button's (bar its
// position, 0-4) when the command's buttons are enabled, a menu item's or a key's (bar -1) when
// the item, else the buttons' action, is. True for a command the frame has no action for.
[[nodiscard]] bool command_enabled(Handle frame, int command, int bar);

struct ToolbarButton {
  int command = 0;  // 0: a separator
  int image_width = 0;
  int image_height = 0;
  std::vector<std::uint32_t> argb;  // rows from the top, 0xAARRGGBB
  bool enabled = true;
  bool checked = false;
};

struct ToolbarOptions {
  int position = 0;  // 0 top, 1 left, 2 right, 3 bottom; 4 the owner's own, above the top one
  int button_width = 22;
  int button_height = 22;
  int thickness = 28;  // height of a top or bottom bar, width of a side bar
  std::vector<ToolbarButton> buttons;
};
// Puts a toolbar at a position, replacing the one there. Side bars hold one button a row.
void set_toolbar(Handle frame, const ToolbarOptions& options);
// The widget style's own image for a standard toolbar action, size x size, rows from the top,
// 0xAARRGGBB: index 0 cut, 1 copy, 2 paste, 6 new, 7 open, 8 save, 12 find, 14 print (others:
// a blank document). The icon theme's image where there is one, else the style's.
[[nodiscard]] std::vector<std::uint32_t> standard_toolbar_image(int index, int size);
void remove_toolbar(Handle frame, int position);
bool has_toolbar(Handle frame, int position);

// Asked for the tooltip of a toolbar button when one is about to show: fills the text and
// how long it stays (milliseconds; 0 or less: the usual time) and returns true, or returns
// false for none.
// Why: the tooltip texts are the window layer's resources, above the platform.
using TooltipProvider = bool (*)(Handle frame, int position, int command, std::string& text,
                                 int& display_ms);
void set_tooltip_provider(TooltipProvider provider);

// Shows a floating menu at a screen point for the window of owner (frame or client) and
// returns when it closes: the command chosen, or 0. Its menu_select messages carry floating.
int popup_menu(Handle owner, const std::vector<MenuEntry>& items, Point screen);

}  // namespace platform
