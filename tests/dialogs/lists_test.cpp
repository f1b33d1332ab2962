// Menu fields: filling, selecting and reading combo and list boxes, by the put and get
// routines and by the user through the test facility.

#include "dialogs/lists.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "shown_fixture.h"
#include "windows/window_ops.h"

namespace {

using platform::testing::inject;
using platform::testing::press_key;
using platform::testing::type_into;
using shown_test::Shown;
namespace kind = windows::kind;

using namespace shown_test::keys;

// One field of every menu kind, a sorted list and an edit that is no menu field.
constexpr std::string_view kLists = R"(
dialog 700 popup caption
  title "Lists"
  size 300 200
  COMBOBOX 701   4   4 80 60 ""  simple tabstop group
  COMBOBOX 702  90   4 80 60 ""  dropdown tabstop
  COMBOBOX 703 176   4 80 60 ""  dropdownlist tabstop
  LISTBOX  704   4  70 80 50 ""  border tabstop
  LISTBOX  705  90  70 80 50 ""  multiplesel border tabstop
  LISTBOX  706 176  70 80 50 ""  extendedsel border tabstop
  LISTBOX  707   4 130 80 50 ""  sort border tabstop
  COMBOBOX 708  90 130 80 60 ""  dropdownlist sort tabstop
  EDIT     709 176 130 80 12 ""  border tabstop
  BUTTON     1 176 160 50 14 "OK" defpushbutton tabstop group
end
)";

const std::vector<std::string_view> kThree = {"One   ", "Two   ", "Three "};

class Lists : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kLists);
    windows::WDialogSetEmptyValues(-7);
  }
  void load() { dialogs::WDialogLoad(700); }
  static platform::Handle field(int id) { return dialogs::field_window(id); }
  void show() { load_and_show(700); }

  static std::vector<std::string> items(int id) {
    std::vector<std::string> out;
    const platform::Handle f = dialogs::field_window(id);
    for (int i = 0; i < platform::item_count(f); ++i) out.push_back(platform::item_text(f, i));
    return out;
  }
  // The single-selection read: (selected, text, status).
  struct Read {
    int selected;
    std::string text;
    int status;
  };
  static Read read(int id) {
    Read r{-1, {}, 0};
    services::FixedText<12> t = services::FixedText<12>::from("unchanged");
    services::TextRef ref = t;
    dialogs::WDialogGetMenu(id, &r.selected, &ref);
    r.text = std::string(t.trimmed());
    r.status = last_error();
    return r;
  }
};

// Filling with the single-selection form: the statuses, what is left filled and selected.
TEST_F(Lists, PutMenuStatusesAndWhatIsLeft) {
  load();
  struct Case {
    const char* what;
    int field;
    int count;
    int selected;
    int status;
    std::size_t items;
    int current;
  } cases[] = {
      {"drop-down list emptied", 703, 0, 0, 0, 0, -1},
      {"single list emptied, nothing to select", 704, 0, 0, services::status::kInvalidOption, 0, -1},
      {"selection beyond the items", 703, 2, 3, services::status::kInvalidOption, 2, -1},
      {"selection beyond the items of a list", 704, 2, 3, services::status::kInvalidOption, 2, -1},
      {"combo with nothing selected", 702, 3, 0, 0, 3, -1},
      {"second of three", 704, 3, 2, 0, 3, 1},
      {"count beyond the array takes the array", 703, 9, 3, 0, 3, 2},
  };
  for (const Case& c : cases) {
    dialogs::WDialogPutMenu(c.field, kThree, c.count, c.selected);
    EXPECT_EQ(last_error(), c.status) << c.what;
    EXPECT_EQ(items(c.field).size(), c.items) << c.what;
    EXPECT_EQ(platform::current_item(field(c.field)), c.current) << c.what;
  }
}

// Argument errors change nothing: the old items and selection stay.
TEST_F(Lists, ArgumentErrorsLeaveTheFieldAlone) {
  load();
  dialogs::WDialogPutMenu(704, kThree, 3, 1);
  dialogs::WDialogPutMenu(706, kThree, 3, std::vector<int>{1, 0, 1});
  const int flags[] = {1, 1};
  struct Case {
    const char* what;
    std::function<void()> call;
    int status;
  } cases[] = {
      {"negative count", [] { dialogs::WDialogPutMenu(704, kThree, -1, 0); }, services::status::kInvalidOptionCount},
      {"negative count, multiple form", [&] { dialogs::WDialogPutMenu(706, kThree, -1, flags); },
       services::status::kInvalidOptionCount},
      {"single form on an extended list", [] { dialogs::WDialogPutMenu(706, kThree, 2, 1); }, services::status::kInvalidField},
      {"multiple form on a combo", [&] { dialogs::WDialogPutMenu(703, kThree, 2, flags); }, services::status::kInvalidField},
      {"multiple form on a single list", [&] { dialogs::WDialogPutMenu(704, kThree, 2, flags); },
       services::status::kInvalidField},
      {"an edit is no menu field", [] { dialogs::WDialogPutMenu(709, kThree, 2, 1); }, services::status::kInvalidField},
      {"no such field", [] { dialogs::WDialogPutMenu(799, kThree, 2, 1); }, services::status::kInvalidField},
      {"option on an extended list", [] { dialogs::WDialogPutOption(706, 1); }, services::status::kInvalidField},
      {"item beyond the items", [] { dialogs::WDialogPutMenuItem(704, 4, "Four"); }, services::status::kInvalidOption},
      {"item 0 of a list", [] { dialogs::WDialogPutMenuItem(704, 0, "Zero"); }, services::status::kInvalidOption},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(last_error(), c.status) << c.what;
    EXPECT_EQ(items(704), (std::vector<std::string>{"One", "Two", "Three"})) << c.what;
    EXPECT_EQ(platform::current_item(field(704)), 0) << c.what;
    EXPECT_EQ(items(706).size(), 3u) << c.what;
    EXPECT_TRUE(platform::item_selected(field(706), 2)) << c.what;
  }
  dialogs::WDialogUnload();
  ASSERT_EQ(dialogs::dialog_state().CurrentDialogId, 0);
  dialogs::WDialogPutMenu(704, kThree, 3, 1);
  EXPECT_EQ(last_error(), services::status::kNoDialog);
}

// Blank padding goes; an all-blank option is an empty item; fixed-length arrays fill as well.
TEST_F(Lists, ItemsLoseTheirTrailingBlanks) {
  load();
  const std::array<services::FixedText<8>, 3> options = {services::FixedText<8>::from(" Lead"),
                                                         services::FixedText<8>::blank(),
                                                         services::FixedText<8>::from("Last")};
  const std::vector<std::string_view> views = dialogs::option_views(std::span<const services::FixedText<8>>(options));
  dialogs::WDialogPutMenu(704, views, 3, 3);
  EXPECT_EQ(items(704), (std::vector<std::string>{" Lead", "", "Last"}));
  const Read r = read(704);
  EXPECT_EQ(r.selected, 3);
  EXPECT_EQ(r.text, "Last");
}

// A combo filled with selected 0 and a text: an item of that text (case ignored) becomes the
// selection; another text stands alone and reads back as 0 with no error.
TEST_F(Lists, ComboTextChoosesItsItemOrStandsAlone) {
  load();
  for (const int id : {701, 702}) {
    dialogs::WDialogPutMenu(id, kThree, 3, 0, "tWO   ");
    EXPECT_EQ(platform::current_item(field(id)), 1) << id;
    Read r = read(id);
    EXPECT_EQ(r.selected, 2) << id;
    EXPECT_EQ(r.text, "Two") << id;
    EXPECT_EQ(r.status, 0) << id;

    dialogs::WDialogPutMenu(id, kThree, 3, 0, "Seven");
    EXPECT_EQ(platform::current_item(field(id)), -1) << id;
    r = read(id);
    EXPECT_EQ(r.selected, 0) << id;
    EXPECT_EQ(r.text, "Seven") << id;
    EXPECT_EQ(r.status, 0) << id;

    // Item 0 sets the text in the same way.
    dialogs::WDialogPutMenuItem(id, 0, "three");
    EXPECT_EQ(read(id).selected, 3) << id;
  }
  // A drop-down list takes no text: selected 0 leaves it without a selection.
  dialogs::WDialogPutMenu(703, kThree, 3, 0, "Two");
  const Read r = read(703);
  EXPECT_EQ(r.status, services::status::kValueUndefined);
  EXPECT_EQ(r.selected, -7);
}

// Reading a field with nothing selected gives the empty value and 1010.
TEST_F(Lists, NothingSelectedReadsAsTheEmptyValue) {
  load();
  for (const int id : {701, 702, 703, 704}) {
    dialogs::WDialogPutMenu(id, kThree, 3, 0);
    int selected = 5;
    dialogs::WDialogGetMenu(id, selected);
    EXPECT_EQ(last_error(), services::status::kValueUndefined) << id;
    EXPECT_EQ(selected, -7) << id;
  }
  // The single form on a multiple list is refused with its output unchanged.
  int selected = 5;
  dialogs::WDialogGetMenu(705, selected);
  EXPECT_EQ(last_error(), services::status::kInvalidField);
  EXPECT_EQ(selected, 5);
}

// Replacing an item keeps the count, the position and the selection.
TEST_F(Lists, ReplacingAnItemKeepsItsPlace) {
  load();
  for (const int id : {701, 702, 703, 704}) {
    dialogs::WDialogPutMenu(id, kThree, 3, 2);
    dialogs::WDialogPutMenuItem(id, 2, "Deux  ");
    EXPECT_EQ(last_error(), 0) << id;
    EXPECT_EQ(items(id), (std::vector<std::string>{"One", "Deux", "Three"})) << id;
    const Read r = read(id);
    EXPECT_EQ(r.selected, 2) << id;
    EXPECT_EQ(r.text, "Deux") << id;
  }
}

// Selecting by option: 0 clears a combo, and clears a list with 1011; a position the field
// does not have is refused and the selection stays.
TEST_F(Lists, PutOptionSelectsOrRefuses) {
  load();
  constexpr int refused = services::status::kInvalidOption;
  struct Case {
    int field;
    int option;
    int status;
    int current;
  } cases[] = {
      {703, 3, 0, 2},        {703, 0, 0, -1},       {703, 4, refused, 1},  {703, -1, refused, 1},
      {704, 1, 0, 0},        {704, 0, refused, -1}, {704, -1, refused, 1}, {704, 4, refused, 1},
      {702, 2, 0, 1},        {702, 9, refused, 1},  {701, 0, 0, -1},       {701, 4, refused, 1},
  };
  for (const auto& c : cases) {
    dialogs::WDialogPutMenu(c.field, kThree, 3, 2);
    dialogs::WDialogPutOption(c.field, c.option);
    EXPECT_EQ(last_error(), c.status) << c.field << " " << c.option;
    EXPECT_EQ(platform::current_item(field(c.field)), c.current) << c.field << " " << c.option;
  }
}

// The multiple-selection forms: only a flag of 1 selects, missing flags deselect, and the
// read writes no further than the caller's array.
TEST_F(Lists, MultipleSelectionFlags) {
  load();
  const std::vector<std::string_view> four = {"A", "B", "C", "D"};
  for (const int id : {705, 706}) {
    dialogs::WDialogPutMenu(id, four, 4, std::vector<int>{1, 2, 1});
    EXPECT_EQ(last_error(), 0) << id;
    std::array<int, 5> flags{9, 9, 9, 9, 9};
    dialogs::WDialogGetMenu(id, flags);
    EXPECT_EQ(flags, (std::array<int, 5>{1, 0, 1, 0, 9})) << id;
    std::array<int, 3> guard{9, 9, 9};
    dialogs::WDialogGetMenu(id, std::span<int>(guard.data(), 2));
    EXPECT_EQ(guard, (std::array<int, 3>{1, 0, 9})) << id;
  }
  std::array<int, 2> flags{9, 9};
  dialogs::WDialogGetMenu(704, flags);
  EXPECT_EQ(last_error(), services::status::kInvalidField);
  EXPECT_EQ(flags, (std::array<int, 2>{9, 9}));
}

// A sorting control places each item after those not greater, case ignored.
TEST_F(Lists, SortStyleInsertsInCaseBlindOrder) {
  load();
  const std::vector<std::string_view> words = {"beta", "Alpha", "gamma", "alpha", "Beta"};
  for (const int id : {707, 708}) {
    dialogs::WDialogPutMenu(id, words, 5, 1);
    EXPECT_EQ(items(id), (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta", "gamma"})) << id;
    // Numbers are positions in the sorted control.
    EXPECT_EQ(read(id).text, "Alpha") << id;
  }
}

// The user: typing into a combo, arrow keys in a simple combo, toggling a multiple list. The
// routines' own changes post nothing; the user's do.
TEST_F(Lists, UserChoicesReadBackAndPost) {
  show();
  dialogs::WDialogPutMenu(701, kThree, 3, 0);
  dialogs::WDialogPutMenu(702, kThree, 3, 1);
  dialogs::WDialogPutMenu(705, kThree, 3, std::vector<int>{});
  settle();
  expect_none_of({kind::field_changed});

  // Simple combo: Down chooses the first item, shows its text and posts a content change.
  inject(700, press_key(701, kDown));
  const Taken chosen = next_of_kind(kind::field_changed);
  ASSERT_EQ(chosen.kind, kind::field_changed);
  EXPECT_EQ(chosen.event.value2, 701);
  EXPECT_EQ(chosen.event.value3, 1);
  EXPECT_EQ(read(701).selected, 1);
  EXPECT_EQ(platform::text(field(701)), "One");

  // A drop-down combo whose text the user replaces reads by the text: an item's text in any
  // case is that item, another text is 0.
  struct Case {
    const char* typed;
    int selected;
  } cases[] = {{"THREE", 3}, {"Nine", 0}, {"T", 0}};
  for (const Case& c : cases) {
    platform::set_text(field(702), "");
    inject(700, type_into(702, c.typed));
    settle();
    const Read r = read(702);
    EXPECT_EQ(r.selected, c.selected) << c.typed;
    EXPECT_EQ(r.text, c.typed) << c.typed;
    EXPECT_EQ(r.status, 0) << c.typed;
  }
  // The simple combo's edit takes typing as well.
  platform::set_text(field(701), "");
  inject(700, type_into(701, "two"));
  settle();
  EXPECT_EQ(read(701).selected, 2);

  // A click in the simple combo's list chooses the item under it; a double click presses
  // the default button.
  const std::vector<std::string_view> ten = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  dialogs::WDialogPutMenu(701, ten, 10, 0);
  settle();
  inject(700, platform::testing::click(701));
  const Taken clicked = next_of_kind(kind::field_changed);
  ASSERT_EQ(clicked.kind, kind::field_changed);
  EXPECT_EQ(clicked.event.value2, 701);
  const Read r = read(701);
  ASSERT_GE(r.selected, 1);
  EXPECT_EQ(r.text, ten[static_cast<std::size_t>(r.selected) - 1]);
  inject(700, platform::testing::double_click(701));
  const Taken pushed = next_of_kind(kind::push_button);
  ASSERT_EQ(pushed.kind, kind::push_button);
  EXPECT_EQ(pushed.event.value1, 1);

  // Enter in the simple combo's edit presses the default button once.
  inject(700, press_key(701, kEnter));
  const Taken entered = next_of_kind(kind::push_button);
  ASSERT_EQ(entered.kind, kind::push_button);
  EXPECT_EQ(entered.event.value1, 1);
  EXPECT_EQ(entered.event.value4, 1);
  expect_none_of({kind::push_button});

  // A multiple-selection list toggles the item with the caret.
  inject(700, press_key(705, kSpace));
  settle();
  std::array<int, 3> flags{};
  dialogs::WDialogGetMenu(705, flags);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 1);
  inject(700, press_key(705, kSpace));
  settle();
  dialogs::WDialogGetMenu(705, flags);
  EXPECT_EQ(flags, (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
