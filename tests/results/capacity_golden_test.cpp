// The results page's three capacity charts and the legend column, drawn by the real screen
// driver into the 1800 x 1250 memory bitmap of the page's picture, against a golden image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "golden_image.h"
#include "graphics/bitmaps.h"
#include "graphics/screen_driver.h"
#include "results_fixture.h"
#include "results_values/capacity_values.h"
#include "run_test_support.h"

namespace results_test {
namespace {

// The two-section project (a solid pile and an open-ended pipe) with smooth results written in
// place of a run's, so that the picture depends on the charts alone.
std::unique_ptr<model::ProjectModel> page_project() {
  auto project = run_support::make_run_project(run_test::two_section_spec());
  model::ProjectModel& p = *project;
  p.PILESECTIONTABLE.SECTIONNAME[1] = "Bored 600";
  p.PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe 900";
  p.RESULTSFLAG = 1;
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  const double length = p.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  for (int s = 1; s <= 2; ++s) {
    const double d = s == 1 ? 0.6 : 0.9;
    for (int j = 1; j <= n + 1; ++j) {
      const double z = (j - 1) * length / n;
      const double fs = (s == 1 ? 20.0 : 15.0) + (s == 1 ? 4.0 : 3.0) * z;
      p.AXIALCAPACITYRESULTS.unit_shaft[s][j] = fs;
      p.AXIALCAPACITYRESULTS.shaft_capacity[s][j] = 3.14159 * d * (fs + (s == 1 ? 20.0 : 15.0)) * 0.5 * z;
      p.AXIALCAPACITYRESULTS.base_capacity_plugged[s][j] = (s == 1 ? 200.0 : 350.0) + (s == 1 ? 45.0 : 70.0) * z;
      p.AXIALCAPACITYRESULTS.base_capacity_unplugged[s][j] = 60.0 + 12.0 * z;
      p.AXIALCAPACITYRESULTS.effective_stress[s][j] = 9.0 * z;
    }
  }
  p.DESIGNFACTORS.COMPRESSIONLOAD1 = 1500.0;
  p.DESIGNFACTORS.TENSIONLOAD1 = 600.0;
  p.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 3;
  p.RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 2;
  return project;
}

class CapacityGolden : public Charts {
 protected:
  static constexpr int kWidth = 1800, kHeight = 1250;
  void SetUp() override {
    Charts::SetUp();
    graphics::driver_seams().screen = nullptr;
    graphics::screen_driver_reset();
    graphics::IGrStateReset("G");
    handle_ = graphics_test::golden_target(kWidth, kHeight, 1.0f, 1.0f);
    ASSERT_NE(handle_, 0);
  }
  void TearDown() override {
    if (handle_ != 0) graphics::WBitmapDestroy(handle_);
    Charts::TearDown();
  }
  int handle_ = 0;
};

TEST_F(CapacityGolden, ThreeChartsAndTheLegendColumn) {
  const auto project = page_project();
  const model::ProjectModel& p = *project;
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  const int items[] = {3, 8, 10};  // Qs; Rd,g with the compression line; Rt,g with the tension line
  for (int chart = 1; chart <= 3; ++chart) {
    Curves c = straight_curves(2, n + 1, 0.0f, 0.0f, 0.0f);
    for (int s = 1; s <= 2; ++s) {
      const std::size_t at = static_cast<std::size_t>(s - 1) * static_cast<std::size_t>(c.npts);
      results_values::CALCULATEFUNDARAPLOTDATA(p, std::span<float>(c.x).subspan(at, c.npts),
                                               std::span<float>(c.y).subspan(at, c.npts), n, s, items[chart - 1],
                                               results_values::plugged_flag(p.PILESECTIONTABLE, s));
      c.names[static_cast<std::size_t>(s - 1)] = results::CurveName::from(p.PILESECTIONTABLE.SECTIONNAME[s].trimmed());
    }
    c.colours = {graphics::RgbValue(0, 0, 200), graphics::RgbValue(200, 0, 0)};
    c.lineTypes = {0, 2};
    c.thicknesses = {2, 2};
    results::PLOTFUNDARADATA(p, c.x, c.y, c.npts, c.ncurves, items[chart - 1], chart, c.styles());
  }
  const std::vector<int> pixels = graphics_test::golden_pixels(handle_, kWidth, kHeight);
  EXPECT_TRUE(graphics_test::matches_golden("results_capacity_charts", kWidth, kHeight, pixels, {48, 0.02}));
}

}  // namespace
}  // namespace results_test
