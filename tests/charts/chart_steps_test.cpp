/*
 * Checks the arithmetic behind the chart scales: where ticks and labels fall on linear, category
 * and logarithmic axes, how scale numbers are written, and how characters shrink to fit a length
 * or a cell. The linear and category tests go through two helpers that gather the output arguments
 * of one LinearScaleStep call into a Layout. Many tests walk a table of cases and name the failing
 * one in the message. Settings such as user ticks and decimals are not arguments: they are written
 * to the state behind cs() before the call that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart_fixture.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

namespace chart_test {
namespace {

// step2 and first2 are a second set of ticks. On a plain linear axis step2 equals step; with five
// categories on 0..10 it is 2.5 where step is 2.
struct Layout {
  float step = 0.0f, first = 0.0f, step2 = 0.0f, first2 = 0.0f;
  int count = 0, exponent = 0;
};

// axis is 1 for x, 2 for y and 3 for z. It matters even for equal ranges, since user ticks and the
// allowed step multipliers depend on it.
Layout linear(float min, float max, int axis = 1) {
  Layout l;
  graphics::LinearScaleStep(min, max, false, 0, axis, l.step, l.first, l.count, l.exponent, l.step2,
                            l.first2);
  return l;
}

Layout category(float min, float max, int categories) {
  Layout l;
  graphics::LinearScaleStep(min, max, true, categories, 1, l.step, l.first, l.count, l.exponent,
                            l.step2, l.first2);
  return l;
}

// Ticks are the multiples of the step inside the range, so first may lie above min: -7..12 with
// step 2 runs from -6 to 12, which is (12 + 6) / 2 + 1 = 10 ticks. The exponent is that of the
// larger magnitude, 12 giving 1 and 0.37 giving -1.
TEST_F(Charts, LinearStepsFirstTicksAndCounts) {
  const struct {
    float min, max, step, first;
    int count, exponent;
  } cases[] = {
      {0.0f, 100.0f, 10.0f, 0.0f, 11, 2},
      {0.0f, 0.5f, 0.05f, 0.0f, 11, -1},
      {-7.0f, 12.0f, 2.0f, -6.0f, 10, 1},
      {0.0f, 1000000.0f, 100000.0f, 0.0f, 11, 6},
      {0.0f, 10.0f, 1.0f, 0.0f, 11, 1},
      {3.0f, 97.0f, 10.0f, 10.0f, 9, 1},
      {-0.37f, -0.01f, 0.05f, -0.35f, 7, -1},
      {1.0f, 1000.0f, 100.0f, 100.0f, 10, 2},
  };
  for (const auto& c : cases) {
    const Layout l = linear(c.min, c.max);
    EXPECT_FLOAT_EQ(l.step, c.step) << c.min << ".." << c.max;
    // The tolerance follows the step because first is often 0, where a relative comparison would
    // reject the smallest rounding residue.
    EXPECT_NEAR(l.first, c.first, 1e-6f * std::fabs(c.step)) << c.min << ".." << c.max;
    EXPECT_EQ(l.count, c.count) << c.min << ".." << c.max;
    EXPECT_EQ(l.exponent, c.exponent) << c.min << ".." << c.max;
    EXPECT_FLOAT_EQ(l.step2, l.step);
  }
  // The z axis never takes the multiplier 1.
  EXPECT_FLOAT_EQ(linear(0.0f, 100.0f, 3).step, 20.0f);
}

// Ranges near the float limits, empty or not finite end the normalising loop and give
// bounded counts (every tick loop runs by a count).
TEST_F(Charts, LinearStepsOfExtremeRangesStayBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 1e-44 is a subnormal float, -3e38..3e38 has a width that overflows to infinity, and the last
  // range is only a few float spacings wide.
  const struct {
    float min, max;
  } cases[] = {{0.0f, 1e-44f}, {0.0f, 3e38f}, {-3e38f, 3e38f}, {5.0f, 5.0f}, {nan, 1.0f},
               {0.0f, std::numeric_limits<float>::infinity()}, {1e30f, 1e30f + 1e24f}};
  for (const auto& c : cases) {
    const Layout l = linear(c.min, c.max);
    EXPECT_GE(l.count, 0);
    EXPECT_LE(l.count, graphics::kChartTickLimit);
    // The smallest subnormal float is about 1.4e-45 and the largest float about 3.4e38, so these
    // bounds leave one decade to spare at either end.
    EXPECT_GE(l.exponent, -46);
    EXPECT_LE(l.exponent, 39);
  }
}

TEST_F(Charts, UserTickCountsUseOnlyTheValuesGiven) {
  cs().userTickCount[1] = 3;
  cs().userTicksX = {1.0f, 2.0f, 4.0f, 8.0f};
  EXPECT_EQ(linear(0.0f, 10.0f, 1).count, 3);
  // Asking for 10 ticks with four values given yields 4; the count above, 3, is below the number
  // of values and is taken as it is.
  cs().userTickCount[1] = 10;
  EXPECT_EQ(linear(0.0f, 10.0f, 1).count, 4);
  EXPECT_EQ(linear(0.0f, 10.0f, 2).count, 11) << "the y axis has no user ticks";
}

// Labels sit half a cell in from the edge. Up to 12 categories each gets one; 13 are thinned to 1,
// 3, ... 13, which makes 7, and 30 to 3, 8, ... 28, which makes 6, starting 2.5 cells in.
TEST_F(Charts, CategoryLabelsStandAtCellCentres) {
  const struct {
    int categories, count;
    float step, first;
  } cases[] = {
      {5, 5, 2.0f, 1.0f},      // cells of 2 on 0..10: every category
      {12, 12, 10.0f / 12.0f, 5.0f / 12.0f},
      {13, 7, 20.0f / 13.0f, 5.0f / 13.0f},     // every second category from the first
      {30, 6, 5.0f / 3.0f, 2.5f * 10.0f / 30.0f},  // every fifth from the third
      {1, 1, 10.0f, 5.0f},
  };
  for (const auto& c : cases) {
    const Layout l = category(0.0f, 10.0f, c.categories);
    EXPECT_EQ(l.count, c.count) << c.categories;
    EXPECT_FLOAT_EQ(l.step, c.step) << c.categories;
    EXPECT_FLOAT_EQ(l.first, c.first) << c.categories;
    EXPECT_EQ(l.exponent, 1);
  }
  // The second set runs from edge to edge instead: 10 / (5 - 1) = 2.5 from 0, with the fifth
  // category at 10.
  const Layout spread = category(0.0f, 10.0f, 5);
  EXPECT_FLOAT_EQ(spread.step2, 2.5f);
  EXPECT_FLOAT_EQ(spread.first2, 0.0f);
}

// The ends returned may lie a decade outside the range, as 0.01 gives -3. Signs are dropped, so
// -100..0.5 runs downwards and its decade count is negative.
TEST_F(Charts, LogDecades) {
  const struct {
    float min, max;
    int step, decades, first, last;
  } cases[] = {
      {0.01f, 1000.0f, 1, 6, -3, 3},
      {1.0f, 1000.0f, 1, 4, -1, 3},
      {2.0f, 8.0f, 1, 0, 0, 0},
      {0.0f, 1e38f, 8, 77, -38, 38},  // 0 counts as 1e-38: at most 10 labelled decades
      {-100.0f, 0.5f, 1, -2, 1, -1},  // magnitudes 100 down to 0.5: no decade inside
  };
  for (const auto& c : cases) {
    int step = 0, decades = 0, first = 0, last = 0;
    graphics::LogDecadeRange(c.min, c.max, step, decades, first, last);
    EXPECT_EQ(step, c.step) << c.min << ".." << c.max;
    EXPECT_EQ(decades, c.decades) << c.min << ".." << c.max;
    EXPECT_EQ(first, c.first) << c.min << ".." << c.max;
    EXPECT_EQ(last, c.last) << c.min << ".." << c.max;
  }
}

// The exponent belongs to the axis, not to the value, and with 6 or -7 the text takes the E form.
// Decimals of -1 leave the number of digits to the function; 0 or more fixes it, in the E form for
// the mantissa.
TEST_F(Charts, ScaleNumberTexts) {
  const struct {
    float value;
    int exponent, decimals;
    bool extra;
    const char* text;
  } cases[] = {
      {0.0f, 2, -1, false, "0"},
      {0.05f, -1, -1, false, ".05"},
      {0.1f, -1, -1, false, ".10"},
      {0.5f, -1, -1, false, ".50"},
      {-0.5f, -1, -1, false, "-.50"},
      {2.0f, 0, -1, false, "2"},
      {2.0f, 0, 1, false, "2.0"},
      {2.0f, 0, 2, false, "2.00"},
      {50.0f, 2, -1, false, "50"},
      {-60.0f, 2, 0, false, "-60"},
      {12.5f, 2, 3, false, "12.500"},
      {100000.0f, 6, -1, false, "1.0E+05"},
      {1000000.0f, 6, 2, false, "1.00E+06"},
      {1.5e-7f, -7, -1, false, "1.5E-07"},
      {0.05f, -1, -1, true, ".05"},
      {0.25f, -1, -1, true, ".25"},
      {3e9f, 2, -1, false, "*********"},  // beyond the integer field: asterisks, no overflow
  };
  for (const auto& c : cases) {
    cs().decimals = c.decimals;
    EXPECT_EQ(std::string(graphics::ScaleNumberText(c.value, c.exponent, c.extra)), c.text)
        << c.value << " n=" << c.exponent << " decimals=" << c.decimals;
  }
}

TEST_F(Charts, TextFittingShrinksButNeverEnlarges) {
  graphics::IGrTextAttribute(3, 0);
  graphics::TextSizeUpdate(0.02f, 0.04f);
  // A reference, so that each check below sees the size left by the latest call.
  const auto& t = graphics::text_state();
  graphics::TextFitLength(0.5f, 0);
  EXPECT_FLOAT_EQ(t.characterWidth, 0.02f);
  graphics::TextFitLength(0.01f, 0);
  EXPECT_FLOAT_EQ(t.characterWidth, 0.01f);
  EXPECT_FLOAT_EQ(t.characterHeight, 0.02f);
  // Fits build on the present size: with 1 the height is fitted, 0.02 to 0.01, and the width
  // halves with it.
  graphics::TextFitLength(0.01f, 1);
  EXPECT_FLOAT_EQ(t.characterWidth, 0.005f);
  EXPECT_FLOAT_EQ(t.characterHeight, 0.01f);

  graphics::TextSizeUpdate(0.02f, 0.04f);
  // The ratios are 0.02 / 0.01 = 2 and 0.04 / 0.01 = 4; dividing both sizes by 4 keeps the
  // proportions.
  graphics::TextFitCell(0.01f, 0.01f);  // both too large: the larger ratio
  EXPECT_FLOAT_EQ(t.characterWidth, 0.005f);
  EXPECT_FLOAT_EQ(t.characterHeight, 0.01f);
  graphics::TextSizeUpdate(0.02f, 0.04f);
  graphics::TextFitCell(0.01f, 1.0f);  // only the width
  EXPECT_FLOAT_EQ(t.characterWidth, 0.01f);
  EXPECT_FLOAT_EQ(t.characterHeight, 0.02f);
  graphics::TextSizeUpdate(0.02f, 0.04f);
  graphics::TextFitCell(1.0f, 1.0f);
  // A cell without positive size leaves the characters as they are.
  graphics::TextFitCell(0.0f, -1.0f);
  EXPECT_FLOAT_EQ(t.characterWidth, 0.02f);
}

}  // namespace
}  // namespace chart_test
