#pragma once
// Numeric edit and spin fields: the typed-character filter, the value kept in the field
// record, validation when the focus leaves (refused: beep, focus back, text selected), the
// rewrite in the display format, and the spin arrows' steps.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialog_widgets.h"

namespace dialogs {

// The process-wide validation state.
struct NumericValidationState {
  struct {
    std::string text;  // at most 254 characters
    double value = 0.0;
  } FocusSnapshot;
  int SnapshotRequest = 1;
  platform::Handle DeferredField = platform::Handle::none;
  platform::Handle TabDeferredField = platform::Handle::none;
  int ValidationBusy = 0;
  int ValidationSuspended = 0;
  // Our own: the field a press of this push button found refused already (the refusal beeped
  // when the press took the focus); the click that follows adds no second beep.
  platform::Handle refusedForButton = platform::Handle::none;
  platform::Handle refusedField = platform::Handle::none;
  // A refused field whose queued refocus has not run yet.
  platform::Handle refocusPending = platform::Handle::none;
  // The tick count when the spin arrow now held was pressed.
  int spinPressStart = 0;
};
NumericValidationState& numeric_state();
// Start-up and the tests' clean slate.
void numeric_state_reset();

// Connects the numeric fields' platform hooks (typed characters, keys, focus leaving) to the
// procedures below; run by the dialog layer's install.
void NumericFieldsInstall();

// Typed character of a numeric field: 1 insert (ch may be replaced: "e" by "E", "d" by "D"),
// 0 refused (after a beep).
int NumericCharacterFilter(platform::Handle field, char& ch);
// A numeric field got the focus (the snapshot when requested).
void NumericFieldFocusGained(platform::Handle field);
// The focus left a numeric field for w; validated, and normalised when accepted.
void NumericFieldFocusLost(platform::Handle field, platform::Handle w);
// Rewrites the text in the display format (the step after the focus left).
void NumericFieldNormalise(platform::Handle field);

// 1 when refused.
int NumericFieldValidate(platform::Handle field, platform::Handle w, int strict);
void NumericFieldRefocus(platform::Handle taker, platform::Handle field, int buttonLook);

// A push button (id; its window, none for the keyboard's Cancel) of a dialog is pressed while
// focused is the focused window: validates the numeric field concerned (strict). Returns true
// when the push event may be posted (for other ids than 1 after the snapshot was restored),
// false when the press is refused. A press of button 1, or one the press rule below takes, is
// refused while that field, the open cell editor of one of the dialog's grids, or any number
// field of the dialog or its pages whose text the user changed holds a text that is not a
// number or lies outside its range: a beep, the focus back there (its page brought forward)
// with the text selected, no push.
bool NumericPressValidate(int id, platform::Handle focused, platform::Handle dialog = platform::Handle::none,
                          platform::Handle button = platform::Handle::none);
// Which presses of other buttons than 1 are refused so: the layer above sets it (the event
// loop's dispatch, for the buttons whose rows read the dialog back). Empty: none.
// Why: which buttons read the dialog back is known to the event loop above this layer.
using NumericPressRule = std::function<bool(platform::Handle dialog, platform::Handle button, int id)>;
void NumericPressRuleSet(NumericPressRule rule);
// Which of those presses go on over a grid's open cell editor that refuses its text (the other
// fields are still checked): the layer above sets it, for the buttons whose rows drop the grid's
// current row, where the editor is. Empty: none.
// Why: which buttons drop the editor's row is known to the rows above this layer.
void NumericCellPressRuleSet(NumericPressRule rule);
// A tab change is asked for: false when a refused numeric field blocks it (the refusal has
// beeped and the field has the focus back); the caller then undoes the change.
bool NumericTabChangeAllowed(platform::Handle tab);

// One step of a spin field's arrows (delta +1/-1 small, +5/-5 large).
void SpinFieldStep(platform::Handle field, int delta);
// The step an arrow press gives: small until the arrow has been held 2 s (tick count), then
// large. first: the first step of a press.
[[nodiscard]] int spin_step_delta(int direction, bool first);

// ---- public routines ----
void WDialogSpinnerStep(int field, float smallStep, std::optional<float> largeStep = std::nullopt);
void WDialogSpinnerStepDouble(int field, double smallStep, double largeStep);
void WDialogSpinnerStepInteger(int field, int smallStep, int largeStep, int stepBase = 0);
void SpinStepsSet(int field, platform::ControlClass spinClass, double smallStep, double largeStep, int stepBase,
                  int& status);

}  // namespace dialogs
