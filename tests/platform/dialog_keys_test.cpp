// Enter and Tab in dialogs: the dialog that holds the focus gets them, whether it stands alone,
// is owned by another dialog (a dialog opened from a dialog), or lies inside one (a page).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "platform/dialog_widgets.h"
#include "platform/qt_bridge.h"
#include "support.h"

namespace {

std::vector<platform::DialogMessage>& delivered() {
  static std::vector<platform::DialogMessage> list;
  return list;
}
void keep(const platform::DialogMessage& m) {
  if (m.kind == platform::DialogMessageKind::enter) delivered().push_back(m);
}

class DialogKeys : public platform_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    platform::set_dialog_sink(&keep);
    delivered().clear();
  }
  void TearDown() override {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) platform::destroy_dialog(*it);
    platform::set_dialog_sink(nullptr);
    WindowTest::TearDown();
  }
  platform::Handle dialog(platform::Handle parent, bool child) {
    platform::DialogOptions d;
    d.parent = parent;
    d.child = child;
    d.width = 240;
    d.height = 120;
    const platform::Handle h = platform::create_dialog(d);
    dialogs_.push_back(h);
    return h;
  }
  static platform::Handle edit(platform::Handle dialog, int id) {
    platform::ControlOptions c;
    c.control_class = platform::ControlClass::double_edit;
    c.id = id;
    c.style = platform::style::tab_stop | platform::style::visible;
    c.rect = {10, 10 + 30 * (id % 2), 120, 20};
    return platform::create_control(dialog, c);
  }
  // A control of a class and style at a row of the dialog.
  static platform::Handle control(platform::Handle dialog, platform::ControlClass cls, std::uint32_t style, int id,
                                  int row) {
    platform::ControlOptions c;
    c.control_class = cls;
    c.id = id;
    c.style = style | platform::style::visible;
    c.rect = {10, 4 + 16 * row, 120, 14};
    return platform::create_control(dialog, c);
  }
  static QWidget* widget(platform::Handle h) { return platform::qt_bridge::widget_of(h); }
  // The field's window active and the field focused, as a click in it leaves them.
  static void focus(platform::Handle field) {
    QWidget* w = widget(field);
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w);
  }

  std::vector<platform::Handle> dialogs_;
};

// A dialog opened while another had the input is owned by it, yet a window of its own: Enter in
// its field is its own, not lost on the way to the owner.
TEST_F(DialogKeys, EnterGoesToTheDialogHoldingTheFocus) {
  const platform::Handle owner = dialog(platform::Handle::none, false);
  const platform::Handle owner_field = edit(owner, 11);
  const platform::Handle owned = dialog(owner, false);
  const platform::Handle owned_field = edit(owned, 21);
  const platform::Handle page = dialog(owner, true);
  const platform::Handle page_field = edit(page, 31);
  for (const platform::Handle d : {owner, page, owned}) platform::set_shown(d, true);
  struct Case {
    const char* what;
    platform::Handle field;
    platform::Handle dialog;  // the one the Enter is for
  };
  for (const Case& c : {Case{"alone", owner_field, owner}, Case{"owned by another dialog", owned_field, owned},
                        Case{"in a page of a dialog", page_field, owner}}) {
    SCOPED_TRACE(c.what);
    delivered().clear();
    focus(c.field);
    QTest::keyClick(widget(c.field), Qt::Key_Return);
    ASSERT_EQ(delivered().size(), 1u);
    EXPECT_EQ(delivered()[0].dialog, c.dialog);
    EXPECT_EQ(delivered()[0].control, c.field);
  }
}

// Tab in a dialog owned by another moves through its own fields, not into its owner's, where
// the Enter that follows would press the owner's default button.
TEST_F(DialogKeys, TabStaysInTheDialogHoldingTheFocus) {
  const platform::Handle owner = dialog(platform::Handle::none, false);
  (void)edit(owner, 11);
  const platform::Handle owned = dialog(owner, false);
  const platform::Handle first = edit(owned, 21);
  const platform::Handle second = edit(owned, 22);
  for (const platform::Handle d : {owner, owned}) platform::set_shown(d, true);
  focus(first);
  QTest::keyClick(widget(first), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget(second));
  // Enter where the focus went is the owned dialog's, not its owner's.
  delivered().clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(delivered().size(), 1u);
  EXPECT_EQ(delivered()[0].dialog, owned);
}

// Tab into a radio group lands on its ticked button, from before the group and from after it;
// Tab from the ticked button leaves the group for the control after it. Only the group's first
// button is a tab stop, as the templates make them.
TEST_F(DialogKeys, TabIntoARadioGroupLandsOnItsTickedButton) {
  namespace st = platform::style;
  const platform::Handle d = dialog(platform::Handle::none, false);
  const platform::Handle before = control(d, platform::ControlClass::edit, st::tab_stop | st::group, 11, 0);
  std::vector<platform::Handle> radios;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t first = i == 0 ? st::tab_stop | st::group : 0;
    radios.push_back(control(d, platform::ControlClass::button, st::auto_radio_button | first, 21 + i, 1 + i));
  }
  const platform::Handle after =
      control(d, platform::ControlClass::button, st::push_button | st::tab_stop | st::group, 31, 4);
  platform::set_shown(d, true);
  platform::set_check(radios[1], 1);
  focus(before);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget(radios[1]));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget(after));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), widget(radios[1]));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), widget(before));
  // A group with none ticked: its first button, as before.
  platform::set_check(radios[1], 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget(radios[0]));
}

}  // namespace
