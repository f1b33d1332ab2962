// Frame size limits, the decorations to expect, cursors, composition and frozen views on the
// offscreen platform.

#include <array>
#include <cstdint>

#include "platform/child_windows.h"
#include "platform/frames.h"
#include "platform/testing_frames.h"
#include "support.h"

namespace {

using platform::Handle;
using platform_test::WindowTest;

constexpr int kRed = 255;
constexpr int kBlue = 65536 * 255;

class Frames : public WindowTest {
 protected:
  void TearDown() override {
    platform::testing::pin_desktop_composition(-1);
    platform::testing::unpin_frame_decorations();
    WindowTest::TearDown();
  }
  void paint(Handle client, int colour) {
    const platform::Point size = platform::client_size(client);
    platform::fill_rect(client, platform::Rect{0, 0, size.x, size.y}, colour);
    platform::refresh(client);
    drain();
  }
};

TEST_F(Frames, LimitsHoldASizableTopLevelFrameAndNoOther) {
  const Handle sizable = platform::frame_of(open_client(300, 200));
  platform::set_frame_size_limits(sizable, platform::SizeLimits{{250, 150}, {400, 300}});
  struct Case {
    int width, height, expect_width, expect_height;
  };
  const std::array<Case, 3> cases = {{{100, 100, 250, 150}, {900, 900, 400, 300}, {320, 220, 320, 220}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    platform::set_client_size(sizable, c.width, c.height);
    drain();
    EXPECT_EQ(platform::frame_inner_size(sizable).x, c.expect_width);
    EXPECT_EQ(platform::frame_inner_size(sizable).y, c.expect_height);
  }
  // Lifted: anything goes again.
  platform::set_frame_size_limits(sizable, platform::SizeLimits{});
  platform::set_client_size(sizable, 100, 90);
  drain();
  EXPECT_EQ(platform::frame_inner_size(sizable).x, 100);

  // A fixed-size frame keeps its size; a frame inside a client area is no top-level frame.
  platform::FrameOptions fixed_options;
  fixed_options.sizable = false;
  fixed_options.client_width = 200;
  fixed_options.client_height = 100;
  const Handle fixed = open(fixed_options);
  platform::set_frame_size_limits(fixed, platform::SizeLimits{{300, 300}, {400, 400}});
  EXPECT_EQ(platform::frame_inner_size(fixed).x, 200);
  platform::ChildFrameOptions inside;
  inside.kind = platform::FrameKind::inside;
  inside.parent = sizable;
  inside.frame.client_width = 50;
  inside.frame.client_height = 40;
  const Handle child = platform::create_child_frame(inside);
  platform::set_frame_size_limits(child, platform::SizeLimits{{80, 80}, {90, 90}});
  EXPECT_EQ(platform::frame_size_limits(child).minimum.x, 0);
  EXPECT_EQ(platform::frame_inner_size(child).x, 50);
}

TEST_F(Frames, CursorsOfShapesAndImagesAndWhatIsRefused) {
  const Handle client = open_client();
  EXPECT_EQ(platform::cursor_shape(client), -1);
  platform::CursorSpec spec;
  spec.shape = 13;
  EXPECT_TRUE(platform::set_cursor(platform::frame_of(client), spec));
  EXPECT_EQ(platform::cursor_shape(client), 13);

  const std::array<std::uint32_t, 4> pixels = {0xff000000u, 0xffffffffu, 0u, 0xff0000ffu};
  platform::CursorSpec image;
  image.width = 2;
  image.height = 2;
  image.argb = pixels.data();
  image.hot_x = 1;
  image.hot_y = 1;
  EXPECT_TRUE(platform::set_cursor(client, image));
  EXPECT_EQ(platform::cursor_shape(client), platform::kCursorImage);

  for (const int bad : {14, -2, 1000}) {
    spec.shape = bad;
    EXPECT_FALSE(platform::set_cursor(client, spec)) << bad;
  }
  image.width = 0;
  EXPECT_FALSE(platform::set_cursor(client, image));
  EXPECT_EQ(platform::cursor_shape(client), platform::kCursorImage);

  platform::set_cursor(client, platform::CursorSpec{});
  EXPECT_EQ(platform::cursor_shape(client), -1);
  EXPECT_FALSE(platform::set_cursor(Handle::none, spec));
}

TEST_F(Frames, CompositionIsOnOffscreenUnlessPinned) {
  EXPECT_TRUE(platform::desktop_composition_on());
  platform::testing::pin_desktop_composition(0);
  EXPECT_FALSE(platform::desktop_composition_on());
  platform::testing::pin_desktop_composition(-1);
  EXPECT_TRUE(platform::desktop_composition_on());
}

// A frame not yet decorated expects what the window manager gave a frame of the program shown
// before it (the offscreen platform draws a thin border round a shown frame), and none where no
// frame has any; pinned decorations stand for every top-level frame until unpinned.
TEST_F(Frames, ANewFrameExpectsTheDecorationsOfAShownOne) {
  const auto sum = [](const platform::Margins& m) { return m.left + m.top + m.right + m.bottom; };
  // What the frames shown before this test expect (none where this test runs alone; a frame an
  // earlier test of the same process left shown has the same thin border).
  const int others = sum(platform::expected_frame_decorations());
  const Handle shown = platform::frame_of(open_client(300, 200));
  drain();
  const platform::Margins given = platform::frame_decorations(shown);
  ASSERT_GT(sum(given), 0);
  const platform::Margins expected = platform::expected_frame_decorations();
  EXPECT_EQ(expected.left, given.left);
  EXPECT_EQ(expected.top, given.top);
  EXPECT_EQ(expected.right, given.right);
  EXPECT_EQ(expected.bottom, given.bottom);
  platform::hide_frame(shown);
  drain();
  EXPECT_EQ(sum(platform::expected_frame_decorations()), others);

  platform::testing::pin_frame_decorations(platform::Margins{3, 25, 4, 5});
  EXPECT_EQ(platform::expected_frame_decorations().top, 25);
  EXPECT_EQ(platform::frame_decorations(shown).bottom, 5);
  platform::testing::unpin_frame_decorations();
  EXPECT_EQ(sum(platform::expected_frame_decorations()), others);
}

// Under a window manager that frames a frame only after it shows: until then the frame has no
// decorations and stands by its client; when they arrive, what waits for them runs once, with
// the client where it stood and the frame round it; a frame destroyed first runs nothing, nor
// does a frame that has its decorations already.
TEST_F(Frames, WhatWaitsForAFramesDecorationsRunsOnceTheyArrive) {
  const platform::Margins given{1, 20, 1, 5};
  platform::testing::pin_late_frame_decorations(given, platform::Margins{4, 28, 4, 4});
  EXPECT_EQ(platform::expected_frame_decorations().top, 28);
  platform::FrameOptions hidden;
  hidden.show = platform::InitialShow::hidden;
  const Handle frame = open(hidden);
  const Handle gone = open(hidden);
  int runs = 0;
  int gone_runs = 0;
  platform::when_decorations_known(frame, [&] {
    ++runs;
    EXPECT_EQ(platform::frame_decorations(frame).top, given.top);
  });
  platform::when_decorations_known(gone, [&] { ++gone_runs; });
  platform::show_frame(frame);
  platform::show_frame(gone);
  platform::move_frame(frame, 100, 50);
  EXPECT_FALSE(platform::frame_decorations(frame).any());
  EXPECT_EQ(platform::client_screen_rect(frame).x, 100);
  EXPECT_EQ(platform::client_screen_rect(frame).y, 50);
  EXPECT_EQ(runs, 0);
  platform::destroy_frame(gone);
  drain();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(gone_runs, 0);
  EXPECT_EQ(platform::client_screen_rect(frame).x, 100);
  EXPECT_EQ(platform::client_screen_rect(frame).y, 50);
  EXPECT_EQ(platform::frame_position(frame).x, 100 - given.left);
  EXPECT_EQ(platform::frame_position(frame).y, 50 - given.top);
  EXPECT_EQ(platform::expected_frame_decorations().top, given.top);

  // Framed: a move places the frame; nothing waits on decorations known.
  platform::move_frame(frame, 10, 10);
  platform::when_decorations_known(frame, [&] { ++runs; });
  drain();
  EXPECT_EQ(platform::client_screen_rect(frame).x, 10 + given.left);
  EXPECT_EQ(platform::client_screen_rect(frame).y, 10 + given.top);
  EXPECT_EQ(runs, 1);
}

// A second freeze keeps the first snapshot; one thaw shows the live image, also where the
// client grew meanwhile.
TEST_F(Frames, AFrozenViewShowsItsFirstSnapshotUntilThawed) {
  const Handle client = open_client(200, 100, kRed);
  drain();
  EXPECT_TRUE(platform::freeze_view(client));
  paint(client, kBlue);
  EXPECT_TRUE(platform::freeze_view(client));
  platform::set_client_size(platform::frame_of(client), 260, 130);
  paint(client, kBlue);
  EXPECT_TRUE(platform::view_frozen(client));
  EXPECT_EQ(platform::testing::shown_colour(client, 10, 10), kRed);
  platform::thaw_view(client);
  drain();
  EXPECT_FALSE(platform::view_frozen(client));
  EXPECT_EQ(platform::testing::shown_colour(client, 10, 10), kBlue);
  EXPECT_EQ(platform::testing::shown_colour(client, 250, 120), kBlue);
  platform::thaw_view(client);
  EXPECT_FALSE(platform::freeze_view(Handle::none));
}

}  // namespace
