// Bored piles in sand and gravel: FHWA (221), Rollins (222, 223), beta methods (224, 225) and
// user-defined (226).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "capacity/cases_bored.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace bored_test;

// Checks the unit shaft and base resistance of bored-pile models 221 to 226, and the calculation
// text each one writes. Most cases go through run_shaft and run_base, which pass the model number
// to the point routines, so the choice of case is tested along with its formula; a few call the
// beta and base helpers directly. The tests move from beta alone to the limits on it, then to the
// base, and last to the full texts in SI and English units.
TEST(BoredSand, BetaOverDepth) {
  struct Case {
    std::int32_t model;
    double z, beta;
  };
  // At 16 m the square root is 4 and the 0.75 power is 8, so 0.52 and 0.8 can be checked by hand.
  // For 223 the exponent is -0.085 z: -0.85 at 10 m and -5.1 at 60 m, where exp(-5.1) = 0.0060967.
  const Case cases[] = {
      {221, 0.0, 1.5},
      {221, 16.0, 0.52},                // 1.5 - 0.245 x 4
      {221, 30.0, 0.158079734112343},   // 1.5 - 0.245 x 5.4772
      {222, 0.0, 2.0},
      {222, 16.0, 0.8},                 // 2.0 - 0.15 x 8
      {222, 30.0, 0.07720847121694696}, // 2.0 - 0.15 x 12.819
      {223, 0.0, 3.4},
      {223, 10.0, 1.4532107686256706},  // 3.4 x exp(-0.85)
      {223, 60.0, 3.4 * 0.006096746565515638},
  };
  // The 223 row at the surface gives 340 kPa, so this loop also shows that the 200 kPa cap of 221
  // does not apply to 223.
  for (const Case& c : cases) {
    // sigma'v = 100 kPa, no limit reached: fs = 100 beta.
    EXPECT_NEAR(run_shaft(shaft_args(c.model, c.z, 100.0, 1.0e6, 35.0)).fs, 100.0 * c.beta, 1e-9)
        << c.model << " " << c.z;
  }
  // The helpers called directly must return the beta that the routine used above.
  EXPECT_NEAR(fhwa_sand_beta(16.0), 0.52, 1e-12);
  EXPECT_NEAR(rollins_gravelly_sand_beta(16.0), 0.8, 1e-12);
  EXPECT_DOUBLE_EQ(rollins_gravel_beta(0.0), 3.4);
}

// The formulas of 221 and 222 turn negative below 37.48 m and 31.6 m; beta stops at 0 there, so a
// pile never gets a negative shaft resistance.
TEST(BoredSand, BetaOf221And222NeverGoesBelowZero) {
  struct Case {
    std::int32_t model;
    double z;
  };
  // The first depth of each model lies just past its zero: (1.5 / 0.245)^2 = 37.48 m for 221 and
  // (2.0 / 0.15)^(4/3) = 31.62 m for 222.
  const Case cases[] = {{221, 37.5}, {221, 40.0}, {221, 60.0}, {221, 200.0},
                        {222, 31.7}, {222, 40.0}, {222, 60.0}, {222, 200.0}};
  for (const Case& c : cases) {
    // The stress grows with depth, so even a small negative beta would show in fs: at 40 m an
    // unfloored -0.0495 x 400 kPa gives -19.8 kPa. fs-max would not stop it, being an upper limit
    // only.
    const ShaftRun r = run_shaft(shaft_args(c.model, c.z, 10.0 * c.z, 3000.0, 35.0));
    EXPECT_EQ(r.fs, 0.0) << c.model << " " << c.z;
    // Searching for the whole line, with its line breaks, also rejects "-0.0000", which the
    // comparison of fs with 0 would let through because -0.0 equals 0.0.
    EXPECT_NE(r.text.find("\r\nBeta = 0.0000\r\n"), std::string::npos) << c.model << " " << c.z;
  }
  EXPECT_EQ(fhwa_sand_beta(37.5), 0.0);
  // Just above the zero beta must still be positive, about 0.0017 here, so the floor may not set
  // in early.
  EXPECT_GT(fhwa_sand_beta(37.4), 0.0);
  EXPECT_GT(rollins_gravelly_sand_beta(31.6), 0.0);
  // The published bounds are absent: 1.5 at the surface, below 0.25 deep down.
  EXPECT_EQ(fhwa_sand_beta(0.0), 1.5);
  EXPECT_NEAR(fhwa_sand_beta(30.0), 0.158079734112343, 1e-12);
  // A depth above the top of the ground has no square root and gives nothing.
  EXPECT_EQ(fhwa_sand_beta(-1.0), 0.0);
  // A root of -1 would be NaN, and NaN equals nothing, so these two equalities also show that no
  // NaN comes out.
  EXPECT_EQ(rollins_gravelly_sand_beta(-1.0), 0.0);
}

// Two limits act in order on 221: first 200 kPa on beta x stress, then the layer's fs-max. Rows
// with fs-max below and above the calculated value show which of them governs.
TEST(BoredSand, ShaftLimits) {
  // The label names the row in a failure message, since several rows share a model number.
  struct Case {
    const char* what;
    ShaftPointArgs in;
    double fs;
  };
  // The material parameters change meaning with the model: P3 is K0 for 224, beta for 225 and the
  // entered fs for 226; P4 is K/K0 for 224. For example 0.52 x 150 = 78, 0.5 x 60 = 30 and 0.35 x
  // 60 = 21.
  const Case cases[] = {
      // 1.5 x 200 = 300 is capped at 200 before fs-max.
      {"221 cap", shaft_args(221, 0.0, 200.0, 3000.0, 35.0), 200.0},
      {"221 cap then fs-max", shaft_args(221, 0.0, 200.0, 150.0, 35.0), 150.0},
      {"221 below cap", shaft_args(221, 16.0, 150.0, 3000.0, 35.0), 78.0},
      {"223 fs-max", shaft_args(223, 0.0, 100.0, 120.0, 35.0), 120.0},
      // 224: 0.5 x 1 x tan 45 = 0.5.
      {"224", shaft_args(224, 5.0, 60.0, 3000.0, 45.0, 0.5, 1.0), 30.0},
      {"224 fs-max", shaft_args(224, 5.0, 60.0, 20.0, 45.0, 0.5, 1.0), 20.0},
      {"225", shaft_args(225, 5.0, 60.0, 3000.0, 35.0, 0.35), 21.0},
      {"225 fs-max", shaft_args(225, 5.0, 60.0, 10.0, 35.0, 0.35), 10.0},
      // An entered shaft is not limited.
      {"226", shaft_args(226, 7.0, 60.0, 50.0, 0.0, 90.0), 90.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(run_shaft(c.in).fs, c.fs, 1e-9) << c.what;
}

// The base resistance is a step function of the friction angle, shared by 221 to 225.
TEST(BoredSand, BaseFromTheFrictionAngle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double phi, fbc;
  };
  // The angles straddle each step, and an angle on the edge belongs to the lower step: 36 gives
  // 1530, 36.01 gives 3830. A NaN angle gives 0, not the top step.
  const Case cases[] = {{0.0, 0.0},      {30.0, 0.0},    {30.01, 1530.0}, {36.0, 1530.0}, {36.01, 3830.0},
                        {41.0, 3830.0},  {41.01, 4300.0}, {60.0, 4300.0},  {nan, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(bored_sand_base_resistance(c.phi), c.fbc) << c.phi;
    // With fb-max at 900000 the step value comes through unchanged; with 2000 only the 3830 and
    // 4300 steps are cut.
    for (std::int32_t model = 221; model <= 225; ++model) {
      EXPECT_EQ(run_base(base_args(model, 10.0, 900000.0, c.phi)).out.UNITBASERES, c.fbc) << model << " " << c.phi;
      // Each is then limited by fb-max.
      EXPECT_EQ(run_base(base_args(model, 10.0, 2000.0, c.phi)).out.UNITBASERES, std::min(c.fbc, 2000.0))
          << model << " " << c.phi;
    }
  }
  // 226: P4 up to fb-max.
  EXPECT_EQ(run_base(base_args(226, 7.0, 4000.0, 0.0, 90.0, 5000.0)).out.UNITBASERES, 4000.0);
  // The angle passed here is 0, which the steps would turn into 0 kPa, so getting 3000 shows that
  // 226 takes P4 instead.
  EXPECT_EQ(run_base(base_args(226, 7.0, 4000.0, 0.0, 90.0, 3000.0)).out.UNITBASERES, 3000.0);
}

// Builds the full expected field: title, a blank line with doubled carriage returns, then the
// lines, filled with blanks to kCalcTextLength. The caller joins the lines with CR LF and ends the
// last with CR and a blank. The fill matters because the texts are compared whole.
std::string beta_text(std::string_view title, std::string_view lines) {
  return padded(std::string(title) + "\r\r\n \r\r\n" + std::string(lines));
}

TEST(BoredSand, ShaftTextsInSi) {
  // The text is an owning string because beta_text returns a temporary, which a string_view would
  // outlive.
  struct Case {
    ShaftPointArgs in;
    std::string text;
  };
  // Where a limit acts, the printed figures need not multiply out: 1.5 x 200 is 300, but fsc reads
  // 200. For 223, fsc keeps 145.3211 and only the last line drops to 120.
  const Case cases[] = {
      {shaft_args(221, 16.0, 150.0, 3000.0, 35.0),
       beta_text("FHWA Sand for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 16.0000\r\n"
                 "Effective Vertical Stress (kPa) = 150.0000\r\n"
                 "Beta = 0.5200\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (kPa) = 78.0000\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 78.0000\r ")},
      // fsc shows the value after the 200 kPa cap.
      {shaft_args(221, 0.0, 200.0, 150.0, 35.0),
       beta_text("FHWA Sand for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 0.0000\r\n"
                 "Effective Vertical Stress (kPa) = 200.0000\r\n"
                 "Beta = 1.5000\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (kPa) = 200.0000\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 150.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 150.0000\r ")},
      // Below 37.48 m the text shows the floored beta.
      {shaft_args(221, 40.0, 400.0, 3000.0, 35.0),
       beta_text("FHWA Sand for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 40.0000\r\n"
                 "Effective Vertical Stress (kPa) = 400.0000\r\n"
                 "Beta = 0.0000\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (kPa) = 0.0000\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 0.0000\r ")},
      {shaft_args(222, 16.0, 100.0, 3000.0, 35.0),
       beta_text("Rollins Gravelly Sand for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 16.0000\r\n"
                 "Effective Vertical Stress (kPa) = 100.0000\r\n"
                 "Beta = 0.8000\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (kPa) = 80.0000\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 80.0000\r ")},
      {shaft_args(223, 10.0, 100.0, 120.0, 35.0),
       beta_text("Rollins Gravel for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 10.0000\r\n"
                 "Effective Vertical Stress (kPa) = 100.0000\r\n"
                 "Beta = 1.4532\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (kPa) = 145.3211\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 120.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 120.0000\r ")},
      {shaft_args(224, 5.0, 60.0, 3000.0, 45.0, 0.5, 1.0),
       beta_text("Rational Beta Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 5.0000\r\n"
                 "Effective Vertical Stress (kPa) = 60.0000\r\n"
                 "K0 = 0.5000\r\n"
                 "K/K0 = 1.0000\r\n"
                 "Beta = 0.5000\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (kPa) = 30.0000\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 30.0000\r ")},
      {shaft_args(225, 5.0, 60.0, 3000.0, 35.0, 0.35),
       beta_text("Beta Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 5.0000\r\n"
                 "Effective Vertical Stress (kPa) = 60.0000\r\n"
                 "Beta = 0.3500\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (kPa) = 21.0000\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 21.0000\r ")},
      {shaft_args(226, 7.0, 60.0, 50.0, 0.0, 90.0),
       beta_text("User-defined Sand for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (m) = 7.0000\r\n"
                 "Ultimate Shaft Resistance, fs (kPa) = 90.0000\r ")},
  };
  for (const Case& c : cases) EXPECT_EQ(run_shaft(c.in).text, c.text) << c.in.MODELNUMBER;
}

TEST(BoredSand, BaseTextsInSi) {
  // One block serves five models, as only the title differs. 38 degrees falls in the step above
  // 36, giving 3830, which fb-max cuts to 3000.
  const std::string lines =
      "Calculation Depth (m) = 12.0000\r\n"
      "Effective Friction Angle (deg) = 38.0000\r\n"
      "Calculated End Bearing Resistance, fbc (kPa) = 3830.0000\r\n"
      "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 3000.0000\r\n"
      "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 3000.0000\r ";
  struct Case {
    std::int32_t model;
    std::string_view title;
  };
  const Case cases[] = {
      {221, "FHWA Sand - Ultimate End Bearing Resistance (Bored Pile)"},
      {222, "Rollins Gravelly Sand - Ultimate End Bearing Resistance (Bored Pile)"},
      {223, "Rollins Gravel - Ultimate End Bearing Resistance (Bored Pile)"},
      {224, "Rational Beta Method - Ultimate End Bearing Resistance (Bored Pile)"},
      // The beta method's base, named as its shaft names it.
      {225, "Beta Method - Ultimate End Bearing Resistance (Bored Pile)"},
  };
  // P3 and P4 are filled in as well, yet must leave no trace in the base text, even for 224, whose
  // shaft text prints them as K0 and K/K0.
  for (const Case& c : cases)
    EXPECT_EQ(run_base(base_args(c.model, 12.0, 3000.0, 38.0, 0.4, 1.0)).text, beta_text(c.title, lines)) << c.model;

  // 226 lists no fb-max; fbc shows the entered value above the limit.
  EXPECT_EQ(run_base(base_args(226, 7.0, 4000.0, 0.0, 90.0, 5000.0)).text,
            beta_text("User-defined Sand - Ultimate End Bearing Resistance (Bored Pile)",
                      "Calculation Depth (m) = 7.0000\r\n"
                      "Calculated End Bearing Resistance, fbc (kPa) = 5000.0000\r\n"
                      "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 4000.0000\r "));
}

TEST(BoredSand, TextsInEnglish) {
  constexpr double psf = 0.04788025903135139;  // kPa
  // Arguments stay in metres and kPa whatever the text system. The inputs are whole English values
  // converted to SI, so the text must convert them back: 3.048 m to 10 ft and 1000 psf to
  // 1000.0000. Beta has no unit and stays 0.35.
  ShaftPointArgs s = shaft_args(225, 3.048, 1000.0 * psf, 3000.0 * psf, 35.0, 0.35);
  s.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run_shaft(s).text,
            beta_text("Beta Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                      "Calculation Depth (ft) = 10.0000\r\n"
                      "Effective Vertical Stress (lbf/ft^2) = 1000.0000\r\n"
                      "Beta = 0.3500\r\n"
                      "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 350.0000\r\n"
                      "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 3000.0000\r\n"
                      "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 350.0000\r "));

  // The angle stays in degrees; 1530 kPa = 31954.7143 lbf/ft^2.
  BasePointArgs b = base_args(221, 3.048, 100000.0 * psf, 33.0);
  // Only the text changes units. The 33 degrees select 1530 kPa as in SI, and fb-max, about 4788
  // kPa, lies above it, so fb equals fbc.
  b.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run_base(b).text,
            beta_text("FHWA Sand - Ultimate End Bearing Resistance (Bored Pile)",
                      "Calculation Depth (ft) = 10.0000\r\n"
                      "Effective Friction Angle (deg) = 33.0000\r\n"
                      "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 31954.7143\r\n"
                      "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 100000.0000\r\n"
                      "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 31954.7143\r "));
}

}  // namespace
}  // namespace capacity
