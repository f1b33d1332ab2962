// The push buttons of the input dialogs and the input panel, and the close request (button 2: a
// dialog's close box or Escape) of the input dialogs: its own row by the dialog's number, then
// the row of the input step opened last, then the redraw of the ground profile.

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
#include "dispatch/program_calls.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "input/analysis_options.h"
#include "input/design_approach.h"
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
#include "model/maker_notice.h"
#include "model/material_codes.h"
#include "resources/names/application.h"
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
constexpr std::array<int, 10> kDisplayChecks{1399, 1393, 1400, 1394, 1391, 1395, 1392, 1401, 1405, 1406};

// The colour the section colour dialog edits: it starts from the colour chosen last.
std::int32_t g_section_colour = 0;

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
  if (save_soil_layers(s) == kZeroThicknessFlag) {
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, kZeroThicknessText,
                         model::kProductName);
    return;
  }
  hide(186);
  rebuild_tree(s);
}

// A refused material input keeps the dialog up.
void save_material(ProgramState& s, bool rebuild_always) {
  const bool refused = SAVEPYMAT(s.project) != 0;
  select(207);
  if (!refused) hide(207);
  if (!refused || rebuild_always) rebuild_tree(s);
}

void save_analysis_options(ProgramState& s) {
  hide(195);
  SAVEOPTIONINFO(s.project);
  rebuild_tree(s);
  redraw_profile(s);
}

void save_pile_section(ProgramState& s) {
  SAVEPILESECTION(s.project);
  hide(222);
  redraw_profile(s);
  UPDATEPILESECTIONLIST(s.project, input_locked());
  rebuild_tree(s);
}

// OK and the close box: a selection of 1 to 10 lengths is stored and the dialog hidden; any
// other stays on screen, with its message, for the user to mend.
void save_settlement_lengths(ProgramState& s) {
  if (SAVEPILELENGTHSETTLEMENT(s.project) != 0) return;
  hide(270);
}

void after_pile_top_change(ProgramState& s) {
  compare_with_file(s);
  profile_pane_current();
  redraw_profile(s);
}

void save_pile_length(ProgramState& s) {
  hide(133);
  SAVEPILELENGTH(s.project);
  redraw_profile(s);
  compare_with_file(s);
}

void save_pile_head_depth(ProgramState& s) {
  hide(165);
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
  select(161);
  for (const int field : kDisplayChecks) dialogs::WDialogPutCheckBox(field, state);
}

void cpt_trace_colour(ProgramState& s) {
  select(161);
  std::int32_t& colour = s.display.cpt_profile_colour;
  const std::int32_t kept = colour;
  int chosen = colour;
  windows::WSelectColour(chosen, "CPT Profile Color");
  if (windows::WDialogInfo(4) == 1) {
    colour = chosen;
    select(161);
    dialogs::WDialogColour(1667, std::nullopt, colour);
    redraw_profile(s);
  } else {
    colour = kept;
  }
}

void section_colour(ProgramState& s) {
  int chosen = g_section_colour;
  windows::WSelectColour(chosen, "Select Section colour");
  if (windows::WDialogInfo(15) != 1) return;
  g_section_colour = chosen;
  select(kPileSectionPanel);
  const int section = menu_item(kPileSectionList);
  select(222);
  auto& table = s.project.PILESECTIONTABLE;
  if (section >= 1 && section <= static_cast<int>(table.SECTIONDRAWCOLOUR.size()))
    table.SECTIONDRAWCOLOUR[section] = g_section_colour;
  dialogs::WDialogColour(1559, std::nullopt, g_section_colour);
}

// The typical-value table of the material's model for a "..." button of the material dialog,
// from the model its menus show for the current pile type (none for a choice outside the lists).
void typical_values(const ProgramState& s, model::TypicalButton button) {
  select(207);
  const int family = menu_item(1373);
  const int soil_type = menu_item(1702);
  std::int32_t number = 0;
  model::GETMODELNUMFROMMENUNUM(family, number, soil_type, s.project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  load_typical_table(typical_table_dialog(model::typical_table(number, button)));
}

void copy_typical(const ProgramState& s, int dialog) {
  hide(dialog);
  copy_typical_values(dialog, s.project.ANALYSISOPTIONS.UNITFLAG);
}

void pile_lengths_ticks(const ProgramState& s, int state) {
  select(270);
  const int n = s.project.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int row = 1; row <= n; ++row) grid::WGridPutCellCheckBox(1678, 1, row, state);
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
      {1347, [](ProgramState& s) { select(101); hide(101); SAVETITLEINFO(s.project); }},
      {1348, [](ProgramState& s) { SAVETITLEINFO(s.project); LOADTITLEINFO(s.project, s.current_project_file); }},
      {1029, save_analysis_options},
      {1557, [](ProgramState& s) { select(195); SAVEOPTIONINFO(s.project); LOADOPTIONINFO(s.project); }},
      {1707, [](ProgramState& s) { LOADDESIGNAPPROACHINFO(s.project, s.project.DESIGNFACTORS.STANDARD); }},
      {1305, [](ProgramState& s) { save_design_approach(s, 168); }},
      {1304, [](ProgramState& s) { save_design_approach(s, 169); }},
      {1529, [](ProgramState& s) { save_design_approach(s, 164); }},
      {1306, [](ProgramState& s) { save_design_approach(s, 167); }},
      {1303, [](ProgramState& s) { save_design_approach(s, 170); }},
      {1387, [](ProgramState& s) { save_design_approach(s, 176); }},
      {1488, [](ProgramState& s) { save_design_approach(s, 192); }},
      {1635, [](ProgramState& s) { hide(197); SAVEENDBEARINGOPTION(s.project); }},
      {1636, [](ProgramState& s) { select(197); SAVEENDBEARINGOPTION(s.project); LOADENDBEARINGOPTION(s.project); }},
      {1390,
       [](ProgramState& s) {
         hide(161);
         SAVEDISPLAYSETTINGDIALOG(s.display, s.project);
         profile_pane_current();
         redraw_profile_run_variant(s);
       }},
      {1402, [](ProgramState&) { put_display_checks(1); }},
      {1403, [](ProgramState&) { put_display_checks(0); }},
      {1666, cpt_trace_colour},
      {1407,
       [](ProgramState& s) {
         hide(163);
         SAVENSFOPTION(s.project);
         compare_with_file(s);
         redraw_profile_run_variant(s);
       }},
      // Soil dialogs.
      {1397, [](ProgramState& s) { ADDPYMAT(s.project); }},
      {1410, delete_material},
      {1412,
       [](ProgramState& s) {
         select(208);
         const int material = menu_item(1418);
         DISPLAYLAYERPYINPUT(s.project, material);
         // An empty list opens nothing, not even a material shown before.
         if (material >= 1) show(207);
       }},
      {1413, [](ProgramState& s) { choose_material_colour(s.project); }},
      {1354, [](ProgramState& s) { hide(208); redraw_profile(s); }},
      {1422,
       [](ProgramState& s) {
         APPLYPYMAT(s.project);
         select(208);
         DISPLAYLAYERPYINPUT(s.project, menu_item(1418));
       }},
      {1423, [](ProgramState& s) { save_material(s, false); }},
      {1516, [](ProgramState& s) { typical_values(s, model::TypicalButton::first); }},
      {1517, [](ProgramState& s) { typical_values(s, model::TypicalButton::second); }},
      {1523, [](ProgramState& s) { typical_values(s, model::TypicalButton::third); }},
      {1526, [](ProgramState& s) { copy_typical(s, 214); }},
      {1541, [](ProgramState& s) { copy_typical(s, 216); }},
      {1545, [](ProgramState& s) { copy_typical(s, 218); }},
      {1550, [](ProgramState& s) { copy_typical(s, 220); }},
      {1554, [](ProgramState& s) { copy_typical(s, 227); }},
      {1566, [](ProgramState& s) { copy_typical(s, 229); }},
      {1573, [](ProgramState& s) { copy_typical(s, 232); }},
      {1581, [](ProgramState& s) { copy_typical(s, 234); }},
      {1538, [](ProgramState&) { hide(214); }},
      {1542, [](ProgramState&) { hide(216); }},
      {1546, [](ProgramState&) { hide(218); }},
      {1551, [](ProgramState&) { hide(220); }},
      {1563, [](ProgramState&) { hide(227); }},
      {1567, [](ProgramState&) { hide(229); }},
      {1572, [](ProgramState&) { hide(232); }},
      {1580, [](ProgramState&) { hide(234); }},
      {1428, [](ProgramState& s) { ADDPYLAYERS(s.project); }},
      {1429, [](ProgramState& s) { INSERTPYLAYERS(s.project); }},
      {1430, [](ProgramState& s) { DELETEPYLAYERS(s.project); }},
      {1431, apply_soil_layers},
      {1432, save_soil_layers_dialog},
      {1676, [](ProgramState& s) { on_edited_layer(s.project, SAVETZQZCURVEMODEL); hide(242); }},
      {1687,
       [](ProgramState& s) {
         on_edited_layer(s.project, SAVETZQZCURVEMODEL);
         on_edited_layer<const ProjectModel>(s.project, LOADTZQZCURVEMODEL);
       }},
      {1744, [](ProgramState& s) { on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDTZMODEL); }},
      {1639, [](ProgramState& s) { on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDQZMODEL); }},
      {1653, [](ProgramState& s) { on_edited_layer(s.project, ADDUSERDEFINEDTZMODEL); }},
      {1654, [](ProgramState& s) { on_edited_layer(s.project, DELETEUSERDEFINEDTZMODEL); }},
      {1655, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL); }},
      {1656,
       [](ProgramState& s) {
         on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL);
         on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDTZMODEL);
       }},
      {1657, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL); hide(266); }},
      {1669, [](ProgramState& s) { on_edited_layer(s.project, ADDUSERDEFINEDQZMODEL); }},
      {1670, [](ProgramState& s) { on_edited_layer(s.project, DELETEUSERDEFINEDQZMODEL); }},
      {1671, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL); }},
      {1672,
       [](ProgramState& s) {
         on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL);
         on_edited_layer<const ProjectModel>(s.project, LOADUSERDEFINEDQZMODEL);
       }},
      {1673, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL); hide(268); }},
      // Pile dialogs and the input panel. Add and Delete rebuild the tree and redraw the profile.
      {1362, [](ProgramState& s) { ADDPILESECTION(s.project, [&s] { rebuild_tree(s); redraw_profile(s); }); }},
      {1364, [](ProgramState& s) { DELETEPILESECTION(s.project, [&s] { rebuild_tree(s); redraw_profile(s); }); }},
      {1438, [](ProgramState& s) { LOADPILESECTION(s.project); }},
      {1075, [](ProgramState&) { dispatch::call_slot(dispatch::program_calls().later.RUNFUNDARA); }},
      {1560, section_colour},
      {1561, save_pile_section},
      {1562, [](ProgramState& s) { SAVEPILESECTION(s.project); LOADPILESECTION(s.project); }},
      {1576, [](ProgramState& s) { SAVEPILELOAD(s.project); LOADPILELOAD(s.project); }},
      {1577, [](ProgramState& s) { SAVEPILELOAD(s.project); hide(281); redraw_profile(s); }},
      {1677, [](ProgramState& s) { LOADPILELENGTHSETTLEMENT(s.project); show(270); }},
      {1680, [](ProgramState& s) { pile_lengths_ticks(s, 1); }},
      {1679, [](ProgramState& s) { pile_lengths_ticks(s, 0); }},
      {1731, save_settlement_lengths},
      {1732, [](ProgramState& s) { (void)SAVEPILELENGTHSETTLEMENT(s.project); LOADPILELENGTHSETTLEMENT(s.project); }},
      // Pile Top Position Option, Pile Length and the older Option dialog, which no command opens.
      {1189,
       [](ProgramState& s) {
         SAVEPILEHEADDEPTH(s.project);
         LOADPILEHEADDEPTH(s.project);
         after_pile_top_change(s);
       }},
      {1409, save_pile_head_depth},
      {1247, save_pile_length},
      {1338,
       [](ProgramState& s) {
         SAVEPILELENGTH(s.project);
         redraw_profile(s);
         select(133);
         dialogs::WDialogPutDouble(1048, s.project.ANALYSISOPTIONS.MAXPILELENGTH);
         dialogs::WDialogPutDouble(1049, s.project.SOILLAYERTABLE.GROUNDELEVATION);
       }},
      {1248, [](ProgramState& s) { SAVEOPTIONINFO(s.project); hide(104); }},
      {1126, [](ProgramState& s) { SAVEOPTIONINFO(s.project); }},
  };
}

// What the close of each input dialog does before the input step's action.
std::vector<std::pair<int, Action>> close_rows() {
  std::vector<std::pair<int, Action>> rows;
  for (const int dialog : {164, 167, 168, 169, 170, 176, 192})
    rows.emplace_back(dialog, [dialog](ProgramState& s) { save_design_approach(s, dialog); });
  rows.emplace_back(186, save_soil_layers_dialog);
  rows.emplace_back(195, save_analysis_options);
  rows.emplace_back(197, [](ProgramState& s) { hide(197); SAVEENDBEARINGOPTION(s.project); });
  rows.emplace_back(207, [](ProgramState& s) { save_material(s, true); });
  rows.emplace_back(208, [](ProgramState& s) { hide(208); redraw_profile(s); });
  for (const int dialog : {214, 216, 218, 220, 227, 229, 232, 234})
    rows.emplace_back(dialog, [dialog](ProgramState& s) { copy_typical(s, dialog); });
  rows.emplace_back(222, save_pile_section);
  rows.emplace_back(242, [](ProgramState& s) { on_edited_layer(s.project, SAVETZQZCURVEMODEL); hide(242); });
  rows.emplace_back(266, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDTZMODEL); hide(266); });
  rows.emplace_back(268, [](ProgramState& s) { on_edited_layer(s.project, SAVEUSERDEFINEDQZMODEL); hide(268); });
  rows.emplace_back(270, save_settlement_lengths);
  rows.emplace_back(133, save_pile_length);
  rows.emplace_back(165, save_pile_head_depth);
  rows.emplace_back(281, [](ProgramState& s) { hide(281); SAVEPILELOAD(s.project); redraw_profile(s); });
  return rows;
}

bool redraws_after_close(std::int32_t step) {
  return step == 11 || step == 12 || (step >= 21 && step <= 26) || step == 31 || (step >= 41 && step <= 46) ||
         (step >= 121 && step <= 128) || step == 1281;
}

// The design dialogs of the step codes 123 to 128 and 1281.
int design_dialog_of_step(std::int32_t step) {
  constexpr std::array<int, 6> dialogs{168, 169, 164, 167, 170, 176};
  if (step >= 123 && step <= 128) return dialogs[static_cast<std::size_t>(step - 123)];
  if (step == 1281) return 192;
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
    case 12: return {104, false};
    case 21: return {kSinglePileDialog, true};
    case 22: return {133, false};
    case 24: return {135, false};
    case 31: return {120, false};
    case 42:
    case 43:
    case 44: return {110, false};
    default: return {};
  }
}

// The single-pile panel's section page: the step goes back to the panel's, the page is hidden
// and the dimensions read back by section type.
constexpr std::int32_t kSectionPageStep = 25;
constexpr int kSectionPageDialog = 136;

}  // namespace

void register_buttons(ProgramState& state) {
  for (auto& [button, action] : button_rows())
    dispatch::register_button(button, [&state, action = std::move(action)](const windows::ToolkitEvent&) { action(state); });
  for (auto& [dialog, action] : close_rows())
    dispatch::register_close_row(dialog, [&state, action = std::move(action)] { action(state); });
  // Apply of the single-pile panel; the lateral grid form's button of the same number has no
  // action.
  dispatch::register_button(1246, [&state](const windows::ToolkitEvent& event) {
    if (event.window == kSinglePileDialog) apply_single_pile_panel(state);
  });
  // Dialogs without a row of their own: the step's action alone.
  dispatch::register_close_step([&state] { close_request_step(state, state.input_step); });
  dispatch::register_close_fallback();
}

}  // namespace input::rows

namespace input {

void close_request_step(dispatch::ProgramState& state, std::int32_t step) {
  using dispatch::steps::hide;
  using dispatch::steps::select;
  std::int32_t& input_step = state.input_step;
  switch (step) {
    case 10: hide(rows::kStartupDialog); break;
    case 11:
      select(101);
      hide(101);
      SAVETITLEINFO(state.project);
      break;
    case 47: hide(148); break;
    case 57: hide(108); break;
    case 58: hide(190); break;
    case 61: hide(146); break;
    case 71:
      hide(161);
      SAVEDISPLAYSETTINGDIALOG(state.display, state.project);
      redraw_profile_run_variant(state);
      break;
    case 121:
      hide(163);
      SAVENSFOPTION(state.project);
      break;
    default: {
      // The lateral load dialogs hide and read themselves back; their routine says the step
      // the close leaves.
      if (const std::int32_t after = CLOSELATERALINPUT(state.project, input_step); after != 0) {
        input_step = after;
        break;
      }
      if (step == rows::kSectionPageStep) {
        input_step = 21;
        hide(rows::kSectionPageDialog);
        CLOSESECTIONPROPERTYDIALOG(state.project);
        break;
      }
      // A page of an older dialog hands the step to the dialog's first page.
      constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> kRewrites{
          {{26, 23}, {45, 43}, {46, 44}, {52, 51}}};
      for (const auto& [from, to] : kRewrites)
        if (step == from) input_step = to;
      if (const int design = rows::design_dialog_of_step(input_step); design != 0) {
        rows::save_design_approach(state, design);
      } else if (const rows::OlderDialog older = rows::older_dialog_of_step(input_step); older.dialog != 0) {
        hide(older.dialog);
        if (older.read_back) SAVEPILEINFO(state.project);
      }
      break;
    }
  }
  if (rows::redraws_after_close(input_step)) {
    rows::profile_pane_current();
    redraw_profile(state);
  }
}

}  // namespace input
