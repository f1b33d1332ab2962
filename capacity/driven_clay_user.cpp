// Driven piles in clay with the user's own factors (107 alpha clay) or resistances (108 user
// clay).

#include "capacity/cases_driven_clay.h"
#include "capacity/limit.h"
#include "clay_labels.h"

namespace capacity {
namespace {

using namespace clay_labels;

}  // namespace

// Alpha is taken as entered, with no range applied: Su = 50 and alpha = 0.6 give fsc = 30 kPa,
// which then meets fs-max. The effective stress is printed but plays no part in the result.
void alpha_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double su = in.MATERIALPARAMS[2];
  const double alpha = in.MATERIALPARAMS[3];
  const double fsc = alpha * su;
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "Alpha Clay Method - Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number(kSuShaft, su, TextUnit::stress);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kAlpha, alpha);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

// Nc comes from slot 4, since slot 3 holds the shaft's alpha. Su = 50 and Nc = 9 give fbc = 450
// kPa before the limit.
void alpha_clay_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double su = in.MATERIALPARAMS[2];
  const double nc = in.MATERIALPARAMS[4];
  const double fbc = nc * su;
  // This has to come before the text, which takes the capped value back from out.UNITBASERES.
  store_base(in, limit(fbc, in.FBMAX), out);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "Alpha Clay - Ultimate End Bearing Resistance (Driven Pile)");
  t.depth(in.CALCDEPTH);
  t.number(kSuBase, su, TextUnit::stress);
  t.number(kNc, nc);
  limited_base_lines(t, fbc, in.FBMAX, out.UNITBASERES);
  t.finish();
}

// No factor is applied here; entered_shaft does the work, as it does for the rock method 141.
void user_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  entered_shaft(in, "User Clay for Driven Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void user_clay_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  entered_base(in, "User-defined Clay - Ultimate End Bearing Resistance (Driven Pile)", out, text);
}

}  // namespace capacity
