#pragma once
// The lateral load-deflection curve plot of dialog 143 ("Load Deflection Curve for Pile Base"):
// one pile head curve of a laterally loaded pile, drawn on the hand-drawn plots' frame into the
// Q-W plot's memory bitmap (one the size of picture field 1221 on the page "Plot" (182) when
// that number names none) and put into that field. No command opens it.

#include <span>

#include "resources/names/settlement_charts.h"
#include "results_settlement/hand_plot.h"

namespace results_settlement {

inline constexpr int kLateralPlotDialog = res::settlement_charts::base_deflection_dialog;
inline constexpr int kLateralPlotPage = res::settlement_charts::base_deflection_plot_page;
inline constexpr int kLateralPicture = res::settlement_charts::base_deflection_plot_picture;

using HyPlot = HandPlot;

// The frame of the lateral plot: displacement steps across, load steps up, "(F6.1)" labels.
extern const HandPlotLook kHyLook;

// Kind 1 force against deflection, 2 moment against rotation, any other the largest moment
// against deflection; |movement| x 1000 across. A point with a value that is not finite breaks
// the curve and takes part in no range; a span of no width (no point, one point, equal
// deflections) widens to 1. n is held within the arrays' sizes.
HyPlot hy_plot(std::span<const double> quantity, std::span<const double> movement, int n, int kind);

// Draws the curve: loads dialog 143 when it is not loaded and draws into field 1221 of its page
// 182 through the plot's bitmap. With n < 1 the picture is erased only.
void HYCURVESPLOT(std::span<const double> quantity, std::span<const double> movement, int n, int kind);

}  // namespace results_settlement
