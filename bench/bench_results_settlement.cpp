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
#include "run_project_fixture.h"
#include "services/resource_parse.h"

namespace {

// The full run's ten sections.
run_support::RunProjectSpec full_run_spec() {
  using run_support::SectionSpec;
  std::vector<SectionSpec> s(10);
  s[0] = {};  // circular, 0.6 m
  s[1].type = model::kSectionPipe, s[1].d1 = 0.914, s[1].d2 = 0.864, s[1].pipe_end = model::kPipeOpen;
  s[1].E = 2.0e8, s[1].zone_above = 1.0, s[1].zone_below = 2.0;
  s[2].type = model::kSectionH, s[2].d1 = 0.31, s[2].d2 = 0.31, s[2].d3 = 0.011, s[2].d4 = 0.017;
  s[2].E = 2.0e8;
  s[3].type = model::kSectionRectangular, s[3].d1 = 0.4, s[3].d2 = 0.5;
  s[4].type = model::kSectionOctagonal, s[4].d1 = 0.5, s[4].zone_below = 1.5;
  s[5].type = model::kSectionPipe, s[5].d1 = 0.61, s[5].d2 = 0.57, s[5].E = 2.0e8;  // closed
  s[6].d1 = 1.0, s[6].zone_above = 2.0, s[6].zone_below = 3.0;
  s[7].type = model::kSectionPipe, s[7].d1 = 1.2, s[7].d2 = 1.15, s[7].pipe_end = model::kPipeOpen;
  s[7].E = 2.0e8, s[7].zone_above = 3.0, s[7].zone_below = 3.0;
  s[8].type = model::kSectionH, s[8].d1 = 0.37, s[8].d2 = 0.36, s[8].d3 = 0.0205, s[8].d4 = 0.0205;
  s[8].E = 2.0e8;
  s[9].type = model::kSectionUserDefined, s[9].d1 = 0.5, s[9].d2 = 1.5707963, s[9].d3 = 0.19635,
  s[9].d4 = 0.5;

  run_support::RunProjectSpec spec;
  spec.sections = s;
  spec.N = 500;
  spec.Lmax = 50.0;
  spec.head_depth = 0.5;
  spec.K = 20;
  spec.P = 2500.0;
  spec.selected = {1, 56, 112, 167, 223, 278, 334, 389, 445, 500};
  return spec;
}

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
  project = run_support::make_run_project(full_run_spec());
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
