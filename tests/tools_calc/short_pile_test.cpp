#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "non_finite.h"
#include "tools_calc/degree_trig.h"
#include "tools_calc/short_pile.h"
#include "tools_calc/tool_inputs.h"

namespace tools_calc {
namespace {

using testing_values::kInf;
using testing_values::kNaN;

TEST(ShortPileInputs, StartValues) {
  const ShortPileInput in;
  EXPECT_EQ(in.bending_moment, 100.0);
  EXPECT_EQ(in.horizontal_force, 100.0);
  EXPECT_EQ(in.factor, 3.0);
  EXPECT_EQ(in.strength, 30.0);
  EXPECT_EQ(in.unit_weight, 18.0);
  EXPECT_EQ(in.diameter, 0.6);
  EXPECT_EQ(in.design_standard, 1);
  EXPECT_EQ(in.method, 1);
  const RockSocketInput rock;
  EXPECT_EQ(rock.factor, 0.5);
  EXPECT_EQ(rock.figure_factor, 0.5);
  EXPECT_EQ(rock.rock_capacity, 1000.0);
  EXPECT_EQ(rock.bending_moment, 200.0);
  EXPECT_EQ(rock.soil_cohesion, 5.0);
  EXPECT_EQ(rock.design_standard, 2);
  EXPECT_EQ(rock.method, 4);
}

TEST(DegreeTrig, RightAnglesAndPassiveCoefficient) {
  EXPECT_NEAR(sind(90), 1.0, 1e-15);
  EXPECT_NEAR(cosd(180), -1.0, 1e-15);
  EXPECT_NEAR(tand(45), 1.0, 1e-15);
  EXPECT_NEAR(atand(1.0), 45.0, 1e-13);
  EXPECT_NEAR(passive_coefficient(30), 3.0, 1e-12);
}

// The residual of the moment equation relative to the size of its terms.
// Worked in long double, whose range holds the terms of the largest loads.
double relative_residual(double hf, double bmf, double c, double x) {
  const long double lx = x, lh = hf, lb = bmf, lc = c;
  const long double terms = fabsl(lh * lx) + fabsl(lb) + fabsl(lc * lx * lx * lx);
  return terms == 0 ? 0 : static_cast<double>(fabsl(lh * lx + lb - lc * lx * lx * lx) / terms);
}

TEST(BromsSand, LengthIsTheRootOfTheMomentEquation) {
  struct Case { double d, gamma, phi, h, bm, k; };
  const Case cases[] = {
      {0.6, 18, 30, 100, 100, 3.0},   {0.6, 18, 30, 100, 100, 0.5},  {0.6, 18, 30, 100, 100, 1.0},
      {0.6, 18, 30, 100, 0, 3.0},     {0.6, 18, 30, 0, 100, 3.0},    {0.1, 0.1, 0.001, 1e6, 1e6, 0.01},
      {5.0, 100, 45, 1e-3, 1e-3, 100}, {5.0, 100, 45, 1.79e300, 1.79e300, 0.4},
      {0.1, 18, 45, 1e-9, 5e8, 2.0},  {2.0, 18, 90, 100, 100, 3.0},  {0.6, 18, 1000, 100, 100, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "D " << c.d << " phi " << c.phi << " H " << c.h << " BM "
                                    << c.bm << " k " << c.k);
    const SandResult r = CALCULATESHORTPILEBROMSSAND(c.d, c.gamma, c.phi, c.h, c.bm, c.k);
    const double kp = passive_coefficient(c.phi);
    const double hf = c.k < 1 ? c.h / c.k : c.h * c.k;
    const double bmf = c.k < 1 ? c.bm / c.k : c.bm * c.k;
    ASSERT_TRUE(std::isfinite(r.length));
    EXPECT_GT(r.length, 0);
    EXPECT_LT(relative_residual(hf, bmf, 0.5 * kp * c.gamma * c.d, r.length), 1e-12);
    EXPECT_DOUBLE_EQ(r.toe_resistance, 3 * kp * c.gamma * c.d * r.length);
  }
}

TEST(BromsSand, WorkedValues) {
  // Start inputs: F is zero at 4.736 m.
  SandResult r = CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 100, 100, 3.0);
  EXPECT_NEAR(r.zero_shear, 2.485, 5e-4);
  EXPECT_NEAR(r.length, 4.736, 5e-4);
  EXPECT_NEAR(r.toe_resistance, 3 * 3.0 * 18 * 0.6 * r.length, 1e-9);
  // The same factored loads give the same length.
  EXPECT_DOUBLE_EQ(CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 100, 100, 0.5).length,
                   CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 100, 100, 2.0).length);
  // k = 1 takes the factor-of-safety branch, which meets the reduction factor's branch there:
  // the largest reduction factor below 1 gives the same length to rounding.
  const double at_one = CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 100, 100, 1.0).length;
  EXPECT_NEAR(CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 100, 100, std::nextafter(1.0, 0.0)).length, at_one,
              1e-12 * at_one);
  // Without a moment the root is √3·f.
  r = CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 100, 0, 3.0);
  EXPECT_NEAR(r.length, std::sqrt(3.0) * r.zero_shear, 1e-12);
  // No load: no length.
  r = CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 0, 0, 3.0);
  EXPECT_EQ(r.length, 0.0);
  EXPECT_EQ(r.toe_resistance, 0.0);
}

TEST(BromsSand, MomentEquationUsesTheLoadsUnchanged) {
  EXPECT_NEAR(MOMENTEQUATIONBROMSSAND(0.6, 30, 18, 300, 300, 4.736), 0.0, 0.5);
  EXPECT_DOUBLE_EQ(MOMENTEQUATIONBROMSSAND(0.6, 30, 18, 100, 50, 2.0),
                   MOMENTEQUATIONBROMSSAND(1.2, 30, 9, 100, 50, 2.0));
  EXPECT_NEAR(MOMENTEQUATIONBROMSSAND(0.6, 30, 18, 100, 50, 2.0), 200 + 50 - 0.5 * 3 * 10.8 * 8,
              1e-9);
}

TEST(BromsSand, LengthOutsideTheUsualSigns) {
  // The largest positive root of the cubic, or NaN where there is none.
  const double largest = sand_length(10, -5, 1);  // x³ − 10x + 5: past its turning point
  EXPECT_LT(relative_residual(10, -5, 1, largest), 1e-14);
  EXPECT_GT(largest, std::sqrt(10.0 / 3.0));
  EXPECT_TRUE(std::isnan(sand_length(-10, -5, 1)));                 // concave and below zero
  EXPECT_NEAR(sand_length(0, -8, -1), 2.0, 1e-12);                  // x³ − 8 with c < 0
  EXPECT_TRUE(std::isnan(sand_length(1, 1, -1)));                   // x³ + x + 1 > 0
  EXPECT_NEAR(sand_length(2, -4, 0), 2.0, 1e-15);                   // no soil term
  EXPECT_TRUE(std::isnan(sand_length(2, 4, 0)));
  EXPECT_TRUE(std::isnan(sand_length(kInf, 1, 1)));  // no length carries it
  EXPECT_TRUE(std::isnan(sand_length(-kInf, 1, 1)));
  EXPECT_TRUE(std::isnan(sand_length(1, 1, kInf)));
  EXPECT_TRUE(std::isnan(sand_length(kNaN, 1, 1)));
}

TEST(BromsClay, WorkedValues) {
  const ClayResult r = CALCULATESHORTPILEBROMSCLAY(0.6, 30, 100, 100, 3.0);
  EXPECT_NEAR(r.top_zone, 0.900, 5e-4);
  EXPECT_NEAR(r.zero_shear, 1.852, 5e-4);
  EXPECT_NEAR(r.below_zero_shear, 4.575, 5e-4);
  EXPECT_NEAR(r.length, 7.327, 5e-4);
  EXPECT_NEAR(r.resistance, 162.0, 1e-9);
  const ClayResult none = CALCULATESHORTPILEBROMSCLAY(0.6, 30, 0, 0, 3.0);
  EXPECT_DOUBLE_EQ(none.length, 0.9);
  const double at_one = CALCULATESHORTPILEBROMSCLAY(0.6, 30, 100, 100, 1.0).length;
  EXPECT_NEAR(CALCULATESHORTPILEBROMSCLAY(0.6, 30, 100, 100, std::nextafter(1.0, 0.0)).length, at_one,
              1e-12 * at_one);
}

TEST(HongKongRock, WorkedValuesAndAPureMoment) {
  struct Case { double d, qu, h, bm, k, length, turn; };
  const Case cases[] = {
      {0.6, 30, 100, 100, 3.0, 41.611, 29.139},
      {0.6, 1000, 100, 200, 0.5, 2.033, 1.183},
  };
  for (const Case& c : cases) {
    const RockResult r = CALCULATESHORTPILEHONGKONGROCK(c.d, c.qu, c.h, c.bm, c.k);
    EXPECT_NEAR(r.length, c.length, 5e-4);
    EXPECT_NEAR(r.turn_depth, c.turn, 5e-4);
    EXPECT_DOUBLE_EQ(r.resistance, c.qu * c.d);
  }
  // Without a moment L = a·(1 + √2).
  const double a = 100.0 / (30 * 0.6 / 3.0);
  EXPECT_NEAR(CALCULATESHORTPILEHONGKONGROCK(0.6, 30, 100, 0, 3.0).length, a * (1 + std::sqrt(2.0)),
              1e-12);
  // A pure moment has a finite length; no load has none.
  const double r = 1000 * 0.5 * 0.6;
  const RockResult moment = CALCULATESHORTPILEHONGKONGROCK(0.6, 1000, 0, 200, 0.5);
  EXPECT_NEAR(moment.length, std::sqrt(4 * 200 / r), 1e-12);
  EXPECT_NEAR(moment.turn_depth, 0.5 * moment.length, 1e-12);
  EXPECT_EQ(CALCULATESHORTPILEHONGKONGROCK(0.6, 1000, 0, 0, 0.5).length, 0.0);
  // Balance of forces and moments about the head: r·(2·d1 − L) = H, r·(L² − 2·d1²)/2 = BM.
  const RockResult b = CALCULATESHORTPILEHONGKONGROCK(0.6, 1000, 100, 200, 0.5);
  EXPECT_NEAR(r * (2 * b.turn_depth - b.length), 100, 1e-9);
  EXPECT_NEAR(r * (b.length * b.length - 2 * b.turn_depth * b.turn_depth) / 2, 200, 1e-9);
}

// The largest loads the dialog takes, factored by the smallest reduction factor, leave no length
// in every method: its length and depths are NaN, never infinite.
TEST(ShortPileSweep, LoadsNoLengthCarriesGiveNone) {
  for (const double k : {0.01, 3.0}) {
    SCOPED_TRACE(k);
    const SandResult s = CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 1.79e308, 1.79e308, k);
    EXPECT_TRUE(std::isnan(s.length));
    EXPECT_TRUE(std::isnan(s.zero_shear));
    EXPECT_TRUE(std::isnan(s.toe_resistance));
    const ClayResult c = CALCULATESHORTPILEBROMSCLAY(0.6, 30, 1.79e308, 1.79e308, k);
    EXPECT_TRUE(std::isnan(c.length));
    EXPECT_TRUE(std::isnan(c.zero_shear));
    EXPECT_TRUE(std::isnan(c.below_zero_shear));
    const RockResult r = CALCULATESHORTPILEHONGKONGROCK(0.6, 30, 1.79e308, 1.79e308, k);
    EXPECT_TRUE(std::isnan(r.length));
    EXPECT_TRUE(std::isnan(r.turn_depth));
  }
  // A load that a length still carries keeps it.
  EXPECT_TRUE(std::isfinite(CALCULATESHORTPILEBROMSSAND(0.6, 18, 30, 1e300, 100, 1.0).length));
}

// Any double goes in: no trap, no undefined behaviour, NaN where no result exists.
TEST(ShortPileSweep, AnyInputGivesAResultOrNaN) {
  const double values[] = {kNaN, kInf, -kInf, 0.0, -1.0, 1e-300, 0.01, 0.1, 1.0, 5.0, 90, 270,
                           1000, 1.79e308};
  for (double v : values) {
    for (int slot = 0; slot < 6; ++slot) {
      double in[6] = {0.6, 18, 30, 100, 100, 3.0};
      in[slot] = v;
      const SandResult s = CALCULATESHORTPILEBROMSSAND(in[0], in[1], in[2], in[3], in[4], in[5]);
      const ClayResult c = CALCULATESHORTPILEBROMSCLAY(in[0], in[2], in[3], in[4], in[5]);
      const RockResult r = CALCULATESHORTPILEHONGKONGROCK(in[0], in[2], in[3], in[4], in[5]);
      // A finite length is a root or a sum of non-negative parts.
      EXPECT_FALSE(std::isinf(s.length));
      EXPECT_FALSE(std::isinf(c.length));
      EXPECT_FALSE(std::isinf(r.length));
      if (std::isfinite(s.length)) {
        EXPECT_GE(s.length, 0);
      }
      if (std::isfinite(c.length)) {
        EXPECT_FALSE(std::isnan(c.top_zone));
      }
      if (std::isfinite(r.length)) {
        EXPECT_FALSE(std::isnan(r.turn_depth));
      }
    }
  }
  // Friction angles the dialog lets through, far past 45°: a length, still a root.
  for (double phi : {90.0, 270.0}) {
    const SandResult s = CALCULATESHORTPILEBROMSSAND(0.6, 18, phi, 100, 100, 3.0);
    const double c = 0.5 * passive_coefficient(phi) * 18 * 0.6;
    ASSERT_TRUE(std::isfinite(s.length)) << phi;
    EXPECT_LT(relative_residual(300, 300, c, s.length), 1e-12) << phi;
  }
}

}  // namespace
}  // namespace tools_calc
