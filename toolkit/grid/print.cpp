// Printing a grid: bands of rows down the pages, columns across them, labels, rules, colours
// and the page header and footer, drawn on a print job of the set's printer.

#include "grid/print.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grid/api.h"
#include "grid/install.h"
#include "graphics/state.h"
#include "grid/store.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/page_setup.h"
#include "platform/grid_field.h"
#include "platform/printer.h"
#include "services/errors.h"
#include "hardcopy/grid_print_options.h"
#include "windows/message_boxes.h"

namespace grid {
namespace {

constexpr int kBlack = 0;
constexpr int kTransparent = -1;
// The Wingdings marks of check boxes and radio buttons in the cell texts of printing.
constexpr unsigned char kCheckedMark = 0xFE;

// A button control's styles that decide where a check box or radio button puts its mark.
constexpr std::uint32_t kLeftText = 0x20;
constexpr std::uint32_t kPushLike = 0x1000;

int scaled(int v, double num, double den) { return static_cast<int>(static_cast<double>(v) * num / den); }

// One print: the job, its fonts and measures, and where the page stands.
struct Print {
  const GridRecord& g;
  const hardcopy::GridPrintSettings& s;
  platform::PrintJob job = platform::PrintJob::none;
  platform::TextFont cell;
  platform::TextFont symbol;
  int ascent = 0, symbol_ascent = 0;
  int H = 1, A = 1, R = 1;
  int dpi_x = 600, dpi_y = 600;
  double screen_dpi_x = 96.0;
  int scale = 100;
  int line_colour = kBlack;
  hardcopy::TwipsRect twips;
  int page = 0;
  bool fresh = true;  // the job's first page is there and not yet used
  std::string_view text1, text2, text3;
  // Worked out once a print: the row-label column's width without the corner text, and where
  // each check-box and radio-button column puts its marks (-1 not yet known).
  mutable int labels_width = -1;
  mutable std::vector<int> mark_align;

  Print(const GridRecord& grid, const hardcopy::GridPrintSettings& settings) : g(grid), s(settings) {}

  void page_start() {
    if (fresh) fresh = false;
    else platform::print_new_page(job);
    ++page;
    hardcopy::PageHeaderFooterDraw(s.headerMode, s.footerMode, job, twips, page, text1, text2, text3);
    platform::PenSpec pen;
    pen.colour = line_colour;
    pen.width = 1;
    platform::print_set_pen(job, pen);
  }

  void rule(int x1, int y1, int x2, int y2) const { platform::print_line(job, x1, y1, x2, y2); }

  int width(std::string_view text) const {
    return static_cast<int>(platform::print_text_width(job, cell, text) + 0.5);
  }
  int mark_width(char mark) const {
    return static_cast<int>(platform::print_text_width(job, symbol, std::string_view(&mark, 1)) + 0.5);
  }
  // Text with its top at y; align 0 starts at x, 1 centres on it, 2 ends at it.
  void text(std::string_view t, int x, int y, int align, int colour) const {
    platform::print_text(job, cell, x, y + ascent, 0.0, t, align, colour, kTransparent);
  }
  void mark(char m, int x, int y, int align, int colour) const {
    platform::print_text(job, symbol, x, y + symbol_ascent, 0.0, std::string_view(&m, 1), align, colour, kTransparent);
  }
};

// Where a band's page stands vertically.
struct Band {
  int first = 0, last = 0;  // rows
  bool labels = false;      // the column-label line is drawn
  int top = 0;              // pageTop
  [[nodiscard]] int label_height(const Print& p) const { return labels ? p.H * 3 / 2 : 0; }
  [[nodiscard]] int bottom(const Print& p) const {
    return top + label_height(p) + p.R * (last - first + 1) + (p.s.horizontalLines != 0 ? 0 : p.H / 2);
  }
  // The top of the text of the band's k-th row.
  [[nodiscard]] int text_y(const Print& p, int k) const { return top + label_height(p) + p.H / 4 + k * p.R; }
};

bool is_mark_column(int type) { return type == column_type::check_box || type == column_type::radio_button; }

// Whether any cell of a check-box or radio-button column has a label of its own.
bool column_has_labels(const GridRecord& g, int column) {
  for (int r = 0; r < g.rowCount; ++r) {
    if (!GridCellDisplayText(g, column, r, 2).empty()) return true;
  }
  return false;
}

// The printed width of a cell: its text, or a mark with its label.
int cell_width(const Print& p, int column, int row) {
  const GridColumnRecord& c = p.g.columns[static_cast<std::size_t>(column)];
  if (!is_mark_column(c.columnType)) return p.width(GridCellDisplayText(p.g, column, row, 1));
  const std::string mark = GridCellDisplayText(p.g, column, row, 1);
  const std::string label = GridCellDisplayText(p.g, column, row, 2);
  int w = p.mark_width(mark.empty() ? static_cast<char>(kCheckedMark) : mark[0]);
  if (!label.empty()) w += p.A + p.width(label);
  return w;
}

// The row-label column of one page at x: x moves to its right edge.
void GridPrintRowLabels(const Print& p, const Band& band, int& x) {
  const GridRecord& g = p.g;
  const bool corner = band.labels;
  const std::string corner_text = corner ? GridColumnLabelGet(g, 0) : std::string();
  int w = 0;
  if (g.has_row_labels()) {
    if (p.labels_width < 0) {
      // The widest label of every row in use, so that every page's column is as wide.
      p.labels_width = scaled(g.rowLabelWidth, p.dpi_x * static_cast<double>(p.scale), p.screen_dpi_x * 100.0);
      for (int r = 0; r < g.rowCount; ++r) p.labels_width = std::max(p.labels_width, p.A + p.width(GridRowLabelGet(g, r)));
    }
    w = p.labels_width;
    if (!corner_text.empty()) w = std::max(w, p.A + p.width(corner_text));
    if (corner && !corner_text.empty()) p.text(corner_text, x + p.A / 2, band.top + p.H / 4, 0, kBlack);
    for (int r = band.first; r <= band.last; ++r) {
      p.text(GridRowLabelGet(g, r), x + p.A / 2, band.text_y(p, r - band.first), 0, kBlack);
    }
  }
  if (g.has_row_labels() || p.s.verticalLines != 0) {
    const int bottom = band.bottom(p);
    const int left_top = band.labels && corner_text.empty() ? band.top + band.label_height(p) : band.top;
    p.rule(x, left_top, x, bottom);
    p.rule(x + w, band.top, x + w, bottom);
  }
  x += w;
}

// The horizontal rules of a page, from the page's left edge (or the row-label column's right
// edge for the top border) to x.
void page_rules(const Print& p, const Band& band, int labels_right, int x) {
  const int left = p.s.pageLeft;
  const bool corner = band.labels && !GridColumnLabelGet(p.g, 0).empty();
  p.rule(corner ? left : labels_right, band.top, x, band.top);
  if (band.labels) p.rule(left, band.top + band.label_height(p), x, band.top + band.label_height(p));
  if (p.s.horizontalLines != 0) {
    for (int k = 0; k <= band.last - band.first; ++k) {
      const int y = band.top + band.label_height(p) + (k + 1) * p.R;
      p.rule(left, y, x, y);
    }
  } else {
    p.rule(left, band.bottom(p), x, band.bottom(p));
  }
}

// The column's cells of the band at x, W wide.
void column_cells(const Print& p, const Band& band, int column, int x, int W) {
  const GridRecord& g = p.g;
  const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
  const int type = c.columnType;
  const bool marks = is_mark_column(type);
  // Anchor: 0 left, 1 centred, 2 right.
  int align = 0;
  if (is_edit_kind(type) || type == column_type::button) align = GridColumnAlignment(g, column);
  else if (marks) {
    int& known = p.mark_align[static_cast<std::size_t>(column)];
    if (known < 0) {
      const bool left_text = (c.templ.style & kLeftText) != 0 && (c.templ.style & kPushLike) == 0;
      known = !column_has_labels(g, column) ? 1 : (left_text ? 2 : 0);
    }
    align = known;
  }
  const int anchor = align == 2 ? x + W - p.A / 2 : (align == 1 ? x + W / 2 : x + p.A / 2);
  for (int r = band.first; r <= band.last; ++r) {
    const int y = band.text_y(p, r - band.first);
    const int top = p.s.horizontalLines != 0 ? y - p.H / 4 : y;
    int text_colour = kBlack;
    int t = -1, b = -1;
    GridCellColours(g, column, r, t, b);
    if (p.s.colourTextLines != 0) {
      if (t == -1) t = g.fieldTextColour;
      if (t != -1) text_colour = t;
    }
    if (p.s.colourFull != 0) {
      if (b == -1) b = g.fieldBackgroundColour;
      if (b != -1) {
        platform::print_set_brush(p.job, b);
        platform::print_rect(p.job, platform::Rect{x + 1, top, W, p.R});
        platform::print_set_brush(p.job, -1);
      }
    }
    platform::print_set_clip(p.job, platform::Rect{x + 1, top, W, p.R});
    const std::string shown = GridCellDisplayText(g, column, r, 1);
    if (!marks) {
      p.text(shown, anchor, y, align, text_colour);
    } else {
      const char m = shown.empty() ? static_cast<char>(kCheckedMark) : shown[0];
      const std::string label = GridCellDisplayText(g, column, r, 2);
      p.mark(m, anchor, y, align, text_colour);
      if (!label.empty() && align == 0) p.text(label, anchor + p.mark_width(m) + p.A / 2, y, 0, text_colour);
      if (!label.empty() && align == 2) p.text(label, anchor - p.mark_width(m) - p.A / 2, y, 2, text_colour);
    }
    platform::print_clear_clip(p.job);
  }
}


}  // namespace

int GridPrintPages(const GridRecord& g, int firstRow, int lastRow, int firstColumn, int lastColumn, int set,
                   std::string_view fileName, std::string_view text2, std::string_view text3) {
  hardcopy::GridPrintSettings& s = hardcopy::grid_print_settings(set);
  hardcopy::GridPrintPage& page = s.page;
  const std::string_view named = set != 0 ? fileName : text3;
  platform::PrintJobSpec spec;
  spec.printer = page.printer;
  spec.landscape = page.orientation != 0;
  spec.copies = std::max(page.copies, 1);
  spec.paper = page.paper;
  spec.owner = windows::DialogOwnerWindow();
  spec.title = named.empty() ? "Untitled" : std::string(named);
  // A file given here goes before the one the page set-up's print dialog named. That one serves
  // this job alone: it leaves the set's page here, whether or not the job starts, so that the
  // next PDF job asks for its file again, with its overwrite question.
  std::string set_up_file = std::exchange(page.outputFile, {});
  spec.output_file = s.printToFile != 0 && !text2.empty() ? std::string(text2) : std::move(set_up_file);
  int error = 0;
  Print p(g, s);
  p.mark_align.assign(static_cast<std::size_t>(g.columnCount), -1);
  p.job = platform::print_begin(spec, error);
  if (p.job == platform::PrintJob::none) return 0;
  p.text1 = fileName;
  p.text2 = text2;
  p.text3 = text3;

  // Fonts: the grid's screen font at the printer's resolution and the set's scale.
  const platform::PrintJobInfo info = platform::print_job_info(p.job);
  const platform::GridFontInfo screen = platform::grid_font_info(grid_window(g));
  p.dpi_x = p.dpi_y = std::max(info.dpi, 1);
  p.screen_dpi_x = screen.dpi_x > 0.0 ? screen.dpi_x : 96.0;
  const double screen_dpi_y = screen.dpi_y > 0.0 ? screen.dpi_y : 96.0;
  p.scale = s.scalePercent;
  p.cell.family = 0;
  p.cell.face = screen.face;
  p.cell.height = std::clamp(scaled(screen.em, static_cast<double>(p.dpi_y) * p.scale, screen_dpi_y * 100.0), 1,
                             platform::kTextPixelsMax);
  p.cell.bold = screen.bold;
  p.cell.italic = screen.italic;
  p.cell.underline = screen.underline;
  p.symbol = p.cell;
  p.symbol.face = "Wingdings";
  p.symbol.bold = p.symbol.italic = p.symbol.underline = false;
  const platform::TextFontCell cell = platform::print_font_cell(p.job, p.cell);
  p.ascent = cell.ascent;
  p.symbol_ascent = platform::print_font_cell(p.job, p.symbol).ascent;
  p.H = std::max(cell.height, 1);
  p.A = std::max(cell.sample_width / 54, 1);
  p.R = s.horizontalLines != 0 ? p.H * 3 / 2 : p.H;

  // The page in printer pixels and in twips.
  const int upi = hardcopy::grid_print_units_per_inch(page);
  const auto px = [&](int units, int dpi) { return static_cast<int>(static_cast<std::int64_t>(units) * dpi / upi); };
  const auto tw = [&](int units) { return static_cast<int>(static_cast<std::int64_t>(units) * 1440 / upi); };
  s.pageLeft = px(page.marginLeft, p.dpi_x);
  s.pageRight = px(page.paperWidth - page.marginRight, p.dpi_x);
  s.pageTop = px(page.marginTop, p.dpi_y);
  s.pageBottom = px(page.paperHeight - page.marginBottom, p.dpi_y);
  p.twips = {tw(page.marginLeft), tw(page.marginTop), tw(page.paperWidth - page.marginRight),
             tw(page.paperHeight - page.marginBottom)};
  p.line_colour = s.colourTextLines != 0 ? g.lineColour : kBlack;
  hardcopy::PageHeaderFooterInit(s.headerMode, s.footerMode, p.job);

  // Rows per page; every band holds at least one row, so a page too small for a row still
  // prints one on each page and the print ends.
  const int N = std::max(1, (s.pageBottom - s.pageTop) / p.R - (g.has_header() ? 1 : 0));
  int last_printed = -1;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    if ((g.columns[static_cast<std::size_t>(c)].columnFlags & column_flag::print) != 0) last_printed = c;
  }
  const bool once = s.labelsOnEachPage == 0;
  // Departure: with the labels on each page, a further page across repeats the grid's first
  // printed column after the row labels too, when the page's first column fits beside it. A grid
  // whose rows are keyed by a data column (the results' depth or pile length), its row labels
  // blank, would leave that page's rows with nothing to tie them to.
  int first_printed = -1;
  for (int c = firstColumn; c <= lastColumn && first_printed < 0; ++c) {
    if ((g.columns[static_cast<std::size_t>(c)].columnFlags & column_flag::print) != 0) first_printed = c;
  }
  int row = firstRow;
  for (int band_number = 0; row <= lastRow; ++band_number) {
    const int rows = N + (band_number > 0 && once && g.has_header() ? 1 : 0);
    Band band;
    band.first = row;
    band.last = std::min(lastRow, row + rows - 1);
    band.labels = g.has_header() && (!once || band_number == 0);
    band.top = s.pageTop;
    p.page_start();
    int x = s.pageLeft;
    GridPrintRowLabels(p, band, x);
    int labels_right = x;
    bool first_on_page = true;
    const auto printed_width = [&](int c) {
      int W = scaled(g.columns[static_cast<std::size_t>(c)].width, p.dpi_x * static_cast<double>(p.scale),
                     p.screen_dpi_x * 100.0);
      for (int r = band.first; r <= band.last; ++r) W = std::max(W, p.A + cell_width(p, c, r));
      return W;
    };
    const auto print_column = [&](int c, int W) {
      if (band.labels) {
        platform::print_set_clip(p.job, platform::Rect{x + 1, band.top, W, band.label_height(p)});
        p.text(GridColumnLabelGet(g, c + 1), x + W / 2, band.top + p.H / 4, 1, kBlack);
        platform::print_clear_clip(p.job);
      }
      column_cells(p, band, c, x, W);
      x += W;
      if (s.verticalLines != 0 || c == last_printed) p.rule(x, band.top, x, band.bottom(p));
    };
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const GridColumnRecord& col = g.columns[static_cast<std::size_t>(c)];
      if ((col.columnFlags & column_flag::print) == 0) continue;
      int W = printed_width(c);
      if (!first_on_page && x + W > s.pageRight) {
        // The band goes on over a new page with the same rows.
        if (s.verticalLines == 0) p.rule(x, band.top, x, band.bottom(p));
        page_rules(p, band, labels_right, x);
        p.page_start();
        x = s.pageLeft;
        if (!once) GridPrintRowLabels(p, band, x);
        else p.rule(x, band.top, x, band.bottom(p));
        labels_right = x;
        // The key comes again only beside this page's first column whole: a column that fits a
        // page by itself is never cut to make room for it.
        if (!once && first_printed >= 0 && first_printed != c) {
          const int key = printed_width(first_printed);
          if (x + key + W <= s.pageRight) {
            print_column(first_printed, key);
            if (s.verticalLines == 0) p.rule(x, band.top, x, band.bottom(p));
          }
        }
        first_on_page = true;
      }
      // A column first on its page and wider than the page is cut to it, keeping at least a
      // pixel: every page holds at least one column.
      if (first_on_page && x + W > s.pageRight) W = std::max(s.pageRight - x, 1);
      print_column(c, W);
      first_on_page = false;
    }
    page_rules(p, band, labels_right, x);
    row = band.last + 1;
  }
  platform::print_end(p.job);
  return 1;
}

void WGridPrint(int grid, std::optional<int> firstColumn, std::optional<int> lastColumn, std::optional<int> firstRow,
                std::optional<int> lastRow, std::optional<std::string_view> outputName,
                std::optional<std::string_view> documentTitle) {
  constexpr std::string_view kRoutine = "WGridPrint";
  const GridResolver& resolver = grid_resolver();
  if (grid != 0 && (resolver.dialog_current == nullptr || !resolver.dialog_current())) {
    services::ErrorReport(services::status::kNoDialog, kRoutine);
    return;
  }
  const GridRecord* g = resolver.find != nullptr ? resolver.find(grid) : nullptr;
  if (g == nullptr || g->defined == 0) {
    services::ErrorReport(services::status::kInvalidField, kRoutine);
    return;
  }
  const int fc = firstColumn.value_or(1), lc = lastColumn.value_or(g->columnCount);
  const int fr = firstRow.value_or(1), lr = lastRow.value_or(g->rowCount);
  const auto inside = [](int v, int n) { return v >= 1 && v <= n; };
  if (!inside(fc, g->columnCount) || !inside(lc, g->columnCount) || !inside(fr, g->rowCount) ||
      !inside(lr, g->rowCount) || fr > lr || fc > lc) {
    services::ErrorReport(services::status::kCellOutOfRange, kRoutine);
    return;
  }
  // Errors of the graphics and hardcopy layers beneath are reported under this routine.
  graphics::state().routineName.assign(kRoutine);
  const auto trimmed = [](std::optional<std::string_view> t) {
    std::string_view v = t.value_or(std::string_view{});
    while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.remove_suffix(1);
    return v;
  };
  if (GridPrintPages(*g, fr - 1, lr - 1, fc - 1, lc - 1, 0, {}, trimmed(outputName), trimmed(documentTitle)) == 0) {
    services::ErrorReport(services::status::kOpenFailed, kRoutine);
  }
}

}  // namespace grid
