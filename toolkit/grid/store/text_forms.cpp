// Numbers as the cells show them.

#include "text_forms.h"

#include <array>

#include "grid/record.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace grid {
namespace {

// Copies the text out of the caller's local area, which is gone once the caller returns.
std::string zero_ended(const char* data, std::size_t size) {
  return std::string(services::trimmed(services::up_to_zero(std::string_view(data, size))));
}

// The returned view may still point at the caller's text, so it is good only while that text
// lives.
std::string_view format_or_default(std::string_view format) {
  return services::is_blank(format) ? std::string_view(kDefaultFormat) : format;
}

}  // namespace

std::string integer_text(int value) {
  // Room for the longest int: -2147483648 takes 11 characters.
  std::array<char, 12> area{};
  services::yyint2st(value, services::TextRef(area.data(), area.size()));
  return zero_ended(area.data(), area.size());
}

std::string real_text(float value, std::string_view format) {
  std::array<char, 51> area{};
  services::yyrea2st(value, services::TextRef(area.data(), area.size()), format_or_default(format));
  return zero_ended(area.data(), area.size());
}

std::string double_text(double value, std::string_view format) {
  std::array<char, 51> area{};
  services::yydbl2st(value, services::TextRef(area.data(), area.size()), format_or_default(format));
  return zero_ended(area.data(), area.size());
}

// Empty text counts as blank too, but a tab does not.
bool is_blank_text(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Only A to Z are folded and lengths must match, so "Ab" equals "aB" but "a" differs from "a ";
// text_compare in sort.cpp ignores such trailing blanks.
bool equal_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace grid
