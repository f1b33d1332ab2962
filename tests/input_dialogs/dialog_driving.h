#pragma once
// Driving the program's dialogs as the user does: the program's window on a new project, events
// handed to the program's dispatch until the one awaited has come, a push button or the close box
// clicked, a dialog's visibility and what its fields show.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/program_calls.h"
#include "dispatch/event_dispatch.h"
#include "main_program.h"
#include "input/input_tree.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "model/project_model.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace dialog_driving {

// The program's window on a new project, with the real routines of the later tools' slots and
// field changes reported.
class NewProjectTest : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    dispatch::reset_program_calls();
    app::wire_program_calls();
    app::register_input_entries();
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
    windows::EventEnable(windows::kind::field_changed, 1);
  }
  static model::ProjectModel& project() { return app::app_state().project; }
  bool profile_redrawn() const { return profile_drawn(); }
  // The windows' own repaints and resizes draw nothing, so that only the rows' redraws of the
  // ground profile show.
  static void leave_the_profile_to_the_rows() {
    for (const int kind : {windows::kind::repaint, windows::kind::resize})
      dispatch::register_window_event(kind, [](const windows::ToolkitEvent&) {});
  }
};

// The refreshes that follow an input change, made visible.
inline void forget_refreshes() { main_window_test::forget_profile_and_tree(); }
inline bool tree_rebuilt() { return main_window_test::tree_built(); }

// Dispatches events until a push button (value1) or a field change (value2) of that number.
inline void dispatch_until(int wanted_kind, int value) { main_window_test::dispatch_until_event(wanted_kind, value); }

inline void click(int dialog, int button) {
  platform::testing::inject(dialog, platform::testing::click(button));
  dispatch_until(windows::kind::push_button, button);
}

inline void close_box(int dialog) {
  platform::testing::request_close(dialogs::dialog_window_by_id(dialog));
  dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
}

// What the injected input sent, handled without waiting for more.
inline void dispatch_pending() { main_window_test::settle(); }

// A dialog that was loaded is hidden; one never loaded is left alone.
inline void hide(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

inline bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

inline bool enabled(int dialog, int field) {
  return platform::is_enabled(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field));
}

// The field's state as the dialog reports it (enabled, greyed, hidden).
inline int state_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  return dialogs::DialogFieldQuery(field, 6);
}

// The field's text without its surrounding blanks.
inline std::string text_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  std::string area(6000, ' ');
  dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
  return std::string(services::trimmed(area));
}

// The field's number; -1 when it holds none.
inline double double_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  double value = -1.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}

}  // namespace dialog_driving
