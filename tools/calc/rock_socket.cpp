#include "tools_calc/rock_socket.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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

// Where a trial depth stands: no admissible wedge (or F not a number), F above 0, F below 0.
enum class Side : std::uint8_t { none, above, below };

Side side_of(double d1, const SocketEquation& e) {
  if (!admissible(d1, e) || std::isnan(e.residual)) return Side::none;
  return e.residual < 0 ? Side::below : Side::above;
}

// The wedge reaction of one trial angle is a quadratic in d1 (z is linear in it, the wedge's
// weight quadratic). Method 4's R, the least positive of them, jumps where one crosses 0, and
// R − H changes sign where one crosses H; between those depths F is continuous with one side
// of admissibility. The depths come from each angle's quadratic, fitted on three depths.
void add_breaks(double a, double b, double c, std::vector<double>& out) {
  // a + b·x + c·x² = 0, the form that loses no digits to cancellation.
  if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c))) return;
  if (c == 0.0) {
    if (b != 0.0) out.push_back(-a / b);
    return;
  }
  const double disc = b * b - 4.0 * c * a;
  if (!(disc >= 0.0)) return;
  const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
  out.push_back(q / c);
  if (q != 0.0) out.push_back(a / q);
}

std::vector<double> reaction_breaks(double d, double h, double dip, const WedgeInputs& w, std::int32_t flag) {
  std::vector<double> breaks;
  const double scale = std::max({d, std::fabs(w.soil_thickness), 1.0});
  if (!std::isfinite(scale)) return breaks;
  const auto one_angle = [&](double angle) {
    const double r0 = CALCULATEROCKSOCKETF1(0.0, angle, w);
    const double r1 = CALCULATEROCKSOCKETF1(scale, angle, w);
    const double r2 = CALCULATEROCKSOCKETF1(2.0 * scale, angle, w);
    const double c = (r2 - 2.0 * r1 + r0) / (2.0 * scale * scale);
    const double b = (r1 - r0) / scale - c * scale;
    add_breaks(r0, b, c, breaks);
    add_breaks(r0 - h, b, c, breaks);
  };
  if (flag == kSpecifiedDip) {
    one_angle(dip);
  } else {
    for (int i = 1; i <= 120; ++i) one_angle(0.5 * i);
  }
  return breaks;
}

// The step of the walk over the depths: from 0 to a thousandth of D, then up by a tenth.
double walk_step(double d1, double d) { return d1 == 0.0 ? 0.001 * d : d1 * 1.1; }

// The trial depths of the walk: 0, then from a thousandth of D up by a tenth a step while the
// depth is a finite number below 10¹⁵⁰·D, and a depth just before and just after each break
// of the reaction within that range, so that no window between two breaks is stepped over.
// Empty when a step does not grow the depth (D so small that a thousandth of it, or a tenth
// more of that, rounds to the same double): such a walk would never end.
std::vector<double> walk_depths(double d, double h, double dip, const WedgeInputs& w, std::int32_t flag) {
  std::vector<double> depths;
  const double end = 1.0e150 * d;
  for (double d1 = 0.0; std::isfinite(d1) && d1 < end; d1 = walk_step(d1, d)) {
    if (!depths.empty() && !(d1 > depths.back())) return {};
    depths.push_back(d1);
  }
  for (const double b : reaction_breaks(d, h, dip, w, flag)) {
    if (!(b > 0.0 && b < end)) continue;
    depths.push_back(b * (1.0 - 1.0e-9));
    depths.push_back(b * (1.0 + 1.0e-9));
  }
  std::sort(depths.begin(), depths.end());
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
  return depths;
}

// lo and hi halved down to the last bit, lo kept where on_lo_side holds and hi where not.
template <class OnLoSide>
std::pair<double, double> halve(double lo, double hi, const OnLoSide& on_lo_side) {
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    if (on_lo_side(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return {lo, hi};
}

// The first change of side between lo and hi (whose sides differ), halved down to the last
// bit: the last depth on lo's side and the first beyond it.
template <class Equation>
std::pair<double, double> first_change(double lo, double hi, const Equation& equation) {
  const Side from = side_of(lo, equation(lo));
  return halve(lo, hi, [&](double x) { return side_of(x, equation(x)) == from; });
}

// A root found between two of the walk's steps of a tenth, halved again from those two steps:
// the same root to the last bit whichever break depths the walk took on the way to it.
template <class Equation>
double on_the_coarse_walk(double root, double d, const Equation& equation) {
  double lo = 0.0;
  double hi = 0.0;
  for (double d1 = 0.0; std::isfinite(d1);) {
    if (d1 >= root) {
      hi = d1;
      break;
    }
    lo = d1;
    const double next = walk_step(d1, d);
    if (!(next > d1)) return root;  // a step that does not grow the depth
    d1 = next;
  }
  if (!(hi > lo) || side_of(hi, equation(hi)) != Side::below || side_of(lo, equation(lo)) == Side::below) return root;
  hi = halve(lo, hi, [&](double x) { return side_of(x, equation(x)) != Side::below; }).second;
  const bool same_root = std::fabs(hi - root) <= 1.0e-9 * root;
  return same_root && relative_residual(hi, equation(hi)) < kResidualTolerance ? hi : root;
}

// A depth between lo and hi on another side than `side`, which both ends are on, searched where
// the best trial angle changes between two depths: at such a change R turns a corner, and F
// may dip to the other side and back between two steps of the walk. NaN when none is found
// within the budget of evaluations.
template <class Equation>
double other_side_at_an_angle_change(double lo, double lo_dip, double hi, double hi_dip, Side side,
                                     const Equation& equation, int& budget) {
  if (budget <= 0) return kNoLength;
  const double mid = 0.5 * (lo + hi);
  if (!(mid > lo && mid < hi)) return kNoLength;
  --budget;
  const SocketEquation m = equation(mid);
  if (side_of(mid, m) != side) return mid;
  if (lo_dip != m.dip) {
    const double found = other_side_at_an_angle_change(lo, lo_dip, mid, m.dip, side, equation, budget);
    if (!std::isnan(found)) return found;
  }
  if (m.dip != hi_dip) return other_side_at_an_angle_change(mid, m.dip, hi, hi_dip, side, equation, budget);
  return kNoLength;
}

// A depth between lo and hi where F is below 0, searched where F is above 0 at three steps of
// the walk in a row with the middle one lowest and one trial angle: F is smooth there and may
// dip below 0 and back between two steps (a narrow window of adequate lengths at steep
// angles). The lowest F is closed in on by golden sections; NaN when it stays above 0 within
// the budget of evaluations.
template <class Equation>
double below_in_a_dip(double lo, double hi, const Equation& equation) {
  constexpr double kGolden = 0.6180339887498949;
  double a = lo;
  double b = hi;
  double x1 = b - kGolden * (b - a);
  double x2 = a + kGolden * (b - a);
  SocketEquation e1 = equation(x1);
  SocketEquation e2 = equation(x2);
  for (int i = 0; i < 40; ++i) {
    if (side_of(x1, e1) == Side::below) return x1;
    if (side_of(x2, e2) == Side::below) return x2;
    if (side_of(x1, e1) != Side::above || side_of(x2, e2) != Side::above) return kNoLength;
    if (e1.residual < e2.residual) {
      b = x2;
      x2 = x1;
      e2 = e1;
      x1 = b - kGolden * (b - a);
      e1 = equation(x1);
    } else {
      a = x1;
      x1 = x2;
      e1 = e2;
      x2 = a + kGolden * (b - a);
      e2 = equation(x2);
    }
  }
  return kNoLength;
}

// The first root between lo and hi: each change of side followed to the last bit, and the
// depths after it up to hi searched again. NaN when there is none.
template <class Equation>
double first_root_between(double lo, double hi, double d, const Equation& equation) {
  const Side to = side_of(hi, equation(hi));
  for (int change = 0; change < 16 && side_of(lo, equation(lo)) != to; ++change) {
    const auto [last, first] = first_change(lo, hi, equation);
    const Side a = side_of(last, equation(last));
    const Side b = side_of(first, equation(first));
    if (a == Side::above && b == Side::below && relative_residual(first, equation(first)) < kResidualTolerance)
      return on_the_coarse_walk(first, d, equation);
    if (!(first > lo)) break;
    lo = first;
  }
  return kNoLength;
}

// The smallest depth where F turns from positive to negative between two admissible depths with
// its residual within the tolerance (a turn across a jump of R is no root), taken on its
// negative side; NaN when there is none.
template <class Equation>
double smallest_root(double d, double h, double dip, const WedgeInputs& w, std::int32_t flag,
                     const Equation& equation) {
  const std::vector<double> depths = walk_depths(d, h, dip, w, flag);
  if (depths.empty()) return kNoLength;
  SocketEquation before = equation(depths[0]);  // at the step before lo (none at the first)
  SocketEquation previous = before;
  for (std::size_t k = 1; k < depths.size(); ++k) {
    const double lo = depths[k - 1];
    const double hi = depths[k];
    const SocketEquation next = equation(hi);
    const Side from = side_of(lo, previous);
    const Side to = side_of(hi, next);
    double root = kNoLength;
    if (from != to) {
      root = first_root_between(lo, hi, d, equation);
    } else if (from != Side::none && previous.dip != next.dip) {
      int budget = 8;
      const double other = other_side_at_an_angle_change(lo, previous.dip, hi, next.dip, from, equation, budget);
      if (!std::isnan(other)) {
        root = first_root_between(lo, other, d, equation);
        if (std::isnan(root)) root = first_root_between(other, hi, d, equation);
      }
    } else if (from == Side::above && k >= 2 && side_of(depths[k - 2], before) == Side::above &&
               before.dip == previous.dip && previous.dip == next.dip && previous.residual < before.residual &&
               previous.residual < next.residual) {
      const double below = below_in_a_dip(depths[k - 2], hi, equation);
      if (!std::isnan(below)) {
        root = first_root_between(depths[k - 2], below, d, equation);
      }
    }
    if (!std::isnan(root)) return root;
    before = previous;
    previous = next;
  }
  return kNoLength;
}

// No depth satisfies the equilibrium: every value none.
PlanarSocket not_solved(PlanarSocket out) {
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
    // Departure: the method's own rule for a negative g takes the length as a and the turn at
    // the socket's top, which balances the shear but leaves the moment unanswered. D 0.6 m,
    // qu 30 kPa, H 100 kN, BM 100 kN·m and k 3 give a = 16.667 m: that rule gives a length of
    // 16.667 m and d1 = 0, this one 38.777 m and d1 = 27.722 m.
    out.form = SocketForm::against_shear;
    out.length = a + std::sqrt(2.0 * a * a - 4.0 * bm / r);
    out.turn_depth = 0.5 * (a + out.length);
  } else {
    out.length = kNoLength;
  }
  // A g that is not a number, or a length or depth past the largest double (a load near the top
  // of its range), gives no length.
  if (!std::isfinite(out.length) || !std::isfinite(out.turn_depth)) {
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
  // Newton from 10·D may end on a negative depth, on a failed wedge, short of a root or on a
  // root where F turns from negative to positive (the end of a range of adequate depths, not
  // a minimum length); the smallest root is then searched on a walk over the depths.
  const bool downward = side_of(d1 - probe, equation(d1 - probe)) == Side::above &&
                        side_of(d1 + probe, equation(d1 + probe)) == Side::below;
  if (!admissible(d1, e) || !(relative_residual(d1, e) < kResidualTolerance) || !downward) {
    d1 = smallest_root(d, h, dip, w, flag, equation);
    if (std::isnan(d1)) return not_solved(out);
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
