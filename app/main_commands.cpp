#include "main_commands.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "about_box.h"
#include "analyze_command.h"
#include "app_state.h"
#include "cpt/import.h"
#include "cpt/manager.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dispatch/program_calls.h"
#include "dispatch_steps.h"
#include "input/analysis_options.h"
#include "input/design_approach.h"
#include "input/end_bearing.h"
#include "input/input_summaries.h"
#include "input/material_sets.h"
#include "input/pile_sections.h"
#include "input/project_dialogs.h"
#include "input/rows.h"
#include "input/soil_layers.h"
#include "main_window.h"
#include "profile/figures.h"
#include "dispatch/event_dispatch.h"
#include "model/unit_conversion.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"
#include "services/registry.h"
#include "windows/help.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "results/window_state.h"
#include "window_event_rows.h"

#ifndef FUNDARA_WEB_HOST
#define FUNDARA_WEB_HOST ""
#endif

namespace app {
namespace {

constexpr std::string_view kManualName = "User Manual for Fundara.pdf";
constexpr std::string_view kInstallKey = "HKEY_LOCAL_MACHINE\\Software\\Tarnwick Pty Ltd\\Fundara";
constexpr int kSiUnits = 40047;
constexpr int kEnglishUnits = 40048;

void information(std::string_view text, std::string_view title) {
  windows::WMessageBox(0, windows::box_icon::information, 1, text, title);
}

void show_semi_modeless() {
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// Loads (or selects) a dialog and shows it.
void show_dialog(int dialog) {
  dialogs::WDialogLoad(dialog);
  show_semi_modeless();
}

void on(std::initializer_list<int> ids, const std::function<void()>& action) {
  for (const int id : ids) dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
}

bool output_window_open() { return results::output_window_open(); }

// The results window as the menu opens it: the loop's close of the window clears its open flag.
void open_results_window() {
  results::load_output_window(app_state());
  if (!results::output_window_open()) return;
  results_window_link() = {results::results_window_state().OUTPUTWINDOWSTATE.window,
                           [] { results::output_window_closed(); }};
}

void output_window_already_open() {
  information("Fundara Output Window is already open. Please close the output window first.", "Information");
}

// The unit commands: the check marks always follow the choice; the input is converted when it
// is in the other system. With results the input alone cannot change units (the results would
// stay in the old ones), so the switch is refused until the file is unlocked.
void choose_units(std::int32_t unit_system) {
  AppState& s = app_state();
  windows::WindowSetCurrent(0);
  const bool converts = s.project.ANALYSISOPTIONS.UNITFLAG != unit_system;
  if (converts && s.project.RESULTSFLAG == 1) {
    information(
        "The analysis results are kept in the units they were calculated in. Please unlock the "
        "analysis file (Unlock/Lock) before changing the unit system.",
        kProductName);
    return;
  }
  (void)windows::WMenuSetState(unit_system == 1 ? kSiUnits : kEnglishUnits, 2, 1);
  (void)windows::WMenuSetState(unit_system == 1 ? kEnglishUnits : kSiUnits, 2, 0);
  if (!converts) return;
  model::FUNDARAINPUTUNITCONVERSION(s.project, unit_system == 1 ? 2 : 1);
  s.project.ANALYSISOPTIONS.UNITFLAG = unit_system;
  input::rebuild_tree(s);
  steps::redraw_profile();
}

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

void unlock() {
  if (output_window_open()) {
    output_window_already_open();
    return;
  }
  windows::WMessageBox(1, windows::box_icon::information, 1,
                       "The analysis file will be unlocked and all existing results will be deleted. "
                       "Please press 'OK' Button to continue or 'Cancel' button to ignore.",
                       kProductName);
  if (windows::WDialogInfo(15) != 1) return;
  app_state().project.RESULTSFLAG = 0;
  UNLOCKFUNDARAINPUT(1);
}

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
  on({40005, 40113}, [&s] { input::LOADOPTIONINFO(s.project); });
  on({kSiUnits}, [] { choose_units(1); });
  on({kEnglishUnits}, [] { choose_units(2); });
  on({40052, 40130}, [&s] { input::LOADPILESECTION(s.project); });
  on({40037, 40104}, [&s] {
    s.input_step = 58;
    input::SHOWPILEINPUTSUMMARY(s.project);
    show_dialog(190);
  });
  on({40007, 40111}, [&s] {
    input::LOADLAYERINPUTDIALOG(s.project);
    show_dialog(208);
  });
  on({40016, 40135}, [&s] {
    input::LOADLAYERGEOMETRY(s.project);
    show_dialog(186);
    profile::DRAWLAYERGEOMETRY(s.project);
  });
  on({40038, 40101}, [&s] {
    s.input_step = 57;
    input::SHOWSOILLAYERINPUTSUMMARY(s.project);
    show_dialog(108);
  });
  on({40169, 40168}, [&s] { input::LOADPILELOAD(s.project); });
  on({40049, 40134}, [&s] {
    dialogs::WDialogLoad(cpt::kManagerDialog);
    dialogs::WDialogTitle(std::nullopt, 2044);
    cpt::LOADCPTFILEMANAGER(s.project);
    dialogs::WDialogSelect(cpt::kManagerDialog);
    show_semi_modeless();
  });
  on({40064, 40124}, [&s] { input::LOADENDBEARINGOPTION(s.project); });
  on({40008, 40120}, [&s] {
    s.input_step = 121;
    dialogs::WDialogLoad(163);
    dialogs::WDialogTitle(std::nullopt, 2030);
    show_semi_modeless();
    input::LOADNSFOPTION(s.project);
  });
  on({40018, 40139}, [&s] { input::LOADDESIGNAPPROACHINFO(s.project, s.project.DESIGNFACTORS.STANDARD); });
  on({40043, 40142}, [&s] {
    show_dialog(101);
    s.input_step = 11;
    input::LOADTITLEINFO(s.project, s.current_project_file);
  });
  on({40026, 40108}, run_analysis);
  on({40050, 40103}, [] {
    if (output_window_open()) {
      output_window_already_open();
      return;
    }
    open_results_window();
  });
  on({40009, 40107}, [] { windows::WHelpFile(user_manual_path()); });
  on({40015}, [] { open_web_page("/fundara"); });
  on({40125}, [] { open_web_page("/tzcurves"); });
  on({40152}, [] { open_web_page("/axialcapacitymethod"); });
  on({40063, 40095}, [&s] {
    s.input_step = 61;
    LOADABOUTINFO();
  });
  on({40112}, unlock);
  on({40116, 40178}, [&s] {
    s.input_step = 71;
    input::LOADDISPLAYSETTINGDIALOG(s.display, s.project);
  });
}

}  // namespace app
