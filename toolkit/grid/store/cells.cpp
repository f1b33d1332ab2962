// The cell store: storing, reading, clearing, check boxes, options, radio selections, locks,
// colours and labels.

#include <algorithm>
#include <cmath>

#include "grid/store.h"
#include "services/number_casts.h"
#include "services/number_text.h"
#include "text_forms.h"

namespace grid {
namespace {

// Stores and reads grid cells held column by column: the column's type picks the array (texts,
// ints, reals or doubles) and the row indexes it. While the editor is open on a cell, the live
// content sits in g.editor, so the readers look there first, and the setters update it beside the
// column arrays or instead of them. After a change the view is told through grid_view() what to
// redraw. Columns and rows count from 0, but option numbers and the chosen radio row are handed
// out from 1, with 0 for none. Many functions index without a check, so callers must pass a cell
// that exists; several others answer a bad index with 1017.
void changed(GridRecord& g) {
  g.unsavedChanges = 1;
  g.changed = 1;
}

bool colour_valid(const GridRecord& g, int column, int row) {
  return column >= 0 && column < g.columnCount && row >= 0 && row < g.rowCount;
}

}  // namespace

// Tests against the column records really held, not columnCount, so an index outside them yields 0
// instead of reading past the vector.
int GridColumnTypeAt(const GridRecord& g, int column) {
  return column >= 0 && column < static_cast<int>(g.columns.size()) ? g.columns[column].columnType : 0;
}

// Only the two floating-point types use a display format of their own; the other types get the
// default even if a format was stored for them by GridCellStore.
std::string GridColumnFormat(const GridRecord& g, int column) {
  const int type = GridColumnTypeAt(g, column);
  if (type != column_type::real && type != column_type::double_value) return kDefaultFormat;
  const std::string& f = g.columns[column].templ.displayFormat;
  return f.empty() ? std::string(kDefaultFormat) : f;
}

// A maximum below the minimum means that no range applies, so 0 and -1 accept any number.
// Otherwise both ends are included: with 1 and 10, both 1 and 10 pass and 10.5 does not. A NaN
// fails once a range applies, since both comparisons are false.
int GridValueInRange(const GridRecord& g, int column, double value) {
  const ColumnTemplate& t = g.columns[column].templ;
  if (t.maximum < t.minimum) return 1;
  return t.minimum <= value && value <= t.maximum ? 1 : 0;
}

// Room for the longest text the column keeps plus one terminating character.
int GridColumnTextBuffer(const GridRecord& g, int column) { return g.columns[column].textLimit + 1; }

// Returns 0 for left, 1 for centre and 2 for right. The same style word is read differently by
// type: buttons use the button bits, edit kinds the edit bits, and check boxes and radio buttons
// ignore it.
int GridColumnAlignment(const GridRecord& g, int column) {
  const GridColumnRecord& c = g.columns[column];
  const std::uint32_t s = c.templ.style;
  switch (c.columnType) {
    case column_type::check_box:
    case column_type::radio_button: return 1;
    case column_type::button: {
      // BS_LEFT 0x100, BS_RIGHT 0x200: centre unless only one of them is set.
      const bool left = (s & 0x100u) != 0;
      const bool right = (s & 0x200u) != 0;
      return left && !right ? 0 : right && !left ? 2 : 1;
    }
    default:
      if (!is_edit_kind(c.columnType)) return 0;
      // Right is tested before centre, so it wins when a style carries both.
      if ((s & services::style::kEditRight) != 0) return 2;
      if ((s & services::style::kEditCenter) != 0) return 1;
      return 0;
  }
}

// Returns 1 for upper case, 2 for lower case and 0 for text left as it is. Upper case wins if both
// styles are set, and types other than string always give 0.
int GridColumnCase(const GridRecord& g, int column) {
  const GridColumnRecord& c = g.columns[column];
  if (c.columnType != column_type::string) return 0;
  if ((c.templ.style & services::style::kEditUpperCase) != 0) return 1;
  if ((c.templ.style & services::style::kEditLowerCase) != 0) return 2;
  return 0;
}

// Takes a number together with its text and the format that text was written in. The column arrays
// are written even when the editor is on the cell, so the two copies agree after a put. The column
// and row must exist, as nothing here checks them.
void GridCellStore(GridRecord& g, int column, int row, double value, std::string_view text,
                   std::string_view format) {
  grid_view().selection_clear(g);
  GridColumnRecord& c = g.columns[column];
  const int type = c.columnType;
  const bool non_blank = !is_blank_text(text);
  double v = value;
  // Departure: a zero put with its sign bit set keeps it. Its text shows an unsigned zero, and
  // read as the value it would become +0: a stored -0 would change through a dialog ended
  // without an edit.
  if (is_numeric(type) && v == 0.0 && !std::signbit(v)) {
    int parsed = 0;
    services::CStringToDoubleChecked(v, parsed, text);
    if (parsed == 0) v = 0.0;
  }
  if (g.editor_on(column, row)) {
    g.editor.text = std::string(text);
    // The editor takes no more than the column keeps.
    if (type == column_type::string) g.editor.text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(0, c.textLimit))));
    g.editor.modified = false;
    // The text and number of the put are kept beside the live ones so that GridCellValue can tell
    // typed text from put text. A put of 2.345 shown as "2.35" must read back as 2.345 while
    // nobody has edited it.
    g.editor.putText = g.editor.text;
    if (is_numeric(type)) {
      g.editor.value = v;
      g.editor.putValue = v;
      g.editor.valueSet = non_blank ? 1 : 0;
    }
    grid_view().editor_changed(g);
  }
  // The format belongs to the whole column, so a put in one cell changes how the other cells of
  // that column are written. That is why the repaint covers more than this cell, and only for the
  // types that use the format. Formats differing only in letter case count as equal and leave the
  // stored one alone.
  if (c.templ.displayFormat.empty() || !equal_no_case(c.templ.displayFormat, format)) {
    c.templ.displayFormat = std::string(format);
    if (type == column_type::real || type == column_type::double_value) grid_view().repaint_cells(g);
  }
  switch (type) {
    case column_type::string:
      // Text beyond the column's limit is cut: with a limit of 5, "abcdefg" is kept as "abcde".
      // The max with 0 matters because a negative limit cast to size_t would become huge and cut
      // nothing.
      c.texts[row] = std::string(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(0, c.textLimit)))));
      break;
    case column_type::integer: c.ints[row] = services::saturated_int(v); break;
    case column_type::real: c.reals[row] = services::saturated_float(v); break;
    case column_type::double_value: c.doubles[row] = v; break;
    // For these types the text is only the label. The state lives elsewhere, in ints for a check
    // box and in radioRow for a radio button, and is not touched here.
    case column_type::button:
    case column_type::check_box:
    case column_type::radio_button: c.texts[row] = std::string(text); break;
    default: break;
  }
  if (is_numeric(type)) {
    std::uint8_t& f = c.cellFlags[row];
    // The three value flags are dropped and built again from this text, while other bits such as
    // the lock survive. An empty text leaves all three off, so the cell reads as undefined. A
    // blank but not empty text sets has_value without value_set.
    f = static_cast<std::uint8_t>(f & ~(cell_flag::has_value | cell_flag::value_set | cell_flag::put));
    if (!text.empty()) f |= cell_flag::has_value;
    if (non_blank) f |= cell_flag::value_set;
    if (type == column_type::double_value && non_blank) {
      c.putDoubles[row] = v;
      f |= cell_flag::put;
    }
  }
  changed(g);
  grid_view().invalidate_cell(g, column, row);
}

// The editor's text comes first, as it may differ from what the column holds. A numeric cell
// without has_value gives an empty string, which keeps an empty cell distinct from one holding 0.
std::string GridCellText(const GridRecord& g, int column, int row) {
  if (g.editor_on(column, row)) return g.editor.text;
  const GridColumnRecord& c = g.columns[column];
  const bool has_value = (c.cellFlags[row] & cell_flag::has_value) != 0;
  switch (c.columnType) {
    case column_type::string:
    case column_type::button:
    case column_type::check_box:
    case column_type::radio_button: return c.texts[row];
    case column_type::integer: return has_value ? integer_text(c.ints[row]) : std::string();
    case column_type::real: return has_value ? real_text(c.reals[row], c.templ.displayFormat) : std::string();
    case column_type::double_value:
      return has_value ? double_text(c.doubles[row], c.templ.displayFormat) : std::string();
    default: return std::string();
  }
}

// Starts from 0 and undefined, and clears undefined only where a number is found, so blank text,
// empty numeric cells and types without a number all leave by the early returns with that result.
void GridCellValue(const GridRecord& g, int column, int row, double& value, bool& undefined) {
  const GridColumnRecord& c = g.columns[column];
  value = 0.0;
  undefined = true;
  if (c.columnType == column_type::string) {
    // Only the first 255 characters of the editor's text are looked at, while stored text is used
    // whole. Both are views into the grid record, so no copy is made.
    std::string_view text = g.editor_on(column, row) ? std::string_view(g.editor.text).substr(0, 255)
                                                     : std::string_view(c.texts[row]);
    if (is_blank_text(text)) return;
    services::CStringToDoubleQuiet(value, text);
    // Text that is not blank counts as defined whether or not it spells a number.
    undefined = false;
    return;
  }
  if (!is_numeric(c.columnType)) return;
  if (g.editor_on(column, row)) {
    if (is_blank_text(g.editor.text)) return;
    // The number put, for a text that writes it as the put did, in any spelling
    // (CellEditor::text_typed).
    if (g.editor.text_typed()) services::CStringToDoubleQuiet(value, g.editor.text);
    else value = g.editor.untyped_value();
    undefined = false;
    return;
  }
  // The arrays hold 0 for an empty cell too, so this flag is the only sign that the number means
  // anything.
  if ((c.cellFlags[row] & cell_flag::has_value) == 0) return;
  undefined = false;
  value = c.columnType == column_type::integer ? c.ints[row]
          : c.columnType == column_type::real  ? static_cast<double>(c.reals[row])
                                               : c.doubles[row];
}

// Empties one cell in the editor and in the column, leaving its lock and colours alone. A menu
// cell is reset only when menuMode is 2; with other values it keeps its choice.
void GridCellClear(GridRecord& g, int column, int row, int menuMode) {
  grid_view().selection_clear(g);
  GridColumnRecord& c = g.columns[column];
  if (g.editor_on(column, row)) {
    CellEditor& e = g.editor;
    switch (c.columnType) {
      case column_type::string: e.text.clear(); e.modified = false; break;
      case column_type::button:
      case column_type::radio_button: e.text.clear(); break;
      case column_type::check_box: e.check = 0; break;
      case column_type::menu:
        // Index 0 is the first option; an empty list has none to choose, hence -1.
        if (menuMode == 2) e.selection = e.items.empty() ? -1 : 0;
        break;
      default:
        e.text.clear();
        e.putText.clear();
        e.modified = false;
        e.value = 0.0;
        e.valueSet = 0;
        break;
    }
    grid_view().editor_changed(g);
  }
  // The stored copy is cleared as well, even with the editor on the cell, because the readers
  // return to these arrays once the editor is elsewhere.
  switch (c.columnType) {
    case column_type::integer:
    case column_type::check_box: c.ints[row] = 0; break;
    case column_type::real: c.reals[row] = 0.0f; break;
    case column_type::double_value: c.doubles[row] = 0.0; break;
    case column_type::menu:
      if (menuMode == 2) c.ints[row] = 0;
      break;
    default: break;
  }
  if (c.columnType == column_type::string || c.columnType == column_type::button ||
      c.columnType == column_type::check_box)
    c.texts[row].clear();
  // Without this a cleared numeric cell would read as a defined 0 and show a number instead of
  // nothing.
  if (is_numeric(c.columnType))
    c.cellFlags[row] = static_cast<std::uint8_t>(c.cellFlags[row] & ~(cell_flag::has_value | cell_flag::value_set | cell_flag::put));
  grid_view().invalidate_cell(g, column, row);
}

// Outside the editor only types that keep texts have a length. A numeric cell gives 0 there even
// when GridCellText would write digits for it.
int GridCellTextLength(const GridRecord& g, int column, int row) {
  if (g.editor_on(column, row)) return static_cast<int>(g.editor.text.size());
  const GridColumnRecord& c = g.columns[column];
  return has_texts(c.columnType) ? static_cast<int>(c.texts[row].size()) : 0;
}

// With the editor on the cell the state goes into the editor alone and the column's array keeps
// its old value. GridCheckGet makes the same choice of source, so the two must be changed
// together.
void GridCheckSet(GridRecord& g, int column, int row, int state) {
  grid_view().selection_clear(g);
  if (g.editor_on(column, row)) {
    g.editor.check = state;
    grid_view().editor_changed(g);
  } else {
    g.columns[column].ints[row] = state;
  }
  changed(g);
  grid_view().invalidate_cell(g, column, row);
}

int GridCheckGet(const GridRecord& g, int column, int row) {
  return g.editor_on(column, row) ? g.editor.check : g.columns[column].ints[row];
}

void GridOptionSet(GridRecord& g, int column, int row, int option) {
  grid_view().selection_clear(g);
  // Options count from 1 for callers but are kept as list indexes: option 3 is kept as 2, and
  // option 0 becomes -1, no selection. GridOptionGet adds the 1 back.
  const int index = option - 1;
  if (g.editor_on(column, row)) {
    g.editor.selection = index;
    grid_view().editor_changed(g);
  } else {
    g.columns[column].ints[row] = index;
  }
  changed(g);
  grid_view().invalidate_cell(g, column, row);
}

int GridOptionGet(const GridRecord& g, int column, int row) {
  return (g.editor_on(column, row) ? g.editor.selection : g.columns[column].ints[row]) + 1;
}

std::string GridOptionText(const GridRecord& g, int column, int option) {
  const std::vector<std::string>& items = g.columns[column].templ.items;
  if (option < 1 || option > static_cast<int>(items.size())) return std::string();
  return items[static_cast<std::size_t>(option - 1)];
}

// Selects the first option equal to the text, ignoring letter case, and returns 0. Without a match
// the cell still changes: option 1 is selected and 1055 is returned.
int GridOptionMatch(GridRecord& g, int column, int row, std::string_view text) {
  const std::vector<std::string>& items = g.columns[column].templ.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (equal_no_case(items[i], text)) {
      GridOptionSet(g, column, row, static_cast<int>(i) + 1);
      return 0;
    }
  }
  GridOptionSet(g, column, row, 1);
  return 1055;
}

// The editor has its own copy of the list, so both are emptied when it is open in this column,
// whatever its row. The indexes stored in the column's cells are not reset.
void GridOptionListReset(GridRecord& g, int column) {
  g.columns[column].templ.items.clear();
  if (g.editor.open && g.currentColumn == column) {
    g.editor.items.clear();
    g.editor.selection = -1;
  }
}

void GridOptionListAdd(GridRecord& g, int column, std::string_view text) {
  g.columns[column].templ.items.emplace_back(text);
  // Appending to both lists keeps their indexes in step; otherwise an index from the editor would
  // name a different option in the column.
  if (g.editor.open && g.currentColumn == column) g.editor.items.emplace_back(text);
}

// Appends a byte image of the cell contents to out, without clearing it first. It goes through the
// public readers, so unsaved content in the editor is included. Numbers are written as raw memory,
// so byte order and sizes are those of the running program.
void GridCellsReadBack(const GridRecord& g, std::string& out) {
  const auto append = [&out](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
  append(g.rowCount);
  append(g.columnCount);
  // The loops stay within the records and rows that have storage, while the counts written above
  // are the unclamped ones.
  const int columns = std::min(g.columnCount, static_cast<int>(g.columns.size()));
  const int rows = std::min(g.rowCount, g.rowCapacity);
  for (int column = 0; column < columns; ++column) {
    const int type = g.columns[column].columnType;
    for (int row = 0; row < rows; ++row) {
      switch (type) {
        case column_type::integer:
        case column_type::real:
        case column_type::double_value: {
          double value = 0.0;
          bool undefined = true;
          GridCellValue(g, column, row, value, undefined);
          // The mark tells an undefined cell, a lone 'u', from a defined 0, which is 'v' followed
          // by the bytes of the number.
          out += undefined ? 'u' : 'v';
          if (!undefined) append(value);
          break;
        }
        case column_type::string:
        case column_type::button: {
          const std::string text = GridCellText(g, column, row);
          // The length in front keeps neighbouring texts apart: "ab" then "c" would otherwise give
          // the same bytes as "a" then "bc".
          append(text.size());
          out += text;
          break;
        }
        case column_type::check_box: append(GridCheckGet(g, column, row)); break;
        // One character per row: with radioRow 2 in a column of four rows this writes 0010.
        case column_type::radio_button: out += GridRadioGet(g, column) == row + 1 ? '1' : '0'; break;
        case column_type::menu: append(GridOptionGet(g, column, row)); break;
        default: break;
      }
    }
  }
}

// A radioRow of -1 means no choice and comes out as 0.
int GridRadioGet(const GridRecord& g, int column) { return g.columns[column].radioRow + 1; }

// One radioRow per column is what keeps the choice exclusive: setting it deselects the old row
// without touching any cell. This does not clear the selection or mark the grid as changed;
// GridRadioSet adds both.
void GridRadioRowSet(GridRecord& g, int column, int row) {
  GridColumnRecord& c = g.columns[column];
  const int old = c.radioRow;
  c.radioRow = row;
  // Both the row losing the choice and the row gaining it need a redraw, and the editor may be on
  // either. If they are the same row, both passes set the check to 1.
  for (const int r : {old, row}) {
    if (g.editor_on(column, r)) {
      g.editor.check = r == row ? 1 : 0;
      grid_view().editor_changed(g);
    }
    grid_view().invalidate_cell(g, column, r);
  }
}

void GridRadioSet(GridRecord& g, int column, int row) {
  grid_view().selection_clear(g);
  GridRadioRowSet(g, column, row);
  changed(g);
}

// State 1 unlocks and any other value locks; GridCellLockGet answers 1 or 2 to match. An editor on
// the cell is switched at once so that it does not stay writable over a locked cell.
void GridCellLockSet(GridRecord& g, int column, int row, int state) {
  std::uint8_t& f = g.columns[column].cellFlags[row];
  if (state == 1) f = static_cast<std::uint8_t>(f & ~cell_flag::locked);
  else f |= cell_flag::locked;
  if (g.editor_on(column, row)) CellEditorReadOnlySet(g, state != 1);
  grid_view().invalidate_cell(g, column, row);
}

int GridCellLockGet(const GridRecord& g, int column, int row) {
  return (g.columns[column].cellFlags[row] & cell_flag::locked) != 0 ? 2 : 1;
}

// Moves only the lock bit, so the value flags of the target row stay true to its own content.
// Neither the view nor an open editor is told.
void GridCellLockCopy(GridRecord& g, int column, int fromRow, int toRow) {
  GridColumnRecord& c = g.columns[column];
  c.cellFlags[toRow] = static_cast<std::uint8_t>((c.cellFlags[toRow] & ~cell_flag::locked) |
                                                 (c.cellFlags[fromRow] & cell_flag::locked));
}

// For each colour, -1 removes the cell's own colour and -2 leaves it as it is. A column type
// without colours returns 0 and stores nothing.
int GridCellColourSet(GridRecord& g, int column, int row, int text, int background) {
  if (!colour_valid(g, column, row)) return 1017;
  GridColumnRecord& c = g.columns[column];
  if (!has_colours(c.columnType)) return 0;
  // Per-cell colours are made on first use, for all rows up to the capacity. Each entry starts
  // from the column's colours because GridCellColours stops looking at the column once this array
  // exists; without the seed, colouring one cell would strip the column colour from the others.
  if (c.cellColours.empty()) {
    CellColour own;
    if (c.templ.textColour != -1) {
      own.flags |= 1;
      own.text = c.templ.textColour;
    }
    if (c.templ.backgroundColour != -1) {
      own.flags |= 2;
      own.background = c.templ.backgroundColour;
    }
    c.cellColours.assign(static_cast<std::size_t>(g.rowCapacity), own);
  }
  CellColour& e = c.cellColours[static_cast<std::size_t>(row)];
  // Flag bit 1 marks an own text colour and bit 2 an own background. Clearing the bit is enough,
  // since the stored colour is not read without it.
  if (text == -1) e.flags &= static_cast<std::uint8_t>(~1u);
  else if (text != -2) {
    e.flags |= 1;
    // Keeps the low 24 bits, so 0x1FF0000 is stored as 0xFF0000. The value -1 needs its own branch
    // above, as the mask would turn it into 0xFFFFFF.
    e.text = text & 0xFFFFFF;
  }
  if (background == -1) e.flags &= static_cast<std::uint8_t>(~2u);
  else if (background != -2) {
    e.flags |= 2;
    e.background = background & 0xFFFFFF;
  }
  if (g.editor_on(column, row)) {
    if (text != -2) g.editor.textColour = text;
    if (background != -2) g.editor.backgroundColour = background;
    grid_view().editor_changed(g);
  }
  grid_view().invalidate_cell(g, column, row);
  return 0;
}

// With per-cell colours present, a cell lacking a flag gives -1 for that colour and does not fall
// back. Only without them does the column's colour apply, and then the grid's field colour where
// the column has -1.
void GridCellColours(const GridRecord& g, int column, int row, int& text, int& background) {
  const GridColumnRecord& c = g.columns[column];
  text = background = -1;
  if (!has_colours(c.columnType)) return;
  if (!c.cellColours.empty()) {
    const CellColour& e = c.cellColours[static_cast<std::size_t>(row)];
    if ((e.flags & 1) != 0) text = e.text;
    if ((e.flags & 2) != 0) background = e.background;
    return;
  }
  text = c.templ.textColour != -1 ? c.templ.textColour : g.fieldTextColour;
  background = c.templ.backgroundColour != -1 ? c.templ.backgroundColour : g.fieldBackgroundColour;
}

int GridColumnColourSet(GridRecord& g, int column, int text, int background) {
  if (column < 0 || column >= g.columnCount) return 1017;
  GridColumnRecord& c = g.columns[column];
  if (!has_colours(c.columnType)) return 0;
  // The per-cell colours must go, because while the array is not empty the column colours set
  // below would be ignored. This discards colours set on single cells even when both arguments are
  // -2.
  c.cellColours.clear();
  c.cellColours.shrink_to_fit();
  if (text != -2) c.templ.textColour = text;
  if (background != -2) c.templ.backgroundColour = background;
  if (g.editor.open && g.currentColumn == column) {
    if (text != -2) g.editor.textColour = text;
    if (background != -2) g.editor.backgroundColour = background;
    grid_view().editor_changed(g);
  }
  grid_view().repaint_cells(g);
  return 0;
}

void GridLineColourSet(GridRecord& g, int colour) {
  g.lineColour = colour;
  grid_view().repaint_cells(g);
}

void GridRowLabelSet(GridRecord& g, int row, std::string_view text) {
  if (row < 0 || row >= static_cast<int>(g.rowLabels.size())) return;
  g.rowLabels[static_cast<std::size_t>(row)] = std::string(text);
  grid_view().row_label_changed(g, row);
}

std::string GridRowLabelGet(const GridRecord& g, int row) {
  if (row < 0 || row >= static_cast<int>(g.rowLabels.size())) return std::string();
  return g.rowLabels[static_cast<std::size_t>(row)];
}

void GridColumnLabelSet(GridRecord& g, int column, std::string_view text) {
  if (!g.has_header() || column < 0 || column >= static_cast<int>(g.columnLabels.size())) return;
  g.columnLabels[static_cast<std::size_t>(column)] = std::string(text);
  grid_view().repaint_cells(g);
}

std::string GridColumnLabelGet(const GridRecord& g, int column) {
  if (column < 0 || column >= static_cast<int>(g.columnLabels.size())) return std::string();
  return g.columnLabels[static_cast<std::size_t>(column)];
}

// The width is given as 0 when row labels are off, whatever width is stored.
void GridLabelInfo(const GridRecord& g, int& hasHeader, int& rowLabelWidth) {
  hasHeader = g.has_header() ? 1 : 0;
  rowLabelWidth = g.has_row_labels() ? g.rowLabelWidth : 0;
}

void GridRowCountSet(GridRecord& g, int rows) { grid_view().rows_set(g, rows); }

int GridCurrentCellSet(GridRecord& g, int column, int row, int caret) {
  return grid_view().current_cell_set(g, column, row, caret);
}

// Passing 0 keeps the option lists of menu columns and puts their cells back to the first option.
void GridCellsClearAll(GridRecord& g) { GridClearCells(g, 0); }

void GridSelectionClear(GridRecord& g) { grid_view().selection_clear(g); }

int GridColumnFlagsSet(GridRecord& g, int column, int flags) {
  if (column < 0 || column >= g.columnCount) return 1017;
  g.columns[column].columnFlags = flags;
  return 0;
}

// An editor open in this column has its own copy of the limits, which must follow. Numbers already
// stored are not tested again, and a maximum below the minimum turns the range off
// (GridValueInRange).
int GridColumnRangeSet(GridRecord& g, int column, double minimum, double maximum) {
  if (column < 0 || column >= g.columnCount) return 1017;
  g.columns[column].templ.minimum = minimum;
  g.columns[column].templ.maximum = maximum;
  if (g.editor.open && g.currentColumn == column) {
    g.editor.minimum = minimum;
    g.editor.maximum = maximum;
  }
  return 0;
}

int GridColumnStepSet(GridRecord& g, int column, double smallStep, double largeStep) {
  if (column < 0 || column >= g.columnCount) return 1017;
  ColumnTemplate& t = g.columns[column].templ;
  // Steps make sense only for a numeric column with spin turned on; anything else is refused
  // before a value is written.
  if (!t.spin || !is_numeric(g.columns[column].columnType)) return 1017;
  t.smallStep = smallStep;
  t.largeStep = largeStep;
  if (g.editor.open && g.currentColumn == column) {
    g.editor.smallStep = smallStep;
    g.editor.largeStep = largeStep;
  }
  return 0;
}

int GridSelectionSet(GridRecord& g, int left, int top, int right, int bottom) {
  const auto column_ok = [&](int c) { return c >= 0 && c < g.columnCount; };
  const auto row_ok = [&](int r) { return r >= 0 && r < g.rowCount; };
  // All four bounds are tested before the view is called, so a refused request leaves the present
  // selection alone.
  if (!column_ok(left) || !column_ok(right) || !row_ok(top) || !row_ok(bottom)) return 1017;
  // The corners may come in any order: left 3, top 5, right 1, bottom 2 selects columns 1 to 3 and
  // rows 2 to 5.
  grid_view().selection_set(g, std::min(left, right), std::min(top, bottom), std::max(left, right),
                            std::max(top, bottom));
  return 0;
}

// Clears the contents of the whole grid but keeps locks, colours, row and column labels and radio
// choices. A nonzero resetMenus also empties the option lists of menu columns, in the editor and
// in the columns.
void GridClearCells(GridRecord& g, int resetMenus) {
  grid_view().selection_clear(g);
  if (g.editor.open) {
    CellEditor& e = g.editor;
    switch (e.type) {
      case column_type::check_box: e.check = 0; break;
      case column_type::menu:
        if (resetMenus != 0) {
          e.items.clear();
          e.selection = -1;
        } else {
          e.selection = e.items.empty() ? -1 : 0;
        }
        break;
      case column_type::radio_button: break;
      default:
        e.text.clear();
        e.putText.clear();
        e.modified = false;
        e.value = 0.0;
        e.valueSet = 0;
        break;
    }
    grid_view().editor_changed(g);
  }
  for (GridColumnRecord& c : g.columns) {
    if (resetMenus != 0 && c.columnType == column_type::menu) c.templ.items.clear();
    // The arrays are filled whatever the column's type, with no need to know which one it uses.
    // For a menu, 0 is the index of its first option.
    std::fill(c.ints.begin(), c.ints.end(), 0);
    std::fill(c.reals.begin(), c.reals.end(), 0.0f);
    std::fill(c.doubles.begin(), c.doubles.end(), 0.0);
    // Swapping with a temporary gives up the string's storage, where clear() could keep it. Radio
    // button texts are labels and stay.
    if (c.columnType != column_type::radio_button)
      for (std::string& t : c.texts) std::string().swap(t);
    if (is_numeric(c.columnType))
      for (std::uint8_t& f : c.cellFlags) f = static_cast<std::uint8_t>(f & ~(cell_flag::has_value | cell_flag::value_set | cell_flag::put));
  }
  grid_view().invalidate_all(g);
}

// Returns 1 only if the grid is writable, something is selected and no cell within the selection,
// edges included, is locked. One locked cell is enough to refuse the whole block.
int GridSelectionEditable(const GridRecord& g) {
  if (g.read_only() || !g.has_selection()) return 0;
  for (int c = g.selectionLeftColumn; c <= g.selectionRightColumn; ++c)
    for (int r = g.selectionTopRow; r <= g.selectionBottomRow; ++r)
      if ((g.columns[c].cellFlags[r] & cell_flag::locked) != 0) return 0;
  return 1;
}

}  // namespace grid
