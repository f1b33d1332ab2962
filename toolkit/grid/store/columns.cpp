// Column definitions from the column-definition dialog, building and rebuilding the columns,
// row labels and the rows moved by insertion and deletion.

#include <algorithm>
#include <new>
#include <stdexcept>

#include "dialogs/extension_parse.h"
#include "grid/api.h"
#include "grid/store.h"
#include "text_forms.h"

namespace grid {
namespace {

using services::ControlClass;
namespace rstyle = services::style;

// Covers the edit and spin forms together, so the read-only style is honoured for both when a
// definition is read.
bool numeric_class(ControlClass c) {
  return c == ControlClass::IntegerEdit || c == ControlClass::IntegerSpin || c == ControlClass::RealEdit ||
         c == ControlClass::RealSpin || c == ControlClass::DoubleEdit || c == ControlClass::DoubleSpin;
}

bool spin_class(ControlClass c) {
  return c == ControlClass::IntegerSpin || c == ControlClass::RealSpin || c == ControlClass::DoubleSpin;
}

// The grid editor window's bookmark kept in step with the rows (count 0: dropped).
void bookmark_follow(const GridRecord& g, int row, int count) {
  // The hook is optional: with none set in the resolver, row changes go ahead and nothing is told.
  if (const auto follow = grid_resolver().bookmark_follow; follow != nullptr) follow(g, row, count);
}

// One column's storage for the grid's capacity; throws std::bad_alloc when it cannot be had.
void column_storage(GridColumnRecord& c, int capacity) {
  const auto n = static_cast<std::size_t>(capacity);
  // Only the arrays a column type uses get a size; the others stay empty, and the move and empty
  // helpers below rely on that to tell which arrays to touch.
  if (has_texts(c.columnType)) c.texts.assign(n, std::string());
  if (c.columnType == column_type::integer || c.columnType == column_type::check_box ||
      c.columnType == column_type::menu)
    c.ints.assign(n, 0);
  if (c.columnType == column_type::real) c.reals.assign(n, 0.0f);
  if (c.columnType == column_type::double_value) {
    c.doubles.assign(n, 0.0);
    c.putDoubles.assign(n, 0.0);
  }
  // Only edit kinds start out locked; a read-only template of another kind has no effect on the
  // flags.
  const bool locked = c.templ.readOnly && is_edit_kind(c.columnType);
  // Flags are sized for every type, even one without values, so they can be indexed without the
  // emptiness test the value arrays need.
  c.cellFlags.assign(n, locked ? cell_flag::locked : std::uint8_t{0});
}

// A cell moved from row `from` to row `to` of a column, without range tests or reports.
void cell_move(GridRecord& g, GridColumnRecord& c, int from, int to) {
  const auto f = static_cast<std::size_t>(from);
  const auto t = static_cast<std::size_t>(to);
  if (has_texts(c.columnType)) c.texts[t] = c.texts[f];
  // An empty array means the column's type has no values of this sort, so the size test stands in
  // for a type test and keeps the index valid.
  if (!c.ints.empty()) c.ints[t] = c.ints[f];
  if (!c.reals.empty()) c.reals[t] = c.reals[f];
  if (!c.doubles.empty()) c.doubles[t] = c.doubles[f];
  if (!c.putDoubles.empty()) c.putDoubles[t] = c.putDoubles[f];
  constexpr std::uint8_t kValueBits = cell_flag::has_value | cell_flag::value_set | cell_flag::put;
  // Outside numeric columns the target keeps its own value bits and takes just the lock from the
  // source, so a locked cell stays locked at its new row.
  std::uint8_t flags = static_cast<std::uint8_t>((c.cellFlags[t] & kValueBits) | (c.cellFlags[f] & cell_flag::locked));
  if (is_numeric(c.columnType)) {
    // An undefined source clears the target; a defined one brings its value bits along.
    flags = static_cast<std::uint8_t>((c.cellFlags[f] & (kValueBits | cell_flag::locked)));
  }
  c.cellFlags[t] = flags;
  // Cell colours are not allocated with the rest of the column's storage, so they may be absent
  // even for an edit kind.
  if (!c.cellColours.empty() && (is_edit_kind(c.columnType))) c.cellColours[t] = c.cellColours[f];
  (void)g;
}

// A cell emptied as a new or freed row: menus the first option, others cleared.
void cell_empty(GridColumnRecord& c, int row) {
  const auto r = static_cast<std::size_t>(row);
  if (c.columnType == column_type::string || c.columnType == column_type::button ||
      c.columnType == column_type::check_box)
    c.texts[r].clear();
  if (!c.ints.empty()) c.ints[r] = 0;
  if (!c.reals.empty()) c.reals[r] = 0.0f;
  if (!c.doubles.empty()) c.doubles[r] = 0.0;
  // Clearing the value bits is what makes a number undefined, since the stored 0 alone would read
  // as a value. The lock bit is left as it was; a caller that wants an unlocked cell clears it
  // itself.
  if (is_numeric(c.columnType))
    c.cellFlags[r] = static_cast<std::uint8_t>(c.cellFlags[r] & ~(cell_flag::has_value | cell_flag::value_set | cell_flag::put));
}

}  // namespace

// Edit and spin controls of one number type share a column type; the difference survives only in
// the template's spin field. Controls with no matching type give none, which the build accepts as
// a column without values.
int column_type_of(const ColumnTemplate& t) {
  switch (t.controlClass) {
    case ControlClass::Edit: return column_type::string;
    case ControlClass::IntegerEdit:
    case ControlClass::IntegerSpin: return column_type::integer;
    case ControlClass::RealEdit:
    case ControlClass::RealSpin: return column_type::real;
    case ControlClass::DoubleEdit:
    case ControlClass::DoubleSpin: return column_type::double_value;
    case ControlClass::ComboBox: return column_type::menu;
    case ControlClass::Button:
      // The mask leaves just the button kind, so other style bits set on the control cannot spoil
      // the match.
      switch (t.style & rstyle::kButtonTypeMask) {
        case rstyle::kPushButton: return column_type::button;
        // The dialog layer makes plain check boxes and radio buttons automatic.
        case rstyle::kCheckBox:
        case rstyle::kAutoCheckBox: return column_type::check_box;
        case rstyle::kRadioButton:
        case rstyle::kAutoRadioButton: return column_type::radio_button;
        default: return column_type::none;
      }
    default: return column_type::none;
  }
}

// Works in two passes: one template per control in dialog order, then the extension lines laid
// over them by control id. False means the dialog was not found; a dialog without an extension
// block still succeeds with the templates' defaults.
bool column_definitions_read(int dialogId, int pixelsPer4Units, std::vector<ColumnTemplate>& out) {
  out.clear();
  const services::DialogTemplate* d = services::find_dialog_template(dialogId);
  if (d == nullptr) return false;
  for (const services::DialogControl& control : d->controls) {
    ColumnTemplate t;
    t.controlClass = control.control_class;
    t.style = control.style;
    t.title = control.text;
    // Multiplies before dividing, so the fraction is dropped once at the end: 7 pixels per 4 units
    // and a width of 30 give 210 / 4 = 52.
    t.widthPixels = pixelsPer4Units * control.width / 4;
    t.spin = spin_class(control.control_class);
    t.readOnly = (control.style & rstyle::kEditReadOnly) != 0 &&
                 (control.control_class == ControlClass::Edit || numeric_class(control.control_class));
    // Pushed for every control, even unusable ones, because the second pass uses one index for
    // both controls and templates.
    out.push_back(std::move(t));
  }
  const services::ExtensionBlock* block = services::find_extension_block(dialogId);
  if (block == nullptr) return true;
  const dialogs::ParsedExtension parsed = dialogs::extension_parse(block->text);
  for (const dialogs::ExtensionLine& line : parsed.lines) {
    for (std::size_t i = 0; i < d->controls.size(); ++i) {
      if (d->controls[i].id != line.field) continue;
      ColumnTemplate& t = out[i];
      switch (line.section) {
        case dialogs::section::ranges:
          // A range counts only when both bounds are there; a lone bound leaves the template's
          // limits unchanged.
          if (line.reals.size() >= 2) {
            t.minimum = line.reals[0];
            t.maximum = line.reals[1];
          }
          break;
        case dialogs::section::menus:
          t.items = line.items;
          // The second number is an option counted from 1 and is stored from 0, so 3 becomes 2.
          // Without it the selection is 0.
          t.selection = line.numbers.size() > 1 ? line.numbers[1] - 1 : 0;
          break;
        case dialogs::section::formats:
          if (!line.text.empty()) t.displayFormat = line.text;
          break;
        case dialogs::section::lengths:
          // A negative length is held at 0, which the build treats as no limit given.
          if (!line.numbers.empty()) t.textLimit = std::max(0, line.numbers[0]);
          break;
        default: break;
      }
      // Leaves the control loop, so a line applies to the first control with its id. A line whose
      // id matches no control is ignored.
      break;
    }
  }
  return true;
}

bool GridColumnsBuild(GridRecord& g, const std::vector<ColumnTemplate>& definitions,
                      const std::vector<int>* ordinals, const std::vector<int>* widths, int pixelsPer4Units) {
  // Cleared before any test, so every false return leaves the grid without columns or column
  // labels.
  g.columns.clear();
  g.columnLabels.clear();
  if (definitions.empty() || g.columnCount < 1) return false;
  try {
    // Built in locals and moved into the grid at the end, so a failure halfway never leaves some
    // columns with storage and others without.
    std::vector<GridColumnRecord> columns(static_cast<std::size_t>(g.columnCount));
    std::vector<std::string> labels;
    // One more label than columns: slot 0 is for the row-label column and column j uses slot j +
    // 1. Without a header the vector stays empty, which the loop tests.
    if (g.has_header()) labels.assign(static_cast<std::size_t>(g.columnCount) + 1, std::string());
    // A first width of -1 turns the whole list off, and the definitions' own widths are used.
    const bool given_widths = widths != nullptr && !widths->empty() && widths->front() != -1;
    for (int j = 0; j < g.columnCount; ++j) {
      int index = j;
      // Ordinals count definitions from 1, and 0 or less is taken as 1. With {3, 1}, column 0 uses
      // definition 2 and column 1 definition 0; column 2, past the list, uses definition 2 by its
      // own position.
      if (ordinals != nullptr && j < static_cast<int>(ordinals->size())) index = std::max(1, (*ordinals)[j]) - 1;
      if (index >= static_cast<int>(definitions.size())) return false;
      GridColumnRecord& c = columns[static_cast<std::size_t>(j)];
      const ColumnTemplate& d = definitions[static_cast<std::size_t>(index)];
      c.templ = d;
      c.templ.textColour = -1;
      c.templ.backgroundColour = -1;
      c.columnType = column_type_of(d);
      // Only the column's copy loses its first item, so A, B, C is held as B, C while the
      // definition keeps all three.
      if (c.columnType == column_type::menu && !c.templ.items.empty()) c.templ.items.erase(c.templ.items.begin());
      c.width = given_widths && j < static_cast<int>(widths->size()) ? pixelsPer4Units * (*widths)[j] / 4
                                                                      : d.widthPixels;
      // A cell area width of 0 or less sets no cap.
      if (g.cellAreaWidth > 0) c.width = std::min(c.width, g.cellAreaWidth);
      c.columnFlags = column_flag::all;
      switch (c.columnType) {
        case column_type::string: c.textLimit = d.textLimit > 0 ? d.textLimit : 1024; break;
        case column_type::integer: c.textLimit = d.textLimit > 0 ? d.textLimit : 11; break;
        default: c.textLimit = 0; break;
      }
      // Has to follow the template and type assignments, since both decide which arrays are made
      // and whether cells start locked.
      column_storage(c, g.rowCapacity);
      if (!labels.empty()) labels[static_cast<std::size_t>(j) + 1] = d.title;
    }
    g.columns = std::move(columns);
    g.columnLabels = std::move(labels);
  } catch (const std::bad_alloc&) {
    g.columns.clear();
    g.columnLabels.clear();
    return false;
  } catch (const std::length_error&) {
    // A size beyond what a vector can hold, such as a negative capacity turned into a huge
    // unsigned one, throws this instead of bad_alloc; both end as the same plain failure.
    g.columns.clear();
    g.columnLabels.clear();
    return false;
  }
  return true;
}

int GridColumnsRebuild(GridRecord& g, int count, const std::vector<ColumnTemplate>& definitions,
                       const std::vector<int>& ordinals, const std::vector<int>* widths, int pixelsPer4Units) {
  // Selection and editor refer to cells of the old columns, so they are dealt with before the
  // positions and columns change.
  grid_view().selection_clear(g);
  CellEditorClose(g, false);
  g.currentColumn = 0;
  g.currentRow = 0;
  g.firstVisibleColumn = 0;
  g.firstVisibleRow = 0;
  // Set before the build, which takes the number of columns from the record and not from an
  // argument.
  g.columnCount = count;
  const bool built = GridColumnsBuild(g, definitions, &ordinals, widths, pixelsPer4Units);
  // Matches the emptied column vector, so loops up to columnCount index nothing after a failed
  // build.
  if (!built) g.columnCount = 0;
  if (built) bookmark_follow(g, 0, 0);
  CellEditorOpen(g);
  grid_view().invalidate_all(g);
  return built ? 0 : 1018;
}

void GridRowLabelsBuild(GridRecord& g, const std::vector<std::string>& labels) {
  // Sized for the capacity and not the rows in use, so rows added later already have a label slot.
  g.rowLabels.assign(static_cast<std::size_t>(g.rowCapacity), std::string());
  const bool numbered = (g.style & grid_style::numbered_rows) != 0;
  // Numbering wins over given texts. Rows past the end of the given labels keep an empty one.
  const bool from_text = !numbered && (g.style & grid_style::no_row_label_text) == 0;
  for (int r = 0; r < g.rowCapacity; ++r) {
    std::string& label = g.rowLabels[static_cast<std::size_t>(r)];
    if (numbered) label = integer_text(r + 1);
    else if (from_text && r < static_cast<int>(labels.size())) label = labels[static_cast<std::size_t>(r)];
  }
}

void GridRowsInsert(GridRecord& g, int row, int count, bool grow, bool labels) {
  // Raised before the shift so the loops reach the new rows. Once capacity is reached, or without
  // grow, the rows pushed past the end are lost.
  if (grow) g.rowCount = std::min(g.rowCount + count, g.rowCapacity);
  // Rows beyond those in use are not there to clear.
  count = std::min(count, g.rowCount - row);
  if (count < 1) return;
  // Comes before any cell moves, because afterwards the editor's row number would name a different
  // cell.
  CellEditorCommit(g);
  grid_view().selection_clear(g);
  GridUpdateBegin(g);
  for (GridColumnRecord& c : g.columns) {
    // A radio column stores one chosen row instead of a value per cell, so the choice is shifted
    // here and not by the cell moves.
    if (c.columnType == column_type::radio_button && c.radioRow >= row) c.radioRow += count;
    // Runs from the bottom up so no source is overwritten before it is copied. With 12 rows after
    // growth, row 3 and count 2, rows 9 to 3 go to 11 to 5, leaving 3 and 4 to be emptied.
    for (int t = g.rowCount - 1; t >= row + count; --t) cell_move(g, c, t - count, t);
    for (int t = row; t < row + count; ++t) {
      cell_empty(c, t);
      // Emptying keeps the lock left by the row that stood here, so it is removed separately;
      // inserted cells start unlocked even in a read-only column.
      c.cellFlags[static_cast<std::size_t>(t)] &= static_cast<std::uint8_t>(~cell_flag::locked);
    }
  }
  if (labels && !g.rowLabels.empty()) {
    for (int t = g.rowCount - 1; t >= row + count; --t)
      g.rowLabels[static_cast<std::size_t>(t)] = g.rowLabels[static_cast<std::size_t>(t - count)];
    for (int t = row; t < row + count; ++t) g.rowLabels[static_cast<std::size_t>(t)].clear();
  }
  g.unsavedChanges = g.changed = 1;
  bookmark_follow(g, row, count);
  // The open editor's cell may hold other contents after the shift, so it is loaded again.
  if (g.editor.open) CellEditorLoad(g);
  GridUpdateEnd(g);
}

// Closes the gap but does not change rowCount or clear the last count rows, which keep their old
// contents.
void GridRowsDelete(GridRecord& g, int row, int count, bool labels) {
  CellEditorCommit(g);
  grid_view().selection_clear(g);
  GridUpdateBegin(g);
  for (GridColumnRecord& c : g.columns) {
    // A choice below the deleted rows moves up with its row; one inside them lands on the first
    // row of the gap. Deleting 2 rows at 3 turns 7 into 5, and 4 into 3.
    if (c.columnType == column_type::radio_button && c.radioRow >= row) c.radioRow = std::max(row, c.radioRow - count);
    // Runs from the top down, the reverse of insertion, so each source is read before it is
    // overwritten. With 10 rows, row 3 and count 2, rows 5 to 9 go to 3 to 7.
    for (int t = row; t <= g.rowCount - count - 1; ++t) cell_move(g, c, t + count, t);
  }
  if (labels && !g.rowLabels.empty()) {
    for (int t = row; t <= g.rowCount - count - 1; ++t)
      g.rowLabels[static_cast<std::size_t>(t)] = g.rowLabels[static_cast<std::size_t>(t + count)];
  }
  g.unsavedChanges = g.changed = 1;
  bookmark_follow(g, row, -count);
  if (g.editor.open) CellEditorLoad(g);
  GridUpdateEnd(g);
}

// Empties from the given row to the last one in use, leaving rowCount and cell locks alone. A
// negative start means the whole grid, and a start past the end touches no cell.
void GridRowsEmpty(GridRecord& g, int from, bool labels) {
  GridUpdateBegin(g);
  for (GridColumnRecord& c : g.columns)
    for (int r = std::max(0, from); r < g.rowCount; ++r) cell_empty(c, r);
  if (labels && !g.rowLabels.empty())
    for (int r = std::max(0, from); r < g.rowCount; ++r) g.rowLabels[static_cast<std::size_t>(r)].clear();
  if (g.editor.open) CellEditorLoad(g);
  GridUpdateEnd(g);
}

}  // namespace grid
