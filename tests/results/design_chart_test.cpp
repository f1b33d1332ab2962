// The design capacity chart, its printer twin and the multiple load case chart on the recording
// screen, with the chart layer's front-end calls recorded: the data sets handed over, the axes,
// titles, design loads and legend places, and charts with nothing (or nothing finite) to show.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "model_digest.h"
#include "platform/testing_dialogs.h"
#include "results_design/design_chart.h"
#include "results_design/design_curves.h"
#include "results_design/design_dialog.h"
#include "results_fixture.h"
#include "results_values/capacity_values.h"
#include "results_values/design_curves.h"
#include "services/resource_parse.h"

namespace results_test {
namespace {

using chart_recording::ChartRecording;
using graphics::ChartFrontCall;
using results_design::CurveFamily;

// The pile section combo of the design capacity plot dialog, for a test program that does not
// carry the application's dialogs.
constexpr std::string_view kSectionDialog = R"(
dialog 244 popup
  size 300 40
  COMBOBOX 1602 0 0 120 60 "" dropdownlist
end
)";

class DesignChart : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    model::ProjectModel& m = project();
    m.RESULTSFLAG = 1;
    m.ANALYSISOPTIONS.NUMPILELENGTHS = 4;
    m.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 20.0;
    m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.3;
    model::DesignFactors& d = m.DESIGNFACTORS;
    d.STANDARD = 3;
    d.SHAFTFACTOR1 = 1.37;
    d.BASEFACTOR1 = 1.61;
    d.TOTALFACTOR1 = 2.9;
    d.TENSIONFACTOR1 = 1.73;
    d.SHAFTFACTOR2 = 1.3;
    d.BASEFACTOR2 = 1.6;
    d.TENSIONFACTOR2 = 2.0;
    d.MODELFACTOR = 1.4;
    model::PileSectionTable& t = m.PILESECTIONTABLE;
    t.NUMSECTIONS = 2;
    t.SECTIONNAME[1].assign("Upper H-pile");
    t.SECTIONNAME[2].assign("Open pipe 610");
    t.SECTIONTYPE[2] = model::kSectionPipe;
    t.PIPEEND[2] = model::kPipeOpen;
    // Values that are not single-precision numbers, different in each section.
    model::AxialCapacityResults& a = m.AXIALCAPACITYRESULTS;
    for (int s = 1; s <= 2; ++s) {
      for (int node = 1; node <= 5; ++node) {
        a.shaft_capacity[s][node] = 101.37 * node * node + 3.3 * s;
        a.base_capacity_plugged[s][node] = 250.11 + 77.7 * node + s;
        a.base_capacity_unplugged[s][node] = 90.3 + 20.9 * node + s;
        a.unit_shaft[s][node] = 10.07 * node + s;
        a.effective_stress[s][node] = 18.3 * node;
        m.ENDBEARINGRESULTS.unit_base_plugged[s][node] = 2100.7 * node + s;
        m.ENDBEARINGRESULTS.unit_base_unplugged[s][node] = 700.3 * node + s;
      }
    }
    for (int c = 1; c <= model::kDesignCurves; ++c) {
      m.RESULTSDISPLAYSTATE.DESIGNCURVENAMES[c].assign("Design curve " + std::to_string(c));
    }
    rec().clear();
  }
  void TearDown() override {
    if (dialogs::dialog_window_by_id(results_design::kDesignPlotDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(results_design::kDesignPlotDialog);
      dialogs::WDialogUnload();
    }
    Charts::TearDown();
  }

  // Dialog 244 loaded with the sections in its combo, `chosen` chosen.
  void load_section_combo(int chosen) {
    if (services::find_dialog_template(results_design::kDesignPlotDialog) == nullptr) {
      const services::ParsedResources parsed = services::parse_resources(kSectionDialog, "design_chart_test");
      for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    }
    dialogs::WDialogLoad(results_design::kDesignPlotDialog);
    const std::vector<std::string_view> names = {"Upper H-pile", "Open pipe 610"};
    dialogs::WDialogPutMenu(results_design::kDesignPlotSectionCombo, names, 2, chosen);
  }

  // Ticks 0 .. end in five steps, as a caller writes them.
  void axis_to(float end) {
    for (int i = 1; i <= 6; ++i) {
      project().RESULTSDISPLAYSTATE.XAXISTICKVALUES[i] = end * static_cast<float>(i - 1) / 5.0f;
    }
  }
  std::vector<float> ticks() {
    std::vector<float> t;
    for (int i = 1; i <= 6; ++i) t.push_back(project().RESULTSDISPLAYSTATE.XAXISTICKVALUES[i]);
    return t;
  }

  static std::vector<std::uint32_t> bits(const std::vector<float>& v) {
    std::vector<std::uint32_t> out;
    for (float f : v) out.push_back(std::bit_cast<std::uint32_t>(f));
    return out;
  }
  // The lines the screen got in one colour.
  std::vector<const graphics_test::Recorded*> lines_in(int rgb) {
    std::vector<const graphics_test::Recorded*> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::line)) {
      if (r->currentColour.rgb == rgb) out.push_back(r);
    }
    return out;
  }
};

// Every data set is a column of the store rounded to single precision, in the project's own
// units (nothing converted), with the axes the caller wrote and the depth axis to the toe.
TEST_F(DesignChart, DataSetsAreTheStoreInSinglePrecisionInBothUnitSystems) {
  for (int units : {1, 2}) {
    SCOPED_TRACE(units);
    project().ANALYSISOPTIONS.UNITFLAG = units;
    load_section_combo(2);
    const std::vector<int> curves = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const auto data = results_design::design_chart_data(project(), 2, CurveFamily::single, curves);
    ChartRecording recording;
    results_design::DESIGNPLOTFUNDARADATA(project(), data.chart());

    const auto sets = recording.data_sets();
    ASSERT_EQ(sets.size(), 9u);
    for (int j = 1; j <= 9; ++j) {
      std::vector<float> x(5), y(5);
      // Section 2 is an open-ended pipe: its unplugged values.
      results_values::CALCULATEFUNDARAPLOTDATA(project(), x, y, 4, 2, j + 2, 0);
      const ChartFrontCall& set = *sets[static_cast<std::size_t>(j - 1)];
      EXPECT_EQ(bits(set.values), bits(x)) << "curve " << j;
      EXPECT_EQ(set.yValues, (std::vector<float>{0, 5, 10, 15, 20}));
      EXPECT_EQ(set.ints, std::vector<int>{5});
    }
    const ChartFrontCall* units_call = recording.first("IPgChartUnits");
    ASSERT_NE(units_call, nullptr);
    EXPECT_EQ(units_call->values, (std::vector<float>{0.0f, 20.0f, ticks()[5], 0.0f}));
    EXPECT_EQ(recording.first("IPgXTickValues")->values, ticks());
    EXPECT_EQ(recording.first("IPgChartArea")->values, (std::vector<float>{0.075f, 0.075f, 0.475f, 0.97f}));
    // Plain lines in each curve's style.
    const auto styles = recording.of("IPgDataSetStyle");
    ASSERT_EQ(styles.size(), 9u);
    const model::PlotSettings& p = project().PLOTSETTINGS;
    EXPECT_EQ(styles[3]->ints, (std::vector<int>{4, p.CURVELINETYPE[4], 0, 0, p.CURVECOLOUR[4], p.CURVECOLOUR[4],
                                                 std::max(p.CURVELINETHICKNESS[4], 1)}));

    const bool si = units == 1;
    EXPECT_EQ(recording.title("IPgXAxisTitle"), si ? "Axial Capacity (kN) - Open pipe 610" : "Axial Capacity (kip) - Open pipe 610");
    EXPECT_EQ(recording.title("IPgYAxisTitle"), si ? "Depth below Pile Top (m)" : "Depth below Pile Top (ft)");
    EXPECT_EQ(recording.first("IPgYAxisTitle")->options, "C9");
    // The routine leaves the dialog it read current.
    EXPECT_EQ(dialogs::current_dialog_window(), dialogs::dialog_window_by_id(results_design::kDesignPlotDialog));
    dialogs::WDialogUnload();
  }
}

TEST_F(DesignChart, TitlesByStandardAndForm) {
  const std::pair<int, std::string_view> titles[] = {
      {1, "Working Load Design"},
      {2, "AASHTO"},
      {3, "Eurocode 7 - UK(DA1)"},
      {4, "Eurocode 7 - (Others)"},
      {5, "Australian Standard AS 2159-2009"},
      {6, "Eurocode 7 - Singapore National Annex"},
      {7, "Eurocode 7 - Malaysia National Annex"},
      {0, "Working Load Design"},  // a file's standard below 1
      {8, ""},
  };
  axis_to(1000.0f);
  const std::vector<int> curves = {1};
  const auto data = results_design::design_chart_data(project(), 1, CurveFamily::single, curves);
  for (const auto& [standard, title] : titles) {
    SCOPED_TRACE(standard);
    project().DESIGNFACTORS.STANDARD = standard;
    ChartRecording recording;
    results_design::DESIGNPLOTFUNDARADATAHARDCOPY(project(), data.chart(), 1);
    results_design::MULTIPLEPLOTFUNDARADATA(project(), data.chart(), 0.0f, 0.0f, 3);
    const auto chart_titles = recording.of("IPgChartTitle");
    if (title.empty()) {
      EXPECT_TRUE(chart_titles.empty());
      continue;
    }
    ASSERT_EQ(chart_titles.size(), 2u);
    EXPECT_EQ(chart_titles[0]->text, title);
    EXPECT_EQ(chart_titles[1]->text, title);
  }

  // The printer twin names the section it is given, with its own depth title; a blank name
  // leaves the prefix alone.
  project().PILESECTIONTABLE.SECTIONNAME[1].assign("");
  forget_texts();
  ChartRecording recording;
  results_design::DESIGNPLOTFUNDARADATAHARDCOPY(project(), data.chart(), 2);
  results_design::DESIGNPLOTFUNDARADATAHARDCOPY(project(), data.chart(), 1);
  const auto x_titles = recording.of("IPgXAxisTitle");
  ASSERT_EQ(x_titles.size(), 2u);
  EXPECT_EQ(x_titles[0]->text, "Axial Capacity (kN) - Open pipe 610");
  EXPECT_EQ(x_titles[1]->text, "Axial Capacity (kN) - ");
  EXPECT_EQ(recording.title("IPgYAxisTitle"), "Pile Toe Depth (m)");
  // Turned to run up the left edge; the x-axis title stays upright.
  ASSERT_NE(drawn("Pile Toe Depth (m)"), nullptr);
  EXPECT_FLOAT_EQ(drawn("Pile Toe Depth (m)")->angle, 90.0f);
  EXPECT_FLOAT_EQ(drawn("Axial Capacity (kN) - Open pipe 610")->angle, 0.0f);
  // Without dialog 244 the screen form has no section to name.
  recording.clear();
  results_design::DESIGNPLOTFUNDARADATA(project(), data.chart());
  EXPECT_EQ(recording.title("IPgXAxisTitle"), "Axial Capacity (kN) - ");
}

TEST_F(DesignChart, MultiplePlotAxisTitles) {
  struct Case {
    int standard, item, units;
    std::string_view title;
  };
  const Case cases[] = {
      {1, 1, 1, "ULS fs (kPa)"},          {1, 1, 2, "ULS fs (psf)"},
      {1, 3, 1, "ULS Qs (kN)"},           {1, 3, 2, "Qs (kip)"},
      {1, 9, 1, "Qt-ult (kN)"},           {1, 9, 2, "Qtult (kip)"},
      {2, 2, 1, "qb x 10^3 (kPa)"},       {2, 6, 1, "Rsr(kN)"},
      {2, 6, 2, "Rsr (kip)"},             {3, 11, 1, "Rtd2 (kN)"},
      {3, 12, 1, "SigmaV' (kPa)"},        {3, 12, 7, "SigmaV' (psf)"},
      {4, 10, 1, "Rtd (kN)"},             {6, 7, 2, "Rbd (kip)"},
      {7, 2, 2, "qbk x 10^3 (psf)"},      {5, 5, 1, "Rd,ug (kN)"},
      {5, 10, 2, "Rt,g (kip)"},           {5, 11, 1, "SigmaV' (kPa)"},
      {1, 12, 1, ""},                     {4, 0, 1, ""},
      {9, 3, 1, ""},
  };
  axis_to(1000.0f);
  const std::vector<int> sections = {1};
  const auto data = results_design::multiple_chart_data(project(), 3, sections);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.standard) + " item " + std::to_string(c.item) + " units " +
                 std::to_string(c.units));
    project().DESIGNFACTORS.STANDARD = c.standard;
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    ChartRecording recording;
    results_design::MULTIPLEPLOTFUNDARADATA(project(), data.chart(), 0.0f, 0.0f, c.item);
    EXPECT_EQ(recording.title("IPgXAxisTitle"), c.title);
    EXPECT_EQ(recording.title("IPgYAxisTitle"), c.units == 1 ? "Pile Toe Depth (m)" : "Pile Toe Depth (ft)");
  }
}

// The multiple load case chart plots item 2 in thousands, each section in its own state.
TEST_F(DesignChart, MultiplePlotDataSets) {
  const std::vector<int> sections = {1, 2};
  const auto data = results_design::multiple_chart_data(project(), 2, sections);
  ChartRecording recording;
  results_design::MULTIPLEPLOTFUNDARADATA(project(), data.chart(), data.smallest, data.largest, 2);
  const auto sets = recording.data_sets();
  ASSERT_EQ(sets.size(), 2u);
  for (int s = 1; s <= 2; ++s) {
    std::vector<float> want;
    for (int node = 1; node <= 5; ++node) {
      const double fb = s == 1 ? project().ENDBEARINGRESULTS.unit_base_plugged[s][node]
                               : project().ENDBEARINGRESULTS.unit_base_unplugged[s][node];
      want.push_back(static_cast<float>(fb) * 0.001f);
    }
    EXPECT_EQ(bits(sets[static_cast<std::size_t>(s - 1)]->values), bits(want)) << s;
  }
  const auto legend = recording.of("IPgLegendEntry");
  ASSERT_EQ(legend.size(), 2u);
  EXPECT_EQ(legend[1]->text, "Open pipe 610");
}

// A factored load is drawn (sample line, line across the chart at the load, label) when the
// box is ticked and 0 < load < the axis end; the multiple plot only over its force items.
TEST_F(DesignChart, DesignLoadsByFlagValueAndAxisEnd) {
  axis_to(1000.0f);
  const std::vector<int> curves = {1, 2};
  const auto data = results_design::design_chart_data(project(), 1, CurveFamily::single, curves);
  axis_to(1000.0f);
  struct Case {
    const char* what;
    int flag;
    double compression, tension;
    bool c, t;
  };
  const Case cases[] = {
      {"both inside", 1, 400.0, 999.5, true, true},
      {"box cleared", 0, 400.0, 300.0, false, false},
      {"defaults", 1, 0.0, 0.0, false, false},
      {"tension at the axis end", 1, 400.0, 1000.0, true, false},
      {"compression above, tension negative", 1, 1200.0, -5.0, false, false},
      {"not a number", 1, std::nan(""), 300.0, false, true},
  };
  const int red = 191, blue = 16711680;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    project().RESULTSDISPLAYSTATE.DESIGNACTIONFLAG = k.flag;
    project().DESIGNFACTORS.COMPRESSIONLOAD1 = k.compression;
    project().DESIGNFACTORS.TENSIONLOAD1 = k.tension;
    forget_texts();
    ChartRecording recording;
    results_design::DESIGNPLOTFUNDARADATA(project(), data.chart());
    std::vector<std::vector<float>> segments;
    for (const auto* s : recording.of("IPgSegment")) segments.push_back(s->values);
    std::vector<std::vector<float>> want;
    if (k.c) want.push_back({400.0f, 0.0f, 400.0f, 20.0f});
    if (k.t) want.push_back({static_cast<float>(k.tension), 0.0f, static_cast<float>(k.tension), 20.0f});
    EXPECT_EQ(segments, want);
    EXPECT_EQ(drawn("Design Compression (kN) - 400.00") != nullptr, k.c);
    const std::string tension_label = "Design Tension (kN) - " + std::string(k.tension == 300.0 ? "300.00" : "999.50");
    EXPECT_EQ(drawn(tension_label) != nullptr, k.t);
    EXPECT_EQ(!lines_in(red).empty(), k.c);
    EXPECT_EQ(!lines_in(blue).empty(), k.t);
    if (k.c) {
      // The label starts at (0.575, 0.375), beside the sample line, in black.
      const DrawnText* label = drawn("Design Compression (kN) - 400.00");
      const auto [x, y] = device(0.575f, 0.375f);
      EXPECT_NEAR(label->x, x, 1.0f);
      EXPECT_NEAR(label->y, y, 1.0f);
      EXPECT_EQ(label->rgb, 0);
      for (const auto* line : lines_in(red)) {
        EXPECT_EQ(line->lineType, 0);
        EXPECT_EQ(line->penWidthScreen, 3);
      }
    }
  }

  // The printer twin dashes them: compression line type 4, tension 5.
  project().RESULTSDISPLAYSTATE.DESIGNACTIONFLAG = 1;
  project().DESIGNFACTORS.COMPRESSIONLOAD1 = 400.0;
  project().DESIGNFACTORS.TENSIONLOAD1 = 300.0;
  rec().clear();
  results_design::DESIGNPLOTFUNDARADATAHARDCOPY(project(), data.chart(), 1);
  ASSERT_FALSE(lines_in(red).empty());
  ASSERT_FALSE(lines_in(blue).empty());
  for (const auto* line : lines_in(red)) EXPECT_EQ(line->lineType, 4);
  for (const auto* line : lines_in(blue)) EXPECT_EQ(line->lineType, 5);

  // The multiple plot: loads are forces, so not over the unit resistances (1, 2) nor over the
  // effective vertical stress (12 under Eurocode 7 UK); its own box decides.
  struct Item {
    int item, flag;
    bool drawn;
  };
  const Item items[] = {{1, 1, false}, {2, 1, false}, {3, 1, true}, {11, 1, true}, {12, 1, false}, {8, 0, false}};
  for (const Item& i : items) {
    SCOPED_TRACE("item " + std::to_string(i.item));
    project().RESULTSDISPLAYSTATE.MULTIPLEPLOTACTIONFLAG = i.flag;
    ChartRecording recording;
    results_design::MULTIPLEPLOTFUNDARADATA(project(), data.chart(), 0.0f, 0.0f, i.item);
    EXPECT_EQ(recording.of("IPgSegment").size(), i.drawn ? 2u : 0u);
  }
  // Item 11 is Working Load Design's effective vertical stress.
  project().DESIGNFACTORS.STANDARD = 1;
  ChartRecording recording;
  results_design::MULTIPLEPLOTFUNDARADATA(project(), data.chart(), 0.0f, 0.0f, 11);
  EXPECT_TRUE(recording.of("IPgSegment").empty());
}

TEST_F(DesignChart, LegendDownTheRight) {
  std::vector<int> curves;
  for (int c = 1; c <= 18; ++c) curves.push_back(c);
  const auto data = results_design::design_chart_data(project(), 2, CurveFamily::open_pipe, curves);
  ChartRecording recording;
  results_design::DESIGNPLOTFUNDARADATAHARDCOPY(project(), data.chart(), 2);
  const auto legend = recording.of("IPgLegendEntry");
  ASSERT_EQ(legend.size(), 18u);
  float y = 0.995f;
  for (int j = 1; j <= 18; ++j) {
    y -= 0.05f;
    const ChartFrontCall& e = *legend[static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(e.ints, std::vector<int>{j});
    EXPECT_EQ(e.values, (std::vector<float>{0.5f, y}));
    EXPECT_EQ(e.text, "Design curve " + std::to_string(j));
  }
  EXPECT_NEAR(legend[8]->values[1], 0.545f, 1e-6f);
  EXPECT_NEAR(legend[11]->values[1], 0.395f, 1e-6f);
  EXPECT_NEAR(legend[17]->values[1], 0.095f, 1e-6f);

  // The tenth section of a multiple plot stands above the design load rows.
  std::vector<int> sections(10, 1);
  const auto ten = results_design::multiple_chart_data(project(), 5, sections);
  recording.clear();
  results_design::MULTIPLEPLOTFUNDARADATA(project(), ten.chart(), 0.0f, 0.0f, 5);
  const auto entries = recording.of("IPgLegendEntry");
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_NEAR(entries[9]->values[1], 0.495f, 1e-6f);
}

// The open pipe's eighteen curves with both design loads drawn, in either unit system: every
// row of the legend column (the curves' entries and the design loads' labels) stands a line of
// the chart font clear of the others, and each is drawn.
TEST_F(DesignChart, LegendEntriesAndDesignLoadRowsDoNotOverlap) {
  std::vector<int> curves;
  for (int c = 1; c <= 18; ++c) curves.push_back(c);
  const auto data = results_design::design_chart_data(project(), 2, CurveFamily::open_pipe, curves);
  axis_to(1000.0f);
  project().RESULTSDISPLAYSTATE.DESIGNACTIONFLAG = 1;
  project().DESIGNFACTORS.COMPRESSIONLOAD1 = 250.0;
  project().DESIGNFACTORS.TENSIONLOAD1 = 120.0;
  for (const int units : {1, 2}) {
    SCOPED_TRACE(units);
    project().ANALYSISOPTIONS.UNITFLAG = units;
    forget_texts();
    results_design::DESIGNPLOTFUNDARADATA(project(), data.chart());
    const float column = device(0.5f, 0.0f).first;
    const float line = std::abs(device(0.0f, 0.02727083f).second - device(0.0f, 0.0f).second);
    std::vector<const DrawnText*> rows;
    for (const DrawnText* t : screen_texts()) {
      if (t->x >= column) rows.push_back(t);
    }
    const std::string force = units == 1 ? "(kN)" : "(kip)";
    ASSERT_NE(drawn("Design Compression " + force + " - 250.00"), nullptr);
    ASSERT_NE(drawn("Design Tension " + force + " - 120.00"), nullptr);
    ASSERT_EQ(rows.size(), 20u);
    std::sort(rows.begin(), rows.end(), [](const DrawnText* a, const DrawnText* b) { return a->y < b->y; });
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_GE(rows[i]->y - rows[i - 1]->y, line) << "\"" << rows[i - 1]->text << "\" and \"" << rows[i]->text << "\"";
    }
  }
}

// The printer twins chart every row of the standard for the section they are given, whatever
// the shown flags, under the names they write, through the chart's printer form: the single set
// over the whole target, the plugged and unplugged rows inside a margin of 0.05. No dialog is
// loaded, read or told anything.
TEST_F(DesignChart, PrinterTwinsChartEveryRowOfTheirSection) {
  struct Case {
    const char* what;
    int standard;
    bool open_pipe;
    int section;
    std::size_t rows;
    float low, high;  // the graphics area left, both ways
  };
  const Case cases[] = {
      {"single set, Eurocode 7 UK", 3, false, 1, 9, 0.0f, 1.0f},
      {"single set of an open pipe: its unplugged values", 1, false, 2, 8, 0.0f, 1.0f},
      {"single set, AS 2159's paper names", 5, false, 1, 8, 0.0f, 1.0f},
      {"open-pipe rows, Eurocode 7 UK", 3, true, 2, 18, 0.05f, 0.95f},
      {"open-pipe rows, AS 2159", 5, true, 2, 16, 0.05f, 0.95f},
      {"open-pipe rows of a closed section", 4, true, 1, 16, 0.05f, 0.95f},
  };
  model::PlotSettings& settings = project().PLOTSETTINGS;
  for (int c = 1; c <= model::kDesignCurves; ++c) settings.CURVESHOWN[c] = c == 2 ? 1 : 0;
  model::ResultsDisplayState& display = project().RESULTSDISPLAYSTATE;
  const model::PileSectionTable& table = project().PILESECTIONTABLE;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    project().DESIGNFACTORS.STANDARD = c.standard;
    for (int i = 1; i <= model::kDesignCurves; ++i) display.DESIGNCURVENAMES[i].assign("earlier");
    display.DESIGNPLOTROWCOUNT = 0;
    display.CURRENTPIPEEND = -7;
    graphics::IGrArea(0.2f, 0.2f, 0.4f, 0.4f);  // a caller's earlier area
    const std::size_t boxes = platform::testing::message_boxes_seen().size();
    forget_texts();
    ChartRecording recording;
    if (c.open_pipe) {
      results_design::LOADFUNDARADESIGNPLOTPIPESECTIONHARDCOPY(project(), c.section);
    } else {
      results_design::LOADFUNDARADESIGNPLOTHARDCOPY(project(), c.section);
    }

    const std::vector<std::string> names = results_design::design_curve_names(c.standard, c.open_pipe, true);
    ASSERT_EQ(names.size(), c.rows);
    EXPECT_EQ(display.DESIGNPLOTROWCOUNT, static_cast<int>(c.rows));
    for (int i = 1; i <= model::kDesignCurves; ++i) {
      const auto row = static_cast<std::size_t>(i);
      EXPECT_EQ(display.DESIGNCURVENAMES[i].trimmed(), row <= c.rows ? names[row - 1] : "earlier") << i;
    }
    if (!c.open_pipe) {
      EXPECT_EQ(display.CURRENTPIPEEND, table.PIPEEND[c.section]);
    }

    // Row j, whatever its flag, is data set j with its own style and legend.
    const auto sets = recording.data_sets();
    const auto styles = recording.of("IPgDataSetStyle");
    const auto legend = recording.of("IPgLegendEntry");
    ASSERT_EQ(sets.size(), c.rows);
    ASSERT_EQ(styles.size(), c.rows);
    ASSERT_EQ(legend.size(), c.rows);
    float largest = -std::numeric_limits<float>::infinity();
    for (int j = 1; j <= static_cast<int>(c.rows); ++j) {
      const auto at = static_cast<std::size_t>(j - 1);
      std::vector<float> x(5), y(5);
      if (c.open_pipe) {
        results_values::CALCULATEFUNDARADESIGNPLOTDATAPIPESECTION(project(), x, y, 4, c.section, j);
      } else {
        results_values::CALCULATEFUNDARADESIGNPLOTDATA(project(), x, y, 4, c.section, j,
                                                       results_values::plugged_flag(table, c.section));
      }
      for (float v : x) largest = std::max(largest, v);
      EXPECT_EQ(bits(sets[at]->values), bits(x)) << "row " << j;
      EXPECT_EQ(sets[at]->yValues, y) << "row " << j;
      EXPECT_EQ(styles[at]->ints, (std::vector<int>{j, settings.CURVELINETYPE[j], 0, 0, settings.CURVECOLOUR[j],
                                                    settings.CURVECOLOUR[j], std::max(settings.CURVELINETHICKNESS[j], 1)}));
      EXPECT_EQ(legend[at]->text, names[at].substr(0, 60)) << "row " << j;
    }
    // The capacity axis from 1.2 times the largest capacity of all rows.
    results_values::Ticks want{};
    results_values::CALCULATEUSERXSCALE(1.2f * largest, want);
    EXPECT_EQ(ticks(), std::vector<float>(want.begin(), want.end()));
    ASSERT_NE(recording.first("IPgXTickValues"), nullptr);
    EXPECT_EQ(recording.first("IPgXTickValues")->values, ticks());

    // The printer form: its depth title, the section it was given.
    EXPECT_EQ(recording.title("IPgYAxisTitle"), "Pile Toe Depth (m)");
    EXPECT_EQ(recording.title("IPgXAxisTitle"),
              "Axial Capacity (kN) - " + std::string(table.SECTIONNAME[c.section].trimmed()));
    const graphics::GraphicsState& g = graphics::state();
    EXPECT_EQ((std::vector<float>{g.areaX1, g.areaY1, g.areaX2, g.areaY2}),
              (std::vector<float>{c.low, c.low, c.high, c.high}));
    EXPECT_EQ(dialogs::dialog_window_by_id(results_design::kDesignPlotDialog), platform::Handle::none);
    EXPECT_EQ(platform::testing::message_boxes_seen().size(), boxes);
  }

  // AS 2159's factored shaft and base rows by their paper names.
  project().DESIGNFACTORS.STANDARD = 5;
  ChartRecording recording;
  results_design::LOADFUNDARADESIGNPLOTHARDCOPY(project(), 1);
  const auto legend = recording.of("IPgLegendEntry");
  ASSERT_EQ(legend.size(), 8u);
  EXPECT_EQ(legend[3]->text, "Factored Total Shaft Resistance");
  EXPECT_EQ(legend[4]->text, "Factored End Bearing Resistance");
}

// A section outside 1 .. the number of sections, or results no longer current: the twins draw
// nothing, write nothing and tell nothing.
TEST_F(DesignChart, PrinterTwinsRefuseASectionOutsideTheProject) {
  struct Case {
    const char* what;
    int section;
    int results_flag;
  };
  const Case cases[] = {
      {"section 0", 0, 1}, {"past the count", 3, 1}, {"negative", -1, 1}, {"past the table", 11, 1},
      {"results stale", 1, 0},
  };
  model::ResultsDisplayState& display = project().RESULTSDISPLAYSTATE;
  for (const Case& c : cases) {
    for (const bool open_pipe : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (open_pipe ? ", open-pipe form" : ", single set"));
      project().RESULTSFLAG = c.results_flag;
      axis_to(700.0f);
      display.DESIGNPLOTROWCOUNT = 4;
      display.CURRENTPIPEEND = -7;
      graphics::IGrArea(0.2f, 0.2f, 0.4f, 0.4f);
      const std::uint64_t before = fundara_test::model_digest(project());
      const std::size_t boxes = platform::testing::message_boxes_seen().size();
      graphics_test::reported_errors().clear();
      forget_texts();
      ChartRecording recording;
      if (open_pipe) {
        results_design::LOADFUNDARADESIGNPLOTPIPESECTIONHARDCOPY(project(), c.section);
      } else {
        results_design::LOADFUNDARADESIGNPLOTHARDCOPY(project(), c.section);
      }
      EXPECT_TRUE(recording.calls().empty());
      EXPECT_TRUE(rec().log().empty());
      EXPECT_EQ(fundara_test::model_digest(project()), before);
      EXPECT_EQ(graphics::state().areaX1, 0.2f);
      EXPECT_EQ(platform::testing::message_boxes_seen().size(), boxes);
      EXPECT_TRUE(graphics_test::reported_errors().empty());
    }
  }
}

// Nothing shown, one point at depth 0, points that are not finite, an axis never written:
// the chart still has its frame, titles and axes, on ranges the chart layer can draw.
TEST_F(DesignChart, DegenerateChartsStillDrawFrameTitlesAndAxes) {
  struct Case {
    const char* what;
    int n;
    std::vector<int> curves;
    bool never_written;
    float ymax;
  };
  const Case cases[] = {
      {"no curve", 4, {}, false, 1.0f},
      {"one point at depth 0", 0, {1, 4}, false, 1.0f},
      {"axis never written", 4, {3}, true, 20.0f},
      {"length steps outside the table", 600, {3}, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    project().ANALYSISOPTIONS.NUMPILELENGTHS = c.n;
    const auto data = results_design::design_chart_data(project(), 1, CurveFamily::single, c.curves);
    if (c.never_written) axis_to(0.0f);
    forget_texts();
    graphics_test::reported_errors().clear();
    ChartRecording recording;
    results_design::DESIGNPLOTFUNDARADATAHARDCOPY(project(), data.chart(), 1);
    const ChartFrontCall* units = recording.first("IPgChartUnits");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->values[1], c.ymax);
    EXPECT_LT(units->values[0], units->values[2]);
    EXPECT_EQ(recording.title("IPgChartTitle"), "Eurocode 7 - UK(DA1)");
    EXPECT_EQ(recording.title("IPgXAxisTitle"), "Axial Capacity (kN) - Upper H-pile");
    EXPECT_NE(drawn("Eurocode 7 - UK(DA1)"), nullptr);
    EXPECT_NE(drawn("Pile Toe Depth (m)"), nullptr);
    // The axes are numbered: the left end of each at least.
    EXPECT_NE(drawn("0"), nullptr);
    EXPECT_FALSE(rec().all(Device::screen, graphics::op::line).empty());
    EXPECT_TRUE(graphics_test::reported_errors().empty());
  }

  // A point that is not finite goes to the chart layer as it is (a missing point) and stays
  // out of the axis.
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 4;
  project().DESIGNFACTORS.TENSIONFACTOR2 = 0.0;  // Rtd2 divides by 0
  const std::vector<int> curves = {9, 1};
  const auto data = results_design::design_chart_data(project(), 1, CurveFamily::single, curves);
  EXPECT_EQ(ticks()[5], results_values::design_axis_ticks(data.largest)[5]);
  ChartRecording recording;
  results_design::DESIGNPLOTFUNDARADATAHARDCOPY(project(), data.chart(), 1);
  const auto sets = recording.data_sets();
  ASSERT_EQ(sets.size(), 2u);
  // Every point of the curve reaches the chart layer, none of them finite.
  ASSERT_EQ(sets[0]->values.size(), 5u);
  ASSERT_EQ(sets[0]->ints, std::vector<int>{5});
  for (float v : sets[0]->values) EXPECT_FALSE(std::isfinite(v));
  EXPECT_TRUE(std::isfinite(data.largest));
  EXPECT_EQ(recording.first("IPgChartUnits")->values[2], ticks()[5]);
}

}  // namespace
}  // namespace results_test
