// Soil behaviour type zones: the polygons, their shared borders and the rules outside them.

#include "capacity/sbtn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace capacity {
namespace {

TEST(Sbtn, TypicalPointsOfTheChartFallInTheirZones) {
  const struct {
    double fr, qtn;
    std::int32_t zone;
  } cases[] = {
      {0.5, 3, 1},     // sensitive fine grained
      {5, 2, 2},       // organic soils
      {3, 10, 3},      // clays
      {1.5, 20, 4},    // silt mixtures
      {0.8, 40, 5},    // sand mixtures
      {0.5, 150, 6},   // sands
      {0.3, 600, 7},   // gravelly sand to dense sand
      {3, 400, 8},     // very stiff sand to clayey sand
      {7, 200, 9},     // very stiff fine grained
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CALCULATESBTN(c.qtn, c.fr), c.zone) << "Fr " << c.fr << ", Qtn " << c.qtn;
  }
}

TEST(Sbtn, SharedBordersGoToTheLowerZone) {
  // A vertex of zones 3 and 4 only; a vertex of zones 1, 3 and 4; a vertex of zones 6, 7 and
  // 8 at the top of the chart; a vertex of zones 8 and 9.
  EXPECT_EQ(CALCULATESBTN(4.8191223, 0.7423575), 3);
  EXPECT_EQ(CALCULATESBTN(4.669911, 0.6995525), 1);
  EXPECT_EQ(CALCULATESBTN(1000, 1.3869854), 6);
  EXPECT_EQ(CALCULATESBTN(102.91506, 3.8929143), 4);
  EXPECT_EQ(CALCULATESBTN(1000, 4.936806), 8);
}

TEST(Sbtn, PointsOutsideEveryPolygon) {
  const struct {
    const char* what;
    double fr, qtn;
    std::int32_t zone;
  } cases[] = {
      {"qc <= 0 gives Qtn = Fr = 0", 0, 0, 1},
      {"left of the chart, high", 0.05, 500, 7},
      {"left of the chart, between 27 and 156", 0.05, 100, 6},
      {"left of the chart, between 10.1 and 27.2", 0.05, 20, 5},
      {"right of the chart", 20, 30, 3},
      {"right of the chart, low", 20, 5, 2},
      {"right of the chart, high", 20, 100, 9},
      {"above the chart", 2, 2000, 8},
      {"above the chart, left", 0.5, 2000, 7},
      {"above the chart, right", 8, 2000, 9},
      {"below the chart", 3, 0.5, 1},
      // Zones 6 and 8 were digitised with different vertices at Qtn 835.77826: the sliver
      // between their edges belongs to no zone.
      {"sliver between zones 6 and 8", 1.466, 835.77826, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CALCULATESBTN(c.qtn, c.fr), c.zone) << c.what;
  }
}

TEST(Sbtn, AlwaysAZoneFrom0To9) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double specials[] = {nan, inf, -inf, -1.0, 0.0, 1e300, -1e300, 1e-300};
  for (double a : specials) {
    for (double b : specials) {
      const std::int32_t zone = CALCULATESBTN(a, b);
      EXPECT_GE(zone, 0) << a << ", " << b;
      EXPECT_LE(zone, 9) << a << ", " << b;
    }
  }
  for (double lq = -1.0; lq <= 4.0; lq += 0.05) {
    for (double lf = -2.0; lf <= 2.0; lf += 0.05) {
      const std::int32_t zone = CALCULATESBTN(std::pow(10.0, lq), std::pow(10.0, lf));
      ASSERT_GE(zone, 0);
      ASSERT_LE(zone, 9);
    }
  }
  EXPECT_EQ(CALCULATESBTN(nan, 5.0), 0);
  EXPECT_EQ(CALCULATESBTN(nan, 0.05), 0);
  EXPECT_EQ(CALCULATESBTN(0.5, nan), 1);  // the rule for Qtn <= 1 does not test Fr
  EXPECT_EQ(CALCULATESBTN(30.0, nan), 0);
}

TEST(Sbtn, ValuesBeyondSinglePrecisionFollowTheRulesOutsideTheChart) {
  // A value beyond the float range lies beyond every threshold of the rules.
  EXPECT_EQ(CALCULATESBTN(1e300, 0.05), 7);  // left of the chart, above Qtn 156.16795
  EXPECT_EQ(CALCULATESBTN(30.0, 1e300), 3);  // right of the chart, Qtn 7.85 .. 56.16
  EXPECT_EQ(CALCULATESBTN(1e300, 2.0), 8);   // above the chart, Fr 1.39 .. 4.94
  EXPECT_EQ(CALCULATESBTN(-1e300, 5.0), 1);  // below the chart
  EXPECT_EQ(CALCULATESBTN(1e300, 1e300), 9);
  EXPECT_EQ(CALCULATESBTN(1e300, -1e300), 7);
}

}  // namespace
}  // namespace capacity
