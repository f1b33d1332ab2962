// Text-file hardcopy on the printer driver over the recording printer, and to PDF.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "command_output.h"
#include "hardcopy/text_file.h"
#include "hardcopy_fixture.h"

namespace {

using hardcopy::IGrHardcopySet;
using hardcopy_test::Hardcopy;

std::string bar(std::size_t n, char c) {
  std::string s(1, '|');
  s.append(n, c);
  return s;
}

class TextFile : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    hardcopy::IGrHardcopyDevice(1, 10);
    path_ = (std::filesystem::temp_directory_path() / ("textfile-" + std::to_string(::getpid()) + ".txt")).string();
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    Hardcopy::TearDown();
  }
  void write(const std::string& bytes) {
    std::ofstream out(path_, std::ios::binary);
    out << bytes;
  }
  // The texts drawn and the page starts, in order: "|<text>" or "page".
  std::vector<std::string> printed() {
    hardcopy::IGrHardcopyTextFile(path_);
    std::vector<std::string> out;
    for (const std::string& l : log()) {
      if (l == "page") out.push_back("page");
      else if (l.rfind("text ", 0) == 0) out.push_back(l.substr(l.find('|')));
    }
    return out;
  }
  static std::string lines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) {
      s.append("line ");
      s.append(std::to_string(i));
      s.push_back('\n');
    }
    return s;
  }
  std::string path_;
};

TEST_F(TextFile, PagesOfSixtyLines) {
  write(lines(1, 61));
  const auto out = printed();
  ASSERT_EQ(out.size(), 62u);
  EXPECT_EQ(out[59], "|line 60");
  EXPECT_EQ(out[60], "page");
  EXPECT_EQ(out[61], "|line 61");
  EXPECT_EQ(log().front().rfind("begin Recorder", 0), 0u);
  EXPECT_EQ(log().back(), "end");
  EXPECT_EQ(gs().screenOutput, 1);
}

TEST_F(TextFile, LongLinesCutOrWrappedTabsAndLineEnds) {
  const std::string hundred(100, 'x');
  write(std::string(hundred).append("\r\nab\tc\r\n"));
  auto out = printed();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], bar(80, 'x'));
  EXPECT_EQ(out[1], "|ab      c");  // c at position 9
  log().clear();
  IGrHardcopySet(101, 125);
  IGrHardcopySet(106, 1);
  write(std::string(300, 'y').append("\n"));
  out = printed();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2], bar(5, 'y'));  // the line was cut at 255
  // Lines beyond 255 bytes are cut there; any byte goes through, NUL included.
  log().clear();
  write(std::string(400, 'z').append("\n").append(std::string("a\0b", 3)).append("\n"));
  out = printed();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[2], bar(5, 'z'));
  EXPECT_EQ(out[3].size(), 4u);
  // With carriage control the cut leaves 255 characters after the control character.
  log().clear();
  IGrHardcopySet(107, 1);
  write(std::string(" ").append(300, 'w').append("\r\n"));
  out = printed();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2], bar(5, 'w'));
}

TEST_F(TextFile, FirstPageAndFormFeedsAndCarriageControl) {
  IGrHardcopySet(103, 2);
  write(lines(1, 70));
  auto out = printed();
  ASSERT_EQ(out.size(), 10u);  // page 1 laid out, not drawn, not ended
  EXPECT_EQ(out[0], "|line 61");
  log().clear();
  IGrHardcopySet(103, 1);
  write("\fhello\n");
  out = printed();
  EXPECT_EQ(out, (std::vector<std::string>{"page", "|hello"}));
  // "+" prints over the line before; "0" leaves a blank line; "1" a new page.
  log().clear();
  IGrHardcopySet(107, 1);
  write(" first\n+over\n0third\n1fourth\n");
  hardcopy::IGrHardcopyTextFile(path_);
  std::vector<std::string> ys;
  for (const std::string& l : logged("text")) ys.push_back(l.substr(5, l.find(' ', l.find(' ', 5) + 1) - 5));
  ASSERT_EQ(ys.size(), 4u);
  EXPECT_EQ(ys[0], ys[1]);
  EXPECT_NE(ys[1], ys[2]);
  EXPECT_EQ(ys[3], ys[0]);  // the first line of its new page
  EXPECT_EQ(logged("page").size(), 1u);
  // Pages beyond the file: nothing more.
  log().clear();
  IGrHardcopySet(107, 0);
  IGrHardcopySet(103, 5);
  write(lines(1, 3));
  out = printed();
  EXPECT_TRUE(out.empty());
}

// A file another program saved as UTF-8 with its byte-order mark prints its first line
// without it, whether the rest of the line is UTF-8 or the code page.
TEST_F(TextFile, AByteOrderMarkIsNoPartOfTheFirstLine) {
  struct Case {
    const char* what;
    std::string file;
    std::string first;
  };
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF" "Pile \u00f8 0.6\nnext\n", "|Pile \xf8 0.6"},
      {"the code page", "\xEF\xBB\xBF" "Pile \xf8 0.6\nnext\n", "|Pile \xf8 0.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log().clear();
    write(c.file);
    EXPECT_EQ(printed(), (std::vector<std::string>{c.first, "|next"}));
  }
}

TEST_F(TextFile, AMissingFileStartsNothing) {
  hardcopy::IGrHardcopyTextFile("/no/such/results.txt");
  EXPECT_TRUE(log().empty());
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1);
  EXPECT_EQ(errors()[0].routine, "IGrHardcopyTextFile");
  EXPECT_EQ(gs().hardcopyOutput, 0);
}

TEST_F(TextFile, AResultsFileToPdf) {
  platform::testing::set_printers({hardcopy_test::test_printer("Office", false)});
  hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};  // the default printer anew
  hardcopy::IGrHardcopyDevice(1, 10);
  // What the application sets before it prints its results file.
  IGrHardcopySet(5, 2);
  IGrHardcopySet(101, 125);
  IGrHardcopySet(34, 5);
  IGrHardcopySet(35, 10);
  IGrHardcopySet(36, 5);
  IGrHardcopySet(41, 1);
  const std::string pdf = path_ + ".pdf";
  hs().output_file.assign(pdf);
  hardcopy::IGrHardcopyTextFile(FUNDARA_FIXTURES_DIR "/hardcopy/results.txt");
  const std::string text = test_support::command_output("pdftotext -layout '" + pdf + "' -");
  std::filesystem::remove(pdf);
  EXPECT_NE(text.find("Harbour quay extension"), std::string::npos) << text;
  EXPECT_NE(text.find("1250.4"), std::string::npos) << text;
  EXPECT_NE(text.find("Page two: settlement"), std::string::npos) << text;
  EXPECT_NE(text.find('\f'), std::string::npos);  // two pages
}

}  // namespace
