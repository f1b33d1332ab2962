// Two-pixel polylines set pixel by pixel by the canvas against the painter's own stroke of
// the same pen: the same amount of ink, no pixel more than one away from the other's, and
// dashes that run on across the joins of a polyline.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/testing.h"

namespace {

using platform::Canvas;
using platform::Point;
using platform::Rect;

// Draws two-pixel polylines through platform::canvas and holds the result against two references:
// QPainter's stroke, compared with some tolerance, and a band rule computed in doubles, compared
// pixel for pixel. A Stroke describes one polyline with its pen and clip. by_canvas, by_painter
// and BandRule::of each turn it into a Mask of the same kW by kH size, so two masks can be
// compared by ink count, by neighbourhood, by runs of columns or for equality. The test fixture
// makes sure there is an application before anything is drawn.
constexpr int kW = 400;
constexpr int kH = 300;
constexpr int kFlat = 0;
constexpr int kSquare = 2;
// Has the same value as kSquare but goes into PenSpec::join, not PenSpec::cap, so the two
// constants must not be swapped.
constexpr int kBevel = 2;

// Flags are stored row by row at y * kW + x, so pixel (3, 2) is at 2 * 400 + 3 = 803. Whoever
// fills the mask stores 0 or 1, because count() looks for the value 1.
struct Mask {
  std::vector<char> on = std::vector<char>(static_cast<std::size_t>(kW) * kH, 0);
  // Positions outside the image read as no ink, which lets strays() probe all eight neighbours of
  // a border pixel without checks of its own.
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < kW && y < kH && on[static_cast<std::size_t>(y) * kW + x] != 0;
  }
  int count() const { return static_cast<int>(std::count(on.begin(), on.end(), 1)); }
};

// The stroke table below fills this by position, so the order of the fields matters: a new field
// belongs at the end, with a default.
struct Stroke {
  std::string name;
  std::vector<Point> points;
  std::vector<double> dashes;  // pixels; empty for a solid pen
  int cap = kSquare;
  Rect clip{0, 0, 0, 0};  // empty: none
  int join = 0;           // mitred; sharp mitred corners are left to the painter
};

Mask by_canvas(const Stroke& s) {
  const Canvas c = platform::canvas_create(kW, kH, 0xffffff);
  platform::PenSpec pen;
  pen.colour = 0;
  pen.width = 2;
  pen.dashes = s.dashes;
  pen.cap = s.cap;
  pen.join = s.join;
  platform::canvas_set_pen(c, pen);
  if (s.clip.width > 0) platform::canvas_set_clip(c, s.clip);
  platform::canvas_polyline(c, s.points.data(), static_cast<int>(s.points.size()));
  Mask m;
  std::vector<int> row(kW);
  for (int y = 0; y < kH; ++y) {
    platform::canvas_get_row(c, 0, y, row.data(), kW);
    // The canvas starts white and the pen is black, so a colour of 0 is ink and everything else is
    // background.
    for (int x = 0; x < kW; ++x) m.on[static_cast<std::size_t>(y) * kW + x] = row[x] == 0;
  }
  platform::canvas_destroy(c);
  return m;
}

Mask by_painter(const Stroke& s) {
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives in a block of its own, so it has been destroyed and has finished with the
    // image before the scan lines are read.
    QPainter p(&image);
    // Without antialiasing a pixel is either black or white; grey edge pixels would be missed by
    // the test for black below.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QBrush(Qt::black), 2, s.dashes.empty() ? Qt::SolidLine : Qt::CustomDashLine,
             s.cap == kSquare ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10.0);
    if (!s.dashes.empty()) {
      QList<qreal> pattern;
      // Qt counts dash lengths in pen widths, a Stroke in pixels: for this pen of width 2, {16, 8}
      // becomes {8, 4}.
      for (double d : s.dashes) pattern.append(d / 2.0);
      pen.setDashPattern(pattern);
    }
    p.setPen(pen);
    if (s.clip.width > 0) p.setClipRect(QRect(s.clip.x, s.clip.y, s.clip.width, s.clip.height));
    std::vector<QPointF> pts;
    for (const Point& q : s.points) pts.emplace_back(q.x, q.y);
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
  }
  Mask m;
  for (int y = 0; y < kH; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < kW; ++x) {
      // The top byte of a QRgb is alpha, set for opaque black too, so it is masked off before the
      // comparison with 0.
      m.on[static_cast<std::size_t>(y) * kW + x] = (row[x] & 0xffffffu) == 0;
    }
  }
  return m;
}

// Pixels of a that have no pixel of b among their eight neighbours (or under them).
int strays(const Mask& a, const Mask& b) {
  // The measure is one-sided: a stroke missing half its ink has no strays against the full one.
  // Callers therefore ask both ways round.
  int n = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!a.at(x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        // near is overwritten at each probe, so both loops must stop at the first hit, or a later
        // empty neighbour would erase it.
        for (int dx = -1; dx <= 1 && !near; ++dx) near = b.at(x + dx, y + dy);
      }
      if (!near) ++n;
    }
  }
  return n;
}

// Runs of inked columns (x-major lines) as [first, last] pairs.
std::vector<std::pair<int, int>> column_runs(const Mask& m) {
  std::vector<std::pair<int, int>> runs;
  bool in = false;
  for (int x = 0; x < kW; ++x) {
    bool ink = false;
    for (int y = 0; y < kH && !ink; ++y) ink = m.at(x, y);
    if (ink && !in) runs.push_back({x, x});
    // Inked columns 5, 6 and 9 give [5, 6] and [9, 9]. A run has been pushed just before if this
    // column starts one, so back() exists here.
    if (ink) runs.back().second = x;
    in = ink;
  }
  return runs;
}

// Builds a sawtooth that climbs two steps and drops back: wave(5, 395, 5, 150, 2) starts (5,150),
// (10,152), (15,154), (20,150). The last point is the last step that does not pass x1.
std::vector<Point> wave(int x0, int x1, int step, int y, int rise) {
  std::vector<Point> pts;
  for (int x = x0, i = 0; x <= x1; x += step, ++i) pts.push_back({x, y + (i % 3) * rise});
  return pts;
}

// The band rule worked out from lengths: every column (or row) along a segment's major axis
// whose centre lies within the segment's arc lengths (a square cap adding half the width at
// the polyline's ends) gets the pixels whose centres lie within the pen's band; a dash pattern
// runs on by arc length. The canvas must set exactly these pixels, however it finds them.
struct BandRule {
  double cap = 0.0;
  std::vector<std::pair<double, double>> on;  // start, length; caps included
  double period = 1.0;
  bool dashed = false;
  double total = 0.0;
  // Arc length of the segments already drawn. segment() adds to it at its end, so segments must be
  // drawn in polyline order for the dashes to run on.
  double walked = 0.0;
  Rect area{0, 0, kW, kH};
  Mask mask;

  BandRule(const Stroke& s) {
    cap = s.cap == kSquare ? 1.0 : 0.0;
    double at = 0.0;
    for (std::size_t i = 0; i + 1 < s.dashes.size(); i += 2) {
      // With square caps {12, 6, 2, 6} gives the entries (-1, 14) and (17, 4) with a period of 26:
      // each dash starts one pixel early and ends one late.
      on.push_back({at - cap, s.dashes[i] + 2 * cap});
      at += s.dashes[i] + s.dashes[i + 1];
    }
    period = at;
    // A dash that fills the whole period once its caps are added leaves no gap, so the line counts
    // as solid: {6, 2} with square caps gives 8 of 8. An empty pattern is solid too, which keeps
    // its period of 0 out of the division in lit().
    dashed = !on.empty() && std::none_of(on.begin(), on.end(), [&](const auto& d) { return d.second >= period; });
    if (s.clip.width > 0) {
      // The clip may reach beyond the image: only the pixels within both can be set.
      const int right = std::min(s.clip.x + s.clip.width, kW);
      const int bottom = std::min(s.clip.y + s.clip.height, kH);
      area.x = std::max(s.clip.x, 0);
      area.y = std::max(s.clip.y, 0);
      area.width = std::max(right - area.x, 0);
      area.height = std::max(bottom - area.y, 0);
    }
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
      total += std::hypot(static_cast<double>(s.points[i + 1].x) - s.points[i].x,
                          static_cast<double>(s.points[i + 1].y) - s.points[i].y);
    }
  }

  // Tells whether arc position at lies in some repeat of a dash, caps included, provided the dash
  // without caps overlaps the polyline. With {2, 10}, square caps and a total of 12, position 12.5
  // falls in the cap of the dash beginning at 12. As 12 < 12 fails, that dash never begins and its
  // cap is not drawn.
  bool lit(double at) const {
    for (const auto& [start, length] : on) {
      const double turns = std::floor((at - start) / period);
      if (at - start - turns * period >= length) continue;
      const double begins = start + cap + turns * period;
      if (begins < total && begins + length - 2 * cap > 0.0) return true;
    }
    return false;
  }

  void segment(const Point& a, const Point& b, bool first, bool last) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    if (dx == 0.0 && dy == 0.0) return;
    const double length = std::hypot(dx, dy);
    const bool x_major = std::fabs(dx) >= std::fabs(dy);
    const double major0 = x_major ? a.x : a.y;
    const double minor0 = x_major ? a.y : a.x;
    const double d_major = x_major ? dx : dy;
    const double slope = (x_major ? dy : dx) / d_major;
    const double per_step = length / std::fabs(d_major);
    // Half the band's extent along the minor axis: the pen's half width of 1 is measured across
    // the line, so it grows with the slope. From (0,0) to (30,40) the slope is 0.75 and half is
    // 1.25.
    const double half = std::sqrt(1.0 + slope * slope);
    const double u_lo = (first ? -cap : 0.0) / per_step;
    const double u_hi = (last ? length + cap : length) / per_step;
    // Keeps the columns whose centre k + 0.5 lies from the segment's start, included, to its end,
    // excluded, in either direction. A flat line from x = 10 to 390 gives 10 to 389, and so does
    // the same line drawn from 390 to 10.
    long long k_first = static_cast<long long>(d_major > 0 ? std::ceil(major0 + u_lo - 0.5) : std::floor(major0 - u_hi - 0.5) + 1);
    long long k_last = static_cast<long long>(d_major > 0 ? std::ceil(major0 + u_hi - 0.5) - 1 : std::floor(major0 - u_lo - 0.5));
    // Cutting the range to the area before the loop keeps a segment hundreds of thousands of
    // pixels long down to the image's size.
    k_first = std::max<long long>(k_first, x_major ? area.x : area.y);
    k_last = std::min<long long>(k_last, (x_major ? area.x + area.width : area.y + area.height) - 1);
    const double sign = d_major > 0 ? 1.0 : -1.0;
    for (long long k = k_first; k <= k_last; ++k) {
      const double u = (static_cast<double>(k) + 0.5 - major0) * sign;
      if (dashed && !lit(walked + u * per_step)) continue;
      const double c = minor0 + u * sign * slope;
      // For a level line at y = 50 this runs from ceil(48.5) = 49 up to but not including
      // ceil(50.5) = 51: two rows. A diagonal with its centre at 10.5 gets 9, 10 and 11.
      for (long long j = static_cast<long long>(std::ceil(c - half - 0.5)); j < std::ceil(c + half - 0.5); ++j) {
        const long long x = x_major ? k : j;
        const long long y = x_major ? j : k;
        if (x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height) {
          mask.on[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)] = 1;
        }
      }
    }
    walked += length;
  }

  // Repeated points at either end are skipped so that the caps go to the first and last segments
  // with a length. For A, A, B, C, C that leaves segments 1 and 2. The polyline needs two distinct
  // points, or the searches would find no place to stop.
  static Mask of(const Stroke& s) {
    BandRule rule(s);
    std::size_t first = 0;
    std::size_t last = s.points.size() - 2;
    while (s.points[first].x == s.points[first + 1].x && s.points[first].y == s.points[first + 1].y) ++first;
    while (s.points[last].x == s.points[last + 1].x && s.points[last].y == s.points[last + 1].y) --last;
    for (std::size_t i = first; i <= last; ++i) rule.segment(s.points[i], s.points[i + 1], i == first, i == last);
    return rule.mask;
  }
};

class WideLines : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::ensure_test_application(); }
};

TEST_F(WideLines, LookLikeThePaintersStroke) {
  const std::vector<double> dots{2, 10};   // 1 on, 5 off in pen widths
  const std::vector<double> dashes{16, 8};  // 8 on, 4 off
  const std::vector<double> dash_dot{12, 6, 2, 6};
  const std::vector<Stroke> strokes = {
      {"horizontal dots", {{10, 50}, {390, 50}}, dots, kSquare, {}},
      {"horizontal dashes, flat", {{10, 50}, {390, 50}}, dashes, kFlat, {}},
      {"right to left", {{390, 80}, {10, 80}}, dots, kSquare, {}},
      {"vertical dashes", {{200, 5}, {200, 295}}, dashes, kSquare, {}},
      {"bottom up, flat", {{60, 295}, {60, 5}}, dash_dot, kFlat, {}},
      {"diagonal dots", {{10, 10}, {290, 290}}, dots, kSquare, {}},
      {"diagonal dashes, flat", {{390, 10}, {110, 290}}, dashes, kFlat, {}},
      {"steep", {{100, 5}, {141, 295}}, dots, kSquare, {}},
      {"shallow", {{5, 200}, {395, 137}}, dash_dot, kSquare, {}},
      {"many short segments", wave(5, 395, 5, 150, 2), dots, kSquare, {}},
      {"curve of short steep segments",
       {{20, 20}, {22, 35}, {25, 52}, {29, 70}, {34, 90}, {41, 112}, {50, 135}, {62, 160},
        {77, 186}, {96, 212}, {120, 238}, {150, 262}, {188, 282}},
       dashes, kSquare, {}},
      {"clipped", {{0, 0}, {399, 299}, {0, 299}}, dots, kSquare, {50, 40, 250, 180}},
      {"clipped dashes, flat", wave(-40, 440, 9, 120, 4), dashes, kFlat, {33, 0, 301, 300}},
      {"off the image", {{-500, -100}, {900, 400}}, dashes, kSquare, {}},
      {"solid corner", {{20, 280}, {200, 100}, {380, 280}}, {}, kSquare, {}},
      {"solid wave, flat", wave(5, 395, 7, 60, 3), {}, kFlat, {}},
  };
  for (const Stroke& s : strokes) {
    SCOPED_TRACE(s.name);
    const Mask direct = by_canvas(s);
    const Mask painter = by_painter(s);
    // An empty reference would let an empty canvas pass the checks that follow.
    ASSERT_GT(painter.count(), 0);
    EXPECT_NEAR(direct.count(), painter.count(), 0.04 * painter.count() + 4);
    EXPECT_EQ(strays(direct, painter), 0);
    EXPECT_EQ(strays(painter, direct), 0);
  }
}

TEST_F(WideLines, SetExactlyThePixelsOfTheBandRule) {
  // Random polylines over the image and well beyond it, solid and dashed, flat and square
  // ended, some under a clip, some with repeated points: pixel for pixel the same.
  std::mt19937 random(20261215);
  const auto coordinate = [&](int spread) {
    return std::uniform_int_distribution<int>(-spread, std::max(kW, kH) + spread)(random);
  };
  const std::vector<std::vector<double>> patterns = {{}, {2, 10}, {16, 8}, {12, 6, 2, 6}, {2.5, 3.25}};
  int compared = 0;
  for (int i = 0; i < 200; ++i) {
    Stroke s;
    s.name = "polyline " + std::to_string(i);
    s.cap = i % 2 == 0 ? kSquare : kFlat;
    s.join = kBevel;
    s.dashes = patterns[static_cast<std::size_t>(i) % patterns.size()];
    // The clip's corner lies within 0 to 200 and its width goes up to 239, so some clips may reach
    // past the image's right edge at 400.
    if (i % 7 == 3) s.clip = Rect{coordinate(0) / 2, coordinate(0) / 2, 40 + i % 200, 30 + i % 150};
    const int spread = i % 10 == 9 ? 200000 : 60;
    const int n = 2 + i % 6;
    for (int k = 0; k < n; ++k) {
      Point q{coordinate(spread), coordinate(spread)};
      // Every fifth polyline walks in tiny steps: (0,3), (1,0), (-1,3), and then (0,0), which
      // repeats a point in the middle.
      if (k > 0 && i % 5 == 0) q = Point{s.points.back().x + (k % 3) - 1, s.points.back().y + (k % 2) * 3};
      s.points.push_back(q);
      if (k == 1 && i % 11 == 0) s.points.push_back(q);
    }
    // BandRule::of needs at least one segment with a length, so polylines that never leave their
    // first point are passed over.
    if (std::all_of(s.points.begin(), s.points.end(), [&](const Point& q) { return q.x == s.points[0].x && q.y == s.points[0].y; })) continue;
    SCOPED_TRACE(s.name);
    const Mask rule = BandRule::of(s);
    const Mask direct = by_canvas(s);
    ASSERT_TRUE(rule.on == direct.on) << rule.count() << " pixels by the rule, " << direct.count() << " set";
    ++compared;
  }
  // Keeps the skips above from quietly emptying the test: more than 160 of the 200 polylines must
  // really have been compared.
  EXPECT_GT(compared, 160);
}

TEST_F(WideLines, DashesRunOnAcrossJoins) {
  // Segments far shorter than the pattern: a pattern restarted at each join would give
  // different runs (or no gaps at all).
  const std::vector<std::vector<double>> patterns = {{2, 10}, {16, 8}, {12, 6, 2, 6}, {6, 4}};
  for (int step : {3, 5, 7}) {
    for (int cap : {kFlat, kSquare}) {
      for (const auto& pattern : patterns) {
        SCOPED_TRACE("step " + std::to_string(step) + " cap " + std::to_string(cap) +
                     " pattern " + std::to_string(pattern[0]));
        const Stroke s{"", wave(10, 390, step, 150, 1), pattern, cap, {}};
        const auto direct = column_runs(by_canvas(s));
        const auto painter = column_runs(by_painter(s));
        ASSERT_EQ(direct.size(), painter.size());
        // The line spans 380 columns and the longest period with a single dash is 24, so about 15
        // runs are the fewest expected.
        ASSERT_GT(direct.size(), 10u);
        for (std::size_t i = 0; i < direct.size(); ++i) {
          EXPECT_LE(std::abs(direct[i].first - painter[i].first), 1) << i;
          EXPECT_LE(std::abs(direct[i].second - painter[i].second), 1) << i;
        }
      }
    }
  }
}

}  // namespace
