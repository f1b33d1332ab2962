#include "main_window_start.h"

#include <array>
#include <string_view>

#include "graphics/state.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace app {

namespace {
constexpr std::string_view kProductName = "Fundara";
}

std::string start_toolkit_and_open_main_window(int argc, char** argv, int menu,
                                               std::array<int, 4> toolbars) {
  std::string problem = windows::WindowSystemStart(argc, argv);
  if (!problem.empty()) return problem;
  toolkit::ToolkitStartUp();
  services::ErrorModeSet(0);

  int width = 1366;
  int height = 768;
  const int screen_width = windows::WScreenInfo(1);
  if (screen_width <= 1365) {
    width = screen_width * 8 / 10;
    height = windows::WScreenInfo(2) * 8 / 10;
  }

  windows::WindowOpenArgs main_window;
  main_window.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  main_window.width = width;
  main_window.height = height;
  main_window.menu = menu;
  main_window.toolbars = toolbars;
  main_window.title = kProductName;
  main_window.backgroundColour = graphics::RgbValue(239, 239, 239);
  windows::WindowOpen(main_window);
  // Departure: the window opens with the client the rule above gives, and its caption, menu
  // bar, toolbar and status bar come on top of it, so on a 1366 x 768 screen the frame stood
  // taller than the screen, its caption above it and its status bar below. Here the client is
  // made smaller where the whole frame would not fit the monitor's free area (the screen less
  // its panels), and the frame is moved inside it; where it fits, the rule's size stands.
  windows::keep_frame_within_monitor(0);
  return {};
}

}  // namespace app
