#pragma once
// Resistance over depth of one pile section: the shaft table for every toe position, the base
// resistance of every node taken as the toe with its end-bearing zone mean, the forces for
// every pile length, the self weight, and the equivalent diameters. All SI. The routines take
// a checked input (section_run.h); with N outside 1..500 they write nothing.

#include <cstdint>
#include <functional>

#include "capacity/point_routines.h"
#include "capacity/section_data.h"
#include "capacity/status.h"

namespace capacity {

// Runs part(0) .. part(count - 1), each once, on threads it already has as well as the calling
// one, and returns when every part is done.
using PartRunner = std::function<void(int count, const std::function<void(int)>& part)>;

// GETUNITFSULS: fs(j, i) for every node j and toe index i, and each node's text of its deepest
// toe position. Every node's text starts as "No Results", so a number without a case never
// shows another node's calculation. `point` is the shaft routine (tests pass their own); it must
// depend on its arguments only, as nodes are computed on `threads` threads (0: as many as the
// machine has for large tables, else 1), never more than max_threads when that is set. With a
// runner the columns go to it in parts, when more than one thread would compute them, instead of
// threads started for the table. Only the texts that are kept are composed, on the calling thread.
void GETUNITFSULS(const SectionInput& input, const SectionNodeData& nodes, SectionResistance& out,
                  ShaftPointFn point = CALCULATEPOINTSKINFRICTIONULS, unsigned threads = 0,
                  unsigned max_threads = 0, const PartRunner* runner = nullptr);

// GETUNITFBULS: base forces and unit resistances of every node taken as the toe, their means
// over the end-bearing zone of n_above and n_below nodes (clamped to 0..N) and the base texts.
void GETUNITFBULS(const SectionInput& input, const SectionNodeData& nodes, double GROSSAREA,
                  double NETAREA, SectionResistance& out,
                  BasePointFn point = CALCULATEPOINTENDBEARINGULS);

// GETTOTALULSFSFB: Qs, Qb and the segment forces of the longest pile, from the shaft table
// and the base forces already in `out`. perimeter from PILESECTIONPROPERTIES.
void GETTOTALULSFSFB(const SectionInput& input, double perimeter, SectionResistance& out);

// CALCULATEPILESELFWEIGHT: the weight of the pile down to every node, less buoyancy for the
// part of the pile below the water table. A section with no soil layers is refused.
[[nodiscard]] Status CALCULATEPILESELFWEIGHT(const SectionInput& input, SectionResistance& out);

// GETPILESECTIONEQUIVALENTDIAMETER: the perimeter- and area-equivalent diameters, 0 for a
// type outside 1..6.
void GETPILESECTIONEQUIVALENTDIAMETER(std::int32_t SECTIONTYPE, double d1, double d2, double d3,
                                      double d4, double& perimeter_diameter, double& area_diameter);

// The end-bearing zone in nodes from a distance: the integer part of distance x N / Lmax, a
// node on the zone's end counted (model::depth_order), clamped to 0..N (a negative distance
// gives no node; NaN gives 0).
std::int32_t zone_nodes(double distance, std::int32_t N, double Lmax);

}  // namespace capacity
