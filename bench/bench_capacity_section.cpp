// One pile section at the largest sizes: N = 500 (501 nodes, 501 x 500 shaft point calls),
// 10 layers, a selected CPT of 10,000 points 5 mm apart, a 2 m circular pile. The argument of
// each case is the material model number of every layer: null material (100), API clay (101),
// ICP sand (124, the longest text), the UWA CPT and LCPC methods of bored piles reading the CPT
// (228, 229) and rock of bored piles (241). Numbers of the bored-pile set run as a bored pile.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "capacity/earlier_path.h"
#include "capacity/resistance.h"
#include "capacity/section_run.h"
#include "model/material_models.h"
#include "model/new_project.h"
#include "model/project_model.h"

namespace {

constexpr int kLayers = 10;
constexpr int kCptPoints = 10000;

// Parameters of the methods beyond the strength P2 (the CPT methods read theirs from the CPT).
void set_method_params(std::int32_t model_number, int layer, capacity::MaterialParams& p) {
  switch (model_number) {
    case 124:  // interface friction angle
      p[3] = 29.0;
      break;
    case 241:  // UCS, Alpha, Beta, Ncr
      p[2] = 5000.0 + 500.0 * layer;
      p[3] = 0.45;
      p[4] = 0.5;
      p[5] = 2.5;
      break;
    default:
      break;
  }
}

std::unique_ptr<model::ProjectModel> largest_project(std::int32_t model_number) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 45.0;
  p->SOILLAYERTABLE.WATERTABLEDEPTH = 2.0;
  model::PileSectionTable& s = p->PILESECTIONTABLE;
  s.SECTIONTYPE[1] = model::kSectionCircular;
  s.SECTIONPROPS[1][2] = 2.0;
  s.ZONEABOVE[1] = 2.0;
  s.ZONEBELOW[1] = 6.0;

  const bool bored = model::material_model(model_number).set == model::MaterialSetKind::bored;
  p->ANALYSISOPTIONS.SELECTEDPILETYPE = bored ? model::kBoredPile : model::kDrivenPile;
  model::MaterialSet& set = p->MATERIALSET[bored ? model::kBoredSet : model::kDrivenSet];
  set.NUMMATERIALS = kLayers;
  model::SoilLayerTable& soil = p->SOILLAYERTABLE;
  soil.NUMLAYERS = kLayers;
  for (int l = 1; l <= kLayers; ++l) {
    set.MODELNUMBER[l] = model_number;
    set.MATERIALPARAMS[l].fill(0.0);
    set.MATERIALPARAMS[l][1] = 17.0 + 0.2 * l;
    set.MATERIALPARAMS[l][2] = 30.0 + l;
    set_method_params(model_number, l, set.MATERIALPARAMS[l]);
    soil.LAYERMATERIAL[l] = l;
    soil.LAYERTOP[l] = -5.0 * (l - 1);
    soil.LAYERBOTTOM[l] = -5.0 * l;
    p->TZQZMODELTABLE.FSMAX[l] = 3000.0;
    p->TZQZMODELTABLE.FBMAX[l] = 900000.0;
  }

  model::CptStore& cpt = p->CPTSTORE;
  cpt.NUMCPT = 1;
  cpt.SELECTEDCPT = 1;
  cpt.CPTPOINTCOUNT[1] = kCptPoints;
  for (int i = 1; i <= kCptPoints; ++i) {
    const double z = 0.005 * i;
    cpt.CPTDEPTH[1][i] = z;
    cpt.CPTQC[1][i] = 2.0 + 0.3 * z + ((i * 37) % 11) * 0.05;
    cpt.CPTFS[1][i] = 20.0 + z;
    cpt.CPTU2[1][i] = 10.0 * z;
  }
  return p;
}

struct Fixture {
  std::unique_ptr<model::ProjectModel> project;
  std::unique_ptr<capacity::SectionWorkspace> work = capacity::make_section_workspace();

  explicit Fixture(std::int32_t model_number) : project(largest_project(model_number)) {
    if (!capacity::run_section(*project, 1, *work).ok()) std::abort();
  }
};

void BM_NodeDataWithInterpretation(benchmark::State& state) {
  Fixture f(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    const capacity::Status st =
        capacity::CALCULATEFUNDARAINPUTDATA(*f.work->input, f.project->CPTSTORE, *f.work->cpt, *f.work->nodes);
    benchmark::DoNotOptimize(st);
  }
}

void BM_ShaftTable(benchmark::State& state) {
  Fixture f(static_cast<std::int32_t>(state.range(0)));
  const auto threads = static_cast<unsigned>(state.range(1));
  for (auto _ : state) {
    capacity::GETUNITFSULS(*f.work->input, *f.work->nodes, *f.work->resistance,
                           capacity::CALCULATEPOINTSKINFRICTIONULS, threads);
    benchmark::DoNotOptimize(f.work->resistance->shaft.data());
  }
  state.counters["point_calls"] = benchmark::Counter(501.0 * 500.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BaseTableAndTotals(benchmark::State& state) {
  Fixture f(static_cast<std::int32_t>(state.range(0)));
  const capacity::SectionProperties& p = f.work->properties;
  for (auto _ : state) {
    capacity::GETUNITFBULS(*f.work->input, *f.work->nodes, p.gross_area, p.net_area, *f.work->resistance);
    capacity::GETTOTALULSFSFB(*f.work->input, p.perimeter, *f.work->resistance);
    benchmark::DoNotOptimize(f.work->resistance->Qs.data());
  }
}

void BM_WholeSection(benchmark::State& state) {
  Fixture f(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    const capacity::Status st = capacity::run_section(*f.project, 1, *f.work);
    benchmark::DoNotOptimize(st);
  }
}

// The earlier path's totals of the same pile (N = 500) over ten older layers, clay (API COMM)
// and sand (API RP2GEO) in turn, with end-bearing zones of 2 m above and 6 m below the toe: the
// shaft routine once and the base with its transitions at every toe.
void BM_EarlierSection(benchmark::State& state) {
  auto layers = std::make_unique<capacity::EarlierLayerData>();
  layers->count = kLayers;
  layers->water_table = 2.0;
  for (std::size_t l = 0; l < static_cast<std::size_t>(kLayers); ++l) {
    const bool clay = l % 2 == 0;
    layers->thickness[l] = 5.0;
    layers->soil_type[l] = clay ? 2 : 3;
    layers->model[l] = clay ? 102 : 122;
    layers->strength_code[l] = 1;
    layers->params[l].fill(0.0);
    layers->params[l][1] = 17.0 + 0.2 * static_cast<double>(l);
    layers->params[l][2] = clay ? 30.0 + static_cast<double>(l) : 32.0;
    layers->params[l][3] = 0.3;
    layers->params[l][4] = 25.0;
    layers->params[l][8] = clay ? 2.0 : 0.0;
    layers->fs_max[l] = 3000.0;
    layers->fb_max[l] = 900000.0;
  }
  capacity::EarlierSectionInput in;
  in.n = 500;
  in.d1 = 2.0;
  in.max_length = 45.0;
  in.section_type = model::kSectionCircular;
  in.layers = layers->view();
  in.zone_above = 2.0;
  in.zone_below = 6.0;
  auto out = std::make_unique<capacity::EarlierSectionResults>();
  for (auto _ : state) {
    const capacity::Status st = capacity::CALCULATETOTALULSFSFB(in, *out);
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(out->shaft.data());
  }
}

// Thread count 0: as many as the machine has; 1: the calling thread alone.
BENCHMARK(BM_NodeDataWithInterpretation)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShaftTable)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BaseTableAndTotals)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSection)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EarlierSection)->Unit(benchmark::kMillisecond);

// The methods: the shaft table (all threads and one) and the whole section of each.
BENCHMARK(BM_ShaftTable)
    ->ArgsProduct({{101, 124, 228, 229, 241}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WholeSection)->Arg(101)->Arg(124)->Arg(228)->Arg(229)->Arg(241)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
