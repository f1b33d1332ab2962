#pragma once
// Message boxes, the answer of the last box or common dialog, and the modal state kept while
// one runs.

#include <string_view>

#include "platform/window_system.h"

namespace windows {

// Button sets of WMessageBox.
namespace box_buttons {
inline constexpr int ok = 0;  // any value outside 1-5
inline constexpr int ok_cancel = 1;
inline constexpr int retry_cancel = 2;
inline constexpr int yes_no = 3;
inline constexpr int yes_no_cancel = 4;
inline constexpr int abort_retry_ignore = 5;
}  // namespace box_buttons

// Icons of WMessageBox; any other value shows none.
namespace box_icon {
inline constexpr int stop = 1;
inline constexpr int question = 2;
inline constexpr int exclamation = 3;
inline constexpr int information = 4;
}  // namespace box_icon

// The answer of the last message box or common dialog: 1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No; 0 before any answer.
int& ModalAnswer();

// Shows a message box (texts are blank-padded: trailing blanks are dropped; CR, LF and CR LF
// all break lines) and waits for it; the answer goes to ModalAnswer. Buttons: 1 OK and
// Cancel, 2 Retry and Cancel, 3 Yes and No, 4 Yes, No and Cancel, 5 Abort, Retry and Ignore,
// other values OK alone. Icon: 1 stop, 2 question mark, 3 exclamation mark, 4 information,
// other values none. defaultButton picks the button with the focus: sets 1-3: 1 the first,
// other values the second; set 4: 1, 2 or else the third; set 5: 1 Retry, 2 Abort, else
// Ignore. Status 1004 when no box can be shown (ModalAnswer stays).
void WMessageBox(int buttons, int icon, int defaultButton, std::string_view text, std::string_view title);
// WMessageBox with its owner named: a box that belongs to a window which never takes the
// focus itself (an editor behind its text control, a find dialog). A dead or absent owner
// leaves the box to DialogOwnerWindow.
void WMessageBoxFor(platform::Handle owner, int buttons, int icon, int defaultButton, std::string_view text,
                    std::string_view title);

// Information about the last modal answer and the dialogs: 4 ModalAnswer as 1 for OK, Retry
// and Yes, 2 for Abort and No, 0 otherwise; 15 ModalAnswer as it is. The dialog layer
// answers the other items (dialog_info hook); without it they are 0.
[[nodiscard]] int WDialogInfo(int item);

// mode 1 starts a freeze of the other windows while a modal box or dialog runs, other modes
// end one; exceptWindow a window left out (-1 none). status is always 0. A start drops the
// user's input held back behind a pending event (drop_held_back_user_input). Where the window
// system composes its windows (DesktopCompositionOn) a freeze only paints the dialogs: the
// windows keep being repainted from their images and their repaints keep posting events.
// Elsewhere every visible top-level plain or split window (and every dialog that shows
// graphics) shows a snapshot of itself, and no window posts a repaint until the last release,
// which shows the live windows again without asking for a repaint. Freezes nest: each counts
// the snapshots it took, and a snapshot goes only when its count falls to 0.
void ModalFreeze(int mode, int exceptWindow, int& status);
// Whether a freeze with snapshots is in force.
[[nodiscard]] bool modal_freeze_in_force();
// How many freezes hold window n's snapshot (0: it shows itself live).
[[nodiscard]] int modal_freeze_count(int n);

// What the dialog layer adds to the modal state; absent hooks leave it out. Why: message boxes,
// freezes and common dialogs run here, but while a dialog is active their owner, the dialog
// items, the dialogs' painting and their origins belong to the dialog layer above, which fills
// these when it installs itself.
struct ModalHooks {
  // The window that owns a new dialog or box when a dialog is active (none: no dialog).
  // Why: while a dialog is active, the owner is the dialog layer's, above.
  platform::Handle (*dialog_owner)() = nullptr;
  // WDialogInfo items other than 4 and 15.
  // Why: the dialog items are the dialog layer's, above.
  int (*dialog_info)(int item) = nullptr;
  // Paints every visible loaded dialog now (at the start of a freeze).
  // Why: the dialogs' painting is the dialog layer's, above.
  void (*paint_dialogs)() = nullptr;
  // Snapshots of the dialogs that show graphics: one freeze more; one less, true while a
  // dialog stays frozen.
  // Why: as paint_dialogs'.
  void (*freeze_dialogs)() = nullptr;
  // Why: as paint_dialogs'.
  bool (*thaw_dialogs)() = nullptr;
  // Screen position of the client origin of a dialog: id -1 the active dialog, else the
  // loaded dialog with that id; false when there is none.
  // Why: where a dialog stands is the dialog layer's, above.
  bool (*dialog_origin)(int dialog, platform::Point& origin) = nullptr;
  // The status of a freeze about to begin: not 0 refuses it, and ModalFreeze answers it.
  // Why: no platform we run on refuses a freeze; a test stands in for one that does, so that
  // the callers' reports of a refused freeze are seen.
  int (*freeze_status)() = nullptr;
};
ModalHooks& modal_hooks();

// The window that owns a new dialog, message box or common dialog: the dialog layer's
// choice while a dialog is active, else the top-level frame of the last active window, else
// the main window (none when no window is open).
[[nodiscard]] platform::Handle DialogOwnerWindow();

// After a modal box or dialog: the owner (a child window) is activated, and the client that
// had the focus before gets it back when it lies in the owner.
void modal_focus_back(platform::Handle owner, platform::Handle focus);

// Runs a box for the error reporter and for programs ending with a message: installed into
// the services' hooks at start-up.
void message_box_hooks_install();

}  // namespace windows
