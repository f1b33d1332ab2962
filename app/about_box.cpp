#include "about_box.h"

#include <cerrno>
#include <string>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "graphics/bitmap_info.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "services/text_helpers.h"
#include "windows/message_boxes.h"

namespace app {

void LOADABOUTINFO() {
  dialogs::WDialogLoad(kAboutDialog);
  dialogs::WDialogSelect(kAboutDialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  std::string version(services::trimmed(kProductName));
  version += ' ';
  version += services::trimmed(kProductVersion);
  dialogs::WDialogPutString(kAboutVersionText, version);
}

void hide_about_box() {
  dialogs::WDialogSelect(kAboutDialog);
  dialogs::WDialogHide();
}

void REPORTWINERROR() {
  // Read before anything else can touch it.
  const int code = errno;
  auto number = services::FixedText<11>::blank();
  services::IntegerToString(code, number, "(I11)");
  services::IStringAlign(number, "L");
  auto message = services::FixedText<300>::blank();
  services::ErrorText(code, message, services::kTextOsCode);
  std::string text = "Error code : ";
  text += number.trimmed();
  text += '\r';
  text += message.trimmed();
  windows::WMessageBox(windows::box_buttons::ok, 0, 1, text, "Windows Error");
}

void REPORTBITMAPSIZES() {
  for (int bitmap = 1; bitmap <= 50; ++bitmap) {
    (void)graphics::WBitmapInfo(bitmap, 1);
    (void)graphics::WBitmapInfo(bitmap, 2);
  }
}

}  // namespace app
