#pragma once
// The data tables of the t-z and q-z curve windows in the entry table. The Table commands of
// the windows' pop-up menus show the table afterwards; its Export, Print and close rows are
// the main program's table rows.

namespace app {

void register_node_curve_table_entries();

}  // namespace app
