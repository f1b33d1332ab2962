// The buttons and close requests of the result views, the result and input tables, the Plot
// Selection and Plot Style dialogs and the lateral tool dialogs (the CPT plot layout's are the
// CPT view's): the results tree's "Open Selected Analysis Results", the curve grids' select
// buttons, the plot settings dialogs, one CSV export and one print routine for every table, and
// the tools' OK and Apply.

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/locked_input.h"
#include "dispatch/picture_sequences.h"
#include "dispatch/short_pile_dialog.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "grid/files.h"
#include "grid/print.h"
#include "hardcopy/grid_print.h"
#include "hardcopy/grid_print_options.h"
#include "model/maker_notice.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/design_plots.h"
#include "resources/names/design_tables.h"
#include "resources/names/distribution_table.h"
#include "resources/names/fleming_window.h"
#include "resources/names/input_summaries.h"
#include "resources/names/node_curve_tables.h"
#include "resources/names/node_curves.h"
#include "resources/names/pile_plots.h"
#include "resources/names/results_buttons.h"
#include "resources/names/results_plot_selection.h"
#include "resources/names/results_views.h"
#include "resources/names/results_window.h"
#include "resources/names/settlement_charts.h"
#include "resources/names/settlement_windows.h"
#include "dialogs/show.h"
#include "results/grid_buttons.h"
#include "results/output_grid.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "results/shown_flags.h"
#include "results_values/capacity_values.h"
#include "rows_private.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace results {
namespace rows {
namespace {

using namespace dispatch::steps;
using dispatch::ProgramState;
namespace dp = res::design_plots;
namespace nc = res::node_curves;

struct DialogRowsState {
  std::string export_name;         // the last CSV export (blank at start), where the next starts
  int settlement_table_shown = 0;  // dialog 144 widened to show its results table
};

DialogRowsState& row_state() {
  static DialogRowsState s;
  return s;
}

constexpr int kPlotStyleDialog = res::results_views::plot_style_dialog;
constexpr int kPlotSelectionDialog = res::results_plot_selection::plot_selection_dialog;

// The pipe end of a section of the project (closed outside the table).
std::int32_t pipe_end_of(const model::ProjectModel& project, int section) {
  const auto& table = project.PILESECTIONTABLE;
  if (section < 1 || section > static_cast<int>(table.PIPEEND.size())) return 1;
  return table.PIPEEND[section];
}

// The section that decides the design plot's view: the first chosen in the results window's
// list, else the chart choice's selected section (1 when outside the sections); 0 without
// sections.
int design_plot_section(const model::ProjectModel& project) {
  const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  if (count < 1) return 0;
  if (dialogs::dialog_window_by_id(kSectionPage) != platform::Handle::none) {
    select(kSectionPage);
    std::array<int, model::kMaxSections> flags{};
    dialogs::WDialogGetMenu(kSectionList, std::span<int>(flags.data(), static_cast<std::size_t>(count)));
    for (int p = 1; p <= count; ++p)
      if (flags[static_cast<std::size_t>(p - 1)] > 0) return p;
    // A list of one choice answers only the single read.
    const int single = menu_item(kSectionList);
    if (single >= 1 && single <= count) return single;
  }
  return selected_section(project);
}

void open_design_plot(model::ProjectModel& project) {
  const int section = design_plot_section(project);
  if (section == 0) {
    dispatch::call_slot(up().LOADFUNDARADESIGNPLOT);
    return;
  }
  project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = pipe_end_of(project, section);
  const bool open_pipe = results_values::open_ended_pipe(project.PILESECTIONTABLE, section);
  // The open-pipe form opens on the section tested here, which need not be the first.
  if (open_pipe) {
    dispatch::call_slot(up().LOADFUNDARADESIGNPLOTPIPESECTION, section);
    return;
  }
  dispatch::call_slot(up().LOADFUNDARADESIGNPLOT);
}

bool node_curve_results_ready() {
  const auto& ready = up().node_curve_results_ready;
  return ready && ready();
}

void open_selected_results(model::ProjectModel& project) {
  select(res::results_window::result_tree_pane);
  int item = 0;
  dialogs::WDialogGetTreeview(kResultTree, item);
  switch (item) {
    case 10002: dispatch::call_slot(up().LOADFUNDARAMULTIPLEPLOT); break;
    case 10003: open_design_plot(project); break;
    case 10004: dispatch::call_slot(up().LOADPSCURVEDIALOG); break;
    case 10005: dispatch::call_slot(up().LOADAFCURVEDIALOG); break;
    case 10006:
      if (!node_curve_results_ready()) break;
      dispatch::call_slot(up().LOADTZCURVEDIALOG);
      dialogs::WDialogLoad(nc::tz_curves_dialog);
      show(nc::tz_curves_dialog);
      break;
    case 10007:
      if (!node_curve_results_ready()) break;
      dialogs::WDialogLoad(nc::qz_curves_dialog);
      dispatch::call_slot(up().LOADQZCURVEDIALOG);
      show(nc::qz_curves_dialog);
      break;
    default:
      dialogs::WDialogPutTreeview(kResultTree, 10002);
      dispatch::call_slot(up().LOADFUNDARAMULTIPLEPLOT);
      break;
  }
}

void tick_column(int dialog, int grid, int column, int rows, int state_value) {
  select(dialog);
  for (int row = 1; row <= rows; ++row) grid::WGridPutCellCheckBox(grid, column, row, state_value);
}

void redraw_design_plot(model::ProjectModel& project) {
  design_section_from_combo(project);
  dispatch::call_slot(up().UPDATEFUNDARADESIGNPLOT);
}

void select_all_design_curves(model::ProjectModel& project) {
  const int rows = project.RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT;
  tick_column(dp::design_plots_dialog, dp::design_plots_grid, 2, rows, 1);
  auto& shown = project.PLOTSETTINGS.CURVESHOWN;
  for (int row = 1; row <= rows && row <= static_cast<int>(shown.size()); ++row) shown[row] = 1;
  redraw_design_plot(project);
}

// The settlement plot dialog's "Results Table" button widens the dialog over its table, or
// narrows it back to the plot.
void toggle_settlement_table() {
  select(res::pile_plots::pile_head_curve_dialog);
  int& shown = row_state().settlement_table_shown;
  if (shown == 1) {
    dialogs::WDialogSizePos(279);
    dialogs::WDialogPutString(res::pile_plots::results_table_button, "&Display Results >>");
    shown = 0;
  } else {
    dialogs::WDialogSizePos(484);
    dialogs::WDialogPutString(res::pile_plots::results_table_button, "&Hide Results <<");
    shown = 1;
  }
}

// The older result dialogs' pictures, copied and printed as they stand on the screen: the copy
// and print buttons, the dialog and picture field they act on, and the print title.
struct ScreenPicture {
  int copy_button;
  int print_button;  // 0: none
  int dialog;
  int field;
  std::string_view title;
};

constexpr std::array<ScreenPicture, 5> kScreenPictures{{
    {res::pile_plots::pile_head_curve_copy_graph_button, res::pile_plots::pile_head_curve_print_graph_button,
     res::pile_plots::pile_head_curve_dialog, res::pile_plots::pile_head_curve_picture, "Pile Settlement Curve Plot"},
    {res::results_views::results_copy_graph_button, res::results_views::results_print_graph_button,
     res::results_views::results_picture_pane, res::results_views::results_picture, "Fundara Analysis Results"},
    {res::settlement_charts::load_transfer_copy_graph_button, res::settlement_charts::load_transfer_print_graph_button,
     res::settlement_charts::load_transfer_plot_page, res::settlement_charts::load_transfer_plot_picture,
     "Axial Load Transfer Plot"},
    {res::settlement_charts::base_deflection_plot_copy_graph_button,
     res::settlement_charts::base_deflection_plot_print_graph_button, res::settlement_charts::base_deflection_plot_page,
     res::settlement_charts::base_deflection_plot_picture, "Q-W Curve Plot"},
    // The short-pile tool prints through its own drawing.
    {dispatch::short_pile_dialog::kCopyGraphButton, 0, dispatch::short_pile_dialog::kDialog,
     dispatch::short_pile_dialog::kPicture, ""},
}};

// The later tools' routines (empty until their parts fill them).
dispatch::ProgramCalls::Later& later() { return dispatch::program_calls().later; }

// The short-pile tool's Print: the page drawn by the tool's own analysis.
void print_short_pile() {
  const dispatch::PrintRow row{"Short Pile Lateral Force Analysis", [] { dispatch::call_slot(later().RUNSHORTPILE); }, {}, {}};
  (void)dispatch::run_print_sequence(row);
}

struct Table {
  int dialog;
  int grid;
  int export_button;
  int print_button;
  std::string_view title;
};

constexpr std::array<Table, 8> kTables{{
    {res::node_curve_tables::tz_table_dialog, res::node_curve_tables::tz_table_grid,
     res::node_curve_tables::tz_table_export_csv_file_button, res::node_curve_tables::tz_table_print_button,
     "Tabulated results for t-z curves"},
    {res::node_curve_tables::qz_table_dialog, res::node_curve_tables::qz_table_grid,
     res::node_curve_tables::qz_table_export_csv_file_button, res::node_curve_tables::qz_table_print_button,
     "Tabulated results for q-z curves"},
    {res::settlement_windows::settlement_data_table_dialog, res::settlement_windows::settlement_data_table_grid,
     res::settlement_windows::settlement_data_table_export_csv_file_button,
     res::settlement_windows::settlement_data_table_print_button, "Tabulated results for settlement"},
    {res::distribution_table::distribution_table_dialog, res::distribution_table::distribution_table_grid,
     res::distribution_table::export_csv_file_button, res::distribution_table::print_button,
     "Tabulated results for axial force distribution"},
    {res::design_tables::design_table_dialog, res::design_tables::design_table_grid,
     res::design_tables::export_csv_file_button, res::design_tables::print_button,
     "Tabulated results for pile capacity results"},
    {res::input_summaries::pile_summary_dialog, res::input_summaries::soil_summary_grid,
     res::input_summaries::pile_summary_export_csv_file_button, res::input_summaries::pile_summary_print_button,
     "Tabulated results for pile inputs"},
    {res::input_summaries::soil_summary_dialog, res::input_summaries::soil_summary_grid,
     res::input_summaries::soil_summary_export_csv_file_button, res::input_summaries::soil_summary_print_button,
     "Tabulated results for soil inputs"},
    {res::cpt_manager::cpt_data_dialog, res::cpt_manager::cpt_data_grid, res::cpt_manager::save_csv_file_button,
     res::cpt_manager::print_cpt_data_button, "Imported CPT Data"},
}};

using Rows = std::vector<std::pair<int, std::function<void()>>>;

// The rows of one curve grid's Select ALL and Select None buttons: the grid's rows ticked or
// cleared, then the view redrawn.
void add_select_buttons(Rows& r, int all, int none, int dialog, int grid, const std::int32_t& rows,
                        const std::function<void()>& redraw) {
  r.emplace_back(all, [=, &rows] { tick_column(dialog, grid, 2, rows, 1); redraw(); });
  r.emplace_back(none, [=, &rows] { tick_column(dialog, grid, 2, rows, 0); redraw(); });
}

Rows button_rows(ProgramState& state) {
  model::ProjectModel& project = state.project;
  model::ResultsDisplayState& display = project.RESULTSDISPLAYSTATE;
  const auto output_grid_rows = [&project] { return project.ANALYSISOPTIONS.NUMPILELENGTHS + 1; };
  Rows r{
      {kOpenSelectedButton, [&project] { open_selected_results(project); }},
      {nc::select_all_button, [=] { tick_column(nc::tz_curves_dialog, nc::tz_curves_grid, 3, output_grid_rows(), 1); }},
      {nc::tz_curves_unselect_all_button,
       [=] { tick_column(nc::tz_curves_dialog, nc::tz_curves_grid, 3, output_grid_rows(), 0); }},
      {nc::qz_curves_select_all_button,
       [=] { tick_column(nc::qz_curves_dialog, nc::qz_curves_grid, 3, output_grid_rows(), 1); }},
      {nc::qz_curves_unselect_all_button,
       [=] { tick_column(nc::qz_curves_dialog, nc::qz_curves_grid, 3, output_grid_rows(), 0); }},
      {dp::multiple_sections_select_all_button,
       [&project] {
         tick_column(dp::multiple_sections_plot_dialog, dp::multiple_sections_grid, 2,
                     project.PILESECTIONTABLE.NUMSECTIONS, 1);
         dispatch::call_slot(up().UPDATEFUNDARAMULTIPLEPLOT);
       }},
      {dp::multiple_sections_select_none_button,
       [&project] {
         tick_column(dp::multiple_sections_plot_dialog, dp::multiple_sections_grid, 2,
                     project.PILESECTIONTABLE.NUMSECTIONS, 0);
       }},
      {dp::design_plots_select_all_button, [&project] { select_all_design_curves(project); }},
      // The shown flags stay: they follow the grid only when the user edits a cell.
      {dp::design_plots_select_none_button,
       [&display] { tick_column(dp::design_plots_dialog, dp::design_plots_grid, 2, display.DESIGNPLOTROWCOUNT, 0); }},
  };
  namespace sw = res::settlement_windows;
  namespace sc = res::settlement_charts;
  namespace fw = res::fleming_window;
  add_select_buttons(r, sw::load_settlement_select_all_button, sw::load_settlement_select_none_button,
                     sw::load_settlement_dialog, sw::load_settlement_grid, display.LOADTRANSFERGRIDROWS,
                     [] { dispatch::call_slot(up().UPDATEPSCURVEDIALOG); });
  add_select_buttons(r, sc::distributions_select_all_button, sc::distributions_select_none_button,
                     sc::distributions_dialog, sc::distributions_grid, display.DISTRIBUTIONGRIDROWS,
                     [] { dispatch::call_slot(up().UPDATEAFCURVEDIALOG, false); });
  Rows more{
      {nc::tz_curves_plot_update_button, [] { dispatch::call_slot(up().UPDATETZCURVEPLOT); }},
      {nc::qz_curves_plot_update_button, [] { dispatch::call_slot(up().UPDATEQZCURVEPLOT); }},
      {nc::tz_curves_close_button, [] { hide(nc::tz_curves_dialog); }},
      {nc::qz_curves_close_button, [] { hide(nc::qz_curves_dialog); }},
      {dp::multiple_sections_ok_button, [&state] { hide(dp::multiple_sections_plot_dialog); update_output_window(state); }},
      {dp::design_plots_apply_button,
       [&project] {
         redraw_design_plot(project);
         design_curve_flags_filled(project);
       }},
      {dp::design_plots_ok_button, [] { hide(dp::design_plots_dialog); }},
      {sw::load_settlement_ok_button, [] { hide(sw::load_settlement_dialog); }},
      {sc::distributions_ok_button, [] { hide(sc::distributions_dialog); }},
      {fw::ok_button, [] { hide(fw::fleming_curves_dialog); }},
      {res::results_buttons::plot_setting_color_button,
       [&project] {
         if (choose_section_curve_colour(project)) dispatch::call_slot(up().UPDATEFUNDARAMULTIPLEPLOT);
       }},
      // The design plot is redrawn whether a colour was confirmed or not.
      {res::results_buttons::curve_plot_setting_color_button,
       [&project] {
         (void)choose_design_curve_colour(project);
         redraw_design_plot(project);
       }},
      // Result dialogs no command opens.
      {res::pile_plots::results_table_button, toggle_settlement_table},
      {res::results_views::results_close_button, [] { hide(res::results_views::results_dialog); }},
      {res::settlement_charts::load_transfer_close_button, [] { hide(res::settlement_charts::load_transfer_dialog); }},
      {dispatch::short_pile_dialog::kRunButton, [] { dispatch::call_slot(later().RUNSHORTPILE); }},
      {dispatch::short_pile_dialog::kPrintButton, print_short_pile},
      {res::cpt_manager::cpt_tool_close_button, [] { hide(res::cpt_manager::cpt_tool_dialog); }},
  };
  for (auto& row : more) r.push_back(std::move(row));
  return r;
}

Rows close_rows(ProgramState& state) {
  Rows r;
  for (const int dialog : {nc::tz_curves_dialog, res::node_curve_tables::tz_table_dialog,
                           res::results_buttons::node_text_dialog, res::node_curve_tables::qz_table_dialog,
                           nc::qz_curves_dialog, dp::design_plots_dialog, res::settlement_windows::load_settlement_dialog,
                           res::settlement_windows::settlement_data_table_dialog, res::settlement_charts::distributions_dialog,
                           res::distribution_table::distribution_table_dialog, res::design_tables::design_table_dialog,
                           res::fleming_window::fleming_curves_dialog, res::pile_plots::pile_head_curve_dialog})
    r.emplace_back(dialog, [dialog] { hide(dialog); });
  r.emplace_back(dp::multiple_sections_plot_dialog, [&state] {
    hide(dp::multiple_sections_plot_dialog);
    update_output_window(state);
  });
  r.emplace_back(kPlotSelectionDialog, [&state] {
    hide(kPlotSelectionDialog);
    save_plot_selection(state);
    update_output_window(state);
  });
  r.emplace_back(res::results_buttons::plot_setting_dialog, [&state] {
    close_section_curve_style(state.project);
    dispatch::call_slot(up().UPDATEFUNDARAMULTIPLEPLOT);
  });
  r.emplace_back(res::results_buttons::curve_plot_setting_dialog, [&state] {
    close_design_curve_style(state.project);
    dispatch::call_slot(up().UPDATEFUNDARADESIGNPLOT);
  });
  // The plot style of the chart last picked on the results page is read back.
  r.emplace_back(kPlotStyleDialog, [&state] {
    hide(kPlotStyleDialog);
    save_plot_style_selection(state);
  });
  return r;
}

}  // namespace

void reset_dialog_rows_state() { row_state() = DialogRowsState{}; }

void register_dialog_rows(ProgramState& state) {
  for (auto& [button, action] : button_rows(state))
    dispatch::register_button(button, [action = std::move(action)](const windows::ToolkitEvent&) { action(); });
  // The Plot Style dialog's OK and Color carry the Plot Selection dialog's ids: the dialog that
  // raised them decides. Its OK is its close.
  dispatch::register_button(res::results_plot_selection::ok_button, [&state](const windows::ToolkitEvent& event) {
    if (event.window == kPlotStyleDialog) {
      hide(kPlotStyleDialog);
      save_plot_style_selection(state);
      return;
    }
    hide(kPlotSelectionDialog);
    save_plot_selection(state);
    update_output_window(state);
  });
  dispatch::register_button(res::results_plot_selection::color_button, [&state](const windows::ToolkitEvent& event) {
    if (event.window == kPlotStyleDialog) {
      choose_plot_style_colour(state);
    } else {
      choose_plot_colour(state);
    }
  });
  for (const Table& t : kTables) {
    dispatch::register_button(t.export_button, [t](const windows::ToolkitEvent&) { export_table(t.dialog, t.grid); });
    dispatch::register_button(t.print_button, [t](const windows::ToolkitEvent&) { print_table(t.dialog, t.grid, t.title); });
  }
  for (const ScreenPicture& p : kScreenPictures) {
    dispatch::register_button(p.copy_button, [p](const windows::ToolkitEvent&) { dispatch::copy_picture_on_screen(p.dialog, p.field); });
    if (p.print_button != 0)
      dispatch::register_button(p.print_button,
                                [p](const windows::ToolkitEvent&) { (void)dispatch::print_picture_on_screen(p.dialog, p.field, p.title); });
  }
  for (auto& [dialog, action] : close_rows(state)) dispatch::register_close_row(dialog, std::move(action));
  // The curve style dialogs have no OK: their close stores the line thickness.
  for (const int dialog : {res::results_buttons::plot_setting_dialog, res::results_buttons::curve_plot_setting_dialog})
    dispatch::register_close_reads_back(dialog);
  // The dialogs that write the plot settings, which the project file holds: ended without an
  // edit, each is a Cancel (a look changes no curve, so the project still equals its file);
  // an edit is stored as it is made, results kept, without the unlock question.
  for (const int dialog : {kPlotSelectionDialog, kPlotStyleDialog, res::results_buttons::plot_setting_dialog,
                           res::results_buttons::curve_plot_setting_dialog, dp::multiple_sections_plot_dialog,
                           dp::design_plots_dialog})
    dispatch::register_guarded_dialog(dialog, state.project);
}

}  // namespace rows

void design_section_from_combo(model::ProjectModel& project) {
  dispatch::steps::select(res::design_plots::design_plots_dialog);
  project.RESULTSDISPLAYSTATE.CURRENTPIPEEND =
      rows::pipe_end_of(project, dispatch::steps::menu_item(res::design_plots::design_plots_pile_section_menu));
}

const std::string& export_file_name() { return rows::row_state().export_name; }

void export_table(int dialog, int grid) {
  std::string& export_name = rows::row_state().export_name;
  services::FixedText<256> name = services::FixedText<256>::blank();
  name.assign(export_name);
  windows::WSelectFile("CSV file|*.CSV|", 43, name, "Save file");
  if (windows::WDialogInfo(15) != 1) return;
  export_name = std::string(name.trimmed());
  dispatch::steps::select(dialog);
  (void)services::ErrorQuery(1);  // only the save's own failure counts below
  grid::WGridSave(grid, export_name, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2);
  if (services::ErrorQuery(1) != 0) {
    // Opening the name now would show an older file, or none, as if it were the export.
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::stop, 1,
                         "Could not save file:\r\n" + export_name, model::kProductName);
    return;
  }
  dispatch::steps::open_on_desktop(export_name, dispatch::steps::DesktopItem::saved_file);
}

void print_table(int dialog, int grid, std::string_view title) {
  hardcopy::WPrintGridOptions();
  if (windows::WDialogInfo(15) != 1) return;
  dispatch::steps::select(dialog);
  hardcopy::GridPrintOptionSet(5, 1, 0);
  grid::WGridPrint(grid, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, title);
}

}  // namespace results
