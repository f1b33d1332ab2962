// What frames hold the user to and what they show: size limits of split windows whose panes
// are fixed, the modal freeze where the window system does not compose its windows, and the
// cursors of windows with the mouse position.

#include <gtest/gtest.h>

#include <array>

#include "modal_fixture.h"
#include "panes_fixture.h"
#include "platform/frames.h"
#include "platform/testing_frames.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "windows/cursors.h"
#include "windows/message_boxes.h"
#include "windows/procedures.h"
#include "windows/resources.h"
#include "windows/window_ops.h"

namespace resources {
void register_windows_tests();  // generated from tests/fixtures/resources/windows_test.fres
}  // namespace resources

namespace {

using panes_test::Panes;
namespace flag = windows::window_flag;
namespace split_flag = windows::split_flag;
namespace pane_flag = windows::pane_flag;

// ---- frame size limits of split windows ----------------------------------------------------

using SplitFrames = Panes;

// Each case asks for a client of 1300 by 700 after the split has settled at 1000 by 500, so an
// axis that is not held has to move and a held one has to stay. Fixed panes side by side hold only
// the width and fixed panes above each other only the height. One free pane is enough to release
// the frame, and so is the proportional flag even when both panes are fixed.
TEST_F(SplitFrames, FixedPanesHoldTheFrameToItsSizeAlongTheSplitOnlyWhenBothAreFixed) {
  struct Case {
    const char* what;
    int flags;
    std::array<int, 2> panes;
    bool width_held, height_held;
  };
  const int fixed = pane_flag::fixed | pane_flag::no_caption;
  const int free = pane_flag::no_caption;
  const Case cases[] = {
      {"side by side, both fixed", 0, {fixed, fixed}, true, false},
      {"side by side, one fixed", 0, {fixed, free}, false, false},
      {"side by side, both fixed, proportional", split_flag::proportional, {fixed, fixed}, false, false},
      {"above each other, both fixed", split_flag::horizontal, {fixed, fixed}, false, true},
      {"above each other, one fixed", split_flag::horizontal, {free, fixed}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_main(1000, 500);
    split(c.flags, c.panes, 3000);
    settle();
    const platform::Point before = platform::frame_inner_size(frame_of(0));
    // As the user would drag the frame: the window system holds it to the limits.
    platform::set_client_size(frame_of(0), 1300, 700);
    settle();
    const platform::Point after = platform::frame_inner_size(frame_of(0));
    // The comparison works both ways: it also fails when an axis expected to be free did not
    // follow the request.
    EXPECT_EQ(after.x == before.x, c.width_held) << after.x << " from " << before.x;
    EXPECT_EQ(after.y == before.y, c.height_held) << after.y << " from " << before.y;
    const platform::SizeLimits limits = platform::frame_size_limits(frame_of(0));
    // The limits apply to the inner size of the frame, not to the client. An axis that is not held
    // reports kNoSizeLimit as its maximum and 0 as its minimum.
    EXPECT_EQ(limits.maximum.x, c.width_held ? before.x : platform::kNoSizeLimit);
    EXPECT_EQ(limits.minimum.y, c.height_held ? before.y : 0);
    // Every case opens its own main window, so the one just used has to be gone before the next
    // round.
    toolkit::WindowShutdown();
  }
}

// A nested split fixes its split window across the outer axis as soon as it is fixed itself.
TEST_F(SplitFrames, ANestedSplitWithFixedPanesHoldsTheOuterFrameAcrossItsAxis) {
  open_main(1000, 600);
  // The outer split is side by side with free panes, and pane 1 is then split above each other
  // with both panes fixed. The inner heights therefore hold the outer frame at its old height
  // while its width still follows the drag to 1200.
  split(0, {0, 0}, 5000);
  const platform::Point before = platform::frame_inner_size(frame_of(0));
  windows::WindowSetCurrent(1);
  split(split_flag::horizontal, {pane_flag::fixed, pane_flag::fixed}, 5000);
  settle();
  platform::set_client_size(frame_of(0), 1200, 800);
  settle();
  const platform::Point after = platform::frame_inner_size(frame_of(0));
  EXPECT_EQ(after.y, before.y);
  EXPECT_GT(after.x, before.x);
}

TEST_F(SplitFrames, TheProgramStillSizesAFixedSplitWindowAndClosingAPaneFreesTheFrame) {
  open_main(1000, 500);
  split(0, {pane_flag::fixed, pane_flag::fixed}, 3000);
  settle();
  // What the frame's inner size has beyond the client of window 0. WindowMoveSize takes a client
  // size while the limits are those of the frame, so a client width of 900 is expected as a limit
  // of 900 + chrome.x.
  const platform::Point chrome{platform::frame_inner_size(frame_of(0)).x - client_box(0).x,
                               platform::frame_inner_size(frame_of(0)).y - client_box(0).y};
  windows::WindowSetCurrent(0);
  windows::WindowMoveSize(900, 450);
  settle();
  EXPECT_EQ(client_box(0).x, 900);
  EXPECT_EQ(client_box(0).y, 450);
  // The new width is the one held now.
  EXPECT_EQ(platform::frame_size_limits(frame_of(0)).maximum.x, 900 + chrome.x);
  // The same request for 1100 is made twice: here it is held at 900, and after pane 1 is closed it
  // goes through, which shows that closing a pane lifts the limits.
  platform::set_client_size(frame_of(0), 1100, 450);
  settle();
  EXPECT_EQ(client_box(0).x, 900);

  windows::WindowCloseChild(windows::split_record(0)->pane1);
  settle();
  platform::set_client_size(frame_of(0), 1100, 450);
  settle();
  EXPECT_EQ(client_box(0).x, 1100);
}

// ---- the modal freeze where windows are not composed ---------------------------------------

// Composition pinned off for one test and unpinned after it whatever happens.
class Freeze : public toolkit_test::Modal {
 protected:
  // The pin comes before the base set-up, so that whatever the base starts already finds
  // composition off.
  void SetUp() override {
    platform::testing::pin_desktop_composition(0);
    Modal::SetUp();
  }
  // Freezes are counted, so a test that ends with several in force needs one release for each.
  // They are released while the pin still holds, and only then is composition unpinned.
  void TearDown() override {
    int status = 0;
    while (windows::modal_freeze_in_force()) windows::ModalFreeze(0, -1, status);
    platform::testing::pin_desktop_composition(-1);
    Modal::TearDown();
  }
  // Fills an area that contains the point (20, 20), where the tests read the colour shown, and
  // asks for the view to be refreshed. The refresh matters under a freeze: even then the new
  // colour must not reach the screen.
  static void paint_client(int colour) {
    platform::fill_rect(client(), platform::Rect{0, 0, 800, 500}, colour);
    platform::refresh(client());
  }
};

// Red sits in the lowest byte and blue in the third.
constexpr int kRed = 0x0000ff;
constexpr int kBlue = 0xff0000;

// A first argument of 1 freezes and 0 releases; -1 as the second leaves no window out. The count
// runs 2, 1, 0 here. Blue is drawn at count 2, yet red is still shown at count 1 and blue appears
// only at 0. The status starts at -1 so that the 0 expected must have been written by the call.
TEST_F(Freeze, NestedFreezesShareTheSnapshotUntilTheLastReleaseWhichShowsTheLiveImage) {
  EXPECT_FALSE(windows::DesktopCompositionOn());
  paint_client(kRed);
  settle();
  int status = -1;
  windows::ModalFreeze(1, -1, status);
  EXPECT_EQ(status, 0);
  windows::ModalFreeze(1, -1, status);
  EXPECT_TRUE(windows::modal_freeze_in_force());
  EXPECT_EQ(windows::modal_freeze_count(0), 2);

  // What the application draws meanwhile goes into the live image, unseen; a redraw of the
  // frozen window asks nobody to repaint.
  paint_client(kBlue);
  windows::client_redraw_now(0);
  settle();
  EXPECT_EQ(platform::testing::shown_colour(client(), 20, 20), kRed);
  expect_nothing_more();

  // The first of two releases only lowers the count; the view stays frozen on the old snapshot.
  windows::ModalFreeze(0, -1, status);
  EXPECT_TRUE(windows::modal_freeze_in_force());
  EXPECT_EQ(windows::modal_freeze_count(0), 1);
  EXPECT_TRUE(platform::view_frozen(client()));
  settle();
  EXPECT_EQ(platform::testing::shown_colour(client(), 20, 20), kRed);

  windows::ModalFreeze(0, -1, status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(windows::modal_freeze_in_force());
  EXPECT_EQ(windows::modal_freeze_count(0), 0);
  EXPECT_FALSE(platform::view_frozen(client()));
  settle();
  EXPECT_EQ(platform::testing::shown_colour(client(), 20, 20), kBlue);
  // The window is valid as it stands: no repaint is asked for.
  expect_nothing_more();
}

TEST_F(Freeze, TheWindowLeftOutIsNotFrozenAndAReleaseWithoutAFreezeDoesNothing) {
  int status = -1;
  windows::ModalFreeze(0, -1, status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(windows::modal_freeze_in_force());
  // The second argument names window 0 as the one to leave out, so its count stays 0 and its view
  // stays live. The release below names the same window.
  windows::ModalFreeze(1, 0, status);
  EXPECT_EQ(windows::modal_freeze_count(0), 0);
  EXPECT_FALSE(platform::view_frozen(client()));
  windows::ModalFreeze(0, 0, status);
  EXPECT_FALSE(windows::modal_freeze_in_force());
}

TEST_F(Freeze, AMessageBoxShowsItsOwnerFrozenAndGivesItBackLive) {
  paint_client(kRed);
  settle();
  // The responder runs while the box is open, which is the only time the owner's frozen state can
  // be observed. It both repaints and resizes the owner, then pumps five rounds so that either
  // change could show; red must survive both.
  platform::testing::respond_to_message_box([&](const platform::testing::MessageBoxSeen&) {
    EXPECT_TRUE(windows::modal_freeze_in_force());
    paint_client(kBlue);
    platform::set_client_size(frame(), 640, 360);
    for (int i = 0; i < 5; ++i) platform::pump(false);
    EXPECT_EQ(platform::testing::shown_colour(client(), 20, 20), kRed);
    return platform::box_answer::ok;
  });
  windows::WMessageBox(0, 0, 1, "Frozen?", "Fundara");
  EXPECT_FALSE(windows::modal_freeze_in_force());
  settle();
  EXPECT_EQ(platform::testing::shown_colour(client(), 20, 20), kBlue);
}

// ---- cursors -------------------------------------------------------------------------------

class Cursors : public Panes {
 protected:
  // The program cursors the tests ask for by number, such as 706, come from the test resources, so
  // these replace whatever was loaded before the main window opens.
  void SetUp() override {
    Panes::SetUp();
    windows::resources_clear();
    resources::register_windows_tests();
    (void)windows::resources_load_embedded();
    open_main(600, 400);
  }
  void TearDown() override {
    int status = 0;
    // Mode 3 is neither 1 nor 2, so it drops the windows' own cursors as well as setting the
    // toolkit's. A toolkit cursor also reaches windows opened later, so it is put back here.
    windows::CursorShapeSet(0, 3, 1, 0, status);  // the arrow everywhere, as at start
    windows::resources_clear();
    Panes::TearDown();
  }
  // The shape the platform holds for the client view, as against query, which asks the toolkit.
  // The two can differ: a cursor from resources shows as kCursorImage but is queried as its
  // number.
  static int shown(int n) { return platform::cursor_shape(client_of(n)); }
  // Item 1 gives the window's own cursor, or the toolkit's where it has none; item 5 gives the
  // toolkit's even for a window with its own. The result starts at -2, which no test expects, so a
  // query that writes nothing is noticed.
  static int query(int item, int n) {
    int result = -2;
    windows::CursorShapeQuery(result, item, n);
    return result;
  }
};

TEST_F(Cursors, OneWindowsOwnCursorTheToolkitsCursorAndClearingThemAll) {
  const int other = open_child(flag::defaults);
  int status = -1;
  windows::CursorShapeSet(3, 1, 1, other, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown(other), 3);
  EXPECT_EQ(shown(0), 0);
  EXPECT_EQ(query(1, other), 3);
  EXPECT_EQ(query(1, 0), 0);

  // Mode 2: the toolkit's cursor, everywhere a window has none of its own, also in windows
  // opened later.
  windows::CursorShapeSet(12, 2, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown(0), 12);
  EXPECT_EQ(shown(other), 3);
  const int later = open_child(flag::defaults);
  EXPECT_EQ(shown(later), 12);
  EXPECT_EQ(query(1, 0), 12);
  EXPECT_EQ(query(5, other), 12);

  // Any other mode: every own cursor goes.
  windows::CursorShapeSet(4, 7, 1, 0, status);
  // Shape 4 replaces both the toolkit's 12 and the 3 that belonged to one window.
  EXPECT_EQ(status, 0);
  for (const int n : {0, other, later}) EXPECT_EQ(shown(n), 4);
  EXPECT_EQ(query(1, other), 4);
}

TEST_F(Cursors, ProgramCursorsComeFromResourcesAndBadTargetsChangeNothing) {
  int status = -1;
  windows::CursorShapeSet(706, 1, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown(0), platform::kCursorImage);
  EXPECT_EQ(query(1, 0), 706);

  struct Case {
    int shape, mode, kind, slot, status;
  };
  // Shapes that cannot be found give 1015, kind 3 gives 1097 for both slots tried, and slots
  // without a window give 1003. The row with 99999 uses mode 3, which would clear every own
  // cursor: a bad shape must be refused before that happens.
  const Case cases[] = {
      {14, 1, 1, 0, 1015},     {707, 2, 1, 0, 1015},  {-1, 1, 1, 0, 1015},
      {99999, 3, 1, 0, 1015},  {2, 1, 3, 0, 1097},    {2, 1, 3, 5, 1097},
      {2, 1, 1, 37, 1003},     {2, 1, 1, -1, 1003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    windows::CursorShapeSet(c.shape, c.mode, c.kind, c.slot, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(shown(0), platform::kCursorImage);
    EXPECT_EQ(query(1, 0), 706);
  }
}

// A split window accepts and remembers a cursor, so the query returns 8, but its client does not
// show it. Pane 1 is a plain window and shows its 7.
TEST_F(Cursors, OnlyPlainWindowsShowTheirCursorOverTheClient) {
  split(0, {0, 0}, 5000);
  int status = -1;
  windows::CursorShapeSet(8, 1, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(query(1, 0), 8);
  EXPECT_NE(shown(0), 8);
  windows::CursorShapeSet(7, 1, 1, 1, status);
  EXPECT_EQ(shown(1), 7);
}

TEST_F(Cursors, ThePositionIsAPointOfTheCurrentWindowsClient) {
  windows::WindowSetCurrent(0);
  // Kind 1 measures from the client of the current window, hence the call before it. The expected
  // point is converted through the platform, so the test does not depend on where the frame
  // stands.
  windows::CursorPositionSet(30, 40, 1);
  const platform::Point at = platform::client_to_screen(client_of(0), platform::Point{30, 40});
  EXPECT_EQ(platform::cursor_position().x, at.x);
  EXPECT_EQ(platform::cursor_position().y, at.y);
  // No dialog is current: nothing moves.
  windows::CursorPositionSet(0, 0, 2);
  EXPECT_EQ(platform::cursor_position().x, at.x);
}

}  // namespace
