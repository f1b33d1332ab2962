// The design capacity charts of projects after a real analysis run, in SI and English units:
// the views open past the results guard and draw the result store's values in single
// precision, unconverted.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "analysed_project.h"
#include "chart_recording.h"
#include "platform/testing_dialogs.h"
#include "results_design/design_chart.h"
#include "results_design/design_curves.h"
#include "results_fixture.h"

namespace results_test {
namespace {

using chart_recording::ChartRecording;

class DesignRuns : public AnalysedRuns<Charts> {};

std::vector<std::uint32_t> bits(std::span<const float> v) {
  std::vector<std::uint32_t> out;
  for (float f : v) out.push_back(std::bit_cast<std::uint32_t>(f));
  return out;
}

TEST_F(DesignRuns, ChartsDrawTheStoreInSinglePrecision) {
  for (model::ProjectModel* p : {si_, english_}) {
    SCOPED_TRACE(p->ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI ? "SI" : "English");
    const int n = p->ANALYSISOPTIONS.NUMPILELENGTHS;
    const auto points = static_cast<std::size_t>(n + 1);
    const model::AxialCapacityResults& r = p->AXIALCAPACITYRESULTS;
    const float one_plus_eta = 1.0f + static_cast<float>(p->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR);

    // The open pipe's design capacity chart, both states: curve 1 is Qs, 2 Qb (plugged);
    // curve n + 1 is Qs (1 + eta), n + 2 Qbu (unplugged).
    const int m = results_values::design_curve_count(p->DESIGNFACTORS.STANDARD);
    const std::vector<int> curves = {1, 2, m + 1, m + 2};
    const std::size_t boxes = platform::testing::message_boxes_seen().size();
    const auto data = results_design::load_design_chart_data(*p, 2, results_design::CurveFamily::open_pipe, curves);
    ASSERT_TRUE(data);
    EXPECT_EQ(platform::testing::message_boxes_seen().size(), boxes);
    ChartRecording recording;
    results_design::DESIGNPLOTFUNDARADATAHARDCOPY(*p, data->chart(), 2);
    const auto sets = recording.data_sets();
    ASSERT_EQ(sets.size(), 4u);
    std::vector<float> qs, qb, open_qs, qbu;
    for (std::size_t k = 1; k <= points; ++k) {
      qs.push_back(static_cast<float>(r.shaft_capacity[2][k]));
      qb.push_back(static_cast<float>(r.base_capacity_plugged[2][k]));
      open_qs.push_back(static_cast<float>(r.shaft_capacity[2][k]) * one_plus_eta);
      qbu.push_back(static_cast<float>(r.base_capacity_unplugged[2][k]));
    }
    EXPECT_EQ(bits(sets[0]->values), bits(qs));
    EXPECT_EQ(bits(sets[1]->values), bits(qb));
    EXPECT_EQ(bits(sets[2]->values), bits(open_qs));
    EXPECT_EQ(bits(sets[3]->values), bits(qbu));
    // The axis holds every value: its end is at least 1.2 times the largest.
    const float largest = data->largest;
    EXPECT_GT(largest, 0.0f);
    EXPECT_GE(recording.first("IPgChartUnits")->values[2], 1.2f * largest * (1.0f - 1e-6f));
    EXPECT_EQ(recording.first("IPgChartUnits")->values[1], sets[0]->yValues.back());

    // The multiple load case chart of item 2, in thousands, each section in its own state.
    const std::vector<int> sections = {1, 2};
    const auto multiple = results_design::load_multiple_chart_data(*p, 2, sections);
    ASSERT_TRUE(multiple);
    recording.clear();
    results_design::MULTIPLEPLOTFUNDARADATA(*p, multiple->chart(), multiple->smallest, multiple->largest, 2);
    const auto item_sets = recording.data_sets();
    ASSERT_EQ(item_sets.size(), 2u);
    std::vector<float> fb1, fbu2;
    for (std::size_t k = 1; k <= points; ++k) {
      fb1.push_back(static_cast<float>(p->ENDBEARINGRESULTS.unit_base_plugged[1][k]) * 0.001f);
      fbu2.push_back(static_cast<float>(p->ENDBEARINGRESULTS.unit_base_unplugged[2][k]) * 0.001f);
    }
    EXPECT_EQ(bits(item_sets[0]->values), bits(fb1));
    EXPECT_EQ(bits(item_sets[1]->values), bits(fbu2));
  }
}

}  // namespace
}  // namespace results_test
