// Reading Hershey .jhf files: per glyph a five-character number, a three-character count of
// coordinate pairs (the margin pair included), the margin pair, then pairs of characters
// whose offsets from "R" are x and y; " R" lifts the pen. A glyph may run over several lines.

#include <charconv>
#include <string>

#include "fontgen/stroke_fontgen.h"

namespace fontgen {
namespace {

// Turns .jhf text into strokes centred on zero, one entry per glyph in file order. parse_jhf first
// cuts the text into lines, then takes a header line, joins continuation lines until the counted
// characters are there, and decodes the pairs. The first malformed glyph stops the parse, and the
// error names the line of that glyph's header.
std::string located(std::string_view file, int line, std::string_view message) {
  std::string out(file);
  out += ':';
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, line);
  out.append(digits, result.ptr);
  out += ": ";
  out += message;
  return out;
}

bool blank_line(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\r' && c != '\t') return false;
  }
  return true;
}

}  // namespace

JhfFile parse_jhf(std::string_view text, std::string_view file_name) {
  JhfFile out;
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }

  std::size_t i = 0;
  while (i < lines.size()) {
    const int line_number = static_cast<int>(i) + 1;
    std::string_view line = lines[i++];
    if (blank_line(line)) continue;
    // Eight header characters plus the margin pair are the least a glyph can have.
    if (line.size() < 10) {
      out.error = located(file_name, line_number, "glyph header shorter than 10 characters");
      return out;
    }
    std::string_view count_text = line.substr(5, 3);
    while (!count_text.empty() && count_text.front() == ' ') count_text.remove_prefix(1);
    int pairs = 0;
    const auto [ptr, ec] =
        std::from_chars(count_text.data(), count_text.data() + count_text.size(), pairs);
    // Digits must fill the rest of the field, so an empty count or one like "1x" fails.
    if (ec != std::errc() || ptr != count_text.data() + count_text.size() || pairs < 1) {
      out.error = located(file_name, line_number, "pair count is not a positive number");
      return out;
    }
    std::string body(line.substr(8));
    // A blank line ends the glyph early; the exact length test below then rejects a short body, as
    // well as one that overshoots.
    while (body.size() < 2 * static_cast<std::size_t>(pairs) && i < lines.size() &&
           !blank_line(lines[i])) {
      body += lines[i++];
    }
    if (body.size() != 2 * static_cast<std::size_t>(pairs)) {
      out.error = located(file_name, line_number,
                          "coordinate text does not hold the counted pairs");
      return out;
    }
    Strokes strokes;
    Stroke current;
    // Starts at 2 to pass over the margin pair, which the count includes.
    for (std::size_t k = 2; k < body.size(); k += 2) {
      const char a = body[k];
      const char b = body[k + 1];
      // Must precede the range check, which would reject the space.
      if (a == ' ' && b == 'R') {
        if (!current.empty()) strokes.push_back(current);
        current.clear();
        continue;
      }
      if (a < '!' || a > '~' || b < '!' || b > '~') {
        out.error = located(file_name, line_number, "coordinate character outside ! to ~");
        return out;
      }
      // "MW" gives (-5, 5).
      current.push_back(HPoint{static_cast<double>(a - 'R'), static_cast<double>(b - 'R')});
    }
    if (!current.empty()) strokes.push_back(current);
    // A glyph without strokes is stored too, so later glyphs keep their index.
    out.glyphs.push_back(std::move(strokes));
  }
  return out;
}

}  // namespace fontgen
