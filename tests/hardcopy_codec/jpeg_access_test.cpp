#include <gtest/gtest.h>

#include <jpeglib.h>
#include <jerror.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hardcopy/jpeg_access.h"
#include "jpeg_test_image.h"
#include "scratch_files.h"
#include "services/fixed_text.h"
#include "services/os_services.h"

namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<std::int32_t>;

const fs::path kImages = fs::path(FUNDARA_FIXTURES_DIR) / "images";

class JpegAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("jpeg_access_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A 16 x 8 picture of flat quarters (red, green, blue, white): JPEG keeps flat areas well.
  static Pixels quarters() {
    Pixels p(16 * 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int q = (y / 4) * 2 + x / 8;
        const std::int32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
        p[static_cast<std::size_t>(y * 16 + x)] = colours[q];
      }
    }
    return p;
  }
  static bool near(std::int32_t a, std::int32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return (static_cast<std::uint32_t>(a) >> 24) == 0;
  }
  std::string write(const Pixels& p, int bottomUp, const char* name = "q.jpg") {
    const std::string path = (folder_ / name).string();
    int status = -1;
    int detail = -1;
    hardcopy::JpegWriteImage(p, 16, 8, 95, 96, bottomUp, status, detail, path);
    EXPECT_EQ(status, 0);
    return path;
  }

  fs::path folder_;
};

TEST_F(JpegAccess, WritesAndReadsBackWithinTolerance) {
  const std::string path = write(quarters(), 0);
  int w = 0, h = 0, c = 0, dx = 0, dy = 0, status = -1, detail = -1;
  hardcopy::JpegFileInfo(w, h, c, dx, dy, status, detail, path);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(dx, 96);
  EXPECT_EQ(dy, 96);
  Pixels back(16 * 8, -1);
  hardcopy::JpegReadImage(back, status, detail, path);
  EXPECT_EQ(status, 0);
  const Pixels want = quarters();
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(near(back[i], want[i], 40)) << i << " " << back[i];
}

TEST_F(JpegAccess, BottomUpStoresTheLastRowFirst) {
  const std::string path = write(quarters(), 1);
  Pixels back(16 * 8, -1);
  int status = -1, detail = -1;
  hardcopy::JpegReadImage(back, status, detail, path);
  EXPECT_EQ(status, 0);
  // The array's bottom half (blue, white) is now on top.
  EXPECT_TRUE(near(back[0], 0xFF0000, 40));
  EXPECT_TRUE(near(back[15], 0xFFFFFF, 40));
  EXPECT_TRUE(near(back[7 * 16], 0x0000FF, 40));
  EXPECT_TRUE(near(back[7 * 16 + 15], 0x00FF00, 40));
}

TEST_F(JpegAccess, DensityUnitsOfTheJfifHeader) {
  const std::string path = write(quarters(), 0);
  std::string bytes = fundara_test::file_contents(path);
  // JFIF APP0 after the start marker: units at 13, densities at 14 and 16 (big-endian).
  ASSERT_EQ(bytes.substr(6, 4), "JFIF");
  struct Case {
    int unit;
    int density;
    int dpi;
  };
  for (const Case c : {Case{2, 100, 254}, Case{0, 100, 0}, Case{1, 300, 300}}) {
    bytes[13] = static_cast<char>(c.unit);
    bytes[14] = static_cast<char>(c.density >> 8);
    bytes[15] = static_cast<char>(c.density & 0xFF);
    bytes[16] = bytes[14];
    bytes[17] = bytes[15];
    fundara_test::put_file(path, bytes);
    int w = 0, h = 0, comps = 0, dx = -1, dy = -1, status = -1, detail = -1;
    hardcopy::JpegFileInfo(w, h, comps, dx, dy, status, detail, path);
    EXPECT_EQ(status, 0) << c.unit;
    EXPECT_EQ(dx, c.dpi) << c.unit;
    EXPECT_EQ(dy, c.dpi) << c.unit;
  }
}

TEST_F(JpegAccess, GreyscaleAndCmyk) {
  Pixels grey(8 * 4, -1);
  int status = -1, detail = -1;
  hardcopy::JpegReadImage(grey, status, detail, (kImages / "grey_8x4.jpg").string());
  EXPECT_EQ(status, 0);
  for (std::int32_t v : grey) {
    EXPECT_EQ(v & 0xFF, (v >> 8) & 0xFF);
    EXPECT_EQ(v & 0xFF, (v >> 16) & 0xFF);
    EXPECT_EQ(static_cast<std::uint32_t>(v) >> 24, 0U);
  }
  Pixels cmyk(8 * 4, -1);
  hardcopy::JpegReadImage(cmyk, status, detail, (kImages / "cmyk_8x4.jpg").string());
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JERR_TOO_LITTLE_DATA);
  EXPECT_EQ(cmyk, Pixels(8 * 4, -1));
}

TEST_F(JpegAccess, TruncatedFileReadsToTheEndAndClosesWithTheWarning) {
  // Busy enough that the scan data outweigh the tables, so the cut falls inside the scan.
  Pixels busy(64 * 64);
  for (std::size_t i = 0; i < busy.size(); ++i) busy[i] = static_cast<std::int32_t>((i * 2654435761U) & 0xFFFFFF);
  const std::string path = (folder_ / "busy.jpg").string();
  int status = -1, detail = -1;
  hardcopy::JpegWriteImage(busy, 64, 64, 90, 75, 0, status, detail, path);
  ASSERT_EQ(status, 0);
  const std::string bytes = fundara_test::file_contents(path);
  fundara_test::put_file(path, bytes.substr(0, bytes.size() * 2 / 3));
  int w = 0, h = 0, c = 0;
  hardcopy::JpegReadOpen(path, w, h, c, status, detail);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(h, 64);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(3 * w));
  for (int y = 0; y < h; ++y) {
    int fatal = -1;
    EXPECT_EQ(hardcopy::JpegReadRow(row, fatal), 0);
  }
  hardcopy::JpegReadClose(status, detail);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JWRN_JPEG_EOF);
  // Read whole, the rows stop at the warning, and its code stays the answer's; a picture of
  // its own grows no further than the rows read.
  Pixels whole(64 * 64, -1);
  hardcopy::JpegReadImage(whole, status, detail, path);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JWRN_JPEG_EOF);
  EXPECT_EQ(whole.back(), -1);
  Pixels grown;
  hardcopy::JpegReadImage({}, status, detail, path, &grown);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JWRN_JPEG_EOF);
  EXPECT_LT(grown.size(), whole.size());
  EXPECT_EQ(grown.size() % 64, 0U);
  services::FixedText<200> text;
  services::JpegMessageText(text.ref());
  EXPECT_NE(text.view().find_first_not_of(' '), std::string_view::npos);
}

// A progressive file holds its whole picture's coefficients while it is read: a real one, whose
// coefficients outweigh the fixed part of that memory, decodes as its baseline twin does; a
// header alone claiming 9000 x 9000 is refused before that memory is taken.
TEST_F(JpegAccess, ProgressiveFilesReadAsTheirBaselineTwinsAndAHeaderAloneIsRefused) {
  constexpr int kWidth = 1600, kHeight = 1200;
  jpeg_test::Bytes rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
      p[0] = static_cast<std::uint8_t>(x / 7);
      p[1] = static_cast<std::uint8_t>(y / 5);
      p[2] = static_cast<std::uint8_t>((x + y) / 11);
    }
  }
  const auto read = [&](const char* name, const jpeg_test::Bytes& bytes, int& status) {
    const std::string path = (folder_ / name).string();
    fundara_test::put_file(path, std::string(bytes.begin(), bytes.end()));
    Pixels p(static_cast<std::size_t>(kWidth) * kHeight, -1);
    int detail = 0;
    hardcopy::JpegReadImage(p, status, detail, path);
    return p;
  };
  int status = -1;
  const Pixels baseline = read("baseline.jpg", jpeg_test::file(rgb, kWidth, kHeight, false), status);
  ASSERT_EQ(status, 0);
  const Pixels progressive = read("progressive.jpg", jpeg_test::file(rgb, kWidth, kHeight, true), status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(progressive == baseline);

  Pixels none(4, -1);
  int detail = 0;
  const jpeg_test::Bytes header = jpeg_test::progressive_header_only(9000, 9000);
  const std::string path = (folder_ / "header.jpg").string();
  fundara_test::put_file(path, std::string(header.begin(), header.end()));
  hardcopy::JpegReadImage(none, status, detail, path);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JERR_NO_BACKING_STORE);
  EXPECT_EQ(none, Pixels(4, -1));
}

TEST_F(JpegAccess, FailuresLeaveNothingOpenAndTheNextFileWorks) {
  int w = 0, h = 0, c = 0, dx = 0, dy = 0, status = -1, detail = -1;
  // A folder that does not exist: status 1 with the system's code, nothing created.
  hardcopy::JpegWriteOpen((folder_ / "none" / "x.jpg").string(), 4, 4, 80, 75, status, detail);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(detail, ENOENT);
  hardcopy::JpegReadOpen((folder_ / "none.jpg").string(), w, h, c, status, detail);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(detail, ENOENT);
  // Not a JPEG: the library's fatal error comes back as 1120 with its code, for each routine.
  const std::string text = (folder_ / "text.jpg").string();
  fundara_test::put_file(text, "this is not a picture at all");
  hardcopy::JpegFileInfo(w, h, c, dx, dy, status, detail, text);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JERR_NO_SOI);
  hardcopy::JpegReadOpen(text, w, h, c, status, detail);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JERR_NO_SOI);
  Pixels p(4, -1);
  hardcopy::JpegReadImage(p, status, detail, text);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(p, Pixels(4, -1));
  // A write that the library refuses (an empty image) fails at its open and releases it all.
  hardcopy::JpegWriteOpen((folder_ / "empty.jpg").string(), 0, 0, 80, 75, status, detail);
  EXPECT_EQ(status, 1120);
  EXPECT_EQ(detail, JERR_EMPTY_IMAGE);
  // Afterwards the state is clean: a good file reads.
  const std::string good = write(quarters(), 0, "good.jpg");
  Pixels back(16 * 8, -1);
  hardcopy::JpegReadImage(back, status, detail, good);
  EXPECT_EQ(status, 0);
}

}  // namespace
