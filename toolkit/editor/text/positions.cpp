// Positions of the editor's text: program counting against the control's.

#include "editor/positions.h"

#include <algorithm>
#include <climits>

#include "editor/plain_text.h"

namespace editor {

LineTable::LineTable(std::u16string_view text) : length_(static_cast<int>(text.size())) {
  starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kLineEnd) starts_.push_back(static_cast<int>(i) + 1);
  }
}

int LineTable::line_start(int line) const {
  if (line < 0) return 0;
  if (line >= line_count()) return length_;
  return starts_[static_cast<std::size_t>(line)];
}

int LineTable::line_of(int position) const {
  const auto next = std::upper_bound(starts_.begin(), starts_.end(), position);
  return std::max(0, static_cast<int>(next - starts_.begin()) - 1);
}

namespace {

// The last line whose external start (its control start plus the line ends before it) is at
// or before the external position.
int line_of_external(const TextLines& lines, int external) {
  int low = 0;
  int high = lines.line_count() - 1;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (lines.line_start(middle) + middle <= external) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

int clamp_to(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// A program's offset added wide: a huge one reaches the end of the number range, never wraps.
int sum_bounded(int a, int b) {
  return static_cast<int>(std::clamp(static_cast<long long>(a) + b, static_cast<long long>(INT_MIN),
                                     static_cast<long long>(INT_MAX)));
}

}  // namespace

int control_from_external(const TextLines& lines, int external) {
  if (external <= 0) return 0;
  const int line = line_of_external(lines, external);
  const int control = external - line;
  // The line feed of a line end is the control's line end.
  if (line + 1 < lines.line_count() && control >= lines.line_start(line + 1)) return lines.line_start(line + 1) - 1;
  return control;
}

int external_from_control(const TextLines& lines, int control) {
  if (control <= 0) return 0;
  return control + lines.line_of(control);
}

int external_length(const TextLines& lines) { return lines.length() + lines.line_count() - 1; }

int position_convert(const TextLines& lines, int code, int value, bool raw) {
  switch (code) {
    case 2:
    case 4:
      if (value < 1 || value > lines.line_count()) return 0;
      return lines.line_start(value - 1) + (raw ? 0 : value - 1) + 1;
    case 1:
    case 3: {
      const int position = std::max(1, value) - 1;
      return lines.line_of(raw ? position : control_from_external(lines, position)) + 1;
    }
    case 5:
    case 6: return value;
    default: return 0;
  }
}

int caret_target(const TextLines& lines, int ipos, int flags, int caret, bool raw) {
  const int length = raw ? lines.length() : external_length(lines);
  int target = 0;
  if ((flags & 2) != 0) {
    int line = ipos;
    if ((flags & 1) != 0) line = sum_bounded(line, position_convert(lines, 1, caret, raw));
    line = clamp_to(line, 1, lines.line_count());
    target = position_convert(lines, 2, line, raw);
  } else {
    target = (flags & 1) != 0 ? sum_bounded(caret, ipos) : ipos;
  }
  // One past the last character is the end of the text.
  return clamp_to(target, 1, length + 1);
}

ExternalSpan replace_span(const TextLines& lines, int ifrom, bool has_to, int ito, bool raw) {
  const int length = raw ? lines.length() : external_length(lines);
  int first = std::max(ifrom, 1);
  if (!has_to) return ExternalSpan{clamp_to(first - 1, 0, length), clamp_to(first - 1, 0, length)};
  int last = ito;
  if (last < first) std::swap(first, last), first = std::max(first, 1);
  return ExternalSpan{clamp_to(first - 1, 0, length), clamp_to(last, 0, length)};
}

}  // namespace editor
