// Results and factors from a file or a failed run: NaN, infinities, 1e308, zero and negative
// factors. Nothing traps (the sanitizer build checks every conversion), the chart values keep
// their IEEE results, and the axes built from them are always finite and of positive width.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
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

// Whether the project's standard has the entry: a design value is refused exactly when not.
bool entry_known(const model::ProjectModel& m, int entry) {
  // A standard below 1 is working load design's.
  const auto group = standard_group(m.DESIGNFACTORS.STANDARD < 1 ? 1 : m.DESIGNFACTORS.STANDARD);
  return group && entry >= 1 && entry <= static_cast<int>(quantity_table(*group).size());
}

TEST(HostileResults, EveryItemOfEveryStandardStaysDefined) {
  auto m = model::make_project_model();
  const int n = model::kMaxPileLengths;
  // Every section hostile but one of ordinary, distinct results: with ordinary factors too, its
  // design values are finite, whatever the hostile ones around it hold.
  constexpr int kOrdinary = 4;
  for (int s = 1; s <= model::kMaxSections; ++s) {
    for (int node = 1; node <= model::kMaxNodes; ++node) {
      const bool ordinary = s == kOrdinary;
      const double v = ordinary ? 120.0 + node : kHostile[(node + s) % std::size(kHostile)];
      const double w = ordinary ? 80.0 + node : kHostile[(3 * node + s) % std::size(kHostile)];
      m->AXIALCAPACITYRESULTS.shaft_capacity[s][node] = v;
      m->AXIALCAPACITYRESULTS.base_capacity_plugged[s][node] = w;
      m->AXIALCAPACITYRESULTS.base_capacity_unplugged[s][node] = ordinary ? 0.75 * w : -w;
      m->AXIALCAPACITYRESULTS.unit_shaft[s][node] = ordinary ? 0.2 * w : w;
      m->AXIALCAPACITYRESULTS.effective_stress[s][node] = ordinary ? 0.9 * v : v;
      m->ENDBEARINGRESULTS.unit_base_plugged[s][node] = ordinary ? 30.0 * v : v;
      m->ENDBEARINGRESULTS.unit_base_unplugged[s][node] = ordinary ? 20.0 * v : -v;
    }
  }
  struct Setting {
    double factor, eta, length;
    bool ordinary;
  } const settings[] = {
      {0.0, 1e308, 1e308, false}, {kNaN, kNaN, kNaN, false}, {-1.5, -1.0, -20.0, false},
      {1e-308, kInf, kInf, false}, {1e308, 0.8, 0.0, false}, {0.65, 0.5, 30.0, true},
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
        for (int section : {1, 7, kOrdinary}) {
          std::vector<float> x(n + 1), y(n + 1);
          CALCULATEFUNDARAPLOTDATA(*m, x, y, n, section, item, item % 2);
          expect_usable_axes(x, y);
          CALCULATEFUNDARAPLOTDATAPIPESECTION(*m, x, y, n, section, item);
          expect_usable_axes(x, y);
          for (bool plugged : {true, false}) {
            // Refused only where the standard has no such entry; otherwise a number, finite
            // where the results and the factors are ordinary (elsewhere their IEEE result).
            const std::optional<double> value =
                design_value(*m, item, section, item * 23 + 1, plugged, Precision::real64);
            ASSERT_EQ(value.has_value(), entry_known(*m, item))
                << "standard " << standard << ", entry " << item << ", section " << section;
            if (value && section == kOrdinary && setting.ordinary) {
              ASSERT_TRUE(std::isfinite(*value))
                  << "standard " << standard << ", entry " << item << ", plugged " << plugged << ": " << *value;
            }
          }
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
