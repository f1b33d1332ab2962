#pragma once
// Taking a window's menu and toolbars away for good, as a window turned into a viewer that
// shows nothing but its picture does.

namespace windows {

// Window n loses its menu bar with its accelerators and menu help texts, and the toolbars at
// positions 0-4; the frame keeps its client's size. Nothing happens for a number that is no
// window. True when a toolbar went.
bool WindowMenuAndToolbarsRemove(int n);

}  // namespace windows
