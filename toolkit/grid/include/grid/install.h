#pragma once
// Start-up of the grid control: fills the dialog layer's grid-field hooks, the public routines'
// resolver (grid fields of the current dialog) and the store's window view.

#include "grid/record.h"
#include "platform/window_system.h"

namespace grid {

void GridInstall();

// The record of a grid field window (made on first use); null for a window of another class.
[[nodiscard]] GridRecord* grid_record(platform::Handle field);
// The grid field window of a record.
[[nodiscard]] platform::Handle grid_window(const GridRecord& g);

// Every global of the grid layer and its store back to its value at load: no grid records, no
// editor windows, the dialogs' remembered choices and the shared flags afresh, the record-only
// view (tests). The hooks it installed stay.
void grid_layer_reset();

}  // namespace grid
