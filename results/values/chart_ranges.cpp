#include "results_values/chart_ranges.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "results_values/capacity_values.h"

namespace results_values {
namespace {

constexpr float kLargestFloat = std::numeric_limits<float>::max();

// One pass of the rounding: the step of 1, 2, 2.5 or 5 times a power of ten that is the first
// not below d, and the lower end on that step's grid. False when d cannot give a step (zero,
// subnormal, infinite or NaN), which only absurd spans reach.
bool nice_pass(double min, double d, double& lower, double& upper, double& step) {
  if (!(d >= DBL_MIN && d <= DBL_MAX)) return false;
  const int k = static_cast<int>(std::floor(std::log10(d)));  // -308 .. 308
  const double h = std::pow(10.0, k);
  step = 10.0 * h;
  for (double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (factor * h >= d) {
      step = factor * h;
      break;
    }
  }
  lower = std::floor(min / step) * step;
  upper = lower + 5.0 * step;
  return std::isfinite(lower) && std::isfinite(upper) && lower < upper;
}

// One value, or a span the rounding cannot use: a unit step either side of the finite values
// (none: of 0). Far from zero a unit is lost in the spacing of doubles, so the step is then a
// small share of the values' own size.
void single_value_range(double min, double max, double& lower, double& upper, double& step) {
  double lo = 0.0, hi = 0.0;
  const bool min_ok = std::isfinite(min), max_ok = std::isfinite(max);
  if (min_ok && max_ok) {
    lo = std::min(min, max);
    hi = std::max(min, max);
  } else if (min_ok) {
    lo = hi = min;
  } else if (max_ok) {
    lo = hi = max;
  }
  step = 1.0;
  if (!(lo - step < hi + step)) step = std::max(std::fabs(lo), std::fabs(hi)) * 0x1p-20;
  lower = std::max(lo - step, -DBL_MAX);
  upper = std::min(hi + step, DBL_MAX);
}

// 1.2 x or 0.8 x in single precision, held at the largest float of its sign.
float held_product(float factor, float value) {
  const float product = factor * value;
  if (std::isinf(product)) return std::copysign(kLargestFloat, product);
  return product;
}

// A tick in single precision; a range rounded out beyond the float range ends at its edge.
float tick_value(double value) {
  return std::clamp(single(value), -kLargestFloat, kLargestFloat);
}

}  // namespace

void COMPUTE_PLOT_RANGE_1D_NICE(double min, double max, double& lower, double& upper,
                                double& step) {
  const double span = max - min;
  if (!(span > 0.0 && span <= DBL_MAX)) {
    single_value_range(min, max, lower, upper, step);
    return;
  }
  double lo = 0.0, up = 0.0, st = 0.0;
  if (!nice_pass(min, span * 0.2, lo, up, st)) {
    single_value_range(min, max, lower, upper, step);
    return;
  }
  if (max > up) {
    // The first range ends below max: once more over lower .. max, kept as it comes.
    const double first_lower = lo;
    if (!nice_pass(min, (max - first_lower) * 0.2, lo, up, st)) {
      single_value_range(min, max, lower, upper, step);
      return;
    }
  }
  lower = lo;
  upper = up;
  step = st;
}

Ticks axis_end_ticks(float top) {
  struct Band {
    float end;
    double step;
  };
  static constexpr Band kBands[] = {
      {1.0f, 0.2},    {2.5f, 0.5},    {5.0f, 1.0},     {7.5f, 1.5},     {10.0f, 2.0},
      {12.5f, 2.5},   {15.0f, 3.0},   {20.0f, 4.0},    {30.0f, 6.0},    {100.0f, 20.0},
      {250.0f, 50.0}, {500.0f, 100.0}, {750.0f, 150.0}, {1000.0f, 200.0},
  };
  // Departure: above 500,000, and for plus infinity or NaN, the documented scale finds no band
  // and gives six zero ticks, an axis of no length on which no curve can be read; here every
  // finite value above 1000 takes the smallest multiple of 500 not below it, and plus infinity
  // and NaN take 0 to 1, so the chart always has an axis.
  double step = 0.2;  // NaN and plus infinity: 0 to 1
  if (top <= 1000.0f) {
    for (const Band& band : kBands) {
      if (top <= band.end) {
        step = band.step;
        break;
      }
    }
  } else if (top <= kLargestFloat) {
    // Above 1000 the end is the smallest multiple of 500 not below top, in double: m can pass
    // every integer type.
    const double m = std::ceil(static_cast<double>(top) / 500.0);
    step = 100.0 * m;
  }
  Ticks ticks{};
  for (int k = 0; k <= 5; ++k) ticks[static_cast<std::size_t>(k)] = tick_value(k * step);
  return ticks;
}

Extremes finite_extremes(std::span<const float> x, std::span<const float> y) {
  Extremes e;
  for (float v : x) {
    if (!std::isfinite(v)) continue;
    if (!e.has_x) {
      e.xmin = e.xmax = v;
      e.has_x = true;
    } else {
      e.xmin = std::min(e.xmin, v);
      e.xmax = std::max(e.xmax, v);
    }
  }
  for (float v : y) {
    if (!std::isfinite(v)) continue;
    e.ymax = e.has_y ? std::max(e.ymax, v) : v;
    e.has_y = true;
  }
  return e;
}

Ticks capacity_x_ticks(const Extremes& extremes) {
  float lo = 0.0f, hi = 0.0f;
  const float xmin = extremes.has_x ? extremes.xmin : 0.0f;
  const float xmax = extremes.has_x ? extremes.xmax : 0.0f;
  // The single-precision constants of the chart: 1.2 x (-50) is -60.000004.
  if (std::fabs(xmin - xmax) <= 1e-5f && xmin < 0.0f) {
    lo = held_product(1.2f, xmin);
    hi = held_product(0.8f, xmax);
  } else if (std::fabs(xmin - xmax) <= 1e-5f && xmin > 0.0f) {
    lo = held_product(0.8f, xmin);
    hi = held_product(1.2f, xmax);
  } else if (std::fabs(xmin - xmax) <= 1e-5f) {
    lo = -1.0f;
    hi = 1.0f;
  } else {
    lo = xmin;
    hi = xmax;
  }
  double lower = 0.0, upper = 0.0, step = 0.0;
  COMPUTE_PLOT_RANGE_1D_NICE(lo, hi, lower, upper, step);
  // Tick 5, the right end, is five steps on from the lower end.
  Ticks ticks{};
  for (int j = 0; j <= 5; ++j) ticks[static_cast<std::size_t>(j)] = tick_value(lower + j * step);
  return ticks;
}

Ticks open_pipe_x_ticks(const Extremes& extremes) {
  if (!extremes.has_x) return axis_end_ticks(-std::numeric_limits<float>::infinity());
  return axis_end_ticks(held_product(1.2f, extremes.xmax));
}

float depth_axis_end(const Extremes& extremes) {
  if (extremes.has_y && extremes.ymax > 0.0f) return extremes.ymax;
  return 1.0f;
}

}  // namespace results_values
