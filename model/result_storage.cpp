/*
 * Puts calculated results into the project's result tables, converting SI numbers to the units the
 * project is set to. Each function first checks its section, length, step or node number and
 * returns without writing when one is out of range. Numbers are then divided by the factor that
 * result_unit gives for their quantity, singly through to_project_units or as whole curves through
 * store_row. The tables count from 1 and the incoming spans from 0, and points beyond those
 * supplied keep what the table already held.
 */
#include "model/result_storage.h"

#include <algorithm>
#include <cstddef>

#include "model/records_project.h"
#include "model/unit_constants.h"

namespace model {

namespace {

// Both ends are allowed: slot 0 is refused because the tables are used from 1.
bool in_range(int value, int last) { return value >= 1 && value <= last; }

// How many points of a pair of spans fit a table of `room` points.
int point_count(std::span<const double> a, std::span<const double> b, int room) {
  // The minimum is taken in size_t, so a very long span is cut to the room before the narrowing to
  // int.
  return static_cast<int>(std::min({a.size(), b.size(), static_cast<std::size_t>(room)}));
}
int point_count(std::span<const double> a, int room) { return point_count(a, a, room); }

// `unit` is the SI size of one project unit, hence the division. The row needs slots 1..count;
// values[0] goes to row[1].
template <typename Row>
void store_row(Row& row, std::span<const double> values, int count, double unit) {
  for (int p = 1; p <= count; ++p) row[p] = values[static_cast<std::size_t>(p - 1)] / unit;
}

// Read afresh at each store, so numbers already in the tables are not converted again if the flag
// changes later.
std::int32_t unit_system(const ProjectModel& project) { return project.ANALYSISOPTIONS.UNITFLAG; }

}  // namespace

// Gives the SI amount in one project unit, 1.0 for any system but English. With 0.3048 m to the
// foot, a length of 3.048 m is stored as 10 ft.
double result_unit(std::int32_t system, ResultQuantity quantity) {
  if (system != kUnitsEnglish) return 1.0;
  switch (quantity) {
    case ResultQuantity::length: return UnitConstants::m_per_ft;
    case ResultQuantity::stress: return UnitConstants::kpa_per_psf;
    case ResultQuantity::force: return UnitConstants::kn_per_kip;
  }
  return 1.0;
}

double to_project_units(std::int32_t system, ResultQuantity quantity, double value_in_si) {
  return value_in_si / result_unit(system, quantity);
}

// The status is a code and is stored unconverted, beside the load and settlement of the same step.
void store_load_step(ProjectModel& project, int section, int length, int step, double load,
                     double settlement, std::int32_t status) {
  if (!in_range(section, kMaxSections) || !in_range(length, kMaxPileLengths) ||
      !in_range(step, kMaxLoadSteps))
    return;
  const std::int32_t system = unit_system(project);
  auto& r = project.AXIALFORCEDISTRIBUTIONRESULTS;
  r.step_load[section][length][step] = to_project_units(system, ResultQuantity::force, load);
  r.step_settlement[section][length][step] =
      to_project_units(system, ResultQuantity::length, settlement);
  r.step_status[section][length][step] = status;
}

// Zeroes the status of each step of one length in all sections. The loads and settlements of those
// steps stay, so only the status tells that they have been cleared.
void clear_step_status(ProjectModel& project, int length) {
  if (!in_range(length, kMaxPileLengths)) return;
  for (int s = 1; s <= kMaxSections; ++s)
    project.AXIALFORCEDISTRIBUTIONRESULTS.step_status[s][length].fill(0);
}

void store_load_transfer_curve(ProjectModel& project, int section, int length,
                               std::span<const double> head_force,
                               std::span<const double> head_settlement) {
  if (!in_range(section, kMaxSections) || !in_range(length, kMaxPileLengths)) return;
  const std::int32_t system = unit_system(project);
  // One count for both rows keeps force and settlement paired: 5 forces with 3 settlements store 3
  // points.
  const int count = point_count(head_force, head_settlement, kLoadTransferPoints);
  auto& r = project.LOADTRANSFERSETTLEMENTRESULTS;
  store_row(r.head_force[section][length], head_force, count,
            result_unit(system, ResultQuantity::force));
  store_row(r.head_settlement[section][length], head_settlement, count,
            result_unit(system, ResultQuantity::length));
}

void store_distribution(ProjectModel& project, int section, int length,
                        std::span<const double> force, std::span<const double> displacement,
                        std::span<const double> mobilised_shaft) {
  // This table has its own limit on lengths, kDistributionLengths, instead of the kMaxPileLengths
  // used for the load steps.
  if (!in_range(section, kMaxSections) || !in_range(length, kDistributionLengths)) return;
  const std::int32_t system = unit_system(project);
  auto& r = project.AXIALFORCEDISTRIBUTIONRESULTS;
  // Each of the three rows is cut to its own span, so a shorter one does not shorten the others.
  store_row(r.force[section][length], force, point_count(force, kMaxNodes),
            result_unit(system, ResultQuantity::force));
  store_row(r.displacement[section][length], displacement, point_count(displacement, kMaxNodes),
            result_unit(system, ResultQuantity::length));
  store_row(r.mobilised_shaft[section][length], mobilised_shaft,
            point_count(mobilised_shaft, kMaxNodes),
            result_unit(system, ResultQuantity::stress));
}

void store_fleming_curve(ProjectModel& project, int section, int length,
                         std::span<const double> load, std::span<const double> settlement) {
  if (!in_range(section, kMaxSections) || !in_range(length, kMaxPileLengths)) return;
  const std::int32_t system = unit_system(project);
  const int count = point_count(load, settlement, kCurveTablePoints);
  auto& r = project.FLEMINGSETTLEMENTRESULTS;
  store_row(r.load[section][length], load, count, result_unit(system, ResultQuantity::force));
  store_row(r.settlement[section][length], settlement, count,
            result_unit(system, ResultQuantity::length));
}

namespace {

// Shared by the t-z and q-z tables. `project` supplies only the unit flag, and `data` is the table
// written. Resistance is converted as a stress, not as a force.
void store_curve(ProjectModel& project, CurveData& data, int section, int node,
                 std::span<const double> displacement, std::span<const double> resistance) {
  if (!in_range(section, kMaxSections) || !in_range(node, kMaxNodes)) return;
  const std::int32_t system = unit_system(project);
  const int count = point_count(displacement, resistance, kCurveTablePoints);
  store_row(data.displacement[section][node], displacement, count,
            result_unit(system, ResultQuantity::length));
  store_row(data.resistance[section][node], resistance, count,
            result_unit(system, ResultQuantity::stress));
}

}  // namespace

void store_tz_curve(ProjectModel& project, int section, int node,
                    std::span<const double> displacement, std::span<const double> resistance) {
  store_curve(project, project.TZCURVEDATA, section, node, displacement, resistance);
}

void store_qz_curve(ProjectModel& project, int section, int node,
                    std::span<const double> displacement, std::span<const double> resistance) {
  store_curve(project, project.QZCURVEDATA, section, node, displacement, resistance);
}

// The caller names the quantity, since the table itself does not record which unit its numbers are
// in; a wrong one scales the value wrongly in English units only.
void store_node_value(ProjectModel& project, NodeValues& table, ResultQuantity quantity,
                      int section, int node, double value_in_si) {
  if (!in_range(section, kMaxSections) || !in_range(node, kMaxNodes)) return;
  table[section][node] = to_project_units(unit_system(project), quantity, value_in_si);
}

void store_node_text(NodeTextTable& table, int section, int node, std::string_view text) {
  if (!in_range(section, kMaxSections) || !in_range(node, kMaxNodes)) return;
  node_text(table, section, node).assign(text);
}

}  // namespace model
