#pragma once
// The settlement charts' routines in the entry table: the distributions dialog that the results
// window's "More Pile Settlement Analysis Results" opens, and the axial load transfer plot that
// only its picture's repaint reaches.

namespace app {

void register_settlement_entries();

}  // namespace app
