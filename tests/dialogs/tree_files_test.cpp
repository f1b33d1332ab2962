// Trees written out as definition files, trees copied into trees, and the visual-style look
// of tree fields.

#include "dialogs/tree_files.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <string>
#include <vector>

#include "dialogs/extension.h"
#include "dialogs/trees.h"
#include "platform/dialog_tabs_trees.h"
#include "platform/testing.h"
#include "services/file_io.h"
#include "shown_fixture.h"
#include "windows/system_info.h"

namespace {

namespace fs = std::filesystem;
using platform::Handle;
using platform::TreeItem;
using shown_test::Shown;

constexpr std::string_view kTrees = R"(
dialog 510 popup caption sysmenu
  title "Trees"
  size 260 150
  SysTreeView32 511   5 5 120 120 "" hasbuttons haslines border tabstop group
  SysTreeView32 512 130 5 120 120 "" hasbuttons checkboxes border tabstop group
  BUTTON     1 200 130 50 14 "OK"   defpushbutton tabstop group
end
)";

class TreeFiles : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    char pattern[] = "/tmp/fundara-trees-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    resources(kTrees);
    load_and_show(510);
    dialogs::WDialogSelect(510);
  }
  void TearDown() override {
    int status = 0;
    dialogs::TreeviewSaveFileSet("", 9, 0, status);
    fs::remove_all(folder_);
    Shown::TearDown();
  }
  static Handle tree(int field) { return field_of(510, field); }
  // Takes what the selections above posted.
  static void take_pending() {
    for (int i = 0; i < 10 && windows::event_queue().pending.posted; ++i) peek();
  }
  std::string path(const char* name) const { return folder_ + "/" + name; }

  // Root "Piles" (1) with "Driven" (2, with "Steel" 4) and "Bored" (3); root "Soils" (5).
  static void fill(int field) {
    int status = 0;
    dialogs::TreeviewItemInsert(field, 0, 0, 1, "Piles", status);
    dialogs::TreeviewItemInsert(field, 1, 3, 2, "Driven", status);
    dialogs::TreeviewItemInsert(field, 2, 3, 4, "Steel", status);
    dialogs::TreeviewItemInsert(field, 2, 2, 3, "Bored", status);
    dialogs::TreeviewItemInsert(field, 1, 2, 5, "Soils", status);
    ASSERT_EQ(status, 0);
  }

  static std::vector<std::string> lines_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", from)) {
      out.push_back(all.substr(from, at - from));
      from = at + 2;
    }
    if (from != all.size()) out.push_back("unended: " + all.substr(from));
    return out;
  }

 private:
  std::string folder_;
};

TEST_F(TreeFiles, SavedLinesFollowTheFormat) {
  fill(511);
  int status = 0;
  dialogs::TreeviewItemExpand(511, 1, 2, status);  // Piles open, Driven closed
  dialogs::TreeviewItemSelect(511, 4, status);     // selecting Steel opens Driven
  dialogs::TreeviewItemExpand(511, 2, 1, status);  // ... which is closed again
  dialogs::TreeviewItemTextSet(511, 5, std::string(300, 's'), status);

  struct Case {
    const char* file;
    int separator;
    int options;
    std::vector<std::string> lines;
  };
  const std::string long_label(255, 's');
  const Case cases[] = {
      {"tabs.def", 9, 0,
       {"1\t1\t1\tPiles", "2\t2\t0\tDriven", "3\t4\t2\tSteel", "2\t3\t0\tBored", "1\t5\t0\t" + long_label}},
      // A tree without check boxes shows no check image: every check digit is 1.
      {"commas.def", ',', dialogs::kTreeLineCheckDigit,
       {"1,1,1,\"Piles\",1", "2,2,0,\"Driven\",1", "3,4,2,\"Steel\",1", "2,3,0,\"Bored\",1",
        "1,5,0,\"" + long_label + "\",1"}},
  };
  for (const Case& c : cases) {
    dialogs::TreeviewSaveFileSet(path(c.file), c.separator, c.options, status);
    ASSERT_EQ(status, 0);
    dialogs::TreeviewSave(511, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines_of(path(c.file)), c.lines) << c.file;
  }
}

// Every item of a tree with check boxes shows a check image; in another tree only an item
// given a check mark does.
TEST_F(TreeFiles, CheckDigitsFollowTheCheckImages) {
  fill(512);
  fill(511);
  int status = 0;
  dialogs::TreeviewCheckSet(512, 2, 1, status);
  dialogs::TreeviewCheckSet(511, 3, 0, status);
  dialogs::TreeviewCheckSet(511, 4, 1, status);
  const std::vector<std::string> want[] = {
      {"1\t1\t0\tPiles\t1", "2\t2\t0\tDriven\t1", "3\t4\t0\tSteel\t1", "2\t3\t0\tBored\t0", "1\t5\t0\tSoils\t1"},
      {"1\t1\t0\tPiles\t0", "2\t2\t0\tDriven\t1", "3\t4\t0\tSteel\t0", "2\t3\t0\tBored\t0", "1\t5\t0\tSoils\t0"},
  };
  for (int i = 0; i < 2; ++i) {
    const int field = i == 0 ? 511 : 512;
    dialogs::TreeviewSaveFileSet(path("checks.def"), 9, dialogs::kTreeLineCheckDigit, status);
    dialogs::TreeviewSave(field, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines_of(path("checks.def")), want[i]) << field;
  }
  // The query agrees with the file: no check image reads as checked.
  int checked = -1;
  dialogs::TreeviewCheckGet(511, 1, checked, status);
  EXPECT_EQ(checked, 1);
  dialogs::TreeviewCheckGet(511, 3, checked, status);
  EXPECT_EQ(checked, 0);
}

TEST_F(TreeFiles, FilesThatCannotBeWritten) {
  fill(511);
  int status = 0;
  // Not a tree, and no file named.
  dialogs::TreeviewSave(1, status);
  EXPECT_EQ(status, 1006);
  dialogs::TreeviewSave(511, status);
  EXPECT_EQ(status, 2);

  // A folder that is not there: the open fails and names no file.
  dialogs::TreeviewSaveFileSet(path("missing/tree.def"), 9, 0, status);
  EXPECT_EQ(status, 1);
  dialogs::TreeviewSave(511, status);
  EXPECT_EQ(status, 2);

  // A full disc on the third line: the two lines before it stay, the file is closed.
  dialogs::TreeviewSaveFileSet(path("full.def"), 9, 0, status);
  ASSERT_EQ(status, 0);
  services::file_fault_fail_write(3, ENOSPC);
  dialogs::TreeviewSave(511, status);
  services::file_fault_fail_write(0, 0);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(lines_of(path("full.def")), (std::vector<std::string>{"1\t1\t0\tPiles", "2\t2\t0\tDriven"}));
  dialogs::TreeviewSave(511, status);
  EXPECT_EQ(status, 2) << "the file is gone with the failed save";
}

TEST_F(TreeFiles, CopyKeepsStructureStateAndSelection) {
  fill(511);
  int status = 0;
  dialogs::TreeviewItemExpand(511, 1, 2, status);
  dialogs::TreeviewItemSelect(511, 3, status);
  platform::tree_set_expanded(tree(511), dialogs::TreeviewItemFind(tree(511), 2), false);
  dialogs::TreeviewItemInsert(512, 0, 0, 90, "Copies", status);
  dialogs::TreeviewCheckSet(512, 90, 1, status);
  take_pending();

  const TreeItem under = dialogs::TreeviewItemFind(tree(512), 90);
  dialogs::TreeviewCopy(tree(511), tree(512), under);

  // The copy walks as the source does, one level down.
  struct Row {
    int identifier;
    std::string label;
    bool expanded;
  };
  std::vector<Row> walked;
  const auto walk = [&](auto&& self, TreeItem parent) -> void {
    for (const TreeItem item : platform::tree_children(tree(512), parent)) {
      walked.push_back({static_cast<int>(platform::tree_param(tree(512), item)), platform::tree_text(tree(512), item),
                        platform::tree_expanded(tree(512), item)});
      self(self, item);
    }
  };
  walk(walk, TreeItem::none);
  const std::vector<std::tuple<int, std::string, bool>> want = {
      {90, "Copies", true}, {1, "Piles", true}, {2, "Driven", false}, {4, "Steel", false}, {3, "Bored", false}, {5, "Soils", false}};
  ASSERT_EQ(walked.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(walked[i].identifier, std::get<0>(want[i])) << i;
    EXPECT_EQ(walked[i].label, std::get<1>(want[i])) << i;
    EXPECT_EQ(walked[i].expanded, std::get<2>(want[i])) << i;
  }
  EXPECT_EQ(platform::tree_param(tree(512), platform::tree_selected(tree(512))), 3);
  EXPECT_EQ(platform::tree_parent(tree(512), dialogs::TreeviewItemFind(tree(512), 1)), under);
  // A copy is no user's change.
  EXPECT_FALSE(windows::event_queue().pending.posted);

  // A tree copied into itself takes what it held before: one more copy, no endless one.
  dialogs::TreeviewCopy(tree(512), tree(512), dialogs::TreeviewItemFind(tree(512), 5));
  const TreeItem again = platform::tree_children(tree(512), dialogs::TreeviewItemFind(tree(512), 5)).front();
  EXPECT_EQ(platform::tree_param(tree(512), again), 90);
  EXPECT_TRUE(platform::tree_checked(tree(512), again)) << "check marks come along";
  EXPECT_EQ(platform::tree_children(tree(512), again).size(), 2u);
}

// The visual-style look comes with themes only, and is what the user sees: the row under the
// pointer lit.
TEST_F(TreeFiles, ExplorerLookWhenThemesAreActive) {
  EXPECT_FALSE(platform::tree_explorer_look(tree(511)));
  windows::themes_active_force(true);
  dialogs::WDialogUnload(510);
  load_and_show(510);
  windows::themes_active_force(false);
  dialogs::WDialogSelect(510);
  ASSERT_TRUE(platform::tree_explorer_look(tree(511)));
  fill(511);
  settle();

  const Handle t = tree(511);
  const platform::Rect soils = platform::tree_item_rect(t, dialogs::TreeviewItemFind(t, 5));
  const platform::Point inside{soils.x + soils.width - 3, soils.y + soils.height / 2};
  const int before = platform::testing::grab_colour(t, inside.x, inside.y);
  platform::testing::mouse_move(t, inside.x, inside.y);
  settle();
  const int lit = platform::testing::grab_colour(t, inside.x, inside.y);
  EXPECT_NE(lit, before);
  // A branch shows its arrow, drawn in the text colour, left of its label.
  const platform::Rect piles = platform::tree_item_rect(t, dialogs::TreeviewItemFind(t, 1));
  int dark = 0;
  for (int x = 0; x < piles.x; ++x) {
    const int c = platform::testing::grab_colour(t, x, piles.y + piles.height / 2);
    if ((c & 0xff) < 0x80 && ((c >> 8) & 0xff) < 0x80) ++dark;
  }
  EXPECT_GT(dark, 0);
}

}  // namespace
