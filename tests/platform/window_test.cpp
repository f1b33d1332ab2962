// Frames, backing images, status bars, timers, handles and the rest of the window-system
// interface, on the offscreen platform.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qt_bridge.h"
#include "support.h"

namespace {

using platform::Handle;
using platform::HandleKind;
using platform::Message;
using platform::MessageKind;
using platform_test::received;
using platform_test::WindowTest;

// Exercises the platform's window interface through handles: frames, clients, status bars, timers,
// screens, sounds, fonts and the environment settings read at start-up. A test opens windows with
// the fixture's helpers, acts on them, lets the pump run and then checks both the recorded
// messages and what the query functions answer. A hook on the message sink lets some tests look or
// act while a message is being delivered. Messages pile up until a test clears them, so the counts
// depend on when that is done. Tests that change process-wide settings, such as the screen table,
// the sound player or environment variables, put them back before they end.
constexpr int kRed = 255;
// Colours are packed as red + 256 * green + 65536 * blue, so this is 239 in all three channels and
// kRed is pure red. The PNG test below checks the same values as QColor.
constexpr int kGrey = 239 + 256 * 239 + 65536 * 239;

class Window : public WindowTest {};

TEST_F(Window, OpeningGivesLiveHandlesAndAnImageInTheBackground) {
  platform::FrameOptions o;
  o.title = "Fundara";
  o.client_width = 320;
  o.client_height = 240;
  o.background = kGrey;
  o.status_bar = true;
  const Handle frame = open(o);
  const Handle client = platform::frame_client(frame);
  const Handle bar = platform::frame_status_bar(frame);
  EXPECT_EQ(platform::handle_kind(frame), HandleKind::frame);
  EXPECT_EQ(platform::handle_kind(client), HandleKind::client);
  EXPECT_EQ(platform::handle_kind(bar), HandleKind::status_bar);
  EXPECT_EQ(platform::frame_of(client), frame);
  EXPECT_EQ(platform::frame_of(bar), frame);
  EXPECT_EQ(platform::title(frame), "Fundara");
  EXPECT_EQ(platform::client_size(client).x, 320);
  EXPECT_EQ(platform::client_size(client).y, 240);
  // The client height asked for is kept whole: the status bar's height comes on top of the 240
  // rows and is not taken out of them.
  EXPECT_EQ(platform::frame_inner_size(frame).y, 240 + platform::status_bar_height(bar));
  EXPECT_EQ(platform::pixel(client, 0, 0), kGrey);
  EXPECT_EQ(platform::pixel(client, 319, 239), kGrey);
  // Columns run from 0 to 319, so 320 is the first one outside, and reading outside the image
  // answers -1.
  EXPECT_EQ(platform::pixel(client, 320, 0), -1);
  // The states these tests use are 0 for minimised, 1 for normal, 2 for maximised and 3 for
  // hidden, which is also the answer for a dead handle.
  EXPECT_EQ(platform::frame_state(frame), 1);
  EXPECT_TRUE(platform::is_visible(frame));
  EXPECT_NE(platform::surface(client), nullptr);
}

TEST_F(Window, WithoutABackgroundTheImageTakesTheSystemWindowColour) {
  // A background of -1 stands for no colour of its own; both the image and background() must then
  // give the system's window colour.
  const Handle client = open_client(50, 50, -1);
  EXPECT_EQ(platform::pixel(client, 10, 10), platform::system_colour(platform::SystemColour::window));
  EXPECT_EQ(platform::background(client), platform::system_colour(platform::SystemColour::window));
}

TEST_F(Window, OpeningWithoutAStatusBarHasNone) {
  const Handle frame = open();
  EXPECT_EQ(platform::frame_status_bar(frame), Handle::none);
  // Handle::none is a legal argument here and counts no parts, so callers need not check for a bar
  // first.
  EXPECT_EQ(platform::status_bar_part_count(platform::frame_status_bar(frame)), 0);
}

TEST_F(Window, ResizeKeepsTheContentFillsTheNewStripAndThenTellsTheSize) {
  const Handle client = open_client(100, 80, kGrey);
  const Handle frame = platform::frame_of(client);
  platform::fill_rect(client, {0, 0, 100, 80}, kRed);
  int pixel_seen_with_message = 0;
  platform_test::on_message() = [&](const Message& m) {
    // The pixel is read while the message is being delivered. (150, 100) lies outside the old 100
    // by 80 and inside the new 200 by 160, so it shows whether the strip was filled by then.
    if (m.kind == MessageKind::size) pixel_seen_with_message = platform::pixel(client, 150, 100);
  };
  platform::set_client_size(frame, 200, 160);
  platform::pump(false);
  const auto sizes = of_kind(MessageKind::size);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].target, client);
  EXPECT_EQ(sizes[0].width, 200);
  EXPECT_EQ(sizes[0].height, 160);
  EXPECT_FALSE(sizes[0].minimised);
  EXPECT_EQ(pixel_seen_with_message, kGrey) << "the strip is filled before the message";
  EXPECT_EQ(platform::pixel(client, 99, 79), kRed);
  // The three points sample the strip to the right of the old image, the one below it and the far
  // corner, which belongs to both.
  EXPECT_EQ(platform::pixel(client, 100, 10), kGrey);
  EXPECT_EQ(platform::pixel(client, 10, 80), kGrey);
  EXPECT_EQ(platform::pixel(client, 199, 159), kGrey);

  // Shrinking and growing again: what was cut off is gone, the strip is background again.
  platform::set_client_size(frame, 50, 40);
  // Pumped before growing again, so the cut to 50 by 40 really happens. Point (60, 10) was red
  // before it and must come back grey. The three messages counted at the end are the first growth,
  // the shrink and the second growth.
  platform::pump(false);
  platform::set_client_size(frame, 100, 80);
  platform::pump(false);
  EXPECT_EQ(platform::pixel(client, 49, 39), kRed);
  EXPECT_EQ(platform::pixel(client, 60, 10), kGrey);
  EXPECT_EQ(of_kind(MessageKind::size).size(), 3u);
}

// A client laid out through several sizes before anything draws on it shows its background
// all over, and the first drawing lands on an image of the size it has then.
TEST_F(Window, AClientResizedBeforeItsFirstDrawingShowsItsBackgroundAndDrawsAtItsLastSize) {
  const Handle client = open_client(1, 1, kGrey);
  const Handle frame = platform::frame_of(client);
  for (const auto& [w, h] : {std::pair{40, 300}, std::pair{260, 30}, std::pair{240, 180}}) {
    platform::set_client_size(frame, w, h);
    platform::pump(false);
  }
  ASSERT_EQ(platform::client_size(client).x, 240);
  // The points are chosen against the earlier sizes: (230, 20) lay inside 260 by 30 but not 40 by
  // 300, (30, 170) the other way round, and (239, 179) in neither. Leftovers of an earlier layout
  // would show at one of them.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{239, 179}, std::pair{230, 20}, std::pair{30, 170}}) {
    EXPECT_EQ(platform::testing::grab_colour(client, x, y), kGrey) << x << "," << y;
  }
  // The rectangle ends exactly at the client's last pixel, (239, 179). Column 199 is just before
  // it and column 240 just outside the image, so an image kept at the earlier width of 260 would
  // not answer -1.
  platform::fill_rect(client, {200, 150, 40, 30}, kRed);
  EXPECT_EQ(platform::pixel(client, 239, 179), kRed);
  EXPECT_EQ(platform::pixel(client, 199, 179), kGrey);
  EXPECT_EQ(platform::pixel(client, 240, 179), -1);
  EXPECT_EQ(platform::testing::grab_colour(client, 239, 179), kRed);
  EXPECT_EQ(platform::testing::grab_colour(client, 100, 100), kGrey);
}

TEST_F(Window, OpeningAtTheAskedSizeTellsNoSizeAndPostsNoPaint) {
  // Cleared before the frame is made, not after, so that anything its creation tells is counted;
  // the five pumps give late messages time to arrive.
  received().clear();
  platform::FrameOptions o;
  o.client_width = 123;
  o.client_height = 45;
  platform::create_frame(o);  // destroyed with the application's frames at the end
  for (int i = 0; i < 5; ++i) platform::pump(false);
  EXPECT_TRUE(of_kind(MessageKind::size).empty());
  EXPECT_TRUE(of_kind(MessageKind::paint).empty());
}

TEST_F(Window, AbsurdSizesAreClamped) {
  struct Case {
    int w, h, want_w, want_h;
  };
  // Each side is clamped by itself to the range 1 to kMaxImageSide: a width of -2000000000 becomes
  // 1 while the height of 3 beside it stays.
  const Case cases[] = {
      {0, -5, 1, 1},
      {2000000000, 2000000000, platform::kMaxImageSide, platform::kMaxImageSide},
      {-2000000000, 3, 1, 3},
  };
  for (const Case& c : cases) {
    const Handle client = open_client(c.w, c.h);
    EXPECT_EQ(platform::client_size(client).x, c.want_w) << c.w;
    EXPECT_EQ(platform::client_size(client).y, c.want_h) << c.h;
    // The same raw sizes go in again through the resize path, which has to clamp as the opening
    // path does.
    platform::set_client_size(platform::frame_of(client), c.w, c.h);
    platform::pump(false);
    EXPECT_LE(platform::client_size(client).x, platform::kMaxImageSide);
    EXPECT_GE(platform::client_size(client).y, 1);
    const platform::Point size = platform::client_size(client);
    // Reads the last pixel of the size reported: an image smaller than the client would answer -1
    // here.
    EXPECT_EQ(platform::pixel(client, size.x - 1, size.y - 1), kGrey)
        << "the image covers the clamped client";
  }
}

TEST_F(Window, CloseFromTheWindowManagerIsRefusedAndTold) {
  const Handle frame = open();
  // A request to close only produces a message. The frame stays visible and live until the program
  // destroys it itself.
  platform::testing::request_close(frame);
  platform::pump(false);
  const auto closes = of_kind(MessageKind::close);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].target, frame);
  EXPECT_TRUE(platform::is_visible(frame));
  EXPECT_TRUE(platform::is_live(frame));
}

TEST_F(Window, AStaleHandleResolvesToNothing) {
  const Handle client = open_client();
  const Handle frame = platform::frame_of(client);
  // A QPointer turns null when its widget is deleted, so the test can tell the death of the handle
  // from that of the widget behind it.
  QPointer<QWidget> widget = platform::qt_bridge::widget_of(frame);
  platform::destroy_frame(frame);
  // Destroying the frame ends its client's handle as well, and both must give the same neutral
  // answers from every call in the loop.
  for (Handle h : {frame, client}) {
    EXPECT_EQ(platform::handle_kind(h), HandleKind::none);
    EXPECT_EQ(platform::frame_of(h), Handle::none);
    EXPECT_EQ(platform::pixel(h, 1, 1), -1);
    EXPECT_EQ(platform::surface(h), nullptr);
    EXPECT_FALSE(platform::start_timer(h, 1, 10));
    EXPECT_EQ(platform::frame_state(h), 3);
    platform::fill_rect(h, {0, 0, 5, 5}, kRed);  // nothing to draw into, nothing breaks
    platform::set_title(h, "gone");
    // The click must not reach anybody; the check for an empty record at the end of the test
    // covers it.
    platform::testing::key_click_now(h, {65, {}, false});
  }
  EXPECT_EQ(platform::frame_client(frame), Handle::none);
  EXPECT_EQ(platform::qt_bridge::widget_of(frame), nullptr);
  // The widget itself goes at the next pump, and a new frame never gets the old numbers.
  EXPECT_FALSE(widget.isNull());
  // The handles are dead as soon as destroy_frame returns, while the widget lives on until this
  // pump. Code still running inside one of the widget's events therefore does not lose it
  // underfoot.
  platform::pump(false);
  EXPECT_TRUE(widget.isNull());
  const Handle again = open();
  EXPECT_NE(again, frame);
  EXPECT_NE(platform::frame_client(again), client);
  EXPECT_EQ(platform::handle_kind(frame), HandleKind::none);
  EXPECT_TRUE(received().empty());
}

TEST_F(Window, TheSinkMayDestroyTheFrameItIsToldAbout) {
  const Handle client = open_client();
  // The frame goes away in the middle of a click: the button's release is still to come and finds
  // a dead handle, so only mouse_down is recorded.
  platform_test::on_message() = [](const Message& m) {
    if (m.kind == MessageKind::mouse_down) platform::destroy_frame(platform::frame_of(m.target));
  };
  platform::testing::mouse_click(client, 1, 5, 5);
  platform::pump(false);
  EXPECT_FALSE(platform::is_live(client));
  EXPECT_EQ(of_kind(MessageKind::mouse_down).size(), 1u);
  EXPECT_TRUE(of_kind(MessageKind::mouse_up).empty());
}

TEST_F(Window, ASinkThatThrowsDoesNotUnwindThroughTheWindowSystem) {
  const Handle client = open_client();
  // Throws a plain int, so a handler for std::exception alone would not stop it. The pump must
  // return normally, with the key press still recorded once.
  platform_test::on_message() = [](const Message&) { throw 42; };
  platform::testing::key_click(client, {65, {}, false});
  platform::pump(false);
  EXPECT_EQ(of_kind(MessageKind::key_down).size(), 1u);
}

TEST_F(Window, DepthTellsTheGetterPumpFromANestedLoop) {
  const Handle client = open_client();
  std::vector<int> depths;
  platform_test::on_message() = [&](const Message& m) {
    depths.push_back(m.depth);
    if (m.kind == MessageKind::key_down && m.vk == 65) {
      // Marks the pump inside this handler as a nested loop. Only key 65 opens one, so the message
      // for key 66, delivered inside it, does not nest any further.
      platform::NestedLoopScope nested;
      platform::testing::key_click(client, {66, {}, false});
      platform::pump(false);
    }
  };
  EXPECT_EQ(platform::dispatch_depth(), 0);
  platform::testing::key_click(client, {65, {}, false});
  platform::pump(false);
  // The hook notes messages of every kind, so two entries also mean that each key click told
  // exactly one message. The first was delivered at depth 1 by the outer pump, the second deeper.
  ASSERT_EQ(depths.size(), 2u);
  EXPECT_EQ(depths[0], 1);
  EXPECT_GT(depths[1], 1);
  EXPECT_EQ(platform::dispatch_depth(), 0);
}

TEST_F(Window, StatesShowHideMaximiseAndTheNormalPlacement) {
  platform::FrameOptions o;
  o.client_width = 200;
  o.client_height = 100;
  o.show = platform::InitialShow::hidden;
  o.has_position = true;
  o.x = 30;
  o.y = 40;
  const Handle frame = open(o);
  EXPECT_EQ(platform::frame_state(frame), 3);
  EXPECT_FALSE(platform::is_visible(frame));
  platform::show_frame(frame);
  platform::pump(false);
  EXPECT_EQ(platform::frame_state(frame), 1);
  EXPECT_EQ(platform::frame_position(frame).x, 30);
  EXPECT_EQ(platform::frame_position(frame).y, 40);
  // Drops the messages of opening and showing, so that the sizes looked at below come from
  // maximising alone.
  received().clear();
  platform::set_frame_state(frame, 2);
  drain_keep();
  EXPECT_EQ(platform::frame_state(frame), 2);
  const auto sizes = of_kind(MessageKind::size);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().state, 2);
  // While the frame is maximised, the normal placement still holds the position and the client
  // size it had before, not the size it has now.
  const platform::Rect normal = platform::normal_placement(frame);
  EXPECT_EQ(normal.x, 30);
  EXPECT_EQ(normal.y, 40);
  EXPECT_EQ(normal.width, 200);
  EXPECT_EQ(normal.height, 100);
  // Setting the placement of a maximised frame only stores it. The position and size take effect
  // when state 1 brings the frame back.
  platform::set_normal_placement(frame, {10, 20, 150, 90});
  EXPECT_EQ(platform::normal_placement(frame).width, 150);
  platform::set_frame_state(frame, 1);
  drain_keep();
  EXPECT_EQ(platform::frame_state(frame), 1);
  EXPECT_EQ(platform::client_size(frame).x, 150);
  EXPECT_EQ(platform::client_size(frame).y, 90);
  EXPECT_EQ(platform::frame_position(frame).x, 10);
  platform::hide_frame(frame);
  EXPECT_EQ(platform::frame_state(frame), 3);
}

TEST_F(Window, StatusBarPartsTextsAndSimpleMode) {
  platform::FrameOptions o;
  o.client_width = 500;
  o.status_bar = true;
  const Handle bar = platform::frame_status_bar(open(o));
  EXPECT_EQ(platform::status_bar_part_count(bar), 1);
  EXPECT_GT(platform::status_bar_height(bar), 10);
  // Each number is the right edge of a part, and -1 runs to the end of the bar. With a bar 500
  // wide, part 3 goes from 300 to 500 and is 200 wide. Parts are numbered from 1.
  const int edges[] = {1, 300, -1};
  platform::set_status_bar_parts(bar, edges, 3);
  platform::set_status_bar_text(bar, 2, "Pile length", 2);
  platform::set_status_bar_text(bar, 3, "Ready", 0);
  platform::set_status_bar_text(bar, 0, "never", 1);    // outside 1..count: ignored
  platform::set_status_bar_text(bar, 4, "never", 1);
  EXPECT_EQ(platform::status_bar_text(bar, 2), "Pile length");
  EXPECT_EQ(platform::status_bar_text(bar, 3), "Ready");
  EXPECT_EQ(platform::status_bar_text(bar, 4), "");
  EXPECT_EQ(platform::status_bar_part_rect(bar, 3).x, 300);
  EXPECT_EQ(platform::status_bar_part_rect(bar, 3).width, 200);
  EXPECT_EQ(platform::status_bar_part_rect(bar, 4).width, 0);

  // The array holds a single edge, so a count of 256 has to be turned down before any edges are
  // read. The three parts set earlier stay.
  const int none[] = {5};
  platform::set_status_bar_parts(bar, none, 0);    // ignored
  platform::set_status_bar_parts(bar, none, 256);  // ignored
  EXPECT_EQ(platform::status_bar_part_count(bar), 3);

  // Simple mode shows one text in place of the parts, whose own texts are kept: part 2 has its
  // text again once the mode is switched off.
  platform::set_status_bar_simple(bar, true, "Open a project file");
  EXPECT_TRUE(platform::status_bar_is_simple(bar));
  EXPECT_EQ(platform::status_bar_simple_text(bar), "Open a project file");
  platform::set_status_bar_simple(bar, false, "");
  EXPECT_FALSE(platform::status_bar_is_simple(bar));
  EXPECT_EQ(platform::status_bar_text(bar, 2), "Pile length");

  // Latin-1 survives the round trip.
  platform::set_status_bar_text(bar, 1, "\xb0" "C", 1);
  // The literal is split because C is a hexadecimal digit: written in one piece, the escape would
  // take it in as part of its number.
  EXPECT_EQ(platform::status_bar_text(bar, 1), "\xb0" "C");
}

TEST_F(Window, TimersRepeatUntilStoppedAndGoToTheirHandle) {
  const Handle client = open_client();
  const Handle frame = platform::frame_of(client);
  // The two timers differ in both target and id, so a tick delivered to the wrong handle counts
  // for neither.
  ASSERT_TRUE(platform::start_timer(client, 7, 5));
  ASSERT_TRUE(platform::start_timer(frame, 999, 5));
  // Four ticks in all may be shared unevenly between the timers, which is why at least one of each
  // is asked for separately.
  wait_for(MessageKind::timer, 4);
  int client_ticks = 0;
  int frame_ticks = 0;
  for (const auto& m : of_kind(MessageKind::timer)) {
    if (m.target == client && m.timer_id == 7) ++client_ticks;
    if (m.target == frame && m.timer_id == 999) ++frame_ticks;
  }
  EXPECT_GE(client_ticks + frame_ticks, 4);
  EXPECT_GE(client_ticks, 1);
  EXPECT_GE(frame_ticks, 1);
  platform::stop_timer(client, 7);
  platform::stop_timer(frame, 999);
  received().clear();
  // A waiting pump would not return with both timers stopped, so the watchdog ends the wait. Its
  // 60 ms are twelve periods of the 5 ms timers, enough for a timer still running to show itself.
  platform::testing::arm_watchdog(60, [](const char*) {});
  const int fires = platform::testing::watchdog_fire_count();
  // Nothing more comes: the watchdog ends the wait.
  for (int i = 0; i < 1000 && platform::testing::watchdog_fire_count() == fires; ++i)
    platform::pump(true);
  // Armed again without a handler and with a long limit, so a later wait that hangs ends the
  // process instead of blocking the run.
  platform::testing::arm_watchdog(10000);
  EXPECT_TRUE(of_kind(MessageKind::timer).empty());
}

TEST_F(Window, WatchdogEndsAWaitThatGetsNothing) {
  open_client();
  // Static, so that the lambda can write to it without a capture. It is cleared because the value
  // would otherwise outlive the test when it is repeated in one process.
  static std::string seen;
  seen.clear();
  const int before = platform::testing::watchdog_fire_count();
  platform::testing::arm_watchdog(50, [](const char* d) { seen = d; });
  // A waiting pump also returns for events that make no message; the toolkit's wait goes
  // round again, as here, until the watchdog ends it.
  for (int i = 0; i < 1000 && platform::testing::watchdog_fire_count() == before; ++i)
    platform::pump(true);
  platform::testing::arm_watchdog(10000);
  EXPECT_EQ(platform::testing::watchdog_fire_count(), before + 1);
  EXPECT_NE(seen.find("50 ms"), std::string::npos);
}

TEST_F(Window, WatchdogWithoutHandlerAborts) {
  // The threadsafe style starts the test program afresh for the child instead of only forking it,
  // which matters when the toolkit may have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        platform::testing::arm_watchdog(30);
        for (;;) platform::pump(true);
      },
      "watchdog: a waiting pump got no message within 30 ms");
}

TEST_F(Window, ScreenOverrideReplacesTheTableAndEmptyOnesFallBack) {
  // A screen to the left of the main one has a negative x. The list is given main first, and the
  // table must keep that order and the values as they are.
  platform::ScreenInfo left;
  left.geometry = {-1280, 0, 1280, 1024};
  left.available = {-1280, 0, 1280, 984};
  left.dpi_x = left.dpi_y = 120;
  left.depth = 16;
  platform::ScreenInfo main;
  main.geometry = {0, 0, 1920, 1080};
  main.available = {0, 0, 1920, 1040};
  platform::testing::override_screens({main, left});
  auto table = platform::screens();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].geometry.width, 1920);
  EXPECT_EQ(table[1].geometry.x, -1280);
  EXPECT_EQ(table[1].available.height, 984);
  EXPECT_EQ(table[1].dpi_x, 120);
  EXPECT_EQ(table[1].depth, 16);

  // A list holding only a default-made ScreenInfo is treated like an empty one. Either way one
  // screen with a real size remains, so code that reads table[0] always finds something.
  platform::ScreenInfo zero;
  for (const auto& broken : {std::vector<platform::ScreenInfo>{},
                             std::vector<platform::ScreenInfo>{zero}}) {
    platform::testing::override_screens(broken);
    table = platform::screens();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_GT(table[0].geometry.width, 1);
    EXPECT_GT(table[0].geometry.height, 1);
  }
  // The override would last beyond this test, so it is removed, and the table must then describe
  // the platform's own screen again.
  platform::testing::clear_screen_override();
  table = platform::screens();
  ASSERT_FALSE(table.empty());
  EXPECT_GT(table[0].geometry.width, 0);
  EXPECT_GT(table[0].dpi_x, 0);
}

TEST_F(Window, BeepsAreCounted) {
  // The counter belongs to the process, so beeps from earlier tests have to be cleared before
  // counting.
  platform::testing::reset_beep_count();
  platform::beep();
  platform::beep();
  EXPECT_EQ(platform::testing::beep_count(), 2);
  platform::testing::reset_beep_count();
  EXPECT_EQ(platform::testing::beep_count(), 0);
}

// Each kind asks the sound player for the desktop's sound of that kind; a sound that does not
// play (no sound device, none in the theme) rings the bell instead, once per beep.
TEST_F(Window, EachKindAsksForItsSoundAndFallsBackToTheBell) {
  // The player below holds references to heard and playable, which is why it must be taken out
  // again before the test returns.
  std::vector<std::string> heard;
  bool playable = true;
  platform::testing::set_sound_player([&](std::string_view sound) {
    heard.emplace_back(sound);
    return playable;
  });
  // Kind 0 and the unknown kind 5 both ask for the plain bell sound; the other four have a sound
  // of their own.
  const struct {
    int kind;
    const char* sound;
  } cases[] = {{0, "bell"},         {48, "dialog-warning"},  {64, "dialog-information"},
               {16, "dialog-error"}, {32, "dialog-question"}, {5, "bell"}};
  for (const bool can_play : {true, false}) {
    playable = can_play;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.kind);
      platform::testing::reset_beep_count();
      heard.clear();
      platform::beep(c.kind);
      EXPECT_EQ(heard, std::vector<std::string>{c.sound});
      EXPECT_EQ(platform::testing::beep_count(c.kind), 1);
      // In the second round the player refuses, so the sound is still asked for once and the plain
      // bell then rings once.
      EXPECT_EQ(platform::testing::plain_bell_count(), can_play ? 0 : 1);
    }
  }
  platform::testing::set_sound_player(nullptr);
  platform::testing::reset_beep_count();
  platform::beep(48);
  EXPECT_EQ(platform::testing::plain_bell_count(), 0) << "a test without a player hears nothing";
}

TEST_F(Window, GrabWritesWhatTheWindowShowsAsPng) {
  platform::FrameOptions o;
  o.client_width = 60;
  o.client_height = 40;
  o.background = kGrey;
  o.status_bar = true;
  const Handle frame = open(o);
  const Handle client = platform::frame_client(frame);
  // Covers x 10 to 29 and y 10 to 14, so (15, 12) is inside and (5, 5) outside. PNG keeps colours
  // exactly, which allows comparing for equality.
  platform::fill_rect(client, {10, 10, 20, 5}, kRed);
  const std::string dir = ::testing::TempDir();
  const std::string client_png = dir + "platform_grab_client.png";
  const std::string frame_png = dir + "platform_grab_frame.png";
  ASSERT_TRUE(platform::testing::grab_to_png(client, client_png));
  ASSERT_TRUE(platform::testing::grab_to_png(frame, frame_png));
  const QImage c(QString::fromStdString(client_png));
  const QImage f(QString::fromStdString(frame_png));
  ASSERT_FALSE(c.isNull());
  EXPECT_EQ(c.pixelColor(15, 12), QColor(255, 0, 0));
  EXPECT_EQ(c.pixelColor(5, 5), QColor(239, 239, 239));
  ASSERT_FALSE(f.isNull());
  EXPECT_EQ(f.pixelColor(15, 12), QColor(255, 0, 0)) << "the frame shows the backing image";
  EXPECT_GT(f.height(), c.height()) << "the frame grab includes the status bar";
  platform::destroy_frame(frame);
  // With the frame gone the client's handle is dead, and the grab must report failure even though
  // a file of that name is still there.
  EXPECT_FALSE(platform::testing::grab_to_png(client, client_png));
  QFile::remove(QString::fromStdString(client_png));
  QFile::remove(QString::fromStdString(frame_png));
}

TEST_F(Window, DisplayProblemNamesDisplayAndTheOffscreenWayOut) {
  const char* saved_display = std::getenv("DISPLAY");
  const char* saved_wayland = std::getenv("WAYLAND_DISPLAY");
  const char* saved_qpa = std::getenv("QT_QPA_PLATFORM");
  // The values are copied at once, because changing the environment may invalidate the pointers
  // getenv gave. The pointers serve later only to tell an unset variable from an empty one.
  const std::string d = saved_display ? saved_display : "";
  const std::string w = saved_wayland ? saved_wayland : "";
  const std::string q = saved_qpa ? saved_qpa : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  struct Case {
    const char* qpa;  // null: unset
    const char* arg;  // -platform argument, null: none
    bool problem;
  };
  // The -platform argument wins over the variable: xcb with an offscreen argument is fine,
  // offscreen with an xcb argument is not. With neither given a display is needed, while offscreen
  // and minimal do without one.
  const Case cases[] = {
      {nullptr, nullptr, true}, {"xcb", nullptr, true},  {"offscreen", nullptr, false},
      {"xcb", "offscreen", false}, {"offscreen", "xcb", true}, {"minimal", nullptr, false},
  };
  for (const Case& c : cases) {
    if (c.qpa) setenv("QT_QPA_PLATFORM", c.qpa, 1); else unsetenv("QT_QPA_PLATFORM");
    const char* argv_with[] = {"fundara", "-platform", c.arg, nullptr};
    const char* argv_without[] = {"fundara", nullptr};
    const std::string text = c.arg ? platform::display_problem(3, argv_with)
                                   : platform::display_problem(1, argv_without);
    EXPECT_EQ(!text.empty(), c.problem) << (c.qpa ? c.qpa : "-") << " " << (c.arg ? c.arg : "-");
    if (c.problem) {
      EXPECT_NE(text.find("DISPLAY"), std::string::npos);
      EXPECT_NE(text.find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
    }
  }
  // With DISPLAY set, the same xcb choice that was a problem in the table is one no longer.
  setenv("DISPLAY", ":7", 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const char* argv[] = {"fundara", nullptr};
  EXPECT_EQ(platform::display_problem(1, argv), "");
  // A variable that was not set before is removed, not set to an empty string, since the two can
  // mean different things to later tests.
  if (saved_display) setenv("DISPLAY", d.c_str(), 1); else unsetenv("DISPLAY");
  if (saved_wayland) setenv("WAYLAND_DISPLAY", w.c_str(), 1); else unsetenv("WAYLAND_DISPLAY");
  if (saved_qpa) setenv("QT_QPA_PLATFORM", q.c_str(), 1); else unsetenv("QT_QPA_PLATFORM");
  // Once there is an application a second start-up succeeds at once.
  EXPECT_EQ(platform::start_application(1, argv), "");
}

// FUNDARA_STEADY_CARET (the X11 smoke test's) stops the text caret's blink; unset, the flash
// time the platform gives is left as it is.
TEST_F(Window, TheSteadyCaretSettingStopsTheCaretsBlink) {
  const int flash = QApplication::cursorFlashTime();
  const char* saved = std::getenv("FUNDARA_STEADY_CARET");
  const std::string kept = saved ? saved : "";
  unsetenv("FUNDARA_STEADY_CARET");
  // A known blink time, so that the check that nothing was changed does not depend on the
  // platform's default.
  QApplication::setCursorFlashTime(1000);
  EXPECT_FALSE(platform::apply_caret_setting());
  EXPECT_EQ(QApplication::cursorFlashTime(), 1000);
  setenv("FUNDARA_STEADY_CARET", "", 1);
  EXPECT_FALSE(platform::apply_caret_setting()) << "an empty value is unset";
  setenv("FUNDARA_STEADY_CARET", "1", 1);
  EXPECT_TRUE(platform::apply_caret_setting());
  // Qt takes a flash time of 0 as no blinking at all.
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  if (saved) setenv("FUNDARA_STEADY_CARET", kept.c_str(), 1); else unsetenv("FUNDARA_STEADY_CARET");
  QApplication::setCursorFlashTime(flash);
}

TEST_F(Window, PaperCodeFollowsThePinAndOtherwiseTheLocale) {
  // Two different codes are pinned in turn, so a function that ignored the pin could not pass both
  // checks. A pin of -1 removes it, which also leaves the locale in charge for later tests.
  platform::testing::pin_locale_paper(1);
  EXPECT_EQ(platform::locale_paper_code(), 1);
  platform::testing::pin_locale_paper(9);
  EXPECT_EQ(platform::locale_paper_code(), 9);
  platform::testing::pin_locale_paper(-1);
  // The tests run in the C locale, whose paper is A4.
  EXPECT_EQ(platform::locale_paper_code(), 9);
}

TEST_F(Window, FontKindsResolveToTheirFacesWithSensibleMetrics) {
  struct Case {
    int kind;
    const char* family;  // null: whatever the system font is
  };
  // Kinds 0 and 1 and the unknown 99 use the system font, whose name depends on the machine, so
  // only their metrics are checked.
  const Case cases[] = {{0, nullptr},           {1, nullptr},           {2, "Liberation Serif"},
                        {3, "Liberation Sans"}, {4, "Liberation Mono"}, {5, "DejaVu Sans"},
                        {6, "DejaVu Sans"},     {99, nullptr}};
  for (const Case& c : cases) {
    const platform::FontMetrics m = platform::font_metrics(c.kind, false, false, 0, 0);
    EXPECT_GT(m.height, 5) << c.kind;
    EXPECT_GT(m.average_width, 1) << c.kind;
    EXPECT_LT(m.average_width, m.height) << c.kind;
    if (c.family != nullptr) {
      EXPECT_EQ(m.family, c.family) << c.kind;
    }
  }
  // The sign of the height chooses what it measures: 30 is the height of the whole cell, while -30
  // is the size of the letters alone, so the cell comes out taller than 30.
  const platform::FontMetrics cell = platform::font_metrics(3, false, false, 0, 30);
  EXPECT_NEAR(cell.height, 30, 2);
  const platform::FontMetrics em = platform::font_metrics(3, false, false, 0, -30);
  EXPECT_GT(em.height, 30);
  const platform::FontMetrics plain = platform::font_metrics(3, false, false, 0, -20);
  const platform::FontMetrics bold = platform::font_metrics(3, true, false, 0, -20);
  EXPECT_GE(bold.average_width, plain.average_width);
  // The fourth argument asks for an average width. Twice the natural one must stretch the face,
  // though no exact figure is demanded.
  const platform::FontMetrics wide = platform::font_metrics(3, false, false, 2 * plain.average_width, -20);
  EXPECT_GT(wide.average_width, plain.average_width);
}

TEST_F(Window, SystemColoursAreDistinctWhereTheyMustBe) {
  using platform::SystemColour;
  // Only inequality is checked, since the actual colours are the theme's choice; text must never
  // vanish into its own background.
  EXPECT_NE(platform::system_colour(SystemColour::window_text),
            platform::system_colour(SystemColour::window));
  EXPECT_NE(platform::system_colour(SystemColour::highlight),
            platform::system_colour(SystemColour::highlight_text));
  EXPECT_NE(platform::system_colour(SystemColour::button_text),
            platform::system_colour(SystemColour::button_face));
}

TEST_F(Window, CoordinatesMapBetweenClientAndScreen) {
  platform::FrameOptions o;
  o.has_position = true;
  o.x = 70;
  o.y = 90;
  const Handle client = platform::frame_client(open(o));
  const platform::Rect r = platform::client_screen_rect(client);
  const platform::Point s = platform::client_to_screen(client, {5, 6});
  EXPECT_EQ(s.x, r.x + 5);
  EXPECT_EQ(s.y, r.y + 6);
  const platform::Point back = platform::screen_to_client(client, s);
  EXPECT_EQ(back.x, 5);
  EXPECT_EQ(back.y, 6);
  // At least and not exactly, because the client may sit further in than the corner of the frame
  // that was positioned.
  EXPECT_GE(r.x, 70);
  EXPECT_GE(r.y, 90);
}

TEST_F(Window, ShutdownLeavesNoWindow) {
  const Handle a = open();
  const Handle b = platform::frame_client(open());
  QPointer<QWidget> wa = platform::qt_bridge::widget_of(a);
  QPointer<QWidget> wb = platform::qt_bridge::widget_of(platform::frame_of(b));
  // Unlike destroy_frame, this deletes the widgets before it returns: both pointers are null
  // without another pump. The application itself stays started, so a frame can be opened straight
  // afterwards.
  platform::shutdown_application();
  EXPECT_FALSE(platform::is_live(a));
  EXPECT_FALSE(platform::is_live(b));
  EXPECT_TRUE(wa.isNull());
  EXPECT_TRUE(wb.isNull());
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  EXPECT_TRUE(platform::application_started());
  EXPECT_NE(open(), Handle::none) << "windows open again after a shutdown";
}

TEST_F(Window, ActivationAndFocusAreTold) {
  const Handle a = platform::frame_client(open());
  const Handle b = platform::frame_client(open());
  // Frame a is made active first and its messages are dropped, so that activating b has a frame to
  // deactivate and leaves only its own messages in the record.
  platform::activate_frame(platform::frame_of(a));
  platform::focus_client(a);
  drain_keep();
  received().clear();
  platform::activate_frame(platform::frame_of(b));
  platform::focus_client(b);
  drain_keep();
  bool b_active = false, a_inactive = false, b_focus = false;
  // Looks for each message anywhere in the record, because the order in which the three arrive is
  // not part of what is checked.
  for (const auto& m : received()) {
    if (m.kind == MessageKind::activate && m.target == platform::frame_of(b)) b_active = true;
    if (m.kind == MessageKind::deactivate && m.target == platform::frame_of(a)) a_inactive = true;
    if (m.kind == MessageKind::focus_in && m.target == b) b_focus = true;
  }
  EXPECT_TRUE(b_active);
  EXPECT_TRUE(a_inactive);
  EXPECT_TRUE(b_focus);
  EXPECT_EQ(platform::active_frame(), platform::frame_of(b));
  EXPECT_EQ(platform::focused_client(), b);
}

TEST_F(Window, MinimisingTellsTheClientItsStateNotANewSize) {
  const Handle client = open_client(210, 110);
  platform::set_frame_state(platform::frame_of(client), 0);
  drain_keep();
  auto sizes = of_kind(MessageKind::size);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_TRUE(sizes[0].minimised);
  EXPECT_EQ(sizes[0].state, 0);
  // The message keeps the width from before minimising, so a client that lays itself out by the
  // message does not shrink to nothing.
  EXPECT_EQ(sizes[0].width, 210);
  EXPECT_EQ(platform::frame_state(platform::frame_of(client)), 0);
  platform::set_frame_state(platform::frame_of(client), 1);
  drain_keep();
  sizes = of_kind(MessageKind::size);
  // The record was not cleared in between, so the second entry is the one that restoring the frame
  // added.
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_FALSE(sizes[1].minimised);
  EXPECT_EQ(sizes[1].state, 1);
}

}  // namespace
