// Grid cells as an HTML table: the document and fragment forms with their options, and texts
// that hold markup characters and letters beyond ASCII read back through python3's HTML parser.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "grid_files_fixture.h"

namespace {

using grid_test::GridFiles;
using Lines = std::vector<std::string>;
namespace html = grid::html_option;
namespace style = grid::grid_style;

// Saves sample grids as HTML and checks the files in two ways: line by line against expected
// markup, and by the texts that a real HTML parser gets back. The first test runs a table of
// option sets, each on a newly made grid that is filled and coloured before WGridSaveHTML runs.
// The second puts one awkward text in several places and saves it as a document and as a fragment.
// Both check the error code before reading the output, so a failed save is not mistaken for wrong
// markup.
Lines lines_of(const std::string& text) {
  Lines out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Whole lines are compared, so "<table>" does not match a fragment's "<table border=2 ...>".
bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

TEST_F(GridFiles, WritesTheDocumentOrFragmentEachOptionAsks) {
  struct Case {
    const char* what;
    int options;
    std::optional<std::string_view> title;
    // Colours keep red in the lowest byte while HTML writes it first, so 0xFF0000 is expected as
    // #0000ff. The cell's text colour 0x0000FF likewise comes out as #ff0000.
    std::optional<int> background;
    bool checkLabel;
    Lines first;  // the first lines
    Lines last;   // the last lines
    // These lines may stand anywhere in the file and in any order, unlike first and last, which
    // are tied to the two ends.
    Lines present;
    bool cellColours;
  };
  const Lines documentEnd{"</table>", "</body>", "</html>"};
  const std::string doctype = "<!doctype html public \"-//w3c//dtd html 4.01//en\">";
  // The document is UTF-8 and says so; a fragment has no head to say it in.
  const std::string charset = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
  // Centring shows as margins in a document's style but as a center element in a fragment. A title
  // of blanks leaves the title element empty and writes no heading. With both check options and a
  // label the tick mark is expected, and the cell's class changes from cc to cl; check_yes_no
  // alone gives Y and N.
  const Case cases[] = {
      {"a document", 0, "Piles & \"loads\"", 0xFF0000, false,
       {doctype, "<html>", "<head>", charset, "<title>Piles &amp; &quot;loads&quot;</title>", "<style>",
        "body {background-color:#0000ff;}"},
       documentEnd,
       {"table, table td, table th {border-style:solid; border-width:2px; border-color:#808080; padding: 5px; "
        "border-collapse: collapse;}",
        "<h2>Piles &amp; &quot;loads&quot;</h2>", "<table>", "<tr><td></td>", "<th>Name</th>", "<td class=\"rl\">R1</td>",
        "<td class=\"cl\" style=\"background-color:#00ff00;color:#ff0000;\">Clay &quot;soft&quot;, grey</td>",
        "<td class=\"cl\">&nbsp;</td>", "<td class=\"cc\">&bull;</td>",
        "<td class=\"cc\"><span style=\"visibility: hidden;\">&bull;</span></td>",
        "<td class=\"cc\"><input type=\"radio\" value=\"\" disabled></td>",
        "<td class=\"cc\"><input type=\"radio\" value=\"\" checked></td>", "<td class=\"cl\">Sand</td>"},
       true},
      {"a fragment", html::fragment, std::nullopt, std::nullopt, false,
       {"<table border=2 cellpadding=5 style=\"border-collapse: collapse;\">", "<tr><td></td>",
        "<th style=\"text-align:center;\">Name</th>"},
       {"</tr>", "</table>"},
       {"<td style=\"text-align:left; font-weight: bold;\">R1</td>",
        "<td style=\"text-align:left;background-color:#00ff00;color:#ff0000;\">Clay &quot;soft&quot;, grey</td>",
        "<td style=\"text-align:center;\">&bull;</td>"},
       true},
      {"a centred fragment with a title", html::fragment | html::centred, "Title", std::nullopt, false,
       {"<center>", "<h2>Title</h2>", "<table border=2 cellpadding=5 style=\"border-collapse: collapse;\">"},
       {"</table>", "</center>"}, {}, true},
      {"a centred document with a blank title", html::centred, "   ", std::nullopt, false, {doctype, "<html>", "<head>", charset, "<title></title>"},
       documentEnd,
       {"table, table td, table th {border-style:solid; border-width:2px; border-color:#808080; padding: 5px; "
        "margin-left:auto; margin-right:auto;border-collapse: collapse;}",
        "<table>"},
       true},
      {"no colours", html::no_colours, std::nullopt, std::nullopt, false, {doctype}, documentEnd,
       {"table, table td, table th {border-style:solid; border-width:2px; border-color:#000000; padding: 5px; "
        "border-collapse: collapse;}",
        "<td class=\"cl\">Clay &quot;soft&quot;, grey</td>"},
       false},
      {"check marks, labelled check boxes", html::check_marks | html::check_yes_no, std::nullopt, std::nullopt, true, {doctype},
       documentEnd,
       {"<td class=\"cl\">&#10003; tick</td>", "<td class=\"cl\"><span style=\"visibility: hidden;\">&#10003;</span></td>"},
       true},
      {"check boxes as Y and N", html::check_yes_no, std::nullopt, std::nullopt, false, {doctype}, documentEnd,
       {"<td class=\"cc\">Y</td>", "<td class=\"cc\">N</td>"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // define replaces the record stored under id 1, so the colours and the "tick" label of one
    // case do not reach the next.
    grid::GridRecord* g = make(1, 3, style::column_header | style::row_labels);
    ASSERT_NE(g, nullptr);
    sample(1);
    // Grey differs from the #000000 border expected under no_colours, so the two outcomes can be
    // told apart.
    grid::GridLineColourSet(*g, 0x808080);
    ASSERT_EQ(grid::GridCellColourSet(*g, 0, 0, 0x0000FF, 0x00FF00), 0);
    if (c.checkLabel) g->columns[5].texts[0] = "tick";
    // The 2 before the background is the border width, seen as border-width:2px in a document and
    // border=2 in a fragment.
    grid::WGridSaveHTML(1, path("out.html"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, c.options, c.title, 2,
                        c.background);
    ASSERT_EQ(last_error(), 0);
    const Lines lines = lines_of(fundara_test::file_contents(path("out.html")));
    // The iterator arithmetic below would run outside the vector if the file had fewer lines, so
    // the test stops here in that case.
    ASSERT_GE(lines.size(), c.first.size() + c.last.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(c.first.size())), c.first);
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(c.last.size()), lines.end()), c.last);
    for (const std::string& line : c.present) EXPECT_TRUE(has(lines, line)) << line;
    // rfind with position 0 matches only at the start of a line. That keeps out the body and table
    // style rules, which also contain "color:#" and are written even when cells have no colours.
    const bool anyCellColour = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("<td", 0) == 0 && l.find("color:#") != std::string::npos;
    });
    EXPECT_EQ(anyCellColour, c.cellColours);
    EXPECT_EQ(has(lines, charset), (c.options & html::fragment) == 0);
    // A missing or blank title must not leave an empty heading behind.
    EXPECT_EQ(has(lines, "<h2></h2>") || has(lines, "<h2>   </h2>"), false);
  }
}

TEST_F(GridFiles, MarkupCharactersInTextsReadBackThroughAnHtmlParser) {
  grid::GridRecord* g = make(1, 2, style::column_header);
  ASSERT_NE(g, nullptr);
  // The code page's letters come out as UTF-8, which the parser reads the file as.
  const std::string text = "a<b & \"c\" \xf8\xe9\x80";
  // The same text as Unicode: the single bytes f8, e9 and 80 in the cell become ø, é and the euro
  // sign.
  const std::string read = "a<b & \"c\" \u00f8\u00e9\u20ac";
  grid::WGridPutCellString(1, 1, 1, text);
  g->columns[6].texts[0] = text;  // the radio button's label
  // Header, string cell, radio label and title all carry the same text, so each place that writes
  // text is checked for its own escaping.
  grid::WGridLabelColumn(1, 2, text);
  for (const int options : {0, html::fragment}) {
    SCOPED_TRACE(options);
    grid::WGridSaveHTML(1, path("marks.html"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, options, text, std::nullopt,
                        std::nullopt, "font-family: x</style><b>");
    ASSERT_EQ(last_error(), 0);
    // FUNDARA_FIXTURES_DIR has to be a string literal, because it is joined to its neighbours at
    // compile time. The script's output is matched below as one "name=text" entry per line.
    const std::string output = test_support::command_output("python3 " FUNDARA_FIXTURES_DIR "/grid/html_texts.py '" +
                                                            path("marks.html") + "'");
    const Lines parsed = lines_of(output);
    EXPECT_TRUE(has(parsed, "h2=" + read));
    EXPECT_TRUE(has(parsed, "th=" + read));
    EXPECT_TRUE(has(parsed, "td=" + read));
    EXPECT_TRUE(has(parsed, "input value=" + read));
    // The blank after "td=" separates this line from the string cell's, so one cannot pass for the
    // other.
    EXPECT_TRUE(has(parsed, "td= " + read));  // the label after the radio button
    // Only the full document has a head, and so a title and a style element to check.
    if (options == 0) {
      EXPECT_TRUE(has(parsed, "title=" + read));
      // The style text cannot end the style element early: it is all the style's text.
      EXPECT_NE(output.find("font-family: x\\3C /style>\\3C b>;}"), std::string::npos) << output;
    }
  }
}

}  // namespace
