// The design capacity views as the user opens them, on the full run's project run to results
// (10 pile sections, N = 500) under Eurocode 7 UK: the design capacity plot in its open-pipe
// form (18 curves of 501 points) and the multiple load case plot (10 sections of 501 points),
// each opened (dialog loaded, grid filled, chart drawn, shown) and each redrawn.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "analysis_run_driver.h"
#include "bench_program_window.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "full_run_project.h"
#include "model/project_model.h"
#include "results_design/design_chart.h"
#include "results_design/design_dialog.h"
#include "results_design/multiple_dialog.h"
#include "results_values/capacity_values.h"
#include "run_project_fixture.h"

namespace {

// The project run to results, once for the program.
model::ProjectModel& analysed() {
  static std::unique_ptr<model::ProjectModel> project;
  if (project) return *project;
  project = run_support::make_run_project(bench_support::full_run_spec());
  project->DESIGNFACTORS.STANDARD = 3;  // nine curves a state: 18 for an open-ended pipe
  const std::string folder = run_support::make_temp_folder();
  const std::string file = folder + "/full.fdr";
  if (!run_support::write_project(*project, file) || !run_support::open_and_run(*project, file).opened) {
    project.reset();
  }
  run_support::remove_temp_folder(folder);
  if (!project) std::abort();
  return *project;
}

int first_open_pipe(const model::ProjectModel& p) {
  for (int s = 1; s <= p.PILESECTIONTABLE.NUMSECTIONS; ++s) {
    if (results_values::open_ended_pipe(p.PILESECTIONTABLE, s)) return s;
  }
  return 0;
}

bool ready(benchmark::State& state) {
  static const bool window = bench::open_program_window();
  if (!window) state.SkipWithError("no window system");
  return window;
}

void hide(int dialog) {
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

void BM_OpenDesignPlotOpenPipe(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  const int section = first_open_pipe(p);
  for (auto _ : state) {
    if (!results_design::LOADFUNDARADESIGNPLOTPIPESECTION(p, section)) {
      state.SkipWithError("the design capacity plot did not open");
      break;
    }
    state.PauseTiming();
    hide(results_design::kDesignPlotDialog);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDesignPlotOpenPipe)->Unit(benchmark::kMillisecond);

void BM_RedrawDesignPlotOpenPipe(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  if (!results_design::LOADFUNDARADESIGNPLOTPIPESECTION(p, first_open_pipe(p))) {
    state.SkipWithError("the design capacity plot did not open");
    return;
  }
  for (auto _ : state) results_design::UPDATEFUNDARADESIGNPLOT(p);
  hide(results_design::kDesignPlotDialog);
}
BENCHMARK(BM_RedrawDesignPlotOpenPipe)->Unit(benchmark::kMillisecond);

void BM_OpenMultiplePlot(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  for (auto _ : state) {
    if (!results_design::LOADFUNDARAMULTIPLEPLOT(p)) {
      state.SkipWithError("the multiple load case plot did not open");
      break;
    }
    state.PauseTiming();
    hide(results_design::kMultiplePlotDialog);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMultiplePlot)->Unit(benchmark::kMillisecond);

void BM_RedrawMultiplePlot(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  if (!results_design::LOADFUNDARAMULTIPLEPLOT(p)) {
    state.SkipWithError("the multiple load case plot did not open");
    return;
  }
  for (auto _ : state) results_design::UPDATEFUNDARAMULTIPLEPLOT(p);
  hide(results_design::kMultiplePlotDialog);
}
BENCHMARK(BM_RedrawMultiplePlot)->Unit(benchmark::kMillisecond);

}  // namespace
