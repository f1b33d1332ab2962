// The bit-image device: the raster canvas and its drawing, and the files it writes, read back
// by the distribution's readers.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "graphics/bitmaps.h"
#include "graphics/colour_match.h"
#include "graphics/colours.h"
#include "graphics/targets.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "hardcopy/file_info.h"
#include "hardcopy/png_blocks.h"
#include "hardcopy/raster.h"
#include "hardcopy_fixture.h"
#include "hardcopy_test_picture.h"
#include "picture_comparison.h"

namespace {

namespace fs = std::filesystem;
using hardcopy::raster_canvas;
using hardcopy::RasterCanvas;
using hardcopy_test::Hardcopy;
using test_support::command_output;

using hardcopy_test::Image;
using hardcopy_test::Pixels;
using hardcopy_test::pil_read;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::uint32_t le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8) |
         (static_cast<std::uint8_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}

// The canvas as a reader should show it: rows from the top, the depth's palette applied.
Image canvas_image() {
  const RasterCanvas& c = raster_canvas();
  const graphics::GraphicsState& g = graphics::state();
  Image im;
  im.width = c.width;
  im.height = c.height;
  const auto bit_at = [&](int plane, int x, int y) {
    const std::size_t w = static_cast<std::size_t>(plane * c.words_per_plane + y * c.words_per_row + x / 32);
    return static_cast<int>((c.words[w] >> (x % 32)) & 1U);
  };
  for (int y = c.height - 1; y >= 0; --y) {
    for (int x = 0; x < c.width; ++x) {
      int rgb = 0, alpha = 255;
      if (c.bits == 1) {
        rgb = bit_at(0, x, y) != 0 ? 0 : 0xFFFFFF;
      } else if (c.bits == 4) {
        rgb = g.StandardColours16[static_cast<std::size_t>(4 * bit_at(0, x, y) + 2 * bit_at(1, x, y) + bit_at(2, x, y) + 8 * bit_at(3, x, y))];
      } else if (c.bits == 8) {
        rgb = g.DefaultPalette[(c.words[static_cast<std::size_t>(y * c.words_per_row + x / 4)] >> (8 * (x % 4))) & 0xFF];
      } else {
        const std::uint32_t w = c.words[static_cast<std::size_t>(y * c.words_per_row + x)];
        rgb = static_cast<int>(w & 0xFFFFFF);
        if (c.alpha) alpha = static_cast<int>(w >> 24);
      }
      im.rgb.push_back(rgb & 0xFFFFFF);
      im.a.push_back(alpha);
    }
  }
  return im;
}

struct Format {
  const char* name;
  int code, bits;
  const char* ext;
};

class Raster : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    dir_ = fs::temp_directory_path() / ("hardcopy-raster-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    Hardcopy::TearDown();
    fs::remove_all(dir_);
  }

  void select(int code, int bits, int width = 160, int height = 120) {
    hardcopy::IGrHardcopyDevice(1, 6);
    opt()[1] = width;
    opt()[2] = height;
    opt()[23] = bits;
    opt()[26] = code;
  }
  // The shaded polygon and an image drawn on the page (the image through operation 38).
  void draw_shaded_and_image(const fs::path& image) {
    graphics::PolygonPoints& pts = graphics::polygon_points();
    pts.allocate(4);
    const float xs[4] = {10, 60, 60, 10}, ys[4] = {10, 10, 40, 40};
    pts.pointColour = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (std::size_t i = 0; i < 4; ++i) {
      pts.pointX[i] = xs[i] * static_cast<float>(gs().deviceWidth) / 160.0f;
      pts.pointY[i] = ys[i] * static_cast<float>(gs().deviceHeight) / 120.0f;
    }
    pts.shadedPointCount = 4;
    graphics::GrHardcopyDispatch(graphics::op::shaded_polygon);
    image_op(image, 4, 4, 100, 150, 10, 40);
  }
  // Operation 38 of the 4 x 4 image into the clip box (pixels), the clip put back after.
  void image_op(const fs::path& image, int w, int h, int x1, int x2, int y1, int y2) {
    RasterCanvas& c = raster_canvas();
    const int cx1 = c.clip_x1, cx2 = c.clip_x2, cy1 = c.clip_y1, cy2 = c.clip_y2;
    c.clip_x1 = x1;
    c.clip_x2 = x2;
    c.clip_y1 = y1;
    c.clip_y2 = y2;
    send_image(image, w, h);
    c.clip_x1 = cx1;
    c.clip_x2 = cx2;
    c.clip_y1 = cy1;
    c.clip_y2 = cy2;
  }
  // Operation 38 as every driver takes it: the file named in the graphics state, the BMP type,
  // its size, stretched into the clip rectangle; the answer in the value word.
  static int send_image(const fs::path& image, int w, int h) {
    gs().imageFileName.assign(image.string());
    graphics::DriverParameters& p = graphics::driver_parameters();
    p.ix[1] = 1;
    p.ix[2] = w;
    p.iy[2] = h;
    p.iy[1] = 1;
    p.iy[3] = 1;
    p.value = -1;
    graphics::GrHardcopyDispatch(graphics::op::draw_image_file);
    return p.value;
  }
  // A 4 x 4 24-bit BMP: the top row red, the rest blue.
  fs::path small_bmp() {
    const fs::path path = dir_ / "small.bmp";
    std::string b(54, '\0');
    const auto put = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 54 + 48);
    put(10, 54);
    put(14, 40);
    put(18, 4);
    put(22, 4);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) b += y == 3 ? std::string("\x00\x00\xff", 3) : std::string("\xff\x00\x00", 3);
    }
    std::ofstream(path, std::ios::binary) << b;
    return path;
  }

  fs::path dir_;
};

// Every depth and format of the device: the first page's picture (shapes, dashes, text, a
// shaded polygon, an image) as the readers see it equals the canvas; the second page is a
// second valid file.
TEST_F(Raster, EveryFormatReadsBackAsTheCanvasAndTwoPagesGiveTwoFiles) {
  const fs::path image = small_bmp();
  const std::vector<Format> formats = {
      {"png1", 3, 1, ".png"},  {"png4", 3, 4, ".png"},   {"png8", 3, 8, ".png"},   {"png24", 3, 24, ".png"},
      {"bmp1", 1, 1, ".bmp"},  {"bmp4", 1, 4, ".bmp"},   {"bmp8", 1, 8, ".bmp"},   {"bmp24", 1, 24, ".bmp"},
      {"rle4", 2, 4, ".bmp"},  {"rle8", 2, 8, ".bmp"},   {"pcx1", 0, 1, ".pcx"},   {"pcx4", 0, 4, ".pcx"},
      {"pcx8", 0, 8, ".pcx"},  {"pcx24", 0, 24, ".pcx"}, {"alpha", 5, 8, ".png"},  {"jpeg", 4, 8, ".jpg"},
  };
  std::map<std::string, Image> canvases;
  std::vector<fs::path> files;
  for (const Format& f : formats) {
    select(f.code, f.bits);
    const fs::path out = dir_ / (std::string(f.name) + f.ext);
    hardcopy::IGrHardcopy(out.string());
    ASSERT_EQ(gs().hardcopyOutput, 1) << f.name;
    hardcopy_test::draw_first_page();
    draw_shaded_and_image(image);
    canvases[out.string()] = canvas_image();
    hardcopy::IGrEndPage();
    graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
    hardcopy::IGrHardcopy("S");
    files.push_back(out);
    files.push_back(hardcopy::page_file_name(out.string(), 2));
    EXPECT_FALSE(fs::exists(hardcopy::page_file_name(out.string(), 3))) << f.name;
  }
  const std::map<std::string, Image> read = pil_read(files);
  for (const fs::path& file : files) {
    const auto found = read.find(file.string());
    ASSERT_NE(found, read.end()) << file;
    const Image& got = found->second;
    EXPECT_EQ(got.width, 160) << file;
    EXPECT_EQ(got.height, 120) << file;
    const auto canvas = canvases.find(file.string());
    if (canvas == canvases.end()) continue;  // a second page
    const Image& want = canvas->second;
    ASSERT_EQ(got.rgb.size(), want.rgb.size()) << file;
    const bool lossy = file.extension() == ".jpg";
    int differing = 0;
    for (std::size_t i = 0; i < want.rgb.size(); ++i) {
      if (lossy) {
        for (int shift = 0; shift <= 16; shift += 8) {
          if (std::abs(((got.rgb[i] >> shift) & 0xFF) - ((want.rgb[i] >> shift) & 0xFF)) > 96) {
            ++differing;
            break;
          }
        }
      } else if (got.rgb[i] != want.rgb[i] && !(want.a[i] == 0 && got.a[i] == 0)) {
        ++differing;
      }
    }
    // JPEG: edges ring; a few percent of the pixels may stray far.
    if (lossy) EXPECT_LT(differing, static_cast<int>(want.rgb.size()) / 20) << file;
    else EXPECT_EQ(differing, 0) << file;
    if (file.string().find("alpha") != std::string::npos) {
      EXPECT_EQ(got.mode, "RGBA");
      EXPECT_EQ(got.a, want.a);
    }
  }
  // The toolkit's own reader shows 1-bit PCX ink as black too.
  {
    const fs::path pcx = dir_ / "pcx1.pcx";
    std::vector<std::int32_t> pixels(160 * 120, -1);
    hardcopy::IGrLoadImageData(pcx.string(), pixels);
    const Image& want = canvases[pcx.string()];
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) differing += (pixels[i] & 0xFFFFFF) != want.rgb[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  std::string png_list;
  for (const fs::path& f : files) {
    if (f.extension() == ".png") png_list += " '" + f.string() + "'";
  }
  const std::string check = command_output("pngcheck -v" + png_list + " 2>&1; echo status $?");
  EXPECT_NE(check.find("No errors detected"), std::string::npos) << check;
  EXPECT_NE(check.find("status 0"), std::string::npos) << check;
  EXPECT_EQ(check.find("ERROR"), std::string::npos) << check;
  const std::string djpeg = command_output("djpeg -pnm '" + (dir_ / "jpeg.jpg").string() + "' | head -c 2");
  EXPECT_EQ(djpeg, "P6");
}

TEST_F(Raster, DefaultsGiveAPngOf1024By768At150DotsPerInch) {
  hardcopy::IGrHardcopyDevice(1, 6);
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.value = 0;
  int op = graphics::op::report_device;
  hardcopy::BitImageDriver(op);
  EXPECT_EQ(p.value, 6);
  const fs::path old = fs::current_path();
  fs::current_path(dir_);
  hardcopy::IGrHardcopy(std::nullopt);
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  hardcopy::IGrHardcopy("S");
  fs::current_path(old);
  const std::string b = bytes_of(dir_ / "halvplot.png");
  ASSERT_GT(b.size(), 33u);
  EXPECT_EQ(b.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<std::uint8_t>(b[16 + 2]) * 256 + static_cast<std::uint8_t>(b[16 + 3]), 1024);
  EXPECT_EQ(static_cast<std::uint8_t>(b[20 + 2]) * 256 + static_cast<std::uint8_t>(b[20 + 3]), 768);
  EXPECT_EQ(b[25], 2);  // colour type: RGB
  EXPECT_EQ(b.substr(37, 4), "pHYs");
  EXPECT_EQ(static_cast<std::uint8_t>(b[44]) + 256 * static_cast<std::uint8_t>(b[43]), 5905);
}

// PNG files byte for byte as they have always been written, at every depth, on a page of
// colour gradients large enough for many compressed blocks: their CRC-32s were taken when the
// writer compressed the whole image in one piece.
TEST_F(Raster, PngFilesAsEverWritten) {
  struct Case {
    const char* name;
    int code, bits;
    std::uint32_t crc;
  };
  const fs::path image = small_bmp();
  for (const Case& k : {Case{"png1", 3, 1, 2248064937u}, Case{"png4", 3, 4, 3154422197u}, Case{"png8", 3, 8, 1546530940u},
                        Case{"png24", 3, 24, 1618943813u}, Case{"alpha", 5, 8, 1289241341u}}) {
    select(k.code, k.bits, 800, 600);
    const fs::path out = dir_ / (std::string(k.name) + ".png");
    hardcopy::IGrHardcopy(out.string());
    ASSERT_EQ(gs().hardcopyOutput, 1) << k.name;
    hardcopy_test::draw_first_page(true);
    draw_shaded_and_image(image);
    hardcopy::IGrHardcopy("S");
    const std::string b = bytes_of(out);
    const std::uint32_t crc = hardcopy::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()),
                                              static_cast<int>(b.size()));
    EXPECT_EQ(crc, k.crc) << k.name << " " << b.size();
  }
}

// The BMP header's sizes and the run-length rows of a single-colour 8-bit page.
TEST_F(Raster, BmpSizesAndRunLengthRows) {
  select(1, 24, 1024, 768);
  const fs::path plain = dir_ / "plain.bmp";
  hardcopy::IGrHardcopy(plain.string());
  hardcopy::IGrHardcopy("S");
  const std::string b = bytes_of(plain);
  EXPECT_EQ(b.size(), 2359350u);
  EXPECT_EQ(le32(b, 2), 2359350u);
  EXPECT_EQ(le32(b, 38), 5905u);
  EXPECT_EQ(le32(b, 42), 5905u);

  select(2, 8, 1024, 2);
  const fs::path rle = dir_ / "rle.bmp";
  hardcopy::IGrHardcopy(rle.string());
  hardcopy::IGrHardcopy("S");
  const std::string r = bytes_of(rle);
  EXPECT_EQ(le32(r, 30), 1u);
  EXPECT_EQ(le32(r, 2), r.size());
  EXPECT_EQ(le32(r, 34), r.size() - 1078);
  const std::string row = r.substr(1078, 12);
  EXPECT_EQ(row, std::string("\xfc\x00\xfc\x00\xfc\x00\xfc\x00\x10\x00\x00\x00", 12));
  EXPECT_EQ(r.substr(r.size() - 2), std::string("\x00\x01", 2));
}

// One page for each page that was drawn on: the application's end of page followed by the
// closing "S", and two ends of page in a row.
TEST_F(Raster, PagesStartAtTheirFirstDrawing) {
  for (const bool twice : {false, true}) {
    select(3, 1);
    const fs::path out = dir_ / (twice ? "twice.png" : "once.png");
    hardcopy::IGrHardcopy(out.string());
    graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
    hardcopy::IGrEndPage();
    if (twice) hardcopy::IGrEndPage();
    hardcopy::IGrHardcopy("S");
    EXPECT_TRUE(fs::exists(out));
    EXPECT_FALSE(fs::exists(hardcopy::page_file_name(out.string(), 2))) << out;
  }
  EXPECT_EQ(hardcopy::page_file_name("a/b.c/plot.png", 2), "a/b.c/plot-2.png");
  EXPECT_EQ(hardcopy::page_file_name("a/b.c/plot", 3), "a/b.c/plot-3");
  EXPECT_EQ(hardcopy::page_file_name("plot.png", 1), "plot.png");
}

// The text-free picture on the bit-image device at 24 bits against the screen driver's
// drawing of it into a memory bitmap of the same size (the picture drawn on the screen, then
// in a document): after a one-pixel dilation fewer than
// 2 percent of the pixels differ (the two rasterise lines and circles each their own way).
// A failure leaves both pictures and their differences as PPM files in the temporary folder.
TEST_F(Raster, PictureMatchesTheScreenDriversDrawing) {
  constexpr int kW = 160, kH = 120;
  int bitmap = 0;
  const Pixels screen = hardcopy_test::screen_picture(kW, kH, bitmap);
  ASSERT_FALSE(screen.empty());
  select(3, 24, kW, kH);
  const fs::path out = dir_ / "compare.png";
  hardcopy::IGrHardcopy(out.string());
  ASSERT_EQ(gs().hardcopyOutput, 1);
  hardcopy_test::draw_first_page(true);
  const Image paper = canvas_image();
  hardcopy::IGrHardcopy("S");
  graphics::WBitmapDestroy(bitmap);
  hardcopy_test::expect_like_screen(paper.rgb, screen, kW, kH, "raster", 0.02);
}

// One sender of operation 38 draws the image on the PostScript, raster printer, bit-image and
// printer devices alike: each takes the file's name from the graphics state, not the output
// name, which names the document being written.
TEST_F(Raster, ImageOperationTakesTheGraphicsStateNameOnEveryDevice) {
  const fs::path image = small_bmp();
  for (const int device : {2, 4, 6, 10}) {
    hardcopy::IGrHardcopyDevice(1, device);
    if (device == 4 || device == 6) {
      opt()[1] = 60;
      opt()[2] = 40;
    }
    const fs::path out = dir_ / ("image" + std::to_string(device) + ".out");
    hardcopy::IGrHardcopy(out.string());
    ASSERT_EQ(gs().hardcopyOutput, 1) << device;
    platform::testing::printer_log().clear();
    EXPECT_EQ(send_image(image, 4, 4), 0) << device;
    if (device == 4 || device == 6) {
      const hardcopy::RasterCanvas& c = raster_canvas();
      EXPECT_TRUE(std::any_of(c.words.begin(), c.words.end(), [&](std::uint32_t w) { return w != c.erase_value; })) << device;
    }
    if (device == 10) {
      EXPECT_TRUE(std::any_of(platform::testing::printer_log().begin(), platform::testing::printer_log().end(),
                              [](const std::string& l) { return l.starts_with("image "); }));
    }
    hardcopy::IGrHardcopy("S");
  }
}

// A page below one pixel: error 34, no file, hardcopy off. Thick lines at the page's edges
// store nothing outside the canvas (the sanitizer builds watch).
TEST_F(Raster, EmptyPagesAreRefusedAndThickLinesStayOnTheCanvas) {
  select(3, 24, 0, 100);
  const fs::path none = dir_ / "none.png";
  graphics_test::reported_errors().clear();
  hardcopy::IGrHardcopy(none.string());
  EXPECT_EQ(gs().hardcopyOutput, 0);
  EXPECT_FALSE(fs::exists(none));
  ASSERT_FALSE(graphics_test::reported_errors().empty());
  EXPECT_EQ(graphics_test::reported_errors().back().number, 34);

  for (const int bits : {1, 4, 8, 24}) {
    select(3, bits, 33, 17);
    hardcopy::IGrHardcopySet(9, 200);
    const fs::path edge = dir_ / ("edge" + std::to_string(bits) + ".png");
    hardcopy::IGrHardcopy(edge.string());
    ASSERT_EQ(gs().hardcopyOutput, 1);
    graphics::IGrSegment(0.0f, 0.0f, 1.0f, 0.0f);
    graphics::IGrSegment(0.0f, 0.0f, 0.0f, 1.0f);
    graphics::IGrSegment(0.0f, 1.0f, 1.0f, 0.3f);
    graphics::IGrSegment(1.0f, 1.0f, 0.9f, 0.0f);
    hardcopy::IGrHardcopy("S");
    EXPECT_TRUE(fs::exists(edge));
  }
}

// Pages no canvas can hold and outputs that cannot be written: error 34 or the open's error,
// hardcopy off, no file. The raster printer refuses a page too large at every resolution
// without asking for the memory.
TEST_F(Raster, RefusedPagesAndUnwritableOutputs) {
  // Sides whose product overflows 64 bits are refused as too large, never thrown.
  for (const int side : {2000000000, 2147483647}) {
    graphics_test::reported_errors().clear();
    hardcopy::IGrHardcopyDevice(1, 4);
    opt()[1] = side;
    opt()[2] = side;
    const fs::path huge = dir_ / "huge.prn";
    EXPECT_NO_THROW(hardcopy::IGrHardcopy(huge.string())) << side;
    EXPECT_EQ(gs().hardcopyOutput, 0) << side;
    EXPECT_FALSE(fs::exists(huge)) << side;
    ASSERT_FALSE(graphics_test::reported_errors().empty()) << side;
    EXPECT_EQ(graphics_test::reported_errors().back().number, 34) << side;
  }
  // A thin page whose long side is beyond an int at every resolution of the 9-pin printer
  // (turned, across its rows): refused, not wrapped into a page that never ends.
  graphics_test::reported_errors().clear();
  hs().raster_model = 2;
  hardcopy::IGrHardcopyDevice(1, 4);
  opt()[1] = 2147483647;
  opt()[2] = 1;
  opt()[5] = 1;
  const fs::path thin = dir_ / "thin.prn";
  EXPECT_NO_THROW(hardcopy::IGrHardcopy(thin.string()));
  EXPECT_EQ(gs().hardcopyOutput, 0);
  EXPECT_FALSE(fs::exists(thin));
  ASSERT_FALSE(graphics_test::reported_errors().empty());
  EXPECT_EQ(graphics_test::reported_errors().back().number, 34);
  hs().raster_model = 0;

  // The bit-image file shrinks such a page to what the limit holds (here into a folder, which
  // then cannot be opened).
  graphics_test::reported_errors().clear();
  select(3, 24, 2000000000, 2000000000);
  EXPECT_NO_THROW(hardcopy::IGrHardcopy(dir_.string()));
  ASSERT_FALSE(graphics_test::reported_errors().empty());
  EXPECT_EQ(graphics_test::reported_errors().front().number, 34);
  EXPECT_EQ(graphics_test::reported_errors().back().number, 1);
  EXPECT_EQ(gs().hardcopyOutput, 0);

  for (const int device : {4, 6}) {
    graphics_test::reported_errors().clear();
    hardcopy::IGrHardcopyDevice(1, device);
    if (device == 6) {
      opt()[1] = 50;
      opt()[2] = 40;
    }
    hardcopy::IGrHardcopy(dir_.string());
    EXPECT_EQ(gs().hardcopyOutput, 0) << device;
    ASSERT_FALSE(graphics_test::reported_errors().empty()) << device;
    EXPECT_EQ(graphics_test::reported_errors().back().number, 1) << device;
    graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
    hardcopy::IGrHardcopy("S");
    EXPECT_TRUE(raster_canvas().words.empty()) << device;
  }
}

// A document after a failed one starts afresh: a JPEG document, which opens no file until its
// page is written, after a PNG document whose folder is missing is written, with no error.
TEST_F(Raster, AJpegDocumentAfterAFailedOneIsWritten) {
  select(3, 24, 50, 40);
  hardcopy::IGrHardcopy((dir_ / "missing" / "first.png").string());
  EXPECT_EQ(gs().hardcopyOutput, 0);
  ASSERT_EQ(graphics_test::reported_errors().size(), 1u);
  EXPECT_EQ(graphics_test::reported_errors()[0].number, 1);
  hardcopy::IGrHardcopy("S");
  graphics_test::reported_errors().clear();
  select(4, 24, 50, 40);
  const fs::path jpeg = dir_ / "second.jpg";
  hardcopy::IGrHardcopy(jpeg.string());
  EXPECT_EQ(gs().hardcopyOutput, 1);
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  hardcopy::IGrHardcopy("S");
  EXPECT_TRUE(graphics_test::reported_errors().empty());
  const std::string b = bytes_of(jpeg);
  ASSERT_GT(b.size(), 2u);
  EXPECT_EQ(b.substr(0, 2), "\xFF\xD8");
}

// Canvas rules: the alpha blend, the 1-bit grey shades, the dashes and the image's rows.
TEST_F(Raster, BlendsShadesDashesAndImageRows) {
  EXPECT_EQ(hardcopy::PixelBlend(0, 255, 0, 0, 255), 0xFF0000FFu);
  EXPECT_EQ(hardcopy::PixelBlend(0xFF0000FFu, 0, 0, 255, 255), 0xFF0000FFu);
  EXPECT_EQ(hardcopy::PixelBlend(0x80000000u, 0, 0, 0, 255) >> 24, 255u);
  EXPECT_EQ(hardcopy::PixelBlend(0, 10, 20, 30, 0), 0u);
  EXPECT_EQ(hardcopy::dither_pattern(255.0f, 1), 0xFFFFFFFFu);
  EXPECT_EQ(hardcopy::dither_pattern(0.0f, 2), 0u);
  EXPECT_EQ(__builtin_popcount(hardcopy::dither_pattern(128.0f, 1)), 16);

  // A dashed line of type 2 at 144 dpi: 6 on, 12 off, 6 on.
  select(3, 24, 144, 10);
  opt()[32] = 144;
  const fs::path dash = dir_ / "dash.png";
  hardcopy::IGrHardcopy(dash.string());
  RasterCanvas& c = raster_canvas();
  c.hres = c.vres = 144.0f;
  gs().lineType = 2;
  int op = graphics::op::line_type;
  hardcopy::RasterDriver(op);
  c.value = 0;
  hardcopy::RasterLine(0, 5, 23, 5, false);
  std::string seen;
  for (int x = 0; x < 24; ++x) seen += c.words[static_cast<std::size_t>(5 * c.words_per_row + x)] == 0 ? '#' : '.';
  EXPECT_EQ(seen, "######............######");
  // A single-pixel solid line with skip draws nothing; a reversed rectangle neither.
  gs().lineType = 0;
  hardcopy::RasterDriver(op);
  hardcopy::RasterLine(3, 8, 3, 8, true);
  EXPECT_NE(c.words[static_cast<std::size_t>(8 * c.words_per_row + 3)], 0u);

  // The image's top row goes to the top of the clip box, in alpha mode opaque.
  hardcopy::IGrHardcopy("S");
  select(5, 24, 40, 40);
  const fs::path alpha = dir_ / "alpha.png";
  hardcopy::IGrHardcopy(alpha.string());
  image_op(small_bmp(), 4, 4, 0, 7, 0, 7);
  const RasterCanvas& a = raster_canvas();
  EXPECT_EQ(a.words[static_cast<std::size_t>(7 * a.words_per_row)], 0xFF0000FFu);
  EXPECT_EQ(a.words[0], 0xFFFF0000u);
  EXPECT_EQ(a.words[static_cast<std::size_t>(20 * a.words_per_row + 20)], 0u);
  hardcopy::IGrHardcopy("S");
}

// Colours at each depth: the 16-colour block of a palette index, the 1-bit shades of white and
// black, greys that never dither into a colour, the pattern words of the fill colour.
TEST_F(Raster, ColoursStoredAtEachDepth) {
  const auto plane_value = [](int x, int y) {
    const RasterCanvas& c = raster_canvas();
    int v = 0;
    for (int p = 0; p < c.planes; ++p) {
      const std::uint32_t w = c.words[static_cast<std::size_t>(p * c.words_per_plane + y * c.words_per_row + x / 32)];
      v |= static_cast<int>((w >> (x % 32)) & 1U) << p;
    }
    return v;
  };
  // 4 bits: palette index 37 lies in block 2, which is colour 1 of the 16.
  select(3, 4, 16, 8);
  opt()[6] = 0;
  hardcopy::IGrHardcopy((dir_ / "four.png").string());
  ASSERT_EQ(raster_canvas().planes, 4);
  const int colour37 = gs().DefaultPalette[37] & 0xFFFFFF;
  int nearest = -1;
  graphics::PaletteNearest(colour37, nearest);
  ASSERT_EQ(nearest, 37);
  hardcopy::RasterPixelSetColour(3, 2, colour37);
  EXPECT_EQ(plane_value(3, 2), 1);
  hardcopy::IGrHardcopy("S");

  // 8 bits, on a true-colour screen: a colour set by its value before the document starts has
  // no palette number yet; the document's start gives it the nearest entry, and it draws so.
  gs().screenTrueColour = 1;
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(colour37);
  ASSERT_EQ(gs().currentColour.colourNumber, -1);
  select(3, 8, 16, 8);
  opt()[6] = 0;
  hardcopy::IGrHardcopy((dir_ / "eight.png").string());
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
  const RasterCanvas& eight = raster_canvas();
  ASSERT_EQ(eight.bits, 8);
  EXPECT_EQ(eight.words[static_cast<std::size_t>(4 * eight.words_per_row + 2)] & 0xFFU, 37u);  // column 8 of row 4
  hardcopy::IGrHardcopy("S");
  graphics::IGrFillStyle(0);

  // 1 bit: white is shade 15, no ink anywhere in the 8 x 4 cell; black is ink everywhere.
  select(3, 1, 16, 8);
  opt()[6] = 0;
  hardcopy::IGrHardcopy((dir_ / "one.png").string());
  struct Shade {
    int colour, ink;
  };
  for (const Shade& k : {Shade{0xFFFFFF, 0}, Shade{0x000000, 32}}) {
    int ink = 0;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        hardcopy::RasterPixelSetColour(x, y, k.colour);
        ink += plane_value(x, y);
      }
    }
    EXPECT_EQ(ink, k.ink) << std::hex << k.colour;
  }
  hardcopy::IGrHardcopy("S");

  // A grey's three channel patterns are one word: each dot is black or white, never a colour.
  const std::uint32_t grey = hardcopy::dither_entry(0, 7, 7, 7);
  EXPECT_EQ(hardcopy::dither_entry(1, 7, 7, 7), grey);
  EXPECT_EQ(hardcopy::dither_entry(2, 7, 7, 7), grey);
  EXPECT_NE(grey, 0u);
  EXPECT_NE(grey, 0xFFFFFFFFu);

  // The fill colour's pattern words on an eight-colour device: mode 2 turns them over.
  struct Words {
    int rgb, mode;
    std::uint32_t red, green, blue;
  };
  gs().hardcopyColourCount = 8;
  opt()[6] = 0;
  for (const Words& k : {Words{0xFFFFFF, 1, ~0u, ~0u, ~0u}, Words{0x000000, 1, 0, 0, 0}, Words{0xFFFFFF, 2, 0, 0, 0},
                         Words{0x000000, 2, ~0u, ~0u, ~0u}}) {
    gs().currentColour.rgb = k.rgb;
    std::uint32_t r = 1, g = 1, b = 1;
    hardcopy::ColourPatternWords(k.mode, r, g, b);
    EXPECT_EQ(r, k.red) << std::hex << k.rgb << " mode " << k.mode;
    EXPECT_EQ(g, k.green) << std::hex << k.rgb << " mode " << k.mode;
    EXPECT_EQ(b, k.blue) << std::hex << k.rgb << " mode " << k.mode;
  }
  gs().currentColour.rgb = 0x808080;
  std::uint32_t r = 0, g = 0, b = 0;
  hardcopy::ColourPatternWords(1, r, g, b);
  EXPECT_EQ(__builtin_popcount(r), 16);
  EXPECT_EQ(g, r);
  EXPECT_EQ(b, r);
}

// Shapes on a 24-bit canvas: reversed runs and rectangles store nothing, a line pair's shared
// end point is blended once, and the pen widths in pixels.
TEST_F(Raster, ReversedShapesSharedEndsAndPenWidths) {
  select(5, 24, 40, 40);
  opt()[39] = 1;
  hardcopy::IGrHardcopy((dir_ / "shapes.png").string());
  RasterCanvas& c = raster_canvas();
  ASSERT_TRUE(c.alpha);
  c.scale_x = c.scale_y = 1.0;
  c.value = 0x800000FFu;
  c.mix = false;
  const auto at = [&](int x, int y) { return c.words[static_cast<std::size_t>(y * c.words_per_row + x)]; };
  const auto touched = [&] {
    int n = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) n += at(x, y) != 0 ? 1 : 0;
    }
    return n;
  };
  hardcopy::RasterSpanFill(9, 3, 5);
  hardcopy::RasterSpanStore(c.value, 9, 5, 3);
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.hatchActive = 0;
  p.x[1] = 5;
  p.y[1] = 20;
  p.x[2] = 15;
  p.y[2] = 10;
  int op = graphics::op::rectangle_filled;
  hardcopy::RasterDriver(op);
  EXPECT_EQ(touched(), 0);

  // Two lines meeting at (10, 2): that pixel carries one coat of the half-opaque colour.
  p.x[1] = 2;
  p.y[1] = 2;
  p.x[2] = 10;
  p.y[2] = 2;
  op = graphics::op::line;
  hardcopy::RasterDriver(op);
  p.x[1] = 10;
  p.y[1] = 2;
  p.x[2] = 10;
  p.y[2] = 9;
  op = graphics::op::line;
  hardcopy::RasterDriver(op);
  EXPECT_EQ(at(10, 2) >> 24, 128u);
  EXPECT_EQ(at(2, 2) >> 24, 128u);
  EXPECT_EQ(at(10, 9) >> 24, 128u);
  EXPECT_EQ(touched(), 9 + 7);

  struct Width {
    int tenths, pixels;
  };
  c.hres = c.vres = 150.0f;
  opt()[5] = 0;
  for (const Width& k : {Width{0, 0}, Width{1, 0}, Width{10, 1}, Width{20, 3}}) {
    opt()[9] = k.tenths;
    op = graphics::op::pen_width;
    hardcopy::RasterDriver(op);
    EXPECT_EQ(c.tx, k.pixels) << k.tenths;
    EXPECT_EQ(c.ty, k.pixels) << k.tenths;
  }
  hardcopy::IGrHardcopy("S");
}

// What the document start makes of the format and depth: the canvas's depth and erase value.
TEST_F(Raster, FormatsChooseTheCanvasDepthAndErase) {
  struct Case {
    const char* name;
    int code, bits, canvas_bits;
    bool alpha;
    std::uint32_t erase;
  };
  // White paper at 24 bits, transparent black in alpha mode, palette index 0 at 8 bits.
  for (const Case& k : {Case{"jpeg8.jpg", 4, 8, 24, false, 0xFFFFFF}, Case{"alpha8.png", 5, 8, 24, true, 0},
                        Case{"eight.png", 3, 8, 8, false, 0}, Case{"eight.bmp", 1, 8, 8, false, 0}}) {
    select(k.code, k.bits, 16, 8);
    hardcopy::IGrHardcopy((dir_ / k.name).string());
    const RasterCanvas& c = raster_canvas();
    EXPECT_EQ(c.bits, k.canvas_bits) << k.name;
    EXPECT_EQ(c.alpha, k.alpha) << k.name;
    EXPECT_EQ(c.erase_value, k.erase) << k.name;
    EXPECT_EQ(c.words[static_cast<std::size_t>(3 * c.words_per_row)], k.erase) << k.name;
    hardcopy::IGrHardcopy("S");
  }
}

// PCX lines: an odd byte count gets a pad byte 0; runs are cut at 63; a lone byte of 192 or more
// goes out as a pair.
TEST_F(Raster, PcxLinesArePaddedToEvenCounts) {
  struct Case {
    const char* name;
    int bits, width, planes;
    std::uint32_t value;
    std::string line;  // one row's encoded lines, plane after plane
  };
  const std::vector<Case> cases = {
      {"eight-odd", 8, 5, 1, 200, std::string("\xc5\xc8\x00", 3)},
      {"eight-long", 8, 130, 1, 7, std::string("\xff\x07\xff\x07\xc4\x07", 6)},
      {"rgb-odd", 24, 3, 3, 0xC80564, std::string("\xc3\x64\x00\xc3\x05\x00\xc3\xc8\x00", 9)},
      {"one-odd", 1, 5, 1, 1, std::string("\x07\x00", 2)},
  };
  for (const Case& k : cases) {
    select(0, k.bits, k.width, 2);
    const fs::path out = dir_ / (std::string(k.name) + ".pcx");
    hardcopy::IGrHardcopy(out.string());
    RasterCanvas& c = raster_canvas();
    for (int y = 0; y < c.height; ++y) hardcopy::RasterSpanStore(k.value, 0, y, c.width - 1);
    hardcopy::IGrHardcopy("S");
    const std::string b = bytes_of(out);
    ASSERT_GE(b.size(), 128u) << k.name;
    const int per_line = static_cast<std::uint8_t>(b[66]) + 256 * static_cast<std::uint8_t>(b[67]);
    EXPECT_EQ(per_line % 2, 0) << k.name;
    EXPECT_EQ(b[65], k.planes) << k.name;
    std::string rows;
    for (int i = 0; i < 2; ++i) rows += k.line;
    EXPECT_EQ(b.substr(128, rows.size()), rows) << k.name;
    if (k.bits == 8) EXPECT_EQ(b.size(), 128 + rows.size() + 769) << k.name;
    else EXPECT_EQ(b.size(), 128 + rows.size()) << k.name;
  }
}

}  // namespace

namespace {

int& lines_sent() {
  static int n = 0;
  return n;
}
void counting_bit_image(int& operation) {
  if (operation == graphics::op::line) ++lines_sent();
  hardcopy::BitImageDriver(operation);
}

// A gradient over the whole page on the bit-image device: one line per row of dots, every row
// drawn once.
TEST_F(Raster, GradientSendsOneLinePerDot) {
  select(3, 24, 160, 120);
  hardcopy::device_drivers()[6] = counting_bit_image;
  const fs::path out = dir_ / "gradient.png";
  hardcopy::IGrHardcopy(out.string());
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  lines_sent() = 0;
  const float xs[4] = {0.0f, 1.0f, 1.0f, 0.0f}, ys[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  graphics::IGrPolygonGrad(xs, ys, 4, 1, std::array<int, 2>{graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 0, 255)});
  const RasterCanvas& c = raster_canvas();
  int rows_drawn = 0;
  for (int y = 0; y < c.height; ++y) rows_drawn += c.words[static_cast<std::size_t>(y * c.words_per_row + 80)] != 0x00FFFFFFu ? 1 : 0;
  hardcopy::IGrHardcopy("S");
  hardcopy::device_drivers()[6] = hardcopy::BitImageDriver;
  EXPECT_EQ(rows_drawn, 120);
  EXPECT_EQ(lines_sent(), 120);
}

}  // namespace

namespace {

// A label on the bit-image device, drawn in the stroke font that stands in for the Windows
// font: in the files as the reader sees them, its box holds ink and nothing lies more than
// two pixels outside it, at every depth (black text at one bit once printed no dot at all).
TEST_F(Raster, LabelPutsItsInkInsideItsBox) {
  constexpr int kW = 160, kH = 120;
  // Left-justified at (40, 60): five cells of 8 x 18 pixels, centred on the baseline row.
  constexpr int kX1 = 40, kX2 = 80, kY1 = 51, kY2 = 69, kMargin = 2;
  std::vector<fs::path> files;
  for (const int bits : {1, 4, 8, 24}) {
    select(3, bits, kW, kH);
    const fs::path out = dir_ / ("label" + std::to_string(bits) + ".png");
    hardcopy::IGrHardcopy(out.string());
    ASSERT_EQ(gs().hardcopyOutput, 1) << bits;
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrColourNumbering(24);
    graphics::IGrColourN(0);
    graphics::WGrTextFont(2, 0, 8.0f / kW, 18.0f / kH);
    graphics::WGrTextPlacement(0, 0.0f);
    graphics::TextOutput(0.25f, 0.5f, "Ab 12");
    hardcopy::IGrHardcopy("S");
    files.push_back(out);
  }
  const std::map<std::string, Image> read = pil_read(files);
  for (const fs::path& file : files) {
    const auto found = read.find(file.string());
    ASSERT_NE(found, read.end()) << file;
    const Image& im = found->second;
    ASSERT_EQ(im.rgb.size(), static_cast<std::size_t>(kW * kH)) << file;
    int inside = 0, outside = 0;
    for (int row = 0; row < kH; ++row) {
      const int y = kH - 1 - row;
      for (int x = 0; x < kW; ++x) {
        if (im.rgb[static_cast<std::size_t>(row * kW + x)] == 0xFFFFFF) continue;
        if (x >= kX1 && x <= kX2 && y >= kY1 && y <= kY2) ++inside;
        else if (x < kX1 - kMargin || x > kX2 + kMargin || y < kY1 - kMargin || y > kY2 + kMargin) ++outside;
      }
    }
    EXPECT_GT(inside, (kX2 - kX1) * (kY2 - kY1) / 10) << file;
    EXPECT_EQ(outside, 0) << file;
  }
}

}  // namespace

namespace {

// Solid fills on a one-bit page, a rectangle and a polygon: black prints ink, white none, a
// mid grey about half, and the colour change turns black and white over.
TEST_F(Raster, OneBitFillsPrintDarkColoursAsInk) {
  struct Case {
    const char* name;
    int red, green, blue, change;
    int least, most;  // percent of the inside in ink
  };
  const Case cases[] = {
      {"black", 0, 0, 0, 0, 100, 100},     {"white", 255, 255, 255, 0, 0, 0},
      {"grey", 128, 128, 128, 0, 35, 65},  {"black-changed", 0, 0, 0, 1, 0, 0},
      {"white-changed", 255, 255, 255, 1, 100, 100},
  };
  // The rectangle covers pixels 8-40, the polygon 56-88 (of 96 x 48); their insides are counted.
  const auto ink_percent = [](int x1, int x2) {
    const RasterCanvas& c = raster_canvas();
    int ink = 0, all = 0;
    for (int y = 12; y <= 36; ++y) {
      for (int x = x1; x <= x2; ++x, ++all) {
        ink += static_cast<int>((c.words[static_cast<std::size_t>(y * c.words_per_row + x / 32)] >> (x % 32)) & 1U);
      }
    }
    return 100 * ink / all;
  };
  for (const Case& k : cases) {
    select(3, 1, 96, 48);
    opt()[6] = k.change;
    hardcopy::IGrHardcopy((dir_ / (std::string(k.name) + ".png")).string());
    ASSERT_EQ(gs().hardcopyOutput, 1) << k.name;
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrColourNumbering(24);
    graphics::IGrColourN(graphics::RgbValue(k.red, k.green, k.blue));
    graphics::IGrFillStyle(4);
    graphics::IGrRectangle(8.0f / 96, 8.0f / 48, 40.0f / 96, 40.0f / 48);
    const float xs[4] = {56.0f / 96, 88.0f / 96, 88.0f / 96, 56.0f / 96}, ys[4] = {8.0f / 48, 8.0f / 48, 40.0f / 48, 40.0f / 48};
    graphics::IGrPolygonFilled(xs, ys, 4);
    for (const auto& [x1, x2] : {std::pair{12, 36}, std::pair{60, 84}}) {
      const int percent = ink_percent(x1, x2);
      EXPECT_GE(percent, k.least) << k.name << " at " << x1;
      EXPECT_LE(percent, k.most) << k.name << " at " << x1;
    }
    hardcopy::IGrHardcopy("S");
    graphics::IGrFillStyle(0);
  }
}

}  // namespace
