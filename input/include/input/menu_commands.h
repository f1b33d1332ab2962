#pragma once
// The main window's Define menu and its toolbar twins as the input view answers them: each
// command opens its input dialog filled from the project (the input step set where the dialog's
// close goes by it), the unit commands convert the input, and Display Options opens its dialog.

#include "dispatch/program_state.h"

namespace input {

// Registers the commands' rows; the main program calls it where its own commands register, so
// that the rows take the same places in the tables.
void register_define_commands(dispatch::ProgramState& state);

}  // namespace input
