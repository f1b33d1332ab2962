// Driven piles in sand, 125 Fugro: a CPT method ("Furgo Sand" in its texts). The shaft falls
// off with h/R above the toe, held at its h/R = 4 value nearer the toe; tension has its own
// expression. The base depends on the section, with the pipe's area ratio for pipes of either
// end condition.

#include <algorithm>
#include <cmath>

#include "capacity/cases_driven_sand.h"
#include "capacity/limit.h"
#include "driven_sand_common.h"
#include "model/records_pile.h"

namespace capacity {
namespace {

using namespace sand;

// 0.08 x 4^-0.9: the compression value at h/R = 4, kept for every smaller ratio.
constexpr double kNearToeFactor = 0.022973967859272443;
constexpr double kHeightRatioFloor = 4.0;

}  // namespace

void fugro_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const double stress_ratio = in.EFFSTRESS * kPerAtmosphere;
  const bool closed_pipe = in.PIPEENDCODE == model::kPipeClosed && in.SECTIONTYPE == model::kSectionPipe;
  const double R = closed_pipe ? 0.5 * in.SECTIONDIAMETER : in.EQUIVRADIUS;
  const double h_over_r = in.HEIGHTABOVETOE / R;

  double fsc = 0.0;
  if (in.COMPRESSIONFLAG == 1) {
    if (h_over_r >= kHeightRatioFloor) {
      fsc = 0.08 * qc * std::pow(stress_ratio, 0.05) * std::pow(h_over_r, -0.9);
    } else {
      fsc = kNearToeFactor * qc * std::pow(stress_ratio, 0.05);
    }
  } else {
    fsc = 0.045 * qc * std::pow(stress_ratio, 0.15) * std::pow(std::max(h_over_r, kHeightRatioFloor), -0.85);
  }
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "Furgo Sand for Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  height_lines(t, in.HEIGHTABOVETOE, R, h_over_r);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kQc, qc, TextUnit::stress);
  t.word(kLoadingType, loading_word(in.COMPRESSIONFLAG));
  t.word(kSectionType, end_word(in.PIPEENDCODE));
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void fugro_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  // 8.5 Pa (qc / Pa)^0.5
  const double root_term = 861.05 * std::sqrt(qc * kPerAtmosphere);

  double fbc = 0.0;
  switch (in.SECTIONTYPE) {
    case model::kSectionCircular:
    case model::kSectionOctagonal:
      fbc = root_term;
      break;
    case model::kSectionRectangular:
    case model::kSectionUserDefined:
      fbc = 0.7 * qc;
      break;
    case model::kSectionH:
      fbc = qc;
      break;
    case model::kSectionPipe:
      fbc = root_term * std::pow(pipe_area_ratio(in), 0.25);
      break;
    default:
      return;  // no such section: the text stays "TBC"
  }
  cpt_sand_base(in, qc, fbc, nullptr, "Furgo Sand - Ultimate End Bearing Resistance (Driven Pile)", out, text);
}

}  // namespace capacity
