#include "result_command_rows.h"

#include <functional>
#include <initializer_list>

#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "windows/events.h"

namespace app {
namespace {

void on(std::initializer_list<int> ids, const std::function<void()>& action) {
  for (const int id : ids) dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
}

}  // namespace

void register_result_command_rows() {
  auto& later = dispatch::program_calls().later;
  on({40146}, [&later] { dispatch::call_slot(later.LOADROCKSOCKETLATINPUTS); });
}

}  // namespace app
