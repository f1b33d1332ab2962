#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "graphics/driver.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

constexpr float kRad = 0.017453292f;

// A polar chart (option 64) on the 1000 x 500 window: the chart area is 800 x 400 pixels
// around (500, 250), so the circle has a radius of 200 pixels.
class Polar : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    describe_screen();
    graphics::WGrTextFont(105);
    graphics::IPgChartStart(6, 2, 5, 64, 1);
    graphics::IPgChartUnits(0.0f, 0.0f, 360.0f, 1.0f);
  }
  void TearDown() override {
    gs().hardcopyOutput = 0;
    Charts::TearDown();
  }
  static std::pair<float, float> centre() {
    float cx = 0, cy = 0, rx = 0, ry = 0;
    graphics::PolarFrame(cx, cy, rx, ry);
    return device(cx, cy);
  }
  // Device distance of a device point from the circle's centre, and its angle in degrees.
  static float distance(float x, float y) {
    const auto [cx, cy] = centre();
    return std::hypot(x - cx, y - cy);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::draw_text))
      out.emplace_back(r->p.text.view().substr(0, static_cast<std::size_t>(r->p.ix[1])));
    return out;
  }
};

TEST_F(Polar, PointsLieOnACircleFittedIntoTheChartArea) {
  const auto [cx, cy] = centre();
  EXPECT_NEAR(cx, device(0.5f, 0.5f).first, 0.5f);
  EXPECT_NEAR(cy, device(0.5f, 0.5f).second, 0.5f);
  const float radius = std::fabs(device(0.5f, 0.9f).second - device(0.5f, 0.1f).second) / 2.0f;
  // Radius 1 (the maximum, from the y units) on the rim at every angle; 0.5 half way.
  for (const float a : {0.0f, 45.0f, 90.0f, 200.0f, 330.0f}) {
    for (const float r : {1.0f, 0.5f}) {
      float ux = 0, uy = 0;
      graphics::IPgToUserUnits(a, r, ux, uy);
      const auto [x, y] = device(ux, uy);
      EXPECT_NEAR(distance(x, y), r * radius, 0.6f) << a << " " << r;
      EXPECT_NEAR(std::atan2(y - cy, x - cx) / kRad, a > 180.0f ? a - 360.0f : a, 0.3f) << a;
    }
  }
  // The y units set the maximum radius; a log y axis counts decades up from 10^-38.
  graphics::IPgChartUnits(0.0f, 0.0f, 360.0f, 100.0f);
  graphics::IPgAxisKinds("LIN", "LOG");
  float ux = 0, uy = 0;
  graphics::IPgToUserUnits(0.0f, 1e-18f, ux, uy);  // 20 of 40 decades
  EXPECT_NEAR(distance(device(ux, uy).first, device(ux, uy).second), 0.5f * radius, 0.6f);
}

TEST_F(Polar, CircleKeepsItsShapeInAPartOfTheTarget) {
  // The left half of the window, narrower than high in pixels, with units of its own.
  graphics::IGrArea(0.0f, 0.0f, 0.3f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 5.0f, 2.0f);
  const auto [cx, cy] = centre();
  float ux = 0, uy = 0;
  graphics::IPgToUserUnits(0.0f, 1.0f, ux, uy);
  const float across = device(ux, uy).first - cx;
  graphics::IPgToUserUnits(90.0f, 1.0f, ux, uy);
  const float up = device(ux, uy).second - cy;
  EXPECT_NEAR(across, up, 0.6f);
  // Half the smaller side: the chart area is 0.8 of the width.
  EXPECT_NEAR(2.0f * across, device(4.5f, 0.0f).first - device(0.5f, 0.0f).first, 1.0f);
}

TEST_F(Polar, RadialScaleStepsAndDecades) {
  const struct {
    const char* kind;
    float max;
    std::vector<std::string> texts;
    std::vector<float> values;
  } cases[] = {
      {"LIN", 1.0f, {"0", ".2", ".4", ".6", ".8", "1"}, {0, .2f, .4f, .6f, .8f, 1}},
      {"LIN", 50.0f, {"0", "10", "20", "30", "40", "50"}, {0, 10, 20, 30, 40, 50}},
      {"LIN", 0.3f, {"0", ".10", ".20", ".30"}, {0, .1f, .2f, .3f}},
      // 39 decades from 10^-38 to 1: every eighth labelled, the rim's included.
      {"LOG", 1.0f, {"10", "-32", "10", "-24", "10", "-16", "10", "-8", "10", "0"}, {1e-32f, 1e-24f, 1e-16f, 1e-8f, 1}},
  };
  const float radius = std::fabs(device(0.5f, 0.9f).second - device(0.5f, 0.1f).second) / 2.0f;
  for (const auto& c : cases) {
    graphics::IPgAxisKinds("LIN", c.kind);
    graphics::IPgChartUnits(0.0f, 0.0f, 360.0f, c.max);
    rec().clear();
    graphics::IPgYScaleOptions("NT");
    EXPECT_EQ(texts(), c.texts) << c.max;
    const auto ticks = rec().all(Device::screen, graphics::op::line);
    ASSERT_EQ(ticks.size(), c.values.size()) << c.max;
    const auto [cx, cy] = centre();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      const float fraction = std::string(c.kind) == "LOG" ? (std::log10(c.values[i]) + 38.0f) / (std::log10(c.max) + 38.0f)
                                                          : c.values[i] / c.max;
      // To the left of the centre along the horizontal radius, ticks pointing down.
      EXPECT_NEAR(ticks[i]->p.x[1], cx - fraction * radius, 0.6f) << c.values[i];
      EXPECT_NEAR(ticks[i]->p.y[1], cy, 0.6f);
      EXPECT_LT(ticks[i]->p.y[2], ticks[i]->p.y[1]);
    }
  }
  // Position 2 runs to the right.
  graphics::IPgAxisKinds("LIN", "LIN");
  graphics::IPgChartUnits(0.0f, 0.0f, 360.0f, 1.0f);
  rec().clear();
  graphics::ChartScaleDraw({}, "T", 2, 2, 0);
  EXPECT_NEAR(rec().all(Device::screen, graphics::op::line).back()->p.x[1], centre().first + radius, 0.6f);
}

TEST_F(Polar, AngularScaleLabelsEveryThirtyDegreesOutsideTheCircle) {
  const float radius = std::fabs(device(0.5f, 0.9f).second - device(0.5f, 0.1f).second) / 2.0f;
  rec().clear();
  graphics::IPgXScaleOptions("NT");
  EXPECT_EQ(texts(), (std::vector<std::string>{"0", "30", "60", "90", "120", "150", "180", "210", "240",
                                                "270", "300", "330"}));
  const auto ticks = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(ticks.size(), 12u);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    // Each tick starts on the rim and points outward along its angle.
    EXPECT_NEAR(distance(ticks[i]->p.x[1], ticks[i]->p.y[1]), radius, 0.6f) << i;
    EXPECT_GT(distance(ticks[i]->p.x[2], ticks[i]->p.y[2]), radius + 1.0f) << i;
  }
  for (const auto* r : rec().all(Device::screen, graphics::op::draw_text))
    EXPECT_GT(distance(r->p.x[1], r->p.y[1]), radius + 1.0f);

  // User x ticks choose the angles; inward ticks point into the circle.
  const float angles[] = {0.0f, 90.0f, 180.0f, 270.0f};
  graphics::IPgXTickValues(angles, 4);
  rec().clear();
  graphics::IPgXScaleOptions("NI");
  EXPECT_EQ(texts(), (std::vector<std::string>{"0", "90", "180", "270"}));
  const auto inward = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(inward.size(), 4u);
  EXPECT_LT(distance(inward[0]->p.x[2], inward[0]->p.y[2]), radius - 1.0f);
}

TEST_F(Polar, GridDrawsDiametersOrSpokesAndCircles) {
  const float radius = std::fabs(device(0.5f, 0.9f).second - device(0.5f, 0.1f).second) / 2.0f;
  const auto [cx, cy] = centre();
  rec().clear();
  graphics::IPgXAxisDraw(1);
  const auto diameters = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(diameters.size(), 4u);
  const float expected[] = {30.0f, 60.0f, 120.0f, 150.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& p = diameters[i]->p;
    EXPECT_NEAR((p.x[1] + p.x[2]) / 2.0f, cx, 0.6f);  // through the centre
    EXPECT_NEAR(std::hypot(p.x[2] - p.x[1], p.y[2] - p.y[1]), 2.0f * radius, 1.0f);
    EXPECT_NEAR(std::atan2(p.y[2] - cy, p.x[2] - cx) / kRad, expected[i], 0.3f);
  }
  const float spokes[] = {45.0f, 100.0f};
  graphics::IPgXTickValues(spokes, 2);
  rec().clear();
  graphics::IPgXAxisDraw(1);
  const auto from_centre = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(from_centre.size(), 2u);
  EXPECT_NEAR(from_centre[1]->p.x[1], cx, 0.6f);
  EXPECT_NEAR(std::atan2(from_centre[1]->p.y[2] - cy, from_centre[1]->p.x[2] - cx) / kRad, 100.0f, 0.3f);

  // Circles at the radial ticks .2 ... 1 (none for 0), drawn in the grid's line type.
  rec().clear();
  graphics::IPgYAxisDraw(4);
  const auto circles = rec().all(Device::screen, graphics::op::polyline);
  ASSERT_EQ(circles.size(), 5u);
  for (std::size_t i = 0; i < circles.size(); ++i) {
    EXPECT_EQ(circles[i]->lineType, 4);
    for (std::size_t k = 0; k < circles[i]->xs.size(); k += 9)
      EXPECT_NEAR(distance(circles[i]->xs[k], circles[i]->ys[k]), 0.2f * static_cast<float>(i + 1) * radius, 0.8f);
  }
}

TEST_F(Polar, DataIsDrawnOncePerDeviceEachWithItsOwnAspect) {
  const float a[] = {0.0f, 90.0f, 180.0f, 270.0f, 360.0f};
  const float r[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  graphics::IPgDataSetStyle(1, 0, 0);
  const float screen_aspect = gs().deviceAspect;
  // The page is as high as it is wide, the screen wider than high.
  graphics::driver_parameters().hardcopyAspect = 1.0f;
  gs().hardcopyOutput = 1;
  // The circle's shape in user units (y radius over x radius) while each pass draws.
  std::vector<std::pair<Device, float>> shapes;
  rec().on_op = [&](const graphics_test::Recorded& rr) {
    if (rr.op != graphics::op::polyline) return;
    float cx = 0, cy = 0, rx = 0, ry = 0;
    graphics::PolarFrame(cx, cy, rx, ry);
    shapes.emplace_back(rr.device, ry / rx);
  };
  rec().clear();
  graphics::IPgPlotData(a, r);
  rec().on_op = nullptr;
  const auto screen = rec().all(Device::screen, graphics::op::polyline);
  const auto page = rec().all(Device::hardcopy, graphics::op::polyline);
  ASSERT_EQ(screen.size(), 1u);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(screen[0]->hardcopyOutput, 0);
  EXPECT_EQ(page[0]->screenOutput, 0);
  EXPECT_GT(gs().screenOutput, 0);
  EXPECT_EQ(gs().hardcopyOutput, 1);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].first, Device::screen);
  EXPECT_EQ(shapes[1].first, Device::hardcopy);
  EXPECT_NEAR(shapes[0].second / shapes[1].second, screen_aspect, 1e-3f);
  // On the screen the points make a circle in pixels.
  const auto& s = *screen[0];
  ASSERT_EQ(s.xs.size(), 5u);
  EXPECT_NEAR(s.xs[0] - s.xs[2], std::fabs(s.ys[1] - s.ys[3]), 1.0f);
}

TEST_F(Polar, SegmentsAndPolylinesFollowTheMappingOnEachDevice) {
  gs().hardcopyOutput = 1;
  rec().clear();
  graphics::IPgSegment(0.0f, 0.0f, 90.0f, 1.0f);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 1);
  EXPECT_EQ(rec().count(Device::hardcopy, graphics::op::line), 1);
  gs().hardcopyOutput = 0;
  rec().clear();
  graphics::IPgSegment(0.0f, 0.0f, 90.0f, 1.0f);
  const auto& line = rec().last(Device::screen, graphics::op::line);
  const auto [cx, cy] = centre();
  EXPECT_NEAR(line.p.x[1], cx, 0.6f);
  EXPECT_NEAR(line.p.y[1], cy, 0.6f);
  EXPECT_NEAR(line.p.x[2], cx, 0.6f);  // 90 degrees: straight up
  EXPECT_GT(line.p.y[2], cy + 100.0f);
}

TEST_F(Polar, ExtremeRadiiStayBounded) {
  // 76 decades of log radius, NaN and infinite data: labels stay few, nothing crashes,
  // and the points that are not numbers count as missing.
  graphics::IPgAxisKinds("LIN", "LOG");
  graphics::IPgChartUnits(0.0f, 0.0f, 360.0f, 1e38f);
  rec().clear();
  graphics::IPgYScaleOptions("NT");
  graphics::IPgYAxisDraw(1);
  EXPECT_LE(rec().count(Device::screen, graphics::op::draw_text), 12);
  EXPECT_LE(rec().count(Device::screen, graphics::op::polyline), 6);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float a[] = {0.0f, 10.0f, nan, 30.0f, 40.0f};
  const float r[] = {1.0f, 1e10f, 5.0f, inf, -3.0f};
  rec().clear();
  graphics::IPgPlotData(a, r);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::polyline), 0);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 1);  // points 1-2 only
}

}  // namespace
}  // namespace chart_test
