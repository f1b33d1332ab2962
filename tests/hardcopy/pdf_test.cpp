// The printer driver's PDF output, read back with the PDF tools.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/targets.h"
#include "hardcopy/memory_metafiles.h"
#include "hardcopy/metafile_writer.h"
#include "hardcopy/printer.h"
#include "hardcopy_fixture.h"
#include "hardcopy_test_picture.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"

namespace {

using hardcopy::IGrHardcopySet;
using hardcopy_test::Hardcopy;

using test_support::command_output;

class Pdf : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    platform::testing::set_printers({hardcopy_test::test_printer("Office", false)});
    dir_ = std::filesystem::temp_directory_path() / ("hardcopy-pdf-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    Hardcopy::TearDown();
  }

  // Two landscape Letter pages of the print sequence's plot: shapes and text on the first, a
  // line on the second; headers from the title, page numbers below.
  std::string print_two_pages(bool black_and_white) {
    const std::string path = (dir_ / "plot.pdf").string();
    hardcopy::IGrHardcopyDevice(1, 10);
    graphics::IGrStateReset("HP");
    for (const int n : {34, 36, 35, 37}) IGrHardcopySet(n, 30);
    IGrHardcopySet(41, 1);
    IGrHardcopySet(42, 3);
    IGrHardcopySet(43, 1);
    IGrHardcopySet(9, 20);
    if (black_and_white) IGrHardcopySet(7, 1);
    hardcopy::IGrHardcopy(path, "Pile capacity");
    EXPECT_EQ(gs().hardcopyOutput, 1);
    hardcopy_test::draw_two_page_picture();
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("PS");
    return path;
  }

  // The PDF's first page rendered at 72 dots an inch (a pixel a point), read back.
  void first_page_pixels(const std::string& path, int& width, int& height, std::vector<int>& pixels) {
    const std::string prefix = (dir_ / "page").string();
    command_output("pdftoppm -r 72 -png -f 1 -l 1 '" + path + "' '" + prefix + "'");
    std::string png;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      if (e.path().extension() == ".png") png = e.path().string();
    }
    ASSERT_FALSE(png.empty());
    ASSERT_TRUE(platform::testing::read_png(png, width, height, pixels));
  }

  std::filesystem::path dir_;
};

TEST_F(Pdf, TwoLandscapeLetterPagesWithTitleNumbersAndEmbeddedFaces) {
  const std::string path = print_two_pages(false);
  ASSERT_TRUE(std::filesystem::exists(path));
  // pdfinfo's fields with their padding squeezed to one blank.
  std::string info;
  for (const char c : command_output("pdfinfo '" + path + "'")) {
    if (c != ' ' || info.empty() || info.back() != ' ') info += c;
  }
  EXPECT_NE(info.find("Pages: 2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size: 792 x 612 pts (letter)"), std::string::npos) << info;
  const std::string text = command_output("pdftotext -layout '" + path + "' -");
  EXPECT_NE(text.find("Pile capacity"), std::string::npos) << text;
  EXPECT_NE(text.find("1"), std::string::npos);
  EXPECT_NE(text.find("2"), std::string::npos);
  const std::string fonts = command_output("pdffonts '" + path + "'");
  std::size_t rows = 0;
  std::size_t at = fonts.find("---\n");
  ASSERT_NE(at, std::string::npos) << fonts;
  std::size_t line_start = at + 4;
  while (line_start < fonts.size()) {
    const std::size_t end = fonts.find('\n', line_start);
    const std::string row = fonts.substr(line_start, end - line_start);
    if (row.empty()) break;
    ++rows;
    EXPECT_TRUE(row.find("Liberation") != std::string::npos || row.find("DejaVu") != std::string::npos) << row;
    EXPECT_NE(row.find(" yes "), std::string::npos) << row;  // embedded
    if (end == std::string::npos) break;
    line_start = end + 1;
  }
  EXPECT_GT(rows, 0u);
}

TEST_F(Pdf, BlackAndWhiteKeepsTheFillsColour) {
  const std::string path = print_two_pages(true);
  int w = 0, h = 0;
  std::vector<int> pixels;
  ASSERT_NO_FATAL_FAILURE(first_page_pixels(path, w, h, pixels));
  ASSERT_EQ(w, 792);
  ASSERT_EQ(h, 612);
  // The plot: 732 x 552 points, its corner 30 points in; y up from its bottom.
  const auto at = [&](float fx, float fy) {
    const int x = 30 + static_cast<int>(fx * 732.0f);
    const int y = 30 + static_cast<int>((1.0f - fy) * 552.0f);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  };
  EXPECT_EQ(at(0.75f, 0.75f), graphics::RgbValue(255, 0, 0));
  // The 2-point line: black somewhere across its width.
  bool black = false;
  for (int dy = -2; dy <= 2; ++dy) {
    const int c = pixels[static_cast<std::size_t>(30 + static_cast<int>(0.1f * 552.0f) + dy) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(30 + static_cast<int>(0.25f * 732.0f))];
    black = black || ((c & 0xff) < 60 && ((c >> 8) & 0xff) < 60 && ((c >> 16) & 0xff) < 60);
  }
  EXPECT_TRUE(black);
  // The circle is round: its outline as far above its centre as to its right (0.1 of the
  // plot's width, 73 points).
  const int cx = 30 + static_cast<int>(0.25f * 732.0f);
  const int cy = 30 + static_cast<int>(0.6f * 552.0f);
  const auto dark = [&](int x, int y) {
    const int c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    return (c & 0xff) < 128 && ((c >> 8) & 0xff) < 128;
  };
  int up = 0, right = 0;
  for (int d = 10; d < 120 && up == 0; ++d) up = dark(cx, cy - d) ? d : 0;
  for (int d = 10; d < 120 && right == 0; ++d) right = dark(cx + d, cy) ? d : 0;
  EXPECT_NEAR(up, 73, 3);
  EXPECT_NEAR(right, 73, 3);
}

// A metafile played onto the printer page draws its shapes and leaves the rest of its rectangle
// as the page was.
TEST_F(Pdf, AMetafilePlayedOnThePageKeepsWhatLiesBelowIt) {
  // 100 x 60 units: a blue block in the middle, nothing else.
  hardcopy::MetafileWriter w(hardcopy::kMetafileEmf, 100, 60, 2646, 1588);
  w.pen(5, 0, 0);
  w.brush(0xFF0000);
  w.rectangle(40, 20, 60, 40);
  const std::string file = (dir_ / "block.emf").string();
  {
    const std::vector<std::uint8_t> b = w.finish();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  const std::string path = (dir_ / "play.pdf").string();
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  for (const int n : {34, 36, 35, 37}) IGrHardcopySet(n, 30);
  IGrHardcopySet(41, 1);
  IGrHardcopySet(42, 3);
  IGrHardcopySet(43, 1);
  hardcopy::IGrHardcopy(path, "Metafile");
  ASSERT_EQ(gs().hardcopyOutput, 1);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(0, 255, 0));
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
  // A quarter of the page's width across, from a tenth of it in.
  const platform::PrintJobInfo info = platform::print_job_info(hardcopy::printer_job());
  ASSERT_GT(info.width, 0);
  const int x1 = info.width / 4, y1 = info.height / 4, x2 = x1 + info.width / 4, y2 = y1 + info.width * 3 / 20;
  int status = -1;
  hardcopy::MetafileFilePlay(2, x1, y1, x2, y2, 10, 0, 0, 0, status, file);
  EXPECT_EQ(status, 0);
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("PS");
  int w_png = 0, h_png = 0;
  std::vector<int> pixels;
  ASSERT_NO_FATAL_FAILURE(first_page_pixels(path, w_png, h_png, pixels));
  // Device pixels to the rendering's points; a point of the metafile's rectangle by fraction.
  const auto at = [&](double fx, double fy) {
    const int x = static_cast<int>((x1 + fx * (x2 - x1)) * w_png / info.width);
    const int y = static_cast<int>((y1 + fy * (y2 - y1)) * h_png / info.height);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_png) + static_cast<std::size_t>(x)] & 0xFFFFFF;
  };
  const int block = at(0.5, 0.5);  // blue, give or take the page's compression
  EXPECT_GE(block >> 16, 0xF0) << block;
  EXPECT_LT(block & 0xFFFF, 0x1010) << block;
  for (const auto& [fx, fy] : {std::pair{0.1, 0.1}, std::pair{0.9, 0.9}, std::pair{0.2, 0.8}}) {
    EXPECT_EQ(at(fx, fy), 0x00FF00) << fx << ", " << fy;  // the page's green below
  }
}

}  // namespace

namespace {

// No printers: the PDF file printer asks for its file when the document starts, in a dialog
// belonging to the printing window; Cancel is error 1 and no document.
TEST_F(Pdf, ThePdfFilePrinterAsksForItsFile) {
  platform::testing::set_printers({});
  hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
  hardcopy::IGrHardcopyDevice(1, 10);
  const std::string path = (dir_ / "asked.pdf").string();
  platform::Handle owner = platform::Handle::none;
  platform::testing::respond_to_file_dialog([&](const platform::testing::FileDialogSeen& seen) {
    owner = seen.owner;
    platform::testing::FileDialogAnswer answer;
    answer.typed = path;
    return answer;
  });
  hardcopy::IGrHardcopy(std::nullopt, "Asked");
  EXPECT_EQ(gs().hardcopyOutput, 1);
  EXPECT_NE(owner, platform::Handle::none);
  EXPECT_EQ(owner, windows::window_slot(0).frame);
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  hardcopy::IGrHardcopy("S");
  EXPECT_TRUE(std::filesystem::exists(path));
  platform::testing::cancel_file_dialog();
  hardcopy::IGrHardcopy(std::nullopt, "Cancelled");
  EXPECT_EQ(gs().hardcopyOutput, 0);
  ASSERT_FALSE(errors().empty());
  EXPECT_EQ(errors().back().number, 1);
  EXPECT_EQ(errors().back().routine, "IGrHardcopy");
}

}  // namespace

namespace {

// Operation 38 on the printer: the image file of the graphics state drawn on the page.
TEST_F(Pdf, ImageFileOperationPutsTheImageOnThePage) {
  const std::string path = (dir_ / "image.pdf").string();
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  IGrHardcopySet(41, 1);
  IGrHardcopySet(42, 3);
  IGrHardcopySet(43, 1);
  hardcopy::IGrHardcopy(path, "Image");
  graphics::state().imageFileName.assign(std::string(FUNDARA_FIXTURES_DIR) + "/images/files/png_rgb_5x3.png");
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.ix[1] = 15;
  p.iy[1] = 1;
  p.iy[3] = 1;
  p.value = -1;
  graphics::GrHardcopyDispatch(graphics::op::draw_image_file);
  EXPECT_EQ(p.value, 0);
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("PS");
  const std::string images = command_output("pdfimages -list '" + path + "' 2>&1");
  EXPECT_NE(images.find("image       5     3"), std::string::npos) << images;
}

}  // namespace
