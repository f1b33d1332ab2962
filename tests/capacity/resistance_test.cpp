// Resistance over depth of one section, on synthetic node data and test point routines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "capacity/resistance.h"
#include "model/section_properties.h"

namespace capacity {
namespace {

constexpr std::int32_t kModelWithoutCase = 999;

// A section on the depth grid of N nodes below z0 over Lmax, every node of one model number.
struct ResistanceSection {
  std::unique_ptr<SectionInput> input = make_section_input();
  std::unique_ptr<SectionNodeData> nodes = make_section_node_data();
  std::unique_ptr<SectionResistance> out = make_section_resistance();

  ResistanceSection(int n, double lmax, double z0 = 0.0, std::int32_t model = kNullMaterial) {
    input->N = n;
    input->Lmax = lmax;
    input->z0 = z0;
    input->SECTIONTYPE = 1;
    input->d1 = 0.6;
    input->layer_count = 1;
    nodes->N = n;
    for (int k = 1; k <= n + 1; ++k) {
      nodes->z[k] = z0 + (k - 1) * lmax / n;
      nodes->MODELNUMBER[k] = model;
    }
    for (int i = 1; i <= n; ++i) {
      const double toe = z0 + i * lmax / n;
      for (int m = 1; m <= n + 1; ++m) nodes->h(m, i) = toe >= nodes->z[m] ? toe - nodes->z[m] : 0.0;
    }
  }
  double dz() const { return input->Lmax / input->N; }
};

// fs grows with depth and with the height above the toe; a text for every call.
void depth_and_height_shaft(const ShaftPointArgs& a, double& fs, CalcText* text) {
  fs = 10.0 + 2.0 * a.CALCDEPTH + 0.5 * a.HEIGHTABOVETOE;
  CalcTextBuilder t(text, a.TEXTUNITSYSTEM, "Test");
  t.depth(a.CALCDEPTH);
  t.number({"h (m) = ", "h (ft) = "}, a.HEIGHTABOVETOE, TextUnit::length);
  t.finish();
}

// fs from depth only, with a text only where the node lies one segment above the toe.
double g_dz = 0.0;
void one_segment_text_shaft(const ShaftPointArgs& a, double& fs, CalcText* text) {
  fs = 5.0 + a.CALCDEPTH;
  if (std::abs(a.HEIGHTABOVETOE - g_dz) > 1e-9) return;
  CalcTextBuilder t(text, a.TEXTUNITSYSTEM, "One segment");
  t.depth(a.CALCDEPTH);
  t.finish();
}

TEST(ShaftTable, HoldsEveryNodeForEveryToeNodeFastestAndTheDeepestToesText) {
  ResistanceSection s(4, 8.0);
  GETUNITFSULS(*s.input, *s.nodes, *s.out, depth_and_height_shaft);
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 5; ++j) {
      const double expected = 10.0 + 2.0 * s.nodes->z[j] + 0.5 * s.nodes->h(j, i);
      EXPECT_EQ(s.out->shaft[static_cast<std::size_t>((i - 1) * 5 + (j - 1))], expected) << j << "," << i;
    }
  }
  // Node 2 at 2 m under the deepest toe at 8 m: h = 6 m.
  EXPECT_NE(s.out->shaft_text[2].view().find("Calculation Depth (m) = 2.0000\r\nh (m) = 6.0000\r "),
            std::string_view::npos);
  // Nodes at or below the toe are evaluated too, with h = 0.
  EXPECT_NE(s.out->shaft_text[5].view().find("h (m) = 0.0000\r "), std::string_view::npos);
}

TEST(ShaftTable, ANodeKeepsTheLastTextComposedOverTheToePositions) {
  ResistanceSection s(5, 10.0);
  g_dz = s.dz();
  GETUNITFSULS(*s.input, *s.nodes, *s.out, one_segment_text_shaft);
  for (int j = 1; j <= 5; ++j)
    EXPECT_EQ(s.out->shaft_text[j].trimmed(),
              "One segment\r\r\n \r\r\nCalculation Depth (m) = " + std::to_string(2 * (j - 1)) + ".0000\r")
        << j;
  // The deepest node is never one segment above a toe.
  EXPECT_EQ(s.out->shaft_text[6].trimmed(), "No Results");
}

TEST(ShaftTable, ANumberWithoutCaseShowsNoResultsNeverAnotherNodesText) {
  ResistanceSection s(3, 3.0);
  s.nodes->MODELNUMBER[3] = kModelWithoutCase;
  s.nodes->MODELNUMBER[4] = kModelWithoutCase;
  GETUNITFSULS(*s.input, *s.nodes, *s.out);
  EXPECT_NE(s.out->shaft_text[2].view().find("Null material"), std::string_view::npos);
  EXPECT_EQ(s.out->shaft_text[3].trimmed(), "No Results");
  EXPECT_EQ(s.out->shaft_text[4].trimmed(), "No Results");
  // Entries beyond the grid are reset too.
  EXPECT_EQ(s.out->shaft_text[kMaxNodes].trimmed(), "No Results");
}

TEST(ShaftTable, ParallelAndSerialRunsAgreeBitForBit) {
  ResistanceSection a(500, 40.0, 1.5);
  ResistanceSection b(500, 40.0, 1.5);
  GETUNITFSULS(*a.input, *a.nodes, *a.out, depth_and_height_shaft, 1);
  GETUNITFSULS(*b.input, *b.nodes, *b.out, depth_and_height_shaft, 7);
  EXPECT_EQ(std::memcmp(a.out->shaft.data(), b.out->shaft.data(), a.out->shaft.size() * sizeof(double)), 0);
  for (int j = 1; j <= 501; ++j) EXPECT_TRUE(a.out->shaft_text[j] == b.out->shaft_text[j]) << j;
}

// A runner takes the table in parts, each once, and the table is the one of a serial run; a
// table one thread computes never reaches it.
TEST(ShaftTable, ARunnerTakesEveryColumnOnceInParts) {
  ResistanceSection serial(500, 40.0, 1.5);
  GETUNITFSULS(*serial.input, *serial.nodes, *serial.out, depth_and_height_shaft, 1);
  std::vector<int> runs;
  const PartRunner runner = [&](int count, const std::function<void(int)>& part) {
    runs.push_back(count);
    for (int i = count - 1; i >= 0; --i) part(i);  // in any order
  };
  ResistanceSection parted(500, 40.0, 1.5);
  GETUNITFSULS(*parted.input, *parted.nodes, *parted.out, depth_and_height_shaft, 3, 0, &runner);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_GT(runs[0], 3);
  EXPECT_EQ(std::memcmp(serial.out->shaft.data(), parted.out->shaft.data(), serial.out->shaft.size() * sizeof(double)),
            0);
  for (int j = 1; j <= 501; ++j) EXPECT_TRUE(serial.out->shaft_text[j] == parted.out->shaft_text[j]) << j;

  ResistanceSection alone(500, 40.0, 1.5);
  GETUNITFSULS(*alone.input, *alone.nodes, *alone.out, depth_and_height_shaft, 3, 1, &runner);
  EXPECT_EQ(runs.size(), 1u);
}

// A node whose case never reads the height above the toe gets its fs once for every toe
// position: the table is the one of a routine that runs at every position (a wrapper around the
// dispatch takes that road), over layers of cases that read the height and cases that do not.
TEST(ShaftTable, NodesComputedOnceEqualARunAtEveryToePosition) {
  auto build = [](ResistanceSection& s) {
    const std::int32_t models[] = {121, 124, 101, 125, 141};
    for (int k = 1; k <= s.input->N + 1; ++k) {
      s.nodes->MODELNUMBER[k] = models[(k - 1) * 5 / (s.input->N + 1)];
      s.nodes->EFFSTRESS[k] = 8.0 * s.nodes->z[k];
      s.nodes->CRITDEPTHSTRESS[k] = 6.0 * s.nodes->z[k];
      s.nodes->EQUIVRADIUS[k] = 0.3;
      s.nodes->FSMAX[k] = 1.0e6;
      const double params[] = {19.0, 5000.0 + 100.0 * k, 2.5, 3.0, 28.0, 0.8, 35.0, 0.5};
      for (int p = 1; p <= model::kMaterialParams; ++p) s.nodes->shaft_params[k][p] = params[p - 1];
    }
  };
  ResistanceSection once(60, 30.0, 1.0);
  ResistanceSection every(60, 30.0, 1.0);
  build(once);
  build(every);
  GETUNITFSULS(*once.input, *once.nodes, *once.out);
  GETUNITFSULS(*every.input, *every.nodes, *every.out, [](const ShaftPointArgs& a, double& fs, CalcText* text) {
    CALCULATEPOINTSKINFRICTIONULS(a, fs, text);
  });
  EXPECT_EQ(std::memcmp(once.out->shaft.data(), every.out->shaft.data(), once.out->shaft.size() * sizeof(double)), 0);
  for (int j = 1; j <= 61; ++j) EXPECT_TRUE(once.out->shaft_text[j] == every.out->shaft_text[j]) << j;
  // The ICP sand node's fs does change with the toe position.
  EXPECT_NE(once.out->shaft[table_index(60, 20, 30)], once.out->shaft[table_index(60, 20, 60)]);
}

// Base: fb = 100 z, annulus fb = 300 z (so the annulus force can exceed the plugged one).
void depth_base(const BasePointArgs& a, BasePointResult& r, CalcText* text) {
  r.UNITBASERES = 100.0 * a.CALCDEPTH;
  r.UNITBASERESANNULUS = 300.0 * a.CALCDEPTH;
  r.PLUGGEDBASEFORCE = -1.0;  // not read by anyone
  CalcTextBuilder t(text, a.TEXTUNITSYSTEM, "Base");
  t.depth(a.CALCDEPTH);
  t.finish();
}

TEST(BaseTable, ForcesAreAreaTimesUnitValueAndIcpSandRaisesOnlyThePluggedForce) {
  ResistanceSection s(4, 4.0);
  s.nodes->MODELNUMBER[3] = 124;
  const double gross = 0.2;
  const double net = 0.1;  // annulus force 300 z x 0.1 > plugged 100 z x 0.2
  GETUNITFBULS(*s.input, *s.nodes, gross, net, *s.out, depth_base);
  for (int k = 1; k <= 5; ++k) {
    const double z = s.nodes->z[k];
    EXPECT_DOUBLE_EQ(s.out->annulus_force[k], net * 300.0 * z);
    EXPECT_DOUBLE_EQ(s.out->plugged_force[k], k == 3 ? net * 300.0 * z : gross * 100.0 * z) << k;
    EXPECT_EQ(s.out->unit_base[k], 100.0 * z);
    EXPECT_EQ(s.out->unit_base_annulus[k], 300.0 * z);
    EXPECT_NE(s.out->base_text[k].view().find("Base"), std::string_view::npos);
  }
  EXPECT_EQ(s.out->base_text[6].trimmed(), "No Results");
}

TEST(BaseTable, ZoneMeansAverageTheWindowCutAtHeadAndDeepestNode) {
  struct Case {
    int above, below, node, first, last;
  };
  const Case cases[] = {
      {0, 0, 3, 3, 3},    // own force
      {0, 3, 1, 1, 4},    // toe at the head, zone below
      {2, 2, 2, 1, 4},    // cut at the head
      {2, 2, 10, 8, 11},  // cut at the deepest node
      {-3, -1, 5, 5, 5},  // negative distances: no node on that side
      {50, 50, 6, 1, 11}, // counts clamped to N
  };
  for (const Case& c : cases) {
    ResistanceSection s(10, 10.0);
    s.input->n_above = c.above;
    s.input->n_below = c.below;
    GETUNITFBULS(*s.input, *s.nodes, 1.0, 1.0, *s.out, depth_base);
    double plugged = 0.0;
    double annulus = 0.0;
    for (int m = c.first; m <= c.last; ++m) {
      plugged += s.out->plugged_force[m];
      annulus += s.out->annulus_force[m];
    }
    const int count = c.last - c.first + 1;
    EXPECT_DOUBLE_EQ(s.out->plugged_force_mean[c.node], plugged / count) << c.above << " " << c.below;
    EXPECT_DOUBLE_EQ(s.out->annulus_force_mean[c.node], annulus / count) << c.above << " " << c.below;
  }
}

TEST(BaseTable, AZoneMeanLiesWithinItsWindowsForces) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-50.0, 500.0);
  ResistanceSection s(60, 30.0);
  s.input->n_above = 4;
  s.input->n_below = 7;
  // Irregular forces through the unit values of a test routine reading P2.
  for (int k = 1; k <= 61; ++k) s.nodes->base_params[k][2] = value(random);
  GETUNITFBULS(*s.input, *s.nodes, 1.0, 1.0, *s.out, [](const BasePointArgs& a, BasePointResult& r, CalcText*) {
    r.UNITBASERES = a.MATERIALPARAMS[2];
  });
  for (int k = 1; k <= 61; ++k) {
    const int lo = std::max(k - 4, 1);
    const int hi = std::min(k + 7, 61);
    const auto [mn, mx] = std::minmax_element(&s.out->plugged_force[lo], &s.out->plugged_force[hi] + 1);
    EXPECT_GE(s.out->plugged_force_mean[k], *mn) << k;
    EXPECT_LE(s.out->plugged_force_mean[k], *mx) << k;
  }
}

TEST(BaseTable, NullMaterialGivesZeroAndANumberWithoutCaseKeepsTbc) {
  ResistanceSection s(2, 2.0);
  s.nodes->MODELNUMBER[2] = kModelWithoutCase;
  GETUNITFBULS(*s.input, *s.nodes, 0.3, 0.3, *s.out);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s.out->plugged_force[k], 0.0);
    EXPECT_EQ(s.out->annulus_force_mean[k], 0.0);
  }
  EXPECT_NE(s.out->base_text[1].view().find("Null material - Ultimate End Bearing"), std::string_view::npos);
  EXPECT_EQ(s.out->base_text[2].trimmed(), "TBC");
}

TEST(Totals, QsIsTheTrapezoidSumOfEachToesOwnColumn) {
  // A synthetic table whose column i is the constant i: Qs(i+1) = i x P x (i dz).
  ResistanceSection s(6, 12.0);
  s.out->N = 6;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 7; ++j) s.out->fs(j, i) = i;
  for (int k = 1; k <= 7; ++k) {
    s.out->plugged_force[k] = 10.0 * k;
    s.out->annulus_force[k] = 1.0 * k;
  }
  const double p = 2.0;
  GETTOTALULSFSFB(*s.input, p, *s.out);
  EXPECT_EQ(s.out->Qs[1], 0.0);
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(s.out->Qs[i + 1], i * p * i * s.dz()) << i;
  EXPECT_EQ(s.out->segment_force[1], 0.0);
  for (int m = 2; m <= 7; ++m) EXPECT_DOUBLE_EQ(s.out->segment_force[m], 6.0 * p * s.dz());
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(s.out->Qb[k], 10.0 * k);  // the toe node's plugged force
}

TEST(Totals, AnOpenPipeTakesTheAnnulusForceAndAddsItsInnerShaftToTheSegmentsOnly) {
  ResistanceSection s(4, 8.0);
  s.input->SECTIONTYPE = 5;
  s.input->d1 = 1.0;
  s.input->d2 = 0.9;
  s.input->CLOSEDFLAG = 0;
  s.input->shaft_reduction = 0.8;
  s.out->N = 4;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 5; ++j) s.out->fs(j, i) = 50.0;
  for (int k = 1; k <= 5; ++k) {
    s.out->plugged_force[k] = 100.0;
    s.out->annulus_force[k] = 7.0;
  }
  const double p = 3.141592653589793;
  GETTOTALULSFSFB(*s.input, p, *s.out);
  EXPECT_DOUBLE_EQ(s.out->Qs[5], 50.0 * p * 8.0);
  EXPECT_DOUBLE_EQ(s.out->segment_force[2], 50.0 * 2.0 * p * (1.0 + 0.8 * 0.9));
  EXPECT_EQ(s.out->Qb[3], 7.0);
}

TEST(Totals, QsNeverFallsWithLengthWhenFsIsPositiveAndFreeOfTheToe) {
  ResistanceSection s(100, 25.0, 2.0);
  GETUNITFSULS(*s.input, *s.nodes, *s.out, [](const ShaftPointArgs& a, double& fs, CalcText*) {
    fs = 5.0 + a.CALCDEPTH;
  });
  GETTOTALULSFSFB(*s.input, 1.5, *s.out);
  EXPECT_EQ(s.out->Qs[1], 0.0);
  for (int k = 2; k <= 101; ++k) EXPECT_GE(s.out->Qs[k], s.out->Qs[k - 1]) << k;
  // The trapezoid rule is exact on a linear profile: P (5 L + (z0 L + L^2 / 2)).
  EXPECT_NEAR(s.out->Qs[101], 1.5 * (5.0 * 25.0 + 2.0 * 25.0 + 25.0 * 25.0 / 2.0), 1e-9);
}

TEST(Totals, NullLayersAddNothing) {
  ResistanceSection s(20, 10.0);
  for (int k = 8; k <= 14; ++k) s.nodes->MODELNUMBER[k] = 127;  // any other number ...
  // ... through a routine that gives fs only outside the null layer.
  GETUNITFSULS(*s.input, *s.nodes, *s.out, [](const ShaftPointArgs& a, double& fs, CalcText* t) {
    if (a.MODELNUMBER == kNullMaterial) return null_material_shaft(a, fs, t);
    fs = 40.0;
  });
  GETTOTALULSFSFB(*s.input, 2.0, *s.out);
  // Segments wholly inside null layers (nodes 1..7 and 15..21) add nothing.
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(s.out->Qs[k], 0.0) << k;
  EXPECT_GT(s.out->Qs[15], 0.0);
  for (int k = 16; k <= 21; ++k) EXPECT_EQ(s.out->Qs[k], s.out->Qs[15]) << k;
}

TEST(SelfWeight, UnitWeightBySectionAndBuoyancyBelowTheWaterTableOnly) {
  struct Case {
    std::int32_t type;
    double d1, d2, d3, d4, unit_weight;
  };
  const Case cases[] = {{5, 0.9, 0.8, 0, 0, 78.5}, {4, 0.3, 0.3, 0.01, 0.015, 78.5}, {1, 0.6, 0, 0, 0, 24.0},
                        {2, 0.4, 0.5, 0, 0, 24.0}, {3, 0.5, 0, 0, 0, 24.0}, {6, 0.3, 1.0, 0.07, 0, 24.0}};
  for (const Case& c : cases) {
    ResistanceSection s(10, 20.0);
    s.input->SECTIONTYPE = c.type;
    s.input->d1 = c.d1;
    s.input->d2 = c.d2;
    s.input->d3 = c.d3;
    s.input->d4 = c.d4;
    s.input->zw = 6.0;
    double p = 0, ag = 0, an = 0, i2 = 0;
    model::PILESECTIONPROPERTIES(c.type, c.d1, c.d2, c.d3, c.d4, p, ag, an, i2);
    ASSERT_TRUE(CALCULATEPILESELFWEIGHT(*s.input, *s.out).ok());
    for (int k = 1; k <= 11; ++k) {
      const double e = (k - 1) * 2.0;
      const double expected = c.unit_weight * an * e - (e > 6.0 ? 10.0 * an * (e - 6.0) : 0.0);
      EXPECT_NEAR(s.out->self_weight[k], expected, 1e-12) << c.type << " node " << k;
      if (k > 1) {
        EXPECT_GT(s.out->self_weight[k], s.out->self_weight[k - 1]);
      }
    }
  }
}

TEST(SelfWeight, BuoyancyCountsThePileBelowTheWaterTableFromItsHeadDepth) {
  struct Case {
    double z0, zw;
    double dry;  // length of the pile above the water table, of 10 m
  };
  const Case cases[] = {{0.0, 4.0, 4.0}, {3.0, 4.0, 1.0}, {5.0, 4.0, 0.0}, {0.0, -2.0, 0.0}, {2.0, 20.0, 10.0}};
  for (const Case& c : cases) {
    ResistanceSection s(5, 10.0, c.z0);
    s.input->zw = c.zw;
    ASSERT_TRUE(CALCULATEPILESELFWEIGHT(*s.input, *s.out).ok());
    double p = 0, ag = 0, an = 0, i2 = 0;
    model::PILESECTIONPROPERTIES(1, 0.6, 0, 0, 0, p, ag, an, i2);
    EXPECT_NEAR(s.out->self_weight[6], 24.0 * an * 10.0 - 10.0 * an * (10.0 - c.dry), 1e-12) << c.z0 << " " << c.zw;
  }
}

TEST(SelfWeight, ASectionWithoutLayersIsRefused) {
  ResistanceSection s(5, 10.0);
  s.input->layer_count = 0;
  const Status st = CALCULATEPILESELFWEIGHT(*s.input, *s.out);
  EXPECT_EQ(st.code, StatusCode::layer_count);
  EXPECT_EQ(st.name, "NUMLAYERS");
}

TEST(Grid, RoutinesHandedAnUncheckedPileLengthCountWriteNothing) {
  for (int n : {0, -1, 501}) {
    ResistanceSection s(4, 8.0);
    s.input->N = n;
    s.out->shaft.front() = 11.0;
    s.out->shaft.back() = 12.0;
    s.out->Qs[1] = 13.0;
    s.out->plugged_force[501] = 14.0;
    GETUNITFSULS(*s.input, *s.nodes, *s.out, depth_and_height_shaft);
    GETUNITFBULS(*s.input, *s.nodes, 1.0, 1.0, *s.out, depth_base);
    GETTOTALULSFSFB(*s.input, 1.0, *s.out);
    EXPECT_EQ(CALCULATEPILESELFWEIGHT(*s.input, *s.out).code, StatusCode::pile_lengths);
    EXPECT_EQ(s.out->shaft.front(), 11.0) << n;
    EXPECT_EQ(s.out->shaft.back(), 12.0) << n;
    EXPECT_EQ(s.out->Qs[1], 13.0) << n;
    EXPECT_EQ(s.out->plugged_force[501], 14.0) << n;
  }
}

TEST(EquivalentDiameters, BySectionType) {
  const double pi = 3.141592653589793;
  struct Case {
    std::int32_t type;
    double d1, d2, d3, d4, perimeter, area;
  };
  // H: hw = 0.3 - 0.03 = 0.27 < d1 = 0.3, so s = 0.3 / 8; Ah = (0.01 + 0.075) 0.27 + 2 0.015 0.3.
  const double ah = (0.01 + 2 * 0.3 / 8) * 0.27 + 2 * 0.015 * 0.3;
  const Case cases[] = {
      {1, 0.6, 0, 0, 0, 0.6, 0.6},
      {5, 0.9, 0.8, 0, 0, 0.9, 0.9},
      {2, 0.4, 0.5, 0, 0, 0.9 * 2 / pi, std::sqrt(4 / pi * 0.2)},
      {3, 0.5, 0, 0, 0, 1.0547861751580991 * 0.5, std::sqrt(1.0547861751580991 * 0.25)},
      {4, 0.3, 0.3, 0.01, 0.015, 0.6 * 2 / pi, std::sqrt(4 / pi * ah)},
      {6, 0.3, 1.2, 0.07, 0, 1.2 / pi, std::sqrt(4 / pi * 0.07)},
      {7, 0.3, 1.2, 0.07, 0, 0, 0},
      {0, 0.3, 1.2, 0.07, 0, 0, 0},
  };
  for (const Case& c : cases) {
    double p = -1, a = -1;
    GETPILESECTIONEQUIVALENTDIAMETER(c.type, c.d1, c.d2, c.d3, c.d4, p, a);
    EXPECT_NEAR(p, c.perimeter, 1e-15) << c.type;
    EXPECT_NEAR(a, c.area, 1e-15) << c.type;
  }
}

TEST(ZoneNodes, TruncatesAndSaturates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double distance;
    std::int32_t n;
    double lmax;
    std::int32_t expected;
  };
  const Case cases[] = {{1.0, 100, 20.0, 5},  {1.19, 100, 20.0, 5}, {-1.0, 100, 20.0, 0},
                        {nan, 100, 20.0, 0},  {1e300, 500, 1e-300, 500}, {30.0, 100, 20.0, 100}};
  for (const Case& c : cases) EXPECT_EQ(zone_nodes(c.distance, c.n, c.lmax), c.expected) << c.distance;
}

}  // namespace
}  // namespace capacity
