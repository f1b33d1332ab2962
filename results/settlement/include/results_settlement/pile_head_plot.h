#pragma once
// The single-pile load-settlement plot of dialog 144 ("Load Settlement Curve at Pile Head"):
// one pile head curve on the hand-drawn frame, settlement across, with the pile's capacity
// summary and a marker at the applied load, drawn into the plot's memory bitmap (one the size
// of picture field 1181 when that number names none) and put into the field. No command opens
// it; English units are labelled in tons and inches, as its arguments are given.

#include <span>
#include <string>

#include "model/project_model.h"
#include "resources/names/pile_plots.h"
#include "results_settlement/hand_plot.h"

namespace results_settlement {

inline constexpr int kPileHeadPlotDialog = res::pile_plots::pile_head_curve_dialog;
inline constexpr int kPileHeadPicture = res::pile_plots::pile_head_curve_picture;

extern const HandPlotLook kPileHeadLook;

struct PileHeadPlot {
  HandPlot frame;  // settlements (mm in SI) across, loads up
  bool si = true, compression = true;
  float applied = 0.0f;     // the applied load, Papp
  float settlement = 0.0f;  // the head settlement under it as plotted, s
  std::string summary;      // three lines separated by carriage returns
  std::string load_label, settlement_label;
  std::string subtitle;     // "(Load = ... and Settlement = ...)", a carriage return between
};

// What the plot shows for the points: loads (kN or tons) and settlements (m or inches), n held
// within the arrays; the unit system, load direction, applied load and PILEHEADSUMMARY come
// from the project.
PileHeadPlot pile_head_plot(const model::ProjectModel& project, std::span<const double> loads,
                            std::span<const double> settlements, int n);

// Draws the plot into the current target; with no point asked for the area is erased only.
void pile_head_plot_draw(const PileHeadPlot& plot);

// Loads dialog 144 when it is not loaded and draws into its field 1181 through the bitmap
// PSCURVESPLOTBITMAP. It does not show the dialog.
void PSCURVESPLOT(const model::ProjectModel& project, std::span<const double> loads,
                  std::span<const double> settlements, int n);

}  // namespace results_settlement
