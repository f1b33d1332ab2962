#pragma once
// What the editor windows add to their rich-text control (platform/rich_text.h): a key filter,
// the control's own painting line by line with colour ranges, scrolling by lines and pages,
// and the command line row with its history.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace platform {

// Asked for every key going down in a rich-text control before the control handles it; true
// swallows the key. One filter for every control.
// Why: the editor's keys are the editor layer's, above the platform.
using RichTextKeyFilter = bool (*)(Handle control, int vk, Modifiers modifiers);
void set_rich_text_key_filter(RichTextKeyFilter filter);
// Told when Caps Lock (vk 20) or Num Lock (vk 144) comes up in a rich-text control or a
// command line's field (its edit handle): an X server turns a lock off only as its key comes
// up, so the state read as the key went down is still the old one.
// Why: the lock panes are the editor layer's, above the platform.
using LockKeyUpSink = void (*)(Handle control, int vk);
void set_lock_key_up_sink(LockKeyUpSink sink);

// A colour range of one line: 1-based character positions, both inclusive, and a colour
// (red + 256 green + 65536 blue) drawn on the window colour, or -1 for the selection colours.
struct RichTextColourRange {
  int start = 0;
  int end = 0;
  int colour = 0;
};
// Gives the ranges of one shown line (at most `limit`, ascending, not overlapping): the line's
// text and the selected part of it (1-based, inclusive; -1, -1 when the selection misses it).
// Why: the colours of a line come from the editor layer's buffer, above the platform.
using RichTextColourRanges = void (*)(Handle control, int selected_from, int selected_to, int limit,
                                      std::u16string_view line, std::vector<RichTextColourRange>& ranges);
void set_rich_text_colour_ranges(RichTextColourRanges ranges);
// From now on the control draws its text itself: the visible lines in the editor font, in the
// window colours, with the ranges the routine above gives; tabs and line ends in the selection
// highlighted. Repaints.
void rich_text_custom_paint_on(Handle control);
[[nodiscard]] bool rich_text_custom_paint(Handle control);
// Repaints the control's view (later, with the next paint).
void rich_text_repaint(Handle control);
// Scrolls the view by lines, then by pages (negative: up).
void rich_text_scroll(Handle control, int lines, int pages);
// The first shown line (display lines from 0).
[[nodiscard]] int rich_text_first_visible_line(Handle control);
// Scrolls the display line holding the position to the top of the view, as far as the view
// scrolls.
void rich_text_show_at_top(Handle control, int position);

// The command line row of an editor window: a drop-down box with a history list and a Go
// button, or a plain edit field, across the top or the bottom of the client area of the
// rich-text control's frame; a label sits at its left (no width until it has a text). The
// control gives the row up. The handle is the edit field's (the test facility types into it).
// Texts are the toolkit's single-byte texts, of any length.
Handle create_command_line(Handle rich_text, bool history, bool top);
// The command line's field in the font of its rich-text control (in place of the default GUI
// font), the row measured again.
void command_line_use_text_font(Handle edit);
// Shows the picture on the Go button in place of its text; the button is then 24 pixels wide
// (30 with its text), never narrower than the row is high. Nothing without a Go button.
void command_line_set_go_picture(Handle edit, int width, int height, const std::vector<std::uint32_t>& argb);
void destroy_command_line(Handle edit);
[[nodiscard]] std::string command_line_text(Handle edit);
// The text with the caret after its last character, scrolled into view.
void command_line_set_text(Handle edit, std::string_view text);
void command_line_select_all(Handle edit);
void command_line_focus(Handle edit);
[[nodiscard]] bool command_line_has_focus(Handle edit);
void command_line_set_label(Handle edit, std::string_view text);
// The row's place in the client area (top and height), the label's width, the Go button's
// left edge (the row's right edge without one).
struct CommandLineRow {
  int top = 0, height = 0, label_width = 0, edit_left = 0, edit_right = 0;
  bool go_button = false;
  bool go_picture = false;  // the Go button shows a picture, not its text
  std::string face;         // the field's font and its size in points
  int points = 0;
};
[[nodiscard]] CommandLineRow command_line_row(Handle edit);

// The history list, newest first. The current entry is the one last chosen (-1 none); typing
// into the field leaves none current; making an entry current shows its text.
[[nodiscard]] int command_history_count(Handle edit);
[[nodiscard]] std::string command_history_item(Handle edit, int index);
void command_history_insert(Handle edit, int index, std::string_view text);
void command_history_remove(Handle edit, int index);
[[nodiscard]] int command_history_current(Handle edit);
void command_history_set_current(Handle edit, int index);
[[nodiscard]] bool command_history_dropped(Handle edit);

// What the command line reports: a key going down (its virtual key and the character it
// types, 0 for none) or the focus coming to it. The sink answers true to swallow a key; a key
// it leaves goes to the field. The Go button reports as the Enter key.
struct CommandLineEvent {
  Handle edit = Handle::none;
  bool focus = false;
  int vk = 0;
  int character = 0;
  Modifiers modifiers;
};
// Why: the command line's procedure is the editor layer's, above the platform.
using CommandLineSink = bool (*)(const CommandLineEvent& event);
void set_command_line_sink(CommandLineSink sink);

}  // namespace platform

namespace platform::testing {
// Clicks the Go button of the command line (queued); nothing without one.
void command_line_go(Handle edit);
// The rich-text control's view as it paints now: colours row by row, width x height.
[[nodiscard]] std::vector<int> rich_text_view_pixels(Handle control, int& width, int& height);
// The caret's rectangle in front of the character at a position, in view pixels.
[[nodiscard]] Rect rich_text_caret_rect(Handle control, int position);
// The colour the control highlights a selection with.
[[nodiscard]] int rich_text_highlight_colour(Handle control);
}  // namespace platform::testing
