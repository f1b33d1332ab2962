#pragma once
// The dialog procedure: what the fields report becomes toolkit events, with the field history
// of the dialog's record; tab pages switch; drawing surfaces report mouse, repaint and resize.

#include "platform/dialog_widgets.h"

namespace dialogs {

// Every message of every dialog. A message aimed at a field is first offered to the field
// procedures (FieldProcedure, fields.h); what they handle goes no further.
void DialogProcedure(const platform::DialogMessage& message);

// Presses the default push button of the outermost dialog that holds the field.
void DefaultButtonPush(platform::Handle field);
void FieldTextSelectAll(platform::Handle field);
void FirstTabStopFocus(platform::Handle tab, platform::Handle page, int setFocus);

// What a field's focus notification does (history and the focus event), for a focus the
// toolkit gave while the window system hands it over only later (a window not active yet).
void FieldFocusReported(platform::Handle field);

// A grid field's focus (value 0) or value (value 1) notification, which the grid hands to its
// dialog by a direct call; long_value is the notification's own value.
void DialogGridNotify(platform::Handle dialog, platform::Handle grid, int value, int long_value);

}  // namespace dialogs
