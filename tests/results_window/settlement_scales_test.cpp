// The scales of the settlement charts as the chart layer labels them, opened from the results
// window after a real run whose stored settlements, displacements, forces and mobilised
// resistances are then made tiny, small or large: the node settlement chart and the
// distribution chart's other plot types, the load-settlement chart and the t-z and q-z curves,
// in SI and English units. No two neighbouring labels of an axis may read the same or run into
// each other.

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
struct Extent {
  float from, to;  // along the label's own axis, in the screen's pixels
  float height;    // the character height
};
struct AxisLabels {
  std::vector<std::string> x, y;
  std::vector<Extent> xAt, yAt;
};

AxisLabels axis_labels(const std::function<void()>& draw) {
  AxisLabels labels;
  std::vector<std::string>* axis = nullptr;
  std::vector<Extent>* at = nullptr;
  graphics::chart_front_observer() = [&](const graphics::ChartFrontCall& call) {
    const bool x = call.routine == "IPgXTickValues";
    const bool y = call.routine == "IPgYTickValues";
    axis = x ? &labels.x : y ? &labels.y : nullptr;
    at = x ? &labels.xAt : y ? &labels.yAt : nullptr;
  };
  {
    graphics_test::RecordingDrivers rec;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      if (axis == nullptr || r.device != graphics_test::Device::screen || r.op != graphics::op::draw_text) return;
      const std::string_view text = r.p.text.view();
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(text.size()));
      axis->emplace_back(services::trimmed(text.substr(0, static_cast<std::size_t>(n))));
      at->push_back({at == &labels.xAt ? r.p.x[1] : r.p.y[1], at == &labels.xAt ? r.p.x[4] : r.p.y[4], r.p.y[2]});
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

// No two neighbouring labels read the same, and none reaches the next: along the x axis a
// label ends a pixel before the next begins, up the y axis the next lies a character height
// away.
void expect_readable(const AxisLabels& labels, bool x, const std::string& axis) {
  const std::vector<std::string>& texts = x ? labels.x : labels.y;
  const std::vector<Extent>& at = x ? labels.xAt : labels.yAt;
  ASSERT_GE(texts.size(), 3u) << axis << ": " << joined(texts);
  ASSERT_EQ(at.size(), texts.size());
  for (std::size_t k = 1; k < texts.size(); ++k) {
    EXPECT_NE(texts[k - 1], texts[k]) << axis << ": " << joined(texts);
    if (x) {
      EXPECT_GE(at[k].from - at[k - 1].to, 1.0f) << axis << ": " << texts[k - 1] << " runs into " << texts[k];
    } else {
      EXPECT_GE(std::fabs(at[k].from - at[k - 1].from), at[k].height)
          << axis << ": " << texts[k - 1] << " over " << texts[k];
    }
  }
}
void expect_readable(const AxisLabels& labels, const std::string& chart) {
  expect_readable(labels, true, chart + ", x");
  expect_readable(labels, false, chart + ", y");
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

template <typename Table>
void scale_by(Table& table, double factor) {
  for (auto& section : table)
    for (auto& row : section)
      for (double& v : row) v *= factor;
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

// Settlements of hundredths of a millimetre, of a few millimetres and of a few decimetres, t-z
// and q-z displacements of tenths of a millimetre and of a few centimetres, in the project's
// length unit.
void SettlementScales::expect_scales(int units) {
  run_project(units, {4, 7, 10});
  open_window();
  ASSERT_GT(window(), 0);
  const bool si = units == model::kUnitsSI;
  model::ResultsDisplayState& display = project().RESULTSDISPLAYSTATE;

  for (const double top :
       {si ? 0.00001 : 0.00003, si ? 0.00004 : 0.0001, si ? 0.00012 : 0.0004, si ? 0.003 : 0.01, si ? 0.15 : 0.5}) {
    SCOPED_TRACE(testing::Message() << "largest settlement " << top);
    scale_to(project().AXIALFORCEDISTRIBUTIONRESULTS.displacement, top);
    scale_to(project().AXIALFORCEDISTRIBUTIONRESULTS.step_settlement, top);
    display.DISTRIBUTIONPLOTTYPE = 2;
    for (const int axes : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "axes mode " << axes);
      display.DISTRIBUTIONAXESMODE = axes;
      const AxisLabels node = opened(kMoreResults);
      expect_readable(node, "node settlement chart");
      display.LOADTRANSFERAXESMODE = axes;
      const AxisLabels curves = opened(kLoadSettlementCurves);
      expect_readable(curves, "load-settlement chart");
      // Where the given decimals read (SI, a largest settlement of 3 mm) the scale is as the
      // charts have always written it.
      if (si && top == 0.003) {
        const std::vector<std::string> half_millimetres{"0", ".50", "1.00", "1.50", "2.00", "2.50", "3.00"};
        for (const std::vector<std::string>* settlement :
             {axes == 1 ? &node.y : &node.x, axes == 1 ? &curves.x : &curves.y}) {
          ASSERT_GE(settlement->size(), half_millimetres.size());
          EXPECT_EQ(std::vector<std::string>(settlement->begin(), settlement->begin() + 7), half_millimetres);
        }
      }
    }
  }
  // The distribution chart's other plot types (the axial force, the mobilised shaft
  // resistance, its ratio and the soil spring) with the forces and the mobilised resistances
  // as the run gave them, made tiny, small and large.
  auto& forces = project().AXIALFORCEDISTRIBUTIONRESULTS;
  double applied = 1.0;
  for (const double factor : {1.0, 1e-5, 1e-2, 7.0, 50.0}) {
    SCOPED_TRACE(testing::Message() << "forces and resistances times " << factor);
    scale_by(forces.force, factor / applied);
    scale_by(forces.mobilised_shaft, factor / applied);
    applied = factor;
    for (const int type : {1, 3, 4, 5}) {
      SCOPED_TRACE(testing::Message() << "plot type " << type);
      display.DISTRIBUTIONPLOTTYPE = type;
      for (const int axes : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "axes mode " << axes);
        display.DISTRIBUTIONAXESMODE = axes;
        expect_readable(opened(kMoreResults), "distribution chart");
      }
    }
  }
  for (const double top : {si ? 0.0002 : 0.0006, si ? 0.0005 : 0.0015, si ? 0.0008 : 0.0025, si ? 0.05 : 0.15}) {
    SCOPED_TRACE(testing::Message() << "largest displacement " << top);
    scale_to(project().TZCURVEDATA.displacement, top);
    scale_to(project().QZCURVEDATA.displacement, top);
    expect_readable(opened(kTzCurves), "t-z curves");
    expect_readable(opened(kQzCurves), "q-z curves");
  }
}

TEST_F(SettlementScales, NeighbouringLabelsDifferInSI) { expect_scales(model::kUnitsSI); }

TEST_F(SettlementScales, NeighbouringLabelsDifferInEnglishUnits) { expect_scales(model::kUnitsEnglish); }

}  // namespace
}  // namespace results_window_test
