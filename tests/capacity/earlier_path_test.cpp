// The earlier capacity path's shaft and end-bearing routines.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "capacity/earlier_path.h"
#include "capacity/point_routines.h"
#include "method_case_support.h"
#include "model/records_pile.h"
#include "non_finite.h"

namespace {

using capacity::CalcText;
using capacity::EarlierNode;
using capacity::EarlierShaftSection;
using capacity::MaterialParams;
using capacity::method_test::params;

// Two nodes over a 10 m pile from 3 m down (circular D = 0.5 m): node 0 at z = 3 m, 10 m above
// the toe; node 1 at the toe.
struct Grid {
  // One segment means n + 1 = 2 nodes: the section says how many nodes the routine visits, and the
  // vectors below have to hold that many. A node's depth is 3 m plus its share of the 10 m, and
  // with R = 0.25 m the head has h/R = 10 / 0.25 = 40.
  EarlierShaftSection section{1, 0.5, 0.0, 10.0, 3.0, model::kSectionCircular, 1, 1};
  std::vector<EarlierNode> nodes = std::vector<EarlierNode>(2);
  // Starts at -1, which lies outside the expected results, so a node the routine did not write can
  // be told from one that bears nothing.
  std::vector<double> fs = std::vector<double>(2, -1.0);
  std::vector<CalcText> texts = std::vector<CalcText>(2);

  // Gives every node the same material and stress, so node values differ only through depth and
  // height above the toe. t is the depth inside the layer, used where a strength grows with depth;
  // sigma_v goes in twice, as the stress at the node and as the stress at the critical depth. It
  // fills the nodes that exist, so resize first.
  Grid& node(std::int32_t model, MaterialParams p, double sigma_v, double fs_max = 1e6, double t = 0.0) {
    for (EarlierNode& n : nodes) n = EarlierNode{model, p, t, sigma_v, sigma_v, fs_max};
    return *this;
  }
  // Computes the whole pile and returns node k. The routine can rewrite the seventh parameter of
  // the nodes, so call node() again before a second run that needs the original parameters.
  double run(std::size_t k = 0) {
    capacity::CALCULATEPILEULTIMATESHAFTFRICTION(section, nodes, fs, texts);
    return fs[k];
  }
  std::string text(std::size_t k = 0) const { return std::string(texts[k].view()); }
};

struct ShaftValue {
  const char* what;
  std::int32_t model;
  MaterialParams p;
  double sigma_v;
  double fs_max;
  double fs;
};

// The reference pressure in kPa that makes stresses and strengths dimensionless, as in 5000 /
// 101.3 = 49.36 for the rock row; it is not a unit conversion.
const double kPa = 101.3;
using testing_values::kNaN;
using testing_values::kInf;

// The values the methods give at the head node (z = 3 m, h = 10 m).
const ShaftValue kShaftValues[] = {
    {"101 psi = 1: alpha 0.5", 101, params({18, 50}), 50, 1e6, 25},
    {"101 psi = 0.25: alpha 1", 101, params({18, 25}), 100, 1e6, 25},
    {"101 strength grows with depth in layer", 101, params({18, 20, 0, 0, 0, 0, 0, 0}), 20, 1e6, 10},
    {"102 Su = 24: alpha 1", 102, params({18, 24}), 50, 1e6, 24},
    {"102 Su = 72: alpha 0.5", 102, params({18, 72}), 50, 1e6, 36},
    {"103 Su = 48: alpha 0.75", 103, params({18, 48}), 50, 1e6, 36},
    {"103 limited", 103, params({18, 48}), 50, 30, 30},
    {"107 alpha x Su", 107, params({18, 40, 0.6}), 50, 1e6, 24},
    {"122 phi 25: API limit 67.0", 122, params({19, 25, 10}), 1000, 1e6, 67.0},
    {"122 phi 45: API limit 114.8", 122, params({19, 45, 10}), 1000, 1e6, 114.8},
    {"122 beta sigma'v below the limit", 122, params({19, 30, 0.3}), 100, 1e6, 30},
    {"121 beta = P3 tan phi", 121, params({19, 45, 0.8}), 50, 1e6, 40},
    {"123 stress capped at the critical depth", 123, params({19, 40}), 80, 1e6, 80 * std::tan(30 * M_PI / 180)},
    {"129 beta N + alpha", 129, params({19, 20, 5, 2}), 50, 1e6, 45},
    {"227 limited", 227, params({19, 20, 5, 2}), 50, 40, 40},
    {"108 user value above the limit", 108, params({18, 0, 90}), 50, 20, 90},
    {"128 user value above the limit", 128, params({18, 0, 90}), 50, 20, 90},
    {"203 user value", 203, params({18, 0, 90}), 50, 20, 90},
    {"226 user value", 226, params({18, 0, 90}), 50, 20, 90},
    {"247 user value", 247, params({18, 0, 90}), 50, 20, 90},
    {"141 P3 limited", 141, params({22, 5000, 300}), 50, 250, 250},
    {"201 Su/Pa <= 1.5: alpha 0.55", 201, params({18, 100}), 50, 1e6, 55},
    {"202 alpha x Su", 202, params({18, 100, 0.4}), 50, 1e6, 40},
    {"225 P3 sigma'v", 225, params({19, 0, 0.5}), 50, 1e6, 25},
    {"224 K capped at Kp", 224, params({19, 30, 10, 1}), 50, 1e6, 50 * std::tan(M_PI / 6) * 3.0},
    {"221 beta 1.5 - 0.245 sqrt(z)", 221, params({19}), 50, 1e6, 50 * (1.5 - 0.245 * std::sqrt(3.0))},
    {"246 UCS in kPa", 246, params({24, 5000, 0.5, 0.5}), 50, 1e6, 0.5 * kPa * std::sqrt(5000 / kPa)},
    {"246 UCS 0 with a negative beta bears nothing", 246, params({24, 0, 0.5, -0.5}), 50, 1e6, 0},
    {"105 Ip below 10 takes 10: alpha 0.2", 105, params({18, 10, 5}), 100, 1e6, 2},
    {"104 sensitivity 0: no resistance", 104, params({18, 1000, 2, 0, 25}), 100, 1e6, 0},
    {"126 qc 0 under stress: no dilatant term, never the limit", 126, params({19, 0, 29}), 100, 3000, 0},
    {"126 qc below 0 bears what 0 bears", 126, params({19, -40, 29}), 100, 3000, 0},
    {"126 qc not a number bears what 0 bears", 126, params({19, kNaN, 29}), 100, 3000, 0},
    {"126 qc infinite bears what 0 bears", 126, params({19, kInf, 29}), 100, 3000, 0},
};

// Checks one number per row at the head node. Formula methods are cut at fs-max, as 103 shows: 48
// x (1.25 - 48 / 96) = 36 becomes 30. The entered values of 108, 128, 203, 226 and 247 are not
// cut: 90 stays 90 over a limit of 20. For 126 the rows without a usable qc expect 0, so a
// stressed node must not end up at its limit of 3000.
TEST(EarlierShaft, ValuesByFamily) {
  for (const ShaftValue& v : kShaftValues) {
    SCOPED_TRACE(v.what);
    Grid g;
    g.node(v.model, v.p, v.sigma_v, v.fs_max);
    EXPECT_NEAR(g.run(), v.fs, 1e-9);
  }
}

// The seventh parameter column after the routine: the friction angle P2 (121, 122, 123, 128),
// the interface angle from qc (124, 126; sigma'v at least 1 kPa, qc growing with depth), or the
// value it had (every other number, numbers without a case included).
TEST(EarlierShaft, SeventhColumnTakesTheFrictionAngleOrTheConeAngle) {
  // Gives the angle in degrees: qc 8000 at 100 kPa has log10 80 = 1.9031, a tangent of 0.8232 and
  // so 39.46 degrees. The caller passes the stress already raised to 1 kPa, as in the row with
  // 0.25 kPa.
  const auto cone_angle = [](double qc, double sigma_v) {
    return std::atan(0.1 + 0.38 * std::log10(qc / sigma_v)) * 180.0 / M_PI;
  };
  struct Case {
    const char* what;
    std::int32_t model;
    MaterialParams p;
    double sigma_v;
    double t;
    double seventh;
  };
  // The column starts at 7.5, which none of the computed angles equals, so a kept value, a written
  // angle and a written 0 can be told apart. With a gradient of 500 per metre and t = 2 the qc
  // used is 8000 + 500 x 2 = 9000.
  const Case cases[] = {
      {"121", 121, params({19, 32, 0.8, 0, 0, 0, 7.5}), 50, 0, 32},
      {"122", 122, params({19, 28, 0.3, 0, 0, 0, 7.5}), 50, 0, 28},
      {"123", 123, params({19, 36, 0, 0, 0, 0, 7.5}), 50, 0, 36},
      {"128", 128, params({18, 33, 90, 0, 0, 0, 7.5}), 50, 0, 33},
      {"124", 124, params({19, 8000, 29, 0, 0, 0, 7.5}), 100, 0, cone_angle(8000, 100)},
      {"124 qc grows with depth", 124, params({19, 8000, 29, 0, 0, 0, 7.5, 500}), 100, 2, cone_angle(9000, 100)},
      {"126 sigma'v below 1 kPa", 126, params({19, 8000, 29, 0, 0, 0, 7.5}), 0.25, 0, cone_angle(8000, 1)},
      {"126 qc 0: no angle", 126, params({19, 0, 29, 0, 0, 0, 7.5}), 100, 0, 0},
      {"126 negative qc: no angle", 126, params({19, -5, 29, 0, 0, 0, 7.5}), 100, 0, 0},
      {"124 infinite qc: no angle", 124, params({19, kInf, 29, 0, 0, 0, 7.5}), 100, 0, 0},
      {"102 keeps it", 102, params({18, 40, 0, 0, 0, 0, 7.5}), 50, 0, 7.5},
      {"125 keeps it", 125, params({19, 8000, 0, 0, 0, 0, 7.5}), 100, 0, 7.5},
      {"130 (no case) keeps it", 130, params({19, 8000, 0, 0, 0, 0, 7.5}), 100, 0, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid g;
    g.node(c.model, c.p, c.sigma_v, 1e6, c.t);
    g.run();
    EXPECT_NEAR(g.nodes[0].params[7], c.seventh, 1e-12);
    EXPECT_NEAR(g.nodes[1].params[7], c.seventh, 1e-12);
    for (int k : {1, 2, 3, 4, 5, 6, 8}) EXPECT_EQ(g.nodes[0].params[k], c.p[k]) << "parameter " << k;
  }
}

TEST(EarlierShaft, FugroHoldsItsValueBelowFourRadiiAndNgiGrowsWithTheDepthRatio) {
  Grid g;
  // Four segments of 2.5 m need five nodes, and each container has to grow to n + 1 before the
  // run. The resize comes ahead of node(), which fills only the nodes already there.
  g.section.n = 4;
  g.nodes.resize(5);
  g.fs.assign(5, -1.0);
  g.texts.resize(5);
  g.node(125, params({19, 8000}), 100);
  g.run();
  // h/R of the last two nodes: 2.5 / 0.25 = 10 and 0: the last is held at h/R = 4.
  EXPECT_NEAR(g.fs[4], 0.022973967859272443 * 8000 * std::pow(100 / kPa, 0.05), 1e-9);
  // At h/R = 10 the power law applies as it stands. The 0.022974 in the check above is 0.08 x
  // 4^-0.9, the value at the bound of four radii, here 1 m above the toe; without that bound h/R =
  // 0 would give an infinite result at the toe.
  EXPECT_NEAR(g.fs[3], 0.08 * 8000 * std::pow(100 / kPa, 0.05) * std::pow(10.0, -0.9), 1e-9);

  g.node(127, params({19, 8000}), 100);
  g.run();
  EXPECT_EQ(g.fs[0], 0.0);  // depth ratio 0 at the head
  // Works out as 0.4 x log10(8000 / (22 x 100.65)) = 0.2231. It has to exceed 0.1 here, as dr -
  // 0.1 is raised to the power 1.7 and a negative base would give NaN in this hand calculation.
  const double dr = 0.4 * std::log10(8000 / (22 * std::sqrt(100 * kPa)));
  const double at_toe = 1.3 * kPa * std::pow(100 / kPa, 0.25) * 2.1 * std::pow(dr - 0.1, 1.7);
  EXPECT_NEAR(g.fs[4], at_toe, 1e-9);
  // Node 2 is 5 m down a 10 m pile, so its depth ratio of 0.5 halves the toe value: with equal
  // stress and qc at the nodes the resistance is linear in that ratio.
  EXPECT_NEAR(g.fs[2], at_toe / 2, 1e-9);
}

TEST(EarlierShaft, NumbersWithoutACaseGiveZeroAndABlankText) {
  // The list mixes gaps between covered numbers with values outside their range, up to the largest
  // 32-bit integer, so a lookup has to bound the number before using it as an index.
  for (std::int32_t model : {130, 228, 229, 241, 242, 243, 244, 245, 0, 99, 248, -1, 2147483647}) {
    SCOPED_TRACE(model);
    Grid g;
    // Puts an old text in place first: the routine has to overwrite it with blanks, or a caller
    // would show the previous method's calculation beside a resistance of 0.
    g.texts[0].assign("stale");
    g.node(model, params({18, 50, 30, 1, 1, 1, 1, 1}), 50);
    EXPECT_EQ(g.run(), 0.0);
    EXPECT_EQ(g.text(), std::string(capacity::kCalcTextLength, ' '));
    EXPECT_FALSE(capacity::has_earlier_shaft_case(model));
  }
}

TEST(EarlierShaft, CountsOutOfRangeWriteNothing) {
  // The count has to be refused before a node is touched: the grid holds two nodes, while n claims
  // up to 2^30 segments. Both 0 and 501 are refused, and fs keeps its -1, so a caller must not
  // read the results as zeros.
  for (std::int32_t n : {0, -3, 501, 1 << 30}) {
    Grid g;
    g.section.n = n;
    g.node(102, params({18, 24}), 50);
    EXPECT_EQ(g.run(), -1.0) << n;
  }
}

// Where an earlier formula is a current one, the two paths give the same fs at the same node.
TEST(EarlierShaft, AgreesWithTheCurrentCasesWhereTheFormulaIsTheSame) {
  struct Agreement {
    std::int32_t model;
    MaterialParams p;
  };
  // A number belongs in this list while both paths use the same formula; if one path is changed on
  // purpose, its row has to go or the other path has to follow. 105 appears twice, at strength
  // ratios 60 / 60 = 1 and 200 / 60 = 3.33.
  const Agreement cases[] = {
      {101, params({18, 40})},         {102, params({18, 50})},
      {103, params({18, 80})},         {104, params({18, 1000, 2, 1.5, 25})},
      {105, params({18, 60, 30})},     {105, params({18, 200, 30})},
      {106, params({18, 1500, 0, 0, 28})}, {107, params({18, 40, 0.7})},
      {129, params({19, 25, 3, 2.5})}, {227, params({19, 25, 3, 2.5})},
      {141, params({22, 5000, 300})},  {201, params({18, 250})},
      {202, params({18, 120, 0.5})},   {221, params({19})},
      {222, params({19})},             {223, params({19})},
      {225, params({19, 0, 0.6})},     {246, params({24, 8000, 0.6, 0.5})},
      {108, params({18, 0, 70})},      {128, params({18, 0, 70})},
  };
  for (const Agreement& a : cases) {
    SCOPED_TRACE(a.model);
    Grid g;
    g.node(a.model, a.p, 60, 500);
    const double earlier = g.run();

    capacity::ShaftPointArgs in;
    // Rebuilds the head node for the current path: 3 m deep, 10 m above the toe, radius 0.25 m,
    // and 60 kPa for both stresses because node() enters one value for the two. A change to the
    // geometry in Grid has to be repeated here, or the two paths compare different nodes.
    in.CALCDEPTH = 3.0;
    in.SECTIONDIAMETER = 0.5;
    in.SECTIONTYPE = model::kSectionCircular;
    in.HEIGHTABOVETOE = 10.0;
    in.EQUIVRADIUS = 0.25;
    in.AREARATIO = 1.0;
    in.MODELNUMBER = a.model;
    in.EFFSTRESS = 60;
    in.CRITDEPTHSTRESS = 60;
    in.MATERIALPARAMS = a.p;
    in.FSMAX = 500;
    double current = -1.0;
    capacity::CALCULATEPOINTSKINFRICTIONULS(in, current, nullptr);
    EXPECT_NEAR(earlier, current, 1e-9 * std::max(1.0, std::abs(current)));
  }
}

// One text per title group, typed from the layout: title CR CR, rows joined by CR.
std::string typed(std::string s) {
  s.resize(capacity::kCalcTextLength, ' ');
  return s;
}

TEST(EarlierShaft, TextsByTitleGroup) {
  Grid g;
  // Su 48 gives alpha 1.25 - 48 / 96 = 0.75 and 36 kPa, over the limit of 30, so the calculated
  // row and the final row differ and cannot be swapped unnoticed.
  g.node(102, params({18, 48}), 50, 30);
  g.run();
  EXPECT_EQ(g.text(), typed("API COMM Clay - Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
                            "Calculation Depth (m) = 3.0000\r"
                            "Undrained Shear Strength (kPa) = 48.0000\r"
                            "Effective Vertical Stress (kPa) = 50.0000\r"
                            "Alpha = 0.7500\r"
                            "Calculated Ultimate Shaft Resistance (kPa) = 36.0000\r"
                            "Maximum Ultimate Shaft Resistance (kPa) = 30.0000\r"
                            "Ultimate Shaft Resistance (kPa) = 30.0000"));

  g.node(226, params({19, 0, 12.5}), 50, 30);
  g.run();
  // Node 1 is read here to pin the depth: 3 + 10 = 13 m at the toe. A user value has no
  // calculation to show, so the text goes from the depth straight to the result and the limit of
  // 30 does not appear.
  EXPECT_EQ(g.text(1), typed("User-defined Sand for Bored Pile - Ultimate Shaft Resistance Calculation\r\r"
                             "Calculation Depth (m) = 13.0000\r"
                             "Ultimate Shaft Resistance (kPa) = 12.5000"));

  g.node(100, params({}), 50, 30);
  g.run();
  EXPECT_EQ(g.text(), typed("Null material - Ultimate Shaft Resistance Calculation\r\r"
                            "Calculation Depth (m) = 3.0000\r"
                            "Ultimate Shaft Resistance (kPa) = 0.0000"));

  g.node(125, params({19, 8000}), 100, 50);
  // Loading 0 is tension and stays set for the rest of this test, as node() changes the nodes and
  // not the section.
  g.section.loading = 0;
  g.run();
  const std::string fugro = g.text();
  EXPECT_EQ(fugro.substr(0, 70), "Furgo Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\rCa");
  EXPECT_NE(fugro.find("\rh/R ratio = 40.0000\rEffective Vertical Stress (kPa) = 100.0000\r"
                       "Cone Tip Resistance, Qc (kPa) = 8000.0000\rLoading Type = Tension Load\r"),
            std::string::npos);

  // UCS is entered in kPa and shown in MPa, so 5000 prints as 5.0000.
  g.node(246, params({24, 5000, 0.5, 0.5}), 50, 1e6);
  g.run();
  EXPECT_NE(g.text().find("\rUCS (MPa) = 5.0000\rAlpha = 0.5000\rBeta = 0.5000\r"), std::string::npos);

  // A caller that keeps no text passes none: the values are the same.
  g.node(102, params({18, 48}), 50, 30);
  std::vector<double> fs(2, -1.0);
  capacity::CALCULATEPILEULTIMATESHAFTFRICTION(g.section, g.nodes, fs, {});
  EXPECT_EQ(fs[0], 30.0);
}

// One full text for each of the other title groups, typed from the layout with the values worked
// by hand from the formulas (node 0: z = 3 m, h = 10 m, R* = 0.25 m; 127 at the toe node).
TEST(EarlierShaft, FullTextOfEveryOtherTitleGroup) {
  struct Golden {
    std::int32_t model;
    MaterialParams p;
    double sigma_v;
    double fs_max;
    std::int32_t loading;
    // The node whose text is compared. 127 needs the toe, as its depth ratio is 0 at the head and
    // would print a resistance of 0.
    std::size_t node;
    const char* text;
  };
  // Several texts can be followed from their own rows. For 104, Kf = 0.8 x 1.3299 = 1.0640 and
  // 1.0640 x 60 x tan 25 deg = 29.768; for 123, beta = tan(0.75 x 36 deg) = 0.5095 and 0.5095 x 80
  // = 40.76; for 124, (57.0133 + 11.4313) x tan 29 deg = 37.939; for 227, 2.5 x 25 + 3 = 65.5. For
  // 141 the calculated row already shows the limited 250 and not the 300 entered.
  const Golden goldens[] = {
      {104, params({18, 1000, 2, 1.5, 25}), 60, 500, 1, 0,
       "ICP Clay for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rh/R ratio = 40.0000\rEffective Vertical Stress (kPa) = 60.0000\r"
       "Yield Stress Ratio for Clay, YSR = 2.0000\rStrength Sensitivity Index for Clay, St = 1.5000\r"
       "Friction Angle at Failure, Phif (deg) = 25.0000\rKc = 1.3299\rKf = 1.0640\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 29.7678\rMaximum Ultimate Shaft Resistance (kPa) = 500.0000\r"
       "Ultimate Shaft Resistance (kPa) = 29.7678"},
      {105, params({18, 30, 30}), 60, 500, 1, 0,
       "NGI Clay (2005) - Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rUndrained Shear Strength (kPa) = 30.0000\r"
       "Effective Vertical Stress (kPa) = 60.0000\rStrength Ratio, Psi = 0.5000\rClay Plasticity, Ip (%) = 30.0000\r"
       "Ftip = 1.0000\rAlpha = 0.6430\rCalculated Ultimate Shaft Resistance (kPa) = 19.2910\r"
       "Maximum Ultimate Shaft Resistance (kPa) = 500.0000\rUltimate Shaft Resistance (kPa) = 19.2910"},
      {106, params({18, 1500, 0, 0, 28}), 60, 500, 1, 0,
       "UWA Clay (2013) for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rh/R ratio = 40.0000\rEffective Vertical Stress (kPa) = 60.0000\r"
       "Friction Angle at Failure, Phif (deg) = 28.0000\rCalculated Ultimate Shaft Resistance (kPa) = 54.1241\r"
       "Maximum Ultimate Shaft Resistance (kPa) = 500.0000\rUltimate Shaft Resistance (kPa) = 54.1241"},
      {121, params({19, 32, 0.8}), 50, 30, 1, 0,
       "API Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rEffective Friction Angle, Phi (deg) = 32.0000\r"
       "Effective Vertical Stress (kPa) = 50.0000\rBeta = 0.4999\r"
       "API Limit for Ultimate Shaft Resistance (kPa) = 88.0600\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 24.9948\rMaximum Ultimate Shaft Resistance (kPa) = 30.0000\r"
       "Ultimate Shaft Resistance (kPa) = 24.9948"},
      {123, params({19, 36}), 80, 500, 1, 0,
       "USACE Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rEffective Friction Angle, Phi (deg) = 36.0000\r"
       "Effective Vertical Stress (kPa) = 80.0000\rBeta = 0.5095\r"
       "Effective Vertical Stress at Critical Depth (kPa) = 80.0000\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 40.7620\rMaximum Ultimate Shaft Resistance (kPa) = 500.0000\r"
       "Ultimate Shaft Resistance (kPa) = 40.7620"},
      {124, params({19, 8000, 29}), 100, 500, 1, 0,
       "ICP Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rh/R ratio = 40.0000\rEffective Vertical Stress (kPa) = 100.0000\r"
       "Local Radial Effective Stress (kPa) = 57.0133\r"
       "Dilatant Increase in Local Radial Vertical Stress (kPa) = 11.4313\r"
       "Friction Angle at Failure, Phiv (deg) = 29.0000\rCone Tip Resistance, Qc (kPa) = 8000.0000\r"
       "Loading Type = Compression Load\rCalculated Ultimate Shaft Resistance (kPa) = 37.9394\r"
       "Maximum Ultimate Shaft Resistance (kPa) = 500.0000\rUltimate Shaft Resistance (kPa) = 37.9394"},
      {125, params({19, 8000}), 100, 50, 0, 0,
       "Furgo Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rh/R ratio = 40.0000\rEffective Vertical Stress (kPa) = 100.0000\r"
       "Cone Tip Resistance, Qc (kPa) = 8000.0000\rLoading Type = Tension Load\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 15.6210\rMaximum Ultimate Shaft Resistance (kPa) = 50.0000\r"
       "Ultimate Shaft Resistance (kPa) = 15.6210"},
      {127, params({19, 8000}), 100, 500, 1, 1,
       "NGI Sand for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 13.0000\rEffective Vertical Stress (kPa) = 100.0000\r"
       "Cone Tip Resistance, Qc (kPa) = 8000.0000\rDr = 0.2231\rFSig = 0.9968\rFDr = 0.0597\rPa = 101.3000\r"
       "Depth Ratio = 1.0000\rLoading Type = Compression Load\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 7.8357\rMaximum Ultimate Shaft Resistance (kPa) = 500.0000\r"
       "Ultimate Shaft Resistance (kPa) = 7.8357"},
      {227, params({19, 25, 3, 2.5}), 50, 500, 1, 0,
       "SPT Method - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rSPT-N (blow) = 25.0000\rAlpha = 3.0000\rBeta = 2.5000\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 65.5000\rMaximum Ultimate Shaft Resistance (kPa) = 500.0000\r"
       "Ultimate Shaft Resistance (kPa) = 65.5000"},
      {141, params({22, 5000, 300}), 50, 250, 1, 0,
       "General Rock for Driven Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rCalculated Ultimate Shaft Resistance (kPa) = 250.0000\r"
       "Maximum Ultimate Shaft Resistance (kPa) = 250.0000\rUltimate Shaft Resistance (kPa) = 250.0000"},
      {201, params({18, 250}), 50, 500, 1, 0,
       "FHWA Clay for Bored Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rUndrained Shear Strength (kPa) = 250.0000\rAlpha = 0.4532\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 113.3021\rMaximum Ultimate Shaft Resistance (kPa) = 500.0000\r"
       "Ultimate Shaft Resistance (kPa) = 113.3021"},
      {223, params({19}), 60, 500, 1, 0,
       "Rollins Gravel for Bored Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rEffective Vertical Stress (kPa) = 60.0000\rBeta = 2.6347\r"
       "Calculated Ultimate Shaft Resistance (kPa) = 158.0830\rMaximum Ultimate Shaft Resistance (kPa) = 500.0000\r"
       "Ultimate Shaft Resistance (kPa) = 158.0830"},
      {246, params({24, 5000, 0.5, 0.5}), 50, 30, 1, 0,
       "General Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation\r\r"
       "Calculation Depth (m) = 3.0000\rEffective Vertical Stress (kPa) = 50.0000\rUCS (MPa) = 5.0000\r"
       "Alpha = 0.5000\rBeta = 0.5000\rCalculated Ultimate Shaft Resistance (kPa) = 355.8441\r"
       "Maximum Ultimate Shaft Resistance (kPa) = 30.0000\rUltimate Shaft Resistance (kPa) = 30.0000"},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.model);
    Grid g;
    g.section.loading = golden.loading;
    g.node(golden.model, golden.p, golden.sigma_v, golden.fs_max);
    g.run();
    EXPECT_EQ(g.text(golden.node), typed(golden.text));
  }
}

// ---- End bearing ----

// Layers in SI, built in the test.
struct Ground {
  // The vectors run in parallel with one entry per layer from the ground down; layer() appends to
  // each so that they keep one length, which view() reports as the count.
  std::vector<double> thickness;
  std::vector<std::int32_t> soil, model, code;
  std::vector<MaterialParams> p;
  std::vector<double> fs_max, fb_max;
  // Depth of the water table. At 100 m it lies at or below the bottom of the layers built here, so
  // stresses use the full unit weight unless a test moves it up.
  double water = 100.0;

  // Adds a layer under the earlier ones and returns the object, so calls chain in depth order. The
  // shaft limit is a fixed 1e6, as these tests look at the base; the default fb is large enough
  // not to govern the finite values checked here.
  Ground& layer(double h, std::int32_t s, std::int32_t m, MaterialParams params, double fb = 1e6,
                std::int32_t strength_code = 1) {
    thickness.push_back(h);
    soil.push_back(s);
    model.push_back(m);
    code.push_back(strength_code);
    p.push_back(params);
    fs_max.push_back(1e6);
    fb_max.push_back(fb);
    return *this;
  }
  capacity::EarlierLayers view() const {
    return {static_cast<std::int32_t>(thickness.size()), thickness, soil, model, code, p, fs_max, fb_max, water, nullptr, {}};
  }
};

// A solid section: inner diameter 0, and gross and net area both pi / 4 x 0.25 = 0.19635 m2. With
// the default zones of 0 no transition between layers takes place.
capacity::EarlierBaseSection circle(double zone_above = 0, double zone_below = 0) {
  const double d = 0.5;
  return {d, 0.0, model::kSectionCircular, M_PI / 4 * d * d, M_PI / 4 * d * d, zone_above, zone_below};
}

// Clay (Su 50 + 10/m, 18 kN/m3) 5 m over sand (121, phi 30, Nq 20, 20 kN/m3) 10 m over clay.
Ground three_layers() {
  // The boundaries lie at 5 and 15 m and the bottom at 25 m. The top clay bears 9 x 50 = 450 kPa
  // at the surface and nearly 900 at its bottom, the sand 20 x 90 = 1800 from its top, and the
  // lower clay 900 throughout, so the sand is the strong layer and a transition pulls its value
  // down.
  Ground g;
  g.layer(5, 2, 102, params({18, 50, 0, 0, 0, 0, 0, 10}))
      .layer(10, 3, 121, params({20, 30, 0.8, 20}))
      .layer(10, 2, 102, params({18, 100}));
  return g;
}

TEST(EarlierBase, PointValuesByMethod) {
  const Ground g = three_layers();
  const auto s = circle();
  const double ag = s.gross_area;
  // Clay at 2 m: 9 (50 + 10 x 2).
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(2.0, s, g.view()).gross, ag * 9 * 70, 1e-9);
  // Sand at 8 m: 20 x (18 x 5 + 20 x 3), under the API limit of 30 degrees (4800).
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(8.0, s, g.view()).gross, ag * 20 * 150, 1e-9);
  // A layer's top belongs to it; a depth below the last layer to the last.
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(5.0, s, g.view()).gross, ag * 20 * 90, 1e-9);
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(40.0, s, g.view()).gross, ag * 900, 1e-9);

  // 121 above the API limit: 1900 up to 20 degrees, 12000 above 40, or fb-max when smaller.
  Ground deep;
  // With Nq 40 the uncut values are 40 x 20 x 30 = 24000 kPa at 30 m and 40 x 20 x 70 = 56000 at
  // 70 m, so both checks see the limit and not the formula.
  deep.layer(50, 3, 121, params({20, 18, 0.8, 40})).layer(50, 3, 121, params({20, 45, 0.8, 40}));
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(30.0, s, deep.view()).gross, ag * 1900, 1e-9);
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(70.0, s, deep.view()).gross, ag * 12000, 1e-9);
  deep.fb_max[1] = 9000;
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(70.0, s, deep.view()).gross, ag * 9000, 1e-9);
  // The water table takes 10 kN/m3 off below it.
  deep.water = 0.0;
  // Submerged, the stress at 2 m is 2 x (20 - 10) = 20 kPa and the value 40 x 20 = 800 kPa, below
  // the 1900 limit, so the effect of the water shows in the result.
  EXPECT_NEAR(capacity::POINTENDBEARINGULS(2.0, s, deep.view()).gross, ag * 40 * (40 - 20), 1e-9);

  // UWA sand (126) at a cone resistance below 0 or not finite: what 0 gives, on both areas.
  for (const double qc : {-40.0, kNaN, kInf, 0.0}) {
    SCOPED_TRACE(qc);
    Ground uwa;
    uwa.layer(20, 3, 126, params({20, qc, 29}));
    const auto pipe = capacity::EarlierBaseSection{0.9, 0.85, model::kSectionPipe, 0.636, 0.069, 0, 0};
    for (const auto& section : {s, pipe}) {
      const auto point = capacity::POINTENDBEARINGULS(8.0, section, uwa.view());
      EXPECT_EQ(point.gross, 0.0);
      EXPECT_EQ(point.net, 0.0);
    }
  }
}

// Where a coefficient has no value the guards give nothing rather than a negative, infinite or
// NaN resistance: the driven rock's Ksp without a positive spacing or with 1 + 300 g/s <= 0,
// FHWA's and Rollins's beta deep enough to go negative, the ICP sand modulus past its fit's
// turn-over (the radial term alone).
TEST(EarlierBase, GuardedCoefficientsGiveNothing) {
  struct Rock {
    const char* what;
    double s, g;
  };
  // Worked through 1 + 300 g / s: -0.001 / 0.3 gives 1 - 1 = 0 and -0.01 / 0.5 gives 1 - 6 = -5.
  // The first two rows have s = 0, which cannot be divided by, so the spacing has to be tested
  // before the ratio is formed.
  for (const Rock& r : {Rock{"s 0, g 0", 0.0, 0.0}, Rock{"s 0, g negative", 0.0, -0.001},
                        Rock{"1 + 300 g/s = 0", 0.3, -0.001}, Rock{"1 + 300 g/s < 0", 0.5, -0.01}}) {
    SCOPED_TRACE(r.what);
    Ground g;
    g.layer(20, 4, 141, params({22, 9000, 0, r.s, r.g}));
    const auto f = capacity::POINTENDBEARINGULS(10.0, circle(), g.view());
    EXPECT_EQ(f.gross, 0.0);
    EXPECT_EQ(f.net, 0.0);
  }

  struct Shaft {
    const char* what;
    std::int32_t model;
    MaterialParams p;
    double head_depth, sigma_v, fs;
  };
  // The ICP radial stress on its own at h/R = 40 and sigma'v 1 kPa. The row expects this times tan
  // 29 deg, so the dilatant part has to drop out and neither lower the result nor make it
  // infinite.
  const double icp_radial = 0.029 * 50000 * std::pow(1.0 / kPa, 0.13) * std::pow(40.0, -0.38);
  // For 221 beta at 40 m is 1.5 - 0.245 x sqrt 40 = -0.05; times 500 kPa it would be about -25
  // kPa, so beta has to be cut at 0.
  const Shaft shafts[] = {
      {"221 at 40 m", 221, params({19}), 40.0, 500, 0.0},
      {"222 at 40 m", 222, params({19}), 40.0, 500, 0.0},
      {"124 eta past the turn-over", 124, params({19, 50000, 29}), 3.0, 1.0, icp_radial * std::tan(29 * M_PI / 180)},
  };
  for (const Shaft& c : shafts) {
    SCOPED_TRACE(c.what);
    Grid grid;
    grid.section.head_depth = c.head_depth;
    grid.node(c.model, c.p, c.sigma_v);
    EXPECT_NEAR(grid.run(), c.fs, 1e-9);
  }
}

TEST(EarlierBase, OpenPipeIcpSandAndTheUserAndUncoveredNumbers) {
  Ground g;
  g.layer(20, 3, 124, params({20, 10000}));
  const double d = 0.8, di = 0.76;
  capacity::EarlierBaseSection pipe{d, di, model::kSectionPipe, M_PI / 4 * d * d, M_PI / 4 * (d * d - di * di), 0, 0};
  const auto f = capacity::POINTENDBEARINGULS(10.0, pipe, g.view());
  // The bracket gives 0.5 - 0.25 x log10(22.22) = 0.1633, so the plug bears 1633 kPa, just over
  // the floor of 0.15 qc = 1500. A wider pipe soon falls to that floor.
  const double plug = std::max(10000 * (0.5 - 0.25 * std::log10(d / 0.036)), 1500.0);
  EXPECT_NEAR(f.gross, pipe.gross_area * plug, 1e-9);
  EXPECT_NEAR(f.net, pipe.net_area * 10000, 1e-9);

  // 108 and 247 bear their entered P4 unlimited; numbers without a case, nothing.
  for (std::int32_t m : {108, 247, 128}) {
    // 128 takes the same way as the other two. The limit of 100 lies far below the entered 3000,
    // so a cut would show.
    Ground u;
    u.layer(20, 2, m, params({18, 0, 0, 3000}), 100);
    EXPECT_NEAR(capacity::POINTENDBEARINGULS(10.0, circle(), u.view()).gross, circle().gross_area * 3000, 1e-9) << m;
  }
  for (std::int32_t m : {127, 130, 225, 228, 229, 241, 245, 0, -7}) {
    Ground u;
    u.layer(20, 3, m, params({18, 30, 1, 3000, 5}), 1e6);
    const auto r = capacity::POINTENDBEARINGULS(10.0, circle(), u.view());
    EXPECT_EQ(r.gross, 0.0) << m;
    EXPECT_EQ(r.net, 0.0) << m;
  }
}

TEST(EarlierBase, ToeWithoutZonesIsThePointValue) {
  const Ground g = three_layers();
  // A step of 0.25 is exact in binary, so the loop lands on the boundaries at 5, 15 and 25 m and
  // then runs on below the last layer. Equality is exact because with both zones 0 the toe routine
  // has to return the point value and nothing interpolated.
  for (double z = 0.0; z <= 30.0; z += 0.25) {
    const auto toe = capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, z, circle(), g.view());
    const auto point = capacity::POINTENDBEARINGULS(z, circle(), g.view());
    EXPECT_EQ(toe.gross, point.gross) << z;
    EXPECT_EQ(toe.net, point.net) << z;
  }
}

TEST(EarlierBase, TransitionsMeetTheToeValueAtTheZoneEdge) {
  const Ground g = three_layers();
  const double zone = 2.0;
  const auto s = circle(zone, zone);
  // Upper: dt = Z in the sand (top 5 m).
  const auto up = capacity::CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(5.0 + zone, s, g.view());
  EXPECT_NEAR(up.gross, capacity::POINTENDBEARINGULS(5.0 + zone, s, g.view()).gross, 1e-9);
  // Halfway: the mean of the value just above the boundary and the value at the zone's edge.
  const auto half = capacity::CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(6.0, s, g.view());
  // The upper value is read at 4.99 m because 5.0 already belongs to the sand. The clay gives 9 x
  // 99.9 = 899.1 kPa there and the sand 20 x 130 = 2600 at 7 m, so the mean is 1749.55. As the
  // clay strength changes with depth, the tolerance holds only if the routine reads it at the same
  // 0.01 m above the boundary.
  const double b = capacity::POINTENDBEARINGULS(4.99, s, g.view()).gross;
  const double a = capacity::POINTENDBEARINGULS(7.0, s, g.view()).gross;
  EXPECT_NEAR(half.gross, (a + b) / 2, 1e-9);
  // Lower: db = Z above the sand's bottom (15 m).
  const auto low = capacity::CALCULATEPILEULTIMATEENDBEARINGLOWERLAYER(15.0 - zone, s, g.view());
  // At 13 m the sand's formula reaches 20 x (90 + 20 x 8) = 5000, over the API limit of 4800 for
  // 30 degrees, so the limited value is what both sides return.
  EXPECT_NEAR(low.gross, capacity::POINTENDBEARINGULS(15.0 - zone, s, g.view()).gross, 1e-9);
  // No upper transition in the first layer, no lower one in the last.
  EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(1.0, s, g.view()).gross,
            capacity::POINTENDBEARINGULS(1.0, s, g.view()).gross);
  // The last layer has no neighbour below, as the first has none above, so the routine returns the
  // point value and must not read a layer outside the list.
  EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARINGLOWERLAYER(24.0, s, g.view()).gross,
            capacity::POINTENDBEARINGULS(24.0, s, g.view()).gross);
}

TEST(EarlierBase, SmallestOfThreeForEachMemberSeparately) {
  // An open pipe in sand between two clays: near the top of the sand the upper transition
  // governs the gross force; the net force takes its own smallest.
  const Ground g = three_layers();
  const double d = 0.5, di = 0.45;
  capacity::EarlierBaseSection s{d, di, model::kSectionPipe, M_PI / 4 * d * d, M_PI / 4 * (d * d - di * di), 2.0, 2.0};
  for (double o : {5.5, 6.0, 13.5, 14.5, 10.0}) {
    const auto toe = capacity::POINTENDBEARINGULS(o, s, g.view());
    const auto up = capacity::CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(o, s, g.view());
    const auto low = capacity::CALCULATEPILEULTIMATEENDBEARINGLOWERLAYER(o, s, g.view());
    const auto r = capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, o, s, g.view());
    // Gross and net are minimised apart, so the two members of one result can come from different
    // candidates; taking the smallest gross together with its own net could break the second
    // check.
    EXPECT_EQ(r.gross, std::min({toe.gross, up.gross, low.gross})) << o;
    EXPECT_EQ(r.net, std::min({toe.net, up.net, low.net})) << o;
  }
  // Makes sure a transition really governs somewhere: at 5.5 m the sand itself gives 20 x 100 =
  // 2000 kPa next to a clay at 899.1, so the smallest of the three has to be lower than the point
  // value.
  EXPECT_LT(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 5.5, s, g.view()).gross,
            capacity::POINTENDBEARINGULS(5.5, s, g.view()).gross);
}

TEST(EarlierBase, RockNullAndMissingLayers) {
  Ground g;
  g.layer(5, 1, 100, params({18}))
      .layer(5, 3, 121, params({20, 30, 0.8, 20}))
      .layer(5, 4, 246, params({24, 20000, 0.5, 0.5, 2.5}))
      .layer(5, 3, 121, params({20, 30, 0.8, 20}));
  const auto s = circle(3.0, 3.0);
  // Sand directly above rock keeps the toe value below; directly below rock, above.
  EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 9.5, s, g.view()).gross,
            std::min(capacity::POINTENDBEARINGULS(9.5, s, g.view()).gross,
                     capacity::CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(9.5, s, g.view()).gross));
  EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 15.5, s, g.view()).gross,
            capacity::POINTENDBEARINGULS(15.5, s, g.view()).gross);
  // In rock, the point value: P5 x UCS.
  EXPECT_NEAR(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 12.0, s, g.view()).gross, s.gross_area * 50000, 1e-9);
  // A null layer bears nothing whatever lies around it.
  EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 2.0, s, g.view()).gross, 0.0);
  // No layers, and soil types outside 1..4: nothing.
  Ground none;
  EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 2.0, s, none.view()).gross, 0.0);
  Ground odd;
  odd.layer(10, 7, 102, params({18, 50}));
  EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 2.0, s, odd.view()).gross, 0.0);
  // Zones that are negative or not numbers are no zones; bad thicknesses never trap.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN compares false with everything, so a plain test for a negative zone would let it
  // through; 7 m in the sand has to give the point value for each of the three.
  for (double z : {-3.0, nan, 1e-7}) {
    const capacity::EarlierBaseSection bad = circle(z, z);
    EXPECT_EQ(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 7.0, bad, g.view()).gross,
              capacity::POINTENDBEARINGULS(7.0, bad, g.view()).gross);
  }
  // With damaged thicknesses it is not settled which layer holds 7 m, so the check asks for a
  // finite number and no particular value.
  g.thickness[1] = nan;
  g.thickness[2] = -4;
  EXPECT_TRUE(std::isfinite(capacity::CALCULATEPILEULTIMATEENDBEARING(0.0, 7.0, s, g.view()).gross));
}

}  // namespace

// ---- Totals of one section ----
namespace {

// Clay (102, Su 40, 18 kN/m3) 5 m over sand (122, phi 30, beta 0.3, Nq 20, 20 kN/m3) 10 m; a
// 10 m pile from the surface in four segments: nodes at 0, 2.5, 5, 7.5 and 10 m.
capacity::EarlierLayerData clay_over_sand() {
  // Two layer slots are used, as count says. Slots are numbered from 0, while the entries inside
  // params count from 1: params[0][2] is the clay's Su.
  capacity::EarlierLayerData d;
  d.count = 2;
  d.thickness = {5.0, 10.0};
  d.soil_type = {2, 3};
  d.model = {102, 122};
  d.strength_code = {1, 1};
  d.params[0] = params({18, 40});
  d.params[1] = params({20, 30, 0.3, 20});
  d.fs_max = {1e6, 1e6};
  d.fb_max = {1e6, 1e6};
  d.water_table = 100.0;
  return d;
}

// Four segments on 10 m put nodes every 2.5 m, one of them exactly on the layer boundary at 5 m;
// the expected values in the tests below rely on that. The head depth keeps its default.
capacity::EarlierSectionInput section_of(const capacity::EarlierLayerData& layers, std::int32_t type, double d1,
                                         double d2, std::int32_t plugged) {
  capacity::EarlierSectionInput in;
  in.n = 4;
  in.d1 = d1;
  in.d2 = d2;
  in.max_length = 10.0;
  in.section_type = type;
  in.layers = layers.view();
  in.plugged = plugged;
  // Share of the friction that counts on the inner wall of an unplugged pipe.
  in.shaft_reduction = 0.5;
  return in;
}

}  // namespace

TEST(EarlierTotals, TwoLayersByHand) {
  const auto layers = clay_over_sand();
  // Alpha is 0.8333, so the clay gives 33.33 kPa at nodes 0 and 1. Node 2 at 5 m takes the sand,
  // since a layer's top belongs to it: 0.3 x 18 x 5 = 27 kPa. Below it the stress grows by 20 kPa
  // per metre to 140 and 190.
  const double alpha = 1.25 - 40.0 / 96.0;
  const double fs[5] = {alpha * 40, alpha * 40, 0.3 * 90, 0.3 * 140, 0.3 * 190};
  const double fb[5] = {360, 360, 20 * 90, 20 * 140, 20 * 190};
  struct Shape {
    const char* what;
    std::int32_t type;
    double d2;
  };
  // A pipe taken as plugged has the perimeter and gross area of its outer diameter, so both shapes
  // share one set of expected values.
  for (const Shape& shape : {Shape{"solid", model::kSectionCircular, 0.0}, Shape{"closed pipe", model::kSectionPipe, 0.4}}) {
    SCOPED_TRACE(shape.what);
    capacity::EarlierSectionResults out;
    ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, shape.type, 0.5, shape.d2, 1), out).ok());
    const double p = M_PI * 0.5, ag = M_PI / 4 * 0.25;
    double qs = 0.0;
    for (int k = 0; k <= 4; ++k) {
      SCOPED_TRACE(k);
      // Each segment adds the mean of its two end values over 2.5 m and the outer perimeter: 33.33
      // x 2.5 x 1.5708 = 130.9 for the first, then (33.33 + 27) / 2 x 2.5 x 1.5708 = 118.5 across
      // the layer boundary, 249.4 together.
      if (k > 0) qs += (fs[k - 1] + fs[k]) / 2 * 2.5 * p;
      EXPECT_NEAR(out.fs[k], fs[k], 1e-9);
      EXPECT_NEAR(out.shaft[k], qs, 1e-9);
      EXPECT_NEAR(out.base[k], fb[k] * ag, 1e-9);
    }
    EXPECT_EQ(out.shaft[0], 0.0);
    EXPECT_NEAR(out.eff_stress[4], 190.0, 1e-9);
    EXPECT_NEAR(out.base_area, ag, 1e-12);
  }
}

TEST(EarlierTotals, UnpluggedSections) {
  const auto layers = clay_over_sand();
  capacity::EarlierSectionResults plugged, open;
  // An open pipe takes Rn over the annulus and adds the reduced inner wall.
  ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, model::kSectionPipe, 0.5, 0.4, 1), plugged).ok());
  ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, model::kSectionPipe, 0.5, 0.4, 0), open).ok());
  const double an = M_PI / 4 * (0.25 - 0.16);
  EXPECT_NEAR(open.base[4], 3800 * an, 1e-9);
  // The inner wall has 0.4 / 0.5 of the outer perimeter and counts at the reduction factor 0.5,
  // which adds 0.4 of the plugged shaft force: a factor of 1.4.
  EXPECT_NEAR(open.shaft[4], plugged.shaft[4] * (1 + 0.4 * 0.5 / 0.5), 1e-9);
  EXPECT_NEAR(open.base_area, an, 1e-12);

  // A solid section with the option off has no annulus: the plugged values, never stale ones.
  for (std::int32_t type : {model::kSectionCircular, model::kSectionRectangular, model::kSectionOctagonal}) {
    capacity::EarlierSectionResults on, off;
    // Filled with -5 so that values left unwritten with the option off would differ from the
    // plugged run.
    off.base.fill(-5.0);
    off.segment.fill(-5.0);
    ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, type, 0.5, 0.6, 1), on).ok());
    ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, type, 0.5, 0.6, 0), off).ok());
    for (int k = 0; k <= 4; ++k) {
      EXPECT_EQ(off.base[k], on.base[k]) << type << " " << k;
      EXPECT_EQ(off.segment[k], on.segment[k]) << type << " " << k;
    }
  }
}

TEST(EarlierTotals, RefusedSectionsWriteNothing) {
  const auto layers = clay_over_sand();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Bad {
    std::int32_t n;
    double d1, lmax;
    capacity::StatusCode code;
    double head = 0.0;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Each row spoils one input and expects the status code for it. NaN needs rows of its own,
  // because a check such as d1 <= 0 is false for it and would let it pass.
  for (const Bad& b : {Bad{0, 0.5, 10, capacity::StatusCode::pile_lengths}, Bad{501, 0.5, 10, capacity::StatusCode::pile_lengths},
                       Bad{4, 0.0, 10, capacity::StatusCode::section_dimension},
                       Bad{4, -1, 10, capacity::StatusCode::section_dimension},
                       Bad{4, nan, 10, capacity::StatusCode::section_dimension},
                       Bad{4, 0.5, nan, capacity::StatusCode::max_length},
                       Bad{4, 0.5, 10, capacity::StatusCode::head_depth, nan},
                       Bad{4, 0.5, 10, capacity::StatusCode::head_depth, -inf}}) {
    auto in = section_of(layers, model::kSectionCircular, b.d1, 0, 1);
    in.n = b.n;
    in.max_length = b.lmax;
    in.head_depth = b.head;
    capacity::EarlierSectionResults out;
    // A refused section must leave the output as it was, so a caller has to look at the status
    // before reading results.
    out.shaft.fill(-3.0);
    const capacity::Status s = capacity::CALCULATETOTALULSFSFB(in, out);
    EXPECT_EQ(s.code, b.code);
    EXPECT_EQ(out.shaft[0], -3.0);
  }
}

TEST(EarlierTotals, DamagedLayersNeverGiveNaN) {
  auto layers = clay_over_sand();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Damages strength, limits, unit weight, thickness and method number at once. With the open,
  // unplugged pipe the annulus and the inner wall enter the totals too.
  layers.params[0][2] = nan;
  layers.fs_max[0] = nan;
  layers.fb_max[0] = nan;
  layers.params[1][1] = nan;
  layers.thickness[1] = -3.0;
  layers.model[1] = 2147483647;
  capacity::EarlierSectionResults out;
  // Bad layers are no reason to refuse the section: the status is still ok, and the damage has to
  // be absorbed in the values.
  ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, model::kSectionPipe, 0.5, 0.4, 0), out).ok());
  for (int k = 0; k <= 4; ++k) {
    EXPECT_TRUE(std::isfinite(out.fs[k])) << k;
    EXPECT_TRUE(std::isfinite(out.base[k])) << k;
    EXPECT_TRUE(std::isfinite(out.shaft[k])) << k;
    EXPECT_TRUE(std::isfinite(out.eff_stress[k])) << k;
  }
}

// Unit weights and strengths below zero or not numbers (a file can carry them) count as 0, as on
// the current path: no negative stress or resistance, and never a layer's limit from a NaN.
TEST(EarlierTotals, StressesAndStrengthsBelowZeroOrNotNumbersCountAsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(capacity::EarlierLayerData&)> change;
    bool no_stress;     // sigma'v 0 at every node, so no sand shaft resistance
    bool no_strength;   // no clay shaft or base resistance
  };
  // P8 is the strength gradient: in the fourth row Su is 0 at the top and falls by 10 per metre,
  // so node 1 would have -10 x 2.5 = -25 kPa without the cut at 0.
  const Case cases[] = {
      {"unit weights of -5", [](auto& l) { l.params[0][1] = l.params[1][1] = -5.0; }, true, false},
      {"unit weights that are not numbers", [nan](auto& l) { l.params[0][1] = l.params[1][1] = nan; }, true, false},
      {"a clay strength of -20", [](auto& l) { l.params[0][2] = -20.0; }, false, true},
      {"a clay strength falling below 0", [](auto& l) { l.params[0][8] = -10.0, l.params[0][2] = 0.0; }, false, true},
      {"a clay strength that is not a number", [nan](auto& l) { l.params[0][2] = nan; }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto layers = clay_over_sand();
    // These limits stay well over the sound values of at most 57 and 3800 kPa, so a result equal
    // to a limit means that a NaN or negative input was turned into the limit.
    layers.fs_max = {500.0, 500.0};
    layers.fb_max = {1e5, 1e5};
    c.change(layers);
    capacity::EarlierSectionResults out;
    ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, model::kSectionCircular, 0.5, 0, 1), out).ok());
    // Nodes 0 and 1 in the clay, 2 to 4 in the sand.
    for (int k = 0; k <= 4; ++k) {
      SCOPED_TRACE(k);
      for (double v : {out.eff_stress[k], out.fs[k], out.base[k], out.shaft[k]}) EXPECT_TRUE(v >= 0.0 && std::isfinite(v)) << v;
      EXPECT_LT(out.fs[k], 500.0);
      EXPECT_LT(out.base[k], 1e5 * out.base_area);
      if (c.no_stress) {
        EXPECT_EQ(out.eff_stress[k], 0.0);
        // The clay nodes are left out: the alpha of 102 comes from Su alone, so they keep their
        // friction at zero stress.
        if (k >= 2) {
          EXPECT_EQ(out.fs[k], 0.0);
        }
      }
      if (c.no_strength && k <= 1) {
        EXPECT_EQ(out.fs[k], 0.0);
        EXPECT_EQ(out.base[k], 0.0);
      }
    }
  }
}

// A UWA sand layer whose cone resistance starts at 0 under a clay layer: stress but no qc at its
// top node, where the resistance is 0, not the layer's limit; below it qc grows from P8.
TEST(EarlierTotals, UwaSandWithoutConeResistanceAtItsTop) {
  auto layers = clay_over_sand();
  layers.model[1] = 126;
  layers.strength_code[1] = 3;
  // qc is 0 at the sand's top and rises by 800 per metre, so node 3, 2.5 m into the layer, has
  // 2000 kPa. The stress at node 2 is 18 x 5 = 90 kPa, so the zero there is due to qc alone.
  layers.params[1] = params({20, 0, 29, 0, 0, 0, 0, 800});
  layers.fs_max[1] = 3000;
  capacity::EarlierSectionResults out;
  ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(layers, model::kSectionCircular, 0.5, 0, 1), out).ok());
  EXPECT_NEAR(out.eff_stress[2], 90.0, 1e-9);
  EXPECT_EQ(out.fs[2], 0.0);
  EXPECT_GT(out.fs[3], 0.0);
  EXPECT_LT(out.fs[3], 3000.0);
}

// An older API clay layer (older code 121 in a clay layer) is computed as API soft clay after
// its translation, never as the current 121, API sand.
TEST(EarlierTotals, OlderApiClayIsApiClay) {
  auto copies = std::make_unique<model::OlderLayerCopies>();
  copies->count = 1;
  // The older copies count their layers from 1 and the translated data from 0, so layer 1 here is
  // model[0] below.
  copies->thickness[1] = 20;
  copies->soil_type[1] = 2;
  copies->model_number[1] = 121;
  copies->strength_code[1] = 3;
  copies->params[1] = params({18, 30, 0.8, 20});
  copies->fs_max[1] = 1e6;
  copies->fb_max[1] = 1e6;
  auto layers = std::make_unique<capacity::EarlierLayerData>();
  capacity::translate_older_layers(*copies, 1, 100.0, *layers);
  EXPECT_EQ(layers->model[0], 101);

  capacity::EarlierSectionResults out;
  ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(*layers, model::kSectionCircular, 0.5, 0, 1), out).ok());
  // At 10 m: sigma'v 180, Su 30: psi 1/6, alpha 0.5 psi^-0.5 capped at 1.
  EXPECT_NEAR(out.fs[4], 30.0, 1e-9);
  // The clay rule of 9 Su gives 270 kPa. Under API sand the entered 20 would act as Nq and give 20
  // x 180 = 3600, so a wrong translation shows in the base as well.
  EXPECT_NEAR(out.base[4], 9 * 30 * M_PI / 4 * 0.25, 1e-9);

  // An older code without a current method leaves the layer without one: nothing from it.
  copies->model_number[1] = 999;
  capacity::translate_older_layers(*copies, 1, 100.0, *layers);
  EXPECT_EQ(layers->model[0], 0);
  ASSERT_TRUE(capacity::CALCULATETOTALULSFSFB(section_of(*layers, model::kSectionCircular, 0.5, 0, 1), out).ok());
  EXPECT_EQ(out.fs[4], 0.0);
  EXPECT_EQ(out.base[4], 0.0);
}

// Where an earlier base formula is a current one, the two give the same unit base resistance.
TEST(EarlierBase, AgreesWithTheCurrentCasesWhereTheFormulaIsTheSame) {
  struct Agreement {
    std::int32_t soil, model;
    MaterialParams p;
  };
  const Agreement cases[] = {
      {2, 101, params({18, 40})},           {2, 102, params({18, 80})},
      {2, 201, params({18, 60})},           {2, 202, params({18, 60, 0, 7.5})},
      {3, 221, params({18, 38})},           {3, 224, params({18, 33})},
      {4, 246, params({18, 9000, 0, 0, 2.5})}, {4, 141, params({18, 9000, 0, 1.5, 0.002})},
      {3, 129, params({18, 25, 0, 0, 120})},  {2, 108, params({18, 0, 0, 2500})},
  };
  for (const Agreement& a : cases) {
    SCOPED_TRACE(a.model);
    Ground g;
    g.layer(20, a.soil, a.model, a.p, 5000);
    const auto s = circle();
    // The earlier routine returns forces and the current one a unit value, so the force is divided
    // by the gross area first.
    const double earlier = capacity::POINTENDBEARINGULS(3.0, s, g.view()).gross / s.gross_area;

    capacity::BasePointArgs in;
    in.CALCDEPTH = 3.0;
    in.SECTIONDIAMETER = 0.5;
    in.SECTIONTYPE = model::kSectionCircular;
    in.MODELNUMBER = a.model;
    in.GROSSAREA = s.gross_area;
    in.NETAREA = s.net_area;
    // 18 x 3 m = 54 kPa, which the earlier path works out from the layer itself. Each row
    // therefore enters a unit weight of 18; another weight would need another stress here.
    in.EFFSTRESS = 54.0;
    in.CRITDEPTHSTRESS = 54.0;
    in.MATERIALPARAMS = a.p;
    in.FBMAX = 5000;
    capacity::BasePointResult out;
    capacity::CALCULATEPOINTENDBEARINGULS(in, out, nullptr);
    EXPECT_NEAR(earlier, out.UNITBASERES, 1e-9 * std::max(1.0, out.UNITBASERES));
  }
}

// Every title group's rows, in order: the title, an empty line, then each label with its value.
TEST(EarlierShaft, RowsOfEveryTitleGroup) {
  // The final row's label, U, is also the ending of C and M, so the three can be told apart only
  // by matching from the start of the line, as the check below does.
  const std::string C = "Calculated Ultimate Shaft Resistance (kPa) = ";
  const std::string M = "Maximum Ultimate Shaft Resistance (kPa) = ";
  const std::string U = "Ultimate Shaft Resistance (kPa) = ";
  const std::string D = "Calculation Depth (m) = ";
  const std::string E = "Effective Vertical Stress (kPa) = ";
  struct Rows {
    std::int32_t model;
    std::string title;
    std::vector<std::string> labels;
  };
  const std::vector<Rows> groups = {
      {101, "API Soft Clay (2010) - Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "Undrained Shear Strength (kPa) = ", E, "Alpha = ", C, M, U}},
      {107, "Alpha Clay Method - Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "Undrained Shear Strength (kPa) = ", E, "Alpha = ", C, M, U}},
      {104, "ICP Clay for Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "h/R ratio = ", E, "Yield Stress Ratio for Clay, YSR = ", "Strength Sensitivity Index for Clay, St = ",
        "Friction Angle at Failure, Phif (deg) = ", "Kc = ", "Kf = ", C, M, U}},
      {105, "NGI Clay (2005) - Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "Undrained Shear Strength (kPa) = ", E, "Strength Ratio, Psi = ", "Clay Plasticity, Ip (%) = ", "Ftip = ",
        "Alpha = ", C, M, U}},
      {106, "UWA Clay (2013) for Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "h/R ratio = ", E, "Friction Angle at Failure, Phif (deg) = ", C, M, U}},
      {108, "User-defined Clay for Driven Pile - Ultimate Shaft Resistance Calculation", {D, U}},
      {247, "User-defined Rock for Bored Pile - Ultimate Shaft Resistance Calculation", {D, U}},
      {121, "API Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "Effective Friction Angle, Phi (deg) = ", E, "Beta = ", "API Limit for Ultimate Shaft Resistance (kPa) = ",
        C, M, U}},
      {123, "USACE Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "Effective Friction Angle, Phi (deg) = ", E, "Beta = ",
        "Effective Vertical Stress at Critical Depth (kPa) = ", C, M, U}},
      {126, "UWA Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, "h/R ratio = ", E, "Local Radial Effective Stress (kPa) = ",
        "Dilatant Increase in Local Radial Vertical Stress (kPa) = ", "Friction Angle at Failure, Phiv (deg) = ",
        "Cone Tip Resistance, Qc (kPa) = ", "Loading Type = ", C, M, U}},
      {127, "NGI Sand for Driven Pile - Ultimate Shaft Resistance Calculation",
       {D, E, "Cone Tip Resistance, Qc (kPa) = ", "Dr = ", "FSig = ", "FDr = ", "Pa = ", "Depth Ratio = ",
        "Loading Type = ", C, M, U}},
      {227, "SPT Method - Ultimate Shaft Resistance Calculation", {D, "SPT-N (blow) = ", "Alpha = ", "Beta = ", C, M, U}},
      {141, "General Rock for Driven Pile - Ultimate Shaft Resistance Calculation", {D, C, M, U}},
      {202, "Alpha Clay Method for Bored Pile - Ultimate Shaft Resistance Calculation",
       {D, "Undrained Shear Strength (kPa) = ", "Alpha = ", C, M, U}},
      {223, "Rollins Gravel for Bored Pile - Ultimate Shaft Resistance Calculation", {D, E, "Beta = ", C, M, U}},
      {246, "General Rock Method for Bored Pile - Ultimate Shaft Resistance Calculation",
       {D, E, "UCS (MPa) = ", "Alpha = ", "Beta = ", C, M, U}},
  };
  for (const Rows& r : groups) {
    SCOPED_TRACE(r.model);
    Grid g;
    // One parameter set serves every method, since this test looks at titles and labels and asks
    // only that something follows each label.
    g.node(r.model, params({18, 40, 2, 1.5, 25}), 50, 100);
    g.run();
    std::string text = g.text();
    // Cuts the padding. For a text of blanks alone find_last_not_of gives npos, npos + 1 wraps to
    // 0 and the whole string goes, which leaves one empty line and fails the count below.
    text.erase(text.find_last_not_of(' ') + 1);
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Splits at each carriage return and keeps empty pieces, since the blank line after the title
    // is part of the layout. The last row has no return after it and is added after the loop.
    for (std::size_t cr; (cr = text.find('\r', from)) != std::string::npos; from = cr + 1)
      lines.push_back(text.substr(from, cr - from));
    lines.push_back(text.substr(from));
    // Title and empty line make the 2. This has to be an ASSERT, as the loop below indexes lines
    // by label and would run past the end of a shorter text.
    ASSERT_EQ(lines.size(), r.labels.size() + 2);
    EXPECT_EQ(lines[0], r.title);
    EXPECT_EQ(lines[1], "");
    for (std::size_t i = 0; i < r.labels.size(); ++i) {
      EXPECT_EQ(lines[i + 2].rfind(r.labels[i], 0), 0u) << lines[i + 2];
      EXPECT_GT(lines[i + 2].size(), r.labels[i].size()) << lines[i + 2];
    }
  }
}
