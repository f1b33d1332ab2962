// The grid's printing options dialog.

#include "dialogs/grid_print.h"

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "windows/grid_print_options.h"
#include "windows/hardcopy_settings.h"
#include "windows/message_boxes.h"
#include "windows/system_info.h"

namespace dialogs {
namespace {

namespace gp = windows::grid_print;

// Fields of dialog 32112.
constexpr int kHorizontal = 1002;
constexpr int kVertical = 1003;
constexpr int kOnceOnly = 1005;
constexpr int kRepeat = 1006;
constexpr int kColourNone = 1008;
constexpr int kPrinter = 1011;
constexpr int kScaling = 1012;
constexpr int kPageSetup = 1014;

// Also run again after the page setup button, so the field follows a change of printer made there.
void show_printer(int set) {
  services::FixedText<80> name = services::FixedText<80>::blank();
  windows::HardcopyDeviceName(9 + set, name.ref());
  WDialogPutString(kPrinter, name.view());
}

// A code the getter leaves unanswered reads as 0.
int option(int code, int set) {
  int value = 0;
  windows::GridPrintOptionGet(code, value, set);
  return value;
}

}  // namespace

// Only the lowest bit counts: 1 and 3 unload the current dialog, 0 and 2 hide it and keep it
// loaded.
void DialogHideUnload(int flag) {
  if ((flag & 1) != 0) WDialogUnload();
  else WDialogHide();
}

// The options dialog must already be current, since the field calls below address whichever dialog
// is. The options of the set are written back only after button 1; the answer is left in
// ModalAnswer for the caller.
void GridPrintOptionsRun(int units, int set, int window) {
  WDialogPutCheckBox(kHorizontal, option(gp::horizontal_lines, set));
  WDialogPutCheckBox(kVertical, option(gp::vertical_lines, set));
  // Only a stored 1 checks the repeat button; any other value falls to once-only.
  WDialogPutRadioButton(option(gp::repeat_labels, set) == 1 ? kRepeat : kOnceOnly);
  // The set reads only 0-2; a mode outside would name no button of the colour group (it would
  // land on the labels' radios or the scaling field): the group is then left unselected.
  const int colour = option(gp::colour_mode, set);
  // The three colour buttons have consecutive ids, so mode 2 checks 1008 + 2 = 1010.
  if (colour >= 0 && colour <= 2) WDialogPutRadioButton(kColourNone + colour);
  WDialogPutInteger(kScaling, option(gp::scaling, set));
  show_printer(set);

  int freeze = 0;
  // Each way out below must make the matching call with 0 and this same freeze variable.
  windows::ModalFreeze(1, window, freeze);
  DialogShowAtOffset(0, show_mode::semi_modeless, window);

  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind != windows::kind::push_button) continue;
    // Set on every press, so a page setup press leaves 1014 here until button 1 or 2 replaces it.
    windows::ModalAnswer() = event.value1;
    if (event.value1 == 1) break;
    // Cancel leaves before the first store, so edits to these fields are dropped.
    if (event.value1 == 2) {
      windows::ModalFreeze(0, window, freeze);
      return;
    }
    if (event.value1 == kPageSetup) {
      (void)windows::GridPrintPageSetup(units, set);
      show_printer(set);
    }
  }

  int value = 0;
  WDialogGetCheckBox(kHorizontal, value);
  windows::GridPrintOptionStore(gp::horizontal_lines, value, set);
  WDialogGetCheckBox(kVertical, value);
  windows::GridPrintOptionStore(gp::vertical_lines, value, set);
  WDialogGetCheckBox(kRepeat, value);
  windows::GridPrintOptionStore(gp::repeat_labels, value, set);
  int position = 0;
  WDialogGetRadioButton(kColourNone, position);
  // Positions count from 1 and stored modes from 0: the third button gives position 3 and stores
  // 2. With no button checked nothing is stored and the old mode stays.
  if (position >= 1 && position <= 3) windows::GridPrintOptionStore(gp::colour_mode, position - 1, set);
  WDialogGetInteger(kScaling, value);
  windows::GridPrintOptionStore(gp::scaling, value, set);
  windows::ModalFreeze(0, window, freeze);
}

void WPrintGridOptions(int units, std::optional<std::string_view> title) {
  // Every way out that shows no dialog answers Cancel, so an OK left by an earlier dialog does
  // not make the caller print.
  windows::ModalAnswer() = 2;
  // Units outside 0-3 are chosen from the system's measure setting: 1 gives 1, anything else 3.
  if (units < 0 || units > 3) {
    int measure = 0;
    windows::OsInformationLookup(24, measure);
    units = measure == 1 ? 1 : 3;
  }
  if (windows::ImagePrintSettings().printer_available == 0) {
    services::ErrorReport(services::status::kPrinterNotAvailable, "WPrintGridOptions");
    return;
  }
  const int previous = dialog_state().CurrentDialogId;
  // Put back once the load has succeeded, so that loading does not change the last error the
  // program sees.
  const int saved_error = services::ErrorQuery(1);
  WDialogLoad(kGridPrintOptionsDialog);
  if (dialog_state().CurrentDialogId != kGridPrintOptionsDialog) {
    // The loader's error stays the last error.
    if (previous != 0 && previous != kGridPrintOptionsDialog) WDialogSelect(previous);
    return;
  }
  services::ErrorNumberSet(saved_error);
  // A dialog the program had loaded beforehand is only hidden at the end, not unloaded.
  const bool loaded_here = dialog_state().DialogLoadedBefore == 0;
  if (title) WDialogTitle(*title);
  GridPrintOptionsRun(units, 0, -1);
  DialogHideUnload(loaded_here ? 1 : 0);
  if (previous != 0 && previous != kGridPrintOptionsDialog) WDialogSelect(previous);
}

}  // namespace dialogs
