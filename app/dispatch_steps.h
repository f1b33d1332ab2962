#pragma once
// The steps of the main program's rows that need its state: the ground profile redrawn after a
// change and the unit system. The plain dialog steps are the dispatch core's; the refresh after
// an input change is the input view's.

#include <cstdint>

#include "dispatch/steps.h"

namespace app::steps {

using dispatch::steps::hide;
using dispatch::steps::menu_item;
using dispatch::steps::select;
using dispatch::steps::show;

// The ground profile redrawn from the program's state, no layer highlighted.
void redraw_profile();
[[nodiscard]] std::int32_t unit_system();

}  // namespace app::steps
