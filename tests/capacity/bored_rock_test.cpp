// Rock for bored piles (241..247).

#include <gtest/gtest.h>

#include "capacity/cases_bored.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace bored_test;

// Checks the rock models for bored piles, 241 to 247, by worked values, by a zero-strength edge
// case and by complete texts in both unit systems. For the shaft, 241, 243, 245 and 246 raise the
// strength to the power Beta, 242 multiplies by Beta, and 244 and 247 return P3 unlimited. For the
// base, 241, 242, 245 and 246 multiply UCS by Ncr from P5, 243 uses constants of its own, and 244
// and 247 take P4. Every base is cut by fb-max. Inputs are in metres and kPa throughout, and the
// local text function assembles the expected reports.
TEST(BoredRock, ShaftValues) {
  struct Case {
    const char* what;
    std::int32_t model;
    // alpha goes to P3 and beta to P4. For 244 and 247 the alpha column holds the entered shaft
    // resistance in kPa, which is why it reads 5000.
    double ucs, alpha, beta, fs_max;
    double fs;
  };
  // 241 and 243 compute Alpha x 1000 x (UCS / 1000)^Beta, so they share expected values; 246
  // computes Alpha x 101.3 x (UCS / 101.3)^Beta. In 242 Beta is a plain factor, so the same number
  // there has a quite different effect.
  const Case cases[] = {
      // 0.45 x 1000 x sqrt(10) = 1423.0249
      {"241", 241, 10000.0, 0.45, 0.5, 3000.0, 1423.0249470757708},
      {"243", 243, 10000.0, 0.45, 0.5, 3000.0, 1423.0249470757708},
      {"241 fs-max", 241, 10000.0, 0.45, 0.5, 1000.0, 1000.0},
      {"243 fs-max", 243, 10000.0, 0.45, 0.5, 1000.0, 1000.0},
      // 0.2 x 10000 x 0.8
      {"242", 242, 10000.0, 0.2, 0.8, 3000.0, 1600.0},
      // 0.6 x sqrt(50.65 x 10000) = 0.6 x sqrt(506500)
      {"245", 245, 10000.0, 0.6, 0.5, 3000.0, 427.012880367794},
      // At UCS = Pa the power is 1 whatever Beta: fsc = Alpha x 101.3.
      {"246 beta 0.3", 246, 101.3, 0.6, 0.3, 3000.0, 60.78},
      {"246 beta 0.7", 246, 101.3, 0.6, 0.7, 3000.0, 60.78},
      {"246 beta 2", 246, 101.3, 0.6, 2.0, 3000.0, 60.78},
      // Beta 0: Alpha x 1000 whatever the strength.
      {"241 beta 0", 241, 500.0, 0.45, 0.0, 3000.0, 450.0},
      {"241 beta 0 strong", 241, 50000.0, 0.45, 0.0, 3000.0, 450.0},
      {"243 beta 0", 243, 50000.0, 0.45, 0.0, 3000.0, 450.0},
      // Entered values, not limited.
      {"244", 244, 10000.0, 5000.0, 0.0, 3000.0, 5000.0},
      {"247", 247, 10000.0, 5000.0, 0.0, 3000.0, 5000.0},
  };
  // The depth and the stress are fixed because none of the expected values depends on them.
  for (const Case& c : cases) {
    EXPECT_NEAR(run_shaft(shaft_args(c.model, 6.0, 80.0, c.fs_max, c.ucs, c.alpha, c.beta)).fs, c.fs, 1e-9)
        << c.what;
  }
}

// A strength of 0 under a negative Beta (only from a project file) has no finite power: the
// node bears nothing instead of taking the layer's limit.
TEST(BoredRock, NegativeBetaWithoutStrengthGivesZero) {
  for (std::int32_t model : {241, 243, 245, 246}) {
    // Negative zero compares equal to zero, so both must take the same path. The power would be
    // infinite for either one, and the smaller of infinity and fs-max would be the full 3000 kPa.
    for (double ucs : {0.0, -0.0}) {
      const ShaftRun r = run_shaft(shaft_args(model, 6.0, 80.0, 3000.0, ucs, 0.45, -0.5));
      EXPECT_EQ(r.fs, 0.0) << model;
      // fsc itself has to be zero in the text, not just the final fs, so the zero must be set
      // before the limit is applied.
      EXPECT_NE(r.text.find("fsc (kPa) = 0.0000\r\n"), std::string::npos) << model;
    }
    // Any strength keeps the power: a small one gives a large resistance, cut by fs-max.
    EXPECT_EQ(run_shaft(shaft_args(model, 6.0, 80.0, 3000.0, 1.0e-12, 0.45, -0.5)).fs, 3000.0) << model;
  }
  // 242 has no power to go wrong: 0.45 x -0.5 x 0 is a zero, and its sign does not matter to the
  // comparison.
  EXPECT_EQ(run_shaft(shaft_args(242, 6.0, 80.0, 3000.0, 0.0, 0.45, -0.5)).fs, 0.0);
}

TEST(BoredRock, BaseValues) {
  struct Case {
    const char* what;
    std::int32_t model;
    // p4 is Beta for the computed models, where it must not affect the base, and the entered fb
    // for 244 and 247. ncr goes to P5.
    double ucs, p4, ncr, fb_max;
    double fb;
  };
  // The 243 value is 4.83 x 1000 x (10000 / 1000)^0.51 = 4830 x 3.2359 = 15629.57 kPa. Its power
  // is positive, so zero strength gives zero without special treatment.
  const Case cases[] = {
      // 2.5 x 20000 under the default limit of a new layer.
      {"241", 241, 20000.0, 0.5, 2.5, 900000.0, 50000.0},
      {"242", 242, 20000.0, 0.5, 2.5, 900000.0, 50000.0},
      {"245", 245, 20000.0, 0.5, 2.5, 900000.0, 50000.0},
      {"246", 246, 20000.0, 0.5, 2.5, 900000.0, 50000.0},
      {"241 fb-max", 241, 20000.0, 0.5, 2.5, 40000.0, 40000.0},
      // 4.83 x 10^0.51 MPa; P5 does not enter.
      {"243", 243, 10000.0, 0.5, 2.5, 900000.0, 15629.573629701046},
      {"243 fb-max", 243, 10000.0, 0.5, 2.5, 10000.0, 10000.0},
      {"243 no strength", 243, 0.0, 0.5, 2.5, 10000.0, 0.0},
      {"244", 244, 20000.0, 60000.0, 0.0, 900000.0, 60000.0},
      {"244 fb-max", 244, 20000.0, 60000.0, 0.0, 50000.0, 50000.0},
      {"247", 247, 20000.0, 60000.0, 0.0, 900000.0, 60000.0},
      {"247 fb-max", 247, 20000.0, 60000.0, 0.0, 50000.0, 50000.0},
  };
  for (const Case& c : cases) {
    // P3 stays at 0.45 in every row, including 244 and 247: their base comes from P4, and P3
    // belongs to the shaft.
    EXPECT_NEAR(run_base(base_args(c.model, 8.0, c.fb_max, c.ucs, 0.45, c.p4, c.ncr)).out.UNITBASERES, c.fb, 1e-9)
        << c.what;
  }
}

// Joins title, separator and lines, then pads to the fixed length. The callers often pass a
// temporary string for lines; the view is valid until the call ends, and the result owns its
// characters, so it can be stored in a table.
std::string text(std::string_view title, std::string_view lines) {
  return padded(std::string(title) + "\r\r\n \r\r\n" + std::string(lines));
}

TEST(BoredRock, ShaftTextsInSi) {
  // The lines after depth, stress, UCS, Alpha and Beta of a computed shaft.
  const std::string limited_1423 =
      "Calculated Ultimate Shaft Resistance, fsc (kPa) = 1423.0249\r\n"
      "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 1000.0000\r\n"
      "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 1000.0000\r ";
  // Shared by the computed models only. 244 and 247 print no stress line, so their rows spell out
  // the depth themselves.
  const std::string head =
      "Calculation Depth (m) = 6.0000\r\n"
      "Effective Vertical Stress (kPa) = 80.0000\r\n";
  struct Case {
    ShaftPointArgs in;
    std::string text;
  };
  // Each row pins which inputs a model reports. 244 prints the UCS although its fs does not use
  // it, while 247 prints only the depth and the result. Neither shows an fs-max line, in keeping
  // with a shaft that is not limited, even though 5000 is above the 3000 passed in.
  const Case cases[] = {
      {shaft_args(241, 6.0, 80.0, 1000.0, 10000.0, 0.45, 0.5),
       text("Rowe and Armitage (1987) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
            head + "UCS (kPa) = 10000.0000\r\nAlpha = 0.4500\r\nBeta = 0.5000\r\n" + limited_1423)},
      {shaft_args(242, 6.0, 80.0, 3000.0, 10000.0, 0.2, 0.8),
       text("Williams et al. (1980) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
            head + "UCS (kPa) = 10000.0000\r\nAlpha = 0.2000\r\nBeta = 0.8000\r\n"
                   "Calculated Ultimate Shaft Resistance, fsc (kPa) = 1600.0000\r\n"
                   "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                   "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 1600.0000\r ")},
      {shaft_args(243, 6.0, 80.0, 1000.0, 10000.0, 0.45, 0.5),
       text("Zhang and Einstein (1998) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
            head + "UCS (kPa) = 10000.0000\r\nAlpha = 0.4500\r\nBeta = 0.5000\r\n" + limited_1423)},
      {shaft_args(244, 6.0, 80.0, 3000.0, 10000.0, 5000.0),
       text("Pells Rock for Bored Pile - Ultimate Shaft Resistance Calculation",
            "Calculation Depth (m) = 6.0000\r\n"
            "UCS (kPa) = 10000.0000\r\n"
            "Ultimate Shaft Resistance, fs (kPa) = 5000.0000\r ")},
      {shaft_args(245, 6.0, 80.0, 3000.0, 10000.0, 0.6, 0.5),
       text("Kulhawy and Phoon (1993) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
            head + "UCS (kPa) = 10000.0000\r\nAlpha = 0.6000\r\nBeta = 0.5000\r\n"
                   "Calculated Ultimate Shaft Resistance, fsc (kPa) = 427.0129\r\n"
                   "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                   "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 427.0129\r ")},
      // Alpha as entered, before the factor 101.3.
      {shaft_args(246, 6.0, 80.0, 3000.0, 101.3, 0.6, 0.7),
       text("General Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
            head + "UCS (kPa) = 101.3000\r\nAlpha = 0.6000\r\nBeta = 0.7000\r\n"
                   "Calculated Ultimate Shaft Resistance, fsc (kPa) = 60.7800\r\n"
                   "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                   "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 60.7800\r ")},
      {shaft_args(247, 6.0, 80.0, 3000.0, 10000.0, 5000.0),
       text("User-defined Rock for Bored Pile - Ultimate Shaft Resistance Calculation",
            "Calculation Depth (m) = 6.0000\r\n"
            "Ultimate Shaft Resistance, fs (kPa) = 5000.0000\r ")},
  };
  // The expected text is already padded by text, so it is compared directly.
  for (const Case& c : cases) EXPECT_EQ(run_shaft(c.in).text, c.text) << c.in.MODELNUMBER;
}

TEST(BoredRock, BaseTextsInSi) {
  // One body serves 241, 242, 245 and 246, as they share the rule fbc = Ncr x UCS = 2.5 x 20000 =
  // 50000 and differ only in the title.
  const std::string ncr_lines =
      "Calculation Depth (m) = 8.0000\r\n"
      "UCS (kPa) = 20000.0000\r\n"
      "Bearing Capacity Factor, Ncr = 2.5000\r\n"
      "Calculated End Bearing Resistance, fbc (kPa) = 50000.0000\r\n"
      "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
      "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 50000.0000\r ";
  struct Case {
    BasePointArgs in;
    std::string text;
  };
  // Shaft and base titles are separate strings and need not match: 242 cites a different source in
  // each. 243 prints its two constants where the others print Ncr, although 2.5 is passed in P5.
  // 247 prints neither fbc nor fb-max, so the cut from 60000 to 50000 shows only in the last line.
  const Case cases[] = {
      {base_args(241, 8.0, 900000.0, 20000.0, 0.45, 0.5, 2.5),
       text("Rowe and Armitage (1987) rock - Ultimate End Bearing Resistance (Bored Pile)", ncr_lines)},
      {base_args(242, 8.0, 900000.0, 20000.0, 0.45, 0.5, 2.5),
       text("William and Pells (1981) rock - Ultimate End Bearing Resistance (Bored Pile)", ncr_lines)},
      {base_args(245, 8.0, 900000.0, 20000.0, 0.45, 0.5, 2.5),
       text("Kulhawy and Phoon (1993) rock - Ultimate End Bearing Resistance (Bored Pile)", ncr_lines)},
      {base_args(246, 8.0, 900000.0, 20000.0, 0.45, 0.5, 2.5),
       text("Weathered Rock - General - Ultimate End Bearing Resistance (Bored Pile)", ncr_lines)},
      {base_args(243, 8.0, 10000.0, 10000.0, 0.45, 0.5, 2.5),
       text("Zhang and Einstein (1998) Rock - Ultimate End Bearing Resistance (Bored Pile)",
            "Calculation Depth (m) = 8.0000\r\n"
            "UCS (kPa) = 10000.0000\r\n"
            "End Bearing Capacity Factor, Alpha = 4.8300\r\n"
            "End Bearing Capacity Factor, Beta = 0.5100\r\n"
            "Calculated End Bearing Resistance, fbc (kPa) = 15629.5736\r\n"
            "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 10000.0000\r\n"
            "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 10000.0000\r ")},
      {base_args(244, 8.0, 50000.0, 20000.0, 5000.0, 60000.0),
       text("Pells et al 1998 - Ultimate End Bearing Resistance (Bored Pile)",
            "Calculation Depth (m) = 8.0000\r\n"
            "Calculated End Bearing Resistance, fbc (kPa) = 60000.0000\r\n"
            "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 50000.0000\r\n"
            "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 50000.0000\r ")},
      {base_args(247, 8.0, 50000.0, 20000.0, 5000.0, 60000.0),
       text("Weathered Rock - User Rock - Ultimate End Bearing Resistance (Bored Pile)",
            "Calculation Depth (m) = 8.0000\r\n"
            "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 50000.0000\r ")},
  };
  // The model number in the message tells the rows apart, as each model appears once.
  for (const Case& c : cases) EXPECT_EQ(run_base(c.in).text, c.text) << c.in.MODELNUMBER;
}

TEST(BoredRock, TextsInEnglish) {
  constexpr double psf = 0.04788025903135139;  // kPa
  // UCS 200000 lbf/ft^2 = 9576.0518 kPa: fsc = 450 x sqrt(9.5760518) = 1392.5338 kPa.
  ShaftPointArgs s = shaft_args(241, 3.048, 1000.0 * psf, 20000.0 * psf, 200000.0 * psf, 0.45, 0.5);
  // The power must be taken in kPa and only the result converted: 1392.5338 / 0.04788 = 29083.67
  // lbf/ft^2. Using the printed 200000 in the formula would give 450 x sqrt(200) = 6364 instead.
  // Alpha and Beta have no unit and print unchanged.
  s.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run_shaft(s).text,
            text("Rowe and Armitage (1987) Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
                 "Calculation Depth (ft) = 10.0000\r\n"
                 "Effective Vertical Stress (lbf/ft^2) = 1000.0000\r\n"
                 "UCS (lbf/ft^2) = 200000.0000\r\n"
                 "Alpha = 0.4500\r\n"
                 "Beta = 0.5000\r\n"
                 "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = 29083.6739\r\n"
                 "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 20000.0000\r\n"
                 "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 20000.0000\r "));

  BasePointArgs b = base_args(241, 3.048, 1.0e6 * psf, 200000.0 * psf, 0.45, 0.5, 2.5);
  // The base is proportional to UCS, so the printed numbers can be checked directly: 2.5 x 200000
  // = 500000, below the limit of 1000000. The shaft above covers the case where the limit cuts.
  b.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_EQ(run_base(b).text,
            text("Rowe and Armitage (1987) rock - Ultimate End Bearing Resistance (Bored Pile)",
                 "Calculation Depth (ft) = 10.0000\r\n"
                 "UCS (lbf/ft^2) = 200000.0000\r\n"
                 "Bearing Capacity Factor, Ncr = 2.5000\r\n"
                 "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 500000.0000\r\n"
                 "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 1000000.0000\r\n"
                 "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 500000.0000\r "));
}

}  // namespace
}  // namespace capacity
