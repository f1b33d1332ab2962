/*
 * Checks the lateral soil and rock resistance curves, their coefficient tables and their parameter
 * correlations against hand-worked values. Curve tests start from one shared argument set, change
 * the few fields that matter to a branch, and read the resistance through a small wrapper; table
 * and correlation tests call the library functions directly. Expected numbers are rebuilt from the
 * formulas inside the tests, with float-rounded constants where the curves hold them, so a change
 * to a constant, a branch edge or its precision shows up here.
 */
#include "settlement_lateral/py_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "relative_check.h"

namespace settlement_lateral {
namespace {

using settlement_test::expect_rel;

// The 0.0 start value also means that a code without a model reads as zero resistance here. A test
// that must tell "wrote 0" from "wrote nothing" has to call PYCALCULATION itself with a marker
// value.
double p_at(const PyCurveArgs& a, double y) {
  double p = 0.0;
  PYCALCULATION(a, y, p);
  return p;
}

// pu = 100 kN/m, y50 = 0.01 m, D = 1 m, z = 2 m; k large enough never to cap.
PyCurveArgs args(std::int32_t code, std::int32_t loading = kStaticLoading) {
  // Two defaults switch effects off. With pr equal to pu the cyclic curves do not fall to a
  // residual, and with one cycle log10 N is 0, so cyclic stiff clay equals static. Tests of
  // softening or of cycle count must change these fields.
  PyCurveArgs a;
  a.code = code;
  a.loading = loading;
  a.cycles = 1;
  a.width = 1.0;
  a.depth = 2.0;
  a.modulus = 1e12;
  a.poisson = 0.3;
  a.ei = 1e6;
  a.pu = 100.0;
  a.pr = 100.0;
  a.reference = 0.01;
  return a;
}

// Listed by hand, and the sign and zero test walks this list, so a new curve gets that coverage
// when its code is added here.
const std::vector<std::int32_t> kAllCodes = {
    kPyAir, kPyWater, kPyApiSoftClay, kPySoftClay, kPyStiffClayNoWater, kPyStiffClayModified,
    kPyStiffClayWater, kPyApiSand, kPySand, kPyLiquefiedSand, kPyWeakRock, kPyStrongRock,
    kPyMassiveRock, kPySofteningRock, kPyElasticPlastic, kPyElastic};

// One point on one curve: y is in metres, p is the expected resistance in the units of pu, and
// what names the branch when a check fails.
struct PointCase {
  const char* what;
  PyCurveArgs a;
  double y;
  double p;
};

// ---- The values the curves reach at their breakpoints ------------------------------------

TEST(PyCurves, ValuesAtAndJustBeyondBreakpoints) {
  // e is a relative step just past a breakpoint. Static curve 21 climbs 0.22 pu between y50 and 3
  // y50, or 0.11 pu per y50, hence the 0.11 pu e term beyond y50. Past 3 y50 it climbs 0.28 pu
  // over 5 y50, and the step there is 3 e y50.
  const double pu = 100.0, y50 = 0.01, e = 1e-9;
  PyCurveArgs c21 = args(kPyApiSoftClay, 0);
  PyCurveArgs c21_falling = c21;
  // Only this copy falls; c21 keeps pr = pu and stays level. The fall runs from 3 y50 to 15 y50,
  // so 9 y50 is halfway: 100 - 60 x 6/12 = 70.
  c21_falling.pr = 40.0;
  PyCurveArgs c22 = args(kPySoftClay, 0);
  c22.pr = 40.0;
  PyCurveArgs e44 = args(kPySofteningRock);  // z = 2 <= 6 D: the softening branches
  e44.modulus = 1000.0;
  e44.poisson = 0.0;
  // The stiffness is 0.65 E / (1 - poisson^2), here 0.65 x 1000 / 1 = 650, so yk = 100/650, about
  // 0.154 m. The 51 cases reuse it because e51 has the same modulus and Poisson ratio.
  const double k44 = 650.0, yk = pu / k44;
  PyCurveArgs e51 = args(kPyElasticPlastic);
  e51.modulus = 1000.0;
  e51.poisson = 0.0;
  PyCurveArgs r42 = args(kPyStrongRock);
  r42.reference = 0.0004;  // ya = 0.0004 D
  // The cyclic branch ends at 0.6944444444444444 + 2 x 0.15277777777777776, which is just short of
  // 1 in double precision. The level and falling parts start from that sum, not from pu itself.
  const double top = 0.9999999999999999 * pu;
  const std::vector<PointCase> cases = {
      {"21 static at y50", args(kPyApiSoftClay), y50, 0.5 * pu},
      {"21 static beyond y50", args(kPyApiSoftClay), y50 * (1 + e), 0.5 * pu + 0.11 * pu * e},
      {"21 static at 3 y50", args(kPyApiSoftClay), 3 * y50, 0.72 * pu},
      {"21 static beyond 3 y50", args(kPyApiSoftClay), 3 * y50 * (1 + e),
       0.72 * pu + 0.28 * pu * 3 * e / 5},
      {"21 static at 8 y50", args(kPyApiSoftClay), 8 * y50, pu},
      {"21 static beyond 8 y50", args(kPyApiSoftClay), 9 * y50, pu},
      {"21 cyclic at y50", c21, y50, 0.6944444444444444 * pu},
      {"21 cyclic at 3 y50", c21, 3 * y50, 0.6944444444444444 * pu + 2 * 0.15277777777777776 * pu},
      {"21 cyclic pr >= pu beyond 3 y50", c21, 3 * y50 * (1 + e), top},
      {"21 cyclic pr >= pu far out", c21, 100 * y50, top},
      {"21 cyclic pr < pu at 9 y50", c21_falling, 9 * y50, top - 6 * y50 * (top - 40.0) / (12 * y50)},
      {"21 cyclic pr < pu at 15 y50", c21_falling, 15 * y50, 40.0},
      {"21 cyclic pr < pu beyond 15 y50", c21_falling, 20 * y50, 40.0},
      {"22 static at 8 y50", args(kPySoftClay), 8 * y50, pu},
      {"22 static beyond 8 y50", args(kPySoftClay), 8 * y50 * (1 + e), pu},
      {"22 cyclic at 3 y50", c22, 3 * y50, 0.6944444444444444 * pu * std::cbrt(3.0)},
      {"22 cyclic beyond 3 y50", c22, 3 * y50 * (1 + 1e-3),
       top - 3e-3 * y50 * (top - 40.0) / (12 * y50)},
      {"22 cyclic at 15 y50", c22, 15 * y50, 40.0},
      {"23 static at 16 y50", args(kPyStiffClayNoWater), 16 * y50, pu},
      {"23 static at y50", args(kPyStiffClayNoWater), y50, 0.5 * pu},
      {"23 static beyond 16 y50", args(kPyStiffClayNoWater), 16 * y50 * (1 + e), pu},
      {"42 at ya", r42, 0.0004, 0.8 * pu},
      {"42 beyond ya", r42, 0.0005, 0.8 * pu + 100 * pu * 0.0001},
      {"42 at 6 ya", r42, 0.0024, pu},
      {"42 beyond 6 ya", r42, 0.003, pu},
      {"44 at yk", e44, yk, pu},
      {"44 at 3 yk", e44, 3 * yk, pu},
      {"44 at 4 yk", e44, 4 * yk, 0.5 * pu},
      {"44 at 10 yk", e44, 10 * yk, 0.1 * pu},
      {"44 beyond 10 yk", e44, 11 * yk, 0.1 * pu},
      {"51 at pu/k", e51, yk, pu},
      {"51 beyond pu/k", e51, 2 * yk, pu},
      {"52", [] { PyCurveArgs a = args(kPyElastic); a.modulus = 300.0; return a; }(), 0.02, 6.0},
  };
  for (const PointCase& c : cases) expect_rel(p_at(c.a, c.y), c.p, c.what);
}

// Where two branches do not meet, the breakpoint takes the branch that ends there.
TEST(PyCurves, BreakpointBelongsToTheLowerBranch) {
  const double pu = 100.0, y50 = 0.01;
  PyCurveArgs s = args(kPyStiffClayWater);
  s.depth = 0.5;  // z/D = 0.5: A static 0.364, A cyclic 0.259
  const double as = 0.364, ac = 0.259;
  const double ay = as * y50;
  // At 6 A y50 the offset term is 0.055 x 5^1.25 = 0.41122, while the next branch uses 0.411. The
  // curve therefore steps from about 32.77 to 32.79, and this pair of checks fixes which side owns
  // the breakpoint.
  expect_rel(p_at(s, 6 * ay),
             0.5 * pu * std::sqrt(6 * as) - 0.055 * pu * std::pow(5.0, 1.25), "25 static at 6 A y50");
  // A relative step of 1e-12 selects the next branch while adding almost nothing through its
  // slope, so the difference from the previous check comes from the branch alone.
  const double past = 6 * ay * (1 + 1e-12);
  expect_rel(p_at(s, past),
             pu * (0.5 * std::sqrt(6 * as) - 0.411) - 0.0625 * pu * (past - 6 * ay) / y50,
             "25 static beyond 6 A y50");
  // The straight fall spans 12 A y50 at 0.0625 pu per y50, which is 0.75 A pu. With A = 0.364 that
  // takes 32.79 down to about 5.49, and the curve stays there beyond.
  expect_rel(p_at(s, 18 * ay), pu * (0.5 * std::sqrt(6 * as) - 0.411 - 0.75 * as),
             "25 static at 18 A y50");
  expect_rel(p_at(s, 30 * ay), pu * (0.5 * std::sqrt(6 * as) - 0.411 - 0.75 * as),
             "25 static beyond 18 A y50");
  expect_rel(p_at(s, 0.5 * ay), 0.5 * pu * std::sqrt(0.5 * as), "25 static first branch");

  PyCurveArgs c = s;
  c.loading = 0;
  // The displacement scale uses the static A even under cyclic loading; the cyclic A scales only
  // the resistance. Swapping them would move the breakpoints and the peak.
  const double yp = 4.1 * as * y50;
  // The first branch is A pu (1 - |(y - 0.45 yp) / (0.45 yp)|^2.5). At 0.6 yp the ratio is
  // 0.15/0.45 = 1/3, giving a factor of 0.93585, where the next branch starts from 0.936.
  expect_rel(p_at(c, 0.6 * yp), ac * pu * (1 - std::pow(1.0 / 3.0, 2.5)), "25 cyclic at 0.6 yp");
  const double y = 0.6 * yp * (1 + 1e-12);
  expect_rel(p_at(c, y), 0.936 * ac * pu - 0.085 * pu * (y - 0.6000000238418579 * yp) / y50,
             "25 cyclic beyond 0.6 yp");
  expect_rel(p_at(c, 0.45 * yp), ac * pu, "25 cyclic peak at 0.45 yp");
  // Beyond 1.8 yp the curve is level at the end of the fall: 0.085 x (1.8 - 0.6) = 0.102 per
  // yp/y50.
  expect_rel(p_at(c, 3 * yp), 0.936 * ac * pu - 0.102 * pu * yp / y50, "25 cyclic beyond 1.8 yp");
}

// ---- Continuity ---------------------------------------------------------------------------

struct Joint {
  // A breakpoint together with the jump allowed across it. Most joints get 1e-9; the larger values
  // cover branches whose rounded constants do not quite meet.
  const char* what;
  PyCurveArgs a;
  double y;
  double tolerance;  // of pu
};

TEST(PyCurves, ContinuousAtTheirBreakpoints) {
  const double y50 = 0.01;
  PyCurveArgs c21 = args(kPyApiSoftClay, 0);
  c21.pr = 40.0;
  PyCurveArgs c22 = args(kPySoftClay, 0);
  c22.pr = 40.0;
  PyCurveArgs c23 = args(kPyStiffClayNoWater, 0);
  c23.cycles = 100;
  // Full resistance under N cycles is reached at (9.6 log10 N + 16) y50. For N = 100 that is 35.2
  // y50 = 0.352 m, against 0.16 m static.
  const double yc = (9.6 * static_cast<double>(std::log10(100.0f)) + 16.0) * y50;
  PyCurveArgs s25 = args(kPyStiffClayWater);
  s25.depth = 0.5;
  PyCurveArgs c25 = s25;
  c25.loading = 0;
  const double ay = 0.364 * y50, yp = 4.1 * ay;
  PyCurveArgs sand = args(kPySand);
  sand.pu = 100.0;
  PyCurveArgs liquefied = args(kPyLiquefiedSand);
  liquefied.pu = 1.0;
  // zz is z + 1 for the default depth of 2 m, and the three liquefied sand coefficients are powers
  // of it. They must follow if the default depth changes.
  const double zz = 3.0, la = 3e-7 * std::pow(zz, 6.05), lb = 2.8 * std::pow(zz, 0.11),
               lc = 2.85 * std::pow(zz, -0.41);
  const double pd = 3.809999942779541 * std::log(1.0) + 5.599999904632568;
  // Solves pd la (1000 lb y)^lc = 1 for y, the point where the curve meets the pu of 1 set above.
  // The 1000 turns metres into millimetres; the result is about 0.012 m.
  const double ylim = std::pow(1.0 / (pd * la), 1.0 / lc) / lb / 1000.0;
  PyCurveArgs rock41 = args(kPyWeakRock);
  PyCurveArgs rock42 = args(kPyStrongRock);
  rock42.reference = 0.0004;
  PyCurveArgs rock44 = args(kPySofteningRock);
  rock44.modulus = 1000.0;
  const double yk = 100.0 / (0.65 * 1000.0 / (1 - 0.09));
  const std::vector<Joint> joints = {
      {"21 static y50", args(kPyApiSoftClay), y50, 1e-9},
      {"21 static 3 y50", args(kPyApiSoftClay), 3 * y50, 1e-9},
      {"21 static 8 y50", args(kPyApiSoftClay), 8 * y50, 1e-9},
      {"21 cyclic y50", c21, y50, 1e-9},
      {"21 cyclic 3 y50", c21, 3 * y50, 1e-9},
      {"21 cyclic 15 y50", c21, 15 * y50, 1e-9},
      {"22 static 8 y50", args(kPySoftClay), 8 * y50, 1e-9},
      // 0.6944 x 3^(1/3) = 1.0016: the cyclic curve overshoots pu a little before it falls.
      {"22 cyclic 3 y50", c22, 3 * y50, 2e-3},
      {"22 cyclic 15 y50", c22, 15 * y50, 1e-9},
      {"23 static 16 y50", args(kPyStiffClayNoWater), 16 * y50, 1e-9},
      {"23 cyclic yc", c23, yc, 1e-9},
      {"25 static A y50", s25, ay, 1e-9},
      {"25 static 6 A y50 (0.411 against 0.055 5^1.25)", s25, 6 * ay, 3e-4},
      {"25 static 18 A y50", s25, 18 * ay, 1e-9},
      {"25 cyclic 0.6 yp (0.936 against 1 - 3^-2.5)", c25, 0.6 * yp, 2e-4},
      {"25 cyclic 1.8 yp", c25, 1.8 * yp, 1e-6},
      {"32 ym", sand, 1.0 / 60, 1e-9},
      {"32 yu", sand, 3.0 / 80, 1e-9},
      {"33 ylim", liquefied, ylim, 1e-9},
      {"41 16 yrm", rock41, 16 * 0.01, 1e-9},
      {"42 ya", rock42, 0.0004, 1e-9},
      {"42 6 ya", rock42, 0.0024, 1e-9},
      {"44 yk", rock44, yk, 1e-9},
      {"44 3 yk", rock44, 3 * yk, 1e-9},
      {"44 4 yk", rock44, 4 * yk, 1e-9},
      {"44 10 yk", rock44, 10 * yk, 1e-9},
  };
  for (const Joint& j : joints) {
    // The two points sit 1e-12 either side of the joint, far enough apart to fall in different
    // branches in double precision, yet so close that the curve's own slope stays well within the
    // tolerance.
    const double below = p_at(j.a, j.y * (1 - 1e-12));
    const double above = p_at(j.a, j.y * (1 + 1e-12));
    EXPECT_LE(std::fabs(above - below), j.tolerance * j.a.pu) << j.what << ": " << below << " " << above;
  }
}

// ---- Displacement sign and zero -----------------------------------------------------------

TEST(PyCurves, NegativeDisplacementIsItsAbsoluteValueAndZeroGivesZero) {
  // The default of one cycle matters for the zero checks: cyclic stiff clay with a cycle count of
  // 0 or less gives pu at zero displacement, as the next test shows.
  for (std::int32_t code : kAllCodes)
    for (std::int32_t loading : {kStaticLoading, 0}) {
      PyCurveArgs a = args(code, loading);
      a.modulus = 5000.0;
      a.pr = 30.0;
      for (double y : {1e-5, 0.004, 0.02, 0.3}) {
        EXPECT_EQ(p_at(a, -y), p_at(a, y)) << code << " " << loading << " at " << y;
        // Air and water give zero resistance, so their bound is -1 to let 0 pass; the other codes
        // must be strictly positive at these displacements.
        EXPECT_GT(p_at(a, y), code == kPyAir || code == kPyWater ? -1.0 : 0.0) << code;
      }
      EXPECT_EQ(p_at(a, 0.0), 0.0) << code << " " << loading;
      EXPECT_EQ(p_at(a, -0.0), 0.0) << code << " " << loading;
    }
}

TEST(PyCurves, CyclicStiffClay) {
  PyCurveArgs st = args(kPyStiffClayNoWater);
  PyCurveArgs cy = args(kPyStiffClayNoWater, 0);
  cy.cycles = 1;
  for (double y : {0.0, 0.001, 0.01, 0.08, 0.16, 0.2}) expect_rel(p_at(cy, y), p_at(st, y), "N = 1 is static");
  // More cycles stretch the curve: less resistance at the same displacement, full pu at yc.
  cy.cycles = 50;
  // At 0.05 m the static curve gives 100 x (0.05/0.16)^0.25, about 74.8, while 50 cycles stretch
  // the 0.16 to about 0.323 and give about 62.7.
  EXPECT_LT(p_at(cy, 0.05), p_at(st, 0.05));
  const double yc = (9.6 * static_cast<double>(std::log10(50.0f)) + 16.0) * 0.01;
  expect_rel(p_at(cy, yc), 100.0, "pu at yc");
  expect_rel(p_at(cy, yc * 1.01), 100.0, "pu beyond yc");
  // No cycles: the logarithm is not finite and every displacement takes pu, 0 included.
  for (std::int32_t n : {0, -3}) {
    cy.cycles = n;
    EXPECT_EQ(p_at(cy, 0.0), 100.0) << n;
    EXPECT_EQ(p_at(cy, 0.05), 100.0) << n;
    // Code 24 takes the smaller of the stiff clay curve and k z y. That cap brings the
    // zero-displacement value back to 0 even though the uncapped curve gives pu: 2000 x 0.01 = 20
    // at 0.01 m, and pu governs at 1 m.
    PyCurveArgs b = cy;
    b.code = kPyStiffClayModified;
    b.modulus = 1000.0;  // k z y = 2000 y
    EXPECT_EQ(p_at(b, 0.0), 0.0) << n;
    expect_rel(p_at(b, 0.01), 20.0, "24 capped by k z y");
    expect_rel(p_at(b, 1.0), 100.0, "24 at pu");
  }
}

// ---- Constants kept in single precision -----------------------------------------------------

TEST(PyCurves, SinglePrecisionConstants) {
  // Liquefied sand: Pd at D = 0.3 is the logarithmic factor with 3.81 and 5.6 as floats.
  PyCurveArgs a = args(kPyLiquefiedSand);
  // At the surface z + 1 is 1, so the depth powers vanish and the coefficients are plain 3e-7, 2.8
  // and 2.85. The very large pu keeps the limit out of the way.
  a.depth = 0.0;
  a.pu = 1e6;
  const double y = 0.001;
  const auto curve = [&](double width, double pd) {
    (void)width;
    return pd * std::fmin(3e-7 * std::pow(1000.0 * 2.8 * y, 2.85), 15.0);
  };
  a.width = 0.3;
  const double single = 3.809999942779541 * std::log(0.3) + 5.599999904632568;
  const double full = 3.81 * std::log(0.3) + 5.6;
  // Guards the check below: float and double constants must give results that differ measurably,
  // or the test would pass with either. The margin has to stay larger than the tolerance of
  // expect_rel.
  ASSERT_GT(std::fabs(curve(0.3, single) - curve(0.3, full)), 1e-9 * curve(0.3, full));
  expect_rel(p_at(a, y), curve(0.3, single), "33 with D = 0.3");
  // A width of 0.29 takes the linear factor 3.33 D, whereas 0.3 itself already belongs to the
  // logarithmic one.
  a.width = 0.29;
  expect_rel(p_at(a, y), curve(0.29, 3.3333333333333335 * 0.29), "33 with D = 0.29");

  // Cyclic stiff clay with free water: the second branch starts from 0.6 yp in single precision.
  PyCurveArgs c = args(kPyStiffClayWater, 0);
  c.depth = 0.5;
  const double yp = 4.1 * 0.364 * 0.01, y2 = 1.2 * yp;
  const auto branch = [&](double six) { return 0.936 * 0.259 * 100.0 - 0.085 * 100.0 * (y2 - six * yp) / 0.01; };
  ASSERT_GT(std::fabs(branch(0.6000000238418579) - branch(0.6)), 1e-9 * branch(0.6));
  expect_rel(p_at(c, y2), branch(0.6000000238418579), "25 cyclic");

  // Cyclic stiff clay: log10 N of N as a float, in single precision.
  PyCurveArgs n = args(kPyStiffClayNoWater, 0);
  n.cycles = 7;
  const auto at = [](double lg) { return 100.0 * std::pow(0.05 / ((9.6 * lg + 16.0) * 0.01), 0.25); };
  const double lg_single = static_cast<double>(std::log10(7.0f));
  // The margin is smaller here because the constant 16 and the quarter power damp the rounding of
  // the logarithm.
  ASSERT_GT(std::fabs(at(lg_single) - at(std::log10(7.0))), 1e-11 * at(lg_single));
  expect_rel(p_at(n, 0.05), at(lg_single), "23 cyclic, N = 7");
}

TEST(PyCurves, DepthAndWidthDependentModels) {
  // Weak rock: kir rises from 100 at z = 0 to 500 at z = 3 D; 500 deeper and for negative z.
  PyCurveArgs w = args(kPyWeakRock);
  w.modulus = 1.0;  // Eir = 1: the cap is kir y
  w.pu = 1e9;
  const double y = 0.001;
  const std::vector<std::pair<double, double>> kir = {
      {0.0, 100.0}, {1.5, 300.0}, {3.0, 500.0}, {4.0, 500.0}, {-1.0, 500.0}};
  // Between the surface and 3 D the factor is linear: at z = 1.5 with D = 1 it is 100 + 400 x
  // 1.5/3 = 300.
  for (const auto& [z, k] : kir) {
    w.depth = z;
    expect_rel(p_at(w, y), k * y, "41 kir");
  }
  // Softening rock: z = 6 D still softens, deeper it does not.
  PyCurveArgs s = args(kPySofteningRock);
  s.modulus = 1000.0;
  s.poisson = 0.0;
  const double yk = 100.0 / 650.0;
  s.depth = 6.0;
  // Between 4 yk and 10 yk the resistance falls from 0.5 pu to 0.1 pu, so 5 yk is one sixth of the
  // way: 50 - 40/6 = 43.3.
  expect_rel(p_at(s, 5 * yk), 0.5 * 100.0 - 0.4 * 100.0 / 6.0, "44 at z = 6 D");
  s.depth = 6.0 * (1 + 1e-12);
  expect_rel(p_at(s, 5 * yk), 100.0, "44 below 6 D");
  // Massive rock: hyperbola with the initial stiffness of the rock mass.
  PyCurveArgs m = args(kPyMassiveRock);
  // A width other than 1 is needed, since with D = 1 both D and D^4 would drop out and a wrong
  // power would go unnoticed.
  m.width = 1.2;
  m.modulus = 2e6;
  m.ei = 3e6;
  const double ki = 2e6 * 1.9886251138119129 * 1.2 * std::pow(3e6 / (std::pow(1.2, 4) * 2e6), 0.284);
  expect_rel(p_at(m, 0.003), 0.003 / (0.003 / 100.0 + 1.0 / ki), "43");
  // API sand: tanh of k z y over pu, and nothing from a pu of 0.01 or less.
  PyCurveArgs sand = args(kPyApiSand);
  sand.modulus = 20000.0;
  expect_rel(p_at(sand, 0.001), 100.0 * std::tanh(20000.0 * 2.0 * 0.001 / 100.0), "31");
  sand.pu = 0.01;
  EXPECT_EQ(p_at(sand, 0.001), 0.0);
  // Reese sand at z/D = 2: A and B of the static tables, capped by k z y.
  PyCurveArgs r = args(kPySand);
  // With A = 1.48 and B = 1.05, pm is about 70.9 at ym = D/60, and a line of slope mm leads to pu
  // at yu = 3D/80. The exponent mm ym / pm gives the first part that same slope at ym, so the two
  // join without a kink.
  const double pm = 1.05 * 100.0 / 1.48, ym = 1.0 / 60, yu = 3.0 / 80, mm = (100.0 - pm) / (yu - ym);
  expect_rel(p_at(r, 0.01), pm * std::pow(0.01 / ym, mm * ym / pm), "32 parabola");
  expect_rel(p_at(r, 0.03), pm + mm * (0.03 - ym), "32 straight");
  r.modulus = 1000.0;
  expect_rel(p_at(r, 0.01), 1000.0 * 2.0 * 0.01, "32 capped");
}

// A division that would not come out finite gives 0; finite results stay as the formulas give
// them.
TEST(PyCurves, DivisionsByZero) {
  PyCurveArgs a = args(kPyApiSoftClay);
  a.reference = 0.0;  // y50 = 0
  EXPECT_EQ(p_at(a, 0.0), 0.0);
  // With y50 = 0 the breakpoints collapse to zero, so a positive displacement is already past the
  // last one and takes full pu.
  EXPECT_EQ(p_at(a, 0.001), 100.0);
  PyCurveArgs e = args(kPySofteningRock);
  e.modulus = 0.0;  // k = 0: yk infinite
  EXPECT_EQ(p_at(e, 0.01), 0.0);
  PyCurveArgs s = args(kPySand);
  s.width = 0.0;  // ym = yu = 0
  EXPECT_EQ(p_at(s, 0.0), 0.0);
  PyCurveArgs m = args(kPyMassiveRock);
  m.modulus = 0.0;  // Em = 0
  EXPECT_EQ(p_at(m, 0.01), 0.0);
  PyCurveArgs sand = args(kPyApiSand);
  sand.pu = 1e-320;  // tanh of an infinite argument stays finite; pu <= 0.01 gives 0
  EXPECT_EQ(p_at(sand, 0.01), 0.0);
}

TEST(PyCurves, CodeWithoutAModelLeavesTheOutputAlone) {
  for (std::int32_t code : {0, 10, 13, 26, 34, 45, 53, 99, -21}) {
    // An arbitrary marker that must survive the call; starting from 0 would hide a curve that
    // wrote zero.
    double p = -7.5;
    PYCALCULATION(args(code), 0.01, p);
    EXPECT_EQ(p, -7.5) << code;
  }
}

TEST(PyCurves, CodeOfAStoredParameter) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The value is truncated towards zero before the range matters, so 2147483647.5 still fits as
  // the largest 32-bit integer and -2147483648.9 as the smallest. Values past that, infinities and
  // NaN become 0. The smallest is written as a subtraction because its magnitude does not fit a
  // 32-bit literal.
  const std::vector<std::pair<double, std::int32_t>> cases = {
      {21.0, 21}, {21.9, 21}, {-21.9, -21}, {0.5, 0},     {nan, 0},          {inf, 0},
      {-inf, 0},  {3e9, 0},   {-3e9, 0},    {2147483647.5, 2147483647}, {-2147483648.9, -2147483647 - 1}};
  for (const auto& [v, code] : cases) EXPECT_EQ(py_code_of(v), code) << v;
}

// ---- Coefficient tables -------------------------------------------------------------------

double lagrange(double y0, double y1, double y2, double t) {
  // Quadratic through three equally spaced points, with t counted in table steps from the first: t
  // = 0, 1 and 2 return y0, y1 and y2.
  return y0 * (t - 1) * (t - 2) / 2 - y1 * t * (t - 2) + y2 * t * (t - 1) / 2;
}

TEST(PyCoefficients, TableValuesAtSamplePointsAndBeyond) {
  using Lookup = void (*)(double, double, std::int32_t, double&);
  struct Case {
    const char* what;
    Lookup lookup;
    std::int32_t loading;
    double x;
    double value;
  };
  const std::vector<Case> cases = {
      {"clay A static x = 0", CALCULATECLAYREESEASC, 1, 0.0, 0.235},
      {"clay A static x = 0.5", CALCULATECLAYREESEASC, 1, 0.5, 0.364},
      {"clay A static x = 2.5", CALCULATECLAYREESEASC, 1, 2.5, 0.591},
      {"clay A static x = 3", CALCULATECLAYREESEASC, 1, 3.0, 0.6},
      {"clay A static beyond", CALCULATECLAYREESEASC, 1, 40.0, 0.6},
      {"clay A cyclic x = 1", CALCULATECLAYREESEASC, 0, 1.0, 0.29},
      {"clay A cyclic x = 3", CALCULATECLAYREESEASC, 7, 3.0, 0.3},
      {"sand A static x = 1", CALCULATESANDREESEASC, 1, 1.0, 2.11},
      {"sand A static x = 5", CALCULATESANDREESEASC, 1, 5.0, 0.88},
      {"sand A cyclic x = 1.5", CALCULATESANDREESEASC, 0, 1.5, 1.11},
      {"sand A cyclic beyond", CALCULATESANDREESEASC, 0, 9.0, 0.88},
      {"sand B static x = 4.5", CALCULATESANDREESEBSC, 1, 4.5, 0.515},
      {"sand B static x = 5", CALCULATESANDREESEBSC, 1, 5.0, 0.5},
      {"sand B cyclic x = 0", CALCULATESANDREESEBSC, 0, 0.0, 0.5299999713897705},
      {"sand B cyclic x = 0.5", CALCULATESANDREESEBSC, 0, 0.5, 0.7200000286102295},
      {"sand B cyclic x = 3.5", CALCULATESANDREESEBSC, 0, 3.5, 0.625},
      {"sand B cyclic beyond", CALCULATESANDREESEBSC, 0, 5.0, 0.550000011920929},
  };
  for (const Case& c : cases) {
    double v = -1.0;
    // A width of 2 with depth 2x makes the ratio exactly x, so a lookup that ignored the width
    // would fail. Equality is exact: at a sample point the interpolation must return the table
    // entry unrounded.
    c.lookup(2.0, 2.0 * c.x, c.loading, v);
    EXPECT_EQ(v, c.value) << c.what;
  }
  ASSERT_NE(0.5299999713897705, 0.53);
}

TEST(PyCoefficients, QuadraticThroughThreePoints) {
  double v = 0.0;
  // Table steps are 0.5 in z/D, so 0.25 is t = 0.5 and the result is 0.30375.
  CALCULATECLAYREESEASC(1.0, 0.25, 1, v);
  expect_rel(v, lagrange(0.235, 0.364, 0.459, 0.5), "first interval");
  CALCULATESANDREESEASC(1.0, 1.2, 1, v);
  expect_rel(v, lagrange(2.11, 1.76, 1.48, 0.4), "interval from 1.0");
  // The last two intervals share the quadratic through the last three points.
  CALCULATECLAYREESEASC(1.0, 2.75, 1, v);
  expect_rel(v, lagrange(0.567, 0.591, 0.6, 1.5), "last interval");
  CALCULATESANDREESEBSC(1.0, 4.8, 0, v);
  expect_rel(v, lagrange(0.550000011920929, 0.550000011920929, 0.550000011920929, 1.6), "last B cyclic");
  CALCULATESANDREESEBSC(1.0, 4.2, 1, v);
  expect_rel(v, lagrange(0.53, 0.515, 0.5, 0.4), "second last interval");
}

TEST(PyCoefficients, NegativeDepthWritesNothingAndNoNumberGivesZero) {
  // One marker runs through all three negative-depth calls, so a write by one of them shows at the
  // end. Even -1e-9 counts as negative.
  double v = -5.0;
  CALCULATECLAYREESEASC(1.0, -0.1, 1, v);
  CALCULATESANDREESEASC(1.0, -2.0, 0, v);
  CALCULATESANDREESEBSC(2.0, -1e-9, 1, v);
  EXPECT_EQ(v, -5.0);
  // 0/0 is not a number and writes 0, unlike the negative depths above, which leave the output as
  // it was.
  CALCULATESANDREESEASC(0.0, 0.0, 1, v);
  EXPECT_EQ(v, 0.0);
  v = -5.0;
  CALCULATESANDREESEASC(0.0, 1.0, 1, v);  // x infinite: beyond the table
  EXPECT_EQ(v, 0.88);
}

// ---- Correlations ---------------------------------------------------------------------------

TEST(PyCorrelations, BandEdges) {
  double v = 0.0;
  KIMODULUSROCK(4.0, v);
  EXPECT_EQ(v, 430000.0);
  KIMODULUSROCK(-1.0, v);
  EXPECT_EQ(v, 0.0);
  // A strength on a band edge belongs to the lower band: 25 still gives 0.5, and the next value
  // above it gives 0.25. The e50 and clay stiffness bands below follow the same rule.
  for (const auto& [su, j] : std::vector<std::pair<double, double>>{{25.0, 0.5}, {25.000001, 0.25}, {0.0, 0.5}}) {
    JPYPROPCLAY(su, v);
    EXPECT_EQ(v, j) << su;
  }
  const std::vector<std::pair<double, double>> e50 = {
      {24.0, 0.02}, {24.5, 0.01}, {48.0, 0.01}, {48.5, 0.007}, {96.0, 0.007}, {96.5, 0.005},
      {192.0, 0.005}, {192.5, 0.004}};
  for (const auto& [su, e] : e50) {
    E50PYPROPCLAY(su, v);
    EXPECT_EQ(v, e) << su;
  }
  struct KCase { double su; std::int32_t flag; double k; };
  // Flag 1 selects the larger stiffnesses, while 0, 2 and -1 all fall to the other set.
  for (const KCase& c : std::vector<KCase>{{100.0, 1, 135700.0}, {100.5, 1, 271400.0}, {200.0, 1, 271400.0},
                                          {200.5, 1, 543000.0}, {100.0, 0, 54300.0}, {150.0, 2, 108500.0},
                                          {250.0, -1, 217000.0}}) {
    KIMODULUSCLAY(c.su, c.flag, v);
    EXPECT_EQ(v, c.k) << c.su << " " << c.flag;
  }
  KIMODULUSSAND(45.0, 1, v);
  expect_rel(v, 3.2837e-5 * std::pow(40.0, 5.6945), "sand phi 45 as 40");
  KIMODULUSSAND(10.0, 0, v);
  expect_rel(v, 4.14201e-6 * std::pow(20.0, 6.4161), "sand phi 10 as 20");
  KIMODULUSSAND(30.0, 0, v);
  expect_rel(v, 4.14201e-6 * std::pow(30.0, 6.4161), "sand phi 30");
  // Sand treats its flag more strictly than clay: 0 and 1 each have a formula, and 2 leaves the
  // output untouched, so a caller must set it beforehand.
  v = -3.0;
  KIMODULUSSAND(30.0, 2, v);
  EXPECT_EQ(v, -3.0);
}

}  // namespace
}  // namespace settlement_lateral
