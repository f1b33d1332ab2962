// Menus, toolbars and dialogs of child windows and panes in the cases that cross their layers:
// a child's own menu and toolbars from its opening on, a pane's toolbars given to the split,
// a menu bar rebuilt while one of its menus is open, the status bar a pane's menu texts go to,
// and the current directory after a file typed with its folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "modal_fixture.h"
#include "panes_fixture.h"
#include "platform/menus.h"
#include "platform/testing_menus.h"
#include "services/fixed_text.h"
#include "toolkit/startup.h"
#include "windows/common_dialogs.h"
#include "windows/menus.h"
#include "windows/resources.h"
#include "windows/toolbars.h"

namespace {

namespace pane_flag = windows::pane_flag;
namespace shown = platform::testing;
using panes_test::Panes;

constexpr int kMenu = 30001;
constexpr int kToolbar = 30102;
constexpr int kFile = 40002;
constexpr int kNew = 40101;
constexpr int kOpen = 40104;
constexpr int kAnalysis = 40005;

// A menu with a help text and a toolbar of three buttons and a separator.
void fill_resources() {
  windows::MenuResource menu;
  menu.bar = {windows::menu_popup("&File", kFile,
                                  {windows::menu_command("&New", kNew), windows::menu_command("&Open", kOpen),
                                   windows::menu_command("&Analysis", kAnalysis)})};
  menu.help = {{kAnalysis, "Define Analysis Option"}};
  windows::resource_set().menus[kMenu] = menu;
  windows::ToolbarResource bar;
  bar.image_width = 16;
  bar.image_height = 16;
  bar.ids = {kNew, kOpen, 0, kAnalysis};
  bar.strip.width = 48;
  bar.strip.height = 16;
  bar.strip.argb.assign(48 * 16, 0xff336699u);
  windows::resource_set().toolbars[kToolbar] = bar;
}

std::vector<int> button_ids(platform::Handle frame, int position) {
  std::vector<int> ids;
  for (const shown::ShownToolbarButton& b : shown::toolbar_buttons(frame, position))
    ids.push_back(b.separator ? 0 : b.command);
  return ids;
}

class Bars : public Panes {
 protected:
  void SetUp() override {
    Panes::SetUp();
    fill_resources();
  }
  void TearDown() override {
    Panes::TearDown();
    windows::resources_clear();
  }
};

// The window is in use from the moment its frame exists: the menu and toolbars it opens with
// are built on it, not refused as belonging to no window.
TEST_F(Bars, AChildOpensWithItsOwnMenuAndToolbars) {
  open_main(1000, 500);
  services::ErrorNumberSet(0);
  windows::WindowOpenChildArgs args;
  args.width = 400;
  args.height = 300;
  args.menu = kMenu;
  args.toolbars = std::array<int, 4>{kToolbar, kToolbar, 0, 0};
  int n = -1;
  windows::WindowOpenChild(n, args);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(last_error(), 0);
  EXPECT_TRUE(platform::has_menu_bar(frame_of(n)));
  EXPECT_FALSE(shown::menu_bar_items(frame_of(n)).empty());
  const std::vector<int> ids{kNew, kOpen, 0, kAnalysis};
  EXPECT_EQ(button_ids(frame_of(n), 0), ids);
  EXPECT_EQ(button_ids(frame_of(n), 1), ids);
  // The bars come on top of the client size asked for.
  EXPECT_EQ(client_box(n).x, 400);
  EXPECT_EQ(client_box(n).y, 300);
  // Its commands are its own: greying one greys its own menu item and buttons.
  EXPECT_EQ(windows::WMenuSetState(kOpen, 1, 0), 0);
  for (const int position : {0, 1}) {
    for (const shown::ShownToolbarButton& b : shown::toolbar_buttons(frame_of(n), position)) {
      if (b.command == kOpen) {
        EXPECT_FALSE(b.enabled);
      }
    }
  }
}

TEST_F(Bars, APaneOpensWithTheToolbarsGivenToTheSplit) {
  open_main(1000, 500);
  services::ErrorNumberSet(0);
  windows::WindowSplitArgs args;
  args.paneFlags = std::array<int, 2>{pane_flag::no_caption, pane_flag::no_caption | pane_flag::status_bar};
  args.size = 1500;
  args.toolbars = std::array<std::array<int, 4>, 2>{{{0, 0, 0, 0}, {0, kToolbar, 0, 0}}};
  std::array<int, 2> panes{};
  windows::WindowSplit(panes, args);
  ASSERT_EQ(panes, (std::array<int, 2>{1, 2}));
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(button_ids(frame_of(2), 1), (std::vector<int>{kNew, kOpen, 0, kAnalysis}));
  // Pane 1 has its share; the bar and pane 2, toolbar included, fill the rest.
  EXPECT_EQ(client_box(1).x, 1500 * client_box(0).x / 9999);
  const platform::Rect two = frame_box(2);
  EXPECT_EQ(two.x + two.width, client_box(0).x);
  EXPECT_LT(client_box(2).x, two.width);
}

// Rebuilding the bar (a new text, a removed item) while one of its menus is open closes the
// menu as the user would: the status bar leaves its menu-text mode and shows its parts again.
TEST_F(Bars, ChangingTheMenuWhileItIsOpenEndsTheMenuLoop) {
  struct Case {
    const char* what;
    int (*change)();
  };
  const Case cases[] = {
      {"text", [] { return windows::WMenuSetString(kNew, "&Fresh"); }},
      {"delete", [] { return windows::WMenuItemDelete(kOpen); }},
      {"pop-up state", [] { return windows::WMenuSetState(kFile, 2, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows::WindowOpenArgs args;
    args.flags = 39;
    args.width = 800;
    args.height = 400;
    args.menu = kMenu;
    windows::WindowOpen(args);
    settle();
    const platform::Handle status = windows::window_slot(0).statusBar;
    windows::WindowOutStatusBar(1, "Ready");
    ASSERT_TRUE(shown::hover_menu_item(frame_of(0), kAnalysis));
    ASSERT_TRUE(platform::status_bar_is_simple(status));
    EXPECT_EQ(platform::status_bar_simple_text(status), "Define Analysis Option");
    EXPECT_EQ(c.change(), 0);
    settle();
    EXPECT_FALSE(platform::status_bar_is_simple(status));
    EXPECT_EQ(platform::status_bar_text(status, 1), "Ready");
    // The new bar opens and closes as any other.
    ASSERT_TRUE(shown::hover_menu_item(frame_of(0), kAnalysis));
    EXPECT_TRUE(platform::status_bar_is_simple(status));
    shown::close_menus(frame_of(0));
    settle();
    EXPECT_FALSE(platform::status_bar_is_simple(status));
    toolkit::WindowShutdown();
  }
}

// A split with a menu for each pane: the split window's frame shows pane 1's menu from the
// split on, then the menu of the pane the focus goes to, and its commands go to that pane. A
// pane whose menu is missing (1002) opens without one, and the split window's own menu shows
// while it has the focus. Closing a pane brings the split window's own menu back.
TEST_F(Bars, ASplitWindowsFrameShowsTheMenuOfThePaneWithTheFocus) {
  constexpr int kPaneMenu = 30002;
  constexpr int kPaneOther = 40201;
  windows::MenuResource pane_menu;
  pane_menu.bar = {windows::menu_popup("&Pane", 40200, {windows::menu_command("&Other", kPaneOther)})};
  windows::resource_set().menus[kPaneMenu] = pane_menu;
  const auto first_item = [](int window) {
    const std::vector<shown::ShownMenuItem> items = shown::menu_bar_items(frame_of(window));
    return items.empty() ? std::string() : items.front().text;
  };
  struct Case {
    std::array<int, 2> menus;
    int status;
    std::array<std::string, 2> shown;  // the first item of the menu shown while the pane has the focus
  };
  const Case cases[] = {
      {{kMenu, kPaneMenu}, 0, {"&File", "&Pane"}},
      {{kPaneMenu, 30999}, 1002, {"&Pane", "&Window"}},
  };
  windows::MenuResource own;
  own.bar = {windows::menu_popup("&Window", 40300, {windows::menu_command("&Tile", 40301)})};
  windows::resource_set().menus[30003] = own;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menus[1]);
    windows::WindowOpenArgs open;
    open.flags = 39;
    open.width = 1000;
    open.height = 500;
    open.menu = 30003;
    windows::WindowOpen(open);
    settle();
    ASSERT_EQ(first_item(0), "&Window");
    services::ErrorNumberSet(0);
    windows::WindowSplitArgs args;
    args.menus = c.menus;
    std::array<int, 2> panes{};
    windows::WindowSplit(panes, args);
    ASSERT_EQ(panes, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(last_error(), c.status);
    settle();
    EXPECT_EQ(first_item(0), c.shown[0]);
    // The panes, inside the split window, have no menu bar of their own.
    EXPECT_FALSE(platform::has_menu_bar(frame_of(1)));
    EXPECT_FALSE(platform::has_menu_bar(frame_of(2)));
    platform::focus_client(client_of(2));
    settle();
    EXPECT_EQ(first_item(0), c.shown[1]);
    platform::focus_client(client_of(1));
    settle();
    EXPECT_EQ(first_item(0), c.shown[0]);
    windows::WindowCloseChild(1);
    settle();
    EXPECT_EQ(first_item(0), "&Window");
    toolkit::WindowShutdown();
  }
  // A command of the menu shown goes to the pane whose menu it is.
  open_main(1000, 500);
  windows::WindowSplitArgs args;
  args.menus = std::array<int, 2>{kMenu, kPaneMenu};
  std::array<int, 2> panes{};
  windows::WindowSplit(panes, args);
  platform::focus_client(client_of(2));
  settle();
  drain();
  shown::click_menu_item(frame_of(0), kPaneOther);
  Taken t;
  for (int i = 0; i < 50 && t.kind != windows::kind::command; ++i) t = peek();
  EXPECT_EQ(t.kind, windows::kind::command);
  EXPECT_EQ(t.event.value1, kPaneOther);
  EXPECT_EQ(t.event.window, 2);
}

// A split of a window inside the main window: a frame inside another shows no menu bar, so
// the main window's frame, the nearest of its own above, shows pane 1's menu from the split
// on, then the menu of the pane with the focus. Its menu commands go to that pane, the
// buttons of its own toolbar to the main window; WMenuSetState on the pane changes its item
// there. Closing a pane brings the main window's own menu back.
TEST_F(Bars, ASplitInsideTheMainWindowShowsThePaneMenusOnTheMainFrame) {
  constexpr int kPaneMenu = 30002, kPaneOther = 40201, kOwnMenu = 30003;
  windows::MenuResource pane_menu;
  pane_menu.bar = {windows::menu_popup("&Pane", 40200, {windows::menu_command("&Other", kPaneOther)})};
  windows::resource_set().menus[kPaneMenu] = pane_menu;
  windows::MenuResource own;
  own.bar = {windows::menu_popup("&Window", 40300, {windows::menu_command("&Tile", 40301)})};
  windows::resource_set().menus[kOwnMenu] = own;
  const auto bar_of = [](int window) {
    std::vector<std::string> texts;
    for (const shown::ShownMenuItem& i : shown::menu_bar_items(frame_of(window)))
      if (i.depth == 0) texts.push_back(i.text);
    return texts;
  };
  const auto item_enabled = [](int window, int command) {
    for (const shown::ShownMenuItem& i : shown::menu_bar_items(frame_of(window)))
      if (i.command == command) return i.enabled;
    return false;
  };
  const auto next_command = [] {
    Taken t;
    for (int i = 0; i < 50 && t.kind != windows::kind::command; ++i) t = peek();
    return t;
  };
  windows::WindowOpenArgs open;
  open.flags = 39;
  open.width = 1000;
  open.height = 500;
  open.menu = kOwnMenu;
  open.toolbars = std::array<int, 4>{kToolbar, 0, 0, 0};
  windows::WindowOpen(open);
  settle();
  int inside = -1;
  windows::WindowOpenChildArgs child;
  child.flags = windows::window_flag::defaults | windows::window_flag::child;
  windows::WindowOpenChild(inside, child);
  ASSERT_GT(inside, 0);
  windows::WindowSplitArgs args;
  args.menus = std::array<int, 2>{kMenu, kPaneMenu};
  std::array<int, 2> panes{};
  windows::WindowSplit(panes, args);
  ASSERT_GT(panes[1], 0);
  settle();
  using Texts = std::vector<std::string>;
  EXPECT_EQ(bar_of(0), Texts{"&File"});
  for (const int window : {inside, panes[0], panes[1]}) EXPECT_FALSE(platform::has_menu_bar(frame_of(window))) << window;
  platform::focus_client(client_of(panes[1]));
  settle();
  EXPECT_EQ(bar_of(0), Texts{"&Pane"});
  EXPECT_FALSE(platform::has_menu_bar(frame_of(inside)));

  drain();
  shown::click_menu_item(frame_of(0), kPaneOther);
  Taken t = next_command();
  EXPECT_EQ(t.event.value1, kPaneOther);
  EXPECT_EQ(t.event.window, panes[1]);
  drain();
  shown::toolbar_click(frame_of(0), 0, kNew);
  t = next_command();
  EXPECT_EQ(t.event.value1, kNew);
  EXPECT_EQ(t.event.window, 0);

  ASSERT_EQ(windows::WMenuSelect(panes[1]), 0);
  EXPECT_EQ(windows::WMenuSetState(kPaneOther, 1, 0), 0);
  EXPECT_FALSE(item_enabled(0, kPaneOther));
  // The main window active again after the clicks, the focus to pane 1.
  platform::activate_frame(frame_of(0));
  settle();
  platform::focus_client(client_of(panes[0]));
  settle();
  EXPECT_EQ(bar_of(0), Texts{"&File"});

  windows::WindowCloseChild(panes[0]);
  settle();
  EXPECT_EQ(bar_of(0), Texts{"&Window"});
  EXPECT_FALSE(platform::has_menu_bar(frame_of(inside)));
}

// A pane without a status bar shows its menu texts in the split window's; one with its own
// uses that, and a window with none anywhere up has none.
TEST_F(Bars, APaneWithoutAStatusBarUsesTheSplitWindows) {
  open_main(1000, 500, 39);
  const std::array<int, 2> outer = split(0, {pane_flag::no_caption, pane_flag::no_caption | pane_flag::status_bar}, 2000);
  windows::WindowSetCurrent(outer[0]);
  const std::array<int, 2> inner = split(windows::split_flag::horizontal, {pane_flag::no_caption, pane_flag::no_caption}, -1);
  ASSERT_EQ(inner, (std::array<int, 2>{3, 4}));
  const platform::Handle main_bar = windows::window_slot(0).statusBar;
  ASSERT_NE(main_bar, platform::Handle::none);
  EXPECT_EQ(windows::WindowStatusBar(0), main_bar);
  EXPECT_EQ(windows::WindowStatusBar(outer[0]), main_bar);
  EXPECT_EQ(windows::WindowStatusBar(inner[1]), main_bar);
  EXPECT_EQ(windows::WindowStatusBar(outer[1]), windows::window_slot(outer[1]).statusBar);
  EXPECT_NE(windows::WindowStatusBar(outer[1]), main_bar);
  // A popup is no window's child: without a status bar of its own it has none.
  windows::WindowOpenChildArgs popup;
  popup.flags = windows::window_flag::defaults | windows::window_flag::popup;
  int n = -1;
  windows::WindowOpenChild(n, popup);
  ASSERT_GT(n, 0);
  EXPECT_EQ(windows::WindowStatusBar(n), platform::Handle::none);
  EXPECT_EQ(windows::WindowStatusBar(51), platform::Handle::none);
}

// With flag 8 the current directory follows the folder of the file chosen, also when the
// name was typed with a folder other than the one the dialog showed.
using FileChoice = toolkit_test::Modal;
TEST_F(FileChoice, TheCurrentDirectoryFollowsTheFolderOfTheFileTyped) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/fundara-cwd-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  fs::create_directory(dir + "/shown");
  fs::create_directory(dir + "/typed");
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  struct Case {
    int flags;
    const char* cwd;
  };
  for (const Case c : {Case{1 + 8, "/typed"}, Case{1, ""}, Case{8, "/typed"}}) {
    SCOPED_TRACE(c.flags);
    fs::current_path(dir);
    auto name = services::FixedText<260>::from(dir + "/shown/");
    platform::testing::answer_file_dialog(dir + "/typed/a.fdr");
    windows::WSelectFile("Fundara files (*.fdr)|*.fdr|", c.flags, name);
    EXPECT_EQ(windows::ModalAnswer(), 1);
    EXPECT_EQ(name.trimmed(), dir + "/typed/a.fdr");
    EXPECT_EQ(fs::current_path(), fs::path(dir + c.cwd));
  }
  fs::current_path(before);
  fs::remove_all(dir);
}

}  // namespace
