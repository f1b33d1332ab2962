#include "dispatch_steps.h"

#include "app_state.h"
#include "entries.h"
#include "input/change_check.h"
#include "results/output_window.h"

namespace app::steps {

std::int32_t call(std::string_view routine, std::initializer_list<std::int32_t> arguments) {
  return call_routine(routine, arguments);
}

void rebuild_tree() { call_entry(entries().LOADFUNDARAINPUTTREEVIEW); }

void redraw_profile() { call_entry(entries().PILEGROUNDPROFILE, std::int32_t{0}); }

void redraw_profile_run_variant() {
  if (app_state().panel_run == 0) {
    redraw_profile();
  } else {
    call_entry(entries().PILEGROUNDPROFILEWITHRESULTS, std::int32_t{0});
  }
}

// The check's code goes nowhere: the results toolbar's routine takes nothing from it. What the
// check does is tell the user when the saved file cannot be opened, and save the project again.
void compare_with_file() {
  std::int32_t code = 0;
  input::CHECKINPUTBINARYFILECHANGE(app_state().project, app_state().current_project_file, code);
  results::RESETRESULTSTOOLBAR();
}

std::int32_t unit_system() { return app_state().project.ANALYSISOPTIONS.UNITFLAG; }

}  // namespace app::steps
