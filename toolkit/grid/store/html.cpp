// A grid's cells as an HTML 4.01 table: a whole document with a style sheet, or a fragment with
// inline styles for pasting into another page.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "file_save.h"
#include "grid/files.h"
#include "grid/store.h"
#include "routine_grid.h"
#include "services/atomic_save.h"
#include "services/fixed_text.h"
#include "services/utf8_text.h"
#include "text_forms.h"

namespace grid {
namespace {

// Pieces are flushed to the file once this much has collected.
constexpr std::size_t kFlushSize = 1 << 16;

// Indexed by the 0, 1 or 2 from alignment(). The initials also complete the class names cl, cc and
// cr of the style sheet, so order and spelling both matter.
constexpr std::string_view kAlignNames[] = {"left", "center", "right"};

// Pieces joined (one allocation, and no temporaries for the compiler to second-guess).
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::size_t n = 0;
  for (const std::string_view p : pieces) n += p.size();
  std::string s;
  s.reserve(n);
  for (const std::string_view p : pieces) s.append(p);
  return s;
}

// A packed colour (red in the low byte) as rrggbb.
std::string rrggbb(int colour) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  // Takes the low byte first: 0x332211 gives 112233, and a pure red of 0x0000FF gives ff0000.
  for (const int shift : {0, 8, 16}) {
    const int v = (colour >> shift) & 0xFF;
    s += kHex[v >> 4];
    s += kHex[v & 0xF];
  }
  return s;
}

// The style text may not end the style element: its "<" goes as the CSS escape.
std::string style_safe(std::string_view text) {
  std::string s;
  for (const char c : text) {
    // The blank after the escape ends it. Without it, a following digit or a letter from a to f
    // would be read as part of the character number.
    if (c == '<') s += "\\3C ";
    else s += c;
  }
  return s;
}

std::string trimmed_text(std::string_view text) { return std::string(services::trimmed(text)); }

bool has_label(const GridRecord& g, int column, int row) { return !is_blank_text(GridCellText(g, column, row)); }

// 0 left, 1 centre, 2 right: check-box and radio columns are centred unless a written cell
// carries a label.
int alignment(const GridRecord& g, int column, const GridRange& range) {
  const int type = g.columns[static_cast<std::size_t>(column)].columnType;
  if (type != column_type::check_box && type != column_type::radio_button) return GridColumnAlignment(g, column);
  // One label among the written rows sets the whole column to the left. Rows outside the range are
  // not looked at, so the same column may be aligned differently in another export.
  for (int r = range.firstRow; r <= range.lastRow; ++r)
    if (has_label(g, column, r)) return 0;
  return 1;
}

// Only a text of length zero gets the non-breaking space; one made of blanks is escaped and
// written as it stands.
std::string cell_or_space(std::string_view text) { return text.empty() ? std::string("&nbsp;") : HtmlEscape(text); }

// The result is finished HTML with the cell's texts already escaped, so a caller must not escape
// it again. Check-box and radio labels follow the mark after a blank, and a blank label adds
// nothing.
std::string cell_content(const GridRecord& g, int column, int row, int options) {
  const int type = g.columns[static_cast<std::size_t>(column)].columnType;
  const std::string label = GridCellText(g, column, row);
  const std::string after = is_blank_text(label) ? std::string() : cat({" ", HtmlEscape(label)});
  switch (type) {
    case column_type::check_box: {
      const bool checked = GridCheckGet(g, column, row) == 1;
      std::string_view mark;
      // check_marks wins when check_yes_no is set as well; with neither, a bullet is used. The
      // unchecked mark and bullet are written but hidden, so they take up the same width and the
      // labels behind them stay in line.
      if ((options & html_option::check_marks) != 0) {
        mark = checked ? "&#10003;" : "<span style=\"visibility: hidden;\">&#10003;</span>";
      } else if ((options & html_option::check_yes_no) != 0) {
        mark = checked ? "Y" : "N";
      } else {
        mark = checked ? "&bull;" : "<span style=\"visibility: hidden;\">&bull;</span>";
      }
      return cat({mark, after});
    }
    case column_type::radio_button: {
      // GridRadioGet counts from 1 and row from 0, so an answer of 3 selects row 2. An answer of 0
      // becomes -1 and matches no row.
      const bool selected = GridRadioGet(g, column) - 1 == row;
      std::string s = "<input type=\"radio\" value=\"";
      if (!is_blank_text(label)) s += HtmlEscape(label);
      // Both endings begin with the quote that closes the value attribute. Quotes inside the label
      // have been escaped by then, so they cannot close it sooner.
      s += selected ? "\" checked>" : "\" disabled>";
      return cat({s, after});
    }
    case column_type::menu: return cell_or_space(GridOptionText(g, column, GridOptionGet(g, column, row)));
    default: return cell_or_space(label);
  }
}

// Writes a whole document's opening, up to and including the body tag. The classes rl, cl, cc and
// cr declared here are the ones grid_html_write puts on its cells, so a change of name has to be
// made in both. A fragment skips this function, which is why its cells carry their styles inline.
void head_write(HtmlSink& sink, const HtmlSettings& s, const std::string& border, const std::string& borderColour,
                int& ws) {
  HtmlLineWrite(sink, "<!doctype html public \"-//w3c//dtd html 4.01//en\">", ws);
  HtmlLineWrite(sink, "<html>", ws);
  HtmlLineWrite(sink, "<head>", ws);
  // Departure: the document names its charset, since it is written in UTF-8 (HtmlLineWrite).
  HtmlLineWrite(sink, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", ws);
  if (s.title) HtmlLineWrite(sink, cat({"<title>", HtmlEscape(trimmed_text(*s.title)), "</title>"}), ws);
  HtmlLineWrite(sink, "<style>", ws);
  if (s.backgroundColour) HtmlLineWrite(sink, cat({"body {background-color:#", rrggbb(*s.backgroundColour), ";}"}), ws);
  if (!services::is_blank(s.styleText))
    HtmlLineWrite(sink, cat({"body, table td, table th {", style_safe(trimmed_text(s.styleText)), ";}"}), ws);
  std::string table = cat({"table, table td, table th {border-style:solid; border-width:", border,
                           "px; border-color:#", borderColour, "; padding: 5px; "});
  if ((s.options & html_option::centred) != 0) table += "margin-left:auto; margin-right:auto;";
  table += "border-collapse: collapse;}";
  HtmlLineWrite(sink, table, ws);
  HtmlLineWrite(sink, "table th {text-align:center; font-weight: bold;}", ws);
  HtmlLineWrite(sink, ".rl {text-align:left; font-weight: bold;}", ws);
  HtmlLineWrite(sink, ".cl {text-align:left;}", ws);
  HtmlLineWrite(sink, ".cc {text-align:center;}", ws);
  HtmlLineWrite(sink, ".cr {text-align:right;}", ws);
  HtmlLineWrite(sink, "</style>", ws);
  HtmlLineWrite(sink, "</head>", ws);
  HtmlLineWrite(sink, "<body>", ws);
}

}  // namespace

// Departure: "&" and double quotes are escaped too, where the documented export copies them
// unchanged: a cell holding "&lt;" or "R&D" would otherwise show another text in a browser,
// and a double quote would end a radio button's value attribute early.
std::string HtmlEscape(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  // A single pass over the input, so the ampersand that begins an inserted entity is not escaped a
  // second time.
  for (const char c : text) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c; break;
    }
  }
  return s;
}

// Once writeStatus is non-zero, further lines are dropped, so callers can write a run of lines
// without testing each. The text must still be in Windows-1252, because the conversion to UTF-8
// happens here; passing UTF-8 would encode it twice.
void HtmlLineWrite(HtmlSink& sink, std::string_view text, int& writeStatus) {
  if (writeStatus != 0) return;
  sink.pending += services::utf8_from_windows1252(text);
  sink.pending += '\n';
  // A negative fd turns flushing off and lets the output collect in pending. With a file, whole
  // lines go out once 65536 bytes or more have gathered.
  if (sink.fd >= 0 && sink.pending.size() >= kFlushSize) {
    writeStatus = services::write_fully(sink.fd, sink.pending.data(), sink.pending.size());
    sink.pending.clear();
  }
}

// Writes the table for a 0-based inclusive range that must lie inside the built columns, and
// returns 0 or the status of the first write that failed. With a negative sink.fd the finished
// text is left in sink.pending for the caller.
int grid_html_write(const GridRecord& g, const GridRange& range, const HtmlSettings& s, HtmlSink& sink) {
  int ws = 0;
  const bool fragment = (s.options & html_option::fragment) != 0;
  const bool centred = (s.options & html_option::centred) != 0;
  const bool colours = (s.options & html_option::no_colours) == 0;
  const std::string border = integer_text(s.borderWidth < 0 ? 0 : s.borderWidth);
  // Without colours the borders become black, and the cells below get no colour styles.
  const std::string borderColour = colours ? rrggbb(g.lineColour) : std::string("000000");
  if (!fragment) head_write(sink, s, border, borderColour, ws);
  else if (centred) HtmlLineWrite(sink, "<center>", ws);
  // Departure: the title is escaped, in this heading and in the document's title element,
  // where the documented export writes it unchanged: a "<" in it would open markup that
  // swallows the heading or the whole page.
  if (s.title && !services::is_blank(*s.title))
    HtmlLineWrite(sink, cat({"<h2>", HtmlEscape(trimmed_text(*s.title)), "</h2>"}), ws);
  HtmlLineWrite(sink,
                fragment ? cat({"<table border=", border, " cellpadding=5 style=\"border-collapse: collapse;\">"})
                         : std::string("<table>"),
                ws);

  std::vector<int> columns;
  std::vector<int> aligns;
  // Columns without the files flag are left out of header and rows alike. The alignment is settled
  // once per column, as finding it may scan the rows for labels. columns and aligns run in step,
  // so an entry added to one needs its partner in the other.
  for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
    if ((g.columns[static_cast<std::size_t>(c)].columnFlags & column_flag::files) == 0) continue;
    columns.push_back(c);
    aligns.push_back(alignment(g, c, range));
  }
  int hasHeader = 0;
  int rowLabelWidth = 0;
  GridLabelInfo(g, hasHeader, rowLabelWidth);
  const bool rowLabels = rowLabelWidth != 0;

  if (hasHeader != 0) {
    // The empty first cell stands above the row labels; without it the headings would sit one
    // column too far left.
    HtmlLineWrite(sink, rowLabels ? "<tr><td></td>" : "<tr>", ws);
    // GridColumnLabelGet takes a column counted from 1, hence c + 1, while GridRowLabelGet further
    // down is given the 0-based row.
    for (const int c : columns)
      HtmlLineWrite(sink,
                    cat({fragment ? "<th style=\"text-align:center;\">" : "<th>",
                         cell_or_space(GridColumnLabelGet(g, c + 1)), "</th>"}),
                    ws);
    HtmlLineWrite(sink, "</tr>", ws);
  }
  // Testing ws here spares the work of formatting the remaining rows after a write has failed.
  for (int r = range.firstRow; r <= range.lastRow && ws == 0; ++r) {
    HtmlLineWrite(sink, "<tr>", ws);
    if (rowLabels)
      HtmlLineWrite(sink,
                    cat({fragment ? "<td style=\"text-align:left; font-weight: bold;\">" : "<td class=\"rl\">",
                         cell_or_space(GridRowLabelGet(g, r)), "</td>"}),
                    ws);
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const int c = columns[k];
      const std::string_view name = kAlignNames[aligns[k]];
      // A fragment's style attribute is left open for colours to be added, while a document's
      // class attribute is closed at once. A right-aligned cell gets text-align:right; in the
      // first case and the class cr in the second.
      std::string line = fragment ? cat({"<td style=\"text-align:", name, ";"})
                                  : cat({"<td class=\"c", name.substr(0, 1), "\""});
      bool styled = false;
      if (colours) {
        int text = -1;
        int background = -1;
        GridCellColours(g, c, r, text, background);
        // -1 stands for no colour. Testing both first keeps a document's cell from getting an
        // empty style attribute.
        if (text != -1 || background != -1) {
          styled = true;
          if (!fragment) line += " style=\"";
          if (background != -1) line += cat({"background-color:#", rrggbb(background), ";"});
          if (text != -1) line += cat({"color:#", rrggbb(text), ";"});
        }
      }
      // Closes the style attribute where one is open: in a fragment, and in a document when a
      // colour has been added. An uncoloured document cell has none, and a quote here would be
      // stray.
      if (fragment || styled) line += '"';
      line += '>';
      line += cell_content(g, c, r, s.options);
      line += "</td>";
      HtmlLineWrite(sink, line, ws);
    }
    HtmlLineWrite(sink, "</tr>", ws);
  }
  HtmlLineWrite(sink, "</table>", ws);
  if (fragment && centred) HtmlLineWrite(sink, "</center>", ws);
  if (!fragment) {
    HtmlLineWrite(sink, "</body>", ws);
    HtmlLineWrite(sink, "</html>", ws);
  }
  // Sends what is left below the flush size; a table smaller than 65536 bytes reaches the file
  // here alone. After a failure it is skipped, so the first status is the one returned.
  if (ws == 0 && sink.fd >= 0 && !sink.pending.empty()) {
    ws = services::write_fully(sink.fd, sink.pending.data(), sink.pending.size());
    sink.pending.clear();
  }
  return ws;
}

// Gathers the optional arguments, with 0 for missing options, which means a whole, uncentred
// document with colours, and 0 for a missing border width. An unknown grid ends the call before
// the file is touched.
void WGridSaveHTML(int grid, std::string_view fileName, std::optional<int> firstColumn, std::optional<int> lastColumn,
                   std::optional<int> firstRow, std::optional<int> lastRow, std::optional<int> options,
                   std::optional<std::string_view> title, std::optional<int> borderWidth,
                   std::optional<int> backgroundColour, std::optional<std::string_view> styleText) {
  constexpr std::string_view routine = "WGridSaveHTML";
  const GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  HtmlSettings s;
  s.options = options.value_or(0);
  if (title) s.title = std::string(*title);
  s.borderWidth = borderWidth.value_or(0);
  s.backgroundColour = backgroundColour;
  if (styleText) s.styleText = std::string(*styleText);
  const GridRange range = grid_file_range(*g, firstColumn, lastColumn, firstRow, lastRow);
  report(grid_file_replace(fileName,
                           [&](int fd) {
                             // The sink is made inside the writer because its descriptor exists
                             // only once grid_file_replace has created the new file. The status
                             // returned here decides whether the write counts as failed.
                             HtmlSink sink;
                             sink.fd = fd;
                             return grid_html_write(*g, range, s, sink);
                           }),
         routine);
}

}  // namespace grid
