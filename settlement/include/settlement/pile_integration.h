#pragma once
// The element integration of the load-transfer method: for one displacement of the pile toe,
// the force and settlement at the pile head, walking up from the toe element by element. SI
// units: m, kN, kPa; EA in kN.

#include <array>
#include <cstdint>
#include <span>

#include "settlement/curve_models.h"

namespace settlement {

// Points of a user T-Z or Q-Z curve as the node arrays hold them (x as z/D).
using CurvePoints = std::array<double, kUserCurvePoints>;

// Arguments 1 to 31 of CALCULATEPILEHEADFORCEFUNDARA: one pile length of n elements between
// n + 1 nodes, node 0 the pile head and node n the toe; element k runs from node k - 1 down to
// node k. Every node array holds n + 1 entries. Layer data are read for element k at its upper
// node k - 1. Arguments 15 and 16 are not read and have no field.
struct PileDescription {
  std::int32_t n = 0;                              // 1: number of elements
  std::span<const std::int32_t> material_model;    // 2: MATERIALMODELNUMBER
  std::span<const double> diameter;                // 3: m; scales the user curves' z/D
  std::span<const double> unit_base;               // 4: qmax (kPa); only the toe's is read
  std::span<const double> unit_shaft;              // 5: ultimate unit shaft resistance (kPa)
  double dimension1 = 0.0;                         // 6-9: section dimensions
  double dimension2 = 0.0;
  double dimension3 = 0.0;
  double dimension4 = 0.0;
  double perimeter = 0.0;                          // 10: shaft perimeter P (m)
  std::int32_t section_type = 0;                   // 11: PILESECTIONTYPE
  std::int32_t plugged = 1;                        // 12: 0 for an unplugged open-ended pipe
  double shaft_reduction = 0.0;                    // 13: internal shaft reduction factor
  std::span<const double> ea;                      // 14: axial stiffness EA (kN)
  std::span<const double> depth;                   // 17: node depth (m)
  double base_area = 0.0;                          // 18: A (m^2)
  std::span<const std::int32_t> tz_points;         // 19: user T-Z point count
  std::span<const CurvePoints> tz_y;               // 20: t/tmax
  std::span<const CurvePoints> tz_x;               // 21: z/D
  std::span<const std::int32_t> tz_model;          // 22: TZMODELINDEX
  std::span<const std::int32_t> qz_model;          // 23: QZMODELINDEX
  std::span<const double> tz_stiffness;            // 24: Ef (kPa/m) or Em (kPa)
  std::span<const double> residual_ratio;          // 25: API residual ratio
  std::span<const double> modulus;                 // 26: Young's modulus E (kPa)
  std::span<const double> poisson;                 // 27: Poisson's ratio
  std::span<const double> eps50;                   // 28
  std::span<const std::int32_t> qz_points;         // 29: user Q-Z point count
  std::span<const CurvePoints> qz_y;               // 30: q/qmax
  std::span<const CurvePoints> qz_x;               // 31: z/D
};

// True when the description has at least one element and every node array n + 1 entries.
[[nodiscard]] bool pile_fits(const PileDescription& pile);

// Outputs 33 to 37 of CALCULATEPILEHEADFORCEFUNDARA. The profiles are the caller's arrays of
// n + 1 entries, node 0 first.
struct PileHeadResult {
  double head_displacement = 0.0;     // 33: m
  double head_force = 0.0;            // 34: kN
  std::span<double> force;            // 35: axial force (kN); entry n is the base force
  std::span<double> displacement;     // 36: m
  std::span<double> mobilised_shaft;  // 37: mobilised unit shaft resistance (kPa)
};

// CALCULATEPILEHEADFORCEFUNDARA: head displacement and force, and the profiles along the pile,
// for a toe displacement (m; below 0 taken as 0). Everything is cleared first; a description
// that does not fit (pile_fits) or profiles shorter than n + 1 leave it cleared.
void CALCULATEPILEHEADFORCEFUNDARA(const PileDescription& pile, double toe_displacement,
                                   PileHeadResult& result);

}  // namespace settlement
