#pragma once
// The stroke font record, its glyph lookup and the decoder of the glyph code.
//
// A glyph is a run of the 56-character alphabet "0-9A-Za-t" (values 0-55): two characters make
// a point (x, then y, grid units, y up); any other character lifts the pen. The start tables
// hold 1-based positions in the glyph string: the low one for codes 33-126 and the end (and
// the end of code 128's glyph when the font has one), the high one for codes 161-255 and the
// end.

#include <array>
#include <span>
#include <string_view>

#include "services/fixed_text.h"

namespace graphics {

inline constexpr int kStrokeGlyphCapacity = 17000;
inline constexpr int kStrokePointBuffer = 150;

struct StrokeFont {
  services::FixedText<260> name = services::FixedText<260>::blank();
  float unitsPerWidth = 0.0f, unitsPerHeight = 0.0f;
  float boxWidth = 0.0f, boxHeight = 0.0f;
  int codeBits = 8;
  int singleLine = 0;
  int hasCode128 = 0;
  int proportional = 0;
  std::array<char, kStrokeGlyphCapacity> glyphs{};
  std::array<int, 96> lowStarts{};
  std::array<int, 96> highStarts{};
  int boldVariant = 0;
};

// The glyph string of a character code (0-255) in the font, by the font's code rules: codes
// 33-126 and 161-255 (unless codeBits is 7) their own glyph, 128 the glyph in code 127's place
// when the font has one; every other code none. Start entries that do not lie within the
// glyph string give an empty glyph: no position outside it is ever read.
[[nodiscard]] std::string_view stroke_glyph(const StrokeFont& font, int code);

// Decodes a glyph into strokes, calling stroke(xs, ys, n) for each one of at least two
// points (grid units). A stroke longer than the point buffer is cut there; the points after
// the cut up to the next pen lift are dropped. A lone last character is ignored.
template <class Body>
void stroke_glyph_decode(std::string_view glyph, Body stroke);

[[nodiscard]] int stroke_alphabet_value(char c);

template <class Body>
void stroke_glyph_decode(std::string_view glyph, Body stroke) {
  std::array<float, kStrokePointBuffer> xs{};
  std::array<float, kStrokePointBuffer> ys{};
  int n = 0;
  bool cut = false;
  const auto finish = [&] {
    if (n >= 2) stroke(std::span<const float>(xs.data(), static_cast<std::size_t>(n)),
                       std::span<const float>(ys.data(), static_cast<std::size_t>(n)));
    n = 0;
    cut = false;
  };
  std::size_t at = 0;
  while (at < glyph.size()) {
    const int x = stroke_alphabet_value(glyph[at]);
    if (x < 0) {
      finish();
      ++at;
      continue;
    }
    if (at + 1 >= glyph.size()) break;  // a lone last character
    const int y = stroke_alphabet_value(glyph[at + 1]);
    if (y < 0) {
      finish();
      at += 2;
      continue;
    }
    if (n < kStrokePointBuffer && !cut) {
      xs[static_cast<std::size_t>(n)] = static_cast<float>(x);
      ys[static_cast<std::size_t>(n)] = static_cast<float>(y);
      ++n;
    } else {
      cut = true;
    }
    at += 2;
  }
  finish();
}

}  // namespace graphics
