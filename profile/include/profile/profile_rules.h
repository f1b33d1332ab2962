#pragma once
// The arithmetic of the ground profile that decides its frame and its elevation scale, in the
// single precision the drawing keeps. Each rule takes its inputs as arguments so that a test
// calls it with a few local values.

#include <cstdint>

namespace profile {

// Depth range D: the layer total T, the CPT reach C (testing top distance plus the depth of the
// last point) and the pile head depth against the maximum pile length L. The sum is taken in
// double precision and then narrowed.
[[nodiscard]] float depth_range(double layer_total, double cpt_reach, double head_depth,
                                double max_pile_length);

// Minor tick interval s of the elevation scale, from t = D / 100.
[[nodiscard]] float tick_interval(float depth_range);

// Whether the ground elevation G lies on the grid of interval k.
[[nodiscard]] bool on_tick_grid(float ground, float k);

// Number of ticks n(k) over the depth range; never above limit (the rows a target can show), so
// a huge range from a file cannot make a repaint draw without end. 0 for a range or interval
// that is not a finite positive number.
[[nodiscard]] std::int32_t tick_count(float ground, float depth_range, float k, std::int32_t limit);

// Elevation y(j) of tick j (1-based): tick 1 is the first multiple of k at or below G, one
// interval below G when G is negative and a multiple of k.
[[nodiscard]] float tick_elevation(float ground, float k, std::int32_t j);

}  // namespace profile
