// What a run clears and what it leaves: the step status of every pile length without a
// settlement analysis in all ten sections, the five capacity tables cleared at every run, and
// the entries of earlier runs outside the ranges this one writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis_run_driver.h"
#include "run_test_support.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

constexpr std::int32_t kLeftover = 7;
constexpr double kLeftoverValue = 1.25;

TEST(RunLeftovers, UnselectedLengthsGetStatusZeroEverywhereAndTheRestIsKept) {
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
        std::int32_t expected = kLeftover;                          // beyond N: untouched
        if (i <= spec.N && !selected(i)) expected = 0;              // unselected: cleared in every section
        if (selected(i) && s <= 2 && k <= spec.K) expected = 400;   // computed
        if (dist.step_status[s][i][k] != expected && ++wrong <= 10)
          ADD_FAILURE() << "step status " << place(s, i, k) << " = " << dist.step_status[s][i][k] << ", expected "
                        << expected;
      }
    }
  }
  // Cleared for all sections and nodes; the others keep what they held where the run wrote nothing.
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
      EXPECT_EQ(cap.base_capacity_copy[s][n], kLeftoverValue) << at;
      EXPECT_EQ(cap.base_capacity_unplugged[s][n], kLeftoverValue) << at;
      EXPECT_EQ(project->ENDBEARINGRESULTS.unit_base_plugged[s][n], kLeftoverValue) << at;
    }
  }
}

}  // namespace
}  // namespace run_test
