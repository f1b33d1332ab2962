// The load-transfer load-settlement curves' data: the rows a section offers, the curves in both
// ranges against the stored results, the labels in both unit systems and the table's cells.

#include "results_values/load_transfer_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"

namespace {

using results_values::load_transfer_cell_text;
using results_values::load_transfer_curves;
using results_values::load_transfer_rows;

// Three sections, M = 20 over 10 m, N = 4; lengths 6, 12 and 20 of sections 1 and 2 solved at
// the last step, length 9 only at an earlier one; section 3 solved nowhere.
class LoadTransferValues : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = model::make_project_model();
    model::ProjectModel& p = *p_;
    p.PILESECTIONTABLE.NUMSECTIONS = 3;
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 20;
    p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    p.PILEHEADLOAD.LOADINCREMENTS = 4;
    for (int k = 1; k <= 21; ++k) p.RESULTNODETABLE.node_depth[k] = 0.5 * (k - 1);
    auto& r = p.AXIALFORCEDISTRIBUTIONRESULTS;
    for (const int s : {1, 2}) {
      for (const int j : {6, 12, 20}) {
        r.step_status[s][j][4] = 400;
        for (int i = 1; i <= 4; ++i) {
          r.step_load[s][j][i] = 100.0 * s + 10.0 * j + i;
          r.step_settlement[s][j][i] = 0.001 * (s + j) * i;
        }
        for (int q = 1; q <= 51; ++q) {
          p.LOADTRANSFERSETTLEMENTRESULTS.head_force[s][j][q] = 1000.0 * s + j + 0.01 * q;
          p.LOADTRANSFERSETTLEMENTRESULTS.head_settlement[s][j][q] = 0.0001 * q * j;
        }
      }
    }
    r.step_status[1][9][3] = 400;
  }
  model::ProjectModel& p() { return *p_; }
  std::unique_ptr<model::ProjectModel> p_;
};

TEST_F(LoadTransferValues, RowsAreTheLengthsSolvedAtTheLastStep) {
  EXPECT_EQ(load_transfer_rows(p(), 1), (std::vector<int>{6, 12, 20}));
  EXPECT_TRUE(load_transfer_rows(p(), 3).empty());
  // Outside the project's sections, M or N outside the tables: no rows, no read at the edges.
  p().AXIALFORCEDISTRIBUTIONRESULTS.step_status[4][6][4] = 400;
  EXPECT_TRUE(load_transfer_rows(p(), 4).empty());
  EXPECT_TRUE(load_transfer_rows(p(), 0).empty());
  for (const int m : {0, -3, 501, 1000000}) {
    p().ANALYSISOPTIONS.NUMPILELENGTHS = m;
    EXPECT_TRUE(load_transfer_rows(p(), 1).empty()) << m;
  }
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 12;
  EXPECT_EQ(load_transfer_rows(p(), 1), (std::vector<int>{6, 12}));
  for (const int n : {0, 101}) {
    p().PILEHEADLOAD.LOADINCREMENTS = n;
    EXPECT_TRUE(load_transfer_rows(p(), 1).empty()) << n;
  }
}

TEST_F(LoadTransferValues, CurvesFollowTheStoreInBothRanges) {
  const std::vector<int> ticked{20, 6};
  for (const int s : {1, 2}) {
    SCOPED_TRACE(s);
    const auto up = load_transfer_curves(p(), s, ticked, results_values::kCurvesUpToLoad);
    ASSERT_EQ(up.points, 5);
    ASSERT_EQ(up.lengths, ticked);
    for (int k = 0; k < 2; ++k) {
      const int j = ticked[static_cast<std::size_t>(k)];
      const std::size_t at = static_cast<std::size_t>(k * 5);
      EXPECT_EQ(up.settlement[at], 0.0);
      EXPECT_EQ(up.load[at], 0.0);
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(up.load[at + static_cast<std::size_t>(i)], p().AXIALFORCEDISTRIBUTIONRESULTS.step_load[s][j][i]);
        EXPECT_EQ(up.settlement[at + static_cast<std::size_t>(i)],
                  p().AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[s][j][i]);
      }
    }
    const auto beyond = load_transfer_curves(p(), s, ticked, results_values::kCurvesBeyondLoad);
    ASSERT_EQ(beyond.points, 51);
    for (int k = 0; k < 2; ++k) {
      const int j = ticked[static_cast<std::size_t>(k)];
      for (int q = 1; q <= 51; ++q) {
        const std::size_t at = static_cast<std::size_t>(k * 51 + q - 1);
        EXPECT_EQ(beyond.load[at], p().LOADTRANSFERSETTLEMENTRESULTS.head_force[s][j][q]);
        EXPECT_EQ(beyond.settlement[at], p().LOADTRANSFERSETTLEMENTRESULTS.head_settlement[s][j][q]);
      }
    }
  }
  // A length the section does not offer (never solved, or solved only earlier) draws nothing.
  const auto some = load_transfer_curves(p(), 1, std::vector<int>{9, 12, 0, 501}, 1);
  EXPECT_EQ(some.lengths, std::vector<int>{12});
  EXPECT_TRUE(load_transfer_curves(p(), 3, ticked, 1).lengths.empty());
}

TEST_F(LoadTransferValues, LabelsNameTheToeDepthInTheProjectsUnits) {
  const std::vector<int> ticked{6, 20};
  EXPECT_EQ(load_transfer_curves(p(), 1, ticked, 1).labels, (std::vector<std::string>{"L = 3.000 m", "L = 10.000 m"}));
  p().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  p().RESULTNODETABLE.node_depth[21] = 32.8084;
  EXPECT_EQ(load_transfer_curves(p(), 1, ticked, 0).labels, (std::vector<std::string>{"L = 3.000 ft", "L = 32.808 ft"}));
}

TEST(LoadTransferCells, FixedOrScientificByMagnitude) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0.00000E+00"},   {4.0e-6, "4.00000E-06"}, {-1.0e-5, "-1.00000E-05"}, {2.0e-4, "0.00020"},
      {1234.5, "1234.50000"}, {-0.0125, "-0.01250"},
  };
  for (const Case& c : cases) EXPECT_EQ(load_transfer_cell_text(c.value), c.text) << c.value;
  // A value too wide for its field is the formatter's asterisks.
  const std::string wide = load_transfer_cell_text(1.0e12);
  EXPECT_TRUE(!wide.empty() && wide.find_first_not_of('*') == std::string::npos) << wide;
  // Not numbers still give a cell of the formatter's text, never an empty one.
  EXPECT_FALSE(load_transfer_cell_text(std::numeric_limits<double>::quiet_NaN()).empty());
  EXPECT_FALSE(load_transfer_cell_text(std::numeric_limits<double>::infinity()).empty());
}

}  // namespace
