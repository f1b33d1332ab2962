// The input hold: what the user does is dropped while it is in force (and whatever was
// queued when it ends), while paints, sizes, timers and the program's own closes go on.

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "platform/dialog_widgets.h"
#include "platform/menus.h"
#include "platform/qt_bridge.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "support.h"

namespace {

using platform::Handle;
using platform::MessageKind;
using platform_test::received;
using platform_test::WindowTest;

std::vector<platform::DialogMessage>& dialog_messages() {
  static std::vector<platform::DialogMessage> list;
  return list;
}
void record_dialog(const platform::DialogMessage& m) { dialog_messages().push_back(m); }

class InputHold : public WindowTest {
 protected:
  void TearDown() override {
    while (platform::user_input_hold_count() > 0) platform::release_user_input();
    WindowTest::TearDown();
  }
  // A menu bar of one menu, File, with one item, Open (command 12).
  static void put_file_open_menu(Handle frame) {
    platform::MenuEntry open;
    open.text = "&Open";
    open.command = 12;
    platform::MenuEntry file;
    file.text = "&File";
    file.command = 10;
    file.popup = true;
    file.items = {open};
    platform::set_menu_bar(frame, {file});
  }
  // Input messages of any kind, and close requests.
  std::size_t input_messages() const {
    std::size_t n = 0;
    for (const auto& m : received()) {
      switch (m.kind) {
        case MessageKind::key_down:
        case MessageKind::mouse_down:
        case MessageKind::mouse_up:
        case MessageKind::double_click:
        case MessageKind::mouse_move:
        case MessageKind::wheel:
        case MessageKind::close:
        case MessageKind::command:
        case MessageKind::menu_loop_enter:
        case MessageKind::menu_select:
        case MessageKind::toolbar_context_menu:
        case MessageKind::status_bar_right_click:
          ++n;
          break;
        default:
          break;
      }
    }
    return n;
  }
};

struct Injection {
  const char* name;
  std::function<void(Handle client)> inject;
  MessageKind kind;
};

const std::vector<Injection>& injections() {
  static const std::vector<Injection> list = {
      {"click", [](Handle c) { platform::testing::mouse_click(c, 1, 20, 20); }, MessageKind::mouse_down},
      {"right press", [](Handle c) { platform::testing::mouse_press(c, 3, 20, 20); }, MessageKind::mouse_down},
      {"double click", [](Handle c) { platform::testing::mouse_double_click(c, 1, 20, 20); },
       MessageKind::double_click},
      {"move", [](Handle c) { platform::testing::mouse_move(c, 30, 25); }, MessageKind::mouse_move},
      {"key", [](Handle c) { platform::testing::key_click(c, {65, {}, false}); }, MessageKind::key_down},
      {"wheel notch", [](Handle c) { platform::testing::wheel(c, 20, 20, 1); }, MessageKind::wheel},
      {"close request", [](Handle c) { platform::testing::request_close(platform::frame_of(c)); },
       MessageKind::close},
      {"menu item", [](Handle c) { platform::testing::click_menu_item(platform::frame_of(c), 12); },
       MessageKind::command},
      {"toolbar button", [](Handle c) { platform::testing::toolbar_click(platform::frame_of(c), 0, 12); },
       MessageKind::command},
      {"shortcut", [](Handle c) { platform::testing::key_click(c, {79, {true, false, false}, false}); },
       MessageKind::command},
  };
  return list;
}

// Each injection: dropped when pumped under the hold; dropped when still queued as the hold
// ends; delivered once the hold is over - so the hold, not the injection, is what stops it.
TEST_F(InputHold, InputIsDroppedUnderTheHoldAndAtItsEndAndFlowsAfterIt) {
  const Handle client = open_client();
  const Handle frame = platform::frame_of(client);
  put_file_open_menu(frame);
  platform::ToolbarOptions toolbar;
  platform::ToolbarButton button;
  button.command = 12;
  button.image_width = button.image_height = 16;
  button.argb.assign(16 * 16, 0xff336699u);
  toolbar.buttons = {button};
  platform::set_toolbar(frame, toolbar);
  platform::set_shortcuts(frame, {{79, {true, false, false}, 12}});  // Control+O
  for (const Injection& c : injections()) {
    SCOPED_TRACE(c.name);
    platform::activate_frame(frame);  // for the shortcut
    drain();
    platform::hold_user_input();
    c.inject(client);
    drain_keep();
    EXPECT_EQ(input_messages(), 0u) << "pumped under the hold";

    c.inject(client);  // still queued when the hold ends
    platform::release_user_input();
    EXPECT_EQ(platform::user_input_hold_count(), 0);
    drain_keep();
    EXPECT_EQ(input_messages(), 0u) << "queued before the end of the hold";
    EXPECT_TRUE(platform::is_visible(frame));

    c.inject(client);
    drain_keep();
    EXPECT_FALSE(of_kind(c.kind).empty()) << "after the hold";
    platform::testing::mouse_release(client, 3, 20, 20);  // the right press, let go
  }
}

TEST_F(InputHold, SizesTimersAndTheProgramsOwnClosesGoOn) {
  const Handle client = open_client(300, 200);
  const Handle frame = platform::frame_of(client);
  platform::hold_user_input();

  platform::set_client_size(frame, 340, 230);
  platform::testing::mouse_click(client, 1, 10, 10);
  wait_for(MessageKind::size, 1);
  const auto sizes = of_kind(MessageKind::size);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().width, 340);
  EXPECT_EQ(sizes.back().height, 230);
  EXPECT_EQ(platform::client_size(client).x, 340);

  ASSERT_TRUE(platform::start_timer(client, 5, 10));
  wait_for(MessageKind::timer, 2);
  platform::stop_timer(client, 5);
  EXPECT_GE(of_kind(MessageKind::timer).size(), 2u);

  // A box or window the program closes itself (a box being answered) still closes.
  QDialog dialog;
  dialog.show();
  QWidget window;
  window.show();
  drain_keep();
  dialog.done(1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());

  EXPECT_EQ(input_messages(), 0u);
}

TEST_F(InputHold, HoldsNestAndAReleaseWithoutAHoldChangesNothing) {
  const Handle client = open_client();
  platform::hold_user_input();
  platform::hold_user_input();
  platform::release_user_input();
  EXPECT_EQ(platform::user_input_hold_count(), 1);
  platform::testing::key_click(client, {65, {}, false});
  drain_keep();
  EXPECT_EQ(input_messages(), 0u) << "one hold is still in force";

  platform::release_user_input();
  platform::release_user_input();  // none left: no effect, no debt
  EXPECT_EQ(platform::user_input_hold_count(), 0);
  platform::hold_user_input();
  platform::testing::key_click(client, {65, {}, false});
  drain_keep();
  EXPECT_EQ(input_messages(), 0u) << "a hold after a stray release still holds";
  platform::release_user_input();

  platform::testing::key_click(client, {65, {}, false});
  drain_keep();
  EXPECT_EQ(of_kind(MessageKind::key_down).size(), 1u);
}

// While held, a press must not even move the keyboard focus into the client clicked; without
// a hold the same press does.
TEST_F(InputHold, AHeldClickLeavesTheFocusWhereItWas) {
  const Handle client = open_client();
  platform::activate_frame(platform::frame_of(client));
  QWidget* widget = platform::qt_bridge::widget_of(client);
  ASSERT_NE(widget, nullptr);
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "not held");
    widget->clearFocus();
    drain();
    ASSERT_EQ(platform::focused_client(), Handle::none);
    if (held) platform::hold_user_input();
    platform::testing::mouse_click_now(client, 1, 10, 10);
    drain_keep();
    if (held) platform::release_user_input();
    EXPECT_EQ(platform::focused_client() == client, !held);
    EXPECT_EQ(of_kind(MessageKind::focus_in).empty(), held);
  }
}

// The fields of a dialog shown during the operation (its progress dialog) take no click, no
// typing and not even the focus; after the hold the same click is a click.
TEST_F(InputHold, AToolkitDialogsFieldsTakeNothingUnderTheHold) {
  namespace t = platform::testing;
  using platform::DialogMessageKind;
  platform::DialogOptions o;
  o.parent = platform::frame_of(open_client());
  o.width = 240;
  o.height = 100;
  o.title = "Analyze";
  const Handle dialog = platform::create_dialog(o);
  platform::ControlOptions ok;
  ok.control_class = platform::ControlClass::button;
  ok.id = 1032;
  ok.text = "OK";
  ok.style = platform::style::visible | platform::style::tab_stop;
  ok.rect = {10, 10, 80, 24};
  platform::create_control(dialog, ok);
  platform::ControlOptions edit;
  edit.control_class = platform::ControlClass::edit;
  edit.id = 5;
  edit.style = platform::style::visible | platform::style::tab_stop;
  edit.rect = {10, 50, 120, 22};
  const Handle field = platform::create_control(dialog, edit);
  platform::set_text(field, "7");
  platform::set_dialog_identity(dialog, 105);
  platform::set_shown(dialog, true);
  platform::activate_dialog(dialog);
  platform::set_dialog_sink(&record_dialog);
  drain();
  dialog_messages().clear();

  platform::hold_user_input();
  for (const t::FieldInput& input : {t::click(1032), t::double_click(1032), t::right_click(5),
                                     t::type_into(5, "12"), t::press_key(5, 13), t::paste_into(5, "9")}) {
    t::inject(105, input);
  }
  drain_keep();
  t::inject(105, t::click(1032));  // still queued when the hold ends
  platform::release_user_input();
  drain_keep();
  for (const platform::DialogMessage& m : dialog_messages()) {
    EXPECT_TRUE(m.kind == DialogMessageKind::paint || m.kind == DialogMessageKind::size ||
                m.kind == DialogMessageKind::activate || m.kind == DialogMessageKind::deactivate)
        << "message kind " << static_cast<int>(m.kind) << " of field " << m.id;
  }
  EXPECT_EQ(platform::text(field), "7");

  t::inject(105, t::click(1032));
  drain_keep();
  int clicks = 0;
  for (const platform::DialogMessage& m : dialog_messages())
    clicks += m.kind == DialogMessageKind::clicked && m.id == 1032 ? 1 : 0;
  EXPECT_EQ(clicks, 1);
  platform::set_dialog_sink(nullptr);
  platform::destroy_dialog(dialog);
}

// A drag from another program ends in a drop the window system hands to the window under the
// mouse, which passes it to the field there: text dropped into a field is the user's input
// like text typed into it.
TEST_F(InputHold, ADropIntoAFieldIsRefusedUnderTheHold) {
  using platform::DialogMessageKind;
  platform::DialogOptions o;
  o.parent = platform::frame_of(open_client());
  o.width = 240;
  o.height = 100;
  const Handle dialog = platform::create_dialog(o);
  platform::ControlOptions edit;
  edit.control_class = platform::ControlClass::edit;
  edit.id = 5;
  edit.style = platform::style::visible | platform::style::tab_stop;
  edit.rect = {10, 30, 120, 22};
  const Handle field = platform::create_control(dialog, edit);
  platform::set_text(field, "7");
  platform::set_shown(dialog, true);
  platform::set_dialog_sink(&record_dialog);
  drain();
  dialog_messages().clear();
  QWidget* widget = platform::qt_bridge::widget_of(field);
  ASSERT_NE(widget, nullptr);
  // As the window system delivers a drop: enter, move and drop at the window.
  const auto drop_text = [&](const char* text) {
    QPointer<QWindow> window = widget->window()->windowHandle();
    ASSERT_FALSE(window.isNull());
    const QPointF at = window->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
    QMimeData data;
    data.setText(QString::fromLatin1(text));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    drain_keep();
  };
  const auto edits = [&] {
    int n = 0;
    for (const platform::DialogMessage& m : dialog_messages())
      n += m.kind == DialogMessageKind::text_edited ? 1 : 0;
    return n;
  };

  platform::hold_user_input();
  drop_text("9");
  EXPECT_EQ(platform::text(field), "7");
  EXPECT_EQ(edits(), 0);
  platform::release_user_input();

  drop_text("9");
  EXPECT_EQ(platform::text(field), "79") << "the same drop without a hold";
  EXPECT_EQ(edits(), 1);
  platform::set_dialog_sink(nullptr);
  platform::destroy_dialog(dialog);
}

// A dialog that keeps the window out (a modal or semi-modeless one) leaves the window's menu
// unopened to a click, so the test facility's click on its item gives no command; once the
// dialog lets the window in again, the same click does.
TEST_F(InputHold, AMenuOfAWindowKeptOutByADialogGivesNoCommand) {
  const Handle client = open_client();
  const Handle frame = platform::frame_of(client);
  put_file_open_menu(frame);
  QDialog dialog;
  for (const bool kept_out : {true, false}) {
    SCOPED_TRACE(kept_out ? "the dialog keeps the window out" : "the dialog lets it in");
    dialog.hide();
    dialog.setWindowModality(kept_out ? Qt::ApplicationModal : Qt::NonModal);
    dialog.show();
    drain();
    EXPECT_EQ(platform::testing::menu_bar_kept_out(frame), kept_out);
    platform::testing::click_menu_item(frame, 12);
    drain_keep();
    EXPECT_EQ(of_kind(MessageKind::command).empty(), kept_out);
  }
}

}  // namespace
