#include "main_program.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "analysis_dialog.h"
#include "analyze_command.h"
#include "app_state.h"
#include "button_rows.h"
#include "cpt/rows.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "dispatch_steps.h"
#include "field_change_rows.h"
#include "file_commands.h"
#include "input/material_dialog.h"
#include "input_entries_approach.h"
#include "input/material_sets.h"
#include "input/soil_layers.h"
#include "input/typical_values.h"
#include "input_entries_lateral.h"
#include "input_entries_sections.h"
#include "input_tree.h"
#include "main_commands.h"
#include "main_window.h"
#include "model/new_project.h"
#include "open_window.h"
#include "profile/figures.h"
#include "profile/ground_profile.h"
#include "recent_files.h"
#include "result_command_rows.h"
#include "soil_layer_rows.h"
#include "reports/page_template.h"
#include "reports/report_print.h"
#include "reports/text_results_file.h"
#include "results/rows.h"
#include "results_design/design_dialog.h"
#include "results_design/design_tables.h"
#include "results_design/multiple_dialog.h"
#include "results_design/rows.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/distribution_window.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/load_transfer.h"
#include "results_settlement/node_curve_window.h"
#include "results_settlement/rows.h"
#include "services/errors.h"
#include "services/os_services.h"
#include "services/fixed_text.h"
#include "toolkit/startup.h"
#include "window_event_rows.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/menus.h"
#include "windows/startup.h"
#include "windows/window_ops.h"

namespace app {
namespace {

bool g_ended = false;
std::function<void()> g_started;

constexpr std::string_view kProjectFilter = "Fundara File (*.fdr)|*.fdr|";
constexpr int kOpenFlags = 40;
constexpr int kAnalysisResultsCommand = 40050;

void start_new_project() {
  dialogs::WDialogSelect(kStartupDialog);
  dialogs::WDialogHide();
  (void)OPENDEFAULTWINDOWINPUT(1, "");
  windows::WindowSetCurrent(0);
  (void)windows::WMenuSetState(40040, 1, 1);
  (void)windows::WMenuSetState(40045, 1, 1);
  app_state().project.RESULTSFLAG = 0;
  UNLOCKFUNDARAINPUT(1);
}

// Row 1 (or none) asks for a file; a later row opens its entry as it stands: the reader says
// when it is gone. The dialog stays up when the choice is cancelled.
void open_existing_project() {
  dialogs::WDialogSelect(kStartupDialog);
  int row = 0;
  dialogs::WDialogGetMenu(kStartupList, row);
  std::string name;
  if (row >= 2) {
    name = recent_file_entry(row - 1);
  } else {
    services::FixedText<256> chosen = services::FixedText<256>::blank();
    windows::WSelectFile(kProjectFilter, kOpenFlags, chosen, "Open file");
    if (windows::WDialogInfo(15) != 1 || chosen.is_blank()) return;
    name = std::string(chosen.trimmed());
  }
  dialogs::WDialogSelect(kStartupDialog);
  dialogs::WDialogHide();
  // A file that could not be read would leave an empty window with nothing to start from.
  if (!OPENDEFAULTWINDOWINPUT(0, name) && app_state().project_shown == 0) show_startup_dialog();
}

// OK of the analysis dialog hides it and goes on as "Analysis Results" does.
void hide_analyze_dialog(const windows::ToolkitEvent& event) {
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogHide();
  windows::ToolkitEvent results = event;
  results.value1 = kAnalysisResultsCommand;
  (void)dispatch::dispatch_event(windows::kind::command, results);
}


}  // namespace

void register_profile_entries() {
  Entries& e = entries();
  e.PILEGROUNDPROFILE = [](std::int32_t layer) {
    profile::PILEGROUNDPROFILE(app_state().project, app_state().display, layer);
  };
  e.PILEGROUNDPROFILEBITMAP = [](std::int32_t layer) {
    profile::PILEGROUNDPROFILEBITMAP(app_state().project, app_state().display, layer);
  };
  e.PILEGROUNDPROFILEWITHRESULTS = [](std::int32_t layer) {
    profile::PILEGROUNDPROFILEWITHRESULTS(app_state().project, layer);
  };
  e.PILEGROUNDPROFILEHARDCOPY = [](std::int32_t section) {
    profile::PILEGROUNDPROFILEHARDCOPY(app_state().project, app_state().display, section);
  };
  // The layer column of the Soil Layers dialog, from the project in the window.
  e.DRAWLAYERGEOMETRY = [] { profile::DRAWLAYERGEOMETRY(app_state().project); };
}

// Soil Layers and Downdrag Option: their load rows and the routines of their buttons.
// Project routines the dialogs' rows call by name: no arguments, result 0.
void register_project_routine(std::string_view name, void (*routine)(model::ProjectModel&)) {
  entries().routines[std::string(name)] = [routine](std::span<const std::int32_t>) {
    routine(app_state().project);
    return 0;
  };
}

// The CPTs are interpreted with the project's water table (CPT Options shows it and its OK stores
// it with the CPT): a water table changed in Soil Layers goes to every CPT, and the shown one is
// interpreted again, as CPT Options' OK does.
template <typename Save>
auto carrying_water_table_to_cpts(Save save) {
  model::ProjectModel& project = app_state().project;
  const double water_before = project.SOILLAYERTABLE.WATERTABLEDEPTH;
  const auto result = save(project);
  const double water = project.SOILLAYERTABLE.WATERTABLEDEPTH;
  model::CptStore& store = project.CPTSTORE;
  if (water == water_before || store.NUMCPT < 1) return result;
  for (std::int32_t k = 1; k <= std::min(store.NUMCPT, model::kMaxCptRecords); ++k) store.CPTWATERDEPTH[k] = water;
  if (store.DISPLAYEDCPT >= 1 && store.DISPLAYEDCPT <= store.NUMCPT)
    (void)call_routine("CALCULATEDISPLAYCPTDATASIDMORA", {store.DISPLAYEDCPT, project.ANALYSISOPTIONS.UNITFLAG});
  return result;
}

void register_layer_entries() {
  Entries& e = entries();
  e.LOADLAYERGEOMETRY = [] { input::LOADLAYERGEOMETRY(app_state().project); };
  e.LOADNSFOPTION = [] { input::LOADNSFOPTION(app_state().project); };
  register_project_routine("ADDPYLAYERS", input::ADDPYLAYERS);
  register_project_routine("INSERTPYLAYERS", input::INSERTPYLAYERS);
  register_project_routine("DELETEPYLAYERS", input::DELETEPYLAYERS);
  e.routines["APPLYPYLAYERS"] = [](std::span<const std::int32_t>) {
    return carrying_water_table_to_cpts([](model::ProjectModel& project) {
      input::APPLYPYLAYERS(project);
      return 0;
    });
  };
  register_project_routine("SAVENSFOPTION", input::SAVENSFOPTION);
  e.routines["SAVEPYLAYERS"] = [](std::span<const std::int32_t>) {
    return carrying_water_table_to_cpts([](model::ProjectModel& project) {
      return input::SAVEPYLAYERS(project, [] { call_entry(entries().PILEGROUNDPROFILE, 0); });
    });
  };
}

namespace {

// The CPT routine that the water table Soil Layers carries to the CPTs still calls by name
// until that row calls cpt directly: arguments CPT number and unit system.
void register_cpt_routines_by_name() {
  auto& routines = entries().routines;
  // A unit system left out is the project's; a CPT number left out, the first.
  routines["CALCULATEDISPLAYCPTDATASIDMORA"] = [](std::span<const std::int32_t> arguments) {
    const std::int32_t number = arguments.empty() ? 1 : arguments[0];
    const std::int32_t units = arguments.size() > 1 ? arguments[1] : app_state().project.ANALYSISOPTIONS.UNITFLAG;
    cpt::CALCULATEDISPLAYCPTDATASIDMORA(app_state().project, number, units);
    return 0;
  };
}

// The results view's calls into the views that build on it (the design and settlement charts,
// the report) and the input rows' edited layer.
void wire_results_calls(dispatch::ProgramState& state) {
  namespace rd = results_design;
  namespace rs = results_settlement;
  auto& c = dispatch::program_calls().results;
  model::ProjectModel& project = state.project;
  c.LOADFUNDARAMULTIPLEPLOT = [&project] { (void)rd::LOADFUNDARAMULTIPLEPLOT(project); };
  c.UPDATEFUNDARAMULTIPLEPLOT = [&project] { (void)rd::UPDATEFUNDARAMULTIPLEPLOT(project); };
  c.LOADFUNDARADESIGNPLOT = [&project] { (void)rd::LOADFUNDARADESIGNPLOT(project); };
  c.LOADFUNDARADESIGNPLOTPIPESECTION = [&project](std::int32_t section) {
    (void)rd::LOADFUNDARADESIGNPLOTPIPESECTION(project, section);
  };
  c.UPDATEFUNDARADESIGNPLOT = [&project] { (void)rd::UPDATEFUNDARADESIGNPLOT(project); };
  c.SHOWDESIGNCURVERESULTSTABLE = [&project] { rd::SHOWDESIGNCURVERESULTSTABLE(project); };
  c.SHOWSINGLEDESIGNCURVERESULTSTABLE = [&project] { rd::SHOWSINGLEDESIGNCURVERESULTSTABLE(project); };
  c.LOADPSCURVEDIALOG = [&project] { rs::open_load_settlement(project); };
  c.UPDATEPSCURVEDIALOG = [&project] { (void)rs::UPDATEPSCURVEDIALOG(project); };
  c.SHOWPSCURVERESULTSTABLE = [&project] { rs::show_load_settlement_table(project); };
  c.LOADPSCURVEDIALOGFLEMING = [&project] { (void)rs::open_fleming(project); };
  c.UPDATEPSCURVEDIALOGFLEMING = [&project] { (void)rs::UPDATEPSCURVEDIALOGFLEMING(project); };
  c.SHOWPSCURVERESULTSTABLEFLEMING = [&project] { (void)rs::SHOWPSCURVERESULTSTABLEFLEMING(project); };
  c.LOADAFCURVEDIALOG = [&project] { rs::open_distributions(project); };
  // A redraw a repaint started warns of nothing.
  c.UPDATEAFCURVEDIALOG = [&project](bool repaint) {
    (void)rs::update_distribution_chart(project, rs::RedrawForm::screen,
                                        repaint ? rs::Warnings::quiet : rs::Warnings::shown);
  };
  c.SHOWAFCURVERESULTSTABLE = [&project] { rs::show_distribution_table(project); };
  c.node_curve_results_ready = [&project] { return rs::settlement_results_ready(project); };
  c.LOADTZCURVEDIALOG = [&project] { rs::LOADTZCURVEDIALOG(project); };
  c.UPDATETZCURVEPLOT = [&project] { rs::UPDATETZCURVEPLOT(project); };
  c.SHOWTZCURVERESULTSTABLE = [&project] { (void)rs::show_tz_table(project); };
  c.LOADQZCURVEDIALOG = [&project] { rs::LOADQZCURVEDIALOG(project); };
  c.UPDATEQZCURVEPLOT = [&project] { rs::UPDATEQZCURVEPLOT(project); };
  c.SHOWQZCURVERESULTSTABLE = [&project] { (void)rs::show_qz_table(project); };
  c.AXIALLOADTRANSFERRESULTSPLOT = [&project] { rs::AXIALLOADTRANSFERRESULTSPLOT(project); };
  c.LOADQWCURVEDIALOG = [] { rs::LOADQWCURVEDIALOG(); };
  c.SAVEFUNDARARESULTSINTOTEXTFILE = [&state] {
    reports::view_output_file(state.project, state.current_project_file, web_host());
  };
  c.PRINTFUNDARAOUTPUT = [&state] {
    (void)reports::PRINTFUNDARAOUTPUT(state.project, state.display, state.current_project_file);
  };
  // The frame and title block that the results window's printed page draws after its picture.
  c.FUNDARAOUTPUTTEMPLATE = [&state] { reports::FUNDARAOUTPUTTEMPLATE(state.project, state.current_project_file); };
  // The input's T-Z and Q-Z model dialog, by name until the input rows call it directly: its
  // routine keeps the layer it edits.
  c.LOADTZQZCURVEMODEL = [](std::int32_t layer) { (void)call_routine("LOADTZQZCURVEMODEL", {layer}); };
}

}  // namespace

void register_input_entries() {
  register_layer_entries();
  register_cpt_routines_by_name();
  register_options_entries();
  register_sections_entries();
  register_approach_entries();
  register_lateral_entries();
  results_design::register_rows(app_state());
  // The chart windows' boxes end with the product's web address, where the build names one.
  results_settlement::set_chart_web_address(web_host());
  results_settlement::register_rows(app_state());
  wire_results_calls(app_state());
  auto& routines = entries().routines;
  for (const input::TypicalRoutine& row : input::typical_value_routines()) {
    const int dialog = row.dialog;
    switch (row.kind) {
      case input::TypicalRoutineKind::load:
        routines[std::string(row.name)] = [dialog](std::span<const std::int32_t>) {
          input::load_typical_table(dialog);
          return 0;
        };
        break;
      case input::TypicalRoutineKind::choose:
        routines[std::string(row.name)] = [dialog](std::span<const std::int32_t> arguments) {
          if (!arguments.empty()) input::choose_typical_row(dialog, arguments[0]);
          return 0;
        };
        break;
      case input::TypicalRoutineKind::copy:
        routines[std::string(row.name)] = [dialog](std::span<const std::int32_t>) {
          input::copy_typical_values(dialog, app_state().project.ANALYSISOPTIONS.UNITFLAG);
          return 0;
        };
        break;
    }
  }
  routines["UPDATEPELLSCHECKBOXROCKTYPE"] = [](std::span<const std::int32_t>) {
    input::UPDATEPELLSCHECKBOXROCKTYPE();
    return 0;
  };
  routines["LOADCLAYALPHATYPICALVALUEDRIVENPILE"] = [](std::span<const std::int32_t>) {
    input::LOADCLAYALPHATYPICALVALUEDRIVENPILE();
    return 0;
  };
  // The material sets dialog: its loading, New and Delete, and Apply of the material dialog.
  entries().LOADLAYERINPUTDIALOG = [] { input::LOADLAYERINPUTDIALOG(app_state().project); };
  register_project_routine("ADDPYMAT", input::ADDPYMAT);
  routines["DELETEPYMAT"] = [](std::span<const std::int32_t>) {
    input::DELETEPYMAT(app_state().project);
    call_entry(entries().PILEGROUNDPROFILE, std::int32_t{0});
    return 0;
  };
  register_project_routine("APPLYPYMAT", input::APPLYPYMAT);
  // The material dialog: a material shown, and OK with its checks (the result: the refusal's
  // status, 0 when stored).
  routines["DISPLAYLAYERPYINPUT"] = [](std::span<const std::int32_t> arguments) {
    if (!arguments.empty()) input::DISPLAYLAYERPYINPUT(app_state().project, arguments[0]);
    return 0;
  };
  routines["SAVEPYMAT"] = [](std::span<const std::int32_t>) { return input::SAVEPYMAT(app_state().project); };
}

std::string debug_log_name() {
  std::filesystem::path base;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    base = std::filesystem::path(home) / ".local" / "state";
  }
  const std::filesystem::path folder = base / "fundara";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / "debug.log").string();
}

void end_program() {
  g_ended = true;
  toolkit::WindowShutdown();
  services::IOsEndProgram(0);
}

bool program_ended() { return g_ended; }

void set_started_observer(std::function<void()> observer) { g_started = std::move(observer); }

namespace {

// The calls the views' rows make up into the main program.
void wire_program_calls() {
  dispatch::ProgramCalls& calls = dispatch::program_calls();
  calls.redraw_ground_profile = [] {
    windows::WindowSetCurrent(ground_profile_pane());
    steps::redraw_profile();
    windows::WindowSetCurrent(0);
  };
}

}  // namespace

void register_main_program_rows() {
  wire_program_calls();
  dispatch::register_button(kStartNewProject, [](const windows::ToolkitEvent&) { start_new_project(); });
  dispatch::register_button(kOpenExistingProject, [](const windows::ToolkitEvent&) { open_existing_project(); });
  dispatch::register_button(kAnalyzeOk, hide_analyze_dialog);
  register_field_change_rows();
  register_button_rows();
  cpt::register_rows(app_state());
  results::register_rows(app_state());
  register_main_window_commands();
  register_file_commands();
  register_profile_entries();
  register_input_entries();
  register_input_tree_entries();
  register_window_event_rows();
  register_analysis_dialog_rows();
  register_soil_layer_rows();
  register_result_command_rows();
}

int TAVIRW(int argc, char** argv) {
  g_ended = false;
  reset_app_state_values();
  const std::string log = debug_log_name();
  if (!log.empty()) services::DebugLogSetName(log.c_str(), static_cast<int>(log.size()));

  const std::string problem = STARTFUNDARAMAINGUI(argc, argv);
  if (!problem.empty()) {
    services::OsErrorMessageBox(kProductName, problem);
    return 1;
  }
  register_main_program_rows();

  // Only the first argument counts; a blank one is no argument.
  const std::string_view argument = argc > 1 && argv[1] != nullptr ? std::string_view(argv[1]) : std::string_view();
  // A file that cannot be opened leads to the start-up dialog (already shown after a refused
  // header), with the defaults of a new project behind it.
  if ((services::is_blank(argument) || !OPENDEFAULTWINDOWINPUT(0, argument)) && app_state().project_shown == 0) {
    if (!startup_dialog_filled()) show_startup_dialog();
    model::DEFAULTNEWINPUTFILE(app_state().project);
  }

  for (const int kind : {windows::kind::double_click, windows::kind::field_changed, windows::kind::tab_changed,
                         windows::kind::mouse_up})
    windows::EventEnable(kind, 1);

  if (g_started) g_started();
  int kind = 0;
  windows::ToolkitEvent event;
  while (!g_ended) {
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
  }
  return 0;
}

}  // namespace app
