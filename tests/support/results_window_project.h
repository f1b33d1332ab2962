#pragma once
// The project the results window's tests run: two sections (a closed-ended bored pile and an
// open-ended pipe), N = 10, titled for the window's status bar; the pile lengths `settled` (none
// by default) get a settlement analysis under 500 kN. Also the one-section project of a few
// lengths the main window's tests write.

#include <memory>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "run_project_fixture.h"

namespace run_support {

inline std::unique_ptr<model::ProjectModel> make_results_window_project(int units, const std::vector<int>& settled) {
  RunProjectSpec spec;
  SectionSpec pipe;
  pipe.type = model::kSectionPipe;
  pipe.d1 = 0.6;
  pipe.d2 = 0.56;
  pipe.E = 2.0e8;
  pipe.pipe_end = model::kPipeOpen;
  spec.sections = {SectionSpec{}, pipe};
  spec.N = 10;
  spec.units = units;
  spec.selected = settled;
  if (!settled.empty()) spec.P = 500.0;
  auto built = make_run_project(spec);
  built->PILESECTIONTABLE.SECTIONNAME[1] = "Bored pile";
  built->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe";
  built->PROJECTTITLE.TITLE = "Quay wall";
  built->PROJECTTITLE.JOBNUMBER = "J-12";
  built->PROJECTTITLE.ENGINEER = "R. Engineer";
  return built;
}

// One section, four lengths, in SI (1) or English units, with or without results flagged.
inline bool write_small_project(const std::string& path, int units, bool results) {
  RunProjectSpec spec;
  spec.sections = {SectionSpec{}};
  spec.N = 4;
  spec.units = units;
  auto project = make_run_project(spec);
  project->RESULTSFLAG = results ? 1 : 0;
  return write_project(*project, path);
}

}  // namespace run_support
