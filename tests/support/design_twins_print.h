#pragma once
// The design capacity chart's printer twins printed as a caller of theirs would: one job of two
// landscape pages, the single set of `section` on the first, the plugged and unplugged rows of
// `pipe_section` on the second. Into `file` when one is named, else on the selected printer.

#include <optional>
#include <string>

#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/settings.h"
#include "model/project_model.h"
#include "results_design/design_dialog.h"

namespace test_support {

inline void print_design_twins(model::ProjectModel& project, int section, int pipe_section,
                               const std::string& file) {
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  for (const int margin : {34, 36, 35, 37}) hardcopy::IGrHardcopySet(margin, 30);
  hardcopy::IGrHardcopySet(5, 1);  // landscape
  if (file.empty()) {
    hardcopy::IGrHardcopy(std::nullopt, "Fundara Design Results");
  } else {
    hardcopy::IGrHardcopySet(41, 1);  // into the file named
    hardcopy::IGrHardcopy(file, "Fundara Design Results");
  }
  results_design::LOADFUNDARADESIGNPLOTHARDCOPY(project, section);
  hardcopy::IGrEndPage();
  results_design::LOADFUNDARADESIGNPLOTPIPESECTIONHARDCOPY(project, pipe_section);
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("P");
}

}  // namespace test_support
