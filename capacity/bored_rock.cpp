// Rock for bored piles (241..247): rock sockets from the unconfined compressive strength, or as
// entered.

#include <cmath>

#include "bored_common.h"
#include "capacity/cases_bored.h"
#include "capacity/limit.h"
#include "model/material_models.h"

namespace capacity {
namespace {

using namespace bored;

constexpr Label kUcsLabel{"UCS (kPa) = ", "UCS (lbf/ft^2) = "};

constexpr double kHalfPa = 50.65;                       // kPa, of 245
// Equals 1/101.3, as kHalfPa is 101.3/2; the two must change together if the reference pressure
// does.
constexpr double kReciprocalPa = 0.009871668311944718;  // 1/kPa, of 246
constexpr double kZhangEinsteinAlpha = 4.83;            // base of 243, MPa form
constexpr double kZhangEinsteinBeta = 0.51;

// A power of the strength. A strength of 0 under a negative exponent has no finite power; it
// bears nothing then, rather than taking the layer's limit.
double strength_power(double factor, double base, double ucs, double beta) {
  // The test reads the strength itself, since base already carries the method's scaling. Beta = 0
  // passes it, and std::pow(0, 0) is 1, so a zero strength then returns factor.
  if (ucs == 0.0 && beta < 0.0) return 0.0;
  return factor * std::pow(base, beta);
}

// The eight-quantity shaft text of 241, 242, 243, 245 and 246.
void computed_shaft(const ShaftPointArgs& in, std::string_view title, double fsc, double& UNITSHAFTRES,
                    CalcText* text) {
  // The caller has already worked out fsc in kPa; this applies the limit and writes the text. P3
  // and P4 are printed below as Alpha and Beta, so a method that uses this helper must have
  // computed fsc from those same two parameters.
  UNITSHAFTRES = limit(fsc, in.FSMAX);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kUcsLabel, in.MATERIALPARAMS[2], TextUnit::stress);
  t.number("Alpha = ", in.MATERIALPARAMS[3]);
  t.number("Beta = ", in.MATERIALPARAMS[4]);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

// fsc in MPa = Alpha x (UCS in MPa)^Beta, of 241 and 243.
double mpa_power_law(const MaterialParams& p) {
  const double ucs = p[2];
  // UCS is held in kPa, so 0.001 turns it into MPa before the power and 1000 turns the result
  // back. With Alpha = 0.45, Beta = 0.5 and UCS = 4000 kPa: 450 x 4^0.5 = 900 kPa.
  return strength_power(p[3] * 1000.0, 0.001 * ucs, ucs, p[4]);
}

}  // namespace

void rowe_armitage_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  computed_shaft(in, "Rowe and Armitage (1987) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 mpa_power_law(in.MATERIALPARAMS), UNITSHAFTRES, text);
}

void williams_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  // Beta is a plain multiplier in this method, not an exponent, so the product stays in kPa and a
  // zero strength gives zero without strength_power.
  computed_shaft(in, "Williams et al. (1980) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 p[3] * p[2] * p[4], UNITSHAFTRES, text);
}

void zhang_einstein_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  computed_shaft(in, "Zhang and Einstein (1998) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 mpa_power_law(in.MATERIALPARAMS), UNITSHAFTRES, text);
}

void pells_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  entered_shaft(in, "Pells Rock for Bored Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text,
                &kUcsLabel);
}

void kulhawy_phoon_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  // The atmospheric pressure sits inside the power, so Alpha has no pressure factor of its own.
  // With Beta = 0.5 this is Alpha x Pa x (UCS / 2Pa)^0.5: for Alpha = 1 and UCS = 5065 kPa both
  // forms give 506.5 kPa.
  computed_shaft(in, "Kulhawy and Phoon (1993) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 strength_power(p[3], kHalfPa * p[2], p[2], p[4]), UNITSHAFTRES, text);
}

// The strength is made dimensionless by Pa and the result scaled back by it. For alpha = 0.5, beta
// = 0.5 and ucs = 10130 kPa the ratio is 100, its root 10, and the resistance 0.5 x 101.3 x 10 =
// 506.5 kPa. The arguments are three plain doubles, with ucs in the middle, so a swapped call
// still compiles.
double general_rock_shaft_resistance(double alpha, double ucs, double beta) {
  return strength_power(alpha * kAtmosphericPressure, ucs * kReciprocalPa, ucs, beta);
}

void general_rock_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  computed_shaft(in, "General Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 general_rock_shaft_resistance(p[3], p[2], p[4]), UNITSHAFTRES, text);
}

void user_rock_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  entered_shaft(in, "User-defined Rock for Bored Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void rock_bearing_factor_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double ucs = in.MATERIALPARAMS[2];
  const double ncr = in.MATERIALPARAMS[5];
  // Ncr is dimensionless and linear, so no MPa conversion is needed: 2.5 x 4000 kPa = 10000 kPa.
  const double fbc = ncr * ucs;
  const double fb = limit(fbc, in.FBMAX);
  store_base(in, fb, out);
  // The title is looked up by model number instead of being fixed here, so the calculation is not
  // tied to one method's name.
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, model::material_model(in.MODELNUMBER).base_title);
  t.depth(in.CALCDEPTH);
  t.number(kUcsLabel, ucs, TextUnit::stress);
  t.number("Bearing Capacity Factor, Ncr = ", ncr);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

void zhang_einstein_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  // The method's own constants; the material's P5 and P6 only show them.
  const double ucs = in.MATERIALPARAMS[2];
  // The power law is in MPa, hence the 0.001 and the 1000. A UCS of 1000 kPa gives 4.83 x 1^0.51 =
  // 4.83 MPa, or 4830 kPa. The exponent is a positive constant, so a zero strength gives zero and
  // needs no strength_power.
  const double fbc = 1000.0 * kZhangEinsteinAlpha * std::pow(0.001 * ucs, kZhangEinsteinBeta);
  const double fb = limit(fbc, in.FBMAX);
  store_base(in, fb, out);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM,
                    "Zhang and Einstein (1998) Rock - Ultimate End Bearing Resistance (Bored Pile)");
  t.depth(in.CALCDEPTH);
  t.number(kUcsLabel, ucs, TextUnit::stress);
  t.number("End Bearing Capacity Factor, Alpha = ", kZhangEinsteinAlpha);
  t.number("End Bearing Capacity Factor, Beta = ", kZhangEinsteinBeta);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

void pells_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  // P4 is the end bearing itself here, whereas computed_shaft reads P4 as Beta; what a parameter
  // slot means depends on the model.
  const double fbc = in.MATERIALPARAMS[4];
  const double fb = limit(fbc, in.FBMAX);
  store_base(in, fb, out);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "Pells et al 1998 - Ultimate End Bearing Resistance (Bored Pile)");
  t.depth(in.CALCDEPTH);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

void user_rock_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  // The entered value is limited at once, and the text below shows just the limited fb, unlike
  // pells_base, which passes on the unlimited value too.
  const double fb = limit(in.MATERIALPARAMS[4], in.FBMAX);
  store_base(in, fb, out);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM,
                    "Weathered Rock - User Rock - Ultimate End Bearing Resistance (Bored Pile)");
  t.depth(in.CALCDEPTH);
  t.number(kFb, fb, TextUnit::stress);
  t.finish();
}

}  // namespace capacity
