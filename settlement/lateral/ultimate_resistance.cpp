/*
 * Computes the ultimate resistance pu, the residual pr and the reference displacement that scale
 * the p-y curves, for one node in uniform ground, and sums pu along a pile. PreparedNode first
 * forms the slope and batter factors and the sand wedge, which do not depend on depth;
 * ultimate_resistance then applies the formula for the node's code at a given depth. Both public
 * calculations check has_ultimate_resistance before going on. The strength field changes meaning
 * with the code: a friction angle in degrees for sand, a material strength for clay and rock.
 */
#include "settlement_lateral/ultimate_resistance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "lateral_math.h"
#include "model/levels.h"

namespace settlement_lateral {
namespace {

using detail::finite_or_zero;
using detail::kDegree;
using detail::lesser;

// NaN fails both comparisons and counts as 0, which the factors below treat as having no
// direction.
int sign(double v) noexcept { return (v > 0.0) - (v < 0.0); }

// Sloping ground: 1 on level ground or with no load direction, less when the load pushes the
// pile toward the downhill side.
double slope_factor(double theta_rad, int slope_sign) noexcept {
  if (slope_sign == 0) return 1.0;
  if (slope_sign > 0) return 1.0 / (1.0 + std::tan(theta_rad));
  // Equal to 1 / (1 - tan theta), because sqrt(2) cos(45 + theta) is cos theta - sin theta. At 20
  // degrees it gives about 1.57, against 0.73 for the downhill case.
  return std::cos(theta_rad) / (std::numbers::sqrt2 * std::cos(45.0 * kDegree + theta_rad));
}

double batter_factor(double psi, int batter_sign) noexcept {
  if (batter_sign == 0) return 1.0;
  const double a = std::fabs(psi);
  // The linear and cubic terms change sign with the direction while the square keeps its sign. psi
  // enters as given, unlike the slope angle, which is turned into radians.
  if (batter_sign > 0) return 1.0 + 0.003 * psi * psi - 0.029 * a - 5e-6 * a * a * a;
  return 1.0 + 0.003 * psi * psi + 0.029 * a + 5e-6 * a * a * a;
}

// The wedge (pst) and flow (psd) resistances of sand, with what depends on the friction angle
// and the slope alone formed once: pst = sigma (a z + b (D + c z) - Ka D), psd = sigma D f.
struct SandWedge {
  double a = 0.0, b = 0.0, c = 0.0, ka = 0.0, f = 0.0;
};

SandWedge sand_wedge(double phi_deg, double theta_rad, int slope_sign) noexcept {
  const double phi = phi_deg * kDegree;
  const double alpha = phi / 2.0;
  const double beta = 45.0 * kDegree + phi / 2.0;
  const double k0 = 0.4;
  const double ta = std::tan(45.0 * kDegree - phi / 2.0);
  const double tan_phi = std::tan(phi), tan_beta = std::tan(beta), tan_alpha = std::tan(alpha);
  const double sin_beta = std::sin(beta), tan_bp = std::tan(beta - phi);
  double g = 1.0, c1 = 1.0;
  // The slope acts through g on the depth terms and c1 on the width terms; both stay 1 on level
  // ground. For phi = 30 and theta = 10 degrees with a positive sign, t = 0.305, tp = 0.234, c1 =
  // 0.766 and g = 0.887.
  if (slope_sign != 0) {
    const double t = std::tan(theta_rad) * tan_beta;
    double tp;
    if (slope_sign > 0) {
      tp = t / (1.0 + t);
      c1 = 1.0 - tp;
    } else {
      tp = t / (1.0 - t);
      c1 = 1.0 + tp;
    }
    g = 1.0 - 3.0 * tp * tp + 4.0 * tp * tp * tp;
  }
  SandWedge w;
  w.ka = ta * ta;
  w.a = k0 * tan_phi * sin_beta * g / (tan_bp * std::cos(alpha)) +
        k0 * tan_beta * (tan_phi * sin_beta - tan_alpha) * g;
  w.b = c1 * tan_beta / tan_bp;
  w.c = c1 * tan_beta * tan_alpha;
  const double tb2 = tan_beta * tan_beta, tb4 = tb2 * tb2;
  // For phi = 30 degrees tan_beta squared is 3 and ka is 1/3, so f = 0.4 * 0.577 * 9 + 80 / 3,
  // about 28.7. The slope does not enter the flow resistance.
  w.f = k0 * tan_phi * tb4 + w.ka * (tb4 * tb4 - 1.0);
  return w;
}

// Departure: on ground sloping down past 45 - phi/2 degrees the documented wedge turns
// negative, a resistance pulling the pile along with the load; it is taken as 0 here.
double sand_resistance(const SandWedge& w, double z, double sigma, double d) noexcept {
  const double pst = std::max(sigma * (w.a * z + w.b * (d + w.c * z) - w.ka * d), 0.0);
  const double psd = sigma * d * w.f;
  // Per unit of sigma the wedge grows with depth while the flow value stays fixed, so the wedge
  // governs near the surface. For phi = 30 degrees on level ground they cross at about 13.6
  // widths.
  return lesser(pst, psd);
}

// Massive rock: the lesser of a wedge and a flow resistance, with Hoek-Brown constants.
double massive_rock_resistance(const NodeModelInputs& node, double z, double sigma, double fs,
                               double theta_rad) noexcept {
  const double sci = node.strength, mi = node.first, gsi = node.second;
  const double gamma = node.unit_weight, d = node.width;
  double mb, shb, a;
  // Both branches compute the same mb, since 0.0357 is 1 / 28 and 3.571 is 100 / 28. They differ
  // in shb, which is dropped below 25, and in the exponent, for example 0.6 at gsi = 10.
  if (gsi >= 25.0) {
    mb = mi * std::exp((gsi - 100.0) / 28.0);
    shb = std::exp((gsi - 100.0) / 9.0);
    a = 0.5;
  } else {
    mb = mi * std::exp(0.03571428571428571 * gsi - 3.571428571428571);
    shb = 0.0;
    a = 0.65 - 0.005 * gsi;
  }
  // The strength is used in two units: sc is sci times 1000, and the 500 in delta is half of that
  // factor.
  const double sc = 1000.0 * sci;
  const double s3 = sigma / 3.0;
  const double big = sc * std::pow(mb * s3 / sc + shb, a);
  const double delta = big * big / (2.0 * big + 500.0 * mb * sci);
  const double sn = s3 + delta;
  const double tau = delta * std::sqrt(1.0 + mb * sc / (2.0 * big));
  const double phi = 90.0 * kDegree - std::asin(2.0 * tau / big);
  // Cohesion is where the tangent to the strength envelope at normal stress sn meets the shear
  // axis, so phi, tau and sn must be formed first. The wedge terms below rest on this phi and c.
  const double c = tau - sn * std::tan(phi);
  const double alpha = phi / 2.0, beta = 45.0 * kDegree + phi / 2.0;
  const double k0 = 1.0 - std::sin(phi);
  const double ta = std::tan(45.0 * kDegree - alpha);
  const double ka = ta * ta;
  const double tan_phi = std::tan(phi), tan_alpha = std::tan(alpha), tan_beta = std::tan(beta);
  const double sin_beta = std::sin(beta), cos_beta = std::cos(beta);
  const double w1 = 0.5 * gamma * z * tan_phi * k0 + c;
  const double w2 = (2.0 * z * tan_alpha * tan_beta + d) * c;
  const double w3 = 2.0 * c * cos_beta * std::cos(alpha);
  const double w4 = tan_beta * sigma * (z * tan_alpha * tan_beta + d);
  const double f = (w3 + w2 + w4) / (sin_beta - cos_beta * tan_phi);
  const double g = w2 / cos_beta + tan_phi * f;
  const double active = d * ka * gamma * (z - 2.0 * c / (std::sqrt(ka) * gamma));
  // Active pressure counts only when positive; near the surface cohesion outweighs it, and a
  // negative value would add to the resistance. The reduction in the flow formula is limited in
  // the same way.
  const double pa = active > 0.0 ? active : 0.0;
  const double wedge =
      fs * ((2.0 * z * std::cos(theta_rad) * tan_beta * sin_beta * w1 -
             z * z * gamma * std::sin(theta_rad) * k0 * tan_beta) / std::cos(alpha) +
            f * cos_beta - pa + g * sin_beta);
  const double reduction = ka * sigma - 2.0 * c * std::sqrt(ka);
  const double flow =
      d * (300.0 * std::sqrt(sci) +
           (std::numbers::pi / 4.0) * (sigma + sc * std::pow(mb * sigma / sc + shb, a)) -
           (reduction > 0.0 ? reduction : 0.0));
  // The slope enters the wedge alone, so the flow value bounds the result regardless of fs.
  return lesser(wedge, flow);
}

// Weak rock (41, and 51 in rock), alpha_r the strength reduction from RQD.
// Departure: the shallow formula's limit 3 D is compared as a level (model::depth_order), though
// it is a formula's limit and not a level: a node at 3 D rounds to either side of it (D = 0.6 m
// puts 3 D at 1.7999999999999998 m), so a node typed at 3 D took the deep formula's value.
double weak_rock_resistance(double alpha_r, double s, double d, double z, double fs) noexcept {
  // At z = 3 d the bracket is 1 + 4.2 = 5.2, so with fs = 1 both formulas give 5200 * alpha_r * s
  // * d. The deep one leaves fs out, so on a slope the result steps at that depth.
  if (model::depth_order(z, 3.0 * d) <= 0) return alpha_r * s * 1000.0 * d * fs * (1.0 + 1.4 * z / d);
  return 5200.0 * alpha_r * s * d;
}

double clay_resistance(double s, double d, double z, double sigma, double j, double fs) noexcept {
  // The slope factor scales only the shallow term. With s = 50, d = 1, unit weight 10, j = 0.5 and
  // fs = 1, the bracket reaches 9 at a depth of about 8.57, and the second term governs below.
  return lesser(fs * s * d * (3.0 + sigma / s + j * z / d), 9.0 * s * d);
}

// One node's model with what does not depend on the depth formed once: the slope and batter
// factors and the sand wedge's angles.
struct PreparedNode {
  explicit PreparedNode(const NodeModelInputs& n) noexcept : node(n) {
    // Slope and batter count only relative to the load: reversing the head load flips both signs,
    // and a zero load switches both factors to 1.
    const int direction = sign(n.head_load);
    theta = std::fabs(n.slope_angle) * kDegree;
    slope_sign = direction * sign(n.slope_angle);
    fs = slope_factor(theta, slope_sign);
    fb = batter_factor(n.batter_angle, direction * sign(n.batter_angle));
    const bool sand = n.code == kPyApiSand || n.code == kPySand ||
                      (n.code == kPyElasticPlastic && n.layer_type == kLayerSand);
    // theta and slope_sign have to be set before this call. For other codes the wedge stays zero,
    // and their formulas do not read it.
    if (sand) wedge = sand_wedge(n.strength, theta, slope_sign);
  }
  NodeModelInputs node;
  double theta = 0.0;
  int slope_sign = 0;
  double fs = 1.0;
  double fb = 1.0;
  SandWedge wedge;
};

// pu, pr and the reference displacement of a node whose code has a formula, at depth z.
void ultimate_resistance(const PreparedNode& prepared, double z, double& pu_out, double& pr_out,
                         double& reference_out) noexcept {
  const NodeModelInputs& node = prepared.node;
  const double theta = prepared.theta, fs = prepared.fs;
  // Takes the node's own unit weight for the whole depth, as if its layer reached up to the
  // surface.
  const double sigma = z * node.unit_weight;
  const double d = node.width, s = node.strength;
  const bool is_static = node.loading == kStaticLoading;
  double pu = 0.0, pr = 0.0, reference = 0.0;
  bool writes_reference = true;
  switch (node.code) {
    case kPyAir:
    case kPyWater:
      writes_reference = false;
      break;
    case kPyApiSoftClay:
    case kPySoftClay: {
      const double j = node.second;
      const double pc = clay_resistance(s, d, z, sigma, j, fs);
      if (is_static) {
        pu = pr = pc;
      } else {
        pu = 0.72 * pc;
        // Depth at which the clay bracket reaches 9 on level ground. Above it pr falls in
        // proportion to depth, so at half of zr it is half of pu, and pr < pu is what starts the
        // falling tail of the cyclic curve.
        const double zr = 6.0 * d * s / (j * s + node.unit_weight * d);
        pr = z >= zr ? pu : pu * z / zr;
      }
      reference = 2.5 * node.first * d;
      break;
    }
    case kPyStiffClayNoWater:
    case kPyStiffClayModified:
      pu = pr = clay_resistance(s, d, z, sigma, node.second, fs);
      reference = 2.5 * node.first * d;
      break;
    case kPyStiffClayWater: {
      const double pc = lesser(fs * (2.83 * s * z + (2.0 * s + sigma) * d), 11.0 * s * d);
      double as = 0.0, ac = 0.0;
      CALCULATECLAYREESEASC(d, z, kStaticLoading, as);
      CALCULATECLAYREESEASC(d, z, node.loading, ac);
      pu = pc;
      // These factors repeat the last branches of stiff_clay_water, so pr equals the residual of
      // the plotted curve. Deep down, with as = 0.6, static loading leaves about 0.088 of pc, and
      // cyclic loading with ac = 0.3 about 0.03.
      pr = is_static ? pc * (1.225 * std::sqrt(as) - 0.75 * as - 0.411)
                     : pc * (0.936 * ac - 0.41819999999999996 * as);
      reference = node.first * d;
      break;
    }
    case kPyApiSand: {
      // Falls from 3 at the surface to the floor of 0.9, reached at z = 2.625 d. Cyclic loading
      // uses the floor at every depth.
      const double a = is_static ? (3.0 - 0.8 * z / d > 0.9 ? 3.0 - 0.8 * z / d : 0.9) : 0.9;
      pu = pr = a * sand_resistance(prepared.wedge, z, sigma, d);
      reference = 0.0375 * d;
      break;
    }
    case kPySand: {
      double a = 0.0;
      CALCULATESANDREESEASC(d, z, node.loading, a);
      pu = pr = a * sand_resistance(prepared.wedge, z, sigma, d);
      reference = 0.0375 * d;
      break;
    }
    case kPyLiquefiedSand: {
      const double zz = z + 1.0;
      const double ca = 3e-7 * std::pow(zz, 6.05);
      const double cb = 2.8 * std::pow(zz, 0.11);
      const double cc = 2.85 * std::pow(zz, -0.41);
      const double pd = detail::liquefied_sand_factor(d);
      // The curve's power law at 150 mm, limited to 15 before the width factor is applied.
      pu = pr = pd * lesser(ca * std::pow(150.0 * cb, cc), 15.0);
      // Inverts the same power law to find where pu is reached, limited to 150 mm and turned into
      // metres. It comes out below 0.15 when the limit of 15 governs pu.
      reference = lesser(std::pow(pu / (ca * pd), 1.0 / cc) / cb, 150.0) * 0.001;
      break;
    }
    case kPyWeakRock:
      // A first parameter of 60 gives a reduction of 1 - 60 / 150 = 0.6.
      pu = pr = weak_rock_resistance(1.0 - node.first / 150.0, s, d, z, fs);
      reference = node.second * d;
      break;
    case kPyStrongRock:
      pu = pr = 500.0 * fs * s * d;
      reference = 0.0004 * d;
      break;
    case kPyMassiveRock:
      pu = pr = massive_rock_resistance(node, z, sigma, fs, theta);
      break;
    case kPySofteningRock:
      // With fs = 1 the two terms meet at z = 6 d, since 300 + 600 = 900; softening_rock stops
      // softening below that same depth.
      pu = pr = lesser(fs * (300.00000000000006 * s * d + 100.0 * s * z), 900.0 * s * d);
      break;
    case kPyElasticPlastic:
      // The layer type picks the formula, and has_ultimate_resistance admits just three types, so
      // the last branch is weak rock. Sand takes no fs because its wedge already includes the
      // slope.
      if (node.layer_type == kLayerClay)
        pu = lesser(fs * s * d * (3.0 + sigma / s + 0.5 * z / d), 9.0 * s * d);
      else if (node.layer_type == kLayerSand)
        pu = sand_resistance(prepared.wedge, z, sigma, d);
      else
        pu = weak_rock_resistance(1.0 - node.first / 150.0, s, d, z, fs);
      pr = pu;
      break;
    case kPyElastic:
      pu = pr = 0.1 * node.second * d * d;
      writes_reference = false;
      break;
    default:
      return;
  }
  // Batter scales pu and pr alike, after the limits inside the formulas, so their ratio is
  // unchanged.
  const double fb = prepared.fb;
  pu_out = finite_or_zero(pu * fb);
  pr_out = finite_or_zero(pr * fb);
  // Air, water and elastic nodes keep the caller's reference, while the rock and elastic-plastic
  // cases that set none write 0.
  if (writes_reference) reference_out = finite_or_zero(reference);
}

}  // namespace

bool has_ultimate_resistance(std::int32_t code, std::int32_t layer_type) noexcept {
  if (code == kPyElasticPlastic)
    return layer_type == kLayerClay || layer_type == kLayerSand || layer_type == kLayerWeakRock;
  return is_py_code(code);
}

void CALCULATEPILENODEPUSINGLELAYER(const NodeModelInputs& node, double z, double& pu,
                                    double& pr, double& reference) noexcept {
  // Without a formula for the node all three outputs stay as the caller left them.
  if (!has_ultimate_resistance(node.code, node.layer_type)) return;
  ultimate_resistance(PreparedNode(node), z, pu, pr, reference);
}

double CALCULATEPILEPUSUM(const NodeModelInputs& node, double length, double zb) noexcept {
  // One hundred slices span the longer of length and zb, so the slice width does not depend on zb
  // while zb lies within the length.
  const double step = (length > zb ? length : zb) / 100.0;
  // zb needs its own test because step can be finite from length alone while zb is NaN.
  if (!std::isfinite(step) || !std::isfinite(zb)) return 0.0;
  if (!has_ultimate_resistance(node.code, node.layer_type)) return 0.0;
  const PreparedNode prepared(node);
  const auto pu_at = [&prepared](double z) {
    double pu = 0.0, pr = 0.0, reference = 0.0;
    ultimate_resistance(prepared, z, pu, pr, reference);
    return pu;
  };
  double sum = 0.0;
  double p0 = pu_at(0.0);
  for (int k = 0; k < 100; ++k) {
    const double z0 = k * step, z1 = (k + 1) * step;
    if (z1 <= zb) {
      // Each slice is a trapezoid, and its lower value is carried over as the next upper one, so
      // pu is evaluated once per boundary.
      const double p1 = pu_at(z1);
      sum += (p0 + p1) * step / 2.0;
      p0 = p1;
    } else {
      // Adds the part of a slice that reaches zb. With length 20 and zb = 5.1 there are 25 full
      // slices of 0.2 and a last one of 0.1. A negative zb fails this test at once and the sum is
      // 0.
      if (z0 <= zb) sum += (p0 + pu_at(zb)) * (zb - z0) / 2.0;
      break;
    }
  }
  return finite_or_zero(sum);
}

}  // namespace settlement_lateral
