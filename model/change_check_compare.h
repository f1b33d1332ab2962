#pragma once
// The kinds of comparison the two change checks share; each check passes its own limit.

#include <cmath>
#include <string_view>

#include "services/fixed_text.h"

namespace model::detail {

// Texts that differ only in trailing blanks are equal.
inline bool texts_differ(std::string_view file, std::string_view model) {
  return services::trimmed(file) != services::trimmed(model);
}

// |f - d| / d above the limit, with the signed divisor: a negative divisor never gives a
// difference; a divisor of 0 gives one for any f other than m.
inline bool quotient_differs(double f, double m, double divisor, double limit) {
  if (divisor == 0.0) return f != m;
  return std::fabs(f - m) / divisor > limit;
}

// Relative to the model's value.
inline bool rel_differs(double f, double m, double limit) { return quotient_differs(f, m, m, limit); }

// Relative to the model's value, or to 1 when that is 1.0e-5 or less.
inline bool rel_floor_differs(double f, double m, double limit) {
  return quotient_differs(f, m, m > 1.0e-5 ? m : 1.0, limit);
}

}  // namespace model::detail
