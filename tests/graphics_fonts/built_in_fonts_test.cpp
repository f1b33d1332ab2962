// The nine built-in stroke fonts as the program carries them, decoded at run time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fontgen/stroke_fontgen.h"
#include "graphics/stroke_font.h"
#include "graphics/stroke_font_data.h"

namespace {

using graphics::kBuiltInStrokeFonts;
using graphics::StrokeFont;

// The record as the installer fills it.
StrokeFont record_of(const graphics::BuiltInStrokeFont& f) {
  // Unpacks the flags on the way: bit 0 marks a single-line font, bit 1 a glyph at code 128, so a
  // flags value of 3 sets both fields to 1. The glyph text is copied by its stated length, which
  // must fit the record's glyph array.
  StrokeFont s;
  s.name.assign(f.name);
  s.unitsPerWidth = f.unitsPerWidth;
  s.unitsPerHeight = f.unitsPerHeight;
  s.boxWidth = f.boxWidth;
  s.boxHeight = f.boxHeight;
  s.codeBits = f.codeBits;
  s.singleLine = f.flags & 1;
  s.hasCode128 = (f.flags & 2) != 0 ? 1 : 0;
  s.proportional = f.proportional;
  std::copy(f.glyphs, f.glyphs + f.length, s.glyphs.begin());
  s.lowStarts = f.low;
  s.highStarts = f.high;
  return s;
}

// Both ends of each range are allowed values.
struct Range {
  int x_min, x_max, y_min, y_max;
};

// The six fonts without a case of their own share the default range.
Range range_of(int index) {
  switch (index) {
    case graphics::kFontStandard: return {0, 6, 0, 11};
    case graphics::kFontSymbols: return {0, 35, 0, 35};
    case graphics::kFontSymbol: return {0, 55, 4, 55};
    default: return {2, 52, 1, 55};
  }
}

std::vector<std::vector<std::array<int, 2>>> strokes_of(const StrokeFont& f, int code) {
  std::vector<std::vector<std::array<int, 2>>> out;
  // Each callback delivers one stroke as views of its x and y values, so the points are copied out
  // to outlive the call. The casts to int lose nothing, because a coordinate is a single character
  // of the glyph text and so a whole number. A code without a glyph leaves the result empty.
  graphics::stroke_glyph_decode(graphics::stroke_glyph(f, code),
                                [&](std::span<const float> xs, std::span<const float> ys) {
                                  std::vector<std::array<int, 2>> s;
                                  for (std::size_t i = 0; i < xs.size(); ++i) {
                                    s.push_back({static_cast<int>(xs[i]), static_cast<int>(ys[i])});
                                  }
                                  out.push_back(s);
                                });
  return out;
}

TEST(BuiltInFonts, EveryFontMeetsItsLimitsDecodedAtRunTime) {
  const char* names[] = {"standard.chr", "fixed.chr", "fixedbld.chr", "swiss.chr", "swissbld.chr",
                         "roman.chr", "romanbld.chr", "symbols.chr", "symbol.chr"};
  for (int i = 0; i < 9; ++i) {
    const auto& built = kBuiltInStrokeFonts[static_cast<std::size_t>(i)];
    SCOPED_TRACE(built.name);
    EXPECT_STREQ(built.name, names[i]);
    // This has to come before record_of: a failed assertion leaves the test, so an overlong entry
    // is not copied into the record.
    ASSERT_LE(built.length, graphics::kStrokeGlyphCapacity);
    // Start positions count from 1, and a glyph ends where the next one starts. The last entry
    // closes code 255, so it lies one past the final character.
    EXPECT_EQ(built.high[95], built.length + 1);
    const StrokeFont f = record_of(built);
    const Range r = range_of(i);
    int glyphs = 0;
    // Codes that no font draws, such as the control codes, are decoded too; they may yield no
    // strokes and are then simply not counted.
    for (int code = 0; code <= 255; ++code) {
      const auto strokes = strokes_of(f, code);
      if (!strokes.empty()) ++glyphs;
      for (const auto& s : strokes) {
        ASSERT_LE(s.size(), 100u) << code;
        for (const auto& p : s) {
          ASSERT_TRUE(p[0] >= r.x_min && p[0] <= r.x_max && p[1] >= r.y_min && p[1] <= r.y_max)
              << "code " << code;
        }
        // Strokes of a single-line font are open paths, often of only two points, which
        // polygon_simple rejects. In the other fonts each stroke is a closed outline and must not
        // touch or cross itself.
        if (f.singleLine == 0) {
          EXPECT_TRUE(fontgen::polygon_simple(s)) << "code " << code;
        }
      }
    }
    EXPECT_GT(glyphs, 120);
  }
}

TEST(BuiltInFonts, TheGivenGlyphsAreKeptAsGiven) {
  const StrokeFont standard = record_of(kBuiltInStrokeFonts[graphics::kFontStandard]);
  // Two characters make a point, x then y, with 0-9 for 0 to 9 and A onwards for 10 upwards. "3B"
  // is therefore (3, 11), the tip of the letter, and "u" lifts the pen before the crossbar "1555".
  EXPECT_EQ(graphics::stroke_glyph(standard, 'A'), "023B62u1555");
  const auto a = strokes_of(standard, 'A');
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], (std::vector<std::array<int, 2>>{{0, 2}, {3, 11}, {6, 2}}));
  EXPECT_EQ(a[1], (std::vector<std::array<int, 2>>{{1, 5}, {5, 5}}));
  const StrokeFont symbol = record_of(kBuiltInStrokeFonts[graphics::kFontSymbol]);
  EXPECT_EQ(graphics::stroke_glyph(symbol, '!'), "QGQFSDTDVFVGTISIvSMTMVdVgTiSiQgQd");
  // Lower-case letters carry on after Z = 35, so f is 41 and "fEfG" gives (41, 14), (41, 16). The
  // highest coordinate, 55, is "t", which leaves "u" and "v" free as pen lifts; the decoder takes
  // either one.
  EXPECT_EQ(graphics::stroke_glyph(symbol, 177), "fEfGEGEEvQTQJTJTTfTfVTVTgQgQVEVET");
  const auto pm = strokes_of(symbol, 177);
  ASSERT_EQ(pm.size(), 2u);
  EXPECT_EQ(pm[0], (std::vector<std::array<int, 2>>{{41, 14}, {41, 16}, {14, 16}, {14, 14}}));
  // The 24 characters after the "v" make 12 points, the outline of the plus.
  EXPECT_EQ(pm[1].size(), 12u);
}

TEST(BuiltInFonts, CodeCoverageAndTheSymbolLayout) {
  // Every font draws every code of 33-126 and 161-255; the Latin fonts also carry 1252's euro
  // at 128, the two symbol fonts nothing there.
  for (std::size_t i = 0; i < kBuiltInStrokeFonts.size(); ++i) {
    const StrokeFont f = record_of(kBuiltInStrokeFonts[i]);
    SCOPED_TRACE(kBuiltInStrokeFonts[i].name);
    for (int code = 33; code <= 255; ++code) {
      // Codes 127 to 160 are passed over here; 128 has its own check below.
      if (code > 126 && code < 161) continue;
      EXPECT_FALSE(graphics::stroke_glyph(f, code).empty()) << code;
    }
    // The Latin fonts must stay next to each other in the table for this range test to hold.
    const bool latin = static_cast<int>(i) >= graphics::kFontStandard && static_cast<int>(i) <= graphics::kFontRomanBold;
    EXPECT_EQ(f.hasCode128, latin ? 1 : 0);
    EXPECT_EQ(graphics::stroke_glyph(f, 128).empty(), !latin);
  }
  // Greek by letter: "q" is theta (the same form as the theta symbol at "J"), not eta ("h").
  const StrokeFont symbol = record_of(kBuiltInStrokeFonts[graphics::kFontSymbol]);
  // The encoded text is compared, so the two glyphs must match character for character, not just
  // look alike.
  EXPECT_EQ(graphics::stroke_glyph(symbol, 'q'), graphics::stroke_glyph(symbol, 'J'));
  EXPECT_NE(graphics::stroke_glyph(symbol, 'q'), graphics::stroke_glyph(symbol, 'h'));
  EXPECT_NE(graphics::stroke_glyph(symbol, 'b'), graphics::stroke_glyph(symbol, 'B'));
}

// The converter, run on the package's data, makes exactly the fonts the program carries.
TEST(BuiltInFonts, TheConverterMakesTheCarriedFonts) {
  fontgen::Sources sources;
  for (const std::string& name : fontgen::source_names()) {
    const std::string path = std::string(FUNDARA_HERSHEY_DIR) + "/" + name + ".jhf";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr) << path;
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    // Closed before the parse result is asserted, so a malformed file does not leave the handle
    // open when the test returns early.
    std::fclose(file);
    // The path is passed along only to appear in the error text.
    sources[name] = fontgen::parse_jhf(text, path);
    ASSERT_EQ(sources[name].error, "");
  }
  const auto fonts = fontgen::build_all(sources);
  // Asserted because the loop below indexes nine entries, and build_all must return them in the
  // order of the built-in table.
  ASSERT_EQ(fonts.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(fonts[i].error, "");
    // The carried text is taken by its length, without relying on a terminating null.
    EXPECT_EQ(fonts[i].glyphs, std::string(kBuiltInStrokeFonts[i].glyphs, static_cast<std::size_t>(kBuiltInStrokeFonts[i].length)));
  }
}

TEST(Decoder, NeverReadsOutsideTheGlyphAndCutsAtTheBuffer) {
  StrokeFont f;
  const std::string g = "0011223";  // an odd last character
  std::copy(g.begin(), g.end(), f.glyphs.begin());
  // With every start at 1, a glyph's start and end coincide and it is empty, until the lines below
  // change single entries.
  f.lowStarts.fill(1);
  // Code 33 runs from low[0] to low[1], here 1 to 8, which is all seven characters: three points,
  // and the unpaired "3" is dropped.
  f.lowStarts[1] = static_cast<int>(g.size()) + 1;  // code 33
  f.lowStarts[2] = -5;                              // code 34: before the string
  f.lowStarts[3] = 40000;                           // code 35, 36: beyond the record
  f.highStarts.fill(1);
  const auto s = strokes_of(f, 33);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].size(), 3u);
  // Each bad entry is the end of one code and the start of the next: code 34 runs from 8 to -5,
  // code 35 from -5 to 40000 and code 36 from 40000 to 1. All three must come back empty.
  EXPECT_TRUE(graphics::stroke_glyph(f, 34).empty());
  EXPECT_TRUE(graphics::stroke_glyph(f, 35).empty());
  EXPECT_TRUE(graphics::stroke_glyph(f, 36).empty());

  std::string longer;
  // One stroke of 200 points, more than the decoder passes on at once.
  for (int i = 0; i < 200; ++i) longer += "11";
  longer += "u2233";
  int strokes = 0;
  std::size_t first = 0;
  graphics::stroke_glyph_decode(longer, [&](std::span<const float> xs, std::span<const float>) {
    if (strokes++ == 0) first = xs.size();
  });
  // The points beyond the buffer are dropped rather than delivered as a further stroke, and
  // decoding picks up again after the "u", so the count stays at two.
  EXPECT_EQ(strokes, 2);
  EXPECT_EQ(first, static_cast<std::size_t>(graphics::kStrokePointBuffer));
}

}  // namespace
