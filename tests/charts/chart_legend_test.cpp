#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "graphics/colours.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

class Legend : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    text_on_screen();
    graphics::IPgChartStart(6, 2, 10, 0, 1);
    graphics::IPgDataSetStyle(1, 0, 0, 0, 40);       // a line
    graphics::IPgDataSetStyle(2, 0, 2, 0, 40, 50);   // letter markers
    font_made(1.0f);
  }
  // The text scale the screen driver answers for the fixed-pitch font it made: one whose
  // characters are share times the requested width (the driver measures its sample text) and
  // exactly the requested height.
  static void font_made(float share) {
    graphics::TextState& t = graphics::text_state();
    t.textScaleX = gs().rotatedMaxX / (share * t.characterWidth * gs().rotatedViewWidth);
    t.textScaleY = gs().rotatedMaxY / (t.characterHeight * gs().rotatedViewHeight);
  }
  static float cw() { return graphics::text_state().characterWidth; }  // user units over 0..1
  std::string text_of(const graphics_test::Recorded& r) {
    return std::string(r.p.text.view().substr(0, static_cast<std::size_t>(r.p.ix[1])));
  }
};

TEST_F(Legend, LineSampleThenTheText) {
  rec().clear();
  graphics::IPgLegendEntry(1, 0.3f, 0.4f, "Shaft");
  const auto& line = rec().last(Device::screen, graphics::op::line);
  const auto [x0, y0] = device(0.3f, 0.4f);
  const auto [x1, y1] = device(0.3f + 2.15f * cw(), 0.4f);
  EXPECT_NEAR(line.p.x[1], x0, 0.02f);
  EXPECT_NEAR(line.p.x[2], x1, 0.02f);
  EXPECT_NEAR(line.p.y[2], y1, 0.02f);
  EXPECT_EQ(line.currentColour.colourNumber, 40);
  const auto& text = rec().last(Device::screen, graphics::op::draw_text);
  EXPECT_EQ(text_of(text), "Shaft");
  EXPECT_NEAR(text.p.x[1], device(0.3f + 2.35f * cw(), 0.4f).first, 0.02f);
  EXPECT_EQ(text.currentColour.colourNumber, 223);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::draw_text), 1);
}

TEST_F(Legend, MarkerSampleCentredHalfACellAlong) {
  graphics::WGrTextPlacement(2, 33.0f);  // an angle that is not 0 or 90 gives way to 0
  rec().clear();
  graphics::IPgLegendEntry(2, 0.3f, 0.4f, "Base");
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 0);
  const auto texts = rec().all(Device::screen, graphics::op::draw_text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(text_of(*texts[0]), "B");
  EXPECT_EQ(texts[0]->currentColour.colourNumber, 50);
  // The letter is centred on P + half a cell: it starts at P.
  EXPECT_NEAR(texts[0]->p.x[1], device(0.3f, 0.4f).first, 0.02f);
  EXPECT_EQ(text_of(*texts[1]), "Base");
  EXPECT_NEAR(texts[1]->p.x[1], device(0.3f + 2.35f * cw(), 0.4f).first, 0.02f);
  EXPECT_EQ(graphics::text_state().justification, 2);
  EXPECT_FLOAT_EQ(graphics::text_state().textAngle, 33.0f);
}

// Vector charts show an arrow 1.75 character widths long from P: filled for a solid set, open
// (its shaft in the set's line type) for any other.
TEST_F(Legend, ArrowSampleOfVectorCharts) {
  graphics::IPgChartStart(11, 2, 10, 0, 1);
  graphics::IPgDataSetStyle(1, 0, 0, 0, 40);
  graphics::IPgDataSetStyle(2, 2, 0, 0, 41);
  const auto [px, py] = device(0.3f, 0.4f);
  const float tip = device(0.3f + 1.75f * cw(), 0.4f).first;
  rec().clear();
  graphics::IPgLegendEntry(1, 0.3f, 0.4f, "Load");
  EXPECT_EQ(rec().count(Device::screen, graphics::op::line), 0);
  const auto& block = *rec().all(Device::screen, graphics::op::polyline).front();
  EXPECT_NEAR(block.xs[0], tip, 0.05f);
  EXPECT_NEAR(block.ys[0], py, 0.05f);
  EXPECT_EQ(block.currentColour.colourNumber, 40);
  rec().clear();
  graphics::IPgLegendEntry(2, 0.3f, 0.4f, "Uplift");
  const auto lines = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0]->p.x[1], px, 0.05f);
  EXPECT_NEAR(lines[0]->p.x[2], tip, 0.05f);
  EXPECT_EQ(lines[0]->lineType, 2);
  EXPECT_EQ(lines[0]->currentColour.colourNumber, 41);
  const auto& text = rec().last(Device::screen, graphics::op::draw_text);
  EXPECT_EQ(text_of(text), "Uplift");
  EXPECT_NEAR(text.p.x[1], device(0.3f + 2.35f * cw(), 0.4f).first, 0.02f);
  EXPECT_EQ(gs().lineType, 0) << "the style comes back";
}

// Box samples of one character cell around the sample centre: solid in the line colour, or
// for bar lines of type 5 and 6 shaded from the line colour to the marker colour along the
// bars (up on chart type 1, rightwards on type 2).
TEST_F(Legend, BoxSamplesSolidOrShadedAlongTheBars) {
  struct Case {
    int type, lineType;
    std::vector<int> corners;  // empty: a solid box
  };
  const Case cases[] = {{1, 4, {}}, {1, 5, {40, 40, 50, 50}}, {2, -6, {40, 50, 50, 40}}, {3, 5, {}}};
  for (const Case& k : cases) {
    graphics::IPgChartStart(k.type, 2, 10);
    graphics::IPgDataSetStyle(1, k.lineType, 0, 0, 40, 50);
    rec().clear();
    graphics::IPgLegendEntry(1, 0.3f, 0.4f, "Shaft");
    const float ch = graphics::text_state().characterHeight;
    const auto [x1, y1] = device(0.3f, 0.4f - 0.5f * ch);
    const auto [x2, y2] = device(0.3f + cw(), 0.4f + 0.5f * ch);
    if (k.corners.empty()) {
      EXPECT_EQ(rec().count(Device::screen, graphics::op::shaded_polygon), 0) << k.type;
      const auto& box = *rec().all(Device::screen, graphics::op::polyline).front();
      EXPECT_EQ(box.currentColour.colourNumber, 40) << k.type;
      EXPECT_NEAR(*std::min_element(box.xs.begin(), box.xs.end()), x1, 0.05f);
      EXPECT_NEAR(*std::max_element(box.ys.begin(), box.ys.end()), y2, 0.05f);
      continue;
    }
    const auto& shaded = rec().last(Device::screen, graphics::op::shaded_polygon);
    ASSERT_EQ(shaded.xs.size(), 4u) << k.type;
    EXPECT_NEAR(shaded.xs[0], x1, 0.05f);
    EXPECT_NEAR(shaded.ys[0], y1, 0.05f);
    EXPECT_NEAR(shaded.xs[2], x2, 0.05f);
    EXPECT_NEAR(shaded.ys[2], y2, 0.05f);
    std::vector<int> colours;
    for (std::size_t i = 0; i < 4; ++i) colours.push_back(shaded.pointColour[i]);
    EXPECT_EQ(colours, k.corners) << k.type;
  }
}

// Where the hardcopy device cannot shade a polygon, the shaded sample becomes a gradient from
// the line colour at the bottom to the marker colour at the top.
TEST_F(Legend, ShadedSampleAsAGradientOnDevicesWithoutShading) {
  auto& seams = graphics::target_seams();
  seams.hardcopy_device = [] { return 1; };
  gs().hardcopyOutput = 1;
  graphics::IPgChartStart(1, 2, 10);
  graphics::IPgDataSetStyle(1, 5, 0, 0, 40, 50);
  rec().clear();
  graphics::IPgLegendEntry(1, 0.3f, 0.4f, "Shaft");
  gs().hardcopyOutput = 0;
  seams.hardcopy_device = nullptr;
  EXPECT_EQ(rec().count(Device::screen, graphics::op::shaded_polygon), 0);
  std::vector<const graphics_test::Recorded*> rows;
  for (const auto* r : rec().all(Device::screen, graphics::op::line))
    if (r->p.y[1] == r->p.y[2]) rows.push_back(r);
  ASSERT_GT(rows.size(), 2u);
  const auto lowest = std::min_element(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->p.y[1] < b->p.y[1]; });
  const auto highest = std::max_element(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->p.y[1] < b->p.y[1]; });
  // Each end row is nearer its own colour than the other one.
  const auto distance = [](int a, int b) {
    return std::abs(graphics::rgb_red(a) - graphics::rgb_red(b)) + std::abs(graphics::rgb_green(a) - graphics::rgb_green(b)) +
           std::abs(graphics::rgb_blue(a) - graphics::rgb_blue(b));
  };
  const int a = gs().DefaultPalette[40], b = gs().DefaultPalette[50];
  EXPECT_LT(distance((*lowest)->currentColour.rgb, a), distance((*lowest)->currentColour.rgb, b));
  EXPECT_LT(distance((*highest)->currentColour.rgb, b), distance((*highest)->currentColour.rgb, a));
}

// Numbers, letters and characters of a set whose markers have a size of their own are drawn
// under proportion rule 1; a sized symbol fills one character cell.
TEST_F(Legend, SizedMarkersTakeProportionRuleOneOrOneCell) {
  graphics::IGrTextAttribute(3, 3);
  font_made(1.0f);  // the font of the new size
  graphics::IPgDataSetMarker(2, 5, 2.0f);
  int rule = -1;
  rec().on_op = [&](const graphics_test::Recorded& r) {
    if (r.op == graphics::op::draw_text && rule < 0) rule = graphics::text_state().proportionRule;
  };
  rec().clear();
  graphics::IPgLegendEntry(2, 0.3f, 0.4f, "Base");
  rec().on_op = nullptr;
  EXPECT_EQ(rule, 1);
  EXPECT_EQ(graphics::text_state().proportionRule, 3);
  EXPECT_EQ(text_of(*rec().all(Device::screen, graphics::op::draw_text)[0]), "E");

  graphics::IPgDataSetStyle(2, 0, 3);
  graphics::IPgDataSetMarker(2, 1, 1.0f);
  rec().clear();
  graphics::IPgLegendEntry(2, 0.3f, 0.4f, "Base");
  float lo = 1e9f, hi = -1e9f;
  for (const auto& r : rec().log()) {
    if (r.device != Device::screen || r.op != graphics::op::line) continue;
    lo = std::min({lo, r.p.x[1], r.p.x[2]});
    hi = std::max({hi, r.p.x[1], r.p.x[2]});
  }
  EXPECT_NEAR(hi - lo, cw() * gs().rotatedViewWidth, 1.5f);
  EXPECT_FLOAT_EQ(cs().markerSizeX, 0.0f);
}

// The legend lays its sample and text out in the cell of the font in use: a fixed-pitch font
// the driver made narrower than asked gives a shorter line and an earlier text.
TEST_F(Legend, TheCellIsTheFontsOwn) {
  font_made(0.8f);
  rec().clear();
  graphics::IPgLegendEntry(1, 0.3f, 0.4f, "Shaft");
  const auto& line = rec().last(Device::screen, graphics::op::line);
  EXPECT_NEAR(line.p.x[2], device(0.3f + 2.15f * 0.8f * cw(), 0.4f).first, 0.05f);
  const auto& text = rec().last(Device::screen, graphics::op::draw_text);
  EXPECT_NEAR(text.p.x[1], device(0.3f + 2.35f * 0.8f * cw(), 0.4f).first, 0.05f);
}

// Turned to 90 or 270 degrees, the entry runs up or down the target on its cell turned with
// it: on this 1000 x 500 target the line, the text's place and the box are as long on the
// device as upright, along the other axis.
TEST_F(Legend, ATurnedEntryKeepsItsCellOnTheDevice) {
  const auto [px, py] = device(0.3f, 0.4f);
  const float cell = cw() * gs().rotatedViewWidth;  // pixels
  const float height = graphics::text_state().characterHeight * gs().rotatedViewHeight;
  for (const float angle : {90.0f, 270.0f}) {
    const float up = angle == 90.0f ? 1.0f : -1.0f;
    graphics::WGrTextPlacement(std::nullopt, angle);
    rec().clear();
    graphics::IPgLegendEntry(1, 0.3f, 0.4f, "Shaft");
    const auto& line = rec().last(Device::screen, graphics::op::line);
    EXPECT_NEAR(line.p.x[2], px, 0.05f) << angle;
    EXPECT_NEAR(line.p.y[2] - py, up * 2.15f * cell, 0.1f) << angle;
    const auto& text = rec().last(Device::screen, graphics::op::draw_text);
    EXPECT_NEAR(text.p.y[1] - py, up * 2.35f * cell, 0.1f) << angle;
    EXPECT_FLOAT_EQ(graphics::text_state().textAngle, angle);
  }
  graphics::IPgChartStart(1, 2, 10);
  graphics::IPgDataSetStyle(1, 4, 0, 0, 40, 50);
  graphics::WGrTextPlacement(std::nullopt, 90.0f);
  rec().clear();
  graphics::IPgLegendEntry(1, 0.3f, 0.4f, "Shaft");
  const auto& box = *rec().all(Device::screen, graphics::op::polyline).front();
  const auto [lo_x, hi_x] = std::minmax_element(box.xs.begin(), box.xs.end());
  const auto [lo_y, hi_y] = std::minmax_element(box.ys.begin(), box.ys.end());
  EXPECT_NEAR(*hi_x - *lo_x, height, 0.1f);
  EXPECT_NEAR(*hi_y - *lo_y, cell, 0.1f);
  EXPECT_NEAR(*lo_y, py, 0.1f);
  graphics::WGrTextPlacement(std::nullopt, 0.0f);
}

TEST_F(Legend, SetsOutsideTheChartDrawNothing) {
  rec().clear();
  for (int set : {0, 3, -1, 501}) graphics::IPgLegendEntry(set, 0.3f, 0.4f, "x");
  EXPECT_TRUE(rec().log().empty());
}

}  // namespace
}  // namespace chart_test
