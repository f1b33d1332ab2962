#pragma once
// The text results file's routine in the entry table.

namespace app {

void register_reports_entries();

}  // namespace app
