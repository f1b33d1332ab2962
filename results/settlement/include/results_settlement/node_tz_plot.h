#pragma once
// The node t-z curves plot: a family of t-z curves of 51 points each, one per pile node, with
// the node number at the end of each curve, on the hand-drawn frame, drawn into the bitmap
// TZCURVESPLOTBITMAP and put into field 1200 of dialog 103 ("T-Z Curves Output"). No command
// opens it. That dialog holds its picture in field 1451, so the put finds no field: a bitmap
// the caller made receives the plot, the dialog nothing.

#include <span>

#include "model/project_model.h"
#include "resources/names/node_curves.h"
#include "results_settlement/hand_plot.h"
#include "results_values/node_curve_values.h"

namespace results_settlement {

inline constexpr int kNodeTzPlotDialog = res::node_curves::tz_curves_dialog;
// No resource file names field 1200: dialog 103 has none (its picture is field 1451), so the
// number the plot is put into is named here rather than in a resource header.
inline constexpr int kNodeTzPlotField = 1200;
using results_values::kNodeCurvePoints;

extern const HandPlotLook kNodeTzLook;

struct NodeTzPlot {
  HandPlot frame;          // displacements (mm in SI) across, resistances up; 51 points a curve
  std::span<const int> nodes;
  int curves = 0;          // curves drawn: n held within the arrays
};

// The palette colour and marker symbol of curve k (1-based).
[[nodiscard]] int node_curve_colour(int k);
[[nodiscard]] int node_curve_marker(int k);

NodeTzPlot node_tz_plot(const model::ProjectModel& project, std::span<const double> displacements,
                        std::span<const double> resistances, int n, std::span<const int> nodes);
// Draws into the current target; with n < 1 the area is erased only.
void node_tz_plot_draw(const NodeTzPlot& plot);

// Loads dialog 103 when it is not loaded, makes it current and draws through the bitmap.
void TZCURVESPLOT(const model::ProjectModel& project, std::span<const double> displacements,
                  std::span<const double> resistances, int n, std::span<const int> nodes);

}  // namespace results_settlement
