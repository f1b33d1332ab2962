// The lateral load-deflection curve plot: the hand-drawn frame with one curve and its title.

#include "results_settlement/hy_plot.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_table.h"
#include "results/window_state.h"
#include "services/number_casts.h"

namespace results_settlement {

const HandPlotLook kHyLook{kDisplacementSteps,        kLoadSteps,          "(F6.1)",
                           {},                        0.0f,                {0.01496f, 0.024937f},
                           {0.0167552f, 0.02792944f}, {0.01496f, 0.024937f}, {0.01496f, 0.024937f},
                           0.0181818f};

HyPlot hy_plot(std::span<const double> quantity, std::span<const double> movement, int n, int kind) {
  HyPlot p;
  switch (kind) {
    case 1:
      p.title = "Top Horizontal Force vs Top Deflection";
      p.x_title = "Horizontal Displacement (mm)";
      p.y_title = "Horizontal Force at Pile Head (kN)";
      break;
    case 2:
      p.title = "Top Bending Moment vs Top Rotation";
      p.x_title = "Rotation (Rad x 10^3)";
      p.y_title = "Bending Moment at Pile Head (kN.m)";
      break;
    default:
      p.title = "Maximum Bending Moment Vs Top Deflection";
      p.x_title = "Horizontal Displacement (mm)";
      p.y_title = "Maximum Bending Moment in Pile (kN.m)";
      break;
  }
  p.count = n;
  const int count = std::clamp(n, 0, static_cast<int>(std::min(quantity.size(), movement.size())));
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    hand_point(p, std::fabs(services::saturated_float(movement[k])) * 1000.0f, plotted(quantity[k]));
  }
  hand_plot_ranges(p, kHyLook);
  return p;
}

void HYCURVESPLOT(std::span<const double> quantity, std::span<const double> movement, int n, int kind) {
  const HyPlot p = hy_plot(quantity, movement, n, kind);
  if (dialogs::dialog_window_by_id(kLateralPlotPage) == platform::Handle::none) dialogs::WDialogLoad(kLateralPlotDialog);
  (void)hand_plot_into_field(results::results_window_state().QWCURVESPLOTBITMAP, kLateralPlotPage, kLateralPicture, [&p] {
    if (p.count < 1) {
      hand_plot_erase();
      return;
    }
    hand_plot_frame(p, kHyLook);
    hand_single_curve(p);
  });
}

}  // namespace results_settlement
