#include "dispatch_steps.h"

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "entries.h"

namespace app::steps {

void select(int dialog) { dialogs::WDialogSelect(dialog); }

// A dialog that is not loaded cannot be selected, and the hide would then take whichever
// dialog is current: the one being closed, or any other on the screen.
void hide(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

void show(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

int menu_item(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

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
