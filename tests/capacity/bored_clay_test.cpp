// Bored piles in clay: FHWA (201), alpha (202) and user-defined (203).

#include <gtest/gtest.h>

#include "capacity/cases_bored.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace bored_test;

// Checks the three clay models for bored piles, 201, 202 and 203, against worked numbers in kPa
// and against complete report texts. shaft_args and base_args build a full input record; run_shaft
// and run_base evaluate it and hand back the resistance together with its text. Model 201 derives
// alpha and Nc itself, 202 reads them from P3 and P4, and 203 reads the shaft and base resistances
// themselves from those two slots. The 201 factor functions are called directly and again through
// a whole run, so a wrong formula can be told from wrong wiring.
TEST(FhwaClay, AlphaFollowsTheStrengthRatioWithTheSlopeUpToThree) {
  struct Case {
    double su, alpha;
  };
  const Case cases[] = {
      {0.0, 0.55},
      {151.95, 0.55},               // x = 1.5
      {202.6, 0.5},                 // x = 2: 0.7 - 0.2
      {250.0, 0.4532082922013819},  // 0.7 - 0.1 x 250 / 101.3
      {303.9, 0.4},                 // x = 3.0, the end of the slope
      {500.0, 0.4},
  };
  // With x = su / 101.3 the rows cover both flat parts, both bends and the slope between them. The
  // largest product is 0.4 x 500 = 200 kPa, so the limit of 1.0e6 never cuts and fs must equal
  // alpha x su.
  for (const Case& c : cases) {
    EXPECT_NEAR(fhwa_clay_alpha(c.su), c.alpha, 1e-12) << c.su;
    const ShaftRun r = run_shaft(shaft_args(201, 1.0, 0.0, 1.0e6, c.su));
    EXPECT_NEAR(r.fs, c.alpha * c.su, 1e-9) << c.su;
  }
  // x = 2: fsc = 0.5 x 2 Pa = Pa.
  EXPECT_NEAR(run_shaft(shaft_args(201, 1.0, 0.0, 1.0e6, 202.6)).fs, 101.3, 1e-9);
}

TEST(FhwaClay, NcGrowsWithTheToeDepthUpToNine) {
  struct Case {
    double z, d, nc;
  };
  // Nc = 6 x (1 + 0.2 z / d), cut at 9. For z = 1 and d = 2 that is 6 x 1.1 = 6.6; the cut is
  // reached at z / d = 2.5, which three rows hit with different diameters to show that only the
  // ratio counts.
  const Case cases[] = {{0.0, 1.0, 6.0}, {1.0, 2.0, 6.6}, {2.0, 1.0, 8.4},   {2.5, 1.0, 9.0},
                        {1.25, 0.5, 9.0}, {5.0, 2.0, 9.0}, {100.0, 1.0, 9.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(fhwa_clay_nc(c.z, c.d), c.nc, 1e-12) << c.z << " " << c.d;
    BasePointArgs in = base_args(201, c.z, 1.0e6, 100.0);
    // base_args takes no diameter, so it is set afterwards; without this line the rows with d
    // other than 1 would be judged on the wrong ratio.
    in.SECTIONDIAMETER = c.d;
    EXPECT_NEAR(run_base(in).out.UNITBASERES, 100.0 * c.nc, 1e-9) << c.z;
  }
}

TEST(BoredClay, LimitsApplyToComputedValuesAndNotToAnEnteredShaft) {
  struct Case {
    const char* what;
    std::int32_t model;
    // p3 and p4 change meaning with the model: alpha and Nc for 202, entered fs and fb for 203.
    // 201 does not use them and gets 0.
    double su, p3, p4, fs_max, fb_max;
    double fs, fb;
  };
  const Case cases[] = {
      // 201 at x = 2: fsc = 101.3; a limit of exactly fsc keeps it.
      {"201 fsc at the limit", 201, 202.6, 0, 0, 0.5 * 202.6, 1e6, 0.5 * 202.6, 202.6 * 9.0},
      {"201 fsc above", 201, 202.6, 0, 0, 80.0, 1000.0, 80.0, 1000.0},
      {"202", 202, 80.0, 0.6, 9.0, 3000.0, 500.0, 48.0, 500.0},
      {"202 below the limits", 202, 80.0, 0.6, 9.0, 50.0, 800.0, 48.0, 720.0},
      // 203: the shaft is P3 whatever the limit; the base P4 up to fb-max.
      {"203 above both", 203, 0.0, 150.0, 2500.0, 100.0, 2000.0, 150.0, 2000.0},
      {"203 below both", 203, 0.0, 60.0, 1500.0, 100.0, 2000.0, 60.0, 1500.0},
  };
  for (const Case& c : cases) {
    // shaft_args takes the effective stress between the depth and the limit, while base_args goes
    // straight from depth to limit. All are plain numbers, so a misplaced one still compiles. At 4
    // m Nc of 201 is already cut: 6 + 4.8 = 10.8 becomes 9.
    EXPECT_NEAR(run_shaft(shaft_args(c.model, 4.0, 50.0, c.fs_max, c.su, c.p3, c.p4)).fs, c.fs, 1e-9) << c.what;
    const BaseRun b = run_base(base_args(c.model, 4.0, c.fb_max, c.su, c.p3, c.p4));
    EXPECT_NEAR(b.out.UNITBASERES, c.fb, 1e-9) << c.what;
  }
}

TEST(BoredClay, TextsInSi) {
  struct Case {
    ShaftPointArgs in;
    std::string text;
  };
  // The texts are compared character by character, including the odd line ends after the title and
  // the closing "\r " in place of "\r\n". Numbers are rounded only for printing: alpha shows as
  // 0.4532, but fsc is 113.3021 from the unrounded factor, where 0.4532 x 250 would print
  // 113.3000.
  const Case shafts[] = {
      {shaft_args(201, 5.0, 40.0, 100.0, 250.0),
       "FHWA Clay for Bored Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
       "Calculation Depth (m) = 5.0000\r\n"
       "Undrained Shear Strength (kPa) = 250.0000\r\n"
       "Alpha = 0.4532\r\n"
       "Calculated Ultimate Shaft Resistance, fsc (kPa) = 113.3021\r\n"
       "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 100.0000\r\n"
       "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 100.0000\r "},
      {shaft_args(202, 3.0, 40.0, 3000.0, 80.0, 0.6),
       "Alpha Clay Method for Bored Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
       "Calculation Depth (m) = 3.0000\r\n"
       "Undrained Shear Strength (kPa) = 80.0000\r\n"
       "Alpha = 0.6000\r\n"
       "Calculated Ultimate Shaft Resistance, fsc (kPa) = 48.0000\r\n"
       "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
       "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 48.0000\r "},
      {shaft_args(203, 4.0, 40.0, 100.0, 0.0, 150.0),
       "User-defined Clay for Bored Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
       "Calculation Depth (m) = 4.0000\r\n"
       "Ultimate Shaft Resistance, fs (kPa) = 150.0000\r "},
  };
  // Texts come back at a fixed length, so the expected one is filled up by padded before the
  // comparison.
  for (const Case& c : shafts) EXPECT_EQ(run_shaft(c.in).text, padded(c.text)) << c.in.MODELNUMBER;

  struct BaseCase {
    BasePointArgs in;
    std::string text;
  };
  // The 202 row passes alpha 0.6 in P3 only to keep Nc in the P4 slot; the base text does not show
  // it.
  const BaseCase bases[] = {
      {base_args(201, 2.0, 900000.0, 100.0),
       "FHWA Clay - Ultimate End Bearing Resistance (Bored Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 2.0000\r\n"
       "Su (kPa) = 100.0000\r\n"
       "Nc = 8.4000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 840.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 840.0000\r "},
      {base_args(202, 3.0, 500.0, 80.0, 0.6, 9.0),
       "Alpha Clay - Ultimate End Bearing Resistance (Bored Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 3.0000\r\n"
       "Su (kPa) = 80.0000\r\n"
       "Nc = 9.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 720.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 500.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 500.0000\r "},
      // No fb-max line; fbc shows the entered value above the limit.
      {base_args(203, 4.0, 2000.0, 0.0, 150.0, 2500.0),
       "User-defined Clay - Ultimate End Bearing Resistance (Bored Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 4.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 2500.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 2000.0000\r "},
  };
  for (const BaseCase& c : bases) EXPECT_EQ(run_base(c.in).text, padded(c.text)) << c.in.MODELNUMBER;
}

TEST(BoredClay, TextsInEnglishConvertLengthsAndStressesOnly) {
  constexpr double psf = 0.04788025903135139;  // kPa
  // 10 ft; su 2000 lbf/ft^2 (x = 0.945, alpha 0.55); fs-max 3000 lbf/ft^2.
  ShaftPointArgs s = shaft_args(201, 3.048, 0.0, 3000.0 * psf, 2000.0 * psf);
  // Inputs stay in metres and kPa; this field affects the text alone. If alpha were taken from the
  // printed 2000 instead of 95.76 kPa, x would be far past 3 and alpha would read 0.4000 instead
  // of 0.5500.
  s.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run_shaft(s).text,
            padded("FHWA Clay for Bored Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                   "Calculation Depth (ft) = 10.0000\r\n"
                   "Undrained Shear Strength (lbf/ft^2) = 2000.0000\r\n"
                   "Alpha = 0.5500\r\n"
                   "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 1100.0000\r\n"
                   "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 3000.0000\r\n"
                   "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 1100.0000\r "));

  // 10 ft below the top under a 1 m pile: Nc = 6 + 1.2 x 3.048 > 9.
  BasePointArgs b = base_args(201, 3.048, 100000.0 * psf, 1000.0 * psf);
  // Nc carries no unit and must print as it is, while depth, su, fbc and both limits are
  // converted: 9 x 1000 = 9000 lbf/ft^2.
  b.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run_base(b).text,
            padded("FHWA Clay - Ultimate End Bearing Resistance (Bored Pile)\r\r\n \r\r\n"
                   "Calculation Depth (ft) = 10.0000\r\n"
                   "Su (lbf/ft^2) = 1000.0000\r\n"
                   "Nc = 9.0000\r\n"
                   "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 9000.0000\r\n"
                   "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 100000.0000\r\n"
                   "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 9000.0000\r "));
}

}  // namespace
}  // namespace capacity
