// The dispatch tables: which row an event reaches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_dispatch.h"

namespace {

// Registers handlers that log a name, dispatches hand-built events and compares the log with the
// expected order. The tables outlive a single test, so they are emptied before and after each one,
// which also drops handlers holding a pointer to a finished fixture. Dispatch returns true when a
// row took the event.
class EventDispatch : public ::testing::Test {
 protected:
  void SetUp() override { app::clear_dispatch_tables(); }
  void TearDown() override { app::clear_dispatch_tables(); }
  std::vector<std::string> seen;
  app::EventHandler note(const std::string& name) {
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
  app::register_command(40041, note("new"));
  app::register_command(40000, note("below"));
  app::register_command(40182, note("above"));
  EXPECT_TRUE(app::dispatch_event(windows::kind::command, event_of(40041, 7)));
  // Both this id and 40182 have rows, yet are refused for lying outside the command range; 40070
  // is refused for having no row.
  EXPECT_FALSE(app::dispatch_event(windows::kind::command, event_of(40000)));
  EXPECT_FALSE(app::dispatch_event(windows::kind::command, event_of(40182)));
  EXPECT_FALSE(app::dispatch_event(windows::kind::command, event_of(40070)));
  EXPECT_EQ(seen, std::vector<std::string>{"new"});
}

TEST_F(EventDispatch, CloseRequestsByDialogThenButtonRow) {
  app::register_close(139, note("close 139"));
  app::register_button(2, note("button 2"));
  app::register_button(1148, note("1148"));
  // In dialog 139 button 2 reaches the close row alone. Dialog 146 has no close row, so the same
  // button falls back to its button row, and 1148 does so even in 139.
  app::dispatch_event(windows::kind::push_button, event_of(2, 139));
  app::dispatch_event(windows::kind::push_button, event_of(2, 146));
  app::dispatch_event(windows::kind::push_button, event_of(1148, 139));
  EXPECT_EQ(seen, (std::vector<std::string>{"close 139", "button 2", "1148"}));
}

TEST_F(EventDispatch, AHandlerMayReplaceItsOwnRowAndEmptyHandlersRemoveRows) {
  app::register_command(40001, [this](const windows::ToolkitEvent&) {
    seen.push_back("first");
    // This replaces the row whose handler is still running, so dispatch must not depend on the row
    // staying unchanged during the call.
    app::register_command(40001, note("second"));
  });
  app::dispatch_event(windows::kind::command, event_of(40001));
  app::dispatch_event(windows::kind::command, event_of(40001));
  app::register_command(40001, {});
  EXPECT_FALSE(app::dispatch_event(windows::kind::command, event_of(40001)));
  app::register_window_event(windows::kind::repaint, note("repaint"));
  EXPECT_TRUE(app::dispatch_event(windows::kind::repaint, event_of(0)));
  EXPECT_FALSE(app::dispatch_event(windows::kind::mouse_down, event_of(0)));
  EXPECT_FALSE(app::dispatch_event(windows::kind::field_changed, event_of(0)));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "repaint"}));
}

}  // namespace
