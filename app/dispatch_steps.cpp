#include "dispatch_steps.h"

#include "app_state.h"
#include "entries.h"
#include "input/rows.h"

namespace app::steps {

std::int32_t call(std::string_view routine, std::initializer_list<std::int32_t> arguments) {
  return call_routine(routine, arguments);
}

void redraw_profile() { input::redraw_profile(app_state()); }

std::int32_t unit_system() { return app_state().project.ANALYSISOPTIONS.UNITFLAG; }

}  // namespace app::steps
