// Driven piles in clay, total-stress methods: 101 API soft clay, 102 API common clay and
// 103 USACE clay, and the Nc = 9 base they share with 105.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "capacity/cases_driven_clay.h"
#include "capacity/limit.h"
#include "clay_labels.h"
#include "model/material_models.h"

namespace capacity {
namespace {

using namespace clay_labels;

// The smallest effective stress of the strength ratio, kPa: keeps it finite at the surface.
constexpr double kMinStressForRatio = 0.5;

// Methods 101 and 102 print the strength under this label; 103 passes kSuShaft instead, so
// total_stress_shaft takes the label as an argument.
constexpr Label kSuApi{"Undrained Shear Strength, Su (kPa) = ", "Undrained Shear Strength, Su (lbf/ft^2) = "};
constexpr Label kFscAlphaSu{"Calculated Ultimate Shaft Resistance, fsc (kPa) = Alpha * Su = ",
                            "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = Alpha * Su = "};

// The caller works out alpha, but Su is read here again from MATERIALPARAMS[2], so alpha has to be
// derived from that same slot. The effective stress is only printed; it affects the result solely
// through the alpha of method 101.
void total_stress_shaft(const ShaftPointArgs& in, double& fs, CalcText* text, std::string_view title,
                        const Label& su_label, double alpha) {
  const double su = in.MATERIALPARAMS[2];
  const double fsc = alpha * su;
  fs = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  t.number(su_label, su, TextUnit::stress);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kAlpha, alpha);
  t.number(kFscAlphaSu, fsc, TextUnit::stress);
  t.number(kFsMax, in.FSMAX, TextUnit::stress);
  t.number(kFs, fs, TextUnit::stress);
  t.finish();
}

}  // namespace

double common_clay_alpha(double su) {
  if (su <= 24.0) return 1.0;
  if (su > 72.0) return 0.5;
  return 1.25 - su / 96.0;
}

// Both powers give 0.5 at psi = 1. The cap takes over below psi = 0.25, where 0.5 * 0.25^-0.5 is
// exactly 1; a psi of 0 gives an infinite power and so also ends at 1.
double api_soft_clay_alpha(double psi) {
  const double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  return alpha > 1.0 ? 1.0 : alpha;
}

void api_soft_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double su = in.MATERIALPARAMS[2];
  // The floor enters only this ratio, while the text prints the stress as it is. Su = 10 at zero
  // stress gives psi = 20 and alpha of about 0.24.
  const double psi = su / std::max(in.EFFSTRESS, kMinStressForRatio);
  total_stress_shaft(in, UNITSHAFTRES, text,
                     "API Soft Clay (2010) - Driven Pile - Ultimate Shaft Resistance Calculation", kSuApi,
                     api_soft_clay_alpha(psi));
}

void api_comm_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  total_stress_shaft(in, UNITSHAFTRES, text, "API COMM Clay - Driven Pile - Ultimate Shaft Resistance Calculation",
                     kSuApi, common_clay_alpha(in.MATERIALPARAMS[2]));
}

void usace_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  total_stress_shaft(in, UNITSHAFTRES, text, "USACE Clay - Driven Pile - Ultimate Shaft Resistance Calculation",
                     kSuShaft, common_clay_alpha(in.MATERIALPARAMS[2]));
}

void clay_nc9_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  constexpr double kNc9 = 9.0;
  const double su = in.MATERIALPARAMS[2];
  const double fbc = kNc9 * su;
  const double fb = limit(fbc, in.FBMAX);
  store_base(in, fb, out);

  // The title is looked up by model number because more than one method uses this base.
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, model::material_model(in.MODELNUMBER).base_title);
  t.depth(in.CALCDEPTH);
  t.number(kSuBase, su, TextUnit::stress);
  t.number(kNc, kNc9);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

}  // namespace capacity
