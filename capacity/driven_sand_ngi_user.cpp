// Driven piles in sand: the NGI method (127) from the cone resistance, and user sand (128).

#include <cmath>

#include "capacity/cases_sand_rock_direct.h"
#include "capacity/limit.h"
#include "cone_reading.h"
#include "method_text.h"

namespace capacity {
namespace {

// Turns a cone reading and an effective stress into a limited unit shaft resistance and
// end-bearing forces at one depth, and passes user-entered sand on to shared routines with only a
// heading of its own. Both NGI routines take their relative density from the same function, so a
// change there moves shaft and base together. Results are written before the calculation text is
// begun, so they come out the same when no text is wanted.
constexpr double kPa = kAtmosphericPressure;
constexpr double kInversePa = 0.009871668311944718;  // 1 / 101.3, as the method forms sigma'v / Pa
constexpr std::int32_t kPipe = 5;

using namespace method_text;

}  // namespace

double ngi_relative_density(double qc, double effective_stress) {
  // Keeps the root and the divisor above zero near the ground surface; a stress that is negative
  // or not a number also takes 0.1. For qc 10000 and stress 100 the density is about 0.4 *
  // log10(4.5) = 0.26.
  const double stress = effective_stress > 0.1 ? effective_stress : 0.1;
  const double dr = 0.4 * std::log10(qc / (22.0 * std::sqrt(stress * kPa)));
  // A qc of 0 gives minus infinity and takes the floor; so does anything that is not a number.
  return dr > 0.1 ? dr : 0.1;
}

void ngi_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double sv = in.EFFSTRESS;
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const double z = in.CALCDEPTH;
  const double h = in.HEIGHTABOVETOE;
  const bool compression = in.COMPRESSIONFLAG == 1;

  const double dr = ngi_relative_density(qc, sv);
  const double f_sig = std::pow(sv * kInversePa, 0.25);
  // The density is at least 0.1, so this fractional power never sees a negative base; at exactly
  // 0.1 the factor is zero and the floor below decides.
  const double f_dr = 2.1 * std::pow(dr - 0.1, 1.7);
  // The node depth over the toe depth; 1 at and below the toe.
  const double depth_ratio = h > 0.0 ? z / (z + h) : 1.0;
  double fcalc = kPa * f_sig * f_dr * depth_ratio;
  if (compression) fcalc *= 1.3;
  const double floor = 0.1 * sv;
  // The 1.3 is already in fcalc, so the floor is the same for both loading directions. With sv
  // 100, qc 10000 and a depth ratio of 1, tension gives about 9.6 and takes the floor of 10, while
  // compression keeps about 12.5.
  const double fsc = fcalc > floor ? fcalc : floor;
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "NGI Sand for Driven Pile - Ultimate Shaft Resistance Calculation");
  if (!t.active()) return;
  t.depth(z);
  t.number(kEffStress, sv, TextUnit::stress);
  t.number(kQc, qc, TextUnit::stress);
  t.number("Dr = ", dr);
  t.number("FSig = ", f_sig);
  t.number("FDr = ", f_dr);
  t.number("Pa = ", kPa);
  t.number("Depth Ratio = ", depth_ratio);
  t.word(kLoadingType, compression ? "Compression Load" : "Tension Load");
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void ngi_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const double dr = ngi_relative_density(qc, in.EFFSTRESS);
  // The share of qc falls as density rises: about 0.68 at the density floor of 0.1, and 0.175 at a
  // density of 1.
  const double fbc = 0.7 * qc / (1.0 + 3.0 * dr * dr);
  const double fb = limit(fbc, in.FBMAX);
  const bool pipe = in.SECTIONTYPE == kPipe;
  // Any end code other than 1 counts as open.
  const bool open_pipe = pipe && in.PIPEENDCODE != 1;

  out.UNITBASERES = fb;
  out.PLUGGEDBASEFORCE = in.GROSSAREA * fb;
  if (open_pipe) {
    // The annulus bears the cone resistance itself.
    out.UNITBASERESANNULUS = limit(qc, in.FBMAX);
    out.ANNULUSBASEFORCE = in.NETAREA * out.UNITBASERESANNULUS;
  }

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "NGI Sand - Ultimate End Bearing Resistance (Driven Pile)");
  if (!t.active()) return;
  t.depth(in.CALCDEPTH);
  if (open_pipe) {
    t.word(kSectionType, "Open-ended Section");
    t.number(kQc, qc, TextUnit::stress);
    t.number(kPluggedFb, out.UNITBASERES, TextUnit::stress);
    t.number(kUnpluggedFb, out.UNITBASERESANNULUS, TextUnit::stress);
    t.number(kFbMax, in.FBMAX, TextUnit::stress);
  } else {
    if (pipe) t.word(kSectionType, "Closed-ended Section");
    t.number(kQc, qc, TextUnit::stress);
    limited_base_lines(t, fbc, in.FBMAX, out.UNITBASERES);
  }
  t.finish();
}

void user_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  entered_shaft(in, "User Sand for Driven Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void user_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  entered_base(in, "User-defined Sand - Ultimate End Bearing Resistance (Driven Pile)", out, text);
}

}  // namespace capacity
