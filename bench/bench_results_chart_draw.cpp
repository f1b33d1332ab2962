// The results page's capacity chart: one PLOTFUNDARADATA of ten curves of 501 points (ten
// sections at 500 pile lengths) over three soil bands, with its design-load line and legend
// column, into a 1366 x 768 memory bitmap, the picture of a results page on a laptop screen.

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "bench_bitmap.h"
#include "graphics/bitmaps.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/targets.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "results/capacity_charts.h"
#include "results_values/capacity_values.h"

namespace {

constexpr int kSections = 10;
constexpr int kLengths = 500;
constexpr int kPoints = kLengths + 1;

// Ten sections of smooth results over 50 m in clay, sand and rock.
std::unique_ptr<model::ProjectModel> page_project() {
  auto project = model::make_project_model();
  model::ProjectModel& p = *project;
  model::DEFAULTNEWINPUTFILE(p);
  p.ANALYSISOPTIONS.NUMPILELENGTHS = kLengths;
  p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 50.0;
  p.PILESECTIONTABLE.NUMSECTIONS = kSections;
  model::MaterialSet& set = p.MATERIALSET[model::kDrivenSet];
  set.NUMMATERIALS = 3;
  const int colours[] = {0x4A6E96, 0x78CCE8, 0x888080};
  for (int m = 1; m <= 3; ++m) {
    set.MATERIALCOLOUR[m] = colours[m - 1];
    set.MODELNUMBER[m] = m == 1 ? 101 : m == 2 ? 121 : 141;
  }
  p.SOILLAYERTABLE.NUMLAYERS = 3;
  const double thickness[] = {15.0, 20.0, 30.0};
  for (int l = 1; l <= 3; ++l) {
    p.SOILLAYERTABLE.LAYERMATERIAL[l] = l;
    p.SOILLAYERTABLE.LAYERTHICKNESS[l] = thickness[l - 1];
  }
  for (int s = 1; s <= kSections; ++s) {
    p.PILESECTIONTABLE.SECTIONNAME[s] = "Section";
    for (int j = 1; j <= kPoints; ++j) {
      const double z = 0.1 * (j - 1);
      p.AXIALCAPACITYRESULTS.shaft_capacity[s][j] = (20.0 + 2.0 * s) * z * (1.0 + 0.05 * z);
      p.AXIALCAPACITYRESULTS.base_capacity_plugged[s][j] = 300.0 + 40.0 * s + 25.0 * z;
    }
  }
  p.DESIGNFACTORS.COMPRESSIONLOAD1 = 2000.0;
  p.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 1;
  return project;
}

void BM_CapacityChart(benchmark::State& state) {
  static int handle = 0;
  if (handle == 0) {
    graphics::GraphicsInstall();
    graphics::ChartsInstall();
    bench::open_main_window();
    graphics::ChartDefaults();
    graphics::WBitmapCreate(handle, 1366, 768, graphics::RgbValue(255, 255, 255));
  }
  const auto project = page_project();
  // The curves as the page loader computes them, once: the chart alone is timed.
  constexpr int item = 8;  // Rd,g of the program-start standard, with the compression line
  std::vector<float> x(kSections * kPoints), y(kSections * kPoints);
  std::vector<int> line_types(kSections, 0), colours(kSections), thicknesses(kSections, 1);
  std::vector<results::CurveName> names(kSections, results::CurveName::from("Section"));
  for (int s = 1; s <= kSections; ++s) {
    const std::size_t at = static_cast<std::size_t>(s - 1) * kPoints;
    results_values::CALCULATEFUNDARAPLOTDATA(*project, std::span<float>(x).subspan(at, kPoints),
                                             std::span<float>(y).subspan(at, kPoints), kLengths, s, item, 1);
    colours[static_cast<std::size_t>(s - 1)] = graphics::RgbValue(25 * s, 0, 255 - 25 * s);
  }
  const results::CurveStyles styles{line_types, colours, thicknesses, names};
  for (auto _ : state) {
    bench::start_frame(handle);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);  // the page's units
    results::PLOTFUNDARADATA(*project, x, y, kPoints, kSections, item, 1, styles);
  }
  state.SetItemsProcessed(state.iterations() * kSections * kPoints);
}
BENCHMARK(BM_CapacityChart)->Unit(benchmark::kMillisecond);

}  // namespace
