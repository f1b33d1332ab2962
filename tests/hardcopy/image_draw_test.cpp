// Image files drawn into a memory bitmap target, turned both ways, through operation 38 of the
// screen driver; pixel arrays written and blended into the target.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "graphics/bitmap_transfer.h"
#include "graphics/bitmaps.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics_fixture.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/install.h"
#include "hardcopy/jpeg_access.h"
#include "platform/canvas_bitmap.h"
#include "platform/clipboard.h"
#include "scratch_files.h"
#include "services/errors.h"

namespace image_draw_test {

namespace fs = std::filesystem;
using Pixels = std::vector<std::int32_t>;

// A picture NAME lies here beside NAME.pixels, the listing that expected() reads, so a new fixture
// needs both files.
const fs::path kFiles = fs::path(FUNDARA_FIXTURES_DIR) / "images" / "files";
// The low byte is red, so this is red 0x30, green 0x20, blue 0x10; three different values let
// swapped channels show up in a comparison.
constexpr std::int32_t kBack = 0x102030;

// The listing holds decimal numbers separated by white space, rows from the top. Masking to 24
// bits means that pixels read from the target must lose their top byte too before an exact
// comparison.
Pixels expected(const std::string& name) {
  std::istringstream in(fundara_test::file_contents(kFiles / (name + ".pixels")));
  Pixels p;
  // Read as 64 bits because a value with its top byte set, such as 4278190280 (0xFF0000C8), does
  // not fit 32 signed bits and would end the loop early; masked, it gives 200.
  for (std::int64_t v = 0; in >> v;) p.push_back(static_cast<std::int32_t>(v & 0xFFFFFF));
  return p;
}

// The drawing calls take no target: they reach bitmap_ because SetUp selects it, while clear() and
// read() address the same bitmap directly by its handle. A test that selects another target must
// therefore not rely on read().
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
  // The path choice and the clipboard switches outlive a test, so they are put back here, where
  // googletest comes even after a failed ASSERT has left the test body.
  void TearDown() override {
    hardcopy::image_draw_world_transform_set(-1);
    platform::testing::clipboard_image_copy_fail(false);
    platform::clipboard_clear();
    Graphics::TearDown();
  }
  // The whole target back to the background.
  void clear() const {
    const Pixels back(static_cast<std::size_t>(kSide) * kSide, kBack);
    int status = -1;
    // WBitmapCreate's handles count from 1 and give 0 for none, while the Bitmap routines count
    // from 0, hence bitmap_ - 1. Both corners are inclusive, so the last one is kSide - 1.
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
  // The type picks the reader: 1 BMP, 2 PCX, 15 PNG, 19 JPEG, and 0 the clipboard. Status starts
  // at -1 so that a call that never sets it cannot pass for success, which is 0.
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

// Compares channel by channel, because close numbers can be far apart as colours: 0x000100 and
// 0x0000FF differ by 1 but have reds of 0 and 255. The top byte is ignored.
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
  // The lossless formats must match exactly; JPEG may be off by 3 in a channel.
  const std::vector<Case> cases = {
      {1, "bmp24_5x3.bmp", 5, 3, 0},       {1, "bmp_topdown_3x2.bmp", 3, 2, 0}, {1, "bmp8_7x4.bmp", 7, 4, 0},
      {2, "pcx24_5x3.pcx", 5, 3, 0},       {2, "pcx4_10x2.pcx", 10, 2, 0},      {15, "png_rgb_5x3.png", 5, 3, 0},
      {15, "png_trns_5x3.png", 5, 3, 0},   {19, "jpeg_jfif_8x6.jpg", 8, 6, 3},
  };
  for (const Case& c : cases) {
    clear();
    // Without stretching, the second corner does not set the size, so 0, 0 will do and the picture
    // keeps its own width and height from (2, 3) on.
    ASSERT_EQ(draw(c.type, c.file, 2, 3, 0, 0, 0), 0) << c.file;
    const Pixels got = read(2, 3, c.width, c.height);
    const Pixels want = expected(c.file);
    // Stops the test before the loop indexes got with want's length; a listing that yields no
    // numbers fails here as well.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_TRUE(near(got[i], want[i], c.tolerance)) << c.file << " pixel " << i;
    }
    // The pixel just right of the picture's first row must match (0, 0), which lies outside the
    // drawn rectangle and so still shows the background.
    EXPECT_EQ(read(2 + c.width, 3, 1, 1)[0] & 0xFFFFFF, read(0, 0, 1, 1)[0] & 0xFFFFFF) << c.file;
  }
  // Samples of 16 bits give their high bytes: the picture of the 8-bit file they were made from.
  clear();
  ASSERT_EQ(draw(15, "png_rgb16_5x3.png", 2, 3, 0, 0, 0), 0);
  Pixels wide = read(2, 3, 5, 3);
  for (auto& v : wide) v &= 0xFFFFFF;
  EXPECT_EQ(wide, expected("png_rgb_5x3.png"));
}

// A PNG resource reaches a memory bitmap through the loader the hardcopy layer installs; a
// corrupt one answers 1044 and leaves the bitmap as it was.
TEST_F(ImageDraw, PngResourcesLoadIntoMemoryBitmaps) {
  const std::string good = fundara_test::file_contents(kFiles / "png_rgb_5x3.png");
  std::string corrupt = good;
  const std::size_t idat = corrupt.find("IDAT");
  // The four letters of the chunk type are skipped, so this hits the first two bytes of the zlib
  // stream. FF FF is no valid zlib header: its method nibble is 15 instead of 8, and inflating
  // fails at once.
  corrupt[idat + 4] = '\xFF';
  corrupt[idat + 5] = '\xFF';
  platform::register_resource(platform::ResourceType::png_bitmap, 4701, std::vector<std::uint8_t>(good.begin(), good.end()));
  platform::register_resource(platform::ResourceType::png_bitmap, 4702,
                              std::vector<std::uint8_t>(corrupt.begin(), corrupt.end()));
  struct Case {
    int resource;
    int status;
    Pixels want;
  };
  // The corrupt resource must leave all 15 pixels (5 x 3) at the colour the bitmap was created
  // with.
  const std::vector<Case> cases = {{4701, 0, expected("png_rgb_5x3.png")}, {4702, 1044, Pixels(15, kBack)}};
  for (const Case& c : cases) {
    int handle = 0;
    graphics::WBitmapCreate(handle, 5, 3, kBack);
    ASSERT_NE(handle, 0);
    int status = -1;
    graphics::BitmapLoadResource(handle - 1, 5, 3, c.resource, status);
    EXPECT_EQ(status, c.status) << c.resource;
    Pixels got(15);
    graphics::BitmapGetPixels(handle - 1, got, 0, 0, 4, 2, status);
    for (auto& v : got) v &= 0xFFFFFF;
    EXPECT_EQ(got, c.want) << c.resource;
    graphics::WBitmapDestroy(handle);
  }
  platform::unregister_resource(platform::ResourceType::png_bitmap, 4701);
  platform::unregister_resource(platform::ResourceType::png_bitmap, 4702);
}

TEST_F(ImageDraw, StretchedAndTurnedPicturesAgreeOnBothPaths) {
  const Pixels source = expected("png_rgb_5x3.png");
  // Stretched twice in each direction, nearest pixel.
  ASSERT_EQ(draw(15, "png_rgb_5x3.png", 0, 0, 9, 5, 1), 0);
  const Pixels doubled = read(0, 0, 10, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Halving both coordinates finds the source pixel: (7, 3) is doubled[37] and comes from row
      // 1, column 3, which is source[8].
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
      // 0 draws pixel by pixel, 1 through the world transform; both must give the same result.
      hardcopy::image_draw_world_transform_set(world);
      // Without this the second path could draw nothing and still pass on the pixels the first one
      // left.
      clear();
      ASSERT_EQ(draw(15, "png_rgb_5x3.png", r.x1, r.y1, r.x2, r.y2, 0, rotation, r.ox, r.oy), 0);
      // The whole target is kept, so the comparison of the two paths also catches a stray pixel
      // outside the picture.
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
    // At 90 degrees the turned picture is 3 x 5, so the area is 6 x 10 and covers x 3 to 8 and y 5
    // to 14, well within the 24 x 24 target.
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
          // Maps a target pixel back to the turned picture: at 90 degrees (8, 14) gives row 4,
          // column 2, index 14, the last one. The index is formed just for inside pixels; outside
          // ones would run beyond the picture.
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
  // The driver takes its arguments from this shared block and the file name from the graphics
  // state, so both must be filled before the call. This word is the picture type, PNG.
  p.ix[1] = 15;
  p.iy[1] = 1;  // stretched
  p.iy[3] = 1;
  // A value that is neither success nor the missing-file status, so the 0 below has to come from
  // the driver.
  p.value = -1;
  int operation = graphics::op::draw_image_file;
  graphics::ScreenDriver(operation);
  EXPECT_EQ(p.value, 0);
  const Pixels source = expected("png_rgb_5x3.png");
  const Pixels all = read(0, 0, kSide, kSide);
  // Stretched over the whole target, the picture must put its own first and last pixels in the
  // opposite corners.
  EXPECT_EQ(all.front() & 0xFFFFFF, source.front());
  EXPECT_EQ(all.back() & 0xFFFFFF, source.back());
  // A missing file: its status in the value word.
  graphics::state().imageFileName.assign((kFiles / "none.png").string());
  // The parameters are still those of the first call and the value word holds its 0, so the 1 can
  // only come from the new file name.
  graphics::ScreenDriver(operation);
  EXPECT_EQ(p.value, 1);
}

TEST_F(ImageDraw, FailuresGiveTheirStatus) {
  // The process number keeps test runs going on at the same time from overwriting each other's
  // files.
  const std::string corrupt = (fs::temp_directory_path() / ("corrupt_" + std::to_string(::getpid()) + ".png")).string();
  std::string png = fundara_test::file_contents(kFiles / "png_rgb_5x3.png");
  const std::size_t idat = png.find("IDAT");
  png[idat + 4] = '\xFF';
  png[idat + 5] = '\xFF';
  fundara_test::put_file(corrupt, png);
  // A 24-bit BMP header of 16385 x 16384 pixels with no rows.
  const std::string huge = (fs::temp_directory_path() / ("huge_" + std::to_string(::getpid()) + ".bmp")).string();
  // 54 bytes are the 14-byte file header and the 40-byte info header; put() stores 32-bit fields
  // low byte first, as BMP has them.
  std::string bmp(54, '\0');
  const auto put = [&bmp](std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, 54);
  put(10, 54);
  put(14, 40);
  // 16385 x 16384 is 268451840 pixels, 16384 more than 2^28, so the size limit is passed by a
  // single column.
  put(18, 16385);
  put(22, 16384);
  bmp[26] = 1;
  bmp[28] = 24;
  fundara_test::put_file(huge, bmp);
  // libjpeg's code for the CMYK file, as the JPEG reader hands it.
  const std::string cmyk = (kFiles / "jpeg_cmyk_4x4.jpg").string();
  std::vector<std::int32_t> unread(16, 0);
  int cmykStatus = 0;
  int cmykCode = 0;
  // The code is asked for at run time because libjpeg's message numbers depend on the library
  // build; the table below then expects the same number from ImageFileDraw.
  hardcopy::JpegReadImage(unread, cmykStatus, cmykCode, cmyk);
  ASSERT_EQ(cmykStatus, 1120);
  ASSERT_NE(cmykCode, 0);
  struct Case {
    int type;
    std::string file;
    int status;
    int detail = 0;  // zlib's or libjpeg's code for their failures
  };
  // Status 27 covers content that does not match the type, an interlaced PNG, an unknown type and
  // an oversized picture. The clipboard row, type 0, needs an empty clipboard.
  const std::vector<Case> cases = {
      {15, (kFiles / "missing.png").string(), 1},
      {15, (kFiles / "bmp24_5x3.bmp").string(), 27},
      {15, (kFiles / "png_interlaced_5x3.png").string(), 27},
      {15, corrupt, 1044, Z_DATA_ERROR},
      {19, cmyk, 1120, cmykCode},
      {0, "", 1095},
      {7, "", 27},
      // More than 2^28 pixels: refused before anything is allocated for them.
      {1, huge, 27},
  };
  for (const Case& c : cases) {
    int status = -1;
    int detail = -1;
    hardcopy::ImageFileDraw(c.type, 0, 0, 0, 4, 4, 1, 1, 0, 0, 0, status, detail, c.file);
    EXPECT_EQ(status, c.status) << c.file;
    EXPECT_EQ(detail, c.detail) << c.file;
  }
  fs::remove(corrupt);
  fs::remove(huge);
  // (0, 0) lies in the rectangle used for all the cases, so a failure that had drawn part of its
  // picture from the corner would show here.
  EXPECT_EQ(read(0, 0, 1, 1)[0] & 0xFFFFFF, kBack);
}

// The clipboard's picture: 1095 whenever none is there, 1066 when the copy of one that is
// there fails.
TEST_F(ImageDraw, ClipboardStatuses) {
  struct Case {
    const char* name;
    platform::testing::ClipboardOffer offer;
    bool copyFails;
    int status;
  };
  const platform::testing::ClipboardOffer picture{"", 2, 1, {0x0000FF, 0x00FF00}, {}};
  // The successful case comes last because the pixel check after the loop reads what it drew.
  const std::vector<Case> cases = {
      {"empty", {}, false, 1095},
      {"text only", {"words", 0, 0, {}, {}}, false, 1095},
      {"copy fails", picture, true, 1066},
      {"picture", picture, false, 0},
  };
  for (const Case& c : cases) {
    platform::clipboard_clear();
    // The first case offers nothing, which leaves the clipboard as just cleared.
    if (c.offer.width > 0 || !c.offer.text.empty()) platform::testing::clipboard_offer(c.offer);
    // Set in each round, so the failure asked for in the third case does not carry over into the
    // fourth.
    platform::testing::clipboard_image_copy_fail(c.copyFails);
    int status = -1;
    int detail = -1;
    hardcopy::ImageFileDraw(0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, status, detail, "");
    EXPECT_EQ(status, c.status) << c.name;
  }
  EXPECT_EQ(read(0, 0, 2, 1), (Pixels{0x0000FF, 0x00FF00}));
}

TEST_F(ImageDraw, PixelsWrittenAndBlended) {
  // The third pixel has its top byte set; a plain write drops it, and 0xC80000 is read back.
  const Pixels four = {0x0000C8, 0x00C800, static_cast<std::int32_t>(0xFFC80000U), 0x646464};
  int status = -1;
  hardcopy::PixelsToDC(four, 1, 1, 2, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read(1, 1, 2, 2), (Pixels{0x0000C8, 0x00C800, 0xC80000, 0x646464}));
  // Over the background (0x10, 0x20, 0x30): mode 1 at 128 about half and half.
  clear();
  const Pixels red = {0x0000C8};
  hardcopy::PixelsToDCBlend(red, 0, 0, 1, 1, kSide, kSide, 1, 128, status);
  // The argument weighs the background and 255 minus it the new pixel, each product being divided
  // before the sum: 25400 / 255 = 99 plus 6144 / 255 = 24 gives red 123. Green 16 and blue 8 come
  // from the background alone, as the new pixel has neither.
  const int r = (127 * 200) / 255 + (128 * 0x30) / 255;
  const int g = (128 * 0x20) / 255;
  const int b = (128 * 0x10) / 255;
  EXPECT_EQ(read(0, 0, 1, 1)[0] & 0xFFFFFF, r + 256 * g + 65536 * b);
  // Mode 0: the top byte; mode 2: top byte 255 left out, the rest at the argument.
  clear();
  // The top byte works as transparency: 255 keeps the background, 0 writes the colour in full.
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
