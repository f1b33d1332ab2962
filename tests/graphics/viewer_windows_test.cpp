// Bitmap viewers: the refusals of opening one, the frame fitted to the picture, scrolling by
// keys, bars, drag and wheel with its events, the pixels shown, modal viewers and mode 1, and
// what the memory-bitmap routines see of a viewer.

#include "graphics/bitmap_viewer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/bitmap_info.h"
#include "graphics/bitmap_transfer.h"
#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics_fixture.h"
#include "platform/bitmap_viewer.h"
#include "platform/canvas.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "services/statuses.h"
#include "windows/child_windows.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace {

namespace status = services::status;
namespace option = graphics::viewer_option;
using platform::testing::KeyStroke;

constexpr int kRed = 255;
constexpr int kGreen = 65280;
constexpr int kBlue = 16711680;
constexpr int kMenu = 30001;
constexpr int kToolbar = 30102;

struct Taken {
  int kind = 0;
  windows::ToolkitEvent event;
};

class Viewers : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    windows::event_queue_reset();
    windows::EventEnable(windows::kind::viewer_scroll, 1);
  }
  void TearDown() override {
    windows::resources_clear();
    Graphics::TearDown();
    windows::event_queue_reset();
  }

  // A bitmap of the size whose four quarters are red, green, blue and white, with a black
  // pixel at (x, y) = (width - 1, height - 1); its entry index.
  static int quarters(int width, int height) {
    int handle = 0;
    graphics::WBitmapCreate(handle, width, height, 0xffffff);
    EXPECT_NE(handle, 0);
    const int entry = handle - 1;
    graphics::BitmapFillRect(entry, 0, 0, width / 2 - 1, height / 2 - 1, kRed);
    graphics::BitmapFillRect(entry, width / 2, 0, width - 1, height / 2 - 1, kGreen);
    graphics::BitmapFillRect(entry, 0, height / 2, width / 2 - 1, height - 1, kBlue);
    graphics::BitmapFillRect(entry, width - 1, height - 1, width - 1, height - 1, 0);
    return entry;
  }
  // The colour the bitmap has at (x, y).
  static int bitmap_colour(int entry, int x, int y) {
    return platform::canvas_pixel(graphics::bitmap_canvas(entry), x, y);
  }

  // A child window with this client size, current; its number.
  static int child(int width, int height, int flags = 7, std::optional<int> menu = std::nullopt) {
    windows::WindowOpenChildArgs args;
    args.flags = flags;
    args.width = width;
    args.height = height;
    args.menu = menu;
    if (menu) args.toolbars = std::array<int, 4>{kToolbar, 0, 0, 0};
    int n = -1;
    windows::WindowOpenChild(n, args);
    EXPECT_GT(n, 0);
    settle();
    return n;
  }

  static int open(int entry, int x, int y, int mode, int options) {
    const platform::Point size = platform::canvas_size(graphics::bitmap_canvas(entry));
    int st = -1;
    graphics::BitmapViewerOpen(entry, size.x, size.y, x, y, mode, options, st);
    settle();
    return st;
  }

  static void settle() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
  }

  static platform::Handle viewer(int n) {
    const graphics::BitmapViewerRecord* r = graphics::bitmap_viewer_record(n);
    return r != nullptr ? r->viewerWindow : platform::Handle::none;
  }
  static platform::Point client(int n) { return platform::client_size(windows::window_slot(n).client); }

  // The events the input queued, up to the first of the kind (none found: kind 0). One pending
// event is all the toolkit holds: each input is taken before the next is given.
  static Taken next(int kind) {
    for (int i = 0; i < 20; ++i) {
      Taken t;
      windows::EventPeek(t.kind, t.event);
      if (t.kind == kind) return t;
      if (t.kind == windows::kind::none) platform::pump(false);
    }
    return {};
  }
  // The viewer-scroll events the input queued, in order, as (x, y) pairs.
  static std::vector<std::array<int, 2>> scrolls() {
    std::vector<std::array<int, 2>> out;
    for (int i = 0; i < 20; ++i) {
      Taken t;
      windows::EventPeek(t.kind, t.event);
      if (t.kind == windows::kind::viewer_scroll) out.push_back({t.event.value1, t.event.value2});
      if (t.kind == windows::kind::none) platform::pump(false);
    }
    return out;
  }
  static void drain() {
    for (int i = 0; i < 10; ++i) {
      Taken t;
      windows::EventPeek(t.kind, t.event);
    }
  }

  static platform::ViewerBars bars(int n) { return platform::viewer_bars(viewer(n)); }
};

TEST_F(Viewers, RefusalsLeaveTheWindowAsItWas) {
  const int entry = quarters(300, 200);
  const int huge_entry = [] {
    int handle = 0;
    graphics::WBitmapCreate(handle, 70000, 2, 0);
    return handle - 1;
  }();
  ASSERT_GE(huge_entry, 0);

  // The main window.
  windows::WindowSetCurrent(0);
  EXPECT_EQ(open(entry, 0, 0, 2, 0), status::kNotChildWindow.number);
  EXPECT_EQ(windows::window_slot(0).kind, windows::window_kind::plain);

  // A bitmap that is the drawing target.
  const int n = child(400, 300);
  graphics::IGrSelect(graphics::kTargetBitmap, entry + 1);
  EXPECT_EQ(open(entry, 0, 0, 2, 0), status::kBitmapInUse.number);
  graphics::IGrSelect(graphics::kTargetWindow, n);

  // Too wide for a scroll event's 16 bits.
  EXPECT_EQ(open(huge_entry, 0, 0, 2, 0), status::kViewerInitFailed.number);

  // A window holding another inside its client.
  windows::WindowOpenChildArgs inside;
  inside.flags = 16 | 7;
  inside.parent = n;
  int k = -1;
  windows::WindowOpenChild(k, inside);
  ASSERT_GT(k, 0);
  windows::WindowSetCurrent(n);
  EXPECT_EQ(open(entry, 0, 0, 2, 0), status::kInsideWindowsExist.number);
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::plain);
  EXPECT_EQ(graphics::BitmapViewerOf(entry), 0);

  // A split window is converted already.
  windows::WindowCloseChild(k);
  windows::WindowSetCurrent(n);
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes);
  ASSERT_GT(panes[0], 0);
  windows::WindowSetCurrent(n);
  EXPECT_EQ(open(entry, 0, 0, 2, 0), status::kAlreadyConverted.number);
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::split);

  // A pane takes only the modeless mode: it opens so, and its frame is not fitted.
  windows::WindowSetCurrent(panes[0]);
  const platform::Point before = client(panes[0]);
  EXPECT_EQ(open(entry, 0, 0, 1, 0), status::kInvalidViewerMode.number);
  ASSERT_NE(graphics::bitmap_viewer_record(panes[0]), nullptr);
  EXPECT_EQ(graphics::bitmap_viewer_record(panes[0])->viewerMode, 2);
  EXPECT_EQ(graphics::bitmap_viewer_modal_count(), 0);
  EXPECT_EQ(client(panes[0]).x, before.x);
  EXPECT_EQ(client(panes[0]).y, before.y);
  EXPECT_EQ(graphics::BitmapViewerOf(entry), panes[0]);
  // Below the picture the pane shows its background.
  const platform::Point area = platform::viewer_picture_size(viewer(panes[0]));
  ASSERT_GT(area.y, 210);
  EXPECT_EQ(platform::testing::grab_colour(viewer(panes[0]), 10, 199), kBlue);
  EXPECT_EQ(platform::testing::grab_colour(viewer(panes[0]), 10, 205),
            platform::system_colour(platform::SystemColour::window));
}

// The frame shrinks to a picture smaller than its client; a picture wider only makes it as
// tall as the picture and a bar; a picture larger both ways keeps it, with pages of the area
// the bars leave.
TEST_F(Viewers, TheFrameIsFittedToThePicture) {
  const int breadth = platform::viewer_scroll_bar_breadth();
  struct Case {
    int bitmap_w, bitmap_h;
    int client_w, client_h;
    bool across, upright;
  };
  const Case cases[] = {
      {200, 100, 200, 100, false, false},
      {800, 100, 600, 100 + breadth, true, false},
      {100, 900, 100 + breadth, 400, false, true},
      {2000, 1500, 600, 400, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bitmap_w) + " x " + std::to_string(c.bitmap_h));
    const int entry = quarters(c.bitmap_w, c.bitmap_h);
    const int n = child(600, 400);
    ASSERT_EQ(open(entry, 0, 0, 2, 0), 0);
    EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::bitmap_viewer);
    EXPECT_EQ(windows::WindowNumberOfHandle(viewer(n)), n);
    EXPECT_EQ(client(n).x, c.client_w);
    EXPECT_EQ(client(n).y, c.client_h);
    const platform::ViewerBars b = bars(n);
    EXPECT_EQ(b.horizontal, c.across);
    EXPECT_EQ(b.vertical, c.upright);
    const platform::Point area = platform::viewer_picture_size(viewer(n));
    EXPECT_EQ(b.h_page, std::min(area.x, c.bitmap_w));
    EXPECT_EQ(b.v_page, std::min(area.y, c.bitmap_h));
    EXPECT_EQ(b.h_max, c.bitmap_w - b.h_page);
    EXPECT_EQ(b.v_max, c.bitmap_h - b.v_page);
    windows::WindowCloseChild(n);
    graphics::WBitmapDestroy(entry + 1);
    settle();
  }
}

TEST_F(Viewers, KeysScrollByPixelsPagesAndToTheEnds) {
  const int entry = quarters(2000, 1500);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 10, 20, 2, option::keys), 0);
  const platform::ViewerBars b = bars(n);
  ASSERT_EQ(b.h_pos, 10);
  ASSERT_EQ(b.v_pos, 20);
  drain();
  const platform::Handle v = viewer(n);
  struct Step {
    KeyStroke key;
    int x, y;
  };
  const platform::Modifiers ctrl{true, false, false};
  const Step steps[] = {
      {{34, ctrl}, 10, b.v_max},        // Ctrl+Page Down: the bottom
      {{36, {}}, 0, b.v_max},           // Home: a page left, held at 0
      {{35, {}}, b.h_page, b.v_max},    // End: a page right
      {{39, {}}, b.h_page + 1, b.v_max},  // Right: one pixel
      {{38, {}}, b.h_page + 1, b.v_max - 1},
      {{33, {}}, b.h_page + 1, b.v_max - 1 - b.v_page},
      {{35, ctrl}, b.h_max, b.v_max - 1 - b.v_page},
      {{33, ctrl}, b.h_max, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key.vk);
    platform::testing::key_click(v, s.key);
    const Taken t = next(windows::kind::viewer_scroll);
    EXPECT_EQ(t.kind, windows::kind::viewer_scroll);
    EXPECT_EQ(t.event.window, n);
    EXPECT_EQ(t.event.value1, s.x);
    EXPECT_EQ(t.event.value2, s.y);
    EXPECT_EQ(t.event.value3, 2);
    EXPECT_EQ(bars(n).h_pos, s.x);
    EXPECT_EQ(bars(n).v_pos, s.y);
    int value = 0;
    graphics::WindowScrollInfo(n, 4, value);
    EXPECT_EQ(value, s.x);
    graphics::WindowScrollInfo(n, 5, value);
    EXPECT_EQ(value, s.y);
  }
}

// Without the key option the keys are the program's, marked as a viewer's.
TEST_F(Viewers, WithoutTheKeyOptionKeysBecomeKeyEvents) {
  const int entry = quarters(2000, 1500);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 0, 0, 2, option::drag), 0);
  drain();
  platform::testing::key_click(viewer(n), KeyStroke{34, {}});
  const Taken t = next(windows::kind::key);
  EXPECT_EQ(t.kind, windows::kind::key);
  EXPECT_EQ(t.event.window, n);
  EXPECT_EQ(t.event.value3, 2);
  EXPECT_EQ(bars(n).v_pos, 0);
}

// The picture shows from the scroll position at the top-left corner of the viewer.
TEST_F(Viewers, ThePixelsShownFollowTheScrollPosition) {
  const int entry = quarters(1000, 800);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 0, 0, 2, option::keys), 0);
  const platform::Handle v = viewer(n);
  const std::array<std::array<int, 2>, 3> positions{{{0, 0}, {450, 350}, {9999, 9999}}};
  for (const auto& p : positions) {
    int st = -1;
    graphics::BitmapViewerOpen(entry, 1000, 800, p[0], p[1], 2, option::keys, st);
    ASSERT_EQ(st, 0);
    settle();
    const platform::ViewerBars b = bars(n);
    EXPECT_EQ(b.h_pos, std::min(p[0], b.h_max));
    for (const auto& at : {std::array<int, 2>{0, 0}, std::array<int, 2>{90, 70}, std::array<int, 2>{b.h_page - 1, b.v_page - 1}}) {
      EXPECT_EQ(platform::testing::grab_colour(v, at[0], at[1]), bitmap_colour(entry, b.h_pos + at[0], b.v_pos + at[1]))
          << "at " << at[0] << ", " << at[1] << " scrolled to " << b.h_pos << ", " << b.v_pos;
    }
  }
  // Scrolled to the far corner, the last pixel of the picture shows in the last of the area.
  const platform::ViewerBars b = bars(n);
  EXPECT_EQ(platform::testing::grab_colour(v, b.h_page - 1, b.v_page - 1), 0);
}

TEST_F(Viewers, DragMovesThePictureWithThePointerAndOtherButtonsClick) {
  const int entry = quarters(2000, 1500);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 300, 300, 2, option::drag), 0);
  drain();
  const platform::Handle v = viewer(n);
  platform::testing::mouse_press(v, 1, 100, 100);
  EXPECT_TRUE(scrolls().empty());
  platform::testing::mouse_move(v, 60, 70);
  EXPECT_EQ(scrolls(), (std::vector<std::array<int, 2>>{{340, 330}}));
  platform::testing::mouse_move(v, 80, 500);  // past the top: held at 0
  EXPECT_EQ(scrolls(), (std::vector<std::array<int, 2>>{{320, 0}}));
  platform::testing::mouse_release(v, 1, 80, 500);
  platform::testing::mouse_move(v, 10, 10);  // the drag is over
  EXPECT_TRUE(scrolls().empty());
  EXPECT_EQ(bars(n).h_pos, 320);

  // The left button dragged and gave no click; the right one clicks.
  platform::testing::mouse_click(v, 3, 20, 30);
  const Taken t = next(windows::kind::mouse_down);
  EXPECT_EQ(t.kind, windows::kind::mouse_down);
  EXPECT_EQ(t.event.value1, 3);
  EXPECT_EQ(t.event.value3, 2);
  EXPECT_EQ(t.event.window, n);
  EXPECT_EQ(t.event.pixelX, 320 + 20);  // over the bitmap, scrolled to (320, 0)
  EXPECT_EQ(t.event.pixelY, 30);
}

// Clicks and scroll positions are given over the whole bitmap: in user units of the bitmap
// as the target, and clicks in the bitmap's pixels.
TEST_F(Viewers, EventsAreCompletedOverTheWholeBitmap) {
  const int entry = quarters(2000, 1500);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 300, 200, 2, option::keys), 0);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 2000.0f, 1500.0f);
  drain();
  platform::testing::mouse_click(viewer(n), 3, 20, 30);
  Taken t = next(windows::kind::mouse_down);
  ASSERT_EQ(t.kind, windows::kind::mouse_down);
  EXPECT_EQ(t.event.pixelX, 320);
  EXPECT_EQ(t.event.pixelY, 230);
  EXPECT_NEAR(t.event.userX, 320.5f, 0.1f);
  EXPECT_NEAR(t.event.userY, 1500.0f - 230.5f, 0.1f);

  platform::testing::key_click(viewer(n), KeyStroke{39, {}});
  t = next(windows::kind::viewer_scroll);
  ASSERT_EQ(t.kind, windows::kind::viewer_scroll);
  EXPECT_EQ(t.event.x, 0);
  EXPECT_EQ(t.event.y, 0);
  EXPECT_NEAR(t.event.userX, 301.5f, 0.1f);
  EXPECT_NEAR(t.event.userY, 1500.0f - 200.5f, 0.1f);
}

// A window inside another draws its own caption line: a press on it is a frame click.
TEST_F(Viewers, ACaptionLinePressIsAFrameClick) {
  const int entry = quarters(2000, 1500);
  windows::WindowOpenChildArgs args;
  args.flags = 16 | 7;
  args.title = "Inside";
  int n = -1;
  windows::WindowOpenChild(n, args);
  ASSERT_GT(n, 0);
  settle();
  ASSERT_EQ(open(entry, 0, 0, 2, 0), 0);
  windows::EventEnable(windows::kind::frame_click, 1);
  drain();
  const platform::Handle frame = windows::window_slot(n).frame;
  for (const int button : {3, 1}) {
    platform::testing::mouse_click(frame, button, 20, 3);
    const Taken t = next(windows::kind::frame_click);
    EXPECT_EQ(t.kind, windows::kind::frame_click) << button;
    EXPECT_EQ(t.event.window, n);
    EXPECT_EQ(t.event.value1, button);
    // Nor is it a click in the main window, whose client holds the frame.
    EXPECT_NE(next(windows::kind::mouse_down).kind, windows::kind::mouse_down);
  }
  windows::EventEnable(windows::kind::frame_click, 0);
}

TEST_F(Viewers, WithoutDragTheLeftButtonClicksAndDoubleClicksWhenEnabled) {
  const int entry = quarters(2000, 1500);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 0, 0, 2, 0), 0);
  drain();
  const platform::Handle v = viewer(n);
  platform::testing::mouse_click(v, 1, 10, 10);
  EXPECT_EQ(next(windows::kind::mouse_down).event.value1, 1);
  windows::EventEnable(windows::kind::double_click, 1);
  platform::testing::mouse_double_click(v, 1, 10, 10);
  const Taken t = next(windows::kind::double_click);
  windows::EventEnable(windows::kind::double_click, 0);
  EXPECT_EQ(t.kind, windows::kind::double_click);
  EXPECT_EQ(t.event.value3, 2);
  EXPECT_EQ(bars(n).v_pos, 0);
}

// A notch is 120 pixels, at most half the picture's height; never above the top.
TEST_F(Viewers, TheWheelScrollsByItsDeltaUpToHalfTheHeight) {
  const int entry = quarters(2000, 1500);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 0, 50, 2, 0), 0);
  drain();
  const std::array<std::array<int, 2>, 3> turns{{{-1, 170}, {1, 50}, {1, 0}}};
  for (const auto& [notches, y] : turns) {
    platform::testing::wheel(viewer(n), 10, 10, notches);
    EXPECT_EQ(scrolls(), (std::vector<std::array<int, 2>>{{0, y}})) << notches;
  }
  // In a low window half the picture is less than a notch.
  windows::WindowSetCurrent(n);
  windows::WindowMoveSize(600, 160);
  settle();
  drain();
  const int half = platform::viewer_picture_size(viewer(n)).y / 2;
  ASSERT_LT(half, 120);
  platform::testing::wheel(viewer(n), 10, 10, -1);
  EXPECT_EQ(scrolls(), (std::vector<std::array<int, 2>>{{0, half}}));

  // The scroll information: page plus position plus the bar's height while the horizontal
  // bar shows.
  int value = 0;
  graphics::WindowScrollInfo(n, 101, value);
  EXPECT_EQ(value, bars(n).v_page + bars(n).v_pos + platform::viewer_scroll_bar_breadth());
  graphics::WindowScrollInfo(n, 3, value);
  EXPECT_EQ(value, 1);
  graphics::WindowScrollInfo(0, 4, value);
  EXPECT_EQ(value, 0);
  // WBitmapInfo asks the same of the viewer.
  EXPECT_EQ(graphics::WBitmapInfo(n, 3), 1);
  EXPECT_EQ(graphics::WBitmapInfo(n, 5), bars(n).v_pos);
  EXPECT_GT(bars(n).v_pos, 0);
}

// Mode 1: menu and toolbars go, keys and drag scroll whatever the options say, and the viewer
// is modal until its window closes.
TEST_F(Viewers, ModeOneTakesMenuAndToolbarsAndIsModal) {
  windows::MenuResource menu;
  menu.bar = {windows::menu_popup("&File", 40002, {windows::menu_command("&New", 40101)})};
  windows::resource_set().menus[kMenu] = menu;
  windows::ToolbarResource bar;
  bar.image_width = 16;
  bar.image_height = 16;
  bar.ids = {40101};
  bar.strip.width = 16;
  bar.strip.height = 16;
  bar.strip.argb.assign(16 * 16, 0xff336699u);
  windows::resource_set().toolbars[kToolbar] = bar;

  const int entry = quarters(2000, 1500);
  const int n = child(600, 400, 7, kMenu);
  const platform::Handle frame = windows::window_slot(n).frame;
  ASSERT_TRUE(platform::has_menu_bar(frame));
  ASSERT_TRUE(platform::has_toolbar(frame, 0));
  ASSERT_EQ(open(entry, 0, 0, 1, 0), 0);
  EXPECT_FALSE(platform::has_menu_bar(frame));
  EXPECT_FALSE(platform::has_toolbar(frame, 0));
  EXPECT_EQ(windows::window_slot(n).menu, 0);
  EXPECT_EQ(graphics::bitmap_viewer_modal_count(), 1);
  drain();
  platform::testing::key_click(viewer(n), KeyStroke{40, {}});
  EXPECT_EQ(next(windows::kind::viewer_scroll).event.value2, 1);
  // The main window waits while the viewer is open.
  platform::testing::mouse_click(windows::window_slot(0).client, 3, 5, 5);
  EXPECT_NE(next(windows::kind::mouse_down).kind, windows::kind::mouse_down);

  windows::WindowCloseChild(n);
  settle();
  EXPECT_EQ(graphics::bitmap_viewer_modal_count(), 0);
  EXPECT_EQ(graphics::BitmapViewerOf(entry), 0);
}

// Taken off its window, a modal viewer frees the other windows and the bitmap, and the window
// goes on as a plain one that may become a viewer again.
TEST_F(Viewers, ARemovedViewerLeavesAPlainWindow) {
  const int entry = quarters(2000, 1500);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 0, 0, 3, option::keys), 0);
  ASSERT_EQ(graphics::bitmap_viewer_modal_count(), 1);
  // While it lives the frame grows no further than the picture and a bar.
  const int breadth = platform::viewer_scroll_bar_breadth();
  windows::WindowSetCurrent(n);
  windows::WindowMoveSize(2600, 1700);
  settle();
  EXPECT_LE(client(n).x, 2000 + breadth);
  EXPECT_LE(client(n).y, 1500 + breadth);
  const platform::Handle gone = viewer(n);
  graphics::BitmapViewerRemove(n);
  settle();
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::plain);
  EXPECT_EQ(windows::window_slot(n).record, nullptr);
  EXPECT_EQ(graphics::bitmap_viewer_modal_count(), 0);
  EXPECT_EQ(graphics::BitmapViewerOf(entry), 0);
  EXPECT_FALSE(platform::is_live(gone));
  drain();
  platform::testing::mouse_click(windows::window_slot(0).client, 3, 5, 5);
  EXPECT_EQ(next(windows::kind::mouse_down).event.window, 0);

  // The frame may grow again beyond the picture.
  windows::WindowSetCurrent(n);
  windows::WindowMoveSize(2600, 1700);
  settle();
  EXPECT_EQ(client(n).x, 2600);

  windows::WindowSetCurrent(n);
  ASSERT_EQ(open(entry, 0, 0, 2, 0), 0);
  EXPECT_EQ(graphics::BitmapViewerOf(entry), n);

  // The window layer's content removal takes it off the same way.
  windows::WindowSetCurrent(n);
  EXPECT_EQ(windows::WindowContentRemove(0), 0);
  settle();
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::plain);
  EXPECT_EQ(graphics::BitmapViewerOf(entry), 0);
}

// While a viewer shows a bitmap it cannot be destroyed; opening again switches the picture,
// and a resized bitmap is shown at its new size.
TEST_F(Viewers, TheBitmapRoutinesSeeTheViewer) {
  const int first = quarters(300, 200);
  const int second = quarters(1200, 900);
  const int n = child(600, 400);
  ASSERT_EQ(open(first, 0, 0, 2, 0), 0);
  EXPECT_EQ(graphics::BitmapViewerOf(first), n);
  graphics::WBitmapDestroy(first + 1);
  ASSERT_FALSE(errors().empty());
  EXPECT_EQ(errors().back().number, status::kBitmapInViewer.number);
  EXPECT_TRUE(platform::canvas_live(graphics::bitmap_canvas(first)));

  ASSERT_EQ(open(second, 100, 100, 2, 0), 0);
  EXPECT_EQ(graphics::BitmapViewerOf(second), n);
  EXPECT_EQ(graphics::BitmapViewerOf(first), 0);
  EXPECT_EQ(bars(n).h_pos, 100);
  EXPECT_EQ(platform::testing::grab_colour(viewer(n), 0, 0), bitmap_colour(second, 100, 100));

  int shown_in = -1;
  int st = -1;
  graphics::BitmapResize(second, 1200, 900, 3000, 2500, 0, shown_in, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(shown_in, n);
  settle();
  EXPECT_EQ(bars(n).v_max, 2500 - bars(n).v_page);
  EXPECT_EQ(platform::testing::grab_colour(viewer(n), 0, 0), bitmap_colour(second, bars(n).h_pos, bars(n).v_pos));

  windows::WindowCloseChild(n);
  settle();
  graphics::WBitmapDestroy(second + 1);
  EXPECT_FALSE(platform::canvas_live(graphics::bitmap_canvas(second)));
}

// A bitmap a viewer shows survives its destruction (its entry too) until the viewer goes.
TEST_F(Viewers, ABitmapAViewerShowsSurvivesItsDestruction) {
  const int entry = quarters(40, 30);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 0, 0, 2, 0), 0);
  errors().clear();
  graphics::WBitmapDestroy(entry + 1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1036);
  EXPECT_EQ(errors()[0].routine, "WBitmapDestroy");
  EXPECT_EQ(graphics::bitmap_table().entries[static_cast<std::size_t>(entry)].width, 40);
  EXPECT_TRUE(platform::canvas_live(graphics::bitmap_canvas(entry)));
  graphics::BitmapViewerRemove(n);
  graphics::WBitmapDestroy(entry + 1);
  EXPECT_FALSE(platform::canvas_live(graphics::bitmap_canvas(entry)));
  EXPECT_EQ(graphics::bitmap_table().entries[static_cast<std::size_t>(entry)].width, 0);
}

// Turning, resizing or mirroring the bitmap a viewer shows names that viewer, which shows the
// new picture at its new size.
TEST_F(Viewers, ReplacingAViewersBitmapTellsTheViewer) {
  const int entry = quarters(300, 200);
  const int n = child(600, 400);
  ASSERT_EQ(open(entry, 0, 0, 2, 0), 0);
  int shown_in = 0, st = -1;
  graphics::BitmapRotate(entry, 300, 200, 90, shown_in, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(shown_in, n);
  EXPECT_EQ(graphics::bitmap_viewer_record(n)->bitmapWidth, 200);
  EXPECT_EQ(graphics::bitmap_viewer_record(n)->bitmapHeight, 300);
  shown_in = 0;
  graphics::BitmapResize(entry, 200, 300, 250, 350, 0, shown_in, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(shown_in, n);
  EXPECT_EQ(graphics::bitmap_viewer_record(n)->bitmapHeight, 350);
  shown_in = 0;
  graphics::BitmapMirror(entry, 250, 350, 1, shown_in, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(shown_in, n);
  settle();
  EXPECT_EQ(platform::testing::grab_colour(viewer(n), 0, 0), bitmap_colour(entry, 0, 0));
}

}  // namespace
