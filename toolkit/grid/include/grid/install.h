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

// Identifier 0: the grid of the current grid editor window, which that window supplies when it
// exists (until then identifier 0 names no grid).
using EditorGridFinder = GridRecord* (*)();
void editor_grid_finder_set(EditorGridFinder finder);

}  // namespace grid
