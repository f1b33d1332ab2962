// Shape front ends: their names for errors, arc closure defaults, smooth curves and simple
// polygons, through the recording drivers.

#include <gtest/gtest.h>

#include <optional>

#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/transforms.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::Device;

// Drives the shape calls in user units from 0 to 10 and reads back what the recording screen
// driver was sent, which errors were reported and where the current point ended. The set-up fixes
// the units and the screen's arc capability, so that arcs and ellipses arrive as single operations
// rather than as line pieces. Tests set the fill style before they draw, because it decides
// between fill, outline and arc closure. They clear the log between steps, since the counts cover
// everything recorded since the last clear.
class FrontEnds : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    graphics::IGrUnits(0.0f, 0.0f, 10.0f, 10.0f);
    // The screen draws arcs itself, as its operation 1 says.
    params().capabilityText[1].assign("11111111111111111110111011111");
    // Comes last, so that nothing recorded during set-up counts against tests that expect an empty
    // log.
    rec().clear();
  }
};

TEST_F(FrontEnds, FlatAndEmptyShapesReportUnderTheirOwnNames) {
  graphics::IGrFillStyle(0);
  graphics::IGrPenMove(7.0f, 7.0f);
  // Puts the current point back at a place none of the shapes uses as its centre or corner, so a
  // refused shape that moved it would be noticed.
  const auto reset_point = [] { graphics::IGrPenMove(7.0f, 7.0f); };
  struct Case {
    const char* routine;
    int number;
    // A plain function pointer, so the lambdas in the table cannot capture anything, the fixture
    // included.
    void (*draw)();
  };
  // Error 20 covers a zero or negative radius, a zero ratio and a zero sweep. Error 22 covers
  // shapes without area: a rectangle with equal x or equal y, or a triangle whose corners lie on
  // one line, such as three corners at y = 2.
  const Case cases[] = {
      {"IGrCircle", 20, [] { graphics::IGrCircle(5, 5, 0); }},
      {"IGrCircle", 20, [] { graphics::IGrCircle(5, 5, -1); }},
      {"IGrEllipse", 20, [] { graphics::IGrEllipse(5, 5, 2, 0); }},
      {"IGrEllipse", 20, [] { graphics::IGrEllipse(5, 5, -2, 0.5f, 30.0f); }},
      {"IGrArc", 20, [] { graphics::IGrArc(5, 5, 2, 30, 0); }},
      {"IGrArc", 20, [] { graphics::IGrArc(5, 5, 2, 30, 90, 0.0f); }},
      {"IGrArcRel", 20, [] { graphics::IGrArcRel(0, 30, 90); }},
      {"IGrRectangle", 22, [] { graphics::IGrRectangle(1, 1, 1, 5); }},
      {"IGrRectangle", 22, [] { graphics::IGrRectangle(1, 3, 4, 3); }},
      {"IGrTriangle", 22, [] { graphics::IGrTriangle(1, 2, 4, 2, 6, 2); }},
      {"IGrTriangleRel", 22, [] { graphics::IGrTriangleRel(0, 1, 0, 3); }},
  };
  for (const Case& c : cases) {
    graphics_test::reported_errors().clear();
    rec().clear();
    reset_point();
    c.draw();
    const auto e = errors();
    ASSERT_EQ(e.size(), 1u) << c.routine;
    EXPECT_EQ(e[0].number, c.number) << c.routine;
    EXPECT_EQ(e[0].routine, c.routine);
    EXPECT_TRUE(rec().log().empty()) << c.routine;
    EXPECT_EQ(gs().currentX, 7.0f) << c.routine;
    EXPECT_EQ(gs().currentY, 7.0f) << c.routine;
  }
}

TEST_F(FrontEnds, SimplePolygonWithCrossingBordersReports28) {
  // A bow tie: its borders cross.
  const float x[] = {1, 5, 5, 1};
  // The border from (1, 1) to (5, 5) meets the one from (5, 1) to (1, 5) at (3, 3).
  const float y[] = {1, 5, 1, 5};
  graphics::IGrFillStyle(4);
  // Starts away from the polygon, because this refusal still moves the current point to the first
  // corner, unlike the flat shapes above.
  graphics::IGrPenMove(9.0f, 9.0f);
  graphics::IGrPolygonSimple(x, y, 4);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 28);
  EXPECT_EQ(errors()[0].routine, "IGrPolygonSimple");
  EXPECT_TRUE(rec().log().empty());
  EXPECT_EQ(gs().currentX, 1.0f);
  EXPECT_EQ(gs().currentY, 1.0f);
  // The general polygon accepts the same points.
  graphics::IGrPolygonFilled(x, y, 4);
  EXPECT_EQ(rec().count(Device::screen, 15), 1);
}

TEST_F(FrontEnds, SimplePolygonFillsTrianglesWithoutOutlinesThenOutlinesOnce) {
  // The corner at (3, 3) is a notch, so the shape is not convex. Five corners cut into 5 - 2 = 3
  // triangles, and closing the outline repeats the first corner, which makes six points.
  const float open_x[] = {1, 6, 6, 3, 1};
  const float open_y[] = {1, 1, 5, 3, 5};
  graphics::IGrFillStyle(1);
  graphics::IGrPolygonSimple(open_x, open_y, 5);
  EXPECT_TRUE(errors().empty());
  // Three triangles, each announced as a filled triangle; one closed outline of six points.
  EXPECT_EQ(rec().count(Device::screen, 41), 3);
  const auto outlines = rec().all(Device::screen, 32);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0]->p.count, 6);
  // The outline flag that style 1 sets must still be on afterwards, even though the triangles are
  // drawn without outlines.
  EXPECT_EQ(gs().fillOutline, 1);
  EXPECT_EQ(gs().currentX, 1.0f);

  // Closed point list: the same outline.
  const std::vector<float> first(outlines[0]->xs);
  // Copied before the clear, because outlines only points at recorded operations.
  rec().clear();
  const float closed_x[] = {1, 6, 6, 3, 1, 1};
  const float closed_y[] = {1, 1, 5, 3, 5, 1};
  graphics::IGrPolygonSimple(closed_x, closed_y, 6);
  ASSERT_EQ(rec().count(Device::screen, 32), 1);
  // A list that already ends on its first corner must not gain a second closing point.
  EXPECT_EQ(rec().last(Device::screen, 32).xs, first);

  // Solid: no outline; style 0: the outline alone.
  rec().clear();
  graphics::IGrFillStyle(4);
  graphics::IGrPolygonSimple(open_x, open_y, 5);
  EXPECT_EQ(rec().count(Device::screen, 32), 0);
  rec().clear();
  graphics::IGrFillStyle(0);
  graphics::IGrPolygonSimple(open_x, open_y, 5);
  EXPECT_EQ(rec().ops(Device::screen), std::vector<int>{32});
  // Fewer than three points: nothing but the current point.
  rec().clear();
  // Starts at the second corner, so the two points are (6, 1) and (6, 5). The current x moving
  // from 1 to 6 shows that the call still sets it.
  graphics::IGrPolygonSimple(open_x + 1, open_y + 1, 2);
  EXPECT_TRUE(rec().log().empty());
  EXPECT_EQ(gs().currentX, 6.0f);
}

// The closure arrives in p.count: 0 is open, 1 a sector and 2 a segment. With style 0 and no mode
// the density decides, 2 giving a sector and 3 an open arc, but a given mode wins over it. A
// hatched arc is never left open in these rows: mode 0 becomes a sector, and only mode 2 changes
// that.
TEST_F(FrontEnds, ArcClosureDefaults) {
  const struct {
    const char* what;
    int style, density;
    std::optional<int> mode;
    int closure;
  } cases[] = {
      {"no style, density 2: sector", 0, 2, std::nullopt, 1},
      {"no style, density 3: open arc", 0, 3, std::nullopt, 0},
      {"no style, mode 0 given: open", 0, 2, 0, 0},
      {"no style, mode 2 given: segment", 0, 5, 2, 2},
      {"hatched without a mode: sector", 1, 3, std::nullopt, 1},
      {"hatched, mode 0 given: sector", 1, 2, 0, 1},
      {"hatched, mode 2 given: segment", 2, 2, 2, 2},
  };
  for (const auto& c : cases) {
    rec().clear();
    graphics::IGrFillStyle(c.style, c.density);
    // Ratio and rotation are left out too, so the checks on p.x[6] and p.x[5] see their defaults.
    graphics::IGrArc(5.0f, 5.0f, 2.0f, 30.0f, 120.0f, std::nullopt, std::nullopt, c.mode);
    EXPECT_TRUE(errors().empty()) << c.what;
    ASSERT_EQ(rec().count(Device::screen, 34), 1) << c.what;
    EXPECT_EQ(rec().last(Device::screen, 34).p.count, c.closure) << c.what;
    EXPECT_EQ(rec().last(Device::screen, 34).routine, "IGrArc") << c.what;
    EXPECT_FLOAT_EQ(rec().last(Device::screen, 34).p.x[6], 1.0f) << c.what;  // ratio 1
    EXPECT_FLOAT_EQ(rec().last(Device::screen, 34).p.x[5], 0.0f) << c.what;  // rotation 0
  }
  // The relative form turns about the current point and leaves it there.
  rec().clear();
  graphics::IGrFillStyle(0, 2);
  graphics::IGrPenMove(3.0f, 4.0f);
  graphics::IGrArcRel(1.0f, 0.0f, 90.0f);
  ASSERT_EQ(rec().count(Device::screen, 34), 1);
  EXPECT_EQ(rec().last(Device::screen, 34).routine, "IGrArcRel");
  EXPECT_EQ(gs().currentX, 3.0f);
  EXPECT_EQ(gs().currentY, 4.0f);
}

// The ellipse hands its ratio and its rotation (0 when none is given) to the outline, and its
// second radius is the ratio times a circle's.
TEST_F(FrontEnds, EllipseTakesItsRatioAndOptionalRotation) {
  graphics::IGrFillStyle(0);
  graphics::IGrCircle(5.0f, 5.0f, 2.0f);
  ASSERT_EQ(rec().count(Device::screen, 4), 1);
  // The circle's own extents serve as the yardstick, so the test need not know the scale from user
  // units to device. They are copied out because the loop clears the log.
  const float circle_x = rec().last(Device::screen, 4).p.x[2];
  const float circle_y = rec().last(Device::screen, 4).p.y[2];
  const std::optional<float> rotations[] = {std::nullopt, 30.0f};
  for (const std::optional<float> rotation : rotations) {
    rec().clear();
    graphics::IGrEllipse(5.0f, 5.0f, 2.0f, 0.5f, rotation);
    EXPECT_TRUE(errors().empty());
    ASSERT_EQ(rec().count(Device::screen, 4), 1);
    const auto& outline = rec().last(Device::screen, 4);
    EXPECT_EQ(outline.routine, "IGrEllipse");
    EXPECT_FLOAT_EQ(outline.p.x[5], rotation.value_or(0.0f));
    EXPECT_FLOAT_EQ(outline.p.x[6], 0.5f);
    EXPECT_FLOAT_EQ(outline.p.x[2], circle_x);
    EXPECT_FLOAT_EQ(outline.p.y[2], 0.5f * circle_y);
    // An accepted ellipse leaves the current point at its centre.
    EXPECT_EQ(gs().currentX, 5.0f);
    EXPECT_EQ(gs().currentY, 5.0f);
  }
}

TEST_F(FrontEnds, SmoothCurveThroughItsPoints) {
  const float x[] = {1, 3, 6, 9};
  const float y[] = {2, 6, 3, 7};
  // Two points are too few for a curve, and the call draws nothing without needing an error check
  // here.
  graphics::IGrSmoothCurve(x, y, 2);
  EXPECT_TRUE(rec().log().empty());
  graphics::IGrSmoothCurve(x, y, 4);
  ASSERT_EQ(rec().ops(Device::screen), std::vector<int>{32});
  const auto& curve = rec().last(Device::screen, 32);
  // Stops the test on a wrong count, since front() and back() below need filled lists.
  ASSERT_EQ(curve.p.count, 40);
  float x0 = 0, y0 = 0, xn = 0, yn = 0;
  // The driver receives device coordinates, so the first point (1, 2) and the last (9, 7) are
  // converted before comparing. The curve must start and end exactly on them.
  graphics::GrUserToDevice(1, 2, x0, y0);
  graphics::GrUserToDevice(9, 7, xn, yn);
  EXPECT_FLOAT_EQ(curve.xs.front(), x0);
  EXPECT_FLOAT_EQ(curve.ys.front(), y0);
  EXPECT_FLOAT_EQ(curve.xs.back(), xn);
  EXPECT_FLOAT_EQ(curve.ys.back(), yn);
  EXPECT_EQ(gs().currentX, 9.0f);
  rec().clear();
  // The optional last argument replaces the default of 40 output points, and 0 draws nothing.
  graphics::IGrSmoothCurve(x, y, 4, 7);
  EXPECT_EQ(rec().last(Device::screen, 32).p.count, 7);
  rec().clear();
  graphics::IGrSmoothCurve(x, y, 4, 0);
  EXPECT_TRUE(rec().log().empty());
}

}  // namespace
