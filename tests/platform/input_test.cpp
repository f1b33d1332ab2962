// Keys, mouse and wheel as the client area turns them into messages, and when the injected
// input of the test facility arrives.

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "platform/qt_bridge.h"
#include "support.h"

namespace {

using platform::Handle;
using platform::Message;
using platform::MessageKind;
using platform::Modifiers;
using platform_test::received;
using platform_test::WindowTest;

// Each test follows one path: open a client, hand it input, then read the recorded messages
// through received() or of_kind(). Input injected with the queued calls of platform::testing needs
// a pump() before it can be read, while a Qt event sent straight to the client's widget is handled
// before sendEvent() returns.
class Input : public WindowTest {
 protected:
  // Key messages without those of the modifier keys pressed on the way (Shift, Control, Alt).
  std::vector<Message> typed_keys() const {
    std::vector<Message> out;
    for (const auto& m : of_kind(MessageKind::key_down)) {
      // 16, 17 and 18 are Shift, Control and Alt, as the key table below has them. Leaving them
      // out keeps the indexes of the typed keys fixed: Ctrl+C counts as one entry, 67, whether or
      // not a 17 was recorded before it.
      if (m.vk < 16 || m.vk > 18) out.push_back(m);
    }
    return out;
  }
};

TEST_F(Input, QueuedKeyArrivesInsideTheNextPumpNotBefore) {
  const Handle client = open_client();
  // Keys are injected by key code, not by character: 65 is the A key, and with no modifier held it
  // must come out as the character 'a'.
  platform::testing::key_click(client, {65, {}, false});
  EXPECT_TRUE(received().empty()) << "queued input must not arrive before a pump";
  platform::pump(false);
  const auto keys = of_kind(MessageKind::key_down);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].target, client);
  EXPECT_EQ(keys[0].vk, 65);
  EXPECT_EQ(keys[0].character, 'a');
  // depth tells how many pumps the message arrived in. It is 1 here because the single pump()
  // above delivered it, and 0 in the next test, where no pump runs.
  EXPECT_EQ(keys[0].depth, 1);
  EXPECT_GT(keys[0].time_ms, 0);
}

TEST_F(Input, ImmediateKeyArrivesInsideTheCallOutsideAnyPump) {
  const Handle client = open_client();
  // Nothing is pumped in this test, so the message has to be recorded by the time this call
  // returns.
  platform::testing::key_click_now(client, {66, {}, false});
  const auto keys = of_kind(MessageKind::key_down);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].vk, 66);
  EXPECT_EQ(keys[0].depth, 0);
}

TEST_F(Input, QueuedInputIntoAWindowClosedMeanwhileIsDropped) {
  const Handle client = open_client();
  platform::testing::key_click(client, {65, {}, false});
  platform::testing::mouse_click(client, 1, 5, 5);
  // The key and the click are still queued at this point. Destroying the frame before the first
  // pump leaves them with a target that no longer exists.
  platform::destroy_frame(platform::frame_of(client));
  // The second pump catches input that would arrive one round late instead of being dropped.
  platform::pump(false);
  platform::pump(false);
  EXPECT_TRUE(received().empty());
}

// Real key events from the window system, as the client widget receives them.
struct KeyCase {
  const char* name;
  int qt_key;
  Qt::KeyboardModifiers modifiers;
  const char* text;  // what the window system says the key typed
  // 0 stands for a key that has no code. Such a key still gives a message if it typed a character,
  // as the last row of the table shows.
  int vk;
  // 0 for keys that type nothing. Delete is such a key even though the window system gives it the
  // text 0x7f.
  int character;
  bool keypad;
  // The shift state expected in the message, which can differ from the one sent: Backtab must
  // report Shift even when the event does not carry the flag.
  bool shift;
};

// Runs one press per table row through the client widget and compares the resulting message. The
// code names the key and the character what it typed, so Q gives 81 both for 'q' and for 'Q',
// while 7 on the main keys gives 55 and a keypad digit gives 96 plus its value, 101 for 5.
TEST_F(Input, KeysTranslateToVirtualKeyCodesAndCharacters) {
  const Handle client = open_client();
  QWidget* w = platform::qt_bridge::widget_of(client);
  ASSERT_NE(w, nullptr);
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
  // Control with a letter gives the letter's place in the alphabet: 3 for C, 1 for A, 26 for Z.
  // Function keys count up from 112 for F1, so F20 is 112 + 19 = 131.
  const KeyCase cases[] = {
      {"letter", Qt::Key_Q, none, "q", 81, 'q', false, false},
      {"shifted letter", Qt::Key_Q, Qt::ShiftModifier, "Q", 81, 'Q', false, true},
      {"digit", Qt::Key_7, none, "7", 55, '7', false, false},
      // Control characters come from key and modifier, whatever text the layout gives.
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "c", 67, 3, false, false},
      {"Ctrl+A, no text", Qt::Key_A, Qt::ControlModifier, "", 65, 1, false, false},
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "\x1a", 90, 26, false, false},
      {"Tab", Qt::Key_Tab, none, "\t", 9, 9, false, false},
      {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, "", 9, 9, false, true},
      {"Backtab without shift flag", Qt::Key_Backtab, none, "", 9, 9, false, true},
      {"Enter", Qt::Key_Return, none, "\r", 13, 13, false, false},
      {"Escape", Qt::Key_Escape, none, "\x1b", 27, 27, false, false},
      {"Backspace", Qt::Key_Backspace, none, "\b", 8, 8, false, false},
      {"Space", Qt::Key_Space, none, " ", 32, 32, false, false},
      {"Page Up", Qt::Key_PageUp, none, "", 33, 0, false, false},
      {"End", Qt::Key_End, none, "", 35, 0, false, false},
      {"Home", Qt::Key_Home, none, "", 36, 0, false, false},
      {"Left", Qt::Key_Left, none, "", 37, 0, false, false},
      {"Down with Control", Qt::Key_Down, Qt::ControlModifier, "", 40, 0, false, false},
      {"Insert", Qt::Key_Insert, none, "", 45, 0, false, false},
      {"Delete, text DEL", Qt::Key_Delete, none, "\x7f", 46, 0, false, false},
      {"Applications", Qt::Key_Menu, none, "", 93, 0, false, false},
      {"F1", Qt::Key_F1, none, "", 112, 0, false, false},
      {"F20", Qt::Key_F20, none, "", 131, 0, false, false},
      {"Shift itself", Qt::Key_Shift, none, "", 16, 0, false, false},
      {"Control itself", Qt::Key_Control, none, "", 17, 0, false, false},
      {"Alt itself", Qt::Key_Alt, none, "", 18, 0, false, false},
      {"Caps Lock", Qt::Key_CapsLock, none, "", 20, 0, false, false},
      {"Num Lock", Qt::Key_NumLock, none, "", 144, 0, false, false},
      {"Scroll Lock", Qt::Key_ScrollLock, none, "", 145, 0, false, false},
      {"Pause", Qt::Key_Pause, none, "", 19, 0, false, false},
      {"keypad 0", Qt::Key_0, kp, "0", 96, '0', true, false},
      {"keypad 5", Qt::Key_5, kp, "5", 101, '5', true, false},
      {"keypad 9", Qt::Key_9, kp, "9", 105, '9', true, false},
      {"keypad *", Qt::Key_Asterisk, kp, "*", 106, '*', true, false},
      {"keypad +", Qt::Key_Plus, kp, "+", 107, '+', true, false},
      {"keypad separator", Qt::Key_Comma, kp, ",", 108, ',', true, false},
      {"keypad -", Qt::Key_Minus, kp, "-", 109, '-', true, false},
      {"keypad decimal", Qt::Key_Period, kp, ".", 110, '.', true, false},
      {"keypad /", Qt::Key_Slash, kp, "/", 111, '/', true, false},
      {"keypad 5, Num Lock off", Qt::Key_Clear, kp, "", 12, 0, true, false},
      {"keypad Home, Num Lock off", Qt::Key_Home, kp, "", 36, 0, true, false},
      {"keypad Enter", Qt::Key_Enter, kp, "\r", 13, 13, true, false},
      {"plus off the keypad", Qt::Key_Plus, Qt::ShiftModifier, "+", 187, '+', false, true},
      {"letter without a key code", Qt::Key_Eacute, none, "\xc3\xa9", 0, 0xe9, false, false},
  };
  for (const KeyCase& c : cases) {
    // Without this the messages of earlier rows would stay in the list and the check for exactly
    // one message would fail from the second row on.
    received().clear();
    // The text must be read as UTF-8: the two bytes c3 a9 of the last row are one character, 0xe9.
    QKeyEvent press(QEvent::KeyPress, c.qt_key, c.modifiers, QString::fromUtf8(c.text));
    QApplication::sendEvent(w, &press);
    const auto keys = of_kind(MessageKind::key_down);
    // Stops the whole test at the first row without exactly one message, because keys[0] below
    // needs an element to read.
    ASSERT_EQ(keys.size(), 1u) << c.name;
    EXPECT_EQ(keys[0].vk, c.vk) << c.name;
    EXPECT_EQ(keys[0].character, c.character) << c.name;
    EXPECT_EQ(keys[0].keypad, c.keypad) << c.name;
    // For these three rows the code, character and keypad flag are checked, but the shift column
    // and the Control state are not.
    if (c.vk >= 16 && c.vk <= 18) continue;  // the window system flags a modifier key itself
    EXPECT_EQ(keys[0].modifiers.shift, c.shift) << c.name;
    // Control needs no column of its own, since the message must repeat the flag that was sent.
    EXPECT_EQ(keys[0].modifiers.control, c.modifiers.testFlag(Qt::ControlModifier)) << c.name;
  }
}

// A message needs a code or a character. F1 has only a code and an accented e only a character,
// and both are reported in the table test; the keys here have neither, as their text is empty too.
TEST_F(Input, KeysWithNeitherCodeNorCharacterPostNothing) {
  const Handle client = open_client();
  QWidget* w = platform::qt_bridge::widget_of(client);
  for (int key : {int(Qt::Key_VolumeUp), int(Qt::Key_LaunchMail), int(Qt::Key_Dead_Acute)}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
    QApplication::sendEvent(w, &press);
  }
  EXPECT_TRUE(received().empty());
}

// Tab through the whole delivery path (shortcut override, focus chain) of a real key press.
TEST_F(Input, TabAndShiftTabReachTheClientInsteadOfMovingTheFocus) {
  const Handle client = open_client();
  platform::testing::key_click(client, {9, {}, false});
  // The modifiers are given in the order Control, Shift, and then a third flag, so this is
  // Shift+Tab.
  platform::testing::key_click(client, {9, {false, true, false}, false});
  platform::pump(false);
  // typed_keys() rather than of_kind(), because the Shift pressed for the second Tab may be
  // recorded as a key of its own and would move the indexes.
  const auto keys = typed_keys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].vk, 9);
  EXPECT_FALSE(keys[0].modifiers.shift);
  EXPECT_EQ(keys[1].vk, 9);
  EXPECT_TRUE(keys[1].modifiers.shift);
  // Shift+Tab keeps the character 9 of a plain Tab, so the shift flag is what tells the two apart.
  EXPECT_EQ(keys[1].character, 9);
}

TEST_F(Input, InjectedKeypadAndControlKeysKeepTheirFlags) {
  const Handle client = open_client();
  // 99 is 96 + 3 and must produce the character '3' with the keypad flag set.
  platform::testing::key_click(client, {99, {}, false});              // keypad 3
  platform::testing::key_click(client, {67, {true, false, false}, false});  // Ctrl+C
  platform::testing::type_text(client, "x7");
  platform::pump(false);
  const auto keys = typed_keys();
  // One keypad key, one Ctrl+C and two typed characters; the Control key itself is filtered out.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].vk, 99);
  EXPECT_TRUE(keys[0].keypad);
  EXPECT_EQ(keys[0].character, '3');
  EXPECT_EQ(keys[1].vk, 67);
  EXPECT_EQ(keys[1].character, 3);
  EXPECT_EQ(keys[2].character, 'x');
  EXPECT_EQ(keys[3].character, '7');
  // The same digits exist on and off the keypad. Typed text must use the main keys, so its '7'
  // carries no keypad flag.
  EXPECT_FALSE(keys[3].keypad);
}

TEST_F(Input, ClickGivesDownAndUpWithButtonPositionAndHeldState) {
  const Handle client = open_client();
  // Button 3 is the right one, which the right_held checks below rely on, and the last argument
  // holds Shift down during the click.
  platform::testing::mouse_click(client, 3, 40, 30, {false, true, false});
  platform::pump(false);
  ASSERT_EQ(received().size(), 2u);
  // Both names refer to elements of the recorded list, so it must not be cleared or added to while
  // they are in use.
  const Message& down = received()[0];
  const Message& up = received()[1];
  EXPECT_EQ(down.kind, MessageKind::mouse_down);
  EXPECT_EQ(up.kind, MessageKind::mouse_up);
  for (const Message* m : {&down, &up}) {
    EXPECT_EQ(m->button, 3);
    EXPECT_EQ(m->x, 40);
    EXPECT_EQ(m->y, 30);
    EXPECT_TRUE(m->modifiers.shift);
    // The expected screen position is computed because it depends on where the window was placed.
    const platform::Point screen = platform::client_to_screen(client, {40, 30});
    EXPECT_EQ(m->screen_x, screen.x);
    EXPECT_EQ(m->screen_y, screen.y);
  }
  // The held state is the one after the event: the press already counts its own button as held,
  // and the release no longer does.
  EXPECT_TRUE(down.right_held);
  EXPECT_FALSE(up.right_held);
  EXPECT_FALSE(down.left_held);
}

TEST_F(Input, DoubleClickComesAsDownUpDoubleUp) {
  const Handle client = open_client();
  platform::testing::mouse_double_click(client, 1, 10, 12);
  platform::pump(false);
  std::vector<MessageKind> kinds;
  for (const auto& m : received()) kinds.push_back(m.kind);
  // Qt reports the second press as a double click instead of another press, so there is one
  // mouse_down, but two releases. The sequence is compared before its length is asserted so that a
  // failure shows all of it.
  EXPECT_EQ(kinds, (std::vector<MessageKind>{MessageKind::mouse_down, MessageKind::mouse_up,
                                             MessageKind::double_click, MessageKind::mouse_up}));
  ASSERT_EQ(received().size(), 4u);
  EXPECT_EQ(received()[2].button, 1);
  EXPECT_TRUE(received()[2].left_held);
}

TEST_F(Input, MoveReportsPositionWithoutAButton) {
  const Handle client = open_client();
  platform::testing::mouse_move(client, 77, 66);
  platform::pump(false);
  const auto moves = of_kind(MessageKind::mouse_move);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, 77);
  EXPECT_EQ(moves[0].y, 66);
  // Button 0 means that no button belongs to the message.
  EXPECT_EQ(moves[0].button, 0);
}

TEST_F(Input, WheelGivesOneMessagePerNotchForwardOrBackward) {
  const Handle client = open_client();
  platform::testing::wheel(client, 20, 25, 1);
  // Two notches back must come as two messages of -1, not one of -2. With the forward notch before
  // them that makes three, in the order they were queued.
  platform::testing::wheel(client, 20, 25, -2);
  platform::pump(false);
  const auto wheels = of_kind(MessageKind::wheel);
  ASSERT_EQ(wheels.size(), 3u);
  EXPECT_EQ(wheels[0].wheel, 1);
  EXPECT_EQ(wheels[1].wheel, -1);
  EXPECT_EQ(wheels[2].wheel, -1);
  EXPECT_EQ(wheels[0].x, 20);
  EXPECT_EQ(wheels[0].y, 25);
  const platform::Point screen = platform::client_to_screen(client, {20, 25});
  EXPECT_EQ(wheels[0].screen_x, screen.x);
}

TEST_F(Input, FineWheelStepsAddUpToWholeNotches) {
  const Handle client = open_client();
  QWidget* w = platform::qt_bridge::widget_of(client);
  // Sends a turn of the given angle straight to the widget. Qt counts 120 units to a notch, so
  // smaller values are the fine steps of a high-resolution wheel.
  const auto turn = [&](int delta) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  };
  turn(40);
  turn(40);
  // 40 + 40 = 80 is still short of 120, so nothing is reported until the third step completes the
  // notch.
  EXPECT_TRUE(of_kind(MessageKind::wheel).empty());
  turn(40);
  ASSERT_EQ(of_kind(MessageKind::wheel).size(), 1u);
  turn(-60);  // turning back forgets the forward rest
  turn(-60);
  const auto wheels = of_kind(MessageKind::wheel);
  // -60 twice makes -120, one notch back, in addition to the forward one already recorded.
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[1].wheel, -1);
}

TEST_F(Input, RightClickOnAStatusBarPartNamesThePart) {
  platform::FrameOptions o;
  o.client_width = 400;
  o.client_height = 100;
  o.status_bar = true;
  const Handle frame = open(o);
  const Handle bar = platform::frame_status_bar(frame);
  ASSERT_NE(bar, Handle::none);
  // The values are the right edges of the parts, and parts are counted from 1. Part 2 therefore
  // runs from 100 to 250, which gives the x of 100 and width of 150 checked below.
  const int edges[] = {100, 250, -1};
  platform::set_status_bar_parts(bar, edges, 3);
  drain();
  const platform::Rect part2 = platform::status_bar_part_rect(bar, 2);
  EXPECT_EQ(part2.x, 100);
  EXPECT_EQ(part2.width, 150);
  platform::testing::mouse_click(bar, 3, part2.x + 10, part2.y + 3);
  platform::testing::mouse_click(bar, 1, part2.x + 10, part2.y + 3);  // left: nothing
  platform::pump(false);
  // Two clicks give a single message: the left one is ignored, and the right one does not report
  // press and release separately.
  ASSERT_EQ(received().size(), 1u);
  const Message& m = received()[0];
  EXPECT_EQ(m.kind, MessageKind::status_bar_right_click);
  // The message goes to the frame that owns the bar, not to the bar that was clicked.
  EXPECT_EQ(m.target, frame);
  EXPECT_EQ(m.part, 2);
  // The client's left edge serves as the bar's, which holds because this frame has no toolbar on
  // the left to push the client inwards.
  const platform::Point screen = platform::client_to_screen(platform::frame_client(frame), {0, 0});
  EXPECT_EQ(m.screen_x, screen.x + part2.x + 10);
}

TEST_F(Input, RightClickOutsideEveryPartIsIgnored) {
  platform::FrameOptions o;
  o.client_width = 400;
  o.status_bar = true;
  const Handle bar = platform::frame_status_bar(open(o));
  // The last part ends at 120, so the click at 300 lies past it, though still within the 400 wide
  // frame.
  const int edges[] = {50, 120};
  platform::set_status_bar_parts(bar, edges, 2);
  platform::testing::mouse_click(bar, 3, 300, 4);
  platform::pump(false);
  EXPECT_TRUE(received().empty());
}

}  // namespace
