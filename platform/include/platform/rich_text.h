#pragma once
// The rich-text control of the editor windows: a text edit over a frame's client area, on a
// text document. Positions are the document's: one character for each line end. Texts cross as
// UTF-16 with '\n' for a line end. What the user changes is reported to one sink, synchronously;
// changes made through these routines are reported too, marked as the program's.
//
// A control's handle is a control handle (the test facility types into it). It goes with its
// frame. Hidden documents (the editor's other buffers) are kept by number until attached again
// or freed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/printer.h"
#include "platform/window_system.h"

namespace platform {

// Creates the control over the client area of the frame of h: it covers the client, follows its
// size and takes the keyboard focus for it. Control identifier 1002. Handle::none when stale.
Handle create_rich_text(Handle h, bool read_only, bool wrap);
void destroy_rich_text(Handle control);

[[nodiscard]] int rich_text_length(Handle control);
// Characters from..to (to exclusive), clamped to the text.
[[nodiscard]] std::u16string rich_text_get(Handle control, int from, int to);
// Replaces from..to by the text as one undo step; the caret goes after the new text. The new
// text takes the format of the character before it.
void rich_text_replace(Handle control, int from, int to, std::u16string_view text);
// The whole text replaced, formats reset to the control's font, undo history emptied.
void rich_text_set_plain(Handle control, std::u16string_view text);

// Text lines (a line end ends one; wrapping does not).
[[nodiscard]] int rich_text_line_count(Handle control);
[[nodiscard]] int rich_text_line_start(Handle control, int line);
[[nodiscard]] int rich_text_line_of(Handle control, int position);
// Lines as shown (a wrapped line counts as several): the line of a position, and the count.
[[nodiscard]] int rich_text_display_line_of(Handle control, int position);
[[nodiscard]] int rich_text_display_line_count(Handle control);

// Selection: anchor and caret; start <= end on reading.
void rich_text_select(Handle control, int anchor, int caret);
void rich_text_selection(Handle control, int& start, int& end);
void rich_text_show_caret(Handle control);

[[nodiscard]] bool rich_text_modified(Handle control);
void rich_text_set_modified(Handle control, bool modified);
void rich_text_clear_undo(Handle control);
void rich_text_undo(Handle control);
void rich_text_redo(Handle control);
[[nodiscard]] bool rich_text_can_undo(Handle control);
[[nodiscard]] bool rich_text_can_redo(Handle control);
// The most characters the control holds (no limit until set): a paste or drop of its own
// inserts what fits. The editor's routines ask it for the room they have.
void rich_text_set_limit(Handle control, int limit);
[[nodiscard]] int rich_text_limit(Handle control);
void rich_text_set_read_only(Handle control, bool read_only);
[[nodiscard]] bool rich_text_read_only(Handle control);
void rich_text_set_wrap(Handle control, bool wrap);
// The control holds text of one format (a plain editor's): while it does not wrap, only the
// lines shown or asked for are laid out, so a large text shows any part of it at once.
void rich_text_set_single_format(Handle control, bool single);
// The control's font: a face as the toolkit names it (mapped as every text face) and a size in
// points.
void rich_text_set_font(Handle control, std::string_view face, int points);
// The control's font: the desktop's menu font (which 1) or status-bar font (2), its face at the
// size in points.
void rich_text_set_desktop_font(Handle control, int which, int points);
// The face the control's font resolves to on the display.
[[nodiscard]] std::string rich_text_font_face(Handle control);
void rich_text_focus(Handle control);
[[nodiscard]] bool rich_text_has_focus(Handle control);

// A character format; each `set_` names what a change touches.
struct RichTextFormat {
  bool set_bold = false, set_italic = false, set_underline = false, set_size = false, set_colour = false,
       set_back = false, set_face = false;
  bool bold = false, italic = false, underline = false;
  int points = 0;
  int half_points = 0;  // when above 0, the size in half points (it wins over points)
  int colour = -1;  // red + 256 green + 65536 blue; -1 the automatic colour
  int back = -1;
  std::string face;  // as the toolkit names it
};
void rich_text_format(Handle control, int from, int to, const RichTextFormat& format);
// The format of the character at the position (every field read).
[[nodiscard]] RichTextFormat rich_text_format_at(Handle control, int position);
// The effects of the characters from..to (to exclusive; the character at from for an empty
// range): those of the first, and which differ somewhere in the range.
struct RichTextEffects {
  bool bold = false, italic = false, underline = false;
  bool bold_mixed = false, italic_mixed = false, underline_mixed = false;
};
[[nodiscard]] RichTextEffects rich_text_effects(Handle control, int from, int to);
// Paragraph format of the lines from..to touch: alignment 0 left, 1 centre, 2 right, -1 keep;
// bullet 1 on, 0 off, -1 keep.
void rich_text_paragraph(Handle control, int from, int to, int alignment, int bullet);
[[nodiscard]] int rich_text_alignment_at(Handle control, int position);
[[nodiscard]] bool rich_text_bullet_at(Handle control, int position);

// The whole text with its formats, paragraph by paragraph: runs of one format each (the `set_`
// flags name the attributes a run has of its own; the others are the control's), and each
// paragraph's alignment and bullet. A face is given back as it was set, before the display
// mapped it.
struct RichTextRun {
  std::u16string text;
  RichTextFormat format;
};
struct RichTextParagraph {
  int alignment = 0;
  bool bullet = false;
  std::vector<RichTextRun> runs;
};
[[nodiscard]] std::vector<RichTextParagraph> rich_text_paragraphs(Handle control);
// Replaces the whole text by the paragraphs; the undo history is emptied.
void rich_text_set_paragraphs(Handle control, const std::vector<RichTextParagraph>& paragraphs);
// Replaces from..to by the paragraphs as one undo step (the first joins the paragraph at from,
// each further one starts a paragraph of its own); the caret goes after them.
void rich_text_insert_paragraphs(Handle control, int from, int to, const std::vector<RichTextParagraph>& paragraphs);

// The shown document is put aside under a number and the control gets an empty one; attaching
// shows a kept document again (the shown one is dropped). 0: none.
[[nodiscard]] std::uint64_t rich_text_detach(Handle control);
void rich_text_attach(Handle control, std::uint64_t document);
void rich_text_document_free(std::uint64_t document);

// The first match of text: downward the first starting at or after from, upward the last
// ending at or before from; -1 for none. Whole words and case as asked.
[[nodiscard]] int rich_text_find(Handle control, std::u16string_view text, int from, bool downward, bool whole_word,
                                 bool match_case);
// Whether the text found equals the text searched for as the search above compares them: case
// folded unless match_case, a no-break space in found read as a blank.
[[nodiscard]] bool rich_text_same_text(std::u16string_view found, std::u16string_view searched, bool match_case);
// Replace all, downward from `from`: each match that `take` accepts (given the matched text)
// is replaced by `replacement`, which takes the format of the match's last character, and the
// search goes on after the inserted text; a match not taken is passed over by one character.
// One undoable step, whose undo selects undone_selection (anchor, caret). The selection ends
// where such a loop of find and replace leaves it: after the last replacement, or on the last
// match not taken (unchanged when nothing matched). Returns where each replacement starts in
// the new text, in order.
[[nodiscard]] std::vector<int> rich_text_replace_all(Handle control, std::u16string_view text,
                                                     std::u16string_view replacement, int from,
                                                     std::pair<int, int> undone_selection, bool whole_word,
                                                     bool match_case,
                                                     const std::function<bool(std::u16string_view)>& take);
// The positions of the characters at the view's top left and two pixels inside its bottom
// right corner.
[[nodiscard]] int rich_text_first_visible_position(Handle control);
[[nodiscard]] int rich_text_last_visible_position(Handle control);
// The control shown or hidden (its text kept).
void rich_text_set_visible(Handle control, bool visible);
[[nodiscard]] bool rich_text_visible(Handle control);

// Printing page by page: lays the characters from..to (to exclusive) out for the job's page,
// area wide, and draws onto the job's current page, into area (device pixels), the whole
// lines that fit its height. Returns the position of the first character not drawn: to when
// all were, from when not one line fits. The layout is kept for the following pages of the
// same range until rich_text_print_release. -1 when the control or the job is stale.
[[nodiscard]] int rich_text_print_page(Handle control, PrintJob job, const Rect& area, int from, int to);
void rich_text_print_release(Handle control);

struct RichTextMessage {
  // modified: the modified state turned; context_menu: the user asked for the context menu
  // (right button or menu key) at screen point x, y over character position; overwrite: the
  // Insert key switched the control between inserting (position 1) and overwriting (0); focus:
  // the control got the keyboard focus.
  enum class Kind { changed, selection, modified, context_menu, overwrite, focus };
  Kind kind = Kind::changed;
  Handle control = Handle::none;
  bool by_program = false;  // the change came through these routines
  int x = 0, y = 0;
  int position = -1;
};
// Why: the rich-text controls' messages go to the editor layer, above the platform.
using RichTextSink = void (*)(const RichTextMessage& message);
void set_rich_text_sink(RichTextSink sink);

}  // namespace platform

namespace platform::testing {
// The user asks for the control's context menu with the mouse at x, y of the control (queued).
void rich_text_context_menu(Handle control, int x, int y);
}  // namespace platform::testing
