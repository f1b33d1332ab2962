// Tree-view fields: items by identifier, inserted, expanded, read and selected.

#include "dialogs/trees.h"

#include <array>
#include <string>
#include <vector>

#include "dialogs/extension.h"
#include "dialogs/fields.h"
#include "platform/dialog_tabs_trees.h"
#include "services/fixed_text.h"
#include "shown_fixture.h"
#include "windows/window_ops.h"

namespace {

using platform::Handle;
using platform::TreeItem;
using shown_test::Shown;
using namespace shown_test::keys;

constexpr std::string_view kTree = R"(
dialog 500 popup caption sysmenu
  title "Tree"
  size 200 150
  EDIT     501   5   5 80 12 ""     autohscroll border tabstop group
  SysTreeView32 502 5 22 150 100 "" hasbuttons haslines border tabstop group
  SysTreeView32 503 160 22 35 100 "" hasbuttons singleexpand border tabstop group
  BUTTON     1 140 130 50 14 "OK"   defpushbutton tabstop group
end
)";

class Trees : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    resources(kTree);
    load_and_show(500);
    dialogs::WDialogSelect(500);
  }
  static Handle tree() { return field_of(500, 502); }
  static void insert(int reference, int relation, int identifier, std::string_view text, int status = 0) {
    dialogs::WDialogInsertTreeviewItem(502, reference, relation, identifier, text);
    EXPECT_EQ(last_error(), status) << "inserting " << identifier;
  }
  // The tree as "identifier(children...)" depth-first.
  static std::string shape(TreeItem parent = TreeItem::none) { return shape_of(tree(), parent); }
  static std::string shape_of(Handle t, TreeItem parent = TreeItem::none) {
    std::string out;
    for (const TreeItem item : platform::tree_children(t, parent)) {
      if (!out.empty()) out += ' ';
      out += std::to_string(platform::tree_param(t, item));
      const std::string inner = shape_of(t, item);
      if (!inner.empty()) out += "(" + inner + ")";
    }
    return out;
  }
};

TEST_F(Trees, InsertPlacesByRelation) {
  // The reference of the first item names nothing: an empty tree ignores it.
  insert(999, 0, 10, "Ten   ");
  EXPECT_EQ(platform::tree_text(tree(), dialogs::TreeviewItemFind(tree(), 10)), "Ten");
  insert(10, 1, 5, "Five");        // before the first root item
  insert(10, 3, 11, "Ten.one");    // last child
  insert(11, 2, 13, "Ten.three");  // after
  insert(13, 1, 12, "Ten.two");    // before, inside a branch
  insert(10, 3, 14, "Ten.four");
  insert(10, 7, 20, "Twenty");     // any other relation: after
  EXPECT_EQ(shape(), "5 10(11 12 13 14) 20");
  EXPECT_EQ(platform::tree_child_count(tree(), TreeItem::none), 3);
  EXPECT_EQ(platform::tree_child_count(tree(), dialogs::TreeviewItemFind(tree(), 10)), 4);
  EXPECT_EQ(platform::tree_child_count(tree(), dialogs::TreeviewItemFind(tree(), 12)), 0);
  insert(999, 2, 30, "Lost", 1011);
  insert(999, 2, 30, "Lost", 1011);
  EXPECT_EQ(shape(), "5 10(11 12 13 14) 20");
  // Puts post nothing.
  EXPECT_FALSE(windows::event_queue().pending.posted);
}

TEST_F(Trees, DuplicateIdentifiers) {
  insert(0, 0, 1, "One");
  insert(1, 3, 2, "Two");
  insert(1, 2, 2, "Again", 1048);
  EXPECT_EQ(shape(), "1(2)");

  dialogs::TreeviewDuplicateCheckSet(0);
  insert(1, 2, 2, "Second two");
  EXPECT_EQ(shape(), "1(2) 2");
  // Every lookup finds the first in depth-first order: the child of 1.
  dialogs::WDialogPutTreeview(502, 2);
  int identifier = 0;
  services::FixedText<20> label = services::FixedText<20>::blank();
  dialogs::WDialogGetTreeview(502, identifier, label.ref());
  EXPECT_EQ(identifier, 2);
  EXPECT_EQ(services::trimmed(std::string_view(label.data(), label.size())), "Two");

  // The order is the tree's, not the order of insertion: an item put in front is found first,
  // and once removed, the first of the others again.
  insert(1, 1, 2, "Front two");
  EXPECT_EQ(shape(), "2 1(2) 2");
  const TreeItem front = dialogs::TreeviewItemFind(tree(), 2);
  EXPECT_EQ(platform::tree_text(tree(), front), "Front two");
  platform::tree_remove(tree(), front);
  EXPECT_EQ(platform::tree_text(tree(), dialogs::TreeviewItemFind(tree(), 2)), "Two");
  platform::tree_remove(tree(), dialogs::TreeviewItemFind(tree(), 1));  // with its child
  EXPECT_EQ(shape(), "2");
  EXPECT_EQ(platform::tree_text(tree(), dialogs::TreeviewItemFind(tree(), 2)), "Second two");
  EXPECT_EQ(dialogs::TreeviewItemFind(tree(), 1), TreeItem::none);
  dialogs::TreeviewDuplicateCheckSet(1);
}

// A fill of an empty tree keeps its items out of the widget until it ends: meanwhile the
// placements, finds and counts see them, and the tree ends as one filled item by item.
TEST_F(Trees, AFillEndsAsInsertsOneByOne) {
  struct Step {
    int reference, relation, identifier;
    std::string_view text;
  };
  static constexpr std::array<Step, 9> kSteps = {{{999, 0, 10, "Ten"},
                                                  {10, 1, 5, "Five"},
                                                  {10, 3, 11, "Ten.one"},
                                                  {11, 2, 13, "Ten.three"},
                                                  {13, 1, 12, "Ten.two"},
                                                  {10, 7, 20, "Twenty"},
                                                  {20, 1, 15, "Fifteen"},
                                                  {12, 3, 7, "Seven"},
                                                  {5, 3, 7, "Five's seven"}}};
  const auto fill = [](int field, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const Step& s = kSteps[i];
      dialogs::WDialogInsertTreeviewItem(field, s.reference, s.relation, s.identifier, s.text);
      EXPECT_EQ(last_error(), 0) << field << " inserting " << s.identifier;
    }
  };
  dialogs::TreeviewDuplicateCheckSet(0);
  fill(503, 0, kSteps.size());
  const Handle plain = field_of(500, 503);
  const std::string expected = "5(7) 10(11 12(7) 13) 15 20";
  ASSERT_EQ(shape_of(plain), expected);
  {
    const dialogs::TreeviewFill batch(502);
    fill(502, 0, kSteps.size());
    EXPECT_EQ(shape(), expected);
    EXPECT_EQ(platform::tree_child_count(tree(), TreeItem::none), 4);
    const TreeItem twelve = dialogs::TreeviewItemFind(tree(), 12);
    EXPECT_EQ(platform::tree_parent(tree(), twelve), dialogs::TreeviewItemFind(tree(), 10));
    EXPECT_EQ(platform::tree_text(tree(), twelve), "Ten.two");
  }
  EXPECT_EQ(shape(), expected);
  // In the widget now: the first of two sevens in tree order, expansion and selection work.
  EXPECT_EQ(platform::tree_text(tree(), dialogs::TreeviewItemFind(tree(), 7)), "Five's seven");
  dialogs::WDialogSetTreeviewState(502, 10, 2);
  EXPECT_TRUE(platform::tree_expanded(tree(), dialogs::TreeviewItemFind(tree(), 10)));
  dialogs::WDialogPutTreeview(502, 13);
  EXPECT_EQ(platform::tree_selected(tree()), dialogs::TreeviewItemFind(tree(), 13));
  EXPECT_NE(platform::tree_item_rect(tree(), dialogs::TreeviewItemFind(tree(), 13)).height, 0);

  // An expansion in the middle ends the fill early; the rest goes in item by item and the
  // expansion holds.
  dialogs::WDialogClearField(502);
  {
    const dialogs::TreeviewFill batch(502);
    fill(502, 0, 5);
    dialogs::WDialogSetTreeviewState(502, 10, 2);
    EXPECT_EQ(last_error(), 0);
    fill(502, 5, kSteps.size());
  }
  EXPECT_EQ(shape(), expected);
  EXPECT_TRUE(platform::tree_expanded(tree(), dialogs::TreeviewItemFind(tree(), 10)));
  dialogs::TreeviewDuplicateCheckSet(1);
}

TEST_F(Trees, ExpandAndCollapse) {
  insert(0, 0, 1, "Branch");
  insert(1, 3, 2, "Leaf");
  const TreeItem branch = dialogs::TreeviewItemFind(tree(), 1);
  dialogs::WDialogSetTreeviewState(502, 1, 2);
  EXPECT_EQ(last_error(), 0);
  EXPECT_TRUE(platform::tree_expanded(tree(), branch));
  dialogs::WDialogSetTreeviewState(502, 1, 1);
  EXPECT_FALSE(platform::tree_expanded(tree(), branch));
  struct Case {
    int field, identifier, status;
  } cases[] = {{502, 2, 1049}, {502, 9, 1011}, {501, 1, 1006}, {599, 1, 1006}};
  for (const Case& c : cases) {
    dialogs::WDialogSetTreeviewState(c.field, c.identifier, 2);
    EXPECT_EQ(last_error(), c.status) << c.field << " " << c.identifier;
  }
  int state = 0;
  int status = -1;
  dialogs::TreeviewExpandedGet(502, 1, state, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(state, 1);
  dialogs::TreeviewExpandedGet(502, 2, state, status);
  EXPECT_EQ(status, 1049);
}

TEST_F(Trees, GetCutsTheLabelToTheCallersText) {
  windows::WDialogSetEmptyValues(-4242);
  int identifier = 0;
  dialogs::WDialogGetTreeview(502, identifier);
  EXPECT_EQ(last_error(), 1010);
  EXPECT_EQ(identifier, -4242);

  insert(0, 0, 7, "Twelve chars");
  dialogs::WDialogPutTreeview(502, 7);
  struct Case {
    std::size_t size;
    std::string want;
  } cases[] = {{10, "Twelve ch "}, {13, "Twelve chars "}, {20, "Twelve chars        "}, {1, " "}, {0, ""}};
  for (const Case& c : cases) {
    std::string text(c.size, '#');
    // One guard byte after the caller's text: nothing may be written there.
    text.push_back('!');
    dialogs::WDialogGetTreeview(502, identifier, services::TextRef(text.data(), c.size));
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(identifier, 7);
    EXPECT_EQ(text, c.want + "!") << "size " << c.size;
  }
  dialogs::WDialogGetTreeview(501, identifier);
  EXPECT_EQ(last_error(), 1006);
}

// A put selects the item inside a collapsed branch, opens the branch and reports the change
// as the user's selection does; selecting it again reports nothing.
TEST_F(Trees, PutSelectsExpandsAndReports) {
  insert(0, 0, 1, "Root");
  insert(1, 3, 2, "Branch");
  insert(2, 3, 3, "Deep");
  const TreeItem root = dialogs::TreeviewItemFind(tree(), 1);
  const TreeItem branch = dialogs::TreeviewItemFind(tree(), 2);
  ASSERT_FALSE(platform::tree_expanded(tree(), root));
  windows::event_queue().pending = windows::PendingEvent{};

  auto& pending = windows::event_queue().pending;
  dialogs::WDialogPutTreeview(502, 3);
  EXPECT_EQ(last_error(), 0);
  EXPECT_TRUE(platform::tree_expanded(tree(), root));
  EXPECT_TRUE(platform::tree_expanded(tree(), branch));
  ASSERT_TRUE(pending.posted);
  EXPECT_EQ(pending.event.kind, windows::kind::field_changed);
  EXPECT_EQ(pending.event.window, 500);
  EXPECT_EQ(pending.event.value2, 502);
  EXPECT_EQ(pending.event.value3, 1);
  EXPECT_EQ(pending.event.value4, 3);

  pending = windows::PendingEvent{};
  dialogs::WDialogPutTreeview(502, 3);
  EXPECT_FALSE(pending.posted);
  dialogs::WDialogPutTreeview(502, 99);
  EXPECT_EQ(last_error(), 1011);
  int identifier = 0;
  dialogs::WDialogGetTreeview(502, identifier);
  EXPECT_EQ(identifier, 3);
}

// The tree does not choose an item by itself when it gets the focus; the focus coming in is
// a field change of the dialog (value3 0).
TEST_F(Trees, FocusSelectsNothing) {
  insert(0, 0, 1, "One");
  insert(1, 2, 2, "Two");
  platform::testing::inject(500, platform::testing::press_key(502, 16));  // Shift: moves nothing
  const Taken t = next_of_kind(windows::kind::field_changed);
  ASSERT_EQ(t.kind, windows::kind::field_changed);
  EXPECT_EQ(t.event.value1, 501);
  EXPECT_EQ(t.event.value2, 502);
  EXPECT_EQ(t.event.value3, 0);
  EXPECT_EQ(platform::focused_window(), tree());
  EXPECT_EQ(platform::tree_selected(tree()), TreeItem::none);
  int identifier = 0;
  dialogs::WDialogGetTreeview(502, identifier);
  EXPECT_EQ(last_error(), 1010);
}

// With the single-expand style the branch the user opens (or selects) opens alone: its open
// siblings close.
TEST_F(Trees, SingleExpandClosesTheSiblings) {
  for (const auto& [reference, relation, identifier] : {std::array{0, 0, 1}, std::array{1, 3, 11},
                                                        std::array{1, 2, 2}, std::array{2, 3, 21}}) {
    dialogs::WDialogInsertTreeviewItem(503, reference, relation, identifier, "item");
    ASSERT_EQ(last_error(), 0);
  }
  const Handle t = field_of(500, 503);
  const TreeItem a = dialogs::TreeviewItemFind(t, 1);
  const TreeItem b = dialogs::TreeviewItemFind(t, 2);
  platform::testing::inject(500, platform::testing::press_key(503, kDown));  // the user selects 1
  settle();
  ASSERT_EQ(platform::tree_selected(t), a);
  EXPECT_TRUE(platform::tree_expanded(t, a));
  // A put selects without opening; the user's Right opens 2 and closes 1.
  dialogs::WDialogPutTreeview(503, 2);
  EXPECT_FALSE(platform::tree_expanded(t, b));
  platform::testing::inject(500, platform::testing::press_key(503, kRight));
  settle();
  EXPECT_TRUE(platform::tree_expanded(t, b));
  EXPECT_FALSE(platform::tree_expanded(t, a));
}

TEST_F(Trees, ItemOperations) {
  insert(0, 0, 1, "One");
  insert(1, 3, 2, "Two");
  insert(2, 3, 3, "Three");
  int status = -1;
  dialogs::TreeviewItemTextSet(502, 2, "Deux  ", status);
  EXPECT_EQ(status, 0);
  services::FixedText<6> text = services::FixedText<6>::blank();
  dialogs::TreeviewItemTextGet(502, 2, text.ref(), status);
  EXPECT_EQ(std::string_view(text.data(), text.size()), "Deux  ");

  int checked = -1;
  dialogs::TreeviewCheckSet(502, 3, 1, status);
  dialogs::TreeviewCheckGet(502, 3, checked, status);
  EXPECT_EQ(checked, 1);
  dialogs::TreeviewCheckSet(502, 3, 0, status);
  dialogs::TreeviewCheckGet(502, 3, checked, status);
  EXPECT_EQ(checked, 0);

  dialogs::TreeviewItemShow(502, 1, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(platform::tree_expanded(tree(), dialogs::TreeviewItemFind(tree(), 1)));

  dialogs::TreeviewItemDelete(502, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shape(), "1");
  // The children went with it.
  dialogs::TreeviewItemDelete(502, 3, status);
  EXPECT_EQ(status, 1011);
  dialogs::TreeviewCheckGet(501, 1, checked, status);
  EXPECT_EQ(status, 1006);
  // Puts post nothing.
  EXPECT_FALSE(windows::event_queue().pending.posted);
}

}  // namespace
