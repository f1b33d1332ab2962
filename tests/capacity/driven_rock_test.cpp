// General rock for driven piles (141).

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "capacity/cases_sand_rock_direct.h"
#include "capacity/point_routines.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace method_test;

// D 0.5 m, UCS 20,000 kPa, s 0.3 m, g 0.001 m.
BasePointArgs rock_base(double z, double fb_max) {
  // P2 is the UCS, P4 the spacing and P5 the aperture. P3, the entered shaft resistance, plays no
  // part in the base and is not set.
  BasePointArgs a;
  a.MODELNUMBER = 141;
  a.CALCDEPTH = z;
  a.SECTIONDIAMETER = 0.5;
  a.SECTIONTYPE = 1;
  a.MATERIALPARAMS[2] = 20000.0;
  a.MATERIALPARAMS[4] = 0.3;
  a.MATERIALPARAMS[5] = 0.001;
  a.FBMAX = fb_max;
  // pi x 0.25^2 for the 0.5 m circle. Gross and net area are equal, so the plugged and annulus
  // forces must come out the same.
  a.GROSSAREA = 0.19634954084936207;
  a.NETAREA = 0.19634954084936207;
  return a;
}

TEST(DrivenRock, BaseValuesByHand) {
  // Ksp = (3 + 0.3 / 0.5) / (10 sqrt(1 + 300 x 0.001 / 0.3)) = 3.6 / (10 sqrt 2) = 0.254558.
  EXPECT_NEAR(driven_rock_ksp(0.3, 0.001, 0.5), 0.2545584412271571, 1e-15);
  struct Case {
    // d is the expected depth factor, 1 + 0.4 z / D with a ceiling of 3.4; fb is 3 x UCS x d x Ksp
    // after the limit.
    double z, d, fb_max, fb;
  };
  // The depths cover both sides of the ceiling: z = 2 gives 1 + 0.4 x 2 / 0.5 = 2.6, z = 3 reaches
  // 3.4 exactly, and z = 10 would give 9 and is cut. The second row repeats the first with a limit
  // of 30000, which then governs.
  const Case cases[] = {
      {10.0, 3.4, 900000.0, 51929.922010340044},  // 1 + 8 is cut to 3.4: 3 x 20000 x 3.4 x Ksp
      {10.0, 3.4, 30000.0, 30000.0},
      {1.0, 1.8, 900000.0, 27492.311652532968},   // 1 + 0.4 x 1 / 0.5
      {0.0, 1.0, 900000.0, 60000.0 * 0.2545584412271571},
      {3.0, 3.4, 900000.0, 51929.922010340044},   // z = 6 D
      {2.0, 2.6, 900000.0, 60000.0 * 2.6 * 0.2545584412271571},
  };
  for (const Case& c : cases) {
    // The diameter 0.5 is written out again and has to agree with the one in rock_base, or the
    // factor and the bearing would be checked for different piles.
    EXPECT_NEAR(driven_rock_depth_factor(c.z, 0.5), c.d, 1e-12) << c.z;
    const BasePointResult r = base_without_text(rock_base(c.z, c.fb_max));
    EXPECT_NEAR(r.UNITBASERES, c.fb, 1e-9) << c.z;
    EXPECT_EQ(r.UNITBASERESANNULUS, r.UNITBASERES);
    EXPECT_DOUBLE_EQ(r.PLUGGEDBASEFORCE, 0.19634954084936207 * r.UNITBASERES);
    EXPECT_DOUBLE_EQ(r.ANNULUSBASEFORCE, 0.19634954084936207 * r.UNITBASERES);
  }
}

TEST(DrivenRock, ShaftIsTheEnteredValueWhateverTheLimitDepthOrLoad) {
  for (double p3 : {0.0, 80.0, 450.0}) {
    for (double z : {0.0, 7.0, 40.0}) {
      for (std::int32_t compression : {0, 1}) {
        ShaftPointArgs a;
        a.MODELNUMBER = 141;
        a.CALCDEPTH = z;
        a.HEIGHTABOVETOE = 3.0;
        a.MATERIALPARAMS[3] = p3;
        // Below the largest entered value, so p3 = 450 would come back as 100 if the limit were
        // applied.
        a.FSMAX = 100.0;
        a.COMPRESSIONFLAG = compression;
        // Units are tied to the load type: compression runs with SI text and tension with English,
        // so one loop varies both.
        a.TEXTUNITSYSTEM = compression ? kTextSi : kTextEnglish;
        // Starts at a value no case expects, so that p3 = 0 passes only if the routine really
        // writes fs.
        double fs = -1.0;
        CalcText text;
        CALCULATEPOINTSKINFRICTIONULS(a, fs, &text);
        EXPECT_EQ(fs, p3);
      }
    }
  }
}

TEST(DrivenRock, BaseNeverExceedsTheLimitAndIsTheSameInEnglish) {
  // A UCS of 0 makes the bearing 0, and 150000 drives it well past the limit of 40000 for tight
  // joints. An aperture of 0 leaves the square root at 1, the largest Ksp for its spacing.
  for (double ucs : {0.0, 500.0, 20000.0, 150000.0}) {
    for (double z : {0.0, 0.7, 4.0, 30.0}) {
      for (double s : {0.05, 0.3, 2.0}) {
        for (double g : {0.0, 0.001, 0.02}) {
          BasePointArgs a = rock_base(z, 40000.0);
          a.MATERIALPARAMS[2] = ucs;
          a.MATERIALPARAMS[4] = s;
          a.MATERIALPARAMS[5] = g;
          const BasePointResult si = base_without_text(a);
          EXPECT_LE(si.UNITBASERES, 40000.0);
          EXPECT_GE(si.UNITBASERES, 0.0);
          a.TEXTUNITSYSTEM = kTextEnglish;
          CalcText text;
          // The reference run asks for no text and this one does, so the equality covers writing
          // the text as well as changing its units.
          const BasePointResult en = base(a, &text);
          EXPECT_EQ(en.UNITBASERES, si.UNITBASERES);
          EXPECT_EQ(en.PLUGGEDBASEFORCE, si.PLUGGEDBASEFORCE);
        }
      }
    }
  }
}

// A spacing of 0 or less, or an aperture that makes 1 + 300 g / s zero or negative, has no
// coefficient: the toe bears nothing instead of the layer's limit.
TEST(DrivenRock, SpacingAndApertureWithoutACoefficientGiveNoBearing) {
  struct Case {
    double s, g;
  };
  // With s = 0.3, an aperture of -0.001 makes 1 + 300 g / s equal 0, and -0.002 makes it -1. The
  // NaN rows matter because NaN compares false with everything, so a plain test for s <= 0 would
  // let them through.
  const Case cases[] = {{0.0, 0.001}, {0.0, 0.0}, {-0.3, 0.001}, {0.3, -0.001}, {0.3, -0.002},
                        {kNaN, 0.001}, {0.3, kNaN}};
  for (const Case& c : cases) {
    // The limit is finite and positive, so an infinite Ksp that slipped through would show up as
    // 30000 instead of 0.
    BasePointArgs a = rock_base(10.0, 30000.0);
    a.MATERIALPARAMS[4] = c.s;
    a.MATERIALPARAMS[5] = c.g;
    CalcText text;
    const BasePointResult r = base(a, &text);
    EXPECT_EQ(r.UNITBASERES, 0.0) << c.s << " " << c.g;
    EXPECT_EQ(r.UNITBASERESANNULUS, 0.0);
    EXPECT_EQ(r.PLUGGEDBASEFORCE, 0.0);
    EXPECT_EQ(r.ANNULUSBASEFORCE, 0.0);
    // The text has to report the same zero as the result, not the limit.
    EXPECT_NE(text.view().find("min(fbc,fb-max) = 0.0000\r "), std::string_view::npos) << c.s << " " << c.g;
  }
  // A radicand just above 0 still has its (large) coefficient and meets the limit.
  BasePointArgs a = rock_base(10.0, 30000.0);
  // 1 - 300 x 0.000999 / 0.3 = 0.001, so Ksp = 3.6 / (10 sqrt 0.001), about 11.4, and fbc is about
  // 2.3 million kPa, far above the limit of 30000.
  a.MATERIALPARAMS[5] = -0.000999;
  EXPECT_EQ(base_without_text(a).UNITBASERES, 30000.0);
}

TEST(DrivenRockText, SiTexts) {
  ShaftPointArgs s;
  s.MODELNUMBER = 141;
  s.CALCDEPTH = 4.0;
  s.MATERIALPARAMS[3] = 250.0;
  // Lower than the entered 250, yet the expected text shows 250 and has no line for a limit.
  s.FSMAX = 100.0;
  CalcText text;
  double fs = 0.0;
  CALCULATEPOINTSKINFRICTIONULS(s, fs, &text);
  EXPECT_EQ(as_string(text), layout("General Rock for Driven Pile - Ultimate Shaft Resistance Calculation",
                                    {"Calculation Depth (m) = 4.0000", "Ultimate Shaft Resistance, fs (kPa) = 250.0000"}));

  // The same CalcText is used again, and the exact comparison below holds only if the call
  // replaces the shaft text instead of adding to it.
  base(rock_base(10.0, 30000.0), &text);
  EXPECT_EQ(as_string(text),
            layout("General Rock - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (m) = 10.0000", "UCS (kPa) = 20000.0000",
                    "Spacing of Discontinuities, s (m) = 0.3000", "Aperture of Discontinuities, g (m) = 0.0010",
                    "Depth Factor, d = 3.4000", "Empirical Coefficient, Ksp = 0.2546",
                    "Calculated End Bearing Resistance, fbc (kPa) = 51929.9220",
                    "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 30000.0000",
                    "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 30000.0000"}));
}

TEST(DrivenRockText, EnglishTexts) {
  ShaftPointArgs s;
  s.MODELNUMBER = 141;
  // 3.048 m is exactly 10 ft, so the converted depth prints as a round number.
  s.CALCDEPTH = 3.048;
  s.MATERIALPARAMS[3] = 1000.0 * kPsf;
  s.TEXTUNITSYSTEM = kTextEnglish;
  CalcText text;
  double fs = 0.0;
  CALCULATEPOINTSKINFRICTIONULS(s, fs, &text);
  EXPECT_EQ(as_string(text),
            layout("General Rock for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (ft) = 10.0000", "Ultimate Shaft Resistance, fs (lbf/ft^2) = 1000.0000"}));

  // z 10 ft on a 0.5 m pile: d = 1 + 0.4 x 3.048 / 0.5 = 3.44, cut to 3.4. s 1 ft, g 0.01 ft:
  // Ksp = (3 + 0.6096) / (10 sqrt(1 + 3)) = 0.18048; fbc = 3 x 1000 x 3.4 x 0.18048 = 1840.896 psf.
  BasePointArgs b = rock_base(3.048, 1.0e6 * kPsf);
  // UCS, spacing and aperture are round English values given in SI. Ksp and d depend only on
  // ratios of lengths, so they print the same in either system, while fbc is converted.
  b.MATERIALPARAMS[2] = 1000.0 * kPsf;
  b.MATERIALPARAMS[4] = 0.3048;
  b.MATERIALPARAMS[5] = 0.003048;
  b.TEXTUNITSYSTEM = kTextEnglish;
  base(b, &text);
  EXPECT_EQ(as_string(text),
            layout("General Rock - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (ft) = 10.0000", "UCS (lbf/ft^2) = 1000.0000",
                    "Spacing of Discontinuities, s (ft) = 1.0000", "Aperture of Discontinuities, g (ft) = 0.0100",
                    "Depth Factor, d = 3.4000", "Empirical Coefficient, Ksp = 0.1805",
                    "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 1840.8960",
                    "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 1000000.0000",
                    "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 1840.8960"}));
}

}  // namespace
}  // namespace capacity
