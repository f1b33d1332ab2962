// The operations programs call on the current editor window beside the public text routines.

#include "editor/operations.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "editor/commands.h"
#include "editor/find.h"
#include "editor/options.h"
#include "editor/plain_text.h"
#include "editor/positions.h"
#include "editor/rtf.h"
#include "editor/window.h"
#include "internal.h"
#include "platform/dialog_widgets.h"
#include "platform/editor_controls.h"
#include "platform/rich_text.h"
#include "services/statuses.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace editor {
namespace {

namespace status = services::status;
using platform::Handle;

// The control's level as programs ask for it: every feature the operations use is there.
constexpr int kControlVersion = 3;

// The record holds only the window number; the frame handle is looked up in the window table on
// each call.
Handle editor_frame(const EditorWindowRecord& r) { return windows::window_slot(r.windowNumber).frame; }

// Turns an external position into a control position. With "ab", a line end and "cd", external 4
// (the c) is control 3; a raw-position editor counts both alike, so the number is only clamped to
// the text.
int mapped(const EditorWindowRecord& r, int external) {
  return detail::control_position(r, detail::ControlLines(r.richEdit), external);
}

// The way back from a control position to an external one: in the same text, control 3 becomes 4.
// A raw-position editor gets the number unchanged.
int external_of(const EditorWindowRecord& r, int control) {
  return detail::raw_positions(r) ? control : external_from_control(detail::ControlLines(r.richEdit), control);
}

// The find options in the bits programs give them.
int find_options(int findFlags) {
  // Case and direction change sense here: the record notes "match case" and "down", programs get
  // "ignore case" and "upward". Flags 1 (down only) give 2; flags 6 (whole word and match case,
  // upward) give 4 + 16 = 20.
  return ((findFlags & kFindMatchCase) == 0 ? 2 : 0) | ((findFlags & kFindDown) == 0 ? 4 : 0) |
         ((findFlags & kFindWholeWord) != 0 ? 16 : 0);
}

// The snapshot's positions already count line ends as programs do, so unlike window_info nothing
// is mapped here. The same codes must keep the same meaning in both functions.
void snapshot_info(int code, int& result) {
  const EditorCloseSnapshot& s = editor_close_snapshot();
  switch (code) {
    case 1: result = s.notModified; return;
    case 2:
    case 19: result = s.textLength; return;
    case 3: result = s.changed; return;
    // The stored start is 0-based and gets 1 added; the end is exclusive, so it already equals the
    // 1-based number of the last selected character. A selection stored as 2..5 reads as 3 and 5.
    case 4: result = s.selectionStart + 1; return;
    case 5: result = std::min(s.selectionEnd, s.textLength); return;
    case 6: result = s.currentBuffer; return;
    case 7: result = s.bufferCount; return;
    case 9: result = s.firstVisibleLine; return;
    // The snapshot keeps no command history, so the count is 0, as for an editor without a command
    // line.
    case 10: result = 0; return;
    case 11: result = s.faceIndex; return;
    case 12: result = s.fontSize; return;
    case 13: result = find_options(s.findFlags); return;
    case 14: result = s.lineCount; return;
    case 16: result = s.lastVisibleLine; return;
    case 18: result = s.charset; return;
    case 21: result = s.bookmark; return;
    default: return;
  }
}

// Answers from the live control and record. The selection is fetched for every code, though only 4
// and 5 use it.
void window_info(EditorWindowRecord& r, int code, int& result) {
  const Handle c = r.richEdit;
  int start = 0, end = 0;
  platform::rich_text_selection(c, start, end);
  switch (code) {
    case 1: result = platform::rich_text_modified(c) ? 0 : 1; return;
    case 2:
    case 19: result = EditorTextLength(r); return;
    case 3: result = r.changed; return;
    // Mapped before the 1 is added, since the control counts a line end once. With "cd" selected
    // in "ab", line end, "cd", the control's 3..5 becomes 4..6, and codes 4 and 5 give 5 and 6.
    case 4: result = external_of(r, start) + 1; return;
    case 5: result = std::min(external_of(r, end), EditorTextLength(r)); return;
    case 6: result = r.currentBuffer; return;
    case 7: result = r.bufferCount; return;
    case 9: result = platform::rich_text_first_visible_line(c); return;
    case 10: result = r.commandEdit != Handle::none ? platform::command_history_count(r.commandEdit) : 0; return;
    case 11: result = r.faceIndex; return;
    case 12: result = r.fontSize; return;
    case 13: result = find_options(r.findFlags); return;
    case 14: result = platform::rich_text_display_line_count(c); return;
    case 16:
      // The control tells the last visible position, not its line, so the position is converted to
      // a display line, the unit code 9 also uses.
      result = platform::rich_text_display_line_of(c, platform::rich_text_last_visible_position(c));
      return;
    case 17: result = static_cast<int>(r.flags); return;
    case 18: result = r.charset; return;
    case 21: result = r.bookmark; return;
    default: return;
  }
}

// The control's text as a program reads it whole: Windows-1252, a carriage return a line end.
std::string control_form(std::u16string_view text) {
  std::string bytes = program_from_text(text);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The carriage return of a pair is skipped and its line feed is then written as a carriage
    // return, so a pair, a lone carriage return and a lone line feed each end up as one character.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    out += bytes[i] == '\n' ? '\r' : bytes[i];
  }
  return out;
}

// EditorStreamSize and EditorStreamOut both build their bytes here, so a block of the size
// reported holds the whole stream as long as the text and its formats do not change between the
// two calls.
std::string streamed(EditorWindowRecord& r) {
  if ((r.flags & EditRichText) != 0) return rtf::write_rtf(detail::shown_document(r.richEdit));
  return program_from_text(platform::rich_text_get(r.richEdit, 0, platform::rich_text_length(r.richEdit)));
}

// Callers set the control's modified flag first and call this last; editors without
// EditModifiedMark keep their title as it is.
void title_if_marked(const EditorWindowRecord& r) {
  if ((r.flags & EditModifiedMark) != 0) EditorTitleUpdate(editor_frame(r));
}

}  // namespace

void EditorInfoGet(int window, int code, int& result) {
  // Codes 8 and 20 are settled before the window is looked at, which lets them answer for any
  // window number.
  if (code == 8) {
    result = kControlVersion;
    return;
  }
  if (code == 20) {
    result = 13;
    return;
  }
  if (window == -1) {
    snapshot_info(code, result);
    return;
  }
  if (EditorWindowRecord* r = editor_record(window)) window_info(*r, code, result);
}

void EditorInfoText(int window, int code, int& length, services::TextRef text) {
  std::string_view value;
  // From here on a null r means the close snapshot; the next line has to turn away a window that
  // is no editor first, or it would be answered with the snapshot's texts.
  const EditorWindowRecord* r = window == -1 ? nullptr : editor_record(window);
  if (window != -1 && r == nullptr) return;
  const EditorCloseSnapshot& s = editor_close_snapshot();
  std::string title;
  std::string narrowed;
  switch (code) {
    case 1:
    case 2: {
      const std::u16string& held = code == 1 ? (r != nullptr ? r->findText : s.findText)
                                             : (r != nullptr ? r->replaceText : s.replaceText);
      // value is only a view, so the converted text is held in a string declared outside the
      // switch; one local to this case would be gone before text.assign reads it.
      narrowed = editor_find_text_narrow(held);
      value = narrowed;
      break;
    }
    case 3: value = r != nullptr ? r->fileName : s.fileName; break;
    case 4:
      title = r != nullptr ? r->baseTitle : s.title;
      value = title;
      break;
    default: return;
  }
  text.assign(value);
  // The length is that of the converted text before padding. For the file name and the title,
  // length stays untouched.
  if (code <= 2) length = static_cast<int>(value.size());
}

void EditorBookmarkSet(int position) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  // Every negative position becomes -1, the one value that means no bookmark.
  r->bookmark = std::max(-1, position);
  // Buffers are numbered from 1 and the array from 0. The length must be noted together with the
  // bookmark, as a later shift is worked out from it.
  r->bufferMarkLength[static_cast<std::size_t>(r->currentBuffer - 1)] = platform::rich_text_length(r->richEdit);
  EditorToolbarBookmarkState(*r);
}

int EditorBufferCloseCurrent(int mode) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return 0;
  // Only mode 1 skips the question; any other mode asks. When the close is refused, the View items
  // and format states are left alone.
  const int closed = EditorBufferClose(editor_frame(*r), *r, mode == 1 ? 1 : 0);
  if (closed != 0 && (r->flags & EditMultiBuffer) != 0) editor_view_items_update(*r);
  if (closed != 0) EditorToolbarFormatState(*r);
  return closed;
}

int EditorBufferSet(int buffer) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return status::kNotTextEditor;
  // A single-buffer editor refuses every number, even 1, because the flag is tested before the
  // range.
  if ((r->flags & EditMultiBuffer) == 0 || buffer < 1 || buffer > r->bufferCount) return status::kInvalidEditorBuffer;
  if (buffer == r->currentBuffer) return 0;
  EditorBufferActivate(editor_frame(*r), buffer);
  // These follow the activation, since they show the state of the buffer that has just become
  // current.
  EditorToolbarBookmarkState(*r);
  editor_view_items_update(*r);
  return 0;
}

int EditorFileTypeSet(int fileType) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return status::kNotTextEditor;
  r->bufferFileType[static_cast<std::size_t>(r->currentBuffer - 1)] = fileType;
  return 0;
}

int EditorFontSet(int faceIndex, int size, int charset, std::string_view faceName) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return status::kNotTextEditor;
  EditorFontChoice font;
  font.faceIndex = faceIndex == -1 ? r->faceIndex : faceIndex;
  // Only -1 keeps the size; any other negative size is taken as 0.
  font.size = size == -1 ? r->fontSize : std::max(0, size);
  font.charset = charset == -1 ? r->charset : charset;
  // A name counts only with kNamedFace: an empty one keeps the record's name, and for the other
  // faces the name is cleared.
  font.faceName = font.faceIndex == kNamedFace
                      ? (faceName.empty() ? r->faceName : std::string(services::trimmed(faceName)))
                      : std::string();
  // A new font is no change of the text.
  const bool modified = platform::rich_text_modified(r->richEdit);
  detail::program_change(*r, [&] { detail::font_create(*r, font); });
  // program_change guards only the record's `changed`, so the control's own modified flag is put
  // back by hand. In a rich-text editor it stays as the font change left it.
  if ((r->flags & EditRichText) == 0) platform::rich_text_set_modified(r->richEdit, modified);
  title_if_marked(*r);
  return 0;
}

int EditorParagraphFormat(int first, int last, int bullet, int alignment, int flags) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return status::kNotTextEditor;
  if ((r->flags & EditRichText) == 0) return status::kNotRtfEditor;
  const ExternalSpan span =
      replace_span(detail::ControlLines(r->richEdit), first, true, last, detail::raw_positions(*r));
  // Read before the formatting, so the focus goes back only to an editor that had it when called,
  // and is never taken from another window.
  const bool focus = (flags & 1) != 0 && platform::rich_text_has_focus(r->richEdit);
  int start = 0, end = 0;
  platform::rich_text_selection(r->richEdit, start, end);
  // Values out of range become -1, which keeps the paragraph's setting: alignment 5 with bullet 1
  // changes the bullet alone. The selection saved above is restored afterwards, so the caller sees
  // it unmoved.
  platform::rich_text_paragraph(r->richEdit, mapped(*r, span.from), mapped(*r, span.to),
                                alignment >= 0 && alignment <= 2 ? alignment : -1,
                                bullet == 0 || bullet == 1 ? bullet : -1);
  platform::rich_text_select(r->richEdit, start, end);
  if (focus) platform::rich_text_focus(r->richEdit);
  EditorToolbarFormatState(*r);
  return 0;
}

void EditorSelectionSet(int from, int to, int map) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  // Only exactly -1 drops the selection; without map, another negative from is clamped to 0 and
  // selects from the start of the text.
  if (from == -1) {
    int start = 0, end = 0;
    platform::rich_text_selection(r->richEdit, start, end);
    platform::rich_text_select(r->richEdit, end, end);
  } else {
    const int length = platform::rich_text_length(r->richEdit);
    const int a = map != 0 ? mapped(*r, from) : std::clamp(from, 0, length);
    const int b = map != 0 ? mapped(*r, to) : std::clamp(to, 0, length);
    platform::rich_text_select(r->richEdit, a, b);
    platform::rich_text_show_caret(r->richEdit);
  }
  // The control tells the program's own moves to nobody: the caret pane and Cut and Copy
  // follow here.
  EditorCaretStatusUpdate(*r);
  EditorToolbarClipboardState(*r, 4);
}

void EditorSelectionGet(int& start, int& end) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  int from = 0, to = 0;
  platform::rich_text_selection(r->richEdit, from, to);
  // No mapping here, unlike codes 4 and 5 of EditorInfoGet: with "cd" selected in "ab", line end,
  // "cd", this gives 4 and 5 where those give 5 and 6.
  start = from + 1;
  end = std::min(to, EditorTextLength(*r));
}

void EditorCaretSet(int position, int flags) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  const int at = (flags & 1) != 0 ? mapped(*r, position)
                                  : std::clamp(position, 0, platform::rich_text_length(r->richEdit));
  platform::rich_text_select(r->richEdit, at, at);
  platform::rich_text_show_caret(r->richEdit);
  platform::rich_text_repaint(r->richEdit);
  EditorCaretStatusUpdate(*r);
  // A disabled frame, as while a modal dialog is up, gets neither the focus nor activation; the
  // caret has still moved.
  if ((flags & 2) != 0 && platform::is_enabled(editor_frame(*r))) {
    platform::rich_text_focus(r->richEdit);
    windows::WindowFocusActivate(editor_frame(*r));
  }
}

void EditorScrollToLine(int line) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  // The view scrolls by the control's line step, which the text's own fonts may not keep: a few
  // rounds close in on the line, stopping where the view can go no further.
  const Handle c = r->richEdit;
  const int target = std::max(0, line);
  int first = platform::rich_text_first_visible_line(c);
  for (int round = 0; round < 8 && first != target; ++round) {
    platform::rich_text_scroll(c, target - first, 0);
    const int now = platform::rich_text_first_visible_line(c);
    if (now == first) break;
    first = now;
  }
}

void EditorScrollToPosition(int position) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  const int at = std::clamp(position, 0, platform::rich_text_length(r->richEdit));
  // The display line is used because a wrapped paragraph covers several, and EditorScrollToLine
  // counts in those.
  EditorScrollToLine(platform::rich_text_display_line_of(r->richEdit, at));
}

void EditorShow(int flag) {
  EditorWindowRecord* r = current_editor();
  // Values other than 0 and 1 are ignored and do not count as "show".
  if (r == nullptr || (flag != 0 && flag != 1)) return;
  platform::rich_text_set_visible(r->richEdit, flag == 1);
  if (flag == 1) EditorCaretStatusUpdate(*r);
}

void EditorRepaint(int window) {
  if (const EditorWindowRecord* r = editor_record(window)) platform::rich_text_repaint(r->richEdit);
}

void EditorModifiedSet(int clean, int changed) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  // The two marks are independent: `changed` is a number stored for programs to read back, while
  // the control's flag tells whether the text is modified.
  r->changed = changed;
  platform::rich_text_set_modified(r->richEdit, clean == 0);
  title_if_marked(*r);
}

void EditorUndoControl(int code, int count) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  // A count of 0 undoes or redoes nothing; only a negative one means once.
  const int times = count < 0 ? 1 : count;
  const Handle c = r->richEdit;
  switch (code) {
    // Returns without the toolbar update, as recording a limit alters nothing that can be undone.
    // A negative count restores the default of 100.
    case 1: r->undoLimit = count < 0 ? 100 : count; return;
    case 2: platform::rich_text_clear_undo(c); break;
    case 3:
      // The loop ends with the history, so a count larger than it simply undoes everything.
      for (int k = 0; k < times && platform::rich_text_can_undo(c); ++k) platform::rich_text_undo(c);
      break;
    case 4:
      for (int k = 0; k < times && platform::rich_text_can_redo(c); ++k) platform::rich_text_redo(c);
      break;
    default: return;
  }
  EditorToolbarUndoState(*r);
}

int EditorTextGet(int size, std::string& text) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return status::kNotTextEditor;
  text = control_form(platform::rich_text_get(r->richEdit, 0, platform::rich_text_length(r->richEdit)));
  // One place of size stays spare: with size 10, nine characters fit and give 0, while ten give
  // the error status and the first nine. A size of 0 or less leaves the text empty.
  if (static_cast<int>(text.size()) < size) return 0;
  text.resize(static_cast<std::size_t>(std::max(0, size - 1)));
  return status::kVariableTooSmall;
}

std::string EditorTextPartGet(int from, int count) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr || count <= 0) return {};
  // The start is raised to 0 before count is added, so from -5 with count 10 reads 0..10, not
  // 0..5.
  const int start = std::max(0, from);
  // A huge count reaches the end of the text.
  const int end = static_cast<int>(std::min<long long>(static_cast<long long>(start) + count, INT_MAX));
  // count is in external characters, so the result is shorter by one for each whole line end
  // inside the range: six external characters of "ab", line end, "cd" come back as five.
  return control_form(platform::rich_text_get(r->richEdit, mapped(*r, start), mapped(*r, end)));
}

void EditorStreamSize(int& result) {
  EditorWindowRecord* r = current_editor();
  result = r == nullptr ? 1 : static_cast<int>(streamed(*r).size());
}

void EditorStreamOut(std::span<char> block) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  const std::string bytes = streamed(*r);
  // Bytes beyond the block are dropped and no terminator is added; a larger block keeps its
  // remaining content.
  const std::size_t n = std::min(bytes.size(), block.size());
  // An empty block may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (n > 0) std::memcpy(block.data(), bytes.data(), n);
}

void EditorStreamIn(int count, std::string_view block) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  // A negative count is taken as 0, and a count beyond the block stops at the block's end.
  const std::string_view bytes = block.substr(0, static_cast<std::size_t>(std::max(0, count)));
  // A text past the limit is refused as a load is, the text left as it was.
  const auto limit = static_cast<std::size_t>(platform::rich_text_limit(r->richEdit));
  if ((r->flags & EditRichText) != 0) {
    rtf::Document document;
    // Bytes that are no Rich Text leave the text as it was.
    if (!rtf::read_rtf(bytes, document)) return;
    // The limit is held against the characters the document shows, not the bytes of its Rich Text,
    // so it can be tested only after parsing. Parsing goes into a local document, which leaves the
    // control untouched until both checks have passed.
    if (detail::document_length(document) > limit) {
      detail::too_large_box(*r, {});
      return;
    }
    detail::program_change(*r, [&] { detail::show_document(r->richEdit, document); });
  } else {
    const std::u16string text = text_from_program(bytes);
    if (text.size() > limit) {
      detail::too_large_box(*r, {});
      return;
    }
    detail::program_change(*r, [&] { platform::rich_text_set_plain(r->richEdit, text); });
  }
  // Reached only when the text was replaced: the caret goes to the start, and the undo buttons are
  // set after the change.
  platform::rich_text_select(r->richEdit, 0, 0);
  EditorToolbarUndoState(*r);
}

}  // namespace editor
