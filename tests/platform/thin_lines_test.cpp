// One-pixel polylines with dashed and two-colour pens, where a line runs off the image or
// beside the clip: the pixels, worked out by hand, of a small image.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/testing.h"

namespace thin_lines {

using platform::Canvas;
using platform::Point;
using platform::Rect;

constexpr int kW = 12;
constexpr int kH = 8;
constexpr int kWhite = 0xffffff;
constexpr int kInk = 0x000000;
constexpr int kOther = 0x0000ff;

struct Case {
  std::string name;
  std::vector<Point> points;
  std::vector<double> dashes;
  int pattern_colour = -1;
  Rect clip{0, 0, 0, 0};  // empty: none
  // The pixels set, with their colour; all others stay white.
  std::vector<std::pair<Point, int>> want;
};

class ThinLines : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::ensure_test_application(); }
};

TEST_F(ThinLines, DashesAndCheckedPensAcrossTheClipAndTheImageEdges) {
  // Step i of a line from a with n = max(|dx|, |dy|) sets the pixel i along the major axis and
  // floor((2 i d + n) / 2n) along the minor one; the last is left out. Dashes of 2 on, 2 off
  // run on along the polyline, counted over the steps the clip hides too.
  const std::vector<Point> dashed{{0, 6}, {3, 6}, {3, 2}, {11, 2}};
  const std::vector<Case> cases = {
      // (0,6)-(3,6) steps 0-2: on, on, off. (3,6)-(3,2) steps 3-6: off, on, on, off.
      // (3,2)-(11,2) steps 7-14: off, on, on, off, off, on, on, off.
      {"dashed",
       dashed,
       {2, 2},
       -1,
       {},
       {{{0, 6}, kInk}, {{1, 6}, kInk}, {{3, 5}, kInk}, {{3, 4}, kInk}, {{4, 2}, kInk},
        {{5, 2}, kInk}, {{8, 2}, kInk}, {{9, 2}, kInk}}},
      // The first segment lies wholly below the clip and the second leaves it: their steps still
      // move the dashes on.
      {"dashed, clipped to the top rows", dashed, {2, 2}, -1, {0, 0, 12, 4},
       {{{4, 2}, kInk}, {{5, 2}, kInk}, {{8, 2}, kInk}, {{9, 2}, kInk}}},
      // Steep, up and to the left, from below the image to above it: x = 9 + floor((11 - 6 i)
      // / 22) at y = 9 - i; the clip keeps x 5-8, y 1-5. The pen's colours alternate on x + y.
      {"checked, through the clip's corner",
       {{9, 9}, {6, -2}},
       {},
       kOther,
       {5, 1, 4, 5},
       {{{8, 5}, kOther}, {{8, 4}, kInk}, {{7, 3}, kInk}, {{7, 2}, kOther}, {{7, 1}, kInk}}},
      // Shallow, off both sides of the image: y = 2 + floor((6 i + 17) / 34) at x = i - 3.
      {"checked, across the image",
       {{-3, 2}, {14, 5}},
       {},
       kOther,
       {},
       {{{0, 3}, kOther}, {{1, 3}, kInk},   {{2, 3}, kOther}, {{3, 3}, kInk},
        {{4, 3}, kOther}, {{5, 3}, kInk},   {{6, 4}, kInk},   {{7, 4}, kOther},
        {{8, 4}, kInk},   {{9, 4}, kOther}, {{10, 4}, kInk},  {{11, 4}, kOther}}},
  };
  for (const Case& k : cases) {
    const Canvas c = platform::canvas_create(kW, kH, kWhite);
    platform::PenSpec pen;
    pen.colour = kInk;
    pen.dashes = k.dashes;
    pen.pattern_colour = k.pattern_colour;
    platform::canvas_set_pen(c, pen);
    if (k.clip.width > 0) platform::canvas_set_clip(c, k.clip);
    platform::canvas_polyline(c, k.points.data(), static_cast<int>(k.points.size()));
    std::set<std::pair<int, int>> set;
    for (const auto& [p, colour] : k.want) {
      set.insert({p.x, p.y});
      EXPECT_EQ(platform::canvas_pixel(c, p.x, p.y), colour) << k.name << " at " << p.x << "," << p.y;
    }
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (set.count({x, y}) != 0) continue;
        EXPECT_EQ(platform::canvas_pixel(c, x, y), kWhite) << k.name << " at " << x << "," << y;
      }
    }
    platform::canvas_destroy(c);
  }
}


// Lines handed over together set what the same lines set one call each: every line starts its
// dashes afresh, a line of length 0 sets its pixel, raster modes combine in the same order, and
// a pen the direct writer leaves to the painter draws each line there.
TEST_F(ThinLines, LinesTogetherSetWhatTheySetOneByOne) {
  constexpr int kW2 = 24, kH2 = 16;
  const std::vector<Point> ends{{0, 0},  {23, 0},  {2, 1},   {2, 14}, {3, 3},   {15, 11}, {20, 2},  {5, 9},
                                {7, 7},  {7, 7},   {-5, 12}, {30, 4}, {10, -8}, {13, 40}, {4, 13},  {19, 13},
                                {6, 14}, {18, 2},  {-9, -9}, {-2, -1}, {22, 15}, {22, 15}, {1, 8},  {23, 8}};
  struct Pen {
    std::string name;
    int width = 1;
    std::vector<double> dashes{};
    int pattern_colour = -1;
    int rop = 0;
    Rect clip{0, 0, 0, 0};
  };
  const std::vector<Pen> pens = {{"solid"},
                                 {"dashed", 1, {2, 3}},
                                 {"checked", 1, {}, kOther},
                                 {"xor", 1, {}, -1, 3},
                                 {"clipped, dashed", 1, {3, 1}, -1, 0, {4, 3, 12, 9}},
                                 {"two pixels", 2},
                                 {"three pixels, dashed", 3, {4, 2}}};
  const auto draw = [&](const Pen& k, bool together) {
    const Canvas c = platform::canvas_create(kW2, kH2, kWhite);
    platform::PenSpec pen;
    pen.colour = k.rop == 3 ? 0x3060a0 : kInk;  // XOR with black would change nothing
    pen.width = k.width;
    pen.dashes = k.dashes;
    pen.pattern_colour = k.pattern_colour;
    platform::canvas_set_pen(c, pen);
    platform::canvas_set_raster_op(c, k.rop);
    if (k.clip.width > 0) platform::canvas_set_clip(c, k.clip);
    const int n = static_cast<int>(ends.size() / 2);
    if (together) {
      platform::canvas_lines(c, ends.data(), n);
    } else {
      for (int i = 0; i < n; ++i) {
        platform::canvas_line(c, ends[2 * i].x, ends[2 * i].y, ends[2 * i + 1].x, ends[2 * i + 1].y);
      }
    }
    std::vector<int> pixels;
    for (int y = 0; y < kH2; ++y) {
      for (int x = 0; x < kW2; ++x) pixels.push_back(platform::canvas_pixel(c, x, y));
    }
    platform::canvas_destroy(c);
    return pixels;
  };
  for (const Pen& k : pens) {
    const std::vector<int> one_by_one = draw(k, false);
    EXPECT_GT(std::count(one_by_one.begin(), one_by_one.end(), kWhite), 0) << k.name;
    EXPECT_LT(std::count(one_by_one.begin(), one_by_one.end(), kWhite), kW2 * kH2 - 20) << k.name;
    EXPECT_EQ(draw(k, true), one_by_one) << k.name;
  }
}

}  // namespace thin_lines
