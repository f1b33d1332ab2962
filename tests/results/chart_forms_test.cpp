// What sets the four chart routines apart: their depth titles and chart titles, the printer
// page's place and curve style, and the fixed fonts of all but the page chart.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "results_fixture.h"

namespace results_test {
namespace {

enum class Form { page, page_printer, pipe, pipe_printer };

class ChartForms : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    project().PILESECTIONTABLE.SECTIONNAME[4] = "  Driven H  ";
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 2;
    curves_ = straight_curves(1, 5, 10.0f, 250.0f, 20.0f);
  }
  void draw(Form form, int item, int t = 1, int line_type = 0, int colour = 0, int thickness = 1) {
    const Curves& c = curves_;
    switch (form) {
      case Form::page: results::PLOTFUNDARADATA(project(), c.x, c.y, c.npts, 1, item, t, c.styles()); break;
      case Form::page_printer:
        results::PLOTFUNDARADATAHARDCOPY(project(), c.x, c.y, c.npts, item, t, line_type, colour, thickness, 4);
        break;
      case Form::pipe: results::PLOTFUNDARADATAPIPESECTION(project(), c.x, c.y, c.npts, 1, item, t, c.styles()); break;
      case Form::pipe_printer:
        results::PLOTFUNDARADATAPIPESECTIONHARDCOPY(project(), c.x, c.y, c.npts, item, t, line_type, colour,
                                                    thickness, 4);
        break;
    }
  }
  // The text drawn turned upwards in bold: the depth title.
  std::string depth_title() const {
    for (const DrawnText& d : texts_) {
      if ((d.style & 1) != 0 && d.angle == 90.0f) return d.text;
    }
    return {};
  }
  Curves curves_;
};

TEST_F(ChartForms, DepthAndChartTitlesOfEachForm) {
  const struct {
    Form form;
    int units;
    const char* depth;
    const char* title;
  } cases[] = {
      {Form::page, 1, "Depth below Pile Top (m)", "Min: 10.0  Max: 250.0"},
      {Form::page, 2, "Depth below Pile Top (ft)", "Min: 10.0  Max: 250.0"},
      {Form::page_printer, 1, "Pile Toe Depth (m) for Driven H", "Min: 10.0  Max: 250.0"},
      {Form::page_printer, 2, "Pile Toe Depth (ft) for Driven H", "Min: 10.0  Max: 250.0"},
      {Form::pipe, 1, "Pile Toe Depth (m)", "Min: 10.0  Max: 250.0"},
      {Form::pipe, 2, "Pile Toe Depth (ft)", "Min: 10.0  Max: 250.0"},
      {Form::pipe_printer, 1, "Pile Toe Depth (m) for Driven H", "Pile Section 4\n - Min: 10.0  Max: 250.0"},
      {Form::pipe_printer, 2, "Length (ft) for Driven H", "Pile Section 4\n - Min: 10.0  Max: 250.0"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.depth);
    project().ANALYSISOPTIONS.UNITFLAG = k.units;
    forget_texts();
    draw(k.form, 1);
    EXPECT_EQ(depth_title(), k.depth);
    bool titled = false;
    for (const DrawnText& d : texts_) titled = titled || d.text == k.title;
    EXPECT_TRUE(titled) << k.title;
  }
  // With no value to show the open-pipe printer chart still names its section.
  forget_texts();
  curves_.x.assign(curves_.x.size(), std::numeric_limits<float>::quiet_NaN());
  draw(Form::pipe_printer, 1);
  EXPECT_NE(drawn("Pile Section 4"), nullptr);
  EXPECT_FLOAT_EQ(cs().unitX1, 0.0f);
  EXPECT_FLOAT_EQ(cs().unitX2, 1.0f);
}

// The printer page holds three charts across its own area; its curve takes the caller's style
// in the three places on the page and fixed colours beyond them, with a marker at every point,
// except the effective-stress item's plain yellow.
TEST_F(ChartForms, PrinterPagePlaceAndCurveStyle) {
  const int purple = graphics::RgbValue(191, 0, 191), orange = graphics::RgbValue(255, 128, 64);
  const int yellow = graphics::RgbValue(255, 255, 0), own = graphics::RgbValue(10, 20, 30);
  const struct {
    int item, t;
    float x1, x2;
    int line_type, colour, thickness;
    bool markers;
  } cases[] = {
      {1, 1, 0.045f, 0.31333334f, 3, own, 2, true},       {1, 2, 0.37833334f, 0.64666668f, 3, own, 2, true},
      {1, 3, 0.71166668f, 0.98f, 3, own, 2, true},         {1, 4, 0.0f, 0.0f, 0, purple, 1, true},
      {1, 5, 0.0f, 0.0f, 0, orange, 1, true},      {11, 2, 0.37833334f, 0.64666668f, 0, yellow, 1, false},
  };
  for (const Form form : {Form::page_printer, Form::pipe_printer}) {
    for (const auto& k : cases) {
      SCOPED_TRACE("item " + std::to_string(k.item) + " t " + std::to_string(k.t));
      graphics::chart_layer_reset();
      graphics::ChartDefaults();
      draw(form, k.item, k.t, 3, own, 2);
      // Charts 4 and 5 would lie off the page: the chart layer keeps the area it had.
      if (k.t <= 3) {
        EXPECT_NEAR(cs().areaX1, k.x1, 1e-6f);
        EXPECT_NEAR(cs().areaX2, k.x2, 1e-6f);
      }
      EXPECT_EQ(cs().styles.lineType[0], k.line_type);
      EXPECT_EQ(cs().styles.lineColour[0], k.colour);
      EXPECT_EQ(cs().styles.widthFactor[0], k.thickness);
      EXPECT_EQ(cs().styles.markerSymbol[0] == 14, k.markers);
      EXPECT_EQ(gs().areaX1, 0.05f);  // the page's own area
    }
  }
}

// Titles in the fixed Arial sizes on every chart but the page's, whose sizes follow its text
// factor.
TEST_F(ChartForms, FixedFontsButOnThePageChart) {
  project().RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE = 20;
  for (const Form form : {Form::page, Form::page_printer, Form::pipe, Form::pipe_printer}) {
    forget_texts();
    draw(form, 1);
    const DrawnText* title = nullptr;
    for (const DrawnText& d : texts_) {
      if (d.text.find("Min: 10.0") != std::string::npos) title = &d;
    }
    ASSERT_NE(title, nullptr);
    if (form == Form::page) {
      EXPECT_FLOAT_EQ(title->height, 0.0025305387f * 20.0f);
    } else {
      EXPECT_EQ(title->family, 0);  // the named face
      EXPECT_FLOAT_EQ(title->height, 0.027204f);
    }
  }
}

// The design-load line's pen: 1 pixel with 5 tenths of a point on hardcopy on the page chart,
// 2 pixels on the others; pen width 1 again afterwards.
TEST_F(ChartForms, DesignLoadLinePenOfEachForm) {
  project().ANALYSISOPTIONS.UNITFLAG = 1;
  project().DESIGNFACTORS.STANDARD = 1;
  project().DESIGNFACTORS.COMPRESSIONLOAD1 = 100.0;
  const struct {
    Form form;
    int item, screen, hardcopy;
  } cases[] = {{Form::page, 8, 1, 5}, {Form::page_printer, 8, 2, -1}, {Form::pipe, 7, 2, -1},
               {Form::pipe_printer, 7, 2, -1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.form));
    rec().clear();
    draw(k.form, k.item);
    const int red = graphics::RgbValue(191, 0, 0);
    int lines = 0;
    for (const auto* r : rec().all(Device::screen, graphics::op::line)) {
      if (r->currentColour.rgb != red) continue;
      ++lines;
      EXPECT_EQ(r->penWidthScreen, k.screen);
      if (k.hardcopy > 0) {
        EXPECT_EQ(r->penWidthHardcopy, k.hardcopy);
      }
    }
    EXPECT_GT(lines, 0);
    EXPECT_EQ(gs().penWidthScreen, 1);
    EXPECT_EQ(gs().lineType, 0);
  }
}

}  // namespace
}  // namespace results_test
