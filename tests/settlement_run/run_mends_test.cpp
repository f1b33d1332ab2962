// How a run ends when it cannot end well: load steps beyond the pile's curve, a save that
// fails, input it must refuse before it starts, and the text of node 501 with 500 lengths.
// (What the "Analyze" command's dialog shows of these runs is tested with the application.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis_run_driver.h"
#include "engine_reference.h"
#include "model/project_file.h"
#include "model_digest.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Length 2 is far too short for the load: its last steps lie beyond its curve. The run still
// stores every step, saves, and says so in red.
TEST(RunMends, StepsBeyondTheCurveGiveTheToleranceWarningAndAreSaved) {
  TempFolder folder;
  const RunProjectSpec spec = overloaded_spec();
  const std::string file = folder.written("overloaded.fdr", spec);
  ASSERT_FALSE(file.empty());
  auto input = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*input, file).opened());
  const auto steps = load_steps(*engine_section(*input, 1), 2);
  int carried = 0, not_carried = 0;
  for (const StepResult& st : steps) (st.result.status == settlement::kLoadCarried ? carried : not_carried)++;
  ASSERT_GT(carried, 0);
  ASSERT_GT(not_carried, 0) << "the fixture's load must exceed the short pile's curve";

  auto project = model::make_project_model();
  RecordingObserver observer;
  const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(&observer));
  ASSERT_TRUE(run.opened);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::steps_not_carried);
  EXPECT_TRUE(run.saved());
  EXPECT_EQ(observer.results_complete_calls, 1);
  const settlement::SummaryMessage warning = settlement::DISPLAYSUMMARYINFOFDR(0, 0);
  EXPECT_EQ(warning.colour, settlement::kSummaryRed);
  EXPECT_EQ(run.report.message.text, warning.text);
  EXPECT_EQ(run.report.message.colour, settlement::kSummaryRed);
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, warning.text);

  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());
  EXPECT_EQ(reopened->RESULTSFLAG, 1);
  for (int k = 1; k <= spec.K; ++k) {
    EXPECT_EQ(reopened->AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][2][k], steps[static_cast<std::size_t>(k - 1)].result.status)
        << "step " << k;
    EXPECT_EQ(reopened->AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][20][k], settlement::kLoadCarried) << "step " << k;
  }
}

// A file name in a folder that does not exist: the writer's box, the save warning in red, and
// the results kept (the input to be locked) so that they can be saved again; the model is back
// in the user's units.
TEST(RunMends, AFailedSaveIsShownAndKeepsTheResults) {
  TempFolder folder;
  const std::string file = folder.path + "/no such folder/project.fdr";
  RunProjectSpec spec = one_section_spec();
  spec.units = model::kUnitsEnglish;
  auto project = run_support::make_run_project(spec);
  const double entered_lmax = project->ANALYSISOPTIONS.MAXPILELENGTH;

  // The input is to be locked while the model is still in SI, before the results flag is set.
  std::vector<std::pair<double, std::int32_t>> at_lock;
  RecordingObserver observer;
  observer.on_results_complete = [&] {
    at_lock.emplace_back(project->ANALYSISOPTIONS.MAXPILELENGTH, project->RESULTSFLAG);
  };
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(&observer));

  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::save_failed);
  ASSERT_EQ(at_lock.size(), 1u);
  EXPECT_NEAR(at_lock[0].first, spec.Lmax, 1e-9 * spec.Lmax);
  EXPECT_EQ(at_lock[0].second, 0);
  ASSERT_TRUE(report.save.has_value());
  EXPECT_FALSE(report.saved());
  // The writer's box, then the save warning in red.
  ASSERT_EQ(observer.save_boxes.size(), 1u);
  EXPECT_EQ(observer.save_boxes[0].text.rfind("Could not save file:", 0), 0u) << observer.save_boxes[0].text;

  const settlement::SummaryMessage warning = save_warning();
  EXPECT_EQ(report.message.text, warning.text);
  EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, warning.text);
  EXPECT_EQ(observer.messages[0].colour, settlement::kSummaryRed);

  EXPECT_EQ(project->RESULTSFLAG, 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(project->ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
  EXPECT_NEAR(project->ANALYSISOPTIONS.MAXPILELENGTH, entered_lmax, 1e-12 * entered_lmax);
  EXPECT_GT(project->AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[1][20][spec.K], 0.0);
}

// Input the run cannot compute is refused before anything changes: the message names what is
// wrong, in red, and neither the model nor the file on disk changes by a byte.
TEST(RunMends, RefusedInputChangesNeitherTheModelNorTheFile) {
  TempFolder folder;
  const std::string file = folder.file("refused.fdr");
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(one_section_spec()), file));
  const std::vector<char> file_before = file_bytes(file);
  ASSERT_FALSE(file_before.empty());

  const std::vector<RefusalCase> cases = refusal_cases();
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto project = refused_project(c);
    const std::uint64_t digest = fundara_test::model_digest(*project);

    RecordingObserver observer;
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(&observer));
    EXPECT_EQ(report.outcome, settlement_run::RunOutcome::refused);
    EXPECT_FALSE(report.save.has_value());
    EXPECT_EQ(fundara_test::model_digest(*project), digest);
    EXPECT_EQ(file_bytes(file), file_before);

    // A red message of two lines: "Warning:", a tab and what is wrong, then "Solution:".
    const std::string text(report.message.text.trimmed());
    EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
    EXPECT_EQ(text.rfind("Warning:\t", 0), 0u) << text;
    const std::size_t line_break = text.find("\r\nSolution:\t");
    ASSERT_NE(line_break, std::string::npos) << text;
    EXPECT_LT(line_break, 256u);
    EXPECT_EQ(text.find("\r\n", line_break + 2), std::string::npos) << text;
    // Named in the warning line; case aside, as NaN and infinity may be written either way.
    const std::string warning_line = lower(text.substr(0, line_break));
    for (const char* piece : c.named) EXPECT_NE(warning_line.find(lower(piece)), std::string::npos) << piece << " in " << text;
    // Shown at once, with nothing to count and no results to lock.
    EXPECT_EQ(observer.opened_with, std::vector<int>{0});
    EXPECT_EQ(observer.values, std::vector<int>{0});
    EXPECT_EQ(observer.results_complete_calls, 0);
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0].text, report.message.text);
    const std::optional<settlement::SummaryMessage> checked = settlement_run::check_run_input(*project);
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(checked->text, report.message.text);
  }
}

// A run that stops in its second section has rewritten part of the tables: the results of the
// run before it (flagged 1) are no longer whole, so the project holds no results any more.
TEST(RunMends, AStopInTheSecondSectionLeavesNoResultsFlagged) {
  TempFolder folder;
  auto project = run_support::make_run_project(two_section_spec());
  ASSERT_TRUE(run_support::write_project(*project, folder.file("before.fdr")));
  ASSERT_EQ(settlement_run::TESTFUNDARAREV3(*project, folder.file("before.fdr"), settings_for(nullptr)).outcome,
            settlement_run::RunOutcome::completed);
  ASSERT_EQ(project->RESULTSFLAG, 1);

  RecordingObserver observer;
  observer.on_value = [&](int) {
    if (!observer.phases.empty() && observer.phases.back().second == 2) throw std::runtime_error("stopped");
  };
  const settlement_run::RunReport report =
      settlement_run::TESTFUNDARAREV3(*project, folder.file("before.fdr"), settings_for(&observer));
  ASSERT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
  EXPECT_EQ(observer.phases.back().second, 2);
  EXPECT_EQ(project->RESULTSFLAG, 0);
}

// A refusal that only a capacity step finds (here the CPT interpretation of the selected record,
// whose atmospheric pressure cannot be used) stops the run where it is: the model back in the
// user's units, RESULTSFLAG 0, the file untouched, and the reason in red.
TEST(RunMends, ARefusalInsideTheRunStopsItWithoutSaving) {
  TempFolder folder;
  const std::string file = folder.file("stopped.fdr");
  RunProjectSpec spec = two_section_spec();
  spec.units = model::kUnitsEnglish;
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  const std::vector<char> file_before = file_bytes(file);

  auto project = run_support::make_run_project(spec);
  select_cpt_without_atmospheric_pressure(*project);
  ASSERT_FALSE(settlement_run::check_run_input(*project).has_value());
  const double lmax = project->ANALYSISOPTIONS.MAXPILELENGTH;
  const double diameter = project->PILESECTIONTABLE.SECTIONPROPS[2][2];
  const double load = project->PILEHEADLOAD.SETTLEMENTLOAD;

  RecordingObserver observer;
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(&observer));

  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
  // It stopped inside section 1, before the closing steps.
  EXPECT_NE(std::find(observer.values.begin(), observer.values.end(), 5), observer.values.end());
  EXPECT_EQ(std::find(observer.values.begin(), observer.values.end(), 100), observer.values.end());
  EXPECT_EQ(std::find(observer.texts.begin(), observer.texts.end(), "Saving analysis results..."), observer.texts.end());
  EXPECT_FALSE(report.save.has_value());
  EXPECT_EQ(file_bytes(file), file_before);
  EXPECT_EQ(project->RESULTSFLAG, 0);
  EXPECT_EQ(project->ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
  EXPECT_NEAR(project->ANALYSISOPTIONS.MAXPILELENGTH, lmax, 1e-12 * lmax);
  EXPECT_NEAR(project->PILESECTIONTABLE.SECTIONPROPS[2][2], diameter, 1e-12 * diameter);
  EXPECT_NEAR(project->PILEHEADLOAD.SETTLEMENTLOAD, load, 1e-12 * load);
  EXPECT_EQ(observer.results_complete_calls, 0);
  EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
  EXPECT_EQ(std::string(report.message.text.trimmed()).rfind("Warning:\t", 0), 0u) << report.message.text.trimmed();
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, report.message.text);
}

// With 500 lengths a section has 501 node texts: the last one of section 1 and the first one of
// section 2 are both kept, through a save and a reopen, as the capacity steps wrote them.
TEST(RunMends, Node501TextOfASectionLeavesTheNextSectionsFirstText) {
  TempFolder folder;
  const std::string file = folder.file("500 lengths.fdr");
  RunProjectSpec spec = two_section_spec();
  spec.N = 500;
  spec.selected = {};
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  auto input = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*input, file).opened());

  auto project = model::make_project_model();
  ASSERT_TRUE(run_support::open_and_run(*project, file, settings_for(nullptr)).saved());
  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());

  for (int s = 1; s <= 2; ++s) {
    const auto e = engine_section(*input, s);
    for (int n = 1; n <= 501; ++n) {
      for (const model::ProjectModel* m : {project.get(), reopened.get()}) {
        EXPECT_EQ(model::node_text(m->SHAFTRESISTANCERESULTS.calc_text, s, n), e->res().shaft_text[n])
            << "shaft text of section " << s << ", node " << n;
        EXPECT_EQ(model::node_text(m->ENDBEARINGRESULTS.calc_text, s, n), e->res().base_text[n])
            << "base text of section " << s << ", node " << n;
      }
    }
  }
  const auto& texts = reopened->SHAFTRESISTANCERESULTS.calc_text;
  EXPECT_NE(model::node_text(texts, 1, 501), model::node_text(texts, 2, 1));
  EXPECT_NE(model::node_text(reopened->ENDBEARINGRESULTS.calc_text, 1, 501),
            model::node_text(reopened->ENDBEARINGRESULTS.calc_text, 2, 1));
}

}  // namespace
}  // namespace run_test
