// Menu bars, toolbars and floating menus of frames: the frame's layout around its client, and
// the messages the menus deliver.

#include <QWidget>

#include <vector>

#include "platform/menus.h"
#include "platform/qt_bridge.h"
#include "platform/testing_menus.h"
#include "support.h"

namespace {

using platform::Handle;
using platform::MenuEntry;
using platform::Message;
using platform::MessageKind;
using platform_test::received;
using platform_test::WindowTest;

// An entry without the popup mark or child items, which makes it a command to choose.
MenuEntry command(const char* text, int id) {
  MenuEntry e;
  e.text = text;
  e.command = id;
  return e;
}

// Popups carry an id as well, so ids must be unique across popups and commands for the checks
// below to tell them apart.
MenuEntry popup(const char* text, int id, std::vector<MenuEntry> items) {
  MenuEntry e;
  e.text = text;
  e.command = id;
  e.popup = true;
  e.items = std::move(items);
  return e;
}

// Commands 22 and 23 sit two levels down, below View and Zoom, so reaching them takes nested
// menus. Each call builds a new list that a test may change freely.
std::vector<MenuEntry> test_bar() {
  return {popup("&File", 10, {command("&New", 11), command("&Open", 12)}),
          popup("&View", 20, {popup("&Zoom", 21, {command("&In", 22), command("&Out", 23)})})};
}

// Positions 0 to 3 are top, left, right and bottom. The thickness is the bar's height at the top
// and bottom and its width at the sides.
platform::ToolbarOptions bar_at(int position, int thickness) {
  platform::ToolbarOptions o;
  o.position = position;
  o.button_width = 22;
  o.button_height = 22;
  o.thickness = thickness;
  // The entry with command 0 takes a place in the list, so command 12 is found at index 2, not 1.
  for (const int id : {11, 0, 12}) {
    platform::ToolbarButton b;
    b.command = id;
    b.image_width = 16;
    b.image_height = 16;
    // One value for each pixel; the count has to match the image width and height set above.
    b.argb.assign(16 * 16, 0xff336699u);
    o.buttons.push_back(b);
  }
  return o;
}

class Menus : public WindowTest {
 protected:
  void TearDown() override {
    // Prepared answers are kept outside the fixture and would otherwise reach the next test that
    // opens a floating menu.
    platform::testing::clear_floating_menu_answers();
    WindowTest::TearDown();
  }
  // Qt gives the geometry relative to the parent widget, so positions are comparable only between
  // widgets with the same parent. The handle must have a widget, as the result is used unchecked.
  static QRect geometry(Handle h) { return platform::qt_bridge::widget_of(h)->geometry(); }
  // Keeps the order of arrival and leaves out everything unrelated to menus, so that a test can
  // expect the loop's start and end at the front and back of the list.
  std::vector<Message> menu_messages() const {
    std::vector<Message> out;
    for (const Message& m : received()) {
      if (m.kind == MessageKind::menu_loop_enter || m.kind == MessageKind::menu_loop_exit ||
          m.kind == MessageKind::menu_select || m.kind == MessageKind::command) {
        out.push_back(m);
      }
    }
    return out;
  }
};

TEST_F(Menus, BarsSitAroundTheClientWhichKeepsItsSize) {
  platform::FrameOptions o;
  o.client_width = 300;
  o.client_height = 200;
  o.status_bar = true;
  const Handle frame = open(o);
  const Handle client = platform::frame_client(frame);
  const Handle status = platform::frame_status_bar(frame);
  // Taken before any bar is added, so the later checks measure just what the bars contribute.
  const platform::Point inner = platform::frame_inner_size(frame);

  platform::set_menu_bar(frame, test_bar());
  // The four thicknesses all differ, so a bar placed on the wrong side, or counted twice, shows up
  // as a wrong sum.
  platform::set_toolbar(frame, bar_at(0, 28));
  platform::set_toolbar(frame, bar_at(1, 25));
  platform::set_toolbar(frame, bar_at(2, 31));
  platform::set_toolbar(frame, bar_at(3, 29));
  drain();
  const QRect c = geometry(client);
  // The menu bar's height depends on font and style, so it is derived: what lies above the client,
  // less the 28 of the top toolbar.
  const int menu_height = c.y() - 28;
  EXPECT_GT(menu_height, 0);
  EXPECT_EQ(c.width(), 300);
  EXPECT_EQ(c.height(), 200);
  EXPECT_EQ(c.x(), 25);
  // The frame has to grow by both side bars, 25 + 31 = 56, for the client to keep its 300.
  EXPECT_EQ(platform::frame_inner_size(frame).x, inner.x + 25 + 31);
  EXPECT_EQ(platform::frame_inner_size(frame).y, inner.y + menu_height + 28 + 29);
  const platform::Rect top = platform::testing::toolbar_rect(frame, 0);
  const platform::Rect left = platform::testing::toolbar_rect(frame, 1);
  const platform::Rect right = platform::testing::toolbar_rect(frame, 2);
  const platform::Rect bottom = platform::testing::toolbar_rect(frame, 3);
  EXPECT_EQ(top.y, menu_height);
  // The top bar spans the side bars too, 356 in all, while the side bars are only as high as the
  // client.
  EXPECT_EQ(top.width, 25 + 300 + 31);
  EXPECT_EQ(left.y, c.y());
  EXPECT_EQ(left.height, 200);
  EXPECT_EQ(right.x, 25 + 300);
  EXPECT_EQ(bottom.y, c.y() + 200);
  EXPECT_EQ(geometry(status).y(), bottom.y + 29);
  // The placement and the resize speak of the client alone.
  EXPECT_EQ(platform::normal_placement(frame).width, 300);
  EXPECT_EQ(platform::normal_placement(frame).height, 200);
  platform::set_client_size(frame, 320, 210);
  drain();
  EXPECT_EQ(platform::client_size(client).x, 320);
  EXPECT_EQ(platform::client_size(client).y, 210);

  for (int p = 0; p < 4; ++p) platform::remove_toolbar(frame, p);
  // An empty list removes the menu bar altogether.
  platform::set_menu_bar(frame, {});
  drain();
  EXPECT_FALSE(platform::has_menu_bar(frame));
  EXPECT_FALSE(platform::has_toolbar(frame, 0));
  EXPECT_EQ(geometry(client).topLeft(), QPoint(0, 0));
  EXPECT_EQ(platform::client_size(client).x, 320);
  EXPECT_EQ(platform::client_size(client).y, 210);
  // The frame gives back the room of the bars and the client keeps the 320 it was resized to.
  EXPECT_EQ(platform::frame_inner_size(frame).x, 320);
}

TEST_F(Menus, AFixedSizeFrameGrowsWithItsBars) {
  platform::FrameOptions o;
  o.client_width = 200;
  o.client_height = 100;
  o.sizable = false;
  const Handle frame = open(o);
  platform::set_toolbar(frame, bar_at(0, 30));
  drain();
  EXPECT_EQ(platform::client_size(platform::frame_client(frame)).y, 100);
  // The client's 100 plus the toolbar's 30: a frame the user cannot resize must still be enlarged
  // by the program.
  EXPECT_EQ(platform::frame_inner_size(frame).y, 130);
  // A new size message would say the client changed; it did not.
  EXPECT_TRUE(of_kind(MessageKind::size).empty());
}

TEST_F(Menus, TheBarsMenusReportTheirLoopAndTheHighlight) {
  const Handle frame = open();
  platform::set_menu_bar(frame, test_bar());
  drain();
  ASSERT_TRUE(platform::testing::hover_menu_item(frame, 22));
  platform::testing::close_menus(frame);
  drain_keep();
  const std::vector<Message> list = menu_messages();
  // Opening the nested menus may report further highlights, so the number is a lower limit. It
  // also guards the size() - 2 below.
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list.front().kind, MessageKind::menu_loop_enter);
  EXPECT_FALSE(list.front().floating);
  EXPECT_EQ(list.back().kind, MessageKind::menu_loop_exit);
  int enters = 0;
  for (const Message& m : list) {
    EXPECT_EQ(m.target, frame);
    if (m.kind == MessageKind::menu_loop_enter) ++enters;
  }
  // Passing from View into Zoom stays within one menu loop.
  EXPECT_EQ(enters, 1);
  const Message& last_select = list[list.size() - 2];
  EXPECT_EQ(last_select.kind, MessageKind::menu_select);
  EXPECT_EQ(last_select.command, 22);
}

TEST_F(Menus, AFloatingMenuGivesTheChosenCommandAndDeliversNone) {
  const Handle frame = open();
  const Handle client = platform::frame_client(frame);
  // The answer must be prepared first, because popup_menu() returns the choice itself.
  platform::testing::answer_floating_menu(23);
  EXPECT_EQ(platform::popup_menu(client, test_bar(), {50, 60}), 23);
  EXPECT_EQ(platform::testing::last_floating_menu().position.x, 50);
  drain_keep();
  const std::vector<Message> list = menu_messages();
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list.front().kind, MessageKind::menu_loop_enter);
  EXPECT_TRUE(list.front().floating);
  EXPECT_EQ(list.back().kind, MessageKind::menu_loop_exit);
  // The caller already has the id as the return value; a command message as well would announce
  // the same choice twice.
  for (const Message& m : list) EXPECT_NE(m.kind, MessageKind::command);
  platform::testing::dismiss_floating_menu();
  EXPECT_EQ(platform::popup_menu(client, test_bar(), {50, 60}), 0);
  EXPECT_EQ(platform::popup_menu(client, {}, {50, 60}), 0);
  // The answered and the dismissed menu count. The empty one returns 0 without being shown.
  EXPECT_EQ(platform::testing::floating_menus_shown(), 2);
}

TEST_F(Menus, OneActionPerCommandServesMenuAndToolbar) {
  const Handle frame = open();
  platform::set_menu_bar(frame, test_bar());
  platform::set_toolbar(frame, bar_at(0, 28));
  // Sets command 12 to disabled and checked; both the menu entry and the toolbar button must
  // follow from this one call.
  platform::set_command_state(frame, 12, false, true);
  const auto items = platform::testing::menu_bar_items(frame);
  for (const auto& i : items) {
    if (i.command == 12) {
      EXPECT_FALSE(i.enabled);
      EXPECT_TRUE(i.checked);
    }
  }
  const auto buttons = platform::testing::toolbar_buttons(frame, 0);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_FALSE(buttons[2].enabled);
  EXPECT_TRUE(buttons[2].checked);
  // Rebuilding the menu keeps the action the toolbar shows; the entry's state wins.
  std::vector<MenuEntry> bar = test_bar();
  // The second item of File is Open, command 12, which was disabled above. Enabling it here also
  // readies the button for the click below.
  bar[0].items[1].enabled = true;
  platform::set_menu_bar(frame, bar);
  EXPECT_TRUE(platform::testing::toolbar_buttons(frame, 0)[2].enabled);
  platform::testing::toolbar_click(frame, 0, 12);
  wait_for(MessageKind::command, 1);
  // The command appears in both the menu and the toolbar, yet one click must deliver it once.
  ASSERT_EQ(of_kind(MessageKind::command).size(), 1u);
  EXPECT_EQ(of_kind(MessageKind::command)[0].command, 12);
}

}  // namespace
