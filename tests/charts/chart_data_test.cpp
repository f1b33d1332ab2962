#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

constexpr float kMissing = -100.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class DataSets : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    text_on_screen();
    graphics::IPgChartStart(6, 3, 200, 0, 1);
    graphics::IPgChartUnits(0.0f, 0.0f, 200.0f, 200.0f);
  }
  // Pieces drawn: point counts of the lines (2) and polylines (their count) in order.
  std::vector<int> pieces() {
    std::vector<int> out;
    for (const auto& r : rec().log()) {
      if (r.device != Device::screen) continue;
      if (r.op == graphics::op::line) out.push_back(2);
      if (r.op == graphics::op::polyline) out.push_back(r.p.count);
    }
    return out;
  }
  // Device x of every marker letter drawn, its centre: the text starts half a cell left of
  // the point.
  std::vector<float> markers() {
    std::vector<float> out;
    const float half = 0.5f * graphics::text_state().characterWidth * gs().rotatedViewWidth;
    for (const auto* r : rec().all(Device::screen, graphics::op::draw_text)) out.push_back(r->p.x[1] + half);
    return out;
  }
  static std::vector<float> xs_of(std::size_t n) {
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<float>(i + 1);
    return x;
  }
};

TEST_F(DataSets, MissingPointsBreakTheRunsAndGetNoMarker) {
  graphics::IPgNoDataMarkers(kMissing);
  graphics::IPgDataSetStyle(1, 0, 2);  // solid line, letter markers
  graphics::IPgDataSetStyle(2, 0, 2);
  graphics::IPgDataSetStyle(3, 0, 2);
  const auto x = xs_of(7);
  const struct {
    std::vector<float> y;
    std::vector<int> pieces;
    std::vector<float> marked;
  } cases[] = {
      {{1, 2, kMissing, 4, 5, kMissing, 7}, {2, 2}, {1, 2, 4, 5, 7}},
      {{1, 2, kMissing, 4, 5, 6, 7}, {2, 4}, {1, 2, 4, 5, 6, 7}},
      {{1, kNaN, 3, 4, kInf, 6, -kInf}, {2}, {1, 3, 4, 6}},  // not finite: missing as well
  };
  for (const auto& c : cases) {
    graphics::IPgChartStart(6, 1, 7);
    rec().clear();
    graphics::IPgPlotData(x, c.y);
    EXPECT_EQ(pieces(), c.pieces);
    const auto m = markers();
    ASSERT_EQ(m.size(), c.marked.size());
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], device_x(c.marked[i]), 0.02f);
    for (const auto* r : rec().all(Device::screen, graphics::op::draw_text))
      EXPECT_EQ(r->p.text.view().substr(0, 1), "A");
  }
}

TEST_F(DataSets, MarkersEveryStepFromTheFirstMarkedPoint) {
  graphics::IPgChartStart(6, 1, 101);
  graphics::IPgDataSetStyle(1, 0, 2);
  graphics::IPgMarkerSpacing(1, 50);
  const auto x = xs_of(101);
  rec().clear();
  graphics::IPgPlotData(x, x);
  const auto m = markers();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NEAR(m[0], device_x(1.0f), 0.02f);
  EXPECT_NEAR(m[1], device_x(51.0f), 0.02f);
  EXPECT_NEAR(m[2], device_x(101.0f), 0.02f);
  EXPECT_EQ(pieces(), (std::vector<int>{101}));
}

// A step as large as an integer holds, from a marked point that is missing, ends the
// markers rather than stepping past the end of the values.
TEST_F(DataSets, HugeMarkerStepFromAMissingPoint) {
  graphics::IPgNoDataMarkers(kMissing);
  graphics::IPgChartStart(6, 1, 3);
  graphics::IPgDataSetStyle(1, 0, 2);
  graphics::IPgMarkerSpacing(1, std::numeric_limits<int>::max());
  rec().clear();
  graphics::IPgPlotData(std::vector<float>{kMissing, 2, 3}, std::vector<float>{1, 2, 3});
  EXPECT_TRUE(markers().empty());
  EXPECT_EQ(pieces(), (std::vector<int>{2}));
}

TEST_F(DataSets, ClosedCurvesReturnToAPresentFirstPoint) {
  graphics::IPgNoDataMarkers(kMissing);
  graphics::IPgChartStart(6, 2, 3);
  graphics::IPgDataSetStyle(1, 0, 0, 1);
  graphics::IPgDataSetStyle(2, 0, 0, 1);
  const std::vector<float> x{10, 50, 30};
  rec().clear();
  graphics::IPgPlotData(x, std::vector<float>{10, 10, 40});
  const auto& r = rec().last(Device::screen, graphics::op::polyline);
  ASSERT_EQ(r.p.count, 4);
  EXPECT_FLOAT_EQ(r.xs[3], r.xs[0]);
  EXPECT_FLOAT_EQ(r.ys[3], r.ys[0]);
  rec().clear();
  graphics::IPgPlotData(std::vector<float>{kMissing, 50, 30}, std::vector<float>{10, 10, 40});
  EXPECT_EQ(pieces(), (std::vector<int>{2}));
}

TEST_F(DataSets, CountsAndTheDataSetCounter) {
  graphics::IPgChartStart(6, 2, 5);
  graphics::IPgDataSetStyle(1, 0, 2);
  graphics::IPgDataSetStyle(2, 0, 2);
  const auto x = xs_of(10);
  rec().clear();
  graphics::IPgPlotData(x, x, 0);  // one point: a marker, no line
  EXPECT_TRUE(pieces().empty());
  EXPECT_EQ(markers().size(), 1u);
  rec().clear();
  graphics::IPgPlotData(x, x, 50);  // cut to the values per set
  EXPECT_EQ(pieces(), (std::vector<int>{5}));
  rec().clear();
  graphics::IPgPlotData(x, x);  // a third set on a chart of two: nothing
  EXPECT_TRUE(rec().log().empty());
  EXPECT_EQ(cs().currentSet, 2);

  // Arrays shorter than the count are read only as far as they go.
  graphics::IPgChartStart(6, 1, 10);
  rec().clear();
  graphics::IPgPlotData(std::vector<float>{1, 2, 3}, x);
  EXPECT_EQ(pieces(), (std::vector<int>{3}));

  for (int type : {4, 9}) {
    graphics::IPgChartStart(type, 1, 10);
    rec().clear();
    graphics::IPgPlotData(x, x);
    EXPECT_TRUE(rec().log().empty()) << type;
  }
}

TEST_F(DataSets, LineStyleColourAndWidthOfTheSet) {
  gs().deviceColourCount = 256;
  graphics::IGrPenWidth(1, 1, 1);
  graphics::IGrLineStyle(2);
  graphics::IPgChartStart(6, 1, 3);
  graphics::IPgDataSetStyle(1, -3, 0, 0, 77, 88, 2);
  const auto x = xs_of(3);
  rec().clear();
  graphics::IPgPlotData(x, x);
  const auto& r = rec().last(Device::screen, graphics::op::polyline);
  EXPECT_EQ(r.lineType, 0) << "a negative line type is solid on a colour device";
  EXPECT_EQ(r.currentColour.colourNumber, 77);
  EXPECT_EQ(r.penWidthScreen, 2);
  EXPECT_EQ(gs().lineType, 2);
  EXPECT_EQ(gs().penWidthScreen, 1);
  gs().deviceColourCount = 2;
  graphics::IPgChartStart(6, 1, 3);
  rec().clear();
  graphics::IPgPlotData(x, x);
  EXPECT_EQ(rec().last(Device::screen, graphics::op::polyline).lineType, 3);
}

// Line mode 1 colours each segment by its starting point; points without a colour of
// their own take the set's line colour rather than reading past the array.
TEST_F(DataSets, SegmentColoursOfLineModeOne) {
  graphics::IPgChartStart(6, 1, 4, 4);
  graphics::IPgDataSetStyle(1, 0, 0, 0, 77);
  const auto x = xs_of(4);
  const int colours[] = {5};
  rec().clear();
  graphics::ChartDataPlot(x, x, colours, 4);
  const auto lines = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->currentColour.colourNumber, 5);
  EXPECT_EQ(lines[1]->currentColour.colourNumber, 77);
  EXPECT_EQ(lines[2]->currentColour.colourNumber, 77);
}

TEST_F(DataSets, ExtraPiecesInChartUnits) {
  rec().clear();
  graphics::IPgShadedPolygon(std::vector<float>{0, 1}, std::vector<float>{0, 1}, std::vector<int>{1, 2}, 2);
  graphics::IPgPolylineDraw(std::vector<float>{0}, std::vector<float>{0}, 1);
  graphics::IPgPolylineDraw(std::vector<float>{0, 1, 2}, std::vector<float>{0, 1}, 3);  // two given
  EXPECT_EQ(pieces(), (std::vector<int>{2}));
  rec().clear();
  graphics::IPgSegment(0.0f, 0.0f, 200.0f, 200.0f);
  const auto& r = rec().last(Device::screen, graphics::op::line);
  EXPECT_NEAR(r.p.x[1], device_x(0.0f), 0.02f);
  EXPECT_NEAR(r.p.x[2], device_x(200.0f), 0.02f);
}

// Smooth curves pass through their points with sixteen curve points per data point; a
// missing point breaks them and a run of two stays a straight segment.
TEST_F(DataSets, SmoothCurvesThroughEachRunOfPresentPoints) {
  graphics::IPgNoDataMarkers(kMissing);
  graphics::IPgChartStart(6, 2, 9, 128);
  graphics::IPgDataSetStyle(1, 0, 0, 0, 40);
  graphics::IPgDataSetStyle(2, 0, 0, 1, 40);  // closed
  const std::vector<float> x{10, 20, 30, 40, 50, 60, 70, 80, 90};
  const std::vector<float> y{10, 50, 20, 60, 30, kMissing, 40, 45, 30};
  rec().clear();
  graphics::IPgPlotData(x, y, 8);
  EXPECT_EQ(pieces(), (std::vector<int>{80, 2}));
  const auto& curve = *rec().all(Device::screen, graphics::op::polyline)[0];
  EXPECT_NEAR(curve.xs.front(), device_x(10.0f), 0.02f);
  EXPECT_NEAR(curve.ys.front(), device_y(10.0f), 0.02f);
  EXPECT_NEAR(curve.xs.back(), device_x(50.0f), 0.02f);
  EXPECT_NEAR(curve.ys.back(), device_y(30.0f), 0.02f);
  // It passes through the inner points too, bending beyond the straight line between them.
  float at_20 = 0.0f, highest = 0.0f;
  for (std::size_t i = 0; i < curve.xs.size(); ++i) {
    if (std::abs(curve.xs[i] - device_x(20.0f)) < std::abs(at_20 - device_x(20.0f))) at_20 = curve.xs[i];
    highest = std::max(highest, curve.ys[i]);
  }
  EXPECT_NEAR(at_20, device_x(20.0f), 1.0f);
  EXPECT_GT(highest, device_y(60.0f));
  // A closed set of three: one curve of four points back to the first.
  rec().clear();
  graphics::IPgPlotData(x, std::vector<float>{10, 50, 20}, 3);
  EXPECT_EQ(pieces(), (std::vector<int>{64}));
  const auto& closed = rec().last(Device::screen, graphics::op::polyline);
  EXPECT_NEAR(closed.xs.back(), closed.xs.front(), 0.02f);
  EXPECT_NEAR(closed.ys.back(), closed.ys.front(), 0.02f);
}

// A symbol outside its kind's range (1 to the kind's limit) is drawn as the set number: set
// 40's markers with such a symbol are those it draws with symbol 40 (the letter "n", marker
// symbol 40, the symbol font's character 40).
TEST_F(DataSets, SymbolsOutsideTheKindsRangeAreTheSetNumber) {
  constexpr int kSet = 40;
  const auto drawn = [&](int kind, int symbol) {
    graphics::IPgChartStart(6, kSet, 1);
    graphics::IPgDataSetStyle(kSet, 0, kind);
    graphics::IPgDataSetMarker(kSet, symbol);
    for (int s = 1; s < kSet; ++s) graphics::IPgPlotData(std::vector<float>{1.0f}, std::vector<float>{1.0f});
    rec().clear();
    graphics::IPgPlotData(std::vector<float>{100.0f}, std::vector<float>{100.0f});
    std::vector<std::string> out;
    for (const auto& r : rec().log()) {
      if (r.device != Device::screen) continue;
      std::string line = std::to_string(r.op);
      if (r.op == graphics::op::draw_text) line += " " + std::string(r.p.text.view().substr(0, 1));
      if (r.op == graphics::op::line) {
        for (const float v : {r.p.x[1], r.p.y[1], r.p.x[2], r.p.y[2]}) line += " " + std::to_string(std::lround(v));
      }
      for (std::size_t i = 0; i < r.xs.size(); ++i) {
        line += " " + std::to_string(std::lround(r.xs[i])) + "," + std::to_string(std::lround(r.ys[i]));
      }
      out.push_back(line);
    }
    return out;
  };
  const struct {
    int kind, symbol;
  } cases[] = {{2, 53}, {2, 0}, {3, 65}, {3, 0}, {4, 256}, {4, 0}, {1, -3}};
  for (const auto& c : cases) {
    const auto expected = drawn(c.kind, kSet);
    EXPECT_FALSE(expected.empty()) << c.kind;
    EXPECT_EQ(drawn(c.kind, c.symbol), expected) << "kind " << c.kind << " symbol " << c.symbol;
  }
}

// Markers of a set with a size of its own are that many times the base size, a hundredth of
// the area's width (4/300 for characters), and square on the device; numbers and letters
// meanwhile in stroke text. Everything comes back afterwards.
TEST_F(DataSets, MarkerSizesOfTheSetScaleTheBaseSize) {
  struct Case {
    int kind, symbol;
    float size, base;
  };
  const Case cases[] = {{3, 1, 2.0f, 0.01f}, {3, 12, 3.0f, 0.01f}, {2, 3, 2.5f, 0.01f},
                        {1, 42, 2.0f, 0.01f}, {4, 65, 1.5f, 0.01333333f}};
  graphics::TextState& t = graphics::text_state();
  const float w0 = t.characterWidth, h0 = t.characterHeight;
  const float px_w = gs().rotatedViewWidth, px_h = gs().rotatedViewHeight;
  for (const Case& k : cases) {
    graphics::IPgChartStart(6, 1, 1);
    graphics::IPgDataSetStyle(1, 0, k.kind);
    graphics::IPgDataSetMarker(1, k.symbol, k.size);
    float seen_w = -1.0f, seen_h = -1.0f;
    int seen_stroke = -1;
    rec().on_op = [&](const graphics_test::Recorded& r) {
      const bool drawing = r.op == graphics::op::line || r.op == graphics::op::polyline ||
                           r.op == graphics::op::draw_text || r.op == graphics::op::polygon_filled;
      if (!drawing || seen_stroke >= 0) return;
      seen_w = t.characterWidth;
      seen_h = t.characterHeight;
      seen_stroke = t.strokeText;
    };
    rec().clear();
    graphics::IPgPlotData(std::vector<float>{100.0f}, std::vector<float>{100.0f});
    rec().on_op = nullptr;
    const float want = k.base * k.size;
    if (k.kind == 3) {
      float lo_x = 1e9f, hi_x = -1e9f, lo_y = 1e9f, hi_y = -1e9f;
      for (const auto& r : rec().log()) {
        if (r.device != Device::screen) continue;
        std::vector<std::pair<float, float>> pts;
        if (r.op == graphics::op::line) pts = {{r.p.x[1], r.p.y[1]}, {r.p.x[2], r.p.y[2]}};
        for (std::size_t i = 0; i < r.xs.size(); ++i) pts.emplace_back(r.xs[i], r.ys[i]);
        for (const auto& [px, py] : pts) {
          lo_x = std::min(lo_x, px), hi_x = std::max(hi_x, px);
          lo_y = std::min(lo_y, py), hi_y = std::max(hi_y, py);
        }
      }
      EXPECT_NEAR(hi_x - lo_x, want * px_w, 1.5f) << "symbol " << k.symbol;
      EXPECT_NEAR(hi_y - lo_y, want * px_w, 1.5f) << "symbol " << k.symbol << ": square";
    } else {
      EXPECT_NEAR(seen_w, want, 1e-6f) << "kind " << k.kind;
      EXPECT_NEAR(seen_h * px_h, seen_w * px_w, 0.01f) << "kind " << k.kind << ": square";
      EXPECT_EQ(seen_stroke, 1) << "kind " << k.kind;
    }
    EXPECT_EQ(t.strokeText, 0) << k.kind;
    EXPECT_FLOAT_EQ(t.characterWidth, w0) << k.kind;
    EXPECT_FLOAT_EQ(t.characterHeight, h0) << k.kind;
    EXPECT_FLOAT_EQ(cs().markerSizeX, 0.0f) << k.kind;
  }
}

// Marker sizes that are not numbers, infinite or absurd draw bounded markers (default size
// for NaN and negative ones) and leave the text as it was.
TEST_F(DataSets, MarkerSizesOutOfReason) {
  graphics::TextState& t = graphics::text_state();
  const float w0 = t.characterWidth, h0 = t.characterHeight;
  for (const int kind : {1, 2, 3, 4}) {
    for (const float size : {kNaN, kInf, 1e30f, -5.0f}) {
      graphics::IPgChartStart(6, 1, 3);
      graphics::IPgDataSetStyle(1, 0, kind);
      graphics::IPgDataSetMarker(1, 7, size);
      rec().clear();
      graphics::IPgPlotData(std::vector<float>{50, 100, 150}, std::vector<float>{50, 100, 150});
      EXPECT_FALSE(rec().log().empty()) << kind << " " << size;
      EXPECT_EQ(t.strokeText, 0);
      EXPECT_FLOAT_EQ(t.characterWidth, w0) << kind << " " << size;
      EXPECT_FLOAT_EQ(t.characterHeight, h0) << kind << " " << size;
    }
  }
}

// Many sets of many points: bounded work, nothing read outside the arrays.
TEST_F(DataSets, FiveHundredSetsOfTenThousandPoints) {
  graphics::IPgChartStart(6, 500, 10000, 0, 1);
  const auto x = xs_of(10000);
  rec().clear();
  for (int s = 0; s < 501; ++s) graphics::IPgPlotData(x, x);
  EXPECT_EQ(cs().currentSet, 500);
  EXPECT_EQ(rec().count(Device::screen, graphics::op::polyline), 500);
}

}  // namespace
}  // namespace chart_test
