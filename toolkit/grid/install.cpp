// Grid fields found by their windows, and the hooks filled at start-up.

#include "grid/install.h"

#include <algorithm>
#include <map>
#include <memory>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/grid_field.h"
#include "dialogs/grid_line.h"
#include "grid/api.h"
#include "grid/editor_window.h"
#include "grid/print.h"
#include "grid/store.h"
#include "grid/window.h"
#include "platform/grid_field.h"
#include "platform/dialog_widgets.h"
#include "windows/startup.h"
#include "windows/window_units.h"
#include "state.h"

namespace grid {
namespace {

using detail::LastRecord;

std::map<platform::Handle, detail::GridEntry>& entries() { return detail::layer_state().entries; }

int dialog_unit_base() {
  int x = 0;
  int y = 0;
  dialogs::DialogUnitsToPixels(4, 8, x, y);
  return x > 0 ? x : 6;
}

// The record follows the field's style and colours.
void style_sync(GridRecord& g, platform::Handle field) {
  g.style = platform::window_style(field) & 0xFFFFu;
  if (const dialogs::FieldRecord* r = dialogs::field_record(field)) {
    g.fieldTextColour = r->textColour;
    g.fieldBackgroundColour = r->backgroundColour;
  }
  g.enabled = platform::is_enabled(field);
}

bool define(platform::Handle field, std::string_view text) {
  GridRecord* g = grid_record(field);
  if (g == nullptr) return false;
  style_sync(*g, field);
  const dialogs::GridLine line = dialogs::grid_line_read(text, g->style);
  const platform::Rect view = platform::grid_viewport(field);
  g->visibleRows = std::max(1, (view.height - g->headerHeight - 1) / std::max(1, g->rowHeight - 1));
  // Columns are no wider than the cell area (the field less its frame and row labels; the
  // viewport is laid out only when the field is first shown).
  const int labels = g->has_row_labels() ? dialog_unit_base() * line.labelWidth / 4 : 0;
  if (g->defined == 0) g->cellAreaWidth = std::max(1, platform::window_rect(field).width - 2 - labels);
  const bool ok = GridDefine(*g, line, dialog_unit_base());
  // Records of fields destroyed since are dropped here, where grids come and go.
  std::erase_if(entries(), [](const auto& e) { return !platform::is_live(e.first); });
  if (!ok) {
    if (detail::layer_state().last.field == field) detail::layer_state().last = LastRecord{};
    entries().erase(field);
    return false;
  }
  grid_view().invalidate_all(*g);
  return true;
}

void clear(platform::Handle field, int resetMenus) {
  if (GridRecord* g = grid_record(field)) GridClearCells(*g, resetMenus);
}

void style_changed(platform::Handle field) {
  GridRecord* g = grid_record(field);
  if (g == nullptr) return;
  const bool was_read_only = g->read_only();
  const bool was_enabled = g->enabled;
  style_sync(*g, field);
  // Enabling opens the editor on the current cell, disabling closes it storing its value.
  if (g->enabled && !was_enabled) CellEditorOpen(*g);
  if (!g->enabled && was_enabled) CellEditorClose(*g, true);
  if (g->read_only() != was_read_only && g->editor.open) {
    const bool locked = (g->columns[static_cast<std::size_t>(g->currentColumn)].cellFlags[static_cast<std::size_t>(g->currentRow)] &
                         cell_flag::locked) != 0;
    CellEditorReadOnlySet(*g, g->read_only() || locked);
  }
  grid_view().invalidate_all(*g);
}

int editor_validate(platform::Handle field) {
  GridRecord* g = grid_record(field);
  return g != nullptr ? GridEditorValidate(*g) : 0;
}

void read_back(platform::Handle field, std::string& out) {
  if (const GridRecord* g = grid_record(field)) GridCellsReadBack(*g, out);
}

GridRecord* find(int identifier) {
  // Identifier 0: the grid of the current grid editor window (none when the current window is
  // no grid editor).
  if (identifier == 0) return grid_editor_grid(windows::current_window().number);
  // Calls by number come many to a window (a cell each): the dialog layer's search through the
  // dialog's fields is made once per grid.
  detail::GridLayerState& state = detail::layer_state();
  const platform::Handle dialog = dialogs::current_dialog_window();
  if (dialog == platform::Handle::none) return nullptr;
  for (const detail::FoundField& f : state.found) {
    if (f.dialog == dialog && f.number == identifier && platform::is_live(f.field)) return grid_record(f.field);
  }
  const platform::Handle field = dialogs::field_of_class(identifier, platform::ControlClass::grid);
  if (field == platform::Handle::none) return nullptr;
  state.found[state.found_next] = detail::FoundField{dialog, identifier, field};
  state.found_next = (state.found_next + 1) % state.found.size();
  return grid_record(field);
}

}  // namespace

GridRecord* grid_record(platform::Handle field) {
  if (field != platform::Handle::none && field == detail::layer_state().last.field && platform::is_live(field)) return detail::layer_state().last.record;
  if (field == platform::Handle::none || !platform::is_live(field) ||
      platform::control_class(field) != platform::ControlClass::grid)
    return nullptr;
  detail::GridEntry& e = entries()[field];
  if (e.record == nullptr) {
    e.window = field;
    e.record = std::make_unique<GridRecord>();
    e.record->windowHandle = static_cast<std::uint64_t>(field);
    e.record->fieldId = platform::control_id(field);
    // A drop-down list's height in the field's font, less 1; rows share their one-pixel line.
    e.record->rowHeight = std::max(3, platform::grid_list_height(field) - 1);
    style_sync(*e.record, field);
    if (e.record->has_header()) e.record->headerHeight = e.record->rowHeight + 1;
  }
  detail::layer_state().last = LastRecord{field, e.record.get()};
  return e.record.get();
}

platform::Handle grid_window(const GridRecord& g) {
  return static_cast<platform::Handle>(g.windowHandle);
}

namespace detail {

GridLayerState& layer_state() {
  static GridLayerState state;
  return state;
}

}  // namespace detail

void grid_layer_reset() {
  detail::layer_state() = detail::GridLayerState{};
  grid_store_reset();
}

void GridInstall() {
  dialogs::GridFieldHooks& h = dialogs::grid_field_hooks();
  h.define = &define;
  h.clear = &clear;
  h.style_changed = &style_changed;
  h.editor_validate = &editor_validate;
  h.read_back = &read_back;
  GridResolver& r = grid_resolver();
  r.dialog_current = [] { return dialogs::dialog_state().CurrentDialogId != 0; };
  r.find = &find;
  r.empty_double = [] { return windows::empty_field_values().dbl; };
  r.empty_integer = [] { return windows::empty_field_values().integer; };
  r.empty_real = [] { return windows::empty_field_values().real; };
  r.dialog_unit_base = &dialog_unit_base;
  // A grid's last reported cell is kept by its editor window or, for a dialog's grid, by the
  // current dialog.
  r.last_cell_set = [](GridRecord& g, int position) {
    if (grid_editor_last_cell_set(g, position)) return;
    if (dialogs::DialogRecord* d = dialogs::current_dialog_record(); d != nullptr) d->lastChangeDetail = position;
  };
  GridWindowInstall();
  GridEditorInstall();
}

}  // namespace grid
