#include "soil_layer_rows.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "button_rows.h"
#include "dispatch_steps.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "input/soil_layer_dialog.h"

namespace app {
namespace {

using namespace steps;

constexpr int kOk = 1097;
constexpr int kApply = 1337;
constexpr int kAdd = 1099;
constexpr int kInsert = 1100;
constexpr int kDelete = 1101;
constexpr int kColour = 1007;
constexpr std::int32_t kSoilLayerStep = 31;

model::ProjectModel& project() { return app_state().project; }

// OK and Apply: the shown layer read back (OK then hides the dialog), the project compared
// with its file, the profile drawn again.
void save_and_refresh(bool hides) {
  input::soil_layer_save_shown(project());
  if (hides) hide(input::kSoilLayerDialog);
  compare_with_file();
  redraw_profile();
}

void on_button(int button, void (*action)()) {
  dispatch::register_button(button, [action](const windows::ToolkitEvent&) { action(); });
}

}  // namespace

void soil_layer_field_row(int field) {
  switch (field) {
    case 1005: input::soil_layer_list_changed(project()); break;
    case 1006: input::soil_layer_class_changed(project()); break;
    case 1008: input::soil_layer_strength_default_rule(); break;
    case 1074:
    case 1256:
    case 1290: input::soil_layer_strength_input_rule(project()); break;
    case 1009: input::soil_layer_stiffness_default_rule(); break;
    case 1102: input::CLICKPYMODELMENU(project()); break;
    case 1286: input::CLICKPYDEFAULTOPTION(project()); break;
    case 1287: input::soil_layer_max_default_rule(project()); break;
    default: break;
  }
}

void register_soil_layer_rows() {
  entries().routines["INITIALSOILINPUT"] = [](std::span<const std::int32_t>) {
    input::INITIALSOILINPUT(project());
    return 0;
  };
  on_button(kOk, [] { save_and_refresh(true); });
  on_button(kApply, [] { save_and_refresh(false); });
  on_button(kAdd, [] { input::soil_layer_add(project()); });
  on_button(kInsert, [] { input::soil_layer_insert(project()); });
  on_button(kDelete, [] { input::soil_layer_delete(project()); });
  on_button(kColour, [] { input::soil_layer_colour(project()); });
  // The close box saves the shown layer; the step's own action then hides the dialog and
  // redraws the profile.
  dispatch::register_close_row(input::kSoilLayerDialog, [] {
    if (app_state().input_step == kSoilLayerStep) input::soil_layer_save_shown(project());
  });
}

}  // namespace app
