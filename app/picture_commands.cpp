#include "picture_commands.h"

#include <cstdint>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dispatch/event_dispatch.h"
#include "profile/ground_profile.h"
#include "reports/page_template.h"
#include "windows/events.h"

namespace app {

using dispatch::CopyRow;
using dispatch::PrintRow;

dispatch::CopyRow ground_profile_copy_row() {
  return {kProfileBitmapHeight,
          [] { profile::PILEGROUNDPROFILEBITMAP(app_state().project, app_state().display, 0); },
          {}};
}

void print_ground_profile() {
  // No selection passes the list's answer for none on; the printer form decides what it draws.
  int section = 0;
  const dispatch::PrintRow row{kProfileJobTitle,
                     [&section] {
                       profile::PILEGROUNDPROFILEHARDCOPY(app_state().project, app_state().display, section);
                       reports::FUNDARAOUTPUTTEMPLATE(app_state().project, PROJECTFILENAME());
                     },
                     [&section] {
                       dialogs::WDialogSelect(kSectionListDialog);
                       dialogs::WDialogGetMenu(kSectionList, section);
                     },
                     {}};
  (void)dispatch::run_print_sequence(row);
}

void register_picture_commands() {
  for (const int id : kCopyGraphCommands)
    dispatch::register_command(id, [](const windows::ToolkitEvent&) { (void)dispatch::run_copy_sequence(ground_profile_copy_row()); });
  for (const int id : kPrintProfileCommands)
    dispatch::register_command(id, [](const windows::ToolkitEvent&) { print_ground_profile(); });
}

}  // namespace app
