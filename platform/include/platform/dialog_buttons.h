#pragma once
// Push buttons' hooks: the focus leaving a push button and a press released outside it (the
// click abandoned), reported as they happen so that a field refused before the press can take
// the focus back.

#include "platform/window_system.h"

namespace platform {

struct PushButtonHooks {
  // The button lost the focus to to (none: outside any dialog control).
  // Why: the dialog layer above keeps the field checks that a refused field's focus serves.
  void (*focus_out)(Handle button, Handle to) = nullptr;
  // A left press on the button was released outside it.
  // Why: the dialog layer above keeps the field checks that a refused field's focus serves.
  void (*released_outside)(Handle button) = nullptr;
};
PushButtonHooks& push_button_hooks();

}  // namespace platform
