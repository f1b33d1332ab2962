// Every dialog the program can open fits a laptop screen's room, frame and all; on a smaller
// screen a dialog opened by the program's commands keeps its caption, its edges and its OK and
// Apply within the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "grid/api.h"
#include "grid/store.h"
#include "grid/window.h"
#include "input/pile_sections.h"
#include "input_dialog_steps.h"
#include "key_codes.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "resources/application.h"
#include "resources/names/application.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/design_plots.h"
#include "resources/names/input_sections.h"
#include "resources/names/node_curves.h"
#include "resources/names/results_window.h"
#include "resources/toolkit.h"
#include "services/resource_parse.h"
#include "windows/startup.h"
#include "windows/system_info.h"

namespace dialog_screen_fit_test {
namespace {

namespace pt = platform::testing;
namespace steps = input_dialog_steps;

// A 1366 x 768 laptop screen less a 40-pixel panel.
constexpr int kRoomWidth = 1366;
constexpr int kRoomHeight = 728;

// Every dialog template of the program's resources (the program's and the toolkit's) that opens
// as a window of its own (not a pane, a page nor a grid's column template): its frame, the dialog at
// the dialog-unit base of 96 DPI plus the platform's allowance for caption and borders, fits
// the room. (Pile Sections stacked its groups in one column, 372 x 907 pixels.)
TEST(DialogFrames, EveryDialogOfTheProgramFitsALaptopScreensRoom) {
  resources::register_toolkit();
  resources::register_application();
  const platform::Margins edge = platform::kFrameAllowance;
  int checked = 0;
  for (const services::EmbeddedResourceFile* file : services::embedded_resources()) {
    SCOPED_TRACE(std::string(file->file));
    const services::ParsedResources parsed = services::parse_resources(file->text, std::string(file->file));
    ASSERT_FALSE(parsed.has_errors());
    // A grid's column-definition template is read for its columns, never shown: the fourth
    // number of a line of a [Grids] section names it.
    std::vector<int> column_templates;
    for (const services::ExtensionBlock& block : parsed.extensions) {
      std::istringstream lines(block.text);
      bool grids = false;
      for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[")) {
          grids = line.starts_with("[Grids]");
          continue;
        }
        std::istringstream words(line);
        int id = 0, columns = 0, rows = 0, dialog = 0;
        if (grids && words >> id >> columns >> rows >> dialog) column_templates.push_back(dialog);
      }
    }
    for (const services::DialogTemplate& d : parsed.dialogs) {
      if (d.child() || std::find(column_templates.begin(), column_templates.end(), d.number) != column_templates.end())
        continue;
      // The older Soil Layer dialog opens only from the step tree's dialog, which no command
      // shows; on a screen too small for it, it scrolls.
      if (d.number == 120) continue;
      const platform::Rect r = dialogs::dialog_units_rect(0, 0, d.width, d.height, 6, 13);
      const int frame_width = r.width + edge.left + edge.right;
      const int frame_height = r.height + edge.top + edge.bottom;
      EXPECT_LE(frame_width, kRoomWidth) << "dialog " << d.number << " \"" << d.title << "\"";
      EXPECT_LE(frame_height, kRoomHeight) << "dialog " << d.number << " \"" << d.title << "\"";
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// A rectangle on the screen.
struct ScreenBox {
  int left, top, right, bottom;
  [[nodiscard]] bool holds(const ScreenBox& inner) const {
    return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
  }
};
std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}
ScreenBox control_box(platform::Handle h) {
  const platform::Point at = platform::window_to_screen(h, {0, 0});
  const platform::Rect r = platform::control_client_rect(h);
  return {at.x, at.y, at.x + r.width, at.y + r.height};
}
// A top-level dialog's frame as planned: its window and the platform's allowance around it.
ScreenBox frame_box(platform::Handle dialog) {
  const platform::Rect r = platform::window_rect(dialog);
  const platform::Margins edge = platform::kFrameAllowance;
  return {r.x - edge.left, r.y - edge.top, r.x + r.width + edge.right, r.y + r.height + edge.bottom};
}

// A 1024 x 768 screen with a 40-pixel panel at its foot, the main window opened on it.
class SmallScreen : public steps::ProgramWindowTest {
 protected:
  void SetUp() override {
    platform::ScreenInfo screen;
    screen.geometry = {0, 0, 1024, 768};
    screen.available = {0, 0, 1024, 728};
    pt::override_screens({screen});
    int unused = 0;
    windows::SystemInterfacesLoad(unused, unused, unused, unused);  // the screens measured again
    ProgramWindowTest::SetUp();
    // The run fixture's pile with a CPT, for the CPT plots.
    file_ = steps::write_material_project(at("site.fdr"), false, true, false, {});
  }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    pt::clear_screen_override();
    int unused = 0;
    windows::SystemInterfacesLoad(unused, unused, unused, unused);
  }

  // The dialog is up, its frame within the screen's room, and each of its buttons whole on it.
  void expect_within(int dialog, const std::vector<int>& buttons) const {
    ASSERT_TRUE(steps::shown(dialog));
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    const ScreenBox room{0, 0, 1024, 728};
    const ScreenBox frame = frame_box(h);
    EXPECT_TRUE(room.holds(frame)) << "the frame " << frame;
    for (const int button : buttons) {
      const platform::Handle b = dialogs::dialog_field(h, button);
      ASSERT_NE(b, platform::Handle::none) << button;
      EXPECT_TRUE(platform::is_really_visible(b)) << button;
      const ScreenBox box = control_box(b);
      EXPECT_TRUE(room.holds(box)) << "button " << button << " at " << box;
      EXPECT_TRUE(frame.holds(box)) << "button " << button << " at " << box << " outside its dialog";
    }
  }

  std::string file_;
};

// Pile Sections and the wide results dialogs, each opened by its command: the frame (caption,
// close box and edges) within the screen's room and OK and Apply (or Close) on the screen.
TEST_F(SmallScreen, EachDialogKeepsItsFrameAndItsButtonsOnTheScreen) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
  main_window_test::settle();
  {
    SCOPED_TRACE("Define > Pile Sections");
    main_window_test::click_menu(res::application::pile_sections);
    expect_within(input::kPileSectionDialog, {res::input_sections::pile_section_ok_button,
                                              res::input_sections::pile_section_apply_button});
    steps::hide_if_shown(input::kPileSectionDialog);
  }
  ASSERT_NO_FATAL_FAILURE(steps::run_analysis());
  main_window_test::settle();
  steps::refuse_questions();
  struct View {
    const char* what;
    int command;
    int dialog;
    std::vector<int> buttons;
  };
  const View views[] = {
      {"Multiple Axial Design Capacity Plot", res::results_window::multiple_design_plot,
       res::design_plots::design_plots_dialog,
       {res::design_plots::design_plots_ok_button, res::design_plots::design_plots_apply_button}},
      {"Single Axial Design Capacity Plot", res::results_window::single_design_plot,
       res::design_plots::multiple_sections_plot_dialog, {res::design_plots::multiple_sections_ok_button, 1178}},
      {"T-Z Curve Plot", res::results_window::tz_curve_plot, res::node_curves::tz_curves_dialog,
       {res::node_curves::tz_curves_close_button, res::node_curves::tz_curves_plot_update_button}},
      {"Q-Z Curve Plot", res::results_window::qz_curve_plot, res::node_curves::qz_curves_dialog,
       {res::node_curves::qz_curves_close_button, res::node_curves::qz_curves_plot_update_button}},
      {"CPT Data Plot", res::results_window::cpt_data_plot, res::cpt_plots::cpt_plots_dialog, {}},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.what);
    steps::results_menu(v.command);
    expect_within(v.dialog, v.buttons);
    steps::hide_if_shown(v.dialog);
    main_window_test::settle();
  }
}

// The five wide results dialogs on the 1024 x 768 screen, each opened by its command: the
// screen's height holds each, so none scrolls down (they scroll only sideways, the screen being
// narrower than they); Tab from control to control brings each into sight, a grid's current
// cell too, until every control of the dialog was reached, and an arrow key's cell in a grid.
TEST_F(SmallScreen, TheWideResultsDialogsScrollOnlySidewaysAndShowWhatTabReaches) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
  main_window_test::settle();
  ASSERT_NO_FATAL_FAILURE(steps::run_analysis());
  main_window_test::settle();
  steps::refuse_questions();
  namespace dp = res::design_plots;
  namespace nc = res::node_curves;
  struct View {
    const char* what;
    int command;
    int dialog;
    std::vector<int> controls;  // every control Tab reaches (Customer Data is hidden)
  };
  const View views[] = {
      {"Multiple Axial Design Capacity Plot", res::results_window::multiple_design_plot, dp::design_plots_dialog,
       {dp::design_plots_pile_section_menu, dp::design_plots_grid, dp::display_design_action_information_check,
        dp::design_plots_select_all_button, dp::design_plots_select_none_button, dp::design_plots_apply_button,
        dp::design_plots_ok_button}},
      {"Single Axial Design Capacity Plot", res::results_window::single_design_plot, dp::multiple_sections_plot_dialog,
       {dp::multiple_sections_menu, dp::multiple_sections_grid,
        dp::multiple_sections_select_all_button, dp::multiple_sections_select_none_button,
        dp::multiple_sections_min_text, dp::multiple_sections_max_text, dp::multiple_sections_design_action_check,
        1178, dp::multiple_sections_ok_button}},
      {"T-Z Curve Plot", res::results_window::tz_curve_plot, nc::tz_curves_dialog,
       {nc::tz_curves_grid, nc::tz_curves_plot_update_button, nc::tz_curves_menu, nc::select_all_button,
        nc::tz_curves_unselect_all_button, nc::tz_curves_close_button}},
      {"Q-Z Curve Plot", res::results_window::qz_curve_plot, nc::qz_curves_dialog,
       {nc::qz_curves_grid, nc::qz_curves_plot_update_button, nc::qz_curves_menu, nc::qz_curves_select_all_button,
        nc::qz_curves_unselect_all_button, nc::qz_curves_close_button}},
      {"CPT Data Plot", res::results_window::cpt_data_plot, res::cpt_plots::cpt_plots_dialog, {}},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.what);
    steps::results_menu(v.command);
    ASSERT_TRUE(steps::shown(v.dialog));
    const platform::Handle h = dialogs::dialog_window_by_id(v.dialog);
    EXPECT_TRUE(ScreenBox({0, 0, 1024, 728}).holds(frame_box(h))) << "the frame " << frame_box(h);
    ASSERT_TRUE(platform::dialog_scrolls(h)) << "wider than the screen";
    EXPECT_GT(platform::dialog_scroll_limit(h).x, 0);
    EXPECT_EQ(platform::dialog_scroll_limit(h).y, 0) << "scrolls down though the screen's height holds it";
    // It opens at its top left, as designed, whichever control it gives the focus first.
    EXPECT_EQ(platform::dialog_content_rect(h).x, 0) << "opens scrolled sideways";
    std::vector<int> reached;
    for (int press = 0; press < 3 * static_cast<int>(v.controls.size()) && reached.size() < v.controls.size(); ++press) {
      const int at = platform::control_id(platform::focused_window());
      ASSERT_NE(at, 0) << "the focus left the dialog";
      pt::inject(v.dialog, pt::press_key(at, key_codes::kTabKey));
      main_window_test::settle();
      const int now = platform::control_id(platform::focused_window());
      EXPECT_TRUE(pt::focus_in_sight()) << "control " << now << " out of sight";
      if (std::find(reached.begin(), reached.end(), now) == reached.end()) reached.push_back(now);
    }
    for (const int control : v.controls) {
      EXPECT_NE(std::find(reached.begin(), reached.end(), control), reached.end()) << "never reached: " << control;
    }
    if (v.dialog == dp::design_plots_dialog) {
      // The arrow keys take the grid's current cell out of sight: the dialog follows it.
      platform::scroll_dialog_to(h, 0, 0);
      dialogs::WDialogSelect(v.dialog);
      dialogs::WDialogSetField(dp::design_plots_grid);
      main_window_test::settle();
      grid::GridRecord* g = grid::grid_of(dp::design_plots_grid);
      ASSERT_NE(g, nullptr);
      ASSERT_EQ(grid::GridWindowCurrentCellSet(*g, 0, 0, -1), 0);
      main_window_test::settle();
      ASSERT_TRUE(pt::focus_in_sight()) << "the first name";
      pt::inject(v.dialog, pt::press_key(dp::design_plots_grid, key_codes::kRightArrow));
      main_window_test::settle();
      EXPECT_EQ(g->currentColumn, 1);
      EXPECT_TRUE(pt::focus_in_sight()) << "the tick the arrow reached";
    }
    steps::hide_if_shown(v.dialog);
    main_window_test::settle();
  }
}

}  // namespace
}  // namespace dialog_screen_fit_test
