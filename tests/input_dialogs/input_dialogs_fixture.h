#pragma once
// The input dialogs as the user meets them: a new project in the views' window, the input
// view's rows registered, and the user's typing and clicks carried through the dispatch.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dialog_driving.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "model/project_model.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace input_dialogs_test {

namespace pt = platform::testing;

// The input view's Design Approach command.
inline constexpr int kDesignApproachCommand = 40018;

class InputDialogs : public dialog_driving::NewProjectTest {
 protected:
  // The dialogs stay loaded from one test to the next when a program runs them all.
  void TearDown() override {
    for (const int dialog : {164, 167, 168, 169, 170, 176, 186, 192, 242, 266, 268}) hide(dialog);
    NewProjectTest::TearDown();
  }

  static void pump() {
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static void hide(int dialog) { dialog_driving::hide(dialog); }
  static bool shown(int dialog) { return dialog_driving::shown(dialog); }
  static bool visible(int dialog, int field) {
    return platform::is_shown(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field));
  }
  static bool enabled(int dialog, int field) { return dialog_driving::enabled(dialog, field); }
  static void dispatch_until(int wanted_kind, int value) { dialog_driving::dispatch_until(wanted_kind, value); }
  static void click(int dialog, int button) { dialog_driving::click(dialog, button); }
  // A check box or menu the user changes: its field change runs through UPDATEINPUTINFO.
  // A check box reports its change more than once: the others are handled too.
  static void change(int dialog, int field, const pt::FieldInput& input) {
    pt::inject(dialog, input);
    dispatch_until(windows::kind::field_changed, field);
    settle();
  }
  // A click whose event may never come (a refused field keeps it): what arrives is handled.
  static void click_and_settle(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    settle();
  }
  // Whatever events are there are handled, without waiting for more.
  static void settle() {
    pump();
    for (int i = 0; i < 20; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventPeek(kind, event);
      if (kind <= 0) break;
      (void)dispatch::dispatch_event(kind, event);
    }
  }
  static void close_box(int dialog) { dialog_driving::close_box(dialog); }
  // The field is rubbed out first, as the user selects its text before typing over it.
  static void type(int dialog, int field, std::string_view text) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogClearField(field);
    pt::inject_now(dialog, pt::type_into(field, text));
  }
  // The cell's editor opens on the value shown: it is rubbed out before the new one is typed.
  // No Enter after it: in a grid that keeps Enter for the dialog, Enter presses the default
  // button; the click that follows takes the focus from the cell, which stores what was typed.
  static void type_cell(int dialog, int grid, int column, int row, const std::string& text) {
    pt::inject(dialog, pt::at_cell(pt::type_into(grid, std::string(16, '\b') + text), column, row));
  }
  static double field_double(int dialog, int field) {
    double value = -1.0;
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogGetDouble(field, value);
    return value;
  }
  static std::string field_text(int dialog, int field) {
    services::FixedText<256> text = services::FixedText<256>::blank();
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogGetString(field, text);
    std::string out(text.view());
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
  }
};

}  // namespace input_dialogs_test
