#pragma once
// The design capacity curves of one pile section against pile length, and the capacity axis
// the design and multiple load case charts share. A curve number is an index map into the
// design-value tables of capacity_values.h: curve j is capacity item j + 2, so a curve and the
// item of the results page agree bit for bit.

#include <cstdint>
#include <span>
#include <vector>

#include "model/project_model.h"
#include "results_values/chart_ranges.h"

namespace results_values {

// The number n of design curves of a standard: 8, 9 for Eurocode 7 UK (DA1); 0 outside 1 .. 7.
int design_curve_count(std::int32_t standard);

// Curve `curve` (1 .. n) of section 1 .. 10 into capacity and depth, elements 0 .. N (node
// k + 1, depth k L / N; with N = 0 the one point is at depth 0). plugged 1 takes the closed-ended
// terms, any other value the unplugged terms of an open-ended pipe; the project's standard as
// drawn_standard gives it. Nothing is written when the standard is above 7, the curve is not 1 .. n, the section is not 1 .. 10, N is not 0 .. 500
// or an array holds fewer than N + 1 values.
void CALCULATEFUNDARADESIGNPLOTDATA(const model::ProjectModel& project, std::span<float> capacity,
                                    std::span<float> depth, std::int32_t n, std::int32_t section,
                                    std::int32_t curve, std::int32_t plugged);

// The open-pipe numbering: curves 1 .. n plugged, n + 1 .. 2n the same curves unplugged.
void CALCULATEFUNDARADESIGNPLOTDATAPIPESECTION(const model::ProjectModel& project,
                                               std::span<float> capacity, std::span<float> depth,
                                               std::int32_t n, std::int32_t section,
                                               std::int32_t curve);

// The capacity axis from the largest value it must hold (callers pass 1.2 times their largest
// finite value, minus infinity when they draw nothing): 0 and five equal steps to the end of
// the band that holds a. Up to 1000 the bands are fixed; above, the end is the smallest
// multiple of 500 not below a, however large a is. NaN and plus infinity give 0 to 1.
void CALCULATEUSERXSCALE(float a, Ticks& ticks);

// ---------------------------------------------------------------------------------------------
// The curves a design view shows, as the charts and tables read them.

enum class CurveFamily : std::uint8_t {
  single,     // curves 1 .. n in the state the section is built in (its plugged flag)
  open_pipe,  // curves 1 .. 2n: plugged, then unplugged
};

// The rows a view of the family lists for the project's standard: n or 2n (0 outside 1 .. 7).
int design_curve_rows(std::int32_t standard, CurveFamily family);

// Columns of N + 1 points, one per curve asked for, in the order asked: column c (0-based)
// starts at c * points in both arrays.
struct DesignCurves {
  int points = 0;           // N + 1; 0 when N is outside 0 .. 500 (nothing to draw)
  std::vector<int> curves;  // the curve number of each column
  std::vector<float> capacity;
  std::vector<float> depth;

  int count() const { return static_cast<int>(curves.size()); }
  std::span<const float> capacity_column(int c) const;
  std::span<const float> depth_column(int c) const;
};

// The curves of section 1 .. 10 (N = ANALYSISOPTIONS.NUMPILELENGTHS). Curve numbers outside the
// family's rows leave their column 0.
DesignCurves design_curves(const model::ProjectModel& project, std::int32_t section,
                           CurveFamily family, std::span<const int> curves);

// The largest finite capacity of all columns; minus infinity when there is none. Missing
// points (NaN, infinities from a factor of 0) stay out of it.
float largest_capacity(const DesignCurves& curves);

// The ticks of a chart of these curves: CALCULATEUSERXSCALE of 1.2 times the largest capacity
// (held at the largest float), 0 to 1 with no finite value.
Ticks design_axis_ticks(float largest);

}  // namespace results_values
