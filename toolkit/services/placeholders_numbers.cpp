// TEMPORARY: integer-only formatting so the library links while the formatter is written.
// Replaced by the number conversion files.
#include <charconv>
#include <string>

#include "services/errors.h"
#include "services/number_text.h"

namespace services {
void IntegerToString(int value, TextRef text, std::string_view format) {
  // Handles "(Iw)" and "(Iw.m)" only.
  int w = 0;
  std::size_t i = 2;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') w = w * 10 + (format[i++] - '0');
  int m = 0;
  if (i < format.size() && format[i] == '.') {
    ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') m = m * 10 + (format[i++] - '0');
  }
  char digits[16];
  auto r = std::to_chars(digits, digits + 16, value < 0 ? -static_cast<long long>(value) : value);
  std::string field(digits, r.ptr);
  while (static_cast<int>(field.size()) < m) field.insert(field.begin(), '0');
  if (value < 0) field.insert(field.begin(), '-');
  if (static_cast<int>(field.size()) > w) field.assign(w, '*');
  text.assign(std::string(w - field.size(), ' ') + field);
}
void IRealToString(float, TextRef text, std::string_view) { text.assign("**********"); }
}  // namespace services
