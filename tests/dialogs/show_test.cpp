// Showing, hiding, placing, sizing and unloading dialogs; the modal and semi-modeless modes as
// the user meets them (input into the dialogs and the main window).

#include <string>

#include "dialogs/procedure.h"
#include "dialogs/text_fields.h"
#include "shown_fixture.h"
#include "../../toolkit/windows/internal.h"
#include "platform/child_windows.h"
#include "platform/dialog_caption.h"
#include "platform/testing_frames.h"
#include "windows/child_windows.h"
#include "windows/message_boxes.h"
#include "windows/window_units.h"

namespace {

using platform::Handle;
using platform::testing::click;
using platform::testing::inject;
using platform::testing::type_into;
using shown_test::Shown;

constexpr int kCentred = dialogs::kCentred;

// A child window of 400 x 300 opened at its default place; its number, or below 1.
int open_child_window(int flags) {
  windows::WindowOpenChildArgs args;
  args.flags = flags;
  args.width = 400;
  args.height = 300;
  int n = -1;
  windows::WindowOpenChild(n, args);
  return n;
}

// Centred on the second monitor of the tests' two screens: 1920 wide, then 1280 x 1024.
void expect_centred_on_second(const platform::Rect& r) {
  EXPECT_EQ(r.x, 1920 + (1280 - r.width) / 2);
  EXPECT_EQ(r.y, (1024 - r.height) / 2);
}

constexpr std::string_view kShowDialogs = R"(
dialog 300 popup caption sysmenu
  title "Outer"
  size 160 90
  EDIT     301  10 10 80 12 ""        autohscroll border tabstop group
  EDIT     302  10 30 80 12 ""        autohscroll border tabstop
  BUTTON   303 100 10 50 14 "Press"   pushbutton tabstop
  BUTTON     1  40 70 50 14 "OK"      defpushbutton tabstop group
  BUTTON     2 100 70 50 14 "Cancel"  pushbutton tabstop
end

dialog 310 popup caption sysmenu
  title "Inner"
  size 120 60
  EDIT     311  10 10 80 12 ""        autohscroll border tabstop group
  BUTTON   313  10 30 50 14 "Press"   pushbutton tabstop
  BUTTON     1  60 40 50 14 "OK"      defpushbutton tabstop group
end

dialog 320 child control
  size 100 40
  EDIT     321  10 10 60 12 ""        autohscroll border tabstop group
  BUTTON   322  10 24 50 14 "Press"   pushbutton tabstop
end

dialog 335 popup caption sysmenu minbox
  title "Table"
  size 120 60
  BUTTON     1  60 40 50 14 "OK"      defpushbutton tabstop group
end

dialog 336 child caption sysmenu minbox
  title "Inside"
  size 120 60
  BUTTON     1  60 40 50 14 "OK"      defpushbutton tabstop group
end

dialog 337 popup caption sysmenu
  title "Larger than a small screen"
  size 800 560
  EDIT     338  10 10 60 12 ""        autohscroll border tabstop group
  EDIT     339 700 500 60 12 ""       autohscroll border tabstop
  BUTTON   340  10 540 50 14 "Update" pushbutton tabstop
  BUTTON     1 690 540 50 14 "OK"     defpushbutton tabstop group
  BUTTON     2 744 540 50 14 "Cancel" pushbutton tabstop
end

dialog 330 popup caption sysmenu
  title "Fixed size"
  size 200 100
  EDIT     331  10 10 60 12 ""        autohscroll border tabstop group
  EDIT     332 150 10 40 12 ""        autohscroll border tabstop
  BUTTON   333  10 80 50 14 "Bottom"  pushbutton tabstop
end
)";

class Showing : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kShowDialogs);
  }
  static int info(int item) { return windows::WDialogInfo(item); }
};

// A show of a visible dialog only brings it forward: the new position and focus field are not
// applied.
TEST_F(Showing, VisibleDialogIsOnlyBroughtForward) {
  dialogs::WDialogLoad(300);
  dialogs::WDialogShow(100, 120, 302, 2);
  settle();
  const platform::Rect first = platform::window_rect(dialog());
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.y, 120);
  EXPECT_EQ(platform::focused_window(), field_of(300, 302));
  dialogs::WDialogShow(300, 320, 301, 2);
  settle();
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::window_rect(dialog()).x, 100);
  EXPECT_EQ(platform::window_rect(dialog()).y, 120);
  EXPECT_EQ(platform::focused_window(), field_of(300, 302));
  EXPECT_EQ(record_of(300).previousField, 302);
}

// A modal show returns on the first push button; everything before it is discarded. The
// dialog is then hidden but loaded and still current, and WDialogInfo tells the button.
TEST_F(Showing, ModalShowEndsOnThePushButton) {
  platform::testing::answer_toolkit_dialog(300, {type_into(301, "x"), click(303)});
  dialogs::WDialogLoad(300);
  dialogs::WDialogShow(kCentred, kCentred, 301, 1);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(info(1), 303);
  EXPECT_EQ(info(5), 300);
  EXPECT_EQ(info(3), 300);
  EXPECT_EQ(record_of(300).visible, 0);
  EXPECT_FALSE(platform::is_shown(dialog()));
  EXPECT_TRUE(loaded(300));
  EXPECT_EQ(dialogs::dialog_state().ModalDepth, 0);
  EXPECT_EQ(platform::text(field_of(300, 301)), "x");
  ASSERT_EQ(platform::testing::toolkit_dialogs_seen().size(), 1u);
  EXPECT_TRUE(platform::testing::toolkit_dialogs_seen()[0].waits);
  EXPECT_EQ(platform::testing::toolkit_dialogs_seen()[0].title, "Outer");
}

// A modal show ends on a push button of its own: a press of another dialog that reaches its loop
// first (one taken before the show came up) is no answer to it.
bool g_other_press_posted = false;
void post_press_of_other_dialog_first(bool wait) {
  if (wait && !g_other_press_posted) {
    g_other_press_posted = true;
    windows::EventPost(windows::kind::push_button, 313, -1, -1, 0, -1, -1, 310, 0);
    return;
  }
  windows::detail::toolkit_pump(wait);
}

TEST_F(Showing, ModalShowEndsOnlyOnAPushButtonOfItsOwn) {
  load_and_show(310, 3);
  dialogs::WDialogHide();
  platform::testing::answer_toolkit_dialog(300, {click(303)});
  dialogs::WDialogLoad(300);
  g_other_press_posted = false;
  windows::event_loop_seams().pump = post_press_of_other_dialog_first;
  dialogs::WDialogShow(kCentred, kCentred, 0, 1);
  windows::event_loop_seams().pump = nullptr;
  EXPECT_TRUE(g_other_press_posted);
  EXPECT_EQ(info(1), 303);
  EXPECT_EQ(info(5), 300);
  EXPECT_FALSE(platform::is_shown(dialog_of_id(300)));
}

// The input the window system gave behind the event whose row shows a semi-modeless dialog was
// taken before the dialog came up: the show drops it, so it never reaches the windows the dialog
// keeps out. Shown again while up, a dialog raises no new level and the input stays.
TEST_F(Showing, ASemiModelessShowDropsTheInputHeldBackBeforeIt) {
  const auto hold_back_key = [] { windows::detail::message_backlog_push(key_message(75, 'k')); };
  hold_back_key();
  load_and_show(300, 3);
  expect_none_of({windows::kind::key});
  hold_back_key();
  dialogs::WDialogShow(std::nullopt, std::nullopt, 0, 3);
  const Taken t = next_of_kind(windows::kind::key);
  EXPECT_EQ(t.kind, windows::kind::key);
  EXPECT_EQ(t.event.value1, 'k');
  dialogs::WDialogHide();
}

// A modal show nobody answers is a fault of the test, and the show ends as Escape ends it.
TEST_F(Showing, UnansweredModalShowFailsInsteadOfHanging) {
  dialogs::WDialogLoad(300);
  dialogs::WDialogShow(kCentred, kCentred, 0, 1);
  ASSERT_EQ(shown_test::faults().size(), 1u);
  EXPECT_NE(shown_test::faults()[0].find("300"), std::string::npos);
  shown_test::faults().clear();
  EXPECT_EQ(info(1), 2);
  EXPECT_EQ(record_of(300).visible, 0);
}

// Hiding a semi-modeless dialog, or ending a modal show, hides it once: a dialog that is a
// drawing surface is not shown again on the way and asks for no repaint.
TEST_F(Showing, HidingAModalDialogAsksForNoRepaint) {
  platform::Canvas canvas{};
  int field = 0;
  int width = 0;
  int height = 0;
  for (const int mode : {3, 1}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    dialogs::WDialogLoad(300);
    dialogs::DialogFieldDrawableSelect(field, canvas, width, height);
    ASSERT_EQ(record_of(300).drawingSurface, 1);
    if (mode == 3) {
      dialogs::WDialogShow(kCentred, kCentred, 0, 3);
      settle();
      dialogs::WDialogHide();
    } else {
      platform::testing::answer_toolkit_dialog(300, {click(303)});
      dialogs::WDialogShow(kCentred, kCentred, 0, 1);
      EXPECT_EQ(info(1), 303);
    }
    const windows::PendingEvent& pending = windows::event_queue().pending;
    EXPECT_FALSE(pending.posted && pending.event.kind > 0) << "kind " << pending.event.kind;
    EXPECT_FALSE(platform::is_shown(dialog()));
    expect_none_of({windows::kind::repaint});
    dialogs::WDialogUnload();
  }
}

// A modal show whose answer presses no push button is a fault of the test too: the wait is
// reported and the show ends as Escape ends it.
TEST_F(Showing, ModalShowAnsweredWithoutAPushFailsInsteadOfHanging) {
  platform::testing::arm_watchdog(300, shown_test::note_fault);
  platform::testing::answer_toolkit_dialog(300, {type_into(301, "x")});
  dialogs::WDialogLoad(300);
  dialogs::WDialogShow(kCentred, kCentred, 0, 1);
  ASSERT_FALSE(shown_test::faults().empty());
  EXPECT_NE(shown_test::faults()[0].find("watchdog"), std::string::npos);
  shown_test::faults().clear();
  EXPECT_EQ(info(1), 2);
  EXPECT_EQ(record_of(300).visible, 0);
  EXPECT_EQ(platform::text(field_of(300, 301)), "x");
}

// A modeless show while a semi-modeless dialog is up becomes semi-modeless (status 1014). Input
// reaches only the innermost modal dialog; hiding it hands input back to the outer one alone,
// and hiding that one to the main window.
TEST_F(Showing, ModelessUnderSemiModeless) {
  load_and_show(300, 3);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(dialogs::dialog_state().ModalDepth, 1);
  dialogs::WDialogLoad(310);
  dialogs::WDialogShow(kCentred, kCentred, 0, 2);
  settle();
  EXPECT_EQ(last_error(), 1014);
  EXPECT_EQ(record_of(310).showMode, 3);
  EXPECT_EQ(dialogs::dialog_state().ModalDepth, 2);
  EXPECT_EQ(dialogs::dialog_state().ModalDialog, dialog_of_id(310));
  EXPECT_EQ(record_of(310).enableOwner, dialog_of_id(300));
  EXPECT_TRUE(dialogs::held_disabled_by_modal_state(dialog_of_id(300)));
  EXPECT_TRUE(dialogs::held_disabled_by_modal_state(windows::window_slot(0).frame));

  const auto press_outer = [] { inject(300, click(303)); };
  const auto press_inner = [] { inject(310, click(313)); };
  const auto press_main = [] { platform::testing::mouse_press(main_client(), 1, 20, 20); };

  press_outer();
  expect_none_of({windows::kind::push_button});
  press_main();
  expect_none_of({windows::kind::mouse_down});
  press_inner();
  Taken t = next_of_kind(windows::kind::push_button);
  EXPECT_EQ(t.event.window, 310);
  EXPECT_EQ(t.event.value1, 313);

  dialogs::WDialogSelect(310);
  dialogs::WDialogHide();
  settle();
  EXPECT_EQ(dialogs::dialog_state().ModalDepth, 1);
  EXPECT_EQ(dialogs::dialog_state().ModalDialog, dialog_of_id(300));
  EXPECT_FALSE(dialogs::held_disabled_by_modal_state(dialog_of_id(300)));
  EXPECT_TRUE(dialogs::held_disabled_by_modal_state(windows::window_slot(0).frame));
  press_main();
  expect_none_of({windows::kind::mouse_down});
  press_outer();
  t = next_of_kind(windows::kind::push_button);
  EXPECT_EQ(t.event.window, 300);
  EXPECT_EQ(t.event.value1, 303);

  dialogs::WDialogSelect(300);
  dialogs::WDialogHide();
  settle();
  EXPECT_EQ(dialogs::dialog_state().ModalDepth, 0);
  EXPECT_EQ(dialogs::dialog_state().ModalDialog, Handle::none);
  EXPECT_FALSE(dialogs::held_disabled_by_modal_state(windows::window_slot(0).frame));
  press_main();
  t = next_of_kind(windows::kind::mouse_down);
  EXPECT_EQ(t.kind, windows::kind::mouse_down);
  EXPECT_EQ(t.event.window, 0);
}

// The default position: a top-level dialog centred on the monitor of the active window, a
// dialog in a window centred in its client area; a given coordinate stays.
TEST_F(Showing, DefaultPositionsCentre) {
  const platform::Point main_size = platform::client_size(main_client());
  struct Case {
    int dialog;
    int x, y;
  } cases[] = {{300, kCentred, kCentred},
               {300, 40, kCentred},
               {300, kCentred, 50},
               {320, kCentred, kCentred},
               {320, 0, kCentred}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialog << " at " << c.x << ", " << c.y);
    dialogs::WDialogLoad(c.dialog);
    dialogs::WDialogShow(c.x, c.y, 0, 2);
    settle();
    const platform::Rect r = platform::window_rect(dialog());
    const platform::Point size = platform::dialog_window_size(dialog());
    int left = 0, top = 0, width = 0, height = 0;
    int expect_x = 0;
    int expect_y = 0;
    if (c.dialog == 300) {
      // The one monitor there is.
      windows::MonitorRectItem(1, 1, left);
      windows::MonitorRectItem(2, 1, top);
      windows::MonitorRectItem(3, 1, width);
      windows::MonitorRectItem(4, 1, height);
      expect_x = c.x != kCentred ? c.x : (width - size.x) / 2 + left;
      expect_y = c.y != kCentred ? c.y : (height - size.y) / 2 + top;
    } else {
      // Window units of the main window's client area.
      expect_x = c.x != kCentred ? windows::units_to_pixel_position(c.x, main_size.x) : (main_size.x - size.x) / 2;
      expect_y = c.y != kCentred ? windows::units_to_pixel_position(c.y, main_size.y) : (main_size.y - size.y) / 2;
    }
    EXPECT_EQ(r.x, expect_x);
    EXPECT_EQ(r.y, expect_y);
    dialogs::WDialogUnload();
  }
}

// A shown dialog's frame (its window with the decorations given round it) within an area.
void expect_frame_within(Handle dialog, const platform::Margins& edge, const platform::Rect& area) {
  const platform::Rect r = platform::window_rect(dialog);
  EXPECT_GE(r.x - edge.left, area.x);
  EXPECT_GE(r.y - edge.top, area.y);
  EXPECT_LE(r.x + r.width + edge.right, area.x + area.width);
  EXPECT_LE(r.y + r.height + edge.bottom, area.y + area.height);
}

// Where the decorations to expect are wider than the platform's allowance (a frame of the program
// has them), a dialog's frame by those decorations stays within the available area: centred, or
// given a place beyond any edge. (The allowance alone put a taller caption above the area.)
TEST_F(Showing, TheFrameStaysWithinTheAreaByDecorationsWiderThanTheAllowance) {
  platform::ScreenInfo screen = toolkit_test::screen(0, 0, 1024, 768);
  screen.available = {0, 30, 1024, 738};
  use_screens({screen});
  const platform::Margins wide{6, 44, 6, 9};
  struct Unpin {
    ~Unpin() { platform::testing::unpin_frame_decorations(); }
  } unpin;
  platform::testing::pin_frame_decorations(wide);
  for (const platform::Point at : {platform::Point{kCentred, kCentred}, platform::Point{-3000, -3000},
                                   platform::Point{3000, 3000}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    dialogs::WDialogLoad(300);
    dialogs::WDialogShow(at.x, at.y, 0, dialogs::show_mode::modeless);
    settle();
    expect_frame_within(dialog(), wide, screen.available);
    dialogs::WDialogUnload();
  }
}

// On a screen with a panel at its top, a dialog's frame (its window and the platform's allowance
// for caption and borders) stays within the available area: centred, or given a place beyond
// any edge. A dialog larger than the area is made as small as it and scrolls its controls, with
// its push-button row (Update at the left, OK and Cancel at the right) on the screen; on a
// larger screen it shows at its design size again.
TEST_F(Showing, TheFrameStaysWithinTheAvailableArea) {
  platform::ScreenInfo screen = toolkit_test::screen(0, 0, 1024, 768);
  screen.available = {0, 30, 1024, 738};
  use_screens({screen});
  const platform::Margins edge = platform::kFrameAllowance;
  const auto within = [&](Handle h) {
    const platform::Point at = platform::window_to_screen(h, {0, 0});
    const platform::Rect r = platform::control_client_rect(h);
    return at.x >= 0 && at.y >= 30 && at.x + r.width <= 1024 && at.y + r.height <= 768;
  };
  struct Case {
    int dialog;
    int x, y;
    bool scrolls;
  } cases[] = {{300, kCentred, kCentred, false}, {300, -3000, -3000, false}, {300, 3000, 3000, false},
               {337, kCentred, kCentred, true},  {337, 3000, -3000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialog << " at " << c.x << ", " << c.y);
    dialogs::WDialogLoad(c.dialog);
    dialogs::WDialogShow(c.x, c.y, 0, dialogs::show_mode::modeless);
    settle();
    expect_frame_within(dialog(), edge, screen.available);
    EXPECT_EQ(platform::dialog_scrolls(dialog()), c.scrolls);
    for (const int button : {1, 2, 340}) {
      const Handle b = dialogs::dialog_field(dialog(), button);
      if (b != Handle::none) {
        EXPECT_TRUE(within(b)) << button;
      }
    }
    dialogs::WDialogUnload();
  }
  // The design size back on a large screen, every control where it was designed.
  use_screens({toolkit_test::screen(0, 0, 1920, 1080)});
  dialogs::WDialogLoad(337);
  dialogs::WDialogShow(kCentred, kCentred, 0, dialogs::show_mode::modeless);
  settle();
  EXPECT_FALSE(platform::dialog_scrolls(dialog()));
  dialogs::WDialogHide();
  use_screens({screen});
  dialogs::WDialogShow(kCentred, kCentred, 0, dialogs::show_mode::modeless);
  settle();
  ASSERT_TRUE(platform::dialog_scrolls(dialog()));
  // A field out of sight is still the dialog's: its state changes at once.
  dialogs::WDialogFieldState(339, dialogs::field_state::disabled);
  EXPECT_EQ(dialogs::DialogFieldQuery(339, 6), dialogs::field_state::disabled);
  dialogs::WDialogFieldState(339, dialogs::field_state::enabled);
  const platform::Rect ok_small = platform::window_rect(dialogs::dialog_field(dialog(), 1));
  platform::scroll_dialog_to(dialog(), 10000, 10000);
  EXPECT_TRUE(within(dialogs::dialog_field(dialog(), 339))) << "the far field scrolled into view";
  EXPECT_EQ(platform::window_rect(dialogs::dialog_field(dialog(), 1)).x, ok_small.x) << "OK moved with the controls";
  dialogs::WDialogHide();
  use_screens({toolkit_test::screen(0, 0, 1920, 1080)});
  dialogs::WDialogShow(kCentred, kCentred, 0, dialogs::show_mode::modeless);
  settle();
  EXPECT_FALSE(platform::dialog_scrolls(dialog()));
  const platform::Rect full = platform::window_rect(dialog());
  int width = 0;
  int height = 0;
  dialogs::DialogUnitsToPixels(800, 560, width, height);
  EXPECT_EQ(full.width, width);
  EXPECT_EQ(full.height, height);
  const platform::Rect far = platform::window_rect(dialogs::dialog_field(dialog(), 339));
  int x = 0;
  int y = 0;
  dialogs::DialogUnitsToPixels(700, 500, x, y);
  EXPECT_EQ(far.x, x);
  EXPECT_EQ(far.y, y);
  dialogs::WDialogUnload();
}

// With two monitors, a dialog centred by default and a child window opened centred land on
// the monitor of the current dialog, not on the main window's: here the second monitor, right
// of the first, while the main window stays on the first.
TEST_F(Showing, DefaultCentresFollowTheCurrentDialogsMonitor) {
  use_screens({toolkit_test::screen(0, 0, 1920, 1080), toolkit_test::screen(1920, 0, 1280, 1024)});
  windows::WindowSetCurrent(0);
  windows::WindowMoveSize(std::nullopt, std::nullopt, 100, 100);
  settle();
  dialogs::WDialogLoad(300);
  dialogs::WDialogShow(2100, 200, 0, 2);
  settle();
  ASSERT_EQ(platform::window_rect(dialog()).x, 2100);
  dialogs::WDialogHide();
  settle();
  dialogs::WDialogShow(kCentred, kCentred, 0, 2);
  settle();
  expect_centred_on_second(platform::window_rect(dialog()));

  const int n = open_child_window(7);
  ASSERT_GT(n, 0);
  expect_centred_on_second(platform::frame_geometry(windows::window_slot(n).frame));
}

// A dialog never shown lies at the screen's corner: its first centred show goes to the monitor
// of the window it is opened from. The main window on the second monitor, then a tool window
// there while the main window is back on the first; a window opened centred while such a
// dialog is current follows the same window.
TEST_F(Showing, AFirstShowCentresOnTheMonitorOfTheWindowItIsOpenedFrom) {
  use_screens({toolkit_test::screen(0, 0, 1920, 1080), toolkit_test::screen(1920, 0, 1280, 1024)});
  windows::WindowSetCurrent(0);
  windows::WindowMoveSize(std::nullopt, std::nullopt, 2100, 100);
  settle();
  dialogs::WDialogLoad(300);
  const int child = open_child_window(7);
  ASSERT_GT(child, 0);
  expect_centred_on_second(platform::frame_geometry(windows::window_slot(child).frame));
  windows::WindowCloseChild(child);
  settle();
  dialogs::WDialogSelect(300);
  dialogs::WDialogShow(kCentred, kCentred, 0, 2);
  settle();
  expect_centred_on_second(platform::window_rect(dialog()));
  dialogs::WDialogUnload();
  settle();

  // A tool window (owned, top-level) on the second monitor, the main window on the first.
  windows::WindowSetCurrent(0);
  windows::WindowMoveSize(std::nullopt, std::nullopt, 100, 100);
  const int tool = open_child_window(353);
  ASSERT_GT(tool, 0);
  windows::WindowSetCurrent(tool);
  windows::WindowMoveSize(std::nullopt, std::nullopt, 2200, 300);
  platform::focus_client(windows::window_slot(tool).client);
  settle();
  ASSERT_EQ(windows::MonitorOfWindow(windows::window_slot(tool).client), 1);
  dialogs::WDialogLoad(310);
  dialogs::WDialogShow(kCentred, kCentred, 0, 2);
  settle();
  expect_centred_on_second(platform::window_rect(dialog()));
  dialogs::WDialogUnload();
  windows::WindowCloseChild(tool);
  settle();
}

// Showing a minimised dialog restores it: a visible one that is shown again, and one that
// was minimised and then hidden when it shows again. Top-level and child dialogs alike.
TEST_F(Showing, ShowingAMinimisedDialogRestoresIt) {
  for (const int id : {335, 336}) {
    SCOPED_TRACE(id);
    dialogs::WDialogLoad(id);
    dialogs::WDialogShow(100, 120, 0, 2);
    settle();
    const Handle d = dialog();
    platform::set_dialog_window_state(d, 0);
    settle();
    ASSERT_EQ(platform::dialog_window_state(d), 0);
    dialogs::WDialogShow();
    settle();
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(platform::dialog_window_state(d), 1);

    platform::set_dialog_window_state(d, 0);
    settle();
    dialogs::WDialogHide();
    settle();
    dialogs::WDialogShow(100, 120, 0, 2);
    settle();
    EXPECT_EQ(platform::dialog_window_state(d), 1);
    EXPECT_TRUE(platform::is_really_visible(d));
    dialogs::WDialogUnload();
  }
}

// Shrinking a fixed-size dialog hides the fields that no longer fit; growing it back shows
// them in their last states. The minimum drag size follows a reduction, never a growth.
TEST_F(Showing, SizingAFixedDialogHidesAndRestoresFields) {
  load_and_show(330);
  const int min_width = record_of(330).minWidth;
  const int min_height = record_of(330).minHeight;
  EXPECT_GT(min_width, 0);

  dialogs::WDialogSizePos(120, 70);
  settle();
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(dialogs::DialogFieldQuery(331, 6), 1);
  EXPECT_EQ(dialogs::DialogFieldQuery(332, 6), 3);
  EXPECT_EQ(dialogs::DialogFieldQuery(333, 6), 3);
  EXPECT_LT(record_of(330).minWidth, min_width);
  EXPECT_LT(record_of(330).minHeight, min_height);
  const int reduced_width = record_of(330).minWidth;

  // A state set while the field is out of view is kept for when it comes back.
  dialogs::WDialogFieldState(332, 0);
  EXPECT_EQ(dialogs::DialogFieldQuery(332, 6), 3);

  dialogs::WDialogSizePos(200, 100);
  settle();
  EXPECT_EQ(dialogs::DialogFieldQuery(332, 6), 0);
  EXPECT_EQ(dialogs::DialogFieldQuery(333, 6), 1);
  EXPECT_EQ(record_of(330).minWidth, reduced_width);

  // Absent sizes keep the size; a position moves the dialog.
  const platform::Point before = platform::dialog_window_size(dialog());
  dialogs::WDialogSizePos(std::nullopt, std::nullopt, 60, 70);
  settle();
  EXPECT_EQ(platform::dialog_window_size(dialog()).x, before.x);
  EXPECT_EQ(platform::window_rect(dialog()).x, 60);
  EXPECT_EQ(platform::window_rect(dialog()).y, 70);
}

// Unloading a dialog with tab pages unloads the pages too; with keepPages 1 they stay loaded,
// hidden under the main window.
TEST_F(Showing, UnloadingWithTabPages) {
  resources(R"(
dialog 340 popup caption sysmenu
  title "Pages"
  size 200 120
  SysTabControl32 341 5 5 190 90 "" tabstop
  BUTTON 1 140 100 50 14 "OK" defpushbutton tabstop
end
extension 340
[Tabs]
341 2 342
342 First 
343 Second 
end
dialog 342 child control
  size 180 70
  EDIT 3421 10 10 60 12 "" border tabstop
end
dialog 343 child control
  size 180 70
  EDIT 3431 10 10 60 12 "" border tabstop
end
)");
  for (const int keep : {0, 1}) {
    SCOPED_TRACE(keep);
    load_and_show(340);
    ASSERT_TRUE(loaded(342));
    ASSERT_TRUE(loaded(343));
    EXPECT_EQ(platform::parent_of(dialog_of_id(342)), dialog_of_id(340));
    EXPECT_TRUE(platform::is_really_visible(dialog_of_id(342)));
    EXPECT_FALSE(platform::is_shown(dialog_of_id(343)));

    // A page cannot be hidden or unloaded by itself.
    dialogs::WDialogSelect(342);
    dialogs::WDialogUnload();
    EXPECT_EQ(last_error(), 1069);
    EXPECT_TRUE(loaded(342));

    dialogs::WDialogSelect(340);
    dialogs::WDialogUnload(keep);
    EXPECT_FALSE(loaded(340));
    EXPECT_EQ(loaded(342), keep == 1);
    EXPECT_EQ(loaded(343), keep == 1);
    if (keep == 1) {
      EXPECT_EQ(platform::parent_of(dialog_of_id(342)), main_client());
      EXPECT_FALSE(platform::is_shown(dialog_of_id(342)));
    }
  }
}

// After an unload nothing is current: every routine that needs a dialog reports 1005 until
// another dialog is selected.
TEST_F(Showing, NothingCurrentAfterUnload) {
  load_and_show(300);
  dialogs::WDialogLoad(310);
  dialogs::WDialogSelect(300);
  dialogs::WDialogUnload();
  EXPECT_EQ(info(3), 0);
  dialogs::WDialogFieldState(301, 1);
  EXPECT_EQ(last_error(), 1005);
  dialogs::WDialogShow();
  EXPECT_EQ(last_error(), 1005);
  dialogs::WDialogHide();
  EXPECT_EQ(last_error(), 1005);
  dialogs::WDialogSizePos(100, 100);
  EXPECT_EQ(last_error(), 1005);
  dialogs::WDialogSelect(310);
  dialogs::WDialogFieldState(311, 0);
  EXPECT_EQ(last_error(), 0);
}

// A tab field naming its own dialog, or a dialog that encloses its page, as a page: the dialog
// loads and shows, and neither dialog becomes a child of itself.
TEST_F(Showing, PagesThatWouldMakeACycleAreSkipped) {
  resources(R"(
dialog 350 popup caption sysmenu
  title "Cycle"
  size 200 120
  SysTabControl32 351 5 5 190 90 "" tabstop
  BUTTON 1 140 100 50 14 "OK" defpushbutton tabstop
end
extension 350
[Tabs]
351 3 352
350 Itself 
352 Page 
353 Missing 
end
dialog 352 child control
  size 180 70
  SysTabControl32 354 5 5 170 60 "" tabstop
end
extension 352
[Tabs]
354 1 350
350 Outer 
end
)");
  load_and_show(350);
  EXPECT_EQ(last_error(), 0);
  EXPECT_TRUE(loaded(350));
  EXPECT_TRUE(loaded(352));
  EXPECT_EQ(platform::parent_of(dialog_of_id(352)), dialog_of_id(350));
  EXPECT_FALSE(platform::dialog_is_child(dialog_of_id(350)));
  EXPECT_TRUE(platform::is_really_visible(dialog_of_id(350)));
  EXPECT_EQ(platform::tab_count(field_of(350, 351)), 3);

  // Switching to the tab that names the dialog itself leaves the dialog shown.
  platform::testing::inject_now(350, click(351));
  platform::set_current_tab(field_of(350, 351), 0);
  settle();
  EXPECT_TRUE(platform::is_really_visible(dialog_of_id(350)));
  dialogs::WDialogSelect(350);
  dialogs::WDialogUnload();
  EXPECT_FALSE(loaded(350));
  EXPECT_FALSE(loaded(352));
}

// WDialogInfo's dialog items: the current dialog, its kind, the free slots, and the rectangle
// of a dialog in a window in that window's units.
TEST_F(Showing, InformationItems) {
  EXPECT_EQ(info(3), 0);
  EXPECT_EQ(info(11), 100);
  dialogs::WDialogLoad(320);
  dialogs::WDialogShow(1000, 2000, 0, 2);
  settle();
  EXPECT_EQ(info(3), 320);
  EXPECT_EQ(info(10), 2);
  EXPECT_EQ(info(11), 99);
  const platform::Point main_size = platform::client_size(main_client());
  const platform::Rect r = platform::window_rect(dialog());
  EXPECT_EQ(info(6), windows::pixels_to_units(r.x, main_size.x));
  EXPECT_EQ(info(7), windows::pixels_to_units(r.y, main_size.y));
  EXPECT_EQ(info(8), windows::pixels_to_units(r.width, main_size.x));
  dialogs::WDialogLoad(300);
  dialogs::WDialogShow(30, 40, 0, 2);
  settle();
  EXPECT_EQ(info(10), 1);
  EXPECT_EQ(info(6), 30);
  EXPECT_EQ(info(7), 40);
  EXPECT_EQ(info(8), platform::window_rect(dialog()).width);
}

}  // namespace

namespace {

// The record of an event in a field of a dialog that is not the current one is completed over
// that field's size (its dialog made current for the moment), and the current dialog stays.
TEST_F(Showing, EventInAFieldOfAnotherDialogIsCompletedOverTheField) {
  load_and_show(300);
  dialogs::WDialogLoad(310);
  const platform::Rect field = platform::control_client_rect(field_of(300, 301));
  ASSERT_GT(field.height, 2);
  windows::ToolkitEvent e = windows::empty_event_record();
  e.window = 300;
  e.value3 = 1;
  e.value4 = 301;
  e.pixelX = 0;
  e.pixelY = field.height - 1;
  windows::EventRecordComplete(windows::kind::mouse_down, e);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 310);
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.y, field.height - 1);
  // The bottom row of the field is near the bottom of its user units, 0 to 1 over the field.
  EXPECT_LT(e.userY, 0.1f);
  EXPECT_GE(e.userY, 0.0f);
}

}  // namespace

namespace {

// A page in the main window with a push button and a picture.
constexpr std::string_view kPage = R"(
dialog 325 child control
  size 120 60
  BUTTON   326  10 10 50 14 "Delete"  pushbutton tabstop
  STATIC   327  70 10 40 40 ""        left
end
)";

// Text dragged from another program and dropped on a dialog's field in the same round as a key
// to the main window (the program was busy): the drop is refused, not held, so that its source
// keeps the text, and the field stays as it was; given with nothing pending, it is taken.
TEST_F(Showing, ADropTakenBehindAnEventIsRefused) {
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "behind a key" : "with nothing pending");
    load_and_show(300, 2);
    dialogs::WDialogPutString(301, "");
    settle();
    if (busy) platform::testing::key_click(main_client(), {75, {}, false});
    inject(300, platform::testing::drop_into(301, "dragged"));
    for (int i = 0; i < 3; ++i) (void)peek();
    EXPECT_EQ(platform::testing::last_drop_taken(), !busy);
    EXPECT_EQ(platform::text(field_of(300, 301)), busy ? "" : "dragged");
    dialogs::WDialogSelect(300);
    dialogs::WDialogUnload();
    settle();
  }
}

// A click on a page of the main window that the window system took in the same round as a key
// (the program was busy): the key comes first. A semi-modeless show after it (the key's command
// brings up a dialog) drops the click, which was taken before the dialog was up, and a page put
// away meanwhile, or the clicked control greyed, takes no click; a show of the page already up
// keeps it, as a show that brings up nothing does, and it comes after the key.
TEST_F(Showing, AClickOnAPageTakenBehindAnEventWaitsForItAndAModalLevelDropsIt) {
  resources(kPage);
  struct Click {
    const char* what;
    platform::testing::FieldInput input;
    int kind;  // the first event it gives
  };
  const Click clicks[] = {
      {"the page's push button", click(326), windows::kind::push_button},
      {"a click on the picture", click(327), windows::kind::mouse_down},
      {"a double click on the picture", platform::testing::double_click(327), windows::kind::mouse_down},
      {"a right click on the picture", platform::testing::right_click(327), windows::kind::mouse_down},
  };
  enum class After { nothing, page_shown_again, semi_modeless_show, page_hidden, control_greyed };
  const auto after_name = [](After a) {
    constexpr const char* kNames[] = {", nothing shown", ", the page shown again", ", a semi-modeless show",
                                      ", the page put away", ", the clicked control greyed"};
    return kNames[static_cast<int>(a)];
  };
  const auto of_click = [](const Taken& t) {
    return (t.kind == windows::kind::push_button && t.event.value1 == 326) ||
           ((t.kind == windows::kind::mouse_down || t.kind == windows::kind::mouse_up ||
             t.kind == windows::kind::double_click) &&
            t.event.value4 == 327);
  };
  for (const Click& c : clicks) {
    for (const After after :
         {After::nothing, After::page_shown_again, After::semi_modeless_show, After::page_hidden,
          After::control_greyed}) {
      SCOPED_TRACE(std::string(c.what) + after_name(after));
      load_and_show(325, 2);
      ASSERT_EQ(info(10), 2);  // in the main window
      ASSERT_EQ(select_drawable(327), 327);
      settle();
      platform::testing::key_click(main_client(), {75, {}, false});
      inject(325, c.input);
      const Taken first = peek();
      EXPECT_EQ(first.kind, windows::kind::key);
      EXPECT_EQ(first.event.value1, 'k');
      if (after == After::page_shown_again) {
        dialogs::WDialogSelect(325);
        dialogs::WDialogShow(std::nullopt, std::nullopt, 0, 2);
      }
      if (after == After::semi_modeless_show) load_and_show(310, 3);
      if (after == After::page_hidden) {
        dialogs::WDialogSelect(325);
        dialogs::WDialogHide();
      }
      if (after == After::control_greyed) {
        dialogs::WDialogSelect(325);
        dialogs::WDialogFieldState(c.kind == windows::kind::push_button ? 326 : 327, dialogs::field_state::disabled);
      }
      std::vector<int> kinds;
      for (int i = 0; i < 10; ++i) {
        const Taken t = peek();
        if (of_click(t)) kinds.push_back(t.kind);
      }
      if (after == After::semi_modeless_show || after == After::page_hidden || after == After::control_greyed) {
        EXPECT_TRUE(kinds.empty()) << "the click came past the dialog";
      } else {
        EXPECT_EQ(kinds.empty() ? 0 : kinds.front(), c.kind) << "the click was lost";
      }
      if (after == After::semi_modeless_show) {
        dialogs::WDialogSelect(310);
        dialogs::WDialogHide();
      }
      dialogs::WDialogSelect(325);
      dialogs::WDialogUnload();
      settle();
    }
  }
}

}  // namespace
