// The CPT Plots window on a small CPT: the five panels as the recording screen receives them
// (titles, colours, the points left out, the water table marker), the layout dialog as the user
// opens it from the picture's pop-up menu and accepts it, and the print and copy commands.

#include "cpt/plots.h"
#include "cpt/rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "cpt/import.h"
#include "cpt_plot/plot_data.h"
#include "dialog_driving.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/charts.h"
#include "graphics/transforms.h"
#include "key_codes.h"
#include "platform/dialog_tabs_trees.h"
#include "platform/dialog_widgets.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/testing_printers.h"
#include "recording_driver.h"
#include "reports_text/results_text.h"
#include "services/number_text.h"
#include "test_printers.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "windows/resources.h"

namespace cpt_plots_test {

namespace pt = platform::testing;
using dialog_driving::click;
using dialog_driving::close_box;
using dialog_driving::dispatch_until;
using dialog_driving::double_of;
using dialog_driving::shown;
using graphics_test::Device;

constexpr int kApply = 1037;
constexpr int kOk = 1034;
constexpr int kCptDataPlot = 40141;
constexpr int kSelectPlotOption = 40057;
using key_codes::kDownArrow;
using key_codes::kUpArrow;
constexpr int kWaterBlue = 12517376;
constexpr int kPageSetupDialog = 32010;

struct Point {
  double depth, qc, fs, u2;
};

// A text the recording screen received, with the colour it was drawn in.
struct Drawn {
  std::string text;
  int rgb = 0;
};

class CptPlots : public dialog_driving::NewProjectTest {
 protected:
  void SetUp() override {
    NewProjectTest::SetUp();
    cpt::reset_cpt_plot_blocks();
    cpt::reset_plot_panels();
  }
  void TearDown() override {
    pt::clear_floating_menu_answers();
    NewProjectTest::TearDown();
  }

  static model::CptStore& store() { return project().CPTSTORE; }

  // CPT 1 of the store, the one the views show, interpreted; ground at 100 and water 2 below it.
  static void store_cpt(const std::vector<Point>& points, int units = 1, int by_level = 0) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    model::CptStore& s = store();
    s.NUMCPT = 1;
    s.DISPLAYEDCPT = 1;
    s.CPTNAME[1].assign("  probe-7 ");
    s.CPTPOINTCOUNT[1] = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const int p = static_cast<int>(i) + 1;
      s.CPTDEPTH[1][p] = points[i].depth;
      s.CPTQC[1][p] = points[i].qc;
      s.CPTFS[1][p] = points[i].fs;
      s.CPTU2[1][p] = points[i].u2;
    }
    s.CPTGROUNDLEVEL[1] = 100.0;
    s.CPTWATERDEPTH[1] = 2.0;
    s.CPTUSELEVELS[1] = by_level;
    ASSERT_EQ(cpt::interpret_cpt_for_display(project(), 1, units, cpt::CPTWORKINGDATA()), capacity::CptStatus::ok);
  }

  // The plots window opened from the results window's command, drawn on the recording screen.
  void open_plots() {
    texts_.clear();
    if (!recorder_) {
      ASSERT_TRUE(views_test::dispatch_one(windows::kind::command, kCptDataPlot));
      return;
    }
    rec_.clear();
    rec_.on_op = [this](const graphics_test::Recorded& r) {
      // The recording screen takes Windows text, as the real screen does.
      if (r.op == graphics::op::initialise) windows_text();
      if (r.op != graphics::op::draw_text) return;
      const std::size_t length = static_cast<std::size_t>(std::max(r.p.ix[1], 0));
      texts_.push_back({std::string(r.p.text.view().substr(0, length)), r.currentColour.rgb});
    };
    windows_text();
    ASSERT_TRUE(views_test::dispatch_one(windows::kind::command, kCptDataPlot));
    ASSERT_TRUE(shown(cpt::kPlotsDialog));
  }

  static void windows_text() {
    graphics::text_state().deviceTextMaxSize[1] = 1.7e38f;
    graphics::text_state().deviceTextFamilies[1] = 8;
    graphics::driver_parameters().capability[1][1] = 360;
    graphics::driver_parameters().capability[5][1] = 1;
    graphics::driver_parameters().capabilityText[1].assign("11111111111111111110111011111");
  }

  int count_text(const std::string& text) const {
    return static_cast<int>(std::count_if(texts_.begin(), texts_.end(), [&](const Drawn& d) { return d.text == text; }));
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Drawn& d : texts_) out.push_back(d.text);
    return out;
  }

  // Screen lines and polylines drawn in a colour, as point counts (a line is 2).
  std::vector<int> strokes(int rgb) const {
    std::vector<int> out;
    for (const graphics_test::Recorded& r : rec_.log()) {
      if (r.device != Device::screen || r.currentColour.rgb != rgb) continue;
      if (r.op == graphics::op::polyline) out.push_back(r.p.count);
      if (r.op == graphics::op::line) out.push_back(2);
    }
    return out;
  }

  static int menu_selection(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int item = 0;
    dialogs::WDialogGetMenu(field, item);
    return item;
  }
  static void choose(int dialog, int field, int position) {
    const int from = menu_selection(dialog, field);
    for (int p = from; p != position; p += position > from ? 1 : -1) {
      pt::inject(dialog, pt::press_key(field, position > from ? kDownArrow : kUpArrow));
      dispatch_until(windows::kind::field_changed, field);
    }
  }
  static std::string title(int dialog) { return platform::dialog_title(dialogs::dialog_window_by_id(dialog)); }

  // The recording screen, in place of the real one unless a test lets it go.
  std::unique_ptr<graphics_test::RecordingDrivers> recorder_ = std::make_unique<graphics_test::RecordingDrivers>();
  graphics_test::RecordingDrivers& rec_ = *recorder_;
  std::vector<Drawn> texts_;
};

// A CPT of seven points: one at the surface, qc reaching 10 MPa at the last, a negative pore
// pressure at 3 m.
const std::vector<Point> kSite = {{0.0, 5.0, 50.0, 10.0},  {1.0, 5.0, 60.0, 20.0}, {2.0, 6.0, 70.0, 30.0},
                                  {3.0, 7.0, 80.0, -5.0},  {4.0, 8.0, 90.0, 50.0}, {5.0, 9.5, 95.0, 60.0},
                                  {6.0, 10.0, 99.0, 70.0}};

TEST_F(CptPlots, FivePanelsCarryTheirTitlesAndTheNameOnce) {
  struct Case {
    const char* what;
    int units, by_level;
    std::vector<std::string> x_titles;
    std::string vertical;
  };
  const Case cases[] = {
      {"SI against depth", 1, 0, {"qc (MPa)", "fs (kPa)", "u2 (kPa)", "qt (MPa)", "Rf (%)"}, "Depth (m)"},
      {"English against level", 2, 1, {"qc (tsf)", "fs (psi)", "u2 (psi)", "qt (tsf)", "Rf (%)"}, "Level (ft)"},
  };
  for (const Case& c : cases) {
    store_cpt(kSite, c.units, c.by_level);
    open_plots();
    EXPECT_EQ(title(cpt::kPlotsDialog), "CPT Plots - probe-7") << c.what;
    // The CPT's name once, over the middle panel, without its blanks.
    EXPECT_EQ(count_text("probe-7"), 1) << c.what;
    for (const std::string& t : c.x_titles) EXPECT_EQ(count_text(t), 1) << c.what << ": " << t;
    EXPECT_EQ(count_text(c.vertical), 5) << c.what;
  }
}

// Points at or above the surface, at or beyond the panel's maximum, or not above its minimum
// are left out of the curve; the curve breaks where a point is left out. The middle panel's
// green curve, as runs of points.
TEST_F(CptPlots, PointsOutsideThePanelAreLeftOut) {
  store_cpt(kSite);
  const capacity::CptWork& w = cpt::CPTWORKINGDATA();
  double top_n = 0.0;
  for (int i = 2; i <= 7; ++i) top_n = std::max(top_n, w.n_exponent[i]);
  int below_top_n = 0;
  for (int i = 2; i <= 7; ++i) below_top_n += w.n_exponent[i] < top_n ? 1 : 0;
  ASSERT_GT(top_n, 0.0);
  struct Case {
    const char* what;
    int item;
    std::vector<int> runs;
  };
  const std::vector<Case> cases = {
      {"qc: the surface point and the one at the top of the axis", 1, {5}},
      {"u2: the negative pressure breaks the curve", 3, {2, 3}},
      {"stress exponent: its axis ends at its largest value", 13, {below_top_n}},
  };
  for (const Case& c : cases) {
    project().CPTPLOTCOLUMNS = {1, 2, c.item, 4, 5};
    open_plots();
    const std::vector<int> runs = strokes(48896);  // the middle panel's curve colour
    int points = 0;
    for (const int n : runs) points += n;
    if (c.runs.size() == 1) {
      EXPECT_EQ(points, c.runs[0]) << c.what;
    } else {
      EXPECT_EQ(runs, c.runs) << c.what;
    }
  }
}

// The water table's dashed line and triangle only in the panels of u0 and Sve.
TEST_F(CptPlots, WaterTableMarkerOnlyWithPorePressureAndEffectiveStress) {
  store_cpt(kSite);
  project().CPTPLOTCOLUMNS = {1, 7, 3, 8, 5};
  open_plots();
  int dashed = 0;
  int marker_strokes = 0;
  for (const graphics_test::Recorded& r : rec_.log()) {
    if (r.device != Device::screen || r.currentColour.rgb != kWaterBlue) continue;
    if (r.op != graphics::op::line && r.op != graphics::op::polyline) continue;
    ++marker_strokes;
    if (r.lineType == 3) ++dashed;
  }
  EXPECT_EQ(dashed, 2);
  EXPECT_EQ(marker_strokes, 8);  // per panel the line and the triangle's three sides

  project().CPTPLOTCOLUMNS = {1, 2, 3, 4, 5};
  open_plots();
  EXPECT_TRUE(strokes(kWaterBlue).empty());
}

// English units against level: 10 ft below a ground surface at 100 ft is level 90, although
// the interpretation holds the depth in metres.
TEST_F(CptPlots, EnglishLevelsComeBackFromTheMetres) {
  store_cpt({{10.0, 50.0, 5.0, 1.0}, {12.0, 60.0, 6.0, 2.0}, {14.0, 55.0, 6.0, 2.0}}, 2, 1);
  open_plots();
  // The last panel drawn is the fifth: its chart units are the current ones.
  const graphics_test::Recorded* curve = nullptr;
  for (const graphics_test::Recorded& r : rec_.log())
    if (r.device == Device::screen && r.op == graphics::op::polyline && r.currentColour.rgb == 4227327) curve = &r;
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->xs.size(), 3u);
  float x = 0.0f, y90 = 0.0f, y88 = 0.0f;
  graphics::GrUserToDevice(graphics::ChartXToUser(1.0f), graphics::ChartYToUser(90.0f), x, y90);
  graphics::GrUserToDevice(graphics::ChartXToUser(1.0f), graphics::ChartYToUser(88.0f), x, y88);
  EXPECT_NEAR(curve->ys[0], y90, 0.5f);
  EXPECT_NEAR(curve->ys[1], y88, 0.5f);
}

class CptPlotLayout : public CptPlots {
 protected:
  // The plots window open, then its middle panel picked as a right click there picks it (the
  // main program's pop-up menu, tested in tests/app) and "Select Plot Option" chosen.
  void open_layout_of_middle_panel() {
    open_plots();
    dialogs::WDialogSelect(cpt::kPlotsDialog);
    cpt::pick_plot_panel(project(), dialogs::DialogFieldQuery(cpt::kPlotsPicture, 3) / 2);
    ASSERT_TRUE(views_test::dispatch_one(windows::kind::command, kSelectPlotOption));
    views_test::settle();
    ASSERT_TRUE(shown(cpt::kPlotLayoutDialog));
  }
  static void type(int field, double value) {
    pt::inject(cpt::kPlotLayoutDialog, pt::type_into(field, std::string(20, '\b') + std::to_string(value)));
    dialog_driving::dispatch_pending();
  }
  // Extremes of an item's values over the CPT's points, zeros included.
  static std::pair<double, double> extremes(int item) {
    const auto values = std::make_unique<cpt::CptPlotValues>();
    const int n = cpt::CPTWORKINGDATA().settings.n;
    cpt::CALCULATECPTPLOTDATA(cpt::CPTWORKINGDATA(), *values, n, item, project().ANALYSISOPTIONS.UNITFLAG);
    double low = 1e300, high = -1e300;
    for (int i = 1; i <= n; ++i) {
      low = std::min(low, static_cast<double>((*values)[i]));
      high = std::max(high, static_cast<double>((*values)[i]));
    }
    return {low, high};
  }
};

// The right-clicked panel's item and range as the dialog opens; another item shows its own
// extremes and name but stores nothing; Apply stores and refills; OK stores, hides and redraws
// with the maximum raised to the scale's top and the typed minimum replaced by the scale's
// first value.
TEST_F(CptPlotLayout, RoundTripThroughTheShownDialog) {
  store_cpt(kSite);
  open_layout_of_middle_panel();
  const model::CptPlotLayout& layout = project().CPTPLOTLAYOUT;
  EXPECT_EQ(layout.PANEL, 3);
  EXPECT_EQ(title(cpt::kPlotLayoutDialog), "3. Pore water pressure, u2 (kPa)");
  EXPECT_EQ(menu_selection(cpt::kPlotLayoutDialog, cpt::kPlotItemList), 3);
  EXPECT_DOUBLE_EQ(double_of(cpt::kPlotLayoutDialog, cpt::kPlotMinField), 0.0);
  EXPECT_DOUBLE_EQ(double_of(cpt::kPlotLayoutDialog, cpt::kPlotMaxField), 100.0);

  choose(cpt::kPlotLayoutDialog, cpt::kPlotItemList, 5);
  EXPECT_EQ(title(cpt::kPlotLayoutDialog), "Friction Ratio, Rf (%)");
  const auto [low, high] = extremes(5);
  EXPECT_NEAR(double_of(cpt::kPlotLayoutDialog, cpt::kPlotMinField), low, 1e-5);
  EXPECT_NEAR(double_of(cpt::kPlotLayoutDialog, cpt::kPlotMaxField), high, 1e-5);
  EXPECT_EQ(project().CPTPLOTCOLUMNS[3], 3);
  EXPECT_DOUBLE_EQ(layout.XMAX[3], 100.0);

  // "Reset Min and Max Values" does nothing.
  type(cpt::kPlotMaxField, 7.0);
  click(cpt::kPlotLayoutDialog, 1035);
  EXPECT_DOUBLE_EQ(double_of(cpt::kPlotLayoutDialog, cpt::kPlotMaxField), 7.0);
  EXPECT_EQ(project().CPTPLOTCOLUMNS[3], 3);

  type(cpt::kPlotMinField, 2.0);
  rec_.clear();
  click(cpt::kPlotLayoutDialog, kApply);
  EXPECT_TRUE(strokes(48896).empty()) << "Apply leaves the plots as they are";
  EXPECT_TRUE(shown(cpt::kPlotLayoutDialog));
  EXPECT_EQ(project().CPTPLOTCOLUMNS[3], 5);
  EXPECT_DOUBLE_EQ(layout.XMIN[3], 2.0);
  EXPECT_DOUBLE_EQ(layout.XMAX[3], 7.0);
  EXPECT_EQ(title(cpt::kPlotLayoutDialog), "5. Friction Ratio, Rf (%)");

  rec_.clear();
  click(cpt::kPlotLayoutDialog, kOk);
  EXPECT_FALSE(shown(cpt::kPlotLayoutDialog));
  EXPECT_DOUBLE_EQ(layout.XMIN[3], 0.0);
  EXPECT_DOUBLE_EQ(layout.XMAX[3], 10.0);  // 7 raised to the ratio scale's top
  EXPECT_FALSE(strokes(48896).empty()) << "the plots were drawn again";
}

// Items whose fields the dialog fixes: Ic always 1 to 4; SBTn up to 8; permeability from 1e-10.
// The list speaks the project's units, the title after a change the SI names.
TEST_F(CptPlotLayout, FixedExtremesAndEnglishTexts) {
  store_cpt(kSite, 2);
  open_layout_of_middle_panel();
  EXPECT_EQ(title(cpt::kPlotLayoutDialog), "3. Pore water pressure, u2 (psi)");
  struct Case {
    int item;
    double low, high;  // NaN: the data's own
    std::string title;
  };
  const double data = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {11, 1.0, 4.0, "Soil Behaviour Type Index, Ic"},
      {14, data, 8.0, "Normalised Soil Behaviour Type, SBTn"},
      {19, 1e-10, data, "Coefficient of Permeability, K (m/s)"},
      {1, data, data, "Tip resistance, qc (MPa)"},
  };
  for (const Case& c : cases) {
    choose(cpt::kPlotLayoutDialog, cpt::kPlotItemList, c.item);
    const auto [low, high] = extremes(c.item);
    EXPECT_EQ(title(cpt::kPlotLayoutDialog), c.title);
    EXPECT_NEAR(double_of(cpt::kPlotLayoutDialog, cpt::kPlotMinField), std::isnan(c.low) ? low : c.low, 1e-12)
        << c.item;
    EXPECT_NEAR(double_of(cpt::kPlotLayoutDialog, cpt::kPlotMaxField), std::isnan(c.high) ? high : c.high, 1e-6)
        << c.item;
  }
  // The close box stores and draws the plots again like OK.
  rec_.clear();
  close_box(cpt::kPlotLayoutDialog);
  EXPECT_FALSE(shown(cpt::kPlotLayoutDialog));
  EXPECT_EQ(project().CPTPLOTCOLUMNS[3], 1);
  EXPECT_FALSE(strokes(48896).empty()) << "the plots were drawn again";
}

// Print draws the window's five panels on the printer page and the screen again afterwards;
// Cancel prints nothing and still redraws the screen. The curves are told by their colours.
TEST_F(CptPlots, PrintDrawsThePanelsOnThePageThenTheScreen) {
  platform::testing::set_printers({test_printers::a4_recorder()});
  store_cpt(kSite);
  open_plots();
  const std::vector<int> curve_colours = {16711680, 48896, 16711808, 4227327};
  const auto is_curve = [&](int rgb) {
    return std::find(curve_colours.begin(), curve_colours.end(), rgb) != curve_colours.end();
  };
  const auto add = [](std::vector<int>& to, int rgb) {
    if (std::find(to.begin(), to.end(), rgb) == to.end()) to.push_back(rgb);
  };
  struct Case {
    const char* what;
    int answer;
    std::vector<int> on_page;
  };
  const Case cases[] = {{"Cancel", 2, {}}, {"OK", 1, curve_colours}};
  for (const Case& c : cases) {
    rec_.clear();
    platform::testing::printer_log().clear();
    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(c.answer)});
    ASSERT_TRUE(views_test::dispatch_one(windows::kind::command, cpt::kPrintPlotsCommand));
    // The page: the printer's log of pens and strokes.
    std::vector<int> on_page;
    int pen = 0;
    for (const std::string& l : platform::testing::printer_log()) {
      if (l.starts_with("pen ")) pen = std::stoi(l.substr(4));
      if ((l.starts_with("polyline ") || l.starts_with("line ")) && is_curve(pen)) add(on_page, pen);
    }
    EXPECT_EQ(on_page, c.on_page) << c.what;
    // The screen, drawn again in every case.
    std::vector<int> on_screen;
    for (const graphics_test::Recorded& r : rec_.log())
      if (r.device == Device::screen && (r.op == graphics::op::polyline || r.op == graphics::op::line) &&
          is_curve(r.currentColour.rgb))
        add(on_screen, r.currentColour.rgb);
    EXPECT_EQ(on_screen, curve_colours) << c.what;
  }
  platform::testing::restore_printers();
}

// Copy puts the picture as the window shows it on the clipboard, its border left out: the
// curves drawn on the screen are in it. The "Copying" notice shows icon 2040 (here a smaller
// stand-in, to tell it from the program's icon the notice has of its own).
TEST_F(CptPlots, CopyTakesThePictureAsShown) {
  recorder_.reset();
  store_cpt(kSite);
  open_plots();
  dialog_driving::dispatch_pending();
  platform::clipboard_clear();
  const windows::ResourceImage kept = windows::resource_set().icons.at("2040");
  windows::ResourceImage stand_in;
  stand_in.width = stand_in.height = 16;
  stand_in.argb.assign(16 * 16, 0xff336699u);
  windows::resource_set().icons["2040"] = stand_in;
  const bool copied = views_test::dispatch_one(windows::kind::command, cpt::kCopyPlotsCommand);
  windows::resource_set().icons["2040"] = kept;
  ASSERT_TRUE(copied);
  EXPECT_EQ(platform::dialog_icon_size(dialogs::dialog_window_by_id(dispatch::kCopyingDialog)).x, 16);
  int width = 0, height = 0;
  std::vector<int> colours;
  ASSERT_TRUE(platform::clipboard_get_image(width, height, colours));
  const platform::Handle field =
      dialogs::dialog_field(dialogs::dialog_window_by_id(cpt::kPlotsDialog), cpt::kPlotsPicture);
  const platform::Rect r = platform::control_client_rect(field);
  EXPECT_NEAR(width, 0.98 * r.width, 2.0);
  EXPECT_NEAR(height, 0.98 * r.height, 2.0);
  for (const int curve : {16711680, 48896, 16711808, 4227327})
    EXPECT_NE(std::find(colours.begin(), colours.end(), curve), colours.end()) << curve;
}

// Ic over its six coloured bands, in yellow; SBTn as bars in the colours of the points' zones,
// with no curve.
TEST_F(CptPlots, IcBandsAndZoneBars) {
  store_cpt(kSite);
  project().CPTPLOTCOLUMNS = {11, 14, 3, 4, 5};
  open_plots();
  std::vector<int> bands;
  for (const graphics_test::Recorded& r : rec_.log())
    if (r.device == Device::screen && r.op == graphics::op::shaded_polygon && !r.pointColour.empty())
      bands.push_back(r.pointColour[0]);
  EXPECT_EQ(bands, (std::vector<int>{4824047, 6595264, 10601852, 8753732, 7886665, 4090039}));
  EXPECT_FALSE(strokes(65535).empty()) << "the Ic curve in yellow";
  EXPECT_TRUE(strokes(0xFF0000).empty()) << "no curve in the second panel's own colour";

  const int zone_colours[] = {1647319, 3958196, 7624006, 8490560, 8308599, 6201275, 4626412, 9539985};
  const capacity::CptWork& w = cpt::CPTWORKINGDATA();
  int bars = 0;
  for (int zone = 1; zone <= 8; ++zone) {
    int points = 0;
    for (int i = 2; i <= w.settings.n; ++i) points += w.sbtn[i] == zone ? 1 : 0;
    EXPECT_EQ(static_cast<int>(strokes(zone_colours[zone - 1]).size()), points) << "zone " << zone;
    bars += points;
  }
  EXPECT_EQ(bars, 6) << "every point below the surface has its bar";
}

// What a file or the store can hand the window: no points, a CPT the store does not hold, a
// value that is no number. The panels are drawn; what cannot be drawn is missing.
TEST_F(CptPlots, NoPointsAndNoNumbersDrawEmptyPanels) {
  store_cpt(kSite);
  store().CPTPOINTCOUNT[1] = 0;
  (void)cpt::interpret_cpt_for_display(project(), 1, 1, cpt::CPTWORKINGDATA());
  open_plots();
  EXPECT_EQ(count_text("qc (MPa)"), 1);
  EXPECT_TRUE(strokes(48896).empty());

  // A CPT number beyond the store: no curve and no name.
  store_cpt(kSite);
  store().DISPLAYEDCPT = 3;
  (void)cpt::interpret_cpt_for_display(project(), 3, 1, cpt::CPTWORKINGDATA());
  open_plots();
  EXPECT_EQ(title(cpt::kPlotsDialog), "CPT Plots -");
  EXPECT_EQ(count_text("probe-7"), 0);
  EXPECT_TRUE(strokes(48896).empty());

  // A pore pressure that is no number breaks the curve there.
  std::vector<Point> site = kSite;
  site[3].u2 = std::numeric_limits<double>::quiet_NaN();
  store_cpt(site);
  open_plots();
  EXPECT_EQ(strokes(48896), (std::vector<int>{2, 3}));
}

// Ranges with no extent still draw over one: a first panel whose scale rule has no result
// (friction all 0: the hundreds rule has none and no scale was drawn before it), and a CPT whose
// points all lie at the surface (a vertical range of no height). No coordinate that is not a
// number reaches the screen.
TEST_F(CptPlots, RangesWithoutExtentStillDrawOverOne) {
  std::vector<Point> no_friction = kSite;
  for (Point& p : no_friction) p.fs = 0.0;
  std::vector<Point> at_surface = kSite;
  for (Point& p : at_surface) p.depth = 0.0;
  struct Case {
    const char* what;
    std::vector<Point> points;
  };
  const Case cases[] = {{"no friction", no_friction}, {"all at the surface", at_surface}};
  for (const Case& c : cases) {
    cpt::reset_cpt_plot_blocks();
    cpt::reset_plot_panels();
    project().CPTPLOTCOLUMNS = {2, 1, 3, 4, 5};
    store_cpt(c.points);
    open_plots();
    for (const graphics_test::Recorded& r : rec_.log()) {
      for (const float v : r.xs) ASSERT_TRUE(std::isfinite(v)) << c.what << ": operation " << r.op;
      for (const float v : r.ys) ASSERT_TRUE(std::isfinite(v)) << c.what << ": operation " << r.op;
    }
    EXPECT_EQ(count_text("fs (kPa)"), 1) << c.what;
  }
}

// The qt column of record `record` in the text results file: the fifth number of each row.
std::vector<std::string> text_file_qt(const std::string& text, int record, int rows) {
  std::vector<std::string> qt;
  const std::string heading = "CPT Data Record No: " + std::to_string(record) + " ";
  std::size_t at = text.find(heading);
  if (at == std::string::npos) return qt;
  // Past the column names and their units.
  at = text.find('\n', text.find("Qt", at)) + 1;
  at = text.find('\n', at) + 1;
  for (int r = 0; r < rows; ++r) {
    const std::size_t end = text.find('\n', at);
    std::vector<std::string> words;
    std::size_t w = at;
    while (w < end) {
      while (w < end && (text[w] == ' ' || text[w] == '\r')) ++w;
      const std::size_t start = w;
      while (w < end && text[w] != ' ' && text[w] != '\r') ++w;
      if (w > start) words.emplace_back(text.substr(start, w - start));
    }
    qt.push_back(words.size() == 5 ? words[4] : "row " + std::to_string(r + 1) + " has no five numbers");
    at = end + 1;
  }
  return qt;
}

// Two CPTs, the first the analysed one (its record written by the run's interpretation), the
// second never interpreted and shown in the CPT plots: the text results file prints for each the
// qt the plots show, in both unit systems, and the second's record is still not written.
TEST_F(CptPlots, TheTextFilePrintsTheQtThePlotsShow) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    cpt::reset_cpt_plot_blocks();
    cpt::reset_plot_panels();
    project().CPTPLOTCOLUMNS = {1, 2, 3, 4, 5};
    store_cpt(kSite, units);
    model::CptStore& s = store();
    s.NUMCPT = 2;
    s.CPTNAME[2].assign("probe-8");
    s.CPTPOINTCOUNT[2] = 7;
    for (int p = 1; p <= 7; ++p) {
      s.CPTDEPTH[2][p] = s.CPTDEPTH[1][p] + 0.5;
      s.CPTQC[2][p] = 2.0 * s.CPTQC[1][p];
      s.CPTFS[2][p] = s.CPTFS[1][p];
      s.CPTU2[2][p] = 3.0 * s.CPTU2[1][p] + 40.0;
      s.CPTDERIVED1[2][p] = 0.0;
    }
    for (auto* options : {&s.CPTGROUNDLEVEL, &s.CPTWATERDEPTH, &s.CPTAREARATIO, &s.CPTSOILWEIGHT, &s.CPTWATERWEIGHT,
                          &s.CPTATMPRESSURE, &s.CPTNKT})
      (*options)[2] = (*options)[1];
    s.CPTAVERAGING[2] = s.CPTAVERAGING[1];
    s.SELECTEDCPT = 1;
    ASSERT_EQ(capacity::CALCULATEDISPLAYCPTDATASIDMORA(s, 1, units, cpt::CPTWORKINGDATA()), capacity::CptStatus::ok);
    const std::string text = reports_text::results_text(project(), "/site/p.fdr");

    for (const int shown_cpt : {1, 2}) {
      s.DISPLAYEDCPT = shown_cpt;
      open_plots();
      const int n = cpt::CPTWORKINGDATA().settings.n;
      ASSERT_EQ(n, 7);
      const auto values = std::make_unique<cpt::CptPlotValues>();
      cpt::CALCULATECPTPLOTDATA(cpt::CPTWORKINGDATA(), *values, n, 4, units);  // item 4: qt
      std::vector<std::string> plotted;
      for (int i = 1; i <= n; ++i) {
        services::FixedText<16> number{};
        services::IDoubleToString((*values)[i], number.ref(), "(F13.2)");
        std::string_view t = number.trimmed();
        t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
        plotted.emplace_back(t);
      }
      EXPECT_EQ(text_file_qt(text, shown_cpt, n), plotted) << "CPT " << shown_cpt;
    }
    EXPECT_EQ(s.CPTDERIVED1[2][1], 0.0);  // the text file wrote nothing
  }
}

}  // namespace cpt_plots_test
