#include "picture_commands.h"

#include <cstdint>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "entries.h"
#include "reports/page_template.h"
#include "windows/events.h"

namespace app {

using dispatch::CopyRow;
using dispatch::PrintRow;

dispatch::CopyRow ground_profile_copy_row() {
  return {kProfileBitmapHeight,
          [] { dispatch::call_slot(entries().PILEGROUNDPROFILEBITMAP, 0); },
          {}};
}

void print_ground_profile() {
  // No selection passes the list's answer for none on; the printer form decides what it draws.
  int section = 0;
  const dispatch::PrintRow row{kProfileJobTitle,
                     [&section] {
                       dispatch::call_slot(entries().PILEGROUNDPROFILEHARDCOPY, section);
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
