// Tab fields, progress bars and trackbars as the application and the user drive them.

#include "dialogs/tabs.h"

#include "dialogs/fields.h"
#include "dialogs/numeric.h"
#include "platform/dialog_tabs_trees.h"
#include "windows/input_hold.h"
#include "shown_fixture.h"

namespace {

using platform::Handle;
using shown_test::Shown;

using namespace shown_test::keys;

// A dialog with a tab field of three pages, a progress bar and a selection-range trackbar.
constexpr std::string_view kTabs = R"(
dialog 400 popup caption sysmenu
  title "Tabs"
  size 220 170
  EDIT     401   5   5 80 12 ""     autohscroll border tabstop group
  SysTabControl32 402 5 22 210 90 "" tabstop
  msctls_progress32 403 5 118 100 10 ""
  msctls_trackbar32 404 5 132 100 16 "" selrange autoticks tabstop group
  BUTTON     1 110 150 50 14 "OK"   defpushbutton tabstop group
  BUTTON     2 165 150 50 14 "Cancel" pushbutton tabstop
end
extension 400
[Tabs]
402 3 410
410 First 
420 Second 
430 Third 
end
dialog 410 child control
  size 190 60
  EDIT    4101 10 10 60 12 ""       autohscroll border tabstop group
  DOUBLEEDIT 4102 10 30 60 12 "1.5" border tabstop
end
extension 410
[Ranges]
4102 0 10
end
dialog 420 child control
  size 190 60
  EDIT    4201 10 10 60 12 ""       autohscroll border tabstop group
end
dialog 430 child control
  size 190 60
  EDIT    4301 10 10 60 12 ""       autohscroll border tabstop group
end
)";

class Tabs : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kTabs);
    load_and_show(400);
    dialogs::WDialogSelect(400);
  }
  static Handle tab() { return field_of(400, 402); }
  static void click_tab(int position) {
    const platform::Rect r = platform::tab_rect(tab(), position);
    platform::testing::mouse_click(tab(), 1, r.x + r.width / 2, r.y + r.height / 2);
    settle_keeping_events();
  }
  static void settle_keeping_events() {
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  // The page dialogs actually on the screen, by id.
  static std::vector<int> visible_pages() {
    std::vector<int> out;
    for (const int id : {410, 420, 430}) {
      if (platform::is_really_visible(dialog_of_id(id))) out.push_back(id);
    }
    return out;
  }
};

TEST_F(Tabs, SetTabSwitchesPagesQuietly) {
  ASSERT_EQ(visible_pages(), std::vector<int>{410});
  const int shown_before = record_of(400).pageShown;
  const int left_before = record_of(400).pageLeft;
  auto& pending = windows::event_queue().pending;
  pending = windows::PendingEvent{};
  dialogs::WDialogSetTab(402, 430);
  // The page's field taking the focus may report itself; a tab change is never posted.
  EXPECT_TRUE(!pending.posted || pending.event.kind != windows::kind::tab_changed);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::current_tab(tab()), 2);
  EXPECT_EQ(visible_pages(), std::vector<int>{430});
  // The page's first tab stop is the focus; the record's pages follow user changes only.
  EXPECT_EQ(platform::focused_window(), field_of(430, 4301));
  EXPECT_EQ(record_of(400).pageShown, shown_before);
  EXPECT_EQ(record_of(400).pageLeft, left_before);
  expect_none_of({windows::kind::tab_changed});
  int page = 0;
  int status = -1;
  dialogs::TabCurrentPage(402, page, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(page, 430);
}

// A tab click the window system took in the same round as a key to the main window (the program
// was busy) is kept as any press on a control is: the tab stays on its page until the click's
// turn after the key, then switches and its change comes. A modal level coming up after the key
// (its command showing a dialog), or the tab field greyed, drops the click: the tab never moves.
TEST_F(Tabs, ATabClickTakenBehindAnEventWaitsForItsTurnOrComesToNothing) {
  windows::EventEnable(windows::kind::tab_changed, 1);
  enum class Then { nothing, modal_level, tab_greyed };
  struct Row {
    const char* what;
    Then then;
    bool changed;  // the tab change comes after the key
  };
  const Row rows[] = {
      {"nothing after the key", Then::nothing, true},
      {"a modal level after the key", Then::modal_level, false},
      {"the tab field greyed after the key", Then::tab_greyed, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    dialogs::WDialogSelect(400);
    dialogs::WDialogFieldState(402, dialogs::field_state::enabled);
    dialogs::WDialogSetTab(402, 410);
    settle();
    ASSERT_EQ(visible_pages(), std::vector<int>{410});
    platform::testing::key_click(main_client(), {75, {}, false});
    const platform::Rect r = platform::tab_rect(tab(), 2);
    platform::testing::mouse_click(tab(), 1, r.x + r.width / 2, r.y + r.height / 2);
    const Taken first = peek();
    EXPECT_EQ(first.kind, windows::kind::key);
    EXPECT_EQ(platform::current_tab(tab()), 0) << "the tab switched before the click's turn";
    if (row.then == Then::modal_level) windows::drop_held_back_user_input();
    if (row.then == Then::tab_greyed) dialogs::WDialogFieldState(402, dialogs::field_state::disabled);
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
      const Taken t = peek();
      if (t.kind == windows::kind::tab_changed) shown.push_back(t.event.value2);
    }
    EXPECT_EQ(shown, row.changed ? std::vector<int>{430} : std::vector<int>{});
    EXPECT_EQ(platform::current_tab(tab()), row.changed ? 2 : 0);
    EXPECT_EQ(visible_pages(), std::vector<int>{row.changed ? 430 : 410});
  }
}

// Chosen before the dialog is first shown, the page appears with it.
TEST_F(Tabs, SetTabBeforeTheFirstShow) {
  dialogs::WDialogUnload();
  settle();
  dialogs::WDialogLoad(400);
  dialogs::WDialogSetTab(402, 420);
  EXPECT_EQ(last_error(), 0);
  dialogs::WDialogShow();
  settle();
  EXPECT_EQ(platform::current_tab(tab()), 1);
  EXPECT_EQ(visible_pages(), std::vector<int>{420});
}

TEST_F(Tabs, Statuses) {
  dialogs::WDialogTabState(402, 420, 0);
  ASSERT_EQ(last_error(), 0);
  struct Case {
    const char* what;
    int field, page, status, selected;
  } cases[] = {
      {"the selected tab again: nothing", 402, 410, 0, 0},
      {"a disabled tab's page", 402, 420, 1012, 0},
      {"a page no tab has", 402, 999, 1012, 0},
      {"a field that is no tab field", 401, 410, 1012, 0},
      {"no such field", 499, 410, 1006, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs::WDialogSetTab(c.field, c.page);
    EXPECT_EQ(last_error(), c.status);
    EXPECT_EQ(platform::current_tab(tab()), c.selected);
    EXPECT_EQ(visible_pages(), std::vector<int>{410});
  }
  dialogs::WDialogTabState(402, 999, 1);
  EXPECT_EQ(last_error(), 1012);
  dialogs::WDialogTabState(499, 410, 1);
  EXPECT_EQ(last_error(), 1006);
  expect_none_of({windows::kind::tab_changed});
}

TEST_F(Tabs, HiddenTabFieldChangesItsTabNotThePage) {
  dialogs::WDialogFieldState(402, dialogs::field_state::hidden);
  settle();
  dialogs::WDialogSetTab(402, 420);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::current_tab(tab()), 1);
  EXPECT_FALSE(platform::is_shown(dialog_of_id(420)));
  // Shown again, the field shows the page of its selected tab.
  dialogs::WDialogFieldState(402, dialogs::field_state::enabled);
  settle();
  EXPECT_EQ(visible_pages(), std::vector<int>{420});
}

// Disabling the selected tab leaves its page; the arrow keys pass over a disabled tab and a
// click on one does nothing.
TEST_F(Tabs, DisabledTabsAreSkipped) {
  dialogs::WDialogTabState(402, 410, 0);
  dialogs::WDialogTabState(402, 420, 0);
  ASSERT_EQ(last_error(), 0);
  EXPECT_EQ(platform::current_tab(tab()), 0);
  EXPECT_EQ(visible_pages(), std::vector<int>{410});

  // Up and Down choose no tab while any is disabled.
  for (const int key : {kDown, kUp}) {
    platform::testing::inject(400, platform::testing::press_key(402, key));
    settle_keeping_events();
    EXPECT_EQ(platform::current_tab(tab()), 0) << "key " << key;
  }
  expect_none_of({windows::kind::tab_changed});

  platform::testing::inject(400, platform::testing::press_key(402, kRight));
  settle_keeping_events();
  EXPECT_EQ(platform::current_tab(tab()), 2);
  EXPECT_EQ(visible_pages(), std::vector<int>{430});

  platform::testing::inject(400, platform::testing::press_key(402, kLeft));
  click_tab(1);
  click_tab(0);
  expect_none_of({windows::kind::tab_changed});
  EXPECT_EQ(platform::current_tab(tab()), 2);
  EXPECT_EQ(visible_pages(), std::vector<int>{430});

  // Enabled again, a click chooses it.
  dialogs::WDialogTabState(402, 420, 1);
  const platform::Rect r = platform::tab_rect(tab(), 1);
  platform::testing::mouse_click(tab(), 1, r.x + r.width / 2, r.y + r.height / 2);
  const Taken t = next_of_kind(windows::kind::tab_changed);
  ASSERT_EQ(t.kind, windows::kind::tab_changed);
  EXPECT_EQ(t.event.value1, 430);
  EXPECT_EQ(t.event.value2, 420);
}

// While a refused numeric field holds the focus back, a tab the user picks is undone: the
// old tab and page stay, the dialog beeps, the field has the focus again and nothing is posted.
TEST_F(Tabs, ChangeBlockedByARefusedFieldIsUndone) {
  const Handle number = field_of(410, 4102);
  struct Case {
    const char* what;
    bool tab_deferred;
  } cases[] = {{"refused as the focus left for the tab", true}, {"refused for a push button", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::set_focus(field_of(410, 4101));
    settle();
    dialogs::numeric_state_reset();
    (c.tab_deferred ? dialogs::numeric_state().TabDeferredField : dialogs::numeric_state().DeferredField) = number;
    platform::testing::reset_beep_count();
    const int shown_before = record_of(400).pageShown;
    const platform::Rect r = platform::tab_rect(tab(), 2);
    platform::testing::mouse_click(tab(), 1, r.x + r.width / 2, r.y + r.height / 2);
    expect_none_of({windows::kind::tab_changed});
    EXPECT_EQ(platform::current_tab(tab()), 0);
    EXPECT_EQ(visible_pages(), std::vector<int>{410});
    EXPECT_EQ(platform::focused_window(), number);
    EXPECT_EQ(platform::testing::beep_count(), 1);
    EXPECT_EQ(record_of(400).pageShown, shown_before);
  }
  // Once the field passed, the same click changes the tab.
  dialogs::numeric_state_reset();
  const platform::Rect r = platform::tab_rect(tab(), 2);
  platform::testing::mouse_click(tab(), 1, r.x + r.width / 2, r.y + r.height / 2);
  const Taken t = next_of_kind(windows::kind::tab_changed);
  ASSERT_EQ(t.kind, windows::kind::tab_changed);
  EXPECT_EQ(t.event.value2, 430);
  EXPECT_EQ(visible_pages(), std::vector<int>{430});
}

// The same with a real edit: a number out of range typed into a page's field, then a click
// on another tab (which takes the focus from the field) or Right on the tab strip.
TEST_F(Tabs, OutOfRangeNumberKeepsTheTab) {
  using platform::testing::click;
  using platform::testing::inject;
  using platform::testing::type_into;
  const Handle number = field_of(410, 4102);
  inject(410, click(4102));
  settle();
  inject(410, type_into(4102, "9"));  // "1.59"... still in range
  settle();
  inject(410, platform::testing::press_key(4102, 8));
  inject(410, platform::testing::press_key(4102, 8));
  inject(410, platform::testing::press_key(4102, 8));
  inject(410, type_into(4102, "2"));  // "12": above the range
  settle();
  ASSERT_EQ(platform::text(number), "12");
  platform::testing::reset_beep_count();

  click_tab(1);
  expect_none_of({windows::kind::tab_changed});
  EXPECT_EQ(platform::current_tab(tab()), 0);
  EXPECT_EQ(visible_pages(), std::vector<int>{410});
  EXPECT_EQ(platform::focused_window(), number);
  EXPECT_GE(platform::testing::beep_count(), 1);

  platform::testing::reset_beep_count();
  inject(400, platform::testing::press_key(402, kRight));
  expect_none_of({windows::kind::tab_changed});
  EXPECT_EQ(platform::current_tab(tab()), 0);
  EXPECT_EQ(visible_pages(), std::vector<int>{410});
  EXPECT_EQ(platform::focused_window(), number);
  EXPECT_GE(platform::testing::beep_count(), 1);

  // The field's text came back selected: what is typed replaces it, and in range the tab
  // changes.
  inject(410, type_into(4102, "5"));
  settle();
  ASSERT_EQ(platform::text(number), "5");
  const platform::Rect r = platform::tab_rect(tab(), 1);
  platform::testing::mouse_click(tab(), 1, r.x + r.width / 2, r.y + r.height / 2);
  const Taken t = next_of_kind(windows::kind::tab_changed);
  ASSERT_EQ(t.kind, windows::kind::tab_changed);
  EXPECT_EQ(t.event.value2, 420);
  EXPECT_EQ(visible_pages(), std::vector<int>{420});
}

// Moved or sized after the show, the field takes its pages along: each one covers the new
// display area, and the selected one stays the one shown.
TEST_F(Tabs, PagesFollowTheFieldWhenItMovesOrResizes) {
  dialogs::WDialogSetTab(402, 420);
  struct Case {
    const char* what;
    int width, height, x, y;
  } cases[] = {{"moved", -999999, -999999, 20, 40}, {"sized", 300, 160, -999999, -999999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int status = -1;
    dialogs::FieldMove(402, c.width, c.height, c.x, c.y, 1, status);
    ASSERT_EQ(status, 0);
    settle();
    const platform::Rect area = platform::tab_display_area(tab());
    for (const int id : {410, 420, 430}) {
      const platform::Rect page = platform::window_rect(dialog_of_id(id));
      EXPECT_EQ(page.x, area.x) << id;
      EXPECT_EQ(page.y, area.y) << id;
      EXPECT_EQ(page.width, area.width) << id;
      EXPECT_EQ(page.height, area.height) << id;
    }
    EXPECT_EQ(visible_pages(), std::vector<int>{420});
  }
  expect_none_of({windows::kind::tab_changed, windows::kind::field_changed});
}

TEST_F(Tabs, ProgressBar) {
  struct Range {
    int minimum, maximum, status;
  } ranges[] = {{0, 0, 1013}, {-1, 100, 1013}, {10, 5, 1013}, {0, 65536, 1013}, {0, -1, 1013}, {0, 65535, 0}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(testing::Message() << r.minimum << "-" << r.maximum);
    dialogs::WDialogRangeProgressBar(403, 0, 100);
    dialogs::WDialogRangeProgressBar(403, r.minimum, r.maximum);
    EXPECT_EQ(last_error(), r.status);
    int minimum = 0;
    int maximum = 0;
    platform::range(field_of(400, 403), minimum, maximum);
    EXPECT_EQ(maximum, r.status == 0 ? r.maximum : 100);
  }
  dialogs::WDialogRangeProgressBar(403, 0, 100);
  dialogs::WDialogPutProgressBar(403, 0);
  for (int i = 0; i < 3; ++i) dialogs::WDialogPutProgressBar(403, 10, 1);
  int position = 0;
  int status = -1;
  dialogs::ProgressBarGet(403, position, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(position, 30);
  // The bar keeps its position within its range, whichever way it is moved.
  dialogs::WDialogPutProgressBar(403, 1000);
  dialogs::ProgressBarGet(403, position, status);
  EXPECT_EQ(position, 100);
  dialogs::WDialogPutProgressBar(403, -2147483647 - 1, 1);
  dialogs::ProgressBarGet(403, position, status);
  EXPECT_EQ(position, 0);
  dialogs::WDialogPutProgressBar(403, 70);
  dialogs::WDialogRangeProgressBar(403, 0, 50);
  dialogs::ProgressBarGet(403, position, status);
  EXPECT_EQ(position, 50);

  for (const int wrong : {401, 404, 499}) {
    dialogs::WDialogPutProgressBar(wrong, 5);
    EXPECT_EQ(last_error(), 1006);
    dialogs::WDialogRangeProgressBar(wrong, 0, 10);
    EXPECT_EQ(last_error(), 1006);
  }
  // Puts post nothing.
  EXPECT_FALSE(windows::event_queue().pending.posted);
}

TEST_F(Tabs, TrackbarValues) {
  int status = -1;
  dialogs::TrackbarRangeSet(404, 0, 200, 10, status);
  ASSERT_EQ(status, 0);
  dialogs::TrackbarStepsSet(404, 4, 0, status);
  int tick = 0;
  int line = 0;
  int page = 0;
  platform::trackbar_steps(field_of(400, 404), tick, line, page);
  EXPECT_EQ(tick, 10);
  EXPECT_EQ(line, 4);
  EXPECT_EQ(page, 4);  // a page step below 1 takes the line step

  dialogs::TrackbarNoSelectionValueSet(-7);
  struct Case {
    const char* what;
    int position, start, end, mode;
    int want_start, want_end;
  } cases[] = {
      {"a selection", 20, 20, 35, 0, 20, 35},
      {"other modes keep it", 40, 1, 2, 1, 20, 35},
      {"mode 2 clears it", 40, 0, 0, 2, -7, -7},
      {"an empty selection reads as none", 50, 30, 30, 0, -7, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs::TrackbarPut(404, c.position, c.start, c.end, c.mode, status);
    ASSERT_EQ(status, 0);
    int position = 0;
    int start = 0;
    int end = 0;
    dialogs::TrackbarGet(404, position, start, end, status);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(start, c.want_start);
    EXPECT_EQ(end, c.want_end);
  }
  dialogs::TrackbarPut(403, 1, 0, 0, 0, status);
  EXPECT_EQ(status, 1006);
  // Puts post nothing.
  EXPECT_FALSE(windows::event_queue().pending.posted);
}

}  // namespace
