// The editor's files and buffers: loading and saving the current buffer, the save question,
// switching, adding and closing buffers, and the close check of every buffer.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include "dialogs/show.h"
#include "editor/buffers.h"
#include "editor/commands.h"
#include "editor/files.h"
#include "editor/options.h"
#include "editor/rtf.h"
#include "editor/window.h"
#include "internal.h"
#include "platform/editor_controls.h"
#include "platform/rich_text.h"
#include "services/fixed_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"
#include "windows/window_table.h"

namespace editor {
namespace {

using platform::Handle;

// A hidden buffer's document, kept by the control's platform until it is shown again.
struct KeptDocument final : HiddenText {
  explicit KeptDocument(std::uint64_t d) : document(d) {}
  // Frees the document only while this object still owns it. buffer_restore zeroes the field once
  // the control has taken the document, and without that the control would be left with a freed
  // one.
  ~KeptDocument() override {
    if (document != 0) platform::rich_text_document_free(document);
  }
  std::uint64_t document = 0;
};

// Searches the records by frame. Null means that no editor has this frame, and callers answer that
// with 0 or by doing nothing.
EditorWindowRecord* record_of_frame(Handle frame) {
  for (auto& [n, record] : detail::records()) {
    if (windows::window_slot(n).frame == frame) return record.get();
  }
  return nullptr;
}

// Buffers are numbered from 1 but stored from 0: with three buffers, 1 to 3 are valid and map to
// indexes 0 to 2. Any other buffer number, or a window outside the table, gives null.
EditorBuffer* table_slot(int window, int buffer) {
  if (window < 0 || window >= kEditorWindowEntries) return nullptr;
  auto& buffers = EditorBufferTable()[static_cast<std::size_t>(window)].buffers;
  if (buffer < 1 || buffer > static_cast<int>(buffers.size())) return nullptr;
  return &buffers[static_cast<std::size_t>(buffer - 1)];
}

// Moves the shown document and its view state from the control into the table. The detach comes
// last because every value before it is read from the control while it still holds this document.
void buffer_save(EditorWindowRecord& r, int buffer) {
  EditorBuffer* b = table_slot(r.windowNumber, buffer);
  if (b == nullptr) return;
  const detail::ControlLines lines(r.richEdit);
  int start = 0;
  int end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  // Selection ends are kept in external form, not as control positions. buffer_restore turns them
  // back with line data built from the document it has just attached.
  b->selStart = external_from_control(lines, start);
  b->selEnd = external_from_control(lines, end);
  b->textLength = EditorTextLength(r);
  b->lineCount = lines.line_count();
  b->notModified = platform::rich_text_modified(r.richEdit) ? 0 : 1;
  b->changed = r.changed;
  b->bookmark = r.bookmark;
  b->gotoLine = EditorBufferTable()[static_cast<std::size_t>(r.windowNumber)].gotoLine;
  b->firstVisibleLine = platform::rich_text_first_visible_line(r.richEdit);
  b->firstVisiblePosition = platform::rich_text_first_visible_position(r.richEdit);
  // The detached document now belongs to the table entry, which frees it if the entry is dropped
  // before the buffer is shown again.
  b->text = std::make_unique<KeptDocument>(platform::rich_text_detach(r.richEdit));
  b->hasText = true;
}

// The reverse of buffer_save: attaches the kept document first, then puts back the selection,
// view, change marks, bookmark and goto line, which apply to that document.
void buffer_restore(EditorWindowRecord& r, int buffer) {
  EditorBuffer* b = table_slot(r.windowNumber, buffer);
  if (b == nullptr) return;
  detail::program_change(r, [&] {
    if (auto* kept = dynamic_cast<KeptDocument*>(b->text.get())) {
      platform::rich_text_attach(r.richEdit, kept->document);
      // Ownership has passed to the control, so the reset below must not free the document.
      kept->document = 0;
    }
  });
  b->text.reset();
  b->hasText = false;
  // Built only after the attach, since converting the saved positions needs the lines of the
  // restored text.
  const detail::ControlLines lines(r.richEdit);
  platform::rich_text_select(r.richEdit, control_from_external(lines, b->selStart),
                             control_from_external(lines, b->selEnd));
  // The view comes back where the buffer was left.
  platform::rich_text_show_at_top(r.richEdit, b->firstVisiblePosition);
  r.changed = b->changed;
  // The table holds the opposite sense: notModified 0 means the text has unsaved changes.
  platform::rich_text_set_modified(r.richEdit, b->notModified == 0);
  platform::rich_text_clear_undo(r.richEdit);
  r.bookmark = b->bookmark;
  EditorBufferTable()[static_cast<std::size_t>(r.windowNumber)].gotoLine = b->gotoLine;
}

// The Rich Text model and the control's paragraphs, one into the other.
platform::RichTextFormat control_format(const rtf::RunFormat& f) {
  // A set flag is raised only for a value that says something: true for bold, italic and
  // underline, above 0 for the size, 0 or more for colours, non-empty for the face. The rest stay
  // unset.
  platform::RichTextFormat c;
  c.set_bold = f.bold, c.bold = f.bold;
  c.set_italic = f.italic, c.italic = f.italic;
  c.set_underline = f.underline, c.underline = f.underline;
  c.set_size = f.half_points > 0, c.half_points = f.half_points;
  c.set_face = !f.face.empty(), c.face = f.face;
  c.set_colour = f.colour >= 0, c.colour = f.colour;
  c.set_back = f.back >= 0, c.back = f.back;
  return c;
}

// A value counts only when its set flag is up. Otherwise it becomes false, 0, empty or -1, the
// same values control_format reads as unset, so a format survives the trip both ways.
rtf::RunFormat model_format(const platform::RichTextFormat& c) {
  rtf::RunFormat f;
  f.bold = c.set_bold && c.bold;
  f.italic = c.set_italic && c.italic;
  f.underline = c.set_underline && c.underline;
  f.half_points = c.set_size ? c.half_points : 0;
  f.face = c.set_face ? c.face : std::string();
  f.colour = c.set_colour ? c.colour : -1;
  f.back = c.set_back ? c.back : -1;
  return f;
}

// The name chosen in the save dialog; empty when cancelled. A modeless editor holds the
// other windows while it is open.
std::string save_dialog_name(EditorWindowRecord& r) {
  std::string filter;
  for (const std::string& part : editor_file_filters(r.fileFilter, r.flags)) filter += part + '|';
  auto name = services::FixedText<260>::from(r.fileName);
  // The dialog starts from the file type last chosen for this buffer and writes its choice into
  // index. It is stored back only after the dialog is accepted, so cancelling keeps the old type.
  int index = r.bufferFileType[static_cast<std::size_t>(r.currentBuffer - 1)];
  const Handle frame = windows::window_slot(r.windowNumber).frame;
  if (r.mode == kEditorModeless) dialogs::DisableOtherWindows(frame, 1);
  windows::WSelectFileFor(frame, filter, windows::file_flag::save | windows::file_flag::prompt, name.ref(),
                          std::nullopt, &index);
  if (r.mode == kEditorModeless) dialogs::EnableOtherWindows(frame, 1);
  // Tested only after the other windows are enabled again, so a cancelled dialog does not leave
  // them disabled.
  if (windows::ModalAnswer() != 1) return {};
  r.bufferFileType[static_cast<std::size_t>(r.currentBuffer - 1)] = index;
  return std::string(name.trimmed());
}

}  // namespace

namespace detail {

void show_document(Handle control, const rtf::Document& document) {
  platform::rich_text_set_paragraphs(control, detail::shown_paragraphs(document));
}

// Copies the range from..to, with at as the running position. With paragraphs "abc" and "de", the
// first starts at 0 and ends at 3, and the second starts at 4; the range 1 to 5 gives "bc" and
// "d".
rtf::Document shown_document(Handle control, int from, int to) {
  rtf::Document document;
  document.paragraphs.clear();
  // Each paragraph ends in one position of its own (the line end), which a range may hold.
  int at = 0;
  for (const platform::RichTextParagraph& p : platform::rich_text_paragraphs(control)) {
    // A paragraph starting exactly at to is still taken, as an empty one. In "abc", "de" the range
    // 0 to 4 holds the first line end, so the result has two paragraphs.
    if (at > to) break;
    rtf::Paragraph paragraph{p.alignment, p.bullet, {}};
    for (const platform::RichTextRun& r : p.runs) {
      const int size = static_cast<int>(r.text.size());
      // Clamping to the run gives an empty piece for runs wholly before or after the range, and
      // the test below skips those.
      const int first = std::clamp(from - at, 0, size);
      const int last = std::clamp(to - at, 0, size);
      if (first < last) {
        const std::u16string_view text(r.text);
        rtf::append_run(paragraph, text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)),
                        model_format(r.format));
      }
      at += size;
    }
    // Here at is the position of the paragraph's end. Paragraphs ending before the range are
    // dropped; one ending exactly at from is kept even without text, because the range starts at
    // its line end.
    if (at >= from) document.paragraphs.push_back(std::move(paragraph));
    ++at;
  }
  // The result has at least one paragraph, which document_length relies on when it subtracts one.
  if (document.paragraphs.empty()) document.paragraphs.emplace_back();
  return document;
}

std::vector<platform::RichTextParagraph> shown_paragraphs(const rtf::Document& document) {
  std::vector<platform::RichTextParagraph> paragraphs;
  for (const rtf::Paragraph& p : document.paragraphs) {
    platform::RichTextParagraph shown{p.alignment, p.bullet, {}};
    for (const rtf::Run& r : p.runs) shown.runs.push_back(platform::RichTextRun{r.text, control_format(r.format)});
    paragraphs.push_back(std::move(shown));
  }
  return paragraphs;
}

std::size_t document_length(const rtf::Document& document) {
  // Each paragraph but the last has a line end that takes one position: "abc" and "de" make 1 + 3
  // + 2 = 6. The list must not be empty, as the unsigned subtraction would wrap to a huge length.
  std::size_t length = document.paragraphs.size() - 1;
  for (const rtf::Paragraph& p : document.paragraphs) {
    for (const rtf::Run& run : p.runs) length += run.text.size();
  }
  return length;
}

// How many characters may replace from..to. With a limit of 100, a length of 90 and the range 20
// to 35, 75 stay and 25 fit. A reversed range counts as empty, and a text already over the limit
// gives 0.
int room_for(const EditorWindowRecord& r, int from, int to) {
  const long long kept = platform::rich_text_length(r.richEdit) - static_cast<long long>(std::max(0, to - from));
  return static_cast<int>(std::clamp<long long>(platform::rich_text_limit(r.richEdit) - kept, 0, INT_MAX));
}

// Cuts text to room units without splitting a surrogate pair: if the last unit kept would be a
// high surrogate, it goes too, so the result may be one shorter than room. The result is a view
// into the caller's text, which must outlive it.
std::u16string_view fitted(std::u16string_view text, int room) {
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(0, room)));
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00) --n;
  return text.substr(0, n);
}

// Spends room run by run and cuts the document where it gives out. "abc" and "def" with room 5
// keep "abc" (2 left), the paragraph end (1 left) and "d".
void fit_document(rtf::Document& document, int room) {
  std::size_t left = static_cast<std::size_t>(std::max(0, room));
  for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
    std::vector<rtf::Run>& runs = document.paragraphs[p].runs;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const std::u16string_view kept = fitted(runs[i].text, static_cast<int>(std::min<std::size_t>(left, INT_MAX)));
      left -= kept.size();
      // A shortened run marks the end of the document, even if a dropped surrogate left one unit
      // spare; nothing after it may be kept.
      if (kept.size() < runs[i].text.size()) {
        runs[i].text.resize(kept.size());
        // A run cut to nothing is removed, and i then already names the run after it. Otherwise i
        // steps past the shortened run, so the erase below drops just the later ones.
        if (runs[i].text.empty()) runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.end());
        document.paragraphs.resize(p + 1);
        return;
      }
    }
    // The paragraph end takes one place before the next paragraph starts.
    if (p + 1 < document.paragraphs.size()) {
      // With no place for the paragraph end, the next paragraph cannot begin, even an empty one.
      if (left == 0) {
        document.paragraphs.resize(p + 1);
        return;
      }
      --left;
    }
  }
}

void too_large_box(const EditorWindowRecord& r, std::string_view name) {
  std::string text = system_message(EFBIG);
  if (!name.empty()) text.append("\n").append(name);
  file_box(r, "Open Error", text);
}

// Reads and checks the whole file before clearing the control, so a file that cannot be read,
// parsed or fitted leaves the shown text alone. Returns 1 only when the new text is in place.
int file_open(EditorWindowRecord& r, bool quiet) {
  int loaded = 0;
  // The early returns below leave only this lambda: loaded stays 0 and the title is still updated
  // afterwards.
  program_change(r, [&] {
    std::string bytes;
    // This bound is on bytes; the control's own limit is checked later, on the decoded characters.
    const FileFailure failure = read_editor_file(r.fileName, kEditorTextLimit * 4, bytes);
    if (failure.failed()) {
      // The box is held back only when the caller asks for quiet, the editor has EditQuietOpen and
      // the failure is an "Open Error". Other failures are told even then.
      if (!(quiet && (r.flags & EditQuietOpen) != 0) || failure.caption != "Open Error") {
        file_box(r, failure.caption, failure.text);
      }
      return;
    }
    // Without EditRichText a Rich Text file is loaded as plain text, its markup visible. With it,
    // either the name or the content is enough.
    const bool rich = (r.flags & EditRichText) != 0 && (rich_text_name(r.fileName) || rich_text_content(bytes));
    if (rich) {
      rtf::Document document;
      if (!rtf::read_rtf(bytes, document)) {
        file_box(r, "Read Error", system_message(EILSEQ));
        return;
      }
      if (document_length(document) > static_cast<std::size_t>(platform::rich_text_limit(r.richEdit))) {
        too_large_box(r, r.fileName);
        return;
      }
      EditorTextClear(r);
      show_document(r.richEdit, document);
      platform::rich_text_select(r.richEdit, 0, 0);
      platform::rich_text_set_modified(r.richEdit, false);
      r.changed = 0;
      loaded = 1;
      return;
    }
    DecodedText text;
    if (!decode_plain_text(bytes, static_cast<std::size_t>(platform::rich_text_limit(r.richEdit)), text)) {
      too_large_box(r, r.fileName);
      return;
    }
    EditorTextClear(r);
    platform::rich_text_set_plain(r.richEdit, text.text);
    platform::rich_text_select(r.richEdit, 0, 0);
    platform::rich_text_show_caret(r.richEdit);
    platform::rich_text_clear_undo(r.richEdit);
    platform::rich_text_set_modified(r.richEdit, false);
    // Kept for each buffer, because EditorFileSave encodes the text by this form.
    r.bufferForm[static_cast<std::size_t>(r.currentBuffer - 1)] = text.form;
    r.changed = 0;
    loaded = 1;
  });
  r.bookmark = -1;
  EditorTitleUpdate(windows::window_slot(r.windowNumber).frame);
  return loaded;
}

}  // namespace detail

int EditorFileOpen(Handle frame, int quiet) {
  EditorWindowRecord* r = record_of_frame(frame);
  return r != nullptr ? detail::file_open(*r, quiet != 0) : 0;
}

// Returns 1 only when the file was written; no editor, a cancelled dialog or a failed write give
// 0. EditorSaveChangesPrompt passes this on, so a failed save also stops a close.
int EditorFileSave(Handle frame, int saveAs) {
  EditorWindowRecord* r = record_of_frame(frame);
  if (r == nullptr) return 0;
  if (saveAs != 0 || r->fileName.empty()) {
    const std::string chosen = save_dialog_name(*r);
    if (chosen.empty()) return 0;
    r->fileName = chosen;
    if ((r->flags & EditMultiBuffer) != 0) EditorBufferPutName(r->windowNumber, r->currentBuffer, chosen);
    EditorTitleUpdate(frame);
    // The View item takes the new name, whoever asked for the save.
    editor_view_items_update(*r);
  }
  // Here the name alone decides within a rich editor: under a name that is not a Rich Text one,
  // the text goes out plain, without its formatting.
  if ((r->flags & EditRichText) != 0 && rich_text_name(r->fileName)) {
    const FileFailure failure = write_editor_file(r->fileName, rtf::write_rtf(detail::shown_document(r->richEdit)),
                                                  (r->flags & EditBackup) != 0);
    if (failure.failed()) {
      detail::file_box(*r, failure.caption, failure.text);
      return 0;
    }
    // Cleared only after a successful write. The save question tests this mark, so after a failure
    // it will be asked again.
    platform::rich_text_set_modified(r->richEdit, false);
    if ((r->flags & EditModifiedMark) != 0) EditorTitleUpdate(frame);
    return 1;
  }
  const std::u16string text = platform::rich_text_get(r->richEdit, 0, platform::rich_text_length(r->richEdit));
  // A reference, so that a change of encoding below stays with the buffer.
  PlainTextForm& form = r->bufferForm[static_cast<std::size_t>(r->currentBuffer - 1)];
  const EncodedText bytes = encode_plain_text(text, form);
  const FileFailure failure = write_editor_file(r->fileName, bytes.bytes, (r->flags & EditBackup) != 0);
  if (failure.failed()) {
    detail::file_box(*r, failure.caption, failure.text);
    return 0;
  }
  // Written as UTF-8 now: the next save writes it so too.
  if (bytes.widened) form.encoding = TextEncoding::utf8;
  platform::rich_text_set_modified(r->richEdit, false);
  if ((r->flags & EditModifiedMark) != 0) EditorTitleUpdate(frame);
  return 1;
}

int EditorSaveCurrent(int saveAs) {
  EditorWindowRecord* r = current_editor();
  return r != nullptr ? EditorFileSave(windows::window_slot(r->windowNumber).frame, saveAs) : 0;
}

// Returns 1 when the caller may go on and 0 when it must stop. It goes on without asking if the
// text is read-only, unmodified, may not be saved or has the question switched off.
int EditorSaveChangesPrompt(Handle frame, EditorWindowRecord& r) {
  if (platform::rich_text_read_only(r.richEdit) || r.allowSave == 0 || (r.flags & EditNoSavePrompt) != 0 ||
      !platform::rich_text_modified(r.richEdit)) {
    return 1;
  }
  windows::WMessageBoxFor(detail::box_owner(r), windows::box_buttons::yes_no_cancel, windows::box_icon::question, 1,
                          editor_save_question(r.fileName, r.flags), r.baseTitle);
  switch (windows::ModalAnswer()) {
    // Yes counts as consent only if the save succeeds; cancelling the name dialog gives 0, just
    // like Cancel here.
    case 6: return EditorFileSave(frame, 0);
    case 7: return 1;
    default: return 0;
  }
}

// Exchanges only the documents and their view state. The caller keeps currentBuffer, the file name
// and the title in step, as EditorBufferActivate does. With to at 0 or below, the old buffer is
// put away and none is shown.
void EditorBufferSwitch(int window, int from, int to) {
  EditorWindowRecord* r = editor_record(window);
  if (r == nullptr || from == to) return;
  detail::CurrentFor current(window);
  buffer_save(*r, from);
  if (to > 0) buffer_restore(*r, to);
}

void EditorBufferActivate(Handle frame, int buffer) {
  EditorWindowRecord* r = record_of_frame(frame);
  if (r == nullptr || buffer < 1 || buffer > r->bufferCount) return;
  const int old = r->currentBuffer;
  if (old == buffer) return;
  r->currentBuffer = buffer;
  EditorBufferSwitch(r->windowNumber, old, buffer);
  // The record still holds the old buffer's name here, so it must be stored before the next line
  // overwrites it.
  EditorBufferPutName(r->windowNumber, old, r->fileName);
  r->fileName = EditorBufferGetName(r->windowNumber, buffer);
  EditorTitleUpdate(frame);
  editor_view_items_update(*r);
}

// Closes the current buffer and shows a neighbour. Unless force is 1 the save question comes
// first, and an answer of 0 leaves everything as it was.
int EditorBufferClose(Handle frame, EditorWindowRecord& r, int force) {
  if (force != 1 && EditorSaveChangesPrompt(frame, r) == 0) return 0;
  const int n = r.windowNumber;
  // The last buffer is emptied instead of removed, so the editor keeps one buffer.
  if (r.bufferCount <= 1) {
    detail::program_change(r, [&] {
      r.fileName.clear();
      EditorTextClear(r);
      platform::rich_text_set_modified(r.richEdit, false);
      r.changed = 0;
      r.bookmark = -1;
    });
    r.bufferForm[0] = PlainTextForm{};
    if ((r.flags & EditMultiBuffer) != 0) EditorBufferPutName(n, 1, "");
    EditorTitleUpdate(frame);
    return 1;
  }
  const int closed = r.currentBuffer;
  EditorBufferRemove(n, closed);
  // Moves the per-buffer arrays down over the closed place. Closing 2 of 4 copies the third entry
  // to the second and the fourth to the third; the fourth is then reset for a later buffer.
  for (int k = closed; k < r.bufferCount; ++k) {
    const auto to = static_cast<std::size_t>(k - 1);
    r.bufferFileType[to] = r.bufferFileType[to + 1];
    r.bufferForm[to] = r.bufferForm[to + 1];
    r.bufferMarkLength[to] = r.bufferMarkLength[to + 1];
  }
  const auto freed = static_cast<std::size_t>(r.bufferCount - 1);
  r.bufferFileType[freed] = 0;
  r.bufferForm[freed] = PlainTextForm{};
  r.bufferMarkLength[freed] = -1;
  --r.bufferCount;
  // The number usually stays and now means the buffer that followed: after closing 2 of 4, the
  // former 3 is shown as 2. Closing 4 of 4 leaves 4 out of range, so it becomes 3.
  if (r.currentBuffer > r.bufferCount) r.currentBuffer = r.bufferCount;
  {
    detail::CurrentFor current(n);
    // No buffer_save goes before this, because the closed buffer's text is not to be kept.
    buffer_restore(r, r.currentBuffer);
  }
  r.fileName = EditorBufferGetName(n, r.currentBuffer);
  EditorTitleUpdate(frame);
  return 1;
}

// Asks about the shown buffer, then about each hidden modified one, stopping at the first refusal.
// Returns 1 if the window may close, also when it has no editor.
int editor_buffers_may_close(int window) {
  EditorWindowRecord* r = editor_record(window);
  if (r == nullptr) return 1;
  const Handle frame = windows::window_slot(window).frame;
  const int start = r->currentBuffer;
  int answer = EditorSaveChangesPrompt(frame, *r);
  if (answer == 1 && (r->flags & EditMultiBuffer) != 0) {
    for (int j = 1; j <= r->bufferCount && answer == 1; ++j) {
      // The buffer current at the start was asked first.
      if (j == start) continue;
      const EditorBuffer* b = table_slot(window, j);
      // A hidden buffer's text is not in the control, so the mark stored by buffer_save tells
      // whether it needs asking.
      if (b == nullptr || b->notModified != 0) continue;
      // The save question reads the control and the record, so the buffer must be shown first.
      // Both this call and the name put need the old currentBuffer, which is why it changes only
      // after them.
      EditorBufferSwitch(window, r->currentBuffer, j);
      EditorBufferPutName(window, r->currentBuffer, r->fileName);
      r->currentBuffer = j;
      r->fileName = EditorBufferGetName(window, j);
      EditorTitleUpdate(frame);
      answer = EditorSaveChangesPrompt(frame, *r);
    }
  }
  // A refusal brings the user back to the buffer they started in. After full consent the last
  // buffer asked about stays shown.
  if (answer == 0 && r->currentBuffer != start) EditorBufferActivate(frame, start);
  return answer;
}

}  // namespace editor
