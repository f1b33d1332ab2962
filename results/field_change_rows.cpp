// The results view's own field changes: the results page's section list and menu, the Chart
// Option dialog's lists, the Plot Selection dialog's line fields, and the fields of the design
// and multiple load case plots and their curve style dialogs, whose redraws are the design
// view's (above results: reached through the program's typed calls).

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "dialogs/buttons.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "resources/names/design_plots.h"
#include "resources/names/results_buttons.h"
#include "resources/names/results_plot_selection.h"
#include "resources/names/results_views.h"
#include "resources/names/results_window.h"
#include "results/grid_buttons.h"
#include "results/output_window.h"
#include "results/plot_selection.h"
#include "results/results_views.h"
#include "results/rows.h"
#include "results/shown_flags.h"
#include "rows_private.h"

namespace results {

namespace {

// The thickness spins of the Edit Plot Setting dialogs and Plot Selection, which report a typed
// number only as the focus leaves them: the next field's focus arrival names the spin as the
// field left (value1).
struct ThicknessSpin {
  int dialog;
  int spin;
};
constexpr std::array<ThicknessSpin, 3> kThicknessSpins{{
    {res::results_buttons::plot_setting_dialog, res::results_buttons::plot_setting_line_thickness},
    {res::results_buttons::curve_plot_setting_dialog, res::results_buttons::curve_plot_setting_line_thickness},
    {res::results_plot_selection::plot_selection_dialog, res::results_plot_selection::line_thickness},
}};

bool thickness_left(const windows::ToolkitEvent& event) {
  return std::ranges::any_of(kThicknessSpins, [&event](const ThicknessSpin& t) {
    return event.window == t.dialog && event.value1 == t.spin;
  });
}

}  // namespace

// Departure: the documented table of chart and result fields gives these fields no value-change
// condition, so their rows would run at every field change the toolkit reports, the focus
// arriving among them; here a focus arrival runs nothing (but the one that ends a typed
// thickness), because the row would redraw, and warn when nothing is selected, once for the
// click into a combo and again for its move: two boxes for one move.
void register_change_row(int field, std::function<void()> action) {
  dispatch::register_field_row(field, [action = std::move(action)](const windows::ToolkitEvent& event) {
    if (event.value3 == 1 || thickness_left(event)) action();
  });
}

namespace rows {
namespace {

// The view's lists, combos, check boxes and style fields: their departure is register_change_row's.
void on(int field, std::function<void()> action) { register_change_row(field, std::move(action)); }

// A grid's row moved to does nothing; a value changed runs the action.
void on_value_change(int field, std::function<void()> action) {
  dispatch::register_field_row(field, [action = std::move(action)](const windows::ToolkitEvent& event) {
    if (event.value3 == 1) action();
  });
}

void redraw_multiple() { dispatch::call_slot(up().UPDATEFUNDARAMULTIPLEPLOT); }
void redraw_design() { dispatch::call_slot(up().UPDATEFUNDARADESIGNPLOT); }

// The design grid's ticks become the curves shown (a flag whose tick keeps its meaning stays as
// it is: the rows not clicked), then the plot is drawn again.
void design_curve_grid(model::ProjectModel& project) {
  namespace dp = res::design_plots;
  dispatch::steps::select(dp::design_plots_dialog);
  auto& shown = project.PLOTSETTINGS.CURVESHOWN;
  const int rows = std::min<int>(project.RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT, static_cast<int>(shown.size()));
  for (int row = 1; row <= rows; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(dp::design_plots_grid, 2, row, ticked);
    shown[row] = shown_flag_after(shown[row], shown_flag_filled(ShownFlagView::design_curves, row), design_curve_shown,
                                  ticked);
  }
  design_section_from_combo(project);
  redraw_design();
}

void register_plot_rows(model::ProjectModel& project) {
  namespace dp = res::design_plots;
  namespace rb = res::results_buttons;
  on_value_change(dp::multiple_sections_grid, redraw_multiple);
  on(dp::multiple_sections_design_action_check, [&project] {
    dispatch::steps::select(dp::multiple_sections_plot_dialog);
    dialogs::WDialogGetCheckBox(dp::multiple_sections_design_action_check,
                                project.RESULTSDISPLAYSTATE.MULTIPLEPLOTACTIONFLAG);
    redraw_multiple();
  });
  on(dp::multiple_sections_menu, redraw_multiple);
  for (const int field : {rb::plot_setting_line_thickness, rb::plot_setting_line_type_menu})
    on(field, [&project] {
      store_section_curve_style(project);
      redraw_multiple();
    });
  on(dp::design_plots_pile_section_menu, [&project] {
    design_section_from_combo(project);
    redraw_design();
  });
  on(dp::display_design_action_information_check, [&project] {
    dispatch::steps::select(dp::design_plots_dialog);
    dialogs::WDialogGetCheckBox(dp::display_design_action_information_check,
                                project.RESULTSDISPLAYSTATE.DESIGNACTIONFLAG);
    redraw_design();
  });
  on_value_change(dp::design_plots_grid, [&project] { design_curve_grid(project); });
  for (const int field : {rb::curve_plot_setting_line_thickness, rb::curve_plot_setting_line_type_menu})
    on(field, [&project] {
      store_design_curve_style(project);
      redraw_design();
    });
}

}  // namespace

void register_field_rows(dispatch::ProgramState& state) {
  model::ProjectModel& project = state.project;
  namespace ps = res::results_plot_selection;
  // The Plot Style dialog shares these ids; its style is read back when it closes.
  const auto from_plot_selection = [&project](int field, void (*routine)(model::ProjectModel&)) {
    dispatch::register_field_row(field, [&project, routine](const windows::ToolkitEvent& event) {
      if (event.window != res::results_views::plot_style_dialog) routine(project);
    });
  };
  from_plot_selection(ps::line_thickness, store_plot_line_thickness);
  from_plot_selection(ps::line_type_menu, store_plot_line_type);
  on(ps::analysis_results_plot_item_list, [&project] { SELECTCHARTITEMMENU(project); });
  on(ps::select_pile_list, [&project] { SELECTPILESECTIONPLOTMENU(project); });
  on(ps::analysis_results_chart_no_list, [&project] { SELECTCHARTNUMMENU(project); });
  on(res::results_window::section_list, [&state] { update_output_window(state); });
  on(res::results_views::results_menu, [&project] { results_plot_item_changed(project); });
  register_plot_rows(project);
}

}  // namespace rows
}  // namespace results
