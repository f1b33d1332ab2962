#pragma once
// Axis ranges of the capacity charts: the rounded range of five equal steps, the axis-end table
// (bands of fixed axis ends from 0), and the extremes they start from. Every output is finite
// and every axis has positive width, whatever the values hold (NaN, infinities, 1e308).

#include <array>
#include <span>

namespace results_values {

// Rounds [min, max] out to five equal steps of 1, 2, 2.5 or 5 times a power of ten, with a
// second pass when the first range ends below max. One value (min = max), and any span that
// is not a positive finite double, gives a unit step either side (a step of the values' own
// scale where a unit is lost in their spacing). lower < upper, both finite, always.
void COMPUTE_PLOT_RANGE_1D_NICE(double min, double max, double& lower, double& upper,
                                double& step);

// Six tick values; tick 0 is the left end of the axis and tick 5 its right end.
using Ticks = std::array<float, 6>;

// The axis-end table: the band whose upper bound is the first not below `top` (bands end at 1,
// 2.5, 5, 7.5, 10, 12.5, 15, 20, 30, 100, 250, 500, 750, 1000, then every multiple of 500),
// ticks 0 and five equal steps to the band's end. Anything up to 1, minus infinity included,
// and NaN and plus infinity give 0 to 1.
Ticks axis_end_ticks(float top);

// The extremes of the plotted values, finite values only (others are drawn as missing).
struct Extremes {
  float xmin = 0.0f;
  float xmax = 0.0f;
  float ymax = 0.0f;
  bool has_x = false;  // some x value is finite; a chart title shows numbers only then
  bool has_y = false;  // some y value is finite
};
Extremes finite_extremes(std::span<const float> x, std::span<const float> y);

// The x axis of the capacity-against-depth chart: one value v (all values within 1e-5) widens
// to 0.8 v .. 1.2 v (1.2 v .. 0.8 v below zero; products held at the largest float), all zero
// or no finite value to -1 .. 1; the range then goes through COMPUTE_PLOT_RANGE_1D_NICE.
Ticks capacity_x_ticks(const Extremes& extremes);

// The x axis of the open-pipe chart: the axis-end table at 1.2 x xmax (held at the largest
// float), 0 to 1 with no finite value.
Ticks open_pipe_x_ticks(const Extremes& extremes);

// The bottom of the depth axis: ymax, or 1 when ymax is not above 0 or no y value is finite.
float depth_axis_end(const Extremes& extremes);

}  // namespace results_values
