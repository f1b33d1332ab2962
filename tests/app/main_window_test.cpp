// The main window: its size rule, panes, menus and toolbars as shown, the lock of the project
// input before a project, in mode 1 and in mode 2, and the ground-profile picture kept white
// until a project is shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "main_program.h"
#include "main_window.h"
#include "app_run_driver.h"
#include "main_window_driver.h"
#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "platform/dialog_widgets.h"
#include "settlement/summary_message.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_panes.h"
#include "platform/child_windows.h"
#include "platform/window_system.h"
#include "screen_boxes.h"
#include "windows/events.h"
#include "windows/menus.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "windows/startup.h"
#include "windows/toolbars.h"
#include "windows/window_table.h"

namespace {

using namespace main_window_test;

enum Place { kMenu, kMainBar, kPaneBar, kPanel };

struct LockCase {
  int id;
  Place place;
  int start, mode1, mode2;  // 1 enabled, 0 greyed
};

// Every id the lock sets, and a few it must leave alone (New, Open, the Display menu's Analysis
// Results, the recent files). The Define menu's input commands, its input summaries and the unit
// items are greyed before a project is shown and enabled in both modes.
constexpr LockCase kLockCases[] = {
    {40040, kMenu, 0, 1, 1},    {40045, kMenu, 0, 1, 1},    {40043, kMenu, 0, 1, 0},
    {40042, kMenu, 0, 1, 1},    {40044, kMenu, 0, 1, 1},    {40026, kMenu, 0, 1, 0},
    {40117, kMainBar, 0, 1, 1}, {40110, kMainBar, 0, 1, 1}, {40123, kMainBar, 0, 1, 1},
    {40142, kMainBar, 0, 1, 0}, {40113, kMainBar, 0, 1, 0}, {40130, kMainBar, 0, 1, 0},
    {40111, kMainBar, 0, 1, 0}, {40135, kMainBar, 0, 1, 0}, {40124, kMainBar, 0, 1, 0},
    {40120, kMainBar, 0, 1, 0}, {40134, kMainBar, 0, 1, 0}, {40139, kMainBar, 0, 1, 0},
    {40108, kMainBar, 0, 1, 0}, {40168, kMainBar, 0, 1, 0}, {40107, kMainBar, 0, 1, 1},
    {40112, kMainBar, 0, 0, 1}, {40101, kPaneBar, 0, 1, 1}, {40104, kPaneBar, 0, 1, 1},
    {40116, kPaneBar, 0, 1, 1}, {40118, kPaneBar, 0, 1, 1}, {40103, kPaneBar, 0, 0, 1},
    {1362, kPanel, 0, 1, 0},    {1364, kPanel, 0, 1, 0},    {1438, kPanel, 0, 1, 0},
    {1361, kPanel, 0, 1, 1},
    {40005, kMenu, 0, 1, 1},    {40047, kMenu, 0, 1, 1},    {40048, kMenu, 0, 1, 1},
    {40052, kMenu, 0, 1, 1},    {40007, kMenu, 0, 1, 1},    {40016, kMenu, 0, 1, 1},
    {40169, kMenu, 0, 1, 1},    {40049, kMenu, 0, 1, 1},    {40064, kMenu, 0, 1, 1},
    {40008, kMenu, 0, 1, 1},    {40018, kMenu, 0, 1, 1},    {40037, kMenu, 0, 1, 1},
    {40038, kMenu, 0, 1, 1},
    // Untouched by the lock.
    {40041, kMenu, 1, 1, 1},    {40039, kMenu, 1, 1, 1},    {40122, kMainBar, 1, 1, 1},
    {40115, kMainBar, 1, 1, 1}, {40050, kMenu, 1, 1, 1},    {40010, kMenu, 0, 0, 0},
    {40160, kMenu, 0, 0, 0},
};

Shown shown_at(const LockCase& c) {
  switch (c.place) {
    case kMenu: return menu_item(c.id);
    case kMainBar: return main_toolbar_button(c.id);
    case kPaneBar: return pane_toolbar_button(c.id);
    case kPanel: return input_panel_field(c.id);
  }
  return {};
}

class MainWindow : public MainWindowTest {};

TEST_F(MainWindow, LockStatesAtStartUpInModeOneAndInModeTwo) {
  const auto check = [](int LockCase::*state, const char* what) {
    for (const LockCase& c : kLockCases) {
      const Shown s = shown_at(c);
      ASSERT_TRUE(s.found) << what << " " << c.id;
      EXPECT_EQ(s.enabled, c.*state == 1) << what << " " << c.id;
    }
  };
  check(&LockCase::start, "start-up");
  app::UNLOCKFUNDARAINPUT(2);
  check(&LockCase::mode2, "mode 2");
  app::UNLOCKFUNDARAINPUT(1);
  check(&LockCase::mode1, "mode 1");
  app::UNLOCKFUNDARAINPUT(1);
  check(&LockCase::mode1, "mode 1 again");
  app::UNLOCKFUNDARAINPUT(2);
  app::UNLOCKFUNDARAINPUT(2);
  check(&LockCase::mode2, "mode 2 twice");
}

TEST_F(MainWindow, MenusToolbarsAndPanesAsBuilt) {
  EXPECT_EQ(window_title(), "Fundara");
  EXPECT_FALSE(menu_item(app::kCheckUpdates).found);
  EXPECT_TRUE(menu_item(40009).found);
  EXPECT_TRUE(menu_item(40047).checked);
  EXPECT_FALSE(menu_item(40048).checked);
  EXPECT_EQ(menu_item(40010).text, "&1 -");

  std::vector<int> main_bar;
  for (const auto& b : platform::testing::toolbar_buttons(windows::window_slot(0).frame, 0))
    main_bar.push_back(b.separator ? 0 : b.command);
  const std::vector<int> expected{40122, 40115, 0, 40117, 40110, 40123, 0, 40142, 40113, 0, 40130, 40111, 40135, 0,
                                  40124, 40120, 0, 40134, 40139, 0, 40168, 0, 40112, 40108, 0, 40107};
  EXPECT_EQ(main_bar, expected);
  std::vector<int> pane_bar;
  for (const auto& b : platform::testing::toolbar_buttons(windows::window_slot(app::ground_profile_pane()).frame, 1))
    pane_bar.push_back(b.separator ? 0 : b.command);
  EXPECT_EQ(pane_bar, (std::vector<int>{40101, 40104, 0, 40116, 40118, 0, 40103}));
  EXPECT_EQ(platform::testing::toolbar_tooltip(windows::window_slot(0).frame, 0, 40168),
            "Define Pile Axial Load for Settlement");

  EXPECT_EQ(app::ground_profile_pane(), 2);
  EXPECT_EQ(status_pane(2, 2), "Fundara Input Model");
  // The panes: 1 and 2 side by side, 3 above 4 in the left one.
  for (const int pane : {1, 2, 3, 4}) EXPECT_EQ(windows::WindowExists(pane), 1) << pane;
}

// Each of the program's eight toolbars built on the main window, its buttons in order (0 a
// separator), each with its tooltip but the commands the program gives no name.
TEST_F(MainWindow, EveryToolbarBuildsWithItsButtonsAndTheirTooltips) {
  struct Bar {
    int number;
    std::vector<int> ids;
  };
  const Bar bars[] = {
      {30101, {40122, 40115, 0, 40117, 40110, 40123, 0, 40142, 40113, 0, 40130, 40111, 40135, 0,
               40124, 40120, 0, 40134, 40139, 0, 40168, 0, 40112, 40108, 0, 40107}},
      {30102, {40101, 40104, 0, 40116, 40118, 0, 40103}},
      {30103, {40116, 40118}},
      {30104, {40103, 40102, 40114, 40105, 40109}},
      {30105, {40137, 40138, 0, 40143, 40121, 40151, 0, 40145, 40106, 40136, 40167}},
      {30106, {40140, 40128, 0, 40127, 40129, 0, 40102, 40131, 40105, 40172, 40109, 0, 40132}},
      {30107, {40101, 40104}},
      {30108, {40137, 40138, 40119, 40143, 40121, 40151, 40144, 40145}},
  };
  const std::vector<int> unnamed{40106, 40119, 40121, 40136, 40137, 40138, 40143, 40144, 40145, 40151, 40167};
  std::vector<int> without_tooltip;
  const platform::Handle frame = windows::window_slot(0).frame;
  for (const Bar& bar : bars) {
    SCOPED_TRACE(bar.number);
    ASSERT_EQ(windows::WMenuToolbar(bar.number, 0, windows::kToolbarBottom), 0);
    std::vector<int> shown;
    for (const auto& b : platform::testing::toolbar_buttons(frame, 3)) {
      shown.push_back(b.separator ? 0 : b.command);
      if (b.separator) continue;
      EXPECT_EQ(b.image_width, 16) << b.command;
      EXPECT_TRUE(std::any_of(b.argb.begin(), b.argb.end(), [](unsigned p) { return (p >> 24) != 0; })) << b.command;
      const std::string tooltip = platform::testing::toolbar_tooltip(frame, 3, b.command);
      if (tooltip.empty()) without_tooltip.push_back(b.command);
      if (b.command == 40114) {
        EXPECT_EQ(tooltip, "Q-W Curve");
      }
    }
    EXPECT_EQ(shown, bar.ids);
  }
  std::sort(without_tooltip.begin(), without_tooltip.end());
  without_tooltip.erase(std::unique(without_tooltip.begin(), without_tooltip.end()), without_tooltip.end());
  EXPECT_EQ(without_tooltip, unnamed);
  ASSERT_EQ(windows::WMenuToolbar(0, 0, windows::kToolbarBottom), 0);
}

TEST_F(MainWindow, ClientSizeFollowsThePrimaryScreen) {
  struct Case {
    int width, height, client_width, client_height;
  };
  for (const Case c : {Case{1920, 1080, 1366, 768}, Case{1600, 900, 1366, 768}, Case{1280, 1024, 1024, 819}}) {
    SCOPED_TRACE(c.width);
    TearDown();
    platform::ScreenInfo screen;
    screen.geometry = {0, 0, c.width, c.height};
    screen.available = screen.geometry;
    platform::testing::override_screens({screen});
    int unused = 0;
    windows::SystemInterfacesLoad(unused, unused, unused, unused);  // the screens measured again
    SetUp();
    const platform::Point size = platform::client_size(windows::window_slot(0).client);
    platform::testing::clear_screen_override();
    windows::SystemInterfacesLoad(unused, unused, unused, unused);
    EXPECT_EQ(size.x, c.client_width);
    EXPECT_EQ(size.y, c.client_height);
  }
}

using screen_boxes::client_box;
using screen_boxes::control_box;
using screen_boxes::ScreenBox;

// Opened on a laptop's screen with a panel, under a window manager's caption and borders, the
// main window's whole frame (caption and borders, menu bar, toolbar, status bar and client) lies
// within the screen's free area: with the size rule's client where that fits, else filling the
// area. (On a 1366 x 768 screen the frame stood 1366 x 837 at y -5, its caption above the screen
// and its status bar and the profile's foot below.)
TEST_F(MainWindow, ItOpensWithItsWholeFrameWithinTheScreensFreeArea) {
  for (const screen_boxes::OpeningScreen& screen : screen_boxes::kOpeningScreens) {
    SCOPED_TRACE(screen.geometry.width);
    TearDown();
    {
      const screen_boxes::FakedScreen faked(screen.geometry, screen.available, screen_boxes::kWindowManagerEdges);
      SetUp();
    }
    screen_boxes::expect_opened_within(0, screen);
  }
}

// Under a window manager that frames the main window only after it shows, its decorations
// unknown when it is placed: once framed, its whole frame, caption included, lies within the
// screen's free area, also beside a panel at the left and where the decorations it expected
// fall short of the window manager's. (Its client was placed at the area's corner as if it
// were the frame's, its caption above the screen.)
TEST_F(MainWindow, ItsCaptionIsOnTheScreenOnceAWindowManagerFramesItLate) {
  for (const screen_boxes::LateFraming& framing : screen_boxes::kLateFramings) {
    SCOPED_TRACE(framing.what);
    TearDown();
    const screen_boxes::LateFramedScreen screen(framing);
    SetUp();
    screen_boxes::expect_framed_within(0, framing);
  }
}

// The main window as a laptop or a large screen shows it, and with the bar between the input
// panes and the ground profile dragged either way: every control of the left pane lies whole
// inside the window, its pane and each dialog around it (the section list, Add, Delete and Edit
// of the input panel, its tab field, the input tree) while the frame laid out beyond the panel
// stays out of sight, the left pane is never narrower than the panel's design, and the ground
// profile's picture fills its pane to within the tab field's frame. (The panes' dialogs kept
// their design size: at 1280 x 800 the panel's buttons were cut off, at 1024 pixels across the
// whole left pane was gone, the profile's pane would not shrink under the bar, and on a large
// window the profile kept its start size with a blank band.)
TEST_F(MainWindow, TheLeftPaneStaysWholeAndTheProfileFillsItsPaneAtAnySize) {
  struct Field {
    int dialog, field;
  };
  const std::vector<Field> left_fields{{app::kInputPanel, 1361}, {app::kInputPanel, 1362}, {app::kInputPanel, 1364},
                                       {app::kInputPanel, 1438}, {app::kInputTabs, 1555},   {app::kInputTree, 1556}};
  const platform::Handle picture =
      dialogs::dialog_field(dialogs::dialog_window_by_id(app::kProfilePage), app::kProfileField);
  ASSERT_NE(picture, platform::Handle::none);
  const windows::SplitWindowRecord* split = windows::split_record(0);
  ASSERT_NE(split, nullptr);
  const int left = split->pane1;
  const int profile = split->pane2;
  dialogs::WDialogSelect(app::kInputTabs);
  int panel_width = 0;
  int panel_height = 0;
  dialogs::DialogUnitsToPixels(208, 175, panel_width, panel_height);  // dialog 224's design

  const auto expect_whole = [&](const std::string& when) {
    SCOPED_TRACE(when);
    for (const Field& f : left_fields)
      screen_boxes::expect_control_whole(dialogs::dialog_field(dialogs::dialog_window_by_id(f.dialog), f.field), f.field,
                                         0, left);
    // The panel's frame 1151, laid out beyond its page's area, stays out of sight however wide.
    const platform::Handle page = dialogs::dialog_window_by_id(app::kInputPanel);
    const ScreenBox beyond = control_box(dialogs::dialog_field(page, 1151));
    EXPECT_FALSE(control_box(page).meets(beyond)) << beyond << " in " << control_box(page);
    EXPECT_GE(client_box(left).right - client_box(left).left, panel_width);
    screen_boxes::expect_picture_fills(picture, profile);
  };
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1024, 768}, Size{1280, 800}, Size{1920, 1080}}) {
    const std::string named = std::to_string(size.width) + " x " + std::to_string(size.height);
    windows::WindowSetCurrent(0);
    windows::WindowMoveSize(size.width, size.height);
    settle();
    ASSERT_EQ(platform::client_size(windows::window_slot(0).client).x, size.width);
    expect_whole(named);
    EXPECT_TRUE(platform::splitter_draggable(split->splitter));
    const int before = client_box(left).right - client_box(left).left;
    platform::testing::drag_splitter_now(split->splitter, 300);
    settle();
    EXPECT_EQ(client_box(left).right - client_box(left).left, before + 300) << named;
    expect_whole(named + ", the bar dragged right");
    platform::testing::drag_splitter_now(split->splitter, -3000);
    settle();
    EXPECT_EQ(client_box(left).right - client_box(left).left, panel_width) << named;
    expect_whole(named + ", the bar dragged left as far as it goes");
  }
}

TEST_F(MainWindow, TheGroundProfileStaysWhiteUntilAProjectIsShown) {
  const platform::Handle picture =
      dialogs::dialog_field(dialogs::dialog_window_by_id(app::kProfilePage), app::kProfileField);
  ASSERT_NE(picture, platform::Handle::none);
  EXPECT_EQ(platform::testing::grab_colour(picture, 10, 10), 0xFFFFFF);
  // A repaint before a project only erases; once shown the profile draws.
  EXPECT_TRUE(dispatch_one(windows::kind::repaint, 0, 0, app::kProfileField));
  EXPECT_TRUE(entry_calls().empty());
  EXPECT_EQ(platform::testing::grab_colour(picture, 10, 10), 0xFFFFFF);
  model::DEFAULTNEWINPUTFILE(app::app_state().project);
  app::app_state().project_shown = 1;
  EXPECT_TRUE(dispatch_one(windows::kind::resize, 0, 0, app::kProfileField));
  EXPECT_TRUE(profile_drawn());
}

}  // namespace

namespace {

// The capacity-only run's window side: the result views' five commands greyed on the ground
// profile's pane, its closing message in dialog 105 in its colour, the project saved.
TEST_F(MainWindowTest, TheCapacityOnlyRunGreysTheResultViewsAndShowsItsMessage) {
  const std::string path = write_project("capacity run.fdr");
  auto project = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*project, path).opened());
  // The views as after a run with results.
  windows::WindowSetCurrent(2);
  for (const int command : app::kCapacityRunDisabled) (void)windows::WMenuSetState(command, 1, 1);
  ASSERT_TRUE(main_window_test::pane_toolbar_button(40103).found);
  EXPECT_TRUE(main_window_test::pane_toolbar_button(40103).enabled);

  // The run fixture's older layer list fails the input check: its warning, in red, and the run
  // still saves.
  const auto report = app::run_capacity_command(*project, path);
  EXPECT_NE(report.check_code, 0);
  EXPECT_TRUE(report.save && report.save->saved());
  EXPECT_FALSE(main_window_test::pane_toolbar_button(40103).enabled);
  const settlement::SummaryMessage expected =
      settlement::DISPLAYSUMMARYINFOFDR(report.check_code, settlement::kAnalysisCompleted);
  EXPECT_EQ(expected.colour, settlement::kSummaryRed);
  run_test::expect_dialog_shows(expected, "capacity-only run");
  dialogs::WDialogUnload();
}

// A failed save shows the writer's box on the capacity-only run and on the Run button's road,
// as Run Analysis shows it; the road's refusal of the length increment number shows a box of
// its own, since the road shows nothing else before it stops.
TEST_F(MainWindowTest, TheOlderRoadsShowAFailedSaveAndTheRunButtonsRefusal) {
  const std::string path = write_project("older roads.fdr");
  auto project = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*project, path).opened());
  const std::string missing = at("no such folder/older roads.fdr");
  const auto& boxes = platform::testing::message_boxes_seen();
  // The text of the one box the call showed, or "" when it showed none or more.
  const auto box_of = [&](const std::function<void()>& call) {
    const std::size_t before = boxes.size();
    platform::testing::answer_message_box(platform::box_answer::ok);
    call();
    return boxes.size() == before + 1 ? boxes.back().text : std::string();
  };

  const std::string capacity = box_of([&] {
    const auto report = app::run_capacity_command(*project, missing);
    EXPECT_TRUE(report.save && !report.save->saved());
  });
  EXPECT_EQ(capacity.rfind("Could not save file:", 0), 0u) << capacity;
  const std::string road = box_of([&] {
    const auto report = app::run_fundara_command(*project, missing);
    EXPECT_TRUE(report.save && !report.save->saved());
  });
  EXPECT_EQ(road.rfind("Could not save file:", 0), 0u) << road;
  project->ANALYSISOPTIONS.NUMPILELENGTHS = 501;
  const std::string refusal = box_of([&] { EXPECT_TRUE(app::run_fundara_command(*project, path).refused()); });
  EXPECT_EQ(refusal, "The length increment number is 501, outside 1 to 500.");
  EXPECT_EQ(boxes.back().icon, 3);
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
  dialogs::WDialogUnload();
}

}  // namespace
