// The Fleming load-settlement curves window: its opening, its section change, its redraws and
// its data table, all on the curves of results_values.

#include "results_settlement/fleming_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "resources/names/settlement_windows.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/section_list.h"
#include "results_settlement/settlement_chart.h"
#include "results_settlement/settlement_curves.h"
#include "results_values/distribution_values.h"
#include "results_values/fleming_values.h"

namespace results_settlement {
namespace {

namespace rv = results_values;

constexpr int kWindowIcon = 2018;
constexpr int kTickColumn = 2;
constexpr int kGridRowCountCode = 3;  // WInfoGrid: rows in use

// The data table both load-settlement windows share.
constexpr int kTableColumnWidth = 120;
constexpr int kTableLines = 8421504;            // RGB (128, 128, 128)
constexpr int kSettlementBackground = 16764315;  // RGB (155, 205, 255)
constexpr int kLoadBackground = 16757721;        // RGB (217, 179, 255)
constexpr int kDefaultText = -1;

enum class Form { screen, bitmap };

bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

model::Table2<std::int32_t, model::kMaxSections, model::kMaxPileLengths>& ticks(model::ProjectModel& project) {
  return project.RESULTSDISPLAYSTATE.FLEMINGCURVETICKS;
}

// A section whose offered rows are all unticked shows them all again: otherwise the window
// could not open on it for the rest of the run, and the grid is the only way back.
void restore_ticks(model::ProjectModel& project, int section, const std::vector<int>& offered) {
  auto& t = ticks(project);
  const bool any = std::any_of(offered.begin(), offered.end(), [&](int l) { return t[section][l] > 0; });
  if (any) return;
  for (const int l : offered) t[section][l] = 1;
}

std::vector<int> plotted(model::ProjectModel& project, int section, const std::vector<int>& offered) {
  std::vector<int> out;
  for (const int l : offered)
    if (ticks(project)[section][l] > 0) out.push_back(l);
  return out;
}

void draw(const model::ProjectModel& project, Form form, const rv::FlemingCurves& curves) {
  std::vector<LegendText> labels;
  for (const std::string& label : curves.labels) labels.push_back(LegendText::from(label));
  const int axes = project.RESULTSDISPLAYSTATE.FLEMINGAXESMODE;
  const auto first = curves.first(axes);
  const auto second = curves.second(axes);
  const int unit_system = project.ANALYSISOPTIONS.UNITFLAG;
  if (form == Form::screen) {
    DRAWPSCURVEFLEMING(project, first, second, curves.count(), rv::kFlemingPoints, curves.lengths, labels,
                       unit_system);
  } else {
    DRAWPSCURVEFLEMINGBITMAP(project, first, second, curves.count(), rv::kFlemingPoints, curves.lengths, labels,
                             unit_system);
  }
}

void fill_grid(const model::ProjectModel& project, int section, const std::vector<int>& offered) {
  const auto& t = project.RESULTSDISPLAYSTATE.FLEMINGCURVETICKS;
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  dialogs::WDialogSelect(kFlemingDialog);
  grid::WGridRows(kFlemingGrid, static_cast<int>(offered.size()));
  grid::WGridColourLines(kFlemingGrid, kFlemingGridLines);
  grid::WGridLabelColumn(kFlemingGrid, 1, si ? "Pile Length (m)" : "Pile Length (ft)");
  // Rows the grid could not take are not written.
  const int rows = std::min(static_cast<int>(offered.size()), grid::WInfoGrid(kFlemingGrid, kGridRowCountCode));
  for (int r = 1; r <= rows; ++r) {
    const int l = offered[static_cast<std::size_t>(r - 1)];
    grid::WGridPutCellString(kFlemingGrid, 1, r, rv::distribution_label(project, l));
    grid::WGridPutCellCheckBox(kFlemingGrid, kTickColumn, r, t[section][l] > 0 ? 1 : 0);
    grid::WGridPutCellString(kFlemingGrid, kTickColumn, r, "Select");
  }
}

// Shows section s when something of it is plotted (restoring its ticks first); otherwise the
// message. The grid's row count is the run's only when the grid is refilled.
bool show_section(model::ProjectModel& project, int section) {
  const std::vector<int> offered = rv::fleming_offered_lengths(project);
  if (!rv::fleming_section_valid(project, section) || offered.empty()) {
    chart_message_box(kFlemingNoLengths);
    return false;
  }
  restore_ticks(project, section, offered);
  const rv::FlemingCurves curves = rv::fleming_curves(project, section, plotted(project, section, offered));
  dialogs::WDialogSelect(kFlemingDialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  draw(project, Form::screen, curves);
  fill_grid(project, section, offered);
  // Select ALL and Select None tick no row beyond those the grid took.
  dialogs::WDialogSelect(kFlemingDialog);
  project.RESULTSDISPLAYSTATE.FLEMINGGRIDROWS =
      std::min(static_cast<int>(offered.size()), grid::WInfoGrid(kFlemingGrid, kGridRowCountCode));
  project.RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION = section;
  return true;
}

// The tick of row r: the grid's box, or the stored tick for a row the grid does not hold.
bool row_ticked(int row, int grid_rows, std::int32_t stored) {
  if (row > grid_rows) return stored > 0;
  int state = 0;
  grid::WGridGetCellCheckBox(kFlemingGrid, kTickColumn, row, state);
  return state == 1;
}

// Steps 1 to 5 of the redraws: the chosen section, the axes box and the ticks read and stored.
// The ticked lengths, or none after the message.
std::optional<std::pair<int, std::vector<int>>> read_fields(model::ProjectModel& project) {
  if (!loaded(kFlemingDialog)) return std::nullopt;
  const int section = chosen_item(kFlemingDialog, kFlemingSection);
  int box = 0;
  dialogs::WDialogGetCheckBox(kFlemingAxesBox, box);
  project.RESULTSDISPLAYSTATE.FLEMINGAXESMODE = box + 1;
  const std::vector<int> offered = rv::fleming_offered_lengths(project);
  if (!rv::fleming_section_valid(project, section) || offered.empty()) {
    chart_message_box(kFlemingRedrawNoLengths);
    return std::nullopt;
  }
  const int grid_rows = grid::WInfoGrid(kFlemingGrid, kGridRowCountCode);
  auto& t = ticks(project);
  std::vector<int> ticked;
  for (int r = 1; r <= static_cast<int>(offered.size()); ++r) {
    const int l = offered[static_cast<std::size_t>(r - 1)];
    t[section][l] = row_ticked(r, grid_rows, t[section][l]) ? 1 : 0;
    if (t[section][l] > 0) ticked.push_back(l);
  }
  if (ticked.empty()) {
    chart_message_box(kFlemingNoTicks);
    return std::nullopt;
  }
  return std::make_pair(section, std::move(ticked));
}

bool redraw(model::ProjectModel& project, Form form) {
  const auto fields = read_fields(project);
  if (!fields) return false;
  draw(project, form, rv::fleming_curves(project, fields->first, fields->second));
  return true;
}

}  // namespace

bool fleming_window_open() { return loaded(kFlemingDialog); }

bool LOADPSCURVEDIALOGFLEMING(model::ProjectModel& project) {
  model::ResultsDisplayState& state = project.RESULTSDISPLAYSTATE;
  dialogs::WDialogLoad(kFlemingDialog);
  if (!loaded(kFlemingDialog)) return false;
  dialogs::WDialogSelect(kFlemingDialog);
  dialogs::WDialogTitle(std::nullopt, kWindowIcon);

  put_section_list(project, kFlemingSection, 1);
  state.FLEMINGSHOWNSECTION = 1;
  dialogs::WDialogPutCheckBox(kFlemingAxesBox, state.FLEMINGAXESMODE == 1 ? 0 : 1);
  state.FLEMINGGRIDROWS = static_cast<std::int32_t>(rv::fleming_offered_lengths(project).size());
  return show_section(project, 1);
}

bool PSCURVEDIALOGCLICKPILESECTIONFLEMING(model::ProjectModel& project) {
  if (!loaded(kFlemingDialog)) return false;
  const int section = chosen_item(kFlemingDialog, kFlemingSection);
  int box = 0;
  dialogs::WDialogGetCheckBox(kFlemingAxesBox, box);
  project.RESULTSDISPLAYSTATE.FLEMINGAXESMODE = box + 1;
  if (show_section(project, section)) return true;
  // The list names the section the chart and the grid still show.
  const int shown = project.RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION;
  dialogs::WDialogSelect(kFlemingDialog);
  if (rv::fleming_section_valid(project, shown)) dialogs::WDialogPutOption(kFlemingSection, shown);
  return false;
}

bool UPDATEPSCURVEDIALOGFLEMING(model::ProjectModel& project) { return redraw(project, Form::screen); }

bool UPDATEPSCURVEDIALOGFLEMINGBITMAP(model::ProjectModel& project) { return redraw(project, Form::bitmap); }

bool fleming_plot_selection(model::ProjectModel& project) { return read_fields(project).has_value(); }

bool SHOWPSCURVERESULTSTABLEFLEMING(model::ProjectModel& project) {
  if (!loaded(kFlemingDialog)) return false;
  const int section = chosen_item(kFlemingDialog, kFlemingSection);
  const std::vector<int> offered = rv::fleming_offered_lengths(project);
  if (!rv::fleming_section_valid(project, section) || offered.empty()) {
    chart_message_box(kFlemingTableNoLengths);
    return false;
  }
  const int grid_rows = grid::WInfoGrid(kFlemingGrid, kGridRowCountCode);
  const auto& t = ticks(project);
  std::vector<int> ticked;
  for (int r = 1; r <= static_cast<int>(offered.size()); ++r) {
    const int l = offered[static_cast<std::size_t>(r - 1)];
    if (row_ticked(r, grid_rows, t[section][l])) ticked.push_back(l);
  }
  if (ticked.empty()) {
    chart_message_box(kFlemingTableNoTicks);
    return false;
  }
  const std::vector<rv::FlemingTableColumn> columns =
      rv::fleming_table_columns(project, rv::fleming_curves(project, section, ticked));

  dialogs::WDialogLoad(res::settlement_windows::settlement_data_table_dialog);
  if (!loaded(res::settlement_windows::settlement_data_table_dialog)) return false;
  dialogs::WDialogSelect(res::settlement_windows::settlement_data_table_dialog);
  dialogs::WDialogTitle(std::nullopt, kWindowIcon);
  const int count = static_cast<int>(columns.size());
  grid::WGridRows(res::settlement_windows::settlement_data_table_grid, rv::kFlemingPoints);
  std::vector<int> kinds, widths;
  for (int c = 1; c <= count; ++c) {
    kinds.push_back(c % 2 == 1 ? 1 : 2);
    widths.push_back(kTableColumnWidth);
  }
  grid::WGridColumns(res::settlement_windows::settlement_data_table_grid, count, kinds, std::span<const int>(widths));
  grid::WGridColourLines(res::settlement_windows::settlement_data_table_grid, kTableLines);
  for (int c = 1; c <= count; ++c) {
    grid::WGridColourColumn(res::settlement_windows::settlement_data_table_grid, c, kDefaultText, c % 2 == 1 ? kSettlementBackground : kLoadBackground);
  }
  for (int c = 1; c <= count; ++c) {
    const rv::FlemingTableColumn& column = columns[static_cast<std::size_t>(c - 1)];
    grid::WGridLabelColumn(res::settlement_windows::settlement_data_table_grid, c, column.heading);
  }
  // Row by row, the settlement cell before the load cell of each curve.
  for (int c = 1; c + 1 <= count; c += 2) {
    const rv::FlemingTableColumn& settlement = columns[static_cast<std::size_t>(c - 1)];
    const rv::FlemingTableColumn& load = columns[static_cast<std::size_t>(c)];
    for (int r = 1; r <= rv::kFlemingPoints; ++r) {
      grid::WGridPutCellDouble(res::settlement_windows::settlement_data_table_grid, c, r, settlement.values[static_cast<std::size_t>(r - 1)], settlement.format);
      grid::WGridPutCellDouble(res::settlement_windows::settlement_data_table_grid, c + 1, r, load.values[static_cast<std::size_t>(r - 1)], load.format);
    }
  }
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  return true;
}

}  // namespace results_settlement
