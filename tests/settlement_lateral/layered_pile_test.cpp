#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "lateral_fixtures.h"
#include "relative_check.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using settlement_test::expect_rel;

using fixtures::clay;
using fixtures::LayerRow;
using fixtures::of_code;
using fixtures::Pile;
using fixtures::sand;

TEST(LayeredPile, NodesTakeTheirLayerTheBoundaryNodeTheLowerOne) {
  Pile pile;
  pile.n = 6;
  pile.length = 6.0;
  pile.layers = {clay(2.0, 30.0, 18.0), sand(2.0, 35.0, 19.0)};
  pile.layers[1].under_water = 1;
  ASSERT_TRUE(pile.run());
  EXPECT_EQ(pile.param(2, 6), kPyStiffClayNoWater);
  EXPECT_EQ(pile.param(3, 6), kPyApiSand);   // z = 2, the boundary
  EXPECT_EQ(pile.param(3, 2), 35.0);
  // Below the profile the last layer goes on, dz from its top: sigma = 36 + 9 dz.
  for (int i : {3, 4, 5, 6, 7}) {
    EXPECT_EQ(pile.param(i, 6), kPyApiSand) << i;
    expect_rel(pile.stress[static_cast<std::size_t>(i - 1)], 36.0 + 9.0 * (pile.depth(i) - 2.0), "stress");
  }
  expect_rel(pile.stress[1], 18.0, "stress in the clay");
}

TEST(LayeredPile, UniformLayerUsesTheNodeDepth) {
  for (std::int32_t loading : {kStaticLoading, 0}) {
    Pile pile;
    pile.n = 10;
    pile.length = 10.0;
    pile.loading = loading;
    pile.layers = {clay(30.0, 40.0, 18.0, kPyStiffClayNoWater)};
    ASSERT_TRUE(pile.run());
    EXPECT_EQ(pile.u(1), 0.0);
    for (int i = 2; i <= 11; ++i) EXPECT_NEAR(pile.u(i), pile.depth(i), 1e-6) << i;
    // pu at the node depth (to the search's tolerance): Fs = 1, sigma = 18 z, J = 0.5.
    EXPECT_NEAR(pile.p(5), 40.0 * (3.0 + 18.0 * 4.0 / 40.0 + 0.5 * 4.0), 1e-6);
  }
}

TEST(LayeredPile, SearchCarriesTheAccumulatedResistanceAcrossALayerBoundary) {
  Pile pile;
  pile.n = 8;
  pile.length = 8.0;
  pile.width = 0.6;
  pile.layers = {clay(3.0, 25.0, 18.0, kPySoftClay), sand(10.0, 33.0, 18.0)};
  ASSERT_TRUE(pile.run());
  // Node 4 (z = 3) is the first sand node. Same unit weight everywhere: the average above is 18.
  NodeModelInputs c;
  c.code = kPySoftClay;
  c.layer_type = kLayerClay;
  c.unit_weight = 18.0;
  c.strength = 25.0;
  c.first = 0.01;
  c.second = 0.5;
  c.head_load = 100.0;
  c.width = 0.6;
  NodeModelInputs s = c;
  s.code = kPyApiSand;
  s.layer_type = kLayerSand;
  s.strength = 33.0;
  s.first = s.second = 0.0;
  const double h = 1.0;
  const double above = CALCULATEPILEPUSUM(c, 8.0, pile.u(3) + h / 2);
  const double zeq = pile.u(4) - h / 2;  // used depth = zeq + (z - top of the segment)
  EXPECT_NEAR(CALCULATEPILEPUSUM(s, 8.0, zeq), above, 1e-6);
  EXPECT_LT(pile.u(4), pile.depth(4));  // sand builds resistance faster than the soft clay did
  double pu = 0.0, pr = 0.0, ref = 0.0;
  CALCULATEPILENODEPUSINGLELAYER(s, pile.u(4), pu, pr, ref);
  expect_rel(pile.p(4), pu, "pu at the used depth");
  expect_rel(pile.reference[3], 0.0375 * 0.6, "reference");
}

TEST(LayeredPile, StartDifferenceBelowToleranceStopsTheSearchAtOnce) {
  // The spring model with a spring constant of 0 has pu = 0 everywhere: S is 0, F is 0 at the
  // start depth z - h/4, and the used depth is z + h/4.
  Pile pile;
  pile.n = 4;
  pile.length = 4.0;
  LayerRow spring = of_code(kLayerClay, 10.0, kPyElastic);
  spring.params[3] = 0.0;
  pile.layers = {spring};
  ASSERT_TRUE(pile.run());
  for (int i = 2; i <= 5; ++i) expect_rel(pile.u(i), pile.depth(i) + 0.25, "z + h/4");
  // Below a clay the same layer has S' = 0 with F = -S(above): the search stops where it started.
  pile.layers = {clay(2.0), spring};
  ASSERT_TRUE(pile.run());
  expect_rel(pile.u(3), 2.0 + 0.25, "first node of the spring layer");
  for (int i = 3; i <= 5; ++i) EXPECT_EQ(pile.p(i), 0.0);
}

TEST(LayeredPile, AirWaterAndCodesWithoutAFormulaResistNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const LayerRow& top : {of_code(kLayerNull, 2.0, kPyWater, 10.0), of_code(kLayerNull, 2.0, kPyAir, 0.0),
                               of_code(kLayerNull, 2.0, kPyElasticPlastic), of_code(kLayerClay, 2.0, 77.0),
                               of_code(kLayerClay, 2.0, nan), of_code(kLayerClay, 2.0, 5e9)}) {
    Pile pile;
    pile.n = 6;
    pile.length = 6.0;
    pile.layers = {top, clay(10.0, 30.0, 18.0)};
    ASSERT_TRUE(pile.run());
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(pile.u(i), pile.depth(i)) << top.params[5] << " " << i;
      EXPECT_EQ(pile.p(i), 0.0);
      EXPECT_EQ(pile.pr[static_cast<std::size_t>(i - 1)], 0.0);
      EXPECT_EQ(pile.reference[static_cast<std::size_t>(i - 1)], 0.0);
    }
    // The first clay node is evaluated at its distance below the top of its segment.
    EXPECT_EQ(pile.u(3), 0.5) << top.params[5];
    // With a null layer above, the average unit weight is the clay's own at the boundary.
    if (top.type == kLayerNull) {
      expect_rel(pile.p(3), std::fmin(30.0 * (3.0 + 18.0 * 0.5 / 30.0 + 0.5 * 0.5), 270.0), "first clay node");
    }
    EXPECT_GT(pile.p(4), pile.p(3));
  }
}

TEST(LayeredPile, RockUsesItsDepthInTheLayerAndLiquefiedCrustItsStress) {
  Pile pile;
  pile.n = 6;
  pile.length = 6.0;
  LayerRow rock = of_code(kLayerWeakRock, 10.0, kPyStrongRock, 22.0);
  pile.layers = {clay(2.0), rock};
  ASSERT_TRUE(pile.run());
  for (int i = 4; i <= 7; ++i) EXPECT_EQ(pile.u(i), pile.depth(i) - 2.0) << i;
  rock.params[5] = kPyWeakRock;
  pile.layers = {clay(2.0), rock};
  ASSERT_TRUE(pile.run());
  EXPECT_EQ(pile.u(5), 2.0);

  // A liquefied layer under a non-liquefied one: the used depth is 0.1 sigma'v (as a depth).
  Pile liq;
  liq.n = 6;
  liq.length = 6.0;
  liq.layers = {clay(2.0, 30.0, 18.0), sand(10.0, 30.0, 18.0, kPyLiquefiedSand)};
  ASSERT_TRUE(liq.run());
  for (int i = 4; i <= 7; ++i) expect_rel(liq.u(i), 0.1 * 18.0 * liq.depth(i), "0.1 sigma'v");
  // Under another liquefied layer the search decides.
  liq.layers = {sand(2.0, 30.0, 18.0, kPyLiquefiedSand), sand(10.0, 30.0, 18.0, kPyLiquefiedSand)};
  ASSERT_TRUE(liq.run());
  EXPECT_NE(liq.u(5), 0.1 * 18.0 * 4.0);
}

TEST(LayeredPile, PMultiplierScalesPuAndPrOnly) {
  Pile a;
  a.n = 5;
  a.length = 5.0;
  a.loading = 0;
  a.layers = {clay(2.0, 20.0, 17.0, kPyApiSoftClay), sand(5.0)};
  ASSERT_TRUE(a.run());
  Pile b = a;
  b.layers[0].multiplier = 0.5;
  b.layers[1].multiplier = 2.5;
  ASSERT_TRUE(b.run());
  for (int i = 1; i <= 6; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    const double m = i <= 2 ? 0.5 : 2.5;  // node 3, at the boundary, is in the sand
    expect_rel(b.pu[k], m * a.pu[k], "pu");
    expect_rel(b.pr[k], m * a.pr[k], "pr");
    EXPECT_EQ(b.used[k], a.used[k]);
    EXPECT_EQ(b.reference[k], a.reference[k]);
  }
  EXPECT_LT(a.pr[1], a.pu[1]);  // cyclic soft clay above zr
}

// The layered routine worked out again from the definitions, for the models the cases below
// use (Reese's stiff clay without free water, API sand under static load, and the elastic-
// plastic model of a weak-rock layer), with no batter and the load pushing one way (H > 0).
namespace reference {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// The model of one node: its code and layer type, the average effective unit weight above it,
// its strength and first parameter, the width and the ground's slope (degrees).
struct NodeModel {
  std::int32_t code = 0, type = 0;
  double gamma = 0.0, s = 0.0, first = 0.0, width = 1.0, slope = 0.0;
};

// Sloping-ground factor under a load with H > 0: the angle's sign chooses the formula.
double fs(double slope) {
  const double t = std::fabs(slope) * kDeg;
  if (slope == 0.0) return 1.0;
  if (slope > 0.0) return 1.0 / (1.0 + std::tan(t));
  return std::cos(t) / (std::sqrt(2.0) * std::cos(45.0 * kDeg + t));
}

double pu(const NodeModel& m, double z) {
  const double d = m.width, sigma = z * m.gamma;
  if (m.code == kPyStiffClayNoWater) return std::fmin(fs(m.slope) * m.s * d * (3.0 + sigma / m.s + 0.5 * z / d), 9.0 * m.s * d);
  if (m.code == kPyElasticPlastic && m.type == kLayerWeakRock) {
    const double alpha = 1.0 - m.first / 150.0;
    // The shallow formula's limit as a level (its departure): within 1e-9 m of 3 D is at it.
    if (z <= 3.0 * d + 1e-9) return alpha * m.s * 1000.0 * d * fs(m.slope) * (1.0 + 1.4 * z / d);
    return 5200.0 * alpha * m.s * d;
  }
  if (m.code == kPyApiSand) {
    const double phi = m.s * kDeg, a = phi / 2.0, b = 45.0 * kDeg + phi / 2.0, k0 = 0.4;
    const double ka = std::pow(std::tan(45.0 * kDeg - phi / 2.0), 2);
    double pst = 0.0;
    if (m.slope == 0.0) {
      pst = sigma * (k0 * z * std::tan(phi) * std::sin(b) / (std::tan(b - phi) * std::cos(a)) +
                     std::tan(b) * (d + z * std::tan(b) * std::tan(a)) / std::tan(b - phi) +
                     k0 * z * std::tan(b) * (std::tan(phi) * std::sin(b) - std::tan(a)) - ka * d);
    } else {
      const double t = std::tan(std::fabs(m.slope) * kDeg) * std::tan(b);
      const double tp = m.slope > 0.0 ? t / (1.0 + t) : t / (1.0 - t);
      const double c1 = m.slope > 0.0 ? 1.0 - tp : 1.0 + tp;
      const double g = 1.0 - 3.0 * tp * tp + 4.0 * tp * tp * tp;
      pst = sigma * (k0 * z * std::tan(phi) * std::sin(b) * g / (std::tan(b - phi) * std::cos(a)) +
                     c1 * std::tan(b) * (d + c1 * z * std::tan(b) * std::tan(a)) / std::tan(b - phi) +
                     k0 * z * std::tan(b) * (std::tan(phi) * std::sin(b) - std::tan(a)) * g - ka * d);
    }
    // The wedge past 45 - phi/2 degrees of slope is taken as no resistance (its departure).
    pst = std::fmax(pst, 0.0);
    const double psd = sigma * d * (k0 * std::tan(phi) * std::pow(std::tan(b), 4) + ka * (std::pow(std::tan(b), 8) - 1.0));
    return std::fmax(3.0 - 0.8 * z / d, 0.9) * std::fmin(pst, psd);
  }
  ADD_FAILURE() << "no reference for code " << m.code;
  return 0.0;
}

// The integral of pu from the surface to zb, by the trapezoids of a hundredth of the longer of
// the pile and zb.
double sum(const NodeModel& m, double length, double zb) {
  const double step = std::fmax(length, zb) / 100.0;
  double total = 0.0;
  for (int k = 0; k < 100; ++k) {
    const double z0 = k * step, z1 = (k + 1) * step;
    if (z1 <= zb) total += (pu(m, z0) + pu(m, z1)) * step / 2.0;
    else if (z0 <= zb) total += (pu(m, z0) + pu(m, zb)) * (zb - z0) / 2.0;
  }
  return total;
}

// The depth in the ground where the node's model accumulates `target`: the start when it is
// already within the tolerance there, else the root of the sum, found by halving a bracket from
// the surface down to a depth that reaches the target.
double equivalent_depth(const NodeModel& m, double length, double start, double target) {
  start = std::fmax(start, 0.0);
  if (std::fabs(sum(m, length, start) - target) < 1e-6) return start;
  double low = 0.0, high = std::fmax(start, 1.0);
  while (sum(m, length, high) < target) high *= 2.0;
  for (int k = 0; k < 200 && high - low > 1e-13; ++k) {
    const double mid = 0.5 * (low + high);
    (sum(m, length, mid) < target ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

struct Node {
  double used = 0.0, pu = 0.0;
};

// Every node of the pile: its layer (a node on a boundary in the lower one), its model, and the
// used depth that carries over the resistance the node above reached.
std::vector<Node> nodes(const Pile& pile) {
  const double h = pile.length / pile.n;
  std::vector<Node> out;
  double previous = 0.0, top = 0.0;
  for (int i = 1; i <= pile.n + 1; ++i) {
    const double z = (i - 1) * h;
    double layer_top = 0.0, stress_top = 0.0;
    std::size_t j = 0;
    while (j + 1 < pile.layers.size() && z >= layer_top + pile.layers[j].thickness - 1e-12) {
      stress_top += pile.layers[j].params[0] * pile.layers[j].thickness;
      layer_top += pile.layers[j].thickness;
      ++j;
    }
    const LayerRow& l = pile.layers[j];
    const double sigma = stress_top + l.params[0] * (z - layer_top);
    NodeModel m;
    m.code = static_cast<std::int32_t>(l.params[5]);
    m.type = l.type;
    m.gamma = i == 1 ? l.params[0] : sigma / z;
    m.s = l.params[1];
    m.first = l.type == kLayerWeakRock ? l.params[4] : 0.0;
    m.width = pile.width;
    m.slope = pile.slope;
    Node n;
    if (i == 1) {
      n.used = 0.0;
      previous = sum(m, pile.length, h / 2.0);
      top = h / 2.0;
    } else {
      n.used = equivalent_depth(m, pile.length, z - h / 4.0, previous) + (z - top);
      previous = sum(m, pile.length, n.used + h / 2.0);
      top += h;
    }
    n.pu = pu(m, n.used);
    out.push_back(n);
  }
  return out;
}

}  // namespace reference

// The equivalent depth of every node against the definitions worked out again: a strong clay
// over a much weaker one on level ground carries the node below the boundary far below the toe
// (at most 180 kN/m, 9 su D, is what the soft clay gives); on ground sloping away from the load
// the layers above may build more than the node's own model does near the surface (clay over
// weak rock) or much more (soft clay over weak rock, whose search starts where a Newton step
// leaves the ground), and a sand wedge with no resistance leaves the clay below it at the
// surface.
TEST(LayeredPile, EquivalentDepthsAreTheDefinitionsOnLevelAndSlopingGround) {
  LayerRow soft_rock = of_code(kLayerWeakRock, 10.0, kPyElasticPlastic, 22.0);
  soft_rock.params[1] = 0.1;  // MPa
  struct Case {
    const char* what;
    double slope;
    double length;
    std::int32_t n;
    std::vector<LayerRow> layers;
  };
  const Case cases[] = {
      {"stiff clay over soft clay, level", 0.0, 8.0, 20, {clay(2.5, 200.0), clay(10.0, 20.0)}},
      {"stiff clay over rock of code 51, sloping", -15.0, 4.0, 10, {clay(2.5, 200.0), soft_rock}},
      {"sand over clay, sloping", -30.0, 4.0, 10, {sand(3.0), clay(10.0)}},
      // The first rock node (3.6 m) starts past 3 D, where the rock gives less than above it:
      // Newton's first step from there lands above the ground.
      {"soft clay over rock of code 51, steeply sloping", -40.0, 4.0, 10, {clay(3.5, 5.0), soft_rock}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pile pile;
    pile.n = c.n;
    pile.length = c.length;
    pile.slope = c.slope;
    pile.layers = c.layers;
    ASSERT_TRUE(pile.run());
    const std::vector<reference::Node> expected = reference::nodes(pile);
    for (int i = 1; i <= pile.n + 1; ++i) {
      const reference::Node& e = expected[static_cast<std::size_t>(i - 1)];
      EXPECT_NEAR(pile.u(i), e.used, 1e-6) << "node " << i;
      EXPECT_NEAR(pile.p(i), e.pu, 1e-6 * std::fmax(1.0, e.pu)) << "node " << i;
    }
  }
  // The first soft clay node (8, 2.8 m down) of the level case, worked by hand.
  Pile level;
  level.n = 20;
  level.length = 8.0;
  level.layers = {clay(2.5, 200.0), clay(10.0, 20.0)};
  ASSERT_TRUE(level.run());
  EXPECT_NEAR(level.u(8), 12.5112, 5e-5);
  EXPECT_NEAR(level.p(8), 180.0, 1e-9);
}

TEST(LayeredPile, NegativeThicknessCountsAsZeroAndNoLayersResistNothing) {
  Pile pile;
  pile.n = 4;
  pile.length = 4.0;
  pile.layers = {clay(-3.0, 99.0), sand(10.0)};
  ASSERT_TRUE(pile.run());
  EXPECT_EQ(pile.param(1, 6), kPyApiSand);
  pile.layers = {};
  ASSERT_TRUE(pile.run());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(pile.p(i), 0.0);
    EXPECT_EQ(pile.u(i), pile.depth(i));
    EXPECT_EQ(pile.param(i, 1), 0.0);
  }
}

TEST(LayeredPile, RefusesCountsOutOfRangeAndShortSpans) {
  Pile pile;
  pile.layers = {clay(5.0)};
  pile.length = 5.0;
  for (std::int32_t n : {0, -1, 501}) {
    pile.n = n;
    EXPECT_FALSE(pile.run()) << n;
  }
  pile.n = 5;
  LayeredPileInputs in = pile.inputs();
  std::vector<double> big(6 * 8, -9.0), shorter(5, -9.0), six(6, -9.0);
  EXPECT_FALSE(CALCULATEPILENODEPULAYERED(in, {shorter, big, six, six, six, six}));
  EXPECT_FALSE(CALCULATEPILENODEPULAYERED(in, {six, shorter, six, six, six, six}));
  in.layer_count = 2;
  EXPECT_FALSE(CALCULATEPILENODEPULAYERED(in, {six, big, six, six, six, six}));
  in.layer_count = 51;
  EXPECT_FALSE(CALCULATEPILENODEPULAYERED(in, {six, big, six, six, six, six}));
  in.layer_count = -1;
  EXPECT_FALSE(CALCULATEPILENODEPULAYERED(in, {six, big, six, six, six, six}));
  for (double v : six) EXPECT_EQ(v, -9.0);
  for (double v : big) EXPECT_EQ(v, -9.0);
}

}  // namespace
}  // namespace settlement_lateral
