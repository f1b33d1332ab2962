// The dialog procedure as the user drives it: keys, clicks, typing and focus moves in a shown
// dialog, taken as toolkit events by the application's getters.

#include "dialogs/procedure.h"

#include <string>

#include "shown_fixture.h"

namespace {

using platform::Handle;
using platform::testing::click;
using platform::testing::double_click;
using platform::testing::FieldInput;
using platform::testing::inject;
using platform::testing::press_key;
using platform::testing::type_into;
using shown_test::Shown;

using namespace shown_test::keys;

// Two edits, a list, a check box, OK (the default push button) and Apply; no Cancel and no
// Help button. Dialog 201 is the same with Apply as its default push button.
constexpr std::string_view kProcedureDialogs = R"(
dialog 200 popup caption sysmenu
  title "Procedure"
  size 200 120
  EDIT     101  10 10 80 12 ""      autohscroll border tabstop group
  EDIT     102  10 30 80 12 ""      autohscroll border tabstop
  LISTBOX  103 100 10 80 40 ""      notify vscroll border tabstop
  BUTTON   104  10 50 60 10 "Check" autocheckbox tabstop
  BUTTON     1  40 100 50 14 "OK"   defpushbutton tabstop group
  BUTTON     5 100 100 50 14 "Apply" pushbutton tabstop
end

extension 200
[Menus]
103 3 1
One
Two
Three
end

dialog 201 popup caption sysmenu
  title "Apply is the default"
  size 200 120
  EDIT     101  10 10 80 12 ""      autohscroll border tabstop group
  BUTTON     1  40 100 50 14 "OK"   pushbutton tabstop group
  BUTTON     5 100 100 50 14 "Apply" defpushbutton tabstop
end
)";

class Procedure : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kProcedureDialogs);
  }
};

// Escape, Enter, a double click, F1 and a click: which push button each posts and with what
// value4 (1 when the press is the default button's action).
TEST_F(Procedure, KeysAndClicksPostTheirPushButton) {
  struct Case {
    const char* what;
    int dialog;
    FieldInput input;
    int button;
    int value4;
  } cases[] = {
      {"Escape without a Cancel button", 200, press_key(101, kEscape), 2, 0},
      {"Enter in an edit field", 200, press_key(101, kEnter), 1, 1},
      {"Enter with Apply as default", 201, press_key(101, kEnter), 5, 1},
      {"double click in a list", 200, double_click(103), 1, 1},
      {"click on OK", 200, click(1), 1, 0},
      {"click on Apply", 200, click(5), 5, 0},
      {"Enter on Apply: the button itself", 200, press_key(5, kEnter), 5, 0},
      {"F1 without a Help button", 200, press_key(101, kF1), 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load_and_show(c.dialog, 2, 101);
    inject(c.dialog, c.input);
    const Taken t = next_of_kind(windows::kind::push_button);
    EXPECT_EQ(t.kind, windows::kind::push_button);
    EXPECT_EQ(t.event.window, c.dialog);
    EXPECT_EQ(t.event.value1, c.button);
    EXPECT_EQ(t.event.value4, c.value4);
    dialogs::WDialogUnload();
    settle();
  }
}

// The push-button event's value2 is the field that was current before: the field typed in when
// the default button is pressed from it.
TEST_F(Procedure, PushCarriesTheFieldBefore) {
  load_and_show(200, 2, 101);
  inject(200, press_key(101, kTab));  // focus to 102: a focus event for it
  const Taken moved = next_of_kind(windows::kind::field_changed);
  ASSERT_EQ(moved.kind, windows::kind::field_changed);
  inject(200, press_key(102, kEnter));
  const Taken pushed = next_of_kind(windows::kind::push_button);
  ASSERT_EQ(pushed.kind, windows::kind::push_button);
  EXPECT_EQ(pushed.event.value1, 1);
  EXPECT_EQ(pushed.event.value2, 102);
}

// Typing reports every change only when the field asks for it; moving the focus into another
// field reports that field with value3 0 and the field before as value1.
TEST_F(Procedure, TypingAndFocusMoves) {
  load_and_show(200, 2, 101);
  inject(200, type_into(101, "a"));
  expect_none_of({windows::kind::field_changed});

  dialogs::WDialogFieldOptions(101, 3, 1);
  inject(200, type_into(101, "b"));
  const Taken typed = next_of_kind(windows::kind::field_changed);
  ASSERT_EQ(typed.kind, windows::kind::field_changed);
  EXPECT_EQ(typed.event.window, 200);
  EXPECT_EQ(typed.event.value2, 101);
  EXPECT_EQ(typed.event.value3, 1);
  EXPECT_EQ(platform::text(field_of(200, 101)), "ab");

  inject(200, press_key(101, kTab));
  const Taken moved = next_of_kind(windows::kind::field_changed);
  ASSERT_EQ(moved.kind, windows::kind::field_changed);
  EXPECT_EQ(moved.event.value1, 101);
  EXPECT_EQ(moved.event.value2, 102);
  EXPECT_EQ(moved.event.value3, 0);
  EXPECT_EQ(record_of(200).eventField, 102);
  EXPECT_EQ(record_of(200).previousField, 101);

  // A click on the check box moves the focus to it (every button reports that), then changes
  // its content.
  inject(200, click(104));
  const Taken focused = next_of_kind(windows::kind::field_changed);
  ASSERT_EQ(focused.kind, windows::kind::field_changed);
  EXPECT_EQ(focused.event.value2, 104);
  EXPECT_EQ(focused.event.value3, 0);
  const Taken checked = next_of_kind(windows::kind::field_changed);
  ASSERT_EQ(checked.kind, windows::kind::field_changed);
  EXPECT_EQ(checked.event.value2, 104);
  EXPECT_EQ(checked.event.value3, 1);
}

// While a dialog is being created its fields report nothing and its history stays empty, even
// for a template that shows itself and fills, checks and selects its fields from its block.
TEST_F(Procedure, NothingWhileCreating) {
  resources(R"(
dialog 210 popup caption sysmenu visible
  title "Shown by its template"
  size 160 80
  EDIT      101 10 10 80 12 ""        autohscroll border tabstop group
  COMBOBOX  102 10 30 80 60 ""        dropdownlist tabstop
  BUTTON    103 10 50 60 10 "Check"   autocheckbox tabstop
end

extension 210
[Menus]
102 2 2
First
Second
[Checks]
103 1
end
)");
  dialogs::WDialogLoad(210);
  EXPECT_FALSE(windows::event_queue().pending.posted);
  EXPECT_EQ(record_of(210).eventField, 0);
  EXPECT_EQ(record_of(210).previousField, 0);
  EXPECT_TRUE(platform::is_shown(dialog()));

  // The guard itself: whatever a field reports while a dialog is being made posts nothing.
  dialogs::dialog_state().CreatingDialog = 1;
  for (const auto kind : {platform::DialogMessageKind::focus_in, platform::DialogMessageKind::selection_changed,
                          platform::DialogMessageKind::clicked}) {
    platform::DialogMessage m;
    m.kind = kind;
    m.dialog = dialog();
    m.control = field_of(210, kind == platform::DialogMessageKind::clicked ? 103 : 102);
    m.id = platform::control_id(m.control);
    dialogs::DialogProcedure(m);
  }
  dialogs::dialog_state().CreatingDialog = 0;
  EXPECT_FALSE(windows::event_queue().pending.posted);
  EXPECT_EQ(record_of(210).eventField, 0);
}

// The "&" of a static marks the key that moves the focus to the control after it in the
// template: Alt with that key reports the control's focus as a click into it would.
TEST_F(Procedure, MnemonicOfAStaticMovesToTheNextControl) {
  resources(R"(
dialog 240 popup caption sysmenu
  title "Mnemonics"
  size 160 80
  EDIT     241 60 10 80 12 ""        autohscroll border tabstop group
  STATIC    -1 10 30 45  8 "&Name"   left
  EDIT     242 60 30 80 12 ""        autohscroll border tabstop
  BUTTON     1 60 60 50 14 "OK"      defpushbutton tabstop group
end
)");
  load_and_show(240, 2, 241);
  ASSERT_EQ(platform::focused_window(), field_of(240, 241));
  platform::testing::KeyStroke alt_n;
  alt_n.vk = 'N';
  alt_n.modifiers.alt = true;
  inject(240, press_key(241, alt_n));
  const Taken moved = next_of_kind(windows::kind::field_changed);
  ASSERT_EQ(moved.kind, windows::kind::field_changed);
  EXPECT_EQ(moved.event.value1, 241);
  EXPECT_EQ(moved.event.value2, 242);
  EXPECT_EQ(moved.event.value3, 0);
  EXPECT_EQ(platform::focused_window(), field_of(240, 242));
}

// A dialog that is a drawing surface reports the mouse on itself as events of a dialog field
// (field 0), with pixel positions relative to the dialog's client area.
TEST_F(Procedure, DrawingSurfaceReportsTheMouse) {
  load_and_show(200);
  ASSERT_EQ(select_drawable(0), 0);
  EXPECT_EQ(record_of(200).drawingSurface, 1);
  settle();
  platform::testing::mouse_press(dialog(), 1, 30, 40);
  const Taken down = next_of_kind(windows::kind::mouse_down);
  ASSERT_EQ(down.kind, windows::kind::mouse_down);
  EXPECT_EQ(down.event.window, 200);
  EXPECT_EQ(down.event.value1, 1);
  EXPECT_EQ(down.event.value3, 1);
  EXPECT_EQ(down.event.value4, 0);
  EXPECT_EQ(down.event.x, 30);
  EXPECT_EQ(down.event.y, 40);
  platform::testing::mouse_release(dialog(), 1, 30, 40);
  const Taken up = next_of_kind(windows::kind::mouse_up);
  ASSERT_EQ(up.kind, windows::kind::mouse_up);
  EXPECT_EQ(up.event.value4, 0);
}

}  // namespace

namespace {

// A dialog with two tab pages whose first page has an edit field.
constexpr std::string_view kPages = R"(
dialog 220 popup caption sysmenu
  title "Pages"
  size 200 130
  EDIT     221   5   5 80 12 ""     autohscroll border tabstop group
  SysTabControl32 222 5 22 190 80 "" tabstop
  BUTTON     1  90 110 50 14 "OK"   defpushbutton tabstop group
  BUTTON     2 145 110 50 14 "Cancel" pushbutton tabstop
end
extension 220
[Tabs]
222 2 223
223 Basic 
224 Advanced 
end
dialog 223 child control
  size 180 60
  EDIT    2231 10 10 60 12 ""       autohscroll border tabstop group
end
dialog 224 child control
  size 180 60
  EDIT    2241 10 10 60 12 ""       autohscroll border tabstop group
  EDIT    2242 10 30 60 12 ""       autohscroll border tabstop
end
)";

// The user picks the second tab: the first page hides, the second shows, and the tab-changed
// event tells both pages. The click gave the tab field the focus, which it keeps.
TEST_F(Procedure, TabChangeSwitchesPages) {
  resources(kPages);
  load_and_show(220);
  const Handle first = dialog_of_id(223);
  const Handle second = dialog_of_id(224);
  ASSERT_TRUE(platform::is_really_visible(first));
  ASSERT_FALSE(platform::is_shown(second));

  const Handle tab = field_of(220, 222);
  const platform::Rect label = platform::tab_rect(tab, 1);
  platform::testing::mouse_click(tab, 1, label.x + label.width / 2, label.y + label.height / 2);
  const Taken t = next_of_kind(windows::kind::tab_changed);
  ASSERT_EQ(t.kind, windows::kind::tab_changed);
  EXPECT_EQ(t.event.window, 220);
  EXPECT_EQ(t.event.value1, 223);
  EXPECT_EQ(t.event.value2, 224);
  EXPECT_FALSE(platform::is_shown(first));
  EXPECT_TRUE(platform::is_really_visible(second));
  EXPECT_EQ(platform::focused_window(), tab);
}

// A tab whose page is not loaded is left and chosen as any other: the tab-changed event names
// the tab's page id on both sides, never a page chosen earlier.
TEST_F(Procedure, TabWithoutAPageIsLeftAsAnyOther) {
  resources(R"(
dialog 230 popup caption sysmenu
  title "Three tabs"
  size 200 130
  SysTabControl32 231 5 5 190 90 "" tabstop
  BUTTON     1  90 110 50 14 "OK"   defpushbutton tabstop group
end
extension 230
[Tabs]
231 3 232
232 First 
233 Missing 
234 Third 
end
dialog 232 child control
  size 180 60
  EDIT    2321 10 10 60 12 ""       autohscroll border tabstop group
end
dialog 234 child control
  size 180 60
  EDIT    2341 10 10 60 12 ""       autohscroll border tabstop group
end
)");
  load_and_show(230);
  const Handle tab = field_of(230, 231);
  struct Case {
    int position;
    int left, shown;
  } cases[] = {{1, 232, 233}, {2, 233, 234}, {1, 234, 233}, {0, 233, 232}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to tab " << c.position);
    const platform::Rect label = platform::tab_rect(tab, c.position);
    platform::testing::mouse_click(tab, 1, label.x + label.width / 2, label.y + label.height / 2);
    const Taken t = next_of_kind(windows::kind::tab_changed);
    ASSERT_EQ(t.kind, windows::kind::tab_changed);
    EXPECT_EQ(t.event.value1, c.left);
    EXPECT_EQ(t.event.value2, c.shown);
    EXPECT_EQ(platform::is_really_visible(dialog_of_id(232)), c.shown == 232);
    EXPECT_EQ(platform::is_really_visible(dialog_of_id(234)), c.shown == 234);
  }
}

// Keys in a page's field belong to the dialog that holds the page: Escape posts its button 2
// and Enter presses its default button.
TEST_F(Procedure, KeysInAPageGoToTheOuterDialog) {
  resources(kPages);
  load_and_show(220);
  inject(223, press_key(2231, kEscape));
  Taken t = next_of_kind(windows::kind::push_button);
  EXPECT_EQ(t.event.window, 220);
  EXPECT_EQ(t.event.value1, 2);
  inject(223, press_key(2231, kEnter));
  t = next_of_kind(windows::kind::push_button);
  EXPECT_EQ(t.event.window, 220);
  EXPECT_EQ(t.event.value1, 1);
  EXPECT_EQ(t.event.value4, 1);
}

// Context menus of fields as the dialog procedure turns them into events: the source kind in
// value3, what was under the pointer in value1, the field in value4, and 64 added to value2
// when the keyboard asked.
TEST_F(Procedure, ContextMenus) {
  windows::EventEnable(windows::kind::context_menu, 1);
  load_and_show(200, 2, 101);
  const Handle list = field_of(200, 103);
  const Handle ok = field_of(200, 1);
  const platform::Rect item1 = platform::item_rect(list, 1);
  const platform::Point on_item =
      platform::window_to_screen(list, platform::Point{item1.x + 4, item1.y + item1.height / 2});
  const platform::Point on_ok = platform::window_to_screen(ok, platform::Point{5, 5});
  struct Case {
    const char* what;
    Handle field;
    bool keyboard;
    platform::Point at;
    int value1, value3, value2_keyboard;
  } cases[] = {
      {"push button by mouse", ok, false, on_ok, -1, 8, 0},
      {"push button by key", ok, true, {-1, -1}, -1, 8, 64},
      {"list item by mouse", list, false, on_item, 2, 12, 0},
      {"list by key: the selected item from 0", list, true, {-1, -1}, 0, 12, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::DialogMessage m;
    m.kind = platform::DialogMessageKind::context_menu;
    m.dialog = dialog_of_id(200);
    m.control = c.field;
    m.id = platform::control_id(c.field);
    m.keyboard = c.keyboard;
    m.screen_x = c.at.x;
    m.screen_y = c.at.y;
    windows::event_queue().pending = windows::PendingEvent{};
    dialogs::DialogProcedure(m);
    ASSERT_TRUE(windows::event_queue().pending.posted);
    const windows::EventSlot& e = windows::event_queue().pending.event;
    EXPECT_EQ(e.kind, windows::kind::context_menu);
    EXPECT_EQ(e.window, 200);
    EXPECT_EQ(e.value1, c.value1);
    EXPECT_EQ(e.value2 & 64, c.value2_keyboard);
    EXPECT_EQ(e.value3, c.value3);
    EXPECT_EQ(e.value4, m.id);
    if (!c.keyboard) {
      EXPECT_EQ(e.x, c.at.x);
      EXPECT_EQ(e.y, c.at.y);
    }
  }
}

}  // namespace
