// Numeric edit and spin fields.

#include "dialogs/numeric.h"

namespace dialogs {

NumericValidationState& numeric_state() {
  static NumericValidationState state;
  return state;
}
void numeric_state_reset() { numeric_state() = NumericValidationState{}; }
void NumericFieldsInstall() {}
int NumericCharacterFilter(platform::Handle, char&) { return 1; }
void NumericFieldFocusGained(platform::Handle) {}
void NumericFieldFocusLost(platform::Handle, platform::Handle) {}
void NumericFieldNormalise(platform::Handle) {}
int NumericFieldValidate(platform::Handle, platform::Handle, int) { return 0; }
void NumericFieldRefocus(platform::Handle, platform::Handle, int) {}
bool NumericPressValidate(int, platform::Handle) { return true; }
bool NumericTabChangeAllowed(platform::Handle) { return true; }
void SpinFieldStep(platform::Handle, int) {}
int spin_step_delta(int direction, bool) { return direction; }
void WDialogSpinnerStep(int, float, std::optional<float>) {}
void WDialogSpinnerStepDouble(int, double, double) {}
void WDialogSpinnerStepInteger(int, int, int, int) {}
void SpinStepsSet(int, platform::ControlClass, double, double, int, int& status) { status = 0; }

}  // namespace dialogs
