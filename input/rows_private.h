#pragma once
// What the input view's row files share: their registrations, called by register_rows in the
// order the rows were always registered, and the routines more than one of them calls.

#include <algorithm>
#include <array>
#include <cstdint>

#include "dispatch/program_calls.h"
#include "dispatch/program_state.h"
#include "input/soil_layers.h"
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

// The CPTs are interpreted with the project's water table (CPT Options shows it and its OK stores
// it with the CPT): a water table changed in Soil Layers goes to every CPT, and the shown one is
// interpreted again, as CPT Options' OK does. So is it when Soil Layers' OK gives the CPTs a new
// ground level: the plots by level draw from the interpreted copy. The free positions take the
// water table stored, changed or not and with no CPT stored, as an open derives them: a CPT
// imported later carries the project's water table, not the one the project was opened with.
template <typename Save>
auto carrying_levels_to_cpts(model::ProjectModel& project, Save save) {
  model::CptStore& store = project.CPTSTORE;
  const std::int32_t stored = std::clamp(store.NUMCPT, 0, model::kMaxCptRecords);
  const bool displayed = store.DISPLAYEDCPT >= 1 && store.DISPLAYEDCPT <= stored;
  const double water_before = project.SOILLAYERTABLE.WATERTABLEDEPTH;
  const double ground_before = displayed ? store.CPTGROUNDLEVEL[store.DISPLAYEDCPT] : 0.0;
  const auto result = save(project);
  const double water = project.SOILLAYERTABLE.WATERTABLEDEPTH;
  for (std::int32_t k = stored + 1; k <= model::kMaxCptRecords; ++k) store.CPTWATERDEPTH[k] = water;
  if (stored < 1) return result;
  const bool water_changed = water != water_before;
  if (water_changed)
    for (std::int32_t k = 1; k <= stored; ++k) store.CPTWATERDEPTH[k] = water;
  const bool ground_changed = displayed && store.CPTGROUNDLEVEL[store.DISPLAYEDCPT] != ground_before;
  if (displayed && (water_changed || ground_changed))
    dispatch::call_slot(dispatch::program_calls().CALCULATEDISPLAYCPTDATASIDMORA, store.DISPLAYEDCPT,
                        project.ANALYSISOPTIONS.UNITFLAG);
  return result;
}

// Apply and OK of Soil Layers: a water table changed there goes to every CPT and the shown one
// is interpreted again. A level typed that crosses another is refused first, with its box.
// OK's result: kZeroThicknessFlag when a layer has no thickness, kTypedLevelRefused when a
// level was refused. The levels are shown again as `shown_as` says.
void apply_soil_layers(dispatch::ProgramState& state, LevelsShown shown_as = LevelsShown::formatted);
[[nodiscard]] std::int32_t save_soil_layers(dispatch::ProgramState& state);
// Whether the open cell of Soil Layers' grid holds a text its column refuses: the cell then has
// the focus back with its text selected, as a move out of it would leave it.
[[nodiscard]] bool soil_level_refused();
// The levels typed into Soil Layers' grid taken as a move to another cell takes them: false,
// with the move's beep and nothing read, when the open cell refuses its text, and false, with
// its box and its cell given back its level, when a typed level crosses another.
[[nodiscard]] bool take_typed_levels(dispatch::ProgramState& state);
// The focus left Soil Layers' grid for `field` (not Delete, which drops the row typed in): the
// levels typed taken as a move to another cell takes them. A crossing is refused with its box,
// or left for the press to refuse where the focus went to Add, Insert, Apply or OK.
void soil_layer_grid_left(dispatch::ProgramState& state, int field);

// Delete of the material sets dialog: the material gone, the profile redrawn.
void delete_material(dispatch::ProgramState& state);

}  // namespace input::rows
