#pragma once
// The results window's routines in the entry table (opened, redrawn, copied, printed, closed
// when a project replaces the one it shows) and the rows of its copy, print and export commands.

namespace app {

void register_results_window_entries();

}  // namespace app
