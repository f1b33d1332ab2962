// A rebuild of the main window's input tree at its largest: 10 pile sections (H sections, the
// most items) and 50 layers, each with the most captions and model parameters. Every insert
// finds its reference item by identifier in the tree built so far.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "input/input_tree.h"
#include "main_window.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "platform/testing.h"
#include "resources/application.h"
#include "toolkit/startup.h"
#include "windows/startup.h"

namespace {

std::unique_ptr<model::ProjectModel> largest_project() {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  p->PILESECTIONTABLE.NUMSECTIONS = 10;
  for (int i = 1; i <= 10; ++i) {
    p->PILESECTIONTABLE.SECTIONTYPE[i] = model::kSectionH;
    p->PILESECTIONTABLE.SECTIONNAME[i].assign("H pile");
    for (int k = 1; k <= 5; ++k) p->PILESECTIONTABLE.SECTIONPROPS[i][k] = 0.3 * k;
  }
  model::MaterialSet& set = model::material_set(*p, p->ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = 1;
  set.MODELNUMBER[1] = 104;  // nine captions
  set.MATERIALNAME[1].assign("ICP clay");
  for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[1][k] = 10.0 * k;
  p->SOILLAYERTABLE.NUMLAYERS = 50;
  for (int n = 1; n <= 50; ++n) {
    p->SOILLAYERTABLE.LAYERMATERIAL[n] = 1;
    p->SOILLAYERTABLE.LAYERTHICKNESS[n] = 1.0;
    p->TZQZMODELTABLE.TZMODEL[n] = 1;
    p->TZQZMODELTABLE.QZMODEL[n] = 7;
  }
  return p;
}

char g_name[] = "fundara";

void rebuild_input_tree_10_sections_50_layers(benchmark::State& state) {
  char tmpl[] = "/tmp/fdr_bench_tree_XXXXXX";
  if (const char* dir = ::mkdtemp(tmpl)) {
    ::setenv("HOME", dir, 1);
    ::setenv("XDG_CONFIG_HOME", (std::string(dir) + "/config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (std::string(dir) + "/state").c_str(), 1);
  }
  resources::register_application();
  platform::testing::ensure_test_application();
  char* argv[] = {g_name, nullptr};
  if (!app::STARTFUNDARAMAINGUI(1, argv).empty()) {
    state.SkipWithError("no window system");
    return;
  }
  const auto project = largest_project();
  for (auto _ : state) input::LOADFUNDARAINPUTTREEVIEW(*project);
  toolkit::WindowShutdown();
}
BENCHMARK(rebuild_input_tree_10_sections_50_layers)->Unit(benchmark::kMillisecond);

}  // namespace
