#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

class Scales : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    describe_screen();
    graphics::WGrTextFont(105);
    graphics::IPgChartStart(6, 1, 10);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::draw_text))
      out.emplace_back(r->p.text.view().substr(0, static_cast<std::size_t>(r->p.ix[1])));
    return out;
  }
  // Device x of every tick of an x scale.
  std::vector<float> tick_xs() {
    std::vector<float> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::line)) out.push_back(r->p.x[1]);
    return out;
  }
};

TEST_F(Scales, LinearAndLogScalesTickAndLabel) {
  using S = std::vector<std::string>;
  const struct {
    const char* kind;
    float min, max;
    S texts;
    std::vector<float> ticks;
  } cases[] = {
      {"LIN", 0.0f, 100.0f, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"},
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"LIN", 0.0f, 0.5f, {"0", ".05", ".10", ".15", ".20", ".25", ".30", ".35", ".40", ".45", ".50"},
       {0, .05f, .1f, .15f, .2f, .25f, .3f, .35f, .4f, .45f, .5f}},
      {"LIN", -7.0f, 12.0f, {"-6", "-4", "-2", "0", "2", "4", "6", "8", "10", "12"},
       {-6, -4, -2, 0, 2, 4, 6, 8, 10, 12}},
      {"LIN", 0.0f, 1000000.0f,
       {"0", "1.0E+05", "2.0E+05", "3.0E+05", "4.0E+05", "5.0E+05", "6.0E+05", "7.0E+05",
        "8.0E+05", "9.0E+05", "1.0E+06"},
       {0, 1e5f, 2e5f, 3e5f, 4e5f, 5e5f, 6e5f, 7e5f, 8e5f, 9e5f, 1e6f}},
      {"LOG", 0.01f, 1000.0f, {"10", "-2", "10", "-1", "10", "0", "10", "1", "10", "2", "10", "3"},
       {.01f, .1f, 1, 10, 100, 1000}},  // six decades: no intermediate ticks
      {"LOG", 2.0f, 8.0f,
       {"2*10", "0", "3*10", "0", "4*10", "0", "5*10", "0", "6*10", "0", "7*10", "0", "8*10", "0"},
       {2, 3, 4, 5, 6, 7, 8}},  // no whole decade: the intermediate values at half ticks
  };
  for (const auto& c : cases) {
    graphics::IPgAxisKinds(c.kind);
    graphics::IPgChartUnits(c.min, 0.0f, c.max, 1.0f);
    rec().clear();
    graphics::IPgXScaleOptions("NT");
    EXPECT_EQ(texts(), c.texts) << c.min << ".." << c.max;
    const auto xs = tick_xs();
    ASSERT_EQ(xs.size(), c.ticks.size()) << c.min << ".." << c.max;
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], device_x(c.ticks[i]), 0.02f) << c.ticks[i];
  }
}

TEST_F(Scales, TicksStandOnTheZeroLineWhileNumbersStayBelow) {
  graphics::IPgChartUnits(0.0f, -50.0f, 10.0f, 50.0f);
  rec().clear();
  graphics::IPgXScaleOptions("NT");
  const auto ticks = rec().all(Device::screen, graphics::op::line);
  ASSERT_FALSE(ticks.empty());
  EXPECT_NEAR(ticks[0]->p.y[1], device_y(0.0f), 0.02f);
  const auto numbers = rec().all(Device::screen, graphics::op::draw_text);
  ASSERT_FALSE(numbers.empty());
  const float below = device_y(-50.0f);
  // Plot coordinates run upward: the numbers' reference line is below the chart area.
  for (const auto* r : numbers) EXPECT_LT(r->p.y[1], below);

  // A crossing moves the ticks there instead.
  graphics::IPgXAxisCrossing(1, 20.0f);
  rec().clear();
  graphics::IPgXScaleOptions("NT");
  EXPECT_NEAR(rec().all(Device::screen, graphics::op::line)[0]->p.y[1], device_y(20.0f), 0.02f);
}

TEST_F(Scales, OptionLettersChooseTicksAndNumbers) {
  graphics::IPgChartUnits(0.0f, 0.0f, 100.0f, 1.0f);
  const struct {
    const char* options;
    bool ticks, numbers;
    int direction;  // +1 outward (down from the axis), -1 inward, 0 both sides
  } cases[] = {{"NT", true, true, 1}, {"N", false, true, 1},  {"T", true, false, 1},
               {"I", true, false, -1}, {"", true, true, 1},   {"  ", true, true, 1},
               {"nb", true, true, 0},  {"BI", true, false, -1}, {"xyz", false, false, 1}};
  for (const auto& c : cases) {
    rec().clear();
    graphics::IPgXScaleOptions(c.options);
    const auto ticks = rec().all(Device::screen, graphics::op::line);
    EXPECT_EQ(!ticks.empty(), c.ticks) << c.options;
    EXPECT_EQ(rec().count(Device::screen, graphics::op::draw_text) > 0, c.numbers) << c.options;
    if (ticks.empty()) continue;
    const float axis = device_y(0.0f);
    const auto& t = ticks[0]->p;
    if (c.direction == 0) {
      EXPECT_NEAR((t.y[1] + t.y[2]) / 2.0f, axis, 0.02f) << c.options;
    } else {
      EXPECT_NEAR(t.y[1], axis, 0.02f) << c.options;
      EXPECT_EQ(t.y[2] < t.y[1], c.direction > 0) << c.options;
    }
  }
}

TEST_F(Scales, DrawingLeavesTheSettingsAsTheyWere) {
  graphics::IGrUnits(10.0f, 20.0f, 30.0f, 40.0f);
  graphics::WGrTextPlacement(0, 12.0f, 1);
  graphics::TextSizeUpdate(0.03f, 0.05f);
  const graphics::TextState before = graphics::text_state();
  graphics::IPgChartArea(0.45f, 0.1f, 0.55f, 0.9f);  // narrow: the numbers shrink while drawn
  graphics::IPgChartUnits(0.0f, 0.0f, 1000000.0f, 1.0f);
  graphics::IPgXNumberAngle(0.0f, 0.0f);
  graphics::IPgXScaleOptions("NT");
  graphics::IPgYScaleOptions("NT");
  EXPECT_FLOAT_EQ(gs().userX1, 10.0f);
  EXPECT_FLOAT_EQ(gs().userY2, 40.0f);
  EXPECT_EQ(graphics::text_state().justification, 0);
  EXPECT_EQ(graphics::text_state().stacking, 1);
  EXPECT_FLOAT_EQ(graphics::text_state().textAngle, before.textAngle);
  EXPECT_FLOAT_EQ(graphics::text_state().characterWidth, before.characterWidth);
  EXPECT_FLOAT_EQ(graphics::text_state().characterHeight, before.characterHeight);
}

TEST_F(Scales, LongNumbersOnADenseAxisShrinkToFitOneTickInterval) {
  graphics::TextSizeUpdate(0.02f, 0.04f);
  const float size = graphics::text_state().characterWidth;
  std::vector<float> widths;
  rec().on_op = [&](const graphics_test::Recorded& r) {
    if (r.op == graphics::op::draw_text && r.device == Device::screen)
      widths.push_back(graphics::text_state().characterWidth);
  };
  graphics::IPgChartUnits(0.0f, 0.0f, 1000000.0f, 1.0f);
  graphics::IPgChartArea(0.45f, 0.1f, 0.55f, 0.9f);  // 11 numbers of 7 characters in 0.1
  graphics::IPgXScaleOptions("NT");
  ASSERT_EQ(widths.size(), 11u);
  // Each number (7 characters) fits one tick interval, 0.01 of the area.
  EXPECT_NEAR(widths[0], 0.01f / 7.0f, 1e-5f);
  widths.clear();
  graphics::IPgChartArea(0.1f, 0.1f, 0.9f, 0.9f);
  graphics::IPgChartUnits(0.0f, 0.0f, 10.0f, 1.0f);  // short numbers with room: never enlarged
  graphics::IPgXScaleOptions("NT");
  ASSERT_FALSE(widths.empty());
  EXPECT_FLOAT_EQ(widths[0], size);
  rec().on_op = nullptr;
}

// With a least text size on the screen the dense axis's numbers shrink only down to it, and
// where they still do not fit one tick interval every second, third ... tick is labelled, so
// that each number has the room of the intervals up to the next, the last tick with the first
// where such a step reaches it; a least size of 0 lets them shrink as before.
TEST_F(Scales, NumbersHeldAtTheLeastTextSizeLabelFewerTicksFromEndToEnd) {
  graphics::TextSizeUpdate(0.02f, 0.04f);
  const float given = graphics::ScreenFontPixels();
  ASSERT_GT(given, 8.0f);
  const int least = static_cast<int>(given / 2.0f);
  std::vector<float> pixels, widths;
  rec().on_op = [&](const graphics_test::Recorded& r) {
    if (r.op != graphics::op::draw_text || r.device != Device::screen) return;
    pixels.push_back(graphics::ScreenFontPixels());
    widths.push_back(graphics::text_state().characterWidth);
  };
  graphics::ChartLeastTextSize(least);
  graphics::IPgChartUnits(0.0f, 0.0f, 1000000.0f, 1.0f);
  std::vector<std::size_t> counts;
  for (const float right : {0.55f, 0.6f, 0.65f, 0.7f, 0.8f, 0.9f, 1.0f}) {
    SCOPED_TRACE(right);
    rec().clear();
    pixels.clear();
    widths.clear();
    graphics::IPgChartArea(0.45f, 0.1f, right, 0.9f);  // 11 numbers of 7 characters
    graphics::IPgXScaleOptions("NT");
    const std::vector<std::string> held = texts();
    ASSERT_FALSE(pixels.empty());
    for (const float p : pixels) EXPECT_GE(std::lround(p), least);
    // Ticks 0 to 10 labelled every n: n divides the 10 intervals, the first and last labelled.
    ASSERT_GE(held.size(), 2u);
    counts.push_back(held.size());
    EXPECT_EQ(10u % (held.size() - 1), 0u) << held.size();
    EXPECT_EQ(held.front(), "0");
    // Each number's room: the intervals up to the next labelled tick hold it at its size.
    const float per_number = (right - 0.45f) / static_cast<float>(held.size() - 1);
    EXPECT_LE(graphics::GrTextWidth(held.back()) * widths.back(), per_number * 1.001f) << held.back();
  }
  // Fewer numbers on the narrower charts, more on the wider.
  EXPECT_LT(counts.front(), counts.back()) << ::testing::PrintToString(counts);

  rec().clear();
  pixels.clear();
  widths.clear();
  graphics::ChartLeastTextSize(0);
  graphics::TextSizeUpdate(0.02f, 0.04f);
  graphics::IPgChartArea(0.45f, 0.1f, 0.55f, 0.9f);
  graphics::IPgXScaleOptions("NT");
  EXPECT_EQ(texts().size(), 11u);
  ASSERT_FALSE(pixels.empty());
  EXPECT_LT(std::lround(pixels.front()), least);
  rec().on_op = nullptr;
}

// An axis given its decimals writes them while they tell its ticks apart and fit their
// intervals, shrunk or not; over a small range it takes the decimals its tick step needs, and
// numbers that would fit their interval only shrunk past reading take only the step's.
TEST_F(Scales, GivenDecimalsGiveWayToTheStepsWhereTheLabelsWouldNotRead) {
  using S = std::vector<std::string>;
  const struct {
    const char* what;
    int decimals;
    float min, max, left, right;
    S texts;
  } cases[] = {
      {"as given", 2, 0.0f, 3.5f, 0.1f, 0.9f, {"0", ".50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50"}},
      {"the step's, more", 2, 0.0f, 0.04f, 0.1f, 0.9f,
       {"0", ".005", ".010", ".015", ".020", ".025", ".030", ".035", ".040"}},
      {"as given, with room", 1, 100000.0f, 140000.0f, 0.1f, 0.9f,
       {"100000.0", "105000.0", "110000.0", "115000.0", "120000.0", "125000.0", "130000.0", "135000.0", "140000.0"}},
      // Labels that only shrink a little (to about nine and seven tenths of their size on
      // charts 0.13 and 0.10 of the width) keep the given decimals.
      {"as given, shrunk a little", 2, 0.0f, 3.5f, 0.45f, 0.58f, {"0", ".50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50"}},
      {"as given, shrunk more", 2, 0.0f, 3.5f, 0.45f, 0.55f, {"0", ".50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50"}},
      {"the step's, fewer, without room", 1, 100000.0f, 140000.0f, 0.45f, 0.55f,
       {"100000", "105000", "110000", "115000", "120000", "125000", "130000", "135000", "140000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec().clear();
    graphics::TextSizeUpdate(0.005f, 0.01f);  // nine numbers of eight characters: 0.36 of the width
    graphics::IPgScaleDecimals(c.decimals);
    graphics::IPgChartUnits(c.min, 0.0f, c.max, 1.0f);
    graphics::IPgChartArea(c.left, 0.1f, c.right, 0.9f);
    graphics::IPgXScaleOptions("NT");
    EXPECT_EQ(texts(), c.texts);
  }
  graphics::IPgScaleDecimals(-1);
}

TEST_F(Scales, NothingOnChartsWithoutTwoDimensionalScales) {
  for (int type : {12, 9}) {
    graphics::IPgChartStart(type, 1, 10);
    rec().clear();
    graphics::IPgXScaleOptions("NT");
    graphics::IPgYScaleOptions("NT");
    EXPECT_TRUE(rec().all(Device::screen, graphics::op::line).empty()) << type;
    EXPECT_TRUE(rec().all(Device::screen, graphics::op::draw_text).empty()) << type;
  }
}

}  // namespace
}  // namespace chart_test
