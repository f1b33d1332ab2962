// The capacity charts of the results page: the chart data of 10 pile sections x every item of
// a design standard at N = 500 (501 points a curve), plain items with each section's plugged
// flag and the open-pipe items. The argument is the design standard: 1 working load (11
// items), 3 Eurocode 7 UK (12 items, the smaller of two combinations), 5 AS 2159.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"
#include "results_values/capacity_values.h"

namespace {

constexpr int kSteps = 500;

std::unique_ptr<model::ProjectModel> full_results(std::int32_t standard) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  p->DESIGNFACTORS.STANDARD = standard;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = kSteps;
  p->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 45.0;
  p->PILESECTIONTABLE.NUMSECTIONS = model::kMaxSections;
  for (int s = 1; s <= model::kMaxSections; ++s) {
    p->PILESECTIONTABLE.SECTIONTYPE[s] = s % 2 ? model::kSectionPipe : model::kSectionCircular;
    p->PILESECTIONTABLE.PIPEEND[s] = model::kPipeOpen;
    for (int node = 1; node <= kSteps + 1; ++node) {
      const double z = 0.09 * (node - 1);
      model::AxialCapacityResults& a = p->AXIALCAPACITYRESULTS;
      a.unit_shaft[s][node] = 5.0 + 2.1 * z;
      a.shaft_capacity[s][node] = 3.1 * z * z + s;
      a.base_capacity_plugged[s][node] = 900.0 + 40.0 * z + 30.0 * std::sin(z);
      a.base_capacity_unplugged[s][node] = 300.0 + 15.0 * z;
      a.effective_stress[s][node] = 9.2 * z;
      p->ENDBEARINGRESULTS.unit_base_plugged[s][node] = 3000.0 + 100.0 * z;
      p->ENDBEARINGRESULTS.unit_base_unplugged[s][node] = 1200.0 + 60.0 * z;
    }
  }
  return p;
}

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
