/*
 * Evaluates single points of the shaft and base resistance curves from their arguments alone,
 * keeping no state. Index 0 is first replaced by the model the material picks, then that model's
 * arithmetic runs on the absolute displacement, and a result that is not finite leaves as 0. User
 * curves of both kinds share one interpolation.
 */
#include "settlement/curve_models.h"

#include <cmath>

#include "curve_math.h"

namespace settlement {

using namespace detail;

double INTERPOLATIONLINEARUSERPYCURVE(const UserCurve& curve, double a) noexcept {
  const int n = clamped_count(curve.count);
  if (n < 2 || a < curve.x[0]) return 0.0;
  for (int i = 1; i < n; ++i) {
    const double x0 = curve.x[i - 1];
    const double x1 = curve.x[i];
    // Both ends count, so at a repeated x the earlier interval wins: x 0, 1, 1 with y 0, 2, 5
    // gives 2 at a = 1.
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
  return tz_value(tz_curve(args, &args.user), w);
}

double QZCALCULATION(const QzModelArgs& args, double w) noexcept {
  const double z = std::fabs(w);
  const std::int32_t model =
      args.model_index == kQzAutomatic ? qz_model_for_material(args.material_model_number)
                                       : args.model_index;
  const double qmax = args.qmax;
  const double d = args.diameter;
  // A user curve is let through because its first y may be nonzero at x = 0.
  if (z == 0.0 && model != kQzUserDefined) return 0.0;
  double q = 0.0;
  switch (model) {
    case kQzApiClay:
    case kQzApiSand: q = qmax * api_qz_ratio(z / d); break;
    case kQzSkempton:
      // The NaN test must sit inside the cap: NaN compares false in capped and would come out as
      // qmax. The curve reaches qmax at z = 4 d eps50, since 0.5 sqrt(4) = 1.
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
