/*
 * Checks where chart and axis titles are drawn, at what size, angle and colour, and that the text
 * state and colours in force before come back afterwards. The fixture starts a chart and hangs a
 * hook on the recorder, which copies the text state at the moment of each text drawn on the
 * screen. A test can so compare the state during drawing, kept in drawn_, with the state left once
 * the title call has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

// What the text state was at each text operation.
struct Drawn {
  std::string text;
  // In device coordinates, so expected places go through device() before they are compared.
  float y = 0.0f;
  float angle = 0.0f, width = 0.0f, height = 0.0f;
  int stacking = 0;
};

class Titles : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    describe_screen();
    graphics::WGrTextFont(105);
    graphics::IGrTextAttribute(3, 0);
    // The tests rely on this size: 0.01 and 0.02 are the values they expect back after a title was
    // shrunk.
    graphics::TextSizeUpdate(0.01f, 0.02f);
    graphics::IPgChartStart(6, 1, 10);
    rec().on_op = [this](const graphics_test::Recorded& r) {
      if (r.device != Device::screen || r.op != graphics::op::draw_text) return;
      // Read here and not after the title call, which has put size, angle and stacking back by the
      // time it returns.
      const auto& t = graphics::text_state();
      // The text is cut to the length held in ix[1].
      drawn_.push_back({std::string(r.p.text.view().substr(0, static_cast<std::size_t>(r.p.ix[1]))),
                        r.p.y[1], t.textAngle, t.characterWidth, t.characterHeight, t.stacking});
    };
  }
  void TearDown() override {
    // The hook holds this, so it must go before the fixture does; later drawing would otherwise
    // write to a destroyed vector.
    rec().on_op = nullptr;
    Charts::TearDown();
  }
  std::vector<Drawn> drawn_;
};

TEST_F(Titles, HorizontalTitlesStandInTheirMargins) {
  graphics::IPgChartTitle("Capacity", "C");
  graphics::IPgXAxisTitle("Load", "C");
  ASSERT_EQ(drawn_.size(), 2u);
  EXPECT_EQ(drawn_[0].text, "Capacity");
  EXPECT_NEAR(drawn_[0].y, device(0.5f, 0.95f).second, 0.6f);  // the middle of the margin above
  EXPECT_EQ(drawn_[1].text, "Load");
  EXPECT_NEAR(drawn_[1].y, device(0.5f, 0.03f).second, 0.6f);  // 30% up from the bottom
  // Never nearer the outer edge than half a character height.
  drawn_.clear();
  // Place 1 would centre the title on the outer edge itself; it is held back by half the height of
  // 0.02, to 0.99.
  graphics::IPgTitlePlace(1.0f);
  graphics::IPgChartTitle("Top", "");
  EXPECT_NEAR(drawn_[0].y, device(0.5f, 1.0f - 0.01f).second, 0.6f);
}

TEST_F(Titles, AWideTitleShrinksToTheChartAreaAndTheSizeComesBack) {
  // At the full width of 0.01 the 200 characters would take 2.0, but the chart is 0.8 wide, which
  // leaves 0.004 for each.
  const std::string wide(200, 'W');
  graphics::IPgChartTitle(wide, "L");
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_LE(drawn_[0].width, 0.8f / 200.0f * 1.0001f);
  EXPECT_FLOAT_EQ(graphics::text_state().characterWidth, 0.01f);
  EXPECT_EQ(graphics::text_state().justification, 1);
}

TEST_F(Titles, YTitlesTurnedOrStacked) {
  // The 9 after the letter turns the title by 90 degrees; the plain C further down stacks its
  // characters.
  graphics::IPgYAxisTitle("Depth", "C9");
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_FLOAT_EQ(drawn_[0].angle, 90.0f);
  EXPECT_EQ(drawn_[0].stacking, 0);
  // Read upwards and centred: it starts half its length below the middle of the chart.
  EXPECT_NEAR(drawn_[0].y + 2.5f * drawn_[0].width * gs().rotatedViewWidth, device(0.5f, 0.5f).second, 0.6f);
  EXPECT_FLOAT_EQ(graphics::text_state().textAngle, 0.0f);

  drawn_.clear();
  // 40 characters of height 0.02 just fill the chart's 0.8.
  const std::string tall(40, 'Z');
  graphics::IPgYAxisTitle(tall, "C");
  ASSERT_FALSE(drawn_.empty());
  EXPECT_EQ(drawn_[0].stacking, 1);
  EXPECT_LE(drawn_[0].height, 0.8f / 40.0f * 1.0001f);
  EXPECT_EQ(graphics::text_state().stacking, 0);
  EXPECT_FLOAT_EQ(graphics::text_state().characterHeight, 0.02f);
}

// The main title takes chart text colour 1, the axis titles colour 2; the colours in force
// before, previous and current, are both back afterwards.
TEST_F(Titles, TitlesInTheirTextColoursWhichThenGiveWay) {
  graphics::IGrColourNumbering(8);
  cs().textColour[1] = {17, 0};
  cs().textColour[2] = {18, 0};
  // Two different colours are set in turn so that 5 becomes the previous and 9 the current one,
  // and a mix-up of the two on restoring would show.
  graphics::IGrColourN(5);
  graphics::IGrColourN(9);
  rec().clear();
  graphics::IPgChartTitle("Capacity", "C");
  graphics::IPgXAxisTitle("Load", "C");
  graphics::IPgYAxisTitle("Depth", "C9");
  const auto texts = rec().all(Device::screen, graphics::op::draw_text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->currentColour.colourNumber, 17);
  EXPECT_EQ(texts[1]->currentColour.colourNumber, 18);
  EXPECT_EQ(texts[2]->currentColour.colourNumber, 18);
  EXPECT_EQ(gs().previousColour.colourNumber, 5);
  EXPECT_EQ(gs().currentColour.colourNumber, 9);
}

TEST_F(Titles, BlankTitlesDrawNothing) {
  rec().clear();
  graphics::IPgChartTitle("     ", "C");
  graphics::IPgXAxisTitle("", "C");
  // The explicit length 2 keeps both bytes of the position text, which would otherwise end at the
  // NUL.
  graphics::IPgYAxisTitle(std::string(300, ' '), std::string("\0\xff", 2));
  // The whole log must stay empty, not only its text operations.
  EXPECT_TRUE(rec().log().empty());
}

}  // namespace
}  // namespace chart_test
