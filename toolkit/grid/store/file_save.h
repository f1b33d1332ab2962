#pragma once
// Replacing a file with what the grid writes, as the grid's file routines report it.

#include <functional>
#include <optional>
#include <string_view>

#include "grid/files.h"

namespace grid {

// Writes the named file (trailing blanks dropped) through write, which returns 0 or an errno,
// atomically. 0; 1 when the file cannot be made (a blank name or one holding a zero byte, a
// folder, no permission, no such folder); 2 when writing it fails. The system's reason is left
// for the report.
[[nodiscard]] int grid_file_replace(std::string_view fileName, const std::function<int(int fd)>& write);

// The rectangle a file routine writes: its 1-based arguments defaulted and clamped to the grid.
[[nodiscard]] GridRange grid_file_range(const GridRecord& g, std::optional<int> firstColumn,
                                        std::optional<int> lastColumn, std::optional<int> firstRow,
                                        std::optional<int> lastRow);

}  // namespace grid
