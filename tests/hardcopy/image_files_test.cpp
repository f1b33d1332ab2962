// Image save of the current graphics area (BMP, PCX, PNG, JPEG, the clipboard), checked with
// readers of other makers, and PNG bitmap resources loaded into memory bitmaps.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "graphics_fixture.h"
#include "hardcopy/image_files.h"
#include "hardcopy/install.h"
#include "platform/clipboard.h"
#include "scratch_files.h"
#include "hardcopy/settings.h"

namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<int>;

constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0xFF0000;

// The output of a command, and whether it ended with status 0.
struct CommandRun {
  std::string out;
  bool ok = false;
};
CommandRun run(const std::string& command) {
  CommandRun r;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 4096> chunk{};
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) r.out.append(chunk.data(), n);
  r.ok = ::pclose(pipe) == 0;
  return r;
}

// What the distribution's imaging library reads from a file: width, height and the pixels as
// red + 256 green + 65536 blue, rows from the top.
struct Decoded {
  int width = 0, height = 0;
  Pixels pixels;
};
Decoded pil_decode(const fs::path& file) {
  const CommandRun r = run(std::string(FUNDARA_SYSTEM_PYTHON) +
                    " -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load();"
                    " print(im.format, im.mode, im.size[0], im.size[1]);"
                    " print(' '.join(str(r + 256 * g + 65536 * b) for r, g, b in im.convert('RGB').getdata()))\" '" +
                    file.string() + "' 2>&1");
  EXPECT_TRUE(r.ok) << r.out;
  Decoded d;
  std::istringstream in(r.out);
  std::string format, mode;
  in >> format >> mode >> d.width >> d.height;
  for (int v = 0; in >> v;) d.pixels.push_back(v);
  return d;
}

// djpeg's decoding of a JPEG file as a binary PPM.
Decoded djpeg_decode(const fs::path& file) {
  const CommandRun r = run("djpeg -pnm '" + file.string() + "'");
  EXPECT_TRUE(r.ok);
  Decoded d;
  std::istringstream in(r.out);
  std::string magic;
  int maximum = 0;
  in >> magic >> d.width >> d.height >> maximum;
  in.get();
  EXPECT_EQ(magic, "P6");
  for (int i = 0; i < d.width * d.height; ++i) {
    const int r8 = in.get(), g8 = in.get(), b8 = in.get();
    d.pixels.push_back(r8 + 256 * g8 + 65536 * b8);
  }
  return d;
}

bool near(int a, int b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

class ImageSave : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    hardcopy::HardcopyInstall();
    folder_ = fs::temp_directory_path() / ("image_save_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    hardcopy::image_save_options() = {};
    platform::clipboard_clear();
  }
  void TearDown() override {
    fs::remove_all(folder_);
    platform::clipboard_clear();
    Graphics::TearDown();
  }

  // A memory bitmap of width x height as the target, its whole area the graphics area,
  // painted with pattern(x, y).
  template <class Pattern>
  Pixels paint(int width, int height, Pattern pattern) {
    graphics::WBitmapCreate(bitmap_, width, height, 0xFFFFFF);
    EXPECT_NE(bitmap_, 0);
    Pixels p(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) p[static_cast<std::size_t>(y * width + x)] = pattern(x, y);
    }
    int status = -1;
    graphics::BitmapPutPixels(bitmap_ - 1, p, 0, 0, width - 1, height - 1, status);
    EXPECT_EQ(status, 0);
    graphics::IGrSelect(2, bitmap_);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    return p;
  }
  // 48 x 32: a green block at the top left, red, then blue on the right third; the edges lie
  // on JPEG's 16-pixel blocks, so its colour subsampling blurs none of them.
  Pixels flags() {
    return paint(48, 32, [](int x, int y) { return x < 16 && y < 16 ? kGreen : x < 32 ? kRed : kBlue; });
  }

  // Pixels of flags() more than two pixels from a colour edge: there JPEG's colour subsampling
  // leaves each colour as it was.
  static bool interior(std::size_t i) {
    const int x = static_cast<int>(i % 48);
    const int y = static_cast<int>(i / 48);
    auto far = [](int v, int edge) { return v < edge - 2 || v > edge + 1; };
    return far(x, 16) && far(x, 32) && far(y, 16);
  }

  fs::path folder_;
  int bitmap_ = 0;
};

TEST_F(ImageSave, EachFormatDecodesElsewhereToTheArea) {
  const Pixels want = flags();
  struct Case {
    const char* name;
    const char* format;  // as the other reader names it
    int tolerance;
  };
  for (const Case c : {Case{"area.bmp", "BMP", 0}, Case{"area.PCX", "PCX", 0}, Case{"area.png", "PNG", 0},
                       Case{"area.tif", "PNG", 0}, Case{"area.Jpeg", "JPEG", 40}}) {
    const fs::path file = folder_ / c.name;
    hardcopy::IGrSaveImage(file.string() + "   ");
    ASSERT_TRUE(errors().empty()) << c.name << " " << errors()[0].number;
    const CommandRun format = run(std::string(FUNDARA_SYSTEM_PYTHON) + " -c \"import sys; from PIL import Image; print(Image.open(sys.argv[1]).format)\" '" + file.string() + "'");
    EXPECT_EQ(format.out, std::string(c.format) + "\n") << c.name;
    const Decoded d = pil_decode(file);
    EXPECT_EQ(d.width, 48) << c.name;
    EXPECT_EQ(d.height, 32) << c.name;
    ASSERT_EQ(d.pixels.size(), want.size()) << c.name;
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (c.tolerance > 0 && !interior(i)) continue;
      ASSERT_TRUE(near(d.pixels[i], want[i], c.tolerance)) << c.name << " pixel " << i << ": " << d.pixels[i];
    }
  }
  const Decoded j = djpeg_decode(folder_ / "area.Jpeg");
  ASSERT_EQ(j.pixels.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (interior(i)) {
      EXPECT_TRUE(near(j.pixels[i], want[i], 40)) << i;
    }
  }
  const CommandRun check = run("pngcheck -v '" + (folder_ / "area.png").string() + "'");
  EXPECT_TRUE(check.ok) << check.out;
  EXPECT_NE(check.out.find("No errors detected"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("48 x 32 image, 24-bit RGB, non-interlaced"), std::string::npos) << check.out;
}

TEST_F(ImageSave, OnlyTheGraphicsAreaIsSaved) {
  // The lower right quarter: the area's rows count up from the bottom, the file's from the top.
  const Pixels all = flags();
  graphics::IGrArea(0.5f, 0.0f, 1.0f, 0.5f);
  const fs::path file = folder_ / "part.png";
  hardcopy::IGrSaveImage(file.string());
  const Decoded d = pil_decode(file);
  const graphics::GraphicsState& g = gs();
  const int top = g.targetHeight - 1 - g.pixelViewY2;
  const int left = g.pixelViewX1;
  EXPECT_NEAR(left, 24, 1);
  EXPECT_NEAR(top, 16, 1);
  EXPECT_EQ(d.width, g.pixelViewX2 - g.pixelViewX1 + 1);
  EXPECT_EQ(d.height, g.pixelViewY2 - g.pixelViewY1 + 1);
  EXPECT_EQ(top + d.height, 32);  // down to the bottom row
  Pixels want;
  for (int y = top; y < top + d.height; ++y) {
    for (int x = left; x < left + d.width; ++x) want.push_back(all[static_cast<std::size_t>(y * 48 + x)]);
  }
  EXPECT_EQ(d.pixels, want);
}

TEST_F(ImageSave, HeadersOfTheFileFormats) {
  paint(100, 100, [](int x, int) { return x * 2; });
  hardcopy::IGrSaveImageSet(32, 96);
  hardcopy::IGrSaveImageSet(31, 0);  // out of range: quality stays
  EXPECT_EQ(hardcopy::image_save_options().jpeg_quality, 80);
  EXPECT_EQ(hardcopy::image_save_options().dots_per_inch, 96);
  hardcopy::IGrSaveImage((folder_ / "h.bmp").string());
  hardcopy::IGrSaveImage((folder_ / "h.png").string());
  const std::string bmp = fundara_test::file_contents(folder_ / "h.bmp");
  auto le32 = [](const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
  };
  EXPECT_EQ(bmp.size(), 30054U);
  EXPECT_EQ(le32(bmp, 2), 30054U);
  EXPECT_EQ(le32(bmp, 10), 54U);
  EXPECT_EQ(le32(bmp, 38), 3779U);  // pixels per metre at 96 dots per inch
  const std::string png = fundara_test::file_contents(folder_ / "h.png");
  const std::size_t phys = png.find("pHYs");
  ASSERT_NE(phys, std::string::npos);
  EXPECT_EQ(png.substr(phys + 4, 9), std::string("\0\0\x0e\xc3\0\0\x0e\xc3\x01", 9));

  // PCX of a 301 x 200 area: 302 bytes per line, 300 as the last column.
  graphics::WBitmapDestroy(bitmap_);
  paint(301, 200, [](int x, int y) { return (x / 7 + y) % 3 == 0 ? kRed : 0x404040; });
  hardcopy::IGrSaveImage((folder_ / "wide.pcx").string());
  const std::string pcx = fundara_test::file_contents(folder_ / "wide.pcx");
  ASSERT_GT(pcx.size(), 128U);
  auto le16 = [&pcx](std::size_t at) { return static_cast<unsigned char>(pcx[at]) + 256 * static_cast<unsigned char>(pcx[at + 1]); };
  EXPECT_EQ(le16(8), 300);
  EXPECT_EQ(le16(10), 199);
  EXPECT_EQ(le16(66), 302);
  EXPECT_EQ(static_cast<int>(pcx[65]), 3);
  // Each plane line decodes to 302 bytes.
  std::size_t at = 128;
  for (int line = 0; line < 3 * 200; ++line) {
    int count = 0;
    while (count < 302 && at < pcx.size()) {
      const int b = static_cast<unsigned char>(pcx[at++]);
      if (b >= 192) {
        count += b - 192;
        ++at;
      } else {
        ++count;
      }
    }
    ASSERT_EQ(count, 302) << "line " << line;
  }
  EXPECT_EQ(at, pcx.size());
}

TEST_F(ImageSave, PcxRuns) {
  const fs::path file = folder_ / "runs.bin";
  std::FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  struct Case {
    int value, count;
  };
  for (const Case c : {Case{7, 63}, Case{7, 37}, Case{200, 1}, Case{191, 1}, Case{5, 2}}) {
    EXPECT_EQ(hardcopy::PcxRunWrite(c.value, c.count, f), 0);
  }
  std::fclose(f);
  EXPECT_EQ(fundara_test::file_contents(file), std::string("\xff\x07\xe5\x07\xc1\xc8\xbf\xc2\x05", 9));
}

TEST_F(ImageSave, ClipboardCopyReadsBack) {
  const Pixels want = flags();
  hardcopy::IGrSaveImage();
  EXPECT_TRUE(errors().empty());
  int width = 0, height = 0;
  graphics::ClipboardQuery(3, 2, width);
  graphics::ClipboardQuery(4, 2, height);
  EXPECT_EQ(width, 48);
  EXPECT_EQ(height, 32);
  Pixels back(want.size(), -1);
  int status = -1;
  graphics::ClipboardGetPixels(back, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(back, want);
  hardcopy::IGrSaveImage("    ");  // a blank name is the clipboard too
  EXPECT_TRUE(errors().empty());
}

TEST_F(ImageSave, FailuresAreReportedUnderItsName) {
  flags();
  hardcopy::IGrSaveImage((folder_ / "none" / "x.png").string());
  hardcopy::IGrSaveImage((folder_ / "none" / "x.jpg").string());
  hardcopy::IGrSaveImage(folder_.string() + "/");  // a folder: no extension, PNG, cannot be made
  ASSERT_EQ(errors().size(), 3U);
  for (const auto& e : errors()) {
    EXPECT_EQ(e.number, 1);
    EXPECT_EQ(e.routine, "IGrSaveImage");
  }
  recording_metafile(50, 50);
  graphics::IGrSelect(4, 1);
  hardcopy::IGrSaveImage((folder_ / "m.png").string());
  ASSERT_EQ(errors().size(), 4U);
  EXPECT_EQ(errors()[3].number, 1063);
  EXPECT_FALSE(fs::exists(folder_ / "m.png"));
}

TEST_F(ImageSave, PngResourceDataLoadIntoTheBitmap) {
  // The imaging library's PNG of a 5 x 3 picture, loaded into a bitmap of its size.
  const fs::path images = fs::path(FUNDARA_FIXTURES_DIR) / "images";
  const std::string png = fundara_test::file_contents(images / "rgb_5x3.png");
  std::istringstream listed(fundara_test::file_contents(images / "rgb_5x3.pixels"));
  Pixels want;
  for (int v = 0; listed >> v;) want.push_back(v);
  int n = 0;
  graphics::WBitmapCreate(n, 5, 3, 0);
  const std::vector<std::uint8_t> data(png.begin(), png.end());
  int status = -1;
  graphics::bitmap_seams().PngBitmapLoad(n - 1, static_cast<int>(data.size()), status, data);
  EXPECT_EQ(status, 0);
  Pixels back(15, -1);
  graphics::BitmapGetPixels(n - 1, back, 0, 0, 4, 2, status);
  EXPECT_EQ(back, want);
  // Greyscale data leave the bitmap as it was.
  const std::vector<std::uint8_t> grey = [] {
    const std::string g = fundara_test::file_contents(fs::path(FUNDARA_FIXTURES_DIR) / "images" / "grey_3x3.png");
    return std::vector<std::uint8_t>(g.begin(), g.end());
  }();
  hardcopy::PngBitmapLoad(n, static_cast<int>(grey.size()), status, grey);
  EXPECT_EQ(status, 27);
  graphics::BitmapGetPixels(n - 1, back, 0, 0, 4, 2, status);
  EXPECT_EQ(back, want);
  // Data whose image data do not inflate leave it too, with 1044 as status and last error.
  std::vector<std::uint8_t> spoilt = data;
  for (std::size_t at = 8; at + 8 < spoilt.size();) {
    const std::size_t length = (std::size_t{spoilt[at]} << 24) | (std::size_t{spoilt[at + 1]} << 16) |
                               (std::size_t{spoilt[at + 2]} << 8) | spoilt[at + 3];
    if (std::string(spoilt.begin() + static_cast<std::ptrdiff_t>(at) + 4, spoilt.begin() + static_cast<std::ptrdiff_t>(at) + 8) == "IDAT") {
      spoilt[at + 8] = 0xFF;
      spoilt[at + 9] = 0xFF;
      break;
    }
    at += length + 12;
  }
  services::ErrorNumberSet(0);
  graphics::bitmap_seams().PngBitmapLoad(n - 1, static_cast<int>(spoilt.size()), status, spoilt);
  EXPECT_EQ(status, 1044);
  EXPECT_EQ(services::ErrorQuery(1), 1044);
  graphics::BitmapGetPixels(n - 1, back, 0, 0, 4, 2, status);
  EXPECT_EQ(back, want);
}

}  // namespace

namespace {

// The application's copy: a bitmap of its picture size, drawn, put on the clipboard; handles
// that name no bitmap are refused and leave the clipboard alone.
TEST_F(ImageSave, ClipboardPutBitmapCases) {
  int n = 0;
  graphics::WBitmapCreate(n, 1800, 1250);
  ASSERT_NE(n, 0);
  int status = -1;
  graphics::BitmapFillRect(n - 1, 0, 0, 99, 49, kRed);
  graphics::WClipboardPutBitmap(n);
  EXPECT_TRUE(errors().empty());
  int width = 0, height = 0;
  graphics::ClipboardQuery(3, 2, width);
  graphics::ClipboardQuery(4, 2, height);
  EXPECT_EQ(width, 1800);
  EXPECT_EQ(height, 1250);
  Pixels back(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
  graphics::ClipboardGetPixels(back, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(back[0], kRed);
  EXPECT_EQ(back[99 + 49 * 1800], kRed);
  EXPECT_NE(back[100], kRed);

  int gone = 0;
  graphics::WBitmapCreate(gone, 10, 10);
  graphics::WBitmapDestroy(gone);
  for (const int handle : {0, 51, -3, gone}) graphics::WClipboardPutBitmap(handle);
  ASSERT_EQ(errors().size(), 4U);
  for (const auto& e : errors()) {
    EXPECT_EQ(e.number, 1021);
    EXPECT_EQ(e.routine, "WClipboardPutBitmap");
  }
  graphics::ClipboardQuery(3, 2, width);
  EXPECT_EQ(width, 1800);
}

}  // namespace
