// What the design views hand their charts: the curves with their styles and legends, the axis
// written for the chart, the multiple load case plot's item data, and the results guard in
// front of every view that opens.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/testing_dialogs.h"
#include "results_design/design_curves.h"
#include "results_fixture.h"

namespace results_test {
namespace {

using results_design::CurveFamily;

// Runs the chart data functions on a small hand-filled project, so each expected number can be
// worked out on paper. SetUp fills two sections with the same capacities and gives curves and
// sections recognisable styles. The tests then build data through design_chart_data or
// multiple_chart_data, or go through the load_ functions that check for results first. Building
// the data also writes six axis ticks into the project's display state, so the tests check both
// the returned data and the project.
class DesignData : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    model::ProjectModel& m = project();
    m.RESULTSFLAG = 1;
    // Two pile lengths give three nodes, the head included, so each curve has three points and the
    // toe is node 3 at depth 10.
    m.ANALYSISOPTIONS.NUMPILELENGTHS = 2;
    m.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 10.0;
    m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.5;
    m.DESIGNFACTORS.STANDARD = 1;
    // The four factors differ, so a mixed-up factor shows in the results. Either side of the Qa
    // minimum governs somewhere: at the head (S 0, B 100) 0 / 2 + 100 / 4 = 25 is below 100 / 2.5
    // = 40, while at the toe the total factor gives the smaller value.
    m.DESIGNFACTORS.SHAFTFACTOR1 = 2.0;
    m.DESIGNFACTORS.BASEFACTOR1 = 4.0;
    m.DESIGNFACTORS.TOTALFACTOR1 = 2.5;
    m.DESIGNFACTORS.TENSIONFACTOR1 = 5.0;
    m.PILESECTIONTABLE.NUMSECTIONS = 2;
    m.PILESECTIONTABLE.SECTIONNAME[1].assign("Upper H-pile");
    m.PILESECTIONTABLE.SECTIONNAME[2].assign("Open pipe 610");
    m.PILESECTIONTABLE.SECTIONTYPE[2] = model::kSectionPipe;
    m.PILESECTIONTABLE.PIPEEND[2] = model::kPipeOpen;
    // Both sections: Qs 0, 400, 1000; Qb 100, 300, 500; Qbu 40, 120, 200; fb 2000, 4000, 6000
    // kPa plugged and 500, 1000, 1500 unplugged.
    model::AxialCapacityResults& a = m.AXIALCAPACITYRESULTS;
    for (int s = 1; s <= 2; ++s) {
      for (int node = 1; node <= 3; ++node) {
        // Shaft capacity rises unevenly, by 400 and then 600, while the base values rise in equal
        // steps.
        a.shaft_capacity[s][node] = node == 3 ? 1000.0 : 400.0 * (node - 1);
        a.base_capacity_plugged[s][node] = 100.0 + 200.0 * (node - 1);
        a.base_capacity_unplugged[s][node] = 40.0 + 80.0 * (node - 1);
        m.ENDBEARINGRESULTS.unit_base_plugged[s][node] = 2000.0 * node;
        m.ENDBEARINGRESULTS.unit_base_unplugged[s][node] = 500.0 * node;
      }
    }
    for (int c = 1; c <= model::kDesignCurves; ++c) {
      // Styles are derived from the curve number, so an expected value points back to its row:
      // curve 5 has colour 1005, thickness 5 % 3 + 1 = 3 and line type 0 because it is odd.
      m.PLOTSETTINGS.CURVECOLOUR[c] = 1000 + c;
      m.PLOTSETTINGS.CURVELINETHICKNESS[c] = c % 3 + 1;
      m.PLOTSETTINGS.CURVELINETYPE[c] = c % 2 == 0 ? 2 : 0;
      // The padding makes the name longer than the legend keeps, and the cut falls among the x's,
      // so "tail" must not appear.
      m.RESULTSDISPLAYSTATE.DESIGNCURVENAMES[c].assign("Curve " + std::to_string(c) + " " +
                                                      std::string(70, 'x') + "tail");
    }
    for (int s = 1; s <= 2; ++s) {
      m.PLOTSETTINGS.SECTIONCOLOUR[s] = 500 + s;
      m.PLOTSETTINGS.SECTIONLINETHICKNESS[s] = s + 1;
      m.PLOTSETTINGS.SECTIONLINETYPE[s] = 2 * (s - 1);
    }
    // Six equal ticks cannot be a computed axis, so finding 0.5 in all of them later shows that
    // nothing wrote to it.
    axis(0.5f);
  }
  void axis(float value) {
    for (int i = 1; i <= 6; ++i) project().RESULTSDISPLAYSTATE.XAXISTICKVALUES[i] = value;
  }
  std::vector<float> ticks() const {
    std::vector<float> t;
    for (int i = 1; i <= 6; ++i) t.push_back(project_const().RESULTSDISPLAYSTATE.XAXISTICKVALUES[i]);
    return t;
  }
  // The cast lets the const ticks() reach project(); callers get a const reference and can only
  // read.
  const model::ProjectModel& project_const() const { return const_cast<DesignData*>(this)->project(); }
};

TEST_F(DesignData, CurvesCarryTheirSettingsNamesAndAxis) {
  // The rows are out of numerical order on purpose: colours, legend and columns must follow the
  // request, not the row number.
  const int curves[] = {6, 3, 5};
  const auto data = results_design::design_chart_data(project(), 1, CurveFamily::single, curves);
  EXPECT_EQ(data.colours, (std::vector<int>{1006, 1003, 1005}));
  EXPECT_EQ(data.thicknesses, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(data.lineTypes, (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(data.points, (std::vector<int>{3, 3, 3}));
  ASSERT_EQ(data.legend.size(), 3u);
  // The legend keeps the first 60 characters of the name.
  EXPECT_EQ(std::string(data.legend[1].view()), ("Curve 3 " + std::string(52, 'x')));
  // Qa at the toe (S 1000, B 500): min(1500 / 2.5, 500 + 125) = 600; Qult 1500.
  const auto chart = data.chart();
  // Values lie curve after curve, m points to each. Index 2 is therefore the toe of the first
  // curve asked for (6), index 5 the toe of the second (3), and index 8 the toe of the third.
  EXPECT_EQ(chart.k, 3);
  EXPECT_EQ(chart.m, 3);
  EXPECT_FLOAT_EQ(chart.x[2], 600.0f);
  EXPECT_FLOAT_EQ(chart.x[5], 1500.0f);
  EXPECT_EQ(chart.y[8], 10.0f);
  EXPECT_FLOAT_EQ(data.largest, 1500.0f);
  EXPECT_FLOAT_EQ(data.smallest, 25.0f);  // Qa and Qa2 at the head: 25
  // 1.2 x 1500 = 1800: the axis 0 to 2000.
  EXPECT_EQ(ticks(), (std::vector<float>{0, 400, 800, 1200, 1600, 2000}));

  // Nothing shown: no column, the unit axis.
  const auto none = results_design::design_chart_data(project(), 1, CurveFamily::single, {});
  // An empty selection still writes an axis, replacing the 0 to 2000 one left by the call above.
  EXPECT_EQ(none.chart().k, 0);
  EXPECT_EQ(ticks(), (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}));
}

TEST_F(DesignData, ShownCurvesAreTheTickedRowsInOrder) {
  project().PLOTSETTINGS.CURVESHOWN.fill(0);
  for (int c : {2, 9, 12, 17}) project().PLOTSETTINGS.CURVESHOWN[c] = 1;
  project().PLOTSETTINGS.CURVESHOWN[4] = 2;  // only 1 counts as shown
  // The second argument is the last row considered, inclusive: 9 keeps row 9 and drops 12 and 17.
  // A count of 40 finds no more than 18 does.
  EXPECT_EQ(results_design::shown_design_curves(project(), 9), (std::vector<int>{2, 9}));
  EXPECT_EQ(results_design::shown_design_curves(project(), 18), (std::vector<int>{2, 9, 12, 17}));
  EXPECT_EQ(results_design::shown_design_curves(project(), 40), (std::vector<int>{2, 9, 12, 17}));
}

TEST_F(DesignData, MultiplePlotTakesEachSectionInItsOwnState) {
  const int sections[] = {1, 2};
  // Item 2, the unit end bearing, in thousands: plugged 6 for the H-pile, unplugged 1.5 for the
  // open pipe.
  auto data = results_design::multiple_chart_data(project(), 2, sections);
  EXPECT_FLOAT_EQ(data.chart().x[2], 6.0f);
  EXPECT_FLOAT_EQ(data.chart().x[5], 1.5f);
  EXPECT_FLOAT_EQ(data.largest, 6.0f);
  // The smallest value comes from the open pipe's head, 500 / 1000 = 0.5, so the range spans both
  // sections.
  EXPECT_FLOAT_EQ(data.smallest, 0.5f);
  // 1.2 x 6 = 7.2, which the axis rounds up to 7.5 in five steps of 1.5.
  EXPECT_EQ(ticks(), (std::vector<float>{0, 1.5f, 3, 4.5f, 6, 7.5f}));
  // Styles here come from the section settings, not from the curve settings with the same index,
  // which would give 1001 and 1002.
  EXPECT_EQ(data.colours, (std::vector<int>{501, 502}));
  EXPECT_EQ(data.thicknesses, (std::vector<int>{2, 3}));
  EXPECT_EQ(data.lineTypes, (std::vector<int>{0, 2}));
  EXPECT_EQ(data.legend[1].trimmed(), "Open pipe 610");
  // After the call the project holds the pipe end of section 2, the last section in the list.
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.CURRENTPIPEEND, model::kPipeOpen);

  // Item 5, Qult: 1500 plugged; the open pipe S (1 + 0.5) + Qbu = 1500 + 200.
  data = results_design::multiple_chart_data(project(), 5, sections);
  EXPECT_FLOAT_EQ(data.chart().x[2], 1500.0f);
  EXPECT_FLOAT_EQ(data.chart().x[5], 1700.0f);
}

TEST_F(DesignData, MultiplePlotItemHeldToTheStandardsList) {
  struct Case {
    int standard, stored, want;
  };
  // An item kept from Eurocode 7 UK (12 items) is the last of an 11-item standard.
  const Case cases[] = {{3, 12, 12}, {1, 12, 11}, {5, 11, 11}, {2, 0, 1}, {4, -3, 1}, {6, 7, 7}};
  // The stored item is held at both ends: 0 and -3 come up to item 1, 12 comes down to 11 where
  // the list is shorter, and an item within the list, such as 7, is kept.
  for (const Case& c : cases) {
    project().DESIGNFACTORS.STANDARD = c.standard;
    project().RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM = c.stored;
    EXPECT_EQ(results_design::multiple_plot_item(project()), c.want) << c.standard << " " << c.stored;
  }
}

TEST_F(DesignData, GuardStopsEveryLoadWithoutResults) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(model::ProjectModel&);
  };
  const Case cases[] = {
      {"no results", [](model::ProjectModel& m) { m.RESULTSFLAG = 0; }},
      {"no section", [](model::ProjectModel& m) { m.PILESECTIONTABLE.NUMSECTIONS = 0; }},
      {"standard 8", [](model::ProjectModel& m) { m.DESIGNFACTORS.STANDARD = 8; }},
  };
  const int curves[] = {1, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three conditions are restored before each spoil, so a case fails for its own reason and
    // not for one left by the case before.
    project().RESULTSFLAG = 1;
    project().PILESECTIONTABLE.NUMSECTIONS = 2;
    project().DESIGNFACTORS.STANDARD = 1;
    c.spoil(project());
    // The record of boxes keeps growing across the cases, so the check counts from here.
    const std::size_t before = platform::testing::message_boxes_seen().size();
    // One answer is queued for each of the two loads below.
    platform::testing::answer_message_box(1);
    platform::testing::answer_message_box(1);
    EXPECT_FALSE(results_design::load_design_chart_data(project(), 1, CurveFamily::open_pipe, curves));
    // The same array serves as the section list here, since 1 and 2 are valid as both curves and
    // sections.
    EXPECT_FALSE(results_design::load_multiple_chart_data(project(), 3, curves));
    const auto& boxes = platform::testing::message_boxes_seen();
    // Each refused load shows exactly one box. The assertion also stops the test before back() is
    // read if the count is wrong.
    ASSERT_EQ(boxes.size(), before + 2);
    EXPECT_EQ(boxes.back().title, "Information");
    EXPECT_EQ(boxes.back().text, "No analysis results are available for this project.");
    // Nothing computed, nothing written.
    EXPECT_EQ(ticks(), std::vector<float>(6, 0.5f));
  }
  // The last case left the standard at 8, so the project must be made valid again before the load
  // that should succeed.
  project().RESULTSFLAG = 1;
  project().PILESECTIONTABLE.NUMSECTIONS = 2;
  project().DESIGNFACTORS.STANDARD = 1;
  // With current results the view opens without a box.
  const std::size_t before = platform::testing::message_boxes_seen().size();
  const auto data = results_design::load_design_chart_data(project(), 2, CurveFamily::open_pipe, curves);
  ASSERT_TRUE(data);
  EXPECT_EQ(platform::testing::message_boxes_seen().size(), before);
  EXPECT_EQ(data->chart().k, 2);
}

}  // namespace
}  // namespace results_test
