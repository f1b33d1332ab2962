#pragma once
// The event loop as a test runs it: the toolkit's events handed to the dispatch tables, until the
// one awaited has come or until none is left.

#include <gtest/gtest.h>

#include "dispatch/event_dispatch.h"
#include "platform/testing_menus.h"
#include "platform/window_system.h"
#include "windows/events.h"

namespace event_driving {

// Dispatches events until one that `awaited` (given its kind and the event) knows has been
// handled.
template <class Awaited>
inline bool dispatch_until_awaited(Awaited awaited) {
  for (int i = 0; i < 400; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
    if (awaited(kind, event)) return true;
  }
  return false;
}

// Dispatches events until a push button or command (value1) or a field change (value2) of that
// number has been handled.
inline void dispatch_until(int wanted_kind, int value) {
  if (!dispatch_until_awaited([wanted_kind, value](int kind, const windows::ToolkitEvent& event) {
        const int got = kind == windows::kind::field_changed ? event.value2 : event.value1;
        return kind == wanted_kind && got == value;
      }))
    ADD_FAILURE() << "event of kind " << wanted_kind << " for " << value << " never arrived";
}

// The user's click on a window's menu item, followed until its command's rows ran. Where a
// dialog keeps the window out, no click reaches its menu: the command is handed to its rows as
// the program's loop hands one, so that a test opening a view over such a dialog still reaches it.
inline void menu_command(platform::Handle frame, int window, int command) {
  if (platform::testing::menu_bar_kept_out(frame)) {
    windows::ToolkitEvent event;
    event.window = window;
    event.value1 = command;
    (void)dispatch::dispatch_event(windows::kind::command, event);
    return;
  }
  platform::testing::click_menu_item(frame, command);
  dispatch_until(windows::kind::command, command);
}

// Dispatches events, waiting for each, while the condition holds (at most `rounds` of them).
template <class Condition>
inline void dispatch_while(Condition holds, int rounds = 50) {
  for (int i = 0; i < rounds && holds(); ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
  }
}

// Whatever events are there are handled, without waiting for more.
inline void settle() {
  for (int i = 0; i < 5; ++i) platform::pump(false);
  for (int kind = 0;;) {
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    if (kind == windows::kind::none) break;
    (void)dispatch::dispatch_event(kind, event);
  }
}

// What the input injected since posts, each event handed to its row as the loop's getter meets
// it: the input runs in the getter's own pump, which keeps the changes it posts (a pump outside
// a getter, as settle's first, would lose them), so a click on a cell reaches its row before the
// keys typed after it.
inline void deliver() {
  for (int kind = 0;;) {
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    if (kind == windows::kind::none) break;
    (void)dispatch::dispatch_event(kind, event);
  }
}

// Everything the window system holds taken in one round (the first getter's pump), as after a
// moment the program was busy, and each event handed to its rows until none is left: three
// getters in a row that find nothing end the round (at most 400 tries). `seen` is told of each
// event, its kind and the event, before its rows take it.
template <class Seen>
inline void take_the_round(Seen seen) {
  for (int idle = 0, i = 0; idle < 3 && i < 400; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    if (kind == windows::kind::none) {
      ++idle;
      continue;
    }
    idle = 0;
    seen(kind, event);
    (void)dispatch::dispatch_event(kind, event);
  }
}

}  // namespace event_driving
