#pragma once
// The window number a tool keeps while its window is open. A number whose window went (its
// close box goes through the main program, which tells the tool nothing) or whose slot now
// holds another window counts as closed.

#include "platform/window_system.h"
#include <string_view>

#include "windows/child_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace tools::detail {

// The tool windows' flags: system menu, fixed frame, status bar, owned by the main window.
inline constexpr int kToolWindowFlags = 353;

struct ToolWindow {
  int number = 0;
  platform::Handle frame = platform::Handle::none;

  static ToolWindow of(int window) { return {window, windows::window_slot(window).frame}; }
  // The number while its window is open, else 0.
  [[nodiscard]] int open_number() const {
    if (number <= 0 || windows::WindowExists(number) != 1) return 0;
    if (windows::window_slot(number).frame != frame) return 0;
    return number;
  }
};

// Departure: each documented Tool menu command opens a further window of its tool and keeps only
// the newest one's number, so that an older window's Exit closed the newest instead of itself.
// Here a tool has one window: the command brings the open one forward, else opens it with the
// tool's menu and client dialog. True when a new window opened.
inline bool open_tool_window(ToolWindow& kept, int menu, int dialog, std::string_view title) {
  if (const int open = kept.open_number(); open > 0) {
    windows::WindowToFront(open);
    return false;
  }
  windows::WindowOpenChildArgs args;
  args.flags = kToolWindowFlags;
  args.menu = menu;
  args.dialog = dialog;
  args.title = title;
  int window = -1;
  windows::WindowOpenChild(window, args);
  kept = window < 1 ? ToolWindow{} : ToolWindow::of(window);
  return window >= 1;
}

}  // namespace tools::detail
