#pragma once
// The field readers of the fixed-column text files: integers and reals as the number formatter
// writes them (and the older forms it read), a line's field by column.

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "services/fixed_text.h"

namespace model::text_fields {

// A whole number as text, without the locale.
inline std::string whole_text(long long n) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

inline constexpr double kImpliedScale = 1.0e14;  // 14 implied decimals
inline constexpr std::size_t kRealWidth = 24;    // an ES24.14 field

inline std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return services::trimmed(text);
}

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A field of a line; a line shorter than the field reads as padded with blanks.
inline std::string_view field(std::string_view line, std::size_t start, std::size_t width) {
  if (start >= line.size()) return {};
  return line.substr(start, width);
}

// An integer field: blanks around an optionally signed run of digits. A blank field holds no
// value: it is a line cut short, not a zero.
inline std::optional<std::int32_t> parse_int(std::string_view text) {
  text = trim_blanks(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// A real field: [sign] digits [. digits] [E|D [sign] digits]. Without a point or an exponent
// the digits carry 14 implied decimals. The number formatter's "NaN", "Infinity" and
// "-Infinity" read back as what it wrote, and so does its form of ± the largest double.
inline std::optional<double> parse_real(std::string_view text) {
  text = trim_blanks(text);
  if (text.empty()) return std::nullopt;
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  std::string plain;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') plain += text[i++];
  bool digits = false;
  bool point = false;
  bool exponent = false;
  while (i < text.size() && is_digit(text[i])) { plain += text[i++]; digits = true; }
  if (i < text.size() && text[i] == '.') {
    point = true;
    plain += text[i++];
    while (i < text.size() && is_digit(text[i])) { plain += text[i++]; digits = true; }
  }
  if (!digits) return std::nullopt;
  // The exponent's letter, or a sign alone where a three-digit exponent leaves no room for it.
  const bool letter = i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd');
  if (letter || (i < text.size() && (text[i] == '+' || text[i] == '-'))) {
    exponent = true;
    plain += 'e';
    if (letter) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool exponent_digits = false;
    while (i < text.size() && is_digit(text[i])) { plain += text[i++]; exponent_digits = true; }
    if (!exponent_digits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // from_chars reads the C locale's form whatever the user's locale; a value beyond double's
  // range does not fit the field.
  const char* first = plain.data();
  const char* const last = plain.data() + plain.size();
  if (*first == '+') ++first;
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value);
  // The writer's 15 digits round the largest double up past it; that form reads back as it.
  if (error == std::errc::result_out_of_range && end == last) {
    const std::string_view magnitude(plain.data() + (plain.front() == '-' || plain.front() == '+'), last);
    if (magnitude == "1.79769313486232e+308" || magnitude == "1.79769313486232e308")
      return plain.front() == '-' ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
  }
  if (error != std::errc() || end != last) return std::nullopt;
  return (point || exponent) ? value : value / kImpliedScale;
}

}  // namespace model::text_fields
