// The t-z chart at its largest: DRAWTZCURVE with the 501 curves of every node of one section
// of the full run's project (ten sections, N = 500, K = 20), run to results once before timing,
// into the picture of a "T-Z Curves Output" dialog, about 720 x 700 pixels.
//
//   FUNDARA_THREADS=2 build/release/bench/bench_results_settlement
//
// Counters: curves and points drawn per redraw. A redraw should stay well under a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "analysis_run_driver.h"
#include "bench_toolkit.h"
#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "graphics/charts.h"
#include "graphics/targets.h"
#include "model/project_model.h"
#include "results_settlement/settlement_curves.h"
#include "full_run_project.h"
#include "run_project_fixture.h"
#include "services/resource_parse.h"

namespace {

constexpr std::string_view kTzDialog = R"(
dialog 103 popup caption sysmenu
  title "T-Z Curves Output"
  size 480 430
  STATIC      1451   0   0 480 430 ""   left
end
)";

// The project run to results, once for the program.
const model::ProjectModel& analysed() {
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

void BM_TzCurves501(benchmark::State& state) {
  const model::ProjectModel& p = analysed();
  static bool started = false;
  if (!started) {
    dialogs::DialogsInstall();
    graphics::GraphicsInstall();
    graphics::ChartsInstall();
    bench::open_main_window();
    graphics::ChartDefaults();
    const services::ParsedResources parsed = services::parse_resources(kTzDialog, "bench.fres");
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    dialogs::WDialogLoad(103);
    started = true;
  }
  constexpr int section = 1;
  const int curves = p.ANALYSISOPTIONS.NUMPILELENGTHS + 1;
  constexpr int points = results_settlement::kCurvePoints;
  std::vector<double> displacement, resistance;
  std::vector<int> nodes;
  for (int node = 1; node <= curves; ++node) {
    for (int j = 1; j <= points; ++j) {
      displacement.push_back(p.TZCURVEDATA.displacement[section][node][j]);
      resistance.push_back(p.TZCURVEDATA.resistance[section][node][j]);
    }
    nodes.push_back(node);
  }
  // As the dialog's opening leaves the picture: the whole of it, units 0 to 1.
  dialogs::WDialogSelect(103);
  graphics::IGrSelect(3, 1451);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  for (auto _ : state) {
    results_settlement::DRAWTZCURVE(p, displacement, resistance, curves, nodes, p.ANALYSISOPTIONS.UNITFLAG);
  }
  state.counters["curves"] = curves;
  state.SetItemsProcessed(state.iterations() * curves * points);
}
BENCHMARK(BM_TzCurves501)->Unit(benchmark::kMillisecond);

}  // namespace
