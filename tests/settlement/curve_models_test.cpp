/*
 * Checks the resistance that the T-Z and Q-Z curve models give for a displacement z. Each test
 * fills an argument struct through tz_args or qz_args, sets the extra parameters its model reads,
 * and compares TZCALCULATION or QZCALCULATION with values worked out in the test. The model index
 * picks the curve; index 0 first turns the material model number into a model, and an index out of
 * range gives zero. Tests of the user curve lookup, of zero displacement and of extreme parameters
 * follow the model tests. EXPECT_EQ is used where two paths must agree to the last bit, expect_rel
 * where rounding may differ.
 */
#include "settlement/curve_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "relative_check.h"

namespace settlement {
namespace {

using settlement_test::expect_rel;

// Copies the points in the order given, without sorting, so tests can build folded or repeated
// abscissas. There is no bounds check: the list must not exceed kUserCurvePoints.
UserCurve user_curve(std::initializer_list<std::pair<double, double>> points) {
  UserCurve c;
  c.count = static_cast<std::int32_t>(points.size());
  int i = 0;
  for (const auto& [x, y] : points) {
    c.x[i] = x;
    c.y[i] = y;
    ++i;
  }
  return c;
}

// Fields not set here keep the defaults of the struct, so a test has to set k, residual_ratio or
// user itself when its model reads them.
TzModelArgs tz_args(std::int32_t index, double d = 1.0, double tmax = 100.0) {
  TzModelArgs a;
  a.model_index = index;
  a.diameter = d;
  a.tmax = tmax;
  return a;
}

QzModelArgs qz_args(std::int32_t index, double d = 1.0, double qmax = 1000.0) {
  QzModelArgs a;
  a.model_index = index;
  a.diameter = d;
  a.qmax = qmax;
  return a;
}

// One expected curve point: the displacement and the resistance in the units of tmax or qmax, not
// as a ratio.
struct Point {
  double z;
  double value;
};

// The type of the argument struct selects this overload or the Q-Z one below. The trace adds z to
// a failure message, since one call checks many points.
void expect_curve(const TzModelArgs& a, const std::vector<Point>& points, const char* what) {
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << what << " at z = " << p.z);
    expect_rel(TZCALCULATION(a, p.z), p.value, what);
  }
}

void expect_curve(const QzModelArgs& a, const std::vector<Point>& points, const char* what) {
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << what << " at z = " << p.z);
    expect_rel(QZCALCULATION(a, p.z), p.value, what);
  }
}

// ---- T-Z models --------------------------------------------------------------------------

TEST(TzModels, ApiClayBreakPointsSofteningAndResidual) {
  // The diameter of 2 makes a mix-up of z and z / D visible: z = 0.0062 is a ratio of 0.0031,
  // where half of tmax is reached.
  TzModelArgs a = tz_args(kTzApiClay, 2.0, 100.0);
  // Past the peak at z / D = 0.01 the curve falls linearly to 0.7 tmax at 0.02. z = 0.03 is a
  // ratio of 0.015, halfway down, hence 85.
  a.residual_ratio = 0.7;
  // r = z / D with D = 2.
  expect_curve(a,
               {{0.0, 0.0},       {0.0016, 15.0},   {0.0032, 30.0},  {0.0062, 50.0},
                {0.0114, 75.0},   {0.0160, 90.0},   {0.0200, 100.0}, {0.0300, 85.0},
                {0.0400, 70.0},   {0.0600, 70.0},   {5.0, 70.0}},
               "API clay, residual 0.7");
  // With a ratio of 1 the falling branch becomes flat and the curve stays at tmax.
  a.residual_ratio = 1.0;
  expect_curve(a, {{0.02, 100.0}, {0.03, 100.0}, {0.04, 100.0}, {1.0, 100.0}},
               "API clay, residual 1");
}

TEST(TzModels, ApiSandReachesTmaxAtExactlyATenthOfAnInch) {
  const TzModelArgs a = tz_args(kTzApiSand, 1.0, 80.0);
  // Exact equality on purpose: 0.00254 times the slope 393.70078740157476 should be 1, and
  // rounding must not leave the result just under tmax.
  EXPECT_EQ(TZCALCULATION(a, 0.00254), 80.0);
  expect_curve(a, {{0.00127, 40.0}, {0.001, 0.001 * 393.70078740157476 * 80.0}, {0.01, 80.0}},
               "API sand");
  // The diameter plays no part.
  EXPECT_EQ(TZCALCULATION(tz_args(kTzApiSand, 7.0, 80.0), 0.001),
            TZCALCULATION(a, 0.001));
}

// For example z = 0.00155 gives p = 0.31 and 50, and z = 0.0004 gives p = 0.08, halfway up the
// first segment, so 15. Beyond p = 1 the curve stays at tmax without softening.
TEST(TzModels, ApiRp2GeoSandInPerCentOfDiameter) {
  const TzModelArgs a = tz_args(kTzApiRp2GeoSand, 0.5, 100.0);
  // p = z / (0.01 D) with D = 0.5, so z = 0.005 p.
  expect_curve(a,
               {{0.0008, 30.0}, {0.00155, 50.0}, {0.00285, 75.0}, {0.004, 90.0},
                {0.005, 100.0}, {0.0004, 15.0}, {0.015, 100.0}},
               "RP2GEO sand");
}

TEST(TzModels, CoyleReeseClayPeaksAndSettlesAtNinetyThreePerCent) {
  // The break points are absolute displacements in multiples of 0.000127 m, 0.005 inch. The peak
  // lies at 0.002032 m, and from 0.004064 m on 93 is held.
  const TzModelArgs a = tz_args(kTzCoyleReeseClay, 3.0, 100.0);
  expect_curve(a,
               {{0.000254, 18.0}, {0.000381, 28.0}, {0.000508, 38.0}, {0.001016, 79.0},
                {0.001524, 97.0}, {0.002032, 100.0}, {0.003048, 97.0}, {0.004064, 93.0},
                {0.01, 93.0}, {1.0, 93.0}},
               "Coyle and Reese clay");
  // The sweep runs to 0.0071 m, past the last break point, with a step that falls between the
  // break points, so an overshoot inside a segment would show.
  for (int i = 1; i <= 1000; ++i) EXPECT_LE(TZCALCULATION(a, i * 0.0000071), 100.0);
}

// The expected values follow the branches in turn: a straight rise, a hyperbola, a falling line
// and a constant. The line ends close to the constant: at e = 2 it gives 1.06463358 - 0.231634 =
// 0.833, and 83.3 is held after that.
TEST(TzModels, ReeseONeillClayBranches) {
  const TzModelArgs a = tz_args(kTzReeseONeillClay, 1.0, 100.0);
  // e = 100 z / D in per cent of D.
  expect_curve(a,
               {{0.0006, 100.0 * 4.942975 * 0.06},
                {0.0012, 100.0 * 4.942975 * 0.12},
                {0.005, 100.0 * 0.5 / (0.892937 * 0.5 + 0.095155)},
                {0.0074, 100.0 * 0.74 / (0.892937 * 0.74 + 0.095155)},
                {0.015, 100.0 * (1.06463358 - 0.115817 * 1.5)},
                {0.02, 100.0 * (1.06463358 - 0.115817 * 2.0)},
                {0.03, 83.3},
                {1.0, 83.3}},
               "Reese and O'Neill clay");
}

TEST(TzModels, ReeseONeillSandHoldsBeyondItsPeak) {
  const TzModelArgs a = tz_args(kTzReeseONeillSand, 2.0, 100.0);
  // Takes e in per cent of the diameter. With D = 2, z = 0.0181666 is e = 0.90833 and z =
  // 0.0181668 is e = 0.90834; the switch to the held value lies between these two points.
  const auto poly = [](double e) {
    return 4.15 * e - 7.36 * e * e + 6.34 * e * e * e - 2.16 * e * e * e * e;
  };
  expect_curve(a,
               {{0.01, 100.0 * poly(0.5)},
                {0.0181666, 100.0 * poly(0.908330)},
                {0.0181668, 97.8112},
                {0.05, 97.8112},
                {2.0, 97.8112}},
               "Reese and O'Neill sand");
  // A check by hand, independent of the lambda: 2.075 - 1.84 + 0.7925 - 0.135 = 0.8925.
  expect_rel(TZCALCULATION(a, 0.01), 89.25, "0.8925 tmax at 0.5 % of D");
}

// Both models have the form z / (z / tmax + c) and differ only in c. At z = tmax * c the two terms
// of the denominator are equal, which gives half of tmax: for the first model z = 60 / 20000 =
// 0.003.
TEST(TzModels, HyperbolicModelsApproachTmaxWithTheirInitialSlope) {
  TzModelArgs mosher = tz_args(kTzMosherSand, 1.0, 60.0);
  mosher.k = 20000.0;  // Ef, kPa/m
  TzModelArgs rock = tz_args(kTzONeillHassanRock, 0.8, 60.0);
  rock.k = 400000.0;  // Em, kPa
  struct Case {
    const TzModelArgs* args;
    double c;  // z at half of tmax is tmax * c
  };
  // The cases point at the two local structs above, which outlive the loop. For the rock model c =
  // 2.5 * 0.8 / 400000 = 5e-6, so half of tmax is reached at z = 0.0003.
  for (const Case& k : {Case{&mosher, 1.0 / 20000.0}, Case{&rock, 2.5 * 0.8 / 400000.0}}) {
    const TzModelArgs& a = *k.args;
    expect_rel(TZCALCULATION(a, 60.0 * k.c), 30.0, "half of tmax");
    expect_rel(TZCALCULATION(a, 0.003), 0.003 / (0.003 / 60.0 + k.c), "z / (z / tmax + c)");
    // Initial slope 1 / c.
    expect_rel(TZCALCULATION(a, 1e-18) / 1e-18, 1.0 / k.c, "initial slope");
    double previous = 0.0;
    // Tripling z covers 1e-4 to about 478 in 15 steps. The resistance must grow at each step yet
    // stay strictly below tmax, which this form approaches but does not reach.
    for (double z = 1e-4; z < 1e3; z *= 3.0) {
      const double t = TZCALCULATION(a, z);
      EXPECT_GT(t, previous);
      EXPECT_LT(t, 60.0);
      previous = t;
    }
  }
}

TEST(TzModels, UserCurveScalesTmax) {
  TzModelArgs a = tz_args(kTzUserDefined, 1.0, 50.0);
  // The y values are fractions of tmax: z = 0.002 lies halfway between 0.4 and 1.0, so 0.7 * 50 =
  // 35. Below the first x the result is 0, beyond the last x the last y is held.
  a.user = user_curve({{0.001, 0.4}, {0.003, 1.0}, {0.006, 0.8}});
  expect_curve(a,
               {{0.0, 0.0}, {0.0009, 0.0}, {0.001, 20.0}, {0.002, 35.0}, {0.003, 50.0},
                {0.0045, 45.0}, {0.006, 40.0}, {0.5, 40.0}},
               "user T-Z");
}

// Exact equality holds because only the size of z counts, so both calls go through the same
// arithmetic.
TEST(TzModels, NegativeDisplacementMobilisesTheSameResistance) {
  for (std::int32_t index = 1; index <= 9; ++index) {
    TzModelArgs a = tz_args(index, 0.6, 75.0);
    a.k = 30000.0;
    a.residual_ratio = 0.8;
    // Starts at x = 0 with y = 0.1, so this model gives 7.5 even at z = 0, and the comparison of
    // -0.0 with 0.0 is not just zero against zero.
    a.user = user_curve({{0.0, 0.1}, {0.01, 1.0}});
    for (double z : {0.0, 0.0003, 0.002, 0.0071, 0.03, 0.4}) {
      EXPECT_EQ(TZCALCULATION(a, -z), TZCALCULATION(a, z)) << "model " << index << " z " << z;
      EXPECT_GE(TZCALCULATION(a, z), 0.0);
    }
  }
}

TEST(TzModels, AutomaticChoiceByMaterialModelNumber) {
  // Pairs of material number and expected T-Z model. Numbers without a model of their own, such as
  // 0, -5 and 400, fall back to API clay, while 150 carries no curve at all.
  const std::vector<std::pair<std::int32_t, std::int32_t>> table = {
      {103, kTzCoyleReeseClay}, {104, kTzCoyleReeseClay}, {105, kTzCoyleReeseClay},
      {106, kTzCoyleReeseClay}, {108, kTzCoyleReeseClay}, {129, kTzCoyleReeseClay},
      {121, kTzApiSand},        {123, kTzApiSand},        {124, kTzApiSand},
      {125, kTzApiSand},        {126, kTzApiSand},        {127, kTzApiSand},
      {130, kTzApiSand},        {122, kTzApiRp2GeoSand},  {128, kTzMosherSand},
      {141, kTzMosherSand},     {150, kNoCurve},          {201, kTzReeseONeillClay},
      {202, kTzReeseONeillClay}, {203, kTzReeseONeillClay}, {228, kTzReeseONeillClay},
      {229, kTzReeseONeillClay}, {221, kTzReeseONeillSand}, {224, kTzReeseONeillSand},
      {227, kTzReeseONeillSand}, {241, kTzONeillHassanRock}, {247, kTzONeillHassanRock},
      {100, kTzApiClay},        {101, kTzApiClay},        {102, kTzApiClay},
      {107, kTzApiClay},        {200, kTzApiClay},        {220, kTzApiClay},
      {240, kTzApiClay},        {248, kTzApiClay},        {400, kTzApiClay},
      {0, kTzApiClay},          {-5, kTzApiClay}};
  for (const auto& [material, model] : table) {
    EXPECT_EQ(tz_model_for_material(material), model) << material;
    TzModelArgs automatic = tz_args(kTzAutomatic, 0.9, 70.0);
    automatic.material_model_number = material;
    automatic.k = 25000.0;
    automatic.residual_ratio = 0.75;
    // Copied after the parameters are set, so the two structs differ only in the model index, and
    // the results must be identical.
    TzModelArgs chosen = automatic;
    chosen.model_index = model;
    for (double z : {0.0005, 0.002, 0.006, 0.015, 0.05}) {
      const double expected = model == kNoCurve ? 0.0 : TZCALCULATION(chosen, z);
      EXPECT_EQ(TZCALCULATION(automatic, z), expected) << material << " z " << z;
    }
  }
  // The material is read only for index 0.
  TzModelArgs explicit_index = tz_args(kTzApiSand, 1.0, 70.0);
  // Material 150 would give 0 if it were read, so the 70 below shows that the explicit index
  // decides.
  explicit_index.material_model_number = 150;
  EXPECT_EQ(TZCALCULATION(explicit_index, 0.01), 70.0);
}

TEST(TzModels, Material150CarriesNothingAndMaterial100UsesApiClay) {
  // The huge tmax would make even a tiny mobilised fraction visible for material 150.
  TzModelArgs a = tz_args(kTzAutomatic, 1.0, 1e6);
  a.material_model_number = 150;
  for (double z : {0.001, 0.01, 1.0}) EXPECT_EQ(TZCALCULATION(a, z), 0.0);
  a.material_model_number = 100;
  a.tmax = 40.0;
  a.residual_ratio = 0.9;
  // With D = 1 these are the API clay points: half of 40 at 0.0031, the peak at 0.01 and the
  // residual 0.9 * 40 = 36 at 0.02.
  expect_curve(a, {{0.0031, 20.0}, {0.01, 40.0}, {0.02, 36.0}}, "material 100");
}

TEST(TzModels, IndexOutsideItsRangeGivesZero) {
  // -1 and 10 lie just outside the valid range of 0 to 9; the Q-Z range ends one earlier, at 8.
  for (std::int32_t index : {-1, 10, 99}) {
    EXPECT_EQ(TZCALCULATION(tz_args(index), 0.01), 0.0) << index;
  }
}

// ---- Q-Z models --------------------------------------------------------------------------

TEST(QzModels, ApiCurveForIndexOneAndTwo) {
  // With D = 1, z is also the ratio z / D. The first segment is linear, so 0.001 gives half of the
  // 250 at 0.002, and from 0.1 on qmax is held.
  const std::vector<Point> points = {{0.002, 250.0}, {0.001, 125.0}, {0.013, 500.0},
                                     {0.042, 750.0}, {0.073, 900.0}, {0.1, 1000.0},
                                     {0.2, 1000.0},  {3.0, 1000.0}};
  expect_curve(qz_args(kQzApiClay), points, "API clay");
  expect_curve(qz_args(kQzApiSand), points, "API sand");
  // With a diameter of 1.3 the sweep reaches a ratio of about 0.38, so it covers the whole rise
  // and the plateau.
  for (double z = 0.0; z < 0.5; z += 0.0037) {
    EXPECT_EQ(QZCALCULATION(qz_args(kQzApiClay, 1.3), z), QZCALCULATION(qz_args(kQzApiSand, 1.3), z));
  }
}

TEST(QzModels, SkemptonReachesQmaxAtFourDiametersTimesEps50) {
  // The curve is 0.5 qmax sqrt(z / (D eps50)) with D eps50 = 0.01. A quarter of that, 0.0025,
  // gives half of 500, and four times that gives qmax.
  QzModelArgs a = qz_args(kQzSkempton, 0.5, 1000.0);
  a.eps50 = 0.02;
  // 4 D eps50 = 0.04 m.
  expect_curve(a, {{0.01, 500.0}, {0.0025, 250.0}, {0.04, 1000.0}, {0.08, 1000.0}, {1.0, 1000.0}},
               "Skempton");
  expect_rel(QZCALCULATION(a, 0.03), 500.0 * std::sqrt(0.03 / (0.5 * 0.02)), "Skempton root");
  // Just short of the limit the root gives about 998.7, so this guards against capping the curve
  // too early.
  EXPECT_LT(QZCALCULATION(a, 0.0399), 1000.0);
}

// The cube root is taken of z / (0.1 D): with D = 2, z = 0.025 gives 1/8 and so half of qmax.
TEST(QzModels, VijayvergiyaReachesQmaxAtATenthOfTheDiameter) {
  const QzModelArgs a = qz_args(kQzVijayvergiya, 2.0, 1000.0);
  expect_curve(a, {{0.025, 500.0}, {0.2, 1000.0}, {0.5, 1000.0}}, "Vijayvergiya");
  expect_rel(QZCALCULATION(a, 0.07), 1000.0 * std::pow(0.07 / (0.1 * 2.0), 1.0 / 3.0),
             "cube root");
  EXPECT_LT(QZCALCULATION(a, 0.1999), 1000.0);
}

TEST(QzModels, ReeseONeillClayHoldsNinetyEightPerCentBeyondSixAndAHalf) {
  const QzModelArgs a = qz_args(kQzReeseONeillClay, 1.0, 1000.0);
  // Takes f in per cent of the diameter. At f = 6.5, the last point on the polynomial, it gives
  // about 0.98004, so the change to the held 980 is almost continuous.
  const auto poly = [](double f) {
    return 0.7843599915504456 * f - 0.26537 * f * f + 0.044944 * f * f * f -
           0.0037091 * f * f * f * f + 0.00011823 * f * f * f * f * f;
  };
  expect_curve(a,
               {{0.01, 1000.0 * poly(1.0)},
                {0.03, 1000.0 * poly(3.0)},
                {0.065, 1000.0 * poly(6.5)},
                {0.0651, 980.0},
                {0.2, 980.0},
                {5.0, 980.0}},
               "Reese and O'Neill clay");
}

TEST(QzModels, ReeseONeillSandPassesQmaxAndIsHeldAtTenPerCent) {
  const QzModelArgs a = qz_args(kQzReeseONeillSand, 1.0, 1000.0);
  // At f = 10 the terms add up to 3.4861 - 4.5115 + 3.5584 - 1.079 = 1.454, which is the value
  // held from there on.
  const auto poly = [](double f) {
    return 0.34861 * f - 0.045115 * f * f + 0.0035584 * f * f * f - 0.0001079 * f * f * f * f;
  };
  expect_curve(a, {{0.02, 1000.0 * poly(2.0)}, {0.1, 1454.0}, {0.15, 1454.0}, {4.0, 1454.0}},
               "Reese and O'Neill sand");
  // qmax is no ceiling for this model: the polynomial passes it between f = 5.0 (about 0.9925) and
  // f = 5.2 (about 1.0143).
  EXPECT_LT(QZCALCULATION(a, 0.050), 1000.0);
  EXPECT_GT(QZCALCULATION(a, 0.052), 1000.0);
}

TEST(QzModels, ElasticPlasticRisesLinearlyUntilQmax) {
  QzModelArgs a = qz_args(kQzElasticPlastic, 0.6, 800.0);
  a.modulus = 20000.0;
  a.poisson = 0.3;
  const double pi = 3.141592653589793;
  // The slope is 4 E / (pi (1 - v^2) D), about 46639 here, so qmax is reached at z of about
  // 0.01715. The points at 0.9 and 1.01 times that displacement enclose the change of branch.
  const double slope = 4.0 * 20000.0 / ((pi - 0.3 * 0.3 * pi) * 0.6);
  const double z_yield = 800.0 / slope;
  expect_curve(a,
               {{0.25 * z_yield, 0.25 * z_yield * slope},
                {0.9 * z_yield, 0.9 * z_yield * slope},
                {1.01 * z_yield, 800.0},
                {10.0 * z_yield, 800.0}},
               "elastic-plastic");
}

TEST(QzModels, UserCurveScalesQmax) {
  QzModelArgs a = qz_args(kQzUserDefined, 1.0, 2000.0);
  // At z = 0.025, halfway along the first interval, the fraction is 0.35 and the result 700. At z
  // = 0 the first point already gives 0.1 * 2000 = 200.
  a.user = user_curve({{0.0, 0.1}, {0.05, 0.6}, {0.1, 1.0}});
  expect_curve(a, {{0.0, 200.0}, {0.025, 700.0}, {0.1, 2000.0}, {0.3, 2000.0}}, "user Q-Z");
  EXPECT_EQ(QZCALCULATION(a, -0.025), QZCALCULATION(a, 0.025));
}

TEST(QzModels, NegativeDisplacementMobilisesTheSameResistance) {
  for (std::int32_t index = 1; index <= 8; ++index) {
    QzModelArgs a = qz_args(index, 0.6, 900.0);
    a.modulus = 30000.0;
    a.poisson = 0.25;
    a.eps50 = 0.01;
    a.user = user_curve({{0.0, 0.1}, {0.05, 1.0}});
    for (double z : {0.0, 0.0003, 0.002, 0.03, 0.08, 0.4}) {
      EXPECT_EQ(QZCALCULATION(a, -z), QZCALCULATION(a, z)) << "model " << index << " z " << z;
    }
  }
}

TEST(QzModels, AutomaticChoiceByMaterialModelNumber) {
  // This table cannot be derived from the T-Z one: material 100 has no curve here but uses API
  // clay there, and 123 gives Vijayvergiya instead of API sand. Numbers without an entry of their
  // own, such as 0, again fall back to API clay.
  const std::vector<std::pair<std::int32_t, std::int32_t>> table = {
      {100, kNoCurve},           {150, kNoCurve},           {103, kQzVijayvergiya},
      {104, kQzVijayvergiya},    {105, kQzVijayvergiya},    {106, kQzVijayvergiya},
      {108, kQzVijayvergiya},    {123, kQzVijayvergiya},    {125, kQzVijayvergiya},
      {128, kQzVijayvergiya},    {141, kQzVijayvergiya},    {200, kQzSkempton},
      {201, kQzReeseONeillClay}, {202, kQzReeseONeillClay}, {203, kQzReeseONeillClay},
      {228, kQzReeseONeillClay}, {229, kQzReeseONeillClay}, {221, kQzReeseONeillSand},
      {223, kQzReeseONeillSand}, {226, kQzReeseONeillSand}, {240, kQzElasticPlastic},
      {244, kQzElasticPlastic},  {247, kQzElasticPlastic},  {400, kQzElasticPlastic},
      {101, kQzApiClay},         {102, kQzApiClay},         {107, kQzApiClay},
      {121, kQzApiClay},         {122, kQzApiClay},         {129, kQzApiClay},
      {130, kQzApiClay},         {227, kQzApiClay},         {248, kQzApiClay},
      {0, kQzApiClay}};
  for (const auto& [material, model] : table) {
    EXPECT_EQ(qz_model_for_material(material), model) << material;
    QzModelArgs automatic = qz_args(kQzAutomatic, 0.9, 700.0);
    automatic.material_model_number = material;
    // Modulus, Poisson's ratio and eps50 are all set because the loop passes through models that
    // read different ones.
    automatic.modulus = 50000.0;
    automatic.poisson = 0.3;
    automatic.eps50 = 0.01;
    QzModelArgs chosen = automatic;
    chosen.model_index = model;
    for (double z : {0.001, 0.01, 0.04, 0.09, 0.3}) {
      const double expected = model == kNoCurve ? 0.0 : QZCALCULATION(chosen, z);
      EXPECT_EQ(QZCALCULATION(automatic, z), expected) << material << " z " << z;
    }
  }
}

TEST(QzModels, IndexOutsideItsRangeGivesZero) {
  for (std::int32_t index : {-1, 9, 42}) EXPECT_EQ(QZCALCULATION(qz_args(index), 0.05), 0.0);
}

// ---- Constants ---------------------------------------------------------------------------

TEST(CurveConstants, ReeseONeillClayFirstCoefficientIsSinglePrecision) {
  // At f = 0.01 % the linear term dominates.
  const QzModelArgs a = qz_args(kQzReeseONeillClay, 1.0, 1000.0);
  // z = 0.0001 with D = 1 is f = 0.01 per cent.
  const double f = 0.01;
  const double rest = -0.26537 * f * f + 0.044944 * f * f * f - 0.0037091 * f * f * f * f +
                      0.00011823 * f * f * f * f * f;
  const double single = 1000.0 * (0.7843599915504456 * f + rest);
  const double full = 1000.0 * (0.78436 * f + rest);
  // Makes sure the test can tell the two coefficients apart: they change the result by about one
  // part in 1e8. If they agreed more closely, the check below would prove nothing.
  ASSERT_GT(std::fabs(single - full), 1e-9 * std::fabs(full));
  expect_rel(QZCALCULATION(a, 0.0001), single, "single-precision 0.78436");
}

TEST(CurveConstants, ElasticPlasticUsesTheFullPi) {
  // The huge qmax keeps the point on the linear branch; the expected value is only about 363.
  QzModelArgs a = qz_args(kQzElasticPlastic, 1.2, 1e9);
  a.modulus = 30000.0;
  a.poisson = 0.35;
  const double z = 0.01;
  const auto expected = [&](double pi) { return 4.0 * 30000.0 * z / ((pi - 0.35 * 0.35 * pi) * 1.2); };
  // The shortened pi shifts the result by about 1.7e-8 of its value, enough to distinguish the two
  // constants.
  ASSERT_GT(std::fabs(expected(3.141592653589793) - expected(3.1415926)),
            1e-9 * expected(3.141592653589793));
  expect_rel(QZCALCULATION(a, z), expected(3.141592653589793), "pi in the elastic-plastic curve");
}

// With a strength of 1 the result is the bare fraction. An exponent rounded to 0.333 would already
// change the second value by about 0.1 per cent.
TEST(CurveConstants, ApiSandSlopeAndVijayvergiyaExponent) {
  expect_rel(TZCALCULATION(tz_args(kTzApiSand, 1.0, 1.0), 0.0002), 0.0002 * 393.70078740157476,
             "API sand slope");
  expect_rel(QZCALCULATION(qz_args(kQzVijayvergiya, 1.0, 1.0), 0.003),
             std::pow(0.003 / 0.1, 1.0 / 3.0), "Vijayvergiya exponent");
}

// ---- User curves -------------------------------------------------------------------------

TEST(UserCurves, LookupRules) {
  const UserCurve rising = user_curve({{0.2, 0.5}, {0.4, 0.7}, {1.0, 1.0}});
  // Two intervals meeting at a jump: the first one that holds the point wins.
  const UserCurve jump = user_curve({{0.0, 0.0}, {1.0, 1.0}, {1.0, 3.0}, {2.0, 3.0}});
  // x not ascending: an interval that holds a wins over "beyond the last x".
  const UserCurve folded = user_curve({{0.0, 0.0}, {5.0, 1.0}, {2.0, 0.2}});
  struct Case {
    const char* what;
    const UserCurve* curve;
    double a;
    double expected;
  };
  const Case cases[] = {
      {"below the first x", &rising, 0.1, 0.0},
      {"at the first x", &rising, 0.2, 0.5},
      {"inside", &rising, 0.3, 0.6},
      {"at a break point", &rising, 0.4, 0.7},
      {"last x", &rising, 1.0, 1.0},
      {"beyond the last x", &rising, 7.0, 1.0},
      {"first interval wins", &jump, 1.0, 1.0},
      {"after the jump", &jump, 1.5, 3.0},
      {"folded, inside the first interval", &folded, 3.0, 0.6},
      {"folded, beyond every x", &folded, 6.0, 0.2},
  };
  for (const Case& c : cases) expect_rel(INTERPOLATIONLINEARUSERPYCURVE(*c.curve, c.a), c.expected, c.what);
}

TEST(UserCurves, PointCountsOutsideTheTableAreBounded) {
  // A single point forms no interval, so the result is 0 even exactly at its x.
  UserCurve c = user_curve({{0.5, 0.9}});
  EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(c, 0.5), 0.0) << "one point";
  c.count = 0;
  EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(c, 0.5), 0.0);
  UserCurve full;
  for (int i = 0; i < kUserCurvePoints; ++i) {
    // The points lie on y = 0.1 x, which makes 0.045 the answer at 0.45. The last point is x =
    // 0.9, y = 0.09.
    full.x[i] = 0.1 * i;
    full.y[i] = 0.01 * i;
  }
  full.count = 10;
  EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(full, 5.0), 0.09);
  const double inside = INTERPOLATIONLINEARUSERPYCURVE(full, 0.45);
  expect_rel(inside, 0.045, "inside a full table");
  // Counts above the table size act like 10, so nothing past the arrays is used even for the
  // largest int.
  for (std::int32_t count : {11, 100, 2147483647}) {
    full.count = count;
    EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(full, 5.0), 0.09) << count;
    EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(full, 0.45), inside) << count;
  }
  // Negative counts act like an empty curve. The smallest int is written as a difference because
  // 2147483648 does not fit in an int literal.
  for (std::int32_t count : {-1, -2147483647 - 1}) {
    full.count = count;
    EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(full, 0.45), 0.0) << count;
  }
}

TEST(UserCurves, ZeroWidthIntervalHoldingTheAbscissaGivesZero) {
  // Its straight line is 0/0, which counts as 0; it is not skipped for the next interval.
  const UserCurve repeated = user_curve({{0.01, 0.3}, {0.01, 0.8}, {0.05, 1.0}});
  EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(repeated, 0.01), 0.0);
  // Halfway between 0.8 at 0.01 and 1.0 at 0.05; the zero-width interval does not disturb its
  // neighbour.
  expect_rel(INTERPOLATIONLINEARUSERPYCURVE(repeated, 0.03), 0.9, "next interval");
  EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(repeated, 0.009), 0.0);
  // A curve scaled by a zero diameter: every x is 0.
  const UserCurve flat = user_curve({{0.0, 0.3}, {0.0, 0.8}});
  EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(flat, 0.0), 0.0);
  EXPECT_EQ(INTERPOLATIONLINEARUSERPYCURVE(flat, 0.1), 0.8);
  TzModelArgs tz = tz_args(kTzUserDefined, 0.0, 40.0);
  tz.user = flat;
  EXPECT_EQ(TZCALCULATION(tz, 0.0), 0.0);
  // Beyond the last x the last y holds, so 0.8 * 40 = 32, even with a diameter of 0.
  EXPECT_EQ(TZCALCULATION(tz, 0.002), 32.0);
}

// ---- Zero displacement and degenerate parameters ------------------------------------------

TEST(CurveModels, ZeroDisplacementCarriesNothingWhateverTheParameters) {
  // Among them tmax = 0 for the hyperbolic models and eps50 = 0 for Skempton, where the
  // formulas alone give 0/0.
  const double values[] = {0.0, 1.0, 250.0};
  for (double p1 : values) {
    for (double p2 : values) {
      for (double p3 : values) {
        // The user-defined T-Z curve is left to the end of the test, because its first point may
        // give a resistance at z = 0.
        for (std::int32_t index = 1; index <= 8; ++index) {
          TzModelArgs tz = tz_args(index, p1, p2);
          tz.k = p3;
          tz.residual_ratio = p3;
          EXPECT_EQ(TZCALCULATION(tz, 0.0), 0.0) << "T-Z " << index << ' ' << p1 << ' ' << p2 << ' ' << p3;
          QzModelArgs qz = qz_args(index, p1, p2);
          qz.modulus = p3;
          qz.eps50 = p3;
          // A Poisson's ratio of 1 makes 1 - v^2 zero, so the elastic-plastic denominator vanishes
          // as well.
          qz.poisson = p3 == 1.0 ? 1.0 : 0.3;
          EXPECT_EQ(QZCALCULATION(qz, 0.0), 0.0) << "Q-Z " << index << ' ' << p1 << ' ' << p2 << ' ' << p3;
        }
      }
    }
  }
  // The user curves: 0 unless the first point sits at x = 0 with a y of its own.
  TzModelArgs tz = tz_args(kTzUserDefined, 1.0, 40.0);
  // The first y applies at z = 0: 0.25 * 40 = 10. Moving that point to x = 0.001 below puts z = 0
  // before the curve, which gives 0.
  tz.user = user_curve({{0.0, 0.25}, {0.01, 1.0}});
  EXPECT_EQ(TZCALCULATION(tz, 0.0), 10.0);
  tz.user = user_curve({{0.001, 0.25}, {0.01, 1.0}});
  EXPECT_EQ(TZCALCULATION(tz, 0.0), 0.0);
}

// Finite inputs give finite values, parameters of the wrong sign or size (a negative strength,
// Poisson's ratio 2) over a zero diameter or eps50 among them.
TEST(CurveModels, FiniteInputsGiveFiniteValues) {
  const double values[] = {-0.7, 0.0, 1e-9, 0.7, 1.0, 2.0, 3e4};
  const double displacements[] = {0.0, 1e-7, 0.001, 0.05, 2.0};
  // Visits 10 * 7 * 7 * 7 * 5 = 17150 combinations for each family. Index 0 goes through the
  // material lookup, and index 9 is already out of range for Q-Z.
  for (std::int32_t index = 0; index <= 9; ++index) {
    for (double d : values) {
      for (double strength : values) {
        for (double k : values) {
          TzModelArgs tz = tz_args(index, d, strength);
          // Material 241 selects the rock hyperbola, whose c depends on both the diameter and k,
          // so zeros and negative values reach its denominators.
          tz.material_model_number = 241;
          tz.k = k;
          tz.residual_ratio = k;
          // Begins with a zero-width interval and ends at x = d, which may be negative or 0, so
          // the abscissas can also descend or all coincide.
          tz.user = user_curve({{0.0, 0.0}, {0.0, 1.0}, {d, 1.0}});
          QzModelArgs qz = qz_args(index, d, strength);
          // Material 200 selects Skempton, where a negative eps50 or diameter can put a negative
          // number under the root.
          qz.material_model_number = 200;
          qz.modulus = k;
          qz.eps50 = k;
          qz.poisson = k;
          qz.user = tz.user;
          for (double z : displacements) {
            const double t = TZCALCULATION(tz, z);
            const double q = QZCALCULATION(qz, z);
            EXPECT_TRUE(std::isfinite(t)) << index << ' ' << d << ' ' << strength << ' ' << k << ' ' << z;
            EXPECT_TRUE(std::isfinite(q)) << index << ' ' << d << ' ' << strength << ' ' << k << ' ' << z;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace settlement
