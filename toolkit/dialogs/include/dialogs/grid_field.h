#pragma once
// What the dialog layer asks of grid fields. The grid control sits above the dialog layer, so
// it fills these hooks when it installs itself (grid::GridInstall); until then a grid field's
// [Grids] line is read and has no further effect, and clearing it clears nothing.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/window_system.h"

namespace dialogs {

struct GridFieldHooks {
  // GridDefineFromExtension: defines the grid from its [Grids] line's values; false when the
  // definition failed (the dialog layer then destroys the field).
  // Why: the grid control is above the dialog layer.
  bool (*define)(platform::Handle grid, std::string_view text) = nullptr;
  // GridClearCells: empties every cell; resetMenus also the menu lists.
  // Why: the grid control is above the dialog layer.
  void (*clear)(platform::Handle grid, int resetMenus) = nullptr;
  // The field's read-only, Enter or Tab style bit changed.
  // Why: the grid control is above the dialog layer.
  void (*style_changed)(platform::Handle grid) = nullptr;
  // The open cell editor's text checked as a move to another cell checks it: 1 when it is
  // refused (the editor then has the focus with its text selected).
  // Why: the grid control is above the dialog layer.
  int (*editor_validate)(platform::Handle grid) = nullptr;
  // GridReadBack: appends what every cell of the grid reads back.
  // Why: the grid control is above the dialog layer.
  void (*read_back)(platform::Handle grid, std::string& out) = nullptr;
};
GridFieldHooks& grid_field_hooks();

// How far the grid field reads its [Grids] line's values (the line's reading depends on the
// field's style: row labels follow the line).
[[nodiscard]] std::size_t GridLineConsumed(platform::Handle grid, std::string_view rest);
// The grid field defined from its line; a failed definition destroys the field.
void GridDefineFromExtension(platform::Handle grid, std::string_view text);
void GridClearCells(platform::Handle grid, int resetMenus);
void GridStyleChanged(platform::Handle grid);
int GridEditorRefused(platform::Handle grid);
// Appends what every cell of the grid reads back as a dialog's reading of it would (the open
// cell editor's text included): equal read-backs mean nothing a reading sees has changed.
// Nothing while no grid control is installed.
void GridReadBack(platform::Handle grid, std::string& out);

}  // namespace dialogs
