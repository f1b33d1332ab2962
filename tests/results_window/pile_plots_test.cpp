// The hand-drawn pile plots no command opens: the single-pile load-settlement plot, the node t-z
// curves plot and the Q-W plot on their shared frame, their roads into picture fields through
// bitmaps, and the Q-W and lateral curve tables in grid windows beside dialog 143.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "graphics/bitmaps.h"
#include "graphics/driver.h"
#include "grid/api.h"
#include "grid/editor_window.h"
#include "grid/record.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "platform/dialog_widgets.h"
#include "platform/frames.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "recording_driver.h"
#include "results/window_state.h"
#include "results_settlement/hand_plot.h"
#include "results_settlement/hy_plot.h"
#include "results_settlement/lateral_curves.h"
#include "results_settlement/node_tz_plot.h"
#include "results_settlement/pile_head_plot.h"
#include "results_settlement/qw_plot.h"
#include "services/fixed_text.h"
#include "test_colours.h"
#include "views_window.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace {

namespace rs = results_settlement;

using views_test::bitmaps_in_use;
using test_colours::kWhite;

// The pixels of a bitmap or picture field that are not white.
int coloured(const std::vector<int>& pixels) {
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](int c) { return (c & 0xFFFFFF) != kWhite; }));
}

std::vector<std::string> labels(const rs::HandPlot& p, const rs::HandPlotLook& look) {
  std::vector<std::string> out;
  for (const float x : rs::hand_x_ticks(p, 10.0f * p.x_step)) out.push_back(rs::hand_x_label(look, x));
  return out;
}

std::vector<std::string> y_labels(const rs::HandPlot& p) {
  std::vector<std::string> out;
  for (const float y : rs::hand_y_ticks(p, 10.0f * p.y_step, false)) out.push_back(rs::hand_number(y, "(F9.1)"));
  return out;
}

class PilePlots : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    results::results_window_state_reset();
    project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    project().PILEINFO.LOADDIRECTION = 1;
  }
  void TearDown() override {
    for (const int window : windows_) {
      if (windows::window_slot(window).frame != platform::Handle::none) windows::WindowCloseChild(window);
    }
    for (const int dialog : {rs::kPileHeadPlotDialog, rs::kLateralPlotDialog, rs::kNodeTzPlotDialog}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    if (bitmap_ > 0) graphics::WBitmapDestroy(bitmap_);
    project().RESULTSDISPLAYSTATE.PILEHEADSUMMARY = {};
    project().RESULTSDISPLAYSTATE.LATERALCURVERESULTS = {};
    project().RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD = {};
    results::results_window_state_reset();
    ViewsWindowTest::TearDown();
  }
  static model::ProjectModel& project() { return views_test::state().project; }

  // The texts that reach the screen driver while f draws into a white bitmap.
  std::vector<std::string> drawn_texts(const std::function<void()>& f) {
    std::vector<std::string> texts;
    graphics_test::RecordingDrivers rec;
    rec.on_op = [&texts](const graphics_test::Recorded& r) {
      if (r.device != graphics_test::Device::screen || r.op != graphics::op::draw_text) return;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      texts.emplace_back(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
    };
    f();
    return texts;
  }
  std::vector<int> bitmap_pixels(int number, int width, int height) {
    std::vector<int> pixels(static_cast<std::size_t>(width * height));
    int status = 0;
    graphics::BitmapGetPixels(number - 1, pixels, 0, 0, width - 1, height - 1, status);
    return pixels;
  }
  std::vector<int> field_pixels(int dialog, int field) {
    const platform::Handle h = dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field);
    const std::string png = at("field.png");
    int width = 0, height = 0;
    std::vector<int> pixels;
    EXPECT_TRUE(platform::testing::grab_to_png(h, png));
    EXPECT_TRUE(platform::testing::read_png(png, width, height, pixels));
    return pixels;
  }
  std::vector<int> window_pixels() {
    const std::string png = at("window.png");
    int width = 0, height = 0;
    std::vector<int> pixels;
    EXPECT_TRUE(platform::testing::grab_to_png(windows::window_slot(0).frame, png));
    EXPECT_TRUE(platform::testing::read_png(png, width, height, pixels));
    return pixels;
  }
  static grid::GridRecord& table_grid(int window) {
    grid::GridRecord* g = grid::grid_editor_grid(window);
    EXPECT_NE(g, nullptr);
    static grid::GridRecord none{};
    return g != nullptr ? *g : none;
  }
  static double cell(int window, int column, int row) {
    windows::WindowSetCurrent(window);
    double value = 0.0;
    grid::WGridGetCellDouble(0, column, row, value);
    return value;
  }
  static std::string cell_text(int window, int column, int row) {
    windows::WindowSetCurrent(window);
    std::string text(30, ' ');
    grid::WGridGetCellString(0, column, row, services::TextRef(text.data(), text.size()));
    std::string_view v = services::trimmed(text);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    return std::string(v);
  }
  static void placement(int window, int& x, int& y, int& w, int& h) {
    windows::WindowSetCurrent(window);
    int is_child = 0, parent = 0;
    windows::WindowNormalRect(w, h, x, y, is_child, parent);
  }

  std::vector<int> windows_;
  int bitmap_ = 0;
};

// The step tables as each plot uses them, at and about their band edges.
TEST(HandPlotSteps, EachTableByItsBands) {
  struct Case {
    const char* table;
    const rs::StepTable* steps;
    float span;  // g = 0.02 x span
    float step;
  };
  for (const Case& c : {Case{"settlement", &rs::kSettlementSteps, 20.0f, 0.25f},
                        Case{"settlement", &rs::kSettlementSteps, 1.0f, 0.01f},
                        Case{"displacement", &rs::kDisplacementSteps, 1.0f, 0.025f},
                        Case{"settlement", &rs::kSettlementSteps, 2.0f, 0.025f},
                        Case{"settlement", &rs::kSettlementSteps, 365.0f, 7.0f},
                        Case{"displacement", &rs::kDisplacementSteps, 365.0f, 5.0f},
                        Case{"displacement", &rs::kDisplacementSteps, 175.0f, 3.0f},
                        Case{"load", &rs::kLoadSteps, 1100.0f, 25.0f},
                        Case{"load", &rs::kLoadSteps, 2.0f, 2.5f},
                        Case{"resistance", &rs::kResistanceSteps, 2.0f, 0.1f},
                        Case{"resistance", &rs::kResistanceSteps, 30.0f, 0.75f},
                        Case{"resistance", &rs::kResistanceSteps, 100.0f, 2.5f},
                        Case{"load", &rs::kLoadSteps, 100000.0f, 2000.0f},
                        Case{"resistance", &rs::kResistanceSteps, 100000.0f, 2000.0f}}) {
    EXPECT_FLOAT_EQ(rs::hand_plot_step(*c.steps, c.span), c.step) << c.table << " " << c.span;
  }
}

// Degenerate input, the same on every plot: no point erases only; one point or equal values
// give a span of 1; a value that is not finite breaks the curve and takes no part in a range;
// huge spans stop the tick rows at their bound.
TEST_F(PilePlots, DegenerateInputOnEveryPlot) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<double> y, x;
    int n;
    float xmin, width, ymax;
  };
  for (const Case& c : {Case{"no point", {}, {}, 0, 0.0f, 1.0f, 50.0f},
                        Case{"n below 0", {5.0}, {0.001}, -3, 0.0f, 1.0f, 50.0f},
                        Case{"one point", {100.0}, {0.002}, 1, 2.0f, 1.0f, 110.0f},
                        Case{"equal values", {100.0, 200.0}, {0.002, -0.002}, 2, 2.0f, 1.0f, 220.0f},
                        Case{"NaN and infinity left out", {100.0, nan, 200.0, 1.0e300}, {0.002, 0.5, 0.004, 9.0}, 4, 2.0f,
                             2.0f, 220.0f},
                        Case{"infinite x left out", {100.0, 200.0, 300.0}, {0.002, inf, 0.004}, 3, 2.0f, 2.0f, 330.0f}}) {
    const rs::HandPlot q = rs::qw_plot(project(), c.y, c.x, c.n, 1);
    const rs::HandPlot h = rs::hy_plot(c.y, c.x, c.n, 1);
    const rs::PileHeadPlot s = rs::pile_head_plot(project(), c.y, c.x, c.n);
    for (const rs::HandPlot* p : {&q, &h, &s.frame}) {
      EXPECT_FLOAT_EQ(p->xmin, c.xmin) << c.what;
      EXPECT_FLOAT_EQ(p->width, c.width) << c.what;
      EXPECT_FLOAT_EQ(p->ymax, c.ymax) << c.what;
      EXPECT_GT(p->height, 0.0f) << c.what;
    }
  }
  // The point that breaks the curve stays in its place, as NaN.
  const rs::HandPlot broken = rs::hy_plot(std::vector<double>{1.0, nan, 3.0}, std::vector<double>{0.001, 0.002, 0.003}, 3, 1);
  ASSERT_EQ(broken.x.size(), 3u);
  EXPECT_TRUE(std::isnan(broken.x[1]) && std::isnan(broken.y[1]));
  // A span of 1e33: every tick row stops at 2000.
  const rs::HandPlot wide = rs::hy_plot(std::vector<double>{1.0, 2.0}, std::vector<double>{0.0, 1.0e30}, 2, 1);
  EXPECT_EQ(rs::hand_minor_x_ticks(wide).size(), 2000u);
  EXPECT_EQ(rs::hand_x_ticks(wide, 10.0f * wide.x_step).size(), 2000u);
}

// Loads 0 to 1000 kN over settlements 0 to 0.02 m: Pmax 1100, e 25 with labels every 250 from
// 0; f 0.25 with labels every 2.5 mm from 2.5. The summary, the applied load and the titles.
TEST_F(PilePlots, SinglePilePlotWorkedExample) {
  std::vector<double> loads, settlements;
  for (int i = 0; i <= 10; ++i) {
    loads.push_back(100.0 * i);
    settlements.push_back(0.002 * i);
  }
  model::ProjectModel& p = project();
  p.PILEHEADLOAD.SETTLEMENTLOAD = 600.0;
  p.RESULTSDISPLAYSTATE.PILEHEADSUMMARY[1] = 812.5;
  p.RESULTSDISPLAYSTATE.PILEHEADSUMMARY[2] = 400.0;
  p.RESULTSDISPLAYSTATE.PILEHEADSUMMARY[3] = 95.25;
  p.RESULTSDISPLAYSTATE.PILEHEADSUMMARY[4] = 0.0123;

  const rs::PileHeadPlot plot = rs::pile_head_plot(p, loads, settlements, 11);
  const rs::HandPlot& f = plot.frame;
  EXPECT_FLOAT_EQ(f.ymin, 0.0f);
  EXPECT_FLOAT_EQ(f.ymax, 1100.0f);
  EXPECT_FLOAT_EQ(f.y_step, 25.0f);
  EXPECT_FLOAT_EQ(f.xmax, 20.0f);
  EXPECT_FLOAT_EQ(f.x_step, 0.25f);
  EXPECT_EQ(labels(f, rs::kPileHeadLook),
            (std::vector<std::string>{"2.5", "5.0", "7.5", "10.0", "12.5", "15.0", "17.5", "20.0"}));
  EXPECT_EQ(y_labels(f), (std::vector<std::string>{"0.0", "250.0", "500.0", "750.0", "1000.0"}));
  EXPECT_EQ(f.title, "Axial Force vs Settlement for Pile Head");
  EXPECT_EQ(f.x_title, "Settlement (mm)");
  EXPECT_EQ(f.y_title, "Axial Force at Pile Head (kN)");
  EXPECT_EQ(plot.summary,
            "Ultimate Shaft Resistance (kN)             =      812.5\r"
            "Ultimate End Bearing Resistance (kN)  =      400.0\r"
            "Ultimate Axial Pile Capacity (kN)           =     1212.5");
  EXPECT_FLOAT_EQ(plot.settlement, 12.3f);
  EXPECT_EQ(plot.subtitle, "(Load = 600.0 kN\r and Settlement = 12.3 mm)");

  // Tension in English units: uplift titles, kip (the unit English forces are held in) and
  // inches, the pile weight in the summary.
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  p.PILEINFO.LOADDIRECTION = 0;
  const rs::PileHeadPlot tension = rs::pile_head_plot(p, loads, settlements, 11);
  EXPECT_EQ(tension.frame.title, "Axial Tension vs Uplift for Pile Head");
  EXPECT_EQ(tension.frame.x_title, "Uplift (in)");
  EXPECT_EQ(tension.frame.y_title, "Axial Force at Pile Head (kip)");
  EXPECT_FLOAT_EQ(tension.frame.xmax, 0.02f);  // inches as given
  EXPECT_EQ(tension.summary,
            "Ultimate Shaft Resistance (kip)             =      812.5\r"
            "                         Pile Weight (kip)            =       95.2\r"
            "Ultimate Axial Pile Capacity (kip)           =      907.8");
  EXPECT_EQ(tension.subtitle, "(Load = 600.0 kip\r and Settlement = 0.01 inch)");

  // Settlements of metres: labels from 9999 on in scientific notation.
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  const rs::PileHeadPlot wide = rs::pile_head_plot(p, loads, std::vector<double>{0.0, 20.0}, 2);
  const std::vector<std::string> wide_labels = labels(wide.frame, rs::kPileHeadLook);
  ASSERT_FALSE(wide_labels.empty());
  EXPECT_EQ(wide_labels.back(), "2.000E+04");
  EXPECT_EQ(wide_labels.front(), "4000.0");  // f = 400: F truncated
}

// The texts that reach the screen driver, and the picture put into field 1181 through a bitmap
// of the plot's own, which does not outlive the call.
TEST_F(PilePlots, SinglePilePlotDrawsIntoItsField) {
  const std::vector<double> loads = {0.0, 250.0, 500.0, 1000.0};
  const std::vector<double> settlements = {0.0, 0.004, 0.01, 0.02};
  project().PILEHEADLOAD.SETTLEMENTLOAD = 500.0;
  const std::vector<std::string> texts =
      drawn_texts([&] { rs::PSCURVESPLOT(project(), loads, settlements, 4); });
  for (const char* want : {"Axial Force vs Settlement for Pile Head", "Settlement (mm)", "2.5", "20.0", "250.0", "1000.0", "500.0",
                           "(Load = 500.0 kN", " and Settlement = 0.0 mm)"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;

  const int before = bitmaps_in_use();
  rs::PSCURVESPLOT(project(), loads, settlements, 4);
  EXPECT_EQ(bitmaps_in_use(), before);
  EXPECT_EQ(results::results_window_state().PSCURVESPLOTBITMAP, -1);
  EXPECT_GT(coloured(field_pixels(rs::kPileHeadPlotDialog, rs::kPileHeadPicture)), 500);
  EXPECT_EQ(platform::is_visible(dialogs::dialog_window_by_id(rs::kPileHeadPlotDialog)), false);
  // No point: the picture is erased, nothing more.
  rs::PSCURVESPLOT(project(), {}, {}, 0);
  EXPECT_EQ(coloured(field_pixels(rs::kPileHeadPlotDialog, rs::kPileHeadPicture)), 0);
}

// The node curves' colours and markers wrap as the family grows; English units leave the
// displacements as given; tiny resistances put the axis end at 50.
TEST_F(PilePlots, NodeTzPlotFamilies) {
  struct Style {
    int k, colour, marker;
  };
  for (const Style& s : {Style{1, 16, 3}, Style{15, 240, 17}, Style{16, 17, 18}, Style{31, 17, 33},
                         Style{32, 18, 34}, Style{38, 18, 40}, Style{39, 18, 3}, Style{60, 19, 4}}) {
    EXPECT_EQ(rs::node_curve_colour(s.k), s.colour) << s.k;
    EXPECT_EQ(rs::node_curve_marker(s.k), s.marker) << s.k;
  }

  std::vector<double> d(2 * 51), r(2 * 51);
  for (int i = 0; i < 51; ++i) {
    d[static_cast<std::size_t>(i)] = 0.0002 * i;
    d[static_cast<std::size_t>(51 + i)] = -0.0004 * i;
    r[static_cast<std::size_t>(i)] = 2.0 * i;
    r[static_cast<std::size_t>(51 + i)] = 3.0 * i;
  }
  const std::vector<int> nodes = {4, 12};
  const rs::NodeTzPlot si = rs::node_tz_plot(project(), d, r, 2, nodes);
  EXPECT_EQ(si.curves, 2);
  EXPECT_FLOAT_EQ(si.frame.xmax, 20.0f);  // |-0.02 m| in millimetres
  EXPECT_FLOAT_EQ(si.frame.ymax, 165.0f);
  EXPECT_FLOAT_EQ(si.frame.y_step, 2.5f);  // g = 3.3
  EXPECT_EQ(si.frame.x_title, "Displacement (mm)");
  EXPECT_EQ(si.frame.y_title, "Ultimate Unit Shaft Resistance (kPa)");
  EXPECT_EQ(labels(si.frame, rs::kNodeTzLook).front(), "2.50");

  project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  const rs::NodeTzPlot english = rs::node_tz_plot(project(), d, r, 2, nodes);
  EXPECT_FLOAT_EQ(english.frame.xmax, 0.02f);
  EXPECT_EQ(english.frame.x_title, "Displacement (in)");
  EXPECT_EQ(english.frame.y_title, "Ultimate Unit Shaft Resistance (lbs/ft^2)");

  std::vector<double> tiny(51, 0.009 / 1.1);
  EXPECT_FLOAT_EQ(rs::node_tz_plot(project(), d, tiny, 1, nodes).frame.ymax, 50.0f);
  // More curves asked for than the arrays or node numbers hold: only those drawn.
  EXPECT_EQ(rs::node_tz_plot(project(), d, r, 9, nodes).curves, 2);
  EXPECT_EQ(rs::node_tz_plot(project(), d, r, 9, std::vector<int>{4}).curves, 1);
}

// Dialog 103 holds no field 1200: a bitmap the caller made receives the plot with its node
// labels, and nothing reaches the window; without such a bitmap nothing is drawn at all.
TEST_F(PilePlots, NodeTzPlotDrawsIntoTheCallersBitmapOnly) {
  std::vector<double> d(3 * 51), r(3 * 51);
  for (int i = 0; i < 3 * 51; ++i) {
    d[static_cast<std::size_t>(i)] = 0.0001 * (i % 51) * (1 + i / 51);
    r[static_cast<std::size_t>(i)] = 1.5 * (i % 51) * (1 + i / 51);
  }
  const std::vector<int> nodes = {2, 9, 101};
  for (int i = 0; i < 5; ++i) platform::pump(false);
  const std::vector<int> window_before = window_pixels();

  const std::vector<std::string> texts = drawn_texts([&] {
    graphics::WBitmapCreate(bitmap_, 400, 300, kWhite);
    results::results_window_state().TZCURVESPLOTBITMAP = bitmap_;
    rs::TZCURVESPLOT(project(), d, r, 3, nodes);
  });
  for (const char* want : {"Node", "Displacement (mm)", "Ultimate Unit Shaft Resistance (kPa)", "  2", "  9", "101"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
  graphics::WBitmapDestroy(bitmap_);
  bitmap_ = 0;

  graphics::WBitmapCreate(bitmap_, 400, 300, kWhite);
  results::results_window_state().TZCURVESPLOTBITMAP = bitmap_;
  rs::TZCURVESPLOT(project(), d, r, 3, nodes);
  EXPECT_GT(coloured(bitmap_pixels(bitmap_, 400, 300)), 500);
  EXPECT_EQ(results::results_window_state().TZCURVESPLOTBITMAP, bitmap_);

  const int before = bitmaps_in_use();
  results::results_window_state().TZCURVESPLOTBITMAP = -1;
  const std::vector<std::string> none = drawn_texts([&] { rs::TZCURVESPLOT(project(), d, r, 3, nodes); });
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(bitmaps_in_use(), before);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  EXPECT_EQ(window_pixels(), window_before);
}

// The Q-W plot's titles by mode and units, |x| across, and the picture in field 1221 of page
// 182; the page must be loaded already, else nothing is drawn.
TEST_F(PilePlots, QwPlotModesAndField) {
  const std::vector<double> y = {0.0, 300.0, 520.0, 600.0};
  const std::vector<double> x = {0.0, -0.002, 0.006, -0.012};
  struct Case {
    int mode, units;
    const char *title, *x_title, *y_title;
    float xmax;
  };
  for (const Case& c :
       {Case{1, model::kUnitsSI, "Q-W Curve Plot at Pile Toe", "Toe Displacement (mm)",
             "Ultimate Unit End Bearing Resistance (kPa)", 12.0f},
        Case{1, model::kUnitsEnglish, "Q-W Curve Plot at Pile Toe", "Toe Displacement (in)",
             "Ultimate Unit End Bearing Resistance (lbs/ft^2)", 0.012f},
        Case{2, model::kUnitsEnglish, "Top Bending Moment vs Top Rotation", "Rotation (Rad x 10^3)",
             "Bending Moment at Pile Head (kN.m)", 0.012f},
        Case{7, model::kUnitsSI, "Maximum Bending Moment Vs Top Deflection", "Horizontal Displacement (mm)",
             "Maximum Bending Moment in Pile (kN.m)", 12.0f}}) {
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    const rs::HandPlot p = rs::qw_plot(project(), y, x, 4, c.mode);
    EXPECT_EQ(p.title, c.title) << c.mode;
    EXPECT_EQ(p.x_title, c.x_title) << c.mode;
    EXPECT_EQ(p.y_title, c.y_title) << c.mode;
    EXPECT_FLOAT_EQ(p.xmax, c.xmax) << c.mode;
    EXPECT_FLOAT_EQ(p.x[1], c.xmax / 6.0f) << c.mode;  // a negative x plots at |x|
  }
  project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;

  rs::QWCURVESPLOT(project(), y, x, 4, 1);
  EXPECT_EQ(dialogs::dialog_window_by_id(rs::kLateralPlotPage), platform::Handle::none);
  dialogs::WDialogLoad(rs::kLateralPlotDialog);
  const int before = bitmaps_in_use();
  const std::vector<std::string> texts = drawn_texts([&] { rs::QWCURVESPLOT(project(), y, x, 4, 1); });
  for (const char* want : {"Q-W Curve Plot at Pile Toe", "Toe Displacement (mm)", "2.5", "10.0", "500.0"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
  rs::QWCURVESPLOT(project(), y, x, 4, 1);
  EXPECT_EQ(bitmaps_in_use(), before);
  EXPECT_GT(coloured(field_pixels(rs::kLateralPlotPage, rs::kLateralPicture)), 500);
  rs::QWCURVESPLOT(project(), y, x, 0, 1);
  EXPECT_EQ(coloured(field_pixels(rs::kLateralPlotPage, rs::kLateralPicture)), 0);
}

// The Q-W table: node 1 of section 1 in 51 rows, displacements x 1000 under the SI headings in
// either unit system (in English units the stored feet and psf, under headings that say mm and
// kPa); the window beside dialog 143.
TEST_F(PilePlots, QwTableInBothUnitSystems) {
  model::ProjectModel& p = project();
  for (int i = 1; i <= 51; ++i) {
    p.QZCURVEDATA.displacement[1][1][i] = 0.0004 * (i - 1);
    p.QZCURVEDATA.resistance[1][1][i] = 35.5 * (i - 1);
  }
  p.QZCURVEDATA.displacement[2][1][2] = 9.0;  // another section: not shown
  dialogs::WDialogLoad(rs::kLateralPlotDialog);
  dialogs::WDialogSelect(rs::kLateralPlotDialog);
  dialogs::WDialogShow(40, 30, 0, 2);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  dialogs::WDialogSelect(rs::kLateralPlotDialog);
  const int left = windows::WDialogInfo(6), top = windows::WDialogInfo(7), width = windows::WDialogInfo(8);

  const int window = rs::SHOWQWCURVERESULTSTABLE(p);
  ASSERT_GT(window, 0);
  windows_.push_back(window);
  grid::GridRecord& g = table_grid(window);
  EXPECT_EQ(g.rowCount, 51);
  ASSERT_EQ(g.columnCount, 2);
  EXPECT_EQ(g.columnLabels[1], "Settlement (mm)");
  EXPECT_EQ(g.columnLabels[2], "Mobilised End Bearing Resistance (kPa)");
  EXPECT_EQ(platform::title(windows::window_slot(window).frame).substr(0, 23), "Q-W Curve Results Table");
  EXPECT_EQ(dialogs::dialog_window_by_id(rs::kCurveTableDialog), platform::Handle::none);
  for (const int r : {1, 2, 51}) {
    EXPECT_DOUBLE_EQ(cell(window, 1, r), 0.4 * (r - 1)) << r;
    EXPECT_DOUBLE_EQ(cell(window, 2, r), 35.5 * (r - 1)) << r;
  }
  EXPECT_EQ(cell_text(window, 1, 51), "20.0");
  EXPECT_EQ(cell_text(window, 2, 51), "1775.0");
  int x = 0, y = 0, w = 0, h = 0;
  placement(window, x, y, w, h);
  EXPECT_EQ(x, left + width);
  EXPECT_EQ(y, top);
  // The grid editor's window is held to its whole grid: two columns need less than the 640
  // pixels asked; 51 rows more than the 600.
  const platform::Handle frame = windows::window_slot(window).frame;
  EXPECT_LT(w, 640);
  EXPECT_EQ(platform::frame_inner_size(frame).x, platform::frame_size_limits(frame).maximum.x);
  EXPECT_EQ(h, 600);

  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  const int english = rs::SHOWQWCURVERESULTSTABLE(p);
  ASSERT_GT(english, 0);
  windows_.push_back(english);
  grid::GridRecord& e = table_grid(english);
  EXPECT_EQ(e.columnLabels[1], "Settlement (mm)");
  EXPECT_EQ(e.columnLabels[2], "Mobilised End Bearing Resistance (kPa)");
  EXPECT_DOUBLE_EQ(cell(english, 1, 51), 20.0) << "0.02 ft stored";
  EXPECT_EQ(cell_text(english, 1, 51), "20.0");
}

// The lateral store: the origin first, one row per load step, the head loads scaled by the
// load factor, the count held to 0 .. 500; the chart of dialog 143 from the same series.
TEST_F(PilePlots, LateralCurvesFromTheLoadSteps) {
  model::ResultsDisplayState& d = project().RESULTSDISPLAYSTATE;
  d.PILEHEADLATERALLOAD = {120.0, 45.0};
  struct Count {
    int count;
    std::size_t points;
  };
  for (const Count& c : {Count{0, 1}, Count{-7, 1}, Count{3, 4}, Count{500, 501}, Count{501, 501}, Count{1 << 30, 501}}) {
    d.LATERALCURVERESULTS.count = c.count;
    EXPECT_EQ(rs::lateral_series(project()).top_rotation.size(), c.points) << c.count;
  }
  d.LATERALCURVERESULTS.count = 2;
  d.LATERALCURVERESULTS.LOADFACTOR[1] = 0.5;
  d.LATERALCURVERESULTS.LOADFACTOR[2] = 1.0;
  d.LATERALCURVERESULTS.TOPDEFLECTION[2] = 0.0125;
  d.LATERALCURVERESULTS.TOPROTATION[2] = 0.00123456;
  d.LATERALCURVERESULTS.MAXIMUMMOMENT[2] = 88.0;
  const rs::LateralSeries s = rs::lateral_series(project());
  EXPECT_EQ(s.top_load, (std::vector<double>{0.0, 60.0, 120.0}));
  EXPECT_EQ(s.top_moment, (std::vector<double>{0.0, 22.5, 45.0}));
  EXPECT_EQ(s.maximum_moment, (std::vector<double>{0.0, 0.0, 88.0}));

  dialogs::WDialogLoad(rs::kLateralPlotDialog);
  dialogs::WDialogSelect(rs::kLateralPlotDialog);
  dialogs::WDialogShow(40, 30, 0, 2);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  dialogs::WDialogSelect(rs::kLateralPlotDialog);
  const int left = windows::WDialogInfo(6), top = windows::WDialogInfo(7), width = windows::WDialogInfo(8);
  const int window = rs::SHOWHYCURVERESULTSTABLE(project());
  ASSERT_GT(window, 0);
  windows_.push_back(window);
  grid::GridRecord& g = table_grid(window);
  EXPECT_EQ(g.rowCount, 3);
  ASSERT_EQ(g.columnCount, 6);
  const std::vector<std::string> headings(g.columnLabels.begin() + 1, g.columnLabels.begin() + 7);
  EXPECT_EQ(headings, (std::vector<std::string>{"Load Factor", "Top Lateral Load (kN)", "Top Bending kN.m)",
                                                "Top Deflection (mm)", "Top Rotation (Rad)", "Maximum Bending (kN.m)"}));
  EXPECT_EQ(platform::title(windows::window_slot(window).frame).substr(0, 44),
            "Pile Top Load Deflection Curve Results Table");
  EXPECT_DOUBLE_EQ(cell(window, 2, 3), 120.0);
  EXPECT_DOUBLE_EQ(cell(window, 3, 2), 22.5);
  EXPECT_DOUBLE_EQ(cell(window, 4, 3), 12.5);
  EXPECT_EQ(cell_text(window, 1, 2), "0.500");
  EXPECT_EQ(cell_text(window, 5, 3), "0.001235");
  EXPECT_DOUBLE_EQ(cell(window, 6, 1), 0.0);
  int x = 0, y = 0, w = 0, h = 0;
  placement(window, x, y, w, h);
  EXPECT_EQ(x, left + width);
  EXPECT_EQ(y, top);
  // Held to its whole grid: three rows need less than the 800 pixels asked.
  const platform::Handle frame = windows::window_slot(window).frame;
  EXPECT_LT(h, 800);
  EXPECT_EQ(platform::frame_inner_size(frame).y, platform::frame_size_limits(frame).maximum.y);

  const std::vector<std::string> texts = drawn_texts([&] { rs::LOADHYCURVEDIALOG(project()); });
  for (const char* want : {"Maximum Bending Moment Vs Top Deflection", "Horizontal Displacement (mm)",
                           "Maximum Bending Moment in Pile (kN.m)", "12.5"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;

  // Every load step has its row, past the 51 the curve tables' grid once held.
  for (const int steps : {120, 500}) {
    d.LATERALCURVERESULTS.count = steps;
    for (int k = 1; k <= steps; ++k) {
      d.LATERALCURVERESULTS.LOADFACTOR[k] = static_cast<double>(k) / steps;
      d.LATERALCURVERESULTS.TOPDEFLECTION[k] = 0.0001 * k;
    }
    const int many = rs::SHOWHYCURVERESULTSTABLE(project());
    ASSERT_GT(many, 0);
    windows_.push_back(many);
    EXPECT_EQ(table_grid(many).rowCount, steps + 1) << steps;
    EXPECT_DOUBLE_EQ(cell(many, 1, steps + 1), 1.0) << steps;
    EXPECT_DOUBLE_EQ(cell(many, 4, steps + 1), 0.1 * steps) << steps;
  }
}

// The single-pile plot's close box hides it, and nothing else: the Analysis Option dialog open
// beside it, with a length typed and not yet applied, stays open and stores nothing.
TEST_F(PilePlots, TheCloseBoxOfThePilePlotHidesItAlone) {
  constexpr int kAnalysisOptionCommand = 40005;
  constexpr int kAnalysisOption = 195;
  constexpr int kMaximumLength = 1042;
  views_test::open_by_command(kAnalysisOptionCommand);
  views_test::settle();
  const auto shown = [](int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  };
  ASSERT_TRUE(shown(kAnalysisOption));
  platform::testing::inject(kAnalysisOption, platform::testing::type_into(kMaximumLength, "7"));
  views_test::settle();
  dialogs::WDialogLoad(rs::kPileHeadPlotDialog);
  dialogs::WDialogSelect(rs::kPileHeadPlotDialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  views_test::settle();
  ASSERT_TRUE(shown(rs::kPileHeadPlotDialog));
  const auto digest = fundara_test::model_digest(project());

  platform::testing::request_close(dialogs::dialog_window_by_id(rs::kPileHeadPlotDialog));
  views_test::dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
  views_test::settle();
  EXPECT_FALSE(shown(rs::kPileHeadPlotDialog));
  EXPECT_TRUE(shown(kAnalysisOption));
  EXPECT_EQ(fundara_test::model_digest(project()), digest);
  dialogs::WDialogSelect(kAnalysisOption);
  dialogs::WDialogHide();
}

}  // namespace
