// The timed wait and the timers of the main window.

#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace {

using toolkit_test::Toolkit;
namespace kind = windows::kind;

using Timers = Toolkit;

TEST_F(Timers, DelayLastsItsTimeWhileTheWindowKeepsBeingServed) {
  open_main();
  windows::EventEnable(kind::mouse_up, 1);
  // Input queued before the delay is handled during it: the window stays responsive.
  platform::testing::mouse_click(client(), 1, 10, 10);
  const std::int64_t start = platform::now_ms();
  windows::EventDelay(30);
  const std::int64_t elapsed = platform::now_ms() - start;
  EXPECT_GE(elapsed, 300);
  const auto& pending = windows::event_queue().pending;
  EXPECT_TRUE(pending.posted);
  EXPECT_EQ(pending.event.kind, kind::mouse_up);  // the last of the click, still pending
  EXPECT_FALSE(windows::event_queue().delay_active);
}

TEST_F(Timers, DelayOfNothingReturnsAtOnce) {
  open_main();
  const std::int64_t start = platform::now_ms();
  windows::EventDelay(0);
  windows::EventDelay(-5);
  EXPECT_LT(platform::now_ms() - start, 250);
}

TEST_F(Timers, FrameTimerFiresOnce) {
  open_main();
  windows::EventTimerSet(40, 7, 2);
  const auto t = wait();
  EXPECT_EQ(t.kind, kind::timer);
  EXPECT_EQ(t.event.value1, 7);
  EXPECT_EQ(t.event.window, 0);
  // Four intervals later nothing more has come from it.
  windows::EventDelay(16);
  EXPECT_EQ(windows::event_queue().pending.event.kind, 0);
  expect_nothing_more();
}

TEST_F(Timers, ClientTimerRepeatsUntilStopped) {
  open_main();
  windows::EventTimerSet(30, 8, 1);
  for (int i = 0; i < 3; ++i) {
    const auto t = wait();
    EXPECT_EQ(t.kind, kind::timer);
    EXPECT_EQ(t.event.value1, 8);
  }
  windows::EventTimerSet(0, 8, 1);
  windows::EventDelay(10);
  EXPECT_EQ(windows::event_queue().pending.event.kind, 0);
}

}  // namespace
