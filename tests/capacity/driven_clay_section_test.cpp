// A driven pile in two clay layers through the whole per-section sequence, against a hand
// calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "capacity/section_run.h"
#include "model/project_model.h"
#include "section_case_support.h"

namespace capacity {
namespace {

using namespace section_test;

// A circular pile of 0.6 m, 10 lengths to 10 m (nodes 1 m apart, node k at k - 1 m), water at
// the surface. Both layers API common clay (102), unit weight 17:
//   layer 1, 0 to 4 m:  Su 30, alpha = 1.25 - 30/96 = 0.9375, fs = 28.125 kPa;
//   layer 2, 4 to 30 m: Su = 80 + 2 (z - 4) > 72, alpha 0.5, fs = 36 + z, fs-max 45 (from 9 m),
//                       fb-max 800.
std::unique_ptr<model::ProjectModel> two_clays() {
  auto p = circular_pile_project(0.6, 10, 10.0);
  model::MaterialSet& set = p->MATERIALSET[model::kDrivenSet];
  set.NUMMATERIALS = 2;
  set.MODELNUMBER[1] = 102;
  set.MODELNUMBER[2] = 102;
  for (int k = 1; k <= 8; ++k) {
    set.MATERIALPARAMS[1][k] = 0.0;
    set.MATERIALPARAMS[2][k] = 0.0;
  }
  set.MATERIALPARAMS[1][1] = 17.0;
  set.MATERIALPARAMS[1][2] = 30.0;
  set.MATERIALPARAMS[2][1] = 17.0;
  set.MATERIALPARAMS[2][2] = 80.0;
  set.MATERIALPARAMS[2][8] = 2.0;
  p->SOILLAYERTABLE.NUMLAYERS = 2;
  set_layer(*p, 1, 0.0, 4.0, 1, 3000.0, 900000.0);
  set_layer(*p, 2, 4.0, 30.0, 2, 45.0, 800.0);
  return p;
}

TEST(DrivenClaySection, ShaftBaseAndWeightMatchTheHandCalculation) {
  auto p = two_clays();
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionResistance& r = *work->resistance;

  const double perimeter = std::numbers::pi * 0.6;  // 1.88496 m
  const double area = std::numbers::pi * 0.09;      // 0.28274 m2
  // fs at the nodes 0..10 m: 28.125 down to 4 m (a boundary node takes the upper layer), then
  // 36 + z: 41, 42, 43, 44, 45, and 45 at 10 m (46 limited).
  // Qs(4 m) = 4 x 28.125 x perimeter = 112.5 perimeter.
  EXPECT_NEAR(r.Qs[5], 112.5 * perimeter, 1e-9);
  // Qs(10 m) = 112.5 + (28.125 + 41)/2 + (41 + 45)/2 x 4 + (45 + 45)/2
  //          = 112.5 + 34.5625 + 172 + 45 = 364.0625, times the perimeter.
  EXPECT_NEAR(r.Qs[11], 364.0625 * perimeter, 1e-9);
  // Qs(6 m) = 112.5 + 34.5625 + (41 + 42)/2 = 188.5625.
  EXPECT_NEAR(r.Qs[7], 188.5625 * perimeter, 1e-9);

  // Qb: 9 Su at the toe: 4 m 9 x 30 = 270; 8 m 9 x 88 = 792; 9 m 9 x 90 = 810 and 10 m
  // 9 x 92 = 828, both limited to 800.
  EXPECT_NEAR(r.Qb[5], 270.0 * area, 1e-9);
  EXPECT_NEAR(r.Qb[9], 792.0 * area, 1e-9);
  EXPECT_NEAR(r.Qb[10], 800.0 * area, 1e-9);
  EXPECT_NEAR(r.Qb[11], 800.0 * area, 1e-9);

  // W: concrete 24 less water 10 over the whole length: 14 x area x L.
  EXPECT_NEAR(r.self_weight[11], 14.0 * area * 10.0, 1e-9);
  EXPECT_NEAR(r.self_weight[5], 14.0 * area * 4.0, 1e-9);

  // The node at 10 m shows its calculation: fsc = 0.5 x 92 = 46 above fs-max 45.
  const std::string_view text = r.shaft_text[11].view();
  EXPECT_EQ(text.substr(0, 67), "API COMM Clay - Driven Pile - Ultimate Shaft Resistance Calculation");
  EXPECT_NE(text.find("Alpha * Su = 46.0000\r\n"), std::string_view::npos);
  EXPECT_NE(text.find("min(fsc,fs-max) = 45.0000\r "), std::string_view::npos);
  EXPECT_NE(r.base_text[5].view().find("Su (kPa) = 30.0000\r\n"), std::string_view::npos);
}

TEST(DrivenClaySection, TensionAndEnglishTextsLeaveTheForcesUnchanged) {
  auto p = two_clays();
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionResistance reference = *work->resistance;

  auto q = two_clays();
  q->PILEHEADLOAD.SETTLEMENTLOAD = -500.0;
  q->UNITCONSTANTS.TEXTUNITSYSTEM = 2;
  ASSERT_TRUE(run_section(*q, 1, *work).ok());
  const SectionResistance& r = *work->resistance;
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(r.Qs[k], reference.Qs[k]) << k;
    EXPECT_EQ(r.Qb[k], reference.Qb[k]) << k;
  }
  EXPECT_NE(r.shaft_text[11].view().find("Calculation Depth (ft) = 32.8084\r\n"), std::string_view::npos);
}

}  // namespace
}  // namespace capacity
