// The results window built from a real run: its size, title, status panes, menu, toolbars with
// their tooltips, the pile-section list and the tree; every command clicked; the open, refused
// and closed states.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/desktop.h"
#include "platform/testing_desktop.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results/results_views.h"
#include "platform/child_windows.h"
#include "platform/testing_panes.h"
#include "screen_boxes.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "results_design/design_chart.h"
#include "results_settlement/distributions.h"
#include "results_settlement/settlement_curves.h"
#include "model/maker_notice.h"
#include "event_driving.h"
#include "results_window_fixture.h"

namespace results_window_test {

void ResultsWindow::choose_sections(std::vector<int> flags) {
  dialogs::WDialogSelect(results::kSectionPage);
  const platform::Handle list = dialogs::dialog_field(dialogs::dialog_window_by_id(results::kSectionPage), results::kSectionList);
  for (std::size_t i = 0; i < flags.size(); ++i) platform::set_item_selected(list, static_cast<int>(i), flags[i] != 0);
  grid_change(results::kSectionPage, results::kSectionList, 1);
}

Picture clipboard_picture() {
  Picture p;
  EXPECT_TRUE(platform::clipboard_get_image(p.width, p.height, p.pixels));
  return p;
}

Picture picture_form() {
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 1800, 1250);
  graphics::IGrSelect(2, bitmap);
  EXPECT_TRUE(results::UPDATEOUTPUTWINDOWBITMAP(views_test::state().project,
                                                {views_test::state().current_project_file, model::kProductName, model::kNoticeLine}));
  graphics::IGrSelect(1);
  graphics::WClipboardPutBitmap(bitmap);
  graphics::WBitmapDestroy(bitmap);
  return clipboard_picture();
}

namespace {

using platform::testing::ShownMenuItem;

TEST(OutputWindowRules, ClientSizeTitleAndListTexts) {
  struct Size {
    int w, h, cw, ch;
  };
  for (const Size& s : std::vector<Size>{{1366, 768, 1366, 768}, {1920, 1080, 1366, 768}, {1365, 1000, 1092, 800},
                                         {1024, 767, 819, 613}}) {
    const results::ClientSize size = results::output_client_size(s.w, s.h);
    EXPECT_EQ(size.width, s.cw) << s.w;
    EXPECT_EQ(size.height, s.ch) << s.w;
  }
  EXPECT_EQ(results::output_window_title(""), "Fundara Output  -  []");
  EXPECT_EQ(results::output_window_title("/p/pile.fdr   "), "Fundara Output  -  [/p/pile.fdr]");
  EXPECT_EQ(results::section_list_text(1, "Bored pile  "), "1     Bored pile");
  EXPECT_EQ(results::section_list_text(9, "S9"), "9     S9");
  EXPECT_EQ(results::section_list_text(10, "S10"), "10   S10");
}

TEST_F(ResultsWindow, ShowsTitleStatusMenuToolbarsListAndTree) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  EXPECT_EQ(platform::title(frame()), "Fundara Output  -  [" + path_ + "]");
  EXPECT_EQ(views_test::status_pane(window(), 1), "Job Number: J-12");
  EXPECT_EQ(views_test::status_pane(window(), 2), "Designed by: R. Engineer");
  EXPECT_EQ(views_test::status_pane(window(), 3), "Project Name: Quay wall");

  std::vector<std::pair<int, std::string>> items;
  bool cpt_plot_enabled = true;
  for (const ShownMenuItem& item : platform::testing::menu_bar_items(frame())) {
    if (item.separator) continue;
    items.emplace_back(item.command, item.text);
    if (item.command == 40141) cpt_plot_enabled = item.enabled;
  }
  const std::vector<std::pair<int, std::string>> expected{
      {40067, "&File"}, {40068, "View Output File"}, {40069, "Export to CSV File"}, {40096, "Print Report"},
      {40070, "Exit"}, {40071, "&Project"}, {40030, "Soil Layer Information"}, {40036, "Pile Section Information"},
      {40072, "&More Results"}, {40094, "Single Axial Design Capacity Plot"},
      {40046, "Multiple Axial Design Capacity Plot"}, {40092, "Axial Load Settlement Curve - T-Z and Q-Z Method"},
      {40179, "Axial Load Settlement Curve - Fleming's Method"}, {40093, "More Pile Settlement Analysis Results"},
      {40060, "T-Z Curve Plot"}, {40062, "Q-Z Curve Plot"}, {40141, "CPT Data Plot"}, {40073, "&Help"},
      {40095, "About"}};
  EXPECT_EQ(items, expected);
  EXPECT_FALSE(cpt_plot_enabled);  // the project selects no CPT record

  struct Tip {
    int command;
    std::string text;
  };
  std::vector<int> top;
  for (const auto& b : platform::testing::toolbar_buttons(frame(), 0)) top.push_back(b.separator ? 0 : b.command);
  EXPECT_EQ(top, (std::vector<int>{40140, 40128, 0, 40127, 40129, 0, 40102, 40131, 40105, 40172, 40109, 0, 40132}));
  for (const Tip& t : std::vector<Tip>{{40140, "Print Report"},
                                       {40128, "View Output File"},
                                       {40127, "Single Axial Design Capacity Plot"},
                                       {40129, "Multiple Axial Design Capacity Plot"},
                                       {40102, "T-Z Curve Plot"},
                                       {40131, "Q-Z Curve Plot"},
                                       {40105, "Axial Load Settlement Curve - T-Z and Q-Z Method"},
                                       {40172, "Axial Load Settlement Curve - Fleming's Method"},
                                       {40109, "More Pile Settlement Analysis Results"},
                                       {40132, "Chart Option"}})
    EXPECT_EQ(platform::testing::toolbar_tooltip(frame(), 0, t.command), t.text) << t.command;
  const platform::Handle page = windows::window_slot(results::results_window_state().OUTPUTWINDOWSTATE.rightPane).frame;
  EXPECT_EQ(platform::testing::toolbar_tooltip(page, 1, 40101), "Soil Layer Input Summary");
  EXPECT_EQ(platform::testing::toolbar_tooltip(page, 1, 40104), "Pile Input Summary");

  const platform::Handle list =
      dialogs::dialog_field(dialogs::dialog_window_by_id(results::kSectionPage), results::kSectionList);
  ASSERT_EQ(platform::item_count(list), 2);
  EXPECT_EQ(platform::item_text(list, 0), "1     Bored pile");
  EXPECT_EQ(platform::item_text(list, 1), "2     Open pipe");
  EXPECT_EQ(platform::item_selected(list, 0), project().PLOTSETTINGS.SECTIONSHOWN[1] == 1);
  EXPECT_EQ(platform::item_selected(list, 1), project().PLOTSETTINGS.SECTIONSHOWN[2] == 1);

  // The tree: the root, and the six views under it; pressing the button on the root opens the
  // first view and moves the selection there.
  dialogs::WDialogSelect(results::kTreePage);
  dialogs::WDialogPutTreeview(results::kResultTree, 10001);
  views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
  const platform::Handle first_view = dialogs::dialog_window_by_id(results_design::kMultiplePlotDialog);
  ASSERT_NE(first_view, platform::Handle::none);
  EXPECT_TRUE(platform::is_shown(first_view));
  EXPECT_EQ(dialogs::dialog_window_by_id(results_design::kDesignPlotDialog), platform::Handle::none);
  int selected = 0;
  dialogs::WDialogSelect(results::kTreePage);
  dialogs::WDialogGetTreeview(results::kResultTree, selected);
  EXPECT_EQ(selected, 10002);
}

// Every menu and toolbar command reaches its routine: the views' own dialogs are shown, View
// Output File hands its text file to the desktop, Print Report asks for the page set-up
// (cancelled here), Exit closes the window.
TEST_F(ResultsWindow, EveryCommandReachesItsRoutine) {
  // Lengths with a settlement analysis, so that the settlement views open their dialogs.
  run_project(model::kUnitsSI, {4, 7, 10});
  platform::testing::record_desktop_opens();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  namespace rd = results_design;
  constexpr int kPageSetup = 32010;
  const auto page_setups = [] {
    const auto& seen = platform::testing::toolkit_dialogs_seen();
    return std::count_if(seen.begin(), seen.end(), [](const auto& d) { return d.dialog_id == kPageSetup; });
  };
  namespace rs = results_settlement;
  struct Case {
    int command;
    char where;  // m menu, t top toolbar, p page toolbar
    std::string call;  // blank: the dialog `shown`, shown; else "text file" or "print"
    int shown = 0;
  };
  const std::vector<Case> cases{
      {40068, 'm', "text file"}, {40096, 'm', "print"},
      {40030, 'm', "", 108},                        {40036, 'm', "", 190},
      {40094, 'm', "", rd::kMultiplePlotDialog},      {40046, 'm', "", rd::kDesignPlotDialog},
      {40092, 'm', "", rs::kLoadSettlementDialog},    {40179, 'm', "", rs::kFlemingDialog},
      {40093, 'm', "", rs::kDistributionDialog},      {40060, 'm', "", rs::kTzDialog},
      {40062, 'm', "", rs::kQzDialog},
      {40140, 't', "print"},             {40128, 't', "text file"},
      {40127, 't', "", rd::kMultiplePlotDialog},      {40129, 't', "", rd::kDesignPlotDialog},
      {40102, 't', "", rs::kTzDialog},                {40131, 't', "", rs::kQzDialog},
      {40105, 't', "", rs::kLoadSettlementDialog},    {40172, 't', "", rs::kFlemingDialog},
      {40109, 't', "", rs::kDistributionDialog},      {40132, 't', "", 283},
      {40101, 'p', "", 108},                        {40104, 'p', "", 190},
  };
  const std::vector<int> views{108, 146, 190, 283, rd::kMultiplePlotDialog, rd::kDesignPlotDialog,
                               rs::kLoadSettlementDialog, rs::kFlemingDialog, rs::kDistributionDialog,
                               rs::kTzDialog, rs::kQzDialog};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::size_t opens = platform::testing::desktop_opens().size();
    const auto asked = page_setups();
    if (c.call == "print") platform::testing::answer_toolkit_dialog(kPageSetup, {platform::testing::click(2)});
    if (c.where == 'm') click_output_menu(c.command);
    if (c.where == 't') click_output_toolbar(c.command);
    if (c.where == 'p') click_page_toolbar(c.command);
    if (c.call.empty()) {
      // The design and settlement views' dialogs, the results view's own Plot Selection and the
      // input view's summaries are real (the main program's About box: tests/app).
      EXPECT_EQ(platform::testing::desktop_opens().size(), opens);
      EXPECT_EQ(page_setups(), asked);
      const platform::Handle shown = dialogs::dialog_window_by_id(c.shown);
      ASSERT_NE(shown, platform::Handle::none);
      EXPECT_TRUE(platform::is_shown(shown));
      for (const int other : views) {
        if (other == c.shown || dialogs::dialog_window_by_id(other) == platform::Handle::none) continue;
        EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(other))) << other;
      }
    } else if (c.call == "text file") {
      const std::vector<std::string> opened = platform::testing::desktop_opens();
      ASSERT_EQ(opened.size(), opens + 1);
      EXPECT_EQ(opened.back(), platform::file_url(at("pile.txt")));
      EXPECT_EQ(page_setups(), asked);
    } else {
      EXPECT_EQ(page_setups(), asked + 1);
      EXPECT_EQ(platform::testing::desktop_opens().size(), opens);
    }
    for (const int view : views) {
      if (dialogs::dialog_window_by_id(view) != platform::Handle::none) {
        dialogs::WDialogSelect(view);
        dialogs::WDialogHide();
      }
    }
  }
  // Exit closes the window, opening nothing.
  const std::size_t opens = platform::testing::desktop_opens().size();
  const auto asked = page_setups();
  click_output_menu(40070);
  for (const int view : views) {
    if (dialogs::dialog_window_by_id(view) == platform::Handle::none) continue;
    EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(view))) << view;
  }
  EXPECT_EQ(platform::testing::desktop_opens().size(), opens);
  EXPECT_EQ(page_setups(), asked);
  EXPECT_FALSE(results::output_window_open());
  platform::testing::stop_recording_desktop_opens();
}

// "CPT Data Plot" follows the project's CPT selection at the window's load: greyed without a
// selected record, enabled with one, and then its click reaches the CPT plots.
TEST_F(ResultsWindow, CptDataPlotFollowsTheSelectedCptRecord) {
  run_project();
  struct Case {
    std::int32_t selected;
    bool enabled;
  };
  for (const Case c : {Case{0, false}, Case{2, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.selected);
    project().CPTSTORE.SELECTEDCPT = c.selected;
    open_window();
    ASSERT_TRUE(results::output_window_open());
    bool found = false, enabled = !c.enabled;
    for (const ShownMenuItem& item : platform::testing::menu_bar_items(frame())) {
      if (item.command != 40141) continue;
      found = true;
      enabled = item.enabled;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(enabled, c.enabled);
    if (c.enabled) {
      click_output_menu(40141);
      // The CPT plots are shown under the displayed record's title.
      const platform::Handle plots = dialogs::dialog_window_by_id(259);
      ASSERT_NE(plots, platform::Handle::none);
      EXPECT_TRUE(platform::is_shown(plots));
      EXPECT_EQ(platform::dialog_title(plots).rfind("CPT Plots -", 0), 0u);
      if (dialogs::dialog_window_by_id(259) != platform::Handle::none) {
        dialogs::WDialogSelect(259);
        dialogs::WDialogHide();
      }
    }
    results::CLOSEOUTPUTWINDOW();
    ASSERT_FALSE(results::output_window_open());
  }
}

// The chart field's repaint sets the one text size against the picture's size at the load, and
// the page is drawn at it: a field a quarter of its loaded area draws larger text.
TEST_F(ResultsWindow, TheChartFieldsRepaintDrawsThePageAtItsTextSize) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  std::int32_t& size = project().RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE;
  EXPECT_EQ(size, 10);
  const Picture at_load = picture_form();
  auto& loaded = results::results_window_state().OUTPUTPICTURESIZE;
  dialogs::WDialogSelect(results::kChartPage);
  const int w = dialogs::DialogFieldQuery(results::kChartField, 3);
  const int h = dialogs::DialogFieldQuery(results::kChartField, 4);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  loaded[0] = 2 * w;
  loaded[1] = 2 * h;
  (void)views_test::dispatch_one(windows::kind::repaint, 0, 0, results::kChartField, results::kChartPage);
  EXPECT_EQ(size, 19);
  EXPECT_FALSE(picture_form().pixels == at_load.pixels);
  size = 10;
  EXPECT_TRUE(picture_form().pixels == at_load.pixels);
}

// The charts as the screen shows them, read through the file `png`.
std::vector<int> shown_chart_pixels(const std::string& png) {
  for (int i = 0; i < 3; ++i) platform::pump(false);
  const platform::Handle h = dialogs::dialog_field(dialogs::dialog_window_by_id(results::kChartPage), results::kChartField);
  int width = 0, height = 0;
  std::vector<int> pixels;
  EXPECT_TRUE(platform::testing::grab_to_png(h, png));
  EXPECT_TRUE(platform::testing::read_png(png, width, height, pixels));
  return pixels;
}

void recolour_sections(model::ProjectModel& project, int colour) {
  for (int s = 1; s <= 2; ++s) project.PLOTSETTINGS.SECTIONCOLOUR[s] = colour;
}

// The page is drawn again when the Plots tab comes into view (not another tab) and when the
// Plot Selection dialog closes: the charts on the screen take the sections' new colours.
TEST_F(ResultsWindow, ThePlotsTabAndThePlotSelectionsCloseRedrawThePage) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const auto chart_pixels = [this] { return shown_chart_pixels(at("charts.png")); };
  const auto recolour = [this](int colour) { recolour_sections(project(), colour); };
  const std::vector<int> at_load = chart_pixels();
  ASSERT_FALSE(at_load.empty());

  recolour(0x00FF00);
  (void)views_test::dispatch_one(windows::kind::tab_changed, 0, results::kGridPage, 0, results::kPageTabs);
  EXPECT_TRUE(chart_pixels() == at_load);
  (void)views_test::dispatch_one(windows::kind::tab_changed, 0, results::kChartPage, 0, results::kPageTabs);
  const std::vector<int> green = chart_pixels();
  EXPECT_FALSE(green == at_load);

  click_output_toolbar(40132);
  ASSERT_TRUE(platform::is_shown(dialogs::dialog_window_by_id(283)));
  recolour(0x0000FF);
  (void)views_test::dispatch_one(windows::kind::push_button, 2, 0, 0, 283);
  EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(283)));
  const std::vector<int> blue = chart_pixels();
  EXPECT_FALSE(blue == green);

  // A colour confirmed in the Plot Selection dialog redraws the page at once.
  click_output_toolbar(40132);
  platform::testing::answer_colour_dialog(0xFF0000);
  (void)views_test::dispatch_one(windows::kind::push_button, 1610, 0, 0, 283);
  const std::vector<int> red = chart_pixels();
  EXPECT_FALSE(red == blue);
  dialogs::WDialogSelect(283);
  dialogs::WDialogHide();

  // The Plot Style dialog's close reads it back and redraws the page.
  std::int32_t chart = 1;
  results::LOADPLOTSTYLESELECTION(project(), chart);
  recolour(0x00FFFF);
  (void)views_test::dispatch_one(windows::kind::push_button, 2, 0, 0, results::kPlotStyleDialog);
  EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(results::kPlotStyleDialog)));
  EXPECT_FALSE(chart_pixels() == red);
}

// The section list's change, and the multiple-section plot dialog's OK and close box, draw the
// page again: the charts on the screen take the sections' new colours each time.
TEST_F(ResultsWindow, TheSectionListAndTheMultiplePlotsOkAndCloseRedrawThePage) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const auto chart_pixels = [this] { return shown_chart_pixels(at("charts.png")); };
  std::vector<int> shown = chart_pixels();
  ASSERT_FALSE(shown.empty());
  const auto redrawn = [&](int colour) {
    const std::vector<int> now = chart_pixels();
    const bool changed = now != shown;
    shown = now;
    recolour_sections(project(), colour);
    return changed;
  };
  recolour_sections(project(), 0x00FF00);
  // The list reports a change with the selection it had.
  grid_change(results::kSectionPage, results::kSectionList, 1);
  EXPECT_TRUE(redrawn(0x0000FF)) << "section list";
  constexpr int kMultiplePlot = 194;
  constexpr int kMultiplePlotOk = 1179;
  constexpr int kCloseRequest = 2;
  for (const int button : {kMultiplePlotOk, kCloseRequest}) {
    SCOPED_TRACE(button);
    dialogs::WDialogLoad(kMultiplePlot);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    (void)views_test::dispatch_one(windows::kind::push_button, button, 0, 0, kMultiplePlot);
    EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(kMultiplePlot)));
    EXPECT_TRUE(redrawn(button == kMultiplePlotOk ? 0xFF0000 : 0x00FFFF));
  }
}

// The results window's close box closes it and clears its open flag, through the results view's
// own close row (no main program here); it opens again afterwards.
TEST_F(ResultsWindow, ItsCloseRequestClosesItAndItOpensAgain) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const int first = window();
  platform::testing::request_close(frame());
  event_driving::dispatch_while([] { return results::output_window_open(); });
  EXPECT_FALSE(results::output_window_open());
  EXPECT_EQ(windows::WindowExists(first), 0);
  open_window();
  EXPECT_TRUE(results::output_window_open());
}

using screen_boxes::client_box;
using screen_boxes::control_box;
using screen_boxes::ScreenBox;

// Opened on a laptop's screen with a panel, under a window manager's caption and borders, the
// results window's whole frame (caption and borders, menu bar, toolbar, status bar and client)
// lies within the screen's free area: with the size rule's client where that fits, else filling
// the area. (On a 1366 x 768 screen the frame stood 1366 x 837 at y -14, its menu bar above the
// screen and the tree's button and the status bar below.)
TEST_F(ResultsWindow, ItOpensWithItsWholeFrameWithinTheScreensFreeArea) {
  run_project();
  for (const screen_boxes::OpeningScreen& screen : screen_boxes::kOpeningScreens) {
    SCOPED_TRACE(screen.geometry.width);
    results::CLOSEOUTPUTWINDOW();
    {
      const screen_boxes::FakedScreen faked(screen.geometry, screen.available, screen_boxes::kWindowManagerEdges);
      open_window();
    }
    ASSERT_TRUE(results::output_window_open());
    screen_boxes::expect_opened_within(window(), screen);
  }
}

// Under a window manager that frames the results window only after it shows, its decorations
// unknown when it is placed: once framed, its whole frame, caption included, lies within the
// screen's free area, also beside a panel at the left and where the decorations it expected
// fall short of the window manager's. (Its client was placed at the area's corner as if it
// were the frame's, its caption above the screen.)
TEST_F(ResultsWindow, ItsCaptionIsOnTheScreenOnceAWindowManagerFramesItLate) {
  run_project();
  for (const screen_boxes::LateFraming& framing : screen_boxes::kLateFramings) {
    SCOPED_TRACE(framing.what);
    results::CLOSEOUTPUTWINDOW();
    const screen_boxes::LateFramedScreen screen(framing);
    open_window();
    ASSERT_TRUE(results::output_window_open());
    screen_boxes::expect_framed_within(window(), framing);
  }
}

// The results window as it opens on a laptop's or a large screen and maximised there (its frame
// given the whole screen), with the bar between the left panes and the page dragged either way,
// and the bar above the tree dragged down as far as it goes: the section list with its tab
// field, the tree and "Open Selected Analysis Results" lie whole inside the window, the left
// pane and each dialog around them, the tree's rows whole inside the tree, the left pane never
// narrower than the list pane's design (dialog 274), and the chart fills the page's pane to
// within the tab field's frame. (The panes' dialogs kept their design size: at 1024 x 768 the
// list, the tree and the button were gone and the bar did not move; at 1280 x 800 maximised the
// left pane was about 155 pixels wide with the button below the window; the page was cut at the
// right and bottom.)
TEST_F(ResultsWindow, ItsLeftPanesStayWholeAndTheChartFillsItsPaneAtAnySize) {
  run_project();
  struct Field {
    int dialog, field;
  };
  const std::vector<Field> left_fields{{results::kSectionPage, results::kSectionList},
                                       {results::kSectionTabs, 1699},
                                       {results::kTreePage, results::kResultTree},
                                       {results::kTreePage, results::kOpenSelectedButton}};
  const auto settle = [] {
    for (int i = 0; i < 4; ++i) event_driving::settle();
  };
  const auto field = [](int dialog, int id) { return dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), id); };
  const auto width_of = [](int pane) { return client_box(pane).width(); };

  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1024, 768}, Size{1280, 800}, Size{1366, 768}, Size{1920, 1080}}) {
    for (const bool maximised : {false, true}) {
      const std::string named =
          std::to_string(size.width) + " x " + std::to_string(size.height) + (maximised ? ", maximised" : ", opened");
      SCOPED_TRACE(named);
      const platform::Rect whole{0, 0, size.width, size.height};
      const screen_boxes::FakedScreen faked(whole, whole);
      reopen_window(size.width, size.height, maximised);
      if (HasFatalFailure()) return;
      settle();
      const results::OutputWindowState& state = results::results_window_state().OUTPUTWINDOWSTATE;
      const windows::SplitWindowRecord* split = windows::split_record(window());
      const windows::SplitWindowRecord* left_split = windows::split_record(state.leftPane);
      ASSERT_NE(split, nullptr);
      ASSERT_NE(left_split, nullptr);
      const platform::Handle picture = field(results::kChartPage, results::kChartField);
      ASSERT_NE(picture, platform::Handle::none);
      dialogs::WDialogSelect(results::kSectionTabs);
      int list_width = 0;
      int unused = 0;
      dialogs::DialogUnitsToPixels(208, 175, list_width, unused);  // dialog 274's design

      const auto expect_whole = [&](const std::string& when) {
        SCOPED_TRACE(when);
        for (const Field& f : left_fields)
          screen_boxes::expect_control_whole(field(f.dialog, f.field), f.field, window(), state.leftPane);
        // The tree's rows, the root and its six views, whole inside it.
        dialogs::WDialogSelect(results::kTreePage);
        const ScreenBox tree = control_box(field(results::kTreePage, results::kResultTree));
        for (int item = 10001; item <= 10007; ++item) {
          ScreenBox row{};
          int status = 0;
          dialogs::TreeviewItemScreenRect(results::kResultTree, item, row.left, row.top, row.right, row.bottom, status);
          ASSERT_EQ(status, 0) << item;
          EXPECT_TRUE(row.top >= tree.top && row.bottom <= tree.bottom) << item << " at " << row << " in " << tree;
        }
        EXPECT_GE(width_of(state.leftPane), list_width);
        screen_boxes::expect_picture_fills(picture, state.rightPane);
      };
      expect_whole("as it is");
      EXPECT_TRUE(platform::splitter_draggable(split->splitter));
      const int before = width_of(state.leftPane);
      platform::testing::drag_splitter_now(split->splitter, 300);
      settle();
      EXPECT_EQ(width_of(state.leftPane), before + 300);
      expect_whole("the bar dragged right");
      platform::testing::drag_splitter_now(split->splitter, -3000);
      settle();
      EXPECT_EQ(width_of(state.leftPane), list_width);
      expect_whole("the bar dragged left as far as it goes");
      platform::testing::drag_splitter_now(left_split->splitter, 3000);
      settle();
      expect_whole("the bar above the tree dragged down as far as it goes");
    }
  }
}

}  // namespace
}  // namespace results_window_test
