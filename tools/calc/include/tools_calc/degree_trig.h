#pragma once
// Trigonometry of angles in degrees, as the lateral tools' inputs give them.

#include <cmath>
#include <limits>
#include <numbers>

namespace tools_calc {

// What the calculations return where no length exists.
inline constexpr double kNoLength = std::numeric_limits<double>::quiet_NaN();

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

inline double sind(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
inline double cosd(double degrees) { return std::cos(degrees * kRadiansPerDegree); }
inline double tand(double degrees) { return std::tan(degrees * kRadiansPerDegree); }
inline double atand(double value) { return std::atan(value) / kRadiansPerDegree; }

// Rankine's passive coefficient tan²(45° + φ/2).
inline double passive_coefficient(double phi_degrees) {
  const double t = tand(45.0 + 0.5 * phi_degrees);
  return t * t;
}

}  // namespace tools_calc
