/*
 * Text routines for two kinds of input: fixed-length fields padded with blanks, changed in place
 * through TextRef, and zero-terminated C strings. Positions in fields count from 1 with 0 for
 * "none", whereas CStringFindChar counts from 0 and gives -1. Letter case covers ASCII only. The C
 * string routines read up to the terminator and do not check for null.
 */
#include "services/text_helpers.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace services {
namespace {

constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void IStringToUpper(TextRef text) {
  for (char& c : text) c = upper(c);
}

void IStringToLower(TextRef text) {
  for (char& c : text) c = lower(c);
}

// Doubles each occurrence of the first character of `character`: "it's" in a field of 8 becomes
// "it''s". The field cannot grow, so whatever passes its length is cut off. The result is built
// apart because text is still being read.
void IStringDoubleChar(TextRef text, std::string_view character) {
  if (character.empty()) return;
  const char doubled = character.front();
  const std::size_t n = text.size();
  const std::size_t used = text.trimmed().size();
  std::string work;
  work.reserve(n);
  for (std::size_t i = 0; i < used && work.size() < n; ++i) {
    work.push_back(text[i]);
    if (text[i] == doubled && work.size() < n) work.push_back(doubled);
  }
  text.assign(work);
}

// Both texts are copied to upper case and searched there. In "abcABC", "bc" is found at 2 going
// forward and at 5 going backward. An empty substring matches before the first character or,
// backward, just after the last.
int IStringIndexNoCase(std::string_view text, std::string_view substring, bool backward) {
  const std::size_t n = text.size();
  const std::size_t k = substring.size();
  if (k == 0) return backward ? static_cast<int>(n) + 1 : 1;
  if (n < k) return 0;
  std::string t(text);
  std::string s(substring);
  IStringToUpper(TextRef(t.data(), t.size()));
  IStringToUpper(TextRef(s.data(), s.size()));
  const std::size_t at = backward ? t.rfind(s) : t.find(s);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Moves the text from first to last character as one block and keeps inner blanks. With n = 10 and
// "abc" at 3 to 5, w is 3: 'L' gives target 1, 'R' gives 8 and any other mode centres at 4. An odd
// spare blank goes to the right.
void IStringAlign(TextRef text, std::string_view mode) {
  const int n = static_cast<int>(text.size());
  const int e = StringFirstNonBlank(text);
  const int c = static_cast<int>(text.trimmed().size());
  if (e == 0 || (e == 1 && c == n)) return;
  const int w = c - e + 1;

  int target = 0;  // where the first character goes
  if (OptionLetterTest(mode, 'L')) {
    target = 1;
  } else if (OptionLetterTest(mode, 'R')) {
    target = n - w + 1;
  } else {
    target = (n - w) / 2 + 1;
  }
  if (target == e) return;

  // One character at a time, the source blanked before the target is stored, in the
  // direction that never overwrites a character still to be moved.
  const int shift = target - e;
  if (shift < 0) {
    for (int i = e; i <= c; ++i) {
      const char ch = text[i - 1];
      text[i - 1] = ' ';
      text[i - 1 + shift] = ch;
    }
  } else {
    for (int i = c; i >= e; --i) {
      const char ch = text[i - 1];
      text[i - 1] = ' ';
      text[i - 1 + shift] = ch;
    }
  }
}

// A zero byte counts as blank here, so a field filled with zeros gives 0.
int StringFirstNonBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '\0') return static_cast<int>(i) + 1;
  return 0;
}

// Both positions count from 1 and end is the word's last character: " ab c" gives 2 and 3. Without
// a word both are 0. Only spaces separate words, not tabs.
void StringFirstWord(std::string_view text, int& start, int& end) {
  start = 0;
  end = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return;
  start = static_cast<int>(i) + 1;
  while (i < text.size() && text[i] != ' ') ++i;
  end = static_cast<int>(i);
}

bool OptionLetterTest(std::string_view options, char letter) {
  const char wanted = upper(letter);
  for (char c : options)
    if (upper(c) == wanted) return true;
  return false;
}

// Trailing spaces do not count but inner ones do: "ab c  " gives 4.
int CStringLength(const char* text) {
  int last = 0;
  for (int i = 0; text[i] != '\0'; ++i)
    if (text[i] != ' ') last = i + 1;
  return last;
}

int CStringWordLength(const char* text) {
  int i = 0;
  while (text[i] != '\0' && text[i] != ' ') ++i;
  return i;
}

void CStringToFixed(const char* text, TextRef fixed) { fixed.assign(text); }

// Reads an optional '-' and then digits up to the first other character: "-12x" gives -12. Leading
// blanks or '+' end it at once with 0.
int CStringToInt(const char* text) {
  // Digits beyond the 32-bit range wrap around modulo 2^32, as the 32-bit arithmetic would.
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative) ++i;
  std::uint32_t value = 0;
  for (; text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  // Negating the unsigned value avoids signed overflow, so "-2147483648" comes out right.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

// Compares only up to the end of the shorter text: "ab" and "abc" give 0. Bytes compare as
// unsigned, so accented letters rank after ASCII.
int CStringCompare(const char* a, const char* b) {
  for (std::size_t i = 0; a[i] != '\0' && b[i] != '\0'; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
  return 0;
}

std::string CStringConcat(const char* a, const char* b) {
  std::string joined(a);
  joined += b;
  return joined;
}

int CStringFindChar(const char* text, char c) {
  for (int i = 0; text[i] != '\0'; ++i)
    if (text[i] == c) return i;
  return -1;
}

// A single '&' goes and a pair leaves one: "&File" gives "File", "A&&B" gives "A&B". The look
// ahead reaches the terminator at most, so a final '&' is dropped.
std::string StripMnemonics(const char* text) {
  std::string out;
  out.reserve(std::strlen(text));
  for (std::size_t i = 0; text[i] != '\0'; ++i)
    if (text[i] != '&' || text[i + 1] == '&') out.push_back(text[i]);
  return out;
}

std::string zero_padded_digits(unsigned long long value, int base, int width) {
  // 64 characters hold any 64-bit value even in base 2, so to_chars cannot run out of room. Width
  // is a minimum: 10 in base 16 with width 4 gives "000a", and longer numbers are not cut.
  char digits[64];
  const auto r = std::to_chars(digits, digits + sizeof digits, value, base);
  std::string text(digits, r.ptr);
  if (text.size() < static_cast<std::size_t>(width)) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace services
