#pragma once
// The data tables of the t-z and q-z curve windows, dialogs 180 and 236: for each node ticked in
// the window, the displacement and resistance of its 51 curve points in the pile section the
// window shows. A snapshot: rebuilt on every Table command, it does not follow later changes of
// the window. Its Export and Print buttons and its close box are the main program's, alike for
// every table.

#include <span>
#include <string>
#include <string_view>

#include "model/project_model.h"
#include "resources/names/application.h"
#include "resources/names/node_curve_tables.h"
#include "results_settlement/settlement_curves.h"
#include "results_values/node_curve_values.h"

namespace results_settlement {

inline constexpr int kTzTableDialog = res::node_curve_tables::tz_table_dialog;
inline constexpr int kTzTableGrid = res::node_curve_tables::tz_table_grid;
inline constexpr int kTzTableExport = res::node_curve_tables::tz_table_export_csv_file_button;
inline constexpr int kTzTablePrint = res::node_curve_tables::tz_table_print_button;
inline constexpr int kTzTableCommand = res::application::tz_curves_table;
inline constexpr std::string_view kTzTableTitle = "Tabulated results for t-z curves";
inline constexpr int kQzTableDialog = res::node_curve_tables::qz_table_dialog;
inline constexpr int kQzTableGrid = res::node_curve_tables::qz_table_grid;
inline constexpr int kQzTableExport = res::node_curve_tables::qz_table_export_csv_file_button;
inline constexpr int kQzTablePrint = res::node_curve_tables::qz_table_print_button;
inline constexpr int kQzTableCommand = res::application::qz_curves_table;
inline constexpr std::string_view kQzTableTitle = "Tabulated results for q-z curves";

inline constexpr int kNodeTableRows = kCurvePoints;           // one per curve point
inline constexpr int kNodeTableColumnWidth = 85;              // every column, dialog units
inline constexpr int kDisplacementColumnColour = 10283244;    // RGB (236, 232, 156)
inline constexpr int kResistanceColumnColour = 9172321;       // RGB (97, 245, 139)
inline constexpr std::string_view kDisplacementFormat = "(F15.5)";
inline constexpr std::string_view kResistanceFormat = "(F15.2)";

// The chart a table redraws with the nodes it lists (the screen form of the window's chart).
using NodeCurveRedraw = void (*)(const model::ProjectModel& project, std::span<const double> displacements,
                                 std::span<const double> resistances, int c, std::span<const int> nodes,
                                 int unitSystem);

// What tells the two tables apart: the window they read, and their own dialog, grid, icon,
// grid lines and texts.
struct NodeCurveTable {
  results_values::NodeCurveKind kind;
  int dialog;
  int grid;
  int icon;
  int lineColour;
  std::string_view resistanceSi;       // the resistance heading before the node number
  std::string_view resistanceEnglish;
  std::string_view rowLabelHeading;    // empty: the toolkit's heading stays
  NodeCurveRedraw redraw;              // none: the window's chart stays as it was
};

inline constexpr NodeCurveTable kTzTable{results_values::NodeCurveKind::tz,
                                         kTzTableDialog,
                                         kTzTableGrid,
                                         2002,
                                         12632256,  // RGB (192, 192, 192)
                                         "fs (kPa) for Node ",
                                         "fs (psf) for Node ",
                                         "No",
                                         nullptr};
inline constexpr NodeCurveTable kQzTable{results_values::NodeCurveKind::qz,
                                         kQzTableDialog,
                                         kQzTableGrid,
                                         2020,
                                         8421504,  // RGB (128, 128, 128)
                                         "fb (kPa) for Node ",
                                         "fb (psf) for Node ",
                                         "",
                                         &DRAWQZCURVE};

// A column heading: the prefix and the node number "(I3)", left-adjusted and trimmed.
std::string node_column_heading(std::string_view prefix, int node);

// Loads (or selects) the table's dialog and fills its grid with two columns per listed node:
// the displacements (times 1000 in SI, so millimetres) "(F15.5)" and the resistances as stored
// "(F15.2)". Column k of the matrices (from (k - 1) 51) holds node k's points. It does not
// show the dialog; without the dialog nothing happens, and with no node it fills nothing.
// True when the table was filled.
bool fill_node_curve_table(const NodeCurveTable& table, std::span<const int> nodes,
                           std::span<const double> displacements, std::span<const double> resistances,
                           int unitSystem);

// The Table command of a node curve window: reads the window as its redraw does (its ticked
// nodes, node 1 ticked again when none is, into its selection store; its section), fills the
// table for those nodes and, where the table says so, redraws the window's chart with them.
// It does not show the table. Nothing happens without the window's dialog. True when the table
// was filled.
bool show_node_curve_table(model::ProjectModel& project, const NodeCurveTable& table);
void SHOWTZCURVERESULTSTABLE(model::ProjectModel& project);
void SHOWQZCURVERESULTSTABLE(model::ProjectModel& project);

}  // namespace results_settlement
