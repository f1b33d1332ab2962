// The older Soil Layer dialog 120 in the event loop: its push buttons, its close box and the
// changes of its fields.

#include <cstdint>

#include "dispatch/event_dispatch.h"
#include "dispatch/steps.h"
#include "input/rows.h"
#include "input/soil_layer_dialog.h"
#include "rows_private.h"

namespace input::rows {
namespace {

constexpr int kOk = 1097;
constexpr int kApply = 1337;
constexpr int kAdd = 1099;
constexpr int kInsert = 1100;
constexpr int kDelete = 1101;
constexpr int kColour = 1007;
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
    case 1005: soil_layer_list_changed(project); break;
    case 1006: soil_layer_class_changed(project); break;
    case 1008: soil_layer_strength_default_rule(); break;
    case 1074:
    case 1256:
    case 1290: soil_layer_strength_input_rule(project); break;
    case 1009: soil_layer_stiffness_default_rule(); break;
    case 1102: CLICKPYMODELMENU(project); break;
    case 1286: CLICKPYDEFAULTOPTION(project); break;
    case 1287: soil_layer_max_default_rule(project); break;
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
