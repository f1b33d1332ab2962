// The results window's own routines as the program calls them (opened from the menu, redrawn,
// the Plot Selection and Plot Style dialogs read back) and its events: the Plots tab coming into
// view, a double click on its charts, the repaints and resizes of the results views' pictures
// and the right clicks on them, a grid's button cell, the close of the results window.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_menus.h"
#include "graphics/targets.h"
#include "model/maker_notice.h"
#include "resources/names/application.h"
#include "resources/names/design_plots.h"
#include "resources/names/fleming_window.h"
#include "resources/names/node_curves.h"
#include "resources/names/results_views.h"
#include "resources/names/results_window.h"
#include "resources/names/settlement_charts.h"
#include "resources/names/settlement_windows.h"
#include "results/grid_buttons.h"
#include "results/output_window.h"
#include "results/plot_selection.h"
#include "results/results_views.h"
#include "results/rows.h"
#include "results/window_state.h"
#include "rows_private.h"
#include "windows/child_windows.h"
#include "windows/events.h"

namespace results {

using dispatch::ProgramState;

namespace rows {
namespace {

constexpr int kFieldTarget = 3;

struct ChartPicks {
  int charts_shown = 1;  // charts side by side at the last pick (CHARTSELECTION's count)
  int chart = 1;         // the picked chart, also CHARTSELECTION's current chart
};

ChartPicks& chart_picks() {
  static ChartPicks picks;
  return picks;
}

// The chart the Plot Style dialog edits: CHARTSELECTION's current chart, which a click on the
// charts sets (1 before any click).
std::int32_t plot_style_chart(const model::ProjectModel& project) {
  const std::int32_t chart = project.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART;
  return chart >= 1 && chart <= 3 ? chart : 1;
}

// The results charts drawn again at the text size of the chart field's present size.
void results_charts(ProgramState& state) {
  dialogs::WDialogSelect(kChartPage);
  graphics::IGrSelect(kFieldTarget, kChartField);
  // Against the picture's size at the window's load; the page and its charts read the result.
  const ResultsWindowState& window = results_window_state();
  std::int32_t& size = state.project.RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE;
  size = chart_text_size(window.OUTPUTPICTURESIZE[0], window.OUTPUTPICTURESIZE[1], graphics::IGrDrawableInfo(4),
                         graphics::IGrDrawableInfo(5), size);
  update_output_window(state);
}

// Only the Plots tab of the results window coming into view redraws its charts.
void tab_change(ProgramState& state, const windows::ToolkitEvent& event) {
  if (event.value2 == kChartPage) update_output_window(state);
}

// A double click on a results chart opens the plot style of that chart.
void double_click(ProgramState& state, const windows::ToolkitEvent& event) {
  if (event.value4 != kChartField) return;
  pick_chart(state.project, event);
  // The routine fills the plot selection dialog and leaves it current.
  open_plot_style_selection(state, chart_picks().chart);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// The pop-up menus of the results views' pictures: the results charts, the design plots, the
// settlement windows and the node curves.
namespace menu_names = res::application;
namespace settlement_names = res::settlement_windows;
namespace fleming_names = res::fleming_window;
namespace chart_names = res::settlement_charts;
namespace design_names = res::design_plots;
namespace node_names = res::node_curves;
constexpr std::array<dispatch::PictureMenu, 8> kPictureMenus = {{
    {kChartField, kChartPage, menu_names::plots_page_menu, false},
    {settlement_names::load_settlement_picture, settlement_names::load_settlement_dialog, menu_names::load_settlement_menu, false},
    {fleming_names::fleming_curves_picture, fleming_names::fleming_curves_dialog, menu_names::fleming_menu, false},
    {chart_names::distributions_picture, chart_names::distributions_dialog, menu_names::distributions_menu, false},
    {design_names::design_plots_picture, design_names::design_plots_dialog, menu_names::design_plots_menu, false},
    {node_names::tz_curves_picture, node_names::tz_curves_dialog, menu_names::tz_curves_menu, true},
    {node_names::qz_curves_picture, node_names::qz_curves_dialog, menu_names::qz_curves_menu, true},
    {design_names::multiple_sections_picture, design_names::multiple_sections_plot_dialog, menu_names::sections_plot_menu, false},
}};

bool picture_menu(ProgramState& state, const windows::ToolkitEvent& event) {
  const dispatch::PictureMenu* row = dispatch::open_picture_menu(kPictureMenus, event);
  if (row == nullptr) return false;
  // The choice is read as the next event, so the pick is in place before its command runs.
  if (row->field == kChartField) pick_chart(state.project, event);
  return true;
}

// The results window goes and is known as closed.
void close_results_window(int window) {
  output_window_closed();
  windows::WindowCloseChild(window);
}

// The results window's close box. The close of another child window (a tool's beside it) is not
// the results window's and leaves it open.
bool close_request(const windows::ToolkitEvent& event) {
  if (event.window <= 0 || !output_window_open()) return false;
  if (event.window != results_window_state().OUTPUTWINDOWSTATE.window) return false;
  close_results_window(event.window);
  return true;
}

// Departure: the documented File > Exit of the results window does nothing, and the window is
// left by its close box alone. Here Exit closes it as its close box does: a menu item named Exit
// that does nothing leaves the user wondering how to leave.
void exit_results_window() {
  if (!output_window_open()) return;
  const int window = results_window_state().OUTPUTWINDOWSTATE.window;
  if (window > 0) close_results_window(window);
}

// A grid's button cell: the grid routine takes the event's numbers. The Advanced Input dialog
// of a layer is the input dialogs' routine, which makes the layer the edited one.
void grid_button(ProgramState& state, const windows::ToolkitEvent& event) {
  const GridButtonOutcome outcome = PUSHBUTTONGRIDFUNDARA(state.project, event);
  if (outcome.advanced_input_layer != 0) dispatch::call_slot(up().LOADTZQZCURVEMODEL, outcome.advanced_input_layer);
}

}  // namespace

OutputNames output_names(const ProgramState& state) {
  return {state.current_project_file, model::kProductName, model::kNoticeLine};
}

bool load_and_select(int dialog) {
  dialogs::WDialogLoad(dialog);
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return false;
  dialogs::WDialogSelect(dialog);
  return true;
}

void show_loaded(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// A double click passes the chart it picked, which the dialog opens on (0: as it stands).
void open_plot_style_selection(ProgramState& state, int chart) {
  model::ProjectModel& p = state.project;
  if (chart >= 1 && chart <= 3) p.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART = chart;
  LOADFUNDARAPLOTSTYLESELECTION(p);
}

void save_plot_selection(ProgramState& state) { SAVEPLOTSELECTION(state.project); }

// A confirmed colour redraws the page at once, the dialog staying open.
void choose_plot_colour(ProgramState& state) {
  if (results::choose_plot_colour(state.project)) update_output_window(state);
}

// Reading the dialog back redraws the results page.
void save_plot_style_selection(ProgramState& state) {
  std::int32_t chart = plot_style_chart(state.project);
  SAVEPLOTSTYLESELECTION(state.project, chart);
  update_output_window(state);
}

void choose_plot_style_colour(ProgramState& state) {
  (void)results::choose_plot_style_colour(state.project, plot_style_chart(state.project));
}

void register_window_rows(ProgramState& state) {
  dispatch::register_window_event(windows::kind::tab_changed,
                                  [&state](const windows::ToolkitEvent& e) { tab_change(state, e); });
  dispatch::register_window_event(windows::kind::double_click,
                                  [&state](const windows::ToolkitEvent& e) { double_click(state, e); });
  dispatch::register_window_event(windows::kind::grid_button,
                                  [&state](const windows::ToolkitEvent& e) { grid_button(state, e); });
  dispatch::add_window_event_handler(windows::kind::repaint,
                                     [&state](const windows::ToolkitEvent& e) { return picture_event(state, e, false); });
  dispatch::add_window_event_handler(windows::kind::resize,
                                     [&state](const windows::ToolkitEvent& e) { return picture_event(state, e, true); });
  dispatch::add_window_event_handler(windows::kind::mouse_up,
                                     [&state](const windows::ToolkitEvent& e) { return picture_menu(state, e); });
  dispatch::add_window_event_handler(windows::kind::close, close_request);
  dispatch::register_command(res::results_window::results_exit,
                             [](const windows::ToolkitEvent&) { exit_results_window(); });
}

}  // namespace rows

void load_output_window(ProgramState& state) { LOADOUTPUTWINDOW(state.project, rows::output_names(state)); }

void update_output_window(ProgramState& state) { UPDATEOUTPUTWINDOW(state.project, rows::output_names(state)); }

void pick_chart(model::ProjectModel& project, const windows::ToolkitEvent& event) {
  dialogs::WDialogSelect(kChartPage);
  graphics::IGrSelect(rows::kFieldTarget, kChartField);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  rows::ChartPicks& picks = rows::chart_picks();
  model::ChartSelection& selection = project.RESULTSDISPLAYSTATE.CHARTSELECTION;
  picks.charts_shown = selection.CHARTCOUNT;
  picks.chart = chart_pick(picks.charts_shown, event.pixelX, dialogs::DialogFieldQuery(kChartField, 3));
  // The pick is the current chart, whether or not a command follows it.
  selection.CURRENTCHART = picks.chart;
}

int picked_chart() { return rows::chart_picks().chart; }

// Repaints and resizes go by the picture field. Pictures whose routines come with later parts
// of the program do nothing until they arrive.
bool picture_event(ProgramState& state, const windows::ToolkitEvent& event, bool resized) {
  using R = dispatch::ProgramCalls::Results;
  const auto slot = [](std::function<void()> R::* s) { dispatch::call_slot(rows::up().*s); };
  switch (event.value4) {
    case kChartField:
      rows::results_charts(state);
      return true;
    case res::node_curves::tz_curves_picture:
      slot(&R::UPDATETZCURVEPLOT);
      return true;
    case res::node_curves::qz_curves_picture:
      if (!resized) slot(&R::UPDATEQZCURVEPLOT);
      return true;
    case res::settlement_charts::distributions_picture:
      // A repaint warns of nothing.
      if (!resized) dispatch::call_slot(rows::up().UPDATEAFCURVEDIALOG, true);
      return true;
    // Pictures of the older result dialogs no command opens.
    case res::results_views::results_picture:
      if (resized) {
        dialogs::WDialogSelect(res::results_views::results_picture_pane);
      } else {
        UPDATERESULTSPLOT(state.project);
      }
      return true;
    case res::settlement_charts::load_transfer_plot_picture:
      if (!resized) slot(&R::AXIALLOADTRANSFERRESULTSPLOT);
      return true;
    case res::settlement_charts::base_deflection_plot_picture:
      if (!resized) slot(&R::LOADQWCURVEDIALOG);
      return true;
    default:
      return false;
  }
}

int chart_pick(int charts, int x, int width) {
  const double r = width > 0 ? static_cast<double>(x) / width : 0.0;
  if (charts == 1) return 1;
  if (charts == 2) return r <= static_cast<double>(0.333f) ? 1 : 2;
  if (r <= static_cast<double>(0.25f)) return 1;
  return r <= static_cast<double>(0.5f) ? 2 : 3;
}

int chart_text_size(int w0, int h0, int w, int h, int current) {
  if (w <= 0 || h <= 0 || w0 <= 0 || h0 <= 0) return current;
  const float r = (static_cast<float>(h0) * static_cast<float>(w0)) / (static_cast<float>(h) * static_cast<float>(w));
  float f = 1.0f;
  if (r < 1.0f) f = 1.15f * std::sqrt(r);
  if (r > 1.0f) f = 0.95f * std::sqrt(r);
  const float t = f * 10.0f;
  if (!std::isfinite(t) || t > 1.0e6f) return current;
  return static_cast<int>(std::lround(t));
}

void reset_rows_state() {
  rows::reset_dialog_rows_state();
  rows::chart_picks() = rows::ChartPicks{};
}

void register_rows(ProgramState& state) {
  rows::register_dialog_rows(state);
  rows::register_field_rows(state);
  rows::register_window_rows(state);
  rows::register_command_rows(state);
  rows::register_page_commands(state);
}

}  // namespace results
