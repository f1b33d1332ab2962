#pragma once
// The result store of the analysis run. Values are in the project's unit system (SI: m, kPa,
// kN). Index names: section s (1..10), analysed pile length i (1..N), node n (1..N+1, node 1 at
// the pile head, node i+1 the toe of length i), load step k, curve point p.

#include <cstdint>

#include "model/tables.h"

namespace model {

struct ResultNodeTable {
  Array<double, kMaxNodes> node_depth;              // m
  Array<std::int32_t, kMaxNodes> node_model;        // MATERIALMODELNUMBER at the node
  Array<std::int32_t, kMaxNodes> node_qz_model;     // QZMODELINDEX
  Array<std::int32_t, kMaxNodes> node_tz_model;     // TZMODELINDEX
  Array<std::int32_t, kMaxNodes> node_colour;       // colour of the node's layer
};

using NodeValues = Table2<double, kMaxSections, kMaxNodes>;  // [s][n]
// Node n of section s at entry 500 (s - 1) + n; node 501 at 5000 + s (see node_text()).
using NodeTextTable = Array<Text<kCalcTextLength>, kNodeTextEntries>;

struct ShaftResistanceResults {
  NodeValues unit_shaft;  // kPa, ultimate unit shaft resistance
  NodeTextTable calc_text;
};

struct EndBearingResults {
  NodeValues unit_base_plugged;    // kPa, on the gross base area, toe at node n
  NodeValues unit_base_unplugged;  // kPa, on the net section area
  NodeTextTable calc_text;
};

// Node n stands for the pile whose toe is at node n.
struct AxialCapacityResults {
  NodeValues effective_stress;         // kPa
  NodeValues unit_shaft;               // kPa, copy of ShaftResistanceResults::unit_shaft
  NodeValues shaft_capacity;           // kN
  NodeValues base_capacity_plugged;    // kN, gross area, averaged over the end-bearing zone
  NodeValues base_capacity_copy;       // kN, same values as base_capacity_plugged
  NodeValues base_capacity_unplugged;  // kN, net area, averaged over the end-bearing zone
  NodeValues self_weight;              // kN
};

using StepValues = Table3<double, kMaxSections, kMaxPileLengths, kMaxLoadSteps>;  // [s][i][k]
using Distribution = Table3<double, kMaxSections, kDistributionLengths, kMaxNodes>;  // [s][i][n]

struct AxialForceDistributionResults {
  StepValues step_load;        // kN
  StepValues step_settlement;  // m
  Table3<std::int32_t, kMaxSections, kMaxPileLengths, kMaxLoadSteps> step_status;  // 400 or 0
  Distribution force;            // kN, under the full head load
  Distribution displacement;     // m
  Distribution mobilised_shaft;  // kPa
};

struct LoadTransferSettlementResults {  // [s][i][p], p 1..51
  Table3<double, kMaxSections, kMaxPileLengths, kLoadTransferPoints> head_force;       // kN
  Table3<double, kMaxSections, kMaxPileLengths, kLoadTransferPoints> head_settlement;  // m
};

struct FlemingSettlementResults {  // [s][i][p], p 1..50 used
  Table3<double, kMaxSections, kMaxPileLengths, kCurveTablePoints> load;        // kN
  Table3<double, kMaxSections, kMaxPileLengths, kCurveTablePoints> settlement;  // m
};

// TZCURVEDATA and QZCURVEDATA, [s][n][p], p 1..51 used.
struct CurveData {
  Table3<double, kMaxSections, kMaxNodes, kCurveTablePoints> displacement;  // m
  Table3<double, kMaxSections, kMaxNodes, kCurveTablePoints> resistance;    // kPa
};

// The LCPC pair of the section the run is working on: after a run, that of the last section
// analysed; a version 2.4 file sets it from its single pair. A new project leaves it alone.
struct CurrentLcpcCategories {
  std::int32_t category;  // friction category for alpha, list index from 1
  std::int32_t group;     // bearing group for kc, list index from 1
};

// The capacity summary of the older single-pile run, by pile length: entry i + 1 stands for
// the pile whose toe is at node i + 1, entry n + 1 for the longest. Kept for that run's views;
// never saved. Whether it holds results is PILEINFO.PROFILEWITHRESULTS.
inline constexpr int kSummaryColumns = 7;
inline constexpr int kSummaryColumnRoom = 504;  // entries 1 to 501 used
inline constexpr int kSummaryShaft = 1;         // total ultimate shaft resistance Fs, kN (tons)
inline constexpr int kSummaryBase = 2;          // ultimate base resistance Fb, kN (tons)
inline constexpr int kSummarySelfWeight = 7;    // pile self weight down to the toe, kN (tons)

struct CapacitySummaryResults {
  Table2<double, kSummaryColumns, kSummaryColumnRoom> column;  // [column][entry]; 3 to 6 unused
  Array<double, kMaxNodes> unit_shaft;  // ultimate unit shaft resistance fs, kPa (psf)
  double pile_top_settlement;           // m (ft); nothing sets it
};

}  // namespace model
