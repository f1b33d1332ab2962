// Colour matching: the hue split with its tolerance, the nearest palette entry, the display
// slot of a palette number and the fill mode.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "graphics/colour_match.h"
#include "graphics/screen_driver.h"
#include "graphics/state.h"

namespace {

using graphics::RgbValue;
// Checks graphics colour matching against tables of hand-worked results. RgbToHls is tested first
// because Palette::set uses its output to place each entry as a cone point, and palette_nearest
// searches those points. The slot tests then map palette numbers to display slots, and the last
// test sets the shared graphics state directly before asking for the fill mode. Hues are tabled in
// degrees and multiplied by kDegree, since RgbToHls answers in radians.
constexpr float kDegree = 0.017453292f;

TEST(ColourMatch, RgbToHlsSplitsHueSaturationAndValue) {
  struct Case {
    int r, g, b;
    float hue_degrees, saturation, value;
  };
  // Red counts as largest first, so pure red lies at 360 degrees, not 0.
  const Case cases[] = {
      {255, 0, 0, 360.0f, 1.0f, 1.0f},   {0, 255, 0, 120.0f, 1.0f, 1.0f},
      {0, 0, 255, 240.0f, 1.0f, 1.0f},   {255, 255, 0, 60.0f, 1.0f, 1.0f},
      {255, 0, 255, 300.0f, 1.0f, 1.0f}, {0, 255, 255, 180.0f, 1.0f, 1.0f},
      {200, 100, 100, 360.0f, 0.5f, 200.0f / 255.0f},
      // Green 250 is largest, but red 245 lies within 0.039 of it and counts as largest.
      {245, 250, 0, 60.0f, 1.0f, 250.0f / 255.0f},
  };
  // With green as largest, the usual hue formula would put (245, 250, 0) at about 61.2 degrees.
  // The 1e-4 radian margin is about 0.006 degrees, so the expected 60 proves that red was chosen.
  for (const Case& c : cases) {
    float h = -1, s = -1, v = -1;
    graphics::RgbToHls(RgbValue(c.r, c.g, c.b), h, s, v);
    EXPECT_NEAR(h, c.hue_degrees * kDegree, 1e-4) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(s, c.saturation, 1e-6) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(v, c.value, 1e-6) << c.r << "," << c.g << "," << c.b;
  }
}

// Level 0 matters most here: black has no largest component to divide by, yet its saturation must
// still come out as 0.
TEST(ColourMatch, GreysHaveNoHueAndTheirLevelAsValue) {
  for (const int level : {0, 1, 128, 200, 255}) {
    // No valid result is negative, so an output left unwritten fails the checks.
    float h = -1, s = -1, v = -1;
    graphics::RgbToHls(RgbValue(level, level, level), h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(v, static_cast<float>(level) / 255.0f);
  }
}

// A small palette: entries with their cone points as the palette set-up computes them.
struct Palette {
  std::array<int, 256> rgb{};
  std::array<float, 256> x{}, y{}, v{};
  // Writes the colour and its cone point together, so the four arrays stay in step. Greys have
  // saturation 0 and lie on the axis, told apart only by v.
  void set(int i, int colour) {
    rgb[static_cast<std::size_t>(i)] = colour;
    float h = 0, s = 0, val = 0;
    graphics::RgbToHls(colour, h, s, val);
    x[static_cast<std::size_t>(i)] = std::cos(h) * s * val;
    y[static_cast<std::size_t>(i)] = std::sin(h) * s * val;
    v[static_cast<std::size_t>(i)] = val;
  }
  int nearest(int colour) const { return graphics::palette_nearest(colour, rgb, x, y, v); }
};

TEST(ColourMatch, PaletteNearestPrefersExactThenClosestLowestIndex) {
  Palette p;
  // Fills all entries first: an unset entry would be black at the origin, and index 0 would then
  // beat 13 for the dark grey below.
  for (int i = 0; i < 256; ++i) p.set(i, RgbValue(255, 255, 255));
  p.set(3, RgbValue(200, 0, 0));
  p.set(7, RgbValue(0, 0, 200));
  p.set(9, RgbValue(0, 0, 200));  // the same colour twice: the lower index answers
  p.set(12, RgbValue(0, 160, 0));
  p.set(13, RgbValue(0, 0, 0));
  EXPECT_EQ(p.nearest(RgbValue(0, 0, 200)), 7);
  EXPECT_EQ(p.nearest(RgbValue(255, 255, 255)), 0);
  EXPECT_EQ(p.nearest(RgbValue(220, 10, 0)), 3);
  EXPECT_EQ(p.nearest(RgbValue(20, 30, 230)), 7);
  EXPECT_EQ(p.nearest(RgbValue(10, 140, 20)), 12);
  EXPECT_EQ(p.nearest(RgbValue(20, 20, 20)), 13);
}

TEST(ColourMatch, StandardSlotsFollowTheHueOrder) {
  // The second eight slots are the first eight plus 8, so position 1 gives 4 and position 9 gives
  // 12.
  const int expected[16] = {0, 4, 6, 2, 3, 1, 5, 7, 8, 12, 14, 10, 11, 9, 13, 15};
  for (int position = 0; position < 16; ++position) {
    EXPECT_EQ(graphics::StandardColourSlot(position, 0), expected[position]) << position;
  }
  EXPECT_EQ(graphics::StandardColourSlot(-1, 0), -1);
  EXPECT_EQ(graphics::StandardColourSlot(16, 0), -1);
}

TEST(ColourMatch, DeviceIndexByPaletteSize) {
  struct Case {
    int index, palette_size, slot;
  };
  // Sizes 32 to 128 scale the index down: 100 of 32 gives 100 / 8 = 12, and 37 of 64 gives 37 / 4
  // = 9. At 256 an index past the end wraps, so 300 gives 44. A negative index stays -1.
  const Case cases[] = {
      {-1, 256, -1}, {0, 16, 0},    {0, 256, 0},  {17, 2, 1},    {200, 1, 1},
      {16, 16, 12},  {40, 16, 4},   {5, 16, 0},   {16, 8, 4},    {100, 4, 2},
      {100, 32, 12}, {255, 128, 127}, {37, 64, 9}, {255, 256, 255}, {300, 256, 44},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graphics::palette_device_index(c.index, c.palette_size), c.slot)
        << c.index << " of " << c.palette_size;
  }
}

TEST(ColourMatch, FillModeIsMixedOnlyForStyleThreeWithTwoColours) {
  graphics::GraphicsState& g = graphics::state();
  const graphics::GraphicsState saved = g;
  struct Case {
    int style, model, previous_number, current_number, previous_rgb, current_rgb, mode;
  };
  // Model 1 compares colour numbers and model 2 compares RGB values. The rows make the other pair
  // disagree: numbers 1 and 2 with equal RGB 5 are mixed under model 1, while equal RGB 7 is not
  // under model 2.
  const Case cases[] = {
      {4, 1, 1, 2, 0, 0, 4},       {3, 1, 1, 2, 5, 5, 3},       {3, 1, 2, 2, 5, 6, 4},
      {3, 2, -1, -1, 5, 6, 3},     {3, 2, 1, 2, 7, 7, 4},       {0, 2, -1, -1, 5, 6, 4},
  };
  for (const Case& c : cases) {
    g.fillStyle = c.style;
    g.colourModel = c.model;
    g.previousColour.colourNumber = c.previous_number;
    g.currentColour.colourNumber = c.current_number;
    g.previousColour.rgb = c.previous_rgb;
    g.currentColour.rgb = c.current_rgb;
    EXPECT_EQ(graphics::FillModeQuery(), c.mode) << c.style << " " << c.model;
  }
  // The state is shared by the whole process, so later tests would otherwise inherit these colours
  // and styles.
  g = saved;
}

}  // namespace
