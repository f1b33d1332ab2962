#pragma once
// The minimum embedded length of a short, rigid pile under a horizontal force H and a moment BM
// at its head: Broms' methods for cohesionless and cohesive soil and the rock method of
// Geoguide 1, Figure 51. Pure functions of their arguments; any double goes in, and where no
// length exists (loads that no finite length carries among them) the results are NaN. The factor
// k is a reduction factor below 1 (it multiplies the resistance) and a factor of safety from 1 up
// (it divides the resistance, or multiplies the loads).

namespace tools_calc {

struct SandResult {
  double length = 0;         // L
  double zero_shear = 0;     // f, depth of zero shear
  double toe_resistance = 0; // pL = 3·Kp·γ·D·L, per unit length at the toe
};

struct ClayResult {
  double length = 0;         // L = 1.5·D + f + g
  double top_zone = 0;       // 1.5·D, no resistance
  double zero_shear = 0;     // f, below the top zone
  double below_zero_shear = 0;  // g
  double resistance = 0;     // 9·Su·D, unfactored
};

struct RockResult {
  double length = 0;      // L (dr of the rock-socket tool)
  double turn_depth = 0;  // d1, where the rock reaction changes side
  double resistance = 0;  // qu·D, unfactored
};

SandResult CALCULATESHORTPILEBROMSSAND(double d, double gamma, double phi, double h, double bm,
                                       double k);
ClayResult CALCULATESHORTPILEBROMSCLAY(double d, double su, double h, double bm, double k);
RockResult CALCULATESHORTPILEHONGKONGROCK(double d, double qu, double h, double bm, double k);

// The cohesionless moment equation for one trial length, loads as given (no factor).
double MOMENTEQUATIONBROMSSAND(double d, double phi, double gamma, double h, double bm, double x);

// The length L of the cohesionless method for already factored loads: the largest non-negative
// root of H'·x + BM' − c·x³, with c = 0.5·Kp·γ·D; NaN when there is none.
double sand_length(double h_factored, double bm_factored, double c);

}  // namespace tools_calc
