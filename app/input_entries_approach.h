#pragma once
// The routines of the design factor dialogs, the T-Z and Q-Z model dialog and the user-defined
// curves, in the entry table.

namespace app {

// Fills their rows; register_input_entries() calls it.
void register_approach_entries();

}  // namespace app
