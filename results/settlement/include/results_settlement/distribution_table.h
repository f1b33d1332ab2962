#pragma once
// The distributions window's data table, dialog 252: for each pile length ticked in the window,
// the depth of every node of that length and the value of the chosen plot type there, as
// stored (settlements in m or ft). A snapshot: it does not follow later changes of the window.
// Its Export and Print buttons and its close are the main program's, alike for every table.

#include <string>
#include <string_view>

#include "model/project_model.h"
#include "resources/names/distribution_table.h"

namespace results_settlement {

inline constexpr int kDistributionTableDialog = res::distribution_table::distribution_table_dialog;
inline constexpr int kDistributionTableGrid = res::distribution_table::distribution_table_grid;
inline constexpr int kDistributionTableColumns = res::distribution_table::distribution_table_columns;  // the grid's column kinds
inline constexpr int kDistributionTableExport = res::distribution_table::export_csv_file_button;
inline constexpr int kDistributionTablePrint = res::distribution_table::print_button;
inline constexpr std::string_view kDistributionTableTitle = "Tabulated results for axial force distribution";
inline constexpr int kDistributionTableLines = 8421504;     // RGB (128, 128, 128)
inline constexpr int kDistributionDepthColour = 16764315;   // RGB (155, 205, 255)
inline constexpr int kDistributionValueColour = 16757721;   // RGB (217, 179, 255)
inline constexpr int kDistributionTableWidth = 120;         // every column, dialog units

// The headings of the depth and value columns before the pile-length label ("Depth (m) - ").
std::string distribution_depth_heading(int unitSystem);
std::string distribution_value_heading(int type, int unitSystem);
// The cells' formats: "(F15.2)" for depths and plot types 1, 3 and 4, "(ES15.3)" for 2 and 5.
std::string_view distribution_value_format(int type);
inline constexpr std::string_view kDistributionDepthFormat = "(F15.2)";

// Reads the window's section and plot type lists and its ticks as the redraw does (the grid kept
// on the section shown), warns when nothing can be listed, and otherwise loads dialog 252 afresh
// and shows it semi-modeless with two columns per ticked length and 1 + the longest length rows.
// Writes DISTRIBUTIONGRIDROWS and the scratch list, nothing else of the run state. Nothing
// happens without dialog 250.
void SHOWAFCURVERESULTSTABLE(model::ProjectModel& project);

}  // namespace results_settlement
