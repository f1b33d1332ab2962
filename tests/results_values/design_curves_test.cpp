// The design capacity curves of a pile section and the capacity axis of the design charts. The
// expected curve values are worked out by hand from round stored values and factors (written
// beside each table); the bit-for-bit agreement with the results page's items is checked on
// awkward values, where any difference in the order of the arithmetic would show.

#include "results_values/design_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "model/project_model.h"
#include "results_values/capacity_values.h"

namespace {

using results_values::CALCULATEFUNDARADESIGNPLOTDATA;
using results_values::CALCULATEFUNDARADESIGNPLOTDATAPIPESECTION;
using results_values::CALCULATEUSERXSCALE;
using results_values::CurveFamily;
using results_values::Ticks;

constexpr int kSection = 2;
constexpr float kUntouched = -12345.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Section 2 to 10 m in two steps. At the toe (node 3): Qs 1000, Qb 500, Qbu 200; eta 0.5, so
// the unplugged shaft term is 1500. At the head (node 1): Qs 0, Qb 100, Qbu 40.
// Factors: SHAFTFACTOR1 2, BASEFACTOR1 4, TOTALFACTOR1 2.5, TENSIONFACTOR1 5, SHAFTFACTOR2 1.25,
// BASEFACTOR2 8, TOTALFACTOR2 10, TENSIONFACTOR2 20, MODELFACTOR 2.
std::unique_ptr<model::ProjectModel> round_project(int standard) {
  auto m = model::make_project_model();
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 2;
  m->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 10.0;
  m->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.5;
  model::DesignFactors& d = m->DESIGNFACTORS;
  d.STANDARD = standard;
  d.SHAFTFACTOR1 = 2.0;
  d.BASEFACTOR1 = 4.0;
  d.TOTALFACTOR1 = 2.5;
  d.TENSIONFACTOR1 = 5.0;
  d.SHAFTFACTOR2 = 1.25;
  d.BASEFACTOR2 = 8.0;
  d.TOTALFACTOR2 = 10.0;
  d.TENSIONFACTOR2 = 20.0;
  d.MODELFACTOR = 2.0;
  model::AxialCapacityResults& a = m->AXIALCAPACITYRESULTS;
  for (int s = 1; s <= model::kMaxSections; ++s) {
    // Other sections hold other values, so reading the wrong one shows.
    a.shaft_capacity[s].fill(9000.0 + s);
    a.base_capacity_plugged[s].fill(9100.0 + s);
    a.base_capacity_unplugged[s].fill(9200.0 + s);
  }
  const double qs[] = {0.0, 400.0, 1000.0}, qb[] = {100.0, 300.0, 500.0}, qbu[] = {40.0, 120.0, 200.0};
  for (int node = 1; node <= 3; ++node) {
    a.shaft_capacity[kSection][node] = qs[node - 1];
    a.base_capacity_plugged[kSection][node] = qb[node - 1];
    a.base_capacity_unplugged[kSection][node] = qbu[node - 1];
  }
  m->PILESECTIONTABLE.NUMSECTIONS = 3;
  return m;
}

struct Curve {
  std::vector<float> capacity, depth;
};

Curve single_curve(const model::ProjectModel& m, int curve, int plugged) {
  Curve c{std::vector<float>(3, kUntouched), std::vector<float>(3, kUntouched)};
  CALCULATEFUNDARADESIGNPLOTDATA(m, c.capacity, c.depth, 2, kSection, curve, plugged);
  return c;
}
Curve pipe_curve(const model::ProjectModel& m, int curve) {
  Curve c{std::vector<float>(3, kUntouched), std::vector<float>(3, kUntouched)};
  CALCULATEFUNDARADESIGNPLOTDATAPIPESECTION(m, c.capacity, c.depth, 2, kSection, curve);
  return c;
}

// The toe values (node 3) of every curve, closed-ended (S 1000, B 500) and unplugged
// (S 1500, B 200).
struct StandardCurves {
  int standard;
  std::vector<float> closed, unplugged;
};
const StandardCurves kToeValues[] = {
    // Working load: S, B, S + B, (S + B) / 2.5, S / 2 + B / 4, the smaller, S, S / 5.
    {1, {1000, 500, 1500, 600, 625, 600, 1000, 200}, {1500, 200, 1700, 680, 800, 680, 1500, 300}},
    // AASHTO: S, B, S + B, 2 S, 4 B, 4 B + 2 S, S, 5 S.
    {2, {1000, 500, 1500, 2000, 2000, 4000, 1000, 5000}, {1500, 200, 1700, 3000, 800, 3800, 1500, 7500}},
    // Eurocode 7 UK: over gamma_Rd 2; DA1-C1 S / 4 + B / 8, DA1-C2 S / 2.5 + B / 16, the smaller,
    // Rtd1 S / 10 and Rtd2 S / 40 (the DA1-C2 tensile factor 20, not the total factor 10).
    {3, {500, 250, 750, 312.5, 431.25, 312.5, 500, 100, 25},
     {750, 100, 850, 400, 612.5, 400, 750, 150, 37.5}},
    // Eurocode 7 others: S / 4, B / 8, their sum, S / 10.
    {4, {500, 250, 750, 250, 62.5, 312.5, 500, 100}, {750, 100, 850, 375, 25, 400, 750, 150}},
    // AS 2159: phi_gc 2 reduces both terms (BASEFACTOR1 is not read): 2 S, 2 B, 2 B + 2 S, 5 S.
    {5, {1000, 500, 1500, 2000, 1000, 3000, 1000, 5000}, {1500, 200, 1700, 3000, 400, 3400, 1500, 7500}},
    {6, {500, 250, 750, 250, 62.5, 312.5, 500, 100}, {750, 100, 850, 375, 25, 400, 750, 150}},
    {7, {500, 250, 750, 250, 62.5, 312.5, 500, 100}, {750, 100, 850, 375, 25, 400, 750, 150}},
};

TEST(DesignCurves, ToeValuesOfEveryStandardInEachState) {
  for (const StandardCurves& want : kToeValues) {
    SCOPED_TRACE(want.standard);
    const auto m = round_project(want.standard);
    const int n = static_cast<int>(want.closed.size());
    ASSERT_EQ(results_values::design_curve_count(want.standard), n);
    for (int j = 1; j <= n; ++j) {
      SCOPED_TRACE(j);
      const float closed = want.closed[static_cast<std::size_t>(j - 1)];
      const float open = want.unplugged[static_cast<std::size_t>(j - 1)];
      EXPECT_FLOAT_EQ(single_curve(*m, j, 1).capacity[2], closed);
      EXPECT_FLOAT_EQ(single_curve(*m, j, 0).capacity[2], open);
      // Any flag other than 1 is the unplugged state.
      EXPECT_FLOAT_EQ(single_curve(*m, j, 2).capacity[2], open);
      EXPECT_FLOAT_EQ(pipe_curve(*m, j).capacity[2], closed);
      EXPECT_FLOAT_EQ(pipe_curve(*m, n + j).capacity[2], open);
    }
  }
}

TEST(DesignCurves, DepthsRunFromTheHeadAndTheLowerDesignResistanceSwitches) {
  const auto m = round_project(1);
  const Curve qs = single_curve(*m, 1, 1);
  EXPECT_EQ(qs.depth, (std::vector<float>{0.0f, 5.0f, 10.0f}));
  EXPECT_EQ(qs.capacity, (std::vector<float>{0.0f, 400.0f, 1000.0f}));
  // Qa at the head (S 0, B 100) and half-way (S 400, B 300) is Qa2 (25 below 40, 275 below
  // 280); at the toe Qa1 (600 below 625).
  EXPECT_EQ(single_curve(*m, 6, 1).capacity, (std::vector<float>{25.0f, 275.0f, 600.0f}));

  // Eurocode 7 UK, head: DA1-C1 100 / 8 = 12.5, DA1-C2 100 / 16 = 6.25.
  m->DESIGNFACTORS.STANDARD = 3;
  EXPECT_FLOAT_EQ(single_curve(*m, 6, 1).capacity[0], 6.25f);
  EXPECT_FLOAT_EQ(single_curve(*m, 6, 1).capacity[2], 312.5f);

  // 100 steps over 25 m: 101 depths of 0.25 m steps.
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  m->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 25.0;
  std::vector<float> cap(101), depth(101);
  CALCULATEFUNDARADESIGNPLOTDATA(*m, cap, depth, 100, kSection, 1, 1);
  for (int k = 0; k <= 100; ++k) EXPECT_EQ(depth[static_cast<std::size_t>(k)], 0.25f * static_cast<float>(k));
}

TEST(DesignCurves, FactorsReadByEachStandard) {
  // Changing one factor field changes exactly the curves listed (1-based); the rest stay.
  struct Case {
    int standard;
    double model::DesignFactors::*field;
    std::vector<int> changed;
  };
  using D = model::DesignFactors;
  const Case cases[] = {
      {1, &D::TOTALFACTOR1, {4, 6}},
      {1, &D::TENSIONFACTOR1, {8}},
      {2, &D::BASEFACTOR1, {5, 6}},
      // AS 2159: phi_gc reduces shaft and base; BASEFACTOR1 is never read.
      {5, &D::SHAFTFACTOR1, {4, 5, 6}},
      {5, &D::BASEFACTOR1, {}},
      {5, &D::TENSIONFACTOR1, {8}},
      // Eurocode 7 UK: the DA1-C2 total factor is not read; Rtd2 takes the DA1-C2 tensile one.
      {3, &D::TOTALFACTOR2, {}},
      {3, &D::TENSIONFACTOR2, {9}},
      {3, &D::BASEFACTOR2, {5}},
      {4, &D::SHAFTFACTOR2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    const auto m = round_project(c.standard);
    const int n = results_values::design_curve_count(c.standard);
    std::vector<Curve> before;
    for (int j = 1; j <= 2 * n; ++j) before.push_back(pipe_curve(*m, j));
    m->DESIGNFACTORS.*(c.field) *= 3.0;
    for (int j = 1; j <= 2 * n; ++j) {
      const int curve = j > n ? j - n : j;
      const bool listed = std::find(c.changed.begin(), c.changed.end(), curve) != c.changed.end();
      EXPECT_EQ(pipe_curve(*m, j).capacity[2] != before[static_cast<std::size_t>(j - 1)].capacity[2],
                listed)
          << "curve " << j;
    }
  }
}

// Awkward values: stored doubles that are not single-precision numbers, eta 0.3.
std::unique_ptr<model::ProjectModel> awkward_project(int standard) {
  auto m = round_project(standard);
  m->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.3;
  m->DESIGNFACTORS.SHAFTFACTOR1 = 1.37;
  m->DESIGNFACTORS.BASEFACTOR1 = 1.61;
  m->DESIGNFACTORS.TOTALFACTOR1 = 2.9;
  m->DESIGNFACTORS.TENSIONFACTOR1 = 0.73;
  m->DESIGNFACTORS.MODELFACTOR = 1.4;
  model::AxialCapacityResults& a = m->AXIALCAPACITYRESULTS;
  const double qs[] = {0.1, 1013.93, 2077.93}, qb[] = {850.25, 3983.35, 100.3}, qbu[] = {310.5, 1900.6, 60.7};
  for (int node = 1; node <= 3; ++node) {
    a.shaft_capacity[kSection][node] = qs[node - 1];
    a.base_capacity_plugged[kSection][node] = qb[node - 1];
    a.base_capacity_unplugged[kSection][node] = qbu[node - 1];
  }
  return m;
}

void expect_same_bits(const std::vector<float>& a, const std::vector<float>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i])) << i;
}

TEST(DesignCurves, EqualTheResultsPageItemsAndThePipeNumberingBitForBit) {
  for (int standard = 1; standard <= 7; ++standard) {
    SCOPED_TRACE(standard);
    const auto m = awkward_project(standard);
    const int n = results_values::design_curve_count(standard);
    for (int j = 1; j <= n; ++j) {
      for (int flag : {1, 0}) {
        Curve item{std::vector<float>(3), std::vector<float>(3)};
        results_values::CALCULATEFUNDARAPLOTDATA(*m, item.capacity, item.depth, 2, kSection, j + 2, flag);
        const Curve curve = single_curve(*m, j, flag);
        expect_same_bits(curve.capacity, item.capacity);
        expect_same_bits(curve.depth, item.depth);
        expect_same_bits(pipe_curve(*m, flag == 1 ? j : n + j).capacity, curve.capacity);
      }
    }
  }
}

TEST(DesignCurves, FamiliesFollowTheSectionsPipeEnd) {
  const auto m = awkward_project(3);
  model::PileSectionTable& t = m->PILESECTIONTABLE;
  const int curves[] = {9, 1, 4};
  auto column = [&](CurveFamily family, int c) {
    const auto set = results_values::design_curves(*m, kSection, family, curves);
    EXPECT_EQ(set.points, 3);
    EXPECT_EQ(set.curves, (std::vector<int>{9, 1, 4}));
    const auto v = set.capacity_column(c);
    return std::vector<float>(v.begin(), v.end());
  };
  // A closed-ended pipe is drawn as any solid section; an open-ended pipe in the unplugged state.
  t.SECTIONTYPE[kSection] = model::kSectionPipe;
  t.PIPEEND[kSection] = 1;
  expect_same_bits(column(CurveFamily::single, 0), single_curve(*m, 9, 1).capacity);
  t.PIPEEND[kSection] = model::kPipeOpen;
  expect_same_bits(column(CurveFamily::single, 2), single_curve(*m, 4, 0).capacity);
  // The open-pipe family numbers 1 .. 18: curve 9 is Rtd2 plugged, and its depths follow.
  expect_same_bits(column(CurveFamily::open_pipe, 0), single_curve(*m, 9, 1).capacity);
  const auto set = results_values::design_curves(*m, kSection, CurveFamily::open_pipe, curves);
  const auto depth = set.depth_column(1);
  EXPECT_EQ(std::vector<float>(depth.begin(), depth.end()), (std::vector<float>{0.0f, 5.0f, 10.0f}));
  EXPECT_EQ(results_values::design_curve_rows(3, CurveFamily::open_pipe), 18);
  EXPECT_EQ(results_values::design_curve_rows(5, CurveFamily::single), 8);
  EXPECT_EQ(results_values::design_curve_rows(8, CurveFamily::open_pipe), 0);
}

TEST(DesignCurves, OutOfRangeCallsWriteNothing) {
  struct Case {
    const char* what;
    int standard, n, section, curve;
    std::size_t size;
    bool pipe;
  };
  const Case cases[] = {
      {"standard 2147483647", 2147483647, 2, kSection, 1, 3, false},
      {"standard 8", 8, 2, kSection, 1, 3, true},
      {"curve 0", 1, 2, kSection, 0, 3, false},
      {"curve 9 of 8", 1, 2, kSection, 9, 3, false},
      {"curve 10 of 9", 3, 2, kSection, 10, 3, false},
      {"open-pipe curve 17 of 16", 2, 2, kSection, 17, 3, true},
      {"open-pipe curve 19 of 18", 3, 2, kSection, 19, 3, true},
      {"negative N", 1, -1, kSection, 1, 3, false},
      {"N above 500", 1, 501, kSection, 1, 600, false},
      {"section 0", 1, 2, 0, 1, 3, true},
      {"section 11", 1, 2, 11, 1, 3, false},
      {"arrays shorter than N + 1", 1, 2, kSection, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto m = round_project(c.standard);
    std::vector<float> cap(c.size, kUntouched), depth(c.size, kUntouched);
    if (c.pipe) {
      CALCULATEFUNDARADESIGNPLOTDATAPIPESECTION(*m, cap, depth, c.n, c.section, c.curve);
    } else {
      CALCULATEFUNDARADESIGNPLOTDATA(*m, cap, depth, c.n, c.section, c.curve, 1);
    }
    for (std::size_t i = 0; i < c.size; ++i) {
      EXPECT_EQ(cap[i], kUntouched);
      EXPECT_EQ(depth[i], kUntouched);
    }
  }
}

TEST(DesignCurves, DegenerateSeries) {
  const auto m = round_project(1);
  // No length step: one point, the head's, at depth 0 (never 0 / 0).
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 0;
  std::vector<float> cap(1, kUntouched), depth(1, kUntouched);
  CALCULATEFUNDARADESIGNPLOTDATA(*m, cap, depth, 0, kSection, 3, 1);
  EXPECT_EQ(cap[0], 100.0f);
  EXPECT_EQ(depth[0], 0.0f);
  const int wanted[] = {1, 4};
  const auto one = results_values::design_curves(*m, kSection, CurveFamily::single, wanted);
  EXPECT_EQ(one.points, 1);
  EXPECT_EQ(one.capacity, (std::vector<float>{0.0f, 40.0f}));

  // A total factor of 0 from a file: Qa1 is infinite or NaN (0 / 0 at the head), a missing
  // point, and stays out of the axis; Qa, the lower of two, keeps Qa2.
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 2;
  m->DESIGNFACTORS.TOTALFACTOR1 = 0.0;
  const int curves[] = {4, 5, 6};
  const auto set = results_values::design_curves(*m, kSection, CurveFamily::single, curves);
  EXPECT_FALSE(std::isfinite(set.capacity[2]));
  EXPECT_EQ(results_values::largest_capacity(set), 625.0f);
  EXPECT_EQ(set.capacity_column(2)[2], 625.0f);
  EXPECT_EQ(results_values::design_axis_ticks(results_values::largest_capacity(set))[5], 750.0f);

  // N outside 0 .. 500 from a file: no points, nothing to scale.
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 501;
  const auto none = results_values::design_curves(*m, kSection, CurveFamily::single, curves);
  EXPECT_EQ(none.points, 0);
  EXPECT_EQ(none.count(), 3);
  EXPECT_TRUE(none.capacity_column(2).empty());
  EXPECT_EQ(results_values::largest_capacity(none), -kInf);
  EXPECT_EQ(results_values::design_axis_ticks(-kInf)[5], 1.0f);
}

TEST(UserXScale, BandsAndMultiplesOf500) {
  const float above1000 = std::nextafter(1000.0f, kInf);
  const float above1500 = std::nextafter(1500.0f, kInf);
  const float above500k = std::nextafter(500000.0f, kInf);
  struct Case {
    float a;
    Ticks want;
  };
  const Case cases[] = {
      {-kInf, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
      {-50.0f, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
      {1.0f, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
      {std::nextafter(1.0f, kInf), {0, 0.5f, 1, 1.5f, 2, 2.5f}},
      {2.5f, {0, 0.5f, 1, 1.5f, 2, 2.5f}},
      {5.0f, {0, 1, 2, 3, 4, 5}},
      {7.5f, {0, 1.5f, 3, 4.5f, 6, 7.5f}},
      {10.0f, {0, 2, 4, 6, 8, 10}},
      {12.5f, {0, 2.5f, 5, 7.5f, 10, 12.5f}},
      {15.0f, {0, 3, 6, 9, 12, 15}},
      {20.0f, {0, 4, 8, 12, 16, 20}},
      {30.0f, {0, 6, 12, 18, 24, 30}},
      {31.0f, {0, 20, 40, 60, 80, 100}},
      {100.0f, {0, 20, 40, 60, 80, 100}},
      {250.0f, {0, 50, 100, 150, 200, 250}},
      {500.0f, {0, 100, 200, 300, 400, 500}},
      {750.0f, {0, 150, 300, 450, 600, 750}},
      {960.0f, {0, 200, 400, 600, 800, 1000}},  // a largest capacity of 800 kN
      {1000.0f, {0, 200, 400, 600, 800, 1000}},
      {above1000, {0, 300, 600, 900, 1200, 1500}},
      {1500.0f, {0, 300, 600, 900, 1200, 1500}},
      {above1500, {0, 400, 800, 1200, 1600, 2000}},
      {500000.0f, {0, 100000, 200000, 300000, 400000, 500000}},
      // Above 500,000 the rule goes on: the axis holds every finite value.
      {above500k, {0, 100100, 200200, 300300, 400400, 500500}},
      {2.0e9f, {0, 4.0e8f, 8.0e8f, 1.2e9f, 1.6e9f, 2.0e9f}},
      // No finite value to hold: the unit axis.
      {kInf, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
      {kNaN, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    Ticks ticks;
    ticks.fill(kUntouched);
    CALCULATEUSERXSCALE(c.a, ticks);
    EXPECT_EQ(ticks, c.want);
  }
  // The largest float still gets a finite axis that holds it.
  Ticks top;
  CALCULATEUSERXSCALE(std::numeric_limits<float>::max(), top);
  EXPECT_TRUE(std::isfinite(top[5]));
  EXPECT_EQ(top[5], std::numeric_limits<float>::max());
}

}  // namespace
