#include "main_commands.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "about_box.h"
#include "analyze_command.h"
#include "app_state.h"
#include "dispatch/program_calls.h"
#include "main_window.h"
#include "dispatch/event_dispatch.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"
#include "services/registry.h"
#include "windows/help.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "results/window_state.h"
#include "resources/names/application.h"
#include "resources/names/results_window.h"
#include "window_event_rows.h"

#ifndef FUNDARA_WEB_HOST
#define FUNDARA_WEB_HOST ""
#endif

namespace app {
namespace {

namespace names = res::application;

constexpr std::string_view kManualName = "User Manual for Fundara.pdf";
constexpr std::string_view kInstallKey = "HKEY_LOCAL_MACHINE\\Software\\Tarnwick Pty Ltd\\Fundara";

void information(std::string_view text, std::string_view title) {
  windows::WMessageBox(0, windows::box_icon::information, 1, text, title);
}

void on(std::initializer_list<int> ids, const std::function<void()>& action) {
  for (const int id : ids) dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
}

bool output_window_open() { return results::output_window_open(); }

// The results window as the menu opens it (its own close row clears its open flag).
void open_results_window() { results::load_output_window(app_state()); }

constexpr std::string_view kAlreadyOpen = "Fundara Output Window is already open. Please close the output window first.";
constexpr std::string_view kUnlockQuestion =
    "The analysis file will be unlocked and all existing results will be deleted. "
    "Please press 'OK' Button to continue or 'Cancel' button to ignore.";

void output_window_already_open() { information(kAlreadyOpen, "Information"); }

// A run needs the project saved to a file first; otherwise the user is asked for Save As.
bool saved_for_a_run() {
  const AppState& s = app_state();
  if (!s.current_project_file.empty() && services::IOsNameExists(s.current_project_file)) return true;
  information(
      "Please use 'Save As' to save the analysis before running the program to keep your changes "
      "and ensure accurate results.",
      "Run Fundara Analysis");
  return false;
}

void run_analysis() {
  if (saved_for_a_run()) (void)run_analysis_command(app_state().project, app_state().current_project_file);
}

}  // namespace

namespace {

// The results window's box or the Unlock question with `added` after its text; true when unlocked.
bool unlock_asking(std::string_view added) {
  if (output_window_open()) {
    information(std::string(kAlreadyOpen) + std::string(added), "Information");
    return false;
  }
  windows::WMessageBox(1, windows::box_icon::information, 1, std::string(kUnlockQuestion) + std::string(added),
                       kProductName);
  if (windows::WDialogInfo(15) != 1) return false;
  app_state().project.RESULTSFLAG = 0;
  UNLOCKFUNDARAINPUT(1);
  return true;
}

}  // namespace

bool unlock_project_input() { return unlock_asking({}); }

// Departure: the documented boxes do not say what becomes of the change that asked; refused, it
// is dropped and the dialog shows the stored values again, which the user would otherwise find
// out only by looking. The boxes that answer a change made in an input dialog say so in a
// sentence after their own text; those of Analysis Results and Unlock/Lock keep theirs.
bool unlock_input_for_a_change() {
  if (output_window_open()) return unlock_asking(" The change made in the dialog was not applied.");
  return unlock_asking(" With 'Cancel' the change made in the dialog is not applied.");
}

namespace {

void open_web_page(std::string_view path) {
  const std::string_view host = web_host();
  if (host.empty()) return;
  std::string address = "https://";
  address += host;
  address += path;
  windows::WHelpFile(address);
}

}  // namespace

void run_single_pile_road() {
  if (saved_for_a_run()) (void)run_fundara_command(app_state().project, app_state().current_project_file);
}

std::string_view web_host() { return FUNDARA_WEB_HOST; }

std::string user_manual_path() {
  services::FixedText<256> folder = services::FixedText<256>::blank();
  int type = 0;
  services::TextRef value = folder.ref();
  services::IOsRegistryGet(kInstallKey, &value, "InstallDir", &type);
  if (type > 0 && !folder.is_blank()) {
    std::string path(folder.trimmed());
    path += '/';
    path += kManualName;
    if (services::IOsNameExists(path)) return path;
  }
  services::FixedText<4096> here = services::FixedText<4096>::blank();
  services::IOsFullPathname(kManualName, here);
  return std::string(here.trimmed());
}

void register_main_window_commands() {
  AppState& s = app_state();
  on({names::run_analysis, names::run_analysis_button}, run_analysis);
  on({names::analysis_results, names::analysis_results_button}, [] {
    if (output_window_open()) {
      output_window_already_open();
      return;
    }
    open_results_window();
  });
  on({names::user_manual, names::help_button}, [] { windows::WHelpFile(user_manual_path()); });
  on({names::online_resource}, [] { open_web_page("/fundara"); });
  on({names::tz_qz_curves_help}, [] { open_web_page("/tzcurves"); });
  on({names::axial_capacity_methods_help}, [] { open_web_page("/axialcapacitymethod"); });
  on({names::about, res::results_window::results_about}, [&s] {
    s.input_step = 61;
    LOADABOUTINFO();
  });
  on({names::unlock_button}, [] { (void)unlock_project_input(); });
}

}  // namespace app
