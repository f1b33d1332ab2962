#include "number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

// Digits come from std::to_chars with a precision: the exact binary value correctly rounded,
// ties to even, independent of any locale. A negative value whose rounded field shows only
// zeros is written without its minus sign.

namespace services::detail {
namespace {

// Digits of a double with up to kMaxFieldWidth decimals: 309 integer digits, the point, the
// decimals and an exponent fit.
constexpr int kDigitBuffer = kMaxFieldWidth + 340;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned number of at least one digit, refusing values above kMaxFieldWidth.
bool read_number(const char* c, int len, int& p, int& out) {
  if (p >= len || !is_digit(c[p])) return false;
  int v = 0;
  while (p < len && is_digit(c[p])) {
    v = v * 10 + (c[p++] - '0');
    if (v > kMaxFieldWidth) return false;
  }
  out = v;
  return true;
}

// True when every character is a blank or a zero character. Format texts often come in wide
// blank-padded fields, so look at eight characters at a time (a blank or a zero is exactly a
// byte with no bit outside 0x20).
bool blank_or_zero(std::string_view t) {
  std::size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, t.data() + i, 8);
    if ((word & ~0x2020202020202020ull) != 0) return false;
  }
  for (; i < t.size(); ++i)
    if ((static_cast<unsigned char>(t[i]) & ~0x20u) != 0) return false;
  return true;
}

// Starts a field: blanks over the field and the rest of the text.
void clear_text(TextRef text) { std::memset(text.data(), ' ', text.size()); }

FieldOutcome overflow(TextRef text, int w) {
  clear_text(text);
  std::memset(text.data(), '*', static_cast<std::size_t>(w));
  return FieldOutcome::Overflow;
}

int decimal_digits(int x) {
  int n = 1;
  while (x >= 10) {
    x /= 10;
    ++n;
  }
  return n;
}

// Characters of the exponent of the E, ES and G forms; -1 when it cannot be written. Without
// a given digit count: "E", the sign and 2 digits, or the sign and 3 digits for |x| >= 100.
int exponent_length(int x, int e) {
  const int ax = x < 0 ? -x : x;
  if (e == 0) return ax <= 999 ? 4 : -1;
  return decimal_digits(ax) <= e ? e + 2 : -1;
}

char* put_exponent(char* p, int x, int e) {
  const int ax = x < 0 ? -x : x;
  int digits = e;
  if (e == 0) {
    digits = ax <= 99 ? 2 : 3;
    if (digits == 2) *p++ = 'E';
  } else {
    *p++ = 'E';
  }
  *p++ = x < 0 ? '-' : '+';
  int v = ax;
  for (int i = digits - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return p + digits;
}

char* put(char* p, const char* s, int n) {
  if (n > 0) std::memcpy(p, s, static_cast<std::size_t>(n));
  return p + n;
}

// NaN and infinities as a runtime of this kind shows them: right-justified, the long form of
// infinity when it fits.
FieldOutcome write_non_finite(double value, TextRef text, int w) {
  std::string_view s = "NaN";
  if (std::isinf(value)) {
    if (value < 0)
      s = w >= 9 ? "-Infinity" : "-Inf";
    else
      s = w >= 8 ? "Infinity" : "Inf";
  }
  if (static_cast<int>(s.size()) > w) return overflow(text, w);
  clear_text(text);
  put(text.data() + w - static_cast<int>(s.size()), s.data(), static_cast<int>(s.size()));
  return FieldOutcome::Written;
}

// Fixed point: the magnitude's integer digits (int_len of them, "0" for values below 1) and
// frac_len decimals, right-justified in w characters starting at out. d = 0 still writes the
// point. The "0" before the point of a value below 1 is written only when there is room.
// Returns false when the field does not fit.
bool put_fixed(char* out, int w, bool negative, const char* int_digits, int int_len,
               const char* frac_digits, int frac_len) {
  const bool optional_zero = frac_len > 0 && int_len == 1 && int_digits[0] == '0';
  int len = (negative ? 1 : 0) + (optional_zero ? 0 : int_len) + 1 + frac_len;
  if (len > w) return false;
  const bool with_zero = optional_zero && len < w;
  if (with_zero) ++len;
  char* p = out + (w - len);
  if (negative) *p++ = '-';
  if (!optional_zero || with_zero) p = put(p, int_digits, int_len);
  *p++ = '.';
  put(p, frac_digits, frac_len);
  return true;
}

bool all_zero(const char* s, const char* end) {
  for (; s != end; ++s)
    if (*s != '0' && *s != '.') return false;
  return true;
}

// 10^0 .. 10^19, the powers that fit in 64 bits.
constexpr std::uint64_t kPow10[20] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};

// The digits to_chars(fixed, d) writes for a finite magnitude, by integer arithmetic: the value
// is m * 2^e exactly, so m * 10^d shifted by e, rounded half to even on the bits shifted out,
// is the correctly rounded field. Covers every magnitude below 2^63 with d <= 19 (all the
// program's fields); returns the end of the digits, or nullptr for the general routine.
char* fixed_digits(double mag, int d, char* out) {
  if (d > 19) return nullptr;
  std::uint64_t bits;
  std::memcpy(&bits, &mag, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  if (e > 10) return nullptr;
  using u128 = unsigned __int128;
  const u128 scaled = static_cast<u128>(m) * kPow10[d];  // below 2^117
  u128 q;
  if (e >= 0) {
    q = scaled << e;
  } else if (-e >= 128) {
    q = 0;  // below 2^117 / 2^128: under half a unit
  } else {
    const int s = -e;
    q = scaled >> s;
    const u128 rest = scaled & ((u128{1} << s) - 1);
    const u128 half = u128{1} << (s - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  // At least d + 1 digits: the "0" before the point of a value below 1.
  char digits[48];
  char* end = digits + sizeof digits;
  char* p = end;
  while (q > ~std::uint64_t{0}) {
    std::uint64_t low = static_cast<std::uint64_t>(q % kPow10[19]);
    q /= kPow10[19];
    for (int i = 0; i < 19; ++i) {
      *--p = static_cast<char>('0' + low % 10);
      low /= 10;
    }
  }
  std::uint64_t v = static_cast<std::uint64_t>(q);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (end - p < d + 1) *--p = '0';
  const int int_len = static_cast<int>(end - p) - d;
  out = put(out, p, int_len);
  if (d > 0) {
    *out++ = '.';
    out = put(out, p + int_len, d);
  }
  return out;
}

FieldOutcome write_fixed(double value, TextRef text, int w, int d) {
  char buf[kDigitBuffer];
  const double mag = std::fabs(value);
  char* last = fixed_digits(mag, d, buf);
  if (last == nullptr) last = std::to_chars(buf, buf + kDigitBuffer, mag, std::chars_format::fixed, d).ptr;
  const int total = static_cast<int>(last - buf);
  const int int_len = d > 0 ? total - d - 1 : total;
  const bool negative = std::signbit(value) && !all_zero(buf, last);
  clear_text(text);
  if (!put_fixed(text.data(), w, negative, buf, int_len, buf + int_len + 1, d)) return overflow(text, w);
  return FieldOutcome::Written;
}

// Significant digits of the magnitude, correctly rounded, and the decimal exponent of the
// first one (d.ddd times 10 to the power x). Zero gives zeros and x = 0.
struct Significand {
  char digits[kMaxFieldWidth + 2];
  int count = 0;
  int x = 0;
};

void significand(double mag, int count, Significand& s) {
  char buf[kDigitBuffer];
  const auto r = std::to_chars(buf, buf + kDigitBuffer, mag, std::chars_format::scientific, count - 1);
  // "d.ddde+xx", or "de+xx" for a single digit.
  s.count = count;
  s.digits[0] = buf[0];
  if (count > 1) std::memcpy(s.digits + 1, buf + 2, static_cast<std::size_t>(count - 1));
  const char* p = buf + (count > 1 ? count + 1 : 1);  // at the 'e'
  ++p;
  const bool negative = *p == '-';
  ++p;
  int x = 0;
  for (; p < r.ptr; ++p) x = x * 10 + (*p - '0');
  s.x = negative ? -x : x;
}

// Ew.d (0.ddd, exponent x + 1) or ESw.d (d.ddd, exponent x) from its significant digits.
FieldOutcome write_exponent_form(bool negative, bool zero, const Significand& s, TextRef text, int w,
                                 int d, int e, bool scientific) {
  const int x = zero ? 0 : (scientific ? s.x : s.x + 1);
  const int exp_len = exponent_length(x, e);
  if (exp_len < 0) return overflow(text, w);
  const int sign = negative ? 1 : 0;
  int len = sign + (scientific ? 1 : 0) + 1 + d + exp_len;
  if (len > w) return overflow(text, w);
  const bool with_zero = !scientific && len < w;
  if (with_zero) ++len;
  clear_text(text);
  char* p = text.data() + (w - len);
  if (negative) *p++ = '-';
  if (scientific) {
    *p++ = s.digits[0];
    *p++ = '.';
    p = put(p, s.digits + 1, d);
  } else {
    if (with_zero) *p++ = '0';
    *p++ = '.';
    p = put(p, s.digits, d);
  }
  put_exponent(p, x, e);
  return FieldOutcome::Written;
}

FieldOutcome write_real_form(double value, TextRef text, const EditDescriptor& desc) {
  const int w = desc.w;
  const int d = desc.d;
  if (!std::isfinite(value)) return write_non_finite(value, text, w);
  if (desc.kind == Descriptor::F) return write_fixed(value, text, w, d);

  const double mag = std::fabs(value);
  const bool zero = mag == 0.0;
  const bool negative = std::signbit(value) && !zero;
  Significand s;
  const bool scientific = desc.kind == Descriptor::ES;
  significand(mag, scientific ? d + 1 : d, s);
  if (desc.kind == Descriptor::G && !zero && s.x >= -1 && s.x <= d - 1) {
    // 0.1 <= rounded magnitude < 10^d: fixed point with d significant digits, then as many
    // blanks as the exponent would have taken.
    const int fw = w - (desc.e == 0 ? 4 : desc.e + 2);
    if (fw <= 0) return overflow(text, w);
    clear_text(text);
    const bool ok = s.x >= 0 ? put_fixed(text.data(), fw, negative, s.digits, s.x + 1,
                                         s.digits + s.x + 1, d - 1 - s.x)
                             : put_fixed(text.data(), fw, negative, "0", 1, s.digits, d);
    return ok ? FieldOutcome::Written : overflow(text, w);
  }
  return write_exponent_form(negative, zero, s, text, w, d, desc.e, scientific);
}

}  // namespace

bool parse_number_format(std::string_view format, EditDescriptor& desc) {
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n && format[i] == ' ') ++i;
  if (i == n || format[i] != '(') return false;
  ++i;
  // The descriptor without its blanks; a longer one cannot be valid.
  char c[24];
  int len = 0;
  for (;; ++i) {
    if (i == n) return false;
    const char ch = format[i];
    if (ch == ')') break;
    if (ch == ' ') continue;
    if (len == static_cast<int>(sizeof c)) return false;
    c[len++] = ch;
  }
  if (!blank_or_zero(format.substr(i + 1))) return false;

  // Fields are written straight into desc (a copy of a local record would stall on the
  // mixed-size stores).
  EditDescriptor& s = desc;
  s.d = 0;
  s.e = 0;
  int p = 0;
  if (len == 0) return false;
  // The scale factor 1P before E means what ES means (one digit before the point); no other
  // scale factor and no other descriptor takes one.
  bool scaled = false;
  if (len >= 3 && c[0] == '1' && c[1] == 'P') {
    if (c[2] != 'E' || (len > 3 && c[3] == 'S')) return false;
    scaled = true;
    p = 2;
  }
  switch (c[p++]) {
    case 'I':
      s.kind = Descriptor::I;
      s.d = -1;
      if (!read_number(c, len, p, s.w)) return false;
      if (p < len && c[p] == '.') {
        ++p;
        if (!read_number(c, len, p, s.d)) return false;
        if (s.w > 0 && s.d > s.w) return false;
      }
      return p == len;
    case 'F':
      s.kind = Descriptor::F;
      break;
    case 'E':
      s.kind = Descriptor::E;
      if (scaled) {
        s.kind = Descriptor::ES;
      } else if (p < len && c[p] == 'S') {
        s.kind = Descriptor::ES;
        ++p;
      }
      break;
    case 'G':
      s.kind = Descriptor::G;
      break;
    default:
      return false;
  }
  if (!read_number(c, len, p, s.w) || s.w == 0) return false;
  if (p >= len || c[p++] != '.') return false;
  if (!read_number(c, len, p, s.d)) return false;
  // E and G need at least one significant digit.
  if (s.d == 0 && (s.kind == Descriptor::E || s.kind == Descriptor::G)) return false;
  if (s.kind != Descriptor::F && p < len && c[p] == 'E') {
    ++p;
    if (!read_number(c, len, p, s.e) || s.e == 0) return false;
  }
  return p == len;
}

FieldOutcome write_real_field(double value, TextRef text, const EditDescriptor& desc) {
  if (desc.kind == Descriptor::I) return FieldOutcome::Failed;
  if (desc.w <= 0 || static_cast<std::size_t>(desc.w) > text.size()) return FieldOutcome::Failed;
  return write_real_form(value, text, desc);
}

FieldOutcome write_integer_field(int value, TextRef text, const EditDescriptor& desc) {
  if (desc.kind != Descriptor::I || desc.w < 0) return FieldOutcome::Failed;
  if (static_cast<std::size_t>(desc.w) > text.size()) return FieldOutcome::Failed;
  const bool negative = value < 0;
  const unsigned long long mag = negative
                                     ? static_cast<unsigned long long>(-static_cast<long long>(value))
                                     : static_cast<unsigned long long>(value);
  char digits[24];
  int ndigits = static_cast<int>(std::to_chars(digits, digits + sizeof digits, mag).ptr - digits);
  if (value == 0 && desc.d == 0) ndigits = 0;  // Iw.0 writes zero as blanks only
  const int padded = ndigits < desc.d ? desc.d : ndigits;
  const int len = (negative ? 1 : 0) + padded;
  int w = desc.w;
  if (w == 0) {
    w = len;
    if (static_cast<std::size_t>(w) > text.size()) return FieldOutcome::Failed;
  }
  if (len > w) return overflow(text, w);
  clear_text(text);
  char* p = text.data() + (w - len);
  if (negative) *p++ = '-';
  for (int i = ndigits; i < padded; ++i) *p++ = '0';
  put(p, digits, ndigits);
  return FieldOutcome::Written;
}

namespace {

// The last format read on this thread and what it gave. Columns of numbers come through one
// format after another, and comparing the text costs a tenth of reading it again.
struct LastFormat {
  char text[32];
  std::size_t size = sizeof text + 1;  // matches no format until one is stored
  bool valid = false;
  EditDescriptor desc;
};

bool parse_remembered(std::string_view format, EditDescriptor& desc) {
  thread_local LastFormat last;
  if (format.size() == last.size && std::memcmp(format.data(), last.text, format.size()) == 0) {
    desc = last.desc;
    return last.valid;
  }
  const bool valid = parse_number_format(format, desc);
  if (format.size() <= sizeof last.text) {
    if (!format.empty()) std::memcpy(last.text, format.data(), format.size());
    last.size = format.size();
    last.valid = valid;
    last.desc = desc;
  }
  return valid;
}

}  // namespace

FieldOutcome write_real_field(double value, TextRef text, std::string_view format) {
  EditDescriptor desc;
  if (!parse_remembered(format, desc)) return FieldOutcome::Failed;
  return write_real_field(value, text, desc);
}

FieldOutcome write_integer_field(int value, TextRef text, std::string_view format) {
  EditDescriptor desc;
  if (!parse_remembered(format, desc)) return FieldOutcome::Failed;
  return write_integer_field(value, text, desc);
}

}  // namespace services::detail
