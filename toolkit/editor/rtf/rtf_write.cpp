// The Rich Text writer: a font table and a colour table of what the runs use, then each
// paragraph's format and its runs, each run in a group of its own.

#include <charconv>
#include <string>

#include "editor/rtf.h"
#include "services/windows1252.h"

namespace editor::rtf {
namespace {

// Turns a Document into one RTF string in two passes over its runs. The first pass fills the face
// and colour lists, so that both tables can stand in the header; the second writes the paragraphs
// and runs and looks the same values up again for their numbers. Both index_of overloads add what
// they do not find, so the two passes must use the same conditions and the same colour mask: a
// value first met in the second pass would get a number the written table lacks.
void number(std::string& out, int value) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Writes no delimiter after the number, so whatever the caller appends next must not be a digit:
// "f" and 2 give \f2, and a digit after it would be read as part of the number.
void word(std::string& out, std::string_view name, int value) {
  out += '\\';
  out += name;
  number(out, value);
}

void hex_byte(std::string& out, int byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[(byte >> 4) & 0xF];
  out += kHex[byte & 0xF];
}

// A name or text in the file's 8-bit form: what 1252 holds as \'hh, the rest as \uN.
void escaped(std::string& out, std::u16string_view text) {
  for (const char16_t c : text) {
    // These three are RTF syntax but lie inside the plain ASCII range, so they must be caught
    // before the test for that range.
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\t') {
      out += "\\tab ";
    } else if (c == kLineBreak) {
      out += "\\line ";
    } else if (c >= 0x20 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (const int byte = services::windows1252_byte(c); byte >= 0) {
      hex_byte(out, byte);
    } else {
      word(out, "u", c > 32767 ? static_cast<int>(c) - 65536 : static_cast<int>(c));
      out += '?';
    }
  }
}

int index_of(std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

// Numbers from 1, unlike the faces, because entry 0 of the colour table is the empty one: the
// first colour stored is 1.
int index_of(std::vector<int>& colours, int colour) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (colours[i] == colour) return static_cast<int>(i) + 1;
  }
  colours.push_back(colour);
  return static_cast<int>(colours.size());
}

}  // namespace

std::string write_rtf(const Document& document) {
  std::vector<std::string> faces;
  std::vector<int> colours;
  for (const Paragraph& p : document.paragraphs) {
    for (const Run& r : p.runs) {
      if (!r.format.face.empty()) (void)index_of(faces, r.format.face);
      // A negative colour means none is set; the mask leaves the 24 colour bits, so values that
      // differ only above them share an entry.
      if (r.format.colour >= 0) (void)index_of(colours, r.format.colour & 0xFFFFFF);
      if (r.format.back >= 0) (void)index_of(colours, r.format.back & 0xFFFFFF);
    }
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1";
  if (!faces.empty()) {
    out += "{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
      out += "{";
      word(out, "f", static_cast<int>(i));
      out += ' ';
      // The name's bytes as held: plain ones as they are, the rest (and the table's ';') in hex.
      for (const char c : faces[i]) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == ';' || c == '\\' || c == '{' || c == '}') {
          hex_byte(out, byte);
        } else {
          out += c;
        }
      }
      out += ";}";
    }
    out += "}";
  }
  if (!colours.empty()) {
    // The ';' right after the word closes the empty entry 0, the reader's default colour.
    out += "{\\colortbl;";
    for (const int c : colours) {
      // Red sits in the low byte: 0x0000FF gives \red255\green0\blue0.
      word(out, "red", c & 0xFF);
      word(out, "green", (c >> 8) & 0xFF);
      word(out, "blue", (c >> 16) & 0xFF);
      out += ';';
    }
    out += "}";
  }
  out += "\n";
  bool first = true;
  for (const Paragraph& p : document.paragraphs) {
    // Written between paragraphs only, so three paragraphs have two \par and no empty one follows
    // the last.
    if (!first) out += "\\par\n";
    first = false;
    out += "\\pard";
    out += p.alignment == 1 ? "\\qc" : p.alignment == 2 ? "\\qr" : "\\ql";
    if (p.bullet) out += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}";
    for (const Run& r : p.runs) {
      const RunFormat& f = r.format;
      // \plain resets the character format, so a run needs to name only what it sets itself.
      out += "{\\plain";
      if (!f.face.empty()) word(out, "f", index_of(faces, f.face));
      if (f.half_points > 0) word(out, "fs", f.half_points);
      if (f.bold) out += "\\b";
      if (f.italic) out += "\\i";
      if (f.underline) out += "\\ul";
      if (f.colour >= 0) word(out, "cf", index_of(colours, f.colour & 0xFFFFFF));
      if (f.back >= 0) word(out, "highlight", index_of(colours, f.back & 0xFFFFFF));
      // Ends the last control word and is swallowed by the reader. Without it the text "12" after
      // \fs20 would read as \fs2012.
      out += ' ';
      escaped(out, r.text);
      out += '}';
    }
  }
  out += "}\n";
  return out;
}

}  // namespace editor::rtf
