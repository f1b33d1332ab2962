#include <gtest/gtest.h>

#include <string>

#include "chart_fixture.h"
#include "graphics/colours.h"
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

TEST_F(Legend, SetsOutsideTheChartDrawNothing) {
  rec().clear();
  for (int set : {0, 3, -1, 501}) graphics::IPgLegendEntry(set, 0.3f, 0.4f, "x");
  EXPECT_TRUE(rec().log().empty());
}

}  // namespace
}  // namespace chart_test
