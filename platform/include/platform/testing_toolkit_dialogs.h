#pragma once
// Test facility for the toolkit's own dialogs (those built from resource templates): a test
// queues responders by dialog id before the call that shows the dialog; when the toolkit shows
// it, the next responder for that id sees it and says what the user does - clicks, double
// clicks, typing and keys on fields addressed by control id - and that input reaches the
// fields as real input, inside the event loop that shows the dialog. Each responder answers
// one show. Tests can also inject input into a field by (dialog id, field id) at any time.
//
// A dialog shown modal (its show waits for a push button) in a test program
// (ensure_test_application) with no responder for it is a fault of the test: it is reported
// through the watchdog (its handler, or the message on standard error and abort when none is
// set, counted in watchdog_fire_count) and answered with Escape, so a test never hangs in it.
// A modeless or semi-modeless show without a responder is left alone. Outside test programs
// all of this is inert.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/testing.h"
#include "platform/window_system.h"

namespace platform::testing {

// One thing the user does to a field of the dialog (field 0: the dialog itself).
struct FieldInput {
  enum class Kind {
    click,         // left click at the field's centre
    double_click,  // left double click at the field's centre
    right_click,   // right click at the field's centre
    type,          // the field takes the focus, then text is typed into it (field 0: typed where
                   // the dialog's focus is, which stays there); while the program is busy the
                   // focus moves by a click the gate keeps, as a user moves it, and the keys go
                   // to the focus (so for paste and commit)
    key,           // the field takes the focus, then the key is pressed
    paste,         // the field takes the focus, then text is pasted into it (Ctrl+V)
    spin,          // a click on an arrow of the field's spin partner (direction +1 up, -1 down)
    wheel,         // the mouse wheel turned over the field's centre (direction notches, > 0 away
                   // from the user)
    drag,          // on a grid cell: the left button pressed on it (on its editor when it is the
                   // current cell), the pointer moved a little within it, then to the centre of
                   // each cell of cells in turn, and the button released over the last
    key_down,      // as key, the key only pressed (held until a key_up)
    key_up,        // the key released where the focus is, without taking the focus first
    drop,          // text dragged from another program and dropped on the field's centre
    commit,        // the field takes the focus, then an input method commits text in place of
                   // the `direction` characters before the caret
  };
  Kind kind = Kind::click;
  int field = 0;
  std::string text;
  KeyStroke stroke;
  // A grid field's cell (1-based, as on screen): clicks go to its centre, typing, keys and
  // pastes go to its editor after a click on it. Column 0 of a row: that row's label. Both 0:
  // the field as a whole.
  int column = 0;
  int row = 0;
  int direction = 0;
  std::vector<std::pair<int, int>> cells = {};  // drag: (column, row), 1-based
  // The text is UTF-8 (any character, as a keyboard, the clipboard or a drag may bring it), not
  // the toolkit's bytes. Typed so, each character is one key press.
  bool utf8 = false;
};
[[nodiscard]] FieldInput click(int field);
[[nodiscard]] FieldInput double_click(int field);
[[nodiscard]] FieldInput right_click(int field);
[[nodiscard]] FieldInput type_into(int field, std::string_view text);
[[nodiscard]] FieldInput press_key(int field, KeyStroke stroke);
[[nodiscard]] FieldInput press_key(int field, int vk);
// A key pressed and held (Shift, say), and released.
[[nodiscard]] FieldInput hold_key(int field, int vk);
[[nodiscard]] FieldInput release_key(int field, int vk);
[[nodiscard]] FieldInput paste_into(int field, std::string_view text);
[[nodiscard]] FieldInput drop_into(int field, std::string_view text);
// Whether the field took the last drop_into's text (its source would give it up).
[[nodiscard]] bool last_drop_taken();
// An input method's commit of text replacing the replaced characters before the caret (an
// accent added to the letter typed before it).
[[nodiscard]] FieldInput commit_into(int field, std::string_view text, int replaced = 0);
// The same with its text read as UTF-8.
[[nodiscard]] FieldInput in_utf8(FieldInput input);
// On a grid cell: the arrow of the spin partner its editor shows.
[[nodiscard]] FieldInput spin_arrow(int field, int direction);
[[nodiscard]] FieldInput wheel_over(int field, int notches);
[[nodiscard]] FieldInput drag_through(int field, std::vector<std::pair<int, int>> cells);
// The same aimed at a cell of a grid field.
[[nodiscard]] FieldInput at_cell(FieldInput input, int column, int row);
// The clipboard's text as the toolkit reads it (bytes), empty when it holds none.
[[nodiscard]] std::string clipboard_text();

struct ToolkitDialogSeen {
  int dialog_id = 0;
  std::string title;
  bool waits = false;  // shown modal: the show waits for a push button
  Handle dialog = Handle::none;
};

// The responder runs when the dialog is shown (it may look at the dialog through the toolkit)
// and returns the input to give it, in order.
// Why: a test answers the toolkit's modal dialog in place of a user.
using ToolkitDialogResponder = std::function<std::vector<FieldInput>(const ToolkitDialogSeen&)>;
void respond_to_toolkit_dialog(int dialog_id, ToolkitDialogResponder responder);
void answer_toolkit_dialog(int dialog_id, std::vector<FieldInput> inputs);
// Every show seen so far (answered or not), the first first.
const std::vector<ToolkitDialogSeen>& toolkit_dialogs_seen();
// Drops the responders left and forgets what was seen.
void reset_toolkit_dialog_responders();

// Input into a field by (dialog id, field id), queued as the other injections are: it takes
// effect inside the next pump. A field that is not there by then gets nothing.
void inject(int dialog_id, FieldInput input);
// The same at once, inside the call.
void inject_now(int dialog_id, const FieldInput& input);

// One item of a tree field as a walk meets it: depth first, each item before its children, in
// the order shown. Depth 0 is the root level; the identifier is the one the toolkit gave it.
struct TreeWalkItem {
  int depth = 0;
  long long identifier = 0;
  std::string label;
  bool expanded = false;
};
// The items of tree field `field` of dialog `dialog_id`; empty when the dialog or field is not
// there.
[[nodiscard]] std::vector<TreeWalkItem> walk_tree(int dialog_id, int field);

// A text a field shows, its width in the field's own font and the room the field gives it, in
// pixels: a label's text against the label's width, each item of a combo box against the box's
// text area (its width less the drop-down button and frame, as the style lays it out).
struct ShownText {
  std::string text;
  int width = 0;
  int room = 0;
};
// The texts of field `field` of dialog `dialog_id`; empty when it is neither a label nor a combo
// box, or not there.
[[nodiscard]] std::vector<ShownText> shown_texts(int dialog_id, int field);

}  // namespace platform::testing
