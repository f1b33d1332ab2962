// The record-only view: what a grid without a window does where the window side would repaint,
// scroll and post; and the batching switch.

#include <algorithm>

#include "grid/store.h"
#include "state.h"

namespace grid {
namespace {

// The record-only view keeps nothing of its own: one shared instance serves every grid.
GridView g_default_view;

}  // namespace

namespace detail {

// The static is built on the first call, so it is ready whichever caller comes first.
StoreState& store_state() {
  static StoreState state;
  return state;
}

}  // namespace detail

// Also drops the installed view, so a window view must be set again through grid_view_set
// afterwards.
void grid_store_reset() {
  detail::StoreState& s = detail::store_state();
  const GridResolver resolver = s.resolver;
  s = detail::StoreState{};
  s.resolver = resolver;
}

GridView& grid_view() {
  GridView* view = detail::store_state().view;
  return view != nullptr ? *view : g_default_view;
}
// Only the pointer is kept: the view must outlive its use, and null brings back the record-only
// view.
void grid_view_set(GridView* view) { detail::store_state().view = view; }

void GridView::selection_clear(GridRecord& g) {
  g.selectionTopRow = g.selectionBottomRow = g.selectionLeftColumn = g.selectionRightColumn = -1;
  g.anchorColumn = g.anchorRow = -1;
}

void GridView::selection_set(GridRecord& g, int left, int top, int right, int bottom) {
  g.selectionLeftColumn = left;
  g.selectionTopRow = top;
  g.selectionRightColumn = right;
  g.selectionBottomRow = bottom;
}

void GridView::invalidate_cell(GridRecord&, int, int) {}
void GridView::invalidate_all(GridRecord&) {}
void GridView::repaint_cells(GridRecord&) {}
void GridView::editor_changed(GridRecord&) {}
void GridView::row_label_changed(GridRecord&, int) {}

void GridView::rows_set(GridRecord& g, int rows) {
  selection_clear(g);
  // The edit is stored while its row still counts as part of the grid.
  CellEditorCommit(g);
  g.rowCount = rows;
  if (g.currentRow >= rows) {
    CellEditorClose(g, true);
    g.currentRow = rows - 1;
    CellEditorOpen(g);
  }
  // With 20 visible rows from row 90 and a new count of 100, the first visible row becomes 80.
  if (g.firstVisibleRow + g.visibleRows > rows) g.firstVisibleRow = std::max(0, rows - g.visibleRows);
  g.scrollScale = 1;
  // Halves until 65536 or less: 200000 rows take two halvings, giving a scale of 4.
  for (int n = rows; n > 65536; n /= 2) g.scrollScale *= 2;
}

int GridView::current_cell_set(GridRecord& g, int column, int row, int) {
  if (column < 0 || column >= g.columnCount || row < 0 || row >= g.rowCount) return 1017;
  selection_clear(g);
  // Scrolls just far enough: with 10 rows visible from 0, row 25 makes 16 the first.
  if (row < g.firstVisibleRow) g.firstVisibleRow = row;
  else if (g.visibleRows > 0 && row >= g.firstVisibleRow + g.visibleRows) g.firstVisibleRow = row - g.visibleRows + 1;
  if (!g.is_current(column, row) || !g.editor.open) {
    // Closed before the current cell changes, so the edit belongs to the old cell.
    CellEditorClose(g, true);
    g.currentColumn = column;
    g.currentRow = row;
    CellEditorOpen(g);
  }
  return 0;
}

// One flag for all grids, not a count: the first GridUpdateEnd ends the batch, however many begins
// came before.
void GridUpdateBegin(GridRecord&) { detail::store_state().immediate = false; }

void GridUpdateEnd(GridRecord& g) {
  // Set before the call below, since the window view's invalidate_all does nothing while the flag
  // is off.
  detail::store_state().immediate = true;
  grid_view().invalidate_all(g);
}

bool immediate_repaint() { return detail::store_state().immediate; }

}  // namespace grid
