#pragma once
// The design capacity tables in the entry table, by the names the Table items of the design
// plots' pop-up menus call.

namespace app {

void register_design_table_entries();

}  // namespace app
