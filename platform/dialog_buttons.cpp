// Push buttons' hooks, and the check state of check boxes and radio buttons.

#include "platform/dialog_buttons.h"

#include "dialog_widgets_internal.h"

namespace platform {

PushButtonHooks& push_button_hooks() {
  static PushButtonHooks hooks;
  return hooks;
}

using namespace detail;

// ---- buttons ------------------------------------------------------------------------------

void set_check(Handle button, int state) {
  WindowBase* b = base_of(button);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  const QSignalBlocker block(w);
  if (auto* c = dynamic_cast<CheckControl*>(w)) {
    // The indeterminate state makes any box a three-state one while it lasts.
    if (state == 2) c->setTristate(true);
    c->setCheckState(state == 1 ? Qt::Checked : (state == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
  } else if (auto* r = dynamic_cast<RadioControl*>(w)) {
    r->setChecked(state == 1);
  }
}

int check(Handle button) {
  WindowBase* b = base_of(button);
  if (b == nullptr) return 0;
  if (auto* c = dynamic_cast<CheckControl*>(b->widget())) {
    switch (c->checkState()) {
      case Qt::Checked: return 1;
      case Qt::PartiallyChecked: return 2;
      default: return 0;
    }
  }
  if (auto* r = dynamic_cast<RadioControl*>(b->widget())) return r->isChecked() ? 1 : 0;
  return 0;
}

}  // namespace platform
