/*
 * Reads the stored axial force distribution results and shapes them into labelled curves against
 * depth. qualifying_lengths finds the solved pile lengths, and distribution_curves turns a list of
 * lengths into columns, taking each point from distribution_value and each name from
 * distribution_label. Sections, lengths and nodes count from 1, while the output vectors count
 * from 0.
 */
#include "results_values/distribution_values.h"

#include <algorithm>
#include <cmath>

#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results_values {
namespace {

int length_count(const model::ProjectModel& project) {
  return std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
}

bool in_range(int value, int first, int last) { return value >= first && value <= last; }

// A divisor within kSmallDivisor of zero yields 0 instead of a huge or infinite ratio; a NaN
// divisor fails the test and gives NaN.
double quotient(double t, double divisor) { return std::fabs(divisor) <= kSmallDivisor ? 0.0 : t / divisor; }

}  // namespace

bool distribution_length_solved(const model::ProjectModel& project, int section, int length) {
  const int steps = project.PILEHEADLOAD.LOADINCREMENTS;
  if (!in_range(section, 1, model::kMaxSections) || !in_range(length, 1, length_count(project)) ||
      !in_range(steps, 1, model::kMaxLoadSteps)) {
    return false;
  }
  // The status of the last load step alone decides. steps had to be bounded above because it
  // indexes the table here.
  return project.AXIALFORCEDISTRIBUTIONRESULTS.step_status[section][length][steps] > 0;
}

std::vector<int> qualifying_lengths(const model::ProjectModel& project, int section) {
  std::vector<int> lengths;
  for (int m = 1; m <= length_count(project); ++m)
    if (distribution_length_solved(project, section, m)) lengths.push_back(m);
  return lengths;
}

double distribution_value(const model::ProjectModel& project, int section, int length, int node, int type) {
  // Length m has nodes 1 to m + 1. The length is held to the table size, not the project's count,
  // and whether it was solved is not checked, so that choice is the caller's.
  if (!in_range(section, 1, model::kMaxSections) || !in_range(length, 1, model::kMaxPileLengths) ||
      !in_range(node, 1, length + 1)) {
    return 0.0;
  }
  const model::AxialForceDistributionResults& r = project.AXIALFORCEDISTRIBUTIONRESULTS;
  const double t = r.mobilised_shaft[section][length][node];
  switch (type) {
    case kAxialLoadPlot: return r.force[section][length][node];
    case kSettlementPlot: return r.displacement[section][length][node];
    case kMobilisedShaftPlot: return t;
    case kShaftRatioPlot: return quotient(t, project.SHAFTRESISTANCERESULTS.unit_shaft[section][node]);
    case kSoilSpringPlot: return quotient(t, r.displacement[section][length][node]);
    default: return 0.0;
  }
}

std::string distribution_label(const model::ProjectModel& project, int length) {
  // The toe of length m is node m + 1, and its depth is the length shown: 12.5 in SI units reads L
  // = 12.500 m.
  const int toe = std::clamp(length + 1, 1, model::kMaxNodes);
  std::string field(10, ' ');
  services::IDoubleToString(project.RESULTNODETABLE.node_depth[toe], services::TextRef(field.data(), field.size()),
                            "(F10.3)");
  std::string_view number = services::trimmed(field);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  std::string label = "L = ";
  label += number;
  label += project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI ? " m" : " ft";
  return label;
}

DistributionCurves distribution_curves(const model::ProjectModel& project, int section, int type,
                                       const std::vector<int>& lengths) {
  DistributionCurves c;
  c.rows = length_count(project) + 1;
  for (const int m : lengths) {
    // Skipped lengths leave no gap, so a column is matched to its length through c.lengths, not
    // through the requested list.
    if (!in_range(m, 1, c.rows - 1)) continue;
    c.lengths.push_back(m);
    const std::size_t start = c.depth.size();
    // Columns share one row count and shorter lengths end in zeros: with 20 lengths, length 5
    // fills 6 of 21 rows. counts records the 6, which tells data from padding.
    c.depth.resize(start + static_cast<std::size_t>(c.rows), 0.0);
    c.value.resize(start + static_cast<std::size_t>(c.rows), 0.0);
    for (int i = 1; i <= m + 1; ++i) {
      c.depth[start + static_cast<std::size_t>(i - 1)] = project.RESULTNODETABLE.node_depth[i];
      c.value[start + static_cast<std::size_t>(i - 1)] = distribution_value(project, section, m, i, type);
    }
    c.counts.push_back(m + 1);
    c.labels.push_back(distribution_label(project, m));
  }
  return c;
}

}  // namespace results_values
