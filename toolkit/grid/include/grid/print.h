#pragma once
// Printing a grid as a ruled table on a printer (or into a PDF file): the cell texts in a
// printer font scaled from the grid's screen font, column labels above and row labels to the
// left, rules and colours as the print set's options say, the page header and footer, and page
// breaks down the rows and across the columns. Set 0 serves WGridPrint, set 1 the grid editor.

#include <optional>
#include <string_view>

#include "grid/record.h"

namespace grid {

// Prints rows firstRow..lastRow and columns firstColumn..lastColumn (1-based; absent: all) of
// a grid with print set 0. outputName names the PDF file written when the set prints to a
// file; documentTitle names the document ("Untitled" when empty). Statuses 1005, 1006, 1017
// and 1 (no printer job could be made) are reported under "WGridPrint".
void WGridPrint(int grid, std::optional<int> firstColumn = std::nullopt, std::optional<int> lastColumn = std::nullopt,
                std::optional<int> firstRow = std::nullopt, std::optional<int> lastRow = std::nullopt,
                std::optional<std::string_view> outputName = std::nullopt,
                std::optional<std::string_view> documentTitle = std::nullopt);

// The print itself, rows and columns 0-based and already checked. fileName is the grid
// editor window's file (header text 1, and the document's name with set 1; empty for a dialog
// grid); text2 is the output file with set 0's print to file, text3 the document title of set
// 0. Returns 1 when the document was printed, 0 when no printer job could be made.
[[nodiscard]] int GridPrintPages(const GridRecord& g, int firstRow, int lastRow, int firstColumn, int lastColumn,
                                 int set, std::string_view fileName, std::string_view text2, std::string_view text3);

}  // namespace grid
