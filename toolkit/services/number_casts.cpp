// Defined conversions of doubles into int and float.

#include "services/number_casts.h"

#include <cmath>
#include <limits>

namespace services {

// Drops the fraction toward zero, so -2.7 gives -2; NaN gives 0, and infinities end at the int
// limits.
int saturated_int(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

float saturated_float(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Clamps before the cast, which is undefined for a finite double beyond float's range;
  // infinities become the largest finite float of their sign.
  if (value >= kMax) return std::numeric_limits<float>::max();
  if (value <= -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

}  // namespace services
