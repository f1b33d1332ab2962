#pragma once
// The push-button cells of the result grids and of the Soil Layers grid, and the row labels of
// the CPT file preview: one handler tells the grids apart by field id and opens, for the
// clicked row, the curve style dialog of a pile section (284) or of a design-plot curve (286),
// the calculation text of a node's t-z or q-z curve (188), the Advanced Input dialog of a layer
// (through the caller), or takes the row as the first data line of the CPT import.
//
// The curve style dialogs have no OK: each change is written to PLOTSETTINGS at once, for the
// curve PLOTSETTINGEDITSTATE names; redrawing the chart afterwards is the caller's.
//
// Every index is checked before use. A row, section, node, curve or layer outside its table,
// or a section combo without a selection, opens nothing and writes nothing.

#include <cstdint>

#include "model/project_model.h"
#include "resources/names/cpt_import.h"
#include "resources/names/design_plots.h"
#include "resources/names/input_layers.h"
#include "resources/names/node_curves.h"
#include "resources/names/results_buttons.h"
#include "windows/events.h"

namespace results {

inline constexpr int kSectionStyleDialog = res::results_buttons::plot_setting_dialog;
inline constexpr int kDesignStyleDialog = res::results_buttons::curve_plot_setting_dialog;
inline constexpr int kCalcTextDialog = res::results_buttons::node_text_dialog;
inline constexpr int kCalcTextField = res::results_buttons::node_text;

// The grids (field ids) and the dialogs that hold them.
inline constexpr int kLoadCaseGrid = res::design_plots::multiple_sections_grid;     // dialog 194, row = pile section
inline constexpr int kDesignCurveGrid = res::design_plots::design_plots_grid;  // dialog 244, row = design-plot curve
inline constexpr int kTzNodeGrid = res::node_curves::tz_curves_grid;       // dialog 103, row = node of the section in combo 1719
inline constexpr int kQzNodeGrid = res::node_curves::qz_curves_grid;       // dialog 241, row = node of the section in combo 1590
inline constexpr int kLayerGrid = res::input_layers::soil_layers_grid;        // dialog 186, row = soil layer
inline constexpr int kCptPreviewGrid = res::cpt_import::cpt_file_preview_grid;   // dialog 260, row label = line of the file

// What the handler leaves to its caller: the Advanced Input dialog of a layer belongs to the
// input dialogs, a neighbour the results cannot call.
struct GridButtonOutcome {
  int advanced_input_layer = 0;  // the layer (1 .. the layer count) to open, 0 none
};

// The handler of every grid-button event (kind 19). Reads the event's field (value1) and row
// (y); an event from any other field does nothing.
GridButtonOutcome PUSHBUTTONGRIDFUNDARA(model::ProjectModel& project, const windows::ToolkitEvent& event);

// The dialogs the handler opens, also for callers that name the row themselves. Each returns
// false, and does nothing, for an index outside its table.
// Dialog 284 for pile section `section` (1 .. the section count), shown modeless.
bool open_section_curve_style(model::ProjectModel& project, int section);
// Dialog 286 for design-plot curve `curve` (1 .. 20), shown modeless.
bool open_design_curve_style(model::ProjectModel& project, int curve);
// Dialog 188 with the t-z or q-z calculation text of node `node` (1 .. n + 1) of section
// `section` (1 .. the section count), shown semi-modeless.
enum class CurveText { tz, qz };
bool open_calculation_text(const model::ProjectModel& project, CurveText kind, int section, int node);

// The write-back of the curve style dialogs. Each acts on its own dialog and on the curve
// PLOTSETTINGEDITSTATE names, and writes nothing when that dialog is not loaded.
// A change of the thickness or line type field: both stored ("Solid Line" 0, "Dash Line" the
// stored non-zero type or 2; the thickness as stored while the field shows what the fill left).
void store_section_curve_style(model::ProjectModel& project);
void store_design_curve_style(model::ProjectModel& project);
// The close box or Escape: both fields stored, the dialog hidden.
void close_section_curve_style(model::ProjectModel& project);
void close_design_curve_style(model::ProjectModel& project);
// "Color": the colour chooser on the curve's colour; a confirmed colour is stored and shown in
// the swatch. True when confirmed.
[[nodiscard]] bool choose_section_curve_colour(model::ProjectModel& project);
[[nodiscard]] bool choose_design_curve_colour(model::ProjectModel& project);

}  // namespace results
