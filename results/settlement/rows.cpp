#include "results_settlement/rows.h"

#include <functional>
#include <string_view>
#include <utility>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "resources/names/fleming_window.h"
#include "resources/names/node_curves.h"
#include "resources/names/settlement_charts.h"
#include "resources/names/settlement_windows.h"
#include "resources/names/application.h"
#include "results/rows.h"
#include "results_design/results_guard.h"
#include "results_settlement/distribution_table.h"
#include "results_settlement/distribution_window.h"
#include "results_settlement/distributions.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/node_curve_tables.h"
#include "results_settlement/node_curve_window.h"
#include "results_settlement/settlement_curves.h"
#include "results_settlement/settlement_tables.h"

namespace results_settlement {
namespace {

using results_values::NodeCurveKind;
using Routine = bool (*)(model::ProjectModel&);
using NodeRoutine = void (*)(model::ProjectModel&);

constexpr std::string_view kSettlementJobTitle = "Fundara Pile Settlement Results";
constexpr int kSettlementBitmapHeight = 900;
constexpr int kNodeCurveBitmapHeight = 1435;

bool show_node_table(model::ProjectModel& project, const NodeCurveTable& table) {
  if (settlement_results_ready(project) && show_node_curve_table(project, table)) return true;
  if (dialogs::dialog_window_by_id(table.dialog) != platform::Handle::none) {
    dialogs::WDialogSelect(table.dialog);
    dialogs::WDialogUnload();
  }
  return false;
}

// Copy and print of a window run its redraw's checks first (`drawable`): when the redraw would
// refuse, its box or warning shows and neither a bitmap is made (the clipboard keeps what it
// held) nor a job started (no empty page). The page is drawn by the screen form while the job
// is open; the picture is drawn again afterwards, printed or cancelled.
void copy_plot(model::ProjectModel& project, bool drawable, int height, Routine bitmap) {
  if (!drawable) return;
  (void)dispatch::run_copy_sequence(dispatch::CopyRow{height, [&project, bitmap] { (void)bitmap(project); }, {}});
}

void print_plot(model::ProjectModel& project, bool drawable, std::string_view title, Routine screen) {
  if (!drawable) return;
  const auto draw = [&project, screen] { (void)screen(project); };
  (void)dispatch::run_print_sequence(dispatch::PrintRow{title, draw, {}, draw});
}

// The distributions window's check: the redraw's reading of the window, warnings shown.
bool distributions_drawable(model::ProjectModel& project) {
  DistributionChoice choice;
  return read_distribution_choice(project, Warnings::shown, true, choice) == DistributionOutcome::drawn;
}
bool distributions_screen(model::ProjectModel& project) {
  return update_distribution_chart(project, RedrawForm::screen, Warnings::quiet) == DistributionOutcome::drawn;
}
bool distributions_bitmap(model::ProjectModel& project) {
  return update_distribution_chart(project, RedrawForm::bitmap, Warnings::quiet) == DistributionOutcome::drawn;
}

bool fleming_drawable(model::ProjectModel& project) {
  return fleming_window_open() && fleming_plot_selection(project);
}

// The node curve windows draw whatever is ticked; a window that is not loaded copies and
// prints nothing. Their copy bitmap also takes the window's ticks into the selection.
template <NodeRoutine routine>
bool node_redraw(model::ProjectModel& project) {
  routine(project);
  return true;
}

void on(dispatch::ProgramState& state, int command, void (*action)(model::ProjectModel&)) {
  dispatch::register_command(command, [&state, action](const windows::ToolkitEvent&) { action(state.project); });
}

// The windows' own fields and the Fleming window's Select buttons: a grid's row moved to draws nothing, a value changed redraws; the
// lists, menus and boxes redraw whenever they change.
void register_field_rows(model::ProjectModel& project) {
  // The lists, menus and boxes as every results view's (a focus arriving runs nothing).
  const auto on = [](int field, std::function<void()> action) { results::register_change_row(field, std::move(action)); };
  const auto on_value_change = [](int field, std::function<void()> action) {
    dispatch::register_field_row(field, [action = std::move(action)](const windows::ToolkitEvent& event) {
      if (event.value3 == 1) action();
    });
  };
  namespace nc = res::node_curves;
  namespace sw = res::settlement_windows;
  namespace sc = res::settlement_charts;
  namespace fw = res::fleming_window;
  const auto tz = [&project] { UPDATETZCURVEPLOT(project); };
  const auto qz = [&project] { UPDATEQZCURVEPLOT(project); };
  const auto load_settlement = [&project] { (void)UPDATEPSCURVEDIALOG(project); };
  const auto distributions = [&project] {
    (void)update_distribution_chart(project, RedrawForm::screen, Warnings::shown);
  };
  const auto fleming = [&project] { (void)UPDATEPSCURVEDIALOGFLEMING(project); };
  on_value_change(nc::tz_curves_grid, tz);
  on(nc::tz_curves_menu, tz);
  on_value_change(nc::qz_curves_grid, qz);
  on(nc::qz_curves_menu, qz);
  on_value_change(sw::load_settlement_grid, load_settlement);
  on(sw::load_settlement_exchange_axes_check, load_settlement);
  // The section change itself keeps the shown section, and puts the list back when it refuses.
  on(sw::load_settlement_pile_section_menu, [&project] { (void)change_load_settlement_section(project); });
  on_value_change(sc::distributions_grid, distributions);
  for (const int field : {sc::distributions_section_menu, sc::distributions_exchange_axes_check, sc::distributions_plot_menu})
    on(field, distributions);
  on_value_change(fw::fleming_curves_grid, fleming);
  // Select ALL and Select None: every row's tick put, then the chart drawn again.
  for (const auto& [button, tick] : {std::pair{fw::select_all_button, 1}, std::pair{fw::select_none_button, 0}})
    dispatch::register_button(button, [&project, tick](const windows::ToolkitEvent&) {
      dispatch::steps::select(fw::fleming_curves_dialog);
      for (int row = 1; row <= project.RESULTSDISPLAYSTATE.FLEMINGGRIDROWS; ++row)
        grid::WGridPutCellCheckBox(fw::fleming_curves_grid, 2, row, tick);
      (void)UPDATEPSCURVEDIALOGFLEMING(project);
    });
  on(fw::exchange_axes_check, fleming);
  // The view redraws only when the section differs from the one it drew; the routine may have
  // put the list back on the section still drawn.
  on(fw::pile_section_menu, [&project] {
    std::int32_t& stored = project.RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION;
    dispatch::steps::select(fw::fleming_curves_dialog);
    if (dispatch::steps::menu_item(fw::pile_section_menu) == stored) return;
    (void)PSCURVEDIALOGCLICKPILESECTIONFLEMING(project);
    dispatch::steps::select(fw::fleming_curves_dialog);
    stored = dispatch::steps::menu_item(fw::pile_section_menu);
  });
}

}  // namespace

bool settlement_results_ready(const model::ProjectModel& project) {
  return results_design::results_available(project, results_design::ViewKind::results);
}

void open_distributions(model::ProjectModel& project) {
  if (settlement_results_ready(project)) LOADAFCURVEDIALOG(project);
}

void open_load_settlement(model::ProjectModel& project) {
  if (settlement_results_ready(project)) LOADPSCURVEDIALOG(project);
}

bool open_fleming(model::ProjectModel& project) {
  return settlement_results_ready(project) && LOADPSCURVEDIALOGFLEMING(project);
}

void show_load_settlement_table(model::ProjectModel& project) {
  if (settlement_results_ready(project)) SHOWPSCURVERESULTSTABLE(project);
}

void show_distribution_table(model::ProjectModel& project) {
  if (settlement_results_ready(project)) SHOWAFCURVERESULTSTABLE(project);
}

bool show_tz_table(model::ProjectModel& project) { return show_node_table(project, kTzTable); }
bool show_qz_table(model::ProjectModel& project) { return show_node_table(project, kQzTable); }

bool change_load_settlement_section(model::ProjectModel& project) {
  if (!load_settlement_window_loaded()) return false;
  dialogs::WDialogSelect(kLoadSettlementDialog);
  int chosen = 0;
  dialogs::WDialogGetMenu(kLoadSettlementSection, chosen);
  if (chosen == project.RESULTSDISPLAYSTATE.LOADTRANSFERSHOWNSECTION) return false;
  return PSCURVEDIALOGCLICKPILESECTION(project);
}

void register_rows(dispatch::ProgramState& state) {
  register_field_rows(state.project);
  on(state, res::application::load_settlement_copy, [](model::ProjectModel& project) {
    copy_plot(project, load_settlement_drawable(project), kSettlementBitmapHeight, UPDATEPSCURVEDIALOGBITMAP);
  });
  on(state, res::application::load_settlement_print, [](model::ProjectModel& project) {
    print_plot(project, load_settlement_drawable(project), kSettlementJobTitle, UPDATEPSCURVEDIALOG);
  });
  on(state, res::application::fleming_copy, [](model::ProjectModel& project) {
    copy_plot(project, fleming_drawable(project), kSettlementBitmapHeight, UPDATEPSCURVEDIALOGFLEMINGBITMAP);
  });
  on(state, res::application::fleming_print, [](model::ProjectModel& project) {
    print_plot(project, fleming_drawable(project), kSettlementJobTitle, UPDATEPSCURVEDIALOGFLEMING);
  });
  on(state, res::application::tz_curves_copy, [](model::ProjectModel& project) {
    copy_plot(project, node_curve_window_open(NodeCurveKind::tz), kNodeCurveBitmapHeight,
              node_redraw<UPDATETZCURVEPLOTBITMAP>);
  });
  on(state, res::application::tz_curves_print, [](model::ProjectModel& project) {
    print_plot(project, node_curve_window_open(NodeCurveKind::tz), "t-z curves", node_redraw<UPDATETZCURVEPLOT>);
  });
  on(state, res::application::qz_curves_copy, [](model::ProjectModel& project) {
    copy_plot(project, node_curve_window_open(NodeCurveKind::qz), kNodeCurveBitmapHeight,
              node_redraw<UPDATEQZCURVEPLOTBITMAP>);
  });
  on(state, res::application::qz_curves_print, [](model::ProjectModel& project) {
    print_plot(project, node_curve_window_open(NodeCurveKind::qz), "q-z curves", node_redraw<UPDATEQZCURVEPLOT>);
  });
  on(state, kDistributionCopyCommand, [](model::ProjectModel& project) {
    copy_plot(project, distributions_drawable(project), kDistributionBitmapHeight, distributions_bitmap);
  });
  on(state, kDistributionPrintCommand, [](model::ProjectModel& project) {
    print_plot(project, distributions_drawable(project), kDistributionJobTitle, distributions_screen);
  });
}

}  // namespace results_settlement
