// The example's file holding a design standard below 1 (a file may hold 0 or a negative one),
// run, and the results window opened with each of its pages and views shown: the project keeps
// the file's bytes, and every view draws as over the same file holding standard 1.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "example_project.h"
#include "grid/api.h"
#include "grid/record.h"
#include "model/project_file_write.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_desktop.h"
#include "platform/testing_dialogs.h"
#include "results_design/design_chart.h"
#include "results_settlement/distributions.h"
#include "results_settlement/settlement_curves.h"
#include "results_window_fixture.h"

namespace results_window_test {
namespace {

// One front-end call of the chart layer, kept past the recording.
struct Drawn {
  std::string routine;
  std::vector<float> values, yValues;
  std::vector<int> ints;
  std::string text, options;
  bool operator==(const Drawn&) const = default;
};

// What the window and its views showed: every chart call, each view's title, the results
// grid's labels and numbers, and the text results file.
struct Shown {
  std::vector<Drawn> charts;
  std::vector<std::string> titles;
  std::vector<std::string> grid_labels;
  std::vector<double> grid_values;
  std::string text_file;
  std::vector<std::string> boxes;
};

// The views the window's menu opens (Plot Selection from its toolbar), each put away after.
struct View {
  int command;
  int dialog;
};
const std::vector<View>& views() {
  namespace rd = results_design;
  namespace rs = results_settlement;
  static const std::vector<View> kViews{
      {40094, rd::kMultiplePlotDialog},   {40046, rd::kDesignPlotDialog}, {40092, rs::kLoadSettlementDialog},
      {40179, rs::kFlemingDialog},        {40093, rs::kDistributionDialog}, {40060, rs::kTzDialog},
      {40062, rs::kQzDialog},             {40036, 190},                   {40030, 108},
  };
  return kViews;
}
constexpr int kPlotSelection = 283;
constexpr int kPlotSelectionCommand = 40132;
constexpr int kTextFileCommand = 40068;

std::vector<std::byte> file_image(const model::ProjectModel& project) {
  const model::ProjectFileBytes image = model::project_file_bytes(project);
  EXPECT_TRUE(image.ok()) << image.problem;
  return image.bytes;
}

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_away(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

class DesignStandard : public ResultsWindow {
 protected:
  // The example written holding `standard`, opened and run; then the window opened, both its
  // tabs shown, each view opened and put away, the text results written: what it all showed.
  // The project's file image is the same before the window opened and after.
  Shown look_at_everything(std::int32_t standard) {
    Shown shown;
    auto built = fundara_example::example_project();
    if (standard != kOwn) built->DESIGNFACTORS.STANDARD = standard;
    const std::int32_t held = built->DESIGNFACTORS.STANDARD;
    path_ = at("example.fdr");
    EXPECT_TRUE(run_support::write_project(*built, path_));
    EXPECT_TRUE(views_test::open_project(path_));
    (void)settlement_run::TESTFUNDARAREV3(project(), path_, {});
    EXPECT_EQ(project().RESULTSFLAG, 1);
    const std::vector<std::byte> before = file_image(project());

    chart_recording::ChartRecording recording;
    // A box a view shows (none over a standard it draws) is answered and kept.
    for (int i = 0; i < 20; ++i) platform::testing::answer_message_box(1);
    const std::size_t boxes = platform::testing::message_boxes_seen().size();
    open_window();
    EXPECT_TRUE(results::output_window_open());
    (void)views_test::dispatch_one(windows::kind::tab_changed, 0, results::kGridPage, 0, results::kPageTabs);
    (void)views_test::dispatch_one(windows::kind::tab_changed, 0, results::kChartPage, 0, results::kPageTabs);
    for (const View& v : views()) {
      click_output_menu(v.command);
      shown.titles.push_back(platform::dialog_title(dialogs::dialog_window_by_id(v.dialog)));
      put_away(v.dialog);
    }
    click_output_toolbar(kPlotSelectionCommand);
    shown.titles.push_back(platform::dialog_title(dialogs::dialog_window_by_id(kPlotSelection)));
    (void)views_test::dispatch_one(windows::kind::push_button, 2, 0, 0, kPlotSelection);
    platform::testing::record_desktop_opens();
    click_output_menu(kTextFileCommand);
    platform::testing::stop_recording_desktop_opens();
    shown.text_file = file_contents(at("example.txt"));
    EXPECT_FALSE(shown.text_file.empty());

    for (std::size_t i = boxes; i < platform::testing::message_boxes_seen().size(); ++i)
      shown.boxes.push_back(platform::testing::message_boxes_seen()[i].text);
    platform::testing::reset_dialog_responders();
    for (const chart_recording::ChartFrontCall& c : recording.calls())
      shown.charts.push_back({std::string(c.routine), c.values, c.yValues, c.ints, c.text, c.options});
    dialogs::WDialogSelect(results::kGridPage);
    const grid::GridRecord* g = grid::grid_of(results::kResultGrid);
    EXPECT_NE(g, nullptr);
    if (g != nullptr) {
      shown.grid_labels.assign(g->columnLabels.begin(), g->columnLabels.begin() + g->columnCount + 1);
      for (int r = 1; r <= g->rowCount; ++r) {
        for (int c = 1; c <= g->columnCount; ++c) {
          double value = 0.0;
          dialogs::WDialogSelect(results::kGridPage);
          grid::WGridGetCellDouble(results::kResultGrid, c, r, value);
          shown.grid_values.push_back(value);
        }
      }
    }

    EXPECT_EQ(project().DESIGNFACTORS.STANDARD, held);
    EXPECT_TRUE(file_image(project()) == before) << "a look at the results changed the project";
    results::CLOSEOUTPUTWINDOW();
    return shown;
  }

  static constexpr std::int32_t kOwn = 1000;  // the example's own standard, as it holds it
};

TEST_F(DesignStandard, ALookKeepsTheFileAndAStandardBelowOneDrawsAsOne) {
  (void)look_at_everything(kOwn);
  const Shown one = look_at_everything(1);
  ASSERT_FALSE(one.charts.empty());
  EXPECT_TRUE(one.boxes.empty()) << one.boxes.front();
  ASSERT_FALSE(one.grid_values.empty());
  for (const std::int32_t standard : {0, -3}) {
    SCOPED_TRACE(standard);
    const Shown below = look_at_everything(standard);
    EXPECT_EQ(below.boxes, one.boxes);
    EXPECT_EQ(below.titles, one.titles);
    EXPECT_TRUE(below.charts == one.charts) << "the charts differ from standard 1's";
    EXPECT_EQ(below.grid_labels, one.grid_labels);
    EXPECT_EQ(below.grid_values, one.grid_values);
    EXPECT_EQ(below.text_file, one.text_file);
  }
}

}  // namespace
}  // namespace results_window_test
