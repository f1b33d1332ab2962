#pragma once
// The p-y curves of the lateral soil and rock models: the lateral resistance p (kN/m) that a
// lateral displacement y (m) of a pile node mobilises, the A and B coefficient tables of the
// stiff-clay and sand models, and five parameter correlations. Pure functions on SI values
// (m, kN/m, kN/m3, kPa); no state, no allocation. A value that would come out 0/0 or infinite
// (a zero width, strength or modulus) comes out 0.

#include <cstdint>

namespace settlement_lateral {

// PYMODELCODE: the lateral model of a layer, its sixth parameter.
inline constexpr std::int32_t kPyAir = 11;
inline constexpr std::int32_t kPyWater = 12;
inline constexpr std::int32_t kPyApiSoftClay = 21;
inline constexpr std::int32_t kPySoftClay = 22;             // Matlock
inline constexpr std::int32_t kPyStiffClayNoWater = 23;     // Reese
inline constexpr std::int32_t kPyStiffClayModified = 24;    // Brown
inline constexpr std::int32_t kPyStiffClayWater = 25;       // Reese
inline constexpr std::int32_t kPyApiSand = 31;
inline constexpr std::int32_t kPySand = 32;                 // Reese
inline constexpr std::int32_t kPyLiquefiedSand = 33;
inline constexpr std::int32_t kPyWeakRock = 41;
inline constexpr std::int32_t kPyStrongRock = 42;
inline constexpr std::int32_t kPyMassiveRock = 43;
inline constexpr std::int32_t kPySofteningRock = 44;
inline constexpr std::int32_t kPyElasticPlastic = 51;
inline constexpr std::int32_t kPyElastic = 52;

// Loading type: 1 static, any other value cyclic.
inline constexpr std::int32_t kStaticLoading = 1;

// True for the sixteen codes above.
[[nodiscard]] bool is_py_code(std::int32_t code) noexcept;

// The code a layer parameter holds (stored as a real, truncated); 0, which is no model, for a
// value that is not finite or lies outside the int32 range.
[[nodiscard]] std::int32_t py_code_of(double parameter) noexcept;

// Arguments 1 to 11 of PYCALCULATION.
struct PyCurveArgs {
  std::int32_t code = 0;        // 1: PYMODELCODE
  std::int32_t loading = kStaticLoading;  // 2
  std::int32_t cycles = 0;      // 3: N
  double width = 0.0;           // 4: D (m)
  double depth = 0.0;           // 5: z (m)
  double modulus = 0.0;         // 6: k (24, 25, 31, 32), Eir (41), Em (43), E (44, 51), spring (52)
  double poisson = 0.0;         // 7: nu (44, 51)
  double ei = 0.0;              // 8: pile bending stiffness (43), kN.m2
  double pu = 0.0;              // 9: ultimate resistance (kN/m)
  double pr = 0.0;              // 10: residual resistance of cyclic 21 and 22 (kN/m)
  double reference = 0.0;       // 11: y50 (clays), yrm (41), ya (42), m
};

// PYCALCULATION: p (kN/m) at displacement y (m); only |y| counts. A code outside the sixteen
// leaves p unchanged (callers start it at 0).
void PYCALCULATION(const PyCurveArgs& args, double y, double& p) noexcept;

// The coefficients at x = z/D, interpolated on their tables by the quadratic through three
// table points; the last value from the last sample point on. For x < 0 nothing is written;
// an x that is not a number (z = D = 0) gives 0.
void CALCULATECLAYREESEASC(double width, double depth, std::int32_t loading, double& a) noexcept;
void CALCULATESANDREESEASC(double width, double depth, std::int32_t loading, double& a) noexcept;
void CALCULATESANDREESEBSC(double width, double depth, std::int32_t loading, double& b) noexcept;

// Parameter correlations.
void KIMODULUSROCK(double qu_mpa, double& modulus_kpa) noexcept;
void JPYPROPCLAY(double su, double& j) noexcept;
void E50PYPROPCLAY(double su, double& eps50) noexcept;
void KIMODULUSCLAY(double su, std::int32_t flag, double& k) noexcept;
// flag 1 below the water table, 0 above; any other flag leaves k unchanged.
void KIMODULUSSAND(double phi_degrees, std::int32_t flag, double& k) noexcept;

}  // namespace settlement_lateral
