// Split windows: splitting and its refusals, the sized, even, fixed and proportional layouts,
// the bar and its drags, WindowMoveSize on a pane, nested splits, closing a pane, and the
// panes' say before the split window closes.

#include <gtest/gtest.h>

#include <vector>

#include "panes_fixture.h"
#include "platform/testing_dialogs.h"
#include "toolkit/startup.h"
#include "windows/graphics_calls.h"
#include "windows/resources.h"
#include "windows/toolbars.h"

namespace {

using panes_test::Panes;
namespace flag = windows::window_flag;
namespace split_flag = windows::split_flag;
namespace pane_flag = windows::pane_flag;
namespace kind = windows::kind;

using SplitWindows = Panes;

int thickness() { return platform::splitter_thickness(); }

// Pane 1's frame from 0, the bar right after it, pane 2's frame from the bar to the far edge;
// across the axis all three fill the client area.
void expect_tiled(int window, bool across) {
  const windows::SplitWindowRecord* r = windows::split_record(window);
  ASSERT_NE(r, nullptr);
  const platform::Point client = platform::client_size(windows::window_slot(window).client);
  const platform::Rect one = platform::frame_geometry(windows::window_slot(r->pane1).frame);
  const platform::Rect bar = platform::splitter_geometry(r->splitter);
  const platform::Rect two = platform::frame_geometry(windows::window_slot(r->pane2).frame);
  if (across) {
    EXPECT_EQ(one.y, 0);
    EXPECT_EQ(bar.y, one.height);
    EXPECT_EQ(bar.height, thickness());
    EXPECT_EQ(two.y, bar.y + bar.height);
    EXPECT_EQ(two.y + two.height, client.y);
    for (const platform::Rect& r2 : {one, bar, two}) {
      EXPECT_EQ(r2.x, 0);
      EXPECT_EQ(r2.width, client.x);
    }
  } else {
    EXPECT_EQ(one.x, 0);
    EXPECT_EQ(bar.x, one.width);
    EXPECT_EQ(bar.width, thickness());
    EXPECT_EQ(two.x, bar.x + bar.width);
    EXPECT_EQ(two.x + two.width, client.x);
    for (const platform::Rect& r2 : {one, bar, two}) {
      EXPECT_EQ(r2.y, 0);
      EXPECT_EQ(r2.height, client.y);
    }
  }
}

// The main window's client resized to width x height.
void resize_main(int width, int height) {
  windows::WindowSetCurrent(0);
  windows::WindowMoveSize(width, height);
}

TEST_F(SplitWindows, WithFortyNineChildrenOpenSplittingGives1121AndOpensNothing) {
  open_main();
  for (int k = 1; k <= 49; ++k) ASSERT_EQ(open_child(flag::defaults | flag::hidden), k);
  windows::WindowSetCurrent(0);
  services::ErrorNumberSet(0);
  EXPECT_EQ(split(0, {0, 0}, 1500), (std::array<int, 2>{-1, -1}));
  EXPECT_EQ(last_error(), 1121);
  EXPECT_EQ(windows::WindowExists(50), 0);
  EXPECT_EQ(windows::window_slot(0).kind, windows::window_kind::plain);
  EXPECT_EQ(windows::split_record(0), nullptr);
  EXPECT_EQ(windows::current_window().number, 0);
}

TEST_F(SplitWindows, ASizedFirstPaneGetsItsShareOfTheWidthAndTheSecondTheRest) {
  for (const int width : {1000, 777, 1366}) {
    SCOPED_TRACE(width);
    open_main(width, 500);
    // As the application splits its main window: no captions, a status bar on the right.
    const std::array<int, 2> panes = split(0, {pane_flag::no_caption, pane_flag::no_caption | pane_flag::status_bar}, 1500);
    ASSERT_EQ(panes, (std::array<int, 2>{1, 2}));
    settle();
    const int first = 1500 * width / 9999;
    EXPECT_EQ(client_box(1).x, first);
    EXPECT_EQ(client_box(1).y, 500);
    EXPECT_EQ(frame_box(2).x, first + thickness());
    EXPECT_EQ(client_box(2).x, width - first - thickness());
    EXPECT_LT(client_box(2).y, 500);  // the status bar takes its height
    expect_tiled(0, false);
    // Both panes carry the split flags; pane 1 is current.
    EXPECT_EQ(windows::current_window().number, 1);
    EXPECT_EQ(windows::current_window().width, first);
    EXPECT_EQ(windows::WindowInfoQuery(3), 0);
    EXPECT_EQ(windows::window_slot(0).kind, windows::window_kind::split);
    int parent = -2;
    windows::WindowParentNumber(parent);
    EXPECT_EQ(parent, 0);
    EXPECT_FALSE(platform::testing::frame_has_caption(frame_of(1)));
    const windows::SplitWindowRecord& r = *windows::split_record(0);
    EXPECT_EQ(r.pane1Size, first);
    EXPECT_EQ(r.pane2Size, width - first - thickness());
    EXPECT_EQ(r.dragCoordinate, windows::kNoDrag);
    toolkit::WindowShutdown();
  }
}

TEST_F(SplitWindows, PanesAboveEachOtherCountCaptionAndStatusBarIntoTheFrame) {
  open_main(800, 600);
  const std::array<int, 2> panes = split(split_flag::horizontal, {pane_flag::status_bar, 0}, 3000);
  ASSERT_EQ(panes[0], 1);
  settle();
  EXPECT_EQ(client_box(1).y, 3000 * 600 / 9999);
  EXPECT_EQ(client_box(1).x, 800);
  EXPECT_GT(frame_box(1).height, client_box(1).y);  // caption and status bar
  EXPECT_TRUE(platform::testing::frame_has_caption(frame_of(1)));
  expect_tiled(0, true);
  EXPECT_TRUE(platform::testing::splitter_shows_sizing_cursor(bar_of(0)));
  // Sizing pane 1 sets its client; the frame adds its caption and status bar again.
  windows::WindowMoveSize(std::nullopt, 2000);
  EXPECT_EQ(client_box(1).y, 2000 * 600 / 9999);
  EXPECT_EQ(windows::current_window().height, 2000 * 600 / 9999);
  expect_tiled(0, true);
}

TEST_F(SplitWindows, AbsentOrNegativeSizeSplitsEvenly) {
  for (const std::optional<int> size : {std::optional<int>{}, std::optional<int>{-5}, std::optional<int>{-1}}) {
    open_main(1001, 400);
    split(0, {pane_flag::no_caption, pane_flag::no_caption}, size);
    settle();
    const int room = 1001 - thickness();
    EXPECT_EQ(client_box(1).x, room / 2);
    EXPECT_EQ(client_box(2).x, room - room / 2);
    expect_tiled(0, false);
    EXPECT_EQ(windows::split_record(0)->pane1Size, 1);
    EXPECT_EQ(windows::split_record(0)->pane2Size, 1);
    toolkit::WindowShutdown();
  }
}

// A dialog only in pane 2 (through the combined-dialog hooks): its width replaces the size and
// belongs to pane 2; a fixed dialog keeps pane 2's width on resizing, a resizable one lets
// pane 1 keep its own.
TEST_F(SplitWindows, ADialogOnlyInPaneTwoSizesPaneTwo) {
  static bool resizable = false;
  static std::vector<std::pair<int, int>> attached;
  windows::WindowLayerHooks& hooks = windows::window_layer_hooks();
  hooks.combined_probe = [](int dialog, int& w, int& h, bool& can_resize) {
    if (dialog != 291) return 1007;
    w = 300;
    h = 250;
    can_resize = resizable;
    return 0;
  };
  hooks.combined_attach = [](int window, int dialog) { attached.emplace_back(window, dialog); };
  for (const bool dialog_resizable : {false, true}) {
    SCOPED_TRACE(dialog_resizable);
    resizable = dialog_resizable;
    attached.clear();
    open_main(1000, 500);
    windows::WindowSplitArgs args;
    args.paneFlags = std::array<int, 2>{pane_flag::no_caption, pane_flag::no_caption};
    args.size = 1500;
    args.dialogs = std::array<int, 2>{0, 291};
    std::array<int, 2> panes{};
    windows::WindowSplit(panes, args);
    ASSERT_EQ(panes, (std::array<int, 2>{1, 2}));
    settle();
    EXPECT_EQ(client_box(2).x, 300);
    EXPECT_EQ(attached, (std::vector<std::pair<int, int>>{{2, 291}}));
    const windows::SplitWindowRecord& r = *windows::split_record(0);
    EXPECT_EQ((r.pane2Flags & pane_flag::fixed) != 0, !dialog_resizable);
    // A fixed pane cannot be dragged against.
    EXPECT_EQ(platform::splitter_draggable(r.splitter), dialog_resizable);
    const int first_before = client_box(1).x;
    resize_main(1300, 500);
    settle();
    if (dialog_resizable) {
      EXPECT_EQ(client_box(1).x, first_before);
      EXPECT_EQ(client_box(2).x, 1300 - first_before - thickness());
    } else {
      EXPECT_EQ(client_box(2).x, 300);
      EXPECT_EQ(client_box(1).x, 1300 - 300 - thickness());
    }
    expect_tiled(0, false);
    toolkit::WindowShutdown();
  }
}

// A fixed pane squeezed by a window narrower than it gets its own width back once the window is
// wide again: pane 2 fixed by its dialog (300 wide), pane 1 by its flag (the size asked).
TEST_F(SplitWindows, AFixedPaneSqueezedByANarrowWindowGetsItsWidthBack) {
  windows::WindowLayerHooks& hooks = windows::window_layer_hooks();
  hooks.combined_probe = [](int, int& w, int& h, bool& can_resize) {
    w = 300;
    h = 250;
    can_resize = false;
    return 0;
  };
  hooks.combined_attach = [](int, int) {};
  for (const int fixed_pane : {1, 2}) {
    SCOPED_TRACE(fixed_pane);
    open_main(1000, 500);
    windows::WindowSplitArgs args;
    args.size = 3000;
    if (fixed_pane == 2) {
      args.paneFlags = std::array<int, 2>{pane_flag::no_caption, pane_flag::no_caption};
      args.dialogs = std::array<int, 2>{0, 291};
    } else {
      args.paneFlags = std::array<int, 2>{pane_flag::no_caption | pane_flag::fixed, pane_flag::no_caption};
    }
    std::array<int, 2> panes{};
    windows::WindowSplit(panes, args);
    ASSERT_EQ(panes, (std::array<int, 2>{1, 2}));
    settle();
    const int own = client_box(fixed_pane).x;
    ASSERT_EQ(own, fixed_pane == 2 ? 300 : 3000 * 1000 / 9999);
    for (const int width : {own - 100, 1400, 150, 1000}) {
      SCOPED_TRACE(width);
      resize_main(width, 500);
      settle();
      if (width > own + thickness()) {
        EXPECT_EQ(client_box(fixed_pane).x, own);
      }
      else EXPECT_LT(client_box(fixed_pane).x, own);
      expect_tiled(0, false);
    }
    toolkit::WindowShutdown();
  }
}

TEST_F(SplitWindows, ADialogThatFailsLeavesThePaneWithoutItAndTheSizeAsAsked) {
  open_main(1000, 500);
  windows::WindowSplitArgs args;
  args.paneFlags = std::array<int, 2>{pane_flag::no_caption, pane_flag::no_caption};
  args.size = 2000;
  args.dialogs = std::array<int, 2>{224, 0};
  std::array<int, 2> panes{};
  windows::WindowSplit(panes, args);
  EXPECT_EQ(panes, (std::array<int, 2>{1, 2}));
  EXPECT_EQ(last_error(), 1007);
  EXPECT_EQ(client_box(1).x, 2000 * 1000 / 9999);
}

TEST_F(SplitWindows, ABarBesideAFixedPaneCannotBeDraggedAndShowsNoSizingCursor) {
  for (const int fixed : {0, pane_flag::fixed}) {
    SCOPED_TRACE(fixed);
    open_main(1000, 500);
    split(0, {pane_flag::no_caption | fixed, pane_flag::no_caption}, 2500);
    settle();
    const platform::Splitter bar = bar_of(0);
    const int first = client_box(1).x;
    platform::testing::drag_splitter(bar, 60);
    settle();
    if (fixed != 0) {
      EXPECT_FALSE(platform::testing::splitter_shows_sizing_cursor(bar));
      EXPECT_EQ(client_box(1).x, first);
    } else {
      EXPECT_TRUE(platform::testing::splitter_shows_sizing_cursor(bar));
      EXPECT_EQ(client_box(1).x, first + 60);
      EXPECT_EQ(windows::split_record(0)->pane1Size, first + 60);
      EXPECT_EQ(windows::split_record(0)->pane2Size, 1000 - first - 60 - thickness());
    }
    EXPECT_EQ(windows::split_record(0)->dragCoordinate, windows::kNoDrag);
    expect_tiled(0, false);
    toolkit::WindowShutdown();
  }
}

TEST_F(SplitWindows, ADragStopsAtTheEdgesOfTheClientArea) {
  open_main(1000, 500);
  split(split_flag::horizontal, {pane_flag::no_caption, pane_flag::no_caption}, 5000);
  settle();
  platform::testing::drag_splitter_now(bar_of(0), 5000);
  EXPECT_EQ(platform::splitter_geometry(bar_of(0)).y, 500 - thickness());
  EXPECT_EQ(client_box(2).y, 0);
  platform::testing::drag_splitter_now(bar_of(0), -9000);
  EXPECT_EQ(platform::splitter_geometry(bar_of(0)).y, 0);
  EXPECT_EQ(client_box(1).y, 0);
  expect_tiled(0, true);
}

// A pane's minimum holds against the bar's drags and the window's resizes, room allowing; where
// the room holds only one of two minimums the first pane keeps its own; 0 lifts it. A number
// that is no pane changes nothing.
TEST_F(SplitWindows, APanesMinimumHoldsAgainstDragsAndResizesRoomAllowing) {
  open_main(1000, 500);
  const std::array<int, 2> panes = split(0, {pane_flag::no_caption, pane_flag::no_caption}, 5000);
  settle();
  windows::WindowPaneMinimum(panes[0], 300);
  windows::WindowPaneMinimum(panes[1], 400);
  windows::WindowPaneMinimum(0, 900);
  EXPECT_EQ(client_box(panes[0]).x, 500);  // the sized share, above both minimums
  platform::testing::drag_splitter_now(bar_of(0), -400);
  EXPECT_EQ(client_box(panes[0]).x, 300);
  platform::testing::drag_splitter_now(bar_of(0), 600);
  EXPECT_EQ(client_box(panes[1]).x, 400);
  expect_tiled(0, false);
  resize_main(800, 500);
  settle();
  EXPECT_EQ(client_box(panes[0]).x, 800 - thickness() - 400);
  EXPECT_EQ(client_box(panes[1]).x, 400);
  resize_main(500, 500);
  settle();
  EXPECT_EQ(client_box(panes[0]).x, 300);
  EXPECT_EQ(client_box(panes[1]).x, 500 - thickness() - 300);
  expect_tiled(0, false);
  windows::WindowPaneMinimum(panes[1], 0);
  windows::WindowPaneMinimum(panes[0], 0);
  EXPECT_EQ(client_box(panes[0]).x, 300);
  platform::testing::drag_splitter_now(bar_of(0), -250);
  EXPECT_EQ(client_box(panes[0]).x, 50);
}

// A pane squeezed by a smaller window to keep the other pane's minimum gets its extent back as
// the window grows again (a window made narrow and then as large as it was looks as it did); a
// drag in the small window is what the user wants from then on. The sized pane is pane 1, or
// pane 2 where the split says so.
TEST_F(SplitWindows, APaneSqueezedByTheOthersMinimumGetsItsExtentBackAsTheWindowGrows) {
  for (const int flags : {0, split_flag::second_sized}) {
    SCOPED_TRACE(testing::Message() << "flags " << flags);
    const bool across = (flags & split_flag::horizontal) != 0;
    const auto along = [across](const platform::Point& p) { return across ? p.y : p.x; };
    const auto resize_along = [across](int extent) { across ? resize_main(500, extent) : resize_main(extent, 500); };
    open_main(500, 500);
    const std::array<int, 2> panes = split(flags, {pane_flag::no_caption, pane_flag::no_caption}, 5000);
    settle();
    const int one = along(client_box(panes[0]));
    const int two = along(client_box(panes[1]));
    // The pane the split did not size is the one a minimum of the other squeezes.
    const std::size_t kept = (flags & split_flag::second_sized) != 0 ? 1 : 0;
    windows::WindowPaneMinimum(panes[1 - kept], 220);
    resize_along(350);
    settle();
    EXPECT_EQ(along(client_box(panes[1 - kept])), 220);
    EXPECT_EQ(along(client_box(panes[kept])), 350 - thickness() - 220);
    resize_along(500);
    settle();
    EXPECT_EQ(along(client_box(panes[0])), one);
    EXPECT_EQ(along(client_box(panes[1])), two);
    expect_tiled(0, across);
    // Squeezed again, the bar dragged further: the window grown keeps the drag's place.
    resize_along(350);
    settle();
    platform::testing::drag_splitter_now(bar_of(0), kept == 0 ? -30 : 30);
    const int dragged = along(client_box(panes[kept]));
    resize_along(500);
    settle();
    EXPECT_EQ(along(client_box(panes[kept])), dragged);
    toolkit::WindowShutdown();
  }
}

// A bar dragged against the other pane's minimum stops there; the window grown afterwards keeps
// the bar where it stopped, not where the pointer went past it.
TEST_F(SplitWindows, ABarDraggedPastAMinimumStaysWhereItStoppedAsTheWindowGrows) {
  for (const int flags : {0, split_flag::second_sized}) {
    SCOPED_TRACE(testing::Message() << "flags " << flags);
    open_main(500, 500);
    const std::array<int, 2> panes = split(flags, {pane_flag::no_caption, pane_flag::no_caption}, 5000);
    settle();
    const std::size_t kept = (flags & split_flag::second_sized) != 0 ? 1 : 0;
    windows::WindowPaneMinimum(panes[1 - kept], 220);
    // Towards the other pane, 100 pixels beyond its minimum's stop.
    const int room = 500 - thickness() - 220 - client_box(panes[kept]).x;
    platform::testing::drag_splitter_now(bar_of(0), kept == 0 ? room + 100 : -(room + 100));
    ASSERT_EQ(client_box(panes[1 - kept]).x, 220);
    const int stopped = client_box(panes[kept]).x;
    resize_main(700, 500);
    settle();
    EXPECT_EQ(client_box(panes[kept]).x, stopped);
    EXPECT_EQ(client_box(panes[1 - kept]).x, 700 - thickness() - stopped);
    expect_tiled(0, false);
    toolkit::WindowShutdown();
  }
}

// F6 where the keyboard is goes to the next pane, Shift+F6 to the one before, round the panes of
// the window in their order (a pane split again gives its own two in theirs), whichever pane
// was raised last; the key is the window's, no key event of the pane it left. A window without
// panes gets F6 as any key.
TEST_F(SplitWindows, F6GoesRoundThePanesAndShiftF6BackWithoutAKeyEvent) {
  open_main(900, 600);
  const std::array<int, 2> sides = split(0, {pane_flag::no_caption, pane_flag::no_caption}, 4000);
  windows::WindowSetCurrent(sides[0]);
  const std::array<int, 2> left = split(split_flag::horizontal, {pane_flag::no_caption, pane_flag::no_caption}, 5000);
  settle();
  const std::vector<int> order{left[0], left[1], sides[1]};
  // The inner split's first pane raised above its second: the order is the screen's, not the
  // stacking's.
  platform::raise_frame(frame_of(left[0]));
  platform::focus_client(client_of(order[0]));
  settle();
  ASSERT_EQ(platform::focused_client(), client_of(order[0]));
  const auto f6 = [this](bool shift) {
    platform::testing::KeyStroke stroke{117, {}, false};
    stroke.modifiers.shift = shift;
    platform::testing::key_at_focus(stroke);
    EXPECT_NE(peek().kind, kind::key);
    settle();
  };
  for (std::size_t step = 1; step <= 3; ++step) {
    f6(false);
    EXPECT_EQ(platform::focused_client(), client_of(order[step % 3])) << "F6 number " << step;
  }
  for (std::size_t step = 1; step <= 3; ++step) {
    f6(true);
    EXPECT_EQ(platform::focused_client(), client_of(order[(3 - step) % 3])) << "Shift+F6 number " << step;
  }
  toolkit::WindowShutdown();
  open_main(600, 400);
  platform::focus_client(client());
  settle();
  platform::testing::key_at_focus(platform::testing::KeyStroke{117, {}, false});
  EXPECT_EQ(peek().kind, kind::key);
}

TEST_F(SplitWindows, ResizingKeepsPaneOneOrPaneTwoOrTheRatioAsTheFlagsSay) {
  struct Case {
    int flags;
    const char* what;
  };
  for (const Case c : {Case{0, "pane 1 keeps"}, Case{split_flag::second_sized, "pane 2 keeps"},
                       Case{split_flag::proportional, "ratio kept"}}) {
    SCOPED_TRACE(c.what);
    open_main(1000, 500);
    split(c.flags, {pane_flag::no_caption, pane_flag::no_caption}, 2000);
    settle();
    const int one = client_box(1).x;
    const int two = client_box(2).x;
    resize_main(2000, 500);
    settle();
    const int room = 2000 - thickness();
    if (c.flags == 0) {
      EXPECT_EQ(client_box(1).x, one);
    } else if (c.flags == split_flag::second_sized) {
      EXPECT_EQ(client_box(2).x, 2000 * 1000 / 9999);  // the size belonged to pane 2
      EXPECT_EQ(client_box(2).x, two);
    } else {
      EXPECT_EQ(client_box(1).x, room * one / (one + two));
    }
    EXPECT_EQ(client_box(1).x + client_box(2).x, room);
    expect_tiled(0, false);
    toolkit::WindowShutdown();
  }
}

TEST_F(SplitWindows, WindowMoveSizeOnAPaneMovesOnlyTheBar) {
  open_main(1000, 500);
  const std::array<int, 2> panes = split(0, {pane_flag::no_caption, pane_flag::no_caption | pane_flag::status_bar}, 1500);
  settle();
  // Pane 1: its width in the main window's units; position and height are not its to set.
  windows::WindowMoveSize(2040, 100, 5000, 5000);
  EXPECT_EQ(client_box(panes[0]).x, 2040 * 1000 / 9999);
  EXPECT_EQ(windows::current_window().width, 2040 * 1000 / 9999);
  EXPECT_EQ(client_box(panes[0]).y, 500);
  expect_tiled(0, false);
  EXPECT_EQ(windows::split_record(0)->pane1Size, 2040 * 1000 / 9999);
  EXPECT_EQ(windows::split_record(0)->dragCoordinate, windows::kNoDrag);
  // Pane 2 keeps to the far edge and the bar moves before it.
  windows::WindowSetCurrent(panes[1]);
  windows::WindowMoveSize(3000);
  EXPECT_EQ(client_box(panes[1]).x, 3000 * 1000 / 9999);
  EXPECT_EQ(frame_box(panes[1]).x + frame_box(panes[1]).width, 1000);
  expect_tiled(0, false);
  // The height of a pane beside the other is not its to change either.
  windows::WindowMoveSize(std::nullopt, 100);
  EXPECT_EQ(client_box(panes[1]).x, 3000 * 1000 / 9999);
  expect_tiled(0, false);
}

TEST_F(SplitWindows, SplittingIsRefusedForASplitWindowAWindowWithChildrenInsideAndACombinedOne) {
  struct Case {
    const char* what;
    void (*prepare)();
    int status;
  };
  const Case cases[] = {
      {"already split",
       [] {
         split(0, {0, 0}, 1500);
         windows::WindowSetCurrent(0);
       },
       1038},
      {"another kind", [] { windows::window_slot(0).kind = windows::window_kind::editor; }, 1038},
      {"children inside",
       [] {
         open_child(flag::defaults | flag::child, 0);
         windows::WindowSetCurrent(0);
       },
       1057},
      {"combined with a dialog", [] { windows::window_slot(0).kind = windows::window_kind::combined; }, 1046},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_main(1000, 500);
    c.prepare();
    const int free_before = windows::FreeSlotFind();
    services::ErrorNumberSet(0);
    EXPECT_EQ(split(0, {0, 0}, 1500), (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(last_error(), c.status);
    EXPECT_EQ(windows::FreeSlotFind(), free_before);
    EXPECT_EQ(windows::current_window().number, 0);
    windows::window_slot(0).kind = windows::split_record(0) != nullptr ? windows::window_kind::split
                                                                       : windows::window_kind::plain;
    toolkit::WindowShutdown();
  }
}

TEST_F(SplitWindows, ClosingAPaneClosesBothPanesAndTheBarAndLeavesAPlainWindow) {
  open_main(1000, 500);
  const std::array<int, 2> panes = split(0, {0, 0}, 1500);
  settle();
  const platform::Splitter bar = bar_of(0);
  const platform::Handle first = frame_of(panes[0]);
  windows::WindowCloseChild(panes[1]);
  EXPECT_EQ(windows::WindowExists(panes[0]), 0);
  EXPECT_EQ(windows::WindowExists(panes[1]), 0);
  EXPECT_FALSE(platform::is_live(first));
  EXPECT_FALSE(platform::splitter_live(bar));
  EXPECT_EQ(windows::window_slot(0).kind, windows::window_kind::plain);
  EXPECT_EQ(windows::split_record(0), nullptr);
  // Pane 1 was current.
  EXPECT_EQ(windows::current_window().number, 0);
  EXPECT_EQ(windows::window_slot(panes[0]).flags, -1);
  // The window can be split again, into the same slots.
  EXPECT_EQ(split(split_flag::horizontal, {0, 0}, 1500), panes);
  expect_tiled(0, true);
}

TEST_F(SplitWindows, ClosingAChildThatIsSplitClosesItsPanesAndBar) {
  open_main(1000, 500);
  const int child = open_child(flag::defaults, 0, 10, 10, 400, 300);
  const std::array<int, 2> panes = split(0, {0, 0}, 5000);
  ASSERT_EQ(panes, (std::array<int, 2>{2, 3}));
  const platform::Splitter bar = bar_of(child);
  windows::WindowCloseChild(child);
  for (const int n : {child, panes[0], panes[1]}) EXPECT_EQ(windows::WindowExists(n), 0);
  EXPECT_FALSE(platform::splitter_live(bar));
  EXPECT_EQ(windows::split_record(child), nullptr);
  EXPECT_EQ(windows::window_table().highest, 0);
}

TEST_F(SplitWindows, ANestedSplitAsTheApplicationBuildsItsMainWindow) {
  open_main(1366, 768);
  const std::array<int, 2> outer =
      split(0, {pane_flag::no_caption, pane_flag::no_caption | pane_flag::status_bar}, 1500);
  ASSERT_EQ(outer, (std::array<int, 2>{1, 2}));
  windows::WindowMoveSize(2040);
  windows::WindowSetCurrent(outer[0]);
  const std::array<int, 2> inner = split(split_flag::horizontal, {pane_flag::no_caption, pane_flag::no_caption}, std::nullopt);
  ASSERT_EQ(inner, (std::array<int, 2>{3, 4}));
  settle();
  const int left = 2040 * 1366 / 9999;
  EXPECT_EQ(client_box(3).x, left);
  EXPECT_EQ(client_box(4).x, left);
  EXPECT_EQ(client_box(3).y, (768 - thickness()) / 2);
  expect_tiled(0, false);
  expect_tiled(1, true);
  // Taller: the left pane keeps its width, pane 3 its height; pane 4 takes the rest.
  resize_main(1500, 900);
  settle();
  EXPECT_EQ(client_box(1).x, left);
  EXPECT_EQ(client_box(3).y, (768 - thickness()) / 2);
  EXPECT_EQ(client_box(4).y, 900 - thickness() - (768 - thickness()) / 2);
  expect_tiled(0, false);
  expect_tiled(1, true);
}

TEST_F(SplitWindows, PaneIsFixedLooksThroughNestedSplits) {
  open_main(1000, 600);
  split(0, {0, 0}, 5000);  // side by side: 1 | 2
  windows::WindowSetCurrent(1);
  split(split_flag::horizontal, {0, 0}, 5000);  // pane 1 above each other: 3 / 4
  windows::SplitWindowRecord& outer = *windows::split_record(0);
  windows::SplitWindowRecord& inner = *windows::split_record(1);
  struct Case {
    int pane3, pane4, inner_flags;
    bool width_fixed, height_fixed;  // of pane 1 of the outer split
  };
  const Case cases[] = {
      {0, 0, 0, false, false},
      // Heights along the inner axis: fixed only when both are and the split is not proportional.
      {pane_flag::fixed, 0, 0, false, false},
      {pane_flag::fixed, pane_flag::fixed, 0, false, true},
      {pane_flag::fixed, pane_flag::fixed, split_flag::proportional | split_flag::horizontal, false, false},
  };
  for (const Case& c : cases) {
    inner.pane1Flags = c.pane3;
    inner.pane2Flags = c.pane4;
    inner.splitFlags = split_flag::horizontal | c.inner_flags;
    EXPECT_EQ(windows::PaneIsFixed(outer, 1, 0), c.width_fixed);
    EXPECT_EQ(windows::PaneIsFixed(outer, 1, 1), c.height_fixed);
  }
  // Widths across the inner axis: a pane inside that is fixed in width fixes pane 1's width.
  // Pane 3 split side by side is fixed in width when both its panes are.
  inner.pane1Flags = 0;
  inner.pane2Flags = 0;
  inner.splitFlags = split_flag::horizontal;
  windows::WindowSetCurrent(3);
  split(0, {pane_flag::fixed, 0}, 3000);
  windows::SplitWindowRecord& third = *windows::split_record(3);
  EXPECT_FALSE(windows::PaneIsFixed(inner, 1, 0));
  EXPECT_FALSE(windows::PaneIsFixed(outer, 1, 0));
  EXPECT_TRUE(platform::splitter_draggable(outer.splitter));
  third.pane2Flags = pane_flag::fixed;
  EXPECT_TRUE(windows::PaneIsFixed(inner, 1, 0));
  EXPECT_TRUE(windows::PaneIsFixed(outer, 1, 0));
  EXPECT_FALSE(windows::PaneIsFixed(outer, 2, 0));
  // Splitting that way in the first place leaves the outer bar beside a fixed pane.
  windows::WindowCloseChild(third.pane1);
  windows::WindowSetCurrent(3);
  split(0, {pane_flag::fixed, pane_flag::fixed}, 3000);
  EXPECT_FALSE(platform::splitter_draggable(outer.splitter));
  EXPECT_FALSE(platform::testing::splitter_shows_sizing_cursor(outer.splitter));
  // And is free again once that split is gone.
  windows::WindowCloseChild(windows::split_record(3)->pane1);
  EXPECT_TRUE(platform::splitter_draggable(outer.splitter));
}

TEST_F(SplitWindows, APaneThatRefusesToCloseStopsTheCloseRequest) {
  open_main(1000, 500);
  split(0, {0, 0}, 5000);
  windows::WindowSetCurrent(2);
  split(split_flag::horizontal, {0, 0}, 5000);  // panes 3 and 4 inside pane 2
  // The editor layer asks its save questions; its answer decides.
  int editor = 0;
  windows::window_slot(4).kind = windows::window_kind::editor;
  windows::window_slot(4).record = &editor;
  const windows::EditorHooks saved = windows::editor_hooks();
  windows::GridEditorRecord grid;
  int grid_unsaved = 0;
  grid.unsavedChanges = &grid_unsaved;
  grid.saveEnabled = 1;
  windows::window_slot(1).kind = windows::window_kind::grid_editor;
  windows::window_slot(1).record = &grid;
  static int answer = 0;
  windows::editor_hooks().pane_may_close = [](int window) { return window == 4 && answer != 0; };
  drain();

  struct Case {
    const char* what;
    int grid_modified;
    int reply;
    int grid_box;  // the grid's own question: 2 Cancel, 7 No, 0 not asked
    bool closes;
  };
  const Case cases[] = {
      {"editor inside a nested split cancels", 0, 0, 0, false},
      {"editor closes without saving", 0, 2, 0, true},
      {"modified grid cancels", 1, 2, 2, false},
      {"modified grid says no, the editor cancels", 1, 0, 7, false},
      {"modified grid says no", 1, 2, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid_unsaved = c.grid_modified;
    answer = c.reply;
    // The grid asks with its own box, once for each close check (the request below asks again).
    const int asked = c.grid_box == 0 ? 0 : 2;
    for (int i = 0; i < asked; ++i) platform::testing::answer_message_box(c.grid_box);
    EXPECT_EQ(windows::SplitPanesMayClose(0), c.closes);
    platform::testing::request_close(frame());
    if (c.closes) {
      const Taken t = wait();
      EXPECT_EQ(t.kind, kind::close);
      EXPECT_EQ(t.event.window, 0);
    }
    expect_nothing_more();
  }
  windows::window_slot(4).kind = windows::window_kind::plain;
  windows::window_slot(4).record = nullptr;
  windows::window_slot(1).kind = windows::window_kind::plain;
  windows::window_slot(1).record = nullptr;
  windows::editor_hooks() = saved;
}

TEST_F(SplitWindows, APressOnTheBarIsAClickOnTheSplitWindowsFrame) {
  open_main(1000, 500);
  split(0, {0, 0}, 5000);
  drain();
  windows::EventEnable(kind::frame_click, 1);
  platform::testing::click_splitter(bar_of(0), 3);
  const Taken t = wait();
  EXPECT_EQ(t.kind, kind::frame_click);
  EXPECT_EQ(t.event.value1, 3);
  EXPECT_EQ(t.event.window, 0);
}

TEST_F(SplitWindows, TheFocusFollowsThePanesUpThroughNestedSplits) {
  open_main(1000, 500);
  split(0, {0, 0}, 5000);
  windows::WindowSetCurrent(1);
  split(split_flag::horizontal, {0, 0}, 5000);
  settle();
  platform::focus_client(client_of(4));
  settle();
  EXPECT_EQ(windows::split_record(1)->focusFrame, frame_of(4));
  EXPECT_EQ(windows::split_record(0)->focusFrame, frame_of(1));
  platform::focus_client(client_of(2));
  settle();
  EXPECT_EQ(windows::split_record(0)->focusFrame, frame_of(2));
  // A split window hands the focus on to its focus frame.
  platform::focus_client(client_of(1));
  settle();
  EXPECT_EQ(platform::focused_client(), client_of(4));
  platform::focus_client(client());
  settle();
  EXPECT_EQ(platform::focused_client(), client_of(4));
}

TEST_F(SplitWindows, PaneToolbarsGoThroughTheToolbarHook) {
  open_main(1000, 500);
  const std::vector<ToolbarCall>& calls = record_toolbar_calls();
  windows::WindowSplitArgs args;
  args.toolbars = std::array<std::array<int, 4>, 2>{{{0, 0, 0, 0}, {0, 30102, 0, 0}}};
  std::array<int, 2> panes{};
  windows::WindowSplit(panes, args);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].window, panes[1]);
  EXPECT_EQ(calls[0].position, 1);
  EXPECT_EQ(calls[0].resource, 30102);
}

// A toolbar put on a pane, or taken off it, after the split changes the pane's frame and not
// its client; the panes are laid out again at once, so that both still fill the split window
// and the other pane gives or takes the room when the bar lies along the split axis.
TEST_F(SplitWindows, APaneToolbarPutOnOrTakenOffAfterTheSplitKeepsThePanesTiled) {
  constexpr int kToolbar = 30190;
  windows::ToolbarResource bar;
  bar.image_width = 16;
  bar.image_height = 16;
  bar.ids = {40001, 0, 40002};
  bar.strip.width = 32;
  bar.strip.height = 16;
  bar.strip.argb.assign(32 * 16, 0xff336699u);
  windows::resource_set().toolbars[kToolbar] = bar;
  struct Case {
    int flags;
    int pane;  // 1 or 2
    int position;
  };
  for (const Case c : {Case{0, 2, windows::kToolbarTop}, Case{split_flag::horizontal, 2, windows::kToolbarTop},
                       Case{split_flag::horizontal, 1, windows::kToolbarBottom}, Case{0, 1, windows::kToolbarLeft},
                       Case{split_flag::second_sized, 2, windows::kToolbarRight}}) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " pane " << c.pane << " position " << c.position);
    const bool across = (c.flags & split_flag::horizontal) != 0;
    open_main(1000, 500);
    const std::array<int, 2> panes = split(c.flags, {pane_flag::no_caption, pane_flag::no_caption}, 3000);
    ASSERT_EQ(panes, (std::array<int, 2>{1, 2}));
    drain();
    const int pane = panes[static_cast<std::size_t>(c.pane - 1)];
    const int other = panes[static_cast<std::size_t>(2 - c.pane)];
    const platform::Point own_before = client_box(pane);
    const platform::Point other_before = client_box(other);
    const bool side = c.position == windows::kToolbarLeft || c.position == windows::kToolbarRight;
    const bool along_axis = side != across;

    EXPECT_EQ(windows::WMenuToolbar(kToolbar, pane, c.position), 0);
    drain();
    expect_tiled(0, across);
    const int thickness_of_bar = side ? frame_box(pane).width - client_box(pane).x
                                      : frame_box(pane).height - client_box(pane).y;
    EXPECT_GT(thickness_of_bar, 0);
    // Pane 1 of a split sized from pane 1, and pane 2 of one sized from pane 2, keep their
    // client along the axis; a bar across the axis takes its room from the pane's client.
    const bool keeps_client = along_axis && ((c.pane == 1) == ((c.flags & split_flag::second_sized) == 0));
    if (keeps_client) {
      EXPECT_EQ(client_box(pane).x, own_before.x);
      EXPECT_EQ(client_box(pane).y, own_before.y);
      EXPECT_EQ(side ? client_box(other).x : client_box(other).y,
                (side ? other_before.x : other_before.y) - thickness_of_bar);
    } else {
      EXPECT_EQ(side ? client_box(pane).x : client_box(pane).y,
                (side ? own_before.x : own_before.y) - thickness_of_bar);
      EXPECT_EQ(client_box(other).x, other_before.x);
      EXPECT_EQ(client_box(other).y, other_before.y);
    }

    EXPECT_EQ(windows::WMenuToolbar(0, pane, c.position), 0);
    drain();
    expect_tiled(0, across);
    toolkit::WindowShutdown();
  }
  windows::resources_clear();
}

TEST_F(SplitWindows, ShutdownWithSplitsLeavesNoWindowAndAFreshStart) {
  open_main(1000, 500);
  split(0, {0, 0}, 5000);
  windows::WindowSetCurrent(1);
  split(split_flag::horizontal, {0, 0}, 5000);
  const platform::Splitter outer = bar_of(0);
  const platform::Splitter inner = bar_of(1);
  toolkit::WindowShutdown();
  for (int n = 0; n <= 4; ++n) EXPECT_EQ(windows::WindowExists(n), 0) << n;
  EXPECT_FALSE(platform::splitter_live(outer));
  EXPECT_FALSE(platform::splitter_live(inner));
  EXPECT_EQ(windows::split_of_pane(1), -1);
  open_main(1000, 500);
  EXPECT_EQ(split(0, {0, 0}, 5000), (std::array<int, 2>{1, 2}));
  expect_tiled(0, false);
}

}  // namespace

// Resetting the layer with a split main window and a child open closes every frame and the
// splitter first, as a shutdown would, and keeps the links the layers above installed.
TEST(SplitWindowsReset, ALayerResetClosesLiveWindowsAndKeepsTheLinksAbove) {
  platform::testing::ensure_test_application();
  graphics::GraphicsInstall();
  toolkit::ToolkitStartUp();
  windows::WindowOpenArgs args;
  args.flags = flag::defaults;
  args.width = 800;
  args.height = 500;
  args.title = "Fundara";
  windows::WindowOpen(args);
  windows::WindowSplitArgs split_args;
  split_args.paneFlags = {0, 0};
  std::array<int, 2> panes{};
  windows::WindowSplit(panes, split_args);
  ASSERT_EQ(panes, (std::array<int, 2>{1, 2}));
  windows::WindowOpenChildArgs child_args;
  child_args.flags = flag::defaults | flag::hidden;
  int child = 0;
  windows::WindowOpenChild(child, child_args);
  ASSERT_GT(child, 2);
  const platform::Handle frames[] = {windows::window_slot(0).frame, windows::window_slot(1).frame,
                                     windows::window_slot(child).frame};
  // A link as a layer above installs it, and the graphics layer's own.
  const windows::WindowLayerHooks kept = windows::window_layer_hooks();
  windows::window_layer_hooks().combined_probe = [](int, int&, int&, bool&) { return 7; };
  const windows::WindowLayerHooks hooks = windows::window_layer_hooks();
  ASSERT_NE(windows::graphics_hooks().state_reset, nullptr);
  const auto state_reset = windows::graphics_hooks().state_reset;

  windows::windows_layer_reset();

  for (const int n : {0, 1, 2, child}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(windows::window_slot(n).frame, platform::Handle::none);
    EXPECT_EQ(windows::WindowExists(n), 0);
  }
  for (const platform::Handle h : frames) EXPECT_FALSE(platform::is_live(h));
  EXPECT_EQ(windows::split_record(0), nullptr);
  EXPECT_EQ(windows::window_layer_hooks().combined_probe, hooks.combined_probe);
  EXPECT_EQ(windows::graphics_hooks().state_reset, state_reset);
  windows::window_layer_hooks() = kept;

  // The layer starts again from scratch.
  toolkit::ToolkitStartUp();
  windows::WindowOpen(args);
  EXPECT_NE(windows::window_slot(0).frame, platform::Handle::none);
  toolkit::WindowShutdown();
  for (int i = 0; i < 3; ++i) platform::pump(false);
}
