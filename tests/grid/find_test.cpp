// Finding texts in grid cells and replacing them inside a cell, on records without windows.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "grid/find.h"
#include "grid_fixture.h"

namespace {

using grid_test::Grids;
namespace ff = grid::find_flag;

// Searches a small grid of known values and checks which cell becomes current, then checks
// replacing text inside single cells. fill defines grid 1 through the shared fixture, and find
// sets a starting cell, runs WGridFind and reads the result from the record's current column and
// row. The replace test asks GridSearchColumnInfo for a column's type and buffer length first,
// because GridCellReplace takes both. Public routines count cells from 1, while the record and the
// Grid functions that take it count from 0.
class Find : public Grids {
 protected:
  // Grid 1: 4 columns (string of 5 characters, integer, real, double) by 3 rows.
  //        1        2     3       4
  //   1  "ab"      12    1.5     2.25
  //   2  "xab"     120   0.5     "" (empty)
  //   3  "ab "     7     ""      12.0
  grid::GridRecord& fill() {
    grid::GridRecord& g = *define(1, "4 3 111");
    grid::WGridPutCellString(1, 1, 1, "ab");
    grid::WGridPutCellString(1, 1, 2, "xab");
    g.columns[0].texts[2] = "ab ";  // a blank the public routine would drop
    grid::WGridPutCellInteger(1, 2, 1, 12);
    grid::WGridPutCellInteger(1, 2, 2, 120);
    grid::WGridPutCellInteger(1, 2, 3, 7);
    grid::WGridPutCellReal(1, 3, 1, 1.5f, "(F4.1)");
    grid::WGridPutCellReal(1, 3, 2, 0.5f, "(F4.1)");
    grid::WGridPutCellDouble(1, 4, 1, 2.25, "(F5.2)");
    grid::WGridPutCellDouble(1, 4, 3, 12.0, "(F5.2)");
    return g;
  }
  // WGridFind from a current cell (1-based), giving the cell it ends on (0, 0 when none).
  static std::pair<int, int> find(grid::GridRecord& g, std::string_view text, int flags, int column, int row) {
    // The start is given from 1 and stored from 0, so a match in cell (4, 1) is read back as
    // currentColumn 3 and currentRow 0. EXPECT is used because ASSERT cannot appear in a function
    // that returns a value.
    EXPECT_EQ(grid::GridCurrentCellSet(g, column - 1, row - 1, -1), 0);
    bool found = false;
    grid::WGridFind(1, text, flags, found);
    // The pair (0, 0) can stand for no match because real cells start at (1, 1).
    if (!found) {
      EXPECT_EQ(g.currentColumn, column - 1) << "a failed search moves nothing";
      EXPECT_EQ(g.currentRow, row - 1);
      return {0, 0};
    }
    return {g.currentColumn + 1, g.currentRow + 1};
  }
};

TEST_F(Find, SearchesInOrderFromTheCurrentCellAndNeverWrapsAround) {
  grid::GridRecord& g = fill();
  constexpr int num = ff::numeric_columns;
  struct Case {
    const char* what;
    std::string_view text;
    int flags, column, row;
    std::pair<int, int> expected;
  };
  // Starting points are chosen so that a wrong order gives a different cell. From (2, 1), looking
  // for "2" down the column meets 120 at (2, 2), while going along the row passes 1.5 and meets
  // 2.25 at (4, 1). Going backwards from (3, 2) without the numeric flag skips 120 and stops at
  // "xab" in (1, 2).
  const Case cases[] = {
      {"by columns from the first cell", "ab", 0, 1, 1, {1, 1}},
      {"by columns after the current cell", "ab", ff::from_current, 1, 1, {1, 2}},
      {"on the last match: nothing, though earlier cells match", "ab", ff::from_current, 1, 3, {0, 0}},
      {"numbers only with the numeric flag", "12", ff::from_current, 1, 1, {0, 0}},
      {"numbers on their shown text", "12", num | ff::from_current, 1, 1, {2, 1}},
      {"the display format decides", "2.25", num, 1, 1, {4, 1}},
      {"by columns goes down before right", "2", num | ff::from_current, 2, 1, {2, 2}},
      {"by rows goes right before down", "2", num | ff::by_rows | ff::from_current, 2, 1, {4, 1}},
      {"by rows backwards: left in the row first", "ab", ff::by_rows | ff::backwards | ff::from_current, 3, 2, {1, 2}},
      {"by rows backwards: then the row above from its last column", "2", num | ff::by_rows | ff::backwards | ff::from_current, 1, 2, {4, 1}},
      {"case matters without the flag", "AB", 0, 1, 1, {0, 0}},
      {"case ignored with the flag", "AB", ff::ignore_case, 1, 1, {1, 1}},
      {"a trailing blank needs a blank in the cell", "ab ", 0, 1, 1, {1, 3}},
      {"an empty text matches the first cell taking part", "", ff::from_current, 1, 1, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(find(g, c.text, c.flags, c.column, c.row), c.expected);
  }
}

TEST_F(Find, TheRangeIsClippedAndColumnsWithoutTheFindBitAreSkipped) {
  grid::GridRecord& g = fill();
  bool found = true;
  // The range is column 1, rows 2 to 99 of a grid with 3 rows. Finding "xab" in row 2 shows that
  // the range's start counts too, since "ab" in row 1 would match first.
  grid::WGridFind(1, "ab", 0, found, 1, 1, 2, 99);
  EXPECT_TRUE(found);
  EXPECT_EQ(g.currentRow, 1);
  // Column 1 is the only string column, so without its find bit a search with no numeric flag has
  // no cells left. The number columns keep their bits, which is why the searchable kinds below
  // come to 2.
  ASSERT_EQ(grid::GridColumnFlagsSet(g, 0, grid::column_flag::all & ~grid::column_flag::find), 0);
  ASSERT_EQ(grid::GridCurrentCellSet(g, 0, 0, -1), 0);
  grid::WGridFind(1, "ab", 0, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(grid::grid_searchable_kinds(g), 2);
}

TEST_F(Find, FailuresReportUnderTheRoutinesName) {
  fill();
  // found starts as true before both failing calls, so reading false proves that the routine wrote
  // it. Grid 9 was never defined, which gives 1006.
  bool found = true;
  grid::WGridFind(9, "ab", 0, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(last_error(), 1006);
  // Grid 1 does exist, so 1005 comes from the dialog state alone. SetUp turns the flag on again
  // for the next test.
  dialog_current_flag() = false;
  found = true;
  grid::WGridFind(1, "ab", 0, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(last_error(), 1005);
}

TEST_F(Find, SearchableKindsFollowTheColumnTypes) {
  grid::GridRecord& g = *define(1, "8 3 111");
  // These are column numbers in dialog 111, counted from 1. The kinds add up as bits: 1 for
  // strings and 2 for numbers, so columns 1 and 3 together give 3.
  const std::array<int, 4> none{5, 6, 7, 8};
  const std::array<int, 2> numbers{2, 4};
  const std::array<int, 2> both{1, 3};
  grid::WGridColumns(1, 4, none);
  EXPECT_EQ(grid::grid_searchable_kinds(g), 0);
  bool found = true;
  // An empty text matches the first cell that takes part, so finding nothing here means that no
  // cell takes part at all.
  grid::WGridFind(1, "", ff::numeric_columns, found);
  EXPECT_FALSE(found) << "buttons, boxes, radios and menus are never searched";
  grid::WGridColumns(1, 2, numbers);
  EXPECT_EQ(grid::grid_searchable_kinds(g), 2);
  grid::WGridColumns(1, 2, both);
  EXPECT_EQ(grid::grid_searchable_kinds(g), 3);
}

TEST_F(Find, ReplaceWorksOnTheCellsOwnTextAndKeepsNumbersValid) {
  grid::GridRecord& g = fill();
  grid::WGridPutCellString(1, 1, 1, "aaa");
  struct Case {
    const char* what;
    int column, row;
    std::string_view find, replacement;
    bool ignoreCase;
    // This is the return value, which says that the text was found and not that the cell changed:
    // replacing "2" by "x" in 12 returns true, yet the cell stays 12.
    bool replaced;
    std::string after;
  };
  // Order matters, since later cases work on what earlier ones left: "xab" becomes "qb" and is
  // then expected unchanged twice. In the first case "aaa" grows to "aaaa" and "aaaaa", where the
  // five-character limit cuts the rest.
  const Case cases[] = {
      {"each replacement is skipped over, cut at the limit", 1, 1, "a", "aa", false, true, "aaaaa"},
      {"case ignored", 1, 2, "XA", "q", true, true, "qb"},
      {"case kept", 1, 2, "Q", "x", false, false, "qb"},
      {"a blank only in the cell's text, so removing blanks ends", 1, 3, " ", "", false, true, "ab"},
      {"no room behind the text counts as blanks", 1, 3, "b ", "c", false, false, "ab"},
      {"an integer that stays one", 2, 2, "2", "3", false, true, "130"},
      {"an integer that would not be one keeps its cell", 2, 1, "2", "x", false, true, "12"},
      {"an empty find text replaces nothing", 1, 2, "", "z", false, false, "qb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int type = 0;
    int options = 0;
    const int length = grid::GridSearchColumnInfo(g, c.column - 1, 7, type, options);
    g.unsavedChanges = 0;
    EXPECT_EQ(grid::GridCellReplace(g, type, c.column - 1, c.row - 1, length, c.find, c.replacement, c.ignoreCase),
              c.replaced);
    // cell_text drops trailing blanks, so it gives "ab" for "ab " as well. The return value and
    // the next case, which looks for "b " in the same cell, show that the blank is really gone.
    EXPECT_EQ(cell_text(1, c.column, c.row), c.after);
  }
  // Find and Replace agree on a text with a trailing blank: neither sees one after "ab".
  bool found = true;
  // The range holds only cell (1, 3), whose blank was removed in the loop above.
  grid::WGridFind(1, "b ", 0, found, 1, 1, 3, 3);
  EXPECT_FALSE(found);
}

TEST_F(Find, ColumnInfoGivesTheBufferOfEachSearchedType) {
  grid::GridRecord& g = fill();
  // Each pair holds the column type and the buffer length; the five-character string column gives
  // 6.
  const std::array<std::pair<int, int>, 4> expected{{{4, 6}, {5, 11}, {6, 50}, {7, 50}}};
  for (int c = 0; c < 4; ++c) {
    int type = 0;
    int options = 0;
    EXPECT_EQ(grid::GridSearchColumnInfo(g, c, 7, type, options), expected[static_cast<std::size_t>(c)].second);
    EXPECT_EQ(type, expected[static_cast<std::size_t>(c)].first);
    EXPECT_EQ(options, grid::column_flag::all);
    // With 4 in place of 7 only the string column still gives a length, and the number columns
    // give 0.
    EXPECT_EQ(grid::GridSearchColumnInfo(g, c, 4, type, options) != 0, c == 0);
  }
}

}  // namespace
