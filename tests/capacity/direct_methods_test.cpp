// The direct methods: SPT (129, 227), LCPC CPT (130, 229) and UWA CPT (228).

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

// Fills one shaft node for any of the five models, which read the same slots differently. SPT
// takes N, Alpha and Beta from slots 2 to 4; LCPC takes qc, alpha and its own limit from 2, 3 and
// 5; UWA takes qt and Ic from 2 and 3. COMPRESSIONFLAG and TEXTUNITSYSTEM keep their defaults, so
// a test that depends on load direction or English text must set them afterwards.
ShaftPointArgs direct_shaft_args(std::int32_t model, double p2, double p3, double p4, double p5, double fs_max) {
  ShaftPointArgs a;
  a.MODELNUMBER = model;
  a.CALCDEPTH = 6.0;
  a.EFFSTRESS = 60.0;
  a.MATERIALPARAMS[2] = p2;
  a.MATERIALPARAMS[3] = p3;
  a.MATERIALPARAMS[4] = p4;
  a.MATERIALPARAMS[5] = p5;
  a.FSMAX = fs_max;
  return a;
}

// Base counterpart of direct_shaft_args, with its own slot use: SPT reads N from 2 and Kb from 5,
// LCPC qc from 2 and kc from 4, UWA qt from 2 and Ic from 3. The two areas differ so that a force
// computed with the wrong one shows up: 5000 kPa gives 4000 kN on the gross area and 500 kN on the
// net one.
BasePointArgs direct_base_args(std::int32_t model, double p2, double p3, double p4, double p5, double fb_max) {
  BasePointArgs a;
  a.MODELNUMBER = model;
  a.CALCDEPTH = 6.0;
  a.SECTIONTYPE = 5;
  a.PIPEENDCODE = 2;
  a.MATERIALPARAMS[2] = p2;
  a.MATERIALPARAMS[3] = p3;
  a.MATERIALPARAMS[4] = p4;
  a.MATERIALPARAMS[5] = p5;
  a.FBMAX = fb_max;
  a.GROSSAREA = 0.8;
  a.NETAREA = 0.1;
  return a;
}

// (0.808 or 0.6464) x Ic^1.6 x (qt / 101)^0.8
double uwa(double c, double qt, double ic) { return c * std::pow(ic, 1.6) * std::pow(qt / 101.0, 0.8); }

TEST(DirectMethods, ShaftValuesByHand) {
  struct Case {
    std::int32_t model;
    double p2, p3, p4, p5, fs_max;
    std::int32_t compression;
    double fs;
  };
  // The LCPC rows separate the two cuts. 10000 / 100 = 100 is above the method's limit of 80, and
  // an fs-max of 60 cuts it again, while 6000 / 100 = 60 passes both. A NaN alpha must act as 1
  // just as a negative one does, so 50 stays 50.
  const Case cases[] = {
      // SPT: Alpha + Beta N = 10 + 2 x 20.
      {129, 20.0, 10.0, 2.0, 0.0, 100.0, 1, 50.0},
      {227, 20.0, 10.0, 2.0, 0.0, 100.0, 0, 50.0},
      {129, 20.0, 10.0, 2.0, 0.0, 30.0, 1, 30.0},
      // LCPC: min(qc / max(1, alpha), limit).
      {130, 10000.0, 100.0, 0.0, 80.0, 200.0, 1, 80.0},   // the LCPC limit
      {229, 10000.0, 100.0, 0.0, 80.0, 60.0, 1, 60.0},    // then fs-max
      {130, 6000.0, 100.0, 0.0, 80.0, 200.0, 1, 60.0},
      {229, 50.0, 0.5, 0.0, 80.0, 200.0, 1, 50.0},        // alpha below 1 divides as 1
      {130, 50.0, -3.0, 0.0, 80.0, 200.0, 1, 50.0},
      {229, 50.0, kNaN, 0.0, 80.0, 200.0, 1, 50.0},
      // UWA CPT: 0.808 x 2^1.6 x (5000 / 101)^0.8 = 55.5620; 0.8 of it in tension.
      {228, 5000.0, 2.0, 0.0, 0.0, 100.0, 1, 55.56204965780188},
      {228, 5000.0, 2.0, 0.0, 0.0, 100.0, 0, 44.4496397262415},
      {228, 5000.0, 2.0, 0.0, 0.0, 50.0, 1, 50.0},
      {228, 0.0, 2.0, 0.0, 0.0, 100.0, 1, 0.0},
      {228, 5000.0, 0.0, 0.0, 0.0, 100.0, 1, 0.0},
  };
  for (const Case& c : cases) {
    ShaftPointArgs a = direct_shaft_args(c.model, c.p2, c.p3, c.p4, c.p5, c.fs_max);
    // The direction matters for the UWA rows only; the SPT and LCPC rows mix 0 and 1 to show that
    // it leaves their values alone.
    a.COMPRESSIONFLAG = c.compression;
    EXPECT_NEAR(shaft_without_text(a), c.fs, 1e-9) << c.model << " " << c.p2 << " " << c.p3;
  }
}

TEST(DirectMethods, BaseValuesByHandOneValueOverBothAreas) {
  struct Case {
    std::int32_t model;
    double p2, p3, p4, p5, fb_max, fb;
  };
  // Limits of 900000 are far above the computed values, so those rows show the bare formula, such
  // as 20 x 400 = 8000 for SPT. The rows with a low limit repeat the same input to show the cut.
  const Case cases[] = {
      {129, 20.0, 0.0, 0.0, 400.0, 5000.0, 5000.0},      // Kb N = 8000, cut
      {227, 20.0, 0.0, 0.0, 400.0, 900000.0, 8000.0},
      {130, 10000.0, 0.0, 0.5, 0.0, 900000.0, 5000.0},   // kc qca
      {229, 10000.0, 0.0, 0.5, 0.0, 900000.0, 5000.0},
      {229, 10000.0, 0.0, 0.5, 0.0, 4000.0, 4000.0},
      {228, 8000.0, 2.2, 0.0, 0.0, 900000.0, 1936.0},    // 0.11 x 8000 x 2.2
      {228, 8000.0, 2.2, 0.0, 0.0, 1500.0, 1500.0},
      {228, 0.0, 2.2, 0.0, 0.0, 1500.0, 0.0},
  };
  for (const Case& c : cases) {
    const BasePointResult r = base_without_text(direct_base_args(c.model, c.p2, c.p3, c.p4, c.p5, c.fb_max));
    EXPECT_NEAR(r.UNITBASERES, c.fb, 1e-9) << c.model << " " << c.p2;
    // These methods give one unit resistance for the whole base, so the annulus value must equal
    // it exactly; only the areas make the two forces differ.
    EXPECT_EQ(r.UNITBASERESANNULUS, r.UNITBASERES);
    EXPECT_DOUBLE_EQ(r.PLUGGEDBASEFORCE, 0.8 * r.UNITBASERES);
    EXPECT_DOUBLE_EQ(r.ANNULUSBASEFORCE, 0.1 * r.UNITBASERES);
  }
}

// Checks relations that must hold for any input instead of fixed numbers. The zeros in the lists
// cover empty readings and a limit of 0, where the result may not rise above 0.
TEST(DirectMethods, InvariantsOverASweep) {
  for (double p2 : {0.0, 15.0, 900.0, 6000.0, 25000.0}) {
    for (double p3 : {0.0, 0.5, 1.7, 3.2, 60.0}) {
      for (double lim : {0.0, 40.0, 500.0}) {
        for (std::int32_t model : {129, 130, 227, 228, 229}) {
          // The fixed 1.5 is Beta for SPT, and 120 is the LCPC limit checked further down. UWA
          // reads neither.
          ShaftPointArgs s = direct_shaft_args(model, p2, p3, 1.5, 120.0, lim);
          s.COMPRESSIONFLAG = 1;
          const double c = shaft_without_text(s);
          // From here on s stays in tension, which is why the English run below is compared with t
          // and not with c.
          s.COMPRESSIONFLAG = 0;
          const double t = shaft_without_text(s);
          EXPECT_LE(c, lim);
          if (model == 228) {
            // Tension is 0.8 of compression before the limit.
            EXPECT_LE(t, c);
            const double fc = uwa(0.808, p2, p3);
            // The 0.8 ratio holds only while compression is uncut. With qt 5000, Ic 2 and a limit
            // of 50, compression is cut from 55.56 to 50 but tension stays at 44.45, a ratio of
            // about 0.89.
            if (fc < lim) {
              // The tolerance scales with c; the tiny constant keeps it above zero when c is 0.
              EXPECT_NEAR(t, 0.8 * c, 1e-12 * c + 1e-300);
            }
          } else {
            EXPECT_EQ(t, c) << model;
          }
          // With fs-max at 500, only the method's own limit can hold the value down: 25000 / 1.7
          // is far above 120.
          if (model == 130 || model == 229) {
            EXPECT_LE(c, 120.0);
          }
          s.TEXTUNITSYSTEM = kTextEnglish;
          CalcText text;
          double en = 0.0;
          CALCULATEPOINTSKINFRICTIONULS(s, en, &text);
          // The text's unit system may change only what is printed. The returned resistance stays
          // in kPa, so it must match the run without text bit for bit.
          EXPECT_EQ(en, t);

          // p3 goes into slots 3, 4 and 5 so that each model finds the swept value where it reads
          // its coefficient: Ic for UWA, kc for LCPC and Kb for SPT.
          BasePointArgs b = direct_base_args(model, p2, p3, p3, p3, lim);
          const BasePointResult r = base_without_text(b);
          EXPECT_LE(r.UNITBASERES, lim);
          EXPECT_EQ(r.UNITBASERESANNULUS, r.UNITBASERES);
          b.TEXTUNITSYSTEM = kTextEnglish;
          BasePointResult ren;
          CALCULATEPOINTENDBEARINGULS(b, ren, &text);
          EXPECT_EQ(ren.UNITBASERES, r.UNITBASERES);
        }
      }
    }
  }
}

// Models 130 and 229 differ in their titles only, so exact equality is required. The inputs reach
// both sides of each rule: alpha 0.2 divides as 1, 12000 / 75 = 160 is cut to 90, and 0.4 x 12000
// = 4800 is cut to 4000 while 1200 is not.
TEST(DirectMethods, LcpcDrivenAndBoredGiveTheSameNumbers) {
  for (double qc : {0.0, 3000.0, 12000.0}) {
    for (double alpha : {0.2, 1.0, 75.0}) {
      const double fs130 = shaft_without_text(direct_shaft_args(130, qc, alpha, 0.4, 90.0, 200.0));
      EXPECT_EQ(fs130, shaft_without_text(direct_shaft_args(229, qc, alpha, 0.4, 90.0, 200.0)));
      const BasePointResult b130 = base_without_text(direct_base_args(130, qc, alpha, 0.4, 90.0, 4000.0));
      const BasePointResult b229 = base_without_text(direct_base_args(229, qc, alpha, 0.4, 90.0, 4000.0));
      EXPECT_EQ(b130.UNITBASERES, b229.UNITBASERES);
      EXPECT_EQ(b130.PLUGGEDBASEFORCE, b229.PLUGGEDBASEFORCE);
    }
  }
}

// A negative Ic (or qt) has no real power in the UWA CPT shaft formula and no meaning in the
// base product: the node resists nothing rather than taking the layer's limit.
TEST(DirectMethods, UwaCptWithoutRealValueResistsNothing) {
  struct Case {
    double qt, ic;
  };
  // The pair with both values negative matters most for the base: 0.11 x -5000 x -2 = 1100 looks
  // like a valid resistance, so checking the sign of the product is not enough. With NaN, a plain
  // minimum could return the limit, depending on the order of its arguments.
  for (const Case& c : {Case{5000.0, -0.5}, Case{-5000.0, 2.0}, Case{-5000.0, -2.0}, Case{5000.0, kNaN},
                        Case{kNaN, 2.0}}) {
    for (std::int32_t compression : {0, 1}) {
      ShaftPointArgs s = direct_shaft_args(228, c.qt, c.ic, 0.0, 0.0, 100.0);
      s.COMPRESSIONFLAG = compression;
      CalcText text;
      // Starting from -1 proves that the call itself wrote the 0.
      double fs = -1.0;
      CALCULATEPOINTSKINFRICTIONULS(s, fs, &text);
      EXPECT_EQ(fs, 0.0) << c.qt << " " << c.ic;
      EXPECT_NE(text.view().find("fsc (kPa) = 0.0000\r\n"), std::string_view::npos);
    }
    // The limit is set very high, so a node that wrongly fell back on it could not be mistaken for
    // 0.
    BasePointArgs b = direct_base_args(228, c.qt, c.ic, 0.0, 0.0, 900000.0);
    const BasePointResult r = base_without_text(b);
    EXPECT_EQ(r.UNITBASERES, 0.0) << c.qt << " " << c.ic;
    EXPECT_EQ(r.UNITBASERESANNULUS, 0.0);
    EXPECT_EQ(r.PLUGGEDBASEFORCE, 0.0);
  }
}

TEST(DirectMethodsText, ShaftTextsInSi) {
  // One text object serves all the calls. Each comparison covers the whole string, so a call must
  // replace what the previous one left and not append to it.
  CalcText text;
  double fs = 0.0;
  CALCULATEPOINTSKINFRICTIONULS(direct_shaft_args(129, 20.0, 10.0, 2.0, 0.0, 100.0), fs, &text);
  EXPECT_EQ(as_string(text),
            layout("SPT Method - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 6.0000", "SPT-N (blow) = 20.0000", "Alpha = 10.0000", "Beta = 2.0000",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = Alpha + Beta*SPT-N = 50.0000",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 100.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 50.0000"}));

  CALCULATEPOINTSKINFRICTIONULS(direct_shaft_args(130, 10000.0, 100.0, 0.0, 80.0, 60.0), fs, &text);
  EXPECT_EQ(as_string(text),
            layout("LCPC CPT Method for Driven Pile (Group II) - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 6.0000", "Cone Tip Resistance, qc (kPa) = 10000.0000",
                    "LCPC Friction Coefficient, Alpha = 100.0000",
                    "LCPC Limit for Ultimate Shaft Resistance (kPa) = 80.0000",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = 80.0000",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 60.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 60.0000"}));

  // The text shows the alpha actually used, 1.0000, not the 0.5 entered, so that the printed
  // division can be followed to 50.
  CALCULATEPOINTSKINFRICTIONULS(direct_shaft_args(229, 50.0, 0.5, 0.0, 80.0, 200.0), fs, &text);
  EXPECT_EQ(as_string(text),
            layout("LCPC CPT Method for Bored Pile (Group I) - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 6.0000", "Cone Tip Resistance, qc (kPa) = 50.0000",
                    "LCPC Friction Coefficient, Alpha = 1.0000",
                    "LCPC Limit for Ultimate Shaft Resistance (kPa) = 80.0000",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = 50.0000",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 200.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 50.0000"}));

  // In tension the printed fsc already includes the 0.8 factor: 0.8 x 55.5620 = 44.4496. The
  // effective stress is printed too, though the hand formula uses only qt and Ic.
  ShaftPointArgs u = direct_shaft_args(228, 5000.0, 2.0, 0.0, 0.0, 100.0);
  u.COMPRESSIONFLAG = 0;
  CALCULATEPOINTSKINFRICTIONULS(u, fs, &text);
  EXPECT_EQ(as_string(text),
            layout("UWA CPT Method (Doan and Lehane 2021) for Bored Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 6.0000", "Corrected Cone Tip Resistance, qt (kPa) = 5000.0000",
                    "Loading Type = Tension Load", "Effective Vertical Stress (kPa) = 60.0000",
                    "CPT soil behaviour type index, Ic = 2.0000",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = 44.4496",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 100.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 44.4496"}));
}

TEST(DirectMethodsText, BaseTextsInSi) {
  const std::string fbc = "Calculated End Bearing Resistance, fbc (kPa) = ";
  const std::string fb_max = "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = ";
  const std::string fb = "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = ";
  CalcText text;
  BasePointResult r;
  CALCULATEPOINTENDBEARINGULS(direct_base_args(227, 20.0, 0.0, 0.0, 400.0, 5000.0), r, &text);
  EXPECT_EQ(as_string(text), layout("SPT-N Method - Ultimate End Bearing Resistance Calculation",
                                    {"Calculation Depth (m) = 6.0000", "SPT-N Value = 20.0000", "Kb = 400.0000",
                                     fbc + "8000.0000", fb_max + "5000.0000", fb + "5000.0000"}));

  const std::string lcpc = "LCPC CPT Method (Bustamante and Gianeselli 1982) - Ultimate End Bearing Resistance ";
  // The two LCPC texts share every line but the title, so the body is built once and a change to
  // it must hold for both models.
  const auto lcpc_text = [&](const std::string& title) {
    return layout(title, {"Calculation Depth (m) = 6.0000", "Cone Tip Resistance, qc (kPa) = 10000.0000",
                          "LCPC End Bearing Coefficient, Kc = 0.5000", fbc + "5000.0000", fb_max + "900000.0000",
                          fb + "5000.0000"});
  };
  CALCULATEPOINTENDBEARINGULS(direct_base_args(130, 10000.0, 0.0, 0.5, 0.0, 900000.0), r, &text);
  EXPECT_EQ(as_string(text), lcpc_text(lcpc + "(Driven Pile - Group II)"));
  CALCULATEPOINTENDBEARINGULS(direct_base_args(229, 10000.0, 0.0, 0.5, 0.0, 900000.0), r, &text);
  EXPECT_EQ(as_string(text), lcpc_text(lcpc + "(Bored Pile - Group I)"));

  CALCULATEPOINTENDBEARINGULS(direct_base_args(228, 8000.0, 2.2, 0.0, 0.0, 900000.0), r, &text);
  EXPECT_EQ(as_string(text),
            layout("UWA CPT Method (Doan and Lehane 2021) - Ultimate End Bearing Resistance (Bored Pile)",
                   {"Calculation Depth (m) = 6.0000", "Correct Cone Tip Resistance, qt (kPa) = 8000.0000",
                    "CPT Soil Behaviour Type Index, Ic = 2.2000", fbc + "1936.0000", fb_max + "900000.0000",
                    fb + "1936.0000"}));
}

TEST(DirectMethodsText, EnglishTextsConvertOnlyValuesWithUnits) {
  // SPT Alpha, Beta and N are shown as entered; fsc 50 kPa = 1044.2717 psf, fs-max 1000 psf.
  ShaftPointArgs s = direct_shaft_args(129, 20.0, 10.0, 2.0, 0.0, 1000.0 * kPsf);
  // 3.048 m is exactly 10 ft, which keeps the printed depth round. Inputs stay in SI even when the
  // text is English.
  s.CALCDEPTH = 3.048;
  s.TEXTUNITSYSTEM = kTextEnglish;
  CalcText text;
  double fs = 0.0;
  CALCULATEPOINTSKINFRICTIONULS(s, fs, &text);
  EXPECT_EQ(as_string(text),
            layout("SPT Method - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (ft) = 10.0000", "SPT-N (blow) = 20.0000", "Alpha = 10.0000", "Beta = 2.0000",
                    "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = Alpha + Beta*SPT-N = 1044.2717",
                    "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 1000.0000",
                    "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 1000.0000"}));

  // qt 100000 psf, Ic 2.5: fbc = 0.11 x 100000 x 2.5 = 27500 psf.
  BasePointArgs b = direct_base_args(228, 100000.0 * kPsf, 2.5, 0.0, 0.0, 1.0e6 * kPsf);
  // With qt and the limit given as multiples of kPsf, the printed values come back as round psf
  // numbers, while Ic has no unit and must print unchanged as 2.5.
  b.CALCDEPTH = 3.048;
  b.TEXTUNITSYSTEM = kTextEnglish;
  BasePointResult r;
  CALCULATEPOINTENDBEARINGULS(b, r, &text);
  EXPECT_EQ(as_string(text),
            layout("UWA CPT Method (Doan and Lehane 2021) - Ultimate End Bearing Resistance (Bored Pile)",
                   {"Calculation Depth (ft) = 10.0000", "Correct Cone Tip Resistance, qt (lbf/ft^2) = 100000.0000",
                    "CPT Soil Behaviour Type Index, Ic = 2.5000",
                    "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 27500.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 1000000.0000",
                    "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 27500.0000"}));
}

}  // namespace
}  // namespace capacity
