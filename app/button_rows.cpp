#include "button_rows.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch_steps.h"
#include "dispatch/program_calls.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "input/lateral_inputs.h"
#include "input/material_sets.h"
#include "input/single_pile_panel.h"
#include "input/typical_values.h"
#include "main_window.h"
#include "model/material_codes.h"
#include "recent_files.h"
#include "services/fixed_text.h"
#include "window_event_rows.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace app {
namespace {

using namespace steps;

constexpr std::string_view kZeroThicknessText =
    "Soil layer with zero thickness is found. Please check the top and bottom levels of soil layers.";

// The ten display flags that Select All and Clear All set; "CPT Profile" (1665) keeps its state.
constexpr std::array<int, 10> kDisplayChecks{1399, 1393, 1400, 1394, 1391, 1395, 1392, 1401, 1405, 1406};

// The colour the section colour dialog edits: it starts from the colour chosen last.
std::int32_t g_section_colour = 0;

void hide_then(int dialog, std::string_view routine) {
  hide(dialog);
  call(routine);
}

// Soil Layers OK and close: a zero-thickness layer keeps the dialog up with the tree as it was.
void save_soil_layers() {
  if (call("SAVEPYLAYERS") == kZeroThicknessFlag) {
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, kZeroThicknessText,
                         kProductName);
    return;
  }
  hide(186);
  rebuild_tree();
}

// A refused material input keeps the dialog up.
void save_material(bool rebuild_always) {
  const bool refused = call("SAVEPYMAT") != 0;
  select(207);
  if (!refused) hide(207);
  if (!refused || rebuild_always) rebuild_tree();
}

void save_analysis_options() {
  hide(195);
  call("SAVEOPTIONINFO");
  rebuild_tree();
  redraw_profile();
}

void save_pile_section() {
  call("SAVEPILESECTION");
  hide(222);
  redraw_profile();
  call("UPDATEPILESECTIONLIST");
  rebuild_tree();
}

// OK and the close box: a selection of 1 to 10 lengths is stored and the dialog hidden; any
// other stays on screen, with its message, for the user to mend.
void save_settlement_lengths() {
  if (call("SAVEPILELENGTHSETTLEMENT") != 0) return;
  hide(270);
}

void after_pile_top_change() {
  compare_with_file();
  windows::WindowSetCurrent(ground_profile_pane());
  redraw_profile();
}

void save_pile_length() {
  hide_then(133, "SAVEPILELENGTH");
  redraw_profile();
  compare_with_file();
}

// Apply of the single-pile panel: read back, the dimensions by section type, the panel filled
// again from what was stored.
void apply_single_pile_panel() {
  select(input::kSinglePileDialog);
  call("SAVEPILEINFO");
  call("CLOSESECTIONPROPERTYDIALOG");
  redraw_profile();
  call("LOADPILEINFO");
  call("LOADSECTIONPROPDIALOG");
  compare_with_file();
  redraw_profile_run_variant();
}

void put_display_checks(int state) {
  select(161);
  for (const int field : kDisplayChecks) dialogs::WDialogPutCheckBox(field, state);
}

void cpt_trace_colour() {
  select(161);
  std::int32_t& colour = app_state().display.cpt_profile_colour;
  const std::int32_t kept = colour;
  int chosen = colour;
  windows::WSelectColour(chosen, "CPT Profile Color");
  if (windows::WDialogInfo(4) == 1) {
    colour = chosen;
    select(161);
    dialogs::WDialogColour(1667, std::nullopt, colour);
    redraw_profile();
  } else {
    colour = kept;
  }
}

void section_colour() {
  int chosen = g_section_colour;
  windows::WSelectColour(chosen, "Select Section colour");
  if (windows::WDialogInfo(15) != 1) return;
  g_section_colour = chosen;
  select(kInputPanel);
  const int section = menu_item(1361);
  select(222);
  auto& table = app_state().project.PILESECTIONTABLE;
  if (section >= 1 && section <= static_cast<int>(table.SECTIONDRAWCOLOUR.size()))
    table.SECTIONDRAWCOLOUR[section] = g_section_colour;
  dialogs::WDialogColour(1559, std::nullopt, g_section_colour);
}

// The model the material dialog's menus show, for the current pile type (0 for a choice
// outside the lists).
std::int32_t model_of_menus(int family, int soil_type) {
  std::int32_t number = 0;
  model::GETMODELNUMFROMMENUNUM(family, number, soil_type, app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  return number;
}

// The typical-value dialogs of the material's model, for the first and second "..." buttons.
void typical_values(bool second) {
  select(207);
  const int family = menu_item(1373);
  const int soil_type = menu_item(1702);
  const std::int32_t model = model_of_menus(family, soil_type);
  const std::string_view routine = input::typical_table_loader(
      model::typical_table(model, second ? model::TypicalButton::second : model::TypicalButton::first));
  if (!routine.empty()) call(routine);
}

void pile_lengths_ticks(int state) {
  select(270);
  const int n = app_state().project.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int row = 1; row <= n; ++row) grid::WGridPutCellCheckBox(1678, 1, row, state);
}

// The CPT chosen in the CPT Manager's list.
int chosen_cpt() {
  select(256);
  return menu_item(1633);
}

void cpt_file_type() {
  select(255);
  int type = 0;
  dialogs::WDialogGetRadioButton(1135, type);
  hide(255);
  call("OPENCPTFILEFUNDARA", {type, unit_system()});
}

// The first name of a CPT of the store, without its surrounding blanks (blank outside the store).
std::string cpt_first_name(int cpt) {
  const auto& store = app_state().project.CPTSTORE;
  if (cpt < 1 || cpt > static_cast<int>(store.CPTNAME.size())) return {};
  std::string_view name = services::trimmed(store.CPTNAME[cpt].view());
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return std::string(name);
}

void cpt_plots() {
  const int cpt = chosen_cpt();
  app_state().project.CPTSTORE.DISPLAYEDCPT = cpt;
  call("CALCULATEDISPLAYCPTDATASIDMORA", {cpt, unit_system()});
  dialogs::WDialogLoad(259);
  select(259);
  dialogs::WDialogTitle("CPT Plots - " + cpt_first_name(cpt), 2032);
  show(259);
  call("PLOTCPTDATASIDMORA", {unit_system()});
}

// Every button of the input dialogs and the input panel, by button number.
const std::vector<std::pair<int, std::function<void()>>>& button_rows() {
  static const std::vector<std::pair<int, std::function<void()>>> rows{
      // Project and analysis dialogs.
      {1347, [] { select(101); hide_then(101, "SAVETITLEINFO"); }},
      {1348, [] { call("SAVETITLEINFO"); call_entry(entries().LOADTITLEINFO); }},
      {1029, save_analysis_options},
      {1557, [] { select(195); call("SAVEOPTIONINFO"); call_entry(entries().LOADOPTIONINFO); }},
      {1707, [] { call_entry(entries().LOADDESIGNAPPROACHINFO, app_state().project.DESIGNFACTORS.STANDARD); }},
      {1305, [] { hide_then(168, "SAVEDESIGNAPPROACHINPUT"); }},
      {1304, [] { hide_then(169, "SAVEDESIGNAPPROACHINPUT"); }},
      {1529, [] { hide_then(164, "SAVEDESIGNAPPROACHINPUT"); }},
      {1306, [] { hide_then(167, "SAVEDESIGNAPPROACHINPUT"); }},
      {1303, [] { hide_then(170, "SAVEDESIGNAPPROACHINPUT"); }},
      {1387, [] { hide_then(176, "SAVEDESIGNAPPROACHINPUT"); }},
      {1488, [] { hide_then(192, "SAVEDESIGNAPPROACHINPUT"); }},
      {1635, [] { hide_then(197, "SAVEENDBEARINGOPTION"); }},
      {1636, [] { select(197); call("SAVEENDBEARINGOPTION"); call_entry(entries().LOADENDBEARINGOPTION); }},
      {1390,
       [] {
         hide_then(161, "SAVEDISPLAYSETTINGDIALOG");
         windows::WindowSetCurrent(ground_profile_pane());
         redraw_profile_run_variant();
       }},
      {1402, [] { put_display_checks(1); }},
      {1403, [] { put_display_checks(0); }},
      {1666, cpt_trace_colour},
      {1407,
       [] {
         hide_then(163, "SAVENSFOPTION");
         compare_with_file();
         redraw_profile_run_variant();
       }},
      // Soil dialogs.
      {1397, [] { call("ADDPYMAT"); }},
      {1410, [] { call("DELETEPYMAT"); }},
      {1412,
       [] {
         select(208);
         const int material = menu_item(1418);
         call("DISPLAYLAYERPYINPUT", {material});
         // An empty list opens nothing, not even a material shown before.
         if (material >= 1) show(207);
       }},
      {1413, [] { input::choose_material_colour(app_state().project); }},
      {1354, [] { hide(208); redraw_profile(); }},
      {1422,
       [] {
         call("APPLYPYMAT");
         select(208);
         call("DISPLAYLAYERPYINPUT", {menu_item(1418)});
       }},
      {1423, [] { save_material(false); }},
      {1516, [] { typical_values(false); }},
      {1517, [] { typical_values(true); }},
      {1523,
       [] {
         select(207);
         const std::int32_t model = model_of_menus(menu_item(1373), menu_item(1702));
         const std::string_view routine = input::typical_table_loader(model::typical_table(model, model::TypicalButton::third));
         if (!routine.empty()) call(routine);
       }},
      {1526, [] { hide_then(214, "SAVECHECKBOXTYPICALVALUEPELLS"); }},
      {1541, [] { hide_then(216, "SAVECHECKBOXTYPICALVALUEKULHAWY"); }},
      {1545, [] { hide_then(218, "SAVECHECKBOXTYPICALVALUEROWE"); }},
      {1550, [] { hide_then(220, "SAVECHECKBOXTYPICALVALUEGENERAL"); }},
      {1554, [] { hide_then(227, "SAVECHECKBOXTYPICALVALUEWILLIAM"); }},
      {1566, [] { hide_then(229, "SAVECHECKBOXWILLIAMBETA"); }},
      {1573, [] { hide_then(232, "SAVECHECKBOXTYPICALVALUEAPISAND"); }},
      {1581, [] { hide_then(234, "SAVECHECKBOXTYPICALVALUEAPISANDRP2GEO"); }},
      {1538, [] { hide(214); }},
      {1542, [] { hide(216); }},
      {1546, [] { hide(218); }},
      {1551, [] { hide(220); }},
      {1563, [] { hide(227); }},
      {1567, [] { hide(229); }},
      {1572, [] { hide(232); }},
      {1580, [] { hide(234); }},
      {1428, [] { call("ADDPYLAYERS"); }},
      {1429, [] { call("INSERTPYLAYERS"); }},
      {1430, [] { call("DELETEPYLAYERS"); }},
      {1431, [] { call("APPLYPYLAYERS"); }},
      {1432, save_soil_layers},
      {1676, [] { call("SAVETZQZCURVEMODEL"); hide(242); }},
      {1687, [] { call("SAVETZQZCURVEMODEL"); call("LOADTZQZCURVEMODEL"); }},
      {1744, [] { call("LOADUSERDEFINEDTZMODEL"); }},
      {1639, [] { call("LOADUSERDEFINEDQZMODEL"); }},
      {1653, [] { call("ADDUSERDEFINEDTZMODEL"); }},
      {1654, [] { call("DELETEUSERDEFINEDTZMODEL"); }},
      {1655, [] { call("SAVEUSERDEFINEDTZMODEL"); }},
      {1656, [] { call("SAVEUSERDEFINEDTZMODEL"); call("LOADUSERDEFINEDTZMODEL"); }},
      {1657, [] { call("SAVEUSERDEFINEDTZMODEL"); hide(266); }},
      {1669, [] { call("ADDUSERDEFINEDQZMODEL"); }},
      {1670, [] { call("DELETEUSERDEFINEDQZMODEL"); }},
      {1671, [] { call("SAVEUSERDEFINEDQZMODEL"); }},
      {1672, [] { call("SAVEUSERDEFINEDQZMODEL"); call("LOADUSERDEFINEDQZMODEL"); }},
      {1673, [] { call("SAVEUSERDEFINEDQZMODEL"); hide(268); }},
      // Pile dialogs and the input panel.
      {1362, [] { call("ADDPILESECTION"); }},
      {1364, [] { call("DELETEPILESECTION"); }},
      {1438, [] { call_entry(entries().LOADPILESECTION); }},
      {1075, [] { call_entry(dispatch::program_calls().later.RUNFUNDARA); }},
      {1560, section_colour},
      {1561, save_pile_section},
      {1562, [] { call("SAVEPILESECTION"); call_entry(entries().LOADPILESECTION); }},
      {1576, [] { call("SAVEPILELOAD"); call_entry(entries().LOADPILELOAD); }},
      {1577, [] { call("SAVEPILELOAD"); hide(281); redraw_profile(); }},
      {1677, [] { call("LOADPILELENGTHSETTLEMENT"); show(270); }},
      {1680, [] { pile_lengths_ticks(1); }},
      {1679, [] { pile_lengths_ticks(0); }},
      {1731, save_settlement_lengths},
      {1732, [] { call("SAVEPILELENGTHSETTLEMENT"); call("LOADPILELENGTHSETTLEMENT"); }},
      // Pile Top Position Option, Pile Length and the older Option dialog, which no command opens.
      {1189,
       [] {
         call("SAVEPILEHEADDEPTH");
         call("LOADPILEHEADDEPTH");
         after_pile_top_change();
       }},
      {1409, [] { hide_then(165, "SAVEPILEHEADDEPTH"); after_pile_top_change(); }},
      {1247, save_pile_length},
      {1338,
       [] {
         call("SAVEPILELENGTH");
         redraw_profile();
         select(133);
         const model::ProjectModel& project = app_state().project;
         dialogs::WDialogPutDouble(1048, project.ANALYSISOPTIONS.MAXPILELENGTH);
         dialogs::WDialogPutDouble(1049, project.SOILLAYERTABLE.GROUNDELEVATION);
       }},
      {1248, [] { call("SAVEOPTIONINFO"); hide(104); }},
      {1126, [] { call("SAVEOPTIONINFO"); }},
      // CPT dialogs.
      {1643,
       [] {
         dialogs::WDialogLoad(255);
         select(255);
         dialogs::WDialogTitle(std::nullopt, 2032);
         show(255);
       }},
      {1140, cpt_file_type},
      {1141, [] { hide(255); }},
      {1010, [] { hide(260); call("IMPORTCPTFILEFUNDARA", {unit_system()}); }},
      {1011, [] { hide(260); }},
      {1644, [] { call("DELETECPTFILE", {chosen_cpt()}); }},
      {1645, [] { call("LOADCPTDATAEDITDIALOG", {chosen_cpt()}); }},
      {1675, [] { call("LOADCPTOPTIONDIALOG", {chosen_cpt()}); }},
      {1634, cpt_plots},
      {1641, [] { hide(256); call("SAVECPTFILEMANAGER"); }},
      {1642, [] { call("SAVECPTFILEMANAGER"); call_entry(entries().LOADCPTFILEMANAGER); }},
      {1594,
       [] {
         const int cpt = chosen_cpt();
         call("SAVECPTOPTIONDIALOG", {cpt});
         call("LOADCPTOPTIONDIALOG", {cpt});
       }},
      {1595,
       [] {
         dialogs::WDialogLoad(264);
         dialogs::WDialogHide();
         call("SAVECPTOPTIONDIALOG", {chosen_cpt()});
       }},
  };
  return rows;
}

// What the close of each input dialog does before the input step's action.
const std::vector<std::pair<int, std::function<void()>>>& close_rows() {
  static const std::vector<std::pair<int, std::function<void()>>> rows{
      {164, [] { hide_then(164, "SAVEDESIGNAPPROACHINPUT"); }},
      {167, [] { hide_then(167, "SAVEDESIGNAPPROACHINPUT"); }},
      {168, [] { hide_then(168, "SAVEDESIGNAPPROACHINPUT"); }},
      {169, [] { hide_then(169, "SAVEDESIGNAPPROACHINPUT"); }},
      {170, [] { hide_then(170, "SAVEDESIGNAPPROACHINPUT"); }},
      {176, [] { hide_then(176, "SAVEDESIGNAPPROACHINPUT"); }},
      {192, [] { hide_then(192, "SAVEDESIGNAPPROACHINPUT"); }},
      {186, save_soil_layers},
      {195, save_analysis_options},
      {197, [] { hide_then(197, "SAVEENDBEARINGOPTION"); }},
      {207, [] { save_material(true); }},
      {208, [] { hide(208); redraw_profile(); }},
      {214, [] { hide_then(214, "SAVECHECKBOXTYPICALVALUEPELLS"); }},
      {216, [] { hide_then(216, "SAVECHECKBOXTYPICALVALUEKULHAWY"); }},
      {218, [] { hide_then(218, "SAVECHECKBOXTYPICALVALUEROWE"); }},
      {220, [] { hide_then(220, "SAVECHECKBOXTYPICALVALUEGENERAL"); }},
      {227, [] { hide_then(227, "SAVECHECKBOXTYPICALVALUEWILLIAM"); }},
      {229, [] { hide_then(229, "SAVECHECKBOXWILLIAMBETA"); }},
      {232, [] { hide_then(232, "SAVECHECKBOXTYPICALVALUEAPISAND"); }},
      {234, [] { hide_then(234, "SAVECHECKBOXTYPICALVALUEAPISANDRP2GEO"); }},
      {222, save_pile_section},
      {242, [] { call("SAVETZQZCURVEMODEL"); hide(242); }},
      {256, [] { hide_then(256, "SAVECPTFILEMANAGER"); }},
      {257, [] { hide_then(257, "CLOSECPTDATAEDITDIALOG"); }},
      {259, [] { hide(259); }},
      {262, [] { hide(262); }},
      {264, [] { call("SAVECPTOPTIONDIALOG", {chosen_cpt()}); hide(264); }},
      {266, [] { call("SAVEUSERDEFINEDTZMODEL"); hide(266); }},
      {268, [] { call("SAVEUSERDEFINEDQZMODEL"); hide(268); }},
      {270, save_settlement_lengths},
      {133, save_pile_length},
      {165, [] { hide_then(165, "SAVEPILEHEADDEPTH"); after_pile_top_change(); }},
      {281, [] { hide_then(281, "SAVEPILELOAD"); redraw_profile(); }},
      // The start-up dialog can always be dismissed, whatever step opened last: it comes back
      // over an open project after a refused file.
      {kStartupDialog, [] { hide(kStartupDialog); }},
  };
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

// The older dialog a step code of the step tree opened (none: 0), and the routine that reads it
// back after it is hidden, where it has one here.
struct OlderDialog {
  int dialog = 0;
  std::string_view read_back;
};

OlderDialog older_dialog_of_step(std::int32_t step) {
  switch (step) {
    case 12: return {104, {}};
    case 21: return {input::kSinglePileDialog, "SAVEPILEINFO"};
    case 22: return {133, {}};
    case 24: return {135, {}};
    case 31: return {120, {}};
    case 42:
    case 43:
    case 44: return {110, {}};
    default: return {};
  }
}

// The single-pile panel's section page: the step goes back to the panel's, the page is hidden
// and the dimensions read back by section type.
constexpr std::int32_t kSectionPageStep = 25;
constexpr int kSectionPageDialog = 136;

}  // namespace

void close_request_step(std::int32_t step) {
  std::int32_t& input_step = app_state().input_step;
  switch (step) {
    case 10: hide(kStartupDialog); break;
    case 11: select(101); hide_then(101, "SAVETITLEINFO"); break;
    case 47: hide(148); break;
    case 57: hide(108); break;
    case 58: hide(190); break;
    case 61: hide(146); break;
    case 71:
      hide_then(161, "SAVEDISPLAYSETTINGDIALOG");
      redraw_profile_run_variant();
      break;
    case 121: hide_then(163, "SAVENSFOPTION"); break;
    default: {
      // The lateral load dialogs hide and read themselves back; their routine says the step
      // the close leaves.
      if (const std::int32_t after = input::CLOSELATERALINPUT(app_state().project, input_step); after != 0) {
        input_step = after;
        break;
      }
      if (step == kSectionPageStep) {
        input_step = 21;
        hide_then(kSectionPageDialog, "CLOSESECTIONPROPERTYDIALOG");
        break;
      }
      // A page of an older dialog hands the step to the dialog's first page.
      constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> kRewrites{
          {{26, 23}, {45, 43}, {46, 44}, {52, 51}}};
      for (const auto& [from, to] : kRewrites)
        if (step == from) input_step = to;
      if (const int design = design_dialog_of_step(input_step); design != 0) {
        hide_then(design, "SAVEDESIGNAPPROACHINPUT");
      } else if (const OlderDialog older = older_dialog_of_step(input_step); older.dialog != 0) {
        hide(older.dialog);
        if (!older.read_back.empty()) call(older.read_back);
      }
      break;
    }
  }
  if (redraws_after_close(input_step)) {
    windows::WindowSetCurrent(ground_profile_pane());
    redraw_profile();
  }
}

void register_button_rows() {
  for (const auto& [button, action] : button_rows())
    dispatch::register_button(button, [&action = action](const windows::ToolkitEvent&) { action(); });
  for (const auto& [dialog, action] : close_rows()) dispatch::register_close_row(dialog, action);
  // Apply of the single-pile panel; the lateral grid form's button of the same number has no
  // action.
  dispatch::register_button(1246, [](const windows::ToolkitEvent& event) {
    if (event.window == input::kSinglePileDialog) apply_single_pile_panel();
  });
  // Dialogs without a row of their own: the step's action alone.
  dispatch::register_close_step([] { close_request_step(app_state().input_step); });
  dispatch::register_close_fallback();
}

}  // namespace app
