// Charts drawn into the 1800 x 900 memory bitmap through the chart front ends, as the
// program draws its result charts: the load-against-depth chart with 10 curves of 501
// points, and a CPT panel of 10,000 points on a logarithmic axis. The driver operations
// each chart sends are counted per chart (lines, polylines, filled polygons, texts, all).

#include <benchmark/benchmark.h>

#include <array>

#include "bench_bitmap.h"
#include "bench_toolkit.h"
#include "chart_scenes.h"
#include "graphics/bitmaps.h"
#include "graphics/charts.h"
#include "graphics/driver.h"
#include "graphics/targets.h"
#include "platform/canvas.h"

namespace {

std::array<long long, graphics::op::highest + 1>& op_counts() {
  static std::array<long long, graphics::op::highest + 1> counts{};
  return counts;
}

// The real screen driver behind a counter of the operations that reach it.
void counting_screen(int& operation) {
  if (operation >= 0 && operation <= graphics::op::highest) ++op_counts()[static_cast<std::size_t>(operation)];
  graphics::ScreenDriver(operation);
}

int chart_target() {
  const int handle = bench::bitmap_target();
  static bool charts = false;
  if (!charts) {
    graphics::ChartsInstall();
    graphics::ChartDefaults();
    charts = true;
  }
  return handle;
}

void report(benchmark::State& state, int handle) {
  const platform::Canvas c = graphics::bitmap_canvas(handle - 1);
  if (platform::canvas_pixel(c, 0, 0) < 0) state.SkipWithError("the bitmap is not there");
  const auto per_chart = [&](long long n) {
    return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations()));
  };
  long long all = 0;
  for (const long long n : op_counts()) all += n;
  state.counters["ops"] = per_chart(all);
  state.counters["lines"] = per_chart(op_counts()[graphics::op::line]);
  state.counters["polylines"] = per_chart(op_counts()[graphics::op::polyline]);
  state.counters["polygons"] = per_chart(op_counts()[graphics::op::polygon_filled]);
  state.counters["shaded"] = per_chart(op_counts()[graphics::op::shaded_polygon]);
  state.counters["texts"] = per_chart(op_counts()[graphics::op::draw_text]);
}

template <typename Draw>
void chart_bench(benchmark::State& state, Draw draw) {
  const int handle = chart_target();
  graphics::driver_seams().screen = counting_screen;
  op_counts().fill(0);
  for (auto _ : state) {
    bench::start_frame(handle);
    draw();
  }
  graphics::driver_seams().screen = nullptr;
  report(state, handle);
}

void BM_ChartLoadAgainstDepth(benchmark::State& state) {
  chart_bench(state, [] { chart_scenes::xy_chart(10, 501); });
  state.SetItemsProcessed(state.iterations() * 10 * 501);
}
BENCHMARK(BM_ChartLoadAgainstDepth)->Unit(benchmark::kMillisecond);

void BM_ChartCptPanel(benchmark::State& state) {
  chart_bench(state, [] { chart_scenes::cpt_panel(10000); });
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ChartCptPanel)->Unit(benchmark::kMillisecond);

}  // namespace
