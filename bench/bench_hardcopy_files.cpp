// The file drivers writing the page scene (a polyline of 100,000 points, 1,000 hatched
// rectangles) and 200 text labels, the raster devices with a page-sized shaded polygon too;
// DXF documents of one thing and SVG gradients on pages up to the largest; the PNG of the
// largest page the bit-image device takes.
// Each case reports the size of the file it wrote and the process's peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>
#include <string>

#include "bench_hardcopy_scene.h"
#include "bench_toolkit.h"
#include "graphics/colours.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/install.h"
#include "hardcopy/memory_metafiles.h"
#include "hardcopy/metafile_play.h"
#include "hardcopy/settings.h"

namespace {

// ---- Shared set-up ----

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

// The scene with its labels (and the shaded polygon when asked), in a document on the
// selected device.
void draw_document(const std::string& path, bool shaded = true) {
  graphics::IGrStateReset("HP");
  hardcopy::IGrHardcopy(path, "Benchmark");
  graphics::IGrUnits(0.0f, 0.0f, 1000.0f, 500.0f);
  graphics::IGrColourNumbering(24);
  bench::draw_page_scene();
  if (shaded) {
    const float x[4] = {0.0f, 1000.0f, 1000.0f, 0.0f};
    const float y[4] = {0.0f, 0.0f, 500.0f, 500.0f};
    const int colours[4] = {graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 255, 0),
                            graphics::RgbValue(0, 0, 255), graphics::RgbValue(255, 255, 0)};
    graphics::IGrPolygonShaded(x, y, colours, 4);
  }
  bench::draw_scene_labels(200);
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("PS");
}

void report(benchmark::State& state, const std::string& path) {
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---- Bit-image files (device 6) ----

void bit_image_select(int width, int height, int bits, int format, int dpi) {
  hardcopy::IGrHardcopyDevice(1, 6);
  hardcopy::Options& o = hardcopy::plot_options();
  if (width > 0) {
    o[1] = width;
    o[2] = height;
    o[32] = dpi;
  }
  o[23] = bits;
  o[26] = format;
}

void BM_BitImageDefaultPng24(benchmark::State& state) {
  toolkit_ready();
  const std::string path = folder() + "/default.png";
  for (auto _ : state) {
    bit_image_select(0, 0, 24, 3, 0);
    draw_document(path);
  }
  report(state, path);
}
BENCHMARK(BM_BitImageDefaultPng24)->Unit(benchmark::kMillisecond);

// Letter at 300 dpi, 1 bit per pixel.
void BM_BitImageLetter1Bit(benchmark::State& state) {
  toolkit_ready();
  const int format = static_cast<int>(state.range(0));
  const std::string path = folder() + (format == 3 ? "/letter.png" : "/letter.bmp");
  for (auto _ : state) {
    bit_image_select(3300, 2550, 1, format, 300);
    draw_document(path);
  }
  report(state, path);
}
BENCHMARK(BM_BitImageLetter1Bit)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- Raster printer streams (device 4) ----

// The default model (a PCL laser printer at 300 dpi) on its default 8 x 6 inch plot.
void BM_RasterPrinterDefault(benchmark::State& state) {
  toolkit_ready();
  const std::string path = folder() + "/default.prn";
  for (auto _ : state) {
    hardcopy::IGrHardcopyDevice(1, 4);
    draw_document(path);
  }
  report(state, path);
}
BENCHMARK(BM_RasterPrinterDefault)->Unit(benchmark::kMillisecond);

// ---- PostScript and EPS (device 2, option 22 for EPS), SVG (3), DXF (8) ----

void write_scene(benchmark::State& state, int device, bool eps, const std::string& name) {
  toolkit_ready();
  const std::string path = folder() + "/" + name;
  for (auto _ : state) {
    hardcopy::IGrHardcopyDevice(1, device);
    if (eps) hardcopy::IGrHardcopySet(22, 1);
    draw_document(path, false);
  }
  report(state, path);
}

void BM_PostScript(benchmark::State& state) { write_scene(state, 2, false, "scene.ps"); }
BENCHMARK(BM_PostScript)->Unit(benchmark::kMillisecond);

void BM_Eps(benchmark::State& state) { write_scene(state, 2, true, "scene.eps"); }
BENCHMARK(BM_Eps)->Unit(benchmark::kMillisecond);

void BM_Svg(benchmark::State& state) { write_scene(state, 3, false, "scene.svg"); }
BENCHMARK(BM_Svg)->Unit(benchmark::kMillisecond);

void BM_Dxf(benchmark::State& state) { write_scene(state, 8, false, "scene.dxf"); }
BENCHMARK(BM_Dxf)->Unit(benchmark::kMillisecond);

// Starts a document of file device `device` on a page of `side` points square, drawing in
// 24-bit colours over the whole page.
void open_large_page(int device, int side, const std::string& path) {
  hardcopy::IGrHardcopyDevice(1, device);
  hardcopy::IGrHardcopySet(1, side);
  hardcopy::IGrHardcopySet(2, side);
  graphics::IGrStateReset("HP");
  hardcopy::IGrHardcopy(path, "Benchmark");
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
}

// A red-to-blue gradient over the whole page.
void page_gradient() {
  const float x[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  const float y[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  graphics::IGrPolygonGrad(x, y, 4, 1, std::array<int, 2>{graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 0, 255)});
}

void close_large_page() {
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("PS");
}

// A DXF document on a page of range(0) points square holding one thing (range(1)): 0 a filled
// circle, 1 a word of text, 2 a gradient over the page. The fills' and gradients' lines are
// bounded, so the document's size does not grow with the page.
void BM_DxfLargePage(benchmark::State& state) {
  toolkit_ready();
  const std::string path = folder() + "/large.dxf";
  const int side = static_cast<int>(state.range(0));
  const int what = static_cast<int>(state.range(1));
  for (auto _ : state) {
    open_large_page(8, side, path);
    graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
    if (what == 0) {
      graphics::IGrFillStyle(4);
      graphics::IGrCircle(0.5f, 0.5f, 0.4f);
      graphics::IGrFillStyle(0);
    } else if (what == 1) {
      graphics::WGrTextFont(2, 0, 0.02f, 0.04f);
      graphics::TextOutput(0.1f, 0.1f, "Text");
    } else {
      page_gradient();
    }
    close_large_page();
  }
  report(state, path);
}
BENCHMARK(BM_DxfLargePage)
    ->ArgsProduct({{540, 1000000, 2147483647}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// An SVG document of a gradient over a page of range(0) points square: its lines are bounded,
// so the document's size does not grow with the page.
void BM_SvgLargePage(benchmark::State& state) {
  toolkit_ready();
  const std::string path = folder() + "/large.svg";
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    open_large_page(3, side, path);
    page_gradient();
    close_large_page();
  }
  report(state, path);
}
BENCHMARK(BM_SvgLargePage)->Arg(595)->Arg(1000000)->Arg(2147483647)->Unit(benchmark::kMillisecond)->Iterations(1);

// A PNG of the largest page the bit-image device takes (the canvas at its limit) with one line
// on it, range(0) bits per pixel. Its peak memory is the figure to watch: run it alone, with
// a filter, so the process's peak is this case's.
void BM_PngLargestPage(benchmark::State& state) {
  toolkit_ready();
  const std::string path = folder() + "/largest.png";
  for (auto _ : state) {
    bit_image_select(2147483647, 2147483647, static_cast<int>(state.range(0)), 3, 72);
    graphics::IGrStateReset("HP");
    hardcopy::IGrHardcopy(path, "Benchmark");
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("PS");
  }
  report(state, path);
}
BENCHMARK(BM_PngLargestPage)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- HP-GL (device 1, a plotter model) and HP-GL/2 (device 12, a device) ----

void BM_PlotFile(benchmark::State& state, int device, int model, const char* name) {
  toolkit_ready();
  const std::string path = folder() + "/" + name;
  for (auto _ : state) {
    if (device == 1) hardcopy::PlotterModelSet(model);
    if (device == 12) hardcopy::HpGl2DeviceSet(model);
    hardcopy::IGrHardcopyDevice(1, device);
    draw_document(path, false);
  }
  report(state, path);
}
BENCHMARK_CAPTURE(BM_PlotFile, hpgl_7550a_a4, 1, 7, "scene-hpgl.plt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotFile, hpgl2_colour_laserjet, 12, 5, "scene-hpgl2.plt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotFile, hpgl2_laserjet_mono, 12, 3, "scene-hpgl2-mono.plt")->Unit(benchmark::kMillisecond);

// ---- CGM (device 9), WMF, placeable WMF and EMF (device 11, option 27 the kind) ----

void BM_SceneFile(benchmark::State& state, int device, int kind, const char* name) {
  toolkit_ready();
  const std::string path = folder() + "/" + name;
  for (auto _ : state) {
    hardcopy::IGrHardcopyDevice(1, device);
    if (device == 11) hardcopy::IGrHardcopySet(27, kind);
    draw_document(path, false);
  }
  report(state, path);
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

// The scene's document written as an EMF file under the given name, and its bytes read back.
std::vector<std::uint8_t> emf_document(const char* name) {
  toolkit_ready();
  const std::string path = folder() + "/" + name;
  hardcopy::IGrHardcopyDevice(1, 11);
  hardcopy::IGrHardcopySet(27, 2);
  draw_document(path, false);
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BM_EmfPlay(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = emf_document("play.emf");
  for (auto _ : state) {
    CountingSink sink;
    benchmark::DoNotOptimize(hardcopy::MetafilePlay(bytes, sink));
    benchmark::DoNotOptimize(sink.n);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EmfPlay)->Unit(benchmark::kMillisecond);

// The scene's EMF played into a bitmap of 1800 x 900 pixels.
void BM_EmfPlayBitmap(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = emf_document("play-bitmap.emf");
  for (auto _ : state) {
    hardcopy::ImagePicture picture;
    benchmark::DoNotOptimize(hardcopy::MetafilePicture(bytes, 1800, 900, picture));
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EmfPlayBitmap)->Unit(benchmark::kMillisecond);

// A hostile EMF of one mebibyte: AngleArc records, each a full circle of 4,098 steps, played
// bare (Arg 0) or inside a path (Arg 1), or filled as a path and painted into a bitmap of
// 1800 x 900 pixels (Arg 2). The player's arc work, and what its path costs to fill, are
// bounded by the file's size.
void BM_EmfArcFile(benchmark::State& state) {
  std::vector<std::uint8_t> bytes;
  const auto u32 = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  u32(1);
  u32(88);
  for (int i = 0; i < 8; ++i) u32(0);
  u32(0x464D4520u);
  u32(0x10000);
  u32(0);
  u32(3);
  bytes.resize(88, 0);
  const bool path = state.range(0) >= 1;
  const bool painted = state.range(0) == 2;
  if (path) {
    u32(59);
    u32(8);
  }
  while (bytes.size() < (1u << 20)) {
    for (const std::uint32_t v : {41u, 28u, 100u, 100u, 5000u, 0u, 0x43b40000u}) u32(v);  // sweep 360.0f
  }
  if (painted) {
    u32(60);  // end of the path, then its fill
    u32(8);
    for (const std::uint32_t v : {62u, 24u, 0u, 0u, 0u, 0u}) u32(v);
  }
  for (const std::uint32_t v : {14u, 20u, 0u, 16u, 20u}) u32(v);
  const auto size = static_cast<std::uint32_t>(bytes.size());
  for (int k = 0; k < 4; ++k) bytes[48 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(size >> (8 * k));
  for (auto _ : state) {
    if (painted) {
      hardcopy::ImagePicture picture;
      benchmark::DoNotOptimize(hardcopy::MetafilePicture(bytes, 1800, 900, picture));
      benchmark::DoNotOptimize(picture.pixels.data());
      continue;
    }
    CountingSink sink;
    benchmark::DoNotOptimize(hardcopy::MetafilePlay(bytes, sink));
    benchmark::DoNotOptimize(sink.n);
    state.counters["points"] = static_cast<double>(sink.n);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EmfArcFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
