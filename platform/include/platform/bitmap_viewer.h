#pragma once
// The scrolling window of a bitmap viewer: it lies over a frame's client area, shows a memory
// canvas from a scroll position at its top-left corner, and carries a horizontal and a vertical
// scroll bar. Which bars show, their pages and positions are the toolkit's to set; the widget
// only reports what the user does (bar actions, keys, mouse, wheel, its own resizes) to one
// sink, synchronously from inside the pump.
//
// A viewer's handle is a control handle: the test facility injects input into it and reads
// its pixels (grab_colour gives the picture area's). It goes with its frame.

#include <cstdint>

#include "platform/canvas.h"
#include "platform/window_system.h"

namespace platform {

// Creates the viewer over the client area of the frame of h (any of its handles): it covers
// the client, follows its size and takes the keyboard focus for it. Control identifier 1001.
// Handle::none when h is stale.
Handle create_viewer(Handle h);
void destroy_viewer(Handle viewer);
// The client area a viewer covers; none for any other handle.
[[nodiscard]] Handle viewer_client(Handle viewer);
// The canvas shown (none: only the background).
void viewer_set_canvas(Handle viewer, Canvas canvas);

// Scroll bars: a bar shows when asked; maximum is the largest position (range less page),
// page the step of a page. Positions are clamped to 0..maximum.
struct ViewerBars {
  bool horizontal = false, vertical = false;
  int h_max = 0, h_page = 1, h_pos = 0;
  int v_max = 0, v_page = 1, v_pos = 0;
};
// Sets the bars and lays the widget out; the picture is painted again at once.
void viewer_set_bars(Handle viewer, const ViewerBars& bars);
[[nodiscard]] ViewerBars viewer_bars(Handle viewer);
// The whole widget's size, and the picture area's (the size less the bars shown).
[[nodiscard]] Point viewer_size(Handle viewer);
[[nodiscard]] Point viewer_picture_size(Handle viewer);
// Breadth of a scroll bar in the widget style (the width of a vertical one, the height of a
// horizontal one).
[[nodiscard]] int viewer_scroll_bar_breadth();
// The four-way arrow cursor while a drag scrolls the picture; the window's own otherwise.
void viewer_set_drag_cursor(Handle viewer, bool on);
void viewer_focus(Handle viewer);
[[nodiscard]] bool viewer_has_focus(Handle viewer);

// The largest client size the frame of h may be given by the user (its bars and status bar
// added on); a value below 1 removes that limit.
void set_frame_client_limit(Handle h, int width, int height);
// A modal frame takes all input while it is shown: every other window waits. A frame inside
// another window's client area is left alone.
void set_frame_modal(Handle h, bool modal);

struct ViewerMessage {
  enum class Kind {
    scroll,        // a bar's action: vertical, action, position (the thumb's for thumb)
    key_down,      // vk, character, modifiers as Message
    mouse_down,    // button, x, y (picture pixels), modifiers
    mouse_up,
    double_click,  // the second press of a double click
    mouse_move,    // x, y
    wheel,         // delta: the wheel's angle in eighths of a degree (120 a notch)
    resize,        // the widget's new size: width, height
    frame_click,   // a button went down on the frame's caption line (a frame inside another
                   // window's client draws its own): button
  };
  // Bar actions.
  enum Action { line_up = 0, line_down = 1, page_up = 2, page_down = 3, thumb = 5, top = 6, bottom = 7 };
  Kind kind = Kind::resize;
  Handle viewer = Handle::none;
  bool vertical = false;
  int action = 0;
  int position = 0;
  int vk = 0;
  int character = 0;
  Modifiers modifiers;
  int button = 0;
  bool left_held = false, middle_held = false, right_held = false;
  int x = 0, y = 0;
  int delta = 0;
  int width = 0, height = 0;
  std::int64_t time_ms = 0;
  int depth = 0;
};
// Why: the viewers' procedure is the graphics layer's, above the platform.
using ViewerSink = void (*)(const ViewerMessage& message);
void set_viewer_sink(ViewerSink sink);

}  // namespace platform
