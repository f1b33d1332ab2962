// The window layer's input hold: what the operation's peeks took is discarded at its end
// while set-aside repaints stay, a pause lifts it for a box the user answers, and it comes
// back after.

#include <gtest/gtest.h>

#include "modal_fixture.h"
#include "toolkit_fixture.h"
#include "../../toolkit/windows/internal.h"
#include "windows/event_queue.h"
#include "windows/input_hold.h"
#include "windows/message_boxes.h"

namespace {

using toolkit_test::Modal;
using toolkit_test::Toolkit;
using windows::EventSlot;
using windows::UserInputHold;
namespace kind = windows::kind;

using InputHold = Toolkit;

bool is_input(int k) {
  return k == kind::key || k == kind::mouse_down || k == kind::mouse_up || k == kind::mouse_move ||
         k == kind::double_click || k == kind::close || k == kind::command ||
         k == kind::context_menu;
}

TEST_F(InputHold, TheEndDiscardsWhatWasTakenAndKeepsSetAsideRepaints) {
  open_main(600, 400);
  auto& q = windows::event_queue();
  {
    UserInputHold hold;
    EXPECT_TRUE(windows::user_input_held());
    platform::testing::key_click(client(), {65, {}, false});
    platform::testing::mouse_click(client(), 1, 30, 30);
    platform::testing::request_close(frame());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(is_input(peek().kind));

    // What the operation's last peek left: a posted menu command, a field change and a frame
    // click set aside; and repaints set aside for window 0 and for a picture field.
    windows::EventPost(kind::command, 40026, -1, -1, -1, -1, -1, 0, 0);
    q.slots[windows::kFieldChangeSlot] = EventSlot{kind::field_changed, 1, 2, 0, 0, 0, 0, 5, 0};
    q.slots[windows::kFrameClickSlot] = EventSlot{kind::frame_click, 1, -1, -1, -1, -1, -1, 0, 0};
    q.slots[0] = EventSlot{kind::repaint, 600, 400, 0, -1, 0, 0, 0, 0};
    q.slots[windows::kFieldRepaintSlot] = EventSlot{kind::repaint, -1, -1, 1, 7, -1, -1, 5, 0};
    // And a second command and a key the window system gave in the same round as the one that
    // started the operation, held back behind its event.
    platform::Message command;
    command.kind = platform::MessageKind::command;
    command.target = frame();
    command.command = 40026;
    windows::detail::message_backlog_push(command);
    platform::Message key;
    key.kind = platform::MessageKind::key_down;
    key.target = client();
    key.vk = 65;
    windows::detail::message_backlog_push(key);
  }
  EXPECT_FALSE(windows::user_input_held());
  EXPECT_FALSE(q.pending.posted);

  const auto window_repaint = peek();
  EXPECT_EQ(window_repaint.kind, kind::repaint);
  EXPECT_EQ(window_repaint.event.window, 0);
  EXPECT_EQ(window_repaint.event.value3, 0);
  const auto field_repaint = peek();
  EXPECT_EQ(field_repaint.kind, kind::repaint);
  EXPECT_EQ(field_repaint.event.value3, 1);
  EXPECT_EQ(field_repaint.event.value4, 7);
  expect_nothing_more();
  EXPECT_TRUE(platform::is_visible(frame()));
}

TEST_F(InputHold, APauseLiftsEveryHoldAndPutsThemBack) {
  open_main();
  {
    UserInputHold outer;
    UserInputHold inner;
    {
      UserInputHold::Pause pause;
      EXPECT_FALSE(windows::user_input_held());
      platform::testing::key_click(client(), {66, {}, false});
      const auto t = wait();
      EXPECT_EQ(t.kind, kind::key);
      EXPECT_EQ(t.event.value1, 'b');
    }
    EXPECT_TRUE(windows::user_input_held());
    EXPECT_EQ(platform::user_input_hold_count(), 2);
    platform::testing::key_click(client(), {67, {}, false});
    for (int i = 0; i < 3; ++i) EXPECT_NE(peek().kind, kind::key);
  }
  EXPECT_FALSE(windows::user_input_held());
  // A pause with no hold in force changes nothing.
  { UserInputHold::Pause pause; }
  EXPECT_FALSE(windows::user_input_held());

  platform::testing::key_click(client(), {68, {}, false});
  EXPECT_EQ(wait().event.value1, 'd');
}

using InputHoldBox = Modal;

TEST_F(InputHoldBox, ABoxInsideAPauseIsAnsweredAndTheHoldReturns) {
  UserInputHold hold;
  platform::testing::answer_message_box(platform::box_answer::no);
  {
    UserInputHold::Pause pause;
    windows::WMessageBox(3, 2, 1, "Stop the analysis?", "Fundara");
  }
  EXPECT_EQ(windows::ModalAnswer(), platform::box_answer::no);
  EXPECT_EQ(last_box().text, "Stop the analysis?");
  EXPECT_TRUE(windows::user_input_held());
  platform::testing::key_click(client(), {65, {}, false});
  for (int i = 0; i < 3; ++i) EXPECT_NE(peek().kind, kind::key);
}

}  // namespace
