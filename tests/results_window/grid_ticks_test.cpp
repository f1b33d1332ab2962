// The tick columns of the results grids as a user clicks them, after a real run with settlement
// lengths: the design capacity plots (their grids show every column beside the vertical bar),
// Load Settlement Curves, the Fleming curves and the distributions. A click leaves the columns
// where they are, so that the names stay in view and a second click at the same place takes
// the tick back; a grid scrolled sideways shows its bar, with its thumb where the view is.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/store.h"
#include "grid/window.h"
#include "platform/grid_field.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_design/design_dialog.h"
#include "results_design/multiple_dialog.h"
#include "results_settlement/distributions.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/load_settlement_window.h"
#include "results_window_fixture.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;
namespace rs = results_settlement;

struct TickGrid {
  const char* what;
  int command;  // of the results window's menu
  int dialog;
  int grid;
  bool fits;  // every column beside the vertical bar
};

class GridTicks : public ResultsWindow {
 protected:
  void TearDown() override {
    for (const TickGrid& t : grids()) {
      if (dialogs::dialog_window_by_id(t.dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(t.dialog);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }
  static std::vector<TickGrid> grids() {
    return {
        {"Multiple Axial Design Capacity Plot", 40046, results_design::kDesignPlotDialog, 1618, true},
        {"Single Axial Design Capacity Plot", 40094, 194, 1176, true},
        {"Load Settlement Curves", 40092, rs::kLoadSettlementDialog, rs::kLoadSettlementGrid, false},
        {"Fleming's load settlement curves", 40179, rs::kFlemingDialog, rs::kFlemingGrid, false},
        {"More Pile Settlement Analysis Results", 40093, rs::kDistributionDialog, rs::kDistributionGrid, false},
    };
  }
  static grid::GridRecord& record(const TickGrid& t) {
    dialogs::WDialogSelect(t.dialog);
    grid::GridRecord* g = grid::grid_of(t.grid);
    EXPECT_NE(g, nullptr);
    static grid::GridRecord none;
    return g != nullptr ? *g : none;
  }
  static int tick(const TickGrid& t, int row) {
    dialogs::WDialogSelect(t.dialog);
    int state = -1;
    grid::WGridGetCellCheckBox(t.grid, 2, row, state);
    return state;
  }
  static platform::Rect cell(const TickGrid& t, int column, int row) {
    platform::Rect r;
    EXPECT_TRUE(platform::grid_widget_hooks().cell_rect(dialogs::field_window(t.grid), column - 1, row - 1, r));
    return r;
  }
  static void click_tick(const TickGrid& t, int row) {
    pt::inject(t.dialog, pt::at_cell(pt::click(t.grid), 2, row));
    views_test::dispatch_until(windows::kind::field_changed, t.grid);
    views_test::settle();
  }
};

TEST_F(GridTicks, ATickClickedTwiceKeepsTheNamesInViewAndTakesTheTickBack) {
  run_project(model::kUnitsSI, {4, 7, 10});
  open_window();
  ASSERT_GT(window(), 0);
  windows::EventEnable(windows::kind::field_changed, 1);
  for (const TickGrid& t : grids()) {
    SCOPED_TRACE(t.what);
    click_output_menu(t.command);
    views_test::settle();
    const platform::Handle dialog = dialogs::dialog_window_by_id(t.dialog);
    ASSERT_NE(dialog, platform::Handle::none);
    ASSERT_TRUE(platform::is_shown(dialog));
    grid::GridRecord& g = record(t);
    ASSERT_GE(g.rowCount, 2);
    ASSERT_EQ(g.firstVisibleColumn, 0);
    if (t.fits) {
      EXPECT_EQ(g.lastVisibleColumn, g.columnCount - 1) << "the tick column is shown in part";
      const platform::Rect last = cell(t, g.columnCount, 1);
      EXPECT_LE(last.x + last.width, platform::grid_viewport(dialogs::field_window(t.grid)).width);
    }
    constexpr int kRow = 2;
    const int was = tick(t, kRow);
    const platform::Rect name = cell(t, 1, kRow);
    const platform::Rect box = cell(t, 2, kRow);

    click_tick(t, kRow);
    EXPECT_EQ(tick(t, kRow), was == 1 ? 0 : 1) << "the first click missed";
    EXPECT_EQ(g.firstVisibleColumn, 0) << "the names scrolled away";
    const platform::Rect name_after = cell(t, 1, kRow);
    const platform::Rect box_after = cell(t, 2, kRow);
    EXPECT_EQ(name_after.x, name.x);
    EXPECT_EQ(box_after.x, box.x) << "the tick moved from under the pointer";

    click_tick(t, kRow);
    EXPECT_EQ(tick(t, kRow), was) << "the second click missed";
    EXPECT_EQ(g.firstVisibleColumn, 0);

    // Scrolled sideways by the bar's arrow (where the columns do not all fit), the bar stays
    // with its thumb at the view, and its thumb at the start brings the names back.
    grid::GridScrollHorizontal(g, platform::grid_scroll::line_down, 0);
    views_test::settle();
    const platform::GridBar bar = platform::grid_horizontal_bar(dialogs::field_window(t.grid));
    if (t.fits) {
      EXPECT_EQ(g.firstVisibleColumn, 0);
    } else {
      EXPECT_GT(g.firstVisibleColumn, 0);
      EXPECT_TRUE(bar.shown);
      EXPECT_EQ(bar.value, g.firstVisibleColumn);
      EXPECT_EQ(bar.maximum, g.lastScrollColumn);
    }
    grid::GridScrollHorizontal(g, platform::grid_scroll::thumb, 0);
    views_test::settle();
    EXPECT_EQ(g.firstVisibleColumn, 0);
    EXPECT_EQ(platform::grid_horizontal_bar(dialogs::field_window(t.grid)).value, 0);

    dialogs::WDialogSelect(t.dialog);
    dialogs::WDialogUnload();
    views_test::settle();
  }
}

// In the design capacity plot every curve name a standard can list (an open pipe's plugged and
// unplugged ones among them) is whole in its column, with every column beside the vertical bar;
// Space on a tick toggles it and keeps its row current though the grid is refilled, so that a
// keyboard user's Down and Space toggle the next row.
TEST_F(GridTicks, TheDesignPlotShowsEveryNameWholeAndSpaceKeepsTheCurrentRow) {
  run_project(model::kUnitsSI, {4, 7, 10});
  open_window();
  ASSERT_GT(window(), 0);
  windows::EventEnable(windows::kind::field_changed, 1);
  const TickGrid t = grids()[0];
  click_output_menu(t.command);
  views_test::settle();
  grid::GridRecord& g = record(t);
  const platform::Handle field = dialogs::field_window(t.grid);
  ASSERT_GE(g.rowCount, 4);
  for (std::int32_t standard = 1; standard <= 7; ++standard) {
    for (const bool open_pipe : {false, true}) {
      for (const std::string& name : results_design::design_curve_names(standard, open_pipe)) {
        EXPECT_LE(platform::grid_text_width(field, name) + 8, g.columns[0].width) << name;
      }
    }
  }
  EXPECT_EQ(g.lastVisibleColumn, g.columnCount - 1) << "the tick column is shown in part";
  const platform::Rect last = cell(t, g.columnCount, 1);
  EXPECT_LE(last.x + last.width, platform::grid_viewport(field).width);

  const auto key = [&](int vk) {
    pt::inject(t.dialog, pt::press_key(t.grid, vk));
    views_test::settle();
  };
  const auto space = [&] {
    pt::inject(t.dialog, pt::press_key(t.grid, key_codes::kSpaceKey));
    views_test::dispatch_until(windows::kind::field_changed, t.grid);
    views_test::settle();
  };
  std::vector<int> ticks;
  for (int row = 1; row <= g.rowCount; ++row) ticks.push_back(tick(t, row));
  dialogs::WDialogSetField(t.grid);
  views_test::settle();
  ASSERT_EQ(grid::GridWindowCurrentCellSet(g, 1, 1, -1), 0);  // row 2's tick
  views_test::settle();
  space();
  EXPECT_EQ(tick(t, 2), 1 - ticks[1]) << "Space missed the tick";
  EXPECT_EQ(g.currentRow, 1) << "the tick's row is no longer current";
  EXPECT_EQ(g.currentColumn, 1);
  key(key_codes::kDownArrow);
  ASSERT_EQ(g.currentRow, 2);
  space();
  EXPECT_EQ(g.currentRow, 2);
  for (int row = 1; row <= g.rowCount; ++row) {
    const int want = row == 2 || row == 3 ? 1 - ticks[static_cast<std::size_t>(row - 1)] : ticks[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(tick(t, row), want) << "row " << row;
  }
}

}  // namespace
}  // namespace results_window_test
