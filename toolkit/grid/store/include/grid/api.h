#pragma once
// The public grid routines. Grids are named by the control id of a grid field of the current
// dialog, 0 for the grid of the current grid editor window, and (WInfoGrid only) -1 for the
// values the last grid editor window left. Columns, rows and options count from 1. A failure
// is reported once under the routine's name and changes nothing.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "grid/record.h"
#include "services/fixed_text.h"

namespace grid {

// Where the routines find grids: the store lies below the dialog and window layers that hold
// the grids' fields, the current dialog and its units; the window side fills it at start-up,
// tests with their own.
struct GridResolver {
  // Whether a dialog is current (1005 otherwise, unless the identifier is 0).
  // Why: the current dialog is the dialog layer's, above the store.
  bool (*dialog_current)() = nullptr;
  // The grid of an identifier (a positive field id, or 0); null: 1006.
  // Why: the grids' fields are the dialog and window layers', above the store.
  GridRecord* (*find)(int identifier) = nullptr;
  // The dialog manager's empty values for doubles, integers and reals (-999 without them).
  // Why: the empty values are the window layer's, above the store.
  double (*empty_double)() = nullptr;
  // Why: as empty_double's.
  int (*empty_integer)() = nullptr;
  // Why: as empty_double's.
  float (*empty_real)() = nullptr;
  // Pixels of 4 horizontal dialog units of the current dialog.
  // Why: dialog units are the current dialog's, above the store.
  int (*dialog_unit_base)() = nullptr;
  // The grid's last reported cell position (after a column rebuild: column 1, row 1).
  // Why: the cell is kept by the grid's editor window or its dialog, above the store.
  void (*last_cell_set)(GridRecord& g, int position) = nullptr;
  // The find flags of the grid editor window whose grid it is (WInfoGrid code 14; 0 for
  // others).
  // Why: the editor windows are the grid's window side, above the store.
  int (*find_flags)(const GridRecord& g) = nullptr;
  // The bookmark of the grid editor window whose grid it is follows its rows: count rows
  // inserted before row (count > 0) or deleted from row on (count < 0); count 0: the columns
  // were rebuilt, and the bookmark goes.
  // Why: the bookmark is the grid editor window's, above the store.
  void (*bookmark_follow)(const GridRecord& g, int row, int count) = nullptr;
};
GridResolver& grid_resolver();

// The values a grid editor window leaves when it closes (identifier -1).
struct ClosedEditorValues {
  int unsavedChanges = 0;
  int changed = 0;
  int findFlags = 0;
};
ClosedEditorValues& closed_editor_values();

void WGridRows(int grid, int rows);
void WGridColumns(int grid, int count, std::span<const int> definitions,
                  std::optional<std::span<const int>> widths = std::nullopt);
void WGridLabelRow(int grid, int row, std::string_view label);
void WGridLabelColumn(int grid, int column, std::string_view label);
void WGridPutCellDouble(int grid, int column, int row, double value,
                        std::optional<std::string_view> format = std::nullopt);
void WGridPutCellReal(int grid, int column, int row, float value,
                      std::optional<std::string_view> format = std::nullopt);
void WGridPutCellInteger(int grid, int column, int row, int value);
void WGridPutDouble(int grid, int column, std::span<const double> values, int n,
                    std::optional<std::string_view> format = std::nullopt);
void WGridPutCellString(int grid, int column, int row, std::string_view text);
// Its store form on a record: 0-based column (string to radio-button types) and row.
void grid_put_cell_string(GridRecord& g, int column, int row, std::string_view text);
void WGridGetCellString(int grid, int column, int row, services::TextRef text);
void WGridGetCellDouble(int grid, int column, int row, double& value);
void WGridPutCellCheckBox(int grid, int column, int row, int state);
void WGridGetCellCheckBox(int grid, int column, int row, int& state);
void WGridPutCellOption(int grid, int column, int row, int option);
void WGridGetCellMenu(int grid, int column, int row, int* option = nullptr,
                      std::optional<services::TextRef> text = std::nullopt);
void WGridPutMenu(int grid, int column, std::span<const std::string> options, int n,
                  std::span<const int> selections, int m);
void WGridPutOption(int grid, int column, std::span<const int> options, int n);
void WGridStateCell(int grid, int column, int row, int state);
void WGridColourCell(int grid, int column, int row, std::optional<int> textColour = std::nullopt,
                     std::optional<int> backgroundColour = std::nullopt);
void WGridColourRow(int grid, int row, std::optional<int> textColour = std::nullopt,
                    std::optional<int> backgroundColour = std::nullopt);
void WGridColourColumn(int grid, int column, std::optional<int> textColour = std::nullopt,
                       std::optional<int> backgroundColour = std::nullopt);
void WGridColourLines(int grid, std::optional<int> colour = std::nullopt);
void WGridSetCell(int grid, std::optional<int> column = std::nullopt, std::optional<int> row = std::nullopt,
                  std::optional<int> caret = std::nullopt);
void WGridInsertRows(int grid, int row, std::optional<int> count = std::nullopt,
                     std::optional<int> grow = std::nullopt, std::optional<int> labels = std::nullopt);
void WGridDeleteRows(int grid, int row, std::optional<int> count = std::nullopt,
                     std::optional<int> shrink = std::nullopt, std::optional<int> labels = std::nullopt);
// 0 when it fails.
[[nodiscard]] int WInfoGrid(int grid, int code);
void GridCellFromEventValue(int value, int& column, int& row);

// GridLookup (Algorithm 1): status and the value of one information code.
[[nodiscard]] int GridLookup(int grid, int code, int& value);
// The grid of an identifier for the routines of other parts (null when there is none).
[[nodiscard]] GridRecord* grid_of(int grid);

}  // namespace grid
