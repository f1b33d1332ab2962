#include "settlement/pile_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "pile_fixture.h"
#include "settlement/curve_models.h"

namespace {

using settlement::CALCULATEPILEHEADFORCEFUNDARA;
using settlement::PileDescription;
using settlement::PileHeadResult;
using settlement::QzModelArgs;
using settlement::TzModelArgs;
using settlement::testing::Profiles;
using settlement::testing::TestPile;

PileHeadResult integrate(const TestPile& pile, double toe, Profiles& out) {
  PileHeadResult r{-1.0, -1.0, out.force, out.displacement, out.mobilised};
  CALCULATEPILEHEADFORCEFUNDARA(pile.description(), toe, r);
  return r;
}

double integrate_head_force(const TestPile& pile, double toe) {
  Profiles out(pile.n);
  return integrate(pile, toe, out).head_force;
}

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The user curve of a layer with its x values scaled by D.
settlement::UserCurve scaled(const std::vector<settlement::CurvePoints>& y,
                             const std::vector<settlement::CurvePoints>& x,
                             const std::vector<std::int32_t>& count, int layer, double D) {
  settlement::UserCurve c;
  c.count = count[at(layer)];
  for (int i = 0; i < settlement::kUserCurvePoints; ++i) {
    c.x[at(i)] = x[at(layer)][at(i)] * D;
    c.y[at(i)] = y[at(layer)][at(i)];
  }
  return c;
}

// The T-Z curve of layer `layer` with tmax and the curve's scale given.
double t_at(const TestPile& p, int layer, double tmax, double scale_D, double Ds, double z) {
  TzModelArgs a;
  a.material_model_number = p.material[at(layer)];
  a.model_index = p.tz_model[at(layer)];
  a.diameter = Ds;
  a.k = p.tz_stiffness[at(layer)];
  a.residual_ratio = p.residual[at(layer)];
  a.tmax = tmax;
  a.user = scaled(p.tz_y, p.tz_x, p.tz_points, layer, scale_D);
  return settlement::TZCALCULATION(a, z);
}

// The base resistance of the toe element: Q-Z data of node n - 1, qmax and scale of node n.
double q_at(const TestPile& p, double Db, double z) {
  const int l = p.n - 1;
  QzModelArgs a;
  a.material_model_number = p.material[at(l)];
  a.model_index = p.qz_model[at(l)];
  a.diameter = Db;
  a.modulus = p.modulus[at(l)];
  a.poisson = p.poisson[at(l)];
  a.eps50 = p.eps50[at(l)];
  a.qmax = p.unit_base[at(p.n)];
  a.user = scaled(p.qz_y, p.qz_x, p.qz_points, l, p.diameter[at(p.n)]);
  return settlement::QZCALCULATION(a, z);
}

// Head force of a pile that does not shorten: q(z) A plus t(z) dz Peff of every element, with
// the element's data from its upper node, tmax the mean of its nodes and its user curve scaled
// by the diameter of its lower node.
double rigid_head_force(const TestPile& p, double z, double Ds, double Db, double Peff) {
  double force = q_at(p, Db, z) * p.area;
  for (int k = p.n; k >= 1; --k) {
    const double tmax = (p.unit_shaft[at(k - 1)] + p.unit_shaft[at(k)]) / 2.0;
    const double dz = p.depth[at(k)] - p.depth[at(k - 1)];
    force += t_at(p, k - 1, tmax, p.diameter[at(k)], Ds, z) * dz * Peff;
  }
  return force;
}

void add_user_curves(TestPile& p) {
  // A user T-Z curve in layer 3, read by element 4 with the diameter of node 4 and by node 3's
  // own profile entry with node 3's diameter.
  p.tz_model[3] = settlement::kTzUserDefined;
  p.tz_points[3] = 3;
  p.tz_x[3] = {0.0, 0.004, 0.02};
  p.tz_y[3] = {0.0, 0.8, 1.0};
  p.diameter[4] = 0.9;
  // A user Q-Z curve in the toe element's layer, scaled by the toe's diameter.
  p.qz_model[at(p.n - 1)] = settlement::kQzUserDefined;
  p.qz_points[at(p.n - 1)] = 2;
  p.qz_x[at(p.n - 1)] = {0.0, 0.05};
  p.qz_y[at(p.n - 1)] = {0.0, 1.0};
  p.diameter[at(p.n)] = 0.75;
}

TEST(PileIntegration, ZeroToeDisplacementGivesZerosEverywhere) {
  TestPile pile;
  add_user_curves(pile);
  for (const double toe : {0.0, -0.003}) {  // below zero counts as zero
    Profiles out(pile.n);
    const PileHeadResult r = integrate(pile, toe, out);
    EXPECT_EQ(r.head_force, 0.0);
    EXPECT_EQ(r.head_displacement, 0.0);
    for (std::size_t i = 0; i < out.force.size(); ++i) {
      EXPECT_EQ(out.force[i], 0.0);
      EXPECT_EQ(out.displacement[i], 0.0);
      EXPECT_EQ(out.mobilised[i], 0.0);
    }
  }
}

TEST(PileIntegration, RigidPileCarriesBaseAndShaftAtTheToeDisplacement) {
  TestPile pile;
  add_user_curves(pile);
  pile.set_all(pile.ea, 1e30);
  const double Ds = pile.diameter[0];
  for (const double z : {0.0004, 0.0015, 0.011}) {
    Profiles out(pile.n);
    const PileHeadResult r = integrate(pile, z, out);
    const double expected = rigid_head_force(pile, z, Ds, Ds, pile.perimeter);
    EXPECT_NEAR(r.head_force, expected, 1e-12 * expected) << z;
    EXPECT_NEAR(r.head_displacement, z, 1e-12 * z);
    EXPECT_NEAR(out.force[at(pile.n)], q_at(pile, Ds, z) * pile.area, 1e-9);
    for (int i = 0; i <= pile.n; ++i) {
      EXPECT_NEAR(out.displacement[at(i)], z, 1e-12 * z);
      // The profile reads each node's own data: its tmax, its curve at its own diameter.
      const double t = t_at(pile, i, pile.unit_shaft[at(i)], pile.diameter[at(i)], Ds, z);
      EXPECT_NEAR(out.mobilised[at(i)], t, 1e-12 * t) << "node " << i << " at " << z;
    }
    EXPECT_GT(out.force[0], out.force[5]);
  }
}

TEST(PileIntegration, ShaftPerimeterOfUnpluggedOpenPipeAndHSection) {
  struct Case {
    std::int32_t section_type;
    double d1, d2, d3;
    double unplugged_ratio;  // head force unplugged / plugged, from the section's outline
  };
  const double P = 3.141592653589793 * 0.6;
  const Case cases[] = {
      {5, 0.6, 0.55, 0.0, 1.0 + 0.7 * 0.55 / 0.6},          // pipe: inner shaft, factored
      {4, 0.3, 0.35, 0.02, (4 * 0.3 + 2 * 0.35 - 2 * 0.02) / P},  // H: the outline
      {1, 0.6, 0.0, 0.0, 1.0},                              // others: the perimeter
      {2, 0.6, 0.0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    TestPile pile;
    pile.set_all(pile.ea, 1e30);
    pile.set_all(pile.unit_base, 0.0);
    pile.section_type = c.section_type;
    pile.dimension1 = c.d1;
    pile.dimension2 = c.d2;
    pile.dimension3 = c.d3;
    pile.dimension4 = 0.9;  // never read
    pile.shaft_reduction = 0.7;
    pile.plugged = 1;
    const double plugged = integrate_head_force(pile, 0.002);
    pile.plugged = 0;
    const double unplugged = integrate_head_force(pile, 0.002);
    EXPECT_GT(plugged, 0.0);
    EXPECT_NEAR(unplugged / plugged, c.unplugged_ratio, 1e-12) << "section " << c.section_type;
  }
}

TEST(PileIntegration, NonCircularSectionsTakeTheirDiametersWithTruncatedPi) {
  // API RP2GEO sand along the shaft and the API Q-Z curve scale with the diameter, so the
  // head force shows which pi made the equivalent diameters.
  TestPile pile;
  pile.set_all(pile.ea, 1e30);
  pile.set_all(pile.tz_model, settlement::kTzApiRp2GeoSand);
  pile.set_all(pile.qz_model, settlement::kQzApiClay);
  pile.section_type = 2;
  pile.perimeter = 2.4;
  pile.area = 0.36;
  const double z = 0.001;
  const double force = integrate_head_force(pile, z);
  auto expected = [&](double pi) {
    return rigid_head_force(pile, z, pile.perimeter / pi, std::sqrt(4.0 * pile.area / pi),
                            pile.perimeter);
  };
  EXPECT_NEAR(force, expected(3.1415926), 1e-12 * force);
  EXPECT_GT(std::fabs(expected(3.141592653589793) - force), 1e-9 * force);
}

TEST(PileIntegration, ElementIterationGoesOnFromZeroToItsFixedPoint) {
  // One element, nothing at the toe, a user curve that already carries half at z = 0: the
  // first pass divides by w = 0 (an infinite quotient, not converged) and the iteration goes
  // on until the shaft resistance matches the displacement at the element's middle.
  TestPile pile(1);
  pile.set_all(pile.unit_base, 0.0);
  pile.set_all(pile.unit_shaft, 100.0);
  pile.set_all(pile.tz_model, settlement::kTzUserDefined);
  pile.set_all(pile.tz_points, 2);
  pile.tz_x.assign(2, {0.0, 0.0002});
  pile.tz_y.assign(2, {0.5, 1.0});
  pile.set_all(pile.ea, 4.0e5);  // soft enough to matter, stiff enough to converge
  pile.ea[0] = 1.0e9;            // the element takes the stiffness of its lower node
  Profiles out(1);
  const PileHeadResult r = integrate(pile, 0.0, out);
  const double dz = 1.0;
  const double t = r.head_force / (dz * pile.perimeter);
  const double w_middle = r.head_force * dz / (8.0 * pile.ea[1]);
  const double t_middle = 100.0 * std::min(1.0, 0.5 + 0.5 * w_middle / (0.0002 * 0.6));
  EXPECT_NEAR(t, t_middle, 1e-5 * t);
  EXPECT_GT(t, 60.0);  // well above the 50 kPa of the first pass
  EXPECT_NEAR(r.head_displacement, r.head_force / 2.0 * dz / pile.ea[1], 1e-15);
}

TEST(PileIntegration, ElementIterationThatNeverSettlesEndsWithItsTwentyFourthPass) {
  // One element, nothing at the toe, a user curve that carries tmax between 1 and 3 mm and
  // nothing from 5 mm on. A soft element moves its middle by 10 mm under tmax, so the passes
  // alternate between 2 mm (tmax) and 12 mm (nothing); the 24th pass reads 12 mm.
  TestPile pile(1);
  pile.set_all(pile.unit_base, 0.0);
  pile.set_all(pile.unit_shaft, 100.0);
  pile.set_all(pile.tz_model, settlement::kTzUserDefined);
  pile.set_all(pile.tz_points, 4);
  const double D = 0.6;
  pile.tz_x.assign(2, {0.0, 0.001 / D, 0.003 / D, 0.005 / D});
  pile.tz_y.assign(2, {0.0, 1.0, 1.0, 0.0});
  const double carried = 100.0 * 1.0 * pile.perimeter;  // tmax dz P
  pile.set_all(pile.ea, carried / (8.0 * 0.01));
  Profiles out(1);
  const PileHeadResult r = integrate(pile, 0.002, out);
  EXPECT_EQ(r.head_force, 0.0);
  EXPECT_EQ(r.head_displacement, 0.002);
  // One pass less (or more) would end on the other value of the cycle.
  EXPECT_NE(r.head_force, carried);
}

TEST(PileIntegration, ElementIterationStopsOnANegativeQuotient) {
  // The tolerance divides by w itself, not its magnitude: with a first estimate below zero
  // (a negative base resistance pulling a very soft element) the quotient is negative and the
  // first pass stands, read at that first estimate.
  TestPile pile(1);
  pile.set_all(pile.qz_model, settlement::kQzApiClay);
  pile.set_all(pile.unit_base, -1000.0);
  pile.set_all(pile.tz_model, settlement::kTzApiSand);
  pile.set_all(pile.unit_shaft, 100.0);
  const double EA = 4600.0;
  pile.set_all(pile.ea, EA);
  const double toe = 0.06;  // 10 % of D: the whole (negative) qmax
  const double base = -1000.0 * pile.area;
  const double w = toe + base * 1.0 / EA;
  ASSERT_LT(w, 0.0);
  ASSERT_GT(w, -0.00254);  // on the rising part of the API sand curve
  const double top = base + 100.0 * (-w * 393.70078740157476) * 1.0 * pile.perimeter;
  Profiles out(1);
  const PileHeadResult r = integrate(pile, toe, out);
  EXPECT_NEAR(r.head_force, top, 1e-12 * std::fabs(top));
  EXPECT_NEAR(r.head_displacement, toe + (base + top) / 2.0 * 1.0 / EA, 1e-15);
  EXPECT_NEAR(out.force[1], base, 1e-12 * std::fabs(base));
}

TEST(PileIntegration, ElementsReadTheLayerDataOfTheirUpperNode) {
  // Every node's model parameters differ, so reading a neighbour's shows in the head force:
  // the shaft of element k uses node k - 1's parameters, the toe node n - 1's Q-Z data with
  // node n's qmax; the profile uses each node's own.
  struct Case {
    const char* what;
    std::int32_t qz_model;
    std::int32_t layer_material, toe_material;  // at nodes n - 1 and n
  };
  const Case cases[] = {
      {"Skempton", settlement::kQzSkempton, 201, 201},
      {"elastic-plastic", settlement::kQzElasticPlastic, 201, 201},
      {"automatic: Skempton above a rock toe", settlement::kQzAutomatic, 200, 400},
      {"automatic: elastic-plastic above a clay toe", settlement::kQzAutomatic, 400, 200},
  };
  for (const Case& c : cases) {
    TestPile pile;
    pile.set_all(pile.ea, 1e30);
    pile.set_all(pile.qz_model, c.qz_model);
    pile.material[at(pile.n - 1)] = c.layer_material;
    pile.material[at(pile.n)] = c.toe_material;
    for (int i = 0; i <= pile.n; ++i) {
      const double f = static_cast<double>(i);
      pile.tz_model[at(i)] = i % 2 == 0 ? settlement::kTzMosherSand : settlement::kTzApiClay;
      pile.tz_stiffness[at(i)] = 1.0e4 * (1.0 + f);
      pile.residual[at(i)] = 0.5 + 0.04 * f;
      pile.modulus[at(i)] = 2.0e4 * (1.0 + f);
      pile.poisson[at(i)] = 0.1 + 0.03 * f;
      pile.eps50[at(i)] = 0.005 * (1.0 + f);
      pile.unit_base[at(i)] = 900.0 + 250.0 * f;
    }
    const double Ds = pile.diameter[0];
    for (const double z : {0.0005, 0.009, 0.03}) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << z);
      Profiles out(pile.n);
      const PileHeadResult r = integrate(pile, z, out);
      const double expected = rigid_head_force(pile, z, Ds, Ds, pile.perimeter);
      EXPECT_NEAR(r.head_force, expected, 1e-12 * expected);
      EXPECT_NEAR(out.force[at(pile.n)], q_at(pile, Ds, z) * pile.area, 1e-12 * expected);
      for (int i = 0; i <= pile.n; ++i) {
        const double t = t_at(pile, i, pile.unit_shaft[at(i)], pile.diameter[at(i)], Ds, z);
        EXPECT_NEAR(out.mobilised[at(i)], t, 1e-12 * t) << "node " << i;
      }
    }
  }
}

TEST(PileIntegration, UserPointCountsAreHeldToTheCurve) {
  TestPile pile;
  pile.set_all(pile.tz_model, settlement::kTzUserDefined);
  pile.tz_x.assign(pile.tz_x.size(), {0.0, 0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008, 0.009});
  pile.tz_y.assign(pile.tz_y.size(), {0.0, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.85, 0.9, 0.95});
  const double z = 0.02;  // beyond the last point: the tenth y
  pile.set_all(pile.tz_points, 10);
  const double ten = integrate_head_force(pile, z);
  pile.set_all(pile.tz_points, 11);
  EXPECT_EQ(integrate_head_force(pile, z), ten);
  pile.set_all(pile.tz_points, 0);
  const double none = integrate_head_force(pile, z);
  pile.set_all(pile.tz_points, -4);
  EXPECT_EQ(integrate_head_force(pile, z), none);
  EXPECT_LT(none, ten);
}

TEST(PileIntegration, DescriptionsThatDoNotFitGiveZeros) {
  TestPile pile;
  Profiles out(pile.n);
  PileDescription d = pile.description();
  d.n = 0;
  PileHeadResult r{-1.0, -1.0, out.force, out.displacement, out.mobilised};
  CALCULATEPILEHEADFORCEFUNDARA(d, 0.01, r);
  EXPECT_EQ(r.head_force, 0.0);
  EXPECT_EQ(r.head_displacement, 0.0);
  EXPECT_EQ(out.force[0], 0.0);

  d = pile.description();
  d.eps50 = d.eps50.first(static_cast<std::size_t>(pile.n));  // one node short
  r = {-1.0, -1.0, out.force, out.displacement, out.mobilised};
  CALCULATEPILEHEADFORCEFUNDARA(d, 0.01, r);
  EXPECT_EQ(r.head_force, 0.0);

  // Profiles one node short.
  r = {-1.0, -1.0, std::span<double>(out.force).first(static_cast<std::size_t>(pile.n)),
       out.displacement, out.mobilised};
  CALCULATEPILEHEADFORCEFUNDARA(pile.description(), 0.01, r);
  EXPECT_EQ(r.head_force, 0.0);
  EXPECT_EQ(out.mobilised[3], 0.0);
}

}  // namespace
