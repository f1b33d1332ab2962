#pragma once
// The routines of the results views no command opens (the Plot Style dialog, the open-pipe
// page, the summary table and the results dialog) in the entry table, by the names their rows
// and callers use.

namespace app {

void register_results_views_entries();

}  // namespace app
