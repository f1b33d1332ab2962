// The selected pile lengths of a section are solved side by side while the run stores them in the
// order of the lengths. What it stores must not depend on that: a failure while the steps are
// stored stops the run at the step a run solving one length after the other would stop at, and
// the lengths stored are those selected when the stage began, each under its own number. The
// number of threads is a setting whose default follows the CPUs the process may use.

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis_run_driver.h"
#include "run_test_support.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

using settlement_run::RunPhase;

bool in_settlement_stage(const RecordingObserver& observer, int section) {
  return !observer.phases.empty() && observer.phases.back() == std::pair{RunPhase::settlement, section};
}

std::vector<int> every_length(int N) {
  std::vector<int> all;
  for (int v = 1; v <= N; ++v) all.push_back(v);
  return all;
}

// The observer throws at the 12th progress value of the settlement stage of section 1: with 10
// steps (values at steps 1, 5 and 10) that is step 10 of length 4, before it is stored. Every
// length is selected, so the later lengths are being solved meanwhile.
TEST(RunParallelLengths, AFailureWhileTheStepsAreStoredStopsTheRunAtThatStep) {
  TempFolder folder;
  RunProjectSpec spec = two_section_spec();
  spec.selected = every_length(spec.N);
  auto project = run_support::make_run_project(spec);

  RecordingObserver observer;
  int settlement_values = 0;
  observer.on_value = [&](int) {
    if (in_settlement_stage(observer, 1) && ++settlement_values == 12) throw std::runtime_error("the observer gave up");
  };
  const settlement_run::RunReport report =
      settlement_run::TESTFUNDARAREV3(*project, folder.file("failed.fdr"), settings_for(&observer));

  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
  EXPECT_NE(std::string(report.message.text.trimmed()).find("the observer gave up"), std::string::npos)
      << report.message.text.trimmed();
  // The progress up to the value that failed: the start, the capacity steps, one value per length
  // of Fleming's stage, the start of the settlement stage, then 12 values.
  const std::vector<int> full = expected_progress(2, spec.N, spec.K, spec.selected);
  const auto shown = static_cast<std::size_t>(1 + 9 + spec.N + 1 + 12);
  ASSERT_GE(full.size(), shown);
  EXPECT_EQ(observer.values, std::vector<int>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(shown)));

  const auto& dist = project->AXIALFORCEDISTRIBUTIONRESULTS;
  const auto& curve = project->LOADTRANSFERSETTLEMENTRESULTS;
  for (int s = 1; s <= 2; ++s) {
    for (int v = 1; v <= spec.N; ++v) {
      for (int k = 1; k <= spec.K; ++k) {
        const bool stored = s == 1 && (v < 4 || (v == 4 && k < 10));
        // The load of a stored step is never 0 (its settlement is where the pile cannot carry it).
        EXPECT_EQ(dist.step_load[s][v][k] != 0.0, stored) << place(s, v, k);
      }
      // The curve of a length follows its last step.
      EXPECT_EQ(curve.head_force[s][v][model::kLoadTransferPoints] != 0.0, s == 1 && v < 4) << place(s, v, 0);
      EXPECT_EQ(curve.head_settlement[s][v][model::kLoadTransferPoints] != 0.0, s == 1 && v < 4) << place(s, v, 0);
    }
  }
}

// A run leaves its buffers to the next one. A run of another project stopped half-way through a
// section, with every length handed out to the threads and the next section's steps run ahead,
// leaves nothing in them that changes what the next run saves: the same as a run on one thread.
TEST(RunParallelLengths, ARunAfterAStoppedOneSavesWhatARunBeforeItSaved) {
  TempFolder folder;
  RunProjectSpec spec = two_section_spec();
  spec.selected = every_length(spec.N);
  const std::string file = folder.file("run.fdr");
  // On one thread, the reference takes the one slot a run without helpers uses.
  settlement_run::RunSettings one_thread = settings_for(nullptr);
  one_thread.threads = 1;
  auto before = run_support::make_run_project(spec);
  const settlement_run::RunReport first = settlement_run::TESTFUNDARAREV3(*before, file, one_thread);
  ASSERT_TRUE(first.save && first.save->saved());
  const std::vector<char> saved = file_bytes(file);

  // The stopped run has a wider and stiffer pipe in section 2, whose steps may have run ahead.
  auto stopped = run_support::make_run_project(spec);
  stopped->PILESECTIONTABLE.SECTIONPROPS[2][1] *= 2.0;
  stopped->PILESECTIONTABLE.SECTIONPROPS[2][2] = 1.0;
  stopped->PILESECTIONTABLE.SECTIONPROPS[2][3] = 0.95;
  RecordingObserver observer;
  int settlement_values = 0;
  observer.on_value = [&](int) {
    if (in_settlement_stage(observer, 1) && ++settlement_values == 12) throw std::runtime_error("the observer gave up");
  };
  ASSERT_EQ(settlement_run::TESTFUNDARAREV3(*stopped, folder.file("stopped.fdr"), settings_for(&observer)).outcome,
            settlement_run::RunOutcome::stopped);

  auto after = run_support::make_run_project(spec);
  EXPECT_EQ(settlement_run::TESTFUNDARAREV3(*after, file, settings_for(nullptr)).outcome, first.outcome);
  EXPECT_TRUE(file_bytes(file) == saved);
}

// Length 15 is selected while section 1's settlement stage runs (by the observer, at its first
// value). The stage keeps to the lengths selected when it began: 10 and 20 are stored as a run
// without the change stores them, 15 gets nothing in section 1, and section 2 solves it.
TEST(RunParallelLengths, ALengthSelectedDuringTheStageWaitsForTheNextSection) {
  TempFolder folder;
  const RunProjectSpec spec = two_section_spec();  // lengths 10 and 20
  auto reference = run_support::make_run_project(spec);
  RecordingObserver reference_observer;
  const settlement_run::RunReport expected =
      settlement_run::TESTFUNDARAREV3(*reference, folder.file("reference.fdr"), settings_for(&reference_observer));
  ASSERT_EQ(expected.outcome, settlement_run::RunOutcome::completed);

  auto project = run_support::make_run_project(spec);
  RecordingObserver observer;
  observer.on_value = [&](int) {
    if (in_settlement_stage(observer, 1)) project->SETTLEMENTPILELENGTHS.SELECTED[15] = 1;
  };
  const settlement_run::RunReport report =
      settlement_run::TESTFUNDARAREV3(*project, folder.file("changed.fdr"), settings_for(&observer));
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::completed);

  // Section 1's progress as without the change (its last value is 100).
  const auto end_of_section1 = std::find(reference_observer.values.begin(), reference_observer.values.end(), 100);
  ASSERT_NE(end_of_section1, reference_observer.values.end());
  const std::vector<int> section1(reference_observer.values.begin(), end_of_section1 + 1);
  ASSERT_LE(section1.size(), observer.values.size());
  EXPECT_EQ(std::vector<int>(observer.values.begin(), observer.values.begin() + static_cast<std::ptrdiff_t>(section1.size())),
            section1);

  const auto& dist = project->AXIALFORCEDISTRIBUTIONRESULTS;
  const auto& want = reference->AXIALFORCEDISTRIBUTIONRESULTS;
  for (const int v : {10, 20}) {
    for (int k = 1; k <= spec.K; ++k) {
      EXPECT_EQ(dist.step_load[1][v][k], want.step_load[1][v][k]) << place(1, v, k);
      EXPECT_EQ(dist.step_settlement[1][v][k], want.step_settlement[1][v][k]) << place(1, v, k);
      EXPECT_EQ(dist.step_status[1][v][k], want.step_status[1][v][k]) << place(1, v, k);
    }
    for (int n = 1; n <= v + 1; ++n) EXPECT_EQ(dist.force[1][v][n], want.force[1][v][n]) << place(1, v, n);
  }
  for (int k = 1; k <= spec.K; ++k) {
    EXPECT_EQ(dist.step_load[1][15][k], 0.0) << place(1, 15, k);
    EXPECT_NE(dist.step_load[2][15][k], 0.0) << place(2, 15, k);
  }
}

}  // namespace
}  // namespace run_test

namespace run_test {
namespace {

// A thread setting of 0, below 0 or not a whole number uses the default: the CPUs the calling
// thread may run on, so that a CPU affinity limit (taskset) is honoured.
TEST(RunThreads, ASettingThatIsNoCountUsesTheCpusTheProcessMayRunOn) {
  struct Case {
    const char* text;
    int setting;
  };
  for (const Case& c : {Case{"4", 4}, Case{"1", 1}, Case{"0", 0}, Case{"-3", 0}, Case{"four", 0}, Case{"", 0},
                        Case{"4x", 0}, Case{" 4", 0}, Case{"2.5", 0}, Case{"99999999999", 0}})
    EXPECT_EQ(settlement_run::thread_setting(c.text), c.setting) << "[" << c.text << "]";

  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const auto cpus = static_cast<unsigned>(CPU_COUNT(&all));
  EXPECT_EQ(settlement_run::run_threads(0), cpus);
  EXPECT_EQ(settlement_run::run_threads(-2), cpus);
  EXPECT_EQ(settlement_run::run_threads(3), 3u);
  EXPECT_EQ(settlement_run::run_threads(1000000), static_cast<unsigned>(settlement_run::kMostRunThreads));

  // Limited to one CPU, as under taskset.
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned limited = settlement_run::run_threads(0);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(limited, 1u);
}

}  // namespace
}  // namespace run_test
