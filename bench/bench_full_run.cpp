// Run Analysis end to end: ten pile sections of every kind, N = 500 pile lengths, ten selected
// lengths per section spread over 1..500 with K = 20 load steps, and the save of the results
// included. The run's road alone, headless (the "Analyze" command adds its dialog on top).
// Each iteration writes the project afresh (not timed), then opens and runs it through the
// test driver (timed).
//
//   build/release/bench/bench_full_run
//   FUNDARA_THREADS=4 build/release/bench/bench_full_run
//
// Runs on one thread, then on all: the CPUs the process may use (taskset limits them), or the
// FUNDARA_THREADS count when that is a whole number of 1 or more. The one-thread "compute_s"
// over the all-thread one is the gain from the threads.
//
// Counters: seconds per stage (capacity steps, Fleming, settlement, curve tables, the closing
// save; "start" is the time before the first section's capacity steps, "end" after the save;
// "compute" the four computing stages together; "cpu" the user and system time of all threads
// over the open and the run, "compute_cpu" over the computing stages),
// the saved file's size in bytes, the process's peak resident memory (maxrss, kB) and the
// run's outcome (0 completed, 1 some load step not carried, other: failed), and the element
// integrations and T-Z evaluations of the load-transfer solver. The load of
// 2500 kN is more than the shortest selected lengths carry, so their futile searches count too
// and the outcome is 1.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "analysis_run_driver.h"
#include "model/project_model.h"
#include "full_run_project.h"
#include "run_project_fixture.h"
#include "settlement_run/analysis_run.h"

namespace {

using Clock = std::chrono::steady_clock;
using settlement_run::RunPhase;

constexpr int kPhases = 5;  // capacity, fleming, settlement, curves, save
constexpr const char* kPhaseNames[kPhases] = {"capacity_s", "fleming_s", "settlement_s", "curves_s", "save_s"};

// User and system time of all the process's threads so far.
double process_cpu_seconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times the stages from the observer's phase calls: each call closes the stage before it.
class PhaseTimer : public settlement_run::RunObserver {
 public:
  void begin() {
    last_ = Clock::now();
    current_ = -1;
    seconds_.fill(0.0);
    before_first_ = 0.0;
    compute_cpu_ = 0.0;
    finished_ = false;
  }
  void phase(RunPhase phase, int /*section*/) override {
    const Clock::time_point now = Clock::now();
    // The computing stages run from the first stage to the save.
    if (current_ < 0 && !finished_) compute_cpu_ = -process_cpu_seconds();
    if (phase == RunPhase::save) compute_cpu_ += process_cpu_seconds();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    if (current_ < 0) before_first_ += elapsed;
    else seconds_[static_cast<std::size_t>(current_)] += elapsed;
    last_ = now;
    if (phase == RunPhase::finished) {
      current_ = -1;
      finished_ = true;
      finished_at_ = now;
      return;
    }
    current_ = static_cast<int>(phase);
  }
  // Closes the stage under way at the end of the call.
  void end(Clock::time_point now) {
    if (current_ >= 0) seconds_[static_cast<std::size_t>(current_)] +=
        std::chrono::duration<double>(now - last_).count();
    after_last_ = finished_ ? std::chrono::duration<double>(now - finished_at_).count() : 0.0;
  }

  std::array<double, kPhases> seconds_{};
  double before_first_ = 0.0;
  double after_last_ = 0.0;
  double compute_cpu_ = 0.0;  // user and system time of the computing stages

 private:
  Clock::time_point last_, finished_at_;
  int current_ = -1;
  bool finished_ = false;
};


void BM_FullRun(benchmark::State& state) {
  const auto written = run_support::make_run_project(bench_support::full_run_spec());
  const std::string folder = run_support::make_temp_folder();
  const std::string file = folder + "/full_run.fdr";
  auto project = model::make_project_model();

  PhaseTimer timer;
  settlement_run::RunSettings settings;
  settings.observer = &timer;
  settings.threads = static_cast<int>(state.range(0));

  // The run keeps its buffers for the program's life: one untimed run on all threads first, so
  // that each count is timed as a later run of a session (FUNDARA_COLD=1 times the first).
  static bool warmed = [&] {
    const char* cold = ::getenv("FUNDARA_COLD");
    if (cold != nullptr && std::string(cold) == "1") return false;
    settlement_run::RunSettings all;
    all.threads = static_cast<int>(settlement_run::run_threads(0));
    return run_support::write_project(*written, file) && run_support::open_and_run(*project, file, all).opened;
  }();
  (void)warmed;

  std::array<double, kPhases> seconds{};
  double start_seconds = 0.0, end_seconds = 0.0, outcome = 0.0, cpu_seconds = 0.0, compute_cpu_seconds = 0.0;
  settlement_run::RunWork work;
  std::uintmax_t file_bytes = 0;
  for (auto _ : state) {
    if (!run_support::write_project(*written, file)) {
      state.SkipWithError("the project could not be written");
      break;
    }
    timer.begin();
    const double cpu0 = process_cpu_seconds();
    const Clock::time_point t0 = Clock::now();
    const run_support::DriveResult result = run_support::open_and_run(*project, file, settings);
    const Clock::time_point t1 = Clock::now();
    cpu_seconds += process_cpu_seconds() - cpu0;
    timer.end(t1);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (!result.opened) {
      state.SkipWithError("the project could not be opened");
      break;
    }
    for (int p = 0; p < kPhases; ++p) seconds[static_cast<std::size_t>(p)] += timer.seconds_[static_cast<std::size_t>(p)];
    start_seconds += timer.before_first_;
    compute_cpu_seconds += timer.compute_cpu_;
    end_seconds += timer.after_last_;
    outcome = static_cast<double>(result.report.outcome);
    work = result.report.work;
    std::error_code error;
    file_bytes = std::filesystem::file_size(file, error);
    if (error) file_bytes = 0;
  }

  for (int p = 0; p < kPhases; ++p)
    state.counters[kPhaseNames[p]] = benchmark::Counter(seconds[static_cast<std::size_t>(p)],
                                                         benchmark::Counter::kAvgIterations);
  state.counters["compute_s"] = benchmark::Counter(seconds[0] + seconds[1] + seconds[2] + seconds[3],
                                                   benchmark::Counter::kAvgIterations);
  state.counters["cpu_s"] = benchmark::Counter(cpu_seconds, benchmark::Counter::kAvgIterations);
  state.counters["compute_cpu_s"] = benchmark::Counter(compute_cpu_seconds, benchmark::Counter::kAvgIterations);
  state.counters["threads"] = static_cast<double>(settings.threads);
  state.counters["start_s"] = benchmark::Counter(start_seconds, benchmark::Counter::kAvgIterations);
  state.counters["end_s"] = benchmark::Counter(end_seconds, benchmark::Counter::kAvgIterations);
  state.counters["file_bytes"] = static_cast<double>(file_bytes);
  rusage usage{};
  (void)getrusage(RUSAGE_SELF, &usage);
  state.counters["maxrss_kB"] = static_cast<double>(usage.ru_maxrss);
  state.counters["outcome"] = outcome;
  state.counters["integrations"] = static_cast<double>(work.integrations);
  state.counters["element_integrations"] = static_cast<double>(work.element_integrations);
  state.counters["tz_evaluations"] = static_cast<double>(work.tz_evaluations);
  run_support::remove_temp_folder(folder);
}
// One thread, then all.
void thread_counts(benchmark::internal::Benchmark* b) {
  const char* text = ::getenv("FUNDARA_THREADS");
  b->Arg(1);
  b->Arg(static_cast<int>(settlement_run::run_threads(settlement_run::thread_setting(text != nullptr ? text : ""))));
}
BENCHMARK(BM_FullRun)->ArgName("threads")->Apply(thread_counts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
