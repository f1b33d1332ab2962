// The input tree of the main window, read back through the test facility's walk of the tree
// field: whole trees against golden text dumps, the placement of every item for many layers,
// the rebuild's default expansion, and the tree of a project opened into the window.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "example_project.h"
#include "input/input_tree.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "open_window.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "run_project_fixture.h"
#include "windows/events.h"

namespace {

using platform::testing::TreeWalkItem;

std::vector<TreeWalkItem> walk() { return platform::testing::walk_tree(app::kInputTree, input::kInputTreeField); }

// One line per item: indented by depth, "+" before an open branch, identifier, label.
std::string dump(const std::vector<TreeWalkItem>& items) {
  std::string out;
  for (const TreeWalkItem& item : items) {
    out += std::string(static_cast<std::size_t>(2 * item.depth), ' ');
    out += item.expanded ? "+" : "";
    out += std::to_string(item.identifier) + " " + item.label + "\n";
  }
  return out;
}

::testing::AssertionResult matches_golden(const std::string& name, const std::string& text) {
  const std::string golden = std::string(FUNDARA_FIXTURES_DIR) + "/input_tree/" + name + ".txt";
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    std::ofstream(golden, std::ios::binary) << text;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(golden, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden dump " << golden;
  std::stringstream expected;
  expected << in.rdbuf();
  std::istringstream a(expected.str()), b(text);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = static_cast<bool>(std::getline(a, la));
    const bool gb = static_cast<bool>(std::getline(b, lb));
    if (!ga && !gb) return ::testing::AssertionSuccess();
    if (!ga || !gb || la != lb)
      return ::testing::AssertionFailure() << name << " line " << line << ": expected \"" << la << "\", shown \""
                                           << lb << "\"";
  }
}

// Every material model number, a few numbers without a row, and awkward values.
constexpr int kModelNumbers[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 121, 122, 123, 124, 125,
                                 126, 127, 128, 129, 130, 141, 201, 202, 203, 221, 222, 223, 224, 225,
                                 226, 227, 228, 229, 241, 242, 243, 244, 245, 246, 247};

class InputTree : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    project_ = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*project_);
  }

  void build() { input::LOADFUNDARAINPUTTREEVIEW(*project_); }

  void no_sections_or_layers() {
    project_->PILESECTIONTABLE.NUMSECTIONS = 0;
    project_->SOILLAYERTABLE.NUMLAYERS = 0;
  }

  // Ten sections: every type, both pipe toes, two codes outside the list, a number too wide.
  void ten_sections() {
    model::PileSectionTable& t = project_->PILESECTIONTABLE;
    const int types[] = {1, 2, 3, 4, 5, 5, 6, 0, 7, 1};
    const int toes[] = {0, 0, 0, 0, 1, 2, 0, 0, 0, 0};
    t.NUMSECTIONS = 10;
    for (int i = 1; i <= 10; ++i) {
      t.SECTIONTYPE[i] = types[i - 1];
      t.PIPEEND[i] = toes[i - 1];
      t.SECTIONNAME[i].assign("Section " + std::to_string(i));
      t.SECTIONPROPS[i][1] = 3.5e7;
      for (int k = 2; k <= 5; ++k) t.SECTIONPROPS[i][k] = 0.1 * k + 0.01 * i;
    }
    t.SECTIONPROPS[10][2] = 1.0e12;
    project_->DESIGNFACTORS.STANDARD = 8;
    project_->ANALYSISOPTIONS.ENDBEARINGLOADING = 0;
    project_->ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  }

  // Material m of both sets: model number, name and parameters 10 k + m / 100.
  void material(int m, int number, const std::string& name) {
    for (int set = 1; set <= 2; ++set) {
      model::MaterialSet& s = project_->MATERIALSET[set];
      s.NUMMATERIALS = std::max(s.NUMMATERIALS, m);
      s.MODELNUMBER[m] = number;
      s.MATERIALNAME[m].assign(name);
      for (int k = 1; k <= 8; ++k) s.MATERIALPARAMS[m][k] = 10.0 * k + 0.01 * m;
    }
  }

  void layers(int count) {
    model::SoilLayerTable& t = project_->SOILLAYERTABLE;
    t.NUMLAYERS = count;
    for (int n = 1; n <= count; ++n) {
      t.LAYERMATERIAL[n] = n;
      t.LAYERTHICKNESS[n] = 0.5 * n;
    }
  }

  // Fifty layers: layers 1 to 39 one model number each with the automatic T-Z and Q-Z choice;
  // 40 to 50 numbers without a row, material indexes outside the table, SPT-N values to cut,
  // a long name with leading blanks, and every T-Z and Q-Z index, in range and not.
  void fifty_layers() {
    int m = 1;
    for (const int number : kModelNumbers) material(m, number, "Material " + std::to_string(m)), ++m;
    material(40, 0, "No row 0");
    material(41, 109, "No row 109");
    material(42, 150, "No row 150");
    material(43, 300, "No row 300");
    material(46, 129, "   " + std::string(140, 'x'));
    material(47, 129, "SPT cut");
    material(48, 227, "SPT huge");
    material(49, 104, "ICP clay");
    material(50, 241, "Rock");
    model::MaterialSet& driven = project_->MATERIALSET[model::kDrivenSet];
    driven.MATERIALPARAMS[46][2] = 12.9;
    driven.MATERIALPARAMS[47][2] = -0.5;
    driven.MATERIALPARAMS[48][2] = 1.0e12;
    driven.MATERIALPARAMS[49][1] = std::numeric_limits<double>::quiet_NaN();
    layers(50);
    project_->SOILLAYERTABLE.WATERTABLEDEPTH = 1.0;
    project_->SOILLAYERTABLE.LAYERMATERIAL[44] = 0;
    project_->SOILLAYERTABLE.LAYERMATERIAL[45] = 51;
    project_->ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
    model::TzQzModelTable& tzqz = project_->TZQZMODELTABLE;
    for (int n = 1; n <= 50; ++n) {
      tzqz.TZMODEL[n] = n < 40 ? 0 : n - 41;  // -1 (out of range), 0 .. 9
      tzqz.QZMODEL[n] = n < 40 ? 0 : n - 41;  // -1, 0 .. 8, 9 (out of range)
      tzqz.TZRESIDUALRATIO[n] = 0.9;
      tzqz.TZMODULUS[n] = 2.5e4 + n;
      tzqz.QZMODULUS[n] = 1.5e5 + n;
      tzqz.QZPOISSON[n] = 0.3;
      tzqz.QZEPS50[n] = 0.005;
    }
  }

  // A few layers with the unit-bearing models of every branch.
  void three_layers() {
    material(1, 101, "Soft clay");
    material(2, 141, "Weathered rock");
    material(3, 241, "Rock");
    layers(3);
    project_->TZQZMODELTABLE.TZMODEL[3] = 8;
    project_->TZQZMODELTABLE.QZMODEL[3] = 7;
    project_->TZQZMODELTABLE.TZMODULUS[2] = 1200.0;
    project_->TZQZMODELTABLE.TZMODULUS[3] = 5.0e5;
    project_->TZQZMODELTABLE.QZMODULUS[3] = 8.0e5;
  }

  std::unique_ptr<model::ProjectModel> project_;
};

TEST_F(InputTree, WholeTreesMatchTheirGoldenDumps) {
  no_sections_or_layers();
  build();
  EXPECT_TRUE(matches_golden("empty", dump(walk())));

  ten_sections();
  three_layers();
  build();
  EXPECT_TRUE(matches_golden("sections_si", dump(walk())));
  project_->ANALYSISOPTIONS.UNITFLAG = 2;
  build();
  EXPECT_TRUE(matches_golden("sections_english", dump(walk())));

  project_->ANALYSISOPTIONS.UNITFLAG = 1;
  no_sections_or_layers();
  fifty_layers();
  build();
  EXPECT_TRUE(matches_golden("layers_no_cpt", dump(walk())));
  project_->CPTSTORE.NUMCPT = 1;
  project_->CPTSTORE.SELECTEDCPT = 1;
  build();
  EXPECT_TRUE(matches_golden("layers_cpt", dump(walk())));
}

// The labels of the children of the item with `identifier`.
std::vector<std::string> children_of(const std::vector<TreeWalkItem>& items, long long identifier) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].identifier != identifier) continue;
    for (std::size_t j = i + 1; j < items.size() && items[j].depth > items[i].depth; ++j)
      if (items[j].depth == items[i].depth + 1) out.push_back(items[j].label);
  }
  return out;
}

TEST_F(InputTree, EveryItemStandsUnderItsOwnCaptionUpToFiftyLayers) {
  fifty_layers();
  for (const int count : {20, 21, 41, 50}) {
    SCOPED_TRACE(count);
    project_->SOILLAYERTABLE.NUMLAYERS = count;
    build();
    const std::vector<TreeWalkItem> items = walk();
    std::set<long long> seen;
    // The branch and layer item each item stands under.
    std::vector<const TreeWalkItem*> path;
    std::map<long long, int> layers_in_branch;
    for (const TreeWalkItem& item : items) {
      EXPECT_TRUE(seen.insert(item.identifier).second) << "identifier twice: " << item.identifier;
      path.resize(static_cast<std::size_t>(item.depth));
      path.push_back(&item);
      if (item.depth == 0) continue;
      const long long branch = path[0]->identifier;
      if (branch != input::tree_branch::soil_layers && branch != input::tree_branch::tz_models &&
          branch != input::tree_branch::qz_models)
        continue;
      const TreeWalkItem& layer = *path[1];
      if (item.depth == 1) {
        const int n = ++layers_in_branch[branch];
        EXPECT_EQ(item.label, "Soil Layer - " + std::to_string(n));
        const long long first = branch == input::tree_branch::soil_layers ? 2001 + 50 * (n - 1)
                                : branch == input::tree_branch::tz_models  ? input::tz_layer_item(n)
                                                                         : input::qz_layer_item(n);
        EXPECT_EQ(item.identifier, first);
      } else {
        EXPECT_GE(item.identifier, layer.identifier) << item.label;
        EXPECT_LT(item.identifier, layer.identifier + 50) << item.label;
      }
    }
    for (const long long branch : {input::tree_branch::soil_layers, input::tree_branch::tz_models, input::tree_branch::qz_models})
      EXPECT_EQ(layers_in_branch[branch], count);
    EXPECT_EQ(children_of(items, input::tree_branch::water_level), std::vector<std::string>{"Water Table Depth"});
    EXPECT_EQ(children_of(items, input::tree_branch::water_level + 1), std::vector<std::string>{"1.000 (m)"});
  }
}

TEST_F(InputTree, ARebuildGivesTheSameTreeWithTheDefaultBranchesOpen) {
  ten_sections();
  three_layers();
  build();
  const std::string first = dump(walk());
  dialogs::WDialogSetTreeviewState(input::kInputTreeField, input::tree_branch::pile_sections, 1);
  dialogs::WDialogSetTreeviewState(input::kInputTreeField, input::tree_branch::tz_models, 2);
  dialogs::WDialogSetTreeviewState(input::kInputTreeField, 1001, 2);
  ASSERT_NE(dump(walk()), first);
  build();
  EXPECT_EQ(dump(walk()), first);
  std::map<long long, bool> open;
  for (const TreeWalkItem& item : walk())
    if (item.depth == 0) open[item.identifier] = item.expanded;
  EXPECT_EQ(open, (std::map<long long, bool>{{1000, true}, {2000, true}, {30000, true}, {40000, true},
                                             {5000, false}, {6000, false}}));
}

// The tree only shows: clicks, double clicks and keys on it open nothing and change nothing.
TEST_F(InputTree, ClicksAndKeysOnTheTreeOpenNothing) {
  constexpr int kDownArrow = 40;
  constexpr int kEnter = 13;
  three_layers();
  build();
  app::app_state().input_step = 17;
  const std::string before = dump(walk());
  const std::size_t shown = platform::testing::toolkit_dialogs_seen().size();
  // The kinds the program's loop enables, so that the tree's changes reach the dispatch.
  for (const int kind : {windows::kind::double_click, windows::kind::field_changed})
    windows::EventEnable(kind, 1);
  int tree_changes = 0;
  for (const platform::testing::FieldInput& input :
       {platform::testing::click(input::kInputTreeField), platform::testing::double_click(input::kInputTreeField),
        platform::testing::press_key(input::kInputTreeField, kDownArrow),
        platform::testing::press_key(input::kInputTreeField, kEnter)}) {
    // Delivered by the getter's own pump, as the user's input is: a change posted outside a
    // getter's wait is not kept for the next one. A peek that finds nothing has pumped, so the
    // input has been through the tree once the loop ends.
    platform::testing::inject(app::kInputTree, input);
    for (int kind = 0;;) {
      windows::ToolkitEvent event;
      windows::EventPeek(kind, event);
      if (kind == windows::kind::none) break;
      if (kind == windows::kind::field_changed && event.value2 == input::kInputTreeField) ++tree_changes;
      (void)dispatch::dispatch_event(kind, event);
    }
  }
  EXPECT_GT(tree_changes, 0);
  EXPECT_EQ(app::app_state().input_step, 17);
  EXPECT_TRUE(main_window_test::entry_calls().empty());
  EXPECT_EQ(platform::testing::toolkit_dialogs_seen().size(), shown);
  // A double click may open or close a branch; the items stay what the build made them.
  std::vector<TreeWalkItem> after = walk();
  for (TreeWalkItem& item : after) item.expanded = false;
  build();
  std::vector<TreeWalkItem> rebuilt = walk();
  for (TreeWalkItem& item : rebuilt) item.expanded = false;
  EXPECT_EQ(dump(after), dump(rebuilt));
  EXPECT_EQ(dump(walk()), before);
}

TEST_F(InputTree, OpeningAProjectShowsItsTree) {
  const std::string file = at("example.fdr");
  ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), file));
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
  const model::ProjectModel& p = app::app_state().project;
  const std::vector<TreeWalkItem> items = walk();
  EXPECT_EQ(children_of(items, input::tree_branch::pile_sections).size(),
            static_cast<std::size_t>(p.PILESECTIONTABLE.NUMSECTIONS));
  EXPECT_EQ(children_of(items, input::tree_branch::soil_layers).size(),
            static_cast<std::size_t>(p.SOILLAYERTABLE.NUMLAYERS));
  EXPECT_EQ(children_of(items, 2001 + 1), std::vector<std::string>{std::string(
                                                model::material_set(p, p.ANALYSISOPTIONS.SELECTEDPILETYPE)
                                                    .MATERIALNAME[p.SOILLAYERTABLE.LAYERMATERIAL[1]]
                                                    .trimmed())});
}

}  // namespace
