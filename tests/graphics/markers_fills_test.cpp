// Markers, vertex-shaded and gradient polygons, parallelograms and the legend fill choice,
// through the recording drivers.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::Device;

class Fills : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    graphics::IGrUnits(0.0f, 0.0f, 100.0f, 100.0f);
    rec().clear();
  }
  void TearDown() override {
    gs().hardcopyOutput = 0;
    Graphics::TearDown();
  }
  // The colour of each horizontal line drawn: row -> RGB.
  std::map<int, int> row_colours() const {
    std::map<int, int> out;
    int colour = -1;
    for (const auto& r : rec_log()) {
      if (r.device != Device::screen) continue;
      if (r.op == 3) colour = r.currentColour.rgb;
      if (r.op == 2 && r.p.iy[1] == r.p.iy[2]) out[r.p.iy[1]] = colour;
    }
    return out;
  }
  // The last line of a gradient stops short of the far end by less than a step: its colour
  // is within a step of the end colour.
  static bool near(int a, int b) {
    return std::abs(graphics::rgb_red(a) - graphics::rgb_red(b)) <= 3 &&
           std::abs(graphics::rgb_green(a) - graphics::rgb_green(b)) <= 3 &&
           std::abs(graphics::rgb_blue(a) - graphics::rgb_blue(b)) <= 3;
  }
  const std::vector<graphics_test::Recorded>& rec_log() const {
    return const_cast<Fills*>(this)->rec().log();
  }
};

TEST_F(Fills, MarkerCodesAndTheirFillStyle) {
  const auto lines_of = [&](int code, float x = 50.0f) {
    rec().clear();
    graphics::MarkerDraw(x, 50.0f, code, 10.0f, 10.0f);
    return rec().ops(Device::screen);
  };
  const struct {
    int code;
    float x;
    bool same_as_plus;
    bool drawn;
  } cases[] = {{0, 50.0f, true, true},   {65, 50.0f, true, true}, {-7, 50.0f, true, true},
               {1, 105.0f, true, true},  // the box touches the user window: drawn and clipped
               {1, 106.0f, false, false}};
  const auto plus = lines_of(1);
  ASSERT_EQ(plus, (std::vector<int>{2, 2}));
  for (const auto& c : cases) {
    const auto ops = lines_of(c.code, c.x);
    EXPECT_EQ(!ops.empty(), c.drawn) << c.code;
    if (c.same_as_plus && c.x == 50.0f) {
      EXPECT_EQ(ops, plus) << c.code;
    }
  }
  // A filled square without outline whatever style was set; the style is back afterwards.
  graphics::IGrFillStyle(1);
  rec().clear();
  graphics::MarkerDraw(50.0f, 50.0f, 13, 10.0f, 10.0f);
  EXPECT_EQ(rec().last(Device::screen, 41).fillStyle, 4);
  EXPECT_EQ(rec().count(Device::screen, 32), 0);
  EXPECT_EQ(gs().fillStyle, 1);
  // Codes 41-44: the circle as an outline even under a solid style.
  graphics::IGrFillStyle(4);
  for (const int code : {41, 42, 43, 44}) {
    rec().clear();
    graphics::MarkerDraw(50.0f, 50.0f, code, 10.0f, 10.0f);
    EXPECT_EQ(rec().count(Device::screen, 5), 0) << code;
    EXPECT_GE(rec().count(Device::screen, 4) + rec().count(Device::screen, 32), 1) << code;
    EXPECT_EQ(gs().fillStyle, 4);
  }
  // Every code draws and ends with the caller's fill style, any size included.
  for (int code = 1; code <= 64; ++code) {
    rec().clear();
    graphics::MarkerDraw(50.0f, 50.0f, code);
    EXPECT_FALSE(rec().log().empty()) << code;
    graphics::MarkerDraw(50.0f, 50.0f, code, std::nanf(""), 1e30f);
    EXPECT_EQ(gs().fillStyle, 4);
  }
}

TEST_F(Fills, GradientsRunBetweenTheirColoursInEachDirection) {
  const float xs[] = {10, 90, 90, 10};
  const float ys[] = {10, 10, 90, 90};
  const int red = graphics::RgbValue(255, 0, 0), blue = graphics::RgbValue(0, 0, 255);
  rec().clear();
  graphics::IGrPolygonGrad(xs, ys, 4, 1, std::array<int, 2>{red, blue});
  auto rows = row_colours();
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(rows.begin()->second, red);
  EXPECT_TRUE(near(rows.rbegin()->second, blue));
  rec().clear();
  graphics::IGrPolygonGrad(xs, ys, 4, 3, std::array<int, 2>{red, blue});
  rows = row_colours();
  EXPECT_EQ(rows.begin()->second, blue);
  EXPECT_TRUE(near(rows.rbegin()->second, red));
  // Direction 2: vertical lines, red on the left.
  rec().clear();
  graphics::IGrPolygonGrad(xs, ys, 4, 2, std::array<int, 2>{red | 0x7f000000, blue});
  int left_colour = -1, colour = -1, left = 1 << 30;
  for (const auto& r : rec().log()) {
    if (r.op == 3) colour = r.currentColour.rgb;
    if (r.op == 2 && r.p.ix[1] == r.p.ix[2] && r.p.ix[1] < left) {
      left = r.p.ix[1];
      left_colour = colour;
    }
  }
  EXPECT_EQ(left_colour, red);  // bits above 24 are cut off

  // Without a pair: from the previous colour to the current one, both as before afterwards.
  graphics::IGrColourN(4);
  graphics::IGrColourN(9);
  const auto current = gs().currentColour;
  const auto previous = gs().previousColour;
  rec().clear();
  graphics::IGrPolygonGrad(xs, ys, 4, 1);
  rows = row_colours();
  EXPECT_EQ(rows.begin()->second, previous.rgb);
  EXPECT_TRUE(near(rows.rbegin()->second, current.rgb));
  EXPECT_EQ(gs().currentColour.rgb, current.rgb);
  EXPECT_EQ(gs().previousColour.rgb, previous.rgb);
  EXPECT_EQ(gs().colourModel, 1);
  EXPECT_EQ(gs().currentX, 10.0f);
}

TEST_F(Fills, GradientRowsFollowTheEdges) {
  const int red = graphics::RgbValue(255, 0, 0), blue = graphics::RgbValue(0, 0, 255);
  // A square with a notch from the top: four crossings on the rows the notch reaches.
  const float hx[] = {10, 90, 90, 60, 50, 40, 10};
  const float hy[] = {10, 10, 90, 90, 30, 90, 90};
  rec().clear();
  graphics::IGrPolygonGrad(hx, hy, 7, 1, std::array<int, 2>{red, blue});
  std::map<int, int> spans;
  for (const auto& r : rec().log()) {
    if (r.op == 2) ++spans[r.p.iy[1]];
  }
  int two = 0;
  for (const auto& [row, n] : spans) two += n == 2 ? 1 : 0;
  EXPECT_GT(two, 10);
  // A polygon under one scan step deep: one line where it covers the middle of a pixel row, in
  // the start colour (the first row's); none where it covers no row's middle, as any fill.
  float x50 = 0.0f, y50 = 0.0f, x51 = 0.0f, y51 = 0.0f;
  graphics::GrUserToDevice(50.0f, 50.0f, x50, y50);
  graphics::GrUserToDevice(51.0f, 51.0f, x51, y51);
  const float row = std::floor(y50);
  const auto user_y = [&](float device) { return 50.0f + (device - y50) / (y51 - y50); };
  const int start = graphics::RgbValue(10, 20, 30), end = graphics::RgbValue(200, 100, 50);
  struct Thin {
    float low, high;  // device rows: row + fraction
    bool drawn;
  };
  for (const Thin t : {Thin{0.2f, 0.8f, true}, Thin{0.55f, 0.95f, false}}) {
    SCOPED_TRACE(t.low);
    const float fx[] = {10, 90, 90, 10};
    const float fy[] = {user_y(row + t.low), user_y(row + t.low), user_y(row + t.high), user_y(row + t.high)};
    rec().clear();
    graphics::IGrPolygonGrad(fx, fy, 4, 1, std::array<int, 2>{start, end});
    const auto rows = row_colours();
    if (!t.drawn) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.begin()->second, start);
  }
  // More than 100 edges active at once: error 49, everything put back.
  std::vector<float> zx, zy;
  for (int i = 0; i < 120; ++i) {
    zx.push_back(10.0f + 0.6f * static_cast<float>(i));
    zy.push_back(i % 2 == 0 ? 10.0f : 90.0f);
  }
  graphics::IGrLineStyle(2);
  const auto before = gs().currentColour;
  graphics::IGrPolygonGrad(zx.data(), zy.data(), static_cast<int>(zx.size()), 1,
                           std::array<int, 2>{red, blue});
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 49);
  EXPECT_EQ(errors()[0].routine, "IGrPolygonGrad");
  EXPECT_EQ(gs().lineType, 2);
  EXPECT_EQ(gs().currentColour.rgb, before.rgb);
  EXPECT_EQ(gs().colourModel, 1);
}

TEST_F(Fills, ShadedPolygonsAndParallelograms) {
  const float xs[] = {10, 90, 50};
  const float ys[] = {10, 10, 90};
  const int colours[] = {0x01ff0000, 0xff00, 0xff};
  graphics::IGrPolygonShaded(xs, ys, colours, 2);
  EXPECT_TRUE(rec().log().empty());
  EXPECT_EQ(gs().currentX, 10.0f);
  graphics::IGrPolygonShaded(xs, ys, colours, 3);
  const auto& shaded = rec().last(Device::screen, 40);
  EXPECT_EQ(shaded.pointColour, (std::vector<int>{0xff0000, 0xff00, 0xff}));
  EXPECT_EQ(shaded.xs.size(), 3u);

  graphics::IGrParallel(10, 10, 50, 20, 0, 1);
  graphics::IGrParallel(10, 10, 10, 20, 5, 1);
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_EQ(errors()[0].number, 21);
  EXPECT_EQ(errors()[1].number, 22);
  EXPECT_EQ(errors()[1].routine, "IGrParallel");
  // Hatch direction 1 follows the slanted sides; direction 3 is the ordinary hatch.
  graphics::IGrFillStyle(1, 3, 1);
  rec().clear();
  graphics::IGrParallel(10, 10, 90, 50, 20, 1);
  int slanted = 0;
  for (const auto* r : rec().all(Device::screen, 2)) {
    const float slope = (r->p.y[2] - r->p.y[1]) / (r->p.x[2] - r->p.x[1]);
    if (std::fabs(slope - 0.25f * gs().viewHeight / gs().viewWidth) < 0.01f) ++slanted;
  }
  EXPECT_GT(slanted, 2);
  graphics::IGrFillStyle(1, 3, 3);
  rec().clear();
  graphics::IGrParallel(10, 10, 90, 50, 20, 1);
  for (const auto* r : rec().all(Device::screen, 2)) {
    if (r->p.x[1] != r->p.x[2] && std::fabs(r->p.y[1] - r->p.y[2]) > 1.0f) {
      ADD_FAILURE() << "a slanted hatch line under direction 3";
      break;
    }
  }
  EXPECT_EQ(gs().currentX, 10.0f);
}

TEST_F(Fills, ShadedFillsShowOnTheScreenAndOnSomeHardcopyDevices) {
  EXPECT_TRUE(graphics::ShadedFillSupported());
  auto& seams = graphics::target_seams();
  static int device = 0;
  static int option27 = 0;
  seams.hardcopy_device = [] { return device; };
  seams.hardcopy_option = [](int item) { return item == 27 ? option27 : 0; };
  gs().hardcopyOutput = 1;
  const struct {
    int device, option27;
    bool shaded;
  } cases[] = {{1, 0, false}, {3, 0, false}, {8, 0, false}, {12, 0, false},
               {11, 0, false}, {11, 2, true}, {2, 0, true},  {5, 0, true}};
  for (const auto& c : cases) {
    device = c.device;
    option27 = c.option27;
    EXPECT_EQ(graphics::ShadedFillSupported(), c.shaded) << c.device;
  }
  seams.hardcopy_device = nullptr;
  seams.hardcopy_option = nullptr;
}

}  // namespace
