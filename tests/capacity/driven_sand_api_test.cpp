// Driven piles in sand, 121 API, 122 API RP2GEO and 123 USACE: the values, the limits and the
// calculation texts.

#include <gtest/gtest.h>

#include <string>

#include "method_case_support.h"

namespace capacity {
namespace {

using method_test::base;
using method_test::padded;
using method_test::params;
using method_test::shaft;

// Checks three sand models for driven piles through the shared shaft and base helpers, comparing
// unit values, forces and the full calculation text with written-out results. The two builders
// below give one 0.6 m circular pile, and each table row supplies the model, parameters, stresses
// and limit. All three models multiply an effective stress by a factor and then cut the product.
// 121 and 122 apply the limits P5 (shaft) and P6 (base) as well as the user's maximum; 123 has
// neither and instead holds the stress to its value at the critical depth. Text units must not
// change the numbers.
ShaftPointArgs api_shaft_args(std::int32_t model, double z, MaterialParams p, double sigma_v, double sigma_c,
                          double fs_max) {
  ShaftPointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = z;
  in.SECTIONDIAMETER = 0.6;
  in.SECTIONTYPE = 1;
  // Half the diameter, and an area ratio of 1 on the next line, as for a solid section.
  in.EQUIVRADIUS = 0.3;
  in.AREARATIO = 1.0;
  in.MATERIALPARAMS = p;
  in.EFFSTRESS = sigma_v;
  in.CRITDEPTHSTRESS = sigma_c;
  in.FSMAX = fs_max;
  return in;
}

BasePointArgs api_base_args(std::int32_t model, double z, MaterialParams p, double sigma_v, double sigma_c,
                        double fb_max) {
  BasePointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = z;
  in.SECTIONDIAMETER = 0.6;
  in.SECTIONTYPE = 1;
  // pi x 0.3^2. Net equals gross for the solid pile; the base value test replaces the net area to
  // tell the two apart.
  in.GROSSAREA = 0.28274333882308139;
  in.NETAREA = 0.28274333882308139;
  in.MATERIALPARAMS = p;
  in.EFFSTRESS = sigma_v;
  in.CRITDEPTHSTRESS = sigma_c;
  in.FBMAX = fb_max;
  return in;
}

TEST(ApiSand, ShaftValuesAndLimits) {
  // tan 30 deg = 0.5773502691896257; tan(0.75 x 36 deg) = tan 27 deg = 0.5095254494944288.
  struct Case {
    const char* what;
    std::int32_t model;
    MaterialParams p;  // P2 angle, P3 K or beta, P5 limit
    // sigma_c is the stress at the critical depth, which only 123 uses. The rows for 121 and 122
    // pass 0 and still get a resistance, which shows that they do not cut the stress to it.
    double sigma_v, sigma_c, fs_max, fs;
  };
  // 121 has beta = K tan(angle): 0.8 x 0.57735 x 50 = 23.094. 122 takes beta directly from P3:
  // 0.37 x 200 = 74, which P5 = 67 cuts and P5 = 100 does not; an angle of 89 degrees changes
  // nothing. 123 uses the smaller of the two stresses: 0.50953 x min(120, 90) = 45.857, and
  // 0.50953 x 60 = 30.572 above the critical depth.
  const Case cases[] = {
      {"121: K tan(delta) sigma'v below P5", 121, params({20, 30, 0.8, 40, 67}), 50, 0, 3000, 23.09401076758503},
      {"121: then limited by fs-max", 121, params({20, 30, 0.8, 40, 67}), 50, 0, 20, 20},
      {"121: P5 governs", 121, params({20, 30, 0.8, 40, 10}), 50, 0, 3000, 10},
      {"121: no stress at the surface", 121, params({20, 30, 0.8, 40, 67}), 0, 0, 3000, 0},
      {"122: beta sigma'v = 74 above P5", 122, params({20, 25, 0.37, 50, 67}), 200, 0, 3000, 67},
      {"122: beta sigma'v = 74 below P5", 122, params({20, 25, 0.37, 50, 100}), 200, 0, 3000, 74},
      {"122: the angle is shown only", 122, params({20, 89, 0.37, 50, 100}), 200, 0, 3000, 74},
      {"123: below the critical depth", 123, params({20, 36}), 120, 90, 3000, 45.85729045449859},
      {"123: above the critical depth", 123, params({20, 36}), 60, 90, 3000, 30.571526969665726},
      {"123: limited by fs-max", 123, params({20, 36}), 120, 90, 40, 40},
      {"123: no stress", 123, params({20, 36}), 0, 90, 3000, 0},
  };
  for (const Case& c : cases) {
    // The depth is 5 in each row and does not enter the expected values; they follow from the
    // stresses passed in, even where the stress is 0.
    EXPECT_NEAR(shaft(api_shaft_args(c.model, 5, c.p, c.sigma_v, c.sigma_c, c.fs_max)), c.fs, 1e-12) << c.what;
  }
}

TEST(ApiSand, BaseValuesLimitsAndAreas) {
  struct Case {
    const char* what;
    std::int32_t model;
    MaterialParams p;  // P4 Nq, P6 limit
    // fb is the smallest of Nq x stress and the limits that apply to the model.
    double sigma_v, sigma_c, fb_max, fb;
  };
  // 121 with 300 kPa gives 40 x 300 = 12000, which P6 cuts to 9600 and a maximum of 5000 cuts
  // further. 122 gives 50 x 250 = 12500, and its two rows swap which limit is smaller. 123 gives
  // 40 x min(120, 90) = 3600; its last row sets P6 to 1, so the result would drop to 1 if that
  // parameter were read.
  const Case cases[] = {
      {"121: Nq sigma'v", 121, params({20, 30, 0, 40, 0, 9600}), 100, 0, 900000, 4000},
      {"121: P6 below fb-max governs", 121, params({20, 30, 0, 40, 0, 9600}), 300, 0, 900000, 9600},
      {"121: fb-max below P6 governs", 121, params({20, 30, 0, 40, 0, 9600}), 300, 0, 5000, 5000},
      {"122: fb-max the smallest", 122, params({20, 25, 0, 50, 0, 12000}), 250, 0, 11000, 11000},
      {"122: P6 the smallest", 122, params({20, 25, 0, 50, 0, 10000}), 250, 0, 11000, 10000},
      {"122: no stress", 122, params({20, 25, 0, 50, 0, 10000}), 0, 0, 11000, 0},
      {"123: the critical-depth stress", 123, params({20, 36, 0, 40}), 120, 90, 900000, 3600},
      {"123: the stress at the toe", 123, params({20, 36, 0, 40}), 60, 90, 900000, 2400},
      {"123: fb-max; P6 is not read", 123, params({20, 36, 0, 40, 0, 1}), 120, 90, 3000, 3000},
  };
  for (const Case& c : cases) {
    // An open-ended pipe: the same unit value on the gross and on the net area.
    BasePointArgs in = api_base_args(c.model, 5, c.p, c.sigma_v, c.sigma_c, c.fb_max);
    in.SECTIONTYPE = 5;
    in.SECTIONDIM2 = 0.576;
    in.PIPEENDCODE = 2;
    // pi / 4 x (0.6^2 - 0.576^2) = 0.022167 m2, the steel ring. It is less than a tenth of the
    // gross area, so a force that used the wrong area would stand out.
    in.NETAREA = 0.022167078763617;
    const BasePointResult out = base(in);
    EXPECT_NEAR(out.UNITBASERES, c.fb, 1e-9) << c.what;
    // Exact equality: these models make no difference between plug and annulus in the unit value,
    // only in the area it is multiplied by.
    EXPECT_EQ(out.UNITBASERESANNULUS, out.UNITBASERES) << c.what;
    EXPECT_EQ(out.PLUGGEDBASEFORCE, in.GROSSAREA * out.UNITBASERES) << c.what;
    EXPECT_EQ(out.ANNULUSBASEFORCE, in.NETAREA * out.UNITBASERES) << c.what;
  }
}

// The texts are compared character by character, including the doubled carriage returns around the
// blank line after the title and the closing carriage return and space that end the last line.
TEST(ApiSand, ShaftTextsSi) {
  struct Case {
    ShaftPointArgs in;
    std::string text;
  };
  // The fsc line already includes the limit P5: in the 122 case beta x sigma'v is 74, but fsc
  // prints as 67 and is then cut to 60 by fs-max. Beta for 121 is the product K tan(angle), 0.8 x
  // 0.57735 = 0.4619. Only the 123 text has a line for the stress at the critical depth, where the
  // others print the API limit.
  const Case cases[] = {
      {api_shaft_args(121, 5, params({20, 30, 0.8, 40, 67}), 50, 0, 3000),
       "API Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
       "Calculation Depth (m) = 5.0000\r\n"
       "Effective Friction Angle, Phi (deg) = 30.0000\r\n"
       "Effective Vertical Stress (kPa) = 50.0000\r\n"
       "Beta = 0.4619\r\n"
       "API Limit for Ultimate Shaft Resistance (kPa) = 67.0000\r\n"
       "Calculated Ultimate Shaft Resistance, fsc (kPa) = 23.0940\r\n"
       "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
       "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 23.0940\r "},
      {api_shaft_args(122, 12, params({20, 25, 0.37, 50, 67}), 200, 0, 60),
       "API RP2GEO Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
       "Calculation Depth (m) = 12.0000\r\n"
       "Effective Friction Angle, Phi (deg) = 25.0000\r\n"
       "Effective Vertical Stress (kPa) = 200.0000\r\n"
       "Beta = 0.3700\r\n"
       "API Limit for Ultimate Shaft Resistance (kPa) = 67.0000\r\n"
       "Calculated Ultimate Shaft Resistance, fsc (kPa) = 67.0000\r\n"
       "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 60.0000\r\n"
       "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 60.0000\r "},
      {api_shaft_args(123, 20, params({20, 36}), 120, 90, 3000),
       "USACE Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
       "Calculation Depth (m) = 20.0000\r\n"
       "Effective Friction Angle, Phi (deg) = 36.0000\r\n"
       "Effective Vertical Stress (kPa) = 120.0000\r\n"
       "Beta = 0.5095\r\n"
       "Effective Vertical Stress at Critical Depth (kPa) = 90.0000\r\n"
       "Calculated Ultimate Shaft Resistance, fsc (kPa) = 45.8573\r\n"
       "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
       "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 45.8573\r "},
  };
  for (const Case& c : cases) {
    std::string text;
    shaft(c.in, &text);
    // padded brings the expected text into the form the helper returns, so the table can hold the
    // visible part alone.
    EXPECT_EQ(text, padded(c.text)) << c.in.MODELNUMBER;
  }
}

TEST(ApiSand, BaseTextsSi) {
  struct Case {
    BasePointArgs in;
    std::string text;
  };
  // Unlike the shaft, fbc is printed before any limit: 122 shows 12500 with P6 = 12000 and fb-max
  // = 11000 listed after it. In the 123 case fbc = 3600 is 40 x 90, from the stress at the
  // critical depth, and not 40 times the 120 printed as the stress at the toe. The wording of the
  // limit lines differs between 121 and 122 and has to be kept as it is.
  const Case cases[] = {
      {api_base_args(121, 5, params({20, 30, 0, 40, 0, 9600}), 100, 0, 900000),
       "API WSD Sand (2002) - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 5.0000\r\n"
       "API Friction Angle (deg) = 30.0000\r\n"
       "Effective Vertical Stress at Pile Toe (kPa) = 100.0000\r\n"
       "Nq = 40.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 4000.0000\r\n"
       "API Limiting Unit End Bearing fb (kPa) = 9600.0000\r\n"
       "User-defined Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 4000.0000\r "},
      {api_base_args(122, 12, params({20, 25, 0, 50, 0, 12000}), 250, 0, 11000),
       "API RP2GEO Sand (2014) - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 12.0000\r\n"
       "API Friction Angle (deg) = 25.0000\r\n"
       "Effective Vertical Stress at Pile Toe (kPa) = 250.0000\r\n"
       "Nq = 50.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 12500.0000\r\n"
       "API Limiting Unit End Bearing, fb-API (kPa) = 12000.0000\r\n"
       "User-defined Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 11000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max,fb-API) = 11000.0000\r "},
      {api_base_args(123, 20, params({20, 36, 0, 40}), 120, 90, 3000),
       "USACE Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 20.0000\r\n"
       "Effective Vertical Stress at Pile Toe (kPa) = 120.0000\r\n"
       "Nq = 40.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 3600.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 3000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 3000.0000\r "},
  };
  for (const Case& c : cases) {
    std::string text;
    base(c.in, &text);
    EXPECT_EQ(text, padded(c.text)) << c.in.MODELNUMBER;
  }
}

TEST(ApiSand, EnglishTextsConvertLengthsAndStressesOnly) {
  // 5 m = 16.4042 ft; 50, 67, 23.0940 and 3000 kPa are 1044.2717, 1399.3241, 482.3284 and
  // 62656.3026 lbf/ft^2; the angle and beta stay.
  ShaftPointArgs s = api_shaft_args(121, 5, params({20, 30, 0.8, 40, 67}), 50, 0, 3000);
  // Changes the text only. The inputs stay in SI, and so does the returned fs, which is why the
  // next check expects the same 23.094 as the SI table.
  s.TEXTUNITSYSTEM = kTextEnglish;
  std::string text;
  EXPECT_NEAR(shaft(s), 23.09401076758503, 1e-12);
  // Run a second time to collect the text; the call above left it out, so the value is also
  // checked without one.
  shaft(s, &text);
  EXPECT_EQ(text, padded("API Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 16.4042\r\n"
                         "Effective Friction Angle, Phi (deg) = 30.0000\r\n"
                         "Effective Vertical Stress (lbf/ft^2) = 1044.2717\r\n"
                         "Beta = 0.4619\r\n"
                         "API Limit for Ultimate Shaft Resistance (lbf/ft^2) = 1399.3241\r\n"
                         "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 482.3284\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 62656.3026\r\n"
                         "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 482.3284\r "));

  // 100, 4000, 9600 and 900000 kPa are 2088.5434, 83541.7368, 200500.1684 and 18796890.7898.
  BasePointArgs b = api_base_args(121, 5, params({20, 30, 0, 40, 0, 9600}), 100, 0, 900000);
  b.TEXTUNITSYSTEM = kTextEnglish;
  // The result is still 4000 kPa, although the text of the same call prints it as 83541.7368
  // lbf/ft^2. The string still held the shaft text, so the comparison below also needs the helper
  // to replace it.
  EXPECT_EQ(base(b, &text).UNITBASERES, 4000.0);
  EXPECT_EQ(text, padded("API WSD Sand (2002) - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 16.4042\r\n"
                         "API Friction Angle (deg) = 30.0000\r\n"
                         "Effective Vertical Stress at Pile Toe (lbf/ft^2) = 2088.5434\r\n"
                         "Nq = 40.0000\r\n"
                         "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 83541.7368\r\n"
                         "API Limiting Unit End Bearing fb (lbf/ft^2) = 200500.1684\r\n"
                         "User-defined Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = "
                         "18796890.7898\r\n"
                         "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 83541.7368\r "));
}

}  // namespace
}  // namespace capacity
