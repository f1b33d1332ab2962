#include "settlement/load_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "pile_fixture.h"

namespace {

using settlement::FUNDARASETTLEMENTANALYSIS;
using settlement::GETTOEDISPFROMHEADFORCE;
using settlement::SettlementResult;
using settlement::testing::Profiles;
using settlement::testing::TestPile;

struct Solved {
  explicit Solved(int n) : profiles(n) {}
  Profiles profiles;
  SettlementResult result;
};

Solved solve(const TestPile& pile, double load) {
  Solved s(pile.n);
  s.result.force = s.profiles.force;
  s.result.displacement = s.profiles.displacement;
  s.result.mobilised_shaft = s.profiles.mobilised;
  s.result.status = -1;
  s.result.head_settlement = -1.0;
  FUNDARASETTLEMENTANALYSIS(pile.description(), load, s.result);
  return s;
}

// The trial toe displacements as the solver's table describes them.
std::array<double, 51> trial_displacements() {
  std::array<double, 51> x{0.0, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4};
  for (std::size_t j = 7; j < 51; ++j) x[j] = x[j - 1] * 1.155;
  return x;
}

void expect_all_zero(const Solved& s) {
  EXPECT_EQ(s.result.head_settlement, 0.0);
  for (std::size_t i = 0; i < s.profiles.force.size(); ++i) {
    EXPECT_EQ(s.profiles.force[i], 0.0) << i;
    EXPECT_EQ(s.profiles.displacement[i], 0.0) << i;
    EXPECT_EQ(s.profiles.mobilised[i], 0.0) << i;
  }
}

// Outputs 37 and 38 are the head settlement and force of the element integration at the 50
// trial toe displacements, 0 first.
void expect_first_tabulation(const TestPile& pile, const SettlementResult& r, bool tension) {
  TestPile direct = pile;
  if (tension) direct.set_all(direct.unit_base, 0.0);
  const auto x = trial_displacements();
  EXPECT_EQ(r.curve_force[0], 0.0);
  EXPECT_EQ(r.curve_settlement[0], 0.0);
  for (std::size_t j = 1; j < 51; ++j) {
    Profiles out(pile.n);
    settlement::PileHeadResult h{0.0, 0.0, out.force, out.displacement, out.mobilised};
    settlement::CALCULATEPILEHEADFORCEFUNDARA(direct.description(), x[j], h);
    EXPECT_EQ(r.curve_force[j], h.head_force) << j;
    EXPECT_EQ(r.curve_settlement[j], h.head_displacement) << j;
  }
}

TEST(TrialToeDisplacements, DecadesThenRepeatedMultiplication) {
  const auto x = settlement::trial_toe_displacements();
  EXPECT_EQ(x, trial_displacements());
  EXPECT_EQ(x[50], 0.05670316571273694);
}

TEST(ToeDisplacementFromHeadForce, FirstRisingIntervalHoldingTheTarget) {
  const std::vector<double> X = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
  const std::vector<double> rise_fall_rise = {0.0, 10.0, 30.0, 20.0, 25.0, 40.0};
  struct Case {
    std::vector<double> forces;
    std::int32_t entries;
    double target;
    double displacement;
    std::int32_t status, index;
  };
  const Case cases[] = {
      {rise_fall_rise, 6, 5.0, 0.5, 400, 1},
      {rise_fall_rise, 6, 10.0, 1.0, 400, 1},    // an entry: the interval it ends
      {rise_fall_rise, 6, 22.0, 1.6, 400, 2},    // the first rising crossing, not 3.x or 4.x
      {rise_fall_rise, 6, 35.0, 4.0 + 10.0 / 15.0, 400, 5},  // above the first peak: the last branch
      {rise_fall_rise, 6, 40.0, 5.0, 400, 5},
      {rise_fall_rise, 6, 40.5, 0.0, 0, 0},      // above every force: no extrapolation
      {rise_fall_rise, 6, -0.5, 0.0, 0, 0},      // below every force
      {rise_fall_rise, 3, 35.0, 0.0, 0, 0},      // only the entries counted
      {rise_fall_rise, 1, 0.0, 0.0, 0, 0},       // fewer than 2 entries
      {rise_fall_rise, 0, 0.0, 0.0, 0, 0},
      {rise_fall_rise, -2, 0.0, 0.0, 0, 0},
      {rise_fall_rise, 99, 35.0, 4.0 + 10.0 / 15.0, 400, 5},   // entries beyond the arrays count as far as they go
      {{30.0, 20.0, 10.0, 0.0, -5.0, -9.0}, 6, 15.0, 0.0, 0, 0},  // falling only
      {{0.0, 10.0, 10.0, 10.0, 20.0, 30.0}, 6, 10.0, 1.0, 400, 1},
      {{10.0, 10.0, 10.0, 20.0, 20.0, 30.0}, 6, 10.0, 0.0, 400, 1},  // flat at the target: lower end
      {{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 6, 0.0, 0.0, 400, 1},
  };
  for (const Case& c : cases) {
    const auto r = GETTOEDISPFROMHEADFORCE(c.entries, X, c.forces, c.target);
    EXPECT_NEAR(r.displacement, c.displacement, 1e-12) << c.target << " of " << c.entries;
    EXPECT_EQ(r.status, c.status) << c.target << " of " << c.entries;
    EXPECT_EQ(r.index, c.index) << c.target << " of " << c.entries;
  }
}

TEST(LoadTransfer, NoLoadNoSettlement) {
  const TestPile pile;
  const Solved s = solve(pile, 0.0);
  EXPECT_EQ(s.result.status, 400);
  EXPECT_EQ(s.result.integrations, 51);
  expect_all_zero(s);
  EXPECT_GT(s.result.curve_force[1], 0.0);
}

TEST(LoadTransfer, LoadAtATableEntryNeedsNoSearch) {
  const TestPile pile;
  const Solved table = solve(pile, 0.0);
  const auto& F = table.result.curve_force;
  int tried = 0;
  for (std::size_t j = 2; j < 51; j += 4) {
    // Entries above every one before them: no earlier interval holds their force.
    if (*std::max_element(F.begin(), F.begin() + static_cast<std::ptrdiff_t>(j)) >= F[j]) continue;
    ++tried;
    const double load = F[j];
    const Solved s = solve(pile, load);
    EXPECT_EQ(s.result.status, 400) << j;
    EXPECT_EQ(s.result.integrations, 51) << j;
    EXPECT_NEAR(s.result.head_settlement, table.result.curve_settlement[j],
                1e-9 * table.result.curve_settlement[j]);
    EXPECT_NEAR(s.profiles.force[0], load, 1e-9 * load);
  }
  EXPECT_GE(tried, 8);
}

TEST(LoadTransfer, SearchFindsTheLoadAndLeavesTheCurveAsFirstTabulated) {
  const TestPile pile;
  const Solved table = solve(pile, 0.0);
  const auto& F = table.result.curve_force;
  int searched = 0;
  for (std::size_t j = 8; j < 50; j += 3) {
    const double load = 0.37 * F[j] + 0.63 * F[j + 1];
    const Solved s = solve(pile, load);
    EXPECT_EQ(s.result.status, 400);
    EXPECT_LE(s.result.integrations, 76);
    if (s.result.integrations > 51) ++searched;
    // Within the search's tolerance, the head carries the load; the toe lies in the interval.
    if (s.result.integrations < 76) {
      EXPECT_LT(std::fabs(s.profiles.force[0] - load), 0.01);
    }
    const double toe = s.profiles.displacement[static_cast<std::size_t>(pile.n)];
    EXPECT_GE(toe, trial_displacements()[j]);
    EXPECT_LE(toe, trial_displacements()[j + 1]);
    EXPECT_GE(s.result.head_settlement, table.result.curve_settlement[j]);
    EXPECT_LE(s.result.head_settlement, table.result.curve_settlement[j + 1]);
    expect_first_tabulation(pile, s.result, false);
  }
  EXPECT_GT(searched, 0);
}

// The solver as its steps compose the two routines it is built on: tabulate the element
// integration at the trial displacements, interpolate, then move the end of the bracketing
// interval on the side of the load (k - 1 below it, k above it) to the new estimate, until the
// head force is within 0.01 kN or 25 steps have run.
struct Composed {
  double head_settlement = 0.0;
  double head_force = 0.0;
  std::int32_t status = 0;
  std::int32_t integrations = 0;
};

Composed compose(const TestPile& pile, double load) {
  auto X = trial_displacements();
  std::array<double, 51> F{};
  Profiles out(pile.n);
  settlement::PileHeadResult h{0.0, 0.0, out.force, out.displacement, out.mobilised};
  Composed c;
  auto integrate = [&](double z) {
    ++c.integrations;
    settlement::CALCULATEPILEHEADFORCEFUNDARA(pile.description(), z, h);
    return h.head_force;
  };
  for (std::size_t j = 1; j < 51; ++j) F[j] = integrate(X[j]);
  auto estimate = GETTOEDISPFROMHEADFORCE(51, X, F, load);
  double force = integrate(estimate.displacement);
  for (int step = 0; step < 25 && std::fabs(force - load) >= 0.01; ++step) {
    const auto k = static_cast<std::size_t>(estimate.index < 1 ? 1 : estimate.index);
    if (force < load) {
      X[k - 1] = estimate.displacement;
      F[k - 1] = force;
    }
    if (force > load) {
      X[k] = estimate.displacement;
      F[k] = force;
    }
    estimate = GETTOEDISPFROMHEADFORCE(51, X, F, load);
    force = integrate(estimate.displacement);
  }
  c.head_settlement = h.head_displacement;
  c.head_force = h.head_force;
  c.status = estimate.status;
  return c;
}

TEST(LoadTransfer, SearchMovesTheIntervalEndOnTheSideOfTheLoad) {
  // A softening shaft over a stiff toe and a soft pile, where the false-position steps take a
  // while; the solver must take the very same steps.
  TestPile pile;
  pile.set_all(pile.tz_model, settlement::kTzApiClay);
  pile.set_all(pile.residual, 0.6);
  pile.set_all(pile.ea, 4.0e5);
  const Solved table = solve(pile, 0.0);
  const auto& F = table.result.curve_force;
  int searched = 0;
  for (std::size_t j = 9; j < 50; j += 4) {
    for (const double share : {0.2, 0.5, 0.93}) {
      const double load = (1.0 - share) * F[j] + share * F[j + 1];
      const Composed expected = compose(pile, load);
      const Solved s = solve(pile, load);
      SCOPED_TRACE(testing::Message() << "entry " << j << ", share " << share);
      EXPECT_EQ(s.result.integrations, expected.integrations);
      EXPECT_EQ(s.result.status, expected.status);
      EXPECT_EQ(s.result.head_settlement, expected.head_settlement);
      EXPECT_EQ(s.profiles.force[0], expected.head_force);
      if (expected.integrations > 52) ++searched;
    }
  }
  EXPECT_GT(searched, 3);
}

TEST(LoadTransfer, OverloadGivesStatusZeroAndNothingElse) {
  const TestPile pile;
  const Solved table = solve(pile, 0.0);
  const double highest =
      *std::max_element(table.result.curve_force.begin(), table.result.curve_force.end());
  const Solved& at_rest = table;
  ASSERT_EQ(at_rest.result.integrations, 51);
  for (const double load : {highest + 0.5, 2.0 * highest, -3.0 * highest}) {
    const Solved s = solve(pile, load);
    EXPECT_EQ(s.result.status, 0) << load;
    // The futile search's first walk rests the toe, as the one walk of a zero load does, and
    // leaves the tables as they were: it stops there instead of walking that walk 25 times
    // more, and counts only what it walked.
    EXPECT_EQ(s.result.integrations, at_rest.result.integrations) << load;
    if (load > 0.0) {
      EXPECT_EQ(s.result.tz_evaluations, at_rest.result.tz_evaluations) << load;
    }
    expect_all_zero(s);
    expect_first_tabulation(pile, s.result, load < 0.0);
  }
}

TEST(LoadTransfer, TensionIsCarriedByTheShaftAloneWithProfilesNegated) {
  TestPile pile;
  TestPile shaft_only = pile;
  shaft_only.set_all(shaft_only.unit_base, 0.0);
  const Solved table = solve(shaft_only, 0.0);
  const double load = 0.5 * (table.result.curve_force[30] + table.result.curve_force[31]);
  const Solved tension = solve(pile, -load);
  const Solved compression = solve(shaft_only, load);
  EXPECT_EQ(tension.result.status, 400);
  EXPECT_GT(tension.result.head_settlement, 0.0);
  EXPECT_EQ(tension.result.head_settlement, compression.result.head_settlement);
  EXPECT_EQ(tension.result.curve_force, compression.result.curve_force);
  EXPECT_EQ(tension.result.curve_settlement, compression.result.curve_settlement);
  for (std::size_t i = 0; i <= static_cast<std::size_t>(pile.n); ++i) {
    EXPECT_EQ(tension.profiles.force[i], -compression.profiles.force[i]);
    EXPECT_EQ(tension.profiles.displacement[i], -compression.profiles.displacement[i]);
    EXPECT_LT(tension.profiles.displacement[i], 0.0);
    EXPECT_EQ(tension.profiles.mobilised[i], compression.profiles.mobilised[i]);
    EXPECT_GE(tension.profiles.mobilised[i], 0.0);
  }
  EXPECT_LT(tension.profiles.force[0], 0.0);
  // The same load in compression gains the base.
  EXPECT_LT(solve(pile, load).result.head_settlement, tension.result.head_settlement);
}

TEST(LoadTransfer, SofteningShaftIsSolvedOnItsFirstRisingBranch) {
  TestPile pile;
  pile.set_all(pile.tz_model, settlement::kTzApiClay);
  pile.set_all(pile.residual, 0.5);
  pile.set_all(pile.unit_base, 0.0);
  const Solved table = solve(pile, 0.0);
  const auto& F = table.result.curve_force;
  const auto peak = static_cast<std::size_t>(std::max_element(F.begin(), F.end()) - F.begin());
  ASSERT_LT(peak, 50u);
  ASSERT_LT(F[50], 0.8 * F[peak]);  // the table passes a peak and falls

  // A load that the falling branch also reaches is carried before the peak.
  const double load = 0.5 * (F[peak] + F[50]);
  const Solved s = solve(pile, load);
  EXPECT_EQ(s.result.status, 400);
  EXPECT_LT(std::fabs(s.profiles.force[0] - load), 0.01);
  EXPECT_LE(s.profiles.displacement[static_cast<std::size_t>(pile.n)], trial_displacements()[peak]);

  const Solved over = solve(pile, F[peak] + 1.0);
  EXPECT_EQ(over.result.status, 0);
  expect_all_zero(over);
}

TEST(LoadTransfer, FlatTableAtTheLoad) {
  // A pile that carries nothing: every head force is 0, and a load of 0 meets a flat interval.
  TestPile nothing;
  nothing.set_all(nothing.unit_shaft, 0.0);
  nothing.set_all(nothing.unit_base, 0.0);
  const Solved s = solve(nothing, 0.0);
  EXPECT_EQ(s.result.status, 400);
  EXPECT_EQ(s.result.integrations, 51);
  expect_all_zero(s);

  // A stiff pile in API sand with no base reaches a plateau; its value is carried at the first
  // trial displacement on the plateau, not further along it.
  TestPile sand;
  sand.set_all(sand.material, 121);
  sand.set_all(sand.unit_base, 0.0);
  sand.set_all(sand.ea, 1e30);
  const Solved table = solve(sand, 0.0);
  const double plateau = table.result.curve_force[50];
  ASSERT_EQ(table.result.curve_force[49], plateau);
  const auto first = static_cast<std::size_t>(
      std::find(table.result.curve_force.begin(), table.result.curve_force.end(), plateau) -
      table.result.curve_force.begin());
  ASSERT_GT(trial_displacements()[first], 0.00254);
  ASSERT_LT(trial_displacements()[first - 1], 0.00254);
  const Solved p = solve(sand, plateau);
  EXPECT_EQ(p.result.status, 400);
  EXPECT_EQ(p.result.integrations, 51);
  EXPECT_NEAR(p.result.head_settlement, trial_displacements()[first], 1e-12);
}

TEST(LoadTransfer, DescriptionsThatDoNotFitGiveClearedOutputsAndStatusZero) {
  const TestPile pile;
  Solved s(pile.n);
  s.result.force = s.profiles.force;
  s.result.displacement = s.profiles.displacement;
  s.result.mobilised_shaft = s.profiles.mobilised;
  s.result.curve_force.fill(9.0);
  s.result.status = 400;
  settlement::PileDescription d = pile.description();
  d.n = 0;
  FUNDARASETTLEMENTANALYSIS(d, 100.0, s.result);
  EXPECT_EQ(s.result.status, 0);
  EXPECT_EQ(s.result.curve_force[3], 0.0);
  expect_all_zero(s);

  d = pile.description();
  d.qz_x = d.qz_x.first(3);
  FUNDARASETTLEMENTANALYSIS(d, 100.0, s.result);
  EXPECT_EQ(s.result.status, 0);
  EXPECT_EQ(s.result.integrations, 0);
}

// Finite inputs with EA > 0 at every node give finite outputs, whatever the models and their
// parameters, zeros included, and strengths, moduli or Poisson's ratios of the wrong sign or size
// over a zero diameter or eps50.
TEST(LoadTransfer, FiniteInputsGiveNoNan) {
  std::mt19937 random(20261212);
  auto pick = [&](std::initializer_list<double> values) {
    std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
    return *(values.begin() + d(random));
  };
  const std::int32_t materials[] = {100, 101, 103, 121, 122, 128, 130, 150, 200, 201,
                                    221, 227, 241, 400, 999};
  for (int trial = 0; trial < 400; ++trial) {
    TestPile pile(1 + trial % 7);
    std::uniform_int_distribution<std::size_t> material(0, std::size(materials) - 1);
    std::uniform_int_distribution<std::int32_t> tz(-1, 10), qz(-1, 9), points(-2, 12);
    for (std::size_t i = 0; i < pile.material.size(); ++i) {
      pile.material[i] = materials[material(random)];
      pile.tz_model[i] = tz(random);
      pile.qz_model[i] = qz(random);
      pile.unit_shaft[i] = pick({-35.0, 0.0, 35.0, 120.0});
      pile.unit_base[i] = pick({-900.0, 0.0, 900.0, 4000.0});
      pile.tz_stiffness[i] = pick({-1e4, 0.0, 1e4, 2e6});
      pile.residual[i] = pick({0.0, 0.7, 1.0});
      pile.modulus[i] = pick({-3e4, 0.0, 3e4});
      pile.poisson[i] = pick({0.0, 0.3, 1.0, 2.0});
      pile.eps50[i] = pick({-0.005, 0.0, 0.005});
      pile.diameter[i] = pick({0.0, 0.45, 1.2});
      pile.ea[i] = pick({1.0, 5e5, 1e7});
      pile.tz_points[i] = points(random);
      pile.qz_points[i] = points(random);
      for (std::size_t p = 0; p < 10; ++p) {
        pile.tz_x[i][p] = pick({0.0, 0.001, 0.01}) * static_cast<double>(p);
        pile.tz_y[i][p] = pick({0.0, 0.5, 1.0});
        pile.qz_x[i][p] = pick({0.0, 0.01, 0.05}) * static_cast<double>(p);
        pile.qz_y[i][p] = pick({0.0, 0.5, 1.0});
      }
    }
    pile.section_type = static_cast<std::int32_t>(pick({1.0, 2.0, 4.0, 5.0}));
    pile.plugged = static_cast<std::int32_t>(pick({0.0, 1.0}));
    pile.perimeter = pick({0.0, 1.9});
    pile.area = pick({0.0, 0.28});
    pile.dimension1 = pick({0.0, 0.6});
    pile.dimension2 = pick({0.0, 0.5});
    pile.dimension3 = pick({0.0, 0.02});
    pile.shaft_reduction = pick({0.0, 0.5});
    for (const double load : {0.0, 150.0, -150.0, 5000.0}) {
      const Solved s = solve(pile, load);
      SCOPED_TRACE(testing::Message() << "trial " << trial << ", load " << load);
      EXPECT_TRUE(std::isfinite(s.result.head_settlement));
      for (std::size_t j = 0; j < 51; ++j) {
        EXPECT_TRUE(std::isfinite(s.result.curve_force[j]));
        EXPECT_TRUE(std::isfinite(s.result.curve_settlement[j]));
      }
      for (std::size_t i = 0; i < s.profiles.force.size(); ++i) {
        EXPECT_TRUE(std::isfinite(s.profiles.force[i]));
        EXPECT_TRUE(std::isfinite(s.profiles.displacement[i]));
        EXPECT_TRUE(std::isfinite(s.profiles.mobilised[i]));
      }
    }
  }
}

}  // namespace

// Loads solved side by side give what each gives alone, the profiles of the one load asked for
// included, wherever its search runs among the others and however many steps each search takes.
TEST(LoadTransfer, LoadsSolvedTogetherAreEachSolvedAsAlone) {
  TestPile pile;
  for (const double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign > 0 ? "compression" : "tension");
    settlement::PileLengthSolver solver;
    ASSERT_TRUE(solver.prepare(pile.description(), sign < 0.0));
    SettlementResult table;
    solver.solve(0.0, table, false);
    const double top = table.curve_force[50];
    // Carried loads between and at table entries, a zero load and an overload; more loads than
    // the solver walks at once, the profiled one among the later ones.
    std::vector<double> loads;
    for (int k = 1; k <= 11; ++k) loads.push_back(sign * top * k / 12.0);
    loads.insert(loads.begin() + 3, sign * table.curve_force[20]);
    loads.insert(loads.begin() + 5, 0.0);
    loads.push_back(sign * 2.0 * top);
    const int profiled = 10;

    std::vector<SettlementResult> together(loads.size());
    Profiles profiles(pile.n);
    together[profiled].force = profiles.force;
    together[profiled].displacement = profiles.displacement;
    together[profiled].mobilised_shaft = profiles.mobilised;
    solver.solve(loads, together, profiled);

    for (std::size_t i = 0; i < loads.size(); ++i) {
      SCOPED_TRACE(i);
      Profiles own(pile.n);
      SettlementResult alone;
      alone.force = own.force;
      alone.displacement = own.displacement;
      alone.mobilised_shaft = own.mobilised;
      solver.solve(loads[i], alone, i == profiled);
      EXPECT_EQ(together[i].head_settlement, alone.head_settlement);
      EXPECT_EQ(together[i].status, alone.status);
      EXPECT_EQ(together[i].integrations, alone.integrations);
      EXPECT_EQ(together[i].tz_evaluations, alone.tz_evaluations);
      EXPECT_EQ(together[i].curve_force, alone.curve_force);
      if (i == profiled) {
        EXPECT_EQ(profiles.force, own.force);
        EXPECT_EQ(profiles.displacement, own.displacement);
        EXPECT_EQ(profiles.mobilised, own.mobilised);
      }
    }
    EXPECT_EQ(together.back().status, settlement::kLoadNotCarried);
    EXPECT_EQ(together[profiled].status, settlement::kLoadCarried);
  }
}
