#include "dispatch/steps.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "model/maker_notice.h"
#include "platform/dialog_widgets.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/documents.h"
#include "windows/message_boxes.h"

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

bool on_screen(int dialog) {
  const platform::Handle window = dialogs::dialog_window_by_id(dialog);
  return window != platform::Handle::none && platform::is_shown(window);
}

int menu_item(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

void open_on_desktop(std::string_view name, DesktopItem item) {
  (void)services::ErrorQuery(1);  // only the open's own failure counts below
  if (item == DesktopItem::folder) {
    windows::IOsOpenDir(name);
  } else {
    windows::IOsOpenDocument(name);
  }
  if (services::ErrorQuery(1) == 0) return;
  const std::string_view trimmed = services::trimmed(name);
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(std::string(trimmed)), error);
  const std::string shown = error ? std::string(trimmed) : full.lexically_normal().string();
  if (item == DesktopItem::saved_file) {
    // Departure: the file is there and whole; only the desktop lacks a program for it, and the
    // box says so instead of the failure the other items report.
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1,
                         "The file was saved:\r\n" + shown + "\r\nNo program is set up to open it.",
                         model::kProductName);
    return;
  }
  std::string text = item == DesktopItem::folder ? "Could not open folder:\r\n" : "Could not open file:\r\n";
  text += shown;
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, text, model::kProductName);
}

}  // namespace dispatch::steps
