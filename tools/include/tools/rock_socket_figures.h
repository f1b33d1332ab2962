#pragma once
// The rock-socket tool's figures for the lateral bearing methods in picture 1710 of its
// window's dialog 277: the input figure and the results figure, whose left half and input
// text block are the input figure's. Each acts only once dialog 277 is loaded.

#include "tools_calc/rock_socket.h"
#include "tools_calc/tool_inputs.h"

namespace tools {

inline constexpr int kRockSocketDialog = 277;
inline constexpr int kRockSocketPicture = 1710;

void DRAWROCKSOCKET(const tools_calc::RockSocketInput& in);
void DRAWROCKSOCKETRESULTS(const tools_calc::RockSocketInput& in,
                           const tools_calc::RockSocketResult& result);

}  // namespace tools
