#pragma once
// What the input view's row files share: their registrations, called by register_rows in the
// order the rows were always registered, and the routines more than one of them calls.

#include <array>
#include <cstdint>

#include "dispatch/program_state.h"
#include "model/project_model.h"
#include "resources/names/input_soil120.h"

namespace input::rows {

void register_buttons(dispatch::ProgramState& state);
void register_field_changes(dispatch::ProgramState& state);
void register_soil_layer_dialog(dispatch::ProgramState& state);
void register_lateral_run(dispatch::ProgramState& state);

// The fields of the older Soil Layer dialog and its pages whose changes the dialog handles, and
// a change of one of them.
inline constexpr std::array<int, 10> kSoilLayerFields{
    res::input_soil120::soil_layer_list,         res::input_soil120::soil_type_menu,
    res::input_soil120::set_default_value_check, res::input_soil120::unconfined_compressive_strength_radio,
    res::input_soil120::spt_n_radio,             res::input_soil120::cpt_cptu_radio,
    res::input_soil120::stiffness_parameters_check, res::input_soil120::method_name_menu,
    res::input_soil120::resistance_parameters_check, res::input_soil120::maximum_resistance_check};
void soil_layer_field_row(model::ProjectModel& project, int field);

// Apply and OK of Soil Layers: a water table changed there goes to every CPT and the shown one
// is interpreted again. OK's result: kZeroThicknessFlag when a layer has no thickness.
void apply_soil_layers(dispatch::ProgramState& state);
[[nodiscard]] std::int32_t save_soil_layers(dispatch::ProgramState& state);

// Delete of the material sets dialog: the material gone, the profile redrawn.
void delete_material(dispatch::ProgramState& state);

}  // namespace input::rows
