// General rock for driven piles (141): the shaft value as entered; the base from the UCS, the
// spacing and aperture of the discontinuities and a depth factor.

#include <cmath>

#include "capacity/cases_sand_rock_direct.h"
#include "capacity/limit.h"
#include "method_text.h"

namespace capacity {

using namespace method_text;

// The factor grows with depth in diameters and stops at 3.4, reached at z = 6 diameters; at 3
// diameters it is 2.2.
double driven_rock_depth_factor(double z, double diameter) {
  const double d = 1.0 + 0.4 * z / diameter;
  return d >= 3.4 ? 3.4 : d;
}

// All three lengths must be in the same unit. Spacing 0.5, aperture 0.005 and diameter 0.5 give (3
// + 1) / (10 * sqrt(1 + 3)) = 0.2.
double driven_rock_ksp(double spacing, double aperture, double diameter) {
  return (3.0 + spacing / diameter) / (10.0 * std::sqrt(1.0 + 300.0 * aperture / spacing));
}

// Tests what driven_rock_ksp needs: a spacing it can divide by and a positive value under the
// root. The spacing is tested first so that the division is reached only when it is positive; a
// NaN fails the comparisons too.
bool driven_rock_has_coefficient(double spacing, double aperture) {
  return spacing > 0.0 && 1.0 + 300.0 * aperture / spacing > 0.0;
}

void driven_rock_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  // The same at every depth.
  entered_shaft(in, "General Rock for Driven Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void driven_rock_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double ucs = in.MATERIALPARAMS[2];
  const double s = in.MATERIALPARAMS[4];
  const double g = in.MATERIALPARAMS[5];
  const double z = in.CALCDEPTH;
  const double d = driven_rock_depth_factor(z, in.SECTIONDIAMETER);
  const double ksp = driven_rock_ksp(s, g, in.SECTIONDIAMETER);
  const double fbc = 3.0 * ucs * d * ksp;
  // Ksp is already computed by now, so an unusable spacing or aperture is caught here, giving a
  // base of 0.
  const double fb = driven_rock_has_coefficient(s, g) ? limit(fbc, in.FBMAX) : 0.0;

  store_base(in, fb, out);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "General Rock - Ultimate End Bearing Resistance (Driven Pile)");
  // The result is already stored, so leaving early skips only the text.
  if (!t.active()) return;
  t.depth(z);
  t.number({"UCS (kPa) = ", "UCS (lbf/ft^2) = "}, ucs, TextUnit::stress);
  t.number({"Spacing of Discontinuities, s (m) = ", "Spacing of Discontinuities, s (ft) = "}, s, TextUnit::length);
  t.number({"Aperture of Discontinuities, g (m) = ", "Aperture of Discontinuities, g (ft) = "}, g, TextUnit::length);
  t.number("Depth Factor, d = ", d);
  t.number("Empirical Coefficient, Ksp = ", ksp);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

}  // namespace capacity
