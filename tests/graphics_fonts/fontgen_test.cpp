// The Hershey converter: reading .jhf files, the checks that fail the build, outlines.

#include <gtest/gtest.h>

#include <string>

#include "fontgen/stroke_fontgen.h"

namespace {

using fontgen::BuiltFont;
using fontgen::FontDesign;
using fontgen::FontSpec;

// The number after the glyph's index counts character pairs, including the two side bearings: 9 is
// "MW" plus eight pairs, one of them the pen lift " R". The line break inside the second glyph is
// not part of its data.
TEST(Jhf, ReadsStrokesPenLiftsAndGlyphsRunningOverLines) {
  // "!" of simplex Roman: a bar and a dot; the second glyph continues on the next line.
  const std::string text =
      "  714  9MWRFRT RRYQZR[SZRY\n"
      "  717  6JZNFNM\n"
      " RVFVM\n";
  const fontgen::JhfFile f = fontgen::parse_jhf(text, "x.jhf");
  ASSERT_EQ(f.error, "");
  ASSERT_EQ(f.glyphs.size(), 2u);
  ASSERT_EQ(f.glyphs[0].size(), 2u);
  EXPECT_EQ(f.glyphs[0][0].size(), 2u);
  // Coordinates are distances from the letter R: F lies 12 characters before it, giving -12, and
  // the V checked below lies 4 after it.
  EXPECT_DOUBLE_EQ(f.glyphs[0][0][0].y, -12.0);
  EXPECT_EQ(f.glyphs[0][1].size(), 5u);
  ASSERT_EQ(f.glyphs[1].size(), 2u);
  EXPECT_DOUBLE_EQ(f.glyphs[1][1][0].x, 4.0);
}

TEST(Jhf, MalformedFilesNameFileAndLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"  714  9MWRFRT RRYQZR[SZRY\n  715 x1JZ\n", "bad.jhf:2: pair count is not a positive number"},
      {"  714  6MWRFRT\n", "bad.jhf:1: coordinate text does not hold the counted pairs"},
      {"  714  2MWR\x7f\n", "bad.jhf:1: coordinate character outside ! to ~"},
      {"\n\n  71\n", "bad.jhf:3: glyph header shorter than 10 characters"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fontgen::parse_jhf(c.text, "bad.jhf").error, c.error) << c.text;
  }
}

// The closing edge from the last point to the first is implied, so the first point is not
// repeated. In the bow tie the edges (0, 0)-(4, 4) and (4, 0)-(0, 4) cross at (2, 2).
TEST(Outlines, SimplePolygonsAreTold) {
  const struct {
    std::vector<std::array<int, 2>> points;
    bool simple;
  } cases[] = {
      {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true},
      {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}, false},                  // bow tie
      {{{0, 0}, {4, 0}, {2, 0}, {2, 3}}, false},                  // turns back along an edge
      {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, false},          // a vertex touches an edge
      {{{0, 0}, {2, 0}, {4, 0}}, false},                          // no area
      {{{0, 0}, {4, 0}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(fontgen::polygon_simple(c.points), c.simple);
}

// Puts the design's origin at (27, 27), written "RR", in a grid of 0 to 55. With flags 0 the
// strokes are outlines drawn around the centre line at the pen's width.
FontSpec small_outline_spec() {
  FontSpec s;
  s.name = "test.chr";
  s.flags = 0;
  s.pen = 1.5;
  s.reference_hy = 0.0;
  s.reference_gy = 27.0;
  s.ky = 1.0;
  s.x_centre = 27.0;
  s.x_min = 0;
  s.x_max = 55;
  s.y_min = 0;
  s.y_max = 55;
  s.lift = 'v';
  return s;
}

TEST(Outlines, CentreLinesBecomeSimpleOutlinesEvenWhereTheyCrossThemselves) {
  FontDesign design;
  // A figure eight: the centre line crosses itself in the middle.
  design.strokes['8'] = {{{-6, -8}, {6, 8}, {6, -8}, {-6, 8}, {-6, -8}}};
  // A single point: a square dot.
  design.strokes['.'] = {{{0, 0}}};
  const BuiltFont font = fontgen::encode_font(small_outline_spec(), design);
  EXPECT_EQ(font.error, "");
  EXPECT_EQ(fontgen::check_font(font), "");
  // Glyph starts are indexed by code minus 33 and count from 1, so the start is lowered by one for
  // substr, and the length is the next code's start minus this one's.
  const std::string eight = font.glyphs.substr(static_cast<std::size_t>(font.low['8' - 33] - 1),
                                               static_cast<std::size_t>(font.low['8' - 32] - font.low['8' - 33]));
  EXPECT_NE(eight.find('v'), std::string::npos) << "split into more than one outline";
  // The next start lies further on, so the dot was given some glyph text and did not vanish for
  // want of length.
  EXPECT_GT(font.low['.' - 32], font.low['.' - 33]);
}

// Both points round to the origin cell (27, 27), "RR". They must not be merged, so that the stroke
// remains a line with two ends.
TEST(Outlines, ALineFontDotKeepsTwoPoints) {
  FontSpec s = small_outline_spec();
  s.flags = 1;
  s.pen = 0.0;
  s.lift = 'u';
  FontDesign design;
  design.strokes['.'] = {{{0.1, 0.1}, {0.2, 0.0}}};
  const BuiltFont font = fontgen::encode_font(s, design);
  ASSERT_EQ(font.error, "");
  EXPECT_EQ(font.glyphs, "RRRR");
}

// Gives the whole text to code 33 and leaves the other codes empty, since their start and end are
// the same. The default flags make a line font, for which outlines are not tested for simplicity.
BuiltFont font_with_glyph(const std::string& glyph, int flags = 1) {
  BuiltFont f;
  f.spec = small_outline_spec();
  f.spec.flags = flags;
  // Lowered from 55 so that a character the encoding can express, such as "t" for 55, falls
  // outside the range.
  f.spec.x_max = 40;
  f.glyphs = glyph;
  for (int i = 0; i < 96; ++i) {
    f.low[static_cast<std::size_t>(i)] = i == 0 ? 1 : static_cast<int>(glyph.size()) + 1;
    f.high[static_cast<std::size_t>(i)] = static_cast<int>(glyph.size()) + 1;
  }
  return f;
}

TEST(Checks, EveryLimitFailsNamingFontAndCode) {
  std::string long_stroke;
  for (int i = 0; i < 101; ++i) long_stroke += (i % 2 == 0) ? "11" : "22";
  EXPECT_EQ(fontgen::check_font(font_with_glyph(long_stroke)),
            "font test.chr, code 33: stroke of more than 100 points");
  EXPECT_EQ(fontgen::check_font(font_with_glyph("00t0")),
            "font test.chr, code 33: point off the font's range");
  // The same bow tie as in the polygon test; flags 0 is needed for the outline check to apply.
  EXPECT_EQ(fontgen::check_font(font_with_glyph("00444004", 0)), "font test.chr, code 33: outline not simple");
  EXPECT_EQ(fontgen::check_font(font_with_glyph("0011")), "");

  // Short two-point strokes keep clear of the 100-point limit, so only the total length is at
  // fault. Five characters at a time, the text ends at 17005.
  std::string huge;
  while (huge.size() < 17004) huge += "0011u";
  EXPECT_EQ(fontgen::check_font(font_with_glyph(huge)),
            "font test.chr, code 33: glyph data beyond 17000 characters");

  // Code 33 keeps a valid glyph, characters 1 to 4, while code 34 would run backwards from 5 to 3,
  // so the error names code 34.
  BuiltFont unsorted = font_with_glyph("00110011");
  unsorted.low[1] = 5;
  unsorted.low[2] = 3;
  EXPECT_EQ(fontgen::check_font(unsorted), "font test.chr, code 34: start table not sorted");
}

}  // namespace
