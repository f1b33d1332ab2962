// Driven piles in sand, 124 ICP: a CPT method. The shaft's local radial stress falls off with
// h/R above the toe, a dilatant increase follows from the shear modulus and the interface
// roughness; tension takes 0.8 of the radial stress, and open-ended pipes 0.9 of that again.
// The base depends on the pile's diameter relative to the cone's.

#include <algorithm>
#include <cmath>

#include "capacity/cases_driven_sand.h"
#include "capacity/limit.h"
#include "driven_sand_common.h"
#include "model/records_pile.h"

namespace capacity {
namespace {

using namespace sand;

constexpr Label kShearModulus{"Shear Modulus from CPT Data, G (kPa) = ",
                              "Shear Modulus from CPT Data, G (lbf/ft^2) = "};
constexpr Label kRoughness{"Average Roughness, Rcla (m) = ", "Average Roughness, Rcla (ft) = "};
// The shaft text reports fsc under this label.
constexpr Label kCalculatedFs{"Calculated Ultimate Shaft Resistance, fs (kPa) = ",
                              "Calculated Ultimate Shaft Resistance, fs (lbf/ft^2) = "};

constexpr double kHeightRatioFloor = 8.0;
constexpr double kPerConeDiameter = 27.77777777777778;  // 1 / 0.036 m

}  // namespace

double icp_sand_shear_modulus(double qc, double effective_stress) {
  if (effective_stress <= 1e-5) return 0.0;
  const double eta = qc / std::sqrt(kAtmosphericPressure * effective_stress);
  const double denominator = 0.0203 + 0.00125 * eta - 1.216e-6 * eta * eta;
  // The fit turns over at eta of about 1044; beyond it the modulus would be infinite or
  // negative, and so would the dilation.
  if (!(denominator > 0.0)) return 0.0;
  return qc / denominator;
}

void icp_sand_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const double delta_f = in.MATERIALPARAMS[3];
  const double sigma_v = in.EFFSTRESS;
  const bool closed = in.PIPEENDCODE == model::kPipeClosed;
  const bool pipe = in.SECTIONTYPE == model::kSectionPipe;

  // A closed-ended pipe acts by its outer radius; every other section by R*.
  const double R = (closed && pipe) ? 0.5 * in.SECTIONDIAMETER : in.EQUIVRADIUS;
  double h_over_r = in.HEIGHTABOVETOE / R;
  if (h_over_r < kHeightRatioFloor) h_over_r = kHeightRatioFloor;

  const double radial = 0.029 * qc * std::pow(sigma_v / kAtmosphericPressure, 0.13) * std::pow(h_over_r, -0.38);
  const double G = icp_sand_shear_modulus(qc, sigma_v);
  const double dilatant = 4.0 * G * in.ROUGHNESSRCLA / R;
  const double tan_delta = std::tan(delta_f * kDegreesToRadians);

  double fsc = 0.0;
  if (in.COMPRESSIONFLAG == 1) {
    fsc = (radial + dilatant) * tan_delta;
  } else if (pipe && !closed) {
    fsc = (0.8 * radial + dilatant) * 0.9 * tan_delta;
  } else {
    fsc = (0.8 * radial + dilatant) * tan_delta;
  }
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "ICP Sand for Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  height_lines(t, in.HEIGHTABOVETOE, R, h_over_r);
  t.number(kEffStress, sigma_v, TextUnit::stress);
  t.number(kShearModulus, G, TextUnit::stress);
  t.number(kLocalRadialStress, radial, TextUnit::stress);
  t.number(kDilatantIncrease, dilatant, TextUnit::stress);
  t.number(kRoughness, in.ROUGHNESSRCLA, TextUnit::length, "(ES15.3)");
  t.number(kPhiv, delta_f);
  t.number(kQc, qc, TextUnit::stress);
  t.word(kLoadingType, loading_word(in.COMPRESSIONFLAG));
  t.word(kSectionType, end_word(in.PIPEENDCODE));
  t.number(kCalculatedFs, fsc, TextUnit::stress);
  t.number(kFsMax, in.FSMAX, TextUnit::stress);
  t.number(kFs, UNITSHAFTRES, TextUnit::stress);
  t.finish();
}

void icp_sand_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const double D = in.SECTIONDIAMETER;
  const bool closed = in.PIPEENDCODE == model::kPipeClosed;
  const double L = std::log10(D * kPerConeDiameter);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "ICP Sand - Ultimate End Bearing Resistance (Driven Pile)");
  t.depth(in.CALCDEPTH);

  if (in.SECTIONTYPE == model::kSectionPipe && !closed) {
    // Plugged and unplugged values; the plugged force is never below the annulus force.
    const double fb = limit(std::max(0.15 * qc, (0.5 - 0.25 * L) * qc), in.FBMAX);
    const double annulus = limit(qc, in.FBMAX);
    out.UNITBASERES = fb;
    out.UNITBASERESANNULUS = annulus;
    out.ANNULUSBASEFORCE = in.NETAREA * annulus;
    out.PLUGGEDBASEFORCE = std::max(in.GROSSAREA * fb, out.ANNULUSBASEFORCE);

    t.word(kSectionType, end_word(in.PIPEENDCODE));
    t.number(kQc, qc, TextUnit::stress);
    t.number(kPluggedFb, fb, TextUnit::stress);
    t.number(kUnpluggedFb, annulus, TextUnit::stress);
    t.number(kFbMax, in.FBMAX, TextUnit::stress);
    t.finish();
    return;
  }

  double fbc = 0.0;
  double annulus_area = in.GROSSAREA;
  switch (in.SECTIONTYPE) {
    case model::kSectionCircular:
    case model::kSectionOctagonal:
    case model::kSectionPipe:  // closed-ended
      fbc = (1.0 - 0.5 * L) * qc;
      if (fbc < 0.3 * qc && D >= 0.9) fbc = 0.3 * qc;
      break;
    case model::kSectionRectangular:
    case model::kSectionUserDefined:
      fbc = 0.7 * qc;
      break;
    case model::kSectionH:
      fbc = qc;
      annulus_area = in.NETAREA;
      break;
    default:
      return;  // no such section: the text stays "TBC"
  }
  const double fb = limit(fbc, in.FBMAX);
  out.UNITBASERES = fb;
  out.UNITBASERESANNULUS = 0.0;
  out.PLUGGEDBASEFORCE = in.GROSSAREA * fb;
  out.ANNULUSBASEFORCE = annulus_area * fb;

  if (in.SECTIONTYPE == model::kSectionPipe) t.word(kSectionType, end_word(in.PIPEENDCODE));
  t.number(kQc, qc, TextUnit::stress);
  limited_base_lines(t, fbc, in.FBMAX, fb);
  t.finish();
}

}  // namespace capacity
