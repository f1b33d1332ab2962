#pragma once
// The t-z and q-z curve windows after real runs, driven as the user drives them: a two-section
// project (a solid pile and an open pipe) of N = 10 over 20 m in SI and in English units, and a
// one-section project of N = 100, each run once for the whole suite and opened from its saved
// file by each test; the windows opened from the results window with the program's own rows in
// the entry table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "chart_recording.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "platform/clipboard.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results/output_window.h"
#include "results_settlement/node_curve_window.h"
#include "results_values/node_curve_values.h"
#include "results_window_fixture.h"
#include "resources/names/application.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace results_window_test {

namespace rs = results_settlement;
namespace rv = results_values;
using rv::NodeCurveKind;

// What tells the two windows apart for a test.
struct NodeView {
  NodeCurveKind kind;
  int dialog, grid, list, picture;
  int menu_command, toolbar_command, tree_item;
  int plot, select_all, unselect_all, close;
  int copy, print;
  std::string_view caption, job_title, chart_title, model_heading;
};
inline constexpr NodeView kTzView{NodeCurveKind::tz, 103, 1065, 1719, 1451, 40060, 40102, 10006, 1584, 1582, 1583,
                                  1199, res::application::tz_curves_copy, res::application::tz_curves_print, "T-Z Curve Dialog for ",
                                  "t-z curves", "T-Z curve plot for the selected nodes", "T-Z Curve Model"};
inline constexpr NodeView kQzView{NodeCurveKind::qz, 241, 1585, 1590, 1591, 40062, 40131, 10007, 1586, 1587, 1588,
                                  1589, res::application::qz_curves_copy, res::application::qz_curves_print, "Q-Z Curve Dialog for ",
                                  "q-z curves", "Q-Z curve plot for the selected nodes", "Q-Z Curve Model"};
inline const std::vector<NodeView> kNodeViews{kTzView, kQzView};

class NodeCurveWindow : public ResultsWindow {
 protected:
  enum class Run { si, english, hundred };

  static void SetUpTestSuite() {
    folder_ = run_support::make_temp_folder();
    for (const Run run : {Run::si, Run::english, Run::hundred}) {
      run_support::RunProjectSpec spec;
      run_support::SectionSpec pipe;
      pipe.type = model::kSectionPipe;
      pipe.d1 = 0.6;
      pipe.d2 = 0.56;
      pipe.E = 2.0e8;
      pipe.pipe_end = model::kPipeOpen;
      spec.sections = {run_support::SectionSpec{}};
      if (run != Run::hundred) spec.sections.push_back(pipe);
      spec.N = run == Run::hundred ? 100 : 10;
      spec.units = run == Run::english ? model::kUnitsEnglish : model::kUnitsSI;
      spec.selected = {spec.N};
      auto project = run_support::make_run_project(spec);
      project->PILESECTIONTABLE.SECTIONNAME[1] = "Bored pile";
      project->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe";
      const std::string file = file_of(run);
      ASSERT_TRUE(run_support::write_project(*project, file));
      const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, {});
      ASSERT_EQ(project->RESULTSFLAG, 1) << report.message.text.trimmed();
    }
  }
  static void TearDownTestSuite() { run_support::remove_temp_folder(folder_); }

  static std::string file_of(Run run) {
    return folder_ + (run == Run::si ? "/nodes.fdr" : run == Run::english ? "/nodes-ft.fdr" : "/nodes-100.fdr");
  }

  void TearDown() override {
    for (const int dialog : {188, 103, 241}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }

  // The analysed project opened into the views' window with its results window (re)opened.
  void open(Run run = Run::si) {
    results::CLOSEOUTPUTWINDOW();
    results::results_window_state_reset();
    ASSERT_TRUE(views_test::open_project(file_of(run)));
    ASSERT_EQ(project().RESULTSFLAG, 1);
    open_window();
    ASSERT_GT(window(), 0);
    windows::EventEnable(windows::kind::field_changed, 1);
    windows::EventEnable(windows::kind::mouse_up, 1);
  }

  static platform::Handle dialog(const NodeView& v) { return dialogs::dialog_window_by_id(v.dialog); }
  static platform::Handle field(const NodeView& v, int id) { return dialogs::dialog_field(dialog(v), id); }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_really_visible(h);
  }
  static std::string title(int dialog) { return platform::dialog_title(dialogs::dialog_window_by_id(dialog)); }
  static int chosen_section(const NodeView& v) { return platform::current_item(field(v, v.list)) + 1; }

  static const grid::GridRecord* grid_of(const NodeView& v) {
    dialogs::WDialogSelect(v.dialog);
    return grid::grid_of(v.grid);
  }
  static int rows(const NodeView& v) {
    const grid::GridRecord* g = grid_of(v);
    return g == nullptr ? -1 : g->rowCount;
  }
  // The ticked rows.
  static std::vector<int> ticked(const NodeView& v) {
    std::vector<int> out;
    const int n = rows(v);
    for (int r = 1; r <= n; ++r) {
      int state = 0;
      grid::WGridGetCellCheckBox(v.grid, rs::kNodeTickColumn, r, state);
      if (state == 1) out.push_back(r);
    }
    return out;
  }
  static std::string cell(const NodeView& v, int column, int row) {
    dialogs::WDialogSelect(v.dialog);
    std::string text(80, ' ');
    grid::WGridGetCellString(v.grid, column, row, services::TextRef(text.data(), text.size()));
    return std::string(services::trimmed(text));
  }
  // The text and background colours of a row's cell; -1 where the cell keeps its own.
  static std::pair<int, int> colours(const NodeView& v, int column, int row) {
    const grid::GridRecord* g = grid_of(v);
    int text = -1, background = -1;
    grid::GridCellColours(*g, column - 1, row - 1, text, background);
    return {text, background};
  }
  static std::vector<int> stored(const NodeView& v) {
    const model::TzCurveSelection& s = rs::node_selection_store(project(), v.kind);
    std::vector<int> out;
    for (int k = 1; k <= s.count; ++k) out.push_back(s.nodes[k]);
    return out;
  }

  static void menu(const NodeView& v) { click_output_menu(v.menu_command); }
  static void press(const NodeView& v, int button) {
    platform::testing::inject(v.dialog, platform::testing::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
    views_test::settle();
  }
  // A click on the tick of a row, handled (a click on a cell that is not current makes it
  // current; the user clicks again).
  static void toggle(const NodeView& v, int row) {
    const std::vector<int> was = ticked(v);
    for (int attempt = 0; attempt < 2 && ticked(v) == was; ++attempt) {
      platform::testing::inject(v.dialog, platform::testing::at_cell(platform::testing::click(v.grid),
                                                                     rs::kNodeTickColumn, row));
      views_test::dispatch_until(windows::kind::field_changed, v.grid);
      views_test::settle();
    }
  }
  static void next_section(const NodeView& v) {
    platform::testing::inject(v.dialog, platform::testing::press_key(v.list, kDownArrow));
    views_test::dispatch_until(windows::kind::field_changed, v.list);
    views_test::settle();
  }
  // A click on the View cell of a row, made current first (a click on another cell only moves
  // there).
  static void view(const NodeView& v, int row) {
    dialogs::WDialogSelect(v.dialog);
    grid::WGridSetCell(v.grid, rs::kNodeViewColumn, row);
    views_test::settle();
    platform::testing::inject(v.dialog, platform::testing::at_cell(platform::testing::click(v.grid),
                                                                   rs::kNodeViewColumn, row));
    views_test::dispatch_until(windows::kind::grid_button, v.grid);
    views_test::settle();
  }
  // A right click on the chart answered with the pop-up's command, carried to the command.
  static void popup(const NodeView& v, int command) {
    platform::testing::answer_floating_menu(command);
    platform::testing::inject(v.dialog, platform::testing::right_click(v.picture));
    views_test::dispatch_until_command(command);
    views_test::settle();
  }
  static void mark_clipboard() {
    const std::vector<int> one{0x123456};
    ASSERT_TRUE(platform::clipboard_put_image(1, 1, one));
  }

  // The curves of the last drawing equal the stored curves of the nodes of section s, in order
  // (SI displacements in mm).
  static void expect_curves(const chart_recording::ChartRecording& recording, const NodeView& v, int section,
                            const std::vector<int>& nodes) {
    const model::ProjectModel& p = project();
    const model::CurveData& data = v.kind == NodeCurveKind::tz ? p.TZCURVEDATA : p.QZCURVEDATA;
    const bool si = p.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
    const auto all = recording.data_sets();
    ASSERT_GE(all.size(), nodes.size()) << "section " << section;
    const std::vector<const graphics::ChartFrontCall*> sets(all.end() - static_cast<std::ptrdiff_t>(nodes.size()),
                                                            all.end());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      std::vector<float> x, y;
      for (int j = 1; j <= rv::kNodeCurvePoints; ++j) {
        const float z = static_cast<float>(data.displacement[section][nodes[k]][j]);
        x.push_back(si ? z * 1000.0f : z);
        y.push_back(static_cast<float>(data.resistance[section][nodes[k]][j]));
      }
      EXPECT_EQ(sets[k]->values, x) << "section " << section << " node " << nodes[k];
      EXPECT_EQ(sets[k]->yValues, y) << "section " << section << " node " << nodes[k];
    }
  }
  static std::vector<std::string> legend(const chart_recording::ChartRecording& recording) {
    std::vector<std::string> out;
    for (const auto* entry : recording.of("IPgLegendEntry")) out.push_back(entry->text);
    return out;
  }

  template <class Action>
  std::vector<std::string> boxes_of(Action action, int expected = 1) {
    const std::size_t before = boxes_before();
    for (int i = 0; i < expected; ++i) platform::testing::answer_message_box(1);
    action();
    std::vector<std::string> texts;
    for (const auto& box : boxes_since(before)) texts.push_back(box.text);
    return texts;
  }

  static inline std::string folder_;
};

}  // namespace results_window_test
