// The dispatch tables: which row an event reaches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/event_dispatch.h"

namespace {

class EventDispatch : public ::testing::Test {
 protected:
  void SetUp() override { dispatch::clear_dispatch_tables(); }
  void TearDown() override { dispatch::clear_dispatch_tables(); }
  std::vector<std::string> seen;
  dispatch::EventHandler note(const std::string& name) {
    return [this, name](const windows::ToolkitEvent&) { seen.push_back(name); };
  }
};

windows::ToolkitEvent event_of(int value1, int window = 0) {
  windows::ToolkitEvent e;
  e.value1 = value1;
  e.window = window;
  return e;
}

TEST_F(EventDispatch, CommandsByIdAloneWithinTheRange) {
  dispatch::register_command(40041, note("new"));
  dispatch::register_command(40000, note("below"));
  dispatch::register_command(40182, note("above"));
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::command, event_of(40041, 7)));
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::command, event_of(40000)));
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::command, event_of(40182)));
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::command, event_of(40070)));
  EXPECT_EQ(seen, std::vector<std::string>{"new"});
}

TEST_F(EventDispatch, CloseRequestsByDialogThenButtonRow) {
  dispatch::register_close(139, note("close 139"));
  dispatch::register_button(2, note("button 2"));
  dispatch::register_button(1148, note("1148"));
  dispatch::dispatch_event(windows::kind::push_button, event_of(2, 139));
  dispatch::dispatch_event(windows::kind::push_button, event_of(2, 146));
  dispatch::dispatch_event(windows::kind::push_button, event_of(1148, 139));
  EXPECT_EQ(seen, (std::vector<std::string>{"close 139", "button 2", "1148"}));
}

TEST_F(EventDispatch, AHandlerMayReplaceItsOwnRowAndEmptyHandlersRemoveRows) {
  dispatch::register_command(40001, [this](const windows::ToolkitEvent&) {
    seen.push_back("first");
    dispatch::register_command(40001, note("second"));
  });
  dispatch::dispatch_event(windows::kind::command, event_of(40001));
  dispatch::dispatch_event(windows::kind::command, event_of(40001));
  dispatch::register_command(40001, {});
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::command, event_of(40001)));
  dispatch::register_window_event(windows::kind::repaint, note("repaint"));
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::repaint, event_of(0)));
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::mouse_down, event_of(0)));
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::field_changed, event_of(0)));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "repaint"}));
}

// A close request runs the dialog's own row, then the fall-back of the input step, told which
// dialog asks; a dialog without a row reaches the fall-back alone through button 2's row.
TEST_F(EventDispatch, CloseRowsRunBeforeTheStepFallback) {
  dispatch::register_close_step([this](int dialog) { seen.push_back("step " + std::to_string(dialog)); });
  dispatch::register_close_row(186, [this] { seen.push_back("close 186"); });
  dispatch::register_close_fallback();
  dispatch::register_dialog_buttons_first(186, note("first 186"));
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::push_button, event_of(2, 186)));
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::push_button, event_of(2, 195)));
  EXPECT_EQ(seen, (std::vector<std::string>{"first 186", "close 186", "step 186", "step 195"}));
}

// A field row of its own takes the changes of that field alone; the handler keeps every other,
// and a field with neither is not taken.
TEST_F(EventDispatch, FieldRowsTakeTheirFieldBeforeTheHandler) {
  windows::ToolkitEvent change;
  dispatch::register_field_row(1425, note("row 1425"));
  change.value2 = 1425;
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::field_changed, change));
  change.value2 = 1426;
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::field_changed, change));
  dispatch::register_field_change(note("handler"));
  dispatch::register_field_row(1633, note("1633"));
  for (const int field : {1633, 1634, 1425}) {
    change.value2 = field;
    EXPECT_TRUE(dispatch::dispatch_event(windows::kind::field_changed, change));
  }
  dispatch::register_field_row(1633, {});
  change.value2 = 1633;
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::field_changed, change));
  EXPECT_EQ(seen, (std::vector<std::string>{"row 1425", "1633", "handler", "row 1425", "handler"}));
}

// A window event goes to the views' handlers of its kind in the order they were added, until one
// takes it, and to the kind's row only when none did; another kind's handlers are not asked.
TEST_F(EventDispatch, WindowEventHandlersAreAskedInOrderBeforeTheRow) {
  const auto handler = [this](const std::string& name, int own_field) {
    return [this, name, own_field](const windows::ToolkitEvent& e) {
      seen.push_back(name);
      return e.value4 == own_field;
    };
  };
  dispatch::register_window_event(windows::kind::repaint, note("row"));
  dispatch::add_window_event_handler(windows::kind::repaint, handler("results", 1030));
  dispatch::add_window_event_handler(windows::kind::repaint, handler("tools", 1030));
  dispatch::add_window_event_handler(windows::kind::repaint, handler("second", 1451));
  dispatch::add_window_event_handler(windows::kind::close, handler("close", 1030));
  dispatch::add_window_event_handler(windows::kind::repaint, {});
  windows::ToolkitEvent e;
  for (const int field : {1030, 1451, 0}) {
    e.value4 = field;
    EXPECT_TRUE(dispatch::dispatch_event(windows::kind::repaint, e));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"results", "results", "tools", "second", "results", "tools", "second",
                                            "row"}));
  // Without a row, an event no handler took is not taken.
  seen.clear();
  e.value4 = 0;
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::close, e));
  e.value4 = 1030;
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::close, e));
  EXPECT_EQ(seen, (std::vector<std::string>{"close", "close"}));
  dispatch::clear_dispatch_tables();
  EXPECT_FALSE(dispatch::dispatch_event(windows::kind::close, e));
}

}  // namespace
