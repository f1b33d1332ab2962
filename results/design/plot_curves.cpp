#include "plot_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/colours.h"
#include "graphics/targets.h"
#include "dialogs/dialog_table.h"
#include "model/limits.h"
#include "results_values/capacity_values.h"
#include "results_values/chart_ranges.h"
#include "windows/message_boxes.h"

namespace results_design {

namespace {
constexpr int kFieldTarget = 3;
}  // namespace

void PlotCurves::add(std::int32_t curve_colour, std::int32_t curve_thickness, std::int32_t curve_type,
                     std::string_view name) {
  colour.push_back(curve_colour);
  thickness.push_back(curve_thickness);
  line_type.push_back(curve_type);
  count.push_back(points);
  legend.push_back(padded(name, kLegendLength));
  x.resize(x.size() + static_cast<std::size_t>(points), 0.0f);
  y.resize(y.size() + static_cast<std::size_t>(points), 0.0f);
}

int plot_points(const model::ProjectModel& project) {
  return std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths) + 1;
}

float scaled_maximum(const PlotCurves& curves) {
  float largest = -std::numeric_limits<float>::infinity();
  for (const float v : curves.x)
    if (std::isfinite(v)) largest = std::max(largest, v);
  if (!std::isfinite(largest)) return largest;
  return 1.2f * largest;
}

void value_extremes(const PlotCurves& curves, float& smallest, float& largest) {
  bool any = false;
  smallest = 0.0f;
  largest = 0.0f;
  for (const float v : curves.x) {
    if (!std::isfinite(v)) continue;
    smallest = any ? std::min(smallest, v) : v;
    largest = any ? std::max(largest, v) : v;
    any = true;
  }
}

void store_axis_ticks(model::ProjectModel& project, float xmax) {
  const results_values::Ticks ticks = results_values::axis_end_ticks(xmax);
  for (int i = 1; i <= 6; ++i) project.RESULTSDISPLAYSTATE.XAXISTICKVALUES[i] = ticks[static_cast<std::size_t>(i - 1)];
}

void prepare_picture(int dialog, int field, bool screen) {
  if (screen) {
    dialogs::WDialogSelect(dialog);
    graphics::IGrSelect(kFieldTarget, field);
  }
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrAreaErase();
}

// Curve c of the single set is capacity item c + 2, and of the open-pipe numbering pipe item
// c + 1: the same values the results page shows.
void design_curve_data(const model::ProjectModel& project, std::span<float> x, std::span<float> y, std::int32_t n,
                       std::int32_t section, int curve, std::int32_t plugged) {
  results_values::CALCULATEFUNDARAPLOTDATA(project, x, y, n, section, curve + 2, plugged);
}

void pipe_design_curve_data(const model::ProjectModel& project, std::span<float> x, std::span<float> y,
                            std::int32_t n, std::int32_t section, int curve) {
  results_values::CALCULATEFUNDARAPLOTDATAPIPESECTION(project, x, y, n, section, curve + 1);
}

void draw_design_chart(const model::ProjectModel&, const PlotCurves&) {}

void draw_multiple_chart(const model::ProjectModel&, const PlotCurves&, float, float, std::int32_t) {}

void warn_nothing_selected(std::string_view text) {
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1, text, "Warning");
}

std::string_view stripped(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string padded(std::string_view text, std::size_t length) {
  std::string out(text.substr(0, std::min(text.size(), length)));
  out.resize(length, ' ');
  return out;
}

}  // namespace results_design
