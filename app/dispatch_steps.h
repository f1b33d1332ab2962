#pragma once
// The steps of the main program's rows that need its state: calling the routines of the other
// parts through the entry table, and the ground profile redrawn after a change. The plain dialog
// steps are the dispatch core's; the refresh after an input change is the input view's.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "dispatch/steps.h"

namespace app::steps {

using dispatch::steps::hide;
using dispatch::steps::menu_item;
using dispatch::steps::select;
using dispatch::steps::show;

// A named routine of another part (nothing until that part fills its row).
std::int32_t call(std::string_view routine, std::initializer_list<std::int32_t> arguments = {});
// The ground profile redrawn from the program's state, no layer highlighted.
void redraw_profile();
[[nodiscard]] std::int32_t unit_system();

}  // namespace app::steps
