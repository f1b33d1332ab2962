// Reading extension blocks, without any window: the shapes the lines are read into.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/extension_parse.h"

namespace {

using dialogs::ExtensionLine;
using dialogs::extension_parse;
namespace section = dialogs::section;

// Every stored line ends in one blank before its line feed, and the block in a NUL.
std::string stored(std::initializer_list<std::string_view> lines) {
  // Two lines "[Checks]" and "1005 1" come out as "[Checks] \n1005 1 \n" with the NUL after them.
  std::string text;
  for (std::string_view l : lines) {
    text += l;
    text += " \n";
  }
  // Added as a character, the NUL counts in the string's size; appended as the literal "\0" it
  // would add nothing.
  text += '\0';
  return text;
}

TEST(ExtensionParse, ExampleBlockOfTheBasicAndAdvancedDialog) {
  const auto parsed = extension_parse(stored({"[Menus]", "1006 4 3", "Null", "Cohesive", "Granular",
                                              "Weak Rocks", "[Tabs]", "1001 2 121", "121 Basic",
                                              "122 Advanced", "[Colours]", "1005 000 000 255 256 256 256"}));
  ASSERT_EQ(parsed.lines.size(), 3u);
  const ExtensionLine& menu = parsed.lines[0];
  EXPECT_EQ(menu.section, section::menus);
  EXPECT_EQ(menu.field, 1006);
  // The id goes to field and is not repeated here. The first number, 4, tells how many of the
  // following lines are items.
  EXPECT_EQ(menu.numbers, (std::vector<int>{4, 3}));
  EXPECT_EQ(menu.items, (std::vector<std::string>{"Null", "Cohesive", "Granular", "Weak Rocks"}));
  const ExtensionLine& tabs = parsed.lines[1];
  EXPECT_EQ(tabs.section, section::tabs);
  EXPECT_EQ(tabs.field, 1001);
  EXPECT_EQ(tabs.numbers, (std::vector<int>{2, 121}));
  ASSERT_EQ(tabs.pages.size(), 2u);
  EXPECT_EQ(tabs.pages[0].pageId, 121);
  EXPECT_EQ(tabs.pages[0].label, "Basic");
  EXPECT_EQ(tabs.pages[1].pageId, 122);
  EXPECT_EQ(tabs.pages[1].label, "Advanced");
  const ExtensionLine& colours = parsed.lines[2];
  EXPECT_EQ(colours.field, 1005);
  // Leading zeros don't change a number, so 000 is 0, and 256 is kept rather than held to 255.
  EXPECT_EQ(colours.numbers, (std::vector<int>{0, 0, 255, 256, 256, 256}));
}

TEST(ExtensionParse, RangesAndFormatsOfTheAnalysisOptions) {
  const auto parsed = extension_parse(
      stored({"[Ranges]", "1174 10 1000", "1175 0 0.17900E+309", "[Formats]", "1314 (F5.2)   "}));
  ASSERT_EQ(parsed.lines.size(), 3u);
  EXPECT_EQ(parsed.lines[0].reals, (std::vector<double>{10.0, 1000.0}));
  // 0.17900E+309 is 1.79e308, which still fits a double, whose largest value is about 1.797e308.
  EXPECT_GT(parsed.lines[1].reals[1], 1.78e308);  // an open upper end
  EXPECT_EQ(parsed.lines[2].section, section::formats);
  // Both the three blanks written above and the one that stored adds are gone.
  EXPECT_EQ(parsed.lines[2].text, "(F5.2)");
}

TEST(ExtensionParse, MenuItemsKeepBlankLinesAsEmptyItems) {
  // There is no NUL in this text: the block may end with the string as well. The 3 counts the
  // blank line, too.
  std::string text = "[Menus] \n7 3 0 \nOne \n \nThree \n";
  const auto parsed = extension_parse(text);
  ASSERT_EQ(parsed.lines.size(), 1u);
  EXPECT_EQ(parsed.lines[0].items, (std::vector<std::string>{"One", "", "Three"}));
}

TEST(ExtensionParse, TabLabelLosesTheLineLastCharacter) {
  // The final blank of every stored line goes; a line written without it loses a letter.
  const auto parsed = extension_parse("[Tabs] \n1001 2 5 \n121 Basic \n122 Advanced\n");
  ASSERT_EQ(parsed.lines.size(), 1u);
  ASSERT_EQ(parsed.lines[0].pages.size(), 2u);
  EXPECT_EQ(parsed.lines[0].pages[0].label, "Basic");
  EXPECT_EQ(parsed.lines[0].pages[1].label, "Advance");
}

TEST(ExtensionParse, LinesBeforeTheFirstHeaderAndEncodingLinesAreLeftOut) {
  const auto parsed =
      extension_parse(stored({"1005 1", "[Encoding]", "1 1252", "[Checks]", "1005 1", "[Unknown]", "3 4"}));
  // The first "1005 1" has no section and "1 1252" stands under [Encoding]; what is left is "1005
  // 1", "[Unknown]" and "3 4".
  ASSERT_EQ(parsed.lines.size(), 3u);
  EXPECT_EQ(parsed.lines[0].section, section::checks);
  EXPECT_EQ(parsed.lines[0].field, 1005);
  // An unknown header is a data line of the section before it: its id reads as 0.
  EXPECT_EQ(parsed.lines[1].section, section::checks);
  EXPECT_EQ(parsed.lines[1].field, 0);
  EXPECT_EQ(parsed.lines[2].field, 3);
}

TEST(ExtensionParse, DialogLineWithAndWithoutItsStretchPart) {
  // Lines here have no id, so the first number goes into numbers as well. A fourth number, even 0,
  // sets continues and is not stored with the others.
  const auto parsed = extension_parse(stored({"[Dialog]", "0 1115 1 0", "1"}));
  ASSERT_EQ(parsed.lines.size(), 2u);
  EXPECT_TRUE(parsed.lines[0].continues);
  EXPECT_EQ(parsed.lines[0].numbers, (std::vector<int>{0, 1115, 1}));
  EXPECT_FALSE(parsed.lines[1].continues);
  EXPECT_EQ(parsed.lines[1].numbers, (std::vector<int>{1}));
}

TEST(ExtensionParse, FontLineReadsSizeFaceWeightAndItalic) {
  // The comma ends the face, which can therefore hold blanks. The last 0 is not kept.
  const auto parsed = extension_parse(stored({"[Fonts]", "1005 10 Times New Roman,700 1 0"}));
  ASSERT_EQ(parsed.lines.size(), 1u);
  EXPECT_EQ(parsed.lines[0].text, "Times New Roman");
  EXPECT_EQ(parsed.lines[0].numbers, (std::vector<int>{10, 700, 1}));
}

TEST(ExtensionParse, BadInputReadsQuietly) {
  struct Case {
    std::string text;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"[Checks] \n1005 x \n", {0}},                        // no digits: 0
      {"[Checks] \n1005 -7 \n", {-7}},                      // a minus sign belongs to the number
      {"[Checks] \n1005 99999999999999 \n", {2147483647}},  // too many digits stay at the largest
      {"[Lengths] \n1005\n", {0}},                          // nothing after the id
  };
  for (const Case& c : cases) {
    const auto parsed = extension_parse(c.text);
    ASSERT_EQ(parsed.lines.size(), 1u) << c.text;
    EXPECT_EQ(parsed.lines[0].numbers, c.numbers) << c.text;
  }
  // Only the count is checked: "abc" is no number and 1e400 is past the range of a double, yet
  // both places are filled.
  const auto ranges = extension_parse("[Ranges] \n1 abc 1e400 \n");
  ASSERT_EQ(ranges.lines.size(), 1u);
  EXPECT_EQ(ranges.lines[0].reals.size(), 2u);
}

TEST(ExtensionParse, CountsBeyondTheBlockStopAtItsEnd) {
  const auto menus = extension_parse("[Menus] \n1006 1000000 1 \nOne \nTwo \n");
  ASSERT_EQ(menus.lines.size(), 1u);
  EXPECT_EQ(menus.lines[0].items.size(), 2u);
  // The count is the largest int, so adding anything to it would overflow; the end of the block
  // has to stop the reading.
  const auto tabs = extension_parse("[Tabs] \n1001 2147483647 1 \n121 A \n");
  ASSERT_EQ(tabs.lines.size(), 1u);
  EXPECT_EQ(tabs.lines[0].pages.size(), 1u);
}

TEST(ExtensionParse, LongLinesAreCut) {
  const std::string long_item(3000, 'x');
  const auto parsed = extension_parse("[Menus] \n1 1 0 \n" + long_item + " \n[Formats] \n2 " + long_item + "\n");
  ASSERT_EQ(parsed.lines.size(), 2u);
  ASSERT_EQ(parsed.lines[0].items.size(), 1u);
  EXPECT_EQ(parsed.lines[0].items[0].size(), dialogs::kExtensionLineMax);
  // The id and its blank stand on the same line, so the text may come out shorter than the limit.
  EXPECT_LE(parsed.lines[1].text.size(), dialogs::kExtensionLineMax);
}

TEST(ExtensionParse, TheBlockEndsAtItsNul) {
  std::string text = "[Checks] \n1 1 \n";
  text += '\0';
  text += "2 1 \n";
  const auto parsed = extension_parse(text);
  EXPECT_EQ(parsed.lines.size(), 1u);
}

TEST(ExtensionParse, GridLinesAreReadAsFarAsTheGridTakesThem) {
  // The grid reads further lines for its row labels; parsing goes on after what it read.
  const auto consumer = [](int, std::string_view rest) -> std::size_t {
    const std::size_t second_line = rest.find('\n') + 1;
    // For the first grid line rest is "3 4 130 \nlabels 40 \n...", so second_line is 9 and 19 is
    // returned, the end of the label line without its line feed. The last grid line has no second
    // line feed: find gives npos, and the line is still read.
    return rest.find('\n', second_line);
  };
  const auto parsed = extension_parse("[Grids] \n1200 3 4 130 \nlabels 40 \n1201 2 2 131 \n", consumer);
  ASSERT_EQ(parsed.lines.size(), 2u);
  EXPECT_EQ(parsed.lines[0].field, 1200);
  EXPECT_EQ(parsed.lines[0].text, "3 4 130 \nlabels 40 ");
  EXPECT_EQ(parsed.lines[1].field, 1201);
  // Without a grid to ask, the line's three numbers are read.
  const auto plain = extension_parse("[Grids] \n1200 3 4 130 \n");
  // Read this way the text ends with the third number; the consumer's text above kept its final
  // blank.
  EXPECT_EQ(plain.lines[0].text, "3 4 130");
}

}  // namespace
