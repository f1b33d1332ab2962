// Segment distance, segment intersection and the point-in-polygon test.

#include "graphics/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

}  // namespace
