// The design capacity table at its largest: the plugged and unplugged curves of an open-ended
// pipe section under Eurocode 7 UK (18 curves) at N = 500, that is 501 rows of 19 columns,
// computed and put into dialog 254 of the program's resources, and the dialog shown.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_program_window.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "results_design/design_tables.h"
#include "results_project.h"
#include "results_values/capacity_values.h"

namespace {

void fill_pipe_table(benchmark::State& state) {
  static const bool ready = bench::open_program_window();
  if (!ready) {
    state.SkipWithError("no window system");
    return;
  }
  const std::unique_ptr<model::ProjectModel> project = results_bench::full_results(3);
  project->RESULTSFLAG = 1;
  constexpr int kSection = 1;  // an open-ended pipe
  if (!results_values::open_ended_pipe(project->PILESECTIONTABLE, kSection)) {
    state.SkipWithError("section 1 is not an open-ended pipe");
    return;
  }
  std::vector<int> curves;
  for (int c = 1; c <= 18; ++c) curves.push_back(c);
  for (auto _ : state) {
    results_design::show_design_table(*project, kSection, true, curves);
    state.PauseTiming();
    dialogs::WDialogSelect(results_design::kDesignTableDialog);
    dialogs::WDialogHide();
    state.ResumeTiming();
  }
  state.counters["cells"] = benchmark::Counter(501.0 * 19.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(fill_pipe_table)->Unit(benchmark::kMillisecond);

}  // namespace
