// UTF-8 sequences read and written, and the system's 1252 texts converted to and from them.

#include "services/utf8_text.h"

#include "services/windows1252.h"

namespace services {

// Decodes the sequence at i, which must lie inside bytes, and returns its length of 1 to 4, or 0
// when it is malformed. After 0, value may hold a partial result.
std::size_t utf8_sequence(std::string_view bytes, std::size_t i, char32_t& value) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
  // C0 and C1 could only begin overlong two-byte forms, and leads above F4 would pass 10FFFF, so
  // neither is accepted.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char c = byte(i + k);
    if ((c & 0xC0u) != 0x80u) return 0;
    // Each following byte adds six bits: E2 82 AC goes from 2 to 82 to 20AC.
    value = (value << 6) | (c & 0x3Fu);
  }
  // min catches overlong forms: E0 80 80 decodes to 0, below 0x800. ED A0 80 gives D800, a
  // surrogate, which UTF-8 does not allow.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

bool valid_utf8(std::string_view bytes) {
  char32_t value = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8_sequence(bytes, i, value);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Writes whatever code it is given without a check, so surrogates and values above 10FFFF are the
// caller's to keep out.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string utf8_from_windows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (const char c : text) append_utf8(out, windows1252_char(static_cast<unsigned char>(c)));
  return out;
}

std::string windows1252_from_either(std::string_view bytes) {
  // The byte-order mark spreadsheets put before a UTF-8 file has no code-page byte; it goes
  // before the test, so a file that is not UTF-8 after it is read as the code page without it.
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kMark)) bytes.remove_prefix(kMark.size());
  // The whole text decides: one malformed sequence and all of it is returned as code-page bytes,
  // unchanged.
  if (!valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  char32_t value = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    // The test above ensures a length of at least 1 here; a 0 would keep the loop in place for
    // ever.
    i += utf8_sequence(bytes, i, value);
    const int byte = windows1252_byte(value);
    // A character without a code-page byte becomes one '?', however many bytes it took in UTF-8.
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace services
