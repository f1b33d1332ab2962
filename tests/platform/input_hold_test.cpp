// The input hold: what the user does is dropped while it is in force (and whatever was
// queued when it ends), while paints, sizes, timers and the program's own closes go on.

#include <QDialog>
#include <QWidget>

#include <functional>

#include "support.h"

namespace {

using platform::Handle;
using platform::MessageKind;
using platform_test::received;
using platform_test::WindowTest;

class InputHold : public WindowTest {
 protected:
  void TearDown() override {
    while (platform::user_input_hold_count() > 0) platform::release_user_input();
    WindowTest::TearDown();
  }
  // Input messages of any kind, and close requests.
  std::size_t input_messages() const {
    std::size_t n = 0;
    for (const auto& m : received()) {
      switch (m.kind) {
        case MessageKind::key_down:
        case MessageKind::mouse_down:
        case MessageKind::mouse_up:
        case MessageKind::double_click:
        case MessageKind::mouse_move:
        case MessageKind::wheel:
        case MessageKind::close:
        case MessageKind::command:
        case MessageKind::status_bar_right_click:
          ++n;
          break;
        default:
          break;
      }
    }
    return n;
  }
};

struct Injection {
  const char* name;
  std::function<void(Handle client)> inject;
  MessageKind kind;
};

const std::vector<Injection>& injections() {
  static const std::vector<Injection> list = {
      {"click", [](Handle c) { platform::testing::mouse_click(c, 1, 20, 20); }, MessageKind::mouse_down},
      {"right press", [](Handle c) { platform::testing::mouse_press(c, 3, 20, 20); }, MessageKind::mouse_down},
      {"double click", [](Handle c) { platform::testing::mouse_double_click(c, 1, 20, 20); },
       MessageKind::double_click},
      {"move", [](Handle c) { platform::testing::mouse_move(c, 30, 25); }, MessageKind::mouse_move},
      {"key", [](Handle c) { platform::testing::key_click(c, {65, {}, false}); }, MessageKind::key_down},
      {"control key", [](Handle c) { platform::testing::key_click(c, {79, {true, false, false}, false}); },
       MessageKind::key_down},
      {"wheel notch", [](Handle c) { platform::testing::wheel(c, 20, 20, 1); }, MessageKind::wheel},
      {"close request", [](Handle c) { platform::testing::request_close(platform::frame_of(c)); },
       MessageKind::close},
  };
  return list;
}

// Each injection: dropped when pumped under the hold; dropped when still queued as the hold
// ends; delivered once the hold is over - so the hold, not the injection, is what stops it.
TEST_F(InputHold, InputIsDroppedUnderTheHoldAndAtItsEndAndFlowsAfterIt) {
  const Handle client = open_client();
  const Handle frame = platform::frame_of(client);
  for (const Injection& c : injections()) {
    SCOPED_TRACE(c.name);
    drain();
    platform::hold_user_input();
    c.inject(client);
    drain_keep();
    EXPECT_EQ(input_messages(), 0u) << "pumped under the hold";

    c.inject(client);  // still queued when the hold ends
    platform::release_user_input();
    EXPECT_EQ(platform::user_input_hold_count(), 0);
    drain_keep();
    EXPECT_EQ(input_messages(), 0u) << "queued before the end of the hold";
    EXPECT_TRUE(platform::is_visible(frame));

    c.inject(client);
    drain_keep();
    EXPECT_FALSE(of_kind(c.kind).empty()) << "after the hold";
    platform::testing::mouse_release(client, 3, 20, 20);  // the right press, let go
  }
}

TEST_F(InputHold, SizesTimersAndTheProgramsOwnClosesGoOn) {
  const Handle client = open_client(300, 200);
  const Handle frame = platform::frame_of(client);
  platform::hold_user_input();

  platform::set_client_size(frame, 340, 230);
  platform::testing::mouse_click(client, 1, 10, 10);
  wait_for(MessageKind::size, 1);
  const auto sizes = of_kind(MessageKind::size);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().width, 340);
  EXPECT_EQ(sizes.back().height, 230);
  EXPECT_EQ(platform::client_size(client).x, 340);

  ASSERT_TRUE(platform::start_timer(client, 5, 10));
  wait_for(MessageKind::timer, 2);
  platform::stop_timer(client, 5);
  EXPECT_GE(of_kind(MessageKind::timer).size(), 2u);

  // A box or window the program closes itself (a box being answered) still closes.
  QDialog dialog;
  dialog.show();
  QWidget window;
  window.show();
  drain_keep();
  dialog.done(1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());

  EXPECT_EQ(input_messages(), 0u);
}

TEST_F(InputHold, HoldsNestAndAReleaseWithoutAHoldChangesNothing) {
  const Handle client = open_client();
  platform::hold_user_input();
  platform::hold_user_input();
  platform::release_user_input();
  EXPECT_EQ(platform::user_input_hold_count(), 1);
  platform::testing::key_click(client, {65, {}, false});
  drain_keep();
  EXPECT_EQ(input_messages(), 0u) << "one hold is still in force";

  platform::release_user_input();
  platform::release_user_input();  // none left: no effect, no debt
  EXPECT_EQ(platform::user_input_hold_count(), 0);
  platform::hold_user_input();
  platform::testing::key_click(client, {65, {}, false});
  drain_keep();
  EXPECT_EQ(input_messages(), 0u) << "a hold after a stray release still holds";
  platform::release_user_input();

  platform::testing::key_click(client, {65, {}, false});
  drain_keep();
  EXPECT_EQ(of_kind(MessageKind::key_down).size(), 1u);
}

// While held, a press must not even move the keyboard focus into the window clicked.
TEST_F(InputHold, AHeldClickLeavesTheFocusWhereItWas) {
  const Handle first = open_client();
  const Handle second = open_client();
  platform::activate_frame(platform::frame_of(first));
  platform::focus_client(first);
  drain();
  ASSERT_EQ(platform::focused_client(), first);
  platform::hold_user_input();
  platform::testing::mouse_click_now(second, 1, 10, 10);
  platform::testing::mouse_double_click_now(second, 1, 10, 10);
  drain_keep();
  platform::release_user_input();
  EXPECT_EQ(platform::focused_client(), first);
  EXPECT_TRUE(of_kind(MessageKind::focus_in).empty());
  EXPECT_EQ(input_messages(), 0u);
}

}  // namespace
