#pragma once
// The names by which the results window's rows, still in app/, reach the design, settlement and
// report views, with the copies of the views' display state that those rows keep (the curve
// grids' row counts, the design-action boxes, the sections shown). It goes, whole, when those
// rows call the views' functions directly and read the display state itself.

#include <cstdint>

#include "dispatch/program_state.h"

namespace app {

// The argument of UPDATEAFCURVEDIALOG for a redraw a repaint started: no box.
inline constexpr std::int32_t kRepaintRedraw = 1;

// Whether the project's results may be shown in the node curve windows; otherwise the results
// guard's box (results_settlement::settlement_results_ready).
bool node_curve_results_ready();

void register_view_names_bridge(dispatch::ProgramState& state);

}  // namespace app
