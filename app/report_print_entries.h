#pragma once
// Print Report and the printed page's frame in the entry table.

namespace app {

void register_report_print_entries();

}  // namespace app
