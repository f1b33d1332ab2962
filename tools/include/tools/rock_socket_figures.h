#pragma once
// The rock-socket tool's figures for the lateral bearing methods in picture 1710 of its
// window's dialog 277: the input figure and the results figure, whose left half and input
// text block are the input figure's. Each acts only once dialog 277 is loaded.

#include <array>

#include "resources/names/tools.h"
#include "tools_calc/rock_socket.h"
#include "tools_calc/tool_inputs.h"

namespace tools {

inline constexpr int kRockSocketDialog = res::tools::rock_socket_tool_dialog;
inline constexpr int kRockSocketPicture = res::tools::rock_socket_picture;

void DRAWROCKSOCKET(const tools_calc::RockSocketInput& in);
void DRAWROCKSOCKETRESULTS(const tools_calc::RockSocketInput& in,
                           const tools_calc::RockSocketResult& result);

// The earlier short-pile schematic, its loads marked as positive directions, in the left half of
// picture 1710 (the right half stays as it was, the proportion rule untouched): the lateral
// force pointing right with its label left of the pile (1), or pointing left with its label
// right of it (2). Nothing calls them.
void DRAWSHORTPILE1();
void DRAWSHORTPILE2();

}  // namespace tools

namespace tools {

// The planar discontinuity figures' fourteen values, by position: D, qu, H, BM, qu again, ds,
// θ, β, c's, γs, γr, φs, φr, and last the factor copy (input figures) or m (results figures).
using PlanarValues = std::array<double, 14>;

// The values of the record in that order, the last being its figure copy of the factor.
PlanarValues planar_values(const tools_calc::RockSocketInput& in);

// The input figures of the specified dip angle (3) and the searched one (4); the first also
// reads the record's factor and standard.
void DRAWSHORTPILE3(const tools_calc::RockSocketInput& in, const PlanarValues& v);
void DRAWSHORTPILE4(const tools_calc::RockSocketInput& in, const PlanarValues& v);
// Their results figures: the same left half, the outputs of the record's result on the right.
void DRAWSHORTPILE3RESULTS(const tools_calc::RockSocketInput& in,
                           const tools_calc::RockSocketResult& result, const PlanarValues& v);
void DRAWSHORTPILE4RESULTS(const tools_calc::RockSocketInput& in,
                           const tools_calc::RockSocketResult& result, const PlanarValues& v);

}  // namespace tools
