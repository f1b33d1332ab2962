#pragma once
// The arithmetic of the T-Z and Q-Z curve models, shared by TZCALCULATION and QZCALCULATION and
// by the element integration, which reads the same T-Z curve of an element many times: there
// the model is resolved and its constants formed once per element (TzCurve), and each pass
// runs the one model's arithmetic, exactly as TZCALCULATION does it.

#include <cmath>
#include <cstdint>

#include "settlement/curve_models.h"

namespace settlement::detail {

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
inline double piecewise_ratio(const double (&xs)[N], const double (&ys)[N], double v) noexcept {
  for (int i = 1; i < N; ++i) {
    if (v <= xs[i]) return ys[i - 1] + (ys[i] - ys[i - 1]) * (v - xs[i - 1]) / (xs[i] - xs[i - 1]);
  }
  return ys[N - 1];
}

inline double api_clay_ratio(double r, double residual_ratio) noexcept {
  static constexpr double xs[] = {0.0, 0.0016, 0.0031, 0.0057, 0.0080, 0.0100};
  static constexpr double ys[] = {0.0, 0.30, 0.50, 0.75, 0.90, 1.00};
  if (r <= 0.0100) return piecewise_ratio(xs, ys, r);
  if (r <= 0.0200) return 1.0 + (1.0 - residual_ratio) * (1.0 - 100.0 * r);
  return residual_ratio;
}

inline double api_sand_ratio(double z) noexcept { return z <= 0.00254 ? z * 393.70078740157476 : 1.0; }

inline double rp2geo_sand_ratio(double p) noexcept {
  static constexpr double xs[] = {0.0, 0.16, 0.31, 0.57, 0.80, 1.00};
  static constexpr double ys[] = {0.0, 0.30, 0.50, 0.75, 0.90, 1.00};
  return piecewise_ratio(xs, ys, p);
}

// Break points at 0.01, 0.02, 0.04, 0.06, 0.08, 0.12 and 0.16 in.
inline double coyle_reese_clay_ratio(double z) noexcept {
  static constexpr double xs[] = {0.0,      0.000254, 0.000508, 0.001016, 0.001524,
                                  0.002032, 0.003048, 0.004064};
  static constexpr double ys[] = {0.0, 0.18, 0.38, 0.79, 0.97, 1.00, 0.97, 0.93};
  return piecewise_ratio(xs, ys, z);
}

inline double reese_oneill_clay_tz_ratio(double e) noexcept {
  if (e <= 0.12) return 4.942975 * e;
  if (e <= 0.74) return e / (0.892937 * e + 0.095155);
  if (e <= 2.0) return 1.06463358 - 0.115817 * e;
  return 0.833;
}

inline double reese_oneill_sand_tz_ratio(double e) noexcept {
  if (e <= 0.908333) return 4.15 * e - 7.36 * e * e + 6.34 * e * e * e - 2.16 * e * e * e * e;
  return 0.978112;
}

inline double hyperbolic(double z, double tmax, double c) noexcept { return z / (z / tmax + c); }

inline double api_qz_ratio(double r) noexcept {
  static constexpr double xs[] = {0.0, 0.002, 0.013, 0.042, 0.073, 0.100};
  static constexpr double ys[] = {0.0, 0.25, 0.50, 0.75, 0.90, 1.00};
  return piecewise_ratio(xs, ys, r);
}

inline double reese_oneill_clay_qz_ratio(double f) noexcept {
  if (f > 6.5) return 0.98;
  // The first coefficient is held in single precision.
  const double f2 = f * f;
  const double f3 = f2 * f;
  const double f4 = f3 * f;
  const double f5 = f4 * f;
  return 0.7843599915504456 * f - 0.26537 * f2 + 0.044944 * f3 - 0.0037091 * f4 + 0.00011823 * f5;
}

inline double reese_oneill_sand_qz_ratio(double f) noexcept {
  // Not capped at 1: the polynomial passes 1 near 5.1 % and is held at its 10 % value.
  if (!(f <= 10.0)) f = 10.0;
  const double f2 = f * f;
  return 0.34861 * f - 0.045115 * f2 + 0.0035584 * f2 * f - 0.0001079 * f2 * f2;
}

inline int clamped_count(std::int32_t count) noexcept {
  return count < 0 ? 0 : (count > kUserCurvePoints ? kUserCurvePoints : count);
}

// A T-Z curve ready for evaluation: the model resolved (any index without a curve is kNoCurve)
// and the constant of the hyperbolic models formed as TZCALCULATION forms it.
struct TzCurve {
  std::int32_t model = kNoCurve;
  double tmax = 0.0;
  double diameter = 0.0;
  double residual_ratio = 0.0;
  double c = 0.0;                  // Mosher sand 1 / Ef; O'Neill and Hassan rock 2.5 D / Em
  const UserCurve* user = nullptr;  // for the user-defined model: x in metres
};

inline std::int32_t resolved_tz_model(const TzModelArgs& args) noexcept {
  const std::int32_t model =
      args.model_index == kTzAutomatic ? tz_model_for_material(args.material_model_number) : args.model_index;
  return model >= kTzApiClay && model <= kTzUserDefined ? model : kNoCurve;
}

// The curve of the arguments; `user` stands for args.user (a caller may keep the curve elsewhere).
inline TzCurve tz_curve(const TzModelArgs& args, const UserCurve* user) noexcept {
  TzCurve curve;
  curve.model = resolved_tz_model(args);
  curve.tmax = args.tmax;
  curve.diameter = args.diameter;
  curve.residual_ratio = args.residual_ratio;
  if (curve.model == kTzMosherSand) curve.c = 1.0 / args.k;
  if (curve.model == kTzONeillHassanRock) curve.c = 2.5 * args.diameter / args.k;
  curve.user = user;
  return curve;
}

// t at displacement w for the curve of model M (the curve's own model).
template <std::int32_t M>
inline double tz_at(const TzCurve& curve, double w) noexcept {
  const double z = std::fabs(w);
  // Every model but a user curve starts at the origin, whatever its parameters.
  if constexpr (M != kTzUserDefined) {
    if (z == 0.0) return 0.0;
  }
  const double tmax = curve.tmax;
  const double d = curve.diameter;
  double t;
  if constexpr (M == kTzApiClay) t = tmax * api_clay_ratio(z / d, curve.residual_ratio);
  else if constexpr (M == kTzApiSand) t = tmax * api_sand_ratio(z);
  else if constexpr (M == kTzApiRp2GeoSand) t = tmax * rp2geo_sand_ratio(z / (0.01 * d));
  else if constexpr (M == kTzCoyleReeseClay) t = tmax * coyle_reese_clay_ratio(z);
  else if constexpr (M == kTzMosherSand) t = hyperbolic(z, tmax, curve.c);
  else if constexpr (M == kTzReeseONeillClay) t = tmax * reese_oneill_clay_tz_ratio(100.0 * z / d);
  else if constexpr (M == kTzReeseONeillSand) t = tmax * reese_oneill_sand_tz_ratio(100.0 * z / d);
  else if constexpr (M == kTzONeillHassanRock) t = hyperbolic(z, tmax, curve.c);
  else if constexpr (M == kTzUserDefined) t = tmax * INTERPOLATIONLINEARUSERPYCURVE(*curve.user, z);
  else return 0.0;  // no curve
  return finite_or_zero(t);
}

// Calls f.template operator()<M>() for the curve's model M.
template <typename F>
inline decltype(auto) with_tz_model(std::int32_t model, F&& f) {
  switch (model) {
    case kTzApiClay: return f.template operator()<kTzApiClay>();
    case kTzApiSand: return f.template operator()<kTzApiSand>();
    case kTzApiRp2GeoSand: return f.template operator()<kTzApiRp2GeoSand>();
    case kTzCoyleReeseClay: return f.template operator()<kTzCoyleReeseClay>();
    case kTzMosherSand: return f.template operator()<kTzMosherSand>();
    case kTzReeseONeillClay: return f.template operator()<kTzReeseONeillClay>();
    case kTzReeseONeillSand: return f.template operator()<kTzReeseONeillSand>();
    case kTzONeillHassanRock: return f.template operator()<kTzONeillHassanRock>();
    case kTzUserDefined: return f.template operator()<kTzUserDefined>();
    default: return f.template operator()<kNoCurve>();
  }
}

inline double tz_value(const TzCurve& curve, double w) noexcept {
  return with_tz_model(curve.model, [&]<std::int32_t M>() { return tz_at<M>(curve, w); });
}

}  // namespace settlement::detail
