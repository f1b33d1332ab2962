// The settlement stages of one pile section as a run makes them: a section of N = 500 pile
// lengths (501 nodes) in layers whose materials pick several T-Z and Q-Z curves; ten selected
// pile lengths spread over 1..500 with K = 20 load steps each, under a load that the short
// lengths cannot carry, so their futile searches count too; and the t-z and q-z curve tables of
// all 501 nodes.
//
//   build/release/bench/bench_settlement_stage

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "settlement/curve_tables.h"

#include "settlement/load_transfer.h"
#include "settlement/pile_integration.h"

namespace {

constexpr int kLengths = 500;  // N
constexpr int kNodes = kLengths + 1;
constexpr int kSteps = 20;      // K
constexpr double kLoad = 2500.0;  // kN; lengths up to about 12 m cannot carry all of it
constexpr double kMaxLength = 50.0;
constexpr double kHeadDepth = 0.5;

struct Layer {
  double bottom;          // m below ground
  std::int32_t material;  // MATERIALMODELNUMBER
  std::int32_t tz_model;  // 0 automatic
  double tmax_top, tmax_bottom, qmax;
};

// Automatic choices: Coyle and Reese clay / Vijayvergiya, API sand / API, Reese and O'Neill
// clay and sand, API RP2GEO sand, Mosher sand, O'Neill and Hassan rock / elastic-plastic; one
// softening API clay and one user-defined T-Z curve.
constexpr Layer kLayers[] = {
    {5.0, 103, 0, 10.0, 25.0, 400.0},    {10.0, 101, 1, 25.0, 40.0, 700.0},
    {16.0, 121, 0, 20.0, 45.0, 2500.0},  {22.0, 201, 0, 45.0, 60.0, 1200.0},
    {28.0, 221, 0, 40.0, 70.0, 3500.0},  {34.0, 122, 0, 55.0, 80.0, 4500.0},
    {40.0, 128, 9, 60.0, 85.0, 5000.0},  {45.0, 141, 0, 70.0, 90.0, 5500.0},
    {60.0, 241, 0, 300.0, 400.0, 12000.0},
};

struct Section {
  std::vector<std::int32_t> material, tz_points, tz_model, qz_model, qz_points;
  std::vector<double> diameter, unit_base, unit_shaft, ea, depth, stiffness, residual, modulus,
      poisson, eps50;
  std::vector<settlement::CurvePoints> tz_y, tz_x, qz_y, qz_x;
  double D = 0.6;
  double perimeter = 3.141592653589793 * 0.6;
  double area = 3.141592653589793 * 0.36 / 4.0;

  Section() {
    auto size = [](auto& v) { v.assign(kNodes, {}); };
    size(material); size(tz_points); size(tz_model); size(qz_model); size(qz_points);
    size(diameter); size(unit_base); size(unit_shaft); size(ea); size(depth); size(stiffness);
    size(residual); size(modulus); size(poisson); size(eps50);
    size(tz_y); size(tz_x); size(qz_y); size(qz_x);
    for (std::size_t i = 0; i < kNodes; ++i) {
      const double z = kHeadDepth + static_cast<double>(i) * kMaxLength / kLengths;
      std::size_t l = 0;
      while (l + 1 < std::size(kLayers) && z > kLayers[l].bottom) ++l;
      const Layer& layer = kLayers[l];
      const double top = l == 0 ? 0.0 : kLayers[l - 1].bottom;
      const double share = (z - top) / (layer.bottom - top);
      depth[i] = z;
      material[i] = layer.material;
      tz_model[i] = layer.tz_model;
      qz_model[i] = 0;
      diameter[i] = D;
      unit_shaft[i] = layer.tmax_top + share * (layer.tmax_bottom - layer.tmax_top);
      unit_base[i] = layer.qmax;
      ea[i] = 3.0e7 * area;
      stiffness[i] = layer.material == 241 ? 2.0e6 : 3.0e4;
      residual[i] = 0.7;
      modulus[i] = 8.0e5;
      poisson[i] = 0.25;
      eps50[i] = 0.01;
      tz_points[i] = 4;
      tz_x[i] = {0.0, 0.002, 0.01, 0.05};
      tz_y[i] = {0.0, 0.6, 1.0, 0.9};
    }
  }

  settlement::PileDescription length(int v) const {
    const auto nodes = static_cast<std::size_t>(v + 1);
    settlement::PileDescription p;
    p.n = v;
    p.material_model = std::span(material).first(nodes);
    p.diameter = std::span(diameter).first(nodes);
    p.unit_base = std::span(unit_base).first(nodes);
    p.unit_shaft = std::span(unit_shaft).first(nodes);
    p.dimension1 = D;
    p.perimeter = perimeter;
    p.section_type = 1;
    p.plugged = 1;
    p.ea = std::span(ea).first(nodes);
    p.depth = std::span(depth).first(nodes);
    p.base_area = area;
    p.tz_points = std::span(tz_points).first(nodes);
    p.tz_y = std::span(tz_y).first(nodes);
    p.tz_x = std::span(tz_x).first(nodes);
    p.tz_model = std::span(tz_model).first(nodes);
    p.qz_model = std::span(qz_model).first(nodes);
    p.tz_stiffness = std::span(stiffness).first(nodes);
    p.residual_ratio = std::span(residual).first(nodes);
    p.modulus = std::span(modulus).first(nodes);
    p.poisson = std::span(poisson).first(nodes);
    p.eps50 = std::span(eps50).first(nodes);
    p.qz_points = std::span(qz_points).first(nodes);
    p.qz_y = std::span(qz_y).first(nodes);
    p.qz_x = std::span(qz_x).first(nodes);
    return p;
  }
};

// Ten pile lengths spread over 1..500.
constexpr std::array<int, 10> kSelected = {1, 56, 112, 167, 223, 278, 334, 389, 445, 500};

void SettlementStage(benchmark::State& state) {
  const Section section;
  std::vector<double> force(kNodes), displacement(kNodes), mobilised(kNodes);
  std::int64_t calls = 0;
  std::int64_t integrations = 0;
  std::int64_t failed = 0;
  for (auto _ : state) {
    const double step = 1.0 / kSteps;
    for (const int v : kSelected) {
      const settlement::PileDescription pile = section.length(v);
      const auto nodes = static_cast<std::size_t>(v + 1);
      settlement::SettlementResult result;
      result.force = std::span(force).first(nodes);
      result.displacement = std::span(displacement).first(nodes);
      result.mobilised_shaft = std::span(mobilised).first(nodes);
      for (int k = 1; k <= kSteps; ++k) {
        settlement::FUNDARASETTLEMENTANALYSIS(pile, kLoad * k * step, result);
        benchmark::DoNotOptimize(result.head_settlement);
        ++calls;
        integrations += result.integrations;
        if (result.status != settlement::kLoadCarried) ++failed;
      }
    }
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["solver_calls"] = static_cast<double>(calls) / iterations;
  state.counters["failed_steps"] = static_cast<double>(failed) / iterations;
  state.counters["integrations_per_call"] =
      static_cast<double>(integrations) / static_cast<double>(calls);
}
BENCHMARK(SettlementStage)->Unit(benchmark::kMillisecond);

// The t-z and q-z tables of every node of the section, as the run's curve stage makes them.
void CurveStage(benchmark::State& state) {
  const Section section;
  auto in = std::make_unique<settlement::CurveTableInputs>();
  auto out = std::make_unique<settlement::CurveTableOutputs>();
  in->n = kLengths;
  in->shaft_diameter = section.D;
  in->base_diameter = section.D;
  in->node_count = kNodes;
  for (int node = 1; node <= kNodes; ++node) {
    const auto i = static_cast<std::size_t>(node - 1);
    in->nodes[node] = node;
    in->material_model_number[node] = section.material[i];
    in->qmax[node] = section.unit_base[i];
    in->tmax[node] = section.unit_shaft[i];
    in->tz_points[node] = section.tz_points[i];
    in->tz_model[node] = section.tz_model[i];
    in->qz_model[node] = section.qz_model[i];
    in->tz_modulus[node] = section.stiffness[i];
    in->residual_ratio[node] = section.residual[i];
    in->qz_modulus[node] = section.modulus[i];
    in->qz_poisson[node] = section.poisson[i];
    in->qz_eps50[node] = section.eps50[i];
    in->qz_points[node] = section.qz_points[i];
    for (int p = 1; p <= settlement::kUserCurvePoints; ++p) {
      const auto q = static_cast<std::size_t>(p - 1);
      in->tz_ratio[node][p] = section.tz_y[i][q];
      in->tz_disp[node][p] = section.tz_x[i][q];
      in->qz_ratio[node][p] = section.qz_y[i][q];
      in->qz_disp[node][p] = section.qz_x[i][q];
    }
  }
  for (auto _ : state) {
    settlement::CALCULATEZDISPTUNIT(*in, *out);
    benchmark::DoNotOptimize(out->qz_resistance[kNodes][51]);
  }
  state.counters["nodes"] = kNodes;
}
BENCHMARK(CurveStage)->Unit(benchmark::kMicrosecond);

}  // namespace
