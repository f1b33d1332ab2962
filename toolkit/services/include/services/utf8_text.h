#pragma once
// UTF-8 beside the system's Windows-1252 texts: the files other programs read are written in
// UTF-8, and a file another program wrote may come in either form.

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

// Length of the valid UTF-8 sequence at i, 0 when it is not one (overlong forms, surrogates
// and values past U+10FFFF are not); value is the character of a valid one.
[[nodiscard]] std::size_t utf8_sequence(std::string_view bytes, std::size_t i, char32_t& value);
[[nodiscard]] bool valid_utf8(std::string_view bytes);
void append_utf8(std::string& out, char32_t c);

// A Windows-1252 text in UTF-8, every byte as its character (no byte-order mark).
[[nodiscard]] std::string utf8_from_windows1252(std::string_view text);
// A text in either form as Windows-1252, a leading UTF-8 byte-order mark dropped first: valid
// UTF-8 is read as UTF-8, a character 1252 has no byte for becoming "?"; anything else is
// taken as Windows-1252 already.
[[nodiscard]] std::string windows1252_from_either(std::string_view bytes);

}  // namespace services
