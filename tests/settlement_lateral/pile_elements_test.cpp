#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "settlement_lateral/pile_elements.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using Vec = std::vector<double>;

// Dense Gaussian elimination of the symmetric matrix built from the upper triangle of `k`
// within the skyline `first_row` (1-based rows): the reference the skyline solver must match.
template <typename Heights>
Vec dense_solve(const Vec& k, const Vec& b, std::size_t m, Heights first_row) {
  std::vector<Vec> a(m, Vec(m + 1, 0.0));
  for (std::size_t j = 1; j <= m; ++j)
    for (std::size_t i = first_row(j); i <= j; ++i)
      a[i - 1][j - 1] = a[j - 1][i - 1] = k[(j - 1) * m + (i - 1)];
  for (std::size_t i = 0; i < m; ++i) a[i][m] = b[i];
  for (std::size_t c = 0; c < m; ++c)
    for (std::size_t r = c + 1; r < m; ++r) {
      const double f = a[r][c] / a[c][c];
      for (std::size_t q = c; q <= m; ++q) a[r][q] -= f * a[c][q];
    }
  Vec x(m);
  for (std::size_t r = m; r-- > 0;) {
    double s = a[r][m];
    for (std::size_t q = r + 1; q < m; ++q) s -= a[r][q] * x[q];
    x[r] = s / a[r][r];
  }
  return x;
}

std::size_t lateral_row(std::size_t j) { return (j + 1) / 2 >= 3 ? 2 * ((j + 1) / 2) - 3 : 1; }
std::size_t axial_row(std::size_t j) { return j >= 2 ? j - 1 : 1; }

// A random symmetric positive definite matrix on the skyline, with junk everywhere outside it
// (and below the diagonal) that the solver must not read.
template <typename Heights>
Vec skyline_matrix(std::size_t m, Heights first_row, std::mt19937& rng) {
  std::uniform_real_distribution<double> off(-1.0, 1.0);
  Vec k(m * m);
  for (double& v : k) v = 1e6 * off(rng);
  for (std::size_t j = 1; j <= m; ++j) {
    for (std::size_t i = first_row(j); i < j; ++i) k[(j - 1) * m + (i - 1)] = off(rng);
    k[(j - 1) * m + (j - 1)] = 8.0 + off(rng);  // diagonally dominant: at most 6 off-diagonals
  }
  return k;
}

TEST(SkylineSolver, MatchesADenseSolveOfTheSkylineOnRandomMatrices) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> value(-5.0, 5.0);
  for (std::int32_t n : {1, 2, 3, 7, 40}) {
    {
      const std::size_t m = 2 * static_cast<std::size_t>(n) + 2;
      const Vec k = skyline_matrix(m, lateral_row, rng);
      Vec b(m), x(m, -1.0);
      for (double& v : b) v = value(rng);
      ASSERT_TRUE(COLSOL_SOLVER(k, b, x, n));
      const Vec expected = dense_solve(k, b, m, lateral_row);
      for (std::size_t j = 0; j < m; ++j) EXPECT_NEAR(x[j], expected[j], 1e-12) << n << " " << j;
    }
    {
      const std::size_t m = static_cast<std::size_t>(n) + 1;
      const Vec k = skyline_matrix(m, axial_row, rng);
      Vec b(m), x(m, -1.0);
      for (double& v : b) v = value(rng);
      ASSERT_TRUE(COLSOL_SOLVERFDR(k, b, x, n));
      const Vec expected = dense_solve(k, b, m, axial_row);
      for (std::size_t j = 0; j < m; ++j) EXPECT_NEAR(x[j], expected[j], 1e-12) << n << " " << j;
    }
  }
}

TEST(SkylineSolver, DiagonalAndTwoByTwoAndShortSpans) {
  const Vec diag = {2.0, 0.0, 0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 0.0, 0.0, 8.0, 0.0,
                    0.0, 0.0, 0.0, 16.0};
  Vec x(4);
  ASSERT_TRUE(COLSOL_SOLVER(diag, Vec{2.0, 2.0, 2.0, 2.0}, x, 1));
  EXPECT_EQ(x, (Vec{1.0, 0.5, 0.25, 0.125}));
  // One axial element: both columns start at row 1; the lower-left entry is not read.
  Vec y(2);
  ASSERT_TRUE(COLSOL_SOLVERFDR(Vec{4.0, 99.0, 1.0, 3.0}, Vec{1.0, 2.0}, y, 1));
  EXPECT_NEAR(y[0], 1.0 / 11.0, 1e-15);
  EXPECT_NEAR(y[1], 7.0 / 11.0, 1e-15);
  EXPECT_FALSE(COLSOL_SOLVER(diag, Vec{1.0, 1.0, 1.0}, x, 1));
  EXPECT_FALSE(COLSOL_SOLVERFDR(Vec{4.0, 1.0, 1.0}, Vec{1.0, 2.0}, y, 1));
  EXPECT_FALSE(COLSOL_SOLVER(diag, Vec{2.0, 2.0, 2.0, 2.0}, x, 0));
}

TEST(StiffnessMatrix, BeamTermsSpringSharesAndHeadRestraint) {
  const std::int32_t n = 3;
  const double length = 6.0, h = 2.0;
  const Vec ei = {100.0, 200.0, 300.0, 300.0};
  const Vec k = {10.0, 20.0, 30.0, 40.0};
  Vec free(64), fixed(64), spring(64);
  ASSERT_TRUE(CALCULATESTIFFNESSMATRIX(ei, k, length, n, free, 0, 0.0));
  ASSERT_TRUE(CALCULATESTIFFNESSMATRIX(ei, k, length, n, fixed, kHeadFixed, 0.0));
  ASSERT_TRUE(CALCULATESTIFFNESSMATRIX(ei, k, length, n, spring, kHeadRotationalSpring, 77.0));
  const auto K = [](const Vec& m, int i, int j) { return m[static_cast<std::size_t>((j - 1) * 8 + (i - 1))]; };
  // Node 1: end node, half a spring share; node 2: element 1's bottom and element 2's top.
  EXPECT_DOUBLE_EQ(K(free, 1, 1), 12.0 * 100.0 / (h * h * h) + 10.0 * h / 2);
  EXPECT_DOUBLE_EQ(K(free, 3, 3), 12.0 * 100.0 / 8.0 + 12.0 * 200.0 / 8.0 + 20.0 * h);
  EXPECT_DOUBLE_EQ(K(free, 7, 7), 12.0 * 300.0 / 8.0 + 40.0 * h / 2);
  EXPECT_DOUBLE_EQ(K(free, 4, 6), 2.0 * 200.0 / h);
  EXPECT_DOUBLE_EQ(K(free, 6, 4), 2.0 * 200.0 / h);
  EXPECT_DOUBLE_EQ(K(free, 1, 5), 0.0);
  EXPECT_DOUBLE_EQ(K(fixed, 2, 2) - K(free, 2, 2), 5000.0 * 100.0);
  EXPECT_DOUBLE_EQ(K(spring, 2, 2) - K(free, 2, 2), 77.0);
  for (std::size_t j = 0; j < 64; ++j)
    if (j != 9) {
      EXPECT_EQ(fixed[j], free[j]) << j;
    }
}

TEST(StiffnessMatrix, AxialBarOnSpringsWithABaseSpring) {
  // EA u'' = c u below a head load P, N(L) = kb u(L): the lumped model converges at second
  // order, and at equilibrium the force below the toe node equals the base force.
  const double ea = 2e6, c = 5e4, kb = 3e4, length = 12.0, load = 500.0;
  const double alpha = std::sqrt(c / ea);
  const double b = -load / (ea * alpha);
  const double ch = std::cosh(alpha * length), sh = std::sinh(alpha * length);
  const double a = -b * (ea * alpha * ch + kb * sh) / (ea * alpha * sh + kb * ch);
  const double head = a;  // u(0)
  double previous = 0.0;
  for (std::int32_t n : {8, 16, 32, 64}) {
    const std::size_t m = static_cast<std::size_t>(n) + 1;
    const double h = length / n;
    Vec eas(m, ea), k(m, c * h), matrix(m * m), f(m, 0.0), u(m);
    k.front() = k.back() = c * h / 2;
    f[0] = load;
    ASSERT_TRUE(CALCULATESTIFFNESSMATRIXFUNDARA(eas, k, kb, length, n, matrix));
    ASSERT_TRUE(COLSOL_SOLVERFDR(matrix, f, u, n));
    const double error = std::fabs(u[0] - head);
    if (previous > 0.0) {
      EXPECT_NEAR(previous / error, 4.0, 0.3) << n;
    }
    previous = error;
    EXPECT_LT(error, 0.02 * head);
    Vec axial(m), disp(m), spring(m);
    double base = 0.0;
    ASSERT_TRUE(CALCULATEPILEDISPFORCEFDR(n, u, k, kb, load, axial, disp, spring, base));
    EXPECT_NEAR(axial.back(), base, 1e-9 * load);
    EXPECT_EQ(disp, u);
    Vec fint(m), r(m);
    double ratio = -1.0;
    ASSERT_TRUE(CALCULATEINTERNALFORCEFDR(matrix, u, fint, n));
    ASSERT_TRUE(CONVERCHECKFDR(n, fint, f, r, 1.0, ratio));
    EXPECT_LT(ratio, 1e-12);
  }
}

TEST(BendingStiffness, SegmentsBoundariesAndYielding) {
  const std::int32_t n = 4;
  const Vec rest(10, 0.0);
  Vec ei(5, -1.0);
  // Segments 0-2 and 2-3 of a 4 m pile: node 3 (z = 2) takes the lower segment, nodes below
  // 3 m the last segment's value.
  ASSERT_TRUE(CALCULATEEI(n, 4.0, 2.0, 50.0, 0, 2, Vec{2.0, 1.0}, Vec{10.0, 20.0}, rest, ei));
  EXPECT_EQ(ei, (Vec{10.0, 10.0, 20.0, 20.0, 20.0}));
  ASSERT_TRUE(CALCULATEEI(n, 4.0, 2.0, 50.0, 0, 0, Vec{}, Vec{}, rest, ei));
  EXPECT_EQ(ei, Vec(5, 100.0));
  // Option 1 at rest keeps EI0 whatever the ultimate moment.
  ASSERT_TRUE(CALCULATEEI(n, 4.0, 2.0, 50.0, kElasticPlasticPile, 1, Vec{4.0}, Vec{0.0}, rest, ei));
  EXPECT_EQ(ei, Vec(5, 100.0));
  // A bend w = z^2/2 (curvature 1): an element whose Mu is below EI0 * 1 takes Mu.
  Vec bent(10);
  for (std::size_t i = 0; i < 5; ++i) {
    const double z = static_cast<double>(i);
    bent[2 * i] = 0.5 * z * z;
    bent[2 * i + 1] = z;
  }
  ASSERT_TRUE(CALCULATEEI(n, 4.0, 2.0, 50.0, kElasticPlasticPile, 2, Vec{2.0, 2.0},
                          Vec{40.0, 400.0}, bent, ei));
  EXPECT_NEAR(ei[0], 40.0, 1e-12);
  EXPECT_NEAR(ei[1], 40.0, 1e-12);
  EXPECT_EQ(ei[2], 100.0);
  EXPECT_EQ(ei[4], ei[3]);
  EXPECT_FALSE(CALCULATEEI(n, 4.0, 2.0, 50.0, 0, 3, Vec{2.0, 1.0}, Vec{10.0, 20.0}, rest, ei));
}

// One node's springs for a code; node parameters as CALCULATEPILENODEPULAYERED lays them out.
struct OneNode {
  std::int32_t code = kPyApiSand;
  double p4 = 0.0, p5 = 0.0;
  double depth = 1.0, pu = 100.0, pr = 100.0, reference = 1.0, width = 1.0, w = 0.0;
  double kt = -1.0, ks = -1.0;
  bool run() {
    Vec params(16, 0.0);
    for (std::size_t node = 0; node < 2; ++node) {
      params[3 * 2 + node] = p4;
      params[4 * 2 + node] = p5;
      params[5 * 2 + node] = code;
    }
    const Vec depths(2, depth), pus(2, pu), prs(2, pr), refs(2, reference), ei0(2, 1e5);
    const Vec relative = {w, 0.0, 0.0, 0.0};
    SpringInputs in;
    in.n = 1;
    in.used_depth = depths;
    in.params = params;
    in.pu = pus;
    in.pr = prs;
    in.reference = refs;
    in.width = width;
    in.ei0 = ei0;
    in.relative = relative;
    Vec kt2(2), ks2(2);
    const bool ok = CALCULATEKSTKSS(in, kt2, ks2);
    kt = kt2[0];
    ks = ks2[0];
    return ok;
  }
};

TEST(Springs, TangentFollowsTheAnalyticSlopeAtFourthOrder) {
  // API sand, p = pu tanh(k z y / pu): the step is 0.001 D, so halving D halves it.
  const double k = 2000.0, pu = 100.0, y = 0.03;
  const double x = k * y / pu;
  const double slope = k / (std::cosh(x) * std::cosh(x));
  double previous = 0.0;
  for (double width : {8.0, 4.0, 2.0}) {
    OneNode node;
    node.p5 = k;
    node.width = width;
    node.w = -y;  // the side does not matter
    ASSERT_TRUE(node.run());
    EXPECT_DOUBLE_EQ(node.ks, pu * std::tanh(x) / y);
    const double error = std::fabs(node.kt - slope);
    if (previous > 0.0) {
      EXPECT_NEAR(previous / error, 16.0, 3.0) << width;
    }
    previous = error;
  }
}

TEST(Springs, SmallDisplacementsAirAndUnknownCodes) {
  struct Case {
    std::int32_t code;
    double w;
    double kt, ks;
  };
  // Linear spring 52 (C = p4): the initial secant and the slope are both C. Air and water and
  // a code without a curve give no spring. Below y0 (0.01 yr) both are the initial secant.
  const double initial = 100.0 * std::tanh(2000.0 * 0.01 / 100.0) / 0.01;
  const Case cases[] = {{kPyElastic, 0.0, 3e4, 3e4},      {kPyElastic, 0.2, 3e4, 3e4},
                        {kPyAir, 0.1, 0.0, 0.0},          {kPyWater, 0.0, 0.0, 0.0},
                        {99, 0.1, 0.0, 0.0},              {kPyApiSand, 0.005, initial, initial}};
  for (const Case& c : cases) {
    OneNode node;
    node.code = c.code;
    node.p4 = c.code == kPyElastic ? 3e4 : 0.0;
    node.p5 = c.code == kPyApiSand ? 2000.0 : 0.0;
    node.w = c.w;
    ASSERT_TRUE(node.run());
    EXPECT_NEAR(node.kt, c.kt, 1e-6 * (1.0 + c.kt)) << c.code << " " << c.w;
    EXPECT_NEAR(node.ks, c.ks, 1e-9 * (1.0 + c.ks)) << c.code << " " << c.w;
  }
}

TEST(Springs, SofteningCurveGivesANegativeTangent) {
  // Cyclic soft clay drops from pu towards pr beyond 3 y50.
  PyCurveArgs args;
  args.code = kPySoftClay;
  args.loading = 0;
  args.width = 1.0;
  args.depth = 0.5;
  args.pu = 100.0;
  args.pr = 20.0;
  args.reference = 0.01;
  double p1 = 0.0, p2 = 0.0;
  PYCALCULATION(args, 0.08, p1);
  PYCALCULATION(args, 0.09, p2);
  ASSERT_LT(p2, p1) << "the curve must soften here for the test to mean anything";
  SpringInputs in;
  Vec layout(16, 0.0);
  layout[10] = layout[11] = kPySoftClay;
  const Vec depths(2, 0.5), pus(2, 100.0), prs(2, 20.0), refs(2, 0.01), ei0(2, 1e5);
  const Vec relative = {0.08, 0.0, 0.0, 0.0};
  in.n = 1;
  in.loading = 0;
  in.used_depth = depths;
  in.params = layout;
  in.pu = pus;
  in.pr = prs;
  in.reference = refs;
  in.width = 1.0;
  in.ei0 = ei0;
  in.relative = relative;
  Vec kt(2), ks(2);
  ASSERT_TRUE(CALCULATEKSTKSS(in, kt, ks));
  EXPECT_LT(kt[0], 0.0);
  EXPECT_NEAR(ks[0], p1 / 0.08, 1e-12);
}

TEST(DisplacementLoad, TributaryLengthsSignedCapAndListedNodesOnly) {
  const std::int32_t n = 4;  // h = 2
  const Vec k(5, 1000.0), pu(5, 3.0);
  const Vec ys = {10.0, 10.0, -50.0, 1.0, 10.0};
  Vec u(10, 0.0), f(10, -1.0);
  u[4] = 0.0;
  const std::vector<std::int32_t> nodes = {1, 3, 5, 0, 6, 2};
  ASSERT_TRUE(CALCULATEDISPLACEMENTLOAD(n, 8.0, k, pu, ys, u, f, 6, nodes));
  // At rest the load is t min(0.001 ys k, pu); node 3's negative movement is itself the smaller.
  EXPECT_DOUBLE_EQ(f[0], 1.0 * 3.0);                  // node 1, t = h/2, capped by pu
  EXPECT_DOUBLE_EQ(f[2], 2.0 * 3.0);                  // node 2, t = h
  EXPECT_DOUBLE_EQ(f[4], 2.0 * 0.001 * -50.0 * 1000.0);
  EXPECT_DOUBLE_EQ(f[8], 1.0 * 3.0);                  // node 5 (toe), t = h/2
  EXPECT_EQ(f[6], 0.0);                               // node 4 is not listed
  for (std::size_t j = 1; j < 10; j += 2) EXPECT_EQ(f[j], 0.0);
  // A deflected pile: k t u + pu t is below the movement's load.
  u[2] = -0.004;
  ASSERT_TRUE(CALCULATEDISPLACEMENTLOAD(n, 8.0, k, pu, ys, u, f, 1, std::vector<std::int32_t>{2}));
  EXPECT_DOUBLE_EQ(f[2], 1000.0 * 2.0 * -0.004 + 3.0 * 2.0);
  ASSERT_TRUE(CALCULATEDISPLACEMENTLOAD(n, 8.0, k, pu, ys, u, f, -3, std::vector<std::int32_t>{}));
  EXPECT_EQ(f, Vec(10, 0.0));
  EXPECT_FALSE(CALCULATEDISPLACEMENTLOAD(n, 8.0, k, pu, ys, u, f, 2, std::vector<std::int32_t>{2}));
}

TEST(Quadratic, RootsByCase) {
  struct Case {
    double a, b, c;
    std::int32_t status;
    double x1, x2, x0;
  };
  const Case cases[] = {
      {1.0, -3.0, 2.0, 0, 2.0, 1.0, 9.0},    // x1 takes the plus sign
      {1.0, 2.0, 1.0, 1, -1.0, 9.0, -1.0},
      {1.0, 0.0, 1.0, 2, 9.0, 9.0, 9.0},     // no real root: untouched
      {0.0, 2.0, -4.0, 1, 2.0, 9.0, 2.0},    // linear
      {0.0, 0.0, 1.0, 2, 9.0, 9.0, 9.0},
  };
  for (const Case& c : cases) {
    double x1 = 9.0, x2 = 9.0, x0 = 9.0;
    std::int32_t status = -1;
    QUADEQSOLVER(c.a, c.b, c.c, x1, x2, x0, status);
    EXPECT_EQ(status, c.status) << c.a << c.b << c.c;
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(x2, c.x2);
    EXPECT_EQ(x0, c.x0);
  }
}

TEST(PileResults, HeadLoadsBalanceTheSoilReactions) {
  // A pile on uneven springs under a head shear and moment: the head node's shear and moment
  // are the applied loads, and the soil reactions carry both (the beam stores no energy in a
  // rigid translation or rotation).
  const std::int32_t n = 12;
  const double length = 9.0, h = length / n, shear = 80.0, moment = -30.0;
  const std::size_t nodes = 13, m = 26;
  Vec ei(nodes), k(nodes), ys(nodes, 0.0), matrix(m * m), f(m, 0.0), u(m);
  for (std::size_t i = 0; i < nodes; ++i) {
    ei[i] = 5e4 + 1e3 * static_cast<double>(i);
    k[i] = 2e3 * (1.0 + static_cast<double>(i % 3));
  }
  f[0] = shear;
  f[1] = moment;
  ASSERT_TRUE(CALCULATESTIFFNESSMATRIX(ei, k, length, n, matrix, 0, 0.0));
  ASSERT_TRUE(COLSOL_SOLVER(matrix, f, u, n));
  Vec w(nodes), t(nodes), bm(nodes), v(nodes), p(nodes);
  ASSERT_TRUE(CALCULATEPILEDISPFORCE(n, length, u, ys, k, ei, {w, t, bm, v, p}));
  EXPECT_NEAR(v[0], shear, 1e-9);
  EXPECT_NEAR(bm[0], -moment, 1e-9);
  double force = 0.0, about_head = 0.0;
  for (std::size_t i = 0; i < nodes; ++i) {
    const double trib = i == 0 || i == nodes - 1 ? h / 2 : h;
    force += trib * p[i];
    about_head += trib * p[i] * h * static_cast<double>(i);
    EXPECT_EQ(w[i], u[2 * i]);
    EXPECT_EQ(t[i], u[2 * i + 1]);
  }
  EXPECT_NEAR(force, -shear, 1e-9);
  EXPECT_NEAR(about_head, -moment, 1e-9);
  EXPECT_NEAR(v[nodes - 1], 0.0, 1e-9);   // a free toe
  EXPECT_NEAR(bm[nodes - 1], 0.0, 1e-9);
  // A soil movement at a node enters its reaction, except at the toe.
  ys.assign(nodes, 5.0);
  ASSERT_TRUE(CALCULATEPILEDISPFORCE(n, length, u, ys, k, ei, {w, t, bm, v, p}));
  EXPECT_DOUBLE_EQ(p[3], k[3] * (0.005 - u[6]));
  EXPECT_DOUBLE_EQ(p[12], -k[12] * u[24]);
  Vec fint(m), r(m);
  double ratio = -1.0;
  ASSERT_TRUE(CALCULATEINTERNALFORCE(matrix, u, fint, n));
  ASSERT_TRUE(CONVERCHECK(n, fint, f, r, 0.5, ratio));
  EXPECT_NEAR(ratio, 0.5, 1e-12);
  EXPECT_NEAR(r[0], -0.5 * shear, 1e-9);
}

}  // namespace
}  // namespace settlement_lateral

namespace settlement_lateral {
namespace {

// Weak rock's small-displacement limit y0 = (pu / (2 K Eir yrm^(1/4)))^1.333, K growing from
// 100 at the surface to 500 at 3D and staying there (also above the surface): below y0 both
// springs are the curve's secant at y0.
TEST(Springs, WeakRockLimitGrowsWithDepthToThreeWidths) {
  const double width = 2.0, eir = 1e5, yrm = 0.001, pu = 400.0;
  struct Case {
    double depth, factor;
  };
  for (const Case c : {Case{0.0, 100.0}, Case{3.0, 300.0}, Case{6.0, 500.0}, Case{9.0, 500.0}, Case{-1.0, 500.0}}) {
    const double y0 = std::pow(pu / (2.0 * c.factor * eir * std::pow(yrm, 0.25)), 1.333);
    PyCurveArgs args;
    args.code = kPyWeakRock;
    args.width = width;
    args.depth = c.depth;
    args.modulus = eir;
    args.pu = pu;
    args.pr = pu;
    args.reference = yrm;
    args.ei = 1e5;
    double p0 = 0.0;
    PYCALCULATION(args, y0, p0);
    OneNode node;
    node.code = kPyWeakRock;
    node.p4 = eir;
    node.depth = c.depth;
    node.width = width;
    node.pu = pu;
    node.pr = pu;
    node.reference = yrm;
    node.w = 0.5 * y0;
    ASSERT_TRUE(node.run());
    EXPECT_NEAR(node.ks, p0 / y0, 1e-9 * p0 / y0) << c.depth;
    EXPECT_EQ(node.kt, node.ks) << c.depth;
  }
}

}  // namespace
}  // namespace settlement_lateral
