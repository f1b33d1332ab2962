// The frame and elevation-scale arithmetic of the ground profile, in single precision.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "profile/profile_rules.h"

namespace {

struct DepthCase {
  double layers, cpt, head, max_length;
  float expected;
};

TEST(ProfileRules, DepthRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DepthCase cases[] = {
      {8, 0, 0, 12, 18.0f},      // below the maximum pile length: one and a half times it
      {20, 0, 0, 12, 20.0f},     // the layers reach further
      {10, 25, 0, 12, 25.0f},    // the CPT reaches further
      {10, 0, 1, 12, 18.0f},     // head depth added before the comparison
      {10, 0, 2, 12, 12.0f},     // P equal to L: D = P
      {0, 0, 0, 0, 0.0f},        // nothing at all
      {1e300, 0, 0, 12, std::numeric_limits<float>::max()},  // narrowed, never undefined
  };
  for (const DepthCase& c : cases) {
    EXPECT_EQ(profile::depth_range(c.layers, c.cpt, c.head, c.max_length), c.expected)
        << c.layers << " " << c.cpt << " " << c.head << " " << c.max_length;
  }
  EXPECT_TRUE(std::isnan(profile::depth_range(nan, nan, 0, nan)));
}

TEST(ProfileRules, TickInterval) {
  const std::pair<float, float> cases[] = {
      {0.0f, 0.1f},  {19.9f, 0.1f}, {20.0f, 0.2f}, {49.0f, 0.2f}, {50.0f, 0.5f}, {99.0f, 0.5f},
      {100.0f, 1.0f}, {199.0f, 1.0f}, {200.0f, 2.0f}, {499.0f, 2.0f}, {500.0f, 5.0f},
      {1e30f, 5.0f}, {std::numeric_limits<float>::quiet_NaN(), 5.0f},
  };
  for (const auto& [d, s] : cases) EXPECT_EQ(profile::tick_interval(d), s) << d;
}

struct TickCase {
  float ground, depth, k;
  int count;
  float first, last;  // y(1) and y(n)
};

TEST(ProfileRules, TickCountsAndElevations) {
  const TickCase cases[] = {
      // G = 0, D = 20: minor every 0.2 from 0 down, medium every 1, major every 2.
      {0.0f, 20.0f, 0.2f, 101, 0.0f, -20.0f},
      {0.0f, 20.0f, 1.0f, 21, 0.0f, -20.0f},
      {0.0f, 20.0f, 2.0f, 11, 0.0f, -20.0f},
      // G off the grid: the first multiple below it, no extra tick.
      {12.3f, 10.0f, 1.0f, 10, 12.0f, 3.0f},
      // Negative G a multiple of k: tick 1 one interval below G, no extra tick.
      {-4.0f, 10.0f, 2.0f, 5, -6.0f, -14.0f},
      {-3.0f, 10.0f, 2.0f, 5, -4.0f, -12.0f},
      // Single precision decides: 0.3f / 0.1f truncates to 3 where doubles give 2.
      {0.0f, 0.3f, 0.1f, 4, 0.0f, -0.3f},
  };
  for (const TickCase& c : cases) {
    const int n = profile::tick_count(c.ground, c.depth, c.k, 100000);
    EXPECT_EQ(n, c.count) << c.ground << " " << c.depth << " " << c.k;
    EXPECT_FLOAT_EQ(profile::tick_elevation(c.ground, c.k, 1), c.first) << c.ground;
    EXPECT_FLOAT_EQ(profile::tick_elevation(c.ground, c.k, n), c.last) << c.ground;
  }
}

TEST(ProfileRules, TickCountStaysWithinItsLimit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(profile::tick_count(0.0f, 3e38f, 5.0f, 700), 700);  // a huge range from a file
  EXPECT_EQ(profile::tick_count(0.0f, inf, 5.0f, 700), 0);
  EXPECT_EQ(profile::tick_count(0.0f, nan, 5.0f, 700), 0);
  EXPECT_EQ(profile::tick_count(0.0f, -20.0f, 1.0f, 700), 0);
  EXPECT_EQ(profile::tick_count(nan, 20.0f, 1.0f, 700), 20);  // off every grid
  EXPECT_EQ(profile::tick_count(0.0f, 20.0f, 1.0f, 0), 0);
}

}  // namespace
