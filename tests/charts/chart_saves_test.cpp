// The saves around chart drawing: the colour selection, and the chart-area save that with
// option P makes the chart area the graphics area for the time a data set is drawn.

#include <gtest/gtest.h>

#include <vector>

#include "chart_fixture.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

TEST_F(Charts, ColourStateSaveBringsBackPreviousAndCurrentColour) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(5);
  graphics::IGrColourN(9);
  graphics::ColourSave save;
  graphics::ColourStateSaveRestore(1, save);
  graphics::IGrColourN(100);
  graphics::IGrColourN(101);
  graphics::ColourStateSaveRestore(7, save);  // other codes do nothing
  EXPECT_EQ(gs().currentColour.colourNumber, 101);
  rec().clear();
  graphics::ColourStateSaveRestore(0, save);
  EXPECT_EQ(gs().previousColour.colourNumber, 5);
  EXPECT_EQ(gs().currentColour.colourNumber, 9);
  EXPECT_EQ(rec().last(Device::screen, graphics::op::set_colour).currentColour.colourNumber, 9);
}

class ChartArea : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    graphics::IGrArea(0.1f, 0.2f, 0.9f, 0.8f);
    graphics::IGrUnits(0.0f, 0.0f, 100.0f, 50.0f);
    graphics::IPgChartArea(0.2f, 0.25f, 0.7f, 0.9f);
    graphics::IPgChartUnits(0.0f, 0.0f, 10.0f, 10.0f);
  }
  // Device points of a few chart points.
  static std::vector<std::pair<float, float>> chart_points() {
    std::vector<std::pair<float, float>> out;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 10.0f}, {3.0f, 7.0f}}) {
      float ux = 0.0f, uy = 0.0f;
      graphics::IPgToUserUnits(x, y, ux, uy);
      out.push_back(device(ux, uy));
    }
    return out;
  }
};

// With option P the chart area becomes the graphics area, under every plot rotation: chart
// points stay where they were on the target, the clip rectangle is the chart area, text keeps
// its size; the restore brings back area, units, chart area, style and text placement.
TEST_F(ChartArea, OptionPNarrowsTheAreaKeepingEveryPointInPlace) {
  for (const int rotation : {0, 90, 180, 270}) {
    graphics::PlotRotationSet(rotation);
    graphics::IGrArea(0.1f, 0.2f, 0.9f, 0.8f);
    graphics::IPgChartOptions("p");
    graphics::IGrLineStyle(3);
    graphics::IGrFillStyle(0);
    gs().fillOutline = 1;
    graphics::WGrTextPlacement(2);
    graphics::text_state().slant = 0.25f;
    const auto before = chart_points();
    const float cell = graphics::text_state().characterWidth * gs().sizeUserWidth;
    const auto area = std::vector<float>{gs().areaX1, gs().areaY1, gs().areaX2, gs().areaY2};

    graphics::ChartAreaSaveRestore(-1);
    const auto during = chart_points();
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(during[i].first, before[i].first, 0.05f) << rotation << " point " << i;
      EXPECT_NEAR(during[i].second, before[i].second, 0.05f) << rotation << " point " << i;
    }
    // The clip limits are the chart area's corners on the device.
    const float xs[2] = {during[0].first, during[1].first}, ys[2] = {during[0].second, during[1].second};
    EXPECT_NEAR(gs().clipLimitX1, std::min(xs[0], xs[1]), 0.05f) << rotation;
    EXPECT_NEAR(gs().clipLimitX2, std::max(xs[0], xs[1]), 0.05f) << rotation;
    EXPECT_NEAR(gs().clipLimitY1, std::min(ys[0], ys[1]), 0.05f) << rotation;
    EXPECT_NEAR(gs().clipLimitY2, std::max(ys[0], ys[1]), 0.05f) << rotation;
    EXPECT_FLOAT_EQ(cs().areaX1, 0.0f);
    EXPECT_FLOAT_EQ(cs().areaY2, 1.0f);
    EXPECT_NEAR(graphics::text_state().characterWidth * gs().sizeUserWidth, cell, 1e-5f)
        << "the text keeps its size on the target";
    graphics::IGrLineStyle(5);
    graphics::IGrFillStyle(2);
    gs().fillOutline = 0;
    graphics::WGrTextPlacement(0);
    graphics::text_state().slant = 0.0f;

    graphics::ChartAreaSaveRestore(0);
    EXPECT_EQ((std::vector<float>{gs().areaX1, gs().areaY1, gs().areaX2, gs().areaY2}), area) << rotation;
    EXPECT_EQ((std::vector<float>{gs().userX1, gs().userY1, gs().userX2, gs().userY2}),
              (std::vector<float>{0.0f, 0.0f, 100.0f, 50.0f}));
    EXPECT_EQ((std::vector<float>{cs().areaX1, cs().areaY1, cs().areaX2, cs().areaY2}),
              (std::vector<float>{0.2f, 0.25f, 0.7f, 0.9f}));
    EXPECT_EQ(gs().lineType, 3);
    EXPECT_EQ(gs().fillStyle, 0);
    EXPECT_EQ(gs().fillOutline, 1);
    EXPECT_EQ(graphics::text_state().justification, 2);
    EXPECT_FLOAT_EQ(graphics::text_state().slant, 0.25f);
    EXPECT_EQ(gs().temporaryUnits, 0);
  }
}

// A chart area given right to left or top to bottom draws mirrored; narrowed to it, the
// points stay in place all the same, and an empty chart area is not narrowed to. Neither
// reports an error.
TEST_F(ChartArea, MirroredOrEmptyChartAreasUnderOptionP) {
  graphics::IPgChartOptions("P");
  const float areas[][4] = {{0.7f, 0.25f, 0.2f, 0.9f}, {0.2f, 0.9f, 0.7f, 0.25f}, {0.5f, 0.25f, 0.5f, 0.9f}};
  for (const auto& a : areas) {
    cs().areaX1 = a[0], cs().areaY1 = a[1], cs().areaX2 = a[2], cs().areaY2 = a[3];
    const auto before = chart_points();
    graphics::ChartAreaSaveRestore(1);
    const auto during = chart_points();
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(during[i].first, before[i].first, 0.05f) << a[0] << " point " << i;
      EXPECT_NEAR(during[i].second, before[i].second, 0.05f) << a[0] << " point " << i;
    }
    graphics::ChartAreaSaveRestore(0);
    EXPECT_FLOAT_EQ(gs().areaX1, 0.1f);
    EXPECT_FLOAT_EQ(gs().userX2, 100.0f);
    EXPECT_FLOAT_EQ(cs().areaX1, a[0]);
    EXPECT_FLOAT_EQ(cs().areaY2, a[3]);
  }
  EXPECT_TRUE(errors().empty());
}

// Without option P the area stays; a data set is then clipped to the graphics area only, and
// with it to the chart area, its points where they were either way.
TEST_F(ChartArea, DataSetsAreClippedToTheChartAreaOnlyWithOptionP) {
  graphics::IPgChartStart(6, 2, 3, 0, 1);
  graphics::IPgDataSetStyle(1, 0, 0);
  graphics::IPgDataSetStyle(2, 0, 0);
  const std::vector<float> x{0.0f, 5.0f, 10.0f}, y{0.0f, 5.0f, 10.0f};
  rec().clear();
  graphics::ChartAreaSaveRestore(1);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::clip_rectangle), 0);
  graphics::ChartAreaSaveRestore(0);
  graphics::IPgPlotData(x, y);
  const auto whole = rec().last(Device::screen, graphics::op::polyline);
  graphics::IPgChartOptions("P");
  rec().clear();
  graphics::IPgPlotData(x, y);
  const auto narrowed = rec().last(Device::screen, graphics::op::polyline);
  ASSERT_EQ(narrowed.xs.size(), whole.xs.size());
  for (std::size_t i = 0; i < whole.xs.size(); ++i) {
    EXPECT_NEAR(narrowed.xs[i], whole.xs[i], 0.01f) << i;
    EXPECT_NEAR(narrowed.ys[i], whole.ys[i], 0.01f) << i;
  }
  EXPECT_LT(narrowed.p.areaWidth, whole.p.areaWidth);
  EXPECT_NEAR(narrowed.p.areaX1, whole.xs.front(), 1.0f);
  EXPECT_NEAR(narrowed.p.areaX2, whole.xs.back(), 1.0f);
  EXPECT_FLOAT_EQ(gs().areaX1, 0.1f) << "the area comes back after the set";
  EXPECT_FLOAT_EQ(cs().areaX1, 0.2f);
}

}  // namespace
}  // namespace chart_test
