#include "reports_text/report_lines.h"

#include <algorithm>
#include <cstring>

#include "services/number_text.h"

namespace reports_text {

namespace {

constexpr std::string_view kAsterisks = "**********";

// The field without its blanks; a field of asterisks (the formatter's mark of a value that does
// not fit) or of blanks only becomes the report's own asterisks. A written number holds no blank,
// so it ends at the first blank after it (the field's blank tail is long: no need to scan it).
std::string_view trimmed_number(const char* field, std::size_t size) {
  const char* first = field;
  const char* const last = field + size;
  while (first != last && *first == ' ') ++first;
  if (first == last) return kAsterisks;
  const char* end = first;
  while (end != last && *end != ' ') ++end;
  const char* p = first;
  while (p != end && *p == '*') ++p;
  if (p == end) return kAsterisks;
  return {first, static_cast<std::size_t>(end - first)};
}

// A number's text in a field of the caller's, which the view points into (no string made: the
// tables write hundreds of thousands of them).
using NumberField = char[45];

std::string_view number_view(double value, std::string_view format, NumberField& field) {
  services::IDoubleToString(value, services::TextRef(field, sizeof field), format);
  return trimmed_number(field, sizeof field);
}

std::string_view integer_view(std::int32_t value, std::string_view format, NumberField& field) {
  services::IntegerToString(value, services::TextRef(field, sizeof field), format);
  return trimmed_number(field, sizeof field);
}

}  // namespace

std::string number_text(double value, std::string_view format) {
  NumberField field;
  return std::string(number_view(value, format, field));
}

std::string integer_text(std::int32_t value, std::string_view format) {
  NumberField field;
  return std::string(integer_view(value, format, field));
}

void ReportLines::clear() {
  std::memset(buffer_, ' ', sizeof buffer_);
  end_ = 0;
}

ReportLines& ReportLines::text(std::string_view piece) {
  // An empty view may hold no pointer at all, which memcpy must not see.
  if (end_ < kLineLength && !piece.empty()) {
    const std::size_t n = std::min(piece.size(), kLineLength - end_);
    std::memcpy(buffer_ + end_, piece.data(), n);
  }
  end_ = std::min(end_ + piece.size(), kLineLength);
  return *this;
}

ReportLines& ReportLines::trimmed(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return *this;
  return text(field.substr(first, field.find_last_not_of(' ') - first + 1));
}

ReportLines& ReportLines::number(double value, std::string_view format) {
  NumberField field;
  return text(number_view(value, format, field));
}

ReportLines& ReportLines::integer(std::int32_t value, std::string_view format) {
  NumberField field;
  return text(integer_view(value, format, field));
}

ReportLines& ReportLines::number_column(double value, std::string_view format, std::size_t width) {
  NumberField field;
  return column(number_view(value, format, field), width);
}

ReportLines& ReportLines::column(std::string_view piece, std::size_t width) {
  const std::size_t start = end_;
  text(piece.substr(0, std::min(piece.size(), width)));
  return at(start + width);
}

ReportLines& ReportLines::at(std::size_t position) {
  // Whatever lay beyond the new position stays; the buffer was blank there unless a longer
  // piece ran past it, which a column cuts.
  end_ = std::min(position, kLineLength);
  return *this;
}

void ReportLines::write_buffer(std::size_t indent, std::size_t length) {
  bytes_.append(indent, ' ');
  bytes_.append(buffer_, length);
  bytes_.append("\r\n");
}

void ReportLines::write_indented() { write_buffer(kIndent, kShortLength); }
void ReportLines::write_plain() { write_buffer(0, kShortLength); }
void ReportLines::write_long() { write_buffer(kIndent, kLineLength); }

void ReportLines::write_description(std::string_view text) {
  bytes_.append(kIndent, ' ');
  const std::size_t n = std::min(text.size(), kDescriptionLength);
  bytes_.append(text.substr(0, n));
  bytes_.append(kDescriptionLength - n, ' ');
  bytes_.append("\r\n");
}

void ReportLines::indented(std::string_view piece) {
  clear();
  text(piece);
  write_indented();
}

void ReportLines::plain(std::string_view piece) {
  clear();
  text(piece);
  write_plain();
}

void ReportLines::empty_indented() {
  clear();
  write_indented();
}

void ReportLines::empty_plain() {
  clear();
  write_plain();
}

void ReportLines::rule(char c, std::size_t count) {
  clear();
  text(std::string(count, c));
  write_indented();
}

void ReportLines::section_open(std::string_view title) {
  rule('*');
  indented(title);
  rule('*');
  empty_plain();
}

void ReportLines::section_close() { empty_plain(); }

}  // namespace reports_text
