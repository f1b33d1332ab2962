// The results grid's content: every cell of a real run's results, for every design standard
// and both unit systems, against the grid's formulas written out here over the result store;
// the labels as the grid tables give them; the row colours; and the grid's edge cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysed_project.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "results/output_grid.h"
#include "services/number_text.h"

namespace results_test {
namespace {

// "(F13.4)" of a value, blanks removed, written here without the grid's own helper.
std::string f13_4(double value) {
  // The field is exactly 13 characters wide to match the format, so a value comes back
  // right-aligned with blanks in front: 12.34567 fills it as six blanks and "12.3457".
  std::array<char, 13> field{};
  services::IDoubleToString(value, services::TextRef(field.data(), field.size()), "(F13.4)");
  std::string text(field.data(), field.size());
  text.erase(0, text.find_first_not_of(' '));
  // A field of blanks alone is already empty after the first erase; find_last_not_of then gives
  // npos, npos + 1 wraps to 0, and this erase is harmless.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Distinct factors, so that a factor read in place of another changes the values.
void distinct_factors(model::DesignFactors& f) {
  // STANDARD is left as it is, so a caller can set it before or after this call, and one call
  // serves a loop over several standards.
  f.SHAFTFACTOR1 = 1.3;
  f.BASEFACTOR1 = 1.7;
  f.TOTALFACTOR1 = 2.1;
  f.TENSIONFACTOR1 = 2.3;
  f.SHAFTFACTOR2 = 1.45;
  f.BASEFACTOR2 = 1.55;
  f.TOTALFACTOR2 = 1.9;
  f.TENSIONFACTOR2 = 2.7;
  f.MODELFACTOR = 1.4;
}

// The values of one node as the grid tables name them.
struct Node {
  // Qs and Qb are held after the choice between plugged and unplugged pipe but before any design
  // factor; expected_row applies the factors, the model factor included.
  double depth, fs, fb, Qs, Qb, sv;
};

// Both s and r count from 1, as the store's arrays do. The number of increments must not be 0
// here, because the depth is divided by it.
Node node_of(const model::ProjectModel& p, int s, int r) {
  const auto& a = p.AXIALCAPACITYRESULTS;
  const auto& e = p.ENDBEARINGRESULTS;
  // The pipe end counts only when the section is a pipe; for other section types the plugged base
  // values are taken whatever PIPEEND holds.
  const bool open = p.PILESECTIONTABLE.SECTIONTYPE[s] == model::kSectionPipe &&
                    p.PILESECTIONTABLE.PIPEEND[s] == model::kPipeOpen;
  // For an open pipe this scales the shaft capacity but not the unit value fs: with 0.8 and a
  // stored capacity of 100, Qs becomes 180.
  const double eta = p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  // Row 1 lies at depth 0 and row n + 1 at the full length. With n = 6 and a length of 25, row 4
  // is at 3 * 25 / 6 = 12.5.
  return {
      .depth = (r - 1) * p.ANALYSISOPTIONS.ANALYSISMAXLENGTH / n,
      .fs = a.unit_shaft[s][r],
      .fb = open ? e.unit_base_unplugged[s][r] : e.unit_base_plugged[s][r],
      .Qs = open ? (1.0 + eta) * a.shaft_capacity[s][r] : a.shaft_capacity[s][r],
      .Qb = open ? a.base_capacity_unplugged[s][r] : a.base_capacity_plugged[s][r],
      .sv = a.effective_stress[s][r],
  };
}

// The grid's columns 1 .. k of a node: AS 2159 takes phi_gc as its base factor, Eurocode 7
// UK's Rtd2 the DA1-C2 tensile factor.
std::vector<double> expected_row(const model::DesignFactors& f, const Node& v) {
  // These three are shared by several standards; the base factor is picked in each case, since
  // standard 5 takes a different one.
  const double Fs = f.SHAFTFACTOR1, Ft = f.TENSIONFACTOR1, g = f.MODELFACTOR;
  switch (f.STANDARD) {
    // Factors divide here, and the smaller of an overall and a split check governs. With the
    // distinct factors, Qs = 130 and Qb = 170 give 300 / 2.1 = 142.857 and 130 / 1.3 + 170 / 1.7 =
    // 200, so column 9 is 142.857.
    case 1: {
      const double qa1 = (v.Qb + v.Qs) / f.TOTALFACTOR1;
      const double qa2 = v.Qs / Fs + v.Qb / f.BASEFACTOR1;
      return {v.depth, v.fs, v.fb, v.Qs, v.Qb, v.Qs + v.Qb, qa1, qa2, std::min(qa1, qa2),
              v.Qs, v.Qs / Ft, v.sv};
    }
    // Here the factors multiply, and the model factor plays no part. A Qb of 100 gives 170 in
    // column 8 under standard 2 but 130 under standard 5, which uses the shaft factor for the base
    // too.
    case 2: case 5: {
      const double Fb = f.STANDARD == 5 ? f.SHAFTFACTOR1 : f.BASEFACTOR1;
      return {v.depth, v.fs, v.fb, v.Qs, v.Qb, v.Qs + v.Qb, Fs * v.Qs, Fb * v.Qb,
              Fb * v.Qb + Fs * v.Qs, v.Qs, Ft * v.Qs, v.sv};
    }
    // The only case with 13 values, because tension is given once for each factor set. Qs = 182
    // and Qb = 238 give rd1 = 182 / 1.82 + 238 / 2.38 = 200 and rd2 = 182 / 2.03 + 238 / 2.17 =
    // 199.33, so the second set governs.
    case 3: {
      const double rd1 = v.Qs / (g * Fs) + v.Qb / (g * f.BASEFACTOR1);
      const double rd2 = v.Qs / (g * f.SHAFTFACTOR2) + v.Qb / (g * f.BASEFACTOR2);
      return {v.depth, v.fs, v.fb, v.Qs / g, v.Qb / g, (v.Qb + v.Qs) / g, rd1, rd2,
              std::min(rd1, rd2), v.Qs / g, v.Qs / (g * Ft), v.Qs / (g * f.TENSIONFACTOR2), v.sv};
    }
    // Standards 4, 6 and 7 come here. There is one factor set, so column 9 is the sum of columns 7
    // and 8 and not a minimum.
    default: {
      const double rsd = v.Qs / (g * Fs), rbd = v.Qb / (g * f.BASEFACTOR1);
      return {v.depth, v.fs, v.fb, v.Qs / g, v.Qb / g, (v.Qb + v.Qs) / g, rsd, rbd, rsd + rbd,
              v.Qs / g, v.Qs / (g * Ft), v.sv};
    }
  }
}

class OutputGridRun : public AnalysedRuns<> {};

TEST_F(OutputGridRun, EveryCellIsTheFormulaOfTheStoredResults) {
  for (model::ProjectModel* p : {si_, english_}) {
    // The whole factor record is copied, STANDARD included, because the loop below overwrites both
    // the factors and the standard in a project that the fixture holds.
    const model::DesignFactors kept = p->DESIGNFACTORS;
    distinct_factors(p->DESIGNFACTORS);
    const int n = p->ANALYSISOPTIONS.NUMPILELENGTHS;
    for (int standard = 1; standard <= 7; ++standard) {
      p->DESIGNFACTORS.STANDARD = standard;
      for (int s = 1; s <= p->PILESECTIONTABLE.NUMSECTIONS; ++s) {
        SCOPED_TRACE(testing::Message() << "units " << p->ANALYSISOPTIONS.UNITFLAG << ", standard "
                                        << standard << ", section " << s);
        const results::OutputGrid grid = results::output_grid(*p, s);
        // There is one row more than there are increments, since both ends of the pile are
        // tabulated. The size checks are assertions because the loops below index by these counts.
        ASSERT_EQ(grid.rows(), n + 1);
        ASSERT_EQ(grid.columns(), standard == 3 ? 13 : 12);
        const std::vector<std::vector<std::string>> texts = grid.cells();
        for (int r = 1; r <= n + 1; ++r) {
          const std::vector<double> want = expected_row(p->DESIGNFACTORS, node_of(*p, s, r));
          // Rows count from 1 in the store and from 0 in the grid's texts.
          const auto& cells = texts[static_cast<std::size_t>(r - 1)];
          ASSERT_EQ(cells.size(), want.size());
          // Cells are compared as text, so tiny differences from another order of arithmetic do
          // not matter unless they tip the fourth decimal.
          for (std::size_t c = 0; c < want.size(); ++c)
            EXPECT_EQ(cells[c], f13_4(want[c])) << "row " << r << ", column " << c + 1;
        }
      }
    }
    p->DESIGNFACTORS = kept;
  }
}

// The mended factors change what the grid shows: Rtd2 over the DA1-C2 tensile factor (not the
// DA1-C2 total-resistance factor), and AS 2159's base over phi_gc (not BASEFACTOR1).
TEST_F(OutputGridRun, MendedFactorsChangeTheShownValues) {
  model::ProjectModel& p = *si_;
  const model::DesignFactors kept = p.DESIGNFACTORS;
  distinct_factors(p.DESIGNFACTORS);
  // The last node, at the full length, is used for the comparison.
  const int last = p.ANALYSISOPTIONS.NUMPILELENGTHS + 1;
  const Node v = node_of(p, 1, last);
  // Both capacities must be above zero: at zero the two candidate values of a case would both
  // print as 0.0000 and the case could not tell the factors apart.
  ASSERT_GT(v.Qs, 0.0);
  ASSERT_GT(v.Qb, 0.0);
  const model::DesignFactors& f = p.DESIGNFACTORS;
  struct Case {
    int standard;
    int column;
    double mended, unmended;
  };
  // Each case pairs the value expected with the one the other factor would give. For Qs = 378,
  // column 12 is 378 / (1.4 * 2.7) = 100 with the tensile factor, against 378 / (1.4 * 1.9) =
  // 142.105 with the total-resistance factor.
  const Case cases[] = {
      {3, 12, v.Qs / (f.MODELFACTOR * f.TENSIONFACTOR2), v.Qs / (f.MODELFACTOR * f.TOTALFACTOR2)},
      {5, 8, f.SHAFTFACTOR1 * v.Qb, f.BASEFACTOR1 * v.Qb},
      {5, 9, f.SHAFTFACTOR1 * (v.Qb + v.Qs), f.BASEFACTOR1 * v.Qb + f.SHAFTFACTOR1 * v.Qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "standard " << c.standard << ", column " << c.column);
    // The standard has to be set before the grid is built on the next statement; the values in the
    // cases do not depend on it.
    p.DESIGNFACTORS.STANDARD = c.standard;
    const std::string shown =
        results::output_grid(p, 1).cells()[static_cast<std::size_t>(last - 1)][static_cast<std::size_t>(c.column - 1)];
    // Guards the test itself: if the two values printed alike, the check below would pass with
    // either factor.
    ASSERT_NE(f13_4(c.mended), f13_4(c.unmended));
    EXPECT_EQ(shown, f13_4(c.mended));
  }
  p.DESIGNFACTORS = kept;
}

// Labels need no analysis run, so a default project is enough. Comparing whole lists checks text,
// order and count together.
TEST(OutputGridLabels, EveryStandardInBothUnitSystems) {
  using Labels = std::vector<std::string>;
  const Labels working = {"ULS fs (kPa)", "ULS fb (kPa)", "ULS Qs (kN)",  "ULS Qb (kN)",
                          "Qult (kN)",    "Qa1 (kN)",     "Qa2 (kN)",     "Qa (kN)",
                          "Qt-ult (kN)",  "Qta (kN)"};
  const Labels working_en = {"ULS fs (psf)", "ULS fb (psf)", "ULS Qs (kip)", "ULS Qb (kip)",
                             "Qult (kip)",   "Qa1 (kip)",    "Qa2 (kip)",    "Qa (kip)",
                             "Qt-ult (kip)", "Qta (kip)"};
  const Labels aashto = {"qs (kPa)", "qb (kPa)", "Rsn (kN)", "Rbn (kN)", "Rn (kN)",
                         "Rsr (kN)", "Rbr (kN)", "Rr (kN)",  "Rtn (kN)", "Rtr (kN)"};
  const Labels aashto_en = {"qs (psf)",  "qb (psf)",  "Rsn (kip)", "Rbn (kip)", "Rn (kip)",
                            "Rsr (kip)", "Rbr (kip)", "Rr (kip)",  "Rtn (kip)", "Rtr (kip)"};
  const Labels uk = {"qsk (kPa)", "qbk (kPa)", "Rsk (kN)", "Rbk (kN)",  "Rk (kN)",  "Rd1 (kN)",
                     "Rd2 (kN)",  "Rd (kN)",   "Rtk (kN)", "Rtd1 (kN)", "Rtd2 (kN)"};
  const Labels uk_en = {"qsk (psf)", "qbk (psf)", "Rsk (kip)",  "Rbk (kip)",
                        "Rk (kip)",  "Rd1 (kip)", "Rd2 (kip)",  "Rd (kip)",
                        "Rtk (kip)", "Rtd1 (kip)", "Rtd2 (kip)"};
  const Labels eurocode = {"qsk (kPa)", "qbk (kPa)", "Rsk (kN)", "Rbk (kN)", "Rk (kN)",
                           "Rsd (kN)",  "Rbd (kN)",  "Rd (kN)",  "Rtk (kN)", "Rtd (kN)"};
  const Labels eurocode_en = {"qsk (psf)", "qbk (psf)", "Rsk (kip)", "Rbk (kip)", "Rk (kip)",
                              "Rsd (kip)", "Rbd (kip)", "Rd (kip)",  "Rtk (kip)", "Rtd (kip)"};
  const Labels as2159 = {"fs (kPa)",   "fb (kPa)",   "Qs (kN)",    "Qb (kN)",     "Rd,ug (kN)",
                         "Qs,g (kN)",  "Qb,g (kN)",  "Rd,g (kN)",  "Rt,ug (kN)",  "Rt,g (kN)"};
  const Labels as2159_en = {"fs (psf)",    "fb (psf)",    "Qs (kip)",    "Qb (kip)",
                            "Rd,ug (kip)", "Qs,g (kip)",  "Qb,g (kip)",  "Rd,g (kip)",
                            "Rt,ug (kip)", "Rt,g (kip)"};
  // The label lists are pointed to, so that standards 4, 6 and 7 can share one list; the lists
  // must outlive the cases.
  struct Case {
    int standard;
    const Labels* si;
    const Labels* english;
  };
  const Case cases[] = {{1, &working, &working_en}, {2, &aashto, &aashto_en}, {3, &uk, &uk_en},
                        {4, &eurocode, &eurocode_en}, {5, &as2159, &as2159_en},
                        {6, &eurocode, &eurocode_en}, {7, &eurocode, &eurocode_en}};
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  // Section 2 of 3 is selected so that the heading proves the selection was followed; a fall back
  // to section 1 would show a different number.
  p->PILESECTIONTABLE.NUMSECTIONS = 3;
  p->RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 2;
  for (const Case& c : cases) {
    for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
      SCOPED_TRACE(testing::Message() << "standard " << c.standard << ", units " << units);
      const bool si = units == model::kUnitsSI;
      p->DESIGNFACTORS.STANDARD = c.standard;
      p->ANALYSISOPTIONS.UNITFLAG = units;
      // The pile number is right-aligned in four characters. It heads the list without being a
      // column, so a grid of 12 columns has 13 labels and the 13-column one has 14.
      Labels want = {"Pile No   2", si ? "Depth (m)" : "Depth (ft)"};
      const Labels& middle = si ? *c.si : *c.english;
      want.insert(want.end(), middle.begin(), middle.end());
      // The lower-case "kpa" is part of the expected text and differs from the "kPa" of the other
      // labels; the comparison is exact.
      want.push_back(si ? "SigmaV' (kpa)" : "SigmaV' (psf)");
      EXPECT_EQ(results::output_grid(*p, results::selected_section(*p)).labels, want);
    }
  }
}

// A small project with made-up results: node r of section s holds distinct values.
std::unique_ptr<model::ProjectModel> small_project(int sections, int n) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  distinct_factors(p->DESIGNFACTORS);
  p->PILESECTIONTABLE.NUMSECTIONS = sections;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = n;
  p->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 25.0;
  p->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.8;
  // The store is filled for every section and node it can hold, whatever counts were asked for, so
  // cases that raise the counts afterwards still read known values.
  for (int s = 1; s <= model::kMaxSections; ++s) {
    for (int r = 1; r <= model::kMaxNodes; ++r) {
      auto& a = p->AXIALCAPACITYRESULTS;
      // Node 3 of section 2, for example, gets a unit shaft value of 23, a shaft capacity of 209
      // and base capacities of 106 plugged and 43 unplugged; the stress, 15, depends on the node
      // alone.
      a.unit_shaft[s][r] = 10.0 * s + r;
      a.shaft_capacity[s][r] = 100.0 * s + 3.0 * r;
      a.base_capacity_plugged[s][r] = 50.0 * s + 2.0 * r;
      a.base_capacity_unplugged[s][r] = 20.0 * s + r;
      a.effective_stress[s][r] = 5.0 * r;
      p->ENDBEARINGRESULTS.unit_base_plugged[s][r] = 1000.0 * s + r;
      p->ENDBEARINGRESULTS.unit_base_unplugged[s][r] = 700.0 * s + r;
    }
  }
  return p;
}

// Row and column count from 1, as the case names do. Nothing is range-checked here, so callers
// first make sure that the row exists.
double cell(const results::OutputGrid& g, int row, int column) {
  return g.values[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

TEST(OutputGridEdges, Table) {
  // The set function changes the project before the grid is built; the check function gets the
  // same project, still changeable, so that it can build further grids for comparison.
  struct Case {
    const char* name;
    std::function<void(model::ProjectModel&)> set;
    std::function<void(model::ProjectModel&, const results::OutputGrid&)> check;
  };
  const Case cases[] = {
      {"100 increments: 101 rows from depth 0 to the results' length",
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 100; },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         ASSERT_EQ(g.rows(), 101);
         EXPECT_EQ(g.cells()[0][0], "0.0000");
         // The number itself is compared, not its text: row 101 must be at 100 * 25 / 100 = 25.
         EXPECT_EQ(cell(g, 101, 1), p.ANALYSISOPTIONS.ANALYSISMAXLENGTH);
       }},
      {"N = 0: one row at depth 0",
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         ASSERT_EQ(g.rows(), 1);
         // The plain depth formula would be 0 * 25 / 0 here, which is not a number and would fail
         // this comparison, so the grid must give 0 without that division.
         EXPECT_EQ(cell(g, 1, 1), 0.0);
         EXPECT_EQ(cell(g, 1, 2), p.AXIALCAPACITYRESULTS.unit_shaft[1][1]);
       }},
      {"Eurocode 7 UK: 13 columns, column 9 the smaller of 7 and 8",
       [](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = 3; },
       [](model::ProjectModel&, const results::OutputGrid& g) {
         ASSERT_EQ(g.columns(), 13);
         for (int r = 1; r <= g.rows(); ++r)
           EXPECT_EQ(cell(g, r, 9), std::min(cell(g, r, 7), cell(g, r, 8)));
       }},
      {"open-ended pipe: (1 + eta) Qs in the shaft columns, Qbu and fbu",
       [](model::ProjectModel& p) {
         // Standard 2 shows Qs and Qb without dividing by the model factor, so columns 4, 5 and 10
         // can be compared directly with the store.
         p.DESIGNFACTORS.STANDARD = 2;
         p.PILESECTIONTABLE.SECTIONTYPE[1] = model::kSectionPipe;
         p.PILESECTIONTABLE.PIPEEND[1] = model::kPipeOpen;
       },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         const auto& a = p.AXIALCAPACITYRESULTS;
         // With the project's 0.8 this is 1.8, so row 1 must show 1.8 * 103 = 185.4 in both shaft
         // columns.
         const double k = 1.0 + p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
         for (int r = 1; r <= g.rows(); ++r) {
           EXPECT_EQ(cell(g, r, 3), p.ENDBEARINGRESULTS.unit_base_unplugged[1][r]);
           EXPECT_EQ(cell(g, r, 4), k * a.shaft_capacity[1][r]);
           EXPECT_EQ(cell(g, r, 5), a.base_capacity_unplugged[1][r]);
           EXPECT_EQ(cell(g, r, 10), k * a.shaft_capacity[1][r]);
         }
       }},
      {"closed-ended pipe: Qs, Qb and fb",
       [](model::ProjectModel& p) {
         p.DESIGNFACTORS.STANDARD = 2;
         p.PILESECTIONTABLE.SECTIONTYPE[1] = model::kSectionPipe;
         p.PILESECTIONTABLE.PIPEEND[1] = model::kPipeClosed;
       },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         // The same section with its end closed takes the plugged values and an unscaled shaft:
         // row 1 must show 1001, 103 and 52 in columns 3 to 5.
         const auto& a = p.AXIALCAPACITYRESULTS;
         for (int r = 1; r <= g.rows(); ++r) {
           EXPECT_EQ(cell(g, r, 3), p.ENDBEARINGRESULTS.unit_base_plugged[1][r]);
           EXPECT_EQ(cell(g, r, 4), a.shaft_capacity[1][r]);
           EXPECT_EQ(cell(g, r, 5), a.base_capacity_plugged[1][r]);
         }
       }},
      {"tension columns repeat shaft columns in every standard",
       [](model::ProjectModel&) {},
       [](model::ProjectModel& p, const results::OutputGrid&) {
         // The grid handed in covers standard 1 alone, so a new one is built for each standard.
         for (int standard = 1; standard <= 7; ++standard) {
           p.DESIGNFACTORS.STANDARD = standard;
           const results::OutputGrid g = results::output_grid(p, 1);
           for (int r = 1; r <= g.rows(); ++r) EXPECT_EQ(cell(g, r, 10), cell(g, r, 4)) << standard;
         }
       }},
      {"a standard above 7: the depth column alone",
       [](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = 8; },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         // An unknown standard still gives the heading and a full set of rows, but no capacity or
         // stress columns.
         EXPECT_EQ(g.labels, (std::vector<std::string>{"Pile No   1", "Depth (m)"}));
         ASSERT_EQ(g.rows(), p.ANALYSISOPTIONS.NUMPILELENGTHS + 1);
         for (const auto& row : g.cells()) EXPECT_EQ(row.size(), 1u);
       }},
      {"a standard below 1 is taken as working load design",
       [](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = -4; },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         // The grid under test was built while the standard was -4; the project is now switched to
         // 1 to build the one it must match.
         p.DESIGNFACTORS.STANDARD = 1;
         const results::OutputGrid one = results::output_grid(p, 1);
         EXPECT_EQ(g.labels, one.labels);
         EXPECT_EQ(g.cells(), one.cells());
       }},
      {"no section: labels and no rows",
       [](model::ProjectModel& p) { p.PILESECTIONTABLE.NUMSECTIONS = 0; },
       [](model::ProjectModel&, const results::OutputGrid& g) {
         // The column count follows from the standard, so it stays at 12 even when there is
         // nothing to tabulate.
         EXPECT_EQ(g.columns(), 12);
         EXPECT_EQ(g.rows(), 0);
         EXPECT_TRUE(g.row_colours.empty());
       }},
      {"a selected section beyond the count tabulates section 1",
       [](model::ProjectModel& p) { p.RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 7; },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         EXPECT_EQ(g.labels[0], "Pile No   1");
         // Row 2 of section 1 holds 12, while section 2 would give 22, so the value confirms what
         // the heading says.
         EXPECT_EQ(cell(g, 2, 2), p.AXIALCAPACITYRESULTS.unit_shaft[1][2]);
       }},
      {"a count from a file beyond 10 is held at 10",
       [](model::ProjectModel& p) {
         p.PILESECTIONTABLE.NUMSECTIONS = 40;
         p.RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 10;
       },
       [](model::ProjectModel& p, const results::OutputGrid& g) {
         EXPECT_EQ(g.labels[0], "Pile No  10");
         // Section 10 is accepted although the project was made with two sections, because the
         // raised count covers it; its first node holds 101.
         EXPECT_EQ(cell(g, 1, 2), p.AXIALCAPACITYRESULTS.unit_shaft[10][1]);
       }},
      {"an increment number beyond 500 gives the 501 stored nodes",
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 900; },
       [](model::ProjectModel&, const results::OutputGrid& g) { EXPECT_EQ(g.rows(), 501); }},
  };
  // Each case starts from a new project, so changes do not carry over. An ASSERT that fails inside
  // a check function leaves only that function, and the remaining cases still run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = small_project(2, 6);
    // Set before the case's own change, so that a case can choose another standard.
    p->DESIGNFACTORS.STANDARD = 1;
    c.set(*p);
    c.check(*p, results::output_grid(*p, results::selected_section(*p)));
  }
}

TEST(OutputGridRows, ColoursAlternateFromLightBlue) {
  // The smallest grids are included: n = 0 gives a single row, which must have the first colour.
  for (const int n : {0, 1, 6}) {
    auto p = small_project(1, n);
    const results::OutputGrid g = results::output_grid(*p, 1);
    ASSERT_EQ(g.row_colours.size(), static_cast<std::size_t>(n + 1));
    // Colours are packed with red in the low byte, then green, then blue: odd-numbered rows are
    // 196, 225, 255 and even-numbered ones 255, 234, 223.
    for (std::size_t r = 0; r < g.row_colours.size(); ++r)
      EXPECT_EQ(g.row_colours[r], r % 2 == 0 ? 196 + 256 * 225 + 65536 * 255 : 255 + 256 * 234 + 65536 * 223);
  }
}

TEST(OutputGridCells, TextIsTheFixedFormatWithoutBlanks) {
  struct Case {
    double value;
    const char* text;
  };
  // The cases cover zero, rounding at the fourth decimal and a negative number padded with zeros.
  const Case cases[] = {{0.0, "0.0000"}, {12.34567, "12.3457"}, {-3.5, "-3.5000"}};
  for (const Case& c : cases) EXPECT_EQ(results::grid_cell_text(c.value), c.text) << c.value;
  // Too wide for the field: asterisks alone.
  for (const double wide : {1.0e9, -1.0e8}) {
    // Four decimals and the point leave 8 of the 13 characters for sign and digits. 1.0e9 needs 10
    // and -1.0e8 needs 9 digits and a sign, so neither fits.
    const std::string text = results::grid_cell_text(wide);
    // Checked separately because an empty text would also pass the search for a character other
    // than an asterisk.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_not_of('*'), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace results_test
