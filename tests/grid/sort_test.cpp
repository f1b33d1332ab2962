// Sorting rows: the keys of every column kind, what moves with a row, the checks, and large
// grids on a small stack.

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "grid/sort.h"
#include "grid_fixture.h"

namespace {

using grid_test::Grids;
namespace opt = grid::sort_option;

// Dialog 111's columns, 1-based as WGridSort takes them.
constexpr int kString = 1, kInteger = 2, kDouble = 4, kButton = 5, kRadio = 7;
// The one grid number used for sorting. Later definitions reuse it, so a record pointer from an
// earlier make must not be kept.
constexpr int kGrid = 1;

// Fixture for the sort tests. make defines grid kGrid, fill stores into it through the public
// routines by that number, and column_texts reads the result back from the record, so make has to
// come before fill.
class Sort : public Grids {
 protected:
  // Six rows (the exchange sort) or more (the quicksort); row labels R1.. when asked.
  grid::GridRecord* make(int rows, std::uint32_t style = 0) {
    // The definition reads columns, rows, dialog: "8 6 111" is eight columns and six rows, typed
    // by dialog 111.
    std::string line = "8 " + std::to_string(rows) + " 111";
    if ((style & grid::grid_style::row_labels) != 0) {
      // With row labels the definition goes on with a line for the label width, then one line per
      // label. Labels name the starting row, so "R5" found at the top shows that row 5's label
      // moved there.
      line += "\n20";
      for (int r = 1; r <= rows; ++r) line += "\nR" + std::to_string(r);
    }
    grid::GridRecord* g = define(kGrid, line, style);
    // An ASSERT cannot be used in a function that returns a value, so callers check the pointer
    // again before using it.
    EXPECT_NE(g, nullptr);
    return g;
  }
  // Each row: a name in the string column, an integer; empty where the text is "-".
  static void fill(const std::vector<std::string>& names, const std::vector<int>& numbers) {
    // Both lists are indexed by the same row, so numbers needs at least as many entries as names,
    // even where the numbers play no part in the case.
    for (std::size_t i = 0; i < names.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      // "-" skips the put altogether: the cell stays as defined, without a value, instead of
      // receiving an empty text.
      if (names[i] != "-") grid::WGridPutCellString(kGrid, kString, row, names[i]);
      if (numbers[i] != kEmpty) grid::WGridPutCellInteger(kGrid, kInteger, row, numbers[i]);
    }
  }
  // Takes a 1-based column like WGridSort, while the store counts from 0, hence the column - 1.
  // Numbers come back as their cell texts, and a cell without a value as "".
  static std::vector<std::string> column_texts(const grid::GridRecord& g, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount; ++r) out.push_back(grid::GridCellText(g, column - 1, r));
    return out;
  }
  // Marks "store nothing" in fill, so the smallest int cannot itself serve as a test key.
  static constexpr int kEmpty = std::numeric_limits<int>::min();
};

using Texts = std::vector<std::string>;

TEST_F(Sort, OrdersRowsByEachKeyKindAndMovesWhatTheOptionsSay) {
  struct Case {
    const char* what;
    int rows;
    std::uint32_t style;
    // Runs after the grid is defined and before the sort. It gets the record because some cases
    // set texts, colours or the editor directly.
    std::function<void(grid::GridRecord&)> setUp;
    int column;
    int options;
    int firstRow;
    // At 0 the sort is called without a row range, and firstRow is then not passed either.
    int lastRow;  // 0: the default
    std::function<void(const grid::GridRecord&)> check;
  };
  const Case cases[] = {
      {"one row changes nothing",
       6, 0, [](grid::GridRecord&) { fill({"d", "c", "b", "a", "f", "e"}, {4, 3, 2, 1, 6, 5}); }, kString, 0, 3, 3,
       [](const grid::GridRecord& g) { EXPECT_EQ(column_texts(g, kString), (Texts{"d", "c", "b", "a", "f", "e"})); }},
      {"firstRow above lastRow changes nothing",
       6, 0, [](grid::GridRecord&) { fill({"d", "c", "b", "a", "f", "e"}, {4, 3, 2, 1, 6, 5}); }, kString, 0, 5, 2,
       [](const grid::GridRecord& g) {
         EXPECT_EQ(column_texts(g, kString), (Texts{"d", "c", "b", "a", "f", "e"}));
         // The loop resets changed after the set-up, so 0 here means the sort itself did not mark
         // the grid.
         EXPECT_EQ(g.changed, 0);
       }},
      {"a part of the rows",
       6, 0, [](grid::GridRecord&) { fill({"d", "c", "b", "a", "f", "e"}, {4, 3, 2, 1, 6, 5}); }, kInteger, 0, 2, 4,
       [](const grid::GridRecord& g) { EXPECT_EQ(column_texts(g, kString), (Texts{"d", "a", "b", "c", "f", "e"})); }},
      {"empty texts last, ascending",
       9, 0, [](grid::GridRecord&) { fill({"m", "-", "b", "z", "-", "a", "q", "c", "-"}, {0, 0, 0, 0, 0, 0, 0, 0, 0}); },
       kString, 0, 1, 0,
       [](const grid::GridRecord& g) { EXPECT_EQ(column_texts(g, kString), (Texts{"a", "b", "c", "m", "q", "z", "", "", ""})); }},
      {"empty texts last, descending",
       9, 0, [](grid::GridRecord&) { fill({"m", "-", "b", "z", "-", "a", "q", "c", "-"}, {0, 0, 0, 0, 0, 0, 0, 0, 0}); },
       kString, opt::descending, 1, 0,
       [](const grid::GridRecord& g) { EXPECT_EQ(column_texts(g, kString), (Texts{"z", "q", "m", "c", "b", "a", "", "", ""})); }},
      {"empty numbers last, ascending",
       8, 0, [](grid::GridRecord&) { fill({"a", "b", "c", "d", "e", "f", "g", "h"}, {5, kEmpty, -3, 9, kEmpty, 0, 100, -7}); },
       kInteger, 0, 1, 0,
       [](const grid::GridRecord& g) {
         // The keys compare as numbers: as texts, "100" would come before "5" and "-3" before
         // "-7".
         EXPECT_EQ(column_texts(g, kInteger), (Texts{"-7", "-3", "0", "5", "9", "100", "", ""}));
       }},
      {"empty numbers last, descending",
       8, 0, [](grid::GridRecord&) { fill({"a", "b", "c", "d", "e", "f", "g", "h"}, {5, kEmpty, -3, 9, kEmpty, 0, 100, -7}); },
       kInteger, opt::descending, 1, 0,
       [](const grid::GridRecord& g) {
         // Descending turns round only the rows with a value; the two empty ones stay at the end.
         EXPECT_EQ(column_texts(g, kInteger), (Texts{"100", "9", "5", "0", "-3", "-7", "", ""}));
         // Every column travels with its row.
         const Texts names = column_texts(g, kString);
         // 100 was stored beside "g", 9 beside "d", 5 beside "a", and so on. Only six names are
         // compared, since the order of the two empty rows, "b" and "e", is left open.
         EXPECT_EQ(Texts(names.begin(), names.begin() + 6), (Texts{"g", "d", "a", "f", "c", "h"}));
       }},
      {"case ignored: texts differing in case stay in order",
       4, 0, [](grid::GridRecord&) { fill({"bb", "BB", "Aa", "aA"}, {1, 2, 3, 4}); }, kString, opt::ignore_case, 1, 0,
       [](const grid::GridRecord& g) { EXPECT_EQ(column_texts(g, kInteger), (Texts{"3", "4", "1", "2"})); }},
      {"case counts without the option",
       4, 0, [](grid::GridRecord&) { fill({"bb", "BB", "Aa", "aA"}, {1, 2, 3, 4}); }, kString, 0, 1, 0,
       [](const grid::GridRecord& g) { EXPECT_EQ(column_texts(g, kString), (Texts{"Aa", "BB", "aA", "bb"})); }},
      {"a button column without option 8 keeps the rows",
       6, 0,
       [](grid::GridRecord& g) {
         fill({"a", "b", "c", "d", "e", "f"}, {1, 2, 3, 4, 5, 6});
         // The button texts run from "z" down to "u", against the row order, so a sort by them
         // would be seen as a full reversal of the names.
         for (int r = 0; r < 6; ++r) g.columns[kButton - 1].texts[r] = std::string(1, static_cast<char>('z' - r));
       },
       kButton, 0, 1, 0,
       [](const grid::GridRecord& g) { EXPECT_EQ(column_texts(g, kString), (Texts{"a", "b", "c", "d", "e", "f"})); }},
      {"a button column with option 8 sorts by its texts, which move",
       6, 0,
       [](grid::GridRecord& g) {
         fill({"a", "b", "c", "d", "e", "f"}, {1, 2, 3, 4, 5, 6});
         for (int r = 0; r < 6; ++r) g.columns[kButton - 1].texts[r] = std::string(1, static_cast<char>('z' - r));
       },
       kButton, opt::move_button_texts, 1, 0,
       [](const grid::GridRecord& g) {
         // Row "f" held "u", the smallest button text, so it comes first.
         EXPECT_EQ(column_texts(g, kString), (Texts{"f", "e", "d", "c", "b", "a"}));
         EXPECT_EQ(column_texts(g, kButton), (Texts{"u", "v", "w", "x", "y", "z"}));
       }},
      {"the radio selection stays with its row",
       9, 0,
       [](grid::GridRecord& g) {
         fill({"e", "h", "a", "c", "i", "b", "g", "d", "f"}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
         // Row 1 counted from 0 is the second row. Sorted, "h" is the eighth of "a" to "i", and
         // GridRadioGet answers counting from 1, hence 8.
         grid::GridRadioSet(g, kRadio - 1, 1);  // the row holding "h"
       },
       kString, 0, 1, 0, [](const grid::GridRecord& g) { EXPECT_EQ(grid::GridRadioGet(g, kRadio - 1), 8); }},
      {"row labels stay without option 4",
       5, grid::grid_style::row_labels, [](grid::GridRecord&) { fill({"e", "d", "c", "b", "a"}, {0, 0, 0, 0, 0}); }, kString, 0, 1, 0,
       [](const grid::GridRecord& g) {
         // The rows are fully reversed by the sort, yet the labels keep their places.
         EXPECT_EQ(g.rowLabels[0], "R1");
         EXPECT_EQ(g.rowLabels[4], "R5");
       }},
      {"row labels move with option 4",
       5, grid::grid_style::row_labels, [](grid::GridRecord&) { fill({"e", "d", "c", "b", "a"}, {0, 0, 0, 0, 0}); }, kString,
       opt::move_row_labels, 1, 0,
       [](const grid::GridRecord& g) {
         EXPECT_EQ(g.rowLabels[0], "R5");
         EXPECT_EQ(g.rowLabels[4], "R1");
       }},
      {"colours stay without option 16",
       3, 0,
       [](grid::GridRecord& g) {
         // The sort reverses the three rows, so "c", whose cells are coloured, goes from row 0 to
         // row 2. The colours are expected to stay at row 0.
         fill({"c", "b", "a"}, {0, 0, 0});
         (void)grid::GridCellColourSet(g, kString - 1, 0, 0xFF, 0x00FF00);
         (void)grid::GridCellColourSet(g, kInteger - 1, 0, 0xFF, -1);
       },
       kString, 0, 1, 0,
       [](const grid::GridRecord& g) {
         int text = 0;
         int back = 0;
         grid::GridCellColours(g, kString - 1, 0, text, back);
         EXPECT_EQ(text, 0xFF);
         EXPECT_EQ(back, 0x00FF00);
       }},
      {"with option 16 only the sort column's colours move",
       3, 0,
       [](grid::GridRecord& g) {
         fill({"c", "b", "a"}, {0, 0, 0});
         (void)grid::GridCellColourSet(g, kString - 1, 0, 0xFF, 0x00FF00);
         (void)grid::GridCellColourSet(g, kInteger - 1, 0, 0xFF, -1);
       },
       kString, opt::move_colours, 1, 0,
       [](const grid::GridRecord& g) {
         int text = 0;
         int back = 0;
         // Row 2 is where "c" ends up, and its string cell's colours came along.
         grid::GridCellColours(g, kString - 1, 2, text, back);
         EXPECT_EQ(text, 0xFF);
         EXPECT_EQ(back, 0x00FF00);
         grid::GridCellColours(g, kString - 1, 0, text, back);
         // Row 0 now holds "a", which had no colour of its own, and that reads as -1.
         EXPECT_EQ(text, -1);
         grid::GridCellColours(g, kInteger - 1, 0, text, back);
         // The integer column is not the sort column, so its colour stays at row 0 although its
         // value moved.
         EXPECT_EQ(text, 0xFF);
       }},
      {"an open numeric editor is committed first",
       7, 0,
       [](grid::GridRecord& g) {
         fill({"a", "b", "c", "d", "e", "f", "g"}, {10, 20, 30, 40, 50, 60, 70});
         // Opens the editor on row 5 counted from 0, the row of "f" with 60. The 15 typed below
         // exists only in the editor until something commits it.
         ASSERT_EQ(grid::GridCurrentCellSet(g, kInteger - 1, 5, 0), 0);
         g.editor.text = "15";
         g.editor.modified = true;
       },
       kInteger, 0, 1, 0,
       [](const grid::GridRecord& g) {
         // "f" lands between 10 and 20, which shows that the sort used 15 as its key; with the
         // stored 60 the order would not have changed.
         EXPECT_EQ(column_texts(g, kString), (Texts{"a", "f", "b", "c", "d", "e", "g"}));
         // The editor stays on its cell and shows the row that moved there.
         EXPECT_EQ(g.currentRow, 5);
         // The keys are now 10, 15, 20, 30, 40, 50, 70, so index 5 holds 50.
         EXPECT_EQ(g.editor.text, "50");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid::GridRecord* g = make(c.rows, c.style);
    ASSERT_NE(g, nullptr);
    c.setUp(*g);
    // Storing cells marks the grid as changed; clearing the mark here lets a check see what the
    // sort alone does.
    g->changed = 0;
    if (c.lastRow == 0) grid::WGridSort(kGrid, c.column, c.options);
    else grid::WGridSort(kGrid, c.column, c.options, c.firstRow, c.lastRow);
    // No error is expected even where nothing is sorted: a single row, a reversed range, or a
    // button column without its option.
    EXPECT_EQ(last_error(), 0);
    c.check(*g);
  }
}

TEST_F(Sort, RefusesColumnsAndRowsOutsideTheGridAndChangesNothing) {
  grid::GridRecord* g = make(6);
  fill({"d", "c", "b", "a", "f", "e"}, {4, 3, 2, 1, 6, 5});
  struct Case {
    int column, first, last;
  };
  // The grid has 8 columns and 6 rows, so columns 0 and 9, first rows 0 and -3, and last rows 7
  // and 262144 each fall outside. One bad bound is enough to refuse the call.
  for (const Case& c : {Case{0, 1, 6}, Case{9, 1, 6}, Case{kString, 0, 6}, Case{kString, 1, 7}, Case{kString, -3, 2},
                        Case{kString, 5, 262144}}) {
    grid::WGridSort(kGrid, c.column, 0, c.first, c.last);
    EXPECT_EQ(last_error(), 1017) << c.column << " " << c.first << " " << c.last;
  }
  // Takes away only the sort flag. The column exists and the rows are in range, but the sort is
  // refused with the same 1017.
  ASSERT_EQ(grid::GridColumnFlagsSet(*g, kInteger - 1, grid::column_flag::all & ~grid::column_flag::sort), 0);
  grid::WGridSort(kGrid, kInteger);
  EXPECT_EQ(last_error(), 1017);
  // Compared after all the 1017 refusals, so a partial sort by any of them would show here.
  EXPECT_EQ(column_texts(*g, kString), (Texts{"d", "c", "b", "a", "f", "e"}));
  // No grid 77 is defined, which gives 1006 instead of 1017.
  grid::WGridSort(77, kString);
  EXPECT_EQ(last_error(), 1006);
  // Without a current dialog even a valid grid and column are refused, with 1005. This comes last
  // because the flag stays off for the rest of the test.
  dialog_current_flag() = false;
  grid::WGridSort(kGrid, kString);
  EXPECT_EQ(last_error(), 1005);
}

// Runs the body on a thread with a small stack: a sort recursing once per row would not fit.
void on_small_stack(const std::function<void()>& body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 256 KiB shared by 100000 nested calls would leave under 3 bytes for each, so recursion once
  // per row overflows the stack.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  // pthread_create takes a plain function pointer. A lambda without captures converts to one, and
  // the body travels through the void pointer instead.
  auto run = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  // Passing the caller's body by address works because the join below waits until the thread has
  // finished with it. The const removed here is put back by the cast inside run.
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST_F(Sort, LargeGridsInOrderReversedEqualOrWithNaNsEnd) {
  constexpr int kRows = 100000;
  grid::GridRecord* g = define(kGrid, "8 " + std::to_string(kRows) + " 111");
  ASSERT_NE(g, nullptr);
  // The grid is defined once for this test, so the reference serves all the cases below.
  grid::GridColumnRecord& d = g->columns[kDouble - 1];
  const auto fill_doubles = [&](const std::function<double(int)>& value) {
    for (int r = 0; r < kRows; ++r) {
      d.doubles[r] = value(r);
      // Values are written straight into the array, so the flag must be set too; without it the
      // rows would count as empty. The other flag bits are kept.
      d.cellFlags[r] |= grid::cell_flag::has_value;
    }
  };
  struct Case {
    const char* what;
    std::function<double(int)> value;
    int options;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Shapes that can drive a quicksort with a poor pivot choice into deep recursion or quadratic
  // time. The organ pipe climbs to 50000 at the middle row and falls again, so most values occur
  // twice.
  const Case cases[] = {
      {"in order", [](int r) { return r; }, 0},
      {"reversed", [](int r) { return kRows - r; }, 0},
      {"in order, descending", [](int r) { return r; }, opt::descending},
      {"all equal", [](int) { return 1.0; }, 0},
      {"organ pipe", [](int r) { return r < kRows / 2 ? r : kRows - r; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_doubles(c.value);
    on_small_stack([&] { grid::WGridSort(kGrid, kDouble, c.options); });
    EXPECT_EQ(last_error(), 0);
    // The comparison must stay strict: is_sorted fails when a later element compares before an
    // earlier one, and with <= the equal values would count as out of order.
    const auto in_order = [&](double a, double b) { return (c.options & opt::descending) != 0 ? a > b : a < b; };
    EXPECT_TRUE(std::is_sorted(d.doubles.begin(), d.doubles.begin() + kRows, in_order));
  }
  // NaN keys never compare, so no order is promised; the sort ends, only exchanging rows.
  fill_doubles([&](int r) { return r % 3 == 0 ? nan : static_cast<double>((r * 7919) % 1000); });
  // Every third row, from row 0 on, is NaN. The copy is taken before the sort, to compare the
  // contents afterwards.
  std::vector<double> before(d.doubles.begin(), d.doubles.begin() + kRows);
  on_small_stack([&] { grid::WGridSort(kGrid, kDouble); });
  std::vector<double> after(d.doubles.begin(), d.doubles.begin() + kRows);
  const auto count_nan = [](const std::vector<double>& v) { return std::count_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }); };
  // NaN is unequal even to itself, so comparing the vectors directly would fail. The NaNs are
  // counted here and then removed.
  EXPECT_EQ(count_nan(after), count_nan(before));
  std::erase_if(before, [](double x) { return std::isnan(x); });
  std::erase_if(after, [](double x) { return std::isnan(x); });
  // std::sort needs a consistent ordering, which NaNs would break, so they had to go first. With
  // both sides sorted, equality means the same values the same number of times, whatever order the
  // grid's sort left.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

}  // namespace
