// Pictures against golden images: the 64 markers, and a line in each stroke font with the
// Windows faces at 0, 30 and 90 degrees, drawn into memory bitmaps by the real screen driver.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "golden_image.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/screen_driver.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics_fixture.h"
#include "platform/canvas.h"

namespace {

// Draws markers and text into a memory bitmap and compares its pixels with a stored picture. Each
// test makes its own bitmap, draws, reads the pixels back and only then destroys the bitmap.
class Golden : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    // Must follow the base SetUp, which puts the recording drivers in place; with the screen seam
    // still pointing at a recorder, the calls would be logged and the bitmap left without a
    // picture.
    graphics::driver_seams().screen = nullptr;
    graphics::screen_driver_reset();
    graphics::IGrStateReset("");
  }
  // A white memory bitmap made the drawing target, units 0-100 across and up.
  static int bitmap(int width, int height) { return graphics_test::golden_target(width, height, 100.0f, 100.0f); }
  static std::vector<int> pixels(int handle, int width, int height) {
    return graphics_test::golden_pixels(handle, width, height);
  }
};

TEST_F(Golden, TheSixtyFourMarkers) {
  const int w = 400, h = 400;
  const int handle = bitmap(w, h);
  graphics::IGrFillStyle(0);
  for (int code = 1; code <= 64; ++code) {
    // Eight cells of 12.5 units each way, filled from the top left, markers centred: code 1 at
    // (6.25, 93.75), code 10 at (18.75, 81.25), code 64 at (93.75, 6.25).
    const float x = 6.25f + 12.5f * static_cast<float>((code - 1) % 8);
    const float y = 93.75f - 12.5f * static_cast<float>((code - 1) / 8);
    graphics::IGrColourN(code % 3 == 0 ? graphics::RgbValue(0, 0, 160) : 0);
    graphics::MarkerDraw(x, y, code, 8.0f, 8.0f);
  }
  // EXPECT rather than ASSERT, so a mismatch still reaches the destroy call below.
  EXPECT_TRUE(graphics_test::matches_golden("markers", w, h, pixels(handle, w, h)));
  graphics::WBitmapDestroy(handle);
}

TEST_F(Golden, StrokeFontsAndWindowsFaces) {
  const int w = 900, h = 700;
  const int handle = bitmap(w, h);
  // A hex escape swallows every hex digit after it, so a digit or a letter a to f must not
  // directly follow one.
  const char* sample = "Fundara 2.6 \xc4\xd6\xdc \xe9\xe8\xe7\xdf \x80 \xb0\xb1\xb5\xd7";
  void (*const fonts[])() = {graphics::StrokeFontStandard,  graphics::StrokeFontFixedPlain,
                             graphics::StrokeFontFixedBold, graphics::StrokeFontSwissPlain,
                             graphics::StrokeFontSwissBold, graphics::StrokeFontRomanPlain,
                             graphics::StrokeFontRomanBold, graphics::StrokeFontSymbols,
                             graphics::StrokeFontInit};
  graphics::WGrTextFont(1, 0, 0.02f, 0.04f);
  graphics::WGrTextPlacement(0, 0.0f);
  for (int i = 0; i < 9; ++i) {
    fonts[i]();
    graphics::WGrTextFont(1);
    // Baselines run from 96 down to 56, leaving the space from 48 down to the faces below.
    const float y = 96.0f - 5.0f * static_cast<float>(i);
    graphics::TextOutput(2.0f, y, i == 8 ? "abgdpqABGDPQ !\xb1\xb0\xa5" : sample);
  }
  // The Windows faces: families 1-7 along, and one at 30 and one at 90 degrees.
  for (int family = 1; family <= 7; ++family) {
    graphics::WGrTextFont(100 + family, 0, 0.012f, 0.035f);
    graphics::TextOutput(2.0f, 48.0f - 5.0f * static_cast<float>(family - 1),
                         family == 4 ? "abq ABQ \xb1\xb0" : sample);
  }
  graphics::WGrTextFont(102, 0, 0.012f, 0.035f);
  graphics::WGrTextPlacement(0, 30.0f);
  graphics::TextOutput(60.0f, 10.0f, "thirty degrees \x80");
  graphics::WGrTextPlacement(0, 90.0f);
  graphics::TextOutput(95.0f, 5.0f, "ninety degrees");
  // Looser than the default: channels may be off by 48, and 2 % of 630000 pixels, 12600, may
  // differ.
  EXPECT_TRUE(graphics_test::matches_golden("text", w, h, pixels(handle, w, h), {48, 0.02}));
  graphics::WBitmapDestroy(handle);
}

}  // namespace
