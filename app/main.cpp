// The program's entry: the toolkit, the main window and its event loop. The menus, toolbars,
// panes and the project come with the main window's own routines.

#include <unistd.h>

#include <string>

#include "main_window_start.h"
#include "resources/application.h"
#include "windows/events.h"
#include "windows/startup.h"

int main(int argc, char** argv) {
  // Before the toolkit starts, which loads every registered resource file.
  resources::register_application();
  const std::string problem = app::start_toolkit_and_open_main_window(argc, argv);
  if (!problem.empty()) {
    const std::string line = problem + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return 1;
  }

  int kind = 0;
  windows::ToolkitEvent event;
  do {
    windows::EventWait(kind, event);
  } while (kind != windows::kind::close);

  windows::WindowShutdown();
  return 0;
}
