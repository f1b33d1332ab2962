#include "dispatch/steps.h"

#include <optional>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"

namespace dispatch::steps {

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

}  // namespace dispatch::steps
