// Direct methods from in-situ tests: SPT (129, 227), LCPC CPT (130, 229), UWA CPT (228).
// Every base case stores one unit value over both the gross and the annulus area.

#include <cmath>
#include <string_view>

#include "capacity/cases_sand_rock_direct.h"
#include "capacity/limit.h"
#include "cone_reading.h"
#include "method_text.h"

namespace capacity {
namespace {

using namespace method_text;

// The tension factor is 0.8 times the compression factor, so a change to one calls for the same
// change to the other.
constexpr double kUwaCompression = 0.808;
constexpr double kUwaTension = 0.6464;
constexpr double kUwaStressFactor = 0.009900990099009901;  // 1 / 101

// fb limited, over both areas.
void set_base(const BasePointArgs& in, double fbc, BasePointResult& out) { store_base(in, limit(fbc, in.FBMAX), out); }

// Shared by the driven and bored cases, which differ here in the title alone; alpha and the LCPC
// limit arrive through the material parameters. The resistance is set before the text is begun, so
// a caller that wants no text still gets it.
void lcpc_shaft(std::string_view title, const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  // A coefficient below 1 (or not a number) divides as 1.
  const double alpha = in.MATERIALPARAMS[3] > 1.0 ? in.MATERIALPARAMS[3] : 1.0;
  const double lcpc_limit = in.MATERIALPARAMS[5];
  // Two limits apply in turn: the method's own, whose result the text reports as fsc, and then the
  // layer's. A qc of 12000 kPa with alpha 100 enters the first as 120 kPa.
  const double fsc = limit(qc / alpha, lcpc_limit);
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  if (!t.active()) return;
  t.depth(in.CALCDEPTH);
  t.number(kQc, qc, TextUnit::stress);
  t.number("LCPC Friction Coefficient, Alpha = ", alpha);
  t.number({"LCPC Limit for Ultimate Shaft Resistance (kPa) = ",
            "LCPC Limit for Ultimate Shaft Resistance (lbf/ft^2) = "},
           lcpc_limit, TextUnit::stress);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

// Unlike alpha on the shaft, kc is used as it is given, with no lower bound. The text prints the
// limited value out of the result, so set_base has to run before it.
void lcpc_base(std::string_view title, const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double qca = cone_reading(in.MATERIALPARAMS[2]);
  const double kc = in.MATERIALPARAMS[4];
  const double fbc = kc * qca;
  set_base(in, fbc, out);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  if (!t.active()) return;
  t.depth(in.CALCDEPTH);
  t.number(kQc, qca, TextUnit::stress);
  t.number("LCPC End Bearing Coefficient, Kc = ", kc);
  limited_base_lines(t, fbc, in.FBMAX, out.UNITBASERES);
  t.finish();
}

// qt and Ic of the UWA CPT method carry a resistance only when neither is negative: a negative
// value has no real power, and a product of two negative values is no bearing either. An Ic
// that is not finite comes from a reading that was not: it bears nothing, as qt does then.
bool uwa_inputs_usable(double qt, double ic) { return qt >= 0.0 && ic >= 0.0 && std::isfinite(ic); }

}  // namespace

// A straight line in the blow count: N = 20 with alpha 10 and beta 2 gives 50 kPa. The arithmetic
// stays in kPa; the unit system affects the text alone.
void spt_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  const double fsc = p[3] + p[4] * p[2];
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "SPT Method - Ultimate Shaft Resistance Calculation");
  if (!t.active()) return;
  t.depth(in.CALCDEPTH);
  t.number("SPT-N (blow) = ", p[2]);
  t.number("Alpha = ", p[3]);
  t.number("Beta = ", p[4]);
  // Written out here rather than through limited_shaft_lines because the label carries the
  // formula; the limit and the final value follow it.
  t.number({"Calculated Ultimate Shaft Resistance, fsc (kPa) = Alpha + Beta*SPT-N = ",
            "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = Alpha + Beta*SPT-N = "},
           fsc, TextUnit::stress);
  t.number(kFsMax, in.FSMAX, TextUnit::stress);
  t.number(kFs, UNITSHAFTRES, TextUnit::stress);
  t.finish();
}

// The blow count is parameter 2, as on the shaft, while the bearing factor is parameter 5. The
// shaft's alpha and beta play no part.
void spt_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  const double fbc = p[5] * p[2];
  set_base(in, fbc, out);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "SPT-N Method - Ultimate End Bearing Resistance Calculation");
  if (!t.active()) return;
  t.depth(in.CALCDEPTH);
  t.number("SPT-N Value = ", p[2]);
  t.number("Kb = ", p[5]);
  limited_base_lines(t, fbc, in.FBMAX, out.UNITBASERES);
  t.finish();
}

// This wrapper and the bored one pass the same inputs on, so any difference in resistance has to
// come from the parameters and not from the pile type.
void lcpc_driven_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  lcpc_shaft("LCPC CPT Method for Driven Pile (Group II) - Ultimate Shaft Resistance Calculation", in,
             UNITSHAFTRES, text);
}

void lcpc_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  lcpc_shaft("LCPC CPT Method for Bored Pile (Group I) - Ultimate Shaft Resistance Calculation", in,
             UNITSHAFTRES, text);
}

// As on the shaft, the driven and bored wrappers differ in their title alone; kc must already suit
// the pile group.
void lcpc_driven_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  lcpc_base("LCPC CPT Method (Bustamante and Gianeselli 1982) - Ultimate End Bearing Resistance "
            "(Driven Pile - Group II)",
            in, out, text);
}

void lcpc_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  lcpc_base("LCPC CPT Method (Bustamante and Gianeselli 1982) - Ultimate End Bearing Resistance "
            "(Bored Pile - Group I)",
            in, out, text);
}

// Any flag other than 1 is taken as tension. With qt = 10100 kPa the scaled value is 100, and with
// Ic = 2 the result is about 97.5 kPa in compression and 78.0 kPa in tension.
void uwa_cpt_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double qt = cone_reading(in.MATERIALPARAMS[2]);
  const double ic = in.MATERIALPARAMS[3];
  const bool compression = in.COMPRESSIONFLAG == 1;
  const double c = compression ? kUwaCompression : kUwaTension;
  // The check comes before the powers, as a negative Ic raised to 1.6 gives NaN; an unusable pair
  // gives 0 instead.
  const double fsc =
      uwa_inputs_usable(qt, ic) ? c * std::pow(ic, 1.6) * std::pow(kUwaStressFactor * qt, 0.8) : 0.0;
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM,
                    "UWA CPT Method (Doan and Lehane 2021) for Bored Pile - Ultimate Shaft Resistance Calculation");
  if (!t.active()) return;
  t.depth(in.CALCDEPTH);
  t.number({"Corrected Cone Tip Resistance, qt (kPa) = ", "Corrected Cone Tip Resistance, qt (lbf/ft^2) = "}, qt,
           TextUnit::stress);
  t.word(kLoadingType, compression ? "Compression Load" : "Tension Load");
  // Reported for information: the effective stress does not enter this method's formula.
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number("CPT soil behaviour type index, Ic = ", ic);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void uwa_cpt_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double qt = cone_reading(in.MATERIALPARAMS[2]);  // averaged qt
  const double ic = in.MATERIALPARAMS[3];
  // Linear in both inputs: qt = 10100 kPa and Ic = 2 give 2222 kPa before the layer's limit. Two
  // negative inputs would multiply to a positive bearing, hence the same check as on the shaft.
  const double fbc = uwa_inputs_usable(qt, ic) ? 0.11 * qt * ic : 0.0;
  set_base(in, fbc, out);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM,
                    "UWA CPT Method (Doan and Lehane 2021) - Ultimate End Bearing Resistance (Bored Pile)");
  if (!t.active()) return;
  t.depth(in.CALCDEPTH);
  t.number({"Correct Cone Tip Resistance, qt (kPa) = ", "Correct Cone Tip Resistance, qt (lbf/ft^2) = "}, qt,
           TextUnit::stress);
  t.number("CPT Soil Behaviour Type Index, Ic = ", ic);
  limited_base_lines(t, fbc, in.FBMAX, out.UNITBASERES);
  t.finish();
}

}  // namespace capacity
