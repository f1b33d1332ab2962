// Spin columns through the grid field's widget: the arrows of the cell's editor step its
// number by the column's steps, report the change, and stay still on a locked cell.

#include "grid_window_fixture.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "windows/event_queue.h"
#include "windows/events.h"

namespace {

using grid_window_test::GridWindow;
namespace pt = platform::testing;

// Dialog 170's grid 1170: 1 integer spin (0 to 10), 2 real spin, 3 double spin (F6.2), 4 string.
class GridSpin : public GridWindow {
 protected:
  void SetUp() override {
    GridWindow::SetUp();
    open(170);
    drain();
  }
  static grid::GridRecord& g() { return record(1170); }
  static std::string text(int column, int row) { return cell_text(1170, column, row); }
  static void click(int column, int row) {
    pt::inject_now(170, pt::at_cell(pt::click(1170), column, row));
    settle();
  }
  static void spin(int column, int row, int direction) {
    pt::inject_now(170, pt::at_cell(pt::spin_arrow(1170, direction), column, row));
    settle();
  }
};

TEST_F(GridSpin, AnArrowStepsTheCellReportsTheChangeAndClearsTheSelection) {
  click(1, 2);
  drain();
  g().unsavedChanges = g().changed = 0;
  ASSERT_EQ(grid::GridSelectionSet(g(), 0, 0, 2, 3), 0);
  pt::inject(170, pt::at_cell(pt::spin_arrow(1170, 1), 1, 2));
  const Taken changed = next_of_kind(windows::kind::field_changed);
  EXPECT_EQ(changed.kind, windows::kind::field_changed);
  EXPECT_EQ(changed.event.value2, 1170);
  EXPECT_EQ(changed.event.value3, 1);
  EXPECT_EQ(changed.event.y, (1 << 18) + 2);
  EXPECT_EQ(g().editor.text, "1");  // an empty cell steps from 0
  EXPECT_FALSE(g().has_selection());
  EXPECT_EQ(g().changed, 1);
  EXPECT_EQ(g().unsavedChanges, 1);
}

TEST_F(GridSpin, StepsStartFromTheTypedTextKeepToTheRangeAndAreStoredWhenTheCellIsLeft) {
  ASSERT_EQ(grid::GridColumnStepSet(g(), 1, 0.25, 2.0), 0);
  struct Case {
    int column;
    const char* typed;
    std::vector<int> arrows;
    const char* editor;  // the editor's text after the arrows
    const char* stored;  // the cell's text once left
  };
  const Case cases[] = {
      {1, "9", {1, 1, 1}, "10", "10"},     // held at the column's maximum
      {1, "3", {-1, -1, -1, -1}, "0", "0"},  // and at its minimum
      {2, "1", {1}, "1.2500", "1.25"},       // the step the program set, in (G15.5E2)
      {3, "2.5", {1, -1, -1}, "1.50", "1.50"},
  };
  for (const Case& c : cases) {
    pt::inject_now(170, pt::at_cell(pt::type_into(1170, c.typed), c.column, 1));
    settle();
    for (const int a : c.arrows) spin(c.column, 1, a);
    EXPECT_EQ(g().editor.text, c.editor) << c.column << " from " << c.typed;
    click(4, 1);
    EXPECT_EQ(text(c.column, 1).substr(0, std::string(c.stored).size()), c.stored) << c.column << " from " << c.typed;
    grid::WGridPutCellString(1170, c.column, 1, "");
  }
}

TEST_F(GridSpin, ALockedCellOrAStringCellTakesNoStep) {
  grid::WGridPutCellInteger(1170, 1, 3, 4);
  grid::WGridStateCell(1170, 1, 3, 2);
  click(1, 3);
  drain();
  g().changed = 0;
  spin(1, 3, 1);
  EXPECT_EQ(g().editor.text, "4");
  EXPECT_EQ(g().changed, 0);
  expect_none_of({windows::kind::field_changed});
  pt::inject_now(170, pt::at_cell(pt::type_into(1170, "sand"), 4, 2));
  settle();
  spin(4, 2, 1);
  EXPECT_EQ(g().editor.text, "sand");
}

}  // namespace
