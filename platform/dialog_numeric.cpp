// The numeric edit fields' hooks into the line edit.

#include "platform/dialog_numeric.h"

namespace platform {

NumericFieldHooks& numeric_field_hooks() {
  static NumericFieldHooks hooks;
  return hooks;
}

void call_later(std::function<void()> fn) { (void)fn; }
void set_default_look(Handle, bool) {}

}  // namespace platform
