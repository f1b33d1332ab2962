#pragma once
// Child windows in slots 1-50: popups owned by another window or by none, and windows inside
// a parent's client area; closing a window with everything that belongs to it, and the
// window to give the focus back to when it goes.
//
// A window inside a parent is never minimised or maximised: states 0 and 2 act as 1 for it,
// and bit 8 opens it normally. It shows its title as a plain caption line.

#include <array>
#include <optional>
#include <string_view>

#include "platform/child_windows.h"
#include "platform/window_system.h"

namespace windows {

// Optional arguments of WindowOpenChild; absent values take their defaults.
struct WindowOpenChildArgs {
  std::optional<int> flags;           // WindowFlags, default 7; 16 inside the parent, 256 owned
  std::optional<int> x, y;            // inside: window units of the parent's client; else pixels
  std::optional<int> width, height;   // client size; inside: units (default 8000), else pixels
  std::optional<int> menu;            // not for a window inside its parent
  std::optional<std::array<int, 4>> toolbars;
  std::optional<int> dialog;
  std::optional<std::string_view> title;
  std::optional<int> parent;          // default 0
  std::optional<int> backgroundColour;
};

// Opens a child window: number 1-50, or -1 on failure (statuses reported as
// "WindowOpenChild"). The new window becomes the current window; on failure the current
// window is unchanged.
void WindowOpenChild(int& number, const WindowOpenChildArgs& args = {});

// Closes child window number (1-50) with the windows inside it and those it owns, and gives
// the focus back to its return-focus window when the focus was in what closed. A pane of a
// split window closes both panes and the splitter bar. 1003 for 0, a free slot or a number
// out of range.
void WindowCloseChild(int number);

// The waiting loop of an opener that returns only when its window has gone: takes events and
// drops them until the current window's close request arrives, then closes that window.
void ChildWindowWaitClose();

// Closes window n and everything inside it or owned through it, emptying their slots: a split
// window's panes first, then the windows inside it or owned by it. Windows whose return-focus
// window it was take its own instead.
void WindowCloseTree(int n);

// The window whose client area holds window n; -1 for a top-level window.
[[nodiscard]] int window_parent(int n);
[[nodiscard]] bool window_inside_parent(int n);
// As the information routines give it: 1 and the parent for a window inside a parent, else 0, 0.
void child_relation(int n, int& is_child, int& parent);

// What the slot of a child frame is opened with (child windows and split panes).
struct ChildFrameSpec {
  int window = -1;  // the slot, 1-50
  int parent = -1;  // inside: the window whose client holds it; owned: the owner
  platform::FrameKind kind = platform::FrameKind::unowned;
  bool caption = false;  // inside: a caption line
  int flags = 0;         // WindowFlags: boxes, fixed size, topmost, status bar
  int client_width = 1, client_height = 1;
  std::string_view title;
  int background = -1;
  std::array<int, 4> toolbars{};
};
// Creates the frame hidden into its slot, unplaced, with its toolbars (through the toolbar
// hook) and status bar, records its relations and its return-focus window. Returns the frame,
// or none (slot left empty) when it cannot be created.
platform::Handle child_frame_create(const ChildFrameSpec& spec);

// WindowMoveSize of a window inside a parent: window units of the parent's client area; a
// split pane moves its bar instead.
void child_window_move_size(int n, std::optional<int> width, std::optional<int> height,
                            std::optional<int> x, std::optional<int> y, std::optional<int> state);

// Every relation and split record forgotten (the window table is emptied).
void child_windows_reset();

// The bitmap viewer of window n taken off it: its viewer window and record go, and a viewer
// opened in mode 3 lifts its modal hold.
// Why: the viewer is the graphics layer's, above this one; it fills the hook when it installs
// itself.
using BitmapViewerRemove = void (*)(int window);
BitmapViewerRemove& bitmap_viewer_remove();

// Turns the current window back into a plain window: a combined window loses its dialog
// (hidden and unloaded) and gets its sizing border back unless flags bit 64 is set, and its
// maximise box with flags bit 4; a split window closes its panes; an editor, grid editor or
// bitmap viewer loses what made it one, and the first two their menu, accelerators and status
// bar panes, and their saved title comes back. 1096 for a plain window, 1003 when there is no
// current window. Reports nothing.
[[nodiscard]] int WindowContentRemove(int flags);

}  // namespace windows
