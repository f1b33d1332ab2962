// The input snapshot of the largest project (10 sections, N = 500, 50 + 50 materials, 50 layers,
// 10 CPT records of 10,000 points, with results): taken again into its own memory, and compared
// with the input it holds (the whole walk) and with an input whose last value differs.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>

#include "model/input_snapshot.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "project_file_builder.h"

namespace {

const model::ProjectModel& full_size_project() {
  static const std::unique_ptr<model::ProjectModel> project = [] {
    auto p = model::make_project_model();
    const fixture::BuiltFile file = fixture::build(fixture::full_size_project());
    (void)model::open_project_from_bytes(*p, std::span<const std::byte>(file.bytes), "full_size.fdr");
    return p;
  }();
  return *project;
}

void take_snapshot(benchmark::State& state) {
  const model::ProjectModel& project = full_size_project();
  model::InputSnapshot snapshot;
  snapshot.take(project);
  for (auto _ : state) {
    snapshot.take(project);
    benchmark::DoNotOptimize(snapshot.size());
  }
  state.counters["values_bytes"] = static_cast<double>(snapshot.size());
}
BENCHMARK(take_snapshot)->Unit(benchmark::kMillisecond);

void compare_same(benchmark::State& state) {
  const model::ProjectModel& project = full_size_project();
  model::InputSnapshot snapshot;
  snapshot.take(project);
  for (auto _ : state) {
    const bool same = snapshot.same_as(project);
    if (!same) state.SkipWithError("the input differs from its own snapshot");
    benchmark::DoNotOptimize(same);
  }
}
BENCHMARK(compare_same)->Unit(benchmark::kMillisecond);

// The last CPT's Nkt, which the file holds after every point: the walk to the end, which finds
// the change.
void compare_changed_at_end(benchmark::State& state) {
  auto project = model::make_project_model();
  *project = full_size_project();
  model::InputSnapshot snapshot;
  snapshot.take(*project);
  project->CPTSTORE.CPTNKT[project->CPTSTORE.NUMCPT] += 1.0;
  for (auto _ : state) {
    const bool same = snapshot.same_as(*project);
    if (same) state.SkipWithError("the change was not found");
    benchmark::DoNotOptimize(same);
  }
}
BENCHMARK(compare_changed_at_end)->Unit(benchmark::kMillisecond);

}  // namespace
