#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

class Categories : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    describe_screen();
    graphics::WGrTextFont(105);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::draw_text))
      out.emplace_back(r->p.text.view().substr(0, static_cast<std::size_t>(r->p.ix[1])));
    return out;
  }
  std::vector<float> ticks(bool x_axis) {
    std::vector<float> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::line)) out.push_back(x_axis ? r->p.x[1] : r->p.y[1]);
    return out;
  }
};

TEST_F(Categories, LabelsStandAtCategoryCentresThinnedAboveTwelve) {
  using S = std::vector<std::string>;
  const struct {
    int categories;
    float max;
    std::vector<float> centres;  // chart values of the labels
    S texts;
  } cases[] = {
      {5, 10.0f, {1, 3, 5, 7, 9}, {"1", "3", "5", "7", "9"}},
      {12, 12.0f, {.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f, 11.5f},
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
      // 13: every second category from the first; 30: every fifth from the third.
      {13, 13.0f, {.5f, 2.5f, 4.5f, 6.5f, 8.5f, 10.5f, 12.5f}, {"0", "2", "4", "6", "8", "10", "12"}},
      {30, 30.0f, {2.5f, 7.5f, 12.5f, 17.5f, 22.5f, 27.5f}, {"2", "7", "12", "17", "22", "27"}},
      // One decimal more than a value axis would take, dropped again when it is a zero.
      {5, 1.0f, {.1f, .3f, .5f, .7f, .9f}, {".1", ".3", ".5", ".7", ".9"}},
      {4, 2.0f, {.25f, .75f, 1.25f, 1.75f}, {".25", ".75", "1.25", "1.75"}},
      {1, 1.0f, {.5f}, {".5"}},
  };
  for (const auto& c : cases) {
    graphics::IPgChartStart(1, 1, c.categories);
    graphics::IPgChartUnits(0.0f, 0.0f, c.max, 1.0f);
    rec().clear();
    graphics::IPgXScaleOptions("NT");
    EXPECT_EQ(texts(), c.texts) << c.categories;
    const auto xs = ticks(true);
    ASSERT_EQ(xs.size(), c.centres.size()) << c.categories;
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], device_x(c.centres[i]), 0.05f) << c.categories;
  }
}

TEST_F(Categories, TypeTwoTakesItsCategoriesOnTheYAxisAndLabelsReplaceNumbers) {
  graphics::IPgChartStart(2, 1, 4);
  graphics::IPgChartUnits(0.0f, 0.0f, 100.0f, 8.0f);
  rec().clear();
  graphics::IPgYScaleOptions("NT");
  const auto ys = ticks(false);
  ASSERT_EQ(ys.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(ys[i], device_y(1.0f + 2.0f * static_cast<float>(i)), 0.05f);
  // The x axis of type 2 is a value axis: ordinary steps, log allowed.
  rec().clear();
  graphics::IPgXScaleOptions("NT");
  EXPECT_EQ(texts().size(), 11u);
  graphics::IPgAxisKinds("LOG", "LOG");
  EXPECT_NE(cs().logX, 0);
  EXPECT_EQ(cs().logY, 0);

  // Label mode: the texts take the labels' places, blank past the last label, no ticks.
  graphics::IPgAxisKinds("LIN", "LIN");
  graphics::IPgChartStart(1, 1, 3);
  graphics::IPgChartUnits(0.0f, 0.0f, 3.0f, 1.0f);
  const std::string_view labels[] = {"  Clay ", "Sand"};
  rec().clear();
  graphics::ChartScaleDraw(labels, "", 1, 1, -1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Clay", "Sand"}));
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 0);
}

TEST_F(Categories, BarsInDepthShrinkTheScaleAndSetTheGridOnTheBackWall) {
  // Depth of the bars: min(.25, .6 / 5) = .12 of the chart area.
  graphics::IPgChartStart(1, 1, 5, 1);
  graphics::IPgChartUnits(0.0f, 0.0f, 10.0f, 100.0f);
  rec().clear();
  graphics::IPgXScaleOptions("T");
  const auto xs = ticks(true);
  ASSERT_EQ(xs.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(xs[i], device_x((1.0f + 2.0f * static_cast<float>(i)) * 0.88f), 0.05f);

  // The value axis: its numbers keep their values while they move with their ticks.
  rec().clear();
  graphics::IPgYScaleOptions("NT");
  EXPECT_EQ(texts(), (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  const auto ys = ticks(false);
  ASSERT_EQ(ys.size(), 11u);
  EXPECT_NEAR(ys[10], device_y(100.0f * 0.88f), 0.05f);

  // y grid (the value axis): each line climbs the side wall by the depth and runs along
  // the back wall to the right edge.
  rec().clear();
  graphics::IPgYAxisDraw(1);
  const auto lines = rec().all(Device::screen, graphics::op::line);
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.size() % 2, 0u);
  const float left = device_x(0.0f), right = device_x(10.0f);
  const float dx = 0.12f * (right - left), dy = 0.12f * (device_y(100.0f) - device_y(0.0f));
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const auto& side = lines[i]->p;
    const auto& back = lines[i + 1]->p;
    EXPECT_NEAR(side.x[1], left, 0.05f);
    EXPECT_NEAR(side.x[2] - side.x[1], dx, 0.05f);
    EXPECT_NEAR(side.y[2] - side.y[1], dy, 0.05f);
    EXPECT_NEAR(back.x[2], right, 0.05f);
    EXPECT_NEAR(back.y[2], side.y[2], 0.01f);
  }
  // The first line stands at the shrunk first step: 10 of 0..100, 0.88 of the way.
  EXPECT_NEAR(lines[0]->p.y[1], device_y(10.0f * 0.88f), 0.05f);
}

}  // namespace
}  // namespace chart_test
