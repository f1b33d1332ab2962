// Lines, curves and shapes in user units: the front ends.

#include "graphics/primitives.h"

#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "graphics/driver.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "graphics/transforms.h"
#include "services/errors.h"

namespace graphics {
namespace {

void current_point_set(float x, float y) {
  state().currentX = x;
  state().currentY = y;
}

}  // namespace

void IGrPenMove(float x, float y) { current_point_set(x, y); }

void IGrDrawTo(float x, float y) {
  GrLine(state().currentX, state().currentY, x, y, 0);
  current_point_set(x, y);
}

void IGrDrawToRel(float dx, float dy) { IGrDrawTo(state().currentX + dx, state().currentY + dy); }

void IGrSegment(float x1, float y1, float x2, float y2) {
  GrLine(x1, y1, x2, y2, 0);
  current_point_set(x2, y2);
}

void IGrSegments(std::span<const Segment> lines) {
  if (lines.empty()) return;
  if (GrScreenLines(lines)) {
    current_point_set(lines.back().x2, lines.back().y2);
    return;
  }
  for (const Segment& s : lines) IGrSegment(s.x1, s.y1, s.x2, s.y2);
}

void IGrPolylineDraw(const float* x, const float* y, int n) { GrPolyline(3, x, y, n, 0); }

void IGrSmoothCurve(const float* x, const float* y, int n, std::optional<int> m) {
  if (n < 3 || x == nullptr || y == nullptr) return;
  const std::int64_t wanted = m.has_value() ? *m : std::int64_t{10} * n;
  if (wanted < 2) return;
  const int count = wanted > std::numeric_limits<int>::max()
                        ? std::numeric_limits<int>::max()
                        : static_cast<int>(wanted);
  std::vector<float> xs;
  std::vector<float> ys;
  try {
    xs.resize(static_cast<std::size_t>(count));
    ys.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return;  // a point count no memory can hold draws nothing
  }
  SmoothCurvePoints(x, y, n, xs.data(), ys.data(), count);
  GrPolyline(3, xs.data(), ys.data(), count, 0);
}

void IGrDot(float x, float y) {
  current_point_set(x, y);
  float xd = 0.0f, yd = 0.0f;
  GrUserToDevice(x, y, xd, yd);
  if (!GrClipPointInside(xd, yd)) return;  // false for NaN as well
  DriverParameters& p = driver_parameters();
  p.ix[1] = device_int(xd);
  p.iy[1] = device_int(yd);
  GrScreenDispatch(op::set_pixel);
  GrHardcopyDispatch(op::set_pixel);
}

void IGrRectangle(float x1, float y1, float x2, float y2) {
  routine_name_set("IGrRectangle");
  GrRectangleDraw(x1, y1, x2, y2, true);
}

void IGrTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  routine_name_set("IGrTriangle");
  GrTriangleDraw(x1, y1, x2, y2, x3, y3);
}

void IGrTriangleRel(float dx2, float dy2, float dx3, float dy3) {
  routine_name_set("IGrTriangleRel");
  const float x = state().currentX;
  const float y = state().currentY;
  GrTriangleDraw(x, y, x + dx2, y + dy2, x + dx3, y + dy3);
}

void IGrCircle(float x, float y, float r) {
  routine_name_set("IGrCircle");
  GrEllipseDraw(x, y, r, 1.0f, 0.0f);
}

void IGrEllipse(float x, float y, float r, float ratio, std::optional<float> rotation) {
  routine_name_set("IGrEllipse");
  GrEllipseDraw(x, y, r, ratio, rotation.value_or(0.0f));
}

namespace {

// A given 0 closes a filled arc; without a mode, a sector unless the style is empty with a
// density of 3 or more.
int arc_mode(std::optional<int> mode) {
  const GraphicsState& g = state();
  if (mode.has_value()) return *mode == 0 && g.fillStyle != 0 ? 1 : *mode;
  if (g.fillStyle != 0) return 1;
  return g.fillDensity >= 3 ? 0 : 1;
}

}  // namespace

void IGrArc(float x, float y, float r, float start, float sweep, std::optional<float> ratio,
            std::optional<float> rotation, std::optional<int> mode) {
  routine_name_set("IGrArc");
  GrArcDraw(x, y, r, start, sweep, ratio.value_or(1.0f), rotation.value_or(0.0f), arc_mode(mode));
}

void IGrArcRel(float r, float start, float sweep, std::optional<float> ratio,
               std::optional<float> rotation, std::optional<int> mode) {
  routine_name_set("IGrArcRel");
  GrArcDraw(state().currentX, state().currentY, r, start, sweep, ratio.value_or(1.0f),
            rotation.value_or(0.0f), arc_mode(mode));
}

void IGrPolygonSimple(const float* x, const float* y, int n) {
  GraphicsState& g = state();
  if (x == nullptr || y == nullptr || n < 1) return;
  if (n < 3) {
    current_point_set(x[0], y[0]);
    return;
  }
  if (g.fillStyle >= 1 && g.fillStyle <= 4) {
    routine_name_set("IGrPolygonSimple");
    std::vector<int> triangles;
    try {
      triangles.resize(3 * static_cast<std::size_t>(n - 2));
    } catch (const std::bad_alloc&) {
      current_point_set(x[0], y[0]);
      return;
    }
    // Crossing borders leave the triangles of the last attempt, but the polygon is then
    // neither filled nor outlined: the report is how the failure shows.
    const int kept = services::ErrorQuery(1);
    services::ErrorNumberSet(0);
    int count = 0;
    GrPolygonSimpleFill(x, y, n, triangles.data(), count);
    const int reported = services::ErrorQuery(1);
    services::ErrorNumberSet(reported != 0 ? reported : kept);
    if (reported == services::status::kBordersCross) count = 0;
    const int outline = g.fillOutline;
    g.fillOutline = 0;
    for (int k = 0; k < count; ++k) {
      const int a = triangles[static_cast<std::size_t>(3 * k)] - 1;
      const int b = triangles[static_cast<std::size_t>(3 * k + 1)] - 1;
      const int c = triangles[static_cast<std::size_t>(3 * k + 2)] - 1;
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      IGrTriangle(x[a], y[a], x[b], y[b], x[c], y[c]);
    }
    g.fillOutline = outline;
    if (count == 0) {
      current_point_set(x[0], y[0]);
      return;
    }
  }
  if (g.fillOutline == 1 && g.fillStyle <= 2) {
    if (x[n - 1] == x[0] && y[n - 1] == y[0]) {
      GrPolyline(3, x, y, n, 0);
    } else {
      std::vector<float> xs(x, x + n);
      std::vector<float> ys(y, y + n);
      xs.push_back(x[0]);
      ys.push_back(y[0]);
      GrPolyline(3, xs.data(), ys.data(), n + 1, 0);
    }
  }
  current_point_set(x[0], y[0]);
}

void IGrPolygonFilled(const float* x, const float* y, int n) { GrPolygonFill(x, y, n, 0); }

}  // namespace graphics
