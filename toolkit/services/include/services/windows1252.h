#pragma once
// The one byte mapping of the system's 8-bit texts: Windows-1252. Bytes 0x80-0x9F are 1252's
// characters (the euro at 0x80); the five codes 1252 leaves unassigned (0 in the table) keep
// their Latin-1 code points, the matching control characters, so that every byte comes back
// unchanged.

namespace services {

inline constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of a byte.
[[nodiscard]] constexpr char16_t windows1252_char(unsigned char byte) {
  const char16_t mapped = byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : 0;
  return mapped != 0 ? mapped : static_cast<char16_t>(byte);
}

// The byte of a character; -1 when 1252 has none for it.
[[nodiscard]] constexpr int windows1252_byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    const char16_t mapped = kWindows1252High[i];
    if (mapped == c || (mapped == 0 && c == static_cast<char32_t>(0x80 + i))) return 0x80 + i;
  }
  return -1;
}

}  // namespace services
