// What the platform's dialog widgets report: user actions only, never the toolkit's own puts;
// Escape, Enter and F1; focus; tab changes with the tab left.

#include <vector>

#include "dialog_fixture.h"

namespace {

using dialog_test::Dialogs;
using platform::DialogMessage;
using platform::DialogMessageKind;

// Builds one dialog from a resource text and records which messages its widgets send to the dialog
// sink when the program or a simulated user works them. The sink is a plain function without a
// fixture to write to, so the messages go into one static list shared by the tests; the set-up
// empties it, then installs the sink. A test acts on a field, calls settle(), and searches the
// list by control or by kind. The key tests that read the list empty it again after their
// preparing focus move.
std::vector<DialogMessage>& received() {
  static std::vector<DialogMessage> list;
  return list;
}
void capture(const DialogMessage& m) { received().push_back(m); }

// Fields 12 and 13 are both multi-line and, apart from their place, differ only in wantreturn, on
// which the Enter test depends. The order of the rows matters too: the Tab test expects 12 after
// 11 and 16 after 15.
constexpr std::string_view kWidgets = R"(
dialog 700 popup caption sysmenu
  size 200 150
  STATIC          10   4   4 40  8 "&Name"   left
  EDIT            11  48   4 60 12 ""        border tabstop
  EDIT            12   4  20 100 30 ""       multiline border tabstop
  EDIT            13 110  20 80 30 ""        multiline wantreturn border tabstop
  LISTBOX         14   4  56 60 40 ""        notify tabstop
  BUTTON          15  70  56 60 10 "Check"   autocheckbox tabstop
  SysTabControl32 16  70  70 120 40 ""       tabstop
  BUTTON           1 150 130 40 14 "OK"      defpushbutton tabstop
end
extension 700
[Menus]
14 3 1
A
B
C
[Tabs]
16 2 0
0 First
0 Second
end
)";

class Widgets : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    resources(kWidgets);
    dialogs::WDialogLoad(700);
    show_plain();
    received().clear();
    // Installed after the dialog is loaded and shown, so what is reported during those two calls
    // does not reach the list.
    platform::set_dialog_sink(&capture);
  }
  void TearDown() override {
    // Taken out first, so nothing that the base class does while ending the test reaches
    // capture().
    platform::set_dialog_sink(nullptr);
    Dialogs::TearDown();
  }
  // Keeps the order of arrival and any repeats; the result is empty when the control sent nothing.
  static std::vector<DialogMessageKind> kinds_for(int id) {
    std::vector<DialogMessageKind> out;
    for (const DialogMessage& m : received()) {
      if (m.id == id) out.push_back(m.kind);
    }
    return out;
  }
  // The pointer leads into the list itself, so a further message or a clear() can invalidate it:
  // settle first, then look. Null means that no message of this kind came.
  static const DialogMessage* first(DialogMessageKind kind) {
    for (const DialogMessage& m : received()) {
      if (m.kind == kind) return &m;
    }
    return nullptr;
  }
};

TEST_F(Widgets, PutsReportNothing) {
  platform::set_text(field(11), "put");
  platform::set_text(field(12), "put");
  platform::set_check(field(15), 1);
  platform::set_current_item(field(14), 2);
  platform::set_current_tab(field(16), 1);
  platform::add_item(field(14), "D");
  settle();
  // Focus messages are allowed, because they tell where the focus went and not that a value was
  // put. An empty list passes as well.
  for (const DialogMessage& m : received()) {
    EXPECT_EQ(m.kind, DialogMessageKind::focus_in) << "message of kind " << static_cast<int>(m.kind);
  }
}

TEST_F(Widgets, UserActionsAreReported) {
  platform::testing::type_text(field(11), "ab");
  const platform::Rect check = platform::window_rect(field(15));
  platform::testing::mouse_click(field(15), 1, 3, check.height / 2);
  settle();
  const std::vector<DialogMessageKind> typing = kinds_for(11);
  EXPECT_NE(std::find(typing.begin(), typing.end(), DialogMessageKind::text_edited), typing.end());
  const std::vector<DialogMessageKind> clicks = kinds_for(15);
  EXPECT_NE(std::find(clicks.begin(), clicks.end(), DialogMessageKind::clicked), clicks.end());
  // Nothing in the test sets the check: the autocheckbox style turns it on in answer to the click.
  EXPECT_EQ(platform::check(field(15)), 1);
  EXPECT_EQ(platform::text(field(11)), "ab");
}

TEST_F(Widgets, EscapeEnterAndHelpReachTheDialog) {
  platform::set_focus(field(11));
  settle();
  received().clear();
  // The keys are 27 for Escape, 13 for Enter and 112 for F1. They are looked up by kind
  // afterwards, so the test does not fix the order in which their messages arrive.
  platform::testing::key_click(field(11), {27, {}, false});
  platform::testing::key_click(field(11), {13, {}, false});
  platform::testing::key_click(field(11), {112, {}, false});
  settle();
  const DialogMessage* cancel = first(DialogMessageKind::cancel);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->dialog, dialog());
  const DialogMessage* enter = first(DialogMessageKind::enter);
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->control, field(11));
  ASSERT_NE(first(DialogMessageKind::help), nullptr);
}

TEST_F(Widgets, EnterInAMultiLineEditPressesTheDefaultUnlessItKeepsReturns) {
  platform::set_focus(field(12));
  settle();
  received().clear();
  platform::testing::key_click(field(12), {13, {}, false});
  settle();
  ASSERT_NE(first(DialogMessageKind::enter), nullptr);
  EXPECT_EQ(platform::text(field(12)), "");
  platform::set_focus(field(13));
  settle();
  // Without this the Enter message from field 12 would still be found below, and the check that
  // field 13 sends none would fail.
  received().clear();
  platform::testing::key_click(field(13), {13, {}, false});
  settle();
  EXPECT_EQ(first(DialogMessageKind::enter), nullptr);
  EXPECT_EQ(platform::text(field(13)), "\n");
}

TEST_F(Widgets, FocusMovesAreReportedWhateverMovedTheFocus) {
  // Starting with 14 makes the next call a real move: 11 is the first tab stop and may already
  // hold the focus.
  platform::set_focus(field(14));
  settle();
  platform::set_focus(field(11));
  settle();
  const std::vector<DialogMessageKind> eleven = kinds_for(11);
  const std::vector<DialogMessageKind> list = kinds_for(14);
  EXPECT_NE(std::find(eleven.begin(), eleven.end(), DialogMessageKind::focus_in), eleven.end());
  EXPECT_NE(std::find(list.begin(), list.end(), DialogMessageKind::focus_in), list.end());
}

TEST_F(Widgets, TabKeyWalksTheControlsInTemplateOrder) {
  platform::set_focus(field(11));
  settle();
  platform::testing::key_click(field(11), {9, {}, false});
  settle();
  EXPECT_EQ(platform::focused_window(), field(12));
  EXPECT_EQ(platform::next_tab_stop(field(15)), field(16));
}

TEST_F(Widgets, ATabChangeByTheUserTellsTheTabLeft) {
  const platform::Handle tab = field(16);
  // Tabs count from 0, so 1 is "Second", and the click goes to the middle of its label.
  const platform::Rect second = platform::tab_rect(tab, 1);
  platform::testing::mouse_click(tab, 1, second.x + second.width / 2, second.y + second.height / 2);
  settle();
  const DialogMessage* change = first(DialogMessageKind::tab_changed);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->value, 1);
  // The control already shows the new tab when the message is read, so the message is where the
  // tab left can still be learned.
  EXPECT_EQ(change->previous, 0);
  EXPECT_EQ(platform::current_tab(tab), 1);
}

}  // namespace
