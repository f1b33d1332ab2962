// The t-z and q-z curve charts: one description with two text sets, and the node values that
// colour their grids' rows.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "model/levels.h"
#include "results_settlement/settlement_chart.h"
#include "results_settlement/settlement_curves.h"
#include "services/number_text.h"

namespace results_settlement {

namespace {

enum class Curve { tz, qz };
enum class Form { screen, bitmap };

struct Texts {
  std::string_view title, ySi, yEnglish, headingSi, headingEnglish;
};

constexpr Texts kTzTexts{"T-Z curve plot for the selected nodes", "Ultimate Shaft Resistance (kPa)",
                         "Ultimate Shaft Resistance (lbf/ft^2)", "T-Z Curve Depth (m)", "T-Z Curve Depth (ft)"};
constexpr Texts kQzTexts{"Q-Z curve plot for the selected nodes", "Ultimate End Bearing Resistance (kPa)",
                         "Ultimate End Bearing Resistance (lbf/ft^2)", "Q-Z Curve Depth (m)",
                         "Q-Z Curve Depth (ft)"};

// The spacing of the nodes; none without length increments, so every node lies at the head.
double node_spacing(int n, double max_pile_length) {
  return n > 0 ? max_pile_length / static_cast<double>(n) : 0.0;
}

void draw(const model::ProjectModel& project, Curve curve, Form form, std::span<const double> displacements,
          std::span<const double> resistances, int c, std::span<const int> nodes, int unit_system) {
  const Texts& texts = curve == Curve::tz ? kTzTexts : kQzTexts;
  const bool si = unit_system == 1;
  const WorkingCopies copies =
      working_copies(displacements, resistances, c, kCurvePoints, si ? Scaled::x : Scaled::none);

  ChartDescription d;
  if (form == Form::screen) {
    d.target.select = true;
    d.target.dialog = curve == Curve::tz ? kTzDialog : kQzDialog;
    d.target.picture = curve == Curve::tz ? kTzPicture : kQzPicture;
  }
  d.title = texts.title;
  d.xTitle = si ? "Displacement (mm)" : "Displacement (ft)";
  d.yTitle = si ? texts.ySi : texts.yEnglish;
  // Departure: the documented English scale has three decimals, which repeat a label at
  // neighbouring ticks over displacements of thousandths of a foot; it takes the decimals the
  // tick step needs (-1), as the resistance scale does.
  d.xDecimals = si ? 1 : -1;
  d.yDecimals = -1;
  d.colours = &kCurveColours;
  d.lineTypes = &kCurveLineTypes;
  d.markerStep = 1;
  d.downward = false;
  d.xEnd = curve_axis_end(copies.x, 1.05f);
  d.yEnd = curve_axis_end(copies.y, 1.2f);
  d.areaX1 = 0.1f;
  d.areaY1 = 0.15f;
  d.areaX2 = 0.75f;
  d.areaY2 = 0.85f;
  d.titleFont = {0.010395f, 0.0384615f};
  d.scaleFont = {0.011f, 0.03025f};
  d.curveFont = {0.009975f, 0.024975f};
  d.headingFont = {0.010395f, 0.0384615f};
  d.entryFont = {0.0099f, 0.0384615f};
  d.legendHeading = si ? texts.headingSi : texts.headingEnglish;
  d.legend = LegendLayout::two_columns;
  const int entries = std::min(copies.c, kLegendEntryLimit);
  for (int k = 1; k <= entries; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A curve without a node number has no label.
    if (i >= nodes.size()) break;
    d.legendTexts.emplace_back(node_depth_label(project, nodes[i]).view());
  }
  draw_settlement_chart(d, copies);
}

}  // namespace

services::FixedText<10> node_depth_label(const model::ProjectModel& project, int node) {
  const double spacing =
      node_spacing(project.ANALYSISOPTIONS.NUMPILELENGTHS, project.ANALYSISOPTIONS.ANALYSISMAXLENGTH);
  auto label = services::FixedText<10>::blank();
  services::IDoubleToString((static_cast<double>(node) - 1.0) * spacing, label, "(F10.3)");
  return label;
}

void DRAWTZCURVE(const model::ProjectModel& project, std::span<const double> displacements,
                 std::span<const double> resistances, int c, std::span<const int> nodes, int unitSystem) {
  draw(project, Curve::tz, Form::screen, displacements, resistances, c, nodes, unitSystem);
}

void DRAWTZCURVEBITMAP(const model::ProjectModel& project, std::span<const double> displacements,
                       std::span<const double> resistances, int c, std::span<const int> nodes,
                       int unitSystem) {
  draw(project, Curve::tz, Form::bitmap, displacements, resistances, c, nodes, unitSystem);
}

void DRAWQZCURVE(const model::ProjectModel& project, std::span<const double> displacements,
                 std::span<const double> resistances, int c, std::span<const int> nodes, int unitSystem) {
  draw(project, Curve::qz, Form::screen, displacements, resistances, c, nodes, unitSystem);
}

void DRAWQZCURVEBITMAP(const model::ProjectModel& project, std::span<const double> displacements,
                       std::span<const double> resistances, int c, std::span<const int> nodes,
                       int unitSystem) {
  draw(project, Curve::qz, Form::bitmap, displacements, resistances, c, nodes, unitSystem);
}

void GETFUNDARANODECOLOR(int n, double maxPileLength, double pileHeadDepth, int m,
                         std::span<const double> thicknesses, std::span<const int> layerValues,
                         std::span<int> nodeValues) {
  if (n < 0) return;
  const std::size_t count = std::min(static_cast<std::size_t>(n) + 1, nodeValues.size());
  std::fill_n(nodeValues.begin(), count, 0);
  const std::size_t layers =
      std::min({static_cast<std::size_t>(std::max(m, 0)), thicknesses.size(), layerValues.size()});
  if (layers == 0) return;

  // Layer bottoms from the top down; the first layer's top is the ground surface.
  std::vector<double> bottom(layers);
  double depth_so_far = 0.0;
  for (std::size_t j = 0; j < layers; ++j) {
    depth_so_far += thicknesses[j];
    bottom[j] = depth_so_far;
  }

  // With no length increments the one node lies at the pile head. A node on a boundary takes
  // the layer above, as the run places it (model::depth_order: the node's depth and the summed
  // bottoms round apart); at or below the last bottom, the last layer. The levels are in the
  // project's unit: the tolerance is as far below a typed length in feet as in metres.
  const double per_increment = n > 0 ? 1.0 / static_cast<double>(n) : 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double depth = static_cast<double>(i) * maxPileLength * per_increment + pileHeadDepth;
    if (model::depth_order(depth, 0.0) < 0) continue;  // above the ground surface
    bool found = false;
    double top = 0.0;
    for (std::size_t j = 0; j < layers && !found; ++j) {
      if (model::depth_order(depth, top) >= 0 && model::depth_order(depth, bottom[j]) <= 0) {
        nodeValues[i] = layerValues[j];
        found = true;
      }
      top = bottom[j];
    }
    if (!found && model::depth_order(depth, bottom[layers - 1]) >= 0) nodeValues[i] = layerValues[layers - 1];
  }
}

}  // namespace results_settlement
