#include "settlement/curve_models.h"

#include <cmath>

namespace settlement {
namespace {

// Where the arithmetic meets 0/0 (a zero stiffness, diameter or strength) the curve carries
// nothing rather than handing a NaN to the solver.
inline double zero_if_nan(double v) noexcept { return v != v ? 0.0 : v; }

// The value handed out: a curve value that did not come out finite carries nothing. Inputs of
// the signs the models are meant for never get here with an infinite value (a quotient over a
// zero diameter or eps50 is capped at qmax first); a negative strength, modulus or a Poisson's
// ratio above 1 over such a zero would otherwise give an infinite resistance, which turns
// into NaN once the solver multiplies it by a zero length or area.
inline double finite_or_zero(double v) noexcept { return std::isfinite(v) ? v : 0.0; }

inline double capped(double cap, double v) noexcept { return v < cap ? v : cap; }

// Straight lines between break points, each segment closed on the right; the last ratio
// beyond the last point.
template <int N>
double piecewise_ratio(const double (&xs)[N], const double (&ys)[N], double v) noexcept {
  for (int i = 1; i < N; ++i) {
    if (v <= xs[i]) return ys[i - 1] + (ys[i] - ys[i - 1]) * (v - xs[i - 1]) / (xs[i] - xs[i - 1]);
  }
  return ys[N - 1];
}

double api_clay_ratio(double r, double residual_ratio) noexcept {
  static constexpr double xs[] = {0.0, 0.0016, 0.0031, 0.0057, 0.0080, 0.0100};
  static constexpr double ys[] = {0.0, 0.30, 0.50, 0.75, 0.90, 1.00};
  if (r <= 0.0100) return piecewise_ratio(xs, ys, r);
  if (r <= 0.0200) return 1.0 + (1.0 - residual_ratio) * (1.0 - 100.0 * r);
  return residual_ratio;
}

double api_sand_ratio(double z) noexcept { return z <= 0.00254 ? z * 393.70078740157476 : 1.0; }

double rp2geo_sand_ratio(double p) noexcept {
  static constexpr double xs[] = {0.0, 0.16, 0.31, 0.57, 0.80, 1.00};
  static constexpr double ys[] = {0.0, 0.30, 0.50, 0.75, 0.90, 1.00};
  return piecewise_ratio(xs, ys, p);
}

// Break points at 0.01, 0.02, 0.04, 0.06, 0.08, 0.12 and 0.16 in.
double coyle_reese_clay_ratio(double z) noexcept {
  static constexpr double xs[] = {0.0,      0.000254, 0.000508, 0.001016, 0.001524,
                                  0.002032, 0.003048, 0.004064};
  static constexpr double ys[] = {0.0, 0.18, 0.38, 0.79, 0.97, 1.00, 0.97, 0.93};
  return piecewise_ratio(xs, ys, z);
}

double reese_oneill_clay_tz_ratio(double e) noexcept {
  if (e <= 0.12) return 4.942975 * e;
  if (e <= 0.74) return e / (0.892937 * e + 0.095155);
  if (e <= 2.0) return 1.06463358 - 0.115817 * e;
  return 0.833;
}

double reese_oneill_sand_tz_ratio(double e) noexcept {
  if (e <= 0.908333) return 4.15 * e - 7.36 * e * e + 6.34 * e * e * e - 2.16 * e * e * e * e;
  return 0.978112;
}

double hyperbolic(double z, double tmax, double c) noexcept { return z / (z / tmax + c); }

double api_qz_ratio(double r) noexcept {
  static constexpr double xs[] = {0.0, 0.002, 0.013, 0.042, 0.073, 0.100};
  static constexpr double ys[] = {0.0, 0.25, 0.50, 0.75, 0.90, 1.00};
  return piecewise_ratio(xs, ys, r);
}

double reese_oneill_clay_qz_ratio(double f) noexcept {
  if (f > 6.5) return 0.98;
  // The first coefficient is held in single precision.
  const double f2 = f * f;
  const double f3 = f2 * f;
  const double f4 = f3 * f;
  const double f5 = f4 * f;
  return 0.7843599915504456 * f - 0.26537 * f2 + 0.044944 * f3 - 0.0037091 * f4 + 0.00011823 * f5;
}

double reese_oneill_sand_qz_ratio(double f) noexcept {
  // Not capped at 1: the polynomial passes 1 near 5.1 % and is held at its 10 % value.
  if (!(f <= 10.0)) f = 10.0;
  const double f2 = f * f;
  return 0.34861 * f - 0.045115 * f2 + 0.0035584 * f2 * f - 0.0001079 * f2 * f2;
}

inline int clamped_count(std::int32_t count) noexcept {
  return count < 0 ? 0 : (count > kUserCurvePoints ? kUserCurvePoints : count);
}

}  // namespace

double INTERPOLATIONLINEARUSERPYCURVE(const UserCurve& curve, double a) noexcept {
  const int n = clamped_count(curve.count);
  if (n < 2 || a < curve.x[0]) return 0.0;
  for (int i = 1; i < n; ++i) {
    const double x0 = curve.x[i - 1];
    const double x1 = curve.x[i];
    if (a >= x0 && a <= x1) {
      // A first interval of zero width has no straight line through it: 0/0, which counts as 0.
      if (x1 == x0) return 0.0;
      return curve.y[i - 1] + (curve.y[i] - curve.y[i - 1]) * (a - x0) / (x1 - x0);
    }
  }
  if (a > curve.x[n - 1]) return curve.y[n - 1];
  return 0.0;
}

double TZCALCULATION(const TzModelArgs& args, double w) noexcept {
  const double z = std::fabs(w);
  const std::int32_t model =
      args.model_index == kTzAutomatic ? tz_model_for_material(args.material_model_number)
                                       : args.model_index;
  const double tmax = args.tmax;
  const double d = args.diameter;
  // Every model but a user curve starts at the origin, whatever its parameters.
  if (z == 0.0 && model != kTzUserDefined) return 0.0;
  double t = 0.0;
  switch (model) {
    case kTzApiClay: t = tmax * api_clay_ratio(z / d, args.residual_ratio); break;
    case kTzApiSand: t = tmax * api_sand_ratio(z); break;
    case kTzApiRp2GeoSand: t = tmax * rp2geo_sand_ratio(z / (0.01 * d)); break;
    case kTzCoyleReeseClay: t = tmax * coyle_reese_clay_ratio(z); break;
    case kTzMosherSand: t = hyperbolic(z, tmax, 1.0 / args.k); break;
    case kTzReeseONeillClay: t = tmax * reese_oneill_clay_tz_ratio(100.0 * z / d); break;
    case kTzReeseONeillSand: t = tmax * reese_oneill_sand_tz_ratio(100.0 * z / d); break;
    case kTzONeillHassanRock: t = hyperbolic(z, tmax, 2.5 * d / args.k); break;
    case kTzUserDefined: t = tmax * INTERPOLATIONLINEARUSERPYCURVE(args.user, z); break;
    default: return 0.0;  // kNoCurve, or an index outside 0..9
  }
  return finite_or_zero(t);
}

double QZCALCULATION(const QzModelArgs& args, double w) noexcept {
  const double z = std::fabs(w);
  const std::int32_t model =
      args.model_index == kQzAutomatic ? qz_model_for_material(args.material_model_number)
                                       : args.model_index;
  const double qmax = args.qmax;
  const double d = args.diameter;
  if (z == 0.0 && model != kQzUserDefined) return 0.0;
  double q = 0.0;
  switch (model) {
    case kQzApiClay:
    case kQzApiSand: q = qmax * api_qz_ratio(z / d); break;
    case kQzSkempton:
      q = capped(qmax, zero_if_nan(0.5 * qmax * std::sqrt(z / (d * args.eps50))));
      break;
    case kQzVijayvergiya:
      q = capped(qmax, zero_if_nan(qmax * std::pow(z / (0.1 * d), 1.0 / 3.0)));
      break;
    case kQzReeseONeillClay: q = qmax * reese_oneill_clay_qz_ratio(100.0 * z / d); break;
    case kQzReeseONeillSand: q = qmax * reese_oneill_sand_qz_ratio(100.0 * z / d); break;
    case kQzElasticPlastic: {
      constexpr double pi = 3.141592653589793;
      const double nu = args.poisson;
      q = capped(qmax, zero_if_nan(4.0 * args.modulus * z / ((pi - nu * nu * pi) * d)));
      break;
    }
    case kQzUserDefined: q = qmax * INTERPOLATIONLINEARUSERPYCURVE(args.user, z); break;
    default: return 0.0;  // kNoCurve, or an index outside 0..8
  }
  return finite_or_zero(q);
}

}  // namespace settlement
