#pragma once
// Shared inside the editor layer: the text lines of a control, the records, messages.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/options.h"
#include "editor/positions.h"
#include "editor/rtf.h"
#include "editor/window.h"
#include "platform/rich_text.h"

namespace editor::detail {

// The control's text lines, answered by its document's block lookup.
class ControlLines final : public TextLines {
 public:
  explicit ControlLines(platform::Handle control) : control_(control) {}
  [[nodiscard]] int length() const override { return platform::rich_text_length(control_); }
  [[nodiscard]] int line_count() const override { return platform::rich_text_line_count(control_); }
  [[nodiscard]] int line_start(int line) const override { return platform::rich_text_line_start(control_, line); }
  [[nodiscard]] int line_of(int position) const override { return platform::rich_text_line_of(control_, position); }

 private:
  platform::Handle control_;
};

std::map<int, std::unique_ptr<EditorWindowRecord>>& records();

[[nodiscard]] inline bool raw_positions(const EditorWindowRecord& r) { return (r.flags & EditRawPositions) != 0; }

// The control position of an external one (raw-position editors: the position itself, within
// the text).
[[nodiscard]] inline int control_position(const EditorWindowRecord& r, const TextLines& lines, int external) {
  return raw_positions(r) ? std::clamp(external, 0, lines.length()) : control_from_external(lines, external);
}

// The window an editor's boxes belong to: its Find/Replace dialog while that is open, else
// its frame. Why: the editor's client never takes the focus, so the usual owner would be the
// last window that had it (the main window), raised over the text the box is about.
[[nodiscard]] platform::Handle box_owner(const EditorWindowRecord& r);
// A file box of an editor: the caption and text, the exclamation icon.
void file_box(const EditorWindowRecord& r, std::string_view caption, std::string_view text);

// Program changes of the text: the protection is off and `changed` stays as it is.
template <class F>
void program_change(EditorWindowRecord& r, F&& change) {
  r.protect = 0;
  change();
  r.protect = 1;
}

// The first-load form of a buffer's file into the control (EditorFileOpen of the current
// window's record).
int file_open(EditorWindowRecord& r, bool quiet);

// A Rich Text document as the control's paragraphs; the control's whole text shown from a
// document and read back as one.
[[nodiscard]] std::vector<platform::RichTextParagraph> shown_paragraphs(const rtf::Document& document);
void show_document(platform::Handle control, const rtf::Document& document);
// From..to (control positions) gives that part: its first and last paragraphs as far as it
// reaches.
[[nodiscard]] rtf::Document shown_document(platform::Handle control, int from = 0, int to = 0x7fffffff);

// The text limit (the control's): characters a document shows (a paragraph end counts one), the
// room a replacement of from..to leaves under the limit, and a text or document cut to a room
// (never between the halves of a surrogate pair).
[[nodiscard]] std::size_t document_length(const rtf::Document& document);
[[nodiscard]] int room_for(const EditorWindowRecord& r, int from, int to);
[[nodiscard]] std::u16string_view fitted(std::u16string_view text, int room);
void fit_document(rtf::Document& document, int room);
// The box of a load past the limit: "Open Error", the system's text, and a name when given.
void too_large_box(const EditorWindowRecord& r, std::string_view name);

// The record's font from a choice (face index, size, character set, face name), given to the
// control.
void font_create(EditorWindowRecord& r, const EditorFontChoice& choice);

// Makes window n current for the duration, then the previous one again.
class CurrentFor {
 public:
  explicit CurrentFor(int window);
  ~CurrentFor();
  CurrentFor(const CurrentFor&) = delete;
  CurrentFor& operator=(const CurrentFor&) = delete;

 private:
  int previous_;
};

}  // namespace editor::detail
