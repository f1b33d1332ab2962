#include "input/rows.h"

#include <cstdint>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/grid_field.h"
#include "dispatch/program_calls.h"
#include "dispatch/steps.h"
#include "input/change_check.h"
#include "input/fleming_parameters.h"
#include "input/input_tree.h"
#include "input/material_sets.h"
#include "input/single_pile_panel.h"
#include "input/soil_layers.h"
#include "input/tzqz_model.h"
#include "input/view_state.h"
#include "model/unit_conversion.h"
#include "profile/ground_profile.h"
#include "resources/names/input_layers.h"
#include "rows_private.h"

namespace input {
namespace {

// The older unit switches refill the single-pile panel with the converted pile.
void refresh_single_pile_panel(model::ProjectModel& project) {
  LOADPILEINFO(project);
  LOADSECTIONPROPDIALOG(project);
  LOADFLEMING(project);
}

}  // namespace

std::int32_t& advanced_input_layer() { return view_state().advanced_input_layer; }

void load_advanced_input(model::ProjectModel& project, std::int32_t layer) {
  if (layer < 1 || layer > project.SOILLAYERTABLE.NUMLAYERS) return;
  advanced_input_layer() = layer;
  LOADTZQZCURVEMODEL(project, layer);
}

void rebuild_tree(const dispatch::ProgramState& state) { LOADFUNDARAINPUTTREEVIEW(state.project); }

void redraw_profile(dispatch::ProgramState& state) { profile::PILEGROUNDPROFILE(state.project, state.display, 0); }

void redraw_profile_run_variant(dispatch::ProgramState& state) {
  if (state.project.PILEINFO.PROFILEWITHRESULTS == 0) {
    redraw_profile(state);
  } else {
    profile::PILEGROUNDPROFILEWITHRESULTS(state.project, 0);
  }
}

// The check's code goes nowhere: the results toolbar's routine takes nothing from it. What the
// check does is tell the user when the saved file cannot be opened, and save the project again.
void compare_with_file(dispatch::ProgramState& state) {
  std::int32_t code = 0;
  CHECKINPUTBINARYFILECHANGE(state.project, state.current_project_file, code);
  dispatch::call_slot(dispatch::program_calls().RESETRESULTSTOOLBAR);
}

void register_rows(dispatch::ProgramState& state) {
  rows::register_field_changes(state);
  rows::register_buttons(state);
  rows::register_soil_layer_dialog(state);
  rows::register_lateral_run(state);
  model::set_unit_switch_refresh_routine(refresh_single_pile_panel);
}

int edited_layer(const model::ProjectModel& project) {
  const int layer = advanced_input_layer();
  return layer >= 1 && layer <= project.SOILLAYERTABLE.NUMLAYERS ? layer : 0;
}

namespace rows {

namespace {

// The levels shown applied; false, nothing applied, when a typed one crosses another (refused
// with its box).
bool applied_soil_layers(dispatch::ProgramState& state, LevelsShown shown_as = LevelsShown::formatted) {
  if (refuse_crossed_level(state.project)) return false;
  (void)carrying_levels_to_cpts(state.project, [shown_as](model::ProjectModel& project) {
    APPLYPYLAYERS(project, shown_as);
    return 0;
  });
  return true;
}

}  // namespace

void apply_soil_layers(dispatch::ProgramState& state, LevelsShown shown_as) {
  (void)applied_soil_layers(state, shown_as);
}

bool soil_level_refused() {
  const platform::Handle grid =
      dialogs::dialog_field(dialogs::dialog_window_by_id(kSoilLayersDialog), kSoilLayerGrid);
  return dialogs::GridEditorRefused(grid) != 0;
}

bool take_typed_levels(dispatch::ProgramState& state) {
  if (soil_level_refused()) {
    dialogs::DialogBeep(2);
    return false;
  }
  return !soil_layer_levels_typed(state.project) || applied_soil_layers(state);
}

void soil_layer_grid_left(dispatch::ProgramState& state, int field) {
  namespace layers = res::input_layers;
  // A report handed on after the dialog was hidden finds its grid as it was last shown, over an
  // input that may have changed since (a unit switch).
  if (!dispatch::steps::on_screen(kSoilLayersDialog) || !soil_layer_levels_typed(state.project)) return;
  // A text that is no number is left in the cell for the next move or press to refuse, as the
  // grid leaves it.
  if (soil_cell_unread()) return;
  // A crossing too where the focus went to a button that takes the levels itself: a click takes
  // the focus before it presses, and a box here would let the press run over the levels given
  // back.
  const bool takes_levels = field == layers::soil_layers_add_button || field == layers::soil_layers_insert_button ||
                            field == layers::soil_layers_apply_button || field == layers::soil_layers_ok_button;
  if (takes_levels && soil_level_crossing_typed(state.project)) return;
  apply_soil_layers(state);
}

std::int32_t save_soil_layers(dispatch::ProgramState& state) {
  if (refuse_crossed_level(state.project)) return kTypedLevelRefused;
  return carrying_levels_to_cpts(state.project, [&state](model::ProjectModel& project) {
    return SAVEPYLAYERS(project, [&state] { redraw_profile(state); });
  });
}

void delete_material(dispatch::ProgramState& state) {
  DELETEPYMAT(state.project);
  redraw_profile(state);
}

}  // namespace rows
}  // namespace input
