#pragma once
// Shared between the files of the window layer; not part of its interface.

#include "platform/window_system.h"

namespace windows::detail {

// One round of message handling for the getters: first the messages held back while an
// event was already posted, then the window system's own pump.
void toolkit_pump(bool wait);
// Drops the held-back messages (shutdown, tests).
void message_backlog_clear();
// Holds a message back for the next getter, after those held already (a floating menu's
// command, which the window system would have queued).
void message_backlog_push(const platform::Message& message);
// The sink the window system delivers its messages to.
void message_sink(const platform::Message& message);

// Whether a frame has the sizing border (room for the size grip at the status bar's end).
bool frame_is_sizable(int window);
// Lays out the status bar of window n for its present width.
void status_bar_layout(int window);

// Beeps through the window system, counted in tests.
void system_beep();

// The main frame's timers fire once; the client's repeat.
inline constexpr int kDelayTimerId = 999;

}  // namespace windows::detail
