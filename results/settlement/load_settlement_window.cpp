// The load-transfer load-settlement curves window: its opening, its redraws and its section
// change. The grid always lists the section in the list, with that section's ticks, so every
// row read back stands for the pile length it was written for.

#include "results_settlement/load_settlement_window.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/record.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/section_list.h"
#include "results_settlement/settlement_curves.h"
#include "results_values/distribution_values.h"
#include "results_values/load_transfer_values.h"

namespace results_settlement {
namespace {

namespace rv = results_values;

enum class Form { screen, bitmap, hardcopy };

model::ResultsDisplayState& state(model::ProjectModel& project) { return project.RESULTSDISPLAYSTATE; }

void select() { dialogs::WDialogSelect(kLoadSettlementDialog); }

// Rows grid 1619 holds (0 without the grid); the dialog must be current.
int grid_rows() {
  const grid::GridRecord* g = grid::grid_of(kLoadSettlementGrid);
  return g == nullptr ? 0 : std::max(g->rowCount, 0);
}

int axes_box() {
  int box = 0;
  dialogs::WDialogGetCheckBox(kLoadSettlementAxesBox, box);
  return box == 1 ? 1 : 0;
}

std::int32_t& tick(model::ProjectModel& project, int section, int length) {
  return state(project).LOADTRANSFERCURVETICKS[section][length];
}

// The section's ticked rows; when rows exist but none is ticked, all of them again (a window
// whose every row was unticked could otherwise never be opened on that section).
std::vector<int> ticked_or_all(model::ProjectModel& project, int section, const std::vector<int>& rows) {
  std::vector<int> ticked;
  for (const int j : rows)
    if (tick(project, section, j) > 0) ticked.push_back(j);
  if (ticked.empty()) {
    for (const int j : rows) tick(project, section, j) = 1;
    ticked = rows;
  }
  return ticked;
}

void draw(const model::ProjectModel& project, const rv::LoadSettlementCurves& curves, Form form) {
  std::vector<LegendText> labels;
  for (const std::string& label : curves.labels) labels.push_back(LegendText::from(label));
  const bool settlement_first = project.RESULTSDISPLAYSTATE.LOADTRANSFERAXESMODE == 1;
  const std::vector<double>& first = settlement_first ? curves.settlement : curves.load;
  const std::vector<double>& second = settlement_first ? curves.load : curves.settlement;
  const int unit_system = project.ANALYSISOPTIONS.UNITFLAG;
  switch (form) {
    case Form::screen:
      DRAWPSCURVE(project, first, second, curves.count(), curves.points, curves.lengths, labels, unit_system);
      break;
    case Form::bitmap:
      DRAWPSCURVEBITMAP(project, first, second, curves.count(), curves.points, curves.lengths, labels, unit_system);
      break;
    case Form::hardcopy:
      DRAWPSCURVEHARDCOPY(project, first, second, curves.count(), curves.points, curves.lengths, labels, unit_system);
      break;
  }
}

void fill_grid(model::ProjectModel& project, int section, const std::vector<int>& rows) {
  select();
  const int r_count = static_cast<int>(rows.size());
  grid::WGridRows(kLoadSettlementGrid, r_count);
  grid::WGridColourLines(kLoadSettlementGrid, kCurveGridLines);
  grid::WGridLabelColumn(kLoadSettlementGrid, 1,
                         project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI ? "Pile Length (m)" : "Pile Length (ft)");
  for (int r = 1; r <= r_count; ++r) {
    const int j = rows[static_cast<std::size_t>(r - 1)];
    grid::WGridPutCellString(kLoadSettlementGrid, 1, r, rv::distribution_label(project, j));
    grid::WGridPutCellCheckBox(kLoadSettlementGrid, 2, r, tick(project, section, j) > 0 ? 1 : 0);
    grid::WGridPutCellString(kLoadSettlementGrid, 2, r, "Select");
  }
  state(project).LOADTRANSFERGRIDROWS = r_count;
}

void show() {
  select();
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// What a redraw draws: the section in the list and its ticked rows as the grid shows them.
struct Selection {
  int section = 0;
  std::vector<int> ticked;
};

// Reads the list, the axes box and the grid; with `store_ticks` the grid's boxes become the
// section's ticks. Shows the redraw's box and returns nothing when there is nothing to draw.
std::optional<Selection> read_selection(model::ProjectModel& project, bool store_ticks) {
  select();
  Selection s;
  dialogs::WDialogGetMenu(kLoadSettlementSection, s.section);
  state(project).LOADTRANSFERAXESMODE = axes_box() + 1;
  const std::vector<int> rows = rv::load_transfer_rows(project, s.section);
  if (rows.empty()) {
    chart_message_box(kNoLengthsAtRedraw);
    return std::nullopt;
  }
  // Never a row beyond the grid's.
  const int readable = std::min(static_cast<int>(rows.size()), grid_rows());
  for (int r = 1; r <= readable; ++r) {
    const int j = rows[static_cast<std::size_t>(r - 1)];
    int box = 0;
    grid::WGridGetCellCheckBox(kLoadSettlementGrid, 2, r, box);
    if (store_ticks) tick(project, s.section, j) = box == 1 ? 1 : 0;
    if (box == 1) s.ticked.push_back(j);
  }
  if (s.ticked.empty()) {
    chart_message_box(kNoLengthTicked);
    return std::nullopt;
  }
  return s;
}

// The list names a section other than the one the grid lists (the list was changed without
// the section change): that section is shown as a section change shows it.
bool list_moved(model::ProjectModel& project) {
  select();
  int s = 0;
  dialogs::WDialogGetMenu(kLoadSettlementSection, s);
  return s != state(project).LOADTRANSFERSHOWNSECTION;
}

bool redraw(model::ProjectModel& project, Form form) {
  if (!load_settlement_window_loaded()) return false;
  if (list_moved(project)) return PSCURVEDIALOGCLICKPILESECTION(project);
  const std::optional<Selection> s = read_selection(project, form == Form::screen);
  if (!s) return false;
  // Departure: the documented Copy Plot always draws the N + 1 load steps, so after "Display
  // Pile Settlement Curve Beyond Applied Load" the copy differed from the chart on screen. The
  // copy here draws the curves the screen shows (the 51 points in that mode): Copy Plot copies
  // what the user sees.
  const rv::LoadSettlementCurves curves =
      rv::load_transfer_curves(project, s->section, s->ticked, project.RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE);
  draw(project, curves, form);
  return true;
}

}  // namespace

bool load_settlement_window_loaded() {
  return dialogs::dialog_window_by_id(kLoadSettlementDialog) != platform::Handle::none;
}

void LOADPSCURVEDIALOG(model::ProjectModel& project) {
  model::ResultsDisplayState& st = state(project);
  dialogs::WDialogLoad(kLoadSettlementDialog);
  if (!load_settlement_window_loaded()) return;
  select();
  dialogs::WDialogTitle(std::nullopt, kLoadSettlementIcon);

  put_section_list(project, kLoadSettlementSection, 1);
  st.LOADTRANSFERSHOWNSECTION = 1;
  dialogs::WDialogPutCheckBox(kLoadSettlementAxesBox, st.LOADTRANSFERAXESMODE == 1 ? 0 : 1);

  const std::vector<int> rows = rv::load_transfer_rows(project, 1);
  st.LOADTRANSFERGRIDROWS = static_cast<int>(rows.size());
  if (rows.empty()) {
    chart_message_box(kNoLengthsAtOpening);
    return;
  }
  const std::vector<int> ticked = ticked_or_all(project, 1, rows);

  show();
  draw(project, rv::load_transfer_curves(project, 1, ticked, st.SETTLEMENTCURVEMODE), Form::screen);
  fill_grid(project, 1, rows);
}

bool UPDATEPSCURVEDIALOG(model::ProjectModel& project) { return redraw(project, Form::screen); }

bool UPDATEPSCURVEDIALOGBITMAP(model::ProjectModel& project) { return redraw(project, Form::bitmap); }

void LOADPSCURVEDIALOGHARDCOPY(model::ProjectModel& project, int section) {
  if (!load_settlement_window_loaded()) return;
  select();
  const std::vector<int> rows = rv::load_transfer_rows(project, section);
  if (rows.empty()) return;
  const rv::LoadSettlementCurves curves = rv::load_transfer_curves(project, section, rows, rv::kCurvesUpToLoad);
  graphics::IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
  draw(project, curves, Form::hardcopy);
}

bool PSCURVEDIALOGCLICKPILESECTION(model::ProjectModel& project) {
  if (!load_settlement_window_loaded()) return false;
  model::ResultsDisplayState& st = state(project);
  select();
  int s = 0;
  dialogs::WDialogGetMenu(kLoadSettlementSection, s);
  st.LOADTRANSFERAXESMODE = axes_box() + 1;
  const std::vector<int> rows = rv::load_transfer_rows(project, s);
  if (rows.empty()) {
    chart_message_box(kNoLengthsAtOpening);
    // The list goes back to the section the chart and the grid still show.
    select();
    if (rv::is_project_section(project, st.LOADTRANSFERSHOWNSECTION))
      dialogs::WDialogPutOption(kLoadSettlementSection, st.LOADTRANSFERSHOWNSECTION);
    return false;
  }
  const std::vector<int> ticked = ticked_or_all(project, s, rows);
  show();
  draw(project, rv::load_transfer_curves(project, s, ticked, st.SETTLEMENTCURVEMODE), Form::screen);
  fill_grid(project, s, rows);
  st.LOADTRANSFERSHOWNSECTION = s;
  return true;
}

bool load_settlement_drawable(model::ProjectModel& project) {
  if (!load_settlement_window_loaded()) return false;
  if (list_moved(project)) return PSCURVEDIALOGCLICKPILESECTION(project);
  return read_selection(project, true).has_value();
}

}  // namespace results_settlement
