/*
 * Checks how load-displacement curves are tabulated for the nodes of a pile: shaft resistance
 * against displacement (T-Z) and base resistance against displacement (Q-Z). The fixture fills one
 * set of inputs, a test alters it, runs the tabulation and reads the rows written to the shared
 * outputs. Grids are compared with literal numbers, while resistances are also recomputed by
 * calling the models directly at the displacements the tabulation wrote. Edits to the inputs
 * therefore have to come before the tabulation and stay in place until the comparison. The last
 * two tests need no fixture and cover the single-curve routine and the one that takes a diameter
 * per node.
 */
#include "settlement/curve_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "relative_check.h"

namespace settlement {
namespace {

using settlement_test::expect_rel;

// A pile of four elements (five nodes) whose nodes differ in material, strength and model.
class CurveTablesTest : public testing::Test {
 protected:
  void SetUp() override {
    in_ = std::make_unique<CurveTableInputs>();
    out_ = std::make_unique<CurveTableOutputs>();
    CurveTableInputs& in = *in_;
    // Four elements make nodes 1 to n + 1 = 5 valid; the tables are indexed from 1, hence the node
    // - 1 into the local array below.
    in.n = 4;
    in.shaft_diameter = 0.8;
    in.base_diameter = 1.2;
    const std::int32_t materials[] = {122, 121, 130, 103, 200};
    for (int node = 1; node <= 5; ++node) {
      in.material_model_number[node] = materials[node - 1];
      // tmax becomes 20, 40, 60, 80, 100 and qmax 1100 to 1500, so a literal such as 60.0 or
      // 1400.0 in a test identifies the node it came from.
      in.tmax[node] = 20.0 * node;
      in.qmax[node] = 1000.0 + 100.0 * node;
      in.residual_ratio[node] = 0.8;
      in.tz_modulus[node] = 30000.0;
      in.qz_modulus[node] = 40000.0;
      in.qz_poisson[node] = 0.3;
      in.qz_eps50[node] = 0.01;
      // Row r belongs to node r until a test rewrites this list.
      in.nodes[node] = node;
    }
    in.node_count = 5;
  }

  // What the models give with the node's own data: T-Z with Ds, Q-Z with Db.
  TzModelArgs tz_at(int node) const {
    const CurveTableInputs& in = *in_;
    TzModelArgs a;
    a.material_model_number = in.material_model_number[node];
    a.model_index = in.tz_model[node];
    a.diameter = in.shaft_diameter;
    a.k = in.tz_modulus[node];
    a.residual_ratio = in.residual_ratio[node];
    a.tmax = in.tmax[node];
    a.user.count = in.tz_points[node];
    for (int p = 0; p < kUserCurvePoints; ++p) {
      // Input points count from 1 and hold displacement as a share of the diameter; the model
      // wants points from 0 in metres. With Ds = 0.8 a share of 0.01 becomes 0.008 m.
      a.user.x[p] = in.tz_disp[node][p + 1] * in.shaft_diameter;
      a.user.y[p] = in.tz_ratio[node][p + 1];
    }
    return a;
  }
  QzModelArgs qz_at(int node) const {
    const CurveTableInputs& in = *in_;
    QzModelArgs a;
    a.material_model_number = in.material_model_number[node];
    a.model_index = in.qz_model[node];
    a.diameter = in.base_diameter;
    a.modulus = in.qz_modulus[node];
    a.poisson = in.qz_poisson[node];
    a.eps50 = in.qz_eps50[node];
    a.qmax = in.qmax[node];
    a.user.count = in.qz_points[node];
    for (int p = 0; p < kUserCurvePoints; ++p) {
      // The base diameter scales these points: a share of 0.1 is 0.1 * 1.2 = 0.12 m. Using Ds here
      // would give 0.08 m and break the exact comparison for user curves.
      a.user.x[p] = in.qz_disp[node][p + 1] * in.base_diameter;
      a.user.y[p] = in.qz_ratio[node][p + 1];
    }
    return a;
  }

  // Fills whole rows, index 0 included, so that a later check can tell an element that was written
  // from one left alone.
  void fill_outputs(double value) {
    for (CurveRows* rows : {&out_->tz_displacement, &out_->tz_resistance, &out_->qz_displacement,
                            &out_->qz_resistance}) {
      for (auto& row : *rows) row.fill(value);
    }
  }

  // Every row r holds the models' values of the r-th listed node at the row's own grid.
  void expect_rows_match_models() {
    // Each listed node indexes the input tables directly, so this may be called only when the
    // first node_count entries are valid node numbers.
    for (int r = 1; r <= in_->node_count; ++r) {
      const int node = in_->nodes[r];
      const TzModelArgs tz = tz_at(node);
      const QzModelArgs qz = qz_at(node);
      for (int p = 1; p <= kCurveGridPoints; ++p) {
        // The comparison is exact, not relative: tz_at and qz_at must form their arguments with
        // the same arithmetic as the tabulation, or the last bit may differ.
        EXPECT_EQ(out_->tz_resistance[r][p], TZCALCULATION(tz, out_->tz_displacement[r][p]))
            << "row " << r << " point " << p;
        EXPECT_EQ(out_->qz_resistance[r][p], QZCALCULATION(qz, out_->qz_displacement[r][p]))
            << "row " << r << " point " << p;
      }
    }
  }

  std::unique_ptr<CurveTableInputs> in_;
  std::unique_ptr<CurveTableOutputs> out_;
};

TEST_F(CurveTablesTest, Rp2GeoGridFollowsTheApiClayBreakPointsTo64PerMil) {
  CALCULATEZDISPTUNIT(*in_, *out_);
  const CurveRow& z = out_->tz_displacement[1];  // node 1, material 122
  const CurveRow& t = out_->tz_resistance[1];
  const double ds = 0.8;
  // Shares of Ds for points 1 to 6. The grid then jumps from 0.010 at point 6 to 0.020 at point 7
  // and goes on in steps of 0.001, reaching 0.020 + 0.001 * 44 = 0.064 at point 51.
  const double head[] = {0.0, 0.0016, 0.0031, 0.0057, 0.0080, 0.0100};
  const double ratio[] = {0.0, 0.30, 0.50, 0.75, 0.90, 1.00};
  for (int p = 1; p <= 6; ++p) {
    expect_rel(z[p], ds * head[p - 1], "break point");
    expect_rel(t[p], 20.0 * ratio[p - 1], "RP2GEO value at the break point");
  }
  for (int p = 7; p <= kCurveGridPoints; ++p) {
    expect_rel(z[p], ds * (0.020 + 0.001 * (p - 7)), "2 % on");
    expect_rel(t[p], 20.0, "plateau");
  }
  expect_rel(z[kCurveGridPoints], 0.064 * ds, "last point");
  expect_rows_match_models();
}

TEST_F(CurveTablesTest, ApiSandGridStartsItsPlateauAtTheSecondPoint) {
  CALCULATEZDISPTUNIT(*in_, *out_);
  const CurveRow& z = out_->tz_displacement[2];  // node 2, material 121
  const CurveRow& t = out_->tz_resistance[2];
  EXPECT_EQ(z[1], 0.0);
  EXPECT_EQ(t[1], 0.0);
  expect_rel(z[2], 0.00254, "second point");
  EXPECT_EQ(t[2], 40.0);
  for (int p = 2; p <= kCurveGridPoints; ++p) {
    // The 0.00254 m offset is an absolute length and does not scale with Ds; only the steps of
    // 0.001 * 0.8 = 0.0008 m do. The last point is at 0.00254 + 0.0392 = 0.04174 m.
    expect_rel(z[p], 0.00254 + 0.001 * (p - 2) * 0.8, "grid");
    EXPECT_EQ(t[p], 40.0);
  }
  expect_rel(z[kCurveGridPoints], 0.00254 + 0.049 * 0.8, "last point");
}

TEST_F(CurveTablesTest, GridFollowsTheMaterialNotTheTzIndex) {
  // Material 130 takes the API sand curve but the plain grid; material 122 keeps its own grid
  // under an explicit Coyle and Reese index.
  in_->tz_model[1] = kTzCoyleReeseClay;
  CALCULATEZDISPTUNIT(*in_, *out_);
  for (int p = 1; p <= kCurveGridPoints; ++p) {
    expect_rel(out_->tz_displacement[3][p], 0.001 * (p - 1) * 0.8, "plain grid");
  }
  expect_rel(out_->tz_displacement[3][kCurveGridPoints], 0.05 * 0.8, "5 % of Ds");
  // Point 4 lies at 0.003 * 0.8 = 0.0024 m, just short of 0.00254 m, so the curve is still rising:
  // 60 * 0.0024 / 0.00254 is about 56.69.
  expect_rel(out_->tz_resistance[3][4], 60.0 * 0.0024 * 393.70078740157476, "API sand on it");
  expect_rel(out_->tz_displacement[1][kCurveGridPoints], 0.064 * 0.8, "122 grid");
  // Point 3 of the 122 grid is 0.0031 Ds = 0.00248 m, on the falling branch past the peak.
  expect_rel(out_->tz_resistance[1][3],
             20.0 * (1.00 + (0.97 - 1.00) * (0.00248 - 0.002032) / (0.003048 - 0.002032)),
             "Coyle and Reese on the 122 grid");
  // The last point, at 0.0512 m, is far past the falling branch, where the ratio is 0.93: 20 *
  // 0.93 = 18.6.
  expect_rel(out_->tz_resistance[1][kCurveGridPoints], 20.0 * 0.93, "Coyle and Reese beyond");
  expect_rows_match_models();
}

TEST_F(CurveTablesTest, QzGridSpansTwentyPerCentOfTheBaseDiameter) {
  CALCULATEZDISPTUNIT(*in_, *out_);
  for (int r = 1; r <= 5; ++r) {
    for (int p = 1; p <= kCurveGridPoints; ++p) {
      // The step is 0.004 * 1.2 = 0.0048 m in every row, whatever the node's material, unlike the
      // T-Z grid.
      expect_rel(out_->qz_displacement[r][p], 0.004 * (p - 1) * 1.2, "q-z grid");
    }
    expect_rel(out_->qz_displacement[r][kCurveGridPoints], 0.2 * 1.2, "20 % of Db");
  }
  // Vijayvergiya (node 4, material 103) and the API curve (node 2, material 121) reach qmax at
  // 10 % of Db, point 26.
  EXPECT_LT(out_->qz_resistance[4][25], 1400.0);
  // Point 26 is at 25 * 0.0048 = 0.12 m and point 25 at 0.1152 m, so this check and the one before
  // it fix the point at which qmax is first reached.
  expect_rel(out_->qz_resistance[4][26], 1400.0, "Vijayvergiya at 10 % of Db");
  expect_rel(out_->qz_resistance[2][26], 1200.0, "API at 10 % of Db");
  expect_rel(out_->qz_resistance[4][kCurveGridPoints], 1400.0, "held");
  expect_rows_match_models();
}

TEST_F(CurveTablesTest, UserCurvesAreScaledByTheirOwnDiameter) {
  // Node 2 has the API sand grid and node 5 the plain one, so the same user curve is read at two
  // different sets of displacements.
  for (int node : {2, 5}) {
    in_->tz_model[node] = kTzUserDefined;
    in_->qz_model[node] = kQzUserDefined;
    in_->tz_points[node] = 3;
    in_->qz_points[node] = 2;
    const double tz_x[] = {0.0, 0.01, 0.03};
    const double tz_y[] = {0.0, 0.8, 1.0};
    for (int p = 1; p <= 3; ++p) {
      in_->tz_disp[node][p] = tz_x[p - 1];
      in_->tz_ratio[node][p] = tz_y[p - 1];
    }
    in_->qz_disp[node][1] = 0.0;
    in_->qz_ratio[node][1] = 0.0;
    in_->qz_disp[node][2] = 0.1;
    in_->qz_ratio[node][2] = 1.0;
  }
  CALCULATEZDISPTUNIT(*in_, *out_);
  // Node 5 (material 200, plain grid): x = 0.01 is at z = 0.008 m, point 11; 0.8 tmax there.
  expect_rel(out_->tz_displacement[5][11], 0.008, "grid point");
  expect_rel(out_->tz_resistance[5][11], 0.8 * 100.0, "user T-Z at 1 % of Ds");
  // Q-Z x = 0.1 is at 0.12 m (10 % of Db, point 26): full qmax.
  expect_rel(out_->qz_resistance[5][26], 1500.0, "user Q-Z at 10 % of Db");
  // Point 14 is at 13 * 0.0048 = 0.0624 m, between the two user points, and linear interpolation
  // gives 1500 * 0.52 = 780.
  expect_rel(out_->qz_resistance[5][14], 1500.0 * 0.0624 / 0.12, "user Q-Z inside");
  expect_rows_match_models();
}

TEST_F(CurveTablesTest, EachNodeUsesItsOwnModelParameters) {
  // Models that read Ef / Em, the residual ratio, E, Poisson's ratio and eps50, each of which
  // differs from node to node.
  const std::int32_t tz_models[] = {kTzMosherSand, kTzONeillHassanRock, kTzApiClay,
                                    kTzMosherSand, kTzONeillHassanRock};
  const std::int32_t qz_models[] = {kQzSkempton, kQzElasticPlastic, kQzSkempton,
                                    kQzElasticPlastic, kQzSkempton};
  for (int node = 1; node <= 5; ++node) {
    in_->tz_model[node] = tz_models[node - 1];
    in_->qz_model[node] = qz_models[node - 1];
    in_->tz_modulus[node] = 1.0e4 * node;
    in_->residual_ratio[node] = 0.45 + 0.1 * node;
    in_->qz_modulus[node] = 3.0e3 * node;
    in_->qz_poisson[node] = 0.05 * node;
    // Node 1 gets 0.004, which gives 550 * sqrt(3), about 952.6, at point 4; node 2's 0.008 would
    // give about 673.6 there, so a parameter taken from the neighbouring node shows up.
    in_->qz_eps50[node] = 0.004 * node;
  }
  CALCULATEZDISPTUNIT(*in_, *out_);
  expect_rows_match_models();
  // Node 3: API clay with its residual ratio 0.75 at 2 % of Ds (point 21 of the plain grid).
  expect_rel(out_->tz_resistance[3][21], 60.0 * 0.75, "residual of node 3");
  // Node 1: Skempton, 4 Db eps50 = 0.0192 m, between points 4 (0.0144 m) and 5 (0.0192 m).
  expect_rel(out_->qz_resistance[1][4], 0.5 * 1100.0 * std::sqrt(0.0144 / (1.2 * 0.004)),
             "Skempton with node 1's eps50");
}

TEST_F(CurveTablesTest, RowsFollowTheListOrder) {
  in_->nodes[1] = 4;
  in_->nodes[2] = 1;
  // Entries 3 to 5 still hold the nodes from SetUp, but the count keeps them out of the run.
  in_->node_count = 2;
  CALCULATEZDISPTUNIT(*in_, *out_);
  // Node 4 has tmax 80, so row 1 ends at 80 * 0.93 = 74.4; rows numbered by node would put node
  // 1's curve here.
  expect_rel(out_->tz_resistance[1][kCurveGridPoints], 80.0 * 0.93, "node 4 first (Coyle and Reese)");
  expect_rel(out_->tz_displacement[2][kCurveGridPoints], 0.064 * 0.8, "node 1 second (122 grid)");
  expect_rows_match_models();
}

TEST_F(CurveTablesTest, EmptyListLeavesTheOutputsUntouched) {
  for (std::int32_t count : {0, -3}) {
    // Refilled for each count, so the second pass does not depend on what the first left behind.
    fill_outputs(7.5);
    in_->node_count = count;
    CALCULATEZDISPTUNIT(*in_, *out_);
    for (const CurveRows* rows : {&out_->tz_displacement, &out_->tz_resistance,
                                  &out_->qz_displacement, &out_->qz_resistance}) {
      for (const auto& row : *rows) {
        for (double v : row) ASSERT_EQ(v, 7.5) << "count " << count;
      }
    }
  }
}

TEST_F(CurveTablesTest, OnlyListedRowsAreClearedAndBadEntriesSkipped) {
  fill_outputs(7.5);
  in_->nodes[1] = 0;     // outside 1..n + 1
  in_->nodes[2] = 6;     // n + 2
  in_->nodes[3] = 3;
  in_->nodes[4] = -40;
  // Entry 5 still names node 5, a valid node, yet row 5 must keep its 7.5 because it lies beyond
  // the count.
  in_->node_count = 4;
  CALCULATEZDISPTUNIT(*in_, *out_);
  for (const CurveRows* rows : {&out_->tz_displacement, &out_->tz_resistance,
                                &out_->qz_displacement, &out_->qz_resistance}) {
    for (int r : {1, 2, 4}) {
      // A skipped entry still owns its row: zeros are expected, not the old 7.5, and the entries
      // after it keep their own row numbers.
      for (double v : (*rows)[r]) EXPECT_EQ(v, 0.0) << "skipped row " << r;
    }
    for (int r = 5; r <= model::kMaxNodes; ++r) {
      for (double v : (*rows)[r]) ASSERT_EQ(v, 7.5) << "unlisted row " << r;
    }
  }
  expect_rel(out_->tz_resistance[3][kCurveGridPoints], 60.0, "node 3 tabulated");
}

TEST_F(CurveTablesTest, CountsBeyondTheTablesStayInside) {
  // Counts and node numbers beyond what the arrays hold read and write nothing outside them
  // (the sanitizer build checks the accesses).
  in_->n = 100000;
  in_->node_count = 2147483647;
  // Odd rows ask for node 700 and even rows for the last node the tables hold. With n + 1 = 100001
  // both pass the pile's own limit, so skipping node 700 has to come from the size of the tables.
  for (int r = 1; r <= model::kMaxNodes; ++r) in_->nodes[r] = r % 2 == 0 ? model::kMaxNodes : 700;
  CALCULATEZDISPTUNIT(*in_, *out_);
  for (double v : out_->tz_displacement[1]) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(out_->tz_displacement[2][2], 0.001 * 0.8);
  // Now n + 1 = -6, so even node 1 falls outside the pile and its row is cleared instead of
  // tabulated.
  in_->n = -7;
  in_->node_count = 3;
  in_->nodes[1] = 1;
  // Filled after the first run, so the zeros checked below can only come from the second.
  fill_outputs(7.5);
  CALCULATEZDISPTUNIT(*in_, *out_);
  for (double v : out_->tz_resistance[1]) EXPECT_EQ(v, 0.0);
}

TEST(QwCurves, TabulatesTheModelAtFourPerMilSteps) {
  QzModelArgs a;
  a.model_index = kQzSkempton;
  a.diameter = 0.5;
  a.eps50 = 0.02;
  a.qmax = 900.0;
  CurveRow z;
  CurveRow q;
  CALCULATEQWCURVES(a, z, q);
  for (int p = 1; p <= kCurveGridPoints; ++p) {
    expect_rel(z[p], 0.004 * (p - 1) * 0.5, "grid");
    EXPECT_EQ(q[p], QZCALCULATION(a, z[p]));
  }
  // Skempton reaches qmax at 4 D eps50 = 0.04 m, point 21.
  EXPECT_LT(q[20], 900.0);
  // Point 21 is at 20 * 0.002 = 0.04 m. One step earlier, at 0.038 m, the square-root curve gives
  // 450 * sqrt(3.8), about 877.2, still below 900.
  expect_rel(q[21], 900.0, "qmax at 4 D eps50");
}

TEST(TzCurvesForSelectedNodes, UsesEachNodesDiameter) {
  auto in = std::make_unique<CurveTableInputs>();
  auto rows = std::make_unique<CurveTableOutputs>();
  in->n = 1;
  in->node_count = 2;
  in->nodes[1] = 1;
  in->nodes[2] = 2;
  // Indexed by node number from 1, like the input tables; here row and node numbers agree, so the
  // checks can use diameters[r].
  NodeReals diameters{};
  diameters[1] = 1.0;
  diameters[2] = 2.0;
  for (int node = 1; node <= 2; ++node) {
    in->material_model_number[node] = 101;
    in->residual_ratio[node] = 0.7;
    in->tmax[node] = 50.0;
  }
  CALCULATETZCURVESFORSELECTEDNODES(*in, diameters, rows->tz_displacement, rows->tz_resistance);
  // API clay reaches tmax at 1 % of D: point 11 of the plain grid for both diameters.
  for (int r = 1; r <= 2; ++r) {
    expect_rel(rows->tz_displacement[r][11], 0.01 * diameters[r], "1 % of D");
    expect_rel(rows->tz_resistance[r][11], 50.0, "tmax at 1 % of D");
    // Point 21 is 0.02 m for the first node and 0.04 m for the second; both have fallen to 0.7 *
    // 50 = 35, as the curve depends on displacement relative to the diameter.
    expect_rel(rows->tz_resistance[r][21], 35.0, "residual at 2 % of D");
  }
}

}  // namespace
}  // namespace settlement
