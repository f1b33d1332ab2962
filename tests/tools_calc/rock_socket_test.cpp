#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "non_finite.h"
#include "tools_calc/rock_socket.h"
#include "tools_calc/short_pile.h"
#include "tools_calc/tool_inputs.h"

namespace tools_calc {
namespace {

using testing_values::kInf;
using testing_values::kNaN;

WedgeInputs start_wedge(double k) {
  const RockSocketInput in;
  WedgeInputs w;
  w.soil_unit_weight = in.soil_unit_weight;
  w.soil_friction_angle = in.soil_friction_angle;
  w.soil_thickness = in.soil_thickness;
  w.rock_unit_weight = in.rock_unit_weight;
  w.rock_friction_angle = in.rock_friction_angle;
  w.rock_surface_angle = in.rock_surface_angle;
  w.multiplier = resistance_multiplier(k);
  return w;
}

// The worked values of the four methods on the tool's start inputs.
TEST(RockSocket, WorkedValuesOfTheFourMethods) {
  const RockResult m1 = CALCULATESHORTPILEHONGKONGROCK(0.6, 1000, 100, 200, 0.5);
  EXPECT_NEAR(m1.length, 2.033, 5e-4);
  EXPECT_NEAR(m1.turn_depth, 1.183, 5e-4);
  const SocketLength m2 = CALCULATESHORTPILEHONGKONGROCK2(0.6, 1000, 100, 200, 0.5);
  EXPECT_NEAR(m2.length, 1.366, 5e-4);
  EXPECT_NEAR(m2.turn_depth, 0.517, 5e-4);
  EXPECT_EQ(m2.form, SocketForm::with_shear);
  EXPECT_DOUBLE_EQ(m2.resistance, 600.0);

  const PlanarSocket m3 =
      CALCULATESHORTPILEHONGKONGROCK3(0.6, 100, 200, 20, start_wedge(0.5), kSpecifiedDip, 1000);
  EXPECT_EQ(m3.steps, 4);
  EXPECT_NEAR(m3.result.turn_depth, 1.552, 5e-4);
  EXPECT_NEAR(m3.result.wedge_reaction, 398.859, 5e-4);
  EXPECT_NEAR(m3.result.toe_reaction, 298.859, 5e-4);
  EXPECT_NEAR(m3.result.toe_length, 0.996, 5e-4);
  EXPECT_NEAR(m3.result.length, 2.548, 5e-4);
  EXPECT_EQ(m3.result.dip_angle, 20.0);

  const PlanarSocket m4 = CALCULATESHORTPILEHONGKONGROCK3(0.6, 100, 200, 20, start_wedge(0.5), 2, 1000);
  EXPECT_EQ(m4.result.dip_angle, 11.0);
  EXPECT_NEAR(m4.result.turn_depth, 1.587, 5e-4);
  EXPECT_NEAR(m4.result.wedge_reaction, 398.094, 5e-4);
  EXPECT_NEAR(m4.result.toe_length, 0.994, 5e-4);
  EXPECT_NEAR(m4.result.length, 2.581, 5e-4);

  // A factor of safety 2 is the reduction factor 0.5.
  const PlanarSocket fs = CALCULATESHORTPILEHONGKONGROCK3(0.6, 100, 200, 20, start_wedge(2.0), 2, 1000);
  EXPECT_EQ(fs.result.length, m4.result.length);
}

// Method 2: the returned lengths balance forces and moments about the socket top in the form
// they report, for g above, at and below zero.
TEST(RockSocket, MethodTwoBalancesInEitherForm) {
  struct Case { double qu, h, bm, k; SocketForm form; };
  const double r_start = 1000 * 0.5 * 0.6;
  const double a_start = 100 / r_start;
  const Case cases[] = {
      {1000, 100, 200, 0.5, SocketForm::with_shear},
      {1000, 100, r_start * a_start * a_start / 2, 0.5, SocketForm::with_shear},  // g = 0
      {30, 100, 100, 3.0, SocketForm::against_shear},
      {30, 100, 0, 3.0, SocketForm::against_shear},
      {1000, 0, 200, 0.5, SocketForm::with_shear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "qu " << c.qu << " H " << c.h << " BM " << c.bm);
    const SocketLength s = CALCULATESHORTPILEHONGKONGROCK2(0.6, c.qu, c.h, c.bm, c.k);
    EXPECT_EQ(s.form, c.form);
    const double r = c.k < 1 ? c.qu * c.k * 0.6 : c.qu * 0.6 / c.k;
    const double a = c.h / r;
    const double dr = s.length, d1 = s.turn_depth;
    const double sign = c.form == SocketForm::with_shear ? 1.0 : -1.0;
    const double scale = std::fmax(1.0, c.h + c.bm);
    EXPECT_NEAR(sign * r * (dr - 2 * d1), c.h, 1e-9 * scale);
    EXPECT_NEAR(r * (dr * dr - 2 * d1 * d1) / 2, sign * c.bm, 1e-9 * scale);
    EXPECT_GE(dr, a - 1e-12);
  }
  // Below zero shear with the shear's reaction gone: never the bare a of old, which balanced
  // no moment; with no moment the mirrored pattern of the first method, a·(1 + √2).
  const double a = 100.0 / 6.0;
  const SocketLength was_a = CALCULATESHORTPILEHONGKONGROCK2(0.6, 30, 100, 100, 3.0);
  EXPECT_NEAR(was_a.length, a + std::sqrt(2 * a * a - 4 * 100 / 6.0), 1e-12);
  EXPECT_NEAR(was_a.turn_depth, (a + was_a.length) / 2, 1e-12);
  EXPECT_NEAR(CALCULATESHORTPILEHONGKONGROCK2(0.6, 30, 100, 0, 3.0).length, a * (1 + std::sqrt(2.0)),
              1e-12);
  // A pure moment: d = √(4·BM/r); no load: 0.
  EXPECT_NEAR(CALCULATESHORTPILEHONGKONGROCK2(0.6, 1000, 0, 200, 0.5).length,
              std::sqrt(4 * 200 / r_start), 1e-12);
  EXPECT_EQ(CALCULATESHORTPILEHONGKONGROCK2(0.6, 1000, 0, 0, 0.5).length, 0.0);
  // A g that is not a number leaves no length.
  const SocketLength nan = CALCULATESHORTPILEHONGKONGROCK2(0.6, 1000, kNaN, 200, 0.5);
  EXPECT_TRUE(std::isnan(nan.length));
  EXPECT_TRUE(std::isnan(nan.turn_depth));
}

// A force near the top of its range, which the dialog takes, overflows every method's length:
// each gives none rather than an infinite one.
TEST(RockSocket, AForceAtTheTopOfItsRangeGivesNoLength) {
  for (const double h : {1e300, 1.79e308}) {
    SCOPED_TRACE(h);
    const RockResult m1 = CALCULATESHORTPILEHONGKONGROCK(0.6, 1000, h, 200, 0.5);
    EXPECT_TRUE(std::isnan(m1.length));
    EXPECT_TRUE(std::isnan(m1.turn_depth));
    const SocketLength m2 = CALCULATESHORTPILEHONGKONGROCK2(0.6, 1000, h, 200, 0.5);
    EXPECT_TRUE(std::isnan(m2.length));
    EXPECT_TRUE(std::isnan(m2.turn_depth));
    for (const std::int32_t flag : {kSpecifiedDip, 2}) {
      const PlanarSocket p = CALCULATESHORTPILEHONGKONGROCK3(0.6, h, 200, 20, start_wedge(0.5), flag, 1000);
      EXPECT_FALSE(p.solved) << flag;
      EXPECT_TRUE(std::isnan(p.result.length)) << flag;
      EXPECT_TRUE(std::isnan(p.result.turn_depth)) << flag;
      EXPECT_TRUE(std::isnan(p.result.toe_length)) << flag;
    }
  }
}

// A diameter so small that the planar methods' walk over the depths cannot step from 0 (a
// thousandth of the smallest double is 0) or from its first step (a thousandth of 4e-321 is the
// smallest double, which a tenth more leaves as it is): the walk ends there, with no length.
TEST(RockSocket, ADiameterTheWalkCannotGrowFromGivesNoLength) {
  for (const double d : {std::numeric_limits<double>::denorm_min(), 4e-321}) {
    for (const std::int32_t flag : {kSpecifiedDip, 2}) {
      SCOPED_TRACE(testing::Message() << "D " << d << ", flag " << flag);
      const PlanarSocket p = CALCULATESHORTPILEHONGKONGROCK3(d, 100, 200, 20, start_wedge(0.5), flag, 1000);
      EXPECT_FALSE(p.solved);
      EXPECT_TRUE(std::isnan(p.result.length));
      EXPECT_TRUE(std::isnan(p.result.turn_depth));
    }
  }
}

TEST(RockSocket, AngleSearchTakesTheSmallestReactionAndTheSmallerAngleOnATie) {
  const WedgeInputs w = start_wedge(0.5);
  const WedgeReaction found = CALCULATEROCKSOCKETREACTION(1.5, 0, w, 2);
  for (int i = 1; i <= 120; ++i) {
    double r = CALCULATEROCKSOCKETF1(1.5, 0.5 * i, w);
    if (r < 0) r = 1e10;
    EXPECT_GE(r, found.reaction) << 0.5 * i;
    if (r == found.reaction) {
        EXPECT_GE(0.5 * i, found.dip);
      }
  }
  // Every angle rejected (a rough discontinuity at full friction gives each trial angle a finite
  // negative reaction): 10¹⁰ at the first angle.
  WedgeInputs none = start_wedge(1.0);
  none.rock_friction_angle = 60;
  for (int i = 1; i <= 120; ++i) {
    const double r = CALCULATEROCKSOCKETF1(1.5, 0.5 * i, none);
    ASSERT_TRUE(std::isfinite(r) && r < 0) << 0.5 * i;
  }
  const WedgeReaction rejected = CALCULATEROCKSOCKETREACTION(1.5, 0, none, 2);
  EXPECT_EQ(rejected.reaction, 1e10);
  EXPECT_EQ(rejected.dip, 0.5);
  // The specified angle is taken whatever the sign of its reaction.
  EXPECT_EQ(CALCULATEROCKSOCKETREACTION(1.5, 20, w, kSpecifiedDip).reaction,
            CALCULATEROCKSOCKETF1(1.5, 20, w));
}

// The Newton loop of methods 3 and 4 is kept as it is: it tests on F at the lower probe point,
// so the residual at the returned d1 is reported here, not required to vanish.
TEST(RockSocket, PlanarResidualAtTheReturnedDepth) {
  struct Case { double h, bm, k; std::int32_t flag; };
  const Case cases[] = {{100, 200, 0.5, 1}, {100, 200, 0.5, 2}, {500, 1000, 0.4, 1},
                        {50, 0, 3.0, 2},    {1000, 5000, 2.0, 1}};
  for (const Case& c : cases) {
    const WedgeInputs w = start_wedge(c.k);
    const PlanarSocket p = CALCULATESHORTPILEHONGKONGROCK3(0.6, c.h, c.bm, 20, w, c.flag, 1000);
    const double f = CALCULATEROCKSOCKETEQUATION(p.result.turn_depth, 0.6, c.h, c.bm, 20, w, c.flag,
                                                 1000).residual;
    RecordProperty("residual", testing::PrintToString(f));
    EXPECT_LE(p.steps, 24);
    EXPECT_DOUBLE_EQ(p.result.length, p.result.turn_depth + p.result.toe_length);
    if (p.steps < 24) {
        EXPECT_LT(std::fabs(f), 0.01) << c.h << " " << c.bm;
      }
  }
}

// Methods 3 and 4 report the smallest admissible root of F, or no length at all: never a
// negative depth, a failed wedge or an unconverged step. Each case is checked against a walk
// of its own over the depths below the answer.
TEST(RockSocket, PlanarLengthIsTheSmallestAdmissibleRootOrNone) {
  struct Case {
    const char* name;
    double h, bm, k, phi_r;
    std::int32_t flag;
    double length, turn_depth, dip;  // expected; NaN: not pinned
    bool none = false;               // no length exists
  };
  const double any = kNaN;
  const Case cases[] = {
      {"H 100, method 3", 100, 200, 0.5, 30, kSpecifiedDip, 2.548, 1.552, 20},
      {"H 100, method 4", 100, 200, 0.5, 30, 2, 2.581, 1.587, 11},
      {"H 1000, method 3", 1000, 200, 0.5, 30, kSpecifiedDip, 9.815, 6.134, 20},
      {"H 1000, method 4", 1000, 200, 0.5, 30, 2, 9.835, 6.152, 16.5},
      {"H 3000, method 3", 3000, 200, 0.5, 30, kSpecifiedDip, 21.506, 12.149, 20},
      {"H 3000, method 4", 3000, 200, 0.5, 30, 2, 21.521, 12.161, 18},
      {"H 10000, method 3", 10000, 200, 0.5, 30, kSpecifiedDip, 49.317, 23.767, 20},
      {"H 10000, method 4", 10000, 200, 0.5, 30, 2, 49.331, 23.777, 18.5},
      {"BM 1e300, method 3", 100, 1e300, 0.5, 30, kSpecifiedDip, any, any, 20},
      {"BM 1e300, method 4", 100, 1e300, 0.5, 30, 2, any, any, any},
      {"phi_r 60, factor 0.5, method 3", 100, 200, 0.5, 60, kSpecifiedDip, any, any, any, true},
      {"phi_r 60, factor 0.5, method 4", 100, 200, 0.5, 60, 2, 1.615, 0.526, 0.5},
      {"phi_r 60, factor 1.0, method 3", 100, 200, 1.0, 60, kSpecifiedDip, any, any, any, true},
      {"phi_r 60, factor 1.0, method 4", 100, 200, 1.0, 60, 2, any, any, any, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WedgeInputs w = start_wedge(c.k);
    w.rock_friction_angle = c.phi_r;
    const auto equation = [&](double d1) {
      return CALCULATEROCKSOCKETEQUATION(d1, 0.6, c.h, c.bm, 20, w, c.flag, 1000);
    };
    const auto negative = [&](double d1) {
      const SocketEquation e = equation(d1);
      return std::isfinite(e.reaction) && e.reaction != 1e10 && e.toe_reaction > 0 && e.residual < 0;
    };
    const PlanarSocket p = CALCULATESHORTPILEHONGKONGROCK3(0.6, c.h, c.bm, 20, w, c.flag, 1000);
    // A walk over the depths up to the answer (no further than 10³ m) in steps of a
    // centimetre, then of a metre: F turns from positive (or no admissible wedge) to negative
    // nowhere before it.
    const double end = p.solved ? std::fmin(p.result.turn_depth * (1 - 1e-6), 1e3) : 1e3;
    bool positive_seen = false;
    for (double d1 = 0; d1 < end; d1 += d1 < 100 ? 0.01 : 1.0) {
      const bool below = negative(d1);
      ASSERT_FALSE(below && positive_seen) << "a smaller root near d1 = " << d1;
      positive_seen = positive_seen || !below;
    }
    ASSERT_EQ(p.solved, !c.none);
    if (c.none) {
      // None: the result says so, and keeps no number of an earlier run.
      EXPECT_TRUE(std::isnan(p.result.length));
      EXPECT_TRUE(std::isnan(p.result.turn_depth));
      EXPECT_TRUE(std::isnan(p.result.toe_length));
      continue;
    }
    const SocketEquation e = equation(p.result.turn_depth);
    EXPECT_GE(p.result.turn_depth, 0);
    EXPECT_GT(e.toe_reaction, 0);
    EXPECT_NE(e.reaction, 1e10);
    EXPECT_LT(std::fabs(e.residual), 1e-3 * std::fmax(1.0, p.result.length));
    EXPECT_DOUBLE_EQ(p.result.length, p.result.turn_depth + p.result.toe_length);
    if (!std::isnan(c.length)) {
      EXPECT_NEAR(p.result.length, c.length, 5e-4);
    }
    if (!std::isnan(c.turn_depth)) {
      EXPECT_NEAR(p.result.turn_depth, c.turn_depth, 5e-4);
    }
    if (!std::isnan(c.dip)) {
      EXPECT_EQ(p.result.dip_angle, c.dip);
    }
  }
}

// The inputs of a planar case in the tool's units and the wedge methods' arguments.
struct PlanarCase {
  double d, h, bm, qu, soil_weight, soil_friction, soil_thickness, rock_weight, rock_friction, surface, factor;
  double dip = 20;
  std::int32_t flag = 2;

  WedgeInputs wedge() const {
    WedgeInputs w;
    w.soil_unit_weight = soil_weight;
    w.soil_friction_angle = soil_friction;
    w.soil_thickness = soil_thickness;
    w.rock_unit_weight = rock_weight;
    w.rock_friction_angle = rock_friction;
    w.rock_surface_angle = surface;
    w.multiplier = resistance_multiplier(factor);
    return w;
  }
  SocketEquation at(double d1) const {
    return CALCULATEROCKSOCKETEQUATION(d1, d, h, bm, dip, wedge(), flag, qu);
  }
  PlanarSocket solve() const { return CALCULATESHORTPILEHONGKONGROCK3(d, h, bm, dip, wedge(), flag, qu); }
  bool admissible(double d1) const {
    const SocketEquation e = at(d1);
    return d1 >= 0 && std::isfinite(e.reaction) && e.reaction != 1e10 && e.toe_reaction > 0 && !std::isnan(e.residual);
  }
  // |F| against the larger of its two terms.
  double relative_residual(double d1) const {
    const SocketEquation e = at(d1);
    const double second = e.toe_length / 2 + d1;
    return std::fabs(e.residual) / std::fmax(std::fabs(e.residual + second), std::fabs(second));
  }
  bool root(double d1) const { return admissible(d1) && relative_residual(d1) < 1e-3; }
  // F turns from positive to negative at d1: above 0 a little before it and below 0 a little
  // after, at some scale from 10⁻¹² of the depth to the thousandth a converged step may be off.
  bool downward(double d1) const {
    for (double rel = 1e-12; rel < 2e-3; rel *= 10) {
      const double before = d1 * (1 - rel);
      const double after = d1 * (1 + rel);
      if (admissible(before) && admissible(after) && at(before).residual >= 0 && at(after).residual < 0) return true;
    }
    return false;
  }
  // The first depth up to `end` where F turns from positive to negative between two admissible
  // depths a step apart (a centimetre, then half a percent) with a residual within the
  // tolerance once halved; NaN when there is none.
  double first_root_on_a_fine_walk(double end) const {
    double x = 0;
    for (double next = 0.01; x < end; x = next, next = x + std::fmax(0.01, 0.005 * x)) {
      if (!admissible(x) || !admissible(next) || !(at(x).residual >= 0) || !(at(next).residual < 0)) continue;
      double lo = x, hi = next;
      for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (admissible(mid) && at(mid).residual < 0) {
          hi = mid;
        } else {
          lo = mid;
        }
      }
      if (root(hi)) return hi;
    }
    return kNaN;
  }
};

// Method 4's reaction jumps where the best angle changes or a reaction crosses 0: a bracket
// across a jump is no root, and a root in a window of a metre or two at 100 m is found.
TEST(RockSocket, AngleSearchLengthsAreRootsAcrossTheReactionsJumps) {
  const PlanarCase across_a_jump{2.81, 121.44, 8.80, 432.92, 24.39, 32.68, 55.80, 26.66, 55.57, 63.57, 0.86};
  PlanarCase in_a_window = across_a_jump;
  in_a_window.factor = 0.855227;
  for (const PlanarCase& c : {across_a_jump, in_a_window}) {
    SCOPED_TRACE(c.factor);
    const PlanarSocket p = c.solve();
    ASSERT_TRUE(p.solved);
    EXPECT_TRUE(c.admissible(p.result.turn_depth));
    EXPECT_LT(c.relative_residual(p.result.turn_depth), 1e-3);
    EXPECT_DOUBLE_EQ(p.result.length, p.result.turn_depth + p.result.toe_length);
    // The smallest: the fine walk's first root is this one.
    EXPECT_NEAR(c.first_root_on_a_fine_walk(p.result.turn_depth * 1.01), p.result.turn_depth, 1e-9 * p.result.turn_depth);
  }
  // The window lies near 117 m, the jump's root near 107 m (not the 36,680 m of a bracket
  // halved onto a jump at 238 m).
  EXPECT_NEAR(across_a_jump.solve().result.turn_depth, 106.75, 0.01);
  EXPECT_NEAR(in_a_window.solve().result.turn_depth, 117.49, 0.01);
}

// Only a depth where F turns from positive to negative is a length. Newton's step from 10·D
// converges near 40.33 m on a depth where F turns from negative to positive, the end of a range
// of adequate depths: no length is shown, as a fine walk finds none. At steep angles F dips
// below 0 between 341.4 and 359.2 m, a window narrower than a step of the walk: it is found.
TEST(RockSocket, OnlyDownwardRootsAreLengths) {
  PlanarCase upward{4.3447582204530759, 3.2178665071384573, 3470.8710364471049, 152.36167217274286,
                    15.997942939871329, 7.6037561787108343, 55.782479324149762, 20.084372392621397,
                    79.076296123004639, 64.971392893490574, 0.69344336066252799};
  upward.dip = 8.1605245762556287;
  ASSERT_TRUE(upward.root(40.3308) && upward.at(40.3).residual < 0 && upward.at(40.36).residual > 0);
  EXPECT_FALSE(upward.solve().solved);
  EXPECT_TRUE(std::isnan(upward.first_root_on_a_fine_walk(1000)));

  PlanarCase in_a_dip{2.0375279012212566, 3488.9022255021241, 39877.756001820511, 762.41902732375752,
                      15.43241081695589, 25.183179576381761, 96.691196598274956, 28.928350107080771,
                      88.250439092709783, 84.096010151469756, 0.71723952039709704};
  in_a_dip.dip = 45.122952550612069;
  const PlanarSocket p = in_a_dip.solve();
  ASSERT_TRUE(p.solved);
  EXPECT_NEAR(p.result.turn_depth, 341.42, 0.01);
  EXPECT_TRUE(in_a_dip.root(p.result.turn_depth));
  EXPECT_TRUE(in_a_dip.downward(p.result.turn_depth));
  EXPECT_NEAR(in_a_dip.first_root_on_a_fine_walk(1000), p.result.turn_depth, 1e-9 * p.result.turn_depth);
}

// A seeded sweep over the dialog's ranges, the friction angles up to its 89.9 degrees and the
// dip angle up to 100: every length shown is a root of F where the wedge carries the force and
// F turns from positive to negative, and where none is shown a fine walk to 1000 m finds none
// either. (Run by hand at a larger count: see the closing note of the work.)
TEST(RockSocketSweep, ShownLengthsAreRootsAndNoneMeansNone) {
  std::mt19937_64 random(20261216);
  const auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  int shown = 0, none = 0;
  for (int i = 0; i < 250; ++i) {
    PlanarCase c{uniform(0.1, 5), uniform(0, 1000), uniform(0, 1000), uniform(1, 1000), uniform(0.1, 100),
                 uniform(0.1, 89.9), uniform(0, 100), uniform(0.1, 100), uniform(0.1, 89.9), uniform(0, 60),
                 uniform(0.01, 3)};
    c.dip = uniform(0.1, 100);
    // The angle search costs 120 wedges a depth: every other case.
    c.flag = i % 2 == 0 ? 2 : kSpecifiedDip;
    SCOPED_TRACE(testing::Message() << "case " << i);
    const PlanarSocket p = c.solve();
    if (p.solved) {
      ++shown;
      EXPECT_TRUE(c.root(p.result.turn_depth)) << p.result.turn_depth;
      EXPECT_TRUE(c.downward(p.result.turn_depth)) << p.result.turn_depth;
    } else {
      ++none;
      EXPECT_TRUE(std::isnan(c.first_root_on_a_fine_walk(1000))) << c.first_root_on_a_fine_walk(1000);
    }
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(none, 0);
}

TEST(RockSocketSweep, AnyInputGivesAResultOrNaN) {
  const double values[] = {kNaN, kInf, -kInf, 0.0, -1.0, 1e-300, 0.01, 0.1, 5.0, 60, 90, 270,
                           1.79e308};
  for (double v : values) {
    for (int slot = 0; slot < 5; ++slot) {
      double in[5] = {0.6, 1000, 100, 200, 0.5};
      in[slot] = v;
      const SocketLength s = CALCULATESHORTPILEHONGKONGROCK2(in[0], in[1], in[2], in[3], in[4]);
      if (std::isfinite(s.length)) {
        EXPECT_FALSE(std::isnan(s.turn_depth));
      }
    }
    for (int slot = 0; slot < 7; ++slot) {
      WedgeInputs w = start_wedge(0.5);
      double* fields[] = {&w.soil_unit_weight, &w.soil_friction_angle, &w.soil_thickness,
                          &w.rock_unit_weight, &w.rock_friction_angle, &w.rock_surface_angle,
                          &w.multiplier};
      *fields[slot] = v;
      // The angle search (flag 2) costs 120 wedges an evaluation: the non-finite values only.
      for (std::int32_t flag : {1, 2}) {
        if (flag == 2 && std::isfinite(v)) continue;
        const PlanarSocket p = CALCULATESHORTPILEHONGKONGROCK3(0.6, 100, 200, v, w, flag, 1000);
        EXPECT_LE(p.steps, 24);
      }
    }
  }
}

}  // namespace
}  // namespace tools_calc
