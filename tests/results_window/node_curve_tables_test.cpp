// The t-z and q-z curve tables, opened by "Table" of the node curve windows' pop-up menus after
// a real run: two columns per ticked node of the section in the window's list, 51 rows, every
// cell the stored value in its format (SI displacements in millimetres), the headings and
// column colours; with nothing ticked node 1 ticked and listed; the q-z table redraws its
// window's chart, the t-z table leaves it; Export writes the headings, Print a titled page.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/grid_print.h"
#include "dialogs/lists.h"
#include "event_dispatch.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "node_curve_entries.h"
#include "node_curve_table_entries.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_desktop.h"
#include "platform/testing_menus.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_settlement/node_curve_tables.h"
#include "results_settlement/node_curve_window.h"
#include "results_window_fixture.h"
#include "services/number_text.h"
#include "windows/events.h"
#include "windows/grid_print_options.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;
namespace rs = results_settlement;
using results_values::NodeCurveKind;
using chart_recording::ChartRecording;

constexpr int kNodes = 11;  // N = 10

// What a node curve window and its table are reached by.
struct Window {
  NodeCurveKind kind;
  int dialog, grid, picture, list, open_command, select_all, unselect_all, close;
  int table_command;
  const rs::NodeCurveTable* table;
  std::string_view title;
};
const Window kTz{NodeCurveKind::tz, rs::kTzDialog, rs::kTzGrid, rs::kTzPicture, rs::kTzSectionList,
                 40060, 1582, 1583, 1199, rs::kTzTableCommand, &rs::kTzTable, "Tabulated results for t-z curves"};
const Window kQz{NodeCurveKind::qz, rs::kQzDialog, rs::kQzGrid, rs::kQzPicture, rs::kQzSectionList,
                 40062, 1587, 1588, 1589, rs::kQzTableCommand, &rs::kQzTable, "q-z curve table"};

std::string trimmed_both(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : std::string(services::trimmed(text.substr(first)));
}

// A value as the formatter writes it, left-adjusted and trimmed.
std::string written(double value, std::string_view format) {
  std::string area(15, ' ');
  services::IDoubleToString(value, services::TextRef(area.data(), area.size()), format);
  return trimmed_both(area);
}

struct Table {
  std::string title;
  std::string row_heading;
  std::vector<std::string> headings;            // columns 1 .. 2M
  std::vector<std::vector<std::string>> cells;  // [row][column], from 0
  std::vector<int> backgrounds;                 // of row 1's cells
  int lines = 0;
};

bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

std::optional<Table> shown_table(const rs::NodeCurveTable& table) {
  if (!shown(table.dialog)) return std::nullopt;
  dialogs::WDialogSelect(table.dialog);
  const grid::GridRecord* g = grid::grid_of(table.grid);
  if (g == nullptr) return std::nullopt;
  Table t;
  t.title = platform::dialog_title(dialogs::dialog_window_by_id(table.dialog));
  t.lines = g->lineColour;
  t.row_heading = g->columnLabels[0];
  for (int c = 1; c <= g->columnCount; ++c) t.headings.push_back(g->columnLabels[static_cast<std::size_t>(c)]);
  for (int r = 0; r < g->rowCount; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < g->columnCount; ++c) row.push_back(trimmed_both(grid::GridCellText(*g, c, r)));
    t.cells.push_back(std::move(row));
  }
  for (int c = 0; c < g->columnCount; ++c) {
    int text = 0, background = 0;
    grid::GridCellColours(*g, c, 0, text, background);
    t.backgrounds.push_back(background);
  }
  return t;
}

// The project of the results window's fixture (a solid pile and an open pipe, N = 10), run once
// per unit system for the suite and opened from its file by each test.
class NodeCurveTables : public ResultsWindow {
 protected:
  static void SetUpTestSuite() {
    folder_ = run_support::make_temp_folder();
    for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
      run_support::RunProjectSpec spec;
      run_support::SectionSpec pipe;
      pipe.type = model::kSectionPipe;
      pipe.d1 = 0.6;
      pipe.d2 = 0.56;
      pipe.E = 2.0e8;
      pipe.pipe_end = model::kPipeOpen;
      spec.sections = {run_support::SectionSpec{}, pipe};
      spec.N = kNodes - 1;
      spec.units = units;
      auto project = run_support::make_run_project(spec);
      project->PILESECTIONTABLE.SECTIONNAME[1] = "Bored pile";
      project->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe";
      const std::string file = file_of(units);
      ASSERT_TRUE(run_support::write_project(*project, file));
      const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, {});
      ASSERT_EQ(project->RESULTSFLAG, 1) << report.message.text.trimmed();
      ASSERT_TRUE(run_support::write_project(*project, file));
    }
  }
  static void TearDownTestSuite() { run_support::remove_temp_folder(folder_); }
  static std::string file_of(int units) {
    return folder_ + (units == model::kUnitsSI ? "/node-curves.fdr" : "/node-curves-ft.fdr");
  }

  void TearDown() override {
    for (const int dialog : {rs::kTzTableDialog, rs::kQzTableDialog, rs::kTzDialog, rs::kQzDialog}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }

  // The analysed project opened, its results window open and the node curve window opened from
  // the results window's menu.
  void open(int units, const Window& w) {
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_of(units)));
    ASSERT_EQ(project().RESULTSFLAG, 1);
    open_window();
    ASSERT_GT(window(), 0);
    app::register_node_curve_entries();
    app::register_node_curve_table_entries();
    windows::EventEnable(windows::kind::field_changed, 1);
    windows::EventEnable(windows::kind::mouse_up, 1);
    click_output_menu(w.open_command);
    ASSERT_TRUE(shown(w.dialog));
  }

  static std::vector<int> ticked(const Window& w) {
    dialogs::WDialogSelect(w.dialog);
    std::vector<int> rows;
    for (int r = 1; r <= kNodes; ++r) {
      int state = 0;
      grid::WGridGetCellCheckBox(w.grid, rs::kNodeTickColumn, r, state);
      if (state == 1) rows.push_back(r);
    }
    return rows;
  }
  static void press(const Window& w, int button) {
    pt::inject(w.dialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
    main_window_test::settle();
  }
  // A click on a row's box, handled; a click on a cell that is not current may only make it
  // current, and the user clicks again.
  static void toggle(const Window& w, int row) {
    dialogs::WDialogSelect(w.dialog);
    grid::WGridSetCell(w.grid, rs::kNodeTickColumn, row);
    main_window_test::settle();
    pt::inject(w.dialog, pt::at_cell(pt::click(w.grid), rs::kNodeTickColumn, row));
    main_window_test::dispatch_until_event(windows::kind::field_changed, w.grid);
    main_window_test::settle();
  }
  static void choose_section(const Window& w, int section) {
    dialogs::WDialogSelect(w.dialog);
    dialogs::WDialogPutOption(w.list, section);
  }
  // A right click on the chart answered with Table, carried to the command.
  static void table(const Window& w) {
    pt::answer_floating_menu(w.table_command);
    pt::inject(w.dialog, pt::right_click(w.picture));
    main_window_test::dispatch_until_command(w.table_command);
    main_window_test::settle();
  }
  static model::CurveData& curves(const Window& w) {
    return w.kind == NodeCurveKind::tz ? project().TZCURVEDATA : project().QZCURVEDATA;
  }
  // The table's close box, then the window's Close: both hidden, the results window takes
  // input again.
  static void close_all(const Window& w) {
    if (shown(w.table->dialog)) {
      pt::request_close(dialogs::dialog_window_by_id(w.table->dialog));
      main_window_test::dispatch_until_event(windows::kind::push_button, 2);
      main_window_test::settle();
    }
    if (shown(w.dialog)) press(w, w.close);
  }
  // Only the given rows ticked, by the user's clicks (each redraws).
  static void tick_only(const Window& w, const std::vector<int>& rows) {
    press(w, w.unselect_all);
    for (const int r : rows) toggle(w, r);
  }
  static const model::TzCurveSelection& selection(const Window& w) {
    return w.kind == NodeCurveKind::tz ? project().TZCURVESELECTION : project().RESULTSDISPLAYSTATE.QZNODESELECTION;
  }

  static inline std::string folder_;
};

// Nodes 2 and 7 of section 2, each table in both unit systems: four columns of 51 rows, every
// cell the stored value (SI displacements times 1000) in "(F15.5)" or "(F15.2)", the headings
// with the node numbers, the column colours and grid lines, the "No" heading on the t-z table
// alone; the nodes become the window's selection. A stored 0.0012 m reads 1.20000 mm.
TEST_F(NodeCurveTables, TheTableHoldsTheTickedNodesAsStored) {
  for (const Window* w : {&kTz, &kQz}) {
    for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
      const bool si = units == model::kUnitsSI;
      SCOPED_TRACE(std::string(w->title) + (si ? " SI" : " English"));
      open(units, *w);
      tick_only(*w, {2, 7});
      ASSERT_EQ(ticked(*w), (std::vector<int>{2, 7}));
      choose_section(*w, 2);
      model::CurveData& data = curves(*w);
      data.displacement[2][7][3] = 0.0012;
      table(*w);
      const std::optional<Table> t = shown_table(*w->table);
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->title, w->title);
      const std::string z = si ? "z (mm) for Node " : "z (ft) for Node ";
      const std::string f = std::string(w->kind == NodeCurveKind::tz ? "fs" : "fb") + (si ? " (kPa) for Node " : " (psf) for Node ");
      EXPECT_EQ(t->headings, (std::vector<std::string>{z + "2", f + "2", z + "7", f + "7"}));
      EXPECT_EQ(t->row_heading, w->kind == NodeCurveKind::tz ? "No" : "");
      EXPECT_EQ(t->backgrounds, (std::vector<int>{rs::kDisplacementColumnColour, rs::kResistanceColumnColour,
                                                  rs::kDisplacementColumnColour, rs::kResistanceColumnColour}));
      EXPECT_EQ(t->lines, w->table->lineColour);
      ASSERT_EQ(t->cells.size(), 51u);
      const int nodes[] = {2, 7};
      for (int k = 0; k < 2; ++k) {
        for (int p = 1; p <= 51; ++p) {
          const auto& row = t->cells[static_cast<std::size_t>(p - 1)];
          const double d = data.displacement[2][nodes[k]][p] * (si ? 1000.0 : 1.0);
          EXPECT_EQ(row[static_cast<std::size_t>(2 * k)], written(d, "(F15.5)")) << nodes[k] << " " << p;
          EXPECT_EQ(row[static_cast<std::size_t>(2 * k + 1)], written(data.resistance[2][nodes[k]][p], "(F15.2)"))
              << nodes[k] << " " << p;
        }
      }
      EXPECT_EQ(t->cells[2][2], si ? "1.20000" : "0.00120");
      const model::TzCurveSelection& s = selection(*w);
      EXPECT_EQ(s.count, 2);
      EXPECT_EQ(s.nodes[1], 2);
      EXPECT_EQ(s.nodes[2], 7);
      close_all(*w);
    }
  }
}

// Nothing ticked: Table ticks row 1 again and lists node 1 alone, as a redraw would.
TEST_F(NodeCurveTables, NothingTickedListsNode1) {
  for (const Window* w : {&kTz, &kQz}) {
    SCOPED_TRACE(w->title);
    open(model::kUnitsSI, *w);
    press(*w, w->unselect_all);
    ASSERT_TRUE(ticked(*w).empty());
    table(*w);
    EXPECT_EQ(ticked(*w), (std::vector<int>{1}));
    const std::optional<Table> t = shown_table(*w->table);
    ASSERT_TRUE(t.has_value());
    ASSERT_EQ(t->headings.size(), 2u);
    EXPECT_EQ(t->headings[0], "z (mm) for Node 1");
    EXPECT_EQ(t->cells[50][1], written(curves(*w).resistance[1][1][51], "(F15.2)"));
    EXPECT_EQ(selection(*w).count, 1);
    EXPECT_EQ(selection(*w).nodes[1], 1);
    close_all(*w);
  }
}

// Select All (which does not redraw) and Table: every node listed, 22 columns. The q-z table
// redraws the window's chart with those nodes' curves of the section; the t-z chart stays as
// it was.
TEST_F(NodeCurveTables, TheQzTableRedrawsItsChartAndTheTzTableLeavesIt) {
  for (const Window* w : {&kTz, &kQz}) {
    SCOPED_TRACE(w->title);
    open(model::kUnitsSI, *w);
    press(*w, w->select_all);
    choose_section(*w, 2);
    ChartRecording rec;
    table(*w);
    const std::optional<Table> t = shown_table(*w->table);
    ASSERT_TRUE(t.has_value());
    ASSERT_EQ(t->headings.size(), 2u * kNodes);
    EXPECT_EQ(t->headings.back(), (w->kind == NodeCurveKind::tz ? "fs" : "fb") + std::string(" (kPa) for Node 11"));
    EXPECT_EQ(selection(*w).count, kNodes);
    if (w->kind == NodeCurveKind::tz) {
      EXPECT_TRUE(rec.data_sets().empty());
    } else {
      EXPECT_EQ(rec.title("IPgChartTitle"), "Q-Z curve plot for the selected nodes");
      const auto sets = rec.data_sets();
      ASSERT_EQ(sets.size(), static_cast<std::size_t>(kNodes));
      for (int k = 1; k <= kNodes; ++k) {
        const auto& set = *sets[static_cast<std::size_t>(k - 1)];
        ASSERT_EQ(set.values.size(), 51u) << k;
        EXPECT_FLOAT_EQ(set.values[50], static_cast<float>(curves(*w).displacement[2][k][51]) * 1000.0f) << k;
        EXPECT_FLOAT_EQ(set.yValues[50], static_cast<float>(curves(*w).resistance[2][k][51])) << k;
      }
    }
    close_all(*w);
  }
}

// Results that are no longer current: the results guard's box, and no table shown, not even
// the one filled before.
TEST_F(NodeCurveTables, ResultsNoLongerCurrentShowNoTable) {
  open(model::kUnitsSI, kTz);
  table(kTz);
  ASSERT_TRUE(shown_table(rs::kTzTable).has_value());
  pt::request_close(dialogs::dialog_window_by_id(rs::kTzTableDialog));
  main_window_test::dispatch_until_event(windows::kind::push_button, 2);
  main_window_test::settle();
  ASSERT_FALSE(shown(rs::kTzTableDialog));
  project().RESULTSFLAG = 0;
  const std::size_t before = boxes_before();
  pt::answer_message_box(1);
  table(kTz);
  const auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No analysis results are available for this project.");
  EXPECT_FALSE(shown(rs::kTzTableDialog));
  project().RESULTSFLAG = 1;
}

// Export to CSV File writes the grid with its headings and opens the file; Print gives a
// landscape page under the table's title with its headings.
TEST_F(NodeCurveTables, ExportAndPrintWriteWhatTheTableShows) {
  open(model::kUnitsSI, kTz);
  tick_only(kTz, {3});
  table(kTz);
  const std::optional<Table> t = shown_table(rs::kTzTable);
  ASSERT_TRUE(t.has_value());
  const auto click_table_button = [](int button) {
    pt::inject(rs::kTzTableDialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  };

  const std::string csv = at("tz.csv");
  pt::answer_file_dialog(csv);
  pt::record_desktop_opens();
  click_table_button(rs::kTzTableExport);
  const std::vector<std::string> opened = pt::desktop_opens();
  pt::stop_recording_desktop_opens();
  ASSERT_EQ(opened.size(), 1u);
  std::ifstream in(csv);
  ASSERT_TRUE(in.good());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], "\"No\",\"z (mm) for Node 3\",\"fs (kPa) for Node 3\"");
  EXPECT_EQ(lines[51], "\"51\",\"" + t->cells[50][0] + "\",\"" + t->cells[50][1] + "\"");

  const std::string pdf = at("tz-table.pdf");
  pt::set_printers({});
  pt::answer_toolkit_dialog(dialogs::kGridPrintOptionsDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  click_table_button(rs::kTzTablePrint);
  pt::restore_printers();
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Tabulated results for t-z curves"), std::string::npos) << info;
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -layout '" + pdf + "' -");
  for (const std::string_view heading : {"z (mm) for Node 3", "fs (kPa) for Node 3"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading << " in " << text;
}

// Node numbers in the headings: "(I3)", left-adjusted, with nothing between "Node " and them.
TEST(NodeCurveTableHeadings, FollowTheWordNodeDirectly) {
  struct Case {
    int node;
    const char* heading;
  };
  for (const Case c : {Case{1, "z (mm) for Node 1"}, Case{42, "z (mm) for Node 42"}, Case{501, "z (mm) for Node 501"}})
    EXPECT_EQ(rs::node_column_heading("z (mm) for Node ", c.node), c.heading);
}

}  // namespace
}  // namespace results_window_test
