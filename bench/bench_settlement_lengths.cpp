// The pile lengths for settlement at their largest: the dialog filled with 500 lengths (labels,
// ticks, states, Ms, Ke and Eb of every row) and read back with ten of them ticked.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_program_window.h"
#include "input/settlement_lengths.h"
#include "model/limits.h"
#include "model/new_project.h"
#include "model/project_model.h"

namespace {

std::unique_ptr<model::ProjectModel> project_of_500_lengths() {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  p->ANALYSISOPTIONS.NUMPILELENGTHS = model::kMaxPileLengths;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 50.0;
  model::SettlementPileLengths& lengths = p->SETTLEMENTPILELENGTHS;
  lengths.SELECTED.fill(0);
  for (int i = 1; i <= model::kMaxPileLengths; ++i) {
    if (i % 50 == 0) lengths.SELECTED[i] = 1;
    lengths.FLEMINGMS[i] = 0.0005 * i;
    lengths.FLEMINGKE[i] = 0.45;
    lengths.FLEMINGEB[i] = 10000.0 + i;
  }
  return p;
}

// The program's window with a new project: the dialog loads from the program's resources.
bool start_window(benchmark::State& state) {
  if (bench::open_program_window()) return true;
  state.SkipWithError("no window system");
  return false;
}

void load_settlement_lengths_500(benchmark::State& state) {
  if (!start_window(state)) return;
  const auto project = project_of_500_lengths();
  for (auto _ : state) input::LOADPILELENGTHSETTLEMENT(*project);
  bench::close_program_window();
}
BENCHMARK(load_settlement_lengths_500)->Unit(benchmark::kMillisecond);

void save_settlement_lengths_500(benchmark::State& state) {
  if (!start_window(state)) return;
  const auto project = project_of_500_lengths();
  input::LOADPILELENGTHSETTLEMENT(*project);
  for (auto _ : state) {
    if (input::SAVEPILELENGTHSETTLEMENT(*project) != input::kLengthsAccepted) state.SkipWithError("refused");
  }
  bench::close_program_window();
}
BENCHMARK(save_settlement_lengths_500)->Unit(benchmark::kMillisecond);

}  // namespace
