#include "button_rows.h"

#include "dispatch/event_dispatch.h"
#include "dispatch_steps.h"
#include "recent_files.h"

namespace app {

void register_button_rows() {
  // The start-up dialog can always be dismissed, whatever step opened last: it comes back over
  // an open project after a refused file.
  dispatch::register_close_row(kStartupDialog, [] { steps::hide(kStartupDialog); });
}

}  // namespace app
