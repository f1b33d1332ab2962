#pragma once
// The values along the pile of the settlement distributions: which pile lengths of a section
// were solved at the full load, and the five plotted quantities at their nodes. The
// distributions dialog, its redraw and its table all read them here.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_model.h"

namespace results_values {

// Plot types of the distributions.
inline constexpr int kAxialLoadPlot = 1;
inline constexpr int kSettlementPlot = 2;
inline constexpr int kMobilisedShaftPlot = 3;
inline constexpr int kShaftRatioPlot = 4;
inline constexpr int kSoilSpringPlot = 5;
// Divisors this small give a quotient of 0.
inline constexpr double kSmallDivisor = 1.0e-5;

// Pile length m (1 .. N) of section s counts as solved when its solution status at the load
// step equal to the number of load increments is above 0. A section outside 1 .. 10, a length
// outside 1 .. N (N held within 0 .. 500) or a load increment count outside 1 .. 100 (a file
// may hold 0) qualifies nothing.
bool distribution_length_solved(const model::ProjectModel& project, int section, int length);
// The solved lengths of section s in increasing order.
std::vector<int> qualifying_lengths(const model::ProjectModel& project, int section);

// The value of plot type t at node i (1 .. m + 1) of pile length m of section s under the full
// load, as stored (no unit change): 1 axial force, 2 settlement, 3 mobilised shaft resistance
// t, 4 t over the node's unit shaft resistance, 5 t over the settlement z (4 and 5 are 0 where
// the divisor's magnitude is 1e-5 or less). 0 for a plot type outside 1 .. 5 or indices
// outside the tables.
double distribution_value(const model::ProjectModel& project, int section, int length, int node, int type);

// The curves handed to the distributions chart, one column per listed pile length: depth and
// value matrices of N + 1 rows (column j at j * rows), zero below a length's toe; the node
// counts m + 1; the labels "L = " with the toe depth in "(F10.3)" and " m" or " ft".
struct DistributionCurves {
  int rows = 1;  // N + 1
  std::vector<int> lengths;
  std::vector<double> depth, value;
  std::vector<int> counts;
  std::vector<std::string> labels;
};
DistributionCurves distribution_curves(const model::ProjectModel& project, int section, int type,
                                       const std::vector<int>& lengths);
// The label of pile length m: "L = 12.500 m" (English units " ft").
std::string distribution_label(const model::ProjectModel& project, int length);

}  // namespace results_values
