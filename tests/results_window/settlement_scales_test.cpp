// The scales of the settlement charts as the chart layer labels them, opened from the results
// window after a real run whose stored settlements and displacements are then made small or
// large: the node settlement chart, the load-settlement chart and the t-z and q-z curves, in
// SI and English units. No two neighbouring labels of an axis may read the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "graphics/charts.h"
#include "graphics/driver.h"
#include "recording_driver.h"
#include "results_settlement/distributions.h"
#include "results_settlement/settlement_curves.h"
#include "results_window_fixture.h"
#include "services/fixed_text.h"

namespace results_window_test {
namespace {

namespace rs = results_settlement;

constexpr int kLoadSettlementCurves = 40092;
constexpr int kTzCurves = 40060;
constexpr int kQzCurves = 40062;

// The labels of the two axes as the chart layer writes them: the texts that reach the screen
// driver after an axis's ticks are set and before the chart's next call.
struct AxisLabels {
  std::vector<std::string> x, y;
};

AxisLabels axis_labels(const std::function<void()>& draw) {
  AxisLabels labels;
  std::vector<std::string>* axis = nullptr;
  graphics::chart_front_observer() = [&](const graphics::ChartFrontCall& call) {
    axis = call.routine == "IPgXTickValues" ? &labels.x : call.routine == "IPgYTickValues" ? &labels.y : nullptr;
  };
  {
    graphics_test::RecordingDrivers rec;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      if (axis == nullptr || r.device != graphics_test::Device::screen || r.op != graphics::op::draw_text) return;
      const std::string_view text = r.p.text.view();
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(text.size()));
      axis->emplace_back(services::trimmed(text.substr(0, static_cast<std::size_t>(n))));
    };
    draw();
  }
  graphics::chart_front_observer() = nullptr;
  return labels;
}

std::string joined(const std::vector<std::string>& labels) {
  std::ostringstream out;
  for (const std::string& l : labels) out << '"' << l << "\" ";
  return out.str();
}

void expect_readable(const std::vector<std::string>& labels, const std::string& axis) {
  ASSERT_GE(labels.size(), 3u) << axis << ": " << joined(labels);
  for (std::size_t k = 1; k < labels.size(); ++k)
    EXPECT_NE(labels[k - 1], labels[k]) << axis << ": " << joined(labels);
}

// Every value of a result table times the factor that makes section 1's largest magnitude `top`.
template <typename Table>
void scale_to(Table& table, double top) {
  double largest = 0.0;
  for (const auto& row : table[1])
    for (const double v : row)
      if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
  ASSERT_GT(largest, 0.0);
  for (auto& section : table)
    for (auto& row : section)
      for (double& v : row) v *= top / largest;
}

class SettlementScales : public ResultsWindow {
 protected:
  // The charts' modes outlive the windows: each test leaves them as it found them.
  void SetUp() override {
    ResultsWindow::SetUp();
    saved_ = project().RESULTSDISPLAYSTATE;
  }
  void TearDown() override {
    unload_dialogs();
    project().RESULTSDISPLAYSTATE = saved_;
    ResultsWindow::TearDown();
  }

  static void unload_dialogs() {
    for (const int d : {rs::kDistributionDialog, rs::kLoadSettlementDialog, rs::kTzDialog, rs::kQzDialog}) {
      if (dialogs::dialog_window_by_id(d) == platform::Handle::none) continue;
      dialogs::WDialogSelect(d);
      dialogs::WDialogUnload();
    }
  }

  // The chart a command of the results window opens, drawn afresh.
  static AxisLabels opened(int command) {
    unload_dialogs();
    return axis_labels([command] { click_output_menu(command); });
  }

  void expect_scales(int units);

  model::ResultsDisplayState saved_{};
};

// Settlements of a few millimetres and of a few decimetres, t-z and q-z displacements of under
// a millimetre and of a few centimetres, in the project's length unit.
void SettlementScales::expect_scales(int units) {
  run_project(units, {4, 7, 10});
  open_window();
  ASSERT_GT(window(), 0);
  const bool si = units == model::kUnitsSI;
  model::ResultsDisplayState& display = project().RESULTSDISPLAYSTATE;

  for (const double top : {si ? 0.00012 : 0.0004, si ? 0.003 : 0.01, si ? 0.15 : 0.5}) {
    SCOPED_TRACE(testing::Message() << "largest settlement " << top);
    scale_to(project().AXIALFORCEDISTRIBUTIONRESULTS.displacement, top);
    scale_to(project().AXIALFORCEDISTRIBUTIONRESULTS.step_settlement, top);
    display.DISTRIBUTIONPLOTTYPE = 2;
    for (const int axes : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "axes mode " << axes);
      display.DISTRIBUTIONAXESMODE = axes;
      const AxisLabels node = opened(kMoreResults);
      expect_readable(node.x, "node settlement chart, x");
      expect_readable(node.y, "node settlement chart, y");
      display.LOADTRANSFERAXESMODE = axes;
      const AxisLabels curves = opened(kLoadSettlementCurves);
      expect_readable(curves.x, "load-settlement chart, x");
      expect_readable(curves.y, "load-settlement chart, y");
    }
  }
  for (const double top : {si ? 0.0008 : 0.0025, si ? 0.05 : 0.15}) {
    SCOPED_TRACE(testing::Message() << "largest displacement " << top);
    scale_to(project().TZCURVEDATA.displacement, top);
    scale_to(project().QZCURVEDATA.displacement, top);
    const AxisLabels tz = opened(kTzCurves);
    expect_readable(tz.x, "t-z curves, x");
    expect_readable(tz.y, "t-z curves, y");
    const AxisLabels qz = opened(kQzCurves);
    expect_readable(qz.x, "q-z curves, x");
    expect_readable(qz.y, "q-z curves, y");
  }
}

TEST_F(SettlementScales, NeighbouringLabelsDifferInSI) { expect_scales(model::kUnitsSI); }

TEST_F(SettlementScales, NeighbouringLabelsDifferInEnglishUnits) { expect_scales(model::kUnitsEnglish); }

}  // namespace
}  // namespace results_window_test
