#include "field_change_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "app_state.h"
#include "design_presets.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "dispatch_steps.h"
#include "dispatch/program_calls.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "input/material_dialog.h"
#include "input/material_sets.h"
#include "input/single_pile_panel.h"
#include "input/tzqz_model.h"
#include "model/material_codes.h"
#include "services/fixed_text.h"
#include "recent_files.h"
#include "results/grid_buttons.h"
#include "results/output_window.h"
#include "results/plot_selection.h"
#include "results/results_views.h"
#include "results/rows.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/rows.h"
#include "soil_layer_rows.h"

namespace app {
namespace {

namespace rs = results_settlement;

using namespace steps;
using Row = std::function<void(const windows::ToolkitEvent&)>;

constexpr int kValueChanged = 1;

bool value_changed(const windows::ToolkitEvent& event) { return event.value3 == kValueChanged; }

// The open-ended reduction factor, the ICP groups with Rcla and the end-bearing loading
// buttons only mean something for driven piles.
void pile_type_fields() {
  // The pile-section dialog has a pile-type menu of the same number: its fields are not these.
  if (dialogs::dialog_window_by_id(195) == platform::Handle::none) return;
  select(195);
  const int state = menu_item(1124) == 1 ? 1 : 3;
  for (const int field : {1314, 1314, 1310, 1071, 1689, 1721, 1072, 1691, 1692, 1313, 1690})
    dialogs::WDialogFieldState(field, state);
}

void design_standard() {
  select(195);
  int item = 0;
  dialogs::WDialogGetRadioButton(1317, item);
  model::ProjectModel& project = app_state().project;
  if (item == project.DESIGNFACTORS.STANDARD) return;
  project.DESIGNFACTORS.STANDARD = item;
  preset_design_factors(project.DESIGNFACTORS, item, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
}

void downdrag_grid() {
  select(163);
  auto& layers = app_state().project.SOILLAYERTABLE;
  const int count = std::min<int>(layers.NUMLAYERS, static_cast<int>(layers.DOWNDRAGFLAG.size()));
  for (int row = 1; row <= count; ++row) {
    int flag = 0;
    grid::WGridGetCellCheckBox(1698, 1, row, flag);
    layers.DOWNDRAGFLAG[row] = flag;
    if (flag == 1) {
      grid::WGridPutCellString(1698, 5, row, "  Yes");
      grid::WGridStateCell(1698, 6, row, 1);
    } else {
      grid::WGridPutCellString(1698, 5, row, "  No");
      grid::WGridStateCell(1698, 6, row, 2);
      grid::WGridPutCellDouble(1698, 6, row, 0.0);
    }
  }
}

void pile_length_grid() {
  select(270);
  const int n = app_state().project.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int row = 1; row <= n; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(1678, 1, row, ticked);
    for (const int column : {2, 3, 4}) grid::WGridStateCell(1678, column, row, ticked == 1 ? 1 : 0);
  }
}

// The current cell moved: the levels typed so far are applied. A material chosen in column 2
// becomes the layer's material and the layer column is redrawn.
void soil_layer_grid(const windows::ToolkitEvent& event) {
  if (event.value3 == 0) {
    call("APPLYPYLAYERS");
    return;
  }
  if (event.value3 != kValueChanged || event.x != event.y) return;
  int column = 0;
  int row = 0;
  grid::GridCellFromEventValue(event.x, column, row);
  auto& layers = app_state().project.SOILLAYERTABLE;
  if (column != 2 || row < 1 || row > static_cast<int>(layers.LAYERMATERIAL.size())) return;
  select(186);
  int material = 0;
  grid::WGridGetCellMenu(1425, 2, row, &material);
  layers.LAYERMATERIAL[row] = material;
  // The row takes the material's colour, as the material list shows it.
  const model::ProjectModel& project = app_state().project;
  const auto& colours = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE).MATERIALCOLOUR;
  if (material >= 1 && material <= static_cast<int>(colours.size()))
    grid::WGridColourCell(1425, 1, row, std::nullopt, colours[material]);
  call_entry(entries().DRAWLAYERGEOMETRY);
}

// The material dialog's menus; the material is shown again through the loop's routine.
void show_material_again(int material) { call("DISPLAYLAYERPYINPUT", {material}); }

// The chart windows' redraws from their own fields: the routines the results window's rows
// reach, as the main program filled them (the distributions' warns of what it cannot draw).
dispatch::ProgramCalls::Results& charts() { return dispatch::program_calls().results; }
void redraw_multiple() { dispatch::call_slot(charts().UPDATEFUNDARAMULTIPLEPLOT); }
void redraw_design() { dispatch::call_slot(charts().UPDATEFUNDARADESIGNPLOT); }
void redraw_distributions() { dispatch::call_slot(charts().UPDATEAFCURVEDIALOG, false); }

void design_curve_grid() {
  select(244);
  auto& shown = app_state().project.PLOTSETTINGS.CURVESHOWN;
  const int rows = std::min<int>(app_state().project.RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT, static_cast<int>(shown.size()));
  for (int row = 1; row <= rows; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(1618, 2, row, ticked);
    shown[row] = ticked;
  }
  results::design_section_from_combo(app_state().project);
  redraw_design();
}

// A section combo whose view redraws only when the section differs from the one it drew.
void section_changed(int dialog, int combo, std::int32_t& stored, bool (*routine)(model::ProjectModel&)) {
  select(dialog);
  const int section = menu_item(combo);
  if (section == stored) return;
  (void)routine(app_state().project);
  // The routine may have put the list back on the section still drawn.
  select(dialog);
  stored = menu_item(combo);
}

void short_pile_method() {
  select(280);
  const int method = menu_item(1043);
  call_entry(dispatch::program_calls().later.DRAWSHORTPILE);
  select(280);
  struct Method {
    std::string_view label;
    std::string_view unit;
    double maximum;
    double value;
  };
  const Method m = method == 1   ? Method{"Effective Friction Angle, Phi", "Deg", 45.0, 30.0}
                   : method == 2 ? Method{"Undrained Shear Strength, Su", "kPa", 500.0, 30.0}
                                 : Method{"Ultimate Lateral Bearing Capacity, qu", "kPa", 500000.0, 1000.0};
  dialogs::WDialogPutString(1204, m.label);
  dialogs::WDialogPutString(1206, m.unit);
  dialogs::WDialogRangeDouble(1205, 0.001, m.maximum);
  dialogs::WDialogPutDouble(1205, m.value, "(F9.2)");
}

// The design approach of a lateral tool: the load group's caption, the approach, the factor's
// label and its default.
void lateral_approach(int dialog, int combo, bool rock_socket) {
  select(dialog);
  const int approach = menu_item(combo);
  if (rock_socket) rock_socket_design_approach() = approach;
  const double factor = rock_socket ? 0.5 : 0.4;
  const std::string_view suffix = rock_socket ? "," : "";
  std::string_view caption;
  std::string_view title;
  std::string factor_label;
  double value = 0.0;
  switch (approach) {
    case 1:
      caption = "Applied Forces at the Pile Head (working)";
      title = "Working Load Approach";
      factor_label = rock_socket ? "Factor of Safety, FOS" : "Factor of Safety";
      value = 3.0;
      break;
    case 2:
      caption = "Applied Forces at the Pile Head (ULS)";
      title = "Limit State Design - AASHTO";
      factor_label = std::string(rock_socket ? "Geotechnical Resistance Reduction Factor" : "Geotechnical Resistance Factor") +
                     std::string(suffix);
      value = factor;
      break;
    case 3:
      caption = "Applied Forces at the Pile Head (ULS)";
      title = "Limit State Design - AUS 2159";
      factor_label = "Geotechnical Strength Reduction Factor" + std::string(suffix);
      value = factor;
      break;
    default: break;
  }
  if (!caption.empty()) {
    dialogs::WDialogPutString(1339, caption);
    dialogs::WDialogPutString(1344, title);
    dialogs::WDialogPutString(1345, factor_label);
    dialogs::WDialogPutDouble(1356, value, "(F9.2)");
    if (rock_socket) dialogs::WDialogFieldState(1058, approach == 1 ? 3 : 1);
  }
  call_entry(rock_socket ? dispatch::program_calls().later.DRAWROCKSOCKET : dispatch::program_calls().later.DRAWSHORTPILE);
}

// The loading type of the single-pile panel: 1 compression, 0 uplift.
void single_pile_loading_type() {
  select(input::kSinglePileDialog);
  app_state().project.PILEINFO.LOADDIRECTION = menu_item(1069) == 1 ? 1 : 0;
  redraw_profile();
  compare_with_file();
}

Row always(std::function<void()> action) {
  return [action = std::move(action)](const windows::ToolkitEvent&) { action(); };
}

Row on_value_change(std::function<void()> action) {
  return [action = std::move(action)](const windows::ToolkitEvent& event) {
    if (value_changed(event)) action();
  };
}

Row routine(std::string_view name) {
  return always([name] { call(name); });
}

// A routine of the Plot Selection dialog's field, not run for the same id in another dialog.
Row from_plot_selection(void (*routine)(model::ProjectModel&)) {
  return [routine](const windows::ToolkitEvent& event) {
    if (event.window != 239) routine(app_state().project);
  };
}

// A results routine of the project.
template <class Routine>
Row on_project(Routine routine) {
  return always([routine] { routine(app_state().project); });
}

// A typical-value grid: the changed cell's code goes to the routine that keeps one tick per
// parameter. A click that ticks a box in another row reports the cell it left as x and the
// ticked one as y: y is the cell whose value changed.
Row typical_value_grid(std::string_view name) {
  return [name](const windows::ToolkitEvent& event) {
    if (value_changed(event)) call(name, {event.y});
  };
}

const std::unordered_map<int, Row>& rows() {
  static const std::unordered_map<int, Row> table = [] {
    std::unordered_map<int, Row> r;
    r[1706] = always([] { UPDATERECENTFILESTOSTARTUPDIALOG(); });
    r[1124] = always(pile_type_fields);
    for (const int field : {1317, 1503, 1508, 1511, 1512, 1509, 1631}) r[field] = always(design_standard);
    r[1382] = routine("CLICKSLSCHECK");
    r[1489] = routine("CLICKSLSMALAYCHECK");
    r[1308] = routine("CLICKPILESECTIONMENUTAB");
    r[1069] = always(single_pile_loading_type);
    r[1361] = always([] {
      if (app_state().project_shown > 0) redraw_profile();
    });
    r[1698] = always(downdrag_grid);
    r[1678] = on_value_change(pile_length_grid);
    r[1425] = soil_layer_grid;
    r[1418] = always([] { input::show_material_colour(app_state().project); });
    r[1702] = always([] { input::material_soil_type_change(app_state().project, show_material_again); });
    r[1373] = always([] { input::material_model_change(app_state().project, show_material_again); });
    r[1596] = always([] { input::tz_model_menu_changed(app_state().project, advanced_input_layer()); });
    r[1597] = always([] { input::qz_model_menu_changed(app_state().project, advanced_input_layer()); });
    r[1531] = routine("UPDATEPELLSCHECKBOXROCKTYPE");
    r[1532] = routine("UPDATEPELLSCHECKBOXROCKTYPE");
    r[1534] = typical_value_grid("UPDATECHECKBOXTYPICALVALUEPELLS");
    r[1539] = typical_value_grid("UPDATECHECKBOXTYPICALVALUEKULHAWY");
    r[1543] = typical_value_grid("UPDATECHECKBOXTYPICALVALUEROWE");
    r[1547] = typical_value_grid("UPDATECHECKBOXTYPICALVALUEGENERAL");
    r[1552] = typical_value_grid("UPDATECHECKBOXTYPICALVALUEWILLIAM");
    r[1564] = typical_value_grid("UPDATECHECKBOXWILLIAMBETA");
    r[1568] = typical_value_grid("UPDATECHECKBOXTYPICALVALUEAPI");
    r[1579] = typical_value_grid("UPDATECHECKBOXTYPICALVALUEAPIRP2GEO");
    // Charts and results.
    r[1065] = on_value_change([] { dispatch::call_slot(charts().UPDATETZCURVEPLOT); });
    r[1719] = always([] { dispatch::call_slot(charts().UPDATETZCURVEPLOT); });
    r[1585] = on_value_change([] { dispatch::call_slot(charts().UPDATEQZCURVEPLOT); });
    r[1590] = always([] { dispatch::call_slot(charts().UPDATEQZCURVEPLOT); });
    r[1176] = on_value_change(redraw_multiple);
    r[1493] = always([] {
      select(194);
      dialogs::WDialogGetCheckBox(1493, app_state().project.RESULTSDISPLAYSTATE.MULTIPLEPLOTACTIONFLAG);
      redraw_multiple();
    });
    r[1175] = always(redraw_multiple);
    for (const int field : {1189, 1494}) r[field] = always([] {
        results::store_section_curve_style(app_state().project);
        redraw_multiple();
      });
    r[1602] = always([] {
      results::design_section_from_combo(app_state().project);
      redraw_design();
    });
    r[1603] = always([] {
      select(244);
      dialogs::WDialogGetCheckBox(1603, app_state().project.RESULTSDISPLAYSTATE.DESIGNACTIONFLAG);
      redraw_design();
    });
    r[1618] = on_value_change(design_curve_grid);
    for (const int field : {1605, 1606}) r[field] = always([] {
        results::store_design_curve_style(app_state().project);
        redraw_design();
      });
    r[1619] = on_value_change([] { dispatch::call_slot(charts().UPDATEPSCURVEDIALOG); });
    r[1748] = always([] { dispatch::call_slot(charts().UPDATEPSCURVEDIALOG); });
    // The section change itself keeps the shown section, and puts the list back when it refuses.
    r[1682] = on_project(rs::change_load_settlement_section);
    r[1624] = on_value_change(redraw_distributions);
    for (const int field : {1683, 1741, 1746}) r[field] = always(redraw_distributions);
    r[1734] = on_value_change([] { dispatch::call_slot(charts().UPDATEPSCURVEDIALOGFLEMING); });
    r[1749] = always([] { dispatch::call_slot(charts().UPDATEPSCURVEDIALOGFLEMING); });
    r[1737] = always([] {
      section_changed(288, 1737, app_state().project.RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION,
                      rs::PSCURVEDIALOGCLICKPILESECTIONFLEMING);
    });
    // The Plot Style dialog (239) shares these ids; its style is read back when it closes.
    r[1613] = from_plot_selection(results::store_plot_line_thickness);
    r[1614] = from_plot_selection(results::store_plot_line_type);
    r[1649] = on_project([](model::ProjectModel& p) { results::SELECTCHARTITEMMENU(p); });
    r[1650] = on_project([](const model::ProjectModel& p) { results::SELECTPILESECTIONPLOTMENU(p); });
    r[1720] = on_project([](const model::ProjectModel& p) { results::SELECTCHARTNUMMENU(p); });
    r[1507] = always([] { results::update_output_window(app_state()); });
    r[1170] = on_project(results::results_plot_item_changed);
    // The older Soil Layer dialog: its list, soil class, strength input and default boxes.
    for (const int field : kSoilLayerFields) r[field] = always([field] { soil_layer_field_row(field); });
    // Lateral tools.
    r[1043] = always(short_pile_method);
    r[1085] = always([] { lateral_approach(280, 1085, false); });
    r[1718] = always([] { lateral_approach(276, 1718, true); });
    // The segment list of the older bending stiffness dialog.
    r[1147] = routine("DISPLAYPILESEGMENT");
    return r;
  }();
  return table;
}

}  // namespace

std::int32_t& advanced_input_layer() {
  static std::int32_t layer = 1;
  return layer;
}

std::int32_t& rock_socket_design_approach() {
  static std::int32_t approach = 1;
  return approach;
}

void UPDATEINPUTINFO(const windows::ToolkitEvent& event) {
  const auto& table = rows();
  const auto row = table.find(event.value2);
  if (row != table.end()) row->second(event);
}

void register_field_change_rows() { dispatch::register_field_change(UPDATEINPUTINFO); }

}  // namespace app
