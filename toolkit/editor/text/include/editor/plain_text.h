#pragma once
// Texts as the editor's control holds them: UTF-16, one '\n' for each line end. Plain files
// come in as UTF-8 (with or without a byte-order mark) or, when they are not valid UTF-8, as
// Windows-1252, and go out in the form they came in, so that every byte survives a load and a
// save. Program texts cross as Windows-1252 bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

inline constexpr char16_t kLineEnd = u'\n';

enum class TextEncoding { utf8, utf8_mark, windows1252 };
enum class LineEndForm { lf, crlf, cr };

// How a plain file was written; a new buffer's is UTF-8 with line feeds.
struct PlainTextForm {
  TextEncoding encoding = TextEncoding::utf8;
  LineEndForm line_end = LineEndForm::lf;
  bool operator==(const PlainTextForm&) const = default;
};

struct DecodedText {
  std::u16string text;
  PlainTextForm form;
};

// A plain file's bytes as text: a final end-of-file mark (26) is dropped, zero bytes become
// blanks, and CR LF, a lone CR and a lone LF each become one line end (the first one found
// names the form the file is written back in). False, with nothing built, when the text would
// be longer than `limit` characters.
[[nodiscard]] bool decode_plain_text(std::string_view bytes, std::size_t limit, DecodedText& out);

struct EncodedText {
  std::string bytes;
  // The text held a character the file's encoding has no byte for, so it went out as UTF-8
  // (without a mark) rather than lose it.
  bool widened = false;
};
[[nodiscard]] EncodedText encode_plain_text(std::u16string_view text, PlainTextForm form);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
[[nodiscard]] std::string utf8_from_text(std::u16string_view text);

// A program's text: Windows-1252 bytes up to the first zero byte, each of CR LF, lone CR and
// lone LF one line end.
[[nodiscard]] std::u16string text_from_program(std::string_view bytes);
// The text for a program: Windows-1252 bytes, "?" for a character without one, each line end
// CR LF (as programs count it).
[[nodiscard]] std::string program_from_text(std::u16string_view text);

}  // namespace editor
