#pragma once
// The results window as the user meets it: a two-section project (a closed-ended pile and an
// open-ended pipe) written, opened into the program's window and run for real, then the window
// opened from the main window's menu. The routines of the views above the results window (the
// design and settlement charts, the report), which its rows reach through the program's typed
// calls, record their calls under their names, so that every command of the window can be
// followed to the routine it reaches; the results view's own routines run for real.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dispatch/event_dispatch.h"
#include "platform/canvas.h"
#include "main_window_driver.h"
#include "model/project_model.h"
#include "open_window.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/window_system.h"
#include "dispatch/program_calls.h"
#include "results/output_window.h"
#include "results/window_state.h"
#include "run_project_fixture.h"
#include "settlement_run/analysis_run.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace results_window_test {

// Routines of the views above the results window that its commands reach.
inline const std::vector<std::string>& recorded_routines() {
  static const std::vector<std::string> names{
      "SAVEFUNDARARESULTSINTOTEXTFILE", "PRINTFUNDARAOUTPUT", "LOADFUNDARAMULTIPLEPLOT", "LOADFUNDARADESIGNPLOT",
      "LOADFUNDARADESIGNPLOTPIPESECTION", "LOADPSCURVEDIALOG", "LOADPSCURVEDIALOGFLEMING", "LOADAFCURVEDIALOG",
      "LOADTZCURVEDIALOG", "LOADQZCURVEDIALOG"};
  return names;
}

class ResultsWindow : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    results::results_window_state_reset();
    program_routines_ = dispatch::program_calls().results;
    main_window_test::record_results_calls({recorded_routines().begin(), recorded_routines().end()});
  }
  void TearDown() override {
    results::CLOSEOUTPUTWINDOW();
    results::results_window_state_reset();
    MainWindowTest::TearDown();
  }

  static model::ProjectModel& project() { return app::app_state().project; }

  // The program's own routines behind the results window's commands again, in place of the
  // recorders: the calls as the main program filled them.
  void use_program_routines() const { dispatch::program_calls().results = program_routines_; }

  // Writes the two-section project in the unit system, opens it into the window and runs it;
  // the pile lengths `settled` (none by default) get a settlement analysis under 500 kN.
  void run_project(int units = model::kUnitsSI, const std::vector<int>& settled = {}) {
    run_support::RunProjectSpec spec;
    run_support::SectionSpec pipe;
    pipe.type = model::kSectionPipe;
    pipe.d1 = 0.6;
    pipe.d2 = 0.56;
    pipe.E = 2.0e8;
    pipe.pipe_end = model::kPipeOpen;
    spec.sections = {run_support::SectionSpec{}, pipe};
    spec.N = 10;
    spec.units = units;
    spec.selected = settled;
    if (!settled.empty()) spec.P = 500.0;
    auto built = run_support::make_run_project(spec);
    built->PILESECTIONTABLE.SECTIONNAME[1] = "Bored pile";
    built->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe";
    built->PROJECTTITLE.TITLE = "Quay wall";
    built->PROJECTTITLE.JOBNUMBER = "J-12";
    built->PROJECTTITLE.ENGINEER = "R. Engineer";
    path_ = at("pile.fdr");
    ASSERT_TRUE(run_support::write_project(*built, path_));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path_));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
    ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
  }

  // Analysis Results from the main window's menu.
  static void open_window() { main_window_test::click_menu(40050); }

  static int window() { return results::results_window_state().OUTPUTWINDOWSTATE.window; }
  static platform::Handle frame() { return windows::window_slot(window()).frame; }

  // A click on the window's menu or toolbar, carried through the loop until its command ran.
  static void click_output_menu(int command) {
    platform::testing::click_menu_item(frame(), command);
    main_window_test::dispatch_until_command(command);
  }
  static void click_output_toolbar(int command) {
    platform::testing::toolbar_click(frame(), 0, command);
    main_window_test::dispatch_until_command(command);
  }
  static void click_page_toolbar(int command) {
    platform::testing::toolbar_click(windows::window_slot(results::results_window_state().OUTPUTWINDOWSTATE.rightPane).frame,
                                     1, command);
    main_window_test::dispatch_until_command(command);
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

  // Analysis Results from the menu when it is to show one box, answered; that box.
  platform::testing::MessageBoxSeen open_window_for_box() const {
    const std::size_t before = boxes_before();
    platform::testing::answer_message_box(1);
    open_window();
    const auto boxes = boxes_since(before);
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? platform::testing::MessageBoxSeen{} : boxes.front();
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

  // A grid's field change as the loop hands it to its row: the current cell moved (change 0) or
  // a cell's value changed (1).
  static void grid_change(int dialog, int grid, int change) {
    windows::ToolkitEvent event;
    event.window = dialog;
    event.value2 = grid;
    event.value3 = change;
    EXPECT_TRUE(dispatch::dispatch_event(windows::kind::field_changed, event));
  }

  std::string path_;

 private:
  dispatch::ProgramCalls::Results program_routines_;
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
