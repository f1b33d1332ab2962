#include "tools_calc/short_pile.h"

#include <cmath>
#include <limits>

#include "tools_calc/degree_trig.h"

namespace tools_calc {
namespace {



// The design rock reaction per unit length.
double rock_reaction(double qu, double d, double k) { return k < 1.0 ? qu * k * d : qu * d / k; }

// Root of g, monotone on [lo, hi] with g(lo) and g(hi) of opposite signs (or zero): Newton
// steps kept inside the bracket, bisection where a step leaves it. Bounded.
template <typename G, typename Slope>
double bracketed_root(G g, Slope slope, double lo, double hi) {
  double g_lo = g(lo);
  if (g_lo == 0) return lo;
  double x = 0.5 * (lo + hi);
  for (int step = 0; step < 200; ++step) {
    const double gx = g(x);
    if (gx == 0) return x;
    if ((gx > 0) == (g_lo > 0)) {
      lo = x;
      g_lo = gx;
    } else {
      hi = x;
    }
    if (hi - lo <= 4 * std::numeric_limits<double>::epsilon() * hi) break;
    const double next = x - gx / slope(x);
    x = (std::isfinite(next) && next > lo && next < hi) ? next : 0.5 * (lo + hi);
  }
  return x;
}

}  // namespace

double sand_length(double hf, double bmf, double c) {
  if (std::isnan(hf) || std::isnan(bmf) || !std::isfinite(c)) return kNoLength;
  if (c == 0) {
    // No soil term: the line H'·x + BM'.
    if (hf == 0) return bmf == 0 ? 0.0 : kNoLength;
    const double x = -bmf / hf;
    return x >= 0 ? x : kNoLength;
  }
  // Unbounded loads: no length carries them.
  if (std::isinf(hf) || std::isinf(bmf)) return kNoLength;
  if (hf == 0 && bmf == 0) return 0.0;
  // Scale x = λ·y so that the equation reads p·y + q − s·y³ with |p|, |q| ≤ 1: the search then
  // works on numbers near 1 whatever the size of the loads.
  const double abs_c = std::fabs(c);
  const double lambda = std::fmax(std::sqrt(std::fabs(hf)) / std::sqrt(abs_c),
                                  std::cbrt(std::fabs(bmf)) / std::cbrt(abs_c));
  if (!std::isfinite(lambda) || lambda <= 0) return kNoLength;
  const double ph = std::sqrt(std::fabs(hf)) / std::sqrt(abs_c) / lambda;
  const double qb = std::cbrt(std::fabs(bmf)) / std::cbrt(abs_c) / lambda;
  const double p = std::copysign(ph * ph, hf);
  const double q = std::copysign(qb * qb * qb, bmf);
  const double s = c > 0 ? 1.0 : -1.0;
  auto g = [&](double y) { return p * y + q - s * y * y * y; };
  auto slope = [&](double y) { return p - 3 * s * y * y; };
  // Past its turning point (none for x > 0 when s·p ≤ 0) g runs monotone to −s·∞; the largest
  // root lies there, below y = 2 where |s·y³| outgrows |p·y + q|.
  const double turn = std::sqrt(std::fmax(s * p, 0.0) / 3.0);
  const double g_turn = g(turn);
  if (s * g_turn < 0) return kNoLength;
  return lambda * bracketed_root(g, slope, turn, 2.0);
}

SandResult CALCULATESHORTPILEBROMSSAND(double d, double gamma, double phi, double h, double bm,
                                       double k) {
  const double kp = passive_coefficient(phi);
  const double hf = k < 1.0 ? h / k : h * k;
  const double bmf = k < 1.0 ? bm / k : bm * k;
  SandResult r;
  r.zero_shear = std::sqrt(hf / (1.5 * kp * gamma * d));
  r.length = sand_length(hf, bmf, 0.5 * kp * gamma * d);
  r.toe_resistance = 3.0 * kp * gamma * d * r.length;
  if (!std::isfinite(r.length)) r.zero_shear = kNoLength;
  return r;
}

double MOMENTEQUATIONBROMSSAND(double d, double phi, double gamma, double h, double bm, double x) {
  return h * x + bm - 0.5 * passive_coefficient(phi) * gamma * d * x * x * x;
}

ClayResult CALCULATESHORTPILEBROMSCLAY(double d, double su, double h, double bm, double k) {
  ClayResult r;
  r.top_zone = 1.5 * d;
  r.zero_shear = k < 1.0 ? h / (9.0 * d * k * su) : h * k / (9.0 * d * su);
  const double moment = (0.5 * r.zero_shear + 1.5 * d) * h + bm;
  r.below_zero_shear = k < 1.0 ? std::sqrt(moment / (k * 2.25 * d * su))
                               : std::sqrt(k * moment / (2.25 * d * su));
  r.length = r.zero_shear + 1.5 * d + r.below_zero_shear;
  r.resistance = 9.0 * su * d;
  if (!std::isfinite(r.length)) r.length = r.zero_shear = r.below_zero_shear = kNoLength;
  return r;
}

RockResult CALCULATESHORTPILEHONGKONGROCK(double d, double qu, double h, double bm, double k) {
  const double r = rock_reaction(qu, d, k);
  const double a = h / r;
  RockResult out;
  // a·(1 + √(2 + 4·r·BM/H²)) written without dividing by H, so that a pure moment has a length.
  out.length = a + std::sqrt(2.0 * a * a + 4.0 * bm / r);
  out.turn_depth = 0.5 * (a + out.length);
  out.resistance = qu * d;
  if (!std::isfinite(out.length) || !std::isfinite(out.turn_depth)) out.length = out.turn_depth = kNoLength;
  return out;
}

}  // namespace tools_calc
