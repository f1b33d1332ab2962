// What the views beside the results window show, as pure content: the Plot Style item lists and
// their numbering, the results dialog's titles and items, and the summary table's rows (labels,
// layer colours, design columns).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"
#include "results/results_views.h"

namespace {

TEST(PlotStyleItems, ListsBySectionKindAndStandard) {
  const std::vector<std::string> plain = results::plot_style_items(1, false);
  ASSERT_EQ(plain.size(), 10u);
  EXPECT_EQ(plain[0], "Unit Side Resistance - fs");
  EXPECT_EQ(plain[1], "Ultimate Total Shaft Resistance - Qs");
  EXPECT_EQ(plain[9], "Effective Vertical Stress");
  EXPECT_EQ(results::plot_style_items(3, false).size(), 11u);

  const std::vector<std::string> pipe = results::plot_style_items(3, true);
  ASSERT_EQ(pipe.size(), 20u);
  EXPECT_EQ(pipe[1], "Total Characteristic Shaft Resistance - Rsk Plugged");
  EXPECT_EQ(pipe[10], "Total Characteristic Shaft Resistance - Rsk Unplugged");
  EXPECT_EQ(pipe[19], "Effective Vertical Stress");
  const std::vector<std::string> pipe1 = results::plot_style_items(1, true);
  ASSERT_EQ(pipe1.size(), 18u);
  EXPECT_EQ(pipe1[0], "Unit Side Resistance - fs");
  EXPECT_EQ(pipe1[9], "Ultimate Total Shaft Resistance - Qs Unplugged");
  EXPECT_EQ(results::plot_style_items(5, true)[4], "Factored Total Shaft Resistance, Qs,g Plugged");

  for (const int bad : {0, -1, 8, 1000}) {
    EXPECT_TRUE(results::plot_style_items(bad, false).empty()) << bad;
    EXPECT_TRUE(results::plot_style_items(bad, true).empty()) << bad;
  }
}

// The list without the unit end bearing maps onto the results page's item numbers and back, so
// that the chart shows what was picked.
TEST(PlotStyleItems, EntriesMapOntoTheChartItems) {
  struct Case {
    int entry, item;
  };
  for (const Case c : {Case{1, 1}, Case{2, 3}, Case{3, 4}, Case{10, 11}, Case{11, 12}}) {
    EXPECT_EQ(results::plot_style_item_of_entry(c.entry), c.item) << c.entry;
    EXPECT_EQ(results::plot_style_entry_of_item(c.item), c.entry) << c.item;
  }
  EXPECT_EQ(results::plot_style_entry_of_item(2), 0);  // the unit end bearing has no entry
  EXPECT_EQ(results::plot_style_entry_of_item(0), 0);
  EXPECT_EQ(results::plot_style_item_of_entry(0), 0);
}

TEST(ResultsDialog, TitlesAndItemsOfEveryStandard) {
  const std::vector<std::string> titles = {
      "Analysis Results - Working Load Design Method",
      "Analysis Results - Limit State Design - ASSHTO",
      "Analysis Results - Limit State Design- Eurocode 7 (DA1)",
      "Analysis Results - Limit State Design- Eurocode 7 (Others)",
      "Analysis Results - Limit State Design - AS 2159",
      "Analysis Results - Eurocode 7 Singapore Annex",
      "Analysis Results - Eurocode 7 Malaysia Annex"};
  for (int s = 1; s <= 7; ++s) {
    EXPECT_EQ(results::results_dialog_title(s), titles[static_cast<std::size_t>(s - 1)]);
    EXPECT_EQ(results::results_plot_items(s).size(), s == 3 ? 12u : 11u) << s;
  }
  EXPECT_EQ(results::results_dialog_title(0), "");
  EXPECT_EQ(results::results_dialog_title(8), "");
  EXPECT_TRUE(results::results_plot_items(8).empty());
  EXPECT_EQ(results::results_plot_items(3).back(), "12  Design Tension Resistance for DA1-C2 - Rtd");
  EXPECT_EQ(results::results_plot_items(1)[0], "1    Unit Side Resistance - fs");
  EXPECT_EQ(results::results_plot_items(1)[9], "10  Ultimate Uplift Resistance - Qt-ult");
}

// A project of three layers 5, 10 and 5 thick, maximum lengths 25, n = 100 and a summary whose
// entry k holds recognisable values.
class SummaryTable : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*p_);
    model::ProjectModel& p = *p_;
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 100;
    p.ANALYSISOPTIONS.MAXPILELENGTH = 25.0;
    p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 25.0;
    p.SOILLAYERTABLE.NUMLAYERS = 3;
    const double thickness[] = {5.0, 10.0, 5.0};
    const int colours[] = {0x102030, 0x405060, 0x708090};
    for (int l = 1; l <= 3; ++l) {
      p.SOILLAYERTABLE.LAYERTHICKNESS[l] = thickness[l - 1];
      p.SOILLAYERPROPS.OLDCOLOUR[l] = colours[l - 1];
    }
    p.PILEINFO.PILEWIDTH = 0.6;
    for (int k = 1; k <= model::kMaxNodes; ++k) {
      p.CAPACITYSUMMARYRESULTS.unit_shaft[k] = 0.5 * k;
      p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][k] = 10.0 * k;
      p.CAPACITYSUMMARYRESULTS.column[model::kSummaryBase][k] = 3.0 * k;
    }
    p.DESIGNFACTORS.SHAFTFACTOR1 = 2.0;
    p.DESIGNFACTORS.BASEFACTOR1 = 4.0;
    p.DESIGNFACTORS.MODELFACTOR = 1.25;
  }
  model::ProjectModel& p() { return *p_; }
  std::unique_ptr<model::ProjectModel> p_;
};

TEST_F(SummaryTable, RowsLabelsAndLayerColours) {
  p().DESIGNFACTORS.STANDARD = 1;
  const results::SummaryTable t = results::summary_table(p());
  ASSERT_EQ(t.values.size(), 101u);
  EXPECT_EQ(t.labels[0], "Length (m)");
  EXPECT_EQ(t.labels[8], "Factored Total Capacity (kN)");
  EXPECT_EQ(t.row_labels[0], "   0.00");
  EXPECT_EQ(t.row_labels[1], "   0.25");
  EXPECT_EQ(t.row_labels[100], "  25.00");
  // Lengths 0 .. 4.75 in layer 1; 5.00 on its bottom belongs to layer 2; 15.00 to layer 3; 20.00
  // and beyond the last layer take its colour.
  EXPECT_EQ(t.row_colours[0], 0x102030);
  EXPECT_EQ(t.row_colours[19], 0x102030);
  EXPECT_EQ(t.row_colours[20], 0x405060);
  EXPECT_EQ(t.row_colours[59], 0x405060);
  EXPECT_EQ(t.row_colours[60], 0x708090);
  EXPECT_EQ(t.row_colours[80], 0x708090);
  EXPECT_EQ(t.row_colours[100], 0x708090);
  // Row k holds the pile width and entry k of the summary.
  const std::vector<double>& row = t.values[10];
  EXPECT_EQ(row[0], 0.6);
  EXPECT_EQ(row[1], 5.5);
  EXPECT_EQ(row[2], 110.0);
  EXPECT_EQ(row[3], 33.0);
  EXPECT_EQ(row[4], 143.0);
}

// A layer no file or dialog gave a colour (0, or no RGB value) leaves its rows uncoloured, as a
// length in no layer does; without layers no row is coloured.
TEST_F(SummaryTable, LayersWithoutAColourLeaveRowsUncoloured) {
  p().SOILLAYERPROPS.OLDCOLOUR[2] = 0;
  p().SOILLAYERPROPS.OLDCOLOUR[3] = -5;
  results::SummaryTable t = results::summary_table(p());
  EXPECT_EQ(t.row_colours[0], 0x102030);
  EXPECT_EQ(t.row_colours[30], -1);
  EXPECT_EQ(t.row_colours[90], -1);
  p().SOILLAYERTABLE.NUMLAYERS = 0;
  t = results::summary_table(p());
  for (const int c : t.row_colours) ASSERT_EQ(c, -1);
}

// The factored columns take the standard's design shaft and base terms: never above the
// ultimate where the standard divides.
TEST_F(SummaryTable, FactoredColumnsByStandard) {
  const double Fs = 110.0, Fb = 33.0;  // row 11
  const double M = 1.25;
  struct Case {
    int standard;
    double shaft, base;
  };
  for (const Case c : {Case{1, Fs / 2.0, Fb / 4.0}, Case{2, Fs * 2.0, Fb * 4.0}, Case{3, Fs / (M * 2.0), Fb / (M * 4.0)},
                       Case{4, Fs / (M * 2.0), Fb / (M * 4.0)}, Case{5, Fs * 2.0, Fb * 2.0},
                       Case{6, Fs / (M * 2.0), Fb / (M * 4.0)}, Case{7, Fs / (M * 2.0), Fb / (M * 4.0)}}) {
    SCOPED_TRACE(c.standard);
    p().DESIGNFACTORS.STANDARD = c.standard;
    const results::SummaryTable t = results::summary_table(p());
    ASSERT_TRUE(t.design_columns);
    const std::vector<double>& row = t.values[10];
    EXPECT_DOUBLE_EQ(row[5], c.shaft);
    EXPECT_DOUBLE_EQ(row[6], c.base);
    EXPECT_DOUBLE_EQ(row[7], c.shaft + c.base);
  }
  p().DESIGNFACTORS.STANDARD = 9;
  EXPECT_FALSE(results::summary_table(p()).design_columns);
}

TEST_F(SummaryTable, CountsUnitsAndBadLengths) {
  struct Case {
    int n;
    std::size_t rows;
  };
  for (const Case c : {Case{400, 401}, Case{500, 501}, Case{0, 1}, Case{-7, 1}, Case{100000, 501}}) {
    p().ANALYSISOPTIONS.NUMPILELENGTHS = c.n;
    const results::SummaryTable t = results::summary_table(p());
    EXPECT_EQ(t.values.size(), c.rows) << c.n;
    EXPECT_EQ(t.row_labels.front(), "   0.00") << c.n;
  }
  p().ANALYSISOPTIONS.NUMPILELENGTHS = 2;
  p().ANALYSISOPTIONS.ANALYSISMAXLENGTH = 25000.0;
  p().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  const results::SummaryTable t = results::summary_table(p());
  EXPECT_EQ(t.row_labels[2], "*******");
  EXPECT_EQ(t.labels, (std::vector<std::string>{"Length (ft)", "Pile Width (ft)", "ULS Unit fs (psf)",
                                                "ULS Total Fs (tons)", "ULS Fb (tons)", "ULS Total Capacity (tons)",
                                                "Factored Total Fs (tons)", "Factored Fb (tons)",
                                                "Factored Total Capacity (tons)"}));
}

}  // namespace
