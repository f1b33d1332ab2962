// A grid defined from its [Grids] line.

#include <algorithm>
#include <new>

#include "dialogs/grid_line.h"
#include "grid/store.h"

namespace grid {

// Builds a grid's storage on the first call and adjusts it on later ones. The first call checks
// the line, reads the column definitions, builds row labels and columns, and sets defined after
// both builds have succeeded, then opens the editor. Later calls keep the storage and clamp the
// counts to it: with a rowCapacity of 10, a line asking for 25 rows gives 10.
bool GridDefine(GridRecord& g, const dialogs::GridLine& line, int pixelsPer4Units) {
  if (g.defined != 0) {
    // Counts beyond the storage built would run past it.
    g.rowCount = std::clamp(line.rows, 1, std::max(1, g.rowCapacity));
    g.columnCount = std::clamp(line.columns, 1, std::max(1, static_cast<int>(g.columns.size())));
    g.rowLabelWindowCount = g.rowsInView = std::min(g.rowCount, g.visibleRows + 1);
    if (g.currentRow >= g.rowCount || g.currentColumn >= g.columnCount) {
      // The editor stores into the cell that currentRow and currentColumn name, so it has to close
      // before they move.
      CellEditorClose(g, true);
      g.currentRow = std::min(g.currentRow, g.rowCount - 1);
      g.currentColumn = std::min(g.currentColumn, g.columnCount - 1);
      CellEditorOpen(g);
    }
    return true;
  }
  if (line.columns < 1 || line.rows < 1 || line.rows > dialogs::kGridLineMaxRows) return false;
  std::vector<ColumnTemplate> definitions;
  if (!column_definitions_read(line.dialogId, pixelsPer4Units, definitions)) return false;
  g.rowCount = g.rowCapacity = line.rows;
  g.columnCount = g.columnDefinitionCount = line.columns;
  g.rowLabelWindowCount = g.rowsInView = std::min(g.rowCount, g.visibleRows + 1);
  try {
    if (g.has_row_labels()) {
      g.rowLabelWidth = pixelsPer4Units * line.labelWidth / 4;
      GridRowLabelsBuild(g, line.labels);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!GridColumnsBuild(g, definitions, nullptr, nullptr, pixelsPer4Units)) return false;
  g.columnDialogId = line.dialogId;
  g.lineColour = 0;
  g.defined = 1;
  CellEditorOpen(g);
  return true;
}

}  // namespace grid
