#pragma once
// The caption line of a child dialog: a strip above the dialog (inside the same parent) with
// the dialog's title and, for a dialog with a system menu, the system-menu box at its left.
// The dialog's window rectangle (window_rect, dialog_window_size) includes the strip; its
// client area is the dialog itself. A left press on the box delivers system_menu_box, the
// right button released anywhere on the strip frame_right_click; a left press elsewhere on
// the strip activates the dialog as a press inside it does (mouse_activate).

#include <functional>
#include <vector>

#include "platform/dialog_widgets.h"
#include "platform/menus.h"

namespace platform {

// Height of a dialog's caption line in pixels; 0 for a dialog without one.
[[nodiscard]] int dialog_caption_height(Handle dialog);

// Window state of a child dialog with a caption line: 0 minimised (the caption line alone,
// at the lower left of the parent), 1 normal (the rectangle it had), 2 maximised (the whole
// client area of the parent). A change delivers the dialog's size message with the state.
// Other dialogs are left alone.
void set_child_dialog_state(Handle dialog, int state);
[[nodiscard]] int child_dialog_state(Handle dialog);

// Window state of any dialog: a child dialog's as above (1 without a caption line); a top-level
// dialog's as the window manager keeps it (0 minimised, 1 normal, 2 maximised). A hidden dialog
// keeps a state set for when it shows again.
[[nodiscard]] int dialog_window_state(Handle dialog);
void set_dialog_window_state(Handle dialog, int state);

// Moves (or, sizing, resizes) a normal child dialog with a caption line as the user asks
// next: the pointer or the arrow keys (8 pixels a press) move it, a click or Enter ends,
// Escape puts it back where it was. Returns at once; the tracking goes on in the pump.
void track_child_dialog(Handle dialog, bool sizing);

// The minimise and maximise buttons the window manager offers on a top-level dialog: the
// closest this window system has to greying the entries of its system menu. Child dialogs are
// left alone.
void set_dialog_frame_boxes(Handle dialog, bool minimise, bool maximise);
void dialog_frame_boxes(Handle dialog, bool& minimise, bool& maximise);

// Shows the system menu of a dialog at a screen point and returns the command chosen (0
// none). The default command's item is drawn bold; highlighted is called with the command of
// each item the highlight moves onto (0 when it leaves the items). Answered in tests like
// any floating menu (testing_menus.h).
int popup_system_menu(Handle dialog, const std::vector<MenuEntry>& items, int default_command, Point screen,
                      const std::function<void(int command)>& highlighted);

namespace testing {
// Presses a mouse button on a dialog's caption line (on its system-menu box, or on the title
// part) and releases it. Queued: it takes effect inside the next pump(). False when the
// dialog has no caption line.
bool caption_click(Handle dialog, int button, bool on_box);
// A key (virtual-key code: arrows, Enter, Escape) to a dialog's caption line while it tracks
// a move or size, at once. False when the dialog is not being moved or sized.
bool caption_key(Handle dialog, int vk);
// The colour of a pixel of the caption line as drawn (x, y from its top left), -1 outside it.
int caption_colour(Handle dialog, int x, int y);
}  // namespace testing

}  // namespace platform
