// A node, a CPT point or a toe on a level that rounding moved a hair: each place that takes a
// record by depth takes the one its rule gives on the level itself, whichever way the hair goes,
// and a move a user could type takes it across.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "capacity/earlier_path.h"
#include "capacity/layer_qc.h"
#include "capacity/pile_cpt.h"
#include "capacity/resistance.h"
#include "capacity/section_data.h"
#include "earlier_layer_rows.h"
#include "model/records_cpt.h"
#include "model/records_pile.h"

namespace capacity {
namespace {

// Node data of a circular pile of 0.5 m with nodes every metre from the ground to 10 m, in the
// layers given as (model, thickness, P1, P2).
struct Layer {
  std::int32_t model;
  double thickness, p1, p2;
};
std::unique_ptr<SectionNodeData> node_data(std::initializer_list<Layer> layers, double zw) {
  auto in = make_section_input();
  in->N = 10;
  in->Lmax = 10.0;
  in->SECTIONTYPE = model::kSectionCircular;
  in->d1 = 0.5;
  in->zw = zw;
  for (const Layer& l : layers) {
    LayerInput& layer = in->layers[++in->layer_count];
    layer.model_number = l.model;
    layer.thickness = l.thickness;
    layer.params[1] = l.p1;
    layer.params[2] = l.p2;
  }
  model::CptStore store;
  auto nodes = make_section_node_data();
  auto work = make_cpt_work();
  const Status status = CALCULATEFUNDARAINPUTDATA(*in, store, *work, *nodes);
  EXPECT_TRUE(status.ok()) << status.name;
  return nodes;
}

// qc of the CPT (depths, qc) at one node at depth z.
double cpt_at_node(double z, const std::vector<double>& depth, const std::vector<double>& qc) {
  const std::vector<double> nodes{z};
  std::vector<double> qca(1), out(1);
  GETPILECPTNODEVALUES(0, 1.0, nodes, 0.0, static_cast<int>(depth.size()), depth, qc, qca, out);
  return out[0];
}

// The LCPC average of the first point of a record (d1 = 1: windows of 1.5 m).
double qca_of_first(const std::vector<double>& depth) {
  const std::vector<double> v{1.0, 1.0, 1.2};
  std::vector<double> out(3);
  GETCPTPILEQCA(3, v, depth, 1.0, out);
  return out[0];
}

constexpr double kToeArea = 0.19634954084936207;  // m2, D = 0.5 m

// The earlier path's base force of a toe at depth z in clay (101, su 50) `clay` m thick over
// sand (121, Nq 20) `sand` m thick, both 18 kN/m3, the end-bearing zone reaching `zone` m above
// the toe: the toe's own (point) or with the transitions towards the layers next to it.
double earlier_base(double z, double clay, double sand, double zone, bool point) {
  const test_support::EarlierLayerRows rows{{2, 101, clay, {18.0, 50.0}}, {3, 121, sand, {18.0, 30.0, 0.8, 20.0}}};
  const EarlierLayers layers = rows.layers();
  const EarlierBaseSection section{0.5, 0.0, model::kSectionCircular, kToeArea, kToeArea, zone, 0.0};
  return point ? POINTENDBEARINGULS(z, section, layers).gross
               : CALCULATEPILEULTIMATEENDBEARING(0.0, z, section, layers).gross;
}

// The layer table's cone resistance at depth z: 0.1 MPa of clay, then 5 MPa of sand from
// `boundary`.
double layer_qc(double z, double boundary) {
  const std::vector<std::int32_t> kind{2, 3}, submerged{0, 0}, form{3, 3};
  const std::vector<double> thickness{boundary, 5.0};
  std::vector<std::array<double, 8>> params(2);
  params[0] = {18.0, 0.1};
  params[1] = {19.0, 5.0};
  return CALCULATEPOINTQC(z, LayerQcTable{2, kind, submerged, form, thickness, params});
}

struct LevelCase {
  const char* what;
  double level;                          // the level as typed, m
  std::function<double(double)> record;  // what the place takes with the level there
  double on_level;                       // what its rule gives a node on the level
  double across;                         // a typed move of the level that takes the node across
};

TEST(NodeLevels, ALevelARoundingOffTakesTheRecordOfTheLevelItself) {
  const LevelCase cases[] = {
      {"a node on a layer's bottom: the layer above", 4.0,
       [](double level) { return node_data({{101, level, 18.0, 20.0}, {121, 6.0, 20.0, 32.0}}, 100.0)->layer[5]; },
       1.0, -1e-6},
      {"a node in a null layer on the water table: as above it", 4.0,
       [](double zw) { return node_data({{101, 2.0, 18.0, 20.0}, {100, 8.0, 5.0, 0.0}}, zw)->EFFSTRESS[5]; },
       36.0 + 2.0 * 5.0, -1e-6},
      {"the critical depth (10 D) on a layer's bottom: the layer below", 5.0,
       [](double level) {
         return node_data({{100, level, 12.0, 0.0}, {123, 10.0, 20.0, 30.0}}, 0.0)->CRITDEPTHSTRESS[8];
       },
       0.0, 1e-6},
      {"the end-bearing zone ending on a node: the node in it", 3.6,
       [](double zone) { return static_cast<double>(zone_nodes(zone, 10, 12.0)); }, 3.0, -1e-6},
      {"a node on the first CPT point: above the record", 1.0,
       [](double first) { return cpt_at_node(1.0, {first, 1.5, 2.0}, {2.0, 3.0, 4.0}); }, 0.0, -1e-6},
      {"a node on a CPT depth given twice: the shallower point", 1.0,
       [](double z) { return cpt_at_node(z, {0.0, 1.0, 1.0, 2.0}, {1.0, 2.0, 8.0, 9.0}); }, 2.0, 1e-6},
      {"a node on a CPT depth given twice, in a record whose depths fall", 1.0,
       [](double z) { return cpt_at_node(z, {0.0, 1.0, 1.0, 2.0, 1.5}, {1.0, 2.0, 8.0, 9.0, 9.0}); }, 2.0, 1e-6},
      {"a CPT point on the end of an averaging window: in it", 1.5,
       [](double r) { return qca_of_first({0.0, 0.5, r}); }, 3.2 / 3.0, 1e-6},
      {"a CPT point on the end of an averaging window, depths falling: in it", 1.5,
       [](double r) { return qca_of_first({0.0, r, 0.5}); }, 3.2 / 3.0, 1e-6},
      {"the earlier path's toe on a layer's top: the layer below", 5.0,
       [](double level) { return earlier_base(5.0, level, 20.0, 0.0, true); }, kToeArea * 20.0 * 18.0 * 5.0, 1e-6},
      // The transition above reads the sand 6 D below the last layer's bottom (11 m): 5/6 of
      // the way from the clay to there.
      {"the earlier path's toe on the last layer's bottom: below the layers", 10.0,
       [](double level) { return earlier_base(10.0, 5.0, level - 5.0, 6.0, false); },
       kToeArea * (9.0 * 50.0 + (20.0 * 18.0 * 11.0 - 9.0 * 50.0) * 5.0 / 6.0), 1e-6},
      {"the layer table's cone resistance on a layer's top: the layer below", 3.0,
       [](double level) { return layer_qc(3.0, level); }, 5000.0, 1e-6},
      {"the layer table's cone resistance at the top of the first layer: in it", 0.0,
       [](double z) { return layer_qc(z, 3.0); }, 100.0, -1e-6},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double on = c.record(c.level);
    EXPECT_NEAR(on, c.on_level, 1e-9 * std::max(1.0, std::fabs(c.on_level)));
    double hair_up = c.level, hair_down = c.level;
    for (int ulp = 1; ulp <= 4; ++ulp) {
      hair_up = std::nextafter(hair_up, -1e300);
      hair_down = std::nextafter(hair_down, 1e300);
      EXPECT_NEAR(c.record(hair_up), on, 1e-9 * std::max(1.0, std::fabs(on))) << ulp << " ulp shallower";
      EXPECT_NEAR(c.record(hair_down), on, 1e-9 * std::max(1.0, std::fabs(on))) << ulp << " ulp deeper";
    }
    for (const double hair : {-1e-12, 1e-12})
      EXPECT_NEAR(c.record(c.level + hair), on, 1e-9 * std::max(1.0, std::fabs(on))) << hair << " m";
    EXPECT_GT(std::fabs(c.record(c.level + c.across) - on), 1e-3) << "moved " << c.across << " m";
  }
}

}  // namespace
}  // namespace capacity
