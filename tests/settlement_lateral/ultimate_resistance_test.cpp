/*
 * Checks the ultimate resistance of a pile node, its residual value and its reference displacement
 * against formulas written out again by hand. node() fills the inputs for one code, at() evaluates
 * them at a depth, and each test changes the load, slope, batter or loading before comparing. The
 * sand and massive rock formulas are long enough to have their own functions, which work
 * independently of the code under test. The last part integrates pu over depth with
 * CALCULATEPILEPUSUM, on models whose integral is known in closed form. Numbers in the messages,
 * such as 31 or 51, are p-y codes.
 */
#include "settlement_lateral/ultimate_resistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "relative_check.h"

namespace settlement_lateral {
namespace {

using settlement_test::expect_rel;
// Angles enter the model in degrees, while the hand formulas need radians.
constexpr double kDeg = std::numbers::pi / 180.0;

// The meaning of strength, first and second changes with the code. Soft clay reads su, eps50 and
// J, weak rock reads strength, RQD and krm, and massive rock reads sci, mi and gsi. Width 1 lets D
// drop out of the expected values unless a test sets another.
NodeModelInputs node(std::int32_t code, double strength, double first = 0.0, double second = 0.0,
                     std::int32_t layer_type = kLayerClay) {
  NodeModelInputs m;
  m.code = code;
  m.layer_type = layer_type;
  m.unit_weight = 9.0;
  m.strength = strength;
  m.first = first;
  m.second = second;
  m.width = 1.0;
  return m;
}

struct Resistance {
  // Zero is a proper result for several codes, so -1 marks an output that the call left alone.
  double pu = -1.0, pr = -1.0, reference = -1.0;
};

Resistance at(const NodeModelInputs& m, double z) {
  Resistance r;
  CALCULATEPILENODEPUSINGLELAYER(m, z, r.pu, r.pr, r.reference);
  return r;
}

TEST(UltimateResistance, ZeroAnglesGiveFactorsOfExactlyOne) {
  for (double h : {-50.0, 0.0, 50.0})
    for (double theta : {0.0, 12.0})
      for (double psi : {0.0, -8.0}) {
        NodeModelInputs m = node(kPyStrongRock, 3.0);
        m.head_load = h;
        m.slope_angle = theta;
        m.batter_angle = psi;
        // A load combined with an angle has a factor other than 1 and belongs to the next test.
        // Six of the twelve combinations remain: no load with each pair of angles, and either load
        // with both angles at zero.
        if (h != 0.0 && (theta != 0.0 || psi != 0.0)) continue;
        EXPECT_EQ(at(m, 2.0).pu, 1500.0) << h << " " << theta << " " << psi;
      }
}

TEST(UltimateResistance, SlopeAndBatterFactorsByLoadDirection) {
  const double theta = 10.0 * kDeg;
  const double uphill = 1.0 / (1.0 + std::tan(theta));
  // Since sqrt(2) cos(45 + theta) = cos(theta) - sin(theta), this is 1 / (1 - tan(theta)), the
  // mirror of the uphill factor. At 10 degrees the two are about 1.214 and 0.850.
  const double downhill = std::cos(theta) / (std::sqrt(2.0) * std::cos(45.0 * kDeg + theta));
  const double psi = 15.0;
  const double with_batter = 1 + 0.003 * psi * psi - 0.029 * psi - 5e-6 * psi * psi * psi;
  const double against = 1 + 0.003 * psi * psi + 0.029 * psi + 5e-6 * psi * psi * psi;
  struct Case { double h, theta, psi, factor; };
  // The sign of load times angle picks the factor, so (5, -10) equals (-5, 10). At 15 degrees the
  // batter factors are 1.223 and 2.127. The last row turns both directions at once and multiplies
  // them: 1500 * 1.214 * 2.127 is about 3873.
  for (const Case& c : std::vector<Case>{{5, 10, 0, uphill}, {-5, 10, 0, downhill}, {5, -10, 0, downhill},
                                         {5, 0, 15, with_batter}, {5, 0, -15, against},
                                         {-5, 10, 15, downhill * against}}) {
    NodeModelInputs m = node(kPyStrongRock, 3.0);
    m.head_load = c.h;
    m.slope_angle = c.theta;
    m.batter_angle = c.psi;
    const Resistance r = at(m, 2.0);
    expect_rel(r.pu, 1500.0 * c.factor, "pu");
    expect_rel(r.pr, 1500.0 * c.factor, "pr");
    // The factors act on the resistances and leave the reference displacement as it is.
    EXPECT_EQ(r.reference, 0.0004);
  }
  // The batter factor whatever the code; the spring model has no slope factor.
  NodeModelInputs e = node(kPyElastic, 0.0, 0.0, 2000.0);
  e.head_load = -1.0;
  e.batter_angle = 15.0;
  e.slope_angle = 20.0;
  // Width enters squared: 0.1 * 2000 * 0.25 = 50 before the batter factor. The slope of 20 degrees
  // is set to show that it has no effect.
  e.width = 0.5;
  expect_rel(at(e, 3.0).pu, 0.1 * 2000.0 * 0.25 * against, "52 with batter");
}

TEST(UltimateResistance, AtTheSurface) {
  const double fs = 1.0 / (1.0 + std::tan(10.0 * kDeg));
  for (std::int32_t code : {kPyApiSoftClay, kPySoftClay, kPyStiffClayNoWater, kPyStiffClayModified}) {
    NodeModelInputs m = node(code, 40.0, 0.01, 0.5);
    m.head_load = 1.0;
    m.slope_angle = 10.0;
    const Resistance r = at(m, 0.0);
    // At z = 0 the depth terms vanish and 3 su D = 120 remains, which the slope factor of 0.850
    // brings to about 102.
    expect_rel(r.pu, fs * 3.0 * 40.0, "clay at z = 0");
    expect_rel(r.reference, 2.5 * 0.01, "clay reference");
  }
  // Sand resistance is proportional to the overburden, so it vanishes at the surface. The
  // elastic-plastic code follows the same rule because its layer type is sand.
  for (std::int32_t code : {kPyApiSand, kPySand, kPyElasticPlastic}) {
    const Resistance r = at(node(code, 35.0, 0.0, 0.0, kLayerSand), 0.0);
    EXPECT_EQ(r.pu, 0.0) << code;
    EXPECT_EQ(r.pr, 0.0) << code;
  }
}

TEST(UltimateResistance, CyclicSoftClayAboveZr) {
  NodeModelInputs m = node(kPyApiSoftClay, 20.0, 0.02, 0.5);
  m.unit_weight = 8.0;
  m.loading = 0;
  // Here zr = 120 / 18, about 6.67, which is also where the rising formula meets its cap of 9 su D
  // = 180.
  const double zr = 6.0 * 20.0 / (0.5 * 20.0 + 8.0);
  const auto pc = [](double z) { return std::fmin(20.0 * (3.0 + 8.0 * z / 20.0 + 0.5 * z), 180.0); };
  const Resistance top = at(m, 0.0);
  expect_rel(top.pu, 0.72 * 60.0, "pu at the surface");
  EXPECT_EQ(top.pr, 0.0);
  const Resistance mid = at(m, 3.0);
  expect_rel(mid.pu, 0.72 * pc(3.0), "pu above zr");
  // At z = 3, pc is 20 * 5.7 = 114 and pu is 82.08. Above zr the residual shrinks by z / zr =
  // 0.45, to about 36.9.
  expect_rel(mid.pr, 0.72 * pc(3.0) * 3.0 / zr, "pr above zr");
  // The ramp ends at zr itself, so the residual must equal pu exactly there and below.
  for (double z : {zr, 9.0}) {
    const Resistance r = at(m, z);
    EXPECT_EQ(r.pr, r.pu) << z;
    expect_rel(r.pu, 0.72 * pc(z), "pu from zr down");
  }
  // Static loading drops both the 0.72 and the ramp, so pr is the full 114.
  m.loading = kStaticLoading;
  EXPECT_EQ(at(m, 3.0).pr, pc(3.0));
}

TEST(UltimateResistance, WeakRockAtThreeWidthsUsesTheShallowFormula) {
  NodeModelInputs m = node(kPyWeakRock, 2.0, 30.0, 0.0005, kLayerWeakRock);
  // The slope makes the two branches distinguishable at 3 D. On level ground both give 8320, but
  // only the shallow one carries Fs, which lowers it to about 7073.
  m.head_load = 1.0;
  m.slope_angle = 10.0;
  const double fs = 1.0 / (1.0 + std::tan(10.0 * kDeg));
  const double ar = 1.0 - 30.0 / 150.0;
  expect_rel(at(m, 3.0).pu, ar * 2.0 * 1000.0 * fs * (1.0 + 1.4 * 3.0), "shallow at 3 D");
  // Within the level tolerance of 3 D a depth is at 3 D; a micrometre beyond it, deep.
  expect_rel(at(m, 3.0 * (1 + 1e-12)).pu, ar * 2.0 * 1000.0 * fs * (1.0 + 1.4 * 3.0), "a rounding beyond 3 D");
  expect_rel(at(m, 3.0 + 1e-6).pu, 5200.0 * ar * 2.0, "deep, without Fs");
  expect_rel(at(m, 3.0).reference, 0.0005, "krm D");
  // The elastic-plastic model in rock takes the same formula with its first parameter as RQD.
  NodeModelInputs e = m;
  // At z = 1 the depth term is 1 + 1.4 = 2.4. This code takes no krm, so its reference is 0.
  e.code = kPyElasticPlastic;
  const Resistance r = at(e, 1.0);
  expect_rel(r.pu, ar * 2.0 * 1000.0 * fs * 2.4, "51 in rock");
  EXPECT_EQ(r.reference, 0.0);
}

// The sand wedge evaluated by hand, level and sloping ground.
double sand_by_hand(double phi_deg, double z, double gamma, double d, double theta_deg, int side) {
  const double phi = phi_deg * kDeg, a = phi / 2, b = 45 * kDeg + phi / 2, k0 = 0.4;
  const double ka = std::pow(std::tan(45 * kDeg - phi / 2), 2);
  const double s = z * gamma;
  double pst;
  if (side == 0) {
    pst = s * (k0 * z * std::tan(phi) * std::sin(b) / (std::tan(b - phi) * std::cos(a)) +
               std::tan(b) * (d + z * std::tan(b) * std::tan(a)) / std::tan(b - phi) +
               k0 * z * std::tan(b) * (std::tan(phi) * std::sin(b) - std::tan(a)) - ka * d);
  } else {
    // For phi = 35 and theta = 10, t is about 0.339, which gives tp of 0.253 uphill and 0.512
    // downhill. At theta = 0, tp is 0 and both c1 and g are 1, so this branch turns into the level
    // formula.
    const double t = std::tan(theta_deg * kDeg) * std::tan(b);
    const double tp = side > 0 ? t / (1 + t) : t / (1 - t);
    const double c1 = side > 0 ? 1 - tp : 1 + tp;
    const double g = 1 - 3 * tp * tp + 4 * tp * tp * tp;
    pst = s * (k0 * z * std::tan(phi) * std::sin(b) * g / (std::tan(b - phi) * std::cos(a)) +
               c1 * std::tan(b) * (d + c1 * z * std::tan(b) * std::tan(a)) / std::tan(b - phi) +
               k0 * z * std::tan(b) * (std::tan(phi) * std::sin(b) - std::tan(a)) * g - ka * d);
  }
  // Flow around the pile at depth has no slope term. The smaller of wedge and flow governs.
  const double psd = s * d * (k0 * std::tan(phi) * std::pow(std::tan(b), 4) +
                              ka * (std::pow(std::tan(b), 8) - 1));
  return std::fmin(pst, psd);
}

TEST(UltimateResistance, SandWedgeByHand) {
  NodeModelInputs m = node(kPyApiSand, 35.0, 0.0, 0.0, kLayerSand);
  m.width = 0.8;
  // z/D = 2.5: A = max(3 - 2, 0.9) = 1 static, 0.9 cyclic.
  expect_rel(at(m, 2.0).pu, sand_by_hand(35, 2.0, 9.0, 0.8, 0, 0), "31 level");
  expect_rel(at(m, 2.0).reference, 0.0375 * 0.8, "31 reference");
  // At z/D = 0.5 the static factor is 3 - 0.8 * 0.5 = 2.6.
  expect_rel(at(m, 0.4).pu, 2.6 * sand_by_hand(35, 0.4, 9.0, 0.8, 0, 0), "31 shallow A");
  m.loading = 0;
  expect_rel(at(m, 2.0).pu, 0.9 * sand_by_hand(35, 2.0, 9.0, 0.8, 0, 0), "31 cyclic");
  m.loading = kStaticLoading;
  m.slope_angle = 10.0;
  m.head_load = 3.0;
  const double fs_up = 1.0;  // the slope works through the wedge, not through Fs
  expect_rel(at(m, 2.0).pu, fs_up * sand_by_hand(35, 2.0, 9.0, 0.8, 10, 1), "31 load uphill");
  // Turning the load while keeping the slope must switch the wedge to its downhill form.
  m.head_load = -3.0;
  expect_rel(at(m, 2.0).pu, sand_by_hand(35, 2.0, 9.0, 0.8, 10, -1), "31 load downhill");
  NodeModelInputs r = node(kPySand, 35.0, 0.0, 0.0, kLayerSand);
  r.width = 0.8;
  expect_rel(at(r, 2.0).pu, 1.23 * sand_by_hand(35, 2.0, 9.0, 0.8, 0, 0), "32 with A at 2.5");
  NodeModelInputs e = node(kPyElasticPlastic, 35.0, 0.0, 0.0, kLayerSand);
  e.width = 0.8;
  expect_rel(at(e, 2.0).pu, sand_by_hand(35, 2.0, 9.0, 0.8, 0, 0), "51 in sand, no A");
}

double massive_by_hand(double sci, double mi, double gsi, double gamma, double z, double d, double theta_deg) {
  double mb, shb, a;
  // The constants change form at gsi = 25. For gsi = 50 and mi = 10, mb is about 1.68 and a is
  // 0.5; for gsi = 20, shb is 0 and a is 0.55.
  if (gsi >= 25) {
    mb = mi * std::exp((gsi - 100) / 28);
    shb = std::exp((gsi - 100) / 9);
    a = 0.5;
  } else {
    mb = mi * std::exp(gsi / 28 - 100.0 / 28);
    shb = 0;
    a = 0.65 - gsi / 200;
  }
  // sci is in MPa and the stresses are in kPa, hence the 1000. With shb = 0 and z = 0 the strength
  // dd would be zero and the division by it below undefined, so a surface case needs gsi of at
  // least 25.
  const double sv = gamma * z, sc = 1000 * sci, s3 = sv / 3;
  const double dd = sc * std::pow(mb * s3 / sc + shb, a);
  const double delta = dd * dd / (2 * dd + 500 * mb * sci);
  const double tau = delta * std::sqrt(1 + mb * sc / (2 * dd));
  const double phi = std::numbers::pi / 2 - std::asin(2 * tau / dd);
  // phi and c describe the straight line that touches the curved strength envelope at the normal
  // stress s3 + delta; the wedge formulas below need the strength in that form.
  const double c = tau - (s3 + delta) * std::tan(phi);
  const double al = phi / 2, be = std::numbers::pi / 4 + phi / 2, k0 = 1 - std::sin(phi);
  const double ka = std::pow(std::tan(std::numbers::pi / 4 - al), 2);
  const double th = theta_deg * kDeg;
  const double w1 = 0.5 * gamma * z * std::tan(phi) * k0 + c;
  const double w2 = (2 * z * std::tan(al) * std::tan(be) + d) * c;
  const double w3 = 2 * c * std::cos(be) * std::cos(al);
  const double w4 = std::tan(be) * sv * (z * std::tan(al) * std::tan(be) + d);
  const double f = (w3 + w2 + w4) / (std::sin(be) - std::cos(be) * std::tan(phi));
  const double g = w2 / std::cos(be) + std::tan(phi) * f;
  // Near the surface cohesion outweighs the active pressure, and the floor at zero keeps it from
  // turning into a pull on the pile.
  const double pa = std::fmax(d * ka * gamma * (z - 2 * c / (std::sqrt(ka) * gamma)), 0.0);
  const double wedge = ((2 * z * std::cos(th) * std::tan(be) * std::sin(be) * w1 -
                         z * z * gamma * std::sin(th) * k0 * std::tan(be)) / std::cos(al) +
                        f * std::cos(be) - pa + g * std::sin(be));
  const double flow = d * (300 * std::sqrt(sci) + std::numbers::pi / 4 * (sv + sc * std::pow(mb * sv / sc + shb, a)) -
                           std::fmax(ka * sv - 2 * c * std::sqrt(ka), 0.0));
  return std::fmin(wedge, flow);
}

TEST(UltimateResistance, MassiveRockByHand) {
  struct Case { double sci, mi, gsi, z; };
  // The rows cover both sides of gsi = 25, a deeper point in strong rock, and the surface, where
  // the strength comes from shb and c alone.
  for (const Case& c : std::vector<Case>{{10, 10, 50, 2}, {10, 10, 20, 2}, {40, 25, 85, 6}, {5, 8, 60, 0}}) {
    NodeModelInputs m = node(kPyMassiveRock, c.sci, c.mi, c.gsi, kLayerWeakRock);
    m.unit_weight = 12.0;
    m.width = 1.5;
    const Resistance r = at(m, c.z);
    const double expected = massive_by_hand(c.sci, c.mi, c.gsi, 12.0, c.z, 1.5, 0.0);
    // The tolerance below is a fraction of the expected value, so a zero or NaN from the hand
    // formula must stop the test first.
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(r.pu, expected, 1e-10 * expected) << c.gsi << " " << c.z;
    EXPECT_EQ(r.pr, r.pu);
    EXPECT_EQ(r.reference, 0.0);
  }
}

TEST(UltimateResistance, ClayWithWaterLiquefiedSandAndRocks) {
  // Stiff clay with free water at z/D = 0.5: A static 0.364, A cyclic 0.259.
  NodeModelInputs c = node(kPyStiffClayWater, 50.0, 0.005);
  c.unit_weight = 8.0;
  // The shallow value is 70.75 + 104 = 174.75, well below the deep limit of 11 su D = 550, so the
  // shallow formula governs.
  const double pc = std::fmin(2.83 * 50 * 0.5 + (100 + 4.0), 550.0);
  Resistance r = at(c, 0.5);
  expect_rel(r.pu, pc, "25 pu");
  expect_rel(r.pr, pc * (1.225 * std::sqrt(0.364) - 0.75 * 0.364 - 0.411), "25 static pr");
  expect_rel(r.reference, 0.005, "25 eps50 D");
  c.loading = 0;
  expect_rel(at(c, 0.5).pr, pc * (0.936 * 0.259 - 0.41819999999999996 * 0.364), "25 cyclic pr");

  // Liquefied sand at z = 1, D = 0.5 (the linear diameter factor).
  NodeModelInputs q = node(kPyLiquefiedSand, 30.0, 0.0, 0.0, kLayerSand);
  q.width = 0.5;
  q.batter_angle = 10.0;
  q.head_load = 1.0;
  const double zz = 2.0, a = 3e-7 * std::pow(zz, 6.05), b = 2.8 * std::pow(zz, 0.11), cc = 2.85 * std::pow(zz, -0.41);
  const double pd = 3.809999942779541 * std::log(0.5) + 5.599999904632568;
  const double pu = pd * std::fmin(a * std::pow(150 * b, cc), 15.0);
  const double fb = 1 + 0.003 * 100 - 0.029 * 10 - 5e-6 * 1000;
  // The term before the cap is about 9.9, below 15, so pu is about 29.3 before the batter factor
  // of 1.005. Inverting the same power law then returns the 150 it started from, and the reference
  // is about 0.15.
  r = at(q, 1.0);
  expect_rel(r.pu, pu * fb, "33 pu");
  expect_rel(r.reference, std::fmin(std::pow(pu / (a * pd), 1 / cc) / b, 150.0) * 0.001, "33 reference, pu before Fb");

  NodeModelInputs s = node(kPySofteningRock, 5.0);
  // Depth adds 500 per metre to 1500: 2500 at z = 2. The limit of 4500 is reached at z = 6, so z =
  // 7 stays there instead of giving 5000.
  expect_rel(at(s, 2.0).pu, 300.00000000000006 * 5 + 100 * 5 * 2, "44 shallow");
  expect_rel(at(s, 7.0).pu, 900.0 * 5, "44 held at 900 s D");
  EXPECT_EQ(at(s, 2.0).reference, 0.0);
}

TEST(UltimateResistance, DivisionsByZeroGiveZero) {
  // su = 0 in sigma'v / su.
  const Resistance c = at(node(kPyStiffClayNoWater, 0.0, 0.01, 0.5), 2.0);
  EXPECT_EQ(c.pu, 0.0);
  EXPECT_EQ(c.pr, 0.0);
  // su = 0 and gamma' = 0 in zr = 6 D su / (J su + gamma' D).
  NodeModelInputs z = node(kPyApiSoftClay, 0.0, 0.01, 0.5);
  // Both terms of the divisor vanish together with the numerator. A NaN would fail the comparison,
  // so zero has to be chosen explicitly by the calculation.
  z.unit_weight = 0.0;
  z.loading = 0;
  EXPECT_EQ(at(z, 1.0).pr, 0.0);
  // D = 0 in z / D.
  NodeModelInputs d = node(kPyApiSand, 35.0, 0.0, 0.0, kLayerSand);
  // With z = 0 as well, z / D is 0 / 0, and the results must still be plain zeros.
  d.width = 0.0;
  const Resistance r = at(d, 0.0);
  EXPECT_EQ(r.pu, 0.0);
  EXPECT_EQ(r.reference, 0.0);
}

TEST(UltimateResistance, AirWaterAndSpringLeaveTheReferenceAlone) {
  for (std::int32_t code : {kPyAir, kPyWater, kPyElastic}) {
    const Resistance r = at(node(code, 5.0, 1.0, 100.0), 2.0);
    // These codes do not write the reference, so a caller finds there whatever it held before the
    // call.
    EXPECT_EQ(r.reference, -1.0) << code;
    EXPECT_EQ(r.pu, code == kPyElastic ? 10.0 : 0.0) << code;
  }
}

TEST(UltimateResistance, CodeWithoutAFormulaWritesNothing) {
  // The elastic-plastic code has a formula for some layer types and none for these two, so code
  // and type must be looked at together. has_ultimate_resistance gives the same answer without a
  // calculation.
  for (const auto& [code, type] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {kPyElasticPlastic, kLayerNull}, {kPyElasticPlastic, 5}, {0, kLayerClay}, {99, kLayerClay}}) {
    const Resistance r = at(node(code, 5.0, 1.0, 1.0, type), 2.0);
    EXPECT_EQ(r.pu, -1.0) << code << " " << type;
    EXPECT_EQ(r.pr, -1.0);
    EXPECT_EQ(r.reference, -1.0);
    EXPECT_EQ(CALCULATEPILEPUSUM(node(code, 5.0, 1.0, 1.0, type), 10.0, 4.0), 0.0);
    EXPECT_FALSE(has_ultimate_resistance(code, type));
  }
}

// ---- The integral of pu ------------------------------------------------------------------

TEST(PuIntegral, ExactWherePuIsLinearInDepth) {
  // Softening rock above 6 D: pu = 300 s D + 100 s z, straight in z.
  NodeModelInputs m = node(kPySofteningRock, 2.0);
  // With s = 2 and D = 1, pu is 600 + 200 z, whose integral to zb = 5 is 3000 + 2500 = 5500.
  const auto exact = [](double zb) { return 300.00000000000006 * 2.0 * zb + 50.0 * 2.0 * zb * zb; };
  for (const auto& [length, zb] : std::vector<std::pair<double, double>>{
           {10.0, 4.3}, {10.0, 5.0}, {10.0, 0.07}, {3.0, 5.5}, {6.0, 6.0}}) {
    // The bounds include uneven ones, a very short one and one beyond the pile length of 3. All
    // stay within 6 D, where pu is still straight, so the result must not depend on how the depth
    // is divided.
    EXPECT_NEAR(CALCULATEPILEPUSUM(m, length, zb), exact(zb), 1e-9 * exact(zb)) << length << " " << zb;
  }
  // Weak rock, straight up to 3 D, with slope and batter factors.
  NodeModelInputs w = node(kPyWeakRock, 1.5, 15.0, 0.0, kLayerWeakRock);
  w.width = 2.0;
  w.slope_angle = 5.0;
  w.batter_angle = 4.0;
  w.head_load = 1.0;
  const double f = (1.0 / (1.0 + std::tan(5 * kDeg))) * (1 + 0.003 * 16 - 0.029 * 4 - 5e-6 * 64);
  // RQD 15 gives the factor 0.9. With D = 2, pu = k (1 + 0.7 z), and the integral to z = 5 is
  // 13.75 k; that depth lies above the change of formula at 3 D = 6.
  const double k = 0.9 * 1.5 * 1000 * 2.0 * f;
  EXPECT_NEAR(CALCULATEPILEPUSUM(w, 12.0, 5.0), k * (5.0 + 0.7 * 25.0 / 2.0), 1e-9 * k * 5);
  // A bound that is not a positive finite depth yields zero rather than an error or a NaN.
  for (double zb : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::infinity()})
    EXPECT_EQ(CALCULATEPILEPUSUM(m, 10.0, zb), 0.0) << zb;
}

}  // namespace
}  // namespace settlement_lateral
