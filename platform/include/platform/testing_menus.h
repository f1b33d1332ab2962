#pragma once
// Test facility for menus and toolbars: what a frame's menu bar and toolbars show, a
// responder for floating menus, and the user's hovering, clicking and right-clicking. Inert
// until a test calls into it.

#include <string>
#include <vector>

#include "platform/window_system.h"

namespace platform::testing {

// An item as shown; depth 0 for the items of the bar (or of the floating menu itself).
struct ShownMenuItem {
  std::string text;
  int command = 0;
  int depth = 0;
  bool separator = false;
  bool popup = false;
  bool enabled = true;
  bool checked = false;
};
// The items of a frame's menu bar, depth-first in order; empty without a menu bar.
std::vector<ShownMenuItem> menu_bar_items(Handle frame);

// Floating menus. Each menu that opens takes the next answer: the item with the command id
// is clicked (opening the sub-menus on the way), or the menu is dismissed with Escape; an
// id the menu does not hold dismisses it too. A floating menu opening with no answer left
// counts as unanswered and is closed when the watchdog's limit runs out; the watchdog's
// handler is told (no handler: the process aborts, failing the test).
void answer_floating_menu(int command);
void dismiss_floating_menu();
void clear_floating_menu_answers();
struct ShownFloatingMenu {
  Point position;  // screen point asked for
  std::vector<ShownMenuItem> items;
  std::string help;  // the watched status bar's menu help while the answer was highlighted
};
// The status bar whose menu help is read while each answer is highlighted, before it is
// clicked (none: not read). Cleared with the answers.
void watch_floating_menu_help(Handle bar);
int floating_menus_shown();
ShownFloatingMenu last_floating_menu();
int unanswered_floating_menus();

// Moves the highlight of a frame's menu bar onto the item with the command id, opening the
// menus on the way (the user's hovering); false when the bar has no such item. At once.
bool hover_menu_item(Handle frame, int command);
// Closes the open menus of a frame's menu bar (at once).
void close_menus(Handle frame);
// Clicks the item with the command id on the menu bar's menus. Queued: it takes effect
// inside the next pump(). Does nothing for an id the bar lacks.
void click_menu_item(Handle frame, int command);
// Whether the frame's menu bar takes no click now: a modal (or semi-modeless) dialog keeps the
// window out, or the bar is greyed. click_menu_item then opens nothing, as the window does.
bool menu_bar_kept_out(Handle frame);

// A toolbar's buttons as shown, in order. Images are 0xAARRGGBB rows from the top.
struct ShownToolbarButton {
  int command = 0;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  int image_width = 0;
  int image_height = 0;
  std::vector<unsigned> argb;
  Rect rect;  // in the toolbar
};
std::vector<ShownToolbarButton> toolbar_buttons(Handle frame, int position);
// The toolbar's rectangle in the frame's pixels (empty when none).
Rect toolbar_rect(Handle frame, int position);
// Queued clicks on the button with the command id: left clicks it, right asks for its
// context menu as the window system does on a right click.
void toolbar_click(Handle frame, int position, int command);
void toolbar_right_click(Handle frame, int position, int command);
// Asks for the tooltip of the button as the window system does when the mouse rests on it;
// returns the text shown (empty for none) and its display time. At once.
std::string toolbar_tooltip(Handle frame, int position, int command, int* display_ms = nullptr);

}  // namespace platform::testing
