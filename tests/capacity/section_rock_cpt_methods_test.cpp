// Whole sections through the capacity steps: driven-pile rock (141) around a null layer, and
// the UWA CPT (228) and LCPC (229) methods of bored piles reading a small selected CPT.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "capacity/section_run.h"
#include "model/project_model.h"
#include "section_case_support.h"

namespace capacity {
namespace {

using namespace section_test;

// Driven piles: rock (141) from 0 to 3 m, null material from 3 to 6 m, rock again below.
// D = 0.5 m, N = 10 to 10 m: nodes every metre, node k at k - 1 m. Run once with a solid
// circular section and once with a closed-ended steel pipe of the same outside diameter.
TEST(SectionRockAroundNullLayer, ShaftBaseAndWeightByHand) {
  struct Section {
    std::int32_t type;
    double inside;       // pipe bore, m
    double net_area;     // m2: pi / 4 (0.5^2 - bore^2)
    double unit_weight;  // kN/m3 of the pile: 24 concrete, 78.5 steel
  };
  const double area = kPi * 0.25 * 0.25;  // gross toe area pi x 0.25^2 = 0.19635 m2
  const Section sections[] = {
      {model::kSectionCircular, 0.0, area, 24.0},
      {model::kSectionPipe, 0.45, kPi / 4.0 * (0.25 - 0.2025), 78.5},  // 0.037306 m2 of steel
  };
  for (const Section& sec : sections) {
    SCOPED_TRACE(sec.type);
    auto p = circular_pile_project(0.5, 10, 10.0);
    p->PILESECTIONTABLE.SECTIONTYPE[1] = sec.type;
    p->PILESECTIONTABLE.SECTIONPROPS[1][3] = sec.inside;
    p->PILESECTIONTABLE.PIPEEND[1] = model::kPipeClosed;
    model::MaterialSet& set = p->MATERIALSET[model::kDrivenSet];
    set.NUMMATERIALS = 3;
    for (int m = 1; m <= 3; ++m) set.MATERIALPARAMS[m].fill(0.0);
    set.MODELNUMBER[1] = 141;  // UCS 20,000 kPa, fs 50 kPa, s 0.3 m, g 0.001 m
    set.MATERIALPARAMS[1][1] = 22.0;
    set.MATERIALPARAMS[1][2] = 20000.0;
    set.MATERIALPARAMS[1][3] = 50.0;
    set.MATERIALPARAMS[1][4] = 0.3;
    set.MATERIALPARAMS[1][5] = 0.001;
    set.MODELNUMBER[2] = 100;
    set.MODELNUMBER[3] = 141;  // the same with fs 80 kPa and the UCS growing 100 kPa per m
    set.MATERIALPARAMS[3] = set.MATERIALPARAMS[1];
    set.MATERIALPARAMS[3][3] = 80.0;
    set.MATERIALPARAMS[3][8] = 100.0;
    p->SOILLAYERTABLE.NUMLAYERS = 3;
    // fs-max 40 kPa lies below both entered values: the rock shaft is not limited.
    set_layer(*p, 1, 0.0, 3.0, 1, 40.0, 900000.0);
    set_layer(*p, 2, 3.0, 6.0, 2, 40.0, 900000.0);
    set_layer(*p, 3, 6.0, 36.0, 3, 40.0, 900000.0);

    auto work = make_section_workspace();
    ASSERT_TRUE(run_section(*p, 1, *work).ok());
    const SectionResistance& r = *work->resistance;

    // Perimeter pi x 0.5 = 1.5708 m for both sections.
    const double perimeter = kPi * 0.5;
    EXPECT_DOUBLE_EQ(work->properties.perimeter, perimeter);
    EXPECT_DOUBLE_EQ(work->properties.gross_area, area);
    EXPECT_NEAR(work->properties.net_area, sec.net_area, 1e-15);

    // fs by node: 50 at 0..3 m (3 m belongs to the upper layer), 0 at 4..6 m, 80 at 7..10 m,
    // whatever the toe. Segment forces (fs_top + fs_bottom) / 2 x 1 m x perimeter:
    //   0-1, 1-2, 2-3 m: 50 each; 3-4 m: 25; 4-5, 5-6 m: 0; 6-7 m: 40; 7-8, 8-9, 9-10 m: 80 each.
    struct Toe {
      int node;
      double sum;  // sum of the segments' mean fs down to the toe, kPa x m
    };
    for (const Toe& t : {Toe{1, 0.0}, Toe{2, 50.0}, Toe{4, 150.0}, Toe{5, 175.0}, Toe{6, 175.0},
                         Toe{7, 175.0}, Toe{8, 215.0}, Toe{11, 455.0}}) {
      EXPECT_NEAR(r.Qs[t.node], t.sum * perimeter, 1e-9) << t.node;
    }
    // The segments inside the null layer add nothing.
    EXPECT_EQ(r.Qs[6], r.Qs[5]);
    EXPECT_EQ(r.Qs[7], r.Qs[5]);
    EXPECT_EQ(r.segment_force[6], 0.0);
    EXPECT_EQ(r.segment_force[7], 0.0);
    EXPECT_NEAR(r.segment_force[5], 25.0 * perimeter, 1e-12);

    // Base: Ksp = 3.6 / (10 sqrt 2) = 0.254558; d = 1 + 0.4 z / 0.5, at most 3.4. The closed
    // pipe bears over its whole toe area like the solid section.
    const double ksp = 3.6 / (10.0 * std::sqrt(2.0));
    struct Base {
      int node;
      double fb;
    };
    const Base bases[] = {
        {1, 3.0 * 20000.0 * 1.0 * ksp},           // z = 0: d = 1
        {2, 3.0 * 20000.0 * 1.8 * ksp},           // z = 1: 27492.3117
        {4, 3.0 * 20000.0 * 3.4 * ksp},           // z = 3 = 6 D: d = 3.4
        {6, 0.0},                                 // null layer
        {7, 0.0},                                 // 6 m belongs to the null layer
        {8, 3.0 * (20000.0 + 100.0) * 3.4 * ksp},  // 1 m into the lower rock
        {11, 3.0 * 20400.0 * 3.4 * ksp},          // 4 m into it: 52968.52
    };
    for (const Base& b : bases) {
      EXPECT_NEAR(r.unit_base[b.node], b.fb, 1e-8) << b.node;
      EXPECT_EQ(r.unit_base_annulus[b.node], r.unit_base[b.node]);
      EXPECT_NEAR(r.Qb[b.node], area * b.fb, 1e-8) << b.node;
    }
    // Weight, all of the pile below the water table: (unit weight - 10) x net area x length.
    EXPECT_NEAR(r.self_weight[11], (sec.unit_weight - 10.0) * sec.net_area * 10.0, 1e-9);
    EXPECT_NEAR(r.self_weight[4], (sec.unit_weight - 10.0) * sec.net_area * 3.0, 1e-9);
  }
}

// A bored pile of 0.4 m to 4 m (N = 8, nodes every 0.5 m) in one layer of the given model, and a
// CPT of 60 points from 0.1 to 6 m with qc 6 MPa throughout and little sleeve friction: a sand.
std::unique_ptr<model::ProjectModel> cpt_section(std::int32_t model_number, double settlement_load) {
  auto p = circular_pile_project(0.4, 8, 4.0);
  p->ANALYSISOPTIONS.SELECTEDPILETYPE = model::kBoredPile;
  p->PILEHEADLOAD.SETTLEMENTLOAD = settlement_load;
  p->PILESECTIONTABLE.LCPCCATEGORY[1] = 1;
  p->PILESECTIONTABLE.LCPCGROUP[1] = 1;
  model::MaterialSet& set = p->MATERIALSET[model::kBoredSet];
  set.NUMMATERIALS = 1;
  set.MODELNUMBER[1] = model_number;
  set.MATERIALPARAMS[1].fill(0.0);
  set.MATERIALPARAMS[1][1] = 19.0;
  p->SOILLAYERTABLE.NUMLAYERS = 1;
  set_layer(*p, 1, 0.0, 30.0, 1, 500.0, 900000.0);

  model::CptStore& store = select_uniform_cpt(*p, 60, 0.1, 6.0, 30.0);
  store.TOPDISTANCE = 0.0;
  // Interpretation options: area ratio 0.8, soil 19 kN/m3, water 9.81 kN/m3 below 10 m (under
  // the whole CPT, so u0 = 0), pa 100 kPa, no averaging.
  store.CPTAREARATIO[1] = 0.8;
  store.CPTSOILWEIGHT[1] = 19.0;
  store.CPTWATERWEIGHT[1] = 9.81;
  store.CPTWATERDEPTH[1] = 10.0;
  store.CPTATMPRESSURE[1] = 100.0;
  store.CPTAVERAGING[1] = 1;
  return p;
}

TEST(SectionLcpcWithCpt, BoredGroupOneByHand) {
  auto p = cpt_section(229, 1500.0);
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionNodeData& n = *work->nodes;
  const SectionResistance& r = *work->resistance;
  // The interpretation makes every node below the head a sand (Ic < 2.6); the LCPC tables then
  // give, for qc = 6 MPa (5 < qc <= 12) and category 1, alpha 100 and the limit 80 kPa, and for
  // group 1 kc 0.40. A constant qc has qca = qc.
  for (int k = 2; k <= 9; ++k) {
    ASSERT_LT(n.ic[k], 2.6) << k;
    EXPECT_DOUBLE_EQ(n.qc[k], 6.0);
    EXPECT_DOUBLE_EQ(n.qca[k], 6.0);
    EXPECT_EQ(n.shaft_params[k][3], 100.0);
    EXPECT_EQ(n.shaft_params[k][5], 80.0);
    EXPECT_EQ(n.base_params[k][4], 0.4);
  }
  // The head lies at the CPT's testing top, above its first point: qc = 0 there, fs = fb = 0.
  EXPECT_EQ(n.qc[1], 0.0);

  // fs = min(6000 / 100, 80) = 60 kPa below the head, 0 at it. Perimeter pi x 0.4 = 1.2566 m.
  const double perimeter = kPi * 0.4;
  const double area = kPi * 0.2 * 0.2;
  // Toe at 4 m: (0 + 60) / 2 x 0.5 + 7 x 60 x 0.5 = 15 + 210 = 225 kPa m.
  EXPECT_NEAR(r.Qs[9], 225.0 * perimeter, 1e-9);
  EXPECT_NEAR(r.Qs[2], 15.0 * perimeter, 1e-9);
  EXPECT_NEAR(r.Qs[5], (15.0 + 3.0 * 30.0) * perimeter, 1e-9);
  // fb = 0.40 x 6000 = 2400 kPa over the whole toe area: 0.12566 x 2400 = 301.59 kN.
  for (int k = 2; k <= 9; ++k) {
    EXPECT_NEAR(r.unit_base[k], 2400.0, 1e-9) << k;
    EXPECT_EQ(r.unit_base_annulus[k], 2400.0) << k;
    EXPECT_NEAR(r.Qb[k], area * 2400.0, 1e-9) << k;
  }
  EXPECT_EQ(r.Qb[1], 0.0);
  // Concrete below the water table: 14 x 0.12566 x 4 = 7.037 kN.
  EXPECT_NEAR(r.self_weight[9], 14.0 * area * 4.0, 1e-9);
}

TEST(SectionUwaCptWithCpt, ShaftFromQtAndIcAtTheNodesTensionIsFourFifths) {
  auto p = cpt_section(228, 1500.0);
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionNodeData& n = *work->nodes;
  const SectionResistance& r = *work->resistance;

  // Ic by hand at 2 m and 4 m (nodes 5 and 9 fall on CPT points 20 and 40). With u2 = 0,
  // qt = qc = 6 MPa; sigma_v = sigma'v = 19 z; qn = 6000 - 19 z; Fr = 100 x 30 / qn;
  // A = (log10 Fr + 1.22)^2, B = 0.05 x 19 z / 100 - 0.15. From n = 1: Qtn = (qn / 100)(100 / 19 z)^n,
  // Ic = sqrt((3.47 - log10 Qtn)^2 + A), n' = 0.38 Ic + B, n := (n + n') / 2, until |n' - n| / n < 0.01:
  //   z = 2 m: qn 5962, Fr 0.503187, n 0.530402 after 7 rounds, Qtn 99.6037, Ic 1.736536;
  //   z = 4 m: qn 5924, Fr 0.506415, n 0.601145 after 7 rounds, Qtn 69.8656, Ic 1.870222.
  EXPECT_NEAR(n.ic[5], 1.7365362619605555, 1e-9);
  EXPECT_NEAR(n.ic[9], 1.8702223103127427, 1e-9);
  // At 4 m: fs = 0.808 x 1.870222^1.6 x (6000 / 101)^0.8 = 0.808 x 2.722884 x 26.246047 = 57.7437 kPa;
  // fb = 0.11 x 6000 x 1.870222 = 1234.3467 kPa.
  EXPECT_NEAR(r.fs(9, 8), 57.74367702986546, 1e-9);
  EXPECT_NEAR(r.unit_base[9], 1234.34672480641, 1e-9);

  // fs at node k = 0.808 x Ic^1.6 x (1000 qt / 101)^0.8 with qt (MPa) and Ic the CPT's at the
  // node; fb = 0.11 x 1000 x averaged qt x Ic. With qc = 6 MPa and no pore pressure, qt = qc.
  double fs[10] = {};
  for (int k = 1; k <= 9; ++k) {
    if (k > 1) {
      ASSERT_GT(n.ic[k], 0.0) << k;
      EXPECT_DOUBLE_EQ(n.qt[k], 6.0) << k;
      EXPECT_DOUBLE_EQ(n.qt_average[k], 6.0) << k;
    }
    fs[k] = 0.808 * std::pow(n.ic[k], 1.6) * std::pow(6000.0 / 101.0, 0.8);
    if (k == 1) fs[k] = 0.0;  // above the first CPT point: qt = Ic = 0
    ASSERT_LT(fs[k], 500.0);  // under fs-max
    EXPECT_NEAR(r.fs(k, 8), fs[k], 1e-9 * fs[k] + 1e-12) << k;
  }
  const double perimeter = kPi * 0.4;
  const double area = kPi * 0.2 * 0.2;
  double sum = 0.0;
  for (int k = 1; k <= 8; ++k) sum += (fs[k] + fs[k + 1]) * 0.5 * 0.5;
  EXPECT_NEAR(r.Qs[9], sum * perimeter, 1e-9 * sum);
  for (int k = 2; k <= 9; ++k) {
    const double fb = 0.11 * 6000.0 * n.ic[k];
    EXPECT_NEAR(r.unit_base[k], fb, 1e-9 * fb) << k;
    EXPECT_NEAR(r.Qb[k], area * fb, 1e-9 * fb) << k;
  }
  EXPECT_NEAR(r.self_weight[9], 14.0 * area * 4.0, 1e-9);

  // In tension the shaft is 0.8 of compression at every node (nothing reaches fs-max); the
  // base does not change.
  auto tension = cpt_section(228, -1500.0);
  auto work_t = make_section_workspace();
  ASSERT_TRUE(run_section(*tension, 1, *work_t).ok());
  for (int k = 2; k <= 9; ++k) {
    EXPECT_NEAR(work_t->resistance->Qs[k], 0.8 * r.Qs[k], 1e-9 * r.Qs[k]) << k;
    EXPECT_EQ(work_t->resistance->Qb[k], r.Qb[k]) << k;
  }
}

// A workspace made with its input alone gets its arrays when its steps first run: the same
// tables as a workspace made whole, and the CPT working arrays only for a section that reads a
// CPT (a second run in it, here the other one, keeps them).
TEST(SectionInputOnlyWorkspace, TheStepsMakeWhatTheSectionNeeds) {
  auto with_cpt = cpt_section(229, 1500.0);
  auto without_cpt = cpt_section(229, 1500.0);
  without_cpt->CPTSTORE.SELECTEDCPT = 0;
  struct Case {
    const char* name;
    model::ProjectModel* project;
    bool reads_cpt;
  };
  auto reused = make_input_only_workspace();
  for (const Case& c : {Case{"no CPT", without_cpt.get(), false}, Case{"CPT", with_cpt.get(), true}}) {
    SCOPED_TRACE(c.name);
    model::ProjectModel& project = *c.project;
    auto whole = make_section_workspace();
    ASSERT_TRUE(run_section(project, 1, *whole).ok());
    auto bare = make_input_only_workspace();
    EXPECT_FALSE(bare->nodes || bare->resistance || bare->cpt);
    ASSERT_TRUE(run_section(project, 1, *bare).ok());
    ASSERT_TRUE(run_section(project, 1, *reused).ok());
    EXPECT_EQ(bare->cpt != nullptr, c.reads_cpt);
    EXPECT_EQ(reused->cpt != nullptr, c.reads_cpt);
    for (const SectionWorkspace* w : {bare.get(), reused.get()}) {
      ASSERT_TRUE(w->nodes && w->resistance);
      const SectionNodeData& n = *w->nodes;
      const SectionResistance& r = *w->resistance;
      for (auto column : {&SectionNodeData::z, &SectionNodeData::EFFSTRESS, &SectionNodeData::qc,
                          &SectionNodeData::ic, &SectionNodeData::tz_modulus})
        EXPECT_EQ(std::memcmp(&(n.*column), &(whole->nodes.get()->*column), sizeof(n.*column)), 0);
      EXPECT_EQ(n.heights, whole->nodes->heights);
      EXPECT_EQ(r.shaft, whole->resistance->shaft);
      for (auto column : {&SectionResistance::Qs, &SectionResistance::Qb, &SectionResistance::unit_base,
                          &SectionResistance::self_weight})
        EXPECT_EQ(std::memcmp(&(r.*column), &(whole->resistance.get()->*column), sizeof(r.*column)), 0);
    }
    EXPECT_EQ(bare->nodes->qc[5] > 0.0, c.reads_cpt);  // qc only from a CPT
  }
}

}  // namespace
}  // namespace capacity
