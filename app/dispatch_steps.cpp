#include "dispatch_steps.h"

#include "app_state.h"
#include "entries.h"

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

void compare_with_file() { call("RESETRESULTSTOOLBAR", {call("CHECKINPUTBINARYFILECHANGE")}); }

std::int32_t unit_system() { return app_state().project.ANALYSISOPTIONS.UNITFLAG; }

}  // namespace app::steps
