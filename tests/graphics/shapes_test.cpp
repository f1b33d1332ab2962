// Curved and polygonal primitives: the geometric helpers, the triangulation, curve point
// counts and the operation sequences of the shape back ends through the recording drivers.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/shapes.h"
#include "graphics/targets.h"
#include "graphics/transforms.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::Device;
using graphics_test::Recorded;
// Checks curved and polygonal shapes in two layers. The plain tests call the geometry helpers, the
// triangulation and the point-count rule directly with hand-worked values. The Shapes tests call
// the drawing routines and compare the operation sequence logged for each device. In those,
// operation 41 announces a shape, and the driver's answers for fill route and outline decide what
// follows: a device fill, a point list, single lines or nothing more. Fill style, capability text,
// driver answers and output switches are shared state and must be set before the draw call.
constexpr float kPi = 3.14159265f;

TEST(ShapeHelpers, EllipseAngleKeepsTheQuadrant) {
  // On a circle the parameter angle is the polar angle (within one turn).
  for (const float a : {0.3f, 1.2f, 2.0f, 3.0f, 4.0f, 5.5f, 6.1f, -0.5f, -2.5f}) {
    const float t = graphics::EllipseAngle(a, 3.0f, 3.0f);
    // Comparing cosine and sine instead of the angle itself accepts a result that differs by a
    // full turn, and together they still pin down the quadrant.
    EXPECT_NEAR(std::cos(t), std::cos(a), 1e-5) << a;
    EXPECT_NEAR(std::sin(t), std::sin(a), 1e-5) << a;
  }
  // A flat ellipse (a = 2 b): the point of the polar angle lies on the ray of that angle.
  for (const float a : {0.3f, 1.2f, 2.0f, 3.0f, 4.0f, 5.5f}) {
    float px = 0, py = 0;
    graphics::EllipsePoint(0.0f, 0.0f, a, 0.0f, 2.0f, 1.0f, px, py);
    // Taking atan2 on both sides brings the angles into one range; 4.0, for instance, is compared
    // as about -2.28.
    EXPECT_NEAR(std::atan2(py, px), std::atan2(std::sin(a), std::cos(a)), 1e-4) << a;
    // This is the ellipse equation for half axes 2 and 1. With the ray check above it fixes the
    // point both in direction and in distance.
    EXPECT_NEAR(px * px / 4.0f + py * py, 1.0f, 1e-4) << a;
  }
  // Exactly a quarter turn comes back unchanged.
  EXPECT_EQ(graphics::EllipseAngle(1.5707963f, 2.0f, 1.0f), 1.5707963f);
  // A degenerate ellipse gives finite points.
  float px = 0, py = 0;
  // With both half axes zero the point collapses to the centre instead of becoming NaN.
  graphics::EllipsePoint(5.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f, px, py);
  EXPECT_EQ(px, 5.0f);
  EXPECT_EQ(py, 6.0f);
}

TEST(ShapeHelpers, EllipsePointTurnsWithTheRotation) {
  float px = 0, py = 0;
  // At angle 0 the point is the tip of the long axis, 4 to the right of the centre. A quarter turn
  // moves it to 4 above in y, so 20 becomes 24 and x stays 10.
  graphics::EllipsePoint(10.0f, 20.0f, 0.0f, kPi / 2, 4.0f, 2.0f, px, py);
  EXPECT_NEAR(px, 10.0f, 1e-5);
  EXPECT_NEAR(py, 24.0f, 1e-5);
}

TEST(ShapeHelpers, ArcAnglesKeepTheSignOfTheirRemainder) {
  float a1 = 0, a2 = 0;
  // The second argument is a sweep and the second result an end angle: 370 reduces to 10 degrees,
  // and 10 + 20 gives 30.
  graphics::ArcAngles(370.0f, 20.0f, a1, a2);
  EXPECT_NEAR(a1, 10.0f * kPi / 180, 1e-6);
  EXPECT_NEAR(a2, 30.0f * kPi / 180, 1e-6);
  // A negative sweep stays negative: the end is -90 degrees and is not wrapped to 270, so the
  // direction of the arc survives.
  graphics::ArcAngles(0.0f, -90.0f, a1, a2);
  EXPECT_EQ(a1, 0.0f);
  EXPECT_NEAR(a2, -kPi / 2, 1e-6);
}

TEST(ShapeHelpers, ColourUnpackSkipsAbsentOutputs) {
  int r = -1, g = -1, b = -1;
  // Red is the lowest byte, green counts in steps of 256 and blue in steps of 65536. The value
  // here therefore unpacks to 255, 128 and 0.
  graphics::ColourUnpack(255 + 256 * 128, &r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  int only_blue = -1;
  graphics::ColourUnpack(65536 * 7, nullptr, nullptr, &only_blue);
  EXPECT_EQ(only_blue, 7);
}

TEST(SmoothCurve, ThirtyPointsThroughThreeWithExactEnds) {
  const float x[] = {0.0f, 1.0f, 2.0f};
  const float y[] = {0.0f, 2.0f, 0.5f};
  // The -99 filler lies outside the range of the input, so an output x that was left unwritten can
  // be found afterwards. The call passes no count and relies on the default of 30 points.
  std::vector<float> xs(30, -99.0f), ys(30, -99.0f);
  graphics::SmoothCurvePoints(x, y, 3, xs.data(), ys.data());
  EXPECT_EQ(xs.front(), 0.0f);
  EXPECT_EQ(ys.front(), 0.0f);
  EXPECT_EQ(xs.back(), 2.0f);
  EXPECT_EQ(ys.back(), 0.5f);
  for (float v : xs) EXPECT_NE(v, -99.0f);
  // Output 16 sits at the start of the second segment: the middle input point.
  EXPECT_NEAR(xs[15], 1.0f, 1e-5);
  EXPECT_NEAR(ys[15], 2.0f, 1e-5);
  // x runs evenly: the curve of an evenly spaced x is x itself.
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]) << i;
}

TEST(SmoothCurve, PassesThroughEveryInputPointAndBlendsInnerSegments) {
  const float x[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
  const float y[] = {1.0f, 3.0f, -1.0f, 2.0f, 0.0f};
  const int m = 40;  // L = 10: outputs 11, 21, 31 start segments 2, 3, 4
  std::vector<float> xs(m), ys(m);
  graphics::SmoothCurvePoints(x, y, 5, xs.data(), ys.data(), m);
  for (int k = 1; k <= 3; ++k) {
    // Four segments share 40 outputs, so input point k is met at zero-based index 10k. The first
    // and last inputs are left out of this loop.
    EXPECT_NEAR(xs[static_cast<std::size_t>(10 * k)], x[k], 1e-4) << k;
    EXPECT_NEAR(ys[static_cast<std::size_t>(10 * k)], y[k], 1e-4) << k;
  }
  // Fewer than three points: nothing is written.
  std::vector<float> untouched(10, 7.0f), untouched_y(10, 7.0f);
  graphics::SmoothCurvePoints(x, y, 2, untouched.data(), untouched_y.data());
  EXPECT_EQ(untouched[0], 7.0f);
}

// Sum of the triangles' areas and whether every triangle keeps the polygon's orientation.
double triangle_area_sum(const std::vector<float>& x, const std::vector<float>& y,
                         const std::vector<int>& t) {
  double sum = 0;
  // Three consecutive entries make a triangle. They are vertex numbers counted from 1, hence the
  // subtraction before indexing.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const auto a = static_cast<std::size_t>(t[i] - 1);
    const auto b = static_cast<std::size_t>(t[i + 1] - 1);
    const auto c = static_cast<std::size_t>(t[i + 2] - 1);
    // Half the absolute cross product is the area of one triangle. Without the absolute value,
    // triangles of opposite orientation would cancel and overlaps could go unnoticed.
    sum += std::fabs((x[b] - x[a]) * (y[c] - y[a]) - (y[b] - y[a]) * (x[c] - x[a])) / 2.0;
  }
  return sum;
}

// The shoelace sum over all edges, with the modulo joining the last vertex to the first. A unit
// square adds up to 2 and so has area 1; the absolute value makes clockwise polygons count the
// same.
double polygon_area(const std::vector<float>& x, const std::vector<float>& y) {
  double s = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t j = (i + 1) % x.size();
    s += x[i] * y[j] - x[j] * y[i];
  }
  return std::fabs(s) / 2.0;
}

// A simple polygon with n vertices splits into n - 2 triangles, so the L shape with 6 gives 4 and
// the star with 10 gives 8. Count and area are checked together, because the right number of
// triangles could still cover the wrong region.
TEST(Triangulation, SimplePolygonsSplitIntoNMinusTwoTriangles) {
  struct Case {
    const char* what;
    std::vector<float> x, y;
    int triangles;
  };
  const Case cases[] = {
      {"square", {0, 1, 1, 0}, {0, 0, 1, 1}, 2},
      {"square clockwise", {0, 0, 1, 1}, {0, 1, 1, 0}, 2},
      {"L shape", {0, 2, 2, 1, 1, 0}, {0, 0, 1, 1, 3, 3}, 4},
      {"comb", {0, 5, 5, 4, 3, 2, 1, 0}, {0, 0, 3, 1, 3, 1, 3, 3}, 6},
      {"star", {0, 2, 3, 4, 6, 4.5f, 5, 3, 1, 1.5f}, {4, 4, 6, 4, 4, 2.5f, 0, 1.5f, 0, 2.5f}, 8},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size());
    // The routine writes into the caller's array, so it needs room for three numbers per triangle,
    // 3(n - 2) in all.
    std::vector<int> t(static_cast<std::size_t>(3 * (n - 2)), 0);
    int count = -1;
    graphics::GrPolygonSimpleFill(c.x.data(), c.y.data(), n, t.data(), count);
    EXPECT_EQ(count, c.triangles) << c.what;
    // Cuts the array to the triangles reported. The lower limit of zero keeps a negative count
    // from turning into an enormous size.
    t.resize(static_cast<std::size_t>(3 * std::max(count, 0)));
    EXPECT_NEAR(triangle_area_sum(c.x, c.y, t), polygon_area(c.x, c.y), 1e-4) << c.what;
  }
}

TEST(Triangulation, RepeatedClosingVertexIsSkipped) {
  const std::vector<float> x = {0, 1, 1, 0, 0};
  const std::vector<float> y = {0, 0, 1, 1, 0};
  std::vector<int> t(9, 0);
  int count = 0;
  graphics::GrPolygonSimpleFill(x.data(), y.data(), 5, t.data(), count);
  ASSERT_EQ(count, 2);
  // Vertices 1 and 5 coincide. The copy that gets skipped is the first, so the two triangles use
  // vertices 2 to 5.
  for (int i = 0; i < 6; ++i) EXPECT_NE(t[static_cast<std::size_t>(i)], 1) << "vertex 1 is the copy";
}

TEST(Triangulation, DegenerateInputGivesNoTriangles) {
  std::vector<int> t(6, 0);
  int count = -1;
  // Using one array for both x and y puts all four vertices on the same spot, which leaves no area
  // to split.
  const float same[] = {2, 2, 2, 2};
  graphics::GrPolygonSimpleFill(same, same, 4, t.data(), count);
  EXPECT_EQ(count, 0);
  const float two[] = {0, 1};
  graphics::GrPolygonSimpleFill(two, two, 2, t.data(), count);
  EXPECT_EQ(count, 0);
}

TEST(CurvePoints, StepFollowsTheRadiusOverTheDeviceWidth) {
  struct Case {
    float radius;
    int width;
    int divisor;
  };
  // The middle values fit 25 + 175 * radius / width, rounded down: 500 over 1000 gives 112.5, so
  // 112. Small radii stay at 25, where 5.9 would otherwise give 26. The huge radius is held at
  // 100025, which bounds the number of points, and NaN takes the minimum.
  const Case cases[] = {{3.0f, 1000, 25}, {5.9f, 1000, 25}, {1000.0f, 1000, 200},
                        {500.0f, 1000, 112}, {2000.0f, 1000, 375}, {1e30f, 1000, 100025},
                        {std::nanf(""), 1000, 25}};
  for (const Case& c : cases) {
    const int divisor = graphics::curve_step_divisor(c.radius, c.width);
    EXPECT_EQ(divisor, c.divisor) << c.radius;
    std::vector<float> angles;
    graphics::full_ellipse_angles(divisor, angles);
    // 2k + 50 points, one more when rounding leaves the last angle just short of a turn.
    EXPECT_GE(static_cast<int>(angles.size()), 2 * divisor) << c.radius;
    EXPECT_LE(static_cast<int>(angles.size()), 2 * divisor + 1) << c.radius;
  }
}

// ---- sequences of the back ends -----------------------------------------------------------

class Shapes : public graphics_test::UnitSquare {
 protected:
  // Both devices on; the recorders log the output flags each operation saw.
  void with_hardcopy() {
    gs().hardcopyOutput = 1;
    params().hardcopyAspect = gs().deviceAspect;
  }
  // Reduces a sequence to its structure: operation 2 is dropped and neighbouring 3s merge, even
  // when lines stood between them. For example 41, 2, 3, 2, 3, 4 becomes 41, 3, 4. Other repeated
  // operations are kept.
  static std::vector<int> without_lines(const std::vector<int>& ops) {
    std::vector<int> out;
    for (int op : ops) {
      if (op != 2 && (out.empty() || op != out.back() || op != 3)) out.push_back(op);
    }
    return out;
  }
  // Needs with_hardcopy to have run, since it expects both switches on at the end. Each logged
  // operation must have seen the other device switched off, and operation 41 on the hardcopy must
  // carry a hatch spacing of 100.
  void expect_passes_kept_apart() {
    for (const Recorded& r : rec().log()) {
      if (r.device == Device::screen) {
        EXPECT_EQ(r.hardcopyOutput, 0) << r.op;
      }
      if (r.device == Device::hardcopy) {
        EXPECT_EQ(r.screenOutput, 0) << r.op;
        if (r.op == 41) {
          EXPECT_EQ(r.p.hatchSpacing, 100.0f);
        }
      }
    }
    EXPECT_EQ(gs().screenOutput, 1);
    EXPECT_EQ(gs().hardcopyOutput, 1);
  }
};

TEST_F(Shapes, HatchedCircleFillsThenOutlinesInEachPass) {
  with_hardcopy();
  graphics::IGrFillStyle(1, 2, 3);
  // A value other than 100, so that the spacing seen in the hardcopy pass cannot simply be the one
  // left here.
  params().hatchSpacing = 7.0f;
  graphics::IGrCircle(0.5f, 0.5f, 0.2f);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(without_lines(rec().ops(Device::screen)), (std::vector<int>{41, 4}));
  EXPECT_EQ(without_lines(rec().ops(Device::hardcopy)), (std::vector<int>{41, 42, 4}));
  // The number of hatch lines depends on size and spacing, so a lower bound is enough here; the
  // exact order was compared with the lines removed.
  EXPECT_GT(rec().count(Device::screen, 2), 5);  // hatch lines
  EXPECT_GT(rec().count(Device::hardcopy, 2), 5);
  expect_passes_kept_apart();
  const Recorded& o = rec().last(Device::screen, 4);
  EXPECT_EQ(o.p.shapeKind, 1);
  EXPECT_FLOAT_EQ(o.p.x[6], 1.0f);
  EXPECT_EQ(o.p.ix[1], graphics::device_int(o.p.x[1]));
  EXPECT_EQ(o.p.value, 0);
  EXPECT_FLOAT_EQ(gs().currentX, 0.5f);
}

TEST_F(Shapes, SolidShapesUseTheDeviceFillAndNoOutline) {
  with_hardcopy();
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.2f, 0.3f, 0.6f, 0.7f);
  // The y values come as 0.1, 0.4, 0.2, out of order, so the check on sorted pixel rows below has
  // something to sort.
  graphics::IGrTriangle(0.1f, 0.1f, 0.5f, 0.4f, 0.3f, 0.2f);
  graphics::IGrCircle(0.5f, 0.5f, 0.1f);
  // Each solid shape is announced by 41 and filled by its own operation: 9 for the rectangle, 11
  // for the triangle, 5 for the circle. No outline operation follows.
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 9, 41, 11, 41, 5}));
  EXPECT_EQ(rec().ops(Device::hardcopy), (std::vector<int>{41, 9, 42, 41, 11, 42, 41, 5, 42}));
  expect_passes_kept_apart();
  // The triangle's vertices reach the screen sorted by y, the hardcopy device as reals.
  const Recorded& t = rec().last(Device::screen, 11);
  EXPECT_LE(t.p.iy[1], t.p.iy[2]);
  EXPECT_LE(t.p.iy[2], t.p.iy[3]);
  ASSERT_EQ(rec().last(Device::hardcopy, 11).xs.size(), 3u);
  // The rectangle: integer corners clipped to the pixel viewport, reals as they came.
  const Recorded& r = rec().last(Device::screen, 9);
  EXPECT_EQ(r.p.shapeKind, 3);
  EXPECT_LT(r.p.ix[1], r.p.ix[2]);
  EXPECT_LT(r.p.iy[1], r.p.iy[2]);
  EXPECT_FLOAT_EQ(gs().currentX, 0.5f);
}

TEST_F(Shapes, FillRoutesOfTheDriversAnswer) {
  graphics::IGrFillStyle(4);
  // Answer 3 makes the circle go out as a filled point list, operation 15, in place of the
  // device's circle fill.
  rec().answers(Device::screen).fillRoute = 3;
  graphics::IGrCircle(0.5f, 0.5f, 0.1f);
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 15}));
  const Recorded& poly = rec().last(Device::screen, 15);
  // The outline points without the closing copy.
  EXPECT_GE(poly.p.count, 50);
  EXPECT_NE(poly.xs.front(), poly.xs.back());
  rec().clear();
  // With answer 1 the fill is made of single lines, so after 41 nothing but operation 2 may
  // follow.
  rec().answers(Device::screen).fillRoute = 1;
  graphics::IGrRectangle(0.2f, 0.2f, 0.8f, 0.8f);
  const auto ops = rec().ops(Device::screen);
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.front(), 41);
  for (std::size_t i = 1; i < ops.size(); ++i) EXPECT_EQ(ops[i], 2);
  EXPECT_GT(ops.size(), 100u);  // one line per pixel row
}

TEST_F(Shapes, RotatedEllipseOutlinedByItsPoints) {
  // With answer 2 the driver has not drawn the outline, so operation 4 is followed by the curve as
  // a point list.
  rec().answers(Device::screen).outlineValue = 2;
  graphics::IGrFillStyle(0);
  graphics::GrEllipseDraw(0.5f, 0.5f, 0.2f, 0.5f, 30.0f);
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 4, 32}));
  const Recorded& line = rec().last(Device::screen, 32);
  EXPECT_EQ(line.xs.front(), line.xs.back());
  EXPECT_EQ(line.ys.front(), line.ys.back());
  // The rotation reaches the driver in degrees, in slot 5 of the reals.
  EXPECT_FLOAT_EQ(rec().last(Device::screen, 4).p.x[5], 30.0f);
}

TEST_F(Shapes, ArcOutlineByTheDeviceOrByPoints) {
  graphics::IGrFillStyle(0);
  params().capabilityText[1] = services::FixedText<29>::from("11111111111111111110111011111");
  // The device draws the curve only: the back end adds the radii.
  rec().answers(Device::screen).outlineValue = 1;
  graphics::GrArcDraw(0.5f, 0.5f, 0.2f, 0.0f, 90.0f, 1.0f, 0.0f, 1);
  // The device draws the curve in 34, and the two lines after it are the radii that close the pie.
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 34, 2, 2}));
  const Recorded& a = rec().last(Device::screen, 34);
  EXPECT_EQ(a.p.shapeKind, 5);
  EXPECT_EQ(a.p.count, 1);
  // Slot 4 carries the angles in degrees, the start in x and the end in y.
  EXPECT_NEAR(a.p.x[4], 0.0f, 1e-4);
  EXPECT_NEAR(a.p.y[4], 90.0f, 1e-4);
  // Not drawn: the point list, closed through the centre for a pie.
  rec().clear();
  rec().answers(Device::screen).outlineValue = 2;
  graphics::GrArcDraw(0.5f, 0.5f, 0.2f, 0.0f, 90.0f, 1.0f, 0.0f, 1);
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 34, 32}));
  const Recorded& pie = rec().last(Device::screen, 32);
  EXPECT_EQ(pie.xs.front(), pie.xs.back());
  // An open arc on a device without the capability: curve and end point only.
  rec().clear();
  params().capabilityText[1] = services::FixedText<29>::from("11111111111111111110111011101");
  graphics::GrArcDraw(0.5f, 0.5f, 0.2f, 0.0f, 90.0f, 1.0f, 0.0f, 0);
  // Operation 34 is absent, so the driver is not asked to draw the arc and the points are sent at
  // once.
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 32}));
  const Recorded& open = rec().last(Device::screen, 32);
  EXPECT_NE(open.xs.front(), open.xs.back());
  EXPECT_EQ(rec().last(Device::screen, 41).p.count, 1);  // mode 0 announced as 1
}

TEST_F(Shapes, NegativeSweepDrawsTheSameCurveFromItsOtherEnd) {
  graphics::IGrFillStyle(0);
  params().capabilityText[1] = services::FixedText<29>::from("11111111111111111110111011101");
  // From 0 by -90 and from -90 by +90 cover the same quarter. The lists are compared index by
  // index, so the negative sweep must also be sent starting at its -90 end.
  graphics::GrArcDraw(0.5f, 0.5f, 0.2f, 0.0f, -90.0f, 1.0f, 0.0f, 0);
  graphics::GrArcDraw(0.5f, 0.5f, 0.2f, -90.0f, 90.0f, 1.0f, 0.0f, 0);
  const auto lines = rec().all(Device::screen, 32);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0]->xs.size(), lines[1]->xs.size());
  for (std::size_t i = 0; i < lines[0]->xs.size(); ++i) {
    EXPECT_NEAR(lines[0]->xs[i], lines[1]->xs[i], 1e-3) << i;
    EXPECT_NEAR(lines[0]->ys[i], lines[1]->ys[i], 1e-3) << i;
  }
}

TEST_F(Shapes, RefusalsAndShapesOutsideTheArea) {
  graphics::IGrFillStyle(1);
  graphics::IGrPenMove(0.1f, 0.1f);
  // Four refusals follow: a zero radius, a zero sweep, a rectangle of no width and a triangle with
  // all vertices at y = 0.3. The first two report error 20, the others 22.
  graphics::IGrCircle(0.5f, 0.5f, 0.0f);
  graphics::IGrArc(0.5f, 0.5f, 0.2f, 10.0f, 0.0f);
  graphics::IGrRectangle(0.2f, 0.2f, 0.2f, 0.5f);
  graphics::IGrTriangle(0.1f, 0.3f, 0.2f, 0.3f, 0.4f, 0.3f);
  ASSERT_EQ(errors().size(), 4u);
  EXPECT_EQ(errors()[0].number, 20);
  EXPECT_EQ(errors()[0].routine, "IGrCircle");
  EXPECT_EQ(errors()[1].number, 20);
  EXPECT_EQ(errors()[1].routine, "IGrArc");
  EXPECT_EQ(errors()[2].number, 22);
  EXPECT_EQ(errors()[2].routine, "IGrRectangle");
  EXPECT_EQ(errors()[3].number, 22);
  EXPECT_EQ(errors()[3].routine, "IGrTriangle");
  // A refused shape leaves the current point where the pen move put it.
  EXPECT_FLOAT_EQ(gs().currentX, 0.1f);
  // A flat triangle without outline is skipped silently.
  graphics::IGrFillStyle(-2);
  graphics::IGrTriangle(0.1f, 0.3f, 0.2f, 0.3f, 0.4f, 0.3f);
  EXPECT_EQ(errors().size(), 4u);
  // Wholly outside: not even operation 41, but the current point moves.
  graphics::IGrCircle(1.5f, 0.5f, 0.2f);
  graphics::IGrRectangle(-0.5f, 0.2f, -0.1f, 0.4f);
  EXPECT_TRUE(rec().log().empty());
  // The value is the first corner of the rectangle, drawn last; the circle before it had its
  // centre at 1.5.
  EXPECT_FLOAT_EQ(gs().currentX, -0.5f);
}

TEST_F(Shapes, NonFiniteShapesSendNothing) {
  graphics::IGrFillStyle(4);
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  graphics::IGrCircle(nan, 0.5f, 0.2f);
  graphics::IGrCircle(0.5f, 0.5f, inf);
  graphics::IGrRectangle(0.2f, nan, 0.5f, 0.5f);
  graphics::IGrTriangle(0.1f, 0.1f, inf, 0.3f, 0.4f, 0.2f);
  graphics::IGrArc(0.5f, 0.5f, 0.2f, nan, 45.0f);
  // The sweep is large but finite, below the float limit of about 3.4e38, so it gets past a test
  // for infinity. Stepping through its turns one by one would practically never finish.
  graphics::IGrArc(0.5f, 0.5f, 0.2f, 0.0f, 3.0e38f);  // a sweep of many turns still ends
  for (const Recorded& r : rec().log()) EXPECT_NE(r.op, 9) << "non-finite rectangle drawn";
  EXPECT_EQ(rec().count(Device::screen, 5), 0);
  EXPECT_EQ(rec().count(Device::screen, 11), 0);
  EXPECT_LE(rec().count(Device::screen, 13), 1);
}

}  // namespace
