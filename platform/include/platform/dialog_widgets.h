#pragma once
// Dialogs and their controls as plain widgets: a dialog is a top-level window owned by a frame
// or another dialog, or a child inside a client area or another dialog; its controls are
// created one by one in template order (which is also their stacking, tab and radio-group
// order) at absolute pixel geometry, without layouts.
//
// Conventions beyond those of window_system.h:
//  - Dialogs and controls have handles of their own kinds (HandleKind::dialog, ::control);
//    stale handles are ignored as everywhere.
//  - Every put (text, check, items, selection, position, tab, tree) blocks the control's
//    signals: only what the user does reaches the dialog sink. Focus changes are reported
//    whatever moved the focus.
//  - Geometry: a control's rectangle is in its dialog's client pixels; a child dialog's in its
//    parent's client pixels (client area or dialog); a top-level dialog's position is the
//    screen position of its client area's top-left corner. A dialog's size is its client size.
//  - Style words are the template's 32-bit style; the bits below are those the toolkit reads
//    or sets. The platform keeps the word as given and carries out the bits it knows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/window_system.h"

namespace platform {

// Control classes of the templates.
enum class ControlClass {
  none,  // not a control (a dialog, a frame or a stale handle)
  static_text,
  edit,
  button,
  combo_box,
  list_box,
  integer_edit,
  integer_spin,
  real_edit,
  real_spin,
  double_edit,
  double_spin,
  tab,
  progress,
  trackbar,
  tree_view,
  grid,
  scroll_bar,
  up_down,  // the arrows of a spin field (made by the dialog layer, not by templates)
};

[[nodiscard]] constexpr bool is_numeric_class(ControlClass c) {
  return c >= ControlClass::integer_edit && c <= ControlClass::double_spin;
}
[[nodiscard]] constexpr bool is_spin_class(ControlClass c) {
  return c == ControlClass::integer_spin || c == ControlClass::real_spin ||
         c == ControlClass::double_spin;
}
[[nodiscard]] constexpr bool is_edit_class(ControlClass c) {
  return c == ControlClass::edit || is_numeric_class(c);
}

// Style bits.
namespace style {
// Any window.
inline constexpr std::uint32_t visible = 0x10000000u;
inline constexpr std::uint32_t disabled = 0x08000000u;
inline constexpr std::uint32_t tab_stop = 0x00010000u;
inline constexpr std::uint32_t group = 0x00020000u;
inline constexpr std::uint32_t border = 0x00800000u;
inline constexpr std::uint32_t vscroll = 0x00200000u;
inline constexpr std::uint32_t hscroll = 0x00100000u;
// Buttons: the low nibble is the kind.
inline constexpr std::uint32_t button_kind_mask = 0xfu;
inline constexpr std::uint32_t push_button = 0;
inline constexpr std::uint32_t default_push_button = 1;
inline constexpr std::uint32_t check_box = 2;
inline constexpr std::uint32_t auto_check_box = 3;
inline constexpr std::uint32_t radio_button = 4;
inline constexpr std::uint32_t three_state = 5;
inline constexpr std::uint32_t auto_three_state = 6;
inline constexpr std::uint32_t group_box = 7;
inline constexpr std::uint32_t auto_radio_button = 9;
inline constexpr std::uint32_t button_icon = 0x40u;
inline constexpr std::uint32_t button_bitmap = 0x80u;
// Statics: the type in the low five bits.
inline constexpr std::uint32_t static_type_mask = 0x1fu;
inline constexpr std::uint32_t static_left = 0;
inline constexpr std::uint32_t static_centre = 1;
inline constexpr std::uint32_t static_right = 2;
inline constexpr std::uint32_t static_icon = 3;
inline constexpr std::uint32_t static_black_rect = 4;
inline constexpr std::uint32_t static_grey_rect = 5;
inline constexpr std::uint32_t static_white_rect = 6;
inline constexpr std::uint32_t static_black_frame = 7;
inline constexpr std::uint32_t static_grey_frame = 8;
inline constexpr std::uint32_t static_white_frame = 9;
inline constexpr std::uint32_t static_left_no_wrap = 11;
inline constexpr std::uint32_t static_bitmap = 14;
inline constexpr std::uint32_t static_metafile = 15;
inline constexpr std::uint32_t static_etched_horizontal = 16;
inline constexpr std::uint32_t static_etched_vertical = 17;
inline constexpr std::uint32_t static_etched_frame = 18;
inline constexpr std::uint32_t static_no_prefix = 0x80u;
inline constexpr std::uint32_t static_notify = 0x100u;
// Edits (also the numeric classes).
inline constexpr std::uint32_t edit_centre = 0x1u;
inline constexpr std::uint32_t edit_right = 0x2u;
inline constexpr std::uint32_t edit_multi_line = 0x4u;
inline constexpr std::uint32_t edit_password = 0x20u;
inline constexpr std::uint32_t edit_auto_hscroll = 0x80u;
inline constexpr std::uint32_t edit_read_only = 0x800u;
inline constexpr std::uint32_t edit_want_return = 0x1000u;
// Combo boxes: the low two bits.
inline constexpr std::uint32_t combo_kind_mask = 0x3u;
inline constexpr std::uint32_t combo_simple = 1;
inline constexpr std::uint32_t combo_drop_down = 2;
inline constexpr std::uint32_t combo_drop_down_list = 3;
inline constexpr std::uint32_t combo_sort = 0x100u;
// List boxes.
inline constexpr std::uint32_t list_notify = 0x1u;
inline constexpr std::uint32_t list_sort = 0x2u;
inline constexpr std::uint32_t list_multiple = 0x8u;
inline constexpr std::uint32_t list_extended = 0x800u;
// Progress bars.
inline constexpr std::uint32_t progress_vertical = 0x4u;
// Trackbars.
inline constexpr std::uint32_t trackbar_vertical = 0x2u;
inline constexpr std::uint32_t trackbar_no_ticks = 0x10u;
inline constexpr std::uint32_t trackbar_selection_range = 0x20u;
// Tree views.
inline constexpr std::uint32_t tree_has_buttons = 0x1u;
inline constexpr std::uint32_t tree_has_lines = 0x2u;
inline constexpr std::uint32_t tree_lines_at_root = 0x4u;
inline constexpr std::uint32_t tree_no_drag_drop = 0x10u;
inline constexpr std::uint32_t tree_show_selection_always = 0x20u;
inline constexpr std::uint32_t tree_check_boxes = 0x100u;
inline constexpr std::uint32_t tree_single_expand = 0x400u;
// Grids.
inline constexpr std::uint32_t grid_read_only = 0x800u;
inline constexpr std::uint32_t grid_keeps_keys = 0x1000u;
inline constexpr std::uint32_t grid_keeps_tab = 0x4000u;
// Scroll bars.
inline constexpr std::uint32_t scroll_vertical = 0x1u;
inline constexpr std::uint32_t scroll_size_grip = 0x10u;
}  // namespace style

// ---------------------------------------------------------------------------------------
// Dialogs

struct DialogOptions {
  // child: inside parent's client area (a client handle, a frame's client, or a dialog);
  // otherwise a top-level window owned by parent's top-level window (none: unowned).
  bool child = false;
  Handle parent = Handle::none;
  std::string_view title;  // Latin-1
  // Frame decorations of a top-level dialog; a child dialog with a caption shows a caption line.
  bool caption = true;
  bool system_menu = true;
  bool minimise_box = false;
  bool maximise_box = false;
  bool thick_frame = false;  // sizable by the user
  // Client size in pixels and position (see the conventions above).
  int width = 100, height = 100;
  int x = 0, y = 0;
  // The dialog font: face and pixel height of the character cell's em.
  std::string_view font_face = "Liberation Sans";
  int font_pixel_height = 11;
  // Whether the user's input to its controls is kept while the program is busy
  // (set_busy_query); false for a holder whose input the toolkit gates itself.
  bool input_kept_while_busy = true;
};

// Creates the dialog, hidden. Handle::none before start_application or with a stale parent.
Handle create_dialog(const DialogOptions& options);
// Destroys a dialog with its controls and the dialogs inside it; their handles become stale.
// No message is delivered from inside this call.
void destroy_dialog(Handle dialog);

bool is_dialog(Handle h);
bool dialog_is_child(Handle dialog);
// Moves a dialog into another parent: child inside parent's client area, or top-level owned
// by parent. Geometry stays; visibility stays.
void set_dialog_parent(Handle dialog, Handle parent, bool child);
void set_dialog_title(Handle dialog, std::string_view title);
std::string dialog_title(Handle dialog);
void set_dialog_client_size(Handle dialog, int width, int height);
// The smallest client size the user can drag a sizable dialog to (0, 0: no limit).
void set_dialog_minimum_size(Handle dialog, int width, int height);
// The window size of a dialog: its client size plus any caption line of a child dialog
// (window-manager decorations are not counted).
Point dialog_window_size(Handle dialog);
// A top-level dialog larger than the room it is given (client pixels) is made no larger than
// the room, and its controls show in a scroll area: a bar at its right or bottom edge moves them
// in each direction the room is too small for (the room's height holds the horizontal bar
// first), while its button row (the lowest push button and every control level with it: OK,
// Apply, a menu beside them...) stays outside the area, at the same distance from the dialog's
// lower right corner, over a strip of its own. A control the keyboard's focus reaches (a grid's
// current cell as it moves) is scrolled into view. A later call with more room puts the dialog back first: the design size
// and every control's place come back. Nothing for a child dialog.
void fit_dialog_within(Handle dialog, int max_width, int max_height);
// Whether a dialog shows its controls in such a scroll area, and how far they are scrolled.
[[nodiscard]] bool dialog_scrolls(Handle dialog);
void scroll_dialog_to(Handle dialog, int x, int y);
// How far such a dialog's controls scroll across and down (0 in a direction without a bar).
[[nodiscard]] Point dialog_scroll_limit(Handle dialog);
// The area a dialog's controls are laid out in, in its client pixels: its client area, or for a
// dialog that scrolls its controls the whole design area where it stands scrolled.
[[nodiscard]] Rect dialog_content_rect(Handle dialog);
// Raises a dialog to the top of its siblings and, when top-level, activates it.
void activate_dialog(Handle dialog);
// Application-modal while shown: other top-level windows take no input. Off by default.
void set_dialog_modal(Handle dialog, bool modal);
// The window a top-level dialog stays above while shown (under X11 its WM_TRANSIENT_FOR; a
// window manager raises that window with the dialog): the top-level window of `window` (any
// handle of a frame or a dialog); none: its owner's, as it was made. The owner itself does not
// change. Nothing for a child dialog.
void set_dialog_transient_for(Handle dialog, Handle window);
// The frame or dialog whose window a top-level dialog is transient for; none when it has none
// (or before its first show, when it has its owner's).
Handle dialog_transient_for(Handle dialog);
// A caption line of a child dialog drawn active or inactive.
void set_dialog_caption_active(Handle dialog, bool active);
// The dialog whose window the handle lies in (the dialog itself for a dialog handle).
Handle dialog_of(Handle h);
// The window a top-level dialog belongs to (a frame or a dialog); none for a child dialog, an
// unowned one or a stale handle.
Handle dialog_owner(Handle dialog);
// The toolkit's dialog id of a dialog (0 when none was given). The test facility addresses
// dialogs by it (testing_toolkit_dialogs.h).
void set_dialog_identity(Handle dialog, int dialog_id);
[[nodiscard]] int dialog_identity(Handle dialog);
// The toolkit showed a dialog; waits: it now waits in its event loop for a push button of the
// dialog (a modal show). Inert outside test programs; in one, the test facility answers here.
void dialog_shown(Handle dialog, bool waits);

// ---------------------------------------------------------------------------------------
// Controls

struct ControlOptions {
  ControlClass control_class = ControlClass::static_text;
  int id = 0;
  std::uint32_t style = style::visible;
  bool transparent = false;  // the transparent extended style
  Rect rect;                 // dialog client pixels
  std::string_view text;     // Latin-1; initial text, caption, or numeric value
};

// Creates a control as the last child of the dialog (last in stacking and tab order).
// Handle::none for a stale dialog.
Handle create_control(Handle dialog, const ControlOptions& options);
void destroy_control(Handle control);

ControlClass control_class(Handle h);
int control_id(Handle h);  // 0 for a dialog or a stale handle
// The direct children of a dialog (controls and dialogs inside it) in child order.
std::vector<Handle> dialog_children(Handle dialog);
// The first direct child control with this id; none when there is none.
Handle dialog_item(Handle dialog, int id);
// The parent of a control or child dialog: a dialog or a client area; none for top-level.
Handle parent_of(Handle h);

// The style word as kept; setting it carries out visible, disabled, read-only and the button
// and static kinds. Other bits (a tree's single-expand, the grid bits) are only kept, for the
// toolkit to read: their behaviour is not the widgets' yet.
std::uint32_t window_style(Handle h);
void set_window_style(Handle h, std::uint32_t style);
void set_transparent(Handle h, bool transparent);

// Geometry (see the conventions); the rectangle of a dialog is its window rectangle.
Rect window_rect(Handle h);
void set_window_rect(Handle h, const Rect& r);
// The client area of a control or dialog, origin mapped to its dialog's (or, for a dialog,
// its own) client pixels.
Rect control_client_rect(Handle h);
// Maps a point between a window's client pixels and the screen.
Point window_to_screen(Handle h, Point p);
Point screen_to_window(Handle h, Point p);

// Own flags: shown as far as the window itself goes (a control of a hidden dialog counts as
// shown when it is not hidden itself), enabled as far as itself goes.
void set_shown(Handle h, bool shown);
bool is_shown(Handle h);
// Shown and every parent shown, up to a visible top-level window.
bool is_really_visible(Handle h);
void set_enabled(Handle h, bool enabled);
bool is_enabled(Handle h);
// Whether any window of the table (a control, a dialog, a frame) was greyed by its own flag.
bool is_greyed(Handle h);
void raise_window(Handle h);
// Puts h directly after `after` in its parent's stacking order (none: to the top).
void stack_after(Handle h, Handle after);
// Repaints now or later.
void repaint(Handle h);

// Keyboard focus.
// A dialog passes the focus on to its first control that takes it; set_focus_self gives it
// to the dialog window itself (keys then reach the dialog alone).
void set_focus(Handle h);
void set_focus_self(Handle h);
Handle focused_window();  // a control or dialog with the keyboard focus, or none
// The next control after h in tab order of its dialog that takes the focus (or none).
Handle next_tab_stop(Handle h);

// Texts.
void set_text(Handle h, std::string_view text);
std::string text(Handle h);

// The toolkit records of a control or dialog (the user-data slot).
void set_user_data(Handle h, void* data);
void* user_data(Handle h);

// Colours: -1 the system default of the role.
void set_control_colours(Handle control, int text, int background);
// A font of a control: face, pixel height of the em, weight 0-1000 (400 normal, 700 bold),
// italic. An empty face keeps the dialog font.
void set_control_font(Handle control, std::string_view face, int pixel_height, int weight,
                      bool italic);
bool has_own_font(Handle control);
// The face a control's own font names first, as it was given ("" without a font of its own).
std::string control_font_face(Handle control);

// A tooltip; an empty text removes it. max_width 0: no wrapping. delay_ms -1: the default.
// Width and delay are fixed when the tooltip is made (dialog_pictures.h).
void set_tooltip(Handle control, std::string_view text, int max_width, int delay_ms);
std::string tooltip(Handle control);

// Pictures of buttons and statics: ARGB pixels row by row from the top (alpha 0 transparent).
// An empty picture (width 0) removes it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};
void set_picture(Handle control, const Picture& picture);
bool has_picture(Handle control);

// ---- edits (plain and numeric) ----
void set_read_only(Handle edit, bool read_only);
void set_text_limit(Handle h, int limit);  // edits and the edit part of combo boxes
// Selects characters start..end-1 (end -1: to the end) and scrolls the caret into view.
void select_text(Handle h, int start, int end);
void text_selection(Handle h, int& start, int& end);
void set_modified(Handle edit, bool modified);
bool modified(Handle edit);

// ---- buttons ----
// 0 unchecked, 1 checked, 2 indeterminate.
void set_check(Handle button, int state);
int check(Handle button);

// ---- list and combo boxes ----
void clear_items(Handle h);
// Appends, or with the sort style inserts after the items that are not greater, case ignored.
void add_item(Handle h, std::string_view text);
// Inserts before index (the count: at the end) whatever the sort style; removes one item;
// replaces an item's text in place (its selection stays).
void insert_item(Handle h, int index, std::string_view text);
void remove_item(Handle h, int index);
void set_item_text(Handle h, int index, std::string_view text);
// The first visible item of a list (a simple combo's list), and scrolling an item to the top.
int top_item(Handle h);
void set_top_item(Handle h, int index);
int item_count(Handle h);
std::string item_text(Handle h, int index);
// The current item (-1 none); in a multiple-selection list the item with the caret.
void set_current_item(Handle h, int index);
int current_item(Handle h);
// Multiple or extended selection lists.
void set_item_selected(Handle list, int index, bool selected);
bool item_selected(Handle list, int index);
// The item at a point of the control's client area (-1 none); for a simple combo its list.
int item_at(Handle h, Point p);
Rect item_rect(Handle h, int index);

// ---- tab controls ----
void insert_tab(Handle tab, int position, std::string_view label, std::int64_t param);
int tab_count(Handle tab);
std::int64_t tab_param(Handle tab, int position);
std::string tab_label(Handle tab, int position);
int current_tab(Handle tab);
void set_current_tab(Handle tab, int position);
// The display area below the tabs, in the dialog's client pixels.
Rect tab_display_area(Handle tab);
int tab_at(Handle tab, Point p);  // tab under a point of the control (-1 none)
Rect tab_rect(Handle tab, int position);

// ---- progress bars and trackbars ----
void set_range(Handle h, int minimum, int maximum);
void range(Handle h, int& minimum, int& maximum);
void set_position(Handle h, int position);
int position(Handle h);
void set_trackbar_steps(Handle trackbar, int tick_frequency, int line_size, int page_size);
void set_trackbar_selection(Handle trackbar, int start, int end);  // start > end clears
void trackbar_selection(Handle trackbar, int& start, int& end);

// ---- up-down arrows ----
void set_buddy(Handle up_down, Handle buddy);
Handle buddy(Handle up_down);

// ---- tree views ----
enum class TreeItem : std::uint64_t { none = 0 };
// Inserts as the last child of parent (none: the root).
TreeItem tree_insert(Handle tree, TreeItem parent, std::string_view text, std::int64_t param);
void tree_clear(Handle tree);
void tree_set_expanded(Handle tree, TreeItem item, bool expanded);
bool tree_expanded(Handle tree, TreeItem item);
void tree_select(Handle tree, TreeItem item);
TreeItem tree_selected(Handle tree);
// Children of an item in order (none: the top-level items).
std::vector<TreeItem> tree_children(Handle tree, TreeItem item);
// Their number, without listing them.
int tree_child_count(Handle tree, TreeItem item);
std::int64_t tree_param(Handle tree, TreeItem item);
// The first item in tree order (depth first, parents before children) whose param is the value.
TreeItem tree_find_param(Handle tree, std::int64_t param);
std::string tree_text(Handle tree, TreeItem item);
void tree_set_checked(Handle tree, TreeItem item, bool checked);
bool tree_checked(Handle tree, TreeItem item);
Rect tree_item_rect(Handle tree, TreeItem item);

// ---- drawing ----
// The backing image of a dialog's client area or of a control, made on first use at the
// window's size and kept at its size; the window shows it in place of its own painting.
Canvas window_canvas(Handle h);

// ---------------------------------------------------------------------------------------
// What dialogs report, synchronously from inside the pump.

enum class DialogMessageKind {
  clicked,          // a button was pressed by the user (mouse or key)
  double_clicked,   // an item of a list or combo box was double-clicked
  selection_changed,  // the user chose another item of a list or combo box
  text_edited,      // the user changed an edit's text (or a combo box's edit part)
  focus_in,         // a control got the keyboard focus (whatever moved it)
  cancel,           // Escape, or the dialog's window was asked to close
  enter,            // Enter in a control (or the dialog) that does not keep it
  help,             // F1
  tab_changed,      // the user selected another tab; value = new position, previous = old
  tree_selection,   // value = the item's param (item = the item)
  tree_expanded,
  tree_collapsed,
  tree_check,       // the user toggled an item's check box
  tree_double_click,
  tree_right_click,  // position on the screen
  scrolled,         // a trackbar moved by the user (value the position; ended when tracking ends)
  up_down,          // an arrow of an up-down pressed: value +1 up, -1 down; previous: the
                    // steps this press gave before (0 the first, more while held)
  context_menu,     // position on the screen; keyboard when asked for by key
  mouse_down,       // on a dialog's surface or a control with a canvas: button, x, y
  mouse_up,
  mouse_double_click,
  mouse_move,
  wheel,            // value +1 away from the user, -1 toward
  size,             // a dialog's client changed size: width, height, state
  control_size,     // a control with a canvas changed size
  paint,            // a dialog or control with a canvas was exposed and must be drawn
  activate,         // a top-level dialog became the active window
  deactivate,
  mouse_activate,   // a press inside a child dialog (before the press itself)
  system_menu_box,    // a left press on a child dialog's system-menu box: the screen point
                      // below the box's lower left corner (dialog_caption.h)
  frame_right_click,  // the right button released on a child dialog's caption line: screen point
};

struct DialogMessage {
  DialogMessageKind kind = DialogMessageKind::clicked;
  Handle dialog = Handle::none;   // the dialog the message is for
  Handle control = Handle::none;  // the control concerned; none: the dialog itself
  int id = 0;                     // control id (0 for the dialog)
  std::int64_t time_ms = 0;
  int depth = 0;
  int value = 0;
  int previous = 0;
  std::int64_t param = 0;
  TreeItem item = TreeItem::none;
  int button = 0;  // 1 left, 2 middle, 3 right
  bool left_held = false, middle_held = false, right_held = false;
  Modifiers modifiers;
  int x = 0, y = 0;  // client pixels of the dialog (control messages: of the control)
  int screen_x = 0, screen_y = 0;
  int width = 0, height = 0;
  int state = 1;  // size: 0 minimised, 1 restored, 2 maximised
  bool keyboard = false;
  bool ended = false;
};

// Why: the dialog procedure is the dialog layer's, above the platform.
using DialogSink = void (*)(const DialogMessage& message);
void set_dialog_sink(DialogSink sink);

}  // namespace platform
