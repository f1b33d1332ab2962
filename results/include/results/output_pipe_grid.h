#pragma once
// The content of the open-pipe results grid: for one pile section every node's capacities
// twice, plugged and unplugged, in the basic layout (the redraw and picture forms) or the
// extended one (the load form: the governing values and the plug state added). A pure function
// of the project, as the results page's grid content is.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_model.h"

namespace results {

inline constexpr std::int32_t kPipeGridColumnWidth = 90;
inline constexpr int kPipeValueDefinition = 3;  // column templates of dialog 205
inline constexpr int kPipeTextDefinition = 4;

struct PipeGrid {
  // labels[0] is the row-label column ("Load Case" and the section in the extended layout,
  // empty in the basic one), then columns 1 .. columns().
  std::vector<std::string> labels;
  // Per row (node 1 .. n + 1), per column 1 .. columns(); the plug-state column holds NaN.
  std::vector<std::vector<double>> values;
  // Per row: "Plugged" or "Unplugged" (extended layout only).
  std::vector<std::string> plug_states;
  std::vector<std::int32_t> row_colours;
  int plug_column = 0;  // the column of "Plug State", 0 when the layout has none

  [[nodiscard]] int columns() const { return static_cast<int>(labels.size()) - 1; }
  [[nodiscard]] int rows() const { return static_cast<int>(values.size()); }
};

// The grid of section `section` (taken as 1 outside 1 .. the section count). DESIGNSTANDARD
// below 1 counts as 1; above 7 the depth column alone. Labels in SI for UNITFLAG 1, in feet,
// psf and kip otherwise. NUMPILELENGTHS n gives n + 1 rows (none for a negative n, at most
// 501); no rows without sections.
PipeGrid pipe_output_grid(const model::ProjectModel& project, std::int32_t section, bool extended);

}  // namespace results
