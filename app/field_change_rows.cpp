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
#include "main_program_state.h"
#include "dispatch/program_calls.h"
#include "dispatch/event_dispatch.h"
#include "services/fixed_text.h"
#include "recent_files.h"
#include "results/grid_buttons.h"
#include "results/output_window.h"
#include "results/plot_selection.h"
#include "results/results_views.h"
#include "results/rows.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/rows.h"

namespace app {
namespace {

namespace rs = results_settlement;

using namespace steps;
using Row = std::function<void(const windows::ToolkitEvent&)>;

constexpr int kValueChanged = 1;

bool value_changed(const windows::ToolkitEvent& event) { return event.value3 == kValueChanged; }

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

Row always(std::function<void()> action) {
  return [action = std::move(action)](const windows::ToolkitEvent&) { action(); };
}

Row on_value_change(std::function<void()> action) {
  return [action = std::move(action)](const windows::ToolkitEvent& event) {
    if (value_changed(event)) action();
  };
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

const std::unordered_map<int, Row>& rows() {
  static const std::unordered_map<int, Row> table = [] {
    std::unordered_map<int, Row> r;
    r[1706] = always([] { UPDATERECENTFILESTOSTARTUPDIALOG(); });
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
    return r;
  }();
  return table;
}

}  // namespace


void UPDATEINPUTINFO(const windows::ToolkitEvent& event) {
  const auto& table = rows();
  const auto row = table.find(event.value2);
  if (row != table.end()) row->second(event);
}

void register_field_change_rows() { dispatch::register_field_change(UPDATEINPUTINFO); }

}  // namespace app
