// The numbers behind a CPT plots redraw at the largest size: a CPT of 10,000 points
// interpreted, then the five panels' ranges from its values (every redraw does both), and the
// values of one panel.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "capacity/cpt_interpretation.h"
#include "cpt_plot/plot_data.h"
#include "model/limits.h"
#include "model/project_model.h"
#include "model/records_project.h"

namespace {

std::unique_ptr<model::ProjectModel> full_cpt_project() {
  auto project = model::make_project_model();
  model::CptStore& store = project->CPTSTORE;
  store.NUMCPT = 1;
  store.CPTPOINTCOUNT[1] = model::kMaxCptPoints;
  for (int i = 1; i <= model::kMaxCptPoints; ++i) {
    const double z = 0.005 * i;
    store.CPTDEPTH[1][i] = z;
    store.CPTQC[1][i] = 2.0 + 8.0 * std::fabs(std::sin(0.01 * i));
    store.CPTFS[1][i] = 20.0 + 60.0 * std::fabs(std::cos(0.013 * i));
    store.CPTU2[1][i] = 10.0 * z;
  }
  store.CPTAREARATIO[1] = 0.8, store.CPTSOILWEIGHT[1] = 19.0, store.CPTWATERWEIGHT[1] = 9.81;
  store.CPTNKT[1] = 14.0, store.CPTWATERDEPTH[1] = 2.0, store.CPTATMPRESSURE[1] = 100.0;
  store.CPTAVERAGING[1] = 3;
  project->CPTPLOTCOLUMNS = {1, 2, 3, 4, 5};
  return project;
}

// In SI (argument 1) and in English units (2), where each point is first converted as the run
// converts the project.
void BM_InterpretationAndRanges(benchmark::State& state) {
  auto project = full_cpt_project();
  auto work = capacity::make_cpt_work();
  const auto units = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(cpt::interpret_cpt_for_display(*project, 1, units, *work));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InterpretationAndRanges)->Arg(model::kUnitsSI)->Arg(model::kUnitsEnglish)->Unit(benchmark::kMillisecond);

void BM_OnePanelsValues(benchmark::State& state) {
  auto project = full_cpt_project();
  auto work = capacity::make_cpt_work();
  (void)cpt::interpret_cpt_for_display(*project, 1, model::kUnitsEnglish, *work);
  auto x = std::make_unique<cpt::CptPlotValues>();
  for (auto _ : state) {
    cpt::CALCULATECPTPLOTDATA(*work, *x, work->settings.n, 4, model::kUnitsEnglish);
    benchmark::DoNotOptimize(x->data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OnePanelsValues)->Unit(benchmark::kMicrosecond);

}  // namespace
