#pragma once
// Rectangles on the screen, for tests of what a window shows whole: a window's client area, a
// control's or dialog's own area, a top-level window's whole frame; the checks that a pane's
// controls lie whole inside it and that a picture fills its pane; a faked screen for the windows
// that open while it stands; and the check of a window's opening size on a laptop's screen.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_frames.h"
#include "platform/window_system.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace screen_boxes {

struct ScreenBox {
  int left, top, right, bottom;
  [[nodiscard]] int width() const { return right - left; }
  [[nodiscard]] int height() const { return bottom - top; }
  [[nodiscard]] bool holds(const ScreenBox& inner) const {
    return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
  }
  [[nodiscard]] bool meets(const ScreenBox& other) const {
    return other.left < right && other.right > left && other.top < bottom && other.bottom > top;
  }
};
inline std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

inline ScreenBox client_box(int window) {
  const platform::Handle client = windows::window_slot(window).client;
  const platform::Point at = platform::client_to_screen(client, {0, 0});
  const platform::Point size = platform::client_size(client);
  return {at.x, at.y, at.x + size.x, at.y + size.y};
}
inline ScreenBox control_box(platform::Handle h) {
  const platform::Point at = platform::window_to_screen(h, {0, 0});
  const platform::Rect r = platform::control_client_rect(h);
  return {at.x, at.y, at.x + r.width, at.y + r.height};
}
inline ScreenBox box_of(const platform::Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// Control h (field id) lies whole inside the window's client area, the pane's and every dialog
// around it.
inline void expect_control_whole(platform::Handle h, int id, int window, int pane) {
  ASSERT_NE(h, platform::Handle::none) << id;
  const ScreenBox control = control_box(h);
  EXPECT_GT(control.width(), 0) << id;
  EXPECT_GT(control.height(), 0) << id;
  EXPECT_TRUE(client_box(window).holds(control)) << id << " at " << control << " in the window " << client_box(window);
  EXPECT_TRUE(client_box(pane).holds(control)) << id << " at " << control << " in the pane " << client_box(pane);
  for (platform::Handle d = platform::dialog_of(h); platform::is_dialog(d); d = platform::parent_of(d)) {
    EXPECT_TRUE(control_box(d).holds(control)) << id << " at " << control << " in its dialog " << control_box(d);
    if (!platform::dialog_is_child(d)) break;
  }
}

// A page's picture fills the pane of its tab field, to within the field's frame.
inline void expect_picture_fills(platform::Handle picture, int pane) {
  ASSERT_NE(picture, platform::Handle::none);
  const ScreenBox around = client_box(pane);
  const ScreenBox shown = control_box(picture);
  EXPECT_TRUE(around.holds(shown)) << shown << " in " << around;
  constexpr int kTabFrame = 8;  // the tab field's border and the page's inset, at most
  EXPECT_LE(around.right - shown.right, kTabFrame) << shown << " in " << around;
  EXPECT_LE(around.bottom - shown.bottom, kTabFrame) << shown << " in " << around;
  EXPECT_GT(shown.width(), 0);
}

// A top-level window's whole frame: from its position, its client with the menu bar, toolbars
// and status bar, and the window manager's decorations around them.
inline ScreenBox frame_box(int window, const platform::Margins& decorations) {
  const platform::Handle frame = windows::window_slot(window).frame;
  const platform::Point at = platform::frame_position(frame);
  const platform::Point inner = platform::frame_inner_size(frame);
  return {at.x, at.y, at.x + decorations.left + inner.x + decorations.right,
          at.y + decorations.top + inner.y + decorations.bottom};
}

// While it lives, the primary screen is the one given, measured again as at start-up, and
// top-level frames have the window manager's decorations given (where given); then the test's
// own screens and decorations again.
class FakedScreen {
 public:
  FakedScreen(const platform::Rect& geometry, const platform::Rect& available,
              const std::optional<platform::Margins>& decorations = std::nullopt) {
    platform::ScreenInfo screen;
    screen.geometry = geometry;
    screen.available = available;
    platform::testing::override_screens({screen});
    if (decorations) platform::testing::pin_frame_decorations(*decorations);
    measure();
  }
  FakedScreen(const FakedScreen&) = delete;
  FakedScreen& operator=(const FakedScreen&) = delete;
  ~FakedScreen() {
    platform::testing::clear_screen_override();
    platform::testing::unpin_frame_decorations();
    measure();
  }

 private:
  static void measure() {
    int unused = 0;
    windows::SystemInterfacesLoad(unused, unused, unused, unused);
  }
};

// The laptop screens the tests of the windows' opening size open them on, under a window
// manager's caption and borders: 1366 x 768 with a panel below, where the rule's client (the
// whole screen's size) leaves no room for the frame, and 1024 x 768 with a panel above, where
// the rule's window (80 % of the screen) fits.
struct OpeningScreen {
  platform::Rect geometry, available;
  int ruleWidth, ruleHeight;  // the client the opening rule gives
  bool fits;
};
inline constexpr std::array<OpeningScreen, 2> kOpeningScreens{{
    {{0, 0, 1366, 768}, {0, 0, 1366, 728}, 1366, 768, false},
    {{0, 0, 1024, 768}, {0, 24, 1024, 744}, 819, 614, true},
}};
inline constexpr platform::Margins kWindowManagerEdges{4, 28, 4, 4};

// Top-level window n as it opened on the screen: its whole frame within the free area, with the
// rule's client where that fits, else filling the free area (made no smaller than it must).
inline void expect_opened_within(int window, const OpeningScreen& screen) {
  const ScreenBox frame = frame_box(window, kWindowManagerEdges);
  const ScreenBox free = box_of(screen.available);
  EXPECT_TRUE(free.holds(frame)) << frame << " in " << free;
  const platform::Point client = platform::client_size(windows::window_slot(window).client);
  if (screen.fits) {
    EXPECT_EQ(client.x, screen.ruleWidth);
    EXPECT_EQ(client.y, screen.ruleHeight);
  } else {
    EXPECT_EQ(frame.width(), free.width()) << frame;
    EXPECT_EQ(frame.height(), free.height()) << frame;
  }
}

// Screens under a window manager that frames a window only after it shows, as X11's do: the
// program places the window before its decorations are known, by the decorations it expects.
// They are wider than the window manager's (its thin borders under a style's caption), or
// short of them (a taller caption and thicker borders than expected). Where the expected left
// and top edges are no narrower than the given ones, the caption is on the screen from the
// moment the window is framed.
struct LateFraming {
  const char* what;
  platform::Rect geometry, available;
  platform::Margins given, expected;
  [[nodiscard]] constexpr bool caption_on_screen_when_framed() const {
    return expected.left >= given.left && expected.top >= given.top;
  }
};
inline constexpr std::array<LateFraming, 4> kLateFramings{{
    {"no panel, the estimate wider", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {1, 20, 1, 5}, {4, 28, 4, 4}},
    {"a panel below, the estimate short", {0, 0, 1366, 768}, {0, 0, 1366, 728}, {4, 34, 4, 8}, {1, 20, 1, 5}},
    {"a 64 pixel panel at the left", {0, 0, 1366, 768}, {64, 0, 1302, 768}, {1, 20, 1, 5}, {4, 28, 4, 4}},
    {"a panel above, the window fits", {0, 0, 1024, 768}, {0, 24, 1024, 744}, {1, 20, 1, 5}, {4, 28, 4, 4}},
}};

// While it lives, the screen of a late framing is faked and its window manager stands for the
// window system's.
class LateFramedScreen {
 public:
  explicit LateFramedScreen(const LateFraming& framing) : screen_(framing.geometry, framing.available) {
    platform::testing::pin_late_frame_decorations(framing.given, framing.expected);
  }

 private:
  FakedScreen screen_;
};

// Top-level window n, opened under a late framing, once the window manager has framed it: its
// whole frame, caption included, within the screen's free area. Called while the screen stands.
inline void expect_framed_within(int window, const LateFraming& framing) {
  for (int i = 0; i < 5; ++i) platform::pump(false);
  const platform::Handle frame = windows::window_slot(window).frame;
  ASSERT_TRUE(platform::frame_decorations(frame).any()) << "the window manager did not frame the window";
  const ScreenBox whole = frame_box(window, framing.given);
  const ScreenBox free = box_of(framing.available);
  EXPECT_TRUE(free.holds(whole)) << whole << " in " << free;
  if (framing.caption_on_screen_when_framed()) {
    const platform::Point first = platform::testing::late_framed_at(frame);
    EXPECT_GE(first.x, free.left) << "framed first at " << first.x << ", " << first.y;
    EXPECT_GE(first.y, free.top) << "framed first at " << first.x << ", " << first.y;
  }
}

}  // namespace screen_boxes
