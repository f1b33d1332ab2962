#pragma once
// The modeless find and replace dialogs of the editor windows. The dialog edits a find text,
// a replace text (the replace dialog) and the options; each button reports to the sink given
// at opening, directly, with the dialog's texts and options at that moment. Closing the
// dialog (Cancel, Escape, the window's close) reports `closed` once; the handle is stale after.

#include <functional>
#include <string>

#include "platform/window_system.h"

namespace platform {

enum class FindAction { find_next, replace, replace_all, closed };

struct FindDialogState {
  std::u16string find;
  std::u16string replacement;
  bool down = true;
  bool whole_word = false;
  bool match_case = false;
};

struct FindDialogReport {
  FindAction action = FindAction::closed;
  FindDialogState state;
};
using FindDialogSink = std::function<void(const FindDialogReport&)>;

// Opens the dialog over owner (a frame); replace: the replace dialog. Handle::none when no
// dialog could be shown.
Handle open_find_dialog(Handle owner, bool replace, const FindDialogState& state, FindDialogSink sink);
// Closes it without a report.
void close_find_dialog(Handle dialog);

}  // namespace platform

namespace platform::testing {

// The open find or replace dialog of owner; Handle::none when none.
Handle find_dialog_of(Handle owner);
// What the dialog shows.
FindDialogState find_dialog_state(Handle dialog);
bool find_dialog_is_replace(Handle dialog);
// The user fills the dialog with the state and presses the button of the action (closed:
// Cancel). At once; false when the dialog has no such button.
bool find_dialog_press(Handle dialog, const FindDialogState& state, FindAction action);

}  // namespace platform::testing
