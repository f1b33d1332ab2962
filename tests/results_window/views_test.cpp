// The views beside the results window, in the views' window with the program's resources: the
// open-pipe page in its three forms after a real run, the Plot Style dialog driven by real input,
// the summary table's window and the results dialog's picture pane with its bitmap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "graphics/bitmaps.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/editor_window.h"
#include "grid/record.h"
#include "grid_column_dialog.h"
#include "model/new_project.h"
#include "platform/dialog_widgets.h"
#include "platform/menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results/output_pipe_grid.h"
#include "results/results_views.h"
#include "results_window_fixture.h"
#include "services/resource_parse.h"
#include "views_window.h"
#include "windows/child_windows.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;

using views_test::bitmaps_in_use;

grid::GridRecord& page_grid() {
  dialogs::WDialogSelect(results::kGridPage);
  grid::GridRecord* g = grid::grid_of(results::kResultGrid);
  EXPECT_NE(g, nullptr);
  return *g;
}

// The grid shows the content module's grid: labels, numbers and the plug-state texts.
void expect_grid_shows(const results::PipeGrid& want) {
  grid::GridRecord& g = page_grid();
  ASSERT_EQ(g.columnCount, want.columns());
  ASSERT_EQ(g.rowCount, want.rows());
  for (int c = 1; c <= want.columns(); ++c)
    EXPECT_EQ(g.columnLabels[static_cast<std::size_t>(c)], want.labels[static_cast<std::size_t>(c)]) << c;
  for (int r = 1; r <= want.rows(); ++r) {
    for (int c = 1; c <= want.columns(); ++c) {
      dialogs::WDialogSelect(results::kGridPage);
      if (c == want.plug_column) {
        std::string text(20, ' ');
        grid::WGridGetCellString(results::kResultGrid, c, r, services::TextRef(text.data(), text.size()));
        EXPECT_EQ(services::trimmed(text), want.plug_states[static_cast<std::size_t>(r - 1)]) << r;
        continue;
      }
      double value = 0.0;
      grid::WGridGetCellDouble(results::kResultGrid, c, r, value);
      EXPECT_EQ(value, want.values[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)])
          << "row " << r << " column " << c;
    }
  }
}

// Distinct colours of a picture form of the open-pipe page drawn into a memory bitmap.
std::set<int> pipe_picture_colours() {
  constexpr int kW = 600, kH = 400;
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, kW, kH);
  graphics::IGrSelect(2, bitmap);
  results::LOADDATAOUTPUTWINDOWPIPESECTION(views_test::state().project, results::PageForm::picture);
  std::vector<int> pixels(static_cast<std::size_t>(kW) * kH);
  int status = 0;
  graphics::BitmapGetPixels(bitmap - 1, pixels, 0, 0, kW - 1, kH - 1, status);
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(bitmap);
  return {pixels.begin(), pixels.end()};
}

TEST_F(ResultsWindow, OpenPipePageInItsThreeForms) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    run_project(units);
    model::ProjectModel& p = project();
    p.RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 2;
    p.DESIGNFACTORS.STANDARD = 1;
    open_window();
    ASSERT_TRUE(results::output_window_open());

    results::LOADDATAOUTPUTWINDOWPIPESECTION(p, results::PageForm::load);
    const results::PipeGrid extended = results::pipe_output_grid(p, 2, true);
    ASSERT_EQ(extended.columns(), 24);
    expect_grid_shows(extended);
    EXPECT_EQ(page_grid().columnLabels[0], "Load Case 2");

    results::LOADDATAOUTPUTWINDOWPIPESECTION(p, results::PageForm::redraw);
    const results::PipeGrid basic = results::pipe_output_grid(p, 2, false);
    ASSERT_EQ(basic.columns(), 19);
    expect_grid_shows(basic);
    EXPECT_EQ(page_grid().columnLabels[0], "Load Case 2");  // the redraw keeps the header

    // The picture form draws into the caller's bitmap (nothing there with no chart) and still
    // refills the grid, for the section selected now.
    p.RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 1;
    p.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 0;
    EXPECT_EQ(pipe_picture_colours().size(), 1u);
    expect_grid_shows(results::pipe_output_grid(p, 1, false));
    p.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 3;
    EXPECT_GT(pipe_picture_colours().size(), 2u);
    results::CLOSEOUTPUTWINDOW();
  }
}

// The Plot Style dialog on a new project of a circular pile, a closed-ended pipe and an
// open-ended pipe, opened, edited and closed through the program's own rows; the Plot Selection
// dialog's styles (the sections' line types, thicknesses and colours and the chart choice),
// which share its field and button numbers, are checked untouched.
class PlotStyle : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    model::ProjectModel& p = project();
    model::PileSectionTable& s = p.PILESECTIONTABLE;
    s.NUMSECTIONS = 3;
    s.SECTIONTYPE[1] = model::kSectionCircular;
    s.SECTIONTYPE[2] = model::kSectionPipe;
    s.PIPEEND[2] = model::kPipeClosed;
    s.SECTIONTYPE[3] = model::kSectionPipe;
    s.PIPEEND[3] = model::kPipeOpen;
    p.DESIGNFACTORS.STANDARD = 3;
    p.PLOTSETTINGS.CHARTITEMOTHERS[2] = 4;
    p.PLOTSETTINGS.CHARTITEMOPENPIPE[2] = 3;
    p.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART = 2;
  }
  void TearDown() override {
    if (dialogs::dialog_window_by_id(results::kPlotStyleDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(results::kPlotStyleDialog);
      dialogs::WDialogUnload();
    }
    pt::reset_dialog_responders();
    ViewsWindowTest::TearDown();
  }
  static model::ProjectModel& project() { return views_test::state().project; }
  // The Plot Selection dialog's part of the project: the sections' styles and the chart choice.
  static void expect_plot_selection_untouched(const model::PlotSettings& before, std::int32_t chart) {
    const model::PlotSettings& now = project().PLOTSETTINGS;
    for (int s = 1; s <= model::kMaxSections; ++s) {
      EXPECT_EQ(now.SECTIONLINETYPE[s], before.SECTIONLINETYPE[s]) << s;
      EXPECT_EQ(now.SECTIONLINETHICKNESS[s], before.SECTIONLINETHICKNESS[s]) << s;
      EXPECT_EQ(now.SECTIONCOLOUR[s], before.SECTIONCOLOUR[s]) << s;
    }
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART, chart);
  }

  static void open(int section) {
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = section;
    std::int32_t chart = project().RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART;
    chart = chart >= 1 && chart <= 3 ? chart : 1;
    results::LOADPLOTSTYLESELECTION(project(), chart);
    dialogs::WDialogSelect(results::kPlotStyleDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, 3);
    for (int i = 0; i < 3; ++i) platform::pump(false);
    ASSERT_TRUE(platform::is_shown(dialogs::dialog_window_by_id(results::kPlotStyleDialog)));
  }
  static platform::Handle field(int id) {
    return dialogs::dialog_field(dialogs::dialog_window_by_id(results::kPlotStyleDialog), id);
  }
  static std::vector<std::string> items(int id) {
    std::vector<std::string> out;
    for (int i = 0; i < platform::item_count(field(id)); ++i) out.push_back(platform::item_text(field(id), i));
    return out;
  }
  static int selected(int id) {
    dialogs::WDialogSelect(results::kPlotStyleDialog);
    int item = 0;
    dialogs::WDialogGetMenu(id, item);
    return item;
  }
  static void choose(int id, int position) {
    const int from = selected(id);
    for (int p = from; p != position; p += position > from ? 1 : -1) {
      pt::inject(results::kPlotStyleDialog, pt::press_key(id, position > from ? kDownArrow : kUpArrow));
      views_test::dispatch_until(windows::kind::field_changed, id);
    }
  }
  static void click(int button) {
    pt::inject(results::kPlotStyleDialog, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
  }
};

// An open-ended pipe: the twenty entries of Eurocode 7 UK, the stored open-pipe item selected,
// the shared curve names written. A dash and another item chosen by keys and OK stores them for
// chart 2 alone, without reaching the Plot Selection dialog's handling.
TEST_F(PlotStyle, OpenPipeListAndOk) {
  model::ProjectModel& p = project();
  const model::CapacityChartCurveStyle before = p.CAPACITYCHARTCURVESTYLE;
  const model::PlotSettings plot_before = p.PLOTSETTINGS;
  open(3);
  const std::vector<std::string> list = items(1514);
  ASSERT_EQ(list.size(), 20u);
  EXPECT_EQ(list[1], "2    Total Characteristic Shaft Resistance - Rsk Plugged");
  EXPECT_EQ(list[10], "11  Total Characteristic Shaft Resistance - Rsk Unplugged");
  EXPECT_EQ(list[19], "20  Effective Vertical Stress");
  EXPECT_EQ(selected(1514), 3);
  EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(results::kPlotStyleDialog)),
            "Plot results selection - Eurocode 7 - UK (DA1)");
  EXPECT_EQ(p.RESULTSDISPLAYSTATE.DESIGNCURVENAMES[20].trimmed(), "Effective Vertical Stress");
  EXPECT_EQ(p.RESULTSDISPLAYSTATE.CURRENTPIPEEND, model::kPipeOpen);
  EXPECT_EQ(items(1614), (std::vector<std::string>{"-----------  Solid Line", "- - - - - -  Dash Line"}));
  EXPECT_EQ(selected(1614), 1);

  choose(1614, 2);
  choose(1514, 5);
  pt::inject(results::kPlotStyleDialog, pt::press_key(1613, kUpArrow));
  views_test::dispatch_until(windows::kind::field_changed, 1613);
  click(1611);
  EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(results::kPlotStyleDialog)));
  EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETYPE[2], 7);
  EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETHICKNESS[2], before.LINETHICKNESS[2] + 1);
  EXPECT_EQ(p.PLOTSETTINGS.CHARTITEMOPENPIPE[2], 5);
  for (const int c : {1, 3}) {
    EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETYPE[c], before.LINETYPE[c]);
    EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETHICKNESS[c], before.LINETHICKNESS[c]);
    EXPECT_EQ(p.PLOTSETTINGS.CHARTITEMOPENPIPE[c], plot_before.CHARTITEMOPENPIPE[c]);
  }
  EXPECT_EQ(p.PLOTSETTINGS.CHARTITEMOTHERS[2], 4);
  expect_plot_selection_untouched(plot_before, 2);
}

// A closed-ended pipe shows the list for other sections; its entries map onto the page's item
// numbers both ways. The solid line stores 0, and the close box acts as OK.
TEST_F(PlotStyle, ClosedPipeListMapsOntoThePageItems) {
  model::ProjectModel& p = project();
  p.CAPACITYCHARTCURVESTYLE.LINETYPE[2] = 7;
  open(2);
  ASSERT_EQ(items(1514).size(), 11u);
  EXPECT_EQ(items(1514)[0], "1    Unit Shaft Resistance - qsk");
  EXPECT_EQ(selected(1514), 3);  // item 4 (Rbk) is entry 3
  EXPECT_EQ(selected(1614), 2);
  choose(1614, 1);
  choose(1514, 6);
  pt::request_close(dialogs::dialog_window_by_id(results::kPlotStyleDialog));
  views_test::dispatch_until(windows::kind::push_button, 2);
  EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETYPE[2], 0);
  EXPECT_EQ(p.PLOTSETTINGS.CHARTITEMOTHERS[2], 7);
  EXPECT_EQ(p.PLOTSETTINGS.CHARTITEMOPENPIPE[2], 3);
  EXPECT_EQ(p.RESULTSDISPLAYSTATE.CURRENTPIPEEND, model::kPipeClosed);
}

// "Color" edits the chart's colour; the sections' colours and the Plot Selection dialog's
// colour handling are left alone. A new project puts every chart's style back.
TEST_F(PlotStyle, ColourOfTheChartAndDefaults) {
  model::ProjectModel& p = project();
  const model::PlotSettings plot_before = p.PLOTSETTINGS;
  open(1);
  ASSERT_EQ(items(1514).size(), 11u);
  pt::answer_colour_dialog(0x00FF80);
  click(1610);
  EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.COLOUR[2], 0x00FF80);
  EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.COLOUR[1], 0xC08000);
  expect_plot_selection_untouched(plot_before, 2);

  model::DEFAULTNEWINPUTFILE(p);
  const int colours[] = {0xC08000, 0xFF0000, 0x00BF00};
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETYPE[c], 0);
    EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETHICKNESS[c], 2);
    EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.COLOUR[c], colours[c - 1]);
  }
}

// Styles no dialog writes (from a damaged state) show within the dialog's choices; a chart
// choice outside the three charts edits chart 1.
TEST_F(PlotStyle, StylesOutsideTheirRanges) {
  model::ProjectModel& p = project();
  p.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART = 9;
  p.CAPACITYCHARTCURVESTYLE.LINETYPE[1] = -4;
  p.CAPACITYCHARTCURVESTYLE.LINETHICKNESS[1] = -2;
  p.PLOTSETTINGS.CHARTITEMOTHERS[1] = 77;
  open(1);
  EXPECT_EQ(selected(1614), 2);
  dialogs::WDialogSelect(results::kPlotStyleDialog);
  int thickness = 0;
  dialogs::WDialogGetInteger(1613, thickness);
  EXPECT_EQ(thickness, 1);
  EXPECT_LT(selected(1514), 1);  // a stored item beyond the list selects nothing
  click(1611);
  EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETYPE[1], 7);
  EXPECT_EQ(p.CAPACITYCHARTCURVESTYLE.LINETHICKNESS[1], 1);
  EXPECT_EQ(p.PLOTSETTINGS.CHARTITEMOTHERS[1], 77);
}

// The summary table: a grid editor window without menu, every one of 401 lengths, the row
// labels and colours, placed on the main window's centre while dialog 140 is not on screen and
// level with that dialog, centred on it, once it is.
class SummaryWindow : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    results::results_window_state_reset();
    views_test::new_project();
    model::ProjectModel& p = project();
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 400;
    p.ANALYSISOPTIONS.MAXPILELENGTH = 40.0;
    p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 40.0;
    for (int k = 1; k <= model::kMaxNodes; ++k) {
      p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][k] = 2.0 * k;
      p.CAPACITYSUMMARYRESULTS.column[model::kSummaryBase][k] = 1.0 * k;
    }
    p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][3] = std::nan("");
    p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][4] = 1e300;
  }
  void TearDown() override {
    if (window_ > 0 && windows::WindowExists(window_) != 0) windows::WindowCloseChild(window_);
    if (dialogs::dialog_window_by_id(results::kResultsDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(results::kResultsDialog);
      dialogs::WDialogUnload();
    }
    if (const int bitmap = results::results_window_state().RESULTSPLOTBITMAP; bitmap > 0) graphics::WBitmapDestroy(bitmap);
    results::results_window_state_reset();
    // The program's own panes again, whatever a test put in their place.
    std::ifstream in(std::string(FUNDARA_FIXTURES_DIR) + "/../../resources/results_views.fres", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(text.empty());
    for (const auto& d : grid_support::resources_register(text, "results_views.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    ViewsWindowTest::TearDown();
  }
  static model::ProjectModel& project() { return views_test::state().project; }
  static void placement(int window, int& x, int& y, int& w, int& h) {
    windows::WindowSetCurrent(window);
    int is_child = 0, parent = 0;
    windows::WindowNormalRect(w, h, x, y, is_child, parent);
  }
  int window_ = 0;
};

TEST_F(SummaryWindow, AllLengthsInAGridEditorCentredOnItsOwner) {
  const results::SummaryTable table = results::summary_table(project());
  window_ = results::SHOWTABULATEDRESULTS(project());
  ASSERT_GT(window_, 0);
  grid::GridRecord* g = grid::grid_editor_grid(window_);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->rowCount, 401);
  EXPECT_EQ(g->columnCount, 8);
  const platform::Handle frame = windows::window_slot(window_).frame;
  EXPECT_EQ(platform::title(frame).substr(0, 24), "Analysis Results Summary");
  EXPECT_FALSE(platform::has_menu_bar(frame));
  EXPECT_EQ(dialogs::dialog_window_by_id(results::kSummaryCarrierDialog), platform::Handle::none);
  windows::WindowSetCurrent(window_);
  for (const int r : {1, 2, 301, 302, 401}) {
    double value = 0.0;
    grid::WGridGetCellDouble(0, 5, r, value);
    EXPECT_EQ(value, table.values[static_cast<std::size_t>(r - 1)][4]) << r;
  }
  // NaN and a value too wide for the column's format show as the formatter writes them.
  std::string text(20, ' ');
  grid::WGridGetCellString(0, 3, 4, services::TextRef(text.data(), text.size()));
  EXPECT_EQ(services::trimmed(text), "**********");

  int x = 0, y = 0, w = 0, h = 0, mx = 0, my = 0, mw = 0, mh = 0;
  placement(window_, x, y, w, h);
  placement(0, mx, my, mw, mh);
  EXPECT_EQ(x, mx + mw / 2 - 320);
  EXPECT_EQ(y, my + mh / 2 - 300);
  windows::WindowCloseChild(window_);

  // Dialog 140 on screen, a page of the results dialog: centred on that dialog, level with it.
  results::OPENRESULTSPLOT(project());
  dialogs::WDialogSelect(results::kResultsDialog);
  dialogs::WDialogShow(40, 30, std::nullopt, 3);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  dialogs::WDialogSelect(results::kResultsDialog);
  const int px = windows::WDialogInfo(6), py = windows::WDialogInfo(7), pw = windows::WDialogInfo(8);
  window_ = results::SHOWTABULATEDRESULTS(project());
  ASSERT_GT(window_, 0);
  placement(window_, x, y, w, h);
  EXPECT_EQ(x, px + pw / 2 - 320);
  EXPECT_EQ(y, py);
}

// The results dialog: titled for every standard, its list filled, one bitmap in the picture
// field however often it is redrawn, and none for a field without area.
class ResultsDialog : public SummaryWindow {};

TEST_F(ResultsDialog, TitlesListAndBitmap) {
  model::ProjectModel& p = project();
  EXPECT_EQ(results::results_window_state().RESULTSPLOTBITMAP, -1);
  const int before = bitmaps_in_use();
  p.DESIGNFACTORS.STANDARD = 3;
  results::OPENRESULTSPLOT(p);
  EXPECT_GT(results::results_window_state().RESULTSPLOTBITMAP, 0);
  EXPECT_EQ(bitmaps_in_use(), before + 1);
  const platform::Handle list = dialogs::dialog_field(dialogs::dialog_window_by_id(results::kResultsPicturePane), 1170);
  ASSERT_EQ(platform::item_count(list), 12);
  EXPECT_EQ(platform::item_text(list, 11), "12  Design Tension Resistance for DA1-C2 - Rtd");
  EXPECT_EQ(p.RESULTSDISPLAYSTATE.DESIGNCURVENAMES[12].trimmed(), "Design Tension Resistance for DA1-C2 - Rtd");
  for (int s = 1; s <= 7; ++s) {
    p.DESIGNFACTORS.STANDARD = s;
    results::LOADRESULTSDIALOG(p, 1);
    EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(results::kResultsDialog)), results::results_dialog_title(s));
  }
  EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(results::kResultsDialog)),
            "Analysis Results - Eurocode 7 Malaysia Annex");
  results::UPDATERESULTSPLOT(p);
  results::UPDATERESULTSPLOT(p);
  EXPECT_EQ(bitmaps_in_use(), before + 1);
  const int kept = results::results_window_state().RESULTSPLOTBITMAP;
  results::results_plot_item_changed(p);
  EXPECT_EQ(results::results_window_state().RESULTSPLOTBITMAP, kept);
}

// The picture's repaint, handed to its row as the event loop does, draws a bitmap into the
// field again (here after the one it had was lost); a resize alone draws nothing.
TEST_F(ResultsDialog, ThePicturesRepaintDrawsItsBitmapAgain) {
  model::ProjectModel& p = project();
  const int before = bitmaps_in_use();
  results::OPENRESULTSPLOT(p);
  std::int32_t& bitmap = results::results_window_state().RESULTSPLOTBITMAP;
  ASSERT_GT(bitmap, 0);
  graphics::WBitmapDestroy(bitmap);
  bitmap = -1;
  ASSERT_EQ(bitmaps_in_use(), before);
  (void)views_test::dispatch_one(windows::kind::resize, 0, 0, 1169, results::kResultsPicturePane);
  EXPECT_EQ(bitmap, -1);
  (void)views_test::dispatch_one(windows::kind::repaint, 0, 0, 1169, results::kResultsPicturePane);
  EXPECT_GT(bitmap, 0);
  EXPECT_EQ(bitmaps_in_use(), before + 1);
}

TEST_F(ResultsDialog, PictureWithoutAreaGivesNoBitmap) {
  // A picture pane whose field has no size, in place of the program's for this test.
  const std::string pane = "dialog 140 child control\n  size 310 365\n  STATIC 1169 5 5 0 0 \"\" left\n"
                           "  COMBOBOX 1170 45 347 255 120 \"\" dropdownlist vscroll tabstop group\nend\n";
  for (const auto& d : grid_support::resources_register(pane, "empty_pane.fres")) ADD_FAILURE() << services::diagnostic_text(d);
  const int before = bitmaps_in_use();
  results::OPENRESULTSPLOT(project());
  EXPECT_EQ(results::results_window_state().RESULTSPLOTBITMAP, -1);
  results::UPDATERESULTSPLOT(project());
  EXPECT_EQ(results::results_window_state().RESULTSPLOTBITMAP, -1);
  EXPECT_EQ(bitmaps_in_use(), before);
  results::results_plot_item_changed(project());
  EXPECT_EQ(results::results_window_state().RESULTSPLOTBITMAP, -1);
}

}  // namespace
}  // namespace results_window_test
