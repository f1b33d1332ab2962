/*
 * Remembers, for one choice in a dialog, the position shown when the dialog was filled and what
 * the dependent fields, cells and records held when the choice left it. A caller reports the
 * filled position, then passes each later one to moved, and calls give_back when the answer is
 * back. The memories sit in one table for the whole program, keyed by dialog, choice and row, so
 * they outlast a single event.
 */
#include "input/choice_memory.h"

#include <cstring>
#include <map>
#include <tuple>

#include "dialogs/dialog_table.h"
#include "grid/api.h"
#include "grid/store.h"

namespace input {
namespace {

// The cell's value and whether it is undefined; undefined where there is no such cell.
std::pair<double, bool> kept_cell(int grid_field, ChoiceCell cell) {
  std::pair<double, bool> kept{0.0, true};
  if (const grid::GridRecord* g = grid::grid_of(grid_field))
    grid::GridCellValue(*g, cell.column - 1, cell.row - 1, kept.first, kept.second);
  return kept;
}

// An undefined cell is cleared rather than written, since putting the 0.0 that stands in for it
// would turn an empty cell into a typed zero.
void put_back_cell(int grid_field, ChoiceCell cell, const std::pair<double, bool>& kept) {
  if (!kept.second) {
    grid::WGridPutCellDouble(grid_field, cell.column, cell.row, kept.first);
  } else if (grid::GridRecord* g = grid::grid_of(grid_field)) {
    grid::GridCellClear(*g, cell.column - 1, cell.row - 1, 0);
  }
}

}  // namespace

void ChoiceMemory::filled(int position) {
  has_home_ = true;
  home_ = position;
  shown_ = position;
  kept_ = false;
}

void ChoiceMemory::shown(int position) {
  has_home_ = false;
  shown_ = position;
  kept_ = false;
}

// With 3 filled, a move to 5 is away and takes the copy, 5 to 2 is elsewhere and leaves the copy
// alone, and 2 to 3 is back. Parts must still hold the old values at the call, so callers change
// the project only afterwards.
ChoiceMove ChoiceMemory::moved(int position, const ChoiceParts& parts) {
  if (position == shown_) return ChoiceMove::none;
  const int from = shown_;
  shown_ = position;
  if (!has_home_) return ChoiceMove::elsewhere;
  if (from == home_) {
    dialogs::WDialogSelect(parts.dialog);
    fields_.clear();
    for (const int field : parts.fields) fields_.push_back(dialogs::keep_field(field));
    cells_.clear();
    for (const ChoiceCell cell : parts.cells) cells_.push_back(kept_cell(parts.grid, cell));
    records_.clear();
    for (const std::span<std::byte> part : parts.records) records_.push_back({part, {part.begin(), part.end()}});
    kept_ = true;
    return ChoiceMove::away;
  }
  return position == home_ && kept_ ? ChoiceMove::back : ChoiceMove::elsewhere;
}

void ChoiceMemory::give_back(const ChoiceParts& parts) const {
  if (!kept_) return;
  dialogs::WDialogSelect(parts.dialog);
  for (const dialogs::KeptField& field : fields_) dialogs::put_back_field(field);
  for (std::size_t i = 0; i < parts.cells.size() && i < cells_.size(); ++i) put_back_cell(parts.grid, parts.cells[i], cells_[i]);
  // The bytes go to the address noted when the copy was taken, not to parts.records, so that
  // record must still be in place.
  for (const KeptRecord& record : records_) std::memcpy(record.from.data(), record.bytes.data(), record.bytes.size());
}

namespace {

std::map<std::tuple<int, int, int>, ChoiceMemory>& memories() {
  static std::map<std::tuple<int, int, int>, ChoiceMemory> table;
  return table;
}

}  // namespace

// An unknown key gets a new memory. Map entries do not move on insertion, so the reference stays
// good while others are added.
ChoiceMemory& choice_memory(int dialog, int choice, int row) { return memories()[{dialog, choice, row}]; }

void home_choices(int dialog) {
  for (auto& [key, memory] : memories())
    if (std::get<0>(key) == dialog) memory.homed();
}

}  // namespace input
