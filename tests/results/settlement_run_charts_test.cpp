// The settlement charts of projects after a real analysis run: in SI and English units the
// curves go through the result store's values rounded to single (SI settlements in mm), an
// uplift run's axes run to its negative extremes with no point lost, and the screen forms
// print onto a PDF page.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysed_project.h"
#include "command_output.h"
#include "hardcopy/documents.h"
#include "hardcopy/settings.h"
#include "platform/testing_printers.h"
#include "results_settlement/settlement_curves.h"
#include "settlement_curves_fixture.h"

namespace results_test {
namespace {

using namespace results_settlement;

// The dialogs' list shows section 2; these are its curves.
constexpr int kSection = 2;

// The load-transfer curve of pile length i, load across.
Matrices load_transfer_curve(const model::ProjectModel& p, int i) {
  Matrices m;
  m.c = 1;
  m.p = model::kLoadTransferPoints;
  for (int j = 1; j <= m.p; ++j) {
    m.x.push_back(p.LOADTRANSFERSETTLEMENTRESULTS.head_force[kSection][i][j]);
    m.y.push_back(p.LOADTRANSFERSETTLEMENTRESULTS.head_settlement[kSection][i][j]);
  }
  m.legend.push_back(LegendText::from("L = 20.000 m"));
  return m;
}

// The Fleming curve of pile length i as its dialog passes it: the origin, then its 50 points.
Matrices fleming_curve(const model::ProjectModel& p, int i) {
  Matrices m;
  m.c = 1;
  m.p = 51;
  m.x.push_back(0.0);
  m.y.push_back(0.0);
  for (int j = 1; j <= 50; ++j) {
    m.x.push_back(p.FLEMINGSETTLEMENTRESULTS.load[kSection][i][j]);
    m.y.push_back(p.FLEMINGSETTLEMENTRESULTS.settlement[kSection][i][j]);
  }
  m.legend.push_back(LegendText::from("L = 20.000 m"));
  return m;
}

Matrices tz_curve(const model::ProjectModel& p, int node) {
  Matrices m;
  m.c = 1;
  m.p = kCurvePoints;
  for (int j = 1; j <= m.p; ++j) {
    m.x.push_back(p.TZCURVEDATA.displacement[kSection][node][j]);
    m.y.push_back(p.TZCURVEDATA.resistance[kSection][node][j]);
  }
  m.nodes.push_back(node);
  return m;
}

class SettlementRunCharts : public AnalysedRuns<SettlementCharts> {
 protected:
  static void SetUpTestSuite() {
    AnalysedRuns<SettlementCharts>::SetUpTestSuite();
    run_support::RunProjectSpec spec = run_test::two_section_spec();
    spec.P = -300.0;
    auto project = run_support::make_run_project(spec);
    run_test::TempFolder folder;
    const std::string file = folder.path + "/uplift.fdr";
    EXPECT_TRUE(run_support::write_project(*project, file));
    EXPECT_TRUE(run_support::open_and_run(*project, file, run_test::settings_for(nullptr)).opened);
    uplift_ = project.release();
  }
  static void TearDownTestSuite() {
    delete uplift_;
    AnalysedRuns<SettlementCharts>::TearDownTestSuite();
  }
  static inline model::ProjectModel* uplift_ = nullptr;
};

TEST_F(SettlementRunCharts, CurvesGoThroughTheStoredValues) {
  for (model::ProjectModel* p : {si_, english_}) {
    const bool si = p->ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
    SCOPED_TRACE(si ? "SI" : "English");
    const float to_shown = si ? 1000.0f : 1.0f;

    rec().clear();
    const Matrices ps = load_transfer_curve(*p, 20);
    const std::vector<int> indices{20};
    DRAWPSCURVE(*p, ps.x, ps.y, 1, ps.p, indices, ps.legend, p->ANALYSISOPTIONS.UNITFLAG);
    EXPECT_NE(drawn(si ? "Pile Head Axial Load (kN) for Open pipe 900" : "Pile Head Axial Load (kip) for Open pipe 900"),
              nullptr);
    int checked = 0;
    for (int j = 0; j < ps.p; ++j) {
      const float load = static_cast<float>(ps.x[static_cast<std::size_t>(j)]);
      const float settlement = static_cast<float>(ps.y[static_cast<std::size_t>(j)]) * to_shown;
      EXPECT_TRUE(plotted(160, load, settlement)) << j;
      checked += settlement > 0.0f ? 1 : 0;
    }
    EXPECT_GT(checked, 10);

    rec().clear();
    const Matrices tz = tz_curve(*p, 5);
    DRAWTZCURVE(*p, tz.x, tz.y, 1, tz.nodes, p->ANALYSISOPTIONS.UNITFLAG);
    float largest = 0.0f;
    for (int j = 0; j < tz.p; ++j) {
      const float d = static_cast<float>(tz.x[static_cast<std::size_t>(j)]) * to_shown;
      const float r = static_cast<float>(tz.y[static_cast<std::size_t>(j)]);
      EXPECT_TRUE(plotted(160, d, r)) << j;
      largest = std::max(largest, r);
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_EQ(cs().unitY2, 1.2f * largest);
    // Node 5 of 20 increments to 20 m lies 4 m below the head.
    if (si) {
      EXPECT_NE(drawn("     4.000"), nullptr);
    }
  }
}

// Under an uplift load the load axis runs from 0 to its most negative value (not 0 to 0), the
// settlement axis to its extreme, and every finite point of the curve is drawn.
TEST_F(SettlementRunCharts, UpliftAxesRunToTheNegativeExtremes) {
  const Matrices ps = fleming_curve(*uplift_, 20);
  // The loads fall below 0; the settlements may keep the other sign, and then their axis runs
  // to the largest of them.
  float lowest_load = 0.0f, lowest_settlement = 0.0f, highest_settlement = 0.0f;
  for (int j = 0; j < ps.p; ++j) {
    lowest_load = std::min(lowest_load, static_cast<float>(ps.x[static_cast<std::size_t>(j)]));
    const float settlement = static_cast<float>(ps.y[static_cast<std::size_t>(j)]) * 1000.0f;
    lowest_settlement = std::min(lowest_settlement, settlement);
    highest_settlement = std::max(highest_settlement, settlement);
  }
  ASSERT_LT(lowest_load, -100.0f);
  ASSERT_TRUE(lowest_settlement < 0.0f || highest_settlement > 0.0f);
  const float settlement_extreme = lowest_settlement < 0.0f ? lowest_settlement : highest_settlement;
  const std::vector<int> indices{20};
  for (const int axes : {1, 2}) {
    SCOPED_TRACE(axes);
    uplift_->RESULTSDISPLAYSTATE.FLEMINGAXESMODE = axes;
    rec().clear();
    if (axes == 1) {
      DRAWPSCURVEFLEMING(*uplift_, ps.y, ps.x, 1, ps.p, indices, ps.legend, 1);
      EXPECT_EQ(cs().unitX2, 1.05f * settlement_extreme);
      EXPECT_EQ(cs().unitY2, 1.2f * lowest_load);
    } else {
      DRAWPSCURVEFLEMING(*uplift_, ps.x, ps.y, 1, ps.p, indices, ps.legend, 1);
      EXPECT_EQ(cs().unitX2, 1.05f * lowest_load);
      EXPECT_EQ(cs().unitY1, 1.2f * settlement_extreme);
    }
    for (int j = 0; j < ps.p; ++j) {
      const float load = static_cast<float>(ps.x[static_cast<std::size_t>(j)]);
      const float settlement = static_cast<float>(ps.y[static_cast<std::size_t>(j)]) * 1000.0f;
      EXPECT_TRUE(axes == 1 ? plotted(160, settlement, load) : plotted(160, load, settlement)) << j;
    }
  }
}

// Printing runs the screen forms while a page is open: the page holds their titles.
TEST_F(SettlementRunCharts, ScreenFormsPrintToPdf) {
  platform::testing::set_printers({hardcopy_test::test_printer("Office", false)});
  run_test::TempFolder folder;
  const auto print = [](const std::string& file, const auto& draw) {
    hardcopy::IGrHardcopyDevice(1, 10);
    graphics::IGrStateReset("HP");
    for (const int n : {34, 36, 35, 37}) hardcopy::IGrHardcopySet(n, 30);
    hardcopy::IGrHardcopySet(41, 1);
    hardcopy::IGrHardcopySet(42, 3);
    hardcopy::IGrHardcopySet(43, 1);
    hardcopy::IGrHardcopy(file, "Settlement");
    draw();
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("PS");
  };
  const std::string file = folder.path + "/settlement.pdf";
  const Matrices ps = load_transfer_curve(*si_, 20);
  const std::vector<int> indices{20};
  print(file, [&] { DRAWPSCURVE(*si_, ps.x, ps.y, 1, ps.p, indices, ps.legend, 1); });
  const Matrices tz = tz_curve(*si_, 5);
  print(folder.path + "/tz.pdf", [&] { DRAWTZCURVE(*si_, tz.x, tz.y, 1, tz.nodes, 1); });

  const std::string ps_text = test_support::command_output("pdftotext -raw '" + file + "' -");
  EXPECT_NE(ps_text.find("Pile Settlement Curve Plots - T-Z & Q-Z Curve Approach"), std::string::npos) << ps_text;
  const std::string tz_text = test_support::command_output("pdftotext -raw '" + folder.path + "/tz.pdf' -");
  EXPECT_NE(tz_text.find("T-Z curve plot for the selected nodes"), std::string::npos) << tz_text;
}

}  // namespace
}  // namespace results_test
