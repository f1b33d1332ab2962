// Driven piles in clay, effective-stress and cone methods: 104 ICP clay, 105 NGI clay and
// 106 UWA clay, and the cone base 104 and 106 share.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "capacity/cases_driven_clay.h"
#include "capacity/limit.h"
#include "clay_labels.h"
#include "cone_reading.h"
#include "model/material_models.h"
#include "model/records_pile.h"

namespace capacity {
namespace {

using namespace clay_labels;

constexpr double kMinStressForRatio = 0.5;  // kPa, keeps the strength and stress ratios finite
constexpr double kIcpMinHeightRatio = 8.0;
constexpr double kUwaMinHeightRatio = 1.0;
constexpr double kLog10Of4 = 0.6020599913279624;

double tan_degrees(double degrees) { return std::tan(degrees * std::numbers::pi / 180.0); }


std::string_view end_words(std::int32_t pipe_end_code) {
  return pipe_end_code == model::kPipeClosed ? "Closed-ended Section" : "Open-ended Section";
}

}  // namespace

// Departure: Kc is not below 0. Above a sensitivity of about 400 (quick clays reach it) the
// formula turns negative, and with it the radial stress and the shaft resistance.
double icp_clay_kc(double ysr, double st, double height_ratio) {
  const double kc = (2.2 + 0.016 * ysr - 0.87 * std::log10(st)) * std::pow(ysr, 0.42) * std::pow(height_ratio, -0.2);
  return kc < 0.0 ? 0.0 : kc;
}

// The logarithm and the power have no value for a sensitivity or yield stress ratio that is not
// positive, and an infinite one gives an infinite resistance of either sign (such a material
// comes only from a file): no resistance rather than the limit or an infinity.
bool icp_clay_usable(double ysr, double st) {
  return st > 0.0 && ysr > 0.0 && std::isfinite(st) && std::isfinite(ysr);
}

double ngi_clay_alpha(double psi, double ip, bool closed, double& ftip) {
  // (Ip - 10)^0.3 has no real value below 10 %: such clays take the value at 10 % (and so
  // alpha 0.2 in the lowest range), never the layer's limit through a NaN.
  const double ip_excess = ip - 10.0 > 0.0 ? ip - 10.0 : 0.0;
  const double g = std::pow(ip_excess, 0.3);
  ftip = 1.0;
  if (psi <= 0.25) return std::clamp(0.32 * g, 0.2, 1.0);
  if (psi >= 1.0) {
    if (closed) ftip = std::clamp(0.8 + 0.2 * std::sqrt(psi), 1.0, 1.25);
    return 0.5 * std::pow(psi, -0.3);
  }
  return 0.32 * g + (0.8304820237218405 - 0.531508495181978 * g) * (std::log10(psi) + kLog10Of4);
}

void icp_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double qc = in.MATERIALPARAMS[2];
  const double ysr = in.MATERIALPARAMS[3];
  const double st = in.MATERIALPARAMS[4];
  const double delta_f = in.MATERIALPARAMS[5];
  const double h = in.HEIGHTABOVETOE;

  // Only a closed-ended pipe takes its outer radius; everything else its equivalent radius.
  const bool closed_pipe = in.PIPEENDCODE == model::kPipeClosed && in.SECTIONTYPE == model::kSectionPipe;
  const double r = closed_pipe ? in.SECTIONDIAMETER / 2.0 : in.EQUIVRADIUS;
  double ratio = h / r;
  if (ratio < kIcpMinHeightRatio) ratio = kIcpMinHeightRatio;

  const double delta_ivy = std::log10(st);
  const double kc = icp_clay_kc(ysr, st, ratio);
  const double sigma_rc = kc * in.EFFSTRESS;
  const double kf = 0.8 * kc;
  const double fsc = 0.8 * sigma_rc * tan_degrees(delta_f);
  UNITSHAFTRES = icp_clay_usable(ysr, st) ? limit(fsc, in.FSMAX) : 0.0;

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "ICP Clay for Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number(kQc, qc, TextUnit::stress);
  height_lines(t, h, r, ratio);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number("Delta Ivy = ", delta_ivy);
  t.number("Yield Stress Ratio for Clay, YSR = ", ysr);
  t.number("Strength Sensitivity Index for Clay, St = ", st);
  t.number(kPhif, delta_f);
  t.number("Kc = ", kc);
  t.number("Kf = ", kf);
  t.word(kSectionType, end_words(in.PIPEENDCODE));
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void ngi_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double su = in.MATERIALPARAMS[2];
  const double ip = in.MATERIALPARAMS[3];
  const double psi = su / std::max(in.EFFSTRESS, kMinStressForRatio);
  double ftip = 1.0;
  const double alpha = ngi_clay_alpha(psi, ip, in.CLOSEDFLAG == 1, ftip);
  const double fsc = su * ftip * alpha;
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "NGI Clay (2005) - Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number(kSuShaft, su, TextUnit::stress);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number("Strength Ratio, Psi = ", psi);
  t.number("Clay Plasticity, Ip (%) = ", ip);
  t.number("Ftip = ", ftip);
  t.number(kAlpha, alpha);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void uwa_clay_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const double delta_f = in.MATERIALPARAMS[5];
  const double ratio = std::max(kUwaMinHeightRatio, in.HEIGHTABOVETOE / in.EQUIVRADIUS);
  const double denominator =
      std::max(0.001, std::pow(qc / std::max(in.EFFSTRESS, kMinStressForRatio), 0.15));
  const double fsc = 0.23 * qc * std::pow(ratio, -0.2) * tan_degrees(delta_f) / denominator;
  UNITSHAFTRES = limit(fsc, in.FSMAX);

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "UWA Clay (2013) for Driven Pile - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number(kQc, qc, TextUnit::stress);
  t.number(kHeightRatio, ratio);
  t.number(kEffStress, in.EFFSTRESS, TextUnit::stress);
  t.number(kPhif, delta_f);
  limited_shaft_lines(t, fsc, in.FSMAX, UNITSHAFTRES);
  t.finish();
}

void clay_cone_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  const double qc = cone_reading(in.MATERIALPARAMS[2]);
  const bool undrained = in.ENDBEARINGLOADING == 1;
  const bool pipe = in.SECTIONTYPE == model::kSectionPipe;
  const bool open_pipe = pipe && in.PIPEENDCODE != model::kPipeClosed;

  double fbc = 0.0;          // plugged
  double fbc_annulus = 0.0;  // open-ended pipes only
  switch (in.SECTIONTYPE) {
    case model::kSectionRectangular:
      fbc = 0.7 * qc;
      break;
    case model::kSectionH:
      fbc = qc;
      break;
    default:
      if (open_pipe) {
        fbc = (undrained ? 0.4 : 0.65) * qc;
        fbc_annulus = (undrained ? 1.0 : 1.6) * qc;
      } else {
        fbc = (undrained ? 0.8 : 1.3) * qc;
      }
      break;
  }
  const double fb = limit(fbc, in.FBMAX);
  out.UNITBASERES = fb;
  out.UNITBASERESANNULUS = open_pipe ? limit(fbc_annulus, in.FBMAX) : 0.0;
  out.PLUGGEDBASEFORCE = in.GROSSAREA * fb;
  if (open_pipe)
    out.ANNULUSBASEFORCE = in.NETAREA * out.UNITBASERESANNULUS;
  else if (in.SECTIONTYPE == model::kSectionH)
    out.ANNULUSBASEFORCE = in.NETAREA * fb;
  else
    out.ANNULUSBASEFORCE = in.GROSSAREA * fb;

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, model::material_model(in.MODELNUMBER).base_title);
  if (pipe) t.word(kSectionType, end_words(open_pipe ? model::kPipeOpen : model::kPipeClosed));
  t.depth(in.CALCDEPTH);
  t.word("Loading Condition = ", undrained ? "Undrained Loading" : "Drained Loading");
  t.number(kQc, qc, TextUnit::stress);
  if (open_pipe) {
    t.number({"Plugged Ultimate End Bearing Resistance, fb (kPa) = ",
              "Plugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = "},
             out.UNITBASERES, TextUnit::stress);
    t.number({"UnPlugged Ultimate End Bearing Resistance, fb (kPa) = ",
              "UnPlugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = "},
             out.UNITBASERESANNULUS, TextUnit::stress);
    t.number(kFbMax, in.FBMAX, TextUnit::stress);
  } else {
    limited_base_lines(t, fbc, in.FBMAX, fb);
  }
  t.finish();
}

}  // namespace capacity
