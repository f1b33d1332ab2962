#pragma once
// The input view's rows in the event loop: the push buttons, close requests and field changes of
// the input dialogs and the input panel, the older Soil Layer dialog and the input tree, each
// calling its routine with the program's state. The steps that follow an input change (the tree
// rebuilt, the ground profile redrawn, the project compared with its file) are here too: the
// main program's commands call them after theirs.

#include <cstdint>

#include "dispatch/program_state.h"

namespace input {

inline constexpr int kZeroThicknessFlag = 1;
// Soil Layers' OK refused a level typed that crosses another: nothing stored, the dialog stays.
inline constexpr int kTypedLevelRefused = -1;

// Registers every row of the input view with `state`, which the rows keep by reference.
void register_rows(dispatch::ProgramState& state);

// The close action of input step `step`: the dialog of that step (or its page or companion)
// hidden and, where it is on the screen, read back. It may rewrite state.input_step.
void close_step_action(dispatch::ProgramState& state, std::int32_t step);
// The fall-back of a close request, given the dialog that asks: the close action of INPUTSTEP
// when that action closes the dialog, then the redraw that some steps ask for.
void close_request_step(dispatch::ProgramState& state, int dialog);

// The input tree built again from the project.
void rebuild_tree(const dispatch::ProgramState& state);
// The ground profile redrawn, no layer highlighted.
void redraw_profile(dispatch::ProgramState& state);
// The same after the input panel's older run, which leaves the profile empty.
void redraw_profile_run_variant(dispatch::ProgramState& state);
// The project compared with its file, the result of which goes to the results toolbar.
void compare_with_file(dispatch::ProgramState& state);

// The soil layer whose T-Z and Q-Z models the Advanced Input dialog edits (1 at start).
[[nodiscard]] std::int32_t& advanced_input_layer();
// The layer the Advanced Input dialog edits, 0 when it is no layer of the project's table (its
// routines then do nothing).
[[nodiscard]] int edited_layer(const model::ProjectModel& project);
// The Advanced Input dialog loaded for `layer`, which becomes the edited one; a layer outside
// the project's table does nothing.
void load_advanced_input(model::ProjectModel& project, std::int32_t layer);

}  // namespace input
