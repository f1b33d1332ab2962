#include "open_window.h"

#include <filesystem>
#include <system_error>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "entries.h"
#include "input/pile_sections.h"
#include "input/rows.h"
#include "main_window.h"
#include "model/new_project.h"
#include "model/recent_files.h"
#include "open_project.h"
#include "recent_files.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace app {
namespace {

bool g_startup_filled = false;

constexpr int kProductLine = 1180;
constexpr int kNoticeField = 1152;
constexpr int kMainStatusWidths[] = {2040, 2250, -1};

// The steps that follow every project put into the window.
void bring_window_into_line() {
  AppState& s = app_state();
  FUNDARASHOWRECENT();
  windows::WindowSetCurrent(0);
  windows::WindowStatusBarPanes(3, kMainStatusWidths);
  std::string product(kProductName);
  product += ' ';
  product += kProductVersion;
  windows::WindowOutStatusBar(2, product, 0);
  windows::WindowOutStatusBar(3, services::trimmed(s.current_project_file), 0);
  input::LOADPILESECTIONLIST(s.project, project_input_locked());
  call_entry(entries().new_project_dialogs);
  UNLOCKFUNDARAINPUT(s.project.RESULTSFLAG == 1 ? 2 : 1);
  windows::WindowSetCurrent(0);
  const bool si = s.project.ANALYSISOPTIONS.UNITFLAG == 1;
  (void)windows::WMenuSetState(40047, 2, si ? 1 : 0);
  (void)windows::WMenuSetState(40048, 2, si ? 0 : 1);
  windows::WindowSetCurrent(ground_profile_pane());
  call_entry(entries().PILEGROUNDPROFILE, 0);
  windows::WindowSetCurrent(0);
  input::rebuild_tree(s);
  s.project_shown = 1;
}

void set_names(const std::string& name) {
  AppState& s = app_state();
  s.current_project_file = name;
  s.soil_layer_selection = 1;
  show_project_name(name);
}

// The converted copy of an older file is opened from its own name by the reopen routine.
void reopen(std::int32_t mode, std::string_view file_name) { (void)OPENDEFAULTWINDOWINPUT(mode, file_name); }

// A project that replaced the one in the window: the results views of the old one go, so that
// no redraw mixes the new sections with the old tables.
void close_results_views() { (void)call_routine("CLOSEOUTPUTWINDOW"); }

}  // namespace

std::string absolute_file_name(std::string_view file_name) {
  const std::string_view name = services::trimmed(file_name);
  if (name.empty() || name.front() == '/') return std::string(name);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return std::string(name);
  return (folder / std::filesystem::path(std::string(name))).lexically_normal().string();
}

bool OPENDEFAULTWINDOWINPUT(std::int32_t mode, std::string_view file_name) {
  set_reopen_routine(reopen);
  AppState& s = app_state();
  if (mode == 1) {
    model::DEFAULTNEWINPUTFILE(s.project);
    close_results_views();
    set_names({});
    bring_window_into_line();
    return true;
  }

  const std::string name = absolute_file_name(file_name);
  // The reader answers into a name of its own: the project's names change only once it read.
  std::string opened_name = s.current_project_file;
  const OpenReport report = open_project_file(s.project, name, opened_name);
  windows::WindowSetCurrent(0);
  switch (report.open.status) {
    case model::OpenStatus::opened:
      close_results_views();
      set_names(opened_name);
      model::FUNDARASETRECENT(opened_name);
      bring_window_into_line();
      return true;
    case model::OpenStatus::converted:
      close_results_views();
      // Saved and reopened: the reopening put the converted file into the window. Not saved:
      // the converted project is in memory without a file.
      if (report.reopened) return true;
      set_names({});
      bring_window_into_line();
      return true;
    case model::OpenStatus::refused_header:
      // The box answered, the start-up dialog comes back after a moment.
      if (windows::WDialogInfo(4) == 1) {
        windows::EventDelay(50);
        show_startup_dialog();
      }
      return false;
    default:
      return false;
  }
}

void show_startup_dialog() {
  dialogs::WDialogLoad(kStartupDialog);
  dialogs::WDialogSelect(kStartupDialog);
  if (!g_startup_filled) {
    g_startup_filled = true;
    dialogs::WDialogPutString(kNoticeField, kNoticeLine);
    std::string product(kProductName);
    product += ' ';
    product += kProductVersion;
    dialogs::WDialogPutString(kProductLine, product);
    PUTRECENTFILESTOSTARTUPDIALOG();
    dialogs::WDialogSelect(kStartupDialog);
  }
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

bool startup_dialog_filled() { return g_startup_filled; }

void reset_startup_dialog() { g_startup_filled = false; }

}  // namespace app
