#pragma once
// A data table's grid read back as the user sees it: the dialog's title, the headings, every
// cell's text with its blanks trimmed at both ends, the backgrounds of row 1's cells and the
// colour of the grid lines; and a value written as the table's formatter writes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "platform/dialog_widgets.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results_window_test {

inline std::string trimmed_both(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : std::string(services::trimmed(text.substr(first)));
}

// A value as the formatter writes it, left-adjusted and trimmed.
inline std::string written(double value, std::string_view format) {
  std::string area(15, ' ');
  services::IDoubleToString(value, services::TextRef(area.data(), area.size()), format);
  return trimmed_both(area);
}

struct GridTable {
  std::string title;
  std::string row_heading;                      // of the row-label column
  std::vector<std::string> headings;            // columns 1 .. k
  std::vector<std::vector<std::string>> cells;  // [row][column], from 0
  std::vector<int> backgrounds;                 // of row 1's cells
  int lines = 0;
};

// The grid of a loaded dialog; nothing when the dialog or its grid is missing.
inline std::optional<GridTable> read_grid_table(int dialog, int grid_id) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  if (h == platform::Handle::none) return std::nullopt;
  dialogs::WDialogSelect(dialog);
  const grid::GridRecord* g = grid::grid_of(grid_id);
  if (g == nullptr) return std::nullopt;
  GridTable t;
  t.title = platform::dialog_title(h);
  t.lines = g->lineColour;
  t.row_heading = g->columnLabels[0];
  for (int c = 1; c <= g->columnCount; ++c) t.headings.push_back(g->columnLabels[static_cast<std::size_t>(c)]);
  for (int r = 0; r < g->rowCount; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < g->columnCount; ++c) row.push_back(trimmed_both(grid::GridCellText(*g, c, r)));
    t.cells.push_back(std::move(row));
  }
  for (int c = 0; c < g->columnCount; ++c) {
    int text = 0, background = 0;
    grid::GridCellColours(*g, c, 0, text, background);
    t.backgrounds.push_back(background);
  }
  return t;
}

}  // namespace results_window_test
