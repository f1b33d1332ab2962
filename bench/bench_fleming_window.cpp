// The Fleming load-settlement curves window as the user meets it, on the full run's project run
// to results (10 pile sections, N = 500, K = 20, ten pile lengths selected for settlement): the
// opening (dialog loaded, list, chart of ten curves of 51 points, grid, shown), the redraw from
// the window's fields, Copy Plot's drawing into its 1800 x 900 bitmap put on the clipboard, and
// the data table of the ten curves (51 rows, 20 columns) filled and shown.
//
//   FUNDARA_THREADS=2 build/release/bench/bench_fleming_window
//
// Each should stay well under a 16 ms frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "analysis_run_driver.h"
#include "bench_program_window.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "full_run_project.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "model/project_model.h"
#include "results_settlement/fleming_window.h"
#include "run_project_fixture.h"

namespace {

namespace rs = results_settlement;

constexpr int kTableDialog = 247;

// The project run to results, once for the program.
model::ProjectModel& analysed() {
  static std::unique_ptr<model::ProjectModel> project;
  if (project) return *project;
  project = run_support::make_run_project(bench_support::full_run_spec());
  const std::string folder = run_support::make_temp_folder();
  const std::string file = folder + "/full.fdr";
  if (!run_support::write_project(*project, file) || !run_support::open_and_run(*project, file).opened) {
    project.reset();
  }
  run_support::remove_temp_folder(folder);
  if (!project) std::abort();
  return *project;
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

// The window open on section 1; false (the run skipped) when it would not open.
bool opened(benchmark::State& state, model::ProjectModel& p) {
  if (rs::LOADPSCURVEDIALOGFLEMING(p)) return true;
  state.SkipWithError("the Fleming window did not open");
  return false;
}

void BM_OpenFlemingWindow(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  for (auto _ : state) {
    if (!opened(state, p)) break;
    state.PauseTiming();
    hide(rs::kFlemingDialog);
    state.ResumeTiming();
  }
  state.counters["curves"] = p.RESULTSDISPLAYSTATE.FLEMINGGRIDROWS;
}
BENCHMARK(BM_OpenFlemingWindow)->Unit(benchmark::kMillisecond);

void BM_RedrawFlemingWindow(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  if (!opened(state, p)) return;
  for (auto _ : state) benchmark::DoNotOptimize(rs::UPDATEPSCURVEDIALOGFLEMING(p));
  hide(rs::kFlemingDialog);
}
BENCHMARK(BM_RedrawFlemingWindow)->Unit(benchmark::kMillisecond);

// Copy Plot without its "Copying" notice (a fixed wait): the bitmap made, drawn by the bitmap
// form, put on the clipboard and destroyed.
void BM_CopyFlemingChart(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  if (!opened(state, p)) return;
  for (auto _ : state) {
    int bitmap = 0;
    graphics::WBitmapCreate(bitmap, 1800, 900);
    graphics::IGrSelect(2, bitmap);
    benchmark::DoNotOptimize(rs::UPDATEPSCURVEDIALOGFLEMINGBITMAP(p));
    graphics::IGrSelect(1);
    graphics::WClipboardPutBitmap(bitmap);
    graphics::WBitmapDestroy(bitmap);
  }
  hide(rs::kFlemingDialog);
}
BENCHMARK(BM_CopyFlemingChart)->Unit(benchmark::kMillisecond);

void BM_FlemingTable(benchmark::State& state) {
  if (!ready(state)) return;
  model::ProjectModel& p = analysed();
  if (!opened(state, p)) return;
  for (auto _ : state) {
    if (!rs::SHOWPSCURVERESULTSTABLEFLEMING(p)) {
      state.SkipWithError("the table did not open");
      break;
    }
    state.PauseTiming();
    hide(kTableDialog);
    state.ResumeTiming();
  }
  hide(rs::kFlemingDialog);
}
BENCHMARK(BM_FlemingTable)->Unit(benchmark::kMillisecond);

}  // namespace
