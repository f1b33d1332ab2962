/*
 * Copies a prepared results table into the grid control of the current dialog, in one form for the
 * ordinary page and one for the open-pipe page. Each function picks the section, has the table
 * built as plain data, then sets the rows, the columns, the labels and finally the cells. The
 * caller must have selected the dialog that holds the grid. The order matters: redefining the
 * columns clears the labels, so the old row label is saved first.
 */
#include "output_page_grid.h"

#include <string>
#include <vector>

#include "grid/api.h"
#include "results/output_grid.h"
#include "results/output_pipe_grid.h"
#include "results/output_window.h"

namespace results {

void fill_output_grid(model::ProjectModel& project, bool labelColumn) {
  const std::int32_t section = selected_section(project);
  const OutputGrid grid = output_grid(project, section);
  // Skipped without sections, because selected_section then still answers 1 and there is no
  // section to read.
  if (project.PILESECTIONTABLE.NUMSECTIONS >= 1)
    project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = project.PILESECTIONTABLE.PIPEEND[section];

  // Redefining the columns clears their labels: the forms that do not write the row-label
  // column's label keep the one the screen wrote.
  std::string kept_label;
  // Copied into a string of its own, since the record's label is gone once WGridColumns has run.
  if (const grid::GridRecord* record = grid::grid_of(kResultGrid); record != nullptr && !record->columnLabels.empty())
    kept_label = record->columnLabels[0];

  grid::WGridRows(kResultGrid, grid.rows());
  const int columns = grid.columns();
  const std::vector<int> definitions(static_cast<std::size_t>(columns), 3);
  const std::vector<int> widths(static_cast<std::size_t>(columns), kGridColumnWidth);
  grid::WGridColumns(kResultGrid, columns, definitions, std::span<const int>(widths));
  grid::WGridColourLines(kResultGrid, kGridLineColour);
  grid::WGridLabelColumn(kResultGrid, 0, labelColumn ? grid.labels[0] : kept_label);
  // Labels have the row-label column at index 0 and values do not: column 1 takes labels[1] and
  // values[row][0].
  for (int c = 1; c <= columns; ++c) grid::WGridLabelColumn(kResultGrid, c, grid.labels[static_cast<std::size_t>(c)]);
  for (int r = 1; r <= grid.rows(); ++r) {
    const auto row = static_cast<std::size_t>(r - 1);
    grid::WGridColourRow(kResultGrid, r, -1, grid.row_colours[row]);
    for (int c = 1; c <= columns; ++c)
      grid::WGridPutCellDouble(kResultGrid, c, r, grid.values[row][static_cast<std::size_t>(c - 1)], kGridCellFormat);
  }
}

// Unlike fill_output_grid, this leaves CURRENTPIPEEND untouched.
void fill_pipe_grid(model::ProjectModel& project, bool extended) {
  const std::int32_t section = selected_section(project);
  const PipeGrid grid = pipe_output_grid(project, section, extended);

  std::string kept_label;
  if (const grid::GridRecord* record = grid::grid_of(kResultGrid); record != nullptr && !record->columnLabels.empty())
    kept_label = record->columnLabels[0];

  grid::WGridRows(kResultGrid, grid.rows());
  const int columns = grid.columns();
  std::vector<int> definitions(static_cast<std::size_t>(columns), kPipeValueDefinition);
  // plug_column counts from 1, and above 0 means that the layout has a plug state column, which
  // needs a text definition in place of the numeric one.
  if (grid.plug_column > 0) definitions[static_cast<std::size_t>(grid.plug_column - 1)] = kPipeTextDefinition;
  const std::vector<int> widths(static_cast<std::size_t>(columns), kPipeGridColumnWidth);
  grid::WGridColumns(kResultGrid, columns, definitions, std::span<const int>(widths));
  grid::WGridColourLines(kResultGrid, kGridLineColour);
  grid::WGridLabelColumn(kResultGrid, 0, extended ? grid.labels[0] : kept_label);
  for (int c = 1; c <= columns; ++c) grid::WGridLabelColumn(kResultGrid, c, grid.labels[static_cast<std::size_t>(c)]);
  for (int r = 1; r <= grid.rows(); ++r) {
    const auto row = static_cast<std::size_t>(r - 1);
    grid::WGridColourRow(kResultGrid, r, -1, grid.row_colours[row]);
    for (int c = 1; c <= columns; ++c) {
      // The value stored for this column is only a NaN that keeps the row's length, so the text is
      // taken from plug_states instead.
      if (c == grid.plug_column)
        grid::WGridPutCellString(kResultGrid, c, r, grid.plug_states[row]);
      else
        grid::WGridPutCellDouble(kResultGrid, c, r, grid.values[row][static_cast<std::size_t>(c - 1)], kGridCellFormat);
    }
  }
}

}  // namespace results
