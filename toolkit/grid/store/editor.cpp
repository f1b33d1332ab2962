// The in-cell editor's state: opening it on the current cell, loading the cell, storing it
// back; and the texts cells show.

#include <algorithm>

#include "grid/store.h"
#include "services/number_casts.h"
#include "services/number_text.h"
#include "services/numeric_fields.h"
#include "text_forms.h"

namespace grid {

// Carries the current cell between the column storage and the one editor record a grid holds.
// Opening makes a fresh record and loads the cell into it; closing commits the record if asked and
// then blanks it. Loading keeps the text and number it started from in putText and putValue, and
// committing or spinning compares against them, so that a number shown with fewer digits is not
// read back from its shortened text. The display text of the cell being edited comes from the
// record, as storage lags behind until a commit.
services::NumberKind column_number_kind(int type) {
  return type == column_type::integer ? services::NumberKind::integer
         : type == column_type::real  ? services::NumberKind::real
                                      : services::NumberKind::double_value;
}

// An unmodified editor counts as untyped whatever its text. Number columns compare by the number
// written, so respelling the same number is no edit; other columns compare the characters.
bool CellEditor::text_typed() const {
  if (!modified) return false;
  if (!is_numeric(type)) return text != putText;
  return !services::same_number_as_put(column_number_kind(type), text, putText);
}

// Changes the open editor alone. The next CellEditorLoad works readOnly out afresh from the grid
// and the cell's locked flag.
void CellEditorReadOnlySet(GridRecord& g, bool readOnly) {
  if (!g.editor.open) return;
  // A read-only grid keeps its editors read-only.
  if (!readOnly && g.read_only()) return;
  g.editor.readOnly = readOnly;
  grid_view().editor_changed(g);
}

// Overwrites the open editor from storage, so anything typed and not committed is lost.
// currentColumn and currentRow must lie within the built storage, since they index it unchecked.
void CellEditorLoad(GridRecord& g) {
  if (!g.editor.open) return;
  const int column = g.currentColumn;
  const int row = g.currentRow;
  const GridColumnRecord& c = g.columns[column];
  CellEditor& e = g.editor;
  e.type = c.columnType;
  e.textColour = c.templ.textColour;
  e.backgroundColour = c.templ.backgroundColour;
  // Once a column has cell colours they replace the template's. A cell with flags 1 gets its own
  // text colour and a background of -1, not the template's background.
  if (!c.cellColours.empty()) {
    const CellColour& k = c.cellColours[static_cast<std::size_t>(row)];
    e.textColour = (k.flags & 1) != 0 ? k.text : -1;
    e.backgroundColour = (k.flags & 2) != 0 ? k.background : -1;
  }
  e.minimum = c.templ.minimum;
  e.maximum = c.templ.maximum;
  e.smallStep = c.templ.smallStep;
  e.largeStep = c.templ.largeStep;
  e.modified = false;
  // Keeps an empty number cell apart from one holding zero: both give a value of 0.0, but the
  // empty one shows no text.
  const bool has_value = (c.cellFlags[static_cast<std::size_t>(row)] & cell_flag::has_value) != 0;
  switch (c.columnType) {
    case column_type::string:
    case column_type::button: e.text = c.texts[static_cast<std::size_t>(row)]; break;
    case column_type::integer:
      e.value = has_value ? c.ints[static_cast<std::size_t>(row)] : 0.0;
      e.text = has_value ? integer_text(c.ints[static_cast<std::size_t>(row)]) : std::string();
      break;
    case column_type::real:
      e.value = has_value ? static_cast<double>(c.reals[static_cast<std::size_t>(row)]) : 0.0;
      e.text = has_value ? real_text(c.reals[static_cast<std::size_t>(row)], c.templ.displayFormat) : std::string();
      break;
    case column_type::double_value:
      e.value = has_value ? c.doubles[static_cast<std::size_t>(row)] : 0.0;
      e.text = has_value ? double_text(c.doubles[static_cast<std::size_t>(row)], c.templ.displayFormat) : std::string();
      break;
    case column_type::check_box:
      e.check = c.ints[static_cast<std::size_t>(row)];
      e.text = c.texts[static_cast<std::size_t>(row)];
      break;
    case column_type::radio_button:
      e.check = c.radioRow == row ? 1 : 0;
      e.text = c.texts[static_cast<std::size_t>(row)];
      break;
    case column_type::menu:
      e.items = c.templ.items;
      e.selection = c.ints[static_cast<std::size_t>(row)];
      // With three items a stored 3 becomes -1 while 2 stays. Negative selections pass through
      // unchanged, and a commit writes the editor's selection back to the cell.
      if (e.selection >= static_cast<int>(e.items.size())) e.selection = -1;
      break;
    default: e.text.clear(); break;
  }
  // Taken after the switch, so that the baseline text_typed compares with is the text just loaded.
  e.putText = e.text;
  e.putValue = e.value;
  // A double cell the program put a number into, edited since, is typed back as that put showed it.
  if (c.columnType == column_type::double_value && (c.cellFlags[static_cast<std::size_t>(row)] & cell_flag::put) != 0) {
    // Only the baseline moves here. The editor's text and value still hold the cell's present
    // number, while retyping the text of the put leads back to the number put.
    e.putValue = c.putDoubles[static_cast<std::size_t>(row)];
    e.putText = double_text(e.putValue, c.templ.displayFormat);
  }
  if (is_numeric(c.columnType))
    e.valueSet = (c.cellFlags[static_cast<std::size_t>(row)] & cell_flag::value_set) != 0 ? 1 : 0;
  e.readOnly = g.read_only() || (c.cellFlags[static_cast<std::size_t>(row)] & cell_flag::locked) != 0;
  grid_view().editor_changed(g);
}

void CellEditorOpen(GridRecord& g) {
  // An editor already open is left alone, so an edit in progress survives a second call. The
  // columns must have been built for the whole columnCount before one can open.
  if (g.editor.open || g.columnCount < 1 || g.rowCount < 1 || !g.enabled ||
      static_cast<int>(g.columns.size()) < g.columnCount)
    return;
  g.editor = CellEditor{};
  // Set before loading, because CellEditorLoad returns at once for a closed editor.
  g.editor.open = true;
  CellEditorLoad(g);
}

// Stores into the cell that currentColumn and currentRow name at this moment, and leaves the
// editor open. String text is cut to textLimit. Button and radio columns reach the default and
// store nothing here.
void CellEditorCommit(GridRecord& g) {
  if (!g.editor.open) return;
  const int column = g.currentColumn;
  const auto row = static_cast<std::size_t>(g.currentRow);
  if (column >= static_cast<int>(g.columns.size()) || g.currentRow >= g.rowCapacity) return;
  GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
  const CellEditor& e = g.editor;
  switch (c.columnType) {
    case column_type::string:
      c.texts[row] = e.text.substr(0, static_cast<std::size_t>(std::max(0, c.textLimit)));
      break;
    case column_type::integer:
    case column_type::real:
    case column_type::double_value: {
      const std::string text = e.text.substr(0, 50);
      if (is_blank_text(text)) {
        // A blank text empties the cell by its flag alone. The old number stays in the array, but
        // CellEditorLoad ignores it while has_value is clear.
        c.cellFlags[row] = static_cast<std::uint8_t>(c.cellFlags[row] & ~cell_flag::has_value);
        break;
      }
      // The number put, for a text that writes it as the put did, in any spelling
      // (CellEditor::text_typed).
      double v = e.untyped_value();
      // Parsing is kept for typed text. A cell holding 0.123456 and shown as 0.12 would otherwise
      // lose digits just by being opened and closed.
      if (e.text_typed()) services::CStringToDoubleQuiet(v, text);
      if (c.columnType == column_type::integer) c.ints[row] = services::saturated_int(v);
      else if (c.columnType == column_type::real) c.reals[row] = services::saturated_float(v);
      else c.doubles[row] = v;
      c.cellFlags[row] |= cell_flag::has_value | cell_flag::value_set;
      break;
    }
    case column_type::check_box: c.ints[row] = e.check; break;
    case column_type::menu: c.ints[row] = e.selection; break;
    default: break;
  }
}

// Steps the number in the open editor; the cell's storage waits for a commit. Returns false for a
// read-only editor, a column without spin or a column that is not numeric, and when the step
// itself is refused.
bool CellEditorSpin(GridRecord& g, int delta) {
  CellEditor& e = g.editor;
  if (!e.open || e.readOnly || g.currentColumn >= static_cast<int>(g.columns.size())) return false;
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(g.currentColumn)];
  if (!c.templ.spin || !is_numeric(c.columnType)) return false;
  const services::NumberKind kind = column_number_kind(c.columnType);
  services::SpinValues v{e.untyped_value(), e.minimum, e.maximum, e.smallStep, e.largeStep, 0};
  // A text that writes the number put, in any spelling, steps from it (CellEditor::text_typed).
  const bool stepped =
      services::spin_value_step(v, e.text, e.text_typed(), kind, GridColumnFormat(g, g.currentColumn), delta);
  e.value = v.value;
  if (!stepped) return false;
  // The editor holds the stepped value in its record; its text is no longer typed.
  e.modified = false;
  e.putText = e.text;
  e.putValue = e.value;
  e.valueSet = 1;
  grid_view().editor_changed(g);
  return true;
}

// The commit reads the text, check and selection out of the record, so it has to run before the
// record is blanked. With store false they are dropped.
void CellEditorClose(GridRecord& g, bool store) {
  if (!g.editor.open) return;
  if (store) CellEditorCommit(g);
  g.editor = CellEditor{};
  grid_view().editor_changed(g);
}

// The mode matters for check boxes and radio buttons alone. A checked box gives "Yes" in mode 0,
// the single character 0xFE in mode 1 and its label in any other mode.
std::string GridCellDisplayText(const GridRecord& g, int column, int row, int mode) {
  const GridColumnRecord& c = g.columns[column];
  const auto r = static_cast<std::size_t>(row);
  const bool from_editor = g.editor_on(column, row);
  const CellEditor& e = g.editor;
  switch (c.columnType) {
    case column_type::check_box: {
      const int state = from_editor ? e.check : c.ints[r];
      if (mode == 0) return state != 0 ? "Yes" : "No";
      if (mode == 1) return std::string(1, static_cast<char>(state != 0 ? 0xFE : 0xA8));
      return from_editor ? e.text : c.texts[r];
    }
    case column_type::radio_button: {
      const bool selected = from_editor ? e.check != 0 : c.radioRow == row;
      if (mode == 0) return selected ? "x" : "o";
      if (mode == 1) return std::string(1, static_cast<char>(selected ? 0xA4 : 0xA1));
      return from_editor ? e.text : c.texts[r];
    }
    case column_type::menu: {
      const std::vector<std::string>& items = from_editor ? e.items : c.templ.items;
      const int index = from_editor ? e.selection : c.ints[r];
      // An option beyond the list (or none, or negative) shows nothing.
      if (index < 0 || index >= static_cast<int>(items.size())) return std::string();
      return items[static_cast<std::size_t>(index)];
    }
    default: break;
  }
  if (from_editor) {
    std::size_t limit = e.text.size();
    // The same cut as CellEditorCommit makes, so the cell shows what would be stored; a negative
    // textLimit counts as 0. The 11 and 50 for numbers equal the lengths GridSearchColumnInfo
    // returns.
    if (c.columnType == column_type::string) limit = static_cast<std::size_t>(std::max(0, c.textLimit));
    else if (c.columnType == column_type::integer) limit = 11;
    else if (is_numeric(c.columnType)) limit = 50;
    return e.text.substr(0, limit);
  }
  return GridCellText(g, column, row);
}

}  // namespace grid
