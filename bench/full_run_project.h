#pragma once
// The full run's project: ten pile sections of every type, 501 nodes, 20 load steps and ten
// pile lengths chosen for the settlement analysis. The full-run benchmark runs it; the result
// views' benchmarks draw what it leaves.

#include <vector>

#include "run_project_fixture.h"

namespace bench_support {

inline run_support::RunProjectSpec full_run_spec() {
  using run_support::SectionSpec;
  std::vector<SectionSpec> s(10);
  s[0] = {};  // circular, 0.6 m
  s[1].type = model::kSectionPipe, s[1].d1 = 0.914, s[1].d2 = 0.864, s[1].pipe_end = model::kPipeOpen;
  s[1].E = 2.0e8, s[1].zone_above = 1.0, s[1].zone_below = 2.0;
  s[2].type = model::kSectionH, s[2].d1 = 0.31, s[2].d2 = 0.31, s[2].d3 = 0.011, s[2].d4 = 0.017;
  s[2].E = 2.0e8;
  s[3].type = model::kSectionRectangular, s[3].d1 = 0.4, s[3].d2 = 0.5;
  s[4].type = model::kSectionOctagonal, s[4].d1 = 0.5, s[4].zone_below = 1.5;
  s[5].type = model::kSectionPipe, s[5].d1 = 0.61, s[5].d2 = 0.57, s[5].E = 2.0e8;  // closed
  s[6].d1 = 1.0, s[6].zone_above = 2.0, s[6].zone_below = 3.0;
  s[7].type = model::kSectionPipe, s[7].d1 = 1.2, s[7].d2 = 1.15, s[7].pipe_end = model::kPipeOpen;
  s[7].E = 2.0e8, s[7].zone_above = 3.0, s[7].zone_below = 3.0;
  s[8].type = model::kSectionH, s[8].d1 = 0.37, s[8].d2 = 0.36, s[8].d3 = 0.0205, s[8].d4 = 0.0205;
  s[8].E = 2.0e8;
  s[9].type = model::kSectionUserDefined, s[9].d1 = 0.5, s[9].d2 = 1.5707963, s[9].d3 = 0.19635,
  s[9].d4 = 0.5;

  run_support::RunProjectSpec spec;
  spec.sections = s;
  spec.N = 500;
  spec.Lmax = 50.0;
  spec.head_depth = 0.5;
  spec.K = 20;
  spec.P = 2500.0;
  spec.selected = {1, 56, 112, 167, 223, 278, 334, 389, 445, 500};
  return spec;
}

}  // namespace bench_support
