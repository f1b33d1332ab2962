// Scrolling a grid field: whatever scrolls it (keys, the wheel, the scroll bar), the window
// shows the rows now in view, every one of them, as read back from the window's pixels.

#include <functional>

#include "grid/window.h"
#include "grid_window_fixture.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"

namespace {

using grid_window_test::GridWindow;
namespace pt = platform::testing;

// Dialog 110's grid 1117: 50 rows, a double column and a string column whose cells each have
// a background of their own.
class GridScroll : public GridWindow {
 protected:
  void SetUp() override {
    GridWindow::SetUp();
    open(110);
    for (int row = 1; row <= 50; ++row) grid::WGridColourCell(1117, 2, row, std::nullopt, colour(row));
    settle();
  }
  static int colour(int row) { return (128 << 16) | ((255 - 4 * row) << 8) | (4 * row); }
  static grid::GridRecord& g() { return record(1117); }
  // Rows (1-based) whose string cell the window does not show in the row's own colour.
  static std::vector<int> stale_rows() {
    std::vector<int> stale;
    for (int k = 0; k < g().visibleRows; ++k) {
      const int row = g().firstVisibleRow + 1 + k;
      const platform::Rect r = cell(1117, 2, row);
      if (pt::shown_colour(field(1117), r.x + r.width - 3, r.y + r.height / 2) != colour(row)) stale.push_back(row);
    }
    return stale;
  }
};

TEST_F(GridScroll, TheWindowShowsEveryRowInViewAfterAnyScroll) {
  pt::inject_now(110, pt::at_cell(pt::click(1117), 1, 1));
  settle();
  ASSERT_TRUE(stale_rows().empty());
  struct Way {
    const char* name;
    std::function<void()> scroll;
    int first;  // the first row in view afterwards (0-based)
  };
  const Way ways[] = {
      {"Page Down", [] { pt::inject_now(110, pt::press_key(1117, 34)); }, g().visibleRows},
      {"the wheel back", [] { pt::inject_now(110, pt::wheel_over(1117, 2)); }, g().visibleRows - 2},
      {"the bar's thumb", [] {
         platform::GridInput in;
         in.kind = platform::GridInputKind::vscroll;
         in.action = platform::grid_scroll::thumb;
         in.value = 20;
         (void)grid::GridInput(g(), in);
       }, 20},
      {"Down past the last row in view", [] {
         pt::inject_now(110, pt::at_cell(pt::click(1117), 1, g().firstVisibleRow + g().visibleRows));
         pt::inject_now(110, pt::press_key(1117, 40));
       }, 21},
  };
  for (const Way& way : ways) {
    way.scroll();
    settle();
    EXPECT_EQ(g().firstVisibleRow, way.first) << way.name << " current " << g().currentRow << " visible " << g().visibleRows;
    EXPECT_TRUE(stale_rows().empty()) << way.name << ": " << stale_rows().size() << " rows stale, the first "
                                      << (stale_rows().empty() ? 0 : stale_rows().front());
  }
}

}  // namespace
