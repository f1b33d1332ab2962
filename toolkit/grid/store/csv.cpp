// A grid's cells as comma- or tab-separated text, written and read in memory; WGridSave and
// WGridLoad put a file around them.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "file_save.h"
#include "grid/api.h"
#include "grid/files.h"
#include "grid/store.h"
#include "routine_grid.h"
#include "services/atomic_save.h"
#include "services/errors.h"
#include "services/file_io.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "services/os_directory.h"
#include "services/statuses.h"
#include "services/utf8_text.h"
#include "text_forms.h"

namespace grid {
namespace {

namespace status = services::status;

// How many characters of a number's text a cell keeps for display.
constexpr std::size_t kIntegerTextLength = 20;
constexpr std::size_t kRealTextLength = 100;
// How many characters of a number the grid shows are written.
constexpr std::size_t kIntegerFieldLength = 35;
constexpr std::size_t kRealFieldLength = 49;

std::string_view without_trailing_blanks(std::string_view s) { return services::trimmed(s); }

bool saved(const GridRecord& g, int column) {
  return (g.columns[static_cast<std::size_t>(column)].columnFlags & column_flag::files) != 0;
}

// A number's text in a field of the format, both ends trimmed.
template <typename Write>
std::string trimmed_number(Write write) {
  std::array<char, 100> area{};
  write(services::TextRef(area.data(), area.size()));
  std::string_view t(area.data(), area.size());
  t = services::trimmed(t);
  t.remove_prefix(std::min(t.size(), t.find_first_not_of(' ')));
  return std::string(t);
}

// The empty value of a numeric column, as option 4 writes it.
std::string empty_value_text(const GridRecord& g, int column) {
  const GridResolver& r = grid_resolver();
  const int type = g.columns[static_cast<std::size_t>(column)].columnType;
  if (type == column_type::integer) return integer_text(r.empty_integer != nullptr ? r.empty_integer() : -999);
  const std::string format = GridColumnFormat(g, column);
  if (type == column_type::real) {
    const float v = r.empty_real != nullptr ? r.empty_real() : -999.0f;
    return trimmed_number([&](services::TextRef t) { services::IRealToString(v, t, format); });
  }
  const double v = r.empty_double != nullptr ? r.empty_double() : -999.0;
  return trimmed_number([&](services::TextRef t) { services::IDoubleToString(v, t, format); });
}

class CsvWriter {
 public:
  CsvWriter(int options, bool tabs)
      : separator_(tabs ? '\t' : ','), quote_(!tabs && (options & csv_save::no_quotes) == 0), doubling_(!tabs) {}

  void text(std::string_view t, bool quoted) {
    quoted = quoted && quote_;
    if (quoted) out_ += '"';
    std::string s(t);
    int added = 0;
    if (doubling_) GridCsvQuoteDouble(s, added);
    out_ += s;
    if (quoted) out_ += '"';
    field_end();
  }
  void plain(std::string_view t) {
    out_ += t;
    field_end();
  }
  // The last separator of the line gives way to CR LF; a line without fields is CR LF alone.
  void line_end() {
    if (fields_ > 0) out_.pop_back();
    out_ += "\r\n";
    fields_ = 0;
  }
  std::string take() { return std::move(out_); }

 private:
  void field_end() {
    out_ += separator_;
    ++fields_;
  }

  char separator_;
  bool quote_;
  bool doubling_;
  int fields_ = 0;
  std::string out_;
};

void cell_write(CsvWriter& w, const GridRecord& g, int column, int row, int options) {
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
  switch (c.columnType) {
    case column_type::string: w.text(GridCellText(g, column, row), true); break;
    case column_type::integer: {
      std::string t = GridCellText(g, column, row).substr(0, kIntegerFieldLength);
      if (t.empty() && (options & csv_save::empty_values) != 0) t = empty_value_text(g, column);
      w.plain(t);
      break;
    }
    case column_type::real:
    case column_type::double_value: {
      std::string t = GridCellText(g, column, row).substr(0, kRealFieldLength);
      if (t.empty() && (options & csv_save::empty_values) != 0) t = empty_value_text(g, column);
      w.text(t, true);
      break;
    }
    case column_type::button:
      w.text((options & csv_save::button_texts) != 0 ? GridCellText(g, column, row) : std::string(), true);
      break;
    case column_type::check_box: w.plain(GridCheckGet(g, column, row) == 1 ? "Yes" : "No"); break;
    case column_type::radio_button: w.plain(GridRadioGet(g, column) - 1 == row ? "x" : "o"); break;
    case column_type::menu: {
      const std::string t = GridOptionText(g, column, GridOptionGet(g, column, row));
      if (t.empty()) w.plain(t);
      else w.text(t, true);
      break;
    }
    default: w.plain(std::string_view()); break;
  }
}

}  // namespace

void GridCsvQuoteDouble(std::string& text, int& added) {
  added = static_cast<int>(std::count(text.begin(), text.end(), '"'));
  if (added == 0) return;
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(added));
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  text = std::move(out);
}

bool csv_uses_tabs(std::string_view fileName) {
  std::array<char, 16> area{};
  const services::TextRef extension(area.data(), area.size());
  services::FileNameExtension(services::trimmed(fileName), extension, 1);
  return services::trimmed(std::string_view(area.data(), area.size())) == "tsv";
}

std::string grid_csv_text(const GridRecord& g, const GridRange& range, int options, bool tabs) {
  CsvWriter w(options, tabs);
  int hasHeader = 0;
  int rowLabelWidth = 0;
  GridLabelInfo(g, hasHeader, rowLabelWidth);
  const bool labels = (options & csv_save::labels) != 0;
  const bool rowLabels = labels && rowLabelWidth != 0;
  if (labels && hasHeader != 0) {
    if (rowLabels) w.text(GridColumnLabelGet(g, 0), true);
    for (int c = range.firstColumn; c <= range.lastColumn; ++c)
      if (saved(g, c)) w.text(GridColumnLabelGet(g, c + 1), true);
    w.line_end();
  }
  for (int r = range.firstRow; r <= range.lastRow; ++r) {
    if (rowLabels) w.text(GridRowLabelGet(g, r), true);
    for (int c = range.firstColumn; c <= range.lastColumn; ++c)
      if (saved(g, c)) cell_write(w, g, c, r, options);
    w.line_end();
  }
  return w.take();
}

// ---- reading ----

GridCsvReader::GridCsvReader(GridRecord& g, bool tabs, int options, bool growRows)
    : g_(g), tabs_(tabs), options_(options), grow_(growRows), limit_(kCsvFieldLimit) {
  int hasHeader = 0;
  int rowLabelWidth = 0;
  GridLabelInfo(g, hasHeader, rowLabelWidth);
  const bool labels = (options & csv_load::labels) != 0;
  row_ = labels && hasHeader != 0 ? -1 : 0;
  startColumn_ = labels && rowLabelWidth != 0 ? -1 : 0;
  column_ = startColumn_;
  // Whatever the writer makes of a text at its limit is held: every quote doubled, enclosed in
  // quotes, with the CR of its line end.
  for (int c = 0; c < g.columnCount; ++c) {
    const GridColumnRecord& col = g.columns[static_cast<std::size_t>(c)];
    if (has_texts(col.columnType))
      limit_ = std::max(limit_, 2 * static_cast<std::size_t>(std::max(0, col.textLimit)) + 3);
  }
  GridUpdateBegin(g);
}

GridCsvReader::~GridCsvReader() {
  if (!finished_) GridUpdateEnd(g_);
}

void GridCsvReader::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (stopped_) return;
    byte(c);
  }
}

void GridCsvReader::byte(char c) {
  lineStarted_ = true;
  // A line feed ends the line even inside quotes.
  if (c == '\n') return field_end(true);
  if (tabs_ && c == '\t') return field_end(false);
  if (!tabs_ && c == ',' && quotes_ % 2 == 0) return field_end(false);
  if (!tabs_ && c == '"') ++quotes_;
  if (c == '\r') cr_ = true;
  if (field_.size() >= limit_) {
    // More than the reader holds: the load ends as on a read error.
    out_.status = status::kReadWriteFailed;
    stopped_ = true;
    return;
  }
  field_ += c;
}

void GridCsvReader::field_end(bool lineEnd) {
  std::string_view t = field_;
  // The enclosing quotes, then the CR of a CR LF line end.
  if (quotes_ > 0) t = t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string_view();
  if (cr_ && !t.empty()) t.remove_suffix(1);
  std::string text;
  text.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    text += t[i];
    if (!tabs_ && t[i] == '"' && i + 1 < t.size() && t[i + 1] == '"') ++i;
  }
  place(text);
  field_.clear();
  quotes_ = 0;
  cr_ = false;
  if (stopped_) return;
  if (lineEnd) line_end();
  else column_next();
}

void GridCsvReader::place(std::string_view text) {
  // Columns the files leave out are passed over.
  while (column_ >= 0 && column_ < g_.columnCount && !saved(g_, column_)) ++column_;
  if (row_ >= g_.rowCount && grow_ && g_.rowCount < g_.rowCapacity) GridRowCountSet(g_, g_.rowCount + 1);
  if (column_ >= g_.columnCount || row_ >= g_.rowCount) {
    // Nothing more is placed: every later field would fail the same test.
    out_.status = status::kGridDataTooLarge;
    stopped_ = true;
    return;
  }
  const int type = column_ >= 0 ? g_.columns[static_cast<std::size_t>(column_)].columnType : column_type::none;
  const bool keep = type == column_type::string && (options_ & csv_load::keep_blanks) != 0;
  std::string_view t = keep ? text : without_trailing_blanks(text);
  if (row_ == -1) return GridColumnLabelSet(g_, column_ + 1, t);
  if (column_ == -1) return GridRowLabelSet(g_, row_, t);
  const int column = column_;
  const int row = row_;
  switch (type) {
    case column_type::string: {
      std::string s(t);
      const int letterCase = GridColumnCase(g_, column);
      for (char& ch : s) {
        if (letterCase == 1 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (letterCase == 2 && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      }
      GridCellStore(g_, column, row, 0.0, s, std::string_view());
      break;
    }
    case column_type::integer:
    case column_type::real:
    case column_type::double_value: {
      // An empty field is an empty cell; it leaves an earlier conversion's error standing.
      if (t.empty()) {
        GridCellClear(g_, column, row, 0);
        break;
      }
      const int kept = services::ErrorQuery(1);
      double value = 0.0;
      if (type == column_type::integer) {
        int v = 0;
        services::IStringToInteger(t, v);
        value = v;
      } else if (type == column_type::real) {
        float v = 0.0f;
        services::IStringToReal(t, v);
        value = v;
      } else {
        services::IStringToDouble(t, value);
      }
      const int converted = services::ErrorQuery(1);
      if (converted != 0) {
        GridCellClear(g_, column, row, 0);
        services::ErrorNumberSet(converted);
        break;
      }
      if (GridValueInRange(g_, column, value) == 0) {
        out_.status = status::kValueOutOfRange;
      } else {
        const std::size_t shown = type == column_type::integer ? kIntegerTextLength : kRealTextLength;
        GridCellStore(g_, column, row, value, t.substr(0, shown), GridColumnFormat(g_, column));
      }
      services::ErrorNumberSet(kept);
      break;
    }
    case column_type::button:
      if ((options_ & csv_load::button_texts) != 0) GridCellStore(g_, column, row, 0.0, t, std::string_view());
      break;
    case column_type::check_box: {
      std::string upper(t);
      for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      GridCheckSet(g_, column, row, upper == "YES" ? 1 : 0);
      break;
    }
    case column_type::radio_button:
      if (!t.empty() && t.front() == 'x') GridRadioSet(g_, column, row);
      break;
    case column_type::menu: {
      // The writer's empty field stands for no option.
      if (t.empty()) {
        GridOptionSet(g_, column, row, 0);
        break;
      }
      const int option = GridOptionGet(g_, column, row);
      if (GridOptionMatch(g_, column, row, t) != 0) {
        GridOptionSet(g_, column, row, option);
        services::ErrorReport(status::kNoMenuCellMatch, "WGridLoad");
      }
      break;
    }
    default: break;
  }
}

void GridCsvReader::line_end() {
  // The rest of the line's row is emptied (the label line gets empty labels).
  for (int c = std::max(0, column_ + 1); c < g_.columnCount; ++c) {
    if (!saved(g_, c)) continue;
    if (row_ == -1) GridColumnLabelSet(g_, c + 1, std::string_view());
    else GridCellClear(g_, c, row_, 2);
  }
  if (row_ >= 0) ++out_.rowsPlaced;
  ++row_;
  column_ = startColumn_;
  lineStarted_ = false;
}

void GridCsvReader::column_next() { ++column_; }

CsvReadOutcome GridCsvReader::finish(bool readError) {
  if (finished_) return out_;
  // Departure: a last line without a line feed is read as a line like any other, because
  // dropping it would lose the last row of a file another program wrote without the final
  // line end.
  if (!stopped_ && !readError && lineStarted_) field_end(true);
  if (!readError && out_.status != status::kReadWriteFailed) {
    const bool rowLabels = (options_ & csv_load::labels) != 0 && startColumn_ == -1;
    for (int r = std::max(0, row_); r < g_.rowCount; ++r) {
      if (rowLabels) GridRowLabelSet(g_, r, std::string_view());
      for (int c = 0; c < g_.columnCount; ++c)
        if (saved(g_, c)) GridCellClear(g_, c, r, 2);
    }
  }
  finished_ = true;
  GridUpdateEnd(g_);
  return out_;
}

CsvReadOutcome grid_csv_read(GridRecord& g, std::string_view bytes, bool tabs, int options, bool growRows) {
  GridCsvReader reader(g, tabs, options, growRows);
  reader.feed(services::windows1252_from_either(bytes));
  return reader.finish();
}

// ---- the files ----

GridRange grid_file_range(const GridRecord& g, std::optional<int> firstColumn, std::optional<int> lastColumn,
                          std::optional<int> firstRow, std::optional<int> lastRow) {
  // Held to the grid before counting from 0, so no bound can overflow.
  GridRange r;
  r.firstColumn = std::clamp(firstColumn.value_or(1), 1, std::max(1, g.columnCount + 1)) - 1;
  r.lastColumn = std::clamp(lastColumn.value_or(g.columnCount), 0, g.columnCount) - 1;
  r.firstRow = std::clamp(firstRow.value_or(1), 1, std::max(1, g.rowCount + 1)) - 1;
  r.lastRow = std::clamp(lastRow.value_or(g.rowCount), 0, g.rowCount) - 1;
  return r;
}

void WGridSave(int grid, std::string_view fileName, std::optional<int> firstColumn, std::optional<int> lastColumn,
               std::optional<int> firstRow, std::optional<int> lastRow, std::optional<int> options) {
  constexpr std::string_view routine = "WGridSave";
  const GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  const GridRange range = grid_file_range(*g, firstColumn, lastColumn, firstRow, lastRow);
  // Departure: the file is written in UTF-8, not in the grid's code page, since the editors
  // and spreadsheets that read it take UTF-8.
  const std::string text =
      services::utf8_from_windows1252(grid_csv_text(*g, range, options.value_or(0), csv_uses_tabs(fileName)));
  report(grid_file_replace(fileName, [&text](int fd) { return services::write_fully(fd, text.data(), text.size()); }),
         routine);
}

void WGridLoad(int grid, std::string_view fileName, std::optional<int> growRows, std::optional<int> options) {
  constexpr std::string_view routine = "WGridLoad";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  int handle = -1;
  services::IFileOpen(fileName, services::kFileRead, handle);
  if (handle < 0) return;
  // Departure: the file may be UTF-8 (what the save writes) or the code page (earlier saves,
  // other programs' exports); which it is is known only at its end, so the whole file is read
  // before a cell changes. The reader then counts its limits in characters either way.
  std::string bytes;
  std::vector<char> block(kCsvFieldLimit);
  bool readError = false;
  for (;;) {
    int count = 0;
    services::IFileRead(handle, block.data(), static_cast<int>(block.size()), count);
    if (count < 0) readError = true;
    if (count <= 0) break;
    bytes.append(block.data(), static_cast<std::size_t>(count));
  }
  services::IFileCloseHandle(handle);
  GridCsvReader reader(*g, csv_uses_tabs(fileName), options.value_or(0), growRows.value_or(0) == 1);
  reader.feed(services::windows1252_from_either(bytes));
  const CsvReadOutcome out = reader.finish(readError);
  // A failed read was reported where it failed.
  if (!readError) report(out.status, routine);
}

}  // namespace grid
