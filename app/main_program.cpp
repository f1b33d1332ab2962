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
#include "cpt/menu_commands.h"
#include "cpt/rows.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "dispatch_steps.h"
#include "field_change_rows.h"
#include "input/menu_commands.h"
#include "input/rows.h"
#include "tools/rock_socket_figures.h"
#include "tools/rock_socket_tool.h"
#include "tools/short_pile_figures.h"
#include "tools/short_pile_tool.h"
#include "file_commands.h"
#include "main_commands.h"
#include "main_program_state.h"
#include "main_window.h"
#include "model/new_project.h"
#include "model/unit_conversion.h"
#include "open_window.h"
#include "recent_files.h"
#include "reports/results_calls.h"
#include "resources/names/application.h"
#include "results/rows.h"
#include "results_design/rows.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/rows.h"
#include "results/output_window.h"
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

constexpr std::string_view kProjectFilter = "Fundara File (*.fdr)|*.fdr|";
constexpr int kOpenFlags = 40;

void start_new_project() {
  dialogs::WDialogSelect(kStartupDialog);
  dialogs::WDialogHide();
  (void)OPENDEFAULTWINDOWINPUT(1, "");
  windows::WindowSetCurrent(0);
  (void)windows::WMenuSetState(res::application::file_save, 1, 1);
  (void)windows::WMenuSetState(res::application::file_save_as, 1, 1);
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

void hide_analyze_dialog() {
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogHide();
}

// OK of the analysis dialog hides it and goes on as "Analysis Results" does.
void analyze_ok(const windows::ToolkitEvent& event) {
  hide_analyze_dialog();
  windows::ToolkitEvent results = event;
  results.value1 = res::application::analysis_results;
  (void)dispatch::dispatch_event(windows::kind::command, results);
}


}  // namespace

void register_input_entries() {
  results_design::register_rows(app_state());
  // The chart windows' boxes end with the product's web address, where the build names one.
  results_settlement::set_chart_web_address(web_host());
  results_settlement::register_rows(app_state());
  reports::wire_results_calls(app_state(), web_host());
  // The input's T-Z and Q-Z model dialog: its routine keeps the layer it edits.
  dispatch::program_calls().results.LOADTZQZCURVEMODEL = [](std::int32_t layer) {
    input::load_advanced_input(app_state().project, layer);
  };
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
  main_program_state().ended = true;
  toolkit::WindowShutdown();
  services::IOsEndProgram(0);
}

bool program_ended() { return main_program_state().ended; }

void set_started_observer(std::function<void()> observer) { main_program_state().started = std::move(observer); }

// The calls of the views' rows that go up, to the main window or against the order of the views.
void wire_program_calls() {
  dispatch::ProgramCalls& calls = dispatch::program_calls();
  calls.redraw_ground_profile = [] {
    windows::WindowSetCurrent(ground_profile_pane());
    steps::redraw_profile();
    windows::WindowSetCurrent(0);
  };
  calls.ground_profile_pane = ground_profile_pane;
  calls.project_input_locked = project_input_locked;
  calls.unlock_project_input = unlock_input_for_a_change;
  calls.RESETRESULTSTOOLBAR = results::RESETRESULTSTOOLBAR;
  calls.later.RUNFUNDARA = run_single_pile_road;
  calls.CALCULATEDISPLAYCPTDATASIDMORA = [](std::int32_t cpt, std::int32_t unit_system) {
    cpt::CALCULATEDISPLAYCPTDATASIDMORA(app_state().project, cpt, unit_system);
  };
  // The short-pile tool's routines, which the older tool dialog's rows still reach by name.
  calls.later.LOADSHORTPILEDIALOG = tools::LOADSHORTPILEDIALOG;
  calls.later.LOADSHORTPILEINPUTS = tools::LOADSHORTPILEINPUTS;
  calls.later.SAVESHORTPILEINPUTS = tools::SAVESHORTPILEINPUTS;
  calls.later.DRAWSHORTPILE = [] { tools::DRAWSHORTPILE(); };
  calls.later.RUNSHORTPILE = tools::RUNSHORTPILE;
  tools::set_program_banner(kProductName, kProductVersion);
}

void register_main_program_rows() {
  wire_program_calls();
  dispatch::register_button(kStartNewProject, [](const windows::ToolkitEvent&) { start_new_project(); });
  dispatch::register_button(kOpenExistingProject, [](const windows::ToolkitEvent&) { open_existing_project(); });
  dispatch::register_button(kAnalyzeOk, analyze_ok);
  // Departure: the documented analysis dialog ends by its OK alone; its close box and Escape do
  // nothing, and the main window stays without input until OK is pressed. Here they hide it,
  // without opening the results (Display > Analysis Results opens them): a close box that does
  // nothing is a trap.
  dispatch::register_close_row(kAnalyzeDialog, hide_analyze_dialog);
  register_field_change_rows();
  input::register_rows(app_state());
  register_button_rows();
  cpt::register_rows(app_state());
  results::register_rows(app_state());
  tools::register_rows(app_state());
  tools::register_rock_socket_rows(app_state());
  input::register_define_commands(app_state());
  cpt::register_define_commands(app_state());
  register_main_window_commands();
  register_file_commands();
  register_input_entries();
  register_window_event_rows();
  register_analysis_dialog_rows();
}

int TAVIRW(int argc, char** argv) {
  main_program_state().ended = false;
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
    // The start values are entered as the models reading them now read them.
    model::note_tz_modulus_kinds_as_read(app_state().project, true);
  }

  for (const int kind : {windows::kind::double_click, windows::kind::field_changed, windows::kind::tab_changed,
                         windows::kind::mouse_up})
    windows::EventEnable(kind, 1);

  if (main_program_state().started) main_program_state().started();
  int kind = 0;
  windows::ToolkitEvent event;
  while (!main_program_state().ended) {
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
  }
  return 0;
}

}  // namespace app
