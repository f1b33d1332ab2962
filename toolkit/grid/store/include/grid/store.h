#pragma once
// The cell store: reading, storing, clearing, colouring, locking and moving cells, labels,
// column building and the texts cells show. Operations take the grid's record and 0-based
// column and row numbers; those that validate return 1017 for a cell outside the grid, the
// others rely on their caller (the public routines test first). Statuses are returned, never
// reported: the public routines report them.

#include <string>
#include <string_view>
#include <vector>

#include "grid/record.h"
#include "services/numeric_fields.h"

namespace grid {

// The kind of number a number column's cells hold, as its editor reads and filters them.
[[nodiscard]] services::NumberKind column_number_kind(int type);

// What the window side does for the store. The defaults keep the records only, as a grid
// without a window behaves; the window layer installs its own at start-up.
class GridView {
 public:
  virtual ~GridView() = default;
  // GridWindowSelectionClear: drops the selection and the anchor (a shown grid repaints and
  // may post its selection event).
  virtual void selection_clear(GridRecord& g);
  // GridWindowSelectionSet.
  virtual void selection_set(GridRecord& g, int left, int top, int right, int bottom);
  // GridInvalidateCell: a cell's look changed.
  virtual void invalidate_cell(GridRecord& g, int column, int row);
  // Everything may have changed (columns rebuilt, colours of a column, a batch ended).
  virtual void invalidate_all(GridRecord& g);
  // Only the cells' look changed (colours, formats, headings): the layout stands as it is.
  virtual void repaint_cells(GridRecord& g);
  // The editor's state changed in the record: the window shows it.
  virtual void editor_changed(GridRecord& g);
  // GridWindowRowsSet: a new row count (within the capacity).
  virtual void rows_set(GridRecord& g, int rows);
  // GridWindowCurrentCellSet: 0 or 1017.
  virtual int current_cell_set(GridRecord& g, int column, int row, int caret);
  // A row label changed.
  virtual void row_label_changed(GridRecord& g, int row);
};
[[nodiscard]] GridView& grid_view();
// Installs the window side's view (null: the record-only default).
void grid_view_set(GridView* view);
// The store's globals back to their values at load (the record-only view, no batch, no
// closed editor's values); the resolver the window side installed stays.
void grid_store_reset();

// GridUpdateBegin / GridUpdateEnd: one repaint for a batch of changes.
void GridUpdateBegin(GridRecord& g);
void GridUpdateEnd(GridRecord& g);
[[nodiscard]] bool immediate_repaint();

// ---- columns and their definitions ----

// The column-definition dialog as descriptors: one per control in template order, from the
// dialog's template and extension block. pixelsPer4Units converts widths; false when there is
// no such template.
[[nodiscard]] bool column_definitions_read(int dialogId, int pixelsPer4Units,
                                           std::vector<ColumnTemplate>& out);
// The column type a definition control gives (0 for other controls).
[[nodiscard]] int column_type_of(const ColumnTemplate& t);

// Builds columnCount columns of rowCapacity rows from the definitions: column j takes
// ordinals[j] (1-based, below 1 the first) or the j-th definition, widths[j] in dialog units
// (pixelsPer4Units x width / 4) or the control's own width. Returns false (1018) when storage
// cannot be had or a column names no definition; the grid then has no columns.
[[nodiscard]] bool GridColumnsBuild(GridRecord& g, const std::vector<ColumnTemplate>& definitions,
                                    const std::vector<int>* ordinals, const std::vector<int>* widths,
                                    int pixelsPer4Units);
// GridColumnsRebuild (Algorithm 11) on the record: 0 or 1018.
[[nodiscard]] int GridColumnsRebuild(GridRecord& g, int count, const std::vector<ColumnTemplate>& definitions,
                                     const std::vector<int>& ordinals, const std::vector<int>* widths,
                                     int pixelsPer4Units);
// Row labels for rowCapacity rows: numbered (numbered rows), none, or the given texts.
void GridRowLabelsBuild(GridRecord& g, const std::vector<std::string>& labels);

[[nodiscard]] int GridColumnTypeAt(const GridRecord& g, int column);
[[nodiscard]] std::string GridColumnFormat(const GridRecord& g, int column);
[[nodiscard]] int GridValueInRange(const GridRecord& g, int column, double value);
[[nodiscard]] int GridColumnTextBuffer(const GridRecord& g, int column);
// 0 left, 1 centre, 2 right.
[[nodiscard]] int GridColumnAlignment(const GridRecord& g, int column);
// 1 upper case, 2 lower case, 0 none.
[[nodiscard]] int GridColumnCase(const GridRecord& g, int column);

// ---- cells ----

void GridCellStore(GridRecord& g, int column, int row, double value, std::string_view text,
                   std::string_view format);
[[nodiscard]] std::string GridCellText(const GridRecord& g, int column, int row);
// The value and whether it is undefined (only numeric and string cells give one).
void GridCellValue(const GridRecord& g, int column, int row, double& value, bool& undefined);
// Mode 0 keeps a menu cell's option, mode 2 gives it the first.
void GridCellClear(GridRecord& g, int column, int row, int menuMode);
[[nodiscard]] int GridCellTextLength(const GridRecord& g, int column, int row);
void GridCheckSet(GridRecord& g, int column, int row, int state);
[[nodiscard]] int GridCheckGet(const GridRecord& g, int column, int row);
void GridOptionSet(GridRecord& g, int column, int row, int option);
[[nodiscard]] int GridOptionGet(const GridRecord& g, int column, int row);
// The option'th item (1-based) of a menu column; empty beyond the list.
[[nodiscard]] std::string GridOptionText(const GridRecord& g, int column, int option);
[[nodiscard]] int GridOptionMatch(GridRecord& g, int column, int row, std::string_view text);
// Algorithm 9: the option list of a menu column replaced.
void GridOptionListReset(GridRecord& g, int column);
void GridOptionListAdd(GridRecord& g, int column, std::string_view text);
// What every cell reads back as a dialog's reading of it would: the row and column counts,
// then column by column each numeric cell's value (its 8 bytes, an open editor's included) or
// a mark for none, each string or button cell's text, each check box's state, radio button's
// selection and menu's option. Two read-backs are equal when nothing a reading sees differs.
void GridCellsReadBack(const GridRecord& g, std::string& out);
[[nodiscard]] int GridRadioGet(const GridRecord& g, int column);  // 1-based
void GridRadioSet(GridRecord& g, int column, int row);
void GridRadioRowSet(GridRecord& g, int column, int row);
void GridCellLockSet(GridRecord& g, int column, int row, int state);
[[nodiscard]] int GridCellLockGet(const GridRecord& g, int column, int row);
void GridCellLockCopy(GridRecord& g, int column, int fromRow, int toRow);
[[nodiscard]] int GridCellColourSet(GridRecord& g, int column, int row, int text, int background);
void GridCellColours(const GridRecord& g, int column, int row, int& text, int& background);
[[nodiscard]] int GridColumnColourSet(GridRecord& g, int column, int text, int background);
void GridLineColourSet(GridRecord& g, int colour);
void GridRowLabelSet(GridRecord& g, int row, std::string_view text);
[[nodiscard]] std::string GridRowLabelGet(const GridRecord& g, int row);
void GridColumnLabelSet(GridRecord& g, int column, std::string_view text);
[[nodiscard]] std::string GridColumnLabelGet(const GridRecord& g, int column);
void GridLabelInfo(const GridRecord& g, int& hasHeader, int& rowLabelWidth);
void GridRowCountSet(GridRecord& g, int rows);
[[nodiscard]] int GridCurrentCellSet(GridRecord& g, int column, int row, int caret);

// Operations no public routine reaches.
void GridCellsClearAll(GridRecord& g);
void GridSelectionClear(GridRecord& g);
[[nodiscard]] int GridColumnFlagsSet(GridRecord& g, int column, int flags);
[[nodiscard]] int GridColumnRangeSet(GridRecord& g, int column, double minimum, double maximum);
[[nodiscard]] int GridColumnStepSet(GridRecord& g, int column, double smallStep, double largeStep);
[[nodiscard]] int GridSelectionSet(GridRecord& g, int left, int top, int right, int bottom);

// GridClearCells: every cell emptied (radio selections and labels stay).
void GridClearCells(GridRecord& g, int resetMenus);

// Algorithm 10 on 0-based rows; count already tested (>= 1) and row valid.
void GridRowsInsert(GridRecord& g, int row, int count, bool grow, bool labels);
void GridRowsDelete(GridRecord& g, int row, int count, bool labels);
// The last count rows emptied (deleting without shrinking).
void GridRowsEmpty(GridRecord& g, int from, bool labels);

// ---- texts cells show ----

// Mode 0 the clipboard form, 1 the glyph form of printing, 2 the painting form.
[[nodiscard]] std::string GridCellDisplayText(const GridRecord& g, int column, int row, int mode);
// 1 when no cell of the selected block is locked and the grid is not read-only.
[[nodiscard]] int GridSelectionEditable(const GridRecord& g);

// ---- the in-cell editor's state ----

void CellEditorOpen(GridRecord& g);
void CellEditorLoad(GridRecord& g);
void CellEditorCommit(GridRecord& g);
void CellEditorClose(GridRecord& g, bool store);
// One step of a spin column's arrows on the open editor (delta +1/-1 the column's small step,
// +5/-5 its large one); false when nothing stepped (no spin column, read-only, bad delta).
[[nodiscard]] bool CellEditorSpin(GridRecord& g, int delta);
void CellEditorReadOnlySet(GridRecord& g, bool readOnly);

}  // namespace grid

namespace dialogs {
struct GridLine;
}

namespace grid {

// Defines a grid from its [Grids] line (GridDefineFromExtension without the window): sizes,
// row labels and the columns from the column-definition dialog. A grid already defined only
// takes new counts, held to the storage it has. False when the definition fails (the window
// side then destroys the grid field).
[[nodiscard]] bool GridDefine(GridRecord& g, const dialogs::GridLine& line, int pixelsPer4Units);

}  // namespace grid
