#include "button_rows.h"

#include "app_state.h"
#include "dispatch/event_dispatch.h"
#include "dispatch_steps.h"
#include "lateral_run.h"
#include "recent_files.h"

namespace app {

void register_button_rows() {
  // The start-up dialog can always be dismissed, whatever step opened last: it comes back over
  // an open project after a refused file.
  dispatch::register_close_row(kStartupDialog, [] { steps::hide(kStartupDialog); });
  // "Start Analysis" of the Run dialog, whichever dialog the push comes from (no other dialog
  // has a push button of that number).
  dispatch::register_button(kStartAnalysisButton, [](const windows::ToolkitEvent&) { RUNANALYSIS(app_state().project); });
}

}  // namespace app
