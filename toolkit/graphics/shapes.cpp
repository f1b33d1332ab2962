// Curved and polygonal primitives.

#include "graphics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/state.h"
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
  if (red != nullptr) *red = colour & 0xff;
  if (green != nullptr) *green = (colour >> 8) & 0xff;
  if (blue != nullptr) *blue = (colour >> 16) & 0xff;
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

void ValueSwap(float& a, float& b) { std::swap(a, b); }
void ValueSwap(int& a, int& b) { std::swap(a, b); }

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
  if (!complete) services::ErrorReport(28, state().routineName.trimmed());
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
  for (float a = 0.0f; a < kTwoPi; a += step) angles.push_back(a);
}

}  // namespace graphics
