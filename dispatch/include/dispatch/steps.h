#pragma once
// The small steps the button and field-change rows are made of: selecting, hiding and showing
// dialogs, reading a list's choice, handing a file to the desktop.

#include <string_view>

namespace dispatch::steps {

void select(int dialog);
// Selects the dialog and hides it (it stays loaded). A dialog that is not loaded is left
// alone: the toolkit would refuse the selection and hide or show the current dialog instead.
void hide(int dialog);
// Selects the dialog and shows it semi-modeless where its resource places it.
void show(int dialog);
// Whether the dialog is loaded and on the screen: only then are its fields what the user sees.
[[nodiscard]] bool on_screen(int dialog);
// The selected item of a list or combo of the selected dialog (0 when none).
[[nodiscard]] int menu_item(int field);

// The entry of a menu or box that a dialog's labels and default values were last set for. The
// routine that fills the dialog sets it; a field change acts only on another entry, which it
// keeps. Departure: the field-change rows that put stored or default values would otherwise act
// on every event of their field, the focus moving onto it included, and put them over what the
// user typed; the focus move, or the same entry chosen again, is no change here.
class ShownEntry {
 public:
  void shown(int entry) { entry_ = entry; }
  [[nodiscard]] bool changes_to(int entry) {
    if (entry == entry_) return false;
    entry_ = entry;
    return true;
  }

 private:
  int entry_ = 0;
};

// A file or a folder handed to the program the desktop opens it with. When none opens it, a
// box says so with its full name: the program runs in silent error mode, which would report
// nothing, and the user would wait for a window that never comes. A file the program has just
// written (`saved_file`) is said to be saved there, with no program set up to open it: "Could
// not open" after an export reads as the export's failure.
// An opener still running when the open stops waiting counts as having opened it; should it
// fail after all (within 30 s of its start), the same box comes afterwards, from the main
// loop, over the window the command came from while that window is left.
enum class DesktopItem { file, saved_file, folder };
void open_on_desktop(std::string_view name, DesktopItem item);
// The main window's timer that asks after the watched openers while any is left, and stops
// when none is.
inline constexpr int kOpenerWatchTimer = 7301;
// The main loop's row that shows those late boxes: a handler of the timer events, which the
// main program registers with its window-event rows.
void register_opener_watch();
// The openers watched and the boxes waiting, forgotten (with the dispatch tables).
void forget_watched_openers();

}  // namespace dispatch::steps
