// The open-pipe results grid after a real run: every cell equals the capacity the test works
// out from the stored shaft and base values with the standard's formula (Rtd2 over the DA1-C2
// tension factor, the AS 2159 base reduced by phi_gc), plugged and unplugged, in both unit
// systems; the labels of both layouts; the governing values and the plug state.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysed_project.h"
#include "results/output_grid.h"
#include "results/output_pipe_grid.h"

namespace results_test {
namespace {

constexpr int kPipe = 2;  // section 2 of the analysed project is an open-ended pipe

// Factors that tell every role apart, so a formula that takes the wrong one shows.
void distinct_factors(model::DesignFactors& f) {
  f.SHAFTFACTOR1 = 1.7;
  f.BASEFACTOR1 = 2.9;
  f.TOTALFACTOR1 = 2.3;
  f.TENSIONFACTOR1 = 3.1;
  f.SHAFTFACTOR2 = 1.3;
  f.BASEFACTOR2 = 1.6;
  f.TOTALFACTOR2 = 1.45;
  f.TENSIONFACTOR2 = 2.05;
  f.MODELFACTOR = 1.4;
}

// The design quantities of one set, written out from the formulas of each standard.
std::vector<double> quantities(int standard, const model::DesignFactors& f, double S, double B) {
  const double M = f.MODELFACTOR;
  switch (standard) {
    case 1: {
      const double qa1 = (S + B) / f.TOTALFACTOR1, qa2 = S / f.SHAFTFACTOR1 + B / f.BASEFACTOR1;
      return {S, B, S + B, qa1, qa2, std::min(qa1, qa2), S, S / f.TENSIONFACTOR1};
    }
    case 2:
      return {S, B, S + B, f.SHAFTFACTOR1 * S, f.BASEFACTOR1 * B, f.SHAFTFACTOR1 * S + f.BASEFACTOR1 * B, S,
              f.TENSIONFACTOR1 * S};
    case 3: {
      const double rd1 = S / (M * f.SHAFTFACTOR1) + B / (M * f.BASEFACTOR1);
      const double rd2 = S / (M * f.SHAFTFACTOR2) + B / (M * f.BASEFACTOR2);
      return {S / M, B / M, (S + B) / M, rd1, rd2, std::min(rd1, rd2), S / M, S / (M * f.TENSIONFACTOR1),
              S / (M * f.TENSIONFACTOR2)};
    }
    case 5: {
      const double phi = f.SHAFTFACTOR1;  // phi_gc reduces shaft and base alike
      return {S, B, S + B, phi * S, phi * B, phi * S + phi * B, S, f.TENSIONFACTOR1 * S};
    }
    default:
      return {S / M, B / M, (S + B) / M, S / (M * f.SHAFTFACTOR1), B / (M * f.BASEFACTOR1),
              S / (M * f.SHAFTFACTOR1) + B / (M * f.BASEFACTOR1), S / M, S / (M * f.TENSIONFACTOR1)};
  }
}

// A row worked out from the store: the basic or extended layout of section `s`, node j.
std::vector<double> expected_row(const model::ProjectModel& p, int standard, int s, int j, bool extended) {
  const model::AxialCapacityResults& a = p.AXIALCAPACITYRESULTS;
  const double eta = p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
  const std::vector<double> plugged = quantities(standard, p.DESIGNFACTORS, a.shaft_capacity[s][j],
                                                 a.base_capacity_plugged[s][j]);
  const std::vector<double> unplugged = quantities(standard, p.DESIGNFACTORS, a.shaft_capacity[s][j] * (1.0 + eta),
                                                   a.base_capacity_unplugged[s][j]);
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  std::vector<double> row{(j - 1) * p.ANALYSISOPTIONS.ANALYSISMAXLENGTH / n};
  if (extended) row.push_back(a.effective_stress[s][j]);
  row.push_back(a.unit_shaft[s][j]);
  for (const auto* set : {&plugged, &unplugged}) {
    row.insert(row.end(), set->begin(), set->end());
    if (extended && standard == 3) row.push_back(std::min((*set)[7], (*set)[8]));
  }
  if (!extended) {
    row.push_back(a.effective_stress[s][j]);
    return row;
  }
  // The governing set: the smaller of the two states.
  std::vector<int> positions;
  switch (standard) {
    case 2: positions = {3, 6, 8}; break;
    case 3: positions = {3, 6, 7, 0}; break;
    default: positions = {3, 6, 7, 8}; break;
  }
  for (const int k : positions) {
    const auto value = [&](const std::vector<double>& set) {
      return k == 0 ? std::min(set[7], set[8]) : set[static_cast<std::size_t>(k - 1)];
    };
    row.push_back(std::min(value(plugged), value(unplugged)));
  }
  row.push_back(std::nan(""));  // "Plug State"
  return row;
}

class PipeGrid : public AnalysedRuns<> {};

TEST_F(PipeGrid, EveryCellIsTheStandardsFormulaOverTheStore) {
  for (model::ProjectModel* p : {si_, english_}) {
    distinct_factors(p->DESIGNFACTORS);
    for (int standard = 1; standard <= 7; ++standard) {
      p->DESIGNFACTORS.STANDARD = standard;
      for (const bool extended : {false, true}) {
        SCOPED_TRACE(testing::Message() << "units " << p->ANALYSISOPTIONS.UNITFLAG << " standard " << standard
                                        << (extended ? " extended" : " basic"));
        const results::PipeGrid grid = results::pipe_output_grid(*p, kPipe, extended);
        const int n = p->ANALYSISOPTIONS.NUMPILELENGTHS;
        ASSERT_EQ(grid.rows(), n + 1);
        for (int j = 1; j <= n + 1; ++j) {
          const std::vector<double> want = expected_row(*p, standard, kPipe, j, extended);
          const std::vector<double>& got = grid.values[static_cast<std::size_t>(j - 1)];
          ASSERT_EQ(got.size(), want.size());
          for (std::size_t c = 0; c < want.size(); ++c) {
            if (std::isnan(want[c])) {
              EXPECT_TRUE(std::isnan(got[c]));
              continue;
            }
            EXPECT_NEAR(got[c], want[c], 1e-12 * std::max(1.0, std::fabs(want[c])))
                << "node " << j << " column " << c + 1 << " " << grid.labels[c + 1];
          }
        }
      }
    }
  }
}

// Each quantity takes its own factor, and a mix-up would show: Rtd2 is not over the total factor
// of the second combination, nor is the AS 2159 base times the base factor.
TEST_F(PipeGrid, RtdTwoAndTheAs2159BaseTakeTheirOwnFactors) {
  model::ProjectModel& p = *si_;
  distinct_factors(p.DESIGNFACTORS);
  const int j = p.ANALYSISOPTIONS.NUMPILELENGTHS + 1;
  const double S = p.AXIALCAPACITYRESULTS.shaft_capacity[kPipe][j];
  const double B = p.AXIALCAPACITYRESULTS.base_capacity_plugged[kPipe][j];
  ASSERT_GT(S, 0.0);
  ASSERT_GT(B, 0.0);
  const auto column = [](const results::PipeGrid& g, const std::string& label) {
    const auto at = std::find(g.labels.begin(), g.labels.end(), label);
    return static_cast<std::size_t>(at - g.labels.begin()) - 1;
  };

  p.DESIGNFACTORS.STANDARD = 3;
  results::PipeGrid g = results::pipe_output_grid(p, kPipe, false);
  const double rtd2 = g.values.back()[column(g, "Rtd2 Plugged (kN)")];
  const double M = p.DESIGNFACTORS.MODELFACTOR;
  EXPECT_NEAR(rtd2, S / (M * p.DESIGNFACTORS.TENSIONFACTOR2), 1e-9 * S);
  EXPECT_GT(std::fabs(rtd2 - S / (M * p.DESIGNFACTORS.TOTALFACTOR2)), 1e-3 * S);

  p.DESIGNFACTORS.STANDARD = 5;
  g = results::pipe_output_grid(p, kPipe, false);
  const double qbg = g.values.back()[column(g, "Qb,g Plugged (kN)")];
  EXPECT_NEAR(qbg, p.DESIGNFACTORS.SHAFTFACTOR1 * B, 1e-9 * B);
  EXPECT_GT(std::fabs(qbg - p.DESIGNFACTORS.BASEFACTOR1 * B), 1e-3 * B);
}

TEST_F(PipeGrid, LabelsOfBothLayouts) {
  model::ProjectModel& p = *si_;
  p.RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 2;
  p.DESIGNFACTORS.STANDARD = 1;
  results::PipeGrid basic = results::pipe_output_grid(p, 2, false);
  EXPECT_EQ(basic.labels, (std::vector<std::string>{
                              "", "Depth (m)", "ULS fs (kPa)", "ULS Qs Plugged (kN)", "ULS Qb Plugged (kN)",
                              "Qult Plugged (kN)", "Qa1 Plugged (kN)", "Qa2 Plugged (kN)", "Qa Plugged (kN)",
                              "Qt-ult Plugged (kN)", "Qta Plugged (kN)", "ULS Qs Unplugged (kN)",
                              "ULS Qb Unplugged (kN)", "Qult Unplugged (kN)", "Qa1 Unplugged (kN)",
                              "Qa2 Unplugged (kN)", "Qa Unplugged (kN)", "Qt-ult Unplugged (kN)",
                              "Qta Unplugged (kN)", "SigmaV' (kpa)"}));
  EXPECT_EQ(basic.plug_column, 0);

  // Columns by standard: basic, extended; the extended layout's stress label.
  struct Case {
    int standard, basic, extended;
    const char* stress;
  };
  for (const Case c : {Case{1, 19, 24, "SigmaV' (kPa)"}, Case{2, 19, 23, "SigmaV' (kPa)"},
                       Case{3, 21, 28, "SigmaV' (kPa)"}, Case{4, 19, 24, "SigmaV' (kpa)"},
                       Case{5, 19, 24, "SigmaV' (kPa)"}, Case{6, 19, 24, "SigmaV' (kpa)"},
                       Case{7, 19, 24, "SigmaV' (kpa)"}}) {
    SCOPED_TRACE(c.standard);
    p.DESIGNFACTORS.STANDARD = c.standard;
    basic = results::pipe_output_grid(p, 2, false);
    const results::PipeGrid extended = results::pipe_output_grid(p, 2, true);
    EXPECT_EQ(basic.columns(), c.basic);
    EXPECT_EQ(basic.labels.back(), "SigmaV' (kpa)");
    EXPECT_EQ(extended.columns(), c.extended);
    EXPECT_EQ(extended.labels[0], "Load Case 2");
    EXPECT_EQ(extended.labels[2], c.stress);
    EXPECT_EQ(extended.labels.back(), "Plug State");
    EXPECT_EQ(extended.plug_column, c.extended);
  }
  p.DESIGNFACTORS.STANDARD = 5;
  const results::PipeGrid as2159 = results::pipe_output_grid(p, 2, false);
  EXPECT_NE(std::find(as2159.labels.begin(), as2159.labels.end(), "Qb Plugged  (kN)"), as2159.labels.end());
  EXPECT_NE(std::find(as2159.labels.begin(), as2159.labels.end(), "Qb Unplugged  (kN)"), as2159.labels.end());
  p.DESIGNFACTORS.STANDARD = 3;
  const results::PipeGrid uk = results::pipe_output_grid(p, 2, true);
  EXPECT_EQ(uk.labels[13], "Rtd Plugged (kN)");
  EXPECT_EQ(uk.labels[23], "Rtd Unplugged (kN)");
  EXPECT_EQ(uk.labels[27], "Rtd (kN)");

  // English units: feet, psf and kip; a standard outside the seven: the depth column alone.
  model::ProjectModel& e = *english_;
  e.DESIGNFACTORS.STANDARD = 1;
  const results::PipeGrid english = results::pipe_output_grid(e, 2, true);
  EXPECT_EQ(english.labels[1], "Depth (ft)");
  EXPECT_EQ(english.labels[2], "SigmaV' (psf)");
  EXPECT_EQ(english.labels[3], "ULS fs (psf)");
  EXPECT_EQ(english.labels[4], "ULS Qs Plugged (kip)");
  e.DESIGNFACTORS.STANDARD = 8;
  const results::PipeGrid none = results::pipe_output_grid(e, 2, true);
  EXPECT_EQ(none.columns(), 1);
  EXPECT_EQ(none.rows(), e.ANALYSISOPTIONS.NUMPILELENGTHS + 1);
}

// Rows alternate their two colours from the first; depth runs from 0 to the maximum length.
TEST_F(PipeGrid, RowsColoursAndDepths) {
  model::ProjectModel& p = *si_;
  p.DESIGNFACTORS.STANDARD = 1;
  const results::PipeGrid g = results::pipe_output_grid(p, 2, false);
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int r = 1; r <= n + 1; ++r)
    EXPECT_EQ(g.row_colours[static_cast<std::size_t>(r - 1)], r % 2 == 1 ? 16769476 : 14674687) << r;
  EXPECT_EQ(g.values.front()[0], 0.0);
  EXPECT_DOUBLE_EQ(g.values.back()[0], p.ANALYSISOPTIONS.ANALYSISMAXLENGTH);
}

// Working load design: "Plugged" while the unplugged ultimate capacity is at least the plugged
// one, else "Unplugged" with the governing Qult the unplugged value. With no internal shaft
// the two sets differ by the base alone.
TEST_F(PipeGrid, PlugStateAndGoverningValues) {
  model::ProjectModel& p = *si_;
  p.DESIGNFACTORS.STANDARD = 1;
  model::AxialCapacityResults& a = p.AXIALCAPACITYRESULTS;
  const int j = 5;
  const double qbu = a.base_capacity_unplugged[kPipe][j];
  const double eta = p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
  p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.0;

  a.base_capacity_unplugged[kPipe][j] = a.base_capacity_plugged[kPipe][j];
  results::PipeGrid g = results::pipe_output_grid(p, kPipe, true);
  EXPECT_EQ(g.plug_states[static_cast<std::size_t>(j - 1)], "Plugged");
  const std::vector<double>& equal = g.values[static_cast<std::size_t>(j - 1)];
  for (int k = 0; k < 8; ++k) EXPECT_EQ(equal[static_cast<std::size_t>(3 + k)], equal[static_cast<std::size_t>(11 + k)]) << k;

  a.base_capacity_unplugged[kPipe][j] = 0.5 * a.base_capacity_plugged[kPipe][j];
  g = results::pipe_output_grid(p, kPipe, true);
  const std::vector<double>& row = g.values[static_cast<std::size_t>(j - 1)];
  EXPECT_EQ(g.plug_states[static_cast<std::size_t>(j - 1)], "Unplugged");
  EXPECT_EQ(row[19], row[13]);   // governing Qult: the unplugged one
  EXPECT_EQ(row[3], row[11]);    // shafts alike without an internal shaft
  EXPECT_LT(row[12], row[4]);    // the bases differ

  a.base_capacity_unplugged[kPipe][j] = qbu;
  p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = eta;
}

// Bad input: NaN and huge stored values stay what they are (the grid's format shows them),
// and a negative or oversized length count, or no sections, never reads outside the tables.
TEST_F(PipeGrid, BadInput) {
  model::ProjectModel& p = *si_;
  p.DESIGNFACTORS.STANDARD = 1;
  model::AxialCapacityResults& a = p.AXIALCAPACITYRESULTS;
  const double kept = a.shaft_capacity[kPipe][1], kept2 = a.shaft_capacity[kPipe][2];
  a.shaft_capacity[kPipe][1] = std::nan("");
  a.shaft_capacity[kPipe][2] = 1e300;
  const results::PipeGrid g = results::pipe_output_grid(p, kPipe, false);
  EXPECT_TRUE(std::isnan(g.values[0][2]));
  const std::string huge = results::grid_cell_text(g.values[1][2]);
  EXPECT_FALSE(huge.empty());
  EXPECT_EQ(huge.find_first_not_of('*'), std::string::npos) << huge;
  a.shaft_capacity[kPipe][1] = kept;
  a.shaft_capacity[kPipe][2] = kept2;

  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (const int bad : {-3, 0, 9999}) {
    p.ANALYSISOPTIONS.NUMPILELENGTHS = bad;
    EXPECT_EQ(results::pipe_output_grid(p, kPipe, true).rows(), bad < 0 ? 0 : std::min(bad, 500) + 1) << bad;
  }
  p.ANALYSISOPTIONS.NUMPILELENGTHS = n;
  const int sections = p.PILESECTIONTABLE.NUMSECTIONS;
  p.PILESECTIONTABLE.NUMSECTIONS = 0;
  EXPECT_EQ(results::pipe_output_grid(p, 5, true).rows(), 0);
  p.PILESECTIONTABLE.NUMSECTIONS = sections;
}

}  // namespace
}  // namespace results_test
