#pragma once
// The grid's form of the choice controls' rule (dialogs/shown_choices.h): a menu or tick cell
// filled from a stored value remembers the line it showed, and counts at a change and at the
// read-back only when it shows another line, so that a value the cell cannot show is kept
// through a look and an edit elsewhere.

#include <optional>

namespace grid {

// Cell (column, row) of grid field `grid` of the current dialog: a menu cell showing option
// `line`, a tick cell showing `ticked`.
void PutChoiceCellMenu(int grid, int column, int row, int line);
void PutChoiceCellTick(int grid, int column, int row, int ticked);
// The line a menu cell put by other means (a whole column's menu) shows now is remembered.
void ChoiceCellShown(int grid, int column, int row);

// The option a menu cell shows, or the tick of a tick cell, when it is another than the fill
// showed for row `filled_row` (the row itself when 0: a row moved up by a deletion is asked at
// the row it was filled at); none when it shows that line.
[[nodiscard]] std::optional<int> MovedChoiceCellMenu(int grid, int column, int row, int filled_row = 0);
[[nodiscard]] std::optional<int> MovedChoiceCellTick(int grid, int column, int row, int filled_row = 0);

}  // namespace grid
