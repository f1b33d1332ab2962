// The distributions dialog opened from the results window after a real run: the pile lengths
// solved at the full load listed and ticked with their labels, the remembered choices in the
// lists, the chart of every listed length from the stored profiles, and the box when no length
// was solved.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/trees.h"
#include "graphics/bitmaps.h"
#include "graphics/charts.h"
#include "graphics/clipboard.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/record.h"
#include "dispatch/picture_sequences.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_settlement/distributions.h"
#include "results_values/distribution_values.h"
#include "results_window_fixture.h"
#include "services/fixed_text.h"

namespace results_window_test {
namespace {

namespace rs = results_settlement;
namespace pt = platform::testing;

class Distributions : public ResultsWindow {
 protected:
  void TearDown() override {
    if (dialogs::dialog_window_by_id(rs::kDistributionDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(rs::kDistributionDialog);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }

  // Two sections (the second an open pipe), lengths 4, 7 and 10 of N = 10 over 20 m selected for
  // settlement, 5 load increments of the load P; the results window open on it.
  void run(int units, double load = 500.0, std::vector<int> selected = {4, 7, 10}) {
    run_support::RunProjectSpec spec;
    run_support::SectionSpec pipe;
    pipe.type = model::kSectionPipe;
    pipe.d1 = 0.6;
    pipe.d2 = 0.56;
    pipe.E = 2.0e8;
    pipe.pipe_end = model::kPipeOpen;
    spec.sections = {run_support::SectionSpec{}, pipe};
    spec.N = 10;
    spec.K = 5;
    spec.P = load;
    spec.units = units;
    spec.selected = std::move(selected);
    auto built = run_support::make_run_project(spec);
    built->PILESECTIONTABLE.SECTIONNAME[1] = "Bored pile";
    built->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe";
    path_ = at(units == model::kUnitsSI ? "pile.fdr" : "pile-ft.fdr");
    ASSERT_TRUE(run_support::write_project(*built, path_));
    ASSERT_TRUE(views_test::open_project(path_));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
    ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
    open_window();
    ASSERT_GT(window(), 0);
  }

  static platform::Handle dialog() { return dialogs::dialog_window_by_id(rs::kDistributionDialog); }
  static platform::Handle field(int id) { return dialogs::dialog_field(dialog(), id); }

  static std::vector<std::string> grid_labels() {
    dialogs::WDialogSelect(rs::kDistributionDialog);
    std::vector<std::string> labels;
    const grid::GridRecord* g = grid::grid_of(rs::kDistributionGrid);
    if (g == nullptr) return labels;
    for (int r = 1; r <= g->rowCount; ++r) {
      std::string text(20, ' ');
      grid::WGridGetCellString(rs::kDistributionGrid, 1, r, services::TextRef(text.data(), text.size()));
      labels.emplace_back(services::trimmed(text));
    }
    return labels;
  }
  static std::vector<int> ticks() {
    dialogs::WDialogSelect(rs::kDistributionDialog);
    std::vector<int> states;
    const grid::GridRecord* g = grid::grid_of(rs::kDistributionGrid);
    for (int r = 1; g != nullptr && r <= g->rowCount; ++r) {
      int state = -1;
      grid::WGridGetCellCheckBox(rs::kDistributionGrid, 2, r, state);
      states.push_back(state);
    }
    return states;
  }
  static std::vector<std::string> items(int list) {
    std::vector<std::string> out;
    const platform::Handle h = field(list);
    for (int i = 0; i < platform::item_count(h); ++i) out.push_back(platform::item_text(h, i));
    return out;
  }
  static graphics::ChartState& cs() { return graphics::chart_state(); }

  void expect_opens(int units, int command, const std::vector<std::string>& labels);
  void expect_settlements(int units);
};

// From the menu in SI and from the toolbar in English units: the lengths 4, 7 and 10 of
// section 1, ticked, labelled by their toe depths under a heading in the project's unit, and the
// axial force of each drawn to its toe as stored, rounded to single precision.
void Distributions::expect_opens(int units, int command, const std::vector<std::string>& labels) {
  run(units);
  if (command == kMoreResults) {
    click_output_menu(command);
  } else {
    click_output_toolbar(command);
  }
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_TRUE(platform::is_really_visible(dialog()));
  EXPECT_EQ(platform::dialog_title(dialog()), "More Pile Settlement Analysis Results");
  EXPECT_EQ(grid_labels(), labels);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(grid::grid_of(rs::kDistributionGrid)->columnLabels[1],
            units == model::kUnitsSI ? "Pile Length (m)" : "Pile Length (ft)");
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS, 3);

  EXPECT_EQ(items(rs::kDistributionSectionList).size(), 2u);
  EXPECT_EQ(platform::current_item(field(rs::kDistributionSectionList)), 0);
  const std::vector<std::string> plots = items(rs::kDistributionPlotList);
  ASSERT_EQ(plots.size(), 5u);
  EXPECT_EQ(plots[3], "Mobilised Shaft Resistance Ratio, t");
  EXPECT_EQ(platform::current_item(field(rs::kDistributionPlotList)), 0);
  EXPECT_EQ(platform::check(field(rs::kDistributionAxesBox)), 1);

  // The force across and the depth downward; each curve ends at its toe.
  ASSERT_EQ(cs().setCount, 3);
  const auto& r = project().AXIALFORCEDISTRIBUTIONRESULTS;
  const int lengths[] = {4, 7, 10};
  for (int j = 0; j < 3; ++j) {
    const int m = lengths[j];
    EXPECT_EQ(cs().lastX[static_cast<std::size_t>(j)], static_cast<float>(r.force[1][m][m + 1])) << m;
    EXPECT_EQ(cs().lastY[static_cast<std::size_t>(j)], static_cast<float>(project().RESULTNODETABLE.node_depth[m + 1]))
        << m;
  }
}

TEST_F(Distributions, OpensFromTheMenuOnTheSolvedLengths) {
  expect_opens(model::kUnitsSI, kMoreResults, {"L = 8.000 m", "L = 14.000 m", "L = 20.000 m"});
}

TEST_F(Distributions, OpensFromTheToolbarInEnglishUnits) {
  expect_opens(model::kUnitsEnglish, kMoreResultsButton, {"L = 26.247 ft", "L = 45.932 ft", "L = 65.617 ft"});
}

// The results tree's item 10005 with "Open Selected Analysis Results" opens the same dialog.
TEST_F(Distributions, OpensFromTheResultsTree) {
  run(model::kUnitsSI);
  dialogs::WDialogSelect(results::kTreePage);
  dialogs::WDialogPutTreeview(results::kResultTree, 10005);
  views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_TRUE(platform::is_really_visible(dialog()));
  EXPECT_EQ(grid_labels().size(), 3u);
}

// Settlements show in mm in SI and unchanged in feet; with the depth across (box cleared) the
// quantity goes upward.
void Distributions::expect_settlements(int units) {
  run(units);
  project().RESULTSDISPLAYSTATE.DISTRIBUTIONPLOTTYPE = 2;
  project().RESULTSDISPLAYSTATE.DISTRIBUTIONAXESMODE = 1;
  click_output_menu(kMoreResults);
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_EQ(platform::check(field(rs::kDistributionAxesBox)), 0);
  EXPECT_EQ(platform::current_item(field(rs::kDistributionPlotList)), 1);
  ASSERT_EQ(cs().setCount, 3);
  const double z = project().AXIALFORCEDISTRIBUTIONRESULTS.displacement[1][10][11];
  ASSERT_GT(z, 0.0);
  const float shown = units == model::kUnitsSI ? static_cast<float>(z) * 1000.0f : static_cast<float>(z);
  EXPECT_EQ(cs().lastY[2], shown);
  EXPECT_EQ(cs().lastX[2], static_cast<float>(project().RESULTNODETABLE.node_depth[11]));
  // Upward from 0 with the depth across from 0.
  EXPECT_EQ(cs().unitX1, 0.0f);
  EXPECT_EQ(cs().unitY1, 0.0f);
  EXPECT_GT(cs().unitY2, shown);
}

TEST_F(Distributions, SettlementsInMillimetresInSI) { expect_settlements(model::kUnitsSI); }

TEST_F(Distributions, SettlementsInFeetUnchanged) { expect_settlements(model::kUnitsEnglish); }

// An uplift load: the force axis runs to 1.05 times the most negative force and the depth axis
// down to 1.2 times the deepest node (not to the shallowest, 0).
TEST_F(Distributions, UpliftAxesRunToTheirExtremes) {
  run(model::kUnitsSI, -300.0);
  click_output_menu(kMoreResults);
  ASSERT_EQ(cs().setCount, 3);
  float smallest = 0.0f;
  const auto& r = project().AXIALFORCEDISTRIBUTIONRESULTS;
  for (const int m : {4, 7, 10})
    for (int i = 1; i <= m + 1; ++i) smallest = std::min(smallest, static_cast<float>(r.force[1][m][i]));
  ASSERT_LT(smallest, 0.0f);
  EXPECT_FLOAT_EQ(cs().unitX2, 1.05f * smallest);
  EXPECT_FLOAT_EQ(cs().unitY1, 1.2f * static_cast<float>(project().RESULTNODETABLE.node_depth[11]));
  EXPECT_EQ(cs().unitY2, 0.0f);
}

// No length solved at the full load: the box, line by line, and no dialog on screen.
TEST_F(Distributions, NoSolvedLengthShowsTheBoxOnly) {
  run(model::kUnitsSI, 500.0, {});
  std::vector<std::string> lines;
  const std::size_t before = boxes_before();
  pt::answer_message_box(1);
  click_output_menu(kMoreResults);
  const auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  const pt::MessageBoxSeen& box = boxes.front();
  std::istringstream in(box.text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> want = {"Fundara", "Axial pile analysis", std::string(55, '_'), " ",
                                         "No valid pile lengths have been found from the pile settlement analysis. ",
                                         " "};
  ASSERT_GE(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i], want[i]) << "line " << i + 1;
  EXPECT_LE(lines.size(), want.size() + 1);  // the web address, blank without one
  EXPECT_EQ(box.title, "Fundara");
  EXPECT_EQ(box.icon, 3);
  EXPECT_EQ(box.buttons, (std::vector<int>{1}));
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS, 0);
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_FALSE(platform::is_really_visible(dialog()));
}

// A remembered section beyond the project's shows section 1, a plot type outside the list the
// first; a file's 0 load increments leaves no last step, so no length qualifies.
TEST_F(Distributions, RememberedChoicesOutsideTheirListsAndNoLoadSteps) {
  run(model::kUnitsSI);
  project().RESULTSDISPLAYSTATE.DISTRIBUTIONSECTION = 7;
  project().RESULTSDISPLAYSTATE.DISTRIBUTIONPLOTTYPE = 9;
  click_output_menu(kMoreResults);
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_EQ(platform::current_item(field(rs::kDistributionSectionList)), 0);
  EXPECT_EQ(platform::current_item(field(rs::kDistributionPlotList)), 0);
  EXPECT_EQ(grid_labels().size(), 3u);

  const std::size_t before = boxes_before();
  pt::answer_message_box(1);
  project().PILEHEADLOAD.LOADINCREMENTS = 0;
  rs::LOADAFCURVEDIALOG(project());
  EXPECT_EQ(boxes_since(before).size(), 1u);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS, 0);
}

// The chart's arguments for section 1's listed lengths and plot type 1, force across.
struct ChartArguments {
  results_values::DistributionCurves curves;
  std::vector<rs::LegendText> labels;
  int c = 0;
};
ChartArguments chart_arguments(const model::ProjectModel& p) {
  ChartArguments a;
  a.curves = results_values::distribution_curves(p, 1, 1, results_values::qualifying_lengths(p, 1));
  for (const std::string& label : a.curves.labels) a.labels.push_back(rs::LegendText::from(label));
  a.c = static_cast<int>(a.curves.counts.size());
  return a;
}

// The palette colour of a curve style entry as the screen shows it.
int palette_rgb(int entry) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(entry);
  return graphics::state().currentColour.rgb;
}

// The bitmap form into the copy's 1800 x 900 bitmap: the clipboard picture holds the first three
// curves' colours.
TEST_F(Distributions, BitmapFormCopiesTheCurvesInTheirColours) {
  run(model::kUnitsSI);
  click_output_menu(kMoreResults);
  ASSERT_NE(dialog(), platform::Handle::none);
  const ChartArguments a = chart_arguments(project());
  ASSERT_EQ(a.c, 3);
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 1800, 900);
  ASSERT_GT(bitmap, 0);
  graphics::IGrSelect(2, bitmap);
  rs::DRAWAFCURVEBITMAP(project(), a.curves.value, a.curves.depth, a.c, a.curves.rows, a.curves.counts, a.labels,
                        model::kUnitsSI);
  graphics::IGrSelect(1);
  graphics::WClipboardPutBitmap(bitmap);
  graphics::WBitmapDestroy(bitmap);
  const Picture copied = clipboard_picture();
  EXPECT_EQ(copied.width, 1800);
  EXPECT_EQ(copied.height, 900);
  for (const int entry : {160, 45, 170}) {
    const int rgb = palette_rgb(entry);
    int count = 0;
    for (const int pixel : copied.pixels) count += (pixel & 0xFFFFFF) == rgb ? 1 : 0;
    EXPECT_GT(count, 100) << entry;
  }
}

// The screen form drawn while a printer page is open (a PDF file, no printer installed) puts
// the chart on the page: its title is in the page's text.
TEST_F(Distributions, ScreenFormPrintsTheChartTitle) {
  run(model::kUnitsSI);
  click_output_menu(kMoreResults);
  ASSERT_NE(dialog(), platform::Handle::none);
  const std::string pdf = at("distributions.pdf");
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(32010, {platform::testing::click(1)});
  platform::testing::answer_file_dialog(pdf);
  const dispatch::PrintRow row{"Fundara Axial Force Distribution Results", [] {
                            const ChartArguments a = chart_arguments(project());
                            rs::DRAWAFCURVE(project(), a.curves.value, a.curves.depth, a.c, a.curves.rows,
                                            a.curves.counts, a.labels, model::kUnitsSI);
                          },
                          {}, {}};
  ASSERT_TRUE(dispatch::run_print_sequence(row));
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -raw '" + pdf + "' -");
  EXPECT_NE(text.find("Axial force plot for the selected pile length"), std::string::npos) << text;
  EXPECT_NE(text.find("Pile Length (m)"), std::string::npos) << text;
}

TEST(DistributionTexts, TitlesAxisTitlesAndDecimals) {
  struct Case {
    int type, axes, units;
    const char *title, *x, *y;
    std::string_view placement;
    int x_decimals, y_decimals;
  };
  const Case cases[] = {
      {1, 2, model::kUnitsSI, "Axial force plot for the selected pile length", "Pile Head Axial Load (kN) for Pile A",
       "Depth below pile top (m)", "C9", 1, 1},
      {1, 1, model::kUnitsEnglish, "Axial force plot for the selected pile length",
       "Depth below pile top (ft) for Pile A", "Pile Head Axial Load (kip)", "C", 2, 1},
      {2, 1, model::kUnitsSI, "Node settlement plot for the selected pile length", "Depth below pile top (m) for Pile A",
       "Node Settlement (mm)", "C", 2, 2},
      {2, 2, model::kUnitsEnglish, "Node settlement plot for the selected pile length",
       "Node Settlement (ft) for Pile A", "Depth below pile top (ft)", "C9", -1, 2},
      {3, 2, model::kUnitsEnglish, "Mobilised shaft resistance plot for the selected pile length",
       "Mobilised Shaft Resistance (psf) for Pile A", "Depth below pile top (ft)", "C9", 1, 1},
      {4, 1, model::kUnitsSI, "Mobilised shaft resistance ratio plot for the selected pile length",
       "Depth below pile top (m) for Pile A", "Mobilised Shaft Resistance Ratio", "C", 2, 2},
      {5, 2, model::kUnitsSI, "Mobilised soil spring plot for the selected pile length",
       "Mobilised Soil Spring (kPa/m) for Pile A", "Depth below pile top (m)", "C9", 1, 1},
      {5, 1, model::kUnitsEnglish, "Mobilised soil spring plot for the selected pile length",
       "Depth below pile top (ft) for Pile A", "Mobilised Soil Spring (psf/ft)", "C", 2, 1},
  };
  for (const Case& c : cases) {
    const rs::DistributionTexts t = rs::distribution_texts(c.type, c.axes, c.units, "Pile A");
    SCOPED_TRACE(c.x);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.xTitle, c.x);
    EXPECT_EQ(t.yTitle, c.y);
    EXPECT_EQ(t.xPlacement, c.placement);
    EXPECT_EQ(t.xDecimals, c.x_decimals);
    EXPECT_EQ(t.yDecimals, c.y_decimals);
    EXPECT_EQ(t.legendHeading, c.units == model::kUnitsSI ? "Pile Length (m)" : "Pile Length (ft)");
  }
}

}  // namespace
}  // namespace results_window_test
