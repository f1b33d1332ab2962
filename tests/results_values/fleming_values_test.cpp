// The Fleming curves' values: the pile lengths offered by their selection flag alone, the curves
// of a section (the origin and the 50 stored points) in the axes mode's order, and the data
// table's columns and cell texts, in both unit systems and at the tables' bounds.

#include "results_values/fleming_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"

namespace {

using results_values::fleming_curves;
using results_values::fleming_offered_lengths;
using results_values::kFlemingPoints;

// N = 100 over 25 m, three sections; lengths 40, 70 and 100 selected; every stored point of
// section s, length L and point p distinct.
class Fleming : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = model::make_project_model();
    model::ProjectModel& p = *p_;
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 100;
    p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    p.PILESECTIONTABLE.NUMSECTIONS = 3;
    for (int k = 1; k <= 101; ++k) p.RESULTNODETABLE.node_depth[k] = 0.25 * (k - 1);
    for (const int m : {40, 70, 100}) p.SETTLEMENTPILELENGTHS.SELECTED[m] = 1;
    for (int s = 1; s <= 3; ++s)
      for (const int m : {40, 70, 100})
        for (int j = 1; j <= 50; ++j) {
          p.FLEMINGSETTLEMENTRESULTS.settlement[s][m][j] = s * 1.0e-3 + m * 1.0e-5 + j * 1.0e-7;
          p.FLEMINGSETTLEMENTRESULTS.load[s][m][j] = s * 1000.0 + m + j * 0.01;
        }
  }
  model::ProjectModel& p() { return *p_; }
  std::unique_ptr<model::ProjectModel> p_;
};

TEST_F(Fleming, OffersTheSelectedLengthsWhateverTheResults) {
  EXPECT_EQ(fleming_offered_lengths(p()), (std::vector<int>{40, 70, 100}));
  // A flag above 1 selects as well; 0 and below do not.
  p().SETTLEMENTPILELENGTHS.SELECTED[5] = 7;
  p().SETTLEMENTPILELENGTHS.SELECTED[6] = -1;
  EXPECT_EQ(fleming_offered_lengths(p()), (std::vector<int>{5, 40, 70, 100}));
  // Flags beyond M are not read; M outside 1 .. 500 offers nothing.
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 69;
  EXPECT_EQ(fleming_offered_lengths(p()), (std::vector<int>{5, 40}));
  for (const int m : {0, -3, 501, 100000}) {
    p().ANALYSISOPTIONS.NUMPILELENGTHS = m;
    EXPECT_TRUE(fleming_offered_lengths(p()).empty()) << m;
  }
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  p().SETTLEMENTPILELENGTHS.SELECTED[500] = 1;
  EXPECT_EQ(fleming_offered_lengths(p()).back(), 500);
}

// Each curve is the origin then the stored points of its own section and length, unchanged;
// the axes mode only orders the arrays.
TEST_F(Fleming, CurvesAreTheOriginAndTheStoredPoints) {
  for (const int s : {1, 2, 3}) {
    const std::vector<int> lengths{40, 100};
    const auto curves = fleming_curves(p(), s, lengths);
    ASSERT_EQ(curves.count(), 2) << s;
    ASSERT_EQ(curves.settlement.size(), 2u * kFlemingPoints);
    ASSERT_EQ(curves.load.size(), 2u * kFlemingPoints);
    EXPECT_EQ(curves.labels, (std::vector<std::string>{"L = 10.000 m", "L = 25.000 m"}));
    for (int k = 0; k < 2; ++k) {
      const int m = lengths[static_cast<std::size_t>(k)];
      const std::size_t start = static_cast<std::size_t>(k) * kFlemingPoints;
      EXPECT_EQ(curves.settlement[start], 0.0);
      EXPECT_EQ(curves.load[start], 0.0);
      for (int j = 1; j <= 50; ++j) {
        EXPECT_EQ(curves.settlement[start + static_cast<std::size_t>(j)], p().FLEMINGSETTLEMENTRESULTS.settlement[s][m][j]);
        EXPECT_EQ(curves.load[start + static_cast<std::size_t>(j)], p().FLEMINGSETTLEMENTRESULTS.load[s][m][j]);
      }
    }
    EXPECT_EQ(curves.first(1).data(), curves.settlement.data());
    EXPECT_EQ(curves.second(1).data(), curves.load.data());
    EXPECT_EQ(curves.first(2).data(), curves.load.data());
    EXPECT_EQ(curves.second(2).data(), curves.settlement.data());
  }
}

// No table is read outside its bounds: sections outside 1 .. the section count, lengths outside
// 1 .. M (and M beyond the tables) give no curve.
TEST_F(Fleming, NoCurveOutsideTheTables) {
  const std::vector<int> lengths{0, -1, 40, 101, 501};
  EXPECT_EQ(fleming_curves(p(), 1, lengths).lengths, (std::vector<int>{40}));
  for (const int s : {0, -1, 4, 11}) EXPECT_EQ(fleming_curves(p(), s, lengths).count(), 0) << s;
  p().PILESECTIONTABLE.NUMSECTIONS = 12;
  EXPECT_EQ(fleming_curves(p(), 11, lengths).count(), 0);
  EXPECT_EQ(fleming_curves(p(), 10, lengths).count(), 1);
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 600;
  EXPECT_EQ(fleming_curves(p(), 1, lengths).count(), 0);
}

TEST_F(Fleming, TableColumnsInBothUnitSystems) {
  const std::vector<int> lengths{70};
  auto columns = results_values::fleming_table_columns(p(), fleming_curves(p(), 2, lengths));
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].heading, "Settlement (m) - L = 17.500 m");
  EXPECT_EQ(columns[1].heading, "Axial Load (kN) - L = 17.500 m");
  EXPECT_EQ(columns[0].format, "(F15.5)");
  EXPECT_EQ(columns[1].format, "(F15.2)");
  ASSERT_EQ(columns[0].values.size(), 51u);
  EXPECT_EQ(columns[0].values[0], 0.0);
  EXPECT_EQ(columns[1].values[50], p().FLEMINGSETTLEMENTRESULTS.load[2][70][50]);

  p().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  const std::vector<int> all{40, 70, 100};
  columns = results_values::fleming_table_columns(p(), fleming_curves(p(), 1, all));
  ASSERT_EQ(columns.size(), 6u);
  EXPECT_EQ(columns[4].heading, "Settlement (ft) - L = 25.000 ft");
  EXPECT_EQ(columns[5].heading, "Axial Load (kip) - L = 25.000 ft");
}

TEST(FlemingCells, TextsInTheColumnFormats) {
  struct Case {
    double value;
    std::string_view format;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case c : {Case{0.0, "(F15.5)", "0.00000"}, Case{0.0, "(F15.2)", "0.00"},
                       Case{0.0123456, "(F15.5)", "0.01235"}, Case{-1523.456, "(F15.2)", "-1523.46"},
                       Case{inf, "(F15.5)", "Infinity"}}) {
    EXPECT_EQ(results_values::fleming_cell_text(c.value, c.format), c.text) << c.value << c.format;
  }
  // A load too wide for its column reads as the formatter's asterisks.
  const std::string wide = results_values::fleming_cell_text(1.0e20, "(F15.2)");
  EXPECT_FALSE(wide.empty());
  EXPECT_EQ(wide.find_first_not_of('*'), std::string::npos) << wide;
}

}  // namespace
