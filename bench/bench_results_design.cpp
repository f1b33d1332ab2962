// The design capacity views' redraws on a full-size project (10 pile sections, every other one
// an open-ended pipe, N = 500): the curves computed and drawn into an 1800 x 1540 memory bitmap,
// the size of their copies. The open-pipe design capacity chart of Eurocode 7 UK (18 curves of
// 501 points) and the multiple load case chart of a design capacity item (10 curves of 501
// points) with its design loads; each alone and its drawing alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_toolkit.h"
#include "graphics/bitmaps.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/targets.h"
#include "results_design/design_chart.h"
#include "results_design/design_curves.h"
#include "results_project.h"

namespace {

int copy_bitmap() {
  static int handle = 0;
  if (handle != 0) return handle;
  graphics::GraphicsInstall();
  graphics::ChartsInstall();
  bench::open_main_window();
  graphics::ChartDefaults();
  graphics::WBitmapCreate(handle, 1800, 1540, graphics::RgbValue(255, 255, 255));
  return handle;
}

// The caller's part of every chart: the target, its units 0 to 1, erased.
void start_picture(int handle) {
  graphics::IGrSelect(2, handle);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourClear(graphics::RgbValue(255, 255, 255));
  graphics::IGrAreaErase();
}

std::unique_ptr<model::ProjectModel> design_project() {
  auto p = results_bench::full_results(3);
  p->RESULTSFLAG = 1;
  p->DESIGNFACTORS.COMPRESSIONLOAD1 = 1500.0;
  p->DESIGNFACTORS.TENSIONLOAD1 = 600.0;
  for (int c = 1; c <= model::kDesignCurves; ++c) {
    p->PLOTSETTINGS.CURVECOLOUR[c] = graphics::RgbValue(12 * c, 0, 255 - 12 * c);
    p->RESULTSDISPLAYSTATE.DESIGNCURVENAMES[c].assign("Design resistance for DA1-C2 Rd");
  }
  return p;
}

std::vector<int> open_pipe_curves() {
  std::vector<int> curves;
  for (int c = 1; c <= 18; ++c) curves.push_back(c);
  return curves;
}

std::vector<int> all_sections() {
  std::vector<int> sections;
  for (int s = 1; s <= model::kMaxSections; ++s) sections.push_back(s);
  return sections;
}

void BM_OpenPipeDesignRedraw(benchmark::State& state) {
  const int handle = copy_bitmap();
  const auto project = design_project();
  const std::vector<int> curves = open_pipe_curves();
  for (auto _ : state) {
    start_picture(handle);
    const auto data = results_design::design_chart_data(*project, 1, results_design::CurveFamily::open_pipe, curves);
    results_design::DESIGNPLOTFUNDARADATA(*project, data.chart());
  }
  state.SetItemsProcessed(state.iterations() * 18 * (results_bench::kSteps + 1));
}
BENCHMARK(BM_OpenPipeDesignRedraw)->Unit(benchmark::kMillisecond);

void BM_OpenPipeDesignDraw(benchmark::State& state) {
  const int handle = copy_bitmap();
  const auto project = design_project();
  const std::vector<int> curves = open_pipe_curves();
  const auto data = results_design::design_chart_data(*project, 1, results_design::CurveFamily::open_pipe, curves);
  for (auto _ : state) {
    start_picture(handle);
    results_design::DESIGNPLOTFUNDARADATA(*project, data.chart());
  }
}
BENCHMARK(BM_OpenPipeDesignDraw)->Unit(benchmark::kMillisecond);

void BM_MultipleLoadCaseRedraw(benchmark::State& state) {
  const int handle = copy_bitmap();
  const auto project = design_project();
  const std::vector<int> sections = all_sections();
  constexpr int item = 8;  // Rd, with both design loads
  for (auto _ : state) {
    start_picture(handle);
    const auto data = results_design::multiple_chart_data(*project, item, sections);
    results_design::MULTIPLEPLOTFUNDARADATA(*project, data.chart(), data.smallest, data.largest, item);
  }
  state.SetItemsProcessed(state.iterations() * model::kMaxSections * (results_bench::kSteps + 1));
}
BENCHMARK(BM_MultipleLoadCaseRedraw)->Unit(benchmark::kMillisecond);

void BM_MultipleLoadCaseDraw(benchmark::State& state) {
  const int handle = copy_bitmap();
  const auto project = design_project();
  const std::vector<int> sections = all_sections();
  constexpr int item = 8;
  const auto data = results_design::multiple_chart_data(*project, item, sections);
  for (auto _ : state) {
    start_picture(handle);
    results_design::MULTIPLEPLOTFUNDARADATA(*project, data.chart(), data.smallest, data.largest, item);
  }
}
BENCHMARK(BM_MultipleLoadCaseDraw)->Unit(benchmark::kMillisecond);

}  // namespace
