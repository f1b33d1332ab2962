// Curved and polygonal primitives.

#include "graphics/shapes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "graphics/driver.h"
#include "graphics/hatch.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "passes.h"
#include "services/errors.h"

namespace graphics {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kThreeHalfPi = 4.7123890f;

}  // namespace

float EllipseAngle(float angle, float a, float b) {
  const float m = std::fmod(angle, kTwoPi);
  const float am = std::fabs(m);
  if (std::fabs(am - kHalfPi) <= 1.175494e-38f) return angle;
  // A flat ellipse (a or b zero) has no parameter angle of its own; the polar angle serves
  // and keeps 0 / 0 out of the points.
  if (a == 0.0f || b == 0.0f) return angle;
  float t = std::atan(std::tan(angle) * a / b);
  if (am >= kThreeHalfPi) {
    t += kTwoPi;
  } else if (am > kHalfPi) {
    t += kPi;
  }
  return t;
}

void EllipsePoint(float xc, float yc, float angle, float rotation, float a, float b, float& px,
                  float& py) {
  const float t = EllipseAngle(angle, a, b);
  const float s = std::sin(t);
  const float c = std::cos(t);
  const float sr = std::sin(rotation);
  const float cr = std::cos(rotation);
  px = xc + a * c * cr - b * s * sr;
  py = yc + a * c * sr + b * s * cr;
}

void ColourUnpack(int colour, int* red, int* green, int* blue) {
  if (red != nullptr) *red = rgb_red(colour);
  if (green != nullptr) *green = rgb_green(colour);
  if (blue != nullptr) *blue = rgb_blue(colour);
}

void ArcAngles(float start, float sweep, float& a1, float& a2) {
  constexpr float kRadians = kPi / 180.0f;
  a1 = std::fmod(start, 360.0f) * kRadians;
  a2 = std::fmod(start + sweep, 360.0f) * kRadians;
}

float QuadraticBlend(std::span<const float> values, float control, int i, float t) {
  const float vi = values[static_cast<std::size_t>(i - 1)];
  const float vi2 = values[static_cast<std::size_t>(i + 1)];
  return (vi + (control - vi) * t) * (1.0f - t) + (control + (vi2 - control) * t) * t;
}

void SmoothCurvePoints(const float* x_in, const float* y_in, int n, float* xs, float* ys,
                       std::optional<int> m_given) {
  if (n < 3 || x_in == nullptr || y_in == nullptr || xs == nullptr || ys == nullptr) return;
  const int m = m_given.has_value() ? *m_given : 10 * n;
  if (m < 1) return;
  const std::span<const float> x(x_in, static_cast<std::size_t>(n));
  const std::span<const float> y(y_in, static_cast<std::size_t>(n));
  xs[0] = x[0];
  ys[0] = y[0];
  const float L = static_cast<float>(m) / static_cast<float>(n - 1);
  // Control point of the parabola through v(k), v(k + 1), v(k + 2).
  auto control = [](std::span<const float> v, int k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    return 2.0f * v[i + 1] - (v[i] + v[i + 2]) / 2.0f;
  };
  auto blend = [&](std::span<const float> v, int k, float u, float t) {
    if (k == 1) return QuadraticBlend(v, control(v, 1), 1, t);
    if (k == n - 1) return QuadraticBlend(v, control(v, n - 2), n - 2, t + 0.5f);
    return u * QuadraticBlend(v, control(v, k), k, t) +
           (1.0f - u) * QuadraticBlend(v, control(v, k - 1), k - 1, t + 0.5f);
  };
  for (int i = 2; i <= m - 1; ++i) {
    const int k = static_cast<int>(static_cast<long long>(i - 1) * (n - 1) / m) + 1;
    const float u = static_cast<float>(std::fmod(static_cast<double>(i - 1) + 1e-7,
                                                 static_cast<double>(L))) /
                    L;
    const float t = u / 2.0f;
    xs[static_cast<std::size_t>(i - 1)] = blend(x, k, u, t);
    ys[static_cast<std::size_t>(i - 1)] = blend(y, k, u, t);
  }
  xs[static_cast<std::size_t>(m - 1)] = x[static_cast<std::size_t>(n - 1)];
  ys[static_cast<std::size_t>(m - 1)] = y[static_cast<std::size_t>(n - 1)];
}

// ---- triangulation ----------------------------------------------------------------------

namespace {

constexpr int kUntested = 0;
constexpr int kReflex = -1;
constexpr int kRemoved = -2;

struct Polygon {
  std::span<const float> x, y;
  int n;
  float px(int i) const { return x[static_cast<std::size_t>(i - 1)]; }
  float py(int i) const { return y[static_cast<std::size_t>(i - 1)]; }
  bool same(int i, int j) const { return px(i) == px(j) && py(i) == py(j); }
  int next(int i) const { return i == n ? 1 : i + 1; }
  int prev(int i) const { return i == 1 ? n : i - 1; }
  // Cross product of (b - a) and (c - b): the turn a, b, c.
  float turn(int a, int b, int c) const {
    return (px(b) - px(a)) * (py(c) - py(b)) - (py(b) - py(a)) * (px(c) - px(b));
  }
};

// The line from a through p separates b and c strictly.
bool separates(const Polygon& g, int a, int p, int b, int c) {
  const float dx = g.px(p) - g.px(a);
  const float dy = g.py(p) - g.py(a);
  const float sb = dx * (g.py(b) - g.py(a)) - dy * (g.px(b) - g.px(a));
  const float sc = dx * (g.py(c) - g.py(a)) - dy * (g.px(c) - g.px(a));
  return (sb < 0.0f && sc > 0.0f) || (sb > 0.0f && sc < 0.0f);
}

// p lies exactly on an axis-parallel edge a-b, within the edge's span.
bool on_axis_edge(const Polygon& g, int a, int b, int p) {
  const float x = g.px(p);
  const float y = g.py(p);
  if (g.px(a) == g.px(b) && x == g.px(a)) {
    return y >= std::min(g.py(a), g.py(b)) && y <= std::max(g.py(a), g.py(b));
  }
  if (g.py(a) == g.py(b) && y == g.py(a)) {
    return x >= std::min(g.px(a), g.px(b)) && x <= std::max(g.px(a), g.px(b));
  }
  return false;
}

// First vertex from after j up to before u that lies inside the ear u, t, j; 0 when none.
int ear_blocker(const Polygon& g, int u, int t, int j) {
  constexpr float kEps = 1.1920929e-7f;
  const float x1 = std::min({g.px(u), g.px(t), g.px(j)});
  const float x2 = std::max({g.px(u), g.px(t), g.px(j)});
  const float y1 = std::min({g.py(u), g.py(t), g.py(j)});
  const float y2 = std::max({g.py(u), g.py(t), g.py(j)});
  const float bx1 = x1 - kEps * std::fabs(x1);
  const float bx2 = x2 + kEps * std::fabs(x2);
  const float by1 = y1 - kEps * std::fabs(y1);
  const float by2 = y2 + kEps * std::fabs(y2);
  for (int i = g.next(j); i != u; i = g.next(i)) {
    const float x = g.px(i);
    const float y = g.py(i);
    if (!(x > bx1 && x < bx2 && y > by1 && y < by2)) continue;
    if (on_axis_edge(g, u, t, i) || on_axis_edge(g, t, j, i) || on_axis_edge(g, j, u, i)) {
      return i;
    }
    if (separates(g, u, i, t, j) && separates(g, t, i, j, u) && separates(g, j, i, u, t)) {
      return i;
    }
  }
  return 0;
}

// One attempt from the start vertex; true when the walk came round complete.
bool ear_walk(const Polygon& g, int start, std::vector<int>& state, std::vector<int>& triangles) {
  const int n = g.n;
  std::fill(state.begin(), state.end(), kUntested);
  triangles.clear();
  int forward = g.next(start);
  while (forward != start && g.same(forward, start)) forward = g.next(forward);
  if (forward == start) return true;  // every vertex at one position: nothing to fill
  int backward = g.prev(start);
  while (backward != start && g.same(backward, start)) backward = g.prev(backward);
  const bool reference_negative =
      ((g.px(start) - g.px(backward)) * (g.py(forward) - g.py(start)) -
       (g.py(start) - g.py(backward)) * (g.px(forward) - g.px(start))) < 0.0f;

  auto st = [&](int i) -> int& { return state[static_cast<std::size_t>(i)]; };
  int u = start;
  int t = forward;
  int misses = 0;
  for (;;) {
    // The vertex after t still in the polygon; copies of t's position drop out on the way.
    int j = g.next(t);
    int walked = 0;
    while (j != u && j != t && (st(j) == kRemoved || g.same(j, t))) {
      st(j) = kRemoved;
      j = g.next(j);
      if (++walked > n) break;
    }
    if (j == u || j == t) return true;
    bool ear = false;
    const int s = st(t);
    if (s == kUntested || (s > 0 && st(s) == kRemoved)) {
      const bool convex = (g.turn(u, t, j) < 0.0f) == reference_negative;
      if (!convex) {
        st(t) = kReflex;
      } else {
        const int blocker = ear_blocker(g, u, t, j);
        if (blocker != 0) {
          st(t) = blocker;
        } else {
          ear = true;
        }
      }
    }
    if (ear) {
      triangles.push_back(u);
      triangles.push_back(t);
      triangles.push_back(j);
      st(t) = kRemoved;
      st(u) = kUntested;
      st(j) = kUntested;
      t = j;
      misses = 0;
    } else {
      u = t;
      t = j;
      if (++misses >= n) return false;
    }
  }
}

}  // namespace

bool triangulate_simple_polygon(std::span<const float> x, std::span<const float> y, int n,
                                std::vector<int>& triangles) {
  triangles.clear();
  if (n < 3 || x.size() < static_cast<std::size_t>(n) || y.size() < static_cast<std::size_t>(n)) {
    return true;
  }
  const Polygon g{x, y, n};
  int first = 1;
  for (int i = 2; i <= n; ++i) {
    if (g.py(i) > g.py(first)) first = i;
  }
  std::vector<int> state(static_cast<std::size_t>(n) + 1, kUntested);
  int start = first;
  do {
    if (ear_walk(g, start, state, triangles)) return true;
    start = g.next(start);
  } while (start != first);
  return ear_walk(g, first, state, triangles);
}

void GrPolygonSimpleFill(const float* x, const float* y, int n, int* triangles,
                         int& triangleCount) {
  triangleCount = 0;
  if (n < 3 || x == nullptr || y == nullptr || triangles == nullptr) return;
  std::vector<int> found;
  const bool complete = triangulate_simple_polygon(
      std::span<const float>(x, static_cast<std::size_t>(n)),
      std::span<const float>(y, static_cast<std::size_t>(n)), n, found);
  const std::size_t room = static_cast<std::size_t>(3) * static_cast<std::size_t>(n - 2);
  const std::size_t count = std::min(found.size(), room) / 3;
  std::copy(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(3 * count), triangles);
  triangleCount = static_cast<int>(count);
  if (!complete) services::ErrorReport(services::status::kBordersCross, state().routineName.trimmed());
}

int curve_step_divisor(float radius_x, int device_width) {
  // Radii beyond any screen are held at a size whose point count memory can take; their
  // visible stretch is straight to the pixel long before this.
  constexpr long long kLargestK = 100000;
  long long rx = 0;
  if (radius_x >= 1.0f) {
    rx = radius_x < 2.0e9f ? static_cast<long long>(radius_x) : 2000000000LL;
  }
  long long k = device_width > 0 ? rx * 175 / device_width : kLargestK;
  k = std::min(k, kLargestK);
  return static_cast<int>(k) + 25;
}

void full_ellipse_angles(int divisor, std::vector<float>& angles) {
  angles.clear();
  const float step = kPi / static_cast<float>(divisor);
  angles.reserve(static_cast<std::size_t>(divisor) * 2 + 2);
  for (int i = 0;; ++i) {
    const float a = static_cast<float>(i) * step;
    if (!(a < kTwoPi)) break;
    angles.push_back(a);
  }
}

// ---- shape back ends ---------------------------------------------------------------------

namespace {

constexpr float kDegrees = 0.017453292f;

void report(int status) { services::ErrorReport(status, state().routineName.trimmed()); }

// Coordinates held in place up to a quadrilateral closed and a little more, on the heap
// beyond: most shapes are markers, drawn by the thousand, whose points then cost no allocation.
class Coordinates {
 public:
  void reserve(std::size_t n) {
    if (n > kInPlace) heap_.reserve(n);
  }
  void push_back(float v) {
    if (size_ < kInPlace && heap_.empty()) {
      in_place_[size_++] = v;
      return;
    }
    push_to_heap(v);
  }
  std::size_t size() const { return size_; }
  float* data() { return heap_.empty() ? in_place_.data() : heap_.data(); }
  const float* data() const { return heap_.empty() ? in_place_.data() : heap_.data(); }
  float operator[](std::size_t i) const { return data()[i]; }
  float front() const { return data()[0]; }

 private:
  [[gnu::noinline]] void push_to_heap(float v) {
    if (heap_.empty()) heap_.assign(in_place_.begin(), in_place_.begin() + static_cast<std::ptrdiff_t>(size_));
    heap_.push_back(v);
    ++size_;
  }

  static constexpr std::size_t kInPlace = 8;
  std::array<float, kInPlace> in_place_;  // the first size_ hold coordinates
  std::vector<float> heap_;
  std::size_t size_ = 0;
};

// A list of device points with its bounding box.
struct DevicePoints {
  Coordinates x, y;
  float xmin = 0.0f, ymin = 0.0f, xmax = 0.0f, ymax = 0.0f;
  bool finite = true;
  void add(float px, float py) {
    if (!std::isfinite(px) || !std::isfinite(py)) finite = false;
    x.push_back(px);
    y.push_back(py);
  }
  // Bounding box of the first n points.
  void box(std::size_t n) {
    n = std::min(n, x.size());
    if (n == 0) return;
    xmin = xmax = x[0];
    ymin = ymax = y[0];
    for (std::size_t i = 1; i < n; ++i) {
      xmin = std::min(xmin, x[i]);
      xmax = std::max(xmax, x[i]);
      ymin = std::min(ymin, y[i]);
      ymax = std::max(ymax, y[i]);
    }
  }
  bool meets_viewport() const {
    const GraphicsState& g = state();
    return xmin <= g.viewX2 && g.viewX1 <= xmax && ymin <= g.viewY2 && g.viewY1 <= ymax;
  }
  int count() const { return static_cast<int>(x.size()); }
};

// The fill of a pass after operation 41: the device's own operation, software lines or the
// outline points as a polygon; then operation 42 on the hardcopy pass.
template <class Own>
void fill_pass(int pass, const DevicePoints& outline, int points, Own own) {
  const GraphicsState& g = state();
  const DriverParameters& p = driver_parameters();
  const int style = g.fillStyle;
  const bool solid = style == 3 || style == 4;
  if (style == 1 || style == 2 || (solid && (p.fillRoute == 1 || p.fillRoute == 2))) {
    HatchFill(pass, outline.x.data(), outline.y.data(), outline.xmin, outline.ymin, outline.xmax,
              outline.ymax, points);
  } else if (solid && p.fillRoute == 0) {
    own();
  } else if (solid && p.fillRoute == 3) {
    GrPolygonPointsFill(pass, outline.x.data(), outline.y.data(), points);
  }
  if (pass == 2) pass_send(pass, op::end_fill);
}

bool outlined() {
  const GraphicsState& g = state();
  return g.fillStyle < 3 && g.fillOutline == 1;
}

// The hatch of a parallelogram that follows its slanted sides (P1..P4 in pts): lines
// parallel to the slanted sides, and for style 2 also lines parallel to the axis sides,
// spaced as the ordinary hatch.
void slanted_hatch(int pass, const DevicePoints& pts, bool vertical_sides) {
  const GraphicsState& g = state();
  const DriverParameters& p = driver_parameters();
  HatchSpacingInputs in;
  in.fill_style = g.fillStyle;
  in.fill_route = p.fillRoute;
  in.plot_mode = g.plotMode;
  in.device_width = g.deviceWidth;
  in.device_height = g.deviceHeight;
  in.rotated_max_x = g.rotatedMaxX;
  in.rotated_max_y = g.rotatedMaxY;
  in.hatch_spacing = p.hatchSpacing;
  const HatchSpacingRecord h = hatch_spacing(pass, g.fillDensity, in);
  const float inset = pass == 1 && g.plotMode != 0 ? 1.0f : 0.0f;
  const float p1x = pts.x[0], p1y = pts.y[0], p2x = pts.x[1], p2y = pts.y[1];
  const float p3x = pts.x[2], p3y = pts.y[2], p4x = pts.x[3], p4y = pts.y[3];
  // At most a million lines, whatever the spacing.
  constexpr int kLineCap = 1000000;
  const auto across = [](float a, float b, float t) { return a + (b - a) * t; };
  if (vertical_sides) {
    const float sy = std::max(h.spacing_y, 1.0f);
    float y = std::floor(p1y / static_cast<float>(std::max(h.step_y, 1))) * static_cast<float>(std::max(h.step_y, 1)) + sy;
    for (int k = 0; y <= p4y && k < kLineCap; ++k, y += sy) {
      GrLine(p1x + inset, y, p2x - inset, y + (p3y - p4y), 1);
    }
    if (g.fillStyle == 2) {
      const float sx = std::max(h.spacing_x, 1.0f);
      float x = std::max(std::floor(p1x / static_cast<float>(std::max(h.step_x, 1))) * static_cast<float>(std::max(h.step_x, 1)) + sx, p1x);
      for (int k = 0; x <= p3x && k < kLineCap; ++k, x += sx) {
        const float t = p3x != p1x ? (x - p1x) / (p3x - p1x) : 0.0f;
        GrLine(x, across(p1y, p2y, t) + inset, x, across(p4y, p3y, t) - inset, 1);
      }
    }
  } else {
    const float sx = std::max(h.spacing_x, 1.0f);
    float x = std::floor(p1x / static_cast<float>(std::max(h.step_x, 1))) * static_cast<float>(std::max(h.step_x, 1)) + sx;
    for (int k = 0; x <= p2x && k < kLineCap; ++k, x += sx) {
      GrLine(x, p1y + inset, x + (p3x - p2x), p4y - inset, 1);
    }
    if (g.fillStyle == 2) {
      const float sy = std::max(h.spacing_y, 1.0f);
      float y = std::max(std::floor(p1y / static_cast<float>(std::max(h.step_y, 1))) * static_cast<float>(std::max(h.step_y, 1)) + sy, p1y);
      for (int k = 0; y <= p3y && k < kLineCap; ++k, y += sy) {
        const float t = p3y != p1y ? (y - p1y) / (p3y - p1y) : 0.0f;
        GrLine(across(p1x, p4x, t) + inset, y, across(p2x, p3x, t) - inset, y, 1);
      }
    }
  }
}

// Device radii of a circle of radius r (user x units) with the height ratio, for the pass.
void device_radii(int pass, float r, float ratio, float& rx, float& ry) {
  const GraphicsState& g = state();
  const float aspect = pass == 1 ? g.deviceAspect : driver_parameters().hardcopyAspect;
  const float second = ratio * r * g.rotatedViewHeight / g.sizeUserWidth * aspect;
  if (state().rotation == 90 || state().rotation == 270) {
    ry = r * g.viewHeight / g.userWidth;
    rx = second;
  } else {
    rx = r * g.viewWidth / g.userWidth;
    ry = second;
  }
}

float angle_step(float rx) {
  return kPi / static_cast<float>(curve_step_divisor(rx, state().deviceWidth));
}

struct Ellipse {
  float cx = 0.0f, cy = 0.0f, rx = 0.0f, ry = 0.0f;
  float rotation = 0.0f;  // degrees as passed
  float ratio = 1.0f;
};

void ellipse_parameters(const Ellipse& e) {
  DriverParameters& p = driver_parameters();
  p.shapeKind = 1;
  p.ix[1] = device_int(e.cx);
  p.iy[1] = device_int(e.cy);
  p.ix[2] = device_int(e.rx);
  p.iy[2] = device_int(e.ry);
  p.x[1] = e.cx;
  p.y[1] = e.cy;
  p.x[2] = e.rx;
  p.y[2] = e.ry;
  p.x[5] = e.rotation;
  p.x[6] = e.ratio;
  p.y[5] = e.rotation * kDegrees;
}

// The n points of a full ellipse and the closing copy of the first.
// The terms EllipsePoint adds to the centre, for every angle of a full ellipse. Markers draw
// one circle after another of the same radii, so the last set is kept and only the centre
// changes (the sums are the same operations in the same order: the same points).
struct EllipseTerms {
  std::uint32_t key[4] = {};  // divisor, rotation, rx, ry (bit patterns: -0 and NaN told apart)
  bool valid = false;
  std::vector<std::array<float, 4>> terms;  // a c cr, b s sr, a c sr, b s cr
};

const std::vector<std::array<float, 4>>& ellipse_terms(int divisor, float rotation, float a, float b) {
  thread_local EllipseTerms cache;
  const std::uint32_t key[4] = {static_cast<std::uint32_t>(divisor), std::bit_cast<std::uint32_t>(rotation),
                                std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)};
  if (cache.valid && std::equal(key, key + 4, cache.key)) return cache.terms;
  std::vector<float> angles;
  full_ellipse_angles(divisor, angles);
  cache.terms.clear();
  cache.terms.reserve(angles.size());
  const float sr = std::sin(rotation);
  const float cr = std::cos(rotation);
  for (float angle : angles) {
    const float t = EllipseAngle(angle, a, b);
    const float s = std::sin(t);
    const float c = std::cos(t);
    cache.terms.push_back({a * c * cr, b * s * sr, a * c * sr, b * s * cr});
  }
  std::copy(key, key + 4, cache.key);
  cache.valid = true;
  return cache.terms;
}

DevicePoints ellipse_points(const Ellipse& e) {
  DevicePoints pts;
  const int divisor = curve_step_divisor(e.rx, state().deviceWidth);
  const float rotation = e.rotation * kDegrees;
  const auto& terms = ellipse_terms(divisor, rotation, e.rx, e.ry);
  pts.x.reserve(terms.size() + 1);
  pts.y.reserve(terms.size() + 1);
  // As EllipsePoint: (xc + a c cr) - b s sr, (yc + a c sr) + b s cr.
  for (const auto& t : terms) pts.add(e.cx + t[0] - t[1], e.cy + t[2] + t[3]);
  pts.box(pts.x.size());
  pts.add(pts.x.front(), pts.y.front());
  return pts;
}

}  // namespace

void GrPolygonPointsFill(int pass, const float* xs, const float* ys, int n) {
  if (n < 1 || xs == nullptr || ys == nullptr) return;
  PolygonPoints& pts = polygon_points();
  pts.allocate(n);
  std::copy_n(xs, n, pts.pointX.begin());
  std::copy_n(ys, n, pts.pointY.begin());
  driver_parameters().count = n;
  pass_send(pass, op::polygon_filled);
}

void GrEllipseDraw(float x, float y, float r, float ratio, float rotation) {
  if (r <= 0.0f || ratio <= 0.0f) {
    report(services::status::kBadRadius);
    return;
  }
  Ellipse e;
  GrUserToDevice(x, y, e.cx, e.cy);
  e.rotation = rotation;
  e.ratio = ratio;
  bool checked = false;
  bool drawn = true;
  two_passes([&](int pass) {
    device_radii(pass, r, ratio, e.rx, e.ry);
    DevicePoints pts = ellipse_points(e);
    if (!checked) {
      checked = true;
      drawn = pts.finite && std::isfinite(e.rx) && std::isfinite(e.ry) && pts.meets_viewport();
    }
    if (!drawn || !pts.finite) return;
    const int n = pts.count() - 1;
    DriverParameters& p = driver_parameters();
    ellipse_parameters(e);
    p.fillRoute = 0;
    pass_send(pass, op::prepare_fill);
    fill_pass(pass, pts, n, [&] {
      ellipse_parameters(e);
      pass_send(pass, op::ellipse_filled);
    });
    if (outlined()) {
      ellipse_parameters(e);
      p.value = 0;
      pass_send(pass, op::ellipse_outline);
      if (p.value != 0) GrPolyline(pass, pts.x.data(), pts.y.data(), n + 1, 1);
    }
  });
  IGrPenMove(x, y);
}

void GrArcDraw(float x, float y, float r, float start, float sweep, float ratio, float rotation,
               int mode) {
  if (r <= 0.0f || sweep == 0.0f || ratio <= 0.0f) {
    report(services::status::kBadRadius);
    return;
  }
  Ellipse e;
  GrUserToDevice(x, y, e.cx, e.cy);
  e.rotation = rotation;
  e.ratio = ratio;
  float a1 = 0.0f;
  float a2 = 0.0f;
  ArcAngles(static_cast<float>(state().rotation) + start, sweep, a1, a2);
  if (sweep < 0.0f) std::swap(a1, a2);
  // Sweeps of more than two turns draw nothing the last two turns do not.
  float span = std::fabs(sweep) * kDegrees;
  if (span > 2.0f * kTwoPi) span = std::fmod(span, kTwoPi) + kTwoPi;
  const float turn = rotation * kDegrees;
  bool checked = false;
  bool drawn = true;
  two_passes([&](int pass) {
    device_radii(pass, r, ratio, e.rx, e.ry);
    float p1x = 0.0f, p1y = 0.0f, p2x = 0.0f, p2y = 0.0f;
    EllipsePoint(e.cx, e.cy, a1, turn, e.rx, e.ry, p1x, p1y);
    EllipsePoint(e.cx, e.cy, a2, turn, e.rx, e.ry, p2x, p2y);
    // Curve points, then P2, the centre (open arcs and pies) and the closing P1.
    DevicePoints pts;
    const float step = angle_step(e.rx);
    // Point counts beyond memory's reach cannot come from a finite step; the divisor is held.
    for (int i = 0;; ++i) {
      const float offset = static_cast<float>(i) * step;
      if (!(offset < span)) break;
      float px = 0.0f, py = 0.0f;
      EllipsePoint(e.cx, e.cy, a1 + offset, turn, e.rx, e.ry, px, py);
      pts.add(px, py);
    }
    const int m = pts.count();
    pts.add(p2x, p2y);
    if (mode != 2) pts.add(e.cx, e.cy);
    const int figure = pts.count();
    pts.box(static_cast<std::size_t>(figure));
    pts.add(p1x, p1y);
    if (!checked) {
      checked = true;
      drawn = pts.finite && pts.meets_viewport();
    }
    if (!drawn || !pts.finite) return;
    DriverParameters& p = driver_parameters();
    const auto parameters = [&] {
      ellipse_parameters(e);
      p.shapeKind = 5;
      p.x[3] = a1;
      p.y[3] = a2;
      p.x[4] = a1 / kDegrees;
      p.y[4] = std::fabs(sweep);
      p.count = std::max(mode, 1);
    };
    parameters();
    p.fillRoute = 0;
    pass_send(pass, op::prepare_fill);
    fill_pass(pass, pts, figure, [&] {
      parameters();
      pass_send(pass, op::arc_filled);
    });
    if (!outlined()) return;
    int answer = 2;
    const auto& text = p.capabilityText[pass];
    if (text[27] == '1') {
      parameters();
      p.count = mode;
      p.value = 0;
      pass_send(pass, op::arc_outline);
      answer = p.value;
    }
    if (answer == 1) {
      if (mode == 1) {
        GrLine(p2x, p2y, e.cx, e.cy, 1);
        GrLine(e.cx, e.cy, p1x, p1y, 1);
      } else if (mode == 2) {
        GrLine(p2x, p2y, p1x, p1y, 1);
      }
    } else if (answer != 0) {
      // Open: the curve and P2; pie and chord: the whole closed list.
      GrPolyline(pass, pts.x.data(), pts.y.data(), mode == 0 ? m + 1 : pts.count(), 1);
    }
  });
  IGrPenMove(x, y);
}

void GrRectangleDraw(float x1, float y1, float x2, float y2, bool report_flat) {
  if (x1 == x2 || y1 == y2) {
    if (report_flat) report(services::status::kFlatShape);
    return;
  }
  float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
  GrUserToDevice(x1, y1, ax, ay);
  GrUserToDevice(x2, y2, bx, by);
  const float xmin = std::min(ax, bx), xmax = std::max(ax, bx);
  const float ymin = std::min(ay, by), ymax = std::max(ay, by);
  const GraphicsState& g = state();
  const bool finite = std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) &&
                      std::isfinite(by);
  const int ixmin = device_int(xmin), ixmax = device_int(xmax);
  const int iymin = device_int(ymin), iymax = device_int(ymax);
  if (finite && ixmin <= g.pixelViewX2 && g.pixelViewX1 <= ixmax && iymin <= g.pixelViewY2 &&
      g.pixelViewY1 <= iymax) {
    DevicePoints pts;
    pts.add(xmin, ymin);
    pts.add(xmax, ymin);
    pts.add(xmax, ymax);
    pts.add(xmin, ymax);
    pts.box(4);
    pts.add(xmin, ymin);
    two_passes([&](int pass) {
      DriverParameters& p = driver_parameters();
      const auto parameters = [&] {
        p.shapeKind = 3;
        p.ix[1] = std::clamp(ixmin, g.pixelViewX1, g.pixelViewX2);
        p.iy[1] = std::clamp(iymin, g.pixelViewY1, g.pixelViewY2);
        p.ix[2] = std::clamp(ixmax, g.pixelViewX1, g.pixelViewX2);
        p.iy[2] = std::clamp(iymax, g.pixelViewY1, g.pixelViewY2);
        p.x[1] = xmin;
        p.y[1] = ymin;
        p.x[2] = xmax;
        p.y[2] = ymax;
      };
      parameters();
      p.fillRoute = 0;
      pass_send(pass, op::prepare_fill);
      fill_pass(pass, pts, 4, [&] {
        parameters();
        pass_send(pass, op::rectangle_filled);
      });
      if (outlined()) GrPolyline(pass, pts.x.data(), pts.y.data(), 5, 1);
    });
  }
  IGrPenMove(x1, y1);
}

void GrTriangleDraw(float x1, float y1, float x2, float y2, float x3, float y3) {
  if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3)) {
    if (state().fillOutline == 1) report(services::status::kFlatShape);
    return;
  }
  float vx[3] = {0, 0, 0};
  float vy[3] = {0, 0, 0};
  const DeviceTransform t = device_transform();
  t.apply(x1, y1, vx[0], vy[0]);
  t.apply(x2, y2, vx[1], vy[1]);
  t.apply(x3, y3, vx[2], vy[2]);
  const auto order = [&](int a, int b) {
    if (vy[b] < vy[a]) {
      std::swap(vx[a], vx[b]);
      std::swap(vy[a], vy[b]);
    }
  };
  order(0, 1);
  order(0, 2);
  order(1, 2);
  DevicePoints pts;
  for (int i = 0; i < 3; ++i) pts.add(vx[i], vy[i]);
  pts.box(3);
  pts.add(vx[0], vy[0]);
  if (pts.finite && pts.meets_viewport()) {
    two_passes([&](int pass) {
      DriverParameters& p = driver_parameters();
      p.shapeKind = 4;
      p.fillRoute = 0;
      pass_send(pass, op::prepare_fill);
      fill_pass(pass, pts, 3, [&] {
        p.shapeKind = 4;
        if (pass == 1) {
          for (int i = 1; i <= 3; ++i) {
            p.ix[i] = device_int(vx[i - 1]);
            p.iy[i] = device_int(vy[i - 1]);
          }
        } else {
          PolygonPoints& shared_points = polygon_points();
          shared_points.allocate(3);
          std::copy_n(vx, 3, shared_points.pointX.begin());
          std::copy_n(vy, 3, shared_points.pointY.begin());
        }
        pass_send(pass, op::triangle_filled);
      });
      if (outlined()) GrPolyline(pass, pts.x.data(), pts.y.data(), 4, 1);
    });
  }
  IGrPenMove(x1, y1);
}

// A parallelogram with two sides parallel to an axis: axis 1 the sides at x1 and x2 are
// vertical, of lengths h1 and h2; axis 2 the sides at y1 and y2 are horizontal.
void GrParallelDraw(float& x1, float& y1, float& x2, float& y2, float h1, float h2, int axis,
                    int flags) {
  if ((axis == 1 && x2 < x1) || (axis == 2 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (!(h1 > 0.0f) || !(h2 > 0.0f)) {
    report(services::status::kBadParallelogramSide);
    return;
  }
  if ((axis == 1 && x1 == x2) || (axis != 1 && y1 == y2)) {
    report(services::status::kFlatShape);
    return;
  }
  float c[4][2] = {};
  GrUserToDevice(x1, y1, c[0][0], c[0][1]);
  GrUserToDevice(x2, y2, c[2][0], c[2][1]);
  if (axis == 1) {
    GrUserToDevice(x2, y2 - h2, c[1][0], c[1][1]);
    GrUserToDevice(x1, y1 + h1, c[3][0], c[3][1]);
  } else {
    GrUserToDevice(x1 + h1, y1, c[1][0], c[1][1]);
    GrUserToDevice(x2 - h2, y2, c[3][0], c[3][1]);
  }
  DevicePoints pts;
  for (const auto& corner : c) pts.add(corner[0], corner[1]);
  pts.box(4);
  pts.add(c[0][0], c[0][1]);
  const GraphicsState& g = state();
  if (pts.finite && pts.meets_viewport()) {
    two_passes([&](int pass) {
      DriverParameters& p = driver_parameters();
      p.shapeKind = 2;
      p.count = 4;
      p.value = axis;
      p.fillRoute = 0;
      pass_send(pass, op::prepare_fill);
      const int style = g.fillStyle;
      if ((style == 1 || style == 2) && (flags & 1) == 0 &&
          (g.fillDirection == 1 || g.fillDirection == 2)) {
        slanted_hatch(pass, pts, axis == 1);
        if (pass == 2) pass_send(pass, op::end_fill);
      } else {
        fill_pass(pass, pts, 4, [&] {
          PolygonPoints& shared = polygon_points();
          shared.allocate(4);
          for (int i = 1; i <= 4; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            p.ix[i] = device_int(pts.x[k]);
            p.iy[i] = device_int(pts.y[k]);
            shared.pointX[k] = pts.x[k];
            shared.pointY[k] = pts.y[k];
          }
          pass_send(pass, op::quadrilateral_filled);
        });
      }
      if (outlined()) GrPolyline(pass, pts.x.data(), pts.y.data(), 5, 1);
    });
  }
  IGrPenMove(x1, y1);
}

}  // namespace graphics
