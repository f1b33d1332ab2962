#include "result_command_rows.h"

#include "main_program_state.h"

#include <functional>
#include <initializer_list>

#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "windows/child_windows.h"
#include "windows/events.h"

namespace app {
namespace {

void on(std::initializer_list<int> ids, const std::function<void()>& action) {
  for (const int id : ids) dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
}

void close_tool(int& window) {
  if (window <= 0) return;
  windows::WindowCloseChild(window);
  window = 0;
}

}  // namespace

ToolWindows& tool_windows() { return main_program_state().tool_windows; }

void register_result_command_rows() {
  auto& later = dispatch::program_calls().later;
  on({40126}, [&later] { dispatch::call_slot(later.LOADROCKSOCKETLATMETHOD); });
  on({40146}, [&later] { dispatch::call_slot(later.LOADROCKSOCKETLATINPUTS); });
  on({40166}, [&later] { dispatch::call_slot(later.RUNROCKSOCKET); });
  on({40155}, [] { close_tool(tool_windows().rock_socket); });
}

}  // namespace app
