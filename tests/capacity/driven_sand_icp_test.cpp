// Driven piles in sand, 124 ICP: shaft by h/R, stress, shear modulus and roughness; base by the
// diameter relative to the cone's and the section; the calculation texts.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "capacity/cases_driven_sand.h"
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

// Circular, D = 0.6 m, closed end code, 6 m above the toe at 10 m; qc 15 MPa, delta-f 29 deg,
// sigma'v 80 kPa, Rcla 1e-5 m, compression.
ShaftPointArgs icp_shaft_args() { return cpt_shaft_args(124, 10.0, 0.6, 6.0, 80.0, params({20, 15000, 29}), 1e-5); }

// An open-ended pipe of 0.9 m with a 0.85 m bore: R* = sqrt(0.45^2 - 0.425^2) = 0.14790199...
ShaftPointArgs open_pipe_tension() {
  ShaftPointArgs in = icp_shaft_args();
  in.SECTIONDIAMETER = 0.9;
  in.SECTIONTYPE = 5;
  in.EQUIVRADIUS = 0.1479019945774905;
  in.AREARATIO = 1.0 - (0.85 / 0.9) * (0.85 / 0.9);
  in.CLOSEDFLAG = 0;
  in.PIPEENDCODE = 2;
  in.COMPRESSIONFLAG = 0;
  in.HEIGHTABOVETOE = 3.0;
  in.EFFSTRESS = 50.0;
  in.MATERIALPARAMS = params({20, 10000, 28});
  return in;
}

BasePointArgs icp_base_args(std::int32_t type, double d1, double d2, std::int32_t end) {
  return cpt_base_args(124, 10.0, 15000, type, d1, d2, end);
}

TEST(IcpSand, ShaftValues) {
  // At h/R = 8, sigma'v 80: sigma'rc = 0.029 x 15000 x (80/101.3)^0.13 x 8^-0.38 = 191.42009715;
  // eta = 15000 / sqrt(101.3 x 80) = 166.6, G = 15000 / (0.0203 + 0.00125 eta - 1.216e-6 eta^2)
  // = 76993.83; dilation 4 G 1e-5 / 0.3 = 10.2658; fs = (191.4201 + 10.2658) tan 29 deg.
  const double at_floor = 111.79634271169648;
  struct Case {
    const char* what;
    std::function<void(ShaftPointArgs&)> change;
    double fs;
  };
  const Case cases[] = {
      {"h/R 20", [](ShaftPointArgs&) {}, 80.59743217186637},
      {"at the toe: h/R raised to 8", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 0.0; }, at_floor},
      {"h/R 4 raised to 8", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 1.2; }, at_floor},
      {"h/R exactly 8", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 2.4; }, at_floor},
      {"a circular section open by code keeps R*", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 0; a.PIPEENDCODE = 2; },
       at_floor},
      // 0.8 sigma'rc + dilation: (0.8 x 191.4201 + 10.2658) tan 29 deg.
      {"tension, solid section", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 0; a.COMPRESSIONFLAG = 0; },
       90.5751642155585},
      // sigma'v 1e-5: G = 0, sigma'rc = 0.029 x 15000 x (1e-5/101.3)^0.13 x 8^-0.38.
      {"no modulus at 1e-5 kPa", [](ShaftPointArgs& a) { a.HEIGHTABOVETOE = 0; a.EFFSTRESS = 1e-5; },
       13.43809801273724},
      {"no stress, no resistance", [](ShaftPointArgs& a) { a.EFFSTRESS = 0.0; }, 0.0},
      {"limited by fs-max", [](ShaftPointArgs& a) { a.FSMAX = 50.0; }, 50.0},
      // R* 0.1479, h/R 20.2837, sigma'rc 84.2983, G 58162.92, dilation 15.7301:
      // (0.8 x 84.2983 + 15.7301) x 0.9 x tan 28 deg.
      {"open-ended pipe in tension", [](ShaftPointArgs& a) { a = open_pipe_tension(); }, 39.79946354145533},
  };
  for (const Case& c : cases) {
    ShaftPointArgs in = icp_shaft_args();
    c.change(in);
    EXPECT_NEAR(shaft(in), c.fs, 1e-9 * std::max(1.0, c.fs)) << c.what;
  }

  // The open-ended pipe in tension gets 0.9 of what a closed section of the same radius gets.
  ShaftPointArgs open = open_pipe_tension();
  ShaftPointArgs same_radius = open;
  same_radius.SECTIONTYPE = 1;
  EXPECT_NEAR(shaft(open), 0.9 * shaft(same_radius), 1e-12);
  // A closed-ended pipe acts by its outer radius D/2, not by R*.
  ShaftPointArgs closed = open;
  closed.PIPEENDCODE = 1;
  closed.CLOSEDFLAG = 1;
  ShaftPointArgs solid = open;
  solid.SECTIONTYPE = 1;
  solid.EQUIVRADIUS = 0.45;
  EXPECT_DOUBLE_EQ(shaft(closed), shaft(solid));
}

// The shear modulus fit's denominator 0.0203 + 0.00125 eta - 1.216e-6 eta^2 reaches 0 at eta
// of about 1043.95 and is negative beyond: the modulus is then 0, no dilation credit.
TEST(IcpSand, ShearModulusIsZeroWhereTheFitsDenominatorIsNotPositive) {
  struct Case {
    double qc, sigma_v, G;
  };
  const Case cases[] = {
      // eta = 15000 / sqrt(101.3 x 80) = 166.63: 15000 / 0.194823...
      {15000, 80, 76993.82967},
      // eta = 20000 / sqrt(101.3 x 3) = 1147.3: denominator -0.1461
      {20000, 3, 0.0},
      // eta = 1043.0 still positive: 1043 x sqrt(101.3), sigma'v 1
      {1043.0 * 10.064790112068906, 1, -1.0},
      // eta = 1045.0 beyond the root
      {1045.0 * 10.064790112068906, 1, 0.0},
      {50000, 1e-5, 0.0},
      {50000, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const double G = icp_sand_shear_modulus(c.qc, c.sigma_v);
    if (c.G < 0.0) {
      EXPECT_GT(G, 0.0) << c.qc << " " << c.sigma_v;
      EXPECT_TRUE(std::isfinite(G));
    } else {
      EXPECT_NEAR(G, c.G, 1e-4) << c.qc << " " << c.sigma_v;
    }
  }

  // A shallow node under a high cone resistance: only the radial stress counts.
  // h/R 8: sigma'rc = 0.029 x 20000 x (3/101.3)^0.13 x 8^-0.38 = 166.5522; x tan 30 deg.
  ShaftPointArgs in = icp_shaft_args();
  in.CALCDEPTH = 0.3;
  in.HEIGHTABOVETOE = 2.0;
  in.EFFSTRESS = 3.0;
  in.MATERIALPARAMS = params({20, 20000, 30});
  std::string text;
  EXPECT_NEAR(shaft(in, &text), 96.1589486543235, 1e-9);
  EXPECT_NE(text.find("Shear Modulus from CPT Data, G (kPa) = 0.0000\r\n"), std::string::npos);
  EXPECT_NE(text.find("Dilatant Increase in Local Radial Vertical Stress (kPa) = 0.0000\r\n"), std::string::npos);

  // Over a sweep of cone resistances and stresses the modulus stays finite and not negative,
  // so fs stays between 0 and fs-max.
  for (double qc = 0; qc <= 100000; qc += 2500) {
    for (double sv : {0.0, 1e-6, 0.5, 1.0, 2.0, 5.0, 10.0, 50.0, 200.0, 1000.0}) {
      const double G = icp_sand_shear_modulus(qc, sv);
      ASSERT_TRUE(std::isfinite(G) && G >= 0.0) << qc << " " << sv;
      ShaftPointArgs a = icp_shaft_args();
      a.MATERIALPARAMS[2] = qc;
      a.EFFSTRESS = sv;
      a.FSMAX = 1e9;
      const double fs = shaft(a);
      ASSERT_TRUE(std::isfinite(fs) && fs >= 0.0) << qc << " " << sv;
    }
  }
}

TEST(IcpSand, BaseValuesBySection) {
  // L = log10(D / 0.036): D 0.6 gives 1.2218, 1 - 0.5 L = 0.3891; D 1.2 gives 0.2386 < 0.3, raised
  // to 0.3; D 0.8 gives 0.3266 (no bound applies below 0.9 m); D 0.9 open: 0.5 - 0.25 L =
  // 0.1505 > 0.15; D 3.0 open: 0.0198 < 0.15.
  const double g = 0.5, n = 0.1;  // areas of the arguments
  const SectionBaseCase cases[] = {
      {"circular", 1, 0.6, 0, 1, 900000, 5836.134377877327, 0, g * 5836.134377877327, g * 5836.134377877327},
      {"octagonal raised to 0.3 qc", 3, 1.2, 0, 1, 900000, 4500, 0, g * 4500, g * 4500},
      {"closed pipe raised to 0.3 qc", 5, 1.2, 1.1, 1, 900000, 4500, 0, g * 4500, g * 4500},
      {"closed pipe of 0.8 m", 5, 0.8, 0.7, 1, 900000, 4899.093853315077, 0, g * 4899.093853315077,
       g * 4899.093853315077},
      {"rectangular", 2, 0.6, 0.6, 1, 900000, 10500, 0, g * 10500, g * 10500},
      {"user-defined", 6, 0.6, 1.9, 1, 900000, 10500, 0, g * 10500, g * 10500},
      {"H: qc on the net area", 4, 0.3, 0.3, 1, 900000, 15000, 0, g * 15000, n * 15000},
      {"circular limited", 1, 0.6, 0, 1, 3000, 3000, 0, g * 3000, g * 3000},
      // The annulus force 0.1 x 15000 = 1500 kN exceeds 0.5 x 2257.72 = 1128.86 kN: the plugged
      // force is raised to it.
      {"open pipe", 5, 0.9, 0.85, 2, 900000, 2257.7249674798586, 15000, n * 15000, n * 15000},
      {"open pipe, 0.15 qc", 5, 3.0, 2.9, 2, 900000, 2250, 15000, n * 15000, n * 15000},
      // 0.1 x 10000 = 1000 kN stays below the plugged force.
      {"open pipe limited", 5, 0.9, 0.85, 2, 10000, 2257.7249674798586, 10000, g * 2257.7249674798586, n * 10000},
  };
  expect_section_bases(cases, icp_base_args);

  // An open pipe whose annulus force exceeds its plugged force: the plugged force is raised to
  // it, the plugged unit value is not. Gross 0.6362 m2 x 2257.72 = 1436.3 kN; net 0.2513 m2 x
  // 15000 = 3769.9 kN.
  BasePointArgs thick = icp_base_args(5, 0.9, 0.7, 2);
  thick.GROSSAREA = 0.6361725123519332;
  thick.NETAREA = 0.25132741228718347;
  const BasePointResult r = base(thick);
  EXPECT_NEAR(r.UNITBASERES, 2257.7249674798586, 1e-9);
  EXPECT_NEAR(r.ANNULUSBASEFORCE, 0.25132741228718347 * 15000, 1e-9);
  EXPECT_EQ(r.PLUGGEDBASEFORCE, r.ANNULUSBASEFORCE);
}

TEST(IcpSand, ShaftTextsSi) {
  std::string text;
  shaft(icp_shaft_args(), &text);
  EXPECT_EQ(text, padded("ICP Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (m) = 10.0000\r\n"
                         "h (m) = 6.0000\r\n"
                         "R (m) = 0.3000\r\n"
                         "h/R ratio = 20.0000\r\n"
                         "Effective Vertical Stress (kPa) = 80.0000\r\n"
                         "Shear Modulus from CPT Data, G (kPa) = 76993.8297\r\n"
                         "Local Radial Effective Stress (kPa) = 135.1358\r\n"
                         "Dilatant Increase in Local Radial Vertical Stress (kPa) = 10.2658\r\n"
                         "Average Roughness, Rcla (m) = 1.000E-05\r\n"
                         "Friction Angle at Failure, Phiv (deg) = 29.0000\r\n"
                         "Cone Tip Resistance, qc (kPa) = 15000.0000\r\n"
                         "Loading Type = Compression Load\r\n"
                         "Section Type = Closed-ended Section\r\n"
                         "Calculated Ultimate Shaft Resistance, fs (kPa) = 80.5974\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                         "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 80.5974\r "));

  shaft(open_pipe_tension(), &text);
  EXPECT_EQ(text, padded("ICP Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (m) = 10.0000\r\n"
                         "h (m) = 3.0000\r\n"
                         "R (m) = 0.1479\r\n"
                         "h/R ratio = 20.2837\r\n"
                         "Effective Vertical Stress (kPa) = 50.0000\r\n"
                         "Shear Modulus from CPT Data, G (kPa) = 58162.9243\r\n"
                         "Local Radial Effective Stress (kPa) = 84.2983\r\n"
                         "Dilatant Increase in Local Radial Vertical Stress (kPa) = 15.7301\r\n"
                         "Average Roughness, Rcla (m) = 1.000E-05\r\n"
                         "Friction Angle at Failure, Phiv (deg) = 28.0000\r\n"
                         "Cone Tip Resistance, qc (kPa) = 10000.0000\r\n"
                         "Loading Type = Tension Load\r\n"
                         "Section Type = Open-ended Section\r\n"
                         "Calculated Ultimate Shaft Resistance, fs (kPa) = 39.7995\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (kPa) = 3000.0000\r\n"
                         "Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = 39.7995\r "));
}

TEST(IcpSand, BaseTextsSi) {
  struct Case {
    BasePointArgs in;
    std::string text;
  };
  const Case cases[] = {
      {icp_base_args(1, 0.6, 0, 1),
       "ICP Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 10.0000\r\n"
       "Cone Tip Resistance, qc (kPa) = 15000.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 5836.1344\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 5836.1344\r "},
      {icp_base_args(4, 0.3, 0.3, 2),
       "ICP Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 10.0000\r\n"
       "Cone Tip Resistance, qc (kPa) = 15000.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 15000.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 15000.0000\r "},
      {icp_base_args(5, 1.2, 1.1, 1),
       "ICP Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 10.0000\r\n"
       "Section Type = Closed-ended Section\r\n"
       "Cone Tip Resistance, qc (kPa) = 15000.0000\r\n"
       "Calculated End Bearing Resistance, fbc (kPa) = 4500.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r\n"
       "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 4500.0000\r "},
      {icp_base_args(5, 0.9, 0.85, 2),
       "ICP Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
       "Calculation Depth (m) = 10.0000\r\n"
       "Section Type = Open-ended Section\r\n"
       "Cone Tip Resistance, qc (kPa) = 15000.0000\r\n"
       "Plugged Ultimate End Bearing Resistance, fb (kPa) = 2257.7250\r\n"
       "UnPlugged Ultimate End Bearing Resistance, fb (kPa) = 15000.0000\r\n"
       "Maximum Ultimate End Bearing Resistance, fb-max (kPa) = 900000.0000\r "},
  };
  for (const Case& c : cases) {
    std::string text;
    base(c.in, &text);
    EXPECT_EQ(text, padded(c.text)) << c.in.SECTIONTYPE << " " << c.in.PIPEENDCODE;
  }
}

TEST(IcpSand, EnglishTexts) {
  // 10 m, 6 m, 0.3 m = 32.8084, 19.6850, 0.9843 ft; Rcla 1e-5 m = 3.281E-05 ft; 80, 76993.83,
  // 135.1358, 10.2658, 15000, 80.5974 and 3000 kPa = 1670.8347, 1608049.5657, 2822.3693,
  // 214.4066, 313281.5132, 1683.3124 and 62656.3026 lbf/ft^2; h/R and the angle stay.
  ShaftPointArgs s = icp_shaft_args();
  s.TEXTUNITSYSTEM = kTextEnglish;
  std::string text;
  EXPECT_NEAR(shaft(s, &text), 80.59743217186637, 1e-9);
  EXPECT_EQ(text, padded("ICP Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 32.8084\r\n"
                         "h (ft) = 19.6850\r\n"
                         "R (ft) = 0.9843\r\n"
                         "h/R ratio = 20.0000\r\n"
                         "Effective Vertical Stress (lbf/ft^2) = 1670.8347\r\n"
                         "Shear Modulus from CPT Data, G (lbf/ft^2) = 1608049.5657\r\n"
                         "Local Radial Effective Stress (lbf/ft^2) = 2822.3693\r\n"
                         "Dilatant Increase in Local Radial Vertical Stress (lbf/ft^2) = 214.4066\r\n"
                         "Average Roughness, Rcla (ft) = 3.281E-05\r\n"
                         "Friction Angle at Failure, Phiv (deg) = 29.0000\r\n"
                         "Cone Tip Resistance, qc (lbf/ft^2) = 313281.5132\r\n"
                         "Loading Type = Compression Load\r\n"
                         "Section Type = Closed-ended Section\r\n"
                         "Calculated Ultimate Shaft Resistance, fs (lbf/ft^2) = 1683.3124\r\n"
                         "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = 62656.3026\r\n"
                         "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = 1683.3124\r "));

  // 5836.1344 kPa = 121890.2006 lbf/ft^2; 900000 kPa = 18796890.7898.
  BasePointArgs b = icp_base_args(1, 0.6, 0, 1);
  b.TEXTUNITSYSTEM = kTextEnglish;
  EXPECT_NEAR(base(b, &text).UNITBASERES, 5836.134377877327, 1e-9);
  EXPECT_EQ(text, padded("ICP Sand - Ultimate End Bearing Resistance (Driven Pile)\r\r\n \r\r\n"
                         "Calculation Depth (ft) = 32.8084\r\n"
                         "Cone Tip Resistance, qc (lbf/ft^2) = 313281.5132\r\n"
                         "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 121890.2006\r\n"
                         "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 18796890.7898\r\n"
                         "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 121890.2006\r "));
}

}  // namespace
}  // namespace capacity
