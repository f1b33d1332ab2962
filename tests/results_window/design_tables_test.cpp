// The design capacity tables after a real run: the Table item of the design plot's pop-up menu
// tabulates the curves ticked in the plot's grid for the chosen section, the multiple load case
// plot's the chosen item of the ticked sections; the table's Export and Print buttons write
// what the grid shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "hardcopy/grid_print.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "graphics/targets.h"
#include "platform/dialog_widgets.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "grid_column_dialog.h"
#include "platform/testing_desktop.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_design/design_tables.h"
#include "results_values/capacity_values.h"
#include "grid_table_reading.h"
#include "results_window_fixture.h"
#include "command_output.h"
#include "chart_recording.h"
#include "example_project.h"
#include "services/number_text.h"
#include "services/resource_parse.h"
#include "hardcopy/grid_print_options.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;
using results_design::kDesignTableDialog;
using results_design::kDesignTableGrid;

constexpr int kDesignPlot = 244;
constexpr int kDesignPicture = 1601;
constexpr int kDesignSectionCombo = 1602;
constexpr int kDesignCurveGrid = 1618;
constexpr int kLoadCasePlot = 194;
constexpr int kLoadCasePicture = 1492;
constexpr int kItemCombo = 1175;
constexpr int kSectionGrid = 1176;

// The plots' dialogs as far as the tables read them, for a build that has not got the plots'
// own: a picture, the section or item combo and a grid of names with their ticks.
constexpr std::string_view kPlotStandIns = R"(
dialog 244 popup caption sysmenu
  size 400 260
  STATIC   1601   5   5 250 250 ""  left
  COMBOBOX 1602 260   5 135  80 ""  dropdownlist vscroll tabstop group
  KVQGRID  1618 260  25 135 230 ""  0x0240 vscroll tabstop group
end
extension 244
[Grids]
1618 2 20 64243
end
dialog 194 popup caption sysmenu
  size 400 260
  STATIC   1492   5   5 250 250 ""  left
  COMBOBOX 1175 260   5 135  80 ""  dropdownlist vscroll tabstop group
  KVQGRID  1176 260  25 135 230 ""  0x0240 vscroll tabstop group
end
extension 194
[Grids]
1176 2 10 64243
end
dialog 64243 popup
  size 120 12
  EDIT     1   0 0 80 12 "Name"
  BUTTON   2  80 0 40 12 "Select"   autocheckbox
end
)";

std::string f155(double value) {
  std::string area(15, ' ');
  services::IDoubleToString(value, services::TextRef(area.data(), area.size()), "(F15.5)");
  return std::string(services::trimmed(area.substr(area.find_first_not_of(' ') == std::string::npos
                                                       ? area.size()
                                                       : area.find_first_not_of(' '))));
}

struct DesignTable {
  std::string title;
  std::vector<std::string> labels;  // column 0 first
  std::vector<int> widths;          // columns 1 .. k + 1, in pixels
  std::vector<std::vector<std::string>> cells;  // [row][column 1 ..]
};

// What dialog 254 shows, when it is shown.
std::optional<DesignTable> shown_design_table() {
  const platform::Handle h = dialogs::dialog_window_by_id(kDesignTableDialog);
  if (h == platform::Handle::none || !platform::is_shown(h)) return std::nullopt;
  dialogs::WDialogSelect(kDesignTableDialog);
  const grid::GridRecord* g = grid::grid_of(kDesignTableGrid);
  if (g == nullptr) return std::nullopt;
  DesignTable t;
  t.title = platform::dialog_title(h);
  for (int c = 0; c <= g->columnCount; ++c) t.labels.push_back(g->columnLabels[static_cast<std::size_t>(c)]);
  for (int c = 0; c < g->columnCount; ++c) t.widths.push_back(g->columns[static_cast<std::size_t>(c)].width);
  for (int r = 0; r < g->rowCount; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < g->columnCount; ++c) row.push_back(trimmed_both(grid::GridCellText(*g, c, r)));
    t.cells.push_back(std::move(row));
  }
  return t;
}

class DesignTables : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    // The plots here are filled by the test, not by their LOAD routines;
    // the clicks on their boxes report no field change (the loop's field changes are off), so
    // the plots' redraws, which would rebuild the grids from the stored settings, do not run.
    if (services::find_dialog_template(kDesignPlot) == nullptr ||
        services::find_dialog_template(kLoadCasePlot) == nullptr) {
      for (const auto& d : grid_support::resources_register(kPlotStandIns, "plot_stand_ins.fres"))
        ADD_FAILURE() << services::diagnostic_text(d);
    }
    windows::EventEnable(windows::kind::mouse_up, 1);
  }
  void TearDown() override {
    for (const int dialog : {kDesignTableDialog, kDesignPlot, kLoadCasePlot}) hide(dialog);
    ResultsWindow::TearDown();
  }

  static void hide(int dialog) {
    if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogHide();
  }

  // A plot dialog shown semi-modeless with the section (or item) chosen in its combo and
  // `rows` rows in its grid, none ticked; then the rows in `ticked` ticked by clicks on their
  // boxes.
  static void show_plot(int dialog, int combo, int combo_choice, int combo_items, int grid_id, int rows,
                        const std::vector<int>& ticked, const std::vector<std::string>& names = {}) {
    dialogs::WDialogLoad(dialog);
    dialogs::WDialogSelect(dialog);
    std::vector<std::string> texts;
    for (int i = 1; i <= combo_items; ++i) texts.push_back("Choice " + std::to_string(i));
    const std::vector<std::string_view> items(texts.begin(), texts.end());
    dialogs::WDialogPutMenu(combo, items, combo_items, combo_choice);
    grid::WGridRows(grid_id, rows);
    for (int r = 1; r <= rows; ++r) {
      grid::WGridPutCellCheckBox(grid_id, 2, r, 0);
      if (static_cast<std::size_t>(r) <= names.size())
        grid::WGridPutCellString(grid_id, 1, r, names[static_cast<std::size_t>(r - 1)]);
    }
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    for (const int r : ticked) {
      // The row scrolled into view, then its box clicked.
      dialogs::WDialogSelect(dialog);
      grid::WGridSetCell(grid_id, 1, r);
      views_test::settle();
      pt::inject_now(dialog, pt::at_cell(pt::click(grid_id), 2, r));
      // A click on a cell that is not current may only make it current: the user clicks again.
      views_test::settle();
      dialogs::WDialogSelect(dialog);
      int state = 0;
      grid::WGridGetCellCheckBox(grid_id, 2, r, state);
      if (state == 0) pt::inject_now(dialog, pt::at_cell(pt::click(grid_id), 2, r));
    }
    views_test::settle();
  }

  // The design plot on `section` with `rows` curve rows, those in `ticked` ticked.
  void design_plot(int section, int rows, const std::vector<int>& ticked) {
    show_plot(kDesignPlot, kDesignSectionCombo, section, project().PILESECTIONTABLE.NUMSECTIONS, kDesignCurveGrid,
              rows, ticked);
  }
  // The multiple load case plot on `item` (of `items`), the sections in `ticked` ticked.
  void load_case_plot(int item, int items, const std::vector<int>& ticked) {
    std::vector<std::string> names;
    for (int s = 1; s <= project().PILESECTIONTABLE.NUMSECTIONS; ++s)
      names.emplace_back(project().PILESECTIONTABLE.SECTIONNAME[s].trimmed());
    show_plot(kLoadCasePlot, kItemCombo, item, items, kSectionGrid, project().PILESECTIONTABLE.NUMSECTIONS,
              ticked, names);
  }

  // "Table" of the picture's pop-up menu, as the user chooses it.
  static void choose_table(int dialog, int picture, int command) {
    // A chart drawn into the picture makes it take the pointer.
    graphics::IGrSelect(3, picture);
    graphics::IGrSelect(1);
    pt::answer_floating_menu(command);
    pt::inject(dialog, pt::right_click(picture));
    views_test::dispatch_until_command(command);
  }

  static void click_table_button(int button) {
    pt::inject(kDesignTableDialog, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
  }

  // A curve's value at node j + 1 of a section as the design value module gives it, in the
  // charts' precision and the state asked for.
  double design(int curve, int section, int node, bool plugged) {
    const std::optional<results_values::ItemRef> ref = results_values::design_curve(
        *results_values::standard_group(project().DESIGNFACTORS.STANDARD), curve);
    EXPECT_TRUE(ref.has_value());
    const std::optional<double> v =
        results_values::design_value(project(), ref->entry, section, node, plugged, results_values::Precision::chart);
    EXPECT_TRUE(v.has_value());
    return static_cast<double>(results_values::single(*v));
  }
  // The depth of node j + 1, as the tables give it.
  double depth(int j) {
    const auto& o = project().ANALYSISOPTIONS;
    return static_cast<double>(results_values::single(results_values::node_depth(j, o.ANALYSISMAXLENGTH, o.NUMPILELENGTHS)));
  }
};

// Curves 2 and 6 ticked under AASHTO: the pile lengths, then the two curves in both unit
// systems, every cell the stored value written "(F15.5)"; the short names stay in
// DESIGNCURVENAMES, the ticks in the shown flags, and the user's section colours are kept.
TEST_F(DesignTables, TheTableShowsTheTickedCurvesAsStored) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    run_project(units);
    project().DESIGNFACTORS.STANDARD = 2;
    for (int s = 1; s <= 10; ++s) project().PLOTSETTINGS.SECTIONCOLOUR[s] = 1000 + s;
    project().PLOTSETTINGS.CURVESHOWN[1] = 1;  // the grid's tick decides
    design_plot(1, 8, {2, 6});
    choose_table(kDesignPlot, kDesignPicture, 40085);

    const std::optional<DesignTable> t = shown_design_table();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->title, "Axial Pile Design Caspacity - AASHTO");
    const bool si = units == model::kUnitsSI;
    EXPECT_EQ(t->labels, (std::vector<std::string>{"", si ? "L (m)" : "L (ft)", si ? "Rbn - (kN)" : "Rbn - (kip)",
                                                   si ? "Rr - (kN)" : "Rr - (kip)"}));
    const int n = project().ANALYSISOPTIONS.NUMPILELENGTHS;
    ASSERT_EQ(t->cells.size(), static_cast<std::size_t>(n + 1));
    for (int j = 0; j <= n; ++j) {
      SCOPED_TRACE(j);
      const auto& row = t->cells[static_cast<std::size_t>(j)];
      EXPECT_EQ(row[0], f155(depth(j)));
      // Curve 2 is the stored base capacity itself.
      const double qb = project().AXIALCAPACITYRESULTS.base_capacity_plugged[1][j + 1];
      EXPECT_EQ(row[1], f155(static_cast<double>(static_cast<float>(qb))));
      EXPECT_EQ(row[2], f155(design(6, 1, j + 1, true)));
    }
    EXPECT_EQ(t->cells.back()[0], f155(project().ANALYSISOPTIONS.ANALYSISMAXLENGTH));

    const auto& names = project().RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
    for (int i = 1; i <= 8; ++i)
      EXPECT_EQ(names[i].trimmed(), results_design::design_table_names(2)[static_cast<std::size_t>(i - 1)]);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(project().PLOTSETTINGS.CURVESHOWN[i], i == 2 || i == 6 ? 1 : 0) << i;
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(project().PLOTSETTINGS.SECTIONCOLOUR[s], 1000 + s);
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.CURRENTPIPEEND, project().PILESECTIONTABLE.PIPEEND[1]);
    hide(kDesignTableDialog);
    hide(kDesignPlot);
  }
}

// An open-ended pipe section shown in the plot's pipe form gets the plugged and unplugged
// curves, 100 units wide against the single set's 80: the table reads all 18 rows of the plot's
// grid under Eurocode 7 UK. (A plot still in its single-set form: the test below.)
TEST_F(DesignTables, AnOpenPipeSectionTabulatesPluggedAndUnpluggedCurves) {
  run_project();
  project().DESIGNFACTORS.STANDARD = 3;
  design_plot(1, 9, {1});
  choose_table(kDesignPlot, kDesignPicture, 40085);
  const std::optional<DesignTable> single = shown_design_table();
  ASSERT_TRUE(single.has_value());
  hide(kDesignTableDialog);

  for (int i = 1; i <= 20; ++i) project().PLOTSETTINGS.CURVESHOWN[i] = 0;
  project().RESULTSDISPLAYSTATE.CURRENTPIPEEND = 0;
  const std::vector<int> ticked{1, 10, 18};
  design_plot(2, 18, ticked);
  choose_table(kDesignPlot, kDesignPicture, 40085);
  const std::optional<DesignTable> t = shown_design_table();
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->title, "Axial Pile Design Caspacity - Eurocode 7 - UK (DA1)");
  ASSERT_EQ(t->labels, (std::vector<std::string>{"", "L (m)", "Rsk (Plugged) - (kN)", "Rsk (Unplugged) - (kN)",
                                                 "Rtd2 (Unplugged) - (kN)"}));
  // 100 units wide against the single set's 80.
  for (const int w : t->widths) EXPECT_NEAR(w * 80.0, single->widths.front() * 100.0, 200.0);
  const int n = project().ANALYSISOPTIONS.NUMPILELENGTHS;
  ASSERT_EQ(t->cells.size(), static_cast<std::size_t>(n + 1));
  for (std::size_t k = 0; k < ticked.size(); ++k) {
    const int curve = (ticked[k] - 1) % 9 + 1;
    const bool plugged = ticked[k] <= 9;
    for (int j = 0; j <= n; ++j)
      EXPECT_EQ(t->cells[static_cast<std::size_t>(j)][k + 1], f155(design(curve, 2, j + 1, plugged)))
          << "curve " << ticked[k] << " row " << j + 1;
  }
  const auto& names = project().RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
  EXPECT_EQ(names[1].trimmed(), "Rsk (Plugged)");
  EXPECT_EQ(names[18].trimmed(), "Rtd2 (Unplugged)");
  // The pipe table computes both states itself: the section's pipe end is not taken.
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.CURRENTPIPEEND, 0);
}

// The example's open-ended pipe (section 1) in the design plot as the results toolbar opens it,
// in its single-set form of 8 curves, and as the results tree opens it, in its pipe form of 16:
// Table lists the curves the plot draws, in its order, each with the capacities and lengths
// drawn, and no curve the plot leaves out.
TEST_F(DesignTables, TheTableListsTheCurvesTheExamplesPipePlotDraws) {
  run_example();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(results_values::open_ended_pipe(project().PILESECTIONTABLE, 1));
  open_window();
  const std::span<const std::string_view> short_names =
      results_design::design_table_names(results_values::drawn_standard(project().DESIGNFACTORS));
  const std::size_t family = short_names.size();
  ASSERT_GT(family, 0u);
  for (const bool from_tree : {false, true}) {
    SCOPED_TRACE(from_tree ? "from the tree" : "from the toolbar");
    struct Curve {
      std::vector<float> capacities, lengths;
    };
    std::vector<Curve> drawn;
    {
      chart_recording::ChartRecording recording;
      if (from_tree) {
        dialogs::WDialogSelect(results::kTreePage);
        dialogs::WDialogPutTreeview(results::kResultTree, 10003);
        views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
      } else {
        click_output_toolbar(40129);
      }
      for (const chart_recording::ChartFrontCall* set : recording.data_sets()) drawn.push_back({set->values, set->yValues});
    }
    ASSERT_EQ(drawn.size(), from_tree ? 2 * family : family);
    // The names of the plot's ticked rows in the table's words.
    std::vector<std::string> want{"", "L (m)"};
    dialogs::WDialogSelect(kDesignPlot);
    const int rows = grid::WInfoGrid(kDesignCurveGrid, 3);
    ASSERT_EQ(rows, static_cast<int>(drawn.size()));
    for (int r = 1; r <= rows; ++r) {
      int state = 0;
      dialogs::WDialogSelect(kDesignPlot);
      grid::WGridGetCellCheckBox(kDesignCurveGrid, 2, r, state);
      ASSERT_EQ(state, 1) << r;
      const std::size_t i = static_cast<std::size_t>(r - 1);
      std::string name(short_names[i % family]);
      if (from_tree) name += i < family ? " (Plugged)" : " (Unplugged)";
      want.push_back(name + " - (kN)");
    }

    choose_table(kDesignPlot, kDesignPicture, 40085);
    const std::optional<DesignTable> t = shown_design_table();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->labels, want);
    const int n = project().ANALYSISOPTIONS.NUMPILELENGTHS;
    ASSERT_EQ(t->cells.size(), static_cast<std::size_t>(n + 1));
    for (std::size_t k = 0; k < drawn.size() && k + 1 < t->labels.size() - 1; ++k) {
      ASSERT_EQ(drawn[k].capacities.size(), static_cast<std::size_t>(n + 1)) << k;
      for (int j = 0; j <= n; ++j) {
        const std::size_t row = static_cast<std::size_t>(j);
        EXPECT_EQ(t->cells[row][k + 1], f155(drawn[k].capacities[row])) << "curve " << k + 1 << " row " << j + 1;
        EXPECT_EQ(t->cells[row][0], f155(drawn[k].lengths[row])) << "curve " << k + 1 << " row " << j + 1;
      }
    }
    hide(kDesignTableDialog);
    hide(kDesignPlot);
  }
}

// What opens no table: results that are not current (the results guard's box), no curve ticked
// in the design plot, no section ticked in the multiple load case plot (their "Warning"). The
// unticked states are stored all the same.
TEST_F(DesignTables, NothingToTabulateShowsItsBoxAndNoTable) {
  run_project();
  struct Case {
    std::string name;
    std::function<void()> open;
    std::string text;
    std::string title;
  };
  const std::vector<Case> cases{
      {"no current results",
       [this] {
         project().RESULTSFLAG = 0;
         design_plot(1, 8, {1});
         choose_table(kDesignPlot, kDesignPicture, 40085);
         project().RESULTSFLAG = 1;
       },
       "No analysis results are available for this project.", "Information"},
      {"no curve ticked",
       [this] {
         design_plot(1, 8, {});
         choose_table(kDesignPlot, kDesignPicture, 40085);
       },
       "No design results has been selected for the plot. Please select at least one design result to continue.",
       "Warning"},
      {"no section ticked",
       [this] {
         load_case_plot(3, 11, {});
         choose_table(kLoadCasePlot, kLoadCasePicture, 40099);
       },
       "No pile section has been selected for the plot.Please select at least one pile section to continue.",
       "Warning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 1; i <= 20; ++i) project().PLOTSETTINGS.CURVESHOWN[i] = 1;
    for (int i = 1; i <= 10; ++i) project().PLOTSETTINGS.SECTIONSHOWN[i] = 1;
    const std::size_t before = boxes_before();
    pt::answer_message_box(1);
    c.open();
    const auto boxes = boxes_since(before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].icon, 4);
    EXPECT_FALSE(shown_design_table().has_value());
    if (c.name == "no curve ticked") {
      for (int i = 1; i <= 8; ++i) EXPECT_EQ(project().PLOTSETTINGS.CURVESHOWN[i], 0) << i;
    }
    if (c.name == "no section ticked") {
      for (int i = 1; i <= 2; ++i) EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[i], 0) << i;
    }
    hide(kDesignPlot);
    hide(kLoadCasePlot);
  }
}

// The multiple load case table: the chosen item of each ticked section, each with the plugged
// state of its own section; labels by item, standard and unit system, the row labels' column
// headed "No"; a section name is read from the plot's grid to its first 25 characters.
TEST_F(DesignTables, TheLoadCaseTableShowsTheItemOfEachTickedSection) {
  struct Case {
    int units;
    std::int32_t standard;
    int item;
    std::vector<int> ticked;
    std::string title;
    std::vector<std::string> labels;
  };
  const std::string one = "A long name for the bored";  // the name's first 25 characters
  const std::vector<Case> cases{
      {model::kUnitsSI, 1, 8, {1, 2}, "Single Axial Design Capacity Plot - Qa",
       {"No", "Pile Toe Depth (m)", one + " - Qa (kN)", "Open pipe - Qa (kN)"}},
      {model::kUnitsSI, 3, 11, {2}, "Single Axial Design Capacity Plot - Rtd2",
       {"No", "Pile Toe Depth (m)", "Open pipe - Rtd2 (kN)"}},
      {model::kUnitsSI, 3, 12, {1}, "Single Axial Design Capacity Plot - Sigma-V'",
       {"No", "Pile Toe Depth (m)", one + " - Sigma-V' (kPa)"}},
      {model::kUnitsSI, 4, 11, {2}, "Single Axial Design Capacity Plot - Sigma-V'",
       {"No", "Pile Toe Depth (m)", "Open pipe - Sigma-V' (kPa)"}},
      {model::kUnitsEnglish, 2, 1, {1, 2}, "Single Axial Design Capacity Plot - ULS fs",
       {"No", "Pile Toe Depth (ft)", one + " - ULS fs (psf)", "Open pipe - ULS fs (psf)"}},
      {model::kUnitsEnglish, 5, 2, {2}, "Single Axial Design Capacity Plot - ULS fb",
       {"No", "Pile Toe Depth (ft)", "Open pipe - ULS fb (psf)"}},
      {model::kUnitsEnglish, 5, 5, {1}, "Single Axial Design Capacity Plot - Rd,ug",
       {"No", "Pile Toe Depth (ft)", one + " - Rd,ug (kip)"}},
  };
  int units = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " " + std::to_string(c.units));
    if (units != c.units) {
      run_project(c.units);
      units = c.units;
      project().PILESECTIONTABLE.SECTIONNAME[1] = one + " pile";
    }
    project().DESIGNFACTORS.STANDARD = c.standard;
    const int items = c.standard == 3 ? 12 : 11;
    load_case_plot(c.item, items, c.ticked);
    choose_table(kLoadCasePlot, kLoadCasePicture, 40099);
    const std::optional<DesignTable> t = shown_design_table();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->title, c.title);
    ASSERT_EQ(t->labels, c.labels);
    ASSERT_EQ(t->widths.size(), c.ticked.size() + 1);
    for (std::size_t k = 1; k < t->widths.size(); ++k) EXPECT_NEAR(t->widths[k], 2.0 * t->widths[0], 2.0);
    const int n = project().ANALYSISOPTIONS.NUMPILELENGTHS;
    ASSERT_EQ(t->cells.size(), static_cast<std::size_t>(n + 1));
    for (std::size_t k = 0; k < c.ticked.size(); ++k) {
      const int s = c.ticked[k];
      const bool plugged = !results_values::open_ended_pipe(project().PILESECTIONTABLE, s);
      for (int j = 0; j <= n; ++j) {
        const std::optional<double> v =
            results_values::design_value(project(), c.item, s, j + 1, plugged, results_values::Precision::chart);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(t->cells[static_cast<std::size_t>(j)][k + 1], f155(results_values::single(*v)))
            << "section " << s << " row " << j + 1;
        EXPECT_EQ(t->cells[static_cast<std::size_t>(j)][0], f155(depth(j)));
      }
    }
    // The unit shaft resistance and the effective stress are the stored values themselves.
    const auto& axial = project().AXIALCAPACITYRESULTS;
    if (c.item == 1) {
      EXPECT_EQ(t->cells[5][1], f155(static_cast<float>(axial.unit_shaft[1][6])));
    }
    if (c.item == 12) {
      EXPECT_EQ(t->cells[5][1], f155(static_cast<float>(axial.effective_stress[1][6])));
    }
    const auto& names = project().RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
    const int curves = c.standard == 3 ? 9 : 8;
    EXPECT_EQ(names[curves + 1].trimmed(), "Sigma-V'");
    for (int i = 1; i <= 2; ++i)
      EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[i], std::find(c.ticked.begin(), c.ticked.end(), i) != c.ticked.end())
          << i;
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.CURRENTPIPEEND, project().PILESECTIONTABLE.PIPEEND[c.ticked.back()]);
    hide(kDesignTableDialog);
    hide(kLoadCasePlot);
  }
  // The design table opened next is loaded afresh: its row labels' column has no heading.
  design_plot(1, 8, {1});
  choose_table(kDesignPlot, kDesignPicture, 40085);
  const std::optional<DesignTable> t = shown_design_table();
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->labels.front(), "");
}

// A value without a number (a factor of 0 read from a file) shows the formatter's text; with no
// length increments the table has the one pile of length 0.
TEST_F(DesignTables, DegenerateValuesShowTheFormattersText) {
  run_project();
  project().DESIGNFACTORS.STANDARD = 1;
  project().DESIGNFACTORS.TOTALFACTOR1 = 0.0;  // Qa1 = (S + B) / 0
  design_plot(1, 8, {4});
  choose_table(kDesignPlot, kDesignPicture, 40085);
  std::optional<DesignTable> t = shown_design_table();
  ASSERT_TRUE(t.has_value());
  const int n = project().ANALYSISOPTIONS.NUMPILELENGTHS;
  ASSERT_EQ(t->cells.size(), static_cast<std::size_t>(n + 1));
  EXPECT_EQ(t->cells[n][1], f155(design(4, 1, n + 1, true)));
  EXPECT_EQ(t->cells[n][1], "Infinity");
  hide(kDesignTableDialog);
  hide(kDesignPlot);

  project().DESIGNFACTORS.TOTALFACTOR1 = 1.0;
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 0;
  design_plot(1, 8, {1});
  choose_table(kDesignPlot, kDesignPicture, 40085);
  t = shown_design_table();
  ASSERT_TRUE(t.has_value());
  ASSERT_EQ(t->cells.size(), 1u);
  EXPECT_EQ(t->cells[0][0], f155(0.0));
  EXPECT_EQ(t->cells[0][1], f155(static_cast<float>(project().AXIALCAPACITYRESULTS.shaft_capacity[1][1])));
}

// Export to CSV File writes the grid as it shows: the column labels first, every line beginning
// with its row's label, every field in double quotes; then the file is opened.
TEST_F(DesignTables, TheExportHoldsTheTableWithItsLabels) {
  run_project();
  project().DESIGNFACTORS.STANDARD = 2;
  design_plot(1, 8, {2, 6});
  choose_table(kDesignPlot, kDesignPicture, 40085);
  const std::optional<DesignTable> t = shown_design_table();
  ASSERT_TRUE(t.has_value());

  const std::string csv = at("capacity.csv");
  pt::answer_file_dialog(csv);
  pt::record_desktop_opens();
  click_table_button(results_design::kDesignTableExport);
  const std::vector<std::string> opened = pt::desktop_opens();
  pt::stop_recording_desktop_opens();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("capacity.csv"), std::string::npos);

  std::ifstream in(csv);
  ASSERT_TRUE(in.good());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const auto quoted = [](const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& f : fields) line += (line.empty() ? "\"" : ",\"") + f + "\"";
    return line;
  };
  ASSERT_EQ(lines.size(), t->cells.size() + 1);
  EXPECT_EQ(lines[0], quoted(t->labels));
  EXPECT_EQ(lines[0], "\"\",\"L (m)\",\"Rbn - (kN)\",\"Rr - (kN)\"");
  for (std::size_t r = 0; r < t->cells.size(); ++r) {
    std::vector<std::string> fields{std::to_string(r + 1)};
    fields.insert(fields.end(), t->cells[r].begin(), t->cells[r].end());
    EXPECT_EQ(lines[r + 1], quoted(fields));
  }
}

// Print always goes landscape, whatever the options dialog said: into the PDF file printer the
// table is one landscape page under its document name, with its labels.
TEST_F(DesignTables, PrintIsOneLandscapePageWithTheLabels) {
  run_project();
  project().DESIGNFACTORS.STANDARD = 2;
  design_plot(1, 8, {2, 6});
  choose_table(kDesignPlot, kDesignPicture, 40085);
  ASSERT_TRUE(shown_design_table().has_value());

  const std::string pdf = at("table.pdf");
  pt::set_printers({});
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::orientation, 0, 0);  // portrait chosen
  pt::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  click_table_button(results_design::kDesignTablePrint);
  pt::restore_printers();

  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  const auto field = [&info](const std::string& name) {
    const std::size_t at = info.find(name + ":");
    if (at == std::string::npos) return std::string();
    const std::size_t begin = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(begin, info.find('\n', begin) - begin);
  };
  EXPECT_EQ(field("Pages"), "1") << info;
  EXPECT_EQ(field("Title"), "Tabulated results for pile capacity results") << info;
  double width = 0.0, height = 0.0;
  ASSERT_EQ(std::sscanf(field("Page size").c_str(), "%lf x %lf", &width, &height), 2) << info;
  EXPECT_GT(width, height) << info;

  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -layout '" + pdf + "' -");
  for (const std::string_view label : {"L (m)", "Rbn - (kN)", "Rr - (kN)"})
    EXPECT_NE(text.find(label), std::string::npos) << label << " in " << text;
}

}  // namespace
}  // namespace results_window_test
