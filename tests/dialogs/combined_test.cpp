// Dialogs combined with windows and panes: opening windows with a dialog, WindowDialog, the
// dialogs that go when their window closes, and the statuses of showing dialogs in windows.

#include <array>
#include <string>

#include "shown_fixture.h"
#include "windows/child_windows.h"
#include "windows/message_boxes.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"

namespace {

using platform::Handle;
using platform::testing::click;
using platform::testing::inject;
using shown_test::Shown;

constexpr std::string_view kCombinedDialogs = R"(
dialog 400 child control
  size 150 60
  EDIT     401  10 10 80 12 ""     autohscroll border tabstop group
  BUTTON   402  10 30 50 14 "Go"   pushbutton tabstop
end

dialog 410 child control
  size 150 60
  EDIT     411  10 10 130 12 ""    autohscroll border tabstop group
  BUTTON   412 100 40 40 14 "Go"   pushbutton tabstop
end

extension 410
[Dialog]
0 411 1 0
end

dialog 420 popup caption sysmenu
  title "Not for a window"
  size 100 40
  BUTTON     1  10 10 50 14 "OK"   defpushbutton tabstop
end

dialog 425 popup caption sysmenu
  title "From a dialog"
  size 100 40
  BUTTON     1  10 10 50 14 "OK"   defpushbutton tabstop
end

dialog 430 child control
  size 100 40
  EDIT     431  10 10 60 12 ""     autohscroll border tabstop group
end
)";

// A dialog with one tab page, for the pages of windows that close.
constexpr std::string_view kPagedDialogs = R"(
dialog 440 child control
  size 160 90
  SysTabControl32 441 5 5 150 70 "" tabstop
end
extension 440
[Tabs]
441 1 442
442 Page 
end
dialog 442 child control
  size 140 50
  EDIT    4421 10 10 60 12 ""     autohscroll border tabstop group
end
)";

platform::Point size_of(platform::Handle dialog) { return platform::dialog_window_size(dialog); }

class Combined : public Shown {
 protected:
  Combined() { open_main_window_ = false; }
  void SetUp() override {
    Shown::SetUp();
    resources(kCombinedDialogs);
  }

  static int open_child(int flags, int dialog = 0) {
    windows::WindowOpenChildArgs args;
    args.flags = flags;
    args.width = 400;
    args.height = 300;
    if (dialog != 0) args.dialog = dialog;
    int number = -1;
    windows::WindowOpenChild(number, args);
    settle();
    return number;
  }
  static platform::Handle client_of(int n) { return windows::window_slot(n).client; }
};

// The main window opened with a dialog without a stretch field: its client is the dialog's
// size, and it is fixed-size and cannot be maximised even when its flags ask for it. The
// dialog is combined, shown at the client's corner and current.
TEST_F(Combined, FixedDialogMakesAFixedWindow) {
  open_main(900, 600, 39 | 8, 400);
  EXPECT_EQ(last_error(), 0);
  const windows::WindowSlot& main = windows::window_slot(0);
  EXPECT_NE(main.flags & 64, 0);
  EXPECT_EQ(main.flags & (4 | 8), 0);
  EXPECT_NE(platform::frame_state(main.frame), windows::kStateMaximised);
  EXPECT_EQ(main.kind, windows::window_kind::combined);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 400);
  const Handle d = dialog_of_id(400);
  EXPECT_EQ(dialogs::dialog_kind(d), 4);
  EXPECT_EQ(platform::parent_of(d), main.client);
  const platform::Point client = platform::client_size(main.client);
  EXPECT_EQ(client.x, size_of(d).x);
  EXPECT_EQ(client.y, size_of(d).y);
  EXPECT_EQ(platform::window_rect(d).x, 0);
  EXPECT_EQ(platform::window_rect(d).y, 0);
  EXPECT_TRUE(platform::is_really_visible(d));

  // It is shown, hidden and sized with its window, not by the dialog routines.
  dialogs::WDialogShow();
  EXPECT_EQ(last_error(), 1047);
  dialogs::WDialogHide();
  EXPECT_EQ(last_error(), 1047);
  dialogs::WDialogSizePos(100, 100);
  EXPECT_EQ(last_error(), 1047);
  dialogs::WDialogUnload();
  EXPECT_EQ(last_error(), 1047);
  EXPECT_TRUE(loaded(400));

  // Its fields report as any dialog's do.
  inject(400, click(402));
  const Taken t = next_of_kind(windows::kind::push_button);
  EXPECT_EQ(t.event.window, 400);
  EXPECT_EQ(t.event.value1, 402);
}

// A resizable dialog keeps the window sizable and fills its client area as it changes.
TEST_F(Combined, ResizableDialogFillsTheClient) {
  open_main(900, 600, 39, 410);
  const windows::WindowSlot& main = windows::window_slot(0);
  EXPECT_EQ(main.flags & 64, 0);
  EXPECT_NE(main.flags & 4, 0);
  platform::set_client_size(main.frame, 700, 420);
  settle();
  const Handle d = dialog_of_id(410);
  EXPECT_EQ(size_of(d).x, 700);
  EXPECT_EQ(size_of(d).y, 420);
}

// A template that cannot be combined: the window opens without it.
TEST_F(Combined, WrongStyleOpensTheWindowWithoutTheDialog) {
  open_main(900, 600, 39, 420);
  EXPECT_EQ(last_error(), 1045);
  EXPECT_TRUE(platform::is_visible(windows::window_slot(0).frame));
  EXPECT_EQ(windows::window_slot(0).kind, windows::window_kind::plain);
  EXPECT_FALSE(loaded(420));
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 0);
}

// Closing a child window whose combined dialog is current leaves no current dialog, and the
// dialogs it owns go with it.
TEST_F(Combined, ClosingAWindowUnloadsItsDialogs) {
  open_main();
  const int n = open_child(7, 400);
  ASSERT_GE(n, 1);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 400);
  EXPECT_EQ(platform::parent_of(dialog_of_id(400)), client_of(n));

  // A top-level dialog owned by the window, loaded while it was the last active one.
  platform::focus_client(client_of(n));
  settle();
  dialogs::dialog_state().LastActiveWindow = windows::window_slot(n).frame;
  dialogs::WDialogLoad(420, 420, -1);
  EXPECT_EQ(platform::dialog_owner(dialog_of_id(420)), windows::window_slot(n).frame);
  dialogs::WDialogSelect(400);

  windows::WindowCloseChild(n);
  settle();
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 0);
  EXPECT_FALSE(loaded(400));
  EXPECT_FALSE(loaded(420));
  EXPECT_EQ(dialogs::dialog_state().table.count, 0);
}

// A window whose dialogs go with it while the current dialog is one of them that nobody
// unloads by name (a tab page of the window's dialog): no dialog is current afterwards and the
// field routines report that, not a missing field.
TEST_F(Combined, ClosingAWindowWithTheCurrentPageLeavesNoDialogCurrent) {
  resources(kPagedDialogs);
  open_main();
  const int n = open_child(7);
  dialogs::WDialogLoad(440, 440, n);
  ASSERT_EQ(dialogs::dialog_kind(dialog_of_id(440)), 2);
  dialogs::WDialogShow();
  settle();
  ASSERT_EQ(platform::parent_of(dialog_of_id(442)), dialog_of_id(440));
  dialogs::WDialogSelect(442);
  EXPECT_EQ(last_error(), 0);

  windows::WindowCloseChild(n);
  settle();
  EXPECT_FALSE(loaded(440));
  EXPECT_FALSE(loaded(442));
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 0);
  EXPECT_EQ(windows::WDialogInfo(3), 0);
  dialogs::WDialogFieldState(4421, 1);
  EXPECT_EQ(last_error(), 1005);
}

// A page that lies in a window while the dialog whose tab names it is loaded elsewhere cannot
// be hidden or unloaded by itself: when the window closes it stays loaded and usable, out of
// the window, and its tab dialog still shows it as its page.
TEST_F(Combined, PageInAClosingWindowStaysLoaded) {
  resources(kPagedDialogs);
  open_main();
  const int n = open_child(7);
  dialogs::WDialogLoad(442, 442, n);
  dialogs::WDialogShow();
  settle();
  ASSERT_EQ(platform::parent_of(dialog_of_id(442)), client_of(n));
  dialogs::WDialogLoad(440);
  const int count = dialogs::dialog_state().table.count;

  windows::WindowCloseChild(n);
  settle();
  ASSERT_TRUE(loaded(442));
  EXPECT_EQ(dialogs::dialog_state().table.count, count);
  const Handle page = dialog_of_id(442);
  EXPECT_TRUE(platform::is_dialog(page));
  EXPECT_EQ(platform::parent_of(page), windows::window_slot(0).client);
  EXPECT_EQ(record_of(442).visible, 0);

  dialogs::WDialogSelect(440);
  dialogs::WDialogShow();
  settle();
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::parent_of(page), dialog_of_id(440));
  EXPECT_TRUE(platform::is_really_visible(page));
  dialogs::WDialogUnload();
  EXPECT_FALSE(loaded(442));
}

// A window with a dialog opened while a semi-modeless dialog is up: its dialog is shown
// modeless with the window and takes no part in the modal state, so once the semi-modeless
// dialog is hidden a modeless show is modeless again and the window's dialog takes input.
TEST_F(Combined, WindowOpenedUnderASemiModelessDialog) {
  open_main();
  dialogs::WDialogLoad(420);
  dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, 3);
  settle();
  const int n = open_child(7, 400);
  ASSERT_GE(n, 1);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(record_of(400).showMode, 2);
  EXPECT_EQ(dialogs::dialog_state().ModalDepth, 1);
  EXPECT_EQ(dialogs::dialog_state().ModalDialog, dialog_of_id(420));

  dialogs::WDialogSelect(420);
  dialogs::WDialogHide();
  settle();
  EXPECT_EQ(dialogs::dialog_state().ModalDepth, 0);
  EXPECT_EQ(dialogs::dialog_state().ModalDialog, Handle::none);
  dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, 2);
  settle();
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(record_of(420).showMode, 2);
  inject(400, click(402));
  const Taken t = next_of_kind(windows::kind::push_button);
  EXPECT_EQ(t.event.window, 400);
  EXPECT_EQ(t.event.value1, 402);
}

// A child window opened while a modeless dialog has the focus gives it back to that dialog
// when it closes, not to the frame that had the focus last.
TEST_F(Combined, ClosingAChildOpenedFromAModelessDialogFocusesTheDialog) {
  open_main();
  dialogs::WDialogLoad(420);
  dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, 2);
  settle();
  const Handle d = dialog_of_id(420);
  ASSERT_EQ(dialogs::dialog_state().ActiveDialog, d);
  const int n = open_child(7);
  ASSERT_GE(n, 1);
  EXPECT_EQ(windows::window_slot(n).returnFocus, d);
  EXPECT_EQ(platform::focused_client(), client_of(n));
  windows::WindowCloseChild(n);
  settle();
  EXPECT_EQ(platform::dialog_of(platform::focused_window()), d);
  EXPECT_EQ(dialogs::dialog_state().ActiveDialog, d);
}

// A dialog shown from a tool window (a child window of its own) stays above that window, not
// above the main window that owns it; hidden, it leaves that window active with the focus.
TEST_F(Combined, ADialogFromAToolWindowIsTransientForIt) {
  open_main();
  const int tool = open_child(7);
  ASSERT_GE(tool, 1);
  const Handle tool_frame = windows::window_slot(tool).frame;
  platform::focus_client(client_of(tool));
  settle();
  dialogs::WDialogLoad(420);
  const Handle d = dialog_of_id(420);
  EXPECT_EQ(platform::dialog_owner(d), windows::window_slot(0).frame);
  dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, 3);
  settle();
  EXPECT_EQ(platform::dialog_transient_for(d), tool_frame);
  EXPECT_EQ(platform::dialog_owner(d), windows::window_slot(0).frame);
  // A dialog opened from that dialog is kept above the same tool window.
  ASSERT_EQ(dialogs::dialog_state().ActiveDialog, d);
  dialogs::WDialogLoad(425);
  dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, 3);
  settle();
  EXPECT_EQ(platform::dialog_transient_for(dialog_of_id(425)), tool_frame);
  dialogs::WDialogHide();
  settle();
  dialogs::WDialogSelect(420);
  dialogs::WDialogHide();
  settle();
  EXPECT_EQ(platform::active_frame(), tool_frame);
  EXPECT_EQ(platform::focused_client(), client_of(tool));
  // Shown again from the main window, it is transient for the main window.
  platform::activate_frame(windows::window_slot(0).frame);
  platform::focus_client(windows::window_slot(0).client);
  settle();
  dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, 3);
  settle();
  EXPECT_EQ(platform::dialog_transient_for(d), windows::window_slot(0).frame);
  dialogs::WDialogHide();
}

// A window opened hidden with a dialog shows the dialog when it is shown itself.
TEST_F(Combined, HiddenWindowShowsItsDialogWhenShown) {
  open_main();
  const int n = open_child(7 | 128, 400);
  ASSERT_GE(n, 1);
  const Handle d = dialog_of_id(400);
  EXPECT_FALSE(platform::is_really_visible(d));
  windows::WindowSetCurrent(n);
  windows::WindowMoveSize(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
  settle();
  EXPECT_TRUE(platform::is_really_visible(d));
  EXPECT_EQ(platform::client_size(client_of(n)).x, size_of(d).x);
}

// WindowDialog combines a resizable dialog with the current plain window; a fixed one or a
// window converted already are refused.
TEST_F(Combined, WindowDialog) {
  open_main();
  const int n = open_child(7);
  ASSERT_GE(n, 1);
  dialogs::WindowDialog(400);
  EXPECT_EQ(last_error(), 1117);
  EXPECT_FALSE(loaded(400));

  dialogs::WindowDialog(410, 415);
  EXPECT_EQ(last_error(), 0);
  settle();
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 415);
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::combined);
  const Handle d = dialog_of_id(415);
  EXPECT_EQ(dialogs::dialog_kind(d), 4);
  const platform::Point client = platform::client_size(client_of(n));
  EXPECT_EQ(size_of(d).x, client.x);
  EXPECT_EQ(size_of(d).y, client.y);

  dialogs::WindowDialog(410, 416);
  EXPECT_EQ(last_error(), 1038);
  EXPECT_FALSE(loaded(416));
}

// A dialog in a window: showing it needs the window visible and not combined with a dialog.
TEST_F(Combined, DialogInAWindowNeedsAPlainVisibleWindow) {
  open_main();
  const int hidden = open_child(7 | 128);
  dialogs::WDialogLoad(430, 430, hidden);
  dialogs::WDialogShow();
  EXPECT_EQ(last_error(), 1016);
  EXPECT_EQ(record_of(430).visible, 0);

  const int combined = open_child(7, 410);
  dialogs::WDialogLoad(430, 431, combined);
  dialogs::WDialogShow();
  EXPECT_EQ(last_error(), 1046);
  EXPECT_EQ(record_of(431).visible, 0);
}

// Splitting with a dialog in pane 2 only: that pane takes the dialog's width. When the split
// window is resized, a fixed dialog's pane keeps its width; with a resizable dialog the first
// pane keeps its width and the dialog's pane and the dialog take the change.
TEST_F(Combined, PaneWithADialogOnlyInPaneTwo) {
  open_main();
  for (const int dialog : {400, 410}) {
    SCOPED_TRACE(dialog);
    windows::WindowSetCurrent(0);
    windows::WindowSplitArgs args;
    args.dialogs = std::array<int, 2>{0, dialog};
    std::array<int, 2> panes{-1, -1};
    windows::WindowSplit(panes, args);
    settle();
    ASSERT_GE(panes[1], 1);
    const Handle d = dialog_of_id(dialog);
    const auto width = [&](int pane) { return platform::client_size(client_of(pane)).x; };
    EXPECT_EQ(width(panes[1]), size_of(d).x);
    const int first = width(panes[0]);
    const int second = width(panes[1]);
    for (const int grow : {-200, 150}) {
      const platform::Point client = platform::client_size(windows::window_slot(0).client);
      platform::set_client_size(windows::window_slot(0).frame, client.x + grow, client.y);
      settle();
      if (dialog == 400) {
        EXPECT_EQ(width(panes[1]), second);
      } else {
        EXPECT_EQ(width(panes[0]), first);
        EXPECT_EQ(size_of(d).x, width(panes[1]));
      }
    }
    windows::WindowCloseChild(panes[0]);
    settle();
    EXPECT_FALSE(loaded(dialog));
  }
}

// Splitting with a fixed dialog in pane 2 only: that pane takes the dialog's width. Closing a
// pane closes both, unloads the pane's dialog and leaves the split window plain; shutting
// down leaves no dialog.
TEST_F(Combined, PaneDialogs) {
  open_main();
  windows::WindowSplitArgs args;
  args.dialogs = std::array<int, 2>{0, 400};
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, args);
  settle();
  ASSERT_GE(panes[1], 1);
  EXPECT_EQ(last_error(), 0);
  const Handle d = dialog_of_id(400);
  EXPECT_EQ(platform::parent_of(d), client_of(panes[1]));
  EXPECT_EQ(platform::client_size(client_of(panes[1])).x, size_of(d).x);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 400);

  windows::WindowCloseChild(panes[0]);
  settle();
  EXPECT_FALSE(loaded(400));
  EXPECT_EQ(windows::window_slot(0).kind, windows::window_kind::plain);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 0);

  windows::WindowSetCurrent(0);
  args.dialogs = std::array<int, 2>{410, 400};
  windows::WindowSplit(panes, args);
  settle();
  EXPECT_TRUE(loaded(400));
  EXPECT_TRUE(loaded(410));
  const int other = open_child(7, 430);
  EXPECT_GE(other, 1);
  windows::MainWindowShutdown();
  EXPECT_EQ(dialogs::dialog_state().table.count, 0);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 0);
  for (int k = 0; k < windows::kWindowCount; ++k) EXPECT_EQ(windows::window_slot(k).kind, windows::window_kind::plain);
}

// Taking the dialog out of a combined window: the dialog is unloaded and no longer current,
// the window is plain again (a dialog can be combined with it anew), and a fixed dialog's
// window gets its sizing border and maximise box back as the flags ask.
TEST_F(Combined, ContentRemoveLeavesAPlainWindow) {
  struct Case {
    int flags;
    bool sizable, maximise_box;
  };
  const Case cases[] = {{0, true, false}, {4, true, true}, {64, false, false}, {64 | 4, false, true}};
  open_main();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const int n = open_child(7, 400);
    ASSERT_GE(n, 1);
    const windows::WindowSlot& slot = windows::window_slot(n);
    ASSERT_EQ(slot.kind, windows::window_kind::combined);
    ASSERT_FALSE(platform::frame_sizable(slot.frame));
    ASSERT_FALSE(platform::frame_has_maximise_box(slot.frame));
    EXPECT_EQ(windows::WindowContentRemove(c.flags), 0);
    EXPECT_EQ(slot.kind, windows::window_kind::plain);
    EXPECT_FALSE(loaded(400));
    EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 0);
    EXPECT_EQ(platform::frame_sizable(slot.frame), c.sizable);
    EXPECT_EQ(platform::frame_has_maximise_box(slot.frame), c.maximise_box);
    EXPECT_EQ((slot.flags & 64) != 0, !c.sizable);
    EXPECT_TRUE(platform::is_visible(slot.frame));
    EXPECT_EQ(windows::WindowContentRemove(0), 1096);
    dialogs::WindowDialog(410);
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(slot.kind, windows::window_kind::combined);
    windows::WindowCloseChild(n);
    settle();
  }
}

// A combined main window whose dialog is not the current one keeps the current dialog.
TEST_F(Combined, ContentRemoveKeepsAnotherCurrentDialog) {
  open_main(900, 600, 39, 410);
  dialogs::WDialogLoad(430, 430, 0);
  dialogs::WDialogSelect(430);
  ASSERT_EQ(dialogs::dialog_state().CurrentDialogId, 430);
  windows::WindowSetCurrent(0);
  EXPECT_EQ(windows::WindowContentRemove(0), 0);
  EXPECT_FALSE(loaded(410));
  EXPECT_TRUE(loaded(430));
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 430);
}

}  // namespace
