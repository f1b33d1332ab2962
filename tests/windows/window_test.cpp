// The main window on the offscreen window system: opening and its defaults on given screens,
// the current window, placement, status bar, title, information and shutdown.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "toolkit_fixture.h"
#include "platform/frames.h"
#include "toolkit/startup.h"
#include "windows/child_windows.h"
#include "windows/procedures.h"
#include "windows/resources.h"

namespace {

using toolkit_test::screen;
using toolkit_test::Toolkit;
namespace kind = windows::kind;

using MainWindow = Toolkit;

TEST_F(MainWindow, AbsentSizeIsEightyPercentOfTheMonitorCentred) {
  // The screens are overridden before the window opens, since the default size and position are
  // taken from the monitor table as it stands at that moment. TearDown clears the override and
  // measures again.
  use_screens({screen(0, 0, 1920, 1080)});
  windows::WindowOpenArgs args;
  // 39 is 7 plus 32. MonitorTwoCentresOnIt opens with 7 and gets no status bar, so the 32 is what
  // brings the bar this test reads.
  args.flags = 39;
  args.title = "Fundara";
  windows::WindowOpen(args);
  settle();
  const platform::Point size = platform::client_size(client());
  // 80 percent of 1920 is 1536 and of 1080 is 864; both are whole, so no rounding shows here.
  EXPECT_EQ(size.x, 1536);
  EXPECT_EQ(size.y, 864);
  EXPECT_EQ(windows::current_window().width, 1536);
  EXPECT_EQ(windows::current_window().height, 864);
  EXPECT_EQ(windows::current_window().number, 0);
  // Centred by the client, then moved up by half the status bar.
  const platform::Point at = platform::frame_position(frame());
  // Horizontally 384 pixels are left over, 192 on each side. Vertically 216 are left, so 108
  // above, less half the status bar's height in integer division.
  EXPECT_EQ(at.x, (1920 - 1536) / 2);
  EXPECT_EQ(at.y, (1080 - 864) / 2 - platform::status_bar_height(bar()) / 2);
  EXPECT_EQ(platform::title(frame()), "Fundara");
  EXPECT_EQ(windows::WindowInfoQuery(3), 39);
  EXPECT_EQ(windows::WindowInfoQuery(16), 1);
  // Shown without a repaint event.
  expect_nothing_more();
}

TEST_F(MainWindow, MonitorOutsideTheCountMeansMonitorOne) {
  use_screens({screen(0, 0, 1920, 1080), screen(1920, 0, 1280, 1024)});
  windows::WindowOpenArgs args;
  args.monitor = 3;
  windows::WindowOpen(args);
  settle();
  // 1536 is 80 percent of the first screen's 1920, and 192 is half of the 384 left over. Opened on
  // the second screen, the client would have been 1024 wide.
  EXPECT_EQ(platform::client_size(client()).x, 1536);
  EXPECT_EQ(platform::frame_position(frame()).x, 192);
}

TEST_F(MainWindow, MonitorTwoCentresOnIt) {
  use_screens({screen(0, 0, 1920, 1080), screen(1920, 0, 1280, 1024)});
  windows::WindowOpenArgs args;
  args.monitor = 2;
  args.flags = 7;  // no status bar
  windows::WindowOpen(args);
  settle();
  EXPECT_EQ(platform::client_size(client()).x, 1024);
  // 80 percent of 1024 is 819.2, which comes to 819 whole pixels.
  EXPECT_EQ(platform::client_size(client()).y, 819);
  // The position counts from the left of the first screen: 1920 + 128 = 2048. Vertically (1024 -
  // 819) / 2 gives 102, with nothing taken off because there is no status bar.
  EXPECT_EQ(platform::frame_position(frame()).x, 1920 + (1280 - 1024) / 2);
  EXPECT_EQ(platform::frame_position(frame()).y, (1024 - 819) / 2);
  EXPECT_EQ(bar(), platform::Handle::none);
  int item = 0;
  windows::WindowInfoItem(18, item);
  EXPECT_EQ(item, 2);
}

TEST_F(MainWindow, MonitorTableFromTheScreensWithANegativeLeft) {
  use_screens({screen(0, 0, 1920, 1080), screen(-1280, 0, 1280, 1024)});
  EXPECT_EQ(windows::WScreenInfo(36), 2);
  // The left edge of all screens together is -1280, and the total width runs from there to 1920,
  // which makes 3200. Item 1 stays the width of the primary screen alone.
  EXPECT_EQ(windows::WScreenInfo(37), -1280);
  EXPECT_EQ(windows::WScreenInfo(39), 3200);
  EXPECT_EQ(windows::WScreenInfo(1), 1920);
  // This index counts from 0, unlike the monitor argument of WindowOpen, where 2 means the second
  // screen.
  EXPECT_EQ(windows::MonitorTable().primary, 0);
  use_screens({});
  // An empty list must still yield one monitor with a usable width; the exact width is not fixed
  // by the test.
  EXPECT_EQ(windows::WScreenInfo(36), 1);
  EXPECT_GT(windows::WScreenInfo(1), 0);
}

TEST_F(MainWindow, SecondOpenChangesNothing) {
  open_main(800, 400);
  // The handle tells a window left alone from one that was closed and built again, which size and
  // title could not do by themselves.
  const platform::Handle first = frame();
  windows::WindowOpenArgs again;
  again.width = 300;
  again.height = 200;
  again.title = "Other";
  windows::WindowOpen(again);
  EXPECT_EQ(frame(), first);
  EXPECT_EQ(platform::client_size(client()).x, 800);
  EXPECT_EQ(platform::title(frame()), "Fundara");
}

TEST_F(MainWindow, BackgroundFillsTheBackingImage) {
  open_main(400, 300);
  EXPECT_EQ(platform::pixel(client(), 200, 150), graphics::RgbValue(239, 239, 239));
}

TEST_F(MainWindow, MissingMenuAndDialogAreReportedAndTheWindowOpens) {
  windows::WindowOpenArgs args;
  args.width = 300;
  args.height = 200;
  // No menu resource has this number. The failure is reported as 1002, but it must not stop the
  // window from opening.
  args.menu = 30001;
  windows::WindowOpen(args);
  EXPECT_EQ(services::ErrorQuery(1), 1002);
  EXPECT_TRUE(platform::is_live(frame()));
  // The window has to go first: a WindowOpen while the main window is open is ignored, and the
  // dialog would never be looked up.
  toolkit::WindowShutdown();
  args.menu = 0;
  args.dialog = 291;
  windows::WindowOpen(args);
  EXPECT_EQ(services::ErrorQuery(1), 1007);
  EXPECT_TRUE(platform::is_live(frame()));
}

TEST_F(MainWindow, ShutdownLeavesNoWindow) {
  open_main();
  // Both handles are copied before the shutdown, because afterwards the slot no longer leads to
  // them.
  const platform::Handle f = frame();
  const platform::Handle c = client();
  toolkit::WindowShutdown();
  EXPECT_FALSE(platform::is_live(f));
  EXPECT_FALSE(platform::is_live(c));
  EXPECT_EQ(windows::WindowExists(0), 0);
  EXPECT_EQ(windows::window_table().highest, 0);
  EXPECT_FALSE(windows::window_table().mainOpen);
  // A closed slot holds -1, not the 0 of a slot that never had a window. Code that tests single
  // bits of the flags sees them all set in a closed slot.
  EXPECT_EQ(windows::window_slot(0).flags, -1);
  // The number must be -1 and not 0, since 0 is the main window's own number.
  EXPECT_EQ(windows::WindowNumberOfHandle(f), -1);
  int flag = 0;
  windows::EventIsEnabled(kind::mouse_up, flag);
  EXPECT_EQ(flag, 0);
  // And it opens again.
  open_main(300, 200);
  EXPECT_TRUE(platform::is_live(frame()));
}

TEST_F(MainWindow, InvalidWindowsGive1003AndChangeNothing) {
  open_main();
  for (const int n : {-1, 1, 50, 51}) {
    // Cleared on each pass, so that every 1003 comes from its own call and not from the number
    // before.
    services::ErrorNumberSet(0);
    windows::WindowSetCurrent(n);
    EXPECT_EQ(services::ErrorQuery(1), 1003) << n;
    EXPECT_EQ(windows::current_window().number, 0);
  }
  services::ErrorNumberSet(0);
  // The third argument is the window. Pane 1 exists in the main window, so the 1003 can only come
  // from window 7, which is not open.
  windows::WindowOutStatusBar(1, "x", 7);
  EXPECT_EQ(services::ErrorQuery(1), 1003);
}

TEST_F(MainWindow, WindowToFrontOfAClosedWindowLeaves1003) {
  open_main();
  services::ErrorNumberSet(0);
  windows::WindowToFront(5);
  EXPECT_EQ(services::ErrorQuery(1), 1003);
  // A window that exists: the last error is what it was.
  services::ErrorNumberSet(77);
  // 77 is an arbitrary mark: starting from 0, an error left alone could not be told from one that
  // was cleared. A caller therefore cannot read success from the last error after this routine.
  windows::WindowToFront(0);
  EXPECT_EQ(services::ErrorQuery(1), 77);
}

TEST_F(MainWindow, StatusBarPanesFromUnitsAndPixels) {
  open_main(1000, 300);
  const int end = platform::frame_inner_size(frame()).x - windows::kSizeGripRoom;
  // Each entry is a pane's width and -1 takes what remains. In a client 1000 pixels wide, 1 unit
  // comes to 0 pixels and 7500 units to 749, so the second pane ends at 0 + 749.
  const int units[] = {1, 7500, -1};
  const int raised[] = {2, 2, 2};
  windows::WindowStatusBarPanes(3, units, std::span<const int>(raised));
  ASSERT_EQ(platform::status_bar_part_count(bar()), 3);
  const auto right = [&](int part) {
    const platform::Rect r = platform::status_bar_part_rect(bar(), part);
    return r.x + r.width;
  };
  EXPECT_EQ(right(1), 0);
  EXPECT_EQ(right(2), 749);
  EXPECT_EQ(right(3), end);

  const int pixels[] = {100, -1, 50};
  // The last argument, 1, makes the widths pixels. The panes of 100 and 50 are fixed and the
  // middle one gets end - 150, so it stops 50 short of the end.
  windows::WindowStatusBarPanes(3, pixels, std::nullopt, 1);
  EXPECT_EQ(right(1), 100);
  EXPECT_EQ(right(2), end - 50);
  EXPECT_EQ(right(3), end);

  // Two panes taking the rest, or no panes: ignored.
  const int two_rests[] = {-1, 10, -1};
  // Either call, if obeyed, would move the first pane's edge, so an edge still at 100 shows that
  // the earlier layout was kept whole.
  windows::WindowStatusBarPanes(3, two_rests);
  windows::WindowStatusBarPanes(0, pixels);
  EXPECT_EQ(right(1), 100);

  // Trailing blanks are dropped from the text before it is shown.
  windows::WindowOutStatusBar(2, "Fundara Input Model  ");
  EXPECT_EQ(platform::status_bar_text(bar(), 2), "Fundara Input Model");
  services::ErrorNumberSet(0);
  // A pane number out of range, or beyond the three panes set, is ignored without an error,
  // whereas a window that is not open gives 1003. The empty first pane shows that the text was not
  // put there instead.
  windows::WindowOutStatusBar(0, "no");
  windows::WindowOutStatusBar(256, "no");
  windows::WindowOutStatusBar(200, "beyond the panes");
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(platform::status_bar_text(bar(), 1), "");
}

TEST_F(MainWindow, StatusBarAtOpeningLeavesGripRoomOnlyOnASizableFrame) {
  // Opened into a table that never had a window (flags 0) and again after a shutdown (flags
  // -1): the first pane reaches the end less the grip's room only when the frame can be sized.
  struct Case {
    int previous_flags;
    int flags;
  };
  const Case cases[] = {{0, 39}, {0, 39 | 64}, {-1, 39}, {-1, 39 | 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "previous " << c.previous_flags << ", flags " << c.flags);
    // The leftover flags are planted to catch a layout that reads the slot before the new flags
    // are stored. With -1, bit 64 looks set and a sizable frame would lose its grip room; with 0
    // it looks clear and a fixed frame would get room it does not need.
    windows::window_slot(0).flags = c.previous_flags;
    open_main(1000, 300, c.flags);
    const platform::Rect pane = platform::status_bar_part_rect(bar(), 1);
    // Bit 64 marks a frame that cannot be sized. Such a frame has no grip, and the pane runs to
    // the very end.
    const int grip = (c.flags & 64) != 0 ? 0 : windows::kSizeGripRoom;
    EXPECT_EQ(pane.x + pane.width, platform::frame_inner_size(frame()).x - grip);
    // Needed inside the loop, because the next open would be ignored while this window exists.
    toolkit::WindowShutdown();
  }
}

TEST_F(MainWindow, PanesFollowAResize) {
  open_main(1000, 300);
  const int pixels[] = {100, -1, 50};
  windows::WindowStatusBarPanes(3, pixels, std::nullopt, 1);
  windows::WindowMoveSize(600, 300);
  // The panes are checked only after pumping, so that messages queued by the resize have been
  // handled.
  for (int i = 0; i < 3; ++i) platform::pump(false);
  const platform::Rect r = platform::status_bar_part_rect(bar(), 3);
  // The last pane has a fixed width of 50, so its edge lands here only if the middle pane is
  // worked out again for the new frame width.
  EXPECT_EQ(r.x + r.width, platform::frame_inner_size(frame()).x - windows::kSizeGripRoom);
}

TEST_F(MainWindow, ErrorModeThreeWritesTheFirstPane) {
  open_main();
  services::ErrorModeSet(3);
  windows::WindowSetCurrent(9);
  // Mode 3 is needed only while the failing call runs; the text stays in the pane after the mode
  // is back at 0.
  services::ErrorModeSet(0);
  const std::string text = platform::status_bar_text(bar(), 1);
  // Searching backwards from position 0 is a test for a prefix, so the wording after the error
  // number is left open. The name reported is YYWindowSelect, not the public routine called above.
  EXPECT_EQ(text.rfind("Internal routine:YYWindowSelect Error=1003:", 0), 0u) << text;
}

// The frame and child windows carry the program's icon from their opening; the title routine
// changes it to another icon resource, or back to the program's, and keeps it when the icon
// asked for does not exist. The two icons differ in size, so the size tells which one shows.
TEST_F(MainWindow, TitleAndIcon) {
  windows::ResourceImage program;
  program.width = program.height = 32;
  program.argb.assign(32 * 32, 0xff2050a0u);
  windows::ResourceImage other;
  other.width = other.height = 16;
  other.argb.assign(16 * 16, 0xffa05020u);
  // Registered before the window opens, since the frame takes its icon at that point. Numbered
  // icons are looked up by their number in decimal text, as in "2040".
  windows::resource_set().icons[std::string(windows::kProgramIcon)] = program;
  windows::resource_set().icons["2040"] = other;
  const auto icon_width = [](platform::Handle frame) { return platform::frame_icon_size(frame).x; };

  open_main();
  EXPECT_EQ(icon_width(frame()), 32);
  windows::WindowOpenChildArgs child;
  child.flags = 7;
  int number = -1;
  windows::WindowOpenChild(number, child);
  // An assertion that ends the test: a number still at -1 must not be used as a slot index below.
  ASSERT_GT(number, 0);
  EXPECT_EQ(icon_width(windows::window_slot(number).frame), 32);
  // WindowTitle takes no window number, so the main window is made current again before its title
  // and icon are changed.
  windows::WindowSetCurrent(0);

  windows::WindowTitle("Project A   ");
  EXPECT_EQ(platform::title(frame()), "Project A");
  services::ErrorNumberSet(0);
  // No title given means the title stays. Icon 3 is not registered, so 1015 is reported and the 32
  // pixel icon remains.
  windows::WindowTitle(std::nullopt, 3);
  EXPECT_EQ(platform::title(frame()), "Project A");
  EXPECT_EQ(services::ErrorQuery(1), 1015);
  EXPECT_EQ(icon_width(frame()), 32);
  windows::WindowTitle(std::nullopt, 2040);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(platform::title(frame()), "Project A");
  EXPECT_EQ(icon_width(frame()), 16);
  // -1 leaves the icon alone, while 0 further down asks for the program's icon again.
  windows::WindowTitle("B", -1);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(icon_width(frame()), 16);
  windows::WindowTitle(std::nullopt, 0);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(icon_width(frame()), 32);
  // Without the program's icon, icon 0 cannot be loaded either.
  windows::resource_set().icons.erase(std::string(windows::kProgramIcon));
  windows::WindowTitle(std::nullopt, 0);
  EXPECT_EQ(services::ErrorQuery(1), 1015);
  // The frame keeps showing the icon it already has, even though its resource has been taken away.
  EXPECT_EQ(icon_width(frame()), 32);
  // The resource set is shared and TearDown has no step of its own for it, so the test removes
  // what it added.
  windows::resource_set().icons.erase("2040");
}

TEST_F(MainWindow, PlacementAndInformation) {
  open_main(640, 480);
  // The arguments are width, height, left, top and state. An absent one keeps its present value,
  // which is why the size is still 640 by 480 below.
  windows::WindowMoveSize(std::nullopt, std::nullopt, 50, 60);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  EXPECT_EQ(windows::WindowInfoQuery(5), 50);
  EXPECT_EQ(windows::WindowInfoQuery(6), 60);
  EXPECT_EQ(windows::WindowInfoQuery(1), 640);
  EXPECT_EQ(windows::WindowInfoQuery(2), 480);
  EXPECT_EQ(windows::WindowInfoQuery(4), 0);
  EXPECT_EQ(windows::WindowInfoQuery(9), 1);
  EXPECT_EQ(windows::WindowInfoQuery(10), 0);
  EXPECT_EQ(windows::WindowInfoQuery(11), 640);
  EXPECT_EQ(windows::WindowInfoQuery(15), 50);
  int parent = 0;
  windows::WindowParentNumber(parent);
  // A main window has no parent; -1 says so, because 0 would name a real window.
  EXPECT_EQ(parent, -1);
  const platform::Rect client_rect = platform::client_screen_rect(client());
  EXPECT_EQ(windows::WindowInfoQuery(7), client_rect.x);
  EXPECT_EQ(windows::WindowInfoQuery(8), client_rect.y);

  windows::WindowMoveSize(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3);
  // Item 9 reports the state just asked for: 3 here, then 1 again, the value it had after opening.
  EXPECT_EQ(windows::WindowInfoQuery(9), 3);
  windows::WindowMoveSize(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
  EXPECT_EQ(windows::WindowInfoQuery(9), 1);
}

TEST_F(MainWindow, ClientFillRectAndScroll) {
  open_main(200, 100);
  const int red = graphics::RgbValue(255, 0, 0);
  const int blue = graphics::RgbValue(0, 0, 255);
  const int background = graphics::RgbValue(239, 239, 239);
  // The rectangle drawn reaches right + 2 and bottom + 2, ends excluded.
  windows::ClientFillRect(10, 10, 20, 20, red);
  EXPECT_EQ(platform::pixel(client(), 10, 10), red);
  EXPECT_EQ(platform::pixel(client(), 21, 21), red);
  EXPECT_EQ(platform::pixel(client(), 22, 22), background);
  EXPECT_EQ(platform::pixel(client(), 9, 9), background);
  windows::ClientFillRect(0, 0, 5, 5, -2);  // the window's background
  EXPECT_EQ(platform::pixel(client(), 1, 1), background);
  // The content moves 30 to the right and 5 up. The red square covering 10 to 21 both ways lands
  // on 40 to 51 across and 5 to 16 down, which the next three pixels check at its corners. Columns
  // 0 to 29 and rows 95 to 99 are uncovered and take the blue.
  windows::ClientScroll(30, -5, blue);
  EXPECT_EQ(platform::pixel(client(), 40, 5), red);
  EXPECT_EQ(platform::pixel(client(), 51, 16), red);
  EXPECT_EQ(platform::pixel(client(), 52, 16), background);
  EXPECT_EQ(platform::pixel(client(), 29, 5), blue);  // the uncovered strip on the left
  EXPECT_EQ(platform::pixel(client(), 100, 97), blue);  // and at the bottom
  EXPECT_EQ(platform::pixel(client(), 100, 50), background);
}

TEST_F(MainWindow, RedrawNowPostsOneFullRepaint) {
  open_main(300, 200);
  windows::client_redraw_now(0);
  const auto t = wait();
  EXPECT_EQ(t.kind, kind::repaint);
  EXPECT_EQ(t.event.pixelWidth, 300);
  EXPECT_EQ(t.event.pixelHeight, 200);
  // One request must give a single event covering the whole client area, not one for each area
  // repainted.
  expect_nothing_more();
}

TEST_F(MainWindow, PaperItemFollowsTheLocale) {
  platform::testing::pin_locale_paper(9);
  int v = 0;
  windows::OsInformationLookup(101, v);
  EXPECT_EQ(v, 5);
  platform::testing::pin_locale_paper(1);
  // The second lookup must give a new answer at once, so the result of the first must not be kept.
  windows::OsInformationLookup(101, v);
  EXPECT_EQ(v, 9);
  // TearDown does nothing about the pinned paper, so the test sets it back itself.
  platform::testing::pin_locale_paper(-1);
}

TEST_F(MainWindow, BeepsFollowTheSwitch) {
  open_main();
  platform::testing::reset_beep_count();
  windows::WBeepMode("OFF");
  windows::WBeepMode("other");
  EXPECT_EQ(platform::testing::beep_count(), 0);
  // Without an argument the routine sounds even after "OFF".
  windows::WBeepMode();
  EXPECT_EQ(platform::testing::beep_count(), 1);
  // Lower case and a trailing blank are accepted. Together these two calls add one beep, taking
  // the count from 1 to 2.
  windows::WBeepMode("on ");
  windows::WBeepMode("x");
  EXPECT_EQ(platform::testing::beep_count(), 2);
  windows::BeepIfEnabled(0);
  EXPECT_EQ(platform::testing::beep_count(), 3);
}

// The toolkit's beep plays the desktop's default sound, whether the switch lets it or force asks
// for it; where that sound cannot play, the window system's bell rings in its place.
TEST_F(MainWindow, TheBeepPlaysTheDesktopsSoundOrElseTheBell) {
  open_main();
  platform::testing::reset_beep_count();
  std::vector<std::string> heard;
  bool playable = true;
  // The player reads playable by reference, so changing the variable later makes the same player
  // fail. Its result says whether the sound could be played.
  platform::testing::set_sound_player([&](std::string_view sound) {
    heard.emplace_back(sound);
    return playable;
  });
  windows::BeepEnableSet(1);
  windows::BeepIfEnabled(0);
  windows::BeepEnableSet(0);
  windows::BeepIfEnabled(0);
  windows::BeepIfEnabled(1);
  // Three calls give two sounds: switch on without force, and switch off with force. The one
  // between, with neither, stays silent.
  EXPECT_EQ(heard, (std::vector<std::string>{"bell", "bell"}));
  EXPECT_EQ(platform::testing::plain_bell_count(), 0);

  playable = false;
  windows::BeepIfEnabled(1);
  // The player is asked first even when it fails, so this attempt is recorded too and the bell
  // follows it. The beep count takes in both ways of sounding: two sounds and one bell make 3.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(platform::testing::plain_bell_count(), 1) << "no sound: the bell";
  EXPECT_EQ(platform::testing::beep_count(), 3);
  // The switch outlives the test and TearDown does not restore it, so it is left on for the tests
  // that follow.
  windows::BeepEnableSet(1);
}

}  // namespace
