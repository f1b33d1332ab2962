// Driven piles in sand, 125 Fugro ("Furgo" in its texts): the shaft by h/R and loading, the
// base by section, and the calculation texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "method_case_support.h"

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

// Circular, D = 0.5 m, 3 m above the toe at 8 m (h/R = 12), qc 12 MPa, sigma'v 60 kPa.
ShaftPointArgs fugro_shaft_args() { return cpt_shaft_args(125, 8.0, 0.5, 3.0, 60.0, params({20, 12000})); }

// A pipe of 0.9 m with a 0.85 m bore: R* = 0.14790199..., Ar = 1 - (0.85/0.9)^2 = 0.10802469.
void make_pipe(ShaftPointArgs& a, std::int32_t end) {
  // Only the section changes; the height stays at the 3 m of fugro_shaft_args. A closed pipe
  // therefore has h/R = 3 / 0.45 = 6.6667 and an open one 3 / 0.1479 = 20.2837, so one helper
  // gives two different shaft values.
  a.SECTIONDIAMETER = 0.9;
  a.SECTIONTYPE = 5;
  a.EQUIVRADIUS = 0.1479019945774905;
  a.AREARATIO = 0.10802469135802473;
  a.PIPEENDCODE = end;
  // The flag has to agree with the end code: 0 for end code 2 (open), 1 otherwise. The flag and
  // the code are separate arguments, so setting one does not move the other.
  a.CLOSEDFLAG = end == 2 ? 0 : 1;
}

// Depth and qc are fixed, so a difference between two base results comes from the section, the end
// code or a limit set afterwards. The parameter list is the one expect_section_bases needs, as the
// function itself is handed over as the builder of each case's arguments.
BasePointArgs fugro_base_args(std::int32_t type, double d1, double d2, std::int32_t end) {
  return cpt_base_args(125, 8.0, 12000, type, d1, d2, end);
}

TEST(FugroSand, ShaftValues) {
  // (sigma'v/Pa) = 60 x 0.009871668311944718 = 0.5923.
  // compression h/R >= 4: 0.08 x 12000 x 0.5923^0.05 x (h/R)^-0.9; below 4:
  // 0.022973967859272443 x 12000 x 0.5923^0.05 = 268.5619;
  // tension: 0.045 x 12000 x 0.5923^0.15 x max(h/R, 4)^-0.85.
  const double near_toe = 268.5618657955005;
  // The tension value where h/R is held at 4: 0.045 x 12000 x 0.5923^0.15 = 499.2, times 4^-0.85 =
  // 0.3078. Four metres of pile or none above the toe make no difference while h/R is at or below
  // 4, hence one constant for three cases.
  const double tension_floor = 153.64698336923306;
  // Each case starts from the same base arguments and states only its deviation from them, so a
  // row shows the one thing its expected fs depends on.
  struct Case {
    const char* what;
    std::function<void(ShaftPointArgs&)> change;
    double fs;
  };
  // The two sides of h/R = 4 are told apart on purpose: the power gives 268.5618569 at 1.0 / 0.25
  // = 4, the constant 268.5618658 at 0.99975 / 0.25 = 3.999. The gap of 9e-6 is above the
  // tolerance of 2.7e-7 used below, so taking the wrong branch at exactly 4 fails the test.
  const Case cases[] = {
      {"h/R 12", [](ShaftPointArgs&) {}, 99.9160373896389},
      {"h/R = 4 takes the power", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 1.0; }, 268.56185691903863},
      {"h/R just below 4", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 0.99975; }, near_toe},
      {"at the toe", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 0.0; }, near_toe},
      {"an open end code on a circular section keeps R = D/2",
       [](ShaftPointArgs& a) { a.PIPEENDCODE = 2; }, 99.9160373896389},
      {"tension h/R 12", [](ShaftPointArgs& a) { a.COMPRESSIONFLAG = 0; }, 60.39082623529175},
      {"tension h/R 4", [](ShaftPointArgs& a) { a.COMPRESSIONFLAG = 0; a.HEIGHTABOVETOE = 1.0; }, tension_floor},
      {"tension h/R 2 taken as 4", [](ShaftPointArgs& a) { a.COMPRESSIONFLAG = 0; a.HEIGHTABOVETOE = 0.5; },
       tension_floor},
      {"tension at the toe", [](ShaftPointArgs& a) { a.COMPRESSIONFLAG = 0; a.HEIGHTABOVETOE = 0.0; },
       tension_floor},
      {"no stress", [](ShaftPointArgs& a) { a.EFFSTRESS = 0.0; }, 0.0},
      {"limited by fs-max", [](ShaftPointArgs& a) { a.FSMAX = 50.0; }, 50.0},
      // R = D/2 = 0.45: h/R = 6.6667.
      {"closed pipe by its outer radius", [](ShaftPointArgs& a) { make_pipe(a, 1); }, 169.58227471679447},
      // R = R* = 0.1479: h/R = 20.2837.
      {"open pipe by R*", [](ShaftPointArgs& a) { make_pipe(a, 2); }, 62.29681190295155},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, as a change left over from the case before would shift the next
    // expected value.
    ShaftPointArgs in = fugro_shaft_args();
    c.change(in);
    // The tolerance is relative for values above 1 kPa and an absolute 1e-9 below, because a
    // purely relative one would be 0 for the case without stress.
    EXPECT_NEAR(shaft(in), c.fs, 1e-9 * std::max(1.0, c.fs)) << c.what;
  }

  // fsc above fs-max: fs is the limit, the text keeps fsc.
  ShaftPointArgs in = fugro_shaft_args();
  // The uncapped value is 99.9160 kPa, so a limit of 50 is certain to govern and the two figures
  // in the text must differ.
  in.FSMAX = 50.0;
  std::string text;
  shaft(in, &text);
  EXPECT_NE(text.find("Calculated Ultimate Shaft Resistance, fsc (kPa) = 99.9160\r\n"), std::string::npos);
  // The closing "\r " without a line feed marks the last line of the text, so this search also
  // pins that fs ends it.
  EXPECT_NE(text.find("Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 50.0000\r "), std::string::npos);
}

// Follows one qc of 12000 kPa through each section type. Circular and octagonal sections take the
// square-root formula, rectangular and user-defined ones 0.7 qc = 8400, the H section the full qc,
// and pipes the square-root value reduced by the area ratio. The closed pipe is expected to give
// the same four numbers as the open one.
TEST(FugroSand, BaseValuesBySection) {
  // 861.05 x (12000 x 0.009871668311944718)^0.5 = 9371.6114; pipes x Ar^0.25 with
  // Ar = 1 - (0.85/0.9)^2 = 0.10802: 5372.7302.
  const double root = 9371.61138758965;
  // The reduction is 0.10802^0.25 = 0.5733, and 0.5733 x 9371.61 = 5372.73. It uses the ratio of
  // the wall to the full circle, so a thinner wall gives a lower value.
  const double pipe = 5372.730170439257;
  // Gross and net area in m2. They are round figures, not those of the listed dimensions, so that
  // the force columns show at once which area was used: for the H section 0.5 x 12000 = 6000 kN
  // against 0.1 x 12000 = 1200 kN.
  const double g = 0.5, n = 0.1;
  // After the end code come fb-max, the unit value, the annulus unit value, the plugged force and
  // the annulus force. The limit acts before the forces are formed: with fb-max 5000 the open
  // pipe's 5372.73 and 12000 both become 5000, giving 2500 and 500 kN. Sections other than pipes
  // have an annulus unit value of 0 yet still carry an annulus force.
  const SectionBaseCase cases[] = {
      {"circular", 1, 0.5, 0, 1, 900000, root, 0, g * root, g * root},
      {"octagonal", 3, 0.5, 0, 1, 900000, root, 0, g * root, g * root},
      {"rectangular", 2, 0.5, 0.4, 1, 900000, 8400, 0, g * 8400, g * 8400},
      {"user-defined", 6, 0.5, 1.6, 1, 900000, 8400, 0, g * 8400, g * 8400},
      {"H: qc, its force on the net area", 4, 0.3, 0.3, 1, 900000, 12000, 0, g * 12000, n * 12000},
      {"closed pipe: Ar and an annulus value", 5, 0.9, 0.85, 1, 900000, pipe, 12000, g * pipe, n * 12000},
      {"open pipe", 5, 0.9, 0.85, 2, 900000, pipe, 12000, g * pipe, n * 12000},
      {"open pipe limited", 5, 0.9, 0.85, 2, 5000, 5000, 5000, g * 5000, n * 5000},
      {"circular limited", 1, 0.5, 0, 1, 9000, 9000, 0, g * 9000, g * 9000},
  };
  expect_section_bases(cases, fugro_base_args);
}

// The texts are compared whole, so a change in wording, line order, number of decimals or the
// mixed "\r\r\n", "\r\n" and "\r " endings fails the test.
TEST(FugroSand, TextsSi) {
  std::string text;
  shaft(fugro_shaft_args(), &text);
  EXPECT_EQ(text, padded("Furgo Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (m) = 8.0000\r\n"
                         "h (m) = 3.0000\r\n"
                         "R (m) = 0.2500\r\n"
                         "h/R ratio = 12.0000\r\n"
                         "Effective Vertical Stress (kPa) = 60.0000\r\n"
                         "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
                         "Loading Type = Compression Load\r\n"
                         "Section Type = Closed-ended Section\r\n"
                         "Calculated Ultimate Shaft Resistance, fsc (kPa) = 99.9160\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                         "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 99.9160\r "));

  struct Case {
    BasePointArgs in;
    std::string text;
  };
  // Three layouts of the base text: a section that is not a pipe has no section line, a closed
  // pipe adds one, and an open pipe replaces the fbc and min() lines by a plugged and an unplugged
  // value and ends with fb-max.
  const Case cases[] = {
      {fugro_base_args(3, 0.5, 0, 1),
       "Furgo Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 8.0000\r\n"
       "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 9371.6114\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 9371.6114\r "},
      {fugro_base_args(5, 0.9, 0.85, 1),
       "Furgo Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 8.0000\r\n"
       "Section Type = Closed-ended Section\r\n"
       "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 5372.7302\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 5372.7302\r "},
      {fugro_base_args(5, 0.9, 0.85, 2),
       "Furgo Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 8.0000\r\n"
       "Section Type = Open-ended Section\r\n"
       "Cone Tip Resistance, qc (kPa) = 12000.0000\r\n"
       "Plugged Ultimate End Bearing Resistance, fb (kPa) = 5372.7302\r\n"
       "UnPlugged Ultimate End Bearing Resistance, fb (kPa) = 12000.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r "},
  };
  for (const Case& c : cases) {
    // The string still holds the shaft text or the previous case's text here, so the comparison
    // also proves that the call replaces the content and does not append to it.
    base(c.in, &text);
    EXPECT_EQ(text, padded(c.text)) << c.in.SECTIONTYPE << " " << c.in.PIPEENDCODE;
  }
}

TEST(FugroSand, EnglishTexts) {
  // 8, 3 and 0.25 m = 26.2467, 9.8425 and 0.8202 ft; 60, 12000, 99.9160 and 3000 kPa =
  // 1253.1261, 250625.2105, 2086.7898 and 62656.3026 lbf/ft^2.
  ShaftPointArgs s = fugro_shaft_args();
  s.TEXTUNITSYSTEM = kTextEnglish;
  s.COMPRESSIONFLAG = 1;
  std::string text;
  // The unit system reaches the text only: the returned value is still the 99.916 kPa of the SI
  // case, while the text shows 2086.7898 lbf/ft^2.
  EXPECT_NEAR(shaft(s, &text), 99.9160373896389, 1e-9);
  EXPECT_EQ(text, padded("Furgo Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 26.2467\r\n"
                         "h (ft) = 9.8425\r\n"
                         "R (ft) = 0.8202\r\n"
                         "h/R ratio = 12.0000\r\n"
                         "Effective Vertical Stress (lbf/ft^2) = 1253.1261\r\n"
                         "Cone Tip Resistance, qc (lbf/ft^2) = 250625.2105\r\n"
                         "Loading Type = Compression Load\r\n"
                         "Section Type = Closed-ended Section\r\n"
                         "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 2086.7898\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 62656.3026\r\n"
                         "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 2086.7898\r "));

  // 9371.6114 kPa = 195730.1731 lbf/ft^2.
  BasePointArgs b = fugro_base_args(1, 0.5, 0, 1);
  b.TEXTUNITSYSTEM = kTextEnglish;
  // As for the shaft, the result stays in kPa and only the text is converted.
  EXPECT_NEAR(base(b, &text).UNITBASERES, 9371.61138758965, 1e-9);
  EXPECT_EQ(text, padded("Furgo Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 26.2467\r\n"
                         "Cone Tip Resistance, qc (lbf/ft^2) = 250625.2105\r\n"
                         "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 195730.1731\r\n"
                         "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 18796890.7898\r\n"
                         "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 195730.1731\r "));
}

}  // namespace
}  // namespace capacity
