#pragma once
// The lateral load-deflection curve plot of dialog 143 ("Load Deflection Curve for Pile Base"):
// one pile head curve of a laterally loaded pile, drawn into a memory bitmap the size of picture
// field 1221 on the page "Plot" (182) and put into that field. No command opens it.

#include <span>
#include <string_view>
#include <vector>

namespace results_settlement {

inline constexpr int kLateralPlotDialog = 143;
inline constexpr int kLateralPlotPage = 182;
inline constexpr int kLateralPicture = 1221;

// What the plot shows, worked out before anything is drawn.
struct HyPlot {
  std::vector<float> x, y;  // the finite points: |movement| x 1000 and the quantity
  float xmin = 0.0f, xmax = 1.0f, ymin = 0.0f, ymax = 50.0f;
  float width = 1.0f, height = 50.0f;  // W and H
  float x_step = 0.0f, y_step = 0.0f;  // f and e
  std::string_view title, x_title, y_title;
};

// Kind 1 force against deflection, 2 moment against rotation, any other the largest moment
// against deflection. Points with a value that is not finite are left out; a span of no width
// (no point, one point, equal deflections) widens to 1.
HyPlot hy_plot(std::span<const double> quantity, std::span<const double> movement, int n, int kind);

// The ticks of one kind of the x scale: at xmin + k f for k = 0 .. a - 1 (minor), or at k s for
// k = 1 .. W / s (medium and major, s = 5 f or 10 f).
std::vector<float> hy_minor_x_ticks(const HyPlot& p);
std::vector<float> hy_x_ticks(const HyPlot& p, float step);
// The ticks of the y scale at ymin + k s, k = 0 .. b - 1 for the minor step (s = e), else to
// the whole part of H / s.
std::vector<float> hy_y_ticks(const HyPlot& p, float step, bool minor);

// Draws the curve: loads dialog 143 when it is not loaded, draws into a new bitmap of field
// 1221's size, puts it into the field and destroys it. n is held within the arrays' sizes.
void HYCURVESPLOT(std::span<const double> quantity, std::span<const double> movement, int n, int kind);

}  // namespace results_settlement
