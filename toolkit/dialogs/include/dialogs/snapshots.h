#pragma once
// The dialogs' part of a modal freeze: dialogs that show graphics keep showing a snapshot of
// themselves while another window is modal, so that nothing asks the application to redraw
// them.

#include "platform/window_system.h"

namespace dialogs {

// 1 when the dialog draws graphics: it is a drawing surface, one of its fields is a drawing
// target, or the page shown in one of its tabs draws graphics; else 0.
[[nodiscard]] int DialogNeedsSnapshot(platform::Handle dialog);

// Every visible loaded dialog that needs one shows a snapshot and counts one freeze more.
void dialogs_freeze();
// Every frozen dialog counts one freeze less; at 0 it shows itself live again. True while a
// dialog stays frozen.
[[nodiscard]] bool dialogs_thaw();

}  // namespace dialogs
