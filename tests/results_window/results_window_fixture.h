#pragma once
// The results window as the user meets it: a two-section project (a closed-ended pile and an
// open-ended pipe) written, opened into the views' window and run for real, then the window
// opened as the main window's Analysis Results opens it. The views above the results window (the
// design and settlement charts, the report) register their rows and fill the results rows' typed
// calls as the main program has them do, so every command of the window reaches the real
// routine. The main program's own commands (Analysis Results with its boxes, File > New, About)
// are tested in tests/app.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dispatch/event_dispatch.h"
#include "event_driving.h"
#include "example_project.h"
#include "platform/canvas.h"
#include "model/project_model.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/window_system.h"
#include "windows/window_ops.h"
#include "input/menu_commands.h"
#include "key_codes.h"
#include "reports/results_calls.h"
#include "results/rows.h"
#include "results_design/rows.h"
#include "results_settlement/rows.h"
#include "results/output_window.h"
#include "results/window_state.h"
#include "results_window_project.h"
#include "run_project_fixture.h"
#include "settlement_run/analysis_run.h"
#include "windows/events.h"
#include "views_window.h"
#include "windows/window_table.h"

namespace results_window_test {

using key_codes::kDownArrow;
using key_codes::kUpArrow;
// The Page Setup dialog's template.
inline constexpr int kPageSetupDialog = 32010;
// The window's More Results command and its toolbar button.
inline constexpr int kMoreResults = 40093;
inline constexpr int kMoreResultsButton = 40109;

// The rest of the views' registration, after the input, CPT and results views' rows, in the main
// program's order: the input view's menu commands (the results window's twins of its summaries
// reach them), then the design and settlement charts' rows and the report's calls.
inline void register_upper_views(dispatch::ProgramState& state) {
  input::register_define_commands(state);
  results_design::register_rows(state);
  results_settlement::register_rows(state);
  // The build's web host is blank by default, as in these tests: the boxes name no address.
  reports::wire_results_calls(state, "");
}

class ResultsWindow : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    // The results window's tests report their field changes where they need them (the program
    // turns them on only once its loop starts).
    windows::EventEnable(windows::kind::field_changed, 0);
    results::results_window_state_reset();
    register_upper_views(views_test::state());
  }
  void TearDown() override {
    results::CLOSEOUTPUTWINDOW();
    results::results_window_state_reset();
    ViewsWindowTest::TearDown();
  }

  // Writes the two-section project in the unit system, opens it into the window and runs it;
  // the pile lengths `settled` (none by default) get a settlement analysis under 500 kN.
  void run_project(int units = model::kUnitsSI, const std::vector<int>& settled = {}) {
    run_written(*run_support::make_results_window_project(units, settled), "pile.fdr");
  }
  // The example project (an open-ended pipe and a closed section) written, opened and run.
  void run_example() { run_written(*fundara_example::example_project(), "example.fdr"); }
  void run_written(const model::ProjectModel& built, const std::string& file) {
    path_ = at(file);
    ASSERT_TRUE(run_support::write_project(built, path_));
    ASSERT_TRUE(views_test::open_project(path_));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
    ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
  }

  // Analysis Results as the main window's menu opens the results window (the command's own
  // checks and boxes are the main program's, tested in tests/app).
  static void open_window() { results::load_output_window(views_test::state()); }

  static int window() { return results::results_window_state().OUTPUTWINDOWSTATE.window; }
  static platform::Handle frame() { return windows::window_slot(window()).frame; }

  // The window opened afresh on the screen in force, as it opens or maximised on a screen of
  // width x height (its frame given the whole screen).
  static void reopen_window(int width, int height, bool maximised) {
    results::CLOSEOUTPUTWINDOW();
    open_window();
    ASSERT_TRUE(results::output_window_open());
    if (!maximised) return;
    const platform::Point inner = platform::frame_inner_size(frame());
    const platform::Point client = platform::client_size(windows::window_slot(window()).client);
    windows::WindowSetCurrent(window());
    windows::WindowMoveSize(width - (inner.x - client.x), height - (inner.y - client.y), 0, 0);
  }

  // A click on the window's menu or toolbar, carried through the loop until its command ran.
  static void click_output_menu(int command) { event_driving::menu_command(frame(), window(), command); }
  static void click_output_toolbar(int command) {
    platform::testing::toolbar_click(frame(), 0, command);
    views_test::dispatch_until_command(command);
  }
  static void click_page_toolbar(int command) {
    platform::testing::toolbar_click(windows::window_slot(results::results_window_state().OUTPUTWINDOWSTATE.rightPane).frame,
                                     1, command);
    views_test::dispatch_until_command(command);
  }

  // The list's selection put as the user leaves it (flags per section), then reported as the
  // list's change.
  static void choose_sections(std::vector<int> flags);

  // Message boxes shown from now on.
  std::size_t boxes_before() const { return platform::testing::message_boxes_seen().size(); }
  static std::vector<platform::testing::MessageBoxSeen> boxes_since(std::size_t before) {
    const auto& all = platform::testing::message_boxes_seen();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  // What a dialog's picture field shows, read from its canvas.
  static std::vector<int> picture_pixels(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int width = 0, height = 0;
    platform::Canvas canvas = platform::Canvas::none;
    dialogs::DialogFieldDrawableSelect(field, canvas, width, height);
    std::vector<int> pixels(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0)));
    for (int y = 0; y < height; ++y)
      platform::canvas_get_row(canvas, 0, y, pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width);
    return pixels;
  }

  // A field change as the loop hands it to its row: a grid's current cell moved, or the focus
  // came to a field (change 0); a cell's, list's or combo's value changed (1).
  static void grid_change(int dialog, int grid, int change) {
    windows::ToolkitEvent event;
    event.window = dialog;
    event.value2 = grid;
    event.value3 = change;
    EXPECT_TRUE(dispatch::dispatch_event(windows::kind::field_changed, event));
  }

  // Writes a project of the run fixture (one section, a few lengths) in SI or English units,
  // with or without results flagged; returns its path.
  std::string write_project(const std::string& name, int units = 1, bool results = false) const {
    const std::string path = at(name);
    EXPECT_TRUE(run_support::write_small_project(path, units, results)) << path;
    return path;
  }

  std::string path_;
};

// The picture form drawn into a new memory bitmap of 1800 x 1250 pixels, read back through
// the clipboard.
struct Picture {
  int width = 0, height = 0;
  std::vector<int> pixels;
};
Picture picture_form();
Picture clipboard_picture();

}  // namespace results_window_test
