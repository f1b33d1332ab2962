/*
 * Checks where the axis draw calls put grid lines on the screen, the pen they use, and what the
 * axis setters store. The drawing tests set up the chart first, clear the recorder, draw one axis
 * and then read the recorded line operations, so output from the setup calls cannot enter the
 * counts. The recorder holds device positions, so expected chart values are mapped to the device
 * before they are compared. The last test draws nothing and reads the stored chart state instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart_fixture.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

class Grid : public Charts {
 protected:
  // The chart value of every grid line drawn since the last clear, read back from the
  // device positions of the recorded lines.
  std::vector<float> lines(bool x_axis) {
    std::vector<float> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::line)) {
      // A grid line keeps one coordinate along its whole length, so its first end is enough to
      // place it.
      const float d = x_axis ? r->p.x[1] : r->p.y[1];
      out.push_back(d);
    }
    return out;
  }
  void expect_x_lines(const std::vector<float>& values) {
    const auto got = lines(true);
    // The sizes must match before the loop, which indexes got by the positions in values.
    ASSERT_EQ(got.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(got[i], device_x(values[i]), 0.01f) << values[i];
  }
};

TEST_F(Grid, NoLineOnTheLowEdgeWhateverTheTicks) {
  graphics::IPgChartStart(6, 1, 10);
  graphics::IPgChartUnits(0.0f, 0.0f, 10.0f, 1.0f);
  const float ticks[] = {0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f};
  graphics::IPgXTickValues(ticks, 6);
  rec().clear();
  graphics::IPgXAxisDraw(1);
  expect_x_lines({2.0f, 4.0f, 6.0f, 8.0f, 10.0f});

  // Count 0: the automatic ticks (step 1 on 0..10) while the stored values wait.
  graphics::IPgXTickValues(std::nullopt, 0);
  rec().clear();
  graphics::IPgXAxisDraw(1);
  expect_x_lines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // The count of 0 switched the ticks drawn but left the six stored values in place.
  EXPECT_EQ(cs().userTicksX.size(), 6u);
}

TEST_F(Grid, LinesRunAcrossTheChartAreaInTheAxisPen) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(12);
  graphics::IGrLineStyle(0);
  graphics::IPgChartStart(6, 1, 10);
  graphics::IPgChartArea(0.2f, 0.1f, 0.8f, 0.7f);
  graphics::IPgChartUnits(0.0f, -50.0f, 1.0f, 50.0f);
  graphics::IPgAxisPen(1, 40);
  graphics::IPgAxisPen(2, 2);
  // The current pen differs from the axis pen in colour (12 against 40) and width (1 against 2),
  // so the checks can tell which one drew and whether the current one came back.
  graphics::IGrPenWidth(1, 1, 1);
  rec().clear();
  graphics::IPgYAxisDraw(4);
  const auto all = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(all.size(), 10u);  // -40 ... 50
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& r = *all[i];
    EXPECT_NEAR(r.p.y[1], device_y(-40.0f + 10.0f * static_cast<float>(i)), 0.01f);
    EXPECT_NEAR(r.p.y[2], r.p.y[1], 0.01f);
    EXPECT_NEAR(r.p.x[1], device_x(0.0f), 0.01f);
    EXPECT_NEAR(r.p.x[2], device_x(1.0f), 0.01f);
    EXPECT_EQ(r.lineType, 4);
    EXPECT_EQ(r.currentColour.colourNumber, 40);
    EXPECT_EQ(r.penWidthScreen, 2);
  }
  EXPECT_EQ(gs().lineType, 0);
  EXPECT_EQ(gs().currentColour.colourNumber, 12);
  EXPECT_EQ(gs().penWidthScreen, 1);
}

TEST_F(Grid, LogAxesDrawIntermediateLinesUpToFourDecades) {
  graphics::IPgChartStart(6, 1, 10);
  graphics::IPgAxisKinds("LOG");
  graphics::IPgChartUnits(1.0f, 0.0f, 1000.0f, 1.0f);
  rec().clear();
  graphics::IPgXAxisDraw(1);
  std::vector<float> want;
  for (float decade : {1.0f, 10.0f, 100.0f})
    for (int k = decade == 1.0f ? 2 : 1; k <= 9; ++k) want.push_back(static_cast<float>(k) * decade);
  want.push_back(1000.0f);
  expect_x_lines(want);

  graphics::IPgChartUnits(0.01f, 0.0f, 1000.0f, 1.0f);  // six decades: decades only
  rec().clear();
  graphics::IPgXAxisDraw(1);
  expect_x_lines({0.1f, 1.0f, 10.0f, 100.0f, 1000.0f});

  // 0 to 1e38 counts decades from 1e-38: every eighth, 1e-38 ... 1e34, no endless loop.
  graphics::IPgChartUnits(0.0f, 0.0f, 1e38f, 1.0f);
  rec().clear();
  graphics::IPgXAxisDraw(1);
  // Exponents -38, -30 and so on up to 34 make ten lines; 1e-38 is counted too, as the low edge
  // given was 0.
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 10);
}

TEST_F(Grid, ValueTablesAndCategoryAxesDrawNoGrid) {
  for (int type : {9, 3, 12}) {
    graphics::IPgChartStart(type, 1, 10);
    rec().clear();
    graphics::IPgXAxisDraw(1);
    graphics::IPgYAxisDraw(1);
    // The whole log is checked, so drawing of another kind would fail here as well as lines.
    EXPECT_TRUE(rec().log().empty()) << type;
  }
  graphics::IPgChartStart(1, 1, 10);
  rec().clear();
  graphics::IPgXAxisDraw(1);
  EXPECT_TRUE(rec().log().empty());
  graphics::IPgYAxisDraw(1);
  EXPECT_GT(rec().count(Device::screen, graphics::op::line), 0);
}

TEST_F(Grid, AxisSettersCheckTheirRanges) {
  graphics::IPgXAxisCrossing(1, 5.0f);
  EXPECT_NE(cs().crossX[1], 0);
  EXPECT_FLOAT_EQ(cs().crossXValue[1], 5.0f);
  // Axis numbers 3 and 0 are ignored, so the 5 stored for crossing 1 survives.
  graphics::IPgXAxisCrossing(3, 7.0f);
  graphics::IPgYAxisCrossing(0, 7.0f);
  EXPECT_FLOAT_EQ(cs().crossXValue[1], 5.0f);
  EXPECT_EQ(cs().crossY[1], 0);
  // Leaving out the value switches the crossing off.
  graphics::IPgXAxisCrossing(1);
  EXPECT_EQ(cs().crossX[1], 0);

  graphics::IPgScaleDecimals(12);
  // Decimals are capped at 9 from above, while -5 is stored as given.
  EXPECT_EQ(cs().decimals, 9);
  graphics::IPgScaleDecimals(-5);
  EXPECT_EQ(cs().decimals, -5);

  const float given[] = {5.0f, 1.0f, 3.0f};
  graphics::IPgXTickValues(given, 3);
  EXPECT_EQ(cs().userTicksX, (std::vector<float>{1.0f, 3.0f, 5.0f}));
  EXPECT_FLOAT_EQ(given[0], 5.0f) << "the caller's array stays";
  graphics::IPgYTickValues(given, 1000);  // more than given: only those given
  EXPECT_EQ(cs().userTicksY.size(), 3u);
  const float odd[] = {std::numeric_limits<float>::quiet_NaN(), 2.0f, -1.0f};
  graphics::IPgYTickValues(odd, 3);
  EXPECT_FLOAT_EQ(cs().userTicksY[0], -1.0f);
  // NaN sorts behind the numbers, giving -1, 2, NaN.
  EXPECT_TRUE(std::isnan(cs().userTicksY[2]));

  graphics::IPgYScaleGap(4.0f);
  graphics::IPgXScaleGap(4.0f);
  EXPECT_FLOAT_EQ(cs().scaleGap[2], 4.0f);
  EXPECT_FLOAT_EQ(cs().scaleGap[1], 1.0f);
  graphics::IPgAxisPen(2, 0);
  // A width of 0 is raised to 1.
  EXPECT_EQ(cs().axisWidth, 1);

  graphics::IGrColourNumbering(24);
  graphics::IPgAxisPen(1, graphics::RgbValue(255, 0, 0));
  EXPECT_EQ(cs().axisColour.rgb, graphics::RgbValue(255, 0, 0));
  EXPECT_EQ(graphics::chart_colour(cs().axisColour), graphics::RgbValue(255, 0, 0));
}

}  // namespace
}  // namespace chart_test
