#pragma once
// Driving the input view's dialogs as the user does: the views' window on a new project, events
// handed to the dispatch until the one awaited has come, a push button or the close box clicked,
// a dialog's visibility and what its fields show.

#include <string>

#include <gtest/gtest.h>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "model/project_model.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "views_window.h"
#include "windows/events.h"

namespace dialog_driving {

// The views' window on a new project, the input and CPT views' rows registered.
class NewProjectTest : public views_test::ViewsWindowTest {
 protected:
  bool profile_redrawn() const { return profile_drawn(); }
};

// The refreshes that follow an input change, made visible (views_test::tree_builds counts the
// tree's builds since).
inline void forget_refreshes() { views_test::forget_profile_and_tree(); }

// Dispatches events until a push button (value1) or a field change (value2) of that number.
inline void dispatch_until(int wanted_kind, int value) { views_test::dispatch_until(wanted_kind, value); }

inline void click(int dialog, int button) {
  platform::testing::inject(dialog, platform::testing::click(button));
  dispatch_until(windows::kind::push_button, button);
}

inline void close_box(int dialog) {
  platform::testing::request_close(dialogs::dialog_window_by_id(dialog));
  dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
}

// The close box asked of a dialog that refuses it (a field outside its range): no push comes,
// the requests it did send are handled.
inline void refused_close(int dialog) {
  platform::testing::request_close(dialogs::dialog_window_by_id(dialog));
  views_test::settle();
}

// What the injected input sent, handled without waiting for more.
inline void dispatch_pending() { views_test::settle(); }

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
