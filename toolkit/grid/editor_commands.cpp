// The grid editor window's commands: the file, edit and navigation commands, the bookmark,
// and their dispatch from the window's menus, keys and toolbar.

#include "grid/editor_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "grid/api.h"
#include "grid/clipboard.h"
#include "grid/editor_window.h"
#include "grid/file_import.h"
#include "grid/files.h"
#include "grid/install.h"
#include "editor_save_outcome.h"
#include "grid/store.h"
#include "grid/window.h"
#include "platform/grid_field.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"
#include "services/os_services.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/procedures.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace grid {
namespace {

namespace ef = windows::grid_editor_flag;
using windows::box_icon::exclamation;

// The size of the blank-padded name buffer handed to the file dialog. A longer starting name is
// cut to this length when it is copied in.
constexpr std::size_t kNameLength = 260;
constexpr std::string_view kCsvFilter =
    "Comma separated value (CSV) files|*.csv|Tab separated value (TSV) files|*.tsv|All files|*.*|";

// Queues a command event stamped with the time and the window's frame, so that the reader of the
// event queue learns of the command. Commands the editor carries out itself call this after their
// work; the default case calls it in place of any work.
void post_command(int window, int command) {
  windows::UserEventPost(windows::kind::command, command, 0, 0, 0, 0, 0, window, services::tick_31(platform::now_ms()),
                         windows::window_slot(window).frame);
}

// GridEditorSaveFile for the whole grid (first row -1) or a block: 1 when written.
int save_file(int window, bool ask, int firstRow, int lastRow, int firstColumn, int lastColumn) {
  // The caller decides whether the dialog is forced; without that it appears only when the editor
  // has no file name yet. A window without an editor record, or a dialog not answered with 1,
  // returns 0 before anything is written.
  windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr) return 0;
  const bool block = firstRow != -1;
  // A copy, so that a cancelled dialog leaves the editor's own file name as it was.
  std::string working = e->fileName;
  if (ask || working.empty()) {
    // A block is offered the folder but not the name, so the user does not overwrite the whole
    // grid's file by habit. With "/data/a.csv" the last slash is at 5, so the first 6 characters,
    // "/data/", remain; a name without a slash leaves an empty start.
    if (block) working = working.substr(0, working.find_last_of('/') == std::string::npos ? 0 : working.find_last_of('/') + 1);
    std::vector<char> name(kNameLength, ' ');
    std::copy_n(working.begin(), std::min(working.size(), name.size()), name.begin());
    // The dialog reads and writes the same fixed-length buffer, which is why it is filled with
    // blanks beforehand and trimmed afterwards. The chosen file type goes straight into the
    // editor's record.
    windows::WSelectFile(e->fileFilter.empty() ? kCsvFilter : std::string_view(e->fileFilter),
                         windows::file_flag::save | windows::file_flag::prompt | windows::file_flag::default_extension,
                         services::TextRef(name.data(), name.size()), std::nullopt, &e->fileType);
    if (windows::ModalAnswer() != 1) return 0;
    working = std::string(services::trimmed(std::string_view(name.data(), name.size())));
    // Only a save of the whole grid takes over the chosen name. After saving a block the editor
    // still belongs to its former file.
    if (!block) e->fileName = working;
  }
  // Reading the error also clears it, so what editor_save_outcome finds later comes from this
  // save. The old number is kept to be put back on success.
  const int before = services::ErrorQuery(1);
  if ((e->flags & ef::backup) != 0) {
    // No old file to keep is no reason to stop the save.
    const int mode = services::ErrorQuery(4);
    // Error mode 0 applies to the copy alone and the earlier mode returns right after it. The
    // discarded query between the two drops any error the copy left; otherwise editor_save_outcome
    // would take it for a failure of the save itself.
    services::ErrorModeSet(0);
    services::IOsCopyFile(working, working + ".bak");
    (void)services::ErrorQuery(1);
    services::ErrorModeSet(mode);
  }
  // WGridSave is given 0 and no window, so the editor's window has to be current during the call.
  // editor_save_outcome makes the earlier window current again.
  const int current = windows::current_window().number;
  if (current != window) windows::WindowSetCurrent(window);
  // The selection counts from zero and WGridSave from one: rows 2 to 4 of the block go out as 3 to
  // 5. Note that columns come before rows in the call. For the whole grid the four bounds are left
  // unset.
  if (block)
    WGridSave(0, working, firstColumn + 1, lastColumn + 1, firstRow + 1, lastRow + 1, e->saveOptions);
  else
    WGridSave(0, working, std::nullopt, std::nullopt, std::nullopt, std::nullopt, e->saveOptions);
  return editor_save_outcome(window, current, before);
}

// The save question before the contents go: true to go ahead.
bool may_drop(int window, windows::GridEditorRecord& e) {
  // Where saving is disabled there is nothing to offer, so the contents may go without a question.
  if (e.saveEnabled == 0) return true;
  // Starts as the go-ahead, so a prompt that leaves the answer alone lets the command continue.
  int answer = 1;
  windows::GridEditorSaveChangesPrompt(window, e.unsaved(), answer, e);
  return answer == 1;
}

// Clears both marks, for when the contents are replaced or the program asks for a reset. Save
// clears unsavedChanges alone, which leaves changed set to tell that the grid was edited at some
// time.
void changed_clear(GridRecord& g) {
  g.unsavedChanges = 0;
  g.changed = 0;
}

void row_insert(int window, windows::GridEditorRecord& e, GridRecord& g, bool after) {
  // The current row counted from one, as the WGrid calls take it. It equals the row count when the
  // current row is the last.
  const int r = g.currentRow + 1;
  const int n = g.rowCount;
  const bool grow = (e.flags & ef::grow) != 0;
  const bool labels = (e.flags & ef::labels_move) != 0;
  const int current = windows::current_window().number;
  if (current != window) windows::WindowSetCurrent(window);
  // Inserting after the last row is an append and goes its own way below. Otherwise, with current
  // row index 2, r is 3: inserting before uses position 3 and inserting after uses position 4.
  if (!(r == n && after)) {
    WGridInsertRows(0, r + (after ? 1 : 0), 1, grow ? 1 : 0, labels ? 1 : 0);
  } else if (grow && n < g.rowCapacity) {
    // Appending needs both the grow flag and room below rowCapacity. With 5 rows the count becomes
    // 6, and the old count 5 is then the zero-based index of the new row, which is why n addresses
    // it in the clearing and label calls.
    WGridRows(0, n + 1);
    // The new row is cleared cell by cell, with menu columns taking a different clearing mode from
    // the rest.
    for (int c = 0; c < g.columnCount; ++c) GridCellClear(g, c, n, g.columns[static_cast<std::size_t>(c)].columnType == column_type::menu ? 2 : 0);
    if (labels && g.has_row_labels()) GridRowLabelSet(g, n, "");
  }
  // The window that was current before may be gone by now, so its existence is tested before it is
  // selected again.
  if (current != window && windows::WindowExists(current) != 0) windows::WindowSetCurrent(current);
}

void row_delete(int window, windows::GridEditorRecord& e, GridRecord& g) {
  const int r = g.currentRow + 1;
  const bool grow = (e.flags & ef::grow) != 0;
  const bool labels = (e.flags & ef::labels_move) != 0;
  // With grow set, the only row is emptied instead of deleted, so the grid keeps one row to type
  // in. This branch works on the record directly and so returns before the current window is
  // switched.
  if (g.rowCount == 1 && grow) {
    for (int c = 0; c < g.columnCount; ++c) GridCellClear(g, c, 0, g.columns[static_cast<std::size_t>(c)].columnType == column_type::menu ? 2 : 0);
    if (labels && g.has_row_labels()) GridRowLabelSet(g, 0, "");
    // The cells were cleared behind the WGrid calls, so the redraw is requested here.
    grid_view().invalidate_all(g);
    return;
  }
  const int current = windows::current_window().number;
  if (current != window) windows::WindowSetCurrent(window);
  WGridDeleteRows(0, r, 1, grow ? 1 : 0, labels ? 1 : 0);
  if (current != window && windows::WindowExists(current) != 0) windows::WindowSetCurrent(current);
}

// Cut, Copy, Paste and Delete on the selected block, else on the in-cell editor's text; the
// toolbar's buttons are never greyed, so each tests here what its menu item tests.
void edit_command(GridRecord& g, int command) {
  const GridEditStates can = GridEditorEditStates(g);
  const platform::Handle w = grid_window(g);
  // A selected block takes precedence over the in-cell editor: with both present, Cut, Copy and
  // Delete act on the block. Paste goes by what the clipboard holds instead.
  const bool block = g.has_selection();
  switch (command) {
    case kCommandCut:
      if (!can.cut) return;
      if (block) GridCutSelection(g);
      else platform::grid_editor_command(w, platform::GridEditCommand::cut);
      return;
    case kCommandCopy:
      if (!can.copy) return;
      if (block) (void)GridCopySelection(g);
      else platform::grid_editor_command(w, platform::GridEditCommand::copy);
      return;
    case kCommandDelete:
      if (!can.del) return;
      if (block) GridDeleteSelection(g, true);
      else platform::grid_editor_command(w, platform::GridEditCommand::clear);
      return;
    case kCommandPaste:
      if (!can.paste) return;
      // Only a table goes into the cells; a single text is the editor's to paste.
      if (ClipboardTextKind() == 2) GridPasteClipboard(g);
      else platform::grid_editor_command(w, platform::GridEditCommand::paste);
      return;
    default: return;
  }
}

// Orders the corners, so the two cells may come in either order. A bookmark at column 5, row 7 and
// a current cell at column 2, row 9 select columns 2 to 5 and rows 7 to 9.
void select_block(GridRecord& g, int c1, int r1, int c2, int r2) {
  (void)GridSelectionSet(g, std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2));
}

}  // namespace

// Works out which edit actions apply right now, from the selection, the in-cell editor and the
// clipboard. edit_command asks again at the moment of each command, so its answer follows the
// current state and not what a menu last showed.
GridEditStates GridEditorEditStates(const GridRecord& g) {
  const platform::GridEditorText t = platform::grid_editor_text_state(grid_window(g));
  // Both must hold: the record says an editor is open, and the control itself reports text.
  const bool text = g.editor.open && t.text;
  const bool writable = text && !t.readOnly && !g.read_only();
  const bool selected = text && t.selectionLength > 0;
  GridEditStates s;
  // With a block selected, copying is always possible, while cutting and deleting depend on
  // whether its cells may be edited. Without a block, all three need selected text in the editor,
  // and cutting and deleting also need it to be writable.
  if (g.has_selection()) {
    s.cut = s.del = GridSelectionEditable(g) == 1;
    s.copy = true;
  } else {
    s.cut = s.del = writable && selected;
    s.copy = selected;
  }
  const int kind = ClipboardTextKind();
  // Kind 2, a table, is judged by the grid alone and needs no open editor. Kind 1, a single text,
  // needs a writable editor to receive it. With other kinds paste is off.
  s.paste = kind == 2 ? GridPasteAllowed(g) == 1 : kind == 1 && writable;
  return s;
}

// Returns 0 when the file was loaded and 1 otherwise, the reverse of GridEditorSaveWhole, which
// returns 1 when written. A window without a grid editor also gives 1.
int GridEditorLoadFile(int window, std::string_view fileName) {
  windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr) return 1;
  // The import works on this local copy, so the editor's recorded file name does not change here,
  // unlike in the Open command.
  std::string name(fileName);
  int status = 0;
  GridEditorFileImport(window, 0, e->flags, e->loadOptions, e->fileType, status, name, e->fileFilter);
  return status == 1 ? 0 : 1;
}

// Asks for a name only when the editor has none. Row -1 stands for the whole grid.
int GridEditorSaveWhole(int window) { return save_file(window, false, -1, -1, -1, -1); }

// Acts on the current window and does nothing when that window has no editor grid.
void GridChangedReset() {
  if (GridRecord* g = grid_editor_grid(windows::current_window().number)) changed_clear(*g);
}

// True means that the window is a grid editor, not that the command took effect: a disabled or
// cancelled command also returns true. False comes back only when the record or the grid is
// absent.
bool GridEditorCommand(int window, int command) {
  windows::GridEditorRecord* e = grid_editor_record(window);
  GridRecord* g = grid_editor_grid(window);
  if (e == nullptr || g == nullptr) return false;
  switch (command) {
    case kCommandNew:
      // The enabled test comes first, so a disabled New does not raise the save question.
      if (e->newEnabled == 0 || !may_drop(window, *e)) return true;
      GridClearCells(*g, 1);
      e->fileName.clear();
      GridEditorTitleUpdate(window);
      changed_clear(*g);
      post_command(window, command);
      return true;
    case kCommandOpen: {
      if (e->openEnabled == 0 || !may_drop(window, *e)) return true;
      // The import gets a copy of the name, and the record takes it over only when status is 1. A
      // cancelled or failed import keeps the old name and the change marks.
      std::string name = e->fileName;
      int status = 0;
      GridEditorFileImport(window, 1, e->flags, e->loadOptions, e->fileType, status, name, e->fileFilter);
      if (status != 1) return true;
      // Keeps at most 259 characters, one less than the dialog buffer holds.
      e->fileName = name.substr(0, 259);
      changed_clear(*g);
      GridEditorTitleUpdate(window);
      post_command(window, command);
      return true;
    }
    case kCommandSave:
    case kCommandSaveAs:
      if ((command == kCommandSave ? e->saveEnabled : e->saveAsEnabled) == 0) return true;
      if (save_file(window, command == kCommandSaveAs, -1, -1, -1, -1) == 0) return true;
      // Only the unsaved mark goes; changed stays set, because the grid has still been edited
      // since it was loaded.
      g->unsavedChanges = 0;
      GridEditorTitleUpdate(window);
      post_command(window, command);
      return true;
    case kCommandSaveSelection:
      // A saved block does not count as a saved grid, so the unsaved mark stays and no event is
      // posted. Save As's own switch governs this command too.
      if (e->saveAsEnabled != 0 && g->has_selection())
        (void)save_file(window, true, g->selectionTopRow, g->selectionBottomRow, g->selectionLeftColumn,
                        g->selectionRightColumn);
      return true;
    case kCommandSaveHtml: {
      if (e->htmlEnabled == 0) return true;
      const bool block = g->has_selection();
      const int saved = block ? GridEditorSaveHtml(window, g->selectionTopRow, g->selectionBottomRow,
                                                   g->selectionLeftColumn, g->selectionRightColumn)
                              : GridEditorSaveHtml(window, -1, -1, -1, -1);
      if (saved == 1) post_command(window, command);
      return true;
    }
    case kCommandExit:
    {
      // Exit takes the same path as a close message to the frame, called directly and not queued.
      // The record and the grid are not touched after the call returns.
      platform::Message close;
      close.kind = platform::MessageKind::close;
      close.target = windows::window_slot(window).frame;
      close.time_ms = platform::now_ms();
      windows::FrameWindowProcedure(window, close);
    }
      return true;
    case kCommandCut:
    case kCommandCopy:
    case kCommandPaste:
    case kCommandDelete:
      edit_command(*g, command);
      return true;
    case kCommandSelectAll:
      select_block(*g, 0, 0, g->columnCount - 1, g->rowCount - 1);
      return true;
    case kCommandInsertBefore:
    case kCommandInsertAfter:
    case kCommandDeleteRow:
      if (e->rowEditEnabled == 0) return true;
      if (command == kCommandDeleteRow) row_delete(window, *e, *g);
      else row_insert(window, *e, *g, command == kCommandInsertAfter);
      g->unsavedChanges = 1;
      g->changed = 1;
      post_command(window, command);
      return true;
    case kCommandFind:
    case kCommandFindNext:
    case kCommandFindPrevious:
      if (e->findEnabled != 0) GridEditorFind(window, command, e->findFlags);
      return true;
    case kCommandReplace:
      if (e->findEnabled != 0) GridEditorReplace(window, e->findFlags);
      return true;
    case kCommandSort:
      // GridEditorSort returns 1 only when the user confirmed the dialog, so a cancelled sort
      // posts nothing.
      if (e->readOnly == 0 && GridEditorSort(window, e->sortOptions) == 1) post_command(window, command);
      return true;
    case kCommandPrint:
    case kCommandPrintSelection: {
      const bool block = command == kCommandPrintSelection;
      if (block && !g->has_selection()) return true;
      // Bounds count from zero and include both ends: 10 rows print as 0 to 9. The whole grid is
      // given as real bounds here, not as -1 as in the HTML save.
      const int printed = block ? GridEditorPrint(window, g->selectionTopRow, g->selectionBottomRow,
                                                  g->selectionLeftColumn, g->selectionRightColumn)
                                : GridEditorPrint(window, 0, g->rowCount - 1, 0, g->columnCount - 1);
      if (printed == 1) post_command(window, command);
      return true;
    }
    case kCommandGotoCell:
    case kCommandGotoRow:
    case kCommandGotoColumn:
      if (e->gotoEnabled != 0) GridEditorGoto(window, command);
      return true;
    case kCommandSetBookmark:
      if (e->gotoEnabled == 0) return true;
      // The bookmark is one zero-based cell. A column of -1 means that none is set, and the
      // commands that use it test the column alone, so both parts must be set and cleared
      // together.
      e->bookmarkColumn = g->currentColumn;
      e->bookmarkRow = g->currentRow;
      return true;
    case kCommandGotoBookmark:
      if (e->gotoEnabled != 0 && e->bookmarkColumn >= 0 && !g->is_current(e->bookmarkColumn, e->bookmarkRow))
        (void)GridCurrentCellSet(*g, e->bookmarkColumn, e->bookmarkRow, -1);
      return true;
    case kCommandClearBookmark:
      if (e->gotoEnabled != 0) e->bookmarkColumn = e->bookmarkRow = -1;
      return true;
    case kCommandSelectToBookmark:
      if (e->bookmarkColumn >= 0) select_block(*g, e->bookmarkColumn, e->bookmarkRow, g->currentColumn, g->currentRow);
      return true;
    default:
      // A command the editor does not know goes to the program as an event and still counts as
      // handled.
      post_command(window, command);
      return true;
  }
}

// Ends a save begun in save_file: errorBefore is the number read there before the file was
// written, and current is the window to return to.
int editor_save_outcome(int window, int current, int errorBefore) {
  if (current != window && windows::WindowExists(current) != 0) windows::WindowSetCurrent(current);
  const int error = services::ErrorQuery(1);
  if (error == 0) {
    // On success the error pending before the save is put back, so saving does not hide it from
    // the program.
    services::ErrorNumberSet(errorBefore);
    return 1;
  }
  if (error == 1) windows::WMessageBox(0, exclamation, 1, "Error opening file", "File Error");
  if (error == 2) windows::WMessageBox(0, exclamation, 1, "Error writing file", "File Error");
  // Numbers 1 and 2 are the failures shown to the user, and they alone return 0.
  return error == 1 || error == 2 ? 0 : 1;
}

}  // namespace grid
