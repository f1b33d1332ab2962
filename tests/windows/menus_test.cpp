// Menus and toolbars of the main window on the offscreen window system: resources, item
// states, texts and removal, floating menus, toolbars, help texts in the status bar, commands,
// context menus and tooltips.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/testing_menus.h"
#include "toolkit_fixture.h"
#include "toolkit/startup.h"
#include "../../toolkit/windows/internal.h"
#include "windows/child_windows.h"
#include "windows/editor_hooks.h"
#include "windows/input_hold.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"
#include "windows/toolbars.h"

namespace {

using platform::testing::ShownMenuItem;
using platform::testing::ShownToolbarButton;
using toolkit_test::screen;
using toolkit_test::Toolkit;
using windows::menu_command;
using windows::menu_popup;
using windows::menu_separator;
namespace kind = windows::kind;
namespace shown = platform::testing;

// Menus and toolbars are looked up by separate finders, and the tests also ask for a number of the
// wrong kind. 39998 and 39999 are not installed and stand for missing resources.
constexpr int kMainMenu = 30001;
constexpr int kPlainMenu = 30002;  // no help texts
constexpr int kFloatingMenu = 30010;
constexpr int kTwoStepMenu = 30011;
constexpr int kMainToolbar = 30101;
constexpr int kEmptyToolbar = 30102;  // its id list starts with two zeros

// Commands of the test menu.
constexpr int kFile = 40002;
// Pop-ups carry command numbers too (kFile, kRecent, kDefine, kUnits, kHelp), so the item
// functions can grey, rename or delete a whole pop-up by number.
constexpr int kNew = 40101;
constexpr int kOpen = 40104;
constexpr int kRecent = 40020;
constexpr int kRecent1 = 40021;
constexpr int kRecent2 = 40022;
constexpr int kExit = 40009;
constexpr int kDefine = 40003;
constexpr int kAnalysis = 40005;
constexpr int kUnits = 40029;
constexpr int kMetric = 40030;
constexpr int kImperial = 40031;
constexpr int kProject = 40043;
constexpr int kHelp = 40017;
constexpr int kAbout = 40018;
constexpr int kToolbarOnly = 40120;  // a button, not a menu item
// Unlike kToolbarOnly it also stands in both floating menus, where it is the item with no twin in
// the window's menu.
constexpr int kZoom = 40130;         // a button, not a menu item

// Image n of the generated strip: its own colour, a transparent top-left pixel and a
// half-transparent one beside it.
std::uint32_t strip_colour(int n) {
  // Image 0 is 0xff203040, image 1 is 0xff406080. The largest used, image 5, is 0xffc12180, so the
  // product stays below the alpha byte.
  return 0xff000000u | (0x203040u * static_cast<unsigned>(n + 1));
}

// Builds a toolbar whose pictures lie side by side in one strip. The count of images is that of
// the non-zero ids, since a separator has no picture: the main toolbar lists ten ids with four
// zeros and needs six images.
windows::ToolbarResource test_toolbar(std::vector<int> ids, int images) {
  windows::ToolbarResource t;
  t.image_width = 16;
  t.image_height = 15;
  t.ids = std::move(ids);
  t.strip.width = 16 * images;
  t.strip.height = 15;
  // One value per pixel, row after row over the whole strip: six images take 96 * 15 = 1440
  // values.
  t.strip.argb.resize(static_cast<std::size_t>(t.strip.width) * 15);
  for (int n = 0; n < images; ++n) {
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 16; ++x) {
        std::uint32_t v = strip_colour(n);
        // The corner pixels test the transparency: pixel 0 must stay clear and pixel 1 half clear
        // when the image reaches a button.
        if (x == 0 && y == 0) v = 0x00000000u;
        if (x == 1 && y == 0) v = 0x80ff0000u;
        // A mark in its own column keeps images of the same colour apart.
        if (y == 14 && x == n % 16) v = 0xff000000u;
        // A row runs across every image, so image n starts n * 16 values into it. Pixel (8, 7) of
        // image 1 in a strip of two is at 7 * 32 + 16 + 8 = 248.
        t.strip.argb[static_cast<std::size_t>(y) * t.strip.width + n * 16 + x] = v;
      }
    }
  }
  return t;
}

void install_resources() {
  // The resource set is shared by the whole program, so it is emptied first; otherwise entries of
  // an earlier test could answer a lookup.
  windows::resources_clear();
  windows::ResourceSet& set = windows::resource_set();
  windows::MenuResource main;
  // "&Metric" starts checked through its last flag. The texts with a tab carry their shortcut
  // behind it, which the floating menus have to cut off.
  main.bar = {
      menu_popup(
          "&File", kFile,
          {menu_command("&New\tCtrl+N", kNew), menu_command("&Open...\tCtrl+O", kOpen),
           menu_separator(),
           menu_popup("&Recent files", kRecent,
                      {menu_command("1 a.fdr", kRecent1), menu_command("2 b.fdr", kRecent2)}),
           menu_separator(), menu_command("E&xit", kExit)}),
      menu_popup("&Define", kDefine,
                 {menu_command("&Analysis Option...", kAnalysis),
                  menu_popup("&Units", kUnits,
                             {menu_command("&Metric", kMetric, false, true),
                              menu_command("&Imperial", kImperial)}),
                  menu_command("&Project properties...", kProject)}),
      menu_popup("&Help", kHelp, {menu_command("&About", kAbout)}),
  };
  // "&Metric" and the other items have no help text on purpose, so that hovering them tests the
  // empty case. The accelerator's first flag is Control.
  main.help = {{kAnalysis, "Define Analysis Option"}, {kProject, "Define project properties"}};
  main.accelerators = {{'N', true, false, false, kNew}};
  set.menus[kMainMenu] = main;

  windows::MenuResource plain;
  plain.bar = {
      menu_popup("&File", kFile, {menu_command("&New", kNew), menu_command("E&xit", kExit)})};
  set.menus[kPlainMenu] = plain;

  windows::MenuResource floating;
  // The texts differ from those of the main menu for the same commands, so a test can tell which
  // of the two menus a shown text came from. "More" has command 0, as a pop-up nobody addresses.
  floating.bar = {
      menu_command("open it", kOpen), menu_command("project", kProject), menu_separator(),
      menu_popup("More", 0, {menu_command("Metric", kMetric), menu_command("Imperial", kImperial)}),
      menu_command("Zoom", kZoom)};
  floating.help = {{kZoom, "Zoom into the picture"}};
  set.menus[kFloatingMenu] = floating;

  // A floating menu with a help text of its own for a command the main menu has one for too.
  windows::MenuResource two_step;
  two_step.bar = {menu_command("project", kProject), menu_command("Zoom", kZoom)};
  two_step.help = {{kProject, "Project, from the floating menu"}};
  set.menus[kTwoStepMenu] = two_step;

  // A single zero is a separator and two in a row end the list, so this bar shows six buttons and
  // two separators.
  set.toolbars[kMainToolbar] =
      test_toolbar({kNew, kOpen, 0, kAnalysis, kProject, 0, kToolbarOnly, kZoom, 0, 0}, 6);
  // The two leading zeros end the list at once; kNew and kOpen behind them must not appear.
  set.toolbars[kEmptyToolbar] = test_toolbar({0, 0, kNew, kOpen}, 2);

  // kProject has no string, for the case of a button without a tooltip, and the text of kZoom is
  // longer than the 79 characters a tooltip shows.
  set.strings[kNew] = "New project";
  set.strings[kOpen] = "Open a project file";
  set.strings[kZoom] = std::string(100, 'z');
}

// Fixture for a main window with menus and toolbars. A test opens its window with open_with,
// changes it through the windows functions and reads back what the window system shows through
// item, button and buttons. The resources and the queued floating menu answers are program-wide,
// so they are set up and cleared around each test.
class Menus : public Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    install_resources();
    // An answer left over from an earlier test would otherwise close the first floating menu of
    // this one.
    shown::clear_floating_menu_answers();
  }
  void TearDown() override {
    // The base class goes first, while the menus and toolbars that its clean-up may still look at
    // are in place.
    Toolkit::TearDown();
    windows::resources_clear();
    shown::clear_floating_menu_answers();
  }

  // The array has one place per window side: index 0 is the top, 1 the left and 3 the bottom bar,
  // the same index that buttons and button take. A 0 leaves the side without a bar.
  static void open_with(int menu, std::array<int, 4> toolbars = {0, 0, 0, 0}, int flags = 39) {
    windows::WindowOpenArgs args;
    args.flags = flags;
    args.width = 800;
    args.height = 400;
    args.menu = menu;
    args.toolbars = toolbars;
    args.title = "Fundara";
    windows::WindowOpen(args);
    // Lets the window system finish the opening, so that the sizes and items read next are the
    // final ones.
    settle();
  }

  // Finds a command among the items shown at this moment, those inside pop-ups included, or gives
  // nullptr. The result points into a static list that the next call refills, so use it at once
  // and never keep it across another call.
  static const ShownMenuItem* item(int command) {
    static std::vector<ShownMenuItem> items;
    items = shown::menu_bar_items(frame());
    for (const ShownMenuItem& i : items) {
      if (i.command == command && !i.separator) return &i;
    }
    return nullptr;
  }
  static std::vector<ShownToolbarButton> buttons(int index = 0) {
    return shown::toolbar_buttons(frame(), index);
  }
  // As item, for the buttons of one bar. It has a list of its own, so an item and a button can be
  // held side by side, but not two buttons. Separators are not skipped here; ask for real commands
  // only.
  static const ShownToolbarButton* button(int command, int index = 0) {
    static std::vector<ShownToolbarButton> list;
    list = buttons(index);
    for (const ShownToolbarButton& b : list) {
      if (b.command == command) return &b;
    }
    return nullptr;
  }
  static platform::Point client_size() { return platform::client_size(client()); }
  static int last_error() { return services::ErrorQuery(1); }
};

// ---- resources ----------------------------------------------------------------------------

TEST(Resources, AreFoundByNumberAndIconsByName) {
  install_resources();
  windows::ResourceSet& set = windows::resource_set();
  windows::ResourceImage icon;
  icon.width = 1;
  icon.height = 1;
  icon.argb = {0xff0000ffu};
  // Icons are stored by name. One with a number is stored under its decimal text, and the lookup
  // with the integer 30201 has to reach "30201".
  set.icons[std::string(windows::kProgramIcon)] = icon;
  set.icons["30201"] = icon;
  EXPECT_NE(windows::MenuResourceFind(kMainMenu), nullptr);
  // A toolbar's number is no menu's: each kind of resource is searched on its own.
  EXPECT_EQ(windows::MenuResourceFind(kMainToolbar), nullptr);
  EXPECT_NE(windows::ToolbarResourceFind(kMainToolbar), nullptr);
  EXPECT_EQ(windows::ToolbarResourceFind(kMainMenu), nullptr);
  // Stops here when the string is missing, because the next line dereferences the pointer.
  ASSERT_NE(windows::StringResourceFind(kNew), nullptr);
  EXPECT_EQ(*windows::StringResourceFind(kNew), "New project");
  EXPECT_EQ(windows::StringResourceFind(kProject), nullptr);
  EXPECT_NE(windows::IconResourceFind("icon1"), nullptr);
  EXPECT_NE(windows::IconResourceFind(30201), nullptr);
  EXPECT_EQ(windows::IconResourceFind(1), nullptr);
  windows::resources_clear();
  EXPECT_EQ(windows::MenuResourceFind(kMainMenu), nullptr);
}

TEST(Resources, ToolbarIdsEndAtTwoZerosAndImagesStayInsideTheStrip) {
  windows::ToolbarResource t = test_toolbar({kNew, 0, kOpen, 0, 0, kZoom}, 2);
  // The lone zero stays as a separator, the pair ends the list and kZoom behind it is dropped.
  EXPECT_EQ(windows::toolbar_resource_ids(t), (std::vector<int>{kNew, 0, kOpen}));
  t.ids = {kNew, 0};
  // One zero at the end is still a separator, since it takes two to end the list.
  EXPECT_EQ(windows::toolbar_resource_ids(t), (std::vector<int>{kNew, 0}));
  t.ids = {0, 0, kNew};
  EXPECT_TRUE(windows::toolbar_resource_ids(t).empty());

  const windows::ResourceImage second = windows::toolbar_image(t, 1);
  ASSERT_EQ(second.width, 16);
  ASSERT_EQ(second.height, 15);
  // Pixel (8, 7) is well away from the clear corner and the black mark, so it holds the plain
  // colour of the second image.
  EXPECT_EQ(second.argb[16 * 7 + 8], strip_colour(1));
  EXPECT_EQ(second.argb[0], 0u);
  // No image past the strip, none of a negative number, none from a strip shorter than it
  // says, none of zero size.
  EXPECT_TRUE(windows::toolbar_image(t, 2).argb.empty());
  EXPECT_TRUE(windows::toolbar_image(t, -1).argb.empty());
  windows::ToolbarResource short_strip = t;
  // The strip still claims 32 by 15 pixels, 480 values, but holds ten. Cutting an image from it
  // without checking would read past the end.
  short_strip.strip.argb.resize(10);
  EXPECT_TRUE(windows::toolbar_image(short_strip, 0).argb.empty());
  windows::ToolbarResource no_size = t;
  no_size.image_width = 0;
  EXPECT_TRUE(windows::toolbar_image(no_size, 0).argb.empty());
}

// ---- opening ------------------------------------------------------------------------------

TEST_F(Menus, OpeningWithMenuAndToolbarKeepsTheClientSizeAndShowsBoth) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  EXPECT_EQ(last_error(), 0);
  // The size asked for is that of the client area: the frame grows around it for the menu bar,
  // toolbar and status bar.
  EXPECT_EQ(client_size().x, 800);
  EXPECT_EQ(client_size().y, 400);
  EXPECT_EQ(windows::WindowInfoQuery(1), 800);
  EXPECT_EQ(windows::WindowInfoQuery(2), 400);

  const std::vector<ShownMenuItem> items = shown::menu_bar_items(frame());
  // The items come in the order of a walk through the menu, with the depth telling a nested pop-up
  // from one in the bar. Comparing both checks the nesting as well as the order.
  std::vector<std::pair<int, int>> popups;  // command, depth
  for (const ShownMenuItem& i : items) {
    if (i.popup) popups.emplace_back(i.command, i.depth);
  }
  const std::vector<std::pair<int, int>> expected = {
      {kFile, 0}, {kRecent, 1}, {kDefine, 0}, {kUnits, 1}, {kHelp, 0}};
  EXPECT_EQ(popups, expected);
  ASSERT_NE(item(kMetric), nullptr);
  EXPECT_TRUE(item(kMetric)->checked);
  EXPECT_EQ(item(kNew)->text, "&New\tCtrl+N");

  std::vector<int> ids;
  // Separators are written as 0 so that the list compares directly with the resource's ids, less
  // the two closing zeros.
  for (const ShownToolbarButton& b : buttons()) ids.push_back(b.separator ? 0 : b.command);
  EXPECT_EQ(ids, (std::vector<int>{kNew, kOpen, 0, kAnalysis, kProject, 0, kToolbarOnly, kZoom}));
  // The frame holds menu bar and toolbar besides the client and the status bar.
  const platform::Point inner = platform::frame_inner_size(frame());
  EXPECT_EQ(inner.x, 800);
  // The -1 turns "greater than" into "at least": client, status bar and a toolbar of 27 pixels
  // must fit, and the menu bar takes whatever is left over.
  EXPECT_GT(inner.y, 400 + platform::status_bar_height(bar()) + 15 + 12 - 1);
  // A bar is 12 pixels higher than its images, here 15 + 12 = 27.
  EXPECT_EQ(shown::toolbar_rect(frame(), 0).height, 15 + 12);
}

TEST_F(Menus, AMissingMenuOrToolbarGives1002AndTheWindowStillOpens) {
  struct Case {
    int menu;
    int toolbar;
    bool menu_shown;
    std::size_t buttons;
  };
  // One part is missing in each row and the other must still appear: the toolbar with 8 entries
  // (six buttons, two separators), or the menu without buttons.
  const Case cases[] = {{39999, kMainToolbar, false, 8}, {kMainMenu, 39998, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    // Cleared so that the 1002 checked below comes from this opening and not from the row before.
    services::ErrorNumberSet(0);
    open_with(c.menu, {c.toolbar, 0, 0, 0});
    EXPECT_EQ(last_error(), 1002);
    EXPECT_TRUE(platform::is_visible(frame()));
    EXPECT_EQ(shown::menu_bar_items(frame()).empty(), !c.menu_shown);
    EXPECT_EQ(windows::window_menu(0).empty(), !c.menu_shown);
    EXPECT_EQ(client_size().x, 800);
    EXPECT_EQ(client_size().y, 400);
    EXPECT_EQ(buttons().size(), c.buttons);
    // The next row opens window 0 again, so this one has to be gone first.
    toolkit::WindowShutdown();
    settle();
  }
}

// ---- item states, texts, removal ----------------------------------------------------------

TEST_F(Menus, SettingThePresentStateChangesNothingAndReturnsZero) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  services::ErrorNumberSet(0);
  // A copy taken before the calls, to compare item by item; a return value of 0 alone would not
  // show that nothing moved.
  const std::vector<ShownMenuItem> before = shown::menu_bar_items(frame());
  // The second argument picks the state, 1 for enabled and 2 for checked, and the third gives it
  // as 0 or 1. Each call here repeats what the command already has.
  EXPECT_EQ(windows::WMenuSetState(kAnalysis, 1, 1), 0);
  EXPECT_EQ(windows::WMenuSetState(kMetric, 2, 1), 0);
  EXPECT_EQ(windows::WMenuSetState(kNew, 2, 0), 0);
  EXPECT_EQ(windows::WMenuSetState(kToolbarOnly, 1, 1), 0);
  EXPECT_EQ(last_error(), 0);
  const std::vector<ShownMenuItem> after = shown::menu_bar_items(frame());
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].enabled, before[i].enabled) << i;
    EXPECT_EQ(after[i].checked, before[i].checked) << i;
  }
}

TEST_F(Menus, MenuAndToolbarShareTheCommandsState) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  EXPECT_EQ(windows::WMenuSetState(kAnalysis, 1, 0), 0);
  EXPECT_FALSE(item(kAnalysis)->enabled);
  EXPECT_FALSE(button(kAnalysis)->enabled);
  // Checking works on a greyed command: the two states are kept apart, and each is later undone
  // without touching the other.
  EXPECT_EQ(windows::WMenuSetState(kAnalysis, 2, 1), 0);
  EXPECT_TRUE(item(kAnalysis)->checked);
  EXPECT_TRUE(button(kAnalysis)->checked);
  EXPECT_EQ(windows::WMenuSetState(kAnalysis, 1, 1), 0);
  EXPECT_EQ(windows::WMenuSetState(kAnalysis, 2, 0), 0);
  EXPECT_TRUE(item(kAnalysis)->enabled);
  EXPECT_TRUE(button(kAnalysis)->enabled);
  EXPECT_FALSE(button(kAnalysis)->checked);
  // A menu-only command keeps its toolbar-less state in the menu.
  EXPECT_EQ(windows::WMenuSetState(kMetric, 2, 0), 0);
  EXPECT_FALSE(item(kMetric)->checked);
  // A pop-up item greys with everything under it.
  EXPECT_EQ(windows::WMenuSetState(kRecent, 1, 0), 0);
  EXPECT_FALSE(item(kRecent)->enabled);
}

TEST_F(Menus, AToolbarOnlyCommandIsGreyedAndChecked) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  services::ErrorNumberSet(0);
  // With no menu item of this number the call falls through to the toolbar, and is a success, not
  // an unknown command.
  EXPECT_EQ(windows::WMenuSetState(kToolbarOnly, 1, 0), 0);
  EXPECT_EQ(windows::WMenuSetState(kToolbarOnly, 2, 1), 0);
  EXPECT_EQ(last_error(), 0);
  EXPECT_FALSE(button(kToolbarOnly)->enabled);
  EXPECT_TRUE(button(kToolbarOnly)->checked);
  // Its state is read back from the bar: the same again is nothing to do.
  EXPECT_EQ(windows::WMenuSetState(kToolbarOnly, 2, 1), 0);
  EXPECT_EQ(windows::WMenuSetState(kToolbarOnly, 1, 1), 0);
  EXPECT_TRUE(button(kToolbarOnly)->enabled);
  EXPECT_TRUE(button(kToolbarOnly)->checked);
  EXPECT_EQ(item(kToolbarOnly), nullptr);
}

TEST_F(Menus, BadStateArgumentsAndUnknownCommands) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  struct Case {
    int command, which, state, status;
  };
  // The selector must be 1 or 2 and the state 0 or 1; otherwise the status is 1126. A command that
  // neither menu nor toolbar has gives 1001, and so does 0, the number separators are shown with.
  const Case cases[] = {
      {kAnalysis, 0, 1, 1126},  {kAnalysis, 3, 0, 1126}, {kAnalysis, 1, 2, 1126},
      {kAnalysis, 2, -1, 1126}, {47777, 1, 0, 1001},     {0, 1, 0, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " " << c.which << " " << c.state);
    EXPECT_EQ(windows::WMenuSetState(c.command, c.which, c.state), c.status);
    EXPECT_EQ(last_error(), c.status);
  }
  // The refused calls must not have changed the item on their way out.
  EXPECT_TRUE(item(kAnalysis)->enabled);
  EXPECT_EQ(windows::WMenuSetString(47777, "x"), 1001);
  EXPECT_EQ(windows::WMenuItemDelete(47777), 1001);
  EXPECT_EQ(last_error(), 1001);
}

TEST_F(Menus, WithoutAMenuTheWindowsToolbarAnswers) {
  open_with(0, {kMainToolbar, 0, 0, 0});
  // Without a menu the button alone carries the state. A text belongs to a menu item, though, so
  // setting one finds nothing and gives 1001.
  EXPECT_EQ(windows::WMenuSetState(kNew, 1, 0), 0);
  EXPECT_FALSE(button(kNew)->enabled);
  EXPECT_EQ(windows::WMenuSetString(kNew, "New"), 1001);
}

TEST_F(Menus, SetStringDropsTrailingBlanks) {
  open_with(kMainMenu);
  EXPECT_EQ(windows::WMenuSetString(kRecent1, "1 /data/pile.fdr      "), 0);
  EXPECT_EQ(item(kRecent1)->text, "1 /data/pile.fdr");
  // A pop-up in the bar is renamed like a command and loses its trailing blanks too.
  EXPECT_EQ(windows::WMenuSetString(kDefine, "&Define it  "), 0);
  EXPECT_EQ(item(kDefine)->text, "&Define it");
  // The item keeps its state and the command still works through its action.
  EXPECT_EQ(windows::WMenuSetState(kRecent1, 1, 0), 0);
  EXPECT_EQ(windows::WMenuSetString(kRecent1, "1 c.fdr"), 0);
  EXPECT_FALSE(item(kRecent1)->enabled);
}

TEST_F(Menus, DeletingAnItemRemovesItAndAPopupTakesItsItems) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  EXPECT_EQ(windows::WMenuItemDelete(kOpen), 0);
  EXPECT_EQ(item(kOpen), nullptr);
  EXPECT_NE(item(kNew), nullptr);
  // The toolbar keeps its button.
  EXPECT_NE(button(kOpen), nullptr);
  EXPECT_EQ(windows::WMenuItemDelete(kRecent), 0);
  EXPECT_EQ(item(kRecent), nullptr);
  // Its number went with the pop-up that held it, although nobody deleted it directly.
  EXPECT_EQ(item(kRecent1), nullptr);
  EXPECT_EQ(windows::WMenuItemDelete(kHelp), 0);
  EXPECT_EQ(item(kAbout), nullptr);
  // A second deletion finds nothing: the button that still has this command does not count as a
  // menu item.
  EXPECT_EQ(windows::WMenuItemDelete(kOpen), 1001);
  // The cast is needed because the lookup below takes a list it could change; here it is only
  // read.
  std::vector<windows::MenuItem>& bar =
      const_cast<std::vector<windows::MenuItem>&>(windows::window_menu(0));
  // The Help pop-up is gone from the bar, so File and Define remain.
  EXPECT_EQ(bar.size(), 2u);
  // The result is the place within the pop-up that holds the item. With Open and Recent deleted,
  // File reads New, separator, separator, Exit, which puts Exit at index 3. The separators are not
  // merged.
  EXPECT_EQ(windows::MenuItemFind(bar, kExit), 3);
}

TEST_F(Menus, MenuSelectChecksTheWindowAndSetsTheFloatingFlag) {
  open_with(kMainMenu);
  // A window that is not open is refused, and the selection stays on window 0 as checked below.
  EXPECT_EQ(windows::WMenuSelect(5), 1003);
  EXPECT_EQ(last_error(), 1003);
  EXPECT_EQ(windows::WMenuSelect(-2), 1003);
  EXPECT_EQ(windows::menu_window(), 0);
  // No window given keeps the selected one; the call just turns the floating flag on.
  EXPECT_EQ(windows::WMenuSelect(std::nullopt, 1), 0);
  EXPECT_TRUE(windows::menu_floating_flag());
  // No floating menu is shown: the window's items are out of reach.
  EXPECT_EQ(windows::WMenuSetState(kNew, 1, 0), 1001);
  EXPECT_EQ(windows::WMenuSetString(kNew, "x"), 1001);
  // Tooltip texts do not follow the flag: they belong to the toolbar of the window, which is still
  // within reach.
  EXPECT_EQ(windows::ToolbarButtonText(kNew, 0, "x"), 0);
  // -1 is accepted as a window here while -2 is refused above. The 0 clears the flag.
  EXPECT_EQ(windows::WMenuSelect(-1, 0), 0);
  EXPECT_FALSE(windows::menu_floating_flag());
  // A flag of -1 leaves the setting as it is, so the next call still reaches the window's own
  // item.
  EXPECT_EQ(windows::WMenuSelect(0, -1), 0);
  EXPECT_EQ(windows::WMenuSetState(kNew, 1, 0), 0);
  EXPECT_FALSE(item(kNew)->enabled);
}

// ---- floating menus -----------------------------------------------------------------------

TEST_F(Menus, FloatingAtTheFarCornerOpensAtTheClientsBottomRightPixel) {
  use_screens({screen(0, 0, 1920, 1080)});
  open_with(kMainMenu);
  // The reply is queued before the call, because WMenuFloating does not return until its menu has
  // closed.
  shown::dismiss_floating_menu();
  EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 9999, 9999), 0);
  ASSERT_EQ(shown::floating_menus_shown(), 1);
  const platform::Point size = client_size();
  // Window units run from 0 to 9999 over the client, and 9999 must land on its last pixel, (799,
  // 399), not one beyond it.
  const platform::Point corner = platform::client_to_screen(client(), {size.x - 1, size.y - 1});
  EXPECT_EQ(shown::last_floating_menu().position.x, corner.x);
  EXPECT_EQ(shown::last_floating_menu().position.y, corner.y);
  // Window units of the client: the middle, and screen pixels with flag 1.
  shown::dismiss_floating_menu();
  EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 5000, 0), 0);
  // Whole-number division: 799 * 5000 / 9999 gives pixel 399.
  const platform::Point middle =
      platform::client_to_screen(client(), {(size.x - 1) * 5000 / 9999, 0});
  EXPECT_EQ(shown::last_floating_menu().position.x, middle.x);
  EXPECT_EQ(shown::last_floating_menu().position.y, middle.y);
  shown::dismiss_floating_menu();
  // The last argument 1 says that the position is in screen pixels, so it comes out unchanged.
  EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 123, 45, 1), 0);
  EXPECT_EQ(shown::last_floating_menu().position.x, 123);
  EXPECT_EQ(shown::last_floating_menu().position.y, 45);
  expect_nothing_more();
}

TEST_F(Menus, APositionOffTheClientIsClampedOntoTheScreen) {
  use_screens({screen(0, 0, 1280, 1024)});
  open_with(kMainMenu);
  struct Case {
    int x, y, flags, at_x, at_y;
  };
  // Each coordinate is clamped by itself, in window units (flag 0) as in screen pixels (flag 1).
  // On a screen of 1280 by 1024 the limits are 0 to 1279 and 0 to 1023, so (5000, -5) becomes
  // (1279, 0).
  const Case cases[] = {
      {-20000, 30000, 0, 0, 1023},
      {99999, -99999, 0, 1279, 0},
      {5000, -5, 1, 1279, 0},
      {-1, 2000, 1, 0, 1023},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    shown::dismiss_floating_menu();
    EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, c.x, c.y, c.flags), 0);
    EXPECT_EQ(shown::last_floating_menu().position.x, c.at_x);
    EXPECT_EQ(shown::last_floating_menu().position.y, c.at_y);
  }
}

TEST_F(Menus, AFloatingItemShowsTheWindowItemsTextBeforeTheTabAndItsState) {
  open_with(kMainMenu);
  EXPECT_EQ(windows::WMenuSetState(kProject, 1, 0), 0);
  shown::dismiss_floating_menu();
  EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 10, 10), 0);
  const std::vector<ShownMenuItem> items = shown::last_floating_menu().items;
  // Open, project, separator, More, its two items and Zoom: the items of a pop-up are listed right
  // after it.
  ASSERT_EQ(items.size(), 7u);
  // The window's text "&Open...\tCtrl+O" replaces the floating menu's "open it" and is cut at the
  // tab.
  EXPECT_EQ(items[0].text, "&Open...");
  EXPECT_EQ(items[0].command, kOpen);
  EXPECT_EQ(items[1].text, "&Project properties...");
  // The greying was done on the window's menu before the floating one was shown, and carries over
  // by command number.
  EXPECT_FALSE(items[1].enabled);
  EXPECT_TRUE(items[2].separator);
  EXPECT_TRUE(items[3].popup);
  EXPECT_EQ(items[4].text, "&Metric");
  EXPECT_EQ(items[4].depth, 1);
  EXPECT_TRUE(items[4].checked);
  // Zoom has no twin in the window's menu: its own text.
  EXPECT_EQ(items[6].text, "Zoom");
}

TEST_F(Menus, TheChosenFloatingCommandArrivesAsKindTwoAtTheNextWait) {
  open_with(kMainMenu);
  // Three kinds of command: one at the top level, one inside a pop-up and one that the window's
  // menu does not have.
  for (const int command : {kOpen, kImperial, kZoom}) {
    SCOPED_TRACE(command);
    shown::answer_floating_menu(command);
    EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 100, 100), 0);
    const auto t = wait();
    EXPECT_EQ(t.kind, kind::command);
    EXPECT_EQ(t.event.value1, command);
    EXPECT_EQ(t.event.value2, -1);
    EXPECT_EQ(t.event.window, 0);
    expect_nothing_more();
  }
  // Dismissed, or a greyed item clicked: no command.
  shown::dismiss_floating_menu();
  EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 100, 100), 0);
  EXPECT_EQ(windows::WMenuSetState(kProject, 1, 0), 0);
  // The answer names an item greyed just before, which must count as no choice.
  shown::answer_floating_menu(kProject);
  EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 100, 100), 0);
  expect_nothing_more();
  // Each menu shown here closed through its queued answer, and none had to be closed for want of
  // one.
  EXPECT_EQ(shown::unanswered_floating_menus(), 0);
}

TEST_F(Menus, TheFloatingCommandIsNotLostToAnEventPostedMeanwhile) {
  open_with(kMainMenu);
  shown::answer_floating_menu(kZoom);
  EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 100, 100), 0);
  // A key the user typed after the menu closed comes after the command.
  platform::testing::key_click(client(), {65, {}, false});
  const auto first = wait();
  EXPECT_EQ(first.kind, kind::command);
  EXPECT_EQ(first.event.value1, kZoom);
  const auto second = wait();
  EXPECT_EQ(second.kind, kind::key);
  EXPECT_EQ(second.event.value1, 'a');
}

// The chosen command waits behind the input the window system gave in the same round as the
// event that opened the menu. A box coming up (its freeze) and the end of an input hold drop
// that input; the chosen command stays and arrives at the next wait.
TEST_F(Menus, TheFloatingCommandOutlivesADropOfTheInputHeldBack) {
  open_with(kMainMenu);
  for (const bool by_box : {true, false}) {
    SCOPED_TRACE(by_box ? "a box's freeze" : "the end of a hold");
    // Puts a key where messages of the opening event's round would wait, ahead of the menu's
    // command. The drop below must take this and nothing else.
    windows::detail::message_backlog_push(key_message(65, 'a'));
    shown::answer_floating_menu(kZoom);
    EXPECT_EQ(windows::WMenuFloating(kFloatingMenu, 100, 100), 0);
    if (by_box) {
      int status = 0;
      // The first call freezes the windows as a box does when it comes up, the second lets them go
      // again.
      windows::ModalFreeze(1, -1, status);
      windows::ModalFreeze(0, -1, status);
    } else {
      // The hold ends at the closing brace, and its end is what drops the held input.
      windows::UserInputHold hold;
    }
    const auto t = peek();
    EXPECT_EQ(t.kind, kind::command);
    EXPECT_EQ(t.event.value1, kZoom);
    // The 'a' pushed at the start would show up here if the drop had missed it.
    expect_nothing_more();
  }
}

TEST_F(Menus, AMissingFloatingMenuGives1002) {
  open_with(kMainMenu);
  // No answer is queued: a missing menu has to be noticed before anything is shown.
  EXPECT_EQ(windows::WMenuFloating(39999, 10, 10), 1002);
  EXPECT_EQ(last_error(), 1002);
  EXPECT_EQ(shown::floating_menus_shown(), 0);
}

// Counts the watchdog's calls. It lives outside the test because the callback is a plain function
// that cannot capture anything.
int g_fires = 0;
void count_fire(const char*) { ++g_fires; }

TEST_F(Menus, AnUnansweredFloatingMenuIsClosedByTheWatchdog) {
  open_with(kMainMenu);
  g_fires = 0;
  // Nothing answers this menu, so the watchdog is the one thing that ends the call below. It is
  // armed with a short time and a callback that counts, in place of its usual reaction.
  platform::testing::arm_watchdog(150, count_fire);
  const int status = windows::WMenuFloating(kFloatingMenu, 10, 10);
  // Armed again with a long time straight after the call, so the short one cannot strike during
  // the checks.
  platform::testing::arm_watchdog(10000);
  // A menu closed without a choice is no error; the counter below tells it from one that was
  // answered.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_fires, 1);
  EXPECT_EQ(shown::unanswered_floating_menus(), 1);
  expect_nothing_more();
}

// ---- toolbars -----------------------------------------------------------------------------

TEST_F(Menus, ATwoZeroToolbarHasNoButtons) {
  open_with(kMainMenu);
  EXPECT_EQ(windows::WMenuToolbar(kEmptyToolbar), 0);
  EXPECT_TRUE(buttons().empty());
  // An empty bar is still a bar: it takes its full height of 27 pixels and the client keeps its
  // own.
  EXPECT_EQ(shown::toolbar_rect(frame(), 0).height, 15 + 12);
  EXPECT_EQ(client_size().y, 400);
}

TEST_F(Menus, AnIdListGivesThatOrderWithEachButtonsOwnImage) {
  open_with(kMainMenu);
  const windows::ToolbarResource& resource = *windows::ToolbarResourceFind(kMainToolbar);
  // The list given with the call replaces the resource's order, may leave out ids (kAnalysis is
  // missing) and uses 0 for a separator.
  const std::vector<int> order = {kZoom, 0, kNew, kProject, kToolbarOnly, kOpen};
  // The image of an id is its place among the resource's non-separator ids.
  const std::vector<int> image_of = {5, -1, 0, 3, 4, 1};
  EXPECT_EQ(
      windows::WMenuToolbar(kMainToolbar, 0, windows::kToolbarLeft, std::span<const int>(order)),
      0);
  // The left bar is index 1.
  const std::vector<ShownToolbarButton> list = buttons(1);
  ASSERT_EQ(list.size(), order.size());
  int last_y = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].separator, order[i] == 0);
    // A separator has no image and no command to compare.
    if (order[i] == 0) continue;
    EXPECT_EQ(list[i].command, order[i]);
    const windows::ResourceImage expected = windows::toolbar_image(resource, image_of[i]);
    ASSERT_EQ(list[i].image_width, expected.width);
    ASSERT_EQ(list[i].image_height, expected.height);
    for (std::size_t p = 0; p < expected.argb.size(); ++p) {
      const std::uint32_t want = expected.argb[p];
      const std::uint32_t got = list[i].argb[p];
      // Alpha must match at each pixel, while the colour is compared below for opaque pixels
      // alone: where a pixel is clear or half clear, its stored colour may change on the way to
      // the screen.
      ASSERT_EQ(got >> 24, want >> 24) << "pixel " << p;
      if ((want >> 24) == 0xff) {
        ASSERT_EQ(got, want) << "pixel " << p;
      }
    }
    // A side bar holds one button a row.
    EXPECT_GT(list[i].rect.y, last_y);
    last_y = list[i].rect.y;
  }
  // A side bar is 9 pixels wider than its images, here 25, and the frame widens by it so that the
  // client stays at 800.
  EXPECT_EQ(shown::toolbar_rect(frame(), 1).width, 16 + 9);
  EXPECT_EQ(client_size().x, 800);
  EXPECT_EQ(client_size().y, 400);
}

TEST_F(Menus, IdsMissingFromTheResourceGive1001AndTheBarIsStillBuilt) {
  open_with(kMainMenu);
  // 45555 is not in the resource: it is left out and reported, and the ids on either side of it
  // still become buttons.
  const std::vector<int> order = {kNew, 45555, kOpen};
  EXPECT_EQ(
      windows::WMenuToolbar(kMainToolbar, std::nullopt, std::nullopt, std::span<const int>(order)),
      1001);
  EXPECT_EQ(last_error(), 1001);
  std::vector<int> ids;
  for (const ShownToolbarButton& b : buttons()) ids.push_back(b.command);
  EXPECT_EQ(ids, (std::vector<int>{kNew, kOpen}));
}

TEST_F(Menus, ToolbarsComeAndGoWhileTheClientKeepsItsSize) {
  open_with(kMainMenu);
  // The inner size without toolbars, against which the growth and the way back are measured.
  const platform::Point inner = platform::frame_inner_size(frame());
  for (const int position : {1, 2, 3, 4}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(windows::WMenuToolbar(kMainToolbar, 0, position), 0);
    EXPECT_EQ(client_size().x, 800);
    EXPECT_EQ(client_size().y, 400);
  }
  const platform::Point grown = platform::frame_inner_size(frame());
  // Two of the four positions are at the sides and two above and below, so the frame gains 2 * 25
  // = 50 pixels in width and 2 * 27 = 54 in height.
  EXPECT_EQ(grown.x, inner.x + 2 * (16 + 9));
  EXPECT_EQ(grown.y, inner.y + 2 * (15 + 12));
  // Replacing a bar keeps one bar at the position; toolbar 0 removes it.
  EXPECT_EQ(windows::WMenuToolbar(kEmptyToolbar, 0, 1), 0);
  EXPECT_TRUE(buttons(0).empty());
  for (const int position : {1, 2, 3, 4}) EXPECT_EQ(windows::WMenuToolbar(0, 0, position), 0);
  EXPECT_EQ(platform::frame_inner_size(frame()).x, inner.x);
  EXPECT_EQ(platform::frame_inner_size(frame()).y, inner.y);
  EXPECT_EQ(client_size().x, 800);
  EXPECT_EQ(client_size().y, 400);
  // The client never changed its size, so the toolbars must not have caused a resize event.
  expect_nothing_more();
}

TEST_F(Menus, ToolbarBadInput) {
  open_with(kMainMenu);
  EXPECT_EQ(windows::WMenuToolbar(kMainToolbar, 51), 1003);
  EXPECT_EQ(windows::WMenuToolbar(kMainToolbar, 3), 1003);
  // Unlike WMenuSelect, this call does not accept -1 as a window.
  EXPECT_EQ(windows::WMenuToolbar(kMainToolbar, -1), 1003);
  EXPECT_EQ(windows::WMenuToolbar(39999), 1002);
  EXPECT_EQ(last_error(), 1002);
  // None of the refused calls may leave a bar behind.
  EXPECT_TRUE(buttons().empty());
  // A position outside 1-4 is the top.
  EXPECT_EQ(windows::WMenuToolbar(kMainToolbar, 0, 9), 0);
  EXPECT_EQ(buttons(0).size(), 8u);
}

TEST_F(Menus, NewButtonsTakeTheirStateFromTheMenu) {
  open_with(kMainMenu);
  // Both states are set while there is no toolbar, so the new buttons can only have them from the
  // menu.
  EXPECT_EQ(windows::WMenuSetState(kOpen, 1, 0), 0);
  EXPECT_EQ(windows::WMenuSetState(kAnalysis, 2, 1), 0);
  EXPECT_EQ(windows::WMenuToolbar(kMainToolbar), 0);
  EXPECT_FALSE(button(kOpen)->enabled);
  EXPECT_TRUE(button(kAnalysis)->checked);
  // With no menu item to copy from, a button starts enabled and unchecked.
  EXPECT_TRUE(button(kZoom)->enabled);
  EXPECT_FALSE(button(kZoom)->checked);
}

// ---- help texts in the status bar ---------------------------------------------------------

TEST_F(Menus, HoveringAnItemShowsItsHelpTextAndAnItemWithoutTextClearsIt) {
  open_with(kMainMenu);
  windows::WindowOutStatusBar(1, "Ready");
  ASSERT_TRUE(shown::hover_menu_item(frame(), kAnalysis));
  // While a help text shows, the bar is in its simple mode, one text across the whole bar. The
  // parts keep their own texts underneath.
  EXPECT_TRUE(platform::status_bar_is_simple(bar()));
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "Define Analysis Option");
  ASSERT_TRUE(shown::hover_menu_item(frame(), kMetric));
  EXPECT_TRUE(platform::status_bar_is_simple(bar()));
  // An item without a text gives an empty line, not the help of the item hovered before it.
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "");
  ASSERT_TRUE(shown::hover_menu_item(frame(), kProject));
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "Define project properties");
  // Closing the menu ends the simple mode, and "Ready" in part 1 is seen again without being
  // written a second time.
  shown::close_menus(frame());
  settle();
  EXPECT_FALSE(platform::status_bar_is_simple(bar()));
  EXPECT_EQ(platform::status_bar_text(bar(), 1), "Ready");
  expect_nothing_more();
}

TEST_F(Menus, AMenuWithoutHelpTextsLeavesTheStatusBarAlone) {
  open_with(kPlainMenu);
  windows::WindowOutStatusBar(1, "Ready");
  ASSERT_TRUE(shown::hover_menu_item(frame(), kNew));
  // This menu has no help texts at all, so the bar is not even switched to its simple mode and
  // "Ready" stays in view.
  EXPECT_FALSE(platform::status_bar_is_simple(bar()));
  shown::close_menus(frame());
  settle();
  EXPECT_EQ(platform::status_bar_text(bar(), 1), "Ready");
}

TEST(MenuHelpText, OwnerFirstThenFloatingFirstRecordWins) {
  // Three rules in one list: command 1 appears twice and its first text counts, the record with
  // command 0 ends the list, and so command 3 behind it is not found.
  const std::vector<windows::MenuHelpText> owner = {
      {1, "one"}, {2, "two"}, {1, "one again"}, {0, ""}, {3, "after end"}};
  const std::vector<windows::MenuHelpText> floating = {{2, "floating two"}, {4, "four"}};
  struct Case {
    int command;
    bool floating_first;
    const char* text;
  };
  // The second list is asked when the first has no text: command 4 is found there, command 5 in
  // neither. With the flag on, the floating list is asked first, which changes the answer for
  // command 2.
  const Case cases[] = {
      {1, false, "one"},  {2, false, "two"}, {2, true, "floating two"},
      {4, false, "four"}, {3, false, ""},    {5, false, ""},
      {0, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windows::menu_help_text(c.command, owner, floating, c.floating_first), c.text)
        << c.command;
  }
}

// ---- commands -----------------------------------------------------------------------------

TEST_F(Menus, MenuItemsToolbarButtonsAndShortcutsGiveCommands) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  shown::click_menu_item(frame(), kImperial);
  auto t = wait();
  EXPECT_EQ(t.kind, kind::command);
  EXPECT_EQ(t.event.value1, kImperial);
  // A command event carries -1 in value2 and the main window's number.
  EXPECT_EQ(t.event.value2, -1);
  EXPECT_EQ(t.event.window, 0);
  settle();
  // Clicking the item passes over it, which may show a help text; the status bar must be back to
  // its parts afterwards.
  EXPECT_FALSE(platform::status_bar_is_simple(bar()));

  shown::toolbar_click(frame(), 0, kToolbarOnly);
  t = wait();
  EXPECT_EQ(t.kind, kind::command);
  EXPECT_EQ(t.event.value1, kToolbarOnly);

  // The frame is made active and given time to settle before the shortcut is sent, since keys
  // belong to the active window.
  platform::activate_frame(frame());
  settle();
  platform::testing::key_click(client(), {'N', {true, false, false}, false});
  t = wait();
  EXPECT_EQ(t.kind, kind::command);
  EXPECT_EQ(t.event.value1, kNew);
  // The shortcut was used up by the command: no key event may follow it.
  expect_nothing_more();
}

TEST_F(Menus, ACheckedCommandStaysCheckedWhenClicked) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  EXPECT_EQ(windows::WMenuSetState(kZoom, 2, 1), 0);
  shown::toolbar_click(frame(), 0, kZoom);
  EXPECT_EQ(wait().event.value1, kZoom);
  // A click only reports the command. The check mark is the program's to change with
  // WMenuSetState, so it must not flip by itself, neither on a button nor on a menu item.
  EXPECT_TRUE(button(kZoom)->checked);
  shown::click_menu_item(frame(), kMetric);
  EXPECT_EQ(wait().event.value1, kMetric);
  EXPECT_TRUE(item(kMetric)->checked);
}

TEST_F(Menus, GreyedCommandsGiveNothing) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  EXPECT_EQ(windows::WMenuSetState(kNew, 1, 0), 0);
  shown::toolbar_click(frame(), 0, kNew);
  // The key of a greyed command is taken all the same: no command and no typing.
  platform::activate_frame(frame());
  platform::testing::key_click(client(), {'N', {true, false, false}, false});
  shown::click_menu_item(frame(), kNew);
  expect_nothing_more();
  // Closes whatever menu the click on the greyed item left open.
  shown::close_menus(frame());
}

// A command the window system gave in the same round as a key (the program was busy) waits
// behind the key; should the key's own command grey it meanwhile, its menu item, button or
// shortcut gives nothing, as it would once greyed.
TEST_F(Menus, AHeldCommandGreyedByTheEventBeforeItGivesNothing) {
  // One way of giving a command. The function is a plain pointer, so the lambdas below take the
  // handles as arguments instead of capturing them.
  struct Way {
    const char* what;
    int command;
    void (*give)(platform::Handle frame, platform::Handle client);
  };
  const Way ways[] = {
      {"a menu item", kImperial, [](platform::Handle f, platform::Handle) { shown::click_menu_item(f, kImperial); }},
      {"a toolbar button", kToolbarOnly,
       [](platform::Handle f, platform::Handle) { shown::toolbar_click(f, 0, kToolbarOnly); }},
      {"a shortcut", kNew,
       [](platform::Handle, platform::Handle c) { platform::testing::key_click(c, {'N', {true, false, false}, false}); }},
  };
  for (const Way& way : ways) {
    // The run that leaves the command enabled is the control: it proves that the command does
    // arrive, so the zero of the greyed run means something.
    for (const bool greyed : {false, true}) {
      SCOPED_TRACE(std::string(way.what) + (greyed ? ", greyed" : ", left enabled"));
      open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
      platform::activate_frame(frame());
      settle();
      // Key first, then the command, with no getter in between: the first peek takes the key and
      // the command is held back behind it.
      platform::testing::key_click(client(), {'K', {}, false});
      way.give(frame(), client());
      const auto first = peek();
      EXPECT_EQ(first.kind, kind::key);
      EXPECT_EQ(first.event.value1, 'k');
      if (greyed) {
        EXPECT_EQ(windows::WMenuSetState(way.command, 1, 0), 0);
      }
      int commands = 0;
      // Several peeks, since the command need not come at the first one, and a second delivery
      // would be counted too.
      for (int i = 0; i < 5; ++i) {
        const auto t = peek();
        if (t.kind == kind::command && t.event.value1 == way.command) ++commands;
      }
      EXPECT_EQ(commands, greyed ? 0 : 1);
      shown::close_menus(frame());
      toolkit::WindowShutdown();
      // Each run begins with a new window and an empty queue, so a command kept from one run
      // cannot be counted in the next.
      windows::event_queue_reset();
    }
  }
}

TEST_F(Menus, ARightClickOnAToolbarButtonPostsItsContextMenu) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  windows::EventEnable(kind::context_menu, 1);
  shown::toolbar_right_click(frame(), 0, kProject);
  const auto t = wait();
  EXPECT_EQ(t.kind, kind::context_menu);
  // 101 in value3 stands for a toolbar button. value1 then holds the button's command and value4
  // the number of the toolbar resource.
  EXPECT_EQ(t.event.value3, 101);
  EXPECT_EQ(t.event.value1, kProject);
  EXPECT_EQ(t.event.value4, kMainToolbar);
  EXPECT_EQ(t.event.window, 0);
  // The screen point of the click.
  const platform::Rect r = shown::toolbar_rect(frame(), 0);
  // Just a lower bound: the point is in screen coordinates and cannot lie left of the bar's own
  // edge.
  EXPECT_GE(t.event.x, platform::client_screen_rect(client()).x + r.x);
  expect_nothing_more();
}

// ---- tooltips -----------------------------------------------------------------------------

TEST_F(Menus, TooltipsComeFromTheStringTableUnlessTheWindowSetOne) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  // Starts at -1 so that the 0 below shows the time was really written.
  int ms = -1;
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kNew, &ms), "New project");
  EXPECT_EQ(ms, 0);
  // At most 79 characters; none without a string.
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kZoom), std::string(79, 'z'));
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kProject), "");

  // The window's own text and time take the place of the string table's, trailing blanks removed.
  // A later call for the same button replaces both.
  EXPECT_EQ(windows::ToolbarButtonText(kNew, 2500, "A fresh project   "), 0);
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kNew, &ms), "A fresh project");
  EXPECT_EQ(ms, 2500);
  EXPECT_EQ(windows::ToolbarButtonText(kNew, 100, "Newer"), 0);
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kNew, &ms), "Newer");
  EXPECT_EQ(ms, 100);
  EXPECT_EQ(windows::ToolbarButtonText(kProject, 0, "Properties"), 0);
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kProject), "Properties");
  // An empty text gives the string table's back.
  EXPECT_EQ(windows::ToolbarButtonText(kNew, 0, ""), 0);
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kNew), "New project");
  // kMetric is a menu item but no button, so there is nothing to attach the text to.
  EXPECT_EQ(windows::ToolbarButtonText(kMetric, 0, "x"), 1001);
  // A new toolbar keeps the window's texts; removing every bar drops them.
  EXPECT_EQ(windows::WMenuToolbar(kMainToolbar, 0, windows::kToolbarBottom), 0);
  // Index 3 is the bottom bar, created after the text was set: the texts are kept per window, not
  // per bar.
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 3, kProject), "Properties");
  // Both bars have to go before the texts do. The last check uses kProject, which has no string of
  // its own, so an empty tooltip shows that "Properties" is forgotten.
  EXPECT_EQ(windows::WMenuToolbar(0, 0, windows::kToolbarTop), 0);
  EXPECT_EQ(windows::WMenuToolbar(0, 0, windows::kToolbarBottom), 0);
  EXPECT_EQ(windows::WMenuToolbar(kMainToolbar), 0);
  EXPECT_EQ(shown::toolbar_tooltip(frame(), 0, kProject), "");
}

TEST_F(Menus, ClosingTheWindowForgetsItsMenusAndToolbars) {
  open_with(kMainMenu, {kMainToolbar, 0, 0, 0});
  // Turned on so that the check after the shutdown can see it cleared.
  EXPECT_EQ(windows::WMenuSelect(std::nullopt, 1), 0);
  toolkit::WindowShutdown();
  EXPECT_TRUE(windows::window_menu(0).empty());
  EXPECT_FALSE(windows::menu_floating_flag());
  EXPECT_FALSE(windows::WindowHasMenuOrToolbar(0));
}

// ---- menu replacement, floating menus in two steps, inserted items, attached help texts ----

// The commands of the File menu as shown, in order (0 for separators).
std::vector<int> file_menu_commands() {
  // Walks the flat list of items: each entry of depth 0 switches the collecting on or off, entries
  // of depth 1 under File are taken, and deeper ones, such as the recent files, are passed over.
  // Being outside the fixture, it takes the frame from window slot 0.
  std::vector<int> out;
  bool in_file = false;
  for (const ShownMenuItem& i : shown::menu_bar_items(windows::window_slot(0).frame)) {
    if (i.depth == 0) in_file = i.command == kFile;
    else if (in_file && i.depth == 1) out.push_back(i.separator ? 0 : i.command);
  }
  return out;
}

TEST_F(Menus, AttachedHelpTextsShowInPlaceOfTheMenusAndAreCountedUntilTheirItemsGo) {
  open_with(kMainMenu);
  EXPECT_EQ(windows::WMenuItemHelpSet(kMetric, "Metric units   "), 0);
  EXPECT_EQ(windows::WMenuItemHelpSet(kAnalysis, "Attached analysis text"), 0);
  // Counts attached texts only; those that come with the menu resource are not included.
  EXPECT_EQ(windows::menu_help_text_count(0), 2);
  ASSERT_TRUE(shown::hover_menu_item(frame(), kMetric));
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "Metric units");
  ASSERT_TRUE(shown::hover_menu_item(frame(), kAnalysis));
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "Attached analysis text");
  // A new text replaces the old without counting twice; an empty one gives the menu's back.
  EXPECT_EQ(windows::WMenuItemHelpSet(kAnalysis, "Again"), 0);
  EXPECT_EQ(windows::menu_help_text_count(0), 2);
  // Blanks alone are trimmed to nothing and so remove the attached text, which uncovers the one
  // from the resource.
  EXPECT_EQ(windows::WMenuItemHelpSet(kAnalysis, "   "), 0);
  EXPECT_EQ(windows::menu_help_text_count(0), 1);
  ASSERT_TRUE(shown::hover_menu_item(frame(), kAnalysis));
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "Define Analysis Option");
  shown::close_menus(frame());
  EXPECT_EQ(windows::WMenuItemHelpSet(12345, "nowhere"), 1001);
  EXPECT_EQ(last_error(), 1001);
  // Deleting a pop-up takes the texts of the items under it.
  EXPECT_EQ(windows::WMenuItemHelpSet(kUnits, "Units"), 0);
  EXPECT_EQ(windows::WMenuItemHelpSet(kAbout, "About"), 0);
  // kMetric, kUnits and kAbout. Deleting Units takes its own text and that of Metric inside it,
  // which leaves one.
  EXPECT_EQ(windows::menu_help_text_count(0), 3);
  EXPECT_EQ(windows::WMenuItemDelete(kUnits), 0);
  EXPECT_EQ(windows::menu_help_text_count(0), 1);
  EXPECT_EQ(windows::WMenuItemDelete(kAbout), 0);
  EXPECT_EQ(windows::menu_help_text_count(0), 0);
}

TEST_F(Menus, AMenuWithOnlyAttachedTextsShowsThemToo) {
  open_with(kPlainMenu);
  windows::WindowOutStatusBar(1, "Ready");
  // This menu's resource has no help texts; a single attached one is enough to make the status bar
  // follow the hovering.
  EXPECT_EQ(windows::WMenuItemHelpSet(kNew, "Starts afresh"), 0);
  ASSERT_TRUE(shown::hover_menu_item(frame(), kNew));
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "Starts afresh");
  shown::close_menus(frame());
  settle();
  EXPECT_EQ(platform::status_bar_text(bar(), 1), "Ready");
}

TEST_F(Menus, InsertingPlacesTheItemByOffsetFromTheReference) {
  constexpr int kNewItem = 40990;
  struct Case {
    int reference, offset, command;
    std::vector<int> file;  // the File menu afterwards
  };
  // The offset counts from the reference: 0 puts the new item before it, 1 right after it. Offsets
  // that lead out of the pop-up stop at its ends, so 100 appends and -100 puts it first. Command 0
  // inserts a separator, seen as the second 0 before kExit.
  const Case cases[] = {
      {kOpen, 0, kNewItem, {kNew, kNewItem, kOpen, 0, kRecent, 0, kExit}},
      {kOpen, 1, kNewItem, {kNew, kOpen, kNewItem, 0, kRecent, 0, kExit}},
      {kOpen, 100, kNewItem, {kNew, kOpen, 0, kRecent, 0, kExit, kNewItem}},
      {kOpen, -100, kNewItem, {kNewItem, kNew, kOpen, 0, kRecent, 0, kExit}},
      {kExit, 0, 0, {kNew, kOpen, 0, kRecent, 0, 0, kExit}},
  };
  open_with(kMainMenu);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reference << " + " << c.offset);
    // A fresh copy of the menu for each case.
    ASSERT_EQ(windows::WMenuReplace(kMainMenu), 0);
    EXPECT_EQ(windows::WMenuItemInsert(c.reference, c.offset, c.command, "Inserted  "), 0);
    EXPECT_EQ(file_menu_commands(), c.file);
  }
  ASSERT_NE(item(kExit), nullptr);
  // The last row inserted a separator into a fresh menu, so kNewItem exists nowhere until this
  // call puts it behind About.
  EXPECT_EQ(windows::WMenuItemInsert(kAbout, 1, kNewItem, "Inserted  "), 0);
  ASSERT_NE(item(kNewItem), nullptr);
  EXPECT_EQ(item(kNewItem)->text, "Inserted");
  const std::vector<int> before = file_menu_commands();
  EXPECT_EQ(windows::WMenuItemInsert(12345, 0, kNewItem, "x"), 1001);
  EXPECT_EQ(last_error(), 1001);
  // An unknown reference must leave the menu as it was.
  EXPECT_EQ(file_menu_commands(), before);
}

TEST_F(Menus, ReplacingTheMenuShowsTheNewOneAndDropsTheOldTexts) {
  open_with(kMainMenu);
  windows::WindowOutStatusBar(1, "Ready");
  EXPECT_EQ(windows::WMenuItemHelpSet(kMetric, "Metric units"), 0);
  EXPECT_EQ(windows::WMenuReplace(kPlainMenu), 0);
  // Attached texts belong to the items of the old menu and go with them.
  EXPECT_EQ(windows::menu_help_text_count(0), 0);
  EXPECT_EQ(item(kAnalysis), nullptr);
  EXPECT_NE(item(kExit), nullptr);
  // The item operations act on the new menu.
  EXPECT_EQ(windows::WMenuSetString(kExit, "Quit"), 0);
  EXPECT_EQ(item(kExit)->text, "Quit");
  // A missing menu leaves the one shown.
  EXPECT_EQ(windows::WMenuReplace(39999), 1002);
  EXPECT_EQ(last_error(), 1002);
  EXPECT_NE(item(kExit), nullptr);
  // 0 removes the menu; the main menu comes back with its help texts and keys.
  EXPECT_EQ(windows::WMenuReplace(0), 0);
  EXPECT_TRUE(shown::menu_bar_items(frame()).empty());
  // Without a menu there is no item to rename, although kExit was there a moment ago.
  EXPECT_EQ(windows::WMenuSetString(kExit, "Quit"), 1001);
  EXPECT_EQ(windows::WMenuReplace(kMainMenu), 0);
  ASSERT_TRUE(shown::hover_menu_item(frame(), kProject));
  EXPECT_EQ(platform::status_bar_simple_text(bar()), "Define project properties");
  shown::close_menus(frame());
  settle();
  platform::activate_frame(frame());
  settle();
  // The shortcuts are part of the menu resource, so they have to work again once the main menu is
  // back.
  platform::testing::key_click(client(), {'N', {true, false, false}, false});
  const auto t = wait();
  EXPECT_EQ(t.kind, kind::command);
  EXPECT_EQ(t.event.value1, kNew);
}

// Refused where the menu is not the window's to change: a window inside another that is no
// pane, and an editor whose menu is its own.
TEST_F(Menus, MenuReplacementIsRefusedWhereTheWindowShowsNoMenuOfItsOwn) {
  open_with(kMainMenu);
  int inside = -1;
  windows::WindowOpenChildArgs args;
  // The child flag makes this a window inside the main one; the second window below is opened
  // without it.
  args.flags = windows::window_flag::child | windows::window_flag::defaults;
  windows::WindowOpenChild(inside, args);
  ASSERT_GT(inside, 0);
  int editor = -1;
  args.flags = windows::window_flag::defaults;
  windows::WindowOpenChild(editor, args);
  ASSERT_GT(editor, 0);
  // The editor layer answers for its window: its own menu stays.
  static bool fixed = true;
  // The hooks are shared by the whole program, so a copy is kept and put back at the end.
  const windows::EditorHooks saved = windows::editor_hooks();
  // The hook answers with a status to refuse the menu, or with kEditorMenuAsPlain to have it
  // handled as for an ordinary window. "fixed" is static because a lambda without captures can
  // still read it.
  windows::editor_hooks().menu_replace = [](int, int) { return fixed ? 1003 : windows::kEditorMenuAsPlain; };
  int record = 0;
  // Dresses an ordinary window up as an editor, so that the hook is asked about it. The record
  // points to a local variable and must be taken out of the slot before the test returns.
  windows::window_slot(editor).kind = windows::window_kind::editor;
  windows::window_slot(editor).record = &record;
  for (const int window : {inside, editor}) {
    SCOPED_TRACE(window);
    EXPECT_EQ(windows::WMenuSelect(window), 0);
    EXPECT_EQ(windows::WMenuReplace(kPlainMenu), 1003);
    EXPECT_EQ(last_error(), 1003);
    // The refusal comes before anything is stored for the window.
    EXPECT_TRUE(windows::window_menu(window).empty());
  }
  // An editor whose menu is not fixed takes the new one.
  fixed = false;
  // Acts on the editor window, which the loop selected last.
  EXPECT_EQ(windows::WMenuReplace(kPlainMenu), 0);
  EXPECT_FALSE(windows::window_menu(editor).empty());
  // Hooks, kind and record are undone together: a window still marked as an editor would otherwise
  // be closed with a record that no longer exists.
  windows::editor_hooks() = saved;
  windows::window_slot(editor).kind = windows::window_kind::plain;
  windows::window_slot(editor).record = nullptr;
}

TEST_F(Menus, AFloatingMenuInTwoStepsIsChangedBetweenLoadingAndShowing) {
  use_screens({screen(0, 0, 1280, 1024)});
  open_with(kMainMenu);
  EXPECT_EQ(windows::WMenuFloatingLoad(kFloatingMenu), 0);
  // Loading turns the flag on, and with it the item functions below work on the loaded menu
  // instead of the window's.
  EXPECT_TRUE(windows::menu_floating_flag());
  EXPECT_EQ(windows::WMenuSetString(kOpen, "Open now"), 0);
  EXPECT_EQ(windows::WMenuItemInsert(kZoom, 1, 40991, "Fit"), 0);
  EXPECT_EQ(windows::WMenuItemHelpSet(kZoom, "Attached zoom text"), 0);
  // Window -1 stands for the loaded floating menu, whose texts are counted apart from those of
  // window 0.
  EXPECT_EQ(windows::menu_help_text_count(-1), 1);
  EXPECT_EQ(windows::menu_help_text_count(0), 0);
  // The window's own menu is not touched.
  EXPECT_EQ(item(kOpen)->text, "&Open...\tCtrl+O");

  // Has the help text read from this status bar while the floating menu is up; it is gone again by
  // the time the call returns.
  shown::watch_floating_menu_help(bar());
  shown::answer_floating_menu(kZoom);
  EXPECT_EQ(windows::WMenuFloatingShow(100, 120, 1), 0);
  const shown::ShownFloatingMenu menu = shown::last_floating_menu();
  EXPECT_EQ(menu.position.x, 100);
  EXPECT_EQ(menu.help, "Attached zoom text");
  std::vector<std::string> texts;
  for (const ShownMenuItem& i : menu.items)
    if (i.depth == 0 && !i.separator) texts.push_back(i.text);
  // "Open now" stays because it was set after loading, while the project item, left alone, shows
  // the window's text. The items inside "More" are filtered out by their depth.
  EXPECT_EQ(texts, (std::vector<std::string>{"Open now", "&Project properties...", "More", "Zoom", "Fit"}));
  const auto t = wait();
  EXPECT_EQ(t.kind, kind::command);
  EXPECT_EQ(t.event.value1, kZoom);
  // Shown once, it is gone: the operations are back on the window's menu.
  EXPECT_FALSE(windows::menu_floating_flag());
  EXPECT_EQ(windows::menu_help_text_count(-1), 0);
  // Showing used the menu up, so a second call has nothing loaded and gives 1002.
  EXPECT_EQ(windows::WMenuFloatingShow(100, 120, 1), 1002);
  EXPECT_EQ(windows::WMenuFloatingLoad(39999), 1002);
  // A load that fails must not leave the item functions pointing at a menu that is not there.
  EXPECT_FALSE(windows::menu_floating_flag());
}

TEST_F(Menus, AFloatingMenuLoadedInTwoStepsPutsItsHelpTextsFirst) {
  open_with(kMainMenu);
  shown::watch_floating_menu_help(bar());
  // In one step the window's text comes first, in two the floating menu's.
  shown::answer_floating_menu(kProject);
  // Both menus have a help text for kProject, so the text shown tells which was asked first.
  EXPECT_EQ(windows::WMenuFloating(kTwoStepMenu, 10, 10, 1), 0);
  EXPECT_EQ(shown::last_floating_menu().help, "Define project properties");
  EXPECT_EQ(windows::WMenuFloatingLoad(kTwoStepMenu), 0);
  shown::answer_floating_menu(kProject);
  EXPECT_EQ(windows::WMenuFloatingShow(10, 10, 1), 0);
  EXPECT_EQ(shown::last_floating_menu().help, "Project, from the floating menu");
}

TEST_F(Menus, LoadingAnotherFloatingMenuDropsTheFirstWithItsTexts) {
  open_with(kMainMenu);
  EXPECT_EQ(windows::WMenuFloatingLoad(kFloatingMenu), 0);
  EXPECT_EQ(windows::WMenuItemHelpSet(kZoom, "Zoom text"), 0);
  EXPECT_EQ(windows::WMenuFloatingLoad(kTwoStepMenu), 0);
  EXPECT_EQ(windows::menu_help_text_count(-1), 0);
  // kOpen was in the first floating menu and is still in the window's, but the second menu lacks
  // it. The 1001 shows that neither of the others is searched.
  EXPECT_EQ(windows::WMenuSetString(kOpen, "x"), 1001);
  shown::answer_floating_menu(kZoom);
  EXPECT_EQ(windows::WMenuFloatingShow(10, 10, 1), 0);
  std::vector<int> commands;
  for (const ShownMenuItem& i : shown::last_floating_menu().items) commands.push_back(i.command);
  // The second menu alone is shown, with nothing of the first added to it.
  EXPECT_EQ(commands, (std::vector<int>{kProject, kZoom}));
  EXPECT_EQ(wait().event.value1, kZoom);
}

}  // namespace
