#pragma once
// The main program's shared state: what the event loop's handlers read and set between events.
// One instance lives for the program's life; tests reset it with reset_app_state().

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/maker_notice.h"
#include "model/project_model.h"
#include "profile/display_settings.h"

namespace app {

using model::kProductName;
inline constexpr std::string_view kProductVersion = "2.6.2";
// The line under the product name in the start-up dialog and the boxes that name the program.
using model::kNoticeLine;

// The ground profile's display options (DISPLAYSETTINGS) are the profile's own record.
using profile::DisplaySettings;

struct AppState {
  model::ProjectModel project{};
  // CURRENTPROJECTFILE: the absolute name of the project file in use, blank when untitled. It is
  // also PROJECTFILENAME, the name the results and views give the project (below): the two are
  // the same absolute name, so that a run never writes into a file relative to a moved folder.
  std::string current_project_file;
  std::int32_t input_step = 10;            // INPUTSTEP
  std::int32_t soil_layer_selection = 1;   // SOILLAYERSELECTION
  std::int32_t pile_length_bitmap = -1;    // memory bitmap of the pile-length figure
  DisplaySettings display{};                                 // DISPLAYSETTINGS
  // The recent-file list is the model's RECENTFILELIST (model/recent_files.h).
  std::int32_t project_shown = 0;                            // PROJECTSHOWNFLAG
  std::int32_t panel_run = 0;                                // PANELRUNFLAG

  // The state is mostly its model: it takes its memory the way a model does, zeroed and in
  // large pages where the system has them.
  static void* operator new(std::size_t size) { return model::ProjectModel::operator new(size); }
  static void operator delete(void* block) noexcept { model::ProjectModel::operator delete(block); }
};

AppState& app_state();
// PROJECTFILENAME as the other parts read it (the results and their views name the project by
// it): the absolute name of the project's file, blank when untitled.
[[nodiscard]] inline std::string_view PROJECTFILENAME() { return app_state().current_project_file; }
// Back to the values the program starts with (the project model emptied, with its start values).
void reset_app_state();
// The start values of every field but the project model, which is large and which the start-up
// fills anyway (with a file or the defaults of a new project).
void reset_app_state_values();

}  // namespace app
