#pragma once
// What the input view's row files share: their registrations, called by register_rows in the
// order the rows were always registered, and the routines more than one of them calls.

#include <array>
#include <cstdint>

#include "dispatch/program_state.h"
#include "model/project_model.h"

namespace input::rows {

void register_buttons(dispatch::ProgramState& state);
void register_field_changes(dispatch::ProgramState& state);
void register_soil_layer_dialog(dispatch::ProgramState& state);

// The fields of the older Soil Layer dialog and its pages whose changes the dialog handles, and
// a change of one of them.
inline constexpr std::array<int, 10> kSoilLayerFields{1005, 1006, 1008, 1074, 1256, 1290, 1009, 1102, 1286, 1287};
void soil_layer_field_row(model::ProjectModel& project, int field);

// Apply and OK of Soil Layers: a water table changed there goes to every CPT and the shown one
// is interpreted again. OK's result: kZeroThicknessFlag when a layer has no thickness.
void apply_soil_layers(dispatch::ProgramState& state);
[[nodiscard]] std::int32_t save_soil_layers(dispatch::ProgramState& state);

// Delete of the material sets dialog: the material gone, the profile redrawn.
void delete_material(dispatch::ProgramState& state);

}  // namespace input::rows
