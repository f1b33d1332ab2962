#pragma once
// Driving the program's dialogs as the user does: events handed to the program's dispatch until
// the one awaited has come, a push button clicked, a dialog's visibility.

#include <gtest/gtest.h>

#include "dialogs/dialog_table.h"
#include "event_dispatch.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "windows/events.h"

namespace dialog_driving {

// Dispatches events until a push button (value1) or a field change (value2) of that number.
inline void dispatch_until(int wanted_kind, int value) {
  for (int i = 0; i < 200; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)app::dispatch_event(kind, event);
    if (kind == wanted_kind && (kind == windows::kind::field_changed ? event.value2 : event.value1) == value) return;
  }
  ADD_FAILURE() << "event " << wanted_kind << " of " << value << " never arrived";
}

inline void click(int dialog, int button) {
  platform::testing::inject(dialog, platform::testing::click(button));
  dispatch_until(windows::kind::push_button, button);
}

inline bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

}  // namespace dialog_driving
