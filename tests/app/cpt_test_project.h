#pragma once
// A project for the CPT dialogs' tests of the main window: the run fixture's pile with two CPTs.

#include <memory>
#include <string>

#include "model/new_project.h"
#include "model/project_model.h"
#include "run_project_fixture.h"

namespace cpt_test_project {

// The run fixture's pile (one section, four lengths, the water table 2 m down) with two CPTs of
// `points` points typed in the project's units (a probe file's figures: few digits in ft, tsf
// and psi, or in m, MPa and kPa), each with a new CPT's options; `selected` for the analysis.
// No CPT was ever interpreted.
inline std::unique_ptr<model::ProjectModel> two_cpt_project(int units, int selected, int points) {
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 4;
  spec.units = units;
  auto p = run_support::make_run_project(spec);
  model::CptStore& store = p->CPTSTORE;
  store.NUMCPT = 2;
  for (const int c : {1, 2}) {
    model::new_cpt_position_options(*p, c);
    store.CPTNAME[c] = "CPT-" + std::to_string(c);
    store.CPTFILE[c] = "/site/CPT-" + std::to_string(c) + ".txt";
    store.CPTPOINTCOUNT[c] = points;
    for (int i = 1; i <= points; ++i) {
      store.CPTDEPTH[c][i] = 0.5 * i;
      store.CPTQC[c][i] = 12.3 + 0.37 * ((i * 7) % 23) + 0.01 * c;
      store.CPTFS[c][i] = 0.8 + 0.13 * ((i * 5) % 11);
      store.CPTU2[c][i] = 2.5 + 1.7 * ((i * 3) % 13);
    }
  }
  store.SELECTEDCPT = selected;
  return p;
}

}  // namespace cpt_test_project
