// Painting a grid field: grid lines, cell texts placed as the column's editor shows them, the
// colours by their precedence, button-like cells in the style's look, the header and the row
// labels.

#include <algorithm>

#include "grid/install.h"
#include "grid/store.h"
#include "grid/window.h"
#include "platform/dialog_widgets.h"

namespace grid {
namespace {

using platform::GridColour;
using platform::Rect;

int sys(GridColour c) { return platform::grid_system_colour(c); }

// Edges are half-open, so rectangles that only touch do not meet: one spanning 0 to 10 and one
// starting at 10 give 10 < 10, which is false.
bool meets(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Column and row are 0-based, like the stored selection, and all four selection borders belong to
// it.
bool in_selection(const GridRecord& g, int column, int row) {
  return g.has_selection() && column >= g.selectionLeftColumn && column <= g.selectionRightColumn &&
         row >= g.selectionTopRow && row <= g.selectionBottomRow;
}

}  // namespace

// Paints back to front: the update area is filled first, then come header, row labels, grid lines
// and last the cells, which fill only inside their lines. Only cells are tested against the update
// rectangle; the rest is drawn on each call.
void GridPaint(const GridRecord& g, platform::GridPainter& p, const Rect& update) {
  const platform::Handle w = grid_window(g);
  const Rect view = platform::grid_viewport(w);
  p.fill(update, sys(GridColour::button_face));
  if (g.defined == 0 || g.columns.empty()) return;
  const int ox = g.has_row_labels() ? g.rowLabelWidth : 0;
  const int oy = g.headerHeight;
  // Neighbouring rows share one grid line, so they repeat one pixel closer than their height: 20
  // high gives a pitch of 19. The floor of 2 keeps the pitch at least 1.
  const int pitch = std::max(2, g.rowHeight) - 1;
  // Near the end of the grid only the rows that exist are drawn: first row 8 with 5 visible of 10
  // leaves min(5, 2) = 2.
  const int rows = g.firstVisibleRow + g.visibleRows < g.rowCount
                       ? g.rowsInView
                       : std::max(0, std::min(g.visibleRows, g.rowCount - g.firstVisibleRow));
  // Takes in one column past the last visible one, capped at the grid's last index so that the
  // lookups below stay in range.
  const int last_column = std::min(g.lastVisibleColumn + 1, g.columnCount - 1);
  const bool focus = platform::grid_has_focus(w);

  // The header: the corner and one section per visible column.
  if (g.has_header()) {
    p.header(Rect{0, 0, ox + 1, oy}, GridColumnLabelGet(g, 0), 0);
    int x = ox;
    for (int c = g.firstVisibleColumn; c <= last_column; ++c) {
      const int width = g.columns[static_cast<std::size_t>(c)].width;
      // A column of width 1 or less gets no section, and at width 1 it moves x by nothing. Label 0
      // is the corner, hence c + 1 here.
      if (width > 1) p.header(Rect{x, 0, width, oy}, GridColumnLabelGet(g, c + 1), 1);
      x += width - 1;
    }
  }
  // Row labels of the rows on screen.
  if (g.has_row_labels()) {
    for (int k = 0; k < rows; ++k) {
      const int row = g.firstVisibleRow + k;
      p.header(Rect{0, oy + k * pitch, ox + 1, g.rowHeight}, GridRowLabelGet(g, row), 0);
    }
  }

  // Grid lines.
  int right = ox;
  for (int c = g.firstVisibleColumn; c <= last_column; ++c) right += g.columns[static_cast<std::size_t>(c)].width - 1;
  const int bottom = std::min(oy + rows * pitch, view.height);
  // Runs one step past the last column to draw the closing line on its right; the width is then
  // not read, as no such column need exist.
  for (int c = g.firstVisibleColumn, x = ox; c <= last_column + 1; ++c) {
    p.line(x, oy, x, bottom, g.lineColour);
    if (c <= last_column) x += g.columns[static_cast<std::size_t>(c)].width - 1;
  }
  for (int k = 0; k <= rows; ++k) {
    const int y = oy + k * pitch;
    p.line(ox, y, std::min(right, view.width), y, g.lineColour);
  }

  // Cells.
  for (int c = g.firstVisibleColumn, x = ox; c <= last_column; ++c) {
    const GridColumnRecord& col = g.columns[static_cast<std::size_t>(c)];
    const int width = col.width;
    if (width > 1) {
      const int align = GridColumnAlignment(g, c);
      for (int k = 0; k < rows; ++k) {
        const int row = g.firstVisibleRow + k;
        // Leaves out the shared lines: a column at x 0 and 80 wide has lines at 0 and 79, and its
        // interior covers 1 to 78.
        const Rect interior{x + 1, oy + k * pitch + 1, width - 2, g.rowHeight - 2};
        if (!meets(interior, update)) continue;
        const bool locked = (col.cellFlags[static_cast<std::size_t>(row)] & cell_flag::locked) != 0;
        const bool highlighted = g.enabled && focus && in_selection(g, c, row);
        const std::string text = GridCellDisplayText(g, c, row, 2);
        if (col.columnType == column_type::button || col.columnType == column_type::check_box ||
            col.columnType == column_type::radio_button) {
          const int kind = col.columnType == column_type::button ? 0 : col.columnType == column_type::check_box ? 1 : 2;
          // A check box keeps its state per row in ints, while a radio column keeps a single
          // chosen row, so at most one of its cells shows as checked.
          const bool checked = kind == 1 ? col.ints[static_cast<std::size_t>(row)] != 0 : kind == 2 && col.radioRow == row;
          const bool enabled = !(g.read_only() || locked);
          const Rect r = kind == 0 ? interior : Rect{interior.x + 1, interior.y + 1, interior.width - 2, interior.height - 2};
          p.button(r, kind, text, checked, enabled, in_selection(g, c, row) && focus);
          continue;
        }
        int text_colour = sys(GridColour::window_text);
        int background = sys(GridColour::window);
        // The first match wins: disabled field, then selection, then the cell's own colours, then
        // the plain locked look. Selection shows only while the grid has the focus.
        if (!g.enabled) {
          text_colour = sys(GridColour::gray_text);
          background = sys(GridColour::button_face);
        } else if (highlighted) {
          text_colour = sys(GridColour::highlight_text);
          background = sys(GridColour::highlight);
        } else if ((!g.read_only() && !locked) || (g.style & grid_style::colour_locked_cells) != 0) {
          // -1 means no colour set. Text and background fall back separately, from cell to field
          // to system colour, so a cell may set just one of them.
          int t = -1;
          int b = -1;
          GridCellColours(g, c, row, t, b);
          if (t == -1) t = g.fieldTextColour;
          if (b == -1) b = g.fieldBackgroundColour;
          text_colour = t != -1 ? t : sys(GridColour::window_text);
          background = b != -1 ? b : (g.read_only() || locked ? sys(GridColour::button_face) : sys(GridColour::window));
        } else {
          background = sys(GridColour::button_face);
        }
        p.fill(interior, background);
        // Where the column's editor shows its text: a small margin, right-aligned numbers 2
        // pixels left of the edit's place, centred ones 1 pixel.
        const int text_width = platform::grid_text_width(w, text);
        // With an interior at 1, 78 wide, and a text of 30, left alignment starts at 3, right at 1
        // + 78 - 30 - 4 = 45, and centred at 1 + 24 - 1 = 24.
        int tx = interior.x + 2;
        if (col.columnType == column_type::menu) tx = interior.x + 3;
        else if (align == 2) tx = interior.x + interior.width - text_width - 2 - 2;
        else if (align == 1) tx = interior.x + (interior.width - text_width) / 2 - 1;
        const int ty = interior.y + (col.columnType == column_type::menu ? 2 : 1);
        p.text(Rect{interior.x - 1, interior.y, interior.width + 1, interior.height}, tx, ty, text, text_colour);
      }
    }
    x += width - 1;
  }
}

}  // namespace grid
