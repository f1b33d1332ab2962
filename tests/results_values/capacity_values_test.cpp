// The design values of the capacity results and the capacity chart data. The expected values
// are the formulas of each design standard typed out here, with the charts' arithmetic (stored
// values and 1 + eta in single precision, S + B added in single precision, factors applied as
// reciprocals in double, results rounded to single precision) or the grids' real64 arithmetic.

#include "results_values/capacity_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/project_model.h"

namespace {

using results_values::CALCULATEFUNDARAPLOTDATA;
using results_values::CALCULATEFUNDARAPLOTDATAPIPESECTION;
using results_values::design_value;
using results_values::Precision;

constexpr int kSection = 3;
constexpr int kSteps = 4;  // n: nodes 1 .. 5
constexpr double kLength = 20.0;
constexpr double kEta = 0.3;  // not a single-precision number: 1 + eta differs in the two precisions
constexpr float kUntouched = -12345.0f;

// One section's stored results, node by node. Node 3 is where adding Qs + Qb in single
// precision shows in Qa1; node 2 where Qs (1 + eta) formed in single precision shows.
struct NodeRow {
  double qs, qb, qbu, fs, fb, fbu, sv;
};
constexpr NodeRow kRows[kSteps + 1] = {
    {0.0, 850.25, 310.5, 0.0, 1200.5, 437.7, 0.0},
    {1013.93, 3000.9, 1500.4, 10.123, 5200.3, 2400.1, 18.44},
    {2077.93, 3983.35, 1900.6, 25.7, 6100.7, 2950.2, 55.31},
    {2500.77, 100.3, 60.7, 40.11, 7200.9, 3000.4, 92.18},
    {4000.3, 50.1, 20.2, 55.5, 8000.1, 3300.3, 129.05},
};

// The factor fields, each a different number so that a formula reading the wrong one shows.
struct Factors {
  double Fs = 1.3, Fb = 1.7, Ft = 1.5, Fst = 1.9;  // fields 1414 .. 1417
  double Fs2 = 1.45, Fb2 = 1.15, Ft2 = 2.9, Fst2 = 1.6;  // fields 1418 .. 1421
  double M = 1.4;                                  // field 1422
};

std::unique_ptr<model::ProjectModel> project_with_results(int standard, const Factors& f = {}) {
  auto m = model::make_project_model();
  m->ANALYSISOPTIONS.NUMPILELENGTHS = kSteps;
  m->ANALYSISOPTIONS.ANALYSISMAXLENGTH = kLength;
  m->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = kEta;
  model::DesignFactors& d = m->DESIGNFACTORS;
  d.STANDARD = standard;
  d.SHAFTFACTOR1 = f.Fs;
  d.BASEFACTOR1 = f.Fb;
  d.TOTALFACTOR1 = f.Ft;
  d.TENSIONFACTOR1 = f.Fst;
  d.SHAFTFACTOR2 = f.Fs2;
  d.BASEFACTOR2 = f.Fb2;
  d.TOTALFACTOR2 = f.Ft2;
  d.TENSIONFACTOR2 = f.Fst2;
  d.MODELFACTOR = f.M;
  model::AxialCapacityResults& a = m->AXIALCAPACITYRESULTS;
  model::EndBearingResults& e = m->ENDBEARINGRESULTS;
  // Other sections hold other values, so reading the wrong section shows.
  for (int s = 1; s <= model::kMaxSections; ++s) {
    for (auto* table : {&a.shaft_capacity, &a.base_capacity_plugged, &a.base_capacity_unplugged,
                        &a.unit_shaft, &a.effective_stress, &e.unit_base_plugged,
                        &e.unit_base_unplugged})
      (*table)[s].fill(7777.0 + s);
  }
  for (int node = 1; node <= kSteps + 1; ++node) {
    const NodeRow& r = kRows[node - 1];
    a.shaft_capacity[kSection][node] = r.qs;
    a.base_capacity_plugged[kSection][node] = r.qb;
    a.base_capacity_unplugged[kSection][node] = r.qbu;
    a.unit_shaft[kSection][node] = r.fs;
    a.effective_stress[kSection][node] = r.sv;
    e.unit_base_plugged[kSection][node] = r.fb;
    e.unit_base_unplugged[kSection][node] = r.fbu;
  }
  return m;
}

// The terms of one node as each precision forms them.
struct Terms {
  Precision precision;
  double fs, fb, S, B, sv;
};

// Through a volatile: GCC 12 at -O2 and above drops this rounding in the test's loops (clang and
// GCC at -O1 keep it), and the expected values would then be those of double precision.
double f32(double v) {
  const volatile float rounded = static_cast<float>(v);
  return rounded;
}

Terms terms(const NodeRow& r, bool plugged, Precision p) {
  if (p == Precision::real64) {
    return {p, r.fs, plugged ? r.fb : r.fbu, plugged ? r.qs : r.qs * (1.0 + kEta),
            plugged ? r.qb : r.qbu, r.sv};
  }
  const volatile float one_plus_eta = 1.0f + static_cast<float>(kEta);
  const volatile float open_shaft = static_cast<float>(r.qs) * one_plus_eta;
  const double shaft = plugged ? f32(r.qs) : open_shaft;
  return {p, f32(r.fs), f32(plugged ? r.fb : r.fbu), shaft, f32(plugged ? r.qb : r.qbu), f32(r.sv)};
}

// S + B before any factor: in single precision for the charts.
double plus(const Terms& t) {
  if (t.precision == Precision::real64) return t.S + t.B;
  const volatile float sum = static_cast<float>(t.S) + static_cast<float>(t.B);
  return sum;
}
// A divisor applied as the reciprocal of the factor (or of the product of factors).
double by(double v, double divisor) { return v * (1.0 / divisor); }

using Formula = double (*)(const Terms&, const Factors&);
struct Item {
  int item;
  Formula value;
};

const Item kWorkingLoad[] = {
    {1, [](const Terms& t, const Factors&) { return t.fs; }},
    {2, [](const Terms& t, const Factors&) { return t.fb; }},
    {3, [](const Terms& t, const Factors&) { return t.S; }},
    {4, [](const Terms& t, const Factors&) { return t.B; }},
    {5, [](const Terms& t, const Factors&) { return plus(t); }},
    {6, [](const Terms& t, const Factors& f) { return by(plus(t), f.Ft); }},
    {7, [](const Terms& t, const Factors& f) { return by(t.S, f.Fs) + by(t.B, f.Fb); }},
    {8, [](const Terms& t, const Factors& f) {
       return std::fmin(by(plus(t), f.Ft), by(t.S, f.Fs) + by(t.B, f.Fb));
     }},
    {9, [](const Terms& t, const Factors&) { return t.S; }},
    {10, [](const Terms& t, const Factors& f) { return by(t.S, f.Fst); }},
    {11, [](const Terms& t, const Factors&) { return t.sv; }},
};

// AASHTO and AS 2159; under AS 2159 the test passes phi_gc as Fb.
const Item kFactored[] = {
    {1, [](const Terms& t, const Factors&) { return t.fs; }},
    {2, [](const Terms& t, const Factors&) { return t.fb; }},
    {3, [](const Terms& t, const Factors&) { return t.S; }},
    {4, [](const Terms& t, const Factors&) { return t.B; }},
    {5, [](const Terms& t, const Factors&) { return plus(t); }},
    {6, [](const Terms& t, const Factors& f) { return f.Fs * t.S; }},
    {7, [](const Terms& t, const Factors& f) { return f.Fb * t.B; }},
    {8, [](const Terms& t, const Factors& f) { return f.Fs * t.S + f.Fb * t.B; }},
    {9, [](const Terms& t, const Factors&) { return t.S; }},
    {10, [](const Terms& t, const Factors& f) { return f.Fst * t.S; }},
    {11, [](const Terms& t, const Factors&) { return t.sv; }},
};

double rd1(const Terms& t, const Factors& f) { return by(t.S, f.M * f.Fs) + by(t.B, f.M * f.Fb); }
double rd2(const Terms& t, const Factors& f) { return by(t.S, f.M * f.Fs2) + by(t.B, f.M * f.Fb2); }

const Item kEurocodeUk[] = {
    {1, [](const Terms& t, const Factors&) { return t.fs; }},
    {2, [](const Terms& t, const Factors&) { return t.fb; }},
    {3, [](const Terms& t, const Factors& f) { return by(t.S, f.M); }},
    {4, [](const Terms& t, const Factors& f) { return by(t.B, f.M); }},
    {5, [](const Terms& t, const Factors& f) { return by(plus(t), f.M); }},
    {6, rd1},
    {7, rd2},
    {8, [](const Terms& t, const Factors& f) { return std::fmin(rd1(t, f), rd2(t, f)); }},
    {9, [](const Terms& t, const Factors& f) { return by(t.S, f.M); }},
    {10, [](const Terms& t, const Factors& f) { return by(t.S, f.M * f.Fst); }},
    // The DA1-C2 tension resistance takes the C2 tensile factor.
    {11, [](const Terms& t, const Factors& f) { return by(t.S, f.M * f.Fst2); }},
    {12, [](const Terms& t, const Factors&) { return t.sv; }},
};

const Item kEurocode[] = {
    {1, [](const Terms& t, const Factors&) { return t.fs; }},
    {2, [](const Terms& t, const Factors&) { return t.fb; }},
    {3, [](const Terms& t, const Factors& f) { return by(t.S, f.M); }},
    {4, [](const Terms& t, const Factors& f) { return by(t.B, f.M); }},
    {5, [](const Terms& t, const Factors& f) { return by(plus(t), f.M); }},
    {6, [](const Terms& t, const Factors& f) { return by(t.S, f.M * f.Fs); }},
    {7, [](const Terms& t, const Factors& f) { return by(t.B, f.M * f.Fb); }},
    {8, [](const Terms& t, const Factors& f) { return by(t.S, f.M * f.Fs) + by(t.B, f.M * f.Fb); }},
    {9, [](const Terms& t, const Factors& f) { return by(t.S, f.M); }},
    {10, [](const Terms& t, const Factors& f) { return by(t.S, f.M * f.Fst); }},
    {11, [](const Terms& t, const Factors&) { return t.sv; }},
};

struct Curve {
  std::vector<float> x, y;
  explicit Curve(int points = kSteps + 1) : x(points, kUntouched), y(points, kUntouched) {}
  bool untouched() const {
    for (float v : x) if (v != kUntouched) return false;
    for (float v : y) if (v != kUntouched) return false;
    return true;
  }
};

Curve plot(const model::ProjectModel& m, int item, int plugged, int n = kSteps, int section = kSection) {
  Curve c(n + 1 > 0 ? n + 1 : 1);
  CALCULATEFUNDARAPLOTDATA(m, c.x, c.y, n, section, item, plugged);
  return c;
}
Curve plot_pipe(const model::ProjectModel& m, int item, int n = kSteps) {
  Curve c(n + 1);
  CALCULATEFUNDARAPLOTDATAPIPESECTION(m, c.x, c.y, n, kSection, item);
  return c;
}

void expect_group(int standard, std::span<const Item> items, const Factors& f,
                  const Factors& expected_factors) {
  const auto m = project_with_results(standard, f);
  for (int plugged : {1, 0}) {
    for (const Item& it : items) {
      SCOPED_TRACE("standard " + std::to_string(standard) + ", item " + std::to_string(it.item) +
                   ", plugged flag " + std::to_string(plugged));
      const Curve c = plot(*m, it.item, plugged);
      for (int j = 0; j <= kSteps; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const Terms chart = terms(kRows[j], plugged == 1, Precision::chart);
        EXPECT_EQ(c.x[k], static_cast<float>(it.value(chart, expected_factors))) << "node " << j + 1;
        EXPECT_EQ(c.y[k], static_cast<float>(j * kLength / kSteps));
        const Terms real = terms(kRows[j], plugged == 1, Precision::real64);
        const auto value = design_value(*m, it.item, kSection, j + 1, plugged == 1, Precision::real64);
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(*value, it.value(real, expected_factors)) << "node " << j + 1;
      }
    }
    // One past the list writes nothing.
    EXPECT_TRUE(plot(*m, static_cast<int>(items.size()) + 1, plugged).untouched());
  }
}

TEST(CapacityChartData, WorkingLoadItems) { expect_group(1, kWorkingLoad, {}, {}); }

TEST(CapacityChartData, AashtoAndAs2159Items) {
  expect_group(2, kFactored, {}, {});
  // AS 2159 reduces the whole ultimate strength by phi_gc: its base terms take the shaft-factor
  // field, whatever the base-factor field holds.
  Factors as2159;
  as2159.Fb = 0.5;
  Factors expected = as2159;
  expected.Fb = as2159.Fs;
  expect_group(5, kFactored, as2159, expected);
}

TEST(CapacityChartData, EurocodeUkItems) { expect_group(3, kEurocodeUk, {}, {}); }

TEST(CapacityChartData, EurocodeItems) {
  for (int standard : {4, 6, 7}) expect_group(standard, kEurocode, {}, {});
}

TEST(CapacityChartData, TheSmallerOfTwoFollowsEachNodesGoverningValue) {
  // Eurocode 7 UK item 8 and working load item 8 take C1 (Qa1) at some nodes and C2 (Qa2) at others.
  struct Case {
    int standard, smaller, first, second;
  } const cases[] = {{3, 8, 6, 7}, {1, 8, 6, 7}};
  for (const Case& c : cases) {
    const auto m = project_with_results(c.standard);
    const Curve smaller = plot(*m, c.smaller, 1), first = plot(*m, c.first, 1),
                second = plot(*m, c.second, 1);
    bool took_first = false, took_second = false;
    for (std::size_t k = 1; k < smaller.x.size(); ++k) {
      EXPECT_EQ(smaller.x[k], std::fmin(first.x[k], second.x[k]));
      took_first |= smaller.x[k] == first.x[k] && first.x[k] < second.x[k];
      took_second |= smaller.x[k] == second.x[k] && second.x[k] < first.x[k];
    }
    EXPECT_TRUE(took_first && took_second) << "standard " << c.standard;
  }
}

TEST(CapacityChartData, WritesNothingOutsideItsArguments) {
  const auto standard = [](int s) { return project_with_results(s); };
  struct Case {
    const char* what;
    int standard, item, n, section, points;
    bool pipe;
  } const cases[] = {
      {"item 12, working load", 1, 12, kSteps, kSection, kSteps + 1, false},
      {"item 12, AASHTO", 2, 12, kSteps, kSection, kSteps + 1, false},
      {"item 12, Eurocode others", 4, 12, kSteps, kSection, kSteps + 1, false},
      {"item 12, AS 2159", 5, 12, kSteps, kSection, kSteps + 1, false},
      {"item 12, Singapore", 6, 12, kSteps, kSection, kSteps + 1, false},
      {"item 12, Malaysia", 7, 12, kSteps, kSection, kSteps + 1, false},
      {"item 13, Eurocode UK", 3, 13, kSteps, kSection, kSteps + 1, false},
      {"item 0", 1, 0, kSteps, kSection, kSteps + 1, false},
      {"item -1", 3, -1, kSteps, kSection, kSteps + 1, false},
      {"standard 8", 8, 1, kSteps, kSection, kSteps + 1, false},
      {"standard 2147483647", 2147483647, 1, kSteps, kSection, kSteps + 1, false},
      {"negative n", 1, 1, -1, kSection, kSteps + 1, false},
      {"n 501", 1, 1, 501, kSection, 502, false},
      {"section 0", 1, 1, kSteps, 0, kSteps + 1, false},
      {"section 11", 1, 1, kSteps, 11, kSteps + 1, false},
      {"arrays one short", 1, 1, kSteps, kSection, kSteps, false},
      {"pipe item 19, working load", 1, 19, kSteps, kSection, kSteps + 1, true},
      {"pipe item 19, AASHTO", 2, 19, kSteps, kSection, kSteps + 1, true},
      {"pipe item 19, Eurocode others", 4, 19, kSteps, kSection, kSteps + 1, true},
      {"pipe item 19, AS 2159", 5, 19, kSteps, kSection, kSteps + 1, true},
      {"pipe item 21, Eurocode UK", 3, 21, kSteps, kSection, kSteps + 1, true},
      {"pipe item 0", 3, 0, kSteps, kSection, kSteps + 1, true},
      {"pipe, standard 8", 8, 1, kSteps, kSection, kSteps + 1, true},
      {"pipe, section 11", 1, 1, kSteps, 11, kSteps + 1, true},
      {"pipe, n 501", 1, 1, 501, kSection, 502, true},
  };
  for (const Case& c : cases) {
    const auto m = standard(c.standard);
    Curve curve(c.points);
    if (c.pipe)
      CALCULATEFUNDARAPLOTDATAPIPESECTION(*m, curve.x, curve.y, c.n, c.section, c.item);
    else
      CALCULATEFUNDARAPLOTDATA(*m, curve.x, curve.y, c.n, c.section, c.item, 1);
    EXPECT_TRUE(curve.untouched()) << c.what;
  }
}

TEST(CapacityChartData, DepthsSpanTheAnalysedLength) {
  auto m = project_with_results(1);
  m->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 25.0;
  const Curve c = plot(*m, 5, 1, 100);
  ASSERT_EQ(c.y.size(), 101u);
  for (int j = 0; j <= 100; ++j) EXPECT_EQ(c.y[static_cast<std::size_t>(j)], 0.25f * static_cast<float>(j));

  // n = 0: one node, at depth 0 (never 0 / 0), with the values of node 1.
  Curve one(2);
  CALCULATEFUNDARAPLOTDATA(*m, one.x, one.y, 0, kSection, 5, 1);
  EXPECT_EQ(one.y[0], 0.0f);
  EXPECT_EQ(one.x[0], static_cast<float>(kRows[0].qs) + static_cast<float>(kRows[0].qb));
  EXPECT_EQ(one.x[1], kUntouched);
  EXPECT_EQ(one.y[1], kUntouched);
}

// A standard below 1 (a file may hold one) is drawn as working load design: every item of both
// lists, and every design value, as for standard 1.
TEST(CapacityChartData, AStandardBelowOneIsWorkingLoadDesign) {
  const auto one = project_with_results(1);
  for (const std::int32_t standard : {0, -3, -2147483647 - 1}) {
    const auto m = project_with_results(standard);
    for (int item = 1; item <= 18; ++item) {
      SCOPED_TRACE("standard " + std::to_string(standard) + ", item " + std::to_string(item));
      if (item <= 11) {
        EXPECT_EQ(plot(*m, item, 1).x, plot(*one, item, 1).x);
        EXPECT_EQ(plot(*m, item, 0).x, plot(*one, item, 0).x);
        EXPECT_EQ(design_value(*m, item, kSection, 2, true, Precision::real64),
                  design_value(*one, item, kSection, 2, true, Precision::real64));
      }
      const Curve pipe = plot_pipe(*m, item);
      EXPECT_FALSE(pipe.untouched());
      EXPECT_EQ(pipe.x, plot_pipe(*one, item).x);
    }
    EXPECT_EQ(m->DESIGNFACTORS.STANDARD, standard);
  }
}

// Item m of the pipe list against the plain list, as the pipe list is built: fs, the capacity
// quantities plugged, the same unplugged, sigma'v.
TEST(PipeCapacityChartData, EqualsThePlainItemsWithFlagsOneAndZero) {
  for (int standard = 1; standard <= 7; ++standard) {
    const auto m = project_with_results(standard);
    const int q = standard == 3 ? 9 : 8;  // capacity quantities: plain items 3 .. q + 2
    for (int item = 1; item <= 2 * q + 2; ++item) {
      int plain = q + 3, flag = 1;  // the last item, sigma'v
      if (item == 1) {
        plain = 1;
      } else if (item <= q + 1) {
        plain = item + 1;
      } else if (item <= 2 * q + 1) {
        plain = item - q + 1;
        flag = 0;
      }
      const Curve pipe = plot_pipe(*m, item), expected = plot(*m, plain, flag);
      EXPECT_EQ(pipe.x, expected.x) << "standard " << standard << ", pipe item " << item;
      EXPECT_EQ(pipe.y, expected.y) << "standard " << standard << ", pipe item " << item;
      EXPECT_FALSE(pipe.untouched());
    }
  }
}

TEST(PipeCapacityChartData, NamedItems) {
  const Factors f;
  const auto wl = project_with_results(1);
  const auto uk = project_with_results(3);
  for (int j = 0; j <= kSteps; ++j) {
    const auto k = static_cast<std::size_t>(j);
    const Terms open = terms(kRows[j], false, Precision::chart);
    // Working load item 17, Qt-a unplugged: Qsu / Fst, the divisor of item 9.
    EXPECT_EQ(plot_pipe(*wl, 17).x[k], static_cast<float>(by(open.S, f.Fst)));
    // Eurocode 7 UK item 19, Rtd DA1-C2 unplugged: Qsu / (gamma_Rd gamma_st,C2); item 20 sigma'v.
    EXPECT_EQ(plot_pipe(*uk, 19).x[k], static_cast<float>(by(open.S, f.M * f.Fst2)));
    EXPECT_EQ(plot_pipe(*uk, 20).x[k], static_cast<float>(kRows[j].sv));
  }
}

TEST(PipeCapacityChartData, WithoutInsideShaftUnpluggedDiffersOnlyThroughTheBase) {
  for (int standard : {1, 2, 3, 4}) {
    auto m = project_with_results(standard);
    m->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.0;
    m->AXIALCAPACITYRESULTS.base_capacity_unplugged[kSection] =
        m->AXIALCAPACITYRESULTS.base_capacity_plugged[kSection];
    const int q = standard == 3 ? 9 : 8;
    for (int item = 2; item <= q + 1; ++item)
      EXPECT_EQ(plot_pipe(*m, item + q).x, plot_pipe(*m, item).x)
          << "standard " << standard << ", item " << item;
  }
}

// A factor no item reads changes no value; the factor an item reads changes it.
TEST(CapacityChartData, FactorsEachItemReads) {
  const auto all_values = [](const model::ProjectModel& m) {
    std::vector<float> out;
    for (int item = 1; item <= 12; ++item)
      for (int flag : {1, 0}) {
        const Curve c = plot(m, item, flag);
        out.insert(out.end(), c.x.begin(), c.x.end());
      }
    for (int item = 1; item <= 20; ++item) {
      const Curve c = plot_pipe(m, item);
      out.insert(out.end(), c.x.begin(), c.x.end());
    }
    return out;
  };
  struct Case {
    const char* what;
    int standard;
    double model::DesignFactors::*field;
  } const ignored[] = {
      // The DA1-C2 total-resistance factor: no tension resistance is divided by it.
      {"TOTALFACTOR2, Eurocode UK", 3, &model::DesignFactors::TOTALFACTOR2},
      // The AS 2159 dialog never writes the base-factor field.
      {"BASEFACTOR1, AS 2159", 5, &model::DesignFactors::BASEFACTOR1},
      {"TOTALFACTOR1, Eurocode others", 4, &model::DesignFactors::TOTALFACTOR1},
  };
  for (const Case& c : ignored) {
    auto m = project_with_results(c.standard);
    const auto before = all_values(*m);
    m->DESIGNFACTORS.*c.field = 7.25;
    EXPECT_EQ(all_values(*m), before) << c.what;
  }
  // The C2 tensile factor moves the DA1-C2 tension resistance, plain and in both pipe states.
  auto uk = project_with_results(3);
  const Curve rtd2 = plot(*uk, 11, 1), pipe_plugged = plot_pipe(*uk, 10), pipe_open = plot_pipe(*uk, 19);
  uk->DESIGNFACTORS.TENSIONFACTOR2 = 7.25;
  EXPECT_NE(plot(*uk, 11, 1).x, rtd2.x);
  EXPECT_NE(plot_pipe(*uk, 10).x, pipe_plugged.x);
  EXPECT_NE(plot_pipe(*uk, 19).x, pipe_open.x);
}

// The design curves of AS 2159: phi_gc moves the factored shaft, base and total curves; phi_gt
// the factored uplift curve alone.
TEST(DesignCurves, As2159ReductionFactors) {
  using results_values::design_curve;
  using results_values::StandardGroup;
  const auto curve_values = [](const model::ProjectModel& m) {
    std::vector<double> out;
    for (int curve = 1; curve <= 8; ++curve) {
      const auto ref = design_curve(StandardGroup::factored, curve);
      EXPECT_TRUE(ref.has_value());
      out.push_back(design_value(m, ref->entry, kSection, 3, true, Precision::chart).value());
    }
    return out;
  };
  auto m = project_with_results(5);
  const auto before = curve_values(*m);
  m->DESIGNFACTORS.SHAFTFACTOR1 = 0.65;
  const auto compression = curve_values(*m);
  m->DESIGNFACTORS.TENSIONFACTOR1 = 0.45;
  const auto tension = curve_values(*m);
  for (int c = 1; c <= 8; ++c) {
    const auto k = static_cast<std::size_t>(c - 1);
    EXPECT_EQ(compression[k] != before[k], c == 4 || c == 5 || c == 6) << "curve " << c;
    EXPECT_EQ(tension[k] != compression[k], c == 8) << "curve " << c;
  }
}

// Zero, negative and NaN factors keep their IEEE result: the chart draws such points as
// missing, and "the smaller of" passes over a NaN.
TEST(CapacityChartData, DegenerateFactorsKeepTheirIeeeResult) {
  Factors f;
  f.Ft = 0.0;
  f.Fs = std::numeric_limits<double>::quiet_NaN();
  f.Fst = -2.0;
  const auto m = project_with_results(1, f);
  const Curve qa1 = plot(*m, 6, 1), qa2 = plot(*m, 7, 1), qa = plot(*m, 8, 1), qta = plot(*m, 10, 1);
  for (int j = 0; j <= kSteps; ++j) {
    const auto k = static_cast<std::size_t>(j);
    const Terms t = terms(kRows[j], true, Precision::chart);
    EXPECT_EQ(qa1.x[k], std::numeric_limits<float>::infinity());  // S + B > 0 at every node
    EXPECT_TRUE(std::isnan(qa2.x[k]));
    EXPECT_EQ(qa.x[k], std::numeric_limits<float>::infinity());
    EXPECT_EQ(qta.x[k], static_cast<float>(by(t.S, -2.0)));
  }
}

// An open-ended pipe is a pipe section (type 5) with pipe end 2; its terms are the unplugged
// ones. Any other pair, and a section outside the table, is not.
TEST(OpenEndedPipeRule, PluggedFlagAndTheTermsItSelects) {
  struct Case {
    std::int32_t type, end;
    int flag;
  } const cases[] = {
      {5, 2, 0}, {5, 1, 1}, {5, 0, 1}, {5, 3, 1}, {1, 2, 1}, {6, 2, 1}, {0, 2, 1},
      {-2147483647 - 1, 2, 1}, {5, 2147483647, 1},
  };
  auto m = project_with_results(1);
  for (const Case& c : cases) {
    m->PILESECTIONTABLE.SECTIONTYPE[kSection] = c.type;
    m->PILESECTIONTABLE.PIPEEND[kSection] = c.end;
    EXPECT_EQ(results_values::plugged_flag(m->PILESECTIONTABLE, kSection), c.flag)
        << c.type << " " << c.end;
    const auto t = results_values::terms_at(
        results_values::section_terms(*m, kSection, Precision::real64), 2);
    EXPECT_EQ(t.B, c.flag == 1 ? kRows[1].qb : kRows[1].qbu) << c.type << " " << c.end;
    EXPECT_EQ(t.S, c.flag == 1 ? kRows[1].qs : kRows[1].qs * (1.0 + kEta)) << c.type << " " << c.end;
  }
  m->PILESECTIONTABLE.SECTIONTYPE.fill(5);
  m->PILESECTIONTABLE.PIPEEND.fill(2);
  for (std::int32_t section : {0, 11, -1})
    EXPECT_EQ(results_values::plugged_flag(m->PILESECTIONTABLE, section), 1) << section;
}

}  // namespace
