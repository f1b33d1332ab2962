// The grid's printing options dialog.

#include "hardcopy/grid_print.h"

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/settings.h"
#include "windows/message_boxes.h"
#include "windows/system_info.h"

namespace hardcopy {
namespace {

namespace gp = grid_print;

// Fields of dialog 32112.
constexpr int kHorizontal = 1002;
constexpr int kVertical = 1003;
constexpr int kOnceOnly = 1005;
constexpr int kRepeat = 1006;
constexpr int kColourNone = 1008;
constexpr int kPrinter = 1011;
constexpr int kScaling = 1012;
constexpr int kPageSetup = 1014;

void show_printer(int set) {
  services::FixedText<80> name = services::FixedText<80>::blank();
  HardcopyDeviceName(9 + set, name.ref());
  dialogs::WDialogPutString(kPrinter, name.view());
}

int option(int code, int set) {
  int value = 0;
  GridPrintOptionGet(code, value, set);
  return value;
}

}  // namespace

void DialogHideUnload(int flag) {
  if ((flag & 1) != 0) dialogs::WDialogUnload();
  else dialogs::WDialogHide();
}

void GridPrintOptionsRun(int units, int set, int window) {
  dialogs::WDialogPutCheckBox(kHorizontal, option(gp::horizontal_lines, set));
  dialogs::WDialogPutCheckBox(kVertical, option(gp::vertical_lines, set));
  dialogs::WDialogPutRadioButton(option(gp::repeat_labels, set) == 1 ? kRepeat : kOnceOnly);
  // The set reads only 0-2; a mode outside would name no button of the colour group (it would
  // land on the labels' radios or the scaling field): the group is then left unselected.
  const int colour = option(gp::colour_mode, set);
  if (colour >= 0 && colour <= 2) dialogs::WDialogPutRadioButton(kColourNone + colour);
  dialogs::WDialogPutInteger(kScaling, option(gp::scaling, set));
  show_printer(set);

  int freeze = 0;
  windows::ModalFreeze(1, window, freeze);
  dialogs::DialogShowAtOffset(0, dialogs::show_mode::semi_modeless, window);

  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind != windows::kind::push_button) continue;
    windows::ModalAnswer() = event.value1;
    if (event.value1 == 1) break;
    if (event.value1 == 2) {
      // No print: a PDF file named by the set-up on the way serves no later one.
      grid_print_settings(set).page.outputFile.clear();
      windows::ModalFreeze(0, window, freeze);
      return;
    }
    if (event.value1 == kPageSetup) {
      (void)GridPrintPageSetup(units, set);
      show_printer(set);
    }
  }

  int value = 0;
  dialogs::WDialogGetCheckBox(kHorizontal, value);
  GridPrintOptionStore(gp::horizontal_lines, value, set);
  dialogs::WDialogGetCheckBox(kVertical, value);
  GridPrintOptionStore(gp::vertical_lines, value, set);
  dialogs::WDialogGetCheckBox(kRepeat, value);
  GridPrintOptionStore(gp::repeat_labels, value, set);
  int position = 0;
  dialogs::WDialogGetRadioButton(kColourNone, position);
  if (position >= 1 && position <= 3) GridPrintOptionStore(gp::colour_mode, position - 1, set);
  dialogs::WDialogGetInteger(kScaling, value);
  GridPrintOptionStore(gp::scaling, value, set);
  windows::ModalFreeze(0, window, freeze);
}

void WPrintGridOptions(int units, std::optional<std::string_view> title) {
  // Every way out that shows no dialog answers Cancel, so an OK left by an earlier dialog does
  // not make the caller print.
  windows::ModalAnswer() = 2;
  if (units < 0 || units > 3) {
    int measure = 0;
    windows::OsInformationLookup(24, measure);
    units = measure == 1 ? 1 : 3;
  }
  if (image_print().printer_available == 0) {
    services::ErrorReport(services::status::kPrinterNotAvailable, "WPrintGridOptions");
    return;
  }
  const int previous = dialogs::dialog_state().CurrentDialogId;
  const int saved_error = services::ErrorQuery(1);
  dialogs::WDialogLoad(kGridPrintOptionsDialog);
  if (dialogs::dialog_state().CurrentDialogId != kGridPrintOptionsDialog) {
    // The loader's error stays the last error.
    if (previous != 0 && previous != kGridPrintOptionsDialog) dialogs::WDialogSelect(previous);
    return;
  }
  services::ErrorNumberSet(saved_error);
  const bool loaded_here = dialogs::dialog_state().DialogLoadedBefore == 0;
  if (title) dialogs::WDialogTitle(*title);
  GridPrintOptionsRun(units, 0, -1);
  DialogHideUnload(loaded_here ? 1 : 0);
  if (previous != 0 && previous != kGridPrintOptionsDialog) dialogs::WDialogSelect(previous);
}

}  // namespace hardcopy
