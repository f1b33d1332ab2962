#pragma once
// The t-z and q-z curve tables of the result views: the curves the load-transfer method uses,
// tabulated at 51 displacements for each listed node so that the views need not evaluate the
// models again. Node data are those of the node itself (layer of the node), not element means.
// Node arrays are 1-based, node 1 at the pile head; SI units (m, kPa). The records are large:
// keep them on the heap.

#include <cstdint>

#include "model/limits.h"
#include "model/tables.h"
#include "settlement/curve_models.h"

namespace settlement {

inline constexpr int kCurveGridPoints = model::kCurvePointsUsed;  // 51: grid j = 0..50 at p = j + 1

using NodeInts = model::Array<std::int32_t, model::kMaxNodes>;
using NodeReals = model::Array<double, model::kMaxNodes>;
using NodeCurvePoints = model::Table2<double, model::kMaxNodes, kUserCurvePoints>;  // [node][point]
using CurveRow = model::Array<double, kCurveGridPoints>;                           // [p]
using CurveRows = model::Table2<double, model::kMaxNodes, kCurveGridPoints>;        // [row][p]

// Arguments 1 to 23 of CALCULATEZDISPTUNIT.
struct CurveTableInputs {
  std::int32_t n = 0;                  // 1: pile elements; nodes 1..n + 1
  NodeInts material_model_number;      // 2: MATERIALMODELNUMBER at the node
  double shaft_diameter = 0.0;         // 3: Ds (m), perimeter / pi of the section
  double base_diameter = 0.0;          // 4: Db (m), sqrt(4 base area / pi)
  NodeReals qmax;                      // 5: unit base resistance (kPa)
  NodeReals tmax;                      // 6: ultimate unit shaft resistance (kPa)
                                       // 7, 8: not read
  NodeInts nodes;                      // 9: node numbers to tabulate, entries 1..node_count
  std::int32_t node_count = 0;         // 10
  NodeInts tz_points;                  // 11: user T-Z point count
  NodeCurvePoints tz_ratio;            // 12: user T-Z y values, t/tmax
  NodeCurvePoints tz_disp;             // 13: user T-Z x values, z/D
  NodeInts tz_model;                   // 14: TZMODELINDEX
  NodeInts qz_model;                   // 15: QZMODELINDEX
  NodeReals tz_modulus;                // 16: Ef (kPa/m) or Em (kPa)
  NodeReals residual_ratio;            // 17: API residual ratio
  NodeReals qz_modulus;                // 18: E (kPa)
  NodeReals qz_poisson;                // 19
  NodeReals qz_eps50;                  // 20
  NodeInts qz_points;                  // 21: user Q-Z point count
  NodeCurvePoints qz_ratio;            // 22: user Q-Z y values, q/qmax
  NodeCurvePoints qz_disp;             // 23: user Q-Z x values, z/D
};

// Arguments 24 to 27: row r belongs to the r-th listed node.
struct CurveTableOutputs {
  CurveRows tz_displacement;  // 24, m
  CurveRows tz_resistance;    // 25, kPa
  CurveRows qz_displacement;  // 26, m
  CurveRows qz_resistance;    // 27, kPa
};

// CALCULATEZDISPTUNIT: clears rows 1..node_count of every output and tabulates both curves of
// each listed node. Entries outside 1..n + 1 are skipped (their rows stay cleared); a count
// above 501 counts as 501, a count below 1 leaves the outputs untouched.
void CALCULATEZDISPTUNIT(const CurveTableInputs& in, CurveTableOutputs& out) noexcept;

// CALCULATETZCURVESFORSELECTEDNODES: the t-z rows of the listed nodes, the displacement grid
// chosen by the node's material model number. diameters holds D per node (the caller: Ds).
void CALCULATETZCURVESFORSELECTEDNODES(const CurveTableInputs& in, const NodeReals& diameters,
                                       CurveRows& displacement, CurveRows& resistance) noexcept;

// CALCULATEQWCURVES: one q-z curve on the grid 0.004 j D, j = 0..50 (to 20 % of the base
// diameter args.diameter); user x values already scaled.
void CALCULATEQWCURVES(const QzModelArgs& args, CurveRow& displacement,
                       CurveRow& resistance) noexcept;

}  // namespace settlement
