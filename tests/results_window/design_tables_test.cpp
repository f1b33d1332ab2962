// The design capacity tables after a real run: the Table item of the design plot's pop-up menu
// tabulates the curves ticked in the plot's grid for the chosen section, the multiple load case
// plot's the chosen item of the ticked sections; the table's Export and Print buttons write
// what the grid shows.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/grid_print.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "design_table_entries.h"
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
#include "results_window_fixture.h"
#include "command_output.h"
#include "services/number_text.h"
#include "services/resource_parse.h"
#include "windows/grid_print_options.h"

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

std::string trimmed_both(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : std::string(services::trimmed(text.substr(first)));
}

struct Table {
  std::string title;
  std::vector<std::string> labels;  // column 0 first
  std::vector<int> widths;          // columns 1 .. k + 1, in dialog units
  std::vector<std::vector<std::string>> cells;  // [row][column 1 ..]
};

// What dialog 254 shows, when it is shown.
std::optional<Table> shown_table() {
  const platform::Handle h = dialogs::dialog_window_by_id(kDesignTableDialog);
  if (h == platform::Handle::none || !platform::is_shown(h)) return std::nullopt;
  dialogs::WDialogSelect(kDesignTableDialog);
  const grid::GridRecord* g = grid::grid_of(kDesignTableGrid);
  if (g == nullptr) return std::nullopt;
  Table t;
  t.title = platform::dialog_title(h);
  for (int c = 0; c <= g->columnCount; ++c) t.labels.push_back(g->columnLabels[static_cast<std::size_t>(c)]);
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
    app::register_design_table_entries();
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
    for (const int r : ticked) pt::inject_now(dialog, pt::at_cell(pt::click(grid_id), 2, r));
    main_window_test::settle();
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
    main_window_test::dispatch_until_command(command);
  }

  static void click_table_button(int button) {
    pt::inject(kDesignTableDialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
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

    const std::optional<Table> t = shown_table();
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

}  // namespace
}  // namespace results_window_test
