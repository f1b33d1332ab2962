// The results grid in the window: filled for the selected section by every form, exported to
// CSV as it stands; and the tree's design plot choosing its view by the section the list or
// the chart choice gives.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/trees.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "platform/testing_desktop.h"
#include "platform/dialog_widgets.h"
#include "results/output_grid.h"
#include "results_design/design_chart.h"
#include "results_window_fixture.h"

namespace results_window_test {
namespace {

namespace rd = results_design;

grid::GridRecord& results_grid() {
  dialogs::WDialogSelect(results::kGridPage);
  grid::GridRecord* g = grid::grid_of(results::kResultGrid);
  EXPECT_NE(g, nullptr);
  return *g;
}

// The grid shows the section CHARTSELECTION selects, as the grid's content module gives it, in
// both unit systems; the picture form leaves the row-label column's label the screen wrote.
TEST_F(ResultsWindow, TheGridTabulatesTheSelectedSection) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    run_project(units);
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 2;
    open_window();
    ASSERT_TRUE(results::output_window_open());
    const results::OutputGrid expected = results::output_grid(project(), 2);
    grid::GridRecord& g = results_grid();
    ASSERT_EQ(g.columnCount, expected.columns());
    ASSERT_EQ(g.rowCount, expected.rows());
    ASSERT_EQ(g.rowCount, 11);
    for (int c = 0; c <= expected.columns(); ++c)
      EXPECT_EQ(g.columnLabels[static_cast<std::size_t>(c)], expected.labels[static_cast<std::size_t>(c)]) << c;
    for (int r = 1; r <= expected.rows(); ++r) {
      for (int c = 1; c <= expected.columns(); ++c) {
        double value = 0.0;
        dialogs::WDialogSelect(results::kGridPage);
        grid::WGridGetCellDouble(results::kResultGrid, c, r, value);
        EXPECT_EQ(value, expected.values[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)])
            << "row " << r << " column " << c;
      }
    }
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.CURRENTPIPEEND, model::kPipeOpen);
    // The rows' colours, and read-only cells that show them.
    EXPECT_NE(g.style & grid::grid_style::colour_locked_cells, 0u);
    for (int r = 1; r <= 2; ++r) {
      int text = 0, background = 0;
      grid::GridCellColours(g, 3, r - 1, text, background);
      EXPECT_EQ(background, expected.row_colours[static_cast<std::size_t>(r - 1)]) << r;
    }

    // The picture form tabulates section 1 now, but leaves the label column as it was.
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 1;
    (void)picture_form();
    EXPECT_EQ(results_grid().columnLabels[0], expected.labels[0]);
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.CURRENTPIPEEND, model::kPipeClosed);
    results::CLOSEOUTPUTWINDOW();
  }
}

// Export to CSV File writes the grid as it stands and opens the file.
TEST_F(ResultsWindow, CsvExportHoldsTheGrid) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const std::string csv = at("results.csv");
  platform::testing::answer_file_dialog(csv);
  platform::testing::record_desktop_opens();
  click_output_menu(40069);
  const std::vector<std::string> opened = platform::testing::desktop_opens();
  platform::testing::stop_recording_desktop_opens();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("results.csv"), std::string::npos);

  std::ifstream in(csv);
  ASSERT_TRUE(in.good());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const results::OutputGrid expected = results::output_grid(project(), results::selected_section(project()));
  ASSERT_GE(lines.size(), static_cast<std::size_t>(expected.rows()));
  // Every row's cells appear in its line, in order.
  const std::size_t first = lines.size() - static_cast<std::size_t>(expected.rows());
  const std::vector<std::vector<std::string>> texts = expected.cells();
  for (int r = 0; r < expected.rows(); ++r) {
    const std::string& line = lines[first + static_cast<std::size_t>(r)];
    std::size_t at = 0;
    for (const std::string& cell : texts[static_cast<std::size_t>(r)]) {
      const std::size_t found = line.find(cell, at);
      ASSERT_NE(found, std::string::npos) << "row " << r + 1 << ": " << cell << " in " << line;
      at = found + cell.size();
    }
  }
}

// Tree item 10003 opens the open-pipe design plot when the first section chosen in the list is
// an open-ended pipe; with none chosen the chart choice's section decides (1 when outside).
TEST_F(ResultsWindow, TheDesignPlotViewFollowsTheChosenSection) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  // The design plot numbers its section entries; the open-pipe view lists the bare names.
  struct Case {
    std::vector<int> list;
    std::int32_t selected;
    bool open_pipe;
  };
  const std::vector<Case> cases{
      {{1, 1}, 2, false}, {{0, 1}, 1, true}, {{0, 0}, 2, true}, {{0, 0}, 7, false}, {{0, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.open_pipe) + " " + std::to_string(c.selected));
    if (c.list == std::vector<int>{0, 0}) platform::testing::answer_message_box(1);  // the redraw's message
    choose_sections(c.list);
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = c.selected;
    if (dialogs::dialog_window_by_id(rd::kDesignPlotDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(rd::kDesignPlotDialog);
      dialogs::WDialogUnload();
    }
    dialogs::WDialogSelect(results::kTreePage);
    dialogs::WDialogPutTreeview(results::kResultTree, 10003);
    views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
    const platform::Handle dialog = dialogs::dialog_window_by_id(rd::kDesignPlotDialog);
    ASSERT_NE(dialog, platform::Handle::none);
    EXPECT_TRUE(platform::is_shown(dialog));
    const platform::Handle combo = dialogs::dialog_field(dialog, rd::kDesignPlotSectionCombo);
    ASSERT_EQ(platform::item_count(combo), 2);
    EXPECT_EQ(platform::item_text(combo, 0).rfind(c.open_pipe ? "Bored pile" : "1     Bored pile", 0), 0u)
        << platform::item_text(combo, 0);
  }
}

}  // namespace
}  // namespace results_window_test
