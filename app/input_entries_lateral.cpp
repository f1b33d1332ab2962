#include "input_entries_lateral.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "entries.h"
#include "input/input_summaries.h"

namespace app {

void register_lateral_entries() {
  Entries& e = entries();
  e.SHOWSOILLAYERINPUTSUMMARY = [] { input::SHOWSOILLAYERINPUTSUMMARY(app_state().project); };
  e.SHOWPILEINPUTSUMMARY = [] { input::SHOWPILEINPUTSUMMARY(app_state().project); };
  e.routines["LOADPILEINPUTSUMMARY"] = [](std::span<const std::int32_t>) {
    input::LOADPILEINPUTSUMMARY(app_state().project);
    return 0;
  };
}

}  // namespace app
