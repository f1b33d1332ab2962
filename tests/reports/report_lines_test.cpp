/*
 * Pins down how the report's text layer shapes records and numbers, and how the results file gets
 * its name from the project file. The writer tests fill one buffer, write it out and compare the
 * collected bytes with exact widths. The formatting and naming functions are called directly,
 * without a writer.
 */
#include <gtest/gtest.h>

#include <string>

#include "reports_text/report_lines.h"
#include "reports_text/results_text.h"

namespace reports_text {
namespace {

TEST(ReportLines, FormsCutAndPadTheBuffer) {
  ReportLines out;
  out.clear();
  out.text(std::string(130, 'a')).text("tail");
  // Writing leaves the buffer as it was, so the same 134 characters go out three times: cut to 128
  // in the first two forms, whole in the 256-column one.
  out.write_indented();
  out.write_plain();
  out.write_long();
  const std::string& b = out.bytes();
  const std::size_t indented = 5 + 128 + 2, plain = 128 + 2, longer = 5 + 256 + 2;
  ASSERT_EQ(b.size(), indented + plain + longer);
  EXPECT_EQ(b.substr(0, indented), "     " + std::string(128, 'a') + "\r\n");
  EXPECT_EQ(b.substr(indented, plain), std::string(128, 'a') + "\r\n");
  EXPECT_EQ(b.substr(indented + plain, longer),
            "     " + std::string(130, 'a') + "tail" + std::string(256 - 134, ' ') + "\r\n");
}

TEST(ReportLines, NumbersAreTrimmedAndOverflowIsTenAsterisks) {
  EXPECT_EQ(number_text(12.5, "(F15.3)"), "12.500");
  EXPECT_EQ(number_text(1e30, "(F15.3)"), "**********");
  // Five digits in a three-wide format: the overflow mark is ten asterisks whatever the width of
  // the format.
  EXPECT_EQ(integer_text(12345, "(I3)"), "**********");
  EXPECT_EQ(integer_text(-7, "(I4)"), "-7");
}

TEST(ReportLines, ColumnsStartAtFixedPositions) {
  ReportLines out;
  out.clear();
  // A column cuts as well as pads: "longer than" keeps six characters, so "x" starts at 4 + 6 =
  // 10.
  out.column("1", 4).column("longer than", 6).column("x", 3);
  out.write_plain();
  EXPECT_EQ(out.bytes().substr(0, 14), "1   longerx   ");
}

// A period and three characters at the end of the file's own name are replaced; any other
// name has its own extension replaced, or ".txt" added, and stays in its folder.
TEST(ReportLines, TextFileNameReplacesTheProjectFilesExtension) {
  struct Case { const char* project; const char* text; };
  for (const Case& c : {Case{"/p/site.fdr", "/p/site.txt"}, Case{"/p/site.data  ", "/p/site.txt"},
                        Case{"a.fd", "a.txt"}, Case{"", ".txt"}, Case{"ab  .fdr", "ab.txt"},
                        Case{"/w/sub/p.b", "/w/sub/p.txt"}, Case{"/w/dir.d/p", "/w/dir.d/p.txt"},
                        Case{"/w/t3/noext", "/w/t3/noext.txt"}, Case{"/w/.hidden", "/w/.hidden.txt"},
                        Case{"/w/abcd", "/w/abcd.txt"}, Case{"/w/a.b.FDR", "/w/a.b.txt"}, Case{"/w/.fdr", "/w/.txt"}}) {
    EXPECT_EQ(text_file_name(c.project), c.text) << c.project;
  }
}

}  // namespace
}  // namespace reports_text
