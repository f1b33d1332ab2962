#include "window_event_rows.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "app_state.h"
#include "cpt/plots.h"
#include "cpt/rows.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "view_names_bridge.h"
#include "graphics/targets.h"
#include "dispatch/program_calls.h"
#include "entries.h"
#include "input/rows.h"
#include "input/user_curves.h"
#include "dispatch/event_dispatch.h"
#include "file_commands.h"
#include "main_program.h"
#include "main_window.h"
#include "profile/figures.h"
#include "results/window_state.h"
#include "windows/events.h"
#include "windows/child_windows.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace app {
namespace {

constexpr int kRightButton = 3;
constexpr int kChartField = 1030;
constexpr int kCptPlotField = cpt::kPlotsPicture;
constexpr int kScreenPixels = 1;
constexpr int kInputPanelPane = 3;
constexpr int kSectionTypeMenu = 1308;  // WMenuFloating: the position is in screen pixels

struct PictureMenu {
  int field;
  int dialog;
  int menu;
  bool field_offset;  // the picture's own place in its dialog is added to the pointer
};

constexpr std::array<PictureMenu, 10> kPictureMenus = {{
    {1030, 203, 30007, false},
    {1608, 245, 30008, false},
    {1031, 130, 30018, false},
    {1733, 288, 30017, false},
    {1623, 250, 30009, false},
    {1547, 259, 30011, true},
    {1601, 244, 30010, false},
    {1451, 103, 30012, true},
    {1591, 241, 30013, true},
    {1492, 194, 30015, false},
}};

// x / width in double precision against thresholds given in single precision; no width: 0.
double fraction(int x, int width) { return width > 0 ? static_cast<double>(x) / width : 0.0; }

constexpr int kResultsCharts = 203;
constexpr int kFieldTarget = 3;

// The chart under the pointer in the results window's chart field.
void pick_chart(const windows::ToolkitEvent& event) {
  dialogs::WDialogSelect(kResultsCharts);
  graphics::IGrSelect(kFieldTarget, kChartField);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  PointerPicks& picks = pointer_picks();
  model::ChartSelection& selection = app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION;
  picks.charts_shown = selection.CHARTCOUNT;
  picks.chart = chart_pick(picks.charts_shown, event.pixelX, dialogs::DialogFieldQuery(kChartField, 3));
  // The pick is the current chart, whether or not a command follows it.
  selection.CURRENTCHART = picks.chart;
}

void picture_menu(const windows::ToolkitEvent& event) {
  if (event.value1 != kRightButton) return;
  for (const PictureMenu& row : kPictureMenus) {
    if (row.field != event.value4) continue;
    dialogs::WDialogSelect(row.dialog);
    int x = event.pixelX + windows::WDialogInfo(16);
    int y = event.pixelY + windows::WDialogInfo(17);
    if (row.field_offset) {
      x += dialogs::DialogFieldQuery(row.field, 1);
      y += dialogs::DialogFieldQuery(row.field, 2);
    }
    (void)windows::WMenuFloating(row.menu, x, y, kScreenPixels);
    // The choice is read as the next event, so the pick is in place before its command runs.
    if (row.field == kChartField) pick_chart(event);
    if (row.field == kCptPlotField) cpt::pick_plot_panel(app_state().project, event.pixelX);
    return;
  }
}

// Before a project is shown the ground-profile picture stays white; afterwards the profile
// draws it.
void ground_profile_picture() {
  if (app_state().project_shown > 0 && entries().PILEGROUNDPROFILE) {
    windows::WindowSetCurrent(ground_profile_pane());
    entries().PILEGROUNDPROFILE(0);
    windows::WindowSetCurrent(0);
    return;
  }
  erase_ground_profile();
}

// The pane of the input panel: its own repaint or resize (no field) redraws the profile.
void input_panel_pane(bool resized) {
  windows::WindowSetCurrent(kInputPanelPane);
  ground_profile_picture();
  if (resized) draw_section_figure();
}

// The results charts drawn again at the text size of the chart field's present size.
void results_charts() {
  dialogs::WDialogSelect(kResultsCharts);
  graphics::IGrSelect(kFieldTarget, kChartField);
  // Against the picture's size at the window's load; the page and its charts read the result.
  const results::ResultsWindowState& window = results::results_window_state();
  std::int32_t& size = app_state().project.RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE;
  size = chart_text_size(window.OUTPUTPICTURESIZE[0], window.OUTPUTPICTURESIZE[1], graphics::IGrDrawableInfo(4),
                         graphics::IGrDrawableInfo(5), size);
  call_routine("UPDATEOUTPUTWINDOW");
}

// Repaints and resizes go by the picture field; a pane's own event names no field. The profile
// pane's (a resize of the main window reaches the picture that way) redraws the picture too.
// Pictures whose routines come with later parts of the program do nothing until they arrive.
void picture_event(const windows::ToolkitEvent& event, bool resized) {
  switch (event.value4) {
    case kProfileField:
      ground_profile_picture();
      return;
    case profile::kLayerColumnField:
      if (!resized) call_entry(entries().DRAWLAYERGEOMETRY);
      return;
    case profile::kPileSectionField:
      if (!resized) draw_section_figure();
      return;
    case kChartField:
      results_charts();
      return;
    case kCptPlotField:
      cpt::redraw_plots(app_state().project);
      return;
    case 1451:
      call_routine("UPDATETZCURVEPLOT");
      return;
    case 1591:
      if (!resized) call_routine("UPDATEQZCURVEPLOT");
      return;
    case 1623:
      if (!resized) call_routine("UPDATEAFCURVEDIALOG", {kRepaintRedraw});
      return;
    case 1658:
      if (resized) {
        dialogs::WDialogSelect(266);
        const model::ProjectModel& project = app_state().project;
        if (const int layer = input::edited_layer(project); layer != 0) input::DRAWUSERDEFINEDTZCURVE(project, layer);
      }
      return;
    case 1710:
      call_entry(dispatch::program_calls().later.RUNROCKSOCKET);
      return;
    case 1715:
      call_entry(dispatch::program_calls().later.RUNSHORTPILE);
      return;
    // Pictures of the older result and tool dialogs no command opens.
    case 1169:
      if (resized) {
        dialogs::WDialogSelect(140);
      } else {
        call_routine("UPDATERESULTSPLOT");
      }
      return;
    case 1187:
      if (!resized) call_routine("AXIALLOADTRANSFERRESULTSPLOT");
      return;
    case 1221:
      if (!resized) call_routine("LOADQWCURVEDIALOG");
      return;
    case 1357:
      if (!resized) call_entry(dispatch::program_calls().later.DRAWSHORTPILE);
      return;
    default:
      break;
  }
  if (event.value4 >= 0) return;
  if (event.window == ground_profile_pane()) ground_profile_picture();
  if (event.window == kInputPanelPane) input_panel_pane(resized);
}

void close_request(const windows::ToolkitEvent& event) {
  if (event.window <= 0) {
    // As Exit: a changed project is not lost without a question.
    exit_command();
    return;
  }
  ResultsWindowLink& results = results_window_link();
  if (event.window == results.window) {
    results.window = 0;
    if (results.closed) results.closed();
  }
  windows::WindowCloseChild(event.window);
}

// Only the Plots tab of the results window coming into view redraws its charts.
void tab_change(const windows::ToolkitEvent& event) {
  if (event.value2 == kResultsCharts) call_routine("UPDATEOUTPUTWINDOW");
}

// A double click on a results chart opens the plot style of that chart.
void double_click(const windows::ToolkitEvent& event) {
  if (event.value4 != kChartField) return;
  pick_chart(event);
  // The routine fills the plot selection dialog and leaves it current; until it is there the
  // current dialog is the results window's page, which is not to be shown on its own.
  if (entries().routines.count("LOADFUNDARAPLOTSTYLESELECTION") == 0) return;
  call_routine("LOADFUNDARAPLOTSTYLESELECTION", {pointer_picks().chart});
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// A grid's button cell: the results window's grid routine takes the event's numbers (window,
// values 1 to 4, the cell codes x and y).
void grid_button(const windows::ToolkitEvent& event) {
  call_routine("PUSHBUTTONGRIDFUNDARA",
               {event.window, event.value1, event.value2, event.value3, event.value4, event.x, event.y});
}

}  // namespace

ResultsWindowLink& results_window_link() {
  static ResultsWindowLink link;
  return link;
}

int section_figure_code(int pile_type, int entry, int last) {
  int code = entry;
  if (pile_type != 1) {
    // The bored-pile menu lists circular, rectangular and user-defined.
    if (entry == 3) code = 6;
    if (entry < 1 || entry > 3) code = last;
  }
  return profile::section_figure(1, code) != nullptr ? code : 0;
}

void draw_section_figure() {
  dialogs::WDialogSelect(profile::kPileSectionDialog);
  int entry = 0;
  dialogs::WDialogGetMenu(kSectionTypeMenu, entry);
  int& last = pointer_picks().last_section_figure;
  const int code = section_figure_code(app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE, entry, last);
  if (code == 0) return;
  last = code;
  profile::section_figure(1, code)();
}

PointerPicks& pointer_picks() {
  static PointerPicks picks;
  return picks;
}

int chart_pick(int charts, int x, int width) {
  const double r = fraction(x, width);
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

void register_window_event_rows() {
  dispatch::register_window_event(windows::kind::mouse_up, picture_menu);
  dispatch::register_window_event(windows::kind::close, close_request);
  dispatch::register_window_event(windows::kind::repaint, [](const windows::ToolkitEvent& e) { picture_event(e, false); });
  dispatch::register_window_event(windows::kind::resize, [](const windows::ToolkitEvent& e) { picture_event(e, true); });
  dispatch::register_window_event(windows::kind::tab_changed, tab_change);
  dispatch::register_window_event(windows::kind::double_click, double_click);
  dispatch::register_window_event(windows::kind::grid_button, grid_button);
}

}  // namespace app
