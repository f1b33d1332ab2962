// The test driver and the project fixture themselves: every kind of section the fixture makes
// passes the run's checks in both unit systems, and a small project goes through the driver
// from its file to a saved file with results.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "capacity/section_run.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "run_project_fixture.h"

namespace run_support {
namespace {

// One of each section type the fixture is meant for, with end-bearing zones.
std::vector<SectionSpec> every_kind_of_section() {
  std::vector<SectionSpec> s(6);
  s[0] = {};  // circular 0.6 m
  s[1].type = model::kSectionPipe, s[1].d1 = 0.914, s[1].d2 = 0.864, s[1].pipe_end = model::kPipeOpen;
  s[1].E = 2.0e8, s[1].zone_above = 1.0, s[1].zone_below = 2.0;
  s[2].type = model::kSectionPipe, s[2].d1 = 0.61, s[2].d2 = 0.57, s[2].E = 2.0e8;
  s[3].type = model::kSectionH, s[3].d1 = 0.31, s[3].d2 = 0.31, s[3].d3 = 0.011, s[3].d4 = 0.017;
  s[3].E = 2.0e8;
  s[4].type = model::kSectionRectangular, s[4].d1 = 0.4, s[4].d2 = 0.5;
  s[5].type = model::kSectionOctagonal, s[5].d1 = 0.5, s[5].zone_below = 1.5;
  s.emplace_back();
  s[6].type = model::kSectionUserDefined, s[6].d1 = 0.5, s[6].d2 = 1.5707963, s[6].d3 = 0.19635;
  s[6].d4 = 0.5;
  return s;
}

// Relative closeness, for values that went through a unit conversion and back.
testing::AssertionResult close(double a, double b) {
  if (std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << a << " vs " << b;
}

// Every kind of section passes the run's checks in both unit systems, and the English project
// is the SI project: the capacity steps, which read it in SI as the run hands it to them, get
// the same section, ground and limits from both.
TEST(RunProjectFixture, EverySectionPassesTheChecksAndBothUnitSystemsDescribeOnePile) {
  for (const bool bored : {false, true}) {
    SCOPED_TRACE(bored ? "bored" : "driven");
    RunProjectSpec spec;
    spec.sections = every_kind_of_section();
    spec.N = 40;
    spec.head_depth = 1.5;
    spec.selected = {1, 20, 40};
    spec.bored = bored;
    const auto si = make_run_project(spec);
    spec.units = model::kUnitsEnglish;
    const auto english = make_run_project(spec);
    EXPECT_EQ(si->ANALYSISOPTIONS.UNITFLAG, model::kUnitsSI);
    EXPECT_EQ(english->ANALYSISOPTIONS.UNITFLAG, model::kUnitsEnglish);
    EXPECT_FALSE(settlement_run::check_run_input(*si).has_value());
    EXPECT_FALSE(settlement_run::check_run_input(*english).has_value());

    // No node lies on a layer boundary, where rounding could move it into the other layer.
    const double h = spec.Lmax / spec.N;
    for (int k = 0; k <= spec.N; ++k) {
      const double z = spec.head_depth + k * h;
      EXPECT_GT(std::fabs(z - clay_bottom(spec)), 0.25 * h) << k;
      EXPECT_GT(std::fabs(z - sand_bottom(spec)), 0.25 * h) << k;
    }

    auto back = model::make_project_model();
    *back = *english;
    model::FUNDARAINPUTUNITCONVERSION(*back, model::kToSI);
    for (int i = 1; i <= spec.N; ++i) {
      EXPECT_TRUE(close(back->SETTLEMENTPILELENGTHS.FLEMINGEB[i], si->SETTLEMENTPILELENGTHS.FLEMINGEB[i])) << i;
      EXPECT_EQ(back->SETTLEMENTPILELENGTHS.SELECTED[i], si->SETTLEMENTPILELENGTHS.SELECTED[i]) << i;
    }
    EXPECT_TRUE(close(back->PILEHEADLOAD.SETTLEMENTLOAD, spec.P));

    auto a = capacity::make_section_input();
    auto b = capacity::make_section_input();
    for (int s = 1; s <= si->PILESECTIONTABLE.NUMSECTIONS; ++s) {
      SCOPED_TRACE(testing::Message() << "section " << s);
      ASSERT_TRUE(capacity::make_section_input(*si, s, *a).ok());
      ASSERT_TRUE(capacity::make_section_input(*back, s, *b).ok());
      EXPECT_TRUE(close(a->Lmax, spec.Lmax));
      EXPECT_TRUE(close(a->z0, spec.head_depth));
      for (const auto& [x, y] : {std::pair{a->Lmax, b->Lmax}, std::pair{a->z0, b->z0}, std::pair{a->d1, b->d1},
                                 std::pair{a->d2, b->d2}, std::pair{a->d3, b->d3}, std::pair{a->d4, b->d4},
                                 std::pair{a->zw, b->zw}})
        EXPECT_TRUE(close(y, x));
      EXPECT_EQ(a->n_above, b->n_above);
      EXPECT_EQ(a->n_below, b->n_below);
      EXPECT_EQ(a->CLOSEDFLAG, b->CLOSEDFLAG);
      ASSERT_EQ(a->layer_count, 3);
      ASSERT_EQ(b->layer_count, 3);
      double bottom = 0.0;
      for (int l = 1; l <= 3; ++l) {
        SCOPED_TRACE(testing::Message() << "layer " << l);
        const capacity::LayerInput& x = a->layers[l];
        const capacity::LayerInput& y = b->layers[l];
        EXPECT_EQ(x.model_number, y.model_number);
        EXPECT_TRUE(close(y.thickness, x.thickness));
        EXPECT_TRUE(close(y.fs_max, x.fs_max));
        EXPECT_TRUE(close(y.fb_max, x.fb_max));
        EXPECT_TRUE(close(y.modulus, x.modulus));
        EXPECT_TRUE(close(y.tz_modulus, x.tz_modulus));
        for (int k = 1; k <= 8; ++k) EXPECT_TRUE(close(y.params[k], x.params[k])) << "P" << k;
        bottom += x.thickness;
      }
      // The ground reaches below the deepest toe and its end-bearing zone.
      EXPECT_GT(bottom, spec.head_depth + spec.Lmax + 2.0);
    }
  }
}

TEST(AnalysisRunDriver, RunsAWrittenProjectAndSavesItsResults) {
  RunProjectSpec spec;
  spec.sections = {SectionSpec{}};
  spec.N = 10;
  spec.selected = {10};
  const auto written = make_run_project(spec);
  const std::string folder = make_temp_folder();
  const std::string file = folder + "/smoke.fdr";
  ASSERT_TRUE(write_project(*written, file));

  auto project = model::make_project_model();
  const DriveResult result = open_and_run(*project, file);
  ASSERT_TRUE(result.opened);
  EXPECT_TRUE(result.saved());
  EXPECT_TRUE(result.completed());
  EXPECT_EQ(project->RESULTSFLAG, 1);

  // The file now carries the results; the input is the one written.
  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());
  EXPECT_EQ(reopened->RESULTSFLAG, 1);
  EXPECT_EQ(reopened->ANALYSISOPTIONS.NUMPILELENGTHS, 10);
  EXPECT_EQ(reopened->PILESECTIONTABLE.NUMSECTIONS, 1);
  EXPECT_EQ(reopened->SETTLEMENTPILELENGTHS.SELECTED[10], 1);

  // A file that is not there is not run.
  auto other = model::make_project_model();
  const DriveResult missing = open_and_run(*other, folder + "/missing.fdr");
  EXPECT_FALSE(missing.opened);
  EXPECT_FALSE(missing.saved());
  EXPECT_FALSE(missing.completed());

  remove_temp_folder(folder);
}

}  // namespace
}  // namespace run_support
