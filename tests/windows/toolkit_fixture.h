#pragma once
// The toolkit on the offscreen window system: started once with the drawing layer in place
// (as the program starts it), a main window opened per test and everything closed after it.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/state.h"
#include "graphics/targets.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace toolkit_test {

inline platform::ScreenInfo screen(int x, int y, int w, int h) {
  platform::ScreenInfo s;
  s.geometry = {x, y, w, h};
  s.available = s.geometry;
  return s;
}

class Toolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    graphics::GraphicsInstall();
    toolkit::ToolkitStartUp();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
    windows::reset_event_loop_seams();
    windows::event_queue_reset();
  }

  void TearDown() override {
    toolkit::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    platform::testing::clear_screen_override();
    platform::testing::set_sound_player(nullptr);
    remeasure();
    windows::event_queue_reset();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
  }

  // The screens as the toolkit measures them at start-up.
  static void use_screens(const std::vector<platform::ScreenInfo>& table) {
    platform::testing::override_screens(table);
    remeasure();
  }
  static void remeasure() {
    int a = 0, b = 0, c = 0, d = 0;
    windows::SystemInterfacesLoad(a, b, c, d);
  }

  // The main window as the application opens it, at a size of the test's choice.
  static void open_main(int width = 1000, int height = 500, int flags = 39) {
    windows::WindowOpenArgs args;
    args.flags = flags;
    args.width = width;
    args.height = height;
    args.title = "Fundara";
    args.backgroundColour = graphics::RgbValue(239, 239, 239);
    windows::WindowOpen(args);
    settle();
  }

  // Lets what opening queued (focus, activation) pass without taking an event.
  static void settle() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
    windows::event_queue().pending = windows::PendingEvent{};
  }

  static platform::Handle client() { return windows::window_slot(0).client; }
  static platform::Handle frame() { return windows::window_slot(0).frame; }
  static platform::Handle bar() { return windows::window_slot(0).statusBar; }

  // A key pressed in the main window's client as the window system delivers it to the getter.
  static platform::Message key_message(int vk, int character) {
    platform::Message key;
    key.kind = platform::MessageKind::key_down;
    key.target = client();
    key.depth = 1;
    key.vk = vk;
    key.character = character;
    return key;
  }

  struct Taken {
    int kind = 0;
    windows::ToolkitEvent event;
  };
  static Taken wait() {
    Taken t;
    windows::EventWait(t.kind, t.event);
    return t;
  }
  static Taken peek() {
    Taken t;
    windows::EventPeek(t.kind, t.event);
    return t;
  }
  // Nothing more to take: a few polls find nothing.
  static void expect_nothing_more() {
    for (int i = 0; i < 3; ++i) {
      const Taken t = peek();
      EXPECT_EQ(t.kind, windows::kind::none) << "unexpected event of kind " << t.kind;
    }
  }
};

}  // namespace toolkit_test
