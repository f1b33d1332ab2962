// The design capacity charts of projects after a real analysis run, in SI and English units:
// the views open past the results guard and draw the result store's values in single
// precision, unconverted.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "analysed_project.h"
#include "chart_recording.h"
#include "command_output.h"
#include "design_twins_print.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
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

// The texts of the recording printer's log, page by page.
std::vector<std::vector<std::string>> printed_pages(const std::vector<std::string>& log) {
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : log) {
    if (line == "page") pages.emplace_back();
    if (line.rfind("text ", 0) == 0) pages.back().push_back(line.substr(line.find('|') + 1));
  }
  return pages;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// With no row ticked in the dialog's settings, each twin still prints every row of its
// family: the legend names them all, each curve is one line through all its points.
TEST_F(DesignRuns, TwinsPrintEveryRowOnTheRecordingPrinter) {
  model::ProjectModel& p = *si_;
  for (int c = 1; c <= model::kDesignCurves; ++c) p.PLOTSETTINGS.CURVESHOWN[c] = 0;
  p.RESULTSDISPLAYSTATE.DESIGNACTIONFLAG = 1;
  p.DESIGNFACTORS.COMPRESSIONLOAD1 = 800.0;
  log().clear();
  test_support::print_design_twins(p, 1, 2, "");
  ASSERT_FALSE(logged("begin").empty());
  EXPECT_EQ(logged("begin")[0].substr(0, 17), "begin Recorder 1 ");  // landscape
  EXPECT_EQ(logged("end").size(), 1u);

  const std::vector<std::vector<std::string>> pages = printed_pages(log());
  ASSERT_EQ(pages.size(), 2u);
  const int standard = p.DESIGNFACTORS.STANDARD;
  const std::size_t points = static_cast<std::size_t>(p.ANALYSISOPTIONS.NUMPILELENGTHS) + 1;
  const struct {
    bool open_pipe;
    std::string section;
  } forms[] = {{false, "Bored 600"}, {true, "Open pipe 900"}};
  for (std::size_t page = 0; page < 2; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::vector<std::string>& texts = pages[page];
    EXPECT_TRUE(has(texts, "Australian Standard AS 2159-2009"));
    EXPECT_TRUE(has(texts, "Axial Capacity (kN) - " + forms[page].section));
    EXPECT_TRUE(has(texts, "Pile Toe Depth (m)"));
    EXPECT_TRUE(has(texts, "Design Compression (kN) - 800.00"));
    const std::vector<std::string> names = results_design::design_curve_names(standard, forms[page].open_pipe, true);
    ASSERT_EQ(names.size(), forms[page].open_pipe ? 16u : 8u);
    for (const std::string& name : names) EXPECT_TRUE(has(texts, name.substr(0, 60))) << name;
  }
  EXPECT_TRUE(has(pages[0], "Factored Total Shaft Resistance"));
  EXPECT_TRUE(has(pages[1], "Factored Total Shaft Resistance (Unplugged)"));
  EXPECT_EQ(p.RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT, 16);

  // The curves: one polyline of every point per row.
  std::vector<std::size_t> curves_per_page(1, 0);
  for (const std::string& line : log()) {
    if (line == "page") curves_per_page.push_back(0);
    if (line.rfind("polyline " + std::to_string(points) + " ", 0) == 0) ++curves_per_page.back();
  }
  EXPECT_EQ(curves_per_page, (std::vector<std::size_t>{8, 16}));
}

TEST_F(DesignRuns, TwinsPrintToPdf) {
  platform::testing::set_printers({hardcopy_test::test_printer("Office", false)});
  const std::filesystem::path folder = run_support::make_temp_folder();
  const std::string file = (folder / "design-twins.pdf").string();
  test_support::print_design_twins(*english_, 1, 2, file);
  const std::string info = test_support::command_output("pdfinfo '" + file + "'");
  const std::string text = test_support::command_output("pdftotext -raw '" + file + "' -");
  run_support::remove_temp_folder(folder.string());
  EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +2\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("(^|\n)Title: +Fundara Design Results\n"))) << info;
  // The turned depth title comes out a word a line.
  for (const char* printed :
       {"Australian Standard AS 2159-2009", "Axial Capacity (kip) - Bored 600", "Axial Capacity (kip) - Open pipe 900",
        "Pile\nToe\nDepth\n(ft)", "Ultimate Total Shaft Resistance - Qs", "Factored End Bearing Resistance",
        "Design Geotechnical Strength in Uplift - Rd,g (Unplugged)"}) {
    EXPECT_NE(text.find(printed), std::string::npos) << printed << "\n" << text;
  }
}

}  // namespace
}  // namespace results_test
