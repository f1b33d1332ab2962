// The node t-z curves plot: the hand-drawn frame with a family of curves, each marked and
// labelled with its node number.

#include "results_settlement/node_tz_plot.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_table.h"
#include "graphics/pens.h"
#include "graphics/text.h"
#include "results/window_state.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace results_settlement {
namespace {

// Plots a family of node curves from flat arrays that hold kNodeCurvePoints values for each node
// in turn. The points, titles and ranges are first gathered in a NodeTzPlot, which the drawing
// step only reads, and that step is handed over as a callback for the picture's dialog field. The
// plot keeps a view of the caller's node numbers, not a copy, so those must outlive it.
constexpr TextSize kTextSize{0.01428f, 0.0238035f};

}  // namespace

const HandPlotLook kNodeTzLook{kDisplacementSteps, kResistanceSteps, "(F6.2)", {}, 0.0f, kTextSize, kTextSize,
                               kTextSize,          kTextSize,        0.01818182f};

int node_curve_colour(int k) { return 16 * k < 255 ? 16 * k : (16 * k) / 255 + 16; }

// Curves count from 1, so the first gets marker 3. Curve 38 gets 40, and from 39 on the second
// formula applies, which starts at 41 / 20 + 1 = 3 by whole-number division.
int node_curve_marker(int k) { return k < 39 ? k + 2 : (k + 2) / 20 + 1; }

NodeTzPlot node_tz_plot(const model::ProjectModel& project, std::span<const double> displacements,
                        std::span<const double> resistances, int n, std::span<const int> nodes) {
  NodeTzPlot plot;
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  HandPlot& p = plot.frame;
  p.count = n;
  const auto whole = [](std::size_t size) { return static_cast<int>(size / kNodeCurvePoints); };
  // A negative n gives no curves, and one larger than the data is cut to the nodes that have a
  // number and complete points in both arrays: n = 5 with points for three gives 3. The slices
  // taken here and in the drawing rely on this.
  plot.curves = std::clamp(n, 0, std::min({whole(displacements.size()), whole(resistances.size()),
                                           static_cast<int>(nodes.size())}));
  plot.nodes = nodes.first(static_cast<std::size_t>(plot.curves));
  const float factor = si ? 1000.0f : 1.0f;
  const std::size_t points = static_cast<std::size_t>(plot.curves) * kNodeCurvePoints;
  p.x.reserve(points);
  p.y.reserve(points);
  for (std::size_t i = 0; i < points; ++i)
    hand_point(p, services::saturated_float(displacements[i]) * factor, plotted(resistances[i]));
  p.x_title = si ? "Displacement (mm)" : "Displacement (in)";
  p.y_title = si ? "Ultimate Unit Shaft Resistance (kPa)" : "Ultimate Unit Shaft Resistance (lbs/ft^2)";
  hand_plot_ranges(p, kNodeTzLook);
  return plot;
}

void node_tz_plot_draw(const NodeTzPlot& plot) {
  const HandPlot& p = plot.frame;
  if (!hand_plot_frame(p, kNodeTzLook)) return;
  hand_palette(160);
  hand_text((p.right + p.xmax) / 2.0f, p.ymax + 0.012121213f * p.height, "Node", kTextSize, 5);

  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  const std::span<const float> xs(p.x), ys(p.y);
  // The lines of all curves are drawn before the first marker, so that no later line runs over an
  // earlier curve's markers or number.
  for (int k = 1; k <= plot.curves; ++k) {
    hand_palette(node_curve_colour(k));
    const auto first = static_cast<std::size_t>(k - 1) * kNodeCurvePoints;
    hand_polyline(xs.subspan(first, kNodeCurvePoints), ys.subspan(first, kNodeCurvePoints));
  }
  for (int k = 1; k <= plot.curves; ++k) {
    hand_palette(node_curve_colour(k));
    const auto first = static_cast<std::size_t>(k - 1) * kNodeCurvePoints;
    // The marker size once a curve: nothing between the markers changes it.
    graphics::WGrTextFont(100, std::nullopt, 0.01071f, 0.017852625f);
    for (std::size_t i = first; i < first + kNodeCurvePoints; ++i)
      if (std::isfinite(xs[i]) && std::isfinite(ys[i])) graphics::MarkerDraw(xs[i], ys[i], node_curve_marker(k));
    const std::size_t last = first + kNodeCurvePoints - 1;
    // The node number hangs on the curve's last point, so a curve whose last point is not finite
    // keeps its other markers but gets no label.
    if (!std::isfinite(xs[last]) || !std::isfinite(ys[last])) continue;
    // "(I3)" right-justifies: only the trailing blanks go, so the numbers line up by their ends.
    std::string text(8, ' ');
    services::IntegerToString(plot.nodes[static_cast<std::size_t>(k - 1)], services::TextRef(text.data(), text.size()),
                              "(I3)");
    const std::string label(services::trimmed(text));
    // The gap is a share of the plot's width: across 350 units the label is placed 3 units to the
    // right of the curve's end.
    hand_text(xs[last] + 0.008571429f * p.width, ys[last], label, kTextSize, 1, 0.0f, 0);
  }
}

void TZCURVESPLOT(const model::ProjectModel& project, std::span<const double> displacements,
                  std::span<const double> resistances, int n, std::span<const int> nodes) {
  const NodeTzPlot plot = node_tz_plot(project, displacements, resistances, n, nodes);
  if (dialogs::dialog_window_by_id(kNodeTzPlotDialog) == platform::Handle::none) dialogs::WDialogLoad(kNodeTzPlotDialog);
  dialogs::WDialogSelect(kNodeTzPlotDialog);
  (void)hand_plot_into_field(results::results_window_state().TZCURVESPLOTBITMAP, kNodeTzPlotDialog, kNodeTzPlotField,
                             [&plot] { node_tz_plot_draw(plot); });
}

}  // namespace results_settlement
