#pragma once
// The grid editor window as the window layer meets it: its record (WindowKind 4), the save
// question asked before its contents are dropped (its own close, New, Open, and a split window
// holding it closing), and the frame messages the grid layer handles for it.

#include <cstdint>
#include <string>

#include "platform/window_system.h"

namespace windows {

// Grid window classes and messages: nothing to register with this window system; kept so
// the main window's creation reads as it does and the grid layer has its entry. It clears the
// grid print settings' filled mark: they are taken from the default printer on first use after
// each start of the window layer.
void GridClassRegister();

// Whether the grid print settings were filled from the default printer. Why here: the window
// layer's start clears it, and that layer lies below hardcopy, which owns the settings.
bool& grid_print_settings_filled();

// GridEditorFlags.
namespace grid_editor_flag {
inline constexpr int file_must_exist = 0x2;
inline constexpr int no_toolbar = 0x20;
inline constexpr int no_new_open = 0x100;
inline constexpr int no_save_as = 0x200;
inline constexpr int no_print = 0x400;
inline constexpr int labels_move = 0x800;
inline constexpr int no_find = 0x1000;
inline constexpr int no_save = 0x2000;
inline constexpr int backup = 0x20000;
inline constexpr int no_html = 0x40000;
inline constexpr int ignore_locks = 0x80000;
inline constexpr int grow = 0x100000;
inline constexpr int no_row_edit = 0x200000;
inline constexpr int no_menu = 0x800000;
inline constexpr int options_plus_two = 0x2000000;
inline constexpr int large_toolbar = 0x4000000;
inline constexpr int no_goto = 0x8000000;
inline constexpr int no_save_prompt = 0x10000000;
inline constexpr int no_panes = 0x20000000;
}  // namespace grid_editor_flag
inline constexpr int kGridEditorNoSavePrompt = grid_editor_flag::no_save_prompt;

struct GridEditorRecord {
  int kind = 4;
  int mode = 2;  // 1 waiting, 2 modeless, 3 semi-modal
  // The editor's grid field and the child dialog that holds it in the client area.
  platform::Handle gridWindow = platform::Handle::none;
  platform::Handle gridHolder = platform::Handle::none;
  platform::Handle statusBar = platform::Handle::none;
  bool hasMenu = false;
  bool builtAccelerators = false;
  int loadedAccelerators = 0;  // the caller's menu number when its table was loaded
  int windowNumber = -1;
  int flags = 0;
  int loadOptions = 0;
  int saveOptions = 0;
  int sortOptions = 0;
  int fileType = 1;
  int findFlags = 2;
  int bookmarkColumn = -1;
  int bookmarkRow = -1;
  std::string fileName;     // at most 259 characters
  std::string windowTitle;  // the title before the conversion
  std::string findText;     // at most 1024 characters
  std::string replaceText;  // at most 1024 characters
  std::string fileFilter;   // at most 1000 characters; empty: the CSV/TSV filter
  int newEnabled = 0, readOnly = 0, openEnabled = 0, saveEnabled = 0, saveAsEnabled = 0, htmlEnabled = 0,
      printEnabled = 0, findEnabled = 0, gotoEnabled = 0, rowEditEnabled = 0;
  std::int64_t lastCellValue = (std::int64_t{1} << 18) + 1;
  // The grid's unsaved-changes mark; the grid layer's record holds it (null: none).
  int* unsavedChanges = nullptr;
  [[nodiscard]] int unsaved() const { return unsavedChanges != nullptr ? *unsavedChanges : 0; }
};

// Saves the editor's whole grid without asking for a name (a file dialog only when it has
// none): 1 when written.
// Why: the grid's files are the grid layer's, above this one; it fills the hook when it
// installs itself (tests put their own).
using GridSaveQuestion = int (*)(int window);
GridSaveQuestion& grid_save_question();

// The frame messages of a grid editor window: true when the grid layer took the message.
// Why: the editor's window procedure is the grid layer's, above this one.
using GridEditorProcedure = bool (*)(int window, const platform::Message& message);
GridEditorProcedure& grid_editor_procedure();
// The window of a grid editor is being destroyed: the grid layer releases its record.
// Why: the record is the grid layer's, above this one.
using GridEditorDestroyed = void (*)(int window);
GridEditorDestroyed& grid_editor_destroyed();
// The menu of a grid editor window replaced by menu N (0 none): the editor shows its own items
// with N's and takes N's help texts; 0 or a status.
// Why: the editor's menu bar is built by the grid layer, above this one.
using GridEditorMenuReplace = int (*)(int window, int menu);
GridEditorMenuReplace& grid_editor_menu_replace();
// The smallest and largest inner sizes of a grid editor window's frame, as its grid asks;
// false for no limits of its own.
// Why: the editor's grid is the grid layer's, above this one.
using GridEditorSizeLimits = bool (*)(int window, platform::Point& minimum, platform::Point& maximum);
GridEditorSizeLimits& grid_editor_size_limits();

// When the grid has unsaved changes and may ask, asks "Do you want to save changes?" (with the
// file name when there is one) under the window's title: Yes saves through the hook and answers
// its result, No answers 1, Cancel 0. Otherwise answers 1.
void GridEditorSaveChangesPrompt(int window, int unsavedChanges, int& answer, GridEditorRecord& record);

}  // namespace windows
