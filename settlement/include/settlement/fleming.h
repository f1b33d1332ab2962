#pragma once
// Fleming's closed-form load-settlement curve of a single pile: a hyperbola for the shaft, one
// for the base, and the elastic shortening of the pile on top. SI units: m, kN, kPa; EA in kN.

#include <cstdint>
#include <span>

namespace settlement {

// Points of the curve the analysis run asks for.
inline constexpr int kFlemingPoints = 50;

// c of the rigid-body settlement steps s = c e^(4i/N) - c, that is 0.05 / (e^4 - 1); kept as
// this literal, which the run-time quotient can miss by one unit in the last place.
inline constexpr double kFlemingStepScale = 0.0009328680181887026;
// The base hyperbola's 0.6 of PILEFLEMINGFUNDARA is the single-precision value.
inline constexpr double kFlemingBaseFactor = 0.6000000238418579;
static_assert(kFlemingBaseFactor == static_cast<double>(0.6f));
// FUNDARASETTLEFLEMING spaces its loads up to this single-precision 0.95 of Us + Ub.
inline constexpr double kFlemingLoadFraction = 0.949999988079071;
static_assert(kFlemingLoadFraction == static_cast<double>(0.95f));

// Statuses of FUNDARASETTLEFLEMING.
inline constexpr std::int32_t kFlemingFound = 100;
inline constexpr std::int32_t kFlemingOutsideCurve = 101;

// PILEFLEMINGFUNDARA: the displacement-controlled curve. For i = 1..N the rigid-body settlement
// steps from near 0 to 0.05 m; point i gets the total settlement (rigid body plus elastic
// shortening, m) and the head load (kN). A head load below zero means tension: the base takes
// no load and the loads come back negated, the settlements positive. Both outputs are cleared
// first; points beyond either span are not written.
void PILEFLEMINGFUNDARA(double D, double EA, double L1, double L0, std::int32_t N, double Ms,
                        double Ke, double Eb, double Ub, double Us, std::span<double> settlement,
                        std::span<double> load, double head_load);

// Arguments 1 to 15 of FUNDARASETTLEFLEMING.
struct FlemingLoadInput {
  std::int32_t points = 0;           // N, the points of the curve (at least 2)
  double Ms = 0.0;                   // shaft flexibility factor
  double Ke = 0.0;                   // effective column length factor
  double Eb = 0.0;                   // modulus of the soil below the base (kPa)
  double D = 0.0;                    // pile diameter (m)
  double L = 0.0;                    // pile length (m)
  double Ec = 0.0;                   // Young's modulus of the pile (kPa); EA = pi D^2 Ec / 4
  double Us = 0.0;                   // ultimate shaft resistance (kN)
  double Ub = 0.0;                   // ultimate base resistance (kN)
  double deducted_force = 0.0;       // subtracted from the applied load unless compression
  std::int32_t layer_count = 0;
  std::span<const std::int32_t> layer_flags;  // 1: the layer's thickness counts into L0
  std::int32_t load_direction = 1;   // 1 compression
  std::span<const double> layer_thickness;    // m
  double applied_load = 0.0;         // kN
};

// Outputs 18 and 19 of FUNDARASETTLEFLEMING.
struct FlemingLookup {
  double settlement = 0.0;  // m, under the applied load
  std::int32_t status = 0;  // kFlemingFound, kFlemingOutsideCurve, or 0 with fewer than 2 points
};

// FUNDARASETTLEFLEMING: the load-controlled curve, loads from 0 to 0.95 (Us + Ub) in N - 1 equal
// steps (outputs: head loads kN, settlements m, point 0 first), and the settlement under the
// applied load read off it. Fewer than 2 points give cleared outputs and status 0.
[[nodiscard]] FlemingLookup FUNDARASETTLEFLEMING(const FlemingLoadInput& input,
                                                 std::span<double> load,
                                                 std::span<double> settlement);

}  // namespace settlement
