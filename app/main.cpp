// The program's entry: the toolkit, the main window and its event loop. The menus, toolbars,
// panes and the project come with the main window's own routines.

#include <unistd.h>

#include <string>

#include "services/errors.h"
#include "windows/events.h"
#include "windows/graphics_state.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace {

constexpr std::string_view kProductName = "Fundara";

void say_error(const std::string& text) {
  const std::string line = text + "\n";
  (void)!::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string problem = windows::WindowSystemStart(argc, argv);
  if (!problem.empty()) {
    say_error(problem);
    return 1;
  }
  windows::ToolkitStartUp();
  services::ErrorModeSet(0);

  // 1366 x 768 on a primary monitor wider than 1365 pixels, else eight tenths of it.
  int width = 1366;
  int height = 768;
  const int screen_width = windows::WScreenInfo(1);
  if (screen_width <= 1365) {
    width = screen_width * 8 / 10;
    height = windows::WScreenInfo(2) * 8 / 10;
  }

  windows::WindowOpenArgs main_window;
  main_window.flags = 39;
  main_window.width = width;
  main_window.height = height;
  main_window.menu = 0;
  main_window.toolbars = std::array<int, 4>{0, 0, 0, 0};
  main_window.title = kProductName;
  main_window.backgroundColour = windows::RgbValue(239, 239, 239);
  windows::WindowOpen(main_window);

  int kind = 0;
  windows::ToolkitEvent event;
  do {
    windows::EventWait(kind, event);
  } while (kind != windows::kind::close);

  windows::WindowShutdown();
  return 0;
}
