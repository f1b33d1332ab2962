// The node curves' values: the names of the curve models (by index, by material, and by the
// analysis's own choice for materials the tables do not list), the selection rules, and the
// curve set of the listed nodes of a section at the node grid's bounds.

#include "results_values/node_curve_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"

namespace {

namespace rv = results_values;
using rv::NodeCurveKind;

struct NameCase {
  int index, material;
  std::string_view tz, qz;
};

TEST(NodeCurveNames, IndexThenMaterialThenTheAnalysisChoice) {
  const NameCase cases[] = {
      // The index names the model whatever the material.
      {9, 129, "TZ Curves - User-defined", ""},
      {8, 129, "O'Neill and Hassan Rock (1994)", "User-defined Q-Z curve"},
      {1, 0, "API Clay", "API Clay"},
      {2, 400, "API Sand (2000)", "API Sand"},
      {7, 101, "Reese and O'Neill Sand (1989)", "Elastic-Plastic Model"},
      // Automatic: the material's row.
      {0, 129, "Coyle and Reese Clay (1966)", "API Clay"},
      {0, 100, "Null Material", "Null Material"},
      {0, 150, "Null Material", "Null Material"},
      {0, 122, "API RP2GEO Sand (2014)", "API Sand"},
      {0, 123, "API Sand (2000)", "Vijayvergiya (1977)"},
      {0, 127, "API Sand (2000)", "Vijayvergiya (1977)"},
      {0, 128, "Mosher Sand (1984)", "Vijayvergiya (1977)"},
      {0, 141, "Mosher Sand (1984)", "Vijayvergiya (1977)"},
      {0, 200, "API Clay", "Skempton (1951)"},
      {0, 229, "Reese and O'Neill Clay (1989)", "Reese and O'Neill Clay (1989)"},
      {0, 226, "Reese and O'Neill Sand (1989)", "Reese and O'Neill Sand (1989)"},
      {0, 240, "API Clay", "Elastic-Plastic Model"},
      {0, 247, "O'Neill and Hassan Rock (1994)", "Elastic-Plastic Model"},
      {0, 400, "API Clay", "Elastic-Plastic Model"},
      // Not in a table: what the analysis used (227 bears as API clay at the toe; unknown codes
      // get the engine's fallback), never an empty or borrowed text.
      {0, 227, "Reese and O'Neill Sand (1989)", "API Clay"},
      {0, 999, "API Clay", "API Clay"},
      {0, -5, "API Clay", "API Clay"},
      // An index outside the tables names nothing.
      {10, 101, "", "Null Material"},
      {-1, 101, "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << ", material " << c.material);
    EXPECT_EQ(rv::tz_model_name(c.index, c.material), c.tz);
    if (c.index == 10) continue;  // 9 and 10 are beyond the q-z table; checked by -1 already
    EXPECT_EQ(rv::qz_model_name(c.index, c.material), c.qz);
  }
  EXPECT_EQ(rv::qz_model_name(9, 101), "");
}

TEST(NodeCurveSelection, TicksAscendingNoneMeansNodeOne) {
  const bool some[] = {false, true, false, true, true};
  EXPECT_EQ(rv::nodes_from_ticks(some), (std::vector<int>{2, 4, 5}));
  const bool none[] = {false, false, false};
  EXPECT_EQ(rv::nodes_from_ticks(none), (std::vector<int>{1}));
  EXPECT_EQ(rv::nodes_from_ticks({}), (std::vector<int>{1}));
}

TEST(NodeCurveSelection, StoredNumbersBeyondTheNodesAreDropped) {
  auto p = model::make_project_model();
  model::TzCurveSelection& s = p->TZCURVESELECTION;
  rv::store_selection(s, std::vector<int>{0, 3, 101, 102, 501, -4, 50});
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(rv::selected_nodes(s, 101), (std::vector<int>{3, 101, 50}));
  EXPECT_EQ(rv::selected_nodes(s, 501), (std::vector<int>{3, 101, 102, 501, 50}));
  EXPECT_TRUE(rv::selected_nodes(s, 0).empty());
  // A count beyond the store reads no further than its 501 entries.
  s.count = 100000;
  EXPECT_EQ(rv::selected_nodes(s, 101).size(), 3u);
  s.count = -3;
  EXPECT_TRUE(rv::selected_nodes(s, 101).empty());
  // A shorter list clears what the longer one left.
  rv::store_selection(s, std::vector<int>{7});
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.nodes[1], 7);
  EXPECT_EQ(s.nodes[2], 0);
  EXPECT_EQ(s.nodes[7], 0);
  std::vector<int> all(600, 9);
  rv::store_selection(s, all);
  EXPECT_EQ(s.count, 501);
}

TEST(NodeCurveSelection, NodeCountFollowsTheLengthIncrements) {
  auto p = model::make_project_model();
  for (const auto& [m, nodes] : {std::pair{100, 101}, {0, 1}, {500, 501}, {501, 0}, {-1, 0}}) {
    p->ANALYSISOPTIONS.NUMPILELENGTHS = m;
    EXPECT_EQ(rv::node_count(*p), nodes) << "M = " << m;
  }
}

// Two sections of M = 500; t-z and q-z points of section s, node n and point p distinct.
class NodeCurveSets : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = model::make_project_model();
    p().ANALYSISOPTIONS.NUMPILELENGTHS = 500;
    p().PILESECTIONTABLE.NUMSECTIONS = 2;
    for (int s = 1; s <= 2; ++s)
      for (int n = 1; n <= 501; ++n)
        for (int j = 1; j <= 51; ++j) {
          p().TZCURVEDATA.displacement[s][n][j] = value(s, n, j);
          p().TZCURVEDATA.resistance[s][n][j] = -value(s, n, j);
          p().QZCURVEDATA.displacement[s][n][j] = 2.0 * value(s, n, j);
          p().QZCURVEDATA.resistance[s][n][j] = -2.0 * value(s, n, j);
        }
  }
  static double value(int s, int n, int j) { return s * 1.0e6 + n * 100.0 + j; }
  model::ProjectModel& p() { return *p_; }
  std::unique_ptr<model::ProjectModel> p_;
};

TEST_F(NodeCurveSets, ColumnKHoldsTheKthListedNodeOfTheSection) {
  const std::vector<int> listed{501, 1, 250};
  for (const NodeCurveKind kind : {NodeCurveKind::tz, NodeCurveKind::qz}) {
    const double f = kind == NodeCurveKind::tz ? 1.0 : 2.0;
    const rv::NodeCurveSet set = rv::node_curve_set(p(), kind, 2, listed);
    ASSERT_EQ(set.nodes, listed);
    ASSERT_EQ(set.displacement.size(), 3u * 51u);
    for (int k = 0; k < 3; ++k)
      for (int j = 1; j <= 51; ++j) {
        const std::size_t at = static_cast<std::size_t>(k * 51 + j - 1);
        EXPECT_EQ(set.displacement[at], f * value(2, listed[static_cast<std::size_t>(k)], j));
        EXPECT_EQ(set.resistance[at], -f * value(2, listed[static_cast<std::size_t>(k)], j));
      }
  }
}

TEST_F(NodeCurveSets, NothingOutsideTheNodesOrTheSections) {
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  const rv::NodeCurveSet set = rv::node_curve_set(p(), NodeCurveKind::tz, 1, std::vector<int>{0, 102, 101, 600, -1});
  EXPECT_EQ(set.nodes, (std::vector<int>{101}));
  EXPECT_EQ(set.resistance.size(), 51u);
  for (const int s : {0, 3, 11, -1})
    EXPECT_EQ(rv::node_curve_set(p(), NodeCurveKind::qz, s, std::vector<int>{1}).count(), 0) << s;
  // M = 0: node 1 alone.
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 0;
  EXPECT_EQ(rv::node_curve_set(p(), NodeCurveKind::qz, 1, std::vector<int>{1, 2}).nodes, (std::vector<int>{1}));
}

TEST(NodeCurveNames, ReadFromTheNodeTableWithinItsBounds) {
  auto p = model::make_project_model();
  p->RESULTNODETABLE.node_tz_model[501] = 0;
  p->RESULTNODETABLE.node_qz_model[501] = 0;
  p->RESULTNODETABLE.node_model[501] = 200;
  EXPECT_EQ(rv::node_model_name(*p, NodeCurveKind::tz, 501), "API Clay");
  EXPECT_EQ(rv::node_model_name(*p, NodeCurveKind::qz, 501), "Skempton (1951)");
  EXPECT_EQ(rv::node_model_name(*p, NodeCurveKind::qz, 502), "");
  EXPECT_EQ(rv::node_model_name(*p, NodeCurveKind::tz, 0), "");
}

}  // namespace
