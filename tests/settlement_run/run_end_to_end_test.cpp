// Run Analysis from a file to a file: a two-section project written, opened, run and saved; the
// saved file opened again holds every result the run left in memory. (What the "Analyze"
// command's dialog shows of these runs is tested with the application.)

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model_digest.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(RunEndToEnd, SavesEveryResultDatedWithItsProgressAndCompletionMessage) {
  TempFolder folder;
  const RunProjectSpec spec = two_section_spec();
  const std::string file = folder.written("two sections.fdr", spec);
  ASSERT_FALSE(file.empty());

  RecordingObserver observer;
  auto project = model::make_project_model();
  const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(&observer));

  ASSERT_TRUE(run.opened);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::completed);
  EXPECT_TRUE(run.saved());
  EXPECT_EQ(observer.results_complete_calls, 1);

  // The completion message, blue, shown at the end and in the report.
  const settlement::SummaryMessage completed = settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted);
  EXPECT_EQ(completed.colour, settlement::kSummaryBlue);
  EXPECT_EQ(run.report.message.text, completed.text);
  EXPECT_EQ(run.report.message.colour, settlement::kSummaryBlue);
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, completed.text);
  EXPECT_EQ(observer.messages[0].colour, completed.colour);
  EXPECT_NE(std::string(completed.text.trimmed()).find("Pile axial force analysis is successfully completed."),
            std::string::npos);

  EXPECT_EQ(observer.opened_with, std::vector<int>{200});
  EXPECT_EQ(observer.values, expected_progress(2, spec.N, spec.K, spec.selected));

  // The section texts, in order, each followed directly by its section's label, then the save.
  std::vector<std::string> texts;
  for (const char* label : {"Pile Section 1", "Pile Section 2"})
    for (const char* message :
         {"Calculating the input parameters for analysis...", "Calculating the ultimate shaft resistance...",
          "Calculating the ultimate end bearing resistance...", "Calculating the ultimate total axial resistance...",
          "Calculating the pile settlement...", "Calculating T-Z and Q-Z Curves..."})
      texts.push_back(std::string(message) + label);
  texts.emplace_back("Saving analysis results...");
  std::size_t found = 0;
  for (const std::string& seen : observer.texts)
    if (found < texts.size() && seen == texts[found]) ++found;
  std::string seen_texts;
  for (const std::string& seen : observer.texts) seen_texts.append("\n  [").append(seen).append("]");
  EXPECT_EQ(found, texts.size()) << "missing or out of order: " << (found < texts.size() ? texts[found] : "")
                                 << "; the texts were:" << seen_texts;

  EXPECT_EQ(project->RESULTSFLAG, 1);
  EXPECT_EQ(project->PROJECTTITLE.PROJECTDATE.trimmed(), "05/03/2026");
  EXPECT_EQ(project->PROJECTTITLE.ANALYSISTIME.trimmed(), "09:04:05");
  EXPECT_EQ(project->ANALYSISOPTIONS.UNITFLAG, model::kUnitsSI);
  EXPECT_EQ(project->ANALYSISOPTIONS.ANALYSISMAXLENGTH, spec.Lmax);

  // The saved file: its size follows from the counts, and it reads back to the same results.
  project->RESULTSFLAG = 0;
  const model::ProjectFileBytes without_results = model::project_file_bytes(*project);
  project->RESULTSFLAG = 1;
  ASSERT_TRUE(without_results.ok());
  EXPECT_EQ(std::filesystem::file_size(file), without_results.bytes.size() + results_block_size(2, spec.N));

  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());
  EXPECT_EQ(reopened->RESULTSFLAG, 1);
  EXPECT_EQ(reopened->PROJECTTITLE.PROJECTDATE.trimmed(), "05/03/2026");
  MismatchLog log;
  int compared = 0;
  visit_results(*project, *reopened, 2, spec.N,
                [&](const char* table, Quantity, const std::string& where, double a, double b) {
                  ++compared;
                  if (!same_bits(a, b)) log.fail(table, where, a, b);
                });
  EXPECT_EQ(log.count(), 0);
  EXPECT_GT(compared, 0);
  for (int s = 1; s <= 2; ++s) {
    for (int n = 1; n <= spec.N + 1; ++n) {
      EXPECT_EQ(model::node_text(reopened->SHAFTRESISTANCERESULTS.calc_text, s, n),
                model::node_text(project->SHAFTRESISTANCERESULTS.calc_text, s, n))
          << "shaft text " << s << ", " << n;
      EXPECT_EQ(model::node_text(reopened->ENDBEARINGRESULTS.calc_text, s, n),
                model::node_text(project->ENDBEARINGRESULTS.calc_text, s, n))
          << "base text " << s << ", " << n;
    }
  }
  // What was stored is a result, not the program-start state the comparison would also pass.
  EXPECT_NE(model::node_text(project->SHAFTRESISTANCERESULTS.calc_text, 2, spec.N + 1).trimmed(), "TBC");
  EXPECT_GT(project->AXIALCAPACITYRESULTS.shaft_capacity[2][spec.N + 1], 0.0);
  EXPECT_GT(project->AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[2][20][10], 0.0);
  EXPECT_EQ(project->AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][10][10], 400);
}

// A project with no pile section still ends as a run: results flagged and saved, progress 0 of
// 0, the completion message; a second run called meanwhile is refused as busy.
TEST(RunEndToEnd, NoSectionSavesResultsWithTheBarAtZero) {
  TempFolder folder;
  const std::string file = folder.file("no section.fdr");
  RunProjectSpec spec = two_section_spec();
  spec.sections.clear();
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));

  RecordingObserver observer;
  auto project = model::make_project_model();
  // A run called from inside the run is refused as busy and touches nothing.
  bool nested_called = false;
  bool nested_changed_nothing = false;
  settlement_run::RunReport nested;
  observer.on_value = [&](int) {
    if (nested_called) return;
    nested_called = settlement_run::run_in_progress();
    const std::uint64_t digest = fundara_test::model_digest(*project);
    nested = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(nullptr));
    nested_changed_nothing = fundara_test::model_digest(*project) == digest;
  };
  const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(&observer));
  ASSERT_TRUE(run.opened);
  ASSERT_TRUE(nested_called);
  EXPECT_EQ(nested.outcome, settlement_run::RunOutcome::busy);
  EXPECT_TRUE(nested.message.text.is_blank());
  EXPECT_FALSE(nested.save.has_value());
  EXPECT_TRUE(nested_changed_nothing);
  EXPECT_FALSE(settlement_run::run_in_progress());
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::completed);
  EXPECT_TRUE(run.saved());
  EXPECT_EQ(observer.opened_with, std::vector<int>{0});
  EXPECT_EQ(observer.values, (std::vector<int>{0, 0}));
  EXPECT_EQ(observer.results_complete_calls, 1);
  EXPECT_EQ(run.report.message.text, settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted).text);

  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());
  EXPECT_EQ(reopened->RESULTSFLAG, 1);
  project->RESULTSFLAG = 0;
  const model::ProjectFileBytes without_results = model::project_file_bytes(*project);
  ASSERT_TRUE(without_results.ok());
  EXPECT_EQ(std::filesystem::file_size(file), without_results.bytes.size() + results_block_size(0, spec.N));
}

}  // namespace
}  // namespace run_test
