// The load-transfer window's data table: what the window's grid ticks, filled into the table
// dialog that both load-settlement windows share.

#include "results_settlement/settlement_tables.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/record.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/settlement_curves.h"
#include "results_values/load_transfer_values.h"

namespace results_settlement {
namespace {

constexpr int kTextColumn = 1;  // the column template's first field: a text cell

bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

}  // namespace

// Reads the section and the ticks from the open window, computes curves for the ticked lengths
// only, and writes them as text into the shared table dialog. Nothing is loaded until there is at
// least one ticked length, so the two message exits leave no empty table behind.
void SHOWPSCURVERESULTSTABLE(model::ProjectModel& project) {
  namespace rv = results_values;
  if (!load_settlement_window_loaded()) return;
  dialogs::WDialogSelect(kLoadSettlementDialog);
  int s = 0;
  dialogs::WDialogGetMenu(kLoadSettlementSection, s);
  const std::vector<int> listed = rv::load_transfer_rows(project, s);
  const int n = static_cast<int>(listed.size());
  // Stored before the empty check, so the count is also brought to 0 when the section has no
  // lengths.
  project.RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS = n;
  if (n == 0) {
    chart_message_box(kNoLengthsForTable);
    return;
  }
  const grid::GridRecord* window_grid = grid::grid_of(kLoadSettlementGrid);
  // The list is worked out afresh and may be longer than the grid on screen, so only rows present
  // in both are read. A missing grid counts as 0 rows and ends in the message for nothing ticked.
  const int readable = std::min(n, window_grid == nullptr ? 0 : window_grid->rowCount);
  std::vector<int> ticked;
  for (int r = 1; r <= readable; ++r) {
    int box = 0;
    grid::WGridGetCellCheckBox(kLoadSettlementGrid, 2, r, box);
    // Grid row r stands for listed[r - 1], which holds only while the window's grid is filled in
    // the order of load_transfer_rows.
    if (box == 1) ticked.push_back(listed[static_cast<std::size_t>(r - 1)]);
  }
  if (ticked.empty()) {
    chart_message_box(kNoLengthTickedForTable);
    return;
  }
  const rv::LoadSettlementCurves curves =
      rv::load_transfer_curves(project, s, ticked, project.RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE);
  const int c = curves.count();
  const int rows = curves.points;

  dialogs::WDialogLoad(kSettlementTableDialog);
  if (!loaded(kSettlementTableDialog)) return;
  dialogs::WDialogSelect(kSettlementTableDialog);
  dialogs::WDialogTitle(std::nullopt, kLoadSettlementIcon);
  grid::WGridRows(kSettlementTableGrid, rows);
  // Two text columns for each curve, settlement then load: three curves make six columns.
  const std::vector<int> kinds(static_cast<std::size_t>(2 * c), kTextColumn);
  const std::vector<int> widths(static_cast<std::size_t>(2 * c), kSettlementColumnWidth);
  grid::WGridColumns(kSettlementTableGrid, 2 * c, kinds, std::span<const int>(widths));
  grid::WGridColourLines(kSettlementTableGrid, kSettlementTableLines);
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  for (int i = 1; i <= c; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const std::string& label = curves.labels[k];
    // Curve i owns columns 2i - 1 and 2i, so curve 2 fills columns 3 and 4.
    grid::WGridColourColumn(kSettlementTableGrid, 2 * i - 1, -1, kSettlementColumnColour);
    grid::WGridColourColumn(kSettlementTableGrid, 2 * i, -1, kLoadColumnColour);
    grid::WGridLabelColumn(kSettlementTableGrid, 2 * i - 1, (si ? "Settlement (m) - " : "Settlement (ft) - ") + label);
    grid::WGridLabelColumn(kSettlementTableGrid, 2 * i, (si ? "Axial Load (kN) - " : "Axial Load (kip) - ") + label);
    for (int r = 1; r <= rows; ++r) {
      // Values lie curve after curve, rows to a curve: with 20 rows, curve 2 at row 5 reads
      // element 1 * 20 + 4 = 24.
      const std::size_t at = k * static_cast<std::size_t>(rows) + static_cast<std::size_t>(r - 1);
      grid::WGridPutCellString(kSettlementTableGrid, 2 * i - 1, r, rv::load_transfer_cell_text(curves.settlement[at]));
      grid::WGridPutCellString(kSettlementTableGrid, 2 * i, r, rv::load_transfer_cell_text(curves.load[at]));
    }
  }
  // Shown last, once the cells are filled, and left open when this returns.
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

}  // namespace results_settlement
