#include "cpt/menu_commands.h"

#include <optional>

#include "cpt/import.h"
#include "cpt/manager.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "resources/names/application.h"

namespace cpt {

void register_define_commands(dispatch::ProgramState& state) {
  for (const int id : {res::application::cpt_manager, res::application::cpt_manager_button}) {
    dispatch::register_command(id, [&state](const windows::ToolkitEvent&) {
      dialogs::WDialogLoad(kManagerDialog);
      dialogs::WDialogTitle(std::nullopt, 2044);
      LOADCPTFILEMANAGER(state.project);
      dialogs::WDialogSelect(kManagerDialog);
      dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    });
  }
}

}  // namespace cpt
