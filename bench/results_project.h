#pragma once
// The results of a full-size project for the results benchmarks: 10 pile sections (every other
// one an open-ended pipe) of N = 500 pile lengths, smooth made-up values at every node.

#include <cmath>
#include <cstdint>
#include <memory>

#include "model/new_project.h"
#include "model/project_model.h"

namespace results_bench {

inline constexpr int kSteps = 500;

inline std::unique_ptr<model::ProjectModel> full_results(std::int32_t standard) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  p->DESIGNFACTORS.STANDARD = standard;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = kSteps;
  p->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 45.0;
  p->PILESECTIONTABLE.NUMSECTIONS = model::kMaxSections;
  for (int s = 1; s <= model::kMaxSections; ++s) {
    p->PILESECTIONTABLE.SECTIONTYPE[s] = s % 2 ? model::kSectionPipe : model::kSectionCircular;
    p->PILESECTIONTABLE.PIPEEND[s] = model::kPipeOpen;
    for (int node = 1; node <= kSteps + 1; ++node) {
      const double z = 0.09 * (node - 1);
      model::AxialCapacityResults& a = p->AXIALCAPACITYRESULTS;
      a.unit_shaft[s][node] = 5.0 + 2.1 * z;
      a.shaft_capacity[s][node] = 3.1 * z * z + s;
      a.base_capacity_plugged[s][node] = 900.0 + 40.0 * z + 30.0 * std::sin(z);
      a.base_capacity_unplugged[s][node] = 300.0 + 15.0 * z;
      a.effective_stress[s][node] = 9.2 * z;
      p->ENDBEARINGRESULTS.unit_base_plugged[s][node] = 3000.0 + 100.0 * z;
      p->ENDBEARINGRESULTS.unit_base_unplugged[s][node] = 1200.0 + 60.0 * z;
    }
  }
  return p;
}

}  // namespace results_bench
