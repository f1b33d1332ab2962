#pragma once
// Test facility of the window system, for tests and benchmarks only. Compiled into the
// platform library but inert until a test calls into it.
//
// Input injection goes to a client area (or any handle: status bar, frame) by handle, in its
// own pixels, and is QUEUED: it is posted to the window system and takes effect inside the
// next pump(), as real input does (input arriving between two waits of the toolkit would be
// lost, since each wait clears the pending event first). The *_now variants take effect at
// once, inside the call, at dispatch depth 0, for cases that need a message outside a wait.
// Injection into a stale handle does nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace platform::testing {

// Starts the application on the offscreen platform (QT_QPA_PLATFORM=offscreen when unset),
// once per process; later calls do nothing. Arms the watchdog with its default limit.
void ensure_test_application();

// Keys are named by their virtual-key code (Message::vk numbering); keypad selects the
// numeric-keypad variant (digits 96-105 and 106-111 are keypad keys anyway). text is what the
// key types, when the caller wants to control it; empty: what the key types by itself
// (letters lower case unless shift, digits, space, and so on).
struct KeyStroke {
  int vk = 0;
  Modifiers modifiers;
  bool keypad = false;
};
void key_click(Handle h, KeyStroke key);
void key_click_now(Handle h, KeyStroke key);
// Types each Latin-1 character as a key press (with shift for upper-case letters).
void type_text(Handle h, std::string_view text);
// The same where the keyboard is, as a user types: into the window that has the keyboard
// focus, which hands the keys to its focused control. Nothing when no window has it.
void type_at_focus(std::string_view text);
// A key pressed and released where the keyboard is, as type_at_focus types.
void key_at_focus(KeyStroke key);

// Mouse: button 1 left, 2 middle, 3 right; position in the handle's own pixels.
void mouse_click(Handle h, int button, int x, int y, Modifiers modifiers = {});
void mouse_click_now(Handle h, int button, int x, int y, Modifiers modifiers = {});
void mouse_press(Handle h, int button, int x, int y, Modifiers modifiers = {});
void mouse_release(Handle h, int button, int x, int y, Modifiers modifiers = {});
// Press, release, press (delivered as a double click), release.
void mouse_double_click(Handle h, int button, int x, int y, Modifiers modifiers = {});
void mouse_move(Handle h, int x, int y);
void mouse_move_now(Handle h, int x, int y);
// notches > 0 forward, < 0 backward; one wheel event of 120 per notch.
void wheel(Handle h, int x, int y, int notches, Modifiers modifiers = {});
void wheel_now(Handle h, int x, int y, int notches, Modifiers modifiers = {});

// A close request from the window manager (the frame refuses it and delivers close), also to
// a dialog (its close box).
void request_close(Handle frame);

// Replaces the screen table that screens() reports (the first entry is the primary screen).
// An empty table stands for "no screens" (screens() then gives its fallback).
void override_screens(const std::vector<ScreenInfo>& table);
void clear_screen_override();

// Whether the timer `id` started on a frame or client (start_timer) is running.
// Why: a timer that nothing stops ticks unseen for as long as the program runs.
bool timer_running(Handle h, int id);

// Counts beep() calls from the start (or the last reset). While a test runs beeps are
// counted, not sounded.
int beep_count();
void reset_beep_count();
// The beeps of one kind (window_system.h's beep(kind)) since the start or the last reset.
int beep_count(int kind);
// Answers in place of the desktop's sound player: called with the sound theme's name of each
// beep's sound, it returns whether the sound played; when it did not, the beep rings the window
// system's bell (counted, not sounded, while a test runs). An empty player: nothing is asked.
// Why: tests replace the desktop's sound player, which they cannot hear.
using SoundPlayer = std::function<bool(std::string_view sound)>;
void set_sound_player(SoundPlayer player);
// The beeps that fell back to the bell since the start or the last reset_beep_count.
int plain_bell_count();

// The window system library's warnings (its own messages of trouble inside a widget, such as a
// position out of range), kept from the first call of keep_library_warnings on, and still
// written out; kept_library_warnings hands over those kept since its last call.
void keep_library_warnings();
std::vector<std::string> kept_library_warnings();

// Pins locale_paper_code() to a code; a negative code unpins it (back to LC_PAPER).
void pin_locale_paper(int code);

// Writes what the window shows (a client area: its backing image; a frame: the whole frame
// with status bar) to a PNG file. Returns false when the handle is stale or the write fails.
bool grab_to_png(Handle h, const std::string& path);
// PNG files of pixels (red + 256 green + 65536 blue, rows from the top), for golden images.
bool write_png(const std::string& path, int width, int height, const std::vector<int>& pixels);
bool read_png(const std::string& path, int& width, int& height, std::vector<int>& pixels);
// The colour (red + 256 green + 65536 blue) of one pixel of what a control shows, at (x, y)
// of its own pixels (a scrolling control's: its viewport's); -1 outside it or for a stale
// handle.
int grab_colour(Handle h, int x, int y);
// The same as the window shows it now: what the last paints left in its window's pixels (a
// region never repainted keeps what it had), -1 outside it. Pending paints are not run.
int shown_colour(Handle h, int x, int y);

// Whether a control can be seen whole in its window: within the window and covered by
// nothing at its corners and middle (a scrolled dialog's pinned strip or bars, say).
bool in_sight(Handle h);
// The same for the widget with the keyboard focus (a grid's editor over its current cell).
bool focus_in_sight();

// The watchdog fails a waiting pump(true) that gets no message for limit_ms: the clock
// starts at the first waiting pump after the last message delivered to the sink. On firing
// it calls on_fire with a description, or, with no handler, writes the description to
// standard error and aborts. limit_ms <= 0 disarms it. Default after ensure_test_application:
// 10000 ms, abort.
using WatchdogHandler = void (*)(const char* description);
void arm_watchdog(int limit_ms, WatchdogHandler on_fire = nullptr);
int watchdog_fire_count();

}  // namespace platform::testing
