// The grid's two print settings sets.

#include "hardcopy/grid_print_options.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "hardcopy/page_setup.h"
#include "platform/printer.h"
#include "state.h"
#include "windows/grid_editor.h"
#include "windows/system_info.h"

namespace hardcopy {
namespace {

// The margins a set starts with: the default printer's page set-up gives none of its own, so
// one inch all round, in the set's page units.
constexpr int kInitialMarginInch = 1000;
constexpr int kInitialMarginMetric = 2540;

// The unit flag of the user's locale measurement.
int locale_units() {
  // Starts at 0 so that a lookup that stores nothing ends in the metric branch, as does every
  // answer other than 1.
  int measure = 0;
  windows::OsInformationLookup(24, measure);
  return measure == 1 ? kUnitsInch : kUnitsMetric;
}

// Tenths of a millimetre in page units, rounded.
int page_units_of(int tenth_mm, int units) {
  // Adding 127, half of 254, rounds a non-negative size to the nearest thousandth of an inch: 2100
  // becomes 2100127 / 254 = 8268. The product is formed in 64 bits because it passes the int range
  // long before the result does.
  if (units == kUnitsInch) return static_cast<int>((static_cast<std::int64_t>(tenth_mm) * 1000 + 127) / 254);
  return tenth_mm * 10;
}

GridPrintPage default_page(int units) {
  GridPrintPage page;
  // Takes the first entry of the printer list, so the list must hold at least one.
  const platform::PrinterInfo printer = platform::printers().front();
  page.printer = printer.name;
  page.paper = printer.paper;
  page.colours = printer.colours;
  page.pageUnits = units;
  platform::PaperInfo paper;
  // When the paper is not found, the printer's own paper number stays and the width and height
  // keep the values GridPrintPage starts with.
  if (platform::printer_paper(printer, printer.paper, paper)) {
    page.paper = paper.number;
    page.paperWidth = page_units_of(paper.width_tenth_mm, units);
    page.paperHeight = page_units_of(paper.height_tenth_mm, units);
  }
  const int margin = units == kUnitsInch ? kInitialMarginInch : kInitialMarginMetric;
  page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = margin;
  return page;
}

// Multiplies before it divides and truncates, so 8268 thousandths of an inch give 595 points. The
// 64-bit result lets callers clamp instead of overflow.
std::int64_t to_points(const GridPrintPage& page, int units) {
  return static_cast<std::int64_t>(units) * 72 / grid_print_units_per_inch(page);
}

// The reverse of to_points, also truncated, so a round trip can lose a little: 8268 units read as
// 595 points, which store as 8263 units.
int from_points(const GridPrintPage& page, int points) {
  return static_cast<int>(static_cast<std::int64_t>(points) * grid_print_units_per_inch(page) / 72);
}

int clamp_int(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// Values 0 and 2 mean orientation 0, values 1 and 3 mean orientation 1, and others are ignored.
// Width and height are exchanged just when the orientation really changes, so storing the same
// value twice does not turn the paper back.
void orientation_store(GridPrintPage& p, int value) {
  if (value < 0 || value > 3) return;
  const int wanted = value == 1 || value == 3 ? 1 : 0;
  if (p.orientation != wanted) {
    std::swap(p.paperWidth, p.paperHeight);
    p.orientation = wanted;
  }
  const int across = p.marginRight - p.marginLeft;
  const int down = p.marginBottom - p.marginTop;
  // With four equal margins, as a set starts out, both differences are 0 and nothing moves.
  if ((value == 2 && across > down) || (value == 3 && across < down)) {
    p.marginRight = p.marginLeft + down;
    p.marginBottom = p.marginTop + across;
  }
}

// Anything but 1 switches the flag off, including 2 and negative values.
int flag_of(int value) { return value == 1 ? 1 : 0; }

}  // namespace

// Fills both sets on first use and does nothing afterwards until grid_print_options_reset clears
// the flag. Set 0 must be filled first, because set 1 copies its colour flags.
void GridPrintSettingsInit() {
  detail::HardcopyState& st = detail::layer_state();
  bool& filled = windows::grid_print_settings_filled();
  if (filled) return;
  filled = true;
  const int units = locale_units();
  for (std::size_t set = 0; set < st.grid_print_sets.size(); ++set) {
    GridPrintSettings s;
    s.page = default_page(units);
    // A greyscale-only printer counts 2 colours; set 1 takes set 0's colour flags.
    const int colour = set == 0 ? (s.page.colours != 2 ? 1 : 0) : st.grid_print_sets[0].colourTextLines;
    s.colourTextLines = colour;
    // Both colour flags start equal, so a fresh set reads back as colour mode 2 or 0; mode 1 comes
    // from a later store.
    s.colourFull = set == 0 ? colour : st.grid_print_sets[0].colourFull;
    st.grid_print_sets[set] = s;
  }
}

// Fills the sets if needed and returns the live one, so callers edit it in place. Any non-zero
// number means set 1; functions that must refuse other numbers check the range before they call.
GridPrintSettings& grid_print_settings(int set) {
  GridPrintSettingsInit();
  return detail::layer_state().grid_print_sets[set != 0 ? 1 : 0];
}

// Every unit flag other than inches counts as metric, in hundredths of a millimetre.
int grid_print_units_per_inch(const GridPrintPage& page) { return page.pageUnits == kUnitsInch ? 1000 : 2540; }

// Leaves value untouched for a set out of range or an unknown code, so the caller's starting value
// serves as the default.
void GridPrintOptionGet(int code, int& value, int set) {
  if (set < 0 || set >= kGridPrintSets) return;
  namespace gp = grid_print;
  const GridPrintSettings& s = grid_print_settings(set);
  const GridPrintPage& p = s.page;
  switch (code) {
    // The printable width is what the margins leave over: paper 8268 with 1000 on each side leaves
    // 6268 units, or 451 points.
    case gp::printable_width: value = clamp_int(to_points(p, p.paperWidth - p.marginRight - p.marginLeft)); return;
    case gp::printable_height: value = clamp_int(to_points(p, p.paperHeight - p.marginBottom - p.marginTop)); return;
    case gp::left_margin:
    case 34: value = clamp_int(to_points(p, p.marginLeft)); return;
    case gp::top_margin:
    case 35: value = clamp_int(to_points(p, p.marginTop)); return;
    case gp::right_margin: value = clamp_int(to_points(p, p.marginRight)); return;
    case gp::bottom_margin: value = clamp_int(to_points(p, p.marginBottom)); return;
    case gp::orientation: value = p.orientation != 0 ? 1 : 0; return;
    case gp::horizontal_lines: value = s.horizontalLines; return;
    case gp::vertical_lines: value = s.verticalLines; return;
    case gp::repeat_labels: value = s.labelsOnEachPage; return;
    // Full colour outranks coloured text and lines, since storing mode 2 sets both flags.
    case gp::colour_mode: value = s.colourFull != 0 ? 2 : (s.colourTextLines != 0 ? 1 : 0); return;
    case gp::scaling: value = s.scalePercent; return;
    case gp::paper_size: value = 0; return;
    case gp::copies: value = p.copies; return;
    case gp::print_to_file: value = s.printToFile; return;
    case gp::header_mode: value = s.headerMode; return;
    case gp::footer_mode: value = s.footerMode; return;
    default: return;
  }
}

void GridPrintOptionStore(int code, int value, int set) {
  if (set < 0 || set >= kGridPrintSets) return;
  namespace gp = grid_print;
  GridPrintSettings& s = grid_print_settings(set);
  GridPrintPage& p = s.page;
  switch (code) {
    // The width is kept by moving the right margin, with the left one fixed. Paper 8268, left
    // margin 1000 and 451 points (6263 units) give a right margin of 1005. A left margin stored
    // later changes the width again.
    case gp::printable_width: p.marginRight = p.paperWidth - from_points(p, value) - p.marginLeft; return;
    case gp::printable_height: p.marginBottom = p.paperHeight - from_points(p, value) - p.marginTop; return;
    case gp::left_margin:
    case 34: p.marginLeft = from_points(p, value); return;
    case gp::top_margin:
    case 35: p.marginTop = from_points(p, value); return;
    case gp::right_margin: p.marginRight = from_points(p, value); return;
    case gp::bottom_margin: p.marginBottom = from_points(p, value); return;
    case gp::orientation: orientation_store(p, value); return;
    case gp::horizontal_lines: s.horizontalLines = flag_of(value); return;
    case gp::vertical_lines: s.verticalLines = flag_of(value); return;
    case gp::repeat_labels: s.labelsOnEachPage = flag_of(value); return;
    case gp::colour_mode:
      s.colourTextLines = value > 0 ? 1 : 0;
      s.colourFull = value == 2 ? 1 : 0;
      return;
    case gp::scaling: s.scalePercent = std::clamp(value, gp::kScalingMin, gp::kScalingMax); return;
    case gp::copies:
      p.copies = value;
      p.copiesSet = 1;
      return;
    case gp::print_to_file: s.printToFile = value; return;
    case gp::header_mode:
      // A mode outside 0 to 3 is dropped and the earlier one stays, unlike scaling, which is
      // clamped.
      if (value >= 0 && value <= 3) s.headerMode = value;
      return;
    case gp::footer_mode:
      if (value >= 0 && value <= 3) s.footerMode = value;
      return;
    default: return;
  }
}

// Here which is a selector, not a set number: 2 stores in set 1, 3 in both sets, and everything
// else, 1 included, in set 0.
void GridPrintOptionSet(int code, int value, int which) {
  if (which == 2 || which == 3) {
    if (which == 3) GridPrintOptionStore(code, value, 0);
    GridPrintOptionStore(code, value, 1);
    return;
  }
  GridPrintOptionStore(code, value, 0);
}

// Code 9 names the printer of set 0; any other code gets that of set 1.
void GridPrintDeviceName(int code, services::TextRef name) {
  name.assign(grid_print_settings(code == 9 ? 0 : 1).page.printer);
}

int run_page_setup(GridPrintPage& page) {
  // A PDF file named for an earlier set-up whose job never began serves no other: this set-up
  // starts without one, and a cancelled one leaves none behind.
  page.outputFile.clear();
  PageSetupRecord r;
  r.printer = page.printer;
  r.paper = page.paper;
  r.orientation = page.orientation;
  // The record starts with at least one copy, even if a store left 0 or less in the page.
  r.copies = std::max(page.copies, 1);
  r.unit_flag = page.pageUnits;
  r.paper_x = page.paperWidth;
  r.paper_y = page.paperHeight;
  r.left = page.marginLeft;
  r.top = page.marginTop;
  r.right = page.marginRight;
  r.bottom = page.marginBottom;
  // Nothing has been copied back yet, so a set-up that returns 0 leaves the page as it was, apart
  // from the cleared output file.
  if (!PageSetupRun(r)) return 0;
  // Must run before the new name is copied into the page, or the two would never differ. If the
  // printer is not found, the old colour count stays.
  if (r.printer != page.printer) {
    platform::PrinterInfo printer;
    if (platform::printer_find(r.printer, printer)) page.colours = printer.colours;
  }
  page.printer = r.printer;
  page.paper = r.paper;
  page.orientation = r.orientation;
  page.copies = r.copies;
  page.paperWidth = r.paper_x;
  page.paperHeight = r.paper_y;
  page.marginLeft = r.left;
  page.marginTop = r.top;
  page.marginRight = r.right;
  page.marginBottom = r.bottom;
  page.outputFile = r.output_file;
  return 1;
}

// Units 0 and 1 ask for inches, 2 and 3 for metric, and any other value follows the locale. The
// page is converted before the dialog runs, so a cancelled set-up still leaves it in the new
// units.
int GridPrintPageSetup(int units, int set) {
  GridPrintPage& p = grid_print_settings(set).page;
  const int flag = units == 0 || units == 1 ? kUnitsInch : (units == 2 || units == 3 ? kUnitsMetric : locale_units());
  if (flag != p.pageUnits) {
    // The page set-up service's own factor, truncated both ways.
    constexpr double kFactor = 2.54065;
    const auto convert = [&](int& v) {
      // An inch margin of 1000 becomes 2540, and going back gives 999, so repeated changes of unit
      // shrink the sizes slightly.
      v = static_cast<int>(flag == kUnitsMetric ? v * kFactor : v / kFactor);
    };
    for (int* v : {&p.marginLeft, &p.marginTop, &p.marginRight, &p.marginBottom, &p.paperWidth, &p.paperHeight}) {
      convert(*v);
    }
    p.pageUnits = flag;
  }
  return run_page_setup(p);
}

// Changes the name alone; paper, sizes and colour count stay those of the earlier printer.
void grid_print_printer_set(int set, std::string_view name) {
  if (set < 0 || set >= kGridPrintSets) return;
  grid_print_settings(set).page.printer.assign(name);
}

// Clearing the flag makes the next access fill the sets again from the printer and locale.
// Emptying the sets alone would leave them blank, because GridPrintSettingsInit would return at
// once.
void grid_print_options_reset() {
  detail::layer_state().grid_print_sets = {};
  windows::grid_print_settings_filled() = false;
}

}  // namespace hardcopy
