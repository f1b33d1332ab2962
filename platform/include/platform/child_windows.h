#pragma once
// Frames other than the main window, and the splitter bars between the panes of a split window.
//
// A frame is one of three kinds:
//  - unowned: a top-level frame of its own, as create_frame makes it;
//  - owned: a top-level frame whose owner is another frame; it stays above its owner and goes
//    when the owner is destroyed;
//  - inside: a frame inside another window's client area (a child widget of that client). It
//    has no window-manager decorations, is never minimised or maximised, and shows its title,
//    when asked to, as a plain caption line above its client area. Its position is in pixels
//    of the parent's client area (frame_position and move_frame work in those too).
// Every frame, whatever its kind, has the handles, client area, backing image and messages of
// window_system.h; an inside frame never reports activation (its top-level window does).

#include <cstdint>
#include <string>

#include "platform/window_system.h"

namespace platform {

enum class FrameKind { unowned, owned, inside };

struct ChildFrameOptions {
  // Title, client size, boxes, sizing, stacking, background, status bar and initial show as for
  // create_frame. For an inside frame has_position/x/y are pixels of the parent's client area
  // (no position: 0, 0), "maximised" shows it normally, and its status bar has no size grip.
  FrameOptions frame;
  FrameKind kind = FrameKind::unowned;
  // owned: any handle of the owner's frame; inside: any handle of the window whose client area
  // holds the frame. A stale parent makes an owned frame unowned; an inside frame then fails.
  Handle parent = Handle::none;
  // inside: a caption line showing the title.
  bool caption = false;
};

// Creates the frame with its client area (and status bar when asked). Handle::none when the
// application has not started or an inside frame's parent is stale.
Handle create_child_frame(const ChildFrameOptions& options);

FrameKind frame_kind(Handle frame);
// Whether the frame shows its title: a top-level frame in its window-manager caption, an
// inside frame on a caption line.
[[nodiscard]] bool frame_has_caption(Handle frame);
// An inside frame's caption line drawn active (the desktop's highlight colours) or inactive
// (the button colours, as it starts). Nothing for a top-level frame, whose caption the window
// manager draws, or a frame without a caption line.
void set_frame_caption_active(Handle frame, bool active);
// The frame of the owner (owned) or of the window whose client holds it (inside); none for
// an unowned frame or a stale handle.
Handle frame_parent(Handle frame);

// Rectangle of the whole frame without window-manager decorations: for an inside frame in
// pixels of its parent's client area, for a top-level frame its position (as frame_position)
// and inner size. set_frame_geometry lays the frame's bars and client out afresh; the client's
// size message follows as for any resize.
Rect frame_geometry(Handle frame);
void set_frame_geometry(Handle frame, const Rect& r);

// ---------------------------------------------------------------------------------------
// Splitter bars

// A bar in a client area. Handles of bars are their own kind, never reused.
enum class Splitter : std::uint64_t { none = 0 };

// Thickness of a bar in pixels: the widget style's splitter width.
int splitter_thickness();

// Creates a bar in the client area of the window of `parent` (any of its handles), shown, at
// the top of the stacking order. across: the bar lies across the client (panes above each
// other), is dragged up and down and shows the north-south sizing cursor; otherwise it stands
// upright between panes side by side and moves left and right. Splitter::none when the parent
// is stale.
Splitter create_splitter(Handle parent, bool across);
void destroy_splitter(Splitter bar);
bool splitter_live(Splitter bar);
// Geometry in the parent client's pixels.
Rect splitter_geometry(Splitter bar);
void set_splitter_geometry(Splitter bar, const Rect& r);
void raise_splitter(Splitter bar);
// A bar that may be dragged shows its sizing cursor; one that may not keeps the parent's
// cursor and ignores drags (presses are still reported). New bars may be dragged.
void set_splitter_draggable(Splitter bar, bool draggable);
bool splitter_draggable(Splitter bar);

// What a bar reports, synchronously from inside the pump as the other messages are.
struct SplitterMessage {
  enum class Kind {
    press,       // a mouse button went down on the bar (button 1 left, 2 middle, 3 right)
    drag_start,  // the left button started a drag of a draggable bar
    moved,       // the bar moved along its axis during a drag; position its new left or top
    drag_end,    // the drag ended
  };
  Kind kind = Kind::press;
  Splitter bar = Splitter::none;
  int button = 0;
  int position = 0;  // moved and drag_start: the bar's left (upright bar) or top (across)
  std::int64_t time_ms = 0;
  int depth = 0;
};
// Why: the split windows' bars are moved by the window layer, above the platform.
using SplitterSink = void (*)(const SplitterMessage& message);
void set_splitter_sink(SplitterSink sink);

}  // namespace platform
