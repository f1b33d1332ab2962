// Drawing into an 1800 x 900 memory bitmap through the graphics front ends, as the copy of
// a chart does: a polyline of 100,000 points and 1,000 hatched rectangles per frame. Beside
// it, the yardstick: QPainter drawing the same lines (the screen driver's lines and polylines
// of one frame, recorded) with a one-pixel pen into an image of the same size.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench_bitmap.h"
#include "bench_toolkit.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/screen_driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "platform/canvas.h"
#include "painter_lines.h"

namespace {

// Shared by the wave, the polyline call and the item count, so a change here keeps the points per
// second right.
constexpr int kPolylinePoints = 100000;
constexpr int kRectangles = 1000;

// Parallel arrays in the units of the drawing area, not in pixels; point i is (x[i], y[i]).
struct Wave {
  std::vector<float> x, y;
};
// The sines and cosines are worked out at the first call only; later frames draw from the same
// arrays.
const Wave& wave() {
  static const Wave w = [] {
    Wave out;
    out.x.resize(kPolylinePoints);
    out.y.resize(kPolylinePoints);
    for (int i = 0; i < kPolylinePoints; ++i) {
      // Dividing by the count less one makes t reach exactly 1 at the last point, so x runs from 0
      // to 1000.
      const float t = static_cast<float>(i) / static_cast<float>(kPolylinePoints - 1);
      out.x[static_cast<std::size_t>(i)] = 1000.0f * t;
      // The amplitudes add up to 220 at most, so y stays between 30 and 470. The last term makes
      // about 318 ripples, some 314 points each.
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
    // The remainders scatter the corners without random numbers, so each frame is the same: i = 1
    // gives the corner (137, 71) and a size of 33 by 17. The largest x + w is 879 + 119 = 998 and
    // the largest y + h is 439 + 59 = 498.
    const float y = static_cast<float>((i * 71) % 440);
    const float w = 20.0f + static_cast<float>((i * 13) % 100);
    const float h = 10.0f + static_cast<float>((i * 7) % 50);
    // The three cycles of 2, 5 and 4 repeat together after 20 rectangles.
    graphics::IGrFillStyle(1 + (i % 2), 1 + (i % 5), 1 + (i % 4));
    graphics::IGrRectangle(x, y, x + w, y + h);
  }
  // The fill style stays set between calls, so it is put back to keep the last hatch out of later
  // drawing.
  graphics::IGrFillStyle(0);
}

// Reads one pixel after the timed loop, where a negative value means no bitmap; it does not judge
// what was drawn. Handles count from 1 and canvases from 0, hence the handle less one.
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
  // Reported as points per second, not polylines.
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

// ---- the same lines through QPainter ----------------------------------------------------

// One frame's lines as the screen driver is asked for them, in canvas pixels (rows down).
struct RecordedFrame {
  // Each point is joined to the next, unlike the separate pairs of ends below.
  std::vector<platform::Point> polyline;                  // the wave
  std::vector<std::array<platform::Point, 2>> rectangles;  // outlines and hatch lines
};
// Set only while recorded_frame() records. record_then_draw() dereferences it untested, so it must
// be set before the hook goes in and cleared after the hook comes out.
RecordedFrame* g_recording = nullptr;
bool g_in_rectangles = false;

// Stands in for the screen driver during the recording: it notes lines and polylines, then passes
// every operation on, so the bitmap is drawn as usual.
void record_then_draw(int& operation) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  if (operation == graphics::op::line) {
    const std::array<platform::Point, 2> line{platform::Point{p.ix[1], graphics::DeviceRow(p.iy[1])},
                                              platform::Point{p.ix[2], graphics::DeviceRow(p.iy[2])}};
    if (g_in_rectangles) g_recording->rectangles.push_back(line);
  } else if (operation == graphics::op::polyline) {
    const graphics::PolygonPoints& pts = graphics::polygon_points();
    std::vector<platform::Point> points;
    for (int i = 0; i < p.count; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // The points arrive as fractions and are rounded to the nearest pixel before the row is
      // converted.
      points.push_back({static_cast<int>(std::lround(pts.pointX[k])),
                        graphics::DeviceRow(static_cast<int>(std::lround(pts.pointY[k])))});
    }
    if (!g_in_rectangles) {
      // Appended, so a wave that arrives in several calls still becomes one run of points.
      g_recording->polyline.insert(g_recording->polyline.end(), points.begin(), points.end());
    } else {
      // A run of n points gives n - 1 segments, so a closed outline of 5 points gives 4; fewer
      // than two points give none.
      for (std::size_t i = 1; i < points.size(); ++i) {
        g_recording->rectangles.push_back({points[i - 1], points[i]});
      }
    }
  }
  graphics::ScreenDriver(operation);
}

// Records one frame at the first call and keeps it for all the QPainter cases, so they draw the
// very lines the driver was asked for.
const RecordedFrame& recorded_frame() {
  static const RecordedFrame frame = [] {
    RecordedFrame out;
    const int handle = bench::bitmap_target();
    g_recording = &out;
    graphics::driver_seams().screen = record_then_draw;
    bench::start_frame(handle);
    draw_polyline();
    g_in_rectangles = true;
    draw_rectangles();
    g_in_rectangles = false;
    graphics::driver_seams().screen = nullptr;
    g_recording = nullptr;
    return out;
  }();
  return frame;
}

// The recording is made before the loop and so is not timed. A part that is switched off is passed
// as an empty list, which keeps the painter call the same in the three cases.
void qpainter_case(benchmark::State& state, bool polyline, bool rectangles) {
  const RecordedFrame& frame = recorded_frame();
  // No return is needed: after the skip the loop below makes no passes.
  if (frame.polyline.size() < 2 || frame.rectangles.empty()) state.SkipWithError("nothing recorded");
  platform::reference::PainterLines painter(1800, 900);
  // Named constants rather than temporaries: both arms of the choice in the loop are then lvalues
  // of one type, and the recorded points are not copied on each pass.
  const std::vector<platform::Point> no_points;
  const std::vector<std::array<platform::Point, 2>> no_lines;
  for (auto _ : state) {
    painter.draw(polyline ? frame.polyline : no_points, graphics::RgbValue(0, 0, 255),
                 rectangles ? frame.rectangles : no_lines, graphics::RgbValue(200, 0, 0));
  }
  state.counters["lines"] = static_cast<double>(frame.rectangles.size());
}

void BM_QPainterDrawFrame(benchmark::State& state) { qpainter_case(state, true, true); }
BENCHMARK(BM_QPainterDrawFrame)->Unit(benchmark::kMillisecond);
void BM_QPainterDrawPolyline(benchmark::State& state) { qpainter_case(state, true, false); }
BENCHMARK(BM_QPainterDrawPolyline)->Unit(benchmark::kMillisecond);
void BM_QPainterDrawHatchedRectangles(benchmark::State& state) { qpainter_case(state, false, true); }
BENCHMARK(BM_QPainterDrawHatchedRectangles)->Unit(benchmark::kMillisecond);

}  // namespace
