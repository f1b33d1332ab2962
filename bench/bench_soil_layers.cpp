// Define > Soil Layers on a project of 50 layers over 10 materials: the dialog filled (its grid
// of 50 rows with the material menu, the ground level) and shown with the layer column figure,
// then OK (the level rules, the store, the ground profile drawn again). Argument 1: a fresh
// window each time, so the dialog is loaded as well; 0: one window, the dialog shown again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench_program_window.h"
#include "input/soil_layers.h"
#include "model/project_model.h"

namespace {

constexpr int kSoilLayers = 40016;
constexpr int kOk = 1432;
constexpr int kLayers = 50;
constexpr int kMaterials = 10;

void fill_layers() {
  model::ProjectModel& project = app::app_state().project;
  model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = kMaterials;
  for (int i = 1; i <= kMaterials; ++i) {
    set.MATERIALNAME[i].assign("Material " + std::to_string(i));
    set.MATERIALCOLOUR[i] = 20000 * i;
    set.MATERIALSOILTYPE[i] = 3;
    set.MODELNUMBER[i] = 101;
    set.MATERIALPARAMS[i][1] = 18.0;
    set.MATERIALPARAMS[i][2] = 50.0;
  }
  model::SoilLayerTable& t = project.SOILLAYERTABLE;
  t.NUMLAYERS = kLayers;
  t.GROUNDELEVATION = 0.0;
  for (int n = 1; n <= kLayers; ++n) {
    t.LAYERMATERIAL[n] = 1 + (n - 1) % kMaterials;
    t.LAYERTOP[n] = -2.0 * (n - 1);
    t.LAYERBOTTOM[n] = -2.0 * n;
    t.LAYERTHICKNESS[n] = 2.0;
  }
}

void soil_layers_50_open_and_ok(benchmark::State& state) {
  const bool fresh = state.range(0) == 1;
  if (!fresh && !bench::open_program_window()) {
    state.SkipWithError("no window system");
    return;
  }
  double open_seconds = 0.0;
  double ok_seconds = 0.0;
  for (auto _ : state) {
    if (fresh && !bench::open_program_window()) {
      state.SkipWithError("no window system");
      return;
    }
    fill_layers();
    auto start = std::chrono::steady_clock::now();
    const bool opened = bench::click_menu(kSoilLayers);
    bench::settle();
    const double open = bench::seconds_since(start);
    if (!opened || !bench::dialog_shown(input::kSoilLayersDialog)) {
      state.SkipWithError("the Soil Layers dialog did not open");
      return;
    }
    start = std::chrono::steady_clock::now();
    const bool closed = bench::click_button(input::kSoilLayersDialog, kOk);
    bench::settle();
    const double ok = bench::seconds_since(start);
    if (!closed || bench::dialog_shown(input::kSoilLayersDialog) || app::app_state().project.SOILLAYERTABLE.NUMLAYERS != kLayers) {
      state.SkipWithError("OK did not store the layers");
      return;
    }
    open_seconds += open;
    ok_seconds += ok;
    state.SetIterationTime(open + ok);
    if (fresh) bench::close_program_window();
  }
  if (!fresh) bench::close_program_window();
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = 1000.0 * open_seconds / n;
  state.counters["ok_ms"] = 1000.0 * ok_seconds / n;
}
BENCHMARK(soil_layers_50_open_and_ok)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(soil_layers_50_open_and_ok)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
