// Plane geometry of the graphics layer: segment distance, segment intersection and the
// point-in-polygon test, on single precision points.

#include "graphics/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace graphics {

float PointSegmentDistance(float x1, float y1, float x2, float y2, float px, float py,
                           int infiniteLine) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const auto perpendicular = [&] {
    const float length_squared = dx * dx + dy * dy;
    // Reciprocal square root refined by one Newton step.
    float inv = 1.0f / std::sqrt(length_squared);
    inv = inv * (1.5f - 0.5f * length_squared * inv * inv);
    return std::fabs((x1 - px) * dy - (y1 - py) * dx) * inv;
  };
  const bool strictly_inside = px > std::fmin(x1, x2) && px < std::fmax(x1, x2) &&
                               py > std::fmin(y1, y2) && py < std::fmax(y1, y2);
  if (strictly_inside || infiniteLine != 0) return perpendicular();

  const bool vertical = std::fabs(dx) < 1e-30f;
  const bool horizontal = std::fabs(dy) < 1e-30f;
  if (vertical && horizontal) return -1.0f;
  bool beyond = false;
  if (vertical) {
    beyond = py < std::fmin(y1, y2) || py > std::fmax(y1, y2);
  } else if (horizontal) {
    beyond = px < std::fmin(x1, x2) || px > std::fmax(x1, x2);
  } else {
    // Beyond an end: on the far side of the perpendicular through that end.
    const float along1 = (px - x1) * dx + (py - y1) * dy;
    const float along2 = (px - x2) * dx + (py - y2) * dy;
    beyond = along1 < 0.0f || along2 > 0.0f;
  }
  if (beyond) {
    return std::fmin(std::hypot(px - x1, py - y1), std::hypot(px - x2, py - y2));
  }
  return perpendicular();
}

void SegmentIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4, float& xi, float& yi, int& code) {
  // Worked in double precision: in single precision the rounding of the intersection alone
  // can exceed the 1e-7 tolerance, so a line through a segment's end would miss it.
  const double ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
  const double bx1 = x3, by1 = y3, bx2 = x4, by2 = y4;
  const double a1 = ay1 - ay2;
  const double c1 = ay2 * ax1 - ay1 * ax2;
  const double a2 = by1 - by2;
  const double c2 = by2 * bx1 - by1 * bx2;
  const double d = a2 * (ax2 - ax1) - a1 * (bx2 - bx1);
  if (std::fabs(d) <= (std::fabs(a2 * (ax2 - ax1)) + std::fabs(a1 * (bx2 - bx1))) / 2e6) {
    xi = 0.0f;
    yi = 0.0f;
    const double limit = (std::fabs((ax2 - ax1) * c2) + std::fabs((bx2 - bx1) * c1)) / 2e6;
    const bool distinct = std::fabs((bx2 - bx1) * c1 - (ax2 - ax1) * c2) > limit ||
                          std::fabs(a1 * c2 - a2 * c1) > limit;
    code = distinct ? 1 : 0;
    return;
  }
  const double x = ((bx2 - bx1) * c1 - (ax2 - ax1) * c2) / d;
  const double y = (a1 * c2 - a2 * c1) / d;
  const auto on = [&](double px1, double py1, double px2, double py2) {
    const double tx = std::fmax(std::fabs(px1), std::fabs(px2)) / 1e7;
    const double ty = std::fmax(std::fabs(py1), std::fabs(py2)) / 1e7;
    return x >= std::fmin(px1, px2) - tx && x <= std::fmax(px1, px2) + tx &&
           y >= std::fmin(py1, py2) - ty && y <= std::fmax(py1, py2) + ty;
  };
  code = 2 + (on(ax1, ay1, ax2, ay2) ? 1 : 0) + (on(bx1, by1, bx2, by2) ? 2 : 0);
  xi = static_cast<float>(x);
  yi = static_cast<float>(y);
}

namespace {

// Work space of a polygon's size: on the stack for the small polygons of the zone charts,
// on the heap beyond.
class Floats {
 public:
  explicit Floats(std::size_t n) {
    if (n > small_.size()) {
      large_.resize(n);
      data_ = large_.data();
    }
  }
  float& operator[](std::size_t i) { return data_[i]; }

 private:
  std::array<float, 128> small_;
  std::vector<float> large_;
  float* data_ = small_.data();
};

}  // namespace

namespace {

// True when py lies so far outside the edge's y-range that the edge can neither hold the point
// nor meet a level line through it: the margin is far beyond the rounding of the distance and
// beyond the 1e-7 tolerance of the intersection.
template <typename Edge>
bool clear_of(const Edge& e, float py) {
  const float margin =
      1e-5f * (std::fabs(e.ylo) + std::fabs(e.yhi) + std::fabs(py)) + 1e-20f;
  return py < e.ylo - margin || py > e.yhi + margin;
}

// The same for the whole polygon along either axis: clear of every edge, so neither on the
// border nor in the box.
bool clear_of_range(float lo, float hi, float p) {
  const float margin =
      1e-5f * (2.0f * std::fmax(std::fabs(lo), std::fabs(hi)) + std::fabs(p)) + 1e-20f;
  return p < lo - margin || p > hi + margin;
}

}  // namespace

PreparedPolygon::PreparedPolygon(std::span<const float> x, std::span<const float> y, int n) {
  const std::size_t available = std::min(x.size(), y.size());
  if (n < 3 || available < 3) return;
  const std::size_t count = std::min(static_cast<std::size_t>(n), available);
  const auto edge = [](float x1, float y1, float x2, float y2) {
    return Edge{x1, y1, x2, y2, std::fmin(y1, y2), std::fmax(y1, y2)};
  };

  edges_.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t next = k + 1 < count ? k + 1 : 0;
    edges_.push_back(edge(x[k], y[k], x[next], y[next]));
  }
  xmin_ = xmax_ = x[0];
  ymin_ = ymax_ = y[0];
  for (std::size_t k = 1; k < count; ++k) {
    xmin_ = std::fmin(xmin_, x[k]);
    xmax_ = std::fmax(xmax_, x[k]);
    ymin_ = std::fmin(ymin_, y[k]);
    ymax_ = std::fmax(ymax_, y[k]);
  }

  // Points in the middle of a straight run add nothing but vertices the test line could
  // graze; leave them out.
  std::vector<float> rx{x[0]}, ry{y[0]};
  for (std::size_t k = 1; k + 1 < count; ++k) {
    float xi = 0.0f, yi = 0.0f;
    int code = 0;
    SegmentIntersection(x[k - 1], y[k - 1], x[k], y[k], x[k], y[k], x[k + 1], y[k + 1], xi, yi,
                        code);
    if (code != 0) {
      rx.push_back(x[k]);
      ry.push_back(y[k]);
    }
  }
  rx.push_back(x[count - 1]);
  ry.push_back(y[count - 1]);
  reduced_points_ = rx.size();
  if (reduced_points_ < 3) return;
  for (std::size_t k = 0; k < reduced_points_; ++k) {
    const std::size_t next = k + 1 < reduced_points_ ? k + 1 : 0;
    if (rx[k] == rx[next] && ry[k] == ry[next]) continue;
    reduced_.push_back(edge(rx[k], ry[k], rx[next], ry[next]));
  }
}

bool PreparedPolygon::contains(float px, float py) const {
  if (edges_.empty() || std::isnan(px) || std::isnan(py)) return false;
  if (clear_of_range(xmin_, xmax_, px) || clear_of_range(ymin_, ymax_, py)) return false;

  for (const Edge& e : edges_) {
    if (e.x1 == px && e.y1 == py) return true;
  }
  for (const Edge& e : edges_) {
    if (clear_of(e, py)) continue;
    if (PointSegmentDistance(e.x1, e.y1, e.x2, e.y2, px, py, 0) == 0.0f) return true;
  }
  if (!(px >= xmin_ && px <= xmax_ && py >= ymin_ && py <= ymax_)) return false;
  if (reduced_points_ < 3) return false;

  // Count the edges crossed by a segment from the left edge of the box to the point. When the
  // segment runs along an edge or through a vertex, tilt it a little and count again.
  const float step = std::fabs(ymax_ - py) > std::fabs(ymin_ - py) ? (ymax_ - py) / 1000.0f
                                                                   : (ymin_ - py) / 1000.0f;
  Floats crossings(reduced_.size());
  // Two crossings this close are one vertex met twice. The tolerance relative to the crossing
  // has a floor from the box's width: a vertex at x = 0 has none of its own.
  const double floor = (static_cast<double>(xmax_) - static_cast<double>(xmin_)) / 1000000.0;
  float far_y = py;
  int crossed = 0;
  for (std::size_t pass = 1; pass <= reduced_points_; ++pass) {
    // While the test segment is level (and not a single point) an edge clear of its height
    // can give neither a crossing nor a restart.
    const bool level = pass == 1 && px != xmin_;
    crossed = 0;
    bool restart = false;
    for (std::size_t e = 0; e < reduced_.size() && !restart; ++e) {
      const Edge& edge = reduced_[e];
      if (level && clear_of(edge, py)) continue;
      float xi = 0.0f, yi = 0.0f;
      int code = 0;
      SegmentIntersection(xmin_, far_y, px, py, edge.x1, edge.y1, edge.x2, edge.y2, xi, yi, code);
      if (code == 0) {
        restart = true;
      } else if (code == 5) {
        for (int c = 0; c < crossed; ++c) {
          const float seen = crossings[static_cast<std::size_t>(c)];
          const double apart = std::fabs(static_cast<double>(xi) - static_cast<double>(seen));
          if (apart < std::max(std::fabs(static_cast<double>(seen)) / 1000000.0, floor)) restart = true;
        }
        if (!restart) crossings[static_cast<std::size_t>(crossed++)] = xi;
      }
    }
    if (!restart) break;
    far_y += step;
  }
  return crossed % 2 == 1;
}

bool PointInPolygon(std::span<const float> x, std::span<const float> y, int n, float px,
                    float py) {
  return PreparedPolygon(x, y, n).contains(px, py);
}

}  // namespace graphics
