// Text into an 1800 x 900 memory bitmap: 10,000 labels of twelve characters in the stroke
// fonts "swiss.chr" and "standard.chr" and in a Windows face, at 0 and 90 degrees; and a long
// paragraph laid out in a box that it must shrink to fit.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_bitmap.h"
#include "bench_toolkit.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "platform/canvas.h"

namespace {

constexpr int kLabels = 10000;

void start_frame(int handle) {
  bench::start_frame(handle);
  graphics::IGrColourN(0);
}

// Labels like "Depth 12.345" spread over the area.
void draw_labels(float angle) {
  graphics::WGrTextPlacement(0, angle);
  std::string label = "Depth 00.000";
  for (int i = 0; i < kLabels; ++i) {
    label[6] = static_cast<char>('0' + i % 10);
    label[7] = static_cast<char>('0' + (i / 10) % 10);
    label[9] = static_cast<char>('0' + (i / 100) % 10);
    const float x = static_cast<float>((i * 137) % 900);
    const float y = static_cast<float>((i * 71) % 480);
    graphics::TextOutput(x, y, label);
  }
}

void BM_Labels(benchmark::State& state, int font, float angle) {
  const int handle = bench::bitmap_target();
  for (auto _ : state) {
    start_frame(handle);
    switch (font) {
      case 0: graphics::StrokeFontSwissPlain(); graphics::WGrTextFont(1, 0, 0.008f, 0.025f); break;
      case 1: graphics::StrokeFontStandard(); graphics::WGrTextFont(1, 0, 0.008f, 0.025f); break;
      default: graphics::WGrTextFont(102, 0, 0.008f, 0.025f); break;
    }
    draw_labels(angle);
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
  if (platform::canvas_pixel(graphics::bitmap_canvas(handle - 1), 0, 0) < 0) {
    state.SkipWithError("the bitmap is not there");
  }
}
BENCHMARK_CAPTURE(BM_Labels, swiss_0, 0, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Labels, swiss_90, 0, 90.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Labels, standard_0, 1, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Labels, standard_90, 1, 90.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Labels, windows_0, 2, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Labels, windows_90, 2, 90.0f)->Unit(benchmark::kMillisecond);

// A paragraph of about 3,000 characters in a box a quarter of the area, shrunk to fit.
void BM_TextInBoxShrinking(benchmark::State& state) {
  const int handle = bench::bitmap_target();
  std::string paragraph;
  for (int i = 0; paragraph.size() < 3000; ++i) {
    paragraph += i % 7 == 6 ? "settlement\n" : "pile capacity by the load transfer method ";
  }
  for (auto _ : state) {
    start_frame(handle);
    graphics::WGrTextFont(102, 0, 0.01f, 0.03f);
    graphics::WGrTextPlacement(0, 0.0f);
    graphics::IGrTextInBox(100.0f, 100.0f, 600.0f, 350.0f, paragraph, std::nullopt, 4);
  }
}
BENCHMARK(BM_TextInBoxShrinking)->Unit(benchmark::kMillisecond);

}  // namespace
