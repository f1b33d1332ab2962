#pragma once
// Test facility for child frames and splitter bars, for tests only. Injections are queued like
// those of testing.h (they take effect inside the next pump); the *_now variants act at once.

#include <string>

#include "platform/child_windows.h"
#include "platform/window_system.h"

namespace platform::testing {

// Drags a bar with the left button by distance pixels along its axis (down or right when
// positive): press at its centre, one move, release.
void drag_splitter(Splitter bar, int distance);
void drag_splitter_now(Splitter bar, int distance);
// Presses and releases button (1 left, 2 middle, 3 right) at the bar's centre.
void click_splitter(Splitter bar, int button);
void click_splitter_now(Splitter bar, int button);

// Whether the bar shows a sizing cursor (north-south for a bar lying across, west-east for an
// upright one).
bool splitter_shows_sizing_cursor(Splitter bar);

// An inside frame's caption line: whether it has one, and its text.
bool frame_has_caption(Handle frame);
std::string frame_caption(Handle frame);
// The colour of a pixel of an inside frame's caption line as drawn (x, y from its top left);
// -1 outside it or without one.
int frame_caption_colour(Handle frame, int x, int y);
// The caption line's size (0 x 0 without one).
Point frame_caption_size(Handle frame);
// Whether an inside frame lies above every other frame inside the same window.
bool frame_on_top(Handle frame);

}  // namespace platform::testing
