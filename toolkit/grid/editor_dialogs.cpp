// The grid editor's modal command dialogs: Goto Cell, Goto Row, Goto Column and Sort, and its
// Print through the print options of the editor's print set.

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "hardcopy/grid_print.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "grid/editor_commands.h"
#include "grid/editor_window.h"
#include "grid/print.h"
#include "grid/sort.h"
#include "grid/store.h"
#include "services/errors.h"
#include "hardcopy/settings.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"
#include "state.h"

namespace grid {
namespace {

using windows::box_icon::exclamation;

constexpr int kGotoCellDialog = 32107;
constexpr int kGotoLineDialog = 32108;
constexpr int kSortDialog = 32109;

// The order and case choice live in the layer's state, not in an editor record, so the next Sort
// dialog opens with the last choice, whichever window asks. Order 2 is descending.
detail::SortChoice& sort_choice() { return detail::layer_state().sort_choice; }

// Loads a dialog after clearing the last error; false after the message when it failed.
bool load(int dialog, std::string_view failure) {
  // This query clears the error so that the one after the load sees only the load's own. The
  // earlier number is put back in either case.
  const int before = services::ErrorQuery(1);
  dialogs::WDialogLoad(dialog);
  // Two signs are needed: no error, and the requested dialog being the current one, since the
  // field calls that follow act on the current dialog.
  const bool loaded = services::ErrorQuery(1) == 0 && dialogs::dialog_state().CurrentDialogId == dialog;
  services::ErrorNumberSet(before);
  if (!loaded) windows::WMessageBox(0, exclamation, 1, failure, "Error");
  return loaded;
}

// Shows the current dialog modal over the editor; the push button that ended it.
int run_modal(int window, int focus) {
  dialogs::DialogShowAtOffset(focus, dialogs::show_mode::modal, window);
  return dialogs::dialog_state().ModalExit.exitButton;
}

std::string column_name(const GridRecord& g, int column) {
  // Labels are cut to 50 characters for the list. An empty one is replaced by the column's number
  // counted from one, so index 2 gives "Column 3".
  std::string label = GridColumnLabelGet(g, column + 1).substr(0, 50);
  if (!label.empty()) return label;
  std::array<char, 12> digits{};
  // to_chars writes no terminating null, so the string is built up to the returned end. Twelve
  // characters hold any 32-bit int with its sign.
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), column + 1).ptr;
  return "Column " + std::string(digits.data(), end);
}

}  // namespace

void GridEditorGoto(int window, int command) {
  GridRecord* g = grid_editor_grid(window);
  if (g == nullptr) return;
  const bool cell = command == kCommandGotoCell;
  if (!load(cell ? kGotoCellDialog : kGotoLineDialog, "Unable to load grid go to dialog")) return;
  // The dialogs count from one and the grid from zero, so one is added here and taken off again
  // when the cell is set. Both values start at the current cell, which lets Goto Row keep the
  // column and Goto Column keep the row.
  int column = g->currentColumn + 1;
  int row = g->currentRow + 1;
  if (cell) {
    dialogs::WDialogRangeInteger(1002, 1, g->columnCount);
    dialogs::WDialogPutInteger(1002, column);
    dialogs::WDialogRangeInteger(1004, 1, g->rowCount);
    dialogs::WDialogPutInteger(1004, row);
  } else {
    const bool rows = command == kCommandGotoRow;
    dialogs::WDialogTitle(rows ? "Goto Row" : "Goto Column");
    dialogs::WDialogPutString(1012, rows ? "&Row" : "&Column");
    dialogs::WDialogRangeInteger(1002, 1, rows ? g->rowCount : g->columnCount);
    dialogs::WDialogPutInteger(1002, rows ? row : column);
  }
  if (run_modal(window, 1002) == 1) {
    if (cell) {
      dialogs::WDialogGetInteger(1002, column);
      dialogs::WDialogGetInteger(1004, row);
    } else {
      // Field 1002 serves for either number, and only the one asked for is overwritten. From
      // column 3, row 5, Goto Row with 9 moves to column 3, row 9.
      dialogs::WDialogGetInteger(1002, command == kCommandGotoRow ? row : column);
    }
    (void)GridCurrentCellSet(*g, column - 1, row - 1, -1);
  }
  // The fields are read before this, while the dialog still exists.
  dialogs::WDialogUnload();
}

int GridEditorSort(int window, int sortOptions) {
  GridRecord* g = grid_editor_grid(window);
  if (g == nullptr) return 0;
  if (!load(kSortDialog, "Unable to load grid sort dialog")) return 0;
  std::vector<std::string> names;
  for (int c = 0; c < g->columnCount; ++c) names.push_back(column_name(*g, c));
  // The views point into the strings of names, so they are made only once that list is complete;
  // adding a name afterwards could move the strings and leave the views dangling.
  const std::vector<std::string_view> views(names.begin(), names.end());
  dialogs::WDialogPutMenu(1002, views, static_cast<int>(views.size()), g->currentColumn + 1);
  dialogs::WDialogPutRadioButton(sort_choice().order == 2 ? 1005 : 1004);
  dialogs::WDialogPutCheckBox(1007, sort_choice().caseSensitive);
  int sorted = 0;
  if (run_modal(window, 1002) == 1) {
    int column = 1;
    int order = 1;
    dialogs::WDialogGetMenu(1002, column);
    // Yields the position within the button group that starts at 1004: 1 for button 1004, 2 for
    // 1005, which matches the order stored in the sort choice.
    dialogs::WDialogGetRadioButton(1004, order);
    const int descending = order == 2 ? 1 : 0;
    dialogs::WDialogGetCheckBox(1007, sort_choice().caseSensitive);
    sort_choice().order = descending != 0 ? 2 : 1;
    sorted = 1;
    // Only bits 4, 8 and 16 of the caller's options survive; direction and case come from the
    // dialog. With 1005 chosen and the case box ticked, descending is added and ignore_case is
    // not. The sort covers rows 1 to the row count, counted from one.
    const int options = (sortOptions & (4 | 8 | 16)) + (descending != 0 ? sort_option::descending : 0) +
                        (sort_choice().caseSensitive == 0 ? sort_option::ignore_case : 0);
    (void)grid_sort(*g, column, options, 1, g->rowCount);
    g->unsavedChanges = 1;
    g->changed = 1;
  }
  dialogs::WDialogUnload();
  return sorted;
}

int GridEditorPrint(int window, int firstRow, int lastRow, int firstColumn, int lastColumn) {
  const windows::GridEditorRecord* e = grid_editor_record(window);
  const GridRecord* g = grid_editor_grid(window);
  if (e == nullptr || g == nullptr) return 0;
  // Tested before the dialog is loaded, so the user is not asked for options that cannot be used.
  if (hardcopy::image_print().printer_available == 0) {
    windows::WMessageBox(0, exclamation, 1, "No printer installed", "Error");
    return 0;
  }
  if (!load(hardcopy::kGridPrintOptionsDialog, "Unable to load grid print dialog")) return 0;
  // Preset to 2 so that an answer left over from an earlier dialog cannot pass for a confirmation;
  // only 1 leads to printing.
  windows::ModalAnswer() = 2;
  hardcopy::GridPrintOptionsRun(-1, 1, window);
  dialogs::WDialogUnload();
  if (windows::ModalAnswer() != 1) return 0;
  const int printed = GridPrintPages(*g, firstRow, lastRow, firstColumn, lastColumn, 1, e->fileName, "", "");
  // A result of 0 from printing is reported as an error and returned, so the command posts no
  // event.
  if (printed == 0) services::ErrorReport(services::status::kOpenFailed, "WGridEdit");
  return printed;
}

}  // namespace grid
