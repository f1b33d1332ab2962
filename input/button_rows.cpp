// The push buttons of the input dialogs and the input panel, and the close request (button 2: a
// dialog's close box or Escape) of the input dialogs: its own row by the dialog's number, then
// the action of the input step opened last where that action closes the asking dialog, then the
// redraw of the ground profile.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/locked_input.h"
#include "dispatch/program_calls.h"
#include "dispatch/short_pile_dialog.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "input/analysis_options.h"
#include "input/choice_memory.h"
#include "input/design_approach.h"
#include "input/fleming_parameters.h"
#include "input/design_presets.h"
#include "input/end_bearing.h"
#include "input/lateral_inputs.h"
#include "input/material_dialog.h"
#include "input/material_sets.h"
#include "input/pile_sections.h"
#include "input/project_dialogs.h"
#include "input/rows.h"
#include "input/settlement_lengths.h"
#include "input/single_pile_panel.h"
#include "input/soil_layers.h"
#include "input/typical_values.h"
#include "input/tzqz_model.h"
#include "input/user_curves.h"
#include "input/view_state.h"
#include "model/maker_notice.h"
#include "model/material_codes.h"
#include "resources/names/application.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_lateral.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "resources/names/input_soil120.h"
#include "resources/names/input_summaries.h"
#include "resources/names/input_typical.h"
#include "rows_private.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace input::rows {
namespace {

using dispatch::ProgramState;
using dispatch::steps::hide;
using dispatch::steps::menu_item;
using dispatch::steps::select;
using dispatch::steps::show;

constexpr std::string_view kZeroThicknessText =
    "Soil layer with zero thickness is found. Please check the top and bottom levels of soil layers.";

constexpr int kStartupDialog = res::application::new_model_dialog;

// The ten display flags that Select All and Clear All set; "CPT Profile" (1665) keeps its state.
constexpr std::array<int, 10> kDisplayChecks{
    res::input_options::soil_layer_name_check, res::input_options::water_table_check, res::input_options::pile_length_check,
    res::input_options::level_depth_check, res::input_options::pile_section_check, res::input_options::layer_thickness_check,
    res::input_options::pile_loading_check, res::input_options::pile_toe_level_check, res::input_options::soil_strength_check,
    res::input_options::material_model_check};

// The main window's pane of the ground profile made current.
void profile_pane_current() {
  const auto& pane = dispatch::program_calls().ground_profile_pane;
  windows::WindowSetCurrent(pane ? pane() : 0);
}

bool input_locked() {
  const auto& locked = dispatch::program_calls().project_input_locked;
  return locked && locked();
}

// Soil Layers OK and close: a zero-thickness layer keeps the dialog up with the tree as it was.
void save_soil_layers_dialog(ProgramState& s) {
  const std::int32_t saved = save_soil_layers(s);
  if (saved == kTypedLevelRefused) return;
  if (saved == kZeroThicknessFlag) {
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, kZeroThicknessText,
                         model::kProductName);
    return;
  }
  hide(res::input_layers::soil_layers_dialog);
  rebuild_tree(s);
}

// A refused material input keeps the dialog up. A stored one draws the profile again too (its
// layers name their materials): the end of Material Sets after it, without an edit of its own,
// is a Cancel that draws nothing.
void save_material(ProgramState& s, bool rebuild_always) {
  const bool refused = SAVEPYMAT(s.project) != 0;
  select(res::input_materials::soil_material_dialog);
  if (!refused) hide(res::input_materials::soil_material_dialog);
  if (!refused || rebuild_always) rebuild_tree(s);
  if (!refused) redraw_profile(s);
}

void save_analysis_options(ProgramState& s) {
  hide(res::input_options::analysis_option_dialog);
  SAVEOPTIONINFO(s.project);
  rebuild_tree(s);
  redraw_profile(s);
}

// Departure: a driven-pile section under a bored pile, which the dialog shows as the
// equivalent user-defined section, is stored converted only by an end after a change in the
// dialog; the same dialog ended without an edit keeps the section as the project holds it, where
// a mere look would convert it and, after a run, ask to unlock at every end.
void save_pile_section(ProgramState& s) {
  SAVEPILESECTION(s.project);
  hide(res::input_sections::pile_section_dialog);
  redraw_profile(s);
  UPDATEPILESECTIONLIST(s.project, input_locked());
  rebuild_tree(s);
}

// OK and the close box: a selection of 1 to 10 lengths is stored and the dialog hidden; any
// other stays on screen, with its message, for the user to mend.
void save_settlement_lengths(ProgramState& s) {
  if (SAVEPILELENGTHSETTLEMENT(s.project) != 0) return;
  hide(res::input_options::settlement_lengths_dialog);
}

void after_pile_top_change(ProgramState& s) {
  compare_with_file(s);
  profile_pane_current();
  redraw_profile(s);
}

void save_pile_length(ProgramState& s) {
  hide(res::input_options::pile_length_dialog);
  SAVEPILELENGTH(s.project);
  redraw_profile(s);
  compare_with_file(s);
}

// Pile Length's two fields from the project.
void put_pile_length(const ProgramState& s) {
  select(res::input_options::pile_length_dialog);
  dialogs::WDialogPutDouble(res::input_options::pile_length_l, s.project.ANALYSISOPTIONS.MAXPILELENGTH);
  dialogs::WDialogPutDouble(res::input_options::pile_top_level, s.project.SOILLAYERTABLE.GROUNDELEVATION);
}

void save_pile_head_depth(ProgramState& s) {
  hide(res::input_options::pile_top_position_dialog);
  SAVEPILEHEADDEPTH(s.project);
  after_pile_top_change(s);
}

void save_design_approach(ProgramState& s, int dialog) {
  hide(dialog);
  SAVEDESIGNAPPROACHINPUT(s.project);
}

// Apply of the single-pile panel: read back, the dimensions by section type, the panel filled
// again from what was stored.
void apply_single_pile_panel(ProgramState& s) {
  select(kSinglePileDialog);
  SAVEPILEINFO(s.project);
  CLOSESECTIONPROPERTYDIALOG(s.project);
  redraw_profile(s);
  LOADPILEINFO(s.project);
  LOADSECTIONPROPDIALOG(s.project);
  compare_with_file(s);
  redraw_profile_run_variant(s);
}

void put_display_checks(int state) {
  select(res::input_options::display_options_dialog);
  for (const int field : kDisplayChecks) dialogs::WDialogPutCheckBox(field, state);
}

void cpt_trace_colour(ProgramState& s) {
  select(res::input_options::display_options_dialog);
  std::int32_t& colour = s.display.cpt_profile_colour;
  const std::int32_t kept = colour;
  int chosen = colour;
  windows::WSelectColour(chosen, "CPT Profile Color");
  if (windows::WDialogInfo(4) == 1) {
    colour = chosen;
    select(res::input_options::display_options_dialog);
    dialogs::WDialogColour(res::input_options::cpt_profile_colour_text, std::nullopt, colour);
    redraw_profile(s);
  } else {
    colour = kept;
  }
}

// Departure: the chooser would start from the colour last chosen with this button (blue when the
// program starts), so that its OK without a choice gave the selected section another section's
// colour. It starts from the selected section's own colour (blue for none), and an OK without a
// choice changes nothing.
void section_colour(ProgramState& s) {
  constexpr std::int32_t kBlue = 16711680;
  select(kPileSectionPanel);
  const int section = menu_item(kPileSectionList);
  auto& table = s.project.PILESECTIONTABLE;
  const bool listed = section >= 1 && section <= static_cast<int>(table.SECTIONDRAWCOLOUR.size());
  int chosen = listed ? table.SECTIONDRAWCOLOUR[section] : kBlue;
  windows::WSelectColour(chosen, "Select Section colour");
  if (windows::WDialogInfo(15) != 1) return;
  select(res::input_sections::pile_section_dialog);
  if (listed) table.SECTIONDRAWCOLOUR[section] = chosen;
  dialogs::WDialogColour(res::input_sections::section_colour_picture, std::nullopt, chosen);
}

// The typical-value table of the material's model for a "..." button of the material dialog,
// from the model its menus show for the current pile type (none for a choice outside the lists).
void typical_values(const ProgramState& s, model::TypicalButton button) {
  select(res::input_materials::soil_material_dialog);
  const int family = menu_item(res::input_materials::method_name_menu);
  const int soil_type = menu_item(res::input_materials::material_type_menu);
  std::int32_t number = 0;
  model::GETMODELNUMFROMMENUNUM(family, number, soil_type, s.project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  load_typical_table(typical_table_dialog(model::typical_table(number, button)));
}

void copy_typical(const ProgramState& s, int dialog) {
  hide(dialog);
  copy_typical_values(dialog, s.project.ANALYSISOPTIONS.UNITFLAG);
}

// Departure: the close box and Escape copy like OK only once the user touched the table (a
// row ticked, a value typed, the Pells rock type switched); untouched, they hide it as Cancel
// does. Its value fields open on start values with no row ticked, which a copy would put over
// the material's own values when the user only looked.
void close_typical(const ProgramState& s, int dialog) {
  if (typical_table_touched(dialog)) {
    copy_typical(s, dialog);
  } else {
    hide(dialog);
  }
}

void pile_lengths_ticks(const ProgramState& s, int state) {
  select(res::input_options::settlement_lengths_dialog);
  const int n = s.project.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int row = 1; row <= n; ++row) grid::WGridPutCellCheckBox(res::input_options::settlement_lengths_grid, 1, row, state);
}

// A routine of the Advanced Input dialog's edited layer: nothing when it is no layer.
template <class Project>
void on_edited_layer(Project& project, void (*routine)(Project&, int)) {
  if (const int layer = edited_layer(project); layer != 0) routine(project, layer);
}

using Action = std::function<void(ProgramState&)>;

// Every button of the input dialogs and the input panel, by button number.
std::vector<std::pair<int, Action>> button_rows() {
  using model::ProjectModel;
  return {
      // Project and analysis dialogs.
      {res::input_options::project_properties_ok_button, [](ProgramState& s) { select(res::input_options::project_properties_dialog); hide(res::input_options::project_properties_dialog); SAVETITLEINFO(s.project); }},
      {res::input_options::project_properties_apply_button, [](ProgramState& s) { SAVETITLEINFO(s.project); LOADTITLEINFO(s.project, s.current_project_file); }},
      {res::input_options::analysis_option_ok_button, save_analysis_options},
      {res::input_options::analysis_option_apply_button, [](ProgramState& s) { select(res::input_options::analysis_option_dialog); SAVEOPTIONINFO(s.project); LOADOPTIONINFO(s.project); }},
      {res::input_options::define_pile_capacity_design_button, [](ProgramState& s) { LOADDESIGNAPPROACHINFO(s.project, s.project.DESIGNFACTORS.STANDARD); }},
      {res::input_approach::working_load_ok_button, [](ProgramState& s) { save_design_approach(s, res::input_approach::working_load_dialog); }},
      {res::input_approach::aashto_ok_button, [](ProgramState& s) { save_design_approach(s, res::input_approach::aashto_dialog); }},
      {res::input_approach::eurocode_uk_ok_button, [](ProgramState& s) { save_design_approach(s, res::input_approach::eurocode_uk_dialog); }},
      {res::input_approach::eurocode_others_ok_button, [](ProgramState& s) { save_design_approach(s, res::input_approach::eurocode_others_dialog); }},
      {res::input_approach::as2159_ok_button, [](ProgramState& s) { save_design_approach(s, res::input_approach::as2159_dialog); }},
      {res::input_approach::eurocode_singapore_ok_button, [](ProgramState& s) { save_design_approach(s, res::input_approach::eurocode_singapore_dialog); }},
      {res::input_approach::eurocode_malaysia_ok_button, [](ProgramState& s) { save_design_approach(s, res::input_approach::eurocode_malaysia_dialog); }},
      {res::input_sections::end_bearing_option_ok_button, [](ProgramState& s) { hide(res::input_sections::end_bearing_option_dialog); SAVEENDBEARINGOPTION(s.project); }},
      {res::input_sections::end_bearing_option_apply_button, [](ProgramState& s) { select(res::input_sections::end_bearing_option_dialog); SAVEENDBEARINGOPTION(s.project); LOADENDBEARINGOPTION(s.project); }},
      {res::input_options::display_options_ok_button,
       [](ProgramState& s) {
         hide(res::input_options::display_options_dialog);
         SAVEDISPLAYSETTINGDIALOG(s.display, s.project);
         profile_pane_current();
         redraw_profile_run_variant(s);
       }},
      {res::input_options::display_options_select_all_button, [](ProgramState&) { put_display_checks(1); }},
      {res::input_options::clear_all_button, [](ProgramState&) { put_display_checks(0); }},
      {res::input_options::cpt_profile_colour_button, cpt_trace_colour},
      {res::input_layers::downdrag_option_ok_button,
       [](ProgramState& s) {
         hide(res::input_layers::downdrag_option_dialog);
         SAVENSFOPTION(s.project);
         compare_with_file(s);
         redraw_profile_run_variant(s);
       }},
      // Soil dialogs.
      {res::input_materials::material_sets_new_button, [](ProgramState& s) { ADDPYMAT(s.project); }},
      {res::input_materials::material_sets_delete_button, delete_material},
      {res::input_materials::material_sets_edit_button,
       [](ProgramState& s) {
         select(res::input_materials::material_sets_dialog);
         const int material = menu_item(res::input_materials::material_sets_list);
         DISPLAYLAYERPYINPUT(s.project, material);
         // An empty list opens nothing, not even a material shown before.
         if (material >= 1) show(res::input_materials::soil_material_dialog);
       }},
      {res::input_materials::material_sets_color_button, [](ProgramState& s) { choose_material_colour(s.project); }},
      {res::input_materials::material_sets_ok_button, [](ProgramState& s) { hide(res::input_materials::material_sets_dialog); redraw_profile(s); }},
      {res::input_materials::soil_material_apply_button,
       [](ProgramState& s) {
         APPLYPYMAT(s.project);
         select(res::input_materials::material_sets_dialog);
         DISPLAYLAYERPYINPUT(s.project, menu_item(res::input_materials::material_sets_list));
         redraw_profile(s);
       }},
      {res::input_materials::soil_material_ok_button, [](ProgramState& s) { save_material(s, false); }},
      {res::input_materials::constant_volume_interface_angle_more, [](ProgramState& s) { typical_values(s, model::TypicalButton::first); }},
      {res::input_materials::parameter_5_more, [](ProgramState& s) { typical_values(s, model::TypicalButton::second); }},
      {res::input_materials::parameter_2_more, [](ProgramState& s) { typical_values(s, model::TypicalButton::third); }},
      {res::input_typical::pells_1998_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::pells_1998_dialog); }},
      {res::input_typical::kulhawy_phoon_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::kulhawy_phoon_dialog); }},
      {res::input_typical::rowe_armitage_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::rowe_armitage_dialog); }},
      {res::input_typical::general_rock_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::general_rock_dialog); }},
      {res::input_typical::williams_pells_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::williams_pells_dialog); }},
      {res::input_typical::williams_pells_beta_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::williams_pells_beta_dialog); }},
      {res::input_typical::api_2002_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::api_2002_dialog); }},
      {res::input_typical::api_rp2geo_ok_button, [](ProgramState& s) { copy_typical(s, res::input_typical::api_rp2geo_dialog); }},
      {res::input_typical::pells_1998_cancel_button, [](ProgramState&) { hide(res::input_typical::pells_1998_dialog); }},
      {res::input_typical::kulhawy_phoon_cancel_button, [](ProgramState&) { hide(res::input_typical::kulhawy_phoon_dialog); }},
      {res::input_typical::rowe_armitage_cancel_button, [](ProgramState&) { hide(res::input_typical::rowe_armitage_dialog); }},
      {res::input_typical::general_rock_cancel_button, [](ProgramState&) { hide(res::input_typical::general_rock_dialog); }},
      {res::input_typical::williams_pells_cancel_button, [](ProgramState&) { hide(res::input_typical::williams_pells_dialog); }},
      {res::input_typical::williams_pells_beta_cancel_button, [](ProgramState&) { hide(res::input_typical::williams_pells_beta_dialog); }},
      {res::input_typical::api_2002_cancel_button, [](ProgramState&) { hide(res::input_typical::api_2002_dialog); }},
      {res::input_typical::api_rp2geo_cancel_button, [](ProgramState&) { hide(res::input_typical::api_rp2geo_dialog); }},
      // Departure: Add and Insert first take the levels typed into the grid, as a move
      // to another cell takes them (the level rules, the ground level carried to the CPTs), where
      // the documented buttons rebuild the rows from the stored table alone: a bottom typed and
      // then Add would otherwise start the new layer at the old bottom, and Insert would drop the
      // typed level. A text the open cell refuses, or a level that crosses another, refuses Add
      // and Insert as it refuses the move. Delete does not take them: a text typed in the row it
      // drops goes with the row (the press is not refused for it either: register_buttons), and
      // Delete reads the rows that remain.
      {res::input_layers::soil_layers_add_button,
       [](ProgramState& s) {
         if (take_typed_levels(s)) ADDPYLAYERS(s.project);
       }},
      {res::input_layers::soil_layers_insert_button,
       [](ProgramState& s) {
         if (take_typed_levels(s)) INSERTPYLAYERS(s.project);
       }},
      // Departure: Delete stores the water table field with the levels it derives again, so it
      // carries a water table typed before it to the CPTs as Apply does; otherwise OK would find
      // it stored already and the CPTs would keep the old one.
      {res::input_layers::soil_layers_delete_button,
       [](ProgramState& s) {
         (void)carrying_levels_to_cpts(s.project, [](model::ProjectModel& project) {
           DELETEPYLAYERS(project);
           return 0;
         });
       }},
      {res::input_layers::soil_layers_apply_button, [](ProgramState& s) { apply_soil_layers(s); }},
      {res::input_layers::soil_layers_ok_button, save_soil_layers_dialog},
      // The tree names each layer's T-Z and Q-Z model: built again here, as the end of Soil Layers
      // after this change, without an edit of its own, is a Cancel that builds nothing.
      {res::input_approach::advanced_input_ok_button, [](ProgramState& s) { on_edited_layer(s.project, SAVETZQZCURVEMODEL); hide(res::input_approach::advanced_input_dialog); rebuild_tree(s); }},
      {res::input_approach::advanced_input_apply_button,
       [](ProgramState& s) {
         on_edited_layer(s.project, SAVETZQZCURVEMODEL);
         on_edited_layer<const ProjectModel>(s.project, LOADTZQZCURVEMODEL);
         rebuild_tree(s);
       }},
      {res::input_approach::edit_user_defined_tz_button, [](ProgramState& s) { on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDTZMODEL); }},
      {res::input_approach::edit_user_defined_qz_button, [](ProgramState& s) { on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDQZMODEL); }},
      {res::input_approach::user_tz_curves_add_button, [](ProgramState& s) { on_edited_layer(s.project, ADDUSERDEFINEDTZMODEL); }},
      {res::input_approach::user_tz_curves_delete_button, [](ProgramState& s) { on_edited_layer(s.project, DELETEUSERDEFINEDTZMODEL); }},
      {res::input_approach::user_tz_curves_plot_button, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL); }},
      {res::input_approach::user_tz_curves_apply_button,
       [](ProgramState& s) {
         on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL);
         on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDTZMODEL);
       }},
      {res::input_approach::user_tz_curves_ok_button, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL); hide(res::input_approach::user_tz_curves_dialog); }},
      {res::input_approach::user_qz_curves_add_button, [](ProgramState& s) { on_edited_layer(s.project, ADDUSERDEFINEDQZMODEL); }},
      {res::input_approach::user_qz_curves_delete_button, [](ProgramState& s) { on_edited_layer(s.project, DELETEUSERDEFINEDQZMODEL); }},
      {res::input_approach::user_qz_curves_plot_button, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL); }},
      {res::input_approach::user_qz_curves_apply_button,
       [](ProgramState& s) {
         on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL);
         on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDQZMODEL);
       }},
      {res::input_approach::user_qz_curves_ok_button, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL); hide(res::input_approach::user_qz_curves_dialog); }},
      // Pile dialogs and the input panel. Add and Delete rebuild the tree and redraw the profile.
      {res::application::input_panel_add_button, [](ProgramState& s) { ADDPILESECTION(s.project, [&s] { rebuild_tree(s); redraw_profile(s); }); }},
      {res::application::input_panel_delete_button, [](ProgramState& s) { DELETEPILESECTION(s.project, [&s] { rebuild_tree(s); redraw_profile(s); }); }},
      {res::application::input_panel_edit_button, [](ProgramState& s) { LOADPILESECTION(s.project); }},
      {res::application::run_button, [](ProgramState&) { dispatch::call_slot(dispatch::program_calls().later.RUNFUNDARA); }},
      {res::input_sections::fleming_ok_button, [](ProgramState& s) { SAVEFLEMING(s.project); hide(res::input_sections::fleming_parameters_dialog); }},
      {res::input_sections::fleming_apply_button, [](ProgramState& s) { SAVEFLEMING(s.project); }},
      {res::input_sections::select_color_button, section_colour},
      {res::input_sections::pile_section_ok_button, save_pile_section},
      {res::input_sections::pile_section_apply_button, [](ProgramState& s) { SAVEPILESECTION(s.project); LOADPILESECTION(s.project); }},
      {res::input_options::pile_head_loads_apply_button, [](ProgramState& s) { SAVEPILELOAD(s.project); LOADPILELOAD(s.project); }},
      {res::input_options::pile_head_loads_ok_button, [](ProgramState& s) { SAVEPILELOAD(s.project); hide(res::input_options::pile_head_loads_dialog); redraw_profile(s); }},
      {res::input_options::define_pile_lengths_settlement_button, [](ProgramState& s) { LOADPILELENGTHSETTLEMENT(s.project); show(res::input_options::settlement_lengths_dialog); }},
      {res::input_options::settlement_lengths_select_all_button, [](ProgramState& s) { pile_lengths_ticks(s, 1); }},
      {res::input_options::settlement_lengths_unselect_all_button, [](ProgramState& s) { pile_lengths_ticks(s, 0); }},
      {res::input_options::settlement_lengths_ok_button, save_settlement_lengths},
      {res::input_options::settlement_lengths_apply_button, [](ProgramState& s) { if (SAVEPILELENGTHSETTLEMENT(s.project) == kLengthsAccepted) LOADPILELENGTHSETTLEMENT(s.project); }},
      // Pile Top Position Option, Pile Length and the older Option dialog, which no command opens.
      {res::input_options::pile_top_position_apply_button,
       [](ProgramState& s) {
         SAVEPILEHEADDEPTH(s.project);
         LOADPILEHEADDEPTH(s.project);
         after_pile_top_change(s);
       }},
      {res::input_options::pile_top_position_ok_button, save_pile_head_depth},
      {res::input_options::pile_length_ok_button, save_pile_length},
      {res::input_options::pile_length_apply_button,
       [](ProgramState& s) {
         SAVEPILELENGTH(s.project);
         redraw_profile(s);
         put_pile_length(s);
       }},
      {res::application::option_ok_button, [](ProgramState& s) { SAVEOPTIONINFO(s.project); hide(res::application::option_dialog); }},
      {res::application::option_apply_button, [](ProgramState& s) { SAVEOPTIONINFO(s.project); }},
  };
}

// What the close of each input dialog does before the input step's action.
std::vector<std::pair<int, Action>> close_rows() {
  std::vector<std::pair<int, Action>> rows;
  for (const int dialog : {res::input_approach::eurocode_uk_dialog, res::input_approach::eurocode_others_dialog, res::input_approach::working_load_dialog, res::input_approach::aashto_dialog, res::input_approach::as2159_dialog, res::input_approach::eurocode_singapore_dialog, res::input_approach::eurocode_malaysia_dialog})
    rows.emplace_back(dialog, [dialog](ProgramState& s) { save_design_approach(s, dialog); });
  rows.emplace_back(res::input_layers::soil_layers_dialog, save_soil_layers_dialog);
  rows.emplace_back(res::input_options::analysis_option_dialog, save_analysis_options);
  rows.emplace_back(res::input_sections::end_bearing_option_dialog, [](ProgramState& s) { hide(res::input_sections::end_bearing_option_dialog); SAVEENDBEARINGOPTION(s.project); });
  rows.emplace_back(res::input_materials::soil_material_dialog, [](ProgramState& s) { save_material(s, true); });
  rows.emplace_back(res::input_materials::material_sets_dialog, [](ProgramState& s) { hide(res::input_materials::material_sets_dialog); redraw_profile(s); });
  for (const int dialog : {res::input_typical::pells_1998_dialog, res::input_typical::kulhawy_phoon_dialog, res::input_typical::rowe_armitage_dialog, res::input_typical::general_rock_dialog, res::input_typical::williams_pells_dialog, res::input_typical::williams_pells_beta_dialog, res::input_typical::api_2002_dialog, res::input_typical::api_rp2geo_dialog})
    rows.emplace_back(dialog, [dialog](ProgramState& s) { close_typical(s, dialog); });
  rows.emplace_back(res::input_sections::pile_section_dialog, save_pile_section);
  rows.emplace_back(res::input_approach::advanced_input_dialog, [](ProgramState& s) { on_edited_layer(s.project, SAVETZQZCURVEMODEL); hide(res::input_approach::advanced_input_dialog); });
  rows.emplace_back(res::input_approach::user_tz_curves_dialog, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL); hide(res::input_approach::user_tz_curves_dialog); });
  rows.emplace_back(res::input_approach::user_qz_curves_dialog, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL); hide(res::input_approach::user_qz_curves_dialog); });
  rows.emplace_back(res::input_options::settlement_lengths_dialog, save_settlement_lengths);
  rows.emplace_back(res::input_options::pile_length_dialog, save_pile_length);
  rows.emplace_back(res::input_options::pile_top_position_dialog, save_pile_head_depth);
  rows.emplace_back(res::input_options::pile_head_loads_dialog, [](ProgramState& s) { hide(res::input_options::pile_head_loads_dialog); SAVEPILELOAD(s.project); redraw_profile(s); });
  // Departure: the documented close table has no row for the dialogs a command opens with a
  // step of its own; they closed through the step opened last, so with two up one could not be
  // ended. Here each ends by its own close: the summaries and About hide; Display Options,
  // Project Properties and Downdrag Option store as their step's close does.
  for (const int dialog : {res::input_summaries::soil_summary_dialog, res::input_summaries::pile_summary_dialog, res::application::about_dialog})
    rows.emplace_back(dialog, [dialog](ProgramState&) { hide(dialog); });
  for (const auto& dialog_step : {std::pair{res::input_options::display_options_dialog, 71}, std::pair{res::input_options::project_properties_dialog, 11}, std::pair{res::input_layers::downdrag_option_dialog, 121}})
    rows.emplace_back(dialog_step.first, [step = dialog_step.second](ProgramState& s) { close_step_action(s, step); });
  return rows;
}

bool redraws_after_close(std::int32_t step) {
  return step == 11 || step == 12 || (step >= 21 && step <= 26) || step == 31 || (step >= 41 && step <= 46) ||
         (step >= 121 && step <= 128) || step == 1281;
}

// The design dialogs of the step codes 123 to 128 and 1281.
int design_dialog_of_step(std::int32_t step) {
  constexpr std::array<int, 6> dialogs{res::input_approach::working_load_dialog, res::input_approach::aashto_dialog, res::input_approach::eurocode_uk_dialog, res::input_approach::eurocode_others_dialog, res::input_approach::as2159_dialog, res::input_approach::eurocode_singapore_dialog};
  if (step >= 123 && step <= 128) return dialogs[static_cast<std::size_t>(step - 123)];
  if (step == 1281) return res::input_approach::eurocode_malaysia_dialog;
  return 0;
}

// The older dialog a step code of the step tree opened (none: 0), and whether it is read back
// after it is hidden.
struct OlderDialog {
  int dialog = 0;
  bool read_back = false;
};

OlderDialog older_dialog_of_step(std::int32_t step) {
  switch (step) {
    case 12: return {res::application::option_dialog, false};
    case 21: return {kSinglePileDialog, true};
    case 22: return {res::input_options::pile_length_dialog, false};
    case 24: return {res::input_lateral::pile_top_connection_dialog, false};
    case 31: return {res::input_soil120::soil_layer_dialog, false};
    case 42:
    case 43:
    case 44: return {res::application::loads_dialog, false};
    default: return {};
  }
}

// The single-pile panel's section page: the step goes back to the panel's, the page is hidden
// and the dimensions read back by section type.
constexpr std::int32_t kSectionPageStep = 25;
constexpr int kSectionPageDialog = 136;

// The dialogs whose close runs an input step's close action: those the action closes, the
// step's own dialog, or for the older and lateral codes the page or companion it hides (the
// section page, closed from its panel; a table, closed from itself, whose rewrite hands the
// step to its page). A code whose action hides nothing (41, 50 to 56, 62, ...) runs at no close.
struct StepDialogs {
  std::int32_t step;
  std::array<int, 2> dialogs;
};
constexpr std::array kStepDialogs{
    StepDialogs{10, {kStartupDialog}},
    StepDialogs{11, {res::input_options::project_properties_dialog}},
    StepDialogs{12, {res::application::option_dialog}},
    StepDialogs{21, {kSinglePileDialog}},
    StepDialogs{22, {res::input_options::pile_length_dialog}},
    StepDialogs{23, {kBendingOldDialog}},
    StepDialogs{24, {kTopConnectionDialog}},
    StepDialogs{kSectionPageStep, {kSectionPageDialog, kSinglePileDialog}},
    StepDialogs{26, {kBendingDialog, kBendingOldDialog}},
    StepDialogs{31, {res::input_soil120::soil_layer_dialog}},
    StepDialogs{42, {kLoadsDialog}},
    StepDialogs{43, {kLoadsDialog}},
    StepDialogs{44, {kLoadsDialog}},
    StepDialogs{45, {kDistributedTable}},
    StepDialogs{46, {kPMultiplierTable}},
    StepDialogs{47, {dispatch::short_pile_dialog::kDialog}},
    StepDialogs{57, {res::input_summaries::soil_summary_dialog}},
    StepDialogs{58, {res::input_summaries::pile_summary_dialog}},
    StepDialogs{61, {res::application::about_dialog}},
    StepDialogs{71, {res::input_options::display_options_dialog}},
    StepDialogs{121, {res::input_layers::downdrag_option_dialog}},
};

// Whether the close of `dialog` runs the close action of input step `step`.
bool step_closes(std::int32_t step, int dialog) {
  if (dialog == 0) return false;
  if (const int design = design_dialog_of_step(step); design != 0) return dialog == design;
  for (const StepDialogs& row : kStepDialogs)
    if (row.step == step) return std::find(row.dialogs.begin(), row.dialogs.end(), dialog) != row.dialogs.end();
  return false;
}

// The dialogs whose presses and field changes write the project's input. Display Settings is
// not among them: it changes the picture, not the project.
constexpr std::array kInputDialogs{
    res::input_options::project_properties_dialog, res::input_options::analysis_option_dialog,
    res::input_approach::working_load_dialog, res::input_approach::aashto_dialog,
    res::input_approach::eurocode_uk_dialog, res::input_approach::eurocode_others_dialog,
    res::input_approach::as2159_dialog, res::input_approach::eurocode_singapore_dialog,
    res::input_approach::eurocode_malaysia_dialog, res::input_sections::end_bearing_option_dialog,
    res::input_layers::downdrag_option_dialog, res::input_materials::material_sets_dialog,
    res::input_materials::soil_material_dialog, res::input_layers::soil_layers_dialog,
    res::input_approach::advanced_input_dialog, res::input_approach::user_tz_curves_dialog,
    res::input_approach::user_qz_curves_dialog, res::input_sections::pile_section_dialog,
    res::input_sections::fleming_parameters_dialog, res::input_options::pile_head_loads_dialog,
    res::input_options::settlement_lengths_dialog, res::input_options::pile_length_dialog,
    res::input_options::pile_top_position_dialog, res::application::option_dialog};

// An input dialog filled again from the project, as its command fills it (the dialog is on the
// screen: its show only brings it forward).
void reload_input_dialog(ProgramState& s, int dialog) {
  namespace options = res::input_options;
  namespace layers = res::input_layers;
  namespace materials = res::input_materials;
  namespace approach = res::input_approach;
  namespace sections = res::input_sections;
  using model::ProjectModel;
  switch (dialog) {
    case options::project_properties_dialog: LOADTITLEINFO(s.project, s.current_project_file); return;
    // The older Option dialog's OK reads Analysis Option back.
    case options::analysis_option_dialog:
    case res::application::option_dialog: LOADOPTIONINFO(s.project); return;
    case sections::end_bearing_option_dialog: LOADENDBEARINGOPTION(s.project); return;
    case layers::downdrag_option_dialog: LOADNSFOPTION(s.project); return;
    case materials::material_sets_dialog: LOADLAYERINPUTDIALOG(s.project); return;
    case materials::soil_material_dialog: refill_material_as_stored(s.project, view_state().shown_material); return;
    case layers::soil_layers_dialog: LOADLAYERGEOMETRY(s.project); return;
    case approach::advanced_input_dialog: on_edited_layer<const ProjectModel>(s.project, LOADTZQZCURVEMODEL); return;
    case approach::user_tz_curves_dialog: on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDTZMODEL); return;
    case approach::user_qz_curves_dialog: on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDQZMODEL); return;
    case sections::pile_section_dialog: LOADPILESECTION(s.project); return;
    case sections::fleming_parameters_dialog: LOADFLEMING(s.project); return;
    case options::pile_head_loads_dialog: LOADPILELOAD(s.project); return;
    case options::settlement_lengths_dialog: LOADPILELENGTHSETTLEMENT(s.project); return;
    case options::pile_length_dialog: put_pile_length(s); return;
    case options::pile_top_position_dialog: LOADPILEHEADDEPTH(s.project); return;
    default:
      // A design dialog is the standard's the input holds (refilled after a refusal, the one
      // chosen in Analysis Option, put in for the fill): its OK reads that one back.
      if (dialog == design_dialog(s.project.DESIGNFACTORS.STANDARD))
        LOADDESIGNAPPROACHINFO(s.project, s.project.DESIGNFACTORS.STANDARD);
      return;
  }
}

// The tree and the profile drawn from the input as it is, before a refused change's refill.
void input_kept(ProgramState& s) {
  rebuild_tree(s);
  profile_pane_current();
  redraw_profile(s);
  windows::WindowSetCurrent(0);
}

// After a change to locked input was refused (Cancel, or the results window still open): the
// tree and the profile drawn from the input as it was again, and the dialog filled again from
// it, whichever press was refused. It then shows what its OK, close box or Escape would store,
// the input unchanged, so that the user can leave it without a further question; a dialog kept
// with the refused change on screen would ask again at every end, and with the results window
// open could not be left at all.
void input_restored(ProgramState& s, int dialog) {
  input_kept(s);
  reload_input_dialog(s, dialog);
}

// After a change made in a dialog this one opened was put back: the material list names the
// materials the input holds, its line kept.
void input_redrawn(ProgramState& s, int dialog) {
  if (dialog == kMaterialSetsDialog) fill_material_list(s.project, selected_material(s.project));
}

}  // namespace

void register_buttons(ProgramState& state) {
  // A change stored by a dialog one of these opened homes the choices this one shows where they
  // stand: the child's store made those positions what the input holds. Moved on from there, a
  // choice presets as any new choice does; moved back, it gives back what the child stored.
  for (const int dialog : kInputDialogs)
    dispatch::register_locked_input_dialog(dialog, state.project,
                                           [&state, dialog](int) { input_restored(state, dialog); },
                                           [&state, dialog] { input_redrawn(state, dialog); },
                                           [&state, dialog] { reload_input_dialog(state, dialog); },
                                           [dialog] { home_choices(dialog); });
  for (auto& [button, action] : button_rows())
    dispatch::register_button(button, [&state, action = std::move(action)](const windows::ToolkitEvent&) { action(state); });
  for (auto& [dialog, action] : close_rows())
    dispatch::register_close_row(dialog, [&state, action = std::move(action)] { action(state); });
  // Apply of the single-pile panel; the lateral grid form's button of the same number has no
  // action.
  dispatch::register_button(res::input_sections::single_pile_apply_button, [&state](const windows::ToolkitEvent& event) {
    if (event.window == kSinglePileDialog) apply_single_pile_panel(state);
  });
  // Soil Layers' Delete drops the row the open cell is in, with the text typed there.
  dispatch::register_row_dropping_button(res::input_layers::soil_layers_dialog,
                                         res::input_layers::soil_layers_delete_button);
  // After every close, the step's action for the dialog that asks.
  dispatch::register_close_step([&state](int dialog) { close_request_step(state, dialog); });
  dispatch::register_close_fallback();
}

}  // namespace input::rows

namespace input {

void close_step_action(dispatch::ProgramState& state, std::int32_t step) {
  using dispatch::steps::hide;
  using dispatch::steps::select;
  using dispatch::steps::on_screen;
  std::int32_t& input_step = state.input_step;
  // A step's dialog is read back only while it is on the screen. The step stays as its menu
  // command set it after the dialog's OK hid it, and the dialog keeps what it showed then;
  // reading it again would put that back over a unit switch or a layer Insert or Delete made
  // since, in the wrong units or on the wrong layer. A hidden dialog's fields are never the
  // user's input, so its step only hides it.
  switch (step) {
    case 10: hide(rows::kStartupDialog); break;
    case 11:
      if (!on_screen(res::input_options::project_properties_dialog)) break;
      select(res::input_options::project_properties_dialog);
      hide(res::input_options::project_properties_dialog);
      SAVETITLEINFO(state.project);
      break;
    case 47: hide(dispatch::short_pile_dialog::kDialog); break;
    case 57: hide(res::input_summaries::soil_summary_dialog); break;
    case 58: hide(res::input_summaries::pile_summary_dialog); break;
    case 61: hide(res::application::about_dialog); break;
    case 71:
      if (!on_screen(res::input_options::display_options_dialog)) break;
      hide(res::input_options::display_options_dialog);
      SAVEDISPLAYSETTINGDIALOG(state.display, state.project);
      redraw_profile_run_variant(state);
      break;
    case 121:
      if (!on_screen(res::input_layers::downdrag_option_dialog)) break;
      hide(res::input_layers::downdrag_option_dialog);
      SAVENSFOPTION(state.project);
      break;
    default: {
      // The lateral load dialogs hide and read themselves back; their routine says the step
      // the close leaves.
      if (const std::int32_t after = CLOSELATERALINPUT(state.project, step); after != 0) {
        input_step = after;
        break;
      }
      if (step == rows::kSectionPageStep) {
        input_step = 21;
        // The page's fields are the panel's.
        const bool read_back = on_screen(kSinglePileDialog);
        hide(rows::kSectionPageDialog);
        if (read_back) CLOSESECTIONPROPERTYDIALOG(state.project);
        break;
      }
      // A page of an older dialog hands the step to the dialog's first page.
      constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> kRewrites{
          {{26, 23}, {45, 43}, {46, 44}, {52, 51}}};
      std::int32_t code = step;
      for (const auto& [from, to] : kRewrites)
        if (step == from) input_step = code = to;
      if (const int design = rows::design_dialog_of_step(code); design != 0) {
        if (on_screen(design)) rows::save_design_approach(state, design);
      } else if (const rows::OlderDialog older = rows::older_dialog_of_step(code); older.dialog != 0) {
        const bool read_back = older.read_back && on_screen(older.dialog);
        hide(older.dialog);
        if (read_back) SAVEPILEINFO(state.project);
      }
      break;
    }
  }
}

void close_request_step(dispatch::ProgramState& state, int dialog) {
  if (rows::step_closes(state.input_step, dialog)) close_step_action(state, state.input_step);
  if (rows::redraws_after_close(state.input_step)) {
    rows::profile_pane_current();
    redraw_profile(state);
  }
}

}  // namespace input
