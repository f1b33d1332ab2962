// Child windows: opening popups and windows inside a parent, their refusals, placement in the
// parent's window units, and closing with what belongs to a window and the focus given back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "panes_fixture.h"
#include "platform/testing_panes.h"
#include "windows/input_hold.h"
#include "toolkit/startup.h"

namespace {

using panes_test::Panes;
using toolkit_test::screen;
namespace flag = windows::window_flag;

using ChildWindows = Panes;

constexpr int kHiddenPopup = flag::defaults | flag::hidden;
constexpr int kInside = flag::defaults | flag::child;

TEST_F(ChildWindows, FiftyFillTheTableAndTheFiftyFirstGives1121WithNothingChanged) {
  open_main();
  for (int k = 1; k <= 50; ++k) ASSERT_EQ(open_child(kHiddenPopup), k);
  EXPECT_EQ(windows::WindowInfoQuery(15), 0);
  windows::WindowSetCurrent(7);
  const windows::CurrentWindow before = windows::current_window();
  services::ErrorNumberSet(0);
  EXPECT_EQ(open_child(kHiddenPopup), -1);
  EXPECT_EQ(last_error(), 1121);
  EXPECT_EQ(windows::current_window().number, before.number);
  EXPECT_EQ(windows::current_window().width, before.width);
  // A window inside a parent fails the same way, before its parent is looked at.
  EXPECT_EQ(open_child(kInside, 0), -1);
  EXPECT_EQ(last_error(), 1121);
  EXPECT_EQ(windows::current_window().number, 7);
}

TEST_F(ChildWindows, AWindowInsideAParentIsRefusedForAParentThatCannotHoldIt) {
  struct Case {
    const char* what;
    std::function<int()> open;  // sets the parent up, returns its number
    int status;
  };
  const Case cases[] = {
      {"hidden parent", [] { open_main(1000, 500, 39 | flag::hidden); return 0; }, 1016},
      {"parent not open", [] { open_main(); return 9; }, 1003},
      {"split parent",
       [] {
         open_main();
         split(0, {0, 0}, 3000);
         windows::WindowSetCurrent(0);
         return 0;
       },
       1056},
      {"parent combined with a dialog",
       [] {
         open_main();
         windows::window_slot(0).kind = windows::window_kind::combined;
         return 0;
       },
       1046},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int parent = c.open();
    const int free_before = windows::FreeSlotFind();
    const int current_before = windows::current_window().number;
    services::ErrorNumberSet(0);
    EXPECT_EQ(open_child(kInside, parent), -1);
    EXPECT_EQ(last_error(), c.status);
    EXPECT_EQ(windows::FreeSlotFind(), free_before);
    EXPECT_EQ(windows::current_window().number, current_before);
    windows::window_slot(0).kind = windows::window_kind::plain;
    toolkit::WindowShutdown();
  }
}

TEST_F(ChildWindows, InsideAParentPositionsAndSizesAreWindowUnitsOfItsClientArea) {
  open_main(1000, 500);
  windows::WindowOpenChildArgs args;
  args.flags = kInside;
  args.x = 1000;
  args.y = 2000;
  args.width = 5000;
  args.height = 4000;
  args.title = "Inner   ";
  int n = 0;
  windows::WindowOpenChild(n, args);
  ASSERT_EQ(n, 1);
  settle();
  EXPECT_EQ(platform::frame_kind(frame_of(n)), platform::FrameKind::inside);
  EXPECT_EQ(platform::frame_parent(frame_of(n)), frame());
  // x (W-1)/9999, y (H-1)/9999; sizes W/9999 and H/9999, truncated.
  EXPECT_EQ(frame_box(n).x, 99);
  EXPECT_EQ(frame_box(n).y, 99);
  EXPECT_EQ(client_box(n).x, 500);
  EXPECT_EQ(client_box(n).y, 200);
  EXPECT_TRUE(platform::testing::frame_has_caption(frame_of(n)));
  EXPECT_EQ(platform::testing::frame_caption(frame_of(n)), "Inner");
  EXPECT_EQ(windows::current_window().number, n);
  EXPECT_EQ(windows::current_window().width, 500);
  EXPECT_EQ(windows::current_window().height, 200);
  int parent = -2;
  windows::WindowParentNumber(parent);
  EXPECT_EQ(parent, 0);
  EXPECT_EQ(windows::WindowInfoQuery(5), windows::pixels_to_units(99, 1000));
  EXPECT_EQ(windows::WindowInfoQuery(3), kInside);
  // The caption follows the title.
  windows::WindowTitle("Renamed");
  EXPECT_EQ(platform::testing::frame_caption(frame_of(n)), "Renamed");

  // Moving and sizing in the same units; states 0 and 2 show it normally, 3 hides it.
  windows::WindowMoveSize(2000, std::nullopt, 5000, std::nullopt, 2);
  EXPECT_EQ(client_box(n).x, 200);
  EXPECT_EQ(client_box(n).y, 200);
  EXPECT_EQ(frame_box(n).x, 499);
  EXPECT_EQ(frame_box(n).y, 99);
  EXPECT_EQ(windows::WindowInfoQuery(9), windows::kStateNormal);
  EXPECT_EQ(windows::current_window().width, 200);
  windows::WindowMoveSize(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3);
  EXPECT_EQ(windows::WindowInfoQuery(9), windows::kStateHidden);
  windows::WindowMoveSize(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0);
  EXPECT_EQ(windows::WindowInfoQuery(9), windows::kStateNormal);
}

TEST_F(ChildWindows, InsideAParentWithoutSizeOrPositionIsEightThousandUnitsCentredAndNeverMaximised) {
  open_main(1000, 500);
  const int n = open_child(kInside | flag::maximised | flag::status_bar, 0);
  ASSERT_EQ(n, 1);
  settle();
  EXPECT_EQ(client_box(n).x, 800);
  EXPECT_EQ(client_box(n).y, 400);
  EXPECT_EQ(frame_box(n).x, (1000 - frame_box(n).width) / 2);
  EXPECT_EQ(frame_box(n).y, (500 - frame_box(n).height) / 2);
  // Caption and status bar come on top of the client.
  EXPECT_GT(frame_box(n).height, 400);
  EXPECT_EQ(windows::WindowInfoQuery(9), windows::kStateNormal);
  // Its status bar has no size grip to leave room for.
  const int edges[] = {-1};
  windows::WindowStatusBarPanes(1, edges);
  EXPECT_EQ(platform::status_bar_part_rect(windows::window_slot(n).statusBar, 1).width, 800);
}

TEST_F(ChildWindows, OwnedPopupsHaveTheirOwnerAsParentAndUnownedOnesNone) {
  use_screens({screen(0, 0, 1920, 1080)});
  open_main(1000, 500);
  const int owned = open_child(flag::defaults | flag::popup, 0, 50, 60, 300, 200);
  ASSERT_EQ(owned, 1);
  EXPECT_EQ(platform::frame_kind(frame_of(owned)), platform::FrameKind::owned);
  EXPECT_EQ(platform::frame_parent(frame_of(owned)), frame());
  EXPECT_EQ(platform::frame_position(frame_of(owned)).x, 50);
  EXPECT_EQ(platform::frame_position(frame_of(owned)).y, 60);
  EXPECT_EQ(client_box(owned).x, 300);
  EXPECT_EQ(client_box(owned).y, 200);
  EXPECT_FALSE(platform::testing::frame_has_caption(frame_of(owned)));
  int parent = -2;
  windows::WindowParentNumber(parent);
  EXPECT_EQ(parent, -1);

  // Unowned, size and position defaulted: 80 % of the monitor, centred on it.
  const int unowned = open_child(flag::defaults);
  ASSERT_EQ(unowned, 2);
  EXPECT_EQ(platform::frame_kind(frame_of(unowned)), platform::FrameKind::unowned);
  EXPECT_EQ(platform::frame_parent(frame_of(unowned)), platform::Handle::none);
  EXPECT_EQ(client_box(unowned).x, 1536);
  EXPECT_EQ(client_box(unowned).y, 864);
  EXPECT_EQ(platform::frame_position(frame_of(unowned)).x, (1920 - 1536) / 2);
  EXPECT_EQ(platform::frame_position(frame_of(unowned)).y, (1080 - 864) / 2);
  EXPECT_EQ(windows::current_window().number, unowned);
}

// Windows inside a parent have caption lines drawn here, active for the window the focus goes
// to (and the windows holding it) and inactive for the others.
TEST_F(ChildWindows, CaptionsInsideAParentAreDrawnActiveForTheWindowWithTheFocus) {
  open_main(800, 600);
  const int a = open_child(kInside, 0, 0, 0, 4000, 4000);
  const int b = open_child(kInside, 0, 5000, 5000, 4000, 4000);
  ASSERT_EQ(a, 1);
  ASSERT_EQ(b, 2);
  settle();
  const int highlight = platform::system_colour(platform::SystemColour::highlight);
  const auto drawn_active = [&](int n) {
    const platform::Point line = platform::testing::frame_caption_size(frame_of(n));
    return platform::testing::frame_caption_colour(frame_of(n), line.x - 4, line.y / 2) == highlight;
  };
  ASSERT_GT(platform::testing::frame_caption_size(frame_of(a)).x, 8);
  windows::WindowToFront(a);
  settle();
  EXPECT_TRUE(drawn_active(a));
  EXPECT_FALSE(drawn_active(b));
  windows::WindowFocusActivate(client_of(b));
  settle();
  EXPECT_FALSE(drawn_active(a));
  EXPECT_TRUE(drawn_active(b));
  windows::WindowFocusActivate(platform::Handle::none);
  settle();
  EXPECT_FALSE(drawn_active(a));
  EXPECT_FALSE(drawn_active(b));
}

// A press on the caption line of a window inside another is a frame click with its button and
// the window's number once frame clicks are enabled (they are not at first); the frame then
// comes to the top.
TEST_F(ChildWindows, APressOnTheFrameOfAWindowInsideAParentIsAFrameClickOnceEnabled) {
  open_main(800, 600);
  const int a = open_child(kInside, 0, 0, 0, 4000, 4000);
  const int b = open_child(kInside, 0, 2000, 2000, 4000, 4000);
  ASSERT_TRUE(platform::testing::frame_has_caption(frame_of(a)));
  const platform::Point caption = platform::testing::frame_caption_size(frame_of(a));
  const int x = caption.x / 2;
  const int y = caption.y / 2;
  // The first frame click the next polls find, if any.
  const auto frame_click = [] {
    for (int i = 0; i < 20; ++i) {
      const Taken t = peek();
      if (t.kind == windows::kind::frame_click) return t;
      if (t.kind == windows::kind::none) platform::pump(false);
    }
    return Taken{};
  };
  drain();
  platform::testing::mouse_click(frame_of(a), 1, x, y);
  EXPECT_NE(frame_click().kind, windows::kind::frame_click);

  windows::EventEnable(windows::kind::frame_click, 1);
  for (const int button : {3, 1, 2}) {
    SCOPED_TRACE(button);
    windows::WindowToFront(b);
    settle();
    ASSERT_FALSE(platform::testing::frame_on_top(frame_of(a)));
    platform::testing::mouse_press(frame_of(a), button, x, y);
    const Taken t = frame_click();
    EXPECT_EQ(t.kind, windows::kind::frame_click);
    EXPECT_EQ(t.event.window, a);
    EXPECT_EQ(t.event.value1, button);
    platform::testing::mouse_release(frame_of(a), button, x, y);
    settle();
    EXPECT_TRUE(platform::testing::frame_on_top(frame_of(a)));
  }
  windows::EventEnable(windows::kind::frame_click, 0);
}

// A press on a window's frame that the window system took in the same round as a key to the main
// window (the program was busy) waits behind the key's event, and a modal level coming up after
// the key (its command showing a dialog) drops it with the rest of the user's waiting input.
TEST_F(ChildWindows, AFrameClickTakenBehindAnEventWaitsForIt) {
  open_main(800, 600);
  const int a = open_child(kInside, 0, 0, 0, 4000, 4000);
  const platform::Point caption = platform::testing::frame_caption_size(frame_of(a));
  windows::EventEnable(windows::kind::frame_click, 1);
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "a modal level after the key" : "nothing after the key");
    drain();
    platform::testing::key_click(client(), {75, {}, false});
    platform::testing::mouse_press(frame_of(a), 1, caption.x / 2, caption.y / 2);
    const Taken first = peek();
    EXPECT_EQ(first.kind, windows::kind::key);
    EXPECT_EQ(first.event.value1, 'k');
    if (dropped) windows::drop_held_back_user_input();
    Taken after{};
    for (int i = 0; i < 10 && after.kind != windows::kind::frame_click; ++i) after = peek();
    EXPECT_EQ(after.kind == windows::kind::frame_click, !dropped);
    if (!dropped) {
      EXPECT_EQ(after.event.window, a);
    }
    platform::testing::mouse_release(frame_of(a), 1, caption.x / 2, caption.y / 2);
    settle();
  }
  windows::EventEnable(windows::kind::frame_click, 0);
}

TEST_F(ChildWindows, ClosingNumberZeroAFreeSlotOrOneOutOfRangeGives1003AndChangesNothing) {
  open_main();
  const int child = open_child(kHiddenPopup);
  for (const int number : {0, 5, 51, -1, 1000}) {
    SCOPED_TRACE(number);
    services::ErrorNumberSet(0);
    windows::WindowCloseChild(number);
    EXPECT_EQ(last_error(), 1003);
    EXPECT_EQ(windows::WindowExists(0), 1);
    EXPECT_EQ(windows::WindowExists(child), 1);
  }
}

TEST_F(ChildWindows, ClosingAWindowClosesWhatItOwnsAndHoldsAndGivesTheFocusBack) {
  open_main();
  const int a = open_child(flag::defaults, 0, 100, 100, 300, 200);
  settle();
  ASSERT_EQ(platform::focused_client(), client_of(a));
  EXPECT_EQ(windows::window_slot(a).returnFocus, frame());
  const int b = open_child(flag::defaults | flag::popup, a, 150, 150, 200, 100);
  settle();
  EXPECT_EQ(windows::window_slot(b).returnFocus, frame_of(a));
  const int c = open_child(kInside, a);
  settle();
  // Whatever had the focus last is where the focus goes back to.
  const platform::Handle last = windows::window_table().lastFocused;
  const int d = open_child(flag::defaults | flag::popup, b, 180, 180, 100, 80);
  settle();
  ASSERT_EQ(platform::focused_client(), client_of(d));
  EXPECT_EQ(windows::window_slot(d).returnFocus, last);
  const platform::Handle gone[] = {frame_of(a), frame_of(b), frame_of(c), frame_of(d), client_of(c)};

  // Closing the owned popup alone gives the focus back to the frame it came from.
  windows::WindowCloseChild(d);
  settle();
  EXPECT_EQ(platform::focused_client(), platform::frame_client(last));
  EXPECT_EQ(windows::WindowExists(b), 1);

  windows::WindowCloseChild(a);
  settle();
  for (const int n : {a, b, c, d}) EXPECT_EQ(windows::WindowExists(n), 0) << n;
  for (const platform::Handle h : gone) EXPECT_FALSE(platform::is_live(h));
  EXPECT_EQ(windows::window_table().highest, 0);
  EXPECT_EQ(platform::active_frame(), frame());
  EXPECT_EQ(platform::focused_client(), client());
  EXPECT_EQ(windows::current_window().number, 0);
}

TEST_F(ChildWindows, AWindowOutsideTheClosedOneTakesItsReturnFocusAndKeepsTheFocus) {
  open_main();
  const int a = open_child(flag::defaults, 0, 100, 100, 300, 200);
  settle();
  const int d = open_child(flag::defaults, 0, 500, 100, 300, 200);
  settle();
  ASSERT_EQ(windows::window_slot(d).returnFocus, frame_of(a));
  ASSERT_EQ(platform::focused_client(), client_of(d));
  // a did not hold the focus: closing it leaves the focus where it is.
  windows::WindowCloseChild(a);
  settle();
  EXPECT_EQ(windows::WindowExists(d), 1);
  EXPECT_EQ(platform::focused_client(), client_of(d));
  EXPECT_EQ(windows::window_slot(d).returnFocus, frame());
  windows::WindowCloseChild(d);
  settle();
  EXPECT_EQ(platform::focused_client(), client());
}

TEST_F(ChildWindows, ClosingTheCurrentWindowMakesTheMainWindowCurrentAndMarksItsFlags) {
  open_main(1000, 500);
  const int a = open_child(kHiddenPopup);
  const int b = open_child(kHiddenPopup);
  ASSERT_EQ(windows::current_window().number, b);
  windows::WindowCloseChild(a);
  EXPECT_EQ(windows::current_window().number, b);
  EXPECT_EQ(windows::window_slot(a).flags, 0);
  windows::WindowCloseChild(b);
  EXPECT_EQ(windows::current_window().number, 0);
  EXPECT_EQ(windows::current_window().width, 1000);
  EXPECT_EQ(windows::window_slot(b).flags, -1);
  // The slots are free again, lowest first.
  EXPECT_EQ(open_child(kHiddenPopup), a);
}

TEST_F(ChildWindows, ToolbarsOfAChildGoThroughTheToolbarHook) {
  open_main();
  const std::vector<ToolbarCall>& calls = record_toolbar_calls();
  windows::WindowOpenChildArgs args;
  args.flags = kInside;
  args.toolbars = std::array<int, 4>{0, 30107, 0, 30103};
  int n = 0;
  windows::WindowOpenChild(n, args);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].window, n);
  EXPECT_EQ(calls[0].position, 1);
  EXPECT_EQ(calls[0].resource, 30107);
  EXPECT_EQ(calls[1].position, 3);
  EXPECT_EQ(calls[1].resource, 30103);
}

TEST_F(ChildWindows, AMissingMenuIsReportedAndThePopupOpensAnyway) {
  open_main();
  windows::WindowOpenChildArgs args;
  args.flags = kHiddenPopup;
  args.menu = 30002;
  int n = 0;
  windows::WindowOpenChild(n, args);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(last_error(), 1002);
  EXPECT_EQ(windows::WindowExists(1), 1);
}

}  // namespace

namespace {

// The waiting loop drops what comes before the current window's close request (another
// window's included), then closes that window.
TEST_F(ChildWindows, TheWaitingLoopEndsOnTheCurrentWindowsCloseRequestAndClosesIt) {
  open_main();
  const int other = open_child(7);
  const int waited = open_child(7);
  settle();
  windows::WindowSetCurrent(waited);
  platform::testing::request_close(windows::window_slot(other).frame);
  platform::testing::request_close(windows::window_slot(waited).frame);
  windows::ChildWindowWaitClose();
  EXPECT_EQ(windows::WindowExists(waited), 0);
  EXPECT_EQ(windows::WindowExists(other), 1);
}

}  // namespace
