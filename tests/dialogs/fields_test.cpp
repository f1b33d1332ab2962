// Fields: kinds, states, the query, clearing, focus, options, drawing targets and the field
// procedures.

#include "dialog_fixture.h"
#include "dialogs/dialog_events.h"
#include "dialogs/setup.h"
#include "dialogs/show.h"
#include "grid/editor_window.h"
#include "windows/child_windows.h"

namespace {

using dialog_test::Dialogs;
using platform::ControlClass;
namespace style = platform::style;
namespace field_kind = dialogs::field_kind;

// The dialog that most tests here load, with fields of many kinds. After each class name come the
// id, position, size, text and styles, so field 25 at x 250 lies wholly beyond the dialog's width
// of 200, which the fixed-dialog state test relies on. The Ranges lines give a field's minimum and
// maximum: 10 to 50 for progress bar 18 and 0 to 10 for trackbar 20, numbers that the query and
// clearing tests expect back.
constexpr std::string_view kFields = R"(
dialog 600 popup caption
  size 200 150
  STATIC       10   4   4 40  8 "Left"     left
  STATIC       11  50   4 40  8 "Right"    right
  EDIT         12   4  16 60 12 "Some text" border tabstop
  BUTTON       13  70  16 40 14 "Push"     pushbutton tabstop
  INTEGERSPIN  14   4  32 60 12 "5"        border tabstop
  BUTTON       -1   4  48 90 40 "Group"    groupbox group
  BUTTON       15   8  58 60 10 "One"      autoradiobutton group tabstop
  BUTTON       16   8  70 60 10 "Two"      radiobutton
  BUTTON       17 100  48 60 10 "Check"    checkbox group tabstop
  msctls_progress32 18 100 62 60 10 ""
  SysTabControl32   19 100 76 90 40 ""     tabstop
  msctls_trackbar32 20   4 92 90 14 "3"    selrange tabstop
  BUTTON       21 100 120 40 14 "Far"      pushbutton tabstop
  LISTBOX      22 150   4 40 30 ""         extendedsel tabstop
  COMBOBOX     23 150  36 40 40 ""         simple tabstop
  KVQGRID      24   4 110 90 30 ""
  BUTTON       25 250 10 40 14 "Outside"   pushbutton tabstop
end
extension 600
[Ranges]
18 10 50
20 0 10
end
)";

class Fields : public Dialogs {
 protected:
  // Leaves dialog 600 loaded but hidden, so a test that needs focus or a drawing surface calls
  // show_plain afterwards. The resources go in first because the load looks the dialog up by its
  // id.
  void load() {
    resources(kFields);
    dialogs::WDialogLoad(600);
  }
};

TEST_F(Fields, KindsByClassAndStyle) {
  load();
  // Fields 10 and 11 are both STATIC and differ only in alignment style, so these two rows show
  // that the kind depends on style as well as class. Field 999 does not exist and must answer none
  // instead of failing.
  const std::pair<int, int> kinds[] = {
      {10, field_kind::text_label}, {11, field_kind::other_static}, {12, field_kind::string_edit},
      {13, field_kind::push_button}, {14, field_kind::integer},     {15, field_kind::radio_button},
      {16, field_kind::radio_button}, {17, field_kind::check_box},  {18, field_kind::progress_bar},
      {19, field_kind::tab},          {20, field_kind::trackbar},   {22, field_kind::list_menu},
      {23, field_kind::combo_menu},   {24, field_kind::grid},       {999, field_kind::none},
  };
  for (const auto& [id, kind] : kinds) EXPECT_EQ(dialogs::DialogFieldQuery(id, 5), kind) << id;
  // Plain check boxes and radio buttons became automatic ones when the dialog was made.
  EXPECT_EQ(platform::window_style(field(16)) & 15u, style::auto_radio_button);
  // The low four bits of a button's style hold its type; the mask of 15 drops the remaining style
  // bits before the comparison.
  EXPECT_EQ(platform::window_style(field(17)) & 15u, style::auto_check_box);
  // Item 10 tells the selection styles of list fields apart: 6 for the extendedsel list box, 1 for
  // the simple combo box, and 0 for an edit, which is no list.
  const std::pair<int, int> menus[] = {{22, 6}, {23, 1}, {12, 0}};
  for (const auto& [id, kind] : menus) EXPECT_EQ(dialogs::DialogFieldQuery(id, 10), kind) << id;
  // Items 7 and 8 are the ends of the range that the extension gave the trackbar. A field without
  // a range answers 0, which is also a valid minimum, so 0 alone does not tell the two apart.
  EXPECT_EQ(dialogs::DialogFieldQuery(20, 7), 0);
  EXPECT_EQ(dialogs::DialogFieldQuery(20, 8), 10);
  EXPECT_EQ(dialogs::DialogFieldQuery(12, 7), 0);
  EXPECT_EQ(dialogs::DialogFieldQuery(999, 11), 0);
  const platform::Rect r = platform::control_client_rect(field(12));
  // Items 1 and 3 are the left edge and width of the field's client rectangle, not of its outer
  // window.
  EXPECT_EQ(dialogs::DialogFieldQuery(12, 1), r.x);
  EXPECT_EQ(dialogs::DialogFieldQuery(12, 3), r.width);
}

TEST_F(Fields, StatesAsAppliedAndReadBack) {
  load();
  struct Case {
    int field;
    int state;
    bool enabled;
    bool shown;
    int read_back;
  };
  // The rows run in order on one loaded dialog, so each starts from the state the row before left.
  // The read-back value comes from the window and can differ from the state asked for: a push
  // button given 2 is merely disabled and reads back 0, while its record still holds 2.
  const Case cases[] = {
      {12, 2, true, true, 2},   // read-only edit: enabled, text selectable
      {12, 0, false, true, 0},  // disabled edit
      {13, 2, false, true, 0},  // read-only push button: disabled
      {13, 3, false, false, 3},
      {24, 2, true, true, 2},   // a grid takes the read-only bit
      {24, 1, true, true, 1},
      {12, 1, true, true, 1},
  };
  for (const Case& c : cases) {
    dialogs::WDialogFieldState(c.field, c.state);
    EXPECT_EQ(platform::is_enabled(field(c.field)), c.enabled) << c.field << " " << c.state;
    EXPECT_EQ(platform::is_shown(field(c.field)), c.shown) << c.field << " " << c.state;
    EXPECT_EQ(dialogs::DialogFieldQuery(c.field, 6), c.read_back) << c.field << " " << c.state;
    EXPECT_EQ(record(c.field).savedState, c.state);
  }
  // This holds because the grid's last row above applied state 1, which must take off the bit that
  // state 2 set. Reordering the two grid rows would break it.
  EXPECT_EQ(platform::window_style(field(24)) & style::grid_read_only, 0u);
}

TEST_F(Fields, SpinFieldArrowsFollowTheFieldsState) {
  load();
  const platform::Handle arrows = record(14).spinPartner;
  // Read-only leaves the edit itself enabled so its text can still be selected, but the arrows
  // would change the number, so they alone are disabled.
  dialogs::WDialogFieldState(14, 2);
  EXPECT_TRUE(platform::is_enabled(field(14)));
  EXPECT_FALSE(platform::is_enabled(arrows));
  dialogs::WDialogFieldState(14, 3);
  EXPECT_FALSE(platform::is_shown(arrows));
  // Going from hidden straight to enabled has to undo both effects on the arrows: the hiding by
  // state 3 and the disabling by state 2 before it.
  dialogs::WDialogFieldState(14, 1);
  EXPECT_TRUE(platform::is_shown(arrows));
  EXPECT_TRUE(platform::is_enabled(arrows));
}

// The selected page follows its tab field's state, but only once it is in the tab's dialog:
// before the dialog is shown it waits, hidden, under the main window.
TEST_F(Fields, ATabFieldsPageFollowsItsStateInsideItsDialogOnly) {
  // Replaces the shared dialog with one whose tab field 31 has two pages, 611 and 612, each a
  // child dialog with its own id and window.
  resources(R"(
dialog 610 popup caption
  size 200 150
  SysTabControl32 31 4 4 190 120 "" tabstop
end
extension 610
[Tabs]
31 2 611
611 One
612 Two
end
dialog 611 child control
  size 180 80
  EDIT 201 4 4 60 12 "" border tabstop
end
dialog 612 child control
  size 180 80
end
)");
  dialogs::WDialogLoad(610);
  const platform::Handle page = dialogs::dialog_window_by_id(611);
  ASSERT_NE(page, platform::Handle::none);
  dialogs::WDialogFieldState(31, 1);
  EXPECT_FALSE(platform::is_shown(page));
  EXPECT_FALSE(platform::is_really_visible(page));

  // Embedding is what puts the pages under the dialog. The parent is asserted first below, since
  // without it the later state changes would not be expected to reach the page.
  dialogs::TabPagesEmbed(dialog());
  show_plain();
  ASSERT_EQ(platform::parent_of(page), dialog());
  dialogs::WDialogFieldState(31, 3);
  EXPECT_FALSE(platform::is_shown(page));
  dialogs::WDialogFieldState(31, 1);
  EXPECT_TRUE(platform::is_really_visible(page));
  // Enabling the tab field brings back only its selected page; showing every page would put 612 on
  // top of or beneath 611.
  EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(612)));
}

TEST_F(Fields, AFieldOutsideAFixedDialogKeepsItsWindowState) {
  load();
  // Field 25 lies outside the dialog's 200 by 150 area. The state is stored in the record, but the
  // window is not touched, so the query, which reads the window, still answers 1 while savedState
  // is 0.
  dialogs::WDialogFieldState(25, 0);
  EXPECT_EQ(dialogs::DialogFieldQuery(25, 6), 1);
  EXPECT_EQ(record(25).savedState, 0);
  EXPECT_TRUE(platform::is_enabled(field(25)));
}

TEST_F(Fields, FocusStaysWithAReadOnlyEditAndLeavesADisabledButton) {
  load();
  show_plain();
  platform::set_focus(field(12));
  settle();
  ASSERT_EQ(platform::focused_window(), field(12));
  // A read-only edit stays an enabled window, so it can keep the focus and let the user select
  // text.
  dialogs::WDialogFieldState(12, 2);
  EXPECT_EQ(platform::focused_window(), field(12));
  platform::set_focus(field(13));
  settle();
  ASSERT_EQ(platform::focused_window(), field(13));
  // A read-only push button is disabled, and a disabled window must not hold the focus. It passes
  // to the dialog itself, and the record's current field is emptied so that it does not go on
  // naming the button.
  dialogs::WDialogFieldState(13, 2);
  EXPECT_EQ(platform::focused_window(), dialog());
  EXPECT_EQ(dialogs::current_dialog_record()->currentField, platform::Handle::none);
}

TEST_F(Fields, ClearingByKind) {
  load();
  // All fields are given something to lose before the first clear. The 7.0 in field 15's record is
  // a marker: field 16 belongs to the radio group that starts at 15, so clearing 16 unchecks 15
  // but must leave this value alone.
  platform::set_check(field(15), 1);
  record(15).value = 7.0;
  platform::set_check(field(17), 1);
  platform::set_position(field(18), 40);
  platform::set_trackbar_selection(field(20), 2, 5);
  record(12).value = 3.0;
  record(12).hasValue = 1;

  dialogs::WDialogClearField(12);
  EXPECT_EQ(platform::text(field(12)), "");
  EXPECT_EQ(record(12).value, 0.0);
  EXPECT_EQ(record(12).hasValue, 0);
  dialogs::WDialogClearField(17);
  EXPECT_EQ(platform::check(field(17)), 0);
  // The whole radio group is unchecked and the group's records are left alone.
  dialogs::WDialogClearField(16);
  EXPECT_EQ(platform::check(field(15)), 0);
  EXPECT_EQ(record(15).value, 7.0);
  // A progress bar goes back to its minimum.
  dialogs::WDialogClearField(18);
  EXPECT_EQ(platform::position(field(18)), 10);
  dialogs::WDialogClearField(20);
  int start = 0;
  int end = 0;
  platform::trackbar_selection(field(20), start, end);
  // A start beyond the end is how the trackbar reports that it has no selection; before the clear
  // it was 2 to 5.
  EXPECT_GT(start, end);
  EXPECT_EQ(last_error(), 0);
  // A tab field cannot be cleared; its record's value is zeroed all the same.
  record(19).value = 2.0;
  dialogs::WDialogClearField(19);
  EXPECT_EQ(last_error(), 1006);
  EXPECT_EQ(record(19).value, 0.0);
  dialogs::WDialogClearField(999);
  EXPECT_EQ(last_error(), 1006);
}

TEST_F(Fields, SetFieldPutsTheCaret) {
  load();
  dialogs::WDialogSetField(12, 3);  // hidden dialog: nothing happens
  EXPECT_NE(platform::focused_window(), field(12));
  EXPECT_EQ(last_error(), 0);
  show_plain();
  dialogs::WDialogSetField(12, 3);
  EXPECT_EQ(platform::focused_window(), field(12));
  int start = -1;
  int end = -1;
  platform::text_selection(field(12), start, end);
  // The caret position given to WDialogSetField counts from 1 and the control's selection from 0,
  // so 3 becomes 2. Start and end are equal because a caret is placed and no text is selected.
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 2);
  // The record keeps the field twice in different forms: eventField is its id, currentField its
  // window handle.
  EXPECT_EQ(dialogs::current_dialog_record()->eventField, 12);
  EXPECT_EQ(dialogs::current_dialog_record()->currentField, field(12));
  dialogs::WDialogSetField(998);
  EXPECT_EQ(last_error(), 1006);
}

TEST_F(Fields, OptionsByKind) {
  load();
  struct Case {
    int field;
    int code;
    int value;
    int status;
  };
  // An option is accepted only by the kinds it suits, and otherwise gives 1006. Code 4, for
  // example, is taken by integer field 14 and refused by string field 12. The accepted rows leave
  // their marks on the records and styles checked after the loop.
  const Case cases[] = {
      {12, 3, 1, 0},    {14, 4, 1, 0},    {12, 4, 1, 1006}, {24, 1, 1, 0},  {13, 1, 1, 1006},
      {22, 5, 1, 0},    {23, 5, 1, 0},    {12, 7, 20, 0},   {19, 8, 1, 1006}, {13, 6, 1, 0},
      {13, 9, 1, 0},    {999, 3, 1, 1006},
      // Field 0 is a grid editor's grid, and the current window (the main one) is none.
      {0, 1, 1, 1006},
  };
  for (const Case& c : cases) {
    dialogs::WDialogFieldOptions(c.field, c.code, c.value);
    EXPECT_EQ(last_error(), c.status) << c.field << " code " << c.code;
  }
  EXPECT_EQ(record(12).reportEveryChange, 1);
  EXPECT_EQ(record(14).allowBlank, 1);
  EXPECT_NE(platform::window_style(field(24)) & style::grid_keeps_keys, 0u);
  EXPECT_EQ(record(22).fieldFlags & 8, 8);
  EXPECT_EQ(record(12).textLimit, 20);
  dialogs::WDialogFieldOptions(12, 3, 0);
  EXPECT_EQ(record(12).reportEveryChange, 0);

  // With a grid-editor window current, field 0 is its grid: the grid's options, not a field
  // of the dialog.
  windows::WindowOpenChildArgs child;
  child.flags = 7;
  child.width = 300;
  child.height = 200;
  int n = -1;
  windows::WindowOpenChild(n, child);
  ASSERT_GT(n, 0);
  // The child window just opened becomes a grid editor. Dialog 600 is then selected again, so a
  // current dialog and a current editor window exist together and field 0 has to be told apart
  // from the dialog's own fields.
  grid::WGridEdit(24);
  ASSERT_EQ(last_error(), 0);
  dialogs::WDialogSelect(600);
  const platform::Handle editor_grid = grid::grid_editor_record(n)->gridWindow;
  ASSERT_NE(editor_grid, platform::Handle::none);
  // Kept for comparison after the loop: options for field 0 must not leak into the dialog's own
  // grid, field 24.
  const std::uint32_t dialog_grid_style = platform::window_style(field(24));
  const Case editor_cases[] = {{0, 2, 1, 0}, {0, 3, 1, 0}, {0, 4, 1, 0}, {0, 7, 20, 1006}};
  for (const Case& c : editor_cases) {
    dialogs::WDialogFieldOptions(c.field, c.code, c.value);
    EXPECT_EQ(last_error(), c.status) << "grid editor's grid, code " << c.code;
  }
  EXPECT_NE(platform::window_style(editor_grid) & style::grid_keeps_tab, 0u);
  EXPECT_EQ(platform::window_style(field(24)), dialog_grid_style);
  // The editor's grid is no field of the dialog, so its record is found by window handle. The
  // pointer is read again after the last option call, which therefore has to change this same
  // record in place.
  const dialogs::FieldRecord* grid_record = dialogs::field_record(editor_grid);
  ASSERT_NE(grid_record, nullptr);
  EXPECT_EQ(grid_record->reportEveryChange, 1);
  EXPECT_EQ(grid_record->allowBlank, 1);
  dialogs::WDialogFieldOptions(0, 3, 0);
  EXPECT_EQ(grid_record->reportEveryChange, 0);
}

TEST_F(Fields, PublicRoutinesWithoutADialog) {
  load();
  // Only the current dialog's id is cleared. The dialog stays loaded, so its windows can still be
  // inspected to show that a refused call, error 1005, also changed nothing.
  dialogs::dialog_state().CurrentDialogId = 0;
  dialogs::WDialogFieldState(12, 0);
  EXPECT_EQ(last_error(), 1005);
  EXPECT_TRUE(platform::is_enabled(field(12)));
  dialogs::WDialogClearField(12);
  EXPECT_EQ(last_error(), 1005);
  EXPECT_EQ(platform::text(field(12)), "Some text");
  dialogs::WDialogColour(12, 5);
  EXPECT_EQ(last_error(), 1005);
  dialogs::WDialogFieldOptions(12, 3, 1);
  EXPECT_EQ(last_error(), 1005);
  dialogs::WDialogSetField(12);
  EXPECT_EQ(last_error(), 1005);
}

TEST_F(Fields, DrawingTargetsReportRepaintAndResize) {
  load();
  show_plain();
  int target = 11;
  platform::Canvas canvas = platform::Canvas::none;
  int width = 0;
  int height = 0;
  // The target goes in as a field id and comes back as the target actually selected: the same id,
  // 0 for the dialog itself, or -1 when the field does not exist.
  dialogs::DialogFieldDrawableSelect(target, canvas, width, height);
  ASSERT_EQ(target, 11);
  ASSERT_NE(canvas, platform::Canvas::none);
  EXPECT_EQ(record(11).drawingTarget, 1);
  EXPECT_EQ(width, platform::control_client_rect(field(11)).width);

  // Empties the queue first, so that the pending event can only come from the message passed next.
  windows::event_queue_reset();
  platform::DialogMessage m;
  m.kind = platform::DialogMessageKind::paint;
  m.dialog = dialog();
  m.control = field(11);
  m.id = 11;
  EXPECT_TRUE(dialogs::FieldProcedure(m));
  // Posted outside a wait, the event is what the next getter would find pending.
  const windows::EventSlot& e = windows::event_queue().pending.event;
  EXPECT_EQ(e.kind, windows::kind::repaint);
  EXPECT_EQ(e.value3, 1);
  EXPECT_EQ(e.value4, 11);
  EXPECT_EQ(e.window, 600);

  // A drawing-target static reports the mouse with the field's id.
  m.kind = platform::DialogMessageKind::mouse_down;
  m.button = 3;
  m.x = 4;
  m.y = 2;
  EXPECT_TRUE(dialogs::FieldProcedure(m));
  // The name e refers to the queue's pending slot and not to a copy, so it now shows the mouse
  // event although it was bound before this message.
  EXPECT_EQ(e.kind, windows::kind::mouse_down);
  EXPECT_EQ(e.value1, 3);
  EXPECT_EQ(e.value4, 11);
  EXPECT_EQ(dialogs::current_dialog_record()->mouseButton, 3);

  // The dialog itself as the target; a missing field cannot be one.
  target = 0;
  dialogs::DialogFieldDrawableSelect(target, canvas, width, height);
  EXPECT_EQ(target, 0);
  EXPECT_EQ(dialogs::current_dialog_record()->drawingSurface, 1);
  target = 998;
  dialogs::DialogFieldDrawableSelect(target, canvas, width, height);
  EXPECT_EQ(target, -1);
  // A field that is no drawing target leaves the message to the dialog procedure.
  m.control = field(10);
  m.id = 10;
  EXPECT_FALSE(dialogs::FieldProcedure(m));
}

// The wheel turned over a drawing-target static is a button-down event of the field, button 4
// away from the user and 5 toward; over a static that is no target it posts nothing.
TEST_F(Fields, ADrawingTargetStaticReportsTheWheel) {
  load();
  show_plain();
  int target = 10;
  platform::Canvas canvas = platform::Canvas::none;
  int width = 0;
  int height = 0;
  dialogs::DialogFieldDrawableSelect(target, canvas, width, height);
  ASSERT_EQ(target, 10);
  settle();
  const windows::EventSlot& e = windows::event_queue().pending.event;
  const std::pair<int, int> turns[] = {{1, 4}, {-1, 5}};
  for (const auto& [notches, button] : turns) {
    // Without a reset in each round, the posted flag left by the first turn would satisfy the
    // check for the second.
    windows::event_queue_reset();
    platform::testing::wheel_now(field(10), 5, 3, notches);
    ASSERT_TRUE(windows::event_queue().pending.posted) << notches;
    EXPECT_EQ(e.kind, windows::kind::mouse_down) << notches;
    EXPECT_EQ(e.value1, button) << notches;
    EXPECT_EQ(e.value4, 10) << notches;
    EXPECT_EQ(dialogs::current_dialog_record()->mouseButton, button);
  }
  // The flag from the last turn has to go before the negative check. Field 11 was never selected
  // as a target in this test.
  windows::event_queue_reset();
  platform::testing::wheel_now(field(11), 5, 3, 1);
  EXPECT_FALSE(windows::event_queue().pending.posted);
}

TEST_F(Fields, RectangleInsideTests) {
  load();
  const platform::Rect r = platform::window_rect(field(13));
  // The answers are 1 for a field wholly inside the rectangle, 2 for a partial overlap and 0 for
  // none. Moving the rectangle one pixel right leaves the field's left edge outside, hence 2.
  EXPECT_EQ(dialogs::FieldRectInside(field(13), r), 1);
  EXPECT_EQ(dialogs::FieldRectInside(field(13), platform::Rect{r.x + 1, r.y, r.width, r.height}), 2);
  // Touching edges count as overlapping.
  EXPECT_EQ(dialogs::FieldRectInside(field(13), platform::Rect{r.x + r.width, r.y, 10, 10}), 2);
  // The edge comparison is inclusive, so a gap of one pixel past the right edge is the first
  // distance that counts as apart.
  EXPECT_EQ(dialogs::FieldRectInside(field(13), platform::Rect{r.x + r.width + 1, r.y, 10, 10}), 0);
}

TEST_F(Fields, MovingAFieldTakesItsArrowsAlong) {
  load();
  int status = -1;
  // The size comes before the position in the arguments: 100 is the new width and 200 the new x.
  dialogs::FieldMove(14, 100, -999999, 200, -999999, 1, status);
  EXPECT_EQ(status, 0);
  const platform::Rect f = platform::window_rect(field(14));
  EXPECT_EQ(f.x, 200);
  EXPECT_EQ(f.width, 100);
  const platform::Rect a = platform::window_rect(record(14).spinPartner);
  // The arrows sit flush against the field's right edge: 200 + 100 = 300, at the same top.
  EXPECT_EQ(a.x, 300);
  EXPECT_EQ(a.y, f.y);
}

}  // namespace
