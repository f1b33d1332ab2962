// The earlier path's shaft routine and its shaft cases. Where a case's formula is a current
// method's, it calls that method's function, so both paths give the same resistance and carry
// the same guards.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "capacity/cases_bored.h"
#include "capacity/cases_driven_clay.h"
#include "capacity/cases_driven_sand.h"
#include "capacity/cases_sand_rock_direct.h"
#include "capacity/earlier_path.h"
#include "capacity/limit.h"
#include "cone_reading.h"
#include "driven_sand_common.h"
#include "earlier_cases.h"
#include "model/records_pile.h"

namespace capacity {
namespace earlier {
namespace {

// Atmospheric pressure despite its name, not a unit. The sand cases divide the effective stress by
// it so that the powers they take act on a plain ratio.
constexpr double kPa = kAtmosphericPressure;
// Floor for the stress under a strength or cone ratio. At the top of the first layer the stress
// can be 0: a strength of 5 kPa then gives 5 / 0.5 = 10 instead of a division by zero.
constexpr double kMinStressForRatio = 0.5;  // kPa

// These labels carry one string for both unit systems. That fits the routine below, which builds
// its texts in SI and passes no unit with its numbers, so values are shown as computed.
constexpr Label kDepth{"Calculation Depth (m) = "};
constexpr Label kSu{"Undrained Shear Strength (kPa) = "};
constexpr Label kEff{"Effective Vertical Stress (kPa) = "};
constexpr Label kAlpha{"Alpha = "};
constexpr Label kBeta{"Beta = "};
constexpr Label kHeightRatio{"h/R ratio = "};
constexpr Label kPhif{"Friction Angle at Failure, Phif (deg) = "};
constexpr Label kPhi{"Effective Friction Angle, Phi (deg) = "};
constexpr Label kQc{"Cone Tip Resistance, Qc (kPa) = "};
constexpr Label kLoading{"Loading Type = "};
constexpr Label kCalculated{"Calculated Ultimate Shaft Resistance (kPa) = "};
constexpr Label kMaximum{"Maximum Ultimate Shaft Resistance (kPa) = "};
constexpr Label kUltimate{"Ultimate Shaft Resistance (kPa) = "};

double tan_deg(double degrees) { return std::tan(degrees * std::numbers::pi / 180.0); }
double sin_deg(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

const MaterialParams& params(const ShaftPoint& p) { return p.node->params; }
double fs_max(const ShaftPoint& p) { return p.node->fs_max; }
double stress(const ShaftPoint& p) { return p.node->eff_stress; }
// Only loading 1 is compression; every other code takes the tension branch of the sand cases.
bool compression(const ShaftPoint& p) { return p.section->loading == 1; }
std::string_view loading_word(const ShaftPoint& p) { return compression(p) ? "Compression Load" : "Tension Load"; }

// The closing rows C, M and U; returns fs.
double limited(const ShaftPoint& p, CalcTextBuilder& t, double fsc) {
  // The calculated row keeps the value before the layer's maximum is applied, so a reader can see
  // whether the maximum governed. The caller gets only the limited value.
  const double fs = limit(fsc, fs_max(p));
  t.number(kCalculated, fsc);
  t.number(kMaximum, fs_max(p));
  t.number(kUltimate, fs);
  return fs;
}

// Shared ending of the clay cases that multiply strength by an adhesion factor. The caller works
// out alpha first, as each case differs only in that; a strength of 50 kPa with alpha 0.6 gives 30
// kPa before the maximum.
double total_stress(const ShaftPoint& p, CalcTextBuilder& t, double alpha) {
  const double su = p.strength;
  t.number(kSu, su);
  t.number(kEff, stress(p));
  t.number(kAlpha, alpha);
  return limited(p, t, alpha * su);
}

// Takes fsc beside beta because the product may already be capped: fhwa_sand passes at most 200
// kPa, while the row still shows the full beta.
double beta_rows(const ShaftPoint& p, CalcTextBuilder& t, double beta, double fsc) {
  t.number(kEff, stress(p));
  t.number(kBeta, beta);
  return limited(p, t, fsc);
}

double api_sand_rows(const ShaftPoint& p, CalcTextBuilder& t, double beta) {
  const double phi = params(p)[2];
  const double lim = earlier_api_shaft_limit(phi);
  t.number(kPhi, phi);
  t.number(kEff, stress(p));
  t.number(kBeta, beta);
  t.number("API Limit for Ultimate Shaft Resistance (kPa) = ", lim);
  return limited(p, t, std::min(beta * stress(p), lim));
}

// The rows of 124 and 126.
double radial_rows(const ShaftPoint& p, CalcTextBuilder& t, double ratio, double radial, double dilatant,
                   double phi, double fsc) {
  t.number(kHeightRatio, ratio);
  t.number(kEff, stress(p));
  t.number("Local Radial Effective Stress (kPa) = ", radial);
  t.number("Dilatant Increase in Local Radial Vertical Stress (kPa) = ", dilatant);
  t.number("Friction Angle at Failure, Phiv (deg) = ", phi);
  t.number(kQc, p.strength);
  t.word(kLoading, loading_word(p));
  return limited(p, t, fsc);
}

}  // namespace

double null_shaft(const ShaftPoint&, CalcTextBuilder& t) {
  t.number(kUltimate, 0.0);
  return 0.0;
}

double api_soft_clay(const ShaftPoint& p, CalcTextBuilder& t) {
  // The stress floor acts on the ratio only; the text still shows the node's real stress.
  return total_stress(p, t, api_soft_clay_alpha(p.strength / std::max(stress(p), kMinStressForRatio)));
}

double common_clay(const ShaftPoint& p, CalcTextBuilder& t) {
  return total_stress(p, t, common_clay_alpha(p.strength));
}

double alpha_clay(const ShaftPoint& p, CalcTextBuilder& t) { return total_stress(p, t, params(p)[3]); }

double alpha_clay_bored(const ShaftPoint& p, CalcTextBuilder& t) {
  // The bored methods show no stress.
  const double alpha = params(p)[3];
  t.number(kSu, p.strength);
  t.number(kAlpha, alpha);
  return limited(p, t, alpha * p.strength);
}

double icp_clay(const ShaftPoint& p, CalcTextBuilder& t) {
  const double ysr = params(p)[3], st = params(p)[4], delta = params(p)[5];
  // The height ratio is held at 8 or more, so the value stops changing near the toe. With R* 0.2
  // m, a node 1 m above the toe has 5 and is treated as 8.
  const double ratio = std::max(8.0, p.h / p.r_star);
  const double kc = icp_clay_kc(ysr, st, ratio);
  const double kf = 0.8 * kc;
  const double fsc = kf * stress(p) * tan_deg(delta);
  t.number(kHeightRatio, ratio);
  t.number(kEff, stress(p));
  t.number("Yield Stress Ratio for Clay, YSR = ", ysr);
  t.number("Strength Sensitivity Index for Clay, St = ", st);
  t.number(kPhif, delta);
  t.number("Kc = ", kc);
  t.number("Kf = ", kf);
  const double fs = limited(p, t, fsc);
  // The rows are written in either case, so the node keeps its text; where the two clay parameters
  // are not usable the resistance handed back is 0.
  return icp_clay_usable(ysr, st) ? fs : 0.0;
}

double ngi_clay(const ShaftPoint& p, CalcTextBuilder& t) {
  const double su = p.strength, ip = params(p)[3];
  const double psi = su / std::max(stress(p), kMinStressForRatio);
  // Starts at 1 so that the factor is neutral in the product below unless the alpha function
  // changes it. That call therefore has to come before the rows and the product.
  double ftip = 1.0;
  const double alpha = ngi_clay_alpha(psi, ip, p.section->plugged == 1, ftip);
  t.number(kSu, su);
  t.number(kEff, stress(p));
  t.number("Strength Ratio, Psi = ", psi);
  t.number("Clay Plasticity, Ip (%) = ", ip);
  t.number("Ftip = ", ftip);
  t.number(kAlpha, alpha);
  return limited(p, t, su * ftip * alpha);
}

double uwa_clay(const ShaftPoint& p, CalcTextBuilder& t) {
  const double qc = cone_reading(p.strength), delta = params(p)[5];
  const double ratio = std::max(1.0, p.h / p.r_star);
  // Both floors guard the division: the inner one a stress near 0, the outer one a cone reading of
  // 0, whose power is 0 and would leave 0 / 0. For qc 1000 kPa and a stress of 100 kPa the divisor
  // is 10^0.15, about 1.41.
  const double denominator = std::max(0.001, std::pow(qc / std::max(stress(p), kMinStressForRatio), 0.15));
  t.number(kHeightRatio, ratio);
  t.number(kEff, stress(p));
  t.number(kPhif, delta);
  return limited(p, t, 0.23 * qc * std::pow(ratio, -0.2) * tan_deg(delta) / denominator);
}

double user_entered(const ShaftPoint& p, CalcTextBuilder& t) {
  // Returned as entered: neither the strength, the stress nor the layer's maximum has a part in
  // it.
  const double fs = params(p)[3];
  t.number(kUltimate, fs);
  return fs;
}

double api_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  // Parameter 3 is a pressure coefficient here and becomes beta through tan(phi): 0.8 at 30
  // degrees gives 0.462. In rp2geo_sand the same slot already holds beta, so moving a layer
  // between the two models changes what the number means.
  return api_sand_rows(p, t, params(p)[3] * tan_deg(params(p)[2]));
}

double rp2geo_sand(const ShaftPoint& p, CalcTextBuilder& t) { return api_sand_rows(p, t, params(p)[3]); }

double usace_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  const double phi = params(p)[2];
  // The interface angle is three quarters of phi: 30 degrees becomes 22.5, and beta 0.414.
  const double beta = tan_deg(0.75 * phi);
  t.number(kPhi, phi);
  t.number(kEff, stress(p));
  t.number(kBeta, beta);
  t.number("Effective Vertical Stress at Critical Depth (kPa) = ", p.node->crit_stress);
  // Below the critical depth the stress counts as constant. With 100 kPa there and 150 kPa at the
  // node, beta 0.414 gives 41.4 kPa.
  return limited(p, t, beta * std::min(p.node->crit_stress, stress(p)));
}

double icp_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  const double qc = cone_reading(p.strength), sv = stress(p), delta = params(p)[3];
  // Without the floor, a height of 0 at the toe raised to the negative power below would be
  // infinite.
  const double ratio = std::max(8.0, p.h / p.r_star);
  const double radial = 0.029 * qc * std::pow(sv / kPa, 0.13) * std::pow(ratio, -0.38);
  // A fixed roughness of 4e-5 m on this path; the shared modulus guards its fit's turn-over.
  const double dilatant = sv <= 1e-5 ? 0.0 : icp_sand_shear_modulus(qc, sv) * 4e-5 / p.r_star;
  double fsc = (radial + dilatant) * tan_deg(delta);
  if (!compression(p)) {
    // In tension only the radial part loses a fifth; the dilatant part stays whole. A radial
    // stress of 50 and a dilatant one of 10 kPa sum to 60 in compression and 50 in tension, and a
    // pipe keeps 45 of these, each times tan(delta). The pipe factor depends on the section type
    // alone, not on plugging.
    fsc = (0.8 * radial + dilatant) * tan_deg(delta);
    if (p.section->section_type == model::kSectionPipe) fsc *= 0.9;
  }
  return radial_rows(p, t, ratio, radial, dilatant, delta, fsc);
}

double fugro_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  const double qc = cone_reading(p.strength), sv = stress(p);
  const double ratio = p.h / p.r_star;
  double fsc = 0.0;
  // The compression constant for ratios below 4 is 0.08 x 4^-0.9, so the two branches meet at 4
  // without a jump. Tension gets the same plateau from the max() in its power. Change the
  // coefficient, the exponent or the threshold and the constant must be worked out again.
  if (compression(p))
    fsc = ratio >= 4.0 ? 0.08 * qc * std::pow(sv / kPa, 0.05) * std::pow(ratio, -0.9)
                       : 0.022973967859272443 * qc * std::pow(sv / kPa, 0.05);
  else
    fsc = 0.045 * qc * std::pow(sv / kPa, 0.15) * std::pow(std::max(ratio, 4.0), -0.85);
  t.number(kHeightRatio, ratio);
  t.number(kEff, sv);
  t.number(kQc, qc);
  t.word(kLoading, loading_word(p));
  return limited(p, t, fsc);
}

double uwa_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  const double qc = cone_reading(p.strength), sv = stress(p), delta = params(p)[3], d = p.section->d1;
  // The height is divided by the full width d1, not by R* as in the other cone cases, and the
  // floor is 2. The open area enters separately, through the area ratio.
  const double ratio = std::max(2.0, p.h / d);
  const double radial = 0.03 * qc * std::pow(p.area_ratio, 0.3) * std::pow(ratio, -0.5);
  double dilatant = 0.0;
  // The dilatant part stays 0 where the shared check finds it undefined. The check must come
  // first, since eta divides by the root of the stress.
  if (sand::uwa_dilatant_defined(qc, sv)) {
    const double eta = qc / std::sqrt(kPa * sv);
    dilatant = 185.0 * qc * std::pow(eta, -0.7) * 8e-5 / d;
  }
  double fsc = (radial + dilatant) * tan_deg(delta);
  // Tension reduces the whole sum here, the dilatant part included, unlike in icp_sand.
  if (!compression(p)) fsc *= 0.75;
  return radial_rows(p, t, ratio, radial, dilatant, delta, fsc);
}

double ngi_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  const double qc = cone_reading(p.strength), sv = stress(p);
  const double dr = ngi_relative_density(qc, sv);
  const double f_dr = 2.1 * std::pow(dr - 0.1, 1.7);
  const double f_sig = std::pow(sv / kPa, 0.25);
  // The depth ratio k / n runs from 0 at the head to 1 at the deepest toe, so fs is 0 at the head.
  // At a fixed depth a longer pile gives a smaller value, as the ratio is taken over the full
  // length.
  double fsc = kPa * p.depth_ratio * f_sig * f_dr;
  if (compression(p)) fsc *= 1.3;
  t.number(kEff, sv);
  t.number(kQc, qc);
  t.number("Dr = ", dr);
  t.number("FSig = ", f_sig);
  t.number("FDr = ", f_dr);
  t.number("Pa = ", kPa);
  t.number("Depth Ratio = ", p.depth_ratio);
  t.word(kLoading, loading_word(p));
  return limited(p, t, fsc);
}

double spt(const ShaftPoint& p, CalcTextBuilder& t) {
  const double n = params(p)[2], alpha = params(p)[3], beta = params(p)[4];
  t.number("SPT-N (blow) = ", n);
  t.number(kAlpha, alpha);
  t.number(kBeta, beta);
  // A straight line in the blow count with alpha as an additive term in kPa, not a factor on
  // strength: N 20, beta 2 and alpha 5 give 45 kPa.
  return limited(p, t, beta * n + alpha);
}

double driven_rock(const ShaftPoint& p, CalcTextBuilder& t) {
  const double fs = limit(params(p)[3], fs_max(p));
  t.number(kCalculated, fs);
  t.number(kMaximum, fs_max(p));
  t.number(kUltimate, fs);
  return fs;
}

double fhwa_clay(const ShaftPoint& p, CalcTextBuilder& t) {
  const double alpha = fhwa_clay_alpha(p.strength);
  t.number(kSu, p.strength);
  t.number(kAlpha, alpha);
  return limited(p, t, alpha * p.strength);
}

double fhwa_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  const double beta = fhwa_sand_beta(p.z);
  // The fixed 200 kPa cap applies before the layer's maximum, so that maximum can only lower the
  // result further. Beta depends on depth alone.
  return beta_rows(p, t, beta, std::min(beta * stress(p), 200.0));
}

double rollins_gravelly_sand(const ShaftPoint& p, CalcTextBuilder& t) {
  const double beta = rollins_gravelly_sand_beta(p.z);
  return beta_rows(p, t, beta, beta * stress(p));
}

double rollins_gravel(const ShaftPoint& p, CalcTextBuilder& t) {
  const double beta = rollins_gravel_beta(p.z);
  return beta_rows(p, t, beta, beta * stress(p));
}

double rational_beta(const ShaftPoint& p, CalcTextBuilder& t) {
  const double phi = params(p)[2];
  // Passive pressure coefficient, used as the upper bound of the entered one: phi 30 gives 1.5 /
  // 0.5 = 3, so an entered 4 counts as 3.
  const double kp = (1.0 + sin_deg(phi)) / (1.0 - sin_deg(phi));
  const double beta = params(p)[4] * tan_deg(phi) * std::min(params(p)[3], kp);
  return beta_rows(p, t, beta, beta * stress(p));
}

double beta_method(const ShaftPoint& p, CalcTextBuilder& t) {
  const double beta = params(p)[3];
  return beta_rows(p, t, beta, beta * stress(p));
}

double general_rock(const ShaftPoint& p, CalcTextBuilder& t) {
  // The strength is held in kPa; the text shows it in MPa as this method's input always was.
  const double ucs = p.strength;
  t.number(kEff, stress(p));
  t.number("UCS (MPa) = ", ucs / 1000.0);
  t.number(kAlpha, params(p)[3]);
  t.number(kBeta, params(p)[4]);
  // The resistance function gets the strength in kPa; the division by 1000 serves the text row
  // only.
  return limited(p, t, general_rock_shaft_resistance(params(p)[3], ucs, params(p)[4]));
}

namespace {

// The node's seventh parameter column after its case: the friction angle, the interface angle
// atan(0.1 + 0.38 log10(qc / sigma'v)) in degrees (sigma'v at least 1 kPa; 0 where the
// logarithm has no finite value, as for a reading of 0 and so for any reading that bears what 0
// bears), or as it was.
double seventh_column(const Case& c, const ShaftPoint& p, double before) {
  switch (c.seventh) {
    case Seventh::friction_angle: return params(p)[2];
    case Seventh::cone_angle: {
      // A reading of 10000 kPa at 100 kPa has a logarithm of 2, so atan(0.86), about 40.7 degrees.
      const double log = std::log10(cone_reading(p.strength) / std::max(stress(p), 1.0));
      return std::isfinite(log) ? std::atan(0.1 + 0.38 * log) * 180.0 / std::numbers::pi : 0.0;
    }
    case Seventh::none: break;
  }
  return before;
}

}  // namespace

}  // namespace earlier

// Linear pieces that join at their ends: 47.8 up to 20 degrees, 67.0 at 25, 83.1 at 30, 95.5 at 35
// and 114.8 from 40 on. Editing one piece means refitting its neighbours, or the limit will jump
// at the shared angle.
double earlier_api_shaft_limit(double phi) {
  if (phi <= 20.0) return 47.8;
  if (phi <= 25.0) return 3.8400000000000007 * phi - 29.000000000000014;
  if (phi <= 30.0) return 3.219999999999999 * phi - 13.499999999999986;
  if (phi <= 35.0) return 2.4800000000000013 * phi + 8.69999999999996;
  if (phi <= 40.0) return 3.8599999999999994 * phi - 39.599999999999994;
  return 114.8;
}

bool has_earlier_shaft_case(std::int32_t model_number) { return earlier::find_case(model_number) != nullptr; }

// Fills fs for the n + 1 nodes from head to deepest toe. Per node it looks up the model's row,
// forms a ShaftPoint, lets the row's case compute fs and write its text, then stores the seventh
// parameter in the node itself, so the caller's nodes change. The caller must have set each node's
// model, parameters, stresses and depth in its layer.
void CALCULATEPILEULTIMATESHAFTFRICTION(const EarlierShaftSection& section, std::span<EarlierNode> nodes,
                                        std::span<double> fs, std::span<CalcText> texts) {
  const std::int32_t n = section.n;
  if (n < 1 || n > kEarlierMaxSegments) return;
  const auto count = static_cast<std::size_t>(n) + 1;
  // Every span needs n + 1 entries; texts alone may be empty, which means no texts are wanted. On
  // a mismatch the routine returns without touching an output.
  if (nodes.size() < count || fs.size() < count || (!texts.empty() && texts.size() < count)) return;
  // Cleared before the loop because nodes whose model has no row are skipped there: they keep an
  // fs of 0 and a blank text.
  std::fill_n(fs.begin(), count, 0.0);
  for (std::size_t k = 0; k < texts.size() && k < count; ++k) texts[k].assign("");

  const double d = section.d1, d2 = section.d2;
  // At least 1 mm, so that a length of zero or less still gives positive steps and heights.
  const double length = std::max(section.max_length, 0.001);
  double r_star = d / 2.0;
  double area_ratio = 1.0;
  switch (section.section_type) {
    case model::kSectionRectangular:
    case model::kSectionH:
      // Radius of the circle with the same area as d1 x d2; the constant is 1 / pi. A 0.4 m square
      // gives about 0.226 m.
      r_star = std::sqrt(d * d2 * 0.3183098861837907);
      break;
    case model::kSectionPipe:
      // Radius of a solid circle with the pipe wall's area. Diameters of 1.0 and 0.9 m give about
      // 0.218 m, and an area ratio of 1 - 0.81 = 0.19.
      r_star = std::sqrt((d / 2.0) * (d / 2.0) - (d2 / 2.0) * (d2 / 2.0));
      area_ratio = 1.0 - (d2 / d) * (d2 / d);
      break;
    default:
      break;
  }

  for (std::size_t k = 0; k < count; ++k) {
    EarlierNode& node = nodes[k];
    const earlier::Case* c = earlier::find_case(node.model);
    if (c == nullptr) continue;
    // With a length of 30 m, n 100 and the head at 2 m, node 25 has step 7.5, depth 9.5, height
    // 22.5 and depth ratio 0.25.
    const double step = static_cast<double>(k) * length / n;
    const earlier::ShaftPoint p{&node,
                                &section,
                                section.head_depth + step,
                                length - step,
                                earlier::node_strength(node.model, node.params, node.depth_in_layer),
                                r_star,
                                area_ratio,
                                static_cast<double>(k) / n};
    // With no texts the builder gets a null target and composes nothing, so the cases run the same
    // code either way.
    CalcTextBuilder t(texts.empty() ? nullptr : &texts[k], kTextSi, c->shaft_title, TextLayout::earlier);
    t.number(earlier::kDepth, p.z);
    fs[k] = c->shaft(p, t);
    t.finish();
    // The old value is passed in so that a row without a seventh quantity leaves the column as it
    // was.
    node.params[7] = earlier::seventh_column(*c, p, node.params[7]);
  }
}

}  // namespace capacity
