// The event translator, the set-aside slots and the getters' cores, driven without a window
// system.

#include <gtest/gtest.h>

#include <cmath>

#include "fake_windows.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/window_units.h"

namespace {

using windows::EventFromMessage;
using windows::EventMessage;
using windows::ToolkitEvent;
namespace kind = windows::kind;

// Drives the queue against fake windows, with window 0 at 1000 by 500 pixels as the drawing
// target. EventFromMessage translates a message and posts it as the pending event, EventSetAside
// keeps one in a window's slot, and EventWait and EventPeek hand them out with the coordinates
// filled in. Tests look at the pending event directly or go through the getters.
class EventTable : public testing::Test {
 protected:
  void SetUp() override {
    // An invisible resize tells the drawing layer, which re-applies the area on the target.
    graphics::GraphicsInstall();
    fake::reset();
    fake::open_window(0, 1000, 500);
    fake::make_current_target(0);
  }
  void TearDown() override { fake::teardown(); }

  // A message for window n with its other fields at their defaults. The odd time lets a test
  // recognise it in the finished event.
  static EventMessage in_window(int n) {
    EventMessage m;
    m.window = n;
    m.time = 1234;
    return m;
  }
  // What the client procedure does with a paint or size message that did not come through
  // the getter's own dispatch.
  static void paint_outside_loop(int n, int width, int height) {
    EventMessage m = in_window(n);
    m.x = 0;
    m.y = 0;
    m.width = width;
    m.height = height;
    EventFromMessage(7, 0, m);
    windows::EventSetAside(n, kind::repaint, width, height, m.time, true, false);
  }
  // The same two steps for a size message, code 8, leaving a resize in the slot.
  static void size_outside_loop(int n, int width, int height) {
    EventMessage m = in_window(n);
    m.width = width;
    m.height = height;
    EventFromMessage(8, 0, m);
    windows::EventSetAside(n, kind::resize, width, height, m.time, true, false);
  }
  // Returns a copy, so it keeps its values when a later message replaces the pending event.
  static windows::EventSlot pending() { return windows::event_queue().pending.event; }
};

// One key message and what it must become. extra tells where the key came from: 0 for a typed
// character, 2 for the keypad, 1 or 3 for other keys. word is then a character or a virtual-key
// code. value1 is the code with modifiers worked in, value4 the code without them.
struct KeyCase {
  const char* what;
  int extra;
  int word;
  bool control;
  bool shift;
  int value1;
  int value4;
};

TEST_F(EventTable, KeysTranslateByTheKeyTableWithTheirModifiers) {
  // Function keys start at 301: F5 (116) gives 305, with Shift 20 more, 325, and with Control 40
  // more, 345. Arrows add 4 for Shift and 8 for Control, so Left goes from 261 to 265 or 269. With
  // both held, Control decides. Page Up and Home take no modifier into their code. For a typed
  // Control character value4 is the letter: 3 goes with 67, 'C'.
  const KeyCase cases[] = {
      {"Shift+Tab", 1, 9, false, true, 274, 9},
      {"Tab", 3, 9, false, false, 9, 9},
      {"Control+Shift+Tab: Control wins", 3, 9, true, true, 9, 9},
      {"Control+F5", 3, 116, true, false, 345, 305},
      {"Shift+F5", 3, 116, false, true, 325, 305},
      {"F20", 3, 131, false, false, 320, 320},
      {"Shift+Left", 3, 37, false, true, 265, 261},
      {"Control+Shift+Left", 3, 37, true, true, 269, 261},
      {"Up", 3, 38, false, false, 258, 258},
      {"Control+Right", 3, 39, true, false, 268, 260},
      {"Down", 3, 40, false, false, 259, 259},
      {"Clear", 3, 12, false, false, 285, 285},
      {"Page Up", 3, 33, false, true, 262, 262},
      {"Page Down", 3, 34, false, false, 263, 263},
      {"End", 3, 35, false, false, 271, 271},
      {"Select", 3, 41, false, false, 271, 271},
      {"Home", 3, 36, true, false, 270, 270},
      {"Print", 3, 42, false, false, 300, 300},
      {"Print Screen", 3, 44, false, false, 300, 300},
      {"Insert", 3, 45, false, false, 272, 272},
      {"Delete", 3, 46, false, false, 273, 273},
      {"Applications", 3, 93, false, false, 275, 275},
      {"keypad Multiply", 2, 106, false, false, 294, 294},
      {"keypad Add", 2, 107, false, false, 292, 292},
      {"keypad Separator", 2, 108, false, false, 292, 292},
      {"keypad Subtract", 2, 109, false, false, 290, 290},
      {"keypad Decimal", 2, 110, false, false, 291, 291},
      {"keypad Divide", 2, 111, false, false, 293, 293},
      {"keypad 5 without modifiers even with Shift held", 2, 101, false, true, 285, 285},
      {"Escape: its own code", 3, 27, false, false, 27, 27},
      {"Control+C typed", 0, 3, true, false, 3, 67},
      {"Control+Z typed", 0, 26, true, false, 26, 90},
      {"character 3 without Control", 0, 3, false, false, 3, 3},
      {"a", 0, 97, false, false, 97, 97},
      {"Enter", 0, 13, false, false, 13, 13},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for every case, or an event left by the case before could hide a key that posts
    // nothing.
    windows::event_queue().pending = windows::PendingEvent{};
    EventMessage m = in_window(0);
    m.word = c.word;
    m.control = c.control;
    m.shift = c.shift;
    m.x = 10;
    m.y = 20;
    EventFromMessage(1, c.extra, m);
    ASSERT_TRUE(windows::event_queue().pending.posted);
    const windows::EventSlot e = pending();
    EXPECT_EQ(e.kind, kind::key);
    EXPECT_EQ(e.value1, c.value1);
    EXPECT_EQ(e.value4, c.value4);
    // Modifiers are a sum: Control 1, Shift 2, both 3. Keys whose code ignores the modifiers still
    // report them here.
    EXPECT_EQ(e.value2, (c.control ? 1 : 0) + (c.shift ? 2 : 0));
    EXPECT_EQ(e.value3, 0);
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.y, 20);
    EXPECT_EQ(e.window, 0);
  }
}

TEST_F(EventTable, KeypadDigitsGiveTheirCodesNotCharacters) {
  for (int vk = 96; vk <= 105; ++vk) {
    windows::event_queue().pending = windows::PendingEvent{};
    EventMessage m = in_window(0);
    m.word = vk;
    EventFromMessage(1, 2, m);
    // 96 to 105 become 280 to 289. Keypad 5 (101) thus gives 285, the code the Clear key has too.
    EXPECT_EQ(pending().value1, 280 + (vk - 96)) << vk;
  }
}

TEST_F(EventTable, ModifierKeysPostNothing) {
  // Virtual-key codes of Shift, Control, Alt, Pause, Caps Lock, Num Lock and Scroll Lock. No reset
  // is needed between them, since a single post would stay visible.
  for (const int vk : {16, 17, 18, 19, 20, 144, 145}) {
    EventMessage m = in_window(0);
    m.word = vk;
    EventFromMessage(1, 3, m);
    EXPECT_FALSE(windows::event_queue().pending.posted) << vk;
  }
}

TEST_F(EventTable, EnableFlagsStartAtTheirDefaultsAndIgnoreUnknownKinds) {
  const int enabled[] = {1, 2, 3, 4, 7, 8, 9, 13, 14, 19};
  // Runs past both ends of the list, so unknown kinds must read as disabled.
  for (int k = 0; k <= 22; ++k) {
    // Neither 0 nor 1, so a call that leaves the output untouched is noticed.
    int flag = -5;
    windows::EventIsEnabled(k, flag);
    const bool expected = std::find(std::begin(enabled), std::end(enabled), k) != std::end(enabled);
    EXPECT_EQ(flag, expected ? 1 : 0) << k;
  }
  // The whole table is compared, because a write with a kind out of range, above all a negative
  // one, could land on some other entry.
  const auto before = windows::event_queue().EventEnableTable;
  windows::EventEnable(21, 1);
  windows::EventEnable(0, 1);
  windows::EventEnable(-3, 1);
  EXPECT_EQ(windows::event_queue().EventEnableTable, before);
  int flag = -5;
  windows::EventIsEnabled(21, flag);
  EXPECT_EQ(flag, 0);
}

TEST_F(EventTable, DisabledKindsPostNothing) {
  EventMessage m = in_window(0);
  EventFromMessage(5, 1, m);  // mouse up, off by default
  EXPECT_FALSE(windows::event_queue().pending.posted);
  windows::EventEnable(kind::mouse_up, 1);
  // The very same message now posts: the flag is looked up when a message is translated.
  EventFromMessage(5, 1, m);
  EXPECT_EQ(pending().kind, kind::mouse_up);
  EXPECT_EQ(pending().value1, 1);
}

TEST_F(EventTable, UnknownMessageCodesPostNothing) {
  for (const int code : {0, 18, 20, 100, 101, 109, 200, 209, 303, 999, -1}) {
    // A code the translator has no case for, negative ones included, is dropped without touching
    // the pending event.
    EventFromMessage(code, 1, in_window(0));
    EXPECT_FALSE(windows::event_queue().pending.posted) << code;
  }
}

TEST_F(EventTable, ResizeThenPaintOfOneWindowGivesOneResize) {
  size_outside_loop(0, 800, 400);
  paint_outside_loop(0, 800, 400);
  // The fake does not follow the messages by itself, so its window is given the announced size by
  // hand.
  fake::windows_state().width[0] = 800;
  fake::windows_state().height[0] = 400;

  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  EXPECT_EQ(k, kind::resize);
  EXPECT_EQ(e.window, 0);
  EXPECT_EQ(e.value1, 800);
  EXPECT_EQ(e.value2, 400);
  EXPECT_EQ(e.pixelWidth, 800);
  EXPECT_EQ(e.pixelHeight, 400);

  // The paint after the resize must not come out as a second event; a resize already calls for
  // drawing the whole window.
  windows::EventPeek(k, e);
  EXPECT_EQ(k, kind::none);
}

TEST_F(EventTable, TwoWindowsInvalidatedBetweenWaitsGiveOneFullRepaintEachInWindowOrder) {
  fake::open_window(1, 300, 200);
  // Window 1 is painted first but delivered second: the slots are emptied by window number, not by
  // arrival.
  paint_outside_loop(1, 300, 200);
  EventMessage partial = in_window(0);
  // Only 30 by 40 pixels at (10, 20) are invalid, yet the event delivered from the slot covers the
  // whole 1000 by 500 client.
  partial.x = 10;
  partial.y = 20;
  partial.width = 30;
  partial.height = 40;
  EventFromMessage(7, 0, partial);
  windows::EventSetAside(0, kind::repaint, 30, 40, partial.time, true, false);

  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  ASSERT_EQ(k, kind::repaint);
  EXPECT_EQ(e.window, 0);
  EXPECT_EQ(e.pixelX, 0);
  EXPECT_EQ(e.pixelY, 0);
  EXPECT_EQ(e.pixelWidth, 1000);
  EXPECT_EQ(e.pixelHeight, 500);
  // In window units: the near corner and the span to the far corner.
  EXPECT_EQ(e.x, 4);
  EXPECT_EQ(e.y, 9);
  // The far corner is pixel (999, 499): 999.5 * 9999 / 1000 = 9994 and 499.5 * 9999 / 500 = 9989,
  // cut to whole units. The near one gives 4 and 9 in the same way, so the spans are 9990 and
  // 9980.
  EXPECT_EQ(e.value1, 9994 - 4);
  EXPECT_EQ(e.value2, 9989 - 9);
  windows::EventWait(k, e);
  ASSERT_EQ(k, kind::repaint);
  EXPECT_EQ(e.window, 1);
  EXPECT_EQ(e.pixelWidth, 300);
  EXPECT_EQ(e.pixelHeight, 200);
  windows::EventPeek(k, e);
  EXPECT_EQ(k, kind::none);
}

TEST_F(EventTable, SlotOfAClosedWindowIsSkippedAndStays) {
  fake::open_window(1, 300, 200);
  paint_outside_loop(1, 300, 200);
  // Closed after its slot was filled, so the getter itself has to check that the window still
  // exists.
  fake::windows_state().open[1] = false;
  int k = 0;
  ToolkitEvent e;
  windows::EventPeek(k, e);
  EXPECT_EQ(k, kind::none);
  // Skipping leaves the slot filled instead of emptying it.
  EXPECT_EQ(windows::event_queue().slots[1].kind, kind::repaint);
}

TEST_F(EventTable, FieldChangeFindingAnEventGoesToItsSlotDuringAWaitAndIsLostOutsideOne) {
  // Switched on first, as a kind whose flag is off posts nothing.
  windows::EventEnable(kind::field_changed, 1);
  windows::DialogEventSource dialog;
  dialog.dialogId = 130;
  dialog.eventField = 1031;
  dialog.previousField = 1030;
  dialog.lastChangeDetail = 77;

  // During a wait: a key is posted first, then the field change comes along.
  fake::windows_state().steps.push_back([&] {
    EventMessage key = in_window(0);
    key.word = 'q';
    EventFromMessage(1, 0, key);
    EventMessage change = in_window(0);
    change.dialog = &dialog;
    change.word = 5;
    change.long_value = 42;
    EventFromMessage(10, 3, change);
  });
  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  // The key was posted first and keeps its place; the change has to wait in its slot for the next
  // call.
  EXPECT_EQ(k, kind::key);
  EXPECT_EQ(e.value1, 'q');
  // The dialog takes the new detail as soon as the message is translated, before the change event
  // is handed out.
  EXPECT_EQ(dialog.lastChangeDetail, 42);

  windows::EventWait(k, e);
  ASSERT_EQ(k, kind::field_changed);
  // A dialog event carries the dialog's number as its window. The two values after it are the
  // field before and the field now, followed by the message's extra and word.
  EXPECT_EQ(e.window, 130);
  EXPECT_EQ(e.value1, 1030);
  EXPECT_EQ(e.value2, 1031);
  EXPECT_EQ(e.value3, 3);
  EXPECT_EQ(e.value4, 5);
  EXPECT_EQ(e.x, 77);  // the detail of the change before: the first change of this wait
  EXPECT_EQ(e.y, 42);

  // Outside a wait, with the last event still marked posted, the change is dropped.
  EventMessage change = in_window(0);
  change.dialog = &dialog;
  change.long_value = 9;
  EventFromMessage(10, 1, change);
  // Kind 0 marks an empty slot.
  EXPECT_EQ(windows::event_queue().slots[windows::kFieldChangeSlot].kind, 0);
  // The event is lost but the detail is still recorded, so the next change compares against 9 and
  // not 42.
  EXPECT_EQ(dialog.lastChangeDetail, 9);
  windows::EventPeek(k, e);
  EXPECT_EQ(k, kind::none);
}

TEST_F(EventTable, FieldChangeWithNothingPostedIsPosted) {
  windows::EventEnable(kind::field_changed, 1);
  windows::DialogEventSource dialog;
  dialog.dialogId = 7;
  // With no key ahead of it, the change becomes the pending event itself and needs no slot.
  fake::windows_state().steps.push_back([&] {
    EventMessage change = in_window(0);
    change.dialog = &dialog;
    change.long_value = 3;
    EventFromMessage(10, 2, change);
  });
  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  EXPECT_EQ(k, kind::field_changed);
  EXPECT_EQ(e.window, 7);
  // The mark for the first change of a wait is used up by this one.
  EXPECT_FALSE(windows::event_queue().first_field_change);
}

TEST_F(EventTable, RepaintDuringAWaitMovesAFieldRepaintAndAFrameClickAside) {
  windows::DialogEventSource dialog;
  dialog.dialogId = 130;
  dialog.pictureField = 1031;
  windows::EventEnable(kind::frame_click, 1);
  fake::windows_state().steps.push_back([&] {
    // The field's repaint is posted first, then the window's repaint takes its place. Both must
    // survive, the window's coming out first.
    EventMessage field = in_window(0);
    field.dialog = &dialog;
    EventFromMessage(107, 0, field);
    EventMessage paint = in_window(0);
    paint.x = 0;
    paint.y = 0;
    paint.width = 10;
    paint.height = 10;
    EventFromMessage(7, 0, paint);
  });
  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  EXPECT_EQ(k, kind::repaint);
  // value3 tells the two repaints apart: 0 for a window, 1 for a picture field of a dialog, whose
  // number is then in value4.
  EXPECT_EQ(e.value3, 0);
  windows::EventWait(k, e);
  EXPECT_EQ(k, kind::repaint);
  EXPECT_EQ(e.value3, 1);
  EXPECT_EQ(e.value4, 1031);
  EXPECT_EQ(e.window, 130);

  fake::windows_state().steps.push_back([&] {
    // The same displacement with a frame click in front; its value1 must come through the slot
    // unchanged.
    EventFromMessage(12, 3, in_window(0));
    EventMessage paint = in_window(0);
    paint.width = 10;
    paint.height = 10;
    EventFromMessage(7, 0, paint);
  });
  windows::EventWait(k, e);
  EXPECT_EQ(k, kind::repaint);
  windows::EventWait(k, e);
  EXPECT_EQ(k, kind::frame_click);
  EXPECT_EQ(e.value1, 3);
}

TEST_F(EventTable, AResizeWinsOverALaterRepaintInsideTheLoop) {
  // Here the first event stays: unlike a field repaint or a frame click, a pending resize is not
  // moved aside by a paint.
  fake::windows_state().steps.push_back([&] {
    EventMessage size = in_window(0);
    size.width = 640;
    size.height = 480;
    EventFromMessage(8, 0, size);
    EventMessage paint = in_window(0);
    paint.width = 640;
    paint.height = 480;
    EventFromMessage(7, 0, paint);
  });
  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  EXPECT_EQ(k, kind::resize);
  // The current window takes the new size.
  EXPECT_EQ(windows::current_window().width, 640);
  EXPECT_EQ(windows::current_window().height, 480);
}

TEST_F(EventTable, MinimisingPostsNothingAndAnInvisibleResizeOnlyTellsTheDrawingState) {
  // The message is used twice with only its flags changed, so the difference in outcome comes from
  // them alone.
  EventMessage size = in_window(0);
  size.width = 200;
  size.height = 100;
  size.minimised = true;
  EventFromMessage(8, 0, size);
  EXPECT_FALSE(windows::event_queue().pending.posted);

  size.minimised = false;
  size.visible = false;
  EventFromMessage(8, 0, size);
  EXPECT_FALSE(windows::event_queue().pending.posted);
  // Nothing is posted, but window and drawing target must know the new size, or later drawing
  // would use the old one.
  EXPECT_EQ(windows::current_window().width, 200);
  EXPECT_EQ(graphics::state().targetHeight, 100);
}

TEST_F(EventTable, SetAsideDescribesTheWindowItselfAndRespectsTheEnableFlag) {
  fake::open_window(1, 300, 200);
  // A resize of window 0 is pending; window 1's paint gives way but keeps its own repaint.
  size_outside_loop(0, 1000, 500);
  paint_outside_loop(1, 300, 200);
  EXPECT_EQ(windows::event_queue().slots[1].kind, kind::repaint);
  EXPECT_EQ(windows::event_queue().slots[1].window, 1);

  // The slot still holds window 1's repaint from above; without clearing it the check below could
  // not show that a disabled kind is refused.
  windows::event_slots_clear();
  windows::EventEnable(kind::repaint, 0);
  paint_outside_loop(1, 300, 200);
  EXPECT_EQ(windows::event_queue().slots[1].kind, 0);
}

TEST_F(EventTable, EventPeekWithNothingThereGivesTheEmptyRecord) {
  int k = 0;
  ToolkitEvent e;
  // Filled with other values first, so that the -1 and 0 below prove the getter overwrote them.
  e.window = 99;
  e.userX = 5.0f;
  windows::EventPeek(k, e);
  EXPECT_EQ(k, -1);
  for (const int v : {e.window, e.value1, e.value2, e.value3, e.value4, e.x, e.y, e.pixelX,
                      e.pixelY, e.pixelYFromBottom, e.pixelWidth, e.pixelHeight}) {
    EXPECT_EQ(v, -1);
  }
  for (const float v : {e.userExtentX, e.userExtentY, e.userX, e.userY}) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(e.time, 0);
  // A peek looks for messages once and returns; it does not go on pumping until something arrives.
  EXPECT_EQ(fake::windows_state().pump_calls, 1);
}

TEST_F(EventTable, CompletionGivesWindowUnitsUserUnitsAndPixelsFromTheBottom) {
  windows::EventEnable(kind::mouse_up, 1);
  fake::windows_state().steps.push_back([&] {
    EventMessage m = in_window(0);
    m.x = 999;
    m.y = 0;
    m.left_held = true;
    m.shift = true;
    EventFromMessage(4, 1, m);
  });
  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  ASSERT_EQ(k, kind::mouse_down);
  EXPECT_EQ(e.value1, 1);
  // Shift adds 2 and the held left button 4 to the same sum that holds Control as 1.
  EXPECT_EQ(e.value2, 2 + 4);
  EXPECT_EQ(e.value3, 0);
  EXPECT_EQ(e.value4, -1);
  EXPECT_EQ(e.pixelX, 999);
  EXPECT_EQ(e.pixelY, 0);
  // 999.5 * 9999 / 1000 = 9994.0, measured at the pixel centre and cut to a whole number.
  EXPECT_EQ(e.x, 9994);
  EXPECT_EQ(e.y, 9);  // (0 + 0.5) * 9999 / 500
  // Height less y less 1: 500 - 0 - 1 = 499, so the bottom row counts as 0.
  EXPECT_EQ(e.pixelYFromBottom, 499);
  // User units (0, 0)-(1, 1) over the whole client: the pixel centre, y from the bottom.
  EXPECT_NEAR(e.userX, 999.5 / 999.99, 1e-5);
  EXPECT_NEAR(e.userY, 499.5 / 499.99, 1e-5);
  EXPECT_EQ(e.time, 1234);
}

TEST_F(EventTable, CompletionOfAnEventInAnotherWindowKeepsTheDrawingTarget) {
  fake::open_window(2, 100, 50);
  fake::windows_state().steps.push_back([&] {
    EventMessage m = in_window(2);
    m.x = 99;
    m.y = 49;
    EventFromMessage(4, 3, m);
  });
  int k = 0;
  ToolkitEvent e;
  windows::EventWait(k, e);
  EXPECT_EQ(e.window, 2);
  EXPECT_EQ(e.x, 9949);  // (99.5) * 9999 / 100
  EXPECT_EQ(e.y, 9899);  // (49.5) * 9999 / 50
  // User units follow the event's own window, 100 by 50. For y the centre of row 49 lies 50 - 49.5
  // = 0.5 pixels above the bottom edge.
  EXPECT_NEAR(e.userX, 99.5 / 99.99, 1e-5);
  EXPECT_NEAR(e.userY, 0.5 / 49.99, 1e-5);
  // Counted from the bottom of the drawing target in force, which is still window 0.
  EXPECT_EQ(e.pixelYFromBottom, 500 - 49 - 1);
  // Working out coordinates for window 2 must leave window 0 as the target, or the program's next
  // drawing would go to the wrong window.
  EXPECT_EQ(graphics::state().targetWidth, 1000);
}

TEST_F(EventTable, WheelAndContextMenuCodes) {
  EventMessage m = in_window(0);
  m.x = 5;
  m.y = 6;
  EventFromMessage(4, 5, m);
  // The extra code goes straight into value1, as button numbers do for the same message code.
  EXPECT_EQ(pending().value1, 5);
  windows::EventEnable(kind::context_menu, 1);
  EventMessage bar = in_window(0);
  bar.word = 0;
  bar.x = 700;
  bar.y = 800;
  // The pending wheel event is not cleared first: this one replaces it.
  EventFromMessage(302, 2, bar);
  const windows::EventSlot e = pending();
  EXPECT_EQ(e.kind, kind::context_menu);
  // A word of 0 comes out as -1, while the extra code moves to value4 instead of value1.
  EXPECT_EQ(e.value1, -1);
  EXPECT_EQ(e.value3, 102);
  EXPECT_EQ(e.value4, 2);
  EXPECT_EQ(e.window, 0);
  EXPECT_EQ(e.x, 700);
  EXPECT_EQ(e.y, 800);

  windows::DialogEventSource dialog;
  dialog.dialogId = 224;
  EventMessage field = in_window(0);
  field.dialog = &dialog;
  field.control_id = 1040;
  field.control = true;
  EventFromMessage(312, 9, field);
  EXPECT_EQ(pending().value1, 9);
  // Control still counts 1 here, with 64 added for this kind of message.
  EXPECT_EQ(pending().value2, 1 + 64);
  EXPECT_EQ(pending().value3, 12);
  EXPECT_EQ(pending().value4, 1040);
  // The dialog's number takes precedence over the window the message came in on, which was 0.
  EXPECT_EQ(pending().window, 224);
}

TEST_F(EventTable, PushedBackMessageComesFirst) {
  // A reference, so the settings below reach the real queue and the later check sees what the
  // getter did to it.
  auto& q = windows::event_queue();
  q.pending_message.present = true;
  q.pending_message.kind = kind::timer;
  q.pending_message.record.value1 = 55;
  int k = 0;
  ToolkitEvent e;
  windows::EventPeek(k, e);
  EXPECT_EQ(k, kind::timer);
  EXPECT_EQ(e.value1, 55);
  // Handing the message out uses it up, so it cannot be delivered twice.
  EXPECT_FALSE(q.pending_message.present);
  // It is returned before any pumping, so newer messages cannot overtake it.
  EXPECT_EQ(fake::windows_state().pump_calls, 0);
}

}  // namespace
