/*
 * Builds the point arrays and the capacity axis of the design capacity charts. design_curves lays
 * the requested curves end to end in one capacity and one depth array, sending each through its
 * family's numbering. Either numbering resolves a curve to a quantity table entry and a pipe
 * state, which CALCULATEFUNDARAPLOTDATA evaluates. largest_capacity scans the finished arrays and
 * its result feeds design_axis_ticks, so the curves come before the axis.
 */
#include "results_values/design_curves.h"

#include <cmath>
#include <limits>

#include "results_values/capacity_values.h"

namespace results_values {
namespace {

// Both numberings end in one call of the chart data routine for the curve's item, so the
// curve is the item's values bit for bit.
void fill_curve(const model::ProjectModel& project, std::span<float> capacity,
                std::span<float> depth, std::int32_t n, std::int32_t section, const ItemRef& ref,
                std::int32_t plugged) {
  // Only an as_flag reference listens to the caller's flag; the other two states override it, so
  // one section can be drawn both plugged and unplugged.
  const std::int32_t flag = ref.state == PlugState::as_flag     ? plugged
                            : ref.state == PlugState::plugged ? 1
                                                              : 0;
  CALCULATEFUNDARAPLOTDATA(project, capacity, depth, n, section, ref.entry, flag);
}

}  // namespace

int design_curve_count(std::int32_t standard) {
  const auto group = standard_group(standard);
  return group ? capacity_quantity_count(*group) : 0;
}

void CALCULATEFUNDARADESIGNPLOTDATA(const model::ProjectModel& project, std::span<float> capacity,
                                    std::span<float> depth, std::int32_t n, std::int32_t section,
                                    std::int32_t curve, std::int32_t plugged) {
  const auto group = standard_group(drawn_standard(project.DESIGNFACTORS));
  // An unknown standard or curve returns before anything is written, so the spans keep what they
  // held; design_curves zeroes them first for this reason.
  if (!group) return;
  const auto ref = design_curve(*group, curve);
  if (!ref) return;
  fill_curve(project, capacity, depth, n, section, *ref, plugged);
}

void CALCULATEFUNDARADESIGNPLOTDATAPIPESECTION(const model::ProjectModel& project,
                                               std::span<float> capacity, std::span<float> depth,
                                               std::int32_t n, std::int32_t section,
                                               std::int32_t curve) {
  const auto group = standard_group(drawn_standard(project.DESIGNFACTORS));
  if (!group) return;
  const auto ref = pipe_design_curve(*group, curve);
  if (!ref) return;
  fill_curve(project, capacity, depth, n, section, *ref, 1);
}

void CALCULATEUSERXSCALE(float a, Ticks& ticks) { ticks = axis_end_ticks(a); }

int design_curve_rows(std::int32_t standard, CurveFamily family) {
  const int n = design_curve_count(standard);
  return family == CurveFamily::open_pipe ? 2 * n : n;
}

// c counts from 0 and must be below the number of curves, as subspan does not check. With 101
// points, column 2 covers elements 202 to 302.
std::span<const float> DesignCurves::capacity_column(int c) const {
  return std::span<const float>(capacity).subspan(static_cast<std::size_t>(c * points),
                                                  static_cast<std::size_t>(points));
}

std::span<const float> DesignCurves::depth_column(int c) const {
  return std::span<const float>(depth).subspan(static_cast<std::size_t>(c * points),
                                               static_cast<std::size_t>(points));
}

DesignCurves design_curves(const model::ProjectModel& project, std::int32_t section,
                           CurveFamily family, std::span<const int> curves) {
  DesignCurves out;
  out.curves.assign(curves.begin(), curves.end());
  const std::int32_t n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  // This return keeps the curve numbers but gives no values. n = 0 passes and gives one point per
  // curve.
  if (n < 0 || n > model::kMaxPileLengths) return out;
  out.points = n + 1;
  const auto size = static_cast<std::size_t>(out.points) * curves.size();
  out.capacity.assign(size, 0.0f);
  out.depth.assign(size, 0.0f);
  const std::int32_t plugged = plugged_flag(project.PILESECTIONTABLE, section);
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const std::size_t start = c * static_cast<std::size_t>(out.points);
    // The span runs to the end of the array, past its own column; the routine writes just n + 1
    // values, so later columns stay untouched.
    const std::span<float> capacity = std::span<float>(out.capacity).subspan(start);
    const std::span<float> depth = std::span<float>(out.depth).subspan(start);
    if (family == CurveFamily::open_pipe) {
      CALCULATEFUNDARADESIGNPLOTDATAPIPESECTION(project, capacity, depth, n, section, curves[c]);
    } else {
      CALCULATEFUNDARADESIGNPLOTDATA(project, capacity, depth, n, section, curves[c], plugged);
    }
  }
  return out;
}

float largest_capacity(const DesignCurves& curves) {
  // Starting at minus infinity lets an all-negative set report its true largest value, and marks a
  // set with no finite value for design_axis_ticks.
  float largest = -std::numeric_limits<float>::infinity();
  for (float v : curves.capacity) {
    if (std::isfinite(v) && v > largest) largest = v;
  }
  return largest;
}

// A largest value of 100 becomes 120 after the 1.2 margin and falls in the band ending at 250, so
// the ticks step by 50. A non-finite one gives 0 to 1.
Ticks design_axis_ticks(float largest) {
  Extremes extremes;
  extremes.has_x = std::isfinite(largest);
  if (extremes.has_x) extremes.xmin = extremes.xmax = largest;
  return open_pipe_x_ticks(extremes);
}

}  // namespace results_values
