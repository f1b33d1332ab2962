#pragma once
// Drives the event loop without a window system: client sizes of pretend windows, and a
// pump that runs scripted steps, one per round (each step plays what a window procedure
// does while the getter's pump dispatches).

#include <array>
#include <deque>
#include <functional>

#include "graphics/state.h"
#include "windows/event_queue.h"
#include "windows/window_units.h"

namespace fake {

struct Windows {
  std::array<int, 51> width{};
  std::array<int, 51> height{};
  std::array<bool, 51> open{};
  int highest = 0;
  std::deque<std::function<void()>> steps;
  int pump_calls = 0;
};

inline Windows& windows_state() {
  static Windows w;
  return w;
}

inline void pump(bool /*wait*/) {
  Windows& w = windows_state();
  ++w.pump_calls;
  if (w.steps.empty()) return;
  auto step = std::move(w.steps.front());
  w.steps.pop_front();
  step();
}

inline bool client_size(int n, int& width, int& height) {
  const Windows& w = windows_state();
  if (n < 0 || n > 50 || !w.open[static_cast<std::size_t>(n)]) return false;
  width = w.width[static_cast<std::size_t>(n)];
  height = w.height[static_cast<std::size_t>(n)];
  return true;
}

inline int highest_slot() { return windows_state().highest; }

// A fresh queue and drawing state; window n open with the given client size; window 0
// current and the drawing target.
inline void reset() {
  windows_state() = Windows{};
  windows::event_queue_reset();
  graphics::graphics_state_reset();
  auto& seams = windows::event_loop_seams();
  seams = windows::EventLoopSeams{};
  seams.pump = pump;
  seams.client_size = client_size;
  seams.highest_slot = highest_slot;
}

inline void open_window(int n, int width, int height) {
  Windows& w = windows_state();
  w.open[static_cast<std::size_t>(n)] = true;
  w.width[static_cast<std::size_t>(n)] = width;
  w.height[static_cast<std::size_t>(n)] = height;
  if (n > w.highest) w.highest = n;
}

inline void make_current_target(int n) {
  const Windows& w = windows_state();
  const int width = w.width[static_cast<std::size_t>(n)];
  const int height = w.height[static_cast<std::size_t>(n)];
  windows::current_window() = windows::CurrentWindow{n, width, height};
  auto& g = graphics::state();
  g.targetKind = graphics::kTargetWindow;
  g.targetNumber = n;
  graphics::gr_map_area(width, height);
}

inline void teardown() {
  windows::reset_event_loop_seams();
  windows_state() = Windows{};
}

}  // namespace fake
