// The CPT Plots window's redraw for a CPT of 10,000 points, in the program's window on the
// offscreen platform: the interpretation of the displayed CPT with its five panel ranges, then
// the five panels drawn into the window's picture, as a repaint of the picture does. Argument:
// the unit system (1 SI, 2 English).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_program_window.h"
#include "cpt/import.h"
#include "cpt/plots.h"
#include "cpt_plot/plot_data.h"
#include "model/project_model.h"

namespace {

constexpr int kCptDataPlot = 40141;
constexpr int kPoints = 10000;

// One CPT of 10,000 points to 50 m (or ft) with layered resistance, shown by the views.
void fill_cpt(int units) {
  model::ProjectModel& project = app::app_state().project;
  project.ANALYSISOPTIONS.UNITFLAG = units;
  model::CptStore& s = project.CPTSTORE;
  s.NUMCPT = 1;
  s.DISPLAYEDCPT = 1;
  s.CPTNAME[1].assign("bench probe");
  s.CPTPOINTCOUNT[1] = kPoints;
  for (int i = 1; i <= kPoints; ++i) {
    const double d = 0.005 * i;
    s.CPTDEPTH[1][i] = d;
    s.CPTQC[1][i] = 2.0 + 6.0 * std::fabs(std::sin(d / 3.0)) + 0.1 * d;
    s.CPTFS[1][i] = 20.0 + 40.0 * std::fabs(std::cos(d / 5.0));
    s.CPTU2[1][i] = 9.81 * d - 15.0 * std::sin(d);
  }
  s.CPTGROUNDLEVEL[1] = 10.0;
  s.CPTWATERDEPTH[1] = 2.0;
  project.CPTPLOTCOLUMNS = {1, 2, 3, 7, 11};
}

void cpt_plots_redraw_10000_points(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  if (!bench::open_program_window()) {
    state.SkipWithError("no window system");
    return;
  }
  fill_cpt(units);
  model::ProjectModel& project = app::app_state().project;
  (void)cpt::interpret_cpt_for_display(project, 1, units, cpt::CPTWORKINGDATA());
  windows::ToolkitEvent open{};
  open.value1 = kCptDataPlot;
  (void)dispatch::dispatch_event(windows::kind::command, open);
  bench::settle();
  if (!bench::dialog_shown(cpt::kPlotsDialog)) {
    state.SkipWithError("the CPT Plots window did not open");
    return;
  }
  for (auto _ : state) {
    const capacity::CptStatus status = cpt::interpret_cpt_for_display(project, 1, units, cpt::CPTWORKINGDATA());
    cpt::PLOTCPTDATASIDMORA(project, cpt::CPTWORKINGDATA(), units);
    benchmark::DoNotOptimize(status);
  }
  bench::close_program_window();
}
BENCHMARK(cpt_plots_redraw_10000_points)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
