/*
 * Builds the results table of one pile section as plain data: column labels, a row of numbers per
 * pile length node and a colour per row. output_grid takes the labels from the name tables here
 * and the values from the standard's quantity table, so both must list the same quantities in the
 * same order. Nothing is drawn here; grid_cell_text and cells turn the numbers into text with the
 * grid's own number format.
 */
#include "results/output_grid.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "model/limits.h"
#include "model/records_project.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results {
namespace {

namespace rv = results_values;

// The short names of the value columns 2 .. k - 1 of each standard; column 1 is the depth and
// column k the effective vertical stress. Columns 2 and 3 are stresses, the rest forces.
constexpr std::array<std::string_view, 10> kWorkingLoadNames = {
    "ULS fs", "ULS fb", "ULS Qs", "ULS Qb", "Qult", "Qa1", "Qa2", "Qa", "Qt-ult", "Qta"};
constexpr std::array<std::string_view, 10> kAashtoNames = {
    "qs", "qb", "Rsn", "Rbn", "Rn", "Rsr", "Rbr", "Rr", "Rtn", "Rtr"};
constexpr std::array<std::string_view, 10> kAs2159Names = {
    "fs", "fb", "Qs", "Qb", "Rd,ug", "Qs,g", "Qb,g", "Rd,g", "Rt,ug", "Rt,g"};
constexpr std::array<std::string_view, 11> kEurocodeUkNames = {
    "qsk", "qbk", "Rsk", "Rbk", "Rk", "Rd1", "Rd2", "Rd", "Rtk", "Rtd1", "Rtd2"};
constexpr std::array<std::string_view, 10> kEurocodeNames = {
    "qsk", "qbk", "Rsk", "Rbk", "Rk", "Rsd", "Rbd", "Rd", "Rtk", "Rtd"};

// Above this number column_labels gives the depth column alone.
constexpr std::int32_t kLastStandard = 7;

// Standards 4, 6 and 7 share the default names, as does a number below 1.
std::span<const std::string_view> value_names(std::int32_t standard) {
  switch (standard) {
    case 1: return kWorkingLoadNames;
    case 2: return kAashtoNames;
    case 3: return kEurocodeUkNames;
    case 5: return kAs2159Names;
    default: return kEurocodeNames;
  }
}

std::string with_unit(std::string_view name, std::string_view unit) {
  std::string label(name);
  label.append(" (").append(unit).append(")");
  return label;
}

// The number keeps its I3 padding inside the label: section 3 gives "Pile No " followed by two
// blanks and the 3.
std::string row_label_column(std::int32_t section) {
  std::array<char, 3> number{};
  services::IntegerToString(section, services::TextRef(number.data(), number.size()), "(I3)");
  std::string label = "Pile No ";
  label.append(number.data(), number.size());
  return std::string(services::trimmed(label));
}

// Labels 0 .. k: the standard's table in SI or English units; the depth column alone for a
// standard beyond the last.
std::vector<std::string> column_labels(std::int32_t standard, bool si, std::int32_t section) {
  // Label 0 belongs to the row-label column, so label c heads value column c, whose number is at
  // index c - 1 of a row.
  std::vector<std::string> labels{row_label_column(section), si ? "Depth (m)" : "Depth (ft)"};
  if (standard > kLastStandard) return labels;
  const std::span<const std::string_view> names = value_names(standard);
  for (std::size_t c = 0; c < names.size(); ++c) {
    // The first two names are the unit shaft and base resistances; the others are forces.
    const bool stress = c < 2;
    const std::string_view unit = stress ? (si ? "kPa" : "psf") : (si ? "kN" : "kip");
    labels.push_back(with_unit(names[c], unit));
  }
  // The stress unit of the last column is written in lower case in SI.
  labels.push_back(si ? "SigmaV' (kpa)" : "SigmaV' (psf)");
  return labels;
}

// Clamped so that a stored count outside the table's range cannot lead to an index beyond it.
int section_count(const model::ProjectModel& project) {
  return std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

}  // namespace

// Gives 1 for a selection out of range, and also when there are no sections, so a caller must
// check the count before using the result as an index.
std::int32_t selected_section(const model::ProjectModel& project) {
  const std::int32_t section = project.RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION;
  return section >= 1 && section <= section_count(project) ? section : 1;
}

std::string grid_cell_text(double value) {
  std::array<char, 13> field{};
  services::IDoubleToString(value, services::TextRef(field.data(), field.size()), kGridCellFormat);
  const std::string_view text(field.data(), field.size());
  const std::size_t first = text.find_first_not_of(' ');
  // A field of blanks only becomes an empty cell text.
  if (first == std::string_view::npos) return {};
  return std::string(services::trimmed(text.substr(first)));
}

// One line per row with the depth first; the labels and row colours are not included.
std::vector<std::vector<std::string>> OutputGrid::cells() const {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(values.size());
  for (const std::vector<double>& row : values) {
    std::vector<std::string>& line = texts.emplace_back();
    line.reserve(row.size());
    for (const double v : row) line.push_back(grid_cell_text(v));
  }
  return texts;
}

OutputGrid output_grid(const model::ProjectModel& project, std::int32_t section) {
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  const int count = section_count(project);
  // The same fallback as selected_section, for callers that pass a section of their own.
  if (section < 1 || section > count) section = 1;

  OutputGrid grid;
  grid.labels = column_labels(standard, si, section);
  // Without sections the grid still has its labels, but no rows.
  if (count == 0) return grid;

  // n is the number of steps, so the table has n + 1 rows; a count of 0 or less leaves one row.
  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
  const double length = project.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  // The columns after the depth are the standard's quantities in their item order.
  std::vector<rv::PreparedQuantity> quantities;
  // A standard without a group gets rows holding the depth alone, to match its labels.
  if (const auto group = rv::standard_group(standard)) {
    for (const rv::Quantity& q : rv::quantity_table(*group))
      quantities.push_back(rv::prepare(q, project.DESIGNFACTORS));
  }
  // Gathered once for the section; the loop below only picks out single nodes.
  const rv::SectionTerms terms = rv::section_terms(project, section, rv::Precision::real64);

  const auto rows = static_cast<std::size_t>(n) + 1;
  grid.values.reserve(rows);
  grid.row_colours.reserve(rows);
  for (int j = 0; j <= n; ++j) {
    std::vector<double> row;
    row.reserve(quantities.size() + 1);
    row.push_back(rv::node_depth(j, length, n));
    // Rows count from 0 and nodes from 1, so row 0 reads node 1.
    const rv::NodeTerms node = rv::terms_at(terms, j + 1);
    for (const rv::PreparedQuantity& q : quantities)
      row.push_back(rv::value_at(q, node, rv::Precision::real64));
    grid.values.push_back(std::move(row));
    // The colour names follow row numbers counted from 1: j = 0 is row 1 and takes the odd colour.
    grid.row_colours.push_back(j % 2 == 0 ? kGridOddRowColour : kGridEvenRowColour);
  }
  return grid;
}

}  // namespace results
