// Image printing on the printer: the area's pixels stretched over the plot area of the page,
// on a recording printer and into a PDF file read back with the PDF tools.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "command_output.h"
#include "graphics/bitmaps.h"
#include "graphics/targets.h"
#include "hardcopy/image_print.h"
#include "hardcopy_fixture.h"
#include "platform/testing_printers.h"

namespace {

namespace fs = std::filesystem;

using test_support::command_output;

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
  auto& o = hardcopy::image_print().options;
  o[41] = 1;  // print to file
  const fs::path pdf = folder_ / "picture.pdf";
  hardcopy::IGrPrintImage(pdf.string());
  EXPECT_TRUE(errors().empty());
  ASSERT_TRUE(fs::exists(pdf));
  const std::string list = command_output("pdfimages -list '" + pdf.string() + "' 2>&1");
  EXPECT_NE(list.find(" 400   300 "), std::string::npos) << list;
  // Without print to file the name is not used.
  o[41] = 0;
  platform::testing::printer_log().clear();
  hardcopy::IGrPrintImage((folder_ / "unused.pdf").string());
  EXPECT_FALSE(fs::exists(folder_ / "unused.pdf"));
  ASSERT_EQ(logged("begin").size(), 1U);
  EXPECT_EQ(logged("begin")[0].find("file=unused"), std::string::npos);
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
