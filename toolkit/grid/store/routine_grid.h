#pragma once
// The first steps every public grid routine shares, for the routines of the store's files.

#include <string_view>

#include "grid/record.h"

namespace grid {

// Reports a non-zero status under the routine's name.
void report(int s, std::string_view routine);
// The grid of an identifier (1005 without a current dialog unless it is 0, 1006 without a
// grid), or null after the report.
[[nodiscard]] GridRecord* grid_for(int grid, std::string_view routine);

}  // namespace grid
