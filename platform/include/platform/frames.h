#pragma once
// What a frame holds the user to and what it shows: size limits of top-level frames, icons, mouse
// cursors of client areas, dialogs and controls, the mouse position, whether the window system
// composes its windows, and frozen views (a window showing a snapshot of itself while the
// application is busy with a modal window).

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/dialog_widgets.h"
#include "platform/window_system.h"

namespace platform {

// ---------------------------------------------------------------------------------------
// Size limits of a top-level frame: the smallest and largest inner size (as
// frame_inner_size: without decorations) the user can give it. The window system holds
// every resize to them, the program's own included: a program that means to go outside them
// lifts them first. A frame of fixed size (FrameOptions::sizable false) and a frame inside a
// client area ignore them.

inline constexpr int kNoSizeLimit = 16777215;
struct SizeLimits {
  Point minimum{0, 0};
  Point maximum{kNoSizeLimit, kNoSizeLimit};
};
void set_frame_size_limits(Handle frame, const SizeLimits& limits);
SizeLimits frame_size_limits(Handle frame);

// ---------------------------------------------------------------------------------------
// Decorations to expect

// What the window manager will put around a top-level frame that has none yet (before it is
// mapped): the decorations of a frame of the program that has them (a window manager decorates
// a program's frames alike), else, where a window manager runs, the style's caption height
// above and its window frame's width on every side; none where none runs (an X server without
// one, the offscreen platform). A test can pin them (testing_frames.h).
Margins expected_frame_decorations();
// The decorations a dialog is placed for before it maps: those to expect, each side no
// narrower than the platform's allowance (kFrameAllowance).
Margins dialog_frame_allowance();
// Runs `then` once, when the decorations of a shown top-level frame that has none yet become
// known: under X11, when the window manager that framed it tells the frame's extents. A later
// call replaces one still waiting; nothing runs for a frame that has them already, one
// destroyed first, or one never decorated (no window manager, the offscreen platform).
void when_decorations_known(Handle frame, std::function<void()> then);

// ---------------------------------------------------------------------------------------
// Icons

// The icon of a frame's window (an empty picture: none, the desktop's own shows). On a
// desktop with a window manager a top-level frame's icon shows in its caption and task
// switcher; under X11 it is the window's _NET_WM_ICON. A frame inside a client area keeps it
// without showing it.
void set_frame_icon(Handle frame, const Picture& picture);
// The size of the icon a frame was given (0 x 0 for none).
[[nodiscard]] Point frame_icon_size(Handle frame);

// ---------------------------------------------------------------------------------------
// Mouse cursors

// Shapes: 0 arrow, 1 hourglass, 2 arrow with hourglass, 3 cross, 4 text beam, 5 "no" sign,
// 6 four-way size arrow, 7 north-south, 8 west-east, 9 north-east to south-west and
// 10 north-west to south-east size arrows, 11 up arrow, 12 hand, 13 help arrow.
inline constexpr int kCursorShapeCount = 14;
inline constexpr int kCursorImage = 100;  // cursor_shape of a cursor made from an image

// A cursor: one of the shapes, or an image (rows from the top, 0xAARRGGBB per pixel) with
// its hot spot. shape -1 and no image: none of its own (the parent's shows).
struct CursorSpec {
  int shape = -1;
  int width = 0;
  int height = 0;
  const std::uint32_t* argb = nullptr;
  int hot_x = 0;
  int hot_y = 0;
};

// The cursor shown while the mouse is over a client area (a frame handle: its client), a
// dialog or a control. False for a stale handle, a shape outside 0-13 or an empty image.
bool set_cursor(Handle h, const CursorSpec& cursor);
// What set_cursor last gave h: the shape, kCursorImage, or -1 for none.
int cursor_shape(Handle h);
// Every control of a dialog loses the cursor of its own.
void clear_control_cursors(Handle dialog);
// Moves the mouse to a screen point.
void set_cursor_position(Point screen);

// ---------------------------------------------------------------------------------------
// Composition

// Whether the window system keeps an image of every window and composes the screen from
// them, so that a window covered and uncovered needs nobody to paint it again. Under X11:
// whether a compositing manager owns the screen's _NET_WM_CM_S<n> selection; Wayland and the
// offscreen platform always compose. A test can pin the answer (testing_frames.h).
bool desktop_composition_on();

// -----------------------------------------------------------------------------------------
// The lock keys

// Caps Lock and Num Lock as the window system tells them: under X11 the modifier mask of the
// core pointer query (Num Lock's bit found from the modifier mapping); Wayland and the
// offscreen platform tell nothing (known false). A test can pin them (testing_frames.h).
struct LockKeys {
  bool known = false;
  bool caps = false;
  bool num = false;
};
LockKeys lock_keys();

// ---------------------------------------------------------------------------------------
// Frozen views

// Takes a snapshot of what a client area (a frame handle: its client) or a dialog shows now,
// the windows inside it included, and shows the snapshot over it until thaw_view: drawing,
// resizes and child windows go on underneath unseen. A second freeze keeps the first
// snapshot. False for a stale handle.
bool freeze_view(Handle h);
// The live view again (repainted from what is there now). Nothing happens when h is not
// frozen.
void thaw_view(Handle h);
bool view_frozen(Handle h);

}  // namespace platform
