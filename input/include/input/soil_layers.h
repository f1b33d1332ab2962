#pragma once
// The Soil Layers dialog (186): the layer table with its material menu, the level rules that
// keep every layer's top on the bottom of the layer above, and the layer column figure; and the
// Downdrag Option dialog (163), which marks layers for downdrag and sets their resistance limits.

#include <cstdint>
#include <functional>

#include "model/project_model.h"
#include "resources/names/input_layers.h"

namespace input {

inline constexpr int kSoilLayersDialog = res::input_layers::soil_layers_dialog;
inline constexpr int kSoilLayerGrid = res::input_layers::soil_layers_grid;
inline constexpr int kDowndragDialog = res::input_layers::downdrag_option_dialog;
inline constexpr int kDowndragGrid = res::input_layers::downdrag_option_grid;

// Fills dialog 186 from the layer table (loading it the first time) and draws the figure.
void LOADLAYERGEOMETRY(model::ProjectModel& project);
// A layer 5.0 thick below the last one, with the material of layer 1 and a new project's
// per-layer records.
void ADDPYLAYERS(model::ProjectModel& project);
// A layer 1.0 thick before the grid's current row, with a new project's per-layer records; the
// layers below move down by 1.0 with their records.
void INSERTPYLAYERS(model::ProjectModel& project);
// Drops the grid's current row and takes the rows left as they are shown; the layers below
// move up with their records.
void DELETEPYLAYERS(model::ProjectModel& project);
// Whether a level cell shows a level the table does not hold: one typed and not yet applied.
[[nodiscard]] bool soil_layer_levels_typed(const model::ProjectModel& project);
// Whether a level typed in the grid crosses another (layer 1's top at or below its bottom, a
// bottom at or above the bottom above it or at or below the next one): then it is refused with a
// message box, its cell shows the level held again and has the cursor.
[[nodiscard]] bool refuse_crossed_level(const model::ProjectModel& project);
// Whether the grid's current level cell holds a text that is no number, asked without the grid's
// refusal (which takes the focus back to the cell).
[[nodiscard]] bool soil_cell_unread();
// Whether a level typed crosses another, asked without a word.
[[nodiscard]] bool soil_level_crossing_typed(const model::ProjectModel& project);
// How the levels are shown again after the level rules: each in the grid's format, or (where the
// grid's current cell moved, an editor perhaps open on the user's text) only in a cell that does
// not give its level already.
enum class LevelsShown { formatted, where_changed };
// The level rules over the levels shown (each top on the bottom above), stored and shown again.
void APPLYPYLAYERS(model::ProjectModel& project, LevelsShown shown_as = LevelsShown::formatted);
// OK and the close box: the level rules, then the table as shown is stored; the CPT records
// take the ground level. Returns ZEROTHICKNESSFLAG (1: a zero-thickness layer, the dialog
// must stay up). `redraw_profile` redraws the main window's ground profile after a store
// without zero-thickness layers.
[[nodiscard]] std::int32_t SAVEPYLAYERS(model::ProjectModel& project, const std::function<void()>& redraw_profile);

// Fills the current dialog 163 from the layer table.
void LOADNSFOPTION(const model::ProjectModel& project);
// Reads dialog 163 back: flags and forces; a marked layer has no resistance limits, an unmarked
// one without limits gets the defaults of the unit system.
void SAVENSFOPTION(model::ProjectModel& project);

}  // namespace input
