#include "result_command_rows.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dispatch/program_calls.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "model/limits.h"
#include "view_names_bridge.h"
#include "windows/child_windows.h"
#include "windows/events.h"

namespace app {
namespace {

constexpr int kTzCurves = 103;
constexpr int kTzTable = 180;
constexpr int kQzTable = 236;
constexpr int kQzCurves = 241;
constexpr int kCptPlots = 259;
constexpr int kCptPlotsIcon = 2032;
constexpr int kCptPlotLayout = 275;
constexpr int kPlotSelection = 283;
constexpr int kCptDataTable = 262;

std::int32_t unit_flag() { return app_state().project.ANALYSISOPTIONS.UNITFLAG; }

std::int32_t& settlement_curve_mode() { return app_state().project.RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE; }

bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

// Loads (or selects) a dialog and makes it current; false when it could not be loaded, so
// that the steps after it never retitle or show another dialog that happens to be current.
bool load_and_select(int dialog) {
  dialogs::WDialogLoad(dialog);
  if (!loaded(dialog)) return false;
  dialogs::WDialogSelect(dialog);
  return true;
}

// Shows a view's dialog semi-modeless once its routine has loaded it; a routine that loaded
// nothing leaves whatever dialog is current hidden or shown as it was.
void show_loaded(int dialog) {
  if (!loaded(dialog)) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void on(std::initializer_list<int> ids, const std::function<void()>& action) {
  for (const int id : ids) dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
}

// A routine of another part with no arguments.
std::function<void()> routine(std::string_view name) {
  return [name] { (void)call_routine(name); };
}

// The results window's twins of the main window's commands run the main window's rows.
void twin_of(int command, int main_command) {
  dispatch::register_command(command, [main_command](const windows::ToolkitEvent& event) {
    windows::ToolkitEvent twin = event;
    twin.value1 = main_command;
    (void)dispatch::dispatch_event(windows::kind::command, twin);
  });
}

void curve_range(std::int32_t mode) {
  settlement_curve_mode() = mode;
  (void)call_routine("UPDATEPSCURVEDIALOG");
}

void cpt_data_plot() {
  const model::CptStore& store = app_state().project.CPTSTORE;
  const std::int32_t record = store.DISPLAYEDCPT;
  if (load_and_select(kCptPlots)) {
    dialogs::WDialogTitle(cpt_plots_title(store, record), kCptPlotsIcon);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  }
  (void)call_routine("CALCULATEDISPLAYCPTDATASIDMORA", {record, unit_flag()});
  (void)call_routine("PLOTCPTDATASIDMORA", {unit_flag()});
}

void cpt_data_table() {
  // The table belongs to the plots whose menu opens it: the displayed CPT, never the CPT
  // Manager's analysis choice, so that every column and row is of one CPT.
  (void)call_routine("DISPLAYGENERALCPTDATA", {app_state().project.CPTSTORE.DISPLAYEDCPT, unit_flag()});
  show_loaded(kCptDataTable);
}

void close_tool(int& window) {
  if (window <= 0) return;
  windows::WindowCloseChild(window);
  window = 0;
}

}  // namespace

ToolWindows& tool_windows() {
  static ToolWindows windows;
  return windows;
}

std::string cpt_plots_title(const model::CptStore& store, int record) {
  std::string title = "CPT Plots - ";
  const int records = std::clamp(store.NUMCPT, 0, model::kMaxCptRecords);
  if (record < 1 || record > records) return title;
  std::string_view name = store.CPTNAME[record].trimmed();
  name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
  title += name;
  return title;
}

void register_result_command_rows() {
  on({40068, 40128}, routine("SAVEFUNDARARESULTSINTOTEXTFILE"));
  on({40096, 40140}, routine("PRINTFUNDARAOUTPUT"));
  twin_of(40030, 40038);  // Soil Layer Information
  twin_of(40036, 40037);  // Pile Section Information
  on({40094, 40127}, routine("LOADFUNDARAMULTIPLEPLOT"));
  on({40046, 40129}, routine("LOADFUNDARADESIGNPLOT"));
  on({40092, 40105}, routine("LOADPSCURVEDIALOG"));
  on({40179, 40172}, routine("LOADPSCURVEDIALOGFLEMING"));
  on({40093, 40109}, routine("LOADAFCURVEDIALOG"));
  on({40060, 40102}, [] {
    if (!node_curve_results_ready()) return;
    (void)load_and_select(kTzCurves);
    (void)call_routine("LOADTZCURVEDIALOG");
    show_loaded(kTzCurves);
  });
  on({40062, 40131}, [] {
    if (!node_curve_results_ready()) return;
    (void)load_and_select(kQzCurves);
    (void)call_routine("LOADQZCURVEDIALOG");
    show_loaded(kQzCurves);
  });
  on({40141}, cpt_data_plot);
  on({40075, 40132}, [] {
    (void)call_routine("LOADFUNDARAPLOTSTYLESELECTION");
    show_loaded(kPlotSelection);
  });
  on({40076}, routine("SHOWPSCURVERESULTSTABLE"));
  on({40077}, routine("SHOWAFCURVERESULTSTABLE"));
  on({40085}, routine("SHOWDESIGNCURVERESULTSTABLE"));
  on({40088}, [] {
    (void)call_routine("SHOWTZCURVERESULTSTABLE");
    show_loaded(kTzTable);
  });
  on({40091}, [] {
    (void)call_routine("SHOWQZCURVERESULTSTABLE");
    show_loaded(kQzTable);
  });
  on({40099}, routine("SHOWSINGLEDESIGNCURVERESULTSTABLE"));
  on({40173}, routine("SHOWPSCURVERESULTSTABLEFLEMING"));
  on({40162}, [] { curve_range(0); });
  on({40180}, [] { curve_range(1); });
  on({40053}, cpt_data_table);
  on({40057}, [] {
    (void)load_and_select(kCptPlotLayout);
    (void)call_routine("OPENPLOTSELECTION", {unit_flag()});
    show_loaded(kCptPlotLayout);
  });
  on({40126}, [] { call_entry(dispatch::program_calls().later.LOADROCKSOCKETLATMETHOD); });
  on({40146}, [] { call_entry(dispatch::program_calls().later.LOADROCKSOCKETLATINPUTS); });
  on({40166}, [] { call_entry(dispatch::program_calls().later.RUNROCKSOCKET); });
  on({40155}, [] { close_tool(tool_windows().rock_socket); });
  on({40148}, [] { call_entry(dispatch::program_calls().later.LOADSHORTPILEINPUTS); });
  on({40164}, [] { call_entry(dispatch::program_calls().later.RUNSHORTPILE); });
  on({40161}, [] { close_tool(tool_windows().short_pile); });
}

}  // namespace app
