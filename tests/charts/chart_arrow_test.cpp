/*
 * Checks arrows by emptying the recorder, drawing, and reading back the device operations it
 * logged. Style 1 has to give three lines per arrow, the shaft and then two head strokes, while
 * style 2 gives a filled outline and no lines. The log accumulates, so clear() comes before the
 * drawing whose operations are counted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart_fixture.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

class Arrows : public Charts {
 protected:
  void TearDown() override {
    // The graphics state is shared, so the hardcopy flag raised by the two-device test is dropped
    // here whatever that test's outcome.
    gs().hardcopyOutput = 0;
    Charts::TearDown();
  }
};

TEST_F(Arrows, OpenArrowShaftAndHeadEndAtTheTip) {
  rec().clear();
  graphics::ArrowHeadDraw(0.5f, 0.5f, 0.4f, 0.0f, 1);
  const auto lines = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(lines.size(), 3u);
  const auto [tx, ty] = device(0.1f, 0.5f);
  const auto [px, py] = device(0.5f, 0.5f);
  // Line records hold the start in element 1 and the end in element 2; the shaft runs from tail to
  // tip.
  EXPECT_NEAR(lines[0]->p.x[1], tx, 0.02f);
  EXPECT_NEAR(lines[0]->p.x[2], px, 0.02f);
  // The strokes go back a quarter of the length at 45 degrees either side: equal on the
  // device in x and y.
  const float back_x = px - lines[1]->p.x[2];
  const float side_y = std::fabs(lines[1]->p.y[2] - py);
  // The 0.4 cancels out: 0.25 * cos 45 leaves about 0.177 of the shaft's device length.
  EXPECT_NEAR(back_x, 0.25f * 0.4f * std::cos(0.7853982f) * (px - tx) / 0.4f, 0.05f);
  EXPECT_NEAR(side_y, back_x, 0.05f);
  EXPECT_NEAR(lines[2]->p.y[2] - py, -(lines[1]->p.y[2] - py), 0.05f);
  EXPECT_FLOAT_EQ(gs().currentX, 0.5f);
  EXPECT_FLOAT_EQ(gs().currentY, 0.5f);
}

TEST_F(Arrows, HeadsKeepTheirShapeInAPartOfTheTarget) {
  // A narrow, tall area with units of its own: the strokes still leave the tip at 45
  // degrees on the device, and a vertical arrow is as long on the device as a level one.
  graphics::IGrArea(0.1f, 0.0f, 0.4f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 3.0f, 7.0f);
  rec().clear();
  graphics::ArrowHeadDraw(1.5f, 3.5f, 1.0f, 0.0f, 1);
  graphics::ArrowHeadDraw(1.5f, 3.5f, 1.0f, 90.0f, 1);
  const auto lines = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(lines.size(), 6u);
  const auto& stroke = lines[1]->p;
  EXPECT_NEAR(stroke.x[1] - stroke.x[2], std::fabs(stroke.y[2] - stroke.y[1]), 0.6f);
  const float level = lines[0]->p.x[2] - lines[0]->p.x[1];
  // Each arrow logs three lines, so index 3 is the second arrow's shaft.
  const float upright = lines[3]->p.y[2] - lines[3]->p.y[1];
  EXPECT_NEAR(std::fabs(upright), level, 0.6f);
}

TEST_F(Arrows, LegendArrowIsTheArrowBetweenItsPoints) {
  rec().clear();
  graphics::ArrowHeadDraw(0.5f, 0.5f, 0.4f, 0.0f, 1);
  const auto direct = rec().all(Device::screen, graphics::op::line);
  std::vector<float> want;
  // The records are reached by pointer, so their coordinates are copied before clear() empties the
  // log.
  for (const auto* r : direct) want.insert(want.end(), {r->p.x[1], r->p.y[1], r->p.x[2], r->p.y[2]});
  rec().clear();
  graphics::LegendArrowTo(0.1f, 0.5f, 0.5f, 0.5f, 1);
  const auto legend = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(legend.size(), direct.size());
  for (std::size_t i = 0; i < legend.size(); ++i) {
    EXPECT_NEAR(legend[i]->p.x[1], want[4 * i], 0.05f);
    EXPECT_NEAR(legend[i]->p.y[2], want[4 * i + 3], 0.05f);
  }
  // Coinciding end points or a zero length must record nothing at all, whatever the angle.
  rec().clear();
  graphics::LegendArrowTo(0.3f, 0.3f, 0.3f, 0.3f, 2);
  graphics::ArrowHeadDraw(0.3f, 0.3f, 0.0f, 10.0f, 1);
  EXPECT_TRUE(rec().log().empty());
}

TEST_F(Arrows, BlockArrowIsOneFilledPolygonFromTheTip) {
  rec().clear();
  graphics::ArrowHeadDraw(0.5f, 0.5f, 0.4f, 90.0f, 2);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 0);
  const auto& announced = rec().last(Device::screen, graphics::op::prepare_fill);
  EXPECT_EQ(announced.p.shapeKind, 6);
  const auto outlines = rec().all(Device::screen, graphics::op::polyline);
  ASSERT_FALSE(outlines.empty());
  const auto& r = *outlines.front();
  ASSERT_FALSE(r.xs.empty());
  const auto [px, py] = device(0.5f, 0.5f);
  EXPECT_NEAR(r.xs[0], px, 0.05f);
  EXPECT_NEAR(r.ys[0], py, 0.05f);
}

TEST_F(Arrows, EachDeviceDrawsItsOwnArrowWhenBothAreOn) {
  gs().hardcopyOutput = 1;
  rec().clear();
  graphics::ArrowHeadDraw(0.5f, 0.5f, 0.4f, 30.0f, 1);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 3);
  EXPECT_EQ(rec().count(Device::hardcopy, graphics::op::line), 3);
  for (const auto& r : rec().log()) {
    if (r.op != graphics::op::line) continue;
    // While one device draws its line, the other's output must be switched off; both settings are
    // back afterwards.
    EXPECT_TRUE(r.device == Device::screen ? r.hardcopyOutput == 0 : r.screenOutput == 0);
  }
  EXPECT_GT(gs().screenOutput, 0);
  EXPECT_EQ(gs().hardcopyOutput, 1);
}

}  // namespace
}  // namespace chart_test
