// One-pixel polylines with dashed and two-colour pens, where a line runs off the image or
// beside the clip: the pixels, worked out by hand, of a small image.

#include <gtest/gtest.h>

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

}  // namespace thin_lines
