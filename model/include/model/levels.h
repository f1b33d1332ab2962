#pragma once
// Where a depth lies against a level: a layer's top or bottom, the water table, a CPT point's
// depth, the end of an end-bearing zone or of a pile segment. Every place of the analysis that
// takes a record by a depth asks here, and each keeps the side its own rule gives a depth on the
// level.

#include <cmath>
#include <compare>

namespace model {

// Departure: the plain rule compares a depth with a level exactly. A level typed, summed from
// thicknesses or converted from the other unit system comes back some units in the last place
// off (layers 0.8 and 2.1 m thick put the second bottom at 2.8999999999999995 m), and the exact
// test then moves a node on that level into the record on the other side, on one road and not
// on another. Within this distance a depth is on the level: far below any length a user types,
// far above rounding noise. The analysis compares in metres; the results views and the earlier
// input check compare in the project's unit, where the same distance in feet is as far from both.
inline constexpr double kLevelTolerance = 1e-9;

// The depth against the level: less (above it, shallower), equivalent (on it), greater (below
// it, deeper); unordered when either is not a number, so that every test of it fails as the
// exact comparison's does.
[[nodiscard]] inline std::partial_ordering depth_order(double depth, double level) {
  if (depth == level) return std::partial_ordering::equivalent;  // equal infinities among them
  const double gap = depth - level;
  if (std::fabs(gap) <= kLevelTolerance) return std::partial_ordering::equivalent;
  return gap <=> 0.0;
}

}  // namespace model
