// The category, depth and polar presentations on one sheet in a memory bitmap, drawn by the
// real screen driver and compared with its golden picture.

#include <gtest/gtest.h>

#include <vector>

#include "chart_fixture.h"
#include "chart_sheet.h"
#include "golden_image.h"
#include "graphics/bitmaps.h"
#include "graphics/screen_driver.h"

namespace chart_test {
namespace {

class Sheet : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    graphics::driver_seams().screen = nullptr;
    graphics::screen_driver_reset();
    graphics::IGrStateReset("");
  }
};

TEST_F(Sheet, CategoryDepthAndPolarChartsMatchTheirGolden) {
  const int w = 1800, h = 900;
  int handle = 0;
  graphics::WBitmapCreate(handle, w, h, 0xffffff);
  ASSERT_NE(handle, 0);
  graphics::IGrSelect(2, handle);
  graphics::IGrColourNumbering(24);
  gs().screenTrueColour = 1;
  graphics::IGrColourN(0);
  chart_sheet::draw();
  std::vector<int> pixels(static_cast<std::size_t>(w) * h);
  int status = -1;
  graphics::BitmapGetPixels(handle - 1, pixels, 0, 0, w - 1, h - 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(graphics_test::matches_golden("charts_category_depth_polar", w, h, pixels, {48, 0.02}));
  graphics::WBitmapDestroy(handle);
}

}  // namespace
}  // namespace chart_test
