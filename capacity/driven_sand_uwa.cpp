// Driven piles in sand, 126 UWA: a CPT method. The shaft's local radial stress falls off with
// the height above the toe in diameters (at least 2), scaled by the effective area ratio, plus
// a dilatant increase; tension takes 0.75 of the compression value. The base goes by section,
// with the pipe's area ratio for pipes of either end condition.

#include <algorithm>
#include <cmath>

#include "capacity/cases_driven_sand.h"
#include "capacity/limit.h"
#include "driven_sand_common.h"
#include "model/records_pile.h"

namespace capacity {
namespace {

using namespace sand;

constexpr double kDiameterRatioFloor = 2.0;

}  // namespace

void uwa_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const double delta = in.MATERIALPARAMS[3];
  const double D = in.SECTIONDIAMETER;
  const double sigma_v = in.EFFSTRESS;

  const double r = std::max(in.HEIGHTABOVETOE / D, kDiameterRatioFloor);
  double G = 0.0;
  if (uwa_dilatant_defined(qc, sigma_v)) {
    const double qc1n = qc / (kAtmosphericPressure * std::sqrt(sigma_v * kPerAtmosphere));
    G = 185.0 * qc * std::pow(qc1n, -0.7);
  }
  const double dilatant = 4.0 * G * in.ROUGHNESSRCLA / D;
  const double radial = 0.03 * qc * std::pow(in.AREARATIO, 0.3) / std::sqrt(r);
  const double tan_delta = std::tan(delta * kDegreesToRadians);
  const double fsc =
      in.COMPRESSIONFLAG == 1 ? (radial + dilatant) * tan_delta : (radial + dilatant) * 0.75 * tan_delta;
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  // The ratio is reported under the h/R label although it is h/D; G is not reported.
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "UWA Sand for Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number(kHeightRatio, r);
  t.number(kEffStress, sigma_v, TextUnit::stress);
  t.number(kLocalRadialStress, radial, TextUnit::stress);
  t.number(kDilatantIncrease, dilatant, TextUnit::stress);
  t.number(kPhiv, delta);
  t.number(kQc, qc, TextUnit::stress);
  t.word(kLoadingType, loading_word(in.COMPRESSIONFLAG));
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void uwa_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  double fbc = 0.0;
  double area_ratio = 1.0;
  switch (in.SECTIONTYPE) {
    case model::kSectionCircular:
    case model::kSectionOctagonal:
      fbc = 0.6 * qc;
      break;
    case model::kSectionRectangular:
    case model::kSectionUserDefined:
      fbc = 0.7 * qc;
      break;
    case model::kSectionH:
      fbc = qc;
      break;
    case model::kSectionPipe:
      area_ratio = pipe_area_ratio(in);
      fbc = (0.15 + 0.45 * area_ratio) * qc;
      break;
    default:
      return;  // no such section: the text stays "TBC"
  }
  cpt_sand_base(in, qc, fbc, &area_ratio, "UWA Sand - Ultimate End Bearing Resistance (Driven Pile)", out, text);
}

}  // namespace capacity
