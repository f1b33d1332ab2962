#pragma once
// What the dialog layer needs of the grid control until the grid exists: a grid field is a
// placeholder panel, its [Grids] line is read and has no further effect, and clearing it
// clears nothing.

#include <cstddef>
#include <string_view>

#include "platform/window_system.h"

namespace dialogs {

// Reads one [Grids] line (columns, rows, column-definition dialog); returns how many
// characters of the text it read.
std::size_t GridDefineFromExtension(platform::Handle grid, std::string_view text);
// Empties every cell; resetMenus also the menu-cell editors.
void GridClearCells(platform::Handle grid, int resetMenus);

}  // namespace dialogs
