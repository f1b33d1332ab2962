#pragma once
// Rich Text files as the editor holds them: paragraphs (alignment, bullet) of runs of text with
// one character format each. The reader takes what the formats hold (bold, italic, underline,
// face, size, text and background colour, alignment, bullets, paragraph and line breaks, tabs,
// 8-bit characters in Windows-1252 and Unicode characters) and skips every other destination and
// word; the writer writes exactly that, so reading what it wrote gives the same model.

#include <string>
#include <string_view>
#include <vector>

namespace editor::rtf {

// A soft line break inside a paragraph.
inline constexpr char16_t kLineBreak = u'\u2028';

struct RunFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int half_points = 0;  // 0: the control's size
  std::string face;     // empty: the control's face; names as held (the display maps them)
  int colour = -1;      // red + 256 green + 65536 blue; -1 automatic
  int back = -1;        // -1 none
  bool operator==(const RunFormat&) const = default;
};

struct Run {
  std::u16string text;  // '\t' tabs, kLineBreak line breaks
  RunFormat format;
  bool operator==(const Run&) const = default;
};

struct Paragraph {
  int alignment = 0;  // 0 left, 1 centre, 2 right
  bool bullet = false;
  std::vector<Run> runs;  // no empty run, no two neighbours of one format
  bool operator==(const Paragraph&) const = default;
};

struct Document {
  std::vector<Paragraph> paragraphs{Paragraph{}};  // at least one
  bool operator==(const Document&) const = default;
};

// Groups deeper than this are refused.
inline constexpr int kMaxGroupDepth = 200;

// False when the bytes are no Rich Text (they do not start "{\rtf") or nest too deep; a file
// cut short gives what it held so far (its open groups closed).
[[nodiscard]] bool read_rtf(std::string_view bytes, Document& out);
[[nodiscard]] std::string write_rtf(const Document& document);

// Appends text in a format to the paragraph, joining a run of the same format.
void append_run(Paragraph& paragraph, std::u16string_view text, const RunFormat& format);

}  // namespace editor::rtf
