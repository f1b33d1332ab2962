#include "result_dialog_rows.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "app_state.h"
#include "button_rows.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "hardcopy/grid_print.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "dialogs/show.h"
#include "dialogs/trees.h"
#include "dispatch_steps.h"
#include "dispatch/program_calls.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "grid/files.h"
#include "grid/print.h"
#include "view_names_bridge.h"
#include "picture_commands.h"
#include "results/grid_buttons.h"
#include "results/output_grid.h"
#include "results/output_window.h"
#include "results_values/capacity_values.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/common_dialogs.h"
#include "windows/documents.h"
#include "hardcopy/grid_print_options.h"
#include "windows/message_boxes.h"
#include "window_event_rows.h"

namespace app {
namespace {

using namespace steps;

struct ResultState {
  std::string export_name;
  CurveGridRows rows;
  ChartChoices choices;
  int settlement_table_shown = 0;  // dialog 144 widened to show its results table
};

ResultState& state() {
  static ResultState s;
  return s;
}

constexpr int kResultsTree = 1504;
constexpr int kPlotStyleDialog = 239;

// The pipe end of a section of the project (closed outside the table).
std::int32_t pipe_end_of(int section) {
  const auto& table = app_state().project.PILESECTIONTABLE;
  if (section < 1 || section > static_cast<int>(table.PIPEEND.size())) return 1;
  return table.PIPEEND[section];
}

// The section that decides the design plot's view: the first chosen in the results window's
// list, else the chart choice's selected section (1 when outside the sections); 0 without
// sections.
int design_plot_section() {
  const model::ProjectModel& project = app_state().project;
  const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  if (count < 1) return 0;
  if (dialogs::dialog_window_by_id(results::kSectionPage) != platform::Handle::none) {
    select(results::kSectionPage);
    std::array<int, model::kMaxSections> flags{};
    dialogs::WDialogGetMenu(results::kSectionList, std::span<int>(flags.data(), static_cast<std::size_t>(count)));
    for (int p = 1; p <= count; ++p)
      if (flags[static_cast<std::size_t>(p - 1)] > 0) return p;
    // A list of one choice answers only the single read.
    const int single = menu_item(results::kSectionList);
    if (single >= 1 && single <= count) return single;
  }
  return results::selected_section(project);
}

void open_design_plot() {
  const int section = design_plot_section();
  if (section == 0) {
    call("LOADFUNDARADESIGNPLOT");
    return;
  }
  design_pipe_end() = pipe_end_of(section);
  const bool open_pipe = results_values::open_ended_pipe(app_state().project.PILESECTIONTABLE, section);
  // The open-pipe form opens on the section tested here, which need not be the first.
  if (open_pipe) {
    call("LOADFUNDARADESIGNPLOTPIPESECTION", {section});
    return;
  }
  call("LOADFUNDARADESIGNPLOT");
}

void open_selected_results() {
  select(202);
  int item = 0;
  dialogs::WDialogGetTreeview(kResultsTree, item);
  switch (item) {
    case 10002: call("LOADFUNDARAMULTIPLEPLOT"); break;
    case 10003: open_design_plot(); break;
    case 10004: call("LOADPSCURVEDIALOG"); break;
    case 10005: call("LOADAFCURVEDIALOG"); break;
    case 10006:
      if (!node_curve_results_ready()) break;
      call("LOADTZCURVEDIALOG");
      dialogs::WDialogLoad(103);
      show(103);
      break;
    case 10007:
      if (!node_curve_results_ready()) break;
      dialogs::WDialogLoad(241);
      call("LOADQZCURVEDIALOG");
      show(241);
      break;
    default:
      dialogs::WDialogPutTreeview(kResultsTree, 10002);
      call("LOADFUNDARAMULTIPLEPLOT");
      break;
  }
}

void tick_column(int dialog, int grid, int column, int rows, int state_value) {
  select(dialog);
  for (int row = 1; row <= rows; ++row) grid::WGridPutCellCheckBox(grid, column, row, state_value);
}

int output_grid_rows() { return app_state().project.ANALYSISOPTIONS.NUMPILELENGTHS + 1; }

void select_all_design_curves() {
  const int rows = curve_grid_rows().design;
  tick_column(244, 1618, 2, rows, 1);
  auto& shown = app_state().project.PLOTSETTINGS.CURVESHOWN;
  for (int row = 1; row <= rows && row <= static_cast<int>(shown.size()); ++row) shown[row] = 1;
  design_section_from_combo();
  call("UPDATEFUNDARADESIGNPLOT");
}

void load_case_colour() {
  if (results::choose_section_curve_colour(app_state().project)) call("UPDATEFUNDARAMULTIPLEPLOT");
}

// The design plot is redrawn whether a colour was confirmed or not.
void design_curve_colour() {
  (void)results::choose_design_curve_colour(app_state().project);
  design_section_from_combo();
  call("UPDATEFUNDARADESIGNPLOT");
}

void close_load_case_settings() {
  results::close_section_curve_style(app_state().project);
  call("UPDATEFUNDARAMULTIPLEPLOT");
}

void close_design_settings() {
  results::close_design_curve_style(app_state().project);
  call("UPDATEFUNDARADESIGNPLOT");
}

// The settlement plot dialog's "Results Table" button widens the dialog over its table, or
// narrows it back to the plot.
void toggle_settlement_table() {
  select(144);
  int& shown = state().settlement_table_shown;
  if (shown == 1) {
    dialogs::WDialogSizePos(279);
    dialogs::WDialogPutString(1186, "&Display Results >>");
    shown = 0;
  } else {
    dialogs::WDialogSizePos(484);
    dialogs::WDialogPutString(1186, "&Hide Results <<");
    shown = 1;
  }
}

// The older result dialogs' pictures, copied and printed as they stand on the screen: the copy
// and print buttons, the dialog and picture field they act on, and the print title.
struct ScreenPicture {
  int copy_button;
  int print_button;  // 0: none
  int dialog;
  int field;
  std::string_view title;
};

constexpr std::array<ScreenPicture, 5> kScreenPictures{{
    {1182, 1183, 144, 1181, "Pile Settlement Curve Plot"},
    {1190, 1184, 140, 1169, "Fundara Analysis Results"},  // the plot page of dialog 177
    {1222, 1301, 184, 1187, "Axial Load Transfer Plot"},  // the plot page of dialog 145
    {1231, 1229, 182, 1221, "Q-W Curve Plot"},
    {1346, 0, 148, 1357, ""},  // the short-pile tool prints through its own drawing
}};

// The short-pile tool's Print: the page drawn by the tool's own analysis.
void print_short_pile() {
  const dispatch::PrintRow row{"Short Pile Lateral Force Analysis", [] { call_entry(dispatch::program_calls().later.RUNSHORTPILE); }, {}, {}};
  (void)dispatch::run_print_sequence(row);
}

struct Table {
  int dialog;
  int grid;
  int export_button;
  int print_button;
  std::string_view title;
};

constexpr std::array<Table, 8> kTables{{
    {180, 1195, 1196, 1724, "Tabulated results for t-z curves"},
    {236, 1593, 1197, 1725, "Tabulated results for q-z curves"},
    {247, 1369, 1694, 1722, "Tabulated results for settlement"},
    {252, 1628, 1693, 1723, "Tabulated results for axial force distribution"},
    {254, 1629, 1630, 1728, "Tabulated results for pile capacity results"},
    {190, 1115, 1674, 1726, "Tabulated results for pile inputs"},
    {108, 1115, 1681, 1727, "Tabulated results for soil inputs"},
    {257, 1038, 1739, 1740, "Imported CPT Data"},
}};

using Rows = std::vector<std::pair<int, std::function<void()>>>;

const Rows& button_rows() {
  static const Rows rows{
      {1152, open_selected_results},
      {1582, [] { tick_column(103, 1065, 3, output_grid_rows(), 1); }},
      {1583, [] { tick_column(103, 1065, 3, output_grid_rows(), 0); }},
      {1587, [] { tick_column(241, 1585, 3, output_grid_rows(), 1); }},
      {1588, [] { tick_column(241, 1585, 3, output_grid_rows(), 0); }},
      {1518,
       [] {
         tick_column(194, 1176, 2, app_state().project.PILESECTIONTABLE.NUMSECTIONS, 1);
         call("UPDATEFUNDARAMULTIPLEPLOT");
       }},
      {1519, [] { tick_column(194, 1176, 2, app_state().project.PILESECTIONTABLE.NUMSECTIONS, 0); }},
      {1609, select_all_design_curves},
      // The shown flags stay: they follow the grid only when the user edits a cell.
      {1615, [] { tick_column(244, 1618, 2, curve_grid_rows().design, 0); }},
      {1620, [] { tick_column(245, 1619, 2, curve_grid_rows().load_settlement, 1); call("UPDATEPSCURVEDIALOG"); }},
      {1621, [] { tick_column(245, 1619, 2, curve_grid_rows().load_settlement, 0); call("UPDATEPSCURVEDIALOG"); }},
      {1625, [] { tick_column(250, 1624, 2, curve_grid_rows().distribution, 1); call("UPDATEAFCURVEDIALOG"); }},
      {1626, [] { tick_column(250, 1624, 2, curve_grid_rows().distribution, 0); call("UPDATEAFCURVEDIALOG"); }},
      {1735, [] { tick_column(288, 1734, 2, curve_grid_rows().fleming, 1); call("UPDATEPSCURVEDIALOGFLEMING"); }},
      {1736, [] { tick_column(288, 1734, 2, curve_grid_rows().fleming, 0); call("UPDATEPSCURVEDIALOGFLEMING"); }},
      {1584, [] { call("UPDATETZCURVEPLOT"); }},
      {1586, [] { call("UPDATEQZCURVEPLOT"); }},
      {1199, [] { hide(103); }},
      {1589, [] { hide(241); }},
      {1179, [] { hide(194); call("UPDATEOUTPUTWINDOW"); }},
      {1616, [] { design_section_from_combo(); call("UPDATEFUNDARADESIGNPLOT"); }},
      {1617, [] { hide(244); }},
      {1622, [] { hide(245); }},
      {1627, [] { hide(250); }},
      {1738, [] { hide(288); }},
      {1495, load_case_colour},
      {1604, design_curve_colour},
      {1708, [] { hide(276); call_entry(dispatch::program_calls().later.SAVEROCKSOCKETLATINPUTS); }},
      {1709, [] { call_entry(dispatch::program_calls().later.SAVEROCKSOCKETLATINPUTS); call_entry(dispatch::program_calls().later.LOADROCKSOCKETLATINPUTS); }},
      {1711, [] { hide(278); call_entry(dispatch::program_calls().later.SAVEROCKSOCKETLATMETHOD); }},
      {1716, [] { hide(280); call_entry(dispatch::program_calls().later.SAVESHORTPILEINPUTS); call_entry(dispatch::program_calls().later.DRAWSHORTPILE); }},
      {1352, [] { select(280); call_entry(dispatch::program_calls().later.SAVESHORTPILEINPUTS); call_entry(dispatch::program_calls().later.LOADSHORTPILEINPUTS); }},
      // Result dialogs no command opens.
      {1186, toggle_settlement_table},
      {1185, [] { hide(177); }},
      {1227, [] { hide(145); }},
      {1351, [] { call_entry(dispatch::program_calls().later.RUNSHORTPILE); }},
      {1688, print_short_pile},
      {1448, [] { hide(173); }},
  };
  return rows;
}

const Rows& close_rows() {
  static const Rows rows = [] {
    Rows r;
    for (const int dialog : {103, 180, 188, 236, 241, 244, 245, 247, 250, 252, 254, 288})
      r.emplace_back(dialog, [dialog] { hide(dialog); });
    r.emplace_back(194, [] { hide(194); call("UPDATEOUTPUTWINDOW"); });
    r.emplace_back(283, [] { hide(283); call("SAVEPLOTSELECTION"); call("UPDATEOUTPUTWINDOW"); });
    r.emplace_back(284, close_load_case_settings);
    r.emplace_back(286, close_design_settings);
    r.emplace_back(276, [] { hide(276); call_entry(dispatch::program_calls().later.SAVEROCKSOCKETLATINPUTS); });
    r.emplace_back(278, [] { hide(278); call_entry(dispatch::program_calls().later.SAVEROCKSOCKETLATMETHOD); });
    r.emplace_back(280, [] { hide(280); call_entry(dispatch::program_calls().later.SAVESHORTPILEINPUTS); call_entry(dispatch::program_calls().later.DRAWSHORTPILE); });
    // The plot style of the chart last picked on the results page is read back.
    r.emplace_back(239, [] { hide(239); call("SAVEPLOTSTYLESELECTION", {pointer_picks().chart}); });
    return r;
  }();
  return rows;
}

}  // namespace

std::int32_t& design_pipe_end() { return app_state().project.RESULTSDISPLAYSTATE.CURRENTPIPEEND; }
std::string& export_file_name() { return state().export_name; }
CurveGridRows& curve_grid_rows() { return state().rows; }
ChartChoices& chart_choices() { return state().choices; }

void design_section_from_combo() {
  select(244);
  design_pipe_end() = pipe_end_of(menu_item(1602));
}

void reset_result_dialog_state() { state() = ResultState{}; }

void export_table(int dialog, int grid) {
  services::FixedText<256> name = services::FixedText<256>::blank();
  name.assign(export_file_name());
  windows::WSelectFile("CSV file|*.CSV|", 43, name, "Save file");
  if (windows::WDialogInfo(15) != 1) return;
  export_file_name() = std::string(name.trimmed());
  select(dialog);
  (void)services::ErrorQuery(1);  // only the save's own failure counts below
  grid::WGridSave(grid, export_file_name(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2);
  if (services::ErrorQuery(1) != 0) {
    // Opening the name now would show an older file, or none, as if it were the export.
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::stop, 1,
                         "Could not save file:\r\n" + export_file_name(), kProductName);
    return;
  }
  windows::IOsOpenDocument(export_file_name());
}

void print_table(int dialog, int grid, std::string_view title) {
  hardcopy::WPrintGridOptions();
  if (windows::WDialogInfo(15) != 1) return;
  select(dialog);
  hardcopy::GridPrintOptionSet(5, 1, 0);
  grid::WGridPrint(grid, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, title);
}

void register_result_dialog_rows() {
  for (const auto& [button, action] : button_rows())
    dispatch::register_button(button, [&action = action](const windows::ToolkitEvent&) { action(); });
  // The Plot Style dialog's OK and Color carry the Plot Selection dialog's ids: the dialog that
  // raised them decides. Its OK is its close.
  dispatch::register_button(1611, [](const windows::ToolkitEvent& event) {
    if (event.window == kPlotStyleDialog) {
      hide(kPlotStyleDialog);
      call("SAVEPLOTSTYLESELECTION");
      return;
    }
    hide(283);
    call("SAVEPLOTSELECTION");
    call("UPDATEOUTPUTWINDOW");
  });
  dispatch::register_button(1610, [](const windows::ToolkitEvent& event) {
    call(event.window == kPlotStyleDialog ? "CHOOSEPLOTSTYLECOLOUR" : "CHOOSEPLOTCOLOUR");
  });
  for (const Table& t : kTables) {
    dispatch::register_button(t.export_button, [t](const windows::ToolkitEvent&) { export_table(t.dialog, t.grid); });
    dispatch::register_button(t.print_button, [t](const windows::ToolkitEvent&) { print_table(t.dialog, t.grid, t.title); });
  }
  for (const ScreenPicture& p : kScreenPictures) {
    dispatch::register_button(p.copy_button, [p](const windows::ToolkitEvent&) { dispatch::copy_picture_on_screen(p.dialog, p.field); });
    if (p.print_button != 0)
      dispatch::register_button(p.print_button,
                      [p](const windows::ToolkitEvent&) { (void)dispatch::print_picture_on_screen(p.dialog, p.field, p.title); });
  }
  for (const auto& [dialog, action] : close_rows()) dispatch::register_close_row(dialog, action);
}

}  // namespace app
