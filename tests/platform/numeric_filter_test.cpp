// The numeric line edit's character hook: every character a key types is offered before it
// goes in; editing keys type nothing, and a character the fields' Latin-1 text cannot hold is
// offered as the "?" it would become; input-method commits are offered character by character.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/dialog_numeric.h"
#include "platform/dialog_widgets.h"
#include "platform/qt_bridge.h"
#include "support.h"

namespace {

std::string& offered() {
  static std::string list;
  return list;
}
bool digits_only(platform::Handle, char& ch) {
  offered() += ch;
  return ch >= '0' && ch <= '9';
}

using NumericHook = platform_test::WindowTest;

TEST_F(NumericHook, TypedCharactersAreOfferedEditingKeysAreNot) {
  platform::NumericFieldHooks& hooks = platform::numeric_field_hooks();
  const platform::NumericFieldHooks saved = hooks;
  hooks = platform::NumericFieldHooks{};
  hooks.character = digits_only;
  platform::DialogOptions d;
  d.width = 200;
  d.height = 60;
  const platform::Handle dialog = platform::create_dialog(d);
  platform::ControlOptions c;
  c.control_class = platform::ControlClass::double_edit;
  c.id = 5;
  c.rect = {10, 10, 120, 20};
  const platform::Handle field = platform::create_control(dialog, c);
  auto* edit = qobject_cast<QLineEdit*>(platform::qt_bridge::widget_of(field));
  ASSERT_NE(edit, nullptr);
  edit->setText("12");
  edit->end(false);
  offered().clear();

  struct Key {
    Qt::Key key;
    QString text;  // as the window system sends it
  } keys[] = {
      {Qt::Key_3, "3"},
      {Qt::Key_X, "x"},
      {Qt::Key_E, QString(QChar(0x20ac))},  // a euro sign typed on the E key
      {Qt::Key_Left, ""},
      {Qt::Key_Delete, QString(QChar(0x7f))},
      {Qt::Key_Home, ""},
      {Qt::Key_Delete, QString(QChar(0x7f))},
  };
  for (const Key& k : keys) QTest::sendKeyEvent(QTest::Click, edit, k.key, k.text, Qt::NoModifier);
  EXPECT_EQ(edit->text(), "2");
  EXPECT_EQ(offered(), "3x?");

  // Committed by an input method: the same filter, character by character, up to the first it
  // refuses; a commit with a refused character then changes nothing, as a refused paste.
  offered().clear();
  edit->end(false);
  QInputMethodEvent commit;
  commit.setCommitString(QString("4") + QChar(0xe9) + "5");
  QCoreApplication::sendEvent(edit, &commit);
  EXPECT_EQ(edit->text(), "2");
  EXPECT_EQ(offered(), "4\xe9");
  QInputMethodEvent digits;
  digits.setCommitString("45");
  QCoreApplication::sendEvent(edit, &digits);
  EXPECT_EQ(edit->text(), "245");
  // Nor does a refused commit take the character it came to replace.
  QInputMethodEvent over;
  over.setCommitString("x", -1, 1);
  QCoreApplication::sendEvent(edit, &over);
  EXPECT_EQ(edit->text(), "245");

  hooks = saved;
  platform::destroy_dialog(dialog);
}

}  // namespace
