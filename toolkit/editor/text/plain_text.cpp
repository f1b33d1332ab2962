// Plain texts of the editor: decoding and encoding files and program texts.

#include "editor/plain_text.h"

#include "services/utf8_text.h"
#include "services/windows1252.h"

namespace editor {
namespace {

using services::append_utf8;
using services::utf8_sequence;
using services::valid_utf8;

// Converts between bytes and the control's UTF-16 text. decode_plain_text notes the encoding and
// line end it finds in a PlainTextForm, and encode_plain_text takes that form to write the file
// back the same way; program texts have their own pair of functions with a fixed form. The three
// encoding functions walk the text through for_each_char, so a surrogate pair reaches them as one
// character.
void append_utf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
    return;
  }
  // U+1F600 becomes 0xF600 here: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200, give
  // 0xDE00.
  c -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (c >> 10));
  out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// Walks the characters of a UTF-16 text, pairs joined, lone surrogates as U+FFFD.
template <typename Visit>
void for_each_char(std::u16string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // The second half is used up; left in place, it would be visited again as a lone surrogate.
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    visit(c);
  }
}

std::string_view line_end_bytes(LineEndForm form) {
  switch (form) {
    case LineEndForm::crlf: return "\r\n";
    case LineEndForm::cr: return "\r";
    case LineEndForm::lf: break;
  }
  return "\n";
}

}  // namespace

bool decode_plain_text(std::string_view bytes, std::size_t limit, DecodedText& out) {
  // Cleared first, so a refusal leaves no text from an earlier call.
  out = DecodedText{};
  if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);
  PlainTextForm form;
  // Plain ASCII is valid UTF-8 as well, so such a file counts as UTF-8. The mark is taken off the
  // text here and put back by encode_plain_text.
  if (valid_utf8(bytes)) {
    form.encoding = TextEncoding::utf8;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
      form.encoding = TextEncoding::utf8_mark;
      bytes.remove_prefix(3);
    }
  } else {
    form.encoding = TextEncoding::windows1252;
  }
  const bool utf8 = form.encoding != TextEncoding::windows1252;
  // Counted first, so that a text over the limit is never built.
  std::size_t length = 0;
  char32_t value = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8 ? utf8_sequence(bytes, i, value) : 1;
    // Steps over the CR, and n, which is 1 for it, then steps over the LF, so the pair counts
    // once. This loop must count just as the building loop below appends.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    // A four-byte sequence lies above U+FFFF and takes two UTF-16 units, so the limit is measured
    // in units.
    length += n == 4 ? 2 : 1;
    i += n;
  }
  if (length > limit) return false;
  out.text.reserve(length);
  bool first_end = true;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      LineEndForm seen = bytes[i] == '\n' ? LineEndForm::lf : LineEndForm::cr;
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') seen = LineEndForm::crlf, ++i;
      // Later line ends do not change the form: "a\r\nb\n" is noted as CR LF.
      if (first_end) form.line_end = seen, first_end = false;
      out.text += kLineEnd;
      ++i;
      continue;
    }
    if (utf8) {
      i += utf8_sequence(bytes, i, value);
    } else {
      value = services::windows1252_char(static_cast<unsigned char>(bytes[i]));
      ++i;
    }
    append_utf16(out.text, value == 0 ? U' ' : value);
  }
  out.form = form;
  return true;
}

std::string utf8_from_text(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for_each_char(text, [&](char32_t c) { append_utf8(out, c); });
  return out;
}

EncodedText encode_plain_text(std::u16string_view text, PlainTextForm form) {
  EncodedText out;
  const std::string_view end = line_end_bytes(form.line_end);
  if (form.encoding == TextEncoding::windows1252) {
    out.bytes.reserve(text.size());
    bool whole = true;
    for_each_char(text, [&](char32_t c) {
      // for_each_char cannot be stopped, so after the first character without a byte the remaining
      // visits do nothing.
      if (!whole) return;
      if (c == kLineEnd) {
        out.bytes += end;
        return;
      }
      const int byte = services::windows1252_byte(c);
      if (byte < 0) whole = false;
      // For a negative value this appends a meaningless byte, which is harmless because everything
      // gathered is cleared below before the second attempt.
      out.bytes += static_cast<char>(byte);
    });
    if (whole) return out;
    out.widened = true;
    // Goes on into the UTF-8 path with the line end unchanged.
    form.encoding = TextEncoding::utf8;
    out.bytes.clear();
  }
  // Three more for a byte-order mark; characters beyond ASCII make the string grow past this.
  out.bytes.reserve(text.size() + 3);
  if (form.encoding == TextEncoding::utf8_mark) out.bytes += "\xEF\xBB\xBF";
  for_each_char(text, [&](char32_t c) {
    if (c == kLineEnd) {
      out.bytes += end;
    } else {
      append_utf8(out.bytes, c);
    }
  });
  return out;
}

// Windows-1252 holds no character above U+FFFF, so each byte gives at most one unit and the
// reserve is enough.
std::u16string text_from_program(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      // Skips the CR of a CR LF pair; the loop's own step then passes the LF, so the pair adds one
      // line end.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      out += kLineEnd;
    } else {
      out += services::windows1252_char(static_cast<unsigned char>(bytes[i]));
    }
  }
  return out;
}

std::string program_from_text(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for_each_char(text, [&](char32_t c) {
    if (c == kLineEnd) {
      out += "\r\n";
      return;
    }
    const int byte = services::windows1252_byte(c);
    // Pairs arrive joined, so a character above U+FFFF gives one "?", not two.
    out += byte < 0 ? '?' : static_cast<char>(byte);
  });
  return out;
}

}  // namespace editor
