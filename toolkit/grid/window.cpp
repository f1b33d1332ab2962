// The grid field's window behaviour: layout and scrolling, the current cell and selection,
// the editor shown over the current cell, the events and notifications of user actions.

#include "grid/window.h"

#include <algorithm>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/numeric.h"
#include "dialogs/procedure.h"
#include "grid/api.h"
#include "grid/editor_window.h"
#include "grid/clipboard.h"
#include "grid/install.h"
#include "grid/store.h"
#include "platform/dialog_widgets.h"
#include "platform/menus.h"
#include "services/number_text.h"
#include "services/numeric_fields.h"
#include "services/os_services.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/window_table.h"
#include "state.h"

namespace grid {
namespace {

using platform::Handle;

Handle window_of(const GridRecord& g) { return grid_window(g); }

// The cell area's origin in the widget and its size.
int origin_x(const GridRecord& g) { return g.has_row_labels() ? g.rowLabelWidth : 0; }
int origin_y(const GridRecord& g) { return g.headerHeight; }
int area_width(const GridRecord& g) {
  return std::max(0, platform::grid_viewport(window_of(g)).width - origin_x(g));
}
int area_height(const GridRecord& g) {
  return std::max(0, platform::grid_viewport(window_of(g)).height - origin_y(g));
}
int pitch(const GridRecord& g) { return std::max(2, g.rowHeight) - 1; }

int column_x(const GridRecord& g, int column) {
  int x = 0;
  if (column >= g.firstVisibleColumn)
    for (int c = g.firstVisibleColumn; c < column; ++c) x += g.columns[static_cast<std::size_t>(c)].width - 1;
  else
    for (int c = column; c < g.firstVisibleColumn; ++c) x -= g.columns[static_cast<std::size_t>(c)].width - 1;
  return x;
}

// Rows drawn from the first visible row.
int rows_painted(const GridRecord& g) {
  if (g.firstVisibleRow + g.visibleRows < g.rowCount) return g.rowsInView;
  return std::max(0, std::min(g.visibleRows, g.rowCount - g.firstVisibleRow));
}

Handle dialog_of(const GridRecord& g) { return platform::dialog_of(window_of(g)); }

int dialog_id(const GridRecord& g) {
  const dialogs::DialogRecord* d = dialogs::dialog_record(dialog_of(g));
  return d != nullptr ? d->dialogId : 0;
}

int cell_position(int column, int row) { return ((column + 1) << 18) + row + 1; }

// Whether a grid button's press held behind an event can still be taken: a button cell's, not
// when the event before it locked the cell (a header's or a row label's always).
bool cell_still_pressable(const windows::EventSlot& e, Handle source) {
  const GridRecord* g = grid_record(source);
  if (g == nullptr || e.x < 1 || e.y < 1) return true;
  const auto column = static_cast<std::size_t>(e.x - 1);
  const auto row = static_cast<std::size_t>(e.y - 1);
  if (column >= g->columns.size() || e.y > g->rowCount || row >= g->columns[column].cellFlags.size()) return false;
  return (g->columns[column].cellFlags[row] & cell_flag::locked) == 0;
}

void post(GridRecord& g, int kind, int v1, int v2, int v3, int v4, int x, int y) {
  if (kind != windows::kind::grid_button) {
    int enabled = 0;
    windows::EventIsEnabled(kind, enabled);
    if (enabled == 0) return;
  }
  const int time = services::tick_31(platform::now_ms());
  if (kind == windows::kind::grid_button) {
    windows::UserEventPost(kind, v1, v2, v3, v4, x, y, dialog_id(g), time, window_of(g), cell_still_pressable);
  } else {
    windows::EventPost(kind, v1, v2, v3, v4, x, y, dialog_id(g), time);
  }
}

void notify(GridRecord& g, int value) {
  // A grid editor's grid tells its window, which has no dialog to post through.
  if (grid_editor_cell_message(g, value, cell_position(g.currentColumn, g.currentRow))) return;
  dialogs::DialogGridNotify(dialog_of(g), window_of(g), value, cell_position(g.currentColumn, g.currentRow));
}

bool focus_in_grid(const GridRecord& g) { return platform::grid_has_focus(window_of(g)); }

// Whether the open editor's cell is one the user cannot change: the grid read-only, the cell
// locked, or the editor made read-only.
bool editor_locked(const GridRecord& g) {
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(g.currentColumn)];
  return g.editor.readOnly || g.read_only() || (c.cellFlags[static_cast<std::size_t>(g.currentRow)] & cell_flag::locked) != 0;
}

void beep() {
  dialogs::DialogBeep(1);
}

void cell_rect_invalidate(GridRecord& g, int column, int row) {
  if (row < g.firstVisibleRow || row > g.firstVisibleRow + g.rowsInView - 1) return;
  if (column < g.firstVisibleColumn || column > g.lastVisibleColumn + 1 || column >= g.columnCount) return;
  const int x = origin_x(g) + column_x(g, column);
  const int y = origin_y(g) + (row - g.firstVisibleRow) * pitch(g);
  platform::grid_repaint(window_of(g), platform::Rect{x, y, g.columns[static_cast<std::size_t>(column)].width, g.rowHeight});
}

void repaint_all(const GridRecord& g) { platform::grid_repaint(window_of(g), platform::Rect{}); }

// The editor shown as the record holds it.
void editor_show(GridRecord& g) {
  platform::GridEditorView v;
  const Handle w = window_of(g);
  if (!g.editor.open || g.currentColumn >= static_cast<int>(g.columns.size())) {
    platform::grid_editor_show(w, v);
    return;
  }
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(g.currentColumn)];
  const CellEditor& e = g.editor;
  v.open = true;
  switch (c.columnType) {
    case column_type::button: v.kind = 4; break;
    case column_type::check_box: v.kind = 2; break;
    case column_type::radio_button: v.kind = 3; break;
    case column_type::menu: v.kind = 5; break;
    default: v.kind = 1; break;
  }
  int x = origin_x(g) + column_x(g, g.currentColumn);
  int y = origin_y(g) + (g.currentRow - g.firstVisibleRow) * pitch(g);
  int width = c.width;
  int height = g.rowHeight;
  if (is_edit_kind(c.columnType) || c.columnType == column_type::check_box || c.columnType == column_type::radio_button) {
    x += 1;
    y += 1;
    width -= 2;
    height -= 2;
  }
  v.rect = platform::Rect{x, y, std::max(1, width), std::max(1, height)};
  // A spin column's editor has its arrows at the right edge, as the dialog's spin field has.
  if (c.templ.spin && is_numeric(c.columnType)) {
    v.spin = true;
    v.spinRect = dialogs::spin_arrow_rect(v.rect);
  }
  v.text = e.text;
  v.textLimit = c.columnType == column_type::string ? c.textLimit : c.columnType == column_type::integer ? 11 : 0;
  v.align = GridColumnAlignment(g, g.currentColumn);
  v.readOnly = e.readOnly;
  v.enabled = g.enabled;
  v.check = e.check;
  v.items = e.items;
  v.selection = e.selection;
  v.textColour = e.textColour != -1 ? e.textColour : g.fieldTextColour;
  v.backgroundColour = e.backgroundColour != -1 ? e.backgroundColour : g.fieldBackgroundColour;
  // A highlighted editor: the focus in the grid and the current cell inside the selection.
  if (g.has_selection() && focus_in_grid(g) && g.currentColumn >= g.selectionLeftColumn &&
      g.currentColumn <= g.selectionRightColumn && g.currentRow >= g.selectionTopRow && g.currentRow <= g.selectionBottomRow) {
    v.textColour = platform::grid_system_colour(platform::GridColour::highlight_text);
    v.backgroundColour = platform::grid_system_colour(platform::GridColour::highlight);
  }
  platform::grid_editor_show(w, v);
}

class WindowView final : public GridView {
 public:
  void selection_clear(GridRecord& g) override { GridWindowSelectionClear(g); }
  void selection_set(GridRecord& g, int left, int top, int right, int bottom) override {
    GridWindowSelectionSet(g, left, top, right, bottom);
  }
  // Inside a batch nothing is laid out or marked: its end lays out and repaints the whole grid.
  void invalidate_cell(GridRecord& g, int column, int row) override {
    if (g.windowHandle == 0 || !immediate_repaint()) return;
    cell_rect_invalidate(g, column, row);
  }
  void invalidate_all(GridRecord& g) override {
    if (g.windowHandle == 0 || !immediate_repaint()) return;
    GridLayout(g);
    repaint_all(g);
  }
  void repaint_cells(GridRecord& g) override {
    if (g.windowHandle == 0 || !immediate_repaint()) return;
    repaint_all(g);
  }
  void editor_changed(GridRecord& g) override {
    if (g.windowHandle != 0) editor_show(g);
  }
  void rows_set(GridRecord& g, int rows) override {
    if (g.windowHandle == 0) return GridView::rows_set(g, rows);
    GridWindowRowsSet(g, rows);
  }
  int current_cell_set(GridRecord& g, int column, int row, int caret) override {
    if (g.windowHandle == 0) return GridView::current_cell_set(g, column, row, caret);
    return GridWindowCurrentCellSet(g, column, row, caret);
  }
  void row_label_changed(GridRecord& g, int) override {
    if (g.windowHandle != 0) repaint_all(g);
  }
};

WindowView g_view;

void focus_through_grid(GridRecord& g) {
  FlagScope through(detail::layer_state().focus_through_grid, true);
  platform::grid_editor_focus(window_of(g), false);
}

// The grid takes the focus for its own header selections without reporting a cell.
void focus_quietly(GridRecord& g) {
  FlagScope quiet(detail::layer_state().flags.suppressFocusNotify, true);
  focus_through_grid(g);
}

void scroll_bars(GridRecord& g) {
  const std::uint32_t s = platform::window_style(window_of(g));
  const bool vertical = (s & 0x00200000u) != 0;
  // A grid scrolled sideways shows its bar whatever its style, so that the first columns can
  // be brought back.
  const bool horizontal = (s & 0x00100000u) != 0 || g.firstVisibleColumn > 0;
  const int n = std::max(1, g.rowCount / g.scrollScale);
  int fit = 0;
  int sum = 1;
  for (int c = g.columnCount - 1; c >= 0; --c) {
    sum += g.columns[static_cast<std::size_t>(c)].width - 1;
    if (sum > area_width(g)) break;
    ++fit;
  }
  platform::grid_scroll_bars(window_of(g), n - 1, std::max(1, g.visibleRows / g.scrollScale), g.firstVisibleRow / g.scrollScale,
                             g.columnCount - 1, std::max(1, fit), g.firstVisibleColumn, vertical, horizontal);
}

// The visible block's last column and the column limits.
void column_limits(GridRecord& g) {
  const int width = area_width(g);
  int sum = 1;
  g.lastScrollColumn = 0;
  for (int c = g.columnCount - 1; c >= 0; --c) {
    sum += g.columns[static_cast<std::size_t>(c)].width - 1;
    if (sum > width) {
      g.lastScrollColumn = std::min(c + 1, g.columnCount - 1);
      break;
    }
  }
  sum = 1;
  g.lastVisibleColumn = g.firstVisibleColumn;
  for (int c = g.firstVisibleColumn; c < g.columnCount; ++c) {
    sum += g.columns[static_cast<std::size_t>(c)].width - 1;
    if (sum > width) break;
    g.lastVisibleColumn = c;
  }
}

// Keeps the current cell on screen: the nearest visible cell of its row and column.
void keep_current_on_screen(GridRecord& g) {
  const int row = std::clamp(g.currentRow, g.firstVisibleRow, std::max(g.firstVisibleRow, g.firstVisibleRow + g.visibleRows - 1));
  const int column = std::clamp(g.currentColumn, g.firstVisibleColumn, std::max(g.firstVisibleColumn, g.lastVisibleColumn));
  if (row != g.currentRow || column != g.currentColumn) {
    const bool had_focus = focus_in_grid(g);
    const GridRecord::SelectionBox kept = g.selection_box();
    (void)GridWindowMoveTo(g, std::min(column, g.columnCount - 1), std::min(row, g.rowCount - 1), false, false);
    if (kept.top >= 0) GridWindowSelectionSet(g, kept.left, kept.top, kept.right, kept.bottom);
    if (had_focus) platform::grid_editor_focus(window_of(g), false);
  } else {
    editor_show(g);
  }
}

bool text_editor(const GridRecord& g) {
  return g.editor.open && is_edit_kind(g.columns[static_cast<std::size_t>(g.currentColumn)].columnType);
}

void select_block(GridRecord& g, int c1, int r1, int c2, int r2) {
  GridWindowSelectionSet(g, std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2));
}

// The selection of a move with Shift from the old cell: from the anchor (the old cell when
// there is none, which then becomes the anchor) to the current cell; none when the current
// cell is the anchor.
void extend_selection(GridRecord& g, int old_column, int old_row, int anchor_column, int anchor_row) {
  if (anchor_column == g.currentColumn && anchor_row == g.currentRow) {
    GridWindowSelectionClear(g);
    return;
  }
  if (anchor_column < 0) {
    anchor_column = old_column;
    anchor_row = old_row;
  }
  select_block(g, anchor_column, anchor_row, g.currentColumn, g.currentRow);
  g.anchorColumn = anchor_column;
  g.anchorRow = anchor_row;
}

// The move of a key: beeps at the grid's edge.
bool key_move(GridRecord& g, int column, int row, bool extend) {
  if (column < 0 || column >= g.columnCount || row < 0 || row >= g.rowCount) {
    beep();
    return true;
  }
  (void)GridWindowMoveTo(g, column, row, true, extend);
  return true;
}

bool keyboard(GridRecord& g, const platform::GridInput& in) {
  const bool shift = in.modifiers.shift;
  const bool ctrl = in.modifiers.control;
  const int c = g.currentColumn;
  const int r = g.currentRow;
  const int type = g.columns.empty() ? 0 : g.columns[static_cast<std::size_t>(c)].columnType;
  const bool button_like = type == column_type::button || type == column_type::check_box ||
                           type == column_type::radio_button || type == column_type::menu;
  const bool wrap = (g.style & grid_style::wrap_rows) != 0;
  switch (in.vk) {
    case 9:  // Tab
      if ((g.style & grid_style::tab_moves_cells) != 0) {
        if (!shift) {
          if (c + 1 < g.columnCount) return key_move(g, c + 1, r, false);
          if (wrap && r + 1 < g.rowCount) return key_move(g, 0, r + 1, false);
        } else {
          if (c > 0) return key_move(g, c - 1, r, false);
          if (wrap && r > 0) return key_move(g, g.columnCount - 1, r - 1, false);
        }
        beep();
        return true;
      }
      return false;
    case 13:  // Enter
      if ((g.style & grid_style::enter_moves_down) != 0) return key_move(g, c, r + 1, shift);
      return false;
    case 40:  // Down
      if (in.listOpen) return false;
      return key_move(g, c, r + 1, shift);
    case 38:  // Up
      if (in.listOpen) return false;
      return key_move(g, c, r - 1, shift);
    case 33:  // Page Up
      if (in.listOpen) return false;
      if (ctrl) return key_move(g, c, 0, shift);
      GridScrollExtend(g, platform::grid_scroll::page_up, shift);
      return true;
    case 34:  // Page Down
      if (in.listOpen) return false;
      if (ctrl) return key_move(g, c, g.rowCount - 1, shift);
      if (g.rowCount > g.visibleRows) GridScrollExtend(g, platform::grid_scroll::page_down, shift);
      return true;
    case 36:  // Home
      if (!ctrl) return false;
      return key_move(g, 0, r, shift);
    case 35:  // End
      if (!ctrl) return false;
      return key_move(g, g.columnCount - 1, r, shift);
    case 37:  // Left
      if (text_editor(g) && in.caret != 0 && g.anchorColumn < 0) return false;
      if (ctrl) {
        GridScrollHorizontal(g, platform::grid_scroll::page_up, 0);
        return true;
      }
      if (c > 0) return key_move(g, c - 1, r, shift);
      if (wrap && r > 0) return key_move(g, g.columnCount - 1, r - 1, shift);
      beep();
      return true;
    case 39:  // Right
      if (text_editor(g) && in.caret != in.textLength) return false;
      if (ctrl) {
        GridScrollHorizontal(g, platform::grid_scroll::page_down, 0);
        return true;
      }
      if (c + 1 < g.columnCount) return key_move(g, c + 1, r, shift);
      if (wrap && r + 1 < g.rowCount) return key_move(g, 0, r + 1, shift);
      beep();
      return true;
    case 46:  // Delete
      if (!g.has_selection()) return false;
      if (shift) GridCutSelection(g);
      else GridDeleteSelection(g, true);
      return true;
    case 45:  // Insert
      if (shift && ClipboardTextKind() == 2) {
        GridPasteClipboard(g);
        return true;
      }
      return false;
    case 27:
      // Escape is the dialog's close request, except in a text cell of a grid whose editor
      // takes all keys (Enter moves down), where the edit keeps it.
      return !button_like && (g.style & grid_style::enter_moves_down) != 0;
    default: break;
  }
  // Number cells take what the dialogs' number fields take, replaced as they replace it.
  if (in.character >= 32 && !ctrl && is_numeric(type) && g.editor.open) {
    const char typed = in.character > 0xff ? '?' : static_cast<char>(in.character);
    char ch = typed;
    if (!services::numeric_character_accepted(column_number_kind(type), ch)) {
      beep();
      return true;
    }
    if (ch != typed) {
      platform::grid_editor_type(window_of(g), ch);
      return true;
    }
  }
  switch (in.character) {
    case 1:  // Ctrl+A
      return false;
    case 3:  // Ctrl+C
      if (!g.has_selection()) return false;
      (void)GridCopySelection(g);
      return true;
    case 22:  // Ctrl+V
      if (ClipboardTextKind() != 2) return false;
      GridPasteClipboard(g);
      return true;
    case 24:  // Ctrl+X
      if (!g.has_selection()) return false;
      GridCutSelection(g);
      return true;
    case 9:
    case 13: return true;  // never typed into a cell
    default: return false;
  }
}

// Text an input method commits into an open number cell is checked a character at a time as
// typed keys are: one the cell refuses refuses the commit with the beep of a refused key; one it
// takes in its own form (e as E) has the commit typed so. True when the commit does not go on.
bool editor_commit(GridRecord& g, const std::string& text) {
  if (!g.editor.open || g.editor.readOnly || g.columns.empty()) return false;
  const int type = g.columns[static_cast<std::size_t>(g.currentColumn)].columnType;
  if (!is_numeric(type)) return false;
  std::string typed = text;
  for (char& ch : typed) {
    if (!services::numeric_character_accepted(column_number_kind(type), ch)) {
      beep();
      return true;
    }
  }
  if (typed == text) return false;
  for (const char ch : typed) platform::grid_editor_type(window_of(g), ch);
  return true;
}

// The column whose right line lies within 3 pixels of x on the header, or -1.
int divider_at(const GridRecord& g, int x) {
  int line = origin_x(g);
  const int last = std::min(g.lastVisibleColumn + 1, g.columnCount - 1);
  for (int c = g.firstVisibleColumn; c <= last; ++c) {
    line += g.columns[static_cast<std::size_t>(c)].width - 1;
    if (x >= line - 3 && x <= line + 3) return c;
  }
  return -1;
}

// The narrowest a column may be: 14 pixels, plus a scroll bar's width for a menu or spin column.
int narrowest(const GridRecord& g, int column) {
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
  return 14 + (c.columnType == column_type::menu || c.templ.spin ? 16 : 0);
}

}  // namespace

void GridCommand(GridRecord& g, int command) {
  const Handle w = window_of(g);
  switch (command) {
    case 32122: GridCutSelection(g); break;
    case 32123: (void)GridCopySelection(g); break;
    case 32124: GridPasteClipboard(g); break;
    case 32125: GridDeleteSelection(g, true); break;
    case 32221: platform::grid_editor_command(w, platform::GridEditCommand::undo); break;
    case 32222: platform::grid_editor_command(w, platform::GridEditCommand::cut); break;
    case 32223: platform::grid_editor_command(w, platform::GridEditCommand::copy); break;
    case 32224: platform::grid_editor_command(w, platform::GridEditCommand::paste); break;
    case 32225: platform::grid_editor_command(w, platform::GridEditCommand::clear); break;
    case 32226: platform::grid_editor_command(w, platform::GridEditCommand::select_all); break;
    default: break;
  }
}

std::vector<platform::MenuEntry> GridContextMenuItems(const GridRecord& g) {
  const platform::GridEditorText t = platform::grid_editor_text_state(window_of(g));
  const bool selection = g.has_selection();
  const bool writable = t.text && !t.readOnly && !g.read_only();
  const int kind = ClipboardTextKind();
  const auto item = [](const char* text, int command, bool enabled) {
    platform::MenuEntry e;
    e.text = text;
    e.command = command;
    e.enabled = enabled;
    return e;
  };
  platform::MenuEntry separator;
  separator.separator = true;
  std::vector<platform::MenuEntry> items;
  items.push_back(item("&Undo", 32221, !selection && writable && t.canUndo));
  items.push_back(separator);
  if (selection) items.push_back(item("Cu&t", 32122, GridSelectionEditable(g) == 1));
  else items.push_back(item("Cu&t", 32222, writable && t.selectionLength > 0));
  if (selection) items.push_back(item("&Copy", 32123, true));
  else items.push_back(item("&Copy", 32223, t.text && t.selectionLength > 0));
  if (kind == 2) items.push_back(item("&Paste", 32124, GridPasteAllowed(g) == 1));
  else items.push_back(item("&Paste", 32224, kind == 1 && writable));
  if (selection) items.push_back(item("&Delete", 32125, GridSelectionEditable(g) == 1));
  else items.push_back(item("&Delete", 32225, writable && t.selectionLength > 0));
  items.push_back(separator);
  items.push_back(item("Select &All", 32226, !selection && t.text && t.length > 0 && t.selectionLength < t.length));
  return items;
}

namespace {

void context_menu(GridRecord& g, const platform::GridInput& in) {
  const Handle w = window_of(g);
  if (!g.has_selection()) platform::grid_editor_focus(w, false);
  const platform::Point at = platform::window_to_screen(w, platform::Point{in.x, in.y});
  const int command = platform::popup_menu(windows::window_slot(0).frame, GridContextMenuItems(g), at);
  if (command != 0) GridCommand(g, command);
}

}  // namespace

GridFlags& grid_flags() { return detail::layer_state().flags; }

int GridEditorValidate(GridRecord& g) {
  if (detail::layer_state().flags.layoutInProgress || dialogs::numeric_state().ValidationSuspended != 0) return 0;
  // A text that writes the number the program's put left there, in any spelling, is not checked:
  // it gives the number put, even one the column's range refuses (CellEditor::text_typed).
  // A text the user cannot change is never refused: no press waits for it to be put right.
  if (!g.editor.open || !g.editor.text_typed() || editor_locked(g)) return 0;
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(g.currentColumn)];
  if (!is_numeric(c.columnType)) return 0;
  const CellEditor& e = g.editor;
  bool refused = false;
  const bool has_range = c.templ.maximum >= c.templ.minimum;
  if (services::is_blank(e.text)) {
    const dialogs::FieldRecord* field = dialogs::field_record(window_of(g));
    // A grid field without a record of its own takes the dialogs' default.
    const bool blank_allowed = field != nullptr ? field->allowBlank != 0 : dialogs::dialog_state().AllowBlankNumeric != 0;
    refused = e.valueSet != 0 && has_range && !blank_allowed;
  } else {
    double v = 0.0;
    int parsed = 0;
    services::CStringToDoubleChecked(v, parsed, e.text);
    refused = parsed == 0 || GridValueInRange(g, g.currentColumn, v) == 0;
  }
  if (refused) platform::grid_editor_focus_back(window_of(g));
  return refused ? 1 : 0;
}

void GridLayout(GridRecord& g) {
  if (g.windowHandle == 0 || g.defined == 0) return;
  const int height = area_height(g);
  g.visibleRows = std::max(1, (height - 1) / pitch(g));
  g.rowLabelWindowCount = g.rowsInView = std::min(g.rowCount, g.visibleRows + 1);
  g.scrollScale = 1;
  for (int n = g.rowCount; n > 65536; n /= 2) g.scrollScale *= 2;
  if (g.firstVisibleRow > std::max(0, g.rowCount - g.visibleRows)) g.firstVisibleRow = std::max(0, g.rowCount - g.visibleRows);
  column_limits(g);
  if (g.firstVisibleColumn > g.lastScrollColumn) {
    g.firstVisibleColumn = g.lastScrollColumn;
    column_limits(g);
  }
  scroll_bars(g);
  editor_show(g);
  GridEditorLimitsFollow(g);
}

void GridWindowSelectionSet(GridRecord& g, int left, int top, int right, int bottom) {
  if (g.selectionLeftColumn == left && g.selectionTopRow == top && g.selectionRightColumn == right &&
      g.selectionBottomRow == bottom)
    return;
  g.selectionLeftColumn = left;
  g.selectionTopRow = top;
  g.selectionRightColumn = right;
  g.selectionBottomRow = bottom;
  if (g.windowHandle == 0) return;
  // The block replaces the editor's text selection.
  platform::grid_editor_deselect(window_of(g));
  repaint_all(g);
  editor_show(g);
  if ((g.style & grid_style::selection_events) != 0 && !windows::event_queue().pending.posted)
    post(g, windows::kind::field_changed, g.fieldId, g.fieldId, 2, -1, cell_position(left, top), cell_position(right, bottom));
}

void GridWindowSelectionClear(GridRecord& g) {
  g.anchorColumn = g.anchorRow = -1;
  if (!g.has_selection()) return;
  g.selectionLeftColumn = g.selectionTopRow = g.selectionRightColumn = g.selectionBottomRow = -1;
  if (g.windowHandle == 0) return;
  repaint_all(g);
  editor_show(g);
  if ((g.style & grid_style::selection_events) != 0 && !windows::event_queue().pending.posted)
    post(g, windows::kind::field_changed, g.fieldId, g.fieldId, 2, 1, 0, 0);
}

bool GridWindowMoveTo(GridRecord& g, int column, int row, bool takeFocus, bool extend) {
  if (g.is_current(column, row) && g.editor.open && !detail::layer_state().flags.focusFromOutside) return true;
  if (!g.is_current(column, row) && g.editor.open && GridEditorValidate(g) != 0) return false;
  const int old_column = g.currentColumn;
  const int old_row = g.currentRow;
  const int anchor_column = g.anchorColumn;
  const int anchor_row = g.anchorRow;
  CellEditorClose(g, true);
  g.currentColumn = column;
  g.currentRow = row;
  CellEditorOpen(g);
  const bool inside = focus_in_grid(g);
  if (takeFocus) {
    focus_through_grid(g);
    if (!detail::layer_state().flags.suppressFocusNotify) notify(g, 0);
  } else if (inside) {
    notify(g, 0);
  }
  if (extend) extend_selection(g, old_column, old_row, anchor_column, anchor_row);
  else GridWindowSelectionClear(g);
  // The new cell on screen; a clicked cell is on screen already (see GridInput's press).
  if (row < g.firstVisibleRow) GridScrollVertical(g, platform::grid_scroll::thumb, -1 - row);
  else if (row >= g.firstVisibleRow + g.visibleRows) GridScrollVertical(g, platform::grid_scroll::thumb, -1 - (row - g.visibleRows + 1));
  if (detail::layer_state().click_in_place) {
    // The clicked column stays where it is.
  } else if (column < g.firstVisibleColumn) {
    GridScrollHorizontal(g, platform::grid_scroll::thumb, column);
  } else if (column > g.lastVisibleColumn) {
    int first = column;
    int sum = 1 + g.columns[static_cast<std::size_t>(column)].width - 1;
    while (first > 0 && sum + g.columns[static_cast<std::size_t>(first - 1)].width - 1 <= area_width(g)) {
      --first;
      sum += g.columns[static_cast<std::size_t>(first)].width - 1;
    }
    GridScrollHorizontal(g, platform::grid_scroll::thumb, first);
  }
  editor_show(g);
  return true;
}

int GridWindowCurrentCellSet(GridRecord& g, int column, int row, int caret) {
  if (column < 0 || column >= g.columnCount || row < 0 || row >= g.rowCount) return 1017;
  GridWindowSelectionClear(g);
  const Handle dialog = dialog_of(g);
  const bool focus = platform::is_shown(dialog) && platform::is_enabled(dialog);
  FlagScope quiet(detail::layer_state().flags.suppressFocusNotify, true);
  (void)GridWindowMoveTo(g, column, row, focus, false);
  if (caret >= 0 && text_editor(g) && platform::grid_editor_has_focus(window_of(g)))
    platform::grid_editor_caret(window_of(g), caret);
  return 0;
}

void GridWindowRowsSet(GridRecord& g, int rows) {
  GridWindowSelectionClear(g);
  CellEditorCommit(g);
  // Departure: a count set again to what it was (a grid refilled in place, as a tick's redraw
  // does) keeps the current cell and the view, where the row-count rule would make the last row
  // current whenever the view's bottom lies beyond it: a keyboard user's next Down and Space
  // would act on the last row rather than the one below the tick.
  const bool refill = rows == g.rowCount;
  g.rowCount = rows;
  if (g.currentRow >= rows || (!refill && g.firstVisibleRow + g.visibleRows > rows)) {
    CellEditorClose(g, true);
    // The last row becomes current, also from a row the grid still holds, with the view
    // ending on it.
    g.currentRow = rows - 1;
    // The next cell event reports its move from here.
    if (const auto record = grid_resolver().last_cell_set; record != nullptr)
      record(g, cell_position(g.currentColumn, g.currentRow));
    g.firstVisibleRow = std::max(0, g.currentRow - g.visibleRows + 1);
    CellEditorOpen(g);
  }
  GridLayout(g);
  repaint_all(g);
}

void GridScrollVertical(GridRecord& g, int action, int position) {
  if (GridEditorValidate(g) != 0) return;
  const int saved_unsaved = g.unsavedChanges;
  const int saved_changed = g.changed;
  int d = 0;
  switch (action) {
    case platform::grid_scroll::line_up: d = -1; break;
    case platform::grid_scroll::line_down: d = 1; break;
    case platform::grid_scroll::page_up: d = -g.visibleRows; break;
    case platform::grid_scroll::page_down: d = g.visibleRows; break;
    case platform::grid_scroll::thumb:
      // A negative position is a row the program asks for (-1 - row).
      d = (position < 0 ? -1 - position : position * g.scrollScale) - g.firstVisibleRow;
      break;
    default: break;
  }
  const int high = std::max(0, g.rowCount - g.visibleRows - g.firstVisibleRow);
  d = std::clamp(d, -g.firstVisibleRow, high);
  if (d == 0) return;
  CellEditorCommit(g);
  const GridRecord::SelectionBox kept = g.selection_box();
  g.firstVisibleRow += d;
  const int row = std::clamp(g.currentRow, g.firstVisibleRow, g.firstVisibleRow + g.visibleRows - 1);
  if (row != g.currentRow) {
    const bool had_focus = focus_in_grid(g);
    CellEditorClose(g, true);
    g.currentRow = std::min(row, g.rowCount - 1);
    CellEditorOpen(g);
    if (had_focus) {
      platform::grid_editor_focus(window_of(g), false);
      notify(g, 0);
    }
  }
  if (kept.top >= 0) {
    g.selectionLeftColumn = kept.left;
    g.selectionTopRow = kept.top;
    g.selectionRightColumn = kept.right;
    g.selectionBottomRow = kept.bottom;
  }
  g.unsavedChanges = saved_unsaved;
  g.changed = saved_changed;
  scroll_bars(g);
  editor_show(g);
  repaint_all(g);
}

void GridScrollExtend(GridRecord& g, int action, bool extend) {
  const int old_column = g.currentColumn;
  const int old_row = g.currentRow;
  const int anchor_column = g.anchorColumn;
  const int anchor_row = g.anchorRow;
  GridScrollVertical(g, action, 0);
  // The current cell pushed along by the scroll extends the selection as a move with Shift.
  if (extend && !g.is_current(old_column, old_row)) extend_selection(g, old_column, old_row, anchor_column, anchor_row);
}

void GridScrollHorizontal(GridRecord& g, int action, int position) {
  if (GridEditorValidate(g) != 0) return;
  int d = 0;
  switch (action) {
    case platform::grid_scroll::line_up: d = -1; break;
    case platform::grid_scroll::line_down: d = 1; break;
    case platform::grid_scroll::page_up: {
      int sum = 1;
      for (int c = g.firstVisibleColumn - 1; c >= 0; --c) {
        sum += g.columns[static_cast<std::size_t>(c)].width - 1;
        if (sum > area_width(g)) break;
        --d;
      }
      break;
    }
    case platform::grid_scroll::page_down: d = g.lastVisibleColumn - g.firstVisibleColumn; break;
    case platform::grid_scroll::thumb: d = position - g.firstVisibleColumn; break;
    default: break;
  }
  d = std::clamp(d, -g.firstVisibleColumn, std::max(0, g.lastScrollColumn - g.firstVisibleColumn));
  if (d == 0) return;
  g.firstVisibleColumn += d;
  column_limits(g);
  scroll_bars(g);
  keep_current_on_screen(g);
  repaint_all(g);
}

bool GridHitCell(const GridRecord& g, int x, int y, int& column, int& row) {
  x -= origin_x(g);
  y -= origin_y(g);
  if (x < 0 || y < 0) return false;
  const int last = std::min(g.lastVisibleColumn + 1, g.columnCount - 1);
  int left = 0;
  column = -1;
  for (int c = g.firstVisibleColumn; c <= last; ++c) {
    const int w = g.columns[static_cast<std::size_t>(c)].width - 1;
    if (x < left + w) {
      column = c;
      break;
    }
    left += w;
  }
  const int r = y / pitch(g);
  if (column < 0 || r >= rows_painted(g)) return false;
  row = g.firstVisibleRow + r;
  return row < g.rowCount;
}

bool GridInput(GridRecord& g, const platform::GridInput& in) {
  using K = platform::GridInputKind;
  if (g.defined == 0) return false;
  switch (in.kind) {
    case K::resize: {
      FlagScope layout(detail::layer_state().flags.layoutInProgress, true);
      GridLayout(g);
      // Unless it keeps its template height, the field is made to end on a row's lower line
      // when it is first laid out.
      if (!g.heightSet && (g.style & grid_style::keep_height) == 0) {
        g.heightSet = true;
        const platform::Rect outer = platform::window_rect(window_of(g));
        const int wanted = g.headerHeight + g.visibleRows * pitch(g) + 1;
        if (in.y > 0 && in.y != wanted)
          platform::set_window_rect(window_of(g), platform::Rect{outer.x, outer.y, outer.width, outer.height - in.y + wanted});
      }
      return false;
    }
    case K::press: {
      if (in.button != 1 && in.button != 3) return false;
      if (in.button == 3 && g.has_selection()) return false;
      // The column header and the row labels.
      if (in.y < origin_y(g) || in.x < origin_x(g)) {
        int column = -1;
        int row = -1;
        const bool on_header = in.y < origin_y(g);
        (void)GridHitCell(g, on_header ? in.x : origin_x(g) + 1, on_header ? origin_y(g) + 1 : in.y, column, row);
        if (in.button == 3) {
          // The context-menu event of a header item or a row label.
          const int item = on_header ? (in.x < origin_x(g) ? 0 : column + 1) : row + 1;
          if (item < 0 || (!on_header && row < 0)) return false;
          const int flags = (in.modifiers.control ? 1 : 0) + (in.modifiers.shift ? 2 : 0) + (on_header ? 0x20 : 0);
          const platform::Point at = platform::window_to_screen(window_of(g), platform::Point{in.x, in.y});
          post(g, windows::kind::context_menu, item, flags, 15, g.fieldId, at.x, at.y);
          const dialogs::FieldRecord* field = dialogs::field_record(window_of(g));
          if (field == nullptr || (field->fieldFlags & dialogs::field_flag::right_click_selects) == 0) return false;
          if (item == 0) GridWindowSelectionSet(g, 0, 0, g.columnCount - 1, g.rowCount - 1);
          else if (on_header && column >= 0 && GridWindowMoveTo(g, column, g.firstVisibleRow, true, false))
            GridWindowSelectionSet(g, column, 0, column, g.rowCount - 1);
          else if (!on_header && GridWindowMoveTo(g, g.firstVisibleColumn, row, true, false))
            GridWindowSelectionSet(g, 0, row, g.columnCount - 1, row);
          return false;
        }
        if (in.button != 1) return false;
        if (on_header && (g.style & grid_style::column_sizing) != 0) {
          const int c = divider_at(g, in.x);
          if (c >= g.firstVisibleColumn && c >= 0) {
            detail::layer_state().drag = detail::ColumnDrag{c, in.x, g.columns[static_cast<std::size_t>(c)].width};
            return false;
          }
        }
        if (on_header) {
          if ((g.style & grid_style::column_click_events) != 0) {
            post(g, windows::kind::grid_button, g.fieldId, in.modifiers.shift ? 2 : 0, -1, -1,
                 in.x < origin_x(g) ? 0 : column + 1, 0);
            return false;
          }
          if (in.x < origin_x(g)) {
            GridWindowSelectionSet(g, 0, 0, g.columnCount - 1, g.rowCount - 1);
            focus_quietly(g);
          } else if (column >= 0 && in.modifiers.shift) {
            // Shift extends from the current column; the current cell stays.
            GridWindowSelectionSet(g, std::min(column, g.currentColumn), 0, std::max(column, g.currentColumn), g.rowCount - 1);
            focus_quietly(g);
          } else if (column >= 0) {
            if (!GridWindowMoveTo(g, column, g.firstVisibleRow, true, false)) return false;
            GridWindowSelectionSet(g, column, 0, column, g.rowCount - 1);
          }
          return false;
        }
        if (row < 0) return false;
        if ((g.style & grid_style::row_click_events) != 0) {
          post(g, windows::kind::grid_button, g.fieldId, in.modifiers.shift ? 2 : 0, -1, -1, 0, row + 1);
          return false;
        }
        if (in.modifiers.shift) {
          GridWindowSelectionSet(g, 0, std::min(row, g.currentRow), g.columnCount - 1, std::max(row, g.currentRow));
          return false;
        }
        if (!GridWindowMoveTo(g, g.firstVisibleColumn, row, true, false)) return false;
        GridWindowSelectionSet(g, 0, row, g.columnCount - 1, row);
        return false;
      }
      int column = 0;
      int row = 0;
      if (!GridHitCell(g, in.x, in.y, column, row)) return false;
      if (in.button == 1 && in.modifiers.shift) {
        if (g.is_current(column, row)) GridWindowSelectionClear(g);
        else select_block(g, g.currentColumn, g.currentRow, column, row);
        return false;
      }
      // Departure: a column shown in part stays where it is when a click lands on it, where the
      // grid's rule brings the current cell whole into view: scrolled sideways under the pointer,
      // the column clicked went away with the names beside it, and a second click at the same
      // place landed on another column. A row shown in part scrolls into view under the pointer:
      // the click follows the cell, so that a button half shown takes the click that showed it.
      const int first_row_before = g.firstVisibleRow;
      {
        FlagScope in_place(detail::layer_state().click_in_place, true);
        if (!GridWindowMoveTo(g, column, row, false, false)) return false;
      }
      const int dy = (first_row_before - g.firstVisibleRow) * pitch(g);
      detail::layer_state().drag_cell = detail::DragCell{column, row};
      {
        // The click reaches the editor directly: focus from outside the grid reports the cell.
        FlagScope quiet(detail::layer_state().flags.suppressFocusNotify, true);
        platform::grid_editor_focus(window_of(g), false);
        if (in.button == 1) platform::grid_editor_click(window_of(g), in.x, in.y + dy);
      }
      if (row >= g.firstVisibleRow + g.visibleRows) GridScrollVertical(g, platform::grid_scroll::line_down, 0);
      return false;
    }
    case K::move: {
      if (detail::layer_state().drag.column >= 0 && detail::layer_state().drag.column < g.columnCount) {
        // Sizing a column: at least its narrowest, at most the cell area.
        const int wanted = detail::layer_state().drag.startWidth + in.x - detail::layer_state().drag.startX;
        const int width = std::clamp(wanted, narrowest(g, detail::layer_state().drag.column), std::max(narrowest(g, detail::layer_state().drag.column), area_width(g)));
        if (width != g.columns[static_cast<std::size_t>(detail::layer_state().drag.column)].width) {
          g.columns[static_cast<std::size_t>(detail::layer_state().drag.column)].width = width;
          GridLayout(g);
          repaint_all(g);
        }
        return false;
      }
      int column = 0;
      int row = 0;
      if (!GridHitCell(g, in.x, in.y, column, row)) return false;
      if (detail::layer_state().drag_cell.column >= 0) {
        if (column == detail::layer_state().drag_cell.column && row == detail::layer_state().drag_cell.row) return false;
        detail::layer_state().drag_cell = detail::DragCell{};
      }
      if (g.is_current(column, row)) GridWindowSelectionClear(g);
      else select_block(g, g.currentColumn, g.currentRow, column, row);
      return false;
    }
    case K::wheel:
      g.wheelDelta += in.value;
      while (g.wheelDelta < -119) {
        GridScrollVertical(g, platform::grid_scroll::line_down, 0);
        g.wheelDelta += 120;
      }
      while (g.wheelDelta > 119) {
        GridScrollVertical(g, platform::grid_scroll::line_up, 0);
        g.wheelDelta -= 120;
      }
      return false;
    case K::vscroll: GridScrollVertical(g, in.action, in.value); return false;
    case K::hscroll: GridScrollHorizontal(g, in.action, in.value); return false;
    case K::key: return keyboard(g, in);
    case K::editor_commit: return editor_commit(g, in.text);
    case K::focus_in: {
      // While this entry from outside is handled, a move to the current cell reopens its
      // editor, and the cell is reported even inside the grid's own quiet focus moves.
      const bool outside = in.value != 0 && !detail::layer_state().focus_through_grid;
      FlagScope from_outside(detail::layer_state().flags.focusFromOutside, detail::layer_state().flags.focusFromOutside || outside);
      if (g.has_selection()) repaint_all(g);
      if (!detail::layer_state().flags.suppressFocusNotify || detail::layer_state().flags.focusFromOutside) notify(g, 0);
      return false;
    }
    case K::focus_out:
      if (g.has_selection()) repaint_all(g);
      return false;
    case K::editor_edited: {
      if (!g.editor.open) return false;
      // A read-only editor's text is the cell's: whatever changed it, the stored value comes back.
      if (editor_locked(g)) {
        CellEditorLoad(g);
        return false;
      }
      g.editor.text = in.text;
      g.editor.modified = true;
      g.unsavedChanges = g.changed = 1;
      GridWindowSelectionClear(g);
      const dialogs::FieldRecord* field = dialogs::field_record(window_of(g));
      if (field != nullptr && field->reportEveryChange != 0) notify(g, 1);
      cell_rect_invalidate(g, g.currentColumn, g.currentRow);
      return false;
    }
    case K::editor_check:
    case K::editor_select: {
      if (!g.editor.open) return false;
      const GridColumnRecord& c = g.columns[static_cast<std::size_t>(g.currentColumn)];
      if (editor_locked(g)) {
        CellEditorLoad(g);  // the stored value back
        return false;
      }
      if (in.kind == K::editor_check) g.editor.check = in.value;
      else g.editor.selection = in.value;
      g.unsavedChanges = g.changed = 1;
      notify(g, 1);
      GridWindowSelectionClear(g);
      if (c.columnType == column_type::radio_button) GridRadioRowSet(g, g.currentColumn, g.currentRow);
      else CellEditorCommit(g);
      return false;
    }
    case K::release:
      if (detail::layer_state().drag.column >= 0) {
        detail::layer_state().drag = detail::ColumnDrag{};
        FlagScope layout(detail::layer_state().flags.layoutInProgress, true);
        keep_current_on_screen(g);
      }
      return false;
    case K::context_menu:
      // A right click with a selection leaves it for the grid commands.
      context_menu(g, in);
      return false;
    case K::editor_spin: {
      // A press of the spin partner: the value changed through the editor.
      if (!CellEditorSpin(g, dialogs::spin_step_delta(in.value, in.action == 0))) return false;
      g.unsavedChanges = g.changed = 1;
      notify(g, 1);
      GridWindowSelectionClear(g);
      cell_rect_invalidate(g, g.currentColumn, g.currentRow);
      return false;
    }
    case K::editor_pressed: {
      const GridColumnRecord& c = g.columns[static_cast<std::size_t>(g.currentColumn)];
      if ((c.cellFlags[static_cast<std::size_t>(g.currentRow)] & cell_flag::locked) == 0)
        post(g, windows::kind::grid_button, g.fieldId, 0, -1, -1, g.currentColumn + 1, g.currentRow + 1);
      return false;
    }
  }
  return false;
}

void GridWindowInstall() {
  grid_view_set(&g_view);
  platform::GridWidgetHooks& h = platform::grid_widget_hooks();
  h.paint = [](Handle w, platform::GridPainter& p, const platform::Rect& update) {
    if (const GridRecord* g = grid_record(w)) GridPaint(*g, p, update);
  };
  h.input = [](Handle w, const platform::GridInput& in) -> bool {
    GridRecord* g = grid_record(w);
    return g != nullptr && GridInput(*g, in);
  };
  h.cell_rect = [](Handle w, int column, int row, platform::Rect& rect) -> bool {
    const GridRecord* g = grid_record(w);
    if (g == nullptr || column < g->firstVisibleColumn || column > g->lastVisibleColumn + 1 || column >= g->columnCount ||
        row < g->firstVisibleRow || row >= g->firstVisibleRow + rows_painted(*g))
      return false;
    rect = platform::Rect{origin_x(*g) + column_x(*g, column), origin_y(*g) + (row - g->firstVisibleRow) * pitch(*g),
                          g->columns[static_cast<std::size_t>(column)].width, g->rowHeight};
    return true;
  };
}

}  // namespace grid
