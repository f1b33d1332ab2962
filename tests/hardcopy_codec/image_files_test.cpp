// File type detection, the CGM header scan and image files loaded into pixel arrays, against
// the fixtures of tests/fixtures/images/files (made once by make_image_files.py; the .pixels
// files hold what an independent reader decodes from each).

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hardcopy/file_info.h"
#include "hardcopy/image_decode.h"
#include "jpeg_test_image.h"
#include "png_test_image.h"
#include "scratch_files.h"
#include "services/errors.h"
#include "services/file_io.h"
#include "services/hooks.h"

namespace image_files_test {

namespace fs = std::filesystem;
using Pixels = std::vector<std::int32_t>;
using Bytes = std::vector<std::uint8_t>;

const fs::path kFiles = fs::path(FUNDARA_FIXTURES_DIR) / "images" / "files";
constexpr std::int32_t kUnset = 0x11223344;

std::string fixture(const std::string& name) { return (kFiles / name).string(); }

Pixels expected_pixels(const std::string& name) {
  std::istringstream in(fundara_test::file_contents(kFiles / (name + ".pixels")));
  Pixels p;
  for (std::int64_t v = 0; in >> v;) p.push_back(static_cast<std::int32_t>(v));
  return p;
}

bool near(std::int32_t a, std::int32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    services::ErrorModeSet(services::kErrorSilent);
    services::ErrorNumberSet(0);
    folder_ = fs::temp_directory_path() / ("image_files_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    hardcopy::codec_reset();
  }
  std::string scratch(const std::string& name, const std::string& bytes) {
    const fs::path p = folder_ / name;
    fundara_test::put_file(p, bytes);
    return p.string();
  }
  std::string scratch(const std::string& name, const Bytes& bytes) {
    return scratch(name, std::string(bytes.begin(), bytes.end()));
  }
  static hardcopy::ImageInfo info_of(const std::string& path, int count = 15, std::vector<int> selection = {}) {
    hardcopy::ImageInfo info = hardcopy::image_info_blank();
    hardcopy::IGrFileInfo(path, info, count, selection);
    return info;
  }
  // Loads into an array of the reported size; the last error number in error.
  static Pixels load(const std::string& path, int& error, int flag = 0, std::vector<int> selection = {}) {
    const hardcopy::ImageInfo info = info_of(path, 15, selection);
    const std::int64_t n = std::max(info[2], 1) * static_cast<std::int64_t>(std::max(info[3], 1));
    Pixels pixels(static_cast<std::size_t>(std::min<std::int64_t>(n, 1 << 20)), kUnset);
    services::ErrorNumberSet(0);
    hardcopy::IGrLoadImageData(path, pixels, {}, flag, selection);
    error = services::ErrorQuery(1);
    return pixels;
  }
  fs::path folder_;
};

Bytes fixture_bytes(const std::string& name) {
  const std::string s = fundara_test::file_contents(kFiles / name);
  return Bytes(s.begin(), s.end());
}

void put16(Bytes& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void put32(Bytes& b, std::size_t at, std::int64_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF);
}

TEST_F(ImageFiles, FileInfoOfTheFixturesAgreesWithTheirHeaders) {
  struct Case {
    std::string file;
    std::vector<int> selection;
    std::map<int, int> entries;
  };
  const std::vector<Case> cases = {
      {"bmp24_5x3.bmp", {}, {{1, 1}, {2, 5}, {3, 3}, {4, 16777216}, {5, 0}, {6, 24}, {7, 0}, {13, 40}, {14, 54}, {15, 1}}},
      {"bmp_topdown_3x2.bmp", {}, {{1, 1}, {2, 3}, {3, 2}, {15, -1}, {10, 72}}},
      {"bmp32_4x3.bmp", {}, {{6, 32}, {4, 16777216}}},
      {"bmp_os2_3x2.bmp", {}, {{1, 1}, {2, 3}, {3, 2}, {6, 24}, {13, 12}, {5, 0}, {7, 0}, {10, -1}}},
      {"bmp_rle8_9x5.bmp", {}, {{2, 9}, {3, 5}, {4, 256}, {5, 1}, {6, 8}, {7, 1}, {15, 1}}},
      {"pcx8_7x4.pcx", {}, {{1, 2}, {2, 7}, {3, 4}, {4, 256}, {5, 5}, {6, 8}, {15, -1}}},
      {"pcx24_5x3.pcx", {}, {{1, 2}, {4, 16777216}, {6, 24}}},
      {"pcx4_10x2.pcx", {}, {{2, 10}, {3, 2}, {4, 16}, {6, 4}, {10, 72}}},
      {"png_rgb_5x3.png", {}, {{1, 15}, {2, 5}, {3, 3}, {4, 16777216}, {5, 0}, {6, 24}, {7, 0}, {8, 2}}},
      {"png_rgba_4x4.png", {}, {{7, 1}, {8, 6}}},
      {"png_trns_5x3.png", {}, {{4, 256}, {6, 8}, {7, 1}, {8, 3}}},
      {"png_interlaced_5x3.png", {}, {{5, 1}}},
      {"jpeg_jfif_8x6.jpg", {}, {{1, 19}, {2, 8}, {3, 6}, {4, 16777216}, {5, 1}, {6, 24}, {10, 150}, {11, 150}}},
      {"jpeg_exif_8x6.jpg", {}, {{1, 19}, {5, 2}}},
      {"jpeg_grey_8x6.jpg", {}, {{4, 256}, {6, 8}, {5, 1}}},
      {"jpeg_cmyk_4x4.jpg", {}, {{4, 0}, {6, 32}}},
      {"icon_bmp.ico", {}, {{1, 17}, {2, 48}, {3, 48}, {4, 16777216}, {5, 0}, {6, 32}, {7, 3}, {12, 0}, {13, 40}, {14, 54}}},
      {"icon_bmp.ico", {32, 32}, {{2, 32}, {14, 9694}}},
      {"icon_bmp.ico", {3, 0}, {{2, 16}}},
      {"icon_bmp.ico", {5, 0}, {{2, 48}}},
      {"icon_png.ico", {}, {{1, 17}, {2, 16}, {5, 1}, {6, 32}, {12, 5}, {13, 0}, {8, -1}}},
      {"cursor.cur", {}, {{1, 18}, {8, 4}, {9, 8}}},
      {"cursor.cur", {2}, {{2, 32}, {8, 5}, {9, 9}}},
  };
  for (const Case& c : cases) {
    const hardcopy::ImageInfo info = info_of(fixture(c.file), 15, c.selection);
    for (const auto& [entry, value] : c.entries) {
      EXPECT_EQ(info[static_cast<std::size_t>(entry)], value) << c.file << " entry " << entry;
    }
  }
  // Entries past count stay as they were.
  hardcopy::ImageInfo info;
  info.fill(77);
  hardcopy::IGrFileInfo(fixture("bmp24_5x3.bmp"), info, 3);
  EXPECT_EQ(info[3], 3);
  EXPECT_EQ(info[4], 77);
}

TEST_F(ImageFiles, FileInfoRecognisesTextAndPrinterFiles) {
  const std::string dxfDriver =
      "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$MEASUREMENT\r\n70\r\n0\r\n9\r\n$EXTMIN\r\n10\r\n0.0\r\n20\r\n0.0\r\n"
      "9\r\n$EXTMAX\r\n10\r\n11.\r\n20\r\n8.5\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
  const std::string dxfPlain =
      "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$EXTMIN\r\n10\r\n0.0\r\n20\r\n0.0\r\n9\r\n$EXTMAX\r\n10\r\n11.\r\n20\r\n8.5\r\n"
      "0\r\nENDSEC\r\n";
  struct Case {
    std::string name;
    std::string bytes;
    std::map<int, int> entries;
  };
  const std::vector<Case> cases = {
      {"short", "W3D", {{1, -1}}},
      {"w3d", std::string("W3D\x07", 4), {{1, 20}, {4, 7}}},
      {"hpgl", std::string("  \0IN;\nSC -13 6\nIP 0 0 10159 7619\nSC -3;\n", 40), {{1, 4}, {2, 720}, {3, 540}, {4, 8}, {5, 6}, {6, 1}}},
      {"hpgl_no_marker", "IN;\nIP 0 0 10159 7619\n", {{1, 4}, {2, -1}, {3, -1}, {4, -1}}},
      {"lower", "in;\nIP 0 0 1 1\n", {{1, 0}}},
      {"hpgl2", "\x1b%0BIN;\nCO \"13 4\"\nIP 0 0 10159 7619\nCO \"3\"\nCO \"3\"\n", {{1, 5}, {2, 720}, {3, 540}, {4, 256}, {5, 4}, {6, 2}}},
      {"eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 595 842\n", {{1, 10}, {2, 595}, {3, 842}, {4, 1}}},
      {"eps_late_box", "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: x\n%%BoundingBox: 0 0 595 842\n", {{1, 10}, {2, -1}, {4, 0}}},
      {"dxf_driver", dxfDriver, {{1, 14}, {2, 792}, {3, 612}}},
      {"dxf_plain", dxfPlain, {{1, 14}, {2, 792}, {3, 612}}},
      {"dxf_comment", "999\nmade by hand\n0\nSECTION\n2\nHEADER\n", {{1, 14}}},
      {"dxf_comment_other", "999\nmade by hand\n9\nSECTION\n", {{1, 0}}},
      {"svg", "<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\">\n<svg width=\"300\" height=\"200.7\">\n",
       {{1, 16}, {2, 300}, {3, 200}}},
      {"svg_no_doctype", "<?xml version=\"1.0\"?>\n<svg width=\"300\">\n", {{1, 0}}},
      {"pcl", "\x1b" "E\x1b*t300R\x1b*r1A", {{1, 11}, {4, 2}, {5, 300}}},
      {"escp", std::string("\x1b@\x1b(U\x01\x00\x0a\x1br\x04", 11), {{1, 12}, {4, 8}, {5, 360}}},
      {"escp_unit_0", std::string("\x1b@\x1b(U\x01\x00\x00", 8), {{1, 12}, {5, -1}}},
      {"placeable", std::string("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\xa0\x05\xa0\x05\xa0\x05\0\0", 18), {{1, 3}, {2, 72}, {3, 72}, {4, 1}}},
      {"placeable_0", std::string("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\xa0\x05\xa0\x05\0\0\0\0", 18), {{1, 3}, {2, -1}, {3, -1}}},
      {"bmp_108", std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x6c\0\0\0", 18), {{1, 1}}},
      {"bmp_16", std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x10\0\0\0", 18), {{1, 0}}},
      {"empty_icon", std::string("\0\0\1\0\0\0", 6), {{1, 17}, {7, 0}, {2, -1}}},
  };
  for (const Case& c : cases) {
    const hardcopy::ImageInfo info = info_of(scratch(c.name, c.bytes));
    for (const auto& [entry, value] : c.entries) {
      EXPECT_EQ(info[static_cast<std::size_t>(entry)], value) << c.name << " entry " << entry;
    }
  }
  EXPECT_EQ(info_of((folder_ / "missing").string())[1], -1);
  EXPECT_EQ(info_of(folder_.string())[1], -1);
  // An endless line without line ends: the scan reads it to its end and stops.
  const hardcopy::ImageInfo endless = info_of(scratch("endless", "%!PS" + std::string(200000, 'x')));
  EXPECT_EQ(endless[1], 10);
  EXPECT_EQ(endless[4], -1);
}

// A plot file whose page scan cannot read: error 2 under the file information's name, in the
// caller's error mode, with the system's code; the pages counted so far (none: 1).
std::string g_status_text;
TEST_F(ImageFiles, PlotPageCountReportsAReadError) {
  services::service_hooks().status_bar_text = [](std::string_view text) { g_status_text = text; };
  services::ErrorModeSet(services::kErrorStatusBar);
  int unit = -1;
  services::IFileOpen(folder_.string(), services::kFileRead, unit);  // a folder opens, and fails to read
  ASSERT_GE(unit, 0);
  g_status_text.clear();
  EXPECT_EQ(hardcopy::PlotFilePageCount(unit), 1);
  services::IFileCloseHandle(unit);
  const int error = services::ErrorQuery(1);
  const int code = services::ErrorQuery(2);
  const int mode = services::ErrorQuery(4);
  services::ErrorModeSet(services::kErrorSilent);
  services::reset_service_hooks();
  EXPECT_EQ(error, 2);
  EXPECT_EQ(code, EISDIR);
  EXPECT_EQ(mode, services::kErrorStatusBar);
  EXPECT_NE(g_status_text.find("IGrFileInfo"), std::string::npos) << g_status_text;
}

TEST_F(ImageFiles, LoadedPixelsEqualAnIndependentDecode) {
  struct Case {
    std::string file;
    std::string pixels;  // the .pixels file
    int flag;
    std::vector<int> selection;
    int tolerance;
  };
  const std::vector<Case> cases = {
      {"bmp24_5x3.bmp", "bmp24_5x3.bmp", 0, {}, 0},
      {"bmp8_7x4.bmp", "bmp8_7x4.bmp", 0, {}, 0},
      {"bmp1_10x3.bmp", "bmp1_10x3.bmp", 0, {}, 0},
      {"bmp4_5x3.bmp", "bmp4_5x3.bmp", 0, {}, 0},
      // A BMP file keeps a top byte of 0 even with transparency asked for.
      {"bmp32_4x3.bmp", "bmp32_4x3.bmp", 1, {}, 0},
      {"bmp_os2_3x2.bmp", "bmp_os2_3x2.bmp", 0, {}, 0},
      {"bmp_topdown_3x2.bmp", "bmp_topdown_3x2.bmp", 0, {}, 0},
      {"bmp_rle8_9x5.bmp", "bmp_rle8_9x5.bmp", 0, {}, 0},
      {"pcx1_10x3.pcx", "pcx1_10x3.pcx", 0, {}, 0},
      {"pcx8_7x4.pcx", "pcx8_7x4.pcx", 0, {}, 0},
      {"pcx24_5x3.pcx", "pcx24_5x3.pcx", 0, {}, 0},
      {"pcx4_10x2.pcx", "pcx4_10x2.pcx", 0, {}, 0},
      {"png_rgb_5x3.png", "png_rgb_5x3.png", 0, {}, 0},
      // Samples of 16 bits keep their high bytes: the picture of the 8-bit source.
      {"png_rgb16_5x3.png", "png_rgb_5x3.png", 0, {}, 0},
      {"png_rgba_4x4.png", "png_rgba_4x4.png", 1, {}, 0},
      {"png_trns_5x3.png", "png_trns_5x3.png", 1, {}, 0},
      {"icon_bmp.ico", "icon_bmp.ico.48", 1, {}, 0},
      {"icon_bmp.ico", "icon_bmp.ico.32", 1, {2}, 0},
      {"icon_bmp.ico", "icon_bmp.ico.16", 1, {16, 16}, 0},
      {"cursor.cur", "icon_bmp.ico.32", 1, {2, 0}, 0},
      {"icon_png.ico", "icon_png.ico", 1, {}, 0},
      {"jpeg_jfif_8x6.jpg", "jpeg_jfif_8x6.jpg", 0, {}, 3},
      {"jpeg_exif_8x6.jpg", "jpeg_exif_8x6.jpg", 0, {}, 3},
      {"jpeg_grey_8x6.jpg", "jpeg_grey_8x6.jpg", 0, {}, 2},
  };
  for (const Case& c : cases) {
    int error = -1;
    const Pixels got = load(fixture(c.file), error, c.flag, c.selection);
    const Pixels want = expected_pixels(c.pixels);
    EXPECT_EQ(error, 0) << c.file;
    ASSERT_EQ(got.size(), want.size()) << c.file;
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_TRUE(near(got[i], want[i], c.tolerance)) << c.file << " pixel " << i << ": " << std::hex << got[i] << " want " << want[i];
    }
  }
  // Without transparency asked for, an icon's alpha leaves no top byte.
  int error = -1;
  for (const std::int32_t p : load(fixture("icon_bmp.ico"), error, 0)) ASSERT_EQ(static_cast<std::uint32_t>(p) >> 24, 0U);
}

TEST_F(ImageFiles, HandMadeBitmapsDecodeAsStored) {
  auto entry = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
  const std::int32_t u = kUnset;
  struct Case {
    std::string file;
    Pixels want;
  };
  const std::vector<Case> cases = {
      {"bmp16_2x1.bmp", {entry(248, 248, 248), entry(0, 0, 248)}},
      {"bmp565_2x1.bmp", {entry(248, 252, 248), entry(248, 0, 0)}},
      // Run of 5 from column 2 keeps two pixels; a delta to column 9 stores nothing; the top row
      // gets an absolute run of three.
      {"bmp_rle8_4x3.bmp",
       {entry(30, 20, 10), entry(60, 40, 20), entry(90, 60, 30), u, u, u, u, u, entry(30, 20, 10),
        entry(30, 20, 10), entry(60, 40, 20), entry(60, 40, 20)}},
      {"bmp_rle4_5x2.bmp",
       {entry(9, 6, 3), entry(12, 8, 4), entry(15, 10, 5), u, u, entry(3, 2, 1), entry(6, 4, 2), entry(3, 2, 1),
        entry(6, 4, 2), entry(3, 2, 1)}},
  };
  for (const Case& c : cases) {
    int error = -1;
    EXPECT_EQ(load(fixture(c.file), error), c.want) << c.file;
    EXPECT_EQ(error, 0) << c.file;
  }
}

TEST_F(ImageFiles, PaletteOnlyLoadsAndIconMasks) {
  // A greyscale JPEG hands 256 palette entries of 0; a PCX of 8 bits its own.
  std::vector<std::int32_t> palette(256, 5);
  hardcopy::IGrLoadImageData(fixture("jpeg_grey_8x6.jpg"), {}, palette);
  EXPECT_EQ(palette, std::vector<std::int32_t>(256, 0));
  hardcopy::IGrLoadImageData(fixture("pcx1_10x3.pcx"), {}, palette);
  EXPECT_EQ(palette[0], 0);
  EXPECT_EQ(palette[1], 0xFFFFFF);
  EXPECT_EQ(services::ErrorQuery(1), 0);

  // A 24-bit icon image of 2 x 2 with its mask: set bits make pixels transparent.
  Bytes ico = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 22, 0, 0, 0};
  Bytes head(40, 0);
  put32(head, 0, 40);
  put32(head, 4, 2);
  put32(head, 8, 4);
  put16(head, 12, 1);
  put16(head, 14, 24);
  ico.insert(ico.end(), head.begin(), head.end());
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};  // bottom row first
  ico.insert(ico.end(), rows.begin(), rows.end());
  const Bytes mask = {0x40, 0, 0, 0, 0x80, 0, 0, 0};  // bottom: right pixel; top: left pixel
  ico.insert(ico.end(), mask.begin(), mask.end());
  put32(ico, 14, static_cast<std::int64_t>(ico.size() - 22));
  const std::string path = scratch("masked.ico", ico);
  int error = -1;
  const Pixels masked = load(path, error, 1);
  EXPECT_EQ(error, 0);
  const auto t = static_cast<std::int32_t>(0xFF000000U);
  EXPECT_EQ(masked, (Pixels{(9 + 256 * 8 + 65536 * 7) | t, 12 + 256 * 11 + 65536 * 10, 3 + 256 * 2 + 65536 * 1,
                            (6 + 256 * 5 + 65536 * 4) | t}));
  const Pixels plain = load(path, error, 0);
  EXPECT_EQ(plain[0], 9 + 256 * 8 + 65536 * 7);
}

TEST_F(ImageFiles, BadFilesGiveTheirStatusWithoutReadingOutside) {
  const Bytes bmp24 = fixture_bytes("bmp24_5x3.bmp");
  Bytes huge = bmp24;
  put32(huge, 18, 100000);
  put32(huge, 22, 100000);
  Bytes zeroWidth = bmp24;
  put32(zeroWidth, 18, 0);
  Bytes negativeOffset = bmp24;
  put32(negativeOffset, 10, -5000);
  Bytes pcxNoMarker = fixture_bytes("pcx8_7x4.pcx");
  pcxNoMarker[pcxNoMarker.size() - 769] = 11;
  Bytes pcxShortLines = fixture_bytes("pcx8_7x4.pcx");
  put16(pcxShortLines, 66, 0);
  // Bit counts no rows are laid out for: refused, not a blank picture of the header's size.
  Bytes bmpOddBits = bmp24;
  put16(bmpOddBits, 28, 7);
  Bytes pcxOddBits = fixture_bytes("pcx1_10x3.pcx");
  pcxOddBits[3] = 2;
  Bytes iconMany = {0, 0, 1, 0, 0x88, 0x13};  // 5000 entries, none there
  iconMany.resize(200, 0xFF);
  // Compressions no reader exists for: refused, not read as run-length codes or rows.
  const auto compressed = [](const char* file, std::int64_t compression) {
    Bytes b = fixture_bytes(file);
    put32(b, 30, compression);
    return b;
  };
  struct Case {
    std::string name;
    Bytes bytes;
    int error;
  };
  const std::vector<Case> cases = {
      {"fields8.bmp", compressed("bmp8_7x4.bmp", 3), 27},
      {"fields4.bmp", compressed("bmp4_5x3.bmp", 3), 27},
      {"jpeg8.bmp", compressed("bmp8_7x4.bmp", 4), 27},
      {"jpeg24.bmp", compressed("bmp24_5x3.bmp", 4), 27},
      {"alpha_fields4.bmp", compressed("bmp4_5x3.bmp", 6), 27},
      {"cmyk8.bmp", compressed("bmp8_7x4.bmp", 11), 27},
      {"negative8.bmp", compressed("bmp8_7x4.bmp", -1), 27},
      {"three", {1, 2, 3}, 1},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, 27},
      {"truncated.bmp", Bytes(bmp24.begin(), bmp24.begin() + 70), 2},
      {"huge.bmp", huge, 27},
      {"zero_width.bmp", zeroWidth, 27},
      {"odd_bits.bmp", bmpOddBits, 27},
      {"odd_bits.pcx", pcxOddBits, 27},
      {"negative_offset.bmp", negativeOffset, 2},
      {"no_marker.pcx", pcxNoMarker, 2},
      {"short_lines.pcx", pcxShortLines, 0},
      {"truncated.pcx", Bytes(pcxNoMarker.begin(), pcxNoMarker.begin() + 100), 2},
      {"interlaced.png", fixture_bytes("png_interlaced_5x3.png"), 27},
      {"many.ico", iconMany, 2},  // the chosen image lies past the end
  };
  for (const Case& c : cases) {
    int error = -1;
    load(scratch(c.name, c.bytes), error);
    EXPECT_EQ(error, c.error) << c.name;
  }
  int error = -1;
  // A CMYK JPEG: 1120, and the array as it was.
  EXPECT_EQ(load(fixture("jpeg_cmyk_4x4.jpg"), error), Pixels(16, kUnset));
  EXPECT_EQ(error, 1120);
  load((folder_ / "missing.bmp").string(), error);
  EXPECT_EQ(error, 1);
  load(folder_.string(), error);
  EXPECT_EQ(error, 1);

  // A palette of 300 entries keeps the first 256 and still finds the pixels.
  Bytes big(14 + 40 + 300 * 4 + 4, 0);
  big[0] = 'B';
  big[1] = 'M';
  put32(big, 10, 14 + 40 + 300 * 4);
  put32(big, 14, 40);
  put32(big, 18, 2);
  put32(big, 22, 1);
  put16(big, 26, 1);
  put16(big, 28, 8);
  for (int i = 0; i < 300; ++i) big[54 + static_cast<std::size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(i);
  big[big.size() - 4] = 255;
  big[big.size() - 3] = 7;
  const Pixels got = load(scratch("palette300.bmp", big), error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(got, (Pixels{255, 7}));

  // A PCX line run longer than the line stops at the line's end.
  Bytes runs = fixture_bytes("pcx1_10x3.pcx");
  runs.resize(128);
  for (const std::uint8_t b : {0xC5, 0xFF, 0xC2, 0x00, 0xC2, 0x00}) runs.push_back(b);  // a run of 5 over a line of 2
  const Pixels lines = load(scratch("runs.pcx", runs), error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(lines[0], 0xFFFFFF);
  EXPECT_EQ(lines[9], 0xFFFFFF);
  EXPECT_EQ(lines[10], 0);
  EXPECT_EQ(lines[29], 0);
}

// A PCX file of width x 2 pixels whose plane lines are lineBytes long (zero padding after the
// data), bytes under 192 stored as themselves and the others as runs of one.
Bytes pcx_file(int width, int bitsPerPlane, int planes, int lineBytes) {
  Bytes out(128, 0);
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = static_cast<std::uint8_t>(bitsPerPlane);
  put16(out, 8, width - 1);
  put16(out, 10, 1);
  for (int i = 0; i < 48; ++i) out[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 5);
  out[65] = static_cast<std::uint8_t>(planes);
  put16(out, 66, lineBytes);
  const int dataBytes = bitsPerPlane == 8 ? width : (width + 7) / 8;
  for (int y = 0; y < 2; ++y) {
    for (int p = 0; p < planes; ++p) {
      for (int i = 0; i < lineBytes; ++i) {
        const auto b = static_cast<std::uint8_t>(i < dataBytes ? (i * 37 + y * 11 + p * 5 + 1) % 256 : 0);
        if (b >= 192) out.push_back(0xC1);
        out.push_back(b);
      }
    }
  }
  if (bitsPerPlane == 8 && planes == 1) {
    out.push_back(12);
    for (int i = 0; i < 768; ++i) out.push_back(static_cast<std::uint8_t>(i % 253));
  }
  return out;
}

// Lines padded beyond the minimum decode as the same picture as lines without padding; an odd
// minimum (a width that fills whole bytes) is read as stated, not rounded up to even.
TEST_F(ImageFiles, PcxLinesFollowTheHeadersLineLength) {
  struct Case {
    const char* name;
    int width, bits, planes, minimum;
  };
  const std::vector<Case> cases = {
      {"1", 13, 1, 1, 2},    {"4", 13, 1, 4, 2},          {"8", 13, 8, 1, 14},   {"24", 13, 8, 3, 14},
      {"4_odd", 8, 1, 4, 1}, {"4_odd_spare", 8, 1, 4, 1}, {"24_odd", 1, 8, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = pcx_file(c.width, c.bits, c.planes, c.minimum);
    // Bytes after the data, which a line read too long would take for pixels.
    if (std::string_view(c.name).ends_with("spare")) file.insert(file.end(), 16, 0x55);
    int error = -1;
    const Pixels plain = load(scratch(std::string(c.name) + ".pcx", file), error);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(plain.size(), 2U * c.width);
    EXPECT_NE(std::adjacent_find(plain.begin(), plain.end(), std::not_equal_to<>()), plain.end());
    const Pixels padded = load(
        scratch(std::string(c.name) + "_padded.pcx", pcx_file(c.width, c.bits, c.planes, c.minimum + 6)), error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(padded, plain);
  }
}

// Headers that declare a picture over data of a few bytes, with the statuses they are refused
// with when drawn (the reader makes the picture itself) and when loaded into the caller's array.
struct LyingFile {
  std::string name;
  Bytes bytes;
  int type;
  int drawn;
  int loaded;
};

// An 8-bit PCX of 16384 x 16384 whose lines claim the given length, with no data between its
// header and its palette.
Bytes pcx_without_data(int lineLength) {
  Bytes pcx(128, 0);
  pcx[0] = 10;
  pcx[1] = 5;
  pcx[2] = 1;
  pcx[3] = 8;
  put16(pcx, 8, 16383);
  put16(pcx, 10, 16383);
  pcx[65] = 1;
  put16(pcx, 66, lineLength);
  pcx.push_back(12);
  for (int i = 0; i < 768; ++i) pcx.push_back(static_cast<std::uint8_t>(i));
  return pcx;
}

// At 16384 x 16384: a PNG of RGBA at 16 bits whose image data claim 2^31 - 1 bytes (49 bytes),
// the same with a real empty deflate stream and its end (65 bytes), one with no image data at
// all (45 bytes), a 24-bit BMP header with no rows (54 bytes), 8-bit PCX files whose lines
// claim 0 and 1 bytes (897 bytes); and a progressive JPEG of 9000 x 9000 that ends after its
// first scan's header.
std::vector<LyingFile> lying_headers() {
  constexpr int kShort = services::status::kReadWriteFailed;
  png_test::Image im;
  im.width = 16384;
  im.height = 16384;
  im.depth = 16;
  im.colourType = 6;
  Bytes claim{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png_test::chunk(claim, "IHDR", png_test::header(im));
  png_test::put32(claim, 0x7FFFFFFF);
  for (const char c : std::string("IDAT")) claim.push_back(static_cast<std::uint8_t>(c));
  claim.resize(49, 0x78);
  Bytes empty{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png_test::chunk(empty, "IHDR", png_test::header(im));
  Bytes none = empty;
  png_test::chunk(empty, "IDAT", png_test::deflate({}));
  png_test::chunk(empty, "IEND", {});
  png_test::chunk(none, "IEND", {});
  Bytes bmp(54, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(bmp, 2, 54);
  put32(bmp, 10, 54);
  put32(bmp, 14, 40);
  put32(bmp, 18, 16384);
  put32(bmp, 22, 16384);
  put16(bmp, 26, 1);
  put16(bmp, 28, 24);
  return {{"claim.png", claim, hardcopy::kImagePng, kShort, kShort},
          {"empty.png", empty, hardcopy::kImagePng, kShort, kShort},
          {"no_idat.png", none, hardcopy::kImagePng, services::status::kZlibError, services::status::kZlibError},
          {"rows.bmp", bmp, hardcopy::kImageBmp, kShort, kShort},
          {"line0.pcx", pcx_without_data(0), hardcopy::kImagePcx, kShort, kShort},
          {"line1.pcx", pcx_without_data(1), hardcopy::kImagePcx, kShort, kShort},
          {"header.jpg", jpeg_test::progressive_header_only(9000, 9000), hardcopy::kImageJpeg, services::status::kJpegError,
           services::status::kJpegError}};
}

// A status line of /proc/self/status in kB.
long proc_status_kb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  }
  return -1;
}

// Runs the load in a child process of its own, from a peak reset to the memory in use: the
// peak's growth in MB, -1 when the peak could not be reset, -2 when the load's answer was not
// the status wanted.
long child_peak_growth_mb(const std::function<int()>& load, int wantedStatus) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return -3;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    long answer = -1;
    std::FILE* reset = std::fopen("/proc/self/clear_refs", "w");
    if (reset != nullptr && std::fputs("5", reset) >= 0 && std::fclose(reset) == 0) {
      const long before = proc_status_kb("VmRSS");
      const int status = load();
      answer = status != wantedStatus ? -2 : (proc_status_kb("VmHWM") - before) / 1024;
    }
    (void)!::write(pipe_ends[1], &answer, sizeof answer);
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  long answer = -3;
  if (::read(pipe_ends[0], &answer, sizeof answer) != sizeof answer) answer = -3;
  ::close(pipe_ends[0]);
  int ignored = 0;
  ::waitpid(child, &ignored, 0);
  return answer;
}

TEST_F(ImageFiles, LyingHeadersAreRefusedWithinTheMemoryOfTheirData) {
  constexpr long kLimitMb = 16;
  for (const LyingFile& f : lying_headers()) {
    const std::string path = scratch(f.name, f.bytes);
    // The image drawing's reader, which makes the picture itself.
    const long drawn = child_peak_growth_mb([&] {
      int width = 0;
      int height = 0;
      int status = -1;
      int detail = 0;
      Pixels pixels;
      hardcopy::ImageFileLoad(f.type, path, width, height, pixels, status, detail, "ImageFileDraw");
      return status;
    }, f.drawn);
    // The loader into the caller's array of 2^28 pixels, mapped and never touched by these
    // files' refusal, so that all the growth is the loader's own.
    const auto untouched = [](const std::function<int(std::span<std::int32_t>)>& load) {
      const std::size_t bytes = sizeof(std::int32_t) << 28;
      void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (mapped == MAP_FAILED) return -1;
      return load(std::span<std::int32_t>(static_cast<std::int32_t*>(mapped), std::size_t{1} << 28));
    };
    const long loaded = child_peak_growth_mb([&] {
      return untouched([&](std::span<std::int32_t> array) {
        services::ErrorNumberSet(0);
        hardcopy::IGrLoadImageData(path, array);
        return services::ErrorQuery(1);
      });
    }, f.loaded);
    // A PNG also reaches the decoder as a resource's data, into the bitmap's pixels (a failed
    // inflate is known by the last error it leaves).
    const long resource = f.type != hardcopy::kImagePng ? 0 : child_peak_growth_mb([&] {
      return untouched([&](std::span<std::int32_t> array) {
        int status = -1;
        services::ErrorNumberSet(0);
        hardcopy::png_bitmap_pixels(16384, 16384, static_cast<int>(f.bytes.size()), status, f.bytes, array, "PngBitmapLoad");
        return status != 0 ? status : services::ErrorQuery(1);
      });
    }, f.loaded);
    if (drawn == -1 || loaded == -1 || resource == -1) GTEST_SKIP() << "the peak memory cannot be reset here";
    std::printf("%s (%zu bytes): peak growth %ld MB drawn, %ld MB loaded, %ld MB as a resource\n", f.name.c_str(),
                f.bytes.size(), drawn, loaded, resource);
    for (const long growth : {drawn, loaded, resource}) {
      EXPECT_GE(growth, 0) << f.name;
      EXPECT_LT(growth, kLimitMb) << f.name;
    }
  }
}

// A lowered ceiling refuses, with the status of a picture over the production limit, what
// each decoder's data would make larger than it, and takes a picture of exactly its size.
TEST_F(ImageFiles, LoadRefusesPicturesOverItsCeilingAndTypesItCannotRead) {
  struct Case {
    const char* file;
    int type;
  };
  for (const Case c : {Case{"bmp_rle8_9x5.bmp", hardcopy::kImageBmp}, Case{"bmp24_5x3.bmp", hardcopy::kImageBmp},
                       Case{"pcx24_5x3.pcx", hardcopy::kImagePcx}, Case{"png_rgb_5x3.png", hardcopy::kImagePng},
                       Case{"jpeg_jfif_8x6.jpg", hardcopy::kImageJpeg}}) {
    SCOPED_TRACE(c.file);
    const std::string path = (kFiles / c.file).string();
    int width = 0;
    int height = 0;
    int status = -1;
    int detail = 0;
    Pixels pixels;
    hardcopy::ImageFileLoad(c.type, path, width, height, pixels, status, detail, "ImageFileDraw");
    ASSERT_EQ(status, 0);
    const std::int64_t size = std::int64_t{width} * height;
    const Pixels whole = pixels;
    hardcopy::ImageFileLoad(c.type, path, width, height, pixels, status, detail, "ImageFileDraw", size);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pixels, whole);
    hardcopy::ImageFileLoad(c.type, path, width, height, pixels, status, detail, "ImageFileDraw", size - 1);
    EXPECT_EQ(status, services::status::kImageFormatUnsupported);
    EXPECT_TRUE(pixels.empty());
  }
  // A type of its own, but none the drawing reads: refused, not a picture of its size.
  int width = 0;
  int height = 0;
  int status = -1;
  int detail = 0;
  Pixels pixels;
  hardcopy::ImageFileLoad(hardcopy::kImageIcon, (kFiles / "icon_bmp.ico").string(), width, height, pixels, status, detail,
                          "ImageFileDraw");
  EXPECT_EQ(status, services::status::kImageFormatUnsupported);
  EXPECT_TRUE(pixels.empty());
}

// CGM elements: class, id and parameters, short or long form.
Bytes cgm(int cls, int id, const Bytes& params, bool longForm = false) {
  Bytes out;
  const int n = static_cast<int>(params.size());
  const int word = (cls << 12) | (id << 5) | (longForm || n >= 31 ? 31 : n);
  out.push_back(static_cast<std::uint8_t>(word >> 8));
  out.push_back(static_cast<std::uint8_t>(word & 0xFF));
  if (longForm || n >= 31) {
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n & 0xFF));
  }
  out.insert(out.end(), params.begin(), params.end());
  if (n % 2 != 0) out.push_back(0);
  return out;
}
Bytes ints16(std::initializer_list<int> values) {
  Bytes b;
  for (const int v : values) {
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
  return b;
}
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(ImageFiles, CgmHeaderScanTakesTheExtentsAndCountsPictures) {
  const Bytes begin = cgm(0, 1, {1, 'x'});
  const Bytes end = cgm(0, 2, {});
  const Bytes picture = cgm(0, 5, {});
  const std::uint32_t factor = std::bit_cast<std::uint32_t>(0.0423333F);
  const Bytes metric = join({ints16({1}), {static_cast<std::uint8_t>(factor >> 24), static_cast<std::uint8_t>(factor >> 16),
                                          static_cast<std::uint8_t>(factor >> 8), static_cast<std::uint8_t>(factor)}});
  struct Case {
    std::string name;
    Bytes data;
    int pictures, width, height, scaling, error;
    bool negativeLength = false;  // the data length given as -1
  };
  const std::vector<Case> cases = {
      {"none", join({begin, picture, end}), 1, 1000, 1000, 0, 0},
      {"integer", join({begin, cgm(2, 6, ints16({100, 200, 50, 20})), picture, picture, end}), 2, -50, -180, 0, 0},
      {"both", join({begin, cgm(2, 6, ints16({0, 0, 10, 10})), cgm(1, 17, ints16({0, 0, 20, 30})), end}), 1, 20, 30, 0, 0},
      {"real_ignored", join({begin, cgm(1, 3, ints16({1})), cgm(2, 6, Bytes(16, 0)), end}), 1, 1000, 1000, 0, 0},
      {"precision32", join({begin, cgm(3, 1, ints16({32})), cgm(2, 6, ints16({0, 0, 0, 0, 0, 7, 0, 9})), end}), 1, 7, 9, 0, 0},
      {"metric", join({begin, cgm(2, 1, metric), cgm(2, 6, ints16({0, 0, 6300, 4500})), picture, end}), 1, 6300, 4500, 1, 0},
      {"defaults", join({begin, cgm(1, 12, cgm(2, 6, ints16({0, 0, 40, 50}))), end}), 1, 40, 50, 0, 0},
      {"long_form", join({begin, cgm(1, 2, Bytes(40, 'd'), true), cgm(2, 6, ints16({0, 0, 3, 4})), end}), 1, 3, 4, 0, 0},
      {"no_end", join({begin, cgm(2, 6, ints16({0, 0, 3, 4})), picture}), 1, 3, 4, 0, 2},
      // A maximum extent holding two of its four values ends the scan; no value comes from the
      // element read before it.
      {"short_element", join({begin, cgm(2, 6, ints16({5, 5, 10, 10})), cgm(1, 17, ints16({0, 0})), end}), 1, 5, 5, 0, 2},
      {"zero_length", join({begin, cgm(2, 6, {}), end}), 1, 1000, 1000, 0, 2},
      // Metric scaling without the whole of its factor: nothing taken from it, the scan ended.
      {"short_scaling", join({begin, cgm(2, 6, ints16({0, 0, 3, 4})), cgm(2, 1, join({ints16({1}), Bytes{0x3D}})), end}),
       1, 3, 4, 0, 2},
      {"negative_length", join({begin, cgm(2, 6, ints16({0, 0, 3, 4})), end}), 1, 1000, 1000, 0, 2, true},
  };
  for (const Case& c : cases) {
    int pictures = -1;
    int width = -1;
    int height = -1;
    int scaling = -1;
    float f = -7.0F;
    services::ErrorNumberSet(0);
    hardcopy::CgmHeaderScan({}, c.data, c.negativeLength ? -1 : static_cast<int>(c.data.size()), pictures, width, height,
                            scaling, f);
    EXPECT_EQ(services::ErrorQuery(1), c.error) << c.name;
    EXPECT_EQ((std::vector<int>{pictures, width, height, scaling}), (std::vector<int>{c.pictures, c.width, c.height, c.scaling}))
        << c.name;
    EXPECT_FLOAT_EQ(f, c.scaling == 1 ? 0.0423333F : -7.0F) << c.name;
  }
  // Through IGrFileInfo: absolute sizes and the millimetres of metric scaling.
  const Bytes file = join({begin, cgm(2, 1, metric), cgm(2, 6, ints16({6300, 4500, 0, 0})), picture, end});
  const hardcopy::ImageInfo info = info_of(scratch("m.cgm", file));
  EXPECT_EQ((std::vector<int>{info[1], info[2], info[3], info[4], info[5], info[6], info[7]}),
            (std::vector<int>{6, 6300, 4500, 1, 1, 267, 190}));

  const Bytes fixed = {0xFF, 0xFF, 0x80, 0x00};
  EXPECT_FLOAT_EQ(hardcopy::CgmReadReal(fixed, 1, 1), -0.5F);
  EXPECT_EQ(hardcopy::CgmReadInteger(fixed, 1, 16), -1);
  EXPECT_EQ(hardcopy::CgmReadInteger(fixed, 2, 32), 0);  // past the element
}

}  // namespace image_files_test
