// The soil material dialogs as the user drives them: Define > Soil Materials on a project of
// twenty materials (the Material Sets dialog loaded and filled), the first Edit of a material
// (the material dialog loaded, laid out for its model and shown), and changes of its model
// menu, each storing the new model and laying the dialog out again. The first opens start from
// a fresh window each time, since the dialogs are loaded once and then only shown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench_program_window.h"
#include "input/material_dialog.h"
#include "input/material_sets.h"
#include "model/project_model.h"

namespace {

constexpr int kSoilMaterials = 40007;
constexpr int kEdit = 1412;
constexpr int kModelMenu = 1373;
constexpr int kDownKey = 40;
constexpr int kUpKey = 38;
constexpr int kMaterials = 20;

// Cohesive materials of the driven-pile set with their API Clay values, as a project holds them.
void fill_materials() {
  model::ProjectModel& project = app::app_state().project;
  project.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  model::MaterialSet& set = model::material_set(project, 1);
  set.NUMMATERIALS = kMaterials;
  for (int i = 1; i <= kMaterials; ++i) {
    set.MATERIALNAME[i].assign("Clay " + std::to_string(i));
    set.MATERIALCOLOUR[i] = 1000 * i;
    set.MATERIALSOILTYPE[i] = 3;
    set.MODELNUMBER[i] = 101;
    set.MATERIALPARAMS[i][1] = 18.0;
    set.MATERIALPARAMS[i][2] = 40.0 + i;
    set.MATERIALPARAMS[i][8] = 2.0;
  }
}

// Material Sets from the menu, then Edit of its first material, in a fresh window each time:
// each part timed on its own (counters in ms), the iteration's time is both.
void first_soil_materials_and_edit(benchmark::State& state) {
  double sets_seconds = 0.0;
  double edit_seconds = 0.0;
  for (auto _ : state) {
    if (!bench::open_program_window()) {
      state.SkipWithError("no window system");
      return;
    }
    fill_materials();
    auto start = std::chrono::steady_clock::now();
    const bool sets_open = bench::click_menu(kSoilMaterials);
    bench::settle();
    const double sets = bench::seconds_since(start);
    start = std::chrono::steady_clock::now();
    const bool edit_open = bench::click_button(input::kMaterialSetsDialog, kEdit);
    bench::settle();
    const double edit = bench::seconds_since(start);
    if (!sets_open || !edit_open || !bench::dialog_shown(input::kMaterialDialog)) {
      state.SkipWithError("the material dialog did not open");
      return;
    }
    sets_seconds += sets;
    edit_seconds += edit;
    state.SetIterationTime(sets + edit);
    bench::close_program_window();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["soil_materials_ms"] = 1000.0 * sets_seconds / n;
  state.counters["first_edit_ms"] = 1000.0 * edit_seconds / n;
}
BENCHMARK(first_soil_materials_and_edit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Fifty changes of the model menu by its arrow keys (down, up, ...) in the shown material
// dialog, each through the program's dispatch; per_switch is the time of one change.
void fifty_model_switches(benchmark::State& state) {
  if (!bench::open_program_window()) {
    state.SkipWithError("no window system");
    return;
  }
  fill_materials();
  if (!bench::click_menu(kSoilMaterials) || !bench::click_button(input::kMaterialSetsDialog, kEdit)) {
    state.SkipWithError("the material dialog did not open");
    return;
  }
  bench::settle();
  const model::MaterialSet& set = model::material_set(app::app_state().project, 1);
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      if (!bench::press_key(input::kMaterialDialog, kModelMenu, i % 2 == 0 ? kDownKey : kUpKey)) {
        state.SkipWithError("the model menu did not change");
        break;
      }
    }
    bench::settle();
    benchmark::DoNotOptimize(set.MODELNUMBER[1]);
  }
  if (set.MODELNUMBER[1] != 101) state.SkipWithError("the switches did not store the models");
  state.counters["per_switch"] =
      benchmark::Counter(50, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench::close_program_window();
}
BENCHMARK(fifty_model_switches)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
