// The values at the edges of what the dialogs take, through whole runs of a small project: a
// value a dialog refuses is refused by the run's input check, with a message naming it and the
// layer or pile length it belongs to, and a value the dialog takes gives results that are all
// numbers, none infinite and none negative. A project file may carry what no dialog lets in:
// opening it keeps the values, the run refuses them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "model/input_ranges.h"
#include "model/material_models.h"
#include "model/project_file.h"
#include "model_digest.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

using run_support::kClay;
using run_support::kRock;
using run_support::kSand;

model::MaterialSet& driven(model::ProjectModel& p) { return p.MATERIALSET[model::kDrivenSet]; }

// The driven clay as ICP clay: yield stress ratio 2, sensitivity `st`, interface angle `delta`.
void icp_clay(model::ProjectModel& p, double st, double delta) {
  model::MaterialSet& set = driven(p);
  set.MODELNUMBER[kClay] = 104;
  set.MATERIALPARAMS[kClay][2] = 800.0;  // qc, no CPT selected
  set.MATERIALPARAMS[kClay][3] = 2.0;
  set.MATERIALPARAMS[kClay][4] = st;
  set.MATERIALPARAMS[kClay][5] = delta;
}

// The driven sand as USACE sand with the friction angle `phi`.
void usace_sand(model::ProjectModel& p, double phi) {
  model::MaterialSet& set = driven(p);
  set.MODELNUMBER[kSand] = 123;
  set.MATERIALPARAMS[kSand][2] = phi;
}

// The rock's base on the elastic-plastic curve with Poisson's ratio `nu`.
void elastic_plastic_rock(model::ProjectModel& p, double nu) {
  p.TZQZMODELTABLE.QZMODEL[kRock] = model::kQzElasticPlastic;
  p.TZQZMODELTABLE.QZPOISSON[kRock] = nu;
}

struct Extreme {
  const char* what;
  bool bored;
  std::function<void(model::ProjectModel&)> change;
  // Refused: the pieces the warning line names (empty: the run takes the value).
  std::vector<const char*> named;
};

std::vector<Extreme> extremes() {
  const double top_angle = model::kLargestAngle;
  const char* api_angle = "API friction angle must be less than 90 degrees";
  const char* icp_angle = "Phi-f for ICP clay must be less than 90 degrees";
  const char* fhwa_angle = "Effective Friction Angle Phi must be less than 90 degrees";
  const auto sand_angle = [](double phi) { return [phi](model::ProjectModel& p) { driven(p).MATERIALPARAMS[kSand][2] = phi; }; };
  const auto bored_angle = [](double phi) {
    return [phi](model::ProjectModel& p) { p.MATERIALSET[model::kBoredSet].MATERIALPARAMS[kSand][2] = phi; };
  };
  const auto ke = [](double v) { return [v](model::ProjectModel& p) { p.SETTLEMENTPILELENGTHS.FLEMINGKE[4] = v; }; };
  const auto eb = [](double v) { return [v](model::ProjectModel& p) { p.SETTLEMENTPILELENGTHS.FLEMINGEB[4] = v; }; };
  return {
      // Friction and interface angles: 90, 91 and 135 refused, the largest below 90 taken.
      {"API sand at 90 degrees", false, sand_angle(90.0), {"soil layer 2", api_angle, "90"}},
      {"API sand at 91 degrees", false, sand_angle(91.0), {"soil layer 2", api_angle, "91"}},
      {"API sand at 135 degrees", false, sand_angle(135.0), {"soil layer 2", api_angle, "135"}},
      {"API sand just below 90 degrees", false, sand_angle(top_angle), {}},
      {"USACE sand at 91 degrees", false, [](auto& p) { usace_sand(p, 91.0); }, {"soil layer 2", api_angle}},
      {"USACE sand just below 90 degrees", false, [=](auto& p) { usace_sand(p, top_angle); }, {}},
      {"ICP clay at 90 degrees", false, [](auto& p) { icp_clay(p, 5.0, 90.0); }, {"soil layer 1", icp_angle}},
      {"ICP clay at 135 degrees", false, [](auto& p) { icp_clay(p, 5.0, 135.0); }, {"soil layer 1", icp_angle}},
      {"ICP clay just below 90 degrees", false, [=](auto& p) { icp_clay(p, 5.0, top_angle); }, {}},
      {"FHWA sand at 91 degrees", true, bored_angle(91.0), {"soil layer 2", fhwa_angle}},
      {"FHWA sand just below 90 degrees", true, bored_angle(top_angle), {}},
      // A quick clay: Kc would turn negative above a sensitivity of about 400.
      {"ICP clay of sensitivity 500", false, [](auto& p) { icp_clay(p, 500.0, 25.0); }, {}},
      // Poisson's ratio of the elastic-plastic base: 1 and 2 refused, 0.5 taken.
      {"Poisson's ratio 1", false, [](auto& p) { elastic_plastic_rock(p, 1.0); }, {"soil layer 3", "Poisson", "1"}},
      {"Poisson's ratio 2", false, [](auto& p) { elastic_plastic_rock(p, 2.0); }, {"soil layer 3", "Poisson", "2"}},
      {"Poisson's ratio 0.5", false, [](auto& p) { elastic_plastic_rock(p, 0.5); }, {}},
      // Fleming's Ke and Eb of the selected length.
      {"Ke -5", false, ke(-5.0), {"pile length 4", "Ke", "-5"}},
      {"Ke 0", false, ke(0.0), {}},
      {"Ke 1", false, ke(1.0), {}},
      {"Ke 1.79e308", false, ke(1.79e308), {"pile length 4", "Ke", "1.79e+308"}},
      {"Eb -5", false, eb(-5.0), {"pile length 4", "Eb", "-5"}},
      {"Eb 0", false, eb(0.0), {"pile length 4", "Eb", " 0)"}},
      {"Eb 1e-8", false, eb(1e-8), {}},
      {"Eb 1e12", false, eb(1e12), {}},
      {"Eb 1.79e308", false, eb(1.79e308), {"pile length 4", "Eb", "1.79e+308"}},
      {"Ms 1e300", false, [](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGMS[4] = 1e300; }, {}},
      // A length that is not selected is not analysed: its values are not looked at.
      {"Ke -5 of a length not selected", false, [](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGKE[2] = -5.0; }, {}},
  };
}

// Every result of the run is a number, not infinite and not below 0 (the project is loaded in
// compression).
void expect_finite_and_not_negative(const model::ProjectModel& p, int N) {
  MismatchLog log;
  visit_results(p, p, 1, N, [&](const char* table, Quantity q, const std::string& where, double value, double) {
    if (q == Quantity::code) return;
    if (!std::isfinite(value) || value < 0.0) log.fail(table, where, value, 0.0);
  });
  EXPECT_EQ(log.count(), 0);
}

TEST(RunInputRanges, ValuesAtTheEdgesAreRefusedOrGiveFiniteResults) {
  TempFolder folder;
  for (const Extreme& e : extremes()) {
    SCOPED_TRACE(e.what);
    const RunProjectSpec spec = small_spec(e.bored);
    auto project = run_support::make_run_project(spec);
    e.change(*project);
    const std::string file = folder.file("edge.fdr");
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(nullptr));
    const std::string text(report.message.text.trimmed());
    if (!e.named.empty()) {
      EXPECT_EQ(report.outcome, settlement_run::RunOutcome::refused) << text;
      const std::string warning = text.substr(0, text.find("\r\n"));
      EXPECT_EQ(warning.rfind("Warning:\tPile Section 1, ", 0), 0u) << warning;
      for (const char* piece : e.named) EXPECT_NE(warning.find(piece), std::string::npos) << piece << " in " << warning;
      continue;
    }
    EXPECT_TRUE(report.outcome == settlement_run::RunOutcome::completed ||
                report.outcome == settlement_run::RunOutcome::steps_not_carried)
        << text;
    ASSERT_TRUE(report.saved()) << text;
    expect_finite_and_not_negative(*project, spec.N);
    // The pile carries something: the shaft and the base do not all come out 0.
    EXPECT_GT(project->AXIALCAPACITYRESULTS.shaft_capacity[1][spec.N + 1] +
                  project->AXIALCAPACITYRESULTS.base_capacity_plugged[1][spec.N + 1],
              0.0);
  }
}

// A sensitivity of 500 gives no shaft resistance in the clay rather than a negative one.
TEST(RunInputRanges, AQuickClayBearsNothingOnItsShaft) {
  TempFolder folder;
  const RunProjectSpec spec = small_spec();
  auto project = run_support::make_run_project(spec);
  icp_clay(*project, 500.0, 25.0);
  ASSERT_TRUE(settlement_run::TESTFUNDARAREV3(*project, folder.file("quick.fdr"), settings_for(nullptr)).saved());
  // Nodes 1 and 2 (1 and 4 m deep) lie in the clay, which ends at 5.5 m; node 3 in the sand.
  for (const int node : {1, 2}) EXPECT_EQ(project->SHAFTRESISTANCERESULTS.unit_shaft[1][node], 0.0) << node;
  EXPECT_GT(project->SHAFTRESISTANCERESULTS.unit_shaft[1][3], 0.0);
}

// A project file with a fs-max that is not a number and a pile head 5 m above the ground, which
// no dialog lets in (written by the program's writer from the small project). Opening it keeps
// both; the run refuses the head depth first, then, the depth mended, the limit of its layer,
// each with its message, and changes neither the model nor the file.
TEST(RunInputRanges, AFileWithANanLimitAndANegativeHeadDepthIsRefusedByTheRun) {
  TempFolder folder;
  const std::string fixture = std::string(FUNDARA_FIXTURES_DIR) + "/run_refusals/nan_fs_max_negative_head.fdr";
  const std::string file = folder.file("refused.fdr");
  const std::vector<char> bytes = file_bytes(fixture);
  ASSERT_FALSE(bytes.empty()) << fixture;
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    std::fclose(out);
  }

  auto project = model::make_project_model();
  RecordingObserver observer;
  const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(&observer));
  ASSERT_TRUE(run.opened) << "opening a file refuses none of its values";
  EXPECT_TRUE(std::isnan(project->TZQZMODELTABLE.FSMAX[kSand]));
  EXPECT_EQ(project->ANALYSISOPTIONS.PILEHEADDEPTH, -5.0);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::refused);
  EXPECT_EQ(std::string(run.report.message.text.trimmed()),
            "Warning:\tPile Section 1: The pile head depth must be 0 to 1E+300 (it is -5).\r\n"
            "Solution:\tCorrect the value in its input dialog, then run the analysis again.");
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, run.report.message.text);
  EXPECT_EQ(file_bytes(file), bytes);

  project->ANALYSISOPTIONS.PILEHEADDEPTH = 1.0;
  const std::uint64_t digest = fundara_test::model_digest(*project);
  const settlement_run::RunReport second = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(nullptr));
  EXPECT_EQ(second.outcome, settlement_run::RunOutcome::refused);
  EXPECT_EQ(std::string(second.message.text.trimmed()),
            "Warning:\tPile Section 1, soil layer 2: The maximum ultimate shaft resistance fs-max must be 0 or "
            "more (it is nan).\r\n"
            "Solution:\tCorrect the value in its input dialog, then run the analysis again.");
  EXPECT_EQ(fundara_test::model_digest(*project), digest);
  EXPECT_EQ(file_bytes(file), bytes);
}

// The run converts an English project to SI in place: a value within its dialog's range that
// would turn infinite there (a load in kip is 4.4 times as many kN) is refused before anything
// changes, as the unit switch refuses it, and the project keeps its value.
TEST(RunInputRanges, AValueTheConversionToSiWouldMakeInfiniteIsRefused) {
  TempFolder folder;
  RunProjectSpec spec = small_spec();
  spec.units = model::kUnitsEnglish;
  auto project = run_support::make_run_project(spec);
  project->PILEHEADLOAD.SETTLEMENTLOAD = 1e308;
  const std::uint64_t digest = fundara_test::model_digest(*project);
  const settlement_run::RunReport report =
      settlement_run::TESTFUNDARAREV3(*project, folder.file("english.fdr"), settings_for(nullptr));
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::refused);
  EXPECT_EQ(std::string(report.message.text.trimmed()),
            "Warning:\tThe analysis works in SI units, and in SI units the axial load for settlement (1e+308) would "
            "be infinite.\r\nSolution:\tReduce it, then run the analysis again.");
  EXPECT_EQ(fundara_test::model_digest(*project), digest);
}

}  // namespace
}  // namespace run_test
