#include "tools_calc/rock_socket.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools_calc/degree_trig.h"

namespace tools_calc {
namespace {


constexpr double kRejectedReaction = 1.0e10;
constexpr double kResidualTolerance = 0.001;

// A trial depth where the wedge carries the force: d1 not negative, a reaction that is a
// number and not the stand-in of a search where every angle failed, and some left for the toe.
bool admissible(double d1, const SocketEquation& e) {
  return d1 >= 0 && std::isfinite(e.reaction) && e.reaction != kRejectedReaction && e.toe_reaction > 0;
}

// F(d1) relative to the larger of its two terms, so that the test means the same at any scale.
double relative_residual(double d1, const SocketEquation& e) {
  const double second = e.toe_length / 2.0 + d1;
  const double first = e.residual + second;
  return std::fabs(e.residual) / std::max(std::fabs(first), std::fabs(second));
}

struct Bracket {
  double below = 0;  // F > 0, or the wedge not yet carrying the force
  double above = 0;  // F < 0 on an admissible depth
  bool found = false;
};

// Where F first turns from positive to negative: d1 from 0, then from a thousandth of D up by a
// tenth a step. While R ≤ H the first term of F has no value and counts as positive (it grows
// without bound as R − H falls to zero); a depth where F is already negative before any
// positive one crosses no root. The walk ends when the depth is no longer a finite number.
template <class Equation>
Bracket first_sign_change(double d, const Equation& equation) {
  bool positive_seen = false;
  double previous = 0.0;
  for (double d1 = 0.0; std::isfinite(d1) && d1 < 1.0e150 * d; d1 = d1 == 0.0 ? 0.001 * d : d1 * 1.1) {
    const SocketEquation e = equation(d1);
    const bool negative = admissible(d1, e) && e.residual < 0;
    if (negative && positive_seen) return {previous, d1, true};
    if (!negative) {
      positive_seen = true;
      previous = d1;
    }
  }
  return {};
}

}  // namespace

SocketLength CALCULATESHORTPILEHONGKONGROCK2(double d, double qu, double h, double bm, double k) {
  const double r = k < 1.0 ? qu * k * d : qu * d / k;
  const double a = h / r;
  // a·(√(2 + 4·r·BM/H²) − 1) without dividing by H.
  const double depth = std::sqrt(2.0 * a * a + 4.0 * bm / r) - a;
  const double g = 0.5 * (depth - a);
  SocketLength out;
  out.resistance = qu * d;
  if (g >= 0) {
    out.length = depth;
    out.turn_depth = g;
  } else if (g < 0) {
    // No length below the point of zero shear: the reaction at the top opposes the shear, with
    // the moment acting against it. Both balances hold, and the length is never shorter than a.
    out.form = SocketForm::against_shear;
    out.length = a + std::sqrt(2.0 * a * a - 4.0 * bm / r);
    out.turn_depth = 0.5 * (a + out.length);
  } else {
    out.length = kNoLength;
    out.turn_depth = kNoLength;
  }
  return out;
}

double CALCULATEROCKSOCKETF1(double d1, double dip, const WedgeInputs& w) {
  const double phi_s = atand(w.multiplier * tand(w.soil_friction_angle));
  const double phi_r = atand(w.multiplier * tand(w.rock_friction_angle));
  const double sin_s = sind(phi_s);
  const double c = 0.5 * w.soil_unit_weight * (1.0 + sin_s) / (1.0 - sin_s);
  const double pp = c * w.soil_thickness * w.soil_thickness;
  const double beta = w.rock_surface_angle;
  const double z = w.soil_thickness + d1 * cosd(dip) * sind(beta) / sind(beta + dip);
  const double wedge = 0.5 * d1 * cosd(dip) * (cosd(dip) / tand(beta + dip) + sind(dip)) *
                       (d1 * w.rock_unit_weight + (z + w.soil_thickness) * w.soil_unit_weight);
  const double tan_r = tand(phi_r);
  const double a = tan_r * cosd(dip) + sind(dip);
  const double b = cosd(dip) - tan_r * sind(dip);
  const double two_thirds_s = 2.0 / 3.0 * phi_s;
  const double two_thirds_r = 2.0 / 3.0 * phi_r;
  return ((cosd(two_thirds_s) * pp - c * z * z) / a - (sind(two_thirds_s) * pp + wedge) / b) /
         (sind(two_thirds_r) / b - cosd(two_thirds_r) / a);
}

WedgeReaction CALCULATEROCKSOCKETREACTION(double d1, double dip, const WedgeInputs& w,
                                          std::int32_t flag) {
  if (flag == kSpecifiedDip) return {CALCULATEROCKSOCKETF1(d1, dip, w), dip};
  WedgeReaction best;
  for (int i = 1; i <= 120; ++i) {
    const double angle = 0.5 * i;
    double r = CALCULATEROCKSOCKETF1(d1, angle, w);
    if (r < 0) r = kRejectedReaction;
    if (i == 1 || r < best.reaction) best = {r, angle};  // equal values keep the smaller angle
  }
  return best;
}

SocketEquation CALCULATEROCKSOCKETEQUATION(double d1, double d, double h, double bm, double dip,
                                           const WedgeInputs& w, std::int32_t flag, double qu) {
  const WedgeReaction wr = CALCULATEROCKSOCKETREACTION(d1, dip, w, flag);
  const double t = qu * w.multiplier * d;
  SocketEquation e;
  e.reaction = wr.reaction;
  e.dip = wr.dip;
  e.toe_reaction = wr.reaction - h;
  e.residual = (2.0 / 3.0 * d1 * wr.reaction + bm) / e.toe_reaction -
               (e.toe_reaction / (2.0 * t) + d1);
  e.toe_length = e.toe_reaction / t;
  e.length = d1 + e.toe_length;
  return e;
}

PlanarSocket CALCULATESHORTPILEHONGKONGROCK3(double d, double h, double bm, double dip,
                                             const WedgeInputs& w, std::int32_t flag, double qu) {
  double d1 = 10.0 * d;
  const double probe = 0.001 * d;
  PlanarSocket out;
  for (int step = 1; step <= 24; ++step) {
    const double f_lo = CALCULATEROCKSOCKETEQUATION(d1 - probe, d, h, bm, dip, w, flag, qu).residual;
    const double f_hi = CALCULATEROCKSOCKETEQUATION(d1 + probe, d, h, bm, dip, w, flag, qu).residual;
    const double f = CALCULATEROCKSOCKETEQUATION(d1, d, h, bm, dip, w, flag, qu).residual;
    const double slope = (f_hi - f_lo) * 500.0 / d;
    const double test = std::fabs(f_lo / slope);
    d1 -= f / slope;
    out.steps = step;
    if (!(test >= 0.001)) break;  // also ends on a test value that is not a number
  }
  const auto equation = [&](double x) { return CALCULATEROCKSOCKETEQUATION(x, d, h, bm, dip, w, flag, qu); };
  SocketEquation e = equation(d1);
  // Newton from 10·D may end on a negative depth, on a failed wedge or short of a root; the
  // smallest root is then bracketed and halved down to the last bit.
  if (!admissible(d1, e) || !(relative_residual(d1, e) < kResidualTolerance)) {
    const Bracket b = first_sign_change(d, equation);
    if (!b.found) {
      out.result = RockSocketResult{};
      out.result.length = kNoLength;
      out.result.toe_length = kNoLength;
      out.result.turn_depth = kNoLength;
      out.result.wedge_reaction = kNoLength;
      out.result.toe_reaction = kNoLength;
      out.result.dip_angle = kNoLength;
      out.solved = false;
      return out;
    }
    double lo = b.below;
    double hi = b.above;
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      if (!(mid > lo && mid < hi)) break;
      const SocketEquation m = equation(mid);
      if (admissible(mid, m) && m.residual < 0) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
    d1 = hi;
    e = equation(d1);
  }
  out.result.dip_angle = e.dip;
  out.result.toe_reaction = e.toe_reaction;
  out.result.wedge_reaction = e.reaction;
  out.result.length = e.length;
  out.result.toe_length = e.toe_length;
  out.result.turn_depth = d1;
  return out;
}

}  // namespace tools_calc
