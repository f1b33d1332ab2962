#pragma once
// The load-settlement charts (load-transfer and Fleming), the t-z and q-z curve charts and the
// node values that colour the t-z and q-z grids. Each chart comes as a screen form, drawing
// into its dialog's picture, and a bitmap form, drawing into the target and graphics area
// current at the call (the copy bitmap, a printer page). They read their dialog's lists, so
// the dialog must be loaded; none of them writes the project.
//
// Matrices are p rows by c columns, column k starting at (k - 1) p, in the project's units as
// the results store them.

#include <span>

#include "model/project_model.h"
#include "resources/names/fleming_window.h"
#include "resources/names/node_curves.h"
#include "resources/names/settlement_windows.h"
#include "results_settlement/settlement_chart.h"
#include "results_values/node_curve_values.h"

namespace results_settlement {

inline constexpr int kLoadSettlementDialog = res::settlement_windows::load_settlement_dialog;
inline constexpr int kLoadSettlementPicture = res::settlement_windows::load_settlement_picture;
inline constexpr int kLoadSettlementSection = res::settlement_windows::load_settlement_pile_section_menu;
inline constexpr int kFlemingDialog = res::fleming_window::fleming_curves_dialog;
inline constexpr int kFlemingPicture = res::fleming_window::fleming_curves_picture;
inline constexpr int kFlemingSection = res::fleming_window::pile_section_menu;
inline constexpr int kTzDialog = res::node_curves::tz_curves_dialog;
inline constexpr int kTzPicture = res::node_curves::tz_curves_picture;
inline constexpr int kQzDialog = res::node_curves::qz_curves_dialog;
inline constexpr int kQzPicture = res::node_curves::qz_curves_picture;
// Every t-z and q-z curve has this many points.
inline constexpr int kCurvePoints = results_values::kNodeCurvePoints;

// Pile head load against pile head settlement of each curve, for the pile section chosen in
// the dialog's list; LOADTRANSFERAXESMODE 1 puts the settlement across, any other value the
// load across and the settlement downward. Length indices are not drawn.
void DRAWPSCURVE(const model::ProjectModel& project, std::span<const double> x, std::span<const double> y,
                 int c, int p, std::span<const int> lengthIndices, std::span<const LegendText> legend,
                 int unitSystem);
void DRAWPSCURVEBITMAP(const model::ProjectModel& project, std::span<const double> x,
                       std::span<const double> y, int c, int p, std::span<const int> lengthIndices,
                       std::span<const LegendText> legend, int unitSystem);
// The bitmap form under another name.
void DRAWPSCURVEHARDCOPY(const model::ProjectModel& project, std::span<const double> x,
                         std::span<const double> y, int c, int p, std::span<const int> lengthIndices,
                         std::span<const LegendText> legend, int unitSystem);

// The same chart of the Fleming curves, in dialog 288 under FLEMINGAXESMODE.
void DRAWPSCURVEFLEMING(const model::ProjectModel& project, std::span<const double> x,
                        std::span<const double> y, int c, int p, std::span<const int> lengthIndices,
                        std::span<const LegendText> legend, int unitSystem);
void DRAWPSCURVEFLEMINGBITMAP(const model::ProjectModel& project, std::span<const double> x,
                              std::span<const double> y, int c, int p, std::span<const int> lengthIndices,
                              std::span<const LegendText> legend, int unitSystem);

// The t-z (q-z) curves of the given nodes: 51 displacements and resistances per curve. The
// screen forms select the dialog's picture but keep the caller's graphics area and units.
void DRAWTZCURVE(const model::ProjectModel& project, std::span<const double> displacements,
                 std::span<const double> resistances, int c, std::span<const int> nodes, int unitSystem);
void DRAWTZCURVEBITMAP(const model::ProjectModel& project, std::span<const double> displacements,
                       std::span<const double> resistances, int c, std::span<const int> nodes,
                       int unitSystem);
void DRAWQZCURVE(const model::ProjectModel& project, std::span<const double> displacements,
                 std::span<const double> resistances, int c, std::span<const int> nodes, int unitSystem);
void DRAWQZCURVEBITMAP(const model::ProjectModel& project, std::span<const double> displacements,
                       std::span<const double> resistances, int c, std::span<const int> nodes,
                       int unitSystem);

// The depth label of a node, "(F10.3)" of its depth below the pile head; with no length
// increments every node lies at the head.
[[nodiscard]] services::FixedText<10> node_depth_label(const model::ProjectModel& project, int node);

// The value of the soil layer each of the N + 1 nodes lies in: node i + 1 at depth
// i L / N + h, a node on a boundary in the upper layer, below the last layer in the last, above
// the ground 0. With N = 0 node 1 lies at the head; with N below 0 nothing is written. No
// more values are written, nor layers read, than the spans hold.
void GETFUNDARANODECOLOR(int n, double maxPileLength, double pileHeadDepth, int m,
                         std::span<const double> thicknesses, std::span<const int> layerValues,
                         std::span<int> nodeValues);

}  // namespace results_settlement
