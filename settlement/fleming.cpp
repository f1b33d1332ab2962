#include "settlement/fleming.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace settlement {

namespace {

// A quotient that is 0 where both parts are 0: a hyperbola with nothing to carry carries 0.
double quotient(double numerator, double denominator) {
  if (numerator == 0.0 && denominator == 0.0) return 0.0;
  return numerator / denominator;
}

void clear(std::span<double> values) { std::fill(values.begin(), values.end(), 0.0); }

std::size_t fitting(std::int32_t count, std::span<double> a, std::span<double> b) {
  if (count < 1) return 0;
  return std::min({static_cast<std::size_t>(count), a.size(), b.size()});
}

// The larger root of a s^2 + b s + c = 0; with a = 0 the root of b s + c = 0.
double larger_root(double a, double b, double c) {
  if (a == 0.0) return quotient(-c, b);
  // b^2 - 4ac is never below 0 while a <= 0 <= c; rounding and odd inputs are held at 0.
  const double root = std::sqrt(std::max(b * b - 4.0 * a * c, 0.0));
  return std::max((-b - root) / (2.0 * a), (-b + root) / (2.0 * a));
}

bool encloses(double a, double b, double x) { return (a <= x && x <= b) || (b <= x && x <= a); }

}  // namespace

void PILEFLEMINGFUNDARA(double D, double EA, double L1, double L0, std::int32_t N, double Ms,
                        double Ke, double Eb, double Ub, double Us, std::span<double> settlement,
                        std::span<double> load, double head_load) {
  clear(settlement);
  clear(load);
  const bool tension = head_load < 0.0;
  const std::size_t points = fitting(N, settlement, load);
  for (std::size_t p = 0; p < points; ++p) {
    const double i = static_cast<double>(p + 1);
    const double s = kFlemingStepScale * std::exp(4.0 * i / N) - kFlemingStepScale;
    const double Ps = quotient(Us * s, Ms * D + s);
    double Pt = Ps;
    if (!tension) {
      // With Ub = 0 and Eb D s = 0 the base carries nothing.
      const double Pb = quotient(Eb * D * s * Ub, kFlemingBaseFactor * Ub + Eb * D * s);
      Pt = Ps + Pb;
    }
    // The two branches meet at Pt = Us.
    const double se = Pt <= Us ? quotient(Pt * (L0 + Ke * L1), EA)
                               : quotient(Pt * (L0 + L1) - (1.0 - Ke) * Us * L1, EA);
    settlement[p] = s + se;
    load[p] = tension ? -Pt : Pt;
  }
}

FlemingLookup FUNDARASETTLEFLEMING(const FlemingLoadInput& in, std::span<double> load,
                                   std::span<double> settlement) {
  clear(load);
  clear(settlement);
  FlemingLookup result;
  // Fewer than 2 points leave nothing to space the loads over.
  if (in.points < 2) return result;

  double L0 = 0.0;
  const std::size_t layers =
      in.layer_count < 1 ? 0
                         : std::min({static_cast<std::size_t>(in.layer_count),
                                     in.layer_flags.size(), in.layer_thickness.size()});
  for (std::size_t l = 0; l < layers; ++l)
    if (in.layer_flags[l] == 1) L0 += in.layer_thickness[l];
  const double L1 = in.L - L0;

  constexpr double pi = 3.141592653589793;
  const double D = in.D;
  const double Us = in.Us;
  const double Ub = in.Ub;
  const double EbD = in.Eb * D;
  const double MsD = in.Ms * D;
  const std::size_t points = fitting(in.points, load, settlement);
  for (std::size_t p = 0; p < points; ++p) {
    const double i = static_cast<double>(p);
    const double Pt = kFlemingLoadFraction * (Us + Ub) * i / (in.points - 1);
    // Pt = Us s / (Ms D + s) + Eb D Ub s / (0.6 Ub + Eb D s), cleared of fractions.
    const double a = EbD * (Pt - Us - Ub);
    const double b = Pt * (MsD * EbD + 0.6 * Ub) - 0.6 * Ub * Us - MsD * Ub * EbD;
    const double c = 0.6 * Ub * MsD * Pt;
    const double s = larger_root(a, b, c);
    const double se = Pt <= Us ? quotient(4.0 * Pt * (L0 + in.Ke * L1), pi * D * D * in.Ec)
                               : quotient(4.0 * (in.L * Pt - (1.0 - in.Ke) * Us * L1),
                                          pi * D * D * in.Ec);
    load[p] = Pt;
    settlement[p] = s + se;
  }
  if (points < 2) return result;

  const double x = in.load_direction == 1 ? in.applied_load : in.applied_load - in.deducted_force;
  result.status = kFlemingOutsideCurve;
  if (encloses(load[0], load[1], x)) {
    result.settlement = quotient(settlement[1] * x, load[1]);
    result.status = kFlemingFound;
    return result;
  }
  for (std::size_t p = 2; p < points; ++p) {
    if (!encloses(load[p - 1], load[p], x)) continue;
    result.settlement = settlement[p - 1] + quotient((x - load[p - 1]) *
                                                         (settlement[p] - settlement[p - 1]),
                                                     load[p] - load[p - 1]);
    result.status = kFlemingFound;
    return result;
  }
  return result;
}

}  // namespace settlement
