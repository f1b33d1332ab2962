// Driven clay, total-stress methods: 101 API soft clay, 102 API common clay, 103 USACE clay and
// the Nc = 9 base they share with 105.

#include <gtest/gtest.h>

#include <cmath>

#include "capacity/cases_driven_clay.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace clay_test;

// Pins the undrained clay shaft and base results of models 101, 102, 103 and the base of 105, both
// as numbers and as report text. Each case builds an argument struct from a model number, a
// strength and a layer limit, overrides single fields where needed, and passes it to run together
// with the calculation chosen for that model. Inputs are in SI throughout; the text unit system
// changes what is printed. The numeric tests set the limit either far above the formula's value,
// so the formula shows, or below it, so the limit shows.
TEST(DrivenClayApi, AlphaFollowsTheStrengthRatioOrTheStrength) {
  struct Case {
    std::int32_t model;
    double su, sigma_v, alpha;
  };
  // The 103 rows move sigma'v between 5, 50 and 500 kPa while alpha keeps following Su, so a
  // dependence on stress slipping into that method would show. The rows at 24 and 72 kPa sit on
  // the ends of the sloping branch: 1.25 - 24/96 = 1.0 and 1.25 - 72/96 = 0.5, so the three
  // branches meet without a jump.
  const Case cases[] = {
      // 101: psi = Su / max(sigma'v, 0.5).
      {101, 50.0, 50.0, 0.5},                  // psi = 1: both branches give 0.5
      {101, 25.0, 100.0, 1.0},                 // psi = 0.25: 0.5 x 0.25^-0.5 = 1
      {101, 10.0, 100.0, 1.0},                 // psi = 0.1: 1.58 before the cap of 1
      {101, 100.0, 25.0, 0.3535533905932738},  // psi = 4: 0.5 x 4^-0.25
      {101, 10.0, 0.0, 0.23643540225079396},   // surface: psi = 10 / 0.5 = 20, 0.5 x 20^-0.25
      {101, 10.0, 0.3, 0.23643540225079396},   // below the 0.5 kPa floor as well
      // 102 and 103: 1.0 to 24 kPa, 1.25 - Su/96 to 72 kPa, 0.5 above.
      {102, 24.0, 50.0, 1.0},
      {102, 48.0, 50.0, 0.75},
      {102, 72.0, 50.0, 0.5},
      {102, 10.0, 50.0, 1.0},
      {102, 200.0, 50.0, 0.5},
      {103, 24.0, 50.0, 1.0},
      {103, 48.0, 5.0, 0.75},
      {103, 72.0, 500.0, 0.5},
      {103, 10.0, 50.0, 1.0},
  };
  for (const Case& c : cases) {
    // The last argument is fs-max. At 1.0e6 kPa it is far above any alpha x Su in the table, so fs
    // equals the unlimited fsc and alpha can be checked through it: Su 48 with alpha 0.75 must
    // give 36 kPa.
    const ShaftRun r = run(shaft_case(c.model), shaft_args(c.model, c.su, c.sigma_v, 1.0e6));
    EXPECT_NEAR(r.fs, c.alpha * c.su, 1e-12) << c.model << " Su " << c.su;
  }
  // Su = 0: alpha is capped at 1 and fs = 0.
  EXPECT_EQ(run(api_soft_clay_shaft, shaft_args(101, 0.0, 50.0, 100.0)).fs, 0.0);
}

TEST(DrivenClayApi, TheLayerLimitsShaftAndBase) {
  // At sigma'v 400, model 101 has psi = 100/400 = 0.25 and so alpha 1 and fsc 100, while 102 and
  // 103 have fsc 50. Both exceed 40, and exact equality holds because the limit itself is
  // returned.
  for (std::int32_t model : {101, 102, 103}) {
    // Su 100 with alpha 0.5: fsc 50 above fs-max 40.
    EXPECT_EQ(run(shaft_case(model), shaft_args(model, 100.0, 400.0, 40.0)).fs, 40.0) << model;
  }
  for (std::int32_t model : {101, 102, 103, 105}) {
    // 9 x 100 = 900 above fb-max 500; the annulus value is the plugged one.
    BasePointArgs in = base_args(model, 100.0, 500.0);
    // Type 5 with end code 2 is the open-ended pipe, the section where an annulus value could
    // differ from the plugged one. These methods give both the same stress, and only the area
    // differs: 500 x 0.5 gross = 250 and 500 x 0.05 net = 25.
    in.SECTIONTYPE = 5;
    in.PIPEENDCODE = 2;
    in.GROSSAREA = 0.5;
    in.NETAREA = 0.05;
    const BaseRun r = run(base_case(model), in);
    EXPECT_EQ(r.out.UNITBASERES, 500.0) << model;
    EXPECT_EQ(r.out.UNITBASERESANNULUS, 500.0) << model;
    EXPECT_EQ(r.out.PLUGGEDBASEFORCE, 250.0) << model;
    EXPECT_EQ(r.out.ANNULUSBASEFORCE, 25.0) << model;
    // With the limit out of the way the full 9 x 100 = 900 must appear. Loading code 2 is set in
    // the same step to show that drained loading does not change Nc here, unlike in the cone base
    // of 104 and 106.
    in.FBMAX = 1.0e6;
    in.ENDBEARINGLOADING = 2;
    EXPECT_EQ(run(base_case(model), in).out.UNITBASERES, 900.0) << model;
  }
}

TEST(DrivenClayApi, ShaftTextsInSi) {
  struct Case {
    std::int32_t model;
    const char* title;
    const char* su_line;
  };
  const Case cases[] = {
      {101, "API Soft Clay (2010) - Driven Pile - Ultimate Shaft Resistance Calculation",
       "Undrained Shear Strength, Su (kPa) = 50.0000"},
      {102, "API COMM Clay - Driven Pile - Ultimate Shaft Resistance Calculation",
       "Undrained Shear Strength, Su (kPa) = 50.0000"},
      {103, "USACE Clay - Driven Pile - Ultimate Shaft Resistance Calculation",
       "Undrained Shear Strength (kPa) = 50.0000"},
  };
  for (const Case& c : cases) {
    // The limit of 20 lies below both 25 and 36.4583, so the last line has to print the limit
    // while the fsc line above it still prints the unlimited value. A text that reported the
    // limited value twice would fail.
    ShaftPointArgs in = shaft_args(c.model, 50.0, 50.0, 20.0);
    in.CALCDEPTH = 5.0;
    // 101: psi = 1, alpha 0.5, fsc 25; 102 and 103: alpha 1.25 - 50/96 = 0.7291(67), fsc 36.4583.
    const bool api = c.model == 101;
    // The whole text is compared, so line order, labels, units and the four decimals are all
    // fixed. Model 103 words its strength line without the symbol Su, which is why that line comes
    // from the table.
    EXPECT_EQ(run(shaft_case(c.model), in).text,
              layout(c.title, {"Calculation Depth (m) = 5.0000", c.su_line, "Effective Vertical Stress (kPa) = 50.0000",
                               api ? "Alpha = 0.5000" : "Alpha = 0.7292",
                               api ? "Calculated Ultimate Shaft Resistance, fsc (kPa) = Alpha * Su = 25.0000"
                                   : "Calculated Ultimate Shaft Resistance, fsc (kPa) = Alpha * Su = 36.4583",
                               "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 20.0000",
                               "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 20.0000"}))
        << c.model;
  }
}

TEST(DrivenClayApi, BaseTextsInSi) {
  struct Case {
    std::int32_t model;
    const char* title;
  };
  const Case cases[] = {
      {101, "API Clay - Ultimate End Bearing Resistance (Driven Pile)"},
      {102, "API Common Clay - Ultimate End Bearing Resistance (Driven Pile)"},
      {103, "USACE Clay - Ultimate End Bearing Resistance (Driven Pile)"},
      {105, "NGI Clay - Ultimate End Bearing Resistance (Driven Pile)"},
  };
  for (const Case& c : cases) {
    // The limit is far above 9 x 50 = 450, so fbc and fb print the same number. The four models
    // differ in the title alone.
    BasePointArgs in = base_args(c.model, 50.0, 900000.0);
    in.CALCDEPTH = 12.5;
    EXPECT_EQ(run(base_case(c.model), in).text,
              layout(c.title, {"Calculation Depth (m) = 12.5000", "Su (kPa) = 50.0000", "Nc = 9.0000",
                               "Calculated End Bearing Resistance, fbc (kPa) = 450.0000",
                               "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000",
                               "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 450.0000"}))
        << c.model;
  }
}

TEST(DrivenClayApi, EnglishTextsConvertLengthsAndStressesOnly) {
  // 10 ft, Su 1000 psf, sigma'v 2000 psf: psi 0.5, alpha 0.5 x 0.5^-0.5 = 0.70711, fsc 707.1068 psf.
  ShaftPointArgs s = shaft_args(101, 1000.0 * kPsf, 2000.0 * kPsf, 10000.0 * kPsf);
  // Depth and stresses are handed over in metres and kPa even for an English report. The round
  // numbers expected in the text therefore prove the conversion back, and Alpha must come out
  // unconverted.
  s.CALCDEPTH = 10.0 * kFt;
  s.TEXTUNITSYSTEM = kTextEnglish;
  const ShaftRun shaft = run(api_soft_clay_shaft, s);
  EXPECT_EQ(shaft.text,
            layout("API Soft Clay (2010) - Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (ft) = 10.0000", "Undrained Shear Strength, Su (lbf/ft^2) = 1000.0000",
                    "Effective Vertical Stress (lbf/ft^2) = 2000.0000", "Alpha = 0.7071",
                    "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = Alpha * Su = 707.1068",
                    "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 10000.0000",
                    "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 707.1068"}));

  // The shared base function is called directly here, and it takes its title from the model number
  // in the arguments. Nc stays 9.0000 in English units, giving 9 x 1000 = 9000 psf.
  BasePointArgs b = base_args(102, 1000.0 * kPsf, 100000.0 * kPsf);
  b.CALCDEPTH = 20.0 * kFt;
  b.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run(clay_nc9_base, b).text,
            layout("API Common Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (ft) = 20.0000", "Su (lbf/ft^2) = 1000.0000", "Nc = 9.0000",
                    "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 9000.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 100000.0000",
                    "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 9000.0000"}));
}

}  // namespace
}  // namespace capacity
