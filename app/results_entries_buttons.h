#pragma once
// The grid buttons' routine and the key results text in the entry table.

namespace app {

void register_results_buttons_entries();

}  // namespace app
