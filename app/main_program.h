#pragma once
// The program's main routine: the shared state's start values, the main window, a project put
// into it (the file named on the command line, or the start-up dialog), then the one event
// loop, which hands every event to its row of the dispatch tables.

#include <functional>
#include <string>

#include "resources/names/application.h"

namespace app {

inline constexpr int kStartNewProject = res::application::start_new_project_button;
inline constexpr int kOpenExistingProject = res::application::open_existing_project_button;

// Runs the program; returns its exit code once the program ends (Exit, or the main window's
// close request, which end through the toolkit's exit hook).
int TAVIRW(int argc, char** argv);

// Called once the program has started, right before the event loop's first wait (the
// start-up benchmark, and tests that drive the running program). Empty: nothing.
void set_started_observer(std::function<void()> observer);

// The rows this part of the program puts into the dispatch tables: the start-up dialog's
// buttons and list, OK of the analysis dialog, the close of the main window, the repaint of
// the ground-profile picture and the main window's commands.
void register_main_program_rows();

// The routines of the CPT data, the results and the reports that the event rows call by name.
void register_input_entries();
// The slots of the views' calls that go up (dispatch::ProgramCalls), filled from the main
// program (part of the rows above).
void wire_program_calls();

// Ends the program as Exit does: the toolkit shut down, then the process ended through the
// toolkit's exit hook. The event loop stops when the hook returns (tests).
void end_program();
// Whether end_program() ran (the loop's condition).
[[nodiscard]] bool program_ended();
// The debug log's name: debug.log in the "fundara" folder under $XDG_STATE_HOME (when absolute;
// else ~/.local/state), the folder created when missing. Blank when no home is known.
[[nodiscard]] std::string debug_log_name();

}  // namespace app
