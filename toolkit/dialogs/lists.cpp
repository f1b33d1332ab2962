// Menu fields: filling combo and list boxes, selecting and reading their items.

#include "dialogs/lists.h"

#include <algorithm>
#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "platform/dialog_widgets.h"
#include "services/errors.h"
#include "windows/startup.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
namespace style = platform::style;

// Holds only while the list kinds are numbered above drop_down_list; a combo's kind is its style
// bits as they stand, set in MenuFieldKindQuery.
bool is_combo_kind(int kind) { return kind <= menu_kind::drop_down_list; }
bool is_multiple_kind(int kind) { return kind == menu_kind::multiple_list || kind == menu_kind::extended_list; }

// Latin-1 letters folded to lower case, as the controls compare item texts.
unsigned char fold(char c) {
  // Unsigned, because a plain char may be negative from 0x80 up and would then miss the accented
  // range below.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + 32);
  // Accented capitals lie 32 below their small letters, so 0xc9 becomes 0xe9. 0xd7, the
  // multiplication sign, sits among them without being a letter and must stay as it is.
  if (u >= 0xc0 && u <= 0xde && u != 0xd7) return static_cast<unsigned char>(u + 32);
  return u;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

int item_count_of(int field) { return platform::item_count(field_window(field)); }

// The kind of a menu field for a public routine: false (reported) when there is no such field.
bool menu_kind_for(int field, int& kind, std::string_view routine) {
  int status = 0;
  MenuFieldKindQuery(field, kind, status);
  report_status(status, routine);
  return status == 0;
}

// The kind of a menu field of the selection a public routine expects (several items or one);
// false (reported) without a dialog, without such a field, for a negative count of items to
// put (0 for the routines that put none) or for a field of the other selection.
bool menu_kind_of_selection(int field, bool multiple, int& kind, std::string_view routine, int count = 0) {
  // The dialog is checked first, so without one only that is reported and the field is not looked
  // up.
  if (report_no_dialog(routine) || !menu_kind_for(field, kind, routine)) return false;
  // Must come before fill, which casts the count to an unsigned type: -1 would become a huge
  // number and put every option.
  if (count < 0) {
    report_status(status::kInvalidOptionCount, routine);
    return false;
  }
  if (is_multiple_kind(kind) == multiple) return true;
  report_status(status::kInvalidField, routine);
  return false;
}

void fill(int kind, int field, std::span<const std::string_view> options, int count) {
  int status = 0;
  DialogFieldClear(field, status);
  // The smaller of the two counts wins: a count of 5 with 3 options adds 3, a count of 2 adds the
  // first 2.
  const std::size_t n = std::min(static_cast<std::size_t>(count), options.size());
  MenuFieldFillBegin(kind, field);
  for (std::size_t i = 0; i < n; ++i) MenuFieldAddItem(kind, field, options[i]);
  MenuFieldFillEnd(kind, field);
}

}  // namespace

// Gives the position counted from 0, or -1 when no item matches; among equal items the first wins.
// Blanks count in the comparison, so a text padded with blanks does not match an item that was
// trimmed when added.
int menu_item_find_exact(Handle field, std::string_view text) {
  const int n = platform::item_count(field);
  for (int i = 0; i < n; ++i) {
    if (equal_ignoring_case(platform::item_text(field, i), text)) return i;
  }
  return -1;
}

// ---- internal operations ------------------------------------------------------------------

void MenuFieldKindQuery(int field, int& kind, int& status) {
  const Handle f = field_window(field);
  const ControlClass cls = platform::control_class(f);
  const std::uint32_t s = platform::window_style(f);
  status = 0;
  if (cls == ControlClass::combo_box) {
    // The style bits are taken as the kind without translation, so the combo constants of
    // menu_kind have to equal them.
    kind = static_cast<int>(s & style::combo_kind_mask);
  } else if (cls == ControlClass::list_box) {
    // Extended is tested first: a list box with both style bits counts as an extended list.
    if ((s & style::list_extended) != 0) kind = menu_kind::extended_list;
    else if ((s & style::list_multiple) != 0) kind = menu_kind::multiple_list;
    else kind = menu_kind::single_list;
  } else {
    kind = menu_kind::none;
    status = status::kInvalidField;
  }
}

void MenuFieldCount(int field, int /*kind*/, int& count) { count = item_count_of(field); }

void MenuFieldAddItem(int /*kind*/, int field, std::string_view text) {
  // The control places the item: at the end, or in order when it sorts.
  platform::add_item(field_window(field), services::trimmed(text));
}

// Items are counted from 1 here and from 0 in the platform calls. Item 0 asks for no selection,
// which is a normal result for a combo box but an error status for a list.
void MenuFieldSelect(int kind, int field, int item, int& status) {
  const Handle f = field_window(field);
  status = 0;
  if (item == 0 && is_combo_kind(kind)) {
    platform::set_current_item(f, -1);
    return;
  }
  if (item == 0) {
    // A list asked for no item is left without a selection, and says so.
    platform::set_current_item(f, -1);
    status = status::kInvalidOption;
    return;
  }
  // With 3 items, 1 to 3 pass while 4 and -1 are refused. Item 0 has been dealt with above.
  if (item < 0 || item > platform::item_count(f)) {
    // A position the control does not have is refused: the selection stays as it was.
    status = status::kInvalidOption;
    return;
  }
  platform::set_current_item(f, item - 1);
  platform::repaint(f);
}

// Prefers selecting a matching item to writing the text, so that a later read finds a current
// item. The match ignores case but not blanks; the callers here trim the text first.
void ComboTextSet(int field, std::string_view text) {
  const Handle f = field_window(field);
  const int at = menu_item_find_exact(f, text);
  if (at >= 0) {
    platform::set_current_item(f, at);
  } else {
    // A text that is no item leaves no item selected.
    platform::set_current_item(f, -1);
    // Comes after the selection is dropped, since clearing a combo box's selection may clear its
    // edit text as well.
    platform::set_text(f, text);
  }
}

void MenuFieldReplaceItem(int /*kind*/, int field, int item, std::string_view text) {
  // The item keeps its position and its selection.
  platform::set_item_text(field_window(field), item - 1, text);
}

void ListItemSelectSet(int field, int item, int flag) {
  const Handle f = field_window(field);
  const bool want = flag == 1;
  // An item already in the wanted state is left alone. Only flag 1 selects; any other value
  // deselects.
  if (platform::item_selected(f, item - 1) != want) platform::set_item_selected(f, item - 1, want);
}

void ListItemIsSelected(int field, int item, int& flag) {
  flag = platform::item_selected(field_window(field), item - 1) ? 1 : 0;
}

// Three results: the item's number, 0 with status 0 when the text shown is no item, or
// kValueUndefined with selected untouched when there is neither text nor item. With items Red and
// Blue and Red chosen, typing "blue" drops Red as current and the search gives 2.
void ComboSelectionGet(int field, int& selected, bool wantText, int& status, std::string& text) {
  const Handle f = field_window(field);
  status = 0;
  int p = platform::current_item(f);
  const std::string t = platform::text(f);
  // An editable combo whose text was changed after an item was chosen no longer shows that
  // item: the text decides.
  if (p >= 0 && (platform::window_style(f) & style::combo_kind_mask) != style::combo_drop_down_list &&
      !equal_ignoring_case(platform::item_text(f, p), t))
    p = -1;
  if (!t.empty()) {
    // Searched only when no current item stands: of two items with equal text, the one the user
    // chose keeps its own number instead of yielding to the first.
    if (p < 0) p = menu_item_find_exact(f, t);
    selected = p >= 0 ? p + 1 : 0;
  } else if (p < 0) {
    status = status::kValueUndefined;
  } else {
    selected = p + 1;
  }
  if (wantText) text = t;
}

// Without a current item neither selected nor text is written, so the caller has to look at the
// status before using them.
void ListSelectionGet(int field, int& selected, bool wantText, int& status, std::string& text) {
  const Handle f = field_window(field);
  const int p = platform::current_item(f);
  if (p < 0) {
    status = status::kValueUndefined;
    return;
  }
  status = 0;
  selected = p + 1;
  if (wantText) text = platform::item_text(f, p);
}

// ---- public routines ----------------------------------------------------------------------

void WDialogPutMenu(int field, std::span<const std::string_view> options, int count, int selected,
                    std::optional<std::string_view> text) {
  constexpr std::string_view routine = "WDialogPutMenu";
  int kind = 0;
  if (!menu_kind_of_selection(field, false, kind, routine, count)) return;
  // The selection must follow the fill, which clears the field. In a field that sorts, selected
  // counts the items in the control's order, not in that of options.
  fill(kind, field, options, count);
  int status = 0;
  // The text is used only for a combo with an editable text, when selected is 0 and a text was
  // given. Otherwise 0 goes to MenuFieldSelect, which clears a combo and reports kInvalidOption
  // for a single list.
  if (selected != 0 || kind == menu_kind::drop_down_list || kind == menu_kind::single_list || !text) {
    MenuFieldSelect(kind, field, selected, status);
  } else {
    ComboTextSet(field, services::trimmed(*text));
  }
  report_status(status, routine);
}

void WDialogPutMenu(int field, std::span<const std::string_view> options, int count, std::span<const int> flags) {
  int kind = 0;
  if (!menu_kind_of_selection(field, true, kind, "WDialogPutMenu", count)) return;
  fill(kind, field, options, count);
  const int n = item_count_of(field);
  for (int i = 1; i <= n; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    // Flags run in the control's order, and items past their end are deselected: flags 1, 0 over 3
    // items select the first only.
    ListItemSelectSet(field, i, at < flags.size() ? flags[at] : 0);
  }
}

void WDialogGetMenu(int field, int* selected, services::TextRef* text) {
  constexpr std::string_view routine = "WDialogGetMenu";
  int kind = 0;
  if (!menu_kind_of_selection(field, false, kind, routine)) return;
  int status = 0;
  int got = 0;
  std::string t;
  if (is_combo_kind(kind)) {
    ComboSelectionGet(field, got, text != nullptr, status, t);
    // A combo's text is handed over whatever the status, so an empty field gives an empty text; a
    // list without a selection leaves the caller's text as it was.
    if (text != nullptr) text->assign(t);
  } else {
    ListSelectionGet(field, got, text != nullptr, status, t);
    if (status == 0 && text != nullptr) text->assign(t);
  }
  if (status == status::kValueUndefined) {
    // An undefined selection still gives the caller a value, the integer set up for empty fields,
    // and the status is reported as well.
    if (selected != nullptr) *selected = windows::empty_field_values().integer;
  } else if (status == 0 && selected != nullptr) {
    *selected = got;
  }
  report_status(status, routine);
}

void WDialogGetMenu(int field, int& selected) { WDialogGetMenu(field, &selected, nullptr); }

void WDialogGetMenu(int field, int& selected, services::TextRef text) { WDialogGetMenu(field, &selected, &text); }

void WDialogGetMenu(int field, std::span<int> flags) {
  int kind = 0;
  if (!menu_kind_of_selection(field, true, kind, "WDialogGetMenu")) return;
  // Bounded by both sizes: flags beyond the last item keep what the caller had in them.
  const std::size_t n = std::min(static_cast<std::size_t>(item_count_of(field)), flags.size());
  for (std::size_t i = 0; i < n; ++i) ListItemIsSelected(field, static_cast<int>(i) + 1, flags[i]);
}

void WDialogPutMenuItem(int field, int item, std::string_view text) {
  constexpr std::string_view routine = "WDialogPutMenuItem";
  if (report_no_dialog(routine)) return;
  int kind = 0;
  if (!menu_kind_for(field, kind, routine)) return;
  const std::string_view t = services::trimmed(text);
  // Item 0 means the edit text, which a drop-down list and the list boxes lack; for them 0 falls
  // through to the range check and is reported as kInvalidOption.
  if (item == 0 && kind != menu_kind::drop_down_list && is_combo_kind(kind)) {
    ComboTextSet(field, t);
    return;
  }
  if (item < 1 || item > item_count_of(field)) {
    report_status(status::kInvalidOption, routine);
    return;
  }
  MenuFieldReplaceItem(kind, field, item, t);
}

void WDialogPutOption(int field, int item) {
  constexpr std::string_view routine = "WDialogPutOption";
  int kind = 0;
  if (!menu_kind_of_selection(field, false, kind, routine)) return;
  int status = 0;
  MenuFieldSelect(kind, field, item, status);
  report_status(status, routine);
}

// ---- operations the application does not call --------------------------------------------

void MenuFieldDeleteItem(int /*kind*/, int field, int item, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = item >= 1 && item <= platform::item_count(f) ? 0 : status::kInvalidOption;
  if (status == 0) platform::remove_item(f, item - 1);
}

void MenuFieldInsertItem(int /*kind*/, int field, int item, std::string_view text, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  // One place past the last item is allowed and appends: with 3 items, item 4 goes in at position
  // 3, and an empty field takes item 1.
  status = item >= 1 && item <= platform::item_count(f) + 1 ? 0 : status::kInvalidOption;
  if (status == 0) platform::insert_item(f, item - 1, services::trimmed(text));
}

void MenuFieldItemText(int field, int item, int kind, std::string& text, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  // Item 0 reads the edit text of the two editable combo kinds. For other kinds it ends as
  // kInvalidOption, with text left unchanged.
  if (item == 0 && (kind == menu_kind::simple_combo || kind == menu_kind::drop_down_combo)) {
    text = platform::text(f);
  } else if (item >= 1 && item <= platform::item_count(f)) {
    text = platform::item_text(f, item - 1);
  } else {
    status = status::kInvalidOption;
  }
}

void MenuFieldTopItem(int field, int& top, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  top = platform::top_item(f) + 1;
}

void MenuFieldTopSet(int field, int item, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  platform::set_top_item(f, item - 1);
}

void ListFieldSelectRange(int field, int first, int last, int flag, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  const int end = std::min(last, platform::item_count(f));
  // Clamped to the items there are: first -2 and last 9 over 4 items treat 1 to 4. Reversed bounds
  // touch nothing and still give status 0.
  for (int i = std::max(first, 1); i <= end; ++i) ListItemSelectSet(field, i, flag == 1 ? 1 : 0);
}

}  // namespace dialogs
