#pragma once
// The content of the results grid: the column labels by design standard and unit system, and
// for one pile section every node's row of design values (and, on request, each cell's text as
// the grid shows it). A pure function of the project: the page loader writes what it returns
// into the grid field.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"

namespace results {

inline constexpr std::string_view kGridCellFormat = "(F13.4)";
inline constexpr std::int32_t kGridColumnWidth = 75;
inline constexpr std::int32_t kGridLineColour = 13882323;      // (211, 211, 211)
inline constexpr std::int32_t kGridOddRowColour = 16769476;    // (196, 225, 255), rows 1, 3, ...
inline constexpr std::int32_t kGridEvenRowColour = 14674687;   // (255, 234, 223), rows 2, 4, ...

struct OutputGrid {
  // labels[0] is the row-label column ("Pile No" and the section), then columns 1 .. columns().
  std::vector<std::string> labels;
  // Per row (node 1 .. n + 1), per column 1 .. columns(): the value.
  std::vector<std::vector<double>> values;
  // Per row: the background colour.
  std::vector<std::int32_t> row_colours;

  [[nodiscard]] int columns() const { return static_cast<int>(labels.size()) - 1; }
  [[nodiscard]] int rows() const { return static_cast<int>(values.size()); }
  // The values' texts as the grid shows them (grid_cell_text), made on request: the grid
  // formats the values it is given itself.
  [[nodiscard]] std::vector<std::vector<std::string>> cells() const;
};

// The section the grid tabulates, the charts' legend names and the Plot Selection dialog
// styles: CHARTSELECTION's selected section, or 1 when it lies outside 1 .. the section count
// (a count outside 0 .. 10 is held within it). Never an index outside 1 .. 10.
std::int32_t selected_section(const model::ProjectModel& project);

// A cell's text: the value in "(F13.4)" without its blanks (asterisks when too wide).
std::string grid_cell_text(double value);

// The grid of section `section`: 12 columns (13 for Eurocode 7 UK) for DESIGNSTANDARD 1 to 7,
// a standard below 1 taken as 1, the depth column alone above 7; labels in SI for UNITFLAG 1,
// English for any other value; n + 1 rows from NUMPILELENGTHS n (held within 0 .. 500, so
// n = 0 gives one row at depth 0); no rows when the project has no section. A section outside
// 1 .. the section count is taken as 1.
OutputGrid output_grid(const model::ProjectModel& project, std::int32_t section);

}  // namespace results
