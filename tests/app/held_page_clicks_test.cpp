// A click inside a window's page (the input panel's buttons, the ground profile, the results
// chart) that the window system took in one round with a command, while the program was busy,
// never runs in the command's place: where the command brings up a dialog, the dialog comes and
// the click, taken before it was up, comes to nothing; where it brings up none (the Copying
// notice of Copy Graph, which asks nothing, among them), the command runs and then the click, in
// that order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dispatch/event_dispatch.h"
#include "event_driving.h"
#include "example_project.h"
#include "graphics/clipboard.h"
#include "input/pile_sections.h"
#include "input_dialog_steps.h"
#include "main_window.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/application.h"
#include "resources/names/design_plots.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_options.h"
#include "resources/names/input_summaries.h"
#include "resources/names/results_plot_selection.h"
#include "resources/names/results_window.h"
#include "results/output_window.h"
#include "results/window_state.h"
#include "run_project_fixture.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace held_page_clicks_test {
namespace {

namespace pt = platform::testing;
namespace commands = res::application;
namespace steps = input_dialog_steps;

// Where a command is clicked: the main window's menu or toolbar, the ground profile's side
// toolbar, the results window's menu or toolbar.
enum class Place { menu, toolbar, profile_toolbar, results_menu, results_toolbar };

struct Command {
  const char* what;
  Place place;
  int command;
  int dialog;           // the dialog it brings up; 0: none
  bool copies = false;  // brings up none and copies the picture (else: switches the units)
};

void queue(const Command& c) {
  const auto results_frame = [] {
    return windows::window_slot(results::results_window_state().OUTPUTWINDOWSTATE.window).frame;
  };
  switch (c.place) {
    case Place::menu:
      pt::click_menu_item(windows::window_slot(0).frame, c.command);
      break;
    case Place::toolbar:
      pt::toolbar_click(windows::window_slot(0).frame, 0, c.command);
      break;
    case Place::profile_toolbar:
      pt::toolbar_click(windows::window_slot(app::ground_profile_pane()).frame, 1, c.command);
      break;
    case Place::results_menu:
      pt::click_menu_item(results_frame(), c.command);
      break;
    case Place::results_toolbar:
      pt::toolbar_click(results_frame(), 0, c.command);
      break;
  }
}

// A click on a page: the field it lands on, the events it gives there (a press's value1, a
// picture's value4 names the field) and what it shows once run. A left click on a picture does
// nothing but hand the rows its press and its release, in that order.
enum class Shows { press_and_release, one_section, three_sections, section_dialog, pop_up, plot_selection, table_tab };

struct Click {
  const char* what;
  int dialog;
  int field;
  pt::FieldInput (*input)(int field);
  Shows shows;
  int tab = -1;  // a click on this tab (its position) of the dialog's tab field, in place of input
};

// The results page's tab field (its template names no constant) and its tabs' positions.
constexpr int kPageTabField = 1745;
constexpr int kPlotsTab = 0;
constexpr int kTableTab = 1;

platform::Handle page_tabs() {
  return dialogs::dialog_field(dialogs::dialog_window_by_id(results::kPageTabs), kPageTabField);
}

bool of_click(const Click& c, int kind, const windows::ToolkitEvent& e) {
  if (kind == windows::kind::tab_changed) return c.tab >= 0 && e.window == c.dialog;
  if (kind == windows::kind::push_button) return e.value1 == c.field && e.window == c.dialog;
  const bool mouse = kind == windows::kind::mouse_down || kind == windows::kind::mouse_up ||
                     kind == windows::kind::double_click;
  return mouse && e.value4 == c.field && e.window == c.dialog;
}

// One event as the loop handed it on: the command clicked, the click's, or another.
enum class Seen { command, click, other };

// Everything the window system holds taken in one round (event_driving::take_the_round), each
// event seen as the command, the click's or another.
std::vector<Seen> take_the_round(const Command& command, const Click& click, std::vector<int>& click_kinds) {
  std::vector<Seen> seen;
  click_kinds.clear();
  event_driving::take_the_round([&](int kind, const windows::ToolkitEvent& event) {
    if (kind == windows::kind::command && event.value1 == command.command) {
      seen.push_back(Seen::command);
    } else if (of_click(click, kind, event)) {
      seen.push_back(Seen::click);
      click_kinds.push_back(kind);
    } else {
      seen.push_back(Seen::other);
    }
  });
  return seen;
}

class HeldPageClicks : public input_dialog_steps::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    file_ = at("example.fdr");
    ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), file_));
  }
  void TearDown() override {
    pt::clear_floating_menu_answers();
    ProgramWindowTest::TearDown();
  }

  // What the click shows, seen now.
  [[nodiscard]] bool showing(Shows s) const {
    switch (s) {
      case Shows::press_and_release:
        return click_kinds_ == std::vector<int>{windows::kind::mouse_down, windows::kind::mouse_up};
      case Shows::one_section: return steps::project().PILESECTIONTABLE.NUMSECTIONS == 1;
      case Shows::three_sections: return steps::project().PILESECTIONTABLE.NUMSECTIONS == 3;
      case Shows::section_dialog: return steps::shown(input::kPileSectionDialog);
      case Shows::pop_up: return pt::floating_menus_shown() > menus_;
      case Shows::plot_selection: return steps::shown(res::results_plot_selection::plot_selection_dialog);
      // The tab or its page: either shown is the click's.
      case Shows::table_tab:
        return platform::current_tab(page_tabs()) == kTableTab ||
               platform::is_really_visible(dialogs::dialog_window_by_id(results::kGridPage));
    }
    return false;
  }

  // The command and the click in one round: the command's dialog up and the click gone, or,
  // for a command that brings up none, the command and then the click.
  void expect_in_one_round(const Command& command, const Click& click) {
    SCOPED_TRACE(std::string(command.what) + ", then " + click.what);
    const std::vector<std::byte> before = steps::project_bytes();
    const int sections = steps::project().PILESECTIONTABLE.NUMSECTIONS;
    const int units = steps::project().ANALYSISOPTIONS.UNITFLAG;
    menus_ = pt::floating_menus_shown();
    if (click.shows == Shows::pop_up) pt::dismiss_floating_menu();
    int status = -1;
    if (command.copies) graphics::ClipboardPutText(status, "before", 7);
    queue(command);
    if (click.tab >= 0) {
      const platform::Rect r = platform::tab_rect(page_tabs(), click.tab);
      pt::mouse_click(page_tabs(), 1, r.x + r.width / 2, r.y + r.height / 2);
    } else {
      pt::inject(click.dialog, click.input(click.field));
    }
    const std::vector<Seen> seen = take_the_round(command, click, click_kinds_);
    const auto command_at = std::find(seen.begin(), seen.end(), Seen::command);
    const auto click_at = std::find(seen.begin(), seen.end(), Seen::click);
    ASSERT_NE(command_at, seen.end()) << "the command never ran";
    if (command.dialog != 0) {
      EXPECT_TRUE(steps::shown(command.dialog)) << "the command's dialog is not up";
      EXPECT_EQ(click_at, seen.end()) << "the click ran past the dialog";
      EXPECT_FALSE(showing(click.shows)) << "the click's effect is there";
      if (click.tab >= 0) {
        // The tab is back on the page the program drew, and that page is the one on the screen.
        EXPECT_EQ(platform::current_tab(page_tabs()), kPlotsTab);
        EXPECT_TRUE(platform::is_really_visible(dialogs::dialog_window_by_id(results::kChartPage)));
      }
      EXPECT_EQ(steps::project().PILESECTIONTABLE.NUMSECTIONS, sections);
      EXPECT_TRUE(steps::project_bytes() == before) << "the project changed";
    } else {
      if (command.copies) {
        int width = 0;
        graphics::ClipboardQuery(3, 2, width);
        EXPECT_EQ(width, 1800) << "the picture is not on the clipboard";
      } else {
        EXPECT_NE(steps::project().ANALYSISOPTIONS.UNITFLAG, units) << "the unit switch was lost";
      }
      ASSERT_NE(click_at, seen.end()) << "the click was lost";
      EXPECT_LT(command_at, click_at) << "the click ran before the command";
      EXPECT_TRUE(showing(click.shows)) << "the click's effect is not there";
    }
    for (const int dialog : {command.dialog, input::kPileSectionDialog,
                             res::results_plot_selection::plot_selection_dialog})
      if (dialog != 0) steps::hide_if_shown(dialog);
    main_window_test::settle();
    pt::clear_floating_menu_answers();
    steps::refuse_questions();
  }

  std::string file_;
  int menus_ = 0;
  std::vector<int> click_kinds_;  // the kinds of the click's events the rows were handed
};

constexpr Click kProfileLeft{"a click on the ground profile", app::kProfilePage, app::kProfileField, pt::click,
                             Shows::press_and_release};
constexpr Click kProfileRight{"a right click on the ground profile", app::kProfilePage, app::kProfileField, pt::right_click,
                              Shows::pop_up};

// The example's two sections: the input panel's Delete, Add and Edit, and the ground profile,
// after each kind of command of the main window.
TEST_F(HeldPageClicks, TheInputPanelsButtonsAndTheProfileNeverTakeTheCommandsPlace) {
  const Command kinds[] = {
      {"the profile toolbar's Pile summary", Place::profile_toolbar, commands::pile_summary_button,
       res::input_summaries::pile_summary_dialog},
      {"the profile toolbar's Soil summary", Place::profile_toolbar, commands::soil_layer_summary_button,
       res::input_summaries::soil_summary_dialog},
      {"Define > Soil Layers", Place::menu, commands::soil_layers, res::input_layers::soil_layers_dialog},
      {"the main toolbar's Analysis Option", Place::toolbar, commands::analysis_option_button,
       res::input_options::analysis_option_dialog},
      {"Define > Unit, the other system", Place::menu, 0, 0},
      {"the profile toolbar's Copy Graph", Place::profile_toolbar, commands::copy_graph_button, 0, true},
  };
  const Click clicks[] = {
      kProfileLeft,
      kProfileRight,
      {"the panel's Delete", app::kInputPanel, commands::input_panel_delete_button, pt::click, Shows::one_section},
      {"the panel's Add", app::kInputPanel, commands::input_panel_add_button, pt::click, Shows::three_sections},
      {"the panel's Edit", app::kInputPanel, commands::input_panel_edit_button, pt::click, Shows::section_dialog},
  };
  // The clicks outermost, Edit last: put away from here, the section dialog it opens leaves the
  // next left click on the profile to come to nothing.
  for (const Click& click : clicks) {
    for (Command command : kinds) {
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
      main_window_test::settle();
      ASSERT_EQ(steps::project().PILESECTIONTABLE.NUMSECTIONS, 2);
      if (command.command == 0 && !command.copies)
        command.command =
            steps::project().ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI ? commands::english_units : commands::si_units;
      expect_in_one_round(command, click);
    }
  }
}

// After a run: the results chart by a click, a double click and a right click, and the ground
// profile, after a command of the results window and of the profile's toolbar.
TEST_F(HeldPageClicks, TheResultsChartNeverTakesTheCommandsPlace) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
  ASSERT_NO_FATAL_FAILURE(steps::run_analysis());
  main_window_test::settle();
  steps::refuse_questions();
  const Command kinds[] = {
      {"the results toolbar's Single Axial Design Capacity Plot", Place::results_toolbar,
       res::results_window::single_design_plot_button, res::design_plots::multiple_sections_plot_dialog},
      {"More Results > Multiple Axial Design Capacity Plot", Place::results_menu, res::results_window::multiple_design_plot,
       res::design_plots::design_plots_dialog},
      {"the profile toolbar's Pile summary", Place::profile_toolbar, commands::pile_summary_button,
       res::input_summaries::pile_summary_dialog},
  };
  const Click clicks[] = {
      {"a click on the chart", results::kChartPage, results::kChartField, pt::click, Shows::press_and_release},
      {"a double click on the chart", results::kChartPage, results::kChartField, pt::double_click, Shows::plot_selection},
      {"a right click on the chart", results::kChartPage, results::kChartField, pt::right_click, Shows::pop_up},
      kProfileRight,
      {"a click on the results page's Table tab", results::kPageTabs, kPageTabField, pt::click, Shows::table_tab,
       kTableTab},
  };
  for (const Command& command : kinds) {
    for (const Click& click : clicks) expect_in_one_round(command, click);
  }
  EXPECT_EQ(steps::project().RESULTSFLAG, 1);
}

// The design chart's dialog after a run: its Apply (which draws the chart again) and then a
// right click on the chart in one round of the window system: the chart's pop-up comes after the
// update has run, not before it.
TEST_F(HeldPageClicks, ARightClickOnTheDesignChartWaitsForItsUpdate) {
  namespace design = res::design_plots;
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
  ASSERT_NO_FATAL_FAILURE(steps::run_analysis());
  main_window_test::settle();
  steps::refuse_questions();
  steps::results_menu(res::results_window::multiple_design_plot);
  ASSERT_TRUE(steps::shown(design::design_plots_dialog));
  const int menus = pt::floating_menus_shown();
  pt::dismiss_floating_menu();
  pt::inject(design::design_plots_dialog, pt::click(design::design_plots_apply_button));
  pt::inject(design::design_plots_dialog, pt::right_click(design::design_plots_picture));
  enum class Step { update, pop_up };  // Apply's press; the chart's right press
  std::vector<Step> seen;
  event_driving::take_the_round([&](int kind, const windows::ToolkitEvent& event) {
    if (kind == windows::kind::push_button && event.value1 == design::design_plots_apply_button)
      seen.push_back(Step::update);
    // The chart's right press, whose row shows the pop-up.
    if (kind == windows::kind::mouse_down && event.value4 == design::design_plots_picture)
      seen.push_back(Step::pop_up);
  });
  EXPECT_EQ(seen, (std::vector<Step>{Step::update, Step::pop_up}));
  EXPECT_GT(pt::floating_menus_shown(), menus) << "the chart's pop-up never came";
  steps::hide_if_shown(design::design_plots_dialog);
  main_window_test::settle();
  pt::clear_floating_menu_answers();
}

}  // namespace
}  // namespace held_page_clicks_test
