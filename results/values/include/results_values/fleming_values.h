#pragma once
// The Fleming load-settlement curves as the window, its redraws, its copy and print and its data
// table all read them: which pile lengths are offered, the curves of a pile section (the origin
// followed by the 50 points the run stored) and the table's columns.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"

namespace results_values {

// Every Fleming curve: the origin, then the points the run stores.
inline constexpr int kFlemingStoredPoints = 50;
inline constexpr int kFlemingPoints = kFlemingStoredPoints + 1;

// The analysed pile lengths 1 .. M whose settlement selection flag is above 0, in increasing
// order; the same for every section. With M outside 1 .. 500 none.
std::vector<int> fleming_offered_lengths(const model::ProjectModel& project);

// Whether s names one of the project's pile sections (1 .. the section count, at most 10).
bool fleming_section_valid(const model::ProjectModel& project, int section);

// The curves of the given lengths of section s: 51 points per curve as stored (no unit change),
// column k from (k - 1) 51, with the lengths and their labels ("L = 25.000 m"). A length
// outside 1 .. M, or a section that is not the project's, gives no curve.
struct FlemingCurves {
  std::vector<int> lengths;
  std::vector<double> settlement, load;
  std::vector<std::string> labels;

  [[nodiscard]] int count() const { return static_cast<int>(lengths.size()); }
  // The arrays in the order the axes mode gives the chart: mode 1 the settlement first (across),
  // any other the load first.
  [[nodiscard]] std::span<const double> first(int axesMode) const { return axesMode == 1 ? settlement : load; }
  [[nodiscard]] std::span<const double> second(int axesMode) const { return axesMode == 1 ? load : settlement; }
};
FlemingCurves fleming_curves(const model::ProjectModel& project, int section, std::span<const int> lengths);

// The data table of those curves: 51 rows; per curve a settlement column and a load column,
// headed by the unit text and the curve's label, the settlement written with "(F15.5)" and the
// load with "(F15.2)".
inline constexpr std::string_view kFlemingSettlementFormat = "(F15.5)";
inline constexpr std::string_view kFlemingLoadFormat = "(F15.2)";
struct FlemingTableColumn {
  std::string heading;
  std::string_view format;
  std::vector<double> values;  // 51
};
std::vector<FlemingTableColumn> fleming_table_columns(const model::ProjectModel& project, const FlemingCurves& curves);

// A cell's text: the value in the column's format, left-adjusted and trimmed.
std::string fleming_cell_text(double value, std::string_view format);

}  // namespace results_values
