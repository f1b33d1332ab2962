// The lateral load-deflection curve plot: the hand-drawn frame with one curve and its title.

#include "results_settlement/hy_plot.h"

#include "dialogs/dialog_table.h"
#include "results/window_state.h"

namespace results_settlement {

// Turns paired load and movement arrays into a single-curve plot, with points, titles and ranges
// all settled before drawing, then draws it through a bitmap into the lateral page's picture
// field.
const HandPlotLook kHyLook{kDisplacementSteps,        kLoadSteps,          "(F6.1)",
                           {},                        0.0f,                {0.01496f, 0.024937f},
                           {0.0167552f, 0.02792944f}, {0.01496f, 0.024937f}, {0.01496f, 0.024937f},
                           0.0181818f};

HyPlot hy_plot(std::span<const double> quantity, std::span<const double> movement, int n, int kind) {
  HyPlot p;
  if (kind == 1) {
    p.title = "Top Horizontal Force vs Top Deflection";
    p.x_title = "Horizontal Displacement (mm)";
    p.y_title = "Horizontal Force at Pile Head (kN)";
  } else {
    // Kind 2 is titled as top moment against top rotation, any other value as largest moment
    // against top deflection.
    hand_moment_titles(p, kind);
  }
  // Each movement is plotted as |movement| x 1000, so -0.012 lands at 12; this must precede the
  // ranges, which are taken from these points.
  hand_single_points(p, quantity, movement, n, 1000.0f);
  hand_plot_ranges(p, kHyLook);
  return p;
}

void HYCURVESPLOT(std::span<const double> quantity, std::span<const double> movement, int n, int kind) {
  const HyPlot p = hy_plot(quantity, movement, n, kind);
  // The picture field needs its dialog loaded first; a page already open is reused.
  if (dialogs::dialog_window_by_id(kLateralPlotPage) == platform::Handle::none) dialogs::WDialogLoad(kLateralPlotDialog);
  (void)hand_plot_into_field(results::results_window_state().QWCURVESPLOTBITMAP, kLateralPlotPage, kLateralPicture,
                             [&p] { hand_single_curve_plot(p, kHyLook); });
}

}  // namespace results_settlement
