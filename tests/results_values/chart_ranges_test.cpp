// The charts' axis ranges: the rounded range of five steps, the capacity chart's x axis built on
// it, the axis-end table of the open-pipe and design charts, and the degenerate inputs that
// must still give a finite axis of positive width.

#include "results_values/chart_ranges.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using results_values::axis_end_ticks;
using results_values::capacity_x_ticks;
using results_values::COMPUTE_PLOT_RANGE_1D_NICE;
using results_values::depth_axis_end;
using results_values::Extremes;
using results_values::finite_extremes;
using results_values::open_pipe_x_ticks;
using results_values::Ticks;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Extremes x_values(std::vector<float> x) { return finite_extremes(x, std::vector<float>{1.0f}); }

Ticks steps_from(float first, float step) {
  Ticks t{};
  for (int j = 0; j < 6; ++j) t[static_cast<std::size_t>(j)] = static_cast<float>(first + j * static_cast<double>(step));
  return t;
}

void expect_usable(const Ticks& t, const char* what) {
  for (float v : t) EXPECT_TRUE(std::isfinite(v)) << what;
  for (std::size_t j = 1; j < t.size(); ++j) EXPECT_LE(t[j - 1], t[j]) << what;
  EXPECT_LT(t[0], t[5]) << what;
}

TEST(ComputePlotRange, RoundsOutToFiveSteps) {
  struct Case {
    double min, max, lower, upper, step;
  } const cases[] = {
      {0, 1234, 0, 1250, 250},
      {80, 120, 80, 130, 10},
      {15, 112, 0, 125, 25},  // the first pass ends at 100, below 112; the second gives 25
      {-1, 1, -1, 1.5, 0.5},
      {-250, -50, -250, 0, 50},
      {5, 5, 4, 6, 1},  // one value: a unit either side
  };
  for (const Case& c : cases) {
    double lower = 0, upper = 0, step = 0;
    COMPUTE_PLOT_RANGE_1D_NICE(c.min, c.max, lower, upper, step);
    EXPECT_EQ(lower, c.lower) << c.min << " " << c.max;
    EXPECT_EQ(upper, c.upper) << c.min << " " << c.max;
    EXPECT_EQ(step, c.step) << c.min << " " << c.max;
  }
}

TEST(ComputePlotRange, AnyInputGivesAFiniteRangeOfPositiveWidth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double pairs[][2] = {
      {nan, nan},        {nan, 3},         {3, nan},      {-inf, inf},  {inf, inf},
      {0, inf},          {0, DBL_MAX},     {-DBL_MAX, DBL_MAX},         {DBL_MAX, DBL_MAX},
      {-DBL_MAX, -DBL_MAX}, {1e300, 1e300}, {3e38, 3e38},  {7, 2},       {0, 4.9e-324},
      {1e-300, 1e-300},  {-1e308, 1e308},
  };
  for (const auto& p : pairs) {
    double lower = nan, upper = nan, step = nan;
    COMPUTE_PLOT_RANGE_1D_NICE(p[0], p[1], lower, upper, step);
    EXPECT_TRUE(std::isfinite(lower) && std::isfinite(upper) && std::isfinite(step))
        << p[0] << " " << p[1];
    EXPECT_LT(lower, upper) << p[0] << " " << p[1];
    EXPECT_GT(step, 0.0) << p[0] << " " << p[1];
  }
}

TEST(CapacityChartXAxis, WidensOneValueAndRoundsOut) {
  struct Case {
    const char* what;
    std::vector<float> x;
    Ticks ticks;
  } const cases[] = {
      {"all 100: 80 to 120", {100, 100, 100}, steps_from(80, 10)},
      {"all zero: -1 to 1", {0, 0}, steps_from(-1, 0.5f)},
      // 1.2 x (-50) in single precision is -60.000004, so the range rounds out to -65.
      {"all -50", {-50, -50}, steps_from(-65, 5)},
      {"15 to 112", {15, 40, 112}, steps_from(0, 25)},
      {"no finite value: as all zero", {kNaN, kInf, -kInf}, steps_from(-1, 0.5f)},
      {"no value at all", {}, steps_from(-1, 0.5f)},
      {"non-finite values skipped", {kNaN, 80, kInf, 120}, steps_from(80, 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(capacity_x_ticks(x_values(c.x)), c.ticks) << c.what;
}

TEST(CapacityChartXAxis, HugeValuesStayWithinSinglePrecision) {
  const float big = std::numeric_limits<float>::max();
  const std::vector<float> cases[] = {
      {big}, {-big}, {3e38f}, {-3e38f}, {-big, big}, {big, big * 0.999999f}, {1e-30f}, {-1e-38f},
      {1e7f, 1e7f + 1.0f},
  };
  for (const auto& x : cases) expect_usable(capacity_x_ticks(x_values(x)), "huge");
}

TEST(AxisEndTable, BandsFromZero) {
  struct Case {
    float top;
    float step;
  } const cases[] = {
      {-kInf, 0.2f}, {-5, 0.2f},   {0, 0.2f},        {1, 0.2f},      {1.0000001f, 0.5f},
      {2.5f, 0.5f},  {5, 1},       {7.5f, 1.5f},     {10, 2},        {12.5f, 2.5f},
      {15, 3},       {20, 4},      {30, 6},          {31, 20},       {100, 20},
      {250, 50},     {500, 100},   {750, 150},       {960, 200},     {1000, 200},
      {1000.5f, 300}, {1500, 300}, {1500.5f, 400},   {500000, 100000},
      // Above 500,000 the multiple-of-500 rule goes on.
      {500000.03f, 100100},        {2.5e6f, 500000},
      // NaN and plus infinity have no band: 0 to 1.
      {kNaN, 0.2f},  {kInf, 0.2f},
  };
  for (const Case& c : cases) {
    const Ticks t = axis_end_ticks(c.top);
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(t[static_cast<std::size_t>(j)], static_cast<float>(j * static_cast<double>(c.step)))
          << "top " << c.top << " tick " << j;
  }
  // The first band's ticks are the floats nearest 0.2, 0.4, 0.6 and 0.8.
  EXPECT_EQ(axis_end_ticks(1), (Ticks{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}));
  expect_usable(axis_end_ticks(std::numeric_limits<float>::max()), "largest float");
}

TEST(OpenPipeXAxis, EndsAtTheBandOfOnePointTwoTimesTheLargestValue) {
  EXPECT_EQ(open_pipe_x_ticks(x_values({100, 800})), steps_from(0, 200));  // 960
  EXPECT_EQ(open_pipe_x_ticks(x_values({-3, kNaN, 2})), steps_from(0, 0.5f));  // 2.4
  // No curve or no finite point: 0 to 1, never the zero-width axis of a stale table.
  EXPECT_EQ(open_pipe_x_ticks(x_values({})), steps_from(0, 0.2f));
  EXPECT_EQ(open_pipe_x_ticks(x_values({kNaN, kInf})), steps_from(0, 0.2f));
  // 1.2 x the largest float is held at the largest float: a huge axis, not 0 to 1.
  const Ticks huge = open_pipe_x_ticks(x_values({std::numeric_limits<float>::max()}));
  expect_usable(huge, "open pipe, largest float");
  EXPECT_GT(huge[5], 3e38f);
}

TEST(DepthAxis, EndsAtTheDeepestFinitePointOrOne) {
  const std::vector<float> none;
  EXPECT_EQ(depth_axis_end(finite_extremes(none, std::vector<float>{0, 12.5f, 25})), 25.0f);
  EXPECT_EQ(depth_axis_end(finite_extremes(none, std::vector<float>{0, kInf, 7, kNaN})), 7.0f);
  EXPECT_EQ(depth_axis_end(finite_extremes(none, std::vector<float>{0})), 1.0f);  // L = 0 or N = 0
  EXPECT_EQ(depth_axis_end(finite_extremes(none, none)), 1.0f);                   // no point
  EXPECT_EQ(depth_axis_end(finite_extremes(none, std::vector<float>{kNaN})), 1.0f);
}

TEST(FiniteExtremes, SkipValuesDrawnAsMissing) {
  const Extremes e = finite_extremes(std::vector<float>{kNaN, 3, -kInf, -2, kInf, 9},
                                     std::vector<float>{kNaN, 4, kInf});
  EXPECT_TRUE(e.has_x);
  EXPECT_EQ(e.xmin, -2.0f);
  EXPECT_EQ(e.xmax, 9.0f);
  EXPECT_TRUE(e.has_y);
  EXPECT_EQ(e.ymax, 4.0f);
  EXPECT_FALSE(finite_extremes(std::vector<float>{kNaN}, std::vector<float>{}).has_x);
}

}  // namespace
