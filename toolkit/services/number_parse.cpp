// Text to number. One parser for reals: digit terms summed in double precision with integer
// powers of ten, a point or a comma as decimal separator, an optional exponent. It keeps no
// state between calls.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "services/errors.h"
#include "services/number_text.h"
#include "services/text_helpers.h"

namespace services {
namespace {

using Index = std::ptrdiff_t;

constexpr int kLargestPower = 308;   // 10^309 is beyond double precision
constexpr int kSmallestPower = 340;  // 10^-340 is below the smallest subnormal

// 10.0 to an integer power by repeated squaring.
constexpr double integer_power_of_ten(int k) {
  double result = 1.0;
  double x = 10.0;
  for (unsigned u = static_cast<unsigned>(k);;) {
    if (u & 1u) result *= x;
    u >>= 1;
    if (u == 0) break;
    x *= x;
  }
  return result;
}

constexpr auto kPowers = [] {
  std::array<double, kLargestPower + 1> t{};
  for (int k = 0; k <= kLargestPower; ++k) t[k] = integer_power_of_ten(k);
  return t;
}();

constexpr auto kNegativePowers = [] {
  std::array<double, kSmallestPower + 1> t{};
  for (int k = 0; k <= kLargestPower; ++k) t[k] = 1.0 / kPowers[k];
  for (int k = kLargestPower + 1; k <= kSmallestPower; ++k)
    t[k] = t[kLargestPower] * t[k - kLargestPower];
  return t;
}();

double power_of_ten(Index k) {
  if (k >= 0) return k <= kLargestPower ? kPowers[k] : std::numeric_limits<double>::infinity();
  return -k <= kSmallestPower ? kNegativePowers[-k] : 0.0;
}

// m times 10^k for 0 <= k <= 340 without overflowing 10^k itself.
double scale_up(double m, int k) {
  if (k <= kLargestPower) return m * kPowers[k];
  return m * kPowers[kLargestPower] * kPowers[k - kLargestPower];
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == '.' || c == ','; }

// First position of c in [from, to], or -1.
Index find(std::string_view t, char c, Index from, Index to) {
  for (Index i = from; i <= to; ++i)
    if (t[static_cast<std::size_t>(i)] == c) return i;
  return -1;
}

// Checks one part [a, b] of the number: separators, sign and characters. Leaves a after the
// sign, s at the separator (b + 1 when there is none).
int check_part(std::string_view t, Index& a, Index b, bool exponent, bool& negative, Index& s) {
  s = b + 1;
  for (Index i = a; i <= b; ++i) {
    if (!is_separator(t[static_cast<std::size_t>(i)])) continue;
    if (exponent) return status::kInvalidCharacter;
    if (s <= b) return status::kTwoDecimalPoints;
    s = i;
  }
  negative = false;
  if (a <= b && (t[static_cast<std::size_t>(a)] == '+' || t[static_cast<std::size_t>(a)] == '-')) {
    negative = t[static_cast<std::size_t>(a)] == '-';
    ++a;
  }
  for (Index i = a; i <= b; ++i) {
    const char c = t[static_cast<std::size_t>(i)];
    if (!is_digit(c) && !is_separator(c)) return status::kInvalidCharacter;
  }
  return status::kOk;
}

// The digit terms of a checked part: the first integer digit times 10^(s - a - 1) and so on,
// the j-th digit after the separator times 10^-j.
int sum_part(std::string_view t, Index a, Index b, Index s, bool negative, int max_exponent,
             double& value) {
  value = 0.0;
  if (s > a) {
    Index k = s - a - 1;
    if (k > max_exponent) return status::kNumberTooLarge;
    for (Index i = a; i < s; ++i, --k) value += (t[static_cast<std::size_t>(i)] - '0') * power_of_ten(k);
  }
  // Digits beyond 10^-340 add nothing.
  const Index last = b < s + kSmallestPower ? b : s + kSmallestPower;
  for (Index i = s + 1; i <= last; ++i)
    value += (t[static_cast<std::size_t>(i)] - '0') * power_of_ten(s - i);
  if (negative) value = -value;
  return std::isfinite(value) ? status::kOk : status::kNumberTooLarge;
}

// The exponent marker of the word [d, e]: a letter, else a sign followed by exactly three
// characters; -1 when there is none.
Index exponent_marker(std::string_view t, Index d, Index e, int max_exponent, bool& sign_marker) {
  sign_marker = false;
  Index marker = find(t, 'E', 0, e);
  if (marker < 0) marker = find(t, 'e', 0, e);
  if (marker < 0 && max_exponent != kMaxExponentReal) marker = find(t, 'D', 0, e);
  if (marker < 0 && max_exponent != kMaxExponentReal) marker = find(t, 'd', 0, e);
  if (marker >= 0) return marker;
  for (char sign : {'+', '-'}) {
    const Index p = find(t, sign, 0, e);
    if (p > d && p == e - 3) {
      sign_marker = true;
      return p;
    }
  }
  return -1;
}

int parse_number(std::string_view t, double& value, int max_exponent) {
  int first = 0;
  int last = 0;
  StringFirstWord(t, first, last);
  if (first == 0) return status::kNoSubstring;
  const Index d = first - 1;
  const Index e = last - 1;

  bool sign_marker = false;
  const Index marker = exponent_marker(t, d, e, max_exponent, sign_marker);

  Index a = d;
  const Index b = marker < 0 ? e : marker - 1;
  bool negative = false;
  Index s = 0;
  int status = check_part(t, a, b, false, negative, s);
  if (status != status::kOk) return status;
  double m = 0.0;
  status = sum_part(t, a, b, s, negative, max_exponent, m);
  if (status != status::kOk || marker < 0) {
    value = m;
    return status;
  }

  Index xa = sign_marker ? marker : marker + 1;
  status = check_part(t, xa, e, true, negative, s);
  if (status != status::kOk) return status;
  if (m == 0.0) {
    value = 0.0;
    return status::kOk;
  }
  double x = 0.0;
  status = sum_part(t, xa, e, s, negative, max_exponent, x);
  if (status != status::kOk) return status;

  // Apply the power of ten with the mantissa held between 1 and 100.
  const int tm = static_cast<int>(std::trunc(std::log10(std::fabs(m)) - 1.0));
  const double big_e = std::trunc(x) + tm;
  if (big_e > max_exponent) return status::kNumberTooLarge;
  if (big_e < -static_cast<double>(max_exponent)) {
    value = 0.0;
    return status::kOk;
  }
  const double held = tm <= 0 ? scale_up(m, -tm) : m * power_of_ten(-tm);
  value = power_of_ten(static_cast<Index>(big_e)) * held;
  return std::isfinite(value) ? status::kOk : status::kNumberTooLarge;
}

// The word [start, end] (1-based) of the text.
std::string_view word(std::string_view text, int start, int end) {
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start + 1));
}

void blank_word(TextRef text, int start, int end) {
  for (int i = start - 1; i < end; ++i) text[static_cast<std::size_t>(i)] = ' ';
}

// An integer word: a sign, then digits only, within an int. A lone sign reads as 0.
int parse_integer_word(std::string_view w, int& value) {
  value = 0;
  std::size_t i = 0;
  const bool negative = w[0] == '-';
  if (w[0] == '+' || w[0] == '-') i = 1;
  for (std::size_t j = i; j < w.size(); ++j)
    if (!is_digit(w[j])) return status::kInvalidCharacter;
  const std::size_t n = w.size() - i;
  if (n > 10 || (n == 10 && w[i] > '2')) return status::kNumberTooLarge;
  long long v = 0;
  for (std::size_t j = i; j < w.size(); ++j) {
    v = v * 10 + (w[j] - '0');
    if (v > std::numeric_limits<int>::max()) return status::kNumberTooLarge;
  }
  value = static_cast<int>(negative ? -v : v);
  return status::kOk;
}

// A text that is one word and nothing else once the blanks around it are trimmed; empty when
// it is blank or holds a blank between two words.
std::string_view whole_word(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::string_view w = text.substr(first, text.find_last_not_of(' ') - first + 1);
  return w.find(' ') == std::string_view::npos ? w : std::string_view{};
}

// The decimal number a text writes: its sign, its digits without leading or trailing zeros
// (none for zero) and the power of ten of the last of them.
struct DecimalForm {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
  bool operator==(const DecimalForm&) const = default;
};

// The text's decimal number, when the whole text is one number by the parser's grammar with a
// digit in its mantissa and, if it has an exponent, a digit there too.
bool decimal_form(std::string_view text, DecimalForm& form) {
  const std::string_view t = whole_word(text);
  if (t.empty()) return false;
  double parsed = 0.0;
  if (parse_number(t, parsed, kMaxExponentDouble) != status::kOk) return false;
  bool sign_marker = false;
  const Index marker = exponent_marker(t, 0, static_cast<Index>(t.size()) - 1, kMaxExponentDouble, sign_marker);
  const std::string_view mantissa = marker < 0 ? t : t.substr(0, static_cast<std::size_t>(marker));
  std::size_t i = 0;
  form.negative = !mantissa.empty() && mantissa[0] == '-';
  if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) i = 1;
  form.digits.clear();
  long long fraction = 0;
  bool after_separator = false;
  for (; i < mantissa.size(); ++i) {
    if (is_separator(mantissa[i])) {
      after_separator = true;
      continue;
    }
    form.digits += mantissa[i];
    if (after_separator) ++fraction;
  }
  if (form.digits.empty()) return false;
  long long x = 0;
  if (marker >= 0) {
    const std::string_view written = t.substr(static_cast<std::size_t>(sign_marker ? marker : marker + 1));
    std::size_t j = 0;
    const bool down = !written.empty() && written[0] == '-';
    if (!written.empty() && (written[0] == '+' || written[0] == '-')) j = 1;
    if (j == written.size()) return false;
    // Held far beyond any power a double reaches, and far from overflowing.
    constexpr long long kHeld = 1'000'000'000'000LL;
    for (; j < written.size(); ++j) x = std::min(kHeld, x * 10 + (written[j] - '0'));
    if (down) x = -x;
  }
  form.digits.erase(0, form.digits.find_first_not_of('0'));
  const std::size_t kept = form.digits.find_last_not_of('0') + 1;
  const auto trailing = static_cast<long long>(form.digits.size() - std::min(kept, form.digits.size()));
  form.digits.resize(form.digits.size() - static_cast<std::size_t>(trailing));
  form.exponent = form.digits.empty() ? 0 : x - fraction + trailing;
  return true;
}

}  // namespace

bool same_decimal_number(std::string_view typed, std::string_view put) {
  DecimalForm a;
  DecimalForm b;
  return decimal_form(typed, a) && decimal_form(put, b) && a == b;
}

bool same_integer_number(std::string_view typed, std::string_view put) {
  const std::string_view a = whole_word(typed);
  const std::string_view b = whole_word(put);
  int x = 0;
  int y = 0;
  const auto has_digit = [](std::string_view w) { return w.find_first_of("0123456789") != std::string_view::npos; };
  return !a.empty() && !b.empty() && has_digit(a) && has_digit(b) && parse_integer_word(a, x) == status::kOk &&
         parse_integer_word(b, y) == status::kOk && x == y;
}

void NumberTextParse(std::string_view text, double& value, int max_exponent, int& status) {
  double v = 0.0;
  status = parse_number(text, v, max_exponent);
  if (status == status::kNoSubstring) return;
  value = status == status::kOk ? v : 0.0;
}

void IStringToDouble(std::string_view text, double& value) {
  int status = 0;
  NumberTextParse(text, value, kMaxExponentDouble, status);
  if (status > 0) {
    value = 0.0;
    ErrorReport(status, "IStringToDouble");
  }
}

void IStringToReal(std::string_view text, float& value) {
  int status = 0;
  double v = 0.0;
  NumberTextParse(text, v, kMaxExponentReal, status);
  if (status == 0 && std::fabs(v) > 3.4028234663852886e38) status = status::kNumberTooLarge;
  if (status > 0) {
    value = 0.0f;
    ErrorReport(status, "IStringToReal");
    return;
  }
  value = static_cast<float>(v);
}

void IStringToInteger(std::string_view text, int& value) {
  value = 0;
  int first = 0;
  int last = 0;
  StringFirstWord(text, first, last);
  const int status = first == 0 ? status::kNoSubstring : parse_integer_word(word(text, first, last), value);
  if (status > 0) ErrorReport(status, "IStringToInteger");
}

namespace {
// Reads the first word with the routine's own parser and blanks the word, parsed or not.
template <typename T, typename Parse>
void next_word(TextRef text, T& value, Parse parse, std::string_view routine) {
  int first = 0;
  int last = 0;
  StringFirstWord(text, first, last);
  if (first == 0) {
    value = T{};
    ErrorReport(status::kNoSubstring, routine);
    return;
  }
  parse(word(text, first, last), value);
  blank_word(text, first, last);
}
}  // namespace

void INextDouble(TextRef text, double& value) { next_word(text, value, IStringToDouble, "INextDouble"); }
void INextReal(TextRef text, float& value) { next_word(text, value, IStringToReal, "INextReal"); }
void INextInteger(TextRef text, int& value) {
  next_word(text, value, IStringToInteger, "INextInteger");
}

}  // namespace services
