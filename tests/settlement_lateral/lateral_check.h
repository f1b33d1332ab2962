#pragma once
// Agreement to a relative tolerance, for results that follow a closed form.

#include <gtest/gtest.h>

#include <cmath>

namespace lateral_test {

// Tight enough to tell a single-precision constant from its full-precision neighbour.
inline constexpr double kRel = 1e-12;

inline void expect_rel(double actual, double expected, const char* what) {
  const double scale = std::fabs(expected) > 0.0 ? std::fabs(expected) : 1.0;
  EXPECT_LE(std::fabs(actual - expected), kRel * scale)
      << what << ": actual " << actual << ", expected " << expected;
}

}  // namespace lateral_test
