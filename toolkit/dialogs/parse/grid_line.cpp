// Reading a [Grids] line as the grid reads it, noting what a sound line would not have.

#include "dialogs/grid_line.h"

#include <charconv>

#include "dialogs/extension_parse.h"

namespace dialogs {
namespace {

// The longest 32-bit int, "-2147483648", takes 11 characters, so 16 are enough; to_chars writes no
// terminator, hence the string is built from the pointer pair.
std::string decimal(int v) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// An integer at pos after blanks; false when there is none there (a missing or non-numeric
// count).
bool count_at(std::string_view text, std::size_t& pos, int& value) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  // A "-" counts as a number only with a digit right after it.
  const bool present = pos < text.size() && (digit(text[pos]) || (text[pos] == '-' && pos + 1 < text.size() && digit(text[pos + 1])));
  // Runs even when no number is present, so value is then 0. For "12x" value is 12 and pos stops
  // at the "x", though the result is false.
  value = extension_integer(text, pos);
  // A number runs to a blank or the line's end.
  if (present && pos < text.size() && text[pos] != ' ' && text[pos] != '\n' && text[pos] != '\r') return false;
  return present;
}

}  // namespace

GridLine grid_line_read(std::string_view rest, std::uint32_t gridStyle) {
  GridLine line;
  rest = rest.substr(0, rest.find('\0'));
  std::size_t pos = 0;
  // The order matters: each call starts where the one before left pos.
  const bool columns_ok = count_at(rest, pos, line.columns);
  const bool rows_ok = count_at(rest, pos, line.rows);
  const bool dialog_ok = count_at(rest, pos, line.dialogId);
  line.consumed = pos;
  if (!columns_ok) line.faults.emplace_back("the column count is missing or not a number");
  else if (line.columns < 1) line.faults.emplace_back("the column count is below 1");
  if (!rows_ok) line.faults.emplace_back("the row count is missing or not a number");
  else if (line.rows < 1) line.faults.emplace_back("the row count is below 1");
  else if (line.rows > kGridLineMaxRows) line.faults.emplace_back("the row count is above 262143");
  if (!dialog_ok) line.faults.emplace_back("the column-definition dialog is missing or not a number");
  // Without row labels, consumed stays at the end of the third number.
  if ((gridStyle & kGridLineRowLabels) == 0) return line;

  // The label width on the next line, then one label per row.
  std::size_t p = rest.find('\n', pos);
  if (p == std::string_view::npos) {
    line.faults.emplace_back("the row-label width line is missing");
    return line;
  }
  ++p;
  int width = 0;
  if (!count_at(rest, p, width)) line.faults.emplace_back("the row-label width is missing or not a number");
  line.hasLabelLine = true;
  line.labelWidth = width;
  std::size_t end = rest.find('\n', p);
  if (end == std::string_view::npos) end = rest.size();
  // Stops on the line feed, not past it: extension_parse goes to the next line after its grid
  // consumer, and would otherwise skip an unread line.
  line.consumed = end;
  const bool from_text = (gridStyle & (kGridLineNumberedRows | kGridLineNoRowLabelText)) == 0;
  if (!from_text) return line;
  std::size_t q = end < rest.size() ? end + 1 : end;
  // A row count outside 1 to 262143 already has its fault; reading no labels keeps it from driving
  // the loop.
  const int rows = line.rows > 0 && line.rows <= kGridLineMaxRows ? line.rows : 0;
  for (int r = 0; r < rows; ++r) {
    // With 3 rows and one label line left, r is 1 here and the fault says "after 1 of 3 lines".
    if (q >= rest.size()) {
      line.faults.emplace_back("the row labels end after " + decimal(r) + " of " + decimal(rows) + " lines");
      break;
    }
    std::size_t e = rest.find('\n', q);
    if (e == std::string_view::npos) e = rest.size();
    std::string label;
    for (std::size_t i = q; i < e; ++i)
      if (rest[i] != '\r') label += rest[i];
    // Leaves consumed at the end of the previous line, so the header remains for the block's
    // reader to find.
    if (!label.empty() && label.front() == '[' && label.find(']') != std::string::npos) {
      line.faults.emplace_back("the row labels end after " + decimal(r) + " of " + decimal(rows) +
                               " lines (a section header follows)");
      break;
    }
    while (!label.empty() && label.back() == ' ') label.pop_back();
    // Blank lines are stored as empty labels, so labels[r] belongs to row r.
    line.labels.push_back(std::move(label));
    line.consumed = e;
    q = e < rest.size() ? e + 1 : e;
  }
  return line;
}

}  // namespace dialogs
