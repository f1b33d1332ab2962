#pragma once
// The two lateral tools' input records with their start values. They live for the whole run of
// the program, apart from the project: kN, m, kPa and degrees whatever its unit system.

#include <cstdint>

namespace tools_calc {

// Design standard codes of both tools.
inline constexpr std::int32_t kWorkingLoad = 1;
inline constexpr std::int32_t kLimitStateAashto = 2;
inline constexpr std::int32_t kLimitStateAs2159 = 3;

// Short-pile method codes; the dialog's list offers the first two only.
inline constexpr std::int32_t kBromsCohesionless = 1;
inline constexpr std::int32_t kBromsCohesive = 2;
inline constexpr std::int32_t kGeoguideRock = 3;

struct ShortPileInput {
  double bending_moment = 100.0;   // BM, kN.m
  double horizontal_force = 100.0; // H, kN
  double factor = 3.0;             // below 1 a reduction factor, else a factor of safety
  double strength = 30.0;          // φ (deg), Su (kPa) or qu (kPa) by method
  double unit_weight = 18.0;       // γ, kN/m^3
  double diameter = 0.6;           // D, m
  std::int32_t design_standard = kWorkingLoad;
  std::int32_t method = kBromsCohesionless;
};

struct RockSocketInput {
  double factor = 0.5;
  double soil_thickness = 5.0;       // ds, m
  double soil_friction_angle = 20.0; // φs, deg
  double soil_unit_weight = 20.0;    // γs, kN/m^3
  double dip_angle = 20.0;           // θ, deg
  double soil_cohesion = 5.0;        // c's, kPa (shown, used by no calculation)
  double rock_surface_angle = 30.0;  // β, deg
  double rock_friction_angle = 30.0; // φr of the discontinuity, deg
  double rock_unit_weight = 24.0;    // γr, kN/m^3
  double rock_capacity = 1000.0;     // qu, kPa
  double figure_factor = 0.5;        // the factor again, as the input figures read it
  double bending_moment = 200.0;     // BM, kN.m
  double horizontal_force = 100.0;   // H, kN
  double diameter = 0.6;             // D, m
  std::int32_t design_standard = kLimitStateAashto;
  std::int32_t method = 4;
};

}  // namespace tools_calc
