// The selected block on and off the clipboard, and deleting it.

#include "grid/clipboard.h"

#include <algorithm>

#include "dialogs/dialog_table.h"
#include "grid/install.h"
#include "platform/dialog_widgets.h"
#include "grid/store.h"
#include "grid/window.h"
#include "platform/clipboard.h"
#include "services/number_casts.h"
#include "services/number_text.h"
#include "services/os_services.h"
#include "windows/events.h"

namespace grid {
namespace {

// A failed read and an empty clipboard both come back as an empty string, which the callers treat
// alike.
std::string clipboard_text() {
  std::string text;
  if (!platform::clipboard_get_text(text)) return std::string();
  return text;
}

// Folds A to Z only, so the result does not depend on the locale and accented letters must match
// exactly.
bool equal_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// An empty string counts as blank too; a tab does not.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Cell positions come in counted from 0 and go out counted from 1, packed with the column above
// the low 18 bits: column 2, row 4 becomes (3 << 18) + 5 = 786437. Nothing is posted unless the
// grid's style asks for change events and the event kind is enabled.
void post_change(GridRecord& g, int c1, int r1, int c2, int r2) {
  if ((g.style & grid_style::change_events) == 0) return;
  int enabled = 0;
  windows::EventIsEnabled(windows::kind::field_changed, enabled);
  if (enabled == 0) return;
  const platform::Handle w = grid_window(g);
  const dialogs::DialogRecord* d = dialogs::dialog_record(platform::dialog_of(w));
  windows::FieldChangePost(g.fieldId, g.fieldId, 1, -1, ((c1 + 1) << 18) + r1 + 1, ((c2 + 1) << 18) + r2 + 1,
                           d != nullptr ? d->dialogId : 0, services::tick_31(platform::now_ms()));
}

// One pasted field into a cell; false when it is refused (not a number of the column's kind,
// or outside its range).
void paste_field(GridRecord& g, int column, int row, std::string_view field) {
  GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
  const auto r = static_cast<std::size_t>(row);
  const bool editor = g.editor_on(column, row);
  switch (c.columnType) {
    case column_type::string: {
      // Text past the column's limit is cut off, not refused; a negative limit acts as 0, which
      // would otherwise turn into a huge unsigned length.
      const std::string text(field.substr(0, static_cast<std::size_t>(std::max(0, c.textLimit))));
      c.texts[r] = text;
      if (editor) {
        g.editor.text = text;
        g.editor.modified = false;
      }
      break;
    }
    case column_type::integer:
    case column_type::real:
    case column_type::double_value: {
      std::string text(field);
      // Accepts a D exponent by rewriting it, so 1.5D3 is parsed as 1.5E3. Double columns hand the
      // text over unchanged.
      if (c.columnType != column_type::double_value)
        for (char& ch : text)
          if (ch == 'D' || ch == 'd') ch = 'E';
      double v = 0.0;
      if (!blank(text)) {
        int parsed = 0;
        services::CStringToDoubleChecked(v, parsed, text);
        // A refused field returns here, before anything is stored, so the cell and an open editor
        // keep what they had.
        if (parsed == 0 || GridValueInRange(g, column, v) == 0) return;
        // An integer column takes no exponent form: 1E3 is refused although it parses to 1000, and
        // so is 1D3 after the rewrite above.
        if (c.columnType == column_type::integer && text.find_first_of("Ee") != std::string::npos) return;
      }
      // A blank field empties the cell by dropping its flag; the old number stays in the array and
      // counts for nothing while has_value is off.
      if (blank(text)) {
        c.cellFlags[r] = static_cast<std::uint8_t>(c.cellFlags[r] & ~cell_flag::has_value);
      } else {
        if (c.columnType == column_type::integer) c.ints[r] = services::saturated_int(v);
        else if (c.columnType == column_type::real) c.reals[r] = services::saturated_float(v);
        else c.doubles[r] = v;
        c.cellFlags[r] |= cell_flag::has_value | cell_flag::value_set;
      }
      if (editor) CellEditorLoad(g);
      break;
    }
    // Every text other than Yes, the empty one included, unticks the box.
    case column_type::check_box:
      c.ints[r] = equal_no_case(field, "Yes") ? 1 : 0;
      if (editor) g.editor.check = c.ints[r];
      break;
    case column_type::menu: {
      const auto& items = c.templ.items;
      // The first matching item wins when two have the same text. With no match the choice stays
      // as it was.
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (equal_no_case(items[i], field)) {
          c.ints[r] = static_cast<int>(i);
          if (editor) g.editor.selection = static_cast<int>(i);
          break;
        }
      }
      break;
    }
    default: break;  // buttons and radio buttons are not pasted
  }
  // Reached for accepted fields and also for menu texts that matched nothing; the editor is told
  // only when it stands on this very cell.
  if (editor) grid_view().editor_changed(g);
  grid_view().invalidate_cell(g, column, row);
}

}  // namespace

// Departure: a bare line feed ends a line as CR LF does, so such text is a table too, because
// the desktop's clipboard text (what other programs copy here) ends its lines with LF alone.
int clipboard_text_kind(std::string_view text) {
  // Gives 0 for no text, 2 for a table and 1 for a single value. A carriage return without a line
  // feed does not make a table.
  if (text.empty()) return 0;
  return text.find_first_of("\t\n") != std::string_view::npos || text.find("\r\n") != std::string_view::npos ? 2 : 1;
}

// Counts lines and the widest line's fields. A line end that closes the text opens no further
// line, so "a\tb\r\nc\r\n" gives 2 lines and 2 fields. Empty text gives 1 and 1.
void clipboard_text_shape(std::string_view text, int& lines, int& fields) {
  lines = 1;
  fields = 1;
  int in_line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\t') {
      ++in_line;
    } else if (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      // Steps over the line feed of a pair, so that CR LF ends one line and not two.
      if (text[i] == '\r') ++i;
      fields = std::max(fields, in_line);
      in_line = 1;
      if (i + 1 < text.size()) ++lines;
    }
  }
  fields = std::max(fields, in_line);
}

int ClipboardTextKind() { return clipboard_text_kind(clipboard_text()); }

void ClipboardTextShape(int& lines, int& fields) { clipboard_text_shape(clipboard_text(), lines, fields); }

// The tab goes before each field but the first one written, so a column kept off the clipboard
// leaves no stray tab even when it is leftmost. The last row gets its CR LF as well.
std::string GridSelectionText(const GridRecord& g) {
  std::string out;
  if (!g.has_selection()) return out;
  for (int r = g.selectionTopRow; r <= g.selectionBottomRow; ++r) {
    bool first = true;
    for (int c = g.selectionLeftColumn; c <= g.selectionRightColumn; ++c) {
      if ((g.columns[static_cast<std::size_t>(c)].columnFlags & column_flag::clipboard) == 0) continue;
      if (!first) out += '\t';
      first = false;
      out += GridCellDisplayText(g, c, r, 0);
    }
    out += "\r\n";
  }
  return out;
}

int GridCopySelection(GridRecord& g) {
  if (!g.has_selection()) return 0;
  platform::clipboard_put_text(GridSelectionText(g));
  return 1;
}

// The editable test comes before the copy, so a refused cut leaves the clipboard alone. The delete
// then gets false because the test has already been made.
void GridCutSelection(GridRecord& g) {
  if (GridSelectionEditable(g) == 0) return;
  if (GridCopySelection(g) == 1) GridDeleteSelection(g, false);
}

void GridDeleteSelection(GridRecord& g, bool checkEditable) {
  if (!g.has_selection()) return;
  if (checkEditable && GridSelectionEditable(g) == 0) return;
  // Taken before the selection is cleared, because the editor test, the posted event and the loops
  // below still need the block.
  const GridRecord::SelectionBox b = g.selection_box();
  for (int c = b.left; c <= b.right; ++c) {
    GridColumnRecord& col = g.columns[static_cast<std::size_t>(c)];
    // A column kept off the clipboard is not cleared with the block either.
    if ((col.columnFlags & column_flag::clipboard) == 0) continue;
    for (int r = b.top; r <= b.bottom; ++r) {
      const auto i = static_cast<std::size_t>(r);
      if (col.columnType == column_type::string) col.texts[i].clear();
      // Each value array the column has is reset, so a menu cell falls back to its first item and
      // a check box to unticked.
      if (!col.ints.empty()) col.ints[i] = 0;
      if (!col.reals.empty()) col.reals[i] = 0.0f;
      if (!col.doubles.empty()) col.doubles[i] = 0.0;
      // Without this a numeric cell would count as holding 0 instead of being empty.
      if (is_numeric(col.columnType))
        col.cellFlags[i] = static_cast<std::uint8_t>(col.cellFlags[i] & ~(cell_flag::has_value | cell_flag::value_set | cell_flag::put));
    }
  }
  GridWindowSelectionClear(g);
  // The open editor holds its own copy of the current cell and would go on showing the deleted
  // value unless reloaded.
  if (g.editor.open && g.currentColumn >= b.left && g.currentColumn <= b.right && g.currentRow >= b.top &&
      g.currentRow <= b.bottom)
    CellEditorLoad(g);
  post_change(g, b.left, b.top, b.right, b.bottom);
  g.unsavedChanges = g.changed = 1;
  grid_view().invalidate_all(g);
}

// Tests the block the clipboard would cover from the current cell on, cut at the grid's edges: 3
// fields at column 4 of 6 columns reach min(5, 6) = 5. One locked cell in it refuses the whole
// paste. With empty text just the current cell is tested.
int GridPasteAllowed(const GridRecord& g) {
  if (g.read_only()) return 0;
  int lines = 1;
  int fields = 1;
  const std::string text = clipboard_text();
  if (!text.empty()) clipboard_text_shape(text, lines, fields);
  const int bottom = std::min(g.rowCount - 1, g.currentRow + lines - 1);
  const int right = std::min(g.columnCount - 1, g.currentColumn + fields - 1);
  for (int c = g.currentColumn; c <= right; ++c)
    for (int r = g.currentRow; r <= bottom; ++r)
      if ((g.columns[static_cast<std::size_t>(c)].cellFlags[static_cast<std::size_t>(r)] & cell_flag::locked) != 0) return 0;
  return 1;
}

// Fills from the current cell, not from the selection, and makes no test of its own for a
// read-only grid or locked cells; GridPasteClipboard does that first.
void GridPasteText(GridRecord& g, std::string_view text) {
  GridWindowSelectionClear(g);
  const int c0 = g.currentColumn;
  int r = g.currentRow;
  int c = c0;
  int furthest_row = r;
  int furthest_column = c;
  std::size_t pos = 0;
  GridUpdateBegin(g);
  // Running off the right edge must not end the loop, since the next line starts again at the
  // first column.
  while (pos < text.size() && (r < g.rowCount || c < g.columnCount)) {
    // Two separators in a row give an empty field, which is pasted like the others and so empties
    // a text or numeric cell.
    std::size_t end = text.find_first_of("\t\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    // A field for a column kept off the clipboard is dropped, yet still uses up its column, so the
    // fields after it do not shift left.
    if (r < g.rowCount && c < g.columnCount &&
        (g.columns[static_cast<std::size_t>(c)].columnFlags & column_flag::clipboard) != 0) {
      paste_field(g, c, r, text.substr(pos, end - pos));
      // These bounds take in refused fields too, so the posted block can be larger than the cells
      // that changed.
      furthest_row = std::max(furthest_row, r);
      furthest_column = std::max(furthest_column, c);
    }
    if (end >= text.size()) break;
    if (text[end] == '\t') {
      ++c;
      pos = end + 1;
    } else {
      ++r;
      c = c0;
      pos = end + 1;
      // Takes CR LF as one line end; otherwise the line feed would skip a row.
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
  }
  GridUpdateEnd(g);
  post_change(g, c0, g.currentRow, furthest_column, furthest_row);
  g.unsavedChanges = g.changed = 1;
}

void GridPasteClipboard(GridRecord& g) {
  if (GridPasteAllowed(g) == 0) return;
  const std::string text = clipboard_text();
  if (text.empty()) return;
  GridPasteText(g, text);
}

}  // namespace grid
