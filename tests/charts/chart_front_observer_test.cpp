// The front ends report the calls that carry a chart's content to a test's observer, with the
// arguments as given (optionals left out as -1 or absent), and report nothing once it is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"
#include "chart_recording.h"

namespace chart_test {
namespace {

using chart_recording::ChartRecording;

TEST_F(Charts, FrontEndCallsReachTheObserverAsMade) {
  const float x[] = {1.0f, 2.0f, 3.0f}, y[] = {0.0f, 5.0f, 10.0f};
  const float ticks[] = {0.0f, 2.0f, 4.0f};
  {
    ChartRecording recording;
    graphics::IPgChartStart(6, 1, 3, 0, 1);
    graphics::IPgDataSetStyle(1, 2, std::nullopt, std::nullopt, 255, 255, 3);
    graphics::IPgChartUnits(0.0f, 10.0f, 4.0f, 0.0f);
    graphics::IPgChartArea(0.1f, 0.1f, 0.9f, 0.9f);
    graphics::IPgXTickValues(std::span<const float>(ticks), 3);
    graphics::IPgYTickValues(std::nullopt, 0);
    graphics::IPgXAxisCrossing(1, 10.0f);
    graphics::IPgXAxisTitle("Axial Capacity (kN) - ", "C");
    graphics::IPgPlotData(x, y, 2);
    graphics::IPgSegment(2.0f, 0.0f, 2.0f, 10.0f);
    graphics::IPgLegendEntry(1, 0.5f, 0.945f, "Rd");

    EXPECT_EQ(recording.order(),
              (std::vector<std::string_view>{"IPgChartStart", "IPgDataSetStyle", "IPgChartUnits", "IPgChartArea",
                                             "IPgXTickValues", "IPgYTickValues", "IPgXAxisCrossing", "IPgXAxisTitle",
                                             "IPgPlotData", "IPgSegment", "IPgLegendEntry"}));
    EXPECT_EQ(recording.first("IPgChartStart")->ints, (std::vector<int>{6, 1, 3, 0, 1}));
    EXPECT_EQ(recording.first("IPgDataSetStyle")->ints, (std::vector<int>{1, 2, -1, -1, 255, 255, 3}));
    EXPECT_EQ(recording.first("IPgXTickValues")->values, (std::vector<float>{0.0f, 2.0f, 4.0f}));
    EXPECT_TRUE(recording.first("IPgYTickValues")->values.empty());
    EXPECT_EQ(recording.first("IPgXAxisCrossing")->values, std::vector<float>{10.0f});
    EXPECT_EQ(recording.title("IPgXAxisTitle"), "Axial Capacity (kN) - ");
    EXPECT_EQ(recording.first("IPgXAxisTitle")->options, "C");
    // The data as handed over (all three values), with the count asked for.
    const auto sets = recording.data_sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(sets[0]->yValues, (std::vector<float>{0.0f, 5.0f, 10.0f}));
    EXPECT_EQ(sets[0]->ints, std::vector<int>{2});
    EXPECT_EQ(recording.first("IPgLegendEntry")->text, "Rd");
  }
  EXPECT_FALSE(graphics::chart_front_observed());
  graphics::IPgPlotData(x, y);  // no observer: nothing to report to
}

}  // namespace
}  // namespace chart_test
