// The commands of the results window's menu and toolbar and of the pictures' pop-up menus:
// result views, their tables and option dialogs opened, the range of the load-settlement curves
// switched, the CPT plots and their table, and the results page copied, printed and exported.
// The toolbar's twin of a menu command follows it on its row.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "cpt/data_table.h"
#include "cpt/plots.h"
#include "cpt_plot/plot_data.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "grid/print.h"
#include "hardcopy/grid_print.h"
#include "hardcopy/grid_print_options.h"
#include "model/limits.h"
#include "model/maker_notice.h"
#include "resources/names/application.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/cpt_table.h"
#include "resources/names/node_curve_tables.h"
#include "resources/names/node_curves.h"
#include "resources/names/results_plot_selection.h"
#include "resources/names/results_window.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "rows_private.h"
#include "windows/events.h"
#include "windows/message_boxes.h"

namespace results {
namespace rows {
namespace {

using dispatch::ProgramState;
namespace rw = res::results_window;
namespace ap = res::application;

constexpr int kCptPlotsIcon = 2032;
constexpr std::string_view kPlotJobTitle = "Fundara Design Results";
constexpr std::string_view kTableTitle = "Tabulated results for the selected pile";
constexpr int kOutputBitmapHeight = 1250;

void on(std::initializer_list<int> ids, const std::function<void()>& action) {
  for (const int id : ids) dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
}

// A slot of the views above results with no arguments.
std::function<void()> up_call(std::function<void()> dispatch::ProgramCalls::Results::* slot) {
  return [slot] { dispatch::call_slot(up().*slot); };
}

// The results window's twins of the main window's commands run the main window's rows.
void twin_of(int command, int main_command) {
  dispatch::register_command(command, [main_command](const windows::ToolkitEvent& event) {
    windows::ToolkitEvent twin = event;
    twin.value1 = main_command;
    (void)dispatch::dispatch_event(windows::kind::command, twin);
  });
}

void cpt_data_plot(ProgramState& state) {
  model::ProjectModel& project = state.project;
  const std::int32_t record = project.CPTSTORE.DISPLAYEDCPT;
  const std::int32_t units = project.ANALYSISOPTIONS.UNITFLAG;
  if (load_and_select(res::cpt_plots::cpt_plots_dialog)) {
    dialogs::WDialogTitle(cpt_plots_title(project.CPTSTORE, record), kCptPlotsIcon);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  }
  (void)cpt::interpret_cpt_for_display(project, record, units, cpt::CPTWORKINGDATA());
  cpt::PLOTCPTDATASIDMORA(project, cpt::CPTWORKINGDATA(), units);
}

void cpt_data_table(ProgramState& state) {
  // Departure: the documented table takes the CPT Manager's selection; here it shows the
  // displayed CPT, for the table belongs to the plots whose menu opens it, so that every column
  // and row is of one CPT.
  model::ProjectModel& project = state.project;
  cpt::DISPLAYGENERALCPTDATA(project, project.CPTSTORE.DISPLAYEDCPT, project.ANALYSISOPTIONS.UNITFLAG,
                             cpt::CPTWORKINGDATA());
  show_loaded(res::cpt_table::cpt_table_dialog);
}

// Copy and print need a section chosen in the list: without one the message, and no
// clipboard or printer touched.
bool sections_chosen(const model::ProjectModel& project) {
  if (selected_sections(project).curves > 0) return true;
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1,
                       "At least one pile shall be selected for results plot.", model::kProductName);
  return false;
}

void copy_page(ProgramState& state) {
  if (!output_window_open() || !sections_chosen(state.project)) return;
  const dispatch::CopyRow row{kOutputBitmapHeight,
                              [&state] { (void)UPDATEOUTPUTWINDOWBITMAP(state.project, output_names(state)); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

void print_page(ProgramState& state) {
  if (!output_window_open() || !sections_chosen(state.project)) return;
  const dispatch::PrintRow row{kPlotJobTitle,
                               [&state] {
                                 (void)UPDATEOUTPUTWINDOWHARDCOPY(state.project, output_names(state));
                                 dispatch::call_slot(up().FUNDARAOUTPUTTEMPLATE);
                               },
                               {},
                               {}};
  (void)dispatch::run_print_sequence(row);
}

void print_grid(const ProgramState& state) {
  if (!output_window_open()) return;
  hardcopy::WPrintGridOptions();
  if (windows::WDialogInfo(15) != 1) return;
  dialogs::WDialogSelect(kGridPage);
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::orientation, 1, 0);
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::header_mode, 2, 0);
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::footer_mode, 3, 0);
  // The header's text is also where a print to a file goes: never the project file itself.
  std::string header(state.current_project_file);
  if (hardcopy::grid_print_settings(0).printToFile != 0 && !header.empty()) header += ".pdf";
  grid::WGridPrint(kResultGrid, std::nullopt, std::nullopt, std::nullopt, std::nullopt, header, kTableTitle);
}

using R = dispatch::ProgramCalls::Results;

}  // namespace

void register_command_rows(ProgramState& state) {
  // Each menu command with the toolbar button of the same action beside it.
  on({rw::view_output_file, rw::output_file_button}, up_call(&R::SAVEFUNDARARESULTSINTOTEXTFILE));
  on({rw::print_report, rw::print_report_button}, up_call(&R::PRINTFUNDARAOUTPUT));
  twin_of(rw::soil_layer_information, ap::soil_layer_input_summary);
  twin_of(rw::pile_section_information, ap::pile_input_summary);
  on({rw::single_design_plot, rw::single_design_plot_button}, up_call(&R::LOADFUNDARAMULTIPLEPLOT));
  on({rw::multiple_design_plot, rw::multiple_design_plot_button}, up_call(&R::LOADFUNDARADESIGNPLOT));
  on({rw::tz_qz_settlement_curve, rw::tzqz_settlement_button}, up_call(&R::LOADPSCURVEDIALOG));
  on({rw::fleming_settlement_curve, rw::fleming_settlement_button}, up_call(&R::LOADPSCURVEDIALOGFLEMING));
  on({rw::more_settlement_results, rw::more_results_button}, up_call(&R::LOADAFCURVEDIALOG));
  const auto node_curves = [](int dialog, std::function<void()> R::* load) {
    return [dialog, load] {
      const auto& ready = up().node_curve_results_ready;
      if (!ready || !ready()) return;
      (void)load_and_select(dialog);
      dispatch::call_slot(up().*load);
      show_loaded(dialog);
    };
  };
  on({rw::tz_curve_plot, rw::tz_curves_button}, node_curves(res::node_curves::tz_curves_dialog, &R::LOADTZCURVEDIALOG));
  on({rw::qz_curve_plot, rw::qz_curves_button}, node_curves(res::node_curves::qz_curves_dialog, &R::LOADQZCURVEDIALOG));
  on({rw::cpt_data_plot}, [&state] { cpt_data_plot(state); });
  on({ap::plots_select_results, rw::chart_option_button}, [&state] {
    open_plot_style_selection(state, 0);
    show_loaded(res::results_plot_selection::plot_selection_dialog);
  });
  on({ap::load_settlement_table}, up_call(&R::SHOWPSCURVERESULTSTABLE));
  on({ap::distributions_table}, up_call(&R::SHOWAFCURVERESULTSTABLE));
  on({ap::design_plots_table}, up_call(&R::SHOWDESIGNCURVERESULTSTABLE));
  on({ap::tz_curves_table}, [] {
    dispatch::call_slot(up().SHOWTZCURVERESULTSTABLE);
    show_loaded(res::node_curve_tables::tz_table_dialog);
  });
  on({ap::qz_curves_table}, [] {
    dispatch::call_slot(up().SHOWQZCURVERESULTSTABLE);
    show_loaded(res::node_curve_tables::qz_table_dialog);
  });
  on({ap::sections_plot_table}, up_call(&R::SHOWSINGLEDESIGNCURVERESULTSTABLE));
  on({ap::fleming_table}, up_call(&R::SHOWPSCURVERESULTSTABLEFLEMING));
  const auto curve_range = [&state](std::int32_t mode) {
    return [&state, mode] {
      state.project.RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE = mode;
      dispatch::call_slot(up().UPDATEPSCURVEDIALOG);
    };
  };
  on({ap::settlement_beyond_load}, curve_range(0));
  on({ap::settlement_up_to_load}, curve_range(1));
  on({ap::cpt_plots_table}, [&state] { cpt_data_table(state); });
  on({ap::cpt_plots_option}, [&state] {
    (void)load_and_select(res::cpt_plots::cpt_plot_layout_dialog);
    cpt::OPENPLOTSELECTION(state.project, state.project.ANALYSISOPTIONS.UNITFLAG);
    show_loaded(res::cpt_plots::cpt_plot_layout_dialog);
  });
}

// The results page's copy, print and export commands.
void register_page_commands(ProgramState& state) {
  on({rw::export_csv}, [] {
    if (output_window_open()) export_table(kGridPage, kResultGrid);
  });
  on({ap::plots_copy}, [&state] { copy_page(state); });
  on({ap::plots_print}, [&state] { print_page(state); });
  on({ap::plots_print_table}, [&state] { print_grid(state); });
}

}  // namespace rows

std::string cpt_plots_title(const model::CptStore& store, int record) {
  std::string title = "CPT Plots - ";
  const int records = std::clamp(store.NUMCPT, 0, model::kMaxCptRecords);
  if (record < 1 || record > records) return title;
  std::string_view name = store.CPTNAME[record].trimmed();
  name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
  title += name;
  return title;
}

}  // namespace results
