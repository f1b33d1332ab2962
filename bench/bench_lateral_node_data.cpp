// The node data of the lateral analysis for one pile: N = 500 elements (501 nodes) through 50
// layers that cycle through clays, sands and rocks, massive rock and sand among them. Every
// node below the first searches the depth at which its own model has accumulated the resistance
// of the node above, integrating pu on 100 steps for each trial depth: that search is the
// costly part. The p-y curves of all 501 nodes follow as a second case.
//
//   build/release/bench/bench_lateral_node_data

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "settlement_lateral/py_tables.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace {

using namespace settlement_lateral;

constexpr int kElements = 500;
constexpr int kNodes = kElements + 1;
constexpr int kLayers = 50;
constexpr double kLength = 60.0;

struct Profile {
  std::vector<std::int32_t> type, water;
  std::vector<double> thickness, params, multiplier;
  std::vector<double> used, node_params, pu, pr, reference, stress;

  Profile() {
    // type, code, gamma, strength, parameters 3 to 5
    struct Kind { std::int32_t type; std::int32_t code; double p[5]; };
    const Kind kinds[] = {
        {kLayerClay, kPySoftClay, {17.0, 25.0, 0.02, 0.5, 0.0}},
        {kLayerSand, kPyApiSand, {19.0, 34.0, 0.0, 0.0, 25000.0}},
        {kLayerWeakRock, kPyMassiveRock, {24.0, 30.0, 12.0, 2e6, 60.0}},
        {kLayerClay, kPyStiffClayWater, {19.0, 120.0, 0.005, 0.0, 100000.0}},
        {kLayerSand, kPySand, {20.0, 37.0, 0.0, 0.0, 40000.0}},
        {kLayerWeakRock, kPyWeakRock, {23.0, 5.0, 0.0005, 1e5, 40.0}},
        {kLayerClay, kPyApiSoftClay, {17.5, 35.0, 0.01, 0.5, 0.0}},
    };
    for (int l = 0; l < kLayers; ++l) {
      const Kind& k = kinds[l % 7];
      type.push_back(k.type);
      water.push_back(l > 1 ? 1 : 0);
      thickness.push_back(1.2);
      const double row[] = {k.p[0], k.p[1], k.p[2], k.p[3], k.p[4], static_cast<double>(k.code), 0.5, 0.0};
      params.insert(params.end(), row, row + 8);
      multiplier.push_back(1.0);
    }
    used.resize(kNodes);
    node_params.resize(kNodes * kLayerParams);
    pu.resize(kNodes);
    pr.resize(kNodes);
    reference.resize(kNodes);
    stress.resize(kNodes);
  }

  LayeredPileInputs inputs() const {
    LayeredPileInputs in;
    in.n = kElements;
    in.width = 1.2;
    in.length = kLength;
    in.batter_angle = 4.0;
    in.slope_angle = 8.0;
    in.loading = kStaticLoading;
    in.layer_count = kLayers;
    in.layer_type = type;
    in.under_water = water;
    in.thickness = thickness;
    in.params = params;
    in.head_load = 250.0;
    in.p_multiplier = multiplier;
    return in;
  }
  void run() { CALCULATEPILENODEPULAYERED(inputs(), {used, node_params, pu, pr, reference, stress}); }
};

void BM_LayeredNodeData(benchmark::State& state) {
  Profile profile;
  for (auto _ : state) {
    profile.run();
    benchmark::DoNotOptimize(profile.pu.data());
  }
}
BENCHMARK(BM_LayeredNodeData)->Unit(benchmark::kMillisecond);

void BM_CurvesOfAllNodes(benchmark::State& state) {
  Profile profile;
  profile.run();
  std::vector<std::int32_t> selected(kNodes);
  for (int i = 0; i < kNodes; ++i) selected[static_cast<std::size_t>(i)] = i + 1;
  std::vector<double> ei(kNodes, 3e6), disp(kNodes * kPyPlotPoints), res(kNodes * kPyPlotPoints);
  SelectedCurveInputs in;
  in.n = kElements;
  in.depth = profile.used;
  in.params = profile.node_params;
  in.pu = profile.pu;
  in.pr = profile.pr;
  in.reference = profile.reference;
  in.width = 1.2;
  in.ei = ei;
  in.selected = selected;
  in.selected_count = kNodes;
  for (auto _ : state) {
    CALCULATEPYCURVESFORSELECTEDNODES(in, {disp, res});
    benchmark::DoNotOptimize(res.data());
  }
}
BENCHMARK(BM_CurvesOfAllNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
