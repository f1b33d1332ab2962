#pragma once
// Test facility: the window system's composition pinned, so that a test can run the modal
// freeze as it runs where windows are not composed; the decorations of a window manager, so
// that a test can open windows as they open under one.

#include "platform/window_system.h"

namespace platform::testing {

// 1 composition on, 0 off, a negative value unpins it (the window system answers again).
void pin_desktop_composition(int on);
// The lock keys' state as the window system would tell it (1 on, 0 off); a negative value
// unpins both.
void pin_lock_keys(int caps, int num);
// Every top-level frame has these decorations, and a new one expects them, until unpinned
// (frame_decorations and expected_frame_decorations report them).
void pin_frame_decorations(const Margins& margins);
// A window manager that frames a top-level frame only in the pump after it shows, as X11's
// do: until then the frame has no decorations and the window system places it by its client
// (frame_position); then it has `given`, round the client where it stood. A frame expects
// `expected` until one of the program's has its decorations.
void pin_late_frame_decorations(const Margins& given, const Margins& expected);
// Where that window manager put the frame's top-left when it framed it, before the program
// could answer (0, 0 for a frame it has not framed).
Point late_framed_at(Handle frame);
// Both pins above undone.
void unpin_frame_decorations();

}  // namespace platform::testing
