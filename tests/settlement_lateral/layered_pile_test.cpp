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

// Ground sloping away from the load: the layers above may build more resistance than the
// node's own model does near the surface, and a sand wedge turns negative past 45 - phi/2
// degrees. Every used depth stays within the ground and the node's depth plus h, and no
// ultimate resistance is negative.
TEST(LayeredPile, SlopingGroundKeepsUsedDepthsInTheGroundAndResistancesPositive) {
  LayerRow soft_rock = of_code(kLayerWeakRock, 10.0, kPyElasticPlastic, 22.0);
  soft_rock.params[1] = 0.1;  // MPa
  struct Case {
    const char* what;
    double slope;
    std::vector<LayerRow> layers;
  };
  const Case cases[] = {
      {"stiff clay over rock of code 51", -15.0, {clay(2.5, 200.0), soft_rock}},
      {"sand over clay", -30.0, {sand(3.0), clay(10.0)}},
  };
  for (const Case& c : cases) {
    Pile pile;
    pile.n = 10;
    pile.length = 4.0;  // node 8 at 2.8 m
    pile.slope = c.slope;
    pile.layers = c.layers;
    ASSERT_TRUE(pile.run()) << c.what;
    const double h = pile.length / pile.n;
    for (int i = 1; i <= pile.n + 1; ++i) {
      EXPECT_GE(pile.u(i), 0.0) << c.what << ", node " << i;
      EXPECT_LE(pile.u(i), pile.depth(i) + h + 1e-9) << c.what << ", node " << i;
      EXPECT_GE(pile.p(i), 0.0) << c.what << ", node " << i;
    }
  }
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
