// Axis settings (crossings, decimals, user ticks, gaps, the axis pen) and the grid lines of
// two-dimensional charts.

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart_scale.h"
#include "graphics/charts.h"
#include "graphics/colour_match.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"

namespace graphics {
namespace {

// Keeps the axis settings of a chart and draws its grid lines. The setters write crossings,
// decimals, ticks, gaps and the axis pen into the shared chart state, and some first report their
// arguments to an observer. At drawing time grid_draw reads the limits, ticks and pen from that
// state, so these must be set beforehand. It passes polar and projected charts on to other
// routines; otherwise it picks values from the logarithmic, user or linear scale and gives them
// one by one to grid_line.
void crossing_set(int axis, std::optional<float> value, int* flags, float* values) {
  if (axis != 1 && axis != 2) return;
  flags[axis] = value.has_value() ? -1 : 0;
  if (value.has_value()) values[axis] = *value;
}

// Ascending with NaN last: a strict weak order for any values a caller passes.
bool tick_less(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

void ticks_set(std::optional<std::span<const float>> values, int count, int axis,
               std::vector<float>& ticks) {
  // The count is stored even when no values come with it: a positive count alone brings the ticks
  // kept earlier back into use, and a count of 0 turns them off without clearing them.
  chart_state().userTickCount[axis] = count;
  if (count <= 0 || !values.has_value()) return;
  const std::size_t n = std::min(static_cast<std::size_t>(count), values->size());
  ticks.assign(values->begin(), values->begin() + static_cast<std::ptrdiff_t>(n));
  std::sort(ticks.begin(), ticks.end(), tick_less);
}

// One grid line at chart value u of the axis, across the chart area. The bars of category
// charts in depth stand in front of a back wall set off by the bar depth: the line there
// starts on the front edge, runs up the side wall and across the back.
void grid_line(bool x_axis, float u, int lineType) {
  const ChartState& c = chart_state();
  IGrLineStyle(lineType);
  const float left = ChartXToUser(c.minX), right = ChartXToUser(c.maxX);
  const float bottom = ChartYToUser(c.minY), top = ChartYToUser(c.maxY);
  const bool bars = c.threeD != 0 && (c.type == 1 || c.type == 2);
  // The depth is a share of the chart area: with depthFraction 0.1, left 0 and right 50, dx is 5,
  // so a y line meets the back wall at 5 and still ends at 50.
  const float dx = bars ? c.depthFraction * (right - left) : 0.0f;
  const float dy = bars ? c.depthFraction * (top - bottom) : 0.0f;
  if (x_axis) {
    const float x = ChartXToUser(u);
    IGrPenMove(x, bottom);
    if (bars) IGrDrawTo(x + dx, bottom + dy);
    IGrDrawTo(x + dx, top);
  } else {
    const float y = ChartYToUser(u);
    IGrPenMove(left, y);
    if (bars) IGrDrawTo(left + dx, y + dy);
    IGrDrawTo(right, y + dy);
  }
}

void grid_draw(bool x_axis, int lineType) {
  const ChartState& c = chart_state();
  const int t = c.type;
  // Types 3, 9 and 12 get no grid here; type 1 has none for x and type 2 none for y.
  if (t == 3 || t == 9 || t == 12 || (x_axis ? t == 1 : t == 2)) return;
  if (c.polar != 0) {
    polar_grid(x_axis, lineType);
    return;
  }
  if (c.threeDAxes != 0) {
    projected_grid(x_axis, lineType);
    return;
  }
  // The style is saved only after the early returns above, so each save meets its restore at the
  // end.
  GrStyleSaveRestore(1);
  ChartWidthFactor(c.axisWidth);
  IGrColourN(chart_colour(c.axisColour));
  const float lo = x_axis ? c.minX : c.minY;
  const float hi = x_axis ? c.maxX : c.maxY;
  const int axis = x_axis ? 1 : 2;
  const std::vector<float>& user = x_axis ? c.userTicksX : c.userTicksY;
  // The count may be larger than the number of ticks stored, so the smaller one bounds the loop.
  const int users = std::min(c.userTickCount[axis], static_cast<int>(user.size()));
  if (x_axis ? c.logX != 0 : c.logY != 0) {
    int step = 1, decades = 0, first = 0, last = 0;
    LogDecadeRange(lo, hi, step, decades, first, last);
    const int count = last >= first ? (last - first) / step + 1 : 0;
    for (int i = 0; i < count; ++i) {
      const int e = first + i * step;
      const float decade = static_cast<float>(std::pow(10.0, e));
      if (decade > lo) grid_line(x_axis, decade, lineType);
      // Over more than four decades only the powers of ten are drawn. Otherwise decade 10 with hi
      // = 50 adds 20, 30, 40 and 50 and stops at 60.
      if (decades > 4) continue;
      for (int k = 2; k <= 9; ++k) {
        const float v = static_cast<float>(k) * decade;
        if (v > hi) break;
        // Each multiple is tested by itself, because a decade at or below lo can still have
        // multiples inside the range: lo = 20 drops 10 and 20 but keeps 30.
        if (v > lo) grid_line(x_axis, v, lineType);
      }
    }
  } else if (users > 0) {
    for (int i = 0; i < users; ++i)
      if (user[static_cast<std::size_t>(i)] > lo) grid_line(x_axis, user[static_cast<std::size_t>(i)], lineType);
  } else {
    float step = 0.0f, first = 0.0f, step2 = 0.0f, first2 = 0.0f;
    int count = 0, exponent = 0;
    LinearScaleStep(lo, hi, false, 0, axis, step, first, count, exponent, step2, first2);
    for (int i = 0; i < count; ++i) {
      // Multiplying from the first value keeps rounding errors from adding up along the axis.
      const float u = first + static_cast<float>(i) * step;
      if (u > lo) grid_line(x_axis, u, lineType);
    }
  }
  ChartWidthFactor(0);
  GrStyleSaveRestore(0);
}

}  // namespace

void IPgXAxisCrossing(int axis, std::optional<float> y) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgXAxisCrossing",
                        .values = y ? std::vector<float>{*y} : std::vector<float>{},
                        .ints = {axis}});
  }
  // Without a value the flag goes to 0 and the old crossing number stays stored, so read the flag
  // first. An axis other than 1 or 2 changes nothing.
  crossing_set(axis, y, chart_state().crossX, chart_state().crossXValue);
}

void IPgYAxisCrossing(int axis, std::optional<float> x) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgYAxisCrossing",
                        .values = x ? std::vector<float>{*x} : std::vector<float>{},
                        .ints = {axis}});
  }
  crossing_set(axis, x, chart_state().crossY, chart_state().crossYValue);
}

// Only the upper end is limited; negative values are stored as given.
void IPgScaleDecimals(int decimals) { chart_state().decimals = std::min(decimals, 9); }

void IPgXTickValues(std::optional<std::span<const float>> values, int count) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgXTickValues",
                        .values = values ? std::vector<float>(values->begin(), values->end()) : std::vector<float>{},
                        .ints = {count}});
  }
  ticks_set(values, count, 1, chart_state().userTicksX);
}

void IPgYTickValues(std::optional<std::span<const float>> values, int count) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgYTickValues",
                        .values = values ? std::vector<float>(values->begin(), values->end()) : std::vector<float>{},
                        .ints = {count}});
  }
  ticks_set(values, count, 2, chart_state().userTicksY);
}

// NaN is tested first because it would pass through clamp unchanged. The x gap ends at 1, while
// the y gap below has no upper limit.
void IPgXScaleGap(float gap) { chart_state().scaleGap[1] = std::isnan(gap) ? 0.0f : std::clamp(gap, 0.0f, 1.0f); }

void IPgYScaleGap(float gap) { chart_state().scaleGap[2] = std::isnan(gap) ? 0.0f : std::max(gap, 0.0f); }

void IPgAxisPen(int code, int value) {
  ChartState& c = chart_state();
  if (code == 2) c.axisWidth = std::max(value, 1);
  if (code != 1) return;
  // In colour model 2 the value is itself a colour: its low 24 bits select the nearest palette
  // entry, and index and value are stored together. In other models it is a palette index, and one
  // out of range leaves the pen as it was.
  if (state().colourModel == 2) {
    int index = 0;
    PaletteNearest(value & 0xffffff, index);
    c.axisColour = {index, value};
  } else if (value >= 0 && value < kPaletteSize) {
    c.axisColour = {value, state().DefaultPalette[static_cast<std::size_t>(value)]};
  }
}

void IPgXAxisDraw(int lineType) { grid_draw(true, lineType); }
void IPgYAxisDraw(int lineType) { grid_draw(false, lineType); }

}  // namespace graphics
