#include "dispatch_steps.h"

#include "app_state.h"
#include "input/rows.h"

namespace app::steps {

void redraw_profile() { input::redraw_profile(app_state()); }

std::int32_t unit_system() { return app_state().project.ANALYSISOPTIONS.UNITFLAG; }

}  // namespace app::steps
