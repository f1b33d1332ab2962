// Child frames and splitter bars on the window system: the three kinds of frame, an inside
// frame's geometry, caption and background, activation reported by windows only, and what a
// bar reports.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <vector>

#include "platform/child_windows.h"
#include "platform/menus.h"
#include "platform/qt_bridge.h"
#include "platform/testing_panes.h"
#include "support.h"

namespace {

using platform::FrameKind;
using platform::Handle;
using platform::MessageKind;
using platform::Splitter;
using platform::SplitterMessage;
using platform_test::WindowTest;

using ChildFrames = WindowTest;

std::vector<SplitterMessage>& bar_messages() {
  static std::vector<SplitterMessage> list;
  return list;
}
void record_bar(const SplitterMessage& m) { bar_messages().push_back(m); }

Handle child(const platform::ChildFrameOptions& o) { return platform::create_child_frame(o); }

TEST_F(ChildFrames, KindsParentsAndAStaleParent) {
  const Handle owner = open();
  platform::ChildFrameOptions o;
  o.kind = FrameKind::owned;
  o.parent = platform::frame_client(owner);  // any handle of the owner's frame
  const Handle owned = child(o);
  EXPECT_EQ(platform::frame_kind(owned), FrameKind::owned);
  EXPECT_EQ(platform::frame_parent(owned), owner);

  o.kind = FrameKind::inside;
  o.frame.client_width = 120;
  o.frame.client_height = 80;
  o.frame.has_position = true;
  o.frame.x = 10;
  o.frame.y = 20;
  o.frame.status_bar = true;
  o.caption = true;
  o.frame.title = "Pane";
  const Handle inside = child(o);
  EXPECT_EQ(platform::frame_kind(inside), FrameKind::inside);
  EXPECT_EQ(platform::frame_parent(inside), owner);
  EXPECT_EQ(platform::client_size(inside).x, 120);
  EXPECT_EQ(platform::client_size(inside).y, 80);
  const platform::Rect box = platform::frame_geometry(inside);
  EXPECT_EQ(box.x, 10);
  EXPECT_EQ(box.y, 20);
  EXPECT_GT(box.height, 80);  // caption and status bar
  EXPECT_EQ(platform::frame_position(inside).x, 10);
  EXPECT_EQ(platform::testing::frame_caption(inside), "Pane");
  platform::set_title(inside, "Renamed");
  EXPECT_EQ(platform::testing::frame_caption(inside), "Renamed");
  // A new geometry lays the caption, client and status bar out again at once.
  platform::set_frame_geometry(inside, platform::Rect{5, 6, 200, box.height + 40});
  EXPECT_EQ(platform::client_size(inside).x, 200);
  EXPECT_EQ(platform::client_size(inside).y, 120);

  // A stale owner leaves the frame unowned; a stale parent gives no frame at all.
  platform::destroy_frame(owner);
  platform::pump(false);
  EXPECT_FALSE(platform::is_live(inside));  // they went with their owner and parent
  EXPECT_FALSE(platform::is_live(owned));
  o.kind = FrameKind::owned;
  o.parent = owner;
  const Handle orphan = child(o);
  EXPECT_EQ(platform::frame_kind(orphan), FrameKind::unowned);
  EXPECT_EQ(platform::frame_parent(orphan), Handle::none);
  platform::destroy_frame(orphan);
  o.kind = FrameKind::inside;
  EXPECT_EQ(child(o), Handle::none);
}

TEST_F(ChildFrames, OnlyWindowsReportActivation) {
  const Handle top = open();
  platform::ChildFrameOptions o;
  o.kind = FrameKind::inside;
  o.parent = top;
  const Handle inside = child(o);
  const Handle other = open();
  platform::activate_frame(other);
  drain_keep();
  platform_test::received().clear();
  platform::activate_frame(top);
  drain_keep();
  bool top_active = false;
  for (const auto& m : platform_test::received()) {
    if ((m.kind == MessageKind::activate || m.kind == MessageKind::deactivate) && m.target == inside)
      ADD_FAILURE() << "an inside frame reported activation";
    if (m.kind == MessageKind::activate && m.target == top) top_active = true;
  }
  EXPECT_TRUE(top_active);
}

// A frame inside a client area paints its own background around its bars: what the parent's
// client shows beneath it (here red) stays hidden.
TEST_F(ChildFrames, AnInsideFrameHidesItsParentsClientBesideItsToolbar) {
  const Handle top = open([] {
    platform::FrameOptions o;
    o.client_width = 400;
    o.client_height = 200;
    o.background = 255;  // red
    return o;
  }());
  platform::ChildFrameOptions o;
  o.kind = FrameKind::inside;
  o.parent = top;
  o.frame.client_width = 300;
  o.frame.client_height = 100;
  o.frame.has_position = true;
  o.frame.background = 255 << 16;  // blue
  const Handle inside = child(o);
  platform::ToolbarOptions bar;
  platform::ToolbarButton button;
  button.command = 40001;
  button.image_width = 16;
  button.image_height = 16;
  button.argb.assign(16 * 16, 0xff00ff00u);
  bar.buttons = {button};
  platform::set_toolbar(inside, bar);
  platform::show_frame(inside);
  drain();
  const platform::Rect box = platform::frame_geometry(inside);
  ASSERT_GT(box.height, 100);  // the client and the bar above it
  const QImage shot = platform::qt_bridge::widget_of(top)->grab().toImage();
  const QPoint client_origin = platform::qt_bridge::widget_of(platform::frame_client(top))->pos();
  // Well right of the only button, inside the bar; and inside the frame's client.
  const QColor beside_button = shot.pixelColor(client_origin + QPoint(box.x + 250, box.y + 8));
  const QColor in_client = shot.pixelColor(client_origin + QPoint(box.x + 250, box.y + box.height - 10));
  EXPECT_NE(beside_button, QColor(255, 0, 0)) << beside_button.name().toStdString();
  EXPECT_EQ(in_client, QColor(0, 0, 255)) << in_client.name().toStdString();
}

TEST_F(ChildFrames, ABarReportsPressesAndDragsAndStaysInsideItsClient) {
  const Handle client = open_client(400, 300);
  platform::set_splitter_sink(record_bar);
  bar_messages().clear();
  const Splitter bar = platform::create_splitter(client, false);
  ASSERT_NE(bar, Splitter::none);
  platform::set_splitter_geometry(bar, platform::Rect{100, 0, platform::splitter_thickness(), 300});
  EXPECT_TRUE(platform::testing::splitter_shows_sizing_cursor(bar));

  platform::testing::drag_splitter_now(bar, 30);
  ASSERT_EQ(bar_messages().size(), 4u);
  EXPECT_EQ(bar_messages()[0].kind, SplitterMessage::Kind::press);
  EXPECT_EQ(bar_messages()[0].button, 1);
  EXPECT_EQ(bar_messages()[1].kind, SplitterMessage::Kind::drag_start);
  EXPECT_EQ(bar_messages()[1].position, 100);
  EXPECT_EQ(bar_messages()[2].kind, SplitterMessage::Kind::moved);
  EXPECT_EQ(bar_messages()[2].position, 130);
  EXPECT_EQ(bar_messages()[3].kind, SplitterMessage::Kind::drag_end);
  EXPECT_EQ(platform::splitter_geometry(bar).x, 130);
  EXPECT_EQ(platform::splitter_geometry(bar).y, 0);

  platform::testing::drag_splitter_now(bar, 1000);
  EXPECT_EQ(platform::splitter_geometry(bar).x, 400 - platform::splitter_thickness());

  // A bar that may not be dragged reports the press only and stays put.
  bar_messages().clear();
  platform::set_splitter_draggable(bar, false);
  EXPECT_FALSE(platform::testing::splitter_shows_sizing_cursor(bar));
  platform::testing::drag_splitter_now(bar, -50);
  ASSERT_EQ(bar_messages().size(), 1u);
  EXPECT_EQ(bar_messages()[0].kind, SplitterMessage::Kind::press);
  EXPECT_EQ(platform::splitter_geometry(bar).x, 400 - platform::splitter_thickness());
  platform::testing::click_splitter_now(bar, 2);
  EXPECT_EQ(bar_messages().back().button, 2);

  platform::destroy_splitter(bar);
  EXPECT_FALSE(platform::splitter_live(bar));
  platform::set_splitter_sink(nullptr);
}

}  // namespace
