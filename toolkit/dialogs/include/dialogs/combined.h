#pragma once
// The dialog layer's part in the window layer: dialogs combined with windows and panes, the
// dialog steps of the window routines, and the hooks the window layer calls.

namespace dialogs {

// Fills the window layer's hooks (window table, modal state) and the graphics layer's field
// seam with the dialog layer's routines. Toolkit start-up calls it; calling it again is harmless.
void DialogsInstall();

// Combines the dialog with resource number dialog with the current window; identifier (default
// the dialog) addresses it afterwards; focusField gets the focus.
void WindowDialog(int dialog, int identifier = 0, int focusField = 0);
// opening 1 while the window is being created; mode 1 a plain window, 2 a pane.
void DialogCombineWithWindow(int dialog, int identifier, int window, int flags, int opening,
                             int mode, int focusField, int& status);

}  // namespace dialogs
