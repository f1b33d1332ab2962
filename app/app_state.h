#pragma once
// The main program's shared state: what the event loop's handlers read and set between events.
// One instance lives for the program's life; tests reset it, with the main program's own state
// (main_program_state.h), by reset_app_state().

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dispatch/program_state.h"
#include "model/maker_notice.h"
#include "profile/display_settings.h"

namespace app {

using model::kProductName;
inline constexpr std::string_view kProductVersion = "2.6.2";
// The line under the product name in the start-up dialog and the boxes that name the program.
using model::kNoticeLine;

// The ground profile's display options (DISPLAYSETTINGS) are the profile's own record.
using profile::DisplaySettings;

// The program's state record is the dispatch core's, so that the views' rows take it by
// reference; the main program owns its one instance.
using AppState = dispatch::ProgramState;

AppState& app_state();
// PROJECTFILENAME as the other parts read it (the results and their views name the project by
// it): the absolute name of the project's file, blank when untitled.
// Departure: the results window's title (and the page's foot and the grid print's title with
// it) carries the project file's whole path, where the documented title gives the name Save As
// chose without its folder. The name is one with the main program's CURRENTPROJECTFILE, kept
// absolute because a run saves its results under it: a name without its folder would be found
// again against whatever folder is current by then, and the results would go into another file.
[[nodiscard]] inline std::string_view PROJECTFILENAME() { return app_state().current_project_file; }
// Back to the values the program starts with (the project model emptied, with its start values),
// the main program's own state and the input view's state with it.
void reset_app_state();
// The start values of every field but the project model, which is large and which the start-up
// fills anyway (with a file or the defaults of a new project).
void reset_app_state_values();

}  // namespace app
