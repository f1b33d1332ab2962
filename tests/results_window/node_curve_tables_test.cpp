// The t-z and q-z curve tables, opened by "Table" of the node curve windows' pop-up menus after
// a real run: two columns per ticked node of the section in the window's list, 51 rows, every
// cell the stored value in its format (SI displacements in millimetres), the headings and
// column colours; with nothing ticked node 1 ticked and listed; the q-z table redraws its
// window's chart, the t-z table leaves it; Export writes the headings, Print a titled page.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "hardcopy/grid_print.h"
#include "dialogs/show.h"
#include "grid_table_reading.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "node_curve_window_fixture.h"
#include "platform/testing.h"
#include "platform/testing_desktop.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_settlement/node_curve_tables.h"
#include "services/number_text.h"
#include "windows/events.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;
using chart_recording::ChartRecording;

constexpr int kNodes = 11;  // N = 10

// A window's table: its description, the pop-up's Table command and the dialog's title.
struct TableOf {
  const rs::NodeCurveTable* table;
  int command;
  std::string_view title;
};
TableOf table_of(const NodeView& v) {
  return v.kind == NodeCurveKind::tz ? TableOf{&rs::kTzTable, rs::kTzTableCommand, "Tabulated results for t-z curves"}
                                     : TableOf{&rs::kQzTable, rs::kQzTableCommand, "q-z curve table"};
}

using Table = GridTable;

// On the node curve windows' fixture, the table of a window shown from its chart's pop-up.
class NodeCurveTables : public NodeCurveWindow {
 protected:
  void TearDown() override {
    for (const int dialog : {rs::kTzTableDialog, rs::kQzTableDialog}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    NodeCurveWindow::TearDown();
  }

  // The analysed project opened and the window shown from the results window's menu.
  void open_view(Run run, const NodeView& v) {
    open(run);
    menu(v);
    ASSERT_TRUE(shown(v.dialog));
  }
  static void table(const NodeView& v) { popup(v, table_of(v).command); }

  static std::optional<Table> shown_table(const NodeView& v) {
    const rs::NodeCurveTable& table = *table_of(v).table;
    if (!shown(table.dialog)) return std::nullopt;
    return read_grid_table(table.dialog, table.grid);
  }
  static void close_table(const NodeView& v) {
    const int dialog = table_of(v).table->dialog;
    if (!shown(dialog)) return;
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    views_test::dispatch_until(windows::kind::push_button, 2);
    views_test::settle();
  }
  // The table's close box, then the window's Close: the results window takes input again.
  static void close_all(const NodeView& v) {
    close_table(v);
    if (shown(v.dialog)) press(v, v.close);
  }
  // Only the given rows ticked, by the user's clicks (each redraws).
  static void tick_only(const NodeView& v, const std::vector<int>& rows) {
    press(v, v.unselect_all);
    for (const int r : rows) toggle(v, r);
  }
  static model::CurveData& curves(const NodeView& v) {
    return v.kind == NodeCurveKind::tz ? project().TZCURVEDATA : project().QZCURVEDATA;
  }
};

// Nodes 2 and 7 of section 2, each table in both unit systems: four columns of 51 rows, every
// cell the stored value (SI displacements times 1000) in "(F15.5)" or "(F15.2)", the headings
// with the node numbers, the column colours and grid lines, the "No" heading on the t-z table
// alone; the nodes become the window's selection. A stored 0.0012 m reads 1.20000 mm.
TEST_F(NodeCurveTables, TheTableHoldsTheTickedNodesAsStored) {
  for (const NodeView& v : kNodeViews) {
    for (const Run run : {Run::si, Run::english}) {
      const bool si = run == Run::si;
      const NodeView* w = &v;
      SCOPED_TRACE(std::string(table_of(v).title) + (si ? " SI" : " English"));
      open_view(run, v);
      tick_only(*w, {2, 7});
      ASSERT_EQ(ticked(*w), (std::vector<int>{2, 7}));
      next_section(*w);
      model::CurveData& data = curves(*w);
      data.displacement[2][7][3] = 0.0012;
      table(*w);
      const std::optional<Table> t = shown_table(*w);
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->title, table_of(v).title);
      const std::string z = si ? "z (mm) for Node " : "z (ft) for Node ";
      const std::string f = std::string(w->kind == NodeCurveKind::tz ? "fs" : "fb") + (si ? " (kPa) for Node " : " (psf) for Node ");
      EXPECT_EQ(t->headings, (std::vector<std::string>{z + "2", f + "2", z + "7", f + "7"}));
      EXPECT_EQ(t->row_heading, w->kind == NodeCurveKind::tz ? "No" : "");
      EXPECT_EQ(t->backgrounds, (std::vector<int>{rs::kDisplacementColumnColour, rs::kResistanceColumnColour,
                                                  rs::kDisplacementColumnColour, rs::kResistanceColumnColour}));
      EXPECT_EQ(t->lines, table_of(v).table->lineColour);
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
      EXPECT_EQ(stored(*w), (std::vector<int>{2, 7}));
      close_all(*w);
    }
  }
}

// Nothing ticked: Table ticks row 1 again and lists node 1 alone, as a redraw would.
TEST_F(NodeCurveTables, NothingTickedListsNode1) {
  for (const NodeView& v : kNodeViews) {
    const NodeView* w = &v;
    SCOPED_TRACE(table_of(v).title);
    open_view(Run::si, v);
    press(*w, w->unselect_all);
    ASSERT_TRUE(ticked(*w).empty());
    table(*w);
    EXPECT_EQ(ticked(*w), (std::vector<int>{1}));
    const std::optional<Table> t = shown_table(*w);
    ASSERT_TRUE(t.has_value());
    ASSERT_EQ(t->headings.size(), 2u);
    EXPECT_EQ(t->headings[0], "z (mm) for Node 1");
    EXPECT_EQ(t->cells[50][1], written(curves(*w).resistance[1][1][51], "(F15.2)"));
    EXPECT_EQ(stored(*w), (std::vector<int>{1}));
    close_all(*w);
  }
}

// Select All (which does not redraw) and Table: every node listed, 22 columns. The q-z table
// redraws the window's chart with those nodes' curves of the section; the t-z chart stays as
// it was.
TEST_F(NodeCurveTables, TheQzTableRedrawsItsChartAndTheTzTableLeavesIt) {
  for (const NodeView& v : kNodeViews) {
    const NodeView* w = &v;
    SCOPED_TRACE(table_of(v).title);
    open_view(Run::si, v);
    next_section(*w);
    press(*w, w->select_all);
    ChartRecording rec;
    table(*w);
    const std::optional<Table> t = shown_table(*w);
    ASSERT_TRUE(t.has_value());
    ASSERT_EQ(t->headings.size(), 2u * kNodes);
    EXPECT_EQ(t->headings.back(), (w->kind == NodeCurveKind::tz ? "fs" : "fb") + std::string(" (kPa) for Node 11"));
    std::vector<int> every(kNodes);
    for (int k = 1; k <= kNodes; ++k) every[static_cast<std::size_t>(k - 1)] = k;
    EXPECT_EQ(stored(*w), every);
    if (w->kind == NodeCurveKind::tz) {
      EXPECT_TRUE(rec.data_sets().empty());
    } else {
      EXPECT_EQ(rec.title("IPgChartTitle"), "Q-Z curve plot for the selected nodes");
      EXPECT_EQ(rec.data_sets().size(), static_cast<std::size_t>(kNodes));
      expect_curves(rec, *w, 2, every);
    }
    close_all(*w);
  }
}

// Results that are no longer current: the results guard's box, and no table shown, not even
// the one filled before.
TEST_F(NodeCurveTables, ResultsNoLongerCurrentShowNoTable) {
  open_view(Run::si, kTzView);
  table(kTzView);
  ASSERT_TRUE(shown_table(kTzView).has_value());
  close_table(kTzView);
  ASSERT_FALSE(shown(rs::kTzTableDialog));
  project().RESULTSFLAG = 0;
  EXPECT_EQ(boxes_of([] { table(kTzView); }),
            (std::vector<std::string>{"No analysis results are available for this project."}));
  EXPECT_FALSE(shown(rs::kTzTableDialog));
  project().RESULTSFLAG = 1;
}

// Export to CSV File writes the grid with its headings and opens the file; Print gives a
// landscape page under the table's title with its headings.
TEST_F(NodeCurveTables, ExportAndPrintWriteWhatTheTableShows) {
  open_view(Run::si, kTzView);
  tick_only(kTzView, {3});
  table(kTzView);
  const std::optional<Table> t = shown_table(kTzView);
  ASSERT_TRUE(t.has_value());
  const auto click_table_button = [](int button) {
    pt::inject(rs::kTzTableDialog, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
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
  pt::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {pt::click(1)});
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
