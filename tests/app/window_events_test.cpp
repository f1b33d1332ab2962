// Pointer events of the program's pictures: the chart and CPT-column picks and the chart text
// size as functions, and a real right click on the ground profile opening its pop-up menu at
// the pointer, whose chosen item comes back through the loop as its command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app_state.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "input/rows.h"
#include "input/user_curves.h"
#include "capacity/cpt_interpretation.h"
#include "cpt/plots.h"
#include "cpt_plot/plot_data.h"
#include "model/unit_constants.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "services/resource_parse.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "main_program.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "input/soil_layers.h"
#include "model/new_project.h"
#include "profile/figures.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "dialogs/lists.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "results/window_state.h"
#include "window_event_rows.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace {

TEST(PointerPicks, ChartPicksFollowTheFractionOfTheWidth) {
  struct Case {
    int charts, x, width, chart;
  };
  const Case charts[] = {
      {3, 300, 1000, 2}, {3, 500, 1000, 2}, {3, 250, 1000, 1}, {3, 501, 1000, 3}, {0, 900, 1000, 3},
      {2, 333, 1000, 1}, {2, 340, 1000, 2}, {1, 999, 1000, 1}, {3, 700, 0, 1},    {2, 5, -4, 1},
  };
  for (const Case& c : charts)
    EXPECT_EQ(results::chart_pick(c.charts, c.x, c.width), c.chart) << c.charts << " charts, x " << c.x << " of " << c.width;
}

TEST(PointerPicks, ChartTextSizeShrinksOnALargerFieldAndKeepsItsValueWithoutArea) {
  struct Case {
    int w, h, current, size;
  };
  const Case cases[] = {
      {800, 600, 10, 10},  // the size of the first fill
      {1600, 1200, 10, 6},  // r = 0.25: f = 0.575
      {400, 300, 10, 19},   // r = 4: f = 1.9
      {0, 600, 7, 7},      {800, 0, 7, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(results::chart_text_size(800, 600, c.w, c.h, c.current), c.size) << c.w << " x " << c.h;
  EXPECT_EQ(results::chart_text_size(0, 0, 800, 600, 12), 12);
}

TEST(SectionFigure, TheMenuEntryChoosesTheFigureByPileType) {
  struct Case {
    int pile_type, entry, last, code;
  };
  const Case cases[] = {
      {1, 1, 6, 1}, {1, 4, 1, 4}, {1, 6, 1, 6}, {1, 7, 3, 0}, {1, 0, 3, 0},  // driven: the entry is the type
      {2, 1, 6, 1}, {2, 2, 6, 2}, {2, 3, 1, 6},                             // bored: circular, rectangular, user-defined
      {2, 4, 5, 5}, {3, 0, 2, 2}, {2, 9, 0, 0},                             // beyond the menu: the figure drawn last
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::section_figure_code(c.pile_type, c.entry, c.last), c.code)
        << "pile type " << c.pile_type << ", entry " << c.entry << ", last " << c.last;
}

class PictureEvents : public main_window_test::MainWindowTest {};

// Repaints and resizes reach the drawing routine of their picture or pane, and the profile only
// once a project is shown.
TEST_F(PictureEvents, RepaintsAndResizesGoToTheirPicture) {
  const int profile_pane = app::ground_profile_pane();
  struct Case {
    int kind, field, window, shown;
    bool profile, column;  // the ground profile, the Soil Layers' layer column drawn
  };
  const Case cases[] = {
      {windows::kind::repaint, app::kProfileField, 2, 1, true, false},
      {windows::kind::resize, app::kProfileField, 2, 1, true, false},
      {windows::kind::repaint, app::kProfileField, 2, 0, false, false},
      {windows::kind::resize, -1, profile_pane, 1, true, false},
      {windows::kind::repaint, -1, 3, 1, true, false},
      {windows::kind::resize, -1, 3, 0, false, false},
      {windows::kind::repaint, profile::kLayerColumnField, 7, 1, false, true},
      {windows::kind::resize, profile::kLayerColumnField, 7, 1, false, false},
      {windows::kind::repaint, 1234, 3, 1, false, false},
      {windows::kind::repaint, -1, 5, 1, false, false},
  };
  model::DEFAULTNEWINPUTFILE(app::app_state().project);
  input::LOADLAYERGEOMETRY(app::app_state().project);
  dialogs::WDialogSelect(profile::kLayerColumnDialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  for (const Case& c : cases) {
    app::app_state().project_shown = c.shown;
    main_window_test::entry_calls().clear();
    app::erase_ground_profile();
    main_window_test::erase_picture(profile::kLayerColumnDialog, profile::kLayerColumnField);
    (void)main_window_test::dispatch_one(c.kind, 0, 0, c.field, c.window);
    const std::string trace = "kind " + std::to_string(c.kind) + ", field " + std::to_string(c.field) + ", window " +
                              std::to_string(c.window);
    EXPECT_TRUE(main_window_test::entry_calls().empty()) << trace;
    EXPECT_EQ(profile_drawn(), c.profile) << trace;
    EXPECT_EQ(picture_drawn(profile::kLayerColumnDialog, profile::kLayerColumnField), c.column) << trace;
  }
  dialogs::WDialogSelect(profile::kLayerColumnDialog);
  dialogs::WDialogHide();
}

// A resize of the T-Z preview draws the edited layer's curve again; a repaint leaves it alone.
TEST_F(PictureEvents, TheTzPreviewIsDrawnAgainWhenItsFieldIsResized) {
  static constexpr int kTzPreview = 1658;
  constexpr int kUserTzButton = 1744;  // of the Advanced Input dialog
  namespace pt = platform::testing;
  dispatch::reset_program_calls();
  app::wire_program_calls();
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
  windows::EventEnable(windows::kind::field_changed, 1);
  model::ProjectModel& project = app::app_state().project;
  project.SOILLAYERTABLE.NUMLAYERS = 3;
  for (int i = 1; i <= 3; ++i) project.SOILLAYERTABLE.LAYERMATERIAL[i] = 1;
  auto& curves = project.USERCURVETABLE;
  const std::vector<std::pair<double, double>> points{{0.0, 0.0}, {0.0016, 0.3}, {0.0031, 0.5}, {0.0057, 0.75}, {0.008, 0.9}};
  curves.TZPOINTS[2] = static_cast<std::int32_t>(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    curves.TZDISP[2][static_cast<int>(k) + 1] = points[k].first;
    curves.TZRATIO[2][static_cast<int>(k) + 1] = points[k].second;
  }
  project.TZQZMODELTABLE.TZMODEL[2] = 9;
  project.TZQZMODELTABLE.QZMODEL[2] = 8;
  input::load_advanced_input(project, 2);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  pt::inject(242, pt::click(kUserTzButton));
  main_window_test::dispatch_until_event(windows::kind::push_button, kUserTzButton);
  for (int i = 0; i < 5; ++i) platform::pump(false);
  const platform::Handle dialog = dialogs::dialog_window_by_id(input::kUserTzDialog);
  ASSERT_TRUE(dialog != platform::Handle::none && platform::is_shown(dialog));
  const auto erase = [] {
    dialogs::WDialogSelect(input::kUserTzDialog);
    graphics::IGrSelect(3, kTzPreview);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrPaletteEntry(0, graphics::RgbValue(255, 255, 255));
    graphics::IGrAreaErase();
  };
  const auto drawn = [this] {
    const std::string png = at("preview.png");
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
    const platform::Handle field = dialogs::dialog_field(dialogs::dialog_window_by_id(input::kUserTzDialog), kTzPreview);
    EXPECT_TRUE(pt::grab_to_png(field, png));
    EXPECT_TRUE(pt::read_png(png, width, height, pixels));
    return std::any_of(pixels.begin(), pixels.end(), [](int c) { return c != 0xffffff; });
  };
  erase();
  (void)main_window_test::dispatch_one(windows::kind::repaint, 0, 0, kTzPreview, 7);
  EXPECT_FALSE(drawn());
  (void)main_window_test::dispatch_one(windows::kind::resize, 0, 0, kTzPreview, 7);
  EXPECT_TRUE(drawn());
  dialogs::WDialogSelect(input::kUserTzDialog);
  dialogs::WDialogHide();
  dialogs::WDialogSelect(242);
  dialogs::WDialogHide();
}

// The input panel's resize draws the pile section's figure; before its dialog exists that
// draws nothing, never the figure over the main window that is current instead.
TEST_F(PictureEvents, AnInputPanelResizeBeforeTheSectionDialogExistsLeavesTheMainWindowAlone) {
  app::app_state().project_shown = 1;
  // A bored pile with no menu entry read falls back to the last figure, so a figure is drawn.
  app::app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  // The main window's client and the panel's own pane, which is current while the event runs.
  const auto main_window = [this] {
    for (int i = 0; i < 5; ++i) platform::pump(false);
    std::vector<int> all;
    for (const int window : {0, 3}) {
      const std::string file = at("window.png");
      int width = 0, height = 0;
      std::vector<int> pixels;
      EXPECT_TRUE(platform::testing::grab_to_png(windows::window_slot(window).client, file));
      EXPECT_TRUE(platform::testing::read_png(file, width, height, pixels));
      all.insert(all.end(), pixels.begin(), pixels.end());
    }
    return all;
  };
  const std::vector<int> before = main_window();
  (void)main_window_test::dispatch_one(windows::kind::resize, 0, 0, -1, 3);
  EXPECT_TRUE(main_window() == before);
}

// The CPT plots' repaint and resize interpret the displayed CPT again, in the project's units,
// before the panels are drawn.
TEST_F(PictureEvents, TheCptPlotsRepaintAndResizeInterpretTheDisplayedCpt) {
  model::CptStore& store = app::app_state().project.CPTSTORE;
  store.NUMCPT = 4;
  for (int k = 1; k <= 4; ++k) {
    store.CPTPOINTCOUNT[k] = 2;
    store.CPTATMPRESSURE[k] = 2116.0;
    for (int i = 1; i <= 2; ++i) {
      store.CPTDEPTH[k][i] = i;
      store.CPTQC[k][i] = 10.0 * k + i;
    }
  }
  store.DISPLAYEDCPT = 4;
  app::app_state().project.ANALYSISOPTIONS.UNITFLAG = 2;
  for (const int kind : {windows::kind::repaint, windows::kind::resize}) {
    capacity::CptWork& work = cpt::CPTWORKINGDATA();
    work.settings.n = 0;
    (void)main_window_test::dispatch_one(kind, 0, 0, cpt::kPlotsPicture, 7);
    EXPECT_EQ(work.settings.n, 2) << kind;
    EXPECT_EQ(work.raw_qc[2], 42.0) << kind;
    // The record's tsf taken as such: MPa for the interpretation.
    EXPECT_NEAR(work.qc[2], 42.0 * model::UnitConstants::mpa_per_tsf, 1e-9) << kind;
  }
}

// The pictures, tabs and grids whose routines come with the charts, the CPT plots and the tools:
// recorders stand in for those routines. The results window's own pictures, tab and grid run
// its real routines (their effects are the results window's tests').
class LaterPictures : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The charts' routines, which the results window's pictures reach through the program's
    // typed calls.
    main_window_test::record_results_calls({"UPDATETZCURVEPLOT", "UPDATEQZCURVEPLOT", "UPDATEAFCURVEDIALOG",
                                            "AXIALLOADTRANSFERRESULTSPLOT", "LOADQWCURVEDIALOG"});
    app::app_state().project.CPTSTORE.DISPLAYEDCPT = 4;
    app::app_state().project.ANALYSISOPTIONS.UNITFLAG = 2;
    results::results_window_state_reset();
  }
  void TearDown() override {
    results::results_window_state_reset();
    MainWindowTest::TearDown();
  }
};

TEST_F(LaterPictures, RepaintsAndResizesCallTheirPicturesRoutine) {
  const int repaint = windows::kind::repaint;
  const int resize = windows::kind::resize;
  struct Case {
    int kind, field;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // The results charts' own redraw (no results window here: it draws nothing).
      {repaint, 1030, {}},                      {resize, 1030, {}},
      {repaint, 1451, {"UPDATETZCURVEPLOT"}},  {resize, 1451, {"UPDATETZCURVEPLOT"}},
      {repaint, 1591, {"UPDATEQZCURVEPLOT"}},  {resize, 1591, {}},
      {repaint, 1623, {"UPDATEAFCURVEDIALOG 1"}}, {resize, 1623, {}},  // a repaint shows no box
      // The T-Z preview's resize is the input view's (the user curves' tests).
      {repaint, 1658, {}},
      // The lateral tools run their own (tests/app/short_pile_tool_test.cpp and
      // tests/app/rock_socket_tool_test.cpp).
      {repaint, 1710, {}},                      {resize, 1710, {}},
      {repaint, 1715, {}},                      {resize, 1715, {}},
      // Pictures of dialogs no command opens: those whose routine is known, and two that draw
      // nothing.
      {repaint, 1169, {}},                      {resize, 1169, {}},
      {repaint, 1187, {"AXIALLOADTRANSFERRESULTSPLOT"}}, {repaint, 1221, {"LOADQWCURVEDIALOG"}},
      {repaint, 1357, {"DRAWSHORTPILE"}},       {resize, 1357, {}},
      {repaint, 1141, {}},                      {repaint, 1163, {}},
  };
  for (const Case& c : cases) {
    main_window_test::entry_calls().clear();
    (void)main_window_test::dispatch_one(c.kind, 0, 0, c.field, 7);
    EXPECT_EQ(main_window_test::entry_calls(), c.calls) << "kind " << c.kind << ", field " << c.field;
  }
}

// The results window's chart field: its repaint sets the text size by the field's size against
// the size it was filled at; a double click picks the chart under the pointer and opens its plot
// style.
constexpr std::string_view kChartPage = R"(
dialog 203 popup caption
  size 300 150
  STATIC 1030 0 0 300 150 "" left
end
)";

TEST_F(LaterPictures, TheChartFieldsRepaintScalesTheTextAndItsDoubleClickPicksAChart) {
  const services::ParsedResources parsed = services::parse_resources(kChartPage, "charts.fres");
  ASSERT_TRUE(parsed.diagnostics.empty());
  for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
  dialogs::WDialogLoad(203);
  dialogs::WDialogShow(0, 0, std::nullopt, dialogs::show_mode::modeless);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  dialogs::WDialogSelect(203);
  const int w = dialogs::DialogFieldQuery(1030, 3);
  const int h = dialogs::DialogFieldQuery(1030, 4);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);

  // Filled at half the size each way: r = 0.25. The size lives in the results' display state,
  // which the page and its charts read.
  std::int32_t& size = app::app_state().project.RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE;
  auto& filled = results::results_window_state().OUTPUTPICTURESIZE;
  filled[0] = w / 2;
  filled[1] = h / 2;
  size = 10;
  (void)main_window_test::dispatch_one(windows::kind::repaint, 0, 0, 1030, 203);
  EXPECT_EQ(size, 6);
  filled[0] = w * 2;
  filled[1] = h * 2;
  size = 10;
  (void)main_window_test::dispatch_one(windows::kind::resize, 0, 0, 1030, 203);
  EXPECT_EQ(size, 19);

  // Three charts side by side; the double click lands in the middle of the field and opens the
  // real Plot Selection dialog on the chart it picked.
  app::app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 3;
  app::app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART = 1;
  const auto selection_shown = [] {
    const platform::Handle h = dialogs::dialog_window_by_id(283);
    return h != platform::Handle::none && platform::is_shown(h);
  };
  windows::EventEnable(windows::kind::double_click, 1);
  platform::testing::inject(203, platform::testing::double_click(1030));
  for (int i = 0; i < 100 && !selection_shown(); ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
  }
  EXPECT_EQ(results::picked_chart(), 2);
  EXPECT_EQ(app::app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART, 2);
  ASSERT_TRUE(selection_shown());
  // The dialog's chart list stands on the picked chart.
  dialogs::WDialogSelect(283);
  int chart = 0;
  dialogs::WDialogGetMenu(1720, chart);
  EXPECT_EQ(chart, 2);
  dialogs::WDialogHide();
  // A double click elsewhere does nothing.
  (void)main_window_test::dispatch_one(windows::kind::double_click, 0, 0, 1031, 130);
  EXPECT_FALSE(selection_shown());
  dialogs::WDialogSelect(203);
  dialogs::WDialogHide();
}

class ChildWindowCloses : public main_window_test::MainWindowTest {
 protected:
  void TearDown() override {
    results::results_window_state_reset();
    MainWindowTest::TearDown();
  }

  static int open_child(std::string_view title) {
    windows::WindowOpenChildArgs args;
    args.width = 300;
    args.height = 200;
    args.title = title;
    int n = -1;
    windows::WindowOpenChild(n, args);
    return n;
  }

  // The window's close box, its request carried through the loop.
  static void close_box(int window) {
    platform::testing::request_close(windows::window_slot(window).frame);
    for (int i = 0; i < 100; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)dispatch::dispatch_event(kind, event);
      if (kind == windows::kind::close && event.window == window) return;
    }
    ADD_FAILURE() << "no close request of window " << window;
  }
};

// Closing a tool window beside the results window leaves the results window known as open.
TEST_F(ChildWindowCloses, OnlyTheResultsWindowsCloseClearsItsOpenFlag) {
  const int results = open_child("Results stand-in");
  const int tool = open_child("Tool window");
  ASSERT_GT(results, 0);
  ASSERT_GT(tool, 0);
  // The results window as its view keeps it once open.
  results::OutputWindowState& shown = results::results_window_state().OUTPUTWINDOWSTATE;
  shown.window = results;
  shown.open = 1;
  const auto results_open = [] { return results::output_window_open(); };

  close_box(tool);
  EXPECT_EQ(windows::WindowExists(tool), 0);
  EXPECT_EQ(windows::WindowExists(results), 1);
  EXPECT_TRUE(results_open());

  close_box(results);
  EXPECT_EQ(windows::WindowExists(results), 0);
  EXPECT_FALSE(results_open());
  // Neither close ended the program: the main window stands (the ended flag may be left over
  // from an earlier test of the same process).
  EXPECT_EQ(windows::WindowExists(0), 1);
}

class PictureMenus : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // As the program's loop does before its first wait.
    windows::EventEnable(windows::kind::mouse_up, 1);
  }
  void TearDown() override {
    platform::testing::clear_floating_menu_answers();
    MainWindowTest::TearDown();
  }
};

TEST_F(PictureMenus, ARightClickOnTheGroundProfileOpensItsMenuAtThePointer) {
  std::vector<int> chosen;
  dispatch::register_command(40177, [&](const windows::ToolkitEvent& e) { chosen.push_back(e.value1); });
  const platform::Handle page = dialogs::dialog_window_by_id(app::kProfilePage);
  const platform::Handle field = dialogs::dialog_field(page, app::kProfileField);
  ASSERT_NE(field, platform::Handle::none);

  // Only the right button opens it: the left click reaches the picture's row as a left-button
  // release over the field, and the row opens nothing.
  const int before = platform::testing::floating_menus_shown();
  platform::testing::inject(app::kProfilePage, platform::testing::click(app::kProfileField));
  windows::ToolkitEvent release;
  bool taken = false;
  for (int i = 0; i < 400 && release.value4 != app::kProfileField; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    const bool row = dispatch::dispatch_event(kind, event);
    if (kind == windows::kind::mouse_up && event.value4 == app::kProfileField) {
      release = event;
      taken = row;
    }
  }
  ASSERT_EQ(release.value4, app::kProfileField) << "the left click never arrived";
  EXPECT_EQ(release.value1, 1);  // the left button
  EXPECT_TRUE(taken);
  EXPECT_EQ(platform::testing::floating_menus_shown(), before);

  platform::testing::answer_floating_menu(40177);
  platform::testing::inject(app::kProfilePage, platform::testing::right_click(app::kProfileField));
  main_window_test::dispatch_until_command(40177);
  EXPECT_EQ(chosen, std::vector<int>{40177});
  ASSERT_EQ(platform::testing::floating_menus_shown(), before + 1);

  const platform::testing::ShownFloatingMenu menu = platform::testing::last_floating_menu();
  std::vector<std::string> texts;
  for (const auto& item : menu.items) texts.push_back(item.separator ? "-" : item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Copy", "Print Current Plot", "-", "Display Options"}));
  // The click went to the picture's centre.
  const platform::Rect r = platform::control_client_rect(field);
  const platform::Point centre = platform::window_to_screen(page, {r.x + r.width / 2, r.y + r.height / 2});
  ASSERT_GT(r.width, 0);
  EXPECT_NEAR(menu.position.x, centre.x, 1);
  EXPECT_NEAR(menu.position.y, centre.y, 1);
}

}  // namespace
