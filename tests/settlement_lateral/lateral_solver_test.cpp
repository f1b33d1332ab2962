/*
 * Exercises the incremental lateral pile solver from input record to final status. A Case holds
 * the problem in plain fields, turns them into the solver's arrays, runs it and records what the
 * step hook reports. Expected values come from a closed-form beam on springs, a single direct
 * solve, symmetry, equilibrium or a second run with one setting changed. Other tests drive the run
 * into each way of ending: convergence, the step limit, the displacement limit or refusal of the
 * input. A Case can be run again after a change, because its arrays are rebuilt every time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "settlement_lateral/lateral_solver.h"
#include "settlement_lateral/pile_elements.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using Vec = std::vector<double>;

// The parameters follow the order of the solver's layer table, with the curve code sixth; the
// helpers below fill in the rest.
struct Layer {
  std::int32_t type = kLayerClay;
  double thickness = 0.0;
  Vec params;  // 8
  double multiplier = 1.0;
};

// Linear springs p = c y.
Layer elastic(double thickness, double c) {
  // The spring constant c goes fourth. For this curve the secant stiffness the solver returns
  // equals c itself, which the direct-solve test relies on.
  return {kLayerClay, thickness, {18.0, 0.0, 0.0, c, 0.0, kPyElastic, 0.0, 0.0}};
}
Layer soft_clay(double thickness, double su) {
  return {kLayerClay, thickness, {8.0, su, 0.02, 0.5, 0.0, kPySoftClay, 0.0, 0.0}};
}
Layer api_sand(double thickness) {
  return {kLayerSand, thickness, {9.0, 34.0, 0.0, 0.0, 16000.0, kPyApiSand, 0.0, 0.0}};
}
Layer air(double thickness) {
  return {kLayerNull, thickness, {0.0, 0.0, 0.0, 0.0, 0.0, kPyAir, 0.0, 0.0}};
}

// Nodes count from 1. The soil movement is a thousand times the unit of the deflections: an entry
// of 10.0 moves the ground by 0.01.
struct ListEntry {
  std::int32_t node;
  double force, moment, soil;
};

// A pile, its ground and loads, and what the solver made of them.
struct Case {
  std::int32_t n = 40;
  double length = 20.0, width = 1.0, modulus = 2e7, inertia = 5e-4;  // EI = 1e4
  std::int32_t head = 0;
  double head_spring = 0.0;
  double shear = 0.0, moment = 0.0;
  std::int32_t iterations = 30, steps = 200;
  double tolerance = 1e-6, allowable = 10.0, arc_factor = 1.0;
  std::vector<Layer> layers;
  std::vector<ListEntry> list;
  Vec segment_length, segment_value;
  std::int32_t ei_option = 0;
  bool dense = false;

  // Arrays built by input() from the fields above; setting them directly has no effect, since they
  // are cleared first.
  std::vector<std::int32_t> types, water, nodes;
  Vec thickness, params, multiplier, forces, moments, soil;
  LateralSolverOutput out;
  // Starts at a value that the tests never expect as a result.
  std::int32_t status = -1;
  std::vector<Vec> hook_calls;  // cycle, step, lambda, head

  // Rebuilds the arrays and fills a record whose spans look into them. The Case must therefore
  // outlive the record, and a further call to input() replaces what an older record sees.
  LateralSolverInput input() {
    types.clear(); water.clear(); thickness.clear(); params.clear(); multiplier.clear();
    nodes.clear(); forces.clear(); moments.clear(); soil.clear();
    for (const Layer& l : layers) {
      types.push_back(l.type);
      water.push_back(0);
      thickness.push_back(l.thickness);
      params.insert(params.end(), l.params.begin(), l.params.end());
      multiplier.push_back(l.multiplier);
    }
    for (const ListEntry& e : list) {
      nodes.push_back(e.node);
      forces.push_back(e.force);
      moments.push_back(e.moment);
      soil.push_back(e.soil);
    }
    LateralSolverInput in;
    in.n = n;
    in.iteration_limit = iterations;
    in.step_limit = steps;
    in.tolerance = tolerance;
    in.allowable = allowable;
    in.arc_factor = arc_factor;
    in.length = length;
    in.width = width;
    in.modulus = modulus;
    in.inertia = inertia;
    in.ei_option = ei_option;
    // The count comes from the lengths alone, so segment_value has to hold as many entries.
    in.segment_count = static_cast<std::int32_t>(segment_length.size());
    in.segment_length = segment_length;
    in.segment_value = segment_value;
    in.head_condition = head;
    in.head_spring = head_spring;
    in.layer_count = static_cast<std::int32_t>(layers.size());
    in.layer_type = types;
    in.under_water = water;
    in.thickness = thickness;
    in.layer_params = params;
    in.head_shear = shear;
    in.head_moment = moment;
    in.list_count = static_cast<std::int32_t>(list.size());
    in.list_node = nodes;
    in.list_force = forces;
    in.list_moment = moments;
    in.list_soil = soil;
    in.p_multiplier = multiplier;
    in.dense_matrices = dense;
    return in;
  }
  // Clears the hook calls but leaves out and status as they are, so a test can put marks in them
  // and see whether a refused run touches them.
  bool run() {
    hook_calls.clear();
    // The hook's four values are kept as one vector of doubles, so calls can be compared whole:
    // index 0 is the cycle, 1 the step, 2 lambda and 3 the head deflection.
    return TAVIRSOLVER(input(), out, status, [this](std::int32_t c, std::int32_t s, double l, double w) {
      hook_calls.push_back({static_cast<double>(c), static_cast<double>(s), l, w});
    });
  }
  double head_deflection() const { return out.deflection.front(); }
  double head_rotation() const { return out.rotation.front(); }
};

// Head deflection and rotation of a semi-infinite beam (EI, springs c per metre) under a head
// shear and moment with a rotational spring kr at the head; theta = dw/dz, z downward.
struct Hetenyi {
  double w, theta;
};
// Uses the head flexibilities a, b and d. The head spring takes kr * theta off the applied moment,
// and solving theta = b H + d (M - kr theta) for theta gives the quotient below. With EI = 1e4 and
// c = 4e4, beta is 1, a is 5e-5, b is -5e-5 and d is 1e-4, so a shear of 50 on a free head gives w
// = 0.0025 and theta = -0.0025.
Hetenyi semi_infinite(double ei, double c, double shear, double moment, double kr) {
  const double beta = std::pow(c / (4.0 * ei), 0.25);
  const double a = 2.0 * beta / c, b = -2.0 * beta * beta / c, d = 4.0 * beta * beta * beta / c;
  const double theta = (b * shear + d * moment) / (1.0 + d * kr);
  return {a * shear + b * (moment - kr * theta), theta};
}

TEST(LateralSolver, LinearSpringsConvergeOnTheBeamOnElasticFoundation) {
  // beta = 1 (c = 4 EI), beta L = 20: the pile is long. Free head under H and under M, fixed
  // head (5000 EI) and a user's rotational spring under H; the lumped springs converge at second
  // order (or better) as the elements halve.
  struct Load {
    std::int32_t head;
    double spring, shear, moment;
  };
  const Load loads[] = {{0, 0.0, 50.0, 0.0}, {0, 0.0, 0.0, 40.0},
                        {kHeadFixed, 0.0, 50.0, 0.0}, {kHeadRotationalSpring, 3e4, 50.0, 0.0}};
  for (const Load& load : loads) {
    // A fixed head is compared with a very stiff spring of 5e7, not with zero rotation. Under a
    // shear of 50 the exact rotation is then about -5e-7.
    const double kr = load.head == kHeadFixed ? 5000.0 * 1e4 : load.spring;
    const Hetenyi exact = semi_infinite(1e4, 4e4, load.shear, load.moment, kr);
    double previous = 0.0;
    for (std::int32_t n : {80, 160, 320}) {
      Case c;
      c.n = n;
      c.head = load.head;
      c.head_spring = load.spring;
      c.shear = load.shear;
      c.moment = load.moment;
      // The layer is thicker than the 20 m pile is long, so one spring constant holds along the
      // whole pile.
      c.layers = {elastic(30.0, 4e4)};
      ASSERT_TRUE(c.run());
      EXPECT_EQ(c.status, kLateralConverged);
      // With linear springs the first step reaches full load, so a second one would mean that the
      // tangent or the step length is off.
      EXPECT_EQ(c.out.last_step, 1);
      const double error = std::hypot(c.head_deflection() - exact.w, c.head_rotation() - exact.theta);
      EXPECT_LT(error, 0.03 * std::hypot(exact.w, exact.theta)) << load.head << " " << n;
      // The coarsest mesh has nothing to compare with. After that, second-order convergence
      // divides the error by about 4 at each halving; 3.6 leaves some margin.
      if (previous > 0.0) {
        EXPECT_GT(previous / error, 3.6) << load.head << " " << n;
      }
      previous = error;
    }
  }
}

// Solves the same system once, outside the stepping, and expects the incremental run to land on
// that solution. Layers, stiffness segments and loads along the pile all vary here, so a wrong
// index in any of them shows.
TEST(LateralSolver, LinearCaseEqualsOneDirectSolve) {
  Case c;
  c.n = 30;
  c.length = 15.0;
  c.head = kHeadRotationalSpring;
  c.head_spring = 2e4;
  c.shear = 120.0;
  c.moment = -35.0;
  c.layers = {elastic(3.0, 5e3), elastic(4.0, 2e4), elastic(20.0, 8e4)};
  c.segment_length = {5.0, 10.0};
  c.segment_value = {3e4, 1.5e4};
  // The pile has 31 nodes, so the entry for node 45 must be skipped; its force of 1e6 would swamp
  // the result if it were not.
  c.list = {{12, 30.0, 5.0, 0.0}, {31, -10.0, 0.0, 0.0}, {45, 1e6, 0.0, 0.0}};
  ASSERT_TRUE(c.run());
  ASSERT_EQ(c.status, kLateralConverged);
  // Two unknowns per node, deflection then rotation: 2 * 31 = 62.
  const std::size_t m = 62;
  Vec k(m * m), f(m, 0.0), u(m);
  f[0] = 120.0;
  f[1] = -35.0;
  // Node 12 has its force at index 2 * 11 = 22 and its moment at 23; node 31 has its force at 60.
  f[22] = 30.0;
  f[23] = 5.0;
  f[60] = -10.0;
  // Built from the stiffnesses and secants the run returned, so the check also shows that these
  // belong to the returned deflections.
  ASSERT_TRUE(CALCULATESTIFFNESSMATRIX(c.out.ei, c.out.secant, 15.0, 30, k, kHeadRotationalSpring, 2e4));
  ASSERT_TRUE(COLSOL_SOLVER(k, f, u, 30));
  EXPECT_EQ(c.out.ei[0], 3e4);
  // Elements are 0.5 m long, so index 20 lies at 10 m, beyond the first segment of 5 m.
  EXPECT_EQ(c.out.ei[20], 1.5e4);
  EXPECT_EQ(c.out.secant[1], 5e3);
  EXPECT_EQ(c.out.secant[30], 8e4);
  for (std::size_t i = 0; i < 31; ++i) {
    // The tolerance is scaled by the head value, because a deflection near zero further down would
    // make a relative check too strict.
    EXPECT_NEAR(c.out.deflection[i], u[2 * i], 1e-12 * std::fabs(u[0])) << i;
    EXPECT_NEAR(c.out.rotation[i], u[2 * i + 1], 1e-12 * std::fabs(u[1])) << i;
  }
  // The histories of the one step and the hook's one call.
  ASSERT_EQ(c.hook_calls.size(), 1u);
  EXPECT_EQ(c.hook_calls[0], (Vec{1.0, 1.0, 1.0, c.out.deflection[0]}));
  EXPECT_EQ(c.out.history_lambda[0], 1.0);
  EXPECT_EQ(c.out.history_head[0], c.out.deflection[0]);
  EXPECT_EQ(c.out.history_rotation[0], c.out.rotation[0]);
  double largest = 0.0;
  for (double v : c.out.moment) largest = std::max(largest, std::fabs(v));
  // The moment history keeps the largest absolute value along the pile, without its sign.
  EXPECT_EQ(c.out.history_moment[0], largest);
  // Only one step was taken, so the next place in the history stays 0.
  EXPECT_EQ(c.out.history_lambda[1], 0.0);
}

// Changing the sign of the loads changes only signs in the arithmetic, so the outputs must match
// exactly and not just closely. A curve or a step control that treats one direction differently
// breaks this.
TEST(LateralSolver, ReversedHeadLoadsMirrorEveryOutput) {
  Case plus;
  plus.n = 24;
  plus.length = 12.0;
  plus.width = 0.6;
  plus.modulus = 3e7;
  plus.inertia = 6.4e-3;
  plus.shear = 150.0;
  plus.moment = 60.0;
  plus.layers = {soft_clay(4.0, 25.0), api_sand(20.0)};
  // Copied before either run, so both start from the same empty output.
  Case minus = plus;
  minus.shear = -150.0;
  minus.moment = -60.0;
  ASSERT_TRUE(plus.run());
  ASSERT_TRUE(minus.run());
  ASSERT_EQ(plus.status, kLateralConverged);
  EXPECT_EQ(minus.status, plus.status);
  EXPECT_EQ(minus.out.last_step, plus.out.last_step);
  EXPECT_GT(plus.out.last_step, 1) << "a nonlinear case takes several steps";
  // Each step iterates at least once.
  EXPECT_GE(plus.out.iterations, plus.out.last_step);
  EXPECT_EQ(minus.out.iterations, plus.out.iterations);
  for (std::size_t i = 0; i <= 24; ++i) {
    EXPECT_EQ(minus.out.deflection[i], -plus.out.deflection[i]) << i;
    EXPECT_EQ(minus.out.rotation[i], -plus.out.rotation[i]) << i;
    EXPECT_EQ(minus.out.moment[i], -plus.out.moment[i]) << i;
    EXPECT_EQ(minus.out.shear[i], -plus.out.shear[i]) << i;
    EXPECT_EQ(minus.out.reaction[i], -plus.out.reaction[i]) << i;
    // Resistances and secant stiffnesses do not depend on the direction, so they keep their sign.
    EXPECT_EQ(minus.out.pu[i], plus.out.pu[i]) << i;
    EXPECT_EQ(minus.out.secant[i], plus.out.secant[i]) << i;
  }
  EXPECT_EQ(minus.out.history_lambda, plus.out.history_lambda);
  // In equilibrium: the head shear is carried by the soil.
  double carried = 0.0;
  // Reactions are per metre and point against the load, hence the subtraction. Each inner node
  // stands for 0.5 m of pile and each end node for 0.25 m.
  for (std::size_t i = 0; i <= 24; ++i) carried -= plus.out.reaction[i] * (i == 0 || i == 24 ? 0.25 : 0.5);
  EXPECT_NEAR(carried, 150.0, 1e-3);
  EXPECT_NEAR(plus.out.shear[0], 150.0, 1e-3);
}

TEST(LateralSolver, BandAndDenseMatricesGiveTheSameRun) {
  // Nonlinear runs with rejected steps and several cycles: a fixed head in clay and sand, a
  // yielding pile under a partly restrained head, a soil movement.
  std::vector<Case> cases(3);
  cases[0].n = 30;
  cases[0].length = 12.0;
  cases[0].width = 0.6;
  cases[0].modulus = 3e7;
  cases[0].inertia = 6.4e-3;
  cases[0].head = kHeadFixed;
  cases[0].shear = 400.0;
  cases[0].layers = {soft_clay(4.0, 25.0), api_sand(20.0)};
  cases[1] = cases[0];
  cases[1].head = kHeadRotationalSpring;
  cases[1].head_spring = 5e4;
  cases[1].ei_option = kElasticPlasticPile;
  cases[1].segment_length = {12.0};
  cases[1].segment_value = {300.0};
  cases[1].shear = 150.0;
  cases[2].n = 20;
  cases[2].length = 10.0;
  cases[2].width = 0.5;
  cases[2].modulus = 3e7;
  cases[2].inertia = 3e-3;
  cases[2].layers = {soft_clay(20.0, 20.0)};
  cases[2].tolerance = 1e-4;
  cases[2].list = {{1, 0.0, 0.0, 40.0}, {2, 0.0, 0.0, 40.0}, {3, 0.0, 0.0, 30.0}};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    // Two copies of one case that differ only in the matrix storage.
    Case band = cases[k];
    Case dense = cases[k];
    dense.dense = true;
    ASSERT_TRUE(band.run());
    ASSERT_TRUE(dense.run());
    EXPECT_EQ(band.status, dense.status) << k;
    // More than two hook calls show that the run took several steps; a run that ended at once
    // would prove little about the two forms of storage.
    EXPECT_GT(band.hook_calls.size(), 2u) << k;
    // Compared exactly: both forms have to follow the same path through steps and cycles, and even
    // a difference in rounding would fail here.
    EXPECT_EQ(band.hook_calls, dense.hook_calls) << k;
    // Pointers to members let one statement compare all these arrays.
    for (const auto member : {&LateralSolverOutput::deflection, &LateralSolverOutput::rotation,
                              &LateralSolverOutput::moment, &LateralSolverOutput::shear,
                              &LateralSolverOutput::reaction, &LateralSolverOutput::secant,
                              &LateralSolverOutput::ei, &LateralSolverOutput::history_moment})
      EXPECT_EQ(band.out.*member, dense.out.*member) << k;
  }
}

// When the ground moves by the same amount at every node, the pile should shift with it as a
// whole: 10.0 in the list gives 0.01 everywhere, with no rotation and no bending.
TEST(LateralSolver, PileFollowsAMovingSoil) {
  Case c;
  c.n = 20;
  c.layers = {elastic(30.0, 1e6)};
  for (std::int32_t node = 1; node <= 21; ++node) c.list.push_back({node, 0.0, 0.0, 10.0});
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.status, kLateralConverged);
  for (std::size_t i = 0; i <= 20; ++i) {
    EXPECT_NEAR(c.out.deflection[i], 0.01, 1e-9) << i;
    EXPECT_NEAR(c.out.rotation[i], 0.0, 1e-9) << i;
    EXPECT_NEAR(c.out.moment[i], 0.0, 1e-6) << i;
  }
}

TEST(LateralSolver, SoilMovementNeedsCyclesUntilItsLoadSettles) {
  // A soft clay pushed 40 mm over its top metres: the capped movement load depends on the
  // pile's deflection, so cycles follow each other until it settles.
  Case c;
  c.n = 20;
  c.length = 10.0;
  c.width = 0.5;
  c.modulus = 3e7;
  c.inertia = 3e-3;
  c.layers = {soft_clay(20.0, 20.0)};
  c.tolerance = 1e-4;
  c.list = {{1, 0.0, 0.0, 40.0}, {2, 0.0, 0.0, 40.0}, {3, 0.0, 0.0, 30.0}, {4, 0.0, 0.0, 20.0}};
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.status, kLateralConverged);
  // The last hook call carries the highest cycle number reached.
  EXPECT_GT(c.hook_calls.back()[0], 1.0) << "more than one cycle";
  EXPECT_GT(c.head_deflection(), 0.0);
  // The largest movement is 40 mm, or 0.04 in deflection units, and the pile has to stay behind
  // it.
  EXPECT_LT(c.head_deflection(), 0.04);
}

TEST(LateralSolver, OverloadEndsWithTheStepOrDisplacementLimit) {
  Case c;
  c.n = 20;
  c.length = 10.0;
  c.width = 0.5;
  c.layers = {soft_clay(20.0, 10.0)};
  c.shear = 5000.0;
  c.steps = 40;
  // Set out of reach, so that only the step limit can end this run. The second run lowers it and
  // must stop earlier.
  c.allowable = 1e9;
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.status, kLateralStepLimit);
  EXPECT_EQ(c.out.last_step, 40);
  c.allowable = 0.05;
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.status, kLateralDisplacementLimit);
  EXPECT_LT(c.out.last_step, 40);
  // The limit reads rotations too: a head moment that turns the head more than it moves it.
  Case r;
  r.layers = {elastic(30.0, 4e4)};
  r.moment = 40.0;
  r.steps = 5;
  r.tolerance = 0.0;  // never full load by the step-end test: the run goes on
  const Hetenyi exact = semi_infinite(1e4, 4e4, 0.0, 40.0, 0.0);
  // Halfway between the two exact values. Here w is -0.002 and theta 0.004, so the limit is 0.003
  // and only the rotation can pass it.
  r.allowable = 0.5 * (std::fabs(exact.w) + std::fabs(exact.theta));
  // These two guards make sure the limit really lies between deflection and rotation; without them
  // a stop could come from the deflection.
  ASSERT_GT(std::fabs(exact.theta), r.allowable);
  ASSERT_LT(std::fabs(exact.w), r.allowable);
  ASSERT_TRUE(r.run());
  EXPECT_EQ(r.status, kLateralDisplacementLimit);
}

// An error measure is not negative, and every comparison with NaN is false, so none of these
// tolerances can be met. The run has to use up its six steps and stop, not loop on.
TEST(LateralSolver, AToleranceThatCannotBeMetEndsWithTheStepLimit) {
  for (double tolerance : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    Case c;
    c.n = 10;
    c.layers = {elastic(30.0, 4e4)};
    c.shear = 10.0;
    c.steps = 6;
    c.tolerance = tolerance;
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.status, kLateralStepLimit) << tolerance;
    EXPECT_EQ(c.out.last_step, 6);
  }
}

TEST(LateralSolver, EquilibriumBeyondFullLoadIsRejectedAndApproachedFromBelow) {
  Case c;
  c.n = 20;
  c.layers = {elastic(30.0, 4e4)};
  c.shear = 50.0;
  // The first step aims at one and a half times the full load, which forces a rejection at the
  // start.
  c.arc_factor = 1.5;
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.status, kLateralConverged);
  // Step 1 lands on lambda 1.5 and is rejected: the hook and the histories see the start
  // again, and the largest moment of a rejected first step is 0.
  ASSERT_GE(c.hook_calls.size(), 3u);
  EXPECT_EQ(c.hook_calls[0][2], 0.0);
  EXPECT_EQ(c.out.history_lambda[0], 0.0);
  EXPECT_EQ(c.out.history_moment[0], 0.0);
  // The rejected step is retried from the start with half the arc, 1.5 / 2 = 0.75, and in this
  // linear case lambda follows the arc.
  EXPECT_EQ(c.hook_calls[1][2], 0.75);  // half the arc
  for (const Vec& call : c.hook_calls) EXPECT_LE(call[2], 1.0);
  EXPECT_NEAR(c.hook_calls.back()[2], 1.0, 1e-6);
  Case direct = c;
  direct.arc_factor = 1.0;
  ASSERT_TRUE(direct.run());
  EXPECT_EQ(direct.out.last_step, 1);
  // The run from below may stop just short of full load, by about the tolerance of 1e-6, so the
  // deflections agree only to that order.
  EXPECT_NEAR(c.head_deflection(), direct.head_deflection(), 2e-6 * direct.head_deflection());
}

TEST(LateralSolver, NoIterationAcceptsNoStep) {
  Case c;
  c.n = 10;
  c.layers = {elastic(30.0, 4e4)};
  c.shear = 10.0;
  c.steps = 4;
  // Without an iteration no step can be checked for equilibrium, so each is rejected and the pile
  // stays where it began.
  c.iterations = 0;
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.status, kLateralStepLimit);
  EXPECT_EQ(c.out.deflection, Vec(11, 0.0));
  // The history has one place per allowed step, here four, whether or not a step was accepted.
  EXPECT_EQ(c.out.history_moment, Vec(4, 0.0));
}

// With a free head and no springs nothing holds the pile, so its stiffness matrix is singular. The
// run must still end in an orderly way.
TEST(LateralSolver, PileInAirWithAFreeHeadStopsWithTheStepLimit) {
  Case c;
  c.n = 10;
  c.layers = {air(30.0)};
  c.shear = 10.0;
  c.steps = 8;
  // An infinite limit rules out the displacement stop, so the status can only come from the steps
  // running out.
  c.allowable = std::numeric_limits<double>::infinity();
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.status, kLateralStepLimit);
}

TEST(LateralSolver, NothingToCarryConvergesAtOnce) {
  // No loads; then a soil movement only where no spring holds (air): the pile stays at rest.
  for (bool moving_air : {false, true}) {
    Case c;
    c.n = 10;
    c.length = 10.0;
    // With 1 m elements, nodes 1 and 2 lie at 0 and 1 m, inside the 2 m of air, so their movement
    // puts no load on the pile.
    c.layers = {air(2.0), elastic(30.0, 4e4)};
    if (moving_air) c.list = {{1, 0.0, 0.0, 30.0}, {2, 0.0, 0.0, 30.0}};
    // Old counts are planted here to show that a run without steps still resets them to 0.
    c.out.last_step = 12;  // an earlier run's counts in the caller's output
    c.out.iterations = 30;
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.status, kLateralConverged) << moving_air;
    EXPECT_TRUE(c.hook_calls.empty());
    EXPECT_EQ(c.out.last_step, 0) << "no step taken";
    EXPECT_EQ(c.out.iterations, 0);
    EXPECT_EQ(c.out.deflection, Vec(11, 0.0));
    EXPECT_EQ(c.out.moment, Vec(11, 0.0));
    // Node 6 lies at 5 m in the elastic layer and the head lies in air, so one resistance is
    // positive and the other zero.
    EXPECT_GT(c.out.pu[5], 0.0) << "the node resistances are filled";
    EXPECT_EQ(c.out.pu[0], 0.0);
  }
}

TEST(LateralSolver, LoadListNodesAndTheHeadsOwnLoads) {
  // The last entry for a node wins; an entry for node 1 neither loads nor moves the head (the
  // head takes H, M and the first entry's movement), and nodes outside 1..n + 1 are skipped.
  Case listed;
  listed.n = 10;
  listed.length = 10.0;
  listed.layers = {elastic(30.0, 4e4)};
  listed.shear = 20.0;
  // With ten elements the valid nodes are 1 to 11, so 0, 12 and -7 fall outside. Node 6 appears
  // twice, and the force 8.0 and moment -2.0 of its second entry must count without the first
  // being added.
  listed.list = {{1, 999.0, 999.0, 0.0}, {6, 5.0, 1.0, 0.0}, {6, 8.0, -2.0, 0.0},
                 {0, 1.0, 1.0, 0.0},    {12, 1.0, 1.0, 0.0}, {-7, 1.0, 1.0, 0.0}};
  Case plain = listed;
  // Only the entry that should have an effect is left; the head shear is copied from the other
  // case.
  plain.list = {{6, 8.0, -2.0, 0.0}};
  ASSERT_TRUE(listed.run());
  ASSERT_TRUE(plain.run());
  ASSERT_EQ(listed.status, kLateralConverged);
  for (std::size_t i = 0; i <= 10; ++i) {
    EXPECT_DOUBLE_EQ(listed.out.deflection[i], plain.out.deflection[i]) << i;
  }
}

// A refused call returns false and leaves the caller's status and output as they were, so a caller
// has to look at the return value before reading either.
TEST(LateralSolver, RefusedInputChangesNothing) {
  Case base;
  base.n = 10;
  base.layers = {elastic(30.0, 4e4)};
  base.shear = 10.0;
  struct Bad {
    const char* what;
    // A plain function pointer is enough, since the lambdas capture nothing.
    void (*spoil)(Case&);
  };
  const Bad bads[] = {
      {"no steps", [](Case& c) { c.steps = 0; }},
      {"no elements", [](Case& c) { c.n = 0; }},
      {"too many elements", [](Case& c) { c.n = 501; }},
      {"zero length", [](Case& c) { c.length = 0.0; }},
      {"NaN width", [](Case& c) { c.width = std::numeric_limits<double>::quiet_NaN(); }},
      {"infinite stiffness", [](Case& c) { c.modulus = std::numeric_limits<double>::infinity(); }},
      {"negative stiffness", [](Case& c) { c.inertia = -1.0; }},
  };
  for (const Bad& bad : bads) {
    Case c = base;
    bad.spoil(c);
    // Marks that a run would overwrite; finding them unchanged below shows that the input was
    // checked before any output was touched.
    c.out.deflection = {7.0};
    c.out.last_step = 3;
    c.status = 42;
    EXPECT_FALSE(c.run()) << bad.what;
    EXPECT_EQ(c.status, 42) << bad.what;
    EXPECT_EQ(c.out.deflection, Vec{7.0}) << bad.what;
    EXPECT_EQ(c.out.last_step, 3) << bad.what;
    EXPECT_TRUE(c.hook_calls.empty());
  }
  // Spans shorter than their counts.
  Case c = base;
  c.list = {{3, 1.0, 0.0, 0.0}};
  LateralSolverInput in = c.input();
  // The list has one entry, so a count of 2 would make the solver read past its end. The layer and
  // segment counts below are spoilt in the same way, each in a fresh record so that only one count
  // is wrong at a time.
  in.list_count = 2;
  std::int32_t status = 42;
  // Called without a hook, which is optional.
  EXPECT_FALSE(TAVIRSOLVER(in, c.out, status));
  in = c.input();
  in.layer_count = 2;
  EXPECT_FALSE(TAVIRSOLVER(in, c.out, status));
  in = c.input();
  in.segment_count = 1;
  EXPECT_FALSE(TAVIRSOLVER(in, c.out, status));
  EXPECT_EQ(status, 42);
}

}  // namespace
}  // namespace settlement_lateral

namespace settlement_lateral {
namespace {

// Whatever doubles and int32s the records hold, the run ends with a status and traps nowhere
// (the sanitizer build checks the conversions and indexes).
TEST(LateralSolver, HostileValuesEndWithAStatus) {
  // Unlike the refused inputs above, these values are accepted: run() must return true, and the
  // trouble has to show in the status, if at all.
  struct Spoil {
    const char* what;
    void (*apply)(Case&);
  };
  const Spoil spoils[] = {
      {"NaN head load", [](Case& c) { c.shear = std::numeric_limits<double>::quiet_NaN(); }},
      {"infinite moment", [](Case& c) { c.moment = std::numeric_limits<double>::infinity(); }},
      {"NaN layer parameters", [](Case& c) { for (double& v : c.layers[0].params) v = std::numeric_limits<double>::quiet_NaN(); }},
      {"huge code", [](Case& c) { c.layers[0].params[5] = 1e300; }},
      {"negative thickness", [](Case& c) { c.layers[0].thickness = -5.0; }},
      {"NaN soil movement", [](Case& c) { c.list = {{3, 0.0, 0.0, std::numeric_limits<double>::quiet_NaN()}}; }},
      {"NaN arc factor", [](Case& c) { c.arc_factor = std::numeric_limits<double>::quiet_NaN(); }},
      {"NaN allowable", [](Case& c) { c.allowable = std::numeric_limits<double>::quiet_NaN(); }},
      {"NaN segments", [](Case& c) { c.ei_option = kElasticPlasticPile; c.segment_length = {std::numeric_limits<double>::quiet_NaN()}; c.segment_value = {-1.0}; }},
      {"odd layer type", [](Case& c) { c.layers[0].type = -2147483647 - 1; }},
      {"huge iteration limit, one step", [](Case& c) { c.iterations = 2147483647; c.steps = 1; }},
  };
  for (const Spoil& spoil : spoils) {
    Case c;
    c.n = 8;
    c.length = 8.0;
    c.steps = 5;
    c.iterations = 4;
    c.shear = 30.0;
    // The layer has to be in place before the spoiling, because several of the functions reach
    // into layers[0].
    c.layers = {soft_clay(20.0, 20.0)};
    spoil.apply(c);
    ASSERT_TRUE(c.run()) << spoil.what;
    // This relies on the numeric order of the status constants: every valid status lies between
    // these two.
    EXPECT_TRUE(c.status >= kLateralFullLoad && c.status <= kLateralConverged) << spoil.what << " " << c.status;
    // With few steps and iterations allowed, this also shows that a NaN in the step control cannot
    // carry the run past its limit.
    EXPECT_LE(c.out.last_step, c.steps) << spoil.what;
  }
}

}  // namespace
}  // namespace settlement_lateral
