// Finding a text in the cells of a grid, and replacing it inside one cell.

#include "grid/find.h"

#include <algorithm>
#include <string>

#include "grid/api.h"
#include "grid/store.h"
#include "services/errors.h"
#include "services/number_text.h"
#include "services/statuses.h"

namespace grid {
namespace {

// Looks for a text in a rectangle of cells and makes the first match the current cell, or replaces
// the text inside one cell. WGridFind turns optional 1-based arguments into clamped 0-based bounds
// and hands them to grid_find, which asks GridSearchColumnInfo how much of each column to read.
// Finding and replacing both read cells through searched_text, so a NUL ends the text for either.
// Ignoring case folds a to z and leaves other bytes, accented letters included, distinct.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_text(std::string_view text) {
  std::string t(text);
  std::transform(t.begin(), t.end(), t.begin(), upper);
  return t;
}

// Position of what in text from position from on; npos when it is not there.
std::size_t index_of(std::string_view text, std::string_view what, std::size_t from, bool ignoreCase) {
  // The iterator arithmetic below needs from to lie within the text. A from equal to the size is
  // allowed and searches an empty tail.
  if (from > text.size()) return std::string_view::npos;
  if (!ignoreCase) return text.find(what, from);
  const auto equal = [](char a, char b) { return upper(a) == upper(b); };
  const auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(), what.end(), equal);
  // std::search answers end both for no match and for an empty what at the very end, hence the
  // second test. The position counts from the start of text: "ab" in "abAB" from 1, ignoring case,
  // gives 2.
  return at == text.end() && !what.empty() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// The cell's text as a search reads it: cut at its first NUL and at the buffer.
std::string searched_text(const GridRecord& g, int column, int row, int bufferLength) {
  std::string t = GridCellText(g, column, row);
  // Without a NUL, find gives npos, the largest size, so the minimum falls to the buffer length. A
  // negative length counts as 0.
  t = t.substr(0, std::min(t.find('\0'), static_cast<std::size_t>(std::max(0, bufferLength))));
  return t;
}

// Silences the error reporter for a scope and puts its mode and last error back.
class QuietErrors {
 public:
  // Mode and last error are saved before the body clears them. Starting from error number 0 means
  // that a later ErrorQuery(1) tells of the conversion alone.
  QuietErrors() : mode_(services::ErrorQuery(4)), last_(services::ErrorQuery(1)) {
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
  }
  ~QuietErrors() {
    services::ErrorModeSet(mode_);
    services::ErrorNumberSet(last_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int mode_;
  int last_;
};

// Whether a replaced text is a value the number column takes.
bool number_fits(const GridRecord& g, int type, int column, std::string_view text) {
  const QuietErrors quiet;
  double value = 0.0;
  if (type == column_type::integer) {
    int v = 0;
    services::IStringToInteger(text, v);
    value = v;
  } else if (type == column_type::real) {
    float v = 0.0f;
    services::IStringToReal(text, v);
    value = v;
  } else {
    services::IStringToDouble(text, value);
  }
  // Worked out before quiet is destroyed, so the query still sees the conversion's error and not
  // the earlier one the destructor puts back.
  return services::ErrorQuery(1) == 0 && GridValueInRange(g, column, value) != 0;
}

}  // namespace

// Returns how many characters of a cell take part, 0 for a column left out. type and options are
// filled in either case, and highestType shuts out types by their numeric order.
int GridSearchColumnInfo(const GridRecord& g, int column, int highestType, int& type, int& options) {
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
  type = c.columnType;
  options = c.columnFlags;
  if (type > highestType) return 0;
  switch (type) {
    case column_type::string: return GridColumnTextBuffer(g, column);
    case column_type::integer: return 11;
    case column_type::real:
    case column_type::double_value: return 50;
    default: return 0;
  }
}

// Adds 1 for a searchable string column and 2 for a searchable number column. At 3 there is
// nothing more to learn, so the loop stops.
int grid_searchable_kinds(const GridRecord& g) {
  int kinds = 0;
  for (int c = 0; c < g.columnCount && kinds != 3; ++c) {
    const GridColumnRecord& column = g.columns[static_cast<std::size_t>(c)];
    if ((column.columnFlags & column_flag::find) == 0) continue;
    if (column.columnType == column_type::string) kinds |= 1;
    if (is_numeric(column.columnType)) kinds |= 2;
  }
  return kinds;
}

// Bounds are 0-based and inclusive, and c2 must stay below columnCount because it indexes lengths.
// A range whose end lies before its start visits no cell and gives false. An empty text matches
// the first cell taking part.
bool grid_find(GridRecord& g, std::string_view text, int flags, int c1, int c2, int r1, int r2) {
  const bool ignore_case = (flags & find_flag::ignore_case) != 0;
  const bool by_rows = (flags & find_flag::by_rows) != 0;
  const bool backwards = (flags & find_flag::backwards) != 0;
  const std::string wanted = ignore_case ? upper_text(text) : std::string(text);
  const int highest = highest_searched_type(flags);

  // Buffer lengths of the columns taking part (0: left out).
  std::vector<int> lengths(static_cast<std::size_t>(std::max(0, g.columnCount)), 0);
  for (int c = std::max(0, c1); c <= c2; ++c) {
    int type = 0;
    int options = 0;
    const int length = GridSearchColumnInfo(g, c, highest, type, options);
    if ((options & column_flag::find) != 0) lengths[static_cast<std::size_t>(c)] = length;
  }

  // Lines are rows (by rows) or columns; positions run along a line.
  int line_low = by_rows ? r1 : c1;
  int line_high = by_rows ? r2 : c2;
  const int pos_low = by_rows ? c1 : r1;
  const int pos_high = by_rows ? c2 : r2;
  int first_start = backwards ? pos_high : pos_low;
  // The search resumes beside the current cell, not on it. By rows over columns 0 to 4, a current
  // cell at row 2, column 4 gives a start of 5, so row 2 is passed over and row 3 begins at column
  // 0. A current line short of the range changes nothing, and one beyond it leaves no lines to
  // search.
  if ((flags & find_flag::from_current) != 0) {
    const int line = by_rows ? g.currentRow : g.currentColumn;
    const int pos = by_rows ? g.currentColumn : g.currentRow;
    if (!backwards && line >= line_low) {
      line_low = line;
      first_start = std::max(pos + 1, pos_low);
    } else if (backwards && line <= line_high) {
      line_high = line;
      first_start = std::min(pos - 1, pos_high);
    }
  }

  const int step = backwards ? -1 : 1;
  const int line_first = backwards ? line_high : line_low;
  const int line_last = backwards ? line_low : line_high;
  for (int line = line_first; backwards ? line >= line_last : line <= line_last; line += step) {
    const int start = line == line_first ? first_start : (backwards ? pos_high : pos_low);
    for (int pos = start; backwards ? pos >= pos_low : pos <= pos_high; pos += step) {
      const int column = by_rows ? pos : line;
      const int row = by_rows ? line : pos;
      const int length = lengths[static_cast<std::size_t>(column)];
      if (length == 0) continue;
      std::string cell = searched_text(g, column, row, length + 1);
      if (ignore_case) cell = upper_text(cell);
      if (cell.find(wanted) == std::string::npos) continue;
      // A refused move leaves the current cell; the match still counts as found.
      (void)GridCurrentCellSet(g, column, row, -1);
      return true;
    }
  }
  return false;
}

void WGridFind(int grid, std::string_view text, int flags, bool& found, std::optional<int> firstColumn,
               std::optional<int> lastColumn, std::optional<int> firstRow, std::optional<int> lastRow) {
  constexpr std::string_view routine = "WGridFind";
  // Cleared before the checks, so that an error return does not leave the caller's old value
  // standing.
  found = false;
  const GridResolver& r = grid_resolver();
  // Grid number 0 goes straight to grid_of; other numbers need a current dialog, and a resolver
  // without dialog_current counts as having none.
  if (grid != 0 && (r.dialog_current == nullptr || !r.dialog_current())) {
    services::ErrorReport(services::status::kNoDialog, routine);
    return;
  }
  GridRecord* g = grid_of(grid);
  if (g == nullptr) {
    services::ErrorReport(services::status::kInvalidField, routine);
    return;
  }
  // With 10 columns, a first column of 0 becomes index 0 and a last column of 99 becomes index 9.
  const int c1 = std::max(firstColumn.value_or(1) - 1, 0);
  const int c2 = std::min(lastColumn.value_or(g->columnCount) - 1, g->columnCount - 1);
  const int r1 = std::max(firstRow.value_or(1) - 1, 0);
  const int r2 = std::min(lastRow.value_or(g->rowCount) - 1, g->rowCount - 1);
  found = grid_find(*g, text, flags, c1, c2, r1, r2);
}

// Works on a copy and writes the cell once at the end, so a number column is judged by the
// finished text and not by a stage on the way.
bool GridCellReplace(GridRecord& g, int type, int column, int row, int bufferLength, std::string_view find,
                     std::string_view replacement, bool ignoreCase) {
  // An empty find text occurs everywhere and would never end.
  if (find.empty() || bufferLength <= 0) return false;
  const auto limit = static_cast<std::size_t>(bufferLength);
  std::string work = searched_text(g, column, row, bufferLength + 1);
  if (work.size() > limit) work.resize(limit);
  bool replaced = false;
  std::size_t p = 0;
  while (p < limit) {
    const std::size_t at = index_of(work, find, p, ignoreCase);
    if (at == std::string::npos) break;
    work.replace(at, find.size(), replacement);
    // Cut after each replacement, which bounds the loop. With a limit of 5, "a" to "xyz" in
    // "aabbb" gives "xyzab", then "xyzxy", and p reaches 6 and ends it.
    if (work.size() > limit) work.resize(limit);
    replaced = true;
    // Goes on behind the inserted text. Replacing "a" by "aa" would otherwise find its own result
    // again.
    p = at + replacement.size();
  }
  if (!replaced) return false;
  // True tells the caller that the text occurred; the cell keeps its old number when the new text
  // does not fit.
  if (is_numeric(type) && !number_fits(g, type, column, work)) return true;
  grid_put_cell_string(g, column, row, work);
  return true;
}

}  // namespace grid
