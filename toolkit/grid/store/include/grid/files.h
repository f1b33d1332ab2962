#pragma once
// A grid's cells as delimited text (CSV, or TSV when the file's extension is "tsv") in both
// directions, and as an HTML table. The file routines are thin: the texts are made and read
// in memory (bytes in, outcome out), and saving replaces the file atomically, so a failed save
// leaves the old file whole. The grid holds Windows-1252 texts; the files are written in UTF-8
// without a byte-order mark, and a delimited file is read in either form.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "grid/record.h"

namespace grid {

// WGridSave options.
namespace csv_save {
inline constexpr int no_quotes = 1;     // always in force for tabs
inline constexpr int labels = 2;        // a line of column labels, a field of row labels
inline constexpr int empty_values = 4;  // empty numbers written as the dialog's empty values
inline constexpr int button_texts = 16;
}  // namespace csv_save

// WGridLoad options.
namespace csv_load {
inline constexpr int labels = 2;
inline constexpr int keep_blanks = 8;  // string fields keep their trailing blanks
inline constexpr int button_texts = 16;
}  // namespace csv_load

// WGridSaveHTML options.
namespace html_option {
inline constexpr int fragment = 1;
inline constexpr int centred = 2;
inline constexpr int check_yes_no = 4;
inline constexpr int no_colours = 8;
inline constexpr int check_marks = 16;
}  // namespace html_option

// The reader holds a field of at least this many bytes (more when a column's texts need it).
inline constexpr std::size_t kCsvFieldLimit = 65000;

// A rectangle of a grid, 0-based and inclusive.
struct GridRange {
  int firstColumn = 0;
  int lastColumn = -1;
  int firstRow = 0;
  int lastRow = -1;
};

// ---- public routines ----

// The rectangle (1-based, defaults the whole grid, clamped to it) as CSV or TSV. Status 1 when
// the file cannot be made (a blank name, a folder, no permission), 2 when writing it fails;
// both leave an old file whole. Reported under "WGridSave".
void WGridSave(int grid, std::string_view fileName, std::optional<int> firstColumn = std::nullopt,
               std::optional<int> lastColumn = std::nullopt, std::optional<int> firstRow = std::nullopt,
               std::optional<int> lastRow = std::nullopt, std::optional<int> options = std::nullopt);
// Fills the grid from the file; growRows 1 adds rows up to the capacity as lines arrive. The
// open and read routines report their own failures; 1009, 1054 and 2 (a field longer than the
// reader holds) are reported under "WGridLoad" at the end, 1055 at once for each cell.
void WGridLoad(int grid, std::string_view fileName, std::optional<int> growRows = std::nullopt,
               std::optional<int> options = std::nullopt);
// The rectangle as an HTML 4.01 document or table fragment. Status 1 or 2 as for WGridSave,
// under "WGridSaveHTML".
void WGridSaveHTML(int grid, std::string_view fileName, std::optional<int> firstColumn = std::nullopt,
                   std::optional<int> lastColumn = std::nullopt, std::optional<int> firstRow = std::nullopt,
                   std::optional<int> lastRow = std::nullopt, std::optional<int> options = std::nullopt,
                   std::optional<std::string_view> title = std::nullopt, std::optional<int> borderWidth = std::nullopt,
                   std::optional<int> backgroundColour = std::nullopt,
                   std::optional<std::string_view> styleText = std::nullopt);

// Doubles every double quote of the text; added: how many were inserted.
void GridCsvQuoteDouble(std::string& text, int& added);
// "&", "<", ">" and double quotes as character references; everything else as it is.
[[nodiscard]] std::string HtmlEscape(std::string_view text);

// ---- the in-memory texts behind them ----

// Whether a file name asks for tabs: its extension, lower-cased, is exactly "tsv".
[[nodiscard]] bool csv_uses_tabs(std::string_view fileName);
// The delimited text of the rectangle.
[[nodiscard]] std::string grid_csv_text(const GridRecord& g, const GridRange& range, int options, bool tabs);

// What a read of delimited text left: 0, 1009, 1054 (the last set), or 2 when a field was
// longer than the reader holds (the load then ends where it was).
struct CsvReadOutcome {
  int status = 0;
  int rowsPlaced = 0;  // lines placed into data rows
};

// Reads delimited text into the grid in pieces of any size, as a file arrives: feed() each
// piece in order, then finish(). Between the two the grid's repaints are suspended.
class GridCsvReader {
 public:
  GridCsvReader(GridRecord& g, bool tabs, int options, bool growRows);
  ~GridCsvReader();
  GridCsvReader(const GridCsvReader&) = delete;
  GridCsvReader& operator=(const GridCsvReader&) = delete;
  void feed(std::string_view bytes);
  // Whether the rest of the text would change nothing more (1054, or a field too long).
  [[nodiscard]] bool stopped() const { return stopped_; }
  // Places a last line without a line feed, empties what the text did not reach and resumes
  // repaints. A read error ends the load without emptying anything (the cells placed stay).
  [[nodiscard]] CsvReadOutcome finish(bool readError = false);

 private:
  void byte(char c);
  void field_end(bool lineEnd);
  void place(std::string_view text);
  void line_end();
  void column_next();

  GridRecord& g_;
  bool tabs_;
  int options_;
  bool grow_;
  std::size_t limit_;
  std::string field_;
  int quotes_ = 0;
  bool cr_ = false;
  bool lineStarted_ = false;
  int row_ = 0;
  int column_ = 0;
  int startColumn_ = 0;
  bool stopped_ = false;
  bool finished_ = false;
  CsvReadOutcome out_;
};

// The whole text at once, in UTF-8 or Windows-1252 (services::windows1252_from_either); the
// pieces fed to the reader above are Windows-1252.
[[nodiscard]] CsvReadOutcome grid_csv_read(GridRecord& g, std::string_view bytes, bool tabs, int options,
                                           bool growRows);

// What WGridSaveHTML takes besides the rectangle.
struct HtmlSettings {
  int options = 0;
  std::optional<std::string> title;
  int borderWidth = 0;
  std::optional<int> backgroundColour;
  std::string styleText;
};

// Lines of an HTML document as they are written: kept in memory and handed to the file in
// large pieces.
struct HtmlSink {
  int fd = -1;  // -1: the text only collects in pending
  std::string pending;
};
// One line (ended by LF), the code page's text in UTF-8, unless writeStatus already holds a failed write; afterwards 0 or the
// errno of the write that failed.
void HtmlLineWrite(HtmlSink& sink, std::string_view text, int& writeStatus);

// The document or fragment through the sink (flushed at the end): 0 or the errno of the
// write that failed.
[[nodiscard]] int grid_html_write(const GridRecord& g, const GridRange& range, const HtmlSettings& settings,
                                  HtmlSink& sink);

}  // namespace grid
