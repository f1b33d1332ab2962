#pragma once
// The grid's two print settings sets: each a printer with its paper, orientation, copies and
// margins (its page set-up record) and the grid-print options. Both are taken from the default
// printer the first time any of these routines runs; the grid's printing reads them, and the
// page set-up dialog edits a set's page.

#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace hardcopy {

inline constexpr int kGridPrintSets = 2;  // sets 0 and 1

// Option codes of a set (lengths in points of 1/72 inch).
namespace grid_print {
inline constexpr int printable_width = 1;
inline constexpr int printable_height = 2;
inline constexpr int left_margin = 3;  // also 34
inline constexpr int top_margin = 4;   // also 35
inline constexpr int orientation = 5;  // 0 portrait, 1 landscape; stored 2 and 3 also turn the margins
inline constexpr int horizontal_lines = 6;  // 0/1
inline constexpr int vertical_lines = 7;    // 0/1
inline constexpr int repeat_labels = 8;     // row and column labels on each page, 0/1
inline constexpr int colour_mode = 9;       // 0 none, 1 text and lines, 2 full colour
inline constexpr int scaling = 10;          // per cent, 10-400
inline constexpr int paper_size = 33;       // reads 0, never stored
inline constexpr int right_margin = 36;
inline constexpr int bottom_margin = 37;
inline constexpr int copies = 38;
inline constexpr int print_to_file = 41;
inline constexpr int header_mode = 42;  // 0 none, 1-3 the caller's text 1-3
inline constexpr int footer_mode = 43;  // 0 none, 1 page number, 2 date and time, 3 both
inline constexpr int kScalingMin = 10;
inline constexpr int kScalingMax = 400;
}  // namespace grid_print

// Page units: thousandths of an inch or hundredths of a millimetre.
inline constexpr int kUnitsInch = 4;
inline constexpr int kUnitsMetric = 8;

// A set's page set-up record: the printer and what it prints on, paper and margins in the
// record's page units.
struct GridPrintPage {
  std::string printer;
  int paper = 0;        // the paper's number on the printer
  int orientation = 0;  // 0 portrait, 1 landscape
  int copies = 1;
  int copiesSet = 0;  // the copies were asked for
  int colours = 256;  // the printer's: 2 for a greyscale-only one
  int pageUnits = kUnitsInch;
  int paperWidth = 0, paperHeight = 0;
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  // The PDF file the page set-up's print dialog named (empty: none): the set's next print writes
  // it and takes it out; a later print asks for its file again.
  std::string outputFile;
};

struct GridPrintSettings {
  GridPrintPage page;
  // The printable rectangle in printer pixels, worked out at each print.
  int pageLeft = 0, pageRight = 0, pageTop = 0, pageBottom = 0;
  int scalePercent = 100;
  int horizontalLines = 1;
  int verticalLines = 1;
  int labelsOnEachPage = 1;
  int colourTextLines = 1;
  int colourFull = 1;
  int printToFile = 0;
  int headerMode = 0;
  int footerMode = 0;
};

// Fills both sets from the default printer the first time; nothing afterwards.
void GridPrintSettingsInit();
// A set (any non-zero number: set 1), filled first.
GridPrintSettings& grid_print_settings(int set);
// 1000 for a set kept in thousandths of an inch, 2540 otherwise.
[[nodiscard]] int grid_print_units_per_inch(const GridPrintPage& page);

// value receives option code of set; an unknown code or set leaves it as it was.
void GridPrintOptionGet(int code, int& value, int set);
// Stores option code of set by its rule; an unknown code or set is ignored.
void GridPrintOptionStore(int code, int value, int set);
// which 2 writes set 1, 3 set 0 and then set 1, anything else set 0.
void GridPrintOptionSet(int code, int value, int which = 0);
// The printer of set 0 for code 9, of set 1 for any other code, blank-padded into name.
void GridPrintDeviceName(int code, services::TextRef name);
// Runs the page set-up on a set's record with its margins in units: -1 the locale's
// measurement, 0 and 1 inches, 2 and 3 metric. Returns 1 after OK, else 0.
int GridPrintPageSetup(int units, int set);

// What a page set-up leaves: the printer of a set.
void grid_print_printer_set(int set, std::string_view name);
// The page set-up on a set's page record: 1 after OK (the record then holds the new values),
// else 0.
int run_page_setup(GridPrintPage& page);

// Both sets back to not yet taken from the default printer.
void grid_print_options_reset();

}  // namespace hardcopy
