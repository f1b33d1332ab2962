#pragma once
// The nine built-in stroke fonts as constant data, generated at build time from the Hershey
// stroke data (toolkit/graphics/fontgen).

#include <array>

namespace graphics {

struct BuiltInStrokeFont {
  const char* name;
  float unitsPerWidth, unitsPerHeight, boxWidth, boxHeight;
  int codeBits;
  int flags;  // 1 line font, 2 has a glyph for code 128
  int proportional;
  const char* glyphs;
  int length;
  std::array<int, 96> low;   // codes 33-126, end, and the end of code 128 when it has one
  std::array<int, 96> high;  // codes 161-255 and the end
};

// In this order.
enum BuiltInFontIndex {
  kFontStandard = 0,
  kFontFixed,
  kFontFixedBold,
  kFontSwiss,
  kFontSwissBold,
  kFontRoman,
  kFontRomanBold,
  kFontSymbols,
  kFontSymbol,
};

extern const std::array<BuiltInStrokeFont, 9> kBuiltInStrokeFonts;

}  // namespace graphics
