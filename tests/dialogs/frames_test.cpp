// Dialogs and the frames around them: the smallest frame of a window combined with a resizable
// dialog, snapshots of dialogs that draw while a modal window runs, and dialog cursors.

#include <array>
#include <string_view>

#include "dialogs/snapshots.h"
#include "platform/frames.h"
#include "platform/testing_frames.h"
#include "shown_fixture.h"
#include "windows/cursors.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace {

using platform::Handle;
using shown_test::Shown;

// Dialog 410 is the one combined with the main window. Dialog 450 has a static of its own and a
// tab whose first page, 451, holds a static to draw in while the second, 452, does not, so each
// cause for a snapshot can be tested alone. Dialog 460 is the one that draws nothing.
constexpr std::string_view kFrameDialogs = R"(
dialog 410 child control
  size 150 60
  EDIT     411  10 10 130 12 ""    autohscroll border tabstop group
  BUTTON   412 100 40 40 14 "Go"   pushbutton tabstop
end

extension 410
[Dialog]
0 411 1 0
end

dialog 450 popup caption sysmenu
  title "Pages"
  size 200 120
  STATIC          4501   4  4 40 20 ""  left
  SysTabControl32 4502   4 28 190 88 "" tabstop
end
extension 450
[Tabs]
4502 2 451
451 Drawn
452 Plain
end
dialog 451 child control
  size 180 60
  STATIC 4511 4 4 60 30 "" left
end
dialog 452 child control
  size 180 60
  EDIT 4521 4 4 60 12 "" border tabstop
end

dialog 460 popup caption
  title "Plain"
  size 80 40
  EDIT 4601 4 4 60 12 "" border tabstop
end
)";

class Frames : public Shown {
 protected:
  // Turns off the fixture's own main window, because the first test has to open it with dialog 410
  // and the others without; each test calls open_main itself.
  Frames() { open_main_window_ = false; }
  void SetUp() override {
    Shown::SetUp();
    resources(kFrameDialogs);
  }
  // Freezes nest, and a test that stops at a failed assertion may leave more than one, so they are
  // released in a loop. This and the resets of the composition pin and cursor come before the base
  // clean-up.
  void TearDown() override {
    int status = 0;
    while (windows::modal_freeze_in_force()) windows::ModalFreeze(0, -1, status);
    platform::testing::pin_desktop_composition(-1);
    windows::CursorShapeSet(0, 3, 1, 0, status);
    Shown::TearDown();
  }
  // The frame's smallest size is compared in inner-frame measure, while the sizes that the
  // resizing calls ask for are checked on the client area.
  static platform::Point inner(int n) { return platform::frame_inner_size(windows::window_slot(n).frame); }
  static platform::Point client_of(int n) { return platform::client_size(windows::window_slot(n).client); }
};

// The frame of a window combined with a resizable dialog cannot be made smaller than the size
// it opened at; WindowMoveSize lowers that smallest size to what it asks.
TEST_F(Frames, ACombinedWindowRefusesSizesBelowItsSmallestFrame) {
  open_main(900, 600, 39, 410);
  const Handle frame = windows::window_slot(0).frame;
  const platform::Point opened = inner(0);
  const platform::Point opened_client = client_of(0);
  EXPECT_EQ(platform::frame_size_limits(frame).minimum.x, opened.x);
  EXPECT_EQ(platform::frame_size_limits(frame).minimum.y, opened.y);

  platform::set_client_size(frame, 40, 20);
  settle();
  EXPECT_EQ(client_of(0).x, opened_client.x);
  EXPECT_EQ(client_of(0).y, opened_client.y);
  // Larger is free.
  platform::set_client_size(frame, opened_client.x + 200, opened_client.y + 100);
  settle();
  EXPECT_EQ(client_of(0).x, opened_client.x + 200);

  // WindowMoveSize names no window and acts on the current one, so window 0 is selected first.
  windows::WindowSetCurrent(0);
  windows::WindowMoveSize(120, 50);
  settle();
  EXPECT_EQ(client_of(0).x, 120);
  EXPECT_EQ(client_of(0).y, 50);
  platform::set_client_size(frame, 60, 30);
  settle();
  EXPECT_EQ(client_of(0).x, 120);
  EXPECT_EQ(client_of(0).y, 50);
}

// The snapshot rule: the dialog draws, one of its fields does, or the page shown in its tab
// does.
TEST_F(Frames, ADialogNeedsASnapshotWhenItOrWhatItShowsDraws) {
  open_main();
  load_and_show(450);
  const Handle pages = dialog_of_id(450);
  const Handle tab = field_of(450, 4502);
  ASSERT_EQ(platform::current_tab(tab), 0);
  EXPECT_EQ(dialogs::DialogNeedsSnapshot(pages), 0);

  // A drawable is looked for in the current dialog, and field 4511 belongs to the page, not to
  // dialog 450.
  dialogs::WDialogSelect(451);
  ASSERT_EQ(select_drawable(4511), 4511);
  EXPECT_EQ(dialogs::DialogNeedsSnapshot(pages), 1);
  // The drawing page is not the one shown.
  platform::set_current_tab(tab, 1);
  EXPECT_EQ(dialogs::DialogNeedsSnapshot(pages), 0);

  // The tab still shows the plain page here, so the answer 1 below can only come from field 4501
  // in the dialog itself.
  dialogs::WDialogSelect(450);
  ASSERT_EQ(select_drawable(4501), 4501);
  EXPECT_EQ(dialogs::DialogNeedsSnapshot(pages), 1);
  EXPECT_EQ(dialogs::DialogNeedsSnapshot(Handle::none), 0);
}

TEST_F(Frames, NestedFreezesKeepADrawingDialogsSnapshotUntilTheLastRelease) {
  open_main();
  // Pinned so that the result does not depend on the desktop the tests run on.
  platform::testing::pin_desktop_composition(0);
  load_and_show(450);
  const Handle pages = dialog_of_id(450);
  // Makes dialog 450 itself the drawing target. This has to happen before 460 is loaded, which
  // then becomes the current dialog.
  ASSERT_EQ(select_drawable(0), 0);
  load_and_show(460);  // a dialog that draws nothing
  const Handle plain = dialog_of_id(460);

  int status = -1;
  // Two freezes need two releases: the first release below leaves one in force, so the snapshot
  // must stay.
  windows::ModalFreeze(1, -1, status);
  windows::ModalFreeze(1, -1, status);
  EXPECT_TRUE(platform::view_frozen(pages));
  EXPECT_FALSE(platform::view_frozen(plain));
  windows::ModalFreeze(0, -1, status);
  EXPECT_TRUE(platform::view_frozen(pages));
  EXPECT_TRUE(windows::modal_freeze_in_force());
  windows::ModalFreeze(0, -1, status);
  EXPECT_FALSE(platform::view_frozen(pages));
  EXPECT_FALSE(windows::modal_freeze_in_force());
}

TEST_F(Frames, TheCurrentDialogsCursorAndTheControlsThatLoseTheirs) {
  open_main();
  load_and_show(450);
  const Handle pages = dialog_of_id(450);
  int status = -1;
  windows::CursorShapeSet(5, 1, 3, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(platform::cursor_shape(pages), 5);
  int shape = -1;
  windows::CursorShapeQuery(shape, 3, 1);
  EXPECT_EQ(shape, 5);
  // Item 3 for window 0 answers the toolkit's cursor.
  windows::CursorShapeQuery(shape, 3, 0);
  EXPECT_EQ(shape, 0);

  const Handle control = field_of(450, 4501);
  platform::CursorSpec hand;
  hand.shape = 12;
  // The control gets a cursor in both places that hold one, the window and the field record, so
  // the call below can be seen to clear both.
  ASSERT_TRUE(platform::set_cursor(control, hand));
  dialogs::field_record(control)->fieldCursor = 12;
  windows::CursorShapeSet(3, 0, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(platform::cursor_shape(control), -1);
  EXPECT_EQ(dialogs::field_record(control)->fieldCursor, 0);
  // Setting the toolkit's cursor takes away the dialog's own shape 5 as well, yet the query for
  // the dialog answers 3, the shape now in force over it.
  EXPECT_EQ(platform::cursor_shape(pages), -1);
  windows::CursorShapeQuery(shape, 3, 1);
  EXPECT_EQ(shape, 3);

  windows::CursorPositionSet(7, 9, 2);
  // The 7, 9 given is relative to the current dialog, so it is converted to screen coordinates
  // before it is compared with the pointer.
  const platform::Point at = platform::window_to_screen(pages, platform::Point{7, 9});
  EXPECT_EQ(platform::cursor_position().x, at.x);
  EXPECT_EQ(platform::cursor_position().y, at.y);
}

}  // namespace
