#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hardcopy/image_decode.h"
#include "png_test_image.h"
#include "scratch_files.h"
#include "services/errors.h"

namespace {

using png_test::Bytes;
using Pixels = std::vector<std::int32_t>;

constexpr std::int32_t kUntouched = 0x11223344;

class PngDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    services::ErrorModeSet(services::kErrorSilent);
    services::ErrorNumberSet(0);
  }
  // Loads as PngBitmapLoad does into a bitmap of the image's size; pixels start untouched.
  static Pixels load(const Bytes& data, int width, int height, int& status) {
    Pixels pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kUntouched);
    hardcopy::png_bitmap_pixels(width, height, static_cast<int>(data.size()), status, data, pixels,
                                "PngBitmapLoad");
    return pixels;
  }
  // Decodes from the memory source with the transparency flag given.
  static Pixels decode(const png_test::Image& im, int colours, int flag, int& status) {
    const Bytes data = png_test::file(im);
    hardcopy::ImageMemorySourceSet(data, static_cast<int>(data.size()));
    hardcopy::ImageInfo info = hardcopy::image_info_blank();
    info[1] = 15;
    info[2] = im.width;
    info[3] = im.height;
    info[4] = colours;
    Pixels pixels(static_cast<std::size_t>(im.width) * static_cast<std::size_t>(im.height), kUntouched);
    hardcopy::ImageDecode(hardcopy::kMemorySource, info, {}, flag, status, pixels, {}, "IGrLoadImageData");
    hardcopy::ImageMemorySourceRelease();
    return pixels;
  }
};

png_test::Image rgb_2x2() {
  png_test::Image im;
  im.width = 2;
  im.height = 2;
  // Row 1 unfiltered, row 2 with Sub: (10,20,30) (40,50,60) / (1,2,3) (1+5, 2+5, 3+5).
  im.rows = {0, 10, 20, 30, 40, 50, 60, 1, 1, 2, 3, 5, 5, 5};
  return im;
}

TEST_F(PngDecode, TruecolourRowsTopFirstAndSixteenBitKeepsHighBytes) {
  int status = -1;
  const Pixels p = load(png_test::file(rgb_2x2()), 2, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p, (Pixels{10 + 256 * 20 + 65536 * 30, 40 + 256 * 50 + 65536 * 60, 1 + 256 * 2 + 65536 * 3,
                       6 + 256 * 7 + 65536 * 8}));

  png_test::Image wide = rgb_2x2();
  wide.depth = 16;
  wide.rows.clear();
  const std::uint8_t high[2][6] = {{10, 20, 30, 40, 50, 60}, {1, 2, 3, 6, 7, 8}};
  for (const auto& row : high) {
    wide.rows.push_back(0);
    for (std::uint8_t h : row) {
      wide.rows.push_back(h);
      wide.rows.push_back(0xEE);  // low byte, dropped
    }
  }
  const Pixels p16 = load(png_test::file(wide), 2, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p16, p);
}

TEST_F(PngDecode, AlphaOnlyWhenAsked) {
  png_test::Image im;
  im.width = 2;
  im.colourType = 6;
  im.rows = {0, 1, 2, 3, 255, 4, 5, 6, 0};
  int status = -1;
  EXPECT_EQ(decode(im, 16777216, 0, status), (Pixels{0x030201, 0x060504}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(decode(im, 16777216, 1, status), (Pixels{0x030201, static_cast<std::int32_t>(0xFF060504U)}));
}

TEST_F(PngDecode, PaletteDepthsAndTransparencyTable) {
  // 1 bit, width 10: two data bytes per row, the last 6 bits of the second ignored.
  png_test::Image bits;
  bits.width = 10;
  bits.depth = 1;
  bits.colourType = 3;
  bits.palette = {0, 0, 0, 255, 255, 255};
  bits.rows = {0, 0xA5, 0x7F};  // 1010 0101 01|111111
  int status = -1;
  const Pixels p = load(png_test::file(bits), 10, 1, status);
  EXPECT_EQ(status, 0);
  const std::int32_t w = 0xFFFFFF;
  EXPECT_EQ(p, (Pixels{w, 0, w, 0, 0, w, 0, w, 0, w}));

  // 4 bits with a tRNS of three entries: only indices 0-2 get a top byte, and only when asked.
  png_test::Image nibbles;
  nibbles.width = 4;
  nibbles.depth = 4;
  nibbles.colourType = 3;
  for (int i = 0; i < 16; ++i) {
    nibbles.palette.insert(nibbles.palette.end(), {static_cast<std::uint8_t>(i), 0, 0});
  }
  nibbles.transparency = {0, 128, 255};
  nibbles.rows = {0, 0x01, 0x23};
  EXPECT_EQ(decode(nibbles, 16, 1, status),
            (Pixels{static_cast<std::int32_t>(0xFF000000U), 0x7F000001, 2, 3}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(decode(nibbles, 16, 0, status), (Pixels{0, 1, 2, 3}));

  // A PLTE of 300 entries keeps 256; 8-bit index 255 is the 256th.
  png_test::Image big;
  big.depth = 8;
  big.colourType = 3;
  big.width = 2;
  for (int i = 0; i < 300; ++i) big.palette.insert(big.palette.end(), {static_cast<std::uint8_t>(i % 256), 1, 0});
  big.rows = {0, 255, 0};
  EXPECT_EQ(load(png_test::file(big), 2, 1, status), (Pixels{255 + 256, 0 + 256}));
  EXPECT_EQ(status, 0);
}

TEST_F(PngDecode, StatusesOfDataItRefusesOrThatEndEarly) {
  struct Case {
    const char* name;
    Bytes data;
    int status;
  };
  png_test::Image interlaced = rgb_2x2();
  interlaced.interlace = 1;
  png_test::Image grey = rgb_2x2();
  grey.colourType = 0;
  png_test::Image lowDepth = rgb_2x2();
  lowDepth.depth = 4;  // truecolour has no 4-bit samples
  png_test::Image noEnd = rgb_2x2();
  noEnd.end = false;
  const Bytes whole = png_test::file(rgb_2x2());
  const Case cases[] = {
      {"interlaced", png_test::file(interlaced), 27},
      {"greyscale", png_test::file(grey), 27},
      {"truecolour of 4 bits", png_test::file(lowDepth), 27},
      {"cut before IEND", png_test::file(noEnd), 2},
      {"cut inside IHDR", Bytes(whole.begin(), whole.begin() + 20), 2},
      {"cut inside IDAT", Bytes(whole.begin(), whole.end() - 20), 2},
      {"cut inside a CRC", Bytes(whole.begin(), whole.end() - 14), 2},
      {"empty", Bytes{}, 2},
  };
  for (const auto& c : cases) {
    int status = -1;
    const Pixels p = load(c.data, 2, 2, status);
    EXPECT_EQ(status, c.status) << c.name;
  }
  // An ancillary chunk after the data changes nothing.
  png_test::Image extra = rgb_2x2();
  extra.extraChunk = true;
  int status = -1;
  int plainStatus = -1;
  EXPECT_EQ(load(png_test::file(extra), 2, 2, status), load(whole, 2, 2, plainStatus));
  EXPECT_EQ(status, 0);
}

TEST_F(PngDecode, DataLargerThanTheBitmapIsRefusedBeforeItIsRead) {
  // A 64 x 64 image handed to a 2 x 2 bitmap: the IDAT data cannot fit the buffer made for
  // the bitmap, so error 2 is reported and nothing beyond the bitmap is allocated or written.
  png_test::Image large;
  large.width = 64;
  large.height = 64;
  for (int y = 0; y < 64; ++y) {
    large.rows.push_back(0);
    for (int x = 0; x < 64 * 3; ++x) large.rows.push_back(static_cast<std::uint8_t>((x * 37 + y * 11) % 251));
  }
  int status = -1;
  const Pixels p = load(png_test::file(large), 2, 2, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(services::ErrorQuery(1), 2);
  EXPECT_EQ(p, Pixels(4, kUntouched));
}

TEST_F(PngDecode, DataThatDoNotInflateAreReportedAndLeaveTheArrayAsItWas) {
  Bytes data = png_test::file(rgb_2x2());
  // The first IDAT chunk's data start 8 + 25 + 8 bytes in; spoil the zlib header.
  data[41] = 0xFF;
  data[42] = 0xFF;
  int status = -1;
  const Pixels p = load(data, 2, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kZlibError);
  EXPECT_EQ(p, Pixels(4, kUntouched));
}

TEST_F(PngDecode, DataThatInflateShortConvertTheCompleteRowsAndGiveTwo) {
  png_test::Image im = rgb_2x2();
  im.rows.resize(7 + 3);  // the first row and part of the second
  int status = -1;
  const Pixels p = decode(im, 16777216, 0, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(p, (Pixels{10 + 256 * 20 + 65536 * 30, 40 + 256 * 50 + 65536 * 60, kUntouched, kUntouched}));
}

// Rows are inflated one at a time in pieces: a row longer than a piece is whole, the filters
// see the row above, and data that inflate past the last row are a failed inflate.
TEST_F(PngDecode, RowsLongerThanAnInflatePieceAndDataPastTheLastRow) {
  png_test::Image im;
  im.width = 30000;  // 90,001 bytes a row
  im.height = 2;
  Pixels want;
  for (int y = 0; y < 2; ++y) {
    im.rows.push_back(y == 0 ? 0 : 2);  // the second row as Up: a difference from the first
    for (int x = 0; x < im.width; ++x) {
      const int v = (x * 7 + 3) % 256;
      for (int k = 0; k < 3; ++k) im.rows.push_back(static_cast<std::uint8_t>(y == 0 ? (v + k) % 256 : 1));
    }
  }
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < im.width; ++x) {
      const int v = (x * 7 + 3) % 256;
      want.push_back(((v + y) % 256) + 256 * ((v + 1 + y) % 256) + 65536 * ((v + 2 + y) % 256));
    }
  }
  int status = -1;
  EXPECT_EQ(decode(im, 16777216, 0, status), want);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(services::ErrorQuery(1), 0);

  im.rows.push_back(0);  // one byte more than two rows hold
  const Pixels over = decode(im, 16777216, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kZlibError);
  EXPECT_EQ(services::ErrorQuery(3), -5);  // zlib's result: the output full with data left
  EXPECT_EQ(over, want);  // the rows were whole before the data ran on
}

TEST_F(PngDecode, PaletteAloneStopsAtPlteAndIgnoresTheData) {
  png_test::Image im;
  im.width = 2;
  im.colourType = 3;
  im.palette = {1, 2, 3, 4, 5, 6};
  im.rows = {0, 0, 1};
  Bytes data = png_test::file(im);
  data.resize(data.size() - 20);  // the image data are cut off
  hardcopy::ImageMemorySourceSet(data, static_cast<int>(data.size()));
  hardcopy::ImageInfo info = hardcopy::image_info_blank();
  info[1] = 15;
  info[2] = 2;
  info[3] = 1;
  info[4] = 2;
  std::vector<std::int32_t> palette(4, kUntouched);
  int status = -1;
  hardcopy::ImageDecode(hardcopy::kMemorySource, info, {}, 0, status, {}, palette, "IGrLoadImageData");
  hardcopy::ImageMemorySourceRelease();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(palette, (std::vector<std::int32_t>{0x030201, 0x060504, kUntouched, kUntouched}));
}

TEST_F(PngDecode, MemorySourceSeeksAndNeverReadsPastItsEnd) {
  const Bytes data{1, 2, 3, 4, 5};
  hardcopy::ImageMemorySourceSet(data, -3);  // a negative count holds nothing
  Bytes buffer(8, 0xAA);
  int got = -1;
  hardcopy::ImageSourceRead(hardcopy::kMemorySource, buffer, 2, got);
  EXPECT_EQ(got, 0);
  hardcopy::ImageMemorySourceSet(data, 5);
  int position = 3;
  hardcopy::ImageSourceSeek(hardcopy::kMemorySource, position, 0);
  hardcopy::ImageSourceRead(hardcopy::kMemorySource, buffer, 8, got);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(buffer[1], 5);
  EXPECT_EQ(buffer[2], 0xAA);
  position = 2;
  hardcopy::ImageSourceSeek(hardcopy::kMemorySource, position, 2);  // length - 2: the 3rd byte
  hardcopy::ImageSourceRead(hardcopy::kMemorySource, buffer, 1, got);
  EXPECT_EQ(buffer[0], 3);
  position = 1;
  hardcopy::ImageSourceSeek(hardcopy::kMemorySource, position, 1);
  hardcopy::ImageSourceRead(hardcopy::kMemorySource, buffer, 1, got);
  EXPECT_EQ(buffer[0], 5);
  hardcopy::ImageMemorySourceRelease();
}

}  // namespace

namespace {

// Files another writer made decode to the pixels another reader sees in them (listed beside
// each file, red + 256 green + 65536 blue).
TEST_F(PngDecode, FilesOfAnotherWriterAgreeWithAnotherReader) {
  const std::filesystem::path images = std::filesystem::path(FUNDARA_FIXTURES_DIR) / "images";
  for (const char* name : {"rgb_5x3", "palette4_5x3", "palette1_5x3", "rgba_4x4"}) {
    const std::string png = fundara_test::file_contents(images / (std::string(name) + ".png"));
    std::istringstream listed(fundara_test::file_contents(images / (std::string(name) + ".pixels")));
    Pixels want;
    for (std::int32_t v = 0; listed >> v;) want.push_back(v);
    const Bytes data(png.begin(), png.end());
    std::uint32_t width = hardcopy::BigEndian32Get(data.data() + 16);
    std::uint32_t height = hardcopy::BigEndian32Get(data.data() + 20);
    ASSERT_EQ(want.size(), width * height) << name;
    int status = -1;
    EXPECT_EQ(load(data, static_cast<int>(width), static_cast<int>(height), status), want) << name;
    EXPECT_EQ(status, 0) << name;
  }
}

}  // namespace
