/*
 * Checks how p-y curves are tabulated, from the displacement points of one curve, through the
 * curves of chosen nodes, to the project's own tables. The first two groups call the calculation
 * with small hand-made inputs, while the table tests run a whole project from lateral_project()
 * and read its LATERALRESULTS. The last group turns that project into English units and expects
 * the same SI inputs and the same tables. Outputs hold a marker beforehand (-1 in the local
 * buffers, 7 in the project tables), so an untouched cell can be told from a computed zero.
 */
#include "settlement_lateral/py_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "lateral_fixtures.h"
#include "relative_check.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using settlement_test::expect_rel;

// ---- The displacements of a curve -------------------------------------------------------------

TEST(PyPlotDisplacements, TwentyFivePointsFromZeroRising) {
  const double d = 0.8, yr = 0.01;
  const std::vector<std::int32_t> codes = {11, 12, 21, 22, 23, 24, 25, 31, 32, 33, 41, 42, 43, 44, 51, 52};
  for (std::int32_t code : codes)
    for (std::int32_t loading : {kStaticLoading, 0}) {
      PyPlotPoints y;
      // The fill makes the zero at point 1 a value the call must have written, and a point left at
      // -1 would break the rising order.
      y.fill(-1.0);
      ASSERT_TRUE(CALCULATEPYCURVEPLOTDISP(code, loading, d, 0.4, yr, y)) << code;
      EXPECT_EQ(y[0], 0.0) << code;
      for (int i = 1; i < kPyPlotPoints; ++i) EXPECT_GT(y[i], y[i - 1]) << code << " point " << i + 1;
    }
}

TEST(PyPlotDisplacements, BaseLengthsAndStatedPoints) {
  const double d = 0.8, yr = 0.01, a = 0.364;  // z/D = 0.5
  struct Case {
    std::int32_t code, loading;
    int point;  // 1-based
    double y;
  };
  // Each row states one point as a multiple of D, yr or a yr. For stiff clay in water the static
  // point 13 is 6 * 0.364 * 0.01 = 0.02184. The cyclic curve is built on 4.1 * 0.364 * 0.01 =
  // 0.014924, and its point 25 is 2.6 times that, about 0.0388.
  const std::vector<Case> cases = {
      {kPyAir, 1, 25, 0.12 * d},           {kPyWater, 0, 2, 0.005 * d},
      {kPyMassiveRock, 1, 25, 0.12 * d},   {kPyElastic, 1, 13, 0.06 * d},
      {kPyApiSoftClay, 1, 14, 3 * yr},     {kPyApiSoftClay, 1, 15, 8 * yr},
      {kPySoftClay, 0, 14, 3 * yr},        {kPySoftClay, 0, 15, 5 * yr},
      {kPySoftClay, 0, 25, 25 * yr},       {kPyStiffClayNoWater, 1, 15, 16 * yr},
      {kPyStiffClayModified, 0, 25, 20 * yr}, {kPyStiffClayWater, 1, 13, 6 * a * yr},
      {kPyStiffClayWater, 1, 25, 27 * a * yr}, {kPyStiffClayWater, 0, 2, 0.05 * 4.1 * a * yr},
      {kPyStiffClayWater, 0, 15, 0.6 * 4.1 * a * yr}, {kPyStiffClayWater, 0, 25, 2.6 * 4.1 * a * yr},
      {kPyApiSand, 1, 25, 0.0458 * d},     {kPySand, 0, 12, 0.0188 * d},
      {kPyLiquefiedSand, 1, 25, 1.6 * yr}, {kPyWeakRock, 1, 25, 19.2 * yr},
      {kPyStrongRock, 1, 2, 0.0004 * d},   {kPyStrongRock, 1, 25, 0.0027 * d},
      {kPySofteningRock, 1, 21, 10 * yr},  {kPyElasticPlastic, 1, 25, 1.2 * yr},
  };
  for (const Case& c : cases) {
    PyPlotPoints y{};
    ASSERT_TRUE(CALCULATEPYCURVEPLOTDISP(c.code, c.loading, d, 0.4, yr, y));
    // Points count from 1 in the table and from 0 in the array. The tolerance scales with the
    // value, so small and large displacements are held to the same relative accuracy.
    EXPECT_NEAR(y[static_cast<std::size_t>(c.point - 1)], c.y, 1e-12 * c.y) << c.code << " point " << c.point;
  }
  // Static and cyclic soft clay share their first 14 points.
  for (std::int32_t code : {kPyApiSoftClay, kPySoftClay}) {
    PyPlotPoints s{}, cy{};
    CALCULATEPYCURVEPLOTDISP(code, 1, d, 0.4, yr, s);
    CALCULATEPYCURVEPLOTDISP(code, 0, d, 0.4, yr, cy);
    // Index 13 is point 14 at 3 yr, where the two loadings part: point 15 is at 8 yr in the static
    // row above and at 5 yr in the cyclic one.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(s[i], cy[i]) << i;
    for (int i = 14; i < 25; ++i) EXPECT_NE(s[i], cy[i]) << i;
  }
}

TEST(PyPlotDisplacements, CodeOutsideTheTableWritesNothing) {
  // 13 and 53 come just after the last code of their group of ten, and -11 is a valid code with
  // its sign turned, so neither a gap nor a sign may be mapped to a neighbouring model.
  for (std::int32_t code : {0, 13, 53, -11}) {
    PyPlotPoints y;
    y.fill(-1.0);
    EXPECT_FALSE(CALCULATEPYCURVEPLOTDISP(code, 1, 1.0, 1.0, 0.01, y));
    for (double v : y) EXPECT_EQ(v, -1.0);
  }
}

// ---- Curves of selected nodes -----------------------------------------------------------------

// Five nodes (n = 4) at z = 0, 1, 2, 3, 4 with one code each.
struct Nodes {
  // Counts elements, not nodes: n elements need n + 1 entries in each node vector.
  std::int32_t n = 4;
  std::vector<double> depth{0.0, 1.0, 2.0, 3.0, 4.0};
  std::vector<double> params = std::vector<double>(5 * kLayerParams, 0.0);
  // With pu at 100 in each node, an expected resistance reads directly as a percentage of pu.
  std::vector<double> pu{100.0, 100.0, 100.0, 100.0, 100.0};
  std::vector<double> pr{100.0, 100.0, 100.0, 100.0, 100.0};
  std::vector<double> reference{0.01, 0.01, 0.01, 0.01, 0.01};
  std::vector<double> ei{1e5, 1e5, 1e5, 1e5, 1e5};
  std::vector<std::int32_t> selected;
  std::vector<double> disp, res;

  // Parameters lie column by column, n + 1 nodes for each parameter k, both counted from 1. With n
  // = 4, node 3 and k = 4 land at 3 * 5 + 2 = 17. The stride follows n, so set the parameters
  // before changing n.
  void set(int node, int k, double v) { params[static_cast<std::size_t>((k - 1) * (n + 1) + node - 1)] = v; }
  bool run(std::int32_t count) {
    // One column is allocated even for a zero or negative count, so that a call which must write
    // nothing still has marked cells to inspect. Each run marks both buffers afresh.
    disp.assign(static_cast<std::size_t>(count > 0 ? count : 1) * kPyPlotPoints, -1.0);
    res = disp;
    SelectedCurveInputs in;
    in.n = n;
    in.depth = depth;
    in.params = params;
    in.pu = pu;
    in.pr = pr;
    in.reference = reference;
    in.width = 1.0;
    in.ei = ei;
    in.selected = selected;
    in.selected_count = count;
    return CALCULATEPYCURVESFORSELECTEDNODES(in, {disp, res});
  }
  // Column is the position in the selection, not the node number, and both arguments count from 1.
  // With 25 points to a column, column 2 point 25 is element 25 + 24 = 49.
  double y(int column, int point) const { return disp[static_cast<std::size_t>((column - 1) * kPyPlotPoints + point - 1)]; }
  double p(int column, int point) const { return res[static_cast<std::size_t>((column - 1) * kPyPlotPoints + point - 1)]; }
};

TEST(SelectedNodeCurves, EachSelectedNodeInItsColumn) {
  Nodes nodes;
  nodes.set(1, 6, kPyAir);
  nodes.set(2, 6, kPyApiSoftClay);
  nodes.set(3, 6, kPySofteningRock);
  nodes.set(3, 4, 1000.0);  // E
  nodes.set(3, 5, 0.5);     // nu
  nodes.set(4, 6, kPyApiSand);
  // At point 2 the displacement is 0.0017, so k z y / pu = 2000 * 3 * 0.0017 / 100 = 0.102, and
  // its tanh gives a resistance of about 10.2.
  nodes.set(4, 5, 2000.0);  // k
  nodes.set(5, 6, 99.0);    // no model
  // The order is mixed on purpose of the check: results must follow the list, and the invalid 7
  // must keep its column rather than let the later nodes move up.
  nodes.selected = {3, 1, 7, 2, 4, 5};
  ASSERT_TRUE(nodes.run(6));
  // Column 1: node 3, softening rock at z = 2 <= 6 D, yield displacement (1 - nu^2) pu / (0.65 E).
  const double yk = 0.75 * 100.0 / 650.0;
  // E = 1000 and nu = 0.5 make yk = 0.75 * 100 / 650, about 0.115. Points 6, 16 and 21 are the
  // corners of the softening branch.
  expect_rel(nodes.y(1, 6), yk, "44 yk");
  expect_rel(nodes.p(1, 6), 100.0, "44 pu at yk");
  expect_rel(nodes.p(1, 16), 50.0, "44 half pu at 4 yk");
  expect_rel(nodes.p(1, 21), 10.0, "44 tenth pu at 10 yk");
  // Column 2: node 1, air: 0 to 0.12 D and no resistance.
  expect_rel(nodes.y(2, 25), 0.12, "air");
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(nodes.p(2, i), 0.0);
  // Column 3: node 7 does not exist: skipped, nothing written.
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(nodes.y(3, i), -1.0);
  // Column 4: node 2, API soft clay, static: 0.5 pu at y50, 0.72 pu at 3 y50, pu at 8 y50.
  expect_rel(nodes.y(4, 6), 0.01, "y50");
  expect_rel(nodes.p(4, 6), 50.0, "21 at y50");
  expect_rel(nodes.p(4, 14), 72.0, "21 at 3 y50");
  expect_rel(nodes.p(4, 15), 100.0, "21 at 8 y50");
  // Column 5: node 4, API sand with k from parameter 5 at z = 3.
  expect_rel(nodes.p(5, 2), 100.0 * std::tanh(2000.0 * 3.0 * 0.0017 / 100.0), "31");
  // Column 6: node 5 has no model: 25 zeros of each.
  for (int i = 1; i <= 25; ++i) {
    // A node without a model is still written, so its zeros differ from the -1 left for a node
    // that does not exist.
    EXPECT_EQ(nodes.y(6, i), 0.0);
    EXPECT_EQ(nodes.p(6, i), 0.0);
  }
}

TEST(SelectedNodeCurves, EmptySelectionAndRefusals) {
  Nodes nodes;
  nodes.selected = {1, 2};
  // The count decides how much is drawn, not the length of the list: zero is a valid request
  // although two nodes are listed.
  ASSERT_TRUE(nodes.run(0));
  for (double v : nodes.disp) EXPECT_EQ(v, -1.0);
  EXPECT_FALSE(nodes.run(-1));
  EXPECT_FALSE(nodes.run(3));  // longer than the list
  nodes.n = 5;                 // node spans hold 5, not 6
  EXPECT_FALSE(nodes.run(2));
  // The vectors are long enough for a single node, so this refusal comes from n itself.
  nodes.n = 0;
  EXPECT_FALSE(nodes.run(2));
  for (double v : nodes.disp) EXPECT_EQ(v, -1.0);
}

// ---- The project's curve tables -----------------------------------------------------------------

using fixtures::lateral_project;

TEST(PyCurveTables, EveryNodeInItsColumnTheRestCleared) {
  auto p = lateral_project();
  CALCULATEPYDISPPU(*p);
  const model::LateralResults& r = p->LATERALRESULTS;
  // Nodes 1 and 2 are in the clay: 0.5 pu at y50 (point 6), pu of the node's own table entry.
  for (int i : {1, 2}) {
    // The project tables count nodes and points from 1, unlike PyPlotPoints, so point 6 is index 6
    // here.
    EXPECT_EQ(r.PYDISPLACEMENT[i][6], 0.02);
    expect_rel(r.PYRESISTANCE[i][6], 0.5 * (80.0 + i), "clay at y50");
  }
  // Nodes 3 to 5 (node 3 at the boundary) are massive rock with Em from parameter 4 and EI = E I.
  const double ki = 2e6 * 1.9886251138119129 * 0.5 * std::pow(3e7 * 0.003 / (std::pow(0.5, 4) * 2e6), 0.284);
  for (int i : {3, 4, 5}) {
    // EI = 3e7 * 0.003 = 90000 and D^4 Em = 125000 give a ratio of 0.72 and ki of about 1.81e6.
    // For node 3, with pu = 83 and y = 0.0025, the hyperbola then gives about 81.5.
    const double y = 0.005 * 0.5;
    EXPECT_EQ(r.PYDISPLACEMENT[i][2], y) << i;
    expect_rel(r.PYRESISTANCE[i][2], y / (y / (80.0 + i) + 1.0 / ki), "massive rock");
  }
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.PYDISPLACEMENT[i][1], 0.0);
    // A curve fills 25 points, and the rest of its row must be cleared of the 7s that the fixture
    // put there.
    for (int k = 26; k <= model::kPyCurveRoom; ++k) {
      ASSERT_EQ(r.PYDISPLACEMENT[i][k], 0.0) << i << " " << k;
      ASSERT_EQ(r.PYRESISTANCE[i][k], 0.0) << i << " " << k;
    }
  }
  // The pile has five nodes, so the rows after them must lose their old contents too, or a shorter
  // pile would show curves of an earlier run.
  for (int i = 6; i <= model::kLateralNodes; ++i)
    for (int k = 1; k <= model::kPyCurveRoom; ++k) {
      ASSERT_EQ(r.PYDISPLACEMENT[i][k], 0.0) << i << " " << k;
      ASSERT_EQ(r.PYRESISTANCE[i][k], 0.0) << i << " " << k;
    }
}

TEST(PyCurveTables, ElementsOutOfRangeWriteNothing) {
  // NUMPILELENGTHS counts elements, so 501 would ask for 502 nodes.
  for (std::int32_t n : {0, -4, 501}) {
    auto p = lateral_project();
    p->ANALYSISOPTIONS.NUMPILELENGTHS = n;
    CALCULATEPYDISPPU(*p);
    // The surviving 7s in the first row and in the far one show that a refused run does not clear
    // the tables either.
    EXPECT_EQ(p->LATERALRESULTS.PYDISPLACEMENT[1][1], 7.0) << n;
    EXPECT_EQ(p->LATERALRESULTS.PYRESISTANCE[501][100], 7.0) << n;
  }
}

// ---- SI copies ----------------------------------------------------------------------------------

// The same project in English units: lengths in ft, the modulus in ksf, I in ft4 and the layer
// parameters in the older units of their codes, the p-y code as it is.
std::unique_ptr<model::ProjectModel> in_english(const model::ProjectModel& si) {
  using U = model::UnitConstants;
  auto p = model::make_project_model();
  *p = si;
  p->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  // Each constant is the number of SI units in one English unit, so dividing goes from SI to
  // English.
  p->ANALYSISOPTIONS.MAXPILELENGTH /= U::m_per_ft;
  p->PILEINFO.CURRENTDIMS[1] /= U::m_per_ft;
  p->PILEINFO.CURRENTMODULUS /= U::kpa_per_ksf;
  p->PILEINFO.SECONDMOMENT /= U::m4_per_ft4;
  // The converter takes the whole input form by reference. These zeros fill the arguments this
  // project has no use for, and their results are dropped.
  double d[4] = {}, area = 0, per = 0, in = 0, mod = 0, eb = 0, ml = 0, len = 0, gr = 0, hd = 0, load = 0;
  model::Array<double, model::kMaxLayers> fs{}, fb{}, dd{};
  model::SoilLayerProps& props = p->SOILLAYERPROPS;
  model::IS2USINPUTPROPS(d[0], d[1], d[2], d[3], area, per, in, mod, eb, ml, len, gr, hd,
                         p->SOILLAYERTABLE.LAYERTHICKNESS, props.OLDPARAMS, fs, fb, dd, load, 2,
                         model::kUnitsEnglish, props.OLDMETHODCODE, props.OLDSTRENGTHINPUT, 0);
  // The converter treats parameter 6 as a quantity with a unit, but here it holds the p-y code, so
  // the code is put back from the SI project.
  for (int l = 1; l <= 2; ++l) props.OLDPARAMS[l][6] = si.SOILLAYERPROPS.OLDPARAMS[l][6];
  return p;
}

TEST(LateralInputSI, EnglishProjectGivesTheSIProjectsCopies) {
  const auto si = lateral_project();
  const auto en = in_english(*si);
  // The older code 241 gives parameter 6 a length unit: the converter alone would scale it.
  {
    // Works on copies, so that en stays in English units for the comparison below.
    model::SoilLayerProps props = en->SOILLAYERPROPS;
    model::Array<double, model::kMaxLayers> thickness = en->SOILLAYERTABLE.LAYERTHICKNESS;
    double d[4] = {}, area = 0, per = 0, in = 0, mod = 0, eb = 0, ml = 0, len = 0, gr = 0, hd = 0, load = 0;
    model::Array<double, model::kMaxLayers> fs{}, fb{}, dd{};
    model::US2ISINPUTPROPS(d[0], d[1], d[2], d[3], area, per, in, mod, eb, ml, len, gr, hd, thickness,
                           props.OLDPARAMS, fs, fb, dd, load, 2, 2, props.OLDMETHODCODE,
                           props.OLDSTRENGTHINPUT, 0);
    ASSERT_NE(props.OLDPARAMS[2][6], kPyMassiveRock);
  }
  const LateralInputSI a = lateral_input_si(*si);
  const LateralInputSI b = lateral_input_si(*en);
  EXPECT_EQ(b.n, 4);
  EXPECT_EQ(b.layer_count, 2);
  expect_rel(b.length, a.length, "L");
  expect_rel(b.width, a.width, "D");
  expect_rel(b.modulus, a.modulus, "E");
  expect_rel(b.inertia, a.inertia, "I");
  for (int l = 1; l <= 2; ++l) {
    expect_rel(b.thickness[l], a.thickness[l], "thickness");
    EXPECT_EQ(b.layer_type[l], a.layer_type[l]);
    EXPECT_EQ(b.under_water[l], a.under_water[l]);
    for (int k = 1; k <= 8; ++k) expect_rel(b.params[l][k], a.params[l][k], "parameter");
  }
  EXPECT_EQ(b.params[1][6], kPyApiSoftClay);
  EXPECT_EQ(b.params[2][6], kPyMassiveRock);
  // Shows that the stored parameters really differ between the two projects; otherwise the
  // equalities above would hold without any conversion.
  EXPECT_NE(en->SOILLAYERPROPS.OLDPARAMS[2][2], si->SOILLAYERPROPS.OLDPARAMS[2][2]);

  // The curve tables, which hold SI values, come out the same.
  const auto& en_run = en;
  const auto& si_run = si;
  CALCULATEPYDISPPU(*en_run);
  CALCULATEPYDISPPU(*si_run);
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 25; ++k) {
      // The displacement limit is absolute and the resistance limit relative, so where the SI
      // resistance is zero the other must be exactly zero as well.
      EXPECT_NEAR(en_run->LATERALRESULTS.PYDISPLACEMENT[i][k], si_run->LATERALRESULTS.PYDISPLACEMENT[i][k], 1e-12);
      EXPECT_NEAR(en_run->LATERALRESULTS.PYRESISTANCE[i][k], si_run->LATERALRESULTS.PYRESISTANCE[i][k],
                  1e-9 * std::fabs(si_run->LATERALRESULTS.PYRESISTANCE[i][k]));
    }
}

TEST(LateralInputSI, LayersBeyondTheCountAreZero) {
  auto p = lateral_project();
  // The second layer's data stay in the project, so zeros for layer 2 show that the count, and not
  // the stored data, bounds the copy.
  p->SOILLAYERTABLE.NUMLAYERS = 1;
  p->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  const LateralInputSI a = lateral_input_si(*p);
  EXPECT_EQ(a.layer_count, 1);
  EXPECT_EQ(a.thickness[2], 0.0);
  EXPECT_EQ(a.params[2][6], 0.0);
  EXPECT_EQ(a.layer_type[2], 0);
  // A count out of range is clamped rather than refused: 80 becomes kMaxLayers and -2 becomes 0.
  p->SOILLAYERTABLE.NUMLAYERS = 80;
  EXPECT_EQ(lateral_input_si(*p).layer_count, model::kMaxLayers);
  p->SOILLAYERTABLE.NUMLAYERS = -2;
  EXPECT_EQ(lateral_input_si(*p).layer_count, 0);
}

}  // namespace
}  // namespace settlement_lateral
