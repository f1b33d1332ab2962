// The key results text of the older single-pile run in the calculation text dialog, per design
// standard and unit system, its line breaks, its cut at 512 characters and the text it keeps;
// and the run's capacity summary that it reads, which Run Analysis leaves alone.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "model/project_model.h"
#include "results/grid_buttons.h"
#include "results/key_results.h"
#include "results_window_fixture.h"
#include "views_window.h"
#include "services/fixed_text.h"

namespace results_window_test {
namespace {

constexpr std::string_view kCrLf = "\r\n";

class KeyResults : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    results::key_results_state_reset();
    model::ProjectModel& p = project();
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 4;
    p.ANALYSISOPTIONS.MAXPILELENGTH = 25.0;
    p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    // The longest pile is entry n + 1; entry n is there to show it is not read.
    p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][5] = 1200.0;
    p.CAPACITYSUMMARYRESULTS.column[model::kSummaryBase][5] = 600.0;
    p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][4] = 99.0;
    p.CAPACITYSUMMARYRESULTS.pile_top_settlement = 0.012;
    p.PILEINFO.PILELENGTH = 20.0;
    p.PILEINFO.PROFILEWITHRESULTS = 1;
    p.PILEHEADLOAD.SETTLEMENTLOAD = 1500.0;
    model::DesignFactors& f = p.DESIGNFACTORS;
    f.SHAFTFACTOR1 = 2.0;
    f.BASEFACTOR1 = 3.0;
    f.TOTALFACTOR1 = 2.5;
    f.TENSIONFACTOR1 = 4.0;
    f.SHAFTFACTOR2 = 1.6;
    f.BASEFACTOR2 = 2.0;
    f.TOTALFACTOR2 = 1.25;
    f.TENSIONFACTOR2 = 2.5;
    f.MODELFACTOR = 1.5;
    dialogs::WDialogLoad(results::kCalcTextDialog);
  }
  void TearDown() override {
    dialogs::WDialogSelect(results::kCalcTextDialog);
    dialogs::WDialogUnload();
    results::key_results_state_reset();
    ViewsWindowTest::TearDown();
  }
  static model::ProjectModel& project() { return views_test::state().project; }

  // What field 1600 shows after the routine ran.
  static std::string shown_text() {
    results::DISPLAYKEYRESULTS(project());
    dialogs::WDialogSelect(results::kCalcTextDialog);
    std::string area(2000, '\0');
    dialogs::WDialogGetString(results::kCalcTextField, services::TextRef(area.data(), area.size()));
    return std::string(services::trimmed(services::up_to_zero(area)));
  }

  // A text as the multi-line field gives it back: each CR LF one line feed.
  static std::string as_shown(std::string_view text) {
    const std::string_view kept = services::trimmed(text);
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept.substr(i, 2) == kCrLf) continue;  // its line feed follows
      out += kept[i];
    }
    return out;
  }

  // The lines joined, blank-filled or cut to 512 characters.
  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
      if (!text.empty()) text += kCrLf;
      text += line;
    }
    text.resize(results::kKeyResultsLength, ' ');
    return text;
  }
};

const std::string kMaxSi = "  kN  for the maximum pile length of 25.0  m";
const std::string kSettlementSi =
    "Pile top settlement =  12.0  mm  for the pile length of 20.0  m under the axial load of 1500.0  kN";

// Every standard's lines, its values from the design module: the DA1-C2 tension resistance over
// the DA1-C2 tensile factor (1200 / (1.5 x 2.5) = 320, not 1200 / (1.5 x 1.25) = 640), and the
// AS 2159 base term reduced by phi_gc like the shaft (2 x 1200 + 2 x 600 = 3600, not 4200).
TEST_F(KeyResults, LinesOfEveryStandard) {
  struct Case {
    int standard;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {1,
       {"Allowable Pile Capacity - Qa1  =  720.0" + kMaxSi, "Allowable Pile Capacity - Qa2  =  800.0" + kMaxSi,
        "Allowable Uplift Capacity - Qt-a =  300.0" + kMaxSi}},
      {2,
       {"Factored Axial Resistance - Rr =  4200.0" + kMaxSi, "Factored Uplift Resistance - Rr =  4800.0" + kMaxSi}},
      {3,
       {"Total Design Resistance for DA1-C1 - Rd =  533.3" + kMaxSi,
        "Total Design Resistance for DA1-C2 - Rd =  700.0" + kMaxSi,
        "Design Tension Resistance for DA1-C1 - Rtd =  200.0" + kMaxSi,
        "Design Tension Resistance for DA1-C2 - Rtd =  320.0" + kMaxSi}},
      {4,
       {"Total Design Resistance for DA1 - Rd =  533.3" + kMaxSi,
        "Design Tension Resistance for DA1 - Rtd =  200.0" + kMaxSi}},
      {5,
       {"The Design Geotechnical Strength - Rd,g =  3600.0" + kMaxSi,
        "The Design Geotechnical Strength in Uplift - Rd,g =  4800.0" + kMaxSi}},
  };
  for (const int results_flag : {0, 1}) {
    project().RESULTSFLAG = results_flag;
    for (const Case& c : cases) {
      for (const int standard : c.standard == 4 ? std::vector<int>{4, 6, 7} : std::vector<int>{c.standard}) {
        SCOPED_TRACE(testing::Message() << "standard " << standard << ", results flag " << results_flag);
        project().DESIGNFACTORS.STANDARD = standard;
        std::vector<std::string> lines = c.lines;
        if (results_flag == 1) {
          lines.push_back(standard == 2 ? "Pile top settlement = 12.0  mm for the pile length of 20.0  m under the "
                                          "axial load of 1500.0  kN"
                                        : kSettlementSi);
        }
        EXPECT_EQ(results::key_results_text(), std::string_view());
        const std::string got = shown_text();
        EXPECT_EQ(results::key_results_text(), joined(lines));
        EXPECT_EQ(got, as_shown(joined(lines)));
        results::key_results_state_reset();
      }
    }
  }
}

// English units name the units the record holds; the settlement is not converted to inches.
TEST_F(KeyResults, EnglishUnits) {
  project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  project().DESIGNFACTORS.STANDARD = 4;
  project().RESULTSFLAG = 1;
  const std::string max = "  tons  for the maximum pile length of 25.0  ft";
  EXPECT_EQ(shown_text(), as_shown("Total Design Resistance for DA1 - Rd =  533.3" + max + std::string(kCrLf) +
                              "Design Tension Resistance for DA1 - Rtd =  200.0" + max + std::string(kCrLf) +
                              "Pile top settlement =  0.0  inch  for the pile length of 20.0  ft under the axial "
                              "load of 1500.0  tons"));
}

// Without the older run's results the field is emptied, whatever was composed; a standard
// above 7 keeps the text of the last call (none before the first).
TEST_F(KeyResults, WhatTheFieldReceives) {
  project().DESIGNFACTORS.STANDARD = 8;
  EXPECT_EQ(shown_text(), "");

  project().DESIGNFACTORS.STANDARD = 2;
  const std::string two = shown_text();
  ASSERT_NE(two, "");

  project().DESIGNFACTORS.STANDARD = 9;
  project().CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][5] = 5.0;
  EXPECT_EQ(shown_text(), two);

  dialogs::WDialogSelect(results::kCalcTextDialog);
  dialogs::WDialogPutString(results::kCalcTextField, "left over");
  project().PILEINFO.PROFILEWITHRESULTS = 0;
  project().DESIGNFACTORS.STANDARD = 1;
  EXPECT_EQ(shown_text(), "");
  EXPECT_NE(results::key_results_text(), two);  // composed all the same
}

// Five lines of numbers too wide for "(F10.1)" pass 512 characters: asterisks, and the end of
// the settlement line is cut.
TEST_F(KeyResults, LongTextIsCutAt512) {
  model::ProjectModel& p = project();
  p.DESIGNFACTORS.STANDARD = 3;
  p.RESULTSFLAG = 1;
  p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][5] = 1.0e12;
  p.CAPACITYSUMMARYRESULTS.column[model::kSummaryBase][5] = 1.0e12;
  p.ANALYSISOPTIONS.MAXPILELENGTH = 1.0e9;
  p.PILEINFO.PILELENGTH = 1.0e9;
  p.PILEHEADLOAD.SETTLEMENTLOAD = 1.0e9;
  p.CAPACITYSUMMARYRESULTS.pile_top_settlement = 1.0e9;
  const std::string stars = "**********";
  const std::string max = "  kN  for the maximum pile length of " + stars + "  m";
  const std::vector<std::string> lines{
      "Total Design Resistance for DA1-C1 - Rd =  " + stars + max,
      "Total Design Resistance for DA1-C2 - Rd =  " + stars + max,
      "Design Tension Resistance for DA1-C1 - Rtd =  " + stars + max,
      "Design Tension Resistance for DA1-C2 - Rtd =  " + stars + max,
      "Pile top settlement =  " + stars + "  mm  for the pile length of " + stars + "  m under the axial load of " +
          stars + "  kN",
  };
  std::string whole;
  for (const std::string& line : lines) whole += (whole.empty() ? "" : std::string(kCrLf)) + line;
  ASSERT_GT(whole.size(), 512u);
  (void)shown_text();
  EXPECT_EQ(results::key_results_text(), whole.substr(0, 512));
}

// Run Analysis, which writes the result store, leaves the summary as the older run left it.
TEST_F(ResultsWindow, RunAnalysisLeavesTheCapacitySummary) {
  run_support::RunProjectSpec spec;
  spec.N = 10;
  auto built = run_support::make_run_project(spec);
  path_ = at("summary.fdr");
  ASSERT_TRUE(run_support::write_project(*built, path_));
  ASSERT_TRUE(views_test::open_project(path_));
  auto filled = std::make_unique<model::CapacitySummaryResults>();
  for (int c = 1; c <= model::kSummaryColumns; ++c)
    for (int i = 1; i <= model::kSummaryColumnRoom; ++i) filled->column[c][i] = c * 1000.0 + i;
  for (int i = 1; i <= model::kMaxNodes; ++i) filled->unit_shaft[i] = i * 0.25;
  filled->pile_top_settlement = 0.004;
  project().CAPACITYSUMMARYRESULTS = *filled;
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
  ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
  EXPECT_EQ(std::memcmp(&project().CAPACITYSUMMARYRESULTS, filled.get(), sizeof *filled), 0);
}

}  // namespace
}  // namespace results_window_test
