// Tooltips of dialog controls with a delay of their own: held back until the pointer has rested
// on the control that long, then shown with the control's lines.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "platform/dialog_pictures.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "support.h"

namespace {

using platform_test::WindowTest;

class Tooltips : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    platform::DialogOptions o;
    o.parent = platform::frame_of(open_client());
    o.width = 200;
    o.height = 100;
    o.title = "Tips";
    dialog_ = platform::create_dialog(o);
    platform::ControlOptions c;
    c.control_class = platform::ControlClass::button;
    c.id = 7;
    c.text = "Push";
    c.style = platform::style::visible | platform::style::tab_stop;
    c.rect = {10, 10, 80, 24};
    button_ = platform::create_control(dialog_, c);
    platform::set_shown(dialog_, true);
    platform::activate_dialog(dialog_);
    drain();
  }
  void TearDown() override {
    QToolTip::hideText();
    platform::destroy_dialog(dialog_);
    WindowTest::TearDown();
  }
  // The widget under the control's centre (the control itself).
  QWidget* widget() const {
    const platform::Point p = platform::window_to_screen(button_, {40, 12});
    return QApplication::widgetAt(p.x, p.y);
  }

  platform::Handle dialog_ = platform::Handle::none;
  platform::Handle button_ = platform::Handle::none;
};

TEST_F(Tooltips, ADelayedTipIsShownByItsOwnTimerOnly) {
  platform::set_tooltip(button_, "Soil\rlayers", 500, 60000);
  QWidget* w = widget();
  ASSERT_NE(w, nullptr);
  platform::testing::mouse_move_now(button_, 40, 12);
  drain_keep();
  // The window system's own request for the tip is held back while the delay runs.
  const QPoint local(40, 12);
  QHelpEvent help(QEvent::ToolTip, local, w->mapToGlobal(local));
  QApplication::sendEvent(w, &help);
  drain_keep();
  EXPECT_FALSE(QToolTip::isVisible());

  // A short delay: the tip comes once the pointer rests, with the control's lines.
  platform::set_tooltip(button_, "", 0, -1);
  platform::set_tooltip(button_, "Soil\rlayers", 500, 20);
  platform::testing::mouse_move_now(button_, 5, 5);
  platform::testing::mouse_move_now(button_, 41, 13);
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Soil")));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("layers")));
  EXPECT_EQ(platform::tooltip_lines(button_), "Soil\nlayers");
}

}  // namespace
