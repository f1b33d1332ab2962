// Driven piles in sand, the effective-stress methods: 121 API sand, 122 API RP2GEO sand and
// 123 USACE sand. fs = beta sigma'v and fb = Nq sigma'v, each with its limits; section type,
// end condition, loading and h/R play no part.

#include <algorithm>
#include <cmath>

#include "capacity/cases_driven_sand.h"
#include "capacity/limit.h"
#include "driven_sand_common.h"

namespace capacity {
namespace {

using namespace sand;

// An angle is the same in both unit systems, so one string is enough; the stress labels need an
// English twin.
constexpr Label kPhi{"Effective Friction Angle, Phi (deg) = "};
constexpr Label kBeta{"Beta = "};
constexpr Label kApiShaftLimit{"API Limit for Ultimate Shaft Resistance (kPa) = ",
                               "API Limit for Ultimate Shaft Resistance (lbf/ft^2) = "};
constexpr Label kCriticalStress{"Effective Vertical Stress at Critical Depth (kPa) = ",
                                "Effective Vertical Stress at Critical Depth (lbf/ft^2) = "};

// The base text shows parameter slot 2 under this label, while the shaft text shows the same slot
// as Phi.
constexpr Label kApiFrictionAngle{"API Friction Angle (deg) = "};
constexpr Label kToeStress{"Effective Vertical Stress at Pile Toe (kPa) = ",
                           "Effective Vertical Stress at Pile Toe (lbf/ft^2) = "};
constexpr Label kNq{"Nq = "};
constexpr Label kApiBaseLimit{"API Limiting Unit End Bearing fb (kPa) = ",
                              "API Limiting Unit End Bearing fb (lbf/ft^2) = "};
constexpr Label kRp2geoBaseLimit{"API Limiting Unit End Bearing, fb-API (kPa) = ",
                                 "API Limiting Unit End Bearing, fb-API (lbf/ft^2) = "};
constexpr Label kUserFbMax{"User-defined Maximum Ultimate End Bearing Resistance, fb-max (kPa) = ",
                           "User-defined Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = "};
// Spells out the three-way minimum that nq_base forms, for method 122; method 121 passes the
// general kFb label for the same value.
constexpr Label kRp2geoFb{"Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max,fb-API) = ",
                          "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max,fb-API) = "};

// 121 and 122: beta sigma'v capped by P5, then by fs-max.
void beta_shaft(const ShaftPointArgs& in, double beta, std::string_view title, double& UNITSHAFTRES,
                CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  // The method's own limit is applied first, so the fsc in the text is already capped by it. Beta
  // = 0.4 at 300 kPa gives 120; with P5 = 80 fsc is 80, and an fs-max of 70 then makes fs 70.
  const double fsc = limit(beta * in.EFFSTRESS, p[5]);
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  t.number(kPhi, p[2]);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kBeta, beta);
  t.number(kApiShaftLimit, p[5], TextUnit::stress);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

// 121 and 122: Nq sigma'v capped by the smaller of P6 and fb-max.
void nq_base(const BasePointArgs& in, std::string_view title, const Label& limit_label,
             const Label& fb_label, BasePointResult& out, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  const double fbc = p[4] * in.EFFSTRESS;
  // The inner call picks the governing limit and the outer one applies it. Nq = 20 at 300 kPa
  // gives fbc = 6000; with P6 = 4800 and fb-max = 10000, fb is 4800. Unlike the shaft's fsc, fbc
  // stays uncapped in the text.
  const double fb = limit(fbc, limit(p[6], in.FBMAX));
  store_base(in, fb, out);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  t.number(kApiFrictionAngle, p[2]);
  t.number(kToeStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kNq, p[4]);
  t.number(kFbc, fbc, TextUnit::stress);
  t.number(limit_label, p[6], TextUnit::stress);
  t.number(kUserFbMax, in.FBMAX, TextUnit::stress);
  t.number(fb_label, fb, TextUnit::stress);
  t.finish();
}

}  // namespace

// Beta is built here from a coefficient in slot 3 and an angle in degrees in slot 2: 0.8 and 30
// degrees give 0.8 * 0.577 = 0.46. The angle must be converted to radians for std::tan.
void api_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  beta_shaft(in, p[3] * std::tan(p[2] * kDegreesToRadians),
             "API Sand for Driven Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

// Slot 3 holds beta itself here, not a coefficient to be multiplied by a tangent as in
// api_sand_shaft. The angle in slot 2 is therefore only printed and does not change the result.
void rp2geo_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  beta_shaft(in, in.MATERIALPARAMS[3], "API RP2GEO Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
             UNITSHAFTRES, text);
}

void usace_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  // A lateral earth pressure coefficient of 1; below the critical depth the stress stays at
  // its value there.
  const double beta = std::tan(0.75 * p[2] * kDegreesToRadians);
  // Taking the smaller stress replaces a test on depth. With an angle of 40 degrees, beta is
  // tan(30) = 0.577; a stress of 150 kPa against 100 at the critical depth gives fsc = 57.7.
  const double fsc = beta * std::min(in.EFFSTRESS, in.CRITDEPTHSTRESS);
  // Only fs-max caps this method; the limit in slot 5 that beta_shaft applies is not read.
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "USACE Sand for Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number(kPhi, p[2]);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kBeta, beta);
  t.number(kCriticalStress, in.CRITDEPTHSTRESS, TextUnit::stress);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void api_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  nq_base(in, "API WSD Sand (2002) - Ultimate End Bearing Resistance (Driven Pile)", kApiBaseLimit, kFb, out,
          text);
}

// The arithmetic is that of api_sand_base; only the title and the two labels differ, so a change
// in nq_base reaches both methods.
void rp2geo_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  nq_base(in, "API RP2GEO Sand (2014) - Ultimate End Bearing Resistance (Driven Pile)", kRp2geoBaseLimit,
          kRp2geoFb, out, text);
}

void usace_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  // The base stress is held at the critical depth value as on the shaft: Nq = 20 with 150 kPa at
  // the toe and 100 at the critical depth gives 2000, not 3000. Slot 6 is not read, so fb-max is
  // the only limit.
  const double fbc = p[4] * std::min(in.EFFSTRESS, in.CRITDEPTHSTRESS);
  const double fb = limit(fbc, in.FBMAX);
  store_base(in, fb, out);

  // The text shows the stress at the toe itself, not the one the calculation used.
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "USACE Sand - Ultimate End Bearing Resistance (Driven Pile)");
  t.depth(in.CALCDEPTH);
  t.number(kToeStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kNq, p[4]);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

}  // namespace capacity
