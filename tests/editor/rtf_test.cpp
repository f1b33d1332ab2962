// The editor's Rich Text files: the reader on cases of its own and of other writers' forms, the
// writer's files read back into the same model, and an outside reader's view of them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/rtf.h"
#include "scratch_files.h"

namespace {

using editor::rtf::Document;
using editor::rtf::Paragraph;
using editor::rtf::Run;
using editor::rtf::RunFormat;

// The paragraphs' texts, joined by '|'.
std::u16string texts(const Document& d) {
  std::u16string out;
  for (std::size_t i = 0; i < d.paragraphs.size(); ++i) {
    // The bar goes between paragraphs, so an empty last paragraph still shows as a trailing bar.
    if (i > 0) out += u'|';
    for (const Run& r : d.paragraphs[i].runs) out += r.text;
  }
  return out;
}

TEST(EditorRtf, ReaderCases) {
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {"plain text", "{\\rtf1 Hello}", true, u"Hello"},
      {"not rich text", "Hello", false, u""},
      {"paragraphs, line breaks, tabs", "{\\rtf1 a\\par b\\line c\\tab d}", true, u"a|b\u2028c\td"},
      {"unknown destination skipped", "{\\rtf1{\\*\\unknown skip me}shown}", true, u"shown"},
      {"unknown word skipped", "{\\rtf1\\madeup12 x\\other y}", true, u"xy"},
      {"known destinations skipped", "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}body}", true, u"body"},
      {"Windows-1252 bytes", "{\\rtf1 caf\\'e9 \\'80}", true, u"caf\u00e9 \u20ac"},
      {"Unicode with its stand-in", "{\\rtf1\\uc1\\u937?x}", true, u"\u03a9x"},
      {"two stand-ins", "{\\rtf1\\uc2\\u937xyz}", true, u"\u03a9z"},
      {"negative Unicode", "{\\rtf1\\u-10179?\\u-8704?}", true, u"\U0001F600"},
      {"escaped braces", "{\\rtf1 \\{a\\}\\\\}", true, u"{a}\\"},
      {"cut short", "{\\rtf1{\\b bold", true, u"bold"},
      {"text after the end", "{\\rtf1 a}b", true, u"a"},
      {"binary data skipped", "{\\rtf1 a\\bin3 {{{b}", true, u"ab"},
      {"huge binary count", "{\\rtf1 a\\bin999999999 bcd}", true, u"a"},
      {"bad hex", "{\\rtf1 a\\'zzb}", true, u"azzb"},
      {"hex cut short", "{\\rtf1 a\\'e", true, u"a"},
      {"nested past the bound", "{\\rtf1" + std::string(300, '{') + "x", false, u""},
      {"nested within the bound", "{\\rtf1" + std::string(150, '{') + "x" + std::string(150, '}') + "}", true, u"x"},
      {"long parameter", "{\\rtf1\\fs99999999999999 x}", true, u"x"},
      {"bullet text of other writers", "{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item}", true, u"item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document d;
    ASSERT_EQ(editor::rtf::read_rtf(c.bytes, d), c.read);
    // A refused file has no text to compare; only the return value counts for it.
    if (c.read) {
      EXPECT_EQ(texts(d), c.text);
    }
  }
}

TEST(EditorRtf, ReaderFormats) {
  Document d;
  // The empty first entry of the colour table is number 0, so \cf1 is the red and \highlight2 the
  // dark blue.
  ASSERT_TRUE(editor::rtf::read_rtf(
      "{\\rtf1\\deff1{\\fonttbl{\\f0\\fswiss{\\*\\panose 020b0604}Arial;}{\\f1\\froman Times New Roman;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
      "\\pard\\qc{\\f0\\fs28\\b\\cf1 Title}\\par"
      "\\pard\\qr\\i\\ul right\\ulnone  \\highlight2 marked\\par"
      "\\pard{\\*\\pn\\pnlvlblt}default face}",
      d));
  // Two \par words end two paragraphs, and the text after the last one forms the third without a
  // \par of its own.
  ASSERT_EQ(d.paragraphs.size(), 3u);
  const Paragraph& title = d.paragraphs[0];
  EXPECT_EQ(title.alignment, 1);
  ASSERT_EQ(title.runs.size(), 1u);
  EXPECT_EQ(title.runs[0].format.face, "Arial");
  // Sizes stay in half points as the file gives them, so 28 means 14 points.
  EXPECT_EQ(title.runs[0].format.half_points, 28);
  EXPECT_TRUE(title.runs[0].format.bold);
  // Red sits in the lowest byte: red 255 gives 0x0000FF, and blue 128 gives the 0x800000 checked
  // further down.
  EXPECT_EQ(title.runs[0].format.colour, 0x0000FF);
  const Paragraph& right = d.paragraphs[1];
  EXPECT_EQ(right.alignment, 2);
  ASSERT_EQ(right.runs.size(), 3u);
  EXPECT_TRUE(right.runs[0].format.italic && right.runs[0].format.underline);
  EXPECT_FALSE(right.runs[1].format.underline);
  EXPECT_EQ(right.runs[2].format.back, 0x800000);
  const Paragraph& last = d.paragraphs[2];
  // The \pn group is marked as skippable, yet its \pnlvlblt has to turn the paragraph into a
  // bullet.
  EXPECT_TRUE(last.bullet);
  EXPECT_EQ(last.alignment, 0);
  EXPECT_EQ(last.runs[0].format.face, "Times New Roman");  // the default font
}

Document every_format() {
  Document d;
  // Start with no paragraphs whatever a default Document holds, so that the first one pushed has
  // index 0.
  d.paragraphs.clear();
  Paragraph p;
  editor::rtf::append_run(p, u"plain ", RunFormat{});
  RunFormat f;
  f.bold = true;
  editor::rtf::append_run(p, u"bold ", f);
  // The format still carries bold from the run before, which makes this run bold, italic and
  // underlined.
  f.italic = true;
  f.underline = true;
  editor::rtf::append_run(p, u"all three", f);
  d.paragraphs.push_back(p);
  p = Paragraph{1, false, {}};
  RunFormat sized;
  sized.half_points = 36;
  sized.face = "Liberation Serif";
  sized.colour = 0x123456;
  sized.back = 0xABCDEF;
  // Braces and the backslash are syntax in the file, so the writer must escape them for this text
  // to come back.
  editor::rtf::append_run(p, u"Centred {title} \\ with\ttab", sized);
  d.paragraphs.push_back(p);
  p = Paragraph{2, true, {}};
  RunFormat face2;
  // A semicolon ends a name in the font table; written bare, it would cut this face to "Odd".
  face2.face = "Odd;Name";
  face2.colour = 0x123456;
  // The accented letter and the euro exist in Windows-1252, the omega and the emoji do not, and
  // the emoji takes two UTF-16 units. The line break must stay inside the paragraph, and the
  // control character must not be lost.
  editor::rtf::append_run(p, u"caf\u00e9 \u20ac \u03a9 \U0001F600 line\u2028break \u0001", face2);
  d.paragraphs.push_back(p);
  d.paragraphs.push_back(Paragraph{});  // an empty last paragraph
  p = Paragraph{0, true, {}};
  editor::rtf::append_run(p, u"bullet", RunFormat{});
  d.paragraphs.push_back(p);
  return d;
}

TEST(EditorRtf, WrittenFilesReadBackTheSame) {
  const std::vector<Document> documents = {Document{}, every_format()};
  for (const Document& d : documents) {
    const std::string written = editor::rtf::write_rtf(d);
    Document back;
    ASSERT_TRUE(editor::rtf::read_rtf(written, back)) << written;
    EXPECT_EQ(back, d) << written;
    // Writing the reread model again must give identical bytes, so repeated opening and saving
    // does not make a file drift.
    EXPECT_EQ(editor::rtf::write_rtf(back), written);
  }
}

TEST(EditorRtf, AnOutsideReaderShowsTheText) {
  // The shell lookup returns nonzero when the tool is absent, which skips the test instead of
  // failing it.
  if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf is not installed";
  char pattern[] = "/tmp/fundara-rtf-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;
  fundara_test::put_file(folder / "doc.rtf", editor::rtf::write_rtf(every_format()));
  const std::string command = "unrtf --text " + (folder / "doc.rtf").string() + " > " +
                              (folder / "out.txt").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string text = fundara_test::file_contents(folder / "out.txt");
  // The first piece spans three runs, so a format change must not add or lose blanks. The others
  // stop before the tab and the accented letter, whose form in the output is up to the tool.
  for (const char* piece : {"plain bold all three", "Centred {title} \\ with", "caf", "bullet"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in\n" << text;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
