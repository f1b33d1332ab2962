// The file drivers: the page scene with 200 labels written as binary CGM, WMF, placeable WMF
// and EMF, each reporting the size of its file, and that EMF played back.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_hardcopy_scene.h"
#include "bench_toolkit.h"
#include "graphics/colours.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/install.h"
#include "hardcopy/metafile_play.h"
#include "hardcopy/settings.h"

namespace {

std::string files_folder() {
  static const std::string f = [] {
    const auto p = std::filesystem::temp_directory_path() / ("bench-hardcopy-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return f;
}

void files_ready() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  graphics::GraphicsInstall();
  hardcopy::HardcopyInstall();
  bench::open_main_window();
}

// The scene with its labels on device into path (option 27 the metafile kind).
void scene_file(int device, int kind, const std::string& path) {
  hardcopy::IGrHardcopyDevice(1, device);
  graphics::IGrStateReset("HP");
  if (device == 11) hardcopy::IGrHardcopySet(27, kind);
  hardcopy::IGrHardcopy(path, "Benchmark");
  graphics::IGrUnits(0.0f, 0.0f, 1000.0f, 500.0f);
  graphics::IGrColourNumbering(24);
  bench::draw_page_scene();
  bench::draw_scene_labels(200);
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("PS");
}

void BM_SceneFile(benchmark::State& state, int device, int kind, const char* name) {
  files_ready();
  const std::string path = files_folder() + "/" + name;
  for (auto _ : state) scene_file(device, kind, path);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK_CAPTURE(BM_SceneFile, cgm, 9, 0, "scene.cgm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFile, wmf, 11, 0, "scene.wmf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFile, placeable_wmf, 11, 1, "scene-placeable.wmf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFile, emf, 11, 2, "scene.emf")->Unit(benchmark::kMillisecond);

// Counts what the player hands on; drawing into a bitmap is the screen side's.
class CountingSink final : public hardcopy::MetafileSink {
 public:
  void pen(int, int, int) override { ++n; }
  void brush(int) override { ++n; }
  void font(const hardcopy::MetafileFont&) override { ++n; }
  void line(hardcopy::MetafilePoint, hardcopy::MetafilePoint) override { ++n; }
  void polyline(std::span<const hardcopy::MetafilePoint> p) override { n += static_cast<long long>(p.size()); }
  void polygon(std::span<const hardcopy::MetafilePoint> p) override { n += static_cast<long long>(p.size()); }
  void rectangle(int, int, int, int) override { ++n; }
  void ellipse(int, int, int, int) override { ++n; }
  void pixel(hardcopy::MetafilePoint, int) override { ++n; }
  void text(hardcopy::MetafilePoint, std::string_view, int, int, int) override { ++n; }
  void clip(int, int, int, int) override { ++n; }
  long long n = 0;
};

void BM_EmfPlay(benchmark::State& state) {
  files_ready();
  const std::string path = files_folder() + "/play.emf";
  scene_file(11, 2, path);
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  for (auto _ : state) {
    CountingSink sink;
    benchmark::DoNotOptimize(hardcopy::MetafilePlay(bytes, sink));
    benchmark::DoNotOptimize(sink.n);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EmfPlay)->Unit(benchmark::kMillisecond);

}  // namespace
