// Input at the top of its range that the checks pass but whose results are not finite numbers:
// the run stops with the quantity, the section and the place named, saves nothing, and leaves
// the project as it was before the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

struct TopOfRange {
  const char* what;
  int units;
  std::function<void(model::ProjectModel&)> change;
  std::vector<const char*> named;  // pieces of the warning's first line
};

TEST(RunGuards, AResultThatIsNotAFiniteNumberStopsTheRunAndLeavesTheProjectAsItWas) {
  const std::vector<TopOfRange> cases{
      {"a unit weight at the top of its range", model::kUnitsSI,
       [](auto& p) { p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[run_support::kClay][1] = 1.79e308; },
       {"Pile Section 1: the effective stress at node 2 is infinite."}},
      // In English units the stress at the head is finite in kPa but not in lbf/ft2.
      {"the same in English units", model::kUnitsEnglish,
       [](auto& p) { p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[run_support::kClay][1] = 1.79e308; },
       {"Pile Section 1: the effective stress at node 1 is infinite."}},
      {"the second section's diameter at the top of its range", model::kUnitsSI,
       [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[2][2] = 1.79e308; }, {"Pile Section 2: the ", " at node "}},
      {"a maximum pile length of 1e300", model::kUnitsSI, [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 1e300; },
       {"Pile Section 1: the Fleming settlement of pile length 10 at point 1 is infinite."}},
      {"a head load at the top of its range", model::kUnitsSI,
       [](auto& p) { p.PILEHEADLOAD.SETTLEMENTLOAD = 1.79e308; },
       {"Pile Section 1: the head load of pile length 10 at load step 2 is infinite."}},
  };
  for (const TopOfRange& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    RunProjectSpec spec = two_section_spec();
    spec.units = c.units;
    auto project = run_support::make_run_project(spec);
    c.change(*project);
    project->PROJECTTITLE.PROJECTDATE = "01/01/2000";
    const std::string file = folder.file("top.fdr");
    ASSERT_TRUE(run_support::write_project(*project, file));
    const std::vector<char> file_before = file_bytes(file);
    ASSERT_FALSE(settlement_run::check_run_input(*project).has_value());

    RecordingObserver observer;
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(&observer));

    EXPECT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
    const std::string text = without_cr(report.message.text.trimmed());
    const std::string first_line = text.substr(0, text.find('\n'));
    EXPECT_EQ(first_line.rfind("Warning:\t", 0), 0u) << text;
    for (const char* piece : c.named) EXPECT_NE(first_line.find(piece), std::string::npos) << piece << " in " << text;
    EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0].text, report.message.text);
    // Stopped before the closing steps: nothing saved, no results to show.
    EXPECT_EQ(observer.results_complete_calls, 0);
    EXPECT_EQ(std::count(observer.texts.begin(), observer.texts.end(), "Saving analysis results..."), 0);
    EXPECT_FALSE(report.save.has_value());
    EXPECT_EQ(file_bytes(file), file_before);
    EXPECT_EQ(project->RESULTSFLAG, 0);
    // The project is the saved one, its date included: saved again, it is the same file.
    EXPECT_EQ(project->PROJECTTITLE.PROJECTDATE.trimmed(), "01/01/2000");
    const std::string again = folder.file("again.fdr");
    ASSERT_TRUE(run_support::write_project(*project, again));
    EXPECT_EQ(file_bytes(again), file_before);
  }
}

}  // namespace
}  // namespace run_test
