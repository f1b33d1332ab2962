// Software fills: hatch spacing, line families, the even-odd pieces of a line, the sort, the
// families a cross-hatch and a two-colour fill send, and the shaded scan.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "graphics/colours.h"
#include "graphics/hatch.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics_fixture.h"

namespace {

using graphics::HatchLine;
using graphics::HatchSpacingInputs;
using graphics::HatchSpacingRecord;
using graphics_test::Device;
using graphics_test::Recorded;

TEST(HatchSpacing, DivisorsByDensity) {
  const int x[] = {30, 50, 90, 170, 330};
  const int y[] = {30, 40, 60, 100, 180};
  for (int d = 1; d <= 5; ++d) {
    EXPECT_EQ(graphics::hatch_divisor_x(d), x[d - 1]) << d;
    EXPECT_EQ(graphics::hatch_divisor_y(d), y[d - 1]) << d;
  }
}

TEST(HatchSpacing, ByPassAndStyle) {
  HatchSpacingInputs in;
  in.device_width = 1000;
  in.device_height = 800;
  in.rotated_max_x = 2999.5f;  // rounds to 3000
  in.rotated_max_y = 1999.4f;  // rounds to 1999
  in.fill_style = 1;
  HatchSpacingRecord r = graphics::hatch_spacing(1, 2, in);
  EXPECT_EQ(r.step_y, 20);  // 800 div 40
  EXPECT_EQ(r.spacing_y, 20.0f);
  EXPECT_EQ(r.step_x, 20);  // 1000 div 50
  EXPECT_FALSE(r.alternate);
  EXPECT_EQ(r.inset, 0.0f);
  r = graphics::hatch_spacing(2, 2, in);
  EXPECT_EQ(r.step_y, 49);  // 1999 div 40
  EXPECT_EQ(r.step_x, 60);  // 3000 div 50
  EXPECT_TRUE(r.alternate);
  // Tiny devices still get two pixels between lines.
  in.device_width = 10;
  in.device_height = 10;
  EXPECT_EQ(graphics::hatch_spacing(1, 5, in).step_y, 2);
  // Solid styles: every row, every second row for the two-colour mixture; on hardcopy the
  // spacing the driver left, an unusable one replaced by 1.
  in.fill_style = 4;
  EXPECT_EQ(graphics::hatch_spacing(1, 2, in).spacing_y, 1.0f);
  in.fill_style = 3;
  in.fill_route = 2;
  EXPECT_EQ(graphics::hatch_spacing(1, 2, in).spacing_y, 2.0f);
  in.hatch_spacing = 12.5f;
  r = graphics::hatch_spacing(2, 2, in);
  EXPECT_EQ(r.spacing_y, 12.5f);
  EXPECT_EQ(r.step_y, 12);
  for (const float bad : {0.0f, -3.0f, std::nanf("")}) {
    in.hatch_spacing = bad;
    EXPECT_EQ(graphics::hatch_spacing(2, 2, in).spacing_y, 1.0f);
  }
  in.plot_mode = 3;
  EXPECT_EQ(graphics::hatch_spacing(1, 2, in).inset, 1.0f);
  EXPECT_EQ(graphics::hatch_spacing(2, 2, in).inset, 0.0f);
}

TEST(HatchFamily, HorizontalLinesOnMultiplesOfTheStep) {
  HatchSpacingRecord sp;
  sp.step_x = sp.step_y = 20;
  sp.spacing_x = sp.spacing_y = 20.0f;
  const graphics::HatchWindow window{0.0f, 0.0f, 999.99f, 799.99f};
  std::vector<HatchLine> lines;
  graphics::hatch_family(3, sp, 105.5f, 203.0f, 500.0f, 399.0f, window, false, lines);
  ASSERT_EQ(lines.size(), 10u);  // 200, 220, ..., 380
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].y1, 200.0f + 20.0f * static_cast<float>(i));
    EXPECT_EQ(lines[i].y1, lines[i].y2);
    EXPECT_LT(lines[i].x1, 105.5f);  // a little beyond the box
    EXPECT_GT(lines[i].x2, 500.0f);
  }
  // Vertical lines start one step further left when truncation moved them right.
  const graphics::HatchWindow wide{-100.0f, -100.0f, 999.99f, 799.99f};
  graphics::hatch_family(4, sp, -7.0f, 0.0f, 30.0f, 10.0f, wide, false, lines);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().x1, -20.0f);
}

TEST(HatchFamily, HugePolygonVisitsOnlyLinesThatCanMeetTheWindow) {
  HatchSpacingRecord sp;
  sp.step_x = sp.step_y = 20;
  sp.spacing_x = sp.spacing_y = 20.0f;
  const graphics::HatchWindow window{0.0f, 0.0f, 999.99f, 799.99f};
  for (const int direction : {1, 2, 3, 4}) {
    std::vector<HatchLine> far;
    graphics::hatch_family(direction, sp, -1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f, window, false, far);
    EXPECT_LT(far.size(), 200u) << direction;
    // The same lines as an unrestricted family over a box that holds the window: those that
    // cross the window are there, with the same positions.
    const graphics::HatchWindow everywhere{-1.0e6f, -1.0e6f, 1.0e6f, 1.0e6f};
    std::vector<HatchLine> near;
    graphics::hatch_family(direction, sp, -4000.0f, -4000.0f, 4000.0f, 4000.0f, everywhere, false,
                           near);
    const auto crosses = [&](const HatchLine& l) {
      // Where the line runs at the window's middle row (or column for vertical lines).
      if (direction == 4) return l.x1 >= 0.0f && l.x1 <= 999.99f;
      if (direction == 3) return l.y1 >= 0.0f && l.y1 <= 799.99f;
      const float t = (400.0f - l.y1) / (l.y2 - l.y1);
      const float x = l.x1 + t * (l.x2 - l.x1);
      return x >= 0.0f && x <= 999.99f;
    };
    const auto offset = [&](const HatchLine& l) {
      if (direction == 3) return std::fmod(l.y1, 20.0f);
      if (direction == 4) return std::fmod(l.x1, 20.0f);
      const float t = (400.0f - l.y1) / (l.y2 - l.y1);
      return std::fmod(l.x1 + t * (l.x2 - l.x1), 20.0f);
    };
    const long visible_near = std::count_if(near.begin(), near.end(), crosses);
    const long visible_far = std::count_if(far.begin(), far.end(), crosses);
    if (direction >= 3) {
      EXPECT_EQ(visible_far, visible_near) << direction;
      for (const HatchLine& l : far) {
        if (crosses(l)) {
          EXPECT_NEAR(std::fabs(offset(l)), 0.0f, 0.01f) << direction;
        }
      }
    } else {
      // Diagonals of a billion pixels carry single-precision ends: only their number is
      // compared, with the margin kept at the window's edges.
      EXPECT_GE(visible_far + 2, visible_near) << direction;
      EXPECT_LE(visible_far, visible_near + 4) << direction;
    }
  }
}

TEST(HatchPieces, EvenOddPairsAndVertexCrossings) {
  // A square with a square hole (drawn as one outline with a slit).
  const std::vector<float> xs = {0, 10, 10, 0, 0, 3, 3, 7, 7, 3, 3, 0};
  const std::vector<float> ys = {0, 0, 10, 10, 6, 6, 3, 3, 7, 7, 6, 6};
  std::vector<HatchLine> pieces;
  ASSERT_TRUE(graphics::hatch_line_pieces({-5, 5, 15, 5}, 3, xs, ys, 12, false, pieces));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].x1, 0.0f);
  EXPECT_EQ(pieces[0].x2, 3.0f);
  EXPECT_EQ(pieces[1].x1, 7.0f);
  EXPECT_EQ(pieces[1].x2, 10.0f);
  // Reversed: from the far end, each piece drawn backwards.
  ASSERT_TRUE(graphics::hatch_line_pieces({-5, 5, 15, 5}, 3, xs, ys, 12, true, pieces));
  EXPECT_EQ(pieces[0].x1, 10.0f);
  EXPECT_EQ(pieces[0].x2, 7.0f);
  EXPECT_EQ(pieces[1].x1, 3.0f);
  EXPECT_EQ(pieces[1].x2, 0.0f);
  // A line through a triangle's apex finds the apex on both edges: a piece of length 0.
  const std::vector<float> tx = {0, 10, 5};
  const std::vector<float> ty = {0, 0, 8};
  ASSERT_TRUE(graphics::hatch_line_pieces({-5, 8, 15, 8}, 3, tx, ty, 3, false, pieces));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].x1, 5.0f);
  EXPECT_EQ(pieces[0].x2, 5.0f);
  // A line that misses draws nothing.
  EXPECT_FALSE(graphics::hatch_line_pieces({-5, 20, 15, 20}, 3, tx, ty, 3, false, pieces));
}

TEST(HatchSort, PairedSortKeepsCompanionsAndSurvivesSortedInput) {
  std::mt19937 random(7);
  for (const int n : {1, 2, 5, 6, 7, 40, 1000}) {
    std::vector<float> keys(static_cast<std::size_t>(n));
    for (float& k : keys) k = static_cast<float>(random() % 50);
    std::vector<float> companion(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) companion[i] = keys[i] * 3.0f + 1.0f;
    graphics::PairedSort(keys, companion, 0, n - 1);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << n;
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(companion[i], keys[i] * 3.0f + 1.0f);
  }
  // Already sorted and reversed long input: no recursion as deep as the input.
  for (const bool reversed : {false, true}) {
    std::vector<float> keys(200000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      keys[i] = static_cast<float>(reversed ? keys.size() - i : i);
    }
    std::vector<float> companion = keys;
    graphics::PairedSort(keys, companion, 0, static_cast<int>(keys.size()) - 1);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(companion, keys);
  }
}

// ---- families through the recording drivers ---------------------------------------------

class Hatching : public graphics_test::UnitSquare {
 protected:
  // Slope classes of the hatch lines in the order sent: 1 rising, 2 falling, 3 horizontal,
  // 4 vertical; repeats folded.
  std::vector<int> line_directions(Device d) {
    std::vector<int> out;
    for (const Recorded* r : rec().all(d, 2)) {
      const float dx = r->p.x[2] - r->p.x[1];
      const float dy = r->p.y[2] - r->p.y[1];
      int k = 0;
      if (dy == 0.0f && dx != 0.0f) k = 3;
      else if (dx == 0.0f && dy != 0.0f) k = 4;
      else if (dx != 0.0f) k = (dx > 0) == (dy > 0) ? 1 : 2;
      if (k != 0 && (out.empty() || out.back() != k)) out.push_back(k);
    }
    return out;
  }
};

TEST_F(Hatching, CrossHatchDrawsTheDirectionAndThenItsPartner) {
  const float xs[] = {0.2f, 0.8f, 0.8f, 0.2f};
  const float ys[] = {0.2f, 0.2f, 0.8f, 0.8f};
  graphics::IGrFillStyle(-2, 2, 1);
  graphics::IGrPolygonFilled(xs, ys, 4);
  EXPECT_EQ(line_directions(Device::screen), (std::vector<int>{1, 2}));
  rec().clear();
  graphics::IGrFillStyle(-2, 2, 4);
  graphics::IGrPolygonFilled(xs, ys, 4);
  EXPECT_EQ(line_directions(Device::screen), (std::vector<int>{4, 3}));
}

TEST_F(Hatching, HardcopyLinesSweepBackAndForth) {
  gs().hardcopyOutput = 1;
  gs().rotatedMaxX = 1000.0f;
  gs().rotatedMaxY = 800.0f;
  const float xs[] = {0.2f, 0.8f, 0.8f, 0.2f};
  const float ys[] = {0.2f, 0.2f, 0.8f, 0.8f};
  graphics::IGrFillStyle(-1, 2, 3);
  graphics::IGrPolygonFilled(xs, ys, 4);
  const auto screen = rec().all(Device::screen, 2);
  const auto hardcopy = rec().all(Device::hardcopy, 2);
  ASSERT_GT(screen.size(), 3u);
  ASSERT_GT(hardcopy.size(), 3u);
  for (const Recorded* r : screen) EXPECT_LT(r->p.x[1], r->p.x[2]);
  for (std::size_t i = 0; i < hardcopy.size(); ++i) {
    EXPECT_EQ(hardcopy[i]->p.x[1] < hardcopy[i]->p.x[2], i % 2 == 0) << i;
  }
}

TEST_F(Hatching, TwoColourSolidFillDrawsTheSecondFamilyInThePreviousColour) {
  gs().deviceColourCount = 256;
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  rec().clear();
  rec().answers(Device::screen).fillRoute = 2;
  graphics::IGrFillStyle(3);
  const float xs[] = {0.2f, 0.8f, 0.8f, 0.2f};
  const float ys[] = {0.2f, 0.2f, 0.8f, 0.8f};
  graphics::IGrPolygonFilled(xs, ys, 4);
  const auto& log = rec().log();
  // Lines in blue, a colour change to red, lines in red, blue and red back as they were.
  std::vector<int> colours_of_lines;
  for (const Recorded& r : log) {
    if (r.op == 2 && (colours_of_lines.empty() || colours_of_lines.back() != r.currentColour.rgb)) {
      colours_of_lines.push_back(r.currentColour.rgb);
    }
  }
  EXPECT_EQ(colours_of_lines,
            (std::vector<int>{graphics::RgbValue(0, 0, 255), graphics::RgbValue(255, 0, 0)}));
  EXPECT_EQ(gs().currentColour.rgb, graphics::RgbValue(0, 0, 255));
  EXPECT_EQ(gs().previousColour.rgb, graphics::RgbValue(255, 0, 0));
  // The families interleave: the first on even rows from its start, the second half a
  // spacing (one row) above.
  std::vector<float> first_rows, second_rows;
  for (const Recorded& r : log) {
    if (r.op != 2) continue;
    (r.currentColour.rgb == graphics::RgbValue(0, 0, 255) ? first_rows : second_rows)
        .push_back(r.p.y[1]);
  }
  ASSERT_GT(first_rows.size(), 2u);
  ASSERT_GT(second_rows.size(), 2u);
  EXPECT_EQ(first_rows[1] - first_rows[0], 2.0f);
  EXPECT_EQ(second_rows[0] - first_rows[0], 1.0f);
  // Every row of the square is drawn: the two families leave no row out.
  EXPECT_EQ(first_rows.size() + second_rows.size(),
            static_cast<std::size_t>(first_rows.back() - first_rows.front()) + 2);
  for (const Recorded& r : log) EXPECT_EQ(r.p.hatchActive, r.op == 2 ? 1 : r.p.hatchActive);
  EXPECT_EQ(params().hatchActive, 0);
}

// ---- shaded scan --------------------------------------------------------------------------

struct PixelLog final : graphics::ShadedFillSink {
  std::vector<std::array<int, 3>> pixels;
  bool device_fills = false;
  int triangle_calls = 0;
  void pixel(int x, int y, int colour) override { pixels.push_back({x, y, colour}); }
  bool triangles(std::span<const int>, std::span<const int>, std::span<const int>,
                 std::span<const int> t) override {
    ++triangle_calls;
    last_triangles.assign(t.begin(), t.end());
    return device_fills;
  }
  std::vector<int> last_triangles;
};

TEST(ShadedScan, EqualColoursFillEveryPixelOnce) {
  graphics::ShadedPolygon p{{0, 20, 0}, {0, 0, 20}, {0x123456, 0x123456, 0x123456}};
  PixelLog log;
  graphics::PolygonScanFill(p, 1, -100, -100, 100, 100, log);
  ASSERT_GT(log.pixels.size(), 150u);
  std::vector<std::pair<int, int>> seen;
  for (const auto& px : log.pixels) {
    EXPECT_EQ(px[2], 0x123456);
    EXPECT_GE(px[0], 0);
    EXPECT_LE(px[0] + px[1], 21) << px[0] << "," << px[1];
    seen.emplace_back(px[0], px[1]);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(ShadedScan, RedFallsOffLinearlyAndTheClipHolds) {
  graphics::ShadedPolygon p{{0, 100, 0}, {0, 0, 100}, {255, 0, 0}};
  PixelLog log;
  graphics::PolygonScanFill(p, 1, 10, 10, 60, 60, log);
  for (const auto& px : log.pixels) {
    EXPECT_GE(px[0], 10);
    EXPECT_LE(px[0], 60);
    EXPECT_GE(px[1], 10);
    EXPECT_LE(px[1], 60);
    const double expected = 255.0 * (1.0 - (px[0] + px[1]) / 100.0);
    EXPECT_NEAR(px[2] & 0xff, expected, 4.0) << px[0] << "," << px[1];
    EXPECT_EQ(px[2] >> 8, 0);
  }
}

TEST(ShadedScan, RepeatedLastVertexAndMergedNeighbours) {
  graphics::ShadedPolygon p{{0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}, {200, 0, 0, 0, 100}};
  PixelLog log;
  graphics::PolygonScanFill(p, 2, 0, 0, 20, 20, log);
  ASSERT_EQ(p.x.size(), 4u);
  EXPECT_EQ(p.colour[0], 150);  // the mean of the first and the repeated last
  EXPECT_EQ(log.triangle_calls, 1);
  EXPECT_EQ(log.last_triangles.size(), 6u);
  EXPECT_FALSE(log.pixels.empty());  // the device left the work to the scan
  // A device that fills the triangles itself: no pixel from the scan.
  graphics::ShadedPolygon q{{0, 10, 0}, {0, 0, 10}, {1, 2, 3}};
  PixelLog device;
  device.device_fills = true;
  graphics::PolygonScanFill(q, 2, 0, 0, 20, 20, device);
  EXPECT_EQ(device.triangle_calls, 1);
  EXPECT_TRUE(device.pixels.empty());
  // Three vertices of which two coincide: nothing at all.
  graphics::ShadedPolygon flat{{0, 0, 10}, {0, 0, 10}, {1, 2, 3}};
  PixelLog none;
  graphics::PolygonScanFill(flat, 1, 0, 0, 20, 20, none);
  EXPECT_TRUE(none.pixels.empty());
}

}  // namespace
