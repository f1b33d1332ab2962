#pragma once
// The pile section dialogs' rows of the entry table: the input panel's list, Define Pile
// Section, End Bearing Option, the older single-pile panel and the unit switch's refresh.

namespace app {

void register_sections_entries();

}  // namespace app
