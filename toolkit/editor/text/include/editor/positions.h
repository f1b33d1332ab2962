#pragma once
// Text positions as programs count them (external: every line end two characters, carriage
// return and line feed) against the control's (one character a line end). Lines here are text
// lines, ended by a line end, whatever the window wraps on the screen.

#include <string_view>
#include <vector>

namespace editor {

// The text lines of a control's text. The control's document answers these by its own block
// lookup; LineTable answers them for a text in memory.
class TextLines {
 public:
  virtual ~TextLines() = default;
  // Characters in the control (each line end one), and lines (at least 1).
  [[nodiscard]] virtual int length() const = 0;
  [[nodiscard]] virtual int line_count() const = 0;
  // Control position of the first character of line n (from 0).
  [[nodiscard]] virtual int line_start(int line) const = 0;
  // The line holding control position p (positions past the end: the last line).
  [[nodiscard]] virtual int line_of(int position) const = 0;
};

class LineTable final : public TextLines {
 public:
  explicit LineTable(std::u16string_view text);
  [[nodiscard]] int length() const override { return length_; }
  [[nodiscard]] int line_count() const override { return static_cast<int>(starts_.size()); }
  [[nodiscard]] int line_start(int line) const override;
  [[nodiscard]] int line_of(int position) const override;

 private:
  int length_ = 0;
  std::vector<int> starts_;
};

// Every external position maps, also past the end: a position on the line feed of a line end
// maps to the control's line end, one past the end to the control's end, and so on one to one.
// Negative positions map to 0.
[[nodiscard]] int control_from_external(const TextLines& lines, int external);
[[nodiscard]] int external_from_control(const TextLines& lines, int control);
// The external length: the control's, each line end counted twice.
[[nodiscard]] int external_length(const TextLines& lines);

// What a program's position routine gives (1-based in and out). Codes 2 and 4: the external
// position of the first character of line `value`, 0 when there is no such line; 1 and 3: the
// line holding external position `value`; 5 and 6: value; any other code: 0. Raw-position
// editors count the control's positions unmapped.
[[nodiscard]] int position_convert(const TextLines& lines, int code, int value, bool raw);

// Where a program's caret placement goes (1-based external position): flags 1 relative to the
// caret (at `caret`, 1-based external), 2 ipos counts lines (the caret goes to a line start);
// clamped to 1 .. one past the last character (the end of the text). A line past the last is
// the last line.
[[nodiscard]] int caret_target(const TextLines& lines, int ipos, int flags, int caret, bool raw);

// The span a program's range replacement covers, 0-based external, `to` exclusive: ifrom below
// 1 counts as 1; without ito (has_to false) nothing is replaced and the text goes in front of
// ifrom; a reversed range is taken in order; both ends are clamped to the text.
struct ExternalSpan {
  int from = 0;
  int to = 0;
};
[[nodiscard]] ExternalSpan replace_span(const TextLines& lines, int ifrom, bool has_to, int ito, bool raw);

}  // namespace editor
