#pragma once
// The non-finite inputs the sweeps feed the calculations.

#include <limits>

namespace tools_calc::testing_values {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace tools_calc::testing_values
