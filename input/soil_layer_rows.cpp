// The older Soil Layer dialog 120 in the event loop: its push buttons, its close box and the
// changes of its fields.

#include <cstdint>

#include "dispatch/event_dispatch.h"
#include "dispatch/steps.h"
#include "input/rows.h"
#include "input/soil_layer_dialog.h"
#include "resources/names/input_soil120.h"
#include "rows_private.h"

namespace input::rows {
namespace {

namespace soil = res::input_soil120;

constexpr int kOk = soil::soil_layer_ok_button;
constexpr int kApply = soil::soil_layer_apply_button;
constexpr int kAdd = soil::soil_layer_add_button;
constexpr int kInsert = soil::soil_layer_insert_button;
constexpr int kDelete = soil::soil_layer_delete_button;
constexpr int kColour = soil::soil_layer_color_button;
constexpr std::int32_t kSoilLayerStep = 31;

// OK and Apply: the shown layer read back (OK then hides the dialog), the project compared
// with its file, the profile drawn again.
void save_and_refresh(dispatch::ProgramState& state, bool hides) {
  soil_layer_save_shown(state.project);
  if (hides) dispatch::steps::hide(kSoilLayerDialog);
  compare_with_file(state);
  redraw_profile(state);
}

void on_button(int button, dispatch::ProgramState& state, void (*action)(dispatch::ProgramState&)) {
  dispatch::register_button(button, [&state, action](const windows::ToolkitEvent&) { action(state); });
}

}  // namespace

void soil_layer_field_row(model::ProjectModel& project, int field) {
  switch (field) {
    case soil::soil_layer_list: soil_layer_list_changed(project); break;
    case soil::soil_type_menu: soil_layer_class_changed(project); break;
    case soil::set_default_value_check: soil_layer_strength_default_rule(); break;
    case soil::unconfined_compressive_strength_radio:
    case soil::spt_n_radio:
    case soil::cpt_cptu_radio: soil_layer_strength_input_rule(project); break;
    case soil::stiffness_parameters_check: soil_layer_stiffness_default_rule(); break;
    case soil::method_name_menu: CLICKPYMODELMENU(project); break;
    case soil::resistance_parameters_check: CLICKPYDEFAULTOPTION(project); break;
    case soil::maximum_resistance_check: soil_layer_max_default_rule(project); break;
    default: break;
  }
}

void register_soil_layer_dialog(dispatch::ProgramState& state) {
  on_button(kOk, state, [](dispatch::ProgramState& s) { save_and_refresh(s, true); });
  on_button(kApply, state, [](dispatch::ProgramState& s) { save_and_refresh(s, false); });
  on_button(kAdd, state, [](dispatch::ProgramState& s) { soil_layer_add(s.project); });
  on_button(kInsert, state, [](dispatch::ProgramState& s) { soil_layer_insert(s.project); });
  on_button(kDelete, state, [](dispatch::ProgramState& s) { soil_layer_delete(s.project); });
  on_button(kColour, state, [](dispatch::ProgramState& s) { soil_layer_colour(s.project); });
  // The close box saves the shown layer; the step's own action then hides the dialog and
  // redraws the profile.
  dispatch::register_close_row(kSoilLayerDialog, [&state] {
    if (state.input_step == kSoilLayerStep) soil_layer_save_shown(state.project);
  });
}

}  // namespace input::rows
