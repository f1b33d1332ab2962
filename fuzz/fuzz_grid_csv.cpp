// CSV and TSV files come from anywhere: any bytes must read into a grid without a fault, a
// stall or an allocation beyond the reader's field limit. The first byte chooses the dialect,
// the load options and the grid's labels; the second the size of the pieces the text arrives
// in, as a file's blocks would. What was read is then written back as CSV and HTML.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/grid_line.h"
#include "grid/files.h"
#include "grid/store.h"
#include "grid_column_dialog.h"
#include "services/errors.h"

namespace {

void register_definitions() {
  static const bool done = [] {
    (void)grid_support::resources_register(grid_support::kColumnDialog, "fuzz_grid_csv.fres");
    services::ErrorModeSet(services::kErrorSilent);
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  register_definitions();
  if (size < 2) return 0;
  const unsigned choice = data[0];
  const std::size_t piece = 1 + static_cast<std::size_t>(data[1]) * 257;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  std::uint32_t style = 0;
  if ((choice & 0x20) != 0) style |= grid::grid_style::column_header;
  if ((choice & 0x40) != 0) style |= grid::grid_style::row_labels;
  grid::GridRecord g;
  g.style = style;
  g.visibleRows = 5;
  const dialogs::GridLine line = dialogs::grid_line_read("8 12 111\n20\nA\nB\nC", style);
  if (!grid::GridDefine(g, line, 6)) return 0;
  // Longer strings and a ranged integer column, so those outcomes are reached too.
  g.columns[0].textLimit = 100;
  (void)grid::GridColumnRangeSet(g, 1, -50, 50);
  grid::GridRowCountSet(g, 4);

  const bool tabs = (choice & 1) != 0;
  const int options = static_cast<int>(choice & (grid::csv_load::labels | grid::csv_load::keep_blanks | grid::csv_load::button_texts));
  grid::GridCsvReader reader(g, tabs, options, (choice & 0x80) != 0);
  for (std::size_t at = 0; at < text.size() && !reader.stopped(); at += piece) reader.feed(text.substr(at, piece));
  const grid::CsvReadOutcome out = reader.finish();

  const grid::GridRange all{0, g.columnCount - 1, 0, g.rowCount - 1};
  const std::string csv = grid::grid_csv_text(g, all, options, tabs);
  grid::HtmlSink sink;
  const int written = grid::grid_html_write(g, all, grid::HtmlSettings{}, sink);
  (void)services::ErrorQuery(1);
  return out.status + written + static_cast<int>(csv.size() + sink.pending.size()) == -1 ? 1 : 0;
}
