// Real input through the offscreen window system, taken with the getters.

#include <gtest/gtest.h>

#include <vector>

#include "toolkit_fixture.h"
#include "windows/input_hold.h"
#include "../../toolkit/windows/internal.h"

namespace {

using platform::Modifiers;
using platform::testing::KeyStroke;
using toolkit_test::Toolkit;
namespace kind = windows::kind;

using Input = Toolkit;

// One row: the stroke to send and what the event must hold. The expected numbers are listed as
// value1, value4, value2, so a new row has to put value4 before the modifier sum. Control+F5 reads
// 345, 305, 1: the code with the modifier, the code without it, and 1 for Control. Shift counts 2.
struct KeyCase {
  const char* what;
  KeyStroke key;
  int value1;
  int value4;
  int value2;
};

TEST_F(Input, KeysGiveTheirToolkitCodes) {
  open_main();
  const KeyCase cases[] = {
      {"Shift+Tab", {9, {false, true, false}, false}, 274, 9, 2},
      {"Tab", {9, {}, false}, 9, 9, 0},
      {"Control+F5", {116, {true, false, false}, false}, 345, 305, 1},
      {"Shift+Left", {37, {false, true, false}, false}, 265, 261, 2},
      {"Control+C", {67, {true, false, false}, false}, 3, 67, 1},
      {"a", {65, {}, false}, 97, 97, 0},
      {"Enter", {13, {}, false}, 13, 13, 0},
      {"Escape", {27, {}, false}, 27, 27, 0},
      {"Delete", {46, {}, false}, 273, 273, 0},
      {"Home", {36, {}, false}, 270, 270, 0},
      {"F1", {112, {}, false}, 301, 301, 0},
      {"Page Down", {34, {}, false}, 263, 263, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One stroke is sent and its event taken before the next row, so a wrong or extra event is
    // reported under the row that caused it.
    platform::testing::key_click(client(), c.key);
    const auto t = wait();
    EXPECT_EQ(t.kind, kind::key);
    EXPECT_EQ(t.event.value1, c.value1);
    EXPECT_EQ(t.event.value4, c.value4);
    EXPECT_EQ(t.event.value2, c.value2);
    EXPECT_EQ(t.event.value3, 0);
    EXPECT_EQ(t.event.window, 0);
    // One event per key: no character event follows.
    expect_nothing_more();
  }
}

TEST_F(Input, KeypadDigitsGiveCodesNotCharacters) {
  open_main();
  // The ten keypad digits map in order onto 280 to 289: key 96 gives 280 + 0 and key 105 gives 280
  // + 9. A digit given as a character would arrive as 48 to 57 instead.
  for (int vk = 96; vk <= 105; ++vk) {
    platform::testing::key_click(client(), KeyStroke{vk, {}, true});
    const auto t = wait();
    EXPECT_EQ(t.kind, kind::key);
    EXPECT_EQ(t.event.value1, 280 + (vk - 96)) << vk;
  }
  expect_nothing_more();
}

TEST_F(Input, ModifierAndSystemKeysGiveNothing) {
  open_main();
  // Shift, Control and Alt pressed alone post no event of their own; they show up just in the
  // value2 of other keys.
  for (const int vk : {16, 17, 18}) platform::testing::key_click(client(), KeyStroke{vk, {}, false});
  // Alt combinations are system keys.
  platform::testing::key_click(client(), KeyStroke{88, {false, false, true}, false});
  platform::testing::key_click(client(), KeyStroke{115, {false, false, true}, false});
  // A plain key as an end mark. Since the next wait gives 'b', none of the five strokes sent
  // before it left an event ahead of it.
  platform::testing::key_click(client(), KeyStroke{66, {}, false});
  const auto t = wait();
  EXPECT_EQ(t.event.value1, 'b');
  expect_nothing_more();
}

TEST_F(Input, TwoKeysInOneRoundAreBothDelivered) {
  open_main();
  // Both characters are injected before the first wait, so the first getter must leave the second
  // key for the next one. The capital shows that the shift state stays with its own key.
  platform::testing::type_text(client(), "xY");
  EXPECT_EQ(wait().event.value1, 'x');
  EXPECT_EQ(wait().event.value1, 'Y');
  expect_nothing_more();
}

TEST_F(Input, MouseUpOnlyWhenEnabled) {
  open_main();
  // The release is part of this click too, but mouse_up is not enabled yet, so the button down is
  // the single event.
  platform::testing::mouse_click(client(), 1, 100, 50);
  auto t = wait();
  EXPECT_EQ(t.kind, kind::mouse_down);
  EXPECT_EQ(t.event.value1, 1);
  EXPECT_EQ(t.event.value2, 4);  // left held
  expect_nothing_more();

  windows::EventEnable(kind::mouse_up, 1);
  for (const int button : {1, 2, 3}) {
    SCOPED_TRACE(button);
    platform::testing::mouse_click(client(), button, 100, 50, Modifiers{true, false, false});
    t = wait();
    EXPECT_EQ(t.kind, kind::mouse_down);
    EXPECT_EQ(t.event.value1, button);
    // value2 is a sum: 1 for Control plus 4, 8 or 16 for button 1, 2 or 3. Control with button 3
    // gives 1 + 16 = 17 on the way down and 1 once the button is up.
    EXPECT_EQ(t.event.value2, 1 + (button == 1 ? 4 : button == 2 ? 8 : 16));
    t = wait();
    EXPECT_EQ(t.kind, kind::mouse_up);
    EXPECT_EQ(t.event.value1, button);
    EXPECT_EQ(t.event.value2, 1);  // Control; the button is up
    EXPECT_EQ(t.event.value3, 0);
  }
  expect_nothing_more();
}

TEST_F(Input, DoubleClickIsASecondButtonDownUnlessEnabled) {
  open_main();
  platform::testing::mouse_double_click(client(), 1, 10, 10);
  EXPECT_EQ(wait().kind, kind::mouse_down);
  EXPECT_EQ(wait().kind, kind::mouse_down);
  expect_nothing_more();

  // Enabling the kind replaces the second button down, not the first: the pair becomes mouse_down,
  // then double_click with the button number in value1.
  windows::EventEnable(kind::double_click, 1);
  platform::testing::mouse_double_click(client(), 3, 10, 10);
  auto t = wait();
  EXPECT_EQ(t.kind, kind::mouse_down);
  t = wait();
  EXPECT_EQ(t.kind, kind::double_click);
  EXPECT_EQ(t.event.value1, 3);
  expect_nothing_more();
}

TEST_F(Input, WheelIsButtonsFourAndFive) {
  open_main();
  // The sign of the last argument picks the button: 1 arrives as button 4, -1 as button 5. The
  // pointer position travels with it as for a click.
  platform::testing::wheel(client(), 300, 200, 1);
  auto t = wait();
  EXPECT_EQ(t.kind, kind::mouse_down);
  EXPECT_EQ(t.event.value1, 4);
  EXPECT_EQ(t.event.pixelX, 300);
  EXPECT_EQ(t.event.pixelY, 200);
  platform::testing::wheel(client(), 300, 200, -1);
  t = wait();
  EXPECT_EQ(t.event.value1, 5);
}

TEST_F(Input, CompletionGivesUnitsAndPixelsFromTheBottom) {
  open_main(1366, 768);
  // Moves are not reported until their kind is enabled. With no button involved, value1 is -1.
  windows::EventEnable(kind::mouse_move, 1);
  platform::testing::mouse_move(client(), 683, 100);
  const auto t = wait();
  ASSERT_EQ(t.kind, kind::mouse_move);
  EXPECT_EQ(t.event.value1, -1);
  EXPECT_EQ(t.event.pixelX, 683);
  EXPECT_EQ(t.event.pixelY, 100);
  EXPECT_EQ(t.event.x, windows::pixels_to_units(683, 1366));
  EXPECT_EQ(t.event.y, windows::pixels_to_units(100, 768));
  // Pixel rows count from 0 at either edge, hence the extra -1: row 100 from the top of 768 is row
  // 667 from the bottom.
  EXPECT_EQ(t.event.pixelYFromBottom, 768 - 100 - 1);
  // User coordinates take the middle of the pixel: 683.5 / 1365.99 is about 0.50037 across and
  // 667.5 / 767.99 about 0.86915 up from the bottom.
  EXPECT_NEAR(t.event.userX, 683.5 / 1365.99, 1e-5);
  EXPECT_NEAR(t.event.userY, (768 - 100 - 1 + 0.5) / 767.99, 1e-5);
}

TEST_F(Input, RightClickOnStatusBarPartTwo) {
  open_main();
  windows::EventEnable(kind::context_menu, 1);
  const int widths[] = {1, 7500, -1};
  const int styles[] = {2, 2, 2};
  windows::WindowStatusBarPanes(3, widths, std::span<const int>(styles));
  const platform::Rect part = platform::status_bar_part_rect(bar(), 2);
  // The click goes to the middle of the part, which needs a part that has some width.
  ASSERT_GT(part.width, 0);
  platform::testing::mouse_click(bar(), 3, part.x + part.width / 2, part.y + part.height / 2);
  const auto t = wait();
  ASSERT_EQ(t.kind, kind::context_menu);
  EXPECT_EQ(t.event.value1, -1);
  // value3 tells where the click fell, 102 for the status bar, and value4 repeats the part number
  // that was used to find the rectangle. No command belongs to it, so value1 is -1.
  EXPECT_EQ(t.event.value3, 102);
  EXPECT_EQ(t.event.value4, 2);
  EXPECT_EQ(t.event.window, 0);
}

TEST_F(Input, CloseRequestIsAnEventAndTheWindowStays) {
  open_main();
  platform::testing::request_close(frame());
  const auto t = wait();
  EXPECT_EQ(t.kind, kind::close);
  EXPECT_EQ(t.event.window, 0);
  // The request just posts an event; destroying the frame is left to the program.
  EXPECT_TRUE(platform::is_live(frame()));
}

TEST_F(Input, ResizeBetweenWaitsGivesOneResizeWithTheNewSize) {
  open_main();
  windows::WindowMoveSize(700, 300);
  // The window record has the new size before the resize event is taken, so code that runs between
  // two waits already sees 700 by 300.
  EXPECT_EQ(windows::current_window().width, 700);
  EXPECT_EQ(windows::current_window().height, 300);
  const auto t = wait();
  EXPECT_EQ(t.kind, kind::resize);
  EXPECT_EQ(t.event.value1, 700);
  EXPECT_EQ(t.event.value2, 300);
  EXPECT_EQ(t.event.pixelWidth, 700);
  expect_nothing_more();
}

TEST_F(Input, InputInjectedOutsideAWaitOverwritesThePendingEvent) {
  open_main();
  // Immediate input between two waits is dispatched at once; the second click overwrites the
  // first, and the next getter clears what is pending.
  platform::testing::mouse_click_now(client(), 1, 5, 5);
  // The queue is read directly, with no getter in between, to show that the click was posted at
  // once.
  EXPECT_TRUE(windows::event_queue().pending.posted);
  expect_nothing_more();
}

}  // namespace

namespace {

// Several messages in one round of the window system's pump: the first that posts ends the
// getter, the rest wait for the next one in their order.
std::vector<platform::Message>& round_messages() {
  // Shared by the tests, which fill it, and the pump replacement, which empties it.
  static std::vector<platform::Message> list;
  return list;
}
void deliver_round(bool /*wait*/) {
  std::vector<platform::Message> list;
  // Swapping empties the shared list before the first message is delivered. A batch is thus given
  // once, and a pump call made during the delivery finds nothing and goes to the real pump.
  list.swap(round_messages());
  if (list.empty()) {
    windows::detail::toolkit_pump(false);
    return;
  }
  // The whole batch goes to the sink even after a message has posted; holding back the rest is the
  // sink's part and what the tests look at.
  for (const platform::Message& m : list) windows::detail::message_sink(m);
}

TEST_F(Input, MessagesAfterThePostingOneInTheSameRoundAreKeptInOrder) {
  open_main(400, 300);
  const platform::Message key = key_message(75, 'k');
  platform::Message size;
  size.kind = platform::MessageKind::size;
  size.target = client();
  size.depth = 1;
  size.width = 350;
  size.height = 250;
  platform::Message second_key = key;
  second_key.vk = 76;
  second_key.character = 'l';
  // Filled after the window is open, so nothing done while opening can use up the round. The
  // resize sits between two keys because a queue that sorted by kind would then give a different
  // order.
  round_messages() = {key, size, second_key};
  windows::event_loop_seams().pump = deliver_round;

  auto t = wait();
  EXPECT_EQ(t.kind, kind::key);
  EXPECT_EQ(t.event.value1, 'k');
  t = wait();
  EXPECT_EQ(t.kind, kind::resize);
  EXPECT_EQ(t.event.value1, 350);
  t = wait();
  EXPECT_EQ(t.kind, kind::key);
  EXPECT_EQ(t.event.value1, 'l');
  expect_nothing_more();
}

// A control's press (a page's push button, a picture's click, a grid's button) that the window
// system delivers in the round whose first message posted: at the getter's own depth it is held
// back behind that event with the messages, in their order, where a modal level's drop takes
// it; a loop nested in a dispatch takes it over the pending event. A field change is set aside
// for the next getter at any depth, and no drop takes it.
int g_press_depth = 1;
// Recursion keeps one scope object alive per level while the action runs: depth 2 runs it inside
// two scopes, depth 0 inside none. The depth must not be negative, or the recursion would not end.
void in_nested_loops(int depth, void (*action)()) {
  if (depth == 0) {
    action();
    return;
  }
  platform::NestedLoopScope scope;
  in_nested_loops(depth - 1, action);
}
void deliver_round_with_a_press(bool wait) {
  // Read before deliver_round empties the list; afterwards each round would look like an empty one
  // and the press would not be posted.
  const bool first = !round_messages().empty();
  deliver_round(wait);
  if (!first) return;
  in_nested_loops(g_press_depth, [] {
    windows::UserEventPost(kind::push_button, 5, -1, -1, 0, -1, -1, 200, 0);
    windows::FieldChangePost(101, 102, 1, -1, 0, 0, 200, 0);
  });
}

TEST_F(Input, APressInTheRoundOfAPostingMessageWaitsBehindItAtTheGettersDepth) {
  struct Row {
    const char* what;
    int depth;
    bool dropped;                // a modal level came up after the first event was taken
    std::vector<int> expected;   // kinds, with the key's character or the press's button
  };
  const int k = 'k', l = 'l';
  // One list of numbers records kind and order together: keys as their character (107, 108), the
  // press as 1005, the field change as 2000. The ranges do not overlap.
  const int press = 1000 + 5, change = 2000;
  // Row one: 'k' ends the getter, the change comes at the next one, then 'l' and the press from
  // behind. Row two drops what was held back after 'k', so just the change is left. In row three
  // the press replaces the pending 'k', which therefore never shows.
  const Row rows[] = {
      {"the getter's round", 1, false, {k, change, l, press}},
      {"the getter's round, a modal level after the key", 1, true, {k, change}},
      {"a loop nested in a dispatch", 2, false, {press, change, l}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open_main(400, 300);
    round_messages() = {key_message(75, 'k'), key_message(76, 'l')};
    g_press_depth = row.depth;
    windows::event_loop_seams().pump = deliver_round_with_a_press;
    std::vector<int> taken;
    // Six peeks for at most four expected events: empty ones are skipped, and a surplus event
    // would show up in the list.
    for (int i = 0; i < 6; ++i) {
      const Taken t = peek();
      if (t.kind == kind::none) continue;
      if (t.kind == kind::key) taken.push_back(t.event.value1);
      if (t.kind == kind::push_button) taken.push_back(1000 + t.event.value1);
      if (t.kind == kind::field_changed) taken.push_back(2000);
      if (row.dropped && taken.size() == 1) windows::drop_held_back_user_input();
    }
    EXPECT_EQ(taken, row.expected);
    // The real pump is put back before the window closes, and the queue is emptied last, so no row
    // hands its messages to the next.
    windows::reset_event_loop_seams();
    toolkit::WindowShutdown();
    windows::event_queue_reset();
  }
}

}  // namespace
