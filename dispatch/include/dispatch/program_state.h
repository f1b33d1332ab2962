#pragma once
// The records the main program keeps between events, which the views' rows read and change: the
// project, the ground profile's display options and the input steps. One instance lives for the
// program's life (the main program owns it); each view registers its rows with it by reference.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/project_model.h"
#include "profile/display_settings.h"

namespace dispatch {

struct ProgramState {
  // Made only by new (below): the model keeps the allocator's zeros, so no page of it is written
  // before a field is. Value-initialising it would write all of it, every page, at start-up.
  // A constructor of its own, not "= default": make_unique's value-initialisation would zero the
  // whole record first.
  ProgramState() noexcept {}

  model::ProjectModel project;
  // CURRENTPROJECTFILE: the absolute name of the project file in use, blank when untitled. It is
  // also PROJECTFILENAME, the name the results and views give the project: the two are the same
  // absolute name, so that a run never writes into a file relative to a moved folder.
  std::string current_project_file;
  std::int32_t input_step = 10;            // INPUTSTEP
  std::int32_t soil_layer_selection = 1;   // SOILLAYERSELECTION
  std::int32_t pile_length_bitmap = -1;    // memory bitmap of the pile-length figure
  profile::DisplaySettings display{};      // DISPLAYSETTINGS
  // The recent-file list is the model's RECENTFILELIST (model/recent_files.h).
  std::int32_t project_shown = 0;          // PROJECTSHOWNFLAG

  // The state is mostly its model: it takes its memory the way a model does, zeroed and in
  // large pages where the system has them.
  static void* operator new(std::size_t size) { return model::ProjectModel::operator new(size); }
  static void operator delete(void* block) noexcept { model::ProjectModel::operator delete(block); }
};

}  // namespace dispatch
