#pragma once
// Sorting a grid's rows by one column, in place in the cell store: whole rows move, and by
// option their row labels, the texts of button-like cells and the sort column's colours.

#include <optional>

#include "grid/record.h"

namespace grid {

// Options of WGridSort (bit values, combinable).
namespace sort_option {
inline constexpr int descending = 1;
inline constexpr int ignore_case = 2;         // texts compare upper-cased (a-z only)
inline constexpr int move_row_labels = 4;     // only in a grid that shows row labels
inline constexpr int move_button_texts = 8;   // and button/radio columns compare by text
inline constexpr int move_colours = 16;       // the sort column's colours (string and numbers)
}  // namespace sort_option

// grid: a grid field of the current dialog, or 0 for the current grid editor's grid. column,
// firstRow and lastRow count from 1; the rows default to the whole grid. Reports 1005, 1006 or
// 1017 (column outside the grid or not sortable, or a row bound outside 1..rowCount when
// firstRow <= lastRow) under "WGridSort" and then changes nothing; firstRow > lastRow changes
// nothing silently.
void WGridSort(int grid, int column, std::optional<int> options = std::nullopt,
               std::optional<int> firstRow = std::nullopt, std::optional<int> lastRow = std::nullopt);

// The sort on a record, its arguments already defaulted: 0 or 1017, reporting nothing.
[[nodiscard]] int grid_sort(GridRecord& g, int column, int options, int firstRow, int lastRow);

}  // namespace grid
