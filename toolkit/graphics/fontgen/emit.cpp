// The generated C++ source of the built-in font table, and the acknowledgements notice.

#include <charconv>
#include <string>

#include "fontgen/stroke_fontgen.h"

namespace fontgen {
namespace {

std::string number(int v) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, v);
  return std::string(digits, result.ptr);
}

// A float as C++ source; the metrics are short decimals, written with enough digits.
std::string real(float v) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, v);
  std::string out(digits, result.ptr);
  if (out.find('.') == std::string::npos && out.find('e') == std::string::npos) out += ".0";
  return out + "f";
}

std::string table(const std::array<int, 96>& t) {
  std::string out = "{";
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i % 16 == 0) out += "\n     ";
    out += ' ';
    out += number(t[i]);
    out += ',';
  }
  return out + "}";
}

}  // namespace

std::string emit_cpp(const std::vector<BuiltFont>& fonts) {
  std::string out =
      "// Generated at build time by fundara_fontgen from the Hershey stroke data. Do not edit.\n"
      "#include \"graphics/stroke_font_data.h\"\n\n"
      "namespace graphics {\n"
      "namespace {\n\n";
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    const BuiltFont& font = fonts[f];
    out += "constexpr char kGlyphs" + number(static_cast<int>(f)) + "[] =";
    const std::string& g = font.glyphs;
    if (g.empty()) out += "\n    \"\"";
    for (std::size_t at = 0; at < g.size(); at += 96) {
      out += "\n    \"" + g.substr(at, 96) + "\"";
    }
    out += ";\n\n";
  }
  out += "}  // namespace\n\nconst std::array<BuiltInStrokeFont, 9> kBuiltInStrokeFonts{{\n";
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    const BuiltFont& font = fonts[f];
    const FontSpec& s = font.spec;
    out += "    {\"" + s.name + "\", " + real(s.units_per_width) + ", " + real(s.units_per_height) +
           ", " + real(s.box_width) + ", " + real(s.box_height) + ", " + number(s.code_bits) + ", " +
           number(s.flags) + ", " + number(s.proportional) + ", kGlyphs" +
           number(static_cast<int>(f)) + ", " + number(static_cast<int>(font.glyphs.size())) +
           ",\n     " + table(font.low) + ",\n     " + table(font.high) + "},\n";
  }
  out += "}};\n\n}  // namespace graphics\n";
  return out;
}

std::string notice_text(std::string_view copyright) {
  std::string out =
      "The built-in stroke fonts are converted from the Hershey font data. As its distribution\n"
      "asks, its acknowledgements travel with it:\n\n";
  const std::size_t start = copyright.find("- The Hershey Fonts were originally");
  const std::size_t end = copyright.find("2. The font data");
  if (start == std::string_view::npos || end == std::string_view::npos || end < start) return {};
  std::string_view block = copyright.substr(start, end - start);
  // Lines of the block, without the copyright file's indentation.
  while (!block.empty()) {
    std::size_t eol = block.find('\n');
    if (eol == std::string_view::npos) eol = block.size();
    std::string_view line = block.substr(0, eol);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty()) {
      out += line.front() == '-' ? "" : "    ";
      out += line;
      out += '\n';
    }
    block.remove_prefix(std::min(block.size(), eol + 1));
  }
  return out;
}

}  // namespace fontgen
