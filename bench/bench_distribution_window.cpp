// The distributions window on the full run's project (ten sections, N = 500, ten pile lengths
// chosen, K = 20), run once before timing and shown in the program's window on the section
// solved at the most chosen lengths (seven: the run's load is too much for the others): each
// redraw of the chart by plot type (the fields read, the curves of 501 rows built and drawn
// into the picture), Copy Plot's drawing (the bitmap form into an 1800 x 900 memory bitmap put
// on the clipboard; the notice's fixed wait left out) and the data table (two columns of up to
// 501 rows a curve, loaded and shown).
//
//   FUNDARA_THREADS=2 build/release/bench/bench_distribution_window
//
// A redraw should stay within a 16 ms frame.

#include <benchmark/benchmark.h>

#include <string>

#include "analysis_run_driver.h"
#include "bench_program_window.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "full_run_project.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "results_settlement/distribution_table.h"
#include "results_settlement/distribution_window.h"
#include "results_settlement/distributions.h"
#include "run_project_fixture.h"

namespace {

namespace rs = results_settlement;

// The window open on the analysed project; false without a window system or results.
bool window_ready() {
  static const bool ready = [] {
    if (!bench::open_program_window()) return false;
    model::ProjectModel& p = app::app_state().project;
    auto built = run_support::make_run_project(bench_support::full_run_spec());
    const std::string folder = run_support::make_temp_folder();
    const std::string file = folder + "/full.fdr";
    const bool written = run_support::write_project(*built, file);
    const run_support::DriveResult run = run_support::open_and_run(p, file);
    run_support::remove_temp_folder(folder);
    // The full run's load is too much for some lengths of some sections: the window shows the
    // section solved at the most of them.
    if (!written || !run.opened) return false;
    std::size_t most = 0;
    for (int s = 1; s <= model::kMaxSections; ++s) {
      const std::size_t solved = rs::distribution_lengths(p, s).size();
      if (solved > most) {
        most = solved;
        p.RESULTSDISPLAYSTATE.DISTRIBUTIONSECTION = s;
      }
    }
    rs::LOADAFCURVEDIALOG(p);
    return dialogs::dialog_window_by_id(rs::kDistributionDialog) != platform::Handle::none &&
           p.RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS > 0;
  }();
  return ready;
}

void choose_plot_type(int type) {
  dialogs::WDialogSelect(rs::kDistributionDialog);
  dialogs::WDialogPutOption(rs::kDistributionPlotList, type);
}

void BM_Redraw(benchmark::State& state) {
  if (!window_ready()) {
    state.SkipWithError("no window system or no results");
    return;
  }
  model::ProjectModel& p = app::app_state().project;
  choose_plot_type(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (rs::update_distribution_chart(p, rs::RedrawForm::screen, rs::Warnings::quiet) !=
        rs::DistributionOutcome::drawn) {
      state.SkipWithError("nothing drawn");
      break;
    }
  }
  state.counters["curves"] = p.RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS;
}
BENCHMARK(BM_Redraw)->DenseRange(1, 5)->ArgName("type")->Unit(benchmark::kMillisecond);

void BM_CopyPlot(benchmark::State& state) {
  if (!window_ready()) {
    state.SkipWithError("no window system or no results");
    return;
  }
  model::ProjectModel& p = app::app_state().project;
  choose_plot_type(1);
  for (auto _ : state) {
    int bitmap = 0;
    graphics::WBitmapCreate(bitmap, 1800, rs::kDistributionBitmapHeight);
    graphics::IGrSelect(2, bitmap);
    const rs::DistributionOutcome outcome = rs::update_distribution_chart(p, rs::RedrawForm::bitmap, rs::Warnings::quiet);
    graphics::IGrSelect(1);
    graphics::WClipboardPutBitmap(bitmap);
    graphics::WBitmapDestroy(bitmap);
    if (outcome != rs::DistributionOutcome::drawn) {
      state.SkipWithError("nothing drawn");
      break;
    }
  }
}
BENCHMARK(BM_CopyPlot)->Unit(benchmark::kMillisecond);

void BM_Table(benchmark::State& state) {
  if (!window_ready()) {
    state.SkipWithError("no window system or no results");
    return;
  }
  model::ProjectModel& p = app::app_state().project;
  choose_plot_type(2);
  for (auto _ : state) {
    rs::SHOWAFCURVERESULTSTABLE(p);
    // Hidden again, as its close box leaves it, so that the window takes the next call.
    dialogs::WDialogSelect(rs::kDistributionTableDialog);
    dialogs::WDialogHide();
  }
}
BENCHMARK(BM_Table)->Unit(benchmark::kMillisecond);

}  // namespace
