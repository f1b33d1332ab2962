// The text results file of a full-size project: 10 pile sections at N = 500 with results, 50
// soil layers, 10 CPT records of 10,000 points and every tenth length selected for
// settlement. Composed in memory, then written by the atomic replace into a scratch folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/limits.h"
#include "model/project_model.h"
#include "reports_text/results_text.h"
#include "results_project.h"
#include "services/atomic_save.h"

namespace {

// Arrays are filled from index 1, as elsewhere in the model. Each call builds a separate project,
// which the caller owns, so the two benchmarks share no state.
std::unique_ptr<model::ProjectModel> full_project() {
  auto p = results_bench::full_results(3);
  p->RESULTSFLAG = 1;
  p->PILEHEADLOAD.LOADINCREMENTS = 10;
  for (int set = 1; set <= model::kMaterialSets; ++set) {
    model::MaterialSet& m = p->MATERIALSET[set];
    m.NUMMATERIALS = model::kMaxMaterials;
    for (int k = 1; k <= model::kMaxMaterials; ++k) {
      // The name's length varies with k: k = 25 appends 25 letters, k = 26 none and k = 27 one.
      m.MATERIALNAME[k] = "Material " + std::string(static_cast<std::size_t>(k % 26), 'm');
      // The driven set cycles through 101 to 108 (k = 7 gives 108, k = 8 gives 101), the other
      // through 201 to 203.
      m.MODELNUMBER[k] = set == model::kDrivenSet ? 101 + k % 8 : 201 + k % 3;
      for (int q = 1; q <= model::kMaterialParams; ++q) m.MATERIALPARAMS[k][q] = 1.5 * q + k;
    }
  }
  model::SoilLayerTable& layers = p->SOILLAYERTABLE;
  layers.NUMLAYERS = model::kMaxLayers;
  for (int l = 1; l <= model::kMaxLayers; ++l) {
    layers.LAYERMATERIAL[l] = l;
    // Layers are one unit thick and meet without gaps: layer 3 runs from -2 to -3.
    layers.LAYERTOP[l] = -1.0 * (l - 1);
    layers.LAYERBOTTOM[l] = -1.0 * l;
  }
  model::CptStore& cpt = p->CPTSTORE;
  cpt.NUMCPT = model::kMaxCptRecords;
  cpt.SELECTEDCPT = 1;
  for (int r = 1; r <= model::kMaxCptRecords; ++r) {
    cpt.CPTNAME[r] = "CPT record";
    cpt.CPTFILE[r] = "/data/site/cpt.txt";
    cpt.CPTPOINTCOUNT[r] = model::kMaxCptPoints;
    for (int k = 1; k <= model::kMaxCptPoints; ++k) {
      // With 10,000 points the last depth is 50, level with the bottom of the 50th layer.
      cpt.CPTDEPTH[r][k] = 0.005 * k;
      cpt.CPTQC[r][k] = 2.0 + 0.001 * k;
      cpt.CPTFS[r][k] = 20.0 + 0.01 * k;
      // Multiplying by 5.0 first keeps the division in floating point; k / kMaxCptPoints alone
      // would be 0 until the last point.
      cpt.CPTU2[r][k] = 5.0 * k / model::kMaxCptPoints;
    }
  }
  // Picks 1, 11, 21 and so on up to 491 when kSteps is 500, which makes 50 lengths.
  for (int i = 1; i <= results_bench::kSteps; i += 10) p->SETTLEMENTPILELENGTHS.SELECTED[i] = 1;
  return p;
}

void BM_ResultsText(benchmark::State& state) {
  const auto project = full_project();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = reports_text::results_text(*project, "/site/pier.fdr");
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ResultsText)->Unit(benchmark::kMillisecond);

void BM_WriteTextFile(benchmark::State& state) {
  const auto project = full_project();
  // Composed once before the loop, so that only the write is timed.
  const std::string text = reports_text::results_text(*project, "/site/pier.fdr");
  std::string folder = (std::filesystem::temp_directory_path() / "fdr_bench_text_XXXXXX").string();
  // mkdtemp replaces the X's in place, so folder holds the real name only after this call.
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string file = folder + "/pier.txt";
  for (auto _ : state) {
    // From the second iteration on, the write replaces the file left by the one before.
    const int e = services::atomic_save(file, [&text](int fd) { return services::write_fully(fd, text.data(), text.size()); });
    // There is no return here, so the folder is still removed below.
    if (e != 0) state.SkipWithError("the write failed");
  }
  // With an error code passed, a failed removal is ignored instead of throwing.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_WriteTextFile)->Unit(benchmark::kMillisecond);

}  // namespace
