// The distributions' values: which pile lengths were solved at the full load, the five plot
// types with their small-divisor guards, and the curve matrices and labels built from them.

#include "results_values/distribution_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"

namespace {

using results_values::distribution_value;
using results_values::qualifying_lengths;

// N = 100 over 25 m, 10 load increments; lengths 40, 70 and 100 of section 2 solved at the last
// step, length 55 solved only at an earlier one.
class Distributions : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = model::make_project_model();
    model::ProjectModel& p = *p_;
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 100;
    p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    p.PILEHEADLOAD.LOADINCREMENTS = 10;
    for (int k = 1; k <= 101; ++k) p.RESULTNODETABLE.node_depth[k] = 0.25 * (k - 1);
    for (const int m : {40, 70, 100}) p.AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][m][10] = 400;
    p.AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][55][9] = 400;
  }
  model::ProjectModel& p() { return *p_; }
  std::unique_ptr<model::ProjectModel> p_;
};

TEST_F(Distributions, LengthsSolvedAtTheLastLoadStep) {
  EXPECT_EQ(qualifying_lengths(p(), 2), (std::vector<int>{40, 70, 100}));
  EXPECT_TRUE(qualifying_lengths(p(), 1).empty());
  // Sections outside the table and lengths beyond N qualify nothing.
  EXPECT_TRUE(qualifying_lengths(p(), 0).empty());
  EXPECT_TRUE(qualifying_lengths(p(), 11).empty());
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 69;
  EXPECT_EQ(qualifying_lengths(p(), 2), (std::vector<int>{40}));
  // A file's N of 0 (or beyond the tables) lists nothing beyond what the tables hold.
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 0;
  EXPECT_TRUE(qualifying_lengths(p(), 2).empty());
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 100000;
  EXPECT_EQ(qualifying_lengths(p(), 2), (std::vector<int>{40, 70, 100}));
}

// A file may hold 0 load increments (or more than the table's 100): there is no last step to
// read, so no length qualifies, whatever lies at the table's edges.
TEST_F(Distributions, LoadIncrementsOutsideTheTableQualifyNothing) {
  p().AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][40][1] = 400;
  p().AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][40][100] = 400;
  for (const int steps : {0, -1, 101, 1000000}) {
    p().PILEHEADLOAD.LOADINCREMENTS = steps;
    EXPECT_TRUE(qualifying_lengths(p(), 2).empty()) << steps;
  }
  p().PILEHEADLOAD.LOADINCREMENTS = 100;
  EXPECT_EQ(qualifying_lengths(p(), 2), (std::vector<int>{40}));
}

TEST_F(Distributions, PlotTypesAndTheirSmallDivisors) {
  auto& r = p().AXIALFORCEDISTRIBUTIONRESULTS;
  auto& fs = p().SHAFTRESISTANCERESULTS.unit_shaft;
  r.force[2][40][3] = 812.5;
  r.displacement[2][40][3] = 0.012;
  r.mobilised_shaft[2][40][3] = 36.0;
  fs[2][3] = 48.0;
  EXPECT_EQ(distribution_value(p(), 2, 40, 3, 1), 812.5);
  EXPECT_EQ(distribution_value(p(), 2, 40, 3, 2), 0.012);
  EXPECT_EQ(distribution_value(p(), 2, 40, 3, 3), 36.0);
  EXPECT_EQ(distribution_value(p(), 2, 40, 3, 4), 36.0 / 48.0);
  EXPECT_EQ(distribution_value(p(), 2, 40, 3, 5), 36.0 / 0.012);

  struct Case {
    double divisor;
    double ratio;  // t / divisor, or 0
  };
  for (const Case c : {Case{0.0, 0.0}, Case{1.0e-5, 0.0}, Case{-1.0e-5, 0.0}, Case{2.0e-5, 36.0 / 2.0e-5},
                       Case{-0.5, -72.0}}) {
    fs[2][3] = c.divisor;
    r.displacement[2][40][3] = c.divisor;
    EXPECT_EQ(distribution_value(p(), 2, 40, 3, 4), c.ratio) << c.divisor;
    EXPECT_EQ(distribution_value(p(), 2, 40, 3, 5), c.ratio) << c.divisor;
  }
  // Outside the plot types, the length's nodes or the tables: 0.
  for (const int type : {0, 6, -1}) EXPECT_EQ(distribution_value(p(), 2, 40, 3, type), 0.0) << type;
  EXPECT_EQ(distribution_value(p(), 2, 40, 42, 1), 0.0);
  EXPECT_EQ(distribution_value(p(), 11, 40, 3, 1), 0.0);
  EXPECT_EQ(distribution_value(p(), 2, 501, 3, 1), 0.0);
}

TEST_F(Distributions, CurvesHoldEachLengthsNodesAndZerosBelowItsToe) {
  auto& r = p().AXIALFORCEDISTRIBUTIONRESULTS;
  for (const int m : {40, 70, 100})
    for (int i = 1; i <= m + 1; ++i) r.force[2][m][i] = 1000.0 - i;
  const results_values::DistributionCurves c = results_values::distribution_curves(p(), 2, 1, qualifying_lengths(p(), 2));
  ASSERT_EQ(c.rows, 101);
  ASSERT_EQ(c.depth.size(), 303u);
  EXPECT_EQ(c.counts, (std::vector<int>{41, 71, 101}));
  EXPECT_EQ(c.labels, (std::vector<std::string>{"L = 10.000 m", "L = 17.500 m", "L = 25.000 m"}));
  for (int i = 1; i <= 101; ++i) {
    const auto row = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(c.depth[row], i <= 41 ? 0.25 * (i - 1) : 0.0) << i;
    EXPECT_EQ(c.value[row], i <= 41 ? 1000.0 - i : 0.0) << i;
    EXPECT_EQ(c.value[202 + row], 1000.0 - i) << i;
  }
  p().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  EXPECT_EQ(results_values::distribution_label(p(), 40), "L = 10.000 ft");
  p().RESULTNODETABLE.node_depth[41] = 1.0e12;  // too wide for its field
  EXPECT_EQ(results_values::distribution_label(p(), 40), "L = ********** ft");
}

}  // namespace
