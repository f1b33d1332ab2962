// The cell store: storing, reading, clearing, moving rows, colours, labels and the operations
// no public routine reaches.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "grid_fixture.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace {

using grid_test::Grids;
namespace ct = grid::column_type;
namespace flag = grid::cell_flag;

// Dialog 111's columns: 1 string (limit 5), 2 integer, 3 real, 4 double, 5 button, 6 check box,
// 7 radio button, 8 menu (Clay, Sand, Rock).
constexpr int kString = 0, kInteger = 1, kReal = 2, kDouble = 3, kButton = 4, kCheck = 5, kRadio = 6, kMenu = 7;

TEST_F(Grids, ColumnsTakeTheirTypesAndListsFromTheDefinitionDialog) {
  grid::GridRecord* g = define(1, "8 12 111", grid::grid_style::column_header);
  ASSERT_NE(g, nullptr);
  const int types[] = {ct::string, ct::integer, ct::real, ct::double_value, ct::button, ct::check_box, ct::radio_button, ct::menu};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(grid::GridColumnTypeAt(*g, c), types[c]) << c;
  EXPECT_EQ(g->columns[kString].textLimit, 5);
  EXPECT_EQ(g->columns[kInteger].textLimit, 11);
  // The first item of a menu definition is the column's title, not an option.
  EXPECT_EQ(g->columns[kMenu].templ.items, (std::vector<std::string>{"Clay", "Sand", "Rock"}));
  EXPECT_EQ(grid::GridColumnLabelGet(*g, 1), "Name");
  EXPECT_EQ(grid::GridColumnLabelGet(*g, 0), "");
  EXPECT_EQ(g->columns[kDouble].width, 6 * 40 / 4);
  EXPECT_EQ(g->columns[kString].columnFlags, 31);
  // A read-only definition control locks every cell of its column.
  grid::GridRecord* locked = define(2, "3 4 112");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(grid::GridCellLockGet(*locked, 2, 3), 2);
  EXPECT_EQ(grid::GridCellLockGet(*locked, 1, 3), 1);
}

TEST_F(Grids, StoringNumbersReadsTheTextOnlyForAZeroValue) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  struct Case {
    int column;
    double value;
    const char* text;
    double stored;
    bool hasValue;
    bool valueSet;
  };
  const Case cases[] = {
      {kDouble, 0.0, "abc", 0.0, true, true},
      {kDouble, 0.0, "2.5", 2.5, true, true},
      {kDouble, 7.0, "", 7.0, false, false},   // a value without text reads as undefined
      {kDouble, 7.0, "   ", 7.0, true, false}, // a blank text is a text, not a value set
      {kInteger, -2.7, "-2.7", -2.0, true, true},
      {kReal, 0.1, "0.1", static_cast<double>(0.1f), true, true},
  };
  for (const Case& c : cases) {
    grid::GridCellStore(*g, c.column, 0, c.value, c.text, "");
    const std::uint8_t f = g->columns[c.column].cellFlags[0];
    EXPECT_EQ((f & flag::has_value) != 0, c.hasValue) << c.text;
    EXPECT_EQ((f & flag::value_set) != 0, c.valueSet) << c.text;
    const double stored = c.column == kInteger ? g->columns[c.column].ints[0]
                          : c.column == kReal  ? static_cast<double>(g->columns[c.column].reals[0])
                                               : g->columns[c.column].doubles[0];
    EXPECT_EQ(stored, c.stored) << c.text;
  }
  double v = 1.0;
  bool undefined = false;
  grid::GridCellStore(*g, kDouble, 1, 7.0, "", "");
  grid::GridCellValue(*g, kDouble, 1, v, undefined);
  EXPECT_TRUE(undefined);
  EXPECT_EQ(grid::GridCellDisplayText(*g, kDouble, 1, 2), "");
  EXPECT_EQ(g->changed, 1);
  EXPECT_EQ(g->unsavedChanges, 1);
}

TEST_F(Grids, NumbersBeyondTheCellTypeGiveDefinedValues) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr float kFltMax = std::numeric_limits<float>::max();
  struct Case {
    double value;
    int integer;
    float real;
  };
  const Case cases[] = {
      {kInf, std::numeric_limits<int>::max(), kFltMax},
      {-kInf, std::numeric_limits<int>::min(), -kFltMax},
      {1e300, std::numeric_limits<int>::max(), kFltMax},
      {-1e300, std::numeric_limits<int>::min(), -kFltMax},
      {3e9, std::numeric_limits<int>::max(), 3e9f},
  };
  for (const Case& c : cases) {
    grid::GridCellStore(*g, kInteger, 0, c.value, "1", "");
    grid::GridCellStore(*g, kReal, 0, c.value, "1", "");
    EXPECT_EQ(g->columns[kInteger].ints[0], c.integer) << c.value;
    EXPECT_EQ(g->columns[kReal].reals[0], c.real) << c.value;
  }
  grid::GridCellStore(*g, kInteger, 0, kNan, "1", "");
  grid::GridCellStore(*g, kReal, 0, kNan, "1", "");
  EXPECT_EQ(g->columns[kInteger].ints[0], 0);
  EXPECT_TRUE(std::isnan(g->columns[kReal].reals[0]));
}

TEST_F(Grids, TextsAndFormats) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  grid::GridCellStore(*g, kString, 0, 0.0, "abcdefg", "");
  EXPECT_EQ(grid::GridCellText(*g, kString, 0), "abcde");
  // A format differing only in letter case stays; any other, even an empty one, replaces it.
  g->columns[kDouble].templ.displayFormat = "(G15.5E2)";
  grid::GridCellStore(*g, kDouble, 0, 1.5, "1.5", "(g15.5e2)");
  EXPECT_EQ(g->columns[kDouble].templ.displayFormat, "(G15.5E2)");
  grid::GridCellStore(*g, kDouble, 0, 1.5, "1.5", "(F8.3)");
  EXPECT_EQ(grid::GridCellText(*g, kDouble, 0), "1.500");
  grid::GridCellStore(*g, kDouble, 0, 1.5, "1.5", "");
  EXPECT_EQ(g->columns[kDouble].templ.displayFormat, "");
  // Too wide for the format: asterisks.
  grid::GridCellStore(*g, kDouble, 1, 123456.0, "123456", "(F4.1)");
  EXPECT_EQ(grid::GridCellDisplayText(*g, kDouble, 1, 0), "****");
  // An integer cell without a value paints empty whatever it holds.
  g->columns[kInteger].ints[2] = 42;
  EXPECT_EQ(grid::GridCellDisplayText(*g, kInteger, 2, 2), "");
}

TEST_F(Grids, DisplayTextsByMode) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  grid::GridCellStore(*g, kCheck, 3, 0.0, "label", "");
  grid::GridCheckSet(*g, kCheck, 3, 1);
  grid::GridRadioSet(*g, kRadio, 2);
  struct Case {
    int column, row, mode;
    std::string text;
  };
  const Case cases[] = {
      {kCheck, 3, 0, "Yes"}, {kCheck, 4, 0, "No"}, {kCheck, 3, 1, "\xFE"}, {kCheck, 4, 1, "\xA8"},
      {kCheck, 3, 2, "label"}, {kRadio, 2, 0, "x"}, {kRadio, 1, 0, "o"}, {kRadio, 2, 1, "\xA4"},
      {kRadio, 1, 1, "\xA1"}, {kMenu, 5, 0, "Clay"},
  };
  for (const Case& c : cases) EXPECT_EQ(grid::GridCellDisplayText(*g, c.column, c.row, c.mode), c.text) << c.column << " " << c.row;
  // Options beyond the list, negative or none show nothing.
  for (const int option : {4, 100, 0, -5}) {
    grid::GridOptionSet(*g, kMenu, 6, option);
    EXPECT_EQ(grid::GridCellDisplayText(*g, kMenu, 6, 0), "") << option;
  }
}

TEST_F(Grids, ClearingKeepsLocksColoursMenusInModeZeroAndRadioLabels) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  grid::GridOptionSet(*g, kMenu, 1, 3);
  grid::GridCellClear(*g, kMenu, 1, 0);
  EXPECT_EQ(grid::GridOptionGet(*g, kMenu, 1), 3);
  grid::GridCellClear(*g, kMenu, 1, 2);
  EXPECT_EQ(grid::GridOptionGet(*g, kMenu, 1), 1);
  grid::GridCellStore(*g, kRadio, 1, 0.0, "choice", "");
  grid::GridRadioSet(*g, kRadio, 1);
  grid::GridCellClear(*g, kRadio, 1, 0);
  EXPECT_EQ(grid::GridCellText(*g, kRadio, 1), "choice");
  EXPECT_EQ(grid::GridRadioGet(*g, kRadio), 2);
  grid::GridCellStore(*g, kDouble, 1, 4.0, "4", "");
  grid::GridCellLockSet(*g, kDouble, 1, 2);
  grid::GridCellClear(*g, kDouble, 1, 0);
  EXPECT_EQ(grid::GridCellText(*g, kDouble, 1), "");
  EXPECT_EQ(grid::GridCellLockGet(*g, kDouble, 1), 2);
  // Clearing the whole grid keeps the radio selection and labels, empties everything else.
  grid::GridCellStore(*g, kString, 2, 0.0, "x", "");
  grid::GridCellStore(*g, kButton, 2, 0.0, "Press", "");
  grid::GridCheckSet(*g, kCheck, 2, 1);
  grid::GridCellsClearAll(*g);
  EXPECT_EQ(grid::GridCellText(*g, kString, 2), "");
  EXPECT_EQ(grid::GridCellText(*g, kButton, 2), "");
  EXPECT_EQ(grid::GridCheckGet(*g, kCheck, 2), 0);
  EXPECT_EQ(grid::GridRadioGet(*g, kRadio), 2);
  EXPECT_EQ(grid::GridCellText(*g, kRadio, 1), "choice");
}

TEST_F(Grids, RowMovesCarryRadioSelections) {
  struct Case {
    bool insert;
    int row, count, selected, expected;
  };
  const Case cases[] = {
      {true, 0, 2, 5, 7},   // inserting before row 0
      {false, 3, 3, 4, 3},  // deleting rows 3 to 5 with the selection inside
      {false, 3, 3, 9, 6},  // and below them
  };
  for (const Case& c : cases) {
    grid::GridRecord* g = define(1, "8 12 111");
    ASSERT_NE(g, nullptr);
    grid::GridRadioSet(*g, kRadio, c.selected);
    if (c.insert) grid::GridRowsInsert(*g, c.row, c.count, false, false);
    else grid::GridRowsDelete(*g, c.row, c.count, false);
    EXPECT_EQ(grid::GridRadioGet(*g, kRadio) - 1, c.expected) << c.insert << " " << c.selected;
  }
}

TEST_F(Grids, InsertingWithoutGrowingLosesTheLastRows) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  for (int r = 0; r < 12; ++r) grid::GridCellStore(*g, kInteger, r, r + 1.0, "x", "");
  grid::GridCellLockSet(*g, kInteger, 0, 2);
  grid::GridRowsInsert(*g, 0, 2, false, false);
  EXPECT_EQ(g->rowCount, 12);
  EXPECT_EQ(grid::GridCellText(*g, kInteger, 0), "");
  EXPECT_EQ(grid::GridCellLockGet(*g, kInteger, 0), 1);  // new rows are unlocked
  EXPECT_EQ(grid::GridCellLockGet(*g, kInteger, 2), 2);  // the lock moved with its cell
  EXPECT_EQ(grid::GridCellText(*g, kInteger, 2), "1");
  EXPECT_EQ(grid::GridCellText(*g, kInteger, 11), "10");
  EXPECT_EQ(grid::GridOptionGet(*g, kMenu, 0), 1);
}

TEST_F(Grids, InsertingNearTheEndOfAFullGridStaysInsideIt) {
  // Run under the sanitizers: the new rows were once cleared past the arrays.
  grid::GridRecord* g = define(1, "8 10 111");
  ASSERT_NE(g, nullptr);
  for (int r = 0; r < 10; ++r) grid::GridCellStore(*g, kString, r, 0.0, "r", "");
  grid::GridRowsInsert(*g, 7, 5, true, true);
  EXPECT_EQ(g->rowCount, 10);
  EXPECT_EQ(grid::GridCellText(*g, kString, 6), "r");
  for (int r = 7; r < 10; ++r) EXPECT_EQ(grid::GridCellText(*g, kString, r), "") << r;
}

TEST_F(Grids, ColouringACellCopiesTheColumnColoursAndColouringTheColumnDropsThem) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(grid::GridColumnColourSet(*g, kDouble, 0x0000FF, 0xFFFFFF), 0);
  ASSERT_EQ(grid::GridCellColourSet(*g, kDouble, 3, 0x00FF00, -2), 0);
  int text = 0, background = 0;
  grid::GridCellColours(*g, kDouble, 3, text, background);
  EXPECT_EQ(text, 0x00FF00);
  EXPECT_EQ(background, 0xFFFFFF);
  grid::GridCellColours(*g, kDouble, 4, text, background);
  EXPECT_EQ(text, 0x0000FF);
  ASSERT_EQ(grid::GridCellColourSet(*g, kDouble, 4, -1, -2), 0);
  grid::GridCellColours(*g, kDouble, 4, text, background);
  EXPECT_EQ(text, -1);
  ASSERT_EQ(grid::GridColumnColourSet(*g, kDouble, 0x123456, -2), 0);
  EXPECT_TRUE(g->columns[kDouble].cellColours.empty());
  grid::GridCellColours(*g, kDouble, 3, text, background);
  EXPECT_EQ(text, 0x123456);
  // Buttons, check boxes and radio buttons take no colours.
  EXPECT_EQ(grid::GridCellColourSet(*g, kCheck, 3, 0x00FF00, -2), 0);
  EXPECT_TRUE(g->columns[kCheck].cellColours.empty());
  EXPECT_EQ(grid::GridCellColourSet(*g, kDouble, 12, 0, 0), 1017);
}

TEST_F(Grids, LabelsOfTheCornerAndOfRowsBeyondTheRowCount) {
  grid::GridRecord* g = define(1, "8 12 111\n20\nFirst\nSecond", grid::grid_style::row_labels | grid::grid_style::column_header);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(grid::GridRowLabelGet(*g, 0), "First");
  EXPECT_EQ(grid::GridRowLabelGet(*g, 1), "Second");
  EXPECT_EQ(grid::GridRowLabelGet(*g, 2), "");
  EXPECT_EQ(g->rowLabelWidth, 6 * 20 / 4);
  grid::GridRowCountSet(*g, 5);
  grid::GridRowLabelSet(*g, 10, "Later");
  EXPECT_EQ(grid::GridRowLabelGet(*g, 10), "Later");
  grid::GridColumnLabelSet(*g, 0, "Corner");
  EXPECT_EQ(grid::GridColumnLabelGet(*g, 0), "Corner");
  grid::GridRecord* numbered = define(2, "2 3 112\n10\n", grid::grid_style::row_labels | grid::grid_style::numbered_rows);
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(grid::GridRowLabelGet(*numbered, 2), "3");
}

TEST_F(Grids, OperationsNoPublicRoutineReaches) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(grid::GridSelectionSet(*g, 3, 4, 1, 2), 0);
  EXPECT_EQ(g->selectionLeftColumn, 1);
  EXPECT_EQ(g->selectionBottomRow, 4);
  EXPECT_EQ(grid::GridSelectionSet(*g, 0, 0, 8, 0), 1017);
  EXPECT_EQ(grid::GridSelectionSet(*g, 0, 0, 0, 12), 1017);
  grid::GridSelectionClear(*g);
  EXPECT_FALSE(g->has_selection());
  EXPECT_EQ(grid::GridColumnFlagsSet(*g, kDouble, 8), 0);
  EXPECT_EQ(g->columns[kDouble].columnFlags, 8);
  EXPECT_EQ(grid::GridColumnFlagsSet(*g, 8, 8), 1017);
  EXPECT_EQ(grid::GridColumnRangeSet(*g, kDouble, 1.0, 2.0), 0);
  EXPECT_EQ(grid::GridValueInRange(*g, kDouble, 3.0), 0);
  EXPECT_EQ(grid::GridValueInRange(*g, kDouble, 1.5), 1);
  EXPECT_EQ(grid::GridColumnRangeSet(*g, -1, 1.0, 2.0), 1017);
  // Steps only for spin columns.
  EXPECT_EQ(grid::GridColumnStepSet(*g, kDouble, 0.5, 5.0), 1017);
  g->columns[kDouble].templ.spin = true;
  EXPECT_EQ(grid::GridColumnStepSet(*g, kDouble, 0.5, 5.0), 0);
  EXPECT_EQ(g->columns[kDouble].templ.largeStep, 5.0);
  grid::GridCellStore(*g, kDouble, 2, 2.0, "2", "");
  grid::GridCellsClearAll(*g);
  EXPECT_EQ(grid::GridCellText(*g, kDouble, 2), "");
}

TEST_F(Grids, TheEditorHoldsTheCurrentCellUntilItIsStored) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->editor.open);
  ASSERT_EQ(grid::GridCurrentCellSet(*g, kDouble, 0, -1), 0);
  grid::GridCellStore(*g, kDouble, 0, 3.0, "3", "");
  EXPECT_EQ(g->editor.text, "3");
  g->editor.text = "8.5";
  g->editor.modified = true;
  double v = 0.0;
  bool undefined = true;
  grid::GridCellValue(*g, kDouble, 0, v, undefined);
  EXPECT_EQ(v, 8.5);
  EXPECT_EQ(grid::GridCellDisplayText(*g, kDouble, 0, 0), "8.5");
  ASSERT_EQ(grid::GridCurrentCellSet(*g, kDouble, 1, -1), 0);
  EXPECT_EQ(g->columns[kDouble].doubles[0], 8.5);
  // A locked cell opens a read-only editor.
  grid::GridCellLockSet(*g, kDouble, 1, 2);
  EXPECT_TRUE(g->editor.readOnly);
  EXPECT_EQ(grid::GridCurrentCellSet(*g, 8, 0, -1), 1017);
}

// An editor whose text writes the number the program's put (or the editor's load) left there,
// as shown or in another spelling (zeros trailing or leading, a plus, another exponent), gives
// the number put, bit for bit, read with the editor open or committed, and stepped from it:
// 0.6099999999999999 shown as 0.6100 stays itself, 0.350 over 0.35 is not the digit sum
// 0.35000000000000003, and a put -0 keeps its sign. A text a digit apart is read as typed; an
// integer column goes by the integer grammar, so 7.0 there is a typed text.
TEST_F(Grids, AnEditorTextWritingTheNumberPutGivesTheNumberPut) {
  grid::GridRecord* g = define(1, "8 12 111");
  ASSERT_NE(g, nullptr);
  constexpr double kNear = 0.6099999999999999;
  constexpr const char* kAsShown = "";  // typed again as the cell shows it
  struct Case {
    int column;
    double put;
    const char* format;
    const char* shown;
    const char* typed;  // nullptr: untouched
    bool as_put;        // else read as the parse of the text typed
  };
  const Case cases[] = {
      {kDouble, kNear, "(F10.4)", "0.6100", nullptr, true},
      {kDouble, kNear, "(F10.4)", "0.6100", kAsShown, true},
      {kDouble, kNear, "(F10.4)", "0.6100", "0.61", true},
      {kDouble, kNear, "(F10.4)", "0.6100", "0.6101", false},
      {kDouble, 0.35, "(F10.2)", "0.35", "0.350", true},
      {kDouble, 0.35, "(F10.2)", "0.35", "+0.35", true},
      {kDouble, 0.35, "(F10.2)", "0.35", "00.35", true},
      {kDouble, 0.35, "(F10.2)", "0.35", "0.36", false},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.050000E+08", true},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.05E+008", true},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.05E8", true},
      {kDouble, 2.05e8, "(ES12.5)", "2.05000E+08", "2.05001E+08", false},
      {kDouble, -0.0, "(F10.4)", "0.0000", nullptr, true},
      {kDouble, -0.0, "(F10.4)", "0.0000", kAsShown, true},
      {kDouble, -0.0, "(F10.4)", "0.0000", "0", true},
      {kDouble, -0.0, "(F10.4)", "0.0000", "-0.0", false},  // its parse is -0 too
      {kDouble, -0.0, "(F10.4)", "0.0000", "0.0001", false},
      {kDouble, 0.0, "(F10.4)", "0.0000", kAsShown, true},
      {kInteger, 7.0, "", "7", "07", true},
      {kInteger, 7.0, "", "7", "+7", true},
      {kInteger, 7.0, "", "7", "7.0", false},
      {kInteger, 7.0, "", "7", "8", false},
  };
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  const auto parse = [](std::string_view text) {
    double v = 0.0;
    services::CStringToDoubleQuiet(v, text);
    return v;
  };
  for (const Case& c : cases) {
    const bool integer = c.column == kInteger;
    const double want = c.as_put ? c.put : integer ? services::saturated_int(parse(c.typed)) : parse(c.typed);
    for (const bool loaded : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.put << " " << (c.typed == nullptr ? "untouched" : *c.typed ? c.typed : "as shown")
                                      << (loaded ? ", put before the editor opened" : ", put into the open editor"));
      // Put into the open editor's cell, or into a cell the editor then opens on.
      ASSERT_EQ(grid::GridCurrentCellSet(*g, c.column, loaded ? 1 : 0, -1), 0);
      if (integer) {
        grid::WGridPutCellInteger(1, c.column + 1, 1, static_cast<int>(c.put));
      } else {
        grid::WGridPutCellDouble(1, c.column + 1, 1, c.put, c.format);
      }
      ASSERT_EQ(grid::GridCurrentCellSet(*g, c.column, 0, -1), 0);
      ASSERT_EQ(std::string(services::trimmed(g->editor.text)), c.shown);
      if (c.typed != nullptr) {
        g->editor.text = *c.typed ? std::string(c.typed) : std::string(g->editor.text);
        g->editor.modified = true;
      }
      EXPECT_EQ(g->editor.text_typed(), !c.as_put);
      double read = 1.0;
      bool undefined = true;
      grid::GridCellValue(*g, c.column, 0, read, undefined);
      EXPECT_FALSE(undefined);
      EXPECT_EQ(bits(read), bits(want)) << read;
      ASSERT_EQ(grid::GridCurrentCellSet(*g, c.column, 2, -1), 0);
      read = 1.0;
      grid::GridCellValue(*g, c.column, 0, read, undefined);
      EXPECT_EQ(bits(read), bits(want)) << read;
    }
  }
  // A spin column's arrows step from the number put, as its text shows it or in another spelling.
  grid::GridRecord* spin = define(2, "4 3 113");
  ASSERT_NE(spin, nullptr);
  ASSERT_EQ(grid::GridColumnStepSet(*spin, 2, 0.25, 1.0), 0);
  for (const auto& [typed, stepped] : {std::pair{"0.61", kNear + 0.25}, std::pair{"0.610", kNear + 0.25},
                                       std::pair{"0.611", parse("0.611") + 0.25}}) {
    ASSERT_EQ(grid::GridCurrentCellSet(*spin, 2, 0, -1), 0);
    grid::WGridPutCellDouble(2, 3, 1, kNear);
    ASSERT_EQ(spin->editor.text, "0.61");
    spin->editor.text = typed;
    spin->editor.modified = true;
    ASSERT_TRUE(grid::CellEditorSpin(*spin, 1));
    EXPECT_EQ(bits(spin->editor.value), bits(stepped)) << typed;
  }
}

}  // namespace

namespace {

using grid_test::Grids;

// The arrows of a spin column step the open editor by the column's steps: the value is read
// from a typed text first, held to the range, and for integers snapped to the step.
TEST_F(Grids, SpinStepsActOnTheEditorByTheColumnsSteps) {
  grid::GridRecord* g = define(1, "4 3 113");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(grid::GridColumnStepSet(*g, 0, 3.0, 8.0), 0);
  EXPECT_EQ(grid::GridColumnStepSet(*g, 3, 3.0, 8.0), 1017);  // an integer edit has no arrows
  struct Case {
    int column;
    const char* typed;  // nullptr: the cell as loaded
    int delta;
    bool stepped;
    const char* text;
    double value;
  };
  const Case cases[] = {
      {0, nullptr, 1, true, "3", 3.0},    // an empty cell steps from 0
      {0, "7", 1, true, "9", 9.0},        // 7 + 3 snaps to a multiple of 3
      {0, "-4", -5, true, "-8", -8.0},    // the large step, snapped toward 0 to it
      {0, "18", 5, true, "20", 20.0},     // held at the maximum, not snapped
      {0, "", -1, true, "-3", -3.0},      // a blank text counts as 0
      {0, "7", 2, false, "7", 7.0},       // no such step: the text stays, the value is read
      {1, "1.5", 1, true, "2.5", 2.5},    // the field record's steps: 1 and 5
      {2, "1", -5, true, "-4.00", -4.0},  // shown in the column's format
      {3, "4", 1, false, "4", 0.0},       // an integer edit keeps its loaded value
  };
  for (const Case& c : cases) {
    ASSERT_EQ(grid::GridCurrentCellSet(*g, c.column, 0, -1), 0);
    if (c.typed != nullptr) {
      g->editor.text = c.typed;
      g->editor.modified = true;
    }
    EXPECT_EQ(grid::CellEditorSpin(*g, c.delta), c.stepped) << c.column << " " << c.delta;
    EXPECT_EQ(g->editor.text.substr(0, std::string(c.text).size()), c.text) << c.column << " " << c.delta;
    EXPECT_EQ(g->editor.value, c.value) << c.column << " " << c.delta;
    if (c.stepped) {
      EXPECT_FALSE(g->editor.modified);
      // The stepped value is what the cell keeps.
      ASSERT_EQ(grid::GridCurrentCellSet(*g, c.column, 1, -1), 0);
      double stored = 0.0;
      bool undefined = true;
      grid::GridCellValue(*g, c.column, 0, stored, undefined);
      EXPECT_EQ(stored, c.value);
      EXPECT_FALSE(undefined);
    }
    ASSERT_EQ(grid::GridCurrentCellSet(*g, c.column, 1, -1), 0);
    grid::GridCellClear(*g, c.column, 0, 0);
  }
  // A locked cell's arrows do nothing.
  grid::GridCellLockSet(*g, 0, 2, 2);
  ASSERT_EQ(grid::GridCurrentCellSet(*g, 0, 2, -1), 0);
  EXPECT_FALSE(grid::CellEditorSpin(*g, 1));
  EXPECT_EQ(g->editor.text, "");
}

}  // namespace
