// The soil layer input summary at its largest: 50 layers, each of a model with the most
// parameter rows, built into dialog 108 of the program's resources on the offscreen platform.
// The first run loads the dialog; every later one rebuilds the grid of the loaded dialog.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_program_window.h"
#include "input/input_summaries.h"
#include "model/new_project.h"
#include "model/project_model.h"

namespace {

std::unique_ptr<model::ProjectModel> fifty_layers() {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  model::MaterialSet& set = model::material_set(*p, p->ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = 50;
  for (int m = 1; m <= 50; ++m) {
    set.MODELNUMBER[m] = m % 2 == 0 ? 104 : 130;  // six parameter rows each
    set.MATERIALNAME[m].assign("Layer material");
    set.MATERIALCOLOUR[m] = 1000 * m;
    for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[m][k] = 10.0 * k + m;
  }
  p->SOILLAYERTABLE.NUMLAYERS = 50;
  for (int n = 1; n <= 50; ++n) {
    p->SOILLAYERTABLE.LAYERMATERIAL[n] = n;
    p->SOILLAYERTABLE.LAYERTHICKNESS[n] = 1.0;
    p->TZQZMODELTABLE.TZMODEL[n] = n % 10;
    p->TZQZMODELTABLE.QZMODEL[n] = n % 9;
  }
  return p;
}

void soil_summary_50_layers(benchmark::State& state) {
  if (!bench::open_program_window()) {
    state.SkipWithError("no window system");
    return;
  }
  const auto project = fifty_layers();
  for (auto _ : state) input::SHOWSOILLAYERINPUTSUMMARY(*project);
  bench::close_program_window();
}
BENCHMARK(soil_summary_50_layers)->Unit(benchmark::kMillisecond);

}  // namespace
