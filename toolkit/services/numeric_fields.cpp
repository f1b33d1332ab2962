// The rules of numeric edit and spin fields on their text and record values.

#include "services/numeric_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "services/fixed_text.h"
#include "services/number_text.h"
#include "services/os_services.h"

namespace services {

// Filters keystrokes for numeric fields, compares typed text with the text put there, and steps
// spin values. The filter judges one character at a time and may rewrite it in place, so sign
// order and grammar are left to the parsers. Stepping starts from the stored value unless the text
// was modified, then applies limits and integer snapping before rewriting the text.
bool numeric_character_accepted(NumberKind kind, char& ch) {
  switch (static_cast<unsigned char>(ch)) {
    case 1: case 3: case 8: case 9: case 13: case 22: case 24: case 26: case 27: return true;
    default: break;
  }
  if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-') return true;
  if (kind == NumberKind::integer) return false;
  if (ch == locale_decimal_separator()) return true;
  if (ch == 'E' || ch == 'e') {
    ch = 'E';
    return true;
  }
  if (kind == NumberKind::double_value && (ch == 'D' || ch == 'd')) {
    ch = 'D';
    return true;
  }
  return false;
}

bool same_number_as_put(NumberKind kind, std::string_view typed, std::string_view put) {
  return kind == NumberKind::integer ? same_integer_number(typed, put) : same_decimal_number(typed, put);
}

bool spin_value_step(SpinValues& v, std::string& text, bool modified, NumberKind kind, std::string_view format,
                     int delta) {
  if (modified) {
    const std::string_view t = std::string_view(text).substr(0, 254);
    if (is_blank(t)) v.value = 0.0;
    else CStringToDoubleQuiet(v.value, t);
  }
  double step = 0.0;
  switch (delta) {
    case -5: step = -v.largeStep; break;
    case -1: step = -v.smallStep; break;
    case 1: step = v.smallStep; break;
    case 5: step = v.largeStep; break;
    default: return false;
  }
  v.value += step;
  bool clamped = false;
  // A maximum below the minimum switches the limits off.
  if (v.maximum >= v.minimum) {
    if (v.value < v.minimum) {
      v.value = v.minimum;
      clamped = true;
    } else if (v.value > v.maximum) {
      v.value = v.maximum;
      clamped = true;
    }
  }
  std::array<char, 256> area{};
  const TextRef out(area.data(), area.size());
  if (kind == NumberKind::integer) {
    const auto to_int = [](double x) -> std::int64_t {
      // NaN would pass through the clamp, and casting it or an out-of-range double to an integer
      // is undefined.
      if (std::isnan(x)) return 0;
      return static_cast<std::int64_t>(std::clamp(std::trunc(x), -2147483648.0, 2147483647.0));
    };
    std::int64_t n = to_int(v.value);
    if (!clamped) {
      // A step that truncates to 0 snaps as a step of 1: no division by zero.
      std::int64_t each = to_int(std::fabs(step));
      if (each == 0) each = 1;
      // Division truncates towards stepBase: with base 1 and step 5, 12 becomes 17, then 16 / 5 *
      // 5 + 1 = 16. A clamped value skips this and stays on its limit.
      n = (n - v.stepBase) / each * each + v.stepBase;
      n = std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      v.value = static_cast<double>(n);
    }
    yyint2st(static_cast<int>(n), out);
  } else {
    yydbl2st(v.value, out, format);
  }
  text.assign(up_to_zero(out.view()));
  return true;
}

}  // namespace services
