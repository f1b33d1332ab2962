#pragma once
// Finding a text in a grid's cells and replacing it in one cell. Rows and columns count from 0
// in the operations on a record, from 1 in WGridFind.

#include <optional>
#include <string_view>

#include "grid/record.h"

namespace grid {

// GridFindFlags.
namespace find_flag {
inline constexpr int from_current = 1;
inline constexpr int ignore_case = 2;
inline constexpr int numeric_columns = 4;
inline constexpr int by_rows = 8;
inline constexpr int backwards = 16;
}  // namespace find_flag

// The column's type and option bits, and the length of the buffer its cells are read into:
// 0 when the type is above highestType (or not a text or number column), the text buffer for a
// string column, 11 for integers, 50 for reals and doubles.
[[nodiscard]] int GridSearchColumnInfo(const GridRecord& g, int column, int highestType, int& type, int& options);
// The highest column type a search with these flags reads: 7 with numeric columns, else 4.
[[nodiscard]] constexpr int highest_searched_type(int flags) {
  return (flags & find_flag::numeric_columns) != 0 ? column_type::double_value : column_type::string;
}
// Which searchable columns the grid has: 0 none, 1 string only, 2 numeric only, 3 both.
[[nodiscard]] int grid_searchable_kinds(const GridRecord& g);

// The search of WGridFind on a record over the 0-based, already clipped range; makes the first
// matching cell current and answers whether there was one.
[[nodiscard]] bool grid_find(GridRecord& g, std::string_view text, int flags, int c1, int c2, int r1, int r2);

// Looks for text in the cells of a grid (see the record form) and makes the first match the
// current cell. found is false after an error (1005, 1006 reported as "WGridFind").
void WGridFind(int grid, std::string_view text, int flags, bool& found,
               std::optional<int> firstColumn = std::nullopt, std::optional<int> lastColumn = std::nullopt,
               std::optional<int> firstRow = std::nullopt, std::optional<int> lastRow = std::nullopt);

// Replaces every occurrence of find by replacement in the text of one cell (its own text only,
// never room behind it), cut at bufferLength; true when there was one. A number column keeps
// its cell when the result is no valid number in its range. A new text is stored as
// WGridPutCellString stores it, marking the grid changed.
[[nodiscard]] bool GridCellReplace(GridRecord& g, int type, int column, int row, int bufferLength,
                                   std::string_view find, std::string_view replacement, bool ignoreCase);

}  // namespace grid
