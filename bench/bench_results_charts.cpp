// The capacity charts of the results page: the chart data of 10 pile sections x every item of
// a design standard at N = 500 (501 points a curve), plain items with each section's plugged
// flag and the open-pipe items. The argument is the design standard: 1 working load (11
// items), 3 Eurocode 7 UK (12 items, the smaller of two combinations), 5 AS 2159.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/project_model.h"
#include "results_project.h"
#include "results_values/capacity_values.h"

namespace {

using results_bench::full_results;
using results_bench::kSteps;

void BM_ChartDataAllItems(benchmark::State& state) {
  const auto project = full_results(static_cast<std::int32_t>(state.range(0)));
  const auto group = results_values::standard_group(project->DESIGNFACTORS.STANDARD);
  const int items = static_cast<int>(results_values::quantity_table(*group).size());
  std::vector<float> x(kSteps + 1), y(kSteps + 1);
  for (auto _ : state) {
    for (int s = 1; s <= model::kMaxSections; ++s) {
      const std::int32_t plugged = results_values::plugged_flag(project->PILESECTIONTABLE, s);
      for (int item = 1; item <= items; ++item) {
        results_values::CALCULATEFUNDARAPLOTDATA(*project, x, y, kSteps, s, item, plugged);
        benchmark::DoNotOptimize(x.data());
      }
    }
  }
  state.counters["curves"] = model::kMaxSections * items;
}
BENCHMARK(BM_ChartDataAllItems)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_OpenPipeChartDataAllItems(benchmark::State& state) {
  const auto project = full_results(static_cast<std::int32_t>(state.range(0)));
  const auto group = results_values::standard_group(project->DESIGNFACTORS.STANDARD);
  const int items = 2 * results_values::capacity_quantity_count(*group) + 2;
  std::vector<float> x(kSteps + 1), y(kSteps + 1);
  for (auto _ : state) {
    for (int s = 1; s <= model::kMaxSections; ++s) {
      for (int item = 1; item <= items; ++item) {
        results_values::CALCULATEFUNDARAPLOTDATAPIPESECTION(*project, x, y, kSteps, s, item);
        benchmark::DoNotOptimize(x.data());
      }
    }
  }
  state.counters["curves"] = model::kMaxSections * items;
}
BENCHMARK(BM_OpenPipeChartDataAllItems)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
