// The two hand-drawn settlement plots no command opens, on the program's own dialogs: the axial
// load transfer plot over its soil bands with its table, and the lateral load-deflection plot
// drawn through a bitmap of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "graphics/bitmaps.h"
#include "grid/api.h"
#include "grid/record.h"
#include "model/project_model.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "results/window_state.h"
#include "results_settlement/hy_plot.h"
#include "results_settlement/load_transfer.h"
#include "services/fixed_text.h"
#include "test_colours.h"
#include "views_window.h"

namespace {

namespace rs = results_settlement;

using views_test::bitmaps_in_use;
using test_colours::kBlue;
using test_colours::kWhite;

// Pixels of a picture field equal to a colour, and those not white.
struct Counts {
  int matching = 0, coloured = 0;
};
// The picture read back through a PNG of what the field shows.
Counts field_pixels(const std::string& png, int dialog, int field, int colour) {
  Counts counts;
  const platform::Handle h = dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field);
  int width = 0, height = 0;
  std::vector<int> pixels;
  EXPECT_TRUE(platform::testing::grab_to_png(h, png));
  EXPECT_TRUE(platform::testing::read_png(png, width, height, pixels));
  for (const int c : pixels) {
    if (c == colour) ++counts.matching;
    if ((c & 0xFFFFFF) != kWhite) ++counts.coloured;
  }
  return counts;
}

class SettlementPlots : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    results::results_window_state_reset();
    rs::AXIALLOADTRANSFERTABLE() = {};
    // A pile of 8 m from a ground at level 100 in two layers of 5 and 10 m, its head 2 m down,
    // 4 load increments of 400 kN.
    model::ProjectModel& p = project();
    p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    p.SOILLAYERTABLE.GROUNDELEVATION = 100.0;
    p.SOILLAYERTABLE.NUMLAYERS = 2;
    p.SOILLAYERTABLE.LAYERTHICKNESS[1] = 5.0;
    p.SOILLAYERTABLE.LAYERTHICKNESS[2] = 10.0;
    p.SOILLAYERPROPS.OLDSOILTYPE[1] = 2;
    p.SOILLAYERPROPS.OLDSOILTYPE[2] = 3;
    p.SOILLAYERPROPS.OLDCOLOUR[1] = 0x00C0FF;
    p.SOILLAYERPROPS.OLDCOLOUR[2] = 0x80FF80;
    p.ANALYSISOPTIONS.PILEHEADDEPTH = 2.0;
    p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 8.0;
    p.PILEINFO.PILELENGTH = 8.0;
    p.PILEHEADLOAD.SETTLEMENTLOAD = 400.0;
    p.PILEHEADLOAD.LOADINCREMENTS = 4;
  }
  void TearDown() override {
    for (const int dialog : {rs::kLoadTransferDialog, rs::kLateralPlotDialog}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    rs::AXIALLOADTRANSFERTABLE() = {};
    results::results_window_state_reset();
    ViewsWindowTest::TearDown();
  }
  static model::ProjectModel& project() { return views_test::state().project; }
  static void fill_ratios() {
    const double r[] = {2.0, 1.5, 1.0, 0.5, 0.1};
    for (int i = 1; i <= 5; ++i) rs::AXIALLOADTRANSFERTABLE().ratio[i] = r[i - 1];
  }
  static std::string cell(int column, int row) {
    dialogs::WDialogSelect(rs::kLoadTransferTablePage);
    std::string text(30, ' ');
    grid::WGridGetCellString(rs::kLoadTransferGrid, column, row, services::TextRef(text.data(), text.size()));
    std::string_view v = services::trimmed(text);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    return std::string(v);
  }
};

// The bands of the layers the pile passes stack down from the ground level: 3 m of layer 1
// below the head, then 5 m of layer 2 to the toe; a null layer shows white and keeps its colour.
TEST_F(SettlementPlots, LoadTransferBandsFromHeadToToe) {
  fill_ratios();
  const rs::LoadTransferPlot p = rs::load_transfer_plot(project(), rs::AXIALLOADTRANSFERTABLE());
  ASSERT_EQ(p.bands.size(), 2u);
  EXPECT_EQ(p.bands[0].layer, 1);
  EXPECT_FLOAT_EQ(p.bands[0].top, 100.0f);
  EXPECT_FLOAT_EQ(p.bands[0].bottom, 97.0f);
  EXPECT_EQ(p.bands[0].colour, 0x00C0FF);
  EXPECT_FLOAT_EQ(p.bands[1].top, 97.0f);
  EXPECT_FLOAT_EQ(p.bands[1].bottom, 92.0f);
  EXPECT_FLOAT_EQ(p.bottom, 92.0f);

  struct Case {
    const char* what;
    double head, length;
    std::vector<int> layers;
    float last_bottom;
  };
  for (const Case& c : {Case{"toe below every layer: the last layer's band, cut at the pile's bottom", 2.0, 30.0, {1, 2}, 92.0f},
                        Case{"head below every layer: no band", 16.0, 4.0, {}, 0.0f},
                        Case{"head and toe in one layer", 6.0, 3.0, {2}, 97.0f}}) {
    project().ANALYSISOPTIONS.PILEHEADDEPTH = c.head;
    project().ANALYSISOPTIONS.ANALYSISMAXLENGTH = c.length;
    const rs::LoadTransferPlot q = rs::load_transfer_plot(project(), rs::AXIALLOADTRANSFERTABLE());
    std::vector<int> layers;
    for (const rs::LoadTransferBand& b : q.bands) layers.push_back(b.layer);
    EXPECT_EQ(layers, c.layers) << c.what;
    if (!q.bands.empty()) {
      EXPECT_FLOAT_EQ(q.bands.back().bottom, c.last_bottom) << c.what;
    }
  }

  project().ANALYSISOPTIONS.PILEHEADDEPTH = 2.0;
  project().ANALYSISOPTIONS.ANALYSISMAXLENGTH = 8.0;
  project().SOILLAYERPROPS.OLDSOILTYPE[1] = 1;
  rs::LOADAXIALLOADTRANSFERCURVEDIALOG(project());
  EXPECT_EQ(rs::load_transfer_plot(project(), rs::AXIALLOADTRANSFERTABLE()).bands[0].colour, kWhite);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDCOLOUR[1], 0x00C0FF);
}

// Forces F(i) = P r(i) / r(1) at levels from the ground down to E - L; the table's depths run
// from 0 to L whatever the ground level, in the table's formats and row colours.
TEST_F(SettlementPlots, LoadTransferCurveAndTable) {
  fill_ratios();
  const rs::LoadTransferPlot p = rs::load_transfer_plot(project(), rs::AXIALLOADTRANSFERTABLE());
  ASSERT_TRUE(p.has_curve);
  EXPECT_EQ(p.force, (std::vector<float>{400.0f, 300.0f, 200.0f, 100.0f, 20.0f}));
  EXPECT_EQ(p.level, (std::vector<float>{100.0f, 98.0f, 96.0f, 94.0f, 92.0f}));
  EXPECT_FLOAT_EQ(p.c, 400.0f);
  EXPECT_EQ(p.force_step, 5.0f);  // nearest to 1.1785714 x 400 / 70 = 6.73
  EXPECT_EQ(p.level_step, 0.1f);

  rs::LOADAXIALLOADTRANSFERCURVEDIALOG(project());
  EXPECT_GT(field_pixels(at("picture.png"), rs::kLoadTransferPlotPage, rs::kLoadTransferPicture, kBlue).matching, 0);
  dialogs::WDialogSelect(rs::kLoadTransferTablePage);
  grid::GridRecord* g = grid::grid_of(rs::kLoadTransferGrid);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->rowCount, 5);
  EXPECT_EQ(g->columnLabels[1], "Depth below the pile head (m)");
  EXPECT_EQ(g->columnLabels[2], "Axial Load (kN)");
  const std::vector<std::string> depths = {"0.00", "2.00", "4.00", "6.00", "8.00"};
  const std::vector<std::string> loads = {"400.0", "300.0", "200.0", "100.0", "20.0"};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(cell(1, r), depths[static_cast<std::size_t>(r - 1)]) << r;
    EXPECT_EQ(cell(2, r), loads[static_cast<std::size_t>(r - 1)]) << r;
    const grid::CellColour& colour = g->columns[0].cellColours.at(static_cast<std::size_t>(r - 1));
    EXPECT_EQ(colour.background, r % 2 == 1 ? kWhite : 0xF3F3F3) << r;
  }

  project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  const rs::LoadTransferPlot e = rs::load_transfer_plot(project(), rs::AXIALLOADTRANSFERTABLE());
  EXPECT_EQ(e.level_title, "Depth below the pile head (ft)");
  EXPECT_EQ(e.force_title, "Axial Force along the Pile Shaft (kip)");
  EXPECT_EQ(e.load_heading, "Axial Load (kip)");
  // The table shows English loads under a kip heading.
  rs::LOADAXIALLOADTRANSFERCURVEDIALOG(project());
  dialogs::WDialogSelect(rs::kLoadTransferTablePage);
  g = grid::grid_of(rs::kLoadTransferGrid);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->columnLabels[1], "Depth below the pile head (ft)");
  EXPECT_EQ(g->columnLabels[2], "Axial Load (kip)");
}

// The table nothing fills holds zeros: every force would be 0 / 0. The plot keeps its bands,
// scales and titles without a curve, and the table its depths without loads, also where the
// dialog showed a curve's loads before its ratios were taken away.
TEST_F(SettlementPlots, LoadTransferWithoutRatios) {
  struct Case {
    const char* what;
    double r1, r3;
  };
  for (const Case& c : {Case{"zeros", 0.0, 0.0}, Case{"a NaN further down", 2.0, std::nan("")},
                        Case{"an infinite first ratio", std::numeric_limits<double>::infinity(), 1.0}}) {
    fill_ratios();
    rs::LOADAXIALLOADTRANSFERCURVEDIALOG(project());
    ASSERT_EQ(cell(2, 1), "400.0") << c.what;
    rs::AXIALLOADTRANSFERTABLE() = {};
    rs::AXIALLOADTRANSFERTABLE().ratio[1] = c.r1;
    rs::AXIALLOADTRANSFERTABLE().ratio[2] = 1.0;
    rs::AXIALLOADTRANSFERTABLE().ratio[3] = c.r3;
    const rs::LoadTransferPlot p = rs::load_transfer_plot(project(), rs::AXIALLOADTRANSFERTABLE());
    EXPECT_FALSE(p.has_curve) << c.what;
    EXPECT_EQ(p.c, 1.0f) << c.what;
    EXPECT_TRUE(std::isfinite(p.xr)) << c.what;
    rs::LOADAXIALLOADTRANSFERCURVEDIALOG(project());
    const Counts counts = field_pixels(at("picture.png"), rs::kLoadTransferPlotPage, rs::kLoadTransferPicture, kBlue);
    EXPECT_EQ(counts.matching, 0) << c.what;
    EXPECT_GT(counts.coloured, 0) << c.what;
    EXPECT_EQ(cell(1, 5), "8.00") << c.what;
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(cell(2, r), "") << c.what << ", row " << r;
  }
  // No increments, no layers and no pile length: one row at depth 0 and an empty band list.
  project().PILEHEADLOAD.LOADINCREMENTS = 0;
  project().SOILLAYERTABLE.NUMLAYERS = 0;
  project().PILEINFO.PILELENGTH = 0.0;
  rs::LOADAXIALLOADTRANSFERCURVEDIALOG(project());
  EXPECT_EQ(cell(1, 1), "0.00");
  EXPECT_TRUE(rs::load_transfer_plot(project(), rs::AXIALLOADTRANSFERTABLE()).bands.empty());
}

TEST(LoadTransferLevelTicks, FromTheFirstMultipleDown) {
  struct Case {
    float top, height, step;
    std::vector<float> ticks;
  };
  for (const Case& c : {Case{100.0f, 2.0f, 0.5f, {100.0f, 99.5f, 99.0f, 98.5f, 98.0f}},
                        Case{10.3f, 1.0f, 0.5f, {10.0f, 9.5f}},
                        Case{-2.3f, 1.0f, 0.5f, {-2.5f, -3.0f}}}) {
    const std::vector<float> got = rs::load_transfer_level_ticks(c.top, c.height, c.step);
    ASSERT_EQ(got.size(), c.ticks.size()) << c.top;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_FLOAT_EQ(got[k], c.ticks[k]) << c.top;
  }
  EXPECT_EQ(rs::load_transfer_level_ticks(0.0f, 1.0e30f, 5.0f).size(), 2000u);
}

// The lateral plot: the three kinds' texts, deflections in millimetres, the range from the
// absolute values, and the spans it widens.
TEST(HyPlot, TextsRangesAndPoints) {
  struct Texts {
    int kind;
    const char* title;
    const char* x_title;
    const char* y_title;
  };
  for (const Texts& t : {Texts{1, "Top Horizontal Force vs Top Deflection", "Horizontal Displacement (mm)",
                               "Horizontal Force at Pile Head (kN)"},
                         Texts{2, "Top Bending Moment vs Top Rotation", "Rotation (Rad x 10^3)",
                               "Bending Moment at Pile Head (kN.m)"},
                         Texts{3, "Maximum Bending Moment Vs Top Deflection", "Horizontal Displacement (mm)",
                               "Maximum Bending Moment in Pile (kN.m)"},
                         Texts{0, "Maximum Bending Moment Vs Top Deflection", "Horizontal Displacement (mm)",
                               "Maximum Bending Moment in Pile (kN.m)"}}) {
    const rs::HyPlot p = rs::hy_plot({}, {}, 0, t.kind);
    EXPECT_EQ(p.title, t.title);
    EXPECT_EQ(p.x_title, t.x_title);
    EXPECT_EQ(p.y_title, t.y_title);
  }

  const std::vector<double> q = {0.0, 40.0, -30.0, 100.0};
  const std::vector<double> m = {0.0, 0.004, -0.012, 0.02};
  const rs::HyPlot p = rs::hy_plot(q, m, 4, 1);
  EXPECT_EQ(p.x, (std::vector<float>{0.0f, 4.0f, 12.0f, 20.0f}));
  EXPECT_EQ(p.y, (std::vector<float>{0.0f, 40.0f, -30.0f, 100.0f}));
  EXPECT_FLOAT_EQ(p.xmax, 20.0f);
  EXPECT_FLOAT_EQ(p.ymin, 0.0f);
  EXPECT_FLOAT_EQ(p.ymax, 110.0f);
  EXPECT_EQ(p.x_step, 0.25f);  // w = 0.4
  EXPECT_EQ(p.y_step, 2.5f);   // v = 2.2
  EXPECT_LT(p.y[2], p.ymin);   // a negative force keeps its sign below the range

  // Forces all 0: 0 to 50. No point, one point, equal deflections: a span of 1.
  const rs::HyPlot zero = rs::hy_plot(std::vector<double>{0.0, 0.0}, std::vector<double>{0.001, 0.002}, 2, 1);
  EXPECT_FLOAT_EQ(zero.ymin, 0.0f);
  EXPECT_FLOAT_EQ(zero.ymax, 50.0f);
  struct Span {
    const char* what;
    std::vector<double> q, m;
    float xmin;
  };
  for (const Span& s : {Span{"no point", {}, {}, 0.0f}, Span{"one point", {5.0}, {0.003}, 3.0f},
                        Span{"equal deflections", {5.0, 8.0}, {0.003, -0.003}, 3.0f},
                        Span{"NaN and infinite points left out", {std::nan(""), 5.0, 1.0e300}, {0.1, 0.003, 0.2}, 3.0f}}) {
    const rs::HyPlot w = rs::hy_plot(s.q, s.m, static_cast<int>(s.q.size()), 1);
    EXPECT_FLOAT_EQ(w.xmin, s.xmin) << s.what;
    EXPECT_FLOAT_EQ(w.width, 1.0f) << s.what;
    EXPECT_GT(w.height, 0.0f) << s.what;
  }
  // n beyond the arrays reads only what they hold.
  EXPECT_EQ(rs::hy_plot(q, m, 1000, 1).x.size(), 4u);
  // A huge span: the tick loops stop at their bound.
  const rs::HyPlot wide = rs::hy_plot(std::vector<double>{1.0, 2.0}, std::vector<double>{0.0, 1.0e30}, 2, 1);
  EXPECT_LE(rs::hand_minor_x_ticks(wide).size(), 2000u);
  EXPECT_LE(rs::hand_x_ticks(wide, 5.0f * wide.x_step).size(), 2000u);
}

// Nothing gave the plot a bitmap: it makes one the picture's size, draws, puts it and lets it
// go, so the picture shows the curve and no bitmap is left behind.
TEST_F(SettlementPlots, LateralPlotDrawsThroughABitmapOfItsOwn) {
  const int before = bitmaps_in_use();
  const std::vector<double> q = {0.0, 40.0, 70.0, 90.0};
  const std::vector<double> m = {0.0, 0.004, 0.01, 0.02};
  rs::HYCURVESPLOT(q, m, 4, 1);
  EXPECT_EQ(bitmaps_in_use(), before);
  EXPECT_EQ(results::results_window_state().QWCURVESPLOTBITMAP, -1);
  EXPECT_GT(field_pixels(at("picture.png"), rs::kLateralPlotPage, rs::kLateralPicture, -2).coloured, 100);
  rs::HYCURVESPLOT({}, {}, 0, 2);
  EXPECT_EQ(bitmaps_in_use(), before);
}

}  // namespace
