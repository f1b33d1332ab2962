#pragma once
// Dialog events go through the window layer's translator with the values of the dialog's
// record; these helpers carry the record in and the translator's change detail back.

#include "dialogs/dialog_table.h"
#include "platform/dialog_widgets.h"
#include "windows/events.h"

namespace dialogs {

// The translator's view of a dialog message: time, modifiers, buttons held, position.
[[nodiscard]] windows::EventMessage dialog_event_message(const platform::DialogMessage& message);
// Posts internal code `code` (3, 10, 11, 104-108, 116, 2xx, 3xx) for the dialog of the record.
void dialog_event_post(int code, int extra, DialogRecord& record, windows::EventMessage message);

}  // namespace dialogs
