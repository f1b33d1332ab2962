// The CPT column file reader on files written for these tests and on small texts: the layouts
// users bring, CR LF copies, pieces of any size, the line ends and blank lines at the end, the
// lines that stop an import, the column and unit rules, the limits, and the names CPTs are
// listed by.

#include "cpt_reader/column_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/unit_constants.h"

namespace {

using cpt::CptPoint;
using cpt::CptReadOutcome;
using cpt::CptReadSettings;
using U = model::UnitConstants;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(FUNDARA_FIXTURES_DIR) + "/cpt/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

CptReadSettings settings(int first_line, std::array<std::int32_t, 3> units = {1, 2, 2},
                         std::array<std::int32_t, 4> columns = {1, 2, 3, 4}, int unit_system = 1) {
  CptReadSettings s;
  s.first_line = first_line;
  s.units = units;
  s.columns = columns;
  s.unit_system = unit_system;
  return s;
}

CptReadOutcome read(const std::string& bytes, const CptReadSettings& s) { return cpt::read_cpt_file(bytes, s); }

CptReadOutcome read_in_pieces(const std::string& bytes, const CptReadSettings& s, std::size_t piece) {
  cpt::CptColumnReader reader(s);
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.feed(std::string_view(bytes).substr(at, piece));
  return reader.finish();
}

void expect_same(const CptReadOutcome& a, const CptReadOutcome& b, const std::string& what) {
  EXPECT_EQ(a.lines_read, b.lines_read) << what;
  EXPECT_EQ(a.preview, b.preview) << what;
  EXPECT_EQ(a.error_line, b.error_line) << what;
  EXPECT_EQ(a.error_text, b.error_text) << what;
  EXPECT_EQ(a.error_fault, b.error_fault) << what;
  EXPECT_EQ(a.zero_lines, b.zero_lines) << what;
  ASSERT_EQ(a.points.size(), b.points.size()) << what;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    EXPECT_EQ(a.points[i].depth, b.points[i].depth) << what << ", point " << i + 1;
    EXPECT_EQ(a.points[i].qc, b.points[i].qc) << what << ", point " << i + 1;
    EXPECT_EQ(a.points[i].fs, b.points[i].fs) << what << ", point " << i + 1;
    EXPECT_EQ(a.points[i].u2, b.points[i].u2) << what << ", point " << i + 1;
  }
}

void expect_points(const std::vector<CptPoint>& got, const std::vector<CptPoint>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].depth, want[i].depth) << what << ", point " << i + 1;
    EXPECT_DOUBLE_EQ(got[i].qc, want[i].qc) << what << ", point " << i + 1;
    EXPECT_DOUBLE_EQ(got[i].fs, want[i].fs) << what << ", point " << i + 1;
    EXPECT_DOUBLE_EQ(got[i].u2, want[i].u2) << what << ", point " << i + 1;
  }
}

struct FixtureCase {
  const char* file;
  CptReadSettings settings;
  int lines;
  std::vector<CptPoint> points;
};

// Each layout read from its first data line; its CR LF copy and its bytes fed one at a time or
// in odd pieces read the same.
TEST(CptColumnFile, FixturesReadInEveryShape) {
  const std::vector<FixtureCase> cases = {
      // Tabs and runs of blanks, SI with qc in MPa and fs, u2 in kPa.
      {"site_si.txt", settings(3), 6,
       {{0.5, 1.2, 15.0, 2.0}, {1.0, 2.5, 30.5, 4.5}, {1.5, 4.75, 41.0, -1.5}, {2.0, 12.0, 80.25, 20.0}}},
      // Quoted comma-separated fields, every stress in kPa.
      {"quoted_kpa.csv", settings(2, {2, 2, 2}), 4,
       {{0.5, 1200 * 0.001, 15.0, 2.0}, {1.0, 2500 * 0.001, 30.5, 4.5}, {1.5, 4750 * 0.001, 41.0, -1.5}}},
      // Semicolons, from the line after the header's end; stresses in MPa, a void value read as
      // the number it is.
      {"probe.gef", settings(10, {1, 1, 1}), 12,
       {{0.2, 0.85, 0.012 * 1000, -9999.0 * 1000}, {0.4, 1.9, 0.025 * 1000, 0.010 * 1000},
        {0.6, 3.1, 0.031 * 1000, 0.022 * 1000}}},
      // A spreadsheet's CSV with CR line ends and rows of empty cells below the data.
      {"spreadsheet_cr.csv", settings(2, {1, 2, 2}), 4,
       {{0.5, 1.2, 15.0, 2.0}, {1.0, 2.5, 30.5, 4.5}, {1.5, 4.75, 41.0, -1.5}}},
      // A spreadsheet's "CSV UTF-8": a byte-order mark, data from line 1, CR LF.
      {"spreadsheet_utf8.csv", settings(1, {1, 2, 2}), 3,
       {{0.5, 1.2, 15.0, 2.0}, {1.0, 2.5, 30.5, 4.5}, {1.5, 4.75, 41.0, -1.5}}},
  };
  for (const FixtureCase& c : cases) {
    const std::string bytes = fixture(c.file);
    const CptReadOutcome whole = read(bytes, c.settings);
    EXPECT_TRUE(whole.ok()) << c.file << ": line " << whole.error_line << " [" << whole.error_text << "]";
    EXPECT_EQ(whole.lines_read, c.lines) << c.file;
    expect_points(whole.points, c.points, c.file);
    expect_same(read(with_crlf(bytes), c.settings), whole, std::string(c.file) + " with CR LF");
    for (std::size_t piece : {1u, 2u, 7u, 64u}) {
      expect_same(read_in_pieces(bytes, c.settings, piece), whole, std::string(c.file) + " in pieces");
      expect_same(read_in_pieces(with_crlf(bytes), c.settings, piece), whole, std::string(c.file) + " CR LF in pieces");
    }
    CptReadSettings preview = c.settings;
    preview.preview = true;
    const CptReadOutcome shown = read(bytes, preview);
    EXPECT_EQ(shown.preview.size(), static_cast<std::size_t>(c.lines)) << c.file;
    EXPECT_TRUE(shown.points.empty()) << c.file;
    expect_same(read(with_crlf(bytes), preview), shown, std::string(c.file) + " preview with CR LF");
  }
}

struct ErrorCase {
  const char* what;
  std::string bytes;
  int first_line;
  int line;
  std::string text;
  cpt::CptLineFault fault;  // why, as the box says it
};
constexpr cpt::CptLineFault kNotRead = cpt::CptLineFault::not_read;
constexpr cpt::CptLineFault kFalling = cpt::CptLineFault::falling_depth;
constexpr cpt::CptLineFault kDecimalComma = cpt::CptLineFault::decimal_comma;

// Every line from the first data line on must read, up to the blank lines at the end: the first
// that does not stops the import with its number and its prepared text, and nothing is kept.
TEST(CptColumnFile, LinesThatStopTheImport) {
  const std::vector<ErrorCase> cases = {
      {"blank line inside the data", "1 2 3 4\n\n3 4 5 6\n", 1, 2, "", kNotRead},
      {"blank lines inside the data, the first refused", "1 2 3 4\r\n  \r\n\r\n3 4 5 6\r\n", 1, 2, "", kNotRead},
      {"a line of separators inside the data", "1 2 3 4\n,,,,\n3 4 5 6", 1, 2, "", kNotRead},
      {"a blank line between CRs inside the data", "1 2 3 4\r\r3 4 5 6\r", 1, 2, "", kNotRead},
      {"blank lines that run into the data, refused at the first data line", "h\n\n\n1 2 3 4\n", 3, 3, "", kNotRead},
      {"a line blank only in the bytes kept of it, at the end", "1 2 3 4\n" + std::string(300, ',') + "5\n", 1, 2, "", kNotRead},
      {"the depth turning back", "1 2 3 4\n1 3 4 5\n2 1 1 1\n1.5 1 1 1\n3 1 1 1\n", 1, 4, "1.5 1 1 1", kFalling},
      {"letters in Column 1", "1 2 3 4\nabc 2 3 4\n", 1, 2, "abc 2 3 4", kNotRead},
      {"two points in Column 3", "1,2,3.4.5,4\n", 1, 1, "1 2 3.4.5 4", kNotRead},
      {"header at the first data line", "Depth qc fs u2\n1 2 3 4\n", 1, 1, "Depth qc fs u2", kNotRead},
      {"breaks shown as blanks", "1 2\n\"x\";1,\t2\n", 1, 2, "x  1  2", kNotRead},
      {"nan in Column 1", "nan 1 2 3\n", 1, 1, "nan 1 2 3", kNotRead},
      {"inf in Column 1", "inf 1\n", 1, 1, "inf 1", kNotRead},
      {"NUL in Column 1", std::string("1\0 2\n", 5), 1, 1, std::string("1\0 2", 4), kNotRead},
      {"byte outside ASCII in Column 1", "1\xe9 2\n", 1, 1, "1\xe9 2", kNotRead},
      {"number too large in Column 2", "1 1e400\n", 1, 1, "1 1e400", kNotRead},
      {"two points in Column 8, beyond the columns used", "1 2 3 4 5 6 7 8.8.8\n", 1, 1, "1 2 3 4 5 6 7 8.8.8", kNotRead},
      // fs in MPa times 1000 leaves the range of a double.
      {"fs beyond the range in kPa", "1 2 1e306 4\n", 1, 1, "1 2 1e306 4", kNotRead},
      {"lines before the first data line never count", "junk\n\n1 2\nx\n", 3, 4, "x", kNotRead},
      // A spreadsheet's export in a country whose decimal mark is the comma: its numbers, split
      // at the comma, would read as twice as many fields. Refused at the first data line that
      // writes one, its text as the file holds it, where the comma cannot be the break between
      // fields: semicolons or tabs break them, or it stands inside quotes.
      {"decimal commas, semicolons", "0,05;6,153;49,2;0,0\n0,10;6,2;50,1;0,5\n", 1, 1, "0,05;6,153;49,2;0,0", kDecimalComma},
      {"one decimal comma, semicolons", "0.05;6.153;49.2;0\n0.10;6,2;50.1;0.5\n", 1, 2, "0.10;6,2;50.1;0.5", kDecimalComma},
      {"decimal commas, tabs", "\t0,05\t6,153\t49,2\t0 \n", 1, 1, "0,05 6,153 49,2 0", kDecimalComma},
      {"decimal commas, quoted", "\"0,05\",\"6,153\",\"49,2\",\"0\"\n", 1, 1, "\"0,05\",\"6,153\",\"49,2\",\"0\"", kDecimalComma},
      // A line that does not read for another reason is refused for that.
      {"letters in Column 1 beside a decimal comma", "abc;2,3 4\n", 1, 1, "abc 2 3 4", kNotRead},
  };
  for (const ErrorCase& c : cases) {
    const CptReadOutcome out = read(c.bytes, settings(c.first_line, {1, 1, 1}));
    EXPECT_EQ(out.error_line, c.line) << c.what;
    EXPECT_EQ(out.error_text, c.text) << c.what;
    EXPECT_EQ(out.error_fault, c.fault) << c.what;
    EXPECT_TRUE(out.points.empty()) << c.what;
    expect_same(read_in_pieces(c.bytes, settings(c.first_line, {1, 1, 1}), 1), out, c.what);
  }
}

// A CPT listed from the bottom up is refused at its second reading, where the depth turns back,
// for that reason.
TEST(CptColumnFile, FileListedBottomUp) {
  const CptReadOutcome out = read(fixture("bottom_up.txt"), settings(3));
  EXPECT_EQ(out.error_line, 4);
  EXPECT_EQ(out.error_fault, cpt::CptLineFault::falling_depth);
  EXPECT_EQ(out.error_text, "1.50 4.75 41.0 -1.5");
  EXPECT_TRUE(out.points.empty());
}


// Commas that may be the break between fields read as always, decimal marks or not: a header
// before the first data line, fields broken by commas alone, quoted or not, and a comma beside
// another break. The preview shows a file of decimal commas as it shows any other.
TEST(CptColumnFile, CommasThatMayBreakFieldsRead) {
  struct Case {
    const char* what;
    std::string bytes;
    int first_line;
  };
  const std::vector<Case> cases = {
      {"a header with commas before the first data line", "Depth;qc (MPa, 0,1 resolution)\n0.5;1;2;3\n", 2},
      {"comma-separated fields", "0,1,2,3\n1,2,3,4\n", 1},
      {"quoted comma-separated fields", "\"0\",\"1\",\"2\",\"3\"\n", 1},
      {"a comma beside a separator", "1,;2;3,\t4\n", 1},
  };
  for (const Case& c : cases) {
    const CptReadOutcome out = read(c.bytes, settings(c.first_line));
    EXPECT_TRUE(out.ok()) << c.what << ": [" << out.error_text << "]";
    EXPECT_FALSE(out.points.empty()) << c.what;
  }
  CptReadSettings preview = settings(1);
  preview.preview = true;
  EXPECT_EQ(read("0,05;6,153\n", preview).preview, std::vector<std::string>{"0 05 6 153"});
}

struct ZeroCase {
  const char* what;
  std::string bytes;
  std::array<std::int32_t, 4> columns;
  std::vector<std::int32_t> lines;
};

// A field of the four quantities that is text or missing reads as 0, and its line is listed;
// fields beyond them do not count, and a file refused lists none.
TEST(CptColumnFile, FieldsReadAsZeroAreListed) {
  const std::vector<ZeroCase> cases = {
      {"text and missing fields", "1 2 3 4\n2 12.4x 3 4\n3 2 N/A 4\n4 2 3\n5 2 3 4\n", {1, 2, 3, 4}, {2, 3, 4}},
      {"text beyond the columns used", "1 2 3 4 N/A\n2 2 3 4 x y\n", {1, 2, 3, 4}, {}},
      {"a column used beyond the fields", "1 2 3 4\n2 3 4 5\n", {1, 2, 3, 6}, {1, 2}},
      {"the depth's column", "1 x 3 4\n", {2, 1, 3, 4}, {1}},
      {"a file refused", "1 2 x 4\n0 1 2 3\n", {1, 2, 3, 4}, {}},
  };
  for (const ZeroCase& c : cases) {
    const CptReadOutcome out = read(c.bytes, settings(1, {1, 1, 1}, c.columns));
    EXPECT_EQ(out.zero_lines, c.lines) << c.what;
    expect_same(read_in_pieces(c.bytes, settings(1, {1, 1, 1}, c.columns), 1), out, c.what);
  }
}

struct EndCase {
  const char* what;
  std::string bytes;
  int lines;
};

// The line ends of every instrument and editor, and the blank lines and rows of separators a
// file ends with, which are not read: each file gives the same two readings, whole or fed a
// byte at a time, and the preview its lines without those at the end.
TEST(CptColumnFile, LineEndsAndBlankLinesAtTheEnd) {
  const std::vector<EndCase> cases = {
      {"CR CR LF, four columns", "1 2 3 4\r\r\n2 3 4 5\r\r\n", 2},
      {"CR CR LF, five columns", "1 2 3 4 9\r\r\n2 3 4 5 9\r\r\n", 2},
      {"CR only", "1 2 3 4\r2 3 4 5\r", 2},
      {"CR only, the last line without one", "1 2 3 4\r2 3 4 5", 2},
      {"a blank line at the end", "1 2 3 4\n2 3 4 5\n\n", 2},
      {"blank lines of CRs at the end", "1 2 3 4\r2 3 4 5\r\r\r", 2},
      {"blanks and a tab at the end", "1 2 3 4\r\n2 3 4 5\r\n   \r\n\t", 2},
      {"a line of separators at the end", "1 2 3 4\r\n2 3 4 5\r\n,,,,\r\n", 2},
      {"separators and quotes at the end, no line end", "1 2 3 4\n2 3 4 5\n;\"\";, ", 2},
      {"a header and LF, CR LF and CR mixed", "Depth qc fs u2\n\n1 2 3 4\r\n2 3 4 5\r\r\n,,\n", 4},
  };
  for (const EndCase& c : cases) {
    const int first = c.lines == 2 ? 1 : 3;
    const CptReadOutcome out = read(c.bytes, settings(first, {2, 2, 2}));
    EXPECT_TRUE(out.ok()) << c.what << ": line " << out.error_line << " [" << out.error_text << "]";
    EXPECT_EQ(out.lines_read, c.lines) << c.what;
    expect_points(out.points, {{1.0, 2e-3, 3.0, 4.0}, {2.0, 3e-3, 4.0, 5.0}}, c.what);
    expect_same(read_in_pieces(c.bytes, settings(first, {2, 2, 2}), 1), out, c.what);
    CptReadSettings preview = settings(first);
    preview.preview = true;
    const CptReadOutcome shown = read(c.bytes, preview);
    EXPECT_EQ(shown.lines_read, c.lines) << c.what;
    ASSERT_EQ(shown.preview.size(), static_cast<std::size_t>(c.lines)) << c.what;
    EXPECT_EQ(shown.preview.back().substr(0, 7), "2 3 4 5") << c.what;
    expect_same(read_in_pieces(c.bytes, preview, 1), shown, c.what);
  }
  // A file of nothing but blank lines reads none, and a repeated depth is no turn back.
  EXPECT_EQ(read("\n \r\n,\r\r", settings(1)).lines_read, 0);
  const CptReadOutcome repeated = read("1 2 3 4\n1 3 4 5\n", settings(1, {2, 2, 2}));
  EXPECT_TRUE(repeated.ok());
  EXPECT_EQ(repeated.points.size(), 2u);
}

struct MarkCase {
  const char* what;
  std::vector<std::string> pieces;  // the file as it is fed
  int first_line;
  std::vector<std::string> preview;
  int error_line;  // 0: the import reads
  std::vector<CptPoint> points;
};

// A UTF-8 byte-order mark opening the file, as spreadsheets save "CSV UTF-8": gone from the
// preview and the import however the pieces cut it; bytes that only begin like one, or a mark
// further on, are read as they are.
TEST(CptColumnFile, ByteOrderMarkAtTheStart) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string data = "1,2,3,4\r\n2,3,4,5\r\n";
  const std::vector<std::string> shown = {"1 2 3 4", "2 3 4 5"};
  const std::vector<CptPoint> two = {{1.0, 2e-3, 3.0, 4.0}, {2.0, 3e-3, 4.0, 5.0}};
  const std::vector<MarkCase> cases = {
      {"a header line after the mark", {mark + "Depth (m),qc (kPa),fs (kPa),u2 (kPa)\r\n" + data}, 2,
       {"Depth (m) qc (kPa) fs (kPa) u2 (kPa)", "1 2 3 4", "2 3 4 5"}, 0, two},
      {"data from line 1 after the mark", {mark + data}, 1, shown, 0, two},
      {"the mark cut 1+2", {"\xEF", "\xBB\xBF" + data}, 1, shown, 0, two},
      {"the mark cut 2+1", {"\xEF\xBB", "\xBF" + data}, 1, shown, 0, two},
      {"the mark cut 1+1+1, an empty piece between", {"\xEF", "", "\xBB", "\xBF", data}, 1, shown, 0, two},
      {"a file without the mark", {data}, 1, shown, 0, two},
      {"a file of the mark alone", {mark}, 1, {}, 0, {}},
      {"EF BB and another byte", {"\xEF\xBB", "1,2,3,4\r\n"}, 1, {"\xEF\xBB" "1 2 3 4"}, 1, {}},
      {"EF and another byte", {"\xEF" + data}, 1, {"\xEF" "1 2 3 4", "2 3 4 5"}, 1, {}},
      {"a file of EF BB alone", {"\xEF", "\xBB"}, 1, {"\xEF\xBB"}, 1, {}},
      {"a second mark is the file's own", {mark + mark + data}, 1, {mark + "1 2 3 4", "2 3 4 5"}, 1, {}},
      {"a mark after the start is the file's own", {"1,2,3,4\r\n" + mark + "2,3,4,5\r\n"}, 1, {"1 2 3 4", mark + "2 3 4 5"}, 2, {}},
  };
  const auto fed = [](const MarkCase& c, const CptReadSettings& s) {
    cpt::CptColumnReader reader(s);
    for (const std::string& piece : c.pieces) reader.feed(piece);
    return reader.finish();
  };
  for (const MarkCase& c : cases) {
    std::string file;
    for (const std::string& piece : c.pieces) file += piece;
    CptReadSettings preview = settings(c.first_line, {2, 2, 2});
    preview.preview = true;
    const CptReadOutcome seen = fed(c, preview);
    EXPECT_EQ(seen.preview, c.preview) << c.what;
    EXPECT_EQ(seen.lines_read, static_cast<int>(c.preview.size())) << c.what;
    const CptReadOutcome imported = fed(c, settings(c.first_line, {2, 2, 2}));
    EXPECT_EQ(imported.error_line, c.error_line) << c.what << " [" << imported.error_text << "]";
    expect_points(imported.points, c.points, c.what);
    // The same file whole or a byte at a time reads the same.
    expect_same(read(file, preview), seen, std::string(c.what) + ", preview whole");
    expect_same(read_in_pieces(file, preview, 1), seen, std::string(c.what) + ", preview a byte at a time");
    expect_same(read(file, settings(c.first_line, {2, 2, 2})), imported, std::string(c.what) + ", whole");
    expect_same(read_in_pieces(file, settings(c.first_line, {2, 2, 2}), 1), imported,
                std::string(c.what) + ", a byte at a time");
  }
}

TEST(CptColumnFile, ErrorReportText) {
  EXPECT_EQ(cpt::cpt_import_error_message(12, "  abc 2 3  "),
            "Fundara CPT Tool\r\n" + std::string(55, '_') +
                "\r\n \r\nCPT Data importing encountered an error for processing the data records at the "
                "line of 12 with the line preview as below:\r\n\r\n\r\nLine 12 --- [abc 2 3]\r\n\r\n\r\n\r\n"
                "Please check the input data file and import settings");
  struct Label {
    int line;
    const char* text;
  };
  for (const Label& l : {Label{1, "   1"}, Label{42, "  42"}, Label{9999, "9999"}, Label{10000, "****"}})
    EXPECT_EQ(cpt::cpt_line_label(l.line), l.text);
  // A falling depth and decimal commas say why, before the closing line.
  const std::string tail = "]\r\n\r\n\r\n\r\n";
  EXPECT_TRUE(cpt::cpt_import_error_message(4, "1 2", cpt::CptLineFault::falling_depth)
                  .ends_with(tail +
                             "The depth on this line is less than the depth on the line before it: the depths of a "
                             "CPT file must not fall (a file listed from the bottom up is not read).\r\n\r\n"
                             "Please check the input data file and import settings"));
  EXPECT_TRUE(cpt::cpt_import_error_message(2, "0,05;6,1", cpt::CptLineFault::decimal_comma)
                  .ends_with("Line 2 --- [0,05;6,1" + tail +
                             "The numbers on this line are written with a decimal comma. The comma is read as a "
                             "break between fields, which would split each number in two: please save the file "
                             "with the point as the decimal mark and import it again.\r\n\r\n"
                             "Please check the input data file and import settings"));
  // Line 10,000 does not fit the four places of its field.
  const std::string last = cpt::cpt_import_error_message(10000, "x");
  EXPECT_NE(last.find("at the line of **** with"), std::string::npos);
  EXPECT_NE(last.find("Line **** --- [x]"), std::string::npos);
}

struct ColumnCase {
  const char* what;
  std::string line;
  std::array<std::int32_t, 4> columns;
  CptPoint point;  // SI, every stress in kPa, so fs and u2 are the numbers read
};

TEST(CptColumnFile, ColumnRules) {
  const std::vector<ColumnCase> cases = {
      {"an empty field between commas does not count", "1.5,,20.3;0.12\n", {1, 2, 3, 4}, {1.5, 20.3e-3, 0.12, 0.0}},
      {"missing columns read 0", "4 5\n", {1, 2, 3, 8}, {4.0, 5e-3, 0.0, 0.0}},
      {"fields after the eighth are ignored", "1 2 3 4 5 6 7 8 9 10\n", {8, 7, 6, 5}, {8.0, 7e-3, 6.0, 5.0}},
      {"letters in Column 3 read 0", "1 2 abc 4\n", {1, 2, 3, 4}, {1.0, 2e-3, 0.0, 4.0}},
      {"nan, inf and other bytes outside Column 1 read 0", "1 nan inf \xff\n", {1, 2, 3, 4}, {1.0, 0.0, 0.0, 0.0}},
      {"a NUL outside Column 1 reads 0", std::string("1 2 \0 4\n", 8), {1, 2, 3, 4}, {1.0, 2e-3, 0.0, 4.0}},
      {"a quoted field reads as the number inside", "\"2.5\",\"30\",\"0.4\",\"7\"\n", {1, 2, 3, 4}, {2.5, 30e-3, 0.4, 7.0}},
      {"one column for qc and fs", "1 2000 3\n", {1, 2, 2, 3}, {1.0, 2.0, 2000.0, 3.0}},
      {"exponents and signs", "-1.5e1 +2E3 .5 -0\n", {1, 2, 3, 4}, {-15.0, 2.0, 0.5, 0.0}},
  };
  for (const ColumnCase& c : cases) {
    const CptReadOutcome out = read(c.line, settings(1, {2, 2, 2}, c.columns));
    ASSERT_TRUE(out.ok()) << c.what << ": [" << out.error_text << "]";
    expect_points(out.points, {c.point}, c.what);
  }
}

// Each unit's factor to the store's unit; English psi and tsf meet through kPa with the
// project's own constants, so an import in either agrees with what the interpretation reads.
TEST(CptColumnFile, UnitConversion) {
  struct Case {
    const char* what;
    int unit_system;
    std::array<std::int32_t, 3> units;
    CptPoint read;  // the file's numbers
    CptPoint stored_in_kpa;  // what the store holds, as kPa (depth as is)
  };
  const double kpa_per_tsf = 1000.0 * U::mpa_per_tsf;
  const std::vector<Case> cases = {
      {"SI in kPa", 1, {2, 2, 2}, {1.0, 5000.0, 50.0, 7.0}, {1.0, 5000.0, 50.0, 7.0}},
      {"SI in MPa", 1, {1, 1, 1}, {1.0, 5.0, 0.05, 0.007}, {1.0, 5000.0, 50.0, 7.0}},
      {"English in tsf", 2, {1, 1, 1}, {3.0, 1.0, 1.0, 2.0}, {3.0, kpa_per_tsf, kpa_per_tsf, 2.0 * kpa_per_tsf}},
      {"English in psi", 2, {2, 2, 2}, {3.0, 100.0, 10.0, 5.0}, {3.0, 100.0 * U::kpa_per_psi, 10.0 * U::kpa_per_psi, 5.0 * U::kpa_per_psi}},
      {"any unit system but 1 is English", 0, {1, 2, 2}, {3.0, 1.0, 10.0, 5.0}, {3.0, kpa_per_tsf, 10.0 * U::kpa_per_psi, 5.0 * U::kpa_per_psi}},
  };
  for (const Case& c : cases) {
    const bool si = c.unit_system == 1;
    // The store holds qc in MPa or tsf, fs and u2 in kPa or psi.
    const double qc_kpa = si ? 1000.0 : kpa_per_tsf;
    const double fs_kpa = si ? 1.0 : U::kpa_per_psi;
    const auto f = [&](cpt::Quantity q, int item) { return cpt::cpt_unit_factor(c.unit_system, q, item); };
    EXPECT_NEAR(c.read.qc * f(cpt::kQc, c.units[0]) * qc_kpa, c.stored_in_kpa.qc, 1e-9 * c.stored_in_kpa.qc) << c.what;
    EXPECT_NEAR(c.read.fs * f(cpt::kFs, c.units[1]) * fs_kpa, c.stored_in_kpa.fs, 1e-9 * c.stored_in_kpa.fs) << c.what;
    EXPECT_NEAR(c.read.u2 * f(cpt::kU2, c.units[2]) * fs_kpa, c.stored_in_kpa.u2, 1e-9 * c.stored_in_kpa.u2) << c.what;
    EXPECT_EQ(f(cpt::kDepth, 2), 1.0) << c.what;
  }
}

TEST(CptColumnFile, LineLimitsAndEnds) {
  // 10,005 numbered lines: only the first 10,000 are read, as preview and as data.
  std::string many;
  for (int i = 1; i <= 10005; ++i) many += std::to_string(i) + " 1 1 1\n";
  const CptReadOutcome all = read(many, settings(1));
  EXPECT_EQ(all.lines_read, cpt::kMaxFileLines);
  ASSERT_EQ(all.points.size(), static_cast<std::size_t>(cpt::kMaxFileLines));
  EXPECT_EQ(all.points.back().depth, 10000.0);
  CptReadSettings preview = settings(1);
  preview.preview = true;
  const CptReadOutcome shown = read(many, preview);
  ASSERT_EQ(shown.preview.size(), static_cast<std::size_t>(cpt::kMaxFileLines));
  EXPECT_EQ(shown.preview.back(), "10000 1 1 1");
  // A first data line beyond the lines read keeps no point and is no error, even when the file
  // holds it beyond line 10,000.
  for (int first : {10003, cpt::kMaxFirstDataLine}) {
    const CptReadOutcome none = read(many, settings(first));
    EXPECT_TRUE(none.ok()) << first;
    EXPECT_TRUE(none.points.empty()) << first;
  }

  struct Case {
    const char* what;
    std::string bytes;
    int lines;
    std::vector<std::string> preview;
  };
  const std::string long_tail = "1 2 3 4" + std::string(249, ' ') + "x.y.z" + std::string(100000, 'q');
  const std::vector<Case> cases = {
      {"empty file", "", 0, {}},
      {"a last line without LF counts", "1 2 3 4\n5 6 7 8", 2, {"1 2 3 4", "5 6 7 8"}},
      {"a CR at the end of the file ends its line", "1 2\r", 1, {"1 2"}},
      {"a CR before another byte ends a line", "1 2\r3\n", 2, {"1 2", "3"}},
      {"breaks but quotes turned to blanks, trailing blanks gone", "\"1\",\t2;3  \n", 1, {"\"1\"  2 3"}},
      {"only the first 256 bytes of a line", long_tail + "\n9 8 7 6\n", 2, {"1 2 3 4", "9 8 7 6"}},
  };
  for (const Case& c : cases) {
    CptReadSettings s = settings(1);
    s.preview = true;
    const CptReadOutcome out = read(c.bytes, s);
    EXPECT_EQ(out.lines_read, c.lines) << c.what;
    EXPECT_EQ(out.preview, c.preview) << c.what;
    for (const std::string& line : out.preview) EXPECT_LE(line.size(), static_cast<std::size_t>(cpt::kLineLength)) << c.what;
  }
  // The bytes beyond 256 are never read as fields.
  const CptReadOutcome cut = read(long_tail + "\n", settings(1, {2, 2, 2}));
  ASSERT_TRUE(cut.ok()) << cut.error_text;
  expect_points(cut.points, {{1.0, 2e-3, 3.0, 4.0}}, "long line");
  // A CR as the 256th byte before the LF is dropped like any other.
  const std::string full = "1 2 3" + std::string(250, ' ') + "4";
  expect_same(read(full + "\r\n", settings(1)), read(full + "\n", settings(1)), "CR after 256 bytes");
}

TEST(CptColumnFile, ShortNames) {
  struct Case {
    std::string file;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"/home/site/data/CPT-01.txt", "CPT-01"},
      {"/data/CPT-01.json", "CPT-01."},  // only the last four characters go
      {"/data/CPT-01", "CP"},            // without an extension as well
      {"relative/probe 7.GEF   ", "probe 7"},
      {"/data.v2/x.csv", "x"},
      {"/data/abcd", ""},
      {"/data/abc", ""},
      {"/data/", ""},
      {"", ""},
      {"plain.dat", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(cpt::cpt_short_name(c.file), c.name) << c.file;
  CptReadSettings s = settings(1);
  s.file_name = "/x/y/probe.gef";
  EXPECT_EQ(read("", s).short_name, "probe");
}

}  // namespace
