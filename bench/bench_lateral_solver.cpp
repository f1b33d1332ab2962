// The lateral pile solver on a pile of N = 500 elements through ten layers (cyclic soft clay,
// stiff clay below water, sand, weak and massive rock, twice over), cyclic loading:
//   HeadLoad      a head shear and moment large enough that steps are rejected on the way;
//   SoilMovement  a soil movement over the top 6 m, whose load takes several cycles to settle.
// The counters give the steps, the rejected steps and the cycles of one call (through the step
// hook) and its equilibrium iterations (the solver's own count). Each runs again on dense work
// matrices. The parts of one iteration follow on their own, for the shares of node data, assembly
// and solution: the node data of a cycle, the springs of all nodes, one matrix assembly, one
// skyline solution and one dense product.
//
//   build/release/bench/bench_lateral_solver

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "settlement_lateral/lateral_solver.h"
#include "settlement_lateral/pile_elements.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace {

using namespace settlement_lateral;

constexpr int kElements = 500;
constexpr int kNodes = kElements + 1;
constexpr int kOrder = 2 * kNodes;
constexpr double kLength = 30.0;
constexpr double kWidth = 1.0;

struct Problem {
  std::vector<std::int32_t> type, water, list_node;
  std::vector<double> thickness, params, multiplier, list_force, list_moment, list_soil;
  LateralSolverInput in;

  explicit Problem(bool soil_movement) {
    struct Kind { std::int32_t type; std::int32_t code; double p[5]; };
    const Kind kinds[] = {
        {kLayerClay, kPyApiSoftClay, {8.0, 20.0, 0.02, 0.5, 0.0}},
        {kLayerClay, kPyStiffClayWater, {9.0, 120.0, 0.005, 0.0, 100000.0}},
        {kLayerSand, kPySand, {10.0, 36.0, 0.0, 0.0, 40000.0}},
        {kLayerWeakRock, kPyWeakRock, {13.0, 5.0, 0.0005, 1e5, 40.0}},
        {kLayerWeakRock, kPyMassiveRock, {14.0, 30.0, 12.0, 2e6, 60.0}},
    };
    for (int l = 0; l < 10; ++l) {
      const Kind& k = kinds[l % 5];
      type.push_back(k.type);
      water.push_back(1);
      thickness.push_back(3.0);
      const double row[] = {k.p[0], k.p[1], k.p[2], k.p[3], k.p[4], static_cast<double>(k.code), 0.5, 0.0};
      params.insert(params.end(), row, row + 8);
      multiplier.push_back(1.0);
    }
    if (soil_movement) {
      for (int node = 1; node <= 101; ++node) {
        list_node.push_back(node);
        list_force.push_back(0.0);
        list_moment.push_back(0.0);
        list_soil.push_back(8.0 * (1.0 - (node - 1) / 100.0));  // mm, to nothing at 6 m
      }
    }
    in.n = kElements;
    in.iteration_limit = 20;
    in.step_limit = 200;
    in.tolerance = soil_movement ? 1e-3 : 1e-4;
    in.allowable = 10.0;
    in.arc_factor = 1.0;
    in.length = kLength;
    in.width = kWidth;
    in.modulus = 3e7;
    in.inertia = 0.049;
    in.head_condition = 0;
    in.layer_count = 10;
    in.layer_type = type;
    in.under_water = water;
    in.thickness = thickness;
    in.layer_params = params;
    in.loading = 0;
    in.cycles = 100;
    in.head_shear = soil_movement ? 0.0 : 1200.0;
    in.head_moment = soil_movement ? 0.0 : 800.0;
    in.list_count = static_cast<std::int32_t>(list_node.size());
    in.list_node = list_node;
    in.list_force = list_force;
    in.list_moment = list_moment;
    in.list_soil = list_soil;
    in.p_multiplier = multiplier;
  }
};

void run_solver(benchmark::State& state, bool soil_movement, bool dense = false) {
  Problem problem(soil_movement);
  problem.in.dense_matrices = dense;
  LateralSolverOutput out;
  std::int32_t status = 0;
  double steps = 0.0, rejected = 0.0, cycles = 0.0;
  for (auto _ : state) {
    steps = rejected = cycles = 0.0;
    double last_lambda = 0.0;
    std::int32_t last_cycle = 0;
    TAVIRSOLVER(problem.in, out, status, [&](std::int32_t cycle, std::int32_t step, double lambda, double) {
      if (cycle != last_cycle) last_lambda = 0.0;
      steps += 1.0;
      if (step > 0 && lambda == last_lambda) rejected += 1.0;
      last_lambda = lambda;
      last_cycle = cycle;
      cycles = cycle;
    });
    benchmark::DoNotOptimize(out.deflection.data());
  }
  state.counters["steps"] = steps;
  state.counters["rejected"] = rejected;
  state.counters["cycles"] = cycles;
  state.counters["iterations"] = static_cast<double>(out.iterations);
  state.counters["status"] = status;
}

void BM_LateralSolverHeadLoad(benchmark::State& state) { run_solver(state, false); }
void BM_LateralSolverSoilMovement(benchmark::State& state) { run_solver(state, true); }
// The same runs on dense work matrices of side 2n + 2, as the element routines give them.
void BM_LateralSolverHeadLoadDense(benchmark::State& state) { run_solver(state, false, true); }
void BM_LateralSolverSoilMovementDense(benchmark::State& state) { run_solver(state, true, true); }
BENCHMARK(BM_LateralSolverHeadLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateralSolverSoilMovement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateralSolverHeadLoadDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateralSolverSoilMovementDense)->Unit(benchmark::kMillisecond);

// The pieces of an iteration at the same size.
struct Pieces {
  Problem problem{false};
  std::vector<double> used = std::vector<double>(kNodes), node_params = std::vector<double>(kNodes * kLayerParams),
                      pu = std::vector<double>(kNodes), pr = std::vector<double>(kNodes),
                      reference = std::vector<double>(kNodes), stress = std::vector<double>(kNodes),
                      ei0 = std::vector<double>(kNodes, 3e7 * 0.049), u = std::vector<double>(kOrder, 0.004),
                      kt = std::vector<double>(kNodes), ks = std::vector<double>(kNodes),
                      matrix = std::vector<double>(static_cast<std::size_t>(kOrder) * kOrder),
                      x = std::vector<double>(kOrder), f = std::vector<double>(kOrder, 1.0);
  LayeredPileInputs layered() const {
    LayeredPileInputs l;
    l.n = kElements;
    l.width = kWidth;
    l.length = kLength;
    l.loading = 0;
    l.layer_count = 10;
    l.layer_type = problem.type;
    l.under_water = problem.water;
    l.thickness = problem.thickness;
    l.params = problem.params;
    l.head_load = 1.0;
    l.p_multiplier = problem.multiplier;
    return l;
  }
  Pieces() {
    CALCULATEPILENODEPULAYERED(layered(), {used, node_params, pu, pr, reference, stress});
    springs();
    CALCULATESTIFFNESSMATRIX(ei0, ks, kLength, kElements, matrix, 0, 0.0);
  }
  void springs() {
    SpringInputs s;
    s.n = kElements;
    s.loading = 0;
    s.cycles = 100;
    s.used_depth = used;
    s.params = node_params;
    s.pu = pu;
    s.pr = pr;
    s.reference = reference;
    s.width = kWidth;
    s.ei0 = ei0;
    s.relative = u;
    CALCULATEKSTKSS(s, kt, ks);
  }
};

void BM_NodeDataOfACycle(benchmark::State& state) {
  Pieces p;
  for (auto _ : state)
    CALCULATEPILENODEPULAYERED(p.layered(), {p.used, p.node_params, p.pu, p.pr, p.reference, p.stress});
}
void BM_SpringsOfAllNodes(benchmark::State& state) {
  Pieces p;
  for (auto _ : state) p.springs();
}
void BM_MatrixAssembly(benchmark::State& state) {
  Pieces p;
  for (auto _ : state) CALCULATESTIFFNESSMATRIX(p.ei0, p.ks, kLength, kElements, p.matrix, 0, 0.0);
}
void BM_SkylineSolve(benchmark::State& state) {
  Pieces p;
  for (auto _ : state) COLSOL_SOLVER(p.matrix, p.f, p.x, kElements);
}
void BM_InternalForce(benchmark::State& state) {
  Pieces p;
  for (auto _ : state) CALCULATEINTERNALFORCE(p.matrix, p.u, p.x, kElements);
}
BENCHMARK(BM_NodeDataOfACycle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpringsOfAllNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatrixAssembly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkylineSolve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InternalForce)->Unit(benchmark::kMicrosecond);

}  // namespace
