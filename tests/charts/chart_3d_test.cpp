#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

// An x/y chart in depth (option 1) of 5 values on the 1000 x 500 window: the chart area is
// 800 x 400 pixels; the base may take half its height, so the box is 200 pixels wide, its
// base 200 pixels high and its walls another 200.
class Projected : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    describe_screen();
    graphics::WGrTextFont(105);
    graphics::IPgChartStart(6, 1, 5, 1, 1);
    graphics::IPgUnitsXYZ(0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 1.0f);
  }
  struct Corners {
    float x[4], y[4];
    int corner = 0;
  };
  // The base corners in device pixels.
  static Corners corners() {
    Corners c;
    float y0 = 0.0f;
    graphics::Chart3DAxisCorners(c.x, c.y, c.corner, y0);
    for (int i = 0; i < 4; ++i) {
      const auto [dx, dy] = device(c.x[i], c.y[i]);
      c.x[i] = dx;
      c.y[i] = dy;
    }
    return c;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::draw_text))
      out.emplace_back(r->p.text.view().substr(0, static_cast<std::size_t>(r->p.ix[1])));
    return out;
  }
  static float chart_left() { return device(0.1f, 0.1f).first; }
  static float chart_bottom() { return device(0.1f, 0.1f).second; }
  static float chart_right() { return device(0.9f, 0.9f).first; }
  static float chart_top() { return device(0.9f, 0.9f).second; }
};

TEST_F(Projected, BoxIsAnObliqueProjectionCentredInTheChartArea) {
  const Corners c = corners();
  const float height = chart_top() - chart_bottom();
  EXPECT_EQ(c.corner, 0);  // the origin corner is the leftmost
  // Values run down to the right and the second direction up to the right, both at 45
  // degrees on the device and equally long (split one half, equal counts).
  EXPECT_NEAR(c.x[1] - c.x[0], c.y[0] - c.y[1], 0.5f);
  EXPECT_NEAR(c.x[3] - c.x[0], c.y[3] - c.y[0], 0.5f);
  EXPECT_NEAR(c.x[1] - c.x[0], c.x[3] - c.x[0], 0.5f);
  EXPECT_NEAR(c.x[2] - c.x[1], c.x[3] - c.x[0], 0.5f);
  // The base takes half the height, the walls rise another half: the box fills the height
  // and is centred across.
  EXPECT_NEAR(c.y[3] - c.y[1], 0.5f * height, 0.5f);
  EXPECT_NEAR(c.y[1], chart_bottom(), 0.5f);
  EXPECT_NEAR((c.x[0] + c.x[2]) / 2.0f, (chart_left() + chart_right()) / 2.0f, 0.5f);

  float xv = 0, xs = 0, ys = 0, yv = 0, z = 0, ox = 0, oy = 0;
  graphics::Chart3DProjection(xv, xs, ys, yv, z, ox, oy);
  EXPECT_FLOAT_EQ(z, 0.5f * 0.8f / 1.0f);  // half the chart height per z range
  const auto [x0, y0] = device(ox, oy);
  EXPECT_NEAR(x0, c.x[0], 0.01f);
  EXPECT_NEAR(device(ox + 4.0f * xv, oy + 4.0f * yv).first, c.x[1], 0.01f);  // four steps of five values

  // Turned by 90 degrees the values run up to the right and the last corner is leftmost.
  cs().viewAngle = 90.0f;
  const Corners t = corners();
  EXPECT_EQ(t.corner, 3);
  EXPECT_GT(t.y[1], t.y[0]);
  EXPECT_GT(t.x[1], t.x[0]);
}

TEST_F(Projected, ScalesRunAlongTheBaseEdgesAndUpTheCorner) {
  const Corners c = corners();
  // Justification and angle of every number as it is drawn.
  std::vector<std::pair<int, float>> placed;
  rec().on_op = [&](const graphics_test::Recorded& r) {
    if (r.op == graphics::op::draw_text && r.device == Device::screen)
      placed.emplace_back(graphics::text_state().justification, graphics::text_state().textAngle);
  };
  rec().clear();
  graphics::IPgXScaleOptions("NT");
  // x 0..10 in steps of 2 along the values edge from the leftmost corner.
  EXPECT_EQ(texts(), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
  auto ticks = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(ticks.size(), 6u);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const float f = static_cast<float>(i) / 5.0f;
    EXPECT_NEAR(ticks[i]->p.x[1], c.x[0] + f * (c.x[1] - c.x[0]), 0.5f);
    EXPECT_NEAR(ticks[i]->p.y[1], c.y[0] + f * (c.y[1] - c.y[0]), 0.5f);
    // Away from the box, parallel to the second direction.
    EXPECT_LT(ticks[i]->p.x[2], ticks[i]->p.x[1]);
    EXPECT_NEAR(ticks[i]->p.x[2] - ticks[i]->p.x[1], ticks[i]->p.y[2] - ticks[i]->p.y[1], 0.5f);
  }
  // Left-justified along the x number angle the depth reset gives, -45 degrees.
  ASSERT_EQ(placed.size(), 6u);
  for (const auto& [justification, angle] : placed) {
    EXPECT_EQ(justification, 0);
    EXPECT_FLOAT_EQ(angle, 315.0f);
  }
  placed.clear();

  rec().clear();
  graphics::IPgYScaleOptions("NT");
  // y 0..20 in steps of 5 along the second edge, then z 0..1 in steps of .2 up the corner.
  EXPECT_EQ(texts(), (std::vector<std::string>{"0", "5", "10", "15", "20", "0", ".2", ".4", ".6", ".8", "1"}));
  ticks = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(ticks.size(), 11u);
  EXPECT_NEAR(ticks[4]->p.x[1], c.x[3], 0.5f);
  EXPECT_NEAR(ticks[4]->p.y[1], c.y[3], 0.5f);
  const float wall = 0.5f * (chart_top() - chart_bottom());
  for (std::size_t i = 5; i < 11; ++i) {
    EXPECT_NEAR(ticks[i]->p.x[1], c.x[0], 0.5f);
    EXPECT_NEAR(ticks[i]->p.y[1], c.y[0] + 0.2f * static_cast<float>(i - 5) * wall, 0.5f);
    EXPECT_LT(ticks[i]->p.x[2], ticks[i]->p.x[1]);
  }
  // y numbers right-justified at 45 degrees, z numbers right-justified left of the corner.
  ASSERT_EQ(placed.size(), 11u);
  EXPECT_EQ(placed[0].first, 2);
  EXPECT_FLOAT_EQ(placed[0].second, 45.0f);
  EXPECT_EQ(placed[5].first, 2);
  EXPECT_FLOAT_EQ(placed[5].second, 0.0f);

  // Number flag 2 takes the angle from the edge's slope instead of the stored angle; seen
  // from the side the numbers turn their alignment.
  const struct {
    float view;
    int flags;
    int justification;
    float angle;
  } cases[] = {{0.0f, 2, 0, 315.0f}, {0.0f, 0, 0, 0.0f}, {90.0f, 0, 2, 0.0f}, {180.0f, 0, 0, 0.0f}};
  for (const auto& k : cases) {
    cs().viewAngle = k.view;
    graphics::IPgXNumberAngle(std::nullopt, 0.0f, k.flags);
    placed.clear();
    graphics::IPgXScaleOptions("N");
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed[0].first, k.justification) << k.view;
    EXPECT_NEAR(placed[0].second, k.angle, 0.01f) << k.view << " " << k.flags;
  }
  rec().on_op = nullptr;
}

// Type 10, and type 8 with smooth curves or centred categories, give each point its own
// cell: the x and y ticks, their numbers and grid lines stand in the middle of the cells,
// and type 10's z scale stops one cell short of the top of the wall.
TEST_F(Projected, TicksStandInTheMiddleOfTheCellsOfCellCharts) {
  const struct {
    int type, options;
    std::vector<int> counts;
    int x_cells, y_cells;  // 0: the range spans the whole edge
    float z_share;         // of the wall height, for the z range
  } cases[] = {
      {6, 1, {5}, 0, 0, 1.0f},
      {8, 1, {5, 3}, 0, 0, 1.0f},
      {8, 1 | 128, {5, 3}, 5, 3, 1.0f},   // smooth curves
      {8, 1 | 4096, {5, 3}, 5, 3, 1.0f},  // centred categories
      {10, 1, {5, 3, 4}, 5, 3, 0.75f},
      {10, 1, {6, 4}, 6, 4, 0.5f},  // the third count not passed: 2
  };
  const std::vector<float> xs = {0, 2, 4, 6, 8, 10}, ys = {0, 5, 10, 15, 20};
  const std::vector<float> zs = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  const float wall = 0.5f * (chart_top() - chart_bottom());
  // Share of the edge at which a share f of the range stands.
  const auto along = [](float f, int cells) {
    return cells > 0 ? (0.5f + f * static_cast<float>(cells - 1)) / static_cast<float>(cells) : f;
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type << " options " << k.options);
    graphics::ChartSetUp(k.type, 1, k.counts.data(), static_cast<int>(k.counts.size()), k.options, 1);
    graphics::IPgUnitsXYZ(0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 1.0f);
    const Corners c = corners();
    ASSERT_EQ(c.corner, 0);
    rec().clear();
    graphics::IPgXScaleOptions("NT");
    graphics::IPgYScaleOptions("NT");
    const auto ticks = rec().all(Device::screen, graphics::op::line);
    const auto numbers = rec().all(Device::screen, graphics::op::draw_text);
    ASSERT_EQ(ticks.size(), xs.size() + ys.size() + zs.size());
    ASSERT_EQ(numbers.size(), ticks.size());
    std::vector<std::pair<float, float>> expected;
    for (const float v : xs) {
      const float f = along(v / 10.0f, k.x_cells);
      expected.emplace_back(c.x[0] + f * (c.x[1] - c.x[0]), c.y[0] + f * (c.y[1] - c.y[0]));
    }
    for (const float v : ys) {
      const float f = along(v / 20.0f, k.y_cells);
      expected.emplace_back(c.x[0] + f * (c.x[3] - c.x[0]), c.y[0] + f * (c.y[3] - c.y[0]));
    }
    for (const float v : zs) expected.emplace_back(c.x[0], c.y[0] + v * k.z_share * wall);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_NEAR(ticks[i]->p.x[1], expected[i].first, 0.5f) << i;
      EXPECT_NEAR(ticks[i]->p.y[1], expected[i].second, 0.5f) << i;
    }
    // The left-justified x numbers start beyond their ticks, as far again.
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const auto& t = ticks[i]->p;
      EXPECT_NEAR(numbers[i]->p.x[1], t.x[1] + 2.0f * (t.x[2] - t.x[1]), 0.5f) << i;
      EXPECT_NEAR(numbers[i]->p.y[1], t.y[1] + 2.0f * (t.y[2] - t.y[1]), 0.5f) << i;
    }
    // The grid lines start at the ticks.
    rec().clear();
    graphics::IPgXAxisDraw(1);
    graphics::IPgYAxisDraw(1);
    const auto lines = rec().all(Device::screen, graphics::op::polyline);
    ASSERT_EQ(lines.size(), xs.size() + ys.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i]->xs[0], expected[i].first, 0.5f) << i;
      EXPECT_NEAR(lines[i]->ys[0], expected[i].second, 0.5f) << i;
    }
  }
}

TEST_F(Projected, GridLinesCrossTheBaseAndRiseUpTheWall) {
  const Corners c = corners();
  const float wall = 0.5f * (chart_top() - chart_bottom());
  rec().clear();
  graphics::IPgXAxisDraw(1);
  const auto lines = rec().all(Device::screen, graphics::op::polyline);
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& r = *lines[i];
    ASSERT_EQ(r.xs.size(), 3u);
    const float f = static_cast<float>(i) / 5.0f;
    EXPECT_NEAR(r.xs[0], c.x[0] + f * (c.x[1] - c.x[0]), 0.5f);
    EXPECT_NEAR(r.xs[1] - r.xs[0], c.x[3] - c.x[0], 0.5f);  // parallel to the other edge
    EXPECT_NEAR(r.ys[1] - r.ys[0], c.y[3] - c.y[0], 0.5f);
    EXPECT_NEAR(r.xs[2], r.xs[1], 0.01f);  // straight up by half the chart height
    EXPECT_NEAR(r.ys[2] - r.ys[1], wall, 0.5f);
    EXPECT_EQ(r.lineType, 1);
  }
  rec().clear();
  graphics::IPgYAxisDraw(4);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::polyline), 5);
}

TEST_F(Projected, AxisTitlesLieAlongTheirBaseEdgesOutsideTheBox) {
  const Corners c = corners();
  struct Placed {
    float x, y, angle;
    int justification;
  };
  std::vector<Placed> placed;
  rec().on_op = [&](const graphics_test::Recorded& r) {
    if (r.op == graphics::op::draw_text && r.device == Device::screen)
      placed.push_back({r.p.x[1], r.p.y[1], graphics::text_state().textAngle, graphics::text_state().justification});
  };
  const float angle = graphics::text_state().textAngle;
  graphics::IPgXAxisTitle("Depth", "L");
  graphics::IPgYAxisTitle("Offset", "L");
  graphics::ChartTitleDraw("Load", "B9", 3, 1, 0, -1, 0.2f, 2);
  rec().on_op = nullptr;
  ASSERT_EQ(placed.size(), 3u);
  // x: from the start of the values edge (L), turned with it, below it. (Texts are
  // recorded at their start.)
  EXPECT_FLOAT_EQ(placed[0].angle, 315.0f);
  EXPECT_EQ(placed[0].justification, 0);
  EXPECT_LT(placed[0].x, c.x[0] - 1.0f);
  EXPECT_NEAR(placed[0].x - c.x[0], placed[0].y - c.y[0], 0.5f);  // straight off the 45-degree edge
  // y: from the start of the second edge (L), turned with it, above-left of it.
  EXPECT_FLOAT_EQ(placed[1].angle, 45.0f);
  EXPECT_EQ(placed[1].justification, 0);
  EXPECT_LT(placed[1].x, c.x[0]);
  EXPECT_GT(placed[1].y, c.y[0]);
  // z: left of the leftmost corner, from the foot of its wall (B) upwards (9).
  EXPECT_LT(placed[2].x, c.x[0]);
  EXPECT_NEAR(placed[2].y, c.y[0], 0.5f);
  EXPECT_FLOAT_EQ(placed[2].angle, 90.0f);
  EXPECT_FLOAT_EQ(graphics::text_state().textAngle, angle);
}

TEST_F(Projected, ExtremeCountsAndRangesStayBounded) {
  // Many values, a range near the float limit and a reversed area: few ticks, finite points.
  graphics::IPgChartStart(6, 1, 100000, 1 | 512, 1);
  graphics::IPgChartArea(0.8f, 0.1f, 0.2f, 0.9f);
  graphics::IPgUnitsXYZ(-1e38f, 0.0f, 0.0f, 1e38f, 1e-30f, 1e30f);
  EXPECT_FLOAT_EQ(cs().unitX2, 1e38f);
  rec().clear();
  graphics::IPgXScaleOptions("NT");
  graphics::IPgYScaleOptions("NT");
  graphics::IPgXAxisDraw(1);
  graphics::IPgYAxisDraw(1);
  EXPECT_LE(rec().count(Device::screen, graphics::op::line), 60);
  for (const auto* r : rec().all(Device::screen, graphics::op::line)) {
    EXPECT_TRUE(std::isfinite(r->p.x[1]) && std::isfinite(r->p.y[2]));
  }
  // z running backwards is refused as an empty range.
  reported_errors_clear();
  graphics::IPgUnitsXYZ(std::nullopt, std::nullopt, 5.0f, std::nullopt, std::nullopt, 1.0f);
  EXPECT_FLOAT_EQ(cs().unitZ1, 0.0f);
  EXPECT_FLOAT_EQ(cs().unitZ2, 1.0f);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 16);
}

TEST_F(Projected, DataAndTwoDimensionalConvertersLeaveTheBoxAlone) {
  const float x[] = {1, 2, 3, 4, 5}, y[] = {1, 2, 3, 4, 5};
  rec().clear();
  graphics::IPgPlotData(x, y);
  EXPECT_TRUE(rec().log().empty());
  EXPECT_EQ(cs().logX, 0);  // never logarithmic in depth
  graphics::IPgAxisKinds("LOG", "LOG");
  EXPECT_EQ(cs().logX, 0);
  EXPECT_EQ(cs().logY, 0);
}

}  // namespace
}  // namespace chart_test
