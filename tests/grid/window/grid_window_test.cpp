// Grid fields in dialogs: definition from [Grids] lines, painting, editing through the
// in-cell editor, the clipboard, scrolling and the keys, and what is posted.

#include <array>
#include <span>
#include <string>

#include "grid_window_fixture.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/grid_field.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/clipboard.h"
#include "grid/install.h"
#include "grid/store.h"
#include "grid/window.h"
#include "platform/clipboard.h"
#include "platform/grid_field.h"
#include "platform/testing_toolkit_dialogs.h"

namespace {

using grid_window_test::GridWindow;
using platform::testing::KeyStroke;
namespace pt = platform::testing;

TEST_F(GridWindow, AGridsLineDefinesTheFieldAndAFailedOneRemovesIt) {
  open(110);
  EXPECT_EQ(grid::WInfoGrid(1117, 1), 2);
  EXPECT_EQ(grid::WInfoGrid(1117, 2), 50);
  EXPECT_EQ(grid::WInfoGrid(1117, 3), 50);
  EXPECT_EQ(grid::WInfoGrid(1117, 16), 2);
  const grid::GridRecord& g = record(1117);
  EXPECT_GT(g.visibleRows, 2);
  EXPECT_EQ(grid::WInfoGrid(1117, 15), std::min(50, g.visibleRows + 1));
  EXPECT_EQ(grid::GridRowLabelGet(g, 2), "3");
  EXPECT_EQ(grid::GridColumnLabelGet(g, 1), "Depth");
  EXPECT_EQ(g.columns[0].templ.minimum, 0.0);
  EXPECT_EQ(g.columns[0].templ.maximum, 100.0);
  EXPECT_EQ(g.columns[0].templ.displayFormat, "(F6.2)");
  EXPECT_GT(g.rowLabelWidth, 0);
  EXPECT_EQ(g.headerHeight, g.rowHeight + 1);
  dialogs::WDialogLoad(140);
  EXPECT_EQ(field(1140), platform::Handle::none);
  grid::WGridRows(1140, 2);
  EXPECT_EQ(last_error(), 1006);
}

// A grid named by its number is the one of the dialog current at the call: two loaded copies of
// one dialog each keep what was put while they were current, and a copy unloaded and loaded
// again takes the calls in its new grid (never the gone one's).
TEST_F(GridWindow, AGridByNumberIsTheOneOfTheDialogCurrentAtTheCall) {
  dialogs::WDialogLoad(110);
  const platform::Handle first = field(1117);
  grid::WGridPutCellDouble(1117, 1, 1, 1.0);
  dialogs::WDialogLoad(110, 210);
  const platform::Handle second = field(1117);
  ASSERT_NE(second, first);
  grid::WGridPutCellDouble(1117, 1, 1, 2.0);
  for (const auto& [dialog, want] : {std::pair{110, 1.0}, std::pair{210, 2.0}, std::pair{110, 1.0}}) {
    dialogs::WDialogSelect(dialog);
    EXPECT_EQ(value(1117, 1, 1), want) << dialog;
  }
  dialogs::WDialogUnload();
  EXPECT_FALSE(platform::is_live(first));
  dialogs::WDialogLoad(110);
  const platform::Handle again = field(1117);
  ASSERT_TRUE(platform::is_live(again));
  grid::WGridPutCellDouble(1117, 1, 3, 3.0);
  EXPECT_EQ(last_error(), 0);
  const grid::GridRecord* made = grid::grid_record(again);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->columns[0].doubles[2], 3.0);
  EXPECT_EQ(value(1117, 1, 3), 3.0);
  dialogs::WDialogSelect(210);
  EXPECT_EQ(value(1117, 1, 1), 2.0);
}

TEST_F(GridWindow, CellsPaintTheirColoursLockedCellsTheButtonFaceAndLinesTheirColour) {
  open(110);
  grid::WGridPutCellDouble(1117, 1, 2, 5.0);
  grid::WGridColourCell(1117, 1, 2, 0x000000, 0xFF0000);  // blue background
  grid::WGridStateCell(1117, 2, 3, 2);
  grid::WGridColourCell(1117, 2, 3, -2, 0x00FF00);  // ignored: the cell is locked
  grid::WGridColourLines(1117, 0x0000FF);
  settle();
  const platform::Rect coloured = cell(1117, 1, 2);
  EXPECT_EQ(pt::grab_colour(field(1117), coloured.x + coloured.width - 4, coloured.y + 3), 0xFF0000);
  const platform::Rect locked = cell(1117, 2, 3);
  EXPECT_EQ(pt::grab_colour(field(1117), locked.x + locked.width - 4, locked.y + 3),
            platform::grid_system_colour(platform::GridColour::button_face));
  EXPECT_EQ(pt::grab_colour(field(1117), locked.x, locked.y + 4), 0x0000FF);
}

// Program puts and colours reach the shown editor and cells, singly and inside a batched put.
TEST_F(GridWindow, PutsAndColumnColoursOnAShownGridReachTheEditorAndTheCells) {
  open(110);
  grid::GridRecord& g = record(1117);
  ASSERT_TRUE(g.editor.open);
  ASSERT_TRUE(g.is_current(0, 0));
  const auto editor_length = [&] { return platform::grid_editor_text_state(field(1117)).length; };
  grid::WGridPutCellDouble(1117, 1, 1, 5.0);
  EXPECT_FALSE(g.editor.text.empty());
  EXPECT_EQ(editor_length(), static_cast<int>(g.editor.text.size()));
  grid::WGridPutDouble(1117, 1, std::span<const double>(), 0);  // every row of the column emptied
  EXPECT_EQ(editor_length(), 0);
  const double values[] = {7.5, 8.5};
  grid::WGridPutDouble(1117, 1, values, 2);
  EXPECT_FALSE(g.editor.text.empty());
  EXPECT_EQ(editor_length(), static_cast<int>(g.editor.text.size()));

  grid::WGridColourColumn(1117, 1, 0x000000, 0xFF0000);
  grid::WGridColourColumn(1117, 2, 0x000000, 0x00FF00);
  settle();
  const platform::Rect current = cell(1117, 1, 1);
  EXPECT_EQ(pt::grab_colour(field(1117), current.x + current.width - 4, current.y + 3), 0xFF0000);
  const platform::Rect other = cell(1117, 2, 3);
  EXPECT_EQ(pt::grab_colour(field(1117), other.x + other.width - 4, other.y + 3), 0x00FF00);
}

// A row's colours reach each cell of the row and the editor over the current cell, and move
// nothing: the rows in view and the scroll position stay as they were.
TEST_F(GridWindow, RowColoursReachTheRowsCellsAndTheEditorAndMoveNothing) {
  open(110);
  grid::GridRecord& g = record(1117);
  grid::WGridSetCell(1117, 1, 30);
  settle();
  ASSERT_TRUE(g.is_current(0, 29));
  ASSERT_GT(g.firstVisibleRow, 0);
  const int first = g.firstVisibleRow, visible = g.visibleRows, in_view = g.rowsInView;
  grid::WGridColourRow(1117, 29, 0x000000, 0x00FF00);
  grid::WGridColourRow(1117, 30, 0x000000, 0xFF0000);
  EXPECT_EQ(g.editor.backgroundColour, 0xFF0000);
  EXPECT_EQ(g.firstVisibleRow, first);
  EXPECT_EQ(g.visibleRows, visible);
  EXPECT_EQ(g.rowsInView, in_view);
  settle();
  EXPECT_EQ(g.firstVisibleRow, first);
  for (int column = 1; column <= 2; ++column) {
    const platform::Rect above = cell(1117, column, 29);
    EXPECT_EQ(pt::grab_colour(field(1117), above.x + above.width - 4, above.y + 3), 0x00FF00) << column;
    const platform::Rect current = cell(1117, column, 30);
    EXPECT_EQ(pt::grab_colour(field(1117), current.x + current.width - 4, current.y + 3), 0xFF0000) << column;
  }
}

// A column rebuild makes column 1, row 1 the grid's last reported cell: the dialog's record
// keeps it for its grid, the editor window's record for the editor's grid.
TEST_F(GridWindow, AColumnRebuildMakesTheFirstCellTheLastReported) {
  open(110);
  dialogs::DialogRecord* d = dialogs::current_dialog_record();
  ASSERT_NE(d, nullptr);
  d->lastChangeDetail = (2 << 18) + 7;
  const std::array<int, 2> definitions{2, 1};
  grid::WGridColumns(1117, 2, definitions);
  EXPECT_EQ(d->lastChangeDetail, 262145);
}

// A new row count that leaves the current row or the bottom of the view past the last row
// makes the last row current, reported as the last cell, with the view ending on it; one
// that leaves both inside changes neither, and so does the same count set again (a grid
// refilled in place) though the view's bottom lies beyond it. Rows counted from the grid's
// visible rows v.
TEST_F(GridWindow, ARowCountBelowTheViewMakesTheLastRowCurrent) {
  open(110);
  grid::GridRecord& g = record(1117);
  const int v = g.visibleRows;
  ASSERT_GE(v, 7);
  struct Case {
    const char* what;
    int before;                // the count before
    int current, first, rows;  // 0-based rows before, the new count
    int want_current, want_first;
  };
  const Case cases[] = {
      {"a current row the grid still holds, the view's bottom beyond", 50, 2, 0, v - 2, v - 3, 0},
      {"a current row beyond the new count", 50, 30, 25, 28, 27, 28 - v},
      {"the view's bottom beyond, the current row inside", 50, 26, 25, 25 + v - 1, 25 + v - 2, 24},
      {"both inside", 50, 30, 25, 25 + v + 3, 30, 25},
      {"the same count again, the view's bottom beyond", v - 2, 2, 0, v - 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid::WGridRows(1117, 50);
    grid::GridScrollVertical(g, platform::grid_scroll::thumb, -1 - c.first);
    ASSERT_EQ(grid::GridWindowCurrentCellSet(g, 1, c.current, -1), 0);
    ASSERT_EQ(g.firstVisibleRow, c.first);
    if (c.before != 50) {
      grid::WGridRows(1117, c.before);
      ASSERT_EQ(grid::GridWindowCurrentCellSet(g, 1, c.current, -1), 0);
      ASSERT_EQ(g.currentRow, c.current);
      ASSERT_EQ(g.firstVisibleRow, c.first);
    }
    dialogs::DialogRecord* d = dialogs::current_dialog_record();
    ASSERT_NE(d, nullptr);
    d->lastChangeDetail = 0;
    grid::WGridRows(1117, c.rows);
    EXPECT_EQ(g.currentRow, c.want_current);
    EXPECT_EQ(g.firstVisibleRow, c.want_first);
    EXPECT_EQ(d->lastChangeDetail, c.want_current == c.current ? 0 : (2 << 18) + c.want_current + 1);
  }
}

TEST_F(GridWindow, TypingAndDownStoresTheNumberAndAnOutOfRangeNumberKeepsTheFocus) {
  open(110);
  pt::inject_now(110, pt::at_cell(pt::type_into(1117, "12.5"), 1, 3));
  pt::inject_now(110, pt::press_key(1117, 40));
  settle();
  EXPECT_EQ(value(1117, 1, 3), 12.5);
  EXPECT_EQ(grid::WInfoGrid(1117, 5), 4);
  EXPECT_EQ(grid::WInfoGrid(1117, 7), 1);
  pt::inject_now(110, pt::at_cell(pt::type_into(1117, "500"), 1, 5));
  pt::inject_now(110, pt::press_key(1117, 40));
  settle();
  EXPECT_EQ(grid::WInfoGrid(1117, 5), 5);
  EXPECT_TRUE(platform::grid_editor_has_focus(field(1117)));
}

TEST_F(GridWindow, CopyWritesTabsAndCrLfAndPasteTakesLfOnlyLines) {
  open(110);
  grid::WGridPutCellDouble(1117, 1, 1, 1.5);
  grid::WGridPutCellString(1117, 2, 1, "clay");
  grid::WGridPutCellDouble(1117, 1, 2, 2.0);
  grid::GridRecord& g = record(1117);
  ASSERT_EQ(grid::GridSelectionSet(g, 0, 0, 1, 1), 0);
  ASSERT_EQ(grid::GridCopySelection(g), 1);
  EXPECT_EQ(pt::clipboard_text(), "1.50\tclay\r\n2.00\t\r\n");
  ASSERT_EQ(grid::GridCurrentCellSet(g, 0, 9, -1), 0);
  platform::clipboard_put_text("7\tsand\n8\tsilt\n");
  EXPECT_EQ(grid::ClipboardTextKind(), 2);
  grid::GridPasteClipboard(g);
  EXPECT_EQ(value(1117, 1, 10), 7.0);
  EXPECT_EQ(value(1117, 1, 11), 8.0);
  char text[8];
  grid::WGridGetCellString(1117, 2, 11, services::TextRef(text, sizeof text));
  EXPECT_EQ(std::string(text, 4), "silt");
  // A block over a locked cell is refused whole; numbers out of range leave their cell.
  grid::WGridStateCell(1117, 2, 13, 2);
  ASSERT_EQ(grid::GridCurrentCellSet(g, 0, 11, -1), 0);
  platform::clipboard_put_text("1\tx\r\n2\ty\r\n3\tz\r\n");
  EXPECT_EQ(grid::GridPasteAllowed(g), 0);
  grid::GridPasteClipboard(g);
  EXPECT_EQ(grid::WInfoGrid(1117, 7), 1);
  double v = 0.0;
  grid::WGridGetCellDouble(1117, 1, 12, v);
  EXPECT_EQ(last_error(), 1010);
  platform::clipboard_put_text("500\r\n");
  grid::GridPasteClipboard(g);
  grid::WGridGetCellDouble(1117, 1, 12, v);
  EXPECT_EQ(last_error(), 1010);
}

TEST_F(GridWindow, ManyRowsScrollInUnitsOfTwoAndPageDownMovesByTheVisibleRows) {
  open(130);
  grid::GridRecord& g = record(1130);
  EXPECT_EQ(g.scrollScale, 2);
  grid::GridScrollVertical(g, platform::grid_scroll::thumb, 1000);
  EXPECT_EQ(g.firstVisibleRow, 2000);
  EXPECT_EQ(g.currentRow, 2000);
  const int first = g.firstVisibleRow;
  pt::inject_now(130, pt::press_key(1130, 34));
  settle();
  EXPECT_EQ(g.firstVisibleRow, first + g.visibleRows);
  EXPECT_EQ(g.currentRow, g.firstVisibleRow);
  grid::WGridSetCell(1130, 1, 65537);
  EXPECT_EQ(g.firstVisibleRow, 65537 - g.visibleRows);
  // Wheel deltas: two halves scroll one row, 119 alone nothing.
  const int before = g.firstVisibleRow;
  grid::GridScrollVertical(g, platform::grid_scroll::thumb, 0);
  platform::GridInput wheel;
  wheel.kind = platform::GridInputKind::wheel;
  wheel.value = -60;
  (void)grid::GridInput(g, wheel);
  EXPECT_EQ(g.firstVisibleRow, 0);
  (void)grid::GridInput(g, wheel);
  EXPECT_EQ(g.firstVisibleRow, 1);
  (void)before;
}

TEST_F(GridWindow, ProgramChangesOnAShownGridPostNothing) {
  open(110);
  for (int i = 0; i < 10; ++i) (void)peek();
  grid::WGridPutCellDouble(1117, 1, 1, 3.0);
  grid::WGridPutCellString(1117, 2, 4, "rock");
  grid::WGridSetCell(1117, 2, 30);
  grid::WGridRows(1117, 20);
  grid::WGridInsertRows(1117, 2, 3);
  dialogs::WDialogClearField(1117);
  settle();
  expect_none_of({windows::kind::field_changed, windows::kind::context_menu, windows::kind::grid_button});
}

TEST_F(GridWindow, ShiftClicksOnTheHeaderAndRowLabelsSelectFromTheCurrentColumnOrRow) {
  open(110);
  grid::GridRecord& g = record(1117);
  grid::WGridSetCell(1117, 2, 2);
  platform::GridInput click;
  click.kind = platform::GridInputKind::press;
  click.button = 1;
  click.modifiers.shift = true;
  // Column 1's header item: columns 1 to 2 over all rows; the current cell stays.
  click.x = cell(1117, 1, 1).x + 3;
  click.y = 2;
  (void)grid::GridInput(g, click);
  EXPECT_EQ(g.selectionLeftColumn, 0);
  EXPECT_EQ(g.selectionRightColumn, 1);
  EXPECT_EQ(g.selectionTopRow, 0);
  EXPECT_EQ(g.selectionBottomRow, g.rowCount - 1);
  EXPECT_EQ(g.currentColumn, 1);
  EXPECT_EQ(g.currentRow, 1);
  EXPECT_TRUE(platform::grid_has_focus(field(1117)));
  // Row 5's label: rows 2 to 5 over all columns.
  click.x = 2;
  click.y = cell(1117, 1, 5).y + 3;
  (void)grid::GridInput(g, click);
  EXPECT_EQ(g.selectionLeftColumn, 0);
  EXPECT_EQ(g.selectionRightColumn, 1);
  EXPECT_EQ(g.selectionTopRow, 1);
  EXPECT_EQ(g.selectionBottomRow, 4);
  EXPECT_EQ(g.currentRow, 1);
  // Without Shift the label moves to its row and selects that row alone.
  click.modifiers.shift = false;
  (void)grid::GridInput(g, click);
  EXPECT_EQ(g.currentRow, 4);
  EXPECT_EQ(g.selectionTopRow, 4);
  EXPECT_EQ(g.selectionBottomRow, 4);
}

TEST_F(GridWindow, ASelectedBlockIsHighlightedOnlyWhileTheFocusIsInTheGridAndAnUndefinedNumberPaintsEmpty) {
  open(160);
  grid::GridRecord& g = record(1160);
  grid::WGridPutCellInteger(1160, 2, 4, 7777);
  grid::WGridPutCellString(1160, 2, 4, "");  // no value any more, whatever number it keeps
  platform::set_focus(field_of(160, 1));
  ASSERT_EQ(grid::GridSelectionSet(g, 0, 1, 1, 2), 0);
  settle();
  const int window = platform::grid_system_colour(platform::GridColour::window);
  const platform::Rect selected = cell(1160, 1, 2);
  EXPECT_EQ(pt::grab_colour(field(1160), selected.x + selected.width - 3, selected.y + 3), window);
  platform::grid_editor_focus(field(1160), false);
  settle();
  EXPECT_EQ(pt::grab_colour(field(1160), selected.x + selected.width - 3, selected.y + 3),
            platform::grid_system_colour(platform::GridColour::highlight));
  const platform::Rect empty = cell(1160, 2, 4);
  int inked = 0;
  for (int x = empty.x + 2; x < empty.x + empty.width - 2; ++x)
    for (const int y : {empty.y + empty.height / 2 - 2, empty.y + empty.height / 2, empty.y + empty.height / 2 + 2})
      if (pt::grab_colour(field(1160), x, y) != window) ++inked;
  EXPECT_EQ(inked, 0);
}

// A click on a column shown in part makes its cell current where it stands: the columns do not
// scroll from under the pointer, so a second click at the same place lands on the same cell. A
// grid scrolled sideways shows its horizontal bar, though its style has none, with the thumb
// where the view is; brought back to its first column it hides the bar again.
TEST_F(GridWindow, AClickLeavesTheColumnsWhereTheyAreAndAScrolledGridShowsItsBar) {
  open(110);
  grid::GridRecord& g = record(1117);
  const int area = platform::grid_viewport(field(1117)).width;
  const int cells = area - cell(1117, 1, 1).x;  // right of the row labels
  const int definitions[] = {1, 2};
  const int widths[] = {cells * 2 / 3, cells * 2 / 3};  // the second column shown in part
  grid::WGridColumns(1117, 2, definitions, std::span<const int>(widths));
  settle();
  ASSERT_EQ(g.lastVisibleColumn, 0);
  const platform::Rect before = cell(1117, 2, 3);
  ASSERT_LT(before.x, area);
  EXPECT_FALSE(platform::grid_horizontal_bar(field(1117)).shown);
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    pt::inject_now(110, pt::at_cell(pt::click(1117), 2, 3));
    settle();
    EXPECT_EQ(g.currentColumn, 1);
    EXPECT_EQ(g.currentRow, 2);
    EXPECT_EQ(g.firstVisibleColumn, 0);
    EXPECT_EQ(cell(1117, 2, 3).x, before.x);
  }
  grid::GridScrollHorizontal(g, platform::grid_scroll::line_down, 0);
  settle();
  ASSERT_EQ(g.firstVisibleColumn, 1);
  platform::GridBar bar = platform::grid_horizontal_bar(field(1117));
  EXPECT_TRUE(bar.shown);
  EXPECT_EQ(bar.value, 1);
  EXPECT_EQ(bar.maximum, g.lastScrollColumn);
  grid::GridScrollHorizontal(g, platform::grid_scroll::thumb, 0);
  settle();
  EXPECT_EQ(g.firstVisibleColumn, 0);
  bar = platform::grid_horizontal_bar(field(1117));
  EXPECT_FALSE(bar.shown);
  EXPECT_EQ(bar.value, 0);
}

TEST_F(GridWindow, WithOneColumnInViewAPageRightDoesNotScrollButALineRightDoes) {
  open(110);
  grid::GridRecord& g = record(1117);
  const int definitions[] = {1, 2};
  const int widths[] = {400, 400};  // each wider than the cell area: cut to it
  grid::WGridColumns(1117, 2, definitions, std::span<const int>(widths));
  ASSERT_EQ(g.lastVisibleColumn, g.firstVisibleColumn);
  grid::GridScrollHorizontal(g, platform::grid_scroll::page_down, 0);
  EXPECT_EQ(g.firstVisibleColumn, 0);
  grid::GridScrollHorizontal(g, platform::grid_scroll::line_down, 0);
  EXPECT_EQ(g.firstVisibleColumn, 1);
  EXPECT_EQ(g.currentColumn, 1);  // the current cell kept on screen
}

TEST_F(GridWindow, ShiftWithPageKeysSelectsFromTheAnchorToTheCellTheScrollMoved) {
  open(110);
  grid::GridRecord& g = record(1117);
  const int v = g.visibleRows;
  KeyStroke page_down;
  page_down.vk = 34;
  page_down.modifiers.shift = true;
  KeyStroke page_up = page_down;
  page_up.vk = 33;
  struct Step {
    KeyStroke key;
    int first;    // the first row in view afterwards
    int current;  // the current row, which the selection reaches from row 0
  };
  const Step steps[] = {
      {page_down, v, v},              // off the top: the new first row
      {page_down, 2 * v, 2 * v},
      {page_up, v, 2 * v - 1},        // off the bottom: the new last row
  };
  pt::inject_now(110, pt::at_cell(pt::click(1117), 1, 1));
  for (const Step& s : steps) {
    pt::inject_now(110, pt::press_key(1117, s.key));
    settle();
    EXPECT_EQ(g.firstVisibleRow, s.first);
    EXPECT_EQ(g.currentRow, s.current);
    EXPECT_EQ(std::vector<int>({g.selectionLeftColumn, g.selectionTopRow, g.selectionRightColumn, g.selectionBottomRow}),
              std::vector<int>({0, 0, 0, s.current}));
    EXPECT_EQ(g.anchorRow, 0);
  }
  // Without Shift the scroll keeps the selection and drops nothing else.
  pt::inject_now(110, pt::press_key(1117, 34));
  settle();
  EXPECT_EQ(g.selectionBottomRow, 2 * v - 1);
}

TEST_F(GridWindow, FocusFromOutsideIsReportedEvenInAQuietMoveAndReopensTheCurrentEditor) {
  open(110);
  grid::GridRecord& g = record(1117);
  dialogs::DialogRecord& d = record_of(110);
  platform::GridInput entry;
  entry.kind = platform::GridInputKind::focus_in;
  {
    grid::FlagScope quiet(grid::grid_flags().suppressFocusNotify, true);
    d.eventField = 0;
    (void)grid::GridInput(g, entry);
    EXPECT_EQ(d.eventField, 0);  // the grid's own quiet move within the grid
    entry.value = 1;
    (void)grid::GridInput(g, entry);
    EXPECT_EQ(d.eventField, 1117);  // the focus came from outside: the cell is reported
  }
  EXPECT_FALSE(grid::grid_flags().focusFromOutside);  // only while the entry is handled
  // A program move into the grid from the OK button goes through the grid: nothing reported.
  platform::set_focus(field_of(110, 1));
  settle();
  d.eventField = 0;
  grid::WGridSetCell(1117, 1, 2);
  settle();
  EXPECT_TRUE(platform::grid_has_focus(field(1117)));
  EXPECT_EQ(d.eventField, 0);
  // Inside the grid a move to the current cell leaves its editor alone; from outside it
  // stores the typed text and reopens the editor on the stored value.
  grid::WGridSetCell(1117, 1, 1);
  platform::GridInput typed;
  typed.kind = platform::GridInputKind::editor_edited;
  typed.text = "42";
  (void)grid::GridInput(g, typed);
  EXPECT_TRUE(grid::GridWindowMoveTo(g, 0, 0, false, false));
  EXPECT_TRUE(g.editor.modified);
  {
    grid::FlagScope outside(grid::grid_flags().focusFromOutside, true);
    EXPECT_TRUE(grid::GridWindowMoveTo(g, 0, 0, false, false));
  }
  EXPECT_FALSE(g.editor.modified);
  EXPECT_DOUBLE_EQ(value(1117, 1, 1), 42.0);
}

}  // namespace

namespace {

// The Delete key clears the selected block's cells in the columns that go to the clipboard
// only: a column kept off it keeps its cells, as copy and paste leave it alone.
TEST_F(GridWindow, DeletingABlockClearsOnlyTheColumnsOfTheClipboard) {
  open(110);
  grid::GridRecord& g = record(1117);
  for (int r = 1; r <= 2; ++r) {
    grid::WGridPutCellDouble(1117, 1, r, r + 0.5);
    grid::WGridPutCellString(1117, 2, r, "clay");
  }
  ASSERT_EQ(grid::GridColumnFlagsSet(g, 0, grid::column_flag::all & ~grid::column_flag::clipboard), 0);
  ASSERT_EQ(grid::GridCurrentCellSet(g, 0, 5, -1), 0);
  ASSERT_EQ(grid::GridSelectionSet(g, 0, 0, 1, 1), 0);
  pt::key_click(field(1117), pt::KeyStroke{46, {}, false});  // Delete
  settle();
  EXPECT_FALSE(g.has_selection()) << "the block was deleted";
  EXPECT_EQ(value(1117, 1, 1), 1.5);
  EXPECT_EQ(value(1117, 1, 2), 2.5);
  EXPECT_EQ(cell_text(1117, 2, 1), "");
  EXPECT_EQ(cell_text(1117, 2, 2), "");
}

// The dialogs' read-back of a grid changes with a cell's value, the open editor's included, and
// stays the same when a cell is typed again as it shows, or in another spelling of that number.
TEST_F(GridWindow, AGridsReadBackFollowsItsCellsValues) {
  open(110);
  grid::WGridPutCellDouble(1117, 1, 1, 12.3456);
  grid::WGridPutCellString(1117, 2, 1, "Clay");
  const auto read_back = [] {
    std::string out;
    dialogs::GridReadBack(field(1117), out);
    return out;
  };
  const std::string first = read_back();
  ASSERT_FALSE(first.empty());
  grid::GridRecord& g = record(1117);
  ASSERT_EQ(grid::GridCurrentCellSet(g, 0, 0, -1), 0);
  ASSERT_TRUE(g.editor.open);
  EXPECT_EQ(read_back(), first);
  const std::string shown = g.editor.text;
  ASSERT_EQ(shown, "12.35");
  for (const auto& [typed, same] : {std::pair{"12.35", true}, std::pair{"12.350", true}, std::pair{"+1.235E+01", true},
                                     std::pair{"12.3456", false}, std::pair{"12.36", false}}) {
    g.editor.text = typed;
    g.editor.modified = true;
    EXPECT_EQ(read_back() == first, same) << typed;
  }
  g.editor.text = shown;
  EXPECT_EQ(read_back(), first);
  // Committed by a move, and then with the editor elsewhere.
  ASSERT_EQ(grid::GridCurrentCellSet(g, 1, 0, -1), 0);
  EXPECT_EQ(read_back(), first);
  grid::WGridPutCellDouble(1117, 1, 1, 12.3457);
  EXPECT_NE(read_back(), first);
  grid::WGridPutCellDouble(1117, 1, 1, 12.3456);
  EXPECT_EQ(read_back(), first);
  grid::WGridPutCellString(1117, 2, 1, "Sand");
  EXPECT_NE(read_back(), first);
}

// A number the program put, now outside the column's range, is not refused while the editor's
// text writes it, as the put left it or in another spelling, typed again or not; another number
// outside the range, or a text that is no number, is.
TEST_F(GridWindow, TheEditorCheckTakesATextWritingTheNumberPut) {
  open(110);
  grid::WGridPutCellDouble(1117, 1, 1, 50.0);
  grid::GridRecord& g = record(1117);
  ASSERT_EQ(grid::GridColumnRangeSet(g, 0, 0.0, 10.0), 0);
  ASSERT_EQ(grid::GridCurrentCellSet(g, 0, 0, -1), 0);
  const std::string shown = g.editor.text;
  ASSERT_EQ(shown, "50.00");
  for (const auto& [typed, refused] : {std::pair{shown.c_str(), 0}, std::pair{"50", 0}, std::pair{"+050.000", 0},
                                       std::pair{"5.0E+01", 0}, std::pair{"50.01", 1}, std::pair{"1.2.3", 1},
                                       std::pair{"5", 0}}) {
    g.editor.text = typed;
    g.editor.modified = true;
    EXPECT_EQ(grid::GridEditorValidate(g), refused) << typed;
  }
}

}  // namespace
