// Lines, polylines, polygons, dots and text widths as operations, with bad coordinates.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/transforms.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::Device;
using graphics_test::Recorded;

// Drives the line, polyline, polygon, dot and text calls and reads back what the recording drivers
// logged: an operation number with its parameters and points, kept per device. Expected positions
// are computed with GrUserToDevice, so the checks hold for whatever target size the fixture sets
// up. Output switches, driver answers, the current point and the log are shared state, so a test
// clears the log before counting again. Screen and hardcopy are switched separately, which lets
// the tests tell the two passes apart.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class Senders : public graphics_test::Graphics {
 protected:
  // The base set-up has to run first, since the area and units are laid over it. User 0 to 1 lands
  // on 0.1 to 0.9, so a mix-up of user and device coordinates shows. Clearing the log last keeps
  // set-up operations out of the counts.
  void SetUp() override {
    Graphics::SetUp();
    graphics::IGrArea(0.1f, 0.1f, 0.9f, 0.9f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    rec().clear();
  }
  static void device(float xu, float yu, float& xd, float& yd) {
    graphics::GrUserToDevice(xu, yu, xd, yd);
  }
  // Every integer end of every line stays on the target.
  void expect_lines_on_target() {
    // The ends of a line sit in slots 1 and 2 of the integer arrays. With no operation 2 logged
    // the loop checks nothing, so callers also check the number of lines.
    for (const Recorded* r : rec().all(Device::screen, 2)) {
      for (int i = 1; i <= 2; ++i) {
        EXPECT_GE(r->p.ix[i], 0);
        EXPECT_LT(r->p.ix[i], gs().targetWidth);
        EXPECT_GE(r->p.iy[i], 0);
        EXPECT_LT(r->p.iy[i], gs().targetHeight);
      }
    }
  }
};

TEST_F(Senders, LinesGoToEachDeviceThatIsOn) {
  // The relative draw starts from the pen position: 0.1 + 0.3 gives x = 0.4 and y stays 0.2. Both
  // the current point and the recorded line must show that end.
  graphics::IGrPenMove(0.1f, 0.2f);
  graphics::IGrDrawToRel(0.3f, 0.0f);
  EXPECT_FLOAT_EQ(gs().currentX, 0.4f);
  EXPECT_FLOAT_EQ(gs().currentY, 0.2f);
  const Recorded& line = rec().last(Device::screen, 2);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  device(0.1f, 0.2f, x1, y1);
  device(0.4f, 0.2f, x2, y2);
  EXPECT_FLOAT_EQ(line.p.x[1], x1);
  EXPECT_FLOAT_EQ(line.p.y[2], y2);
  // Integer ends are the device reals passed through device_int, so reals and pixels describe the
  // same line.
  EXPECT_EQ(line.p.ix[1], graphics::device_int(x1));
  EXPECT_EQ(line.p.ix[2], graphics::device_int(x2));
  EXPECT_TRUE(rec().ops(Device::hardcopy).empty());

  // Hardcopy alone: the integers are not touched.
  gs().screenOutput = 0;
  gs().hardcopyOutput = 1;
  // A marker value: if the hardcopy path filled the integer coordinates, -77 would be overwritten.
  params().ix[1] = -77;
  rec().clear();
  graphics::IGrSegment(0.5f, 0.5f, 0.6f, 0.7f);
  EXPECT_TRUE(rec().ops(Device::screen).empty());
  ASSERT_EQ(rec().ops(Device::hardcopy), std::vector<int>{2});
  EXPECT_EQ(params().ix[1], -77);
  EXPECT_FLOAT_EQ(gs().currentY, 0.7f);
  gs().screenOutput = 1;
  gs().hardcopyOutput = 0;
}

TEST_F(Senders, PolylineRunsInsideAndSegmentsCrossing) {
  // Wholly inside: one operation 32 with every point.
  const float xs[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
  const float ys[] = {0.5f, 0.2f, 0.8f, 0.1f, 0.6f};
  graphics::IGrPolylineDraw(xs, ys, 5);
  ASSERT_EQ(rec().ops(Device::screen), std::vector<int>{32});
  const Recorded& run = rec().last(Device::screen, 32);
  EXPECT_EQ(run.p.count, 5);
  for (int i = 0; i < 5; ++i) {
    float x = 0, y = 0;
    device(xs[i], ys[i], x, y);
    EXPECT_FLOAT_EQ(run.xs[static_cast<std::size_t>(i)], x);
    EXPECT_FLOAT_EQ(run.ys[static_cast<std::size_t>(i)], y);
  }
  EXPECT_FLOAT_EQ(gs().currentX, 0.9f);

  // Every point outside, every segment crossing the area: lines, one per segment.
  rec().clear();
  // A diamond whose sides cut the corners of the area. The first side follows y = x + 0.7, so it
  // enters at (0, 0.7) and leaves at (0.3, 1). No two visible pieces touch, hence four separate
  // lines instead of a run.
  const float dx[] = {-0.2f, 0.5f, 1.2f, 0.5f, -0.2f};
  const float dy[] = {0.5f, 1.2f, 0.5f, -0.2f, 0.5f};
  graphics::IGrPolylineDraw(dx, dy, 5);
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{2, 2, 2, 2}));
  expect_lines_on_target();

  // In, out and in again: two runs, each cut at the border.
  rec().clear();
  // The third point lies beyond the right border at x = 1. The first run is 0.2, 0.4, 1.0 and the
  // second 1.0, 0.6, 0.8, so each has three points and the cut falls on viewX2.
  const float mx[] = {0.2f, 0.4f, 1.5f, 0.6f, 0.8f};
  const float my[] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  graphics::IGrPolylineDraw(mx, my, 5);
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{32, 32}));
  const auto runs = rec().all(Device::screen, 32);
  EXPECT_EQ(runs[0]->p.count, 3);
  EXPECT_FLOAT_EQ(runs[0]->xs[2], gs().viewX2);
  EXPECT_EQ(runs[1]->p.count, 3);
  EXPECT_FLOAT_EQ(runs[1]->xs[0], gs().viewX2);

  // Fewer than two points: nothing, and the current point stays.
  rec().clear();
  // The pen is put at 0.3 because the list begins at 0.1; a current point that moved by mistake
  // would be noticed.
  graphics::IGrPenMove(0.3f, 0.3f);
  graphics::IGrPolylineDraw(xs, ys, 1);
  EXPECT_TRUE(rec().log().empty());
  EXPECT_FLOAT_EQ(gs().currentX, 0.3f);
}

TEST_F(Senders, PolylineToOneDeviceOnly) {
  gs().hardcopyOutput = 1;
  const float xs[] = {0.2f, 0.4f};
  const float ys[] = {0.2f, 0.4f};
  // Both devices are switched on here, so it is the call's own arguments that keep the polyline
  // off the screen.
  graphics::GrPolyline(2, xs, ys, 2, 0);
  EXPECT_TRUE(rec().ops(Device::screen).empty());
  EXPECT_EQ(rec().ops(Device::hardcopy), std::vector<int>{32});
  gs().hardcopyOutput = 0;
}

TEST_F(Senders, PolygonPassesFillAndOutline) {
  gs().hardcopyOutput = 1;
  rec().answers(Device::hardcopy).fillRoute = 0;
  const float xs[] = {0.2f, 0.8f, 0.5f};
  const float ys[] = {0.2f, 0.2f, 0.7f};

  graphics::IGrFillStyle(4);
  graphics::IGrPolygonFilled(xs, ys, 3);
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 15}));
  // The hardcopy pass has an operation 42 after its fill that the screen pass lacks. With an
  // outline, 42 comes before operation 32.
  EXPECT_EQ(rec().ops(Device::hardcopy), (std::vector<int>{41, 15, 42}));
  const Recorded& screen41 = rec().last(Device::screen, 41);
  EXPECT_EQ(screen41.p.shapeKind, 6);
  EXPECT_EQ(screen41.p.count, 3);
  EXPECT_EQ(screen41.hardcopyOutput, 0);  // the other device is off during a pass
  const Recorded& hard41 = rec().last(Device::hardcopy, 41);
  EXPECT_EQ(hard41.screenOutput, 0);
  EXPECT_EQ(hard41.p.hatchSpacing, 100.0f);
  EXPECT_EQ(rec().last(Device::screen, 15).xs.size(), 3u);
  // Each pass turns the other device off, so both switches must be back on once the polygon is
  // done.
  EXPECT_EQ(gs().screenOutput, 1);
  EXPECT_EQ(gs().hardcopyOutput, 1);
  EXPECT_FLOAT_EQ(gs().currentX, 0.2f);

  // Outline styles: the closed outline per pass; a driver answering 3 gets no fill.
  rec().clear();
  rec().answers(Device::screen).fillRoute = 3;
  graphics::IGrFillStyle(0);
  graphics::IGrPolygonFilled(xs, ys, 3);
  EXPECT_EQ(rec().ops(Device::screen), (std::vector<int>{41, 32}));
  EXPECT_EQ(rec().ops(Device::hardcopy), (std::vector<int>{41, 42, 32}));
  const Recorded& outline = rec().last(Device::screen, 32);
  // Three vertices plus a copy of the first make four points; the next check compares the two end
  // values.
  ASSERT_EQ(outline.p.count, 4);
  EXPECT_EQ(outline.xs[3], outline.xs[0]);
  EXPECT_EQ(rec().last(Device::hardcopy, 32).p.count, 4);

  // A closed point list is not closed again; solid fills have no outline.
  rec().clear();
  rec().answers(Device::screen).fillRoute = 0;
  graphics::IGrFillStyle(3);
  const float cx[] = {0.2f, 0.8f, 0.5f, 0.2f};
  const float cy[] = {0.2f, 0.2f, 0.7f, 0.2f};
  graphics::IGrPolygonFilled(cx, cy, 4);
  // The fourth point repeats the first and is dropped, so the fill receives the three distinct
  // vertices.
  EXPECT_EQ(rec().last(Device::screen, 15).p.count, 3);
  EXPECT_EQ(rec().count(Device::screen, 32), 0);
  gs().hardcopyOutput = 0;
}

TEST_F(Senders, PolygonsThatDrawNothing) {
  graphics::IGrFillStyle(4);
  const float two_x[] = {0.2f, 0.8f};
  const float two_y[] = {0.2f, 0.8f};
  graphics::IGrPolygonFilled(two_x, two_y, 2);
  // Two vertices are too few to draw, yet the current point moves to the first of them. A polyline
  // that is too short leaves it alone.
  EXPECT_FLOAT_EQ(gs().currentX, 0.2f);
  const float far_x[] = {2.0f, 3.0f, 2.5f};
  const float far_y[] = {0.2f, 0.2f, 0.7f};
  graphics::IGrPolygonFilled(far_x, far_y, 3);
  EXPECT_FLOAT_EQ(gs().currentX, 2.0f);
  const float bad_x[] = {0.2f, kNaN, 0.5f};
  const float bad_y[] = {0.2f, 0.2f, 0.7f};
  graphics::IGrPolygonFilled(bad_x, bad_y, 3);
  EXPECT_TRUE(rec().log().empty());  // not even operation 41
}

TEST_F(Senders, DotsInsideOnly) {
  graphics::IGrDot(0.5f, 0.5f);
  const Recorded& dot = rec().last(Device::screen, 26);
  float x = 0, y = 0;
  device(0.5f, 0.5f, x, y);
  EXPECT_EQ(dot.p.ix[1], graphics::device_int(x));
  EXPECT_EQ(dot.p.iy[1], graphics::device_int(y));
  rec().clear();
  // The first dot is finite but outside the 0 to 1 units, the second is not a number. Neither may
  // reach a driver.
  graphics::IGrDot(1.5f, 0.5f);
  graphics::IGrDot(kNaN, 0.5f);
  EXPECT_TRUE(rec().log().empty());
  EXPECT_TRUE(std::isnan(gs().currentX));  // the current point moves all the same
}

TEST_F(Senders, CoordinatesThatAreNotNumbersOrHuge) {
  // Huge but finite: clipped to the area, every pixel on the target.
  graphics::IGrSegment(-1e30f, 0.5f, 1e30f, 0.5f);
  // Float ends at about 3.4e38. A coordinate of 3e35 can be scaled by about 1100 before it
  // overflows, while 3e37 overflows from a factor of about 12. That is why three of the four
  // segments are expected.
  graphics::IGrSegment(0.5f, 0.5f, 3e34f, -2e34f);
  graphics::IGrSegment(-3e35f, -3e35f, 3e35f, 3e35f);
  // Beyond the reals once scaled to pixels: dropped.
  graphics::IGrSegment(0.5f, 0.5f, 3e37f, 0.5f);
  EXPECT_EQ(rec().count(Device::screen, 2), 3);
  expect_lines_on_target();
  const Recorded& across = *rec().all(Device::screen, 2)[0];
  // The first segment runs from left to right across the whole area, so its clipped ends must be
  // the two pixel borders in that order.
  EXPECT_EQ(across.p.ix[1], gs().pixelViewX1);
  EXPECT_EQ(across.p.ix[2], gs().pixelViewX2);

  // Not a number, or infinite: dropped.
  rec().clear();
  graphics::IGrSegment(kNaN, 0.5f, 0.5f, 0.5f);
  graphics::IGrSegment(0.5f, 0.5f, kInf, 0.5f);
  graphics::IGrPenMove(kNaN, kNaN);
  // The end is finite, but the line starts at the current point, which the pen move has just made
  // NaN, so it is dropped too.
  graphics::IGrDrawTo(0.5f, 0.5f);
  EXPECT_TRUE(rec().log().empty());

  // A polyline breaks at a point that is not a number; the rest is drawn.
  const float xs[] = {0.2f, 0.3f, kNaN, 0.5f, 0.6f, 0.7f};
  const float ys[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  graphics::IGrPolylineDraw(xs, ys, 6);
  const auto runs = rec().all(Device::screen, 32);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]->p.count, 2);
  EXPECT_EQ(runs[1]->p.count, 3);
  // The middle point is finite, so it is clipped and does not break the list as NaN does. One run
  // leaves through the border and another comes back, which gives two operations 32.
  const float huge_x[] = {0.2f, 1e35f, 0.5f};
  const float huge_y[] = {0.2f, 1e35f, 0.5f};
  rec().clear();
  graphics::IGrPolylineDraw(huge_x, huge_y, 3);
  for (const Recorded& r : rec().log()) {
    for (std::size_t i = 0; i < r.xs.size(); ++i) {
      EXPECT_TRUE(graphics::GrClipPointInside(r.xs[i], r.ys[i]));
    }
  }
  EXPECT_EQ(rec().count(Device::screen, 32), 2);
}

TEST_F(Senders, TextWidthFallsBackWithoutAnAnswer) {
  // Mode 1 counts characters, trailing blanks included: four letters and two blanks give 6.
  EXPECT_EQ(graphics::GrTextWidth("abcd  ", 1), 6.0f);  // mode 1 never asks
  EXPECT_TRUE(rec().log().empty());
  // The driver is asked but gives no measurement, so the width falls back to the four characters.
  EXPECT_EQ(graphics::GrTextWidth("abcd"), 4.0f);
  const Recorded& asked = rec().last(Device::screen, 25);
  EXPECT_EQ(asked.p.value, 4);
  EXPECT_EQ(asked.p.text.trimmed(), "abcd");

  rec().answers(Device::screen).measureCount = 1;
  rec().answers(Device::screen).measureWidth = 40.0f;
  graphics::text_state().textScaleX = 10.0f;
  gs().rotatedMaxX = 100.0f;
  EXPECT_FLOAT_EQ(graphics::GrTextWidth("abcd"), 4.0f);
  // The measured width of 40 comes back as it is in mode 2, whereas the default mode expects 4.0
  // with a text scale of 10.
  EXPECT_FLOAT_EQ(graphics::GrTextWidth("abcd", 2), 40.0f);

  // Screen off: the hardcopy device is asked.
  gs().screenOutput = 0;
  gs().hardcopyOutput = 1;
  rec().clear();
  EXPECT_EQ(graphics::GrTextWidth("xy"), 2.0f);
  EXPECT_EQ(rec().ops(Device::hardcopy), std::vector<int>{25});
  gs().screenOutput = 1;
  gs().hardcopyOutput = 0;
}

TEST(PointBuffer, EachAllocationOwnsAFreshBuffer) {
  graphics::PointBufferAlloc(3);
  // The arguments are x, y and a zero-based index. With three entries index 2 is the last one, and
  // index 3 is already outside.
  graphics::PointBufferPut(5, 6, 2);
  graphics::PointBufferPut(1, 1, 3);  // outside: ignored
  ASSERT_EQ(graphics::point_buffer().size(), 3u);
  EXPECT_EQ(graphics::point_buffer()[2].x, 5);
  // A second allocation without a free replaces the first (its storage goes with it).
  graphics::PointBufferAlloc(5);
  ASSERT_EQ(graphics::point_buffer().size(), 5u);
  // Entries of a new buffer start at zero, so the 5 and 6 stored earlier must not show through.
  for (const auto& p : graphics::point_buffer()) EXPECT_EQ(p.x + p.y, 0);
  graphics::PointBufferFree();
  EXPECT_TRUE(graphics::point_buffer().empty());
  // A negative count gives an empty buffer.
  graphics::PointBufferAlloc(-4);
  EXPECT_TRUE(graphics::point_buffer().empty());
}

}  // namespace
