// Button fields: check boxes (with the indeterminate state), radio groups worked out from the
// control order, and what the user's clicks do to them.

#include "dialogs/buttons.h"

#include "dialogs/lists.h"
#include "shown_fixture.h"
#include "windows/window_ops.h"

namespace {

using platform::testing::click;
using platform::testing::inject;
using platform::testing::press_key;
using shown_test::Shown;
namespace kind = windows::kind;

using namespace shown_test::keys;

// A group after a static text, with a check box at its end that lacks the group style; a
// second group that starts with the group style; check boxes after an edit; a static text;
// OK and Cancel.
constexpr std::string_view kButtons = R"(
dialog 800 popup caption
  title "Buttons"
  size 240 160
  STATIC    -1   4   4 60  8 "Shape"    left
  BUTTON   801   4  14 60 10 "Round"    autoradiobutton tabstop
  BUTTON   802   4  26 60 10 "Square"   autoradiobutton
  BUTTON   803   4  38 60 10 "Hex"      autoradiobutton
  BUTTON   804   4  50 60 10 "Follows"  autocheckbox
  BUTTON   811  80  14 60 10 "Fine"     autoradiobutton group tabstop
  BUTTON   812  80  26 60 10 "Coarse"   radiobutton
  EDIT     820  80  50 60 12 ""         border tabstop group
  BUTTON   821  80  70 60 10 "Three"    auto3state tabstop
  BUTTON   822  80  84 60 10 "Check"    checkbox tabstop
  STATIC   830  80  98 60  8 "Note"     left
  BUTTON     1 150 130 40 14 "OK"       defpushbutton tabstop group
  BUTTON     2 195 130 40 14 "Cancel"   pushbutton tabstop
end
)";

class Buttons : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kButtons);
    windows::WDialogSetEmptyValues(-7);
  }
  static int checked(int id) { return platform::check(dialogs::field_window(id)); }
  static std::vector<int> states(std::initializer_list<int> ids) {
    std::vector<int> out;
    for (const int id : ids) out.push_back(checked(id));
    return out;
  }
};

TEST_F(Buttons, GroupBoundsFollowClassRunsAndTheGroupStyle) {
  dialogs::WDialogLoad(800);
  struct Case {
    int button, first, last;
  } cases[] = {
      {801, 801, 804}, {803, 801, 804}, {804, 801, 804},  // starts after the static text
      {811, 811, 812}, {812, 811, 812},                   // starts at its group style
      {821, 821, 822}, {822, 821, 822},                   // starts after the edit
      {1, 1, 2},       {2, 1, 2},
  };
  for (const Case& c : cases) {
    int first = 0;
    int last = 0;
    dialogs::RadioGroupBounds(dialogs::current_dialog_window(), c.button, first, last);
    EXPECT_EQ(first, c.first) << c.button;
    EXPECT_EQ(last, c.last) << c.button;
  }
}

TEST_F(Buttons, PutAndGetOfChecksAndRadios) {
  dialogs::WDialogLoad(800);
  // A check put on a radio button leaves its neighbours alone; the radio put does not.
  dialogs::WDialogPutRadioButton(801);
  dialogs::WDialogPutCheckBox(804, 1);
  dialogs::WDialogPutCheckBox(802, 1);
  EXPECT_EQ(states({801, 802, 803}), (std::vector<int>{1, 1, 0}));
  dialogs::WDialogPutRadioButton(803);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(states({801, 802, 803}), (std::vector<int>{0, 0, 1}));
  // The check box in the run keeps its state, and the second group is untouched.
  dialogs::WDialogPutRadioButton(812);
  dialogs::WDialogPutRadioButton(802);
  EXPECT_EQ(states({801, 802, 803, 804, 811, 812}), (std::vector<int>{0, 1, 0, 1, 0, 1}));

  // Any button of the group names it: index and id of the checked one.
  int index = 0;
  int id = 0;
  dialogs::WDialogGetRadioButton(803, index, id);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(id, 802);
  dialogs::WDialogGetRadioButton(811, index);
  EXPECT_EQ(index, 2);

  // Cleared, nothing is checked: 1010 and the empty value in both outputs.
  dialogs::WDialogClearField(801);
  EXPECT_EQ(states({801, 802, 803, 804}), (std::vector<int>{0, 0, 0, 1}));
  dialogs::WDialogGetRadioButton(801, index, id);
  EXPECT_EQ(last_error(), services::status::kValueUndefined);
  EXPECT_EQ(index, -7);
  EXPECT_EQ(id, -7);

  // The indeterminate state of a put is kept and read back, on any check box.
  for (const int box : {821, 822}) {
    dialogs::WDialogPutCheckBox(box, 2);
    int state = 0;
    dialogs::WDialogGetCheckBox(box, state);
    EXPECT_EQ(state, 2) << box;
  }
}

TEST_F(Buttons, WrongFieldsAreRefusedUnchanged) {
  dialogs::WDialogLoad(800);
  dialogs::WDialogPutRadioButton(811);
  struct Case {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"check put on a push button", [] { dialogs::WDialogPutCheckBox(1, 1); }},
      {"check put on an edit", [] { dialogs::WDialogPutCheckBox(820, 1); }},
      {"check put on a static text", [] { dialogs::WDialogPutCheckBox(830, 1); }},
      {"check get on a static text",
       [] {
         int state = 5;
         dialogs::WDialogGetCheckBox(830, state);
         EXPECT_EQ(state, 5);
       }},
      {"check put on no field", [] { dialogs::WDialogPutCheckBox(899, 1); }},
      {"radio put on a check box", [] { dialogs::WDialogPutRadioButton(804); }},
      {"radio put on a push button", [] { dialogs::WDialogPutRadioButton(2); }},
      {"radio get on a check box",
       [] {
         int index = 5;
         dialogs::WDialogGetRadioButton(822, index);
         EXPECT_EQ(index, 5);
       }},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(last_error(), services::status::kInvalidField) << c.what;
    EXPECT_EQ(states({804, 811, 812}), (std::vector<int>{0, 1, 0})) << c.what;
  }
}

// The user's clicks: a radio button checks itself and unchecks the rest of its group only; a
// checked one stays checked; an indeterminate check box becomes checked, then unchecked. Each
// click is a content change of its field; the puts before posted nothing.
TEST_F(Buttons, ClicksCheckAndPost) {
  load_and_show(800);
  dialogs::WDialogPutRadioButton(801);
  dialogs::WDialogPutRadioButton(811);
  dialogs::WDialogPutCheckBox(804, 1);
  dialogs::WDialogPutCheckBox(822, 2);
  settle();
  expect_none_of({kind::field_changed});

  struct Case {
    int field;
    std::vector<int> after;  // 801 802 803 804 811 812 822
  } cases[] = {
      {803, {0, 0, 1, 1, 1, 0, 2}},
      {803, {0, 0, 1, 1, 1, 0, 2}},
      {812, {0, 0, 1, 1, 0, 1, 2}},
      {822, {0, 0, 1, 1, 0, 1, 1}},
      {822, {0, 0, 1, 1, 0, 1, 0}},
      {822, {0, 0, 1, 1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    inject(800, click(c.field));
    Taken t{};
    for (int i = 0; i < 4; ++i) {
      t = next_of_kind(kind::field_changed);
      if (t.kind != kind::field_changed || t.event.value3 == 1) break;
    }
    ASSERT_EQ(t.kind, kind::field_changed) << c.field;
    EXPECT_EQ(t.event.value2, c.field);
    EXPECT_EQ(t.event.value3, 1);
    EXPECT_EQ(states({801, 802, 803, 804, 811, 812, 822}), c.after) << c.field;
  }
}

// Every button tells the dialog that it got the focus, not only those asking for it.
TEST_F(Buttons, PushButtonsReportTheFocus) {
  load_and_show(800);
  dialogs::WDialogSetField(822);
  settle();
  (void)next_of_kind(kind::field_changed);
  inject(800, press_key(822, kTab));
  const Taken moved = next_of_kind(kind::field_changed);
  ASSERT_EQ(moved.kind, kind::field_changed);
  EXPECT_EQ(moved.event.value2, 1);
  EXPECT_EQ(moved.event.value3, 0);
}

// A push button the program draws into still presses: going down and coming up it asks for
// its face again (a repaint of the field), and the click is a push as any other.
TEST_F(Buttons, ADrawnPushButtonAsksForItsFaceAndPushes) {
  load_and_show(800);
  ASSERT_EQ(select_drawable(2), 2);
  settle();
  for (int i = 0; i < 20 && peek().kind != kind::none; ++i) {
  }
  inject(800, click(2));
  bool face = false;
  bool pushed = false;
  for (int i = 0; i < 10; ++i) {
    const Taken t = peek();
    face = face || (t.kind == kind::repaint && t.event.value4 == 2);
    pushed = pushed || (t.kind == kind::push_button && t.event.value1 == 2);
  }
  EXPECT_TRUE(face);
  EXPECT_TRUE(pushed);
}

// A press on Cancel while a number out of range waits: the press takes the focus, which lets
// the field wait for the button's verdict; released outside Cancel, the click is abandoned and
// the field takes the focus back with a beep, and nothing is posted.
TEST_F(Buttons, PressReleasedOutsideCancelHandsTheFocusBack) {
  resources(R"(
dialog 850 popup caption
  title "Press"
  size 200 100
  DOUBLEEDIT 851  10 10 80 12 ""       border tabstop group
  BUTTON       1  40 70 50 14 "OK"     defpushbutton tabstop group
  BUTTON       2 100 70 50 14 "Cancel" pushbutton tabstop
end
extension 850
[Ranges]
851 0 10
end
)");
  load_and_show(850, 2, 851);
  inject(850, platform::testing::type_into(851, "50"));
  settle();
  platform::testing::reset_beep_count();
  const platform::Handle cancel = dialogs::field_window(2);
  const platform::Rect r = platform::window_rect(cancel);
  platform::testing::mouse_press(cancel, 1, r.width / 2, r.height / 2);
  settle();
  ASSERT_EQ(platform::focused_window(), cancel);
  EXPECT_EQ(platform::testing::beep_count(), 0);
  platform::testing::mouse_release(cancel, 1, r.width + 20, r.height / 2);
  settle();
  EXPECT_EQ(platform::testing::beep_count(), 1);
  EXPECT_EQ(platform::focused_window(), dialogs::field_window(851));
  expect_none_of({kind::push_button});

  // As a hand drags it: the pointer leaves the button while held (the button comes up), then
  // the press is released out there.
  platform::testing::reset_beep_count();
  platform::testing::mouse_press(cancel, 1, r.width / 2, r.height / 2);
  settle();
  ASSERT_EQ(platform::focused_window(), cancel);
  platform::testing::mouse_move(cancel, r.width + 10, r.height / 2);
  platform::testing::mouse_move(cancel, r.width + 20, r.height / 2);
  settle();
  platform::testing::mouse_release(cancel, 1, r.width + 20, r.height / 2);
  settle();
  EXPECT_EQ(platform::testing::beep_count(), 1);
  EXPECT_EQ(platform::focused_window(), dialogs::field_window(851));
  expect_none_of({kind::push_button});
}

}  // namespace
