#include "results_values/chart_ranges.h"

#include <gtest/gtest.h>

namespace {

using results_values::COMPUTE_PLOT_RANGE_1D_NICE;

TEST(ComputePlotRange, Placeholder) {
  double lower = 0, upper = 0, step = 0;
  COMPUTE_PLOT_RANGE_1D_NICE(0.0, 1234.0, lower, upper, step);
  EXPECT_EQ(step, 250.0);
}

}  // namespace
