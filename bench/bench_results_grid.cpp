// The results grid's content: every cell of one pile section, labels, texts and row colours,
// for each of the 10 sections of a full-size project (N = 500: 501 rows of 12 or 13 columns).
// The argument is the design standard: 1 working load, 3 Eurocode 7 UK (13 columns), 5 AS 2159.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "model/limits.h"
#include "results/output_grid.h"
#include "results_project.h"

namespace {

void BM_GridEverySection(benchmark::State& state) {
  const auto project = results_bench::full_results(static_cast<std::int32_t>(state.range(0)));
  int cells = 0;
  for (auto _ : state) {
    cells = 0;
    for (int s = 1; s <= model::kMaxSections; ++s) {
      const results::OutputGrid grid = results::output_grid(*project, s);
      cells += grid.rows() * grid.columns();
      benchmark::DoNotOptimize(grid.values.data());
    }
  }
  state.counters["cells"] = cells;
}
BENCHMARK(BM_GridEverySection)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
