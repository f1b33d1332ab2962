// The dialog table (stand-in bodies).
#include "dialogs/dialog_table.h"

namespace dialogs {

DialogState& dialog_state() {
  static DialogState state;
  return state;
}
void dialog_state_reset() {  }
DialogRecord* dialog_record(platform::Handle /*dialog*/) { return nullptr; }
platform::Handle dialog_window(int /*slot*/) { return platform::Handle::none; }
DialogRecord* slot_record(int /*slot*/) { return nullptr; }
platform::Handle current_dialog_window() { return platform::Handle::none; }
DialogRecord* current_dialog_record() { return nullptr; }
platform::Handle dialog_window_by_id(int /*dialogId*/) { return platform::Handle::none; }
void WDialogLoad(int /*resourceId*/, std::optional<int> /*dialogId*/, std::optional<int> /*windowNumber*/) {  }
void WDialogSelect(int /*dialogId*/) {  }
int DialogCreate(int /*resourceId*/, int /*dialogId*/, int /*windowNumber*/, int /*combine*/, int& /*status*/) { return 0; }
void DialogSelectById(int /*dialogId*/, int& /*status*/) {  }
int DialogSlotFind(int /*dialogId*/) { return 0; }
int DialogIsResizable(platform::Handle /*dialog*/) { return 0; }
void DialogCurrentFieldSet(platform::Handle /*dialog*/, platform::Handle /*field*/) {  }
platform::Handle DialogOwnerWindow() { return platform::Handle::none; }
void DialogInfoQuery(int /*code*/, int& /*value*/) {  }
void DialogDefaultsSet(int /*option*/, int /*value*/) {  }
void TreeviewDuplicateCheckSet(int /*flag*/) {  }
void TrackbarNoSelectionValueSet(int /*value*/) {  }
void DialogUnitsToPixels(int /*width*/, int /*height*/, int& /*pixelWidth*/, int& /*pixelHeight*/) {  }
void DialogPixelsToUnits(int /*pixelWidth*/, int /*pixelHeight*/, int& /*width*/, int& /*height*/) {  }
void WDialogBeep(int& /*type*/) {  }
void dialog_base_units(int& /*baseX*/, int& /*baseY*/) {  }
platform::Rect dialog_units_rect(int /*x*/, int /*y*/, int /*width*/, int /*height*/, int /*baseX*/, int /*baseY*/) { return {}; }
int dialog_font_pixel_height() { return 0; }
void dialogs_destroy_all() {  }
int dialog_kind(platform::Handle /*dialog*/) { return 0; }

}  // namespace dialogs
