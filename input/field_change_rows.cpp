// The field changes of the input dialogs: dependent fields, labels, defaults and figures kept in
// step with the changed field, the design factors preset when the standard changes. One row per
// field number.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "input/choice_memory.h"
#include "input/design_approach.h"
#include "input/design_presets.h"
#include "input/lateral_inputs.h"
#include "input/material_dialog.h"
#include "input/material_sets.h"
#include "input/pile_sections.h"
#include "input/rows.h"
#include "input/single_pile_panel.h"
#include "input/soil_layer_dialog.h"
#include "input/typical_values.h"
#include "input/tzqz_model.h"
#include "model/material_models.h"
#include "profile/figures.h"
#include "resources/names/application.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "resources/names/input_typical.h"
#include "rows_private.h"

namespace input::rows {
namespace {

namespace approach = res::input_approach;
namespace layer_dialogs = res::input_layers;
namespace materials = res::input_materials;
namespace options = res::input_options;
namespace sections = res::input_sections;
namespace typical = res::input_typical;

using dispatch::ProgramState;
using dispatch::steps::menu_item;
using dispatch::steps::select;
using Row = std::function<void(const windows::ToolkitEvent&)>;

constexpr int kValueChanged = 1;

bool value_changed(const windows::ToolkitEvent& event) { return event.value3 == kValueChanged; }

// The open-ended reduction factor, the ICP groups with Rcla and the end-bearing loading
// buttons only mean something for driven piles.
void pile_type_fields() {
  // The pile-section dialog has a pile-type menu of the same number: its fields are not these.
  if (dialogs::dialog_window_by_id(options::analysis_option_dialog) == platform::Handle::none) return;
  select(options::analysis_option_dialog);
  const int state = menu_item(options::pile_type_menu) == 1 ? 1 : 3;
  for (const int field : {options::reduction_factor, options::reduction_factor,
                          options::internal_shaft_resistance_open_group, options::icp_parameters_group,
                          options::pile_surface_roughness_rcla_label, options::pile_surface_roughness_rcla_unit,
                          options::icp_end_bearing_group, options::undrained_loading_end_bearing_radio,
                          options::drained_loading_end_bearing_radio, options::reduction_factor_label,
                          options::pile_surface_roughness_rcla})
    dialogs::WDialogFieldState(field, state);
}

// Departure: the documented click presets the standard's factors and clears its loads at every
// click; here the standard brought back to the radio button the dialog's fill (or its Apply)
// showed gives back the factors and loads as they stood when it left it, so that a look at
// another standard neither stores presets nor, after a run, asks to delete the results. Any
// other standard chosen presets as documented.
void design_standard(model::ProjectModel& project) {
  select(options::analysis_option_dialog);
  int item = 0;
  dialogs::WDialogGetRadioButton(options::working_load_design_approach_radio, item);
  ChoiceMemory& memory = choice_memory(options::analysis_option_dialog, options::working_load_design_approach_radio);
  const ChoiceParts parts{options::analysis_option_dialog, {}, 0, {}, {record_part(project.DESIGNFACTORS)}};
  const ChoiceMove move = memory.moved(item, parts);
  if (move == ChoiceMove::back) memory.give_back(parts);
  if (move == ChoiceMove::none || move == ChoiceMove::back || item == project.DESIGNFACTORS.STANDARD) return;
  project.DESIGNFACTORS.STANDARD = item;
  preset_design_factors(project.DESIGNFACTORS, item, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
}

// Departure: the documented clear of a layer's tick puts 0 in its downdrag load; here a tick
// set again on a row the dialog's fill showed ticked gives back the load the row held when the
// tick was cleared (a load typed before included), so that a tick cleared and set again is no
// change: without results nothing is stored, after a run nothing asks. A tick cleared and left
// so still zeroes the load.
// Departure: the documented refresh writes every row's flag from its tick at every change of the
// grid; here only the row whose tick moved is written, and a tick brought back to what the fill
// showed gives back the row's stored flag and load with its cell. A file may hold a flag the tick
// cannot show (2 or -1, shown unticked) or a load on an unmarked layer, and a look at another row
// must not rewrite them.
void downdrag_grid(model::ProjectModel& project) {
  constexpr int grid_field = layer_dialogs::downdrag_option_grid;
  select(layer_dialogs::downdrag_option_dialog);
  auto& layers = project.SOILLAYERTABLE;
  const int count = std::min<int>(layers.NUMLAYERS, static_cast<int>(layers.DOWNDRAGFLAG.size()));
  for (int row = 1; row <= count; ++row) {
    int flag = 0;
    grid::WGridGetCellCheckBox(grid_field, 1, row, flag);
    ChoiceMemory& memory = choice_memory(layer_dialogs::downdrag_option_dialog, grid_field, row);
    const ChoiceParts parts{layer_dialogs::downdrag_option_dialog,
                            {},
                            grid_field,
                            {{6, row}},
                            {record_part(layers.DOWNDRAGFLAG[row]), record_part(layers.DOWNDRAGLOAD[row])}};
    const ChoiceMove move = memory.moved(flag, parts);
    if (move == ChoiceMove::none) continue;
    layers.DOWNDRAGFLAG[row] = flag;
    select(layer_dialogs::downdrag_option_dialog);
    if (flag == 1) {
      grid::WGridPutCellString(grid_field, 5, row, "  Yes");
      grid::WGridStateCell(grid_field, 6, row, 1);
    } else {
      grid::WGridPutCellString(grid_field, 5, row, "  No");
      grid::WGridStateCell(grid_field, 6, row, 2);
      grid::WGridPutCellDouble(grid_field, 6, row, 0.0);
    }
    if (move == ChoiceMove::back) memory.give_back(parts);
  }
}

void pile_length_grid(const model::ProjectModel& project) {
  select(options::settlement_lengths_dialog);
  const int n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int row = 1; row <= n; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(options::settlement_lengths_grid, 1, row, ticked);
    for (const int column : {2, 3, 4})
      grid::WGridStateCell(options::settlement_lengths_grid, column, row, ticked == 1 ? 1 : 0);
  }
}

// The current cell moved (an arrow or a click inside the grid, or the focus coming to the
// grid; all report value 0): the levels typed so far are applied. The focus leaving the grid
// (Tab to Add, a click on another field but Delete) applies them too: register_field_changes.
// A material chosen in column 2 becomes the layer's material and the layer column is redrawn.
// Departure: the documented change takes the menu's position at every move; here a row brought
// back to the line the dialog showed it at gives back the material the layer held, which may be
// one the menu cannot show (beyond the set, or 0, shown as the last or the first line).
void soil_layer_grid(ProgramState& s, const windows::ToolkitEvent& event) {
  if (event.value3 == 0) {
    // Departure: the levels are applied on this event (the focus coming back to the grid sends
    // it, whatever the cell editor holds) only when the open editor's text reads as a number, as
    // a cell move, OK and Apply check it first; a text that does not is refused as they refuse
    // it (a beep, the focus back in the cell with its text selected) and nothing is read. Read
    // as 0, "-30.00-15" made every layer zero-thick.
    if (soil_level_refused()) {
      dialogs::DialogBeep(2);
      return;
    }
    apply_soil_layers(s, LevelsShown::where_changed);
    return;
  }
  if (event.value3 != kValueChanged || event.x != event.y) return;
  int column = 0;
  int row = 0;
  grid::GridCellFromEventValue(event.x, column, row);
  auto& layers = s.project.SOILLAYERTABLE;
  if (column != 2 || row < 1 || row > static_cast<int>(layers.LAYERMATERIAL.size())) return;
  select(layer_dialogs::soil_layers_dialog);
  int material = 0;
  grid::WGridGetCellMenu(layer_dialogs::soil_layers_grid, 2, row, &material);
  ChoiceMemory& memory = choice_memory(layer_dialogs::soil_layers_dialog, layer_dialogs::soil_layers_grid, row);
  const ChoiceParts parts{layer_dialogs::soil_layers_dialog, {}, 0, {}, {record_part(layers.LAYERMATERIAL[row])}};
  const ChoiceMove move = memory.moved(material, parts);
  if (move == ChoiceMove::back) memory.give_back(parts);
  if (move == ChoiceMove::away || move == ChoiceMove::elsewhere) layers.LAYERMATERIAL[row] = material;
  // The row takes the material's colour, as the material list shows it.
  const auto& colours = model::material_set(s.project, s.project.ANALYSISOPTIONS.SELECTEDPILETYPE).MATERIALCOLOUR;
  if (material >= 1 && material <= static_cast<int>(colours.size()))
    grid::WGridColourCell(layer_dialogs::soil_layers_grid, 1, row, std::nullopt, colours[material]);
  profile::DRAWLAYERGEOMETRY(s.project);
}

// The loading type of the single-pile panel: 1 compression, 0 uplift.
// Decision: the panel is opened only by the older step tree, which no command opens; its rows
// keep their documented presets into the project at every change, outside the rule of a choice
// moved back (input/choice_memory.h), which serves the dialogs the menus and toolbars open.
void single_pile_loading_type(ProgramState& s) {
  select(kSinglePileDialog);
  s.project.PILEINFO.LOADDIRECTION = menu_item(sections::loading_type_menu) == 1 ? 1 : 0;
  redraw_profile(s);
  compare_with_file(s);
}

// The segment the older bending stiffness dialog's list shows (1 when the dialog is not loaded).
std::int32_t shown_segment() {
  int shown = 1;
  if (dialogs::dialog_window_by_id(kBendingDialog) != platform::Handle::none) {
    dialogs::WDialogSelect(kBendingDialog);
    dialogs::WDialogGetMenu(kSegmentList, shown);
  }
  return shown;
}

}  // namespace

void register_field_changes(ProgramState& state) {
  ProgramState& s = state;
  const auto always = [](int field, std::function<void()> action) {
    dispatch::register_field_row(field, [action = std::move(action)](const windows::ToolkitEvent&) { action(); });
  };
  // A typical-value grid: the changed cell's code goes to the routine that keeps one tick per
  // parameter. A click that ticks a box in another row reports the cell it left as x and the
  // ticked one as y: y is the cell whose value changed.
  const auto typical_value_grid = [](int field, int dialog) {
    dispatch::register_field_row(field, [dialog](const windows::ToolkitEvent& event) {
      if (value_changed(event)) choose_typical_row(dialog, event.y);
    });
  };
  always(options::pile_type_menu, pile_type_fields);
  for (const int field : {options::working_load_design_approach_radio, options::aashto_radio,
                          options::eurocode_7_uk_radio, options::eurocode_7_radio,
                          options::australian_standard_2159_2009_radio, options::eurocode_7_singapore_national_radio,
                          options::eurocode_7_malaysia_national_radio})
    always(field, [&s] { design_standard(s.project); });
  always(approach::explicit_verification_sls_check, [&s] { CLICKSLSCHECK(s.project, preset_design_factors); });
  always(approach::malaysia_explicit_verification_sls_check,
         [&s] { CLICKSLSMALAYCHECK(s.project, preset_design_factors); });
  always(sections::section_type_menu, [&s] { CLICKPILESECTIONMENUTAB(s.project); });
  always(sections::loading_type_menu, [&s] { single_pile_loading_type(s); });
  always(res::application::pile_sections_list, [&s] {
    if (s.project_shown > 0) redraw_profile(s);
  });
  always(layer_dialogs::downdrag_option_grid, [&s] { downdrag_grid(s.project); });
  dispatch::register_field_row(options::settlement_lengths_grid, [&s](const windows::ToolkitEvent& event) {
    if (value_changed(event)) pile_length_grid(s.project);
  });
  dispatch::register_field_row(layer_dialogs::soil_layers_grid,
                               [&s](const windows::ToolkitEvent& event) { soil_layer_grid(s, event); });
  // Departure: the documented dialog applies the levels typed only when the grid's current cell
  // moves, so that Tab out of the grid left the figure and the next layer's top on the old
  // level until a press took it. Here the focus leaving the grid for another field of the dialog
  // applies them as a move does (soil_layer_grid_left); the focus going to Delete does not: the
  // text typed goes with the row Delete drops.
  for (const int field : {layer_dialogs::soil_layers_add_button, layer_dialogs::soil_layers_insert_button,
                          layer_dialogs::soil_layers_apply_button, layer_dialogs::soil_layers_ok_button,
                          layer_dialogs::water_table_depth, layer_dialogs::elevation_ground_surface})
    dispatch::register_field_row(field, [&s, field](const windows::ToolkitEvent& event) {
      if (event.window == layer_dialogs::soil_layers_dialog && event.value1 == layer_dialogs::soil_layers_grid)
        soil_layer_grid_left(s, field);
    });
  // The material dialog's menus; the material is shown again.
  const auto show_material_again = [&s](int material) { DISPLAYLAYERPYINPUT(s.project, material); };
  always(materials::material_sets_list, [&s] { show_material_colour(s.project); });
  always(materials::material_type_menu,
         [&s, show_material_again] { material_soil_type_change(s.project, show_material_again); });
  always(materials::method_name_menu,
         [&s, show_material_again] { material_model_change(s.project, show_material_again); });
  always(approach::tz_model_menu, [&s] { tz_model_menu_changed(s.project, advanced_input_layer()); });
  always(approach::qz_model_menu, [&s] { qz_model_menu_changed(s.project, advanced_input_layer()); });
  always(typical::sydney_sandstone_radio, UPDATEPELLSCHECKBOXROCKTYPE);
  always(typical::sydney_shale_radio, UPDATEPELLSCHECKBOXROCKTYPE);
  typical_value_grid(typical::pells_1998_design_grid, typical::pells_1998_dialog);
  typical_value_grid(typical::kulhawy_phoon_grid, typical::kulhawy_phoon_dialog);
  typical_value_grid(typical::rowe_armitage_grid, typical::rowe_armitage_dialog);
  typical_value_grid(typical::general_rock_grid, typical::general_rock_dialog);
  typical_value_grid(typical::williams_pells_grid, typical::williams_pells_dialog);
  typical_value_grid(typical::williams_pells_beta_grid, typical::williams_pells_beta_dialog);
  typical_value_grid(typical::api_2002_grid, typical::api_2002_dialog);
  typical_value_grid(typical::api_rp2geo_grid, typical::api_rp2geo_dialog);
  // The older Soil Layer dialog: its list, soil class, strength input and default boxes.
  for (const int field : kSoilLayerFields) always(field, [&s, field] { soil_layer_field_row(s.project, field); });
  // The segment list of the older bending stiffness dialog.
  always(kSegmentList, [&s] { DISPLAYPILESEGMENT(s.project, shown_segment()); });
}

}  // namespace input::rows
