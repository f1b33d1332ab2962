#pragma once
// The system menu of a dialog: its entries' states through the dialog's life, and for a
// child dialog the menu itself, popped from its caption line, with its help texts in the
// status bar of the window the dialog lies in.

#include "dialogs/dialog_table.h"
#include "platform/window_system.h"

namespace dialogs {

// The system commands of the menu's entries.
namespace system_command {
inline constexpr int size = 0xF000;
inline constexpr int move = 0xF010;
inline constexpr int minimise = 0xF020;
inline constexpr int maximise = 0xF030;
inline constexpr int close = 0xF060;
inline constexpr int restore = 0xF120;
}  // namespace system_command

// At initialisation: Restore greyed, Minimise and Maximise greyed unless the dialog has the
// box, Size greyed unless it has the sizing frame.
void DialogSystemMenuSetUp(platform::Handle dialog, DialogRecord& record);
// After a size change (size type 0 restored, 1 minimised, 2 maximised).
void DialogSystemMenuSized(platform::Handle dialog, DialogRecord& record, int sizeType);

// Pops the system menu of a child dialog at a screen point (the default entry Restore when
// it is enabled, else Close) and carries out the command chosen.
void DialogSystemMenuPop(platform::Handle dialog, DialogRecord& record, platform::Point screen);
// The help text of a system command as the status bar shows it ("" for any other).
[[nodiscard]] const char* system_command_help(int command);
// Shows the help text of the entry highlighted (0: none) in the status bar of the window
// holding the dialog, or ends the display (ended).
void DialogSystemMenuSelect(platform::Handle dialog, int command, bool ended = false);
// Carries out a system command on a child dialog: a greyed entry does nothing; Move and Size
// let the user move or size it with the pointer or the arrow keys; Close is the dialog's
// Cancel.
void DialogSystemCommand(platform::Handle dialog, DialogRecord& record, int command);

}  // namespace dialogs
