// The load-settlement, Fleming, t-z and q-z charts drawn through the chart layer onto the
// recording screen, their dialogs loaded from test resources: texts and scale decimals of each
// axes state and unit system, plotted values and ranges, curve styles, legend places, the
// uplift load and the -100 that is a real value, and the bitmap forms' pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/screen_driver.h"
#include "golden_image.h"
#include "results_settlement/settlement_curves.h"
#include "settlement_curves_fixture.h"

namespace results_test {
namespace {

using namespace results_settlement;

enum class Chart { load_transfer, fleming };

class LoadSettlementCharts : public SettlementCharts {
 protected:
  void draw(Chart chart, const Matrices& m, int units, bool bitmap = false) {
    std::vector<int> indices(static_cast<std::size_t>(m.c), 1);
    if (chart == Chart::fleming) {
      (bitmap ? DRAWPSCURVEFLEMINGBITMAP : DRAWPSCURVEFLEMING)(project(), m.x, m.y, m.c, m.p, indices, m.legend,
                                                               units);
    } else {
      (bitmap ? DRAWPSCURVEBITMAP : DRAWPSCURVE)(project(), m.x, m.y, m.c, m.p, indices, m.legend, units);
    }
  }
  void axes(Chart chart, int mode) {
    (chart == Chart::fleming ? project().RESULTSDISPLAYSTATE.FLEMINGAXESMODE
                             : project().RESULTSDISPLAYSTATE.LOADTRANSFERAXESMODE) = mode;
  }
};

// Titles, axis titles, the legend heading and the scales' decimals of both axes states in both
// unit systems; the section is the one the dialog's list shows, without its blanks. The English
// settlement scale takes the decimals of its tick step (0.005 ft here).
TEST_F(LoadSettlementCharts, TextsAndDecimalsOfEachAxesStateAndUnitSystem) {
  struct Case {
    Chart chart;
    int axes, units;
    const char *title, *x, *y, *heading;
    int xDecimals, yDecimals;
  };
  const char* transfer = "Pile Settlement Curve Plots - T-Z & Q-Z Curve Approach";
  const char* fleming = "Pile Settlement Curve Plots - Fleming's Approach";
  const std::vector<Case> cases{
      {Chart::load_transfer, 1, 1, transfer, "Settlement (mm) for   Bored 600", "Pile Head Axial Load (kN)",
       "Pile Length (m)", 2, 0},
      {Chart::load_transfer, 1, 2, transfer, "Settlement (ft) for   Bored 600", "Pile Head Axial Load (kip)",
       "Pile Length (ft)", 3, 0},
      {Chart::load_transfer, 2, 1, transfer, "Pile Head Axial Load (kN) for   Bored 600", "Settlement (mm)",
       "Pile Length (m)", 0, 2},
      {Chart::load_transfer, 2, 2, transfer, "Pile Head Axial Load (kip) for   Bored 600", "Settlement (ft)",
       "Pile Length (ft)", 0, 3},
      // Any value other than 1 puts the load across.
      {Chart::fleming, 0, 1, fleming, "Pile Head Axial Load (kN) for   Bored 600", "Settlement (mm)",
       "Pile Length (m)", 0, 2},
      {Chart::fleming, 1, 2, fleming, "Settlement (ft) for   Bored 600", "Pile Head Axial Load (kip)",
       "Pile Length (ft)", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + std::to_string(c.units));
    forget_texts();
    axes(c.chart, c.axes);
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    // Loads to 1000, settlements to 25 mm or 0.08 ft.
    const bool across = c.axes == 1;
    const double settlement = c.units == 1 ? 0.025 : 0.08;
    const Matrices m = across ? straight_matrices(2, 11, settlement / 2, 500.0)
                              : straight_matrices(2, 11, 500.0, settlement / 2);
    draw(c.chart, m, c.units);
    EXPECT_NE(drawn(c.title), nullptr);
    EXPECT_NE(drawn(c.x), nullptr);
    EXPECT_NE(drawn(c.y), nullptr);
    ASSERT_NE(drawn(c.heading), nullptr);
    EXPECT_EQ(drawn(c.heading)->style, 1);
    const Numbers n = numbers();
    EXPECT_EQ(decimals(n.row), c.xDecimals);
    EXPECT_EQ(decimals(n.others), c.yDecimals);
  }
}

// SI settlements in mm, English ones as stored; loads as stored. Ranges 1.05 across and 1.2
// vertically; with the load across the settlement grows downward from 0 at the top.
TEST_F(LoadSettlementCharts, PlottedValuesAndRanges) {
  struct Case {
    Chart chart;
    int axes, units;
    double settlement;
    float plotted;
  };
  const float mm = 1000.0f;
  for (const Case c : {Case{Chart::load_transfer, 2, 1, 0.025, static_cast<float>(0.025) * mm},
                       Case{Chart::load_transfer, 1, 1, 0.025, static_cast<float>(0.025) * mm},
                       Case{Chart::load_transfer, 2, 2, 0.08, static_cast<float>(0.08)},
                       Case{Chart::load_transfer, 1, 2, 0.08, static_cast<float>(0.08)},
                       Case{Chart::fleming, 1, 1, 0.004, static_cast<float>(0.004) * mm},
                       Case{Chart::fleming, 2, 2, 0.004, static_cast<float>(0.004)}}) {
    SCOPED_TRACE(std::to_string(c.axes) + " " + std::to_string(c.units));
    forget_texts();
    axes(c.chart, c.axes);
    Matrices loads = straight_matrices(1, 3, 0.0, 0.0);
    const std::vector<double> load{0.0, 400.0, 800.0}, settlement{0.0, c.settlement / 4, c.settlement};
    loads.x = c.axes == 1 ? settlement : load;
    loads.y = c.axes == 1 ? load : settlement;
    draw(c.chart, loads, c.units);
    const float x_end = c.axes == 1 ? 1.05f * c.plotted : 1.05f * 800.0f;
    const float y_end = c.axes == 1 ? 1.2f * 800.0f : 1.2f * c.plotted;
    EXPECT_EQ(cs().unitX1, 0.0f);
    EXPECT_EQ(cs().unitX2, x_end);
    if (c.axes == 1) {
      EXPECT_EQ(cs().unitY1, 0.0f);
      EXPECT_EQ(cs().unitY2, y_end);
      EXPECT_TRUE(plotted(160, c.plotted, 800.0f));
    } else {
      EXPECT_EQ(cs().unitY1, y_end);
      EXPECT_EQ(cs().unitY2, 0.0f);
      EXPECT_TRUE(plotted(160, 800.0f, c.plotted));
      EXPECT_TRUE(plotted(160, 400.0f, static_cast<float>(c.settlement / 4) * (c.units == 1 ? 1000.0f : 1.0f)));
    }
  }
}

// An uplift load: both axes run to their most negative values, and neither a -100 kN load nor a
// settlement of -0.1 m (-100 mm) goes missing, even under a marker another chart left behind.
TEST_F(LoadSettlementCharts, UpliftRangesAndMinusOneHundredPlotted) {
  project().PILEHEADLOAD.SETTLEMENTLOAD = -250.0;
  axes(Chart::load_transfer, 2);
  graphics::IPgNoDataMarkers(-100.0f);
  Matrices m = straight_matrices(1, 4, 0.0, 0.0);
  m.x = {0.0, -100.0, -200.0, -250.0};
  m.y = {0.0, -0.1, -0.2, -0.3};
  draw(Chart::load_transfer, m, 1);
  EXPECT_EQ(cs().realMissingOn, 0);
  EXPECT_EQ(cs().unitX2, 1.05f * -250.0f);
  EXPECT_EQ(cs().unitY1, 1.2f * (static_cast<float>(-0.3) * 1000.0f));
  EXPECT_EQ(cs().unitY2, 0.0f);
  EXPECT_TRUE(plotted(160, -100.0f, static_cast<float>(-0.1) * 1000.0f));
  EXPECT_TRUE(plotted(160, -250.0f, static_cast<float>(-0.3) * 1000.0f));

  // Under compression an all-zero chart runs 0 to 1 both ways.
  project().PILEHEADLOAD.SETTLEMENTLOAD = 100.0;
  m.x.assign(4, 0.0);
  m.y.assign(4, 0.0);
  draw(Chart::fleming, m, 1);
  EXPECT_EQ(cs().unitX2, 1.0f);
  EXPECT_EQ(cs().unitY1, 1.0f);
}

// The colour table repeats from the 26th curve; legend entries one under another at 1/30 steps
// from 0.85, while every curve is plotted.
TEST_F(LoadSettlementCharts, CurveColoursAndLegendPlaces) {
  const Matrices m = straight_matrices(85, 3, 10.0, 0.001);
  draw(Chart::load_transfer, m, 1);
  const graphics::DataSetStyle& s = cs().styles;
  for (const auto& [k, colour] : std::vector<std::pair<int, int>>{{1, 160}, {2, 25}, {25, 35}, {26, 160}, {27, 25}}) {
    EXPECT_EQ(s.lineColour[static_cast<std::size_t>(k - 1)], colour) << k;
    EXPECT_EQ(s.lineType[static_cast<std::size_t>(k - 1)], 0) << k;
    EXPECT_EQ(s.widthFactor[static_cast<std::size_t>(k - 1)], 2) << k;
  }
  EXPECT_EQ(cs().currentSet, 85);

  // Entries from the 27th on fall below the picture.
  int entries = 0;
  for (const DrawnText* d : screen_texts()) entries += d->text.rfind("L = ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(entries, 26);
  EXPECT_EQ(drawn("L = 27.000 m"), nullptr);

  // The same baseline offset below each entry's point: equal steps of the entries' places.
  const DrawnText* first = drawn("L = 1.000 m");
  for (const int k : {2, 3, 26}) {
    const DrawnText* entry = drawn("L = " + std::to_string(k) + ".000 m");
    ASSERT_NE(entry, nullptr) << k;
    const float y = 0.85f + static_cast<float>(k - 1) * -0.033333335f;
    const float step = device(0.835f, y).second - device(0.835f, 0.85f).second;
    EXPECT_NEAR(entry->y - first->y, step, 1.0f) << k;
    EXPECT_EQ(entry->x, first->x) << k;
  }
  // The heading above them, at the same left edge as the samples.
  const DrawnText* heading = drawn("Pile Length (m)");
  ASSERT_NE(heading, nullptr);
  EXPECT_NEAR(heading->x, device(0.835f, 0.9f).first, 1.0f);
}

// The screen forms draw into their dialog's picture; the bitmap forms into whatever the caller
// selected, with the dialog still read.
TEST_F(LoadSettlementCharts, ScreenFormsDrawIntoTheirPicture) {
  const Matrices m = straight_matrices(1, 3, 100.0, 0.01);
  for (const Chart chart : {Chart::load_transfer, Chart::fleming}) {
    rec().clear();
    draw(chart, m, 1);
    const graphics_test::Recorded& line = rec().last(Device::screen, graphics::op::polyline);
    EXPECT_EQ(line.targetKind, 3);
    EXPECT_EQ(line.targetNumber, chart == Chart::fleming ? kFlemingPicture : kLoadSettlementPicture);
  }
  graphics::IGrSelect(1);
  rec().clear();
  forget_texts();
  draw(Chart::fleming, m, 1, true);
  EXPECT_EQ(rec().last(Device::screen, graphics::op::polyline).targetKind, 1);
  EXPECT_NE(drawn("Pile Head Axial Load (kN) for   Bored 600"), nullptr);
}

// Each curve through its first point-count rows, held to 0..p; a curve of none keeps its data
// set, so the curves after it keep their styles.
TEST_F(LoadSettlementCharts, PointCountsHoldEachCurveToItsRows) {
  const Matrices m = straight_matrices(3, 5, 100.0, 10.0);
  const WorkingCopies copies = working_copies(m.x, m.y, 3, 5, Scaled::none);
  ChartDescription d;
  d.title = "Counts";
  const std::vector<int> counts{0, 3, 9};
  d.pointCounts = counts;
  d.xEnd = 500.0f;
  d.yEnd = 50.0f;
  draw_settlement_chart(d, copies);
  EXPECT_TRUE(curve_points(160).empty());
  EXPECT_EQ(curve_points(45).size(), 3u);
  EXPECT_EQ(curve_points(170).size(), 5u);
  EXPECT_TRUE(plotted(170, 300.0f, 30.0f));
  EXPECT_EQ(cs().currentSet, 3);
}

// A screen form whose dialog is not loaded draws into the current target; nothing is read from
// a list that is not there.
TEST_F(LoadSettlementCharts, WithoutTheirDialogs) {
  dialogs::dialogs_destroy_all();
  const Matrices m = straight_matrices(2, 3, 100.0, 0.01);
  draw(Chart::load_transfer, m, 1);
  draw(Chart::fleming, m, 2);
  DRAWTZCURVE(project(), m.x, m.y, 0, m.nodes, 1);
  // No section: the title ends at the word "for".
  EXPECT_NE(drawn("Pile Head Axial Load (kN) for"), nullptr);
  EXPECT_NE(drawn("T-Z curve plot for the selected nodes"), nullptr);
}

class CurveCharts : public SettlementCharts {
 protected:
  // c curves of 51 points, displacement k d_end t and resistance k r_end t.
  static Matrices curves(int c, double d_end, double r_end) { return straight_matrices(c, kCurvePoints, d_end, r_end); }
};

// The English displacement scale takes the decimals of its tick step (0.0005 ft here).
TEST_F(CurveCharts, TextsDecimalsAndValuesOfBothCharts) {
  struct Case {
    bool qz;
    int units;
    const char *title, *x, *y, *heading;
    int xDecimals;
    double displacement;
    float plotted;
  };
  const std::vector<Case> cases{
      {false, 1, "T-Z curve plot for the selected nodes", "Displacement (mm)", "Ultimate Shaft Resistance (kPa)",
       "T-Z Curve Depth (m)", 1, 0.002, static_cast<float>(0.002) * 1000.0f},
      {false, 2, "T-Z curve plot for the selected nodes", "Displacement (ft)",
       "Ultimate Shaft Resistance (lbf/ft^2)", "T-Z Curve Depth (ft)", 4, 0.0066, static_cast<float>(0.0066)},
      {true, 1, "Q-Z curve plot for the selected nodes", "Displacement (mm)",
       "Ultimate End Bearing Resistance (kPa)", "Q-Z Curve Depth (m)", 1, 0.002, static_cast<float>(0.002) * 1000.0f},
      {true, 2, "Q-Z curve plot for the selected nodes", "Displacement (ft)",
       "Ultimate End Bearing Resistance (lbf/ft^2)", "Q-Z Curve Depth (ft)", 4, 0.0066, static_cast<float>(0.0066)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::string(" ") + std::to_string(c.units));
    forget_texts();
    const Matrices m = curves(1, c.displacement, 50.0);
    (c.qz ? DRAWQZCURVE : DRAWTZCURVE)(project(), m.x, m.y, m.c, m.nodes, c.units);
    EXPECT_NE(drawn(c.title), nullptr);
    EXPECT_NE(drawn(c.x), nullptr);
    EXPECT_NE(drawn(c.y), nullptr);
    EXPECT_NE(drawn(c.heading), nullptr);
    EXPECT_EQ(decimals(numbers().row), c.xDecimals);
    EXPECT_EQ(cs().unitX2, 1.05f * c.plotted);
    EXPECT_EQ(cs().unitY2, 1.2f * 50.0f);
    EXPECT_TRUE(plotted(160, c.plotted, 50.0f));
    EXPECT_EQ(rec().last(Device::screen, graphics::op::polyline).targetNumber, c.qz ? kQzPicture : kTzPicture);
  }
}

// Curves 1 to 5 solid, 6 to 10 line type 6, and on; colours from the table whose second entry
// is 45. Odd curves in the left legend column, even ones in the right, rows at 1/51 steps; no
// entry after the 80th.
TEST_F(CurveCharts, StylesAndTwoLegendColumns) {
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  project().ANALYSISOPTIONS.ANALYSISMAXLENGTH = 100.0;
  const Matrices m = curves(85, 0.001, 10.0);  // nodes 2 to 86: depths 1 to 85
  DRAWTZCURVE(project(), m.x, m.y, m.c, m.nodes, 1);
  const graphics::DataSetStyle& s = cs().styles;
  struct Style {
    int k, colour, lineType;
  };
  for (const Style e : {Style{1, 160, 0}, Style{2, 45, 0}, Style{5, 95, 0}, Style{6, 185, 6}, Style{11, 220, 2},
                        Style{16, 140, 3}, Style{21, 180, 4}, Style{26, 160, 0}, Style{31, 185, 6}}) {
    EXPECT_EQ(s.lineColour[static_cast<std::size_t>(e.k - 1)], e.colour) << e.k;
    EXPECT_EQ(s.lineType[static_cast<std::size_t>(e.k - 1)], e.lineType) << e.k;
  }
  EXPECT_EQ(cs().currentSet, 85);

  const auto label = [](int k) {
    std::string text = std::to_string(k) + ".000";
    return std::string(10 - text.size(), ' ') + text;
  };
  const DrawnText* one = drawn(label(1));
  const DrawnText* two = drawn(label(2));
  ASSERT_TRUE(one != nullptr && two != nullptr);
  EXPECT_EQ(one->y, two->y);
  EXPECT_NEAR(two->x - one->x, device(0.874f, 0.5f).first - device(0.775f, 0.5f).first, 1.0f);
  for (const int k : {3, 5, 79}) {
    const DrawnText* odd = drawn(label(k));
    const DrawnText* even = drawn(label(k + 1));
    ASSERT_TRUE(odd != nullptr && even != nullptr) << k;
    const int r = (k - 1) / 2;
    const float step = device(0.775f, 0.875f + static_cast<float>(r) * -0.019607844f).second -
                       device(0.775f, 0.875f).second;
    EXPECT_EQ(odd->x, one->x) << k;
    EXPECT_EQ(even->x, two->x) << k;
    EXPECT_NEAR(odd->y - one->y, step, 1.0f) << k;
    EXPECT_EQ(even->y, odd->y) << k;
  }
  EXPECT_EQ(drawn(label(81)), nullptr);
}

// No chosen node, or curves all zero: both ranges 0 to 1, nothing plotted.
TEST_F(CurveCharts, EmptyChartsRunZeroToOne) {
  const Matrices none = curves(0, 0.0, 0.0);
  DRAWQZCURVEBITMAP(project(), none.x, none.y, 0, none.nodes, 1);
  EXPECT_EQ(cs().unitX2, 1.0f);
  EXPECT_EQ(cs().unitY2, 1.0f);
  EXPECT_NE(drawn("Q-Z curve plot for the selected nodes"), nullptr);
  const Matrices zero = curves(3, 0.0, 0.0);
  DRAWTZCURVEBITMAP(project(), zero.x, zero.y, 3, zero.nodes, 2);
  EXPECT_EQ(cs().unitX2, 1.0f);
  EXPECT_EQ(cs().unitY2, 1.0f);
}

// The copy bitmaps, drawn with the real screen drawing, show their curves' palette colours.
class SettlementBitmaps : public SettlementCharts {
 protected:
  void SetUp() override {
    SettlementCharts::SetUp();
    graphics::driver_seams().screen = nullptr;
    graphics::screen_driver_reset();
  }
  int bitmap(int width, int height) {
    handle_ = graphics_test::golden_target(width, height, 1.0f, 1.0f);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrAreaErase();
    return handle_;
  }
  void TearDown() override {
    graphics::IGrSelect(1);
    if (handle_ != 0) graphics::WBitmapDestroy(handle_);
    SettlementCharts::TearDown();
  }
  static bool shows(const std::vector<int>& pixels, int palette) {
    const int rgb = graphics::state().DefaultPalette[static_cast<std::size_t>(palette)];
    return std::find(pixels.begin(), pixels.end(), rgb) != pixels.end();
  }
  int handle_ = 0;
};

TEST_F(SettlementBitmaps, EachFormShowsItsCurveColours) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> palettes;
  };
  const std::vector<Case> cases{{"load-transfer", 1800, 900, {160, 25, 170}},
                                {"Fleming", 1800, 900, {160, 25, 170}},
                                {"t-z", 1800, 1435, {160, 45, 170}},
                                {"q-z", 1800, 1435, {160, 45, 170}}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const int handle = bitmap(c.width, c.height);
    const Matrices ps = straight_matrices(3, 11, 300.0, 0.004);
    const Matrices tz = straight_matrices(3, kCurvePoints, 0.004, 30.0);
    const std::vector<int> indices{1, 2, 3};
    switch (i) {
      case 0: DRAWPSCURVEHARDCOPY(project(), ps.x, ps.y, 3, 11, indices, ps.legend, 1); break;
      case 1: DRAWPSCURVEFLEMINGBITMAP(project(), ps.x, ps.y, 3, 11, indices, ps.legend, 1); break;
      case 2: DRAWTZCURVEBITMAP(project(), tz.x, tz.y, 3, tz.nodes, 1); break;
      default: DRAWQZCURVEBITMAP(project(), tz.x, tz.y, 3, tz.nodes, 1); break;
    }
    const std::vector<int> pixels = graphics_test::golden_pixels(handle, c.width, c.height);
    for (const int palette : c.palettes) EXPECT_TRUE(shows(pixels, palette)) << palette;
    graphics::IGrSelect(1);
    graphics::WBitmapDestroy(handle);
    handle_ = 0;
  }
}

}  // namespace
}  // namespace results_test
