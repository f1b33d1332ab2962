// The public grid routines: their statuses, defaults and the changes they make.

#include <array>

#include "grid_fixture.h"
#include "services/statuses.h"

namespace {

using grid_test::Grids;

// Grid 10 over dialog 111 (see the fixture), grid 20 over dialog 112 (double 10-20 "(F8.3)",
// integer 10-20, locked string).
class Api : public Grids {
 protected:
  // The definition line gives columns, rows and dialog number: "8 12 111" makes 8 columns by 12
  // rows, the bounds the tests below step over by one. The asserts are fatal, so a grid that
  // cannot be made ends the test here, before its body dereferences the record.
  void SetUp() override {
    Grids::SetUp();
    ASSERT_NE(define(10, "8 12 111"), nullptr);
    ASSERT_NE(define(20, "3 5 112"), nullptr);
    (void)last_error();
  }
  // Dereferences the slot without a null test, so it relies on SetUp having defined grid 10.
  static grid::GridRecord& g10() { return *grids()[10]; }
};

TEST_F(Api, StatusesOfTheCommonSteps) {
  // The calls are plain function pointers, so the lambdas capture nothing and carry their grid,
  // column and row numbers as literals.
  struct Case {
    const char* what;
    void (*call)();
    int status;
  };
  // Columns and rows count from 1 in the public routines, so column 0 is refused like column 9 of
  // 8 or row 13 of 12, with 1017. A column of the wrong kind gives 1111. A row count below 1 gives
  // 1113, but a column count of 0 gives 1017.
  const Case cases[] = {
      {"unknown grid", [] { grid::WGridPutCellDouble(99, 1, 1, 1.0); }, 1006},
      {"column 0", [] { grid::WGridPutCellDouble(10, 0, 1, 1.0); }, 1017},
      {"column beyond", [] { grid::WGridPutCellDouble(10, 9, 1, 1.0); }, 1017},
      {"row beyond", [] { grid::WGridPutCellDouble(10, 4, 13, 1.0); }, 1017},
      {"menu column", [] { grid::WGridPutCellDouble(10, 8, 1, 1.0); }, 1111},
      {"check box only", [] { grid::WGridPutCellCheckBox(10, 1, 1, 1); }, 1111},
      {"menu only", [] { grid::WGridPutCellOption(10, 6, 1, 1); }, 1111},
      {"numbers only", [] { double v; grid::WGridGetCellDouble(10, 5, 1, v); }, 1111},
      {"rows below 1", [] { grid::WGridRows(10, 0); }, 1113},
      {"insert none", [] { grid::WGridInsertRows(10, 1, 0); }, 1113},
      {"delete none", [] { grid::WGridDeleteRows(10, 1, -1); }, 1113},
      {"columns below 1", [] { grid::WGridColumns(10, 0, {}); }, 1017},
      {"label row beyond the maximum", [] { grid::WGridLabelRow(10, 13, "x"); }, 1017},
      {"label column beyond", [] { grid::WGridLabelColumn(10, 9, "x"); }, 1017},
      {"colour row beyond", [] { grid::WGridColourRow(10, 13, 0); }, 1017},
      {"set cell beyond", [] { grid::WGridSetCell(10, 9, 1); }, 1017},
  };
  for (const Case& c : cases) {
    // This has to be a copy, not a reference: it keeps the counts and the change mark from before
    // the call, to show that a refused call altered none of them.
    const grid::GridRecord before = g10();
    c.call();
    EXPECT_EQ(last_error(), c.status) << c.what;
    EXPECT_EQ(g10().changed, before.changed) << c.what;
    EXPECT_EQ(g10().rowCount, before.rowCount) << c.what;
    EXPECT_EQ(g10().columnCount, before.columnCount) << c.what;
  }
  // Without a current dialog even a put within the grid's bounds is refused, with 1005.
  dialog_current_flag() = false;
  grid::WGridPutCellDouble(10, 1, 1, 1.0);
  EXPECT_EQ(last_error(), 1005);
  // A count below 1 is refused before anything else.
  grid::WGridInsertRows(10, 1, 0);
  // Both faults are present here, no dialog and a count of 0; 1113 instead of 1005 shows which
  // test comes first.
  EXPECT_EQ(last_error(), 1113);
  // The same query gives 8, the column count, while a dialog is current. Without one it answers 0
  // and leaves the status at 0, unlike the put above.
  EXPECT_EQ(grid::WInfoGrid(10, 1), 0);
  EXPECT_EQ(last_error(), 0);
}

TEST_F(Api, PutsAndGets) {
  // A format given to a put becomes the column's.
  grid::WGridPutCellDouble(10, 4, 1, 2.0, "(F8.3)");
  // No format is passed here, so the three decimals come from the put before it; without that the
  // column would show four, as 2.25 does in a later test.
  grid::WGridPutCellDouble(10, 4, 2, 3.0);
  EXPECT_EQ(cell_text(10, 4, 2), "3.000");
  grid::WGridPutCellDouble(10, 4, 3, 0.0);
  // Starts at -1 so that a get which leaves the variable alone cannot pass for a stored zero. Zero
  // is a value like any other and must not be reported as an empty cell.
  double v = -1.0;
  grid::WGridGetCellDouble(10, 4, 3, v);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(last_error(), 0);
  // Strings store the number they read, without a range test.
  grid::WGridPutCellString(20, 1, 1, "1.5E3");
  // 1500 lies far outside the column's 10 to 20 and still reads back with status 0. Text that is
  // no number, as in the next row, reads as 0.
  grid::WGridGetCellDouble(20, 1, 1, v);
  EXPECT_EQ(v, 1500.0);
  EXPECT_EQ(last_error(), 0);
  grid::WGridPutCellString(20, 1, 2, "abc");
  grid::WGridGetCellDouble(20, 1, 2, v);
  EXPECT_EQ(v, 0.0);
  grid::WGridPutCellInteger(10, 4, 5, 7);
  EXPECT_EQ(last_error(), 0);
  // Never given a value: 1010 and the empty value.
  grid::WGridGetCellDouble(10, 4, 6, v);
  EXPECT_EQ(last_error(), 1010);
  EXPECT_EQ(v, -999.0);
  grid::WGridPutCellCheckBox(10, 6, 2, 1);
  int state = 0;
  grid::WGridGetCellCheckBox(10, 6, 2, state);
  EXPECT_EQ(state, 1);
  grid::WGridPutCellInteger(10, 1, 1, 12);
  EXPECT_EQ(cell_text(10, 1, 1), "12");
}

// A put outside the column's range reports it and stores the value all the same: the cell
// shows it, not the text it held before, and reads it back; the other cells keep theirs.
TEST_F(Api, APutOutsideTheRangeReportsItAndShowsTheValue) {
  // The row below is checked as well, since a put that strays past its cell, or an array put that
  // stops at the bad value, would show there.
  struct Case {
    const char* what;
    int column;
    void (*put)();
    const char* text;
    double value;
    double row_below;  // what row 3 reads back
  };
  // Column 1 shows three decimals but keeps the full number: -2.5123456789 appears as "-2.512" and
  // reads back unrounded. In the array case 1000 lands in row 2 and is reported, yet 12 still
  // reaches row 3, so the copy goes on past the bad value.
  const Case cases[] = {
      {"double", 1, [] { grid::WGridPutCellDouble(20, 1, 2, -2.5123456789); }, "-2.512", -2.5123456789, 15.0},
      {"real", 1, [] { grid::WGridPutCellReal(20, 1, 2, 0.25f); }, "0.250", 0.25, 15.0},
      {"integer", 2, [] { grid::WGridPutCellInteger(20, 2, 2, 7); }, "7", 7.0, 15.0},
      {"a column of doubles", 1,
       [] {
         const std::array<double, 3> values{15.0, 1000.0, 12.0};
         grid::WGridPutDouble(20, 1, values, 3);
       },
       "1000.000", 1000.0, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // String puts skip the range test, and 15 fits the range anyway, so each case starts from the
    // same three cells with no status of its own.
    for (int row = 1; row <= 3; ++row) grid::WGridPutCellString(20, c.column, row, "15");
    (void)last_error();
    c.put();
    EXPECT_EQ(last_error(), 1009);
    EXPECT_EQ(cell_text(20, c.column, 2), c.text);
    double v = 0.0;
    grid::WGridGetCellDouble(20, c.column, 2, v);
    EXPECT_EQ(v, c.value);
    grid::WGridGetCellDouble(20, c.column, 3, v);
    EXPECT_EQ(v, c.row_below);
  }
}

TEST_F(Api, NumbersOutsideTheRowsInViewGetAPlaceholderAndShowFormatted) {
  // With two rows in view, row 5 is out of sight. The record's arrays count from 0, so column 4,
  // row 5 is columns[3].doubles[4].
  g10().rowsInView = 2;
  grid::WGridPutCellDouble(10, 4, 5, 2.25);
  EXPECT_EQ(cell_text(10, 4, 5), "2.2500");
  EXPECT_EQ(g10().columns[3].doubles[4], 2.25);
}

TEST_F(Api, MenusAndOptions) {
  const std::array<std::string, 2> options{"Loose", "Dense"};
  // One option number for each of rows 1 to 3; row 1 gets option 2, "Dense".
  const std::array<int, 3> selections{2, 1, 2};
  grid::WGridPutMenu(10, 8, options, 2, selections, 3);
  int option = -1;
  char area[8] = "unset  ";
  grid::WGridGetCellMenu(10, 8, 1, &option, services::TextRef(area, 7));
  EXPECT_EQ(option, 2);
  // The option's text is cut to the caller's variable.
  char small[3];
  // The option pointer may be null when just the text is wanted. The three characters are filled
  // without a terminator, hence the explicit length in the comparison.
  grid::WGridGetCellMenu(10, 8, 1, nullptr, services::TextRef(small, 3));
  EXPECT_EQ(std::string(small, 3), "Den");
  // Rows past the selections get no option; option 0 leaves the text variable alone.
  grid::WGridGetCellMenu(10, 8, 5, &option, services::TextRef(area, 7));
  EXPECT_EQ(option, 0);
  // The blanks after "Dense" come from the first get, which padded the text to the seven
  // characters of the variable.
  EXPECT_EQ(std::string(area, 7), "Dense  ");
  // Fourteen selections for twelve rows: more than the grid holds is refused with 1018.
  const std::array<int, 14> many{};
  grid::WGridPutOption(10, 8, many, 14);
  EXPECT_EQ(last_error(), 1018);
}

TEST_F(Api, RowCounts) {
  grid::WGridRows(10, 500);
  EXPECT_EQ(last_error(), 1018);
  EXPECT_EQ(grid::WInfoGrid(10, 3), 12);
  grid::WGridRows(10, 5);
  for (int r = 1; r <= 5; ++r) grid::WGridPutCellInteger(10, 2, r, r);
  // Ten rows from row 3 reach past the fifth and last; the count is cut to the three that exist
  // and no error is reported. Rows 1 and 2 stay in place.
  grid::WGridDeleteRows(10, 3, 10);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(cell_text(10, 2, 2), "2");
  EXPECT_EQ(cell_text(10, 2, 3), "");
  // Deleting every row with shrink: WGridRows refuses, the rows keep their contents.
  grid::WGridDeleteRows(10, 1, 5, 1);
  EXPECT_EQ(last_error(), 1113);
  EXPECT_EQ(grid::WInfoGrid(10, 3), 5);
  EXPECT_EQ(cell_text(10, 2, 1), "1");
  // Without the shrink argument the row count need not fall to 0, so the same deletion is carried
  // out and the rows are emptied.
  grid::WGridDeleteRows(10, 1, 5);
  EXPECT_EQ(cell_text(10, 2, 1), "");
}

TEST_F(Api, AnOutOfRangeValueSurvivesAnInsertAboveIt) {
  // A string put stores without a range test; inserting rows above the cell moves it as it is.
  grid::WGridPutCellString(20, 1, 2, "99");
  // Too large for an integer column: it reads back as 2147483647, the largest 32-bit integer, and
  // the insert must carry that value along too.
  grid::WGridPutCellString(20, 2, 2, "1e300");
  grid::WGridInsertRows(20, 1, 1);
  EXPECT_EQ(last_error(), 0);
  double v = 0.0;
  grid::WGridGetCellDouble(20, 1, 3, v);
  EXPECT_EQ(v, 99.0);
  grid::WGridGetCellDouble(20, 2, 3, v);
  EXPECT_EQ(v, 2147483647.0);
  EXPECT_EQ(last_error(), 0);
}

TEST_F(Api, LabelsColumnsAndInformation) {
  grid::WGridLabelColumn(10, 0, "Corner");
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(grid::WInfoGrid(10, 10), 0);
  EXPECT_EQ(grid::WInfoGrid(10, 6), 1);
  EXPECT_EQ(grid::WInfoGrid(10, 16), 8);
  EXPECT_EQ(grid::WInfoGrid(10, 18), 0);
  EXPECT_EQ(grid::WInfoGrid(99, 1), 0);
  EXPECT_EQ(last_error(), 1006);
  // Starts at 5 to show that a failed lookup sets the variable to 0 instead of leaving it as it
  // was.
  int value = 5;
  EXPECT_EQ(grid::GridLookup(-1, 1, value), 0);
  EXPECT_EQ(value, 0);
  // The first entry names column 9 of 8, so the whole list is refused and the grid keeps its 8
  // columns.
  const std::array<int, 2> definitions{9, 1};
  grid::WGridColumns(10, 2, definitions);
  EXPECT_EQ(last_error(), 1017);
  EXPECT_EQ(grid::WInfoGrid(10, 1), 8);
  // An entry of 0 leaves a string column in first place; the 4 brings the old column 4, of
  // doubles, to second place.
  const std::array<int, 2> first{0, 4};
  grid::WGridColumns(10, 2, first);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(grid::WInfoGrid(10, 1), 2);
  EXPECT_EQ(grid::GridColumnTypeAt(g10(), 0), grid::column_type::string);
  EXPECT_EQ(grid::GridColumnTypeAt(g10(), 1), grid::column_type::double_value);
  int column = 0, row = 0;
  // The event value packs column times 262144 plus row: 786437 is 3 * 262144 + 5, column 3 and row
  // 5. This is why a grid of 262144 rows is refused in the last test.
  grid::GridCellFromEventValue(786437, column, row);
  EXPECT_EQ(column * 1000 + row, 3005);
  grid::GridCellFromEventValue(262145, column, row);
  EXPECT_EQ(column * 1000 + row, 1001);
}

TEST_F(Api, ARepeatedLargerGridsLineStaysWithinTheStorage) {
  grid::GridRecord& g = *grids()[20];
  const dialogs::GridLine line = dialogs::grid_line_read("30 500 112", 0);
  // The record was first defined with 3 columns and 5 rows, and its storage has that size. Asking
  // for 30 by 500 succeeds but is held to it, so row 5 takes a value and row 6 gives 1017.
  ASSERT_TRUE(grid::GridDefine(g, line, 6));
  EXPECT_EQ(grid::WInfoGrid(20, 1), 3);
  EXPECT_EQ(grid::WInfoGrid(20, 2), 5);
  EXPECT_EQ(grid::WInfoGrid(20, 3), 5);
  grid::WGridPutCellDouble(20, 1, 5, 15.0);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(cell_text(20, 1, 5), "15.000");
  grid::WGridPutCellDouble(20, 1, 6, 15.0);
  EXPECT_EQ(last_error(), 1017);
  const dialogs::GridLine smaller = dialogs::grid_line_read("2 2 112", 0);
  // A smaller line does take effect, and the counts drop to 2 by 2.
  ASSERT_TRUE(grid::GridDefine(g, smaller, 6));
  EXPECT_EQ(grid::WInfoGrid(20, 1), 2);
  EXPECT_EQ(grid::WInfoGrid(20, 3), 2);
}

TEST_F(Api, FailedDefinitionsMakeNoGrid) {
  EXPECT_EQ(define(30, "9 5 111"), nullptr);  // fewer controls than columns
  EXPECT_EQ(define(30, "2 5 999"), nullptr);  // no such dialog
  EXPECT_EQ(define(30, "0 5 111"), nullptr);
  EXPECT_EQ(define(30, "2 262144 111"), nullptr);
  // 1006, the status of an unknown grid, shows that none of the failed attempts left a grid behind
  // under number 30.
  grid::WGridRows(30, 2);
  EXPECT_EQ(last_error(), 1006);
}

}  // namespace
