#include "cpt/rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cpt/editor.h"
#include "cpt/import.h"
#include "cpt/manager.h"
#include "cpt/options.h"
#include "cpt/plots.h"
#include "cpt_plot/plot_data.h"
#include "cpt_reader/store.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/locked_input.h"
#include "dispatch/picture_sequences.h"
#include "dispatch/program_calls.h"
#include "dispatch/steps.h"
#include "resources/names/cpt_import.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/cpt_table.h"
#include "services/fixed_text.h"
#include "services/resource_parse.h"
#include "windows/events.h"

namespace cpt {
namespace {

using dispatch::steps::hide;
using dispatch::steps::menu_item;
using dispatch::steps::select;
using dispatch::steps::show;
namespace manager = res::cpt_manager;
namespace import_names = res::cpt_import;
namespace plots = res::cpt_plots;

constexpr std::string_view kPrintJobTitle = "CPT Plots";
// The icon the "Copying" notice shows while the plots are copied (the results window's).
constexpr int kCopyingNoticeIcon = 2040;

std::int32_t units(const model::ProjectModel& project) { return project.ANALYSISOPTIONS.UNITFLAG; }

// The CPT chosen in the CPT Manager's list.
std::int32_t chosen_cpt() {
  select(manager::cpt_manager_dialog);
  return menu_item(manager::cpt_manager_list);
}

// The CPT the manager's list chose becomes the one the CPT dialogs show; a choice that names no
// stored CPT (the hint of an empty list) leaves the shown one as it was.
void display(model::ProjectModel& project, std::int32_t k) {
  if (cpt_stored(project.CPTSTORE, k)) project.CPTSTORE.DISPLAYEDCPT = k;
}

// The title of the plots window for CPT k: its name without the blanks around it (none for a
// number outside the store).
std::string plots_title(const model::CptStore& store, std::int32_t k) {
  std::string title = "CPT Plots - ";
  if (k < 1 || k > static_cast<std::int32_t>(store.CPTNAME.size())) return title;
  std::string_view name = services::trimmed(store.CPTNAME[k].view());
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  title += name;
  return title;
}

void plot(model::ProjectModel& project) { PLOTCPTDATASIDMORA(project, CPTWORKINGDATA(), units(project)); }

// The analysis choice stored, the ground profile redrawn with its trace, and the chosen CPT
// interpreted for the views (its record left as it is: the choice changes none of its values).
void save_manager(model::ProjectModel& project) {
  const std::int32_t k = SAVECPTFILEMANAGER(project);
  dispatch::call_slot(dispatch::program_calls().redraw_ground_profile);
  if (k > 0) CALCULATEDISPLAYCPTDATASIDMORA(project, k, units(project));
}

// What the interpretation of CPT k reads of its record, bit for bit: its points and options.
std::vector<std::uint64_t> interpretation_input(const model::CptStore& store, std::int32_t k) {
  std::vector<std::uint64_t> bits;
  if (!cpt_stored(store, k)) return bits;
  const auto put = [&bits](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
  const std::int32_t n = std::clamp(store.CPTPOINTCOUNT[k], 0, model::kMaxCptPoints);
  bits.push_back(static_cast<std::uint64_t>(store.CPTPOINTCOUNT[k]));
  for (int i = 1; i <= n; ++i) {
    put(store.CPTDEPTH[k][i]);
    put(store.CPTQC[k][i]);
    put(store.CPTFS[k][i]);
    put(store.CPTU2[k][i]);
  }
  for (const double v : {store.CPTAREARATIO[k], store.CPTSOILWEIGHT[k], store.CPTWATERWEIGHT[k], store.CPTNKT[k],
                         store.CPTWATERDEPTH[k], store.CPTATMPRESSURE[k]})
    put(v);
  bits.push_back(static_cast<std::uint64_t>(store.CPTAVERAGING[k]));
  return bits;
}

// CPT k interpreted for the views, and its qt and Ic written into its record: the interpretation
// that follows a change to the CPT's own values.
void interpret_changed(model::ProjectModel& project, std::int32_t k) {
  capacity::CptWork& work = CPTWORKINGDATA();
  if (interpret_cpt_for_display(project, k, units(project), work) == capacity::CptStatus::ok)
    capacity::store_cpt_derived(project.CPTSTORE, k, work);
}

// Whether a row changed what the interpretation of CPT k reads.
template <typename Row>
bool changes_cpt(const model::CptStore& store, std::int32_t k, Row row) {
  const std::vector<std::uint64_t> before = interpretation_input(store, k);
  row();
  return interpretation_input(store, k) != before;
}

void load_options(model::ProjectModel& project, std::int32_t k) {
  display(project, k);
  LOADCPTOPTIONDIALOG(project, k);
}

// The options stored, then the CPT interpreted: into its record only when they changed, so
// that the dialog ended without an edit leaves the project as it was.
void save_options(model::ProjectModel& project, std::int32_t k) {
  display(project, k);
  bool stored = false;
  if (changes_cpt(project.CPTSTORE, k, [&] { stored = SAVECPTOPTIONDIALOG(project, k); })) {
    interpret_changed(project, k);
  } else if (stored) {
    CALCULATEDISPLAYCPTDATASIDMORA(project, k, units(project));
  }
}

// The data editor's values stored into the CPT it shows. Departure: the documented close
// interprets nothing, and the CPT's qt and Ic in its record followed its new points at the next
// showing of the CPT; the views no longer write them, so the close that changed the points does.
void close_editor(model::ProjectModel& project) {
  hide(manager::cpt_data_dialog);
  model::CptStore& store = project.CPTSTORE;
  const std::int32_t k = store.DISPLAYEDCPT;
  if (changes_cpt(store, k, [&store] { CLOSECPTDATAEDITDIALOG(store); })) interpret_changed(project, k);
}

void open_file(const model::ProjectModel& project) {
  select(import_names::cpt_file_type_dialog);
  int type = 0;
  dialogs::WDialogGetRadioButton(import_names::text_file_radio, type);
  hide(import_names::cpt_file_type_dialog);
  OPENCPTFILEFUNDARA(type, units(project));
}

// The new CPT is the one the CPT views show: interpreted, then drawn in the plots window, which
// stays usable beside the manager. The file is read first, its refusals boxed with nothing
// asked; over locked input the question then comes before the CPT is stored and drawn, so that
// no plot shows a CPT the user then declines (refused, the preview stays up and nothing is
// imported).
void import_file(model::ProjectModel& project) {
  model::CptStore& store = project.CPTSTORE;
  const std::optional<CptReadOutcome> read = read_cpt_import(store, units(project));
  if (!read || !dispatch::unlock_before_the_change()) return;
  hide(import_names::cpt_file_preview_dialog);
  const std::int32_t n = store_cpt_import(store, *read);
  if (n <= 0) return;
  refill_manager_after_import(store, n);
  store.DISPLAYEDCPT = n;
  interpret_changed(project, n);
  if (services::find_dialog_template(plots::cpt_plots_dialog) == nullptr) return;
  dialogs::WDialogLoad(plots::cpt_plots_dialog);
  dialogs::WDialogSelect(plots::cpt_plots_dialog);
  dialogs::WDialogTitle(plots_title(store, n), kCptIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::modeless);
  plot(project);
}

// Display: the list's CPT interpreted and drawn in the plots window under its name.
void display_plots(model::ProjectModel& project) {
  const std::int32_t k = chosen_cpt();
  project.CPTSTORE.DISPLAYEDCPT = k;
  CALCULATEDISPLAYCPTDATASIDMORA(project, k, units(project));
  dialogs::WDialogLoad(plots::cpt_plots_dialog);
  select(plots::cpt_plots_dialog);
  dialogs::WDialogTitle(plots_title(project.CPTSTORE, k), kCptIcon);
  show(plots::cpt_plots_dialog);
  plot(project);
}

// A new selection in the manager's list shows that CPT's file (with two CPTs or more).
void show_listed_file(const model::CptStore& store) {
  select(manager::cpt_manager_dialog);
  const std::int32_t k = menu_item(manager::cpt_manager_list);
  if (store.NUMCPT < 2 || k < 1 || k > store.NUMCPT || k > static_cast<std::int32_t>(store.CPTFILE.size())) return;
  dialogs::WDialogPutString(manager::cpt_file_name_text, store.CPTFILE[k].view());
}

// The layout dialog's values stored for the current panel.
void close_layout(model::ProjectModel& project) {
  CLOSEPLOTSELECTION(project);
  UPDATEPLOTCPTDATA(project, CPTWORKINGDATA(), units(project));
}

// The printer page is drawn by the window's own routine, and the screen again afterwards (also
// after Cancel), since the drawing went to the page.
void print_plots(model::ProjectModel& project) {
  const std::function<void()> draw = [&project, u = units(project)] {
    PLOTCPTDATASIDMORA(project, CPTWORKINGDATA(), u);
  };
  (void)dispatch::run_print_sequence(dispatch::PrintRow{kPrintJobTitle, draw, {}, draw});
}

using Action = std::function<void()>;

void on_button(int button, Action action) {
  dispatch::register_button(button, [action = std::move(action)](const windows::ToolkitEvent&) { action(); });
}

void on_command(int command, Action action) {
  dispatch::register_command(command, [action = std::move(action)](const windows::ToolkitEvent&) { action(); });
}

void on_field(int field, Action action) {
  dispatch::register_field_row(field, [action = std::move(action)](const windows::ToolkitEvent&) { action(); });
}

}  // namespace

void CALCULATEDISPLAYCPTDATASIDMORA(model::ProjectModel& project, std::int32_t k, std::int32_t unit_system) {
  // The analysis run interprets its CPT through capacity directly; the views come here, so that
  // their ranges follow every interpretation.
  (void)interpret_cpt_for_display(project, k, unit_system, CPTWORKINGDATA());
}

void redraw_plots(model::ProjectModel& project) {
  CALCULATEDISPLAYCPTDATASIDMORA(project, project.CPTSTORE.DISPLAYEDCPT, units(project));
  plot(project);
}

int plot_panel_pick(int x, int width) {
  // x / width in double precision against bounds given in single precision; no width: 0.
  const double r = width > 0 ? static_cast<double>(x) / width : 0.0;
  constexpr std::array<float, 4> kBounds = {0.2f, 0.4f, 0.6f, 0.8f};
  for (std::size_t i = 0; i < kBounds.size(); ++i)
    if (r <= static_cast<double>(kBounds[i])) return static_cast<int>(i) + 1;
  return 5;
}

void pick_plot_panel(model::ProjectModel& project, int x) {
  dialogs::WDialogSelect(plots::cpt_plots_dialog);
  // The panel the layout dialog works on is the project's display state.
  project.CPTPLOTLAYOUT.PANEL = plot_panel_pick(x, dialogs::DialogFieldQuery(plots::cpt_plots_picture, 3));
}

namespace {

// After a change to locked input was refused: the manager's list shows the stored CPTs again,
// and a CPT the refused import had drawn leaves the plots window; the options and the data
// editor, whose end was refused, show the stored CPT again, so that their next end without an
// edit leaves them without a question (kept showing the refused change, each end would ask
// again, and with the results window open neither could be left).
void input_restored(model::ProjectModel& project, int dialog) {
  if (dialog == import_names::cpt_file_preview_dialog) hide(plots::cpt_plots_dialog);
  if (dialog == manager::cpt_manager_dialog || dialog == import_names::cpt_file_preview_dialog) {
    LOADCPTFILEMANAGER(project);
    show(manager::cpt_manager_dialog);
  }
  if (dialog == manager::cpt_options_dialog) load_options(project, chosen_cpt());
  if (dialog == manager::cpt_data_dialog) restore_editor(project.CPTSTORE, units(project));
  dispatch::call_slot(dispatch::program_calls().redraw_ground_profile);
}

// After a change made in a dialog the CPT Manager opened was put back: its list and analysis
// menu name the CPTs the input holds, their lines kept.
void input_redrawn(const model::ProjectModel& project, int dialog) {
  if (dialog != manager::cpt_manager_dialog) return;
  dialogs::WDialogSelect(manager::cpt_manager_dialog);
  int listed = 0;
  int analysed = 0;
  dialogs::WDialogGetMenu(kManagerList, listed);
  dialogs::WDialogGetMenu(kAnalysisMenu, analysed);
  put_manager_names(project.CPTSTORE, listed, analysed);
}

}  // namespace

void register_rows(dispatch::ProgramState& state) {
  model::ProjectModel& project = state.project;
  for (const int dialog : {manager::cpt_manager_dialog, manager::cpt_data_dialog, manager::cpt_options_dialog,
                           import_names::cpt_file_preview_dialog})
    dispatch::register_locked_input_dialog(dialog, project,
                                           [&project, dialog](int) { input_restored(project, dialog); },
                                           [&project, dialog] { input_redrawn(project, dialog); });
  // CPT Plot Layout is not among them: its ranges and items are the plots' display, which the
  // project file does not hold, and its fields read back the numbers they were filled with, so
  // that its end without an edit stores what it had.
  // Edit CPT Data has no OK: its close stores the name and the grid.
  dispatch::register_close_reads_back(manager::cpt_data_dialog);
  // The CPT Manager and the import its Add starts.
  on_button(manager::cpt_manager_add_button, [] { load_file_type_dialog(); });
  on_button(import_names::cpt_file_type_next_button, [&project] { open_file(project); });
  on_button(import_names::cpt_file_type_cancel_button, [] { hide(import_names::cpt_file_type_dialog); });
  on_button(import_names::cpt_file_preview_import_button, [&project] { import_file(project); });
  on_button(import_names::cpt_file_preview_cancel_button, [] { hide(import_names::cpt_file_preview_dialog); });
  on_button(manager::cpt_manager_delete_button, [&project] {
    std::int32_t item = 0;
    (void)DELETECPTFILE(project, item);
  });
  on_button(manager::cpt_manager_edit_button, [&project] {
    const std::int32_t k = chosen_cpt();
    display(project, k);
    LOADCPTDATAEDITDIALOG(project.CPTSTORE, units(project), k);
  });
  on_button(manager::cpt_manager_option_button, [&project] { load_options(project, chosen_cpt()); });
  on_button(manager::cpt_manager_display_button, [&project] { display_plots(project); });
  on_button(manager::cpt_manager_ok_button, [&project] {
    hide(manager::cpt_manager_dialog);
    save_manager(project);
  });
  on_button(manager::cpt_manager_apply_button, [&project] {
    save_manager(project);
    LOADCPTFILEMANAGER(project);
  });
  on_field(manager::cpt_manager_list, [&project] { show_listed_file(project.CPTSTORE); });
  // CPT Option Setting.
  on_button(manager::cpt_options_apply_button, [&project] {
    const std::int32_t k = chosen_cpt();
    save_options(project, k);
    load_options(project, k);
  });
  on_button(manager::cpt_options_ok_button, [&project] {
    dialogs::WDialogLoad(manager::cpt_options_dialog);
    dialogs::WDialogHide();
    save_options(project, chosen_cpt());
  });
  // CPT Plot Layout.
  on_button(plots::cpt_plot_layout_ok_button, [&project] {
    hide(plots::cpt_plot_layout_dialog);
    close_layout(project);
  });
  on_button(plots::cpt_plot_layout_apply_button, [&project] {
    CLOSEPLOTSELECTION(project);
    OPENPLOTSELECTION(project, units(project));
  });
  on_field(plots::cpt_data_plot_menu, [&project] { CLICKPLOTSELECTIONMENU(CPTWORKINGDATA(), units(project)); });

  // The close of each CPT dialog; the file type dialog has none of its own.
  dispatch::register_close_row(manager::cpt_manager_dialog, [&project] {
    hide(manager::cpt_manager_dialog);
    save_manager(project);
  });
  dispatch::register_close_row(manager::cpt_data_dialog, [&project] { close_editor(project); });
  dispatch::register_close_row(plots::cpt_plots_dialog, [] { hide(plots::cpt_plots_dialog); });
  dispatch::register_close_row(res::cpt_table::cpt_table_dialog, [] { hide(res::cpt_table::cpt_table_dialog); });
  dispatch::register_close_row(manager::cpt_options_dialog, [&project] {
    save_options(project, chosen_cpt());
    hide(manager::cpt_options_dialog);
  });
  dispatch::register_close_row(plots::cpt_plot_layout_dialog, [&project] {
    hide(plots::cpt_plot_layout_dialog);
    close_layout(project);
  });
  dispatch::register_close_row(manager::cpt_tool_dialog, [] { hide(manager::cpt_tool_dialog); });
  // Departure: the documented preview has no close of its own and stays up at its close box and
  // Escape, a line changed or not. Here they end it as its Cancel does, importing nothing: an
  // untouched end is a Cancel by the one rule, and a close after a change is no Import either.
  dispatch::register_close_row(import_names::cpt_file_preview_dialog, [] { hide(import_names::cpt_file_preview_dialog); });
  // Departure: the documented file-type question has no close of its own and stays up at its
  // close box and Escape (the input step's action, which ran after every close, is now kept to
  // the dialogs it hides). Here they are its Cancel: a close box that does nothing is a trap.
  dispatch::register_close_row(import_names::cpt_file_type_dialog, [] { hide(import_names::cpt_file_type_dialog); });

  // The plots window's pop-up menu: Copy takes the picture as the window shows it (nothing is
  // drawn again); Print draws the panels on the page.
  on_command(kCopyPlotsCommand, [] { dispatch::copy_picture_on_screen(kPlotsDialog, kPlotsPicture, kCopyingNoticeIcon); });
  on_command(kPrintPlotsCommand, [&project] { print_plots(project); });
}

}  // namespace cpt
