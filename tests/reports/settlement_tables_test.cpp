// The settlement and load distribution tables of the text results file, and the result blocks
// left out when the store does not hold current results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports_text/results_text.h"
#include "result_tables_fixture.h"

namespace reports_test {
namespace {

std::vector<std::string> texts(const std::string& bytes) {
  std::vector<std::string> out;
  for (const std::string& r : records(bytes)) out.push_back(content(r));
  return out;
}

// Section 1 lists both lengths, section 2 only length 1 (length 2 failed at its last step),
// section 3 none.
TEST(SettlementTables, MatchTheGoldens) {
  const auto si = results_project(5);
  const auto english = results_project(5, model::kUnitsEnglish);
  EXPECT_TRUE(matches_golden(settlement_block(*si), "settlement_si.txt"));
  EXPECT_TRUE(matches_golden(capacity_block(*english) + settlement_block(*english),
                             "results_english.txt"));
}

// Every line indented, the empty ones too, and the block opens with an empty line.
TEST(SettlementTables, EveryLineIsIndentedAndTheBlockOpensEmpty) {
  const auto p = results_project(1);
  const std::vector<std::string> lines = records(settlement_block(*p));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], std::string(133, ' '));
  for (const std::string& r : lines) {
    EXPECT_EQ(r.size(), 133u) << "[" << r << "]";
    EXPECT_EQ(r.substr(0, 5), "     ");
  }
}

// A settlement table has the origin and K rows; a distribution table m + 1 rows from the head,
// the last at the depth its title gives.
TEST(SettlementTables, RowsFollowTheLoadStepsAndTheNodes) {
  const auto p = results_project(2);
  p->PILEHEADLOAD.LOADINCREMENTS = 10;
  for (int k = 1; k <= 10; ++k) p->AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][2][k] = 400;
  p->AXIALFORCEDISTRIBUTIONRESULTS.step_load[1][2][10] = 12.5;
  p->AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[1][2][10] = 0.0123456;
  const std::vector<std::string> lines = texts(settlement_block(*p));

  const std::string title = "Pile Length for Settlement Calculation = 12.500 m";
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != title) ++at;
  ASSERT_LT(at + 16, lines.size());
  EXPECT_EQ(lines[at + 2], "Pile Load Settlement Curve for the Pile Length");
  EXPECT_EQ(lines[at + 4], "Axial Load   Settlement");
  EXPECT_EQ(lines[at + 5], "(kN)         (m)");
  EXPECT_EQ(lines[at + 6], "0.00         0.00000");
  EXPECT_EQ(lines[at + 16], "12.50        0.01235");
  EXPECT_EQ(lines[at + 17], "");
  EXPECT_EQ(lines[at + 18], "Pile Section No: 2");

  while (++at < lines.size() && lines[at] != title) {
  }
  ASSERT_LT(at + 9, lines.size());
  EXPECT_EQ(lines[at + 2], "Axial Load Distribution Curve for the Pile Length");
  EXPECT_EQ(lines[at + 4], "Axial Load   Depth");
  EXPECT_EQ(lines[at + 6], "779.00       0.00000");  // node 1, the head
  EXPECT_EQ(lines[at + 8], "579.00       12.50000");  // node 3, the toe
  EXPECT_EQ(lines[at + 9], "");
}

// Lengths are listed only when the last load step was solved; none with N or K below 1 or K
// beyond the store's steps. Both headings are written whatever is listed.
TEST(SettlementTables, SectionsWithoutListedLengthsSaySo) {
  struct Case {
    const char* what;
    int lengths;
    int steps;
  };
  for (const Case& c : {Case{"no length solved at its last step", 2, 3}, Case{"N = 0", 0, 3},
                        Case{"K = 0", 2, 0}, Case{"K beyond the store", 2, 101},
                        Case{"K negative", 2, -4}}) {
    SCOPED_TRACE(c.what);
    const auto p = results_project(2);
    p->ANALYSISOPTIONS.NUMPILELENGTHS = c.lengths;
    p->PILEHEADLOAD.LOADINCREMENTS = c.steps;
    if (c.lengths == 2 && c.steps == 3) {
      auto& status = p->AXIALFORCEDISTRIBUTIONRESULTS.step_status;
      for (int s = 1; s <= kSections; ++s)
        for (int m = 1; m <= kLengths; ++m) status[s][m][3] = 0;
    }
    const std::string rule(94, '*');
    std::vector<std::string> want = {"", rule, "Pile Settlement Analysis Results", rule, ""};
    for (int s = 1; s <= kSections; ++s) {
      want.insert(want.end(), {"Pile Section No: " + std::to_string(s), "",
                               "No settlement results for this pile section", ""});
    }
    want.insert(want.end(), {rule, "Axial Load Distribution Results", rule, ""});
    for (int s = 1; s <= kSections; ++s) {
      want.insert(want.end(), {"Pile Section No: " + std::to_string(s), "",
                               "No results for this pile section", ""});
    }
    EXPECT_EQ(texts(settlement_block(*p)), want);
  }
}

// Arrays kept from a run whose input has changed since (or a run stopped midway) are not
// results of the project as it stands: none of the three result sections is written.
TEST(ResultSections, OnlyCurrentResultsAreWritten) {
  const auto p = results_project(3);
  const std::string with = reports_text::results_text(*p, "/p/site.fdr");
  for (int flag : {0, 2, -1}) {
    p->RESULTSFLAG = flag;
    EXPECT_EQ(capacity_block(*p), "") << flag;
    EXPECT_EQ(settlement_block(*p), "") << flag;
    const std::string without = reports_text::results_text(*p, "/p/site.fdr");
    EXPECT_EQ(without.find("Analysis Results"), std::string::npos);
    EXPECT_EQ(with.substr(0, without.size()), without);
  }
  EXPECT_NE(with.find("Axial Load Distribution Results"), std::string::npos);
}

}  // namespace
}  // namespace reports_test
