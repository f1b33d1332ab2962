// Push buttons' hooks.

#include "platform/dialog_buttons.h"

namespace platform {

PushButtonHooks& push_button_hooks() {
  static PushButtonHooks hooks;
  return hooks;
}

}  // namespace platform
