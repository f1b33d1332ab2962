#pragma once
// The main window's CPT Data Manager command and its toolbar twin as the CPT view answers them:
// the manager dialog loaded, filled from the project and shown.

#include "dispatch/program_state.h"

namespace cpt {

// Registers the command's rows; the main program calls it where its own commands register.
void register_define_commands(dispatch::ProgramState& state);

}  // namespace cpt
