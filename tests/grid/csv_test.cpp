// Grid cells as CSV and TSV: the bytes written (golden files), the reading of every field kind
// and line shape, files longer than the reader's block, and the file failures.

#include <cerrno>
#include <string>
#include <vector>

#include "grid_files_fixture.h"
#include "services/atomic_save.h"
#include "services/file_io.h"

namespace {

using grid_test::GridFiles;
using Rows = std::vector<std::string>;
namespace save = grid::csv_save;
namespace load = grid::csv_load;
namespace style = grid::grid_style;

// The directory macro is joined to "/grid/" by literal concatenation, so it has to expand to a
// string literal.
std::string golden(const char* name) { return fundara_test::file_contents(std::string(FUNDARA_FIXTURES_DIR "/grid/") + name); }

TEST_F(GridFiles, SavesTheGoldenBytesForEachDialectAndOption) {
  ASSERT_NE(make(1, 3, style::column_header | style::row_labels), nullptr);
  sample(1);
  struct Case {
    const char* file;
    int options;
  };
  // The four empty bounds in the save select the whole grid, so the cases differ in their options
  // alone.
  for (const Case& c : {Case{"save_plain.csv", 0}, Case{"save_labels.csv", save::labels | save::empty_values | save::button_texts},
                        Case{"save_no_quotes.csv", save::no_quotes}}) {
    grid::WGridSave(1, path(c.file), std::nullopt, std::nullopt, std::nullopt, std::nullopt, c.options);
    EXPECT_EQ(last_error(), 0) << c.file;
    EXPECT_EQ(fundara_test::file_contents(path(c.file)), golden(c.file)) << c.file;
  }
  // A TSV name in capitals: tabs, no quotes; a column left out of files is not written.
  ASSERT_EQ(grid::GridColumnFlagsSet(*grid::grid_of(1), 4, grid::column_flag::all & ~grid::column_flag::files), 0);
  grid::WGridSave(1, path("save_labels.TSV"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, save::labels);
  EXPECT_EQ(fundara_test::file_contents(path("save_labels.TSV")), golden("save_labels.TSV"));
  // Saving changes nothing in the grid.
  grid::grid_of(1)->changed = 0;
  grid::WGridSave(1, path("again.csv"));
  EXPECT_EQ(grid::grid_of(1)->changed, 0);
}

TEST_F(GridFiles, ChoosesTabsOnlyForTheExtensionTsv) {
  struct Case {
    const char* name;
    bool tabs;
  };
  // Case and trailing blanks do not matter, but the extension must be the last one of the file
  // name itself: "a.tsv.csv" and a folder called "dir.tsv" both give commas.
  for (const Case& c : {Case{"a.tsv", true}, Case{"a.TsV  ", true}, Case{"a.tsv2", false}, Case{"a", false},
                        Case{"dir.tsv/a", false}, Case{"a.csv", false}, Case{"a.tsv.csv", false}})
    EXPECT_EQ(grid::csv_uses_tabs(c.name), c.tabs) << c.name;
}

TEST_F(GridFiles, SavesARangeAndALineWithoutSavedColumnsAsCrLfAlone) {
  ASSERT_NE(make(1, 3), nullptr);
  sample(1);
  // The bounds are first and last column, then first and last row. Row 0 is held to 1, so columns
  // 2 and 3 of rows 1 and 2 are written; both cells of row 2 are empty and leave just the
  // separator.
  grid::WGridSave(1, path("part.csv"), 2, 3, 0, 2, save::no_quotes);
  EXPECT_EQ(fundara_test::file_contents(path("part.csv")), "12,1.50\r\n,\r\n");
  // Bounds beyond the grid are held to it, the extreme ones too.
  grid::WGridSave(1, path("held.csv"), -2147483647 - 1, 2, 3, 2147483647, save::no_quotes);
  EXPECT_EQ(fundara_test::file_contents(path("held.csv")), "a,b,-7\r\n");
  // The first column lies after the last, so no column is chosen, yet each of the three rows still
  // writes its line end.
  grid::WGridSave(1, path("empty.csv"), 2147483647, -2147483647 - 1);
  EXPECT_EQ(fundara_test::file_contents(path("empty.csv")), "\r\n\r\n\r\n");
  // Clearing the flags of all eight columns, the one for files among them, reaches the same output
  // by another way.
  for (int c = 0; c < 8; ++c) ASSERT_EQ(grid::GridColumnFlagsSet(*grid::grid_of(1), c, 0), 0);
  grid::WGridSave(1, path("none.csv"));
  EXPECT_EQ(fundara_test::file_contents(path("none.csv")), "\r\n\r\n\r\n");
}

TEST_F(GridFiles, ReadsEachFieldKindAndLineShape) {
  // Every row starts as "old|99|9.00|9.000||Yes|o|Clay", the last one holding the radio
  // selection. An emptied row shows an empty menu as its first option and keeps the radio mark.
  const std::string kOld = "old|99|9.00|9.000||Yes|o|Clay";
  const std::string kOldLast = "old|99|9.00|9.000||Yes|x|Clay";
  const std::string kEmptied = "|||||No|o|Clay";
  const std::string kEmptiedLast = "|||||No|x|Clay";
  struct Case {
    const char* what;
    std::string text;
    // Options and growing are passed straight to the reader. Its return value is checked against
    // status, while errors met in placing a single field show up in lastError, so a read can
    // return 0 and still leave 1055 behind.
    int options;
    bool grow;
    int status;
    Rows rows;
    int lastError;
  };
  // The radio column has one marked row at a time. It starts on row 4, so a file that puts "x" in
  // row 1 takes the mark away and row 4 ends as kEmptied; otherwise the emptied row 4 keeps it and
  // ends as kEmptiedLast. In the growing case lines e and f add rows 5 and 6, which fills the
  // capacity, and line g gives 1054. Among the numbers, 2147483648 is one more than a 32-bit
  // integer holds.
  const Case cases[] = {
      {"quoted fields, doubled quotes, CR LF; a short file empties the rows below",
       "\"Clay \"\"soft\"\", grey\",12,\"1.50\",\"2.250\",\"\",Yes,x,\"Sand\"\r\n\"a,b\",-7,3,,,no,o,Rock\r\n", 0, false, 0,
       {"Clay \"soft\", grey|12|1.50|2.250||Yes|x|Sand", "a,b|-7|3.00|||No|o|Rock", kEmptied, kEmptied}, 0},
      {"a line with fewer fields empties the rest of its row",
       "x,1\nold,99,9,9,,Yes,o,Clay\nold,99,9,9,,Yes,o,Clay\nold,99,9,9,,Yes,o,Clay\n", 0, false, 0,
       {"x|1||||No|o|Clay", kOld, kOld, kOldLast}, 0},
      {"a line with too many fields: 1054, that row and those below emptied",
       "a,1\nb,2,3,4,,yes,o,Rock,surplus\nc,3\n", 0, false, 1054,
       {"a|1||||No|o|Clay", kEmptied, kEmptied, kEmptiedLast}, 0},
      {"a last line without a line feed is read",
       "a,1\nb,2", 0, false, 0, {"a|1||||No|o|Clay", "b|2||||No|o|Clay", kEmptied, kEmptiedLast}, 0},
      {"more lines than rows: 1054 without growing",
       "a\nb\nc\nd\ne\n", 0, false, 1054,
       {"a|||||No|o|Clay", "b|||||No|o|Clay", "c|||||No|o|Clay", "d|||||No|x|Clay"}, 0},
      {"growing rows up to the capacity, then 1054",
       "a\nb\nc\nd\ne\nf\ng\n", 0, true, 1054,
       {"a|||||No|o|Clay", "b|||||No|o|Clay", "c|||||No|o|Clay", "d|||||No|x|Clay", "e|||||No|o|Clay",
        "f|||||No|o|Clay"},
       0},
      {"check boxes: yes in any case with trailing blanks checks",
       "a,,,,,yEs  \nb,,,,,YES\nc,,,,,no\nd,,,,,yes!\n", 0, false, 0,
       {"a|||||Yes|o|Clay", "b|||||Yes|o|Clay", "c|||||No|o|Clay", "d|||||No|x|Clay"}, 0},
      {"radio: a lower-case x selects the row, anything else changes nothing",
       "a,,,,,,x\nb,,,,,,X\nc,,,,,,o\n", 0, false, 0,
       {"a|||||No|x|Clay", "b|||||No|o|Clay", "c|||||No|o|Clay", kEmptied}, 0},
      {"numbers: a letter, two points or too large a number empty the cell",
       "a,1x\nb,,1.2.3\nc,,,4e400\nd,2147483648\n", 0, false, 0,
       {"a|||||No|o|Clay", "b|||||No|o|Clay", "c|||||No|o|Clay", "d|||||No|x|Clay"}, 4},
      {"menus: no match keeps the option (1055), an empty field selects none, case does not count",
       "a,,,,,,,Gravel\nb,,,,,,,\nc,,,,,,,ROCK\n", 0, false, 0,
       {"a|||||No|o|Clay", "b|||||No|o|", "c|||||No|o|Rock", kEmptiedLast}, 1055},
      {"trailing blanks go, except in strings with option 8",
       "a  ,  5  \n", load::keep_blanks, false, 0, {"a  |5||||No|o|Clay", kEmptied, kEmptied, kEmptiedLast}, 0},
      {"a line feed ends the line even inside quotes",
       "\"a\nb\",1\n", 0, false, 0, {kEmptied, "\",|||||No|o|Clay", kEmptied, kEmptiedLast}, 0},
      {"an empty file empties every row", "", 0, false, 0, {kEmptied, kEmptied, kEmptied, kEmptiedLast}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Four rows with room for six, made anew for each case so that growth or a moved radio mark
    // does not carry over.
    grid::GridRecord* g = make(1, 4, 0, 6);
    ASSERT_NE(g, nullptr);
    for (int r = 1; r <= 4; ++r) {
      grid::WGridPutCellString(1, 1, r, "old");
      grid::WGridPutCellInteger(1, 2, r, 99);
      grid::WGridPutCellReal(1, 3, r, 9.0f);
      grid::WGridPutCellDouble(1, 4, r, 9.0);
      grid::WGridPutCellCheckBox(1, 6, r, 1);
      grid::WGridPutCellOption(1, 8, r, 1);
    }
    // Column and row count from 0 here: this marks the seventh column in the fourth row.
    grid::GridRadioSet(*g, 6, 3);
    // Checks the starting contents first; without them an emptied row could not be told from one
    // the reader never touched.
    ASSERT_EQ(rows_of(*g), (Rows{kOld, kOld, kOld, kOldLast}));
    (void)last_error();
    const grid::CsvReadOutcome out = grid::grid_csv_read(*g, c.text, false, c.options, c.grow);
    EXPECT_EQ(out.status, c.status);
    // The vectors are compared by length too, so this also checks how many rows the grid has after
    // growing or refusing to grow.
    EXPECT_EQ(rows_of(*g), c.rows);
    EXPECT_EQ(last_error(), c.lastError);
  }
}

TEST_F(GridFiles, OutOfRangeNumbersKeepTheCellAndUnmatchedMenusReportAtOnce) {
  grid::GridRecord* g = make(1, 2);
  ASSERT_NE(g, nullptr);
  // Index 1 is the second column, the one the puts call column 2; it now accepts 10 to 20.
  ASSERT_EQ(grid::GridColumnRangeSet(*g, 1, 10, 20), 0);
  grid::WGridPutCellInteger(1, 2, 1, 15);
  grid::WGridPutCellOption(1, 8, 2, 2);
  // 25 is above the range and "Gravel" is not among the menu's options, so each line carries one
  // fault along with fields that are good.
  fundara_test::put_file(path("in.csv"), "a,25\nb,11,,,,,,Gravel\n");
  grid::WGridLoad(1, path("in.csv"));
  EXPECT_EQ(last_error(), 1009);
  // Unlike a direct put, the load does not store the value outside the range: row 1 keeps 15. Row
  // 2 takes 11 and keeps its option "Sand". The status left at the end is 1009, although the
  // unmatched option comes later in the file.
  EXPECT_EQ(rows_of(*g), (Rows{"a|15||||No|x|Clay", "b|11||||No|o|Sand"}));
}

TEST_F(GridFiles, ReadsLabelLinesAndRowLabels) {
  grid::GridRecord* g = make(1, 2, style::column_header | style::row_labels);
  ASSERT_NE(g, nullptr);
  // With row labels shown, the first field of each line belongs to the label column: "Corner" in
  // the label line, then "P" and "Q". Row 1 therefore gets "a" and 1 from the second and third
  // fields, and row 2 has a label but no cells.
  const std::string text = "\"Corner\",\"N\",\"C\"\nP,a,1\nQ\n";
  EXPECT_EQ(grid::grid_csv_read(*g, text, false, load::labels, false).status, 0);
  // Label 0 is the corner, so the labels of the columns themselves start at 1, while row labels
  // start at 0.
  EXPECT_EQ(grid::GridColumnLabelGet(*g, 0), "Corner");
  EXPECT_EQ(grid::GridColumnLabelGet(*g, 1), "N");
  EXPECT_EQ(grid::GridColumnLabelGet(*g, 2), "C");
  EXPECT_EQ(grid::GridColumnLabelGet(*g, 3), "");  // the rest of the label line is emptied
  EXPECT_EQ(grid::GridRowLabelGet(*g, 0), "P");
  EXPECT_EQ(grid::GridRowLabelGet(*g, 1), "Q");
  EXPECT_EQ(rows_of(*g), (Rows{"a|1||||No|x|Clay", "|||||No|o|Clay"}));
}

TEST_F(GridFiles, RoundTripsThroughFilesLongerThanABlock) {
  constexpr int kRows = 3000;
  grid::GridRecord* out = make(1, kRows, style::column_header | style::row_labels);
  ASSERT_NE(out, nullptr);
  sample(1);
  // The sample's first rows are left as they are. The texts hold quotes and a comma, so they come
  // back whole only if the quoting is right in both directions.
  for (int r = 4; r <= kRows; ++r) {
    grid::WGridPutCellString(1, 1, r, "row \"" + std::to_string(r) + "\", with text");
    // Runs from -4852 in row 4 to 106000 in row 3000, so both signs are written and read.
    grid::WGridPutCellInteger(1, 2, r, r * 37 - 5000);
    // Eighths need at most three decimals, which the column shows, so nothing is lost in the text
    // form.
    grid::WGridPutCellDouble(1, 4, r, r / 8.0);
    grid::WGridPutCellOption(1, 8, r, 1 + r % 3);
  }
  // A text at its limit, all quotes: twice the limit and more once written, across blocks.
  grid::WGridPutCellString(1, 1, 2, std::string(grid_test::kLongTextLimit, '"'));
  // The same options go to the save and the load: a label line that was written must also be read
  // as one, or it would land in the first row.
  const int options = save::labels | save::button_texts;
  for (const char* name : {"big.csv", "big.tsv"}) {
    SCOPED_TRACE(name);
    grid::WGridSave(1, path(name), std::nullopt, std::nullopt, std::nullopt, std::nullopt, options);
    ASSERT_EQ(last_error(), 0);
    // Makes sure the file really is long; a small one would pass without crossing a block.
    ASSERT_GT(fundara_test::file_contents(path(name)).size(), 2 * grid::kCsvFieldLimit);
    // Loads into a second grid, so cells left over from the first cannot make the comparison
    // succeed.
    grid::GridRecord* in = make(2, kRows, style::column_header | style::row_labels);
    ASSERT_NE(in, nullptr);
    grid::WGridLoad(2, path(name), 0, options);
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(rows_of(*in), rows_of(*out));
    // This is the cell of quotes from row 2. Its length shows that the doubled quotes were undone
    // and the text was not cut.
    EXPECT_EQ(grid::GridCellText(*in, 0, 1).size(), static_cast<std::size_t>(grid_test::kLongTextLimit));
    EXPECT_EQ(grid::GridColumnLabelGet(*in, 0), "Layer");
    EXPECT_EQ(grid::GridRowLabelGet(*in, kRows - 1), "R" + std::to_string(kRows));
  }
}

// A file in UTF-8 (what the save writes) or in the code page (earlier saves, other programs)
// loads the same cells; a character the code page has not becomes "?", and a string column's
// limit counts characters, not the bytes UTF-8 takes for them. The byte-order mark a
// spreadsheet puts first is no part of the first cell, whether the rest is UTF-8 or not.
TEST_F(GridFiles, LoadsUtf8OrTheCodePageCountingCharacters) {
  struct Case {
    const char* what;
    const char* grid;  // 111: a string column first (at most 5 characters); 113: an integer
    std::string file;
    std::string cell;
  };
  // In the first case five characters take 2+2+3+2+2 = 11 bytes in UTF-8 and must still fit a
  // column of five. The byte-order mark stands in a literal of its own because a hexadecimal
  // escape would otherwise swallow the digits or the letters a to f after it. In the last case the
  // byte E9 before a comma is not valid UTF-8, so the text is taken as code page in spite of the
  // mark.
  const Case cases[] = {
      {"UTF-8", "8 3 111", "\u00f8\u00e9\u20ac\u00e9\u00f8,1\n", "\xf8\xe9\x80\xe9\xf8"},
      {"the code page", "8 3 111", "\xf8\xe9\x80\xe9\xf8,1\n", "\xf8\xe9\x80\xe9\xf8"},
      {"UTF-8 beyond the code page", "8 3 111", "\u4e2d \u00f8,1\n", "? \xf8"},
      {"a byte-order mark before a text", "8 3 111", "\xEF\xBB\xBF" "abc\u00e9,1\n", "abc\xe9"},
      {"a byte-order mark before a number", "4 3 113", "\xEF\xBB\xBF" "17,1\n", "17"},
      {"a byte-order mark before the code page", "8 3 111", "\xEF\xBB\xBF" "ab\xe9,1\n", "ab\xe9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid::GridRecord* g = define(1, c.grid);
    ASSERT_NE(g, nullptr);
    fundara_test::put_file(path("in.csv"), c.file);
    grid::WGridLoad(1, path("in.csv"));
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(grid::GridCellText(*g, 0, 0), c.cell);
  }
}

TEST_F(GridFiles, AFieldLongerThanTheReaderHoldsEndsTheLoadWithAReadError) {
  grid::GridRecord* g = define(1, "8 3 111");  // strings of at most 5 characters
  ASSERT_NE(g, nullptr);
  // Row 3 is where a file that merely ended early would empty the cell; a read error must leave
  // it.
  grid::WGridPutCellString(1, 1, 3, "keep");
  // The long field stands on the second line, so one good line is placed before the reader gives
  // up, and the "b" after it is not reached.
  const std::string text = "a,1\n" + std::string(grid::kCsvFieldLimit + 10, 'z') + "\nb\n";
  EXPECT_EQ(grid::grid_csv_read(*g, text, false, 0, false).status, 2);
  // What was placed stays; nothing below is emptied.
  EXPECT_EQ(grid::GridCellText(*g, 0, 0), "a");
  EXPECT_EQ(grid::GridCellText(*g, 0, 2), "keep");
  fundara_test::put_file(path("long.csv"), text);
  // The same text through a file: the status the reader returned above now has to arrive as the
  // last error.
  grid::WGridLoad(1, path("long.csv"));
  EXPECT_EQ(last_error(), 2);
}

TEST_F(GridFiles, FileFailuresAreStatusOneOrTwoAndKeepTheOldFile) {
  ASSERT_NE(make(1, 3), nullptr);
  sample(1);
  struct Case {
    std::string name;
    int status;
  };
  // A folder bearing a file's name: saving to it fails with 1, and further down loading from it
  // fails with 2.
  std::filesystem::create_directories(path("folder.csv"));
  for (const Case& c : {Case{"    ", 1}, Case{path("folder.csv"), 1}, Case{path("no/such/folder.csv"), 1}}) {
    grid::WGridSave(1, c.name);
    EXPECT_EQ(last_error(), c.status) << c.name;
    grid::WGridSaveHTML(1, c.name);
    EXPECT_EQ(last_error(), c.status) << c.name;
  }
  fundara_test::put_file(path("old.csv"), "old contents\r\n");
  // Makes the save fail in its write step as if the disk were full. The old file must survive byte
  // for byte, so the new contents cannot have been written over it directly.
  services::atomic_save_fault(services::SaveStep::write, ENOSPC);
  grid::WGridSave(1, path("old.csv"));
  EXPECT_EQ(last_error(), 2);
  EXPECT_EQ(fundara_test::file_contents(path("old.csv")), "old contents\r\n");
  // Now the failure comes at the rename, the step that would put the new file in the old one's
  // place; the old contents must still be there.
  services::atomic_save_fault(services::SaveStep::rename, EIO);
  grid::WGridSaveHTML(1, path("old.csv"));
  EXPECT_EQ(last_error(), 2);
  EXPECT_EQ(fundara_test::file_contents(path("old.csv")), "old contents\r\n");
  // The exact listing shows that the failed saves left no partly written file beside the old one.
  EXPECT_EQ(fundara_test::listing(path("")), (std::set<std::string>{"folder.csv", "old.csv"}));

  // Reading: a missing file is 1 from the open routine, a folder 2 from the read; the grid
  // stays as it was.
  const Rows before = rows_of(*grid::grid_of(1));
  grid::WGridLoad(1, path("missing.csv"));
  EXPECT_EQ(last_error(), 1);
  grid::WGridLoad(1, path("folder.csv"));
  EXPECT_EQ(last_error(), 2);
  EXPECT_EQ(rows_of(*grid::grid_of(1)), before);
  // old.csv exists and can be read, so 1005 can come only from the missing current dialog.
  dialog_current_flag() = false;
  grid::WGridLoad(1, path("old.csv"));
  EXPECT_EQ(last_error(), 1005);
}

}  // namespace
