// The two earlier roads: the earlier Run Analysis (its progress, its results those of Run
// Analysis) and the Run button's single-pile road (its summary, Fleming under the head load, its
// English units computed on copies, its refusals).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/input_check.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "older_project_fixture.h"
#include "run_test_support.h"
#include "settlement/fleming.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"
#include "settlement_run/earlier_run.h"

namespace {

using Units = model::UnitConstants;
using older_fixture::single_pile;
using older_fixture::single_pile_in_english;

std::unique_ptr<model::ProjectModel> copy_of(const model::ProjectModel& p) {
  auto out = model::make_project_model();
  *out = p;
  return out;
}

settlement_run::RunDate run_date() { return {2026, 3, 5}; }

struct EarlierRecorder : settlement_run::EarlierRunObserver {
  std::vector<std::pair<int, int>> ranges;
  std::vector<int> values;
  std::vector<std::string> texts;
  std::vector<settlement::SummaryMessage> messages;
  int results_complete_calls = 0;
  std::function<void()> on_value;
  void opened(int first, int last) override { ranges.emplace_back(first, last); }
  void progress_value(int value) override {
    values.push_back(value);
    if (on_value) on_value();
  }
  void progress_text(std::string_view text) override { texts.emplace_back(text); }
  void results_complete() override { ++results_complete_calls; }
  void closing_message(const settlement::SummaryMessage& m) override { messages.push_back(m); }
};

TEST(EarlierRun, ShowsTheEarlierProgressAndStoresWhatRunAnalysisStoresInBothUnitSystems) {
  for (const std::int32_t units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    run_test::TempFolder folder;
    run_support::RunProjectSpec spec = run_test::two_section_spec();  // its second section an open pipe
    spec.units = units;
    const auto start = run_support::make_run_project(spec);
    start->PILEINFO.PLUGGED = 1;  // as after a new project: the open pipe still runs unplugged

    auto live = copy_of(*start);
    const std::string live_file = folder.file("live.fdr");
    settlement_run::RunSettings settings;
    settings.today = run_date;
    ASSERT_TRUE(settlement_run::TESTFUNDARAREV3(*live, live_file, settings).saved());

    auto earlier = copy_of(*start);
    const std::string earlier_file = folder.file("earlier.fdr");
    EarlierRecorder seen;
    const auto report = settlement_run::TESTFUNDARA(*earlier, earlier_file, &seen, run_date);
    ASSERT_TRUE(report.saved());
    EXPECT_EQ(report.outcome, settlement_run::RunOutcome::completed);

    // Every stored result and the saved file are those of Run Analysis.
    EXPECT_EQ(run_test::file_bytes(earlier_file), run_test::file_bytes(live_file));

    ASSERT_EQ(seen.ranges, (std::vector<std::pair<int, int>>{{1, 200}}));
    EXPECT_EQ(seen.values, (std::vector<int>{10, 60, 100, 140, 180, 200, 10, 60, 100, 140, 180, 200}));
    ASSERT_EQ(seen.texts.size(), 12u);
    EXPECT_EQ(seen.texts[0], "Calculating the input parameters for analysis...Pile Section 1");
    EXPECT_EQ(seen.texts[11], "Calculating T-Z and Q-Z Curves...Pile Section 2");
    for (const std::string& text : seen.texts) EXPECT_EQ(text.find("Saving"), std::string::npos) << text;
    EXPECT_EQ(seen.results_complete_calls, 1);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0].text, settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted).text);
  }
}

TEST(EarlierRun, ACallDuringARunIsBusy) {
  run_test::TempFolder folder;
  run_support::RunProjectSpec spec = run_test::one_section_spec();
  auto project = run_support::make_run_project(spec);
  auto other = copy_of(*project);
  EarlierRecorder seen;
  std::vector<settlement_run::RunOutcome> nested;
  seen.on_value = [&] {
    if (nested.empty()) nested.push_back(settlement_run::TESTFUNDARA(*other, folder.file("nested.fdr")).outcome);
  };
  EXPECT_TRUE(settlement_run::TESTFUNDARA(*project, folder.file("run.fdr"), &seen, run_date).saved());
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_EQ(nested[0], settlement_run::RunOutcome::busy);
}

// ---- the Run button's road ---------------------------------------------------------------------

struct RoadRecorder : settlement_run::FundaraRunObserver {
  std::vector<std::string> calls;
  std::vector<settlement::SummaryMessage> messages;
  void starting() override { calls.emplace_back("starting"); }
  void closing_message(const settlement::SummaryMessage& m) override {
    calls.emplace_back("message");
    messages.push_back(m);
  }
  void commands_restored(bool curve_view) override { calls.emplace_back(curve_view ? "curves on" : "curves off"); }
};

TEST(RunButtonRoad, FillsTheSummaryAndGivesFlemingTheToeValues) {
  run_test::TempFolder folder;
  const std::string file = folder.file("single.fdr");
  auto project = single_pile();
  model::CapacitySummaryResults& summary = project->CAPACITYSUMMARYRESULTS;
  summary.column[3][2] = 9.0;   // cleared by the run
  summary.column[7][8] = 9.0;   // beyond node N + 1 = 7: kept
  summary.column[1][8] = 9.0;   // beyond, but cleared with columns 1 to 6
  RoadRecorder seen;
  const auto report = settlement_run::RUNFUNDARA(*project, file, &seen);
  ASSERT_FALSE(report.refused());
  EXPECT_EQ(report.check_code, 0);
  ASSERT_TRUE(report.capacity_ran);
  EXPECT_DOUBLE_EQ(report.head_load, 350.0);  // slot 40 counts too
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"starting", "message", "curves on"}));
  ASSERT_TRUE(report.save && report.save->saved());
  EXPECT_EQ(project->PILEINFO.PROFILEWITHRESULTS, 1);

  // Fleming settled under the load with the toe's capacities and the pile's weight.
  ASSERT_TRUE(report.fleming.has_value());
  EXPECT_EQ(report.fleming->status, settlement::kFlemingFound);
  EXPECT_GT(report.fleming->settlement, 0.0);
  EXPECT_EQ(report.run_status, settlement::kAnalysisCompleted);
  EXPECT_EQ(report.message.text, settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted).text);
  const auto& f = report.fleming_input;
  EXPECT_GT(f.Us, 0.0);
  EXPECT_GT(f.Ub, 0.0);
  EXPECT_GT(f.deducted_force, 0.0);
  EXPECT_EQ(f.Us, summary.column[model::kSummaryShaft][7]);
  EXPECT_EQ(f.Ub, summary.column[model::kSummaryBase][7]);
  EXPECT_EQ(f.deducted_force, summary.column[model::kSummarySelfWeight][7]);
  EXPECT_DOUBLE_EQ(f.Eb, 50000.0);
  EXPECT_DOUBLE_EQ(f.D, 0.6);
  EXPECT_DOUBLE_EQ(f.L, 12.0);

  // Nodes 1..7 filled and growing with depth; beyond them only column 7 keeps its value.
  for (int node = 2; node <= 7; ++node) {
    EXPECT_GT(summary.column[model::kSummaryShaft][node], summary.column[model::kSummaryShaft][node - 1]);
    EXPECT_GT(summary.column[model::kSummarySelfWeight][node], 0.0);
    EXPECT_GT(project->LATERALRESULTS.NODETABLES[model::kLateralExtra2][node], 0.0);
    EXPECT_GT(summary.unit_shaft[node], 0.0);
  }
  EXPECT_EQ(summary.column[3][2], 0.0);
  EXPECT_EQ(summary.column[1][8], 0.0);
  EXPECT_EQ(summary.column[7][8], 9.0);
}

TEST(RunButtonRoad, AnEnglishProjectRunsOnCopiesAndStoresTheSummaryInEnglishUnits) {
  run_test::TempFolder folder;
  auto si = single_pile();
  auto english = single_pile_in_english(*si);
  const auto entered = copy_of(*english);
  const std::string si_file = folder.file("si.fdr");
  const std::string english_file = folder.file("english.fdr");
  const auto a = settlement_run::RUNFUNDARA(*si, si_file);
  const auto b = settlement_run::RUNFUNDARA(*english, english_file);
  ASSERT_TRUE(a.capacity_ran && b.capacity_ran);
  ASSERT_TRUE(b.save && b.save->saved());
  auto near = [](double english_side, double si_side, double factor) {
    EXPECT_NEAR(english_side * factor, si_side, 1e-9 * std::max(1.0, std::fabs(si_side)));
  };
  // The head load in kip with its downdrag, and Fleming's answer, are the SI run's.
  near(b.head_load, a.head_load, 1.0);
  ASSERT_TRUE(a.fleming && b.fleming);
  near(b.fleming->settlement, a.fleming->settlement, 1.0);
  EXPECT_EQ(b.run_status, a.run_status);
  const auto& x = si->CAPACITYSUMMARYRESULTS;
  const auto& y = english->CAPACITYSUMMARYRESULTS;
  for (int node = 1; node <= 7; ++node) {
    for (int c : {model::kSummaryShaft, model::kSummaryBase, model::kSummarySelfWeight})
      near(y.column[c][node], x.column[c][node], 1.0 / 0.112404472);
    near(y.unit_shaft[node], x.unit_shaft[node], 1.0 / 20.885434210897078);
    near(english->LATERALRESULTS.NODETABLES[8][node], si->LATERALRESULTS.NODETABLES[8][node], 1.0);
  }

  // The model was never converted: reopened, the input is as entered.
  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, english_file).opened());
  EXPECT_EQ(reopened->ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
  EXPECT_EQ(reopened->ANALYSISOPTIONS.MAXPILELENGTH, entered->ANALYSISOPTIONS.MAXPILELENGTH);
  EXPECT_EQ(reopened->SOILLAYERTABLE.WATERTABLEDEPTH, entered->SOILLAYERTABLE.WATERTABLEDEPTH);
  EXPECT_EQ(reopened->PILEHEADLOAD.SETTLEMENTLOAD, entered->PILEHEADLOAD.SETTLEMENTLOAD);
  EXPECT_EQ(english->PILEINFO.CURRENTDIMS[1], entered->PILEINFO.CURRENTDIMS[1]);
  EXPECT_EQ(english->PILEINFO.CURRENTMODULUS, entered->PILEINFO.CURRENTMODULUS);
  // The older layer list, which the file does not carry, is as entered in the model.
  for (int l = 1; l <= 2; ++l) {
    EXPECT_EQ(english->SOILLAYERTABLE.LAYERTHICKNESS[l], entered->SOILLAYERTABLE.LAYERTHICKNESS[l]);
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(english->SOILLAYERPROPS.OLDPARAMS[l][k], entered->SOILLAYERPROPS.OLDPARAMS[l][k]);
  }
}

// The road's edge cases, in an SI project and in its English twin alike.
TEST(RunButtonRoad, EdgeCases) {
  struct Case {
    const char* what;
    std::function<void(model::ProjectModel&)> change;
    std::int32_t code;
    bool capacity;
    bool fleming;
    std::int32_t status;
  };
  const std::vector<Case> cases{
      {"no layers", [](auto& p) { p.SOILLAYERTABLE.NUMLAYERS = 0; }, model::kOnlyNullLayers, false, false, 0},
      {"head load exactly 0",
       [](auto& p) {
         p.PILEHEADLOAD.SETTLEMENTLOAD = -50.0;  // the downdrag slots bring it back to 0
         p.SOILLAYERTABLE.DOWNDRAGLOAD[2] = 40.0;
         p.SOILLAYERTABLE.DOWNDRAGLOAD[40] = 10.0;
       },
       0, true, false, settlement::kAnalysisCompleted},
      {"a load beyond the curve", [](auto& p) { p.PILEHEADLOAD.SETTLEMENTLOAD = 1e7; }, 0, true, true, 0},
      {"curve view off", [](auto& p) { p.PILEINFO.ADVANCEDINPUT = 0; }, 0, true, true, settlement::kAnalysisCompleted},
  };
  for (const bool english : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (english ? ", English units" : ", SI"));
      run_test::TempFolder folder;
      auto project = single_pile();
      if (english) project = single_pile_in_english(*project);
      project->PILEINFO.PROFILEWITHRESULTS = 0;
      c.change(*project);
      const std::int32_t advanced = project->PILEINFO.ADVANCEDINPUT;
      RoadRecorder seen;
      const auto report = settlement_run::RUNFUNDARA(*project, folder.file("p.fdr"), &seen);
      EXPECT_EQ(report.check_code, c.code);
      EXPECT_EQ(report.capacity_ran, c.capacity);
      EXPECT_EQ(report.fleming.has_value(), c.fleming);
      EXPECT_EQ(report.run_status, c.status);
      EXPECT_EQ(report.message.text, settlement::DISPLAYSUMMARYINFOFDR(c.code, c.status).text);
      EXPECT_EQ(project->PILEINFO.PROFILEWITHRESULTS, c.capacity ? 1 : 0);
      EXPECT_TRUE(report.save && report.save->saved());  // also after a failed check
      ASSERT_EQ(seen.calls.size(), 3u);
      EXPECT_EQ(seen.calls[2], advanced == 1 ? "curves on" : "curves off");
    }
  }
}

// A pile the capacity step cannot compute although the check passed: Run Analysis's own reason
// for it in the closing message, not the tolerance warning; nothing stored, the project saved.
constexpr const char* kReviewTheTop =
    "Review the input values at the top of their ranges (unit weights, dimensions, lengths, loads).";

TEST(RunButtonRoad, TheCapacityStepsRefusalIsTheMessage) {
  struct Case {
    const char* what;
    std::function<void(model::ProjectModel&)> change;
    const char* warning;
    const char* solution;
  };
  const std::vector<Case> cases{
      {"no diameter", [](auto& p) { p.PILEINFO.CURRENTDIMS[1] = 0.0; },
       "The pile: Diameter, D must be greater than zero (it is 0).", "Review the dimensions of the pile section."},
      {"a maximum length that is not a number",
       [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = std::numeric_limits<double>::quiet_NaN(); },
       "The pile: the maximum pile length is nan, not a positive length.",
       "Enter a maximum pile length greater than 0."},
      {"a head depth that is not a number",
       [](auto& p) { p.ANALYSISOPTIONS.PILEHEADDEPTH = std::numeric_limits<double>::infinity(); },
       "The pile: the pile head depth is inf, not a depth.", "Enter the depth of the pile head below the ground surface."},
      // Results that are not numbers end the road the same way, named, with nothing stored.
      {"a maximum length at the top of its range, over a layer as thick",
       [](auto& p) {
         p.ANALYSISOPTIONS.MAXPILELENGTH = 1.79e308;
         p.SOILLAYERTABLE.LAYERTHICKNESS[2] = 1.79e308;
       },
       "The pile: the pile self weight at node 2 is infinite.", kReviewTheTop},
      {"a pile length at the top of its range", [](auto& p) { p.PILEINFO.PILELENGTH = 1.79e308; },
       "The pile: the settlement under the head load is not a number.", kReviewTheTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_test::TempFolder folder;
    auto project = single_pile();
    project->PILEINFO.PROFILEWITHRESULTS = 0;
    c.change(*project);
    RoadRecorder seen;
    const auto report = settlement_run::RUNFUNDARA(*project, folder.file("p.fdr"), &seen);
    EXPECT_EQ(report.check_code, 0);
    EXPECT_FALSE(report.capacity_ran);
    EXPECT_TRUE(report.capacity_refused);
    const settlement::SummaryMessage reason = settlement::warning_message(c.warning, c.solution);
    EXPECT_EQ(report.message.text, reason.text);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0].text, reason.text);
    EXPECT_EQ(seen.messages[0].colour, settlement::kSummaryRed);
    EXPECT_EQ(project->PILEINFO.PROFILEWITHRESULTS, 0);
    EXPECT_TRUE(report.save && report.save->saved());
    const model::CapacitySummaryResults& summary = project->CAPACITYSUMMARYRESULTS;
    for (int node = 1; node <= 7; ++node) {
      EXPECT_EQ(summary.unit_shaft[node], 0.0) << node;
      for (int c : {model::kSummaryShaft, model::kSummaryBase, model::kSummarySelfWeight})
        EXPECT_EQ(summary.column[c][node], 0.0) << c << " " << node;
    }
  }
}

// A strength rate at the top of its field: the clay's su grown to the second node (3 m) overflows,
// which the road once read as 0; it ends the road as a capacity step that cannot
// compute, naming the layer, its name and the depth. At 1e300 the road runs, and the pile carries
// no less than with the entered rate.
TEST(RunButtonRoad, AStrengthThatOverflowsEndsTheRoadNamingTheLayerAndTheDepth) {
  const auto run = [](double rate) {
    auto project = single_pile();
    project->SOILLAYERPROPS.OLDNAME[1] = "Soft Clay";
    project->SOILLAYERPROPS.OLDPARAMS[1][8] = rate;
    run_test::TempFolder folder;
    RoadRecorder seen;
    auto report = settlement_run::RUNFUNDARA(*project, folder.file("p.fdr"), &seen);
    return std::pair{report, project->CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][7]};
  };
  // A rate the nodes in the clay (1, 3 and 5 m) still bear overflows where the end bearing of the
  // toe at 7 m reads the clay above its zone, 0.01 m above the sand.
  for (const auto& [rate, depth] : {std::pair{1.79e308, "3 m"}, std::pair{3.2e307, "5.99 m"}}) {
    SCOPED_TRACE(rate);
    const auto [top, unused] = run(rate);
    EXPECT_FALSE(top.capacity_ran);
    EXPECT_TRUE(top.capacity_refused);
    EXPECT_EQ(run_test::without_cr(top.message.text.trimmed()),
              std::string("Warning:\tThe pile, soil layer 1 (Soft Clay): the strength at a depth of ") + depth +
                  " is not a finite number.\nSolution:\tReduce the strength, its rate of change or the CPT's "
                  "readings there.");
  }
  const auto [high, high_shaft] = run(1e300);
  const auto [usual, usual_shaft] = run(3.0);
  ASSERT_TRUE(high.capacity_ran);
  ASSERT_TRUE(usual.capacity_ran);
  EXPECT_TRUE(std::isfinite(high_shaft));
  EXPECT_GE(high_shaft, usual_shaft);
}

// Unit weights below zero or not numbers, as a file can bring them, bear no stress on this road as
// on Run Analysis: no negative shaft resistance from the sand, never its limit.
TEST(RunButtonRoad, UnitWeightsBelowZeroOrNotNumbersBearNoStress) {
  for (const double weight : {-5.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(weight);
    run_test::TempFolder folder;
    auto project = single_pile();
    project->SOILLAYERPROPS.OLDPARAMS[1][1] = weight;
    project->SOILLAYERPROPS.OLDPARAMS[2][1] = weight;
    const auto report = settlement_run::RUNFUNDARA(*project, folder.file("p.fdr"));
    ASSERT_TRUE(report.capacity_ran);
    const model::CapacitySummaryResults& summary = project->CAPACITYSUMMARYRESULTS;
    for (int node = 1; node <= 7; ++node) {
      SCOPED_TRACE(node);
      EXPECT_EQ(project->LATERALRESULTS.NODETABLES[model::kLateralExtra2][node], 0.0);
      const double fs = summary.unit_shaft[node];
      EXPECT_TRUE(fs >= 0.0 && fs < project->TZQZMODELTABLE.FSMAX[2]) << fs;
      EXPECT_GE(summary.column[model::kSummaryShaft][node], node > 1 ? summary.column[model::kSummaryShaft][node - 1] : 0.0);
      EXPECT_GE(summary.column[model::kSummaryBase][node], 0.0);
    }
  }
}

TEST(RunButtonRoad, RefusesBeforeAnythingChanges) {
  struct Case {
    const char* what;
    std::function<void(model::ProjectModel&)> change;
    const char* file;
  };
  const std::vector<Case> cases{
      {"untitled", [](auto&) {}, "   "},
      {"N 0", [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; }, "p.fdr"},
      {"N 501", [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 501; }, "p.fdr"},
      {"N negative", [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = -2147483647 - 1; }, "p.fdr"},
      // Fleming's values outside the older dialog's ranges, under the head load.
      {"Ms 1.79e308", [](auto& p) { p.SETTLEMENTPILELENGTHS.OLDFLEMINGMS = 1.79e308; }, "p.fdr"},
      {"Ke -5", [](auto& p) { p.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = -5.0; }, "p.fdr"},
      {"Ke 1.79e308", [](auto& p) { p.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = 1.79e308; }, "p.fdr"},
      {"Eb -5", [](auto& p) { p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = -5.0; }, "p.fdr"},
      {"Eb 0", [](auto& p) { p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 0.0; }, "p.fdr"},
      {"Eb 1.79e308", [](auto& p) { p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 1.79e308; }, "p.fdr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_test::TempFolder folder;
    auto project = single_pile();
    c.change(*project);
    project->CAPACITYSUMMARYRESULTS.column[1][1] = 5.0;
    const auto before = copy_of(*project);
    RoadRecorder seen;
    const std::string file = std::string(c.file) == "   " ? std::string("   ") : folder.file(c.file);
    const auto report = settlement_run::RUNFUNDARA(*project, file, &seen);
    EXPECT_TRUE(report.refused());
    EXPECT_TRUE(seen.calls.empty());
    EXPECT_FALSE(report.save.has_value());
    EXPECT_TRUE(run_test::file_bytes(file).empty());
    EXPECT_EQ(project->CAPACITYSUMMARYRESULTS.column[1][1], 5.0);
    EXPECT_EQ(project->ANALYSISOPTIONS.ANALYSISMAXLENGTH, before->ANALYSISOPTIONS.ANALYSISMAXLENGTH);
  }
  // The refusal names the value and what it must be.
  auto project = single_pile();
  project->SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 0.0;
  run_test::TempFolder folder;
  const auto report = settlement_run::RUNFUNDARA(*project, folder.file("p.fdr"));
  ASSERT_TRUE(report.refused());
  EXPECT_EQ(*report.refusal, "Fleming's Eb must be greater than zero and at most 1E+12 (it is 0).");
}

// Fleming's values at the ends of the older dialog's ranges give a settlement under the head
// load that is a number, not infinite and not negative (Eb = 0, refused now, gave 18 micrometres
// where any Eb above it gives centimetres or more).
TEST(RunButtonRoad, FlemingAtTheEndsOfItsRangesSettlesFinitely) {
  struct Case {
    const char* what;
    double ms, ke, eb;
  };
  const Case cases[] = {
      {"Ms 0", 0.0, 0.65, 50000.0},   {"Ms 1", 1.0, 0.65, 50000.0},     {"Ke 0", 0.001, 0.0, 50000.0},
      {"Ke 1", 0.001, 1.0, 50000.0},  {"Eb 1e-8", 0.001, 0.65, 1e-8},   {"Eb 1e12", 0.001, 0.65, 1e12},
      {"all at their tops", 1.0, 1.0, 1e12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_test::TempFolder folder;
    auto project = single_pile();
    project->SETTLEMENTPILELENGTHS.OLDFLEMINGMS = c.ms;
    project->SETTLEMENTPILELENGTHS.OLDFLEMINGKE = c.ke;
    project->SETTLEMENTPILELENGTHS.OLDFLEMINGEB = c.eb;
    const auto report = settlement_run::RUNFUNDARA(*project, folder.file("p.fdr"));
    ASSERT_FALSE(report.refused()) << *report.refusal;
    ASSERT_TRUE(report.fleming.has_value());
    EXPECT_EQ(report.fleming->status, settlement::kFlemingFound);
    EXPECT_TRUE(std::isfinite(report.fleming->settlement));
    EXPECT_GT(report.fleming->settlement, 0.0);
  }
}

}  // namespace
