// Driven clay with the user's factors (107 alpha clay) or resistances (108 user clay).

#include <gtest/gtest.h>

#include "capacity/cases_driven_clay.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace clay_test;

// Checks the two clay models whose result comes almost directly from the entered parameters, first
// as numbers and then as calculation texts. For 107 the shaft is P3 x P2 and the base P4 x P2,
// each cut to its limit; for 108 the shaft is P3 and the base P4. The limit treats 108 unevenly:
// its base is cut to fb-max, its shaft is not cut to fs-max. The value tests go through the case
// looked up by model number, the text tests call the case functions directly.
TEST(AlphaUserClay, ShaftValues) {
  struct Case {
    const char* what;
    std::int32_t model;
    // p2 is Su and p3 alpha for 107; for 108 p3 is the resistance itself and p2 stays 0.
    double p2, p3, sigma_v, fs_max, fs;
  };
  // 40 x 0.6 = 24 stays below the limit, 400 x 0.6 = 240 is cut to 100. The limit is an upper one
  // only, so a negative alpha gives 40 x -0.5 = -20 and is not raised to 0.
  const Case cases[] = {
      {"alpha x Su", 107, 40.0, 0.6, 80.0, 100.0, 24.0},
      {"above fs-max", 107, 400.0, 0.6, 80.0, 100.0, 100.0},
      {"surface: sigma'v only shown", 107, 40.0, 0.6, 0.0, 100.0, 24.0},
      {"negative alpha passes", 107, 40.0, -0.5, 80.0, 100.0, -20.0},
      {"user fs", 108, 0.0, 35.0, 80.0, 100.0, 35.0},
      {"user fs above fs-max: no limit", 108, 0.0, 350.0, 80.0, 100.0, 350.0},
  };
  for (const Case& c : cases) {
    ShaftPointArgs in = shaft_args(c.model, c.p2, c.sigma_v, c.fs_max);
    // shaft_args takes no P3, so it has to be set before the run.
    in.MATERIALPARAMS[3] = c.p3;
    EXPECT_EQ(run(shaft_case(c.model), in).fs, c.fs) << c.what;
  }
}

TEST(AlphaUserClay, BaseValues) {
  struct Case {
    const char* what;
    std::int32_t model;
    // p4 is Nc for 107 and the entered end bearing for 108.
    double p2, p4, fb_max, fb;
  };
  const Case cases[] = {
      {"Nc x Su", 107, 40.0, 9.0, 1000.0, 360.0},
      {"above fb-max", 107, 400.0, 9.0, 1000.0, 1000.0},
      {"user fb", 108, 0.0, 800.0, 1000.0, 800.0},
      {"user fb above fb-max", 108, 0.0, 1800.0, 1000.0, 1000.0},
  };
  for (const Case& c : cases) {
    // The unit value must not depend on the section, so each row runs for three section types with
    // one expected fb.
    for (std::int32_t type : {1, 4, 5}) {
      BasePointArgs in = base_args(c.model, c.p2, c.fb_max);
      in.MATERIALPARAMS[4] = c.p4;
      in.SECTIONTYPE = type;
      // Only type 5 is given end code 2; the others keep 1.
      in.PIPEENDCODE = type == 5 ? 2 : 1;
      // The areas are set by hand and do not belong to a real section. Being different, they show
      // which area each force uses: an fb of 360 gives 0.5 x 360 = 180 for the plugged force and
      // 0.1 x 360 = 36 for the annulus.
      in.GROSSAREA = 0.5;
      in.NETAREA = 0.1;
      const BaseRun r = run(base_case(c.model), in);
      EXPECT_EQ(r.out.UNITBASERES, c.fb) << c.what;
      EXPECT_EQ(r.out.UNITBASERESANNULUS, c.fb) << c.what;
      EXPECT_EQ(r.out.PLUGGEDBASEFORCE, 0.5 * c.fb) << c.what;
      EXPECT_EQ(r.out.ANNULUSBASEFORCE, 0.1 * c.fb) << c.what;
    }
  }
}

TEST(AlphaUserClay, TextsInSi) {
  // Su 400 makes fsc = 240 exceed fs-max, so the text has to show the calculated value, the limit
  // and the limited result as three different steps.
  ShaftPointArgs a = shaft_args(107, 400.0, 80.0, 100.0);
  a.MATERIALPARAMS[3] = 0.6;
  a.CALCDEPTH = 3.0;
  EXPECT_EQ(run(alpha_clay_shaft, a).text,
            layout("Alpha Clay Method - Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 3.0000", "Undrained Shear Strength (kPa) = 400.0000",
                    "Effective Vertical Stress (kPa) = 80.0000", "Alpha = 0.6000",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = 240.0000",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 100.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 100.0000"}));

  // 350 lies above the limit of 100 and is still printed as fs; the text has no fs-max line, in
  // step with the value.
  ShaftPointArgs u = shaft_args(108, 0.0, 80.0, 100.0);
  u.MATERIALPARAMS[3] = 350.0;
  u.CALCDEPTH = 3.0;
  EXPECT_EQ(run(user_clay_shaft, u).text,
            layout("User Clay for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 3.0000", "Ultimate Shaft Resistance, fs (kPa) = 350.0000"}));

  BasePointArgs ab = base_args(107, 40.0, 1000.0);
  ab.MATERIALPARAMS[4] = 9.0;
  ab.CALCDEPTH = 11.0;
  EXPECT_EQ(run(alpha_clay_base, ab).text,
            layout("Alpha Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (m) = 11.0000", "Su (kPa) = 40.0000", "Nc = 9.0000",
                    "Calculated End Bearing Resistance, fbc (kPa) = 360.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 1000.0000",
                    "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 360.0000"}));

  // 1800 is cut to 1000. The final line names fb-max, but this text has no separate line that
  // prints the limit.
  BasePointArgs ub = base_args(108, 0.0, 1000.0);
  ub.MATERIALPARAMS[4] = 1800.0;
  ub.CALCDEPTH = 11.0;
  EXPECT_EQ(run(user_clay_base, ub).text,
            layout("User-defined Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (m) = 11.0000", "Calculated End Bearing Resistance, fbc (kPa) = 1800.0000",
                    "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 1000.0000"}));
}

// The inputs are round English values converted to SI, because the routines take SI whatever the
// text units are. The text must convert them back to the same round figures at four decimals: 1000
// x 0.75 = 750 lbf/ft^2.
TEST(AlphaUserClay, EnglishTexts) {
  ShaftPointArgs a = shaft_args(107, 1000.0 * kPsf, 500.0 * kPsf, 5000.0 * kPsf);
  a.MATERIALPARAMS[3] = 0.75;
  a.CALCDEPTH = 15.0 * kFt;
  a.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run(alpha_clay_shaft, a).text,
            layout("Alpha Clay Method - Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (ft) = 15.0000", "Undrained Shear Strength (lbf/ft^2) = 1000.0000",
                    "Effective Vertical Stress (lbf/ft^2) = 500.0000", "Alpha = 0.7500",
                    "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 750.0000",
                    "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 5000.0000",
                    "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 750.0000"}));

  // The limit of 30000 lbf/ft^2 is above the entered 20000, so the calculated and final lines
  // agree here, unlike in the SI case.
  BasePointArgs ub = base_args(108, 0.0, 30000.0 * kPsf);
  ub.MATERIALPARAMS[4] = 20000.0 * kPsf;
  ub.CALCDEPTH = 40.0 * kFt;
  ub.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run(user_clay_base, ub).text,
            layout("User-defined Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (ft) = 40.0000",
                    "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 20000.0000",
                    "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 20000.0000"}));
}

}  // namespace
}  // namespace capacity
