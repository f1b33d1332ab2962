// Results and factors from a file or a failed run: NaN, infinities, 1e308, zero and negative
// factors. Nothing traps (the sanitizer build checks every conversion), the chart values keep
// their IEEE results, and the axes built from them are always finite and of positive width.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/project_model.h"
#include "results_values/capacity_values.h"
#include "results_values/chart_ranges.h"

namespace {

using namespace results_values;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHostile[] = {kNaN, kInf, -kInf, 1e308, -1e308, 3.5e38, -3.5e38, 0.0, 12.5};

void expect_usable_axes(const std::vector<float>& x, const std::vector<float>& y) {
  const Extremes e = finite_extremes(x, y);
  for (const Ticks& t : {capacity_x_ticks(e), open_pipe_x_ticks(e)}) {
    for (float v : t) ASSERT_TRUE(std::isfinite(v));
    ASSERT_LT(t[0], t[5]);
  }
  const float depth = depth_axis_end(e);
  ASSERT_TRUE(std::isfinite(depth));
  ASSERT_GT(depth, 0.0f);
}

TEST(HostileResults, EveryItemOfEveryStandardStaysDefined) {
  auto m = model::make_project_model();
  const int n = model::kMaxPileLengths;
  for (int s = 1; s <= model::kMaxSections; ++s) {
    for (int node = 1; node <= model::kMaxNodes; ++node) {
      const double v = kHostile[(node + s) % std::size(kHostile)];
      const double w = kHostile[(3 * node + s) % std::size(kHostile)];
      m->AXIALCAPACITYRESULTS.shaft_capacity[s][node] = v;
      m->AXIALCAPACITYRESULTS.base_capacity_plugged[s][node] = w;
      m->AXIALCAPACITYRESULTS.base_capacity_unplugged[s][node] = -w;
      m->AXIALCAPACITYRESULTS.unit_shaft[s][node] = w;
      m->AXIALCAPACITYRESULTS.effective_stress[s][node] = v;
      m->ENDBEARINGRESULTS.unit_base_plugged[s][node] = v;
      m->ENDBEARINGRESULTS.unit_base_unplugged[s][node] = -v;
    }
  }
  struct Setting {
    double factor, eta, length;
  } const settings[] = {
      {0.0, 1e308, 1e308}, {kNaN, kNaN, kNaN}, {-1.5, -1.0, -20.0}, {1e-308, kInf, kInf},
      {1e308, 0.8, 0.0},
  };
  for (const Setting& setting : settings) {
    model::DesignFactors& f = m->DESIGNFACTORS;
    f.SHAFTFACTOR1 = f.BASEFACTOR1 = f.TOTALFACTOR1 = f.TENSIONFACTOR1 = setting.factor;
    f.SHAFTFACTOR2 = f.BASEFACTOR2 = f.TOTALFACTOR2 = f.TENSIONFACTOR2 = setting.factor;
    f.MODELFACTOR = setting.factor;
    m->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = setting.eta;
    m->ANALYSISOPTIONS.ANALYSISMAXLENGTH = setting.length;
    for (int standard = 0; standard <= 8; ++standard) {
      f.STANDARD = standard;
      for (int item = 0; item <= 21; ++item) {
        for (int section : {1, 7}) {
          std::vector<float> x(n + 1), y(n + 1);
          CALCULATEFUNDARAPLOTDATA(*m, x, y, n, section, item, item % 2);
          expect_usable_axes(x, y);
          CALCULATEFUNDARAPLOTDATAPIPESECTION(*m, x, y, n, section, item);
          expect_usable_axes(x, y);
          for (bool plugged : {true, false})
            (void)design_value(*m, item, section, item * 23 + 1, plugged, Precision::real64);
        }
      }
    }
  }
}

// Values beyond single precision become infinities in the chart data, of the right sign; the
// real64 values keep them.
TEST(HostileResults, HugeValuesBecomeInfinitiesOfTheirSign) {
  auto m = model::make_project_model();
  m->DESIGNFACTORS.STANDARD = 1;
  m->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 1e308;
  m->AXIALCAPACITYRESULTS.shaft_capacity[2][1] = 1e308;
  m->AXIALCAPACITYRESULTS.shaft_capacity[2][2] = -1e308;
  m->AXIALCAPACITYRESULTS.shaft_capacity[2][3] = 3.4028235e38;  // above the largest float, below the halfway point
  std::vector<float> x(3), y(3);
  CALCULATEFUNDARAPLOTDATA(*m, x, y, 2, 2, 3, 1);
  EXPECT_EQ(x[0], std::numeric_limits<float>::infinity());
  EXPECT_EQ(x[1], -std::numeric_limits<float>::infinity());
  EXPECT_EQ(x[2], std::numeric_limits<float>::max());
  EXPECT_EQ(y[0], 0.0f);
  EXPECT_EQ(y[1], std::numeric_limits<float>::infinity());  // 1e308 / 2 is beyond single precision
  EXPECT_EQ(design_value(*m, 3, 2, 1, true, Precision::real64), 1e308);
}

}  // namespace
