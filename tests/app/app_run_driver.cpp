#include "app_run_driver.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "main_window.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "resources/application.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace run_support {
namespace {

bool main_window_open() { return platform::is_live(windows::window_slot(0).frame); }

}  // namespace

void ensure_run_toolkit() {
  // Before the toolkit starts: it loads every registered resource file at start-up.
  resources::register_application();
  platform::testing::ensure_test_application();
  if (main_window_open()) return;
  static char name[] = "fundara-run-driver";
  char* argv[] = {name, nullptr};
  const std::string problem = app::STARTFUNDARAMAINGUI(1, argv);
  if (!problem.empty()) {
    const std::string line = "ensure_run_toolkit: " + problem + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    std::abort();
  }
  // What opening queued (activation, first paints, the panes' resizes) passes before any run
  // peeks at events.
  for (int i = 0; i < 5; ++i) platform::pump(false);
  int kind = 0;
  windows::ToolkitEvent event;
  for (int i = 0; i < 100; ++i) {
    windows::EventPeek(kind, event);
    if (kind == windows::kind::none) break;
  }
  windows::event_queue().pending = windows::PendingEvent{};
}

DriveResult open_and_run_command(model::ProjectModel& project, const std::string& file,
                                 const settlement_run::RunSettings& settings) {
  ensure_run_toolkit();
  return open_and_run(project, file, settings, &app::run_analysis_command);
}

}  // namespace run_support
