#pragma once
// Helpers for writing an analysis run's results into the result store: where an element of a
// result table lies in the store's flat element order (first index fastest), and storing SI
// values in the project's unit system (lengths in m or ft, stresses in kPa or psf, forces in kN
// or kip; settlements are lengths, never mm).
//
// The store helpers take the computed values in SI and convert them by the project's UNITFLAG.
// During a run the model is held in SI while UNITFLAG keeps the user's choice, so UNITFLAG is
// the unit system the results are stored in. Indices outside the tables are skipped.

#include <cstdint>
#include <span>
#include <string_view>

#include "model/project_model.h"

namespace model {

// Positions, counted from 0, of an element in the flat result tables, whose first index runs
// fastest. The node tables and the t-z and q-z curve tables of ProjectModel lie in memory in
// this order; the per-length tables are nested section first ([s][i][k]) and are addressed by
// their indices, not by these positions.
// [501 nodes][10 sections]: node n of section s.
constexpr int node_position(int node, int section) {
  return (node - 1) + kMaxNodes * (section - 1);
}
// [10 sections][500 lengths][100 steps], and the 51-point load-transfer curves with the point in
// place of the step: section s, pile length i, step (or point) k.
constexpr int step_position(int section, int length, int step) {
  return (section - 1) + kMaxSections * (length - 1) + kMaxSections * kMaxPileLengths * (step - 1);
}
// [10 sections][501 lengths][501 nodes]: section s, pile length i, node n.
constexpr int distribution_position(int section, int length, int node) {
  return (section - 1) + kMaxSections * (length - 1) + kMaxSections * kDistributionLengths * (node - 1);
}
// [100 points][501 nodes][10 sections]: point p of the curve at node n of section s.
constexpr int curve_position(int point, int node, int section) {
  return (point - 1) + kCurveTablePoints * (node - 1) + kCurveTablePoints * kMaxNodes * (section - 1);
}

// What a stored value measures, for its conversion.
enum class ResultQuantity { length, stress, force };

// The SI value of one unit of the quantity in the unit system: 0.3048 m per ft, 0.04788... kPa
// per psf, 4.448... kN per kip in English units (UNITFLAG 2); 1 in SI and for any other code.
double result_unit(std::int32_t unit_system, ResultQuantity quantity);

// An SI value as the unit system stores it: divided by result_unit().
double to_project_units(std::int32_t unit_system, ResultQuantity quantity, double value_in_si);

// One load step of the load-transfer settlement of pile length i (1..500) in section s (1..10),
// step k (1..100): head load (kN), head settlement (m) and the solver's status.
void store_load_step(ProjectModel& project, int section, int length, int step, double load,
                     double settlement, std::int32_t status);

// The step status of every section and every step of pile length i: 0, for a length that is not
// selected for settlement.
void clear_step_status(ProjectModel& project, int length);

// The load-transfer curve of pile length i: head force (kN) and head settlement (m) at up to 51
// points, point 1 first.
void store_load_transfer_curve(ProjectModel& project, int section, int length,
                               std::span<const double> head_force,
                               std::span<const double> head_settlement);

// The profiles of pile length i under the full head load at nodes 1..i+1 (as many as the spans
// hold, at most 501): axial force (kN), displacement (m), mobilised unit shaft resistance (kPa).
void store_distribution(ProjectModel& project, int section, int length,
                        std::span<const double> force, std::span<const double> displacement,
                        std::span<const double> mobilised_shaft);

// Fleming's curve of pile length i: head load (kN) and settlement (m) at up to 100 points.
void store_fleming_curve(ProjectModel& project, int section, int length,
                         std::span<const double> load, std::span<const double> settlement);

// The tabulated t-z and q-z curves at node n of section s: displacements (m) and unit
// resistances (kPa) at up to 100 points.
void store_tz_curve(ProjectModel& project, int section, int node,
                    std::span<const double> displacement, std::span<const double> resistance);
void store_qz_curve(ProjectModel& project, int section, int node,
                    std::span<const double> displacement, std::span<const double> resistance);

// A per-node value of section s (1..10), node n (1..501) in a [section][node] table.
void store_node_value(ProjectModel& project, NodeValues& table, ResultQuantity quantity,
                      int section, int node, double value_in_si);

// The calculation text of node n of section s, through the node text layout of the store.
void store_node_text(NodeTextTable& table, int section, int node, std::string_view text);

}  // namespace model
