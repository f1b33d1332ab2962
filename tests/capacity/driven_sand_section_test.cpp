// A driven pile in ICP sand with a CPT selected for the analysis, through the whole sequence of
// one section: node data, self weight, shaft table, section properties, base and totals,
// checked against a calculation by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "capacity/section_run.h"
#include "model/project_model.h"
#include "section_case_support.h"

namespace capacity {
namespace {

using namespace section_test;

// A 0.4 m circular closed pile, lengths 2 to 8 m in 4 steps (nodes at 0, 2, 4, 6, 8 m); one
// ICP sand layer of 30 m, unit weight 20 kN/m3, water at the surface, so sigma'v = 10 z; the
// layer's own qc (1 MPa + 0.5 MPa/m) is replaced by the CPT's 10 MPa from 0.02 m down.
std::unique_ptr<model::ProjectModel> icp_sand_project() {
  auto p = circular_pile_project(0.4, 4, 8.0);
  p->ANALYSISOPTIONS.ICPROUGHNESS = 1e-5;
  p->PILEHEADLOAD.SETTLEMENTLOAD = 1500.0;  // compression
  model::MaterialSet& set = p->MATERIALSET[model::kDrivenSet];
  set.MODELNUMBER[1] = 124;
  for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[1][k] = 0.0;
  set.MATERIALPARAMS[1][1] = 20.0;
  set.MATERIALPARAMS[1][2] = 1000.0;
  set.MATERIALPARAMS[1][3] = 30.0;  // delta-f
  set.MATERIALPARAMS[1][8] = 500.0;

  select_uniform_cpt(*p, 1000, 0.02, 10.0, 50.0);
  return p;
}

// The ICP unit shaft resistance by hand, qc = 10000 kPa, R = 0.2 m, Rcla = 1e-5 m, tan 30 deg.
double icp_fs(double sigma_v, double h) {
  const double h_over_r = std::max(h / 0.2, 8.0);
  const double radial = 0.029 * 10000.0 * std::pow(sigma_v / 101.3, 0.13) * std::pow(h_over_r, -0.38);
  const double eta = 10000.0 / std::sqrt(101.3 * sigma_v);
  const double G = 10000.0 / (0.0203 + 0.00125 * eta - 1.216e-6 * eta * eta);
  return (radial + 4.0 * G * 1e-5 / 0.2) * std::tan(kPi / 6.0);
}

TEST(DrivenSandSection, IcpSandWithASelectedCptMatchesAHandCalculation) {
  auto p = icp_sand_project();
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionNodeData& n = *work->nodes;
  const SectionResistance& r = *work->resistance;

  // The nodes read the CPT, not the layer: qc 10 MPa below its first point, 0 at the surface.
  EXPECT_EQ(n.shaft_params[1][2], 0.0);
  for (int k = 2; k <= 5; ++k) {
    EXPECT_DOUBLE_EQ(n.shaft_params[k][2], 10000.0) << k;
    EXPECT_DOUBLE_EQ(n.base_params[k][2], 10000.0) << k;
    EXPECT_DOUBLE_EQ(n.EFFSTRESS[k], 10.0 * n.z[k]) << k;
  }

  // Longest pile (toe at 8 m), nodes at 0, 2, 4, 6, 8 m: h = 8, 6, 4, 2, 0; h/R = 40, 30, 20,
  // 10, 8 (raised). At 0 m sigma'v = 0: fs = 0.
  //  z = 2: sigma'v 20, eta = 10000/sqrt(2026) = 222.17, G = 42018.67, dilation 8.4037,
  //         sigma'rc = 290 (20/101.3)^0.13 30^-0.38 = 64.4906; fs = 72.8944 tan 30 = 42.0856
  //  z = 4: sigma'v 40, G = 53573.29, dilation 10.7147, sigma'rc 82.3275; fs = 53.7179
  //  z = 6: sigma'v 60, G = 62255.29, dilation 12.4511, sigma'rc 112.9350; fs = 72.3917
  //  z = 8: sigma'v 80, G = 69372.34, dilation 13.8745, sigma'rc 127.6134; fs = 81.6881
  const double fs[] = {0.0, icp_fs(20, 6), icp_fs(40, 4), icp_fs(60, 2), icp_fs(80, 0)};
  EXPECT_NEAR(fs[1], 42.0855778312162, 1e-9);
  EXPECT_NEAR(fs[4], 81.6880575236708, 1e-9);
  for (int j = 1; j <= 5; ++j) EXPECT_NEAR(r.fs(j, 4), fs[j - 1], 1e-9) << j;

  // Qs by the trapezoid rule, e = 8 x 0.5 / 4 = 1 m, perimeter 0.4 pi = 1.256637 m:
  // (0 + 2 x 42.0856 + 2 x 53.7179 + 2 x 72.3917 + 81.6881) x 1.256637 = 525.3728 kN.
  const double perimeter = 0.4 * kPi;
  const double qs_longest = (fs[0] + 2 * fs[1] + 2 * fs[2] + 2 * fs[3] + fs[4]) * 1.0 * perimeter;
  EXPECT_NEAR(qs_longest, 525.3728216213418, 1e-9);
  EXPECT_NEAR(r.Qs[5], qs_longest, 1e-9);
  // Toe at 4 m: h = 4, 2, 0 at 0, 2, 4 m (h/R 20, 10, 8):
  // (0 + 2 x 61.3771 + 73.5150) x 1.256637 = 246.6392 kN.
  const double qs_4m = (0.0 + 2 * icp_fs(20, 2) + icp_fs(40, 0)) * perimeter;
  EXPECT_NEAR(qs_4m, 246.63918009705935, 1e-9);
  EXPECT_NEAR(r.Qs[3], qs_4m, 1e-9);
  EXPECT_EQ(r.Qs[1], 0.0);

  // Base: L = log10(0.4 / 0.036) = 1.045757, (1 - 0.5 L) x 10000 = 4771.2125 kPa (no bound
  // below 0.9 m) on pi/4 x 0.4^2 = 0.125664 m2: 599.5683 kN at every toe below the surface.
  const double toe_area = kPi / 4.0 * 0.16;
  const double fb = (1.0 - 0.5 * std::log10(0.4 / 0.036)) * 10000.0;
  EXPECT_NEAR(toe_area * fb, 599.5682514795343, 1e-9);
  EXPECT_EQ(r.Qb[1], 0.0);
  for (int k = 2; k <= 5; ++k) {
    EXPECT_NEAR(r.unit_base[k], fb, 1e-9) << k;
    EXPECT_EQ(r.unit_base_annulus[k], 0.0) << k;
    EXPECT_NEAR(r.Qb[k], toe_area * fb, 1e-9) << k;
  }

  // Self weight: concrete 24 kN/m3 less 10 for water over the whole length:
  // 14 x 0.125664 x 8 = 14.0743 kN at 8 m, 7.0372 kN at 4 m.
  EXPECT_NEAR(r.self_weight[5], 14.074335088082275, 1e-9);
  EXPECT_NEAR(r.self_weight[3], 7.037167544041138, 1e-9);

  // Each node keeps the text of the longest pile.
  EXPECT_EQ(r.shaft_text[5].view().substr(0, 64),
            "ICP Sand for Driven Pile - Ultimate Shaft Resistance Calculation");
  EXPECT_NE(r.shaft_text[5].view().find("h/R ratio = 8.0000\r\n"), std::string_view::npos);
  EXPECT_NE(r.shaft_text[2].view().find("h/R ratio = 30.0000\r\n"), std::string_view::npos);
  EXPECT_NE(r.base_text[5].view().find("Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = 4771.2125\r "),
            std::string_view::npos);
}

// The same project in tension: 0.8 of the radial stress, the dilation unchanged.
TEST(DrivenSandSection, ATensionLoadLowersTheIcpShaftOnly) {
  auto p = icp_sand_project();
  auto compression = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *compression).ok());
  p->PILEHEADLOAD.SETTLEMENTLOAD = -1500.0;
  auto tension = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *tension).ok());
  // At 8 m on the longest pile: (0.8 x 127.6134 + 13.8745) tan 30 deg.
  const double sigma_rc = 0.029 * 10000.0 * std::pow(80 / 101.3, 0.13) * std::pow(8.0, -0.38);
  const double eta = 10000.0 / std::sqrt(101.3 * 80);
  const double dilation = 4.0 * 10000.0 / (0.0203 + 0.00125 * eta - 1.216e-6 * eta * eta) * 1e-5 / 0.2;
  EXPECT_NEAR(tension->resistance->fs(5, 4), (0.8 * sigma_rc + dilation) * std::tan(kPi / 6.0), 1e-9);
  for (int k = 2; k <= 5; ++k) {
    EXPECT_LT(tension->resistance->Qs[k], compression->resistance->Qs[k]) << k;
    EXPECT_EQ(tension->resistance->Qb[k], compression->resistance->Qb[k]) << k;
  }
}

}  // namespace
}  // namespace capacity
