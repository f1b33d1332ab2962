#pragma once
// The line forms of the text results file. Every line is built in one 256-character buffer and
// written as a record ended by CR LF in one of four forms:
//   indented     5 blanks + the buffer's first 128 characters (trailing blanks kept)
//   plain        the buffer's first 128 characters
//   long         5 blanks + all 256 characters
//   description  5 blanks + a 512-character buffer
// Numbers reach a line only through the toolkit's formatter, trimmed, ten asterisks when they
// do not fit.

#include <cstdint>
#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace reports_text {

inline constexpr std::size_t kLineLength = 256;
inline constexpr std::size_t kShortLength = 128;
inline constexpr std::size_t kDescriptionLength = 512;
inline constexpr std::size_t kIndent = 5;

// A value formatted by a one-descriptor format ("(F15.3)", "(I4)", "(ES15.5)"), blanks around
// it removed; "**********" when it does not fit its width or does not convert.
std::string number_text(double value, std::string_view format);
std::string integer_text(std::int32_t value, std::string_view format);

class ReportLines {
 public:
  // The line buffer: cleared to blanks, then filled by the appends below.
  void clear();
  // Appends after the last character appended since clear(), cut at the buffer's end.
  ReportLines& text(std::string_view piece);
  // A project text field with leading and trailing blanks removed.
  ReportLines& trimmed(std::string_view field);
  ReportLines& number(double value, std::string_view format);
  ReportLines& integer(std::int32_t value, std::string_view format);
  // Left-justifies a piece in a column of `width` characters starting where the last append
  // ended (tables: every column starts at a fixed position).
  ReportLines& column(std::string_view piece, std::size_t width);
  // column() of number_text(value, format).
  ReportLines& number_column(double value, std::string_view format, std::size_t width);
  // Moves the append position to a 0-based column of the buffer (blanks in between).
  ReportLines& at(std::size_t position);

  // Writes the buffer in a form. The buffer is left as it is (clear() starts the next line).
  void write_indented();
  void write_plain();
  void write_long();
  // The Description line: 5 blanks and a 512-character buffer holding `text` (cut, padded).
  void write_description(std::string_view text);

  // Shorthands: a line holding exactly `piece` in a form; an empty line in a form.
  void indented(std::string_view piece);
  void plain(std::string_view piece);
  void empty_indented();
  void empty_plain();

  // A section's frame: a rule of 94 '*', the title, a rule (all indented) and an empty plain
  // line; the close is one empty plain line.
  void section_open(std::string_view title);
  void section_close();
  // A rule of `count` copies of `c`, indented.
  void rule(char c, std::size_t count = 94);

  // Room for a text of `size` bytes, so a large file is built in one allocation.
  void reserve(std::size_t size) { bytes_.reserve(size); }

  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }

 private:
  void write_buffer(std::size_t indent, std::size_t length);

  char buffer_[kLineLength] = {};
  std::size_t end_ = 0;  // where the next append starts
  std::string bytes_;
};

}  // namespace reports_text
