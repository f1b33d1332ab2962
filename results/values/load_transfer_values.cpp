/*
 * Builds the load-settlement curves of one pile section by copying stored results into column
 * matrices, and formats the cells of their data table. load_transfer_curves first asks
 * load_transfer_rows which lengths the section offers, then copies the requested lengths found
 * there, so that list guards the table indexing. The curve mode picks the result table that is
 * read and the number of points in a column.
 */
#include "results_values/load_transfer_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "results_values/distribution_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results_values {

bool is_project_section(const model::ProjectModel& project, int section) {
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  return section >= 1 && section <= sections;
}

std::vector<int> load_transfer_rows(const model::ProjectModel& project, int section) {
  const int m = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  // A length count beyond the tables is a damaged file, not a reason to read their edges.
  if (!is_project_section(project, section) || m < 1 || m > model::kMaxPileLengths) return {};
  return qualifying_lengths(project, section);
}

LoadSettlementCurves load_transfer_curves(const model::ProjectModel& project, int section,
                                          std::span<const int> lengths, int curveMode) {
  LoadSettlementCurves c;
  const bool up_to_load = curveMode == kCurvesUpToLoad;
  const int steps = project.PILEHEADLOAD.LOADINCREMENTS;
  c.points = up_to_load ? steps + 1 : model::kLoadTransferPoints;
  const std::vector<int> rows = load_transfer_rows(project, section);
  // With no rows the increment count may be out of range: -5 gives -4 points, which is raised to 1
  // so that callers still get a positive row count.
  if (rows.empty()) {
    c.points = std::max(c.points, 1);
    return c;
  }
  const auto& steps_table = project.AXIALFORCEDISTRIBUTIONRESULTS;
  const auto& curve_table = project.LOADTRANSFERSETTLEMENTRESULTS;
  for (const int j : lengths) {
    // The search relies on the rows being in ascending order. A length requested twice gets two
    // columns.
    if (!std::binary_search(rows.begin(), rows.end(), j)) continue;
    c.lengths.push_back(j);
    const std::size_t start = c.settlement.size();
    c.settlement.resize(start + static_cast<std::size_t>(c.points), 0.0);
    c.load.resize(start + static_cast<std::size_t>(c.points), 0.0);
    for (int p = 1; p <= c.points; ++p) {
      const std::size_t at = start + static_cast<std::size_t>(p - 1);
      if (up_to_load) {
        // The resize already put 0 here. Point 2 then reads load step 1, and the last point reads
        // step `steps`.
        if (p == 1) continue;  // the origin
        c.settlement[at] = steps_table.step_settlement[section][j][p - 1];
        c.load[at] = steps_table.step_load[section][j][p - 1];
      } else {
        c.settlement[at] = curve_table.head_settlement[section][j][p];
        c.load[at] = curve_table.head_force[section][j][p];
      }
    }
    c.labels.push_back(distribution_label(project, j));
  }
  return c;
}

std::string load_transfer_cell_text(double value) {
  std::string field(15, ' ');
  // 0.00001 still takes the exponent form, while 0.00002 is written as 0.00002.
  services::IDoubleToString(value, services::TextRef(field.data(), field.size()),
                            std::fabs(value) <= 1.0e-5 ? "(ES15.5)" : "(F15.5)");
  std::string_view text = services::trimmed(field);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The view points into the local field, so the text is copied out.
  return std::string(text);
}

}  // namespace results_values
