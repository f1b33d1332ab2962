// Writing the page scene (a polyline of 100,000 points, 1,000 hatched rectangles) with 200
// text labels to the file drivers: PostScript, EPS, SVG and DXF. Each reports the size of the
// file it wrote.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench_hardcopy_scene.h"
#include "bench_toolkit.h"
#include "graphics/colours.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/install.h"
#include "hardcopy/settings.h"

namespace {

std::string folder() {
  static const std::string f = [] {
    const auto p = std::filesystem::temp_directory_path() / ("bench-hardcopy-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return f;
}

void toolkit_ready() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  graphics::GraphicsInstall();
  hardcopy::HardcopyInstall();
  bench::open_main_window();
}

// The scene with its labels on the device (with option 22 set for EPS) into the named file.
void write_scene(benchmark::State& state, int device, bool eps, const std::string& name) {
  toolkit_ready();
  const std::string path = folder() + "/" + name;
  for (auto _ : state) {
    hardcopy::IGrHardcopyDevice(1, device);
    graphics::IGrStateReset("HP");
    if (eps) hardcopy::IGrHardcopySet(22, 1);
    hardcopy::IGrHardcopy(path, "Benchmark");
    graphics::IGrUnits(0.0f, 0.0f, 1000.0f, 500.0f);
    graphics::IGrColourNumbering(24);
    bench::draw_page_scene();
    bench::draw_scene_labels(200);
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("PS");
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_PostScript(benchmark::State& state) { write_scene(state, 2, false, "scene.ps"); }
BENCHMARK(BM_PostScript)->Unit(benchmark::kMillisecond);

void BM_Eps(benchmark::State& state) { write_scene(state, 2, true, "scene.eps"); }
BENCHMARK(BM_Eps)->Unit(benchmark::kMillisecond);

void BM_Svg(benchmark::State& state) { write_scene(state, 3, false, "scene.svg"); }
BENCHMARK(BM_Svg)->Unit(benchmark::kMillisecond);

void BM_Dxf(benchmark::State& state) { write_scene(state, 8, false, "scene.dxf"); }
BENCHMARK(BM_Dxf)->Unit(benchmark::kMillisecond);

}  // namespace
