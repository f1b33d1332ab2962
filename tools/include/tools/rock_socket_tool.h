#pragma once
// The rock-socket lateral capacity tool: its input and result records and the run of the chosen
// method, drawn into the picture of its window's dialog 277.

#include "tools_calc/rock_socket.h"
#include "tools_calc/tool_inputs.h"

namespace tools {

// The tool's inputs, program-wide, never part of the project; the last run's results.
tools_calc::RockSocketInput& rock_socket_input();
tools_calc::RockSocketResult& rock_socket_result();

// The input figure of the record's method (nothing for an unknown method).
void LOADSOCKETLAT();
// The method's calculation into the result record, then its results figure.
void RUNROCKSOCKET();

}  // namespace tools
