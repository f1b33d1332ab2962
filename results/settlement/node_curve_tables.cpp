// The t-z and q-z curve tables: one fill for both, told apart by their descriptions.

#include "results_settlement/node_curve_tables.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "grid/api.h"
#include "results_settlement/node_curve_window.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results_settlement {
namespace {

// Fills a dialog's grid with the points of the chosen nodes' curves, two columns to a node. The
// section and the ticked nodes are read from the open curve window, which must therefore be loaded
// first. Their curves come back as flat arrays, one node's points after another's, and these fill
// the grid and then go to the table's redraw routine, if it has one. The t-z and q-z tables take
// the same path.
constexpr int kFirstKind = 1;   // the column template's first cell, for column 1
constexpr int kSecondKind = 2;  // its second, for every other column
constexpr int kDefaultText = -1;
constexpr int kRowLabelColumn = 0;

bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

}  // namespace

// The number is written right-justified in three characters, so its leading blanks are cut before
// it joins the prefix: node 7 is written as two blanks and a 7, and the heading ends in "Node 7".
// A blank number leaves the prefix alone.
std::string node_column_heading(std::string_view prefix, int node) {
  std::string number(3, ' ');
  services::IntegerToString(node, services::TextRef(number.data(), number.size()), "(I3)");
  const std::size_t first = number.find_first_not_of(' ');
  if (first == std::string::npos) return std::string(prefix);
  return std::string(prefix) + std::string(services::trimmed(std::string_view(number).substr(first)));
}

bool fill_node_curve_table(const NodeCurveTable& table, std::span<const int> nodes,
                           std::span<const double> displacements, std::span<const double> resistances,
                           int unitSystem) {
  const std::size_t points = static_cast<std::size_t>(kNodeTableRows);
  // A node whose points the matrices do not hold gets no columns.
  std::size_t m = nodes.size();
  // Whole-number division counts complete nodes only: three nodes listed with points for two and a
  // half give m = 2. The indexes below rely on this bound.
  m = std::min({m, displacements.size() / points, resistances.size() / points});
  if (m == 0) return false;

  // The load call's result is not used, so the lookup tells whether it worked. Selecting follows
  // because the grid calls name a grid but not its dialog.
  dialogs::WDialogLoad(table.dialog);
  if (!loaded(table.dialog)) return false;
  dialogs::WDialogSelect(table.dialog);
  dialogs::WDialogTitle(std::nullopt, table.icon);

  const int columns = static_cast<int>(2 * m);
  grid::WGridRows(table.grid, kNodeTableRows);
  grid::WGridColourLines(table.grid, table.lineColour);
  std::vector<int> kinds(2 * m, kSecondKind);
  // The early return leaves m at 1 or more, so this element exists. Two nodes give the kinds 1, 2,
  // 2, 2.
  kinds[0] = kFirstKind;
  const std::vector<int> widths(2 * m, kNodeTableColumnWidth);
  grid::WGridColumns(table.grid, columns, kinds, std::span<const int>(widths));

  const bool si = unitSystem == model::kUnitsSI;
  const double scale = si ? 1000.0 : 1.0;  // SI displacements in millimetres
  const std::string_view displacement_prefix = si ? "z (mm) for Node " : "z (ft) for Node ";
  const std::string_view resistance_prefix = si ? table.resistanceSi : table.resistanceEnglish;
  for (std::size_t k = 0; k < m; ++k) {
    const int displacement_column = static_cast<int>(2 * k + 1), resistance_column = displacement_column + 1;
    grid::WGridLabelColumn(table.grid, displacement_column, node_column_heading(displacement_prefix, nodes[k]));
    grid::WGridLabelColumn(table.grid, resistance_column, node_column_heading(resistance_prefix, nodes[k]));
  }
  for (std::size_t k = 0; k < m; ++k) {
    grid::WGridColourColumn(table.grid, static_cast<int>(2 * k + 1), kDefaultText, kDisplacementColumnColour);
    grid::WGridColourColumn(table.grid, static_cast<int>(2 * k + 2), kDefaultText, kResistanceColumnColour);
  }
  for (std::size_t k = 0; k < m; ++k) {
    const int displacement_column = static_cast<int>(2 * k + 1), resistance_column = displacement_column + 1;
    // Node k's points start k whole tables in, while grid rows and columns count from 1: the
    // second node (k = 1) fills columns 3 and 4, and its row 1 takes element kNodeTableRows.
    const std::size_t start = k * points;
    for (int r = 1; r <= kNodeTableRows; ++r) {
      const std::size_t at = start + static_cast<std::size_t>(r - 1);
      grid::WGridPutCellDouble(table.grid, displacement_column, r, displacements[at] * scale, kDisplacementFormat);
      grid::WGridPutCellDouble(table.grid, resistance_column, r, resistances[at], kResistanceFormat);
    }
  }
  if (!table.rowLabelHeading.empty()) grid::WGridLabelColumn(table.grid, kRowLabelColumn, table.rowLabelHeading);
  return true;
}

bool show_node_curve_table(model::ProjectModel& project, const NodeCurveTable& table) {
  const std::optional<NodeCurveChoice> choice = read_node_curve_choice(project, table.kind);
  if (!choice) return false;
  const results_values::NodeCurveSet curves =
      results_values::node_curve_set(project, table.kind, choice->section, choice->nodes);
  const int units = project.ANALYSISOPTIONS.UNITFLAG;
  // The result speaks for the table alone: the redraw below runs even when the fill failed, and
  // gets the uncut arrays.
  const bool filled = fill_node_curve_table(table, curves.nodes, curves.displacement, curves.resistance, units);
  if (table.redraw != nullptr)
    table.redraw(project, curves.displacement, curves.resistance, curves.count(), curves.nodes, units);
  return filled;
}

void SHOWTZCURVERESULTSTABLE(model::ProjectModel& project) { (void)show_node_curve_table(project, kTzTable); }

void SHOWQZCURVERESULTSTABLE(model::ProjectModel& project) { (void)show_node_curve_table(project, kQzTable); }

}  // namespace results_settlement
