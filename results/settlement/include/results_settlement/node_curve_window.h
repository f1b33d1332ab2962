#pragma once
// The t-z and q-z curve windows (dialogs 103 and 241): every analysis node in a grid with its
// depth, curve model, tick and View button, the chart of the ticked nodes' curves of the pile
// section in the list, and their redraws for the screen and for the copy bitmap. The two
// windows differ only in their numbers, texts, curves and selection store: the t-z nodes are
// the project's TZCURVESELECTION (New and Open reset it), the q-z nodes the run's
// QZNODESELECTION (kept across projects).
//
// The windows check nothing: the commands that open them run the results guard first.

#include <optional>
#include <vector>

#include "model/project_model.h"
#include "resources/names/node_curves.h"
#include "resources/names/settlement_charts.h"
#include "results_settlement/settlement_curves.h"  // the dialogs and their pictures
#include "results_values/node_curve_values.h"

namespace results_settlement {

inline constexpr int kTzGrid = res::node_curves::tz_curves_grid;
inline constexpr int kTzSectionList = res::node_curves::tz_curves_menu;
inline constexpr int kQzGrid = res::node_curves::qz_curves_grid;
inline constexpr int kQzSectionList = res::node_curves::qz_curves_menu;
// The node grids' columns.
inline constexpr int kNodeDepthColumn = 1;
inline constexpr int kNodeModelColumn = 2;
inline constexpr int kNodeTickColumn = 3;
inline constexpr int kNodeViewColumn = 4;
inline constexpr int kNodeGridLines = 12632256;  // RGB (192, 192, 192)
// The picture of the Q-W curve page, which only an empty routine redraws.
inline constexpr int kQwPicture = res::settlement_charts::base_deflection_plot_picture;

// Opens the window on pile section 1: the section names into the list, one grid row per node
// (its depth, model name and layer colour), each row's tick following the stored selection,
// and the listed nodes' curves drawn. Numbers of the store beyond the nodes of the analysis are
// dropped from it; where none of the listed nodes holds a curve in section 1, the first node
// that holds one is ticked and stored instead. The t-z opening shows the dialog before drawing;
// the q-z opening leaves showing it to its caller.
void LOADTZCURVEDIALOG(model::ProjectModel& project);
void LOADQZCURVEDIALOG(model::ProjectModel& project);

// Redraws from the window's fields: the ticked nodes (node 1, ticked again, when none is) of
// the section in the list go into the selection store and their curves are drawn; the screen
// forms set the caption to that section, the bitmap forms draw into the target the caller
// selected. Nothing when the window is not loaded.
void UPDATETZCURVEPLOT(model::ProjectModel& project);
void UPDATETZCURVEPLOTBITMAP(model::ProjectModel& project);
void UPDATEQZCURVEPLOT(model::ProjectModel& project);
void UPDATEQZCURVEPLOTBITMAP(model::ProjectModel& project);

// The Q-W curve page's redraw: nothing to draw.
void LOADQWCURVEDIALOG();

// What a window shows: the section chosen in its list and its ticked nodes in ascending order.
struct NodeCurveChoice {
  int section = 0;
  std::vector<int> nodes;
};

// The redraws' reading of a window, shared with its data table: the ticks of the grid's node
// rows (with none, row 1 ticked again and node 1 taken) and the chosen section, the nodes
// written into the window's selection store. Nothing, and no store written, when the window is
// not loaded.
std::optional<NodeCurveChoice> read_node_curve_choice(model::ProjectModel& project,
                                                      results_values::NodeCurveKind kind);

// The window's selection store.
model::TzCurveSelection& node_selection_store(model::ProjectModel& project, results_values::NodeCurveKind kind);

// The window is loaded.
bool node_curve_window_open(results_values::NodeCurveKind kind);

}  // namespace results_settlement
