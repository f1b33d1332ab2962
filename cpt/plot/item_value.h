#pragma once
// The value of one plot item at one point, before it is rounded to single precision: the data
// table shows the same quantities in double precision.

#include <cstdint>

#include "capacity/cpt_interpretation.h"

namespace cpt {

// Items 1 to 55 and 57 to 65 at point i (1 .. the working arrays' points) in the unit system;
// 0 for item 56 (a sum over points) and items outside 1 to 65.
double plot_item_value(const capacity::CptWork& work, std::int32_t item, int i, std::int32_t unit_system);

}  // namespace cpt
