// Sorting rows in place: a median-of-three quicksort with an exchange sort below seven rows.
// Keys are read from the cell store at every comparison and rows are exchanged column by
// column; nothing is cached beside the grid.

#include "grid/sort.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "grid/store.h"
#include "routine_grid.h"
#include "services/statuses.h"
#include "text_forms.h"

namespace grid {
namespace {

namespace status = services::status;

// Button and radio-button texts compare on this many characters.
constexpr std::size_t kButtonKeyLength = 1023;

enum class KeyKind { integer, real, dbl, text, none };

// One row's key; a text key views the store (or the pivot's own copy).
struct Key {
  std::int32_t i = 0;
  float f = 0.0f;
  double d = 0.0;
  std::string_view text;
};

int text_compare(std::string_view a, std::string_view b, bool upper) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    // The shorter text counts as padded with blanks, so trailing blanks never decide.
    auto ca = static_cast<unsigned char>(k < a.size() ? a[k] : ' ');
    auto cb = static_cast<unsigned char>(k < b.size() ? b[k] : ' ');
    if (upper) {
      if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
      if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 'a' + 'A');
    }
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

class Sorter {
 public:
  Sorter(GridRecord& g, int column, int options) : g_(g), column_(column), options_(options) {
    const GridColumnRecord& c = g.columns[static_cast<std::size_t>(column)];
    type_ = c.columnType;
    descending_ = (options & sort_option::descending) != 0;
    switch (type_) {
      case column_type::integer:
      case column_type::check_box:
      case column_type::menu: kind_ = KeyKind::integer; break;
      case column_type::real: kind_ = KeyKind::real; break;
      case column_type::double_value: kind_ = KeyKind::dbl; break;
      case column_type::string:
        kind_ = KeyKind::text;
        textLimit_ = static_cast<std::size_t>(std::max(0, c.textLimit));
        break;
      case column_type::button:
      case column_type::radio_button:
        kind_ = (options & sort_option::move_button_texts) != 0 ? KeyKind::text : KeyKind::none;
        textLimit_ = kButtonKeyLength;
        break;
      default: kind_ = KeyKind::none; break;
    }
  }

  // GridSortRange on 0-based rows: the smaller part recursed, the larger looped, so the depth
  // stays logarithmic; the parts are disjoint, so the order is what recursing into both gives.
  void range(int first, int last) {
    while (last >= first + 6) {
      int i = first;
      int j = last;
      partition(i, j, first, last);
      if (j - first < last - i) {
        if (first < j) range(first, j);
        first = i;
      } else {
        if (i < last) range(i, last);
        last = j;
      }
    }
    exchange_sort(first, last);
  }

 private:
  // GridSortKey.
  Key key(int row) const {
    const GridColumnRecord& c = g_.columns[static_cast<std::size_t>(column_)];
    const auto r = static_cast<std::size_t>(row);
    const bool has_value = (c.cellFlags[r] & cell_flag::has_value) != 0;
    Key k;
    switch (type_) {
      case column_type::integer:
        k.i = has_value ? c.ints[r] : (descending_ ? -2147483647 : 2147483647);
        break;
      case column_type::check_box: k.i = c.ints[r]; break;
      case column_type::menu: k.i = c.ints[r] + 1; break;
      case column_type::real: k.f = has_value ? c.reals[r] : (descending_ ? -FLT_MAX : FLT_MAX); break;
      case column_type::double_value: k.d = has_value ? c.doubles[r] : (descending_ ? -DBL_MAX : DBL_MAX); break;
      default:
        if (kind_ == KeyKind::text) k.text = text_key(std::string_view(c.texts[r]).substr(0, textLimit_));
        break;
    }
    return k;
  }

  std::string_view text_key(std::string_view text) const {
    // Empty cells sort after all others in both directions.
    if (is_blank_text(text)) return descending_ ? std::string_view(" ") : std::string_view("\xFF");
    return text;
  }

  [[nodiscard]] bool less(const Key& a, const Key& b) const {
    switch (kind_) {
      case KeyKind::integer: return a.i < b.i;
      case KeyKind::real: return a.f < b.f;
      case KeyKind::dbl: return a.d < b.d;
      case KeyKind::text: return text_compare(a.text, b.text, (options_ & sort_option::ignore_case) != 0) < 0;
      case KeyKind::none: break;
    }
    return false;
  }
  // Rows whose keys are the same are never exchanged (a NaN is never the same as anything).
  [[nodiscard]] bool same(const Key& a, const Key& b) const {
    switch (kind_) {
      case KeyKind::integer: return a.i == b.i;
      case KeyKind::real: return a.f == b.f;
      case KeyKind::dbl: return a.d == b.d;
      case KeyKind::text: return text_compare(a.text, b.text, (options_ & sort_option::ignore_case) != 0) == 0;
      case KeyKind::none: break;
    }
    return true;
  }
  // a comes before b in the sort's direction.
  [[nodiscard]] bool before(const Key& a, const Key& b) const { return descending_ ? less(b, a) : less(a, b); }

  void partition(int& i, int& j, int first, int last) {
    const int mid = first + (last - first) / 2;
    // Median of three, always in the ascending sense: the median ends at last.
    if (less(key(mid), key(first))) exchange(first, mid);
    if (less(key(last), key(first))) exchange(first, last);
    if (less(key(mid), key(last))) exchange(mid, last);
    Key pivot = key(last);
    const std::string pivotText(pivot.text);
    pivot.text = pivotText;
    for (;;) {
      // Both scans stop on a key equal to the pivot; the bounds only guard what the keys at
      // first and last already stop.
      while (i < last && before(key(i), pivot)) ++i;
      while (j > first && before(pivot, key(j))) --j;
      if (i >= j) break;
      if (!same(key(i), key(j))) exchange(i, j);
      ++i;
      --j;
    }
    if (i == j) ++i;
  }

  void exchange_sort(int first, int last) {
    for (int i = first; i < last; ++i) {
      Key ki = key(i);
      for (int j = i + 1; j <= last; ++j) {
        if (before(key(j), ki)) {
          exchange(i, j);
          ki = key(i);
        }
      }
    }
  }

  void exchange(int a, int b) {
    GridRowExchange(a, b);
    GridSortColourSwap(a, b);
  }

  void GridRowExchange(int a, int b) {
    const auto ra = static_cast<std::size_t>(a);
    const auto rb = static_cast<std::size_t>(b);
    if ((options_ & sort_option::move_row_labels) != 0 && g_.has_row_labels() &&
        std::max(ra, rb) < g_.rowLabels.size()) {
      std::swap(g_.rowLabels[ra], g_.rowLabels[rb]);
      grid_view().row_label_changed(g_, a);
      grid_view().row_label_changed(g_, b);
    }
    const bool texts = (options_ & sort_option::move_button_texts) != 0;
    for (int column = 0; column < g_.columnCount; ++column) {
      GridColumnRecord& c = g_.columns[static_cast<std::size_t>(column)];
      switch (c.columnType) {
        case column_type::integer:
          std::swap(c.ints[ra], c.ints[rb]);
          std::swap(c.cellFlags[ra], c.cellFlags[rb]);
          break;
        case column_type::real:
          std::swap(c.reals[ra], c.reals[rb]);
          std::swap(c.cellFlags[ra], c.cellFlags[rb]);
          break;
        case column_type::double_value:
          std::swap(c.doubles[ra], c.doubles[rb]);
          std::swap(c.putDoubles[ra], c.putDoubles[rb]);
          std::swap(c.cellFlags[ra], c.cellFlags[rb]);
          break;
        case column_type::check_box:
        case column_type::menu: std::swap(c.ints[ra], c.ints[rb]); break;
        case column_type::radio_button:
          if (c.radioRow == a) c.radioRow = b;
          else if (c.radioRow == b) c.radioRow = a;
          break;
        default: break;
      }
      if (c.columnType == column_type::string || (texts && has_texts(c.columnType)))
        std::swap(c.texts[ra], c.texts[rb]);
      grid_view().invalidate_cell(g_, column, a);
      grid_view().invalidate_cell(g_, column, b);
    }
    g_.unsavedChanges = 1;
    g_.changed = 1;
  }

  void GridSortColourSwap(int a, int b) {
    if ((options_ & sort_option::move_colours) == 0 || !is_edit_kind(type_)) return;
    int textA = 0;
    int backA = 0;
    int textB = 0;
    int backB = 0;
    GridCellColours(g_, column_, a, textA, backA);
    GridCellColours(g_, column_, b, textB, backB);
    (void)GridCellColourSet(g_, column_, a, textB, backB);
    (void)GridCellColourSet(g_, column_, b, textA, backA);
  }

  GridRecord& g_;
  int column_;
  int options_;
  int type_ = column_type::none;
  bool descending_ = false;
  KeyKind kind_ = KeyKind::none;
  std::size_t textLimit_ = 0;
};

// Stores the current numeric cell again from what it shows, so a pending edit is what sorts.
void numeric_edit_commit(GridRecord& g) {
  const int column = g.currentColumn;
  const int row = g.currentRow;
  if (column < 0 || column >= g.columnCount || row < 0 || row >= g.rowCount) return;
  const int type = g.columns[static_cast<std::size_t>(column)].columnType;
  if (!is_numeric(type)) return;
  double value = 0.0;
  bool undefined = true;
  GridCellValue(g, column, row, value, undefined);
  const std::string text = GridCellText(g, column, row).substr(0, 99);
  const std::string format = type == column_type::integer ? std::string() : GridColumnFormat(g, column).substr(0, 50);
  GridCellStore(g, column, row, value, text, format);
}

}  // namespace

int grid_sort(GridRecord& g, int column, int options, int firstRow, int lastRow) {
  if (column < 1 || column > g.columnCount || column > static_cast<int>(g.columns.size()) ||
      (g.columns[static_cast<std::size_t>(column - 1)].columnFlags & column_flag::sort) == 0)
    return status::kCellOutOfRange;
  if (firstRow > lastRow) return 0;
  // The rows are checked before anything is touched: the sort never reaches outside the grid.
  if (firstRow < 1 || lastRow > g.rowCount) return status::kCellOutOfRange;
  numeric_edit_commit(g);
  GridUpdateBegin(g);
  // GridSortBegin: the block selection goes.
  grid_view().selection_clear(g);
  // The store holds what the open editor shows, so keys and exchanges need only the store;
  // the editor then shows the row that moved under it.
  CellEditorCommit(g);
  Sorter(g, column - 1, options).range(firstRow - 1, lastRow - 1);
  CellEditorLoad(g);
  GridUpdateEnd(g);
  return 0;
}

void WGridSort(int grid, int column, std::optional<int> options, std::optional<int> firstRow,
               std::optional<int> lastRow) {
  constexpr std::string_view routine = "WGridSort";
  GridRecord* g = grid_for(grid, routine);
  if (g == nullptr) return;
  report(grid_sort(*g, column, options.value_or(0), firstRow.value_or(1), lastRow.value_or(g->rowCount)), routine);
}

}  // namespace grid
