// Drawing into an 1800 x 900 memory bitmap through the graphics front ends, as the copy of
// a chart does: a polyline of 100,000 points and 1,000 hatched rectangles per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_bitmap.h"
#include "bench_toolkit.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "platform/canvas.h"

namespace {

constexpr int kPolylinePoints = 100000;
constexpr int kRectangles = 1000;

struct Wave {
  std::vector<float> x, y;
};
const Wave& wave() {
  static const Wave w = [] {
    Wave out;
    out.x.resize(kPolylinePoints);
    out.y.resize(kPolylinePoints);
    for (int i = 0; i < kPolylinePoints; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(kPolylinePoints - 1);
      out.x[static_cast<std::size_t>(i)] = 1000.0f * t;
      out.y[static_cast<std::size_t>(i)] =
          250.0f + 200.0f * std::sin(60.0f * t) * std::cos(7.0f * t) + 20.0f * std::sin(2000.0f * t);
    }
    return out;
  }();
  return w;
}

void draw_polyline() {
  const Wave& w = wave();
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  graphics::IGrPolylineDraw(w.x.data(), w.y.data(), kPolylinePoints);
}

void draw_rectangles() {
  graphics::IGrColourN(graphics::RgbValue(200, 0, 0));
  for (int i = 0; i < kRectangles; ++i) {
    // Rectangles of 20 to 120 by 10 to 60 units spread over the area, each hatched in one
    // of the four directions.
    const float x = static_cast<float>((i * 137) % 880);
    const float y = static_cast<float>((i * 71) % 440);
    const float w = 20.0f + static_cast<float>((i * 13) % 100);
    const float h = 10.0f + static_cast<float>((i * 7) % 50);
    graphics::IGrFillStyle(1 + (i % 2), 1 + (i % 5), 1 + (i % 4));
    graphics::IGrRectangle(x, y, x + w, y + h);
  }
  graphics::IGrFillStyle(0);
}

void check_drawn(benchmark::State& state, int handle) {
  const platform::Canvas c = graphics::bitmap_canvas(handle - 1);
  if (platform::canvas_pixel(c, 0, 0) < 0) state.SkipWithError("the bitmap is not there");
}

void BM_GraphicsDrawFrame(benchmark::State& state) {
  const int handle = bench::bitmap_target();
  for (auto _ : state) {
    bench::start_frame(handle);
    draw_polyline();
    draw_rectangles();
  }
  check_drawn(state, handle);
}
BENCHMARK(BM_GraphicsDrawFrame)->Unit(benchmark::kMillisecond);

void BM_GraphicsDrawPolyline(benchmark::State& state) {
  const int handle = bench::bitmap_target();
  for (auto _ : state) {
    bench::start_frame(handle);
    draw_polyline();
  }
  check_drawn(state, handle);
  state.SetItemsProcessed(state.iterations() * kPolylinePoints);
}
BENCHMARK(BM_GraphicsDrawPolyline)->Unit(benchmark::kMillisecond);

void BM_GraphicsDrawHatchedRectangles(benchmark::State& state) {
  const int handle = bench::bitmap_target();
  for (auto _ : state) {
    bench::start_frame(handle);
    draw_rectangles();
  }
  check_drawn(state, handle);
  state.SetItemsProcessed(state.iterations() * kRectangles);
}
BENCHMARK(BM_GraphicsDrawHatchedRectangles)->Unit(benchmark::kMillisecond);

}  // namespace
