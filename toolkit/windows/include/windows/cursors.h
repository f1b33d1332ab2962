#pragma once
// The mouse cursor over the toolkit's windows and dialogs, and the mouse position.

namespace windows {

// Sets the cursor: shapes 0-13 are the system's (arrow, hourglass, arrow with hourglass,
// cross, text beam, "no" sign, four-way, north-south, west-east, north-east to south-west and
// north-west to south-east size arrows, up arrow, hand, help arrow); another number is the
// program's cursor resource of that number (status 1015 when there is none). Mode 1: the
// cursor of one target: kind 3 the current dialog (1097 without one), other kinds window
// `slot` (1003 when no such window is open). Mode 2: the toolkit's cursor for all windows.
// Other modes: every window's, dialog's and dialog control's own cursor goes, and the shape
// becomes the toolkit's cursor for all windows. status 0 on success; nothing changes on
// failure.
void CursorShapeSet(int shape, int mode, int target_kind, int slot, int& status);

// Item 1: the shape set for window n, else the toolkit's cursor; item 3 with n not 0: the
// shape set for the current dialog, else the toolkit's; other items: the toolkit's cursor.
void CursorShapeQuery(int& result, int item, int window);

// Moves the mouse to the client point (x, y) of the current window (target 1) or of the
// current dialog (other targets); nothing happens without one.
void CursorPositionSet(int x, int y, int target);

// What the mouse shows over window n's client area: its own cursor, else the toolkit's, for
// a plain window and a bitmap viewer; other kinds leave their client's cursor alone.
void window_cursor_apply(int n);

}  // namespace windows
