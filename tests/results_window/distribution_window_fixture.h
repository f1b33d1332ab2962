#pragma once
// The distributions window after a real run, driven as the user drives it: three sections (a
// solid pile, an open pipe and a third whose load steps all failed), lengths 4, 7 and 10 of
// N = 10 over 20 m selected, run once per unit system for the whole suite and opened from the
// saved file by each test; the window opened from the results window's menu with the program's
// own rows in the entry table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/record.h"
#include "platform/clipboard.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_settlement/distribution_table.h"
#include "results_settlement/distribution_window.h"
#include "results_settlement/distributions.h"
#include "results_values/distribution_values.h"
#include "results_window_fixture.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace results_window_test {

namespace rs = results_settlement;

inline const std::vector<int> kSelected{4, 7, 10};

class DistributionWindow : public ResultsWindow {
 protected:
  static void SetUpTestSuite() {
    folder_ = run_support::make_temp_folder();
    for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
      run_support::RunProjectSpec spec;
      run_support::SectionSpec pipe;
      pipe.type = model::kSectionPipe;
      pipe.d1 = 0.6;
      pipe.d2 = 0.56;
      pipe.E = 2.0e8;
      pipe.pipe_end = model::kPipeOpen;
      run_support::SectionSpec square;
      square.type = model::kSectionRectangular;
      square.d1 = square.d2 = 0.5;
      spec.sections = {run_support::SectionSpec{}, pipe, square};
      spec.N = 10;
      spec.K = 10;
      spec.P = 500.0;
      spec.units = units;
      spec.selected = kSelected;
      auto project = run_support::make_run_project(spec);
      project->PILESECTIONTABLE.SECTIONNAME[1] = "Bored pile";
      project->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe";
      project->PILESECTIONTABLE.SECTIONNAME[3] = "Square pile";
      const std::string file = file_of(units);
      ASSERT_TRUE(run_support::write_project(*project, file));
      const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, {});
      ASSERT_EQ(project->RESULTSFLAG, 1) << report.message.text.trimmed();
      // The third section: no load step of any length carried.
      for (int l = 1; l <= spec.N; ++l)
        for (int step = 1; step <= model::kMaxLoadSteps; ++step)
          project->AXIALFORCEDISTRIBUTIONRESULTS.step_status[3][l][step] = 0;
      ASSERT_TRUE(run_support::write_project(*project, file));
    }
  }
  static void TearDownTestSuite() { run_support::remove_temp_folder(folder_); }

  static std::string file_of(int units) {
    return folder_ + (units == model::kUnitsSI ? "/distributions.fdr" : "/distributions-ft.fdr");
  }

  void TearDown() override {
    for (const int dialog : {rs::kDistributionTableDialog, rs::kDistributionDialog}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }

  // The analysed project opened into the views' window, its results window open and the
  // distributions window opened from its menu.
  void open(int units) {
    ASSERT_TRUE(views_test::open_project(file_of(units)));
    ASSERT_EQ(project().RESULTSFLAG, 1);
    open_window();
    ASSERT_GT(window(), 0);
    windows::EventEnable(windows::kind::field_changed, 1);
    windows::EventEnable(windows::kind::mouse_up, 1);
    click_output_menu(kMoreResults);
    ASSERT_TRUE(shown(rs::kDistributionDialog));
  }

  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static int chosen(int list) {
    dialogs::WDialogSelect(rs::kDistributionDialog);
    int item = 0;
    dialogs::WDialogGetMenu(list, item);
    return item;
  }
  static int grid_rows() {
    dialogs::WDialogSelect(rs::kDistributionDialog);
    const grid::GridRecord* g = grid::grid_of(rs::kDistributionGrid);
    return g == nullptr ? -1 : g->rowCount;
  }
  static std::vector<std::string> grid_labels() {
    std::vector<std::string> labels;
    for (int r = 1; r <= grid_rows(); ++r) {
      std::string text(20, ' ');
      grid::WGridGetCellString(rs::kDistributionGrid, 1, r, services::TextRef(text.data(), text.size()));
      labels.emplace_back(services::trimmed(text));
    }
    return labels;
  }
  static std::vector<int> ticks() {
    std::vector<int> states;
    for (int r = 1; r <= grid_rows(); ++r) {
      int state = -1;
      grid::WGridGetCellCheckBox(rs::kDistributionGrid, 2, r, state);
      states.push_back(state);
    }
    return states;
  }

  // A list moved by the arrow keys from its item to `item`, each step handled as the loop hands
  // it on (a refused step may put the list back).
  static void choose(int list, int item) {
    const int from = chosen(list);
    for (int step = 0; step < std::abs(item - from); ++step) {
      const int key = from < item ? kDownArrow : kUpArrow;
      platform::testing::inject(rs::kDistributionDialog, platform::testing::press_key(list, key));
      views_test::dispatch_until(windows::kind::field_changed, list);
      views_test::settle();
    }
  }
  static int axes_box() {
    dialogs::WDialogSelect(rs::kDistributionDialog);
    return platform::check(dialogs::dialog_field(dialogs::dialog_window_by_id(rs::kDistributionDialog),
                                                 rs::kDistributionAxesBox));
  }
  static void set_axes_box(int state) {
    if (axes_box() == state) return;
    platform::testing::inject(rs::kDistributionDialog, platform::testing::click(rs::kDistributionAxesBox));
    views_test::dispatch_until(windows::kind::field_changed, rs::kDistributionAxesBox);
    views_test::settle();
  }
  // A click on a row's box, handled; a click on a cell that is not current may only make it
  // current, and the user clicks again.
  static void toggle(int row) {
    dialogs::WDialogSelect(rs::kDistributionDialog);
    grid::WGridSetCell(rs::kDistributionGrid, 2, row);
    views_test::settle();
    platform::testing::inject(rs::kDistributionDialog,
                              platform::testing::at_cell(platform::testing::click(rs::kDistributionGrid), 2, row));
    views_test::dispatch_until(windows::kind::field_changed, rs::kDistributionGrid);
    views_test::settle();
  }
  static void press(int button) {
    platform::testing::inject(rs::kDistributionDialog, platform::testing::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
    views_test::settle();
  }
  // The chart's picture repainted, as the window system asks for it.
  static void repaint() {
    views_test::dispatch_one(windows::kind::repaint, 0, 0, rs::kDistributionPicture);
  }
  // A right click on the chart answered with the pop-up's command, carried to the command.
  static void popup(int command) {
    platform::testing::answer_floating_menu(command);
    platform::testing::inject(rs::kDistributionDialog, platform::testing::right_click(rs::kDistributionPicture));
    views_test::dispatch_until_command(command);
  }

  static void mark_clipboard() {
    const std::vector<int> one{0x123456};
    ASSERT_TRUE(platform::clipboard_put_image(1, 1, one));
  }

  // The value of plot type q at node n of length l of section s, as the chart shows it.
  static float shown_value(int s, int l, int n, int q) {
    const double v = results_values::distribution_value(project(), s, l, n, q);
    const bool mm = q == results_values::kSettlementPlot && project().ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
    return mm ? static_cast<float>(v) * 1000.0f : static_cast<float>(v);
  }
  static float depth(int n) { return static_cast<float>(project().RESULTNODETABLE.node_depth[n]); }

  // A field of pdfinfo's answer.
  static std::string pdf_field(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(name + ":");
    if (at == std::string::npos) return {};
    const std::size_t begin = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(begin, info.find('\n', begin) - begin);
  }

  static inline std::string folder_;
};

}  // namespace results_window_test
