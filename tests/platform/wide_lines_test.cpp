// Two-pixel polylines set pixel by pixel by the canvas against the painter's own stroke of
// the same pen: the same amount of ink, no pixel more than one away from the other's, and
// dashes that run on across the joins of a polyline.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/testing.h"

namespace {

using platform::Canvas;
using platform::Point;
using platform::Rect;

constexpr int kW = 400;
constexpr int kH = 300;
constexpr int kFlat = 0;
constexpr int kSquare = 2;

struct Mask {
  std::vector<char> on = std::vector<char>(static_cast<std::size_t>(kW) * kH, 0);
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < kW && y < kH && on[static_cast<std::size_t>(y) * kW + x] != 0;
  }
  int count() const { return static_cast<int>(std::count(on.begin(), on.end(), 1)); }
};

struct Stroke {
  std::string name;
  std::vector<Point> points;
  std::vector<double> dashes;  // pixels; empty for a solid pen
  int cap = kSquare;
  Rect clip{0, 0, 0, 0};  // empty: none
};

Mask by_canvas(const Stroke& s) {
  const Canvas c = platform::canvas_create(kW, kH, 0xffffff);
  platform::PenSpec pen;
  pen.colour = 0;
  pen.width = 2;
  pen.dashes = s.dashes;
  pen.cap = s.cap;
  platform::canvas_set_pen(c, pen);
  if (s.clip.width > 0) platform::canvas_set_clip(c, s.clip);
  platform::canvas_polyline(c, s.points.data(), static_cast<int>(s.points.size()));
  Mask m;
  std::vector<int> row(kW);
  for (int y = 0; y < kH; ++y) {
    platform::canvas_get_row(c, 0, y, row.data(), kW);
    for (int x = 0; x < kW; ++x) m.on[static_cast<std::size_t>(y) * kW + x] = row[x] == 0;
  }
  platform::canvas_destroy(c);
  return m;
}

Mask by_painter(const Stroke& s) {
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QBrush(Qt::black), 2, s.dashes.empty() ? Qt::SolidLine : Qt::CustomDashLine,
             s.cap == kSquare ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10.0);
    if (!s.dashes.empty()) {
      QList<qreal> pattern;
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
      m.on[static_cast<std::size_t>(y) * kW + x] = (row[x] & 0xffffffu) == 0;
    }
  }
  return m;
}

// Pixels of a that have no pixel of b among their eight neighbours (or under them).
int strays(const Mask& a, const Mask& b) {
  int n = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!a.at(x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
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
    if (ink) runs.back().second = x;
    in = ink;
  }
  return runs;
}

std::vector<Point> wave(int x0, int x1, int step, int y, int rise) {
  std::vector<Point> pts;
  for (int x = x0, i = 0; x <= x1; x += step, ++i) pts.push_back({x, y + (i % 3) * rise});
  return pts;
}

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
    ASSERT_GT(painter.count(), 0);
    EXPECT_NEAR(direct.count(), painter.count(), 0.04 * painter.count() + 4);
    EXPECT_EQ(strays(direct, painter), 0);
    EXPECT_EQ(strays(painter, direct), 0);
  }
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
