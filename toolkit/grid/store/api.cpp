// The public grid routines: the common steps (dialog, grid, column, type, row) around one store
// operation each.

#include "grid/api.h"

#include <algorithm>
#include <array>
#include <vector>

#include "grid/store.h"
#include "services/errors.h"
#include "services/number_text.h"
#include "services/statuses.h"
#include "services/text_helpers.h"
#include "routine_grid.h"
#include "text_forms.h"
#include "state.h"

namespace grid {
namespace {

namespace status = services::status;

// Accepted column types as bits of the type number.
constexpr unsigned kTypes4To10 = 0x7F0u;
// Bits 4 to 7 of the same mask form, a narrower set for reads that must give a number.
constexpr unsigned kTypes4To7 = 0xF0u;
constexpr unsigned kCheckBoxType = 1u << column_type::check_box;
constexpr unsigned kMenuType = 1u << column_type::menu;
// Accepts whatever type cell_for can test, for routines on locks and colours that do not depend on
// the column's type.
constexpr unsigned kAnyType = ~0u;

// Steps 1 to 4 with a column (1-based) of the accepted types and, when row is given, a row.
GridRecord* cell_for(int grid, int column, std::optional<int> row, unsigned types, std::string_view routine) {
  // The order of the tests decides which status a call with several wrong arguments reports: grid,
  // column, type, then row. Each failure is reported here, so callers just return on null.
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return nullptr;
  // Tested against the vector's size as well as the count, because the column is indexed right
  // after.
  if (column < 1 || column > g->columnCount || column > static_cast<int>(g->columns.size())) {
    report(status::kCellOutOfRange, routine);
    return nullptr;
  }
  const int type = g->columns[static_cast<std::size_t>(column - 1)].columnType;
  // The range test has to come before the shift: shifting by a negative number or by 32 or more is
  // undefined for a 32-bit unsigned.
  if (type < 0 || type > 31 || (types & (1u << type)) == 0) {
    report(status::kGridColumnMismatch, routine);
    return nullptr;
  }
  // Routines that work on a whole column pass no row and skip this test.
  if (row && (*row < 1 || *row > g->rowCount)) {
    report(status::kCellOutOfRange, routine);
    return nullptr;
  }
  // The caller still holds 1-based numbers and must subtract 1 before it calls a store operation.
  return g;
}

std::string_view without_trailing_blanks(std::string_view s) { return services::trimmed(s); }

// The format a put uses: the given one (at most 50 characters) or the column's.
std::string put_format(const GridRecord& g, int column, std::optional<std::string_view> format) {
  // A blank format counts as none given, so a caller passing an empty or padded variable gets the
  // column's own format.
  if (!format || services::is_blank(*format)) return GridColumnFormat(g, column);
  return std::string(without_trailing_blanks(format->substr(0, 50)));
}

// A number's text, left-justified without trailing blanks.
template <typename Write>
std::string left_text(Write write) {
  // The writer fills this local area through a view, so the result is copied into its own string
  // before the area goes out of scope.
  std::array<char, 100> area{};
  const services::TextRef text(area.data(), area.size());
  write(text);
  services::IStringAlign(text, "L");
  return std::string(services::trimmed(std::string_view(area.data(), area.size())));
}

// Whether a put formats its number now: text-bearing columns and rows in view.
bool formats_now(const GridRecord& g, int column, int row) {
  const int type = g.columns[static_cast<std::size_t>(column)].columnType;
  if (!is_numeric(type)) return true;
  // The window includes both ends: first row 10 with 5 rows in view covers 10 to 14. A numeric
  // cell outside it gets a placeholder text from the caller, which spares the formatting when a
  // long column is filled.
  return row >= g.firstVisibleRow && row <= g.firstVisibleRow + g.rowsInView - 1;
}

// Departure: the documented cell puts refuse a number outside the column's range and leave the
// cell as it was, so that a cell went on showing an earlier text (another project's among them)
// in place of a stored value it cannot hold, and its read-back gave that text's number. Here the
// cell takes the value all the same and the range's status is still reported; the range still
// refuses what the user types or pastes.
int stored_even_out_of_range(GridRecord& g, int column, int row, double value, std::string_view text,
                             std::string_view format) {
  // Storing comes first and the range test only chooses the status returned, so a caller must not
  // take a non-zero result to mean an unchanged cell.
  GridCellStore(g, column, row, value, text, format);
  return GridValueInRange(g, column, value) == 0 ? status::kValueOutOfRange : 0;
}

// WGridPutCellDouble's steps 3 to 5 on 0-based numbers: 0 or 1009 (the value stored either way).
int put_double(GridRecord& g, int column, int row, double value, const std::string& format) {
  // The text here is "0.0" for numeric rows out of view, whatever the value; the number itself
  // goes to the store as a separate argument.
  const std::string text = formats_now(g, column, row)
                               ? left_text([&](services::TextRef t) { services::IDoubleToString(value, t, format); })
                               : std::string("0.0");
  return stored_even_out_of_range(g, column, row, value, text, format);
}

// Fills the caller's fixed-length variable entirely: "abc" into 5 characters gives "abc" and two
// blanks, and a longer text is cut at the end.
void put_text(services::TextRef out, std::string_view text) {
  std::fill(out.data(), out.data() + out.size(), ' ');
  std::copy_n(text.data(), std::min(text.size(), out.size()), out.data());
}

// Sets the whole column: the first n rows take the given options and the remaining rows are set to
// 0, so a count of 0 or less resets each row.
void put_options(GridRecord& g, int column, std::span<const int> options, int n) {
  // Clamped to the span first, so that the indexing below stays inside it even when the caller's
  // count is larger.
  n = std::clamp(n, 0, static_cast<int>(options.size()));
  if (n > g.rowCount) {
    report(status::kGridTooLarge, "WGridPutOptions");
    n = g.rowCount;
  }
  // The whole column is set as one batch, and the begin needs its matching end on the way out.
  GridUpdateBegin(g);
  for (int i = 0; i < n; ++i) GridOptionSet(g, column, i, options[static_cast<std::size_t>(i)]);
  for (int i = n; i < g.rowCount; ++i) GridOptionSet(g, column, i, 0);
  GridUpdateEnd(g);
}

// Reads the column templates of the grid's dialog again and builds the columns from them. Returns
// the store's status, 0 on success, and reports nothing, so that WGridColumns can try a second
// layout before it reports.
int rebuild(GridRecord& g, int count, const std::vector<int>& ordinals, const std::vector<int>* widths) {
  const GridResolver& r = grid_resolver();
  // The unit base comes from an optional hook, with 6 when none is set; reading the templates and
  // building the columns must use the same one.
  const int base = r.dialog_unit_base != nullptr ? r.dialog_unit_base() : 6;
  std::vector<ColumnTemplate> definitions;
  (void)column_definitions_read(g.columnDialogId, base, definitions);
  const int s = GridColumnsRebuild(g, count, definitions, ordinals, widths, base);
  // Column 1 in the bits from 18 up and row 1 below them, the packing GridCellFromEventValue takes
  // apart. It is sent after the rebuild whatever its status, since the former cell may no longer
  // exist.
  if (r.last_cell_set != nullptr) r.last_cell_set(g, (1 << 18) + 1);
  return s;
}


}  // namespace

// Status 0 is silent, so callers can pass a store operation's result straight in without testing
// it.
void report(int s, std::string_view routine) {
  if (s != 0) services::ErrorReport(s, routine);
}

// The common entry of the public routines: finds the grid or reports why not. Grid 0 skips the
// dialog test, while any other number needs a current dialog, and a missing hook counts as there
// being none.
GridRecord* grid_for(int grid, std::string_view routine) {
  const GridResolver& r = grid_resolver();
  if (grid != 0 && (r.dialog_current == nullptr || !r.dialog_current())) {
    report(status::kNoDialog, routine);
    return nullptr;
  }
  GridRecord* g = r.find != nullptr ? r.find(grid) : nullptr;
  if (g == nullptr) report(status::kInvalidField, routine);
  return g;
}

// The hooks live in the shared store state and are handed out by reference. Each may be null, so
// it is tested before it is called.
GridResolver& grid_resolver() { return detail::store_state().resolver; }
ClosedEditorValues& closed_editor_values() { return detail::store_state().closed; }

// The quiet lookup: no dialog test and no report, just null, for callers that handle the failure
// themselves.
GridRecord* grid_of(int grid) { return detail::store_state().resolver.find != nullptr ? detail::store_state().resolver.find(grid) : nullptr; }

// Returns a status and gives the answer through value, reporting nothing itself. An unknown code
// is no error: it leaves value at 0 and returns 0.
int GridLookup(int grid, int code, int& value) {
  value = 0;
  // Identifier -1 asks about the editor closed last rather than a live grid, so it is answered
  // before the lookup. Codes other than 6, 7 and 14 give 0 there.
  if (grid == -1) {
    if (code == 6) value = 1 - detail::store_state().closed.unsavedChanges;
    else if (code == 7) value = detail::store_state().closed.changed;
    else if (code == 14) value = detail::store_state().closed.findFlags;
    return 0;
  }
  const GridRecord* g = grid_of(grid);
  if (g == nullptr) return status::kInvalidField;
  switch (code) {
    case 1: value = g->columnCount; break;
    case 2: value = g->rowCapacity; break;
    // Stored positions are 0-based and the public ones 1-based, hence the + 1 here and in codes 8
    // to 13: stored column 0 is answered as 1.
    case 3: value = g->rowCount; break;
    case 4: value = g->currentColumn + 1; break;
    case 5: value = g->currentRow + 1; break;
    // The answer is the inverse of the stored flag: unsavedChanges 1 gives 0, and 0 gives 1.
    case 6: value = 1 - g->unsavedChanges; break;
    case 7: value = g->changed; break;
    case 8: value = g->firstVisibleColumn + 1; break;
    case 9: value = g->firstVisibleRow + 1; break;
    case 10: value = g->selectionLeftColumn + 1; break;
    case 11: value = g->selectionTopRow + 1; break;
    case 12: value = g->selectionRightColumn + 1; break;
    case 13: value = g->selectionBottomRow + 1; break;
    // Worked out by a hook from the grid at the time of the call; without the hook the answer is
    // 0.
    case 14: value = detail::store_state().resolver.find_flags != nullptr ? detail::store_state().resolver.find_flags(*g) : 0; break;
    case 15: value = g->rowsInView; break;
    case 16: value = g->columnDefinitionCount; break;
    case 17: value = g->lineColour; break;
    default: break;
  }
  return 0;
}

// Returns 0 on failure too, so the result alone cannot tell an error from a true 0.
int WInfoGrid(int grid, int code) {
  int value = 0;
  // Identifiers -1 and 0 need no dialog. For the others a missing dialog gives 0 without a report,
  // unlike in grid_for.
  if (grid != -1 && grid != 0 && (detail::store_state().resolver.dialog_current == nullptr || !detail::store_state().resolver.dialog_current())) return 0;
  const int s = GridLookup(grid, code, value);
  report(s, "WInfoGrid");
  return s == 0 ? value : 0;
}

// Shifting as unsigned brings in zeros, so a value with its top bit set does not give a negative
// column. 786439 is 3 * 262144 + 7, which gives column 3.
void GridCellFromEventValue(int value, int& column, int& row) {
  column = static_cast<int>(static_cast<unsigned>(value) >> 18);
  row = value & kMaxEventRow;
}

// Too small a count changes nothing, but too large a one still takes effect up to the limit: 150
// rows on a capacity of 100 set 100 and report the status.
void WGridRows(int grid, int rows) {
  constexpr std::string_view routine = "WGridRows";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  if (rows < 1) {
    report(status::kInvalidGridRows, routine);
    return;
  }
  if (rows > g->rowCapacity) {
    GridRowCountSet(*g, g->rowCapacity);
    report(status::kGridTooLarge, routine);
    return;
  }
  GridRowCountSet(*g, rows);
}

// Lays the grid out with count columns, each made from a numbered definition. If that layout
// cannot be built, the grid goes back to one column per definition and the failure is reported.
void WGridColumns(int grid, int count, std::span<const int> definitions, std::optional<std::span<const int>> widths) {
  constexpr std::string_view routine = "WGridColumns";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  if (count < 1) {
    report(status::kCellOutOfRange, routine);
    return;
  }
  // Columns for which the caller gave no definition number use definition 1: a count of 4 with two
  // numbers {2, 3} gives {2, 3, 1, 1}.
  std::vector<int> ordinals(static_cast<std::size_t>(count), 1);
  for (int j = 0; j < count && j < static_cast<int>(definitions.size()); ++j) {
    const int d = definitions[static_cast<std::size_t>(j)];
    // Tested for the given numbers before anything is built, so a refused call leaves the present
    // columns as they were.
    if (d > g->columnDefinitionCount) {
      report(status::kCellOutOfRange, routine);
      return;
    }
    ordinals[static_cast<std::size_t>(j)] = d;
  }
  std::vector<int> width_list;
  if (widths) width_list.assign(widths->begin(), widths->end());
  // A null width list differs from an empty one: it says the caller gave no widths at all.
  if (rebuild(*g, count, ordinals, widths ? &width_list : nullptr) == 0) return;
  // The default columns: every definition at its own width.
  std::vector<int> defaults(static_cast<std::size_t>(std::max(1, g->columnDefinitionCount)));
  // Definition numbers start at 1, so three definitions give {1, 2, 3}. The list has at least one
  // entry, since a rebuild for no columns would leave nothing to show.
  for (std::size_t j = 0; j < defaults.size(); ++j) defaults[j] = static_cast<int>(j) + 1;
  (void)rebuild(*g, static_cast<int>(defaults.size()), defaults, nullptr);
  // Reported after the fallback is in place and in its own right; the status of the second rebuild
  // is dropped.
  report(status::kGridTooLarge, routine);
}

void WGridLabelRow(int grid, int row, std::string_view label) {
  constexpr std::string_view routine = "WGridLabelRow";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  // The limit is the capacity, not the rows in use, so a row can be labelled before WGridRows
  // brings it in.
  if (row < 1 || row > g->rowCapacity) {
    report(status::kCellOutOfRange, routine);
    return;
  }
  GridRowLabelSet(*g, row - 1, without_trailing_blanks(label));
}

void WGridLabelColumn(int grid, int column, std::string_view label) {
  constexpr std::string_view routine = "WGridLabelColumn";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  // Column 0 is allowed: it is the corner label, which GridPaint draws above the row labels. That
  // is why the number is passed on without subtracting 1.
  if (column < 0 || column > g->columnCount) {
    report(status::kCellOutOfRange, routine);
    return;
  }
  GridColumnLabelSet(*g, column, without_trailing_blanks(label));
}

void WGridPutCellDouble(int grid, int column, int row, double value, std::optional<std::string_view> format) {
  constexpr std::string_view routine = "WGridPutCellDouble";
  GridRecord* g = cell_for(grid, column, row, kTypes4To10, routine);
  if (g == nullptr) return;
  // The format is settled before the store is touched, and an out-of-range status is reported
  // although the value has been stored.
  report(put_double(*g, column - 1, row - 1, value, put_format(*g, column - 1, format)), routine);
}

void WGridPutCellReal(int grid, int column, int row, float value, std::optional<std::string_view> format) {
  constexpr std::string_view routine = "WGridPutCellReal";
  GridRecord* g = cell_for(grid, column, row, kTypes4To10, routine);
  if (g == nullptr) return;
  const int c = column - 1;
  const int r = row - 1;
  const std::string f = put_format(*g, c, format);
  // Formatted from the float itself and not through put_double: widened first, 0.1 would carry the
  // digits of 0.10000000149. The stored number is widened all the same.
  const std::string text = formats_now(*g, c, r)
                               ? left_text([&](services::TextRef t) { services::IRealToString(value, t, f); })
                               : std::string("0.0");
  report(stored_even_out_of_range(*g, c, r, value, text, f), routine);
}

void WGridPutCellInteger(int grid, int column, int row, int value) {
  constexpr std::string_view routine = "WGridPutCellInteger";
  GridRecord* g = cell_for(grid, column, row, kTypes4To10, routine);
  if (g == nullptr) return;
  const int c = column - 1;
  const int r = row - 1;
  // The field of 20 holds any 32-bit integer with its sign; left_text then drops the padding, so
  // 42 ends up as "42".
  const std::string text = formats_now(*g, c, r)
                               ? left_text([&](services::TextRef t) { services::IntegerToString(value, t, "(I20)"); })
                               : std::string("0");
  const int type = g->columns[static_cast<std::size_t>(c)].columnType;
  // Only real and double columns have a number format to pass on; for the other types the store
  // gets an empty one.
  const std::string f = type == column_type::real || type == column_type::double_value ? GridColumnFormat(*g, c)
                                                                                      : std::string();
  report(stored_even_out_of_range(*g, c, r, value, text, f), routine);
}

// Fills a column from the top: with 5 values and 8 rows, rows 1 to 5 take the values and rows 6 to
// 8 are cleared.
void WGridPutDouble(int grid, int column, std::span<const double> values, int n, std::optional<std::string_view> format) {
  constexpr std::string_view routine = "WGridPutDouble";
  GridRecord* g = cell_for(grid, column, std::nullopt, kTypes4To10, routine);
  if (g == nullptr) return;
  const int c = column - 1;
  // Clamped to the values present before the row count is applied, so neither the span nor the
  // column is overrun.
  n = std::clamp(n, 0, static_cast<int>(values.size()));
  if (n > g->rowCount) {
    report(status::kGridTooLarge, routine);
    n = g->rowCount;
  }
  const std::string f = put_format(*g, c, format);
  // Remembers that some value was out of range, so that a long column gives one report after the
  // batch rather than one per cell.
  int out_of_range = 0;
  GridUpdateBegin(*g);
  for (int i = 0; i < n; ++i)
    if (put_double(*g, c, i, values[static_cast<std::size_t>(i)], f) != 0) out_of_range = status::kValueOutOfRange;
  for (int i = n; i < g->rowCount; ++i) GridCellClear(*g, c, i, 0);
  GridUpdateEnd(*g);
  report(out_of_range, routine);
}

void WGridPutCellString(int grid, int column, int row, std::string_view text) {
  constexpr std::string_view routine = "WGridPutCellString";
  GridRecord* g = cell_for(grid, column, row, kTypes4To10, routine);
  if (g == nullptr) return;
  grid_put_cell_string(*g, column - 1, row - 1, text);
}

// The part of the string put that works on a record already found: column and row are 0-based and
// must be valid, as nothing is tested here.
void grid_put_cell_string(GridRecord& g, int column, int row, std::string_view text) {
  std::string t(without_trailing_blanks(text));
  const int type = g.columns[static_cast<std::size_t>(column)].columnType;
  if (type == column_type::string) {
    // Case conversion belongs to string columns alone. It works in place on the local copy, so the
    // caller's text is not altered.
    const int conversion = GridColumnCase(g, column);
    if (conversion == 1) services::IStringToUpper(services::TextRef(t.data(), t.size()));
    if (conversion == 2) services::IStringToLower(services::TextRef(t.data(), t.size()));
  }
  const std::string f = type == column_type::real || type == column_type::double_value ? GridColumnFormat(g, column)
                                                                                      : std::string();
  // The cell is given by its text, with 0.0 in the number's place. Unlike the numeric puts, no
  // range status comes from here.
  GridCellStore(g, column, row, 0.0, t, f);
}

void WGridGetCellString(int grid, int column, int row, services::TextRef text) {
  GridRecord* g = cell_for(grid, column, row, kTypes4To10, "WGridGetCellString");
  if (g == nullptr) return;
  // Reached only when the cell was found; after a reported failure the caller's variable keeps
  // what it held.
  put_text(text, GridCellText(*g, column - 1, row - 1));
}

// Takes the narrower set of types, as only those give a number. On a failed lookup value is left
// alone, but an undefined cell overwrites it.
void WGridGetCellDouble(int grid, int column, int row, double& value) {
  constexpr std::string_view routine = "WGridGetCellDouble";
  GridRecord* g = cell_for(grid, column, row, kTypes4To7, routine);
  if (g == nullptr) return;
  bool undefined = true;
  // As a dialog's number field: a cell reading back equal to the variable keeps its bits (-0).
  double read = value;
  GridCellValue(*g, column - 1, row - 1, read, undefined);
  // A variable holding -0 compares equal to a cell's 0, so it is not assigned and keeps its sign.
  if (!undefined && read != value) value = read;
  if (undefined) {
    // The marker for an empty number comes from a hook, with -999.0 when none is set. The status
    // is reported as well, since the marker could also be a real value.
    value = detail::store_state().resolver.empty_double != nullptr ? detail::store_state().resolver.empty_double() : -999.0;
    report(status::kValueUndefined, routine);
  }
}

void WGridPutCellCheckBox(int grid, int column, int row, int state) {
  GridRecord* g = cell_for(grid, column, row, kCheckBoxType, "WGridPutCellCheckBox");
  if (g != nullptr) GridCheckSet(*g, column - 1, row - 1, state);
}

void WGridGetCellCheckBox(int grid, int column, int row, int& state) {
  GridRecord* g = cell_for(grid, column, row, kCheckBoxType, "WGridGetCellCheckBox");
  // On failure state is not written, so the caller should give it a value beforehand.
  if (g != nullptr) state = GridCheckGet(*g, column - 1, row - 1);
}

void WGridPutCellOption(int grid, int column, int row, int option) {
  GridRecord* g = cell_for(grid, column, row, kMenuType, "WGridPutCellOption");
  if (g != nullptr) GridOptionSet(*g, column - 1, row - 1, option);
}

void WGridGetCellMenu(int grid, int column, int row, int* option, std::optional<services::TextRef> text) {
  // Only menu columns pass; another type is reported as a mismatch before the options are looked
  // at.
  GridRecord* g = cell_for(grid, column, row, kMenuType, "WGridGetCellMenu");
  if (g == nullptr) return;
  // Options count from 1 and 0 means none is chosen. In that case option receives 0 and text is
  // left as it was.
  const int o = GridOptionGet(*g, column - 1, row - 1);
  if (option != nullptr) *option = o;
  // The option's text, cut to the caller's variable.
  if (text && o != 0) put_text(*text, GridOptionText(*g, column - 1, o));
}

// Replaces the column's option list and then the choice of each row. The list has to come first,
// because the selections are numbers into it.
void WGridPutMenu(int grid, int column, std::span<const std::string> options, int n, std::span<const int> selections,
                  int m) {
  GridRecord* g = cell_for(grid, column, std::nullopt, kMenuType, "WGridPutMenu");
  if (g == nullptr) return;
  const int c = column - 1;
  n = std::clamp(n, 0, static_cast<int>(options.size()));
  GridUpdateBegin(*g);
  GridOptionListReset(*g, c);
  for (int i = 0; i < n; ++i)
    GridOptionListAdd(*g, c, without_trailing_blanks(options[static_cast<std::size_t>(i)]));
  GridUpdateEnd(*g);
  // Runs after the list's batch has ended and opens one of its own. Rows past the m selections go
  // to 0, so no choice made from the former list remains.
  put_options(*g, c, selections, m);
}

void WGridPutOption(int grid, int column, std::span<const int> options, int n) {
  GridRecord* g = cell_for(grid, column, std::nullopt, kMenuType, "WGridPutOption");
  if (g != nullptr) put_options(*g, column - 1, options, n);
}

void WGridStateCell(int grid, int column, int row, int state) {
  GridRecord* g = cell_for(grid, column, row, kAnyType, "WGridStateCell");
  if (g != nullptr) GridCellLockSet(*g, column - 1, row - 1, state);
}

// A colour left out is passed as -2, to keep it apart from -1, which GridPaint reads as no colour
// of the cell's own.
void WGridColourCell(int grid, int column, int row, std::optional<int> textColour, std::optional<int> backgroundColour) {
  GridRecord* g = cell_for(grid, column, row, kAnyType, "WGridColourCell");
  if (g != nullptr)
    report(GridCellColourSet(*g, column - 1, row - 1, textColour.value_or(-2), backgroundColour.value_or(-2)),
           "WGridColourCell");
}

void WGridColourRow(int grid, int row, std::optional<int> textColour, std::optional<int> backgroundColour) {
  constexpr std::string_view routine = "WGridColourRow";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  // Tested here because the cell calls in the loop below have their statuses dropped.
  if (row < 1 || row > g->rowCount) {
    report(status::kCellOutOfRange, routine);
    return;
  }
  // A colour moves no row, column or scroll bar: the row's cells are marked without a repaint
  // each and the grid is repainted once, as a column's colour is, with no new layout (one per
  // row made a grid coloured row by row cost a layout per row). Inside a caller's batch the
  // batch's end repaints.
  detail::StoreState& s = detail::store_state();
  // The flag is saved and put back rather than set to true: inside a caller's batch it may already
  // be off and must stay off.
  const bool immediate = s.immediate;
  s.immediate = false;
  for (int c = 0; c < g->columnCount; ++c)
    (void)GridCellColourSet(*g, c, row - 1, textColour.value_or(-2), backgroundColour.value_or(-2));
  s.immediate = immediate;
  grid_view().repaint_cells(*g);
}

void WGridColourColumn(int grid, int column, std::optional<int> textColour, std::optional<int> backgroundColour) {
  GridRecord* g = cell_for(grid, column, std::nullopt, kAnyType, "WGridColourColumn");
  if (g != nullptr)
    report(GridColumnColourSet(*g, column - 1, textColour.value_or(-2), backgroundColour.value_or(-2)),
           "WGridColourColumn");
}

void WGridColourLines(int grid, std::optional<int> colour) {
  GridRecord* g = grid_for(grid, "WGridColourLines");
  if (g == nullptr) return;
  const int c = colour.value_or(0);
  // -1 would mean no colour elsewhere, but lines need one, so it becomes 0, the same as when the
  // argument is left out.
  GridLineColourSet(*g, c == -1 ? 0 : c);
}

void WGridSetCell(int grid, std::optional<int> column, std::optional<int> row, std::optional<int> caret) {
  constexpr std::string_view routine = "WGridSetCell";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  // A missing column or row keeps the current one, so a caller can move along one axis only.
  const int c = column ? *column - 1 : g->currentColumn;
  const int r = row ? *row - 1 : g->currentRow;
  // The range of the cell is not tested here; the status of the store operation tells. The caret
  // also goes from 1-based to 0-based, with -1 when none is given.
  report(GridCurrentCellSet(*g, c, r, caret ? *caret - 1 : -1), routine);
}

namespace {

// The grid of a row insertion or deletion: a count of at least one, then a grid, then a row
// of it; null (the failure reported) otherwise.
GridRecord* row_edit_grid(int grid, int row, int count, std::string_view routine) {
  // The count is tested before the grid is looked up, so a wrong count is the status reported even
  // when the grid is wrong too.
  if (count < 1) {
    report(status::kInvalidGridRows, routine);
    return nullptr;
  }
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return nullptr;
  if (row < 1 || row > g->rowCount) {
    report(status::kCellOutOfRange, routine);
    return nullptr;
  }
  return g;
}

}  // namespace

void WGridInsertRows(int grid, int row, std::optional<int> count, std::optional<int> grow, std::optional<int> labels) {
  const int n = count.value_or(1);
  GridRecord* g = row_edit_grid(grid, row, n, "WGridInsertRows");
  if (g == nullptr) return;
  // Only the value 1 switches growing on; other values act as if it were left out.
  const bool growing = grow.value_or(0) == 1;
  if (growing && g->rowCount < g->rowCapacity) {
    // Grown before the insertion, so that the rows pushed down have room. The capacity still
    // limits it: 8 rows plus 5 with a capacity of 10 gives 10.
    const int rows = std::min(g->rowCount + n, g->rowCapacity);
    GridRowCountSet(*g, rows);
  }
  GridRowsInsert(*g, row - 1, n, false, labels.value_or(0) == 1);
}

void WGridDeleteRows(int grid, int row, std::optional<int> count, std::optional<int> shrink, std::optional<int> labels) {
  const int requested = count.value_or(1);
  GridRecord* g = row_edit_grid(grid, row, requested, "WGridDeleteRows");
  if (g == nullptr) return;
  // Cut to the rows from the given one to the end: deleting 5 from row 8 of 10 removes min(5, 3) =
  // 3.
  const int n = std::min(requested, g->rowCount - row + 1);
  const bool with_labels = labels.value_or(0) == 1;
  GridRowsDelete(*g, row - 1, n, with_labels);
  // After the deletion n rows are left over at the end. With 10 rows and n = 3 the grid either
  // shrinks to 7, through the public routine, or keeps its size and has the rows from index 7
  // emptied. Both use rowCount as it was before the deletion, so GridRowsDelete must not lower it.
  if (shrink.value_or(0) == 1) WGridRows(grid, g->rowCount - n);
  else GridRowsEmpty(*g, g->rowCount - n, with_labels);
}

}  // namespace grid
