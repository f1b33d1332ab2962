// Bored-pile sections run end to end through the section sequence: node data, shaft table, base,
// totals and self weight, checked against hand calculations.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/section_run.h"
#include "model/project_model.h"
#include "section_case_support.h"

namespace capacity {
namespace {

using namespace section_test;

// A bored pile of one circular section, diameter 1 m (perimeter pi, area pi/4), N lengths to
// Lmax, SI texts, a compression load; no layers yet.
std::unique_ptr<model::ProjectModel> bored_project(int n, double lmax, double zw) {
  auto p = circular_pile_project(1.0, n, lmax, zw);
  p->ANALYSISOPTIONS.SELECTEDPILETYPE = model::kBoredPile;
  p->UNITCONSTANTS.TEXTUNITSYSTEM = 1;
  p->SOILLAYERTABLE.NUMLAYERS = 0;
  p->MATERIALSET[model::kBoredSet].NUMMATERIALS = 0;
  return p;
}

// A material of the bored set; returns its index.
int add_material(model::ProjectModel& p, std::int32_t model_number, const double (&params)[8]) {
  model::MaterialSet& set = p.MATERIALSET[model::kBoredSet];
  const int m = ++set.NUMMATERIALS;
  set.MODELNUMBER[m] = model_number;
  for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[m][k] = params[k - 1];
  return m;
}

struct ExpectedTotals {
  double Qs, Qb, W;
};

void expect_totals(const SectionWorkspace& work, const std::vector<ExpectedTotals>& expected) {
  EXPECT_DOUBLE_EQ(work.properties.perimeter, kPi);
  EXPECT_DOUBLE_EQ(work.properties.gross_area, kPi / 4.0);
  const SectionResistance& r = *work.resistance;
  for (std::size_t k = 1; k <= expected.size(); ++k) {
    const ExpectedTotals& e = expected[k - 1];
    const int node = static_cast<int>(k);
    EXPECT_NEAR(r.Qs[node], e.Qs, 1e-6 * (1.0 + e.Qs)) << "node " << k;
    EXPECT_NEAR(r.Qb[node], e.Qb, 1e-6 * (1.0 + e.Qb)) << "node " << k;
    EXPECT_NEAR(r.self_weight[node], e.W, 1e-6 * (1.0 + e.W)) << "node " << k;
  }
}

bool contains(const CalcText& text, std::string_view piece) {
  return text.view().find(piece) != std::string_view::npos;
}

TEST(BoredSection, FhwaClay) {
  // Clay 20 m thick, su = 100 + 25 d kPa; fs-max 110, fb-max 2000; water 2 m down. Four
  // lengths to 8 m: nodes at 0, 2, 4, 6, 8 m with su 100, 150, 200, 250, 300.
  auto p = bored_project(4, 8.0, 2.0);
  add_layer(*p, 0.0, 20.0, add_material(*p, 201, {18.0, 100.0, 0, 0, 0, 0, 0, 25.0}), 110.0, 2000.0);
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());

  // Shaft, x = su / 101.3:
  //   su 100, x 0.987: alpha 0.55, fs 55
  //   su 150, x 1.481: alpha 0.55, fs 82.5
  //   su 200, x 1.974: alpha 0.7 - 0.1 x 200 / 101.3 = 0.502567, fs 100.51333
  //   su 250, x 2.468: alpha 0.453208, fsc 113.302 > 110: fs 110
  //   su 300, x 2.962: alpha 0.403850, fsc 121.155 > 110: fs 110
  // Qs with half segments of 1 m, perimeter pi:
  //   Qs2 = (55 + 82.5) pi = 137.5 pi
  //   Qs3 = Qs2 + (82.5 + 100.51333) pi = 320.51333 pi
  //   Qs4 = Qs3 + (100.51333 + 110) pi = 531.02666 pi
  //   Qs5 = Qs4 + (110 + 110) pi = 751.02666 pi
  // Base, Nc = 6 + 1.2 z, at most 9: 6, 8.4, 9, 9, 9; fbc = 600, 1260, 1800, 2250, 2700, of
  // which fb-max 2000 keeps 600, 1260, 1800, 2000, 2000; Qb = pi/4 fb.
  // W = pi/4 (24 E - 10 (E - 2) below the water): 0, 48, 76, 104, 132 times pi/4.
  const double a = kPi / 4.0;
  expect_totals(*work, {{0.0, 600.0 * a, 0.0},
                        {137.5 * kPi, 1260.0 * a, 48.0 * a},
                        {320.5133267522211 * kPi, 1800.0 * a, 76.0 * a},
                        {531.0266535044423 * kPi, 2000.0 * a, 104.0 * a},
                        {751.0266535044423 * kPi, 2000.0 * a, 132.0 * a}});
  EXPECT_TRUE(contains(work->resistance->shaft_text[4], "Undrained Shear Strength (kPa) = 250.0000\r\n"));
  EXPECT_TRUE(contains(work->resistance->base_text[2], "Nc = 8.4000\r\n"));
}

TEST(BoredSection, FhwaSandSixtyMetresLongNeverLosesShaftResistance) {
  // Sand 80 m thick, 20 kN/m3, phi' 35; water at the surface, so sigma'v = 10 z. Six lengths to
  // 60 m: nodes at 0, 10, ..., 60 m.
  auto p = bored_project(6, 60.0, 0.0);
  add_layer(*p, 0.0, 80.0, add_material(*p, 221, {20.0, 35.0, 0, 0, 0, 0, 0, 0}), 3000.0, 900000.0);
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());

  // beta = 1.5 - 0.245 sqrt(z), not below 0; fs = beta x 10 z (all below the 200 kPa cap):
  //   z  0: beta 1.5,                          fs 0
  //   z 10: 1.5 - 0.245 x 3.162278 = 0.725242, fs 72.524197
  //   z 20: 1.5 - 0.245 x 4.472136 = 0.404327, fs 80.865338
  //   z 30: 1.5 - 0.245 x 5.477226 = 0.158080, fs 47.423920
  //   z 40, 50, 60: 1.5 - 0.245 x 6.32 (7.07, 7.75) < 0, beta 0, fs 0
  // Qs with half segments of 5 m, perimeter pi:
  //   Qs2 = (0 + 72.524197) x 5 pi = 362.620987 pi
  //   Qs3 = Qs2 + (72.524197 + 80.865338) x 5 pi = 1129.568664 pi
  //   Qs4 = Qs3 + (80.865338 + 47.423920) x 5 pi = 1771.014956 pi
  //   Qs5 = Qs4 + (47.423920 + 0) x 5 pi = 2008.134558 pi, and so on to 60 m.
  // (Without the floor fs would be -19.8, -116.2 and -238.7 kPa at 40, 50 and 60 m and Qs
  // would fall.) Base: phi' 35 gives 1530 kPa at every toe. W = 14 x pi/4 x E.
  const double a = kPi / 4.0;
  const double qs5 = 2008.134557645982 * kPi;
  expect_totals(*work, {{0.0, 1530.0 * a, 0.0},
                        {362.6209866293735 * kPi, 1530.0 * a, 140.0 * a},
                        {1129.56866428385 * kPi, 1530.0 * a, 280.0 * a},
                        {1771.0149564774676 * kPi, 1530.0 * a, 420.0 * a},
                        {qs5, 1530.0 * a, 560.0 * a},
                        {qs5, 1530.0 * a, 700.0 * a},
                        {qs5, 1530.0 * a, 840.0 * a}});
  EXPECT_TRUE(contains(work->resistance->shaft_text[7], "\r\nBeta = 0.0000\r\n"));

  // Finely: every fs of the longest pile at least 0, Qs never falling with length.
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 480;
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionResistance& r = *work->resistance;
  for (int k = 1; k <= 481; ++k) ASSERT_GE(r.fs(k, 480), 0.0) << k;
  for (int k = 2; k <= 481; ++k) ASSERT_GE(r.Qs[k], r.Qs[k - 1]) << k;
  EXPECT_GT(r.Qs[481], 0.0);
}

TEST(BoredSection, RockSocketBelowANullLayer) {
  // 5 m of null material over rock (Rowe and Armitage): UCS 10000 + 1000 d kPa, Alpha 0.45,
  // Beta 0.5, Ncr 2.5; the rock's fb-max 30000. Water 5 m down. Five lengths to 10 m: nodes at
  // 0, 2, 4 m in the null layer, 6, 8, 10 m in the rock (d = 1, 3, 5).
  auto p = bored_project(5, 10.0, 5.0);
  add_layer(*p, 0.0, 5.0, add_material(*p, 100, {0, 0, 0, 0, 0, 0, 0, 0}), 3000.0, 900000.0);
  add_layer(*p, 5.0, 20.0, add_material(*p, 241, {22.0, 10000.0, 0.45, 0.5, 2.5, 0, 0, 1000.0}), 3000.0, 30000.0);
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());

  // Shaft: 0 in the null layer; in the rock 450 sqrt(UCS / 1000):
  //   UCS 11000: 450 x 3.316625 = 1492.481156
  //   UCS 13000: 450 x 3.605551 = 1622.498074
  //   UCS 15000: 450 x 3.872983 = 1742.842506
  // Qs with half segments of 1 m: 0, 0, 0; Qs4 = 1492.481156 pi;
  //   Qs5 = Qs4 + (1492.481156 + 1622.498074) pi = 4607.460385 pi;
  //   Qs6 = Qs5 + (1622.498074 + 1742.842506) pi = 7972.800965 pi.
  // Base: 0 in the null layer; 2.5 x 11000 = 27500, then 32500 and 37500 cut to 30000.
  // W = pi/4 (24 E - 10 (E - 5) below the water): 0, 48, 96, 134, 162, 190 times pi/4.
  const double a = kPi / 4.0;
  expect_totals(*work, {{0.0, 0.0, 0.0},
                        {0.0, 0.0, 48.0 * a},
                        {0.0, 0.0, 96.0 * a},
                        {1492.48115565993 * kPi, 27500.0 * a, 134.0 * a},
                        {4607.460385278655 * kPi, 30000.0 * a, 162.0 * a},
                        {7972.800965030788 * kPi, 30000.0 * a, 190.0 * a}});
  const SectionResistance& r = *work->resistance;
  EXPECT_TRUE(contains(r.shaft_text[2], "Null material - Ultimate Shaft Resistance Calculation"));
  // The null layer above the water adds no stress: at 6 m, 1 m x 22 - 10 x 1 = 12 kPa.
  EXPECT_TRUE(contains(r.shaft_text[4], "Effective Vertical Stress (kPa) = 12.0000\r\nUCS (kPa) = 11000.0000\r\n"));
  EXPECT_TRUE(contains(r.base_text[5], "Rowe and Armitage (1987) rock - Ultimate End Bearing Resistance (Bored Pile)"));
  EXPECT_EQ(r.unit_base_annulus[6], 30000.0);
}

}  // namespace
}  // namespace capacity
