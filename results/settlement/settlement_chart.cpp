/*
 * Draws a settlement chart from a description and single-precision copies of the curves' points,
 * in one fixed sequence of graphics calls. The points lie curve after curve in flat arrays, so a
 * curve is a slice of equal length found from its number. Other functions here supply what a
 * description needs, such as axis ends, section names and the item chosen in a menu. The graphics
 * library keeps the colour numbering, font and text attributes between calls, so the steps depend
 * on their order and set these again where an earlier step changed them.
 */
#include "results_settlement/settlement_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "model/limits.h"

namespace results_settlement {

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// Curve k, counted from 1, starts at (k - 1) * p: with 50 points a curve, curve 3 is elements 100
// to 149. The span points into the vector and is valid only while that vector lives unchanged.
std::span<const float> column(const std::vector<float>& values, int p, int k) {
  return std::span<const float>(values).subspan(static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(p),
                                                static_cast<std::size_t>(p));
}

// A product that left single precision keeps its sign at the largest float.
float held(float end, float extreme) {
  if (std::isfinite(end)) return end;
  return std::copysign(kLargest, extreme);
}

void font(int style, CharSize size) { graphics::WGrTextFont(102, style, size.width, size.height); }

void target_steps(const TargetSteps& t) {
  // The picture is selected before the other steps because area, units and erase act on the
  // current drawing target.
  if (t.select) {
    dialogs::WDialogSelect(t.dialog);
    graphics::IGrSelect(3, t.picture);
  }
  if (t.area) graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  if (t.units) graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  if (t.erase) graphics::IGrAreaErase();
  if (t.solid) graphics::IGrLineStyle(0);
}

// The grey grid lines of both axes.
void axis_pen_and_draw(bool x_axis) {
  // RgbValue colours need 24-bit numbering. It is still in force on return, so the caller goes
  // back to 8 before using palette numbers again.
  graphics::IGrColourNumbering(24);
  graphics::IPgAxisPen(1, graphics::RgbValue(192, 192, 192));
  graphics::IPgAxisPen(2, 1);
  if (x_axis) {
    graphics::IPgXAxisDraw(4);
  } else {
    graphics::IPgYAxisDraw(4);
  }
}

void legend_entries(const ChartDescription& d, int c) {
  font(0, d.entryFont);
  graphics::IGrColourNumbering(8);
  // Curves beyond the limit are still plotted but get no legend entry. A curve without a text gets
  // an empty one.
  const int entries = std::min(c, kLegendEntryLimit);
  for (int k = 1; k <= entries; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const std::string_view text = i < d.legendTexts.size() ? std::string_view(d.legendTexts[i]) : std::string_view{};
    if (d.legend == LegendLayout::one_column) {
      // Entry 4 sits three steps below the first: 0.85 - 3 * 0.0333 = 0.75.
      graphics::IPgLegendEntry(k, 0.835f, 0.85f + static_cast<float>(k - 1) * -0.033333335f, text);
    } else {
      // Odd curves in the left column, even ones in the right, row r of each at the same height.
      const bool left = k % 2 == 1;
      // Curves 5 and 6 both give r = 2, so they share the height 0.875 - 2 * 0.0196 = 0.836, at x
      // 0.775 and 0.874.
      const int r = (k - 1) / 2;
      const float x = left ? 0.775f : 0.55f * 0.775f + 0.44775f;
      graphics::IPgLegendEntry(k, x, 0.875f + static_cast<float>(r) * -0.019607844f, text);
    }
  }
}

}  // namespace

int style_entry(const StyleTable& table, int k) {
  // Curve numbers start at 1; anything else takes entry 1.
  const int i = k >= 1 ? (k - 1) % kStyleEntries : 0;
  // The table repeats once it is used up: curve kStyleEntries + 1 looks like curve 1.
  return table[static_cast<std::size_t>(i)];
}

std::span<const float> WorkingCopies::x_column(int k) const { return column(x, p, k); }
std::span<const float> WorkingCopies::y_column(int k) const { return column(y, p, k); }

// Copies whole curves only. Negative counts become 0, and the number of curves is cut to what the
// shorter input can fill, so the column slices stay inside the arrays.
WorkingCopies working_copies(std::span<const double> x, std::span<const double> y, int c, int p,
                             Scaled scaled) {
  WorkingCopies w;
  w.p = std::max(p, 0);
  w.c = std::max(c, 0);
  const std::size_t held_values = std::min(x.size(), y.size());
  // Curves without points draw nothing.
  if (w.p == 0) {
    w.c = 0;
    return w;
  }
  // With 100 points a curve and 250 values held, two curves are kept and the last 50 values are
  // dropped.
  w.c = static_cast<int>(
      std::min<std::size_t>(static_cast<std::size_t>(w.c), held_values / static_cast<std::size_t>(w.p)));
  const std::size_t n = static_cast<std::size_t>(w.c) * static_cast<std::size_t>(w.p);
  w.x.resize(n);
  w.y.resize(n);
  // Rounded to single first, then scaled in single precision.
  for (std::size_t i = 0; i < n; ++i) {
    w.x[i] = static_cast<float>(x[i]);
    w.y[i] = static_cast<float>(y[i]);
  }
  if (scaled == Scaled::x) {
    for (float& v : w.x) v *= 1000.0f;
  } else if (scaled == Scaled::y) {
    for (float& v : w.y) v *= 1000.0f;
  }
  return w;
}

float axis_end(std::span<const float> values, float factor, AxisKind kind, bool uplift) {
  const bool smallest = kind == AxisKind::follows_load && uplift;
  float lo = kLargest, hi = -kLargest, biggest = 0.0f;
  for (const float v : values) {
    if (!std::isfinite(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    if (std::fabs(v) > std::fabs(biggest)) biggest = v;
  }
  // Reached by empty input, all zeros or no finite value; an end of 0 would give the axis no
  // length.
  if (biggest == 0.0f) return 1.0f;
  float extreme = smallest ? lo : hi;
  // When the extreme is 0 or on the wrong side of it, the value of largest magnitude decides. For
  // -3 and -1 without uplift, the highest is -1, so -3 is used and the axis runs to the negative
  // side.
  if (extreme == 0.0f || (smallest ? extreme > 0.0f : extreme < 0.0f)) extreme = biggest;
  return held(factor * extreme, extreme);
}

float curve_axis_end(std::span<const float> values, float factor) {
  // With no finite value this stays at minus infinity, which held turns into the largest negative
  // float, and the last line then returns 1.
  float hi = -std::numeric_limits<float>::infinity();
  for (const float v : values) {
    if (std::isfinite(v)) hi = std::max(hi, v);
  }
  const float end = held(factor * hi, hi);
  return end <= 1.0e-7f ? 1.0f : end;
}

bool uplift_load(const model::ProjectModel& project) { return project.PILEHEADLOAD.SETTLEMENTLOAD < 0.0; }

// Returns a view into the project's own text, so it must not outlive that record. A section number
// out of range and a name of blanks both give an empty view.
std::string_view section_name(const model::ProjectModel& project, int s, bool leading_too) {
  if (s < 1 || s > model::kMaxSections) return {};
  std::string_view name = project.PILESECTIONTABLE.SECTIONNAME[s].view();
  const std::size_t last = name.find_last_not_of(' ');
  if (last == std::string_view::npos) return {};
  name = name.substr(0, last + 1);
  // An all-blank name has already returned, so a character that is not a space is sure to be
  // found.
  if (leading_too) name.remove_prefix(name.find_first_not_of(' '));
  return name;
}

// Leaves the given dialog current, which matters to a caller that was working in another one.
int chosen_item(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

void draw_settlement_chart(const ChartDescription& d, const WorkingCopies& copies) {
  const int c = copies.c, p = copies.p;

  // Each character keeps its width and its height within the size given.
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, 3);

  target_steps(d.target);

  // Only values that are not finite are missing: a marker another chart left in force would
  // hide real points (a settlement of -0.1 m is -100 mm).
  graphics::IPgChartStart(6, c, p);
  graphics::IPgNoDataMarkers(std::nullopt);
  graphics::IPgChartOptions("G");
  graphics::IGrColourNumbering(8);
  for (int k = 1; k <= c; ++k) {
    const int colour = style_entry(*d.colours, k);
    const int line_type = d.lineTypes != nullptr ? style_entry(*d.lineTypes, k) : 0;
    graphics::IPgDataSetStyle(k, line_type, 0, 0, colour, colour, 2);
  }
  graphics::IPgMarkerSpacing(1, d.markerStep);
  if (d.downward) {
    // The y limits are swapped, so 0 is at the top and yEnd at the bottom, and the curves run
    // downward.
    graphics::IPgChartUnits(0.0f, d.yEnd, d.xEnd, 0.0f);
  } else {
    graphics::IPgChartUnits(0.0f, 0.0f, d.xEnd, d.yEnd);
  }

  // Clears the area whatever the target's own erase flag says.
  graphics::IGrAreaErase();
  graphics::IPgChartArea(d.areaX1, d.areaY1, d.areaX2, d.areaY2);
  graphics::WGrTextPlacement(std::nullopt, 0.0f);

  // Titles.
  font(1, d.titleFont);
  graphics::IGrColourN(223);
  graphics::IPgTitlePlace(0.5f);
  graphics::IPgChartTitle(d.title, "C");
  graphics::IPgXTitlePlace(0.7f);
  graphics::IPgXAxisTitle(d.xTitle, d.xPlacement);
  graphics::IPgYTitlePlace(0.8f);
  graphics::IPgYAxisTitle(d.yTitle, d.yPlacement);

  graphics::IGrColourN(208);
  graphics::IPgChartFrame();

  // The x axis, then the y axis; the chart layer chooses the ticks.
  if (d.downward) {
    graphics::IPgXAxisCrossing(2);
  } else {
    graphics::IPgXAxisCrossing(1, 0.0f);
  }
  graphics::IPgXScaleSize(1.0f);
  graphics::IPgScaleDecimals(d.xDecimals);
  font(0, d.scaleFont);
  graphics::IPgXTickValues(std::nullopt, 0);
  graphics::IPgXNumberAngle(0.0f, 0.0f);
  graphics::IPgXScaleGap(0.25f);
  graphics::IPgXScaleOptions("NI");
  axis_pen_and_draw(true);

  // Drawing the x axis left 24-bit numbering on, and 208 is a palette number.
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(208);
  graphics::IPgYAxisCrossing(1, 0.0f);
  graphics::IPgYScaleSize(1.0f);
  graphics::IPgScaleDecimals(d.yDecimals);
  graphics::IPgYTickValues(std::nullopt, 0);
  graphics::IPgYNumberAngle(0.0f, 0.0f);
  graphics::IPgYScaleGap(1.0f);
  graphics::IPgYScaleOptions("NI");
  axis_pen_and_draw(false);

  // The curves, each through its own points.
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(208);
  font(0, d.curveFont);
  for (int k = 1; k <= c; ++k) {
    int points = p;
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A count is held between 0 and p so that first() stays within the slice. Curves past the end
    // of pointCounts use all p points.
    if (i < d.pointCounts.size()) points = std::clamp(d.pointCounts[i], 0, p);
    // The chart layer plots at least one point of a set; a curve of none still takes its set.
    graphics::IPgPlotData(copies.x_column(k).first(static_cast<std::size_t>(points)),
                          copies.y_column(k).first(static_cast<std::size_t>(points)), std::max(points, 1));
  }

  // The legend beside the chart.
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(0);
  font(1, d.headingFont);
  graphics::WGrTextPlacement(0, 0.0f);
  if (d.legend == LegendLayout::one_column) {
    graphics::TextOutput(0.835f, 0.9f, d.legendHeading);
  } else {
    graphics::TextOutput(0.775f, 0.925f, d.legendHeading);
  }
  legend_entries(d, c);

  // Puts back the text rule read at the start, so that later drawing is not affected.
  graphics::IGrTextAttribute(3, rule);
}

}  // namespace results_settlement
