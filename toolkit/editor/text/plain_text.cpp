// Plain texts of the editor: decoding and encoding files and program texts.

#include "editor/plain_text.h"

#include "services/windows1252.h"

namespace editor {
namespace {

// Length of the valid UTF-8 sequence at i, 0 when it is not one (overlong forms, surrogates
// and values past U+10FFFF are not).
std::size_t utf8_sequence(std::string_view bytes, std::size_t i, char32_t& value) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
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
    value = (value << 6) | (c & 0x3Fu);
  }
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

void append_utf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
    return;
  }
  c -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (c >> 10));
  out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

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

// Walks the characters of a UTF-16 text, pairs joined, lone surrogates as U+FFFD.
template <typename Visit>
void for_each_char(std::u16string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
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
  out = DecodedText{};
  if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);
  PlainTextForm form;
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
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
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
      if (!whole) return;
      if (c == kLineEnd) {
        out.bytes += end;
        return;
      }
      const int byte = services::windows1252_byte(c);
      if (byte < 0) whole = false;
      out.bytes += static_cast<char>(byte);
    });
    if (whole) return out;
    out.widened = true;
    form.encoding = TextEncoding::utf8;
    out.bytes.clear();
  }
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

std::u16string text_from_program(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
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
    out += byte < 0 ? '?' : static_cast<char>(byte);
  });
  return out;
}

}  // namespace editor
