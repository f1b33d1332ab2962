#pragma once
// What the design and multiple load case dialogs hand their chart: K curves of M points in two
// single-precision matrices (column k holds curve k), with each curve's style and legend, and
// the steps both dialogs share around it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"

namespace results_design {

inline constexpr std::size_t kLegendLength = 60;

struct PlotCurves {
  int points = 0;  // M, the same for every curve
  std::vector<float> x;  // M x K, column-major
  std::vector<float> y;
  std::vector<std::int32_t> colour;
  std::vector<std::int32_t> thickness;
  std::vector<std::int32_t> line_type;
  std::vector<std::int32_t> count;
  std::vector<std::string> legend;  // 60 characters each, blank-padded

  int curves() const { return static_cast<int>(colour.size()); }
  // A new column of zeros with its style; returns the column's x and y.
  void add(std::int32_t curve_colour, std::int32_t curve_thickness, std::int32_t curve_type, std::string_view name);
  float* x_of(int k) { return x.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(points); }
  float* y_of(int k) { return y.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(points); }
};

// M = n + 1 for the project's length increment number n (0 .. 500).
int plot_points(const model::ProjectModel& project);

// The largest value of x times 1.2 in single precision, finite values only; minus infinity
// without any.
float scaled_maximum(const PlotCurves& curves);
// The smallest and largest finite value of x; 0 and 0 without any.
void value_extremes(const PlotCurves& curves, float& smallest, float& largest);

// The axis ticks from the axis maximum into XAXISTICKVALUES.
void store_axis_ticks(model::ProjectModel& project, float xmax);

// The target made ready: the picture field of the dialog (screen form) or the caller's target,
// the area and units (0, 0)-(1, 1), erased.
void prepare_picture(int dialog, int field, bool screen);

// The calls of the design curves and the charts, in one place.
// Curve 1 .. 9 of the single set of `section` in the state the plug flag gives (1 plugged).
void design_curve_data(const model::ProjectModel& project, std::span<float> x, std::span<float> y, std::int32_t n,
                       std::int32_t section, int curve, std::int32_t plugged);
// Curve 1 .. 18 of the open-pipe numbering: the plugged curves, then the unplugged.
void pipe_design_curve_data(const model::ProjectModel& project, std::span<float> x, std::span<float> y,
                            std::int32_t n, std::int32_t section, int curve);
void draw_design_chart(const model::ProjectModel& project, const PlotCurves& curves);
void draw_multiple_chart(const model::ProjectModel& project, const PlotCurves& curves, float smallest, float xmax,
                         std::int32_t item);

// The warning shown for an empty selection.
void warn_nothing_selected(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view stripped(std::string_view text);
// The text cut or blank-padded to `length`.
std::string padded(std::string_view text, std::size_t length);

}  // namespace results_design
