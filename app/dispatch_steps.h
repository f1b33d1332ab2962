#pragma once
// The steps of the main program's rows that need its state: calling the routines of the other
// parts through the entry table, and the refresh of the input tree and the ground profile after
// an input change. The plain dialog steps are the dispatch core's.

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
void rebuild_tree();
// The ground profile redrawn, no layer highlighted.
void redraw_profile();
// The same after the input panel's older run, which leaves the profile empty.
void redraw_profile_run_variant();
// The project compared with its file, the result of which goes to the results toolbar.
void compare_with_file();
[[nodiscard]] std::int32_t unit_system();

}  // namespace app::steps
