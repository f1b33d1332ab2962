// The line each choice cell's fill showed, by dialog, grid, column and row.

#include "grid/choice_cells.h"

#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "dialogs/dialog_table.h"
#include "grid/api.h"

namespace grid {
namespace {

using Key = std::tuple<int, int, int, int>;

std::map<Key, int>& shown_lines() {
  static std::map<Key, int> lines;
  return lines;
}

Key key(int grid, int column, int row) {
  const dialogs::DialogRecord* dialog = dialogs::current_dialog_record();
  return {dialog == nullptr ? 0 : dialog->dialogId, grid, column, row};
}

// The cells remembered as tick cells; the others are menu cells.
std::set<Key>& ticks() {
  static std::set<Key> cells;
  return cells;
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

void PutChoiceCellTick(int grid, int column, int row, int ticked) {
  WGridPutCellCheckBox(grid, column, row, ticked == 1 ? 1 : 0);
  shown_lines()[key(grid, column, row)] = tick(grid, column, row);
  ticks().insert(key(grid, column, row));
}

void ChoiceCellShown(int grid, int column, int row) { shown_lines()[key(grid, column, row)] = menu_line(grid, column, row); }

void HomeChoiceCells(int dialog) {
  const auto first = shown_lines().lower_bound({dialog, std::numeric_limits<int>::min(), 0, 0});
  if (first == shown_lines().end() || std::get<0>(first->first) != dialog || dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  const dialogs::DialogRecord* current = dialogs::current_dialog_record();
  const int was = current == nullptr ? 0 : current->dialogId;
  dialogs::WDialogSelect(dialog);
  for (auto at = first; at != shown_lines().end() && std::get<0>(at->first) == dialog; ++at) {
    const auto [d, grid, column, row] = at->first;
    at->second = ticks().contains(at->first) ? tick(grid, column, row) : menu_line(grid, column, row);
  }
  if (was != 0 && was != dialog) dialogs::WDialogSelect(was);
}

std::optional<int> MovedChoiceCellMenu(int grid, int column, int row, int filled_row) {
  return moved(grid, column, filled_row == 0 ? row : filled_row, menu_line(grid, column, row));
}

std::optional<int> MovedChoiceCellTick(int grid, int column, int row, int filled_row) {
  return moved(grid, column, filled_row == 0 ? row : filled_row, tick(grid, column, row));
}

}  // namespace grid
