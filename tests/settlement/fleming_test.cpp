#include "settlement/fleming.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using settlement::FlemingLoadInput;
using settlement::FUNDARASETTLEFLEMING;
using settlement::PILEFLEMINGFUNDARA;

constexpr double kRel = 1e-12;

// The rigid-body settlement of point i of N in closed form.
double rigid_step(int i, int n) { return 0.05 * (std::exp(4.0 * i / n) - 1.0) / (std::exp(4.0) - 1.0); }

// A pile of 20 m, 0.6 m across, 2 m of it in null material.
struct Pile {
  double D = 0.6, EA = 7.0e6, L1 = 18.0, L0 = 2.0, Ms = 0.001, Ke = 0.5, Eb = 4.0e4;
  double Ub = 1500.0, Us = 2500.0;
};

struct Curve {
  std::vector<double> settlement, load;
};

Curve fleming(const Pile& p, int n, double head_load) {
  Curve c{std::vector<double>(static_cast<std::size_t>(n), -1.0),
          std::vector<double>(static_cast<std::size_t>(n), -1.0)};
  PILEFLEMINGFUNDARA(p.D, p.EA, p.L1, p.L0, n, p.Ms, p.Ke, p.Eb, p.Ub, p.Us, c.settlement, c.load,
                     head_load);
  return c;
}

TEST(PileFleming, RigidBodySettlementStepsFromNearZeroToFiveCentimetres) {
  Pile p;
  p.Us = 0.0;  // nothing carried, nothing shortened: the settlements are the rigid-body steps
  p.Ub = 0.0;
  for (const int n : {50, 7, 1}) {
    const Curve c = fleming(p, n, 100.0);
    for (int i = 1; i <= n; ++i) {
      const double s = c.settlement[static_cast<std::size_t>(i - 1)];
      EXPECT_NEAR(s, rigid_step(i, n), kRel * rigid_step(i, n)) << "point " << i << " of " << n;
      EXPECT_EQ(c.load[static_cast<std::size_t>(i - 1)], 0.0);
    }
    EXPECT_NEAR(c.settlement.back(), 0.05, kRel * 0.05);
  }
  // The step scale is the literal c = 0.0009328680181887026, which the run-time quotient
  // 0.05 / (e^4 - 1) misses by one unit in the last place; the last point shows which was used.
  const double c = 0.0009328680181887026;
  EXPECT_EQ(fleming(p, 50, 1.0).settlement.back(), c * std::exp(4.0 * 50 / 50) - c);
  EXPECT_NEAR(fleming(p, 50, 1.0).settlement[0], 0.0000777, 0.00000005);
}

TEST(PileFleming, BaseHyperbolaUsesTheSinglePrecisionSixTenths) {
  Pile p;
  p.Us = 0.0;
  p.Eb = 1.0;  // Eb D s far below 0.6 Ub: the base load is close to Eb D s / 0.6
  const Curve c = fleming(p, 50, 1.0);
  const double s = rigid_step(10, 50);
  auto base = [&](double six_tenths) { return p.Eb * p.D * s * p.Ub / (six_tenths * p.Ub + p.Eb * p.D * s); };
  const double single = base(0.6000000238418579);
  EXPECT_NEAR(c.load[9], single, kRel * single);
  EXPECT_GT(std::fabs(base(0.6) - single), 1e-8 * single);  // the test tells the two apart
}

TEST(PileFleming, ShorteningBranchesMeetWhereTheLoadReachesTheShaftResistance) {
  for (const double L0 : {0.0, 2.0}) {
    Pile p;
    p.L0 = L0;
    const int n = 50;
    const Curve c = fleming(p, n, 1.0);
    const double below = (p.L0 + p.Ke * p.L1) / p.EA;  // shortening per kN below Us
    const double above = (p.L0 + p.L1) / p.EA;          // and above it
    int crossings = 0;
    for (int i = 1; i < n; ++i) {
      const double P0 = c.load[static_cast<std::size_t>(i - 1)];
      const double P1 = c.load[static_cast<std::size_t>(i)];
      if (!(P0 <= p.Us && P1 > p.Us)) continue;
      ++crossings;
      const double se0 = c.settlement[static_cast<std::size_t>(i - 1)] - rigid_step(i, n);
      const double se1 = c.settlement[static_cast<std::size_t>(i)] - rigid_step(i + 1, n);
      // Both branches carried on to Pt = Us give the same shortening.
      const double from_below = se0 + (p.Us - P0) * below;
      const double from_above = se1 - (P1 - p.Us) * above;
      EXPECT_NEAR(from_below, from_above, 1e-9 * from_below) << "L0 " << L0;
    }
    EXPECT_EQ(crossings, 1);
  }
}

TEST(PileFleming, TensionNegatesTheShaftLoadsAndKeepsSettlementsPositive) {
  const Pile p;
  Pile shaft_only = p;
  shaft_only.Ub = 0.0;
  const Curve tension = fleming(p, 50, -1.0);
  const Curve shaft = fleming(shaft_only, 50, 1.0);
  for (std::size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(tension.load[i], -shaft.load[i]);
    EXPECT_GE(tension.load[i], -p.Us);
    EXPECT_EQ(tension.settlement[i], shaft.settlement[i]);
    EXPECT_GT(tension.settlement[i], 0.0);
  }
}

TEST(PileFleming, BaseWithNothingToCarryTakesNoLoad) {
  // Ub = 0 and Eb D s = 0 make the base hyperbola 0/0; the base then carries nothing.
  Pile p;
  p.Ub = 0.0;
  p.Eb = 0.0;
  const Curve c = fleming(p, 50, 1.0);
  for (int i = 1; i <= 50; ++i) {
    const double s = rigid_step(i, 50);
    const double shaft = p.Us * s / (p.Ms * p.D + s);
    EXPECT_NEAR(c.load[static_cast<std::size_t>(i - 1)], shaft, kRel * shaft);
    EXPECT_FALSE(std::isnan(c.settlement[static_cast<std::size_t>(i - 1)]));
  }
  // Nothing at all: a pile of no resistance and no diameter.
  Pile none{};
  none.D = 0.0;
  none.Ub = none.Us = none.Eb = 0.0;
  const Curve z = fleming(none, 50, 1.0);
  for (std::size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(z.load[i], 0.0);
    EXPECT_FALSE(std::isnan(z.settlement[i]));
  }
}

TEST(PileFleming, PointsBeyondTheOutputsAreNotWritten) {
  const Pile p;
  std::array<double, 6> settlement{}, load{};
  settlement.fill(9.0);
  load.fill(9.0);
  // N = 50 into spans of 3: only 3 points, the steps still spaced for 50.
  PILEFLEMINGFUNDARA(p.D, p.EA, p.L1, p.L0, 50, p.Ms, p.Ke, p.Eb, p.Ub, p.Us,
                     std::span<double>(settlement).first(3), std::span<double>(load).first(3), 1.0);
  EXPECT_EQ(settlement[3], 9.0);
  EXPECT_EQ(load[5], 9.0);
  EXPECT_EQ(load[2], fleming(p, 50, 1.0).load[2]);
  // N below 1: cleared outputs.
  PILEFLEMINGFUNDARA(p.D, p.EA, p.L1, p.L0, 0, p.Ms, p.Ke, p.Eb, p.Ub, p.Us, settlement, load, 1.0);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(settlement[i] + load[i], 0.0);
}

// Load-controlled curve.
FlemingLoadInput load_input(int n, double applied) {
  // Only a flag of 1 counts a layer into L0: 3.5 m.
  static const std::array<std::int32_t, 4> flags = {1, 0, 1, 2};
  static const std::array<double, 4> thickness = {2.0, 13.0, 1.5, 0.5};
  FlemingLoadInput in;
  in.points = n;
  in.Ms = 0.001;
  in.Ke = 0.5;
  in.Eb = 4.0e4;
  in.D = 0.6;
  in.L = 20.0;
  in.Ec = 2.5e7;
  in.Us = 2500.0;
  in.Ub = 1500.0;
  in.layer_count = 4;
  in.layer_flags = flags;
  in.layer_thickness = thickness;
  in.applied_load = applied;
  return in;
}

struct LoadCurve {
  std::vector<double> load, settlement;
  settlement::FlemingLookup result;
};

LoadCurve settle(const FlemingLoadInput& in) {
  const std::size_t n = in.points > 0 ? static_cast<std::size_t>(in.points) : 1;
  LoadCurve c{std::vector<double>(n, -1.0), std::vector<double>(n, -1.0), {}};
  c.result = FUNDARASETTLEFLEMING(in, c.load, c.settlement);
  return c;
}

TEST(SettleFleming, LoadsRiseToTheSinglePrecisionShareOfTheUltimate) {
  const LoadCurve c = settle(load_input(21, 100.0));
  const double top = 0.949999988079071 * 4000.0;
  EXPECT_NEAR(c.load.back(), top, kRel * top);
  EXPECT_GT(std::fabs(0.95 * 4000.0 - top), 1e-8 * top);
  EXPECT_EQ(c.load[0], 0.0);
  EXPECT_EQ(c.settlement[0], 0.0);
}

TEST(SettleFleming, ShorteningUsesFullPiAndTheNullLayers) {
  // With Ms = 0 and no base the rigid-body settlement is 0 below Us, so the settlement is the
  // elastic shortening alone, L0 = 3.5 m from the flagged layers.
  FlemingLoadInput in = load_input(11, 0.0);
  in.Ms = 0.0;
  in.Ub = 0.0;
  const LoadCurve c = settle(in);
  const double pi = 3.141592653589793;
  const double L0 = 3.5, L1 = in.L - L0;
  for (std::size_t i = 1; i < 11; ++i) {
    const double Pt = c.load[i];
    ASSERT_LE(Pt, in.Us);
    const double se = 4.0 * Pt * (L0 + in.Ke * L1) / (pi * in.D * in.D * in.Ec);
    EXPECT_NEAR(c.settlement[i], se, kRel * se);
    const double se_short_pi = 4.0 * Pt * (L0 + in.Ke * L1) / (3.1415926 * in.D * in.D * in.Ec);
    EXPECT_GT(std::fabs(se_short_pi - se), 1e-9 * se);
  }
}

TEST(SettleFleming, ShorteningOnBothSidesOfTheShaftResistance) {
  // The rigid-body settlement does not depend on the pile's modulus, so what a finite Ec adds
  // to the settlements of a pile that cannot shorten is the elastic shortening alone.
  FlemingLoadInput in = load_input(21, 0.0);
  const LoadCurve c = settle(in);
  in.Ec = 1e30;
  const LoadCurve rigid = settle(in);
  const double pi = 3.141592653589793;
  const double EA = pi * in.D * in.D * 2.5e7 / 4.0;
  const double L0 = 3.5, L1 = in.L - L0;
  int above = 0;
  for (std::size_t i = 1; i < 21; ++i) {
    const double Pt = c.load[i];
    ASSERT_EQ(Pt, rigid.load[i]);
    const double se = Pt <= in.Us ? Pt * (L0 + in.Ke * L1) / EA
                                  : (in.L * Pt - (1.0 - in.Ke) * in.Us * L1) / EA;
    if (Pt > in.Us) ++above;
    EXPECT_NEAR(c.settlement[i] - rigid.settlement[i], se, 1e-9 * se) << "point " << i;
  }
  EXPECT_GT(above, 3);
}

TEST(SettleFleming, LookUpOnTheCurve) {
  const FlemingLoadInput base = load_input(21, 0.0);
  const LoadCurve curve = settle(base);
  const double top = curve.load.back();

  struct Case {
    double applied;
    std::int32_t status;
    double settlement;
  };
  const double mid = 0.5 * (curve.load[5] + curve.load[6]);
  const Case cases[] = {
      {0.0, 100, 0.0},                                                  // no load, no settlement
      {top, 100, curve.settlement.back()},                              // the last point
      {std::nextafter(top, 1e9), 101, 0.0},                             // beyond the curve
      {-1.0, 101, 0.0},                                                 // below it
      {0.5 * curve.load[1], 100, 0.5 * curve.settlement[1]},            // through the origin
      {mid, 100, 0.5 * (curve.settlement[5] + curve.settlement[6])},   // between two points
  };
  for (const Case& c : cases) {
    FlemingLoadInput in = base;
    in.applied_load = c.applied;
    const LoadCurve got = settle(in);
    EXPECT_EQ(got.result.status, c.status) << c.applied;
    EXPECT_NEAR(got.result.settlement, c.settlement, 1e-12) << c.applied;
  }

  // Outside compression the deducted force comes off the load first.
  FlemingLoadInput reduced = base;
  reduced.load_direction = 0;
  reduced.applied_load = mid + 250.0;
  reduced.deducted_force = 250.0;
  FlemingLoadInput direct = base;
  direct.applied_load = mid;
  EXPECT_EQ(settle(reduced).result.settlement, settle(direct).result.settlement);
  FlemingLoadInput compression = reduced;
  compression.load_direction = 1;  // nothing deducted
  EXPECT_NE(settle(compression).result.settlement, settle(direct).result.settlement);
}

TEST(SettleFleming, RigidBodySettlementCarriesEachLoadOnTheTwoHyperbolas) {
  // A pile too stiff to shorten: each settlement is the rigid-body settlement s at which the
  // shaft and base hyperbolas (base with the double 0.6) together carry the point's load.
  FlemingLoadInput in = load_input(21, 0.0);
  in.Ec = 1e30;
  const LoadCurve c = settle(in);
  const double D = in.D;
  for (std::size_t i = 1; i < 21; ++i) {
    const double s = c.settlement[i];
    ASSERT_GT(s, 0.0) << i;
    const double carried =
        in.Us * s / (in.Ms * D + s) + in.Eb * D * in.Ub * s / (0.6 * in.Ub + in.Eb * D * s);
    EXPECT_NEAR(carried, c.load[i], 1e-9 * c.load[i]) << "point " << i;
  }
  // Settlements grow with the load, fastest near the ultimate.
  for (std::size_t i = 2; i < 21; ++i) EXPECT_GT(c.settlement[i], c.settlement[i - 1]);
  EXPECT_GT(c.settlement[20] - c.settlement[19], c.settlement[2] - c.settlement[1]);
}

TEST(SettleFleming, TwoPointsAreAStraightLineThroughTheOrigin) {
  const LoadCurve two = settle(load_input(2, 0.0));
  for (const double share : {0.1, 0.37, 0.9}) {
    FlemingLoadInput in = load_input(2, share * two.load[1]);
    const LoadCurve c = settle(in);
    EXPECT_EQ(c.result.status, 100);
    EXPECT_NEAR(c.result.settlement, share * two.settlement[1], kRel * two.settlement[1]);
  }
}

TEST(SettleFleming, FewerThanTwoPointsGiveClearedOutputsAndStatusZero) {
  for (const int n : {1, 0, -3}) {
    const LoadCurve c = settle(load_input(n, 10.0));
    EXPECT_EQ(c.result.status, 0);
    EXPECT_EQ(c.result.settlement, 0.0);
    EXPECT_EQ(c.load[0], 0.0);
    EXPECT_EQ(c.settlement[0], 0.0);
  }
}

TEST(SettleFleming, NothingToCarryGivesNoNan) {
  FlemingLoadInput in = load_input(11, 0.0);
  in.Us = in.Ub = 0.0;
  const LoadCurve c = settle(in);
  EXPECT_EQ(c.result.status, 100);
  EXPECT_EQ(c.result.settlement, 0.0);
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(c.settlement[i], 0.0);

  // Without base stiffness the quadratic loses its square term; below Us the shaft hyperbola
  // alone gives s = Ms D Pt / (Us - Pt); with Ke = 0 and no null layer nothing shortens.
  in = load_input(11, 0.0);
  in.Eb = 0.0;
  in.Ke = 0.0;
  in.layer_count = 0;
  const LoadCurve e = settle(in);
  for (std::size_t i = 1; i < 11 && e.load[i] < in.Us; ++i) {
    const double Pt = e.load[i];
    const double s = in.Ms * in.D * Pt / (in.Us - Pt);
    EXPECT_NEAR(e.settlement[i], s, 1e-12 * s);
  }
}

// Each compression point of the displacement-controlled curve lies on the load-controlled
// curve's quadratic: its rigid-body settlement solves it at its load, within what 0.6 in single
// and in double precision make of it.
TEST(FlemingAgreement, RigidBodySettlementRootsTheQuadraticAtEachPointsLoad) {
  const Pile p;
  const int n = 50;
  const Curve c = fleming(p, n, 1.0);
  const double D = p.D, Eb = p.Eb, Ms = p.Ms, Us = p.Us, Ub = p.Ub;
  for (int i = 1; i <= n; ++i) {
    const double Pt = c.load[static_cast<std::size_t>(i - 1)];
    const double a = Eb * D * (Pt - Us - Ub);
    const double b = Pt * (Ms * D * Eb * D + 0.6 * Ub) - 0.6 * Ub * Us - Ms * D * Ub * Eb * D;
    const double cc = 0.6 * Ub * Ms * D * Pt;
    const double root = (-b - std::sqrt(b * b - 4.0 * a * cc)) / (2.0 * a);
    const double s = rigid_step(i, n);
    EXPECT_NEAR(root, s, 1e-6 * s) << "point " << i;
  }
}

}  // namespace
