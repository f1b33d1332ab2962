#include "capacity/pile_cpt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "non_finite.h"

namespace {

using capacity::GETCPTPILEQCA;
using capacity::GETPILECPTNODEQTICVALUES;
using capacity::GETPILECPTNODEVALUES;

using testing_values::kNaN;

// The averaging as a plain scan from the first point for every point, collecting each window
// in a list, a point within 1e-9 m of a window's end in it: the reference that the routine's
// quicker windows must match bit for bit.
std::vector<double> reference_qca(const std::vector<double>& v, const std::vector<double>& depth,
                                  double d1) {
  const std::size_t n = v.size();
  const double a = 1.5 * d1;
  const double on = 1e-9;
  std::vector<std::vector<std::size_t>> windows(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double ri = depth[i] - depth[0];
    const double lo = std::max(ri - a, 0.0), hi = ri + a;
    for (std::size_t j = 0; j < n; ++j) {
      const double rj = depth[j] - depth[0];
      if (rj - hi > on) break;
      if (lo - rj <= on && rj - hi <= on) windows[i].push_back(j);
    }
  }
  std::vector<double> c(n), out(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<double> list;
    for (std::size_t j : windows[i]) list.push_back(v[j] < 0 ? 0.0 : v[j]);
    double sum = 0;
    for (double x : list) sum += x;
    const double m = list.empty() ? std::max(v[i], 0.0) : sum / static_cast<double>(list.size());
    if (m >= 1.3 * v[i]) {
      c[i] = std::max(1.3 * v[i], 0.0);
    } else if (m <= 0.7 * v[i]) {
      c[i] = std::max(0.7 * v[i], 0.0);
    } else {
      c[i] = m;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    double sum = 0;
    for (std::size_t j : windows[i]) sum += c[j];
    out[i] = windows[i].empty() ? c[i] : sum / static_cast<double>(windows[i].size());
  }
  return out;
}

std::vector<double> qca(const std::vector<double>& v, const std::vector<double>& depth, double d1) {
  std::vector<double> out(v.size(), -7.0);
  GETCPTPILEQCA(static_cast<int>(v.size()), v, depth, d1, out);
  return out;
}

// A deterministic rough series: cone resistances of a few MPa with spikes and a few voids.
std::vector<double> rough_series(std::size_t n, std::uint32_t seed) {
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double u = static_cast<double>(seed >> 8) / 16777216.0;
    v[i] = u < 0.02 ? -9999.0 : (u < 0.1 ? 40.0 * u : 0.5 + 8.0 * u);
  }
  return v;
}

std::vector<double> spaced(std::size_t n, double first, double step) {
  std::vector<double> d(n);
  for (std::size_t i = 0; i < n; ++i) d[i] = first + step * static_cast<double>(i);
  return d;
}

TEST(CptPileQca, WindowsCutAtTheTopAndLimitsBeforeTheSecondPass) {
  // d1 = 1: windows of 1.5 m. Point 2's window mean 4 is above 1.3 x 1, point 3's below
  // 0.7 x 10: they enter the second pass as 1.3 and 7.
  const std::vector<double> depth{2, 3, 4, 5, 6};
  const std::vector<double> v{1, 1, 10, 1, 1};
  const std::vector<double> out = qca(v, depth, 1.0);
  const std::vector<double> expected{(1 + 1.3) / 2, (1 + 1.3 + 7) / 3, (1.3 + 7 + 1.3) / 3,
                                     (7 + 1.3 + 1) / 3, (1.3 + 1) / 2};
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_DOUBLE_EQ(out[i], expected[i]) << i;
}

TEST(CptPileQca, ConstantSeriesGivesItself) {
  for (double d1 : {0.3, 1.0, 2.0}) {
    std::vector<double> depth{0.0, 0.02, 0.05, 0.3, 0.31, 1.7, 2.2, 2.25, 4.0, 9.0};
    const std::vector<double> out = qca(std::vector<double>(depth.size(), 6.25), depth, d1);
    for (double x : out) EXPECT_DOUBLE_EQ(x, 6.25);
  }
}

// Readings near the largest double, finite, overflow a plain window sum: their averages stay
// finite, in the sorted windows and in the scanned ones of depths that fall, and a constant
// series still gives itself.
TEST(CptPileQca, ReadingsNearTheLargestDoubleAverageToFiniteValues) {
  const double top = 1.79e308;
  for (const std::vector<double>& depth :
       {std::vector<double>{0.0, 0.1, 0.2, 0.3, 0.4, 0.5}, std::vector<double>{0.0, 0.2, 0.1, 0.3, 0.5, 0.4}}) {
    const std::vector<double> out = qca(std::vector<double>(depth.size(), top), depth, 1.0);
    for (double x : out) EXPECT_EQ(x, top);
    const std::vector<double> mixed = qca({top, top, 10.0, top, 10.0, top}, depth, 1.0);
    for (double x : mixed) EXPECT_TRUE(std::isfinite(x) && x > 0.0) << x;
  }
}

TEST(CptPileQca, NegativeValuesCountAsZero) {
  const std::vector<double> depth{0, 0.1, 0.2};
  const std::vector<double> out = qca({2.0, -9999.0, 2.0}, depth, 1.0);
  // Every window holds all three points: means 4/3; limited to 1.4, 0 (1.3 x -9999 < 0), 1.4.
  for (double x : out) EXPECT_DOUBLE_EQ(x, 2.8 / 3);
}

TEST(CptPileQca, StaysWithinTheWindowExtremes) {
  const std::vector<double> depth = spaced(400, 0.5, 0.02);
  std::vector<double> v = rough_series(depth.size(), 7);
  for (double& x : v) x = std::abs(x) + 0.1;  // the bound holds for positive series
  const double d1 = 0.4, a = 1.5 * d1;
  const std::vector<double> out = qca(v, depth, d1);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double r = depth[i] - depth[0];
    double lo = std::numeric_limits<double>::max(), hi = 0;
    for (std::size_t j = 0; j < v.size(); ++j) {
      const double rj = depth[j] - depth[0];
      if (rj >= std::max(r - a, 0.0) - 1e-9 && rj <= r + a + 1e-9) {
        lo = std::min(lo, v[j]);
        hi = std::max(hi, v[j]);
      }
    }
    EXPECT_GE(out[i], 0.7 * lo * (1 - 1e-12)) << i;
    EXPECT_LE(out[i], 1.3 * hi * (1 + 1e-12)) << i;
  }
}

TEST(CptPileQca, FineRecordUnderAWidePileMatchesThePlainScan) {
  // 10,000 points at 5 mm under a 2 m pile: windows of about 1,200 points, far more than the
  // 500 a fixed scratch list would hold.
  const std::vector<double> depth = spaced(10000, 0.0, 0.005);
  const std::vector<double> v = rough_series(depth.size(), 11);
  const std::vector<double> out = qca(v, depth, 2.0);
  const std::vector<double> expected = reference_qca(v, depth, 2.0);
  ASSERT_EQ(out.size(), expected.size());
  for (std::size_t i = 0; i < v.size(); ++i) ASSERT_EQ(out[i], expected[i]) << i;

  const std::vector<double> flat = qca(std::vector<double>(depth.size(), 3.5), depth, 2.0);
  for (double x : flat) ASSERT_DOUBLE_EQ(x, 3.5);
}

TEST(CptPileQca, DepthsThatRepeatOrFallGiveThePlainScansWindows) {
  const std::vector<std::vector<double>> depths{
      {1.0, 1.0, 1.0, 1.0, 1.0},                        // one depth throughout
      {0.0, 0.5, 0.5, 0.5, 1.0, 1.0, 3.0, 3.0},          // repeats
      {0.0, 10.0, 3.0, 2.0, 0.5, 11.0, 1.0, 4.0},        // falls; point 3's window is empty
      {5.0, 4.0, 3.0, 2.0, 1.0, 0.0},                    // falls throughout
      {0.0, kNaN, 1.0, 2.0, kNaN, 2.5},                  // unreadable depths
  };
  for (const auto& depth : depths) {
    const std::vector<double> v = rough_series(depth.size(), 3);
    const std::vector<double> out = qca(v, depth, 1.0);
    const std::vector<double> expected = reference_qca(v, depth, 1.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_TRUE(std::isfinite(out[i])) << i;
      EXPECT_EQ(out[i], expected[i]) << i;
    }
  }
}

TEST(CptPileQca, WritesOnlyTheCountedPoints) {
  std::vector<double> out(4, -7.0);
  GETCPTPILEQCA(2, std::vector<double>{1, 1, 1, 1}, std::vector<double>{0, 1, 2, 3}, 1.0, out);
  EXPECT_EQ(out, (std::vector<double>{1, 1, -7, -7}));
  GETCPTPILEQCA(0, std::vector<double>{}, std::vector<double>{}, 1.0, out);
  GETCPTPILEQCA(-3, std::vector<double>{1}, std::vector<double>{0}, 1.0, out);
  // A count beyond the arrays given is cut to them.
  GETCPTPILEQCA(10000, std::vector<double>{2, 2, 2}, std::vector<double>{0, 1, 2}, 1.0, out);
  EXPECT_EQ(out, (std::vector<double>{2, 2, 2, -7}));
}

// Node values: nodes at 0, 1, .., N metres, a CPT record shifted by zc.
struct NodeValues {
  std::vector<double> qca, qc;
};

NodeValues node_values(int N, double zc, const std::vector<double>& depth,
                       const std::vector<double>& qc, double d1 = 0.01) {
  std::vector<double> z = spaced(static_cast<std::size_t>(N) + 1, 0.0, 1.0);
  NodeValues out{std::vector<double>(z.size(), -5.0), std::vector<double>(z.size(), -5.0)};
  GETPILECPTNODEVALUES(N, d1, z, zc, static_cast<int>(depth.size()), depth, qc, out.qca, out.qc);
  return out;
}

TEST(PileCptNodeValues, ShiftedByTheOffsetAndZeroAboveTheFirstPoint) {
  // Points at 1, 2, 3 m of the CPT; with zc = 1.5 node k (at k - 1 m) reads CPT depth k - 2.5.
  const std::vector<double> depth{1, 2, 3};
  const std::vector<double> qc{4, 8, 6};
  const NodeValues none = node_values(6, 0.0, depth, qc);
  EXPECT_EQ(none.qc, (std::vector<double>{0, 0, 8, 6, 6, 6, 6}));  // x = 1 is the first point: 0
  const NodeValues shifted = node_values(6, 1.5, depth, qc);
  EXPECT_EQ(shifted.qc, (std::vector<double>{0, 0, 0, 6, 7, 6, 6}));
  // The tiny pile leaves every window holding its point alone.
  EXPECT_EQ(shifted.qca, shifted.qc);
}

TEST(PileCptNodeValues, NegativeValuesAreRaisedToZero) {
  // Inside the record each end of the pair is raised before interpolating; past the last point
  // the last value (a void marker here) is taken as 0.
  const std::vector<double> depth{0, 2, 4};
  const NodeValues out = node_values(5, 0.0, depth, {-9999, 4, -9999});
  EXPECT_EQ(out.qc, (std::vector<double>{0, 2, 4, 2, 0, 0}));
  for (double x : out.qca) EXPECT_GE(x, 0.0);
}

TEST(PileCptNodeValues, ShortRecordsLeaveZeros) {
  for (int n : {-1, 0, 1}) {
    std::vector<double> z = spaced(4, 0.0, 1.0);
    std::vector<double> a(4, -5.0), b(4, -5.0), c(4, -5.0);
    GETPILECPTNODEVALUES(3, 1.0, z, 0.0, n, std::vector<double>{0.0}, std::vector<double>{5.0},
                         a, b);
    EXPECT_EQ(a, std::vector<double>(4, 0.0));
    EXPECT_EQ(b, std::vector<double>(4, 0.0));
    a.assign(4, -5.0);
    GETPILECPTNODEQTICVALUES(3, 1.0, z, 0.0, n, std::vector<double>{0.0},
                             std::vector<double>{5.0}, std::vector<double>{2.0}, a, b, c);
    EXPECT_EQ(a, std::vector<double>(4, 0.0));
    EXPECT_EQ(c, std::vector<double>(4, 0.0));
  }
}

TEST(PileCptNodeValues, RepeatedAndUnreadableDepthsDivideByNothing) {
  // A pair of equal depths takes the deeper point's value; a NaN depth brackets nothing.
  const std::vector<double> depth{0.0, kNaN, 1.0, 1.0, 2.0, 2.0, 2.0, 3.0};
  const std::vector<double> qc{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};
  const NodeValues out = node_values(4, 0.0, depth, qc);
  EXPECT_EQ(out.qc, (std::vector<double>{0, 4, 5, 8, 8}));
  for (double x : out.qca) EXPECT_TRUE(std::isfinite(x));
  // Sorted repeats: the first pair holding x decides.
  const NodeValues sorted = node_values(3, 0.0, {0.0, 1.0, 1.0, 2.0, 2.0, 3.0}, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(sorted.qc, (std::vector<double>{0, 2, 4, 6}));
}

// The nodes that read a point whose value is not finite are marked by series (it still stands
// as 0); the nodes that do not read it are not.
TEST(PileCptNodeValues, NodesReadingAValueThatIsNotFiniteAreMarked) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> depth{0.5, 1.5, 2.5, 3.5};
  std::vector<double> z = spaced(5, 0.0, 1.0);  // CPT depths 0, 1, 2, 3, 4
  std::vector<double> a(5), b(5), c(5);
  std::vector<std::uint8_t> marks(5, 9);
  GETPILECPTNODEVALUES(4, 0.5, z, 0.0, 4, depth, std::vector<double>{2, kNaN, 2, 2}, a, b, marks);
  // qc of the pairs around it; qca averages the reading as 0 and is finite.
  EXPECT_EQ(marks, (std::vector<std::uint8_t>{0, 2, 2, 0, 0}));
  EXPECT_EQ(b[1], 1.0);
  GETPILECPTNODEQTICVALUES(4, 0.5, z, 0.0, 4, depth, std::vector<double>{2, 2, 2, 2},
                           std::vector<double>{2, 2, 2, inf}, a, b, c, marks);
  EXPECT_EQ(marks, (std::vector<std::uint8_t>{0, 0, 0, 4, 4}));  // Ic of the last pair, and beyond it
  EXPECT_EQ(c[4], 0.0);
}

TEST(PileCptNodeValues, QtAndIcFollowTheSameRules) {
  const std::vector<double> depth{0.5, 1.5, 2.5, 3.5};
  const std::vector<double> qt{2, 2, 2, 2};
  const std::vector<double> ic{1.5, 2.5, 3.5, 2.0};
  std::vector<double> z = spaced(5, 0.0, 1.0);
  std::vector<double> averaged(5, -1), qt_out(5, -1), ic_out(5, -1);
  GETPILECPTNODEQTICVALUES(4, 0.5, z, 0.0, 4, depth, qt, ic, averaged, qt_out, ic_out);
  EXPECT_EQ(averaged, (std::vector<double>{0, 2, 2, 2, 2}));
  EXPECT_EQ(qt_out, (std::vector<double>{0, 2, 2, 2, 2}));
  EXPECT_EQ(ic_out, (std::vector<double>{0, 2.0, 3.0, 2.75, 2.0}));
}

}  // namespace
