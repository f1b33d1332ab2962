// Viewport, transforms under rotation, the line clip, and text size and angle arithmetic, on
// the state alone (no window).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/transforms.h"
#include "recording_driver.h"

namespace {

using graphics::GrLineClip;

class Transforms : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = graphics::state();
    graphics::graphics_state_reset();
    graphics::state().screenOutput = 1;
    graphics::state().hardcopyOutput = 0;
    graphics::state().rotation = 0;
    graphics::state().areaFlag = 0;
  }
  void TearDown() override {
    graphics::graphics_state_reset();
    graphics::state() = saved_;
  }
  // A device of width x height with the viewport given in pixels.
  static void device(int width, int height, float x1, float y1, float x2, float y2) {
    auto& g = graphics::state();
    g.deviceWidth = width;
    g.deviceHeight = height;
    g.deviceMaxX = static_cast<float>(width) - 0.01f;
    g.deviceMaxY = static_cast<float>(height) - 0.01f;
    graphics::GrViewportSet(x1, y1, x2, y2);
  }
  graphics_test::RecordingDrivers rec_;
  graphics::GraphicsState saved_{};
};

TEST_F(Transforms, ViewportIsCutToTheDeviceAndWidenedForClipping) {
  device(200, 100, -5.0f, -5.0f, 500.0f, 500.0f);
  const auto& g = graphics::state();
  EXPECT_EQ(g.viewX1, 0.0f);
  EXPECT_EQ(g.viewY1, 0.0f);
  EXPECT_FLOAT_EQ(g.viewX2, 200.0f - 0.01f);
  EXPECT_FLOAT_EQ(g.viewY2, 100.0f - 0.01f);
  // The right clip limit is deviceWidth - 0.009.
  EXPECT_NEAR(g.clipLimitX2, 200.0f - 0.009f, 1e-4f);
  EXPECT_NEAR(g.clipLimitX1, -0.001f, 1e-6f);
  EXPECT_EQ(g.pixelViewX2, 199);
  EXPECT_EQ(g.pixelViewY2, 99);
  EXPECT_EQ(g.pixelViewWidth, 200);
  EXPECT_EQ(g.pixelViewHeight, 100);
  // The driver gets the new clip rectangle, and the area rectangle follows the viewport.
  ASSERT_EQ(rec_.ops(graphics_test::Device::screen), std::vector<int>{24});
  const auto& p = rec_.last(graphics_test::Device::screen, 24).p;
  EXPECT_EQ(p.clipX1, 0);
  EXPECT_EQ(p.clipX2, 199);
  EXPECT_EQ(p.clipWidth, 200);
  EXPECT_EQ(p.clipHeight, 100);
}

struct ClipCase {
  const char* what;
  float x1, y1, x2, y2;
  bool visible;
  float ex1, ey1, ex2, ey2;  // ends after clipping (when visible)
};

TEST_F(Transforms, LineClipAgainstTheViewport) {
  device(100, 100, 10.0f, 10.0f, 90.0f, 90.0f);
  const ClipCase cases[] = {
      {"inside", 20, 20, 30, 40, true, 20, 20, 30, 40},
      {"horizontal above", 20, 95, 80, 95, false, 0, 0, 0, 0},
      {"horizontal touching the top", 20, 90, 80, 90, true, 20, 90, 80, 90},
      {"horizontal overhanging both sides", 0, 50, 120, 50, true, 10, 50, 90, 50},
      {"vertical through", 50, 0, 50, 200, true, 50, 10, 50, 90},
      {"vertical right of the area", 95, 0, 95, 200, false, 0, 0, 0, 0},
      {"inside out through the top", 50, 50, 60, 150, true, 50, 50, 54, 90},
      {"outside in through the top", 60, 150, 50, 50, true, 54, 90, 50, 50},
      {"inside out through the left", 50, 50, 0, 60, true, 50, 50, 10, 58},
      {"diagonal outside to outside", 0, 0, 100, 100, true, 10, 10, 90, 90},
      {"diagonal passing below the corner", 85, 0, 100, 10, false, 0, 0, 0, 0},
      {"diagonal through the corner", 80, 0, 100, 20, true, 90, 10, 90, 10},
  };
  for (const ClipCase& c : cases) {
    float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    bool visible = !c.visible;
    GrLineClip(x1, y1, x2, y2, visible);
    EXPECT_EQ(visible, c.visible) << c.what;
    if (!c.visible) continue;
    EXPECT_NEAR(x1, c.ex1, 1e-4f) << c.what;
    EXPECT_NEAR(y1, c.ey1, 1e-4f) << c.what;
    EXPECT_NEAR(x2, c.ex2, 1e-4f) << c.what;
    EXPECT_NEAR(y2, c.ey2, 1e-4f) << c.what;
  }
  // Leaving through the top ends exactly on the top edge.
  float x1 = 50, y1 = 50, x2 = 60, y2 = 150;
  bool visible = false;
  GrLineClip(x1, y1, x2, y2, visible);
  EXPECT_EQ(y2, graphics::state().viewY2);
}

TEST_F(Transforms, LineClipOfHugeCoordinatesStaysFinite) {
  device(100, 100, 10.0f, 10.0f, 90.0f, 90.0f);
  // The float intercept of these overflows; the clip still finds the crossing.
  float x1 = 50, y1 = 50, x2 = 3e38f, y2 = 2e38f;
  bool visible = false;
  GrLineClip(x1, y1, x2, y2, visible);
  ASSERT_TRUE(visible);
  EXPECT_TRUE(std::isfinite(x2) && std::isfinite(y2));
  EXPECT_TRUE(graphics::GrClipPointInside(x2, y2));
  x1 = -3e38f, y1 = -3e38f, x2 = 3e38f, y2 = 3e38f;
  GrLineClip(x1, y1, x2, y2, visible);
  ASSERT_TRUE(visible);
  EXPECT_NEAR(x1, 10.0f, 1e-3f);
  EXPECT_NEAR(y2, 90.0f, 1e-3f);
}

TEST_F(Transforms, DeviceIntegersTruncateAndSaturate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float in;
    int out;
  } cases[] = {{2.7f, 2},    {-2.7f, -2},  {0.0f, 0},
               {1e30f, std::numeric_limits<int>::max()},
               {-1e30f, std::numeric_limits<int>::min()},
               {inf, std::numeric_limits<int>::max()},
               {-inf, std::numeric_limits<int>::min()},
               {nan, 0},     {2147483520.0f, 2147483520}};
  for (const auto& c : cases) EXPECT_EQ(graphics::device_int(c.in), c.out) << c.in;
  EXPECT_EQ(graphics::device_int(-2147483648.5), std::numeric_limits<int>::min());
}

TEST_F(Transforms, TextAngleIsNormalisedIntoOneTurn) {
  device(200, 100, 0, 0, 200, 100);
  const struct {
    float angle, stored;
  } cases[] = {{-30.0f, 330.0f}, {725.0f, 5.0f}, {0.0f, 0.0f}, {360.0f, 0.0f},
               {-720.0f, 0.0f},  {90.0f, 90.0f}, {1e9f, std::fmod(1e9f, 360.0f)}};
  for (const auto& c : cases) {
    graphics::TextAngleSet(c.angle);
    EXPECT_FLOAT_EQ(graphics::text_state().textAngle, c.stored) << c.angle;
  }
  graphics::TextAngleSet(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(graphics::text_state().textAngle, 0.0f);
  // The device angle adds the plot rotation; operation 33 goes to the screen each time.
  graphics::state().rotation = 270;
  graphics::TextAngleSet(100.0f);
  EXPECT_FLOAT_EQ(graphics::text_state().deviceTextAngle, 10.0f);
  EXPECT_NEAR(graphics::text_state().cosDeviceTextAngle, std::cos(10.0f * 0.017453292f), 1e-6f);
  EXPECT_EQ(rec_.count(graphics_test::Device::screen, 33), 9);
}

TEST_F(Transforms, ProportionRulesOfTheCharacterSize) {
  auto& g = graphics::state();
  auto& t = graphics::text_state();
  g.rotatedViewWidth = 800.0f;
  g.rotatedViewHeight = 400.0f;
  t.characterRatio = 2.0f;
  // W = 0.01 x 800 = 8 pixels, H = 0.05 x 400 = 20 pixels.
  const struct {
    int rule;
    float width, height;
  } cases[] = {{0, 0.01f, 0.05f}, {1, 0.01f, 0.04f}, {2, 0.0125f, 0.05f}, {3, 0.01f, 0.04f}};
  for (const auto& c : cases) {
    t.proportionRule = c.rule;
    graphics::TextSizeUpdate(0.01f, 0.05f);
    EXPECT_FLOAT_EQ(t.characterWidth, c.width) << c.rule;
    EXPECT_FLOAT_EQ(t.characterHeight, c.height) << c.rule;
  }
  // Rule 3 takes the character that fits both: here width follows height.
  t.proportionRule = 3;
  graphics::TextSizeUpdate(0.02f, 0.05f);  // W = 16 > H / r = 10
  EXPECT_FLOAT_EQ(t.characterWidth, 0.0125f);
  // Sizes of 0 or less, and NaN, are the defaults.
  t.proportionRule = 0;
  graphics::TextSizeUpdate(0.0f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(t.givenWidth, 0.01333333f);
  EXPECT_FLOAT_EQ(t.givenHeight, 0.03333333f);
}

TEST_F(Transforms, RotationNinetyMapsUserXOntoDeviceYAndBack) {
  device(200, 100, 0, 0, 200, 100);
  auto& g = graphics::state();
  g.targetWidth = 200;
  g.targetHeight = 100;
  graphics::IGrArea(0.1f, 0.2f, 0.9f, 0.8f);
  graphics::IGrUnits(0.0f, 0.0f, 10.0f, 5.0f);
  graphics::PlotRotationSet(90);
  EXPECT_EQ(g.rotation, 90);
  EXPECT_EQ(g.rotatedViewWidth, g.viewHeight);
  EXPECT_EQ(g.rotatedViewHeight, g.viewWidth);

  float xd = 0, yd = 0;
  graphics::GrUserToDevice(0.0f, 0.0f, xd, yd);
  EXPECT_FLOAT_EQ(xd, g.viewX2);
  EXPECT_FLOAT_EQ(yd, g.viewY1);
  graphics::GrUserToDevice(10.0f, 0.0f, xd, yd);  // along user x: device y rises
  EXPECT_FLOAT_EQ(xd, g.viewX2);
  EXPECT_FLOAT_EQ(yd, g.viewY2);
  for (const float ux : {0.0f, 2.5f, 7.0f, 10.0f}) {
    for (const float uy : {0.0f, 1.25f, 5.0f}) {
      float back_x = 0, back_y = 0;
      graphics::GrUserToDevice(ux, uy, xd, yd);
      graphics::GrDeviceToUser(xd, yd, back_x, back_y);
      EXPECT_NEAR(back_x, ux, 1e-5f);
      EXPECT_NEAR(back_y, uy, 1e-5f);
    }
  }
  // Other angles change nothing.
  graphics::PlotRotationSet(45);
  EXPECT_EQ(g.rotation, 90);
  for (const int r : {0, 180, 270}) {
    graphics::PlotRotationSet(r);
    float back_x = 0, back_y = 0;
    graphics::GrUserToDevice(3.0f, 4.0f, xd, yd);
    graphics::GrDeviceToUser(xd, yd, back_x, back_y);
    EXPECT_NEAR(back_x, 3.0f, 1e-5f) << r;
    EXPECT_NEAR(back_y, 4.0f, 1e-5f) << r;
  }
}

TEST_F(Transforms, ByteCodeOfTheFirstCharacter) {
  EXPECT_EQ(graphics::ByteCode("A"), 65);
  EXPECT_EQ(graphics::ByteCode("\xe9t"), 233);
  EXPECT_EQ(graphics::ByteCode(""), 0);
}

}  // namespace
