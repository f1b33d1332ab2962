#include "open_window.h"

#include <filesystem>
#include <system_error>

#include "app_state.h"
#include "cpt/options.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch_steps.h"
#include "input/pile_sections.h"
#include "input/rows.h"
#include "main_program_state.h"
#include "main_window.h"
#include "window_event_rows.h"
#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/recent_files.h"
#include "model/unit_conversion.h"
#include "recent_files.h"
#include "resources/names/application.h"
#include "resources/names/cpt_plots.h"
#include "results/grid_buttons.h"
#include "results/output_window.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace app {
namespace {

bool answered_yes(const model::MessageBoxContent& box) {
  show_box(box);
  return windows::WDialogInfo(4) == 1;
}

constexpr int kMainStatusWidths[] = {2040, 2250, -1};
// The input step of a window with no input dialog opened: its close hides the start-up dialog.
constexpr std::int32_t kFirstInputStep = 10;

// The steps that follow every project put into the window.
void bring_window_into_line() {
  AppState& s = app_state();
  // Each project put into the window starts at the first input step, not at the step the
  // previous project's dialogs left: a close request acts by the step, and the step's dialog,
  // hidden, still holds the previous project's input, which the step would read into this one.
  s.input_step = kFirstInputStep;
  FUNDARASHOWRECENT();
  windows::WindowSetCurrent(0);
  windows::WindowStatusBarPanes(3, kMainStatusWidths);
  std::string product(kProductName);
  product += ' ';
  product += kProductVersion;
  windows::WindowOutStatusBar(2, product, 0);
  windows::WindowOutStatusBar(3, services::trimmed(s.current_project_file), 0);
  input::LOADPILESECTIONLIST(s.project, project_input_locked());
  // The CPT options' drill-out depth, in a dialog that stays loaded, is the new project's.
  cpt::clear_drill_out_field();
  UNLOCKFUNDARAINPUT(s.project.RESULTSFLAG == 1 ? 2 : 1);
  windows::WindowSetCurrent(0);
  const bool si = s.project.ANALYSISOPTIONS.UNITFLAG == 1;
  (void)windows::WMenuSetState(res::application::si_units, 2, si ? 1 : 0);
  (void)windows::WMenuSetState(res::application::english_units, 2, si ? 0 : 1);
  windows::WindowSetCurrent(ground_profile_pane());
  steps::redraw_profile();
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

// A project that replaced the one in the window: the windows that show or write the old one's
// data go, so that no redraw mixes the new sections with the old tables and no window bears the
// old project as if it were the new one. The modeless ones are the results views, the CPT plots
// and the curves' style dialogs (they write into the project they were opened on); a
// semi-modeless dialog cannot be up while the main window takes a command.
void close_previous_project_views() {
  results::CLOSEOUTPUTWINDOW();
  for (const int dialog : {res::cpt_plots::cpt_plots_dialog, results::kSectionStyleDialog, results::kDesignStyleDialog})
    steps::hide(dialog);
}

}  // namespace

std::string absolute_file_name(std::string_view file_name) {
  const std::string_view name = services::trimmed(file_name);
  if (name.empty() || name.front() == '/') return std::string(name);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return std::string(name);
  return (folder / std::filesystem::path(std::string(name))).lexically_normal().string();
}

OpenReport open_project_file(model::ProjectModel& project, std::string_view file_name,
                             std::string& project_file_name) {
  OpenReport report;
  report.open = model::OPENINPUTBINARYFILE(project, file_name, answered_yes);
  const model::OpenOutcome& open = report.open;
  switch (open.status) {
    case model::OpenStatus::opened:
      project_file_name = std::string(services::trimmed(file_name));
      return report;
    case model::OpenStatus::converted:
      break;
    default:  // nothing was read: the previous project and its name stay
      if (open.message) show_box(*open.message);
      return report;
  }

  // The model now holds the converted project; the older file's name no longer belongs to it.
  project_file_name.clear();
  if (!open.message || !answered_yes(*open.message)) return report;
  report.save = model::SAVEINPUTBINARYFILE(project, open.converted_name);
  if (!report.save->saved()) {
    if (report.save->message) show_box(*report.save->message);
    return report;
  }
  project_file_name = open.converted_name;
  report.reopen = true;
  return report;
}

bool OPENDEFAULTWINDOWINPUT(std::int32_t mode, std::string_view file_name) {
  AppState& s = app_state();
  if (mode == 1) {
    model::DEFAULTNEWINPUTFILE(s.project);
    // The start values are entered as the models reading them now read them.
    model::note_tz_modulus_kinds_as_read(s.project, true);
    close_previous_project_views();
    set_names({});
    bring_window_into_line();
    // Its callers clear the results flag next (a new project keeps the old results behind it).
    const std::int32_t results = s.project.RESULTSFLAG;
    s.project.RESULTSFLAG = 0;
    main_program_state().new_project_bytes = model::project_file_bytes(s.project).bytes;
    s.project.RESULTSFLAG = results;
    return true;
  }

  const std::string name = absolute_file_name(file_name);
  // The reader answers into a name of its own: the project's names change only once it read.
  std::string opened_name = s.current_project_file;
  const OpenReport report = open_project_file(s.project, name, opened_name);
  windows::WindowSetCurrent(0);
  switch (report.open.status) {
    case model::OpenStatus::opened:
      main_program_state().new_project_bytes.clear();
      close_previous_project_views();
      set_names(opened_name);
      model::FUNDARASETRECENT(opened_name);
      bring_window_into_line();
      return true;
    case model::OpenStatus::converted:
      main_program_state().new_project_bytes.clear();
      close_previous_project_views();
      // Saved: the converted copy opens from its own name, as a current project. Not saved: the
      // converted project is in memory without a file.
      if (report.reopen) return OPENDEFAULTWINDOWINPUT(0, opened_name);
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
  if (!main_program_state().startup_filled) {
    main_program_state().startup_filled = true;
    dialogs::WDialogPutString(res::application::notice_text, kNoticeLine);
    std::string product(kProductName);
    product += ' ';
    product += kProductVersion;
    dialogs::WDialogPutString(res::application::product_text, product);
    PUTRECENTFILESTOSTARTUPDIALOG();
    dialogs::WDialogSelect(kStartupDialog);
  }
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

const std::vector<std::byte>& new_project_bytes() { return main_program_state().new_project_bytes; }

bool startup_dialog_filled() { return main_program_state().startup_filled; }

void reset_startup_dialog() { main_program_state().startup_filled = false; }

void show_box(const model::MessageBoxContent& box) {
  windows::WMessageBox(box.buttons, box.icon, box.default_button, box.text, box.title);
}

}  // namespace app
