#pragma once
// Button fields: check boxes, radio groups and what every button's own procedure does before
// the dialog procedure sees a message.

#include <vector>

#include "platform/dialog_widgets.h"

namespace dialogs {

// ---- public routines ----
// Check state: 0 unchecked, 1 checked, 2 indeterminate. Check boxes and radio buttons.
void WDialogPutCheckBox(int field, int state);
void WDialogGetCheckBox(int field, int& state);
// Checks a radio button and unchecks the rest of its group; posts nothing.
void WDialogPutRadioButton(int field);
// field: any radio button of the group; index (from 1) and id of the checked one. Either
// output may be left out.
void WDialogGetRadioButton(int field, int* index, int* id = nullptr);
void WDialogGetRadioButton(int field, int& index);
void WDialogGetRadioButton(int field, int& index, int& id);

// ---- internal operations ----
void CheckFieldSet(platform::Handle field, int state);
[[nodiscard]] int CheckFieldGet(platform::Handle field);
void RadioGroupCheck(platform::Handle field);
// index and id of the checked button of field's group; status 1010 when none is.
void RadioGroupGet(platform::Handle field, int& index, int& id, int& status);
// The control ids of the first and last controls of a button's group in the dialog's control
// order: a run of controls of the button's class, cut where one carries the group style.
void RadioGroupBounds(platform::Handle dialog, int button, int& first, int& last);
// The controls from the first to the last of a button's group, in control order.
[[nodiscard]] std::vector<platform::Handle> radio_group_controls(platform::Handle button);
// True for a button of the automatic radio style.
[[nodiscard]] bool is_radio_button(platform::Handle field);

// What a button's own procedure does before the dialog procedure: a user's click on a radio
// button unchecks the rest of its group. True when the message goes no further.
bool ButtonFieldProcedure(const platform::DialogMessage& message);

// The push buttons' part while a numeric field refused before a press waits (DeferredField):
// the focus leaving the button, or the press released outside it, hands the focus back to the
// field. RefocusArmed is clear only while the release hands it back itself.
struct ButtonFieldState {
  int RefocusArmed = 1;
};
ButtonFieldState& button_field_state();
void ButtonFocusLost(platform::Handle button, platform::Handle to);
void ButtonReleasedOutside(platform::Handle button);
// Connects the push buttons' platform hooks to the two above; run by the dialog layer's install.
void ButtonFieldsInstall();

}  // namespace dialogs
