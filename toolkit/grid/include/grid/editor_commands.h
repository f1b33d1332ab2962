#pragma once
// The grid editor window's commands (GridEditorCommand ids), its menus and toolbar, and the
// file steps the window itself needs (load at creation, the save behind the save question).

#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace grid {

struct GridRecord;

inline constexpr int kCommandNew = 32101;
inline constexpr int kCommandOpen = 32102;
inline constexpr int kCommandSave = 32103;
inline constexpr int kCommandSaveAs = 32104;
inline constexpr int kCommandPrint = 32105;
inline constexpr int kCommandPrintSelection = 32106;
inline constexpr int kCommandExit = 32108;
inline constexpr int kCommandSaveSelection = 32109;
inline constexpr int kCommandSaveHtml = 32110;
inline constexpr int kCommandCut = 32122;
inline constexpr int kCommandCopy = 32123;
inline constexpr int kCommandPaste = 32124;
inline constexpr int kCommandDelete = 32125;
inline constexpr int kCommandSelectAll = 32126;
inline constexpr int kCommandSort = 32128;
inline constexpr int kCommandInsertBefore = 32129;
inline constexpr int kCommandInsertAfter = 32130;
inline constexpr int kCommandDeleteRow = 32131;
inline constexpr int kCommandFind = 32141;
inline constexpr int kCommandFindNext = 32142;
inline constexpr int kCommandReplace = 32143;
inline constexpr int kCommandGotoCell = 32144;
inline constexpr int kCommandGotoRow = 32145;
inline constexpr int kCommandGotoColumn = 32146;
inline constexpr int kCommandSetBookmark = 32147;
inline constexpr int kCommandGotoBookmark = 32148;
inline constexpr int kCommandFindPrevious = 32149;
inline constexpr int kCommandClearBookmark = 32150;
inline constexpr int kCommandSelectToBookmark = 32151;

// Builds the editor's menus, keys and toolbar as its flags allow; status takes 1026 or 1002
// when the caller's menu cannot be used (an empty bar is used then).
void GridEditorBarsBuild(int window, int menu, int split, int& status);
// Editor window n, a pane of a split window, became active: the splits around it that show
// their panes' menus show its menu and take its keys (their own menu and keys when it has no
// menu).
void GridEditorSplitMenusFollow(int window);
// Editor window n goes: the splits that show its menu show their own again.
void GridEditorSplitMenusRelease(int window);
// The window's menu replaced by menu N (0 none): an editor with a menu bar shows its own items
// with N's, on every frame that shows its bar, and takes N's help texts. 0, or 1002 when
// menu N does not exist.
[[nodiscard]] int GridEditorMenuReplace(int window, int menu);

// The states of the editor's menu items as the grid stands when a menu opens.
void GridEditorMenuStates(int window);
// What Cut, Copy, Paste and Delete of the editor's Edit menu can do now: with a selected
// block they work on the block (Cut and Delete when it may change); without one on the text
// selected in the in-cell editor (Cut and Delete when the editor and the grid are writable).
// Paste takes a table on the clipboard into the grid at the current cell when it fits there,
// and a single text into a writable in-cell editor at its caret.
struct GridEditStates {
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool del = false;
};
[[nodiscard]] GridEditStates GridEditorEditStates(const GridRecord& g);
// The status-bar help text of a command or pop-up of the editor's menus; empty for none.
[[nodiscard]] std::string_view GridCommandHelpText(int command);

// Runs a command of the editor in window n (from its menu, keys or toolbar). An id it does not
// handle goes to the program as a menu-command event. Always true: the window took it.
bool GridEditorCommand(int window, int command);

// Loads a CSV or TSV file into the editor's grid without a file dialog: 0 when it loaded.
[[nodiscard]] int GridEditorLoadFile(int window, std::string_view fileName);
// Save without a file dialog unless the editor has no file: 1 when written.
[[nodiscard]] int GridEditorSaveWhole(int window);
// Clears the changed marks of the current grid editor's grid.
void GridChangedReset();

// Goto Cell, Goto Row or Goto Column (modal dialogs over the editor).
void GridEditorGoto(int window, int command);
// The Sort dialog, then the sort with the editor's sort options: 1 when sorted.
[[nodiscard]] int GridEditorSort(int window, int sortOptions);
// The print options of the editor's print set, then the print of the block (0-based): 1 when
// printed.
[[nodiscard]] int GridEditorPrint(int window, int firstRow, int lastRow, int firstColumn, int lastColumn);

// The Export HTML dialog, then the export of the grid or, when chosen, the selected block
// (first row -1: none): 1 when written.
[[nodiscard]] int GridEditorSaveHtml(int window, int firstRow, int lastRow, int firstColumn, int lastColumn);

// The Search commands (find flags kept in the editor's record, updated in place).
void GridEditorFind(int window, int command, int& findFlags);
void GridEditorReplace(int window, int& findFlags);

}  // namespace grid
