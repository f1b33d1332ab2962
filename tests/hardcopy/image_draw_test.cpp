// Image files drawn into a memory bitmap target, turned both ways, through operation 38 of the
// screen driver; pixel arrays written and blended into the target.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics_fixture.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/install.h"
#include "platform/clipboard.h"
#include "scratch_files.h"
#include "services/errors.h"

namespace image_draw_test {

namespace fs = std::filesystem;
using Pixels = std::vector<std::int32_t>;

const fs::path kFiles = fs::path(FUNDARA_FIXTURES_DIR) / "images" / "files";
constexpr std::int32_t kBack = 0x102030;

Pixels expected(const std::string& name) {
  std::istringstream in(fundara_test::file_contents(kFiles / (name + ".pixels")));
  Pixels p;
  for (std::int64_t v = 0; in >> v;) p.push_back(static_cast<std::int32_t>(v & 0xFFFFFF));
  return p;
}

class ImageDraw : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    hardcopy::HardcopyInstall();
    services::ErrorModeSet(services::kErrorSilent);
    graphics::WBitmapCreate(bitmap_, kSide, kSide, kBack);
    graphics::IGrSelect(2, bitmap_);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  }
  void TearDown() override {
    hardcopy::image_draw_world_transform_set(-1);
    platform::clipboard_clear();
    Graphics::TearDown();
  }
  // The whole target back to the background.
  void clear() const {
    const Pixels back(static_cast<std::size_t>(kSide) * kSide, kBack);
    int status = -1;
    graphics::BitmapPutPixels(bitmap_ - 1, back, 0, 0, kSide - 1, kSide - 1, status);
  }
  // The target's pixels in (x, y, width, height).
  Pixels read(int x, int y, int width, int height) const {
    Pixels p(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    int status = -1;
    graphics::BitmapGetPixels(bitmap_ - 1, p, x, y, x + width - 1, y + height - 1, status);
    EXPECT_EQ(status, 0);
    return p;
  }
  static int draw(int type, const std::string& file, int x1, int y1, int x2, int y2, int stretch, int rotation = 0,
                  int ox = 0, int oy = 0) {
    int status = -1;
    int detail = -1;
    hardcopy::ImageFileDraw(type, 0, x1, y1, x2, y2, stretch, 1, rotation, ox, oy, status, detail, (kFiles / file).string());
    return status;
  }
  static constexpr int kSide = 24;
  int bitmap_ = 0;
};

bool near(std::int32_t a, std::int32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

TEST_F(ImageDraw, EachFormatDrawsItsPixelsAtTheRectangle) {
  struct Case {
    int type;
    std::string file;
    int width, height, tolerance;
  };
  const std::vector<Case> cases = {
      {1, "bmp24_5x3.bmp", 5, 3, 0},       {1, "bmp_topdown_3x2.bmp", 3, 2, 0}, {1, "bmp8_7x4.bmp", 7, 4, 0},
      {2, "pcx24_5x3.pcx", 5, 3, 0},       {2, "pcx4_10x2.pcx", 10, 2, 0},      {15, "png_rgb_5x3.png", 5, 3, 0},
      {15, "png_trns_5x3.png", 5, 3, 0},   {19, "jpeg_jfif_8x6.jpg", 8, 6, 3},
  };
  for (const Case& c : cases) {
    clear();
    ASSERT_EQ(draw(c.type, c.file, 2, 3, 0, 0, 0), 0) << c.file;
    const Pixels got = read(2, 3, c.width, c.height);
    const Pixels want = expected(c.file);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_TRUE(near(got[i], want[i], c.tolerance)) << c.file << " pixel " << i;
    }
    EXPECT_EQ(read(2 + c.width, 3, 1, 1)[0] & 0xFFFFFF, read(0, 0, 1, 1)[0] & 0xFFFFFF) << c.file;
  }
}

TEST_F(ImageDraw, StretchedAndTurnedPicturesAgreeOnBothPaths) {
  const Pixels source = expected("png_rgb_5x3.png");
  // Stretched twice in each direction, nearest pixel.
  ASSERT_EQ(draw(15, "png_rgb_5x3.png", 0, 0, 9, 5, 1), 0);
  const Pixels doubled = read(0, 0, 10, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      ASSERT_EQ(doubled[static_cast<std::size_t>(y * 10 + x)] & 0xFFFFFF, source[static_cast<std::size_t>((y / 2) * 5 + x / 2)]);
    }
  }
  hardcopy::ImagePicture picture{5, 3, source};
  for (const int rotation : {90, 180, 270}) {
    const hardcopy::ImagePicture turned = hardcopy::image_rotated(picture, rotation);
    // The origin that takes the drawing rectangle at (0, 0) to the target's (4, 4).
    const graphics::ImageFileRectangle r = graphics::image_file_rectangle(rotation, 4, 4, turned.width, turned.height);
    Pixels drawn[2];
    for (const int world : {0, 1}) {
      hardcopy::image_draw_world_transform_set(world);
      clear();
      ASSERT_EQ(draw(15, "png_rgb_5x3.png", r.x1, r.y1, r.x2, r.y2, 0, rotation, r.ox, r.oy), 0);
      drawn[world] = read(0, 0, kSide, kSide);
      const Pixels at = read(4, 4, turned.width, turned.height);
      for (std::size_t i = 0; i < at.size(); ++i) ASSERT_EQ(at[i] & 0xFFFFFF, turned.pixels[i]) << rotation << " " << world;
    }
    EXPECT_EQ(drawn[0], drawn[1]) << rotation;
  }
  // 90 degrees takes the top-right pixel to the top-left.
  EXPECT_EQ(hardcopy::image_rotated(picture, 90).pixels[0], source[4]);
}

// Stretched and turned: both paths fill the rectangle the turn takes the drawing rectangle to,
// with the turned picture stretched twice each way (nearest pixel), and nothing outside it.
TEST_F(ImageDraw, StretchedTurnedPicturesLandWhereTheTurnTakesTheRectangle) {
  const hardcopy::ImagePicture picture{5, 3, expected("png_rgb_5x3.png")};
  for (const int rotation : {90, 180, 270}) {
    const hardcopy::ImagePicture turned = hardcopy::image_rotated(picture, rotation);
    const int width = 2 * turned.width;
    const int height = 2 * turned.height;
    const graphics::ImageFileRectangle r = graphics::image_file_rectangle(rotation, 3, 5, width, height);
    Pixels drawn[2];
    for (const int world : {0, 1}) {
      SCOPED_TRACE(std::to_string(rotation) + (world != 0 ? " world transform" : " pixel by pixel"));
      hardcopy::image_draw_world_transform_set(world);
      clear();
      ASSERT_EQ(draw(15, "png_rgb_5x3.png", r.x1, r.y1, r.x2, r.y2, 1, rotation, r.ox, r.oy), 0);
      drawn[world] = read(0, 0, kSide, kSide);
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const bool inside = x >= 3 && x < 3 + width && y >= 5 && y < 5 + height;
          const std::int32_t want =
              inside ? turned.pixels[static_cast<std::size_t>(((y - 5) / 2) * turned.width + (x - 3) / 2)] : kBack;
          ASSERT_EQ(drawn[world][static_cast<std::size_t>(y * kSide + x)] & 0xFFFFFF, want) << x << ", " << y;
        }
      }
    }
    EXPECT_EQ(drawn[0], drawn[1]) << rotation;
  }
}

TEST_F(ImageDraw, OperationThirtyEightDrawsIntoTheClipRectangle) {
  graphics::state().imageFileName.assign((kFiles / "png_rgb_5x3.png").string());
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.ix[1] = 15;
  p.iy[1] = 1;  // stretched
  p.iy[3] = 1;
  p.value = -1;
  int operation = graphics::op::draw_image_file;
  graphics::ScreenDriver(operation);
  EXPECT_EQ(p.value, 0);
  const Pixels source = expected("png_rgb_5x3.png");
  const Pixels all = read(0, 0, kSide, kSide);
  EXPECT_EQ(all.front() & 0xFFFFFF, source.front());
  EXPECT_EQ(all.back() & 0xFFFFFF, source.back());
  // A missing file: its status in the value word.
  graphics::state().imageFileName.assign((kFiles / "none.png").string());
  graphics::ScreenDriver(operation);
  EXPECT_EQ(p.value, 1);
}

TEST_F(ImageDraw, FailuresGiveTheirStatus) {
  const std::string corrupt = (fs::temp_directory_path() / ("corrupt_" + std::to_string(::getpid()) + ".png")).string();
  std::string png = fundara_test::file_contents(kFiles / "png_rgb_5x3.png");
  const std::size_t idat = png.find("IDAT");
  png[idat + 4] = '\xFF';
  png[idat + 5] = '\xFF';
  fundara_test::put_file(corrupt, png);
  struct Case {
    int type;
    std::string file;
    int status;
  };
  const std::vector<Case> cases = {
      {15, (kFiles / "missing.png").string(), 1},
      {15, (kFiles / "bmp24_5x3.bmp").string(), 27},
      {15, (kFiles / "png_interlaced_5x3.png").string(), 27},
      {15, corrupt, 1044},
      {0, "", 1095},
      {7, "", 27},
  };
  for (const Case& c : cases) {
    int status = -1;
    int detail = -1;
    hardcopy::ImageFileDraw(c.type, 0, 0, 0, 4, 4, 1, 1, 0, 0, 0, status, detail, c.file);
    EXPECT_EQ(status, c.status) << c.file;
  }
  fs::remove(corrupt);
  EXPECT_EQ(read(0, 0, 1, 1)[0] & 0xFFFFFF, kBack);
}

TEST_F(ImageDraw, PixelsWrittenAndBlended) {
  const Pixels four = {0x0000C8, 0x00C800, static_cast<std::int32_t>(0xFFC80000U), 0x646464};
  int status = -1;
  hardcopy::PixelsToDC(four, 1, 1, 2, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read(1, 1, 2, 2), (Pixels{0x0000C8, 0x00C800, 0xC80000, 0x646464}));
  // Over the background (0x10, 0x20, 0x30): mode 1 at 128 about half and half.
  clear();
  const Pixels red = {0x0000C8};
  hardcopy::PixelsToDCBlend(red, 0, 0, 1, 1, kSide, kSide, 1, 128, status);
  const int r = (127 * 200) / 255 + (128 * 0x30) / 255;
  const int g = (128 * 0x20) / 255;
  const int b = (128 * 0x10) / 255;
  EXPECT_EQ(read(0, 0, 1, 1)[0] & 0xFFFFFF, r + 256 * g + 65536 * b);
  // Mode 0: the top byte; mode 2: top byte 255 left out, the rest at the argument.
  clear();
  const Pixels pair = {static_cast<std::int32_t>(0xFF0000C8U), 0x0000C8};
  hardcopy::PixelsToDCBlend(pair, 0, 0, 2, 1, kSide, kSide, 0, 0, status);
  EXPECT_EQ(read(0, 0, 2, 1), (Pixels{kBack, 0x0000C8}));
  clear();
  hardcopy::PixelsToDCBlend(pair, 0, 0, 2, 1, kSide, kSide, 2, 0, status);
  EXPECT_EQ(read(0, 0, 2, 1), (Pixels{kBack, 0x0000C8}));
  // Clipped to the target: nothing written outside, the inside part blended.
  hardcopy::PixelsToDCBlend(pair, kSide - 1, kSide - 1, 2, 1, kSide, kSide, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read(kSide - 1, kSide - 1, 1, 1)[0] & 0xFFFFFF, 0x0000C8);
}

}  // namespace image_draw_test
