#pragma once
// The non-finite inputs the tests feed the calculations.

#include <limits>

namespace testing_values {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace testing_values
