// Charts against golden images: the x/y chart the program draws of load against depth and a
// CPT-style panel with a logarithmic axis, drawn into an 1800 x 900 memory bitmap by the real
// screen driver.

#include <gtest/gtest.h>

#include <vector>

#include "chart_fixture.h"
#include "chart_scenes.h"
#include "golden_image.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/screen_driver.h"
#include "graphics/targets.h"

namespace chart_test {
namespace {

class ChartGolden : public Charts {
 protected:
  static constexpr int kWidth = 1800, kHeight = 900;
  void SetUp() override {
    Charts::SetUp();
    graphics::driver_seams().screen = nullptr;
    graphics::screen_driver_reset();
    graphics::IGrStateReset("G");
    handle_ = graphics_test::golden_target(kWidth, kHeight, 1000.0f, 500.0f);
    ASSERT_NE(handle_, 0);
  }
  void TearDown() override {
    if (handle_ != 0) graphics::WBitmapDestroy(handle_);
    Charts::TearDown();
  }
  std::vector<int> pixels() const { return graphics_test::golden_pixels(handle_, kWidth, kHeight); }
  int handle_ = 0;
};

TEST_F(ChartGolden, LoadAgainstDepthChart) {
  chart_scenes::xy_chart(3, 301);
  EXPECT_TRUE(graphics_test::matches_golden("chart_xy", kWidth, kHeight, pixels(), {48, 0.02}));
}

TEST_F(ChartGolden, ConeResistancePanelWithALogAxis) {
  chart_scenes::cpt_panel(2000);
  EXPECT_TRUE(graphics_test::matches_golden("chart_cpt", kWidth, kHeight, pixels(), {48, 0.02}));
}

}  // namespace
}  // namespace chart_test
