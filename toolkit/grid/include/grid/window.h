#pragma once
// The grid field's window behaviour: layout, scrolling, the current cell, the selection, the
// editor shown over the current cell, painting, mouse and keyboard. Rows and columns count
// from 0 here.

#include <vector>

#include "grid/record.h"
#include "platform/grid_field.h"
#include "platform/menus.h"

namespace grid {

// The flags shared by all grids; set around the grid's own nested window calls.
struct GridFlags {
  bool suppressFocusNotify = false;
  bool focusFromOutside = false;
  bool layoutInProgress = false;
};
GridFlags& grid_flags();

// Sets a flag for a scope and puts the old value back on every path.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// Installs the window view and the widget's hooks (part of GridInstall).
void GridWindowInstall();

// Layout after the widget's size or the columns changed (GridMsgUpdateScrollBars and the
// visible rows).
void GridLayout(GridRecord& g);
// 0 or 1017.
[[nodiscard]] int GridWindowCurrentCellSet(GridRecord& g, int column, int row, int caret);
void GridWindowRowsSet(GridRecord& g, int rows);
void GridWindowSelectionSet(GridRecord& g, int left, int top, int right, int bottom);
void GridWindowSelectionClear(GridRecord& g);
// False when the editor's number is refused (the move does not happen).
bool GridWindowMoveTo(GridRecord& g, int column, int row, bool takeFocus, bool extend);
void GridScrollVertical(GridRecord& g, int action, int position);
void GridScrollHorizontal(GridRecord& g, int action, int position);
// A vertical scroll by keys; with extend the moved current cell extends the selection.
void GridScrollExtend(GridRecord& g, int action, bool extend);
// Handles one input of the widget; true when a key was taken.
bool GridInput(GridRecord& g, const platform::GridInput& in);
// Paints the update rectangle.
void GridPaint(const GridRecord& g, platform::GridPainter& painter, const platform::Rect& update);
// The cell under a viewport point; false when none.
bool GridHitCell(const GridRecord& g, int x, int y, int& column, int& row);
// 1 when the editor's number is refused.
int GridEditorValidate(GridRecord& g);
// The context menu's items as the grid's state offers them, and one of its commands.
[[nodiscard]] std::vector<platform::MenuEntry> GridContextMenuItems(const GridRecord& g);
void GridCommand(GridRecord& g, int command);

}  // namespace grid
