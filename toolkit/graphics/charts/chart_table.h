#pragma once
// The value-table label row that the scale drawing hands over to in its table-label mode.

#include <span>
#include <string_view>

namespace graphics {

// Labels of the columns (axis 1: a row above the table for position 2, below it for 1) or
// of the rows (axis 2: a column right of it for position 2, left for 1), in units 0..1
// over the graphics area, as the scale drawing sets them.
void table_labels_draw(std::span<const std::string_view> labels, int position, int axis);

}  // namespace graphics
