/*
 * Turns the stored Fleming settlement results into load-settlement curves and then into table
 * columns with headings and number formats. fleming_curves appends the curves of the accepted
 * lengths to flat settlement and load vectors, and fleming_table_columns cuts those vectors back
 * into one pair of columns per curve. Both depend on the same fixed number of points per curve.
 */
#include "results_values/fleming_values.h"

#include <algorithm>

#include "results_values/distribution_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results_values {
namespace {

// M as the result tables can hold it; 0 when they cannot.
int analysed_lengths(const model::ProjectModel& project) {
  const int m = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  // A count outside the table gives 0 instead of being clamped, so no length is offered or drawn
  // from such a project.
  return m >= 1 && m <= model::kMaxPileLengths ? m : 0;
}

}  // namespace

std::vector<int> fleming_offered_lengths(const model::ProjectModel& project) {
  std::vector<int> lengths;
  const int m = analysed_lengths(project);
  for (int length = 1; length <= m; ++length)
    if (project.SETTLEMENTPILELENGTHS.SELECTED[length] > 0) lengths.push_back(length);
  return lengths;
}

bool fleming_section_valid(const model::ProjectModel& project, int section) {
  // The clamp keeps an accepted section inside the result tables even when the project's section
  // count is larger than they hold.
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  return section >= 1 && section <= sections;
}

FlemingCurves fleming_curves(const model::ProjectModel& project, int section, std::span<const int> lengths) {
  FlemingCurves curves;
  if (!fleming_section_valid(project, section)) return curves;
  const int m = analysed_lengths(project);
  const model::FlemingSettlementResults& stored = project.FLEMINGSETTLEMENTRESULTS;
  for (const int length : lengths) {
    if (length < 1 || length > m) continue;
    curves.lengths.push_back(length);
    // Each curve opens with an added point at zero load and zero settlement, ahead of the stored
    // ones. kFlemingPoints must therefore equal kFlemingStoredPoints + 1, or the slices in
    // fleming_table_columns drift into neighbouring curves.
    curves.settlement.push_back(0.0);
    curves.load.push_back(0.0);
    for (int p = 1; p <= kFlemingStoredPoints; ++p) {
      curves.settlement.push_back(stored.settlement[section][length][p]);
      curves.load.push_back(stored.load[section][length][p]);
    }
    curves.labels.push_back(distribution_label(project, length));
  }
  return curves;
}

std::vector<FlemingTableColumn> fleming_table_columns(const model::ProjectModel& project,
                                                      const FlemingCurves& curves) {
  // The unit flag changes the headings only; the values pass through unconverted.
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  std::vector<FlemingTableColumn> columns;
  for (int k = 0; k < curves.count(); ++k) {
    const auto start = static_cast<std::ptrdiff_t>(k) * kFlemingPoints;
    const std::string& label = curves.labels[static_cast<std::size_t>(k)];
    FlemingTableColumn settlement{std::string(si ? "Settlement (m) - " : "Settlement (ft) - ") + label,
                                  kFlemingSettlementFormat,
                                  {curves.settlement.begin() + start, curves.settlement.begin() + start + kFlemingPoints}};
    FlemingTableColumn load{std::string(si ? "Axial Load (kN) - " : "Axial Load (kip) - ") + label,
                            kFlemingLoadFormat,
                            {curves.load.begin() + start, curves.load.begin() + start + kFlemingPoints}};
    // Curve k lands in columns 2k and 2k + 1, settlement before load, so the third curve (k = 2)
    // takes columns 4 and 5.
    columns.push_back(std::move(settlement));
    columns.push_back(std::move(load));
  }
  return columns;
}

std::string fleming_cell_text(double value, std::string_view format) {
  // The number is written into this 15-character field, so the format's width must not exceed 15;
  // the padding is then stripped from the text.
  std::string field(15, ' ');
  services::IDoubleToString(value, services::TextRef(field.data(), field.size()), format);
  std::string_view text = services::trimmed(field);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

}  // namespace results_values
