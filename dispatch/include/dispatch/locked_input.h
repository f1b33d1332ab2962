#pragma once
// The input dialogs over a locked project. While results exist the Define menu still opens its
// dialogs, but a press in one that changes what Save would write of the input, or the distance
// of the CPT testing top, which the run reads but the file does not hold, first asks the
// Unlock question (the main program's `unlock_project_input`): OK clears the results and
// unlocks, and the change stands; Cancel, or the results window still open, puts the input back
// as it was and keeps the dialog on screen, which its view fills again from the input, so that
// the next OK, close box or Escape ends it unchanged. A press that changes nothing passes as
// before; a field change never changes the locked input. The dispatch runs every push button
// and field change of a registered dialog through this check.
//
// Locked or not, a registered dialog ended without an edit stores nothing: the dispatch
// remembers what the dialog gives back (every field, page and grid, hidden ones too) and the
// input when an event shows it, when a refused change filled it again and after each Apply; an
// OK, Apply, close box, Escape or Cancel that finds both as remembered runs its row as ever (its
// checks, hiding and redraw) and then puts the input back as it was, with the view's redraw, and
// asks nothing. A fill may show what the input does not hold (a preset, a conversion, a value a
// field cannot show, a name made unique): only a user's change stores it. A dialog with nothing
// remembered (shown other than by an event) counts as touched.

#include <functional>
#include <vector>

#include "model/project_model.h"

namespace dispatch {

// What a view does after the input was put back, given the control the change came from: the
// dialog filled again from the project, which no longer holds the refused change.
using InputRestored = std::function<void(int control)>;
// What a view draws again from the input put back after an untouched end whose row changed it
// (the tree, the ground profile): the dialog itself is not filled again.
using InputKept = std::function<void()>;

void register_locked_input_dialog(int dialog, model::ProjectModel& project, InputRestored restored,
                                  InputKept kept = {});
// Every registration gone (with the dispatch tables).
void clear_locked_input_dialogs();

// Runs a row of the dialog under the check (a dialog not registered: the row alone). A push
// button's row asks; a field change's row that changed the input has it put back silently.
void run_input_row(int dialog, int control, const std::function<void()>& row, bool asks);

// The registered dialogs on the screen, taken before an event is dispatched; after it, each one
// the event showed is remembered and each one off the screen forgotten.
[[nodiscard]] std::vector<int> input_dialogs_on_screen();
void remember_shown_input_dialogs(const std::vector<int>& shown_before);

}  // namespace dispatch
