#pragma once
// The entry-table rows of the input summaries and the older lateral load dialogs.

namespace app {

void register_lateral_entries();

}  // namespace app
