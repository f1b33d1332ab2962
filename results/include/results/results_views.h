#pragma once
// Results views beside the results window that no command opens: the Plot Style dialog of one
// chart (239), the results summary table of the older single-pile run, and the results dialog
// (177) with its picture pane (140) and table pane (178). Tests and the demo open them; each
// is whole, so that a later command can.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "resources/names/results_views.h"

namespace results {

// ---------------------------------------------------------------------------------------------
// Plot Style.
inline constexpr int kPlotStyleDialog = res::results_views::plot_style_dialog;

// The item texts (without numbers) of the Plot Style list for a standard (none outside 1 .. 7):
// the Plot Selection list without its unit end bearing for a section that is no open-ended
// pipe; for an open-ended pipe the unit shaft item, every design quantity plugged, then
// unplugged, and the effective vertical stress.
std::vector<std::string> plot_style_items(std::int32_t standard, bool open_pipe);
// The section whose kind decides the list: the first chosen in the results window's section
// list, else CHARTSELECTION's selected section (1 outside the sections); 0 without sections.
std::int32_t plot_style_section(const model::ProjectModel& project);
// Entry k of the list for a section that is no open-ended pipe stands for CAPACITYRESULTITEM
// k, or k + 1 from entry 2 on (the list leaves out the unit end bearing); and back. 0: none.
std::int32_t plot_style_item_of_entry(std::int32_t entry);
std::int32_t plot_style_entry_of_item(std::int32_t item);

// Loads dialog 239 (once; later only made current) and fills it for chart b (1 .. 3; another
// chart fills nothing). The caller shows it.
void LOADPLOTSTYLESELECTION(model::ProjectModel& project, std::int32_t& chart);
// Reads dialog 239 back for chart b (1 .. 3): its line type and thickness into
// CAPACITYCHARTCURVESTYLE, the chosen item into the chart's item of the list's array. The
// caller redraws the results page.
void SAVEPLOTSTYLESELECTION(model::ProjectModel& project, std::int32_t& chart);
// "Color" of dialog 239: the colour chooser on CAPACITYCHARTCURVESTYLE colour[b]; true when a
// colour was confirmed (stored and shown in the swatch).
[[nodiscard]] bool choose_plot_style_colour(model::ProjectModel& project, std::int32_t chart);

// ---------------------------------------------------------------------------------------------
// Results summary table.
inline constexpr int kSummaryCarrierDialog = res::results_views::results_summary_dialog;
inline constexpr int kSummaryGrid = res::results_views::results_summary_grid;
inline constexpr int kSummaryRows = 501;
inline constexpr int kSummaryWidth = 640;
inline constexpr int kSummaryHeight = 600;

struct SummaryTable {
  std::vector<std::string> labels;      // [0] the row-label column, then columns 1 .. 8
  std::vector<std::string> row_labels;  // per row, "(F7.2)" without trailing blanks
  std::vector<std::vector<double>> values;  // per row, columns 1 .. 8
  std::vector<std::int32_t> row_colours;    // per row: the layer's colour, -1 none
  bool design_columns = true;               // columns 6 .. 8 filled (DESIGNSTANDARD 1 .. 7)
};
// The table's content: n + 1 rows (n = NUMPILELENGTHS held within 0 .. 500, n = 0 one row at
// length 0). Columns 6 to 8 hold the standard's design shaft and base terms. A layer without a
// colour (0, never set, or no RGB value) leaves its rows uncoloured, as a length in no layer.
SummaryTable summary_table(const model::ProjectModel& project);
// Opens the table window "Analysis Results Summary" (a grid editor without menu or toolbar),
// centred on dialog 140 when that is on screen, else on the main window. Returns its window
// number (-1 when it could not open).
std::int32_t SHOWTABULATEDRESULTS(const model::ProjectModel& project);

// ---------------------------------------------------------------------------------------------
// Results dialog and its picture pane.
inline constexpr int kResultsDialog = res::results_views::results_dialog;
inline constexpr int kResultsPicturePane = res::results_views::results_picture_pane;
inline constexpr int kResultsTablePane = res::results_views::results_table_pane;
inline constexpr int kResultsPicture = res::results_views::results_picture;
inline constexpr int kResultsItemList = res::results_views::results_menu;

// The title of dialog 177 for a standard (blank outside 1 .. 7).
std::string results_dialog_title(std::int32_t standard);
// The picture pane's list texts for a standard: "1    name" .. "10  name" (none outside 1 .. 7).
std::vector<std::string> results_plot_items(std::int32_t standard);

void OPENRESULTSPLOT(model::ProjectModel& project);
void LOADRESULTSDIALOG(model::ProjectModel& project, std::int32_t item);
// The picture of the result item: its body draws nothing.
void RESULTSPLOT(std::int32_t& item, std::vector<std::int32_t>& first, std::vector<std::int32_t>& second);
void UPDATERESULTSPLOT(model::ProjectModel& project);
// The picture update after a change of list 1170: the bitmap kept.
void results_plot_item_changed(model::ProjectModel& project);
void LOADRESULTSTABLE();

}  // namespace results
