// Bored piles in clay: FHWA (201), alpha (202) and user-defined (203).

#include "bored_common.h"
#include "capacity/cases_bored.h"
#include "capacity/limit.h"

namespace capacity {
namespace {

using namespace bored;

// The six-quantity shaft text of 201 and 202.
void alpha_shaft(const ShaftPointArgs& in, double alpha, std::string_view title, double& UNITSHAFTRES,
                 CalcText* text) {
  const double su = in.MATERIALPARAMS[2];
  const double fsc = alpha * su;
  // The unlimited fsc is kept beside UNITSHAFTRES because the closing text lines take both values
  // together with FSMAX.
  UNITSHAFTRES = limit(fsc, in.FSMAX);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  t.number(kSuShaft, su, TextUnit::stress);
  t.number("Alpha = ", alpha);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

// The six-quantity base text of 201 and 202.
void nc_base(const BasePointArgs& in, double nc, std::string_view title, BasePointResult& out, CalcText* text) {
  const double su = in.MATERIALPARAMS[2];
  const double fbc = nc * su;
  const double fb = limit(fbc, in.FBMAX);
  // Only the limited fb is stored as the result; the unlimited fbc goes to the text alone.
  store_base(in, fb, out);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  t.number(kSuBase, su, TextUnit::stress);
  t.number("Nc = ", nc);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

}  // namespace

// Works on x, the ratio of su to atmospheric pressure. The branches meet without a jump: at x =
// 1.5 the slope gives 0.7 - 0.15 = 0.55, and at x = 2.0 it gives 0.5. Change a breakpoint and the
// line's constants together, or alpha steps there.
double fhwa_clay_alpha(double su) {
  const double x = su / kAtmosphericPressure;
  if (x <= 1.5) return 0.55;
  // The slope runs on to x = 3.0, where it meets 0.4.
  if (x <= 3.0) return 0.7 - (0.1 / kAtmosphericPressure) * su;
  return 0.4;
}

// Nc grows with depth from 6.0 at z = 0 to the cap of 9.0 at z = 2.5 d. For z = 1.0 and d = 0.6 it
// is 6.0 + 2.0 = 8.0. Both lengths must be in the same unit.
double fhwa_clay_nc(double z, double d) {
  const double nc = 6.0 + 6.0 * 0.2 * z / d;
  return nc <= 9.0 ? nc : 9.0;
}

void fhwa_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  alpha_shaft(in, fhwa_clay_alpha(in.MATERIALPARAMS[2]),
              "FHWA Clay for Bored Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void fhwa_clay_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  nc_base(in, fhwa_clay_nc(in.CALCDEPTH, in.SECTIONDIAMETER),
          "FHWA Clay - Ultimate End Bearing Resistance (Bored Pile)", out, text);
}

void alpha_clay_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  // Alpha is the entered P3, so it does not vary with su as it does in fhwa_clay_alpha.
  alpha_shaft(in, in.MATERIALPARAMS[3],
              "Alpha Clay Method for Bored Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void alpha_clay_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  // Nc is the entered P4, without the 9.0 cap of fhwa_clay_nc; FBMAX is the bound that is left.
  nc_base(in, in.MATERIALPARAMS[4], "Alpha Clay - Ultimate End Bearing Resistance (Bored Pile)", out, text);
}

void user_clay_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  entered_shaft(in, "User-defined Clay for Bored Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void user_clay_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  entered_base(in, "User-defined Clay - Ultimate End Bearing Resistance (Bored Pile)", out, text);
}

}  // namespace capacity
