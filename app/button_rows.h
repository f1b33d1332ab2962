#pragma once
// The push buttons of the input dialogs and the input panel, and the close request (button 2:
// a dialog's close box or Escape) of every dialog: its own row by the dialog's number, then
// the row of the input step opened last, then the redraw of the ground profile.

#include <cstdint>

namespace app {

inline constexpr int kZeroThicknessFlag = 1;

// Registers the rows in the event loop's button and close tables.
void register_button_rows();

// The step action of a close request for INPUTSTEP `step` (it may rewrite INPUTSTEP), then the
// redraw that some steps ask for.
void close_request_step(std::int32_t step);

}  // namespace app
