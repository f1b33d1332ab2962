#pragma once
// The data table of the load-settlement windows (dialog 247, "Pile Settlement Curve Data
// Table"): a settlement and a load column for each ticked pile length of the section the
// window shows. It is a snapshot: later changes of the window do not reach it. Its Export and
// Print buttons and its close box are the main program's.

#include <string_view>

#include "model/project_model.h"
#include "resources/names/settlement_windows.h"

namespace results_settlement {

inline constexpr int kSettlementTableDialog = res::settlement_windows::settlement_data_table_dialog;
inline constexpr int kSettlementTableGrid = res::settlement_windows::settlement_data_table_grid;
inline constexpr int kSettlementTableExport = res::settlement_windows::settlement_data_table_export_csv_file_button;
inline constexpr int kSettlementTablePrint = res::settlement_windows::settlement_data_table_print_button;
inline constexpr int kSettlementColumnWidth = 120;
inline constexpr int kSettlementTableLines = 8421504;         // RGB (128, 128, 128)
inline constexpr int kSettlementColumnColour = 16764315;      // RGB (155, 205, 255)
inline constexpr int kLoadColumnColour = 16757721;            // RGB (217, 179, 255)

inline constexpr std::string_view kNoLengthsForTable =
    "               No valid pile lengths have been found from the pile settlement analysis.";
inline constexpr std::string_view kNoLengthTickedForTable =
    "At least one pile length shall be selected for the load settlement curve plot.";

// The Table item of the load-transfer window's pop-up menu: the ticked rows of its grid, for
// the section in its list, over the range SETTLEMENTCURVEMODE gives (N + 1 rows from the
// origin, or the 51 points), every cell "(F15.5)" or, at magnitudes of 1e-5 and less,
// "(ES15.5)". Writes LOADTRANSFERGRIDROWS. With no pile length with results, or none ticked,
// it shows the box and no table; without the window's dialog it does nothing.
void SHOWPSCURVERESULTSTABLE(model::ProjectModel& project);

}  // namespace results_settlement
