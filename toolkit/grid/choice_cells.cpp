// The line each choice cell's fill showed, by dialog, grid, column and row.

#include "grid/choice_cells.h"

#include <map>
#include <tuple>

#include "dialogs/dialog_table.h"
#include "grid/api.h"

namespace grid {
namespace {

using Key = std::tuple<int, int, int, int>;

// Entries are only added or overwritten, so a cell keeps its last recorded line for as long as the
// program runs.
std::map<Key, int>& shown_lines() {
  static std::map<Key, int> lines;
  return lines;
}

// The dialog current at the time of the call is part of the key, 0 when there is none, so
// recording and comparing must happen under the same dialog to meet.
Key key(int grid, int column, int row) {
  const dialogs::DialogRecord* dialog = dialogs::current_dialog_record();
  return {dialog == nullptr ? 0 : dialog->dialogId, grid, column, row};
}

int menu_line(int grid, int column, int row) {
  int line = 0;
  WGridGetCellMenu(grid, column, row, &line);
  return line;
}

int tick(int grid, int column, int row) {
  int ticked = 0;
  WGridGetCellCheckBox(grid, column, row, ticked);
  return ticked;
}

// A cell with no recorded line counts as moved, whatever it shows now.
std::optional<int> moved(int grid, int column, int filled_row, int line) {
  const auto at = shown_lines().find(key(grid, column, filled_row));
  if (at != shown_lines().end() && at->second == line) return std::nullopt;
  return line;
}

}  // namespace

void PutChoiceCellMenu(int grid, int column, int row, int line) {
  WGridPutCellOption(grid, column, row, line);
  ChoiceCellShown(grid, column, row);
}

// Any value but 1 unticks. The tick recorded is read back from the grid, not taken from the
// argument.
void PutChoiceCellTick(int grid, int column, int row, int ticked) {
  WGridPutCellCheckBox(grid, column, row, ticked == 1 ? 1 : 0);
  shown_lines()[key(grid, column, row)] = tick(grid, column, row);
}

void ChoiceCellShown(int grid, int column, int row) { shown_lines()[key(grid, column, row)] = menu_line(grid, column, row); }

// A filled_row of 0 compares the cell with its own record, otherwise with the one for filled_row.
std::optional<int> MovedChoiceCellMenu(int grid, int column, int row, int filled_row) {
  return moved(grid, column, filled_row == 0 ? row : filled_row, menu_line(grid, column, row));
}

std::optional<int> MovedChoiceCellTick(int grid, int column, int row, int filled_row) {
  return moved(grid, column, filled_row == 0 ? row : filled_row, tick(grid, column, row));
}

}  // namespace grid
