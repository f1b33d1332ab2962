// Segment distance, segment intersection and the point-in-polygon test.

#include "graphics/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace {

using graphics::PointInPolygon;
using graphics::PointSegmentDistance;
using graphics::SegmentIntersection;

TEST(SegmentIntersection, Codes) {
  const struct {
    const char* what;
    float s[8];
    int code;
    float xi, yi;
  } cases[] = {
      {"collinear overlapping", {0, 0, 2, 2, 1, 1, 3, 3}, 0, 0, 0},
      {"parallel apart", {0, 0, 2, 2, 0, 1, 2, 3}, 1, 0, 0},
      {"crossing", {0, 0, 2, 2, 0, 2, 2, 0}, 5, 1, 1},
      {"on neither", {0, 0, 1, 1, 3, 0, 4, -1}, 2, 1.5f, 1.5f},
      {"on the first only", {0, 0, 4, 4, 3, 0, 4, -1}, 3, 1.5f, 1.5f},
      {"on the second only", {0, 0, 1, 1, 0, 4, 4, 0}, 4, 2, 2},
      {"meeting at an end", {0, 0, 1, 1, 1, 1, 2, 0}, 5, 1, 1},
  };
  for (const auto& c : cases) {
    float xi = -9, yi = -9;
    int code = -1;
    SegmentIntersection(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], xi, yi,
                        code);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_NEAR(xi, c.xi, 1e-5f) << c.what;
    EXPECT_NEAR(yi, c.yi, 1e-5f) << c.what;
  }
}

TEST(PointSegmentDistance, FromTheSegmentOrTheLine) {
  const struct {
    const char* what;
    float s[6];
    int infinite;
    float distance;
  } cases[] = {
      {"beyond the second end", {0, 0, 3, 4, 6, 8}, 0, 5.0f},
      {"beyond the first end", {0, 0, 3, 4, -3, -4}, 0, 5.0f},
      {"infinite line", {0, 0, 3, 4, 6, 8}, 1, 0.0f},
      {"beside a diagonal", {0, 0, 4, 4, 0, 4}, 0, std::sqrt(8.0f)},
      {"above a horizontal", {0, 0, 4, 0, 2, 3}, 0, 3.0f},
      {"past a horizontal", {0, 0, 4, 0, 7, 4}, 0, 5.0f},
      {"on a horizontal", {0, 0, 4, 0, 2, 0}, 0, 0.0f},
      {"on a vertical", {1, 0, 1, 4, 1, 3}, 0, 0.0f},
      {"on an end", {0, 0, 3, 4, 3, 4}, 0, 0.0f},
      {"zero length", {1, 1, 1, 1, 5, 5}, 0, -1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(PointSegmentDistance(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.infinite),
                c.distance, 1e-5f)
        << c.what;
  }
}

bool inside(const std::vector<float>& x, const std::vector<float>& y, float px, float py) {
  return PointInPolygon(x, y, static_cast<int>(x.size()), px, py);
}

TEST(PointInPolygon, FewerThanThreePointsIsNeverInside) {
  const std::vector<float> x{0, 2, 2}, y{0, 0, 2};
  EXPECT_FALSE(PointInPolygon(x, y, 2, 0, 0));
  EXPECT_FALSE(PointInPolygon(x, y, 0, 1, 0));
  EXPECT_FALSE(PointInPolygon(x, y, -5, 1, 0));
  // The count is cut to the arrays: a count of 100 over three points is the triangle.
  EXPECT_TRUE(PointInPolygon(x, y, 100, 1.5f, 0.5f));
}

TEST(PointInPolygon, BorderCountsAsInsideAndTheBoxAloneDoesNot) {
  const std::vector<float> x{0, 2, 2}, y{0, 0, 2};  // right triangle
  const struct {
    float px, py;
    bool in;
  } cases[] = {
      {2, 2, true},      // vertex
      {1, 0, true},      // bottom edge
      {2, 1, true},      // vertical edge
      {1, 1, true},      // diagonal edge, closing the polygon
      {1.5f, 0.5f, true},
      {0, 2, false},     // corner of the bounding box
      {0.5f, 1.5f, false},
      {3, 1, false},
      {1, -0.001f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inside(x, y, c.px, c.py), c.in) << c.px << ", " << c.py;
  }
}

TEST(PointInPolygon, OpenAndClosedSquaresAndCollinearPointsAgree) {
  const std::vector<float> open_x{0, 2, 2, 0}, open_y{0, 0, 2, 2};
  const std::vector<float> closed_x{0, 2, 2, 0, 0}, closed_y{0, 0, 2, 2, 0};
  // Three points along the bottom side and along the right side.
  const std::vector<float> dotted_x{0, 1, 2, 2, 2, 0}, dotted_y{0, 0, 0, 1, 2, 2};
  for (float py = -0.5f; py <= 2.5f; py += 0.25f) {
    for (float px = -0.5f; px <= 2.5f; px += 0.25f) {
      const bool expected = px >= 0 && px <= 2 && py >= 0 && py <= 2;
      EXPECT_EQ(inside(open_x, open_y, px, py), expected) << px << ", " << py;
      EXPECT_EQ(inside(closed_x, closed_y, px, py), expected) << px << ", " << py;
      EXPECT_EQ(inside(dotted_x, dotted_y, px, py), expected) << px << ", " << py;
    }
  }
}

TEST(PointInPolygon, APreparedPolygonAnswersPointAfterPoint) {
  const std::vector<float> notch_x{0, 4, 4, 2, 0}, notch_y{0, 0, 4, 2, 4};
  const graphics::PreparedPolygon notch(notch_x, notch_y, 5);
  for (float py = -0.5f; py <= 4.5f; py += 0.125f) {
    for (float px = -0.5f; px <= 4.5f; px += 0.125f) {
      // Inside the square and not above the notch's two edges.
      const bool below_notch = py <= (px <= 2 ? 4 - px : px);
      EXPECT_EQ(notch.contains(px, py), px >= 0 && px <= 4 && py >= 0 && below_notch)
          << px << ", " << py;
    }
  }
  const graphics::PreparedPolygon too_few(notch_x, notch_y, 2);
  EXPECT_FALSE(too_few.contains(0, 0));
}

TEST(PointInPolygon, TestLineThroughAVertexOrAlongAnEdgeIsTilted) {
  // A notch whose lowest vertex (2, 2) lies level with the point: the straight test line
  // would meet both notch edges there.
  const std::vector<float> notch_x{0, 4, 4, 2, 0}, notch_y{0, 0, 4, 2, 4};
  EXPECT_TRUE(inside(notch_x, notch_y, 3, 2));
  EXPECT_TRUE(inside(notch_x, notch_y, 3.9f, 2));
  EXPECT_FALSE(inside(notch_x, notch_y, 2, 3));
  EXPECT_FALSE(inside(notch_x, notch_y, 3, 3.5f));

  // A step whose horizontal edge (0, 2)-(2, 2) lies level with the point.
  const std::vector<float> step_x{0, 4, 4, 2, 2, 0}, step_y{0, 0, 4, 4, 2, 2};
  EXPECT_TRUE(inside(step_x, step_y, 3, 2));
  EXPECT_TRUE(inside(step_x, step_y, 3, 3));
  EXPECT_FALSE(inside(step_x, step_y, 1, 3));
  EXPECT_FALSE(inside(step_x, step_y, 1.5f, 2.5f));
}

TEST(PointInPolygon, ManyVerticesAndNotANumber) {
  // A 400-gon close to the unit circle: more vertices than the work space held inline.
  std::vector<float> x, y;
  for (int k = 0; k < 400; ++k) {
    const double a = 2 * 3.141592653589793 * k / 400;
    x.push_back(static_cast<float>(std::cos(a)));
    y.push_back(static_cast<float>(std::sin(a)));
  }
  for (float r : {0.0f, 0.5f, 0.99f}) {
    for (int k = 0; k < 16; ++k) {
      const double a = 0.3 + k * 0.4;
      EXPECT_TRUE(inside(x, y, r * static_cast<float>(std::cos(a)),
                         r * static_cast<float>(std::sin(a))));
    }
  }
  EXPECT_FALSE(inside(x, y, 0.95f, 0.95f));  // in the box, outside the circle
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(inside(x, y, nan, 0));
  EXPECT_FALSE(inside(x, y, 0, nan));
}

// A point level with a vertex whose coordinates are not round in binary: the test line meets
// both edges at the vertex only when the intersection is exact enough; in single precision one
// of them was missed and the point counted as outside.
TEST(PointInPolygon, PointLevelWithAVertexOfUnevenCoordinates) {
  const std::vector<float> x{0.0f, 10.0f, 10.0f, 0.01f}, y{0.0f, 0.0f, 10.0f, 0.43f};
  EXPECT_TRUE(inside(x, y, 5.0f, 0.43f));
  const std::vector<float> x2{0.0f, 10.0f, 10.0f, 0.04f}, y2{0.0f, 0.0f, 10.0f, 0.33f};
  EXPECT_TRUE(inside(x2, y2, 5.0f, 0.33f));
  float xi = 0, yi = 0;
  int code = 0;
  SegmentIntersection(0.0f, 0.43f, 5.0f, 0.43f, 10.0f, 10.0f, 0.01f, 0.43f, xi, yi, code);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(xi, 0.01f);
}

// A point level with a leftmost vertex at x = 0: the test line starts at that vertex and meets
// both its edges there, which must count as one vertex met twice, as it does anywhere else.
TEST(PointInPolygon, PointLevelWithALeftmostVertexAtZero) {
  const struct {
    float shift;
    float px, py;
    bool in;
  } cases[] = {
      {0.0f, 5, 5, true},   {0.5f, 5.5f, 5, true},  {0.0f, 2, 5, true},
      {0.0f, 1, 1, false},  {0.5f, 1.5f, 1, false}, {-3.0f, 2, 5, true},
  };
  for (const auto& c : cases) {
    const std::vector<float> x{5 + c.shift, 10 + c.shift, 5 + c.shift, c.shift}, y{0, 5, 10, 5};
    EXPECT_EQ(inside(x, y, c.px, c.py), c.in) << "shift " << c.shift << ": " << c.px << ", " << c.py;
  }
}

// The point-in-polygon test step by step, each step over the whole polygon, with no
// shortcuts: what the prepared polygon must answer for every point.
bool stepwise_point_in_polygon(const std::vector<float>& x, const std::vector<float>& y,
                               float px, float py) {
  const int n = static_cast<int>(x.size());
  if (n < 3) return false;
  for (int k = 0; k < n; ++k) {
    if (x[k] == px && y[k] == py) return true;
  }
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    if (PointSegmentDistance(x[k], y[k], x[j], y[j], px, py, 0) == 0.0f) return true;
  }
  float xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
  for (int k = 1; k < n; ++k) {
    xmin = std::fmin(xmin, x[k]);
    xmax = std::fmax(xmax, x[k]);
    ymin = std::fmin(ymin, y[k]);
    ymax = std::fmax(ymax, y[k]);
  }
  if (px < xmin || px > xmax || py < ymin || py > ymax) return false;
  std::vector<float> rx{x[0]}, ry{y[0]};
  for (int k = 1; k + 1 < n; ++k) {
    float xi = 0, yi = 0;
    int code = 0;
    SegmentIntersection(x[k - 1], y[k - 1], x[k], y[k], x[k], y[k], x[k + 1], y[k + 1], xi, yi,
                        code);
    if (code != 0) {
      rx.push_back(x[k]);
      ry.push_back(y[k]);
    }
  }
  rx.push_back(x[n - 1]);
  ry.push_back(y[n - 1]);
  const int m = static_cast<int>(rx.size());
  if (m < 3) return false;
  rx.push_back(rx[0]);
  ry.push_back(ry[0]);
  const float s = std::fabs(ymax - py) > std::fabs(ymin - py) ? (ymax - py) / 1000.0f
                                                              : (ymin - py) / 1000.0f;
  float far_y = py;
  int count = 0;
  for (int pass = 1; pass <= m; ++pass) {
    std::vector<float> seen;
    bool restart = false;
    count = 0;
    for (int e = 0; e < m && !restart; ++e) {
      if (rx[e] == rx[e + 1] && ry[e] == ry[e + 1]) continue;
      float xi = 0, yi = 0;
      int code = 0;
      SegmentIntersection(xmin, far_y, px, py, rx[e], ry[e], rx[e + 1], ry[e + 1], xi, yi, code);
      if (code == 0) {
        restart = true;
      } else if (code == 5) {
        for (float v : seen) {
          const double apart = std::fabs(static_cast<double>(xi) - static_cast<double>(v));
          const double floor = (static_cast<double>(xmax) - static_cast<double>(xmin)) / 1000000.0;
          if (apart < std::max(std::fabs(static_cast<double>(v)) / 1000000.0, floor)) restart = true;
        }
        if (!restart) {
          seen.push_back(xi);
          ++count;
        }
      }
    }
    if (!restart) break;
    far_y += s;
  }
  return count % 2 == 1;
}

// The prepared polygon turns points away early by their distance from the box and from each
// edge's height; none of that may change an answer. Polygons of many kinds at several scales,
// tried at their vertices, on their edges, level with their vertices, on and just off their
// box, and at points that are not numbers.
TEST(PointInPolygon, PreparedAnswersAsTheStepwiseTest) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  int differences = 0;
  int tried = 0;
  for (int round = 0; round < 4000; ++round) {
    constexpr std::array<float, 8> kScales{1e-30f, 1e-21f, 1e-6f, 1.0f, 37.5f, 1e6f, 1e30f, 3e38f};
    const float scale = kScales[static_cast<std::size_t>(round) % kScales.size()];
    const int kind = (round / 8) % 7;
    const int n = 3 + static_cast<int>(unit(random) * 12);
    std::vector<float> x, y;
    for (int k = 0; k < n; ++k) {
      float px = 0, py = 0;
      if (kind == 0) {  // around a centre, not crossing itself
        const double a = 6.283185307179586 * (k + 0.8 * unit(random)) / n;
        const double r = 0.3 + unit(random);
        px = static_cast<float>(r * std::cos(a));
        py = static_cast<float>(r * std::sin(a));
      } else if (kind == 1) {  // on a coarse grid: level vertices, edges along the axes
        px = std::floor(unit(random) * 5);
        py = std::floor(unit(random) * 5);
      } else if (kind == 2) {  // anywhere, crossing itself
        px = unit(random) - 0.5f;
        py = unit(random) - 0.5f;
      } else if (kind == 3) {  // a square with points along its sides and repeated corners
        const float side[][2] = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 0.25f}, {1, 1},
                                 {0.5f, 1}, {0, 1}, {0, 1}, {0, 0.5f}, {0, 0}};
        const int count = static_cast<int>(std::size(side));
        if (k >= count) break;
        px = side[k][0];
        py = side[k][1];
      } else if (kind == 4) {  // a thin sliver
        px = unit(random);
        py = px * 0.5f + (k % 2 == 0 ? 0.0f : 1e-4f * unit(random));
      } else if (kind == 5) {  // all on one line, back and forth
        px = std::floor(unit(random) * 8) / 4;
        py = px * 0.5f;
      } else {  // a single point repeated, or two
        px = k % 3 == 0 ? 0.5f : 0.25f;
        py = round % 2 == 0 ? 0.5f : px;
      }
      x.push_back(px * scale + (kind == 2 ? 0.0f : scale * 0.25f));
      y.push_back(py * scale);
    }
    std::vector<std::array<float, 2>> points;
    float xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
    for (std::size_t k = 0; k < x.size(); ++k) {
      xmin = std::fmin(xmin, x[k]);
      xmax = std::fmax(xmax, x[k]);
      ymin = std::fmin(ymin, y[k]);
      ymax = std::fmax(ymax, y[k]);
      const std::size_t j = (k + 1) % x.size();
      points.push_back({x[k], y[k]});
      points.push_back({(x[k] + x[j]) / 2, (y[k] + y[j]) / 2});
      points.push_back({x[k] + (x[j] - x[k]) / 3, y[k] + (y[j] - y[k]) / 3});
      for (float f : {0.1f, 0.5f, 0.9f}) points.push_back({xmin + f * (xmax - xmin), y[k]});
    }
    for (float f : {0.0f, 0.3f, 1.0f}) {
      points.push_back({xmin, ymin + f * (ymax - ymin)});
      points.push_back({xmax, ymin + f * (ymax - ymin)});
      points.push_back({std::nextafter(xmax, inf), ymin + f * (ymax - ymin)});
      points.push_back({std::nextafter(xmin, -inf), ymin + f * (ymax - ymin)});
      points.push_back({xmin + f * (xmax - xmin), std::nextafter(ymax, inf)});
      const float above = ymax + std::fabs(ymax - ymin) * 1e-6f;
      points.push_back({xmin + f * (xmax - xmin), above});
      points.push_back({xmin + f * (xmax - xmin), ymax + std::fabs(ymax - ymin)});
      points.push_back({xmax + std::fabs(xmax - xmin) * 1e-6f, ymin + f * (ymax - ymin)});
    }
    for (int k = 0; k < 20; ++k) {
      points.push_back({xmin + unit(random) * (xmax - xmin), ymin + unit(random) * (ymax - ymin)});
    }
    points.push_back({nan, y[0]});
    points.push_back({x[0], nan});
    points.push_back({inf, y[0]});
    points.push_back({x[0], -inf});

    const graphics::PreparedPolygon prepared(x, y, static_cast<int>(x.size()));
    for (const auto& p : points) {
      ++tried;
      const bool expected = stepwise_point_in_polygon(x, y, p[0], p[1]);
      if (prepared.contains(p[0], p[1]) != expected) {
        ++differences;
        ADD_FAILURE() << "round " << round << " point " << p[0] << ", " << p[1];
      }
      if (PointInPolygon(x, y, static_cast<int>(x.size()), p[0], p[1]) != expected) ++differences;
    }
  }
  EXPECT_EQ(differences, 0) << "of " << tried;
}

}  // namespace
