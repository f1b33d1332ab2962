// Bored piles in sand and gravel: FHWA (221), Rollins (222, 223), beta methods (224, 225) and
// user-defined (226).

#include <cmath>
#include <numbers>

#include "bored_common.h"
#include "capacity/cases_bored.h"
#include "capacity/limit.h"
#include "model/material_models.h"

namespace capacity {
namespace {

using namespace bored;

constexpr double kFhwaSandCap = 200.0;  // kPa, on fsc of 221 before the layer's limit

// Departure: the documented beta of 221 and 222 may turn negative at depth; here it is taken as
// 0, for a negative fs would have the soil push a compression pile down and make the capacity
// fall as the pile gets longer. A depth without a square root (above the top of the ground)
// gives 0 as well.
double not_negative(double beta) { return beta > 0.0 ? beta : 0.0; }

// The shaft text of 221..225: depth, stress, [K0, K/K0,] beta, fsc, fs-max, fs.
struct ShaftLines {
  std::string_view title;
  double beta;
  double fsc;
  bool k0_lines = false;  // 224 only
};

void beta_shaft(const ShaftPointArgs& in, const ShaftLines& s, double& UNITSHAFTRES, CalcText* text) {
  UNITSHAFTRES = limit(s.fsc, in.FSMAX);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, s.title);
  t.depth(in.CALCDEPTH);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  if (s.k0_lines) {
    t.number("K0 = ", in.MATERIALPARAMS[3]);
    t.number("K/K0 = ", in.MATERIALPARAMS[4]);
  }
  t.number("Beta = ", s.beta);
  limited_shaft_lines(t, s.fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

}  // namespace

double fhwa_sand_beta(double z) { return not_negative(1.5 - 0.245 * std::sqrt(z)); }

double rollins_gravelly_sand_beta(double z) {
  // z^0.75 as the fourth root times the square root.
  return not_negative(2.0 - 0.15 * (std::sqrt(std::sqrt(z)) * std::sqrt(z)));
}

double rollins_gravel_beta(double z) { return 3.4 * std::exp(-0.085 * z); }

double bored_sand_base_resistance(double phi) {
  // From the top, so that an angle that is not a number gives nothing.
  if (phi > 41.0) return 4300.0;
  if (phi > 36.0) return 3830.0;
  if (phi > 30.0) return 1530.0;
  return 0.0;
}

void fhwa_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double beta = fhwa_sand_beta(in.CALCDEPTH);
  beta_shaft(in,
             {"FHWA Sand for Bored Pile - Ultimate Shaft Resistance Calculation", beta,
              limit(beta * in.EFFSTRESS, kFhwaSandCap)},
             UNITSHAFTRES, text);
}

void rollins_gravelly_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double beta = rollins_gravelly_sand_beta(in.CALCDEPTH);
  beta_shaft(in,
             {"Rollins Gravelly Sand for Bored Pile - Ultimate Shaft Resistance Calculation", beta,
              beta * in.EFFSTRESS},
             UNITSHAFTRES, text);
}

void rollins_gravel_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double beta = rollins_gravel_beta(in.CALCDEPTH);
  beta_shaft(in,
             {"Rollins Gravel for Bored Pile - Ultimate Shaft Resistance Calculation", beta, beta * in.EFFSTRESS},
             UNITSHAFTRES, text);
}

void rational_beta_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const MaterialParams& p = in.MATERIALPARAMS;
  const double beta = p[3] * p[4] * std::tan(p[2] * std::numbers::pi / 180.0);
  beta_shaft(in,
             {"Rational Beta Method for Bored Pile - Ultimate Shaft Resistance Calculation", beta,
              beta * in.EFFSTRESS, true},
             UNITSHAFTRES, text);
}

void beta_method_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double beta = in.MATERIALPARAMS[3];
  beta_shaft(in,
             {"Beta Method for Bored Pile - Ultimate Shaft Resistance Calculation", beta, beta * in.EFFSTRESS},
             UNITSHAFTRES, text);
}

void bored_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double phi = in.MATERIALPARAMS[2];
  const double fbc = bored_sand_base_resistance(phi);
  const double fb = limit(fbc, in.FBMAX);
  store_base(in, fb, out);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, model::material_model(in.MODELNUMBER).base_title);
  t.depth(in.CALCDEPTH);
  t.number("Effective Friction Angle (deg) = ", phi);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

void user_sand_bored_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  entered_shaft(in, "User-defined Sand for Bored Pile - Ultimate Shaft Resistance Calculation", UNITSHAFTRES, text);
}

void user_sand_bored_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  entered_base(in, "User-defined Sand - Ultimate End Bearing Resistance (Bored Pile)", out, text);
}

}  // namespace capacity
