// Driven piles in sand, 126 UWA: the shaft by h/D, area ratio, dilation and loading; the base by
// section; the calculation texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "method_case_support.h"
#include "non_finite.h"

namespace capacity {
namespace {

using method_test::base;
using method_test::cpt_base_args;
using method_test::cpt_shaft_args;
using method_test::expect_section_bases;
using method_test::SectionBaseCase;
using method_test::padded;
using method_test::params;
using method_test::shaft;
using testing_values::kNaN;
using testing_values::kInf;

// Circular, D = 0.5 m, 3 m above the toe at 8 m (h/D = 6), qc 12 MPa, delta 29 deg,
// sigma'v 60 kPa, dilation displacement 1e-5 m.
ShaftPointArgs uwa_shaft_args() { return cpt_shaft_args(126, 8.0, 0.5, 3.0, 60.0, params({20, 12000, 29}), 1e-5); }

// Fixes 126 at 8 m with qc 12 MPa and leaves the section open: type 1 is circular, 2 rectangular,
// 3 octagonal, 4 H, 5 pipe and 6 user-defined. For a pipe d1 and d2 are the outer and inner
// diameter, and the end code is 1 for a closed end and 2 for an open one.
BasePointArgs uwa_base_args(std::int32_t type, double d1, double d2, std::int32_t end) {
  return cpt_base_args(126, 8.0, 12000, type, d1, d2, end);
}

// Each expected fs follows one chain: (sigma'rc + dilation) x tan delta, then x 0.75 in tension,
// then the smaller of that and fs-max. The base case gives (360 / sqrt 6 + 5.2280) x 0.554309 =
// 84.3644, and the other rows move a few inputs away from it, so a failing row points at one step
// of the chain.
TEST(UwaSand, ShaftValues) {
  // qc1N = 12000 / (101.3 x sqrt(60 x 0.009871668311944718)) = 153.92; G = 185 x 12000 x
  // qc1N^-0.7 = 65349.51; dilation 4 G 1e-5 / 0.5 = 5.2280; sigma'rc = 0.03 x 12000 / sqrt(r).
  struct Case {
    const char* what;
    std::function<void(ShaftPointArgs&)> change;
    double fs;
  };
  // Two tension rows fix the order of factor and limit: with fs-max 70 the result stays 84.3644 x
  // 0.75 = 63.2733, whereas limiting first would give 70 x 0.75 = 52.5. The rows at 0 m and 1 m
  // above the toe share one value because h/D is held at 2 or more, and 1 / 0.5 = 2 is just on
  // that bound.
  const Case cases[] = {
      // (146.9694 + 5.2280) tan 29 deg
      {"h/D 6", [](ShaftPointArgs&) {}, 84.36436621207557},
      // r = 2: sigma'rc = 360 / sqrt 2 = 254.5584
      {"at the toe r = 2", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 0.0; }, 144.0019541560706},
      {"within two diameters r = 2", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 1.0; }, 144.0019541560706},
      {"tension: 0.75 before the limit", [](ShaftPointArgs& a) { a.COMPRESSIONFLAG = 0; }, 63.273274659056675},
      // 0.03 x 12000 x tan 29 deg / sqrt 6
      {"at the surface no dilation", [](ShaftPointArgs& a) { a.EFFSTRESS = 0.0; }, 81.46646015192584},
      {"no displacement no dilation", [](ShaftPointArgs& a) { a.ROUGHNESSRCLA = 0.0; }, 81.46646015192584},
      {"no cone resistance", [](ShaftPointArgs& a) { a.MATERIALPARAMS[2] = 0.0; }, 0.0},
      // A reading below 0 or one that is no finite number bears what 0 bears.
      {"qc below 0", [](ShaftPointArgs& a) { a.MATERIALPARAMS[2] = -40.0; }, 0.0},
      {"qc below 0 in tension", [](ShaftPointArgs& a) { a.MATERIALPARAMS[2] = -40.0; a.COMPRESSIONFLAG = 0; }, 0.0},
      {"qc not a number", [](ShaftPointArgs& a) { a.MATERIALPARAMS[2] = kNaN; }, 0.0},
      {"qc infinite", [](ShaftPointArgs& a) { a.MATERIALPARAMS[2] = kInf; }, 0.0},
      {"limited by fs-max", [](ShaftPointArgs& a) { a.FSMAX = 70.0; }, 70.0},
      {"tension limited after the 0.75", [](ShaftPointArgs& a) { a.FSMAX = 70.0; a.COMPRESSIONFLAG = 0; },
       63.273274659056675},
      // A closed pipe of 0.9 m, bore 0.85 m, uses its own Ar = 0.10802 (r = 3.3333).
      {"closed pipe with its Ar",
       [](ShaftPointArgs& a) {
         // These three fields have to change together, since the diameter enters both h/D and the
         // dilation term and Ar scales the radial stress: 360 x 0.10802^0.3 / sqrt 3.3333 =
         // 101.139, dilation 4 G 1e-5 / 0.9 = 2.904, and their sum x tan 29 deg = 57.672.
         a.SECTIONTYPE = 5;
         a.SECTIONDIAMETER = 0.9;
         a.AREARATIO = 0.10802469135802473;
       },
       57.67238950663352},
  };
  for (const Case& c : cases) {
    ShaftPointArgs in = uwa_shaft_args();
    c.change(in);
    // Relative tolerance above 1 kPa and absolute below it, so the rows that expect 0 still have a
    // usable bound.
    EXPECT_NEAR(shaft(in), c.fs, 1e-9 * std::max(1.0, c.fs)) << c.what;
  }
}

// The last columns of a row are the limit, the unit resistance, the unit resistance on the annulus
// and the two forces. A solid section has no annulus and repeats its gross force in the last
// column; an H or a pipe bears qc on its net area there.
TEST(UwaSand, BaseValuesBySection) {
  // Pipes: Ar = 1 - (0.85/0.9)^2 = 0.10802, (0.15 + 0.45 Ar) x 12000 = 2383.3333.
  const double pipe = 2383.3333333333335;
  // Gross and net area that turn unit values into the force columns: for the pipe 0.5 x 2383.33 =
  // 1191.67 plugged against 0.1 x 12000 = 1200 on the annulus.
  const double g = 0.5, n = 0.1;
  // The limit applies to both unit values of a pipe before the areas come in: with fb-max 2000 the
  // 2383.33 and the 12000 both drop to 2000. The closed pipe has the same numbers as the open one,
  // as Ar enters its coefficient too.
  const SectionBaseCase cases[] = {
      {"circular 0.6 qc", 1, 0.5, 0, 1, 900000, 7200, 0, g * 7200, g * 7200},
      {"octagonal 0.6 qc", 3, 0.5, 0, 1, 900000, 7200, 0, g * 7200, g * 7200},
      {"rectangular 0.7 qc", 2, 0.5, 0.4, 1, 900000, 8400, 0, g * 8400, g * 8400},
      {"user-defined 0.7 qc", 6, 0.5, 1.6, 1, 900000, 8400, 0, g * 8400, g * 8400},
      {"H qc on the net area", 4, 0.3, 0.3, 1, 900000, 12000, 0, g * 12000, n * 12000},
      {"closed pipe", 5, 0.9, 0.85, 1, 900000, pipe, 12000, g * pipe, n * 12000},
      {"open pipe", 5, 0.9, 0.85, 2, 900000, pipe, 12000, g * pipe, n * 12000},
      {"open pipe limited", 5, 0.9, 0.85, 2, 2000, 2000, 2000, g * 2000, n * 2000},
  };
  expect_section_bases(cases, uwa_base_args);
  // A cone resistance below 0 or not finite bears what 0 bears.
  for (const double qc : {-40.0, kNaN, kInf}) {
    // The limit stays at 900000, so an infinite qc that was merely cut by fb-max would show up as
    // 900000 rather than 0. The H and the open pipe also take qc on the net area, which needs the
    // same guard.
    const SectionBaseCase none[] = {
        {"circular", 1, 0.5, 0, 1, 900000, 0, 0, 0, 0},
        {"H", 4, 0.3, 0.3, 1, 900000, 0, 0, 0, 0},
        {"open pipe", 5, 0.9, 0.85, 2, 900000, 0, 0, 0, 0},
    };
    SCOPED_TRACE(qc);
    for (const SectionBaseCase& c : none) {
      BasePointArgs in = cpt_base_args(126, 8.0, qc, c.type, c.d1, c.d2, c.end);
      in.FBMAX = c.fb_max;
      method_test::expect_base(base(in), c.fb, c.annulus, c.plugged_force, c.annulus_force, c.what);
    }
  }
}

TEST(UwaSand, TextsSi) {
  // One string receives each text in turn, so a call that left part of the previous text behind
  // would fail the full comparison.
  std::string text;
  shaft(uwa_shaft_args(), &text);
  // The ratio shown under "h/R ratio" is h/D; G is not shown.
  EXPECT_EQ(text, padded("UWA Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (m) = 8.0000\r\n"
                         "h/R ratio = 6.0000\r\n"
                         "Effective Vertical Stress (kPa) = 60.0000\r\n"
                         "Local Radial Effective Stress (kPa) = 146.9694\r\n"
                         "Dilatant Increase in Local Radial Vertical Stress (kPa) = 5.2280\r\n"
                         "Friction Angle at Failure, Phiv (deg) = 29.0000\r\n"
                         "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
                         "Loading Type = Compression Load\r\n"
                         "Calculated Ultimate Shaft Resistance, fsc (kPa) = 84.3644\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                         "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 84.3644\r "));

  struct Case {
    BasePointArgs in;
    std::string text;
  };
  // The rows depend on the section: a circular pile has no section type row, a closed pipe adds
  // it, and an open pipe shows Ar and both unit resistances in place of the calculated and final
  // values.
  const Case cases[] = {
      {uwa_base_args(1, 0.5, 0, 1),
       "UWA Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 8.0000\r\n"
       "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 7200.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 7200.0000\r "},
      {uwa_base_args(5, 0.9, 0.85, 1),
       "UWA Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 8.0000\r\n"
       "Section Type = Closed-ended Section\r\n"
       "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 2383.3333\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 2383.3333\r "},
      {uwa_base_args(5, 0.9, 0.85, 2),
       "UWA Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 8.0000\r\n"
       "Section Type = Open-ended Section\r\n"
       "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
       "Ar = 0.1080\r\n"
       "Plugged Ultimate End Bearing Resistance, fb (kPa) = 2383.3333\r\n"
       "UnPlugged Ultimate End Bearing Resistance, fb (kPa) = 12000.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r "},
  };
  for (const Case& c : cases) {
    base(c.in, &text);
    EXPECT_EQ(text, padded(c.text)) << c.in.SECTIONTYPE << " " << c.in.PIPEENDCODE;
  }
}

TEST(UwaSand, EnglishTexts) {
  // 8 m = 26.2467 ft; 60, 146.9694, 5.2280, 12000, 84.3644 and 3000 kPa = 1253.1261,
  // 3069.5194, 109.1882, 250625.2105, 1761.9864 and 62656.3026 lbf/ft^2.
  ShaftPointArgs s = uwa_shaft_args();
  // The unit system changes the text alone: inputs and returned resistances stay in m and kPa, so
  // the same 84.364 is expected here as in the SI case while the printed rows are converted.
  s.TEXTUNITSYSTEM = kTextEnglish;
  std::string text;
  EXPECT_NEAR(shaft(s, &text), 84.36436621207557, 1e-9);
  EXPECT_EQ(text, padded("UWA Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 26.2467\r\n"
                         "h/R ratio = 6.0000\r\n"
                         "Effective Vertical Stress (lbf/ft^2) = 1253.1261\r\n"
                         "Local Radial Effective Stress (lbf/ft^2) = 3069.5194\r\n"
                         "Dilatant Increase in Local Radial Vertical Stress (lbf/ft^2) = 109.1882\r\n"
                         "Friction Angle at Failure, Phiv (deg) = 29.0000\r\n"
                         "Cone Tip Resistance, qc (lbf/ft^2) = 250625.2105\r\n"
                         "Loading Type = Compression Load\r\n"
                         "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 1761.9864\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 62656.3026\r\n"
                         "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 1761.9864\r "));

  // 7200 kPa = 150375.1263 lbf/ft^2.
  BasePointArgs b = uwa_base_args(1, 0.5, 0, 1);
  b.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(base(b, &text).UNITBASERES, 7200.0);
  EXPECT_EQ(text, padded("UWA Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 26.2467\r\n"
                         "Cone Tip Resistance, qc (lbf/ft^2) = 250625.2105\r\n"
                         "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 150375.1263\r\n"
                         "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 18796890.7898\r\n"
                         "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 150375.1263\r "));
}

}  // namespace
}  // namespace capacity
