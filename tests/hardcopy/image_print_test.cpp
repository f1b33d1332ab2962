// Image printing on the printer: the area's pixels stretched over the plot area of the page,
// on a recording printer and into a PDF file read back with the PDF tools.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "command_output.h"
#include "graphics/bitmaps.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "hardcopy/image_files.h"
#include "hardcopy/image_print.h"
#include "hardcopy/page_setup.h"
#include "hardcopy_fixture.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "test_printers.h"

namespace {

namespace fs = std::filesystem;

using test_support::command_output;

// The first image of a PDF file as the PDF tools take it out: width, height and pixels red +
// 256 green + 65536 blue, rows from the top. Empty when there is none.
struct PdfImage {
  int width = 0, height = 0;
  std::vector<int> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
// The PDF writer stores images compressed with loss: colours come back close, not equal.
bool near(int a, int b) {
  for (const int shift : {0, 8, 16}) {
    if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 40) return false;
  }
  return true;
}
PdfImage first_image(const fs::path& pdf) {
  const fs::path prefix = pdf.parent_path() / "extracted";
  command_output("pdfimages -f 1 -l 1 '" + pdf.string() + "' '" + prefix.string() + "' 2>&1");
  std::ifstream in(prefix.string() + "-000.ppm", std::ios::binary);
  PdfImage image;
  std::string magic;
  int depth = 0;
  if (!(in >> magic >> image.width >> image.height >> depth) || magic != "P6" || depth != 255) return PdfImage{};
  in.get();
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < static_cast<std::size_t>(image.width * image.height * 3)) return PdfImage{};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    const auto byte = [&](std::size_t k) { return static_cast<int>(static_cast<unsigned char>(bytes[i + k])); };
    image.pixels.push_back(byte(0) + 256 * byte(1) + 65536 * byte(2));
  }
  return image;
}

class ImagePrint : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    hardcopy::ImagePrintDefaults(10);
    hardcopy::image_print().printer_available = 1;
    folder_ = fs::temp_directory_path() / ("image_print_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    Hardcopy::TearDown();
  }
  // A 400 x 300 picture in a memory bitmap, its whole area the graphics area.
  void picture() {
    graphics::WBitmapCreate(bitmap_, 400, 300, 0xFFFFFF);
    graphics::BitmapFillRect(bitmap_ - 1, 0, 0, 199, 299, 0x0000FF);
    graphics::IGrSelect(2, bitmap_);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  }
  static std::vector<std::string> logged(std::string_view prefix) {
    std::vector<std::string> lines;
    for (const auto& line : platform::testing::printer_log()) {
      if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    }
    return lines;
  }
  fs::path folder_;
  int bitmap_ = 0;
};

TEST_F(ImagePrint, AreaStretchedOverThePlotAreaAtThePrintersResolution) {
  picture();
  auto& o = hardcopy::image_print().options;
  o[1] = 720;
  o[2] = 540;
  o[3] = 36;
  o[4] = 72;
  o[38] = 2;
  hardcopy::IGrPrintImage(std::nullopt, "Ground profile");
  EXPECT_TRUE(errors().empty());
  const auto begin = logged("begin");
  ASSERT_EQ(begin.size(), 1U);
  EXPECT_NE(begin[0].find("Recorder"), std::string::npos) << begin[0];
  EXPECT_NE(begin[0].find("title=Ground profile"), std::string::npos) << begin[0];
  // 600 dots per inch: 720 x 540 points are 6000 x 4500 pixels, 36 and 72 points in.
  EXPECT_EQ(logged("image"), std::vector<std::string>{"image 300 600 6000 4500 400 300"});
  EXPECT_EQ(logged("end").size(), 1U);
  EXPECT_EQ(gs().routineName.trimmed(), "IGrPrintImage");
}

TEST_F(ImagePrint, ToAPdfFileTheImageKeepsItsPixels) {
  picture();
  graphics::BitmapFillRect(bitmap_ - 1, 200, 0, 399, 4, 0xFF0000);
  auto& o = hardcopy::image_print().options;
  o[41] = 1;  // print to file
  const fs::path pdf = folder_ / "picture.pdf";
  hardcopy::IGrPrintImage(pdf.string());
  EXPECT_TRUE(errors().empty());
  ASSERT_TRUE(fs::exists(pdf));
  const std::string list = command_output("pdfimages -list '" + pdf.string() + "' 2>&1");
  EXPECT_NE(list.find(" 400   300 "), std::string::npos) << list;
  // Through the device-independent bitmap and back: the left half red, a blue band at the top.
  const PdfImage image = first_image(pdf);
  ASSERT_EQ(image.width, 400);
  ASSERT_EQ(image.height, 300);
  EXPECT_TRUE(near(image.at(10, 150), 0x0000FF)) << std::hex << image.at(10, 150);
  EXPECT_TRUE(near(image.at(390, 150), 0xFFFFFF)) << std::hex << image.at(390, 150);
  EXPECT_TRUE(near(image.at(390, 2), 0xFF0000)) << std::hex << image.at(390, 2);
  EXPECT_TRUE(near(image.at(390, 297), 0xFFFFFF)) << std::hex << image.at(390, 297);
  // Without print to file the name is not used.
  o[41] = 0;
  platform::testing::printer_log().clear();
  hardcopy::IGrPrintImage((folder_ / "unused.pdf").string());
  EXPECT_FALSE(fs::exists(folder_ / "unused.pdf"));
  ASSERT_EQ(logged("begin").size(), 1U);
  EXPECT_EQ(logged("begin")[0].find("file=unused"), std::string::npos);
}

// A file named in the print dialog's PDF output (the printer's Page Setup, Printer...) takes
// the image print that follows, with no file dialog asking for it.
TEST_F(ImagePrint, AFileNamedInThePrintDialogTakesThePageWithoutAskingAgain) {
  picture();
  const fs::path pdf = folder_ / "named.pdf";
  const std::size_t file_dialogs = platform::testing::file_dialogs_seen().size();
  test_printers::page_setup_through_print_dialog(test_printers::output_file_named(pdf.string()));
  int l = 500, t = 500, r = 500, b = 500, width = 0, height = 0, orientation = 0, copies = 1, colours = 256, answer = 0;
  hardcopy::PrinterPageSetup(l, t, r, b, width, height, orientation, copies, 1, colours, answer);
  ASSERT_EQ(answer, 1);
  hardcopy::IGrPrintImage(std::nullopt, "Ground profile");
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(platform::testing::file_dialogs_seen().size(), file_dialogs);
  EXPECT_TRUE(logged("begin").empty());
  EXPECT_EQ(first_image(pdf).width, 400);
}

TEST_F(ImagePrint, FailuresAreReportedUnderItsName) {
  picture();
  hardcopy::image_print().printer_available = 0;
  hardcopy::IGrPrintImage();
  platform::testing::set_printers({});  // no printer of that name any more: the PDF stand-in
  hardcopy::image_print().printer_available = 1;
  hardcopy::printer_selection().name.assign("Gone");
  hardcopy::printer_selection().name_known = 1;
  hardcopy::IGrPrintImage();
  ASSERT_EQ(errors().size(), 2U);
  for (const auto& e : errors()) {
    EXPECT_EQ(e.number, 1);
    EXPECT_EQ(e.routine, "IGrPrintImage");
  }
  EXPECT_TRUE(logged("begin").empty());
  recording_metafile(50, 50);
  graphics::IGrSelect(4, 1);
  hardcopy::IGrPrintImage();
  ASSERT_EQ(errors().size(), 3U);
  EXPECT_EQ(errors()[2].number, 1064);
}

// A caller's pixels on the page: stretched over the plot area like the screen's, as a 24-bit
// bitmap whose rows are padded to four bytes and whose first stored row is the picture's
// bottom one.
TEST_F(ImagePrint, ACallersPixelArray) {
  auto& o = hardcopy::image_print().options;
  o[1] = 720;
  o[2] = 540;
  o[3] = 36;
  o[4] = 72;
  // Ten columns (thirty bytes a row, padded to 32), sixteen rows: the first eight red on the
  // left and blue on the right, the other eight green; the fourth byte is not read.
  const int red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
  std::vector<std::int32_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 10; ++x) pixels.push_back(y >= 8 ? green : x < 5 ? red : blue | 0x7F000000);
  }
  int status = -1;
  hardcopy::ImagePage page = hardcopy::ImagePrintPageStart(o, 1, 0, 0, status, "Pixels", "");
  ASSERT_EQ(status, 0);
  hardcopy::ImagePrintArrayBlit(page, pixels, 10, 16, status);
  EXPECT_EQ(status, 0);
  // Nothing to print: no pixels, or fewer than the size asks for.
  struct Refused {
    int width, height;
  };
  for (const Refused r : {Refused{0, 16}, Refused{10, 0}, Refused{-10, 16}, Refused{10, -16}, Refused{10, 17}}) {
    status = 0;
    hardcopy::ImagePrintArrayBlit(page, pixels, r.width, r.height, status);
    EXPECT_EQ(status, 64) << r.width << " x " << r.height;
  }
  hardcopy::ImagePrintPageEnd(page);
  EXPECT_EQ(logged("image"), std::vector<std::string>{"image 300 600 6000 4500 10 16"});
  EXPECT_EQ(logged("end").size(), 1U);
  // After the page there is nowhere to print.
  status = 0;
  hardcopy::ImagePrintArrayBlit(page, pixels, 10, 16, status);
  EXPECT_EQ(status, 64);

  // Into a PDF file: each pixel's colour kept, the array's first row at the bottom.
  const fs::path pdf = folder_ / "array.pdf";
  page = hardcopy::ImagePrintPageStart(o, 1, 0, 0, status, "Pixels", pdf.string());
  ASSERT_EQ(status, 0);
  hardcopy::ImagePrintArrayBlit(page, pixels, 10, 16, status);
  hardcopy::ImagePrintPageEnd(page);
  EXPECT_EQ(status, 0);
  const PdfImage image = first_image(pdf);
  ASSERT_EQ(image.width, 10);
  ASSERT_EQ(image.height, 16);
  // Rows from the top: the green rows first.
  EXPECT_TRUE(near(image.at(5, 3), green)) << std::hex << image.at(5, 3);
  EXPECT_TRUE(near(image.at(1, 12), red)) << std::hex << image.at(1, 12);
  EXPECT_TRUE(near(image.at(8, 12), blue)) << std::hex << image.at(8, 12);
}

// The run takes the picture through the two routines it is given: a blit that fails is
// reported under the routine's name and the document still ends; the PostScript dump writes
// what the copy gives.
TEST_F(ImagePrint, TheRunUsesTheRoutinesItIsGiven) {
  picture();
  graphics::routine_name_set("IGrPrintImage");
  hardcopy::ImagePrintRun(
      hardcopy::PixelsFromDC,
      [](const hardcopy::ImagePage&, int, int, int, int, int& status) { status = 64; }, std::nullopt, "Failing");
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_EQ(errors()[0].number, 64);
  EXPECT_EQ(errors()[0].routine, "IGrPrintImage");
  EXPECT_EQ(logged("begin").size(), 1U);
  EXPECT_TRUE(logged("image").empty());
  EXPECT_EQ(logged("end").size(), 1U);

  hardcopy::ImagePrintDefaults(2);
  hardcopy::image_print().options[22] = 1;
  const fs::path eps = folder_ / "given.eps";
  hardcopy::ImagePrintRun(
      [](std::span<std::int32_t> pixels, int, int, int, int, int& status) {
        std::fill(pixels.begin(), pixels.end(), 0x123456);
        status = 0;
      },
      hardcopy::ImagePrintScreenBlit, eps.string(), std::nullopt);
  const std::string text = command_output("cat '" + eps.string() + "'");
  EXPECT_NE(text.find("\n563412563412"), std::string::npos);
  EXPECT_EQ(text.find("ff"), std::string::npos);  // nothing of the red and white picture
}

// A screen that cannot be read: its status reported, and no file that claims to hold it.
TEST_F(ImagePrint, AnUnreadableScreenWritesNoDump) {
  hardcopy::ImagePrintDefaults(2);
  graphics::routine_name_set("IGrPrintImage");
  const fs::path eps = folder_ / "unread.eps";
  hardcopy::ImagePrintRun([](std::span<std::int32_t>, int, int, int, int, int& status) { status = 1066; },
                          hardcopy::ImagePrintScreenBlit, eps.string(), std::nullopt);
  EXPECT_FALSE(fs::exists(eps));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1066);
  EXPECT_EQ(errors()[0].routine, "IGrPrintImage");
}

TEST(DibColourTable, BytesByHeaderAndBitCount) {
  // A header of size bytes with its bit count (and, at 40 bytes, its used-colour count).
  const auto header = [](std::uint32_t size, int bits, std::uint32_t used = 0) {
    std::vector<std::uint8_t> h(size, 0);
    const auto put = [&h](std::size_t at, std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) h[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    if (size >= 4) put(0, size, 4);
    if (size == 12) put(10, static_cast<std::uint32_t>(bits), 2);
    if (size >= 40) {
      put(14, static_cast<std::uint32_t>(bits), 2);
      put(32, used, 4);
    }
    return h;
  };
  struct Case {
    std::uint32_t size;
    int bits;
    std::uint32_t used;
    std::size_t bytes;
  };
  const Case cases[] = {
      {12, 1, 0, 6},    {12, 4, 0, 48},   {12, 8, 0, 768},   {12, 24, 0, 0},  {12, 16, 0, 0},
      {40, 1, 0, 8},    {40, 4, 0, 64},   {40, 8, 0, 1024},  {40, 24, 0, 0},  {40, 32, 0, 0},
      {40, 8, 5, 20},   {40, 24, 3, 12},  {124, 8, 0, 1024},  // a longer header as the 40-byte one
      {20, 8, 0, 0},    {3, 8, 0, 0},  // no header this knows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hardcopy::DibColourTableSize(header(c.size, c.bits, c.used)), c.bytes)
        << c.size << " bytes, " << c.bits << " bits, " << c.used << " used";
  }
}

}  // namespace

namespace {

std::vector<std::string> file_lines(const fs::path& p) {
  std::vector<std::string> lines;
  std::string text = command_output("cat '" + p.string() + "'");
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    at = end + 1;
  }
  return lines;
}

class PostScriptDump : public ImagePrint {
 protected:
  void SetUp() override {
    ImagePrint::SetUp();
    hardcopy::ImagePrintDefaults(2);
    ::setenv("TEMP", folder_.c_str(), 1);
    hardcopy::HardcopyTempNames();
    picture();
  }
  void TearDown() override {
    ::unsetenv("TEMP");
    ImagePrint::TearDown();
  }
};

TEST_F(PostScriptDump, EpsOfTheField) {
  auto& o = hardcopy::image_print().options;
  o[22] = 1;
  o[5] = 0;
  o[1] = 300;
  o[2] = 200;
  const fs::path eps = folder_ / "field.eps";
  hardcopy::IGrPrintImage(eps.string(), "Field");
  EXPECT_TRUE(errors().empty());
  const auto lines = file_lines(eps);
  ASSERT_GT(lines.size(), 20U);
  EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(lines[1], "%%BoundingBox: 0 0   300   200");
  EXPECT_EQ(lines[2], "%%Title: Field");
  EXPECT_EQ(lines[5], "%%DocumentMedia: -    300    200 0 () ()");
  const auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("300 200 scale"));
  EXPECT_TRUE(has("400 300 8 [400 0 0 -300 0 300]"));
  EXPECT_FALSE(has("showpage"));
  std::size_t hexLines = 0;
  for (const auto& l : lines) hexLines += l.size() == 240 ? 1 : 0;
  EXPECT_EQ(hexLines, 3000U);
  // The left half is red: the first pixel reads ff0000.
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.size() == 240; });
  EXPECT_EQ(first->substr(0, 6), "ff0000");
  EXPECT_EQ(lines.back(), "%%EOF");
}

TEST_F(PostScriptDump, PostScriptWithoutHeaderHasAnEmptyProlog) {
  const fs::path ps = folder_ / "page.ps";
  hardcopy::IGrPrintImage(ps.string());
  const auto lines = file_lines(ps);
  const auto begin = std::find(lines.begin(), lines.end(), "%%BeginProlog");
  ASSERT_NE(begin, lines.end());
  EXPECT_EQ(*(begin + 1), "%%EndProlog");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "/#copies 1 def"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "showpage"), lines.end());
}

// The copy count: at least one, and no upper limit.
TEST_F(PostScriptDump, CopiesAreAtLeastOne) {
  const fs::path ps = folder_ / "copies.ps";
  for (const auto& [asked, written] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{1500, 1500}}) {
    hardcopy::image_print().options[38] = asked;
    hardcopy::IGrPrintImage(ps.string());
    const auto lines = file_lines(ps);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "/#copies " + std::to_string(written) + " def"), lines.end()) << asked;
  }
}

// Only " @ " makes the name a print command; the command runs as an argument list, so what a
// shell would take for syntax reaches the program as it stands.
TEST_F(PostScriptDump, AtSignRule) {
  auto& o = hardcopy::image_print().options;
  o[22] = 1;
  const fs::path plain = folder_ / "me@host.eps";
  hardcopy::IGrPrintImage(plain.string());
  EXPECT_TRUE(fs::exists(plain));
  const fs::path copy = folder_ / "copy;$(touch${IFS}x)|y.eps";
  hardcopy::IGrPrintImage("cp @ " + copy.string());
  EXPECT_TRUE(errors().empty());
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(file_lines(copy).front(), "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_FALSE(fs::exists(folder_ / "x"));
  // The temporary file is gone.
  EXPECT_FALSE(fs::exists(std::string(hardcopy::settings().spool_dump.trimmed())));
}

}  // namespace
