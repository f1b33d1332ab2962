#pragma once
// The dialogs that write what the project file holds, and the input lock over them.
//
// One rule for every such dialog, the input dialogs and the results window's alike: an end
// without an edit is a Cancel. The dispatch remembers what the dialog gives back (every field,
// page and grid, hidden ones too) and the input, value by value, when an event shows the dialog
// or fills it again from another window (its command, another row's cell), and when a refused
// change filled it again. An OK, close box or Escape that finds both as remembered hides the
// dialog and runs nothing else: no row, no check, no box, no view drawn again, nothing stored;
// an untouched Apply does nothing. A fill may show what the input does not hold (a preset, a
// conversion, a value a field cannot show, a name made unique): only a user's change stores
// it. An Apply that changed the input leaves the dialog touched until it is remembered again,
// so that the end after it runs its row as an end after the same edit alone does. A dialog
// with nothing remembered (shown other than by an event) counts as touched.
//
// The lock: while results exist the Define menu still opens the input dialogs, but a press in
// one that changes the input first asks the Unlock question (the main program's
// `unlock_project_input`): OK clears the results and unlocks, and the change stands; Cancel, or
// the results window still open, puts the input back as it was and has the view fill the
// dialog again from it, so that the next end is untouched. A field change never changes the
// locked input: what its row would have stored (a model's zeros, a standard's presets) stays
// with the dialog as its choice. The choices belong to the chain of open dialogs: a dialog's
// row starts from those of every dialog that opened it and its own, so that a press the unlock
// lets through stores what the same choices store without results, and the dialogs that opened
// it are then remembered over the stored input (their fields as they were remembered), as they
// are without results after any change a dialog they opened stored. Refused, each choice stays
// with the dialog it was made in, and the refused dialog is filled again from the input as those
// choices make it. The results window's dialogs take the rule but never the lock: an edit of how
// results are drawn keeps them.

#include <cstddef>
#include <functional>
#include <vector>

#include "model/project_model.h"

namespace dispatch {

// What a view does after the input was put back, given the control the change came from: the
// dialog filled again from the project, which no longer holds the refused change.
using InputRestored = std::function<void(int control)>;

// What a view does for a dialog after a change made in a dialog it opened was put back: what it
// draws from the project (a list of names) drawn again, what the user typed or chose in it left.
using InputRedrawn = std::function<void()>;

// What a view does to fill a dialog again from the project as it then is, and nothing more: after
// a refused change, the dialog filled with the choices of the dialogs that opened it put in (a
// design code dialog of the standard chosen in Analysis Option shows that standard's values).
using InputRefilled = std::function<void()>;

// What a view does for a dialog after a dialog it opened stored a change (without results, or
// with the unlock agreed): the choices it shows (a standard, a section type) homed at the
// positions they show, so that their way back leads to the input as stored, not to the input
// the dialog was filled from.
using ChoicesHomed = std::function<void()>;

// An input dialog: the rule and the lock.
void register_locked_input_dialog(int dialog, model::ProjectModel& project, InputRestored restored,
                                  InputRedrawn redrawn = {}, InputRefilled refilled = {},
                                  ChoicesHomed homed = {});
// A dialog of the results window that writes what the file holds: the rule alone.
void register_guarded_dialog(int dialog, model::ProjectModel& project);
// Every registration gone (with the dispatch tables).
void clear_locked_input_dialogs();

// Runs a row of the dialog under the rule and the lock (a dialog not registered: the row alone).
// A push button's row may end the dialog and asks; a field change's row never ends it and, over
// locked input, stores nothing; one that reports no changed value (`no_value_changed`: the focus
// come to a field, a grid's cell moved) does not run while nothing in the dialog was changed. True
// when the press was an end without an edit, which the rule took in place of the row.
bool run_input_row(int dialog, int control, const std::function<void()>& row, bool asks,
                   bool no_value_changed = false);

// A notice of what a row's change left behind (a box saying that a new maximum length left no
// settlement length selected), told once the change stands: at the end of the row without
// results, after the unlock question agreed over locked input, at once outside a dialog's row.
// Never when the change goes back (the question refused, a field change over locked input, an
// end its row refused), so that no box tells of a change that did not happen.
void tell_once_the_change_stands(std::function<void()> notice);

// For a row that shows its change as it makes it (an import stored and drawn): over locked input
// the question is asked now, before the change, in place of after the row. True when the input
// is not locked or the unlock was agreed (the change then stands as one agreed after its row);
// false, refused: the row makes no change.
[[nodiscard]] bool unlock_before_the_change();

// What the rule keeps for the dialogs it remembers: their read-back fields and their input
// snapshots (one that several dialogs share counted once) in bytes, with the bytes of the values
// those snapshots hold; and the memory of a forgotten dialog's snapshot kept for the next one.
struct KeptMemory {
  std::size_t bytes = 0;
  std::size_t values = 0;
  int dialogs = 0;
  std::size_t spare = 0;
};
[[nodiscard]] KeptMemory kept_memory();

// The registered dialogs on the screen with how often each was shown, taken before an event is
// dispatched; after it, each one the event showed, or showed again from outside it (`own`:
// the dialog whose press or field change the event is, 0 for none), is remembered, and each one
// off the screen forgotten. After an event whose row may have changed the input
// (`input_may_change`), a dialog whose input a command or a dialog it did not open changed is
// remembered over the input as it now is.
struct ShownDialog {
  int dialog = 0;
  int shows = 0;
};
[[nodiscard]] std::vector<ShownDialog> input_dialogs_on_screen();
void remember_shown_input_dialogs(const std::vector<ShownDialog>& shown_before, int own, bool input_may_change);

}  // namespace dispatch
