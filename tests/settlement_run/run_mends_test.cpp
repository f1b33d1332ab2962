// How a run ends when it cannot end well: load steps beyond the pile's curve, a save that
// fails, input it must refuse before it starts, and the text of node 501 with 500 lengths.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "analysis_run_driver.h"
#include "engine_reference.h"
#include "model/project_file.h"
#include "model_digest.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "run_test_support.h"
#include "services/errors.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

std::vector<std::int32_t> g_lock_modes;
// The project a test watches, and its maximum pile length and results flag as each lock found them.
const model::ProjectModel* g_watched = nullptr;
std::vector<std::pair<double, std::int32_t>> g_at_lock;
void record_lock(std::int32_t mode) {
  g_lock_modes.push_back(mode);
  if (g_watched != nullptr) g_at_lock.emplace_back(g_watched->ANALYSISOPTIONS.MAXPILELENGTH, g_watched->RESULTSFLAG);
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

RunProjectSpec one_section_spec() {
  RunProjectSpec spec = two_section_spec();
  spec.sections.resize(1);
  spec.selected = {20};
  return spec;
}

// Length 2 is far too short for the load: its last steps lie beyond its curve. The run still
// stores every step, saves, and says so in red.
TEST(RunMends, StepsBeyondTheCurveGiveTheToleranceWarningAndAreSaved) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("overloaded.fdr");
  RunProjectSpec spec = one_section_spec();
  spec.selected = {2, 20};
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  auto input = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*input, file).opened());
  const auto steps = load_steps(*engine_section(*input, 1), 2);
  int carried = 0, not_carried = 0;
  for (const StepResult& st : steps) (st.result.status == settlement::kLoadCarried ? carried : not_carried)++;
  ASSERT_GT(carried, 0);
  ASSERT_GT(not_carried, 0) << "the fixture's load must exceed the short pile's curve";

  platform::testing::reset_beep_count();
  auto project = model::make_project_model();
  const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(nullptr));
  ASSERT_TRUE(run.opened);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::steps_not_carried);
  EXPECT_TRUE(run.saved());
  EXPECT_EQ(platform::testing::beep_count(), 1);
  const settlement::SummaryMessage warning = settlement::DISPLAYSUMMARYINFOFDR(0, 0);
  EXPECT_EQ(warning.colour, settlement::kSummaryRed);
  EXPECT_EQ(run.report.message.text, warning.text);
  EXPECT_EQ(run.report.message.colour, settlement::kSummaryRed);
  expect_dialog_shows(warning, "tolerance warning");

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
// the results kept with the input locked so that they can be saved again; the model is back in
// the user's units.
TEST(RunMends, AFailedSaveIsShownAndKeepsTheResults) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.path + "/no such folder/project.fdr";
  RunProjectSpec spec = one_section_spec();
  spec.units = model::kUnitsEnglish;
  auto project = run_support::make_run_project(spec);
  const double entered_lmax = project->ANALYSISOPTIONS.MAXPILELENGTH;

  const std::size_t boxes_before = platform::testing::message_boxes_seen().size();
  platform::testing::answer_message_box(platform::box_answer::ok);
  g_lock_modes.clear();
  g_at_lock.clear();
  g_watched = project.get();
  settlement_run::set_input_lock_routine(&record_lock);
  platform::testing::reset_beep_count();
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(nullptr));
  settlement_run::set_input_lock_routine(nullptr);
  g_watched = nullptr;

  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::save_failed);
  // The input is locked while the model is still in SI, before the results flag is set.
  ASSERT_EQ(g_at_lock.size(), 1u);
  EXPECT_NEAR(g_at_lock[0].first, spec.Lmax, 1e-9 * spec.Lmax);
  EXPECT_EQ(g_at_lock[0].second, 0);
  ASSERT_TRUE(report.save.has_value());
  EXPECT_FALSE(report.saved());
  const auto& boxes = platform::testing::message_boxes_seen();
  ASSERT_EQ(boxes.size(), boxes_before + 1);
  EXPECT_EQ(boxes.back().text.rfind("Could not save file:", 0), 0u) << boxes.back().text;
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);

  const settlement::SummaryMessage warning =
      settlement::warning_message("The analysis results could not be saved to the project file.",
                                  "Check that the file and its folder can be written, then save the project again.");
  EXPECT_EQ(report.message.text, warning.text);
  expect_dialog_shows(warning, "save warning");
  EXPECT_EQ(analyze_colour(), settlement::kSummaryRed);

  EXPECT_EQ(project->RESULTSFLAG, 1);
  EXPECT_EQ(g_lock_modes, std::vector<std::int32_t>{2});
  EXPECT_EQ(platform::testing::beep_count(), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(project->ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
  EXPECT_NEAR(project->ANALYSISOPTIONS.MAXPILELENGTH, entered_lmax, 1e-12 * entered_lmax);
  EXPECT_GT(project->AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[1][20][spec.K], 0.0);
}

// Input the run cannot compute is refused before anything changes: the message names what is
// wrong, in red, and neither the model nor the file on disk changes by a byte.
TEST(RunMends, RefusedInputChangesNeitherTheModelNorTheFile) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("refused.fdr");
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(one_section_spec()), file));
  const std::vector<char> file_before = file_bytes(file);
  ASSERT_FALSE(file_before.empty());

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    int sections;  // of the two-section project
    std::function<void(model::ProjectModel&)> change;
    std::vector<const char*> named;  // pieces of the message that name the value
  };
  const Case cases[] = {
      {"N 501", 1, [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 501; }, {"above 500"}},
      {"N 0 with a section", 1, [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; }, {"Pile Section 1:", " 0"}},
      {"Lmax 0", 1, [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 0.0; }, {"Pile Section 1:", " 0"}},
      {"diameter 0", 1, [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][2] = 0.0; }, {"Pile Section 1:", " 0"}},
      {"second section's bore as wide as the pipe", 2,
       [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[2][3] = p.PILESECTIONTABLE.SECTIONPROPS[2][2]; }, {"Pile Section 2:", "0.9"}},
      {"no layers", 1, [](auto& p) { p.SOILLAYERTABLE.NUMLAYERS = 0; }, {"Pile Section 1:", " 0"}},
      {"CPT selection without records", 1, [](auto& p) { p.CPTSTORE.SELECTEDCPT = 3; }, {"Pile Section 1:", " 3"}},
      {"E 0", 1, [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][1] = 0.0; }, {"Pile Section 1:", " 0"}},
      {"E NaN", 1, [nan](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][1] = nan; }, {"Pile Section 1:", "nan"}},
      {"second section's E infinite", 2, [inf](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[2][1] = inf; }, {"Pile Section 2:", "inf"}},
      {"K 0", 1, [](auto& p) { p.PILEHEADLOAD.LOADINCREMENTS = 0; }, {" 0"}},
      {"K 101", 1, [](auto& p) { p.PILEHEADLOAD.LOADINCREMENTS = 101; }, {"101"}},
      {"11 sections", 1, [](auto& p) { p.PILESECTIONTABLE.NUMSECTIONS = 11; }, {"11"}},
      {"-1 sections", 1, [](auto& p) { p.PILESECTIONTABLE.NUMSECTIONS = -1; }, {"-1"}},
  };
  g_lock_modes.clear();
  settlement_run::set_input_lock_routine(&record_lock);
  platform::testing::reset_beep_count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunProjectSpec spec = two_section_spec();
    spec.sections.resize(static_cast<std::size_t>(c.sections));
    auto project = run_support::make_run_project(spec);
    c.change(*project);
    const std::uint64_t digest = fundara_test::model_digest(*project);

    RecordingObserver observer;
    (void)services::ErrorQuery(1);
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(&observer));
    EXPECT_EQ(services::ErrorQuery(1), 0) << "a toolkit routine refused a call of the run";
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
    expect_dialog_shows(report.message, c.what);
    const std::optional<settlement::SummaryMessage> checked = settlement_run::check_run_input(*project);
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(checked->text, report.message.text);
  }
  settlement_run::set_input_lock_routine(nullptr);
  EXPECT_TRUE(g_lock_modes.empty());
  EXPECT_EQ(platform::testing::beep_count(), 0);
}

// A refusal that only a capacity step finds (here the CPT interpretation of the selected record,
// whose atmospheric pressure cannot be used) stops the run where it is: the model back in the
// user's units, RESULTSFLAG as it was, the file untouched, and the reason in red.
TEST(RunMends, ARefusalInsideTheRunStopsItWithoutSaving) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("stopped.fdr");
  RunProjectSpec spec = two_section_spec();
  spec.units = model::kUnitsEnglish;
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  const std::vector<char> file_before = file_bytes(file);

  auto project = run_support::make_run_project(spec);
  model::CptStore& cpt = project->CPTSTORE;
  cpt.NUMCPT = 1;
  cpt.SELECTEDCPT = 1;
  cpt.CPTPOINTCOUNT[1] = 3;
  for (int i = 1; i <= 3; ++i) {
    cpt.CPTDEPTH[1][i] = 0.5 * i;
    cpt.CPTQC[1][i] = 5.0;
    cpt.CPTFS[1][i] = 50.0;
    cpt.CPTU2[1][i] = 10.0;
  }
  cpt.CPTATMPRESSURE[1] = 0.0;
  ASSERT_FALSE(settlement_run::check_run_input(*project).has_value());
  const double lmax = project->ANALYSISOPTIONS.MAXPILELENGTH;
  const double diameter = project->PILESECTIONTABLE.SECTIONPROPS[2][2];
  const double load = project->PILEHEADLOAD.SETTLEMENTLOAD;

  g_lock_modes.clear();
  settlement_run::set_input_lock_routine(&record_lock);
  platform::testing::reset_beep_count();
  RecordingObserver observer;
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(&observer));
  settlement_run::set_input_lock_routine(nullptr);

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
  EXPECT_TRUE(g_lock_modes.empty());
  EXPECT_EQ(platform::testing::beep_count(), 0);
  EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
  EXPECT_EQ(std::string(report.message.text.trimmed()).rfind("Warning:\t", 0), 0u) << report.message.text.trimmed();
  expect_dialog_shows(report.message, "stopped run");
}

// With 500 lengths a section has 501 node texts: the last one of section 1 and the first one of
// section 2 are both kept, through a save and a reopen, as the capacity steps wrote them.
TEST(RunMends, Node501TextOfASectionLeavesTheNextSectionsFirstText) {
  run_support::ensure_run_toolkit();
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
