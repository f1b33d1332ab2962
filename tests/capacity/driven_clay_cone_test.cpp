// Driven clay, effective-stress and cone methods: 104 ICP clay, 105 NGI clay, 106 UWA clay and
// the cone base of 104 and 106.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "capacity/cases_driven_clay.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace clay_test;

// Checks the clay shaft methods 104, 105 and 106 and the cone base used by 104 and 106, against
// formulas written out again in the tests. Small builders fill the arguments for one method, a
// test changes the fields it is about, and run returns both the resistance and the report text.
// Numeric tests walk through the branches, floors, caps and invalid inputs of each method; the
// later tests compare complete reports in SI and English units. The material parameter slots are
// shared between methods, so the same index means a yield stress ratio for 104 and a plasticity
// for 105.
double tan_deg(double d) { return std::tan(d * std::numbers::pi / 180.0); }

// Matches a complete line by requiring the line break before it and the carriage return after it.
// Without these ends "Kc = 0.0000" could be found inside a longer line. A title at the very start
// of the text has no break before it and cannot be found this way.
bool has_line(const std::string& text, const std::string& line) {
  return text.find("\n" + line + "\r") != std::string::npos;
}

ShaftPointArgs icp(double h, double ysr, double st) {
  // The 1000 is qc, which the ICP shaft report prints but the shaft formula does not use. The
  // stress is 100 kPa, and the limit of 3000 kPa is high enough that the finite cases here show
  // the formula's own value.
  ShaftPointArgs in = shaft_args(104, 1000.0, 100.0, 3000.0);
  in.HEIGHTABOVETOE = h;
  // Slots 3, 4 and 5 hold the yield stress ratio, the sensitivity and the failure friction angle
  // in degrees. The angle is fixed at 25, so the expected values can use tan 25 throughout.
  in.MATERIALPARAMS[3] = ysr;
  in.MATERIALPARAMS[4] = st;
  in.MATERIALPARAMS[5] = 25.0;
  return in;
}

TEST(IcpClay, HeightRatioFloorAndDeltaIvy) {
  // St = 1: Delta Ivy 0, Kc = (2.2 + 0.016 YSR) YSR^0.42 (h/R)^-0.2, fs = 0.8 Kc sigma'v tan 25.
  struct Case {
    double h, ratio;
    const char* ratio_line;
  };
  const double r = 0.3;
  // With R = 0.3 the heights give h/R of 0, 4, 8 and 20. The first two are raised to 8, the third
  // sits exactly on the floor and the last passes unchanged. The floor also keeps h = 0 at the toe
  // from raising zero to a negative power.
  const Case cases[] = {{0.0, 8.0, "h/R ratio = 8.0000"},
                        {1.2, 8.0, "h/R ratio = 8.0000"},
                        {8 * r, 8.0, "h/R ratio = 8.0000"},
                        {6.0, 20.0, "h/R ratio = 20.0000"}};
  for (const Case& c : cases) {
    // The trailing underscore matters: a variable called run would hide the function run inside
    // its own initializer.
    const ShaftRun run_ = run(icp_clay_shaft, icp(c.h, 2.0, 1.0));
    // 2.232 is 2.2 + 0.016 x 2 for YSR 2. At ratio 8 this gives Kc of about 1.970 and fs of about
    // 73.5 kPa. The factor 0.8 in the next check turns Kc into the Kf of the report.
    const double kc = 2.232 * std::pow(2.0, 0.42) * std::pow(c.ratio, -0.2);
    EXPECT_NEAR(run_.fs, 0.8 * kc * 100.0 * tan_deg(25.0), 1e-9) << c.h;
    EXPECT_TRUE(has_line(run_.text, c.ratio_line)) << c.h;
    EXPECT_TRUE(has_line(run_.text, "Delta Ivy = 0.0000"));
  }
  // St = 10: Delta Ivy 1 lowers Kc by 0.87 YSR^0.42 (h/R)^-0.2.
  const ShaftRun sensitive = run(icp_clay_shaft, icp(0.0, 2.0, 10.0));
  // Delta Ivy is log10 of the sensitivity, so St = 10 takes exactly 0.87 off the bracket: 2.232
  // becomes 1.362, and fs falls from about 73.5 to about 44.9 kPa.
  EXPECT_NEAR(sensitive.fs, 0.8 * (2.232 - 0.87) * std::pow(2.0, 0.42) * std::pow(8.0, -0.2) * 100.0 * tan_deg(25.0),
              1e-9);
  EXPECT_TRUE(has_line(sensitive.text, "Delta Ivy = 1.0000"));
}

TEST(IcpClay, OnlyAClosedEndedPipeTakesHalfItsDiameter) {
  struct Case {
    std::int32_t type, end_code;
    double d, equiv_radius;
    const char* radius_line;
    const char* section_line;
  };
  // The closed pipe must use 0.8 / 2 = 0.4 and ignore its equivalent radius, while the open one
  // must do the reverse. The type 2 row separates the two rules for other sections: half of 0.6
  // would be 0.3, yet 0.25 is expected. In the type 1 rows both rules give 0.3, so those rows
  // mainly check the section line.
  const Case cases[] = {
      {5, 1, 0.8, 0.19364916731037085, "R (m) = 0.4000", "Section Type = Closed-ended Section"},
      {5, 2, 0.8, 0.19364916731037085, "R (m) = 0.1936", "Section Type = Open-ended Section"},
      {1, 1, 0.6, 0.3, "R (m) = 0.3000", "Section Type = Closed-ended Section"},
      {1, 2, 0.6, 0.3, "R (m) = 0.3000", "Section Type = Open-ended Section"},
      {2, 1, 0.6, 0.25, "R (m) = 0.2500", "Section Type = Closed-ended Section"},
  };
  for (const Case& c : cases) {
    ShaftPointArgs in = icp(10.0, 2.0, 1.0);
    in.SECTIONTYPE = c.type;
    in.PIPEENDCODE = c.end_code;
    // The flag is 0 for the open pipe alone. The row with type 1 and end code 2 has the flag at 1
    // and still expects "Open-ended Section", so the printed section line follows the end code and
    // not this flag.
    in.CLOSEDFLAG = (c.type == 5 && c.end_code == 2) ? 0 : 1;
    in.SECTIONDIAMETER = c.d;
    in.EQUIVRADIUS = c.equiv_radius;
    const std::string text = run(icp_clay_shaft, in).text;
    EXPECT_TRUE(has_line(text, c.radius_line)) << c.type << " " << c.end_code;
    EXPECT_TRUE(has_line(text, c.section_line)) << c.type << " " << c.end_code;
  }
}

// A sensitivity or yield stress ratio that is not a positive finite number (from a file only)
// gives no resistance, not the layer's limit: an infinite St used to give fs = -infinity, an
// infinite YSR the layer's limit.
TEST(IcpClay, NonPositiveSensitivityOrYieldStressRatioGivesZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double ysr, st;
  };
  // The cases cover zero, negative, NaN and infinite values for each input in turn. NaN needs its
  // own cases because every ordered comparison with it is false, so a plain test for "zero or
  // less" would let it through.
  for (const Case& c : {Case{2.0, 0.0}, Case{2.0, -1.0}, Case{0.0, 1.0}, Case{-2.0, 3.0}, Case{nan, 1.0},
                        Case{2.0, nan}, Case{2.0, inf}, Case{inf, 1.0}, Case{-inf, 1.0}}) {
    const ShaftRun r = run(icp_clay_shaft, icp(0.0, c.ysr, c.st));
    EXPECT_EQ(r.fs, 0.0) << c.ysr << " " << c.st;
    // The text is checked as well as the number because -0.0 compares equal to 0.0 but would print
    // with a minus sign. The limit line must still show the given 3000, so the zero cannot come
    // from altering the limit.
    EXPECT_TRUE(has_line(r.text, "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 0.0000"));
    EXPECT_TRUE(has_line(r.text, "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000"));
  }
  // The inputs stand in the text as given.
  const ShaftRun r = run(icp_clay_shaft, icp(0.0, 2.0, -1.0));
  EXPECT_TRUE(has_line(r.text, "Strength Sensitivity Index for Clay, St = -1.0000"));
  EXPECT_TRUE(has_line(r.text, "Yield Stress Ratio for Clay, YSR = 2.0000"));
}

// Above a sensitivity of about 400 (YSR 2) the formula's Kc turns negative: Kc, Kf and the
// shaft resistance stay at 0 instead, on both paths (the earlier one takes the same Kc).
TEST(IcpClay, AQuickClaysKcIsNotBelowZero) {
  // The bracket reaches zero where log10 St = 2.232 / 0.87 = 2.566, which is St of about 368. At
  // 500 it is 2.232 - 0.87 x 2.699 = -0.116 and at 1e6 it is -2.988, so one case lies close to the
  // turn and one far beyond it.
  for (const double st : {500.0, 1e6}) {
    const ShaftRun r = run(icp_clay_shaft, icp(0.0, 2.0, st));
    EXPECT_EQ(r.fs, 0.0) << st;
    EXPECT_TRUE(has_line(r.text, "Kc = 0.0000")) << r.text;
    EXPECT_TRUE(has_line(r.text, "Kf = 0.0000")) << r.text;
    // Asks the Kc function directly with h/R = 8, the ratio that h = 0 reaches through the floor.
    // This shows that the cut at zero sits in the shared function and not just in the shaft
    // calculation.
    EXPECT_EQ(icp_clay_kc(2.0, st, 8.0), 0.0) << st;
  }
  // Just below the turn Kc is still the formula's.
  const double st = 300.0;
  // At St 300 the bracket is still about 0.077 and Kc about 0.068. The comparison is exact, so
  // this expression must keep the function's order of operations; a rearranged but mathematically
  // equal form may differ in the last bit.
  EXPECT_EQ(icp_clay_kc(2.0, st, 8.0),
            (2.2 + 0.016 * 2.0 - 0.87 * std::log10(st)) * std::pow(2.0, 0.42) * std::pow(8.0, -0.2));
  EXPECT_GT(icp_clay_kc(2.0, st, 8.0), 0.0);
}

// The pipe counts as closed unless the caller passes 0, which matters because the closed condition
// is what lets Ftip rise above 1. The limit of 1.0e6 keeps fs at the formula's value until a test
// lowers it.
ShaftPointArgs ngi(double su, double sigma_v, double ip, std::int32_t closed = 1) {
  ShaftPointArgs in = shaft_args(105, su, sigma_v, 1.0e6);
  in.MATERIALPARAMS[3] = ip;
  in.CLOSEDFLAG = closed;
  return in;
}

TEST(NgiClay, AlphaAndFtipOverTheStrengthRatio) {
  struct Case {
    const char* what;
    double su, sigma_v, ip;
    std::int32_t closed;
    double alpha, ftip;
  };
  // This is (Ip - 10)^0.3 for Ip 30, about 2.456. Times 0.32 it gives alpha 0.786 at the
  // low-strength end, the starting point of the interpolation towards 0.5 at psi = 1.
  const double g20 = std::pow(20.0, 0.3);
  // Three ranges of psi are covered. Up to 0.25 alpha is 0.32 (Ip - 10)^0.3 held between 0.2 and
  // 1; from 1 upwards it is 0.5 psi^-0.3; between them it runs linearly in log psi. Psi 0.5 is the
  // midpoint because log 2 / log 4 = 0.5, so Ip 30 gives (0.786 + 0.5) / 2 = 0.643. The
  // interpolation starts from the value before the floor of 0.2, which is why psi 0.26 with Ip 10
  // yields only about 0.014.
  const Case cases[] = {
      {"psi 5.0625: Ftip 0.8 + 0.2 x 2.25", 506.25, 100.0, 30.0, 1, 0.5 * std::pow(5.0625, -0.3), 1.25},
      {"psi 20 keeps 1.25", 2000.0, 100.0, 30.0, 1, 0.5 * std::pow(20.0, -0.3), 1.25},
      {"open pipe never above 1", 2000.0, 100.0, 30.0, 0, 0.5 * std::pow(20.0, -0.3), 1.0},
      {"surface: psi = Su / 0.5", 10.0, 0.0, 30.0, 1, 0.5 * std::pow(20.0, -0.3), 1.25},
      {"psi 1", 100.0, 100.0, 30.0, 1, 0.5, 1.0},
      {"psi 0.25, Ip 10: 0 raised to 0.2", 25.0, 100.0, 10.0, 1, 0.2, 1.0},
      {"psi 0.25, Ip 50", 25.0, 100.0, 50.0, 1, 0.32 * std::pow(40.0, 0.3), 1.0},
      {"psi 0.1, Ip 200: capped at 1", 10.0, 100.0, 200.0, 1, 1.0, 1.0},
      {"psi 0.5, Ip 10: halfway in log psi from 0 to 0.5", 50.0, 100.0, 10.0, 1, 0.25, 1.0},
      {"psi 0.5, Ip 30", 50.0, 100.0, 30.0, 1, 0.32 * g20 + (0.5 - 0.32 * g20) * 0.5, 1.0},
      {"psi 0.26, Ip 10: no floor of 0.2 here", 26.0, 100.0, 10.0, 1,
       0.5 * std::log10(0.26 / 0.25) / std::log10(4.0), 1.0},
      // Below 10 % the clay counts as 10 %.
      {"psi 0.2, Ip 5", 20.0, 100.0, 5.0, 1, 0.2, 1.0},
      {"psi 0.5, Ip 5", 50.0, 100.0, 5.0, 1, 0.25, 1.0},
      {"psi 0.5, Ip 0.1", 50.0, 100.0, 0.1, 1, 0.25, 1.0},
  };
  for (const Case& c : cases) {
    const ShaftRun r = run(ngi_clay_shaft, ngi(c.su, c.sigma_v, c.ip, c.closed));
    // Ftip multiplies the resistance and is not part of alpha: Su 100 at psi 1 gives 100 x 1.0 x
    // 0.5 = 50. For a closed pile it is 0.8 + 0.2 psi^0.5 held between 1 and 1.25, so psi 0.5
    // gives 1 and not 0.94.
    EXPECT_NEAR(r.fs, c.su * c.ftip * c.alpha, 1e-9) << c.what;
    EXPECT_TRUE(std::isfinite(r.fs)) << c.what;
  }
}

// Ip below 10 % used to reach (Ip - 10)^0.3, a NaN that the limit turned into fs-max.
TEST(NgiClay, LowPlasticityNeverGivesTheLayerLimit) {
  for (double ip : {9.99, 5.0, 0.01}) {
    // At sigma'v 100 these strengths give psi 0.1, 0.4 and 0.9. The first lies in the low range
    // and the other two in the interpolated one, so both places where Ip enters alpha are tried.
    for (double su : {10.0, 40.0, 90.0}) {
      ShaftPointArgs in = ngi(su, 100.0, ip);
      // Alpha is at most 1 and Ftip is 1 at these ratios, so fs cannot exceed 90. A result of 5000
      // could come from nothing but the limit.
      in.FSMAX = 5000.0;
      const ShaftRun low = run(ngi_clay_shaft, in);
      // The same arguments are run again with Ip 10 and must agree to the last bit, since the
      // lower plasticity is replaced by 10 before it is used. The first result has to be taken
      // before this line changes the input.
      in.MATERIALPARAMS[3] = 10.0;
      EXPECT_EQ(low.fs, run(ngi_clay_shaft, in).fs) << ip << " " << su;
      EXPECT_LT(low.fs, 5000.0);
    }
  }
}

TEST(UwaClay, HeightRatioFloorAndZeroCone) {
  // fs = 0.23 qc (h/R)^-0.2 tan(delta) / (qc / sigma'v)^0.15; qc 1000, sigma'v 100, delta 30.
  const double at_ratio_1 = 0.23 * 1000.0 * tan_deg(30.0) / std::pow(10.0, 0.15);
  struct Case {
    double h, ratio;
  };
  // The floor for h/R is 1 here, not the 8 of the ICP method. With R = 0.3 a height of 0.2 gives
  // 0.67 and is raised to 1, 0.3 sits on the floor, and 3.0 gives 10, which lowers fs from about
  // 94.0 to about 59.3 kPa.
  for (const Case& c : {Case{0.0, 1.0}, Case{0.2, 1.0}, Case{0.3, 1.0}, Case{3.0, 10.0}}) {
    ShaftPointArgs in = shaft_args(106, 1000.0, 100.0, 1.0e6);
    in.MATERIALPARAMS[5] = 30.0;
    in.HEIGHTABOVETOE = c.h;
    EXPECT_NEAR(run(uwa_clay_shaft, in).fs, at_ratio_1 * std::pow(c.ratio, -0.2), 1e-9) << c.h;
  }
  // With qc = 0 the written formula divides zero by zero, because (0 / 100)^0.15 is also zero. The
  // expected answer is 0 and not a NaN.
  ShaftPointArgs in = shaft_args(106, 0.0, 100.0, 1.0e6);
  in.MATERIALPARAMS[5] = 30.0;
  EXPECT_EQ(run(uwa_clay_shaft, in).fs, 0.0);
  // Without stress the ratio qc / sigma'v itself becomes 0 / 0, a second way to reach a NaN, and
  // the result must again be 0.
  in.EFFSTRESS = 0.0;
  EXPECT_EQ(run(uwa_clay_shaft, in).fs, 0.0);
}

TEST(ClayConeBase, MultipleOfQcBySectionLoadingAndEndCondition) {
  struct Case {
    std::int32_t type, end_code, loading;
    // An annulus factor of 0 means that the method reports no separate annulus stress for the
    // section. In this table only the open-ended pipe, type 5 with end code 2, has one.
    double plugged, annulus;  // factors on qc, before the limit
    double annulus_area;      // area of the annulus force: 0 net, 1 gross
  };
  // Loading 1 is undrained and 2 is drained. Drained loading raises 0.8 to 1.3 for types 1 and 6
  // and the closed pipe, and 0.4 to 0.65 for the plugged open pipe, while types 2 and 4 keep 0.7
  // and 1.0 under both. The end code matters for the pipe but not for type 3, which has end code 2
  // and still gets 0.8.
  const Case cases[] = {
      {1, 1, 1, 0.8, 0.0, 1}, {1, 1, 2, 1.3, 0.0, 1}, {3, 2, 1, 0.8, 0.0, 1}, {6, 1, 2, 1.3, 0.0, 1},
      {2, 1, 1, 0.7, 0.0, 1}, {2, 1, 2, 0.7, 0.0, 1}, {4, 1, 1, 1.0, 0.0, 0}, {4, 1, 2, 1.0, 0.0, 0},
      {5, 1, 1, 0.8, 0.0, 1}, {5, 1, 2, 1.3, 0.0, 1}, {5, 2, 1, 0.4, 1.0, 0}, {5, 2, 2, 0.65, 1.6, 0},
  };
  for (std::int32_t model : {104, 106}) {
    for (const Case& c : cases) {
      // With qc 1000 the first limit leaves every factor untouched. The second cuts 1000, 1300 and
      // 1600 down to 900 but leaves 800 and below alone, so each section is checked with and
      // without the limit in play.
      for (double fb_max : {1.0e6, 900.0}) {
        BasePointArgs in = base_args(model, 1000.0, fb_max);
        in.SECTIONTYPE = c.type;
        in.PIPEENDCODE = c.end_code;
        in.ENDBEARINGLOADING = c.loading;
        in.GROSSAREA = 0.5;
        in.NETAREA = 0.1;
        const BaseRun r = run(clay_cone_base, in);
        // The plugged and annulus stresses are limited separately. For the open pipe under
        // undrained loading with the 900 limit, the plugged value stays at 400 while the annulus
        // value drops from 1000 to 900.
        const double fb = std::min(c.plugged * 1000.0, fb_max);
        const double fb_annulus = std::min(c.annulus * 1000.0, fb_max);
        EXPECT_NEAR(r.out.UNITBASERES, fb, 1e-9) << model << " type " << c.type << " end " << c.end_code;
        EXPECT_NEAR(r.out.UNITBASERESANNULUS, fb_annulus, 1e-9) << model << " type " << c.type;
        EXPECT_NEAR(r.out.PLUGGEDBASEFORCE, 0.5 * fb, 1e-9);
        // The annulus force is filled even where the annulus stress is 0. It then uses the plugged
        // stress, on the net area for type 4 (0.1 x 1000 = 100) and on the gross area otherwise
        // (0.5 x 800 = 400 for type 1 undrained). The open pipe uses its own annulus stress on the
        // net area.
        const double annulus_force =
            c.annulus > 0.0 ? 0.1 * fb_annulus : (c.annulus_area == 0 ? 0.1 * fb : 0.5 * fb);
        EXPECT_NEAR(r.out.ANNULUSBASEFORCE, annulus_force, 1e-9) << model << " type " << c.type;
      }
    }
  }
}

TEST(DrivenClayCone, ShaftTextsInSi) {
  ShaftPointArgs i = icp(6.0, 2.0, 1.0);
  i.CALCDEPTH = 4.0;
  // h/R = 6 / 0.3 = 20; Kc = 2.232 x 2^0.42 x 20^-0.2 = 1.64029; fsc = 0.8 Kc 100 tan 25 = 61.1904.
  EXPECT_EQ(run(icp_clay_shaft, i).text,
            layout("ICP Clay for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 4.0000", "Cone Tip Resistance, qc (kPa) = 1000.0000", "h (m) = 6.0000",
                    "R (m) = 0.3000", "h/R ratio = 20.0000", "Effective Vertical Stress (kPa) = 100.0000",
                    "Delta Ivy = 0.0000", "Yield Stress Ratio for Clay, YSR = 2.0000",
                    "Strength Sensitivity Index for Clay, St = 1.0000",
                    "Friction Angle at Failure, Phif (deg) = 25.0000", "Kc = 1.6403", "Kf = 1.3122",
                    "Section Type = Closed-ended Section", "Calculated Ultimate Shaft Resistance, fsc (kPa) = 61.1904",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 61.1904"}));

  ShaftPointArgs n = ngi(50.0, 100.0, 30.0);
  n.CALCDEPTH = 7.5;
  // A limit of 30 lies just below the fsc of 32.1516, so the report has to show both values and
  // end with the limit.
  n.FSMAX = 30.0;
  // psi 0.5; g = 20^0.3 = 2.45646; alpha = 0.32 g + (0.83048 - 0.53151 g)(log10 0.5 + log10 4) = 0.64303.
  EXPECT_EQ(run(ngi_clay_shaft, n).text,
            layout("NGI Clay (2005) - Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 7.5000", "Undrained Shear Strength (kPa) = 50.0000",
                    "Effective Vertical Stress (kPa) = 100.0000", "Strength Ratio, Psi = 0.5000",
                    "Clay Plasticity, Ip (%) = 30.0000", "Ftip = 1.0000", "Alpha = 0.6430",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = 32.1516",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 30.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 30.0000"}));

  ShaftPointArgs u = shaft_args(106, 1000.0, 100.0, 3000.0);
  u.MATERIALPARAMS[5] = 30.0;
  // Twice the radius of 0.3. The UWA report prints the ratio alone, without the separate h and R
  // lines of the ICP report, so 2.0000 is the one place where the height shows.
  u.HEIGHTABOVETOE = 0.6;
  u.CALCDEPTH = 2.0;
  // h/R = 2; fsc = 0.23 x 1000 x 2^-0.2 x tan 30 / 10^0.15 = 81.8392.
  EXPECT_EQ(run(uwa_clay_shaft, u).text,
            layout("UWA Clay (2013) for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (m) = 2.0000", "Cone Tip Resistance, qc (kPa) = 1000.0000", "h/R ratio = 2.0000",
                    "Effective Vertical Stress (kPa) = 100.0000", "Friction Angle at Failure, Phif (deg) = 30.0000",
                    "Calculated Ultimate Shaft Resistance, fsc (kPa) = 81.8392",
                    "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000",
                    "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 81.8392"}));
}

TEST(DrivenClayCone, BaseTextsInSiBySection) {
  // The default section is not a pipe, so the report has no section type line. Undrained loading
  // gives 0.8 x 1000 = 800, which the limit cuts to 700, and both appear.
  BasePointArgs solid = base_args(104, 1000.0, 700.0);
  solid.CALCDEPTH = 9.0;
  EXPECT_EQ(run(clay_cone_base, solid).text,
            layout("ICP Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Calculation Depth (m) = 9.0000", "Loading Condition = Undrained Loading",
                    "Cone Tip Resistance, qc (kPa) = 1000.0000",
                    "Calculated End Bearing Resistance, fbc (kPa) = 800.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 700.0000",
                    "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 700.0000"}));

  BasePointArgs closed = base_args(106, 1000.0, 5000.0);
  closed.CALCDEPTH = 9.0;
  // A pipe puts the section type line ahead of the depth. The end code keeps its closed default,
  // so drained loading gives 1.3 x 1000 = 1300 in the same single-value layout as a solid section.
  closed.SECTIONTYPE = 5;
  closed.ENDBEARINGLOADING = 2;
  EXPECT_EQ(run(clay_cone_base, closed).text,
            layout("UWA Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Section Type = Closed-ended Section", "Calculation Depth (m) = 9.0000",
                    "Loading Condition = Drained Loading", "Cone Tip Resistance, qc (kPa) = 1000.0000",
                    "Calculated End Bearing Resistance, fbc (kPa) = 1300.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 5000.0000",
                    "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 1300.0000"}));

  // Copies the closed pipe and keeps its depth, qc, section type and limit. The changed model
  // number switches the title, while the calculation function stays the same.
  BasePointArgs open = closed;
  open.MODELNUMBER = 104;
  open.PIPEENDCODE = 2;
  open.ENDBEARINGLOADING = 1;
  // An open pipe reports two resistances, 0.4 and 1.0 times qc, in place of the fbc line and the
  // closing min(fbc,fb-max) line. The limit comes last.
  EXPECT_EQ(run(clay_cone_base, open).text,
            layout("ICP Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Section Type = Open-ended Section", "Calculation Depth (m) = 9.0000",
                    "Loading Condition = Undrained Loading", "Cone Tip Resistance, qc (kPa) = 1000.0000",
                    "Plugged Ultimate End Bearing Resistance, fb (kPa) = 400.0000",
                    "UnPlugged Ultimate End Bearing Resistance, fb (kPa) = 1000.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 5000.0000"}));
}

TEST(DrivenClayCone, EnglishTexts) {
  // A closed pipe of 2 ft: R = 1 ft, h = 20 ft, h/R = 20; sigma'v 2000 psf:
  // fsc = 0.8 x 1.64029 x 2000 x tan 25 = 1223.8081 psf.
  ShaftPointArgs in = icp(20.0 * kFt, 2.0, 1.0);
  in.CALCDEPTH = 10.0 * kFt;
  in.SECTIONTYPE = 5;
  in.SECTIONDIAMETER = 2.0 * kFt;
  // Deliberately different from half the diameter. If the closed pipe used this radius, h/R would
  // be 20 / 0.5 = 40 and the R line would read 0.5000.
  in.EQUIVRADIUS = 0.5 * kFt;
  // Replaces the qc set by the builder so that it prints as a round number in psf. It has no
  // effect on fsc, which follows from the stress set on the next line.
  in.MATERIALPARAMS[2] = 20000.0 * kPsf;
  in.EFFSTRESS = 2000.0 * kPsf;
  in.FSMAX = 100000.0 * kPsf;
  in.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run(icp_clay_shaft, in).text,
            layout("ICP Clay for Driven Pile - Ultimate Shaft Resistance Calculation",
                   {"Calculation Depth (ft) = 10.0000", "Cone Tip Resistance, qc (lbf/ft^2) = 20000.0000",
                    "h (ft) = 20.0000", "R (ft) = 1.0000", "h/R ratio = 20.0000",
                    "Effective Vertical Stress (lbf/ft^2) = 2000.0000", "Delta Ivy = 0.0000",
                    "Yield Stress Ratio for Clay, YSR = 2.0000", "Strength Sensitivity Index for Clay, St = 1.0000",
                    "Friction Angle at Failure, Phif (deg) = 25.0000", "Kc = 1.6403", "Kf = 1.3122",
                    "Section Type = Closed-ended Section",
                    "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 1223.8081",
                    "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 100000.0000",
                    "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 1223.8081"}));

  // Open pipe, drained, qc 20000 psf: plugged 0.65 qc = 13000, annulus 1.6 qc = 32000 above 20000.
  BasePointArgs b = base_args(106, 20000.0 * kPsf, 20000.0 * kPsf);
  b.CALCDEPTH = 30.0 * kFt;
  b.SECTIONTYPE = 5;
  b.PIPEENDCODE = 2;
  b.ENDBEARINGLOADING = 2;
  b.TEXTUNITSYSTEM = kTextEnglish;
  // The two resistance lines print values that are already limited: the annulus line shows 20000
  // and not 32000, and the open pipe's report has no line that gives the value before the limit.
  EXPECT_EQ(run(clay_cone_base, b).text,
            layout("UWA Clay - Ultimate End Bearing Resistance (Driven Pile)",
                   {"Section Type = Open-ended Section", "Calculation Depth (ft) = 30.0000",
                    "Loading Condition = Drained Loading", "Cone Tip Resistance, qc (lbf/ft^2) = 20000.0000",
                    "Plugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = 13000.0000",
                    "UnPlugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = 20000.0000",
                    "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 20000.0000"}));
}

}  // namespace
}  // namespace capacity
