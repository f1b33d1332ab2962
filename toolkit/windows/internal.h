#pragma once
// Shared between the files of the window layer; not part of its interface.

#include <optional>
#include <string_view>

#include "platform/window_system.h"
#include "windows/event_queue.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace windows::detail {

// One round of message handling for the getters: first the messages held back while an
// event was already posted, then the window system's own pump.
void toolkit_pump(bool wait);
// Drops the held-back messages (shutdown, tests).
void message_backlog_clear();
// Drops the held-back messages the user gave (keys, mouse, wheel, close requests, commands and
// context menus) and the presses and clicks held as events, and keeps the others in their order,
// a floating menu's chosen command among them.
void message_backlog_drop_user_input();
// Holds a message of the window system's back for the next getter, after those held already.
void message_backlog_push(const platform::Message& message);
// The same for a floating menu's chosen command, which the window system would have queued after
// the menu closed: no drop of the user's held-back input takes it.
void message_backlog_push_menu_choice(const platform::Message& message);
// The same for the user's press or click that a control's notice gave, as its event, and the
// control or window it was aimed at (none: not known), and what is asked before it is posted.
void message_backlog_push_event(const EventSlot& event, platform::Handle source, HeldPressCheck still_aimed);
// Whether the user's input delivered at this dispatch depth is held back: a getter waits, an
// event is pending and the window system's first round delivers it (a loop nested in a
// dispatch takes its own input).
bool input_held_back(int depth);
// While input is held back behind an event the user gave (a press, a key, a command), or
// behind input of the user's that waits: the user's input to a dialog's controls is kept too.
bool dialog_input_kept_back(int depth);
// The sink the window system delivers its messages to.
void message_sink(const platform::Message& message);

// An optional size or position argument that was given and is not kKeep.
inline bool given(const std::optional<int>& v) { return v.has_value() && *v != kKeep; }

// Whether a frame has the sizing border (room for the size grip at the status bar's end).
bool frame_is_sizable(int window);
// Lays out the status bar of window n for its present width.
void status_bar_layout(int window);

// What the window flags make of a new frame: boxes, sizing, stacking and status bar, hidden
// until it is placed (the position is the caller's).
platform::FrameOptions frame_options_of(int flags, std::string_view title, int client_width,
                                        int client_height, int background);
// A new frame of the frame and child window classes gets their icon, the program's "icon1"
// (none when the program has no such icon).
void class_icon_apply(platform::Handle frame);
// A new frame's status bar, when it has one, into its slot: one pane filling the bar.
void status_bar_attach(WindowSlot& slot);
// A dialog combined with a new window: its client size and whether it may be resized
// (combined_probe hook; without the dialog layer no dialog exists). The status, 0 when found.
int combined_dialog_probe(int dialog, int& width, int& height, bool& resizable);
// The same for a window that opens combined with it: the dialog sets the client size, and a
// fixed-size one makes the window fixed (no maximise box, not maximised). A dialog that is not
// found leaves dialog 0 and the rest as it was.
int combined_dialog_size(int& dialog, int& width, int& height, int& flags);

// The drawing layer's GrTargetResize and DashPatternScale through their hooks (nothing while
// unset).
void target_resize(int kind, int number, int width, int height);
void dash_pattern_scale();

// Beeps through the window system, counted in tests.
void system_beep();

// The main frame's timers fire once; the client's repeat.
inline constexpr int kDelayTimerId = 999;

}  // namespace windows::detail
