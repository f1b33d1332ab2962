// NGI sand (127) and user sand (128) for driven piles.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "capacity/cases_sand_rock_direct.h"
#include "capacity/point_routines.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace method_test;

// Puts the four quantities the shaft formula uses, plus the load direction, into a model 127
// argument set; qc goes in MATERIALPARAMS[2], in kPa like the stress. The 100 kPa FSMAX is low
// enough for a dense deep case to reach it, so a test that needs another limit must overwrite
// FSMAX after the call.
ShaftPointArgs ngi_shaft(double z, double h, double sv, double qc, std::int32_t compression) {
  ShaftPointArgs a;
  a.MODELNUMBER = 127;
  a.CALCDEPTH = z;
  a.HEIGHTABOVETOE = h;
  a.EFFSTRESS = sv;
  a.MATERIALPARAMS[2] = qc;
  a.COMPRESSIONFLAG = compression;
  a.FSMAX = 100.0;
  return a;
}

// Fixes the soil state at 10 m, sv 100 kPa and qc 15000 kPa, so that fbc is the same 7886.67 kPa
// for every section and just the section, end code and limit vary. GROSSAREA and NETAREA differ by
// a factor of ten, which makes a force computed with the wrong area show up at once.
BasePointArgs ngi_base(std::int32_t type, std::int32_t end, double fb_max) {
  BasePointArgs a;
  a.MODELNUMBER = 127;
  a.CALCDEPTH = 10.0;
  a.SECTIONTYPE = type;
  a.PIPEENDCODE = end;
  a.EFFSTRESS = 100.0;
  a.MATERIALPARAMS[2] = 15000.0;
  a.FBMAX = fb_max;
  a.GROSSAREA = 0.5;
  a.NETAREA = 0.05;
  return a;
}

TEST(NgiSand, ShaftValuesByHand) {
  // Dr = 0.4 log10(qc / (22 sqrt(sv Pa))), FSig = (sv / 101.3)^0.25, FDr = 2.1 (Dr - 0.1)^1.7,
  // fcalc = 101.3 FSig FDr z / (z + h) (x 1.3 in compression), fsc = max(fcalc, 0.1 sv).
  struct Case {
    // Lengths are in m and stresses in kPa. The last row of the table is the one cut by the limit:
    // Dr 0.722, FSig 1.185 and FDr 0.937 at depth ratio 1 give about 146 kPa in compression, which
    // comes back as 100.
    double z, h, sv, qc;
    std::int32_t compression;
    double fs;
  };
  const Case cases[] = {
      // Dr 0.3221, FSig 0.8382, FDr 0.1627, ratio 0.5: 101.3 x 0.8382 x 0.1627 x 0.5 x 1.3 = 8.9798.
      {5.0, 5.0, 50.0, 10000.0, 1, 8.979760887696518},
      {5.0, 5.0, 50.0, 10000.0, 0, 6.907508375151167},  // the same without the 1.3
      // At the toe the depth ratio is 1: Dr 0.3323, FSig 0.9968, FDr 0.1756 give 23.0568.
      {10.0, 0.0, 100.0, 15000.0, 1, 23.05675138756832},
      // At the head (z = 0) the ratio is 0 and 0.1 sv governs.
      {0.0, 10.0, 30.0, 10000.0, 1, 3.0},
      // qc so small that Dr takes its floor 0.1: FDr = 0, fsc = 0.1 sv.
      {5.0, 5.0, 50.0, 100.0, 1, 5.0},
      {5.0, 5.0, 50.0, 0.0, 1, 5.0},
      // Above fs-max (100 kPa).
      {20.0, 0.0, 200.0, 200000.0, 1, 100.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(shaft_without_text(ngi_shaft(c.z, c.h, c.sv, c.qc, c.compression)), c.fs, 1e-9)
        << c.z << " " << c.h << " " << c.qc << " " << c.compression;
  }
  // The floor is returned as the constant itself, with no arithmetic after it, so an exact
  // comparison holds. With Dr at 0.1 the term (Dr - 0.1)^1.7 is zero rather than a power of a
  // negative number, which would be NaN.
  EXPECT_EQ(ngi_relative_density(0.0, 50.0), 0.1);
  EXPECT_EQ(ngi_relative_density(-5.0, 50.0), 0.1);  // no real logarithm: the floor
  // sv below 0.1 kPa is raised to 0.1 under the root: qc = 22 sqrt(0.1 x 101.3) x 10 gives 0.4.
  EXPECT_NEAR(ngi_relative_density(220.0 * std::sqrt(10.13), 0.0), 0.4, 1e-12);
}

// Runs one soil state through different section and end codes. Here type 5 with end code 2 is the
// combination that gets an annulus resistance; the other rows expect zero there, even type 2 or 6
// with end code 2. The 900000 kPa limit is far above fbc and qc, so in those rows the formula
// value shows through uncut.
TEST(NgiSand, BaseBySectionAndEndCondition) {
  // Dr 0.33235 at qc 15000 kPa and sv 100 kPa: fbc = 0.7 x 15000 / (1 + 3 Dr^2) = 7886.6683.
  const double fbc = 7886.6682568560445;
  struct Case {
    std::int32_t type, end;
    // Both expected values are unit resistances in kPa after the limit. The limit acts on them
    // separately: at 10000 kPa the plugged 7886.67 stands while the annulus drops from 15000 to
    // 10000, and at 5000 kPa both are cut.
    double fb_max, unit, annulus;
  };
  const Case cases[] = {
      {1, 1, 900000.0, fbc, 0.0},      {2, 2, 900000.0, fbc, 0.0},   {4, 1, 900000.0, fbc, 0.0},
      {6, 2, 5000.0, 5000.0, 0.0},     {5, 1, 900000.0, fbc, 0.0},   // closed pipe: no annulus
      {5, 2, 900000.0, fbc, 15000.0},  // open pipe: the annulus bears qc
      {5, 2, 10000.0, fbc, 10000.0},   // ... up to fb-max
      {5, 2, 5000.0, 5000.0, 5000.0},
  };
  for (const Case& c : cases) {
    const BasePointResult r = base_without_text(ngi_base(c.type, c.end, c.fb_max));
    EXPECT_NEAR(r.UNITBASERES, c.unit, 1e-9) << c.type << " " << c.end;
    // Exact, because the annulus value is qc, the limit or zero taken over unchanged, while the
    // plugged value above comes out of a logarithm and needs a tolerance.
    EXPECT_EQ(r.UNITBASERESANNULUS, c.annulus) << c.type << " " << c.end;
    // Forces follow from the limited unit values, not from fbc or qc: the uncut open pipe gives
    // 0.5 x 7886.67 = 3943.33 kN plugged and 0.05 x 15000 = 750 kN on the annulus.
    EXPECT_DOUBLE_EQ(r.PLUGGEDBASEFORCE, 0.5 * r.UNITBASERES);
    EXPECT_DOUBLE_EQ(r.ANNULUSBASEFORCE, 0.05 * r.UNITBASERESANNULUS);
  }
}

// Checks relations instead of values over a grid that includes the degenerate corners: zero qc,
// zero stress, and z = h = 0, where z / (z + h) would be 0/0. A NaN there would fail the bounds
// below, since every ordered comparison with NaN is false.
TEST(NgiSand, ShaftInvariantsOverASweep) {
  for (double qc : {0.0, 500.0, 3000.0, 10000.0, 30000.0, 80000.0}) {
    for (double sv : {0.0, 5.0, 40.0, 150.0, 400.0}) {
      for (double z : {0.0, 1.0, 6.0, 20.0}) {
        // Starting at infinity lets the first h pass the monotonic checks. Both values must
        // restart for every z, because fs may only be compared between toe depths for the same
        // soil point.
        double previous_c = INFINITY;
        double previous_t = INFINITY;
        // The order matters: h has to rise through the list, as the checks at the end of the body
        // compare with the preceding, smaller h.
        for (double h : {0.0, 0.5, 3.0, 10.0, 40.0}) {  // the toe moves deeper
          const double c = shaft_without_text(ngi_shaft(z, h, sv, qc, 1));
          const double t = shaft_without_text(ngi_shaft(z, h, sv, qc, 0));
          EXPECT_LE(c, 100.0);
          EXPECT_GE(t, 0.0);
          EXPECT_LE(t, c) << qc << " " << sv << " " << z << " " << h;
          // Tension is 1/1.3 of compression unless 0.1 sv governs (or the limit).
          if (t > 0.1 * sv && c < 100.0) {
            // The guard keeps out cases where one side is floored or capped and the other is not.
            // At sv 50, for example, a tension value of 4.5 kPa would be raised to 5.0 while its
            // compression value 5.85 stands, a ratio of 1.17. The tolerance is relative to c
            // because the values span a wide range.
            EXPECT_NEAR(t * 1.3, c, 1e-9 * c);
          }
          if (c <= 0.1 * sv) {
            // If the larger compression value already rests on the 0.1 sv floor, the tension value
            // does too, so both are the same number and not merely close.
            EXPECT_EQ(t, c);
          }
          // Less-or-equal rather than strictly less: a deeper toe lowers the depth ratio, but fs
          // stays flat while the limit or the 0.1 sv floor governs, and at z = 0.
          EXPECT_LE(c, previous_c) << qc << " " << sv << " " << z << " " << h;
          EXPECT_LE(t, previous_t);
          previous_c = c;
          previous_t = t;
        }
      }
    }
  }
}

// The text unit system may change the printed text but not the results, which stay in SI. A limit
// of 0 is included and must force both unit resistances to zero.
TEST(NgiSand, BaseNeverExceedsItsLimitAndEnglishGivesTheSameNumbers) {
  for (double qc : {0.0, 2000.0, 20000.0, 90000.0}) {
    for (double fb_max : {0.0, 3000.0, 900000.0}) {
      for (std::int32_t type : {1, 5}) {
        for (std::int32_t end : {1, 2}) {
          BasePointArgs a = ngi_base(type, end, fb_max);
          a.MATERIALPARAMS[2] = qc;
          const BasePointResult si = base_without_text(a);
          EXPECT_LE(si.UNITBASERES, fb_max);
          EXPECT_LE(si.UNITBASERESANNULUS, fb_max);
          a.TEXTUNITSYSTEM = kTextEnglish;
          CalcText text;
          BasePointResult en;
          CALCULATEPOINTENDBEARINGULS(a, en, &text);
          // Compared without tolerance on purpose: a result converted to English units and back
          // could differ in its last bits, and this would catch it.
          EXPECT_EQ(en.UNITBASERES, si.UNITBASERES);
          EXPECT_EQ(en.UNITBASERESANNULUS, si.UNITBASERESANNULUS);
          EXPECT_EQ(en.PLUGGEDBASEFORCE, si.PLUGGEDBASEFORCE);
          EXPECT_EQ(en.ANNULUSBASEFORCE, si.ANNULUSBASEFORCE);
        }
      }
    }
  }
  // The same check for the shaft, at the point worked out above as 8.9798 kPa.
  ShaftPointArgs s = ngi_shaft(5.0, 5.0, 50.0, 10000.0, 1);
  const double si = shaft_without_text(s);
  s.TEXTUNITSYSTEM = kTextEnglish;
  CalcText text;
  double en = 0.0;
  CALCULATEPOINTSKINFRICTIONULS(s, en, &text);
  EXPECT_EQ(en, si);
}

// Model 128 takes its resistances straight from the input, fs from MATERIALPARAMS[3] and fb from
// MATERIALPARAMS[4]. FBMAX limits the base, but FSMAX has no effect on the shaft: an entered 75
// kPa stays 75 with a limit of 50. The load direction changes nothing either.
TEST(UserSand, ShaftAsEnteredBaseLimited) {
  struct Case {
    double p3, p4, fs_max, fb_max, fs, fb;
  };
  const Case cases[] = {
      {75.0, 6000.0, 50.0, 5000.0, 75.0, 5000.0},   // fs above fs-max stays; fb cut
      {20.0, 4000.0, 50.0, 5000.0, 20.0, 4000.0},
      {0.0, 0.0, 50.0, 5000.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    ShaftPointArgs s;
    s.MODELNUMBER = 128;
    s.MATERIALPARAMS[3] = c.p3;
    s.FSMAX = c.fs_max;
    for (std::int32_t compression : {0, 1}) {
      s.COMPRESSIONFLAG = compression;
      EXPECT_EQ(shaft_without_text(s), c.fs);
    }
    for (std::int32_t type : {1, 5}) {
      for (std::int32_t end : {1, 2}) {
        BasePointArgs b;
        b.MODELNUMBER = 128;
        b.SECTIONTYPE = type;
        b.PIPEENDCODE = end;
        b.MATERIALPARAMS[4] = c.p4;
        b.FBMAX = c.fb_max;
        b.GROSSAREA = 2.0;
        b.NETAREA = 0.25;
        const BasePointResult r = base_without_text(b);
        EXPECT_EQ(r.UNITBASERES, c.fb);
        // Unlike NGI sand, the annulus gets the same unit value as the full base for every section
        // and end code tried here, closed pipe included.
        EXPECT_EQ(r.UNITBASERESANNULUS, c.fb);
        // The areas 2.0 and 0.25 are powers of two, so the products are exact in binary and need
        // no tolerance; 5000 kPa gives 10000 and 1250 kN.
        EXPECT_EQ(r.PLUGGEDBASEFORCE, 2.0 * c.fb);
        EXPECT_EQ(r.ANNULUSBASEFORCE, 0.25 * c.fb);
      }
    }
  }
}

TEST(NgiUserSandText, ShaftAndBaseTextsInSi) {
  // One text object serves all the calls in this test. Since the whole string is compared after
  // every call, a routine has to replace the earlier content and not append to it.
  CalcText text;
  double fs = 0.0;
  CALCULATEPOINTSKINFRICTIONULS(ngi_shaft(5.0, 5.0, 50.0, 10000.0, 1), fs, &text);
  EXPECT_EQ(as_string(text),
            layout("NGI Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 5.0000", "Effective Vertical Stress (kPa) = 50.0000",
                    "Cone Tip Resistance, qc (kPa) = 10000.0000", "Dr = 0.3221", "FSig = 0.8382", "FDr = 0.1627",
                    "Pa = 101.3000", "Depth Ratio = 0.5000", "Loading Type = Compression Load",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = 8.9798",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 100.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 8.9798"}));

  const std::string title = "NGI Sand - Ultimate End Bearing Resistance (Driven Pile)";
  BasePointResult r;
  // A type 1 section prints no section line, and the text shows fbc before the cut, 7886.6683,
  // next to the resulting 5000.
  CALCULATEPOINTENDBEARINGULS(ngi_base(1, 1, 5000.0), r, &text);
  EXPECT_EQ(as_string(text),
            layout(title, {"Calculation Depth (m) = 10.0000", "Cone Tip Resistance, qc (kPa) = 15000.0000",
                           "Calculated End Bearing Resistance, fbc (kPa) = 7886.6683",
                           "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 5000.0000",
                           "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 5000.0000"}));
  CALCULATEPOINTENDBEARINGULS(ngi_base(5, 1, 900000.0), r, &text);
  EXPECT_EQ(as_string(text),
            layout(title, {"Calculation Depth (m) = 10.0000", "Section Type = Closed-ended Section",
                           "Cone Tip Resistance, qc (kPa) = 15000.0000",
                           "Calculated End Bearing Resistance, fbc (kPa) = 7886.6683",
                           "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000",
                           "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 7886.6683"}));
  // The open-ended layout differs: no fbc line, both resistances printed after limiting, and the
  // limit last. The 10000 kPa limit lies between 7886.6683 and qc, so the unplugged line shows the
  // cut value.
  CALCULATEPOINTENDBEARINGULS(ngi_base(5, 2, 10000.0), r, &text);
  EXPECT_EQ(as_string(text),
            layout(title, {"Calculation Depth (m) = 10.0000", "Section Type = Open-ended Section",
                           "Cone Tip Resistance, qc (kPa) = 15000.0000",
                           "Plugged Ultimate End Bearing Resistance, fb (kPa) = 7886.6683",
                           "UnPlugged Ultimate End Bearing Resistance, fb (kPa) = 10000.0000",
                           "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 10000.0000"}));

  ShaftPointArgs u;
  u.MODELNUMBER = 128;
  u.CALCDEPTH = 2.0;
  u.MATERIALPARAMS[3] = 75.0;
  // Set below the entered 75 kPa to show that the text, like the result, takes no account of this
  // limit.
  u.FSMAX = 50.0;
  CALCULATEPOINTSKINFRICTIONULS(u, fs, &text);
  EXPECT_EQ(as_string(text), layout("User Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
                                    {"Calculation Depth (m) = 2.0000", "Ultimate Shaft Resistance, fs (kPa) = 75.0000"}));
  BasePointArgs ub;
  ub.MODELNUMBER = 128;
  ub.CALCDEPTH = 2.0;
  ub.MATERIALPARAMS[4] = 6000.0;
  ub.FBMAX = 5000.0;
  CALCULATEPOINTENDBEARINGULS(ub, r, &text);
  EXPECT_EQ(as_string(text),
            layout("User-defined Sand - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (m) = 2.0000", "Calculated End Bearing Resistance, fbc (kPa) = 6000.0000",
                    "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 5000.0000"}));
}

TEST(NgiUserSandText, EnglishTextsConvertLengthsAndStresses) {
  ShaftPointArgs u;
  u.MODELNUMBER = 128;
  u.CALCDEPTH = 3.048;
  // Arguments remain in SI whatever the text units are, so the inputs are built from round English
  // numbers: 1000 psf is 47.88 kPa, and 3.048 m is 10 ft.
  u.MATERIALPARAMS[3] = 1000.0 * kPsf;
  u.TEXTUNITSYSTEM = kTextEnglish;
  CalcText text;
  double fs = 0.0;
  CALCULATEPOINTSKINFRICTIONULS(u, fs, &text);
  EXPECT_EQ(as_string(text),
            layout("User Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (ft) = 10.0000", "Ultimate Shaft Resistance, fs (lbf/ft^2) = 1000.0000"}));

  // NGI shaft at 10 ft, 10 ft above the toe, sv 1000 psf (47.8803 kPa), qc 200000 psf
  // (9576.0518 kPa), in compression: Dr = 0.4 log10(9576.0518 / (22 sqrt(47.8803 x 101.3)))
  // = 0.31835, FSig = (47.8803 / 101.3)^0.25 = 0.82916, FDr = 2.1 x 0.21835^1.7 = 0.15805,
  // fsc = 101.3 x 0.82916 x 0.15805 x 0.5 x 1.3 = 8.62874 kPa = 180.2149 psf. Only the stresses
  // and the depth are converted: Dr, the factors, the depth ratio and Pa (101.3) are not.
  ShaftPointArgs n = ngi_shaft(3.048, 3.048, 1000.0 * kPsf, 200000.0 * kPsf, 1);
  // Replaces the helper's 100 kPa by about 95.8 kPa so that the limit prints as a round number; it
  // is still far above fsc and does not govern.
  n.FSMAX = 2000.0 * kPsf;
  n.TEXTUNITSYSTEM = kTextEnglish;
  CALCULATEPOINTSKINFRICTIONULS(n, fs, &text);
  EXPECT_EQ(as_string(text),
            layout("NGI Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (ft) = 10.0000", "Effective Vertical Stress (lbf/ft^2) = 1000.0000",
                    "Cone Tip Resistance, qc (lbf/ft^2) = 200000.0000", "Dr = 0.3184", "FSig = 0.8292",
                    "FDr = 0.1580", "Pa = 101.3000", "Depth Ratio = 0.5000", "Loading Type = Compression Load",
                    "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 180.2149",
                    "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 2000.0000",
                    "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 180.2149"}));

  // sv 1000 psf, qc 200000 psf: Dr 0.31835, fbc = 0.7 qc / (1 + 3 Dr^2) = 107358.2890 psf.
  BasePointArgs b = ngi_base(5, 2, 1.0e6 * kPsf);
  // These lines overwrite the helper's 10 m, 100 kPa and 15000 kPa. The limit of 1000000 psf is
  // above qc, so the unplugged line prints the full 200000 psf.
  b.CALCDEPTH = 3.048;
  b.EFFSTRESS = 1000.0 * kPsf;
  b.MATERIALPARAMS[2] = 200000.0 * kPsf;
  b.TEXTUNITSYSTEM = kTextEnglish;
  BasePointResult r;
  CALCULATEPOINTENDBEARINGULS(b, r, &text);
  EXPECT_EQ(as_string(text),
            layout("NGI Sand - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (ft) = 10.0000", "Section Type = Open-ended Section",
                    "Cone Tip Resistance, qc (lbf/ft^2) = 200000.0000",
                    "Plugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = 107358.2890",
                    "UnPlugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = 200000.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 1000000.0000"}));
}

}  // namespace
}  // namespace capacity
