// [Grids] lines read as the grid reads them, and the faults the resource compiler refuses.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/extension_parse.h"
#include "dialogs/grid_line.h"

namespace {

using dialogs::grid_line_read;
constexpr std::uint32_t kLabels = dialogs::kGridLineRowLabels;

TEST(GridLine, SoundLinesAndHowFarTheyAreRead) {
  // The text starts after the grid's id. With style 0 the reading ends at "2 50 111", 8
  // characters, and the next line is left for the block.
  const dialogs::GridLine plain = grid_line_read("2 50 111 \n1118 1 1 5 \n", 0);
  EXPECT_TRUE(plain.faults.empty());
  EXPECT_EQ(plain.columns, 2);
  EXPECT_EQ(plain.rows, 50);
  EXPECT_EQ(plain.dialogId, 111);
  EXPECT_EQ(plain.consumed, 8u);  // the end of the third number
  const std::string text = "2 3 111 \n20 \nFirst \nSecond \nThird \n1118 1 1 5 \n";
  const dialogs::GridLine labelled = grid_line_read(text, kLabels);
  EXPECT_TRUE(labelled.faults.empty());
  EXPECT_EQ(labelled.labelWidth, 20);
  EXPECT_EQ(labelled.labels, (std::vector<std::string>{"First", "Second", "Third"}));
  // With labels the blank after "Third" is taken and its line feed is not, so the caller goes on
  // at a line end.
  EXPECT_EQ(text.substr(labelled.consumed, 7), "\n1118 1");
  // Numbered rows read the width line only.
  const dialogs::GridLine numbered = grid_line_read(text, kLabels | dialogs::kGridLineNumberedRows);
  EXPECT_TRUE(numbered.labels.empty());
  EXPECT_EQ(text.substr(numbered.consumed, 7), "\nFirst ");
}

TEST(GridLine, FaultsOfBadLines) {
  struct Case {
    const char* text;
    std::uint32_t style;
    const char* fault;
  };
  // Only the first fault is compared, as a bad line may have more. 262143 rows is the largest
  // count taken: 262144 is refused here and 262143 passes below. A section header among the labels
  // ends them early, so the next section is not swallowed.
  const Case cases[] = {
      {"", 0, "the column count is missing or not a number"},
      {"x 5 111", 0, "the column count is missing or not a number"},
      {"2x 5 111", 0, "the column count is missing or not a number"},
      {"0 5 111", 0, "the column count is below 1"},
      {"2 -3 111", 0, "the row count is below 1"},
      {"2 262144 111", 0, "the row count is above 262143"},
      {"2 5", 0, "the column-definition dialog is missing or not a number"},
      {"2 2 111", kLabels, "the row-label width line is missing"},
      {"2 2 111 \nwide \n", kLabels, "the row-label width is missing or not a number"},
      {"2 3 111 \n20 \nOne \n", kLabels, "the row labels end after 1 of 3 lines"},
      {"2 2 111 \n20 \nOne \n[Ranges] \n", kLabels, "the row labels end after 1 of 2 lines (a section header follows)"},
  };
  for (const Case& c : cases) {
    const dialogs::GridLine line = grid_line_read(c.text, c.style);
    ASSERT_FALSE(line.faults.empty()) << c.text;
    EXPECT_EQ(line.faults.front(), c.fault) << c.text;
  }
  EXPECT_TRUE(grid_line_read("2 262143 111", 0).faults.empty());
}

TEST(GridLine, ALabelledGridKeepsTheBlockReadingAfterItsLabels) {
  // The row count 2 makes grid_line_read take the width line and two labels. Were they left
  // unread, "20", "One" and "Two" would count as further lines of [Grids] and the size would not
  // be 2.
  const std::string block = "[Grids] \n7 2 2 111 \n20 \nOne \nTwo \n[Checks] \n5 1 \n";
  const auto parsed = dialogs::extension_parse(block, [](int, std::string_view rest) {
    return grid_line_read(rest, kLabels).consumed;
  });
  ASSERT_EQ(parsed.lines.size(), 2u);
  EXPECT_EQ(parsed.lines[1].section, dialogs::section::checks);
  EXPECT_EQ(parsed.lines[1].field, 5);
}

}  // namespace
