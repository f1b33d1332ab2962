// Node input data of one pile section: layer lookup, stresses, critical depth, heights, section
// values, parameter sets, CPT values at the nodes and the refusal of unusable input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "capacity/lcpc.h"
#include "capacity/pile_cpt.h"
#include "capacity/section_data.h"
#include "capacity/section_run.h"
#include "model/records_cpt.h"
#include "non_finite.h"

namespace capacity {
namespace {

using testing_values::kNaN;

struct NodeSection {
  std::unique_ptr<SectionInput> in = make_section_input();
  std::unique_ptr<model::CptStore> store = std::make_unique<model::CptStore>();
  std::unique_ptr<CptWork> work = make_cpt_work();
  std::unique_ptr<SectionNodeData> nodes = make_section_node_data();

  // A circular pile of 0.5 m, nodes every metre from the ground surface to 10 m.
  NodeSection() {
    in->N = 10;
    in->Lmax = 10.0;
    in->SECTIONTYPE = 1;
    in->d1 = 0.5;
    in->zw = 100.0;
  }

  LayerInput& layer(std::int32_t model_number, double thickness, double unit_weight,
                    double p2 = 0.0, double p8 = 0.0) {
    LayerInput& l = in->layers[++in->layer_count];
    l.model_number = model_number;
    l.thickness = thickness;
    l.params[1] = unit_weight;
    l.params[2] = p2;
    l.params[8] = p8;
    return l;
  }

  // A CPT record of n points every `step` metres from depth 0, qc = f(depth).
  template <typename F>
  void cpt(int n, double step, F qc) {
    model::CptStore& s = *store;
    s.NUMCPT = 1;
    s.CPTPOINTCOUNT[1] = n;
    for (int p = 1; p <= n; ++p) {
      s.CPTDEPTH[1][p] = step * (p - 1);
      s.CPTQC[1][p] = qc(s.CPTDEPTH[1][p]);
      s.CPTFS[1][p] = 20.0 + 3.0 * p;
      s.CPTU2[1][p] = 5.0 * s.CPTDEPTH[1][p];
    }
    s.CPTAREARATIO[1] = 0.8;
    s.CPTSOILWEIGHT[1] = 19.0;
    s.CPTWATERWEIGHT[1] = 10.0;
    s.CPTWATERDEPTH[1] = 2.0;
    s.CPTATMPRESSURE[1] = 100.0;
    s.CPTNKT[1] = 14.0;
    s.CPTAVERAGING[1] = 1;
    in->selected_cpt = 1;
  }

  Status run() { return CALCULATEFUNDARAINPUTDATA(*in, *store, *work, *nodes); }

  void run_ok() {
    const Status s = run();
    ASSERT_TRUE(s.ok()) << s.name << " " << s.value;
  }
};

TEST(NodeData, LayerStressesAndBoundaryNodes) {
  NodeSection s;
  s.in->zw = 2.0;
  s.layer(101, 4.0, 18.0, 20.0, 2.0).fs_max = 111.0;
  s.layer(121, 6.0, 20.0, 32.0).fs_max = 222.0;
  s.run_ok();
  const SectionNodeData& n = *s.nodes;
  EXPECT_EQ(n.N, 10);
  EXPECT_EQ(n.z[5], 4.0);
  EXPECT_EQ(n.EFFSTRESS[1], 0.0);
  EXPECT_EQ(n.EFFSTRESS[3], 36.0);
  // Node 5 lies on the boundary: it takes the upper layer's data, 4 m into it.
  EXPECT_EQ(n.MODELNUMBER[5], 101);
  EXPECT_EQ(n.FSMAX[5], 111.0);
  EXPECT_EQ(n.EFFSTRESS[5], 72.0 - 20.0);
  EXPECT_EQ(n.base_params[5][2], 28.0);
  EXPECT_EQ(n.MODELNUMBER[6], 121);
  EXPECT_EQ(n.FSMAX[6], 222.0);
  EXPECT_EQ(n.EFFSTRESS[6], 72.0 + 20.0 - 30.0);
  EXPECT_EQ(n.base_params[6][2], 32.0);
  // The deepest node lies on the last layer's bottom.
  EXPECT_EQ(n.EFFSTRESS[11], 72.0 + 120.0 - 80.0);
}

TEST(NodeData, BelowTheLastLayerTheOrdinaryRuleHoldsEvenForNullMaterial) {
  NodeSection s;
  s.in->N = 6;
  s.in->Lmax = 12.0;
  s.in->zw = 10.0;
  s.layer(101, 4.0, 18.0);
  s.layer(100, 6.0, 0.0);
  s.run_ok();
  const SectionNodeData& n = *s.nodes;
  EXPECT_EQ(n.EFFSTRESS[6], 72.0);  // at 10 m, inside the null layer, not below the water
  // At 12 m, 2 m below the last layer: d = 8 and the pore pressure is taken off (the null rule
  // would give 72 again).
  EXPECT_EQ(n.MODELNUMBER[7], 100);
  EXPECT_EQ(n.EFFSTRESS[7], 72.0 + 8.0 * 0.0 - 20.0);
  EXPECT_EQ(n.null_thickness, 6.0);
}

TEST(NodeData, NullLayerWeighsAsWaterBelowTheWaterTable) {
  struct Case {
    double zw, at_7m, at_14m;
  };
  // Water table at the top of the 10 m null layer: 4 m into it the stress is the stress at its
  // top. With the whole layer below the water table, the water above it is taken off too.
  for (const Case& c : {Case{3.0, 60.0, 160.0 + 20.0 - 110.0}, Case{1.0, 40.0, 50.0}}) {
    NodeSection s;
    s.in->N = 14;
    s.in->Lmax = 14.0;
    s.in->zw = c.zw;
    s.layer(101, 3.0, 20.0);
    s.layer(100, 10.0, 0.0);
    s.layer(121, 5.0, 20.0);
    s.layer(100, 2.5, 0.0);
    s.run_ok();
    EXPECT_EQ(s.nodes->EFFSTRESS[8], c.at_7m) << c.zw;
    EXPECT_EQ(s.nodes->EFFSTRESS[15], c.at_14m) << c.zw;
    EXPECT_EQ(s.nodes->null_thickness, 12.5);
  }
}

TEST(NodeData, EffectiveStressesBelowZeroAreZero) {
  // A total unit weight under that of water below the water table.
  NodeSection s;
  s.in->zw = 0.0;
  s.layer(123, 20.0, 8.0, 30.0);  // Dc = 10 d1 = 5 m
  s.run_ok();
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(s.nodes->EFFSTRESS[k], 0.0) << k;
    EXPECT_EQ(s.nodes->CRITDEPTHSTRESS[k], 0.0) << k;
  }
}

struct CriticalCase {
  double phi, d1;
  double stress;  // at the critical depth
};

void PrintTo(const CriticalCase& c, std::ostream* os) {
  *os << "phi " << c.phi << ", d1 " << c.d1;
}

class CriticalDepth : public testing::TestWithParam<CriticalCase> {};

TEST_P(CriticalDepth, SetAtSandNodesAndCarriedBelow) {
  // Layers 0-2 m (18 kN/m3), 2-6 m USACE sand (20), 6-26 m clay (19), dry. The stress at depth
  // Dc is 36 + 20 (Dc - 2) in the sand and 116 + 19 (Dc - 6) below it.
  const CriticalCase& c = GetParam();
  NodeSection s;
  s.in->d1 = c.d1;
  s.layer(101, 2.0, 18.0);
  s.layer(123, 4.0, 20.0, c.phi);
  s.layer(101, 20.0, 19.0);
  s.run_ok();
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.nodes->CRITDEPTHSTRESS[k], 0.0) << k;  // Dc = 0
  for (int k = 4; k <= 11; ++k) EXPECT_DOUBLE_EQ(s.nodes->CRITDEPTHSTRESS[k], c.stress) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CriticalDepth,
    testing::Values(CriticalCase{25, 0.5, 96.0},       // 10 d1
                    CriticalCase{30, 0.5, 96.0},       // 10 d1
                    CriticalCase{33, 0.5, 125.5},      // (phi - 20) d1 = 6.5 m
                    CriticalCase{35, 0.5, 144.5},      // 7.5 m
                    CriticalCase{36, 0.5, 201.5},      // (phi - 15) d1 = 21 d1 = 10.5 m
                    CriticalCase{40, 0.5, 239.5},      // 12.5 m
                    CriticalCase{41, 0.5, 192.0},      // 20 d1 = 10 m
                    CriticalCase{41, 5.0, 116.0 + 19.0 * 94.0}));  // 100 m, beyond the layers

TEST(NodeData, HeightsAboveEveryToe) {
  NodeSection s;
  s.in->N = 4;
  s.in->Lmax = 2.0;
  s.in->z0 = 1.0;
  s.layer(101, 10.0, 18.0);
  s.run_ok();
  const SectionNodeData& n = *s.nodes;
  EXPECT_EQ(n.z[1], 1.0);
  EXPECT_EQ(n.z[5], 3.0);
  EXPECT_EQ(n.h(1, 4), 2.0);
  EXPECT_EQ(n.h(2, 4), 1.5);
  EXPECT_EQ(n.h(1, 1), 0.5);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(n.h(i + 1, i), 0.0) << i;  // the toe node itself
    for (int m = i + 2; m <= 5; ++m) EXPECT_EQ(n.h(m, i), 0.0) << m << " " << i;
  }
}

struct SectionCase {
  std::int32_t type;
  double d1, d2, d3, d4;
  double radius, ratio;
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << "type " << c.type; }

class SectionValues : public testing::TestWithParam<SectionCase> {};

TEST_P(SectionValues, SameAtEveryNode) {
  const SectionCase& c = GetParam();
  NodeSection s;
  s.in->SECTIONTYPE = c.type;
  s.in->d1 = c.d1;
  s.in->d2 = c.d2;
  s.in->d3 = c.d3;
  s.in->d4 = c.d4;
  s.layer(101, 20.0, 18.0);
  s.run_ok();
  for (int k : {1, 6, 11}) {
    EXPECT_DOUBLE_EQ(s.nodes->EQUIVRADIUS[k], c.radius);
    EXPECT_DOUBLE_EQ(s.nodes->AREARATIO[k], c.ratio);
  }
  EXPECT_EQ(s.nodes->EQUIVRADIUS[12], 0.0);  // past the last node
}

INSTANTIATE_TEST_SUITE_P(
    Table, SectionValues,
    testing::Values(SectionCase{1, 0.6, 0, 0, 0, 0.3, 1.0},
                    SectionCase{3, 0.6, 0, 0, 0, 0.3, 1.0},
                    SectionCase{6, 0.6, 1.885, 0.28, 0.6, 0.3, 1.0},
                    SectionCase{2, 0.4, 0.9, 0, 0, 0.33851375012865379, 1.0},
                    SectionCase{4, 0.3, 0.3, 0.01, 0.015, 0.16925687506432689, 1.0},
                    SectionCase{5, 0.6, 0.5, 0, 0, 0.16583123951777, 1.0 - 25.0 / 36.0}));

enum class Rule { grows, user, unchanged };

struct ParamCase {
  std::int32_t model;
  Rule rule;
};

void PrintTo(const ParamCase& c, std::ostream* os) { *os << "model " << c.model; }

class ParameterSets : public testing::TestWithParam<ParamCase> {};

TEST_P(ParameterSets, AdjustedByDepthBelowTheLayerTop) {
  // Node 6 at 5 m lies 3 m into the second layer. No CPT is selected.
  const ParamCase& c = GetParam();
  NodeSection s;
  s.layer(101, 2.0, 18.0);
  LayerInput& l = s.layer(c.model, 20.0, 18.0);
  for (int p = 2; p <= 8; ++p) l.params[p] = p + 0.5;  // P2 .. P8 = 2.5 .. 8.5
  s.run_ok();
  MaterialParams expected = l.params;
  switch (c.rule) {
    case Rule::grows:
      expected[2] = 2.5 + 3.0 * 8.5;
      break;
    case Rule::user:
      expected[2] = 0.0;
      expected[3] = 3.5 + 3.0 * 5.5;
      expected[4] = 4.5 + 3.0 * 6.5;
      break;
    case Rule::unchanged:
      break;
  }
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(s.nodes->base_params[6][p], expected[p]) << "P" << p;
    EXPECT_EQ(s.nodes->shaft_params[6][p], expected[p]) << "P" << p;
  }
  const bool rock = c.model == 141 || (c.model >= 241 && c.model <= 247);
  EXPECT_EQ(s.nodes->rock_p6[6], rock ? expected[6] : 0.0);
  EXPECT_EQ(s.nodes->rock_p7[6], rock ? expected[7] : 0.0);
}

std::vector<ParamCase> parameter_cases() {
  std::vector<ParamCase> cases;
  // Strengths grown by P8, including the CPT methods when no CPT is selected.
  for (int m : {101, 102, 103, 104, 105, 106, 107, 124, 125, 126, 127, 130, 141, 201, 202, 228,
                229, 241, 242, 243, 244, 245, 246}) {
    cases.push_back({m, Rule::grows});
  }
  for (int m : {108, 128, 203, 226}) cases.push_back({m, Rule::user});
  for (int m : {100, 121, 122, 123, 129, 221, 222, 223, 224, 225, 227, 247, 0, 999}) {
    cases.push_back({m, Rule::unchanged});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ParameterSets, testing::ValuesIn(parameter_cases()));

TEST(NodeData, NegativeStrengthsAreZeroButUserResistancesPass) {
  NodeSection s;
  s.layer(101, 4.0, 18.0, 10.0, -5.0);  // su = 10 - 5 d: negative below 2 m
  LayerInput& user = s.layer(108, 10.0, 18.0);
  user.params[3] = 10.0;
  user.params[5] = -20.0;  // fs = 10 - 20 d
  s.run_ok();
  const SectionNodeData& n = *s.nodes;
  EXPECT_EQ(n.base_params[2][2], 5.0);
  EXPECT_EQ(n.base_params[4][2], 0.0);
  EXPECT_EQ(n.shaft_params[5][2], 0.0);
  EXPECT_EQ(n.shaft_params[7][3], 10.0 - 20.0 * 2.0);  // node 7 at 6 m, 2 m into the layer
  EXPECT_EQ(n.base_params[7][3], -30.0);
}

TEST(NodeData, SettlementInputsCopiedFromTheLayer) {
  NodeSection s;
  LayerInput& a = s.layer(101, 5.0, 18.0);
  a.colour = 0x123456;
  a.tz_model = 2.9;
  a.qz_model = -3.5;
  a.tz_modulus = 1.5;
  a.residual_ratio = 0.7;
  a.modulus = 25000.0;
  a.poisson = 0.3;
  a.eps50 = 0.01;
  a.tz_points = 4;
  a.qz_points = 3;
  for (int p = 1; p <= 10; ++p) {
    a.tz_x[p] = p;
    a.tz_y[p] = 0.1 * p;
    a.qz_x[p] = 2.0 * p;
    a.qz_y[p] = 0.05 * p;
  }
  LayerInput& b = s.layer(121, 10.0, 18.0);
  b.tz_model = 1e12;
  b.qz_model = kNaN;
  s.run_ok();
  const SectionNodeData& n = *s.nodes;
  EXPECT_EQ(n.colour[3], 0x123456);
  EXPECT_EQ(n.tz_model[3], 2);
  EXPECT_EQ(n.qz_model[3], -3);
  EXPECT_EQ(n.tz_modulus[3], 1.5);
  EXPECT_EQ(n.residual_ratio[3], 0.7);
  EXPECT_EQ(n.modulus[3], 25000.0);
  EXPECT_EQ(n.poisson[3], 0.3);
  EXPECT_EQ(n.eps50[3], 0.01);
  EXPECT_EQ(n.tz_points[3], 4);
  EXPECT_EQ(n.qz_points[3], 3);
  EXPECT_EQ(n.tz_x[3][10], 10.0);
  EXPECT_EQ(n.tz_y[3][2], 0.2);
  EXPECT_EQ(n.qz_x[3][5], 10.0);
  EXPECT_EQ(n.qz_y[3][4], 0.2);
  // Indices held as reals saturate instead of overflowing.
  EXPECT_EQ(n.tz_model[8], std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(n.qz_model[8], 0);
  // Nodes past the last one keep the counts of a node without layer data.
  EXPECT_EQ(n.tz_points[12], 2);
  EXPECT_EQ(n.qz_points[501], 2);
}

TEST(NodeData, ClearsWhatAnEarlierSectionLeft) {
  NodeSection s;
  s.layer(101, 30.0, 18.0, 20.0);
  s.in->N = 20;
  s.in->Lmax = 20.0;
  s.run_ok();
  s.in->N = 5;
  s.in->Lmax = 5.0;
  s.run_ok();
  EXPECT_EQ(s.nodes->N, 5);
  EXPECT_EQ(s.nodes->MODELNUMBER[7], 0);
  EXPECT_EQ(s.nodes->EFFSTRESS[21], 0.0);
  EXPECT_EQ(s.nodes->base_params[10][2], 0.0);
}

// Refusals: the whole section is refused with the value named, and nothing is written.
struct RefusalCase {
  const char* what;
  void (*spoil)(NodeSection&);
  StatusCode code;
  std::string_view name;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheValueAndWritesNothing) {
  const RefusalCase& c = GetParam();
  NodeSection s;
  s.layer(101, 20.0, 18.0, 20.0);
  s.cpt(5, 0.5, [](double) { return 3.0; });
  s.store->NUMCPT = 2;
  s.store->CPTPOINTCOUNT[2] = 3;
  s.in->selected_cpt = 0;
  c.spoil(s);
  s.nodes->z[1] = -123.0;
  s.nodes->N = 77;
  const Status status = s.run();
  EXPECT_EQ(status.code, c.code);
  EXPECT_EQ(status.name, c.name);
  EXPECT_EQ(s.nodes->z[1], -123.0);
  EXPECT_EQ(s.nodes->N, 77);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusal,
    testing::Values(
        RefusalCase{"N 0", [](NodeSection& s) { s.in->N = 0; }, StatusCode::pile_lengths, "NUMPILELENGTHS"},
        RefusalCase{"N 501", [](NodeSection& s) { s.in->N = 501; }, StatusCode::pile_lengths, "NUMPILELENGTHS"},
        RefusalCase{"Lmax 0", [](NodeSection& s) { s.in->Lmax = 0.0; }, StatusCode::max_length, "MAXPILELENGTH"},
        RefusalCase{"Lmax inf", [](NodeSection& s) { s.in->Lmax = INFINITY; }, StatusCode::max_length, "MAXPILELENGTH"},
        RefusalCase{"Lmax NaN", [](NodeSection& s) { s.in->Lmax = kNaN; }, StatusCode::max_length, "MAXPILELENGTH"},
        RefusalCase{"type 0", [](NodeSection& s) { s.in->SECTIONTYPE = 0; }, StatusCode::section_type, "SECTIONTYPE"},
        RefusalCase{"type 7", [](NodeSection& s) { s.in->SECTIONTYPE = 7; }, StatusCode::section_type, "SECTIONTYPE"},
        RefusalCase{"d1 0", [](NodeSection& s) { s.in->d1 = 0.0; }, StatusCode::section_dimension, "SECTIONDIAMETER"},
        RefusalCase{"d1 NaN", [](NodeSection& s) { s.in->d1 = kNaN; }, StatusCode::section_dimension, "SECTIONDIAMETER"},
        RefusalCase{"pipe d2 < 0", [](NodeSection& s) { s.in->SECTIONTYPE = 5; s.in->d2 = -0.1; }, StatusCode::section_dimension, "SECTIONDIM2"},
        RefusalCase{"pipe d2 = d1", [](NodeSection& s) { s.in->SECTIONTYPE = 5; s.in->d2 = 0.5; }, StatusCode::section_dimension, "SECTIONDIM2"},
        RefusalCase{"rectangle d2 0", [](NodeSection& s) { s.in->SECTIONTYPE = 2; }, StatusCode::section_dimension, "SECTIONDIM2"},
        RefusalCase{"H d3 0", [](NodeSection& s) { s.in->SECTIONTYPE = 4; s.in->d2 = 0.3; s.in->d4 = 0.01; }, StatusCode::section_dimension, "SECTIONDIM3"},
        RefusalCase{"H d4 0", [](NodeSection& s) { s.in->SECTIONTYPE = 4; s.in->d2 = 0.3; s.in->d3 = 0.01; }, StatusCode::section_dimension, "SECTIONDIM4"},
        RefusalCase{"H d2 = 2 d4", [](NodeSection& s) { s.in->SECTIONTYPE = 4; s.in->d2 = 0.2; s.in->d3 = 0.01; s.in->d4 = 0.1; }, StatusCode::section_dimension, "SECTIONDIM2"},
        RefusalCase{"user d2 0", [](NodeSection& s) { s.in->SECTIONTYPE = 6; s.in->d3 = 0.2; }, StatusCode::section_dimension, "SECTIONDIM2"},
        RefusalCase{"user d3 0", [](NodeSection& s) { s.in->SECTIONTYPE = 6; s.in->d2 = 1.5; }, StatusCode::section_dimension, "SECTIONDIM3"},
        RefusalCase{"no layers", [](NodeSection& s) { s.in->layer_count = 0; }, StatusCode::layer_count, "NUMLAYERS"},
        RefusalCase{"51 layers", [](NodeSection& s) { s.in->layer_count = 51; }, StatusCode::layer_count, "NUMLAYERS"},
        RefusalCase{"CPT deleted", [](NodeSection& s) { s.in->selected_cpt = 3; }, StatusCode::selected_cpt, "SELECTEDCPT"},
        RefusalCase{"CPT -1", [](NodeSection& s) { s.in->selected_cpt = -1; }, StatusCode::selected_cpt, "SELECTEDCPT"},
        RefusalCase{"CPT store count 11", [](NodeSection& s) { s.store->NUMCPT = 11; s.in->selected_cpt = 2; }, StatusCode::selected_cpt, "SELECTEDCPT"},
        RefusalCase{"10,001 points", [](NodeSection& s) { s.in->selected_cpt = 2; s.store->CPTPOINTCOUNT[2] = 10001; }, StatusCode::cpt_point_count, "CPTPOINTCOUNT"},
        RefusalCase{"-1 points", [](NodeSection& s) { s.in->selected_cpt = 2; s.store->CPTPOINTCOUNT[2] = -1; }, StatusCode::cpt_point_count, "CPTPOINTCOUNT"}));

TEST(NodeData, UnusableCptSettingsRefuseTheSectionAndLeaveTheRecord) {
  for (double pa : {0.0, -100.0, kNaN}) {
    NodeSection s;
    s.layer(104, 20.0, 18.0, 20.0);
    s.cpt(5, 0.5, [](double) { return 3.0; });
    s.store->CPTATMPRESSURE[1] = pa;
    s.store->CPTDERIVED1[1][1] = 77.0;
    s.store->CPTDERIVED2[1][1] = 88.0;
    s.nodes->z[1] = -123.0;
    const Status status = s.run();
    EXPECT_EQ(status.code, StatusCode::cpt_settings);
    EXPECT_EQ(status.name, "CPTATMPRESSURE");
    EXPECT_EQ(status.index, 1);
    EXPECT_EQ(s.store->CPTDERIVED1[1][1], 77.0);
    EXPECT_EQ(s.store->CPTDERIVED2[1][1], 88.0);
    EXPECT_EQ(s.nodes->z[1], -123.0);
  }
}

std::span<const double> column(const services::Array1<double, model::kMaxCptPoints>& a) {
  return {a.data(), a.size()};
}

// The node values a current copy of the record would give: qc and depth of the record,
// qt and Ic as the interpretation wrote them back.
struct ExpectedNodes {
  std::vector<double> qca, qc, qt_average, qt, ic;
};

ExpectedNodes expected_from_record(const NodeSection& s, double zc) {
  const int N = s.in->N;
  const model::CptStore& st = *s.store;
  const int n = st.CPTPOINTCOUNT[1];
  const std::span<const double> z(s.nodes->z.data(), static_cast<std::size_t>(N) + 1);
  ExpectedNodes e;
  for (auto* v : {&e.qca, &e.qc, &e.qt_average, &e.qt, &e.ic}) v->assign(N + 1, -1.0);
  GETPILECPTNODEVALUES(N, s.in->d1, z, zc, n, column(st.CPTDEPTH[1]), column(st.CPTQC[1]),
                       e.qca, e.qc);
  GETPILECPTNODEQTICVALUES(N, s.in->d1, z, zc, n, column(st.CPTDEPTH[1]),
                           column(st.CPTDERIVED1[1]), column(st.CPTDERIVED2[1]), e.qt_average,
                           e.qt, e.ic);
  return e;
}

TEST(NodeDataCpt, ValuesFromTheRecordAndItsFreshInterpretation) {
  NodeSection s;
  s.in->z0 = 1.0;
  s.in->cpt_top_distance = 1.0;
  s.layer(104, 40.0, 18.0, 20.0, 1.0);
  s.cpt(41, 0.5, [](double d) { return 2.0 + 0.6 * d; });
  // A stale copy of qt and Ic in the record must not reach the nodes.
  for (int p = 1; p <= 41; ++p) {
    s.store->CPTDERIVED1[1][p] = 999.0;
    s.store->CPTDERIVED2[1][p] = 9.0;
  }
  s.run_ok();
  const SectionNodeData& n = *s.nodes;
  // Node k at k m reads CPT depth k - 1; node 1 is at the first point and gets 0.
  EXPECT_EQ(n.qc[1], 0.0);
  EXPECT_DOUBLE_EQ(n.qc[2], 2.6);
  EXPECT_DOUBLE_EQ(n.qc[11], 8.0);
  EXPECT_DOUBLE_EQ(n.shaft_params[2][2], 2600.0);
  EXPECT_EQ(n.base_params[2][2], 1000.0 * n.qca[2]);
  for (int p = 1; p <= 41; ++p) EXPECT_EQ(s.store->CPTDERIVED1[1][p], s.work->qt[p]);

  const ExpectedNodes e = expected_from_record(s, 1.0);
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(n.qca[k], e.qca[k - 1]) << k;
    EXPECT_EQ(n.qc[k], e.qc[k - 1]) << k;
    EXPECT_EQ(n.qt_average[k], e.qt_average[k - 1]) << k;
    EXPECT_EQ(n.qt[k], e.qt[k - 1]) << k;
    EXPECT_EQ(n.ic[k], e.ic[k - 1]) << k;
    EXPECT_NE(n.qt[k], 999.0);
  }
  EXPECT_GT(n.qt[5], 0.0);
  EXPECT_GT(n.ic[5], 0.0);
}

TEST(NodeDataCpt, OffsetOfTheTestingTopIsInMetresInEitherUnitSystem) {
  // The run has converted the distance to metres; the unit system does not change its meaning.
  const auto node_qc = [](std::int32_t units, double distance) {
    NodeSection s;
    s.in->unit_system = units;
    s.in->cpt_top_distance = distance;
    s.layer(104, 40.0, 18.0, 20.0);
    s.cpt(41, 0.5, [](double d) { return 2.0 + d * d; });
    s.run_ok();
    return std::vector<double>(s.nodes->qc.begin(), s.nodes->qc.begin() + 11);
  };
  const std::vector<double> si = node_qc(1, 3.048);
  EXPECT_EQ(node_qc(2, 3.048), si);
  EXPECT_NE(node_qc(1, 10.0), si);
  EXPECT_EQ(si[3], 0.0);  // 3 m: above the first point
  EXPECT_GT(si[4], 2.0);  // 4 m
}

TEST(NodeDataCpt, MethodParametersFromTheNodeValues) {
  NodeSection s;
  s.in->lcpc_category = 8;
  s.in->lcpc_group = 3;
  s.layer(130, 3.0, 18.0, 50.0, 1.0);
  s.layer(228, 3.0, 18.0, 50.0, 1.0).params[4] = 4.0;
  s.layer(229, 3.0, 18.0, 50.0, 1.0);
  s.layer(101, 10.0, 18.0, 50.0, 1.0);
  s.cpt(41, 0.5, [](double d) { return 1.0 + 2.0 * d; });
  s.run_ok();
  const SectionNodeData& n = *s.nodes;
  for (int k : {2, 3, 4, 8, 9, 10}) {  // LCPC nodes in layers 1 and 3
    double alpha = 0, limit = 0, kc = 0;
    GETCPTPILEALPHA(8, n.ic[k], n.qc[k], alpha, limit);
    GETCPTPILEKC(3, n.ic[k], n.qca[k], kc);
    for (const MaterialParams* p : {&n.base_params[k], &n.shaft_params[k]}) {
      EXPECT_EQ((*p)[3], alpha) << k;
      EXPECT_EQ((*p)[5], limit) << k;
      EXPECT_EQ((*p)[4], kc) << k;
      EXPECT_EQ((*p)[6], n.ic[k]) << k;
      EXPECT_EQ((*p)[8], 1.0) << k;
    }
    EXPECT_EQ(n.base_params[k][2], 1000.0 * n.qca[k]) << k;
    EXPECT_EQ(n.shaft_params[k][2], 1000.0 * n.qc[k]) << k;
  }
  for (int k : {5, 6, 7}) {  // UWA CPT nodes
    EXPECT_EQ(n.base_params[k][2], 1000.0 * n.qt_average[k]) << k;
    EXPECT_EQ(n.shaft_params[k][2], 1000.0 * n.qt[k]) << k;
    EXPECT_EQ(n.base_params[k][3], n.ic[k]) << k;
    EXPECT_EQ(n.shaft_params[k][3], n.ic[k]) << k;
    EXPECT_EQ(n.base_params[k][4], 4.0) << k;
  }
  EXPECT_EQ(n.base_params[11][2], 50.0 + 1.0 * 1.0);  // model 101 keeps its own strength
}

// A value that finite input overflows stops the section, named with its layer and depth: an Ic
// of a sleeve friction near the largest double, a user soil's fs grown by a rate as large. A CPT
// holding a value that is not finite as read keeps the cone guard's rule (it bears what 0 bears).
TEST(NodeDataCpt, AValueThatFiniteInputOverflowsStopsTheSection) {
  struct Case {
    const char* what;
    std::function<void(NodeSection&)> make;
    std::string_view name;  // empty: runs
    double depth;
  };
  const auto uwa_cpt = [](NodeSection& s) {
    s.layer(101, 2.0, 18.0, 50.0, 1.0);
    s.layer(228, 10.0, 18.0, 50.0, 1.0);
    s.cpt(21, 0.5, [](double) { return 5.0; });
    s.store->CPTFS[1][9] = 1.79e308;  // at 4 m
  };
  const std::vector<Case> cases{
      {"Ic", uwa_cpt, "soil behaviour type index Ic", 4.0},
      {"Ic with a reading not a number", [&](NodeSection& s) { uwa_cpt(s); s.store->CPTU2[1][2] = std::nan(""); }, "", 0.0},
      {"user soil fs", [](NodeSection& s) { s.layer(108, 12.0, 18.0).params[5] = 1.79e308; },
       "ultimate shaft resistance fs", 2.0},
      {"user soil fb", [](NodeSection& s) { s.layer(108, 12.0, 18.0).params[6] = 1.79e308; },
       "ultimate end bearing resistance fb", 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NodeSection s;
    c.make(s);
    const Status st = s.run();
    if (c.name.empty()) {
      EXPECT_TRUE(st.ok()) << st.name;
      continue;
    }
    EXPECT_EQ(st.code, StatusCode::unfinite_value);
    EXPECT_EQ(st.name, c.name);
    EXPECT_EQ(st.index, c.name == "soil behaviour type index Ic" ? 2 : 1);
    EXPECT_EQ(st.depth, c.depth);
  }
}

TEST(NodeDataCpt, WithoutPointsTheCptMethodsGetZero) {
  // A selected record of one point has no values at the nodes; with none selected the CPT
  // methods take their own strength instead.
  for (int selected : {0, 1}) {
    NodeSection s;
    s.layer(104, 20.0, 18.0, 20.0, 2.0);
    s.cpt(1, 0.5, [](double) { return 5.0; });
    s.in->selected_cpt = selected;
    s.run_ok();
    for (int k = 1; k <= 11; ++k) {
      EXPECT_EQ(s.nodes->qca[k], 0.0);
      EXPECT_EQ(s.nodes->qt[k], 0.0);
      EXPECT_EQ(s.nodes->base_params[k][2], selected ? 0.0 : 20.0 + 2.0 * (k - 1)) << k;
    }
  }
}

TEST(NodeDataCpt, FineRecordUnderAWidePile) {
  // 10,000 points at 5 mm under a 2 m pile: windows of about 1,200 points.
  NodeSection s;
  s.in->N = 500;
  s.in->Lmax = 45.0;
  s.in->d1 = 2.0;
  s.layer(126, 60.0, 19.0, 20.0);
  s.cpt(10000, 0.005, [](double d) { return 4.0 + 3.0 * std::sin(d); });
  s.run_ok();
  const ExpectedNodes e = expected_from_record(s, 0.0);
  for (int k = 1; k <= 501; ++k) {
    ASSERT_EQ(s.nodes->qca[k], e.qca[k - 1]) << k;
    ASSERT_EQ(s.nodes->qt_average[k], e.qt_average[k - 1]) << k;
    ASSERT_GE(s.nodes->qca[k], 0.0);
    ASSERT_LE(s.nodes->qca[k], 1.3 * 7.0);
  }
  EXPECT_GT(s.nodes->qca[2], 0.0);
  EXPECT_GT(s.nodes->qca[501], 0.0);  // past the last point: the last point's value
}

}  // namespace
}  // namespace capacity
