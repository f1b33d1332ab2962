// Special-purpose windows turned back into plain ones: split windows, and editor and bitmap
// viewer windows as far as the window layer takes them apart (their own layers through hooks).

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "panes_fixture.h"
#include "platform/testing_menus.h"
#include "windows/child_windows.h"
#include "windows/editor_hooks.h"
#include "windows/menus.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"

namespace {

using panes_test::Panes;
namespace wk = windows::window_kind;

constexpr int kEditorMenu = 31001;
constexpr int kSave = 41001;

// Adds to the panes fixture one menu resource, bar and accelerator both leading to kSave, and
// clears away the process-wide state the tests change. That state is reached through functions
// returning references, so whatever stayed set would carry over into the next test.
class ContentRemove : public Panes {
 protected:
  void SetUp() override {
    Panes::SetUp();
    windows::MenuResource menu;
    menu.bar = {windows::menu_popup("&File", 41000, {windows::menu_command("&Save", kSave)})};
    menu.accelerators = {{'S', true, false, false, kSave}};
    windows::resource_set().menus[kEditorMenu] = menu;
  }
  // Filled when the fixture object is built, before SetUp and the test body, so it holds the hooks
  // from before a test swaps in its own remove.
  windows::EditorHooks saved_hooks_ = windows::editor_hooks();
  void TearDown() override {
    windows::editor_hooks() = saved_hooks_;
    windows::bitmap_viewer_remove() = nullptr;
    windows::resource_set().menus.erase(kEditorMenu);
    Panes::TearDown();
  }
  // Static so that the hook lambdas can write it without capturing. Tests using it first set it to
  // -1, which no window has as its number, so a stale value cannot pass for a call.
  static int removed_window;
};
int ContentRemove::removed_window = -1;

TEST_F(ContentRemove, APlainWindowIsNoSpecialWindow) {
  open_main();
  // 1096 is the answer for a window with nothing special to take off.
  EXPECT_EQ(windows::WindowContentRemove(0), 1096);
  EXPECT_EQ(windows::window_slot(0).kind, wk::plain);
}

TEST_F(ContentRemove, ASplitWindowLosesItsPanesAndCanBeSplitAgain) {
  open_main();
  const std::array<int, 2> panes = split(0, {0, 0}, std::nullopt);
  ASSERT_GT(panes[0], 0);
  // The removal works on the current window; its argument is not a window number, as the editor
  // test passes 0 too and the child is taken apart. Splitting leaves a pane current, so window 0
  // must be selected again.
  windows::WindowSetCurrent(0);
  EXPECT_EQ(windows::WindowContentRemove(0), 0);
  EXPECT_EQ(windows::window_slot(0).kind, wk::plain);
  EXPECT_EQ(windows::split_record(0), nullptr);
  EXPECT_EQ(windows::WindowExists(panes[0]), 0);
  EXPECT_EQ(windows::WindowExists(panes[1]), 0);
  EXPECT_EQ(bar_of(0), platform::Splitter::none);
  windows::WindowSetCurrent(0);
  const std::array<int, 2> again = split(1, {0, 0}, std::nullopt);
  EXPECT_GT(again[0], 0);
  EXPECT_EQ(windows::window_slot(0).kind, wk::split);
}

TEST_F(ContentRemove, AnEditorGivesUpItsControlsMenuKeysAndPanesAndGetsItsTitleBack) {
  open_main();
  int child = -1;
  windows::WindowOpenChildArgs args;
  args.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  args.title = "Editor";
  windows::WindowOpenChild(child, args);
  ASSERT_GT(child, 0);
  // The window as an editor leaves it: its menu with an attached text, three panes, its title.
  ASSERT_EQ(windows::WMenuSelect(child), 0);
  // Acts on the menu selected just before, so WMenuSelect(child) has to come first.
  ASSERT_EQ(windows::WMenuReplace(kEditorMenu), 0);
  ASSERT_EQ(windows::WMenuItemHelpSet(kSave, "Saves the file"), 0);
  const std::array<int, 3> widths{3000, 3000, -1};
  windows::WindowStatusBarPanes(3, widths);
  windows::WindowOutStatusBar(2, "Line 4", child);
  // The editor layer takes its own parts off and gives the title from before.
  int record = 0;
  platform::set_title(frame_of(child), "Notes - a.txt");
  // Kind and record are set by hand to stand for an open editor. The record is only a local int:
  // this test checks that the pointer is dropped, and the hook does not read it.
  windows::window_slot(child).kind = wk::editor;
  windows::window_slot(child).record = &record;
  removed_window = -1;
  windows::editor_hooks().remove = [](int window) {
    removed_window = window;
    // The text returned here becomes the frame title, so "Notes - a.txt" turns into "Notes".
    return std::string("Notes");
  };

  EXPECT_EQ(windows::WindowContentRemove(0), 0);
  EXPECT_EQ(removed_window, child);
  EXPECT_EQ(windows::window_slot(child).kind, wk::plain);
  EXPECT_EQ(windows::window_slot(child).record, nullptr);
  EXPECT_EQ(platform::title(frame_of(child)), "Notes");
  EXPECT_TRUE(platform::testing::menu_bar_items(frame_of(child)).empty());
  EXPECT_EQ(windows::menu_help_text_count(child), 0);
  const platform::Handle bar = windows::window_slot(child).statusBar;
  EXPECT_EQ(windows::window_slot(child).paneCount, 1);
  EXPECT_EQ(platform::status_bar_text(bar, 1), "");
  EXPECT_EQ(platform::status_bar_text(bar, 2), "");
  // Its keys went with the menu.
  platform::activate_frame(frame_of(child));
  settle();
  // Control+S is the accelerator from SetUp. Had the table outlived the menu, this click would
  // give a command event.
  platform::testing::key_click(client_of(child), {'S', {true, false, false}, false});
  // Other events may be waiting as well, so several are taken and just the command kind is ruled
  // out.
  for (int i = 0; i < 3; ++i) {
    const Taken t = peek();
    EXPECT_NE(t.kind, windows::kind::command);
  }
  // A plain window again: it can be split and given a menu.
  windows::WindowSetCurrent(child);
  EXPECT_GT(split(0, {0, 0}, std::nullopt)[0], 0);
  EXPECT_EQ(windows::WindowContentRemove(0), 1096);  // pane 1 is current now
}

TEST_F(ContentRemove, ABitmapViewerLosesItsViewerThroughTheGraphicsLayer) {
  open_main();
  windows::window_slot(0).kind = wk::bitmap_viewer;
  removed_window = -1;
  windows::bitmap_viewer_remove() = [](int window) { removed_window = window; };
  // Hidden beforehand, so that finding the client shown afterwards proves the removal did it.
  platform::set_client_shown(client(), false);
  EXPECT_EQ(windows::WindowContentRemove(0), 0);
  EXPECT_EQ(removed_window, 0);
  EXPECT_EQ(windows::window_slot(0).kind, wk::plain);
  EXPECT_TRUE(platform::client_shown(client()));
  // The first removal left the window plain, so a second one is refused.
  EXPECT_EQ(windows::WindowContentRemove(0), 1096);
}

}  // namespace
