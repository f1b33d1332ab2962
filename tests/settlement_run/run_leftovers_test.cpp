// What a run clears: every result table starts from zero, so the entries of an earlier run (of
// this project or of the one open before) outside what this run writes are gone, and a project
// run after another saves the bytes it saves run in a program just started.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis_run_driver.h"
#include "run_test_support.h"
#include "model/new_project.h"
#include "model/project_file.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

constexpr std::int32_t kLeftover = 7;
constexpr double kLeftoverValue = 1.25;

TEST(RunLeftovers, NothingOfAnEarlierRunIsLeftWhereThisRunWritesNothing) {
  TempFolder folder;
  const RunProjectSpec spec = two_section_spec();
  auto project = run_support::make_run_project(spec);
  // Leftovers of an earlier run in every section.
  auto& dist = project->AXIALFORCEDISTRIBUTIONRESULTS;
  auto& cap = project->AXIALCAPACITYRESULTS;
  for (int s = 1; s <= model::kMaxSections; ++s) {
    for (int i = 1; i <= model::kMaxPileLengths; ++i)
      for (int k = 1; k <= model::kMaxLoadSteps; ++k) dist.step_status[s][i][k] = kLeftover;
    for (int n = 1; n <= model::kMaxNodes; ++n)
      for (model::NodeValues* t : {&cap.effective_stress, &cap.unit_shaft, &cap.shaft_capacity,
                                   &cap.base_capacity_plugged, &cap.base_capacity_copy,
                                   &cap.base_capacity_unplugged, &cap.self_weight,
                                   &project->ENDBEARINGRESULTS.unit_base_plugged})
        (*t)[s][n] = kLeftoverValue;
  }

  const settlement_run::RunReport report =
      settlement_run::TESTFUNDARAREV3(*project, folder.file("leftovers.fdr"), settings_for(nullptr));
  ASSERT_EQ(report.outcome, settlement_run::RunOutcome::completed);

  const auto selected = [&](int i) { return std::find(spec.selected.begin(), spec.selected.end(), i) != spec.selected.end(); };
  int wrong = 0;
  for (int s = 1; s <= model::kMaxSections; ++s) {
    for (int i = 1; i <= model::kMaxPileLengths; ++i) {
      for (int k = 1; k <= model::kMaxLoadSteps; ++k) {
        std::int32_t expected = 0;                                  // unselected, beyond N: cleared
        if (selected(i) && s <= 2 && k <= spec.K) expected = 400;   // computed
        if (dist.step_status[s][i][k] != expected && ++wrong <= 10)
          ADD_FAILURE() << "step status " << place(s, i, k) << " = " << dist.step_status[s][i][k] << ", expected "
                        << expected;
      }
    }
  }
  // Cleared for all sections and nodes where the run wrote nothing.
  for (int s = 1; s <= model::kMaxSections; ++s) {
    for (int n = 1; n <= model::kMaxNodes; ++n) {
      const bool written = s <= 2 && n <= spec.N + 1;
      if (written) continue;
      const std::string at = place(s, n, 0);
      EXPECT_EQ(cap.effective_stress[s][n], 0.0) << at;
      EXPECT_EQ(cap.unit_shaft[s][n], 0.0) << at;
      EXPECT_EQ(cap.shaft_capacity[s][n], 0.0) << at;
      EXPECT_EQ(cap.base_capacity_plugged[s][n], 0.0) << at;
      EXPECT_EQ(cap.self_weight[s][n], 0.0) << at;
      EXPECT_EQ(cap.base_capacity_copy[s][n], 0.0) << at;
      EXPECT_EQ(cap.base_capacity_unplugged[s][n], 0.0) << at;
      EXPECT_EQ(project->ENDBEARINGRESULTS.unit_base_plugged[s][n], 0.0) << at;
    }
  }
}

// The result store of a model, RESULTSFLAG to the q-z curves, as bytes.
std::string result_store(const model::ProjectModel& p) {
  const char* first = reinterpret_cast<const char*>(&p.RESULTNODETABLE);
  const char* end = reinterpret_cast<const char*>(&p.QZCURVEDATA + 1);
  return std::to_string(p.RESULTSFLAG) + std::string(first, end);
}

// The input records of `from` into `to`, as a user types a project into a new one.
void type_input(model::ProjectModel& to, const model::ProjectModel& from) {
  to.PROJECTTITLE = from.PROJECTTITLE;
  to.ANALYSISOPTIONS = from.ANALYSISOPTIONS;
  to.DESIGNFACTORS = from.DESIGNFACTORS;
  to.PILEHEADLOAD = from.PILEHEADLOAD;
  to.SETTLEMENTPILELENGTHS = from.SETTLEMENTPILELENGTHS;
  to.PLOTSETTINGS = from.PLOTSETTINGS;
  to.CAPACITYCHARTCURVESTYLE = from.CAPACITYCHARTCURVESTYLE;
  to.PILESECTIONTABLE = from.PILESECTIONTABLE;
  to.MATERIALSET = from.MATERIALSET;
  to.SOILLAYERTABLE = from.SOILLAYERTABLE;
  to.TZQZMODELTABLE = from.TZQZMODELTABLE;
  to.USERCURVETABLE = from.USERCURVETABLE;
  to.SOILLAYERPROPS = from.SOILLAYERPROPS;
  to.CPTSTORE = from.CPTSTORE;
  to.SELECTEDCPTDATA = from.SELECTEDCPTDATA;
}

// A project with lengths 1, 2 and 6 selected under 1500 kN opened and run, then a second (800 kN,
// length 6 alone) opened, or typed after File > New, and run: the second's file holds its own
// results alone, the bytes of the same project opened (or typed) and run in a program just
// started; and the Open leaves none of the first project's results in the model.
TEST(RunLeftovers, AProjectRunAfterAnotherSavesWhatItSavesInAFreshProgram) {
  TempFolder folder;
  RunProjectSpec first = one_section_spec();
  first.N = 6;
  first.Lmax = 12.0;
  first.P = 1500.0;
  first.selected = {1, 2, 6};
  RunProjectSpec second = first;
  second.P = 800.0;
  second.selected = {6};
  const std::string a = folder.written("a.fdr", first);
  const std::string b = folder.written("b.fdr", second);
  const std::string b_fresh = folder.written("b_fresh.fdr", second);
  ASSERT_FALSE(a.empty() || b.empty() || b_fresh.empty());
  const settlement_run::RunSettings settings = settings_for(nullptr);

  // Open.
  auto fresh = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*fresh, b_fresh).opened());
  auto after = model::make_project_model();
  ASSERT_TRUE(run_support::open_and_run(*after, a, settings).saved());
  ASSERT_NE(after->AXIALFORCEDISTRIBUTIONRESULTS.step_load[1][1][1], 0.0);
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*after, b).opened());
  EXPECT_TRUE(result_store(*after) == result_store(*fresh)) << "the first project's results stay after the Open";
  ASSERT_TRUE(run_support::open_and_run(*after, b, settings).saved());
  ASSERT_TRUE(run_support::open_and_run(*fresh, b_fresh, settings).saved());
  EXPECT_TRUE(file_bytes(b) == file_bytes(b_fresh)) << "Open";

  // File > New, the second project typed.
  auto typed = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*typed, b_fresh).opened());
  auto renewed = model::make_project_model();
  ASSERT_TRUE(run_support::open_and_run(*renewed, a, settings).saved());
  model::DEFAULTNEWINPUTFILE(*renewed);
  type_input(*renewed, *typed);
  auto started = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*started);
  type_input(*started, *typed);
  const std::string c = folder.file("c.fdr"), c_fresh = folder.file("c_fresh.fdr");
  ASSERT_TRUE(settlement_run::TESTFUNDARAREV3(*renewed, c, settings).saved());
  ASSERT_TRUE(settlement_run::TESTFUNDARAREV3(*started, c_fresh, settings).saved());
  EXPECT_TRUE(file_bytes(c) == file_bytes(c_fresh)) << "New";
}

}  // namespace
}  // namespace run_test
