#pragma once
// The Plot Selection dialog's routines in the entry table, by the names its rows call.

namespace app {

void register_results_selection_entries();

}  // namespace app
