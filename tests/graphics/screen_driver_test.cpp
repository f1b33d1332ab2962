// The screen driver on real canvases: pens and dash lengths, the end-pixel rule, rows from
// plot y, colours, raster modes, fills, clipping, hatching on the screen, shaded polygons,
// and bad coordinates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphics/colour_match.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/screen_driver.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics_fixture.h"
#include "platform/canvas.h"

namespace {

using graphics::ScreenDriver;
using graphics::RgbValue;

TEST(DashLengths, GapsGrowWithThePen) {
  EXPECT_EQ(graphics::dash_lengths(1, 1), (std::vector<int>{1, 4}));
  EXPECT_EQ(graphics::dash_lengths(1, 3), (std::vector<int>{1, 6}));
  EXPECT_EQ(graphics::dash_lengths(4, 2), (std::vector<int>{1, 5, 1, 5, 8, 5}));
  EXPECT_EQ(graphics::dash_lengths(7, 1), (std::vector<int>{8, 4, 4, 4, 4, 4}));
  EXPECT_TRUE(graphics::dash_lengths(0, 3).empty());
  EXPECT_TRUE(graphics::dash_lengths(8, 3).empty());
}

TEST(LineEnd, LastPixelRule) {
  struct Case {
    int x1, y1, x2, y2, width;
    graphics::LineEnd end;
  };
  const Case cases[] = {
      {10, 10, 20, 10, 1, {21, 10, false}},  // right
      {20, 10, 10, 10, 1, {9, 10, false}},   // left
      {5, 5, 5, 9, 1, {5, 10, false}},       // down in rows
      {5, 9, 5, 5, 1, {5, 4, false}},        // up
      {0, 0, 4, 4, 1, {5, 5, false}},        // 45 degrees
      {4, 0, 0, 4, 3, {-1, 5, false}},
      {0, 0, 7, 3, 1, {7, 3, true}},         // any other slope: the end pixel by itself
      {0, 0, 7, 3, 2, {7, 3, false}},        // ... for one-pixel pens only
      {3, 3, 3, 3, 1, {3, 2, false}},        // length 0: one pixel
      {2147483647, 0, 2147483647, 0, 1, {2147483647, -1, false}},
      {0, 5, 2147483647, 5, 1, {2147483647, 5, false}},  // held within the int range
  };
  for (const Case& c : cases) {
    const graphics::LineEnd e = graphics::solid_line_end(c.x1, c.y1, c.x2, c.y2, c.width);
    EXPECT_EQ(e.x, c.end.x) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(e.y, c.end.y) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(e.add_pixel, c.end.add_pixel) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// The graphics layer on the offscreen window with the real screen driver; the hardcopy
// device and the recorder stay recording.
class ScreenPixels : public graphics_test::Graphics {
 protected:
  static constexpr int kWhite = 0xffffff;
  static constexpr int kBlack = 0;

  void SetUp() override {
    Graphics::SetUp();
    graphics::driver_seams().screen = nullptr;
    graphics::screen_driver_reset();
    graphics::IGrStateReset("");
    graphics::IGrColourNumbering(24);
    gs().screenTrueColour = 1;
    erase(kWhite);
    colour(kBlack);
  }

  platform::Handle client() const { return windows::WindowClientHandle(0); }
  int width() const { return gs().targetWidth; }
  int height() const { return gs().targetHeight; }
  // The colour at plot coordinates (y up).
  int at(int x, int y) const { return platform::pixel(client(), x, height() - 1 - y); }

  static void send(int operation) {
    int op = operation;
    ScreenDriver(op);
  }
  static void erase(int rgb) {
    params().value = rgb;
    send(17);
  }
  static void colour(int rgb) { graphics::IGrColourN(rgb); }
  static void line(int x1, int y1, int x2, int y2) {
    params().ix[1] = x1;
    params().iy[1] = y1;
    params().ix[2] = x2;
    params().iy[2] = y2;
    send(2);
  }
  static void line_type(int type) {
    gs().lineType = type;
    send(29);
  }
  static void plot_mode(int mode) {
    gs().plotMode = mode;
    send(27);
  }
  static void rectangle(int x1, int y1, int x2, int y2) {
    params().ix[1] = x1;
    params().iy[1] = y1;
    params().ix[2] = x2;
    params().iy[2] = y2;
    send(9);
  }
  static void polyline(const std::vector<float>& xs, const std::vector<float>& ys, int op = 32) {
    auto& pts = graphics::polygon_points();
    pts.allocate(static_cast<int>(xs.size()));
    std::copy(xs.begin(), xs.end(), pts.pointX.begin());
    std::copy(ys.begin(), ys.end(), pts.pointY.begin());
    params().count = static_cast<int>(xs.size());
    send(op);
  }
  std::vector<int> row_of(int y, int x1, int x2) const {
    std::vector<int> out;
    for (int x = x1; x <= x2; ++x) out.push_back(at(x, y));
    return out;
  }
  std::vector<int> snapshot() const {
    std::vector<int> out;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 120; ++x) out.push_back(at(x, y));
    }
    return out;
  }
};

TEST_F(ScreenPixels, SolidLinesEndOnTheirLastPixel) {
  line(10, 10, 20, 10);
  EXPECT_EQ(row_of(10, 9, 21),
            (std::vector<int>{kWhite, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kWhite}));
  line(30, 10, 30, 14);  // vertical, upwards in plot y
  for (int y = 10; y <= 14; ++y) EXPECT_EQ(at(30, y), kBlack) << y;
  EXPECT_EQ(at(30, 15), kWhite);
  EXPECT_EQ(at(30, 9), kWhite);
  line(40, 10, 44, 14);  // 45 degrees
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(at(40 + i, 10 + i), kBlack) << i;
  EXPECT_EQ(at(45, 15), kWhite);
  line(50, 10, 57, 13);  // another slope: both ends
  EXPECT_EQ(at(50, 10), kBlack);
  EXPECT_EQ(at(57, 13), kBlack);
  // Length 0: exactly one pixel.
  line(60, 20, 60, 20);
  EXPECT_EQ(at(60, 20), kBlack);
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    EXPECT_EQ(at(60 + dx, 20 + dy), kWhite) << dx << "," << dy;
  }
}

TEST_F(ScreenPixels, DashedLinesKeepTheirPatternAndGetNoExtraPixel) {
  line_type(1);  // 1 drawn, 4 gap
  line(0, 30, 20, 30);
  EXPECT_EQ(row_of(30, 0, 10),
            (std::vector<int>{0, kWhite, kWhite, kWhite, kWhite, 0, kWhite, kWhite, kWhite, kWhite,
                              0}));
  line_type(2);  // 8 drawn, 6 gap: a line of 8 pixels ends in its first gap
  line(0, 40, 8, 40);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(at(x, 40), kBlack) << x;
  EXPECT_EQ(at(8, 40), kWhite);
  line_type(0);
  line(0, 50, 8, 50);
  EXPECT_EQ(at(8, 50), kBlack);
}

TEST_F(ScreenPixels, WidePensAndTheirDashLengths) {
  gs().penWidthScreen = 3;
  send(30);
  line_type(1);
  EXPECT_EQ(graphics::current_dash_lengths(1), (std::vector<int>{1, 6}));
  line(10, 60, 60, 60);
  // Dashes of one pixel with square ends, three wide: runs of 4 drawn, 3 left.
  std::vector<int> runs;
  int x = 8;
  while (x <= 62) {
    const int c = at(x, 60);
    int n = 0;
    while (x <= 62 && at(x, 60) == c) {
      ++n;
      ++x;
    }
    runs.push_back(c == kBlack ? n : -n);
  }
  ASSERT_GE(runs.size(), 6u);
  EXPECT_EQ(runs[1], 4);
  EXPECT_EQ(runs[2], -3);
  EXPECT_EQ(at(30, 61), at(30, 60));  // three pixels wide
  EXPECT_EQ(at(30, 59), at(30, 60));
  gs().penWidthScreen = 1;
  send(30);
  EXPECT_EQ(graphics::current_dash_lengths(1), (std::vector<int>{1, 4}));
}

TEST_F(ScreenPixels, PlotYZeroIsTheBottomRowAndBlueIsBlue) {
  const int blue = RgbValue(0, 0, 255);
  EXPECT_EQ(blue, 16711680);
  colour(blue);
  params().ix[1] = 5;
  params().iy[1] = 0;
  send(26);
  EXPECT_EQ(platform::pixel(client(), 5, height() - 1), blue);
  EXPECT_EQ(platform::pixel(client(), 5, 0), kWhite);
  params().ix[1] = 5;
  params().iy[1] = 0;
  send(31);
  EXPECT_EQ(params().ix[1], blue);
  EXPECT_EQ(params().ix[2], 0);
  EXPECT_EQ(params().ix[3], 255);
  params().ix[1] = width() + 5;
  send(31);
  EXPECT_EQ(params().ix[1], -1);
}

TEST_F(ScreenPixels, FilledRectangleCoversBothCorners) {
  colour(RgbValue(10, 200, 30));
  rectangle(10, 20, 30, 40);
  const int c = RgbValue(10, 200, 30);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 20}, {30, 40}, {10, 40}, {30, 20}}) {
    EXPECT_EQ(at(x, y), c) << x << "," << y;
  }
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{9, 30}, {31, 30}, {20, 19}, {20, 41}}) {
    EXPECT_EQ(at(x, y), kWhite) << x << "," << y;
  }
}

// A block of 10 x 10 moved 5 right and 5 up onto itself: copied by the raster mode; with a
// value, what it leaves of the source takes palette entry 0.
TEST_F(ScreenPixels, BlockMoveCopiesAndFillsWhatItLeaves) {
  const int red = RgbValue(255, 0, 0);
  const int entry0 = RgbValue(0, 0, 128);
  gs().DefaultPalette[0] = entry0;
  struct Case {
    int mode, value;
    int moved, left;  // inside the moved block, in the source's uncovered corner
  };
  const Case cases[] = {
      {0, 0, red, red},
      {0, 1, red, entry0},
      {3, 0, red ^ kWhite, red},  // XOR: the block's new part lands on white
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.value);
    erase(kWhite);
    colour(red);
    rectangle(10, 10, 19, 19);
    plot_mode(c.mode);
    params().ix[1] = 10;
    params().iy[1] = 10;
    params().ix[2] = 19;
    params().iy[2] = 19;
    params().ix[3] = 15;
    params().iy[3] = 15;
    params().value = c.value;
    send(23);
    plot_mode(0);
    EXPECT_EQ(at(22, 22), c.moved);
    EXPECT_EQ(at(24, 15), c.moved);
    EXPECT_EQ(at(15, 24), c.moved);
    EXPECT_EQ(at(10, 10), c.left);
    EXPECT_EQ(at(19, 14), c.left);
    EXPECT_EQ(at(14, 19), c.left);
    EXPECT_EQ(at(25, 20), kWhite);
    EXPECT_EQ(at(20, 25), kWhite);
    EXPECT_EQ(at(9, 10), kWhite);
  }
}

TEST_F(ScreenPixels, XorTwiceRestoresEveryPixel) {
  colour(RgbValue(200, 40, 90));
  rectangle(5, 5, 50, 30);
  line(0, 0, 100, 77);
  const std::vector<int> before = snapshot();
  plot_mode(3);
  colour(RgbValue(90, 255, 3));
  for (int pass = 0; pass < 2; ++pass) {
    rectangle(20, 10, 80, 60);
    line(3, 90, 110, 2);
    line(7, 7, 7, 100);
    polyline({10.0f, 60.0f, 110.0f, 30.0f}, {100.0f, 20.0f, 100.0f, 110.0f});
    graphics::driver_parameters().count = 4;
    polyline({40.0f, 90.0f, 90.0f, 40.0f}, {40.0f, 40.0f, 90.0f, 90.0f}, 15);
    params().x[1] = 60.0f;
    params().y[1] = 60.0f;
    params().x[2] = 25.0f;
    params().y[2] = 15.0f;
    params().x[5] = 0.0f;
    send(5);
    if (pass == 0) {
      EXPECT_NE(snapshot(), before);
    }
  }
  EXPECT_EQ(snapshot(), before);
  plot_mode(0);
}

// Lines sent together (a marker's strokes) draw what the same lines draw one by one, with the
// parameter block and the current point left alike: solid and dashed, one pixel and wide, in
// XOR, clipped by the area, with ends that are not numbers, and more than one batch of them.
// With the hardcopy on they go one by one, each to both devices.
TEST_F(ScreenPixels, LinesSentTogetherDrawAsOneByOne) {
  graphics::IGrArea(0.02f, 0.04f, 0.1f, 0.2f);
  graphics::IGrUnits(0.0f, 0.0f, 100.0f, 100.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<graphics::Segment> lines = {
      {10, 10, 60, 10}, {10, 10, 10, 60},   {20, 20, 50, 50},    {15, 70, 75, 42},  {30, 30, 30, 30},
      {-20, 50, 120, 55}, {50, -30, 55, 130}, {nan, 10, 20, 20},   {90, 90, 200, 200}, {150, 150, 160, 160},
      {80, 5, 20, 95},  {95, 60, 5, 61}};
  for (int i = 0; i < 20; ++i) {
    const float x = 5.0f + 4.5f * static_cast<float>(i);
    lines.push_back({x, 97.0f, x + 3.0f, 80.0f - static_cast<float>(i)});
  }
  struct Pen {
    int type, width, mode, hardcopy;
  };
  for (const Pen& k : {Pen{0, 1, 0, 0}, Pen{1, 1, 0, 0}, Pen{7, 1, 0, 0}, Pen{0, 3, 0, 0}, Pen{2, 2, 0, 0},
                       Pen{0, 1, 3, 0}, Pen{0, 1, 0, 1}}) {
    const auto draw = [&](bool together) {
      erase(kWhite);
      rec().clear();
      graphics::IGrLineStyle(k.type);
      graphics::IGrPenWidth(k.width);
      plot_mode(k.mode);
      colour(k.mode == 3 ? RgbValue(90, 255, 3) : kBlack);  // XOR with black would change nothing
      gs().hardcopyOutput = k.hardcopy;
      if (together) {
        graphics::IGrSegments(lines);
      } else {
        for (const graphics::Segment& l : lines) graphics::IGrSegment(l.x1, l.y1, l.x2, l.y2);
      }
      gs().hardcopyOutput = 0;
      plot_mode(0);
      return snapshot();
    };
    const std::string name = std::to_string(k.type) + "/" + std::to_string(k.width) + "/" +
                             std::to_string(k.mode) + "/" + std::to_string(k.hardcopy);
    const std::vector<int> one_by_one = draw(false);
    const graphics::DriverParameters p = params();
    const float cx = gs().currentX, cy = gs().currentY;
    const int sent = rec().count(graphics_test::Device::hardcopy, 2);
    EXPECT_EQ(sent > 0, k.hardcopy != 0) << name;
    EXPECT_GT(std::count(one_by_one.begin(), one_by_one.end(), kWhite), 0) << name;
    EXPECT_LT(std::count(one_by_one.begin(), one_by_one.end(), kWhite), 120 * 120 - 100) << name;
    EXPECT_EQ(draw(true), one_by_one) << name;
    EXPECT_EQ(rec().count(graphics_test::Device::hardcopy, 2), sent) << name;
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(params().ix[i], p.ix[i]) << name;
      EXPECT_EQ(params().iy[i], p.iy[i]) << name;
      EXPECT_EQ(params().x[i], p.x[i]) << name;
      EXPECT_EQ(params().y[i], p.y[i]) << name;
    }
    EXPECT_EQ(gs().currentX, cx) << name;
    EXPECT_EQ(gs().currentY, cy) << name;
  }
  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(1);
  colour(kBlack);
}

TEST_F(ScreenPixels, OrAndAndModesCombineWithTheImage) {
  erase(RgbValue(0x0f, 0xf0, 0x33));
  plot_mode(1);
  colour(RgbValue(0xf0, 0x0f, 0x11));
  rectangle(0, 0, 3, 3);
  EXPECT_EQ(at(1, 1), RgbValue(0xff, 0xff, 0x33));
  plot_mode(2);
  colour(RgbValue(0x0f, 0x0f, 0x0f));
  rectangle(0, 0, 3, 3);
  EXPECT_EQ(at(1, 1), RgbValue(0x0f, 0x0f, 0x03));
  plot_mode(0);
}

TEST_F(ScreenPixels, MixedFillPaintsTwoColourChecks) {
  colour(RgbValue(255, 0, 0));
  colour(RgbValue(0, 0, 255));
  gs().fillStyle = 3;
  send(41);
  rectangle(10, 10, 13, 13);
  const int a = at(10, 10);
  const int b = at(11, 10);
  EXPECT_NE(a, b);
  EXPECT_TRUE((a == RgbValue(0, 0, 255) && b == RgbValue(255, 0, 0)) ||
              (b == RgbValue(0, 0, 255) && a == RgbValue(255, 0, 0)));
  EXPECT_EQ(at(11, 11), a);
  EXPECT_EQ(at(10, 11), b);
  gs().fillStyle = 0;
  send(41);
}

TEST_F(ScreenPixels, ClipRegionOnTheWindowFollowsTheArea) {
  graphics::IGrArea(0.25f, 0.25f, 0.75f, 0.75f);
  const graphics::ClipQuery clip = graphics::screen_driver_clip();
  ASSERT_TRUE(clip.active);
  EXPECT_EQ(clip.x1, gs().pixelViewX1);
  EXPECT_EQ(clip.x2, gs().pixelViewX2);
  EXPECT_EQ(clip.y2, height() - 1 - gs().pixelViewY1);
  // A filled ellipse larger than the area stays inside it.
  params().x[1] = width() / 2.0f;
  params().y[1] = height() / 2.0f;
  params().x[2] = width() / 2.0f;
  params().y[2] = height() / 2.0f;
  params().x[5] = 0.0f;
  send(5);
  EXPECT_EQ(at(width() / 2, height() / 2), kBlack);
  EXPECT_EQ(at(gs().pixelViewX1, height() / 2), kBlack);
  EXPECT_EQ(at(gs().pixelViewX1 - 1, height() / 2), kWhite);
  EXPECT_EQ(at(gs().pixelViewX2 + 1, height() / 2), kWhite);
  EXPECT_EQ(at(width() / 2, gs().pixelViewY2 + 1), kWhite);
  // Lines are the sender's to clip: the driver leaves them whole.
  line(0, 5, 20, 5);
  EXPECT_EQ(at(0, 5), kBlack);
  // The whole window: no region.
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FALSE(graphics::screen_driver_clip().active);
}

TEST_F(ScreenPixels, FieldKeepsItsClipRegionOverTheWholeField) {
  static platform::Canvas field = platform::Canvas::none;
  field = platform::canvas_create(200, 100, kWhite);
  graphics::target_seams().CurrentDialogId = [] { return 7; };
  graphics::target_seams().DialogFieldDrawableSelect = [](int& number, platform::Canvas& c,
                                                          int& w, int& h) {
    if (number != 3) {
      number = -1;
      return;
    }
    c = field;
    w = 200;
    h = 100;
  };
  graphics::IGrSelect(3, 3);
  ASSERT_EQ(graphics::device_target().canvas, field);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  const graphics::ClipQuery clip = graphics::screen_driver_clip();
  EXPECT_TRUE(clip.active);
  EXPECT_EQ(clip.x2, 199);
  EXPECT_EQ(clip.y2, 99);
  colour(RgbValue(0, 128, 0));
  line(0, 0, 199, 0);
  EXPECT_EQ(platform::canvas_pixel(field, 199, 99), RgbValue(0, 128, 0));
  EXPECT_EQ(platform::canvas_pixel(field, 0, 98), kWhite);
  // A partial area clips on the field as on a window.
  graphics::IGrArea(0.5f, 0.0f, 1.0f, 1.0f);
  params().x[1] = 100.0f;
  params().y[1] = 50.0f;
  params().x[2] = 60.0f;
  params().y[2] = 40.0f;
  params().x[5] = 0.0f;
  send(5);
  EXPECT_EQ(platform::canvas_pixel(field, 120, 50), RgbValue(0, 128, 0));
  EXPECT_EQ(platform::canvas_pixel(field, 80, 50), kWhite);
  graphics::IGrSelect(1, 0);
  platform::canvas_destroy(field);
}

TEST_F(ScreenPixels, HatchRowsTwentyApartOnMultiplesOfTwenty) {
  // A 1000 x 800 picture field made by the test.
  static platform::Canvas field = platform::Canvas::none;
  field = platform::canvas_create(1000, 800, kWhite);
  graphics::target_seams().CurrentDialogId = [] { return 7; };
  graphics::target_seams().DialogFieldDrawableSelect = [](int& number, platform::Canvas& c,
                                                          int& w, int& h) {
    c = field;
    w = 1000;
    h = 800;
    (void)number;
  };
  graphics::IGrSelect(3, 1);
  ASSERT_EQ(width(), 1000);
  ASSERT_EQ(height(), 800);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrFillStyle(-1, 2, 3);
  graphics::IGrRectangle(0.1f, 0.1f, 0.9f, 0.9f);
  std::vector<int> rows;
  for (int y = 0; y < 800; ++y) {
    if (platform::canvas_pixel(field, 500, 799 - y) == kBlack) rows.push_back(y);
  }
  ASSERT_GT(rows.size(), 30u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i] % 20, 0) << rows[i];
    if (i > 0) {
      EXPECT_EQ(rows[i] - rows[i - 1], 20);
    }
  }
  graphics::IGrSelect(1, 0);
  platform::canvas_destroy(field);
}

TEST_F(ScreenPixels, ShadedTriangleScannedInSoftware) {
  auto& pts = graphics::polygon_points();
  pts.allocate(3);
  pts.pointX = {10.0f, 60.0f, 10.0f};
  pts.pointY = {10.0f, 10.0f, 60.0f};
  pts.pointColour = {RgbValue(255, 0, 0), RgbValue(255, 0, 0), RgbValue(255, 0, 0)};
  pts.shadedPointCount = 3;
  send(1);
  send(40);
  EXPECT_EQ(pts.pointIX[1], 60);
  EXPECT_EQ(pts.pointIY[1], height() - 1 - 10);
  EXPECT_EQ(at(20, 20), RgbValue(255, 0, 0));
  EXPECT_EQ(at(10, 10), RgbValue(255, 0, 0));
  EXPECT_EQ(at(50, 50), kWhite);
}

TEST_F(ScreenPixels, BadCoordinatesNeverBreakTheDrawing) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  // Non-finite points drop the primitive.
  polyline({10.0f, nan, 30.0f}, {10.0f, 20.0f, 30.0f});
  polyline({10.0f, 20.0f, 30.0f}, {10.0f, inf, 10.0f}, 15);
  params().x[1] = nan;
  send(5);
  EXPECT_EQ(at(10, 10), kWhite);
  // Lines and shapes of the whole int range: what falls on the image is drawn.
  line(-2147483647 - 1, 100, 2147483647, 100);
  EXPECT_EQ(at(0, 100), kBlack);
  EXPECT_EQ(at(width() - 1, 100), kBlack);
  EXPECT_EQ(at(5, 101), kWhite);
  polyline({-3.0e9f, 3.0e9f, 3.0e9f}, {200.0f, 200.0f, -3.0e9f});
  EXPECT_EQ(at(width() / 2, 200), kBlack);
  gs().fillStyle = 4;
  send(41);
  // Coordinates beyond the int range saturate: a huge rectangle below y = 150.
  polyline({-1.0e12f, 1.0e12f, 1.0e12f, -1.0e12f}, {150.0f, 150.0f, -1.0e12f, -1.0e12f}, 15);
  EXPECT_EQ(at(width() / 2, 140), kBlack);
  EXPECT_EQ(at(width() / 2, 160), kWhite);
  // A circle of a billion pixels whose top crosses the image at y = 320.
  erase(kWhite);
  params().x[1] = 500.0f;
  params().y[1] = -1.0e9f;
  params().x[2] = 1000000320.0f;
  params().y[2] = 1000000320.0f;
  params().x[5] = 0.0f;
  send(5);
  EXPECT_EQ(at(500, 310), kBlack);
  EXPECT_EQ(at(500, 330), kWhite);
  EXPECT_EQ(at(0, 310), kBlack);
  // Its outline: the curve across the image, one pixel thick.
  erase(kWhite);
  send(4);
  int drawn = 0;
  for (int y = 300; y <= 340; ++y) drawn += at(500, y) == kBlack ? 1 : 0;
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 2);
  EXPECT_EQ(at(500, 200), kWhite);
  gs().fillStyle = 0;
}

TEST_F(ScreenPixels, PiesChordsAndArcOutlines) {
  gs().areaFractionWidth = 1.0f;
  gs().areaFractionHeight = 1.0f;
  gs().fillStyle = 4;
  send(41);
  const auto arc = [](int cx, int cy, float r, float start_degrees, float sweep_degrees,
                      int count) {
    const float k = 0.017453292f;
    params().ix[1] = cx;
    params().iy[1] = cy;
    params().x[2] = r;
    params().y[2] = r;
    params().x[3] = start_degrees * k;
    params().y[3] = (start_degrees + sweep_degrees) * k;
    params().x[4] = start_degrees;
    params().y[4] = sweep_degrees;
    params().x[5] = 0.0f;
    params().x[6] = 1.0f;
    params().count = count;
  };
  // A quarter pie from 0 to 90 degrees: the upper right quarter of the disc.
  arc(60, 60, 30.0f, 0.0f, 90.0f, 1);
  send(13);
  EXPECT_EQ(at(70, 70), kBlack);
  EXPECT_EQ(at(60, 89), kBlack);
  EXPECT_EQ(at(50, 70), kWhite);
  EXPECT_EQ(at(70, 50), kWhite);
  EXPECT_EQ(at(82, 82), kWhite);  // outside the circle
  // A chord from 90 to 270 degrees: the left half of the disc, cut by the vertical chord.
  arc(160, 60, 30.0f, 90.0f, 180.0f, 2);
  send(13);
  EXPECT_EQ(at(140, 60), kBlack);
  EXPECT_EQ(at(158, 80), kBlack);
  EXPECT_EQ(at(165, 60), kWhite);
  // The outline of a sector: the curve and both radii; of an open arc the curve only.
  arc(260, 60, 30.0f, 0.0f, 90.0f, 1);
  params().value = 0;
  send(34);
  EXPECT_EQ(params().value, 0);
  EXPECT_EQ(at(275, 60), kBlack);  // on the radius along the x axis
  EXPECT_EQ(at(260, 75), kBlack);  // on the radius along the y axis
  EXPECT_EQ(at(270, 70), kWhite);  // inside: not filled
  arc(360, 60, 30.0f, 0.0f, 90.0f, 0);
  send(34);
  EXPECT_EQ(at(375, 60), kWhite);
  EXPECT_EQ(at(381, 81), kBlack);  // on the curve at 45 degrees
  // A flattened arc is not the driver's to outline.
  params().x[6] = 0.5f;
  params().value = 0;
  send(34);
  EXPECT_EQ(params().value, 2);
  gs().fillStyle = 0;
}

TEST_F(ScreenPixels, ChordOfAHugeCircleLeftOfTheImage) {
  // A circle of radius near the int limit centred left of the image and far below it: its
  // top runs across the image at y = 200, and the chord between 89.9 and 90.1 degrees fills
  // everything below. The box of such a chord reaches beyond the int range on the left.
  gs().areaFractionWidth = 1.0f;
  gs().areaFractionHeight = 1.0f;
  gs().fillStyle = 4;
  send(41);
  const float r = 2147483000.0f;
  const float k = 0.017453292f;
  params().ix[1] = -1000;
  params().iy[1] = 200 - static_cast<int>(r);
  params().x[2] = r;
  params().y[2] = r;
  params().x[3] = 89.9f * k;
  params().y[3] = 90.1f * k;
  params().x[4] = 89.9f;
  params().y[4] = 0.2f;
  params().x[5] = 0.0f;
  params().x[6] = 1.0f;
  params().count = 2;
  send(13);
  EXPECT_EQ(at(500, 100), kBlack);
  EXPECT_EQ(at(0, 5), kBlack);
  EXPECT_EQ(at(500, 230), kWhite);
  gs().fillStyle = 0;
}

TEST_F(ScreenPixels, PaletteOperationsRefreshTheColoursThatUseTheSlot) {
  graphics::IGrColourNumbering(8);
  gs().DefaultPalette[5] = RgbValue(10, 20, 30);
  graphics::IGrColourN(5);
  const auto dot = [&](int x) {
    params().ix[1] = x;
    params().iy[1] = 5;
    send(26);
    return at(x, 5);
  };
  EXPECT_EQ(dot(1), RgbValue(10, 20, 30));
  // Realising the palette takes the RGB values afresh from the palette by colour number.
  gs().DefaultPalette[5] = RgbValue(40, 50, 60);
  send(35);
  EXPECT_EQ(gs().currentColour.rgb, RgbValue(40, 50, 60));
  EXPECT_EQ(dot(2), RgbValue(40, 50, 60));
  // A palette entry of another slot leaves the device colour alone; one of the current
  // colour's slot derives it again.
  gs().currentColour.rgb = RgbValue(70, 80, 90);
  params().value = 9;
  send(28);
  EXPECT_EQ(dot(3), RgbValue(40, 50, 60));
  params().value = 5;
  send(28);
  EXPECT_EQ(dot(4), RgbValue(70, 80, 90));
  // With RGB numbering the slots do not matter.
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(RgbValue(1, 2, 3));
  gs().currentColour.rgb = RgbValue(4, 5, 6);
  params().value = graphics::PaletteDeviceIndex(gs().currentColour.colourNumber);
  send(28);
  EXPECT_EQ(dot(6), RgbValue(1, 2, 3));
}

// On a display of 256 colours or fewer the whole-target erase carries a palette slot: the
// target is painted in the colour the slot shows under the palette size in force. The main
// window opens on a 256-colour display asking for 32 slots, so the slots show the palette as
// sampled at opening (slot 5 the last entry of its step, 47), and a palette entry changed
// since shows in its slot.
TEST_F(ScreenPixels, ErasingOnAPaletteDisplayPaintsTheSlotsColour) {
  const int colours = gs().numberOfColours;
  const PaletteDisplay display(32);
  ASSERT_EQ(gs().numberOfColours, 256);
  graphics::IGrColourNumbering(8);
  gs().DefaultPalette[0] = kWhite;
  gs().DefaultPalette[40] = RgbValue(10, 20, 30);
  const int green = RgbValue(0, 200, 0);
  struct Case {
    int palette_size, clear, rgb;
    bool entry_44_changed;
  };
  const Case cases[] = {
      {16, 0, gs().StandardColours16[0], false},
      {16, 40, gs().StandardColours16[static_cast<std::size_t>(graphics::palette_device_index(40, 16))], false},
      {8, 0, gs().StandardColours8[0], false},
      {256, 40, RgbValue(10, 20, 30), false},
      {256, 0, kWhite, false},
      {32, 40, RgbValue(191, 0, 0), false},
      {32, 40, green, true},
  };
  for (const Case& c : cases) {
    gs().numberOfColours = colours;
    erase(RgbValue(200, 100, 50));
    gs().numberOfColours = 256;
    gs().paletteSize = c.palette_size;
    if (c.entry_44_changed) graphics::IGrPaletteEntry(44, green);
    graphics::IGrColourClear(c.clear);
    graphics::IGrAreaErase();
    EXPECT_EQ(at(5, 5), c.rgb) << c.palette_size << " " << c.clear;
    EXPECT_EQ(at(width() - 1, height() - 1), c.rgb) << c.palette_size << " " << c.clear;
  }
  EXPECT_EQ(gs().StandardColours16[0], kWhite);  // so the first case is white, not black
  graphics::IGrColourClear(0);
}

TEST_F(ScreenPixels, OperationOneDescribesTheScreen) {
  send(1);
  EXPECT_EQ(params().capability[1][1], 360);
  EXPECT_EQ(params().capability[3][1], 1);
  EXPECT_EQ(params().capability[4][1], 1);
  EXPECT_EQ(params().capabilityText[1].view(), "11111111111111111110111011111");
  EXPECT_EQ(graphics::text_state().deviceTextFamilies[1], 8);
  // Operation 41: rotated ellipses and rotated or flattened arcs become polygons.
  struct Case {
    int shape;
    float rotation, ratio;
    int route;
  };
  for (const Case& c : {Case{1, 0.0f, 0.5f, 0}, Case{1, 10.0f, 1.0f, 3}, Case{5, 0.0f, 1.0f, 0},
                        Case{5, 0.0f, 0.5f, 3}, Case{5, 5.0f, 1.0f, 3}, Case{3, 5.0f, 1.0f, 0}}) {
    params().shapeKind = c.shape;
    params().x[5] = c.rotation;
    params().x[6] = c.ratio;
    params().fillRoute = 0;
    send(41);
    EXPECT_EQ(params().fillRoute, c.route) << c.shape << " " << c.rotation << " " << c.ratio;
  }
  // Operation 4 of a rotated ellipse answers 2 and draws nothing.
  params().value = 0;
  params().x[5] = 10.0f;
  send(4);
  EXPECT_EQ(params().value, 2);
}

}  // namespace

namespace {

// Text through the screen driver: its ink on the window's image.
class ScreenText : public ScreenPixels {
 protected:
  struct Ink {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int width() const { return right - left + 1; }
  };
  Ink ink() const {
    Ink k;
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        if (at(x, y) == kWhite) continue;
        k.left = std::min(k.left, x);
        k.right = std::max(k.right, x);
        k.bottom = std::min(k.bottom, y);
        k.top = std::max(k.top, y);
      }
    }
    return k;
  }
  void text(const char* s, float x1, float y1, float x4, float y4) {
    params().text.assign(s);
    params().ix[1] = static_cast<int>(std::string_view(s).size());
    params().x[1] = x1;
    params().y[1] = y1;
    params().x[4] = x4;
    params().y[4] = y4;
    send(22);
  }
};

TEST_F(ScreenText, WindowsTextIsPlacedByItsJustificationAndProportionalTextAtItsStart) {
  auto& t = graphics::text_state();
  graphics::WGrTextFont(102, 0, 0.02f, 0.06f);
  send(21);
  const struct {
    int justification;
    int spacing;
    bool at_start;
  } cases[] = {{0, 2, true}, {2, 2, false}, {2, 1, true}, {1, 1, true}};
  for (const auto& c : cases) {
    erase(kWhite);
    t.justification = c.justification;
    t.spacingMode = c.spacing;
    text("HHH", 100.0f, 150.0f, 300.0f, 150.0f);
    const Ink k = ink();
    ASSERT_GE(k.right, 0) << c.justification << " " << c.spacing;
    if (c.at_start) {
      EXPECT_NEAR(k.left, 100, 6) << c.justification << " " << c.spacing;
    } else {
      EXPECT_NEAR(k.right, 300, 6) << c.justification;
    }
    // Centred on the reference line.
    EXPECT_NEAR((k.top + k.bottom) / 2.0, 150.0, t.measuredCharHeight / 3.0);
  }
}

TEST_F(ScreenText, TheDrawnWidthFollowsTheCellWidthAndMeasuringAgreesWithTheInk) {
  auto& t = graphics::text_state();
  t.spacingMode = 0;
  t.justification = 0;
  double widths[2] = {};
  for (int i = 0; i < 2; ++i) {
    graphics::WGrTextFont(102, 0, i == 0 ? 0.01f : 0.02f, 0.06f);
    t.spacingMode = 0;
    send(21);
    erase(kWhite);
    text("HHHHHHHH", 20.0f, 150.0f, 0.0f, 0.0f);
    const Ink k = ink();
    widths[i] = k.width();
    params().text.assign("HHHHHHHH");
    params().value = 8;
    params().count = 0;
    send(25);
    EXPECT_EQ(params().count, 1);
    // The ink lies within the measured advance, short of it by the side bearings only.
    EXPECT_LE(k.width(), params().x[1] + 1.0f);
    EXPECT_GE(k.width(), 0.8f * params().x[1]);
    // The sample measures the cell asked for.
    EXPECT_NEAR(t.measuredCharWidth, 0.01f * (i + 1) * gs().rotatedViewWidth, 1.5f);
  }
  EXPECT_NEAR(widths[1] / widths[0], 2.0, 0.1);
}

}  // namespace
