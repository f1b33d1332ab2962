#include "field_change_rows.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "grid/api.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "dispatch_steps.h"
#include "dispatch/program_calls.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "services/fixed_text.h"
#include "recent_files.h"
#include "results/grid_buttons.h"
#include "result_dialog_rows.h"

namespace app {
namespace {

using namespace steps;
using Row = std::function<void(const windows::ToolkitEvent&)>;

constexpr int kValueChanged = 1;

bool value_changed(const windows::ToolkitEvent& event) { return event.value3 == kValueChanged; }

void design_curve_grid() {
  select(244);
  auto& shown = app_state().project.PLOTSETTINGS.CURVESHOWN;
  const int rows = std::min<int>(curve_grid_rows().design, static_cast<int>(shown.size()));
  for (int row = 1; row <= rows; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(1618, 2, row, ticked);
    shown[row] = ticked;
  }
  design_section_from_combo();
  call("UPDATEFUNDARADESIGNPLOT");
}

// A section combo whose view redraws only when the section differs from the one it drew.
void section_changed(int dialog, int combo, std::int32_t& stored, std::string_view routine) {
  select(dialog);
  const int section = menu_item(combo);
  if (section == stored) return;
  call(routine);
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
Row from_plot_selection(std::string_view name) {
  return [name](const windows::ToolkitEvent& event) {
    if (event.window != 239) call(name);
  };
}

const std::unordered_map<int, Row>& rows() {
  static const std::unordered_map<int, Row> table = [] {
    std::unordered_map<int, Row> r;
    r[1706] = always([] { UPDATERECENTFILESTOSTARTUPDIALOG(); });
    // Charts and results.
    r[1065] = on_value_change([] { call("UPDATETZCURVEPLOT"); });
    r[1719] = routine("UPDATETZCURVEPLOT");
    r[1585] = on_value_change([] { call("UPDATEQZCURVEPLOT"); });
    r[1590] = routine("UPDATEQZCURVEPLOT");
    r[1176] = on_value_change([] { call("UPDATEFUNDARAMULTIPLEPLOT"); });
    r[1493] = always([] {
      select(194);
      dialogs::WDialogGetCheckBox(1493, chart_choices().multiple_design_action);
      call("UPDATEFUNDARAMULTIPLEPLOT");
    });
    r[1175] = always([] { call("UPDATEFUNDARAMULTIPLEPLOT"); });
    for (const int field : {1189, 1494}) r[field] = always([] {
        results::store_section_curve_style(app_state().project);
        call("UPDATEFUNDARAMULTIPLEPLOT");
      });
    r[1602] = always([] {
      design_section_from_combo();
      call("UPDATEFUNDARADESIGNPLOT");
    });
    r[1603] = always([] {
      select(244);
      dialogs::WDialogGetCheckBox(1603, chart_choices().design_design_action);
      call("UPDATEFUNDARADESIGNPLOT");
    });
    r[1618] = on_value_change(design_curve_grid);
    for (const int field : {1605, 1606}) r[field] = always([] {
        results::store_design_curve_style(app_state().project);
        call("UPDATEFUNDARADESIGNPLOT");
      });
    r[1619] = on_value_change([] { call("UPDATEPSCURVEDIALOG"); });
    r[1748] = routine("UPDATEPSCURVEDIALOG");
    // The section change itself keeps the shown section, and puts the list back when it refuses.
    r[1682] = routine("PSCURVEDIALOGCLICKPILESECTION");
    r[1624] = on_value_change([] { call("UPDATEAFCURVEDIALOG"); });
    for (const int field : {1683, 1741, 1746}) r[field] = routine("UPDATEAFCURVEDIALOG");
    r[1734] = on_value_change([] { call("UPDATEPSCURVEDIALOGFLEMING"); });
    r[1749] = routine("UPDATEPSCURVEDIALOGFLEMING");
    r[1737] = always([] {
      section_changed(288, 1737, chart_choices().fleming_section, "PSCURVEDIALOGCLICKPILESECTIONFLEMING");
    });
    // The Plot Style dialog (239) shares these ids; its style is read back when it closes.
    r[1613] = from_plot_selection("STOREPLOTLINETHICKNESS");
    r[1614] = from_plot_selection("STOREPLOTLINETYPE");
    r[1649] = routine("SELECTCHARTITEMMENU");
    r[1650] = routine("SELECTPILESECTIONPLOTMENU");
    r[1720] = routine("SELECTCHARTNUMMENU");
    r[1507] = routine("UPDATEOUTPUTWINDOW");
    r[1170] = routine("CHANGERESULTSPLOTITEM");
    // Lateral tools.
    r[1043] = always(short_pile_method);
    r[1085] = always([] { lateral_approach(280, 1085, false); });
    r[1718] = always([] { lateral_approach(276, 1718, true); });
    return r;
  }();
  return table;
}

}  // namespace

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
