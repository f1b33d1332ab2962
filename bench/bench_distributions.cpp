// The distributions dialog at full size, in the program's window: a project of 10 pile sections
// with N = 500 whose section 1 has 10 pile lengths solved at the full load (lengths 50 to 500,
// smooth made-up profiles). LOADAFCURVEDIALOG from its call to its return (dialog, lists, the
// chart of 10 curves, the grid), and the chart's redraw alone through DRAWAFCURVE with 10
// curves of 501 rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_program_window.h"
#include "results_settlement/distributions.h"
#include "results_values/distribution_values.h"

namespace {

constexpr int kLengths = 500;
constexpr int kLoadSteps = 10;

bool distributions_project() {
  static const bool ready = [] {
    if (!bench::open_program_window()) return false;
    model::ProjectModel& p = app::app_state().project;
    p.ANALYSISOPTIONS.NUMPILELENGTHS = kLengths;
    p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 50.0;
    p.PILEHEADLOAD.LOADINCREMENTS = kLoadSteps;
    p.PILEHEADLOAD.SETTLEMENTLOAD = 2000.0;
    p.PILESECTIONTABLE.NUMSECTIONS = model::kMaxSections;
    for (int k = 1; k <= kLengths + 1; ++k) p.RESULTNODETABLE.node_depth[k] = 0.1 * (k - 1);
    auto& r = p.AXIALFORCEDISTRIBUTIONRESULTS;
    for (int m = 50; m <= kLengths; m += 50) {
      r.step_status[1][m][kLoadSteps] = 400;
      for (int i = 1; i <= m + 1; ++i) {
        const double share = static_cast<double>(i - 1) / m;
        r.force[1][m][i] = 2000.0 * (1.0 - 0.7 * share * share);
        r.displacement[1][m][i] = 0.02 * (1.0 - 0.3 * share);
        r.mobilised_shaft[1][m][i] = 40.0 * std::sin(3.0 * share) + 5.0;
      }
    }
    return true;
  }();
  return ready;
}

void load_distributions(benchmark::State& state) {
  if (!distributions_project()) {
    state.SkipWithError("no window system");
    return;
  }
  for (auto _ : state) results_settlement::LOADAFCURVEDIALOG(app::app_state().project);
  benchmark::DoNotOptimize(app::app_state().project.RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS);
}
BENCHMARK(load_distributions)->Unit(benchmark::kMillisecond);

void draw_distributions(benchmark::State& state) {
  if (!distributions_project()) {
    state.SkipWithError("no window system");
    return;
  }
  model::ProjectModel& p = app::app_state().project;
  results_settlement::LOADAFCURVEDIALOG(p);
  const std::vector<int> lengths = results_values::qualifying_lengths(p, 1);
  const results_values::DistributionCurves curves = results_values::distribution_curves(p, 1, 1, lengths);
  std::vector<results_settlement::LegendText> labels;
  for (const std::string& label : curves.labels) labels.push_back(results_settlement::LegendText::from(label));
  const int c = static_cast<int>(lengths.size());
  for (auto _ : state) {
    results_settlement::DRAWAFCURVE(p, curves.value, curves.depth, c, curves.rows, curves.counts, labels,
                                    model::kUnitsSI);
  }
}
BENCHMARK(draw_distributions)->Unit(benchmark::kMillisecond);

}  // namespace
