// The settlement charts' shared pieces without a window: axis ends (uplift loads, depth axes,
// missing and huge values), working copies, style tables, node depth labels and the node values
// that colour the t-z and q-z grids.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"
#include "results_settlement/settlement_chart.h"
#include "results_settlement/settlement_curves.h"

namespace {

using results_settlement::AxisKind;

// The non-finite inputs of the axis cases, with kMax as the finite limit an overflowing end is
// held to.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();

// The load's sign picks the extreme an axis runs to: the largest value under compression, the
// smallest under uplift. Where that extreme is 0, the opposite one is expected instead, so {0, -3,
// -1} under compression ends at 1.05 * -3. A depth axis ignores uplift, and an axis left without
// any extent ends at 1.
TEST(SettlementAxisEnd, ExtremeByLoadSignAndKind) {
  struct Case {
    const char* what;
    std::vector<float> values;
    float factor;
    AxisKind kind;
    bool uplift;
    float end;
  };
  // The expected ends are the same single-precision products as the result, since they are
  // compared exactly. 3.0e38 * 1.2 would be 3.6e38, above the largest float of about 3.4e38, so
  // the end is held to kMax with its sign instead of becoming infinite.
  const std::vector<Case> cases{
      {"compression: the largest", {0.0f, 10.0f, 20.0f}, 1.05f, AxisKind::follows_load, false, 1.05f * 20.0f},
      {"uplift: the smallest", {0.0f, -10.0f, -20.0f}, 1.2f, AxisKind::follows_load, true, 1.2f * -20.0f},
      {"uplift, values all above 0", {0.0f, 5.0f, 8.0f}, 1.2f, AxisKind::follows_load, true, 1.2f * 8.0f},
      {"compression, values all below 0", {0.0f, -3.0f, -1.0f}, 1.05f, AxisKind::follows_load, false,
       1.05f * -3.0f},
      {"mixed signs under compression", {-30.0f, 4.0f}, 1.05f, AxisKind::follows_load, false, 1.05f * 4.0f},
      {"a depth axis under uplift", {0.0f, 5.0f, 10.0f}, 1.2f, AxisKind::depth, true, 1.2f * 10.0f},
      {"-100 is a value like any other", {0.0f, -100.0f}, 1.2f, AxisKind::follows_load, true, 1.2f * -100.0f},
      {"every value 0", {0.0f, 0.0f}, 1.05f, AxisKind::follows_load, false, 1.0f},
      {"no value", {}, 1.2f, AxisKind::follows_load, true, 1.0f},
      {"non-finite values left out", {kNaN, kInf, -kInf, 4.0f}, 1.05f, AxisKind::follows_load, false,
       1.05f * 4.0f},
      {"only non-finite values", {kNaN, kInf}, 1.2f, AxisKind::depth, false, 1.0f},
      {"beyond single precision", {0.0f, 3.0e38f}, 1.2f, AxisKind::follows_load, false, kMax},
      {"beyond it below", {0.0f, -3.0e38f}, 1.2f, AxisKind::follows_load, true, -kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(results_settlement::axis_end(c.values, c.factor, c.kind, c.uplift), c.end) << c.what;
  }
}

// Unlike axis_end, this form takes no load sign and never turns to the negative side: {-5, -1}
// ends at 1, where axis_end under compression would run to the negative extreme.
TEST(SettlementAxisEnd, CurveChartsTakeOneAtOrBelowATenMillionth) {
  struct Case {
    std::vector<float> values;
    float factor, end;
  };
  // 1.0e-8 is positive but too small to scale an axis by, so the end is 1 and not 1.2e-8. The
  // infinite value beside 2 is passed over, leaving 1.05 * 2.
  for (const Case& c : std::vector<Case>{{{}, 1.05f, 1.0f},
                                         {{0.0f, 0.0f}, 1.2f, 1.0f},
                                         {{-5.0f, -1.0f}, 1.05f, 1.0f},
                                         {{1.0e-8f, kNaN}, 1.2f, 1.0f},
                                         {{0.5f, 2.0f, kInf}, 1.05f, 1.05f * 2.0f},
                                         {{3.0e38f}, 1.2f, kMax}}) {
    EXPECT_EQ(results_settlement::curve_axis_end(c.values, c.factor), c.end) << c.values.size();
  }
}

// Values are rounded to single before anything else; the scaled matrix is multiplied in single
// precision afterwards. Curves beyond the arrays are not formed.
TEST(SettlementWorkingCopies, RoundedThenScaledAndHeldToTheArrays) {
  // Three curves of two points, stored one after another: curve 2 takes indices 2 and 3.
  const std::vector<double> x{0.1, 0.025, 1.0e-9, 1.0e300, 7.0, 8.0};
  const std::vector<double> y{100.0, 2.5, -0.1, 1.0, 2.0, 3.0};
  const auto w = results_settlement::working_copies(x, y, 3, 2, results_settlement::Scaled::x);
  ASSERT_EQ(w.c, 3);
  // The cast comes before the multiplication, as in the copies; scaling in double and rounding
  // afterwards could differ in the last bit and fail the exact comparison.
  EXPECT_EQ(w.x[0], static_cast<float>(0.1) * 1000.0f);
  EXPECT_EQ(w.x[1], static_cast<float>(0.025) * 1000.0f);
  EXPECT_EQ(w.x[2], static_cast<float>(1.0e-9) * 1000.0f);
  EXPECT_TRUE(std::isinf(w.x[3]));  // beyond single: not finite, so missing on the chart
  EXPECT_EQ(w.y[2], static_cast<float>(-0.1));
  // Columns count from 1, so column 2 starts at index (2 - 1) * 2 = 2.
  EXPECT_EQ(w.y_column(2)[0], static_cast<float>(-0.1));

  const auto unscaled = results_settlement::working_copies(x, y, 3, 2, results_settlement::Scaled::none);
  EXPECT_EQ(unscaled.x[0], static_cast<float>(0.1));

  // More curves or points than the arrays hold, negative counts, no points.
  EXPECT_EQ(results_settlement::working_copies(x, y, 10, 2, results_settlement::Scaled::y).c, 3);
  // Six values hold three curves of two points but only one whole curve of four; the two values
  // left over form no curve.
  EXPECT_EQ(results_settlement::working_copies(x, y, 2, 4, results_settlement::Scaled::y).c, 1);
  EXPECT_EQ(results_settlement::working_copies(x, y, -1, 2, results_settlement::Scaled::y).c, 0);
  EXPECT_EQ(results_settlement::working_copies(x, y, 3, 0, results_settlement::Scaled::y).c, 0);
  EXPECT_EQ(results_settlement::working_copies(x, y, 3, -5, results_settlement::Scaled::y).c, 0);
}

// Curve numbers start at 1 and wrap after 25, so 26 and 51 read entry 1 and 27 reads entry 2. The
// line type changes every five curves, which tells curves apart along with the colour.
TEST(SettlementStyleTables, EntriesRepeatEveryTwentyFive) {
  using results_settlement::style_entry;
  struct Case {
    int k, loadSettlement, curve, lineType;
  };
  for (const Case c : {Case{1, 160, 160, 0}, Case{2, 25, 45, 0}, Case{5, 95, 95, 0}, Case{6, 185, 185, 6},
                       Case{11, 220, 220, 2}, Case{16, 140, 140, 3}, Case{21, 180, 180, 4},
                       Case{25, 35, 35, 4}, Case{26, 160, 160, 0}, Case{27, 25, 45, 0},
                       Case{51, 160, 160, 0}}) {
    EXPECT_EQ(style_entry(results_settlement::kLoadSettlementColours, c.k), c.loadSettlement) << c.k;
    EXPECT_EQ(style_entry(results_settlement::kCurveColours, c.k), c.curve) << c.k;
    EXPECT_EQ(style_entry(results_settlement::kCurveLineTypes, c.k), c.lineType) << c.k;
  }
}

TEST(SettlementNodeLabels, DepthBelowThePileHead) {
  // One project serves all rows; each row overwrites the two fields the depth depends on.
  auto project = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*project);
  struct Case {
    int n;
    double length;
    int node;
    const char* label;
  };
  // The depth is (node - 1) * length / n, right-aligned in ten characters: node 41 gives 40 * 25 /
  // 100 = 10. Node 502 gives 501 although the length is 20, so the depth is not held to the pile.
  for (const Case c : {Case{100, 25.0, 1, "     0.000"}, Case{100, 25.0, 41, "    10.000"},
                       Case{100, 25.0, 101, "    25.000"}, Case{20, 20.0, 502, "   501.000"},
                       // No length increments: the one node lies at the head, no 0 / 0.
                       Case{0, 25.0, 1, "     0.000"}}) {
    project->ANALYSISOPTIONS.NUMPILELENGTHS = c.n;
    project->ANALYSISOPTIONS.ANALYSISMAXLENGTH = c.length;
    EXPECT_EQ(results_settlement::node_depth_label(*project, c.node).view(), c.label) << c.n << " " << c.node;
  }
}

TEST(SettlementNodeValues, LayerOfEachNode) {
  struct Case {
    const char* what;
    int n;
    double length, head;
    std::vector<double> thicknesses;
    std::vector<int> expected;
  };
  // Node i lies at head + (i - 1) * length / n. In the first row the nodes are 1 apart and the
  // layers end at 2 and 5, so the node at exactly 2 still takes 11. With the head at -3 and a
  // spacing of 2 they lie at -3, -1, 1, 3 and 5, and the first two are above the ground.
  const std::vector<Case> cases{
      {"boundaries take the upper layer, below the last the last", 10, 10.0, 0.0, {2.0, 3.0},
       {11, 11, 11, 22, 22, 22, 22, 22, 22, 22, 22}},
      {"head 3 below the ground", 4, 8.0, 3.0, {2.0, 3.0}, {22, 22, 22, 22, 22}},
      {"head above the ground: nodes above it keep 0", 4, 8.0, -3.0, {2.0, 3.0}, {0, 0, 11, 22, 22}},
      {"no length increments: the node at the head", 0, 10.0, 2.5, {2.0, 3.0}, {22}},
      {"no layers", 2, 10.0, 0.0, {}, {0, 0, 0}},
      {"a thickness that is not a number", 2, 10.0, 0.0, {std::nan("")}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<int> values{11, 22};
    // N + 1 nodes, filled with -7 so that a node left unwritten differs from one set to 0.
    std::vector<int> nodes(c.expected.size(), -7);
    // The values are cut to the number of thicknesses, so both layer arrays agree with the count
    // passed.
    results_settlement::GETFUNDARANODECOLOR(c.n, c.length, c.head, static_cast<int>(c.thicknesses.size()),
                                            c.thicknesses, std::span<const int>(values).first(c.thicknesses.size()),
                                            nodes);
    EXPECT_EQ(nodes, c.expected) << c.what;
  }
}

TEST(SettlementNodeValues, NeverBeyondItsArrays) {
  const std::vector<double> thicknesses{2.0, 3.0};
  const std::vector<int> values{11, 22};
  // N below 0 writes nothing.
  std::vector<int> nodes(4, -7);
  results_settlement::GETFUNDARANODECOLOR(-1, 10.0, 0.0, 2, thicknesses, values, nodes);
  EXPECT_EQ(nodes, std::vector<int>(4, -7));
  // N + 1 beyond the node array, m beyond the layer arrays: what they hold.
  results_settlement::GETFUNDARANODECOLOR(500, 10.0, 0.0, 50, thicknesses, values, nodes);
  // The spacing still follows N and not the array's size: 10 / 500 = 0.02 puts the four nodes at 0
  // to 0.06, all within the first layer.
  EXPECT_EQ(nodes, (std::vector<int>{11, 11, 11, 11}));
}

}  // namespace
