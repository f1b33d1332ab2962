#pragma once
// The buttons of the result views, the result and input tables and the lateral tool dialogs,
// with the close rows of those dialogs: the results tree's "Open Selected Analysis Results",
// the curve grids' select buttons, the plot settings dialogs, one CSV export and one print
// routine for every table, and the tools' OK and Apply.

#include <cstdint>
#include <string>

namespace app {

// The design charts' current pipe end (1 closed, 2 open), the results display state's: copied
// from the section about to be plotted before a design chart draws.
[[nodiscard]] std::int32_t& design_pipe_end();
// The name of the last CSV export (blank at start), where the next export's dialog starts.
[[nodiscard]] std::string& export_file_name();
// The curve grids' row counts that the chart dialogs' LOAD routines record: the design plot
// (grid 1618), load settlement (1619), force distribution (1624) and Fleming (1734).
struct CurveGridRows {
  std::int32_t design = 0;
  std::int32_t load_settlement = 0;
  std::int32_t distribution = 0;
  std::int32_t fleming = 0;
};
[[nodiscard]] CurveGridRows& curve_grid_rows();
// The design-action flags of the multiple-load-case plot and the design plot (check boxes 1493
// and 1603), and the sections last drawn by the load settlement views (245 and Fleming's 288).
struct ChartChoices {
  std::int32_t multiple_design_action = 0;
  std::int32_t design_design_action = 0;
  std::int32_t settlement_section = 0;
  std::int32_t fleming_section = 0;
};
[[nodiscard]] ChartChoices& chart_choices();
void reset_result_dialog_state();

// The design charts' pipe end taken from the section chosen in the design plot's combo.
void design_section_from_combo();

// Writes a table dialog's grid to a CSV file the user names and opens it; a file that could not
// be written is reported, and nothing is opened.
void export_table(int dialog, int grid);
// Prints a table dialog's grid under the title after the grid print options.
void print_table(int dialog, int grid, std::string_view title);

void register_result_dialog_rows();

}  // namespace app
